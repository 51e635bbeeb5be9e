/*
 * Numbers new print jobs and translates colour numbers into RGB values and names. Both tables are
 * indexed directly by colour number, so the order of their entries is part of the meaning of
 * stored numbers.
 */
#include "auftrag.h"

RDruckAuftrag TAuftragszaehler::Neu() {
  ++zaehler_;
  RDruckAuftrag a;
  a.Titel = "Bildfahrplan #" + std::to_string(zaehler_);
  a.DateiName = "Meta_" + std::to_string(zaehler_) + ".wmf";
  return a;
}

namespace {

struct RFarbe {
  const char *name;
  int r, g, b;
};

constexpr RFarbe Linien[6] = {{"rot", 255, 0, 0},      {"grün", 0, 255, 0},   {"blau", 0, 0, 255},
                              {"türkis", 0, 255, 255}, {"gelb", 255, 255, 0}, {"braun", 143, 64, 0}};

constexpr RFarbe Regler[6] = {{"keine", 0, 0, 0},   {"blau", 0, 0, 255},   {"braun", 143, 64, 0},
                              {"grau", 96, 96, 96}, {"gelb", 255, 255, 0}, {"violett", 255, 0, 255}};

}  // namespace

QColor LinienFarbe(int farbe) {
  // Numbers outside the table give black here and an empty name in LinienFarbName.
  if (farbe < 0 || farbe > 5) return QColor(0, 0, 0);
  return QColor(Linien[farbe].r, Linien[farbe].g, Linien[farbe].b);
}

QString LinienFarbName(int farbe) {
  if (farbe < 0 || farbe > 5) return QString();
  return QString::fromUtf8(Linien[farbe].name);
}

int LinienFarbeAusWort(const QString &wort) {
  // Lower case lets "GRUEN" match the ASCII spelling and "Grün" the table name; both give 1.
  const QString w = wort.toLower();
  static const char *const ascii[6] = {"rot", "gruen", "blau", "tuerkis", "gelb", "braun"};
  for (int f = 0; f < 6; ++f)
    if (w == QLatin1String(ascii[f]) || w == LinienFarbName(f)) return f;
  return -1;
}

QColor ReglerFarbe(int regler) {
  if (regler >= 0 && regler < 6) return QColor(Regler[regler].r, Regler[regler].g, Regler[regler].b);
  // Numbers without a table entry print red and are named by number, so 7 becomes "rf7".
  return QColor(255, 0, 0);
}

QString ReglerFarbName(int regler) {
  if (regler >= 0 && regler < 6) return QString::fromLatin1(Regler[regler].name);
  return QStringLiteral("rf%1").arg(regler);
}
