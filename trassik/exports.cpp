// The exported interface of libtrassik: every export runs its operation on the
// plan document through the entry and exit protocol of the module. Everything
// else in the library is hidden (version script trassik.map). The library holds
// no Qt: its messages and busy cursor go through the user-interface hook table
// (libfpui), which a program with windows fills at start; without that they go
// to standard error.
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "cp1252.h"
#include "fahrplandaten.h"
#include "trassikmodul.h"
#include "uihooks.h"

#define TRASSIK_INTERNAL
#include "trassik.h"

namespace {

using Plan = TFahrplanDaten;
using Modul = TTrassikModul<Plan>;
using Aufruf = Modul::Aufruf;

// Made when the library is loaded; its destruction at unload releases every plan.
Modul modul;

// The answer of a plan operation: its value, or the failure flag of its code.
void Fehlercode(Aufruf &r, int v) {
  // KeineResourcen is the one code that gets a flag of its own; every other negative code ends up
  // as an invalid parameter, so a new failure code needs a branch here if callers are to tell it
  // apart. Wert, Nummer and Wahr come here only with v < 0.
  if (v == KeineResourcen)
    r.return_setOutOfResources();
  else
    r.return_setInvalidParameter();
}
// Answers a count or a plain number: 0 is a result like any other, and only a negative v goes to
// Fehlercode. With v = 3 the caller gets the word 3, with v = KeineResourcen no word but the flag.
void Wert(Aufruf &r, int v) {
  if (v < 0) return Fehlercode(r, v);
  r.return_setword(static_cast<unsigned>(v));
}
// Splits v as Wert does but answers through return_sethandle. The exports whose result is a node
// number use it: PLN_GETNACHBARKNOTEN, PLN_KNOTENDAZU and PLN_LINIEGETKNOTEN.
void Nummer(Aufruf &r, int v) {
  if (v < 0) return Fehlercode(r, v);
  r.return_sethandle(static_cast<unsigned>(v));
}
// Three outcomes in one int: negative is a failure, 0 is false and anything above 0 is true. The
// sign has to be tested first, because v != 0 would turn a failure code into true.
void Wahr(Aufruf &r, int v) {
  if (v < 0) return Fehlercode(r, v);
  r.return_setboolean(v != 0);
}

// Runs op(Aufruf&, Plan&) on plan h and answers the export's result. The index
// that the train checks keep between calls is dropped first: the call may change
// the plan.
template <class Op>
TtrassikResult MitPlan(hPLN h, Op &&op) {
  // op takes its arguments by reference from the export's own frame and is not kept here after the
  // call. The null checks of the exports sit inside op, so even a refused argument is answered
  // through r.
  return modul.MitPlan(h, [&](Aufruf &r, Plan &p) {
    // This happens for calls that only read and for calls whose arguments op then refuses, too. A
    // PLN_GETZUGDATEN between two PLN_CHECKZUG calls therefore costs the index, and the second
    // check starts without it.
    p.CheckIndexVerwerfen();
    op(r, p);
  });
}

// The same for the calls of the checks and findings: a run of train checks
// (one call per train, as a full check makes) builds the index once.
template <class Op>
TtrassikResult MitPlanCheck(hPLN h, Op &&op) {
  return modul.MitPlan(h, [&](Aufruf &r, Plan &p) {
    // Set before op, so that the check inside op already works under it. An operation that changes
    // trains or stations belongs in MitPlan instead, or the next check would rely on an index of
    // the old plan.
    p.CheckIndexBehalten(true);
    op(r, p);
  });
}

// File names cross the interface as the file system spells them (its own
// bytes, UTF-8 here), unconverted; only texts are Windows-1252.
std::string SystemDateiname(const char *dateiname) { return dateiname; }

// A record read by get(record) reaches the caller's record only when the read succeeded.
template <class T, class Get>
void RecordAusgeben(Aufruf &r, T *ziel, Get &&get) {
  // Tested before get runs, so a call without a target does not touch the plan at all.
  if (ziel == nullptr) return r.return_setInvalidParameter();
  T wert;
  // get fills the local record and returns the code. Were it given *ziel directly, a read that
  // fails halfway would leave the caller with a half-written record.
  const int v = get(wert);
  Wert(r, v);
  // v == 0 copies as well. Where 0 means "there is none", as in PLN_ERSTERFEHLERINZUG and
  // PLN_GETLINIE, this helper does not fit, and those exports copy for themselves with v > 0.
  if (v >= 0) *ziel = wert;
}

// A caller's scalar may sit unaligned inside a packed record.
template <class T>
void Schreiben(T *ziel, T wert) {
  // An assignment through ziel would be undefined at an odd address; memcpy asks for no alignment.
  // Callers name T explicitly, so that it fixes the width: Schreiben<int16_t> writes two bytes
  // whatever type the time had before.
  std::memcpy(ziel, &wert, sizeof wert);
}

}  // namespace

extern "C" {

// Needs no plan and returns a plain pointer instead of a TtrassikResult, so it runs without an
// Aufruf. TRASSIK_ORDINALS is the only other export of this kind.
FP_EXPORT const char *VERSION(void) { return TrassikVersionText; }

// Left to the module, since closing concerns the slot of the table; an op run by MitPlan would
// hold a reference to the very plan that is going away.
FP_EXPORT TtrassikResult PLN_CLOSE(hPLN h) { return modul.Close(h); }

// Takes no handle, as this call is what yields one, so there is no plan for MitPlan to look up.
FP_EXPORT TtrassikResult PLN_CREATE(void) { return modul.Create(); }

// The file name is passed on whole: cut to 255 characters it could name another file.
FP_EXPORT TtrassikResult PLN_DATEILADEN(const char *dateiname) {
  // No handle means no MitPlan, so the entry and exit steps are written out here. The order
  // matters: return_EingangSub opens the call, the flag is set inside it, and return_Ausgang
  // builds the result from r.
  if (dateiname == nullptr) {
    Aufruf r(modul.FpArray);
    r.return_EingangSub();
    r.return_setInvalidParameter();
    return r.return_Ausgang();
  }
  return modul.DateiLaden(SystemDateiname(dateiname));
}

FP_EXPORT TtrassikResult PLN_DATEISICHERN(hPLN h, const char *dateiname) {
  return MitPlan(h, [&](Aufruf &r, Plan &p) {
    // Must precede SystemDateiname, which builds a std::string from the pointer and may not be
    // given null.
    if (dateiname == nullptr) return r.return_setInvalidParameter();
    // The outcome of the save is the boolean itself. The invalid-parameter flag set above thus
    // stays distinct from a save that was tried and answered false.
    r.return_setboolean(p.DateiSichern(SystemDateiname(dateiname)));
  });
}

// Goes past this file's MitPlan, and so past the dropping of the check index there.
FP_EXPORT TtrassikResult PLN_GETVERAENDERT(hPLN h) { return modul.GetVeraendert(h); }

// ---- findings ----

FP_EXPORT TtrassikResult PLN_RESETCHECK(hPLN h) {
  // The op sets nothing on r: the call has no value to report, and the result is what the module
  // gives a call that ran through.
  return MitPlanCheck(h, [](Aufruf &, Plan &p) { p.ResetCheck(); });
}

FP_EXPORT TtrassikResult PLN_GETFEHLERANZAHL(hPLN h) {
  return MitPlanCheck(h, [](Aufruf &r, Plan &p) { r.return_setword(p.GetFehlerAnzahl()); });
}

FP_EXPORT TtrassikResult PLN_GETFEHLER(hPLN h, uint16_t nr, RDatenFehler *f) {
  // nr is not tested here. GetFehler judges it, and a negative code leaves *f as it was.
  return MitPlanCheck(
      h, [&](Aufruf &r, Plan &p) { RecordAusgeben(r, f, [&](RDatenFehler &d) { return p.GetFehler(nr, d); }); });
}

// Train 0 (the train being entered in the editor) does not exist here.
FP_EXPORT TtrassikResult PLN_ERSTERFEHLERINZUG(hPLN h, uint16_t Zug, RDatenFehler *f) {
  return MitPlanCheck(h, [&](Aufruf &r, Plan &p) {
    // Both refusals share one flag, and the plan is not asked in either case.
    if (f == nullptr || Zug == 0) return r.return_setInvalidParameter();
    RDatenFehler d;
    const int v = p.ErsterFehlerInZug(Zug, d);
    Wahr(r, v);
    // Only a finding is copied. With v == 0 the caller gets false and *f keeps its old content, so
    // the result has to be looked at before the record.
    if (v > 0) *f = d;
  });
}

FP_EXPORT TtrassikResult PLN_CHECKZUG(hPLN h, uint16_t Zug, uint16_t Start) {
  return MitPlanCheck(h, [&](Aufruf &r, Plan &p) {
    // The same rule for train 0 as in PLN_ERSTERFEHLERINZUG. The other train exports hand the
    // number on untested and rely on the plan's failure code.
    if (Zug == 0) return r.return_setInvalidParameter();
    Wert(r, p.CheckZug(Zug, Start));
  });
}

// Answers no value, like PLN_RESETCHECK; whatever the check finds has to be fetched through
// PLN_GETFEHLERANZAHL and PLN_GETFEHLER.
FP_EXPORT TtrassikResult PLN_CHECKGRAPH(hPLN h) {
  return MitPlanCheck(h, [](Aufruf &, Plan &p) { p.CheckGraph(); });
}

// ---- trains ----

FP_EXPORT TtrassikResult PLN_GETREGLERINBAHNHOF(hPLN h, uint16_t bf, uint16_t *rf) {
  return MitPlan(h, [&](Aufruf &r, Plan &p) {
    if (rf == nullptr) return r.return_setInvalidParameter();
    TReglerFarbenSet s = 0;
    const int v = p.GetReglerInBahnhof(bf, s);
    Wert(r, v);
    // Two results at once: v is the answer of the call and the set goes out through rf. On a
    // failure the caller's set stays as it was.
    if (v >= 0) Schreiben<uint16_t>(rf, s);
  });
}

FP_EXPORT TtrassikResult PLN_ZUGHINZUFUEGEN(hPLN h, const RWaypoint *Waypoints, uint16_t Anzahl,
                                            const RZugDaten *Daten) {
  return MitPlan(h, [&](Aufruf &r, Plan &p) {
    // A null array is accepted together with a count of 0, since nothing is read from it then:
    // (null, 0) goes on to ZugHinzufuegen, (null, 3) is refused here.
    if (Daten == nullptr || (Waypoints == nullptr && Anzahl > 0)) return r.return_setInvalidParameter();
    Wert(r, p.ZugHinzufuegen(Waypoints, Anzahl, *Daten));
  });
}

FP_EXPORT TtrassikResult PLN_ZUEGEGETANZAHL(hPLN h) {
  return MitPlan(h, [](Aufruf &r, Plan &p) { r.return_setword(p.ZuegeGetAnzahl()); });
}

FP_EXPORT TtrassikResult PLN_GETZUGDATEN(hPLN h, uint16_t Zug, RZugDaten *Daten) {
  return MitPlan(
      h, [&](Aufruf &r, Plan &p) { RecordAusgeben(r, Daten, [&](RZugDaten &d) { return p.GetZugDaten(Zug, d); }); });
}

FP_EXPORT TtrassikResult PLN_SETZUGDATEN(hPLN h, uint16_t Zug, const RZugDaten *ZugDaten) {
  return MitPlan(h, [&](Aufruf &r, Plan &p) {
    if (ZugDaten == nullptr) return r.return_setInvalidParameter();
    Wert(r, p.SetZugDaten(Zug, *ZugDaten));
  });
}

FP_EXPORT TtrassikResult PLN_GETZUGWAYPOINTS(hPLN h, uint16_t Zug, RWaypoint *Waypoints, uint16_t max) {
  return MitPlan(h, [&](Aufruf &r, Plan &p) {
    // Null is refused even with max == 0. The array itself goes to the plan without a local copy
    // in between, so it must have room for max records, and unlike RecordAusgeben nothing here
    // keeps its content unchanged on a failure.
    if (Waypoints == nullptr) return r.return_setInvalidParameter();
    Wahr(r, p.GetZugWaypoints(Zug, Waypoints, max));
  });
}

FP_EXPORT TtrassikResult PLN_GETZUGWAYPOINT(hPLN h, uint16_t Zug, uint16_t nr, RWaypoint *wp) {
  return MitPlan(h, [&](Aufruf &r, Plan &p) {
    RecordAusgeben(r, wp, [&](RWaypoint &w) { return p.GetZugWaypoint(Zug, nr, w); });
  });
}

FP_EXPORT TtrassikResult PLN_SETZUGWAYPOINT(hPLN h, uint16_t Zug, uint16_t nr, const RWaypoint *wp) {
  return MitPlan(h, [&](Aufruf &r, Plan &p) {
    if (wp == nullptr) return r.return_setInvalidParameter();
    Wert(r, p.SetZugWaypoint(Zug, nr, *wp));
  });
}

FP_EXPORT TtrassikResult PLN_ZUGENDENSICHERSTELLEN(hPLN h, uint16_t Zug) {
  return MitPlan(h, [&](Aufruf &r, Plan &p) { Wert(r, p.ZugEndenSicherstellen(Zug)); });
}

FP_EXPORT TtrassikResult PLN_GETZUGWAYPOINTSANZAHL(hPLN h, uint16_t Zug) {
  return MitPlan(h, [&](Aufruf &r, Plan &p) { Wert(r, p.GetZugWaypointsAnzahl(Zug)); });
}

FP_EXPORT TtrassikResult PLN_GETZEITRANGE(hPLN h, uint16_t Zug, int16_t *Start, int16_t *Stop) {
  return MitPlan(h, [&](Aufruf &r, Plan &p) {
    // Both targets are needed: the two times are stored together or not at all.
    if (Start == nullptr || Stop == nullptr) return r.return_setInvalidParameter();
    TZeit von = 0, bis = 0;
    const int v = p.GetZeitRange(Zug, von, bis);
    Wert(r, v);
    if (v < 0) return;
    Schreiben<int16_t>(Start, von);
    Schreiben<int16_t>(Stop, bis);
  });
}

FP_EXPORT TtrassikResult PLN_ZUGLOESCHEN(hPLN h, uint16_t Zug) {
  return MitPlan(h, [&](Aufruf &r, Plan &p) { Wert(r, p.ZugLoeschen(Zug)); });
}

FP_EXPORT TtrassikResult PLN_VERSCHIEBZUG(hPLN h, uint16_t Zug, int16_t delta) {
  // VerschiebZug has three outcomes, hence Wahr: a shift that answers 0 is reported as false, and
  // only a negative code sets a flag.
  return MitPlan(h, [&](Aufruf &r, Plan &p) { Wahr(r, p.VerschiebZug(Zug, delta)); });
}

// ---- network and stations ----

FP_EXPORT TtrassikResult PLN_NODESGETANZAHL(hPLN h) {
  return MitPlan(h, [](Aufruf &r, Plan &p) { r.return_setword(p.NodesGetAnzahl()); });
}

FP_EXPORT TtrassikResult PLN_KANTENGETANZAHL(hPLN h) {
  return MitPlan(h, [](Aufruf &r, Plan &p) { r.return_setword(p.KantenGetAnzahl()); });
}

FP_EXPORT TtrassikResult PLN_GETKANTE(hPLN h, uint16_t i, REdge *e) {
  return MitPlan(h, [&](Aufruf &r, Plan &p) { RecordAusgeben(r, e, [&](REdge &k) { return p.GetKante(i, k); }); });
}

FP_EXPORT TtrassikResult PLN_GETGLEISDATEN(hPLN h, uint16_t bf, uint16_t gl, RGleisDaten *dat) {
  return MitPlan(h, [&](Aufruf &r, Plan &p) {
    RecordAusgeben(r, dat, [&](RGleisDaten &g) { return p.GetGleisDaten(bf, gl, g); });
  });
}

FP_EXPORT TtrassikResult PLN_GETANZAHLGLEISE(hPLN h, uint16_t bf) {
  return MitPlan(h, [&](Aufruf &r, Plan &p) { Wert(r, p.GetAnzahlGleise(bf)); });
}

FP_EXPORT TtrassikResult PLN_GETBAHNHOFSRELPUNKT(hPLN h, uint16_t bf, RRelPunkt *rp) {
  return MitPlan(h, [&](Aufruf &r, Plan &p) {
    RecordAusgeben(r, rp, [&](RRelPunkt &o) { return p.GetBahnhofsRelPunkt(bf, o); });
  });
}

FP_EXPORT TtrassikResult PLN_SETBAHNHOFSRELPUNKT(hPLN h, uint16_t bf, const RRelPunkt *rp) {
  return MitPlan(h, [&](Aufruf &r, Plan &p) {
    if (rp == nullptr) return r.return_setInvalidParameter();
    Wert(r, p.SetBahnhofsRelPunkt(bf, *rp));
  });
}

FP_EXPORT TtrassikResult PLN_GETNACHBARANZAHL(hPLN h, uint16_t bf) {
  return MitPlan(h, [&](Aufruf &r, Plan &p) { Wert(r, p.GetNachbarAnzahl(bf)); });
}

FP_EXPORT TtrassikResult PLN_GETNACHBARKANTE(hPLN h, uint16_t bf, uint16_t i, REdge *e) {
  return MitPlan(
      h, [&](Aufruf &r, Plan &p) { RecordAusgeben(r, e, [&](REdge &k) { return p.GetNachbarKante(bf, i, k); }); });
}

FP_EXPORT TtrassikResult PLN_GETNACHBARKNOTEN(hPLN h, uint16_t bf, uint16_t i) {
  // The answer is a node number and not a count, so it goes through Nummer, while
  // PLN_GETNACHBARANZAHL next to it uses Wert.
  return MitPlan(h, [&](Aufruf &r, Plan &p) { Nummer(r, p.GetNachbarKnoten(bf, i)); });
}

FP_EXPORT TtrassikResult PLN_BAHNHOFEXPORTTOMEMBLOCK(hPLN h, uint16_t bf, uint16_t *Handle) {
  return MitPlan(h, [&](Aufruf &r, Plan &p) {
    if (Handle == nullptr) return r.return_setInvalidParameter();
    uint16_t block = 0;
    const int v = p.BahnhofExportToMemBlock(bf, block);
    Wahr(r, v);
    // Written for v == 0 too, when the call answers false: the caller then finds the 0 set above,
    // unless the export put something else into block.
    if (v >= 0) Schreiben<uint16_t>(Handle, block);
  });
}

FP_EXPORT TtrassikResult PLN_BAHNHOFIMPORTFROMMEMBLOCK(hPLN h, uint16_t bf, uint16_t Handle) {
  return MitPlan(h, [&](Aufruf &r, Plan &p) { Wahr(r, p.BahnhofImportFromMemBlock(bf, Handle)); });
}

FP_EXPORT TtrassikResult PLN_KANTEZWISCHENKNOTEN(hPLN h, uint16_t n1, uint16_t n2) {
  // The plan's answer goes straight into the boolean without the failure branch of Wahr, so this
  // export sets no flag for a node number itself.
  return MitPlan(h, [&](Aufruf &r, Plan &p) { r.return_setboolean(p.KanteZwischenKnoten(n1, n2)); });
}

FP_EXPORT TtrassikResult PLN_KNOTENDAZU(hPLN h, const RRelPunkt *Wohin, uint16_t Nachbar) {
  return MitPlan(h, [&](Aufruf &r, Plan &p) {
    if (Wohin == nullptr) return r.return_setInvalidParameter();
    Nummer(r, p.KnotenDazu(*Wohin, Nachbar));
  });
}

FP_EXPORT TtrassikResult PLN_KNOTENLOESCHEN(hPLN h, uint16_t Welchen) {
  return MitPlan(h, [&](Aufruf &r, Plan &p) { r.return_setboolean(p.KnotenLoeschen(Welchen)); });
}

// NULL removes the info text.
FP_EXPORT TtrassikResult PLN_KNOTENSETINFO(hPLN h, uint16_t bf, const char *Neu) {
  return MitPlan(h, [&](Aufruf &r, Plan &p) {
    // Null leaves the optional empty, while "" makes a present text of length 0; KnotenSetInfo can
    // tell the two apart. The view points into the caller's buffer and holds only for this call.
    std::optional<std::string_view> text;
    if (Neu != nullptr) text = std::string_view(Neu);
    Wert(r, p.KnotenSetInfo(bf, text));
  });
}

FP_EXPORT TtrassikResult PLN_KNOTENAPPENDGLEIS(hPLN h, uint16_t bf, const char *bez, uint16_t nl) {
  return MitPlan(h, [&](Aufruf &r, Plan &p) {
    // Unlike the info text, where null has a meaning, a track cannot be appended without a
    // designation.
    if (bez == nullptr) return r.return_setInvalidParameter();
    Wert(r, p.KnotenAppendGleis(bf, bez, nl));
  });
}

FP_EXPORT TtrassikResult PLN_GETBAHNHOFSDATEN(hPLN h, uint16_t bf, RBahnhofsDaten *dat) {
  return MitPlan(h, [&](Aufruf &r, Plan &p) {
    RecordAusgeben(r, dat, [&](RBahnhofsDaten &d) { return p.GetBahnhofsDaten(bf, d); });
  });
}

FP_EXPORT TtrassikResult PLN_SETBAHNHOFSDATEN(hPLN h, uint16_t bf, const RBahnhofsDaten *dat) {
  return MitPlan(h, [&](Aufruf &r, Plan &p) {
    if (dat == nullptr) return r.return_setInvalidParameter();
    Wert(r, p.SetBahnhofsDaten(bf, *dat));
  });
}

// ---- lines ----

FP_EXPORT TtrassikResult PLN_LINIEDAZU(hPLN h, uint16_t Anfang, uint16_t Ende, const char *Name, uint16_t Farbe) {
  return MitPlan(h, [&](Aufruf &r, Plan &p) {
    if (Name == nullptr) return r.return_setInvalidParameter();
    Wahr(r, p.LinieDazu(Anfang, Ende, Name, Farbe));
  });
}

FP_EXPORT TtrassikResult PLN_GETLINIE(hPLN h, uint16_t Farbe, RLinie *Linie) {
  return MitPlan(h, [&](Aufruf &r, Plan &p) {
    if (Linie == nullptr) return r.return_setInvalidParameter();
    RLinie l;
    const int v = p.GetLinie(Farbe, l);
    Wahr(r, v);
    // v == 0 answers false and leaves *Linie alone, the same contract as PLN_ERSTERFEHLERINZUG.
    if (v > 0) *Linie = l;
  });
}

FP_EXPORT TtrassikResult PLN_LINIEUMDREHEN(hPLN h, uint16_t Farbe) {
  return MitPlan(h, [&](Aufruf &r, Plan &p) { Wert(r, p.LinieUmdrehen(Farbe)); });
}

FP_EXPORT TtrassikResult PLN_LINIELOESCHEN(hPLN h, uint16_t Farbe) {
  return MitPlan(h, [&](Aufruf &r, Plan &p) { Wert(r, p.LinieLoeschen(Farbe)); });
}

FP_EXPORT TtrassikResult PLN_LINIEGETKNOTENANZAHL(hPLN h, uint16_t Farbe) {
  return MitPlan(h, [&](Aufruf &r, Plan &p) { Wert(r, p.LinieGetKnotenAnzahl(Farbe)); });
}

FP_EXPORT TtrassikResult PLN_LINIEGETKNOTEN(hPLN h, uint16_t Farbe, uint16_t nr) {
  return MitPlan(h, [&](Aufruf &r, Plan &p) { Nummer(r, p.LinieGetKnoten(Farbe, nr)); });
}

// ---- ordinal table ----

#define FP_ORD(name) \
  { TRASSIK_ORD_##name, #name, reinterpret_cast<FpProc>(&name) }

// Gives callers a table from which they can reach each export by number or by name. FP_ORD builds
// a row from the one identifier, so that number, text and address cannot drift apart.
FP_EXPORT const FpOrdinal *TRASSIK_ORDINALS(void) {
  // One element more than there are exports, for the closing row of zeros. A new export needs its
  // TRASSIK_ORD_ constant, a higher TRASSIK_EXPORT_COUNT and a row here; a row without the higher
  // count does not compile.
  static const FpOrdinal tabelle[TRASSIK_EXPORT_COUNT + 1] = {
      FP_ORD(VERSION),
      FP_ORD(PLN_CLOSE),
      FP_ORD(PLN_CREATE),
      FP_ORD(PLN_DATEILADEN),
      FP_ORD(PLN_DATEISICHERN),
      FP_ORD(PLN_RESETCHECK),
      FP_ORD(PLN_GETFEHLERANZAHL),
      FP_ORD(PLN_GETFEHLER),
      FP_ORD(PLN_ERSTERFEHLERINZUG),
      FP_ORD(PLN_GETVERAENDERT),
      FP_ORD(PLN_GETREGLERINBAHNHOF),
      FP_ORD(PLN_ZUGHINZUFUEGEN),
      FP_ORD(PLN_CHECKZUG),
      FP_ORD(PLN_ZUEGEGETANZAHL),
      FP_ORD(PLN_GETZUGDATEN),
      FP_ORD(PLN_SETZUGDATEN),
      FP_ORD(PLN_GETZUGWAYPOINTS),
      FP_ORD(PLN_GETZUGWAYPOINT),
      FP_ORD(PLN_SETZUGWAYPOINT),
      FP_ORD(PLN_ZUGENDENSICHERSTELLEN),
      FP_ORD(PLN_GETZUGWAYPOINTSANZAHL),
      FP_ORD(PLN_GETZEITRANGE),
      FP_ORD(PLN_ZUGLOESCHEN),
      FP_ORD(PLN_VERSCHIEBZUG),
      FP_ORD(PLN_NODESGETANZAHL),
      FP_ORD(PLN_CHECKGRAPH),
      FP_ORD(PLN_GETGLEISDATEN),
      FP_ORD(PLN_GETANZAHLGLEISE),
      FP_ORD(PLN_GETBAHNHOFSRELPUNKT),
      FP_ORD(PLN_SETBAHNHOFSRELPUNKT),
      FP_ORD(PLN_GETNACHBARANZAHL),
      FP_ORD(PLN_GETNACHBARKANTE),
      FP_ORD(PLN_GETNACHBARKNOTEN),
      FP_ORD(PLN_BAHNHOFEXPORTTOMEMBLOCK),
      FP_ORD(PLN_BAHNHOFIMPORTFROMMEMBLOCK),
      FP_ORD(PLN_KANTEZWISCHENKNOTEN),
      FP_ORD(PLN_KNOTENDAZU),
      FP_ORD(PLN_KNOTENLOESCHEN),
      FP_ORD(PLN_KNOTENSETINFO),
      FP_ORD(PLN_KNOTENAPPENDGLEIS),
      FP_ORD(PLN_GETKANTE),
      FP_ORD(PLN_KANTENGETANZAHL),
      FP_ORD(PLN_GETBAHNHOFSDATEN),
      FP_ORD(PLN_SETBAHNHOFSDATEN),
      FP_ORD(PLN_LINIEDAZU),
      FP_ORD(PLN_GETLINIE),
      FP_ORD(PLN_LINIEUMDREHEN),
      FP_ORD(PLN_LINIELOESCHEN),
      FP_ORD(PLN_LINIEGETKNOTENANZAHL),
      FP_ORD(PLN_LINIEGETKNOTEN),
      {0, nullptr, nullptr},
  };
  // The pointer carries no length: a reader walks on until the row with the null name. The table
  // is static, so the pointer holds as long as the library is loaded.
  return tabelle;
}

#undef FP_ORD

}  // extern "C"
