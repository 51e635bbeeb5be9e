// The editor's plan document: the plan data with change hooks that refresh the
// editor's windows.
#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "fahrplandaten.h"
#include "undo.h"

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
  // Only trains within the time span von..bis changed: every timetable window
  // repaints that span (and its colour bar).
  virtual void EditorenZeitspanneNeuZeichnen(int von, int bis) {
    (void)von, (void)bis;
    EditorenNeuZeichnen();
  }
  // A train entry that is running ends without a train.
  virtual void ZugEingabeBeenden() = 0;
  // A train is being entered or dragged.
  virtual bool Beschaeftigt() const { return false; }
  // The drag selection goes (its train numbers may name other trains next).
  virtual void AuswahlVerwerfen() {}
};

// The network window, as the document sees it.
class TNetzAnzeige {
 public:
  virtual ~TNetzAnzeige() = default;
  virtual void NeueDaten() = 0;
  // A station is being dragged.
  virtual bool Beschaeftigt() const { return false; }
  // The plan was emptied or another one loaded.
  virtual void PlanGewechselt() { NeueDaten(); }
};

// Which part of the plan a reported change touched.
enum class TPlanTeil : uint8_t { zuege, netz };

// What follows the document from outside the windows it knows by name (the
// editor session, which passes it on as signals).
class TPlanBeobachter {
 public:
  virtual ~TPlanBeobachter() = default;
  // After a change hook, or an undo or redo step.
  virtual void Geaendert(TPlanTeil teil) = 0;
  // Before the plan is emptied or replaced, and after.
  virtual void Schliesst() = 0;
  virtual void Gewechselt() = 0;
  // The history or its availability changed.
  virtual void VerlaufNeu() = 0;
};

class TEditorFahrplanDaten : public TFahrplanDaten {
 public:
  TEditorFahrplanDaten();
  ~TEditorFahrplanDaten() override;

  // Not owned; nullptr: none.
  void SetEditorFenster(TEditorFensterVerwaltung *e) { editoren_ = e; }
  TEditorFensterVerwaltung *EditorFenster() const { return editoren_; }
  void SetNetzAnzeige(TNetzAnzeige *n) { netz_ = n; }
  void SetBeobachter(TPlanBeobachter *b) { beobachter_ = b; }

  void LinienVeraendert() override;
  // The timetable windows take the new data, the network window is rebuilt.
  void NetzVeraendert() override;
  // The timetable windows repaint.
  void ZuegeVeraendert() override;
  // A station's place in the network changed (the network window drew it):
  // only the plan's observers are told; the timetable windows do not show it.
  void BahnhofVerschoben();
  // Ends a train entry first, then empties the plan; the timetable windows
  // follow (the windows of the lines are gone).
  void ReInit() override;

  // Loads a plan file through the base version (the plan is empty after a
  // failure, the user was told why); the timetable windows then take the new data.
  bool DateiLaden(std::string_view dateiname) override;
  bool DateiLaden(const QString &dateiname);
  // Writes the plan; on failure the user is told why and the plan stays changed.
  bool DateiSichern(const QString &dateiname);

  // ---- undo and redo ----
  // A user action opens a named step (TSchritt, schritt.h): whatever changes
  // the plan until the outermost step closes is one step of that name, taken
  // when it closes (no change: no step). Nested steps belong to the outermost.
  // Name: Windows-1252.
  void SchrittOeffnen(std::string name);
  void SchrittBenennen(std::string name);
  void SchrittSchliessen();
  bool SchrittOffen() const { return tiefe_ > 0; }
  // The safety net: a change made outside any step (a hook reported it, or
  // none did) becomes a step "Änderung" here; undo, redo, the hints and the
  // recovery copy call it first. Nothing while a step is open or the plan is busy.
  void Abgleichen();
  // A train is entered or dragged, a station dragged, or a step is open:
  // what is half made is no step yet.
  bool Beschaeftigt() const;
  // Refused (false) while busy, or with no step.
  bool KannRueckgaengig() const;
  bool KannWiederherstellen() const;
  // The step's names for the hints (Windows-1252), empty when none.
  std::string RueckgaengigName();
  std::string WiederherstellenName();
  // Back to the state before the last step, or forward again; every window
  // shows the result. At the saved state the plan counts as unchanged, at any
  // other as changed. False when refused.
  bool Rueckgaengig();
  bool Wiederherstellen();
  const TUndoVerlauf &Verlauf() const { return verlauf_; }

  // Counts reported changes, undo steps and loads: tells whether a recovery
  // copy still holds the plan.
  uint64_t AenderungsStand() const { return aenderungen_; }
  // The plan file as last read or written: name, modification time (ms since
  // the epoch) and size; -1 when not known.
  QString StempelDatei;
  qint64 StempelZeit = -1;
  qint64 StempelGroesse = -1;
  // A plan taken from elsewhere than its file (a recovery copy, an import):
  // the history starts here, the plan counts as changed, and no state of the
  // history is the one on disk.
  void AlsVeraendertMarkieren();

 private:
  void aenderungGemeldet();
  void verlaufNeu();
  void gemeldet();
  bool schritt(bool rueck);
  void erfassen(const std::string &name);
  // The time span of the trains pos..pos+anzahl-1, widened into von..bis.
  void zeitspanne(std::size_t pos, std::size_t anzahl, int &von, int &bis) const;

  TEditorFensterVerwaltung *editoren_ = nullptr;
  TNetzAnzeige *netz_ = nullptr;
  TPlanBeobachter *beobachter_ = nullptr;
  bool laedt_ = false;  // inside DateiLaden: its ReInit tells no change of plan yet
  void geaendert(TPlanTeil teil);
  void stempeln(const QString &datei);
  TUndoVerlauf verlauf_;
  uint64_t aenderungen_ = 0;
  bool offen_ = false;  // a hook reported a change outside any step
  int tiefe_ = 0;       // open steps
  std::string schrittName_;
};
