// libmervak.so loaded with dlopen as the programs load it, its functions bound
// by ordinal; and the test registry of this program.
#pragma once

#include <QObject>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <vector>

#include "mervak.h"

namespace testsupport {

struct Mervak {
  TOOL_GETLANGUAGE_FN getLanguage;
  TOOL_SETLANGUAGE_FN setLanguage;
  TOOL_GETMESSAGEID_FN getMessageId;
  TOOL_LANGUAGEDIALOG_FN languageDialog;
  TOOL_MESSAGEBOX_FN messageBox;
  TOOL_MESSAGEBOXPARAM_FN messageBoxParam;
  TOOL_LOADSTRING_FN loadString;
  TOOL_LOADSTRINGPARAM_FN loadStringParam;
  TOOL_REGISTERSTRINGS_FN registerStrings;
  TOOL_REGISTERSTRINGFILE_FN registerStringFile;
  TOOL_RELEASESTRINGS_FN releaseStrings;
  TOOL_INITFILEDIALOG_FN initFileDialog;
  TOOL_DONEFILEDIALOG_FN doneFileDialog;
  TOOL_GETOPENFILENAME_FN getOpenFileName;
  TOOL_GETSAVEFILENAME_FN getSaveFileName;
  TOOL_IGNOREQUITABORT_FN ignoreQuitAbort;
  TOOL_IGNOREQUITABORTPARAM_FN ignoreQuitAbortParam;
  TOOL_ABOUT_FN about;
  TOOL_TEXTEDITOR_FN textEditor;
  TOOL_VERSION_FN version;

  // Registers a table given as text; fails the test run when it is refused.
  uint16_t table(const char *text) const;
};

// The library, loaded on first use (after the profile folder is set up).
const Mervak &mervak();
// The profile folder of this test run (FAHRPLAN_CONFIG_DIR).
QString configDir();
QString libraryPath();
QString childProgram();

// Test objects run by main(), in the order of registration.
std::vector<std::function<QObject *()>> &testObjects();
struct RegisterTest {
  explicit RegisterTest(std::function<QObject *()> make) { testObjects().push_back(std::move(make)); }
};

}  // namespace testsupport

#define MERVAK_TEST(Class) static testsupport::RegisterTest register_##Class([] { return new Class; })
