// Helpers of the track occupancy window's tests.
#pragma once

#include <QPoint>

#include "fahrplandaten.h"
#include "gleisbelegungfenster.h"

// The track of waypoint datum of train zug.
inline uint16_t GleisVon(const TFahrplanDaten &p, uint16_t zug, uint16_t datum) {
  RWaypoint w{};
  p.GetZugWaypoint(zug, datum, w);
  return w.Ort.Gleis;
}

// The centre of column spalte at time t, in sheet coordinates.
inline QPoint Punkt(const TGleisbelegungFenster &f, int spalte, int t) {
  const RBelegungsGeometrie &g = f.Geometrie();
  return QPoint(g.SpaltenX(spalte) + g.Spaltenbreite / 2, g.Zeit2Y(t));
}
