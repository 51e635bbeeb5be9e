// The network graph: stations as nodes, edges between neighbouring stations,
// kept a tree; each edge carries one flag per line colour (the colouring).
#pragma once

#include <cstdint>
#include <memory>

#include "containers.h"
#include "fehler.h"
#include "planbahnhof.h"
#include "records.h"

class Tnode;

// Six flags per edge, indexed by TLinienFarbe.
struct TGraphenFaerbung {
  bool Farbe[AnzahlLinienFarben] = {};
  bool &operator[](TLinienFarbe f) { return Farbe[f]; }
  bool operator[](TLinienFarbe f) const { return Farbe[f]; }
  bool Irgendeine() const {
    for (bool b : Farbe)
      if (b) return true;
    return false;
  }
};

// An edge inside the library: n1 is the station that was added, n2 the one it
// was attached to (or the two ends of an edge line of a file, in that order).
struct RLibEdge {
  Tnode *n1 = nullptr;
  Tnode *n2 = nullptr;
  TGraphenFaerbung Faerbung;
};

// A station of the network: the list of its edges in the order they were
// attached (not owning them), its station data and its place in the window.
class Tnode : public TDynArray<RLibEdge> {
 public:
  Tnode();

  // The i-th edge of the station; nullptr for 0 or above the count.
  RLibEdge *GetLibEdge(uint16_t i) const { return GueltigePosition(i) ? Get(i) : nullptr; }
  // The station at the other end of the i-th edge (1..count, otherwise an
  // internal error, as is an edge whose ends do not include this station).
  Tnode *GetNode(uint16_t i) const { return AndererKnoten(Get(i)); }
  Tnode *AndererKnoten(const RLibEdge *e) const;

  TDiskBahnhof Bahnhof;
  RRelPunkt Ort{0.0f, 0.0f};
  uint16_t work = 0;
  uint16_t Index = 0;  // the station number: its position in KnotenArray
};

// Whether x and y of a position both lie in 0..1 (NaN does not).
constexpr bool RelPunktGueltig(const RRelPunkt &p) { return p.x >= 0.0f && p.x <= 1.0f && p.y >= 0.0f && p.y <= 1.0f; }

class TGraph {
 public:
  TGraph() = default;
  TGraph(const TGraph &) = delete;
  TGraph &operator=(const TGraph &) = delete;

  uint16_t GetKnotenAnzahl() const { return KnotenArray.GetAnzahl(); }
  uint16_t GetKantenAnzahl() const { return KantenArray.GetAnzahl(); }
  // Station nr 1..n, edge nr 1..e; nullptr for any other number.
  Tnode *GetKnoten(uint16_t nr) const { return KnotenArray.GueltigePosition(nr) ? KnotenArray.Get(nr) : nullptr; }
  RLibEdge *GetKante(uint16_t nr) const { return KantenArray.GueltigePosition(nr) ? KantenArray.Get(nr) : nullptr; }

  // Appends a station without edges and gives it the next number; that number,
  // 0 when the graph holds the most stations a list may hold (the node is then
  // destroyed).
  uint16_t KnotenArrayAppend(std::unique_ptr<Tnode> knoten);
  // Creates the edge n1-n2 (no colours) in both stations' edge lists and in the
  // edge list; nullptr when a list is full or the ends are missing or equal.
  RLibEdge *KantenArrayAppend(Tnode *n1, Tnode *n2);

  // Adds a station at the position, attached to station nachbar (0 only for the
  // first station); its number, 0 when refused.
  uint16_t KnotenDazu(const RRelPunkt &wohin, uint16_t nachbar);
  // Removes the leaf station welchen with its edge and renumbers the others;
  // false when it is not a leaf or a line runs over its edge. Whether a train
  // refers to it is the plan's test.
  bool KnotenLoeschen(uint16_t welchen);

  // The first edge joining a and b (either order); nullptr when there is none.
  RLibEdge *SuchKanteZwischenKnoten(const Tnode *a, const Tnode *b) const;

  // Sets flag f on the edges of the path from a to b; false when there is no
  // path. a and b must be different stations of this graph.
  bool GraphenFaerbung(Tnode *a, Tnode *b, TLinienFarbe f);
  // Clears flag f on every edge.
  void FarbeLoeschen(TLinienFarbe f);
  // Sets every station's Index to its position.
  void ReNum();

  // Appends the findings of the network check (all fatal).
  void CheckGraph(TFehlerArray &fehler);

  // Destroys all stations and edges.
  void Free();

  TObjArray<Tnode> KnotenArray;
  TObjArray<RLibEdge> KantenArray;
  Tnode *ZielKnoten = nullptr;
  TLinienFarbe NeueFarbe = rot;

 private:
  bool Zyklus(Tnode *start);
};

// The interface form of an edge: current station numbers and the flags as 0/1.
REdge EdgeToRec(const RLibEdge &e);
