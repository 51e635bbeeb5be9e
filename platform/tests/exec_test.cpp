/*
 * Exercises the path from a command line to a running program: splitting into words, finding the
 * program, starting it, and the error codes when that fails. Small scripts written into a
 * temporary folder serve as the programs, so the results do not depend on what is installed, apart
 * from sh. No shell may interpret the command line on the way.
 */
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include "platform/exec.h"
#include "testregistry.h"

using namespace platform;

namespace {

// With executable false the file lacks the owner's execute bit, which the access-denied case
// needs. A failing QVERIFY returns from this helper only, not from the test that called it.
void writeScript(const QString &path, const QByteArray &body, bool executable = true) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(body);
  f.close();
  QFile::Permissions p = QFile::ReadOwner | QFile::WriteOwner;
  if (executable) p |= QFile::ExeOwner;
  f.setPermissions(p);
}

}  // namespace

class ExecTest : public QObject {
  Q_OBJECT
  QTemporaryDir dir_;

 private slots:
  void splitLikeAShell_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<bool>("ok");
    QTest::newRow("blanks") << "  Ivrast   /tmp/PLNAB.TMP \t" << QStringList{"Ivrast", "/tmp/PLNAB.TMP"} << true;
    // After the C++ escapes the last word reads 'it'\''s': a quoted piece, an escaped quote and a
    // second quoted piece, glued into it's.
    QTest::newRow("single quotes") << "a 'b c' 'it'\\''s'" << QStringList{"a", "b c", "it's"} << true;
    // Within double quotes the backslash escapes a quote, but \n stays two characters and $HOME is
    // not expanded.
    QTest::newRow("double quotes") << "x \"a \\\"b\\\" \\n $HOME\"" << QStringList{"x", "a \"b\" \\n $HOME"} << true;
    QTest::newRow("backslash") << "a\\ b c\\\\d" << QStringList{"a b", "c\\d"} << true;
    // Adjoining pieces form one word, and an empty pair of quotes still counts as a word.
    QTest::newRow("glued") << "pre\"mid\"'post' \"\"" << QStringList{"premidpost", ""} << true;
    QTest::newRow("no shell") << "a;b|c $(rm) `x` *" << QStringList{"a;b|c", "$(rm)", "`x`", "*"} << true;
    // An unclosed quote still yields the words read so far; only the flag reports the error.
    QTest::newRow("open quote") << "a 'b c" << QStringList{"a", "b c"} << false;
    QTest::newRow("empty") << "   " << QStringList{} << true;
  }
  void splitLikeAShell() {
    QFETCH(QString, line);
    QFETCH(QStringList, words);
    QFETCH(bool, ok);
    // Starts as the opposite of the expected value, so the test fails if the function leaves it
    // unset.
    bool good = !ok;
    QCOMPARE(splitCommandLine(line, &good), words);
    QCOMPARE(good, ok);
  }

  void quoteWordRoundTrips() {
    for (const QString &w : {QStringLiteral("/tmp/a b/it's $x.TMP"), QStringLiteral(""), QStringLiteral("plain.pln")})
      QCOMPARE(splitCommandLine(QStringLiteral("prog ") + quoteWord(w)), QStringList({"prog", w}));
  }

  void startErrors_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("code");
    QTest::newRow("missing program") << "fahrplan-gibt-es-nicht-4711 x" << int(EXEC_FILE_NOT_FOUND);
    QTest::newRow("missing file") << dir_.filePath("fehlt") << int(EXEC_FILE_NOT_FOUND);
    // Here the folder itself is missing, which has its own code, unlike a missing file in an
    // existing folder.
    QTest::newRow("missing folder") << dir_.filePath("gibtsnicht/prog") << int(EXEC_PATH_NOT_FOUND);
    QTest::newRow("not executable") << dir_.filePath("plain.sh") << int(EXEC_ACCESS_DENIED);
    QTest::newRow("folder") << dir_.path() << int(EXEC_ACCESS_DENIED);
    QTest::newRow("no program format") << dir_.filePath("junk.bin") << int(EXEC_INVALID_EXE);
    QTest::newRow("empty line") << "" << int(EXEC_FILE_NOT_FOUND);
  }
  void startErrors() {
    QFETCH(QString, line);
    QFETCH(int, code);
    // The data rows hold only paths; the files they name are written here, before the start is
    // tried.
    writeScript(dir_.filePath("plain.sh"), "#!/bin/sh\n", false);
    writeScript(dir_.filePath("junk.bin"), QByteArray("\x7f\x01\x02garbage", 10));
    QCOMPARE(int(startProgram(line).code), code);
  }

  void startsWithArgumentsAndNoShell() {
    const QString script = dir_.filePath("mit leer.sh");
    writeScript(script, "#!/bin/sh\nprintf '%s|' \"$@\" > \"$1.out\"\n");
    const QString arg = dir_.filePath("a b;$(x)");
    const StartResult r = startProgram(quoteWord(script) + " " + quoteWord(arg) + " '*'");
    QVERIFY(r.started());
    // By the WinExec convention, values up to 31 are errors.
    QVERIFY(r.code > 31);
    QVERIFY(r.pid > 0);
    const auto output = [&] {
      QFile out(arg + ".out");
      return out.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(out.readAll()) : QString();
    };
    // The program runs beside the test, so its output file is polled. Both arguments must come
    // back literally, with $(x) not executed and * not expanded.
    QTRY_COMPARE(output(), arg + "|*|");
  }

  // A program beside the running one comes first, matched without regard to case
  // and with the ".exe" of old command lines left out.
  void findsProgramBesideUs() {
    // The random number keeps the name apart from other files in the application's folder.
    const QString name = QStringLiteral("FpTestProg%1").arg(QRandomGenerator::global()->generate());
    const QString here = QDir(QCoreApplication::applicationDirPath()).filePath(name);
    writeScript(here, "#!/bin/sh\n");
    QCOMPARE(findProgram(name.toLower() + ".EXE"), here);
    QFile::remove(here);
    QVERIFY(findProgram(QStringLiteral("sh")).endsWith(QStringLiteral("/sh")));
  }

  void winExecTakesCp1252() {
    writeScript(dir_.filePath("\xC3\xBC.sh"), "#!/bin/sh\n");                // "ü.sh" on disk (UTF-8 name)
    // The file name on disk is UTF-8 while the line holds the single byte 0xFC, so the start
    // succeeds only if the line is converted first.
    const std::string line = (dir_.path() + "/").toStdString() + "\xFC.sh";  // Windows-1252 "ü"
    QVERIFY(WinExec(line) > 31);
    QCOMPARE(int(WinExec("fahrplan-gibt-es-nicht-4711")), int(EXEC_FILE_NOT_FOUND));
  }
};

REGISTER_TEST(ExecTest);
#include "exec_test.moc"
