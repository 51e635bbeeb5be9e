/*
 * Ties the plan, its timetable windows and the frame together. Registering a frame builds the
 * lines and makes them the plan's editor window; unregistering undoes this before the lines are
 * destroyed. The plan reports changes back through the observer interface, and the session passes
 * them on as Qt signals.
 */
#include "sitzung.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>

#include "modul.h"
#include "uikit/mdiwindow.h"

// Members are built in declaration order, so plan_ and einstellungen_ exist before modul_ receives
// them.
TEditorSitzung::TEditorSitzung() : modul_(plan_, einstellungen_) { plan_.SetBeobachter(this); }

TEditorSitzung::~TEditorSitzung() {
  RahmenAbmelden();
  // The members are destroyed after this body, so the plan must no longer call back into the
  // session.
  plan_.SetBeobachter(nullptr);
}

TBahnhofsDatenbank *TEditorSitzung::OffeneDatenbank() {
  return BahnhofImporteGebunden() && datenbank_.IsOpen() ? &datenbank_ : nullptr;
}

void TEditorSitzung::RahmenAnmelden(TNewMDIWindow *frame) {
  // Cleared before the lines are destroyed, and only if the plan still points to these.
  if (linien_ && plan_.EditorFenster() == linien_.get()) plan_.SetEditorFenster(nullptr);
  linien_.reset();
  rahmen_ = frame;
  linien_ = std::make_unique<TEditorLinien>(Modul(), frame);
  plan_.SetEditorFenster(linien_.get());
  linien_->EditorenNeueDaten();
}

void TEditorSitzung::RahmenAbmelden() {
  netz_ = nullptr;
  plan_.SetNetzAnzeige(nullptr);
  if (linien_ && plan_.EditorFenster() == linien_.get()) plan_.SetEditorFenster(nullptr);
  // The timetable windows go with their lines, before the document area.
  linien_.reset();
  rahmen_ = nullptr;
}

TEditorFenster *TEditorSitzung::EditorFenster(uint16_t nr) const {
  return linien_ ? linien_->Lines.GetEditor(nr) : nullptr;
}

void TEditorSitzung::FensterZeigen(TFahrplanMDIchild *fenster) {
  fenster->show();
  if (QMdiSubWindow *sub = fenster->SubWindow())
    if (QMdiArea *mdi = sub->mdiArea()) mdi->setActiveSubWindow(sub);
}

void TEditorSitzung::EingabeUndZiehenBeenden() {
  TTimetableModul &m = Modul();
  if (!m.InsertZug.Idle()) m.InsertZug.Reset();
  if (m.DragZug.DragAndDrop) {
    m.DragZug.DragAndDrop = false;
    m.DragZug.KillCursor();
  }
}

bool TEditorSitzung::EingabeZugHaeltIn(uint16_t bf, uint16_t *hoechstesGleis) const {
  // Set before the early return, so the caller reads 0 when no train is being entered.
  if (hoechstesGleis) *hoechstesGleis = 0;
  const TTimetableModul &m = Modul();
  if (m.InsertZug.Idle()) return false;
  const Tnode *k = plan_.NetzGraph.GetKnoten(bf);
  bool haelt = false;
  for (const RHalt &h : m.InsertZug.EditierterZug.Halte)
    if (k && h.Ort.Knoten == k) {
      // No early exit: stops here on tracks 2 and 4 must give 4.
      haelt = true;
      if (hoechstesGleis) *hoechstesGleis = std::max(*hoechstesGleis, h.Ort.Gleis);
    }
  return haelt;
}

bool TEditorSitzung::Beschaeftigt() const {
  const TTimetableModul &m = Modul();
  return !m.InsertZug.Idle() || !m.DragZug.Idle();
}

void TEditorSitzung::Geaendert(TPlanTeil teil) {
  // Any part other than trains is reported as a network change.
  if (teil == TPlanTeil::zuege)
    emit ZuegeGeaendert();
  else
    emit NetzGeaendert();
  emit PlanGeaendert();
}
