#include "optionen.h"

#include <string>

#include "platform/profile.h"

namespace {

constexpr const char *Abschnitt = "Bildoption";

bool GleichOhneFall(const std::string &a, const char *b) { return platform::profileNamesEqual(a, b); }

// The index of the text among the values, -1 when it matches none.
template <std::size_t N>
int Wahl(const char *schluessel, const char *vorgabe, const char *const (&werte)[N]) {
  std::string s = platform::profileString(Abschnitt, schluessel, vorgabe, QString::fromLatin1(DruckIni));
  if (s.size() > 80) s.resize(80);
  for (std::size_t i = 0; i < N; ++i)
    if (GleichOhneFall(s, werte[i])) return static_cast<int>(i);
  return -1;
}

int16_t Zahl(const char *schluessel, int vorgabe) {
  return static_cast<int16_t>(platform::GetPrivateProfileInt(Abschnitt, schluessel, vorgabe, DruckIni));
}

}  // namespace

void OptionenLaden(RBildOptionen &o) {
  static const char *const farbe[] = {"keine_Farbe", "Farbe_hinter", "Farbe_drunter"};
  static const char *const format[] = {"Hochformat", "Querformat"};
  static const char *const groesse[] = {"einseitig", "verteilt"};
  static const char *const drucken[] = {"nein", "ja"};
  if (const int i = Wahl("Farbe_dranschreiben", "keine_Farbe", farbe); i >= 0)
    o.FarbeSchreiben = static_cast<int16_t>(i);
  if (const int i = Wahl("Druckformat", "Hochformat", format); i >= 0) o.Querformat = i == 1;
  if (const int i = Wahl("Druckgroesse", "einseitig", groesse); i >= 0) o.Verteilt = i == 1;
  if (const int i = Wahl("Farbe_Drucken", "nein", drucken); i >= 0) o.FarbigDrucken = i == 1;
  if (const int i = Wahl("Kopfzeile", "ja", drucken); i >= 0) o.Kopfzeile = i == 1;
  o.Strichbreite = Zahl("Strichbreite", 4);
  o.RandOben = Zahl("RandOben", 4);
  o.RandUnten = Zahl("RandUnten", 4);
  o.RandLinks = Zahl("RandLinks", 4);
  o.RandRechts = Zahl("RandRechts", 4);
}

bool OptionenSchreiben(const ROptionenEintrag &e) {
  const QString datei = QString::fromLatin1(DruckIni);
  bool ok = true;
  auto schreiben = [&](const char *schluessel, const std::string &wert) {
    ok = platform::writeProfileString(Abschnitt, schluessel, wert, datei) && ok;
  };
  if (e.formatGesetzt) schreiben("Druckformat", e.Querformat ? "Querformat" : "Hochformat");
  schreiben("Farbe_dranschreiben", e.FarbeSchreiben == 1   ? "Farbe_hinter"
                                   : e.FarbeSchreiben == 2 ? "Farbe_drunter"
                                                           : "keine_Farbe");
  schreiben("Druckgroesse", e.Verteilt ? "verteilt" : "einseitig");
  schreiben("Farbe_Drucken", e.FarbigDrucken ? "ja" : "nein");
  schreiben("Kopfzeile", e.Kopfzeile ? "ja" : "nein");
  auto zahl = [&](const char *schluessel, int32_t v) {
    if (v != KeineZahl) schreiben(schluessel, std::to_string(v));
  };
  zahl("Strichbreite", e.Strichbreite);
  zahl("RandOben", e.RandOben);
  zahl("RandRechts", e.RandRechts);
  zahl("RandUnten", e.RandUnten);
  zahl("RandLinks", e.RandLinks);
  return ok;
}
