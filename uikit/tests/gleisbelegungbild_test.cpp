#include <QImage>
#include <QPainter>
#include <QTest>

#include "platform/tests/testregistry.h"
#include "uikit/gleisbelegungbild.h"

namespace {

// Adorf with three tracks: IC 1 (blau) on track 1 8:00..9:00; RB 2 (braun,
// 8:20..9:20) and RB 3 (grau, 8:50..10:00) overlapping on track 2 from 8:50
// to 9:20; Lz 4 (gelb) passing on track 3 at 8:40; Lz 5 at track 7, which the
// station does not have.
TGleisbelegung Beispiel() {
  TBelegungsDaten d;
  d.Bf = 1;
  d.Name = "Adorf";
  d.Gleise = {{"1", 250}, {"2", 180}, {"Gl 3", 0}};
  d.Zuege = {{1, "IC 1", 1, 3}, {2, "RB 2", 2, 3}, {3, "RB 3", 3, 3}, {4, "Lz 4", 4, 3}, {5, "Lz 5", 5, 3}};
  d.Halte = {{0, 2, 1, 480, 540}, {1, 2, 2, 500, 560}, {2, 2, 2, 530, 600}, {3, 2, 3, 520, 520}, {4, 2, 7, 480, 490}};
  return TGleisbelegung(std::move(d));
}

RBelegungsGeometrie Geometrie() {
  RBelegungsGeometrie g;
  g.Links = 30;
  g.Oben = 70;
  g.Breite = 320;
  g.Hoehe = 420;
  g.KopfHoehe = 68;
  g.SkalaBreite = 30;
  g.Spaltenbreite = 80;
  g.ObenZeit = 450;  // 7:30 at the top, 2 pixels a minute
  g.Pixel = 2;
  g.Zeit = 1;
  g.StundeVon = 8;
  g.StundeBis = 23;
  return g;
}

RBelegungsStil Stil() {
  RBelegungsStil s;
  s.Regler = {QColor(0, 0, 0),    QColor(0, 0, 255),   QColor(143, 64, 0),
              QColor(96, 96, 96), QColor(255, 255, 0), QColor(255, 0, 255)};
  for (std::size_t i = 6; i < s.Regler.size(); ++i) s.Regler[i] = QColor(255, 0, 0);
  s.Schrift = QFont(QStringLiteral("Arial"));
  s.Schrift.setPixelSize(12);
  return s;
}

int Zaehlen(const QImage &img, const QRect &r, const QColor &c) {
  int n = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) n += img.pixelColor(x, y) == c ? 1 : 0;
  return n;
}

// Pixels of antialiased text in the conflict colour.
int Roetlich(const QImage &img, const QRect &r) {
  int n = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) {
      const QColor c = img.pixelColor(x, y);
      n += c.red() > 150 && c.green() < 140 && c.red() - c.green() > 60 ? 1 : 0;
    }
  return n;
}

}  // namespace

class GleisbelegungBildTest : public QObject {
  Q_OBJECT
 private slots:
  void balkenKonflikteUndSchraffur() {
    const TGleisbelegung b = Beispiel();
    const RBelegungsGeometrie g = Geometrie();
    QImage img(400, 500, QImage::Format_RGB32);
    img.fill(QColor(200, 200, 200));
    {
      QPainter p(&img);
      BelegungZeichnen(p, b, g, Stil());
    }
    const QColor blau(0, 0, 255), rot = BelegungsKonfliktFarbe(), schwarz(0, 0, 0);
    auto y = [&](int t) { return g.Zeit2Y(t); };
    // Column 1 (x 30..109): IC 1 in blue below its name, nothing above 8:00.
    QCOMPARE(img.pixelColor(70, y(530)), blau);
    QCOMPARE(img.pixelColor(70, y(470)), QColor(Qt::white));
    // Column 2: both stops in the conflict colour, the common time 8:50..9:20 hatched.
    QCOMPARE(img.pixelColor(150, y(515)), rot);
    QCOMPARE(img.pixelColor(150, y(590)), rot);
    const QRect nurRB2(116, y(512), 66, y(528) - y(512));
    const QRect gemeinsam(116, y(532), 66, y(558) - y(532));
    QCOMPARE(Zaehlen(img, nurRB2, schwarz), 0);
    QVERIFY(Zaehlen(img, gemeinsam, schwarz) > gemeinsam.width() * gemeinsam.height() / 20);
    QVERIFY(Zaehlen(img, gemeinsam, rot) > gemeinsam.width() * gemeinsam.height() / 3);
    // Column 3: the pass is a yellow tick at 8:40, no bar above or below it.
    QCOMPARE(img.pixelColor(214, y(520)), QColor(255, 255, 0));
    QCOMPARE(img.pixelColor(214, y(520) - 4), QColor(Qt::white));
    QCOMPARE(img.pixelColor(214, y(520) + 4), QColor(Qt::white));
    // Column 4 holds the stop at the missing track 7 in its regulator colour.
    QCOMPARE(img.pixelColor(300, y(489)), QColor(255, 0, 255));

    // The hour line of 9:00 is dotted across a free stretch; the band left of the
    // columns is not painted white.
    const QRect linie(250, y(540), 50, 1);
    const int punkte = Zaehlen(img, linie, schwarz);
    QVERIFY(punkte > 10 && punkte < 40);
    QCOMPARE(img.pixelColor(2, y(570)), QColor(200, 200, 200));
    // The header: the conflicts of track 2 in the conflict colour.
    QVERIFY(Roetlich(img, QRect(110, g.Oben - g.KopfHoehe, 80, g.KopfHoehe)) > 10);
    QCOMPARE(Roetlich(img, QRect(30, g.Oben - g.KopfHoehe, 79, g.KopfHoehe)), 0);
    // RB 2 keeps its lower edge inside RB 3's bar at 9:20.
    QCOMPARE(img.pixelColor(150, y(560)), schwarz);
  }

  void trefferUndTexte() {
    const TGleisbelegung b = Beispiel();
    const RBelegungsGeometrie g = Geometrie();
    QCOMPARE(BelegungsSpalten(b), 4);
    QCOMPARE(BelegungsHaltBei(b, g, QPoint(70, g.Zeit2Y(500))), int64_t{0});
    // In the common time the later stop is on top.
    QCOMPARE(BelegungsHaltBei(b, g, QPoint(150, g.Zeit2Y(545))), int64_t{2});
    QCOMPARE(BelegungsHaltBei(b, g, QPoint(150, g.Zeit2Y(510))), int64_t{1});
    QCOMPARE(BelegungsHaltBei(b, g, QPoint(210, g.Zeit2Y(520) + 3)), int64_t{3});
    QCOMPARE(BelegungsHaltBei(b, g, QPoint(210, g.Zeit2Y(520) + 6)), int64_t{-1});
    QCOMPARE(BelegungsHaltBei(b, g, QPoint(70, g.Oben - 5)), int64_t{-1});  // the header
    QCOMPARE(BelegungsHaltBei(b, g, QPoint(20, g.Zeit2Y(500))), int64_t{-1});
    // With the columns scrolled by one, track 2 lies where track 1 was.
    RBelegungsGeometrie gerollt = g;
    gerollt.Versatz = 80;
    QCOMPARE(gerollt.SpalteBei(70, 4), 2);
    QCOMPARE(gerollt.SpalteBei(29, 4), 0);
    QCOMPARE(gerollt.SpalteBei(349, 4), 0);

    QCOMPARE(BelegungsAnteilText(0), QStringLiteral("0 %"));
    QCOMPARE(BelegungsAnteilText(3), QStringLiteral("0,2 %"));
    QCOMPARE(BelegungsAnteilText(60), QStringLiteral("4 %"));
    QCOMPARE(BelegungsAnteilText(1440), QStringLiteral("100 %"));
    QCOMPARE(BelegungsKonfliktText(0), QString());
    QCOMPARE(BelegungsKonfliktText(1), QStringLiteral("1 Konflikt"));
    QCOMPARE(BelegungsKonfliktText(3), QStringLiteral("3 Konflikte"));
  }
};

REGISTER_TEST(GleisbelegungBildTest);
#include "gleisbelegungbild_test.moc"
