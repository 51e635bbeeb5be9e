/*
 * Creates the application and registers the bitmaps before running the tests.
 */
#include <QApplication>

#include "platform/tests/testregistry.h"
#include "uikit/bitmaps.h"

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  RegisterFrameworkBitmaps();
  return testreg::runAll(app.arguments());
}
