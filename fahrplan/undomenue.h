// The commands "&Rückgängig" and "&Wiederherstellen": the first two items of
// every "&Bearbeiten" popup, their keys (Strg+Z; Strg+Y and Strg+Umschalt+Z),
// hints naming the step, and their grey state.
#pragma once

#include <QString>

#include <cstdint>

class QMenu;
class TEditorFahrplanDaten;
class TEditorSitzung;
class TNewMDIWindow;

namespace Cmd {
enum : uint16_t { CMRueckgaengig = 801, CMWiederherstellen = 802 };
}  // namespace Cmd

// Puts the two items (and a separator) in front of the popup's items.
void UndoMenueEinfuegen(QMenu *m, TEditorFahrplanDaten &plan);
// The hint for the two commands ("Rückgängig: " and the step's name while there
// is one); empty for any other command.
QString UndoMenueBeschreibung(uint16_t cm, TEditorFahrplanDaten &plan);
// Registers the commands and keys with the frame and keeps the items' grey
// state with the session's history.
void UndoBefehleAnmelden(TNewMDIWindow &frame, TEditorSitzung &sitzung);
// Greys or enables the two items by the plan document's history.
void UndoMenueAktualisieren(TNewMDIWindow &frame, const TEditorFahrplanDaten &plan);
