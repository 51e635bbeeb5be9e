// The dialog "Tabellen": the kind of table, its subjects (trains, stations or
// lines with their direction), title and copies of a table job.
#pragma once

#include <QString>

#include "auftrag.h"
#include "tabellen/tabellen.h"
#include "uikit/dialog.h"

class TNumericEdit;
class QListWidget;

class TTabellenDialog : public TDialog {
  Q_OBJECT
 public:
  // The plan copy stays the caller's; the job must be a table job.
  TTabellenDialog(QWidget *parent, RDruckAuftrag &auftrag, const tabellen::RPlan &plan);

  void SetupWindow() override;
  void OK() override;
  // The kind chosen by the radio buttons.
  tabellen::TArt Art() const { return art_; }
  void ArtWaehlen(tabellen::TArt art);
  void Alle();
  void Keinen();

 private:
  void ListeFuellen(const tabellen::RAuswahl &auswahl);
  void Zaehlen();
  QListWidget *Liste() const;
  RDruckAuftrag &auftrag_;
  const tabellen::RPlan &plan_;
  tabellen::TArt art_ = tabellen::TArt::Buchfahrplan;
  TNumericEdit *kopien_ = nullptr;
};
