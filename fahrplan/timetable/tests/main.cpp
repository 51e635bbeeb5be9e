#include <QApplication>
#include <QTest>

#include <functional>
#include <memory>

#include "testliste.h"

// Runs every test class; "-only <Class>" runs one.
int main(int argc, char **argv) {
  QApplication app(argc, argv);
  QStringList args = app.arguments();
  QString only;
  const int at = args.indexOf(QStringLiteral("-only"));
  if (at >= 0 && at + 1 < args.size()) {
    only = args.at(at + 1);
    args.remove(at, 2);
  }
  int failed = 0;
  for (const auto &make : testliste::alle()) {
    std::unique_ptr<QObject> t(make());
    if (!only.isEmpty() && only != QLatin1String(t->metaObject()->className())) continue;
    failed += QTest::qExec(t.get(), args);
  }
  return failed == 0 ? 0 : 1;
}
