// The small modal text editor with its movable memory block.
#pragma once

#include <cstdint>

#include "mervak.h"

namespace mervak {

bool runTextEditor(TOOL_HWND owner, uint32_t initParam, uint16_t *block);

}  // namespace mervak
