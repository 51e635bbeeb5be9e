// Preparation and release of the file dialog record, and running it.
#pragma once

#include "mervak.h"

namespace mervak {

void initFileDialog(TOOL_OPENFILENAME *ofn, TOOL_HWND owner, uint16_t instance, uint16_t message, char *fileName,
                    uint16_t size);
void doneFileDialog(TOOL_OPENFILENAME *ofn);
bool runFileDialog(TOOL_OPENFILENAME *ofn, bool save);

}  // namespace mervak
