/*
 * Creates the QApplication and passes its arguments to the test registry.
 */
#include <QApplication>

#include "testregistry.h"

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  return testreg::runAll(app.arguments());
}
