// The plans of the table benchmarks, written as plan files (kept apart from the
// benchmark itself: the plan-data records and the library's records share names).
#pragma once

#include <string>

// zuege 0: a line of 30 stations with 5,000 trains over ten stations each;
// otherwise the generated plan of bench/plangen.h with that many trains.
bool TabellenPlanSchreiben(const std::string &datei, int zuege);
