// The messages of libtrassik inside a program with windows: the platform
// layer's modal message boxes and busy cursor.
#include <QApplication>

#include "platform/busycursor.h"
#include "platform/coreuihooks.h"

namespace {

// A message box shown while a file is read carries the normal pointer, not the
// disk cursor of the read.
class TFensterHooks : public fpui::TUiHooks {
 public:
  fpui::Antwort MessageBox(const fpui::Meldung &m) override {
    const bool busy = platform::busyCursorDepth() > 0;
    if (busy) platform::pushBusyCursor(QCursor(Qt::ArrowCursor));
    const fpui::Antwort a = platform::coreUiHooks().MessageBox(m);
    if (busy) platform::popBusyCursor();
    return a;
  }
  void BusyBegin(std::string_view name) override { platform::coreUiHooks().BusyBegin(name); }
  void BusyEnd() override { platform::coreUiHooks().BusyEnd(); }
};

}  // namespace

fpui::TUiHooks *TrassikFensterHooks() {
  if (qobject_cast<QApplication *>(QCoreApplication::instance()) == nullptr) return nullptr;
  static TFensterHooks hooks;
  return &hooks;
}
