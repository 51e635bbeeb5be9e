/*
 * The base class handles position, paging, dragging and messages, RLaufLeiste does the geometry,
 * and the two concrete classes choose the axis. Buttons, track clicks and drags all end in
 * SetPosition, which checks the limit, repaints and sends the message. Sizes are ignored until
 * Bereit has run, so each concrete constructor must call it last.
 */
#include "uikit/scrollbar.h"

#include <QMouseEvent>
#include <QPainter>

#include "uikit/gdi.h"

TSuperScrollBarButton::TSuperScrollBarButton(const QString &text, int id, QWidget *parent) : QPushButton(text, parent) {
  setProperty("id", id);
  setFocusPolicy(Qt::NoFocus);
  setAutoRepeat(false);
}

TSuperScrollBar::TSuperScrollBar(QWidget *parent, int x, int y, int w, int h, uint16_t message)
    : TPlainWindow(parent, true, gdi::lightGray()), Message(message) {
  setObjectName(GetClassName());
  setWindowTitle(QStringLiteral("SuperScrollbar"));
  PlusButton = new TSuperScrollBarButton(QStringLiteral("+"), IDPlus, Client());
  MinusButton = new TSuperScrollBarButton(QStringLiteral("-"), IDMinus, Client());
  connect(PlusButton, &QPushButton::clicked, this, [this] { IDplus(); });
  connect(MinusButton, &QPushButton::clicked, this, [this] { IDminus(); });
  setGeometry(x, y, w, h);
}

// WMSize is pure virtual and cannot be reached from the base constructor, so the concrete class
// starts the layout. It is called explicitly because MoveWindow reports nothing when the client
// already has its size.
void TSuperScrollBar::Bereit() {
  ready_ = true;
  MoveWindow(x(), y(), width(), height());
  WMSize(ClientSize().width(), ClientSize().height());
  show();
}

void TSuperScrollBar::send() {
  // A handler that is set takes precedence over the parent; with neither, the message is dropped.
  if (Empfaenger) {
    Empfaenger(Message, Position, 0);
  } else if (auto *r = dynamic_cast<TMessageReceiver *>(parentWidget())) {
    r->WMMessage(Message, Position, 0);
  }
}

bool TSuperScrollBar::SetPosition(uint16_t p) {
  // With Gesammt 100 and Seite 20, 80 is the last position accepted. If Seite exceeds Gesammt, the
  // limit is negative and even 0 is refused.
  if (int(p) > int(Gesammt) - int(Seite)) return false;
  if (p == Position) return true;
  Position = p;
  NeuZeichnen();
  send();
  return true;
}

void TSuperScrollBar::SetSeite(uint16_t s) {
  Seite = s;
  NeuZeichnen();
}

void TSuperScrollBar::NeuZeichnen() { Client()->update(); }

void TSuperScrollBar::PageDown() {
  if (!MitteSichtbar) return;
  if (Seite < Position)
    SetPosition(static_cast<uint16_t>(Position - Seite));
  else
    SetPosition(0);
}

void TSuperScrollBar::PageUp() {
  if (!MitteSichtbar) return;
  // A full step is taken only if another page remains behind it: with Gesammt 100 and Seite 20,
  // position 50 goes to 70, but 65 goes to 80, the end.
  if (int(Position) + 2 * int(Seite) < int(Gesammt))
    SetPosition(static_cast<uint16_t>(Position + Seite));
  else
    SetPosition(static_cast<uint16_t>(Gesammt - Seite));
}

void TSuperScrollBar::IDplus() {
  if (int(Position) < int(Gesammt) - int(Seite)) SetPosition(static_cast<uint16_t>(Position + 1));
}

void TSuperScrollBar::IDminus() {
  if (Position > 0) SetPosition(static_cast<uint16_t>(Position - 1));
}

void TSuperScrollBar::WMlButtonDown(QPoint pt) {
  const int p = Point2Pixel(pt);
  if (!MitteSichtbar || p < LaufLeisteStart || p > LaufLeisteEnde) return;
  const int t1 = Einheit2Pixel(Position);
  const int t2 = Einheit2Pixel(Position + Seite);
  if (p < t1) {
    PageDown();
  } else if (p > t2 - 1) {
    PageUp();
  } else {
    // Remembers where the thumb was gripped, so that it does not jump under the pointer: gripped
    // at 34 with its start at 30, the distance is 4, and a move to 50 puts the start at 46.
    DragAbstand = static_cast<int16_t>(p - t1);
    Gedrueckt = true;
  }
}

void TSuperScrollBar::WMMouseMove(QPoint pt) {
  if (!Gedrueckt) return;
  const int q = Point2Pixel(pt) - DragAbstand;
  int neu;
  if (q < LaufLeisteStart)
    neu = 0;
  else if (q > LaufLeisteEnde)
    neu = int(Gesammt) - int(Seite);
  else
    neu = Pixel2Einheit(q);
  // Checked before the cast, as a negative value would wrap round to a large position.
  if (neu >= 0 && neu <= 0xFFFF) SetPosition(static_cast<uint16_t>(neu));
}

void TSuperScrollBar::WMlButtonUp() {
  Client()->releaseMouse();
  Gedrueckt = false;
}

void TSuperScrollBar::ClientMousePress(QMouseEvent *e) {
  if (e->button() != Qt::LeftButton) return;
  WMlButtonDown(e->position().toPoint());
  // The grab keeps moves coming when the pointer leaves the bar; WMlButtonUp releases it.
  if (Gedrueckt) Client()->grabMouse();
}

void TSuperScrollBar::ClientMouseMove(QMouseEvent *e) { WMMouseMove(e->position().toPoint()); }

void TSuperScrollBar::ClientMouseRelease(QMouseEvent *e) {
  if (e->button() == Qt::LeftButton) WMlButtonUp();
}

namespace {

void paintThumb(QPainter &p, const RLaufLeiste::Daumen &d, bool vertical, int breite) {
  gdi::DC dc(p);
  dc.SelectBrush(gdi::Brush::solid(gdi::gray()));
  dc.SelectPen(gdi::Pen{});
  if (vertical)
    dc.Rectangle(1, d.a, breite - 1, d.b + 1);
  else
    dc.Rectangle(d.a, 1, d.b + 1, breite - 1);
}

}  // namespace

TVerticalScrollBar::TVerticalScrollBar(QWidget *parent, int x, int y, int w, int h, uint16_t message)
    : TSuperScrollBar(parent, x, y, w, h, message) {
  Bereit();
}

THorizontalScrollBar::THorizontalScrollBar(QWidget *parent, int x, int y, int w, int h, uint16_t message)
    : TSuperScrollBar(parent, x, y, w, h, message) {
  Bereit();
}

void TVerticalScrollBar::WMSize(int w, int h) {
  // Anordnen takes the length along the bar first, so the height leads here and the width in the
  // horizontal bar.
  if (!leiste_.Anordnen(h, w)) return;
  const QRect m = leiste_.MinusButton(), pl = leiste_.PlusButton();
  MinusButton->setGeometry(m);
  PlusButton->setGeometry(pl);
}

void TVerticalScrollBar::Paint(QPainter &p) {
  const RLaufLeiste::Daumen d = Partitionierung();
  // Paging and track clicks rely on this flag, so they follow the state of the last painting.
  MitteSichtbar = d.sichtbar;
  if (d.sichtbar) paintThumb(p, d, true, LaufLeisteBreite);
}

void THorizontalScrollBar::WMSize(int w, int h) {
  if (!leiste_.Anordnen(w, h)) return;
  const QRect m = leiste_.MinusButton(), pl = leiste_.PlusButton();
  // The layout is computed for a vertical bar, so the axes are swapped: a 16 x 20 button at (0,
  // 80) becomes 20 x 16 at (80, 0).
  MinusButton->setGeometry(m.y(), m.x(), m.height(), m.width());
  PlusButton->setGeometry(pl.y(), pl.x(), pl.height(), pl.width());
}

void THorizontalScrollBar::Paint(QPainter &p) {
  const RLaufLeiste::Daumen d = Partitionierung();
  MitteSichtbar = d.sichtbar;
  if (d.sichtbar) paintThumb(p, d, false, LaufLeisteBreite);
}
