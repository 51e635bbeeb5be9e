#include "farbbalken.h"

#include <QMetaObject>

#include "zeichnen.h"

TFarbBalken::TFarbBalken(QWidget *parent, const TPlanZugriff &plan, const TUmrechner &umrechner,
                         std::function<void()> resize)
    : TPlainWindow(parent, true, QColor(255, 255, 255)), Umrechner(umrechner), plan_(plan), resize_(std::move(resize)) {
  setWindowTitle(GetTitle());
}

void TFarbBalken::NeuZeichnen() {
  Modell.Aufbauen(plan_);
  // A bar of no colours has an empty client that is never painted: the width
  // is compared here as well, or the first train's colour would not get room.
  if (!isHidden() && GetWidth() + 2 != width() && resize_)
    QMetaObject::invokeMethod(this, resize_, Qt::QueuedConnection);
  Client()->update();
}

void TFarbBalken::Paint(QPainter &p) {
  if (GetWidth() + 2 != width()) {
    // The window makes room first; the bar paints after the new layout.
    if (resize_) QMetaObject::invokeMethod(this, resize_, Qt::QueuedConnection);
    return;
  }
  PaintFarbBalken(p, Modell, Umrechner);
}
