// A station's departure board at a model time: the station sheet's departures
// and arrivals from that minute on, across midnight into the next day. A train
// is gone once its minute has passed; one due within two model minutes is
// flagged. Qt-free; texts are Windows-1252 as in the plan.
#pragma once

#include <cstddef>
#include <vector>

#include "tabellen/tabellen.h"

namespace betrieb {

inline constexpr int BaldMinuten = 2;

struct RTafelZeile {
  const tabellen::RAushangZeile *Zeile = nullptr;  // into the board's sheet
  int InMinuten = 0;                               // model minutes from now, 0..1439
  bool Bald = false;                               // due within BaldMinuten
};

struct RTafelStand {
  std::vector<RTafelZeile> Abfahrten, Ankuenfte;
};

class TAbfahrtstafel {
 public:
  TAbfahrtstafel() = default;
  // The station sheet the board shows (taken over).
  explicit TAbfahrtstafel(tabellen::RAushang aushang) : aushang_(std::move(aushang)) {}

  const tabellen::RAushang &Aushang() const { return aushang_; }
  // At most max departures and arrivals from model minute minute (0..1439) on.
  RTafelStand Stand(int minute, std::size_t max) const;

 private:
  tabellen::RAushang aushang_;
};

// The next rows of a time-ordered list from minute on, wrapping past midnight.
std::vector<RTafelZeile> AbMinute(const std::vector<tabellen::RAushangZeile> &zeilen, int minute, std::size_t max);

// The "über" text of a departure: its next stops joined by ", ".
std::string UeberText(const tabellen::RAushangZeile &z);

}  // namespace betrieb
