// Generated plans for the print benchmarks: a chain of stations with tracks
// each, lines over stretches of it, and trains that run over `strecke`
// consecutive stations of a line at random (but fixed) times.
#pragma once

#include <string>

std::string DruckPlanText(int stationen, int gleise, int linien, int linienLaenge, int zuege, int strecke);

// The two pages of the print targets, by name: "zwoelf" (5,000 trains on one
// line of 12 stations, each train over 4 of them), "zwoelf12" (the same over all
// 12) and "sechs" (16,000 trains on six lines of 6 stations side by side).
// Empty for an unknown name.
std::string DruckPlanNachName(const std::string &name);
