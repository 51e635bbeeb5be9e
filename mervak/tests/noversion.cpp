// Stands in for a library without a version: it has no VERSION export, but it
// links libmervak.so, which has one.
#include "mervak.h"

extern "C" __attribute__((visibility("default"))) uint16_t NOVERSION_LANGUAGE(void) { return TOOL_GETLANGUAGE(); }
