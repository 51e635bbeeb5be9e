// libtrassik inside a program with windows: its load messages are modal message
// boxes of the platform layer, unless the program installed hooks of its own.
#include <gtest/gtest.h>

#include <QApplication>

#include <dlfcn.h>

#include <string>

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

const std::string kDatei = std::string(FAHRPLAN_TEST_DATA) + "/unbekannt.pln";

TEST(TrassikFenster, LoadErrorIsAModalMessageBoxWhenTheProgramHasWindows) {
  static Bibliothek b;
  ASSERT_NE(b.laden, nullptr);
  int argc = 1;
  char name[] = "trassik_tests";
  char *argv[] = {name, nullptr};
  QApplication app(argc, argv);
  platform::ScriptedMessageBoxes boxen;
  EXPECT_EQ(b.laden(kDatei.c_str()), 0);
  ASSERT_EQ(boxen.boxes().size(), 1u);
  const auto &box = boxen.last();
  EXPECT_EQ(box.caption, QStringLiteral("Fehler beim Laden"));
  EXPECT_EQ(box.text, QStringLiteral("Fehlerbeschreibung:\r\"Unbekanntes Schlüsselwort: \"WEICHE\"\"\rZeile #6:\r\"WEICHE 3\""));
  EXPECT_TRUE(box.taskModal());
  // After the call the library's hooks are gone again.
  EXPECT_NE(dynamic_cast<fpui::TStderrUiHooks *>(&fpui::UiHooks()), nullptr);

  // Hooks the program installed itself keep the messages.
  fpui::TUiRecorder recorder;
  EXPECT_EQ(b.laden(kDatei.c_str()), 0);
  EXPECT_EQ(recorder.Meldungen.size(), 1u);
  EXPECT_EQ(boxen.boxes().size(), 1u);
}

}  // namespace
