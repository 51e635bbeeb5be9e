// The formatter for message texts with parameter lists.
#pragma once

#include <string>
#include <string_view>

#include "mervak.h"

namespace mervak {

// Formats a Windows-1252 format text with the values of params (may be NULL).
// Placeholders without a value are copied unchanged. Numbers are 16-bit values
// (%d and %hd signed, %u and %x unsigned: -1 gives 65535 and ffff); with 'l'
// (%ld, %lu, %lx) all 32 bits count.
std::string formatMessage(std::string_view format, const TOOL_PARAMLIST *params);

}  // namespace mervak
