// The test classes of the program register themselves here.
#pragma once

#include <QObject>

#include <functional>
#include <vector>

namespace testliste {
using Fabrik = std::function<QObject *()>;
inline std::vector<Fabrik> &alle() {
  static std::vector<Fabrik> liste;
  return liste;
}
struct Eintrag {
  explicit Eintrag(Fabrik f) { alle().push_back(std::move(f)); }
};
}  // namespace testliste

#define TESTKLASSE(K) static testliste::Eintrag eintrag_##K([] { return static_cast<QObject *>(new K); });
