/*
 * Draws the model time as a line on a transparent child widget that covers the sheet of a
 * timetable window. Setzen stores the minute, scrolls if the line is to be followed and has left
 * the view, and otherwise requests a repaint of the old and new bands; paintEvent draws from the
 * stored minute. An event filter on the sheet keeps the widget at the sheet's size.
 */
#include "zeitlinie.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

#include "editorfenster.h"

TZeitLinie *TZeitLinie::Von(TEditorFenster &fenster, bool machen) {
  QWidget *client = fenster.Sheet->Client();
  if (auto *l = client->findChild<TZeitLinie *>(QString(), Qt::FindDirectChildrenOnly)) return l;
  return machen ? new TZeitLinie(fenster) : nullptr;
}

TZeitLinie::TZeitLinie(TEditorFenster &fenster) : QWidget(fenster.Sheet->Client()), fenster_(fenster) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  setFocusPolicy(Qt::NoFocus);
  parentWidget()->installEventFilter(this);
  setGeometry(parentWidget()->rect());
  show();
}

int TZeitLinie::Y(int minute) const { return fenster_.Umrechner.Zeit2Y(minute); }

QRect TZeitLinie::Band(int y) const { return QRect(0, y - Breite, width(), 2 * Breite + 1); }

void TZeitLinie::Setzen(int minute, bool mitlaufen) {
  bereich_ = QRegion();
  if (minute >= 0 && mitlaufen) {
    const int y = Y(minute);
    if (y < 0 || y >= height()) {
      // Scrolled by whole hours: the line's hour at the top, as far as the day goes.
      TVerticalScrollBar *v = fenster_.Vertical;
      const int max = std::max(0, int(v->Gesammt) - int(v->Seite));
      // With 24 hours in all and 10 in view the last top hour is 14: minute 805 scrolls to hour
      // 13, minute 1000 to 14 instead of 16.
      const int stunde = std::clamp(minute / 60, 0, max);
      minute_ = minute;
      if (v->Position != stunde) {
        v->SetPosition(static_cast<uint16_t>(stunde));
        // Scrolling moves the whole sheet, so separate bands for old and new line would not cover
        // the change.
        bereich_ = QRegion(rect());
        return;
      }
    }
  }
  if (minute == minute_) return;
  if (minute_ >= 0) bereich_ += Band(Y(minute_));
  if (minute >= 0) bereich_ += Band(Y(minute));
  minute_ = minute;
  // Bands outside the view drop out here, and a line that moves unseen causes no repaint.
  bereich_ &= rect();
  if (bereich_.isEmpty()) return;
  // The sheet below paints only the trains within the bands.
  fenster_.Sheet->AusschnittZeichnen = true;
  update(bereich_);
}

void TZeitLinie::paintEvent(QPaintEvent *) {
  if (minute_ < 0) return;
  QPainter p(this);
  const int y = Y(minute_);
  p.fillRect(QRect(0, y - Breite / 2, width(), Breite), Farbe());
}

bool TZeitLinie::eventFilter(QObject *o, QEvent *e) {
  if (o == parentWidget() && e->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
  return QWidget::eventFilter(o, e);
}
