/*
 * Binds the functions of two libraries by ordinal and wraps the plan functions in TTrassikPlan.
 * DruckImporteBinden must succeed first; it fills the global g_imp, which the wrappers reach
 * through DruckImporte. Each wrapper passes the library's result with its highest valid value to
 * Check, and a result outside 0 to that value goes to FatalerFehler. A caller therefore sees only
 * valid results, unless the fatal handler leaves by an exception.
 */
#include "trassikplan.h"

#include <cstring>

#include "uikit/laufzeitfehler.h"

namespace {

// The order is the contract with DruckImporteBinden: the function for entry n arrives in t[n] and
// is assigned from there by index. A new ordinal needs its place here, a larger size and a
// matching Setzen line.
constexpr uint16_t TrassikOrdinale[15] = {TRASSIK_ORD_PLN_DATEILADEN,
                                          TRASSIK_ORD_PLN_CLOSE,
                                          TRASSIK_ORD_PLN_ZUEGEGETANZAHL,
                                          TRASSIK_ORD_PLN_GETZUGDATEN,
                                          TRASSIK_ORD_PLN_GETZUGWAYPOINTSANZAHL,
                                          TRASSIK_ORD_PLN_GETZUGWAYPOINTS,
                                          TRASSIK_ORD_PLN_GETZEITRANGE,
                                          TRASSIK_ORD_PLN_GETBAHNHOFSDATEN,
                                          TRASSIK_ORD_PLN_GETANZAHLGLEISE,
                                          TRASSIK_ORD_PLN_GETGLEISDATEN,
                                          TRASSIK_ORD_PLN_GETLINIE,
                                          TRASSIK_ORD_PLN_LINIEUMDREHEN,
                                          TRASSIK_ORD_PLN_LINIEGETKNOTENANZAHL,
                                          TRASSIK_ORD_PLN_LINIEGETKNOTEN,
                                          TRASSIK_ORD_PLN_NODESGETANZAHL};
constexpr uint16_t MervakOrdinale[2] = {TOOL_ORD_ABORTPARAM, TOOL_ORD_REGISTERSTRINGS};

TDruckImporte g_imp;
bool g_gebunden = false;
TFatalerFehler g_fatal;

// Takes the function type from the target field. A wrong index would compile all the same and call
// a function with the wrong signature.
template <class F>
void Setzen(F &ziel, FpProc p) {
  ziel = reinterpret_cast<F>(p);
}

}  // namespace

// Returns 0 on success, otherwise the ordinal that could not be found. Both tables are resolved
// into local arrays first, so a failure leaves earlier bindings in g_imp untouched. A later
// successful call replaces them all.
uint16_t DruckImporteBinden(const FpOrdinal *trassik, const FpOrdinal *mervak) {
  FpProc t[15] = {};
  FpProc m[2] = {};
  if (const uint16_t fehlt = FpBindOrdinals(trassik, TrassikOrdinale, t, 15)) return fehlt;
  if (const uint16_t fehlt = FpBindOrdinals(mervak, MervakOrdinale, m, 2)) return fehlt;
  TDruckImporte &i = g_imp;
  Setzen(i.DateiLaden, t[0]);
  Setzen(i.Close, t[1]);
  Setzen(i.ZuegeGetAnzahl, t[2]);
  Setzen(i.GetZugDaten, t[3]);
  Setzen(i.GetZugWaypointsAnzahl, t[4]);
  Setzen(i.GetZugWaypoints, t[5]);
  Setzen(i.GetZeitRange, t[6]);
  Setzen(i.GetBahnhofsDaten, t[7]);
  Setzen(i.GetAnzahlGleise, t[8]);
  Setzen(i.GetGleisDaten, t[9]);
  Setzen(i.GetLinie, t[10]);
  Setzen(i.LinieUmdrehen, t[11]);
  Setzen(i.LinieGetKnotenAnzahl, t[12]);
  Setzen(i.LinieGetKnoten, t[13]);
  Setzen(i.NodesGetAnzahl, t[14]);
  Setzen(i.AbortParam, m[0]);
  Setzen(i.RegisterStrings, m[1]);
  g_gebunden = true;
  return 0;
}

bool DruckImporteGebunden() { return g_gebunden; }

// Use before a successful binding ends in run-time error 210 instead of a call through a null
// pointer.
const TDruckImporte &DruckImporte() {
  if (!g_gebunden) Laufzeitfehler(210, QStringLiteral("Die Bibliotheksfunktionen sind nicht gebunden."));
  return g_imp;
}

std::string FehlendeOrdinalMeldung(const char *bibliothek, uint16_t ordinal) {
  return std::string("Die Bibliothek ") + bibliothek + " enthält die Funktion mit der Ordinalzahl " +
         std::to_string(ordinal) + " nicht.\rDas Druckprogramm kann nicht gestartet werden.";
}

// An empty text means the result is valid. With the limit 1, a result of 1 passes, 2 is a "Range
// check error", -2 an "Invalid parameter" and -9, like other values below -4, an "Unknown error".
std::string CheckResultGrund(int ergebnis, int hoechster) {
  if (ergebnis >= 0 && ergebnis <= hoechster) return {};
  switch (ergebnis) {
    case -1: return "Invalid handle";
    case -2: return "Invalid parameter";
    case -3: return "Out of resources";
    case -4: return "Reentrant call";
    default: return ergebnis < 0 ? "Unknown error" : "Range check error";
  }
}

std::string CheckResultText(const char *operation, int ergebnis, int hoechster) {
  const std::string grund = CheckResultGrund(ergebnis, hoechster);
  if (grund.empty()) return {};
  return "CheckResult: " + grund + " in " + operation;
}

// Both strings are a bare "%s", so a finished message passes through as the parameter without
// being changed.
uint16_t DruckStrings() {
  static constexpr char tabelle[] =
      "64 \"%s\"\n"
      "65 \"%s\"\n";
  static uint16_t handle = 0;
  // The length leaves out the closing zero byte. A handle of 0 is not kept as a result: the next
  // call tries to register again.
  if (handle == 0) handle = DruckImporte().RegisterStrings(tabelle, sizeof tabelle - 1, nullptr);
  return handle;
}

void SetFatalerFehler(TFatalerFehler f) { g_fatal = std::move(f); }

// The handler may throw, in which case the exception passes through the wrapper to its caller.
// With no handler, or one that returns, the run-time error follows.
void FatalerFehler(const std::string &text) {
  if (g_fatal) g_fatal(text);
  // The abort never returns; should it, the program stops here.
  Laufzeitfehler(42, QString::fromStdString(text));
}

// Does nothing after an explicit Close, as Handle is then 0.
TTrassikPlan::~TTrassikPlan() { Close(); }

// Hands a valid result back unchanged, so wrappers can use it directly as a count, handle or flag.
int TTrassikPlan::Check(const char *operation, int ergebnis, int hoechster) {
  const std::string text = CheckResultText(operation, ergebnis, hoechster);
  if (!text.empty()) FatalerFehler(text);
  return ergebnis;
}

bool TTrassikPlan::DateiLaden(const std::string &datei) {
  // Loading over an open plan would lose its handle, so Close has to come first.
  if (Handle != 0) FatalerFehler("DateiLaden: Object is not idle.");
  const int h = Check("DateiLaden", DruckImporte().DateiLaden(datei.c_str()), 16383);
  Handle = static_cast<hPLN>(h);
  // A result of 0 passes the check and is no fatal error: the plan was not loaded, and the caller
  // learns it from false.
  return Handle != 0;
}

// Closing twice is harmless, since a Handle of 0 returns at once. Without bindings there is
// nothing to call, and the destructor must not run into the error in DruckImporte.
void TTrassikPlan::Close() {
  if (Handle == 0 || !g_gebunden) return;
  const hPLN h = Handle;
  // Cleared before the library is called: if the check fails and the handler throws, the
  // destructor will not close the same handle again.
  Handle = 0;
  Check("Close", g_imp.Close(h), 0);
}

int TTrassikPlan::ZuegeGetAnzahl() { return Check("ZuegeGetAnzahl", DruckImporte().ZuegeGetAnzahl(Handle), 32767); }

RZugDaten TTrassikPlan::GetZugDaten(uint16_t zug) {
  RZugDaten d{};
  Check("GetZugDaten", DruckImporte().GetZugDaten(Handle, zug, &d), 0);
  // Ends the name even if the library filled the whole field; at worst its last character is lost.
  d.name[sizeof d.name - 1] = 0;
  return d;
}

// Asks for the count first, then has the library fill a buffer of exactly that size. A train
// without waypoints gives an empty vector and no second call. The count is at most 32767, so it
// fits into uint16_t.
std::vector<RWaypoint> TTrassikPlan::GetZugWaypoints(uint16_t zug) {
  const int n = Check("GetZugWaypointsAnzahl", DruckImporte().GetZugWaypointsAnzahl(Handle, zug), 32767);
  std::vector<RWaypoint> w(static_cast<std::size_t>(n));
  if (n == 0) return w;
  const int r =
      Check("GetZugWaypoints", DruckImporte().GetZugWaypoints(Handle, zug, w.data(), static_cast<uint16_t>(n)), 1);
  // A buffer the library calls too small holds nothing usable.
  if (r != 1) FatalerFehler("CheckResult: Range check error in GetZugWaypoints");
  return w;
}

void TTrassikPlan::GetZeitRange(uint16_t zug, int16_t &start, int16_t &stop) {
  // The library writes straight into the caller's variables; there is no local copy as in
  // GetLinie.
  Check("GetZeitRange", DruckImporte().GetZeitRange(Handle, zug, &start, &stop), 0);
}

RBahnhofsDaten TTrassikPlan::GetBahnhofsDaten(uint16_t knoten) {
  RBahnhofsDaten d{};
  Check("GetBahnhofsDaten", DruckImporte().GetBahnhofsDaten(Handle, knoten, &d), 0);
  d.Name[sizeof d.Name - 1] = 0;
  return d;
}

int TTrassikPlan::GetAnzahlGleise(uint16_t knoten) {
  return Check("GetAnzahlGleise", DruckImporte().GetAnzahlGleise(Handle, knoten), 32767);
}

RGleisDaten TTrassikPlan::GetGleisDaten(uint16_t knoten, uint16_t gleis) {
  RGleisDaten d{};
  Check("GetGleisDaten", DruckImporte().GetGleisDaten(Handle, knoten, gleis, &d), 0);
  d.Bezeichnung[sizeof d.Bezeichnung - 1] = 0;
  return d;
}

// False means that there is no line for this colour. linie is written only on a result of 1, so
// the caller's old value survives a miss.
bool TTrassikPlan::GetLinie(uint16_t farbe, RLinie &linie) {
  RLinie l{};
  const int r = Check("GetLinie", DruckImporte().GetLinie(Handle, farbe, &l), 1);
  if (r == 1) {
    l.name[sizeof l.name - 1] = 0;
    linie = l;
  }
  return r == 1;
}

void TTrassikPlan::LinieUmdrehen(uint16_t farbe) {
  // The limit 0 leaves one valid answer; even a result of 1 is fatal.
  Check("LinieUmdrehen", DruckImporte().LinieUmdrehen(Handle, farbe), 0);
}

int TTrassikPlan::LinieGetKnotenAnzahl(uint16_t farbe) {
  return Check("LinieGetKnotenAnzahl", DruckImporte().LinieGetKnotenAnzahl(Handle, farbe), 32767);
}

// Results up to 16383 are returned, 0 among them; 16384 is already a range error.
int TTrassikPlan::LinieGetKnoten(uint16_t farbe, uint16_t nr) {
  return Check("LinieGetKnoten", DruckImporte().LinieGetKnoten(Handle, farbe, nr), 16383);
}

int TTrassikPlan::NodesGetAnzahl() { return Check("NodesGetAnzahl", DruckImporte().NodesGetAnzahl(Handle), 16383); }
