#include "platform/busycursor.h"

#include <QGuiApplication>

#include <vector>

#include "platform/resources.h"

namespace platform {

namespace {
// One entry per push not yet popped: whether it reached Qt (a GUI application
// existed then), so that each pop undoes exactly its own push.
// Never destroyed: libraries still show messages from their unload work.
std::vector<bool> &pushes() {
  static auto *stack = new std::vector<bool>;
  return *stack;
}
bool haveGui() { return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr; }
}  // namespace

void pushBusyCursor(const QCursor &cursor) {
  const bool toQt = haveGui();
  if (toQt) QGuiApplication::setOverrideCursor(cursor);
  pushes().push_back(toQt);
}

void pushBusyCursor(Qt::CursorShape shape) {
  if (haveGui())
    pushBusyCursor(QCursor(shape));
  else
    pushes().push_back(false);
}

void pushNamedCursor(const QString &name) {
  if (haveGui())
    pushBusyCursor(loadCursor(name));
  else
    pushes().push_back(false);
}

void pushDisketteCursor() { pushNamedCursor(QStringLiteral("Diskette")); }

void popBusyCursor() {
  if (pushes().empty()) return;
  const bool toQt = pushes().back();
  pushes().pop_back();
  if (toQt && haveGui()) QGuiApplication::restoreOverrideCursor();
}

int busyCursorDepth() { return static_cast<int>(pushes().size()); }

}  // namespace platform
