/*
 * Connects the database's station record with the shared station editor. A station is converted to
 * editor data, edited there and written back when the user confirms.
 */
#include "stationseditor.h"

TBfEditDaten AlsEditDaten(const bf::TBfBahnhof &station) {
  TBfEditDaten e;
  e.Name = bf::GetName(station.Daten);
  e.KurzName = bf::GetKurzName(station.Daten);
  e.Eigner = bf::GetEigner(station.Daten);
  e.Strecken = station.Daten.Strecken;
  e.ReglerFarben = ReglerAnzahl2Set(station.Daten.ReglerFarben);
  for (const RBfGleisDaten &g : station.Gleise) e.Gleise.push_back({g.Nutzlaenge, bf::GetBezeichnung(g)});
  // An empty text leaves Info unset; AusEditDaten turns unset back into an empty string.
  if (!station.Info.empty()) e.Info = station.Info;
  return e;
}

void AusEditDaten(const TBfEditDaten &e, bf::TBfBahnhof &station) {
  bf::SetName(station.Daten, e.Name);
  bf::SetKurzName(station.Daten, e.KurzName);
  bf::SetEigner(station.Daten, e.Eigner);
  station.Daten.Strecken = e.Strecken;
  // Only 3..5 may reach the file: its reader refuses any other count.
  if (const int n = ReglerSet2Anzahl(e.ReglerFarben); n != 0)
    station.Daten.ReglerFarben = static_cast<uint8_t>(n);
  else if (station.Daten.ReglerFarben < 3 || station.Daten.ReglerFarben > 5)
    station.Daten.ReglerFarben = 5;
  // The tracks are rebuilt from the editor's list, so removed or reordered ones need no matching.
  station.Gleise.clear();
  for (const RBfGleis &g : e.Gleise) station.Gleise.push_back(bf::MacheGleis(g.Bezeichnung, g.Nutzlaenge));
  station.Info = e.Info.value_or(std::string());
}

TBahnhofsBrowser::TEditor DatenbankBahnhofsEditor() {
  return [](QWidget *parent, bf::TBfBahnhof &station, uint16_t minGleise) {
    // The editor works on e, so a cancel leaves station as it was.
    TBfEditDaten e = AlsEditDaten(station);
    if (!ExecuteBahnhofsEditor(parent, e, DatenbankFeldLaengen, minGleise)) return false;
    AusEditDaten(e, station);
    return true;
  };
}
