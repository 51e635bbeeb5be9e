// The user manual: HTML pages installed beside the programs
// (share/doc/fahrplan/handbuch, in the build tree as in the installed tree),
// shown in the desktop's browser.
#pragma once

#include <QString>

class QWidget;

// The file of a page of the manual ("index.html", "fahrplan.html"), found from
// the running program's folder; FAHRPLAN_HANDBUCH names another folder.
QString HandbuchDatei(const QString &seite = QStringLiteral("index.html"));

// Opens the page in the desktop's browser; tells the user in a message box
// over owner when the manual is missing or no browser takes it. True when opened.
bool HandbuchZeigen(QWidget *owner, const QString &seite = QStringLiteral("index.html"));
