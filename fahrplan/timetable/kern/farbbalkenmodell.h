// The evaluation behind the regulator colour bar: for every regulator colour in
// use, the breakpoints where one train, several trains or none run on it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "zeit.h"

class TPlanZugriff;

enum : int {
  ie_ZugMengeVoll = 240,   // Add to a full set
  ie_ZugMengeFehlt = 241,  // Del of a number that is not a member
  ie_ZugMengeNichtEinzig = 242,
  ie_ZugMengeNichtLeer = 243,  // the evaluation ended with trains left in the set
};

struct RZugZeit {
  TZeit zeit = 0;
  int16_t Zug = 0;  // building: +n start, -n end; evaluated: n one train, -1 several, 0 none
};

// A set of train numbers of fixed capacity.
class TZugMenge {
 public:
  explicit TZugMenge(uint16_t maximumAnzahl) : MaximumAnzahl(maximumAnzahl) { Menge.reserve(maximumAnzahl); }
  uint16_t MaximumAnzahl;
  uint16_t Anzahl() const { return static_cast<uint16_t>(Menge.size()); }
  void Add(int16_t zug);
  void Del(int16_t zug);
  uint16_t GetPosition(int16_t zug) const;  // 1-based, 0 when absent
  int16_t GetEinzigenZug() const;

 private:
  std::vector<int16_t> Menge;
};

// The editor draws the regulator colours keine..violett.
constexpr int BalkenFarben = 6;

// One time span of a train on its colour (first departure, last arrival).
struct RZugSpanne {
  uint8_t Regler = 0;
  TZeit Start = 0;
  TZeit Ende = 0;
  bool operator==(const RZugSpanne &) const = default;
};

class TFarbBalkenModell {
 public:
  // The lists per colour; none when no train has that colour.
  std::array<std::optional<std::vector<RZugZeit>>, BalkenFarben> Saeulen;

  // MachArrays, FuellArraysMitZeiten and Zeiten2Balken over the trains in
  // list order (train n = spannen[n - 1]); trains of colours the editor does
  // not draw are left out.
  void Aufbauen(const std::vector<RZugSpanne> &spannen);
  // The same from the plan (trains without stops are left out); nothing to do
  // when the trains' spans are those of the last evaluation.
  void Aufbauen(const TPlanZugriff &plan);
  // 8 x the number of colours that have a list.
  int GetWidth() const;

  static void Sortieren(std::vector<RZugZeit> &liste);
  static void Auswerten(std::vector<RZugZeit> &liste, uint16_t zuege);

 private:
  std::optional<std::vector<RZugSpanne>> letzte_;  // the spans of the last evaluation
};
