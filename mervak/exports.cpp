// The exported interface of the tool library.
#include <QFile>

#include <string>

#include "about.h"
#include "dialogs.h"
#include "errordialog.h"
#include "filedialog.h"
#include "format.h"
#include "host.h"
#include "language.h"
#include "languagedialog.h"
#include "mervak.h"
#include "stringtable.h"
#include "texteditor.h"

namespace {

using mervak::currentLanguage;
using mervak::StringTables;

const char *const kNoString = "<no string>";
constexpr size_t kMaxMessage = 255;

// Message n of a module in the current language, at most 255 characters.
const std::string *findMessage(uint16_t instance, uint16_t n) {
  // The pointer leads into the string tables, not to a copy; callers here use it at once and do
  // not keep it.
  return StringTables::instance().message(instance, n, currentLanguage());
}

std::string cut(std::string text) {
  if (text.size() > kMaxMessage) text.resize(kMaxMessage);
  return text;
}

// Takes n as 32 bits so that a caption number computed as n + 8 cannot wrap: 65530 + 8 gives 65538
// and so "<no string>", not message 2. The placeholder text for a missing message is returned as
// it is, without formatting.
std::string messageOr(uint16_t instance, uint32_t n, const TOOL_PARAMLIST *params, bool format) {
  if (n > 65535) return kNoString;
  const std::string *s = findMessage(instance, uint16_t(n));
  if (!s) return kNoString;
  // Cut twice when formatting: the format text before its values are filled in, and the result
  // after, because inserted values can make it longer again.
  return format ? cut(mervak::formatMessage(cut(*s), params)) : cut(*s);
}

int16_t messageBox(TOOL_HWND window, uint16_t instance, uint16_t n, const TOOL_PARAMLIST *params, bool format,
                   uint16_t style) {
  const std::string text = messageOr(instance, n, params, format);
  // The caption is looked up without parameters, so a percent sign in it stays as written even in
  // the formatted variant.
  const std::string caption = messageOr(instance, uint32_t(n) + 8, nullptr, false);
  return int16_t(mervak::host::messageBox(mervak::ownerWidget(window), text, caption, style));
}

// Collects the input of the error dialog from two tables: the title comes from the library's own,
// the text from the caller's instance. Only the text can take parameters.
mervak::InitData errorData(uint16_t moeglich, uint16_t titel, uint16_t instance, uint16_t n,
                           const TOOL_PARAMLIST *params, bool format) {
  mervak::InitData data;
  data.moeglich = moeglich;
  data.titel = messageOr(TOOL_INSTANCE_MERVAK, titel, nullptr, false);
  data.text = messageOr(instance, n, params, format);
  return data;
}

// Set up when the library is loaded: the built-in strings and the language.
__attribute__((constructor)) void loadLibrary() {
  StringTables::instance();
  // The first use constructs the object, which reads the profile and registers the event type. If
  // that registration fails, the process ends here, during loading.
  mervak::Language::instance();
}

}  // namespace

extern "C" {

uint16_t TOOL_GETLANGUAGE(void) { return currentLanguage(); }

uint16_t TOOL_SETLANGUAGE(uint16_t language) { return mervak::Language::instance().set(language) ? 1 : 0; }

uint16_t TOOL_GETMESSAGEID(void) { return mervak::Language::instance().messageId(); }

uint16_t TOOL_LANGUAGEDIALOG(TOOL_HWND parent) { return mervak::runLanguageDialog(parent) ? 1 : 0; }

int16_t TOOL_MESSAGEBOX(TOOL_HWND window, uint16_t instance, uint16_t message, uint16_t style) {
  return messageBox(window, instance, message, nullptr, false, style);
}

int16_t TOOL_MESSAGEBOXPARAM(TOOL_HWND window, uint16_t instance, uint16_t message, const TOOL_PARAMLIST *params,
                             uint16_t style) {
  return messageBox(window, instance, message, params, true, style);
}

uint16_t TOOL_LOADSTRING(uint16_t instance, uint16_t message, char *buffer, uint16_t size) {
  const std::string *s = findMessage(instance, message);
  // A missing message leaves an empty string in a usable buffer, unlike TOOL_LOADSTRINGPARAM,
  // which does not touch it. The inner test is needed because this branch is also reached with a
  // null buffer or size 0.
  if (!s || !buffer || size == 0) {
    if (buffer && size > 0) buffer[0] = '\0';
    return 0;
  }
  return mervak::copyToBuffer(*s, buffer, size) > 0 ? 1 : 0;
}

uint16_t TOOL_LOADSTRINGPARAM(uint16_t instance, uint16_t message, char *buffer, uint16_t size,
                              const TOOL_PARAMLIST *params) {
  const std::string *s = findMessage(instance, message);
  if (!s) return 0;
  // Only the format text is cut to 255 characters. The formatted result may be longer and is
  // passed on with size as its bound.
  const std::string text = mervak::formatMessage(cut(*s), params);
  mervak::copyToBuffer(text, buffer, size);
  return 1;
}

uint16_t TOOL_REGISTERSTRINGS(const char *tableText, uint32_t size, uint16_t *badLine) {
  uint16_t bad = 0;
  auto table = tableText ? mervak::parseStringTable(std::string_view(tableText, size), bad) : std::nullopt;
  if (badLine) *badLine = bad;
  return table ? StringTables::instance().add(std::move(*table)) : 0;
}

uint16_t TOOL_REGISTERSTRINGFILE(const char *path, uint16_t *badLine) {
  if (badLine) *badLine = 0;
  if (!path) return 0;
  QFile file(QString::fromUtf8(path));
  if (!file.open(QIODevice::ReadOnly)) return 0;
  const QByteArray data = file.readAll();
  // The bytes are parsed in place, so data has to live until this call returns.
  return TOOL_REGISTERSTRINGS(data.constData(), uint32_t(data.size()), badLine);
}

uint16_t TOOL_RELEASESTRINGS(uint16_t instance) { return StringTables::instance().release(instance) ? 1 : 0; }

void TOOL_INITFILEDIALOG(TOOL_OPENFILENAME *ofn, TOOL_HWND owner, uint16_t instance, uint16_t message, char *fileName,
                         uint16_t size) {
  mervak::initFileDialog(ofn, owner, instance, message, fileName, size);
}

void TOOL_DONEFILEDIALOG(TOOL_OPENFILENAME *ofn) { mervak::doneFileDialog(ofn); }

uint16_t TOOL_GETOPENFILENAME(TOOL_OPENFILENAME *ofn) { return mervak::runFileDialog(ofn, false) ? 1 : 0; }

uint16_t TOOL_GETSAVEFILENAME(TOOL_OPENFILENAME *ofn) { return mervak::runFileDialog(ofn, true) ? 1 : 0; }

uint16_t TOOL_IGNOREQUITABORT(TOOL_HWND owner, uint16_t instance, uint16_t message) {
  // 7 is kIgnorieren 1 + kQuit 2 + kAbort 4, so all three buttons are enabled; 64 is the title's
  // number in the library's own table.
  return mervak::runErrorDialog(owner, errorData(7, 64, instance, message, nullptr, false)) ? 1 : 0;
}

void TOOL_ABORT(TOOL_HWND owner, uint16_t instance, uint16_t message) {
  // With kAbort as the only reaction, runErrorDialog ends the process itself, with or without
  // widgets. The call after it keeps the noreturn promise of the declaration, whatever path is
  // added there later.
  mervak::runErrorDialog(owner, errorData(mervak::kAbort, 72, instance, message, nullptr, false));
  mervak::abortTask();
}

uint16_t TOOL_IGNOREQUITABORTPARAM(TOOL_HWND owner, uint16_t instance, uint16_t message, const TOOL_PARAMLIST *params) {
  return mervak::runErrorDialog(owner, errorData(7, 64, instance, message, params, true)) ? 1 : 0;
}

void TOOL_ABORTPARAM(TOOL_HWND owner, uint16_t instance, uint16_t message, const TOOL_PARAMLIST *params) {
  // Same course as TOOL_ABORT, but the text is formatted with params before the dialog is built;
  // the title, message 72, is not.
  mervak::runErrorDialog(owner, errorData(mervak::kAbort, 72, instance, message, params, true));
  mervak::abortTask();
}

void TOOL_ABOUT(TOOL_HWND owner) { mervak::runAboutBox(owner); }

uint16_t TOOL_TEXTEDITOR(TOOL_HWND owner, uint32_t initParam, uint16_t *block) {
  return mervak::runTextEditor(owner, initParam, block) ? 1 : 0;
}

const char *VERSION(void) { return "MERVAK DebugVersion"; }

// Lets a caller find functions by number or name. The table is static, so the pointer stays valid
// after the return. Each address is stored as the generic FpProc and must be cast back to the
// function's own type before it is called; the TOOL_..._FN types in the header serve for that. A
// new export needs an entry before the closing zero row, where a reader stops.
const FpOrdinal *MERVAK_ORDINALS(void) {
#define ENTRY(ord, fn) \
  { ord, #fn, reinterpret_cast<FpProc>(&fn) }
  static const FpOrdinal table[] = {
      ENTRY(TOOL_ORD_VERSION, VERSION),
      ENTRY(TOOL_ORD_GETLANGUAGE, TOOL_GETLANGUAGE),
      ENTRY(TOOL_ORD_SETLANGUAGE, TOOL_SETLANGUAGE),
      ENTRY(TOOL_ORD_GETMESSAGEID, TOOL_GETMESSAGEID),
      ENTRY(TOOL_ORD_LANGUAGEDIALOG, TOOL_LANGUAGEDIALOG),
      ENTRY(TOOL_ORD_MESSAGEBOX, TOOL_MESSAGEBOX),
      ENTRY(TOOL_ORD_MESSAGEBOXPARAM, TOOL_MESSAGEBOXPARAM),
      ENTRY(TOOL_ORD_LOADSTRING, TOOL_LOADSTRING),
      ENTRY(TOOL_ORD_LOADSTRINGPARAM, TOOL_LOADSTRINGPARAM),
      ENTRY(TOOL_ORD_REGISTERSTRINGS, TOOL_REGISTERSTRINGS),
      ENTRY(TOOL_ORD_REGISTERSTRINGFILE, TOOL_REGISTERSTRINGFILE),
      ENTRY(TOOL_ORD_RELEASESTRINGS, TOOL_RELEASESTRINGS),
      ENTRY(TOOL_ORD_INITFILEDIALOG, TOOL_INITFILEDIALOG),
      ENTRY(TOOL_ORD_DONEFILEDIALOG, TOOL_DONEFILEDIALOG),
      ENTRY(TOOL_ORD_GETOPENFILENAME, TOOL_GETOPENFILENAME),
      ENTRY(TOOL_ORD_GETSAVEFILENAME, TOOL_GETSAVEFILENAME),
      ENTRY(TOOL_ORD_IGNOREQUITABORT, TOOL_IGNOREQUITABORT),
      ENTRY(TOOL_ORD_ABORT, TOOL_ABORT),
      ENTRY(TOOL_ORD_IGNOREQUITABORTPARAM, TOOL_IGNOREQUITABORTPARAM),
      ENTRY(TOOL_ORD_ABORTPARAM, TOOL_ABORTPARAM),
      ENTRY(TOOL_ORD_ABOUT, TOOL_ABOUT),
      ENTRY(TOOL_ORD_TEXTEDITOR, TOOL_TEXTEDITOR),
      {0, nullptr, nullptr},
  };
#undef ENTRY
  return table;
}

}  // extern "C"
