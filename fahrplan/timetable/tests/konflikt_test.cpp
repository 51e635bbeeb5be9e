// The live check while a stop is dragged or a train entered: the train's first
// finding after the drag text in the status line, and the train drawn in the
// conflict colour; a clean position shows neither.
#include <QImage>
#include <QPainter>
#include <QTest>

#include "dragzug.h"
#include "insertzug.h"
#include "platform/tests/testregistry.h"
#include "spalten.h"
#include "testplan.h"
#include "umrechner.h"
#include "zeichnen.h"

namespace {

// A (2 tracks) - B (2 tracks) - C (1 track). RE 1 (blau): A 9:50, B 10:00/10:02,
// C 10:15. Gz 2 (braun) stands in B track 1 from 10:05 to 10:08, then runs to A;
// Lok 3 (grau) comes from C and stands in B track 2 from 11:08 to 11:20.
struct Bild {
  TTestPlan plan{{2, 2, 1}};
  TFesteEinstellungen einst;
  TUmgebungsRecorder umg;
  TSheetRecorder sheet;
  TDragZug drag{plan.Zugriff, einst, umg};
  TInsertZug eingabe{plan.Zugriff, einst, umg};
  TSpaltenArray sp;
  TUmrechner u;
  TZeichenMittel mittel;

  Bild() {
    plan.Zug(rf_blau, "RE 1", {{1, 1, 590, 590}, {2, 1, 600, 602}, {3, 1, 615, 615}});
    plan.Zug(rf_braun, "Gz 2", {{2, 1, 605, 608}, {1, 2, 620, 620}});
    plan.Zug(rf_grau, "Lok 3", {{3, 1, 660, 660}, {2, 2, 668, 680}});
    Strecke2Spalten(PfadAusPlan(plan.Zugriff, {plan.K(1), plan.K(2), plan.K(3)}), sp, 0, 400, 15);
    u.SetZoom(Zoom_zwei);
    u.SetFensterObenZeit(560);
  }
  RFahrplanCursor gleis(uint16_t bf, uint16_t g, int t) { return RFahrplanCursor{plan.Ort(bf, g), nullptr, TZeit(t)}; }
  QImage malen() {
    QImage img(400, 300, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    RSheetBild b;
    b.Plan = &plan.Zugriff;
    b.Spalten = &sp;
    b.Umrechner = &u;
    b.Insert = &eingabe;
    b.Drag = &drag;
    b.Sheet = &sheet;
    b.Breite = 400;
    b.Hoehe = 300;
    PaintSheet(p, mittel, b);
    return img;
  }
};

const QString Befund = QStringLiteral(" — Züge RE 1 und Gz 2 überschneiden sich in B in Gleis 1");

}  // namespace

class KonfliktTest : public QObject {
  Q_OBJECT
 private slots:
  // No regulator or line colour is the conflict colour.
  void eigeneFarbe() {
    for (int f = 0; f < 6; ++f) QVERIFY(ZeichenFarbeRegler(f) != KonfliktFarbe());
    for (int f = 0; f < 7; ++f) QVERIFY(ZeichenFarbeGraph(f) != KonfliktFarbe());
  }

  // RE 1's departure from B dragged into Gz 2's stay and out again.
  void ziehen() {
    Bild b;
    b.drag.lMouseDown(b.sheet, b.gleis(2, 1, 605));  // departure hot spot 10:05
    QVERIFY(b.drag.DragAndDrop);
    b.drag.MouseMove(b.sheet, b.gleis(2, 1, 606));  // 10:03: clear of 10:05
    QVERIFY(!b.drag.Konflikt);
    QCOMPARE(b.umg.LetzterStatus(), QStringLiteral("Abfahrt von RE 1 um 10h 03min; Aufenthalt=3min; Fahrzeit=12min"));
    QImage img = b.malen();
    QCOMPARE(anzahl(img, KonfliktFarbe()), 0);
    QVERIFY(anzahl(img, ZeichenFarbeRegler(rf_blau)) > 20);

    const std::size_t vorher = b.sheet.Invalidierungen.size();
    b.drag.MouseMove(b.sheet, b.gleis(2, 1, 609));  // 10:06: within 10:05..10:08
    QVERIFY(b.drag.Konflikt);
    QCOMPARE(b.umg.LetzterStatus(),
             QStringLiteral("Abfahrt von RE 1 um 10h 06min; Aufenthalt=6min; Fahrzeit=9min") + Befund);
    // The whole train is repainted in its new colour: every dwell and run.
    QVERIFY(b.sheet.Invalidierungen.size() - vorher >= 5 + 2 + 2);
    img = b.malen();
    QVERIFY(anzahl(img, KonfliktFarbe()) > 20);
    QCOMPARE(anzahl(img, ZeichenFarbeRegler(rf_blau)), 0);
    QVERIFY(anzahl(img, ZeichenFarbeRegler(rf_braun)) > 20);  // the other train keeps its colour

    // The release asks as before, and the colour goes.
    b.umg.Antworten.push_back(1);
    b.drag.lMouseUp(b.sheet);
    QCOMPARE(b.umg.Boxen.size(), std::size_t(1));
    QCOMPARE(U(b.umg.Boxen.back().text), Befund.mid(3));
    QVERIFY(!b.drag.Konflikt);
    QCOMPARE(anzahl(b.malen(), KonfliktFarbe()), 0);
  }

  // A train entered into B track 2 before Lok 3 comes, then while it stands there.
  void eingeben() {
    Bild b;
    b.eingabe.Start(rf_gelb, "Neu");
    b.eingabe.MouseDown(b.sheet, b.gleis(1, 2, 660));
    b.eingabe.MouseUp(b.sheet);
    b.eingabe.MouseDown(b.sheet, b.gleis(2, 2, 665));
    QVERIFY(!b.eingabe.Konflikt);
    QCOMPARE(b.umg.LetzterStatus(), QStringLiteral("Fahrzeit: 5min;  Ziel: B auf Gleis 2 um 11h 05min"));
    b.eingabe.MouseMove(b.sheet, b.gleis(2, 2, 670));
    QVERIFY(b.eingabe.Konflikt);
    QCOMPARE(b.umg.LetzterStatus(), QStringLiteral("Fahrzeit: 10min;  Ziel: B auf Gleis 2 um 11h 10min") +
                                        QStringLiteral(" — Züge Neu und Lok 3 überschneiden sich in B in Gleis 2"));
    const QImage img = b.malen();
    QVERIFY(anzahl(img, KonfliktFarbe()) > 20);
    QCOMPARE(anzahl(img, ZeichenFarbeRegler(rf_gelb)), 0);
    b.eingabe.MouseUp(b.sheet);
    QVERIFY(!b.eingabe.Konflikt);
  }

  // The dwell at the last stop, dragged while the train is entered, is checked
  // as it stands: into Lok 3's time in B track 2.
  void aufenthaltAmEndeEingeben() {
    Bild b;
    b.eingabe.Start(rf_gelb, "Neu");
    b.eingabe.MouseDown(b.sheet, b.gleis(1, 2, 660));
    b.eingabe.MouseUp(b.sheet);
    b.eingabe.MouseDown(b.sheet, b.gleis(2, 2, 665));
    b.eingabe.MouseUp(b.sheet);
    b.eingabe.MouseDown(b.sheet, b.gleis(2, 2, 665));
    QVERIFY(!b.eingabe.Konflikt);
    b.eingabe.MouseMove(b.sheet, b.gleis(2, 2, 670));
    QVERIFY(b.eingabe.Konflikt);
    QCOMPARE(b.umg.LetzterStatus(), QStringLiteral("Aufenthalt 5min in B auf Gleis 2 um 11h 10min") +
                                        QStringLiteral(" — Züge Neu und Lok 3 überschneiden sich in B in Gleis 2"));
    QVERIFY(anzahl(b.malen(), KonfliktFarbe()) > 20);
    b.eingabe.MouseMove(b.sheet, b.gleis(2, 2, 666));
    QVERIFY(!b.eingabe.Konflikt);
  }
};

REGISTER_TEST(KonfliktTest);
#include "konflikt_test.moc"
