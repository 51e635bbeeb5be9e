// The columns of a timetable window: one per track of every station of the line
// and one per section between neighbouring stations, side by side from left to
// right in the order of the line.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "planzugriff.h"

class TPlanZugriff;

// Internal errors of the view arithmetic.
enum : int {
  ie_SpalteAusserhalb = 230,  // column index outside 1..count
  ie_ZuWenigSpalten = 231,    // fewer than 2 columns where a cursor or a picture is asked for
  ie_BahnhofOhneGleis = 232,  // a station of the line has no tracks
  ie_FensterBreite = 233,     // layout into a width below 1
  ie_SpaltenAnzahl = 234,     // the layout did not make T + n - 1 columns
};

struct RSpalte {
  uint16_t StreckenAbschnitt = 0;  // position of the station in the line's path, from 1
  PKnoten Knoten = nullptr;
  uint16_t Gleis = 0;           // 0 = section column behind the station
  uint16_t X = 0;               // line coordinates, before scrolling
  char Name[4] = {0, 0, 0, 0};  // label, up to 3 characters
};

// One station of a line's path with the designations of its tracks.
struct RPfadBahnhof {
  PKnoten Knoten = nullptr;
  std::vector<std::string> Gleise;
};

// The path of a line as the layout needs it.
std::vector<RPfadBahnhof> PfadAusPlan(const TPlanZugriff &plan, const std::vector<PKnoten> &knoten);

// The label of a track column: the designation when it has at most 2
// characters, else its first character.
std::string SpaltenName(const std::string &bezeichnung);

// Where a place stands in the columns.
struct RSpaltenOrt {
  int X = -1;      // the place's column, -1 when the line has no such column
  int LeftX = -1;  // the station's first and last track column
  int RightX = -1;
};

class TSpaltenArray {
 public:
  static constexpr int MinAbstBahnhof = 50;

  uint16_t GesammtBreite = 0;
  int16_t Offset = 0;

  uint16_t GetAnzahl() const { return static_cast<uint16_t>(spalten_.size()); }
  void Leeren() {
    spalten_.clear();
    index_.clear();
    sortiert_.clear();
    maxGleise_ = -1;
    GesammtBreite = 0;
  }
  void Append(const RSpalte &s);
  void Reserve(std::size_t n) { spalten_.reserve(n); }

  const RSpalte &Get(uint16_t i) const;
  PKnoten GetKnoten(uint16_t i) const { return Get(i).Knoten; }
  uint16_t GetGleis(uint16_t i) const { return Get(i).Gleis; }
  std::string GetName(uint16_t i) const { return Get(i).Name; }
  // X - Offset: the column's x in sheet coordinates.
  int GetX(uint16_t i) const { return int(Get(i).X) - Offset; }
  uint16_t GetGesammtBreite() const { return GesammtBreite; }
  void SetOffset(int16_t o) { Offset = o; }

  // The first column of that place, 0 when none.
  uint16_t Ort2Spalte(const ROrtRef &ort) const;
  // The sheet x of the place's column, -1 when the line has no such column.
  int Ort2X(const ROrtRef &ort) const;
  // The x of the station's first and last track column.
  int Knoten2leftX(PKnoten k) const;
  int Knoten2rightX(PKnoten k) const;
  // The column nearest to a sheet x (mid points belong to the left column).
  uint16_t SpalteBeiX(int x) const;
  // Ort2X, Knoten2leftX and Knoten2rightX at once, through the stations' index.
  RSpaltenOrt OrtSuchen(const ROrtRef &ort) const;
  // The same, the search starting at the station found last with this hint
  // (a train runs through neighbouring stations).
  RSpaltenOrt OrtSuchen(const ROrtRef &ort, std::size_t &hinweis) const;
  // The most tracks of one station of the line.
  int MaxGleise() const;

 private:
  // Per station of the line: its first track column, its number of track
  // columns and its section column (0: none), all 1-based.
  struct RBahnhofsSpalten {
    PKnoten Knoten;
    uint16_t Erste, Anzahl, Strecke;
  };
  std::vector<RSpalte> spalten_;
  std::vector<RBahnhofsSpalten> index_;
  // The stations of index_ ordered by address: a station off the line is
  // refused without a walk through all of them.
  std::vector<std::pair<PKnoten, std::size_t>> sortiert_;
  mutable int maxGleise_ = -1;
};

// Lays the path out between links and rechts with abstGleis pixels between the
// tracks of a station; answers whether the line fits the width (otherwise it is
// GesammtBreite wide and scrolls).
bool Strecke2Spalten(const std::vector<RPfadBahnhof> &pfad, TSpaltenArray &spalten, int links, int rechts,
                     int abstGleis);
