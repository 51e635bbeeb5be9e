// The time axis of a timetable window: minutes to pixels and back.
#pragma once

#include <cstdint>
#include <utility>

#include "planzugriff.h"

// The time interval of a sheet that nothing has invalidated yet: first after
// last, so that the first invalidation's min and max replace it whole.
inline constexpr std::pair<int, int> KeinZeitIntervall{719, 1};

class TUmrechner {
 public:
  int16_t FensterObenZeit = 0;  // time at the top edge of the sheet's drawing area
  int16_t d_Pixel = 0;          // pixels per d_Zeit minutes
  int16_t d_Zeit = 0;           // minutes per d_Pixel pixels

  // Sets d_Pixel / d_Zeit from the zoom step (1, 1.5, 2 or 3 pixels a minute).
  void SetZoom(TZeitZoom zoom);
  void SetFensterObenZeit(int16_t t) { FensterObenZeit = t; }
  int16_t GetFensterObenZeit() const { return FensterObenZeit; }

  // (t - FensterObenZeit) * d_Pixel div d_Zeit, truncated toward zero; 0 before
  // the first SetZoom.
  int Zeit2Y(int t) const {
    if (d_Zeit == 0) return 0;
    return (t - FensterObenZeit) * d_Pixel / d_Zeit;
  }
  // y * d_Zeit div d_Pixel + FensterObenZeit.
  int Y2Zeit(int y) const {
    if (d_Pixel == 0) return FensterObenZeit;
    return y * d_Zeit / d_Pixel + FensterObenZeit;
  }
};
