// Pages for vector devices drawn in batches, and pages as PNG files.
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <random>

#include "bildfahrplan.h"
#include "pngdaten.h"
#include "stapel.h"
#include "trassikplan.h"
#include "platform/tests/testregistry.h"
#include "testhilfe.h"

namespace {

QString Werkzeug(const QString &prog, const QStringList &args) {
  QProcess p;
  p.start(prog, args);
  p.waitForFinished(60000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

QByteArray Pdf(TTrassikPlan &plan, const RDruckAuftrag &a, bool stapeln) {
  QByteArray daten;
  QBuffer puffer(&daten);
  puffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter pdf(&puffer);
    pdf.setResolution(600);
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    QPainter p(&pdf);
    TBildfahrplanDruck d(a, plan);
    d.VektorStapel = stapeln;
    if (!d.Zeichnen(p, pdf.width(), pdf.height())) return QByteArray();
  }
  return daten;
}

// The page rendered at 150 dpi.
QImage Gerendert(const QString &pdf) {
  Werkzeug("pdftoppm", {"-r", "150", "-png", "-singlefile", pdf, pdf});
  return QImage(pdf + ".png").convertToFormat(QImage::Format_RGB32);
}

}  // namespace

class VektorTest : public QObject {
  Q_OBJECT
 private slots:
  // Batched, a sequence of overlapping fills and lines in a few colours has
  // the pixels of the same items drawn one after the other (on an image
  // without anti-aliasing, where painting a colour over itself is exact).
  void stapelWieDerReiheNach() {
    std::mt19937 zufall(7);
    const QColor farben[] = {Qt::white, Qt::black, QColor(0, 0, 255), QColor(143, 64, 0)};
    struct RTeil {
      bool linie;
      QColor farbe;
      QRectF r;
      QPen stift;
      std::vector<QPoint> punkte;
    };
    std::vector<RTeil> teile;
    for (int i = 0; i < 3000; ++i) {
      RTeil t;
      t.linie = zufall() % 3 == 0;
      t.farbe = farben[zufall() % 4];
      if (t.linie) {
        t.stift = zufall() % 2 ? QPen(t.farbe, 0) : QPen(t.farbe, 4, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin);
        QPoint p(int(zufall() % 800), int(zufall() % 600));
        for (int k = 0; k < 4; ++k) {
          t.punkte.push_back(p);
          p += QPoint(int(zufall() % 81) - 40, int(zufall() % 41));
        }
      } else {
        t.r = QRectF(zufall() % 800, zufall() % 600, 5 + zufall() % 40, 5 + zufall() % 20);
      }
      teile.push_back(t);
    }
    QImage einzeln(800, 600, QImage::Format_RGB32), gestapelt = einzeln;
    einzeln.fill(Qt::gray);
    gestapelt.fill(Qt::gray);
    {
      QPainter p(&einzeln);
      for (const RTeil &t : teile) {
        if (t.linie) {
          p.setPen(t.stift);
          p.drawPolyline(t.punkte.data(), int(t.punkte.size()));
        } else {
          p.fillRect(t.r, t.farbe);
        }
      }
    }
    int stapel = 0;
    {
      QPainter p(&gestapelt);
      TStapelSeite s(p);
      for (const RTeil &t : teile) {
        if (t.linie)
          s.Linie(t.stift, t.punkte.data(), int(t.punkte.size()));
        else
          s.Flaeche(t.farbe, t.r);
      }
      s.Ausgeben();
      stapel = s.Stapel();
    }
    QCOMPARE(gestapelt, einzeln);
    // Put together for real: far fewer batches than items.
    QVERIFY2(stapel < int(teile.size()) / 3, qPrintable(QString::number(stapel)));
  }

  // A crowded page as PDF: every station and train name is text, the fonts
  // are embedded, and at 150 dpi it looks as drawn item by item.
  void vollesBlattAlsPdf() {
    for (const char *prog : {"pdftotext", "pdftoppm", "pdffonts"})
      if (QStandardPaths::findExecutable(prog).isEmpty()) QSKIP("poppler-utils missing");
    QTemporaryDir dir;
    TTrassikPlan plan;
    QVERIFY(plan.DateiLaden(PlanSchreiben(dir.filePath("voll.pln"), VollerPlan()).toStdString()));
    RDruckAuftrag a;
    a.Titel = "Voll";
    a.Optionen.FarbigDrucken = true;
    a.Optionen.FarbeSchreiben = 1;
    for (int f : {0, 2}) {
      RPapierLinie pl;
      plan.GetLinie(uint16_t(f), pl.Linie);
      a.Linien.push_back(pl);
    }
    a.Linien[1].Umgedreht = true;
    const QByteArray gestapelt = Pdf(plan, a, true), einzeln = Pdf(plan, a, false);
    QVERIFY(!gestapelt.isEmpty() && !einzeln.isEmpty());
    const QString g = dir.filePath("gestapelt.pdf"), e = dir.filePath("einzeln.pdf");
    for (const auto &[name, daten] : {std::pair{g, gestapelt}, std::pair{e, einzeln}}) {
      QFile f(name);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(daten);
    }

    // Turned names come out letter by letter, each one's letters together
    // ("Zug_7" in the plan file is the name "Zug 7").
    const QString text = Werkzeug("pdftotext", {"-raw", g, "-"}).remove(QRegularExpression("\\s"));
    for (const char *bf : {"Altdorf", "Bergheim", "Cstadt"}) QVERIFY2(text.contains(bf), bf);
    static const char *const regler[] = {"blau", "braun", "grau", "gelb", "violett"};
    for (int i = 0; i < 300; ++i) {
      const QString name = QString("Zug%1[%2]").arg(i).arg(regler[i % 5]);
      QVERIFY2(text.contains(name), qPrintable(name));
    }
    const QStringList fonts = Werkzeug("pdffonts", {g}).split('\n', Qt::SkipEmptyParts).mid(2);
    QVERIFY(!fonts.isEmpty());
    for (const QString &zeile : fonts) QVERIFY2(zeile.contains(" yes "), qPrintable(zeile));

    // The same picture: only edge pixels of anti-aliasing differ (a white box
    // alone is snapped to whole pixels by the renderer, one among many is not).
    const QImage bg = Gerendert(g), be = Gerendert(e);
    QVERIFY(!bg.isNull());
    QCOMPARE(bg.size(), be.size());
    int stark = 0, dunkel = 0;
    for (int y = 0; y < bg.height(); ++y)
      for (int x = 0; x < bg.width(); ++x) {
        const QRgb p = bg.pixel(x, y), q = be.pixel(x, y);
        if (qGray(q) < 128) ++dunkel;
        if (std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q)) > 384)
          ++stark;
      }
    QVERIFY2(dunkel > 20000, qPrintable(QString::number(dunkel)));
    QVERIFY2(stark < bg.width() * bg.height() / 5000, qPrintable(QString("%1 pixels differ").arg(stark)));
  }

  // PNG files hold the pixels of the image and its resolution, with few
  // colours (a page) and with many, their rows deflated in one or more parts.
  void pngWieDasBild() {
    QImage seite(900, 700, QImage::Format_RGB32), verlauf(300, 200, QImage::Format_RGB32);
    seite.fill(Qt::white);
    {
      QPainter p(&seite);
      p.setRenderHint(QPainter::Antialiasing);
      p.setPen(QPen(QColor(143, 64, 0), 5));
      p.drawLine(10, 10, 880, 690);
      p.setFont(DruckSchrift(40));
      p.setPen(Qt::black);
      p.drawText(50, 300, QStringLiteral("Bergheim 12 [blau]"));
    }
    for (int y = 0; y < verlauf.height(); ++y)
      for (int x = 0; x < verlauf.width(); ++x) verlauf.setPixel(x, y, qRgb(x % 256, y, (x * y) % 256));
    for (QImage *bild : {&seite, &verlauf}) {
      bild->setDotsPerMeterX(5906);
      bild->setDotsPerMeterY(5906);
    }
    // Deflated in one part, and in parts on several threads.
    for (const auto &[bild, faeden] : {std::pair{&seite, 1}, std::pair{&seite, 4}, std::pair{&verlauf, 1},
                                       std::pair{&verlauf, 3}, std::pair{&verlauf, 16}}) {
      const QByteArray png = PngDaten(*bild, faeden);
      QVERIFY(png.startsWith("\x89PNG"));
      QImage zurueck;
      QVERIFY(zurueck.loadFromData(png, "PNG"));
      QCOMPARE(zurueck.convertToFormat(QImage::Format_RGB32), *bild);
      QCOMPARE(zurueck.dotsPerMeterX(), 5906);
    }
  }
};

REGISTER_TEST(VektorTest);
#include "vektor_test.moc"
