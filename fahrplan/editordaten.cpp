#include "editordaten.h"

#include <QFile>

#include "datei.h"
#include "interr.h"
#include "platform/messagebox.h"
#include "platform/text.h"

namespace {
TEditorFahrplanDaten *g_daten = nullptr;

std::string dateiPfad(const QString &name) { return QFile::encodeName(name).toStdString(); }
}  // namespace

void TEditorFahrplanDaten::LinienVeraendert() { TFahrplanDaten::LinienVeraendert(); }

void TEditorFahrplanDaten::NetzVeraendert() {
  TFahrplanDaten::NetzVeraendert();
  if (editoren_) editoren_->EditorenNeueDaten();
  if (netz_) netz_->NeueDaten();
}

void TEditorFahrplanDaten::ZuegeVeraendert() {
  TFahrplanDaten::ZuegeVeraendert();
  if (editoren_) editoren_->EditorenNeuZeichnen();
}

void TEditorFahrplanDaten::ReInit() {
  if (editoren_) editoren_->ZugEingabeBeenden();
  TFahrplanDaten::ReInit();
  // The lines are gone, and their timetable windows with them.
  if (editoren_) editoren_->EditorenNeueDaten();
  if (netz_) netz_->PlanGewechselt();
}

bool TEditorFahrplanDaten::DateiLaden(std::string_view dateiname) {
  const bool ok = TFahrplanDaten::DateiLaden(dateiname);
  if (editoren_) editoren_->EditorenNeueDaten();
  if (netz_) netz_->PlanGewechselt();
  return ok;
}

bool TEditorFahrplanDaten::DateiLaden(const QString &dateiname) {
  const std::string pfad = dateiPfad(dateiname);
  return DateiLaden(std::string_view(pfad));
}

bool TEditorFahrplanDaten::DateiSichern(const QString &dateiname) {
  std::string grund;
  if (PlanDateiSichern(*this, dateiPfad(dateiname), &grund)) return true;
  platform::MessageBox(nullptr,
                       QStringLiteral("Der Fahrplan konnte nicht in die Datei \"%1\" gesichert werden:\r%2")
                           .arg(dateiname, platform::fromCp1252(grund)),
                       QStringLiteral("Fehler beim Sichern"),
                       platform::MB_OK | platform::MB_ICONSTOP | platform::MB_TASKMODAL);
  return false;
}

TEditorFahrplanDaten &FahrplanDaten() {
  FP_ASSERT(g_daten != nullptr, ie_Zustand);
  return *g_daten;
}

bool FahrplanDatenVorhanden() { return g_daten != nullptr; }

void SetFahrplanDaten(TEditorFahrplanDaten *daten) { g_daten = daten; }
