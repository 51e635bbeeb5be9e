// The about box with the versions of the suite's libraries.
#pragma once

#include <string>

#include "mervak.h"

namespace mervak {

// The version text of a library found by its file name: "---------" when the
// file is not found, "- error -" when it does not load, "nil" without a VERSION
// export.
std::string libraryVersion(const char *fileName);

void runAboutBox(TOOL_HWND owner);

}  // namespace mervak
