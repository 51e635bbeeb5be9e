/*
 * Checks the pixel arithmetic of button bars, frames and scroll bars, and the choice of menu help
 * texts, by passing in plain numbers and comparing the results. It creates no windows, so the
 * expected values can be worked out by hand. Two tests are table-driven: Qt Test runs the slot
 * without the _data suffix once for each row its partner adds. The scroll bar tests change one
 * RLaufLeiste step by step, so later checks depend on the fields set before them.
 */
#include <QTest>

#include "platform/tests/testregistry.h"
#include "uikit/layout.h"

// addColumn and QFETCH store values by meta-type, so this type has to be declared to Qt before the
// table uses it.
Q_DECLARE_METATYPE(TButtonZeilePosition)

class LayoutTest : public QObject {
  Q_OBJECT
 private slots:
  void buttonsWithGap() {
    const QSize b(24, 22);
    // Positions start at 3 and advance by the button's extent plus 2. An empty entry adds 20 and
    // gets no position, so x runs 3, 29, 55 and, after the gap, 75. The total is 75 + 26 - 1 + 4 =
    // 104.
    const auto h = ButtonsAnordnen({b, b, std::nullopt, b}, horizontal);
    QCOMPARE(h.Positionen[0], std::optional<QPoint>(QPoint(3, 1)));
    QCOMPARE(h.Positionen[1], std::optional<QPoint>(QPoint(29, 1)));
    QVERIFY(!h.Positionen[2]);
    QCOMPARE(h.Positionen[3], std::optional<QPoint>(QPoint(75, 1)));
    QCOMPARE(h.Breite, int16_t(104));
    QCOMPARE(h.Hoehe, int16_t(26));
    // Across the bar the widest button decides: 30 + 4 = 34.
    const auto v = ButtonsAnordnen({QSize(24, 22), std::nullopt, QSize(30, 20)}, vertikal);
    QCOMPARE(v.Positionen[0], std::optional<QPoint>(QPoint(1, 3)));
    QCOMPARE(v.Positionen[2], std::optional<QPoint>(QPoint(1, 3 + 24 + 20)));
    QCOMPARE(v.Hoehe, int16_t(3 + 24 + 20 + 22 - 1 + 4));
    QCOMPARE(v.Breite, int16_t(34));
    // Without buttons only the margins are left: 3 - 1 + 4 = 6 along the bar, 0 + 4 across it.
    const auto none = ButtonsAnordnen({}, horizontal);
    QCOMPARE(none.Breite, int16_t(6));
    QCOMPARE(none.Hoehe, int16_t(4));
  }

  void frameDivision_data() {
    QTest::addColumn<bool>("status");
    QTest::addColumn<TButtonZeilePosition>("pos");
    QTest::addColumn<QRect>("statusRect");
    QTest::addColumn<QRect>("barRect");
    QTest::addColumn<QRect>("client");
    // Client 640 x 400, status Height 21, bar Breite 28 / Hoehe 30.
    QTest::newRow("oben, status") << true << oben << QRect(0, 378, 640, 22) << QRect(0, 0, 640, 30)
                                  << QRect(0, 30, 640, 348);
    QTest::newRow("links, no status") << false << links << QRect(0, 0, 0, 0) << QRect(0, 0, 28, 400)
                                      << QRect(28, 0, 612, 400);
    // The status line takes 21 + 1 = 22 pixels off the bottom, and a bar at the side ends above
    // it, at 378 instead of 400.
    QTest::newRow("rechts, status") << true << rechts << QRect(0, 378, 640, 22) << QRect(612, 0, 28, 378)
                                    << QRect(0, 0, 612, 378);
    QTest::newRow("keine") << false << keine << QRect(0, 0, 0, 0) << QRect(0, 0, 0, 0) << QRect(0, 0, 640, 400);
  }
  void frameDivision() {
    QFETCH(bool, status);
    QFETCH(TButtonZeilePosition, pos);
    const auto r = RahmenAufteilen(640, 400, status, 21, pos, 28, 30);
    QTEST(r.Statuszeile, "statusRect");
    QTEST(r.Buttonzeile, "barRect");
    QTEST(r.Client, "client");
  }

  void menuHints_data() {
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("menu");
    QTest::addColumn<QString>("text");  // "<default>" for the fall-back
    QTest::newRow("command") << 110 << 0 << true << "cm=110d=006Eh";
    QTest::newRow("big number") << 24340 << 0 << true << "cm=24340d=5F14h";
    QTest::newRow("separator") << 0 << int(MF_SEPARATOR) << true << "";
    QTest::newRow("system menu") << 61728 << int(MF_SYSMENU) << true << "System-Menü";
    QTest::newRow("popup") << 0 << int(MF_POPUP) << true << "Popup-Menü";
    // Same flags as the next row: without a menu there is no text, with one the separator bit wins
    // over the popup and system menu bits that 0xFFFF also contains.
    QTest::newRow("closed") << 0 << 0xFFFF << false << "<default>";
    QTest::newRow("0xFFFF with a menu") << 0 << 0xFFFF << true << "";  // separator bit is set
  }
  void menuHints() {
    QFETCH(int, item);
    QFETCH(int, flags);
    QFETCH(bool, menu);
    QFETCH(QString, text);
    const auto t = MenueHilfe(uint16_t(item), uint16_t(flags), menu, StandardMenueBeschreibung);
    // An empty string is a real answer, so a missing value needs a marker of its own.
    QCOMPARE(t.value_or(QStringLiteral("<default>")), text);
  }

  void scrollTrack() {
    RLaufLeiste l;
    QVERIFY(l.Anordnen(200, 18));
    // The track begins one pixel after the 18 pixel button and ends one before the other: 200 - 19
    // = 181. Both ends count, hence 163.
    QCOMPARE(l.LaufLeisteStart, int16_t(19));
    QCOMPARE(l.LaufLeisteEnde, int16_t(181));
    QCOMPARE(l.Laenge(), 163);
    QCOMPARE(l.MinusButton(), QRect(-1, -1, 20, 20));  // y = -1 .. 18
    QCOMPARE(l.PlusButton(), QRect(-1, 182, 20, 20));  // y = 182 .. 201
    QVERIFY(!l.Anordnen(35, 18));                      // shorter than twice the width
    // The refused call must leave the earlier layout untouched.
    QCOMPARE(l.LaufLeisteEnde, int16_t(181));
    l.Gesammt = 24;
    l.Seite = 4;
    l.Position = 0;
    QCOMPARE(l.Einheit2Pixel(4), 46);  // 19 + 652 div 24
    auto d = l.Partitionierung();
    QVERIFY(d.sichtbar);
    QCOMPARE(d.a, 19);
    // The thumb ends one pixel before unit Position + Seite: 46 - 1.
    QCOMPARE(d.b, 45);
    l.Position = 20;
    QCOMPARE(l.Partitionierung().b, 181);  // at most the track's end
    // A page as large as the whole range leaves nothing to scroll, so the thumb disappears.
    l.Seite = 24;
    QVERIFY(!l.Partitionierung().sichtbar);
    l.Gesammt = 0;
    QVERIFY(!l.Partitionierung().sichtbar);
    QCOMPARE(l.Einheit2Pixel(5), 19);  // no division by zero
    // 32-bit product: 60000 units on the track.
    l.Gesammt = 60000;
    // 59999 * 163 = 9779837 would overflow 16 bits. The quotient 162 gives pixel 181, the last of
    // the track.
    QCOMPARE(l.Einheit2Pixel(59999), 19 + int(59999LL * 163 / 60000));
  }

  // The fields are set directly, without Anordnen, to get exact halves from pixel * Gesammt / 4.
  // Rounding halves up would turn 0.5 into 1, and truncating would turn 1.5 into 1.
  void pixelToUnitRoundsHalvesToEven() {
    RLaufLeiste l;
    l.LaufLeisteStart = 0;
    l.LaufLeisteEnde = 3;  // L = 4
    l.Gesammt = 2;
    QCOMPARE(l.Pixel2Einheit(1), 0);  // 0.5
    QCOMPARE(l.Pixel2Einheit(3), 2);  // 1.5
    QCOMPARE(l.Pixel2Einheit(2), 1);
    l.Gesammt = 3;
    QCOMPARE(l.Pixel2Einheit(1), 1);  // 0.75
  }
};

REGISTER_TEST(LayoutTest);
#include "layout_test.moc"
