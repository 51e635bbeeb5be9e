// Several Qt Test classes in one program: each registers a factory here and
// main() runs them all.
#pragma once

#include <QObject>

#include <functional>
#include <vector>

namespace testreg {

inline std::vector<std::function<QObject *()>> &all() {
  static std::vector<std::function<QObject *()>> tests;
  return tests;
}

struct Add {
  explicit Add(std::function<QObject *()> f) { all().push_back(std::move(f)); }
};

}  // namespace testreg

#define REGISTER_TEST(Class) \
  static testreg::Add registered_##Class([] { return static_cast<QObject *>(new Class); })
