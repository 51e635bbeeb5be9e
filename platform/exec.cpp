/*
 * Splits command lines into words, finds the program file the first word stands for and starts it
 * detached, answering a numeric start code. The startProgram calls and WinExec end in the start
 * method of whichever service programStartService returns. The real start forks twice: the middle
 * process leaves at once, and a pipe brings back the program's pid and any exec error. The
 * scripted service takes the place of the current one while it lives and then puts that one back,
 * so nested ones must end in reverse order.
 */
#include "platform/exec.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

#include "platform/text.h"

namespace platform {

QStringList splitCommandLine(const QString &commandLine, bool *ok) {
  QStringList words;
  QString cur;
  // Kept apart from cur, because a word can be empty: a '' b gives three words. It also lets
  // quoted and bare pieces join, so a'b c'd is the single word ab cd.
  bool inWord = false;
  bool good = true;
  enum { None, Single, Double } quote = None;
  const qsizetype n = commandLine.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = commandLine[i];
    if (quote == Single) {
      if (c == QLatin1Char('\''))
        quote = None;
      else
        cur += c;
      continue;
    }
    if (quote == Double) {
      if (c == QLatin1Char('"')) {
        quote = None;
      } else if (c == QLatin1Char('\\') && i + 1 < n && QStringLiteral("\"\\$`").contains(commandLine[i + 1])) {
        cur += commandLine[++i];
      } else {
        // A backslash before any other character stays in the word: "C:\dir" keeps it, while
        // "a\"b" gives a"b.
        cur += c;
      }
      continue;
    }
    if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
      if (inWord) {
        words << cur;
        cur.clear();
        inWord = false;
      }
      continue;
    }
    inWord = true;
    if (c == QLatin1Char('\'')) {
      quote = Single;
    } else if (c == QLatin1Char('"')) {
      quote = Double;
    } else if (c == QLatin1Char('\\')) {
      if (i + 1 < n)
        cur += commandLine[++i];
      else
        good = false;
    } else {
      cur += c;
    }
  }
  if (quote != None) good = false;
  if (inWord) words << cur;
  if (ok) *ok = good;
  return words;
}

QString quoteWord(const QString &word) {
  // An empty word must come out as '', or splitCommandLine would not see a word there at all.
  if (!word.isEmpty()) {
    bool plain = true;
    for (QChar c : word)
      if (!(c.isLetterOrNumber() || QStringLiteral("-_./:,+=@%").contains(c))) {
        plain = false;
        break;
      }
    if (plain) return word;
  }
  QString out = QStringLiteral("'");
  for (QChar c : word) {
    // Nothing can be escaped inside single quotes, so a quote closes them, adds an escaped quote
    // and opens them again: it's becomes 'it'\''s'.
    if (c == QLatin1Char('\''))
      out += QStringLiteral("'\\''");
    else
      out += c;
  }
  out += QLatin1Char('\'');
  return out;
}

namespace {

// A program beside the running one: exact name, then without regard to case,
// each with and without a trailing ".exe".
QString besideUs(const QString &word) {
  // The program's folder is known only with an application object; without one findProgram goes
  // straight on to PATH.
  if (!QCoreApplication::instance()) return QString();
  const QDir dir(QCoreApplication::applicationDirPath());
  QStringList names{word};
  if (word.endsWith(QStringLiteral(".exe"), Qt::CaseInsensitive)) names << word.chopped(4);
  for (const QString &n : names)
    if (dir.exists(n) && QFileInfo(dir.filePath(n)).isFile()) return dir.filePath(n);
  // Sorted, so that the pick between names differing only in case does not hang on the file
  // system's own order.
  const QStringList entries = dir.entryList(QDir::Files, QDir::Name);
  for (const QString &n : names)
    for (const QString &e : entries)
      if (e.compare(n, Qt::CaseInsensitive) == 0) return dir.filePath(e);
  return QString();
}

// Unlisted errors count as EXEC_INVALID_EXE, so a failure never gives a code above 31, which would
// read as started.
uint16_t codeForErrno(int e) {
  switch (e) {
    case ENOENT: return EXEC_FILE_NOT_FOUND;
    case ENOTDIR: return EXEC_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case ETXTBSY: return EXEC_ACCESS_DENIED;
    case ENOMEM:
    case E2BIG: return EXEC_TOO_LITTLE_MEMORY;
    case ENOEXEC:
    case ELIBBAD:
    case EISDIR: return EXEC_INVALID_EXE;
    case EAGAIN: return EXEC_OUT_OF_MEMORY;
    default: return EXEC_INVALID_EXE;
  }
}

// Why a path cannot be started, before trying it.
uint16_t checkPath(const QString &path) {
  const QFileInfo fi(path);
  if (!fi.exists()) return fi.absoluteDir().exists() ? EXEC_FILE_NOT_FOUND : EXEC_PATH_NOT_FOUND;
  // findProgram takes a word with a slash as soon as the path exists, so a folder can get this
  // far. Folders often carry the execute permission and would pass the next test.
  if (fi.isDir()) return EXEC_ACCESS_DENIED;
  if (!fi.isExecutable()) return EXEC_ACCESS_DENIED;
  return 0;
}

}  // namespace

QString findProgram(const QString &word) {
  if (word.isEmpty()) return QString();
  if (word.contains(QLatin1Char('/'))) {
    const QString abs = QFileInfo(word).absoluteFilePath();
    if (QFileInfo::exists(abs)) return abs;
    if (word.endsWith(QStringLiteral(".exe"), Qt::CaseInsensitive) && QFileInfo::exists(abs.chopped(4)))
      return abs.chopped(4);
    return QString();
  }
  const QString here = besideUs(word);
  if (!here.isEmpty()) return here;
  QString onPath = QStandardPaths::findExecutable(word);
  if (onPath.isEmpty() && word.endsWith(QStringLiteral(".exe"), Qt::CaseInsensitive))
    onPath = QStandardPaths::findExecutable(word.chopped(4));
  return onPath;
}

StartResult RealProgramStarts::start(const QString &program, const QStringList &arguments) {
  StartResult r;
  if (program.isEmpty()) return r;
  QString path = findProgram(program);
  if (path.isEmpty()) {
    r.code = program.contains(QLatin1Char('/'))
                 ? (QFileInfo(program).absoluteDir().exists() ? EXEC_FILE_NOT_FOUND : EXEC_PATH_NOT_FOUND)
                 : EXEC_FILE_NOT_FOUND;
    return r;
  }
  if (const uint16_t bad = checkPath(path)) {
    r.code = bad;
    return r;
  }
  // Everything the child needs is prepared before fork: it may only call
  // async-signal-safe functions.
  std::vector<QByteArray> store;
  store.push_back(QFile::encodeName(path));
  for (const QString &a : arguments) store.push_back(a.toLocal8Bit());
  std::vector<char *> argv;
  // argv points into store, so store must stay unchanged until execv has run. The first entry is
  // the found path, and execv needs the closing null.
  for (QByteArray &b : store) argv.push_back(b.data());
  argv.push_back(nullptr);

  int report[2];  // the grandchild's exec error, or EOF when exec succeeded
  // O_CLOEXEC makes a successful exec close the program's copy of the write end. Without it the
  // read loop below would wait for as long as the program runs.
  if (pipe2(report, O_CLOEXEC) != 0) {
    r.code = EXEC_OUT_OF_MEMORY;
    return r;
  }
  const pid_t child = fork();
  if (child < 0) {
    close(report[0]);
    close(report[1]);
    r.code = codeForErrno(errno) == EXEC_TOO_LITTLE_MEMORY ? EXEC_TOO_LITTLE_MEMORY : EXEC_OUT_OF_MEMORY;
    return r;
  }
  if (child == 0) {
    // Middle process: starts the program and leaves at once, so that the
    // program is adopted by init and never becomes our zombie.
    close(report[0]);
    // A new session takes the program out of our process group, so a Ctrl+C in our terminal does
    // not reach it.
    setsid();
    const pid_t grand = fork();
    if (grand < 0) {
      const int e = errno;
      (void)!write(report[1], &e, sizeof e);
      // _exit rather than exit, so that the forked copy does not run our exit handlers or flush
      // our buffered output a second time.
      _exit(1);
    }
    if (grand == 0) {
      execv(argv[0], argv.data());
      const int e = errno;
      (void)!write(report[1], &e, sizeof e);
      _exit(127);
    }
    // Marker and pid in one write, so that an exec error of the program
    // cannot come between them (pipe writes this small are atomic).
    const int32_t started[2] = {-1, static_cast<int32_t>(grand)};
    (void)!write(report[1], started, sizeof started);
    _exit(0);
  }
  // Our own copy of the write end must be closed before reading, or the pipe would never report
  // its end.
  close(report[1]);
  int status = 0;
  // This reaps only the middle process, which ends right after its own fork. The loop repeats the
  // wait when a signal interrupts it.
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  // Read everything: [-1, pid] from the middle process, then an errno if exec failed.
  std::vector<int32_t> words;
  int32_t w;
  for (;;) {
    const ssize_t got = read(report[0], &w, sizeof w);
    if (got == static_cast<ssize_t>(sizeof w)) {
      words.push_back(w);
      continue;
    }
    if (got < 0 && errno == EINTR) continue;
    break;
  }
  close(report[0]);
  // The two writers race, so the order of [-1, pid] and an errno is open;
  // each arrives whole.
  int execError = 0;
  // A pid is taken only after the marker -1, and errno values are positive. So [2, -1, 4711] and
  // [-1, 4711, 2] both give error 2 and pid 4711.
  for (size_t k = 0; k < words.size(); ++k) {
    if (words[k] == -1 && k + 1 < words.size())
      r.pid = words[++k];
    else if (words[k] > 0)
      execError = words[k];
  }
  // The error wins over a pid, since the fork may have worked and only the exec failed.
  if (execError) {
    r.code = codeForErrno(execError);
    r.pid = 0;
    return r;
  }
  r.code = r.pid ? EXEC_STARTED : EXEC_OUT_OF_MEMORY;
  return r;
}

namespace {
ProgramStartService *g_service = nullptr;
}  // namespace

ProgramStartService &programStartService() {
  static RealProgramStarts real;
  return g_service ? *g_service : real;
}

ProgramStartService *setProgramStartService(ProgramStartService *service) {
  ProgramStartService *old = g_service;
  g_service = service;
  return old;
}

ScriptedProgramStarts::ScriptedProgramStarts() : previous_(setProgramStartService(this)) {}

ScriptedProgramStarts::~ScriptedProgramStarts() { setProgramStartService(previous_); }

StartResult ScriptedProgramStarts::start(const QString &program, const QStringList &arguments) {
  StartResult r;
  r.code = EXEC_STARTED;
  if (!script_.empty()) {
    r.code = script_.front();
    script_.pop_front();
  }
  // Follows the scripted code: 33 gives the made-up pid 1, while 2 leaves the pid at 0.
  if (r.started()) r.pid = 1;
  // Recorded before the callback, so onStart already finds this start in starts(). Its reference
  // holds only until the next start is recorded.
  starts_.push_back(Start{program, arguments, r.code});
  if (onStart) onStart(starts_.back());
  return r;
}

StartResult startProgram(const QString &program, const QStringList &arguments) {
  return programStartService().start(program, arguments);
}

StartResult startProgram(const QString &commandLine) {
  const QStringList words = splitCommandLine(commandLine);
  // A blank line gives the default result, EXEC_FILE_NOT_FOUND, without asking the service.
  if (words.isEmpty()) return StartResult{};
  return startProgram(words.front(), words.mid(1));
}

uint16_t WinExec(std::string_view commandLine, uint16_t) { return startProgram(fromCp1252(commandLine)).code; }

}  // namespace platform
