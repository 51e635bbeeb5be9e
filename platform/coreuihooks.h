// The user-interface hooks of the Qt-free plan-data code (common/uihooks.h) on
// top of the message-box service and the busy cursor. A program with windows
// calls platform::installCoreUiHooks() once at start, after its QApplication
// exists (it must link fpcommon, which holds the hook table).
#pragma once

#include "uihooks.h"

namespace platform {

// The process-wide implementation: message boxes through MessageBoxA (task-modal,
// so scripted message boxes record them too), cursors through pushBusyCursor
// with the named cursor resource.
fpui::TUiHooks &coreUiHooks();

// Defined inline so that the hook table of the program's own core is the one set.
inline void installCoreUiHooks() { fpui::InstallUiHooks(&coreUiHooks()); }

}  // namespace platform
