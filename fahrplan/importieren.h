// Opening timetables of other programs in the editor: FPLedit files (*.fpl)
// and JMRI timetable data (*.xml) become the editor's plan, without a file name
// and marked as changed, so that saving asks for a plan file name. What the
// plan could not take as it was is listed in the window "Importbericht".
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "platform/filedialog.h"

class TEditorFahrplanDaten;
class TImportBericht;
class TListenFenster;
class TNewMDIWindow;
class QWidget;

// Whether the file is opened by import (by its extension).
bool IstImportDatei(const QString &datei);
// The file types of the open dialog besides the plan files.
const QList<platform::FileFilter> &ImportFilter();

// Imports the file into the plan document (emptied first). True when the plan
// was built; a report window follows when the report has lines. False when the
// user cancelled the choice of a schedule or the file was not readable (the
// user was told why); the plan is empty then.
bool ImportOeffnen(TNewMDIWindow *frame, TEditorFahrplanDaten &daten, const QString &datei);

// Tells the user that a plan is not saved under the name of an FPLedit or JMRI
// file; answers false (nothing was saved).
bool ImportZielAbgelehnt(QWidget *owner, const QString &datei);

// Opens and shows the window "Importbericht" with the report's lines.
TListenFenster *StartImportberichtFenster(TNewMDIWindow *frame, const TImportBericht &bericht);
