// Timetables as tables, computed from a plain copy of the plan: the driver's
// timetable of a train ("Buchfahrplan"), the departure sheet of a station
// ("Aushangfahrplan") and the line table of a line in one direction
// ("Streckenfahrplan"). Qt-free; texts are Windows-1252 byte strings.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tabellen {

using TZeit = int16_t;  // minutes after midnight, valid 0..1440
inline constexpr TZeit KeineZeit = -18000;

// ---------------------------------------------------------------- the plan

struct RBahnhof {
  std::string Name;
  std::vector<std::string> Gleise;  // designations, track 1 first
};

struct RHalt {
  uint16_t Bahnhof = 0;  // 1-based; 0 = no station
  uint16_t Gleis = 0;    // 1-based
  TZeit an = KeineZeit, ab = KeineZeit;
};

struct RZug {
  std::string Name;
  uint8_t Regler = 0;
  std::vector<RHalt> Halte;
};

struct RLinie {
  uint8_t Farbe = 0;  // line colour 0..5
  std::string Name;
  std::vector<uint16_t> Bahnhoefe;  // from the start station to the end station
};

// What the tables need of a plan. Stations and trains are numbered from 1 as
// in the plan library.
struct RPlan {
  std::vector<RBahnhof> Bahnhoefe;
  std::vector<RZug> Zuege;
  std::vector<RLinie> Linien;  // only the lines that exist, in colour order

  const RBahnhof *Bahnhof(uint16_t nr) const;
  std::string BahnhofsName(uint16_t nr) const;  // "?" for no station
  std::string GleisName(const RHalt &h) const;  // "" when the station lacks the track
  const RLinie *Linie(uint8_t farbe) const;
};

// "HH:MM" (24:00 at the end of the day); "--:--" outside 0..1440.
std::string ZeitText(TZeit t);
// The regulator colour's name: "keine", "blau", ... "rf15".
std::string ReglerName(int regler);
// The line colour's name in Windows-1252: "rot", "grün", ...
std::string LinienFarbName(int farbe);

// ---------------------------------------------------------------- driver's timetable

enum class TBegegnungsArt : uint8_t { Begegnung, Kreuzung, Ueberholung };
const char *BegegnungsWort(TBegegnungsArt a);  // "Begegnung", "Kreuzung", "Überholung"

// Another train that stands in the station during a stop.
struct RBegegnung {
  uint16_t Zug = 0;
  std::string Name, Gleis;
  TZeit an = KeineZeit, ab = KeineZeit;  // KeineZeit where the train starts or ends there
  TBegegnungsArt Art = TBegegnungsArt::Begegnung;
};
// "Kreuzung RE 5, Gl. 2, 10:02–10:05" (an 10:02 / ab 10:05 at an end).
std::string BegegnungsText(const RBegegnung &b);

struct RBuchZeile {
  uint16_t Bahnhof = 0;
  std::string BahnhofsName, Gleis;
  TZeit an = KeineZeit, ab = KeineZeit;  // KeineZeit where the row shows none
  bool Durchfahrt = false;               // an intermediate stop without dwell: one time, in ab
  int Halt = -1;                         // dwell in minutes; -1 = none shown
  bool HatFahrzeit = false;
  int Fahrzeit = 0;  // minutes to the next waypoint
  std::vector<RBegegnung> Begegnungen;
};

struct RBuchfahrplan {
  uint16_t Zug = 0;
  std::string Name;
  uint8_t Regler = 0;
  std::string Von, Nach;  // first and last station
  TZeit Ab = KeineZeit, An = KeineZeit;
  std::vector<RBuchZeile> Zeilen;
};

// ---------------------------------------------------------------- station sheet

struct RAushangZeile {
  TZeit Zeit = KeineZeit;
  uint16_t Zug = 0;
  std::string Name, Gleis;
  std::string Ort;                 // destination (departures) or origin (arrivals)
  std::vector<std::string> Ueber;  // departures: the next stops, at most three
};

struct RAushang {
  uint16_t Bahnhof = 0;
  std::string Name;
  std::vector<RAushangZeile> Abfahrten, Ankuenfte;
};

// ---------------------------------------------------------------- line table

struct RStreckenZug {
  uint16_t Zug = 0;
  std::string Name;
  std::vector<std::string> an, ab;  // one cell per station of the line: time, "|" or ""
};

struct RStreckenfahrplan {
  uint8_t Farbe = 0;
  bool Gedreht = false;
  std::string LinienName;
  std::vector<uint16_t> Bahnhoefe;  // in the direction of the table
  std::vector<std::string> BahnhofsNamen;
  std::vector<RStreckenZug> Zuege;  // ordered by their time at their first station of the line
};

// ---------------------------------------------------------------- computing

// Builds the tables of one plan; the plan stays the caller's and must outlive it.
class TTabellenRechner {
 public:
  explicit TTabellenRechner(const RPlan &plan);
  ~TTabellenRechner();

  RBuchfahrplan Buchfahrplan(uint16_t zug) const;
  RAushang Aushang(uint16_t bahnhof) const;
  // The line of that colour in its direction, or turned; the line must exist.
  RStreckenfahrplan Streckenfahrplan(uint8_t farbe, bool gedreht) const;

  const RPlan &Plan() const { return plan_; }

 private:
  struct Index;
  const RPlan &plan_;
  std::unique_ptr<Index> index_;
};

// ---------------------------------------------------------------- as data

// The tables as CSV: UTF-8, one header row, ";" between fields, CR LF; fields
// holding ";", a quote or a line break are quoted.
std::string CsvBuchfahrplaene(const std::vector<RBuchfahrplan> &b);
std::string CsvAushaenge(const std::vector<RAushang> &a);
std::string CsvStreckenfahrplaene(const std::vector<RStreckenfahrplan> &s);

// ---------------------------------------------------------------- as pages

// A table as the page renderer draws it. Cells may hold several lines ("\n").
struct RSpalte {
  std::string Titel;
  bool Rechts = false;      // right-aligned
  bool Umbrechbar = false;  // its texts may wrap at blanks
};

struct RAbschnitt {
  std::string Ueberschrift;  // may be empty
  std::vector<RSpalte> Spalten;
  std::vector<std::vector<std::string>> Zeilen;
  std::string Leer;                 // the one line shown when there are no rows
  std::size_t ZeilenProGruppe = 1;  // rows kept together on a page, ruled as one
};

struct RBlatt {
  std::string Art;                // "Buchfahrplan", ...
  std::string Titel;              // the first, large header line
  std::vector<std::string> Kopf;  // further header lines, repeated on every page
  std::vector<RAbschnitt> Abschnitte;
  // Columns repeated on every page when the others are spread over several
  // pages side by side (the line table); 0 = the columns stay together.
  std::size_t FesteSpalten = 0;
};

RBlatt BlattBuchfahrplan(const RBuchfahrplan &b);
RBlatt BlattAushang(const RAushang &a);
RBlatt BlattStreckenfahrplan(const RStreckenfahrplan &s);

// ---------------------------------------------------------------- a print job's choice

enum class TArt : uint8_t { Buchfahrplan, Aushang, Streckenfahrplan };
// "Buchfahrplan", "Aushangfahrplan", "Streckenfahrplan".
const char *ArtName(TArt a);

struct RLinienWahl {
  uint8_t Farbe = 0;
  bool Gedreht = false;
  bool operator==(const RLinienWahl &) const = default;
};

// The kind of table and its subjects: trains or stations by number, lines by
// colour and direction.
struct RAuswahl {
  TArt Art = TArt::Buchfahrplan;
  std::vector<uint16_t> Zuege, Bahnhoefe;
  std::vector<RLinienWahl> Linien;
  bool Leer() const;
};

// The sheets and the CSV of a choice (subjects the plan lacks are left out).
std::vector<RBlatt> Blaetter(const TTabellenRechner &r, const RAuswahl &a);
std::string Csv(const TTabellenRechner &r, const RAuswahl &a);

}  // namespace tabellen
