// Selecting and moving stops and runs, driven with cursor positions.
#include <QTest>

#include <functional>

#include "dragzug.h"
#include "platform/messagebox.h"
#include "platform/tests/testregistry.h"
#include "testplan.h"

namespace {

// One train on a three-station line with a fresh selection. Each test builds its own, so moved
// stops and recorded calls do not carry over to the next.
struct Ziehen {
  // A (2 tracks) - B (2 tracks) - C (1 track).
  TTestPlan plan{{2, 2, 1}};
  TFesteEinstellungen einst;
  TUmgebungsRecorder umg;
  TSheetRecorder sheet;
  // Must stay the last member: it is constructed from plan, einst and umg, and members are
  // initialised in the order of their declaration.
  TDragZug drag{plan.Zugriff, einst, umg};

  Ziehen() {
    // A 9:50 -> B 10:00/10:02 -> C 10:15
    plan.Zug(rf_blau, "RE 1", {{1, 1, 590, 590}, {2, 1, 600, 602}, {3, 1, 615, 615}});
    // Adding the train counts as a change; resetting the flag lets a test see whether the drag
    // itself set it.
    plan.Daten.ResetVeraendert();
  }
  RFahrplanCursor gleis(uint16_t bf, uint16_t g, int t) { return RFahrplanCursor{plan.Ort(bf, g), nullptr, TZeit(t)}; }
  // A position between two stations has track 0 and names the next station. With three stations,
  // bf can only be 1 or 2.
  RFahrplanCursor strecke(uint16_t bf, int t) { return RFahrplanCursor{plan.Ort(bf, 0), plan.K(bf + 1), TZeit(t)}; }
};

}  // namespace

class DragZugTest : public QObject {
  Q_OBJECT
 private slots:
  // The handles of a stop lie 3 minutes before the arrival, midway through the dwell and 3 minutes
  // after the departure. The nearest one wins, up to 8 minutes away. At 10:03 dwell (10:01) and
  // departure (10:05) are both 2 minutes off, and the departure is taken.
  void treffer_data() {
    QTest::addColumn<int>("bf");
    QTest::addColumn<int>("gleis");
    QTest::addColumn<int>("zeit");
    QTest::addColumn<int>("art");
    QTest::addColumn<int>("datum");
    // B: arrival hot spot 9:57, dwell 10:01, departure 10:05
    QTest::newRow("10:03: departure before dwell") << 2 << 1 << 603 << int(Abfahrt) << 2;
    QTest::newRow("10:01: dwell") << 2 << 1 << 601 << int(Aufenthalt) << 2;
    QTest::newRow("9:58: arrival") << 2 << 1 << 598 << int(Ankunft) << 2;
    // 613 - 605 = 8 is still a hit; the next row is one minute further and misses.
    QTest::newRow("8 minutes away") << 2 << 1 << 613 << int(Abfahrt) << 2;
    QTest::newRow("9 minutes away") << 2 << 1 << 614 << int(ta_nix) << 0;
    QTest::newRow("other track") << 2 << 2 << 601 << int(ta_nix) << 0;
    // 587 would be exactly the arrival handle of 590, but the first stop offers none, so the dwell
    // 3 minutes away is hit.
    QTest::newRow("first stop: no arrival") << 1 << 1 << 587 << int(Aufenthalt) << 1;
    // The departure handle would be at 618, 1 minute away; without it the dwell at 615 wins with 4
    // minutes against 7 for the arrival at 612.
    QTest::newRow("last stop: no departure") << 3 << 1 << 619 << int(Aufenthalt) << 3;
    QTest::newRow("run A-B: (600 + 590) / 2") << 1 << 0 << 595 << int(Fahrt) << 1;
    // The middle of the run lies between 608 and 609, from the departure at 602 and the arrival at
    // 615.
    QTest::newRow("run B-C") << 2 << 0 << 610 << int(Fahrt) << 2;
    QTest::newRow("no time") << 2 << 1 << int(keineZeit) << int(ta_nix) << 0;
  }
  void treffer() {
    QFETCH(int, bf);
    QFETCH(int, gleis);
    QFETCH(int, zeit);
    QFETCH(int, art);
    QFETCH(int, datum);
    Ziehen z;
    // Track 0 in the table stands for a position on the run that starts at station bf.
    const RFahrplanCursor c = gleis ? z.gleis(uint16_t(bf), uint16_t(gleis), zeit) : z.strecke(uint16_t(bf), zeit);
    QCOMPARE(z.drag.PlaceCursor(z.sheet, c), art != ta_nix);
    QCOMPARE(int(z.drag.DragZug_Cursor.TrefferArt), art);
    if (art == ta_nix) {
      QCOMPARE(z.umg.LetzterStatus(), QStringLiteral("nichts angewählt..."));
    } else {
      QCOMPARE(int(z.drag.DragZug_Cursor.Datum), datum);
      QCOMPARE(z.drag.DragZug_Cursor.Fenster, static_cast<TSheetDienste *>(&z.sheet));
    }
  }

  // Both trains have the same stops and so the same distances. The earlier number must win, or the
  // selection would depend on how ties happen to fall.
  void gleicherAbstandErsterZugGewinnt() {
    Ziehen z;
    z.plan.Zug(rf_gelb, "RE 2", {{1, 1, 590, 590}, {2, 1, 600, 602}, {3, 1, 615, 615}});
    QVERIFY(z.drag.PlaceCursor(z.sheet, z.gleis(2, 1, 603)));
    QCOMPARE(int(z.drag.DragZug_Cursor.zug), 1);
  }

  void statusTexte() {
    Ziehen z;
    z.drag.PlaceCursor(z.sheet, z.gleis(2, 1, 598));
    // The run time is 600 - 590, the dwell 602 - 600. The text gives the stop's own time, not the
    // cursor's 9:58.
    QCOMPARE(z.umg.LetzterStatus(), QStringLiteral("Ankunft von RE 1 um 10h 00min; Fahrzeit=10min; Aufenthalt=2min"));
    z.drag.PlaceCursor(z.sheet, z.gleis(2, 1, 605));
    // Here the run time is that of the run ahead, 615 - 602 = 13.
    QCOMPARE(z.umg.LetzterStatus(), QStringLiteral("Abfahrt von RE 1 um 10h 02min; Aufenthalt=2min; Fahrzeit=13min"));
    z.drag.PlaceCursor(z.sheet, z.gleis(2, 1, 601));
    QCOMPARE(z.umg.LetzterStatus(), QStringLiteral("Aufenthalt von RE 1 in B auf Gleis 1; Aufenthalt=2min"));
    z.drag.PlaceCursor(z.sheet, z.strecke(1, 595));
    QCOMPARE(z.umg.LetzterStatus(),
             QStringLiteral("Fahrt von RE 1 von A auf Gleis 1 nach B auf Gleis 1; Fahrzeit=10min"));
  }

  // An arrival may move from one minute after the previous departure (590 + 1) up to its own
  // departure (602). The offset from the press is kept, so a cursor at 588 means an arrival at
  // 591. A move out of range only reports and leaves the train as it was.
  void ankunftBisZurAbfahrtDavor() {
    Ziehen z;
    z.drag.lMouseDown(z.sheet, z.gleis(2, 1, 597));  // the hot spot: offset -3
    QCOMPARE(z.sheet.Zeiger, TZeiger::vertikalPfeil);
    QCOMPARE(z.drag.Minimum, 591);
    QCOMPARE(z.drag.Maximum, 602);
    z.drag.MouseMove(z.sheet, z.gleis(2, 1, 587));  // 590 < 591
    QCOMPARE(z.umg.LetzterStatus(), QStringLiteral("zu früh!!!!!!!!!!"));
    QCOMPARE(z.plan.Halte(1)[1].anZeit, TZeit(600));
    z.drag.MouseMove(z.sheet, z.gleis(2, 1, 588));
    QCOMPARE(z.plan.Halte(1)[1].anZeit, TZeit(591));
    z.drag.MouseMove(z.sheet, z.gleis(2, 1, 600));  // 603 > 602
    QCOMPARE(z.umg.LetzterStatus(), QStringLiteral("zu spät"));
    // The stops have already moved in the plan, but the changed flag is set only when the button
    // is released.
    QVERIFY(!z.plan.Daten.GetVeraendert());
    z.drag.lMouseUp(z.sheet);
    QCOMPARE(z.sheet.Zeiger, TZeiger::pfeil);
    QVERIFY(z.drag.Idle());
    QVERIFY(z.plan.Daten.GetVeraendert());
  }

  // Dragging a run shifts the departure and the next arrival together, so its 10 minutes stay. The
  // cursor at 580 less the offset 5 gives the departure 575 and the arrival 585, while B's
  // departure stays at 602.
  void fahrtBehaeltFahrzeit() {
    Ziehen z;
    z.drag.lMouseDown(z.sheet, z.strecke(1, 595));  // offset 5 from the departure 590
    QCOMPARE(z.drag.Minimum, 0);                    // the first stop
    QCOMPARE(z.drag.Maximum, 592);                  // next departure 602 - run time 10
    z.drag.MouseMove(z.sheet, z.strecke(1, 580));
    auto h = z.plan.Halte(1);
    QCOMPARE(h[0].abZeit, TZeit(575));
    QCOMPARE(h[0].anZeit, TZeit(575));  // the first stop keeps its times equal
    QCOMPARE(h[1].anZeit, TZeit(585));
    QCOMPARE(h[1].abZeit, TZeit(602));
    // 598 - 5 = 593 is past the maximum of 592; the arrival would come after B's departure at 602.
    z.drag.MouseMove(z.sheet, z.strecke(1, 598));
    QCOMPARE(z.umg.LetzterStatus(), QStringLiteral("zu spät"));
  }

  void fahrtZumLetztenHalt() {
    // A two-stop train: the run starts at the first stop and ends at the last.
    TTestPlan plan{{1, 1}};
    TFesteEinstellungen einst;
    TUmgebungsRecorder umg;
    TSheetRecorder sheet;
    TDragZug drag{plan.Zugriff, einst, umg};
    plan.Zug(rf_blau, "Z", {{1, 1, 600, 600}, {2, 1, 620, 620}});
    drag.lMouseDown(sheet, RFahrplanCursor{plan.Ort(1, 0), plan.K(2), 610});
    // The day ends at 1440 and the run takes 20 minutes, so the departure can be 1420 at the
    // latest.
    QCOMPARE(drag.Maximum, 1420);
    // The press at 610 was 10 minutes after the departure, so 640 means 630, and the arrival
    // follows at 650.
    drag.MouseMove(sheet, RFahrplanCursor{plan.Ort(1, 0), plan.K(2), 640});
    const auto h = plan.Halte(1);
    QCOMPARE(h[0].anZeit, TZeit(630));
    QCOMPARE(h[0].abZeit, TZeit(630));
    QCOMPARE(h[1].anZeit, TZeit(650));
    QCOMPARE(h[1].abZeit, TZeit(650));
  }

  // At either end of the train arrival and departure must stay equal: moving the one that can be
  // dragged takes the other along.
  void endenBleibenStimmig() {
    Ziehen z;
    z.drag.lMouseDown(z.sheet, z.gleis(1, 1, 593));  // departure of the first stop
    QCOMPARE(int(z.drag.DragZug_Cursor.TrefferArt), int(Abfahrt));
    z.drag.MouseMove(z.sheet, z.gleis(1, 1, 590));
    QCOMPARE(z.plan.Halte(1)[0].anZeit, TZeit(587));
    z.drag.lMouseUp(z.sheet);
    z.drag.lMouseDown(z.sheet, z.gleis(3, 1, 612));  // arrival of the last stop
    QCOMPARE(int(z.drag.DragZug_Cursor.TrefferArt), int(Ankunft));
    // The last stop has no later departure to limit it, so the end of the day does.
    QCOMPARE(z.drag.Maximum, 1440);
    z.drag.MouseMove(z.sheet, z.gleis(3, 1, 622));
    QCOMPARE(z.plan.Halte(1)[2].anZeit, TZeit(625));
    QCOMPARE(z.plan.Halte(1)[2].abZeit, TZeit(625));
  }

  // Dragging a dwell changes only the track, and only within the same station; the cursor's time
  // is ignored.
  void aufenthaltAufAnderesGleis() {
    Ziehen z;
    z.drag.lMouseDown(z.sheet, z.gleis(2, 1, 601));
    QCOMPARE(z.sheet.Zeiger, TZeiger::horizontalPfeil);
    z.drag.MouseMove(z.sheet, z.gleis(1, 2, 601));  // another station: nothing
    QCOMPARE(z.plan.Halte(1)[1].Ort, z.plan.Ort(2, 1));
    const int vorher = z.sheet.NeuZeichnenAnzahl;
    z.drag.MouseMove(z.sheet, z.gleis(2, 2, 640));  // the time stays
    QCOMPARE(z.plan.Halte(1)[1].Ort, z.plan.Ort(2, 2));
    QCOMPARE(z.plan.Halte(1)[1].anZeit, TZeit(600));
    // One change of track repaints the sheet exactly once.
    QCOMPARE(z.sheet.NeuZeichnenAnzahl, vorher + 1);
  }

  void abbrechenStelltWiederHer() {
    Ziehen z;
    // The finding is what makes lMouseUp ask; without it the drag would be taken without a box.
    z.plan.Zug(rf_gelb, "RE 1", {{3, 1, 700, 700}, {2, 2, 710, 710}});  // same name: a finding
    z.plan.Daten.ResetVeraendert();
    const auto vorher = z.plan.Halte(1);
    z.drag.lMouseDown(z.sheet, z.strecke(1, 595));
    z.drag.MouseMove(z.sheet, z.strecke(1, 570));
    QVERIFY(z.plan.Halte(1) != vorher);
    z.umg.Antworten = {platform::IDCANCEL};
    const int neu = z.umg.NeuZeichnenAnzahl;
    z.drag.lMouseUp(z.sheet);
    QCOMPARE(U(z.umg.Boxen.at(0).caption), QStringLiteral("Daten inkonsistent! Trotzdem nehmen?"));
    QVERIFY(U(z.umg.Boxen.at(0).text).contains(QStringLiteral("haben den selben Namen")));
    QVERIFY(z.plan.Halte(1) == vorher);
    // The restored stops must also show in the other windows, hence the repaint through the
    // TUmgebung and not just the sheet.
    QCOMPARE(z.umg.NeuZeichnenAnzahl, neu + 1);
    QVERIFY(!z.plan.Daten.GetVeraendert());

    z.umg.Antworten = {platform::IDOK};
    // Works at 595 again only because the cancel put the run back to its old times.
    z.drag.lMouseDown(z.sheet, z.strecke(1, 595));
    z.drag.MouseMove(z.sheet, z.strecke(1, 570));
    z.drag.lMouseUp(z.sheet);
    QCOMPARE(z.plan.Halte(1)[0].abZeit, TZeit(565));
    QVERIFY(z.plan.Daten.GetVeraendert());
  }

  // A train with a finding is asked about only when the drag changed it.
  void ohneAenderungKeineFrage() {
    struct Fall {
      const char *name;
      std::function<void(Ziehen &)> ziehen;
      bool frage;
    };
    // What counts is the difference between the stops at press and at release, not whether the
    // mouse moved: there and back again asks nothing.
    const std::vector<Fall> faelle = {
        {"Klick ohne Bewegung", [](Ziehen &z) { z.drag.lMouseDown(z.sheet, z.strecke(1, 595)); }, false},
        {"hin und zurück",
         [](Ziehen &z) {
           z.drag.lMouseDown(z.sheet, z.strecke(1, 595));
           z.drag.MouseMove(z.sheet, z.strecke(1, 570));
           z.drag.MouseMove(z.sheet, z.strecke(1, 595));
         },
         false},
        {"Aufenthalt über anderem Bahnhof",
         [](Ziehen &z) {
           z.drag.lMouseDown(z.sheet, z.gleis(2, 1, 601));
           z.drag.MouseMove(z.sheet, z.gleis(1, 2, 601));
         },
         false},
        {"Aufenthalt in anderes Gleis",
         [](Ziehen &z) {
           z.drag.lMouseDown(z.sheet, z.gleis(2, 1, 601));
           z.drag.MouseMove(z.sheet, z.gleis(2, 2, 601));
         },
         true},
        {"Fahrt verschoben",
         [](Ziehen &z) {
           z.drag.lMouseDown(z.sheet, z.strecke(1, 595));
           z.drag.MouseMove(z.sheet, z.strecke(1, 570));
         },
         true},
    };
    for (const Fall &f : faelle) {
      Ziehen z;
      z.plan.Zug(rf_gelb, "RE 1", {{3, 1, 700, 700}, {2, 2, 710, 710}});  // same name: a finding
      z.umg.Antworten = {platform::IDOK};
      f.ziehen(z);
      z.drag.lMouseUp(z.sheet);
      // The two sides differ exactly when a box appeared as expected: empty with frage false, or
      // filled with frage true.
      QVERIFY2(z.umg.Boxen.empty() != f.frage, f.name);
    }
  }

  void rechtsWaehltNurAus() {
    Ziehen z;
    z.drag.rMouseDown(z.sheet, z.gleis(2, 1, 601));
    QCOMPARE(int(z.drag.DragZug_Cursor.TrefferArt), int(Aufenthalt));
    QVERIFY(z.drag.Idle());
    // Nothing lies within reach at 11:40, so the right click beeps and also drops the earlier
    // selection.
    z.drag.rMouseDown(z.sheet, z.gleis(2, 1, 700));
    QCOMPARE(z.umg.Beeps, 1);
    QCOMPARE(int(z.drag.DragZug_Cursor.TrefferArt), int(ta_nix));
  }

  void sheetWeg() {
    // The selection's own sheet goes: cleared without touching it.
    Ziehen z;
    z.drag.rMouseDown(z.sheet, z.gleis(2, 1, 601));
    // Selecting has already invalidated the sheet; clearing the record leaves only what SheetWeg
    // causes.
    z.sheet.Invalidierungen.clear();
    z.drag.SheetWeg(&z.sheet);
    QCOMPARE(int(z.drag.DragZug_Cursor.TrefferArt), int(ta_nix));
    QVERIFY(z.sheet.Invalidierungen.empty());
    // Another sheet goes: the selection is cleared and its mark repainted.
    TSheetRecorder anderes;
    z.drag.rMouseDown(z.sheet, z.gleis(2, 1, 601));
    z.sheet.Invalidierungen.clear();
    z.drag.SheetWeg(&anderes);
    QCOMPARE(int(z.drag.DragZug_Cursor.TrefferArt), int(ta_nix));
    QVERIFY(z.drag.DragZug_Cursor.Fenster == nullptr);
    QCOMPARE(int(z.sheet.Invalidierungen.size()), 1);
  }

  void auswahlBereich() {
    Ziehen z;
    z.drag.PlaceCursor(z.sheet, z.gleis(2, 1, 598));  // arrival: the dwell and the incoming run
    QCOMPARE(int(z.sheet.Invalidierungen.size()), 2);
    // The incoming run is invalidated from its start, the departure from A at 590.
    QCOMPARE(z.sheet.Invalidierungen[1].p1.Ort, z.plan.Ort(1, 1));
    QCOMPARE(z.sheet.Invalidierungen[1].p1.Zeit, TZeit(590));
    z.sheet.Invalidierungen.clear();
    z.drag.KillCursor();
    // Clearing must invalidate the same two areas as selecting, or part of the mark would stay on
    // the screen.
    QCOMPARE(int(z.sheet.Invalidierungen.size()), 2);
    QCOMPARE(int(z.drag.DragZug_Cursor.TrefferArt), int(ta_nix));
    QVERIFY(z.drag.DragZug_Cursor.Fenster == nullptr);
  }
};

REGISTER_TEST(DragZugTest);
#include "dragzug_test.moc"
