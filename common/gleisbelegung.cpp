/*
 * Turns a plan's stops into per-station occupancy data and works out which stays overlap in a
 * track. TBelegungsSammler is fed the stations first, then each train followed by its waypoints,
 * and builds one TBelegungsDaten per station. The TGleisbelegung constructor takes one of these
 * and computes its results at once: stops grouped and sorted by track, minutes occupied, and
 * conflicts. Stops and trains are referred to by their index in the vectors it owns.
 */
#include "gleisbelegung.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int16_t KeineZeit = -18000;

int Tag(int t) { return std::clamp(t, 0, MinutenProTag); }

}  // namespace

void TGleisbelegung::Spanne(const RBelegungsHalt &h, int &von, int &bis) {
  int an = h.an, ab = h.ab;
  // With both times missing the mark itself remains in both, and Tag turns the span into 0..0.
  if (an == KeineZeit) an = ab;
  if (ab == KeineZeit) ab = an;
  von = Tag(std::min(an, ab));
  bis = Tag(std::max(an, ab));
}

TGleisbelegung::TGleisbelegung(TBelegungsDaten daten)
    : D(std::move(daten)), ProGleis(D.Gleise.size() + 1), KonfliktFlag(D.Halte.size(), 0), Summen(D.Gleise.size() + 1) {
  const std::size_t n = D.Gleise.size();
  for (uint32_t h = 0; h < D.Halte.size(); ++h) {
    const uint16_t g = D.Halte[h].Gleis;
    ProGleis[g >= 1 && g <= n ? g : 0].push_back(h);
  }
  for (std::size_t g = 0; g <= n; ++g) {
    std::vector<uint32_t> &l = ProGleis[g];
    std::sort(l.begin(), l.end(), [&](uint32_t x, uint32_t y) {
      const RBelegungsHalt &a = D.Halte[x], &b = D.Halte[y];
      if (a.an != b.an) return a.an < b.an;
      const uint16_t za = D.Zuege[a.Zug].Nr, zb = D.Zuege[b.Zug].Nr;
      if (za != zb) return za < zb;
      return a.Datum < b.Datum;
    });
    RGleisSumme &s = Summen[g];
    s.Halte = static_cast<uint32_t>(l.size());

    // The minutes in which the track holds a train: the union of the stays.
    std::vector<std::pair<int, int>> stays;
    stays.reserve(l.size());
    for (uint32_t h : l) {
      const RBelegungsHalt &x = D.Halte[h];
      if (x.an == KeineZeit || x.ab == KeineZeit || x.ab <= x.an) continue;
      const int a = Tag(x.an), b = Tag(x.ab);
      if (b > a) stays.emplace_back(a, b);
    }
    std::sort(stays.begin(), stays.end());
    int ende = 0;
    for (const auto &[a, b] : stays) {
      // Sorted by start, only the part beyond ende is new: 600..620 and 610..630 add 20 and 10
      // minutes.
      if (b <= ende) continue;
      s.Minuten += b - std::max(a, ende);
      ende = b;
    }
    if (g == 0) continue;

    // Pairs as the check compares them: two stays meet when each arrives no
    // later than the other departs. The check of a train with fewer than two
    // waypoints ends before it compares places, so a pair of two such trains is
    // never reported.
    for (std::size_t i = 0; i < l.size(); ++i) {
      const RBelegungsHalt &x = D.Halte[l[i]];
      // The sort by arrival lets the scan stop at the first stop that arrives after x departs.
      for (std::size_t j = i + 1; j < l.size() && D.Halte[l[j]].an <= x.ab; ++j) {
        const RBelegungsHalt &y = D.Halte[l[j]];
        if (x.an > y.ab || x.Zug == y.Zug) continue;
        const RBelegungsZug &zx = D.Zuege[x.Zug], &zy = D.Zuege[y.Zug];
        if (zx.Waypoints < 2 && zy.Waypoints < 2) continue;
        const bool xZuerst = zx.Nr < zy.Nr;
        int von = Tag(std::max(x.an, y.an)), bis = Tag(std::min(x.ab, y.ab));
        // Happens when y departs before it arrives: x 600..620 with y 610..605 gives 610 and 605,
        // swapped to 605..610.
        if (bis < von) std::swap(von, bis);
        Ueberlappungen_.push_back(RBelegungsUeberlappung{static_cast<uint16_t>(g), xZuerst ? l[i] : l[j],
                                                         xZuerst ? l[j] : l[i], static_cast<int16_t>(von),
                                                         static_cast<int16_t>(bis)});
        KonfliktFlag[l[i]] = KonfliktFlag[l[j]] = 1;
        ++s.Konflikte;
      }
    }
  }
}

void TBelegungsSammler::Bahnhof(uint16_t bf, std::string name, std::string kurzName,
                                std::vector<RBelegungsGleis> gleise) {
  if (B.size() < bf) {
    // Lauf 0 marks a station no train has reached yet, since Zug counts up to 1 before the first
    // waypoint.
    B.resize(bf);
    ZugIndex.resize(bf, {0, 0});
  }
  TBelegungsDaten &d = B[bf - 1];
  d.Bf = bf;
  d.Name = std::move(name);
  d.KurzName = std::move(kurzName);
  d.Gleise = std::move(gleise);
}

void TBelegungsSammler::Zug(uint16_t nr, std::string name, uint8_t regler, uint16_t waypoints) {
  Offen = RBelegungsZug{nr, std::move(name), regler, waypoints};
  ++Lauf;
}

void TBelegungsSammler::Waypoint(uint16_t bf, uint16_t datum, uint16_t gleis, int16_t an, int16_t ab) {
  if (bf == 0 || bf > B.size()) return;
  TBelegungsDaten &d = B[bf - 1];
  auto &[lauf, z] = ZugIndex[bf - 1];
  // First stop of this train here: the train is entered once and its later stops reuse the index,
  // so the constructor can tell them from another train's.
  if (lauf != Lauf) {
    lauf = Lauf;
    z = static_cast<uint32_t>(d.Zuege.size());
    d.Zuege.push_back(Offen);
  }
  d.Halte.push_back(RBelegungsHalt{z, datum, gleis, an, ab});
}
