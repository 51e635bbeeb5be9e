/*
 * Hands a finished PDF to a CUPS queue as a job with one document, and tells whether a queue
 * exists. A printer name is split into queue and instance; the options of that destination are
 * then overlaid with the print settings and go along with the job. The order is fixed: create the
 * job, start the document, write the data, finish. When a step fails, the answer carries the
 * reason, and a job already created is cancelled.
 */
#include "cupsdruck.h"

#include <QPageSize>
#include <QPrinter>

#include <cups/cups.h>

namespace {

struct Ziel {
  QByteArray name, instanz;
};

// "Buero/duplex" gives the queue "Buero" and the instance "duplex"; without a slash the instance
// is empty.
Ziel ZielAus(const QString &drucker) {
  const qsizetype i = drucker.indexOf(QLatin1Char('/'));
  if (i < 0) return {drucker.toUtf8(), {}};
  return {drucker.left(i).toUtf8(), drucker.mid(i + 1).toUtf8()};
}

// The options of one job: the queue's own (of its instance), then the settings.
class Optionen {
 public:
  ~Optionen() { cupsFreeOptions(n_, o_); }
  // A name set before gets the new value, so the later call wins. CUPS may move the array, so
  // count and pointer are both renewed.
  void Setzen(const char *name, const char *wert) { n_ = cupsAddOption(name, wert, n_, &o_); }
  int Anzahl() const { return n_; }
  cups_option_t *Feld() const { return o_; }

 private:
  int n_ = 0;
  cups_option_t *o_ = nullptr;
};

QString LetzterFehler() { return QString::fromUtf8(cupsLastErrorString()); }

}  // namespace

bool CupsDruckerVorhanden(const QString &drucker) {
  const Ziel z = ZielAus(drucker);
  cups_dest_t *d = cupsGetNamedDest(CUPS_HTTP_DEFAULT, z.name.constData(), nullptr);
  if (!d) return false;
  cupsFreeDests(1, d);
  return true;
}

RCupsAntwort CupsSenden(const QString &drucker, const QString &titel, const QByteArray &pdf,
                        const QPrinter *einstellungen) {
  RCupsAntwort a;
  const Ziel z = ZielAus(drucker);
  cups_dest_t *dest =
      cupsGetNamedDest(CUPS_HTTP_DEFAULT, z.name.constData(), z.instanz.isEmpty() ? nullptr : z.instanz.constData());
  if (!dest) {
    a.Grund = QStringLiteral("Den Drucker \"%1\" gibt es nicht (mehr)").arg(drucker);
    return a;
  }
  Optionen opt;
  // Copied first, so that dest can be freed and the settings below override the queue's own.
  for (int i = 0; i < dest->num_options; ++i) opt.Setzen(dest->options[i].name, dest->options[i].value);
  cupsFreeDests(1, dest);
  if (einstellungen) {
    const QPageSize groesse = einstellungen->pageLayout().pageSize();
    if (groesse.isValid() && groesse.id() != QPageSize::Custom) opt.Setzen("media", groesse.key().toUtf8().constData());
    switch (einstellungen->duplex()) {
      case QPrinter::DuplexNone: opt.Setzen("sides", "one-sided"); break;
      case QPrinter::DuplexLongSide: opt.Setzen("sides", "two-sided-long-edge"); break;
      case QPrinter::DuplexShortSide: opt.Setzen("sides", "two-sided-short-edge"); break;
      case QPrinter::DuplexAuto: break;
    }
    if (einstellungen->colorMode() == QPrinter::GrayScale) opt.Setzen("print-color-mode", "monochrome");
  }
  // Set last, so that a default of the queue cannot multiply the copies.
  opt.Setzen("copies", "1");

  const QByteArray name = titel.toUtf8();
  const int auftrag = cupsCreateJob(CUPS_HTTP_DEFAULT, z.name.constData(), name.constData(), opt.Anzahl(), opt.Feld());
  if (auftrag <= 0) {
    a.Grund = LetzterFehler();
    return a;
  }
  bool ok = cupsStartDocument(CUPS_HTTP_DEFAULT, z.name.constData(), auftrag, name.constData(), CUPS_FORMAT_PDF, 1) ==
            HTTP_STATUS_CONTINUE;
  ok = ok && cupsWriteRequestData(CUPS_HTTP_DEFAULT, pdf.constData(), static_cast<size_t>(pdf.size())) ==
                 HTTP_STATUS_CONTINUE;
  // The document is finished also after a failed write: that ends the request.
  const ipp_status_t ende = cupsFinishDocument(CUPS_HTTP_DEFAULT, z.name.constData());
  if (!ok || ende > IPP_STATUS_OK_EVENTS_COMPLETE) {
    // Read before the cancel, whose own request replaces the last error.
    a.Grund = LetzterFehler();
    cupsCancelJob2(CUPS_HTTP_DEFAULT, z.name.constData(), auftrag, 0);
    return a;
  }
  a.Auftrag = auftrag;
  return a;
}
