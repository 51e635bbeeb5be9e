#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "about.h"
#include "datenbank.h"
#include "editoren.h"
#include "farben.h"
#include "platform/coreuihooks.h"
#include "testregistry.h"
#include "uikit/bitmaps.h"

// Runs every registered test class; "-only <Class>" runs one. Profile files go
// to a fresh temporary folder.
int main(int argc, char **argv) {
  QTemporaryDir config;
  qputenv("FAHRPLAN_CONFIG_DIR", config.path().toLocal8Bit());
  QApplication app(argc, argv);
  FahrplanRessourcenLaden();
  RegisterFrameworkBitmaps();
  platform::installCoreUiHooks();
  if (const uint16_t fehlt = BahnhofImporteBinden()) {
    qCritical("ordinal %d missing", fehlt);
    return 1;
  }
  TFarbWerkzeuge farben;
  TEditorModul editoren;
  QStringList args = app.arguments();
  QString only;
  const int at = args.indexOf(QStringLiteral("-only"));
  if (at >= 0 && at + 1 < args.size()) {
    only = args.at(at + 1);
    args.remove(at, 2);
  }
  int failed = 0;
  for (const auto &make : testreg::all()) {
    std::unique_ptr<QObject> t(make());
    if (!only.isEmpty() && only != QLatin1String(t->metaObject()->className())) continue;
    failed += QTest::qExec(t.get(), args);
  }
  return failed == 0 ? 0 : 1;
}
