/*
 * Draws each printout as a PDF in memory and delivers it to a file in a chosen folder or to a
 * print queue. Waehlen sets the device, Status and the QPrinter that supplies page layout and
 * resolution, and a run starts just when Status is 0. Both print entry points go through Lauf,
 * which asks for the folder once and calls Drucken per printout; Drucken draws every copy and
 * passes complete ones to Abliefern. Fehler links these steps: 1 means go on, a negative value
 * ends the run and picks the report text.
 */
#include "drucker.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include "cupsdruck.h"
#include "platform/messagebox.h"
#include "platform/text.h"

QString PdfDateiDrucker() { return QStringLiteral("PDF-Datei"); }
QString PdfDateiPort() { return QStringLiteral("FILE:"); }

QString DruckerZeile(const RDruckerEintrag &e) { return e.Device + QStringLiteral(" on ") + e.Port; }

QString DruckFehlerGrund(int fehler) {
  switch (fehler) {
    case -1: return QStringLiteral("Error encountered during print.");
    case -2: return QStringLiteral("Printing canceled.");
    case -3: return QStringLiteral("Printing aborted in Print Manager.");
    case -4: return QStringLiteral("Out of disk space");
    case -5: return QStringLiteral("Out of memory");
    default: return QString();
  }
}

QString DruckFehlerText(const QString &titel, int fehler) {
  const QString grund = DruckFehlerGrund(fehler);
  if (grund.isEmpty()) return QString();
  // Both values go in with one arg call, so a "%2" inside the title is not replaced. Title "Plan"
  // with -4 gives "'Plan' not printed. Out of disk space."
  return QStringLiteral("'%1' not printed. %2.").arg(titel, grund);
}

QString FreierPdfName(const QString &ordner, const QString &titel) {
  QString stamm = titel.trimmed();
  // A slash would turn part of the title into a folder: "A/B" becomes "A_B.pdf".
  for (QChar &c : stamm)
    if (c == QLatin1Char('/') || c == QChar(0) || c < QChar(32)) c = QLatin1Char('_');
  if (stamm.isEmpty() || stamm == QLatin1String(".") || stamm == QLatin1String(".."))
    stamm = QStringLiteral("Bildfahrplan");
  const QDir d(ordner);
  QString name = d.filePath(stamm + QStringLiteral(".pdf"));
  // Counting starts at 2, so with "Plan.pdf" present the result is "Plan (2).pdf". Only the suffix
  // goes through arg, which leaves a percent sign in the stem alone.
  for (int i = 2; QFileInfo::exists(name); ++i) name = d.filePath(stamm + QStringLiteral(" (%1).pdf").arg(i));
  return name;
}

namespace {

RDruckerEintrag Eintrag(const QPrinterInfo &i) {
  RDruckerEintrag e;
  e.Device = i.printerName();
  e.Driver = i.makeAndModel().isEmpty() ? QStringLiteral("CUPS") : i.makeAndModel();
  e.Port = i.location().isEmpty() ? QStringLiteral("CUPS") : i.location();
  return e;
}

// Read only by the constructor: printer objects that exist already keep their dialog.
std::function<std::optional<QString>(QWidget *)> g_ordnerDialog;

RDruckerEintrag PdfEintrag() { return RDruckerEintrag{PdfDateiDrucker(), QStringLiteral("PDF"), PdfDateiPort(), true}; }

}  // namespace

// One document: drawn into a PDF in memory, then written to its file (PDF
// file printer) or handed to the print queue as one job.
struct TDrucker::Dokument {
  // Members are destroyed in reverse order: painter, writer, buffer, then the bytes. Each one uses
  // the member before it, so keep this order.
  QByteArray daten;
  std::unique_ptr<QBuffer> puffer;
  std::unique_ptr<QPdfWriter> pdf;
  QString datei;
  QPainter painter;
  int breite = 0, hoehe = 0;
};

TDrucker::TDrucker() {
  const QPrinterInfo standard = QPrinterInfo::defaultPrinter();
  Waehlen(standard.isNull() ? PdfEintrag() : Eintrag(standard));
  if (g_ordnerDialog) {
    OrdnerWaehlen = g_ordnerDialog;
    return;
  }
  OrdnerWaehlen = [](QWidget *owner) -> std::optional<QString> {
    const QString d = QFileDialog::getExistingDirectory(owner, QStringLiteral("Ordner für die PDF-Dateien"),
                                                        StartOrdner(), QFileDialog::DontUseNativeDialog);
    if (d.isEmpty()) return std::nullopt;
    return d;
  };
}

TDrucker::~TDrucker() = default;

std::vector<RDruckerEintrag> TDrucker::Liste() {
  std::vector<RDruckerEintrag> l;
  for (const QPrinterInfo &i : QPrinterInfo::availablePrinters()) {
    const RDruckerEintrag e = Eintrag(i);
    if (std::find(l.begin(), l.end(), e) == l.end()) l.push_back(e);
  }
  l.push_back(PdfEintrag());
  return l;
}

// The names are stored even when the printer turns out unusable. A fresh QPrinter replaces the old
// settings, so EinstellungenUebernehmen has to come after this call.
void TDrucker::Waehlen(const RDruckerEintrag &e) {
  Device = e.Device;
  Driver = e.Driver;
  Port = e.Port;
  PdfDatei = e.PdfDatei;
  if (Device.isEmpty() || Driver.isEmpty() || Port.isEmpty()) {
    Status = -2;
    einstellungen_.reset();
    return;
  }
  auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
  if (PdfDatei) {
    p->setOutputFormat(QPrinter::PdfFormat);
  } else {
    p->setPrinterName(Device);
  }
  Status = p->isValid() ? 0 : -1;
  einstellungen_ = std::move(p);
}

// Null keeps the present settings. Status is not worked out again, so the object must belong to
// the printer chosen last.
void TDrucker::EinstellungenUebernehmen(std::unique_ptr<QPrinter> p) {
  if (p) einstellungen_ = std::move(p);
}

void TDrucker::SetOrdnerDialog(std::function<std::optional<QString>(QWidget *)> dialog) {
  g_ordnerDialog = std::move(dialog);
}

QString TDrucker::StartOrdner() {
  const QString doc = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (!doc.isEmpty() && QFileInfo(doc).isDir()) return doc;
  return QDir::homePath();
}

bool TDrucker::AbbruchProc() {
  // Handling events may run the status window's Cancel, which sets Abbruch; that is why the flag
  // is read again afterwards.
  if (!Abbruch) QCoreApplication::processEvents(QEventLoop::AllEvents);
  return !Abbruch;
}

// Without a window only a printer of the system prints (the PDF file printer asks for its folder).
bool TDrucker::Print(QWidget *fenster) { return Lauf(fenster, fenster != nullptr); }

bool TDrucker::PrintOhneFenster() { return Lauf(nullptr, !PdfDatei); }

bool TDrucker::Lauf(QWidget *fenster, bool moeglich) {
  // The early returns below leave Fehler at 1 and show no report; the false result alone tells
  // that nothing was printed.
  Fehler = 1;
  dateien_.clear();
  grund_.clear();
  if (!moeglich || Ausdrucke.empty() || Status != 0 || !einstellungen_) {
    Abbruch = false;
    return false;
  }
  QString ordner;
  if (PdfDatei) {
    const std::optional<QString> o = OrdnerWaehlen ? OrdnerWaehlen(fenster) : std::nullopt;
    if (!o) {
      Abbruch = false;
      return false;
    }
    ordner = *o;
  }
  TDruckSeite *letzter = nullptr;
  for (auto &d : Ausdrucke) {
    if (Fehler <= 0) break;
    // Remembered for the report: the loop ends at the first failure, so this is the printout that
    // failed.
    letzter = d.get();
    Drucken(*d, ordner);
  }
  if (Fehler < 0 && letzter) {
    const QString text = DruckFehlerText(letzter->DokumentTitel(), Fehler);
    if (!text.isEmpty())
      platform::MessageBox(fenster, text, QStringLiteral("Print Error"), platform::MB_OK | platform::MB_ICONHAND);
  }
  // Worked out before the flag is cleared, so that an abort counts for this run but not for the
  // next.
  const bool ok = Fehler >= 1 && !Abbruch;
  Abbruch = false;
  return ok;
}

int TDrucker::Abliefern(Dokument &doc, const QString &titel) {
  if (PdfDatei) {
    QSaveFile f(doc.datei);
    // QSaveFile writes to a temporary file and puts it in place at commit, so a failed write
    // leaves no partial PDF under the final name. The file is listed only after the commit.
    if (f.open(QIODevice::WriteOnly) && f.write(doc.daten) == doc.daten.size() && f.commit()) {
      dateien_ << doc.datei;
      return 1;
    }
    grund_ = f.errorString();
    return f.error() == QFileDevice::ResourceError ? -4 : -1;  // -4: disk full
  }
  const RCupsAntwort a = CupsSenden(Device, titel, doc.daten, einstellungen_.get());
  if (a.Auftrag > 0) return 1;
  grund_ = a.Grund;
  return -1;
}

void TDrucker::Drucken(TDruckSeite &d, const QString &ordner) {
  d.BeginPrinting();
  const QString titel = d.DokumentTitel();
  // Each copy is drawn and delivered as a document of its own: 3 copies give three files or three
  // jobs. With 0 copies nothing is drawn and Fehler keeps its value.
  for (int kopie = d.DokumentKopien(); kopie > 0; --kopie) {
    // Start the document: a queue that went away since it was chosen takes none.
    Dokument doc;
    bool begonnen = false;
    if (!PdfDatei && !CupsDruckerVorhanden(Device)) {
      grund_ = QStringLiteral("Den Drucker \"%1\" gibt es nicht (mehr)").arg(Device);
    } else {
      // Chosen per copy, after the previous one was written, so the second copy finds the first
      // name taken and gets " (2)".
      if (PdfDatei) doc.datei = FreierPdfName(ordner, titel);
      doc.puffer = std::make_unique<QBuffer>(&doc.daten);
      doc.puffer->open(QIODevice::WriteOnly);
      doc.pdf = std::make_unique<QPdfWriter>(doc.puffer.get());
      QPageLayout layout = einstellungen_->pageLayout();
      if (PdfDatei) {
        // Without margins the drawing area is the whole sheet, about 4960 pixels across for A4 at
        // 600 dpi; the printouts apply their own margins.
        doc.pdf->setResolution(600);
        layout.setMargins(QMarginsF(0, 0, 0, 0));
        layout.setMinimumMargins(QMarginsF(0, 0, 0, 0));
      } else {
        // The printer's resolution and its printable area.
        doc.pdf->setResolution(einstellungen_->resolution());
      }
      doc.pdf->setPageLayout(layout);
      doc.pdf->setTitle(titel);
      doc.pdf->setCreator(QStringLiteral("druck"));
      begonnen = doc.painter.begin(doc.pdf.get());
      doc.breite = doc.pdf->width();
      doc.hoehe = doc.pdf->height();
    }
    Fehler = begonnen ? 1 : -1;
    if (Fehler > 0) {
      d.BeginDocument();
      d.SetPrintParams(&doc.painter, doc.breite, doc.hoehe);
      int seite = 1;
      do {
        // The writer opens with a first page, so a new one is begun only from page 2 on. Page 1 is
        // printed without asking HasNextPage, so PrintPage has to refuse an empty printout itself.
        if (seite > 1) doc.pdf->newPage();
        if (!d.PrintPage(seite)) {
          platform::MessageBox(nullptr, d.Druckfehler(), DruckfehlerTitel(), platform::MB_OK | platform::MB_TASKMODAL);
          Fehler = -1;
        } else {
          Fehler = AbbruchProc() ? 1 : -2;
        }
        ++seite;
      } while (Fehler >= 1 && d.HasNextPage(seite));
      d.EndDocument();
      d.SetPrintParams(nullptr, 0, 0);
      // Ending the painter writes the closing part of the PDF into the buffer; delivering before
      // this would send an incomplete document.
      doc.painter.end();
      // Only a complete document reaches its file or queue.
      if (Fehler >= 1) Fehler = Abliefern(doc, titel);
    }
    if (Abbruch || Fehler < 1) break;
  }
  d.EndPrinting();
}
