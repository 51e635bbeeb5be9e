/*
 * Checks that a set of regulator colours becomes a comma-separated text of names, and that the
 * drawing tools for line and regulator colours have the expected colours, styles and widths.
 */
#include <QTest>

#include "farben.h"
#include "platform/tests/testregistry.h"

class FarbenTest : public QObject {
  Q_OBJECT
 private slots:
  // The sets travel through the table as plain int, a type QFETCH can read back without
  // registration; the test casts them to TReglerFarbenSet.
  void reglerFarbenAlsText_data() {
    QTest::addColumn<int>("set");
    QTest::addColumn<QString>("text");
    QTest::newRow("blau grau") << int(ReglerFarbe2Set(rf_blau) | ReglerFarbe2Set(rf_grau)) << "blau, grau";
    QTest::newRow("keine") << int(ReglerFarbe2Set(rf_keine)) << "keine";
    // An empty set gives an empty text, while rf_keine is a member with a name of its own.
    QTest::newRow("leer") << 0 << "";
    QTest::newRow("standard") << int(StandardReglerFarben) << "blau, braun, grau, gelb, violett";
    // Colours the editor does not draw are left out.
    QTest::newRow("ueber 5") << int(ReglerFarbe2Set(rf6) | ReglerFarbe2Set(rf15) | ReglerFarbe2Set(rf_violett))
                             << "violett";
  }
  void reglerFarbenAlsText() {
    QFETCH(int, set);
    QFETCH(QString, text);
    QCOMPARE(SReglerFarbe2String(TReglerFarbenSet(set)), text);
  }

  void werkzeuge() {
    const TFarbWerkzeuge w;
    // Line colours: drawing colour = line colour + 1.
    QCOMPARE(LinienFarbe2GraphenFarbe(braun), TGraphenFarbe::braun);
    QCOMPARE(GraphenFarbeName(LinienFarbe2GraphenFarbe(tuerkis)), QStringLiteral("türkis"));
    const auto &b = w.Graph(TGraphenFarbe::braun);
    QCOMPARE(b.Stift.color, QColor(143, 64, 0));
    QCOMPARE(b.Stift.style, gdi::PS_SOLID);
    QCOMPARE(b.GepunktStift.style, gdi::PS_DOT);
    // A GDI pen draws dots only at width 1; a wider PS_DOT pen would come out solid.
    QCOMPARE(b.GepunktStift.width, 1);
    QCOMPARE(b.Pinsel.color, QColor(143, 64, 0));
    QCOMPARE(w.Graph(TGraphenFarbe::schwarz).Stift.color, QColor(0, 0, 0));
    const auto &g = w.Regler(rf_grau);
    QCOMPARE(g.Stift.color, QColor(96, 96, 96));
    QCOMPARE(g.DickStift.width, 2);
    QCOMPARE(w.Regler(rf_violett).Pinsel.color, QColor(255, 0, 255));
    QCOMPARE(ReglerFarbeName(rf_violett), QStringLiteral("violett"));
    // Matches gelb's place as fourth name in the standard set's text.
    QCOMPARE(ReglerFarbe2OrdnungsNummer(rf_gelb), 4);
  }
};

REGISTER_TEST(FarbenTest);
#include "farben_test.moc"
