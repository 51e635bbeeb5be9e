#include <QImage>
#include <QPainter>
#include <QTest>

#include <set>

#include "datei.h"
#include "farben.h"
#include "netzfenster.h"
#include "platform/tests/testregistry.h"
#include "uihooks.h"

namespace {

const QString NetzPlan = QStringLiteral(FAHRPLAN_TEST_DATA "/netz.pln");

QImage malen(const TFahrplanDaten &daten, uint16_t markiert, RRechteckGroesse &g, QSize s = QSize(400, 300)) {
  QImage img(s, QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  const TFarbWerkzeuge farben;
  NetzZeichnen(p, daten, farben, s, markiert, QFont(), g);
  return img;
}

// The colours of the pixels from a to b (exclusive), one row or column.
std::set<QRgb> farbenAuf(const QImage &img, QPoint a, QPoint b) {
  std::set<QRgb> s;
  const QPoint d((b.x() > a.x()) - (b.x() < a.x()), (b.y() > a.y()) - (b.y() < a.y()));
  for (QPoint p = a; p != b; p += d) s.insert(img.pixel(p) & 0xFFFFFF);
  return s;
}

// The network painted step by step with the drawing conventions' helper, as
// the rules describe it: the reference for the fast painting.
void einfachZeichnen(QPainter &p, const TFahrplanDaten &daten, QSize sheet, uint16_t markiert,
                     RRechteckGroesse &groesse) {
  const TFarbWerkzeuge farben;
  gdi::DC dc(p);
  dc.SelectFont(QFont());
  auto pixel = [&](uint16_t bf) {
    RRelPunkt r{};
    daten.GetBahnhofsRelPunkt(bf, r);
    return RelZuPixel(r, sheet);
  };
  for (uint16_t k = 1; k <= daten.KantenGetAnzahl(); ++k) {
    REdge e{};
    daten.GetKante(k, e);
    std::vector<int> f;
    for (int i = 0; i < AnzahlLinienFarben; ++i)
      if (e.Faerbung[i]) f.push_back(i);
    auto graph = [](int i) { return LinienFarbe2GraphenFarbe(TLinienFarbe(i)); };
    QColor altBk = dc.SetBkColor(f.size() == 2 ? GraphenFarbeRGB(graph(f[0])) : gdi::white());
    if (f.size() == 1)
      dc.SelectPen(farben.Graph(graph(f[0])).Stift);
    else if (f.size() == 2)
      dc.SelectPen(farben.Graph(graph(f[1])).GepunktStift);
    else
      dc.SelectPen(farben.Graph(TGraphenFarbe::schwarz).Stift);
    dc.MoveTo(pixel(e.n1).x(), pixel(e.n1).y());
    dc.LineTo(pixel(e.n2).x(), pixel(e.n2).y());
    dc.SetBkColor(altBk);
  }
  dc.SetTextAlign(gdi::TA_CENTER | gdi::TA_TOP);
  dc.SelectPen(gdi::Pen{gdi::PS_SOLID, 1, gdi::black()});
  for (uint16_t i = 1; i <= daten.NodesGetAnzahl(); ++i) {
    const QString label = NetzLabel(daten, i);
    const QSize s = dc.GetTextExtent(label);
    groesse.RechteckBreite = std::max(groesse.RechteckBreite, s.width() + 4);
    groesse.RechteckHoehe = std::max(groesse.RechteckHoehe, s.height() + 4);
    const int hw = groesse.RechteckBreite / 2, hh = groesse.RechteckHoehe / 2;
    const QPoint c = pixel(i);
    const QColor fill = i == markiert ? QColor(255, 0, 0) : gdi::white();
    dc.SelectBrush(gdi::Brush::solid(fill));
    dc.Rectangle(c.x() - hw, c.y() - hh, c.x() + hw + 1, c.y() + hh);
    dc.SetBkColor(fill);
    dc.TextOut(c.x(), c.y() - hh + 2, label);
  }
}

constexpr QRgb Rot = 0xFF0000, Blau = 0x0000FF, Gruen = 0x00FF00, Gelb = 0xFFFF00, Schwarz = 0x000000, Weiss = 0xFFFFFF;

}  // namespace

class NetzFensterTest : public QObject {
  Q_OBJECT
  TFahrplanDaten daten;

 private slots:
  void initTestCase() {
    fpui::TUiRecorder recorder;
    QVERIFY(PlanDateiLaden(daten, NetzPlan.toStdString()));
    QCOMPARE(daten.NodesGetAnzahl(), uint16_t(6));
  }

  void kantenNachFarbanzahl() {
    RRechteckGroesse g;
    const QImage img = malen(daten, 0, g);
    // Station pixels on a 400 x 300 sheet: 1 (80,150), 2 (200,150), 3 (320,150),
    // 4 (200,60), 5 (200,240), 6 (320,240). Sample between the boxes.
    // 1-2: three lines -> black.
    QCOMPARE(farbenAuf(img, {110, 150}, {170, 150}), (std::set<QRgb>{Schwarz}));
    // 2-3: red and blue -> dotted blue on red.
    QCOMPARE(farbenAuf(img, {230, 150}, {290, 150}), (std::set<QRgb>{Rot, Blau}));
    // 2-4: green and yellow -> dotted yellow on green.
    QCOMPARE(farbenAuf(img, {200, 75}, {200, 135}), (std::set<QRgb>{Gruen, Gelb}));
    // 2-5: green only.
    QCOMPARE(farbenAuf(img, {200, 165}, {200, 225}), (std::set<QRgb>{Gruen}));
    // 5-6: no line -> black.
    QCOMPARE(farbenAuf(img, {230, 240}, {290, 240}), (std::set<QRgb>{Schwarz}));
  }

  void kaestchenUndMarke() {
    QCOMPARE(NetzLabel(daten, 2), QStringLiteral("Brgst"));
    QCOMPARE(NetzLabel(daten, 1), QStringLiteral("Adrf"));
    RRechteckGroesse g;
    const QFontMetrics fm{QFont()};
    const QImage img = malen(daten, 2, g);
    // The boxes grew with the widest label.
    QVERIFY(g.RechteckBreite >= fm.horizontalAdvance("Brgst") + 4);
    QVERIFY(g.RechteckHoehe >= fm.height() + 4);
    const int hw = g.RechteckBreite / 2, hh = g.RechteckHoehe / 2;
    // The marked box: black outline, red inside (also behind its label).
    QCOMPARE(img.pixel(200 - hw, 150) & 0xFFFFFF, Schwarz);
    QCOMPARE(img.pixel(200 + hw, 150) & 0xFFFFFF, Schwarz);
    QCOMPARE(img.pixel(200 - hw + 1, 150 - hh + 1) & 0xFFFFFF, Rot);
    // An unmarked box is white inside, and its label is drawn in black.
    QCOMPARE(img.pixel(320 - hw + 1, 150 - hh + 1) & 0xFFFFFF, Weiss);
    const std::set<QRgb> label = [&] {
      std::set<QRgb> s;
      for (int y = 150 - hh + 2; y < 150 + hh - 1; ++y)
        for (int x = 320 - hw + 1; x < 320 + hw; ++x) s.insert(img.pixel(x, y) & 0xFFFFFF);
      return s;
    }();
    QVERIFY(label.count(Schwarz));
    // The box size only grows: a smaller font keeps it.
    const RRechteckGroesse vorher = g;
    QImage klein(400, 300, QImage::Format_RGB32);
    QPainter p(&klein);
    QFont f;
    f.setPixelSize(4);
    NetzZeichnen(p, daten, TFarbWerkzeuge(), klein.size(), 0, f, g);
    QCOMPARE(g.RechteckBreite, vorher.RechteckBreite);
    QCOMPARE(g.RechteckHoehe, vorher.RechteckHoehe);
  }

  // The fast painting gives the pixels of the step-by-step one, also for boxes
  // at the border, while the boxes still grow, and for the marked station.
  void wieDieRegeln() {
    fpui::TUiRecorder recorder;
    TFahrplanDaten demo;
    QVERIFY(PlanDateiLaden(demo, FAHRPLAN_SOURCE_DIR "/samples/demo.pln"));
    demo.SetBahnhofsRelPunkt(2, RRelPunkt{0.0f, 1.0f});  // half outside the sheet
    for (const TFahrplanDaten *plan : std::initializer_list<const TFahrplanDaten *>{&daten, &demo})
      for (QSize s : {QSize(400, 300), QSize(97, 61), QSize(1000, 700)}) {
        RRechteckGroesse g, h;
        QImage ref(s, QImage::Format_ARGB32_Premultiplied);
        ref.fill(Qt::white);
        {
          QPainter p(&ref);
          einfachZeichnen(p, *plan, s, 2, g);
        }
        const QImage img = malen(*plan, 2, h, s);
        QCOMPARE(h.RechteckBreite, g.RechteckBreite);
        QCOMPARE(img.convertToFormat(QImage::Format_RGB32), ref.convertToFormat(QImage::Format_RGB32));
      }
  }

  void demoPlan() {
    fpui::TUiRecorder recorder;
    TFahrplanDaten demo;
    QVERIFY(PlanDateiLaden(demo, FAHRPLAN_SOURCE_DIR "/samples/demo.pln"));
    QCOMPARE(demo.NodesGetAnzahl(), uint16_t(11));
    QStringList labels;
    for (uint16_t i = 1; i <= demo.NodesGetAnzahl(); ++i) labels << NetzLabel(demo, i);
    QCOMPARE(labels, (QStringList{"LHf", "Schlf", "Kslbr", "Krhnf", "Tnnwl", "Hslgr", "Obrmb", "Sthb", "Wsnkm", "Brknh",
                                  "Qlltl"}));
    RRechteckGroesse g;
    malen(demo, 4, g, QSize(800, 400));  // the first paint sets the common box size
    const QImage img = malen(demo, 4, g, QSize(800, 400));
    // Stations at y = 120; 1 at x 40, 2 at 136, 4 at 336, 5 at 440, 6 at 536; 9 at (360, 220).
    QCOMPARE(farbenAuf(img, {70, 120}, {106, 120}), (std::set<QRgb>{Rot, Blau}));  // red and blue line
    QCOMPARE(farbenAuf(img, {470, 120}, {506, 120}), (std::set<QRgb>{Rot}));       // red line only
    std::set<QRgb> schraeg;                                                        // 4-9: green and blue line
    for (int y = 160; y < 180; ++y)
      for (int x = 330; x < 370; ++x)
        if ((img.pixel(x, y) & 0xFFFFFF) != Weiss) schraeg.insert(img.pixel(x, y) & 0xFFFFFF);
    QCOMPARE(schraeg, (std::set<QRgb>{Gruen, Blau}));
    // The mark.
    QCOMPARE(img.pixel(336 - g.RechteckBreite / 2 + 1, 120 - g.RechteckHoehe / 2 + 1) & 0xFFFFFF, Rot);
    QCOMPARE(img.pixel(440 - g.RechteckBreite / 2 + 1, 120 - g.RechteckHoehe / 2 + 1) & 0xFFFFFF, Weiss);
    QCOMPARE(LinienListe(demo).size(), 3);
  }

  void trefferTest_data() {
    QTest::addColumn<float>("x");
    QTest::addColumn<float>("y");
    QTest::addColumn<int>("bf");
    QTest::newRow("genau") << 0.5f << 0.5f << 2;
    QTest::newRow("nah") << 0.82f << 0.47f << 3;
    QTest::newRow("naechster") << 0.5f << 0.42f << 2;
    QTest::newRow("zu weit") << 0.35f << 0.5f << 0;
  }
  void trefferTest() {
    QFETCH(float, x);
    QFETCH(float, y);
    QFETCH(int, bf);
    QCOMPARE(int(NetzHitTest(daten, RRelPunkt{x, y})), bf);
  }

  void linienListe() {
    QCOMPARE(LinienListe(daten),
             (QStringList{"Hauptbahn \trot", "Querbahn \tgrün", "Eilstrecke \tblau", "Nordast \tgelb"}));
  }

  void layout() {
    const RNetzLayout l = NetzLayout(400, 300, 16, 14);
    QCOMPARE(l.Status, QRect(3, 3, 394, 19));
    QCOMPARE(l.Sheet, QRect(3, 25, 394, 300 - 19 - 44 - 12));
    QCOMPARE(l.Liste, QRect(3, 300 - 44 - 3, 394, 44));
    // Too small: the sheet is empty.
    QCOMPARE(NetzLayout(200, 50, 16, 14).Sheet.height(), 0);
  }

  // The repainted area of a move: both places and the neighbours, enlarged by
  // half a box and a pixel (right and bottom excluded).
  void verschiebeRechteck() {
    RRechteckGroesse g;  // 10 x 10
    QCOMPARE(VerschiebeRechteck({100, 100}, {110, 90}, {{50, 120}}, g), QRect(QPoint(44, 84), QPoint(115, 125)));
    g.RechteckBreite = 15;
    g.RechteckHoehe = 11;
    QCOMPARE(VerschiebeRechteck({100, 100}, {100, 100}, {}, g), QRect(QPoint(92, 94), QPoint(107, 105)));
  }

  void zurueckLegen_data() {
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<bool>("zurueck");
    // Sheet 400 x 300, box 10 x 10: the centre must lie in x 5..394, y 5..294.
    QTest::newRow("links innen") << QPoint(5, 100) << false;
    QTest::newRow("links aussen") << QPoint(4, 100) << true;
    QTest::newRow("rechts innen") << QPoint(394, 100) << false;
    QTest::newRow("rechts aussen") << QPoint(395, 100) << true;
    QTest::newRow("oben aussen") << QPoint(100, 4) << true;
    QTest::newRow("unten innen") << QPoint(100, 294) << false;
    QTest::newRow("unten aussen") << QPoint(100, 295) << true;
  }
  void zurueckLegen() {
    QFETCH(QPoint, pixel);
    QTEST(ZurueckLegen(pixel, QSize(400, 300), RRechteckGroesse{}), "zurueck");
  }

  void datenbankText() {
    QCOMPARE(DatenbankStatusText(false, QString()), QStringLiteral(" -- keine Bahnhofsdatenbank geöffnet --"));
    QCOMPARE(DatenbankStatusText(true, "/X/HO.BF"), QStringLiteral(" Datenbank: /X/HO.BF"));
    QCOMPARE(DatenbankStatusText(true, QString(200, u'a')).size(), 100);
  }
};

REGISTER_TEST(NetzFensterTest);
#include "netzfenster_test.moc"
