// "trassik import": opens an FPLedit or JMRI timetable and saves it as a plan.
#pragma once

namespace trassikcli {

// Exit codes of the import: 0 imported without changes, 1 imported with report
// lines, 2 the source is not readable or the command line is wrong, 4 the
// target cannot be written (or exists and --force was not given).
constexpr int ImportOk = 0;
constexpr int ImportMitBericht = 1;
constexpr int ImportNichtLesbar = 2;
constexpr int ImportZielNichtSchreibbar = 4;

// argv[0] is the word "import"; the report goes to standard error.
int Import(int argc, const char *const *argv);

}  // namespace trassikcli
