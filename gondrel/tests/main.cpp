/*
 * Entry point of the tests: it points the configuration at a temporary folder, loads resources and
 * binds imports before the registered test classes run.
 */
#include <QApplication>
#include <QTemporaryDir>

#include "bfzugang.h"
#include "gondrelapp.h"
#include "platform/tests/testregistry.h"
#include "uikit/bitmaps.h"

// Runs every registered test class; "-only <Class>" runs one.
int main(int argc, char **argv) {
  QTemporaryDir config;
  qputenv("FAHRPLAN_CONFIG_DIR", config.path().toLocal8Bit());
  QApplication app(argc, argv);
  GondrelRessourcenLaden();
  RegisterFrameworkBitmaps();
  // Non-zero is the ordinal that could not be bound; no test runs then.
  if (const uint16_t fehlt = GondrelImporteBinden()) {
    qCritical("ordinal %d missing", fehlt);
    return 1;
  }
  return testreg::runAll(app.arguments());
}
