/*
 * Holds the pure calculations behind the network picture. Station positions are fractions of the
 * sheet, so they survive a change of window size; RelZuPixel and PixelZuRel convert between them
 * and pixels. Hit testing works on the fractions, while the repaint area and the border test work
 * on pixels and the box size.
 */
#include "netzbild.h"

#include <algorithm>
#include <cmath>

namespace netz {

RPixel RelZuPixel(const RRelPunkt &p, RFlaeche sheet) {
  return RPixel{int(std::lround(double(sheet.w) * p.x)), int(std::lround(double(sheet.h) * p.y))};
}

RRelPunkt PixelZuRel(RPixel p, RFlaeche sheet) {
  const float w = sheet.w > 0 ? float(sheet.w) : 1.0f;
  const float h = sheet.h > 0 ? float(sheet.h) : 1.0f;
  return RRelPunkt{float(p.x) / w, float(p.y) / h};
}

uint16_t NetzHitTest(const TFahrplanDaten &daten, const RRelPunkt &p) {
  uint16_t best = 0;
  // The start value is the reach, in fractions of the sheet: on 400 x 300 pixels that is 40 pixels
  // across but 30 down.
  double bestD = 0.1;
  for (uint16_t i = 1; i <= daten.NodesGetAnzahl(); ++i) {
    RRelPunkt q{};
    if (daten.GetBahnhofsRelPunkt(i, q) < 0) continue;
    const double dx = double(p.x) - q.x, dy = double(p.y) - q.y;
    const double d = std::sqrt(dx * dx + dy * dy);
    if (d < bestD) {
      bestD = d;
      best = i;
    }
  }
  return best;
}

RNetzLayout NetzLayout(int w, int h, int t1, int t2) {
  auto rect = [](int x, int y, int cx, int cy) { return RRechteck{x, y, std::max(0, cx), std::max(0, cy)}; };
  RNetzLayout l;
  const int liste = 3 * t2 + 2;
  l.Status = rect(3, 3, w - 6, t1 + 3);
  // The 12 are four gaps of 3. With h 300 and both text heights 16, the status is 19 high, the
  // sheet runs from 25 to 244 and the list from 247 to 297.
  l.Sheet = rect(3, t1 + 9, w - 6, h - (t1 + 3) - liste - 12);
  l.Liste = rect(3, h - liste - 3, w - 6, liste);
  return l;
}

RRechteck VerschiebeRechteck(RPixel alt, RPixel neu, const std::vector<RPixel> &nachbarn, const RRechteckGroesse &g) {
  int l = std::min(alt.x, neu.x), r = std::max(alt.x, neu.x);
  int o = std::min(alt.y, neu.y), u = std::max(alt.y, neu.y);
  for (const RPixel &n : nachbarn) {
    l = std::min(l, n.x);
    r = std::max(r, n.x);
    o = std::min(o, n.y);
    u = std::max(u, n.y);
  }
  // A 10 x 10 box gives a margin of 6 on each side.
  const int dx = g.RechteckBreite / 2 + 1, dy = g.RechteckHoehe / 2 + 1;
  // Right and bottom excluded, as the rectangle of the drawing conventions.
  return RRechteck{l - dx, o - dy, r - l + 2 * dx, u - o + 2 * dy};
}

bool ZurueckLegen(RPixel pixel, RFlaeche sheet, const RRechteckGroesse &g) {
  const int hw = g.RechteckBreite / 2, hh = g.RechteckHoehe / 2;
  // With that box on a sheet 400 wide, x from 5 to 394 stays.
  return !(pixel.x >= hw && pixel.x < sheet.w - hw && pixel.y >= hh && pixel.y < sheet.h - hh);
}

std::vector<TLinienFarbe> LinienFarbenListe(const TFahrplanDaten &daten) {
  std::vector<TLinienFarbe> l;
  for (int f = 0; f < AnzahlLinienFarben; ++f) {
    RLinie linie{};
    if (daten.GetLinie(unsigned(f), linie) == 1) l.push_back(TLinienFarbe(f));
  }
  return l;
}

}  // namespace netz
