// The print hand-off: the plan goes to a new temporary plan file, and the
// print program is started with the command of the setting "DruckKommando".
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

class QWidget;
class TEinstellungen;
class TFahrplanDaten;

// The words of the print command, split as a shell would but without one
// (only the first 255 characters count), with every "%s" and "%S" replaced by
// the file name in one pass from left to right, so that a name is never
// searched again; the name stays inside its word. *ersetzt (when given) tells
// whether any placeholder was replaced.
QStringList DruckKommandoWoerter(const QString &kommando, const QString &datei, bool *ersetzt = nullptr);

// The message for a start error code of the program start.
QString StartFehlerText(uint16_t code);

// Writes the plan to a temporary plan file, leaving its changed state and the
// frame's file name alone, and starts the print program of the setting; reports
// progress in the status line and failures in message boxes. The file is
// removed again when it could not be written whole or the program did not
// start. True when the program started.
bool StartDruckProgramm(QWidget *owner, const TFahrplanDaten &plan, const TEinstellungen &einstellungen);
