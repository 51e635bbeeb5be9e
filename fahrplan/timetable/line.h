// The editor's lines: every line of the plan with its timetable window.
#pragma once

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <memory>
#include <vector>

#include "records.h"

class TEditorFenster;
class TNewMDIWindow;
class TTimetableModul;

class TLine {
 public:
  // Creates the line's timetable window (minimised) in the frame.
  TLine(TTimetableModul &modul, TNewMDIWindow *frame, TLinienFarbe farbe);
  // Destroys the window with the line.
  ~TLine();
  TLine(const TLine &) = delete;
  TLine &operator=(const TLine &) = delete;

  TLinienFarbe Farbe;
  TEditorFenster *GetEditor() const { return editor_.data(); }
  // Reverses the line in the plan (start and end exchanged, path rebuilt) and
  // lets its window rebuild from it.
  void Umdrehen();

 private:
  TTimetableModul &modul_;
  QPointer<TEditorFenster> editor_;
};

class TLineArray {
 public:
  TLineArray(TTimetableModul &modul, TNewMDIWindow *frame);
  ~TLineArray();

  // The line of that colour with its window (an existing one is kept).
  TLine *InitLine(TLinienFarbe farbe);
  void LinieLoeschen(TLinienFarbe farbe);
  void Free();

  // Lines in the plan's order (by colour), numbered from 1.
  uint16_t GetAnzahl() const;
  TLine *GetLine(uint16_t nr) const;
  TEditorFenster *GetEditor(uint16_t nr) const;
  TLine *LineMitFarbe(TLinienFarbe farbe) const { return lines_[farbe].get(); }

  // Makes the lines match the plan's lines: a window for every line of the
  // plan, none for a line that is gone.
  void Abgleichen();
  // Every window repaints.
  void EditorenNeuZeichnen();
  // The lines match the plan, then every window rebuilds from it.
  void EditorenNeueDaten();
  // A train entry that is running ends without a train. The plan is emptied
  // next: once that is done, the lines match the plan again (windows of lines
  // that are gone close).
  void ZugEingabeBeenden();

 private:
  TTimetableModul &modul_;
  TNewMDIWindow *frame_;
  QObject anker_;  // context of the queued matching; it ends with the array
  std::unique_ptr<TLine> lines_[AnzahlLinienFarben];
};
