// "trassik trasse": the earliest conflict-free path of a new train between two
// stations of a plan, optionally written into a copy of the plan, and the
// smallest shift that clears an existing train's conflicts.
#pragma once

namespace trassikcli {

// Exit codes: 0 found, 1 bad command line or a name the plan does not know,
// 2 the plan could not be loaded, 3 nothing found, 4 the output could not be
// written.
constexpr int TrasseGefunden = 0;
constexpr int TrasseAufruffehler = 1;
constexpr int TrassePlanFehler = 2;
constexpr int TrasseNichtsGefunden = 3;
constexpr int TrasseNichtSchreibbar = 4;

// argv[0] is the word "trasse". Paths go to standard output, messages to
// standard error.
int Trasse(int argc, const char *const *argv);

}  // namespace trassikcli
