// The options dialog "Bildfahrplan-Druckoptionen" on a job's options.
#pragma once

#include "optionen.h"
#include "uikit/dialog.h"

class TNumericEdit;

class TOptionenDialog : public TDialog {
  Q_OBJECT
 public:
  TOptionenDialog(QWidget *parent, RBildOptionen &optionen);
  void SetupWindow() override;
  void OK() override;
  void IDHilfe() override;
  void Reset();
  void Default();

 private:
  void Setzen(const RBildOptionen &o);
  void Warnen(int oben, int unten, int links, int rechts);
  RBildOptionen &optionen_;
  TNumericEdit *breite_, *oben_, *unten_, *links_, *rechts_;
};

// Runs the dialog; true when it closed with OK.
bool OptionenDialogAusfuehren(QWidget *parent, RBildOptionen &optionen);
