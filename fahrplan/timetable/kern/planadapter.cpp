/*
 * Serves the timetable windows from the plan object: it looks up stations, lines and trains,
 * copies their data out and writes changes back. A query whose object is not found answers an
 * empty text, 0, false or a default stop instead of failing. Both train checks run through
 * ersterFehler and differ only in whether the plan keeps its check index between calls. Once a
 * live check has switched that on, it stays on until LiveCheckEnde or an ordinary check switches
 * it off.
 */
#include "planadapter.h"

#include "texttools.h"

uint16_t TFahrplanDatenZugriff::GleisAnzahl(PKnoten k) const { return k ? Knoten(k)->Bahnhof.AnzahlGleise() : 0; }

std::string TFahrplanDatenZugriff::GleisBezeichnung(PKnoten k, uint16_t gleis) const {
  if (!k) return {};
  const RGleisDaten *g = Knoten(k)->Bahnhof.GetGleis(gleis);
  return g ? FeldLesen(g->Bezeichnung) : std::string();
}

std::string TFahrplanDatenZugriff::BahnhofsName(PKnoten k) const { return k ? Knoten(k)->Bahnhof.GetName() : ""; }

std::string TFahrplanDatenZugriff::KurzName(PKnoten k) const { return k ? Knoten(k)->Bahnhof.GetKurzName() : ""; }

// A missing station has no neighbours and a station is not its own; both cases are settled before
// the graph is asked.
bool TFahrplanDatenZugriff::Benachbart(PKnoten a, PKnoten b) const {
  if (!a || !b || a == b) return false;
  return Plan.NetzGraph.SuchKanteZwischenKnoten(Knoten(a), Knoten(b)) != nullptr;
}

bool TFahrplanDatenZugriff::LinieDa(TLinienFarbe f) const { return Plan.LinienArray.GetLinie(f) != nullptr; }

std::string TFahrplanDatenZugriff::LinienName(TLinienFarbe f) const {
  const TStreckenArray *l = Plan.LinienArray.GetLinie(f);
  return l ? l->GetName() : "";
}

std::vector<PKnoten> TFahrplanDatenZugriff::LinieAufbauen(TLinienFarbe f) {
  std::vector<PKnoten> pfad;
  TStreckenArray *l = Plan.LinienArray.GetLinie(f);
  if (!l) return pfad;
  // Rebuilt first, so that the count and the stations read below belong to the same fresh path;
  // Get counts from 1.
  l->Aufbauen();
  for (uint16_t i = 1; i <= l->GetAnzahl(); ++i) pfad.push_back(l->Get(i));
  return pfad;
}

void TFahrplanDatenZugriff::LinieUmdrehen(TLinienFarbe f) { Plan.LinieUmdrehen(f); }

uint8_t TFahrplanDatenZugriff::GetZugRegler(uint16_t zug) const {
  const TZug *z = Plan.ZugArray.GetZug(zug);
  return z ? z->GetRegler() : 0;
}

std::string TFahrplanDatenZugriff::GetZugName(uint16_t zug) const {
  const TZug *z = Plan.ZugArray.GetZug(zug);
  return z ? z->GetName() : "";
}

uint16_t TFahrplanDatenZugriff::GetHaltAnzahl(uint16_t zug) const {
  const TZug *z = Plan.ZugArray.GetZug(zug);
  return z ? z->GetAnzahl() : 0;
}

RHalt TFahrplanDatenZugriff::GetHalt(uint16_t zug, uint16_t nr) const {
  const TZug *z = Plan.ZugArray.GetZug(zug);
  const RLibWaypoint *w = z ? z->GetRec(nr) : nullptr;
  // The default stop has no station, track 0 and keineZeit for both times.
  if (!w) return {};
  return RHalt{ROrtRef{w->Ort.Knoten, w->Ort.Gleis}, w->anZeit, w->abZeit};
}

void TFahrplanDatenZugriff::GetHalte(uint16_t zug, std::vector<RHalt> &halte) const {
  const TZug *z = Plan.ZugArray.GetZug(zug);
  const uint16_t w = z ? z->GetAnzahl() : 0;
  // An unknown train has 0 stops here, which empties a vector the caller reuses and keeps the loop
  // from touching the null z.
  halte.resize(w);
  for (uint16_t i = 1; i <= w; ++i) {
    const RLibWaypoint *p = z->GetRec(i);
    halte[i - 1] = p ? RHalt{ROrtRef{p->Ort.Knoten, p->Ort.Gleis}, p->anZeit, p->abZeit} : RHalt{};
  }
}

void TFahrplanDatenZugriff::SetHalt(uint16_t zug, uint16_t nr, const RHalt &h) {
  TZug *z = Plan.ZugArray.GetZug(zug);
  RLibWaypoint *w = z ? z->GetRec(nr) : nullptr;
  if (!w) return;
  w->Ort.Knoten = Knoten(h.Ort.Knoten);
  w->Ort.Gleis = h.Ort.Gleis;
  w->anZeit = h.anZeit;
  w->abZeit = h.abZeit;
  // A kept index now serves this train's checks only (a drag's live check).
  Plan.CheckIndexZugErneuern(zug);
}

namespace {

// Appends the stops in order and ends at the first one refused; the stops before it stay in z.
bool zugAusEingabe(const TEditZug &e, TZug &z) {
  for (const RHalt &h : e.Halte)
    if (!z.DoAppend(RLibOrt{TFahrplanDatenZugriff::Knoten(h.Ort.Knoten), h.Ort.Gleis}, h.anZeit, h.abZeit))
      return false;
  return true;
}

}  // namespace

bool TFahrplanDatenZugriff::ZugHinzufuegen(const TEditZug &zug) {
  TZug z(zug.Regler, zug.Name);
  // The train is built outside the plan, so a refused stop leaves the plan untouched.
  if (!zugAusEingabe(zug, z)) return false;
  const bool ok = Plan.ZugObjektHinzufuegen(z) > 0;
  Plan.CheckIndexVerwerfen();
  return ok;
}

bool TFahrplanDatenZugriff::ersterFehler(uint16_t zug, const TEditZug *entered, std::string &text) {
  RDatenFehler f{};
  int r;
  if (zug == 0) {
    if (!entered) return false;
    TZug z(entered->Regler, entered->Name);
    zugAusEingabe(*entered, z);
    // The plan holds a pointer to the local z during the check, so it must be taken back before z
    // goes out of scope.
    Plan.SetEingabeZug(&z, entered->FaehrtWeiter);
    r = Plan.ErsterFehlerInZug(0, f);
    Plan.SetEingabeZug(nullptr);
  } else {
    r = Plan.ErsterFehlerInZug(zug, f);
  }
  // Only the answer 1 counts as a finding; otherwise the caller's text stays as it was.
  if (r != 1) return false;
  text = FeldLesen(f.Beschreibung);
  return true;
}

bool TFahrplanDatenZugriff::ErsterFehlerInZug(uint16_t zug, const TEditZug *entered, std::string &text) {
  Plan.CheckIndexBehalten(false);
  return ersterFehler(zug, entered, text);
}

bool TFahrplanDatenZugriff::ErsterFehlerLive(uint16_t zug, const TEditZug *entered, std::string &text) {
  Plan.CheckIndexBehalten(true);
  // Train 0 is not in the plan's list, so only a numbered train has an entry to renew.
  if (zug != 0) Plan.CheckIndexZugErneuern(zug);
  return ersterFehler(zug, entered, text);
}

void TFahrplanDatenZugriff::LiveCheckEnde() { Plan.CheckIndexBehalten(false); }
