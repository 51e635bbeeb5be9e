// The formatter for message texts with parameter lists.
#pragma once

#include <string>
#include <string_view>

#include "mervak.h"

namespace mervak {

// Formats a Windows-1252 format text with the values of params (may be NULL).
// Placeholders without a value are copied unchanged.
std::string formatMessage(std::string_view format, const TOOL_PARAMLIST *params);

}  // namespace mervak
