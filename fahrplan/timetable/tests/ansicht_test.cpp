// The view arithmetic: time axis, columns, cursor columns, hour lines, window
// layout, text colour, and the colour bar's evaluation.
#include <QTest>

#include "farbbalkenmodell.h"
#include "fensterlayout.h"
#include "spalten.h"
#include "platform/tests/testregistry.h"
#include "testplan.h"
#include "umrechner.h"

// QFETCH and addColumn need these types in Qt's meta type system, and the macro has to stand
// outside any namespace.
Q_DECLARE_METATYPE(RFahrtEnde)
Q_DECLARE_METATYPE(RTextLage)

namespace {

// The three-station example: 2, 1 and 3 tracks.
std::vector<RPfadBahnhof> dreiBahnhoefe(TTestPlan &p) { return PfadAusPlan(p.Zugriff, {p.K(1), p.K(2), p.K(3)}); }

// Columns are numbered from 1, so the loop includes GetAnzahl itself.
std::vector<int> xs(const TSpaltenArray &s) {
  std::vector<int> v;
  for (uint16_t i = 1; i <= s.GetAnzahl(); ++i) v.push_back(s.GetX(i));
  return v;
}

}  // namespace

// Qt Test runs each private slot as a test; one ending in _data fills the table for the slot it is
// named after, which then runs once per row.
class AnsichtTest : public QObject {
  Q_OBJECT
 private slots:
  void zeitachse_data() {
    QTest::addColumn<int>("zoom");
    QTest::addColumn<int>("oben");
    QTest::addColumn<int>("t");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("zurueck");  // Y2Zeit(y)
    // 61 * 3 / 2 = 91.5 becomes 91, and 91 * 2 / 3 = 60.7 becomes 60: at this zoom a round trip
    // can lose a minute.
    QTest::newRow("1,5: 61 min") << 1 << 0 << 61 << 91 << 60;
    QTest::newRow("1") << 0 << 0 << 61 << 61 << 61;
    QTest::newRow("2 from 6:00") << 2 << 360 << 400 << 80 << 400;
    QTest::newRow("3 above the top") << 3 << 360 << 350 << -30 << 350;
    // -1 * 3 / 2 gives -1, not -2, and back -1 * 2 / 3 gives 0, so the result is the top time 100
    // and not 99.
    QTest::newRow("1,5 above the top truncates toward zero") << 1 << 100 << 99 << -1 << 100;
  }
  void zeitachse() {
    QFETCH(int, zoom);
    QFETCH(int, oben);
    QFETCH(int, t);
    QFETCH(int, y);
    QFETCH(int, zurueck);
    TUmrechner u;
    u.SetZoom(static_cast<TZeitZoom>(zoom));
    u.SetFensterObenZeit(static_cast<int16_t>(oben));
    QCOMPARE(u.Zeit2Y(t), y);
    QCOMPARE(u.Y2Zeit(y), zurueck);
  }

  // Both factors are still 0 here, so each conversion takes its early return; Y2Zeit yields the
  // top time, which is 0 as well.
  void zeitachseVorSetZoomTeiltNichtDurchNull() {
    TUmrechner u;
    QCOMPARE(u.Zeit2Y(100), 0);
    QCOMPARE(u.Y2Zeit(100), 0);
  }

  void spaltenDreiBahnhoefe400() {
    TTestPlan p({2, 1, 3});
    TSpaltenArray s;
    QVERIFY(Strecke2Spalten(dreiBahnhoefe(p), s, 0, 400, 15));
    QCOMPARE(s.GetGesammtBreite(), uint16_t(400));
    // Tracks of one station lie 15 apart, and each section column stands midway between its
    // stations: 40, 116 and 192 are 76 apart. Six tracks and two sections make eight columns.
    QCOMPARE(xs(s), (std::vector<int>{25, 40, 116, 192, 268, 344, 359, 374}));
    // Track 0 marks a section column; it also has an empty name.
    QCOMPARE(s.GetGleis(3), uint16_t(0));
    QCOMPARE(s.GetKnoten(3), p.K(1));  // a section belongs to the station before it
    QCOMPARE(s.GetName(7), std::string("2"));
    QCOMPARE(s.GetName(3), std::string());
    QCOMPARE(s.Knoten2leftX(p.K(3)), 344);
    QCOMPARE(s.Knoten2rightX(p.K(3)), 374);
    QCOMPARE(s.Knoten2rightX(p.K(1)), 40);  // the walk steps back from the section column
    QCOMPARE(s.Knoten2rightX(p.K(2)), 192);
    // Station 2 has a single track, so its track 2 has no column and the answer is -1.
    QCOMPARE(s.Ort2X(p.Ort(2, 2)), -1);
    s.SetOffset(100);
    // The offset is subtracted from the stored position: 25 - 100 = -75.
    QCOMPARE(s.GetX(1), -75);
  }

  void spaltenZuSchmalScrollt() {
    TTestPlan p({2, 1, 3});
    TSpaltenArray s;
    // 150 pixels are too few, so the result is false, but all eight columns are still laid out, at
    // the 195 pixels they need.
    QVERIFY(!Strecke2Spalten(dreiBahnhoefe(p), s, 0, 150, 15));
    QCOMPARE(s.GetGesammtBreite(), uint16_t(195));
    QCOMPARE(s.GetAnzahl(), uint16_t(8));
  }

  void spaltenNamen_data() {
    QTest::addColumn<QString>("bez");
    QTest::addColumn<QString>("name");
    QTest::newRow("two characters") << "12"
                                    << "12";
    QTest::newRow("longer: first character") << "Gleis 3"
                                             << "G";
    QTest::newRow("empty") << ""
                           << "";
  }
  void spaltenNamen() {
    QFETCH(QString, bez);
    QFETCH(QString, name);
    QCOMPARE(QString::fromStdString(SpaltenName(bez.toStdString())), name);
  }

  void spalteBeiX_data() {
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("spalte");
    // columns at 25, 40, 116, ...; mid point of 25 and 40 is 32
    QTest::newRow("left of the first") << -50 << 1;
    QTest::newRow("on the first") << 25 << 1;
    QTest::newRow("exactly on the mid point: left") << 32 << 1;
    QTest::newRow("one beyond the mid point") << 33 << 2;
    // (40 + 116) / 2 is exactly 78 and still belongs to the left column; 79 already falls to the
    // section.
    QTest::newRow("mid point 40/116") << 78 << 2;
    QTest::newRow("section") << 79 << 3;
    // Beyond either end the nearest column answers, so a cursor outside the columns still gets a
    // valid number.
    QTest::newRow("right of the last") << 900 << 8;
  }
  void spalteBeiX() {
    QFETCH(int, x);
    QFETCH(int, spalte);
    TTestPlan p({2, 1, 3});
    TSpaltenArray s;
    // The result can be ignored, as 400 pixels are enough for these three stations.
    Strecke2Spalten(dreiBahnhoefe(p), s, 0, 400, 15);
    QCOMPARE(int(s.SpalteBeiX(x)), spalte);
  }

  void ersteStundenLinie_data() {
    QTest::addColumn<int>("oben");
    QTest::addColumn<int>("stunde");
    // An hour line on the top edge is left out, and so is one up to two minutes below it: at 5:58,
    // 5:59 and 6:00 alike the first line is that of 7:00.
    QTest::newRow("6:00") << 360 << 7;
    QTest::newRow("5:59") << 359 << 7;
    QTest::newRow("5:58") << 358 << 7;
    QTest::newRow("0:00") << 0 << 1;
  }
  void ersteStundenLinie() {
    QFETCH(int, oben);
    QFETCH(int, stunde);
    QCOMPARE(ErsteStundenLinie(static_cast<int16_t>(oben)), stunde);
  }

  void stundenLinienEndenVor24() {
    TUmrechner u;
    u.SetZoom(Zoom_eins);
    u.SetFensterObenZeit(1200);  // 20:00, 600 pixels high: lines at 21, 22, 23 only
    // 24:00 would lie at y 240, well inside the 600 pixels, but the day's lines stop at 23:00.
    const std::vector<int> ys = StundenLinienY(u, 600);
    QCOMPARE(ys, (std::vector<int>{60, 120, 180}));
  }

  void stundenMarken() {
    TUmrechner u;
    u.SetZoom(Zoom_zwei);
    u.SetFensterObenZeit(360);
    const auto m = StundenMarken(u, 300);  // yw = (h*60-360)*2 + 30 must lie in 30..300
    // Hours 6, 7 and 8 give 30, 150 and 270; hour 9 would give 390 and is beyond 300.
    QCOMPARE(int(m.size()), 3);
    QCOMPARE(m[0].Stunde, 6);
    QCOMPARE(m[0].Y, 30);
    // One-digit hours are padded with a space to two characters, so that they line up with 10 and
    // later.
    QCOMPARE(QString::fromStdString(m[0].Text), QStringLiteral(" 6"));
    QCOMPARE(m[2].Stunde, 8);
    QCOMPARE(QString::fromStdString(StundenMarken(u, 2000)[6].Text), QStringLiteral("12"));
  }

  // Neighbours overlap by one pixel, sharing a border: the sheet covers 19 to 561, and the
  // vertical bar starts at 561. Without the colour bar its 18 pixels go to the sheet: 543 + 18 =
  // 561.
  void layout() {
    const REditorLayout mit = EditorLayout(600, 400, true, 16);
    QCOMPARE(mit.BalkenBreite, 18);
    QCOMPARE(mit.FarbBalken, (RRechteck{578, 29, 18, 351}));
    QCOMPARE(mit.SheetBreite, 543);
    QCOMPARE(mit.Vertical, (RRechteck{561, 29, 18, 351}));
    QCOMPARE(mit.Horizontal, (RRechteck{19, 379, 543, 18}));
    QCOMPARE(mit.Sheet, (RRechteck{19, 29, 543, 351}));
    const REditorLayout ohne = EditorLayout(600, 400, false, 16);
    QCOMPARE(ohne.BalkenBreite, 0);
    QCOMPARE(ohne.SheetBreite, 561);
  }

  // The minute labels of a run: 14 pixels from their station on the run's
  // slope (quotients truncated toward zero), beside the station on the side
  // the run leaves or enters it.
  void fahrtLabels_data() {
    QTest::addColumn<RFahrtEnde>("von");
    QTest::addColumn<RFahrtEnde>("nach");
    QTest::addColumn<RTextLage>("abfahrt");
    QTest::addColumn<RTextLage>("ankunft");
    // The departure label stands 2 pixels right of the station's last track, at 42. That is 17
    // from the run's start, and 14 more make 31; 31 * 100 / 167 = 18 is its y. The arrival lies 14
    // * 100 / 167 = 8 above 100, at 92.
    QTest::newRow("to the right, down") << RFahrtEnde{25, 0, 25, 40} << RFahrtEnde{192, 100, 192, 192}
                                        << RTextLage{42, 18, false, false} << RTextLage{192, 92, true, true};
    // Entering from the right, the arrival label stands at 40 + 2 = 42, and 16 * 50 / 152 = 5
    // lifts it from 50 to 45.
    QTest::newRow("to the left, down") << RFahrtEnde{192, 0, 192, 192} << RFahrtEnde{40, 50, 25, 40}
                                       << RTextLage{192, 4, true, false} << RTextLage{42, 45, false, true};
    // A rising run subtracts: 16 * 100 / 75 = 21 takes the departure label from 100 to 79.
    QTest::newRow("to the right, up") << RFahrtEnde{25, 100, 25, 25} << RFahrtEnde{100, 0, 100, 100}
                                      << RTextLage{27, 79, false, false} << RTextLage{100, 18, true, true};
    // With both ends at the same x there is no slope to divide by, so the labels keep the heights
    // 10 and 30 and take opposite sides of the station.
    QTest::newRow("one column") << RFahrtEnde{25, 10, 25, 40} << RFahrtEnde{25, 30, 25, 40}
                                << RTextLage{25, 10, true, false} << RTextLage{42, 30, false, true};
  }
  void fahrtLabels() {
    QFETCH(RFahrtEnde, von);
    QFETCH(RFahrtEnde, nach);
    QFETCH(RTextLage, abfahrt);
    QFETCH(RTextLage, ankunft);
    const RFahrtLabels l = FahrtLabels(von, nach);
    QCOMPARE(l.Abfahrt, abfahrt);
    QCOMPARE(l.Ankunft, ankunft);
  }

  void fahrtLabelRechtecke() {
    const RFahrtLabels l = FahrtLabels(RFahrtEnde{25, 0, 25, 40}, RFahrtEnde{192, 100, 192, 192});
    // The first flag makes the anchor the right edge, the second the bottom edge: the arrival at
    // (192, 92) gets a box starting at (178, 78), the departure one starting at its anchor.
    QCOMPARE(RFahrtLabels::Rechteck(l.Abfahrt, 14, 14), (RRechteck{42, 18, 14, 14}));
    QCOMPARE(RFahrtLabels::Rechteck(l.Ankunft, 14, 14), (RRechteck{178, 78, 14, 14}));
    // The box of a name 37 x 14 around the middle of the labels' anchors (117, 55).
    QCOMPARE(l.Kasten(40, 16), (RRechteck{97, 47, 40, 16}));
  }

  void stundenAufSeite() {
    TUmrechner u;
    u.SetZoom(Zoom_drei_halbe);
    // Only full hours count: 266 / 60 = 4.
    QCOMPARE(GetStundenAufSeite(u, 400), 4);  // 400 px = 266 min
  }

  // The lettering turns white when the line's weighted brightness is below 0.3. Red alone reaches
  // exactly 0.3 and so does not qualify, while brown stays just under it.
  void schriftFarbe_data() {
    QTest::addColumn<QColor>("linie");
    QTest::addColumn<bool>("weiss");
    QTest::newRow("schwarz") << QColor(0, 0, 0) << true;
    QTest::newRow("rot") << QColor(255, 0, 0) << false;  // 0.3: not below
    QTest::newRow("blau") << QColor(0, 0, 255) << true;  // 0.2
    QTest::newRow("braun: 0.29") << QColor(143, 64, 0) << true;
    QTest::newRow("gelb") << QColor(255, 255, 0) << false;
  }
  void schriftFarbe() {
    QFETCH(QColor, linie);
    QFETCH(bool, weiss);
    QCOMPARE(SchriftWeiss(linie.red(), linie.green(), linie.blue()), weiss);
  }

  // ---- the colour bar ----

  void farbBalken_data() {
    QTest::addColumn<QList<int>>("spannen");  // colour, start, end, ...
    QTest::addColumn<int>("farbe");
    QTest::addColumn<QList<int>>("erwartet");  // zeit, Zug, ...
    QTest::addColumn<int>("breite");
    // Each pair says who holds the bar from that time on: a train's number, -1 for several at
    // once, 0 for none. Here both trains overlap from 630 to 660.
    QTest::newRow("overlap") << QList<int>{1, 600, 660, 1, 630, 720} << 1 << QList<int>{600, 1, 630, -1, 660, 2, 720, 0}
                             << 8;
    // At 660 the second train begins before the first one ends, which leaves an entry of -1 with
    // no duration.
    QTest::newRow("touching: zero-height hatch")
        << QList<int>{1, 600, 660, 1, 660, 720} << 1 << QList<int>{600, 1, 660, -1, 660, 2, 720, 0} << 8;
    // At 620 a third train joins and at 680 it leaves, but several remain throughout, so neither
    // time makes an entry.
    QTest::newRow("three: one hatched segment")
        << QList<int>{1, 600, 700, 1, 610, 720, 1, 620, 680} << 1 << QList<int>{600, 1, 610, -1, 700, 2, 720, 0} << 8;
    // Two colours in use give two columns of 8. The train number is the position among all spans,
    // so colour 5 shows train 2.
    QTest::newRow("keine and violett") << QList<int>{0, 600, 660, 5, 630, 720} << 5 << QList<int>{630, 2, 720, 0} << 16;
    QTest::newRow("arrival before departure runs the other way")
        << QList<int>{1, 700, 600} << 1 << QList<int>{600, 1, 700, 0} << 8;
  }
  void farbBalken() {
    QFETCH(QList<int>, spannen);
    QFETCH(int, farbe);
    QFETCH(QList<int>, erwartet);
    QFETCH(int, breite);
    std::vector<RZugSpanne> s;
    // Takes the flat list in threes; the condition ignores an incomplete last group.
    for (int i = 0; i + 2 < spannen.size(); i += 3)
      s.push_back({uint8_t(spannen[i]), TZeit(spannen[i + 1]), TZeit(spannen[i + 2])});
    TFarbBalkenModell m;
    m.Aufbauen(s);
    // Ends the test if the colour has no list, as the dereference below needs one.
    QVERIFY(m.Saeulen[farbe].has_value());
    QList<int> ist;
    for (const RZugZeit &e : *m.Saeulen[farbe]) ist << e.zeit << e.Zug;
    QCOMPARE(ist, erwartet);
    QCOMPARE(m.GetWidth(), breite);
  }

  void farbBalkenOhneZuege() {
    TFarbBalkenModell m;
    m.Aufbauen(std::vector<RZugSpanne>{});
    QCOMPARE(m.GetWidth(), 0);
    m.Aufbauen(std::vector<RZugSpanne>{{2, 10, 20}});
    m.Aufbauen(std::vector<RZugSpanne>{});
    QVERIFY(!m.Saeulen[2].has_value());  // a colour without trains loses its list
  }

  void zugMenge() {
    TZugMenge m(3);
    m.Add(4);
    m.Add(7);
    m.Add(9);
    // Positions count from 1, so 0 is free to mean that the train is not a member.
    QCOMPARE(m.GetPosition(7), uint16_t(2));
    m.Del(4);
    QCOMPARE(m.GetPosition(7), uint16_t(1));  // the members behind move up
    QCOMPARE(m.GetPosition(4), uint16_t(0));
    m.Del(9);
    // Only 7 is left after two deletions, which makes it the single train.
    QCOMPARE(m.GetEinzigenZug(), int16_t(7));
  }
};

// Q_OBJECT stands in a .cpp file, so its moc output has to be included below, or the class's meta
// object would be undefined at link time.
REGISTER_TEST(AnsichtTest);
#include "ansicht_test.moc"
