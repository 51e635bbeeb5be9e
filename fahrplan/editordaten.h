// The editor's plan document: the plan data with change hooks that refresh the
// editor's windows.
#pragma once

#include <QString>

#include <string_view>

#include "fahrplandaten.h"

// The timetable editor windows, one per line, as the document sees them. The
// timetable windows register an implementation; without one the hooks only
// keep the network window and the change flag up to date.
class TEditorFensterVerwaltung {
 public:
  virtual ~TEditorFensterVerwaltung() = default;
  // Every timetable window takes the plan's data anew.
  virtual void EditorenNeueDaten() = 0;
  // Every timetable window repaints.
  virtual void EditorenNeuZeichnen() = 0;
  // A train entry that is running ends without a train.
  virtual void ZugEingabeBeenden() = 0;
};

// The network window, as the document sees it.
class TNetzAnzeige {
 public:
  virtual ~TNetzAnzeige() = default;
  virtual void NeueDaten() = 0;
  // The plan was emptied or another one loaded.
  virtual void PlanGewechselt() { NeueDaten(); }
};

class TEditorFahrplanDaten : public TFahrplanDaten {
 public:
  TEditorFahrplanDaten() = default;

  // Not owned; nullptr: none.
  void SetEditorFenster(TEditorFensterVerwaltung *e) { editoren_ = e; }
  TEditorFensterVerwaltung *EditorFenster() const { return editoren_; }
  void SetNetzAnzeige(TNetzAnzeige *n) { netz_ = n; }

  void LinienVeraendert() override;
  // The timetable windows take the new data, the network window is rebuilt.
  void NetzVeraendert() override;
  // The timetable windows repaint.
  void ZuegeVeraendert() override;
  // Ends a train entry first, then empties the plan; the timetable windows
  // follow (the windows of the lines are gone).
  void ReInit() override;

  // Loads a plan file through the base version (the plan is empty after a
  // failure, the user was told why); the timetable windows then take the new data.
  bool DateiLaden(std::string_view dateiname) override;
  bool DateiLaden(const QString &dateiname);
  // Writes the plan; on failure the user is told why and the plan stays changed.
  bool DateiSichern(const QString &dateiname);

 private:
  TEditorFensterVerwaltung *editoren_ = nullptr;
  TNetzAnzeige *netz_ = nullptr;
};

// The one plan document of the editor (exists from before the frame until after it).
TEditorFahrplanDaten &FahrplanDaten();
bool FahrplanDatenVorhanden();
// Registers the document as the one of the program (nullptr: none).
void SetFahrplanDaten(TEditorFahrplanDaten *daten);
