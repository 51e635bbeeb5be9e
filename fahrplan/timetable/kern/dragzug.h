// Selecting and moving arrivals, departures, dwells and runs of the plan's
// trains with the mouse: one selection for the whole program.
#pragma once

#include <cstdint>
#include <string>

#include "sheetdienste.h"

class TEditorEinstellungen;

enum TTrefferArt : uint8_t { ta_nix = 0, Ankunft, Abfahrt, Aufenthalt, Fahrt };

struct TDragZug_Cursor {
  uint16_t zug = 0;
  uint16_t Datum = 0;
  TTrefferArt TrefferArt = ta_nix;
  TSheetDienste *Fenster = nullptr;
};

class TDragZug {
 public:
  static constexpr int MaxAbstand = 8;

  TDragZug(TPlanZugriff &plan, const TEditorEinstellungen &einst, TUmgebung &umg);

  TDragZug_Cursor DragZug_Cursor;
  bool DragAndDrop = false;
  RHalt Backup[2];
  int CursorZeitVersatz = 0;
  int Minimum = 0;
  int Maximum = 0;
  // The live check while a drag is in progress: the dragged train had a
  // finding after the last move, and its text (Windows-1252).
  bool Konflikt = false;
  std::string KonfliktText;

  bool Idle() const { return !DragAndDrop; }
  void KillCursor();
  // The sheet goes away: forget a selection made in it without touching it.
  void SheetWeg(TSheetDienste *sheet);
  bool PlaceCursor(TSheetDienste &sheet, const RFahrplanCursor &cursor);
  void lMouseDown(TSheetDienste &sheet, const RFahrplanCursor &cursor);
  void MouseMove(TSheetDienste &sheet, const RFahrplanCursor &cursor);
  void lMouseUp(TSheetDienste &sheet);
  // Escape during a drag: the stop or run goes back where it was, the drag
  // ends (the release then does nothing). False when no drag was going on.
  bool Abbrechen(TSheetDienste &sheet);
  void rMouseDown(TSheetDienste &sheet, const RFahrplanCursor &cursor);

  std::string MachStatusZeile() const;
  void InvalidateCursor();
  // The selection, when it still names a stop of the plan.
  bool AuswahlGueltig() const;

 private:
  // Checks the dragged train; when the answer changes, the train is
  // repainted in its new colour.
  void pruefen(TSheetDienste &sheet);
  void konfliktEnde();
  TPlanZugriff &plan_;
  const TEditorEinstellungen &einst_;
  TUmgebung &umg_;
};
