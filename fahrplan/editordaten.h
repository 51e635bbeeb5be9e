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

class QObject;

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
  // Every hook reports a change; the changes reported while one event is
  // handled become one step, taken when control is back in the event loop
  // (or by Abgleichen, which takes a pending step at once). Abgleichen also
  // finds a change that no hook reported and makes it a step.
  void Abgleichen();
  // Refused (false) while a train is entered or dragged, or with no step.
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
  bool beschaeftigt() const;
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
  bool offen_ = false;
  std::unique_ptr<QObject> kontext_;
};
