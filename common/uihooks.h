// The one narrow user-interface interface of the Qt-free plan-data code.
//
// Whatever the plan data must tell the user (load errors and other loader
// messages) and the busy cursor while a file is read or written go through the
// object installed here:
//   - a program with windows installs an implementation that shows a modal
//     message box (caption, text, the asked buttons and icon; German button
//     texts) and sets the named cursor resource ("Diskette") while busy;
//   - without an installed object the default writes each message to standard
//     error and answers the message's default button;
//   - tests install a TUiRecorder, which keeps every message and answers from a
//     script.
//
// Texts are Windows-1252 byte strings; line breaks inside a text are CR or CR LF
// (the implementation converts texts for display). Installing does not transfer
// ownership: the object must live until it is uninstalled (InstallUiHooks(nullptr)).
// The interface is used from the one user-interface thread only. The hook table
// lives in the shared library fpui, so one installation serves the program and
// every library it loads.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "meldungscodes.h"

#if defined(__GNUC__)
#define FPUI_API __attribute__((visibility("default")))
#else
#define FPUI_API
#endif

namespace fpui {

// The buttons of a message box (the codes of meldungscodes.h).
enum class Knoepfe : uint8_t {
  Ok = mbcodes::MB_OK,
  OkAbbrechen = mbcodes::MB_OKCANCEL,
  AbbrechenWiederholenIgnorieren = mbcodes::MB_ABORTRETRYIGNORE,
  JaNeinAbbrechen = mbcodes::MB_YESNOCANCEL,
  JaNein = mbcodes::MB_YESNO,
  WiederholenAbbrechen = mbcodes::MB_RETRYCANCEL,
};

// The icon of a message box (the number shifted left by 4 is the icon code).
enum class Symbol : uint8_t {
  Keines = 0,
  Stop = mbcodes::MB_ICONHAND >> 4,  // error
  Frage = mbcodes::MB_ICONQUESTION >> 4,
  Ausruf = mbcodes::MB_ICONEXCLAMATION >> 4,  // warning
  Information = mbcodes::MB_ICONASTERISK >> 4,
};

// The button the user chose (the answer codes).
enum class Antwort : uint8_t {
  Ok = mbcodes::IDOK,
  Abbrechen = mbcodes::IDCANCEL,
  Abbruch = mbcodes::IDABORT,
  Wiederholen = mbcodes::IDRETRY,
  Ignorieren = mbcodes::IDIGNORE,
  Ja = mbcodes::IDYES,
  Nein = mbcodes::IDNO,
};

// One message box: task-modal, without owner window.
struct Meldung {
  std::string Titel;  // caption
  std::string Text;   // text; CR or CR LF break lines
  Knoepfe knoepfe = Knoepfe::Ok;
  Symbol symbol = Symbol::Keines;
  Antwort vorgabe = Antwort::Ok;  // the default button, answered without a user
};

class FPUI_API TUiHooks {
 public:
  virtual ~TUiHooks() = default;
  // Shows the message and answers the button chosen.
  virtual Antwort MessageBox(const Meldung &m) = 0;
  // Shows the busy cursor of the given resource name, remembering the previous
  // one. Calls nest: every BusyBegin is followed by exactly one BusyEnd.
  virtual void BusyBegin(std::string_view cursorName) = 0;
  // Brings back the cursor that was shown before the matching BusyBegin.
  virtual void BusyEnd() = 0;
};

// Installs the hooks (nullptr restores the default on standard error).
FPUI_API void InstallUiHooks(TUiHooks *hooks);
// The hooks in use: the installed object or the default.
FPUI_API TUiHooks &UiHooks();

// Shorthand for UiHooks().MessageBox.
FPUI_API Antwort ZeigeMeldung(std::string_view titel, std::string_view text, Knoepfe knoepfe = Knoepfe::Ok,
                              Symbol symbol = Symbol::Keines, Antwort vorgabe = Antwort::Ok);

// The default: writes the caption line, the text (each CR or CR LF a line break,
// Windows-1252 converted to UTF-8) and an empty line to standard error; answers
// the default button; the busy cursor does nothing.
class FPUI_API TStderrUiHooks : public TUiHooks {
 public:
  Antwort MessageBox(const Meldung &m) override;
  void BusyBegin(std::string_view) override {}
  void BusyEnd() override {}
  // The text as written to standard error (without the conversion to UTF-8).
  static std::string Formatieren(const Meldung &m);
};

// Busy cursor for one scope: BusyBegin on construction, BusyEnd on destruction.
class TBusyCursor {
 public:
  explicit TBusyCursor(std::string_view cursorName = "Diskette") { UiHooks().BusyBegin(cursorName); }
  ~TBusyCursor() { UiHooks().BusyEnd(); }
  TBusyCursor(const TBusyCursor &) = delete;
  TBusyCursor &operator=(const TBusyCursor &) = delete;
};

// For tests: keeps every message shown and answers from a script. Installs
// itself on construction and restores the previous hooks on destruction.
class FPUI_API TUiRecorder : public TUiHooks {
 public:
  TUiRecorder();
  ~TUiRecorder() override;
  Antwort MessageBox(const Meldung &m) override;
  void BusyBegin(std::string_view cursorName) override;
  void BusyEnd() override;

  // The answers to give, in order; when it runs empty, the default button.
  std::deque<Antwort> Antworten;
  std::vector<Meldung> Meldungen;   // every message shown, in order
  std::vector<std::string> Cursor;  // the names of every BusyBegin, in order
  int BusyTiefe = 0;                // open BusyBegin calls
  int BusyEnden = 0;                // BusyEnd calls

 private:
  TUiHooks *vorher_;
};

}  // namespace fpui
