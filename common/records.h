// Records that cross the plan library's interface and the station memory block:
// byte-packed, little-endian, with their sizes checked at compile time. Texts in
// them are Windows-1252 bytes, zero-terminated within their field when they come
// from us; a record from a caller may lack the terminating zero (read such fields
// with FeldLesen of texttools.h).
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

static_assert(std::endian::native == std::endian::little,
              "the interface records are little-endian and mapped directly");
static_assert(std::numeric_limits<float>::is_iec559 && sizeof(float) == 4, "RRelPunkt carries 32-bit IEEE floats");

// Regulator (throttle) colours 0..15; 0 = no regulator.
enum TReglerFarbe : uint8_t {
  rf_keine = 0,
  rf_blau,
  rf_braun,
  rf_grau,
  rf_gelb,
  rf_violett,
  rf6,
  rf7,
  rf8,
  rf9,
  rf10,
  rf11,
  rf12,
  rf13,
  rf14,
  rf15
};
constexpr int AnzahlReglerFarben = 16;

// Set of regulator colours: bit k = colour k.
using TReglerFarbenSet = uint16_t;
constexpr TReglerFarbenSet StandardReglerFarben = 62;  // colours 1..5

// Line colours; the colour identifies a line.
enum TLinienFarbe : uint8_t { rot = 0, gruen, blau, tuerkis, gelb, braun };
constexpr int AnzahlLinienFarben = 6;

// Severity of a finding.
enum class TFehlerSchwere : uint8_t { warning = 0, error = 1, fatal = 2 };

// Names of the regulator colours, as used in files and messages.
inline constexpr const char *ReglerFarbenNamen[AnzahlReglerFarben] = {
    "keine", "blau", "braun", "grau", "gelb", "violett", "rf6",  "rf7",
    "rf8",   "rf9",  "rf10",  "rf11", "rf12", "rf13",    "rf14", "rf15"};

// Words of the line colours in TLinienFarbe order.
inline constexpr const char *LinienFarbenNamen[AnzahlLinienFarben] = {"rot",       "gr\xFCn", "blau",
                                                                      "t\xFCrkis", "gelb",    "braun"};

// The name of a regulator colour. A value outside 0..15 (possible in a caller's
// record) is named by its decimal number.
inline std::string GetReglerFarbeName(unsigned k) {
  if (k < AnzahlReglerFarben) return ReglerFarbenNamen[k];
  return std::to_string(k);
}

// The word of a line colour; the empty text for a value outside 0..5.
inline std::string GetLinienFarbeName(unsigned f) { return f < AnzahlLinienFarben ? LinienFarbenNamen[f] : ""; }

// The set holding only colour k; the empty set for k outside 0..15.
constexpr TReglerFarbenSet ReglerFarbe2Set(unsigned k) {
  return k < AnzahlReglerFarben ? static_cast<TReglerFarbenSet>(1u << k) : 0;
}

// Whether colour k is in the set; false for k outside 0..15.
constexpr bool ReglerFarbeInSet(unsigned k, TReglerFarbenSet set) { return (ReglerFarbe2Set(k) & set) != 0; }

constexpr std::size_t MaxZugName = 50;
constexpr std::size_t maxLinienName = 80;
constexpr std::size_t MaxBahnhofsName = 29;
constexpr std::size_t MaxKurzName = 8;
constexpr std::size_t MaxEigner = 29;
constexpr std::size_t MaxGleisBezeichnung = 29;
constexpr std::size_t MaxFehlerText = 255;
constexpr std::size_t MaxSpStreckenName = 100;

#pragma pack(push, 1)

struct RZugDaten {
  uint8_t Regler;  // TReglerFarbe, unvalidated when set by a caller
  char name[MaxZugName + 1];
};

struct ROrt {
  uint16_t Knoten;  // station number, 0 = none
  uint16_t Gleis;   // track number
};

struct RWaypoint {
  ROrt Ort;
  int16_t anZeit;  // TZeit
  int16_t abZeit;  // TZeit
};

struct REdge {
  uint16_t n1;
  uint16_t n2;
  uint8_t Faerbung[AnzahlLinienFarben];  // 1 = the line of that colour uses the edge
};

struct RLinie {
  char name[maxLinienName + 1];
  uint8_t Farbe;  // TLinienFarbe
  uint16_t anfang;
  uint16_t ende;
};

struct RBahnhofsDaten {
  char Name[MaxBahnhofsName + 1];
  char KurzName[MaxKurzName + 1];
  char Eigner[MaxEigner + 1];
  uint16_t Strecken;
  uint16_t ReglerFarben;  // TReglerFarbenSet
};

struct RGleisDaten {
  uint16_t Nutzlaenge;  // cm, 0 = not stated
  char Bezeichnung[MaxGleisBezeichnung + 1];
};

struct RRelPunkt {
  float x;
  float y;
};

struct RDatenFehler {
  uint8_t Schwere;  // TFehlerSchwere
  char Beschreibung[MaxFehlerText + 1];
};

// Header of the station memory block; tracks, info, track-plan sections and
// atoms follow it.
struct RBahnhofsMemBlock {
  RBahnhofsDaten Daten;
  uint16_t AnzahlGleise;
  uint16_t AnzahlInfo;  // info length including its zero, 0 = no info
  uint16_t spAnzahlStrecken;
  uint16_t spDataX;
  uint16_t spDataY;
};

// Track plan: thickness of a track stroke in one direction.
enum TspDicke : uint8_t { sp_nix = 0, sp_duenn = 1, sp_normal = 2, sp_dick = 3, sp_edit = 4 };
// Track plan: the four directions an atom stores.
enum TspRichtung : uint8_t { sp_o = 0, sp_or = 1, sp_r = 2, sp_ur = 3 };

// One cell of a track plan: a TspDicke per TspRichtung.
struct TspAtom {
  uint8_t Dicke[4];
};

// A named section of a track plan.
struct RspStrecke {
  int16_t x;
  int16_t y;
  char name[MaxSpStreckenName + 1];
};

#pragma pack(pop)

static_assert(sizeof(RZugDaten) == 52);
static_assert(sizeof(ROrt) == 4);
static_assert(sizeof(RWaypoint) == 8);
static_assert(sizeof(REdge) == 10);
static_assert(sizeof(RLinie) == 86);
static_assert(sizeof(RBahnhofsDaten) == 73);
static_assert(sizeof(RGleisDaten) == 32);
static_assert(sizeof(RRelPunkt) == 8);
static_assert(sizeof(RDatenFehler) == 257);
static_assert(sizeof(RBahnhofsMemBlock) == 83);
static_assert(sizeof(TspAtom) == 4);
static_assert(sizeof(RspStrecke) == 105);

static_assert(offsetof(RLinie, Farbe) == 81 && offsetof(RLinie, anfang) == 82 && offsetof(RLinie, ende) == 84);
static_assert(offsetof(RBahnhofsDaten, KurzName) == 30 && offsetof(RBahnhofsDaten, Eigner) == 39 &&
              offsetof(RBahnhofsDaten, Strecken) == 69 && offsetof(RBahnhofsDaten, ReglerFarben) == 71);
static_assert(offsetof(RBahnhofsMemBlock, AnzahlGleise) == 73 && offsetof(RBahnhofsMemBlock, AnzahlInfo) == 75 &&
              offsetof(RBahnhofsMemBlock, spAnzahlStrecken) == 77 && offsetof(RBahnhofsMemBlock, spDataX) == 79 &&
              offsetof(RBahnhofsMemBlock, spDataY) == 81);
static_assert(offsetof(RWaypoint, anZeit) == 4 && offsetof(RWaypoint, abZeit) == 6);
static_assert(offsetof(REdge, Faerbung) == 4);
static_assert(offsetof(RGleisDaten, Bezeichnung) == 2);
