/*
 * Checks that the fpui interface reaches the platform services once installCoreUiHooks has run:
 * messages go to the current message box service, and a busy scope sets the application's override
 * cursor. Each test installs the hooks itself, and cleanup removes them afterwards.
 */
#include <QGuiApplication>
#include <QTest>

#include "platform/busycursor.h"
#include "platform/coreuihooks.h"
#include "platform/messagebox.h"
#include "testregistry.h"

using namespace platform;

class CoreUiHooksTest : public QObject {
  Q_OBJECT
 private slots:
  void cleanup() { fpui::InstallUiHooks(nullptr); }

  void messagesReachTheMessageBoxService() {
    installCoreUiHooks();
    ScriptedMessageBoxes boxes;
    boxes.answer(IDNO);
    const auto a = fpui::ZeigeMeldung("Fehler beim Laden", "Zeile 3:\r\nung\xFCltig \x80",
                                      fpui::Knoepfe::JaNeinAbbrechen, fpui::Symbol::Frage, fpui::Antwort::Nein);
    QCOMPARE(a, fpui::Antwort::Nein);
    QCOMPARE(boxes.last().caption, QStringLiteral("Fehler beim Laden"));
    // The caller passes Windows-1252 bytes: 0xFC must arrive as ü and 0x80 as the euro sign.
    QCOMPARE(boxes.last().text, QStringLiteral("Zeile 3:\r\nungültig €"));
    // Nein is the second of three buttons, hence MB_DEFBUTTON2.
    QCOMPARE(boxes.last().style, unsigned(MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2 | MB_TASKMODAL));
    // Unscripted: the default button.
    QCOMPARE(fpui::ZeigeMeldung("T", "x", fpui::Knoepfe::OkAbbrechen, fpui::Symbol::Stop, fpui::Antwort::Abbrechen),
             fpui::Antwort::Abbrechen);
    QCOMPARE(boxes.last().icon(), unsigned(MB_ICONSTOP));
  }

  void busyCursorIsTheDiskette() {
    installCoreUiHooks();
    {
      // The inner block ends the object's lifetime, which must bring the depth back to 0.
      fpui::TBusyCursor busy;
      QCOMPARE(busyCursorDepth(), 1);
      QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::BitmapCursor);
    }
    QCOMPARE(busyCursorDepth(), 0);
  }
};

REGISTER_TEST(CoreUiHooksTest);
#include "coreuihooks_test.moc"
