// Batch printing: the pages of any page kind sent to a printer through the
// print run of the job list (TDrucker), without a window, and the list of
// printers (--drucker-liste).
#pragma once

#include <QString>

#include <memory>

#include "batch.h"
#include "bildfahrplan.h"

struct RBatchAusgabe;

// The pages of a batch run as one printout of the print run: one document with
// all pages, kopien times.
class TSeitenDruck : public TDruckSeite {
 public:
  TSeitenDruck(TSeitenQuelle &seiten, int kopien) : seiten_(seiten), kopien_(kopien) {}
  bool HasNextPage(int seite) override { return seite <= seiten_.SeitenAnzahl(); }
  bool PrintPage(int seite) override;
  void SetPrintParams(QPainter *dc, int breite, int hoehe) override;
  QString DokumentTitel() const override { return seiten_.Titel(0); }
  int DokumentKopien() const override { return kopien_; }
  QString Druckfehler() const override { return fehler_; }
  // True when a page could not be drawn (the layout, not the printer).
  bool Misslungen() const { return misslungen_; }

 private:
  TSeitenQuelle &seiten_;
  int kopien_;
  QPainter *dc_ = nullptr;
  int breite_ = 0, hoehe_ = 0;
  QString fehler_;
  bool misslungen_ = false;
};

// The output "drucker": the printer named (the default printer for an empty
// name) must exist, else BatchNichtSchreibbar naming it; the printing itself
// is a step after all files were written.
int DruckerZeichnen(TSeitenQuelle &seiten, const QString &drucker, const RBatchAuftrag &auftrag, RBatchAusgabe &ausgabe,
                    QString &fehler);

// --kopien N: 1..255.
bool KopienLesen(RBatchAuftrag &auftrag, const QStringList &werte, QString &fehler);

// The printers the system offers, one a line, the default one marked with "*".
QString DruckerListe();
