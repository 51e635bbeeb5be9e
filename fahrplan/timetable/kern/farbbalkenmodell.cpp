#include "farbbalkenmodell.h"

#include <algorithm>

#include "interr.h"
#include "planzugriff.h"

void TZugMenge::Add(int16_t zug) {
  FP_ASSERT(Menge.size() < MaximumAnzahl, ie_ZugMengeVoll);
  Menge.push_back(zug);
}

void TZugMenge::Del(int16_t zug) {
  const uint16_t p = GetPosition(zug);
  FP_ASSERT(p != 0, ie_ZugMengeFehlt);
  Menge.erase(Menge.begin() + (p - 1));
}

uint16_t TZugMenge::GetPosition(int16_t zug) const {
  for (std::size_t i = 0; i < Menge.size(); ++i)
    if (Menge[i] == zug) return static_cast<uint16_t>(i + 1);
  return 0;
}

int16_t TZugMenge::GetEinzigenZug() const {
  FP_ASSERT(Menge.size() == 1, ie_ZugMengeNichtEinzig);
  return Menge.front();
}

void TFarbBalkenModell::Sortieren(std::vector<RZugZeit> &liste) {
  // Ascending by time; at equal times the larger Zug first (starts before ends,
  // higher train numbers first). Entries with equal time and Zug are equal, so
  // the order is the one of the original's insertion sort.
  std::sort(liste.begin(), liste.end(), [](const RZugZeit &a, const RZugZeit &b) {
    if (a.zeit != b.zeit) return a.zeit < b.zeit;
    return a.Zug > b.Zug;
  });
}

void TFarbBalkenModell::Auswerten(std::vector<RZugZeit> &liste, uint16_t zuege) {
  TZugMenge menge(zuege);
  for (RZugZeit &e : liste) {
    if (e.Zug > 0) {
      menge.Add(e.Zug);
      if (menge.Anzahl() == 2)
        e.Zug = -1;
      else if (menge.Anzahl() > 2)
        e.zeit = -1;
    } else {
      menge.Del(static_cast<int16_t>(-e.Zug));
      if (menge.Anzahl() == 0)
        e.Zug = 0;
      else if (menge.Anzahl() == 1)
        e.Zug = menge.GetEinzigenZug();
      else
        e.zeit = -1;
    }
  }
  FP_ASSERT(menge.Anzahl() == 0, ie_ZugMengeNichtLeer);
  std::erase_if(liste, [](const RZugZeit &e) { return e.zeit == -1; });
}

void TFarbBalkenModell::Aufbauen(const std::vector<RZugSpanne> &spannen) {
  std::array<uint16_t, BalkenFarben> anzahl{};
  for (const RZugSpanne &s : spannen)
    if (s.Regler < BalkenFarben) ++anzahl[s.Regler];
  for (int f = 0; f < BalkenFarben; ++f) {
    if (anzahl[f] == 0) {
      Saeulen[f].reset();
    } else {
      Saeulen[f].emplace();
      Saeulen[f]->reserve(2u * anzahl[f]);
    }
  }
  for (std::size_t n = 1; n <= spannen.size(); ++n) {
    RZugSpanne s = spannen[n - 1];
    if (s.Regler >= BalkenFarben) continue;
    // A train whose last arrival lies before its first departure (possible in a
    // loaded plan) would end before it starts; its span runs the other way round.
    if (s.Ende < s.Start) std::swap(s.Start, s.Ende);
    // Train numbers beyond the 16-bit range cannot be marked; the plan's lists
    // hold at most 16383 trains.
    Saeulen[s.Regler]->push_back({s.Start, static_cast<int16_t>(n)});
    Saeulen[s.Regler]->push_back({s.Ende, static_cast<int16_t>(-static_cast<int>(n))});
  }
  for (int f = 0; f < BalkenFarben; ++f) {
    if (!Saeulen[f]) continue;
    Sortieren(*Saeulen[f]);
    Auswerten(*Saeulen[f], anzahl[f]);
  }
  letzte_ = spannen;
}

void TFarbBalkenModell::Aufbauen(const TPlanZugriff &plan) {
  std::vector<RZugSpanne> spannen;
  const uint16_t k = plan.ZuegeGetAnzahl();
  spannen.reserve(k);
  for (uint16_t z = 1; z <= k; ++z) {
    RZugSpanne s;
    s.Regler = plan.GetZugRegler(z);
    const uint16_t w = plan.GetHaltAnzahl(z);
    if (w == 0) {
      s.Regler = 0xFF;  // no time span: takes no part
    } else {
      s.Start = plan.GetHalt(z, 1).abZeit;
      s.Ende = plan.GetHalt(z, w).anZeit;
    }
    spannen.push_back(s);
  }
  // A window lays itself out and repaints several times for one change of the
  // plan: the evaluation of a big plan is made once.
  if (letzte_ && *letzte_ == spannen) return;
  Aufbauen(spannen);
}

int TFarbBalkenModell::GetWidth() const {
  int n = 0;
  for (const auto &s : Saeulen)
    if (s) ++n;
  return 8 * n;
}
