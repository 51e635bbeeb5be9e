// The small plan of the table tests: the line rot A-B-C and the line blau C-D,
// a station E on no line, and trains that cross, overtake, pass and end there.
#pragma once

#include "tabellen/tabellen.h"

namespace tabellen::test {

inline constexpr TZeit h(int stunde, int minute) { return static_cast<TZeit>(stunde * 60 + minute); }

inline RZug Zug(const char *name, uint8_t regler, std::vector<RHalt> halte) { return RZug{name, regler, halte}; }

// Trains, by number:
//  1 "P 1"  A 8:00 - B 8:10/8:12 - C 8:20             (crosses 2 in B)
//  2 "P 2"  C 8:02 - B 8:09/8:11 - A 8:20
//  3 "G 3"  A 9:00 - B 9:10/9:20 - C 9:30             (overtaken by 4 in B)
//  4 "IC 4" A 9:05 - B 9:12 (pass) - C 9:18
//  5 "N 5"  C 8:20 - D 8:30                           (starts where 1 ends)
//  6 "D 6"  A 10:00 - B 10:05/10:06 - C 10:12/10:14 - D 10:20   (over both lines)
inline RPlan KleinerPlan() {
  RPlan p;
  p.Bahnhoefe = {{"Altdorf", {"1", "2"}},
                 {"Bergheim", {"1", "2", "3"}},
                 {"Cstadt", {"1", "2"}},
                 {"Dorfen", {"1"}},
                 {"Einsam", {"1"}}};
  p.Linien = {{0, "Hauptbahn", {1, 2, 3}}, {2, "Nebenbahn", {3, 4}}};
  p.Zuege = {
      Zug("P 1", 1, {{1, 1, h(8, 0), h(8, 0)}, {2, 1, h(8, 10), h(8, 12)}, {3, 1, h(8, 20), h(8, 20)}}),
      Zug("P 2", 2, {{3, 2, h(8, 2), h(8, 2)}, {2, 2, h(8, 9), h(8, 11)}, {1, 2, h(8, 20), h(8, 20)}}),
      Zug("G 3", 3, {{1, 1, h(9, 0), h(9, 0)}, {2, 3, h(9, 10), h(9, 20)}, {3, 1, h(9, 30), h(9, 30)}}),
      Zug("IC 4", 0, {{1, 2, h(9, 5), h(9, 5)}, {2, 1, h(9, 12), h(9, 12)}, {3, 2, h(9, 18), h(9, 18)}}),
      Zug("N 5", 4, {{3, 2, h(8, 20), h(8, 20)}, {4, 1, h(8, 30), h(8, 30)}}),
      Zug("D 6", 5,
          {{1, 1, h(10, 0), h(10, 0)},
           {2, 1, h(10, 5), h(10, 6)},
           {3, 1, h(10, 12), h(10, 14)},
           {4, 1, h(10, 20), h(10, 20)}}),
  };
  return p;
}

}  // namespace tabellen::test
