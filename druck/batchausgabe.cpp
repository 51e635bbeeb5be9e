/*
 * Draws the pages of a TSeitenQuelle into named byte arrays and, as a separate stage, puts such
 * arrays on disk. A table of formats leads from a switch name or a file extension to a drawing
 * function, and the ones defined here append to RBatchAusgabe in memory, so a page that fails to
 * draw has not touched a file. Writing checks the whole set of names first and starts with the
 * first file only when all have passed. Both the checks and the cleanup after a failed write work
 * on resolved paths, so a link and its target count as one file.
 */
#include "batchausgabe.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <cerrno>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "batchdrucker.h"
#include "bildbaender.h"
#include "batchtabellen.h"
#include "pdfteile.h"
#include "pngdaten.h"
#include "vorschau.h"
#include "platform/text.h"
#include "sicherschreiben.h"

namespace {

// PDF and SVG are drawn at this resolution whatever the run asks for; of the functions here only
// PngZeichnen reads auftrag.Dpi.
constexpr int VektorDpi = 600;

QPageLayout A4(bool quer) {
  return QPageLayout(QPageSize(QPageSize::A4), quer ? QPageLayout::Landscape : QPageLayout::Portrait,
                     QMarginsF(0, 0, 0, 0));
}

// The page in device pixels at dpi: A4, turned for "Querformat".
QSize SeitenGroesse(int dpi, bool quer) { return A4(quer).fullRectPixels(dpi).size(); }

int PdfZeichnen(TSeitenQuelle &seiten, const QString &datei, const RBatchAuftrag &, RBatchAusgabe &ausgabe,
                QString &fehler) {
  // All pages go into one file, so the name is used as given, without SeitenName. Nothing is
  // appended unless the whole document was drawn.
  QByteArray daten;
  if (const int code = PdfSeitenZeichnen(seiten, RPdfSeiten{VektorDpi, A4}, daten, fehler); code != BatchOk)
    return code;
  ausgabe.Dateien.push_back({datei, std::move(daten)});
  return BatchOk;
}

int SvgZeichnen(TSeitenQuelle &seiten, const QString &datei, const RBatchAuftrag &, RBatchAusgabe &ausgabe,
                QString &fehler) {
  const int n = seiten.SeitenAnzahl();
  for (int i = 0; i < n; ++i) {
    const QSize g = SeitenGroesse(VektorDpi, seiten.Querformat(i));
    QByteArray daten;
    {
      // The block ends before daten is moved: the painter goes first, then the generator, then the
      // buffer, and only then is the SVG text complete. Moving daten while they live would take an
      // unfinished file.
      QBuffer puffer(&daten);
      puffer.open(QIODevice::WriteOnly);
      QSvgGenerator svg;
      svg.setOutputDevice(&puffer);
      svg.setResolution(VektorDpi);
      // Size and view box are the same, so one drawing unit is one device pixel at VektorDpi, the
      // measure Zeichnen is given in g.
      svg.setSize(g);
      svg.setViewBox(QRect(QPoint(0, 0), g));
      svg.setTitle(seiten.Titel(i));
      QPainter p(&svg);
      if (!seiten.Zeichnen(i, p, g, VektorDpi, fehler)) return BatchNichtsZuDrucken;
    }
    // Earlier pages stay in ausgabe when a later one fails, so the return code decides whether the
    // list is complete.
    ausgabe.Dateien.push_back({SeitenName(datei, i + 1, n), std::move(daten)});
  }
  return BatchOk;
}

int PngZeichnen(TSeitenQuelle &seiten, const QString &datei, const RBatchAuftrag &auftrag, RBatchAusgabe &ausgabe,
                QString &fehler) {
  const int n = seiten.SeitenAnzahl();
  // Made once before the loop, so that all pages of the run share the same branches instead of
  // setting them up again for each page.
  std::vector<std::unique_ptr<TSeitenQuelle>> zweige = Zweige(seiten, BildFaeden());
  for (int i = 0; i < n; ++i) {
    const QSize g = SeitenGroesse(auftrag.Dpi, seiten.Querformat(i));
    QImage bild(g, QImage::Format_RGB32);
    // A new QImage has undefined pixels; without the fill, whatever the page leaves undrawn would
    // be random.
    bild.fill(Qt::white);
    // PNG stores its density per metre. One inch is 0.0254 m and the 0.5 rounds to the nearest
    // whole number: 300 dpi gives 11811.02, stored as 11811.
    const int dpm = static_cast<int>(auftrag.Dpi / 0.0254 + 0.5);
    bild.setDotsPerMeterX(dpm);
    bild.setDotsPerMeterY(dpm);
    if (!BildZeichnen(seiten, zweige, i, bild, auftrag.Dpi, fehler)) return BatchNichtsZuDrucken;
    QByteArray daten = PngDaten(bild, BildFaeden());
    // An empty array is the only sign of a failed encoding, so the reason is put into words here.
    if (daten.isEmpty()) {
      fehler = QStringLiteral("%1: das Bild lässt sich nicht als PNG speichern").arg(seiten.Titel(i));
      return BatchNichtsZuDrucken;
    }
    ausgabe.Dateien.push_back({SeitenName(datei, i + 1, n), std::move(daten)});
  }
  return BatchOk;
}

std::string Bytes(const QString &name) { return QFile::encodeName(name).toStdString(); }

QString Grund(int fehler) { return platform::fromCp1252(fpsicher::FehlerText(fehler)); }

// The file a name stands for: links resolved, and the file's identity when it exists.
struct RZiel {
  std::string pfad;
  bool vorhanden = false;
  struct stat st {};
  int fehler = 0;  // resolving failed
};

// A file that does not exist yet is a normal output: ENOENT leaves vorhanden false and fehler 0.
// Any other failure of stat, such as a folder without access, lands in fehler and leaves vorhanden
// false too.
RZiel Aufloesen(const QString &datei) {
  RZiel z;
  if (!fpsicher::ZielDatei(Bytes(datei), z.pfad, &z.fehler)) return z;
  z.fehler = 0;
  z.vorhanden = ::stat(z.pfad.c_str(), &z.st) == 0;
  if (!z.vorhanden && errno != ENOENT) z.fehler = errno;
  return z;
}

// Works on the text of the name alone, so it also serves files that do not exist: "a/../x.pdf" and
// "./x.pdf" both become x.pdf in the current folder.
QString Sauber(const std::string &pfad) {
  return QDir::cleanPath(QFileInfo(QFile::decodeName(QByteArray::fromStdString(pfad))).absoluteFilePath());
}

// One file under two names: the same device and inode, or the same absolute name.
bool Gleich(const RZiel &a, const RZiel &b) {
  // Device and inode also catch hard links, which no comparison of names would find. They are only
  // filled in when stat succeeded, hence the test of both sides.
  if (a.vorhanden && b.vorhanden) return a.st.st_dev == b.st.st_dev && a.st.st_ino == b.st.st_ino;
  return Sauber(a.pfad) == Sauber(b.pfad);
}

}  // namespace

const std::vector<RAusgabeFormat> &AusgabeFormate() {
  // Built on the first call and kept until the program ends, so the pointers that the two lookups
  // below return into it stay valid.
  static const std::vector<RAusgabeFormat> formate = {
      {"pdf", ".pdf", PdfZeichnen},
      {"svg", ".svg", SvgZeichnen},
      {"png", ".png", PngZeichnen},
      {"csv", ".csv", CsvZeichnen},
      // No file: a printer (--drucker), printed once all files were written.
      {"drucker", "", DruckerZeichnen},
      // The preview picture of --vorschau (a PNG of a given size).
      {"vorschau", "", VorschauZeichnen},
  };
  return formate;
}

const RAusgabeFormat *AusgabeFormat(const QString &name) {
  for (const RAusgabeFormat &f : AusgabeFormate())
    if (name == QLatin1String(f.Name)) return &f;
  return nullptr;
}

const RAusgabeFormat *FormatNachEndung(const QString &datei) {
  // Entries without an extension must be skipped: every name ends with the empty string, so they
  // would match any file.
  for (const RAusgabeFormat &f : AusgabeFormate())
    if (*f.Endung != '\0' && datei.endsWith(QLatin1String(f.Endung), Qt::CaseInsensitive)) return &f;
  return nullptr;
}

// Only the last extension is split off, and only from the file name, not from a folder with a dot
// in it: page 2 of 3 of "out/plan.a.svg" is "out/plan.a-2.svg", and "plan" becomes "plan-2".
QString SeitenName(const QString &name, int i, int n) {
  if (n == 1) return name;
  const QFileInfo fi(name);
  const QString suffix = fi.suffix().isEmpty() ? QString() : QStringLiteral(".") + fi.suffix();
  const QString stamm = suffix.isEmpty() ? name : name.left(name.size() - suffix.size());
  return stamm + QStringLiteral("-%1").arg(i) + suffix;
}

QString AusgabeVerboten(const QString &datei, const QStringList &eingaben) {
  if (datei.isEmpty()) return QStringLiteral("leerer Dateiname für die Ausgabe");
  const RZiel z = Aufloesen(datei);
  if (z.fehler != 0) return QStringLiteral("%1 kann nicht geschrieben werden: %2").arg(datei, Grund(z.fehler));
  for (const QString &e : eingaben)
    if (Gleich(z, Aufloesen(e)))
      return QStringLiteral("%1 ist die Eingabedatei %2 und wird nicht überschrieben").arg(datei, e);
  if (z.vorhanden) {
    if (S_ISDIR(z.st.st_mode)) return QStringLiteral("%1 kann nicht geschrieben werden: %2").arg(datei, Grund(EISDIR));
    if (!S_ISREG(z.st.st_mode))
      return QStringLiteral("%1 ist keine gewöhnliche Datei und wird nicht beschrieben").arg(datei);
    return QString();
  }
  // The folder part of the resolved path: "x.pdf" gives ".", "/x.pdf" gives "/", "/a/x.pdf" gives
  // "/a". The root needs its own case because cutting at 0 would leave an empty name.
  const std::size_t schnitt = z.pfad.rfind('/');
  const std::string ordner = schnitt == std::string::npos ? "." : schnitt == 0 ? "/" : z.pfad.substr(0, schnitt);
  struct stat o {};
  if (::stat(ordner.c_str(), &o) != 0 || !S_ISDIR(o.st_mode))
    return QStringLiteral("%1 kann nicht geschrieben werden: %2").arg(datei, Grund(ENOENT));
  return QString();
}

bool BatchDateienSchreiben(const std::vector<RAusgabeDatei> &dateien, const QStringList &eingaben, QString &fehler) {
  std::vector<RZiel> ziele;
  for (const RAusgabeDatei &d : dateien) {
    fehler = AusgabeVerboten(d.Name, eingaben);
    if (!fehler.isEmpty()) return false;
    // Resolved before anything is written, so vorhanden records which files existed before the
    // run; the cleanup below depends on that. ziele runs parallel to dateien, index for index.
    RZiel z = Aufloesen(d.Name);
    for (std::size_t i = 0; i < ziele.size(); ++i)
      if (Gleich(z, ziele[i])) {
        fehler = QStringLiteral("%1 und %2 sind dieselbe Datei").arg(dateien[i].Name, d.Name);
        return false;
      }
    ziele.push_back(std::move(z));
  }
  for (std::size_t i = 0; i < dateien.size(); ++i) {
    const RAusgabeDatei &d = dateien[i];
    const fpsicher::Ergebnis r = fpsicher::SicherSchreiben(
        Bytes(d.Name), std::string_view(d.Daten.constData(), static_cast<std::size_t>(d.Daten.size())));
    if (r) continue;
    fehler = QStringLiteral("%1 kann nicht geschrieben werden: %2").arg(d.Name, Grund(r.fehler));
    // What this run made so far goes again; files that were there before keep their new content.
    for (std::size_t k = 0; k < i; ++k)
      if (!ziele[k].vorhanden) ::unlink(ziele[k].pfad.c_str());
    return false;
  }
  return true;
}
