/*
 * Computes, without drawing, where the parts of a timetable window and its labels go. EditorLayout
 * places the child areas; the label functions turn hours and columns into pixel positions. These
 * depend on the layout's fixed margins, so the offsets of 29 and 19 pixels must change together
 * with the label offsets.
 */
#include "fensterlayout.h"

#include <algorithm>

REditorLayout EditorLayout(int W, int H, bool farbBalkenZeigen, int balkenWidth) {
  REditorLayout l;
  if (farbBalkenZeigen) {
    l.BalkenBreite = balkenWidth + 2;
    l.FarbBalken = {W - l.BalkenBreite - 4, 29, l.BalkenBreite, H - 49};
  }
  const int b = l.BalkenBreite;
  l.SheetBreite = W - b - 39;
  l.Vertical = {W - b - 21, 29, 18, H - 49};
  l.Horizontal = {19, H - 21, l.SheetBreite, 18};
  l.Sheet = {19, 29, l.SheetBreite, H - 49};
  l.Kopf = {19, 0, std::max(0, (farbBalkenZeigen ? l.FarbBalken.x : W) - 19), 29};
  return l;
}

int GetStundenAufSeite(const TUmrechner &u, int sheetHoehe) { return (u.Y2Zeit(sheetHoehe) - u.Y2Zeit(0)) / 60; }

bool SchriftWeiss(int r, int g, int b) {
  const double grau = (3.0 * r + 5.0 * g + 2.0 * b) / 10.0 / 255.0;
  return grau < 0.3;
}

// Hour lines less than 3 minutes below the top are skipped: a top of 477 gives 539 / 60 = 8, while
// 478 gives 540 / 60 = 9.
int ErsteStundenLinie(int16_t fensterObenZeit) { return (fensterObenZeit + 62) / 60; }

std::vector<int> StundenLinienY(const TUmrechner &u, int sheetHoehe) {
  std::vector<int> ys;
  int h = ErsteStundenLinie(u.FensterObenZeit);
  // Drawn until a line lies more than 63 pixels below the sheet or hour 24 is
  // reached (a loop that starts before 24 draws no line at 24:00). No line
  // lies beyond the end of the day.
  for (; h <= 24;) {
    const int y = u.Zeit2Y(h * 60);
    ys.push_back(y);
    ++h;
    if (y - 63 > sheetHoehe || h == 24) break;
  }
  return ys;
}

std::vector<RStundenMarke> StundenMarken(const TUmrechner &u, int drawingHeight) {
  std::vector<RStundenMarke> m;
  for (int h = 0; h <= 23; ++h) {
    // Sheet row 0 is window row 30: the sheet starts at 29 and has a 1-pixel border.
    const int yw = u.Zeit2Y(h * 60) + 30;
    if (yw <= 29) continue;
    if (yw > drawingHeight) break;
    std::string t = std::to_string(h);
    if (t.size() < 2) t = " " + t;
    m.push_back({h, t, yw});
  }
  return m;
}

std::vector<RKopfMarke> KopfMarken(const TSpaltenArray &spalten, int bisX) {
  std::vector<RKopfMarke> m;
  PKnoten vorher = nullptr;
  for (uint16_t i = 1; i <= spalten.GetAnzahl(); ++i) {
    RKopfMarke k;
    k.X = spalten.GetX(i) + 20;
    if (k.X > bisX) break;
    k.Gleis = spalten.GetName(i);
    k.Knoten = spalten.GetKnoten(i);
    k.MitKurzName = (i == 1) || k.Knoten != vorher;
    vorher = k.Knoten;
    m.push_back(k);
  }
  return m;
}
