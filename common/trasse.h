// The train-path assistant: the earliest path of a new train between two
// stations that meets no existing train in a track, on a section or on its
// regulator colour (the three pair rules of the train check), and the smallest
// shift that clears those findings of an existing train.
//
// A search reads the plan once: the trains' entries on the route become, per
// track, per section and for the colour, a table over the minutes of the day
// holding for every minute x the earliest start of an entry that ends at x or
// later. A stay [x, y] then meets an entry exactly when that start is <= y, so
// every candidate minute costs one look-up per station and section.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "records.h"

class TFahrplanDaten;

// The last minute a new train may use: a path lies within 0:00..23:59.
constexpr int TrassenTagesende = 1439;

struct RTrassenAnfrage {
  uint16_t Von = 0;      // start station
  uint16_t Nach = 0;     // end station
  int Ab = 0;            // earliest departure, 0..TrassenTagesende
  uint16_t Vorbild = 0;  // model train for running times, dwells and tracks; 0: none
  int Farbe = -1;        // regulator colour 0..15; -1: the model train's, else none
  int Warten = 0;        // extra minutes of waiting in all, spread over the intermediate stations
  int Anzahl = 1;        // candidates wanted, at least 1
};

// One waypoint of a found path: station and track numbers, times in minutes.
struct RTrassenHalt {
  uint16_t Bf = 0;
  uint16_t Gleis = 0;
  int an = 0;
  int ab = 0;
};

struct RTrasse {
  int Ab = 0;      // departure at the start station
  int An = 0;      // arrival at the end station
  int Warten = 0;  // extra waiting in all
  std::vector<RTrassenHalt> Halte;
};

enum class TTrassenFehler : uint8_t {
  Keiner,
  UnbekannterBahnhof,    // Von or Nach names no station
  GleicherBahnhof,       // Von = Nach
  KeinWeg,               // the network joins them by no path
  VorbildUnbekannt,      // Vorbild names no train
  VorbildDecktNicht,     // the model train does not run over a section of the route
  KeineFahrzeit,         // no train runs over a section of the route
  FarbeUngueltig,        // Farbe outside -1..15
  FarbeNichtZugelassen,  // a station of the route does not admit the colour
  KeinGleis,             // a station of the route has no track
  ZeitUngueltig,         // Ab outside the day
  WartenUngueltig,       // Warten below 0 or beyond the day
  AnzahlUngueltig,       // Anzahl below 1
};

struct RTrassenErgebnis {
  TTrassenFehler Fehler = TTrassenFehler::Keiner;
  std::string Text;              // with a failure: what is wrong (Windows-1252)
  uint8_t Regler = 0;            // the colour the paths run on
  std::vector<uint16_t> Weg;     // the route's stations, start first
  std::vector<RTrasse> Trassen;  // best first; empty when none lies within the day
};

// Without waiting: the first Anzahl departures from Ab on at which no
// conflict arises. With waiting: the path of the earliest arrival, among equal
// arrivals the latest departure; each next one the best among the later
// departures. At each station the model train's track when it is free for the
// whole stop, else the lowest-numbered free one.
RTrassenErgebnis TrasseSuchen(const TFahrplanDaten &plan, const RTrassenAnfrage &anfrage);

// The waypoints of a found path as the plan takes them.
std::vector<RWaypoint> TrassenWaypoints(const RTrasse &trasse);

struct RKonfliktLoesung {
  bool Konflikte = false;  // the train has track, section or colour findings
  bool Gefunden = false;   // a shift within the day clears them all
  int Delta = 0;           // that shift in minutes (the smallest; of two equal, the later)
};

// For train zug: the smallest shift (as VerschiebZug allows it: the first
// departure stays >= 0:00, the last arrival <= 24:00) after which its check
// against all other trains gives no track, section or colour finding.
RKonfliktLoesung KonfliktLoesen(const TFahrplanDaten &plan, uint16_t zug);
