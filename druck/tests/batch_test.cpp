#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "platform/profile.h"
#include "platform/tests/testregistry.h"
#include "testhilfe.h"

namespace {

struct Lauf {
  int code = -1;
  QString aus, fehler;
};

// Without a display unless mitAnzeige (then offscreen: a window would open and
// wait, so the run is given little time).
Lauf Druck(const QStringList &args, const QString &config, bool mitAnzeige = false) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("FAHRPLAN_CONFIG_DIR", config);
  env.remove("QT_QPA_PLATFORM");  // batch mode needs no display
  env.remove("DISPLAY");
  if (mitAnzeige) env.insert("QT_QPA_PLATFORM", "offscreen");
  p.setProcessEnvironment(env);
  p.start(QStringLiteral(DRUCK_PROGRAMM), args);
  if (!p.waitForFinished(mitAnzeige ? 15000 : 60000)) {
    p.kill();
    p.waitForFinished();
    return {-1, {}, QStringLiteral("(hängt)")};
  }
  return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2, QString::fromUtf8(p.readAllStandardOutput()),
          QString::fromUtf8(p.readAllStandardError())};
}

QString Werkzeug(const QString &prog, const QStringList &args) {
  QProcess p;
  p.start(prog, args);
  p.waitForFinished(30000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

int Seiten(const QString &pdf) {
  const QString info = Werkzeug("pdfinfo", {pdf});
  for (const QString &z : info.split('\n'))
    if (z.startsWith("Pages:")) return z.mid(6).trimmed().toInt();
  return -1;
}

}  // namespace

class BatchTest : public QObject {
  Q_OBJECT
  QTemporaryDir dir;
  QString config() { return dir.filePath("cfg"); }

 private slots:
  void initTestCase() {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) QSKIP("poppler-utils missing");
  }

  void einePdfSeiteJeLinie() {
    const QString pdf = dir.filePath("alle.pdf");
    const Lauf l = Druck({"--pdf", pdf, Fixture("klein.pln")}, config());
    QCOMPARE(l.code, 0);
    QCOMPARE(Seiten(pdf), 2);
    // Turned names come out in pieces; the words are there.
    const QString text = Werkzeug("pdftotext", {"-raw", pdf, "-"});
    for (const char *name : {"Altdorf", "Bergheim", "Cstadt", "IC", "RB"}) QVERIFY2(text.contains(name), name);
    // The second page (blau: Altdorf - Bergheim) has no Cstadt.
    QVERIFY(!Werkzeug("pdftotext", {"-f", "2", "-l", "2", pdf, "-"}).contains("Cstadt"));
  }

  void linienNebeneinanderUndFarbtext() {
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
    QVERIFY(std::abs(bild.width() - 2480) <= 1);  // A4 at 300 dpi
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
    QVERIFY(!QFile::exists(out));
    QVERIFY(!QFile::exists(d.filePath("x.png")));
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
    for (const QStringList &args : faelle)
      for (const bool anzeige : {false, true}) {
        const Lauf l = Druck(args, config(), anzeige);
        QVERIFY2(l.code == 1, qPrintable(args.join(' ') + " -> " + QString::number(l.code) + " " + l.fehler));
        QVERIFY2(l.fehler.contains("Aufruf: druck FAHRPLANDATEI"), qPrintable(l.fehler));
      }
    QVERIFY(!QFile::exists(out));
  }

  void hilfe() {
    const Lauf l = Druck({"--help"}, config());
    QCOMPARE(l.code, 0);
    QVERIFY(l.aus.contains("Rückgabewert"));
    QVERIFY(l.aus.contains("--linie FARBE"));
  }
};

REGISTER_TEST(BatchTest);
#include "batch_test.moc"
