#include <QAbstractButton>
#include <QPlainTextEdit>
#include <QTest>

#include <cstring>

#include "dialogdriver.h"
#include "globalmem.h"
#include "library.h"

using testsupport::control;
using testsupport::mervak;
using testsupport::whenShown;

namespace {

uint16_t blockWith(const char *text) {
  const uint16_t h = GlobalAllocBlock(uint32_t(std::strlen(text) + 1));
  std::memcpy(GlobalLockBlock(h), text, std::strlen(text) + 1);
  GlobalUnlockBlock(h);
  return h;
}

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
    whenShown(QString(), [&](QDialog *d) {
      name = d->objectName();
      shown = control<QPlainTextEdit>(d, 101)->toPlainText();
      QTest::keyClicks(control<QPlainTextEdit>(d, 101), QStringLiteral("verworfen"));
      control<QAbstractButton>(d, 998)->click();  // help does nothing
      QVERIFY(d->isVisible());
      control<QAbstractButton>(d, 2)->click();
    }, &missed);
    uint16_t block = 4711;
    QCOMPARE(mervak().textEditor(nullptr, 0x12345678u, &block), uint16_t(0));
    QVERIFY(!missed);
    QCOMPARE(name, QStringLiteral("TEXTDLG_ENG"));
    QCOMPARE(shown, QString());
    QCOMPARE(block, uint16_t(0));
  }

  void editsTheBlockAndHandsBackANewOne() {
    const uint16_t given = blockWith("Erste Zeile\r\nGr\xFC\xDF""e");
    QString caption, shown;
    bool missed = false;
    whenShown(QStringLiteral("TEXTDLG_DEU"), [&](QDialog *d) {
      caption = d->windowTitle();
      auto *edit = control<QPlainTextEdit>(d, 101);
      shown = edit->toPlainText();
      edit->moveCursor(QTextCursor::End);
      QTest::keyClick(edit, Qt::Key_Return);
      edit->insertPlainText(QStringLiteral("\u20AC\u2192!"));  // the arrow has no Windows-1252 byte
      QCoreApplication::processEvents();
      control<QAbstractButton>(d, 1)->click();
    }, &missed);
    uint16_t block = given;
    QCOMPARE(mervak().textEditor(nullptr, 0, &block), uint16_t(1));
    QVERIFY(!missed);
    QCOMPARE(caption, QStringLiteral("huhu leute"));
    QCOMPARE(shown, QString::fromUtf8("Erste Zeile\nGrüße"));
    QCOMPARE(GlobalSizeBlock(given) == 0 || block == given, true);  // the editor released the given block
    QVERIFY(block != 0);
    QCOMPARE(blockText(block), QByteArray("Erste Zeile\r\nGr\xFC\xDF""e\r\n\x80!\0", 23));
    QVERIFY(GlobalFreeBlock(block));
  }
};

MERVAK_TEST(TextEditorTest);
#include "texteditor_test.moc"
