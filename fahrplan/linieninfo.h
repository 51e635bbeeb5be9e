// The line information dialog "Info_Linie" of the network window.
#pragma once

#include <QString>

#include <cstdint>

#include "uikit/dialog.h"

class TEditorSitzung;

struct RLinienInfo {
  QString Name, Farbe;
  int Bahnhoefe = 0;  // as the line's timetable window counts them
};

class TLinienInfoDialog : public TDialog {
  Q_OBJECT
 public:
  TLinienInfoDialog(QWidget *parent, RLinienInfo info);
  RLinienInfo Info;
  bool ZumEditor = false;  // closed with "-> &Editor"
  void SetupWindow() override;
};

// Runs the dialog for line nr (list order) of the session's plan; "-> &Editor"
// then shows the line's timetable window in its normal size.
void DoLinienInfo(QWidget *owner, TEditorSitzung &sitzung, uint16_t nr);
