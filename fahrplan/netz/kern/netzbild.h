// The arithmetic of the network picture, without widgets: pixels of relative
// points, the hit test, the division of the window, the area a moving station
// repaints, and the line list's order.
#pragma once

#include <cstdint>
#include <vector>

#include "fahrplandaten.h"

// The box size shared by all drawing of the network in one run: starts at
// 10 x 10 and only grows.
struct RRechteckGroesse {
  int RechteckBreite = 10;
  int RechteckHoehe = 10;
};

namespace netz {

struct RPixel {
  int x = 0, y = 0;
  bool operator==(const RPixel &) const = default;
};
struct RFlaeche {
  int w = 0, h = 0;
};
// A rectangle from (x, y), w wide and h high.
struct RRechteck {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const RRechteck &) const = default;
};

// A relative point drawn on a sheet of the given size (rounded), and a pixel
// as relative point (a sheet of no size counts as 1 x 1).
RPixel RelZuPixel(const RRelPunkt &p, RFlaeche sheet);
RRelPunkt PixelZuRel(RPixel p, RFlaeche sheet);

// The station nearest to p closer than 0.1 (the lower number on equal
// distance); 0 when there is none.
uint16_t NetzHitTest(const TFahrplanDaten &daten, const RRelPunkt &p);

// The division of the window's client area w x h (t1, t2: text heights of
// the status text's and the line list's fonts); no size below 0.
struct RNetzLayout {
  RRechteck Status, Sheet, Liste;
};
RNetzLayout NetzLayout(int w, int h, int t1, int t2);

// The area to repaint while a station moves from alt to neu: the pixels of both
// places and of its neighbours, enlarged by half a box and one pixel.
RRechteck VerschiebeRechteck(RPixel alt, RPixel neu, const std::vector<RPixel> &nachbarn, const RRechteckGroesse &g);
// Whether a station released at the pixel goes back where it was: its centre
// lies less than half a box from the sheet's border.
bool ZurueckLegen(RPixel pixel, RFlaeche sheet, const RRechteckGroesse &g);

// The line colours of the plan's lines in list order (entry i is line i + 1).
std::vector<TLinienFarbe> LinienFarbenListe(const TFahrplanDaten &daten);

}  // namespace netz
