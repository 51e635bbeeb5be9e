/*
 * Tests the printed tables on three levels: the layout alone, the dialogs that make table jobs,
 * and the real program run in batch mode as a child process. A plan copy (RPlan) goes into a
 * TTabellenRechner, Blaetter picks the sheets for an RAuswahl from it, and TTabellenSatz sets them
 * on pages. Setzen comes first with the resolution and page size; only then are pages counted,
 * searched for text or drawn. The batch tests see nothing of these objects and judge by exit code,
 * messages and written files.
 */
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPageLayout>
#include <QPainter>
#include <QProcess>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "drucker.h"
#include "druckprogramm.h"
#include "platform/messagebox.h"
#include "platform/tests/testregistry.h"
#include "platform/text.h"
#include "tabellendialog.h"
#include "tabellenplan.h"
#include "tabellensatz.h"
#include "testhilfe.h"
#include "trassikplan.h"

namespace {

using namespace tabellen;

// Every letter of Windows-1252, in order.
std::string Buchstaben() {
  // The result keeps one byte per letter; the conversion only serves to ask Qt whether the code is
  // a letter. So a piece of any length can be cut from it without splitting a character.
  std::string b;
  for (int c = 0x41; c <= 0xff; ++c) {
    const std::string s(1, static_cast<char>(c));
    if (platform::fromCp1252(s).at(0).isLetter()) b += s;
  }
  return b;
}

// A plan at the limits: the longest names the records allow, made of every
// Windows-1252 letter, tracks with long designations, a station of no line,
// 40 trains over a line of five stations (the line table needs several pages
// side by side), one train back and forth over many pages, trains at 0:00 and
// up to 24:00.
RPlan RandPlan() {
  const std::string b = Buchstaben();
  // Cuts n letters from position von, going round at the end of the alphabet. The 52 plain letters
  // alone exceed the longest piece of 50, so the doubled string does not run out.
  auto stueck = [&](std::size_t von, std::size_t n) { return (b + b).substr(von % b.size(), n); };
  RPlan p;
  // Lines and stops name stations by number from 1: the first line runs over 1 to 5, and 6,
  // "Einsam", is on no line. The pieces at 0, 29 and 58 follow each other in the alphabet, so the
  // three names differ.
  p.Bahnhoefe = {{stueck(0, 29), {"1", stueck(3, 29)}},
                 {stueck(29, 29), {"1", "2"}},
                 {"Ort mit einem sehr langen Nam", {"Abstellgleis am Lokschuppen N", "2"}},
                 {stueck(58, 29), {"1"}},
                 {"A", {"1", "2"}},
                 {"Einsam", {"1"}}};
  p.Linien = {{0, std::string(80, 'L'), {1, 2, 3, 4, 5}}, {2, "Gegenlinie", {5, 4, 3}}};
  for (int i = 0; i < 40; ++i) {
    const bool hin = i % 2 == 0;
    // Minutes after midnight. Train 0 starts at 0:00; train 1 starts at 1404 and reaches its fifth
    // stop 4 * 9 minutes later, at 1440 or 24:00. The others start at 1379 at the latest and
    // arrive by 1415, within the day.
    const TZeit t0 = static_cast<TZeit>(i == 0 ? 0 : i == 1 ? 1440 - 4 * 9 : (i * 37) % 1380);
    RZug z;
    z.Name = i < 4 ? stueck(static_cast<std::size_t>(i) * 13, 50) : "RE " + std::to_string(4000 + i);
    z.Regler = static_cast<uint8_t>(i % 16);
    for (int k = 0; k < 5; ++k) {
      const uint16_t bf = static_cast<uint16_t>(hin ? k + 1 : 5 - k);
      const TZeit an = static_cast<TZeit>(t0 + k * 9);
      // First and last stop have equal times. In between, every third train leaves in the minute
      // it arrives, the others wait two minutes.
      const TZeit ab = static_cast<TZeit>(k == 0 || k == 4 ? an : an + (i % 3 == 0 ? 0 : 2));
      z.Halte.push_back({bf, static_cast<uint16_t>(1 + (i + k) % 2), an, ab});
    }
    p.Zuege.push_back(z);
  }
  RZug lang{"Pendel " + stueck(7, 40), 1, {}};
  // Eight stops make one round: r = 0 to 3 gives stations 1 to 4, r = 4 to 7 gives 5 back to 2.
  // With 57 stops, seven rounds and one more, the train ends at station 1, at 300 + 56 * 8 = 748
  // or 12:28.
  for (int k = 0; k < 57; ++k) {
    const int r = k % 8;
    const uint16_t bf = static_cast<uint16_t>(r < 4 ? r + 1 : 9 - r);
    const TZeit t = static_cast<TZeit>(300 + k * 8);
    lang.Halte.push_back({bf, 1, t, static_cast<TZeit>(k == 0 || k == 56 ? t : t + 3)});
  }
  p.Zuege.push_back(lang);
  // Gives the station of no line its one train, with a single stop at 23:59.
  p.Zuege.push_back({"Solo", 0, {{6, 1, 1439, 1439}}});
  return p;
}

struct RFormat {
  const char *name;
  QPageSize::PageSizeId groesse;
  QPageLayout::Orientation lage;
  int dpi;
};

// No text box overlaps another or leaves the page; the type is 9 pt or more.
void SeitenPruefen(const TTabellenSatz &satz, QSize seite, const QString &was) {
  // A failed QVERIFY2 leaves this helper only, not the calling slot, so the text in was has to
  // tell which table and paper it was.
  QVERIFY2(satz.KleinsteSchrift() >= 9.0, qPrintable(was));
  const QRectF papier(QPointF(0, 0), QSizeF(seite));
  for (int s = 1; s <= satz.Seiten(); ++s) {
    const auto boxen = satz.TextBoxen(s);
    // A page without text would pass the checks below unseen.
    QVERIFY2(!boxen.empty(), qPrintable(was));
    for (std::size_t i = 0; i < boxen.size(); ++i) {
      QVERIFY2(papier.contains(boxen[i].Box),
               qPrintable(QStringLiteral("%1 S. %2: \"%3\" ragt hinaus").arg(was).arg(s).arg(boxen[i].Text)));
      for (std::size_t j = 0; j < i; ++j)
        // Boxes that only touch do not overlap (a hundredth of a pixel for rounding).
        QVERIFY2(!boxen[i].Box.adjusted(0.01, 0.01, -0.01, -0.01).intersects(boxen[j].Box),
                 qPrintable(
                     QStringLiteral("%1 S. %2: \"%3\" über \"%4\"").arg(was).arg(s).arg(boxen[i].Text, boxen[j].Text)));
    }
  }
}

// Looks at each box by itself, so a text spread over two boxes is not found.
bool EnthaeltText(const TTabellenSatz &satz, int seite, const QString &teil) {
  for (const auto &b : satz.TextBoxen(seite))
    if (b.Text.contains(teil)) return true;
  return false;
}

// A tool that does not start yields an empty string, so callers look for the program first and
// then search the text.
QString Werkzeug(const QString &prog, const QStringList &args) {
  QProcess p;
  p.start(prog, args);
  p.waitForFinished(30000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

// Times are minutes after midnight, stops are station and track number. At station 2 the IC stands
// from 520 to 525 (08:40 to 08:45) and the RB from 522 to 524 (08:42 to 08:44), so the two meet
// there. The track is a position, not its label: 1 comes out as "Gl 3" and 3 as "2" in the CSV.
const QStringList KreuzungsZuege = {"ZUG blau IC_5",  "START 1,1 490", "MITTE 2,1 520 525", "ENDE 3,1 590", "",
                                    "ZUG braun RB_7", "START 3,1 500", "MITTE 2,3 522 524", "ENDE 1,2 580"};

struct RLauf {
  int code = -1;
  QString fehler, aus;
};

// The program in batch mode, without a display.
RLauf Batch(const QStringList &args, const QString &config) {
  QProcess p;
  // Starts from the full environment and changes two entries, which has to be done before start().
  // The config folder is the test's own, so the user's settings play no part.
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("FAHRPLAN_CONFIG_DIR", config);
  env.remove("DISPLAY");
  p.setProcessEnvironment(env);
  p.start(QStringLiteral(DRUCK_PROGRAMM), args);
  if (!p.waitForFinished(60000)) p.kill();
  // A crashed process gives -2, outside the codes 0 to 4 that the tests expect.
  return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2, QString::fromUtf8(p.readAllStandardError()),
          QString::fromUtf8(p.readAllStandardOutput())};
}

// Read as bytes, without text mode, so the \r\n of the CSV stays visible. A file that cannot be
// opened looks like an empty one.
QByteArray Lesen(const QString &datei) {
  QFile f(datei);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

// The table copy filled from the plan document of the plan-data core
// (plandokument.cpp: its records and the plan library's cannot meet in one file).
tabellen::RPlan PlanDokumentLesen(const std::string &datei);

class TabellenTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { DruckIniLeeren(); }

  // Every kind on every paper the page set-up offers, from A6 to A3 landscape:
  // all pages laid out, none with overlapping or cut text; page 1 drawn on an image.
  void keineUeberlappungAufJedemPapier() {
    const RPlan p = RandPlan();
    const TTabellenRechner r(p);
    RAuswahl alle[3];
    alle[0].Art = TArt::Buchfahrplan;
    for (uint16_t z = 1; z <= p.Zuege.size(); ++z) alle[0].Zuege.push_back(z);
    alle[1].Art = TArt::Aushang;
    for (uint16_t b = 1; b <= p.Bahnhoefe.size(); ++b) alle[1].Bahnhoefe.push_back(b);
    alle[2].Art = TArt::Streckenfahrplan;
    // A line is chosen by its colour and not by its place in p.Linien; true asks for the opposite
    // direction.
    alle[2].Linien = {{0, false}, {0, true}, {2, false}, {2, true}};
    const RFormat formate[] = {{"A4 hoch", QPageSize::A4, QPageLayout::Portrait, 300},
                               {"A5 quer", QPageSize::A5, QPageLayout::Landscape, 150},
                               {"A6 hoch", QPageSize::A6, QPageLayout::Portrait, 300},
                               {"Letter", QPageSize::Letter, QPageLayout::Portrait, 96},
                               {"A3 quer", QPageSize::A3, QPageLayout::Landscape, 72}};
    for (const RFormat &f : formate)
      for (const RAuswahl &a : alle) {
        const QString was = QStringLiteral("%1 %2").arg(QLatin1String(ArtName(a.Art)), QLatin1String(f.name));
        const QSize g = QPageLayout(QPageSize(f.groesse), f.lage, QMarginsF()).fullRectPixels(f.dpi).size();
        // The title has 105 characters, so the footer is tried with an overlong text too.
        TTabellenSatz satz(Blaetter(r, a), RFusszeile{"rand.pln", "Rand " + QString(100, QChar(0x20ac)),
                                                      QLatin1String(ArtName(a.Art)), "03.01.2027"});
        QVERIFY2(satz.Setzen(f.dpi, g.width(), g.height()), qPrintable(was));
        SeitenPruefen(satz, g, was);
        QImage bild(g, QImage::Format_RGB32);
        // A new QImage has undefined content; without the fill, the dark pixels counted below
        // would mean nothing.
        bild.fill(Qt::white);
        {
          // The block ends the painter before the image is saved and read.
          QPainter maler(&bild);
          satz.Zeichnen(maler, 1);
        }
        if (qEnvironmentVariableIsSet("DRUCK_BILDER"))
          bild.save(
              QStringLiteral("%1/%2.png").arg(qEnvironmentVariable("DRUCK_BILDER"), QString(was).replace(' ', '_')));
        // Samples every second pixel both ways; some dark ones show that page 1 was really drawn
        // and not only laid out.
        int dunkel = 0;
        for (int y = 0; y < bild.height(); y += 2)
          for (int x = 0; x < bild.width(); x += 2) dunkel += qGray(bild.pixel(x, y)) < 128;
        QVERIFY2(dunkel > 100, qPrintable(was));
      }
  }

  // Long tables continue: the driver's timetable over pages with its header
  // repeated, the line table's trains on pages side by side with the station
  // column repeated; every page names its number of the whole.
  void fortsetzungen() {
    const RPlan p = RandPlan();
    const TTabellenRechner r(p);
    RAuswahl pendel;
    // Number 41 is the shuttle with 57 stops, added right after the 40 generated trains. The kind
    // stays at its default, which the checks below expect to be the driver's timetable.
    pendel.Zuege = {41};
    const QSize a4 =
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()).fullRectPixels(150).size();
    TTabellenSatz b(Blaetter(r, pendel), RFusszeile{"rand.pln", "T", "Buchfahrplan", "03.01.2027"});
    QVERIFY(b.Setzen(150, a4.width(), a4.height()));
    QVERIFY(b.Seiten() >= 2);
    for (int s = 1; s <= b.Seiten(); ++s) {
      QVERIFY(EnthaeltText(b, s, "Zug Pendel"));
      QVERIFY(EnthaeltText(b, s, "Begegnungen"));
      QVERIFY(EnthaeltText(b, s, QStringLiteral("Seite %1/%2").arg(s).arg(b.Seiten())));
      QCOMPARE(EnthaeltText(b, s, "(Fortsetzung)"), s > 1);
    }
    RAuswahl linie;
    linie.Art = TArt::Streckenfahrplan;
    linie.Linien = {{0, false}};
    TTabellenSatz l(Blaetter(r, linie), RFusszeile{"rand.pln", "T", "Streckenfahrplan", "03.01.2027"});
    QVERIFY(l.Setzen(150, a4.width(), a4.height()));
    QVERIFY(l.Seiten() >= 2);
    for (int s = 1; s <= l.Seiten(); ++s) {
      // Parts and pages have the same count, so the table is divided by trains only and its
      // station rows fit on each page.
      QVERIFY(EnthaeltText(l, s, QStringLiteral("Teil %1/%2").arg(s).arg(l.Seiten())));
      QVERIFY(EnthaeltText(l, s, "Bahnhof"));
      QVERIFY(EnthaeltText(l, s, "Ort mit"));
    }
  }

  // The editor fills the same table copy from its plan document: both copies
  // of the sample plan agree, and so do all its station sheets.
  void kopieAusDemPlanDokumentGleich() {
    const std::string demo = FAHRPLAN_SOURCE_DIR "/samples/demo.pln";
    TTrassikPlan plan;
    QVERIFY(plan.DateiLaden(demo));
    const tabellen::RPlan a = TabellenPlanLesen(plan), b = PlanDokumentLesen(demo);
    // Sizes are compared before each loop, as the loops index both copies. A document that fails
    // to load gives an empty copy and is caught here.
    QCOMPARE(a.Bahnhoefe.size(), b.Bahnhoefe.size());
    for (std::size_t i = 0; i < a.Bahnhoefe.size(); ++i) {
      QCOMPARE(a.Bahnhoefe[i].Name, b.Bahnhoefe[i].Name);
      QVERIFY(a.Bahnhoefe[i].Gleise == b.Bahnhoefe[i].Gleise);
    }
    QCOMPARE(a.Zuege.size(), b.Zuege.size());
    for (std::size_t i = 0; i < a.Zuege.size(); ++i) {
      QCOMPARE(a.Zuege[i].Name, b.Zuege[i].Name);
      QCOMPARE(a.Zuege[i].Regler, b.Zuege[i].Regler);
      QCOMPARE(a.Zuege[i].Halte.size(), b.Zuege[i].Halte.size());
      for (std::size_t h = 0; h < a.Zuege[i].Halte.size(); ++h) {
        const tabellen::RHalt &x = a.Zuege[i].Halte[h], &y = b.Zuege[i].Halte[h];
        QVERIFY(x.Bahnhof == y.Bahnhof && x.Gleis == y.Gleis && x.an == y.an && x.ab == y.ab);
      }
    }
    QCOMPARE(a.Linien.size(), b.Linien.size());
    for (std::size_t i = 0; i < a.Linien.size(); ++i) {
      QCOMPARE(a.Linien[i].Name, b.Linien[i].Name);
      QVERIFY(a.Linien[i].Farbe == b.Linien[i].Farbe && a.Linien[i].Bahnhoefe == b.Linien[i].Bahnhoefe);
    }
    const tabellen::TTabellenRechner ra(a), rb(b);
    std::vector<tabellen::RAushang> sa, sb;
    for (uint16_t bf = 1; bf <= a.Bahnhoefe.size(); ++bf) {
      sa.push_back(ra.Aushang(bf));
      sb.push_back(rb.Aushang(bf));
    }
    QCOMPARE(tabellen::CsvAushaenge(sb), tabellen::CsvAushaenge(sa));
    // Two empty results would agree as well, so the first station has to have departures.
    QVERIFY(!sa.front().Abfahrten.empty());
  }

  // The job list's "Buch": the dialog, its kinds and subjects, the job it
  // appends, "Mod." on it, the shared job counter, and the print run.
  void buchFlow() {
    platform::ScriptedMessageBoxes boxen;
    QTemporaryDir dir;
    const QString pln =
        PlanSchreiben(dir.filePath("tabellen.pln"),
                      KleinerPlan({"ZUG blau IC_5", "START 1,1 490", "MITTE 2,1 520 525", "ENDE 3,1 590", "",
                                   "ZUG braun RB_7", "START 3,1 500", "MITTE 2,3 522 524", "ENDE 1,2 580"}));
    TTrassikPlan plan;
    QVERIFY(plan.DateiLaden(pln.toStdString()));
    TDrucker drucker;
    TDruckProgramm prog{plan, drucker, {}, "tabellen.pln"};
    TDruckWahlDialog d(nullptr, prog);
    d.show();
    QVERIFY(d.Control(107)->isEnabled());
    BeimNaechstenDialog(
        [&](QWidget *w) {
          auto *t = qobject_cast<TTabellenDialog *>(w);
          QVERIFY(t);
          QCOMPARE(t->windowTitle(), QString("Tabellen"));
          QCOMPARE(t->ControlAs<QLineEdit>(150)->text(), QString("Buchfahrplan #1"));
          QVERIFY(t->ControlAs<QRadioButton>(301)->isChecked());
          auto *liste = t->ControlAs<QListWidget>(310);
          QCOMPARE(liste->count(), 2);
          QCOMPARE(liste->item(0)->text(), QString("IC 5   Altdorf 08:10 – Cstadt"));
          QVERIFY(!t->Control(1)->isEnabled());
          // 311 chooses all rows and 312 none. OK is enabled only while something is chosen, and a
          // change of kind starts with no choice.
          KlickKnopf(t, 311);
          QCOMPARE(t->ControlAs<QLabel>(15)->text(), QString("2 von 2 Züge gewählt"));
          // Another kind: the default title follows, the list shows stations by name.
          QTest::mouseClick(t->ControlAs<QRadioButton>(302), Qt::LeftButton);
          QCOMPARE(t->ControlAs<QLineEdit>(150)->text(), QString("Aushangfahrplan #1"));
          QCOMPARE(liste->count(), 3);
          QVERIFY(!t->Control(1)->isEnabled());
          KlickKnopf(t, 311);
          KlickKnopf(t, 312);
          QVERIFY(!t->Control(1)->isEnabled());
          // Item rectangles are in viewport coordinates, so the click goes there. Row 1 is
          // Bergheim, and the job below holds it as station number 2.
          QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualItemRect(liste->item(1)).center());
          QVERIFY(t->Control(1)->isEnabled());
          if (qEnvironmentVariableIsSet("DRUCK_BILDER"))
            t->grab().save(qEnvironmentVariable("DRUCK_BILDER") + "/tabellen_dialog.png");
          KlickKnopf(t, 1);
        },
        &d);
    KlickKnopf(&d, 107);
    auto *liste = d.ControlAs<QListWidget>(505);
    QCOMPARE(liste->count(), 1);
    QCOMPARE(liste->item(0)->text(), QString("Aushangfahrplan #1"));
    QVERIFY(d.Auftraege[0].Tabelle);
    QCOMPARE(int(d.Auftraege[0].Tabelle->Art), int(TArt::Aushang));
    QCOMPARE(d.Auftraege[0].Tabelle->Bahnhoefe, std::vector<uint16_t>{2});  // Bergheim
    // "Mod.": the same dialog with the job's choice; now both directions of a line.
    liste->setCurrentRow(0);
    BeimNaechstenDialog(
        [&](QWidget *w) {
          auto *t = qobject_cast<TTabellenDialog *>(w);
          QVERIFY(t);
          QVERIFY(t->ControlAs<QRadioButton>(302)->isChecked());
          QCOMPARE(t->ControlAs<QListWidget>(310)->selectedItems().size(), 1);
          QTest::mouseClick(t->ControlAs<QRadioButton>(303), Qt::LeftButton);
          auto *l = t->ControlAs<QListWidget>(310);
          // Two lines in two directions each; a line's opposite direction follows right after it.
          QCOMPARE(l->count(), 4);
          QCOMPARE(l->item(1)->text(), QString("Hauptbahn (rot), Gegenrichtung: Cstadt – Altdorf"));
          l->item(0)->setSelected(true);
          l->item(1)->setSelected(true);
          t->ControlAs<QLineEdit>(151)->setText("2");
          KlickKnopf(t, 1);
        },
        &d);
    KlickKnopf(&d, 502);
    // The new kind changes the title, but the job keeps its number.
    QCOMPARE(liste->item(0)->text(), QString("Streckenfahrplan #1"));
    QCOMPARE(d.Auftraege[0].Kopien, uint16_t(2));
    QCOMPARE(d.Auftraege[0].Tabelle->Linien, (std::vector<RLinienWahl>{{0, false}, {0, true}}));
    // The next job, of any kind, has the next number; Cancel leaves the list as it was.
    BeimNaechstenDialog([&](QWidget *w) { KlickKnopf(w, 2); }, &d);
    KlickKnopf(&d, 107);
    QCOMPARE(liste->count(), 1);
    BeimNaechstenDialog(
        [&](QWidget *w) {
          auto *t = qobject_cast<TTabellenDialog *>(w);
          // Not #2: the dialog that was cancelled above had already taken that number, and Cancel
          // does not give it back.
          QCOMPARE(t->ControlAs<QLineEdit>(150)->text(), QString("Buchfahrplan #3"));
          KlickKnopf(t, 311);
          KlickKnopf(t, 1);
        },
        &d);
    KlickKnopf(&d, 107);
    QCOMPARE(liste->count(), 2);
    // "Löschen" on a table job.
    BeimNaechstenDialog(
        [&](QWidget *w) {
          KlickKnopf(w, 311);
          KlickKnopf(w, 1);
        },
        &d);
    KlickKnopf(&d, 107);
    QCOMPARE(liste->item(2)->text(), QString("Buchfahrplan #4"));
    liste->setCurrentRow(2);
    KlickKnopf(&d, 503);
    QCOMPARE(liste->count(), 2);
    QCOMPARE(int(d.Auftraege.size()), 2);
    if (qEnvironmentVariableIsSet("DRUCK_BILDER"))
      d.grab().save(qEnvironmentVariable("DRUCK_BILDER") + "/auftraege.png");
    // OK hands both table jobs to the printer; printed to the PDF file printer.
    KlickKnopf(&d, 1);
    QCOMPARE(int(drucker.Ausdrucke.size()), 2);
    QVERIFY(dynamic_cast<TTabellenDruck *>(drucker.Ausdrucke[0].get()));
    QTemporaryDir ausgabe;
    drucker.Waehlen(RDruckerEintrag{PdfDateiDrucker(), "PDF", PdfDateiPort(), true});
    // Set on this one printer object, so there is nothing to reset afterwards. Print is called
    // directly because the dialog's OK only hands the jobs over.
    drucker.OrdnerWaehlen = [&](QWidget *) { return std::optional<QString>(ausgabe.path()); };
    QVERIFY(drucker.Print(&d));
    QCOMPARE(drucker.GeschriebeneDateien().size(), 3);  // two copies and one
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) return;
    // -layout keeps what stands in one row of the page on one line of text, so whole phrases can
    // be searched.
    const QString text = Werkzeug("pdftotext", {"-layout", ausgabe.filePath("Streckenfahrplan #1.pdf"), "-"});
    QVERIFY2(text.contains("Linie Hauptbahn (rot)"), qPrintable(text));
    QVERIFY(text.contains("(Gegenrichtung)"));
    QVERIFY(text.contains("tabellen.pln – Streckenfahrplan #1"));
    QVERIFY(text.contains("Seite 2/2"));
    const QString buch = Werkzeug("pdftotext", {"-layout", ausgabe.filePath("Buchfahrplan #3.pdf"), "-"});
    QVERIFY2(buch.contains("Kreuzung RB 7 (Gl. 2, 08:42–08:44)"), qPrintable(buch));
    QCOMPARE(boxen.unscripted(), 0);
  }

  // The batch switches through the real program and the plan library: CSV as
  // a spreadsheet reads it, pages by extension, one file per page for PNG.
  void batchAusgaben() {
    QTemporaryDir d;
    const QString pln = PlanSchreiben(d.filePath("tab.pln"), KleinerPlan(KreuzungsZuege));
    const QString cfg = d.filePath("cfg");
    struct Fall {
      QStringList args;
      QByteArray csv;
    };
    // In the first case 08:10 to 08:40 gives 30 minutes' running time, 08:45 to 09:50 gives 65,
    // and the stop between lasts 5. Bergheim's arrival table is empty because no train ends there;
    // the blue line lists only the IC, as the RB runs the other way. The literals are split after
    // \x93 and \xbc because a hex escape takes in all hex digits that follow, and "08" or "be"
    // would become part of it.
    const Fall faelle[] = {
        {{"--buchfahrplan", d.filePath("b.csv"), "--zug", "IC 5"},
         "Zug;Bahnhof;Gleis;an;ab;Halt;Fahrzeit;Begegnungen\r\n"
         "IC 5;Altdorf;1;;08:10;;30;\r\n"
         "IC 5;Bergheim;Gl 3;08:40;08:45;5;65;Kreuzung RB 7 (Gl. 2, 08:42\xe2\x80\x93"
         "08:44)\r\n"
         "IC 5;Cstadt;1;09:50;;;;\r\n"},
        {{"--aushang", d.filePath("a.csv"), "--bahnhof", "Bergheim"},
         "Bahnhof;ab;Zug;Gleis;nach;\xc3\xbc"
         "ber\r\n"
         "Bergheim;08:44;RB 7;2;Altdorf;\r\n"
         "Bergheim;08:45;IC 5;Gl 3;Cstadt;\r\n"
         "\r\n"
         "Bahnhof;an;Zug;Gleis;von\r\n"},
        {{"--streckenfahrplan", d.filePath("s.csv"), "--linie", "blau"},
         "Bahnhof;an/ab;IC 5\r\nAltdorf;an;\r\nAltdorf;ab;08:10\r\nBergheim;an;08:40\r\nBergheim;ab;08:45\r\n"},
    };
    for (const Fall &f : faelle) {
      const RLauf l = Batch(f.args + QStringList{pln}, cfg);
      QVERIFY2(l.code == 0, qPrintable(l.fehler));
      // In each case the second argument is the output file.
      QCOMPARE(Lesen(f.args.at(1)), f.csv);
    }
    // Without --linie every line in both directions: four pages, four images.
    const RLauf l = Batch({"--streckenfahrplan", d.filePath("s.png"), "--pdf", d.filePath("s.pdf"), pln}, cfg);
    QVERIFY2(l.code == 0, qPrintable(l.fehler));
    // A missing file loads as a null image of width 0, so this checks both that the page exists
    // and that it has a useful size.
    for (int i = 1; i <= 4; ++i) QVERIFY(QImage(d.filePath(QStringLiteral("s-%1.png").arg(i))).width() > 1000);
    QVERIFY(!QFile::exists(d.filePath("s-5.png")));
    if (!QStandardPaths::findExecutable("pdftotext").isEmpty()) {
      const QString text = Werkzeug("pdftotext", {"-layout", d.filePath("s.pdf"), "-"});
      QVERIFY(text.contains("Linie Kurzbahn (blau)"));
      QVERIFY(text.contains("(Gegenrichtung)"));
      QVERIFY(text.contains("tab.pln – tab"));
    }
  }

  void batchFehler() {
    QTemporaryDir d;
    const QString pln = PlanSchreiben(d.filePath("tab.pln"), KleinerPlan(KreuzungsZuege));
    // A plan whose name is that of a CSV output.
    const QString alsCsv = PlanSchreiben(d.filePath("plan.csv"), KleinerPlan(KreuzungsZuege));
    const QString leer = PlanSchreiben(d.filePath("leer.pln"), KleinerPlan({}));
    const QString out = d.filePath("x.csv");
    struct Fall {
      QStringList args;
      int code;
      const char *meldung;
    };
    // The exit codes by cause: 1 for arguments that do not fit, including names the plan does not
    // have, switches that exclude each other and an unknown extension; 2 for a plan that cannot be
    // loaded; 3 for a plan with nothing to put in the table; 4 for an output that cannot be
    // written, in a folder that does not exist or over the input file itself.
    const Fall faelle[] = {
        {{"--buchfahrplan", out, "--zug", "ICE 9", pln}, 1, "keinen Zug \"ICE 9\""},
        {{"--aushang", out, "--bahnhof", "Nirgendwo", pln}, 1, "keinen Bahnhof \"Nirgendwo\""},
        {{"--streckenfahrplan", out, "--linie", "gelb", pln}, 1, "keine Linie der Farbe gelb"},
        {{"--aushang", out, "--zug", "IC 5", pln}, 1, "--zug gilt nicht für --aushang"},
        {{"--zug", "IC 5", "--pdf", d.filePath("x.pdf"), pln}, 1, "--zug gilt nur für die Tabellen"},
        {{"--buchfahrplan", out, "--aushang", d.filePath("y.csv"), pln}, 1, "nicht in einem Aufruf"},
        {{"--buchfahrplan", d.filePath("x.txt"), pln}, 1, "Endung"},
        {{"--buchfahrplan", out, leer}, 3, "keine Züge"},
        {{"--buchfahrplan", out, d.filePath("fehlt.pln")}, 2, "fehlt.pln"},
        {{"--buchfahrplan", d.filePath("nichtda/x.csv"), pln}, 4, "nichtda"},
        {{"--buchfahrplan", alsCsv, alsCsv}, 4, "Eingabedatei"},
    };
    for (const Fall &f : faelle) {
      const RLauf l = Batch(f.args, d.filePath("cfg"));
      QVERIFY2(l.code == f.code, qPrintable(f.args.join(' ') + " -> " + QString::number(l.code) + " " + l.fehler));
      QVERIFY2(l.fehler.contains(QString::fromUtf8(f.meldung)), qPrintable(l.fehler));
    }
    // Has to stand before the successful call below, which writes this very file.
    QVERIFY(!QFile::exists(out));
    // Both files were written from the same plan, so equal bytes show that the refused output left
    // its input as it was.
    QCOMPARE(Lesen(alsCsv), Lesen(pln));
    // Both directions of one line make a line table, not a sheet.
    QCOMPARE(
        Batch({"--streckenfahrplan", out, "--linie", "rot", "--linie", "rot:gedreht", pln}, d.filePath("cfg")).code, 0);
    const RLauf hilfe = Batch({"--help"}, d.filePath("cfg"));
    QCOMPARE(hilfe.code, 0);
    // Help goes to standard output, while the messages above were looked for on standard error.
    for (const char *t : {"--buchfahrplan AUS [--zug NAME]", "--aushang AUS [--bahnhof NAME]",
                          "--streckenfahrplan AUS [--linie FARBE[:gedreht]]", ".csv"})
      QVERIFY2(hilfe.aus.contains(QString::fromUtf8(t)), t);
  }
};

REGISTER_TEST(TabellenTest);
#include "tabellen_test.moc"
