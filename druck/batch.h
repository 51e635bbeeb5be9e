// The batch mode of druck: pages to PDF, SVG or PNG without any window.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

#include "auftrag.h"

class TPlanZugriff;

enum BatchErgebnis {
  BatchOk = 0,
  BatchAufruf = 1,      // bad command line
  BatchLadefehler = 2,  // the plan could not be loaded
  BatchNichtsZuDrucken = 3,
  BatchNichtSchreibbar = 4,
};

struct RBatchAuftrag {
  QString Plan;
  QString Pdf, Svg, Png;
  int Dpi = 150;
  // The lines of the one sheet (--linie), empty: one page per line of the plan.
  std::vector<RPapierLinie> Linien;
  bool Hilfe = false;
};

// True when the arguments ask for the batch mode (any of its switches).
bool IstBatchAufruf(const QStringList &argumente);
// Reads the switches; false and the reason when they make no sense.
bool BatchLesen(const QStringList &argumente, RBatchAuftrag &auftrag, QString &fehler);
QString BatchHilfe();

// The pages to print: the jobs of the request over the loaded plan (options
// from Druck.ini). Lines the plan lacks are reported in fehler.
std::vector<RDruckAuftrag> BatchSeiten(const RBatchAuftrag &auftrag, TPlanZugriff &plan, QString &fehler);

// Writes the pages; answers the exit code. Messages go to standard error.
int BatchAusgeben(const RBatchAuftrag &auftrag, const std::vector<RDruckAuftrag> &seiten, TPlanZugriff &plan);

// The whole batch run of the program (a QGuiApplication must exist).
int BatchMain(const QStringList &argumente);
