// The editor's way to the table copy, for the comparison with the print
// program's: the plan document read and copied.
#include <string>

#include "fahrplandaten.h"
#include "tabellen/plandaten.h"

tabellen::RPlan PlanDokumentLesen(const std::string &datei) {
  TFahrplanDaten daten;
  if (!daten.DateiLaden(datei)) return {};
  return tabellen::PlanAusDaten(daten);
}
