/*
 * Checks the program error dialog in its three-button and its abort-only form. Where the caller
 * goes on afterwards, drive opens the dialog in this process, records its controls from a timer
 * callback and presses a button. Quit and abort end a program, so they run in the helper program
 * through runChild, and the tests compare its output and exit code. The in-process tests share one
 * message table and the current language, which cleanup sets back to German.
 */
#include <QAbstractButton>
#include <QLabel>
#include <QProcess>
#include <QTest>

#include "dialogdriver.h"
#include "library.h"

using testsupport::control;
using testsupport::mervak;
using testsupport::whenShown;

namespace {

struct Shown {
  QString name, caption, text;
  QString enabled;  // "1" / "0" for button 5, 201, 202 and their explanations
  bool openAfterEscape = false;
};

// Opens the dialog through call, records it, tries Escape and close, then
// presses the button.
Shown drive(int press, const std::function<void()> &call) {
  Shown s;
  bool missed = false;
  // Must be armed before call(), which blocks while the dialog is open. The empty name matches
  // whichever dialog is visible, so the same code serves ERROR_DEU and ERROR_ENG.
  whenShown(
      QString(),
      [&s, press](QDialog *d) {
        s.name = d->objectName();
        s.caption = d->windowTitle();
        s.text = control<QLabel>(d, 101)->text();
        // Each explanation has the id of its button plus 1000, so "111/111" means three enabled
        // buttons and three enabled explanations.
        for (int id : {5, 201, 202}) s.enabled += control(d, id)->isEnabled() ? '1' : '0';
        s.enabled += '/';
        for (int id : {1005, 1201, 1202}) s.enabled += control(d, id)->isEnabled() ? '1' : '0';
        QTest::keyClick(d, Qt::Key_Escape);
        d->close();
        QCoreApplication::processEvents();
        // Read after the pending events have run, so that a close still under way would show here.
        s.openAfterEscape = d->isVisible();
        // Ends the dialog, which lets call() return in drive.
        control<QAbstractButton>(d, press)->click();
      },
      &missed);
  call();
  // Replaces the name so that the caller's first comparison fails with a readable value.
  if (missed) s.name = QStringLiteral("<not shown>");
  return s;
}

// Waits up to 20 seconds for the child to end. The caller owns the answered process.
QProcess *runChild(const char *mode, const QString &lib = testsupport::libraryPath()) {
  auto *p = new QProcess;
  auto env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  env.insert(QStringLiteral("FAHRPLAN_CONFIG_DIR"), testsupport::configDir());
  p->setProcessEnvironment(env);
  p->start(testsupport::childProgram(), {QString::fromLatin1(mode), lib});
  p->waitForFinished(20000);
  return p;
}

}  // namespace

class ErrorDialogTest : public QObject {
  Q_OBJECT
  uint16_t table_ = 0;

 private slots:
  // German text sits at the message number and English at the number plus 1, so both are message
  // 10.
  void initTestCase() { table_ = mervak().table("10 \"Weiche %s klemmt\"\n11 \"Switch %s stuck\"\n"); }
  void cleanup() { mervak().setLanguage(TOOL_SPRACHE_DEUTSCH); }

  void ignoreQuitAbortOffersAllThree() {
    uint16_t answer = 0;
    Shown s = drive(5, [&] { answer = mervak().ignoreQuitAbort(nullptr, table_, 10); });
    QCOMPARE(s.name, QStringLiteral("ERROR_DEU"));
    QCOMPARE(s.caption, QStringLiteral("Programmfehler"));
    // Without a parameter list the %s stays as it is.
    QCOMPARE(s.text, QStringLiteral("Weiche %s klemmt"));
    QCOMPARE(s.enabled, QStringLiteral("111/111"));
    QVERIFY(s.openAfterEscape);
    QCOMPARE(answer, uint16_t(1));
  }

  void englishTemplateAndFormattedText() {
    mervak().setLanguage(TOOL_SPRACHE_ENGLISCH);
    TOOL_PARAM p{TOOL_PARAM_TEXT, 0, "W3"};
    TOOL_PARAMLIST list{&p, 1};
    uint16_t answer = 0;
    Shown s = drive(5, [&] { answer = mervak().ignoreQuitAbortParam(nullptr, table_, 10, &list); });
    QCOMPARE(s.name, QStringLiteral("ERROR_ENG"));
    QCOMPARE(s.caption, QStringLiteral("Program error"));
    QCOMPARE(s.text, QStringLiteral("Switch W3 stuck"));
    QCOMPARE(answer, uint16_t(1));

    // A missing caller message.
    s = drive(5, [&] { mervak().ignoreQuitAbort(nullptr, table_, 500); });
    // Neither 501 nor 500 is in the table, so the dialog shows a placeholder.
    QCOMPARE(s.text, QStringLiteral("<no string>"));
  }

  void quitEndsTheEventLoopWithCodeTwo() {
    std::unique_ptr<QProcess> p(runChild("quit"));
    QCOMPARE(p->exitStatus(), QProcess::NormalExit);
    // The printed answer shows that the call returned to its caller before the program ended with
    // code 2.
    QCOMPARE(p->readAllStandardOutput().trimmed(), QByteArray("answer 0"));
    QCOMPARE(p->exitCode(), 2);
  }

  void abortOffersOnlyAbortAndEndsAtOnce() {
    std::unique_ptr<QProcess> p(runChild("abort"));
    const QByteArray out = p->readAllStandardOutput();
    // NormalExit with code 3 means that the process ended by itself and not through a signal.
    QCOMPARE(p->exitStatus(), QProcess::NormalExit);
    QCOMPARE(p->exitCode(), 3);
    QCOMPARE(out, QByteArray("ERROR_DEU 001\nNicht behebbarer Programmfehler\n"
                             "CheckResult: Invalid handle in Close\nopen after escape: 1\n"));
  }

  void abortWithoutWidgetsTellsStandardErrorAndEnds() {
    std::unique_ptr<QProcess> p(runChild("abortcli"));
    QCOMPARE(p->exitCode(), 3);
    QCOMPARE(p->readAllStandardOutput(), QByteArray());
    // Compares only the beginning of the second line, up to the first letter of its third word.
    QVERIFY(p->readAllStandardError().contains("Nicht behebbarer Programmfehler\nGlobaler Speicherblock f"));
  }
};

MERVAK_TEST(ErrorDialogTest);
#include "errordialog_test.moc"
