// Small plans for the tests of the plan-data code.
#pragma once

#include <cstring>
#include <string_view>
#include <vector>

#include "fahrplandaten.h"

// Adds n stations as the chain 1-2-...-n (station i+1 attached to station i);
// station i lies at x = (i mod 100) / 100.
inline void Kette(TFahrplanDaten &p, int n) {
  for (int i = 1; i <= n; ++i)
    p.KnotenDazu(RRelPunkt{static_cast<float>(i % 100) / 100.0f, 0.5f}, static_cast<uint16_t>(i - 1));
}

inline RZugDaten ZugDaten(uint8_t regler, std::string_view name) {
  RZugDaten d{};
  d.Regler = regler;
  std::memcpy(d.name, name.data(), std::min(name.size(), sizeof d.name));
  return d;
}

inline RWaypoint Wp(uint16_t bf, uint16_t gl, int16_t an, int16_t ab) { return RWaypoint{{bf, gl}, an, ab}; }

// Adds a train and answers its number.
inline uint16_t Zug(TFahrplanDaten &p, uint8_t regler, std::string_view name, std::vector<RWaypoint> wps) {
  p.ZugHinzufuegen(wps.data(), static_cast<uint16_t>(wps.size()), ZugDaten(regler, name));
  return p.ZuegeGetAnzahl();
}
