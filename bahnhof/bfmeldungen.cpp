// The library's questions to the user.
#include <QApplication>

#include "bfmodul.h"
#include "platform/busycursor.h"
#include "platform/messagebox.h"

namespace bfmod {

// Without a widget application the answer is abbrechen, so nothing is overwritten unasked.
bf::BfAntwort QtMeldungen::Fragen(const bf::BfMeldung &frage, const bf::BfMeldung &ohneFenster) {
  if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
    bf::TBfStderrMeldungen().Zeigen(ohneFenster);
    return bf::BfAntwort::abbrechen;
  }
  const bool busy = platform::busyCursorDepth() > 0;
  // An arrow replaces the busy cursor while the user has to answer; the pop below must match it.
  if (busy) platform::pushBusyCursor(QCursor(Qt::ArrowCursor));
  // The third button, Cancel, is the default, and any result but Yes or No also counts as
  // abbrechen.
  const int a = platform::MessageBoxA(
      nullptr, frage.Text, frage.Titel,
      platform::MB_YESNOCANCEL | platform::MB_ICONQUESTION | platform::MB_DEFBUTTON3 | platform::MB_TASKMODAL);
  if (busy) platform::popBusyCursor();
  if (a == platform::IDYES) return bf::BfAntwort::ja;
  if (a == platform::IDNO) return bf::BfAntwort::nein;
  return bf::BfAntwort::abbrechen;
}

}  // namespace bfmod
