// Several Qt Test classes in one program: each registers a factory here and
// main() runs them all through runAll().
#pragma once

#include <QObject>
#include <QStringList>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

namespace testreg {

inline std::vector<std::function<QObject *()>> &all() {
  static std::vector<std::function<QObject *()>> tests;
  return tests;
}

struct Add {
  explicit Add(std::function<QObject *()> f) { all().push_back(std::move(f)); }
};

// Runs every registered class with the program's arguments; "-only <Class>"
// runs one. Answers the program's exit code.
inline int runAll(QStringList args) {
  QString only;
  const qsizetype at = args.indexOf(QStringLiteral("-only"));
  if (at >= 0 && at + 1 < args.size()) {
    only = args.at(at + 1);
    args.remove(at, 2);
  }
  int failed = 0;
  for (const auto &make : all()) {
    std::unique_ptr<QObject> t(make());
    if (!only.isEmpty() && only != QLatin1String(t->metaObject()->className())) continue;
    failed += QTest::qExec(t.get(), args);
  }
  return failed == 0 ? 0 : 1;
}

}  // namespace testreg

#define REGISTER_TEST(Class) static testreg::Add registered_##Class([] { return static_cast<QObject *>(new Class); })
