/*
 * Computes what the browser window displays from plain values, without touching a widget, so the
 * result of each function depends on its arguments alone. NamensReihenfolge sorts positions
 * through NameVor, the text functions turn CP1252 record fields into QStrings, and the rectangle
 * and Up/Down functions are plain arithmetic.
 */
#include "browserlogik.h"

#include <algorithm>
#include <numeric>

#include "bfstore.h"
#include "platform/text.h"

bool NameVor(std::string_view a, std::string_view b) {
  // The cast matters where char is signed: there "Ä" (0xC4) would be -60 and stand before "A".
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
  });
}

std::vector<size_t> NamensReihenfolge(const std::vector<std::string> &namen) {
  std::vector<size_t> reihe(namen.size());
  std::iota(reihe.begin(), reihe.end(), size_t{0});
  // Sorts positions, not names, so the caller can reorder parallel data the same way: {"b", "a"}
  // gives {1, 0}.
  std::stable_sort(reihe.begin(), reihe.end(), [&](size_t i, size_t j) { return NameVor(namen[i], namen[j]); });
  return reihe;
}

QString Zusammenfassung(const RBfBahnhofsDaten &d, uint16_t gleise) {
  QString s = platform::fromCp1252(bf::GetName(d)) + QStringLiteral(" (") + platform::fromCp1252(bf::GetKurzName(d)) +
              QStringLiteral(")\n");
  s += QStringLiteral("von ") + platform::fromCp1252(bf::GetEigner(d)) + QStringLiteral("\n");
  s += QString::number(d.Strecken) + QStringLiteral(" Strecke");
  if (d.Strecken > 1) s += QStringLiteral("n");
  s += QStringLiteral("; ") + QString::number(gleise) + QStringLiteral(" Gleis");
  if (gleise > 1) s += QStringLiteral("e");
  s += QStringLiteral("; ") + QString::number(d.ReglerFarben) + QStringLiteral(" Farben");
  return s;
}

QString DateiText(const QString &dateiName, bool offen) {
  if (!offen) return QStringLiteral("     ---- keine Datei geöffnet ----");
  return QStringLiteral("Datei: ") + dateiName.left(79);
}

QString LoeschFrage(const QString &name) {
  return QStringLiteral("Bahnhof \"") + name + QStringLiteral("\" wirklich löschen???");
}

RBrowserLayout BrowserLayout(int x, int y, int w, int h) {
  // For w = 450, c is 225: the list spans x + 5 to x + 222 and the group x + 228 to x + 445.
  const int c = w / 2;
  return {QRect(x + 5, y + 5, w - 10, 20), QRect(x + 5, y + 30, c - 8, h - 35),
          QRect(x + c + 3, y + 25, c - 8, h - 30)};
}

QRect ZusammenfassungRect(int w, int) { return QRect(5, 20, w - 10, 85); }
QRect InfoTextRect(int w, int h) { return QRect(5, 110, w - 10, h - 115); }

int HochAuswahl(int auswahl, int anzahl) {
  if (anzahl <= 0) return auswahl;
  if (auswahl < 0) return 0;
  return auswahl > 0 ? auswahl - 1 : auswahl;
}

int RunterAuswahl(int auswahl, int anzahl) {
  if (anzahl <= 0) return auswahl;
  if (auswahl < 0) return 0;
  // The last entry stays selected: for entry 2 of 3 the test 3 < 3 fails.
  return auswahl + 1 < anzahl ? auswahl + 1 : auswahl;
}
