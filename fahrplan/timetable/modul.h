// The timetable windows' module state for the whole program: the train being
// entered, the drag selection, the pointers and fonts, and the list of open
// timetable windows. The editor makes one at start and destroys it at the end.
#pragma once

#include <QCursor>

#include <functional>
#include <string>
#include <vector>

#include "dragzug.h"
#include "geisterzug.h"
#include "insertzug.h"
#include "zeichnen.h"

class QWidget;
class TEditorFenster;

class TTimetableModul : public TUmgebung {
 public:
  // Loads the pointers "totenkopf", "start", "weiter" and "ziel" (a pointer
  // that cannot be loaded is a fatal start error).
  TTimetableModul(TPlanZugriff &plan, const TEditorEinstellungen &einstellungen);
  ~TTimetableModul() override;
  TTimetableModul(const TTimetableModul &) = delete;
  TTimetableModul &operator=(const TTimetableModul &) = delete;

  TPlanZugriff &Plan;
  const TEditorEinstellungen &Einstellungen;
  TInsertZug InsertZug;
  TDragZug DragZug;
  TZeichenMittel Mittel;

  // The open timetable windows (they register themselves).
  const std::vector<TEditorFenster *> &Fenster() const { return fenster_; }
  void Anmelden(TEditorFenster *f);
  void Abmelden(TEditorFenster *f);

  QCursor Zeiger(TZeiger z) const;

  // The ghost trains every sheet draws over its trains (the train-path
  // assistant's candidates); setting them repaints every window.
  const RGeisterzuege &Geister() const { return geister_; }
  void GeisterZeigen(RGeisterzuege g);

  // Commands of the local menu "EDITORFENSTER" (also for the frame's button
  // bar when no timetable window is active).
  void CMZugStarten(QWidget *owner);
  void CMZugAbbrechen() { InsertZug.Reset(); }
  void CMZugFertig(TEditorFenster *fenster);

  // The dialog "Zug starten", given by the program: edits the name, chooses
  // the regulator colour (0 = keine, the list position); true on OK.
  std::function<bool(QWidget *owner, std::string &name, int &farbe)> ZugStartenDialog;
  // Sets the zoom setting as the editor options do (stored, every timetable
  // window takes it), given by the program; Strg+wheel and Strg+Plus/Minus in a
  // timetable window step through the zoom steps with it.
  std::function<void(TZeitZoom)> ZoomSetzen;
  // One zoom step up (+1) or down (-1) from the setting, within the steps;
  // false at the end of the steps or without ZoomSetzen.
  bool ZoomSchritt(int richtung);

  // Opens the track occupancy window of a station, given by the program.
  std::function<void(QWidget *owner, PKnoten knoten)> GleisbelegungOeffnen;
  // The train marked from a track occupancy window: drawn thick in every
  // timetable window while the number of trains stays as it was; a window
  // whose line it runs on scrolls to the time zeit when that is out of view.
  void ZugMarkieren(uint16_t zug, int zeit);
  uint16_t MarkierterZug() const;

  // TUmgebung
  void StatusZeile(const std::string &text) override;
  void AlleNeuZeichnen() override;
  int MessageBox(TSheetDienste *ueber, const std::string &text, const std::string &caption, unsigned style) override;
  void FehlerBeep() override;

 private:
  std::vector<TEditorFenster *> fenster_;
  QCursor zeiger_[7];
  RGeisterzuege geister_;
  uint16_t markiert_ = 0, markiertBei_ = 0;  // the train, and the number of trains then
};
