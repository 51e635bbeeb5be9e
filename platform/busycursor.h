// The busy cursor: an override cursor for the whole program, pushed and popped
// in pairs. Nesting is safe; a pop without a push does nothing. Without a
// QGuiApplication the calls do nothing.
#pragma once

#include <QCursor>

namespace platform {

void pushBusyCursor(const QCursor &cursor = QCursor(Qt::WaitCursor));
// The floppy-disk cursor of file reading and writing.
void pushDisketteCursor();
void popBusyCursor();
// How many pushes are not yet popped.
int busyCursorDepth();

// Pushes in the constructor and pops in the destructor.
class BusyCursor {
 public:
  explicit BusyCursor(const QCursor &cursor = QCursor(Qt::WaitCursor)) { pushBusyCursor(cursor); }
  ~BusyCursor() { popBusyCursor(); }
  BusyCursor(const BusyCursor &) = delete;
  BusyCursor &operator=(const BusyCursor &) = delete;
};

class DisketteCursor {
 public:
  DisketteCursor() { pushDisketteCursor(); }
  ~DisketteCursor() { popBusyCursor(); }
  DisketteCursor(const DisketteCursor &) = delete;
  DisketteCursor &operator=(const DisketteCursor &) = delete;
};

}  // namespace platform
