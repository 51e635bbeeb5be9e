// Windows-1252 text at the Qt boundary. Inside the programs every text is a
// Windows-1252 byte string; QString appears only where Qt shows or takes text.
#pragma once

#include <QString>
#include <QValidator>

#include <string>
#include <string_view>

class QLineEdit;
class QPlainTextEdit;

namespace platform {

// Windows-1252 bytes to QString; every byte string survives the way back.
QString fromCp1252(std::string_view bytes);

// QString to Windows-1252 bytes. Characters without a byte become '?';
// *lossless (when given) tells whether nothing was replaced.
std::string toCp1252(QStringView text, bool *lossless = nullptr);

// True when every character of text has a Windows-1252 byte.
bool canEncodeCp1252(QStringView text);

// Accepts only text that Windows-1252 can hold (and, with maxBytes >= 0, at most
// that many characters, one byte each).
class Cp1252Validator : public QValidator {
  Q_OBJECT
 public:
  explicit Cp1252Validator(QObject *parent = nullptr, int maxBytes = -1);
  State validate(QString &input, int &pos) const override;
  void fixup(QString &input) const override;
  int maxBytes() const { return maxBytes_; }

 private:
  int maxBytes_;
};

// Makes a line edit accept only Windows-1252 characters (keeps its max length).
void restrictToCp1252(QLineEdit *edit);
// The same for a multi-line field: characters it cannot hold are dropped as they
// arrive (typed or pasted); maxBytes >= 0 also caps the length.
void restrictToCp1252(QPlainTextEdit *edit, int maxBytes = -1);

}  // namespace platform
