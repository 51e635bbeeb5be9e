/*
 * Opens the shared library once per process, fills a struct of function pointers from its ordinal
 * table, and runs the registered test objects. Registrations arrive from static initialisers
 * before main() starts. main() then sets the environment, creates the application and runs the
 * objects one after another. The library is opened by the first mervak() call. A failed load or
 * lookup aborts the whole process, because no test could run without its functions.
 */
#include "library.h"

#include <QApplication>
#include <QTest>

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace testsupport {

namespace {

// Created on first use and kept until the process ends, when the destructor of QTemporaryDir
// removes the folder.
QTemporaryDir &profileFolder() {
  static QTemporaryDir dir;
  return dir;
}

// Walks the table up to the entry with ordinal 0, which ends it. The name is compared as well, so
// a renumbered function stops the run here instead of being called through the wrong signature.
template <class F>
F bind(const FpOrdinal *table, uint16_t ordinal, const char *name) {
  for (const FpOrdinal *e = table; e->ordinal != 0; ++e) {
    if (e->ordinal == ordinal) {
      if (std::strcmp(e->name, name) != 0) {
        std::fprintf(stderr, "ordinal %u is %s, not %s\n", ordinal, e->name, name);
        std::abort();
      }
      return reinterpret_cast<F>(e->function);
    }
  }
  std::fprintf(stderr, "ordinal %u (%s) missing\n", ordinal, name);
  std::abort();
}

}  // namespace

QString configDir() { return profileFolder().path(); }
QString libraryPath() { return QStringLiteral(FAHRPLAN_BINARY_DIR "/lib/libmervak.so"); }
QString childProgram() { return QStringLiteral(FAHRPLAN_BINARY_DIR "/bin/mervak_child"); }

// Handle 0 means the table was refused, and then bad holds the line. The length leaves out the
// terminating zero.
uint16_t Mervak::table(const char *text) const {
  uint16_t bad = 0;
  uint16_t h = registerStrings(text, uint32_t(std::strlen(text)), &bad);
  if (h == 0) {
    std::fprintf(stderr, "string table refused at line %u\n", bad);
    std::abort();
  }
  return h;
}

const Mervak &mervak() {
  static std::unique_ptr<Mervak> m;
  if (m) return *m;
  // RTLD_NOW makes an unresolved symbol fail here and not at some later call. The handle is not
  // closed, since the bound pointers must stay valid until exit.
  void *lib = dlopen(libraryPath().toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
  if (!lib) {
    std::fprintf(stderr, "dlopen: %s\n", dlerror());
    std::abort();
  }
  auto tableFn = reinterpret_cast<FpOrdinalTableFunc>(dlsym(lib, "MERVAK_ORDINALS"));
  if (!tableFn) std::abort();
  const FpOrdinal *t = tableFn();
  m = std::make_unique<Mervak>();
// The pointer type is taken from the field itself, so only the ordinal and the name must be kept
// in step with it.
#define BIND(field, ORD, NAME) m->field = bind<decltype(m->field)>(t, ORD, NAME)
  BIND(getLanguage, TOOL_ORD_GETLANGUAGE, "TOOL_GETLANGUAGE");
  BIND(setLanguage, TOOL_ORD_SETLANGUAGE, "TOOL_SETLANGUAGE");
  BIND(getMessageId, TOOL_ORD_GETMESSAGEID, "TOOL_GETMESSAGEID");
  BIND(languageDialog, TOOL_ORD_LANGUAGEDIALOG, "TOOL_LANGUAGEDIALOG");
  BIND(messageBox, TOOL_ORD_MESSAGEBOX, "TOOL_MESSAGEBOX");
  BIND(messageBoxParam, TOOL_ORD_MESSAGEBOXPARAM, "TOOL_MESSAGEBOXPARAM");
  BIND(loadString, TOOL_ORD_LOADSTRING, "TOOL_LOADSTRING");
  BIND(loadStringParam, TOOL_ORD_LOADSTRINGPARAM, "TOOL_LOADSTRINGPARAM");
  BIND(registerStrings, TOOL_ORD_REGISTERSTRINGS, "TOOL_REGISTERSTRINGS");
  BIND(registerStringFile, TOOL_ORD_REGISTERSTRINGFILE, "TOOL_REGISTERSTRINGFILE");
  BIND(releaseStrings, TOOL_ORD_RELEASESTRINGS, "TOOL_RELEASESTRINGS");
  BIND(initFileDialog, TOOL_ORD_INITFILEDIALOG, "TOOL_INITFILEDIALOG");
  BIND(doneFileDialog, TOOL_ORD_DONEFILEDIALOG, "TOOL_DONEFILEDIALOG");
  BIND(getOpenFileName, TOOL_ORD_GETOPENFILENAME, "TOOL_GETOPENFILENAME");
  BIND(getSaveFileName, TOOL_ORD_GETSAVEFILENAME, "TOOL_GETSAVEFILENAME");
  BIND(ignoreQuitAbort, TOOL_ORD_IGNOREQUITABORT, "TOOL_IGNOREQUITABORT");
  BIND(ignoreQuitAbortParam, TOOL_ORD_IGNOREQUITABORTPARAM, "TOOL_IGNOREQUITABORTPARAM");
  BIND(about, TOOL_ORD_ABOUT, "TOOL_ABOUT");
  BIND(textEditor, TOOL_ORD_TEXTEDITOR, "TOOL_TEXTEDITOR");
  BIND(version, TOOL_ORD_VERSION, "VERSION");
#undef BIND
  return *m;
}

// A local static, because registrations run during static initialisation, where the order between
// source files is not fixed.
std::vector<std::function<QObject *()>> &testObjects() {
  static std::vector<std::function<QObject *()>> objects;
  return objects;
}

}  // namespace testsupport

int main(int argc, char **argv) {
  // Must precede the QApplication constructor, which chooses the platform plugin.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("FAHRPLAN_CONFIG_DIR", testsupport::configDir().toLocal8Bit());
  QApplication app(argc, argv);
  int failures = 0;
  for (auto &make : testsupport::testObjects()) {
    std::unique_ptr<QObject> test(make());
    failures += QTest::qExec(test.get(), argc, argv);
  }
  // An exit status keeps only its low eight bits, so a raw count of 256 failures would look like
  // success.
  return failures == 0 ? 0 : 1;
}
