// Entering a new train: one entry at a time for the whole program, driven by
// the cursor positions of any timetable sheet.
#pragma once

#include <cstdint>
#include <string>

#include "sheetdienste.h"

class TEditorEinstellungen;

enum TEditStatus : uint8_t { es_nix = 0, es_start, es_startA, es_ziel, es_zielA, es_weiter, es_weiterA };

class TInsertZug {
 public:
  TInsertZug(TPlanZugriff &plan, const TEditorEinstellungen &einst, TUmgebung &umg);

  TEditZug EditierterZug;
  TEditStatus Status = es_nix;
  RFahrplanCursor Cursor;
  RFahrplanCursor altCursor;
  uint16_t ZugCounter = 0;
  // The live check while the button is held at a valid arrival or departure:
  // the train as it would be taken there has a finding, and its text.
  bool Konflikt = false;
  std::string KonfliktText;

  bool Idle() const { return Status == es_nix; }
  void MouseDown(TSheetDienste &sheet, const RFahrplanCursor &p);
  void MouseMove(TSheetDienste &sheet, const RFahrplanCursor &p);
  void MouseUp(TSheetDienste &sheet);
  // Escape while the button is held: the press is taken back (the stop it
  // added goes, a dragged dwell returns to the arrival) and the entry waits
  // as before it; the release then does nothing. False when none is held.
  bool Abbrechen(TSheetDienste &sheet);

  // Counts up and answers the default name of the next train ("Zug #3").
  std::string NeuerZugName();
  void Start(uint8_t farbe, const std::string &name);
  void Reset();
  // Finishes the entry over a window (for its message boxes).
  void Accept(TSheetDienste *fenster);

  // Snaps a time to the raster (nearest multiple, halves to the even quotient).
  static int Rastern(int zeit, TZeitRaster raster);
  void StoreCursor(const RFahrplanCursor &p);
  bool CursorGueltig() const;
  bool ZielGueltig() const;
  bool WeiterGueltig() const;
  std::string Cursor2String() const;

 private:
  void bewegen(TSheetDienste &sheet);
  void gummiband(TSheetDienste &sheet, const RFahrplanCursor &bezug, bool gueltig);
  // The live check of the train as entered (gueltig: the position is valid).
  void pruefen(TSheetDienste &sheet, bool gueltig);
  bool wiederholen(TSheetDienste &sheet, const char *grund);
  TPlanZugriff &plan_;
  const TEditorEinstellungen &einst_;
  TUmgebung &umg_;
};
