// The layout of a timetable window and the positions of the labels around its
// sheet, as numbers.
#pragma once

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "spalten.h"
#include "umrechner.h"

struct RRechteck {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const RRechteck &) const = default;
};

// Size(W, H): where the children go in the window's drawing area.
struct REditorLayout {
  int BalkenBreite = 0;  // b: 0 when the colour bar is hidden
  RRechteck FarbBalken;  // only when shown
  RRechteck Vertical;
  RRechteck Horizontal;
  RRechteck Sheet;      // with its 1-pixel border
  int SheetBreite = 0;  // s
  RRechteck Kopf;       // the header band: above the sheet, up to the colour bar
};
// balkenWidth = the bar's GetWidth (8 per colour in use).
REditorLayout EditorLayout(int W, int H, bool farbBalkenZeigen, int balkenWidth);

// Whole hours visible in a sheet of that drawing-area height.
int GetStundenAufSeite(const TUmrechner &u, int sheetHoehe);

// White text on a dark line colour (grey value below 0.3), else black.
bool SchriftWeiss(int r, int g, int b);

// The first hour whose line the sheet draws, and the hour lines' y positions.
int ErsteStundenLinie(int16_t fensterObenZeit);
std::vector<int> StundenLinienY(const TUmrechner &u, int sheetHoehe);

// Hour labels of the left band: the hour, its text (" 7") and the window y of
// its tick; drawingHeight = the window's drawing-area height.
struct RStundenMarke {
  int Stunde;
  std::string Text;
  int Y;  // yw: the tick; the text stands at (0, Y - 8)
};
std::vector<RStundenMarke> StundenMarken(const TUmrechner &u, int drawingHeight);

// Labels of the header band, in window coordinates.
struct RKopfMarke {
  int X = 0;          // xw = column x + 20: the tick from (X, 25) to (X, 29)
  std::string Gleis;  // at (X - 4 * length, 12)
  bool MitKurzName = false;
  PKnoten Knoten = nullptr;  // its short name at (X - 4, -1) when MitKurzName
};
// Columns whose tick lies right of bisX (the sheet's right edge) are left out:
// they are out of view.
std::vector<RKopfMarke> KopfMarken(const TSpaltenArray &spalten, int bisX = INT_MAX);

// Where the labels of one run of a train stand. The ends: the stop's column x,
// its time's y (the departure at the start, the arrival at the end) and the x
// of the station's first and last track.
struct RFahrtEnde {
  int x = 0, y = 0, leftX = 0, rightX = 0;
};
// A label's anchor: its left or (rechtsbuendig) right edge, its top or (unten)
// bottom edge.
struct RTextLage {
  int x = 0, y = 0;
  bool rechtsbuendig = false;
  bool unten = false;
  bool operator==(const RTextLage &) const = default;
};
struct RFahrtLabels {
  RTextLage Abfahrt;  // the departure minute, beside the start station
  RTextLage Ankunft;  // the arrival minute, beside the end station
  // The rectangle of a label w x h at its anchor.
  static RRechteck Rechteck(const RTextLage &t, int w, int h);
  // The train's name box, w x h (the name's extent + 3 x + 2), centred
  // between both labels' anchors.
  RRechteck Kasten(int w, int h) const;
};
// Each label stands 14 pixels away from its station, on the run's slope; two
// stops in one column have no slope: both at the stops' own height.
inline RFahrtLabels FahrtLabels(const RFahrtEnde &von, const RFahrtEnde &nach);

// Inline: PaintZug asks it for every run.
inline RFahrtLabels FahrtLabels(const RFahrtEnde &von, const RFahrtEnde &nach) {
  RFahrtLabels l;
  const int dx = nach.x - von.x, dy = nach.y - von.y;
  int r;
  if (dx > 0) {
    l.Abfahrt = {von.rightX + 2, 0, false, false};
    r = l.Abfahrt.x + 14;
  } else {
    l.Abfahrt = {von.leftX, 0, true, false};
    r = l.Abfahrt.x - 14;
  }
  l.Abfahrt.y = dx != 0 ? (r - von.x) * dy / dx + von.y : von.y;
  if (dx > 0) {
    l.Ankunft = {nach.leftX, 0, true, true};
    r = l.Ankunft.x - 14;
  } else {
    l.Ankunft = {nach.rightX + 2, 0, false, true};
    r = l.Ankunft.x + 14;
  }
  l.Ankunft.y = dx != 0 ? (r - nach.x) * dy / dx + nach.y : nach.y;
  return l;
}

inline RRechteck RFahrtLabels::Rechteck(const RTextLage &t, int w, int h) {
  return {t.rechtsbuendig ? t.x - w : t.x, t.unten ? t.y - h : t.y, w, h};
}

inline RRechteck RFahrtLabels::Kasten(int w, int h) const {
  const int cx = w - 3, cy = h - 2;
  const int bx = (Abfahrt.x + Ankunft.x) / 2 - cx / 2, by = (Abfahrt.y + Ankunft.y) / 2 - cy / 2;
  return {bx - 2, by - 1, w, h};
}
