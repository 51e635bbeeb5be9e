/*
 * Prints the pages of a batch run in two stages. DruckerZeichnen finds the printer and reads the
 * number of copies at once, so a wrong name is reported before anything is written, and leaves the
 * printing as a step in Danach. That step wraps the page source in a TSeitenDruck and gives it to
 * a TDrucker, whose print run works through the object's page methods. Afterwards the object tells
 * whether drawing or the printer failed, which decides the exit code.
 */
#include "batchdrucker.h"

#include <QPainter>
#include <QPaintDevice>
#include <QPrinter>
#include <QPrinterInfo>

#include "batchausgabe.h"
#include "drucker.h"

// Needs a painter from SetPrintParams first. The print run counts pages from 1, the source from 0.
// misslungen_ is set only when the source could not draw, not when the painter is missing, so the
// two causes stay apart.
bool TSeitenDruck::PrintPage(int seite) {
  if (dc_ == nullptr) return false;
  const int dpi = dc_->device() ? dc_->device()->logicalDpiX() : 600;
  if (seiten_.Zeichnen(seite - 1, *dc_, QSize(breite_, hoehe_), dpi, fehler_)) return true;
  misslungen_ = true;
  return false;
}

void TSeitenDruck::SetPrintParams(QPainter *dc, int breite, int hoehe) {
  dc_ = dc;
  breite_ = breite;
  hoehe_ = hoehe;
}

namespace {

// The printers of the system (without the PDF file printer of the job list).
std::vector<RDruckerEintrag> SystemDrucker() {
  std::vector<RDruckerEintrag> l = TDrucker::Liste();
  std::erase_if(l, [](const RDruckerEintrag &e) { return e.PdfDatei; });
  return l;
}

}  // namespace

// werte must not be empty. The number is stored in plain form, "007" as "7", and already checked,
// which is why DruckerZeichnen converts it without a test.
bool KopienLesen(RBatchAuftrag &auftrag, const QStringList &werte, QString &fehler) {
  bool ok = false;
  const int n = werte.first().toInt(&ok);
  if (!ok || n < 1 || n > 255) {
    fehler = QStringLiteral("--kopien erwartet eine Zahl von 1 bis 255, nicht \"%1\"").arg(werte.first());
    return false;
  }
  if (auftrag.Werte.count(QStringLiteral("--kopien"))) {
    fehler = QStringLiteral("--kopien ist mehrfach angegeben");
    return false;
  }
  return WertMerken(auftrag, QStringLiteral("--kopien"), {QString::number(n)});
}

int DruckerZeichnen(TSeitenQuelle &seiten, const QString &drucker, const RBatchAuftrag &auftrag, RBatchAusgabe &ausgabe,
                    QString &fehler) {
  const std::vector<RDruckerEintrag> liste = SystemDrucker();
  QString name = drucker;
  if (name.isEmpty()) {
    name = QPrinterInfo::defaultPrinterName();
    if (name.isEmpty()) {
      fehler = QStringLiteral("es ist kein Standarddrucker eingerichtet (die Drucker zeigt druck --drucker-liste)");
      return BatchNichtSchreibbar;
    }
  }
  // The name must equal Device exactly, including upper and lower case.
  const auto e = std::find_if(liste.begin(), liste.end(), [&](const RDruckerEintrag &d) { return d.Device == name; });
  if (e == liste.end()) {
    fehler = QStringLiteral("unbekannter Drucker \"%1\" (die Drucker zeigt druck --drucker-liste)").arg(name);
    return BatchNichtSchreibbar;
  }
  int kopien = 1;
  if (const auto k = auftrag.Werte.find(QStringLiteral("--kopien")); k != auftrag.Werte.end())
    kopien = k->second.first().toInt();
  // The printer entry is copied because liste ends with this function. The page source is held by
  // reference and must live until the step has run.
  ausgabe.Danach.push_back([&seiten, eintrag = *e, kopien](QString &grund) {
    TDrucker d;
    d.Waehlen(eintrag);
    if (d.Status != 0 || !d.Einstellungen()) {
      grund = QStringLiteral("der Drucker \"%1\" lässt sich nicht verwenden").arg(eintrag.Device);
      return int(BatchNichtSchreibbar);
    }
    // The first page sets the orientation for the whole document.
    d.Einstellungen()->setPageOrientation(seiten.Querformat(0) ? QPageLayout::Landscape : QPageLayout::Portrait);
    auto seite = std::make_unique<TSeitenDruck>(seiten, kopien);
    // Ownership moves to d in the next line; this pointer is kept to ask for the cause after
    // printing and is valid as long as d holds the entry.
    TSeitenDruck *s = seite.get();
    d.Ausdrucke.push_back(std::move(seite));
    if (d.PrintOhneFenster()) return int(BatchOk);
    // Asked before the printer is blamed: a page that cannot be drawn also ends the print run
    // without success.
    if (s->Misslungen()) {
      grund = s->Druckfehler();
      return int(BatchNichtsZuDrucken);
    }
    grund = QStringLiteral("nicht auf \"%1\" gedruckt").arg(eintrag.Device);
    if (!d.Grund().isEmpty()) grund += QStringLiteral(": ") + d.Grund();
    return int(BatchNichtSchreibbar);
  });
  return BatchOk;
}

QString DruckerListe() {
  const QString standard = QPrinterInfo::defaultPrinterName();
  QString t;
  for (const RDruckerEintrag &e : SystemDrucker())
    t += (e.Device == standard ? QStringLiteral("* ") : QStringLiteral("  ")) + e.Device + QLatin1Char('\n');
  return t;
}
