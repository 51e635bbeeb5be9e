/*
 * Lays the stations of a line out as columns and converts between places, column numbers and sheet
 * x. PfadAusPlan collects the track designations, Strecke2Spalten turns them into positions, and
 * Append stores each column while keeping a per-station index for OrtSuchen. The index relies on
 * the order of appending: a station's tracks from 1 upwards, side by side, then its section.
 * Stored positions ignore scrolling; the lookups subtract Offset.
 */
#include "spalten.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

#include "interr.h"

std::vector<RPfadBahnhof> PfadAusPlan(const TPlanZugriff &plan, const std::vector<PKnoten> &knoten) {
  std::vector<RPfadBahnhof> pfad;
  pfad.reserve(knoten.size());
  for (PKnoten k : knoten) {
    RPfadBahnhof b;
    b.Knoten = k;
    const uint16_t n = plan.GleisAnzahl(k);
    for (uint16_t g = 1; g <= n; ++g) b.Gleise.push_back(plan.GleisBezeichnung(k, g));
    pfad.push_back(std::move(b));
  }
  return pfad;
}

std::string SpaltenName(const std::string &bezeichnung) {
  if (bezeichnung.size() <= 2) return bezeichnung;
  return bezeichnung.substr(0, 1);
}

const RSpalte &TSpaltenArray::Get(uint16_t i) const {
  FP_ASSERT(i >= 1 && i <= spalten_.size(), ie_SpalteAusserhalb);
  return spalten_[i - 1];
}

void TSpaltenArray::Append(const RSpalte &s) {
  spalten_.push_back(s);
  maxGleise_ = -1;
  const uint16_t i = GetAnzahl();
  // A known station only grows its entry, and only by the next track in the next column: with
  // Erste 4 and Anzahl 1, track 2 counts if it becomes column 5. Other tracks stay out of the
  // index and are found by Ort2X; of several section columns the first is kept.
  for (RBahnhofsSpalten &b : index_) {
    if (b.Knoten != s.Knoten) continue;
    if (s.Gleis == 0) {
      if (b.Strecke == 0) b.Strecke = i;
    } else if (s.Gleis == b.Anzahl + 1 && b.Erste + b.Anzahl == i) {
      ++b.Anzahl;
    }
    return;
  }
  index_.push_back(RBahnhofsSpalten{s.Knoten, s.Gleis == 1 ? i : uint16_t(0), uint16_t(s.Gleis == 1 ? 1 : 0),
                                    s.Gleis == 0 ? i : uint16_t(0)});
  // The sorted list holds positions in index_, which stay valid because index_ only grows at its
  // end until Leeren. std::less gives a total order even for pointers to unrelated objects, where
  // a plain < does not.
  const auto pos = std::lower_bound(sortiert_.begin(), sortiert_.end(), s.Knoten,
                                    [](const auto &e, PKnoten k) { return std::less<PKnoten>()(e.first, k); });
  sortiert_.insert(pos, {s.Knoten, index_.size() - 1});
}

RSpaltenOrt TSpaltenArray::OrtSuchen(const ROrtRef &ort) const {
  std::size_t hinweis = 0;
  return OrtSuchen(ort, hinweis);
}

RSpaltenOrt TSpaltenArray::OrtSuchen(const ROrtRef &ort, std::size_t &hinweis) const {
  RSpaltenOrt o;
  const std::size_t n = index_.size();
  if (ort.Knoten == nullptr || n == 0) return o;
  // A station has one entry: the hint and its neighbours first, then all.
  std::size_t i = hinweis < n ? hinweis : 0;
  if (index_[i].Knoten != ort.Knoten) {
    if (i + 1 < n && index_[i + 1].Knoten == ort.Knoten)
      ++i;
    else if (i > 0 && index_[i - 1].Knoten == ort.Knoten)
      --i;
    else {
      const auto pos = std::lower_bound(sortiert_.begin(), sortiert_.end(), ort.Knoten,
                                        [](const auto &e, PKnoten k) { return std::less<PKnoten>()(e.first, k); });
      // n stands for not found: the block below is skipped, the answer stays at -1 and the hint is
      // unchanged.
      i = pos != sortiert_.end() && pos->first == ort.Knoten ? pos->second : n;
    }
  }
  if (i < n) {
    const RBahnhofsSpalten &b = index_[i];
    hinweis = i;
    const int offset = Offset;
    if (ort.Gleis == 0) {
      if (b.Strecke) o.X = int(spalten_[b.Strecke - 1].X) - offset;
    } else if (ort.Gleis <= b.Anzahl) {
      // Both Erste and Gleis count from 1, hence the 2: with Erste 4, track 2 is spalten_[4],
      // which is column 5.
      o.X = int(spalten_[b.Erste + ort.Gleis - 2].X) - offset;
    } else {
      // a track beyond the station's regular columns
      o.X = Ort2X(ort);
    }
    if (b.Anzahl) {
      o.LeftX = int(spalten_[b.Erste - 1].X) - offset;
      o.RightX = int(spalten_[b.Erste + b.Anzahl - 2].X) - offset;
    }
    return o;
  }
  return o;
}

int TSpaltenArray::MaxGleise() const {
  // -1 means not yet counted; Append and Leeren set it back, so the count is made once per layout.
  if (maxGleise_ < 0) {
    int m = 0;
    for (const RBahnhofsSpalten &b : index_) m = std::max<int>(m, b.Anzahl);
    maxGleise_ = m;
  }
  return maxGleise_;
}

uint16_t TSpaltenArray::Ort2Spalte(const ROrtRef &ort) const {
  for (std::size_t i = 0; i < spalten_.size(); ++i)
    if (spalten_[i].Knoten == ort.Knoten && spalten_[i].Gleis == ort.Gleis) return static_cast<uint16_t>(i + 1);
  return 0;
}

int TSpaltenArray::Ort2X(const ROrtRef &ort) const {
  if (ort.Knoten == nullptr) return -1;
  const uint16_t i = Ort2Spalte(ort);
  return i == 0 ? -1 : GetX(i);
}

int TSpaltenArray::Knoten2leftX(PKnoten k) const { return Ort2X(ROrtRef{k, 1}); }

int TSpaltenArray::Knoten2rightX(PKnoten k) const {
  uint16_t i = Ort2Spalte(ROrtRef{k, 1});
  if (i == 0) return -1;
  while (i < GetAnzahl() && spalten_[i].Knoten == k) ++i;  // spalten_[i] is column i + 1
  // The walk ends on the section column if the station has one: with tracks in columns 4 and 5 and
  // the section in 6, it steps back to 5. The last station of a line has no section and needs no
  // step.
  if (spalten_[i - 1].Gleis == 0) --i;
  return GetX(i);
}

uint16_t TSpaltenArray::SpalteBeiX(int x) const {
  const uint16_t n = GetAnzahl();
  FP_ASSERT(n >= 1, ie_ZuWenigSpalten);
  uint16_t i = 1;
  // Moves right while x lies beyond the mid point to the next column. With columns at 25 and 35, x
  // = 30 still gives the first and 31 the second; an x beyond the last column gives the last.
  if (x > GetX(i) + 2) {
    while (i < n && x > (GetX(i) + GetX(i + 1)) / 2) ++i;
  } else if (x < GetX(i) - 2) {
    while (i > 1 && x < (GetX(i - 1) + GetX(i)) / 2) --i;
  }
  return i;
}

bool Strecke2Spalten(const std::vector<RPfadBahnhof> &pfad, TSpaltenArray &spalten, int links, int rechts,
                     int abstGleis) {
  const int F = rechts - links;
  FP_ASSERT(F >= 1, ie_FensterBreite);
  // Clears the columns and the width but not Offset, so the scroll position outlives a new layout.
  spalten.Leeren();
  const int n = static_cast<int>(pfad.size());
  if (n < 2) return true;

  int T = 0, festBreite = 0;
  for (const RPfadBahnhof &b : pfad) {
    const int g = static_cast<int>(b.Gleise.size());
    // A station without tracks would add a negative width here and move the next columns back.
    FP_ASSERT(g >= 1, ie_BahnhofOhneGleis);
    T += g;
    festBreite += abstGleis * (g - 1);
  }
  const int L = n - 1;  // every section counts as length 1
  const int minBreite = TSpaltenArray::MinAbstBahnhof * n + festBreite;
  // From here on festBreite also holds the two outer margins of 25 pixels; what is left of the
  // width is shared by the sections. At the minimum width that gives each section exactly
  // MinAbstBahnhof.
  festBreite += TSpaltenArray::MinAbstBahnhof;

  bool passt;
  if (minBreite >= F) {
    spalten.GesammtBreite = static_cast<uint16_t>(minBreite);
    passt = false;
  } else {
    spalten.GesammtBreite = static_cast<uint16_t>(F);
    passt = true;
  }

  spalten.Reserve(static_cast<std::size_t>(T + n - 1));
  // Example: 2 and 1 tracks, abstGleis 10, links 0 and rechts 300 leave 300 - 60 = 240 for the one
  // section. The columns stand at 25, 35, 155 (section) and 275, which is 25 before the right
  // edge.
  const double a = double(spalten.GesammtBreite) - festBreite;
  const double p = a / L;
  int P = 25;
  for (int j = 1; j <= n; ++j) {
    const RPfadBahnhof &b = pfad[j - 1];
    for (std::size_t k = 1; k <= b.Gleise.size(); ++k) {
      RSpalte s;
      s.StreckenAbschnitt = static_cast<uint16_t>(j);
      s.Knoten = b.Knoten;
      s.Gleis = static_cast<uint16_t>(k);
      s.X = static_cast<uint16_t>(links + P);
      const std::string name = SpaltenName(b.Gleise[k - 1]);
      // At most 3 characters go into the 4 bytes, so the last one stays 0 and ends the label for
      // GetName.
      std::memcpy(s.Name, name.data(), std::min<std::size_t>(name.size(), 3));
      spalten.Append(s);
      P += abstGleis;
    }
    // Takes back the gap added after the last track, so P stands on that track and the section is
    // measured from there.
    P -= abstGleis;
    if (j < n) {
      const int w = static_cast<int>(std::nearbyint(1 * p));
      RSpalte s;
      s.StreckenAbschnitt = static_cast<uint16_t>(j);
      s.Knoten = b.Knoten;
      s.Gleis = 0;
      // The section column stands in the middle between the last track here and the first track of
      // the next station.
      s.X = static_cast<uint16_t>(links + P + w / 2);
      spalten.Append(s);
      P += w;
    }
  }
  FP_ASSERT(spalten.GetAnzahl() == T + n - 1, ie_SpaltenAnzahl);
  return passt;
}
