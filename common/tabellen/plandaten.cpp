/*
 * Copies the stations, trains and lines of a plan document into a plain RPlan, in which stations
 * and trains sit at their number minus one, even when their data cannot be read, so that numbers
 * held in stops and lines stay valid.
 */
#include "tabellen/plandaten.h"

#include <vector>

#include "fahrplandaten.h"

namespace tabellen {

RPlan PlanAusDaten(const TFahrplanDaten &daten) {
  RPlan p;
  const uint16_t knoten = daten.NodesGetAnzahl();
  p.Bahnhoefe.resize(knoten);
  for (uint16_t k = 1; k <= knoten; ++k) {
    RBahnhof &b = p.Bahnhoefe[k - 1u];
    RBahnhofsDaten d{};
    if (daten.GetBahnhofsDaten(k, d) >= 0) b.Name = d.Name;
    const int gleise = daten.GetAnzahlGleise(k);
    for (int g = 1; g <= gleise; ++g) {
      RGleisDaten gd{};
      daten.GetGleisDaten(k, static_cast<uint16_t>(g), gd);
      b.Gleise.emplace_back(gd.Bezeichnung);
    }
  }
  const uint16_t zuege = daten.ZuegeGetAnzahl();
  p.Zuege.resize(zuege);
  std::vector<RWaypoint> wp;
  for (uint16_t z = 1; z <= zuege; ++z) {
    RZug &zug = p.Zuege[z - 1u];
    RZugDaten d{};
    if (daten.GetZugDaten(z, d) >= 0) {
      zug.Name = d.name;
      zug.Regler = d.Regler;
    }
    const int n = daten.GetZugWaypointsAnzahl(z);
    if (n <= 0) continue;
    wp.resize(static_cast<std::size_t>(n));
    // A train whose waypoints are not delivered keeps its entry without stops, which leaves the
    // numbers of later trains right.
    if (daten.GetZugWaypoints(z, wp.data(), static_cast<uint16_t>(n)) != 1) continue;
    zug.Halte.reserve(wp.size());
    for (const RWaypoint &w : wp) zug.Halte.push_back(RHalt{w.Ort.Knoten, w.Ort.Gleis, w.anZeit, w.abZeit});
  }
  for (unsigned f = 0; f < 6; ++f) {
    ::RLinie l{};
    // Colours without a line are left out, so the position in Linien is not the colour; Farbe
    // holds it.
    if (daten.GetLinie(f, l) != 1) continue;
    tabellen::RLinie linie;
    linie.Farbe = static_cast<uint8_t>(f);
    linie.Name = l.name;
    const int n = daten.LinieGetKnotenAnzahl(f);
    for (int i = 1; i <= n; ++i)
      linie.Bahnhoefe.push_back(static_cast<uint16_t>(daten.LinieGetKnoten(f, static_cast<uint16_t>(i))));
    p.Linien.push_back(std::move(linie));
  }
  return p;
}

}  // namespace tabellen
