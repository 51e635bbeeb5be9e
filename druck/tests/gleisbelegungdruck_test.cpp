/*
 * Tests the track occupancy charts along three paths: the print program run as a child process,
 * the page drawing called directly, and the dialogs up to the printed PDF. The batch tests judge
 * the exit code, the standard error text and the files written. The drawing tests paint hand-made
 * data onto an image and check the result flag, the time span or the pixels. The dialog test
 * scripts the nested dialogs, then prints to a temporary folder and reads the PDF back.
 */
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <climits>

#include "drucker.h"
#include "druckprogramm.h"
#include "gleisbelegungdruck.h"
#include "platform/messagebox.h"
#include "platform/tests/testregistry.h"
#include "testhilfe.h"
#include "trassikplan.h"

namespace {

// Outcome of one program run. A code of -1 means it did not finish, -2 that it crashed; other
// values are the program's own exit code.
struct Lauf {
  int code = -1;
  QString fehler;
};

// Runs the print program with its own configuration folder and returns its exit code and standard
// error. Both display variables are removed from the environment, so batch printing has to work
// without a screen.
Lauf Druck(const QStringList &args, const QString &config) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("FAHRPLAN_CONFIG_DIR", config);
  env.remove("QT_QPA_PLATFORM");
  env.remove("DISPLAY");
  p.setProcessEnvironment(env);
  p.start(QStringLiteral(DRUCK_PROGRAMM), args);
  // This is also false when the program could not be started, so the text for a hang covers that
  // case too. After kill() the second wait reaps the child before the QProcess is destroyed.
  if (!p.waitForFinished(60000)) {
    p.kill();
    p.waitForFinished();
    return {-1, QStringLiteral("(hängt)")};
  }
  // After a crash exitCode() has no meaning, hence the separate value -2.
  return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2, QString::fromUtf8(p.readAllStandardError())};
}

// Returns the text of one page, counted from 1: first and last page are the same number, and "-"
// sends the text to standard output. If pdftotext cannot run, the result is empty.
QString Text(const QString &pdf, int seite) {
  QProcess p;
  p.start("pdftotext", {"-f", QString::number(seite), "-l", QString::number(seite), "-layout", pdf, "-"});
  p.waitForFinished(30000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

class GleisbelegungDruckTest : public QObject {
  Q_OBJECT
  QTemporaryDir dir;
  // The folder lasts as long as the test object, so the runs of this class share one
  // configuration.
  QString config() { return dir.filePath("cfg"); }

 private slots:
  // Qt Test calls this before every test function and every data row, so settings left by one
  // cannot reach the next.
  void init() { DruckIniLeeren(); }

  void batchJeBahnhofEineSeite() {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) QSKIP("poppler-utils missing");
    const QString pdf = dir.filePath("gleise.pdf");
    Lauf l =
        Druck({"--gleisbelegung", pdf, "--bahnhof", "Bergheim", "--bahnhof", "Ad", Fixture("klein.pln")}, config());
    QCOMPARE(l.code, 0);
    QCOMPARE(Seiten(pdf), 2);
    // The pages follow the order of the --bahnhof arguments: Bergheim first, then the station
    // asked for as "Ad", which is found as Altdorf.
    const QString erste = Text(pdf, 1), zweite = Text(pdf, 2);
    // Bergheim: IC 5 stands 8:40..8:45 on Gl 3, RB 7 passes track 2 at 8:50.
    for (const char *wort : {"Gleisbelegung – Bergheim", "Gl 3", "12", "IC 5", "RB 7", "8:00 bis 9:00 Uhr"})
      QVERIFY2(erste.contains(QString::fromUtf8(wort)), wort);
    QVERIFY(zweite.contains("Gleisbelegung – Altdorf"));
    QVERIFY(!zweite.contains("Bergheim"));

    // Without --bahnhof every station; PNG pages in files of their own, the time span as asked.
    const QString png = dir.filePath("gleise.png");
    l = Druck({"--gleisbelegung", png, "--von", "06:30", "--bis", "24:00", "--dpi", "60", Fixture("klein.pln")},
              config());
    QCOMPARE(l.code, 0);
    // The plan has three stations, so gleise.png becomes gleise-1.png to gleise-3.png. An image
    // that is missing or cannot be read loads as null.
    for (int i = 1; i <= 3; ++i) QVERIFY(!QImage(dir.filePath("gleise-%1.png").arg(i)).isNull());
  }

  // The rows show the exit codes by kind of failure: 1 for a bad argument, 2 for a plan that
  // cannot be loaded, 4 for output that cannot be written.
  void batchFehler_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("meldung");
    const QString plan = Fixture("klein.pln");
    QTest::newRow("unbekannter Bahnhof") << QStringList{"--gleisbelegung", "x.pdf", "--bahnhof", "Nirgendwo", plan} << 1
                                         << "der Fahrplan hat keinen Bahnhof \"Nirgendwo\"";
    QTest::newRow("keine Uhrzeit") << QStringList{"--gleisbelegung", "x.pdf", "--von", "25:00", plan} << 1
                                   << "--von erwartet eine Uhrzeit von 0:00 bis 24:00 (HH:MM), nicht \"25:00\"";
    QTest::newRow("Ende vor Beginn") << QStringList{"--gleisbelegung", "x.pdf", "--von", "10:00", "--bis", "9:00", plan}
                                     << 1 << "--von muss vor --bis liegen";
    // An empty message is contained in every text, so this row and the next check the exit code
    // alone.
    QTest::newRow("Plan fehlt") << QStringList{"--gleisbelegung", "x.pdf", "fehlt.pln"} << 2 << "";
    QTest::newRow("Ordner fehlt") << QStringList{"--gleisbelegung", "/nirgendwo/x.pdf", plan} << 4 << "";
  }

  void batchFehler() {
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QString, meldung);
    const Lauf l = Druck(args, config());
    QCOMPARE(l.code, code);
    QVERIFY2(l.fehler.contains(meldung), qPrintable(l.fehler));
  }

  // A station with one track, with 30 tracks, with no stops and with stops at
  // 0:00 and 23:59: every page is drawn; margins that leave no room are refused.
  void seitenGrenzfaelle() {
    QImage bild(827, 1169, QImage::Format_RGB32);  // A4 at 100 dpi
    RBildOptionen opt;
    // Draws one page on a freshly whitened image and passes on whether it was drawn. The values -1
    // leave the start or end of the time span open.
    auto zeichnen = [&](const TBelegungsDaten &d, const RBildOptionen &o, int von = -1, int bis = -1) {
      bild.fill(Qt::white);
      QPainter p(&bild);
      return GleisbelegungSeiteZeichnen(p, bild.width(), bild.height(), TGleisbelegung(d), o, von, bis);
    };
    TBelegungsDaten eins;
    eins.Name = "Adorf";
    eins.Gleise = {{"1", 100}};
    eins.Zuege = {{1, "N 1", 1, 2}, {2, "N 2", 2, 2}};
    // The last two numbers are minutes of the day: one stop at 0:00 and one from 23:59 to 24:00.
    // The open time span must therefore cover the whole day, 0 to 1440.
    eins.Halte = {{0, 1, 1, 0, 0}, {1, 2, 1, 1439, 1440}};
    QVERIFY(zeichnen(eins, opt));
    int a = 0, b = 0;
    BelegungsZeitraum(TGleisbelegung(eins), -1, -1, a, b);
    QCOMPARE(a, 0);
    QCOMPARE(b, 1440);
    TBelegungsDaten leer;
    leer.Name = "Bdorf";
    leer.Gleise = {{"1", 0}, {"2", 0}};
    QVERIFY(zeichnen(leer, opt));
    // With no stops to go by and only the start given, the span runs to midnight.
    BelegungsZeitraum(TGleisbelegung(leer), 600, -1, a, b);
    QCOMPARE(b, 1440);
    TBelegungsDaten dreissig = leer;
    dreissig.Gleise.clear();
    for (int g = 1; g <= 30; ++g) dreissig.Gleise.push_back({std::to_string(g), 100});
    QVERIFY(zeichnen(dreissig, opt));
    RBildOptionen breit = opt;
    // Margins are percentages: 49 left and 49 right leave 2 percent of the width for 30 tracks.
    breit.RandLinks = breit.RandRechts = 49;
    QVERIFY(!zeichnen(dreissig, breit));
    // A span that starts and ends at 480 (8:00) has no length and is refused.
    QVERIFY(!zeichnen(eins, opt, 480, 480));
  }

  // A pass on the end of the time span is drawn whole: as tall as one within
  // it; without --bis the span ends an hour after a stop ending on the hour.
  void haltAmEndeGanz_data() {
    QTest::addColumn<int>("bis");
    QTest::newRow("von selbst") << -1;
    QTest::newRow("--bis 12:00") << 720;
  }
  void haltAmEndeGanz() {
    QFETCH(int, bis);
    QImage bild(827, 1169, QImage::Format_RGB32);
    // Builds a station with a fixed stop from 10:00 to 10:10 and a pass at minute t. The passing
    // train alone has colour 4, which is how its mark is found among the pixels.
    auto daten = [](int t) {
      TBelegungsDaten d;
      d.Name = "Adorf";
      d.Gleise = {{"1", 100}};
      d.Zuege = {{1, "N 1", 1, 2}, {2, "RB 2", 4, 2}};
      d.Halte = {{0, 1, 1, 600, 610}, {1, 1, 1, static_cast<int16_t>(t), static_cast<int16_t>(t)}};
      return d;
    };
    // Measures the height of the pass at minute t as the distance between the first and last pixel
    // row in its colour. It returns -1 if drawing is refused; if no pixel matches, the difference
    // is negative as well, so the check for a positive height catches both.
    auto hoehe = [&](int t) {
      bild.fill(Qt::white);
      QPainter p(&bild);
      if (!GleisbelegungSeiteZeichnen(p, bild.width(), bild.height(), TGleisbelegung(daten(t)), RBildOptionen{}, -1,
                                      bis))
        return -1;
      // The painter must finish before the pixels are read from the image.
      p.end();
      int oben = INT_MAX, unten = -1;
      for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
          if (bild.pixelColor(x, y) == ReglerFarbe(4)) {
            oben = std::min(oben, y);
            unten = std::max(unten, y);
          }
      return unten - oben;
    };
    // 11:30 lies within the span and gives the reference height; 12:00 is the given end in the
    // second row. A mark cut off at the edge would come out shorter.
    const int mitte = hoehe(690);
    QVERIFY(mitte > 0);
    QCOMPARE(hoehe(720), mitte);
    int a = 0, b = 0;
    BelegungsZeitraum(TGleisbelegung(daten(720)), -1, -1, a, b);
    // A pass at 720 ends exactly on the hour, so the open end moves on to 780 (13:00) instead of
    // stopping at 720.
    QCOMPARE(b, 780);
  }

  // "Spezial" adds a job of charts for the chosen stations; printed to the PDF
  // file printer it has one page per station.
  void spezialImAuftragslisteUndDruck() {
    if (QStandardPaths::findExecutable("pdfinfo").isEmpty()) QSKIP("poppler-utils missing");
    platform::ScriptedMessageBoxes boxen;
    TTrassikPlan plan;
    QVERIFY(plan.DateiLaden(Fixture("klein.pln").toStdString()));
    TDrucker drucker;
    drucker.Waehlen(TDrucker::Liste().back());
    QTemporaryDir ausgabe;
    // Replaces the folder question, so printing goes to the temporary folder without a dialog.
    drucker.OrdnerWaehlen = [&](QWidget *) { return std::optional<QString>(ausgabe.path()); };
    TDruckProgramm prog{plan, drucker, {}, {}};
    TDruckWahlDialog d(nullptr, prog);
    d.show();
    QVERIFY(d.Control(108)->isEnabled());
    QStringList zeilen;
    // The handler has to be set before the click on 108 that opens the dialog. It fills zeilen,
    // which is compared once that click has returned.
    BeimNaechstenDialog(
        [&](QWidget *w) {
          auto *liste = qobject_cast<QListWidget *>(FindControl(w, 160));
          QVERIFY(liste);
          for (int i = 0; i < liste->count(); ++i) zeilen << liste->item(i)->text();
          // Nothing chosen: OK refuses.
          KlickKnopf(w, 162);
          // The answer is queued before OK is clicked, because the click itself brings up the
          // message box.
          boxen.answer(platform::IDOK);
          KlickKnopf(w, 1);
          QCOMPARE(boxen.last().text, QString("Wählen Sie mindestens einen Bahnhof aus."));
          KlickKnopf(w, 161);
          QCOMPARE(liste->selectedItems().size(), 3);
          // All three stations are selected at this point; dropping the middle one leaves Altdorf
          // and Cstadt, stored in the job as station numbers 1 and 3.
          liste->item(1)->setSelected(false);
          // Setting DRUCK_BILDER to a folder saves a picture of the dialog there.
          if (qEnvironmentVariableIsSet("DRUCK_BILDER"))
            w->grab().save(qEnvironmentVariable("DRUCK_BILDER") + "/gleisbelegung.png");
          KlickKnopf(w, 1);
        },
        &d);
    KlickKnopf(&d, 108);
    QCOMPARE(zeilen, QStringList({"Altdorf", "Bergheim", "Cstadt"}));
    QCOMPARE(d.ControlAs<QListWidget>(505)->item(0)->text(), QString("Gleisbelegung #1"));
    QVERIFY(d.Auftraege[0].Gleisbelegung);
    QCOMPARE(d.Auftraege[0].Gleisbelegung->Bahnhoefe, (std::vector<uint16_t>{1, 3}));
    // The counter is the program's: the next sheet is number 2.
    QCOMPARE(prog.Zaehler.Neu().Titel, std::string("Bildfahrplan #2"));
    // "Mod." opens the chart dialog again, with the stations chosen.
    d.ControlAs<QListWidget>(505)->setCurrentRow(0);
    int gewaehlt = -1;
    BeimNaechstenDialog(
        [&](QWidget *w) {
          gewaehlt = static_cast<int>(qobject_cast<QListWidget *>(FindControl(w, 160))->selectedItems().size());
          KlickKnopf(w, 2);
        },
        &d);
    KlickKnopf(&d, 502);
    QCOMPARE(gewaehlt, 2);

    // OK turns the job list into printouts held by the printer; nothing is written until Print()
    // is called.
    KlickKnopf(&d, 1);
    QCOMPARE(int(drucker.Ausdrucke.size()), 1);
    QVERIFY(dynamic_cast<TGleisbelegungDruck *>(drucker.Ausdrucke[0].get()));
    QWidget fenster;
    QVERIFY(drucker.Print(&fenster));
    QCOMPARE(drucker.GeschriebeneDateien().size(), 1);
    const QString pdf = drucker.GeschriebeneDateien().first();
    QCOMPARE(Seiten(pdf), 2);
    QVERIFY(Text(pdf, 2).contains("Gleisbelegung – Cstadt"));
    // Every message box that came up must have had an answer prepared.
    QCOMPARE(boxen.unscripted(), 0);
  }
};

REGISTER_TEST(GleisbelegungDruckTest);
#include "gleisbelegungdruck_test.moc"
