// The text fields of the job dialogs that must not be empty.
#pragma once

#include <QString>

#include <cstddef>
#include <optional>
#include <string>

class QLineEdit;
class QWidget;

// The field's text as a job keeps it (Windows-1252, at most laenge bytes); when
// it is empty, the message leer in a box over dialog, the focus on the field, and
// nothing.
std::optional<std::string> PflichtFeld(QWidget *dialog, QLineEdit *feld, const QString &leer, std::size_t laenge);

// The job title of a dialog's title field ("Der Titel darf nicht leer sein!!!").
std::optional<std::string> AuftragsTitel(QWidget *dialog, QLineEdit *feld);
