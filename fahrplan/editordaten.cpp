/*
 * Ties the plan's change hooks to the editor windows, an observer and the undo history. A reported
 * change reaches aenderungGemeldet, which captures it at once, leaves it to the open step, or
 * marks it in offen_ while an entry or drag runs. Undo and redo share schritt, which captures what
 * is pending before it moves through the history. Emptying or loading a plan starts the history
 * afresh, and saving marks the present state as the saved one.
 */
#include "editordaten.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include "datei.h"
#include "interr.h"
#include "platform/messagebox.h"
#include "platform/text.h"

namespace {
std::string dateiPfad(const QString &name) { return QFile::encodeName(name).toStdString(); }
}  // namespace

namespace {
// The name of a change outside any step (Windows-1252).
const char *const OhneSchritt = "\xC4nderung";
}  // namespace

// The history needs a starting state, here the new plan, against which the first capture is
// compared.
TEditorFahrplanDaten::TEditorFahrplanDaten() { verlauf_.Zuruecksetzen(*this); }

TEditorFahrplanDaten::~TEditorFahrplanDaten() = default;

void TEditorFahrplanDaten::geaendert(TPlanTeil teil) {
  if (beobachter_) beobachter_->Geaendert(teil);
}

void TEditorFahrplanDaten::LinienVeraendert() {
  TFahrplanDaten::LinienVeraendert();
  aenderungGemeldet();
  geaendert(TPlanTeil::netz);
}

void TEditorFahrplanDaten::NetzVeraendert() {
  TFahrplanDaten::NetzVeraendert();
  if (editoren_) editoren_->EditorenNeueDaten();
  if (netz_) netz_->NeueDaten();
  aenderungGemeldet();
  geaendert(TPlanTeil::netz);
}

void TEditorFahrplanDaten::ZuegeVeraendert() {
  TFahrplanDaten::ZuegeVeraendert();
  if (editoren_) editoren_->EditorenNeuZeichnen();
  aenderungGemeldet();
  geaendert(TPlanTeil::zuege);
}

// No base hook runs here, so Veraendert is set by hand.
void TEditorFahrplanDaten::BahnhofVerschoben() {
  Veraendert = true;
  aenderungGemeldet();
  geaendert(TPlanTeil::netz);
}

void TEditorFahrplanDaten::ReInit() {
  // The observer and a running train entry must be dealt with while the old plan still exists; the
  // base call then empties it.
  if (beobachter_) beobachter_->Schliesst();
  if (editoren_) editoren_->ZugEingabeBeenden();
  TFahrplanDaten::ReInit();
  // The lines are gone, and their timetable windows with them.
  if (editoren_) editoren_->EditorenNeueDaten();
  if (netz_) netz_->PlanGewechselt();
  verlaufNeu();
  if (beobachter_ && !laedt_) beobachter_->Gewechselt();
}

bool TEditorFahrplanDaten::DateiLaden(std::string_view dateiname) {
  // With laedt_ set, a ReInit during the base load does not send Gewechselt; it goes out once
  // below, after the windows and the history have followed, and after a failed load too.
  laedt_ = true;
  const bool ok = TFahrplanDaten::DateiLaden(dateiname);
  laedt_ = false;
  if (editoren_) editoren_->EditorenNeueDaten();
  if (netz_) netz_->PlanGewechselt();
  verlaufNeu();
  if (beobachter_) beobachter_->Gewechselt();
  return ok;
}

void TEditorFahrplanDaten::verlaufNeu() {
  ++aenderungen_;
  // A change still pending belonged to the former plan and must not become a step of the new one.
  offen_ = false;
  verlauf_.Zuruecksetzen(*this);
  gemeldet();
}

void TEditorFahrplanDaten::gemeldet() {
  if (beobachter_) beobachter_->VerlaufNeu();
}

void TEditorFahrplanDaten::aenderungGemeldet() {
  ++aenderungen_;
  // A check index kept for a live check describes the plan before the change.
  CheckIndexVerwerfen();
  // Inside a step the outermost SchrittSchliessen does the capturing.
  if (tiefe_ > 0) return;
  // Outside any step: the safety net takes it now, or once the entry or drag
  // in progress is over.
  if (Beschaeftigt()) {
    // A drag may report many changes; only the first one tells the observer.
    if (!offen_) gemeldet();
    offen_ = true;
    return;
  }
  erfassen(OhneSchritt);
}

void TEditorFahrplanDaten::erfassen(const std::string &name) {
  // Cleared even if Erfassen finds no difference: a reported change that left the plan as it was
  // is settled without a step. With a difference the counter rises again, so one hook outside any
  // step takes it from 5 to 7.
  offen_ = false;
  if (verlauf_.Erfassen(*this, name)) {
    ++aenderungen_;
    gemeldet();
  }
}

void TEditorFahrplanDaten::SchrittOeffnen(std::string name) {
  // Only the outermost call goes on; the name of a nested step is dropped. Since tiefe_ is already
  // 1 below, Abgleichen would refuse as busy, hence the direct call of erfassen.
  if (tiefe_++ > 0) return;
  // What changed before the action, outside any step, is not its change.
  if (offen_) erfassen(OhneSchritt);
  schrittName_ = std::move(name);
}

void TEditorFahrplanDaten::SchrittBenennen(std::string name) {
  if (tiefe_ > 0) schrittName_ = std::move(name);
}

void TEditorFahrplanDaten::SchrittSchliessen() {
  FP_ASSERT(tiefe_ > 0, ie_Zustand);
  // Closing a nested step (2 to 1) captures nothing. The last close captures without asking
  // Beschaeftigt, so the step is taken even if a window still reports a drag.
  if (--tiefe_ > 0) return;
  erfassen(schrittName_);
}

void TEditorFahrplanDaten::Abgleichen() {
  if (!Beschaeftigt()) erfassen(OhneSchritt);
}

bool TEditorFahrplanDaten::Beschaeftigt() const {
  return tiefe_ > 0 || (editoren_ && editoren_->Beschaeftigt()) || (netz_ && netz_->Beschaeftigt());
}

bool TEditorFahrplanDaten::KannRueckgaengig() const {
  if (Beschaeftigt()) return false;
  // A pending change counts as undoable, because schritt turns it into a step first; for the same
  // reason it rules out redo.
  return offen_ || verlauf_.KannRueckgaengig();
}

bool TEditorFahrplanDaten::KannWiederherstellen() const {
  if (Beschaeftigt()) return false;
  return !offen_ && verlauf_.KannWiederherstellen();
}

std::string TEditorFahrplanDaten::RueckgaengigName() {
  // Captured first, so that the hint names the step that undo would really take.
  if (offen_) Abgleichen();
  return verlauf_.RueckgaengigName();
}

std::string TEditorFahrplanDaten::WiederherstellenName() {
  if (offen_) Abgleichen();
  return verlauf_.WiederherstellenName();
}

void TEditorFahrplanDaten::zeitspanne(std::size_t pos, std::size_t anzahl, int &von, int &bis) const {
  for (std::size_t i = pos; i < pos + anzahl && i < ZuegeGetAnzahl(); ++i) {
    // pos counts from 0, the train numbers from 1: pos 0 is train 1. A train without stops leaves
    // von and bis alone.
    const TZug &z = *ZugArray.GetZug(static_cast<uint16_t>(i + 1));
    for (uint16_t j = 1; j <= z.GetAnzahl(); ++j) {
      von = std::min<int>(von, std::min(z.GetRec(j)->anZeit, z.GetRec(j)->abZeit));
      bis = std::max<int>(bis, std::max(z.GetRec(j)->anZeit, z.GetRec(j)->abZeit));
    }
  }
}

bool TEditorFahrplanDaten::Rueckgaengig() { return schritt(true); }

bool TEditorFahrplanDaten::Wiederherstellen() { return schritt(false); }

bool TEditorFahrplanDaten::schritt(bool rueck) {
  if (Beschaeftigt()) return false;
  // A change no hook reported yet is a step of its own first.
  Abgleichen();
  if (rueck ? !verlauf_.KannRueckgaengig() : !verlauf_.KannWiederherstellen()) return false;
  // Only now, when the step is sure to happen: a refused undo keeps the selection.
  if (editoren_) editoren_->AuswahlVerwerfen();
  // A step of trains only repaints their time spans before and after.
  std::size_t pos = 0, anzahl = 0;
  // An empty span to start with, which the first stop replaces: arrival 480 and departure 485 give
  // 480..485.
  int von = 1440, bis = 0;
  const bool nurZuege = verlauf_.NurZuege(rueck, pos, anzahl);
  const std::size_t vorher = ZuegeGetAnzahl();
  if (nurZuege) zeitspanne(pos, anzahl, von, bis);
  const TUmbau art = rueck ? verlauf_.Rueckgaengig(*this) : verlauf_.Wiederherstellen(*this);
  // The step may have added or removed trains, so the count is corrected by the difference: 2
  // trains in a plan of 10 that shrinks to 9 leave 2 + 9 - 10 = 1 to look at.
  if (nurZuege) zeitspanne(pos, anzahl + ZuegeGetAnzahl() - vorher, von, bis);
  ++aenderungen_;
  // Asked after the history has moved, so undoing back to the saved state clears the flag.
  Veraendert = !verlauf_.AmGesichertenStand();
  switch (art) {
    case TUmbau::nichts: break;
    case TUmbau::zuege:
      if (editoren_) {
        if (nurZuege)
          editoren_->EditorenZeitspanneNeuZeichnen(von, bis);
        else
          editoren_->EditorenNeuZeichnen();
      }
      geaendert(TPlanTeil::zuege);
      break;
    case TUmbau::bahnhoefe:
    case TUmbau::ganz:
      if (editoren_) editoren_->EditorenNeueDaten();
      if (netz_) netz_->NeueDaten();
      geaendert(TPlanTeil::netz);
      break;
  }
  gemeldet();
  return true;
}

bool TEditorFahrplanDaten::DateiLaden(const QString &dateiname) {
  const std::string pfad = dateiPfad(dateiname);
  // The string_view picks the virtual overload; pfad must outlive the call. A failed load keeps
  // the former stamp.
  const bool ok = DateiLaden(std::string_view(pfad));
  if (ok) stempeln(dateiname);
  return ok;
}

void TEditorFahrplanDaten::stempeln(const QString &datei) {
  const QFileInfo fi(datei);
  StempelDatei = datei;
  StempelZeit = fi.exists() ? fi.lastModified().toMSecsSinceEpoch() : -1;
  StempelGroesse = fi.exists() ? fi.size() : -1;
}

void TEditorFahrplanDaten::AlsVeraendertMarkieren() {
  offen_ = false;
  verlauf_.Zuruecksetzen(*this);
  Veraendert = true;
  // Without a saved state in the history, no undo or redo can set Veraendert back to false until
  // DateiSichern marks one.
  verlauf_.KeinGesicherterStand();
  ++aenderungen_;
  gemeldet();
}

bool TEditorFahrplanDaten::DateiSichern(const QString &dateiname) {
  std::string grund;
  if (PlanDateiSichern(*this, dateiPfad(dateiname), &grund)) {
    stempeln(dateiname);
    // Pending changes are in the file just written, so they must be captured before Gesichert
    // marks the state.
    if (tiefe_ == 0) erfassen(OhneSchritt);
    verlauf_.Gesichert();
    gemeldet();
    return true;
  }
  platform::MessageBox(nullptr,
                       QStringLiteral("Der Fahrplan konnte nicht in die Datei \"%1\" gesichert werden:\r%2")
                           .arg(dateiname, platform::fromCp1252(grund)),
                       QStringLiteral("Fehler beim Sichern"),
                       platform::MB_OK | platform::MB_ICONSTOP | platform::MB_TASKMODAL);
  return false;
}
