#include <QApplication>
#include <QTemporaryDir>

#include "platform/tests/testregistry.h"
#include "testhilfe.h"

// Runs every registered test class; "-only <Class>" runs one. Profile files go
// to a fresh temporary folder; a fatal plan failure throws.
int main(int argc, char **argv) {
  QTemporaryDir config;
  qputenv("FAHRPLAN_CONFIG_DIR", config.path().toLocal8Bit());
  // No print server: the tests never print on the machine's printers
  // (druck_cups_tests has a server of its own).
  qputenv("CUPS_SERVER", (config.path() + QStringLiteral("/kein-druckdienst.sock")).toLocal8Bit());
  QApplication app(argc, argv);
  if (!DruckTestsEinrichten()) return 1;
  return testreg::runAll(app.arguments());
}
