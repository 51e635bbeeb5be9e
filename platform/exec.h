// Starting a program from a command line, without a shell.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <string_view>

namespace platform {

// Start errors, with the numbers of the original. Success is any value > 31.
enum : uint16_t {
  EXEC_OUT_OF_MEMORY = 0,      // out of memory or system resources
  EXEC_FILE_NOT_FOUND = 2,
  EXEC_PATH_NOT_FOUND = 3,
  EXEC_ACCESS_DENIED = 5,
  EXEC_TOO_LITTLE_MEMORY = 8,
  EXEC_INVALID_EXE = 11,
  EXEC_STARTED = 33,
};

// Splits a command line into words as a POSIX shell would: blanks separate;
// '...' is literal; "..." keeps blanks and takes \ before " \ $ ` as escape;
// outside quotes \ escapes the next character. Nothing is expanded. An open
// quote runs to the end of the line. *ok (when given) is false for an open
// quote or a trailing backslash.
QStringList splitCommandLine(const QString &commandLine, bool *ok = nullptr);

// Quotes one word so that splitCommandLine gives it back unchanged (for file
// names put into a command line).
QString quoteWord(const QString &word);

// The program file a command's first word stands for: a word with a '/' is a
// path (relative to the current folder); any other word is looked for beside
// the running program first, then on PATH. Names are matched without regard to
// case beside the running program, and a trailing ".exe" may be left out.
// Empty when nothing was found.
QString findProgram(const QString &word);

struct StartResult {
  uint16_t code = EXEC_FILE_NOT_FOUND;  // > 31: started
  qint64 pid = 0;                        // the started program, when known
  bool started() const { return code > 31; }
};

// Starts the program of a command line detached from us (it outlives us; we
// never wait for it). No shell is run.
StartResult startProgram(const QString &commandLine);
StartResult startProgram(const QString &program, const QStringList &arguments);

// The call in the original form: a Windows-1252 command line; answers a value
// > 31 on success, else the start-error number.
uint16_t WinExec(std::string_view commandLine, uint16_t show = 1);

}  // namespace platform
