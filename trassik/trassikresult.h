// Result codes and handles of the plan library's interface.
#pragma once

#include <cstdint>

using hPLN = uint16_t;  // plan handle: slot number 1..42, 0 is never valid

using TtrassikResult = int16_t;
constexpr TtrassikResult TRASSIK_NoError = 0;
constexpr TtrassikResult TRASSIK_InvalidHandle = -1;
constexpr TtrassikResult TRASSIK_InvalidParameter = -2;
constexpr TtrassikResult TRASSIK_OutOfResources = -3;
constexpr TtrassikResult TRASSIK_ReentrantCall = -4;

// Highest values the results carry: a count, a handle, station number or index.
constexpr uint16_t MaxResultWord = 32767;
constexpr uint16_t MaxResultHandle = 16383;

// The text of the version export.
constexpr const char *TrassikVersionText = "DebugVersion";
