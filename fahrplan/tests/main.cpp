#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include "about.h"
#include "datenbank.h"
#include "platform/coreuihooks.h"
#include "platform/tests/testregistry.h"
#include "uikit/bitmaps.h"

// A whole editor process of a test ("--editor-kind ...").
int EditorKindprozess(int argc, char **argv);

// Runs every registered test class; "-only <Class>" runs one. Profile files go
// to a fresh temporary folder.
int main(int argc, char **argv) {
  if (argc > 1 && QByteArray(argv[1]) == "--editor-kind") return EditorKindprozess(argc, argv);
  QTemporaryDir config;
  qputenv("FAHRPLAN_CONFIG_DIR", config.path().toLocal8Bit());
  // Recovery copies of the tests' editors stay out of the user's state folder.
  QTemporaryDir zustand;
  qputenv("XDG_STATE_HOME", zustand.path().toLocal8Bit());
  QApplication app(argc, argv);
  FahrplanRessourcenLaden();
  RegisterFrameworkBitmaps();
  platform::installCoreUiHooks();
  if (const uint16_t fehlt = BahnhofImporteBinden()) {
    qCritical("ordinal %d missing", fehlt);
    return 1;
  }
  return testreg::runAll(app.arguments());
}
