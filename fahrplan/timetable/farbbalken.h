// The regulator colour bar at the right edge of a timetable window.
#pragma once

#include <functional>

#include "farbbalkenmodell.h"
#include "uikit/plainwindow.h"

class TPlanZugriff;
class TUmrechner;

class TFarbBalken : public TPlainWindow {
  Q_OBJECT
 public:
  // resize: posts user message 3 to the window (its layout is redone).
  TFarbBalken(QWidget *parent, const TPlanZugriff &plan, const TUmrechner &umrechner, std::function<void()> resize);

  TFarbBalkenModell Modell;
  const TUmrechner &Umrechner;

  // Rebuilds the lists from the plan and repaints the whole bar.
  void NeuZeichnen();
  int GetWidth() const { return Modell.GetWidth(); }
  void UpdateVisibleness(bool farbBalkenZeigen) { setVisible(farbBalkenZeigen); }
  QString GetTitle() const { return QStringLiteral("FarbBalken"); }

 protected:
  void Paint(QPainter &p) override;

 private:
  const TPlanZugriff &plan_;
  std::function<void()> resize_;
};
