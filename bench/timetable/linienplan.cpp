/*
 * Hangs each station on the number KnotenDazu returned for the one before, then draws the trains
 * from a generator with a fixed seed. The order of the draws is part of the plan: one draw more or
 * less changes the trains that follow.
 */
#include "linienplan.h"

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int Bahnhoefe = 12;

}  // namespace

// 12 stations in a chain with 1 to 3 tracks; trains of 2 to 12 stops over
// consecutive stations in either direction, 4 to 8 minutes a section, dwells of
// 0 to 3 minutes, starting anywhere in the day.
void LinienPlanErzeugen(TFahrplanDaten &plan, int zuege) {
  uint16_t vorher = 0;
  for (int i = 0; i < Bahnhoefe; ++i) {
    const uint16_t bf = static_cast<uint16_t>(plan.KnotenDazu(RRelPunkt{float(i) / Bahnhoefe, 0.5f}, vorher));
    RBahnhofsDaten d{};
    plan.GetBahnhofsDaten(bf, d);
    const std::string name = "Bahnhof " + std::to_string(i + 1);
    std::strncpy(d.Name, name.c_str(), MaxBahnhofsName);
    std::strncpy(d.KurzName, ("B" + std::to_string(i + 1)).c_str(), MaxKurzName);
    plan.SetBahnhofsDaten(bf, d);
    for (int g = 1; g <= 1 + i % 3; ++g) plan.KnotenAppendGleis(bf, std::to_string(g), 200);
    vorher = bf;
  }
  plan.LinieDazu(1, Bahnhoefe, "Hauptbahn", rot);
  std::mt19937 zufall(42);
  std::vector<RWaypoint> w;
  for (int z = 1; z <= zuege; ++z) {
    const int laenge = 2 + int(zufall() % (Bahnhoefe - 1));
    // A train of 12 stops can begin only at station 1, one of 2 stops at stations 1 to 11.
    const int anfang = 1 + int(zufall() % (Bahnhoefe - laenge + 1));
    const bool rueck = zufall() % 2;
    // Starts lie between 0 and 1199. The longest run, 11 sections of 8 minutes and 10 stops of 3,
    // takes 118, so the latest arrival is 1317, before midnight.
    int t = int(zufall() % 1200);
    w.clear();
    for (int k = 0; k < laenge; ++k) {
      const int bf = rueck ? anfang + laenge - 1 - k : anfang + k;
      const int halt = (k == 0 || k + 1 == laenge) ? 0 : int(zufall() % 4);
      w.push_back(RWaypoint{ROrt{uint16_t(bf), 1}, int16_t(t), int16_t(t + halt)});
      t += halt + 4 + int(zufall() % 5);
    }
    RZugDaten d{};
    d.Regler = uint8_t(z % 6);
    std::strncpy(d.name, ("Zug " + std::to_string(z)).c_str(), MaxZugName);
    plan.ZugHinzufuegen(w.data(), uint16_t(w.size()), d);
  }
}
