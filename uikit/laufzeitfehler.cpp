/*
 * Reports a fatal fault on stderr and in a task-modal box, then exits.
 */
#include "uikit/laufzeitfehler.h"

#include <cstdio>
#include <cstdlib>

#include "platform/messagebox.h"

void Laufzeitfehler(int code, const QString &grund) {
  const QString text = QStringLiteral("Laufzeitfehler %1: %2").arg(code).arg(grund);
  std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
  // Flushed first, so the text is out while the box still waits.
  std::fflush(stderr);
  platform::MessageBox(nullptr, text, QStringLiteral("Programmfehler"),
                       platform::MB_OK | platform::MB_ICONSTOP | platform::MB_TASKMODAL);
  std::exit(1);
}
