// German texts for the words Qt's own widgets show (the file dialog's buttons,
// columns and menus, the context menus of text fields), so that a dialog of
// the suite does not mix German and English. Qt's translation files are not
// needed for it.
#pragma once

#include <QString>

namespace platform {

// Installs the texts once for the running application (later calls and calls
// without a QCoreApplication do nothing). The file dialog service, the frame
// and the dialogs of the window framework call it; a program may call it at
// start so that its first widgets get them too.
void installGermanQtTexts();

// When the texts are installed: puts them above translators installed later
// (Qt asks the last installed first), so that their words win.
void raiseGermanQtTexts();

// The German text for one of Qt's texts, or a null string when there is none.
QString germanQtText(const char *context, const char *sourceText);

}  // namespace platform
