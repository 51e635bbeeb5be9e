// Long PDFs drawn in parts on several threads and joined into one document.
#include <QFile>
#include <QFont>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>
#include <memory>

#include "batchausgabe.h"
#include "batchtabellen.h"
#include "pdfteile.h"
#include "platform/tests/testregistry.h"
#include "testhilfe.h"

namespace {

using namespace tabellen;

QString Werkzeug(const QString &prog, const QStringList &args) {
  QProcess p;
  p.start(prog, args);
  p.waitForFinished(60000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

QString SeitenText(const QString &pdf, int seite) {
  return Werkzeug(QStringLiteral("pdftotext"),
                  {"-f", QString::number(seite), "-l", QString::number(seite), pdf, QStringLiteral("-")});
}

// 100 stations on a ring, two trains from each to the next: one station sheet a page.
RPlan Ring() {
  RPlan p;
  const int n = 100;
  for (int i = 1; i <= n; ++i) p.Bahnhoefe.push_back({"Haltepunkt " + std::to_string(1000 + i), {"1", "2"}});
  for (int i = 0; i < 2 * n; ++i) {
    const uint16_t von = static_cast<uint16_t>(i % n + 1), nach = static_cast<uint16_t>((i + 1) % n + 1);
    const TZeit t = static_cast<TZeit>((i * 7) % 1380);
    p.Zuege.push_back({"RB " + std::to_string(7000 + i),
                       static_cast<uint8_t>(i % 16),
                       {{von, 1, t, t}, {nach, 2, static_cast<TZeit>(t + 12), static_cast<TZeit>(t + 12)}}});
  }
  return p;
}

std::unique_ptr<TTabellenSeiten> RingSeiten() {
  RPlan p = Ring();
  RAuswahl wahl;
  wahl.Art = TArt::Aushang;
  for (uint16_t b = 1; b <= p.Bahnhoefe.size(); ++b) wahl.Bahnhoefe.push_back(b);
  return std::make_unique<TTabellenSeiten>(std::move(p), std::move(wahl), QStringLiteral("ring.pln"),
                                           QStringLiteral("Ring"));
}

// Pages that say their number, every third one in landscape; one page may fail.
// Its second sources share the count of pages that failed on another thread.
class TProbeSeiten : public TSeitenQuelle {
 public:
  struct RGemeinsam {
    int Seiten = 0;
    int Kaputt = -1;
    Qt::HANDLE Haupt = QThread::currentThreadId();
    std::atomic<int> KaputtNebenan{0};
  };
  explicit TProbeSeiten(std::shared_ptr<RGemeinsam> g) : g_(std::move(g)) {}
  int SeitenAnzahl() const override { return g_->Seiten; }
  QString Titel(int) const override { return QStringLiteral("Probe – Seiten"); }
  bool Querformat(int seite) const override { return seite % 3 == 1; }
  bool Zeichnen(int seite, QPainter &p, QSize groesse, int, QString &fehler) override {
    if (seite == g_->Kaputt) {
      if (QThread::currentThreadId() != g_->Haupt) ++g_->KaputtNebenan;
      fehler = QStringLiteral("Seite %1 lässt sich nicht zeichnen").arg(seite + 1);
      return false;
    }
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(groesse.height() / 30);
    p.setFont(f);
    p.drawText(QRect(QPoint(0, 0), groesse), Qt::AlignCenter, QStringLiteral("Probeseite %1").arg(seite + 1));
    return true;
  }
  std::unique_ptr<TSeitenQuelle> Zweig() const override { return std::make_unique<TProbeSeiten>(g_); }

 private:
  std::shared_ptr<RGemeinsam> g_;
};

int PdfAusgeben(TSeitenQuelle &seiten, const QString &datei) {
  RBatchAuftrag a;
  a.Ziele.push_back({QStringLiteral("pdf"), datei});
  return BatchAusgeben(a, seiten);
}

}  // namespace

class PdfTeileTest : public QObject {
  Q_OBJECT
 private slots:
  void cleanup() { PdfFaedenVorgeben(0); }

  // The station sheets on four threads: every page in order, the document's
  // title, the fonts embedded, and the same text as drawn on one thread.
  void tabellenSeitenInReihenfolge() {
    QTemporaryDir dir;
    const QString eins = dir.filePath("eins.pdf"), vier = dir.filePath("vier.pdf");
    PdfFaedenVorgeben(1);
    QCOMPARE(PdfAusgeben(*RingSeiten(), eins), int(BatchOk));
    PdfFaedenVorgeben(4);
    auto seiten = RingSeiten();
    QCOMPARE(PdfFaeden(seiten->SeitenAnzahl()), 4);
    QCOMPARE(PdfAusgeben(*seiten, vier), int(BatchOk));

    QCOMPARE(Seiten(vier), 100);
    for (int s : {1, 37, 100})
      QVERIFY2(SeitenText(vier, s).contains(QString::number(1000 + s)), qPrintable(QString::number(s)));
    QVERIFY(Werkzeug("pdfinfo", {vier}).contains(QRegularExpression("Title: +Ring – Aushangfahrplan\n")));
    QVERIFY(Werkzeug("pdfinfo", {vier}).contains(QRegularExpression("Creator: +druck\n")));
    const QStringList fonts = Werkzeug("pdffonts", {vier}).split('\n', Qt::SkipEmptyParts).mid(2);
    QVERIFY(!fonts.isEmpty());
    // The columns emb, sub, uni: every font embedded, with its Unicode map.
    for (const QString &f : fonts)
      QVERIFY2(f.contains(QRegularExpression(" yes +(yes|no) +yes +\\d+ +\\d+$")), qPrintable(f));
    const QString ganz = Werkzeug("pdftotext", {vier, "-"});
    QVERIFY(ganz.contains(QStringLiteral("Seite 100/100")));
    QCOMPARE(ganz, Werkzeug("pdftotext", {eins, "-"}));
  }

  // Each part sets up its pages as they come, portrait or landscape.
  void seitenLagenJeSeite() {
    QTemporaryDir dir;
    const QString datei = dir.filePath("lagen.pdf");
    auto g = std::make_shared<TProbeSeiten::RGemeinsam>();
    g->Seiten = 100;
    PdfFaedenVorgeben(4);
    TProbeSeiten seiten(g);
    QCOMPARE(PdfAusgeben(seiten, datei), int(BatchOk));
    const QString info = Werkzeug("pdfinfo", {"-f", "1", "-l", "100", datei});
    QCOMPARE(info.count(QStringLiteral("size:  842 x 595 pts")), 33);
    QCOMPARE(info.count(QStringLiteral("size:  595 x 842 pts")), 67);
    for (int s : {1, 2, 50, 98, 100}) {
      const QString quer = s % 3 == 2 ? QStringLiteral("842 x 595") : QStringLiteral("595 x 842");
      QVERIFY2(info.contains(QStringLiteral("Page %1 size:  %2 pts").arg(s, 4).arg(quer)),
               qPrintable(QString::number(s)));
      QCOMPARE(SeitenText(datei, s).trimmed(), QStringLiteral("Probeseite %1").arg(s));
    }
  }

  // A page that fails on another thread ends the run as on one thread: exit
  // code 3 and no file.
  void seiteKaputtAufNebenfaden() {
    QTemporaryDir dir;
    for (int faeden : {1, 4}) {
      const QString datei = dir.filePath(QStringLiteral("kaputt-%1.pdf").arg(faeden));
      auto g = std::make_shared<TProbeSeiten::RGemeinsam>();
      g->Seiten = 100;
      g->Kaputt = 90;
      PdfFaedenVorgeben(faeden);
      TProbeSeiten seiten(g);
      QCOMPARE(PdfAusgeben(seiten, datei), int(BatchNichtsZuDrucken));
      QVERIFY(!QFile::exists(datei));
      QCOMPARE(g->KaputtNebenan.load(), faeden == 1 ? 0 : 1);
    }
  }

  // A source without a second source is drawn on the calling thread.
  void ohneZweigAufEinemFaden() {
    PdfFaedenVorgeben(8);
    QTemporaryDir dir;
    const QString datei = dir.filePath("graph.pdf");
    auto g = std::make_shared<TProbeSeiten::RGemeinsam>();
    g->Seiten = 60;
    g->Kaputt = 59;
    struct TOhneZweig : TProbeSeiten {
      using TProbeSeiten::TProbeSeiten;
      std::unique_ptr<TSeitenQuelle> Zweig() const override { return nullptr; }
    } seiten(g);
    QCOMPARE(PdfAusgeben(seiten, datei), int(BatchNichtsZuDrucken));
    QCOMPARE(g->KaputtNebenan.load(), 0);
  }
};

REGISTER_TEST(PdfTeileTest);
#include "pdfteile_test.moc"
