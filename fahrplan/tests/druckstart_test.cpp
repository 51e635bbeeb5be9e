#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <functional>
#include <sys/types.h>

#include "datei.h"
#include "druckstart.h"
#include "platform/exec.h"
#include "platform/messagebox.h"
#include "platform/tests/testregistry.h"
#include "testhilfe.h"
#include "uikit/statuszeile.h"

using namespace platform;

namespace {
const QString NetzPlan = QStringLiteral(FAHRPLAN_TEST_DATA "/netz.pln");
const QString Titel = QStringLiteral("Fehler beim Aufruf des Druckprogramms!");
const QString StartTitel = QStringLiteral("Fehler bei Aufruf des Druckprogramms!");
}  // namespace

class DruckStartTest : public EditorProgrammTest {
  Q_OBJECT
  QByteArray tmpAlt;
  std::unique_ptr<QTemporaryDir> tmpOrdner;  // each test its own temporary folder: other tests make PLN files too

  QString status() const { return fenster->StatusZeile->HintText; }
  void kommando(const char *k) { einst->DruckKommando.SetValue(k); }
  // The plan of the test data, changed since loading.
  void geaenderterPlan() {
    fenster->WMUserParamLaden(NetzPlan);
    daten->ZuegeVeraendert();
    QVERIFY(daten->GetVeraendert());
  }

 private slots:
  void init() {
    tmpAlt = qgetenv("TMPDIR");
    tmpOrdner = std::make_unique<QTemporaryDir>();
    // A name Windows-1252 cannot hold: the print command gets the path's bytes unchanged.
    const QString tmp = tmpOrdner->filePath(QStringLiteral("Łódź 日本"));
    QVERIFY(QDir().mkpath(tmp));
    qputenv("TMPDIR", QFile::encodeName(tmp));
    starten();
    kommando("Ivrast %s");
    fenster->show();
  }
  void cleanup() {
    beenden();
    qputenv("TMPDIR", tmpAlt);
    tmpOrdner.reset();
  }

  void woerter_data() {
    QTest::addColumn<QString>("kommando");
    QTest::addColumn<QString>("datei");
    QTest::addColumn<QStringList>("woerter");
    QTest::addColumn<bool>("ersetzt");
    const QString p = QStringLiteral("/tmp/PLNAB12CD.TMP");
    QTest::newRow("Vorgabe") << "Ivrast %s" << p << QStringList{"Ivrast", p} << true;
    QTest::newRow("ohne") << "druck -x" << p << QStringList{"druck", "-x"} << false;
    QTest::newRow("zweimal") << "druck %s %s" << p << QStringList{"druck", p, p} << true;
    QTest::newRow("gemischt") << "druck %S --plan=%s" << p << QStringList{"druck", p, "--plan=" + p} << true;
    QTest::newRow("am Ende") << "druck -f%s" << p << QStringList{"druck", "-f" + p} << true;
    QTest::newRow("Name mit %s") << "x %s%s"
                                 << "/t/a%sb" << QStringList{"x", "/t/a%sb/t/a%sb"} << true;
    QTest::newRow("Name mit Blank") << "x %s"
                                    << "/t/mit leer" << QStringList{"x", "/t/mit leer"} << true;
    QTest::newRow("keine Shell") << "x '%s;rm -rf ~' $(y)" << p << QStringList{"x", p + ";rm -rf ~", "$(y)"} << true;
    QTest::newRow("Prozent allein") << "x 100% %%s" << p << QStringList{"x", "100%", "%" + p} << true;
    QTest::newRow("leer") << "" << p << QStringList{} << false;
    // Only 255 characters count: a placeholder behind them is gone.
    QTest::newRow("zu lang") << "x " + QString(253, 'a') + "%s" << p << QStringList{"x", QString(253, 'a')} << false;
  }
  void woerter() {
    QFETCH(QString, kommando);
    QFETCH(QString, datei);
    QFETCH(QStringList, woerter);
    QFETCH(bool, ersetzt);
    bool e = !ersetzt;
    QCOMPARE(DruckKommandoWoerter(kommando, datei, &e), woerter);
    QCOMPARE(e, ersetzt);
  }

  void fehlerTexte_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << "Zu wenig freier Speicher, ausführbare Datei beschädigt, oder ungültige Relokationen";
    QTest::newRow("2") << 2 << "Datei nicht gefunden";
    QTest::newRow("3") << 3 << "Pfand nicht gefunden";
    QTest::newRow("11") << 11 << "Ungültige EXE-Datei";
    QTest::newRow("21") << 21 << "Anwendung benötigt 32-Bit-Erweiterungen";
    QTest::newRow("7") << 7 << "Undokumentierter Fehler #7";
    QTest::newRow("31") << 31 << "Undokumentierter Fehler #31";
  }
  void fehlerTexte() {
    QFETCH(int, code);
    QFETCH(QString, text);
    QCOMPARE(StartFehlerText(uint16_t(code)), text);
  }

  // The default command from the menu: the program gets the private copy; the
  // plan stays changed and keeps its file, so quitting still asks.
  void vorgabe() {
    geaenderterPlan();
    const QString titel = fenster->windowTitle();
    ScriptedProgramStarts starts;
    QString pfad;
    starts.onStart = [&](const ScriptedProgramStarts::Start &s) {
      QCOMPARE(s.program, QStringLiteral("Ivrast"));
      QCOMPARE(s.arguments.size(), 1);
      pfad = s.arguments.first();
      const QFileInfo fi(pfad);
      QCOMPARE(fi.absolutePath(), QDir(QDir::tempPath()).absolutePath());
      QVERIFY(fi.absolutePath().endsWith(QStringLiteral("/Łódź 日本")));
      QVERIFY(QRegularExpression("^PLN\\w{6}\\.TMP$").match(fi.fileName()).hasMatch());
      QCOMPARE(fi.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
               QFile::Permissions());
      QFile f(pfad);
      QVERIFY(f.open(QIODevice::ReadOnly));
      const std::string text = PlanDateiText(*daten);
      QCOMPARE(f.readAll(), QByteArray(text.data(), qsizetype(text.size())));
      QCOMPARE(status(), QStringLiteral("rufe Druckprogramm auf..."));
    };
    ScriptedMessageBoxes boxen;
    fenster->MenuAction(Cmd::CMDrucken)->trigger();
    QCOMPARE(starts.starts().size(), size_t(1));
    QVERIFY(boxen.boxes().empty());
    QCOMPARE(status(), QStringLiteral("Druckprogramm wurde erfolgreich gestartet."));
    // The print program deletes the file after use.
    QVERIFY(QFile::exists(pfad));
    QFile::remove(pfad);
    QVERIFY(daten->GetVeraendert());
    QCOMPARE(fenster->dateiname, NetzPlan);
    QVERIFY(fenster->dateinamegueltig);
    QCOMPARE(fenster->windowTitle(), titel);
    boxen.answer(IDCANCEL);
    QVERIFY(!fenster->canclose());
    QCOMPARE(boxen.last().caption, QStringLiteral("Achtung!"));
  }

  // Start errors by code; the file goes again. A command without a placeholder
  // starts the program alone and keeps no file either.
  void startFehler() {
    geaenderterPlan();
    const QDir tmp(QDir::tempPath());
    const QStringList vorher = tmp.entryList({"PLN*.TMP"}, QDir::Files);
    ScriptedProgramStarts starts;
    ScriptedMessageBoxes boxen;
    for (uint16_t code : {2, 0, 20, 4711 % 32}) {
      starts.answer(code);
      QVERIFY(!StartDruckProgramm(fenster.get(), *daten, *einst));
      QCOMPARE(boxen.last().caption, StartTitel);
      QCOMPARE(boxen.last().text, StartFehlerText(code));
      QVERIFY(boxen.last().taskModal());
      QCOMPARE(status(), StartTitel);
    }
    kommando("druck -q");
    QVERIFY(StartDruckProgramm(fenster.get(), *daten, *einst));
    QCOMPARE(starts.starts().back().arguments, QStringList{"-q"});
    QCOMPARE(tmp.entryList({"PLN*.TMP"}, QDir::Files), vorher);
    QVERIFY(daten->GetVeraendert());
  }

  // A command naming a program that does not exist, started for real; and one
  // naming nothing.
  void fehlendesProgramm() {
    ScriptedMessageBoxes boxen;
    kommando("fahrplan-druck-gibt-es-nicht %s");
    QVERIFY(!StartDruckProgramm(fenster.get(), *daten, *einst));
    QCOMPARE(boxen.last().text, QStringLiteral("Datei nicht gefunden"));
    kommando("  ");
    QVERIFY(!StartDruckProgramm(fenster.get(), *daten, *einst));
    QCOMPARE(boxen.last().text, QStringLiteral("Datei nicht gefunden"));
  }

  // An unusable temporary folder: the messages, no start, the plan as it was.
  void schreibFehler() {
    geaenderterPlan();
    QTemporaryDir d;
    qputenv("TMPDIR", (d.path() + "/fehlt").toLocal8Bit());
    ScriptedProgramStarts starts;
    ScriptedMessageBoxes boxen;
    QVERIFY(!StartDruckProgramm(fenster.get(), *daten, *einst));
    QVERIFY(starts.starts().empty());
    QCOMPARE(boxen.boxes().size(), size_t(1));
    QCOMPARE(boxen.last().caption, Titel);
    QCOMPARE(boxen.last().text,
             QStringLiteral("Das Schreiben des Fahrplans in eine temporäre Datei ist fehlgeschlagen"));
    QVERIFY(boxen.last().taskModal());
    QCOMPARE(status(), QStringLiteral("Das Schreiben der temporären Fahrplandatei ist fehlgeschlagen"));
    QVERIFY(daten->GetVeraendert());
    QCOMPARE(fenster->dateiname, NetzPlan);
  }

  // The real start: a program on PATH gets the file's path as its one argument.
  void echterStart() {
    QTemporaryDir d;
    const QString prog = d.filePath("fp-testdruck");
    const QString aus = d.filePath("aus.pln");
    {
      QFile f(prog);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(QStringLiteral("#!/bin/sh\ncp \"$1\" '%1.teil' && mv '%1.teil' '%1'\nrm -f \"$1\"\n").arg(aus).toUtf8());
    }
    QFile::setPermissions(prog, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray pathAlt = qgetenv("PATH");
    qputenv("PATH", d.path().toLocal8Bit() + ":" + pathAlt);
    fenster->WMUserParamLaden(NetzPlan);
    kommando("fp-testdruck %s");
    ScriptedMessageBoxes boxen;
    const bool ok = StartDruckProgramm(fenster.get(), *daten, *einst);
    qputenv("PATH", pathAlt);
    QVERIFY(ok);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(aus), 10000);
    QFile f(aus);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const std::string text = PlanDateiText(*daten);
    QCOMPARE(f.readAll(), QByteArray(text.data(), qsizetype(text.size())));
  }

  // The default command through the real program start: it finds the print
  // program beside the running one (Ivrast, a link to druck), which runs on the
  // private copy. The program waits for its user, so it is ended here.
  void vorgabeStartetDruckprogramm() {
    const QString druck = QFileInfo(QDir(QCoreApplication::applicationDirPath()).filePath("druck")).canonicalFilePath();
    QVERIFY2(!druck.isEmpty(), "druck is not built beside the tests");
    struct Mitschrift : ProgramStartService {
      RealProgramStarts echt;
      ProgramStartService *vorher = setProgramStartService(this);
      QString programm;
      QStringList argumente;
      StartResult r;
      ~Mitschrift() override { setProgramStartService(vorher); }
      // The program gets /dev/null as its output, so that it never holds the
      // test's output open, not even when the test dies.
      StartResult start(const QString &p, const QStringList &a) override {
        programm = p;
        argumente = a;
        std::fflush(stdout);
        std::fflush(stderr);
        const int aus = ::dup(1), fehler = ::dup(2), nichts = ::open("/dev/null", O_WRONLY);
        ::dup2(nichts, 1);
        ::dup2(nichts, 2);
        r = echt.start(p, a);
        ::dup2(aus, 1);
        ::dup2(fehler, 2);
        for (int fd : {aus, fehler, nichts}) ::close(fd);
        return r;
      }
    } start;
    geaenderterPlan();
    ScriptedMessageBoxes boxen;
    QVERIFY(StartDruckProgramm(fenster.get(), *daten, *einst));
    QVERIFY(boxen.boxes().empty());
    QCOMPARE(status(), QStringLiteral("Druckprogramm wurde erfolgreich gestartet."));
    QCOMPARE(start.programm, QStringLiteral("Ivrast"));
    QCOMPARE(start.argumente.size(), 1);
    const QString datei = start.argumente.first();
    QVERIFY(start.r.pid > 0);
    const pid_t pid = pid_t(start.r.pid);
    auto laeuft = [pid] {
      QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
      if (!stat.open(QIODevice::ReadOnly)) return false;
      const QByteArray s = stat.readAll();
      const qsizetype k = s.lastIndexOf(')');
      return k > 0 && k + 2 < s.size() && s.at(k + 2) != 'Z' && s.at(k + 2) != 'X';
    };
    auto argumente = [pid] {
      QFile f(QStringLiteral("/proc/%1/cmdline").arg(pid));
      return f.open(QIODevice::ReadOnly) ? f.readAll().split('\0') : QList<QByteArray>();
    };
    // The program waits for its user: it is ended on every way out of the
    // test, or it would hold the test's output open after the test ended.
    struct Beenden {
      pid_t pid;
      std::function<bool()> laeuft;
      QString datei;
      ~Beenden() {
        ::kill(pid, SIGTERM);
        for (int i = 0; i < 500 && laeuft(); ++i) QTest::qWait(10);
        QFile::remove(datei);
      }
    } beenden{pid, laeuft, datei};
    // The program that runs is druck, started under the name Ivrast with the
    // copy (the arguments appear a moment after the program file).
    QTRY_VERIFY_WITH_TIMEOUT(
        QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).canonicalFilePath() == druck && argumente().size() >= 2,
        5000);
    const QList<QByteArray> argv = argumente();
    QCOMPARE(QFileInfo(QString::fromLocal8Bit(argv[0])).fileName(), QStringLiteral("Ivrast"));
    QCOMPARE(QString::fromLocal8Bit(argv[1]), datei);
    QVERIFY(QFile::exists(datei));
    // Still running a moment later: it did not stop at a start error.
    QTest::qWait(300);
    QVERIFY(laeuft());
    QVERIFY(daten->GetVeraendert());
  }
};

REGISTER_TEST(DruckStartTest);
#include "druckstart_test.moc"
