/*
 * Turns a QLineEdit into an input for whole numbers by filtering its key presses and checking the
 * value when the dialog closes. The filter only keeps out unsuitable typed characters; pasted text
 * passes it, so GetValue parses the whole text again and CanClose compares the result with Min and
 * Max.
 */
#include "uikit/numericedit.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "platform/messagebox.h"
#include "uikit/dialog.h"

TNumericEdit::TNumericEdit(QLineEdit *edit, int32_t min, int32_t max, int digits)
    : QObject(edit), Min(min), Max(max), edit_(edit) {
  if (digits > 0) edit_->setMaxLength(digits);
  edit_->installEventFilter(this);
}

TNumericEdit *TNumericEdit::InitResource(QWidget *dialog, int id, int32_t min, int32_t max, int digits) {
  auto *edit = qobject_cast<QLineEdit *>(FindControl(dialog, id));
  return edit ? new TNumericEdit(edit, min, max, digits) : nullptr;
}

bool TNumericEdit::Verweigert(QChar c) {
  const char16_t u = c.unicode();
  // Digits, signs, the space, the apostrophe, control characters and everything above '~' pass;
  // GetValue decides on those later.
  return (u >= '!' && u <= '&') || (u >= '(' && u <= '*') || u == ',' || u == '.' || u == '/' || (u >= ':' && u <= '~');
}

bool TNumericEdit::eventFilter(QObject *o, QEvent *e) {
  if (o == edit_ && e->type() == QEvent::KeyPress) {
    const auto *k = static_cast<QKeyEvent *>(e);
    const QString t = k->text();
    // Key combinations such as Ctrl+C must reach the edit.
    const bool command = k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (!command && t.size() == 1 && Verweigert(t.at(0))) {
      platform::MessageBeep(0);
      return true;
    }
  }
  return QObject::eventFilter(o, e);
}

bool TNumericEdit::GetValue(int32_t &value) const {
  const QString text = edit_->text().left(255);
  int i = 0;
  bool neg = false;
  if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
    neg = text[i++] == QLatin1Char('-');
  if (i >= text.size()) return false;
  int64_t v = 0;
  for (; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    v = v * 10 + (c.unicode() - '0');
    // Stops before v can overflow, yet lets 32768 through because "-32768" is valid; the range
    // test after the loop rejects the positive 32768. On failure value stays untouched.
    if (v > 32768) return false;
  }
  if (neg) v = -v;
  if (v < -32768 || v > 32767) return false;
  value = static_cast<int32_t>(v);
  return true;
}

void TNumericEdit::SetValue(int32_t value) { edit_->setText(QString::number(value)); }

bool TNumericEdit::CanClose() {
  // A disabled field cannot be corrected by the user, so it does not hold the dialog open.
  if (!edit_->isEnabled()) return true;
  int32_t v = 0;
  if (GetValue(v) && v >= Min && v <= Max) return true;
  platform::MessageBox(edit_, QStringLiteral("Wert ist nicht im gültigen Wertebereich (%1..%2).").arg(Min).arg(Max),
                       QStringLiteral("Ungültiger numerischer Wert"), platform::MB_OK | platform::MB_ICONHAND);
  edit_->selectAll();
  edit_->setFocus(Qt::OtherFocusReason);
  return false;
}
