/*
 * Checks that the language is read from the profile at load, can be changed by call or by dialog,
 * is written back and is announced to top-level windows. Reading at load needs a fresh process, so
 * languageAtLoad runs the helper program on a temporary profile. The other tests use the library
 * in this process, with Window counting the announcements. They share one current language, so
 * cleanup sets German again after each test, and languageDialog relies on starting from it.
 */
#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRadioButton>
#include <QTest>
#include <QWidget>

#include "dialogdriver.h"
#include "library.h"
#include "platform/profile.h"

using testsupport::control;
using testsupport::mervak;
using testsupport::whenShown;

namespace {

// Counts the language-change events a window receives.
class Window : public QWidget {
 public:
  int changes = 0;

 protected:
  bool event(QEvent *e) override {
    // The event number is known only at run time, so it is compared here and cannot be a case
    // label.
    if (e->type() == static_cast<QEvent::Type>(mervak().getMessageId())) ++changes;
    return QWidget::event(e);
  }
};

QByteArray profileBytes() {
  QFile f(QDir(testsupport::configDir()).filePath(QStringLiteral("fahrplan.ini")));
  // Opened without text translation, so the "\r\n" line ends can be compared. A file that cannot
  // be opened gives an empty array.
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Runs the helper program with a profile holding the given language value.
QByteArray languageAtLoad(const QByteArray &value) {
  QTemporaryDir dir;
  QFile f(dir.filePath(QStringLiteral("FAHRPLAN.INI")));
  if (!f.open(QIODevice::WriteOnly)) return {};
  // File, section and key are in another case than the library writes them, so the "English" row
  // passes only if names match regardless of case.
  f.write("[Fahrplan]\r\nAutoCheck=ja\r\n[mervak]\r\nSPRACHE=" + value + "\r\n");
  // Closing flushes the text to disk before the child reads it.
  f.close();
  QProcess p;
  auto env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("FAHRPLAN_CONFIG_DIR"), dir.path());
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  p.setProcessEnvironment(env);
  p.start(testsupport::childProgram(), {QStringLiteral("language"), testsupport::libraryPath()});
  // The failure comes back as text, so the comparison in the test prints what the child said.
  if (!p.waitForFinished(20000) || p.exitCode() != 0) return "failed: " + p.readAll();
  return p.readAllStandardOutput().trimmed();
}

}  // namespace

class LanguageTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { mervak().setLanguage(TOOL_SPRACHE_DEUTSCH); }

  void profileValueReadAtLoad_data() {
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("English") << QByteArray("English") << QByteArray("1 Program error");
    // The value, unlike the names, is matched exactly; what is not recognised ends as 0, German.
    QTest::newRow("english is not recognised") << QByteArray("english") << QByteArray("0 Programmfehler");
    QTest::newRow("Deutsch") << QByteArray("Deutsch") << QByteArray("0 Programmfehler");
    QTest::newRow("unknown") << QByteArray("Klingonisch") << QByteArray("0 Programmfehler");
  }
  void profileValueReadAtLoad() {
    QFETCH(QByteArray, value);
    QFETCH(QByteArray, expected);
    QCOMPARE(languageAtLoad(value), expected);
  }

  void setLanguageWritesProfileAndAnnouncesOnce() {
    Window a, b;
    a.show();
    QCoreApplication::processEvents();
    QCOMPARE(mervak().setLanguage(TOOL_SPRACHE_ENGLISCH), uint16_t(1));
    QCOMPARE(mervak().getLanguage(), uint16_t(1));
    // Written at once, before any event is handled.
    QCOMPARE(platform::profileString("MERVAK", "Sprache", "", QStringLiteral("fahrplan.ini")), std::string("English"));
    // The counters are compared only after the pending events have been handled.
    QCoreApplication::processEvents();
    QCOMPARE(a.changes, 1);
    QCOMPARE(b.changes, 1);  // hidden top-level windows hear it too

    // Setting the current language again still announces it.
    mervak().setLanguage(TOOL_SPRACHE_ENGLISCH);
    const QByteArray bytes = profileBytes();
    // Writing a second time replaces the entry and adds no other line.
    QCOMPARE(bytes.count("Sprache="), 1);
    QVERIFY(bytes.contains("[MERVAK]\r\nSprache=English\r\n"));

    // A value that names no language is refused and changes nothing.
    QCOMPARE(mervak().setLanguage(2), uint16_t(0));
    QCOMPARE(mervak().getLanguage(), uint16_t(1));
    QCoreApplication::processEvents();
    // One event from each of the two accepted calls; the refused value 2 added none.
    QCOMPARE(a.changes, 2);
  }

  void languageDialog() {
    // Opens on the current language; OK with the other one sets it.
    bool missed = false;
    // Armed before languageDialog, which blocks until a button is pressed. The dialog has the same
    // name in both languages.
    whenShown(
        QStringLiteral("SPRACHE"),
        [](QDialog *d) {
          QCOMPARE(d->windowTitle(), QStringLiteral("Language"));
          // 100 is German and 101 English; button 1 confirms and button 2 cancels.
          QVERIFY(control<QRadioButton>(d, 100)->isChecked());
          QCOMPARE(control<QRadioButton>(d, 101)->text(), QStringLiteral("&English"));
          control<QRadioButton>(d, 101)->click();
          control<QAbstractButton>(d, 1)->click();
        },
        &missed);
    QCOMPARE(mervak().languageDialog(nullptr), uint16_t(1));
    // Without this, a dialog that never appeared would leave the checks in the callback unrun.
    QVERIFY(!missed);
    QCOMPARE(mervak().getLanguage(), uint16_t(1));

    // Cancel keeps it.
    whenShown(
        QStringLiteral("SPRACHE"),
        [](QDialog *d) {
          // Depends on the first half having set English; picking German and then cancelling must
          // leave the language at 1.
          QVERIFY(control<QRadioButton>(d, 101)->isChecked());
          control<QRadioButton>(d, 100)->click();
          control<QAbstractButton>(d, 2)->click();
        },
        &missed);
    QCOMPARE(mervak().languageDialog(nullptr), uint16_t(0));
    QVERIFY(!missed);
    QCOMPARE(mervak().getLanguage(), uint16_t(1));
  }
};

MERVAK_TEST(LanguageTest);
#include "language_test.moc"
