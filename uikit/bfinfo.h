// The station information dialog "Info_Bf": what the caller worked out about a
// placed station, and a button that hands over to the station editor.
#pragma once

#include <QString>

#include <functional>

#include "uikit/dialog.h"

struct RBfInfoTexte {
  QString Name, KurzName;
  int Strecken = 0;       // control 21
  int Angeschlossen = 0;  // control 22: the station's connections
  QString Linien;         // control 23
  QString Regler;         // control 24
};

// "Info zu <name> [<short name>]", cut to 100 characters.
QString BfInfoTitel(const QString &name, const QString &kurzName);

class TBfInfo : public TDialog {
  Q_OBJECT
 public:
  // editieren runs for button 110 "Bahnhof &editieren" (after the focus moved to
  // OK); the dialog stays open and keeps its texts.
  TBfInfo(QWidget *parent, RBfInfoTexte texte, std::function<void(QWidget *)> editieren);
  RBfInfoTexte Texte;
  void SetupWindow() override;
  void BahnhofEditieren();

 private:
  std::function<void(QWidget *)> editieren_;
};

void ExecuteBfInfo(QWidget *parent, const RBfInfoTexte &texte, std::function<void(QWidget *)> editieren);
