// The windowed run of druck: the status window "Druckstatus", the job list
// "Fahrplandruckprogramm" and the printer choice "Select Printer".
#pragma once

#include <QStringList>

#include <memory>
#include <vector>

#include "auftrag.h"
#include "drucker.h"
#include "uikit/dialog.h"

class TTrassikPlan;

// The printer choice; OK makes the chosen printer current, Cancel keeps the old one.
class TDruckerWahlDialog : public TDialog {
  Q_OBJECT
 public:
  TDruckerWahlDialog(QWidget *parent, TDrucker &drucker);
  ~TDruckerWahlDialog() override;
  void SetupWindow() override;
  void OK() override;
  void Setup();

 private:
  TDrucker &drucker_;
  std::vector<RDruckerEintrag> liste_;
  std::vector<std::unique_ptr<QPrinter>> einstellungen_;
};

// What the job list and the status window share: the plan, the printer, the
// job counter, and the plan file's name.
struct TDruckProgramm {
  TTrassikPlan &Plan;
  TDrucker &Drucker;
  TAuftragszaehler Zaehler;
  QString DateiName;  // the plan file's name, for the footers of the tables and the sheets' header line
  // A temporary copy the editor handed over: its name means nothing to the
  // user, so the sheets' header line leaves it out.
  bool Uebergeben = false;
};

class TDruckWahlDialog : public TDialog {
  Q_OBJECT
 public:
  TDruckWahlDialog(QWidget *parent, TDruckProgramm &programm);
  std::vector<RDruckAuftrag> Auftraege;

  void SetupWindow() override;
  void OK() override;
  void Cancel() override;
  void IDHilfe() override;
  void Neu();
  void Buch();  // a new job of timetable tables
  void Mod();
  void Loeschen();
  void Druckerwahl();
  // "Spezial": a new job of track occupancy charts.
  void Spezial();

 private:
  bool ZuegeVorhanden();
  void ListeZeigen();
  TDruckProgramm &p_;
};

// The main window: runs the job list when it is shown, then prints.
class TDruckStatusFenster : public TDialog {
  Q_OBJECT
 public:
  TDruckStatusFenster(TDruckProgramm &programm);
  void SetupWindow() override;
  void Cancel() override;  // "Abbruch": the printer's abort flag
  void Drucken();          // the private message after the job list's OK
  void StatusSetzen(const QString &text);

 private:
  TDruckProgramm &p_;
};

// The info box for internal failures; Cancel ends the program at once.
void InfoBox(QWidget *owner, const QString &text);

// True when the file is a plan the editor handed over: in the temporary folder,
// named PLN*.TMP.
bool IstUebergebenePlanDatei(const QString &datei);

// The whole program: batch mode with its switches, else the windowed run.
int DruckMain(int argc, char **argv);
// The windowed run after the application exists; answers the exit code.
int DruckFensterLauf(const QStringList &argumente);
