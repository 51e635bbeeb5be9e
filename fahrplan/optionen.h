// The three option dialogs of the menu "&Optionen": each binds its settings to
// its controls and stores them when confirmed; the editor windows, the button
// bar and the status line follow at once.
#pragma once

class QWidget;
class TEditorSitzung;
class TEinstellungen;
class TNewMDIWindow;
class TOptionDialog;

#include <memory>

// The dialogs with their option controls on the settings, not yet run (for tests).
std::unique_ptr<TOptionDialog> EditorOptionenDialog(QWidget *parent, TEinstellungen &e);
std::unique_ptr<TOptionDialog> AllgOptionenDialog(QWidget *parent, TEinstellungen &e);
std::unique_ptr<TOptionDialog> DruckOptionenDialog(QWidget *parent, TEinstellungen &e);

// "Editorfenster-Optionen": on OK every timetable window takes the new data.
bool ExecuteEditorOptionen(QWidget *parent, TEditorSitzung &sitzung);
// "Allgemeine Optionen": on OK the frame's button bar moves and its status
// line shows or hides.
bool ExecuteAllgOptionen(TNewMDIWindow *frame, TEinstellungen &e);
// "Druck-Optionen": only the setting changes.
bool ExecuteDruckOptionen(QWidget *parent, TEinstellungen &e);

// What the frame does after the general options changed (also at start).
void AllgOptionenAnwenden(TNewMDIWindow *frame, const TEinstellungen &e);
