// Trains and their waypoints. Inside the plan a waypoint refers to the station
// object, so renumbering stations never breaks it; across the interface it
// carries the station's current number (0 without station).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "containers.h"
#include "graph.h"
#include "records.h"
#include "texttools.h"
#include "zeit.h"

// The most waypoints of one train: what one bulk transfer (AWaypoint) holds.
constexpr uint16_t MaxWaypoints = 8000;

struct RLibOrt {
  Tnode *Knoten = nullptr;  // none when the number named no station
  uint16_t Gleis = 0;
};

struct RLibWaypoint {
  RLibOrt Ort;
  TZeit anZeit = 0;
  TZeit abZeit = 0;
};

// The interface form of a waypoint.
RWaypoint WaypointToRec(const RLibWaypoint &w);
// The plan form of an interface waypoint: the station number resolved in graph.
RLibWaypoint RecToWaypoint(const RWaypoint &w, const TGraph &graph);

class TZug {
 public:
  // init: colour and name (cut to 50 characters), no waypoints.
  TZug(uint8_t regler, std::string_view name);
  virtual ~TZug() = default;
  TZug(const TZug &) = delete;
  TZug &operator=(const TZug &) = delete;

  // Removes all waypoints.
  void Free() { Arr.Clear(); }
  uint16_t GetAnzahl() const { return Arr.GetAnzahl(); }
  // Waypoint nr 1..GetAnzahl(); nullptr otherwise.
  const RLibWaypoint *GetRec(uint16_t nr) const { return Arr.GetRec(nr); }
  RLibWaypoint *GetRec(uint16_t nr) { return Arr.GetRec(nr); }
  // Appends a waypoint; false when the train already has MaxWaypoints.
  bool DoAppend(const RLibOrt &ort, TZeit an, TZeit ab);
  // Departure of the first and arrival of the last waypoint; false without waypoints.
  bool GetTimeRange(TZeit &start, TZeit &stop) const;
  // Whether a waypoint refers to the station.
  bool HaeltIn(const Tnode *k) const;

  // The name: the bytes of Daten.name up to its zero, at most all 51 bytes
  // (a caller's record may lack the zero).
  std::string GetName() const { return FeldLesen(Daten.name); }
  // The colour; unvalidated when a caller set it (it may lie outside 0..15).
  uint8_t GetRegler() const { return Daten.Regler; }

  RZugDaten Daten;
  TRecordArray<RLibWaypoint> Arr;
};

class TZugArray {
 public:
  TZugArray() = default;
  virtual ~TZugArray() = default;
  TZugArray(const TZugArray &) = delete;
  TZugArray &operator=(const TZugArray &) = delete;

  void Free() { Liste.Clear(); }
  uint16_t GetAnzahl() const { return Liste.GetAnzahl(); }
  // Train nr 1..GetAnzahl(); nullptr otherwise.
  TZug *GetZug(uint16_t nr) const { return Liste.GueltigePosition(nr) ? Liste.Get(nr) : nullptr; }
  // Appends a copy of the train (colour, name, every waypoint); its number, 0
  // when the list is full.
  uint16_t Hinzufuegen(const TZug &zug);
  // Appends the train itself; its number, 0 when the list is full.
  uint16_t Dazu(std::unique_ptr<TZug> zug) { return Liste.Append(std::move(zug)); }
  // Removes train nr 1..GetAnzahl(); later trains move down by one.
  void DeleteZug(uint16_t nr) { Liste.Delete(nr); }
  // The set of the colours of all trains with a waypoint at the station (bit 0
  // for "keine"; a colour outside 0..15 adds nothing).
  TReglerFarbenSet GetReglerInBahnhof(const Tnode *k) const;
  // Whether a waypoint of any train refers to the station.
  bool KnotenBenutzt(const Tnode *k) const;

 private:
  TObjArray<TZug> Liste;
};
