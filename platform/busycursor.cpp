#include "platform/busycursor.h"

#include <QGuiApplication>

#include "platform/resources.h"

namespace platform {

namespace {
// One entry per push not yet popped: whether it reached Qt (a GUI application
// existed then), so that each pop undoes exactly its own push. Plain static
// storage without destructor or heap: libraries still push from their unload
// work, and the stack holds no memory when they are unmapped.
constexpr int MaxTiefe = 256;
bool zuQt[MaxTiefe];
int tiefe = 0;

void push(bool toQt) {
  if (tiefe < MaxTiefe) zuQt[tiefe] = toQt;
  ++tiefe;
}

bool haveGui() { return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr; }
}  // namespace

void pushBusyCursor(const QCursor &cursor) {
  const bool toQt = haveGui();
  if (toQt) QGuiApplication::setOverrideCursor(cursor);
  push(toQt);
}

void pushBusyCursor(Qt::CursorShape shape) {
  if (haveGui())
    pushBusyCursor(QCursor(shape));
  else
    push(false);
}

void pushNamedCursor(const QString &name) {
  if (haveGui())
    pushBusyCursor(loadCursor(name));
  else
    push(false);
}

void pushDisketteCursor() { pushNamedCursor(QStringLiteral("Diskette")); }

void popBusyCursor() {
  if (tiefe == 0) return;
  --tiefe;
  // Deeper than the stack keeps: such a push has given its cursor to Qt only
  // when a GUI existed; nesting that deep does not happen in the programs.
  const bool toQt = tiefe < MaxTiefe ? zuQt[tiefe] : haveGui();
  if (toQt && haveGui()) QGuiApplication::restoreOverrideCursor();
}

int busyCursorDepth() { return tiefe; }

}  // namespace platform
