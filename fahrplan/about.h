// The About box "ABOUT" and the build constants it shows.
#pragma once

#include <QString>

#include <cstdint>

#include "uikit/dialog.h"

class QDialog;
class QWidget;

// The program's version text and the status line's banner (build constants).
QString ProgrammVersion();
QString ProgrammBanner();

// Free memory in kilobytes: MemAvailable of /proc/meminfo, else sysinfo().
uint64_t FreierSpeicherKB();

// Fills an "ABOUT" dialog: version, free memory, the file in memory ("-- keine --"
// when there is none).
void AboutFuellen(QDialog *dlg, const QString &dateiname, bool dateinamegueltig);
// Makes the program's resources (icons) known; call once at start.
void FahrplanRessourcenLaden();

// The dialog template "ABOUT".
TDialogTemplate AboutTemplate();
// Runs the About box modally.
void AboutBox(QWidget *parent, const QString &dateiname, bool dateinamegueltig);
