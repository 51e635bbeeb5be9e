/*
 * Builds, colours and checks the station network, which is kept as a tree. The graph owns nodes
 * and edges in two arrays; each node also lists its edges without owning them, so an edge must be
 * entered in or taken out of three lists together. Adding a station brings exactly one edge, and
 * only leaves can be removed, which keeps the tree whole. Index must match the position in
 * KnotenArray, because the path search uses it to mark visited stations.
 */
#include "graph.h"

#include <utility>
#include <vector>

Tnode::Tnode() = default;

Tnode *Tnode::AndererKnoten(const RLibEdge *e) const {
  FP_ASSERT(e != nullptr && e->n1 != e->n2 && (e->n1 == this || e->n2 == this), ie_KanteOhneKnoten);
  return e->n1 == this ? e->n2 : e->n1;
}

uint16_t TGraph::KnotenArrayAppend(std::unique_ptr<Tnode> knoten) {
  Tnode *k = knoten.get();
  const uint16_t nr = KnotenArray.Append(std::move(knoten));
  if (nr != 0) {
    k->Index = nr;
    k->work = 0;
  }
  return nr;
}

RLibEdge *TGraph::KantenArrayAppend(Tnode *n1, Tnode *n2) {
  if (n1 == nullptr || n2 == nullptr || n1 == n2) return nullptr;
  if (KantenArray.IstVoll() || n1->IstVoll() || n2->IstVoll()) return nullptr;
  auto kante = std::make_unique<RLibEdge>();
  RLibEdge *e = kante.get();
  e->n1 = n1;
  e->n2 = n2;
  // All three lists or none: a lack of memory on the way takes the edge out again.
  KantenArray.Append(std::move(kante));
  try {
    n1->Append(e);
    n2->Append(e);
  } catch (...) {
    n1->Remove(e);
    // The new edge was appended last, so the count is its position.
    KantenArray.Delete(KantenArray.GetAnzahl());
    throw;
  }
  return e;
}

uint16_t TGraph::KnotenDazu(const RRelPunkt &wohin, uint16_t nachbar) {
  if (!RelPunktGueltig(wohin)) return 0;
  const uint16_t n = GetKnotenAnzahl();
  // Only the first station may come without a neighbour. Each later one brings its edge, so n
  // stations have n - 1 edges.
  if (nachbar > n || (nachbar == 0 && n != 0)) return 0;
  if (KnotenArray.IstVoll()) return 0;
  Tnode *nb = nachbar != 0 ? GetKnoten(nachbar) : nullptr;
  // Tested before the station is appended, since KantenArrayAppend would otherwise return nullptr
  // and leave the station unconnected.
  if (nb != nullptr && (KantenArray.IstVoll() || nb->IstVoll())) return 0;
  auto knoten = std::make_unique<Tnode>();
  knoten->Ort = wohin;
  Tnode *neu = knoten.get();
  const uint16_t nr = KnotenArrayAppend(std::move(knoten));
  if (nb != nullptr) {
    try {
      KantenArrayAppend(neu, nb);
    } catch (...) {
      KnotenArray.Delete(nr);  // never a station without its edge
      throw;
    }
  }
  return nr;
}

bool TGraph::KnotenLoeschen(uint16_t welchen) {
  Tnode *k = GetKnoten(welchen);
  // A leaf has exactly one edge, so the only station of a network is refused too.
  if (k == nullptr || k->GetAnzahl() != 1) return false;
  RLibEdge *e = k->GetLibEdge(1);
  if (e->Faerbung.Irgendeine()) return false;
  Tnode *nachbar = k->AndererKnoten(e);
  // The neighbour must drop its pointer while the edge still exists; the next step destroys it.
  nachbar->Remove(e);
  KantenArray.Delete(KantenArray.IndexOf(e));
  KnotenArray.Delete(welchen);
  ReNum();
  return true;
}

RLibEdge *TGraph::SuchKanteZwischenKnoten(const Tnode *a, const Tnode *b) const {
  if (a == nullptr || b == nullptr) return nullptr;
  for (const auto &e : KantenArray)
    if ((e->n1 == a && e->n2 == b) || (e->n1 == b && e->n2 == a)) return e.get();
  return nullptr;
}

bool TGraph::GraphenFaerbung(Tnode *a, Tnode *b, TLinienFarbe f) {
  FP_ASSERT(a != nullptr && b != nullptr && a != b && KnotenArray.IndexOf(a) != 0 && KnotenArray.IndexOf(b) != 0,
            ie_FaerbungUngueltig);
  FP_ASSERT(f < AnzahlLinienFarben, ie_FaerbungUngueltig);
  ZielKnoten = b;
  NeueFarbe = f;
  // Depth-first walk from a (FaerbRekurs without recursion, so that long chains
  // cannot exhaust the stack): each frame is a station, the station it was
  // entered from, the edge it was entered by and the next edge position to try.
  struct Schritt {
    Tnode *knoten;
    Tnode *von;
    RLibEdge *ueber;
    uint16_t naechste;
  };
  // One entry more than there are stations, because Index starts at 1.
  std::vector<bool> besucht(GetKnotenAnzahl() + 1u, false);
  std::vector<Schritt> stapel;
  stapel.push_back({a, nullptr, nullptr, 1});
  besucht[a->Index] = true;
  while (!stapel.empty()) {
    Schritt &s = stapel.back();
    if (s.knoten == ZielKnoten) {
      // On reaching the target the stack holds just the path: for a-c-b its frames are a, c and b,
      // and the edges a-c and c-b are coloured. Side branches were popped before. The first frame
      // has no edge.
      for (const Schritt &t : stapel)
        if (t.ueber != nullptr) t.ueber->Faerbung[NeueFarbe] = true;
      return true;
    }
    if (s.naechste > s.knoten->GetAnzahl()) {
      stapel.pop_back();
      continue;
    }
    RLibEdge *e = s.knoten->Get(s.naechste++);
    Tnode *weiter = s.knoten->AndererKnoten(e);
    if (weiter == s.von || besucht[weiter->Index]) continue;
    besucht[weiter->Index] = true;
    // This may move the stack's storage, so s must not be used after it.
    stapel.push_back({weiter, s.knoten, e, 1});
  }
  return false;
}

void TGraph::FarbeLoeschen(TLinienFarbe f) {
  FP_ASSERT(f < AnzahlLinienFarben, ie_FaerbungUngueltig);
  for (auto &e : KantenArray) e->Faerbung[f] = false;
}

void TGraph::ReNum() {
  uint16_t i = 0;
  for (auto &k : KnotenArray) k->Index = ++i;
}

// Zyklus without recursion: marks every station reachable from start; true as
// soon as it enters a marked station again over an edge that does not lead back
// to the station it came from.
bool TGraph::Zyklus(Tnode *start) {
  struct Schritt {
    Tnode *knoten;
    Tnode *von;
    uint16_t naechste;
  };
  std::vector<Schritt> stapel;
  start->work = 1;
  stapel.push_back({start, nullptr, 1});
  while (!stapel.empty()) {
    Schritt &s = stapel.back();
    if (s.naechste > s.knoten->GetAnzahl()) {
      stapel.pop_back();
      continue;
    }
    Tnode *weiter = s.knoten->GetNode(s.naechste++);
    if (weiter == s.von) continue;
    if (weiter->work != 0) return true;
    weiter->work = 1;
    stapel.push_back({weiter, s.knoten, 1});
  }
  return false;
}

void TGraph::CheckGraph(TFehlerArray &fehler) {
  const uint16_t n = GetKnotenAnzahl();
  const uint16_t e = GetKantenAnzahl();
  if (n == 0) {
    if (e != 0) fehler.DazuString(TFehlerSchwere::fatal, "Netzgraph hat Kanten, aber keine Knoten!");
    return;
  }
  // A tree of 4 stations has 3 edges; with any other count the walk below is skipped.
  if (e + 1u != n) {
    fehler.DazuString(TFehlerSchwere::fatal, "Netzgraph ist kein Baum! Es gilt nicht Knotenzahl=Kantenzahl+1!");
    return;
  }
  // Zyklus takes a nonzero work as visited, so marks of an earlier check must go first.
  for (auto &k : KnotenArray) k->work = 0;
  if (Zyklus(GetKnoten(1))) fehler.DazuString(TFehlerSchwere::fatal, "Netzgraph hat Zyklus!");
  // A doubled edge is not seen as a cycle, but shows up here: with 3 stations and two edges 1-2,
  // station 3 stays unmarked.
  for (auto &k : KnotenArray)
    if (k->work == 0) {
      fehler.DazuString(TFehlerSchwere::fatal, "Graph ist gespalten!");
      break;
    }
}

void TGraph::Free() {
  // Would otherwise point to a destroyed station.
  ZielKnoten = nullptr;
  KantenArray.Clear();
  KnotenArray.Clear();
}

REdge EdgeToRec(const RLibEdge &e) {
  REdge r{};
  // A missing end becomes 0, which is no station number.
  r.n1 = e.n1 != nullptr ? e.n1->Index : 0;
  r.n2 = e.n2 != nullptr ? e.n2->Index : 0;
  for (int f = 0; f < AnzahlLinienFarben; ++f) r.Faerbung[f] = e.Faerbung.Farbe[f] ? 1 : 0;
  return r;
}
