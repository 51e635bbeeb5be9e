#include <QApplication>
#include <QTemporaryDir>

#include "trassikplan.h"
#include "platform/coreuihooks.h"
#include "platform/tests/testregistry.h"
#include "ressourcen.h"
#include "testhilfe.h"

// Runs every registered test class; "-only <Class>" runs one. Profile files go
// to a fresh temporary folder; a fatal plan failure throws.
int main(int argc, char **argv) {
  QTemporaryDir config;
  qputenv("FAHRPLAN_CONFIG_DIR", config.path().toLocal8Bit());
  QApplication app(argc, argv);
  DruckRessourcenLaden();
  platform::installCoreUiHooks();
  if (const uint16_t fehlt = DruckImporteBinden()) {
    qCritical("ordinal %d missing", fehlt);
    return 1;
  }
  SetFatalerFehler([](const std::string &text) { throw FatalAbbruch{text}; });
  return testreg::runAll(app.arguments());
}
