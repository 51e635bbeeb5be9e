/*
 * SetHelpText is the centre: it stores the text, repaints and starts the timer. When that runs
 * out, timerEvent calls WMTimer, which calls SetHelpText without a text and so brings back
 * DefaultText.
 */
#include "uikit/statuszeile.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QTimerEvent>

#include "uikit/gdi.h"
#include "uikit/mdiwindow.h"

int TAbstractStatusZeile::DefaultTimerInterval = 60000;

TAbstractStatusZeile::TAbstractStatusZeile(QWidget *parent) : TPlainWindow(parent, true, QColor(192, 192, 192)) {
  setObjectName(GetClassName());
  Font = QApplication::font();
  Font.setWeight(QFont::DemiBold);  // 600
  Height = static_cast<int16_t>(QFontMetrics(Font).height() + 8);
  setFocusPolicy(Qt::NoFocus);
}

TAbstractStatusZeile::~TAbstractStatusZeile() {
  if (DefaultTimer) killTimer(DefaultTimer);
}

void TAbstractStatusZeile::SetHelpText(std::optional<QString> text) {
  const QString neu = (text ? *text : DefaultText).left(MaxText);
  // An unchanged text returns before the timer part, so a repeat does not extend the running time.
  if (neu == HintText) return;
  HintText = neu;
  Client()->update();
  if (text) {
    if (DefaultTimer) killTimer(DefaultTimer);
    DefaultTimer = startTimer(DefaultTimerInterval);
  }
}

// Does not touch the display; the new text appears when SetHelpText next runs without one.
void TAbstractStatusZeile::SetDefaultText(const QString &text) { DefaultText = text.left(MaxText); }

void TAbstractStatusZeile::SetSichtbar(bool b) {
  Sichtbar = b;
  // The frame does the layout; under any other window only the flag changes.
  if (auto *frame = dynamic_cast<TNewMDIWindow *>(window())) frame->WMSize();
}

void TAbstractStatusZeile::WMTimer() {
  // Qt timers repeat, so it is stopped after firing once; the id is cleared so that nobody kills
  // it again.
  if (DefaultTimer) killTimer(DefaultTimer);
  DefaultTimer = 0;
  SetHelpText();
}

void TAbstractStatusZeile::timerEvent(QTimerEvent *e) {
  if (e->timerId() == DefaultTimer)
    WMTimer();
  else
    TPlainWindow::timerEvent(e);
}

void TAbstractStatusZeile::Paint(QPainter &p) {
  const QSize s = ClientSize();
  const int left = 4, top = 2, right = s.width() - 4, bottom = s.height() - 3;
  gdi::DC dc(p);
  dc.SelectPen(gdi::Pen{gdi::PS_SOLID, 1, GrayPen});
  dc.MoveTo(left, bottom);
  dc.LineTo(left, top);
  dc.LineTo(right, top);
  dc.SelectPen(gdi::Pen{gdi::PS_SOLID, 1, WhitePen});
  // Continues from the end of the grey lines; dark top left and light bottom right make the frame
  // look sunken.
  dc.LineTo(right, bottom);
  dc.LineTo(left, bottom);
  if (HintText.isEmpty()) return;
  p.save();
  // Keeps a long text off the right edge.
  p.setClipRect(gdi::ltrb(left, top, right - 2, bottom));
  dc.SetBkMode(gdi::TRANSPARENT);
  dc.SetTextColor(gdi::black());
  dc.SelectFont(Font);
  dc.SetTextAlign(gdi::TA_LEFT | gdi::TA_TOP);
  dc.TextOut(8, 3, HintText);
  p.restore();
}
