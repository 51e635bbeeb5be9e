#include <QDate>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include "bildfahrplan.h"
#include "trassikplan.h"
#include "platform/tests/testregistry.h"
#include "testhilfe.h"

namespace {

constexpr int B = 1200, H = 1700;

RDruckAuftrag Auftrag(TTrassikPlan &plan, std::initializer_list<int> farben, bool farbig) {
  RDruckAuftrag a;
  a.Titel = "Test";
  a.Optionen.FarbigDrucken = farbig;
  for (int f : farben) {
    RPapierLinie pl;
    plan.GetLinie(uint16_t(f), pl.Linie);
    a.Linien.push_back(pl);
  }
  return a;
}

QImage Zeichnen(TTrassikPlan &plan, const RDruckAuftrag &a, bool *ok = nullptr, int b = B, int h = H,
                bool abkuerzungen = true) {
  QImage img(b, h, QImage::Format_RGB32);
  img.fill(Qt::gray);
  QPainter p(&img);
  TBildfahrplanDruck d(a, plan);
  d.BildAbkuerzungen = abkuerzungen;
  d.PlanName = "p.pln";
  d.Druckdatum = QDate(2027, 1, 3);
  const bool r = d.Zeichnen(p, b, h);
  if (ok) *ok = r;
  return img;
}

// Pixels of a colour near a point.
int Anzahl(const QImage &img, QPoint m, QColor c, int r = 4) {
  int n = 0;
  for (int y = m.y() - r; y <= m.y() + r; ++y)
    for (int x = m.x() - r; x <= m.x() + r; ++x)
      if (img.rect().contains(x, y) && img.pixelColor(x, y) == c) ++n;
  return n;
}

// Where a train's run from (x1, t1) to (x2, t2) passes at the fraction f.
QPoint Punkt(const TBildLayout &L, int x1, int t1, int x2, int t2, double f) {
  const int y1 = L.ZeitZuY(t1), y2 = L.ZeitZuY(t2);
  return QPoint(int(x1 + (x2 - x1) * f), int(y1 + (y2 - y1) * f));
}

struct Geladen {
  QTemporaryDir dir;
  TTrassikPlan plan;
  bool laden(const QStringList &zuege) {
    const QString f = PlanSchreiben(dir.filePath("p.pln"), KleinerPlan(zuege));
    return plan.DateiLaden(f.toStdString());
  }
};

const QStringList Zuege = {"ZUG blau IC_5",  "START 1,1 490", "MITTE 2,1 520 525", "ENDE 3,1 590", "",
                           "ZUG braun RB_7", "START 3,1 500", "MITTE 2,3 530 530", "ENDE 1,2 580"};

}  // namespace

class BildfahrplanTest : public QObject {
  Q_OBJECT
 private slots:
  void seiteMitRahmenStundenUndZuegen() {
    Geladen g;
    QVERIFY(g.laden(Zuege));
    bool ok = false;
    const QImage img = Zeichnen(g.plan, Auftrag(g.plan, {0}, true), &ok);
    QVERIFY(ok);
    TBildLayout L(B, H, RBildOptionen{});
    L.ZeitBereich(490, 590);
    QCOMPARE(L.Tmin, 480);
    QCOMPARE(L.Tmax, 600);
    // Page frame, margin frame, white inside.
    QCOMPARE(img.pixelColor(0, 0), QColor(Qt::black));
    QCOMPARE(img.pixelColor(L.Rand.left, L.Rand.top + 5), QColor(Qt::black));
    QCOMPARE(img.pixelColor(L.Rand.left + 3, L.Rand.top + 3), QColor(Qt::white));
    // Columns of the one block: S = 2 steps over the area.
    const int S = 2;
    const double f = double(L.Feld.right - L.Feld.left) / S;
    const int a = L.Feld.left, b = a + Naechste(2 * f);
    TSpaltenTabelle t;
    std::vector<RLinienBahnhof> bf(3);
    bf[0] = {1, {"1", "2"}};
    bf[1] = {2, {"Gl 3", "12", "2"}};
    bf[2] = {3, {"1"}};
    QVERIFY(t.Anlegen(a, b, L.GleisAbstand(), bf));
    // A track column is a black line down to the area's bottom; the 9 o'clock
    // line runs across the block.
    const int x11 = t.X(1, 1), x21 = t.X(2, 1), x31 = t.X(3, 1);
    QCOMPARE(img.pixelColor(x11, L.Feld.bottom - 1), QColor(Qt::black));
    QCOMPARE(img.pixelColor(x11 - 8, L.ZeitZuY(540)), QColor(Qt::black));
    QCOMPARE(img.pixelColor(x31 + 8, L.ZeitZuY(540)), QColor(Qt::black));
    // IC 5 (blau) runs in blue from Altdorf to Bergheim, RB 7 (braun) back.
    QVERIFY(Anzahl(img, Punkt(L, x11, 490, x21, 520, 0.3), QColor(0, 0, 255)) > 0);
    QVERIFY(Anzahl(img, Punkt(L, x21, 525, x31, 590, 0.7), QColor(0, 0, 255)) > 0);
    QVERIFY(Anzahl(img, Punkt(L, t.X(2, 3), 530, t.X(1, 2), 580, 0.7), QColor(143, 64, 0)) > 0);
    // The stop at Bergheim: a band down the column from 8:40 to 8:45.
    QVERIFY(Anzahl(img, QPoint(x21, L.ZeitZuY(523)), QColor(0, 0, 255), 3) > 0);

    // Without colour printing everything is black and white.
    const QImage sw = Zeichnen(g.plan, Auftrag(g.plan, {0}, false));
    for (int y = 0; y < sw.height(); y += 3)
      for (int x = 0; x < sw.width(); x += 3) {
        const QColor c = sw.pixelColor(x, y);
        QVERIFY2(c.red() == c.green() && c.green() == c.blue(), qPrintable(QString("%1,%2").arg(x).arg(y)));
      }
  }

  // Fonts are sized by their cell: ascent and descent together are the height
  // asked for. A digit is then well below the cell (about 26 of 40 pixels in
  // Arial's metrics; sized by character height it was 30).
  void schriftNachZellhoehe() {
    for (const int h : {4, 9, 17, 26, 40, 113, 400}) {
      const QFontMetrics m(DruckSchrift(h));
      QVERIFY2(m.height() <= h && m.height() >= h - 1, qPrintable(QString("%1: %2").arg(h).arg(m.height())));
    }
    const QRect ziffer = QFontMetrics(DruckSchrift(40)).tightBoundingRect("8");
    QVERIFY2(ziffer.height() > 10 && ziffer.height() <= 28, qPrintable(QString::number(ziffer.height())));
  }

  // The header line lies in the top margin and names the job, its lines, the
  // plan file and the date; everything from the margin frame down is the same
  // with and without it.
  void kopfzeile() {
    Geladen g;
    QVERIFY(g.laden(Zuege));
    RDruckAuftrag a = Auftrag(g.plan, {0, 2}, true);
    a.Titel = "Abendbetrieb";
    TBildfahrplanDruck d(a, g.plan);
    d.PlanName = "p.pln";
    d.Druckdatum = QDate(2027, 1, 3);
    QCOMPARE(d.KopfzeilenText(), QString("Abendbetrieb – Linien: Hauptbahn, Kurzbahn – Datei: p.pln – 03.01.2027"));
    d.PlanName.clear();
    d.Auftrag.Linien.pop_back();
    QCOMPARE(d.KopfzeilenText(), QString("Abendbetrieb – Linie: Hauptbahn – 03.01.2027"));

    const QImage mit = Zeichnen(g.plan, a);
    a.Optionen.Kopfzeile = false;
    const QImage ohne = Zeichnen(g.plan, a);
    const TBildLayout L(B, H, a.Optionen);
    const QRect kopf(L.Rand.left, 1, L.Rand.right - L.Rand.left, L.Rand.top - 1);
    int schwarz = 0;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < B; ++x) {
        if (mit.pixel(x, y) == ohne.pixel(x, y)) continue;
        QVERIFY2(kopf.contains(x, y), qPrintable(QString("%1,%2").arg(x).arg(y)));
        if (qGray(mit.pixel(x, y)) < 100) ++schwarz;
      }
    QVERIFY2(schwarz > 200, qPrintable(QString::number(schwarz)));

    // No room in the margin: no header, nothing else moves.
    a.Optionen.RandOben = 0;
    const QImage ohneRand = Zeichnen(g.plan, a);
    a.Optionen.Kopfzeile = true;
    QCOMPARE(Zeichnen(g.plan, a), ohneRand);
  }

  // The drawing compared with a small picture of it; fonts may differ a little.
  void wieDasGoldeneBild() {
    Geladen g;
    QVERIFY(g.laden(Zuege));
    RDruckAuftrag a = Auftrag(g.plan, {0, 2}, true);
    a.Linien[1].Umgedreht = true;
    a.Optionen.FarbeSchreiben = 1;
    const QImage img = Zeichnen(g.plan, a, nullptr, 1600, 1100).convertToFormat(QImage::Format_RGB32);
    const QString gold = Fixture("klein_gold.png");
    if (!QFile::exists(gold) && qEnvironmentVariableIsSet("DRUCK_GOLD_SCHREIBEN")) img.save(gold);
    const QImage ref = QImage(gold).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(ref.size(), img.size());
    int anders = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) {
        const QRgb p = img.pixel(x, y), q = ref.pixel(x, y);
        if (std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q)) > 120)
          ++anders;
      }
    QVERIFY2(anders < img.width() * img.height() / 200, qPrintable(QString("%1 pixels differ").arg(anders)));
  }

  // A crowded page, where most texts are painted over by later ones, has the
  // same pixels with and without the image shortcuts.
  void abkuerzungenAendernKeinPixel_data() {
    QTest::addColumn<bool>("farbig");
    QTest::addColumn<int>("farbeSchreiben");
    QTest::newRow("colour, colour names in brackets") << true << 1;
    QTest::newRow("colour, colour names below") << true << 2;
    QTest::newRow("black") << false << 0;
  }
  void abkuerzungenAendernKeinPixel() {
    QFETCH(bool, farbig);
    QFETCH(int, farbeSchreiben);
    static const char *const regler[] = {"blau", "braun", "grau", "gelb", "violett"};
    QStringList z;
    // Several trains a minute: equal minutes and names of equal width lie exactly on each other.
    for (int i = 0; i < 200; ++i) {
      const int t = 480 + i / 6;
      z << QString("ZUG %1 Zug_%2").arg(regler[i % 5]).arg(i);
      if (i % 2)
        z << QString("START 3,1 %1").arg(t) << QString("MITTE 2,%1 %2 %3").arg(1 + i % 3).arg(t + 7).arg(t + 8 + i % 3)
          << QString("ENDE 1,%1 %2").arg(1 + i % 2).arg(t + 19);
      else
        z << QString("START 1,%1 %2").arg(1 + i % 2).arg(t)
          << QString("MITTE 2,%1 %2 %3").arg(1 + i % 3).arg(t + 9).arg(t + 9) << QString("ENDE 3,1 %1").arg(t + 17);
      z << "";
    }
    Geladen g;
    QVERIFY(g.laden(z));
    RDruckAuftrag a = Auftrag(g.plan, {0, 2}, farbig);
    a.Linien[1].Umgedreht = true;
    a.Optionen.FarbeSchreiben = int16_t(farbeSchreiben);
    const QImage schnell = Zeichnen(g.plan, a), genau = Zeichnen(g.plan, a, nullptr, B, H, false);
    QCOMPARE(schnell, genau);
    // Also drawn through a painter moved by whole pixels (the margins of a page on a sheet).
    QImage verschoben(B + 40, H + 30, QImage::Format_RGB32), ohne = verschoben;
    for (QImage *img : {&verschoben, &ohne}) {
      img->fill(Qt::gray);
      QPainter p(img);
      p.translate(40, 30);
      TBildfahrplanDruck d(a, g.plan);
      d.BildAbkuerzungen = img == &verschoben;
      QVERIFY(d.Zeichnen(p, B, H));
    }
    QCOMPARE(verschoben, ohne);
  }

  // Turned lines are drawn the other way and the plan is as loaded afterwards.
  void gedrehteLinieWirdZurueckgedreht() {
    Geladen g;
    QVERIFY(g.laden(Zuege));
    RDruckAuftrag a = Auftrag(g.plan, {0}, true);
    a.Linien[0].Umgedreht = true;
    const QImage gedreht = Zeichnen(g.plan, a);
    QCOMPARE(g.plan.LinieGetKnoten(0, 1), 1);
    QCOMPARE(g.plan.LinieGetKnoten(0, 3), 3);
    a.Linien[0].Umgedreht = false;
    QVERIFY(gedreht != Zeichnen(g.plan, a));
    // Also after a layout failure.
    a.Linien[0].Umgedreht = true;
    bool ok = true;
    Zeichnen(g.plan, a, &ok, 160, 400);
    QVERIFY(!ok);
    QCOMPARE(g.plan.LinieGetKnoten(0, 1), 1);
  }

  void druckfehler_data() {
    QTest::addColumn<int>("oben");
    QTest::addColumn<int>("unten");
    QTest::addColumn<int>("breite");
    QTest::addColumn<bool>("ok");
    QTest::newRow("fits") << 4 << 4 << B << true;
    QTest::newRow("top + bottom 100") << 50 << 50 << B << false;
    QTest::newRow("top + bottom 120, upside down") << 70 << 50 << B << false;
    QTest::newRow("too narrow for 3 stations") << 4 << 4 << 160 << false;
  }
  void druckfehler() {
    QFETCH(int, oben);
    QFETCH(int, unten);
    QFETCH(int, breite);
    QFETCH(bool, ok);
    Geladen g;
    QVERIFY(g.laden(Zuege));
    RDruckAuftrag a = Auftrag(g.plan, {0}, true);
    a.Optionen.RandOben = int16_t(oben);
    a.Optionen.RandUnten = int16_t(unten);
    bool r = !ok;
    Zeichnen(g.plan, a, &r, breite, H);
    QCOMPARE(r, ok);
  }

  // Plans the drawing must survive: all times equal, two stops in one column,
  // a stop on track 0, more than 200 points in one train, a line width of 50.
  void schwierigeZuege() {
    {
      Geladen g;
      QVERIFY(g.laden({"ZUG blau A", "START 1,1 480", "ENDE 2,1 480"}));
      bool ok = false;
      const QImage img = Zeichnen(g.plan, Auftrag(g.plan, {0}, true), &ok);
      QVERIFY(ok);  // one hour from 8:00
    }
    {
      Geladen g;
      QVERIFY(g.laden({"ZUG blau A", "START 1,1 480", "MITTE 1,1 490 495", "ENDE 2,1 520"}));
      bool ok = false;
      Zeichnen(g.plan, Auftrag(g.plan, {0}, true), &ok);
      QVERIFY(ok);
    }
    {
      // A train stopping only on track 0 draws nothing (no run in the gap columns).
      Geladen mit, ohne;
      QVERIFY(mit.laden(QStringList(Zuege) << ""
                                           << "ZUG blau Null"
                                           << "START 1,0 495"
                                           << "ENDE 2,0 520"));
      QVERIFY(ohne.laden(Zuege));
      QCOMPARE(Zeichnen(mit.plan, Auftrag(mit.plan, {0}, true)), Zeichnen(ohne.plan, Auftrag(ohne.plan, {0}, true)));
    }
    {
      // 301 stops back and forth: the end of the train is drawn too.
      QStringList z = {"ZUG blau Pendel", "START 1,1 0"};
      for (int i = 1; i < 300; ++i) z << QString("MITTE %1,1 %2 %3").arg(i % 2 ? 2 : 1).arg(i * 4).arg(i * 4 + 1);
      z << "ENDE 2,1 1200";
      Geladen g;
      QVERIFY(g.laden(z));
      RDruckAuftrag a = Auftrag(g.plan, {1}, true);
      a.Optionen.Strichbreite = 50;
      bool ok = false;
      const QImage img = Zeichnen(g.plan, a, &ok);
      QVERIFY(ok);
      TBildLayout L(B, H, a.Optionen);
      L.ZeitBereich(0, 1200);
      // The stop at Bergheim at 19:56 (the 299th) lies in the last buffer.
      int blau = 0;
      for (int x = L.Feld.left; x < L.Feld.right; ++x)
        if (img.pixelColor(x, L.ZeitZuY(1190)) == QColor(0, 0, 255)) ++blau;
      QVERIFY(blau >= 40);
    }
  }

  void lineVon200Bahnhoefen() {
    QStringList z = {"Fahrplan-Dateiformat V0.2", "", "[Knoten]"};
    for (int i = 1; i <= 200; ++i)
      z << QString("BAHNHOF %1/0.50000 B%2 B%2").arg(i / 201.0, 0, 'f', 5).arg(i) << "GLEIS 1 100";
    z << ""
      << "[Kanten]";
    for (int i = 2; i <= 200; ++i) z << QString("LibEdge %1 %2").arg(i).arg(i - 1);
    z << ""
      << "[Linien]"
      << "LINE rot Lang 1 200"
      << ""
      << "[Zuege]"
      << "ZUG blau A"
      << "START 1,1 480"
      << "ENDE 200,1 600"
      << "";
    QTemporaryDir dir;
    TTrassikPlan plan;
    QVERIFY(plan.DateiLaden(PlanSchreiben(dir.filePath("lang.pln"), z).toStdString()));
    bool ok = true;
    Zeichnen(plan, Auftrag(plan, {0}, true), &ok, 4960, 7016);  // A4 at 600 dpi
    QVERIFY(!ok);                                               // 50 pixels per station: 10000 pixels do not fit
    Zeichnen(plan, Auftrag(plan, {0}, true), &ok, 14000, 9000);
    QVERIFY(ok);
  }
};

REGISTER_TEST(BildfahrplanTest);
#include "bildfahrplan_test.moc"
