/*
 * Carries drawing options between memory and the section "Bildoption" of Druck.ini. Loading and
 * saving both ask DruckIniBrauchbar first, so a file it rejects is neither parsed nor overwritten.
 * Choices are stored as words and turned back into numbers by their position in a table, while
 * margins and line width are stored as plain numbers. The words therefore have to be spelled alike
 * in OptionenLaden and OptionenSchreiben.
 */
#include "optionen.h"

#include <QFile>

#include <string>
#include <sys/stat.h>

#include "platform/messagebox.h"
#include "platform/profile.h"

namespace {

constexpr const char *Abschnitt = "Bildoption";

bool GleichOhneFall(const std::string &a, const char *b) { return platform::profileNamesEqual(a, b); }

// The index of the text among the values, -1 when it matches none.
template <std::size_t N>
int Wahl(const char *schluessel, const char *vorgabe, const char *const (&werte)[N]) {
  std::string s = platform::profileString(Abschnitt, schluessel, vorgabe, QString::fromLatin1(DruckIni));
  // The words in the tables are far shorter than 80 characters, so cutting a long text cannot turn
  // it into a match.
  if (s.size() > 80) s.resize(80);
  for (std::size_t i = 0; i < N; ++i)
    if (GleichOhneFall(s, werte[i])) return static_cast<int>(i);
  return -1;
}

int16_t Zahl(const char *schluessel, int vorgabe) {
  return static_cast<int16_t>(platform::GetPrivateProfileInt(Abschnitt, schluessel, vorgabe, DruckIni));
}

// Far more than the few keys of the options ever need.
constexpr off_t MaxDruckIni = off_t{4} << 20;

}  // namespace

// A failing stat, as for a file that does not exist yet, counts as usable, so the defaults apply
// and a first save can go ahead. A file of exactly 4 MB still passes; one byte more is refused.
bool DruckIniBrauchbar() {
  const QString pfad = platform::profilePath(QString::fromLatin1(DruckIni));
  struct stat st {};
  // Looked at without opening it: opening a FIFO would wait for a writer.
  if (::stat(QFile::encodeName(pfad).constData(), &st) != 0) return true;
  QString grund;
  if (!S_ISREG(st.st_mode))
    grund = QStringLiteral("sie ist keine gewöhnliche Datei");
  else if (st.st_size > MaxDruckIni)
    grund = QStringLiteral("sie ist größer als %1 MB").arg(MaxDruckIni >> 20);
  if (grund.isEmpty()) return true;
  static bool gemeldet = false;
  if (!gemeldet) {
    // Set before the box opens, so that a call arriving while it is showing does not bring up a
    // second one.
    gemeldet = true;
    platform::MessageBox(
        nullptr,
        QStringLiteral("Die Einstellungsdatei\n%1\nwird nicht gelesen: %2.\n\nDas Programm arbeitet mit "
                       "den Voreinstellungen weiter.")
            .arg(pfad, grund),
        QStringLiteral("Einstellungen"), platform::MB_OK | platform::MB_ICONEXCLAMATION | platform::MB_TASKMODAL);
  }
  return false;
}

void OptionenLaden(RBildOptionen &o) {
  if (!DruckIniBrauchbar()) {
    o = RBildOptionen{};  // as from an empty Druck.ini
    return;
  }
  // The order is the encoding: the index found becomes the field's value, so "Farbe_drunter" gives
  // FarbeSchreiben 2, and in the two-word tables index 1 stands for true.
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
  // Unlike the words above, the numbers have no case that keeps the old value: a job with RandOben
  // 10 gets 4 when the key is missing.
  o.Strichbreite = Zahl("Strichbreite", 4);
  o.RandOben = Zahl("RandOben", 4);
  o.RandUnten = Zahl("RandUnten", 4);
  o.RandLinks = Zahl("RandLinks", 4);
  o.RandRechts = Zahl("RandRechts", 4);
}

bool OptionenSchreiben(const ROptionenEintrag &e) {
  if (!DruckIniBrauchbar()) return false;
  const QString datei = QString::fromLatin1(DruckIni);
  bool ok = true;
  auto schreiben = [&](const char *schluessel, const std::string &wert) {
    // The write stands before "&& ok", so the remaining keys are still written after one has
    // failed, and a single failure is enough to make the result false.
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
    // A skipped key is not erased: the number already in the file stays.
    if (v != KeineZahl) schreiben(schluessel, std::to_string(v));
  };
  zahl("Strichbreite", e.Strichbreite);
  zahl("RandOben", e.RandOben);
  zahl("RandRechts", e.RandRechts);
  zahl("RandUnten", e.RandUnten);
  zahl("RandLinks", e.RandLinks);
  return ok;
}
