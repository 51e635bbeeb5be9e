// The editor session: everything one run of the editor works on, in one
// object that the program start makes and hands to every window and dialog
// that needs it. Nothing of it is reached through a global.
#pragma once

#include <QObject>

#include <cstdint>
#include <memory>

#include "datenbank.h"
#include "editordaten.h"
#include "editoren.h"
#include "einstellungen.h"
#include "farben.h"
#include "netzbild.h"

class QMdiSubWindow;
class TEditorFenster;
class TFahrplanMDIchild;
class TNetzFenster;
class TNewMDIWindow;
class TNotfallkopie;
class TTimetableModul;

class TEditorSitzung : public QObject, private TPlanBeobachter {
  Q_OBJECT
 public:
  // Reads the settings, makes the drawing colours, the database link (closed),
  // an empty plan and the timetable module (its pointers and fonts).
  TEditorSitzung();
  ~TEditorSitzung() override;
  TEditorSitzung(const TEditorSitzung &) = delete;
  TEditorSitzung &operator=(const TEditorSitzung &) = delete;

  TEinstellungen &Einstellungen() { return einstellungen_; }
  const TEinstellungen &Einstellungen() const { return einstellungen_; }
  const TFarbWerkzeuge &Farben() const { return farben_; }
  TBahnhofsDatenbank &Datenbank() { return datenbank_; }
  const TBahnhofsDatenbank &Datenbank() const { return datenbank_; }
  // The open database, or nullptr (imports not bound, or none open).
  TBahnhofsDatenbank *OffeneDatenbank();
  // The plan document with its undo history (Plan().Verlauf()).
  TEditorFahrplanDaten &Plan() { return plan_; }
  const TEditorFahrplanDaten &Plan() const { return plan_; }
  // Train entry, dragging, pointers and fonts of the timetable windows.
  TTimetableModul &Modul() { return modul_.Modul(); }
  const TTimetableModul &Modul() const { return modul_.Modul(); }

  // ---- the frame and its windows ----
  // The frame registers itself when it is made: the plan's lines get their
  // timetable windows in it. Abmelden closes them (before the frame goes).
  void RahmenAnmelden(TNewMDIWindow *frame);
  void RahmenAbmelden();
  TNewMDIWindow *Rahmen() const { return rahmen_; }
  // The plan's lines with their timetable windows (nullptr without a frame).
  TEditorLinien *Linien() const { return linien_.get(); }
  // The timetable window of line nr (1-based, plan order), or nullptr.
  TEditorFenster *EditorFenster(uint16_t nr) const;
  // The network window, once the frame has made it (it registers itself).
  TNetzFenster *NetzFenster() const { return netz_; }
  void SetNetzFenster(TNetzFenster *n) { netz_ = n; }
  // Shows a document window made on Rahmen() and makes it the active one.
  static void FensterZeigen(TFahrplanMDIchild *fenster);

  // ---- the train being entered and the drag ----
  // Ends a train entry and a drag in progress (before stations change).
  void EingabeUndZiehenBeenden();
  // Whether the train being entered stops at station bf, and the highest
  // track it uses there.
  bool EingabeZugHaeltIn(uint16_t bf, uint16_t *hoechstesGleis = nullptr) const;
  // A train is being entered or dragged.
  bool Beschaeftigt() const;

  // ---- program-wide state of the network window ----
  // The box size of the network's stations: starts at 10 x 10, only grows.
  RRechteckGroesse NetzRechteck;
  // The number in the default name of the next line.
  uint16_t LinieZaehler = 1;

  // ---- crash recovery ----
  // The recovery copy of this run (nullptr: none; the program start makes
  // one). The session owns it; it is handed over as a unique_ptr where its
  // type is known, so that the session needs no more of it.
  TNotfallkopie *Notfallkopie() const { return notfallkopie_.get(); }
  void SetNotfallkopie(std::shared_ptr<TNotfallkopie> k) { notfallkopie_ = std::move(k); }

 signals:
  // After every change that a hook reported or an undo or redo made: trains
  // only, the network (stations, edges or lines), and either of them.
  void ZuegeGeaendert();
  void NetzGeaendert();
  void PlanGeaendert();
  // The plan is about to be emptied or replaced (a new plan, an open, an
  // import): drop anything that points into it.
  void PlanSchliesst();
  // The plan was emptied or replaced; take everything anew.
  void PlanGewechselt();
  // The undo history or its availability changed.
  void VerlaufGeaendert();

 private:
  void Geaendert(TPlanTeil teil) override;
  void Schliesst() override { emit PlanSchliesst(); }
  void Gewechselt() override { emit PlanGewechselt(); }
  void VerlaufNeu() override { emit VerlaufGeaendert(); }

  TEinstellungen einstellungen_;
  TFarbWerkzeuge farben_;
  TBahnhofsDatenbank datenbank_;
  TEditorFahrplanDaten plan_;
  TEditorModul modul_;
  TNewMDIWindow *rahmen_ = nullptr;
  TNetzFenster *netz_ = nullptr;
  std::unique_ptr<TEditorLinien> linien_;
  std::shared_ptr<TNotfallkopie> notfallkopie_;
};
