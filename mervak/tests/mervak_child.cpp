// A small program that loads libmervak.so as a program does, for what a test
// process cannot do itself: read the language at load, end through the abort
// and quit choices, look for libraries from another folder.
//   mervak_child language <lib>  prints the language and message 64
//   mervak_child abort <lib>     opens TOOL_ABORTPARAM, tries Escape, chooses abort
//   mervak_child abortcli <lib>  TOOL_ABORT in a program without widgets
//   mervak_child quit <lib>      opens TOOL_IGNOREQUITABORT in the event loop, chooses quit
//   mervak_child about <lib>     prints the version rows of the about box
#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTest>

#include <dlfcn.h>

#include <cstdio>
#include <cstring>

#include "dialogdriver.h"
#include "mervak.h"

using testsupport::control;
using testsupport::whenShown;

namespace {

const FpOrdinal *ordinals = nullptr;

template <class F>
F bind(uint16_t ordinal) {
  FpProc p = FpFindOrdinal(ordinals, ordinal);
  if (!p) {
    std::printf("missing ordinal %u\n", ordinal);
    std::exit(10);
  }
  return reinterpret_cast<F>(p);
}

}  // namespace

int main(int argc, char **argv) {
  if (argc < 3) return 9;
  if (std::strcmp(argv[1], "abortcli") == 0) {
    QCoreApplication app(argc, argv);
    void *lib = dlopen(argv[2], RTLD_NOW);
    if (!lib) return 11;
    ordinals = reinterpret_cast<FpOrdinalTableFunc>(dlsym(lib, "MERVAK_ORDINALS"))();
    bind<TOOL_ABORT_FN>(TOOL_ORD_ABORT)(nullptr, TOOL_INSTANCE_MERVAK, 80);
    std::printf("returned\n");
    return 0;
  }
  QApplication app(argc, argv);
  void *lib = dlopen(argv[2], RTLD_NOW);
  if (!lib) {
    std::printf("dlopen: %s\n", dlerror());
    return 11;
  }
  ordinals = reinterpret_cast<FpOrdinalTableFunc>(dlsym(lib, "MERVAK_ORDINALS"))();
  const char *mode = argv[1];

  if (std::strcmp(mode, "language") == 0) {
    char text[64];
    bind<TOOL_LOADSTRING_FN>(TOOL_ORD_LOADSTRING)(TOOL_INSTANCE_MERVAK, 64, text, sizeof text);
    std::printf("%u %s\n", bind<TOOL_GETLANGUAGE_FN>(TOOL_ORD_GETLANGUAGE)(), text);
    return 0;
  }

  if (std::strcmp(mode, "abort") == 0) {
    whenShown(QString(), [](QDialog *d) {
      std::printf("%s %d%d%d\n", d->objectName().toLatin1().constData(), control(d, 5)->isEnabled(),
                  control(d, 201)->isEnabled(), control(d, 202)->isEnabled());
      std::printf("%s\n%s\n", d->windowTitle().toUtf8().constData(),
                  control<QLabel>(d, 101)->text().toUtf8().constData());
      QTest::keyClick(d, Qt::Key_Escape);
      d->close();
      QApplication::processEvents();
      std::printf("open after escape: %d\n", d->isVisible());
      std::fflush(stdout);
      control<QAbstractButton>(d, 202)->click();
    });
    TOOL_PARAM p{TOOL_PARAM_TEXT, 0, "CheckResult: Invalid handle in Close"};
    TOOL_PARAMLIST list{&p, 1};
    const char *strings = "64 \"%s\"\n";
    uint16_t table =
        bind<TOOL_REGISTERSTRINGS_FN>(TOOL_ORD_REGISTERSTRINGS)(strings, uint32_t(std::strlen(strings)), nullptr);
    bind<TOOL_ABORTPARAM_FN>(TOOL_ORD_ABORTPARAM)(nullptr, table, 64, &list);
    std::printf("returned\n");
    return 0;
  }

  if (std::strcmp(mode, "quit") == 0) {
    QTimer::singleShot(0, [] {
      whenShown(QStringLiteral("ERROR_DEU"), [](QDialog *d) { control<QAbstractButton>(d, 201)->click(); });
      uint16_t r = bind<TOOL_IGNOREQUITABORT_FN>(TOOL_ORD_IGNOREQUITABORT)(nullptr, TOOL_INSTANCE_MERVAK, 80);
      std::printf("answer %u\n", r);
      std::fflush(stdout);
    });
    return app.exec();
  }

  if (std::strcmp(mode, "about") == 0) {
    whenShown(QString(), [](QDialog *d) {
      std::printf("%s %s\n", d->objectName().toLatin1().constData(), d->windowTitle().toUtf8().constData());
      for (int id = 101; id <= 104; ++id) std::printf("%s\n", control<QLabel>(d, id)->text().toUtf8().constData());
      control<QAbstractButton>(d, 1)->click();
    });
    bind<TOOL_ABOUT_FN>(TOOL_ORD_ABOUT)(nullptr);
    return 0;
  }
  return 9;
}
