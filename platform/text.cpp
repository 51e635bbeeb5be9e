/*
 * Converts text between Windows-1252 and QString and keeps Qt input fields to characters that have
 * a Windows-1252 byte. A line edit gets a validator that refuses unsuitable input beforehand,
 * while a plain text edit, which takes no validator, is corrected after a change.
 */
#include "platform/text.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

#include "cp1252.h"

namespace platform {

QString fromCp1252(std::string_view bytes) {
  QString out(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
  QChar *d = out.data();
  // The cast to unsigned char keeps bytes from 0x80 up from turning negative where char is signed.
  for (size_t i = 0; i < bytes.size(); ++i)
    d[i] = QChar(static_cast<char16_t>(cp1252::toUnicode(static_cast<unsigned char>(bytes[i]))));
  return out;
}

std::string toCp1252(QStringView text, bool *lossless) {
  std::string out;
  out.reserve(static_cast<size_t>(text.size()));
  bool ok = true;
  for (qsizetype i = 0; i < text.size(); ++i) {
    char32_t cp = text[i].unicode();
    // A surrogate pair is read as one character and so yields one '?', not two.
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      cp = QChar::surrogateToUcs4(text[i], text[i + 1]);
      ++i;
    }
    unsigned char b;
    if (cp1252::fromUnicode(cp, b)) {
      out += static_cast<char>(b);
    } else {
      out += '?';
      ok = false;
    }
  }
  if (lossless) *lossless = ok;
  return out;
}

bool canEncodeCp1252(QStringView text) {
  for (QChar c : text)
    if (c.isSurrogate() || !cp1252::canEncode(c.unicode())) return false;
  return true;
}

namespace {

QString dropUnencodable(const QString &s) {
  QString out;
  out.reserve(s.size());
  for (QChar c : s)
    if (!c.isSurrogate() && cp1252::canEncode(c.unicode())) out += c;
  return out;
}

}  // namespace

Cp1252Validator::Cp1252Validator(QObject *parent, int maxBytes) : QValidator(parent), maxBytes_(maxBytes) {}

QValidator::State Cp1252Validator::validate(QString &input, int &pos) const {
  if (!canEncodeCp1252(input)) return Invalid;
  // The check above has passed, so one character is one byte and size() can be held against a byte
  // limit.
  if (maxBytes_ >= 0 && input.size() > maxBytes_) return Invalid;
  (void)pos;
  return Acceptable;
}

void Cp1252Validator::fixup(QString &input) const {
  input = dropUnencodable(input);
  if (maxBytes_ >= 0 && input.size() > maxBytes_) input.truncate(maxBytes_);
}

void restrictToCp1252(QLineEdit *edit) {
  if (!edit) return;
  // The edit owns the validator. maxLength() is read once, so a later setMaxLength() does not
  // reach it.
  edit->setValidator(new Cp1252Validator(edit, edit->maxLength()));
}

void restrictToCp1252(QPlainTextEdit *edit, int maxBytes) {
  if (!edit) return;
  QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [edit, maxBytes] {
    const QString text = edit->toPlainText();
    QString clean = dropUnencodable(text);
    if (maxBytes >= 0 && clean.size() > maxBytes) clean.truncate(maxBytes);
    // Returning here leaves the cursor and the undo history untouched; setPlainText() would clear
    // both.
    if (clean == text) return;
    QTextCursor c = edit->textCursor();
    // The cursor moves back by the number of characters removed: in a, U+0142, b with the cursor
    // at 2, one is dropped and it lands at 1.
    const int removedBefore = int(text.size() - clean.size());
    const int pos = std::max(0, c.position() - removedBefore);
    // Without this, setPlainText() would emit textChanged and start this handler again.
    const QSignalBlocker block(edit);
    edit->setPlainText(clean);
    c = edit->textCursor();
    c.setPosition(std::min<int>(pos, int(clean.size())));
    edit->setTextCursor(c);
  });
}

}  // namespace platform
