// The message boxes of libtrassik inside a program with windows: the platform
// layer's modal message boxes and busy cursor.
#include <QApplication>

#include "platform/coreuihooks.h"

fpui::TUiHooks *TrassikFensterHooks() {
  if (qobject_cast<QApplication *>(QCoreApplication::instance()) == nullptr) return nullptr;
  return &platform::coreUiHooks();
}
