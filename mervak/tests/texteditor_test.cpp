/*
 * Drives the modal editor through the library and checks the memory blocks that go in and come
 * out. The editor call does not return until its dialog closes, so each test first hands
 * whenShown() the actions to run inside the dialog. Those actions copy what they see into local
 * variables, which are compared after the call returns. The missed flag must still be false by
 * then, otherwise the comparisons would say nothing.
 */
#include <QAbstractButton>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>

#include <cstring>
#include <vector>

#include "dialogdriver.h"
#include "globalmem.h"
#include "library.h"

using testsupport::control;
using testsupport::mervak;
using testsupport::whenShown;

namespace {

// The size includes the terminating zero. The handle goes to the editor, which frees it.
uint16_t blockWith(const char *text) {
  const uint16_t h = GlobalAllocBlock(uint32_t(std::strlen(text) + 1));
  std::memcpy(GlobalLockBlock(h), text, std::strlen(text) + 1);
  GlobalUnlockBlock(h);
  return h;
}

// Returns the whole block including its terminating zero, so expected values must count that byte.
// The block stays allocated.
QByteArray blockText(uint16_t h) {
  QByteArray text(static_cast<const char *>(GlobalLockBlock(h)), int(GlobalSizeBlock(h)));
  GlobalUnlockBlock(h);
  return text;
}

}  // namespace

class TextEditorTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { mervak().setLanguage(TOOL_SPRACHE_DEUTSCH); }

  void startsEmptyAndCancelGivesNoBlock() {
    mervak().setLanguage(TOOL_SPRACHE_ENGLISCH);
    QString name, shown;
    bool missed = false;
    whenShown(
        QString(),
        [&](QDialog *d) {
          name = d->objectName();
          shown = control<QPlainTextEdit>(d, 101)->toPlainText();
          QTest::keyClicks(control<QPlainTextEdit>(d, 101), QStringLiteral("verworfen"));
          control<QAbstractButton>(d, 998)->click();  // help does nothing
          QVERIFY(d->isVisible());
          control<QAbstractButton>(d, 2)->click();
        },
        &missed);
    // A handle this test never allocated: the editor must start empty all the same, and cancelling
    // must replace the number with 0.
    uint16_t block = 4711;
    QCOMPARE(mervak().textEditor(nullptr, 0x12345678u, &block), uint16_t(0));
    QVERIFY(!missed);
    QCOMPARE(name, QStringLiteral("TEXTDLG_ENG"));
    QCOMPARE(shown, QString());
    QCOMPARE(block, uint16_t(0));
  }

  void editsTheBlockAndHandsBackANewOne() {
    // The literal is split because the compiler would read the following e as a further
    // hexadecimal digit of \xDF.
    const uint16_t given = blockWith(
        "Erste Zeile\r\nGr\xFC\xDF"
        "e");
    QString caption, shown;
    bool missed = false;
    whenShown(
        QStringLiteral("TEXTDLG_DEU"),
        [&](QDialog *d) {
          caption = d->windowTitle();
          auto *edit = control<QPlainTextEdit>(d, 101);
          shown = edit->toPlainText();
          edit->moveCursor(QTextCursor::End);
          QTest::keyClick(edit, Qt::Key_Return);
          edit->insertPlainText(QStringLiteral("\u20AC\u2192!"));  // the arrow has no Windows-1252 byte
          QCoreApplication::processEvents();
          control<QAbstractButton>(d, 1)->click();
        },
        &missed);
    uint16_t block = given;
    QCOMPARE(mervak().textEditor(nullptr, 0, &block), uint16_t(1));
    QVERIFY(!missed);
    QCOMPARE(caption, QStringLiteral("huhu leute"));
    QCOMPARE(shown, QString::fromUtf8("Erste Zeile\nGrüße"));
    // The given block is freed before the new one is allocated, so its number may be handed out
    // again. Either it is gone or it is the result.
    QCOMPARE(GlobalSizeBlock(given) == 0 || block == given, true);  // the editor released the given block
    QVERIFY(block != 0);
    // The length is 11 + 2 + 5 + 2 + 2 + 1 = 23 bytes: two lines with their line ends, the euro
    // sign and "!", and the zero. The arrow is dropped. The length is given because the zero would
    // otherwise end the text.
    QCOMPARE(blockText(block), QByteArray("Erste Zeile\r\nGr\xFC\xDF"
                                          "e\r\n\x80!\0",
                                          23));
    QVERIFY(GlobalFreeBlock(block));
  }

  void memoryFailureShowsTheErrorDialogAndKeepsTheEditorOpen() {
    // Use up every block handle so that the editor's block cannot be made.
    std::vector<uint16_t> taken;
    for (uint16_t h; (h = GlobalAllocBlock(1)) != 0;) taken.push_back(h);
    QString errorName, errorText;
    bool editorOpenAfterIgnore = false;
    bool missed = false;
    whenShown(
        QStringLiteral("TEXTDLG_DEU"),
        [&](QDialog *editor) {
          QTest::keyClicks(control<QPlainTextEdit>(editor, 101), QStringLiteral("Text"));
          // Must be set up before OK is clicked below, since that click opens the error dialog.
          whenShown(
              QStringLiteral("ERROR_DEU"),
              [&, editor](QDialog *error) {
                errorName = error->objectName();
                errorText = control<QLabel>(error, 101)->text();
                control<QAbstractButton>(error, 5)->click();
                // Deferred so that the error dialog can close first. Freeing the handles then lets
                // the second OK succeed.
                QTimer::singleShot(0, editor, [&, editor] {
                  editorOpenAfterIgnore = editor->isVisible();
                  for (uint16_t h : taken) GlobalFreeBlock(h);
                  // Emptied so that the loop after the call does not free the same handles again.
                  // That loop matters only if this step was not reached.
                  taken.clear();
                  control<QAbstractButton>(editor, 1)->click();
                });
              },
              &missed);
          control<QAbstractButton>(editor, 1)->click();
        },
        &missed);
    uint16_t block = 0;
    const uint16_t answer = mervak().textEditor(nullptr, 0, &block);
    for (uint16_t h : taken) GlobalFreeBlock(h);
    QVERIFY(!missed);
    QCOMPARE(errorName, QStringLiteral("ERROR_DEU"));
    QCOMPARE(errorText, QString::fromUtf8("Globaler Speicherblock für Transfer des editierten Textes konnte nicht "
                                          "erstellt oder gesperrt werden."));
    QVERIFY(editorOpenAfterIgnore);
    QCOMPARE(answer, uint16_t(1));
    QCOMPARE(blockText(block), QByteArray("Text", 5));
    GlobalFreeBlock(block);
  }
};

MERVAK_TEST(TextEditorTest);
#include "texteditor_test.moc"
