#include "editordaten.h"

#include <QCoreApplication>
#include <QFile>
#include <QDateTime>
#include <QFileInfo>
#include <QGuiApplication>
#include <QObject>

#include <algorithm>

#include "datei.h"
#include "interr.h"
#include "platform/messagebox.h"
#include "platform/text.h"

namespace {
std::string dateiPfad(const QString &name) { return QFile::encodeName(name).toStdString(); }
}  // namespace

TEditorFahrplanDaten::TEditorFahrplanDaten() : kontext_(std::make_unique<QObject>()) { verlauf_.Zuruecksetzen(*this); }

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

void TEditorFahrplanDaten::ReInit() {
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
  if (offen_) return;
  if (!QCoreApplication::instance()) {
    if (verlauf_.Erfassen(*this)) gemeldet();
    return;
  }
  offen_ = true;
  QMetaObject::invokeMethod(
      kontext_.get(), [this] { Abgleichen(); }, Qt::QueuedConnection);
  gemeldet();
}

void TEditorFahrplanDaten::Abgleichen() {
  offen_ = false;
  if (verlauf_.Erfassen(*this)) {
    ++aenderungen_;
    gemeldet();
  }
}

bool TEditorFahrplanDaten::beschaeftigt() const {
  // A train entered or dragged, or any mouse action still going on (a station
  // dragged in the network): what it has half made is no step yet.
  if (editoren_ && editoren_->Beschaeftigt()) return true;
  return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) &&
         QGuiApplication::mouseButtons() != Qt::NoButton;
}

bool TEditorFahrplanDaten::KannRueckgaengig() const {
  if (editoren_ && editoren_->Beschaeftigt()) return false;
  return offen_ || verlauf_.KannRueckgaengig();
}

bool TEditorFahrplanDaten::KannWiederherstellen() const {
  if (editoren_ && editoren_->Beschaeftigt()) return false;
  return !offen_ && verlauf_.KannWiederherstellen();
}

std::string TEditorFahrplanDaten::RueckgaengigName() {
  if (offen_ && !(editoren_ && editoren_->Beschaeftigt())) Abgleichen();
  return verlauf_.RueckgaengigName();
}

std::string TEditorFahrplanDaten::WiederherstellenName() {
  if (offen_ && !(editoren_ && editoren_->Beschaeftigt())) Abgleichen();
  return verlauf_.WiederherstellenName();
}

void TEditorFahrplanDaten::zeitspanne(std::size_t pos, std::size_t anzahl, int &von, int &bis) const {
  for (std::size_t i = pos; i < pos + anzahl && i < ZuegeGetAnzahl(); ++i) {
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
  if (beschaeftigt()) return false;
  // A change no hook reported yet is a step of its own first.
  Abgleichen();
  if (rueck ? !verlauf_.KannRueckgaengig() : !verlauf_.KannWiederherstellen()) return false;
  if (editoren_) editoren_->AuswahlVerwerfen();
  // A step of trains only repaints their time spans before and after.
  std::size_t pos = 0, anzahl = 0;
  int von = 1440, bis = 0;
  const bool nurZuege = verlauf_.NurZuege(rueck, pos, anzahl);
  const std::size_t vorher = ZuegeGetAnzahl();
  if (nurZuege) zeitspanne(pos, anzahl, von, bis);
  const TUmbau art = rueck ? verlauf_.Rueckgaengig(*this) : verlauf_.Wiederherstellen(*this);
  if (nurZuege) zeitspanne(pos, anzahl + ZuegeGetAnzahl() - vorher, von, bis);
  ++aenderungen_;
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
  verlauf_.KeinGesicherterStand();
  ++aenderungen_;
  gemeldet();
}

bool TEditorFahrplanDaten::DateiSichern(const QString &dateiname) {
  std::string grund;
  if (PlanDateiSichern(*this, dateiPfad(dateiname), &grund)) {
    stempeln(dateiname);
    Abgleichen();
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
