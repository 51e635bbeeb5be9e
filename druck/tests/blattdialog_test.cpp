/*
 * Tests the dialog in which lines of a plan are dragged as icons from a stock onto a sheet of
 * paper. The stock and the sheet are first checked alone for their hit and position arithmetic;
 * the dialog tests then send mouse events and button clicks to a shown dialog. They read the
 * outcome from the status text, the icon lists, the OK button and the recorded message boxes. The
 * order record handed to the dialog receives the result on OK.
 */
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "blattdialog.h"
#include "trassikplan.h"
#include "platform/messagebox.h"
#include "platform/tests/testregistry.h"
#include "testhilfe.h"

namespace {

// Presses the left button over the icon control's client point and moves by d.
void Ziehen(TFahrplanDruckenDialog &d, TIconListe *von, QPoint p, TIconListe *nach, QPoint q) {
  QTest::mousePress(&d, Qt::LeftButton, {}, von->mapTo(&d, p));
  // This step adds up to exactly the 20 pixels that ziehenDrehenUndOk shows to be enough for a
  // pick-up, so the line is in hand before the pointer reaches the target.
  QTest::mouseMove(&d, von->mapTo(&d, p) + QPoint(10, 10));
  QTest::mouseMove(&d, nach->mapTo(&d, q));
  QTest::mouseRelease(&d, Qt::LeftButton, {}, nach->mapTo(&d, q));
}

QString Meldung(const TFahrplanDruckenDialog &d) { return d.StatusText(); }

}  // namespace

class BlattDialogTest : public QObject {
  Q_OBJECT
  TTrassikPlan plan;

 private slots:
  void initTestCase() {
    DruckIniLeeren();
    QVERIFY(plan.DateiLaden(Fixture("klein.pln").toStdString()));
  }

  void lagerPositionen() {
    // One icon: its top at half of H - 4.
    QCOMPARE(TIconLager::IconOben(1, 204), std::vector<int>({100}));
    // Room for both: spread evenly.
    QCOMPARE(TIconLager::IconOben(2, 204), std::vector<int>({26, 126}));
    // Too many: they overlap, still inside.
    const auto o = TIconLager::IconOben(6, 204);
    // Six icons of 52 pixels would need 312, more than the 204 given, so overlap can't be avoided;
    // the last one must still end within the height.
    QCOMPARE(int(o.size()), 6);
    QVERIFY(o.front() >= 2 && o.back() + 52 <= 204);
    QVERIFY(o[1] - o[0] < 52);
    // Low stock with a single icon: no division by zero.
    QCOMPARE(TIconLager::IconOben(1, 30).size(), std::size_t(1));
  }

  // Qt Test runs the function without _data once per row. Positions count from 1: x = 120 hits
  // icon 1 but lies past its centre at 100, so a drop becomes number 2; x = 290 hits icon 2 before
  // its centre at 300 and also gives 2. Beyond the sheet nothing is hit, yet a drop would still go
  // after the last icon, as number 3.
  void papierTrefferUndEinfuegen_data() {
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("treffer");
    QTest::addColumn<int>("einfuegen");
    // Sheet 400 wide with two icons: slots of 200.
    QTest::newRow("left quarter") << 60 << 1 << 1;
    QTest::newRow("middle half, left") << 120 << 1 << 2;
    QTest::newRow("middle half, right") << 290 << 2 << 2;
    QTest::newRow("right quarter") << 350 << 2 << 3;
    QTest::newRow("beyond") << 420 << 0 << 3;
  }
  void papierTrefferUndEinfuegen() {
    QFETCH(int, x);
    QFETCH(int, treffer);
    QFETCH(int, einfuegen);
    TPapier p;
    p.resize(400, 200);
    p.Icons.resize(2);
    QCOMPARE(p.Treffer(QPoint(x, 50)), treffer);
    QCOMPARE(p.EinfuegePosition(x), einfuegen);
    p.Icons.clear();
    QCOMPARE(p.Treffer(QPoint(x, 50)), 0);
    QCOMPARE(p.EinfuegePosition(x), 1);
  }

  void lagerTrifftDenNaechsten() {
    TIconLager l;
    l.Icons.resize(3);
    l.Icons[0].Mitte = 30;
    l.Icons[1].Mitte = 80;
    l.Icons[2].Mitte = 130;
    // Only the vertical distance to the centres decides. At 55 the centres 30 and 80 are both 25
    // away; at 56 the distances are 26 and 24. A point far below still finds the last icon.
    QCOMPARE(l.Treffer(QPoint(5, 0)), 1);
    QCOMPARE(l.Treffer(QPoint(5, 55)), 1);  // tie: the first
    QCOMPARE(l.Treffer(QPoint(5, 56)), 2);
    QCOMPARE(l.Treffer(QPoint(5, 999)), 3);
    l.Icons.clear();
    QCOMPARE(l.Treffer(QPoint(5, 5)), 0);
  }

  void ziehenDrehenUndOk() {
    platform::ScriptedMessageBoxes boxen;
    RDruckAuftrag a;
    a.Titel = "Blatt";
    a.DateiName = "Meta_1.wmf";
    TFahrplanDruckenDialog d(nullptr, a, plan);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    QCOMPARE(d.Lager->Anzahl(), 2);
    QCOMPARE(d.Papier->Anzahl(), 0);
    QVERIFY(!d.Control(1)->isEnabled());
    QCOMPARE(Meldung(d), QString("Ziehen Sie die Icons der zu druckenden Fahrplan-Linien auf das Papier!"));

    // 19 pixels leave the icon where it is, selected; 20 pick it up.
    const QPoint oben(d.Lager->width() / 2, d.Lager->Icons[0].Mitte);
    const QPoint start = d.Lager->mapTo(&d, oben);
    QTest::mousePress(&d, Qt::LeftButton, {}, start);
    QCOMPARE(Meldung(d), QString("Linie \"Hauptbahn\" wurde angewählt."));
    QVERIFY(d.StatusTimer.isActive());
    QCOMPARE(d.StatusTimer.interval(), 5000);
    // The distance is the sum of both axes: 10 + 9 stays below the limit of 20, while 10 + 10
    // further down reaches it.
    QTest::mouseMove(&d, start + QPoint(10, 9));
    QVERIFY(!d.Gezogen);
    QTest::mouseRelease(&d, Qt::LeftButton, {}, start + QPoint(10, 9));
    QCOMPARE(d.Lager->Anzahl(), 2);
    QCOMPARE(d.Lager->Auswahl, 1);
    QTest::mousePress(&d, Qt::LeftButton, {}, start);
    QTest::mouseMove(&d, start + QPoint(10, 10));
    QVERIFY(d.Gezogen);
    QCOMPARE(Meldung(d), QString("Linie \"Hauptbahn\" wurde aufgenommen."));
    const QPoint papier = d.Papier->mapTo(&d, QPoint(50, 50));
    QTest::mouseMove(&d, papier);
    QTest::mouseRelease(&d, Qt::LeftButton, {}, papier);
    QCOMPARE(Meldung(d), QString("Linie \"Hauptbahn\" wurde auf dem Papier plaziert."));
    QCOMPARE(d.Papier->Anzahl(), 1);
    QVERIFY(d.Control(1)->isEnabled());

    // The second line onto the left quarter: it comes first.
    Ziehen(d, d.Lager, QPoint(20, d.Lager->Icons[0].Mitte), d.Papier, QPoint(10, 50));
    QCOMPARE(d.Lager->Anzahl(), 0);
    QCOMPARE(d.Papier->Anzahl(), 2);
    // A single icon has the whole sheet as its slot, so x = 10 lies in its left half and the new
    // line goes in as number 1. Hauptbahn, which has colour 0, moves to number 2.
    QCOMPARE(int(d.Papier->Icons[0].Linie.Linie.Farbe), 2);
    d.Lager->repaint();  // an empty stock paints background and frame only

    // A click beside any icon: beep and the message.
    QTest::mousePress(&d, Qt::LeftButton, {}, QPoint(2, 2));
    QCOMPARE(Meldung(d), QString("-- da ist keine Linie zum Anwählen --"));
    QCOMPARE(boxen.beeps().back(), platform::Beep::Error);
    QTest::mouseRelease(&d, Qt::LeftButton, {}, QPoint(2, 2));
    d.Drehen();
    QCOMPARE(Meldung(d), QString("-- Erst muß eine Linie angewählt sein! --"));
    // Called directly instead of waiting out the 5000 ms; it clears the text and stops the timer.
    d.WMTimer();
    QCOMPARE(Meldung(d), QString());
    QVERIFY(!d.StatusTimer.isActive());

    // Right click selects, "drehen" turns and turns back.
    QTest::mouseClick(&d, Qt::RightButton, {}, d.Papier->mapTo(&d, QPoint(d.Papier->width() - 10, 50)));
    QCOMPARE(d.Papier->Auswahl, 2);
    KlickKnopf(&d, 200);
    QCOMPARE(Meldung(d), QString("Linie \"Hauptbahn\" wurde UMGEDREHT."));
    KlickKnopf(&d, 200);
    QCOMPARE(Meldung(d), QString("Linie \"Hauptbahn\" wurde ZURÜCKGEDREHT."));
    // The third turn leaves Hauptbahn turned, which the check of Umgedreht after OK depends on.
    KlickKnopf(&d, 200);

    // OK checks title, file name and copies.
    d.ControlAs<QLineEdit>(150)->clear();
    KlickKnopf(&d, 1);
    QCOMPARE(boxen.last().text, QString("Der Titel darf nicht leer sein!!!"));
    QCOMPARE(boxen.last().caption, QString("So geits aba nich!"));
    d.ControlAs<QLineEdit>(150)->setText("Mein Blatt");
    d.ControlAs<QLineEdit>(20)->clear();
    KlickKnopf(&d, 1);
    QCOMPARE(boxen.last().text, QString("Der Dateiname darf nicht leer sein!!!"));
    d.ControlAs<QLineEdit>(20)->setText("x.wmf");
    // Both values lie just outside 1 to 255; a refused OK leaves the dialog open, so the next
    // value can be typed into the same one.
    for (const char *k : {"0", "256"}) {
      d.ControlAs<QLineEdit>(151)->setText(k);
      KlickKnopf(&d, 1);
      QCOMPARE(boxen.last().caption, QString("Ungültiger numerischer Wert"));
      QVERIFY(d.isVisible());
    }
    d.ControlAs<QLineEdit>(151)->setText("3");
    KlickKnopf(&d, 1);
    QCOMPARE(d.result(), int(TDialog::IDOK));
    QCOMPARE(a.Titel, std::string("Mein Blatt"));
    QCOMPARE(a.Kopien, uint16_t(3));
    QCOMPARE(int(a.Linien.size()), 2);
    QCOMPARE(int(a.Linien[0].Linie.Farbe), 2);
    QCOMPARE(int(a.Linien[1].Linie.Farbe), 0);
    QVERIFY(a.Linien[1].Umgedreht);

    // Opened again, the sheet shows the lines in colour order with their turn.
    TFahrplanDruckenDialog wieder(nullptr, a, plan);
    wieder.show();
    QCOMPARE(wieder.Papier->Anzahl(), 2);
    QCOMPARE(int(wieder.Papier->Icons[0].Linie.Linie.Farbe), 0);
    QVERIFY(wieder.Papier->Icons[0].Linie.Umgedreht);
    KlickKnopf(&wieder, 998);
    QCOMPARE(boxen.last().caption, QString("Hilfe? Hihihi..."));
    KlickKnopf(&wieder, 2);
    // Button 2 closes without writing back: the reopened dialog showed colour 0 first, but the
    // order still starts with colour 2 from the earlier OK.
    QCOMPARE(int(a.Linien[0].Linie.Farbe), 2);
  }

  // Dragged off the sheet and dropped elsewhere: back to the stock.
  void zurueckAufHalde() {
    platform::ScriptedMessageBoxes boxen;
    RDruckAuftrag a;
    a.Titel = "T";
    a.DateiName = "d";
    RPapierLinie pl;
    plan.GetLinie(0, pl.Linie);
    a.Linien.push_back(pl);
    TFahrplanDruckenDialog d(nullptr, a, plan);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    QCOMPARE(d.Papier->Anzahl(), 1);
    QTest::mousePress(&d, Qt::LeftButton, {}, d.Papier->mapTo(&d, QPoint(40, 40)));
    // Moving 30 pixels to the right passes the limit of 20, and the line leaves the sheet at
    // pick-up, not at the drop.
    QTest::mouseMove(&d, d.Papier->mapTo(&d, QPoint(70, 40)));
    QCOMPARE(Meldung(d), QString("Linie \"Hauptbahn\" wurde wieder vom Papier entfernt."));
    QTest::mouseRelease(&d, Qt::LeftButton, {}, QPoint(3, d.height() - 3));
    QCOMPARE(Meldung(d), QString("Linie \"Hauptbahn\" wurde wieder auf Halde gelegt"));
    QCOMPARE(d.Lager->Anzahl(), 2);
    QVERIFY(!d.Control(1)->isEnabled());
  }
};

REGISTER_TEST(BlattDialogTest);
#include "blattdialog_test.moc"
