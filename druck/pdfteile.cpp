#include "pdfteile.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "nebenher.h"
#include "speicher.h"

#define POINTERHOLDER_TRANSITION 4
#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

namespace {

// Threads at most; from how many pages on they pay, and pages per thread
// above that. Joining costs about a third of drawing a light page (a
// driver's timetable), and each thread loads its fonts anew: 96 light pages
// take 38 ms on one thread and 43 ms on eight, 192 pages 74 ms and 54 ms.
constexpr int HoechstensFaeden = 8;
constexpr int MindestSeiten = 160;
constexpr int SeitenProFaden = 40;
// Each thread draws its pages in a few parts, so that the parts drawn first
// are joined while the others are still being drawn.
constexpr int TeileProFaden = 3;

std::atomic<int> vorgegebeneFaeden{0};

// The pages of one part and how drawing them went.
struct RTeil {
  int Von = 0, Bis = 0;
  QByteArray Daten;
  bool Ok = true;
  int FehlerSeite = 0;
  QString Fehler;
  // The part read back by libqpdf, on the thread that drew it; or why it could not be.
  std::unique_ptr<QPDF> Pdf;
  QString FuegeFehler;
};

QString FuegeFehlerText(const std::exception &e) {
  return QStringLiteral("die Teile des PDF lassen sich nicht zusammenfügen: %1").arg(QString::fromLocal8Bit(e.what()));
}

// Draws the pages of t.Von..t.Bis-1 into a PDF of their own. Stops early when
// another thread reports a page it could not draw.
void BereichZeichnen(TSeitenQuelle &seiten, const RPdfSeiten &art, const QString &titel, RTeil &t,
                     std::atomic<bool> &abbruch) {
  QBuffer puffer(&t.Daten);
  puffer.open(QIODevice::WriteOnly);
  QPdfWriter pdf(&puffer);
  pdf.setResolution(art.Dpi);
  bool quer = t.Bis > t.Von && seiten.Querformat(t.Von);
  pdf.setPageLayout(art.Lage(quer));
  pdf.setTitle(titel);
  pdf.setCreator(QStringLiteral("druck"));
  QPainter p(&pdf);
  for (int i = t.Von; i < t.Bis; ++i) {
    if (abbruch.load(std::memory_order_relaxed)) break;
    if (i > t.Von) {
      if (seiten.Querformat(i) != quer) {
        quer = !quer;
        pdf.setPageLayout(art.Lage(quer));
      }
      pdf.newPage();
    }
    if (!seiten.Zeichnen(i, p, QSize(pdf.width(), pdf.height()), art.Dpi, t.Fehler)) {
      t.Ok = false;
      t.FehlerSeite = i;
      abbruch = true;
      break;
    }
  }
}

// Reads a drawn part with every object resolved, so that joining it only copies.
void TeilLesen(RTeil &t) {
  try {
    auto q = std::make_unique<QPDF>();
    q->setSuppressWarnings(true);
    // The stream data is copied with the pages: the part is not needed for writing.
    q->setImmediateCopyFrom(true);
    q->processMemoryFile("Teil", t.Daten.constData(), static_cast<std::size_t>(t.Daten.size()));
    for (QPDFObjectHandle &o : q->getAllObjects()) o.getTypeCode();
    t.Pdf = std::move(q);
  } catch (const std::exception &e) {
    t.FuegeFehler = FuegeFehlerText(e);
  }
}

// qpdf's output straight into a QByteArray.
class TAusgabe : public Pipeline {
 public:
  explicit TAusgabe(QByteArray &ziel) : Pipeline("druck", nullptr), ziel_(ziel) {}
  void write(unsigned char const *daten, size_t n) override {
    ziel_.append(reinterpret_cast<const char *>(daten), static_cast<qsizetype>(n));
  }
  void finish() override {}

 private:
  QByteArray &ziel_;
};

// The joined document: the parts' pages in order, the first part's document information.
class TVerbund {
 public:
  TVerbund() : seiten_(ziel_) { ziel_.emptyPDF(); }

  void Anhaengen(QPDF &teil) {
    if (erster_) {
      erster_ = false;
      version_ = teil.getPDFVersion();
      QPDFObjectHandle info = teil.getTrailer().getKey("/Info");
      if (info.isIndirect())
        ziel_.getTrailer().replaceKey("/Info", ziel_.copyForeignObject(info));
      else if (info.isDictionary())
        ziel_.getTrailer().replaceKey("/Info", ziel_.makeIndirectObject(info.shallowCopy()));
    }
    for (QPDFPageObjectHelper &s : QPDFPageDocumentHelper(teil).getAllPages()) seiten_.addPage(s, false);
  }

  void Schreiben(QByteArray &daten, qsizetype groesse) {
    daten.reserve(groesse);
    TAusgabe ausgabe(daten);
    QPDFWriter w(ziel_);
    w.setOutputPipeline(&ausgabe);
    // The parts' streams as they are, already compressed.
    w.setCompressStreams(false);
    w.setDecodeLevel(qpdf_dl_none);
    w.setMinimumPDFVersion(version_);
    w.write();
  }

 private:
  QPDF ziel_;
  QPDFPageDocumentHelper seiten_;
  bool erster_ = true;
  std::string version_;
};

int EinFaden(TSeitenQuelle &seiten, const RPdfSeiten &art, const QString &titel, QByteArray &daten, QString &fehler) {
  std::atomic<bool> abbruch{false};
  RTeil t;
  t.Bis = seiten.SeitenAnzahl();
  BereichZeichnen(seiten, art, titel, t, abbruch);
  if (!t.Ok) {
    fehler = t.Fehler;
    return BatchNichtsZuDrucken;
  }
  daten = std::move(t.Daten);
  return BatchOk;
}

// The parts on the threads, each with a source of its own; this thread joins
// the parts in page order as they come.
int MehrereFaeden(std::vector<std::unique_ptr<TSeitenQuelle>> zweige, int n, const RPdfSeiten &art,
                  const QString &titel, QByteArray &daten, QString &fehler) {
  const int faeden = static_cast<int>(zweige.size());
  const int k = faeden * TeileProFaden;
  std::vector<RTeil> teile(static_cast<std::size_t>(k));
  for (int i = 0; i < k; ++i) {
    teile[static_cast<std::size_t>(i)].Von = static_cast<int>(static_cast<long long>(n) * i / k);
    teile[static_cast<std::size_t>(i)].Bis = static_cast<int>(static_cast<long long>(n) * (i + 1) / k);
  }
  std::atomic<bool> abbruch{false};
  std::atomic<int> naechster{0};
  std::mutex m;
  std::condition_variable cv;
  std::vector<char> fertig(static_cast<std::size_t>(k), 0);

  std::vector<std::thread> threads;
  threads.reserve(static_cast<std::size_t>(faeden));
  for (int f = 0; f < faeden; ++f) {
    std::unique_ptr<TSeitenQuelle> &z = zweige[static_cast<std::size_t>(f)];
    // A thread the system refuses: its share is drawn here, before the join.
    Nebenher(threads, [&, &z = z] {
      for (int i; (i = naechster.fetch_add(1)) < k && !abbruch;) {
        RTeil &t = teile[static_cast<std::size_t>(i)];
        BereichZeichnen(*z, art, titel, t, abbruch);
        if (t.Ok && !abbruch) TeilLesen(t);
        {
          const std::lock_guard<std::mutex> l(m);
          fertig[static_cast<std::size_t>(i)] = 1;
        }
        cv.notify_all();
      }
      // The source's fonts and glyphs go on the thread that made them.
      z.reset();
    });
  }
  // Whatever happens here, the threads end before their data does.
  struct RWarten {
    std::vector<std::thread> &threads;
    std::atomic<bool> &abbruch;
    ~RWarten() {
      abbruch = true;
      for (std::thread &t : threads)
        if (t.joinable()) t.join();
    }
  } warten{threads, abbruch};

  QString fuegeFehler;
  qsizetype groesse = 0;
  auto fuegen = [&]() -> std::unique_ptr<TVerbund> {
    try {
      auto verbund = std::make_unique<TVerbund>();
      for (int i = 0; i < k; ++i) {
        RTeil &t = teile[static_cast<std::size_t>(i)];
        {
          std::unique_lock<std::mutex> l(m);
          cv.wait(l, [&] { return fertig[static_cast<std::size_t>(i)] != 0 || abbruch.load(); });
        }
        if (abbruch) return nullptr;
        if (!t.Pdf) {
          fuegeFehler = t.FuegeFehler;
          abbruch = true;
          return nullptr;
        }
        verbund->Anhaengen(*t.Pdf);
        t.Pdf.reset();
        groesse += t.Daten.size();
        t.Daten = QByteArray();
        // The part was freed into its drawing thread's heap, which keeps
        // freed memory: handed back, a long run needs a third less.
        FreienSpeicherZurueckgeben();
      }
      return verbund;
    } catch (const std::exception &e) {
      fuegeFehler = FuegeFehlerText(e);
      abbruch = true;
      return nullptr;
    }
  };
  std::unique_ptr<TVerbund> verbund = fuegen();
  for (std::thread &t : threads) t.join();
  // The first page that failed, whichever thread drew it.
  const RTeil *schlecht = nullptr;
  for (const RTeil &t : teile)
    if (!t.Ok && (schlecht == nullptr || t.FehlerSeite < schlecht->FehlerSeite)) schlecht = &t;
  if (schlecht != nullptr) {
    fehler = schlecht->Fehler;
    return BatchNichtsZuDrucken;
  }
  if (!verbund) {
    fehler = fuegeFehler;
    return BatchNichtSchreibbar;
  }
  try {
    verbund->Schreiben(daten, groesse + groesse / 16);
  } catch (const std::exception &e) {
    fehler = FuegeFehlerText(e);
    daten.clear();
    return BatchNichtSchreibbar;
  }
  return BatchOk;
}

}  // namespace

int PdfFaeden(int seiten) {
  if (const int n = vorgegebeneFaeden.load(); n > 0) return std::max(1, std::min(n, seiten / TeileProFaden));
  if (seiten < MindestSeiten) return 1;
  return std::max(1, std::min({QThread::idealThreadCount(), HoechstensFaeden, seiten / SeitenProFaden}));
}

void PdfFaedenVorgeben(int faeden) { vorgegebeneFaeden = std::max(0, faeden); }

int PdfSeitenZeichnen(TSeitenQuelle &seiten, const RPdfSeiten &art, QByteArray &daten, QString &fehler) {
  daten.clear();
  const int n = seiten.SeitenAnzahl();
  const QString titel = n > 0 ? seiten.Titel(0) : QString();
  const int faeden = PdfFaeden(n);
  if (faeden > 1) {
    // A source for every thread, made here: each is used and destroyed on its own thread only.
    std::vector<std::unique_ptr<TSeitenQuelle>> zweige;
    while (static_cast<int>(zweige.size()) < faeden) {
      std::unique_ptr<TSeitenQuelle> z = seiten.Zweig();
      if (!z) break;
      zweige.push_back(std::move(z));
    }
    if (static_cast<int>(zweige.size()) == faeden)
      return MehrereFaeden(std::move(zweige), n, art, titel, daten, fehler);
  }
  return EinFaden(seiten, art, titel, daten, fehler);
}
