// The program-error dialog with the reactions ignore, quit and abort.
#pragma once

#include <cstdint>
#include <string>

#include "mervak.h"

namespace mervak {

enum Reaktion : uint16_t { kIgnorieren = 1, kQuit = 2, kAbort = 4 };

struct InitData {
  uint16_t moeglich = 0;  // set of Reaktion
  std::string titel;      // Windows-1252, at most 255 characters
  std::string text;
};

// Runs the dialog; true when the user chose to ignore. Quit posts the end of the
// event loop with code 2 and answers false; abort ends the process at once.
bool runErrorDialog(TOOL_HWND owner, InitData data);

// Ends the process at once, without clean-up.
[[noreturn]] void abortTask();

}  // namespace mervak
