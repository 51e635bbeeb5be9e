// The plan file, format "Fahrplan-Dateiformat V0.2": the writer behind
// TFahrplanDaten::DateiSichern and the reader behind TFahrplanDaten::DateiLaden
// with its section handlers. The older format V0.1 is recognised and refused.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "containers.h"
#include "fahrplandaten.h"
#include "parser.h"

// Identification word of the first line of a plan file.
constexpr const char *DateiFormatKennung = "Fahrplan-Dateiformat";
// Version word the writer writes.
constexpr const char *DateiFormatVersion = "V0.2";
// The message of a plan that holds as many trains as a list may hold (Windows-1252).
constexpr const char *ZuVieleZuegeMeldung =
    "Zu viele Z\xFC"
    "ge im Fahrplan";

// The parser of plan files: reports load errors in message boxes and empties
// the plan it fills when loading fails.
class MyParser : public TFileParser {
 public:
  MyParser(std::string_view dateiName, TFahrplanDaten *daten);
  // Message box "Fehler beim Laden" with the reason, the line number and the line.
  void Fehler(std::string_view grund) override;
  // Closes the file, releases the parser and empties the plan.
  void Ejecting();
  // Ejecting, then the message box "Schwerer Fehler beim Laden" with the reason.
  void Abort(std::string_view grund);

  TFahrplanDaten *Daten;
};

// A section handler of a plan file: fills the plan document.
class TPLNAbschnitt : public TAbschnitt {
 public:
  TPLNAbschnitt(std::string_view ueberschrift, MyParser *parser, TFahrplanDaten *daten)
      : TAbschnitt(ueberschrift, parser), Daten(daten) {}

  TFahrplanDaten *Daten;
};

// Loading and saving a plan (the work of TFahrplanDaten::DateiLaden and
// DateiSichern). PlanDateiLaden empties the plan, then reads the file; true on
// success; on failure the plan is empty and exactly one message box was shown.
// PlanDateiSichern writes the file safely; true on success, which also clears the
// change flag; on failure *grund (when given) tells why in German.
bool PlanDateiLaden(TFahrplanDaten &daten, std::string_view dateiname);
bool PlanDateiSichern(TFahrplanDaten &daten, std::string_view dateiname, std::string *grund = nullptr);

// A loader reads everything behind the identification line; false after it has
// shown its message.
using TLoader = bool (*)(MyParser &parser);

struct RDateiVersion {
  const char *Version;  // up to 5 characters, compared exactly
  TLoader Loader;
};

// The known versions: "V0.1" (refused with a message) and "V0.2".
extern const RDateiVersion DateiVersion[2];

bool Loader0_1(MyParser &parser);
bool Loader0_2(MyParser &parser);

// The bytes DateiSichern writes for the plan: Windows-1252, lines ending in CR LF.
// Every file written loads back, and the plan read back saves to the same bytes:
//   - a train without waypoints and a waypoint without a station are left out;
//   - an empty name, short name or designation is written as "_" (read back as
//     a blank); a station name that is a whole number gets a leading "0 ", which
//     the reader skips; an empty short name is written as the one the reader
//     would make from the name;
//   - the owner and info lines are written as the reader keeps them (trimmed,
//     the owner cut to 29 characters with underscores as spaces); an info line
//     longer than a file line may be becomes several info lines;
//   - line breaks inside names become underscores, inside the owner spaces;
//   - a station without tracks gets one blank track, a track number above the
//     station's tracks becomes 0, times outside 0..1440 are clamped to it, and a
//     regulator colour outside 0..15 is written as "keine".
std::string PlanDateiText(const TFahrplanDaten &daten);

// Writes bytes to the file through the safe-save routine (sicherschreiben.h). On
// failure the old file is untouched, no temporary file stays behind, and *grund
// (when given) receives a short German reason.
bool DateiSicherSchreiben(const std::string &dateiname, std::string_view inhalt, std::string *grund = nullptr);

// Whether the reader's rule for the first word of a station's name part takes
// the word as a number (and skips it).
bool IstGanzzahlWort(std::string_view wort);

// ---------------------------------------------------------------------------
// Section handlers of version V0.2.

// "[Knoten]": one block per station.
class TKnotenAbschnitt0_2 : public TPLNAbschnitt {
 public:
  TKnotenAbschnitt0_2(std::string_view ueberschrift, MyParser *parser, TFahrplanDaten *daten);
  bool start() override;
  bool Line(const std::string &zeile) override;
  bool stop() override;

  // Result of BahnhofsParser_Vorbereitung.
  enum TbpvErgebnis { Parser_Rest, Parser_BAHNHOF, Parser_Fehler };

 private:
  bool KnotenEnde();
  bool RestZeile(const std::string &schluessel, const std::string &parameter);
  bool fehler(std::string_view grund);

  bool erster = true;
  Tnode *Knoten = nullptr;   // the open station, none before the first
  TPCharArray ZeilenPuffer;  // info lines of the open station
};

// "[Kanten]": one line per edge; at its end the network must be a tree.
class TKantenAbschnitt0_2 : public TPLNAbschnitt {
 public:
  TKantenAbschnitt0_2(std::string_view ueberschrift, MyParser *parser, TFahrplanDaten *daten);
  bool Line(const std::string &zeile) override;
  bool stop() override;
};

// "[Linien]": one line per timetable line.
class TLinienAbschnitt0_2 : public TPLNAbschnitt {
 public:
  TLinienAbschnitt0_2(std::string_view ueberschrift, MyParser *parser, TFahrplanDaten *daten);
  bool Line(const std::string &zeile) override;
};

// "[Zuege]": one block per train.
class TZugAbschnitt0_2 : public TPLNAbschnitt {
 public:
  enum TStatus { nach_zug, nach_start, nach_stop };

  TZugAbschnitt0_2(std::string_view ueberschrift, MyParser *parser, TFahrplanDaten *daten);
  bool start() override;
  bool Line(const std::string &zeile) override;
  bool stop() override;

 private:
  bool ParseOrt(std::string_view text, RLibOrt &ort);
  bool ParseZeit(std::string_view text, TZeit &zeit);
  bool Anhaengen(const RLibOrt &ort, TZeit an, TZeit ab);
  bool fehler(std::string_view grund);

  TStatus status = nach_stop;
  std::unique_ptr<TZug> Zug;  // the train being read
};
