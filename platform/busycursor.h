// The busy cursor: an override cursor for the whole program, pushed and popped
// in pairs. Nesting is safe; a pop without a push does nothing. Without a
// QGuiApplication the calls only count: no cursor or pixmap is made.
#pragma once

#include <QCursor>

namespace platform {

void pushBusyCursor(Qt::CursorShape shape = Qt::WaitCursor);
// A cursor made by the caller (only possible with a QGuiApplication).
void pushBusyCursor(const QCursor &cursor);
// The cursor resource of that name (loadCursor); "Diskette" for file reading and writing.
void pushNamedCursor(const QString &name);
void pushDisketteCursor();
void popBusyCursor();
// How many pushes are not yet popped.
int busyCursorDepth();

// Pushes in the constructor and pops in the destructor.
class BusyCursor {
 public:
  explicit BusyCursor(Qt::CursorShape shape = Qt::WaitCursor) { pushBusyCursor(shape); }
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
