/*
 * Checks the arithmetic that places a timetable on a page, without drawing anything. TBildLayout
 * is tested for turning margins in percent into a drawing area and minutes into heights,
 * TSpaltenTabelle for spreading the stations' tracks over a width. The expected numbers are worked
 * out by hand, so a change to a spacing or to the rounding shows up here first.
 */
#include <QTest>

#include "bildlayout.h"
#include "platform/tests/testregistry.h"

namespace {
// Builds a line from track counts: the stations get the nodes 1, 2, 3 and so on, their tracks the
// names "1" up to the count. A count of 0 gives a station without tracks.
std::vector<RLinienBahnhof> Bahnhoefe(std::initializer_list<int> gleise) {
  std::vector<RLinienBahnhof> b;
  uint16_t k = 1;
  for (int g : gleise) {
    RLinienBahnhof bf;
    bf.Knoten = k++;
    for (int i = 1; i <= g; ++i) bf.Gleise.push_back(std::to_string(i));
    b.push_back(bf);
  }
  return b;
}
}  // namespace

class BildLayoutTest : public QObject {
  Q_OBJECT
 private slots:
  void raenderUndFeld() {
    RBildOptionen o;  // 4 % everywhere
    const TBildLayout L(1000, 2000, o);
    QCOMPARE(L.Rand.left, 40);
    QCOMPARE(L.Rand.top, 80);
    QCOMPARE(L.Rand.right, 960);
    QCOMPARE(L.Rand.bottom, 1920);
    // The inner distance is 5 % of what the margins leave: 920 wide gives 46, 1840 high gives 92.
    // So the area starts at 40 + 46 = 86 and 80 + 92 = 172.
    QCOMPARE(L.dx, 46);
    QCOMPARE(L.dy, 92);
    QCOMPARE(L.Feld.left, 86);
    QCOMPARE(L.Feld.right, 914);
    QCOMPARE(L.Feld.top, 172);
    QCOMPARE(L.Feld.bottom, 1920 - 30);
    QCOMPARE(L.GleisAbstand(), 9);
    QVERIFY(L.FeldGueltig());
  }

  // Margins that leave no drawing area (also top + bottom of 100 % or more).
  void keinFeld_data() {
    QTest::addColumn<int>("oben");
    QTest::addColumn<int>("unten");
    QTest::addColumn<int>("links");
    QTest::addColumn<int>("rechts");
    QTest::newRow("top+bottom 100") << 50 << 50 << 4 << 4;
    QTest::newRow("top+bottom 150") << 99 << 51 << 4 << 4;
    QTest::newRow("left+right 100") << 4 << 4 << 60 << 40;
    // A negative margin would enlarge the area, but it has to be refused as well.
    QTest::newRow("negative top") << -10 << 4 << 4 << 4;
    QTest::newRow("negative right") << 4 << 4 << 4 << -10;
  }
  void keinFeld() {
    QFETCH(int, oben);
    QFETCH(int, unten);
    QFETCH(int, links);
    QFETCH(int, rechts);
    RBildOptionen o;
    o.RandOben = int16_t(oben);
    o.RandUnten = int16_t(unten);
    o.RandLinks = int16_t(links);
    o.RandRechts = int16_t(rechts);
    QVERIFY(!TBildLayout(30, 2000, o).FeldGueltig());
  }

  // Times are minutes since midnight. The axis is widened outwards to full hours, 490 to 590
  // becoming 480 to 600, and a single instant still gets one whole hour, so the scale never has a
  // zero span.
  void zeitAchse_data() {
    QTest::addColumn<int>("erste");
    QTest::addColumn<int>("letzte");
    QTest::addColumn<int>("tmin");
    QTest::addColumn<int>("tmax");
    QTest::newRow("8:10..9:50") << 490 << 590 << 480 << 600;
    QTest::newRow("full hours") << 480 << 600 << 480 << 600;
    QTest::newRow("one instant on the hour") << 480 << 480 << 480 << 540;
    QTest::newRow("one instant") << 485 << 485 << 480 << 540;
    QTest::newRow("midnight to midnight") << 0 << 1440 << 0 << 1440;
  }
  void zeitAchse() {
    QFETCH(int, erste);
    QFETCH(int, letzte);
    QFETCH(int, tmin);
    QFETCH(int, tmax);
    TBildLayout L(1000, 2000, RBildOptionen{});
    L.ZeitBereich(erste, letzte);
    QCOMPARE(L.Tmin, tmin);
    QCOMPARE(L.Tmax, tmax);
    QCOMPARE(L.ZeitZuY(tmin), L.Feld.top);
    QCOMPARE(L.ZeitZuY(tmax), L.Feld.bottom);
  }

  void spaltenEinerLinie() {
    TSpaltenTabelle t;
    // 3, 1 and 2 tracks, spacing 10, between 100 and 500.
    QVERIFY(t.Anlegen(100, 500, 10, Bahnhoefe({3, 1, 2})));
    // T counts the steps inside the stations, (2 + 0 + 1) * 10, and the 50 is 25 at either edge.
    // So the first track stands at 100 + 25 = 125. Each gap has a column of its own with track 0
    // in its middle: 145 + 80 = 225, and the next station starts at 225 + 80 = 305.
    const auto &s = t.Spalten();
    // w = 400, T = 30, G = (400 - 30 - 50) / 2 = 160.
    const std::vector<std::pair<int, int>> erwartet = {{1, 125}, {2, 135}, {3, 145}, {0, 225},
                                                       {1, 305}, {0, 385}, {1, 465}, {2, 475}};
    QCOMPARE(int(s.size()), int(erwartet.size()));
    for (std::size_t i = 0; i < s.size(); ++i) {
      QCOMPARE(int(s[i].Gleis), erwartet[i].first);
      QCOMPARE(s[i].X, erwartet[i].second);
    }
    QCOMPARE(t.X(1, 2), 135);
    QCOMPARE(t.ErstesGleisX(3), 465);
    QCOMPARE(t.LetztesGleisX(1), 145);
    QCOMPARE(t.LetztesGleisX(2), 305);
    // The last station has no gap column: the walk ends at the table's end.
    QCOMPARE(t.LetztesGleisX(3), 475);
    // Track 0 is no track, a track beyond the station's none, nor a node off the line.
    QCOMPARE(t.X(1, 0), -1);
    // -1 can serve as "not found" because the columns here lie at positive positions.
    QCOMPARE(t.X(1, 4), -1);
    QCOMPARE(t.X(9, 1), -1);
    QCOMPARE(t.LetztesGleisX(9), -1);
  }

  // The gap between two stations must be more than 50: a width of 120 leaves 120 - 20 - 50 = 50
  // and fails, 121 leaves 51 and fits.
  void spaltenPassenNicht_data() {
    QTest::addColumn<int>("breite");
    QTest::addColumn<bool>("passt");
    // 2 stations of 2 tracks, spacing 10: 50 * 2 + 20 = 120.
    QTest::newRow("120 fails") << 120 << false;
    QTest::newRow("121 fits") << 121 << true;
    QTest::newRow("no width") << 0 << false;
  }
  void spaltenPassenNicht() {
    QFETCH(int, breite);
    QFETCH(bool, passt);
    TSpaltenTabelle t;
    QCOMPARE(t.Anlegen(0, breite, 10, Bahnhoefe({2, 2})), passt);
  }

  // One station without tracks rejects the whole line, and the table stays empty rather than half
  // filled.
  void bahnhofOhneGleise() {
    TSpaltenTabelle t;
    QVERIFY(!t.Anlegen(0, 1000, 10, Bahnhoefe({2, 0, 1})));
    QVERIFY(t.Spalten().empty());
  }

  // Two characters still fit and stay as they are; the longer "Gl 3" shrinks to its first letter.
  void gleisKurz() {
    QCOMPARE(GleisKurz("Gl 3"), std::string("G"));
    QCOMPARE(GleisKurz("12"), std::string("12"));
    QCOMPARE(GleisKurz("5"), std::string("5"));
    QCOMPARE(GleisKurz(""), std::string(""));
  }

  // Ties go to the even neighbour, so 2.5 gives 2. std::round would give 3 and shift columns by a
  // pixel.
  void naechsteRundetZurGeradenZahl() {
    QCOMPARE(Naechste(2.5), 2);
    QCOMPARE(Naechste(3.5), 4);
    QCOMPARE(Naechste(-2.5), -2);
    QCOMPARE(Naechste(2.4), 2);
  }
};

REGISTER_TEST(BildLayoutTest);
#include "bildlayout_test.moc"
