/*
 * Fills a plan object in memory and saves it to the given path, returning the result of the save.
 * A train count of 0 selects the fixed line with 5,000 trains, built here station by station and
 * then train by train; other counts go to the general plan generator.
 */
#include "tabellenplaene.h"

#include <random>

#include "fahrplandaten.h"
#include "plangen.h"
#include "texttools.h"

namespace {

// A chain of 30 stations with two tracks, the red line over all of them, and
// trains over ten consecutive stations in both directions at random times.
void LinieErzeugen(TFahrplanDaten &plan, int zuege) {
  constexpr int n = 30, strecke = 10;
  for (int s = 1; s <= n; ++s) {
    plan.KnotenDazu(RRelPunkt{static_cast<float>(s) / (n + 1), 0.5f}, static_cast<uint16_t>(s - 1));
    RBahnhofsDaten d{};
    // Read first and written back whole, so that only the name changes.
    plan.GetBahnhofsDaten(static_cast<uint16_t>(s), d);
    FeldSetzen(d.Name, "Bahnhof " + std::to_string(s));
    plan.SetBahnhofsDaten(static_cast<uint16_t>(s), d);
    plan.KnotenAppendGleis(static_cast<uint16_t>(s), "1", 100);
    plan.KnotenAppendGleis(static_cast<uint16_t>(s), "2", 100);
  }
  plan.LinieDazu(1, n, "Hauptstrecke", rot);
  std::mt19937 zufall(7);
  RWaypoint w[strecke];
  for (int z = 0; z < zuege; ++z) {
    // First station of the stretch, 1 to 21, so that ten stations fit before 30.
    const int a = 1 + static_cast<int>(zufall() % (n - strecke + 1));
    const bool rueck = zufall() % 2;
    int t = static_cast<int>(zufall() % (1440 - strecke * 7));
    for (int i = 0; i < strecke; ++i) {
      const int bf = rueck ? a + strecke - 1 - i : a + i;
      // The first and last stops have equal arrival and departure; stops between last one minute.
      // With 6 minutes of travel, a train starting at 0 arrives at 6, 13, 20 and finally 62.
      const int ab = i == 0 || i + 1 == strecke ? t : t + 1;
      w[i] = RWaypoint{{static_cast<uint16_t>(bf), static_cast<uint16_t>(1 + z % 2)},
                       static_cast<int16_t>(t),
                       static_cast<int16_t>(ab)};
      t = ab + 6;
    }
    RZugDaten d{};
    FeldSetzen(d.name, "Z " + std::to_string(z + 1));
    plan.ZugHinzufuegen(w, strecke, d);
  }
}

}  // namespace

bool TabellenPlanSchreiben(const std::string &datei, int zuege) {
  TFahrplanDaten p;
  if (zuege == 0) {
    LinieErzeugen(p, 5000);
  } else {
    RPlanGroesse g;
    // The count must fit 16 bits, as larger values would wrap.
    g.Zuege = static_cast<uint16_t>(zuege);
    PlanErzeugen(p, g);
  }
  return p.DateiSichern(datei);
}
