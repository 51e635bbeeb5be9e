// The track occupancy of a station taken from the plan document.
#pragma once

#include <cstdint>

#include "gleisbelegung.h"

class TFahrplanDaten;

// Station bf of the plan with every waypoint there; empty data (Bf 0) when bf
// names no station.
TBelegungsDaten BelegungAusPlan(const TFahrplanDaten &plan, uint16_t bf);
