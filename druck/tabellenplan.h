// The timetable tables in the print program: the plan copied through the plan
// library for the table models, and the printout of a table job.
#pragma once

#include <QString>

#include <memory>

#include "auftrag.h"
#include "bildfahrplan.h"
#include "tabellen/tabellen.h"
#include "tabellensatz.h"

class TTrassikPlan;

// Every station, train and line of the loaded plan.
tabellen::RPlan TabellenPlanLesen(TTrassikPlan &plan);

// The plan file's name as the footers show it.
QString PlanDateiName(const QString &pfad);

// A new table job: numbered by the program's job counter, "Buchfahrplan #n" etc.
RDruckAuftrag NeuerTabellenAuftrag(TAuftragszaehler &zaehler, tabellen::TArt art);
// The default title of a table job of that kind and number.
std::string TabellenTitel(tabellen::TArt art, int nummer);

// The pages of a table job for the print run.
class TTabellenDruck : public TAuftragsDruck {
 public:
  // The plan is read when the printout is made; datei is the plan file's name.
  TTabellenDruck(RDruckAuftrag auftrag, TTrassikPlan &plan, const QString &datei);
  ~TTabellenDruck() override;

  // Lays the pages out for the painter's resolution and the page size.
  void SetPrintParams(QPainter *dc, int breite, int hoehe) override;
  bool HasNextPage(int seite) override;
  bool PrintPage(int seite) override;
  QString Druckfehler() const override { return TTabellenSatz::FehlerText(); }

  // The pages as laid out for the last print parameters; nullptr when they do not fit.
  const TTabellenSatz *Satz() const { return gesetzt_ ? satz_.get() : nullptr; }

 private:
  std::unique_ptr<TTabellenSatz> satz_;
  bool gesetzt_ = false;
};
