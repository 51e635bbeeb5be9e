/*
 * Carries the core's message and busy-cursor calls over to MessageBoxA and the shared busy-cursor
 * stack, through one static object.
 */
#include "platform/coreuihooks.h"

#include "platform/busycursor.h"
#include "platform/messagebox.h"
#include "platform/text.h"

namespace platform {

namespace {

class CoreUiHooks : public fpui::TUiHooks {
 public:
  fpui::Antwort MessageBox(const fpui::Meldung &m) override {
    const unsigned buttons = static_cast<unsigned>(m.knoepfe) & MB_TYPEMASK;
    unsigned style = buttons | ((static_cast<unsigned>(m.symbol) & 0x0F) << 4) | MB_TASKMODAL;
    const auto ids = messageBoxButtons(buttons);
    // The default button is passed by position, not by id: a match at index 1 adds 0x100. With no
    // match among the first three, the first button stays the default.
    for (size_t i = 0; i < ids.size() && i < 3; ++i)
      if (ids[i] == static_cast<int>(m.vorgabe)) style |= static_cast<unsigned>(i) << 8;
    const int answer = MessageBoxA(nullptr, m.Text, m.Titel, style);
    return static_cast<fpui::Antwort>(answer);
  }
  void BusyBegin(std::string_view cursorName) override { pushNamedCursor(fromCp1252(cursorName)); }
  void BusyEnd() override { popBusyCursor(); }
};

}  // namespace

fpui::TUiHooks &coreUiHooks() {
  static CoreUiHooks hooks;
  return hooks;
}

}  // namespace platform
