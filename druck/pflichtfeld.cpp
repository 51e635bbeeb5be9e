/*
 * Checks a required dialog field and turns its text into the bytes a job stores; the title check
 * is the same call with its own message and length limit.
 */
#include "pflichtfeld.h"

#include <QLineEdit>

#include "auftrag.h"
#include "platform/messagebox.h"
#include "platform/text.h"

std::optional<std::string> PflichtFeld(QWidget *dialog, QLineEdit *feld, const QString &leer, std::size_t laenge) {
  if (feld->text().isEmpty()) {
    platform::MessageBox(dialog, leer, QStringLiteral("So geits aba nich!"), platform::MB_OK | platform::MB_ICONHAND);
    feld->setFocus();
    return std::nullopt;
  }
  std::string t = platform::toCp1252(feld->text());
  // Cut after the conversion, where one byte is one character.
  if (t.size() > laenge) t.resize(laenge);
  return t;
}

std::optional<std::string> AuftragsTitel(QWidget *dialog, QLineEdit *feld) {
  return PflichtFeld(dialog, feld, QStringLiteral("Der Titel darf nicht leer sein!!!"), MaxTitel);
}
