/*
 * Tests the shifting of whole trains in time, at three levels: the calculation of how many minutes
 * are left, the menu commands on a plan without trains, and the dialog driven by simulated mouse
 * and key events. The tests share the plan and window that are set up anew before each run, and
 * add the trains they need themselves. Message boxes are answered and recorded by a script, so a
 * refusal is recognised by its caption or text. Times are minutes since midnight, with 0 and 1440
 * both still allowed.
 */
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTest>

#include "editoren.h"
#include "modul.h"
#include "platform/messagebox.h"
#include "platform/tests/testregistry.h"
#include "testhilfe.h"
#include "testzuege.h"
#include "uikit/numericedit.h"
#include "verschieben.h"

using namespace platform;

namespace {
// Clicks the middle of a row. visualRect gives viewport coordinates, so the event must go to the
// viewport and not to the view itself. Without a modifier the click replaces the selection; with
// Ctrl it toggles just that row.
void klickZeile(QListView *v, int zeile, Qt::KeyboardModifiers m = {}) {
  const QRect r = v->visualRect(v->model()->index(zeile, 0));
  QTest::mouseClick(v->viewport(), Qt::LeftButton, m, r.center());
}
// Replaces the field's content by real key presses, so the input takes the same path as a user's.
// Selecting all and deleting first keeps the old number from mixing with the new one.
void wert(TZuegeVerschieben &d, const QString &text) {
  QLineEdit *e = d.Edit->Edit();
  e->setFocus();
  e->selectAll();
  QTest::keyClick(e, Qt::Key_Backspace);
  QTest::keyClicks(e, text);
}
// Flattens a train's stops to arrival, departure, arrival, departure and so on, so that one
// comparison covers the whole train.
std::vector<int16_t> zeiten(const TFahrplanDaten &p, uint16_t zug) {
  std::vector<int16_t> v;
  for (const RLibWaypoint &w : p.ZugArray.GetZug(zug)->Arr) v.insert(v.end(), {w.anZeit, w.abZeit});
  return v;
}
}  // namespace

class VerschiebenTest : public EditorProgrammTest {
  Q_OBJECT
 private slots:
  // Qt Test calls this before each test function and each data row, so train numbers start at 1
  // again every time. It adds stations but no trains, which leererPlan relies on.
  void init() {
    starten();
    BahnhoefeDazu(*daten, {1, 1});
  }
  void cleanup() { beenden(); }

  // The room over all chosen trains, in both directions.
  void spielraum_data() {
    QTest::addColumn<QList<int>>("zuege");
    QTest::addColumn<int>("d");
    QTest::addColumn<int>("raum");
    // Train 1 arrives last at 1430, which leaves 1440 - 1430 = 10 minutes. Only the sign of d
    // picks the direction here; the next row gets 1380 from the same train, its earliest time.
    QTest::newRow("ankunft 23:50, spaeter") << QList<int>{1} << 10 << 10;
    QTest::newRow("ankunft 23:50, frueher") << QList<int>{1} << -10 << 1380;
    // The tightest train decides: train 1 could go 1380 minutes earlier, but train 2 starts at 20.
    // The result is the room itself, even though the requested 30 exceeds it.
    QTest::newRow("ab 00:20 mit anderem") << QList<int>{1, 2} << -30 << 20;
    // The latest time counts, not the last stop: 1440 - 1435 = 5, whereas the final stop at 1400
    // would give 40.
    QTest::newRow("Zeiten durcheinander") << QList<int>{3} << 1 << 5;
    // A train without stops sets no limit, so the full day remains.
    QTest::newRow("ohne Halte") << QList<int>{4} << 1 << 1440;
  }
  void spielraum() {
    QFETCH(QList<int>, zuege);
    QFETCH(int, d);
    QFETCH(int, raum);
    ZugDazu(*daten, 1, "spaet", {{1, 1, 1380, 1380}, {2, 1, 1430, 1430}});
    ZugDazu(*daten, 1, "frueh", {{1, 1, 20, 20}, {2, 1, 40, 40}});
    // From a file: a middle stop later than the end.
    ZugDazu(*daten, 1, "wirr", {{1, 1, 1000, 1000}, {2, 1, 1435, 1435}, {1, 1, 1400, 1400}});
    ZugDazu(*daten, 1, "leer", {});
    std::vector<uint16_t> nr;
    for (int z : zuege) nr.push_back(uint16_t(z));
    QCOMPARE(VerschiebeSpielraum(*daten, nr, d), raum);
  }

  // Both commands drop the drag selection first, also when they refuse an empty plan.
  void leererPlan() {
    ScriptedMessageBoxes boxen;
    TDragZug &drag = sitzung->Modul().DragZug;
    // Any value other than ta_nix will do; it makes the reset by the command visible. The first
    // command leaves ta_nix behind, so it is set again before the second.
    drag.DragZug_Cursor.TrefferArt = Ankunft;
    fenster->SendCommand(Cmd::CMZuegeVerschieben);
    QCOMPARE(drag.DragZug_Cursor.TrefferArt, ta_nix);
    QCOMPARE(boxen.boxes().size(), size_t(1));
    QCOMPARE(boxen.last().caption, QStringLiteral("Blödmann! Aber netter Versuch..."));
    QCOMPARE(boxen.last().text, QStringLiteral("Bevor Züge verschoben werden können, müssen sie erstmal existieren"));
    drag.DragZug_Cursor.TrefferArt = Fahrt;
    fenster->SendCommand(Cmd::CMZugListe);
    QCOMPARE(drag.DragZug_Cursor.TrefferArt, ta_nix);
  }

  // One whole interaction: every refusal leaves the dialog open and the plan alone.
  void dialog() {
    ZugDazu(*daten, 1, "spaet", {{1, 1, 1380, 1380}, {2, 1, 1430, 1430}});
    ZugDazu(*daten, 2, "frueh", {{1, 1, 20, 20}, {2, 1, 40, 40}});
    ZugDazu(*daten, 3, "mitte", {{1, 1, 600, 600}, {2, 1, 630, 632}});
    // Clears the changed flag after the trains are added, so that the later check of it speaks
    // only for what the dialog did.
    daten->ResetVeraendert();
    ScriptedMessageBoxes boxen;
    TZuegeVerschieben d(fenster.get(), *daten);
    // show() returns at once, unlike a modal exec(), so the test can go on clicking in the open
    // dialog.
    d.show();
    QCOMPARE(d.windowTitle(), QStringLiteral("Züge komplett zeitlich verschieben"));
    QCOMPARE(d.ListBox->model()->index(2, 0).data().toString(), QStringLiteral("mitte"));
    QCOMPARE(d.Static->text(), QStringLiteral("0 von 3"));
    QCOMPARE(d.Edit->Edit()->text(), QStringLiteral("0"));
    KlickKnopf(&d, 101);
    QCOMPARE(d.Static->text(), QStringLiteral("3 von 3"));
    KlickKnopf(&d, 102);
    QCOMPARE(d.Static->text(), QStringLiteral("0 von 3"));

    // No train is chosen at this point, yet the complaint is about the 0 minutes, and next about
    // 1500: the value is checked before the selection.
    KlickKnopf(&d, 1);
    QCOMPARE(boxen.last().caption, QStringLiteral("Hihihihi"));
    QCOMPARE(boxen.last().text,
             QStringLiteral("Aha, du willst also Züge um gigantische 0 Minuten verschieben! Wie aufregend!"));
    wert(d, "1500");
    KlickKnopf(&d, 1);
    QCOMPARE(boxen.last().caption, QStringLiteral("Ungültiger numerischer Wert"));
    wert(d, "10");
    KlickKnopf(&d, 1);
    QCOMPARE(boxen.last().caption, QStringLiteral("Du Schmied!"));
    QCOMPARE(boxen.last().text,
             QStringLiteral("Du hast keine Züge angewählt!!! Welcher soll denn nun verschoben werden???"));

    // Trains 1 and 3 with the Ctrl key: 23:50 may go to 24:00, not beyond.
    klickZeile(d.ListBox, 0);
    klickZeile(d.ListBox, 2, Qt::ControlModifier);
    QCOMPARE(d.Static->text(), QStringLiteral("2 von 3"));
    // One minute too many for train 1: 1430 + 11 = 1441. Train 3 alone, with its last time at 632,
    // would have had room.
    wert(d, "11");
    KlickKnopf(&d, 1);
    QCOMPARE(boxen.last().caption, QStringLiteral("Sooo geht das leider nicht!"));
    QCOMPARE(boxen.last().text, QStringLiteral("Du hast versucht, einen Zug so weit in den Abend zu verschieben, "
                                               "\rdaß er nach 24 Uhr ankäme!"));
    // Back with train 2 (00:20): too early for -30.
    KlickKnopf(&d, 101);
    // Train 2 would land at 20 - 30 = -10.
    wert(d, "-30");
    KlickKnopf(&d, 1);
    QCOMPARE(boxen.last().text, QStringLiteral("Du hast versucht, einen Zug so weit in die Frühe zu verschieben, "
                                               "\rdaß er vor 0 Uhr ankäme!"));
    QVERIFY(!daten->GetVeraendert());

    // Exactly the room: asked, Cancel stays, OK moves the chosen trains.
    wert(d, "-20");
    // The answer has to be set before the click, because the box is opened and answered while the
    // click is being handled.
    boxen.answer(IDCANCEL);
    KlickKnopf(&d, 1);
    QCOMPARE(boxen.last().caption, QStringLiteral("Aha"));
    QCOMPARE(boxen.last().text, QStringLiteral("Du willst also 3 Züg(e) um 20min in die Fruehe verschieben.\r"
                                               "Achtung! Es findet kein automatischer Check der Datenintegrität "
                                               "statt."));
    // The mask limits the comparison to the button set and the icon; other style bits do not
    // matter.
    QCOMPARE(boxen.last().style & (MB_TYPEMASK | MB_ICONMASK), unsigned(MB_OKCANCEL | MB_ICONEXCLAMATION));
    QVERIFY(d.isVisible());
    QCOMPARE(zeiten(*daten, 2), (std::vector<int16_t>{20, 20, 40, 40}));
    // All three trains are still chosen from before. The plain click reduces that to train 2, and
    // the Ctrl click adds train 3, hence 2 trains in the question.
    klickZeile(d.ListBox, 1);
    klickZeile(d.ListBox, 2, Qt::ControlModifier);
    boxen.answer(IDOK);
    KlickKnopf(&d, 1);
    QCOMPARE(boxen.last().text.left(39), QStringLiteral("Du willst also 2 Züg(e) um 20min in die"));
    QCOMPARE(d.result(), int(TDialog::IDOK));
    // Train 1 was in the cancelled attempt but not in this one, so it keeps its times. Train 2
    // ends exactly on the lower limit, 20 - 20 = 0, and in train 3 the two-minute stop survives as
    // 610 to 612.
    QCOMPARE(zeiten(*daten, 1), (std::vector<int16_t>{1380, 1380, 1430, 1430}));
    QCOMPARE(zeiten(*daten, 2), (std::vector<int16_t>{0, 0, 20, 20}));
    QCOMPARE(zeiten(*daten, 3), (std::vector<int16_t>{580, 580, 610, 612}));
  }
};

// The moc include that follows is needed because the Q_OBJECT class is defined in a .cpp file; its
// meta-object code must be compiled together with the class.
REGISTER_TEST(VerschiebenTest);
#include "verschieben_test.moc"
