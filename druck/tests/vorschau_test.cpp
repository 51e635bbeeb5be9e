/*
 * Runs the built print program as a separate process and judges its preview mode by exit code,
 * error output and the PNG it leaves. Vorschau starts each run with an environment of its own and
 * returns the exit code, or a negative number when the program hung or crashed. One test compares
 * the preview with a sheet drawn by --png, the other feeds bad input. Both share one temporary
 * folder, so their file names must not clash.
 */
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "platform/tests/testregistry.h"
#include "testhilfe.h"

namespace {

const QString DemoPlan = QStringLiteral(FAHRPLAN_SOURCE_DIR "/samples/demo.pln");

// druck as a file manager starts it: no display, and a platform asked for
// that would need one (the preview must not use it).
int Vorschau(const QStringList &args, const QString &config, QString *fehler = nullptr, const char *plattform = "xcb") {
  // Exit codes come back as they are; -1 stands for a run killed after 20 seconds and -2 for a
  // crash, so neither can be taken for a code of the program.
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("FAHRPLAN_CONFIG_DIR", config);
  env.remove("DISPLAY");
  env.remove("WAYLAND_DISPLAY");
  env.insert("QT_QPA_PLATFORM", plattform);
  p.setProcessEnvironment(env);
  p.start(QStringLiteral(DRUCK_PROGRAMM), args);
  if (!p.waitForFinished(20000)) {
    p.kill();
    // Waits for the killed process to end before QProcess is destroyed.
    p.waitForFinished();
    return -1;
  }
  if (fehler) *fehler = QString::fromUtf8(p.readAllStandardError());
  return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
}

}  // namespace

class VorschauTest : public QObject {
  Q_OBJECT
  QTemporaryDir dir;
  QString config() { return dir.filePath("cfg"); }

 private slots:
  // The picture is the first sheet (as --png draws it at 150 dpi), scaled so
  // that its longer side has the size asked for.
  void erstesBlattInDerGroesse() {
    // This run draws the reference and gets the offscreen platform, because the default xcb could
    // not start without a display.
    QCOMPARE(Vorschau({"--png", dir.filePath("blatt.png"), "--dpi", "150", DemoPlan}, config(), nullptr, "offscreen"),
             0);
    // The program adds the sheet number to the name: blatt.png becomes blatt-1.png.
    const QImage blatt(dir.filePath("blatt-1.png"));
    QVERIFY(!blatt.isNull());
    for (int groesse : {16, 256, 2048}) {
      const QString aus = dir.filePath(QStringLiteral("v%1.png").arg(groesse));
      QString fehler;
      QCOMPARE(Vorschau({"--vorschau", DemoPlan, aus, QString::number(groesse)}, config(), &fehler), 0);
      const QImage bild(aus);
      QVERIFY2(!bild.isNull(), qPrintable(fehler));
      QCOMPARE(std::max(bild.width(), bild.height()), groesse);
      QCOMPARE(bild.height(), groesse);  // portrait
      // The width follows from the A4 ratio, give or take rounding: 256 high gives 256 * 210 /
      // 297, about 181.
      QVERIFY(qAbs(bild.width() - groesse * 210.0 / 297.0) < 3.0);
      // The long side of A4 at 150 dpi is 297 / 25.4 * 150, about 1754 pixels. Larger previews
      // such as 2048 hold more detail than the reference, so only smaller ones are compared pixel
      // by pixel.
      if (groesse <= 1754)
        QVERIFY(bild.convertToFormat(QImage::Format_RGB32) ==
                blatt.scaled(bild.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)
                    .convertToFormat(QImage::Format_RGB32));
    }
  }

  // Bad input ends at once with a code and no picture, and never draws over the plan.
  void schlechteEingaben() {
    const QString kaputt = PlanSchreiben(dir.filePath("kaputt.pln"),
                                         {"Fahrplan-Dateiformat V0.2", "[Knoten]", "BAHNHOF 0.1/x Irgendwo", "GLEIS"});
    const QString leer = PlanSchreiben(dir.filePath("leer.pln"), KleinerPlan({}));
    const QString kopie = dir.filePath("demo.pln");
    // The last case names the plan as its own output, so it works on a copy and leaves the sample
    // alone.
    QVERIFY(QFile::copy(DemoPlan, kopie));
    struct Fall {
      QString plan, aus, groesse;
      int code;
    };
    const QString aus = dir.filePath("aus.png");
    // Code 1 is a size not accepted (15 lies just below the valid 16), 2 a plan that is absent or
    // malformed, 3 a plan without trains, 4 an output that cannot be written or is the plan
    // itself.
    const Fall faelle[] = {
        {DemoPlan, aus, "0", 1},
        {DemoPlan, aus, "10000", 1},
        {DemoPlan, aus, "15", 1},
        {DemoPlan, aus, "groß", 1},
        {dir.filePath("fehlt.pln"), aus, "128", 2},
        {kaputt, aus, "128", 2},
        {leer, aus, "128", 3},
        {DemoPlan, dir.filePath("kein/ordner.png"), "128", 4},
        {kopie, kopie, "128", 4},
    };
    for (const Fall &f : faelle) {
      QElapsedTimer t;
      t.start();
      QString fehler;
      const int code = Vorschau({"--vorschau", f.plan, f.aus, f.groesse}, config(), &fehler);
      const QString fall = QStringLiteral("%1 %2 %3: %4").arg(f.plan, f.aus, f.groesse, fehler);
      QVERIFY2(code == f.code, qPrintable(fall));
      QVERIFY2(t.elapsed() < 10000, qPrintable(fall));
      QVERIFY2(fehler.contains(QStringLiteral("druck: ")), qPrintable(fall));
      // Checked after every case, also those with another output, as nothing deletes the file in
      // between.
      QVERIFY2(!QFile::exists(aus), qPrintable(fall));
    }
    QFile a(DemoPlan), b(kopie);
    QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    QCOMPARE(b.readAll(), a.readAll());
  }
};

REGISTER_TEST(VorschauTest);
#include "vorschau_test.moc"
