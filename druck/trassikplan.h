// The print program's access to the plan: the imports of libtrassik and
// libmervak, bound by ordinal, and TTrassikPlan, the plan opened in libtrassik
// (its handle), through which every plan call goes with its result checked.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "mervak.h"
#include "trassik.h"

// The imported functions. Bound once at start.
struct TDruckImporte {
  PPLN_DATEILADEN DateiLaden = nullptr;
  PPLN_CLOSE Close = nullptr;
  PPLN_ZUEGEGETANZAHL ZuegeGetAnzahl = nullptr;
  PPLN_GETZUGDATEN GetZugDaten = nullptr;
  PPLN_GETZUGWAYPOINTSANZAHL GetZugWaypointsAnzahl = nullptr;
  PPLN_GETZUGWAYPOINTS GetZugWaypoints = nullptr;
  PPLN_GETZEITRANGE GetZeitRange = nullptr;
  PPLN_GETBAHNHOFSDATEN GetBahnhofsDaten = nullptr;
  PPLN_GETANZAHLGLEISE GetAnzahlGleise = nullptr;
  PPLN_GETGLEISDATEN GetGleisDaten = nullptr;
  PPLN_GETLINIE GetLinie = nullptr;
  PPLN_LINIEUMDREHEN LinieUmdrehen = nullptr;
  PPLN_LINIEGETKNOTENANZAHL LinieGetKnotenAnzahl = nullptr;
  PPLN_LINIEGETKNOTEN LinieGetKnoten = nullptr;
  PPLN_NODESGETANZAHL NodesGetAnzahl = nullptr;  // the tables list every station
  TOOL_ABORTPARAM_FN AbortParam = nullptr;
  TOOL_REGISTERSTRINGS_FN RegisterStrings = nullptr;
};

// Binds the fifteen plan functions and the two tool functions; answers 0, or
// the first ordinal a table lacks (the imports are then unusable).
uint16_t DruckImporteBinden(const FpOrdinal *trassik = TRASSIK_ORDINALS(), const FpOrdinal *mervak = MERVAK_ORDINALS());
bool DruckImporteGebunden();
const TDruckImporte &DruckImporte();
// The message naming a missing ordinal.
std::string FehlendeOrdinalMeldung(const char *bibliothek, uint16_t ordinal);

// The reason text of CheckResult for a result outside 0..hoechster; empty when
// the result is accepted.
std::string CheckResultGrund(int ergebnis, int hoechster);
// "CheckResult: <reason> in <operation>", or empty when accepted.
std::string CheckResultText(const char *operation, int ergebnis, int hoechster);

// druck's string table in the tool library (registered on the first call):
// message 64 is just the placeholder, so the abort dialog shows the text given.
uint16_t DruckStrings();

// Where fatal plan failures go. The program's default shows the tool library's
// abort dialog (message 64 of druck's own string table, the text as its one
// parameter) and never returns; batch mode writes to standard error and ends;
// tests throw.
using TFatalerFehler = std::function<void(const std::string &text)>;
void SetFatalerFehler(TFatalerFehler f);
[[noreturn]] void FatalerFehler(const std::string &text);

class TTrassikPlan {
 public:
  TTrassikPlan() = default;
  ~TTrassikPlan();
  TTrassikPlan(const TTrassikPlan &) = delete;
  TTrassikPlan &operator=(const TTrassikPlan &) = delete;

  hPLN Handle = 0;

  // Loads the file (Windows-1252 path); false when the library refused it.
  bool DateiLaden(const std::string &datei);
  // Closes the plan if one is open.
  void Close();

  int ZuegeGetAnzahl();
  RZugDaten GetZugDaten(uint16_t zug);
  // All waypoints of the train (the buffer sized from their count).
  std::vector<RWaypoint> GetZugWaypoints(uint16_t zug);
  void GetZeitRange(uint16_t zug, int16_t &start, int16_t &stop);
  RBahnhofsDaten GetBahnhofsDaten(uint16_t knoten);
  int GetAnzahlGleise(uint16_t knoten);
  RGleisDaten GetGleisDaten(uint16_t knoten, uint16_t gleis);
  // True and the record when the line of that colour exists.
  bool GetLinie(uint16_t farbe, RLinie &linie);
  void LinieUmdrehen(uint16_t farbe);
  int LinieGetKnotenAnzahl(uint16_t farbe);
  int LinieGetKnoten(uint16_t farbe, uint16_t nr);
  int NodesGetAnzahl();

 private:
  static int Check(const char *operation, int ergebnis, int hoechster);
};
