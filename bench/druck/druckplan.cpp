/*
 * Builds plan texts in memory: a header, then stations, edges, lines and trains, which refer to
 * stations by number from 1. DruckPlanNachName turns a plan name into fixed sizes for
 * DruckPlanText. The generator's fixed seed makes equal arguments give equal text on every run.
 */
#include "druckplan.h"

#include <cstdio>
#include <random>

std::string DruckPlanText(int stationen, int gleise, int linien, int linienLaenge, int zuege, int strecke) {
  std::string s = "Fahrplan-Dateiformat V0.2\r\n\r\n[Knoten]\r\n";
  char buf[160];
  for (int i = 1; i <= stationen; ++i) {
    std::snprintf(buf, sizeof buf, "BAHNHOF %.5f/0.50000 Bahnhof_%d B%d\r\n", i / (stationen + 1.0), i, i);
    s += buf;
    for (int g = 1; g <= gleise; ++g) s += "GLEIS " + std::to_string(g) + " 100\r\n";
    s += "\r\n";
  }
  s += "[Kanten]\r\n";
  for (int i = 2; i <= stationen; ++i) s += "LibEdge " + std::to_string(i) + " " + std::to_string(i - 1) + "\r\n";
  // Latin-1 bytes, one colour per line, so linien must not exceed 6.
  static const char *const farben[6] = {"rot", "gr\xfcn", "blau", "t\xfcrkis", "gelb", "braun"};
  s += "\r\n[Linien]\r\n";
  // Spreads the line starts over the chain: for "sechs", (36 - 6) / 5 = 6 puts them at 1, 7, 13 up
  // to 31. One line needs no offset, and the division by zero is avoided.
  const int versatz = linien > 1 ? (stationen - linienLaenge) / (linien - 1) : 0;
  for (int l = 0; l < linien; ++l) {
    const int a = 1 + l * versatz;
    std::snprintf(buf, sizeof buf, "LINE %s Linie_%d %d %d\r\n", farben[l], l + 1, a, a + linienLaenge - 1);
    s += buf;
  }
  s += "\r\n[Zuege]\r\n";
  static const char *const regler[5] = {"blau", "braun", "grau", "gelb", "violett"};
  std::mt19937 zufall(42);
  for (int z = 0; z < zuege; ++z) {
    const int l = z % linien;
    // Keeps the whole run inside line l; strecke must not exceed linienLaenge, or the modulus
    // reaches zero.
    const int a = 1 + l * versatz + static_cast<int>(zufall() % (linienLaenge - strecke + 1));
    const bool rueck = zufall() % 2;
    // Ends each run before minute 1440: with strecke 4 the latest start is 1411, and the last stop
    // comes 20 minutes later.
    int t = static_cast<int>(zufall() % (1440 - strecke * 7));
    std::snprintf(buf, sizeof buf, "ZUG %s Z_%d\r\n", regler[z % 5], z + 1);
    s += buf;
    for (int i = 0; i < strecke; ++i) {
      const int bf = rueck ? a + strecke - 1 - i : a + i;
      const int g = 1 + (z + i) % gleise;
      if (i == 0)
        std::snprintf(buf, sizeof buf, "START %d,%d %d\r\n", bf, g, t);
      else if (i + 1 == strecke)
        std::snprintf(buf, sizeof buf, "ENDE %d,%d %d\r\n", bf, g, t);
      else
        std::snprintf(buf, sizeof buf, "MITTE %d,%d %d %d\r\n", bf, g, t, t + 1);
      s += buf;
      t += i == 0 || i + 1 == strecke ? 6 : 7;
    }
    s += "\r\n";
  }
  return s;
}

std::string DruckPlanNachName(const std::string &name) {
  if (name == "zwoelf") return DruckPlanText(12, 3, 1, 12, 5000, 4);
  if (name == "zwoelf12") return DruckPlanText(12, 3, 1, 12, 5000, 12);
  if (name == "sechs") return DruckPlanText(36, 2, 6, 6, 16000, 4);
  return {};
}
