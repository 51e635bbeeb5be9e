/*
 * Builds timetables by arithmetic alone, so equal sizes give equal plans. The generator first lays
 * a chain of stations, each joined to the one before, then puts lines over it and last adds the
 * trains, whose waypoints refer to those station numbers. A second function appends a single train
 * that may cross several stretches, so it needs the chain to exist already. Both share the running
 * and dwell times.
 */
#include "plangen.h"

#include <string>
#include <vector>

#include "texttools.h"

namespace {

constexpr int StationenProAbschnitt = 10;
constexpr int Takt = 14;       // minutes between two trains of one stretch
constexpr int Fahrzeit = 4;    // minutes between two stations
constexpr int Aufenthalt = 1;  // minutes at an intermediate stop

}  // namespace

void PlanErzeugen(TFahrplanDaten &plan, const RPlanGroesse &g) {
  // Rounds up, so a partly filled stretch still gets its ten stations: 250 trains at 100 each make
  // 3 stretches. ZuegeProAbschnitt must not be 0.
  const int abschnitte = (g.Zuege + g.ZuegeProAbschnitt - 1) / g.ZuegeProAbschnitt;
  const int stationen = abschnitte * StationenProAbschnitt;
  const int spalten = 40;
  const int zeilen = (stationen + spalten - 1) / spalten;
  for (int s = 1; s <= stationen; ++s) {
    const RRelPunkt p{static_cast<float>((s - 1) % spalten) / spalten,
                      static_cast<float>((s - 1) / spalten) / static_cast<float>(zeilen)};
    // Station 1 passes 0, no neighbour. Numbers are taken to run from 1 in order of adding, hence
    // the empty plan.
    plan.KnotenDazu(p, static_cast<uint16_t>(s - 1));
    RBahnhofsDaten d{};
    plan.GetBahnhofsDaten(static_cast<uint16_t>(s), d);
    FeldSetzen(d.Name, "Bahnhof " + std::to_string(s));
    FeldSetzen(d.KurzName, "B" + std::to_string(s));
    FeldSetzen(d.Eigner, "Modellbahnclub");
    d.Strecken = 3;
    plan.SetBahnhofsDaten(static_cast<uint16_t>(s), d);
    plan.KnotenAppendGleis(static_cast<uint16_t>(s), "Gleis 1", 120);
    plan.KnotenAppendGleis(static_cast<uint16_t>(s), "Gleis 2", 95);
    if (s % 10 == 1)
      plan.KnotenSetInfo(static_cast<uint16_t>(s), std::string_view("Kreuzungsbahnhof\r\nmit Stellwerk"));
  }
  if (stationen >= 2) {
    plan.LinieDazu(1, static_cast<uint16_t>(stationen), "Hauptstrecke", rot);
    plan.LinieDazu(1, static_cast<uint16_t>(stationen / 2 + 1), "Nordast", blau);
  }

  std::vector<RWaypoint> wps(StationenProAbschnitt);
  for (int n = 0; n < g.Zuege; ++n) {
    const int abschnitt = n / g.ZuegeProAbschnitt;
    const int imAbschnitt = n % g.ZuegeProAbschnitt;
    const bool ostwaerts = abschnitt % 2 == 0;
    // A run lasts 9 * 4 + 8 * 1 = 44 minutes, so the hundredth train starts at 1386 and arrives at
    // 1430, still before midnight.
    int t = imAbschnitt * Takt;
    // A late train runs two minutes behind the one before it.
    if (g.VerspaetetJeder != 0 && imAbschnitt > 0 && n % g.VerspaetetJeder == g.VerspaetetJeder - 1) t -= Takt - 2;
    const uint16_t gleis = static_cast<uint16_t>(imAbschnitt % 2 + 1);
    for (int j = 0; j < StationenProAbschnitt; ++j) {
      // Odd stretches run backwards: stretch 1 goes from station 20 down to 11.
      const int s = abschnitt * StationenProAbschnitt + (ostwaerts ? j : StationenProAbschnitt - 1 - j) + 1;
      const int an = t;
      const int ab = j == 0 || j == StationenProAbschnitt - 1 ? t : t + Aufenthalt;
      wps[static_cast<std::size_t>(j)] =
          RWaypoint{{static_cast<uint16_t>(s), gleis}, static_cast<int16_t>(an), static_cast<int16_t>(ab)};
      t = ab + Fahrzeit;
    }
    RZugDaten d{};
    // Every fourth train of the first five stretches drives on a regulator of its
    // own stretch; they are farther apart than one run takes.
    d.Regler = static_cast<uint8_t>(abschnitt < 5 && imAbschnitt % 4 == 0 ? abschnitt + 1 : 0);
    FeldSetzen(d.name, (ostwaerts ? "RB " : "RE ") + std::to_string(n + 1));
    plan.ZugHinzufuegen(wps.data(), static_cast<uint16_t>(wps.size()), d);
  }
}

uint16_t DurchgangszugDazu(TFahrplanDaten &plan, uint16_t von, uint16_t bis, int ab, const char *name) {
  std::vector<RWaypoint> wps;
  const int schritt = von < bis ? 1 : -1;
  int t = ab;
  // The end test sits inside the loop, so bis gets its waypoint too and von == bis yields just
  // one. From 3 to 1 at 100: station 2 at 104 to 105, station 1 at 109.
  for (int s = von;; s += schritt) {
    const bool ende = s == von || s == bis;
    const int an = t, abfahrt = ende ? t : t + Aufenthalt;
    wps.push_back(RWaypoint{{static_cast<uint16_t>(s), 1}, static_cast<int16_t>(an), static_cast<int16_t>(abfahrt)});
    if (s == bis) break;
    t = abfahrt + Fahrzeit;
  }
  RZugDaten d{};
  FeldSetzen(d.name, name);
  plan.ZugHinzufuegen(wps.data(), static_cast<uint16_t>(wps.size()), d);
  // The new train is the last, so the count is its number.
  return plan.ZuegeGetAnzahl();
}
