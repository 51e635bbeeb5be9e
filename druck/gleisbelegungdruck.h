// The track occupancy charts of druck ("Gleisbelegung"): the job of the job
// list's "Spezial" button (chosen stations, one page each), its printout, its
// dialog, and the batch kind --gleisbelegung.
#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

#include "bildfahrplan.h"
#include "gleisbelegung.h"
#include "uikit/dialog.h"

class QPainter;
class TTrassikPlan;
class TSeitenQuelle;
struct RBatchAuftrag;

// Every station of the plan with its stops, read through the plan library.
std::vector<TBelegungsDaten> BelegungAusTrassik(TTrassikPlan &plan);

// The time span of a page: von..bis as asked, else the stops' span widened to
// full hours, ending after the hour of the last stop's end (the whole day without stops).
void BelegungsZeitraum(const TGleisbelegung &b, int von, int bis, int &tVon, int &tBis);

// One station's chart on a page of breite x hoehe device pixels within the
// job's margins, the title line above it. False when it does not fit (margins
// too large, too many tracks for the width, an empty time span).
bool GleisbelegungSeiteZeichnen(QPainter &p, int breite, int hoehe, const TGleisbelegung &b,
                                const RBildOptionen &optionen, int von, int bis);
QString GleisbelegungFehlerText();

// The new job "Gleisbelegung #n" of the program's counter.
RDruckAuftrag NeuerGleisbelegungsAuftrag(TAuftragszaehler &zaehler);

// The printout of a chart job: one page per station.
class TGleisbelegungDruck : public TAuftragsDruck {
 public:
  TGleisbelegungDruck(RDruckAuftrag auftrag, TTrassikPlan &plan);

  bool HasNextPage(int seite) override;
  bool PrintPage(int seite) override;
  QString Druckfehler() const override { return GleisbelegungFehlerText(); }

 private:
  TTrassikPlan &plan_;
  std::vector<TBelegungsDaten> daten_;
};

// The job's dialog: title, copies and the stations (a list of several
// choices with "&alle" and "&keinen").
class TGleisbelegungDialog : public TDialog {
  Q_OBJECT
 public:
  TGleisbelegungDialog(QWidget *parent, RDruckAuftrag &auftrag, TTrassikPlan &plan);
  void SetupWindow() override;
  void OK() override;
  void IDHilfe() override;

 private:
  RDruckAuftrag &auftrag_;
  std::vector<uint16_t> nummern_;  // station number of each row
  class TNumericEdit *kopien_ = nullptr;
  TTrassikPlan &plan_;
};

// The batch kind: --gleisbelegung OUT [--bahnhof NAME]... [--von HH:MM] [--bis HH:MM].
std::unique_ptr<TSeitenQuelle> GleisbelegungSeiten(const RBatchAuftrag &auftrag, TTrassikPlan &plan, int &code,
                                                   QString &fehler);
// "HH:MM" (0:00..24:00) in minutes, -1 when it is no such time.
int UhrzeitLesen(const QString &text);
