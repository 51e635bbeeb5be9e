/*
 * An outer widget draws the border and an inner client widget carries the content. An event filter
 * on the client turns its paint, resize and mouse events into the virtual methods, so a derived
 * class never has to subclass the client.
 */
#include "uikit/plainwindow.h"

#include <QMouseEvent>
#include <QPainter>

TPlainWindow::TPlainWindow(QWidget *parent, bool border, QColor background)
    : QWidget(parent), client_(new QWidget(this)), border_(border), background_(background) {
  client_->setAutoFillBackground(false);
  client_->setAttribute(Qt::WA_OpaquePaintEvent);
  client_->installEventFilter(this);
  client_->setMouseTracking(false);
}

void TPlainWindow::resizeEvent(QResizeEvent *) { syncClient(); }

void TPlainWindow::MoveWindow(int x, int y, int w, int h) {
  setGeometry(x, y, std::max(0, w), std::max(0, h));
  syncClient();
}

void TPlainWindow::syncClient() {
  const int b = border_ ? 1 : 0;
  // With a border, a 100 x 20 window gets a client of 98 x 18 at (1, 1). The early return below
  // keeps an unchanged size from being reported twice.
  const QRect r(b, b, std::max(0, width() - 2 * b), std::max(0, height() - 2 * b));
  if (client_->geometry() == r) return;
  const bool shown = client_->isVisible();
  client_->setGeometry(r);
  // A hidden widget gets its resize event only when shown; the layout must not wait.
  if (!shown) ClientResized(r.size());
}

void TPlainWindow::paintEvent(QPaintEvent *) {
  if (!border_) return;
  QPainter p(this);
  p.setPen(QPen(Qt::black, 0));
  p.setBrush(Qt::NoBrush);
  // The outline covers one pixel more than the given size, hence the minus one.
  if (width() > 0 && height() > 0) p.drawRect(0, 0, width() - 1, height() - 1);
}

bool TPlainWindow::eventFilter(QObject *o, QEvent *e) {
  if (o != client_) return QWidget::eventFilter(o, e);
  switch (e->type()) {
    case QEvent::Paint: {
      QPainter p(client_);
      // The client is marked opaque, so Qt does not erase it and this fill must cover all of it.
      p.fillRect(client_->rect(), background_);
      Paint(p);
      return true;
    }
    case QEvent::Resize:
      ClientResized(client_->size());
      client_->update();
      return false;
    case QEvent::MouseButtonPress: ClientMousePress(static_cast<QMouseEvent *>(e)); return true;
    case QEvent::MouseMove: ClientMouseMove(static_cast<QMouseEvent *>(e)); return true;
    case QEvent::MouseButtonRelease: ClientMouseRelease(static_cast<QMouseEvent *>(e)); return true;
    default: return false;
  }
}
