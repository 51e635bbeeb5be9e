// The command-line tool trassik: checks and summarises plan files through the
// plan library.
#pragma once

namespace trassikcli {

// Exit codes: 0 success (check: no findings), 1 the check found something,
// 2 the plan could not be loaded, the command line is wrong or the output
// could not be written.
constexpr int ExitOk = 0;
constexpr int ExitBefunde = 1;
constexpr int ExitFehler = 2;

// Runs the tool on the command line; output goes to standard output, load
// messages and usage errors to standard error. Answers the exit code.
int Ausfuehren(int argc, const char *const *argv);

}  // namespace trassikcli
