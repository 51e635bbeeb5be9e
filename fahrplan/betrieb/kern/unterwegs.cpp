/*
 * Works out from the plan which trains run at a given minute and where they are. The constructor
 * reduces the plan to one time span per usable train. Bei filters those spans before it looks at
 * the stops, and the text methods turn its results into words. The spans are computed once, so a
 * changed plan needs a new list.
 */
#include "unterwegs.h"

namespace betrieb {

namespace {

using tabellen::KeineZeit;
using tabellen::RHalt;
using tabellen::TZeit;

// A stop with just one time uses it for both arrival and departure.
TZeit ankunft(const RHalt &h) { return h.an != KeineZeit ? h.an : h.ab; }
TZeit abfahrt(const RHalt &h) { return h.ab != KeineZeit ? h.ab : h.an; }

}  // namespace

TUnterwegsListe::TUnterwegsListe(const tabellen::RPlan &plan) : plan_(plan) {
  for (std::size_t z = 0; z < plan.Zuege.size(); ++z) {
    const auto &h = plan.Zuege[z].Halte;
    if (h.size() < 2) continue;
    const TZeit ab = abfahrt(h.front()), an = ankunft(h.back());
    if (ab == KeineZeit || an == KeineZeit || an <= ab) continue;
    spannen_.push_back(RSpanne{ab, an, static_cast<uint16_t>(z + 1)});
  }
}

std::vector<RUnterwegs> TUnterwegsListe::Bei(int minute) const {
  std::vector<RUnterwegs> r;
  for (const RSpanne &s : spannen_) {
    // The end is exclusive: a span from 600 to 660 is listed at 600 and 659, not at 660.
    if (minute < s.ab || minute >= s.an) continue;
    const auto &h = plan_.Zuege[s.zug - 1u].Halte;
    RUnterwegs u;
    u.Zug = s.zug;
    // The last stop whose arrival is not after the minute.
    std::size_t i = 0;
    while (i + 1 < h.size() && ankunft(h[i + 1]) <= minute) ++i;
    u.Halt = i;
    // The departure minute still counts as standing: with departure 612 the train stands at 612
    // and is between stops from 613.
    u.Steht = minute <= abfahrt(h[i]);
    u.Naechster = i + 1 < h.size() ? i + 1 : i;
    u.NaechsteZeit = ankunft(h[u.Naechster]);
    r.push_back(u);
  }
  return r;
}

std::string TUnterwegsListe::OrtText(const RUnterwegs &u) const {
  const auto &h = plan_.Zuege[u.Zug - 1u].Halte;
  if (u.Steht) {
    std::string s = "in " + plan_.BahnhofsName(h[u.Halt].Bahnhof);
    const std::string gleis = plan_.GleisName(h[u.Halt]);
    if (!gleis.empty()) s += ", Gl. " + gleis;
    return s;
  }
  return "zwischen " + plan_.BahnhofsName(h[u.Halt].Bahnhof) + " und " + plan_.BahnhofsName(h[u.Naechster].Bahnhof);
}

std::string TUnterwegsListe::NaechsterText(const RUnterwegs &u) const {
  return plan_.BahnhofsName(plan_.Zuege[u.Zug - 1u].Halte[u.Naechster].Bahnhof);
}

}  // namespace betrieb
