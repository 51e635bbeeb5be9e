#include "platform/busycursor.h"

#include <QGuiApplication>

#include "platform/resources.h"

namespace platform {

namespace {
int g_depth = 0;
int g_pushedToQt = 0;  // pushes that really reached Qt (a GUI application existed)
}  // namespace

void pushBusyCursor(const QCursor &cursor) {
  ++g_depth;
  if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
    QGuiApplication::setOverrideCursor(cursor);
    ++g_pushedToQt;
  }
}

void pushDisketteCursor() {
  if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) pushBusyCursor(disketteCursor());
  else pushBusyCursor(QCursor());
}

void popBusyCursor() {
  if (g_depth == 0) return;
  // Pops are matched with the pushes of the same depth: the last pushes are
  // the ones that reached Qt only if a GUI application existed then.
  if (g_pushedToQt >= g_depth) {
    --g_pushedToQt;
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) QGuiApplication::restoreOverrideCursor();
  }
  --g_depth;
}

int busyCursorDepth() { return g_depth; }

}  // namespace platform
