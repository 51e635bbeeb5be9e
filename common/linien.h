// Timetable lines: up to six routes through the network tree, one per line
// colour. A route is recorded in the graph colouring and kept as the ordered
// list of its stations.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "containers.h"
#include "graph.h"
#include "records.h"
#include "texttools.h"

// One line: the stations of its route from Anfang to Ende (not owning them).
class TStreckenArray : public TDynArray<Tnode> {
 public:
  // init: name cut to 80 characters; builds the route from the colouring.
  TStreckenArray(Tnode *anfang, Tnode *ende, std::string_view name, TLinienFarbe farbe);

  // The station at position 1..count of the route; nullptr otherwise.
  Tnode *GetNode(uint16_t nr) const { return GueltigePosition(nr) ? Get(nr) : nullptr; }
  // Rebuilds the station list from Anfang along the edges carrying Farbe. A
  // colouring that is no simple path from Anfang to Ende is an internal error.
  void Aufbauen();
  std::string GetName() const { return FeldLesen(Name); }
  // The interface form with the current station numbers.
  RLinie GetRec() const;

  Tnode *Anfang;
  Tnode *Ende;
  char Name[maxLinienName + 1];
  TLinienFarbe Farbe;
};

// The six line slots of a plan, indexed by TLinienFarbe. Colours passed in are
// 0..5 (callers check numbers from outside).
class TLinienArray {
 public:
  TLinienArray() = default;
  virtual ~TLinienArray() = default;
  TLinienArray(const TLinienArray &) = delete;
  TLinienArray &operator=(const TLinienArray &) = delete;

  // Creates the line of colour farbe from anfang to ende: colours the path and
  // builds the route. False (nothing changes) when the slot is taken, the ends
  // are missing or equal, or there is no path between them.
  bool LinieDazu(TGraph &graph, Tnode *anfang, Tnode *ende, std::string_view name, TLinienFarbe farbe);
  // Destroys the line (if any) and clears its colour on every edge.
  void LinieLoeschen(TGraph &graph, TLinienFarbe farbe);
  // Swaps start and end and rebuilds the route; false for an empty slot.
  bool Umdrehen(TLinienFarbe farbe);
  // The line of that colour, nullptr for an empty slot.
  TStreckenArray *GetLinie(TLinienFarbe farbe) const { return TheArray[farbe].get(); }
  // Number of stations on the route, 0 for an empty slot.
  uint16_t GetKnotenAnzahl(TLinienFarbe farbe) const;
  // Station at position nr of the route; nullptr for an empty slot or a bad nr.
  Tnode *GetKnoten(TLinienFarbe farbe, uint16_t nr) const;
  // Destroys every line (the colouring stays as it is).
  void Free();

  std::array<std::unique_ptr<TStreckenArray>, AnzahlLinienFarben> TheArray;
};

// Whether f is a line colour 0..5.
constexpr bool LinienFarbeGueltig(unsigned f) { return f < AnzahlLinienFarben; }
