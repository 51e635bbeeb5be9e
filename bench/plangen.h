// Generated plans for benchmarks and tests: a chain of stations cut into
// stretches of ten, each stretch run by trains at a fixed headway in one
// direction, so that the timetable is free of conflicts except for a few
// late trains that run two minutes behind the train before them.
#pragma once

#include <cstdint>

#include "fahrplandaten.h"

struct RPlanGroesse {
  uint16_t Zuege = 1000;             // number of trains
  uint16_t ZuegeProAbschnitt = 100;  // trains per stretch of ten stations
  uint16_t VerspaetetJeder = 97;     // every n-th train runs late (0: none)
};

// Fills an empty plan: stations, tracks, edges, two lines and the trains.
void PlanErzeugen(TFahrplanDaten &plan, const RPlanGroesse &g);

// Appends a train named name along the chain from station von to station bis
// (either direction), leaving at ab: track 1, the generated trains' running
// times and dwells. Its number.
uint16_t DurchgangszugDazu(TFahrplanDaten &plan, uint16_t von, uint16_t bis, int ab, const char *name);
