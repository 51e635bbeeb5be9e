/*
 * Carries out the operations on one timetable plan: station, line and train numbers are turned
 * into objects, checked, and the work is passed to the network graph, the line list or the train
 * list. Lines and trains refer to stations of the graph, so a station may go only when neither
 * uses it. Changing operations set Veraendert before they check their arguments, so a refused call
 * marks the plan as changed too; SetBahnhofsDaten and ZugEndenSicherstellen leave the flag alone.
 * Station numbers are positions that shift when a station is removed, so callers must not keep
 * them across a removal.
 */
#include "fahrplandaten.h"

#include <limits>
#include <string>

#include "texttools.h"

TFahrplanDaten::TFahrplanDaten() { InitObjects(); }

TFahrplanDaten::~TFahrplanDaten() { DoneObjects(); }

void TFahrplanDaten::DoneObjects() {
  CheckIndexVerwerfen();  // a kept check index describes the trains that are going
  LinienArray.Free();
  ZugArray.Free();
  NetzGraph.Free();
  FehlerArray.Free();
}

// Runs on containers that are new or were just emptied by DoneObjects, so only the flag is left to
// reset.
void TFahrplanDaten::InitObjects() { Veraendert = false; }

void TFahrplanDaten::ReInit() {
  DoneObjects();
  InitObjects();
}

void TFahrplanDaten::LinienVeraendert() { Veraendert = true; }
void TFahrplanDaten::NetzVeraendert() { Veraendert = true; }
void TFahrplanDaten::ZuegeVeraendert() { Veraendert = true; }

// ---- network ----

int TFahrplanDaten::KnotenDazu(const RRelPunkt &wohin, uint16_t nachbar) {
  Veraendert = true;
  // The graph would refuse such a position with 0 as well; testing it here lets the caller tell a
  // bad position from a refused neighbour.
  if (!RelPunktGueltig(wohin)) return UngueltigerParameter;
  return NetzGraph.KnotenDazu(wohin, nachbar);
}

bool TFahrplanDaten::KnotenLoeschen(uint16_t welchen) {
  Veraendert = true;
  const Tnode *k = knoten(welchen);
  // The graph knows nothing of trains, so their stops must be tested here before the node is
  // destroyed. Lines need no test of their own: NetzGraph.KnotenLoeschen refuses an edge that
  // carries a colour.
  if (k == nullptr || ZugArray.KnotenBenutzt(k)) return false;
  return NetzGraph.KnotenLoeschen(welchen);
}

bool TFahrplanDaten::KanteZwischenKnoten(uint16_t n1, uint16_t n2) const {
  // Unknown station numbers become nullptr, which the search answers with nullptr, so they give
  // false and not an error.
  return NetzGraph.SuchKanteZwischenKnoten(knoten(n1), knoten(n2)) != nullptr;
}

int TFahrplanDaten::GetKante(uint16_t i, REdge &e) const {
  const RLibEdge *k = NetzGraph.GetKante(i);
  if (k == nullptr) return UngueltigerParameter;
  e = EdgeToRec(*k);
  return 0;
}

int TFahrplanDaten::GetNachbarAnzahl(uint16_t bf) const {
  const Tnode *k = knoten(bf);
  return k != nullptr ? k->GetAnzahl() : UngueltigerParameter;
}

int TFahrplanDaten::GetNachbarKante(uint16_t bf, uint16_t i, REdge &e) const {
  const Tnode *k = knoten(bf);
  const RLibEdge *kante = k != nullptr ? k->GetLibEdge(i) : nullptr;
  if (kante == nullptr) return UngueltigerParameter;
  e = EdgeToRec(*kante);
  return 0;
}

int TFahrplanDaten::GetNachbarKnoten(uint16_t bf, uint16_t i) const {
  const Tnode *k = knoten(bf);
  // The position has to be tested first, because GetNode treats one outside 1..count as an
  // internal error.
  if (k == nullptr || !k->GueltigePosition(i)) return UngueltigerParameter;
  return k->GetNode(i)->Index;
}

// ---- stations ----

int TFahrplanDaten::GetBahnhofsDaten(uint16_t bf, RBahnhofsDaten &dat) const {
  const Tnode *k = knoten(bf);
  if (k == nullptr) return UngueltigerParameter;
  dat = k->Bahnhof.Daten;
  return 0;
}

int TFahrplanDaten::SetBahnhofsDaten(uint16_t bf, const RBahnhofsDaten &dat) {
  Tnode *k = knoten(bf);
  if (k == nullptr) return UngueltigerParameter;
  k->Bahnhof.Daten = dat;
  return 0;
}

int TFahrplanDaten::GetAnzahlGleise(uint16_t bf) const {
  const Tnode *k = knoten(bf);
  return k != nullptr ? k->Bahnhof.AnzahlGleise() : UngueltigerParameter;
}

int TFahrplanDaten::GetGleisDaten(uint16_t bf, uint16_t gl, RGleisDaten &dat) const {
  const Tnode *k = knoten(bf);
  const RGleisDaten *g = k != nullptr ? k->Bahnhof.GetGleis(gl) : nullptr;
  if (g == nullptr) return UngueltigerParameter;
  dat = *g;
  return 0;
}

int TFahrplanDaten::KnotenAppendGleis(uint16_t bf, std::string_view bez, uint16_t nl) {
  Veraendert = true;
  Tnode *k = knoten(bf);
  if (k == nullptr) return UngueltigerParameter;
  // AppendGleis answers 0 when nothing was appended; for the caller that becomes KeineResourcen,
  // while success becomes 0.
  return k->Bahnhof.AppendGleis(bez, nl) != 0 ? 0 : KeineResourcen;
}

int TFahrplanDaten::KnotenSetInfo(uint16_t bf, std::optional<std::string_view> neu) {
  Veraendert = true;
  Tnode *k = knoten(bf);
  if (k == nullptr) return UngueltigerParameter;
  // No text and an empty text are different cases: an empty view is still passed on as a string,
  // only a missing one as nullopt.
  if (neu)
    k->Bahnhof.SetInfo(std::string(*neu));
  else
    k->Bahnhof.SetInfo(std::nullopt);
  return 0;
}

int TFahrplanDaten::GetBahnhofsRelPunkt(uint16_t bf, RRelPunkt &rp) const {
  const Tnode *k = knoten(bf);
  if (k == nullptr) return UngueltigerParameter;
  rp = k->Ort;
  return 0;
}

int TFahrplanDaten::SetBahnhofsRelPunkt(uint16_t bf, const RRelPunkt &rp) {
  Veraendert = true;
  Tnode *k = knoten(bf);
  // Both tests come before the assignment, so a refused position leaves the old one in place and
  // Ort stays within 0..1.
  if (k == nullptr || !RelPunktGueltig(rp)) return UngueltigerParameter;
  k->Ort = rp;
  return 0;
}

int TFahrplanDaten::GetReglerInBahnhof(uint16_t bf, TReglerFarbenSet &rf) const {
  const Tnode *k = knoten(bf);
  if (k == nullptr) return UngueltigerParameter;
  rf = ZugArray.GetReglerInBahnhof(k);
  return 0;
}

int TFahrplanDaten::BahnhofExportToMemBlock(uint16_t bf, uint16_t &handle) const {
  const Tnode *k = knoten(bf);
  if (k == nullptr) return UngueltigerParameter;
  handle = k->Bahnhof.ExportToMemBlock();
  return handle != 0 ? 1 : 0;
}

int TFahrplanDaten::BahnhofImportFromMemBlock(uint16_t bf, uint16_t handle) {
  Veraendert = true;
  Tnode *k = knoten(bf);
  if (k == nullptr) return UngueltigerParameter;
  return k->Bahnhof.ImportFromMemBlock(handle) ? 1 : 0;
}

// ---- lines ----

int TFahrplanDaten::LinieDazu(uint16_t anfang, uint16_t ende, std::string_view name, unsigned farbe) {
  Veraendert = true;
  // Only a bad colour is answered with UngueltigerParameter here. Equal or unknown stations count
  // as a line that cannot be laid and give 0.
  if (!LinienFarbeGueltig(farbe)) return UngueltigerParameter;
  // A line needs two different ends; GraphenFaerbung asserts this for the path it colours.
  if (anfang == ende) return 0;
  Tnode *a = knoten(anfang);
  Tnode *e = knoten(ende);
  if (a == nullptr || e == nullptr) return 0;
  return LinienArray.LinieDazu(NetzGraph, a, e, Kuerzen(name, maxLinienName), static_cast<TLinienFarbe>(farbe)) ? 1 : 0;
}

int TFahrplanDaten::GetLinie(unsigned farbe, RLinie &linie) const {
  if (!LinienFarbeGueltig(farbe)) return UngueltigerParameter;
  const TStreckenArray *l = LinienArray.GetLinie(static_cast<TLinienFarbe>(farbe));
  if (l == nullptr) return 0;
  linie = l->GetRec();
  return 1;
}

int TFahrplanDaten::LinieUmdrehen(unsigned farbe) {
  Veraendert = true;
  if (!LinienFarbeGueltig(farbe)) return UngueltigerParameter;
  return LinienArray.Umdrehen(static_cast<TLinienFarbe>(farbe)) ? 0 : UngueltigerParameter;
}

int TFahrplanDaten::LinieLoeschen(unsigned farbe) {
  Veraendert = true;
  // An empty slot is refused like a colour out of range, so deleting the same line twice gives
  // UngueltigerParameter the second time. The range test must stay first, since the cast and the
  // lookup rely on it.
  if (!LinienFarbeGueltig(farbe) || LinienArray.GetLinie(static_cast<TLinienFarbe>(farbe)) == nullptr)
    return UngueltigerParameter;
  LinienArray.LinieLoeschen(NetzGraph, static_cast<TLinienFarbe>(farbe));
  return 0;
}

int TFahrplanDaten::LinieGetKnotenAnzahl(unsigned farbe) const {
  if (!LinienFarbeGueltig(farbe)) return UngueltigerParameter;
  const TStreckenArray *l = LinienArray.GetLinie(static_cast<TLinienFarbe>(farbe));
  return l != nullptr ? l->GetAnzahl() : UngueltigerParameter;
}

int TFahrplanDaten::LinieGetKnoten(unsigned farbe, uint16_t nr) const {
  if (!LinienFarbeGueltig(farbe)) return UngueltigerParameter;
  const Tnode *k = LinienArray.GetKnoten(static_cast<TLinienFarbe>(farbe), nr);
  return k != nullptr ? k->Index : UngueltigerParameter;
}

// ---- trains ----

int TFahrplanDaten::ZugHinzufuegen(const RWaypoint *waypoints, uint16_t anzahl, const RZugDaten &daten) {
  Veraendert = true;
  if (daten.Regler >= AnzahlReglerFarben) return UngueltigerParameter;
  // A null pointer is accepted only together with anzahl 0, which adds a train without waypoints.
  if (anzahl > MaxWaypoints || (anzahl > 0 && waypoints == nullptr)) return UngueltigerParameter;
  // Tested before the train is built, because the result of Dazu below is not looked at.
  if (ZugArray.GetAnzahl() >= MaxListenEintraege) return KeineResourcen;
  // Only Regler and the name, cut to MaxZugName, are taken from the record.
  auto zug = std::make_unique<TZug>(daten.Regler, Kuerzen(FeldLesen(daten.name), MaxZugName));
  for (uint16_t i = 0; i < anzahl; ++i) {
    // Station numbers are resolved to nodes of this plan's graph now, so the stations must exist
    // before the trains that use them are added.
    const RLibWaypoint w = RecToWaypoint(waypoints[i], NetzGraph);
    zug->DoAppend(w.Ort, w.anZeit, w.abZeit);
  }
  ZugArray.Dazu(std::move(zug));
  return 0;
}

int TFahrplanDaten::ZugObjektHinzufuegen(const TZug &zug) {
  Veraendert = true;
  const uint16_t nr = ZugArray.Hinzufuegen(zug);
  // Hinzufuegen answers 0 for a full list, which is never a valid train number, so a positive
  // result is the number of the copy.
  return nr != 0 ? nr : KeineResourcen;
}

int TFahrplanDaten::GetZugDaten(uint16_t zug, RZugDaten &daten) const {
  const TZug *z = ZugArray.GetZug(zug);
  if (z == nullptr) return UngueltigerParameter;
  daten = z->Daten;
  return 0;
}

int TFahrplanDaten::SetZugDaten(uint16_t zug, const RZugDaten &daten) {
  Veraendert = true;
  TZug *z = ZugArray.GetZug(zug);
  if (z == nullptr) return UngueltigerParameter;
  z->Daten = daten;
  return 0;
}

int TFahrplanDaten::GetZugWaypointsAnzahl(uint16_t zug) const {
  const TZug *z = ZugArray.GetZug(zug);
  return z != nullptr ? z->GetAnzahl() : UngueltigerParameter;
}

int TFahrplanDaten::GetZugWaypoints(uint16_t zug, RWaypoint *waypoints, uint16_t max) const {
  const TZug *z = ZugArray.GetZug(zug);
  if (z == nullptr) return UngueltigerParameter;
  // A short buffer is answered before the pointer is tested: with 5 waypoints and max 4 the result
  // is 0 and nothing is written, even for a null pointer.
  if (max < z->GetAnzahl()) return 0;
  if (z->GetAnzahl() > 0 && waypoints == nullptr) return UngueltigerParameter;
  // Waypoint positions count from 1 and the caller's array from 0, so position 1 goes to
  // waypoints[0].
  for (uint16_t i = 1; i <= z->GetAnzahl(); ++i) waypoints[i - 1] = WaypointToRec(*z->GetRec(i));
  return 1;
}

int TFahrplanDaten::GetZugWaypoint(uint16_t zug, uint16_t nr, RWaypoint &wp) const {
  const TZug *z = ZugArray.GetZug(zug);
  const RLibWaypoint *w = z != nullptr ? z->GetRec(nr) : nullptr;
  if (w == nullptr) return UngueltigerParameter;
  wp = WaypointToRec(*w);
  return 0;
}

int TFahrplanDaten::SetZugWaypoint(uint16_t zug, uint16_t nr, const RWaypoint &wp) {
  Veraendert = true;
  TZug *z = ZugArray.GetZug(zug);
  RLibWaypoint *w = z != nullptr ? z->GetRec(nr) : nullptr;
  // Covers both an unknown train and a waypoint number outside the train, as w is nullptr in
  // either case.
  if (w == nullptr) return UngueltigerParameter;
  *w = RecToWaypoint(wp, NetzGraph);
  return 0;
}

int TFahrplanDaten::ZugEndenSicherstellen(uint16_t zug) {
  TZug *z = ZugArray.GetZug(zug);
  // An empty train has no first or last waypoint, and the GetRec results below are used without a
  // test.
  if (z == nullptr || z->GetAnzahl() == 0) return UngueltigerParameter;
  RLibWaypoint *erster = z->GetRec(1);
  erster->anZeit = erster->abZeit;
  RLibWaypoint *letzter = z->GetRec(z->GetAnzahl());
  // With a single waypoint both steps meet the same record: arrival 100 and departure 105 become
  // 105 and 105, and this second step changes nothing.
  letzter->abZeit = letzter->anZeit;
  return 0;
}

int TFahrplanDaten::GetZeitRange(uint16_t zug, TZeit &start, TZeit &stop) const {
  const TZug *z = ZugArray.GetZug(zug);
  // Locals take the result, so start and stop keep their values when GetTimeRange fails.
  TZeit a = 0, b = 0;
  if (z == nullptr || !z->GetTimeRange(a, b)) return UngueltigerParameter;
  start = a;
  stop = b;
  return 0;
}

int TFahrplanDaten::ZugLoeschen(uint16_t zug) {
  Veraendert = true;
  if (ZugArray.GetZug(zug) == nullptr) return UngueltigerParameter;
  ZugArray.DeleteZug(zug);
  return 0;
}

int TFahrplanDaten::VerschiebZug(uint16_t zug, int16_t delta) {
  Veraendert = true;
  TZug *z = ZugArray.GetZug(zug);
  if (z == nullptr) return UngueltigerParameter;
  // Nothing to move counts as success, and the limit tests below need at least one waypoint.
  if (delta == 0 || z->GetAnzahl() == 0) return 1;
  // The day's limits are tested on the last arrival and the first departure, the times that count
  // at the ends of a run. If the last arrival is maxZeit - 10, a delta of 10 still passes and 15
  // is refused.
  if (delta > 0 && z->GetRec(z->GetAnzahl())->anZeit + delta > maxZeit) return 0;
  if (delta < 0 && z->GetRec(1)->abZeit + delta < minZeit) return 0;
  // Times set unchecked by a caller may lie far outside the day: a shift that
  // would carry one beyond the range of TZeit is refused, not wrapped around.
  constexpr int unten = std::numeric_limits<TZeit>::min();
  constexpr int oben = std::numeric_limits<TZeit>::max();
  // Every waypoint is tested before the first one is written, so a refused shift leaves the train
  // entirely unmoved.
  for (const RLibWaypoint &w : z->Arr)
    if (w.anZeit + delta < unten || w.anZeit + delta > oben || w.abZeit + delta < unten || w.abZeit + delta > oben)
      return 0;
  for (RLibWaypoint &w : z->Arr) {
    w.anZeit = static_cast<TZeit>(w.anZeit + delta);
    w.abZeit = static_cast<TZeit>(w.abZeit + delta);
  }
  return 1;
}
