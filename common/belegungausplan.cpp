/*
 * Copies one station's tracks and the plan's waypoints there into flat lists, in which each stop
 * refers to its train by position in Zuege.
 */
#include "belegungausplan.h"

#include "fahrplandaten.h"

TBelegungsDaten BelegungAusPlan(const TFahrplanDaten &plan, uint16_t bf) {
  TBelegungsDaten d;
  const Tnode *k = plan.NetzGraph.GetKnoten(bf);
  if (k == nullptr) return d;
  const TBahnhof &b = k->Bahnhof;
  d.Bf = bf;
  d.Name = b.GetName();
  d.KurzName = b.GetKurzName();
  d.Gleise.reserve(b.AnzahlGleise());
  for (uint16_t g = 1; g <= b.AnzahlGleise(); ++g) {
    const RGleisDaten *gl = b.GetGleis(g);
    d.Gleise.push_back(RBelegungsGleis{FeldLesen(gl->Bezeichnung), gl->Nutzlaenge});
  }
  for (uint16_t i = 1; i <= plan.ZugArray.GetAnzahl(); ++i) {
    const TZug &z = *plan.ZugArray.GetZug(i);
    uint32_t index = UINT32_MAX;
    for (uint16_t j = 1; j <= z.GetAnzahl(); ++j) {
      const RLibWaypoint &w = *z.GetRec(j);
      if (w.Ort.Knoten != k) continue;
      // A train enters Zuege at its first waypoint here, so one that calls twice gets a single
      // entry and two stops with the same index.
      if (index == UINT32_MAX) {
        index = static_cast<uint32_t>(d.Zuege.size());
        d.Zuege.push_back(RBelegungsZug{i, z.GetName(), z.GetRegler(), z.GetAnzahl()});
      }
      d.Halte.push_back(RBelegungsHalt{index, j, w.Ort.Gleis, w.anZeit, w.abZeit});
    }
  }
  return d;
}
