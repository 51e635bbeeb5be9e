#include <QApplication>

#include "platform/tests/testregistry.h"

// Runs every test class; "-only <Class>" runs one.
int main(int argc, char **argv) {
  QApplication app(argc, argv);
  return testreg::runAll(app.arguments());
}
