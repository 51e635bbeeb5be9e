/*
 * Turns a minute count into display text; with immer_h set, 5 becomes "0h 05min".
 */
#include "zeit.h"

std::string Zeit2hmin(int t, bool immer_h) {
  if (!RangeCheckZeit(t)) return "[keine Zeit]";
  std::string min = std::to_string(t % 60);
  if (!immer_h && t < 60) return min + "min";
  if (min.size() < 2) min.insert(0, 1, '0');
  return std::to_string(t / 60) + "h " + min + "min";
}
