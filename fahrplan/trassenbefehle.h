// The commands of the train-path assistant in the editor: "Trasse suchen…"
// (the dialog over a timetable window's line, the chosen path inserted as a
// new train) and "Konflikt lösen" (the marked train shifted by the smallest
// shift that clears its conflicts).
#pragma once

class QWidget;
class TEditorFenster;
class TEditorSitzung;

// The dialog over the line of fenster (nullptr: the first line); true when a
// train was inserted.
bool CMTrasseSuchen(TEditorSitzung &sitzung, QWidget *owner, TEditorFenster *fenster);
// True when the marked train was shifted.
bool CMKonfliktLoesen(TEditorSitzung &sitzung, QWidget *owner);
