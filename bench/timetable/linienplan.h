// The plan of the timetable benchmarks: one line "Hauptbahn" over 12 stations
// with 1 to 3 tracks, and the given number of trains on it.
#pragma once

#include "fahrplandaten.h"

// Fills an empty plan; the same trains for the same number every time.
void LinienPlanErzeugen(TFahrplanDaten &plan, int zuege);
