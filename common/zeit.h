// Times of the plan's one day: minutes after midnight.
#pragma once

#include <cstdint>
#include <string>

using TZeit = int16_t;

constexpr TZeit minZeit = 0;
constexpr TZeit maxZeit = 1440;  // midnight at the end of the day, still valid
constexpr TZeit keineZeit = -18000;

// True exactly for 0 <= t <= 1440. Takes int so that sums of times do not wrap.
constexpr bool RangeCheckZeit(int t) { return t >= minZeit && t <= maxZeit; }

// "[keine Zeit]" outside 0..1440; otherwise "5min", or with hours ("1h 05min")
// when t is 60 or more or immer_h is set.
std::string Zeit2hmin(int t, bool immer_h);
