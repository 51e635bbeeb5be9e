/*
 * Converts waypoints between the plan's station pointers and the interface's station numbers, and
 * implements trains and the train list. Station queries go from the list through each train's
 * waypoints and compare pointers.
 */
#include "zuege.h"

#include <cstring>

#include "texttools.h"

RWaypoint WaypointToRec(const RLibWaypoint &w) {
  RWaypoint r{};
  r.Ort.Knoten = w.Ort.Knoten != nullptr ? w.Ort.Knoten->Index : 0;
  r.Ort.Gleis = w.Ort.Gleis;
  r.anZeit = w.anZeit;
  r.abZeit = w.abZeit;
  return r;
}

RLibWaypoint RecToWaypoint(const RWaypoint &w, const TGraph &graph) {
  RLibWaypoint r;
  r.Ort.Knoten = graph.GetKnoten(w.Ort.Knoten);
  r.Ort.Gleis = w.Ort.Gleis;
  r.anZeit = w.anZeit;
  r.abZeit = w.abZeit;
  return r;
}

TZug::TZug(uint8_t regler, std::string_view name) {
  // Zeroes the whole record first, so the bytes after a short name are defined when Hinzufuegen
  // copies the record.
  std::memset(&Daten, 0, sizeof Daten);
  Daten.Regler = regler;
  FeldSetzen(Daten.name, name);
}

bool TZug::DoAppend(const RLibOrt &ort, TZeit an, TZeit ab) {
  if (Arr.GetAnzahl() >= MaxWaypoints) return false;
  RLibWaypoint w;
  w.Ort = ort;
  w.anZeit = an;
  w.abZeit = ab;
  return Arr.Append(w) != 0;
}

bool TZug::GetTimeRange(TZeit &start, TZeit &stop) const {
  if (Arr.IstLeer()) return false;
  // Positions count from 1. With one waypoint (an 600, ab 605) start is 605 and stop 600, so start
  // may exceed stop.
  start = Arr.Get(1).abZeit;
  stop = Arr.Get(Arr.GetAnzahl()).anZeit;
  return true;
}

bool TZug::HaeltIn(const Tnode *k) const {
  for (const RLibWaypoint &w : Arr)
    if (w.Ort.Knoten == k) return true;
  return false;
}

uint16_t TZugArray::Hinzufuegen(const TZug &zug) {
  if (Liste.IstVoll()) return 0;
  // A TZug cannot be copied, so an empty one is built and its placeholder colour and name
  // overwritten.
  auto kopie = std::make_unique<TZug>(0, "");
  kopie->Daten = zug.Daten;  // all 52 bytes, as the train holds them
  kopie->Arr = zug.Arr;
  return Liste.Append(std::move(kopie));
}

TReglerFarbenSet TZugArray::GetReglerInBahnhof(const Tnode *k) const {
  TReglerFarbenSet set = 0;
  for (const auto &z : Liste)
    if (z->HaeltIn(k)) set = static_cast<TReglerFarbenSet>(set | ReglerFarbe2Set(z->GetRegler()));
  return set;
}

bool TZugArray::KnotenBenutzt(const Tnode *k) const {
  for (const auto &z : Liste)
    if (z->HaeltIn(k)) return true;
  return false;
}
