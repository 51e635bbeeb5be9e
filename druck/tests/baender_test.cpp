// Pages drawn into an image in bands on several threads.
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include "batch.h"
#include "bildbaender.h"
#include "bildfahrplan.h"
#include "trassikplan.h"
#include "platform/tests/testregistry.h"
#include "testhilfe.h"

namespace {

QImage Weiss(QSize g) {
  QImage bild(g, QImage::Format_RGB32);
  bild.fill(Qt::white);
  return bild;
}

}  // namespace

class BaenderTest : public QObject {
  Q_OBJECT
 private slots:
  // A crowded page, in colour bands and in black lines, one line turned:
  // drawn in 2 to 13 bands at once, every byte is that of the page drawn by
  // one painter (turned name boxes and colour bands cross the bands' edges).
  void wieEinMaler() {
    QTemporaryDir dir;
    TTrassikPlan plan;
    QVERIFY(plan.DateiLaden(PlanSchreiben(dir.filePath("voll.pln"), VollerPlan()).toStdString()));
    for (const bool farbig : {true, false}) {
      RDruckAuftrag a;
      a.Titel = "Voll";
      a.Optionen.FarbigDrucken = farbig;
      a.Optionen.FarbeSchreiben = farbig ? 1 : 2;
      a.Optionen.Kopfzeile = true;
      for (int f : {0, 2}) {
        RPapierLinie pl;
        plan.GetLinie(uint16_t(f), pl.Linie);
        a.Linien.push_back(pl);
      }
      a.Linien[1].Umgedreht = true;
      const std::unique_ptr<TSeitenQuelle> quelle = BildfahrplanSeiten({a}, plan, "voll.pln");
      // A4 at 150 dpi in many ways of cutting, and at 300 dpi.
      for (const auto &[dpi, baender] :
           {std::pair{150, std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 11, 13}}, std::pair{300, std::vector<int>{4}}}) {
        const QSize g(1240 * dpi / 150, 1754 * dpi / 150);
        QImage eins = Weiss(g);
        QString fehler;
        std::vector<std::unique_ptr<TSeitenQuelle>> keine;
        QVERIFY(BildZeichnen(*quelle, keine, 0, eins, dpi, fehler));
        int dunkel = 0;
        for (int y = 0; y < eins.height(); ++y)
          for (int x = 0; x < eins.width(); ++x) dunkel += qGray(eins.pixel(x, y)) < 128;
        QVERIFY2(dunkel > 20000, qPrintable(QString::number(dunkel)));
        for (const int n : baender) {
          std::vector<std::unique_ptr<TSeitenQuelle>> zweige = Zweige(*quelle, n);
          QCOMPARE(int(zweige.size()), n - 1);
          QImage viele = Weiss(g);
          QVERIFY(BildZeichnen(*quelle, zweige, 0, viele, dpi, fehler));
          QVERIFY2(viele == eins, qPrintable(QString("%1 dpi, %2 bands, colour %3").arg(dpi).arg(n).arg(farbig)));
        }
      }
      // The lines are in their loaded direction again.
      RLinie l{};
      QVERIFY(plan.GetLinie(2, l));
      QCOMPARE(plan.LinieGetKnoten(2, 1), 1);
    }
  }

  // A page that does not fit fails in whatever band, with the reason.
  void bandFehler() {
    QTemporaryDir dir;
    TTrassikPlan plan;
    QVERIFY(plan.DateiLaden(PlanSchreiben(dir.filePath("voll.pln"), VollerPlan()).toStdString()));
    RDruckAuftrag a;
    a.Titel = "Eng";
    a.Optionen.RandLinks = a.Optionen.RandRechts = 60;
    RPapierLinie pl;
    plan.GetLinie(0, pl.Linie);
    a.Linien.push_back(pl);
    const std::unique_ptr<TSeitenQuelle> quelle = BildfahrplanSeiten({a}, plan);
    std::vector<std::unique_ptr<TSeitenQuelle>> zweige = Zweige(*quelle, 3);
    QImage bild = Weiss(QSize(400, 560));
    QString fehler;
    QVERIFY(!BildZeichnen(*quelle, zweige, 0, bild, 50, fehler));
    QVERIFY2(fehler.startsWith("Eng: ") && fehler.contains(DruckfehlerText()), qPrintable(fehler));
  }
};

REGISTER_TEST(BaenderTest);
#include "baender_test.moc"
