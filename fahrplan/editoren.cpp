#include "editoren.h"

#include <algorithm>

#include "einstellungen.h"
#include "farben.h"
#include "interr.h"
#include "listdialoge.h"
#include "modul.h"
#include "platform/text.h"

namespace {
TEditorModul *instanz = nullptr;
}  // namespace

TZeitZoom TEditorOptionen::ZeitZoom() const {
  if (!TEinstellungen::Vorhanden()) return Zoom_eins;
  return static_cast<TZeitZoom>(std::clamp(TEinstellungen::Instanz().ZeitZoom.GetValue(), 0, 3));
}

TZeitRaster TEditorOptionen::ZeitRaster() const {
  if (!TEinstellungen::Vorhanden()) return Raster_1;
  return static_cast<TZeitRaster>(std::clamp(TEinstellungen::Instanz().ZeitRaster.GetValue(), 0, 3));
}

bool TEditorOptionen::AutoCheck() const {
  return !TEinstellungen::Vorhanden() || TEinstellungen::Instanz().AutoCheck.GetValue();
}

bool TEditorOptionen::FarbBalkenZeigen() const {
  return !TEinstellungen::Vorhanden() || TEinstellungen::Instanz().FarbBalkenZeigen.GetValue();
}

bool ZugStartenDialog(QWidget *owner, std::string &name, int &farbe) {
  QStringList farben;
  for (int f = 0; f < AnzahlEditorReglerFarben; ++f) farben << ReglerFarbeName(static_cast<TReglerFarbe>(f));
  QString text = platform::fromCp1252(name.substr(0, 255));
  int auswahl = 1;
  if (!MachEditListboxDialog(owner, QStringLiteral("Zug starten"), QStringLiteral("Zugname:"), text, 255,
                             QStringLiteral("Reglerfarbe"), auswahl, farben, 0))
    return false;
  name = platform::toCp1252(text);
  farbe = auswahl - 1;
  return true;
}

TEditorModul::TEditorModul() : modul_(std::make_unique<TTimetableModul>(plan_, optionen_)) {
  modul_->ZugStartenDialog = ZugStartenDialog;
  instanz = this;
}

TEditorModul::~TEditorModul() {
  if (instanz == this) instanz = nullptr;
}

TEditorModul &TEditorModul::Instanz() {
  FP_ASSERT(instanz != nullptr, ie_Zustand);
  return *instanz;
}

bool TEditorModul::Vorhanden() { return instanz != nullptr; }
