// The trains under way at a model time (from their first departure to their
// last arrival) and where the plan has them: standing at a station, or between
// two stations, with their next stop. Qt-free; texts are Windows-1252.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tabellen/tabellen.h"

namespace betrieb {

struct RUnterwegs {
  uint16_t Zug = 0;                                    // 1-based
  std::size_t Halt = 0;                                // standing: that stop; between: the stop it left
  bool Steht = false;                                  // standing at Halt
  std::size_t Naechster = 0;                           // the next stop (index into the train's stops)
  tabellen::TZeit NaechsteZeit = tabellen::KeineZeit;  // its arrival (departure without one)
};

// Every train's time span, kept for the ticks until the plan changes.
class TUnterwegsListe {
 public:
  explicit TUnterwegsListe(const tabellen::RPlan &plan);
  // The trains under way at model minute minute, in train order.
  std::vector<RUnterwegs> Bei(int minute) const;
  const tabellen::RPlan &Plan() const { return plan_; }

  // "in Adorf, Gl. 2" / "zwischen Adorf und Bedorf".
  std::string OrtText(const RUnterwegs &u) const;
  std::string NaechsterText(const RUnterwegs &u) const;  // the next stop's name

 private:
  struct RSpanne {
    tabellen::TZeit ab, an;
    uint16_t zug;
  };
  const tabellen::RPlan &plan_;
  std::vector<RSpanne> spannen_;
};

}  // namespace betrieb
