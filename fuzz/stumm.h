// The UI hooks of the fuzzers: every message counted and answered with its
// default button, busy phases counted.
#pragma once

#include <string_view>

#include "uihooks.h"

class Stumm : public fpui::TUiHooks {
 public:
  fpui::Antwort MessageBox(const fpui::Meldung &m) override {
    ++Meldungen;
    return m.vorgabe;
  }
  void BusyBegin(std::string_view) override { ++Busy; }
  void BusyEnd() override { --Busy; }
  int Meldungen = 0;
  int Busy = 0;
};
