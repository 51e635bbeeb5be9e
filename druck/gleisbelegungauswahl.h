// What a job of track occupancy charts prints.
#pragma once

#include <cstdint>
#include <vector>

// The stations (numbers in the plan) in order, one page each, and the time
// span in minutes (-1: from the stops of each station, in full hours).
struct RGleisbelegungsAuswahl {
  std::vector<uint16_t> Bahnhoefe;
  int Von = -1;
  int Bis = -1;
};
