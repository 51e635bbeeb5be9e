// Starting a program from a command line, without a shell.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <deque>
#include <functional>
#include <string_view>
#include <vector>

namespace platform {

// Start errors, with the numbers of the original. Success is any value > 31.
enum : uint16_t {
  EXEC_OUT_OF_MEMORY = 0,  // out of memory or system resources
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
  qint64 pid = 0;                       // the started program, when known
  bool started() const { return code > 31; }
};

// Starts the program of a command line detached from us (it outlives us; we
// never wait for it). No shell is run. Both go through the installed
// program-start service.
StartResult startProgram(const QString &commandLine);
StartResult startProgram(const QString &program, const QStringList &arguments);

// The program-start service: every program start of the suite goes through it.
// Programs get the real one; tests install ScriptedProgramStarts.
class ProgramStartService {
 public:
  virtual ~ProgramStartService() = default;
  // program: the first word of a command (see findProgram).
  virtual StartResult start(const QString &program, const QStringList &arguments) = 0;
};

// The installed service (the real one unless a test installed another).
ProgramStartService &programStartService();
// Installs a service (nullptr: back to the real one); answers the previous one.
ProgramStartService *setProgramStartService(ProgramStartService *service);

// The real start: fork and exec of the program found by findProgram.
class RealProgramStarts : public ProgramStartService {
 public:
  StartResult start(const QString &program, const QStringList &arguments) override;
};

// For tests: installs itself for its lifetime, records every start and answers
// the scripted codes in order; with an empty script a start succeeds. Nothing
// is run.
class ScriptedProgramStarts : public ProgramStartService {
 public:
  struct Start {
    QString program;
    QStringList arguments;
    uint16_t code = 0;
  };
  ScriptedProgramStarts();
  ~ScriptedProgramStarts() override;
  ScriptedProgramStarts(const ScriptedProgramStarts &) = delete;
  ScriptedProgramStarts &operator=(const ScriptedProgramStarts &) = delete;

  void answer(uint16_t code) { script_.push_back(code); }
  const std::vector<Start> &starts() const { return starts_; }
  // Called at each start, before it answers (for a test that looks at files
  // while they exist).
  std::function<void(const Start &)> onStart;

  StartResult start(const QString &program, const QStringList &arguments) override;

 private:
  ProgramStartService *previous_;
  std::deque<uint16_t> script_;
  std::vector<Start> starts_;
};

// The call in the original form: a Windows-1252 command line; answers a value
// > 31 on success, else the start-error number.
uint16_t WinExec(std::string_view commandLine, uint16_t show = 1);

}  // namespace platform
