// The language choice dialog.
#pragma once

#include "mervak.h"

namespace mervak {

// True when closed with OK (the chosen language is then set).
bool runLanguageDialog(TOOL_HWND parent);

}  // namespace mervak
