// Plans with stations and trains for the editor's tests, built through the
// plan's own operations.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "fahrplandaten.h"

// Stations "A", "B", ... (short names "AA", "BB", ...) in a chain, each with
// the given number of tracks.
inline void BahnhoefeDazu(TFahrplanDaten &plan, const std::vector<int> &gleise) {
  uint16_t vorher = 0;
  for (std::size_t i = 0; i < gleise.size(); ++i) {
    const auto bf = static_cast<uint16_t>(plan.KnotenDazu(RRelPunkt{0.1f * float(i), 0.5f}, vorher));
    RBahnhofsDaten d{};
    plan.GetBahnhofsDaten(bf, d);
    const std::string name(1, char('A' + i));
    std::strcpy(d.Name, name.c_str());
    std::strcpy(d.KurzName, (name + name).c_str());
    plan.SetBahnhofsDaten(bf, d);
    for (int g = 1; g <= gleise[i]; ++g) plan.KnotenAppendGleis(bf, std::to_string(g), 100);
    vorher = bf;
  }
}

struct RTestHalt {
  uint16_t bf, gleis;
  int16_t an, ab;
};

// Appends a train (name in Windows-1252); its number.
inline uint16_t ZugDazu(TFahrplanDaten &plan, uint8_t regler, const std::string &name,
                        const std::vector<RTestHalt> &halte) {
  std::vector<RWaypoint> w;
  for (const RTestHalt &h : halte) w.push_back(RWaypoint{ROrt{h.bf, h.gleis}, h.an, h.ab});
  RZugDaten d{};
  d.Regler = regler;
  std::strncpy(d.name, name.c_str(), sizeof d.name - 1);
  plan.ZugHinzufuegen(w.data(), static_cast<uint16_t>(w.size()), d);
  return plan.ZuegeGetAnzahl();
}
