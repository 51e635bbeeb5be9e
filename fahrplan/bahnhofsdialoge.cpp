/*
 * Carries station data between the plan's records and the shared station dialogs. The editor works
 * on a TBfEditDaten copy that is written back only on acceptance; BahnhofEditieren wraps the run
 * with a plan step and reports the change. The information dialog gets ready-made texts from
 * BfInfoTexte, and its button leads into the same editing path. Nodes, tracks, trains and
 * neighbours are counted from 1.
 */
#include "bahnhofsdialoge.h"

#include <algorithm>

#include "farben.h"
#include "planbahnhof.h"
#include "platform/text.h"
#include "schritt.h"
#include "sitzung.h"

TBfEditDaten PlanBahnhofLesen(const TBahnhof &bf) {
  TBfEditDaten d;
  d.Name = bf.GetName();
  d.KurzName = bf.GetKurzName();
  d.Eigner = bf.GetEigner();
  d.Strecken = bf.Daten.Strecken;
  d.ReglerFarben = bf.Daten.ReglerFarben;
  for (uint16_t i = 1; i <= bf.AnzahlGleise(); ++i) {
    const RGleisDaten *g = bf.GetGleis(i);
    d.Gleise.push_back(RBfGleis{g->Nutzlaenge, FeldLesen(g->Bezeichnung)});
  }
  if (const std::string *info = bf.GetInfo()) d.Info = *info;
  return d;
}

void PlanBahnhofSchreiben(const TBfEditDaten &d, TBahnhof &bf) {
  FeldSetzen(bf.Daten.Name, d.Name);
  FeldSetzen(bf.Daten.KurzName, d.KurzName);
  FeldSetzen(bf.Daten.Eigner, d.Eigner);
  bf.Daten.Strecken = d.Strecken;
  bf.Daten.ReglerFarben = d.ReglerFarben;
  // The track list is rebuilt rather than matched up, so the order in d.Gleise decides the order
  // in which tracks are appended.
  bf.KillGleise();
  for (const RBfGleis &g : d.Gleise) bf.AppendGleis(g.Bezeichnung, g.Nutzlaenge);
  bf.SetInfo(d.Info);
}

QString BfLinienText(const TFahrplanDaten &daten, uint16_t bf) {
  QStringList teile;
  const int n = std::max(0, daten.GetNachbarAnzahl(bf));
  for (uint16_t i = 1; i <= n; ++i) {
    REdge e{};
    if (daten.GetNachbarKante(bf, i, e) < 0) continue;
    QStringList farben;
    for (int f = 0; f < AnzahlLinienFarben; ++f)
      if (e.Faerbung[f]) farben << GraphenFarbeName(LinienFarbe2GraphenFarbe(TLinienFarbe(f)));
    // From the first connection that carries a line on.
    if (farben.isEmpty() && teile.isEmpty()) continue;
    // Once a connection with a line has been seen, later ones without a line add an empty piece:
    // connections with no colour, A and B, and no colour give "A/B, ".
    teile << farben.join(QLatin1Char('/'));
  }
  return teile.isEmpty() ? QStringLiteral("-- keine --") : teile.join(QStringLiteral(", "));
}

uint16_t MinGleisZahl(const TEditorSitzung &sitzung, uint16_t bf) {
  const TFahrplanDaten &daten = sitzung.Plan();
  uint16_t hoechstes = 0;
  for (uint16_t z = 1; z <= daten.ZuegeGetAnzahl(); ++z) {
    // A negative count is taken as no waypoints, so the inner loop is skipped.
    const int w = std::max(0, daten.GetZugWaypointsAnzahl(z));
    for (uint16_t i = 1; i <= w; ++i) {
      RWaypoint wp{};
      if (daten.GetZugWaypoint(z, i, wp) >= 0 && uint16_t(wp.Ort.Knoten) == bf)
        hoechstes = std::max(hoechstes, uint16_t(wp.Ort.Gleis));
    }
  }
  uint16_t eingabe = 0;
  // The loop covers only the plan's trains; the one being entered is asked for separately.
  if (sitzung.EingabeZugHaeltIn(bf, &eingabe)) hoechstes = std::max(hoechstes, eingabe);
  return hoechstes;
}

RBfInfoTexte BfInfoTexte(const TFahrplanDaten &daten, uint16_t bf) {
  RBfInfoTexte t;
  RBahnhofsDaten d{};
  daten.GetBahnhofsDaten(bf, d);
  t.Name = platform::fromCp1252(FeldLesen(d.Name));
  t.KurzName = platform::fromCp1252(FeldLesen(d.KurzName));
  t.Strecken = d.Strecken;
  t.Angeschlossen = std::max(0, daten.GetNachbarAnzahl(bf));
  t.Linien = BfLinienText(daten, bf);
  TReglerFarbenSet rf = 0;
  daten.GetReglerInBahnhof(bf, rf);
  t.Regler = SReglerFarbe2String(TReglerFarbenSet(rf & ~1u));  // without "keine"
  return t;
}

bool ExecuteBahnhofsEditor(QWidget *parent, TBahnhof &bf, uint16_t minGleisZahl) {
  TBfEditDaten d = PlanBahnhofLesen(bf);
  // Cancelling leaves bf untouched, because the dialog was given only the copy d.
  if (!ExecuteBahnhofsEditor(parent, d, PlanFeldLaengen, minGleisZahl)) return false;
  PlanBahnhofSchreiben(d, bf);
  return true;
}

bool BahnhofEditieren(QWidget *owner, TEditorSitzung &sitzung, uint16_t bf, const TBfEditorLauf &editor) {
  TEditorFahrplanDaten &plan = sitzung.Plan();
  Tnode *knoten = plan.NetzGraph.GetKnoten(bf);
  if (!knoten) return false;
  const uint16_t min = MinGleisZahl(sitzung, bf);
  // Copied before the editor runs, so the step's text carries the old name even if the station is
  // renamed.
  const std::string name = knoten->Bahnhof.GetName();
  const bool geaendert =
      editor ? editor(owner, knoten->Bahnhof, min) : ExecuteBahnhofsEditor(owner, knoten->Bahnhof, min);
  // The step after the dialog (nothing runs in between): an open editor holds up no recovery copy.
  if (geaendert) {
    // schritt lives to the end of this block, so NetzVeraendert runs while it still exists.
    const TSchritt schritt(plan, "Bahnhof „%s“ geändert", name);
    plan.NetzVeraendert();
  }
  return geaendert;
}

void DoBfInfo(QWidget *parent, TEditorSitzung &sitzung, uint16_t bf) {
  if (!sitzung.Plan().NetzGraph.GetKnoten(bf)) return;
  ExecuteBfInfo(parent, BfInfoTexte(sitzung.Plan(), bf),
                [&sitzung, bf](QWidget *owner) { BahnhofEditieren(owner, sitzung, bf); });
}
