// libtrassik inside a program with windows: the program fills the hook table
// with the platform layer's services, and the library's load messages become
// modal message boxes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>

#include <dlfcn.h>

#include <string>

#include "platform/busycursor.h"
#include "platform/coreuihooks.h"
#include "platform/messagebox.h"
#include "trassik.h"
#include "uihooks.h"

namespace {

struct Bibliothek {
  PPLN_DATEILADEN laden = nullptr;
  Bibliothek() {
    void *lib = dlopen(TRASSIK_LIB, RTLD_NOW | RTLD_LOCAL);
    if (lib == nullptr) return;
    auto tab = reinterpret_cast<FpOrdinalTableFunc>(dlsym(lib, "TRASSIK_ORDINALS"));
    laden = reinterpret_cast<PPLN_DATEILADEN>(FpFindOrdinal(tab(), TRASSIK_ORD_PLN_DATEILADEN));
  }
};

// Records each box with the pointer shape shown meanwhile.
class Boxen : public platform::MessageBoxService {
 public:
  struct Box {
    QString caption, text;
    unsigned style;
    int busyTiefe;
    Qt::CursorShape zeiger;
  };
  Boxen() : vorher_(platform::setMessageBoxService(this)) {}
  ~Boxen() override { platform::setMessageBoxService(vorher_); }
  int messageBox(QWidget *, const QString &text, const QString &caption, unsigned style) override {
    const QCursor *c = QGuiApplication::overrideCursor();
    boxes.push_back({caption, text, style, platform::busyCursorDepth(), c ? c->shape() : Qt::BlankCursor});
    return platform::IDOK;
  }
  void beep(platform::Beep) override {}
  std::vector<Box> boxes;

 private:
  platform::MessageBoxService *vorher_;
};

const std::string kDatei = std::string(FAHRPLAN_TEST_DATA) + "/unbekannt.pln";

TEST(TrassikFenster, LoadErrorIsAModalMessageBoxThroughTheProgramsHooks) {
  static Bibliothek b;
  ASSERT_NE(b.laden, nullptr);
  int argc = 1;
  char name[] = "trassik_tests";
  char *argv[] = {name, nullptr};
  QApplication app(argc, argv);
  platform::installCoreUiHooks();
  Boxen boxen;
  EXPECT_EQ(b.laden(kDatei.c_str()), 0);
  ASSERT_EQ(boxen.boxes.size(), 1u);
  const auto &box = boxen.boxes[0];
  EXPECT_EQ(box.caption, QStringLiteral("Fehler beim Laden"));
  EXPECT_EQ(box.text,
            QStringLiteral("Fehlerbeschreibung:\r\"Unbekanntes Schlüsselwort: \"WEICHE\"\"\rZeile #6:\r\"WEICHE 3\""));
  EXPECT_EQ(box.style & platform::MB_MODEMASK, unsigned(platform::MB_TASKMODAL));
  // The box comes while the disk cursor of the read is up, with the normal pointer.
  EXPECT_GE(box.busyTiefe, 2);
  EXPECT_EQ(box.zeiger, Qt::ArrowCursor);
  EXPECT_EQ(platform::busyCursorDepth(), 0);
  fpui::InstallUiHooks(nullptr);
}

}  // namespace
