/*
 * Builds option dialogs whose controls point straight at fields of TEinstellungen, runs them, and
 * after OK passes the new values on to the windows concerned. The settings object must therefore
 * outlive the dialog.
 */
#include "optionen.h"

#include "sitzung.h"
#include "uikit/buttonzeile.h"
#include "uikit/mdiwindow.h"
#include "uikit/statuszeile.h"
#include "ui_allgemeineoptionen.h"
#include "ui_druckoptionen.h"
#include "ui_editoroptionen.h"
#include "uikit/options.h"

// Each option control registers itself with its dialog, which owns it.
std::unique_ptr<TOptionDialog> EditorOptionenDialog(QWidget *parent, TEinstellungen &e) {
  // The numbers name controls within this one template; 102 means another control in
  // AllgOptionenDialog.
  auto d = std::make_unique<TOptionDialog>(parent, UiTemplate<Ui::editoroptionen>(), 0);
  new TEnumOptionControl(d.get(), 102, &e.ZeitZoom);
  new TEnumOptionControl(d.get(), 111, &e.ZeitRaster);
  new TBoolOptionControl(d.get(), 120, &e.AutoCheck);
  new TBoolOptionControl(d.get(), 130, &e.FarbBalkenZeigen);
  return d;
}

std::unique_ptr<TOptionDialog> AllgOptionenDialog(QWidget *parent, TEinstellungen &e) {
  auto d = std::make_unique<TOptionDialog>(parent, UiTemplate<Ui::allgemeineoptionen>(), 0);
  new TEnumOptionControl(d.get(), 102, &e.ButtonZeilePosition);
  new TBoolOptionControl(d.get(), 107, &e.StatusZeileDa);
  return d;
}

std::unique_ptr<TOptionDialog> DruckOptionenDialog(QWidget *parent, TEinstellungen &e) {
  auto d = std::make_unique<TOptionDialog>(parent, UiTemplate<Ui::druckoptionen>(), 0);
  new TStringOptionControl(d.get(), 101, &e.DruckKommando);
  return d;
}

bool ExecuteEditorOptionen(QWidget *parent, TEditorSitzung &sitzung) {
  // The dialog is a temporary, gone at the end of this condition, so the windows are refreshed
  // only after it has been destroyed.
  if (EditorOptionenDialog(parent, sitzung.Einstellungen())->Execute() != TDialog::IDOK) return false;
  // Without a window manager there is nothing to refresh, and the answer is still true.
  if (TEditorFensterVerwaltung *f = sitzung.Plan().EditorFenster()) f->EditorenNeueDaten();
  return true;
}

// Reads only the settings, no dialog, which is why it also serves at start.
void AllgOptionenAnwenden(TNewMDIWindow *frame, const TEinstellungen &e) {
  frame->ButtonZeile->SetPosition(e.ButtonZeilePosition.Position());
  frame->StatusZeile->SetSichtbar(e.StatusZeileDa.GetValue());
}

bool ExecuteAllgOptionen(TNewMDIWindow *frame, TEinstellungen &e) {
  // Anything but OK leaves the frame as it is.
  if (AllgOptionenDialog(frame, e)->Execute() != TDialog::IDOK) return false;
  AllgOptionenAnwenden(frame, e);
  return true;
}

// No window depends on this setting, so the answer is all that is left to do.
bool ExecuteDruckOptionen(QWidget *parent, TEinstellungen &e) {
  return DruckOptionenDialog(parent, e)->Execute() == TDialog::IDOK;
}
