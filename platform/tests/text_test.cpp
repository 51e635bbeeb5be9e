/*
 * Tests the conversion between Windows-1252 bytes and QString in both directions, and the line
 * edit that admits only such text.
 */
#include <QLineEdit>
#include <QTest>

#include "platform/text.h"
#include "testregistry.h"

class TextTest : public QObject {
  Q_OBJECT
 private slots:
  void allBytesSurviveQString() {
    std::string bytes;
    for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
    const QString s = platform::fromCp1252(bytes);
    QCOMPARE(s.size(), 256);
    QCOMPARE(s.at(0x80), QChar(0x20AC));  // euro sign
    QCOMPARE(s.at(0x9F), QChar(0x0178));
    QCOMPARE(s.at(0x81), QChar(0x0081));  // undefined byte: the control character
    QCOMPARE(s.at(0xFC), QChar(0x00FC));
    bool lossless = false;
    QCOMPARE(platform::toCp1252(s, &lossless), bytes);
    QVERIFY(lossless);
  }

  void unencodableBecomesQuestionMark() {
    bool lossless = true;
    // U+0142 gives one '?', and so does U+1F600, although it takes two QChar units.
    QCOMPARE(platform::toCp1252(u"a\u0142b\U0001F600", &lossless), std::string("a?b?"));
    QVERIFY(!lossless);
    QVERIFY(!platform::canEncodeCp1252(u"\u0142"));
    QVERIFY(platform::canEncodeCp1252(u"Grüße € „x“"));
  }

  void lineEditRefusesWhatCp1252CannotHold() {
    QLineEdit edit;
    edit.setMaxLength(5);
    // The length limit must be set before, because this call copies it into the validator.
    platform::restrictToCp1252(&edit);
    // Of the six characters U+0142 is refused, so the other five just fill the limit of 5.
    for (QChar c : QStringLiteral("ä\u0142€xyz"))  // keyClicks takes ASCII only
      QTest::sendKeyEvent(QTest::Press, &edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
    QCOMPARE(edit.text(), QStringLiteral("ä€xyz"));
  }
};

REGISTER_TEST(TextTest);
#include "text_test.moc"
