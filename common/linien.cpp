/*
 * Keeps two records of each line in step: the colour on the edges of the graph and the ordered
 * list of stations. A new line colours its path first and then walks that colour to collect the
 * stations, so the list derives from the colouring and can be rebuilt from it. Deleting a line
 * drops the list and clears the colour.
 */
#include "linien.h"

#include "texttools.h"

TStreckenArray::TStreckenArray(Tnode *anfang, Tnode *ende, std::string_view name, TLinienFarbe farbe)
    : Anfang(anfang), Ende(ende), Farbe(farbe) {
  FeldSetzen(Name, name);
  Aufbauen();
}

void TStreckenArray::Aufbauen() {
  Clear();
  Tnode *aktuell = Anfang;
  const RLibEdge *ankunft = nullptr;
  for (;;) {
    FP_ASSERT(Append(aktuell) != 0, ie_LinienwegVerzweigt);
    const RLibEdge *weiter = nullptr;
    for (uint16_t i = 1; i <= aktuell->GetAnzahl(); ++i) {
      const RLibEdge *e = aktuell->GetLibEdge(i);
      // The edge just travelled carries the colour too and would lead straight back. With A-B-C
      // coloured, A yields edge AB, B skips AB and yields BC, and C yields nothing, which ends the
      // walk.
      if (e == ankunft || !e->Faerbung[Farbe]) continue;
      FP_ASSERT(weiter == nullptr, ie_LinienwegVerzweigt);
      weiter = e;
    }
    if (weiter == nullptr) break;
    aktuell = aktuell->AndererKnoten(weiter);
    ankunft = weiter;
  }
  FP_ASSERT(aktuell == Ende, ie_LinienwegEnde);
}

RLinie TStreckenArray::GetRec() const {
  RLinie r{};
  FeldSetzen(r.name, GetName());
  r.Farbe = Farbe;
  r.anfang = Anfang->Index;
  r.ende = Ende->Index;
  return r;
}

bool TLinienArray::LinieDazu(TGraph &graph, Tnode *anfang, Tnode *ende, std::string_view name, TLinienFarbe farbe) {
  FP_ASSERT(LinienFarbeGueltig(farbe), ie_FaerbungUngueltig);
  if (anfang == nullptr || ende == nullptr || anfang == ende) return false;
  // Must come before the colouring: a second path in a colour already in use would mix with the
  // first.
  if (TheArray[farbe]) return false;
  if (!graph.GraphenFaerbung(anfang, ende, farbe)) return false;
  std::unique_ptr<TStreckenArray> linie;
  try {
    linie = std::make_unique<TStreckenArray>(anfang, ende, name, farbe);
  } catch (...) {
    graph.FarbeLoeschen(farbe);  // the slot was empty: no other edge carries this colour
    throw;
  }
  TheArray[farbe] = std::move(linie);
  return true;
}

void TLinienArray::LinieLoeschen(TGraph &graph, TLinienFarbe farbe) {
  FP_ASSERT(LinienFarbeGueltig(farbe), ie_FaerbungUngueltig);
  TheArray[farbe].reset();
  graph.FarbeLoeschen(farbe);
}

bool TLinienArray::Umdrehen(TLinienFarbe farbe) {
  TStreckenArray *l = GetLinie(farbe);
  if (l == nullptr) return false;
  // The colouring has no direction, so the same edges are walked from the other end.
  std::swap(l->Anfang, l->Ende);
  l->Aufbauen();
  return true;
}

uint16_t TLinienArray::GetKnotenAnzahl(TLinienFarbe farbe) const {
  const TStreckenArray *l = GetLinie(farbe);
  return l != nullptr ? l->GetAnzahl() : 0;
}

Tnode *TLinienArray::GetKnoten(TLinienFarbe farbe, uint16_t nr) const {
  const TStreckenArray *l = GetLinie(farbe);
  return l != nullptr ? l->GetNode(nr) : nullptr;
}

void TLinienArray::Free() {
  for (auto &l : TheArray) l.reset();
}
