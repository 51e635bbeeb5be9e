/*
 * Runs the built print program as a child process and checks its exit code, its output text and
 * the files it leaves behind. Druck starts a run with a prepared environment and returns a Lauf;
 * Werkzeug calls outside tools such as pdftotext to read the PDFs back. The tests range from
 * successful prints to refused outputs, an unusable Druck.ini and bad command lines. They share
 * one temporary folder and the configuration path in it, so a test that writes a Druck.ini there
 * has to remove it again, while tests that damage files make a folder of their own.
 */
#include <QDate>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include "platform/profile.h"
#include "platform/tests/testregistry.h"
#include "testhilfe.h"

namespace {

// Negative codes come from the harness: -1 for a run that was killed after the time limit, -2 for
// one that crashed. Neither equals an exit code expected here, so both make the comparison fail.
struct Lauf {
  int code = -1;
  QString aus, fehler;
};

// Without a display unless mitAnzeige (then offscreen: a window would open and
// wait, so the run is given little time).
Lauf Druck(const QStringList &args, const QString &config, bool mitAnzeige = false, const QString &ordner = {}) {
  QProcess p;
  if (!ordner.isEmpty()) p.setWorkingDirectory(ordner);
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // Points the program at the test's own Druck.ini folder, so the options of the user running the
  // tests have no influence.
  env.insert("FAHRPLAN_CONFIG_DIR", config);
  env.remove("QT_QPA_PLATFORM");  // batch mode needs no display
  env.remove("DISPLAY");
  if (mitAnzeige) env.insert("QT_QPA_PLATFORM", "offscreen");
  p.setProcessEnvironment(env);
  p.start(QStringLiteral(DRUCK_PROGRAMM), args);
  if (!p.waitForFinished(mitAnzeige ? 15000 : 60000)) {
    p.kill();
    // Waits for the killed process to end before p is destroyed.
    p.waitForFinished();
    return {-1, {}, QStringLiteral("(hängt)")};
  }
  // exitCode() means something after a normal exit alone, so a crash is mapped to -2 first.
  return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2, QString::fromUtf8(p.readAllStandardOutput()),
          QString::fromUtf8(p.readAllStandardError())};
}

// Returns what the tool wrote to standard output. A tool that cannot be started or runs over 30
// seconds is not reported separately; the caller then gets an empty or partial text.
QString Werkzeug(const QString &prog, const QStringList &args) {
  QProcess p;
  p.start(prog, args);
  p.waitForFinished(30000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

class BatchTest : public QObject {
  Q_OBJECT
  QTemporaryDir dir;
  QString config() { return dir.filePath("cfg"); }

 private slots:
  // A skip in initTestCase skips the whole class, also the tests that never call pdftotext.
  void initTestCase() {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) QSKIP("poppler-utils missing");
  }

  void einePdfSeiteJeLinie() {
    const QString pdf = dir.filePath("alle.pdf");
    const Lauf l = Druck({"--pdf", pdf, Fixture("klein.pln")}, config());
    QCOMPARE(l.code, 0);
    // Without --linie the plan's two lines get a page each; naming both with --linie puts them on
    // one page, as the next test checks.
    QCOMPARE(Seiten(pdf), 2);
    // Turned names come out in pieces; the words are there.
    const QString text = Werkzeug("pdftotext", {"-raw", pdf, "-"});
    for (const char *name : {"Altdorf", "Bergheim", "Cstadt", "IC", "RB"}) QVERIFY2(text.contains(name), name);
    // The second page (blau: Altdorf - Bergheim) has no Cstadt.
    QVERIFY(!Werkzeug("pdftotext", {"-f", "2", "-l", "2", pdf, "-"}).contains("Cstadt"));
    // Its header line in the top margin (4 % of 842 points): title, line, file, date.
    const QString kopf = Werkzeug("pdftotext", {"-f", "2", "-l", "2", "-y", "0", "-H", "33", "-W", "595", pdf, "-"});
    const QString heute = QDate::currentDate().toString("dd.MM.yyyy");
    // simplified() turns the line breaks and the form feed of pdftotext into single spaces, so the
    // header compares as one string.
    QVERIFY2(kopf.simplified() == "klein - Kurzbahn – Linie: Kurzbahn – Datei: klein.pln – " + heute, qPrintable(kopf));
  }

  void linienNebeneinanderUndFarbtext() {
    // This has to be written before the run, which reads the option from the Druck.ini in the
    // folder given to it.
    QVERIFY(platform::writeProfileString("Bildoption", "Farbe_dranschreiben", std::string("Farbe_hinter"),
                                         config() + "/Druck.ini"));
    const QString pdf = dir.filePath("blatt.pdf"), svg = dir.filePath("blatt.svg"), png = dir.filePath("blatt.png");
    const Lauf l = Druck({"--linie", "blau:gedreht", "--linie", "rot", "--pdf", pdf, "--svg", svg, "--png", png,
                          "--dpi", "300", Fixture("klein.pln")},
                         config());
    QCOMPARE(l.code, 0);
    QCOMPARE(Seiten(pdf), 1);
    // Turned text comes out letter by letter.
    QVERIFY(Werkzeug("pdftotext", {"-raw", pdf, "-"}).remove(QRegularExpression("\\s")).contains("IC5[blau]"));
    QFile s(svg);
    QVERIFY(s.open(QIODevice::ReadOnly));
    QVERIFY(s.readAll().contains("Bergheim"));
    const QImage bild(png);
    // A4 is 210 mm wide: 210 / 25.4 * 300 = 2480.3 pixels, hence the tolerance of one. An image
    // that failed to load has width 0 and fails here too.
    QVERIFY(std::abs(bild.width() - 2480) <= 1);  // A4 at 300 dpi
    // config() is shared with the other tests, which would otherwise print with this option.
    QFile::remove(config() + "/Druck.ini");
  }

  void fehlerUndRueckgabewerte() {
    QTemporaryDir d;
    const QString ohneZuege = PlanSchreiben(d.filePath("leer.pln"), KleinerPlan({}));
    const QString kaputt = PlanSchreiben(d.filePath("kaputt.pln"), {"kein Fahrplan"});
    const QString out = d.filePath("x.pdf");
    struct Fall {
      QStringList args;
      int code;
      const char *meldung;
    };
    // The expected codes fall into groups: 1 for a bad command line, 2 for a plan that cannot be
    // loaded, 3 for content that cannot be printed, 4 for an output that cannot be used.
    const Fall faelle[] = {
        {{"--pdf", out, kaputt}, 2, "kaputt.pln"},
        {{"--pdf", out, d.filePath("fehlt.pln")}, 2, "fehlt.pln"},
        {{"--pdf", out, ohneZuege}, 3, "keine Züge"},
        {{"--linie", "gelb", "--pdf", out, Fixture("klein.pln")}, 3, "gelb"},
        // The PDF fits, the PNG of the second format does not: neither is written.
        {{"--pdf", out, "--dpi", "50", "--png", d.filePath("x.png"), "--linie", "rot", "--linie", "blau",
          Fixture("klein.pln")},
         3,
         "passt in der Breite nicht"},
        // The second output cannot be written: the first is not written either.
        {{"--pdf", out, "--svg", d.filePath("nichtda/x.svg"), Fixture("klein.pln")}, 4, "nichtda"},
        {{"--pdf", out, "--pdf", d.filePath("./x.pdf"), Fixture("klein.pln")}, 4, "dieselbe Datei"},
        {{"--linie", "lila", "--pdf", out, Fixture("klein.pln")}, 1, "lila"},
        {{"--pdf", out}, 1, "keine Fahrplandatei"},
    };
    for (const Fall &f : faelle) {
      const Lauf l = Druck(f.args, config());
      QVERIFY2(l.code == f.code, qPrintable(f.args.join(' ') + " -> " + QString::number(l.code) + " " + l.fehler));
      QVERIFY2(l.fehler.contains(QString::fromUtf8(f.meldung)), qPrintable(l.fehler));
    }
    // Checked once after the loop: the cases share this path and the test does not delete it in
    // between.
    QVERIFY(!QFile::exists(out));
    QVERIFY(!QFile::exists(d.filePath("x.png")));
  }

  // No output over an input, under whatever name: exit 4, the plan and
  // Druck.ini stay as they were.
  void ausgabeUeberEingabe() {
    QTemporaryDir d;
    const QString plan = d.filePath("plan.pln"), cfg = d.filePath("cfg"), ini = cfg + "/Druck.ini";
    QVERIFY(QFile::copy(Fixture("klein.pln"), plan));
    QVERIFY(QFile::link(plan, d.filePath("link.pln")));
    // A hard link has a path of its own and no link target to resolve, so comparing paths cannot
    // reveal that it is the plan; the identity of the file has to be compared.
    QVERIFY(::link(QFile::encodeName(plan).constData(), QFile::encodeName(d.filePath("hart.pln")).constData()) == 0);
    QVERIFY(QDir().mkpath(cfg));
    QFile vorher(plan);
    QVERIFY(vorher.open(QIODevice::ReadOnly));
    const QByteArray inhalt = vorher.readAll();
    const QString ordnerName = QFileInfo(d.path()).fileName();
    // The relative names are resolved in d, which is passed to Druck as the working directory. The
    // case with a.pdf has a usable first output and a colliding second one.
    const QStringList faelle[] = {
        {"--pdf", "plan.pln", "plan.pln"},
        {"--svg", "plan.pln", "--linie", "rot", "plan.pln"},
        {"--png", "plan.pln", "--linie", "blau", "plan.pln"},
        {"--pdf", "./plan.pln", "plan.pln"},
        {"--pdf", plan, "plan.pln"},
        {"--pdf", "../" + ordnerName + "/plan.pln", "plan.pln"},
        {"--pdf", "link.pln", "plan.pln"},
        {"--pdf", "plan.pln", "link.pln"},
        {"--pdf", "hart.pln", "plan.pln"},
        {"--pdf", "a.pdf", "--svg", "plan.pln", "--linie", "rot", "plan.pln"},
        {"--pdf", "cfg/Druck.ini", "plan.pln"},
    };
    // The round without Druck.ini comes first, because the file written for the second round
    // stays. In the first round its path must be refused as an output although no such file exists
    // yet.
    for (const bool mitIni : {false, true}) {
      if (mitIni) QVERIFY(platform::writeProfileString("Bildoption", "Strichbreite", std::string("6"), ini));
      QFile i(ini);
      const QByteArray iniVorher = i.open(QIODevice::ReadOnly) ? i.readAll() : QByteArray();
      i.close();
      for (const QStringList &args : faelle) {
        const Lauf l = Druck(args, cfg, false, d.path());
        QVERIFY2(l.code == 4, qPrintable(args.join(' ') + " -> " + QString::number(l.code) + " " + l.fehler));
        QVERIFY2(l.fehler.contains("Eingabedatei"), qPrintable(l.fehler));
        QFile nachher(plan);
        QVERIFY(nachher.open(QIODevice::ReadOnly));
        QCOMPARE(nachher.readAll(), inhalt);
        // Shows that the link itself was not replaced by a regular file, which reading the plan
        // would not reveal.
        QCOMPARE(QFileInfo(d.filePath("link.pln")).symLinkTarget(), plan);
        // In the first round opening normally fails; readAll() then returns an empty array, equal
        // to iniVorher. Had the run created a Druck.ini with content, the comparison would fail.
        QVERIFY(i.open(QIODevice::ReadOnly) || !mitIni);
        QCOMPARE(i.readAll(), iniVorher);
        i.close();
      }
    }
    QVERIFY(!QFile::exists(d.filePath("a.pdf")));
  }

  // Outputs that are no regular file are refused and stay what they are.
  void keineGewoehnlicheDatei() {
    QTemporaryDir d;
    const QString fifo = d.filePath("fifo"), ordner = d.filePath("ordner");
    QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
    QVERIFY(QDir().mkpath(ordner));
    QVERIFY(QFile::link(fifo, d.filePath("zumfifo.pdf")));
    // A link whose target does not exist. Writing through it would create "fehlt", which the last
    // check of this test rules out.
    QVERIFY(QFile::link(d.filePath("fehlt"), d.filePath("insleere.pdf")));
    struct Fall {
      QStringList args;
      const char *meldung;
    };
    const Fall faelle[] = {
        {{"--pdf", fifo}, "keine gewöhnliche Datei"},
        {{"--svg", fifo, "--linie", "rot"}, "keine gewöhnliche Datei"},
        {{"--pdf", d.filePath("zumfifo.pdf")}, "keine gewöhnliche Datei"},
        {{"--png", ordner, "--linie", "rot"}, "Ordner"},
        {{"--pdf", d.filePath("insleere.pdf")}, "Verweis"},
    };
    for (const Fall &f : faelle) {
      const Lauf l = Druck(f.args + QStringList{Fixture("klein.pln")}, config());
      QVERIFY2(l.code == 4, qPrintable(f.args.join(' ') + " -> " + QString::number(l.code) + " " + l.fehler));
      QVERIFY2(l.fehler.contains(QString::fromUtf8(f.meldung)), qPrintable(l.fehler));
    }
    // lstat does not follow links, so a FIFO replaced by a link would be noticed as well.
    struct stat st {};
    QVERIFY(::lstat(QFile::encodeName(fifo).constData(), &st) == 0 && S_ISFIFO(st.st_mode));
    QVERIFY(QFileInfo(ordner).isDir());
    QVERIFY(!QFile::exists(d.filePath("fehlt")));
  }

  // A Druck.ini that is a FIFO or far too large is not read: the run says so
  // and prints with the default options, without hanging or filling the memory.
  void feindlichesDruckIni() {
    QTemporaryDir d;
    const QString cfg = d.filePath("cfg"), ini = cfg + "/Druck.ini";
    QVERIFY(QDir().mkpath(cfg));
    for (const bool fifo : {true, false}) {
      // Clears the FIFO of the first round; opening it for writing below would block while nobody
      // reads from it.
      QFile::remove(ini);
      if (fifo) {
        QVERIFY(::mkfifo(QFile::encodeName(ini).constData(), 0600) == 0);
      } else {
        QFile f(ini);
        // 3 << 30 is 3221225472 bytes (3 GiB), more than a 32-bit int holds, hence the cast before
        // the shift.
        QVERIFY(f.open(QIODevice::WriteOnly) && f.resize(qint64(3) << 30));  // sparse: no disk space
      }
      const QString out = d.filePath(fifo ? "fifo.pdf" : "gross.pdf");
      // A run that blocked on opening the FIFO would be killed after 60 seconds and come back with
      // code -1.
      const Lauf l = Druck({"--pdf", out, Fixture("klein.pln")}, cfg);
      QVERIFY2(l.code == 0, qPrintable(QString::number(l.code) + " " + l.fehler));
      QVERIFY2(l.fehler.contains("Druck.ini"), qPrintable(l.fehler));
      QCOMPARE(Seiten(out), 2);
    }
  }

  // Every bad command line ends with exit 1 and the usage, before a window or
  // a display is needed.
  void falscheSchalter() {
    const QString out = dir.filePath("s.pdf");
    const QString plan = Fixture("klein.pln");
    const QStringList faelle[] = {
        {"--pfd", out, plan},
        {"--frobnicate", plan},
        {"--", plan},
        {plan, "-x"},
        {"--pdf", out, "--bunt", plan},
        {"--pdf", out, "--linie", "rot", "--linie", "rot:gedreht", plan},
        {"--pdf", out, plan, plan},
        {"--pdf=", plan},
        {"--help=ja", plan},
        {"--pdf"},
    };
    // With the offscreen platform a window could open and wait; such a run ends after 15 seconds
    // with code -1 instead of 1, which shows that the arguments were not rejected first.
    for (const QStringList &args : faelle)
      for (const bool anzeige : {false, true}) {
        const Lauf l = Druck(args, config(), anzeige);
        QVERIFY2(l.code == 1, qPrintable(args.join(' ') + " -> " + QString::number(l.code) + " " + l.fehler));
        QVERIFY2(l.fehler.contains("Aufruf: druck FAHRPLANDATEI"), qPrintable(l.fehler));
      }
    QVERIFY(!QFile::exists(out));
  }

  // Requested help goes to standard output with code 0, whereas the usage after a bad command line
  // is expected on standard error.
  void hilfe() {
    const Lauf l = Druck({"--help"}, config());
    QCOMPARE(l.code, 0);
    QVERIFY(l.aus.contains("Rückgabewert"));
    QVERIFY(l.aus.contains("--linie FARBE"));
  }
};

REGISTER_TEST(BatchTest);
#include "batch_test.moc"
