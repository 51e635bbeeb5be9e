/*
 * Tests TNumericEdit at its three stages: filtering keys while typing, converting the text to a
 * 16-bit number, and checking the range when a window wants to close. The stages are separate, so
 * text that passes the key filter can still fail the conversion, and a converted number can still
 * be out of range. ScriptedMessageBoxes stands in for real boxes and beeps and records them, so it
 * has to exist before the edit reports anything. The last test runs the range check through a real
 * TDialog.
 */
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/messagebox.h"
#include "platform/tests/testregistry.h"
#include "uikit/dialog.h"
#include "uikit/numericedit.h"

using platform::ScriptedMessageBoxes;

namespace {

// Sends one press and release per character. The key code is Key_unknown, so the edit can judge a
// key by its text alone.
void type(QWidget *w, const QString &text) {
  for (QChar c : text) QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// The "id" property is what InitResource and the dialog look controls up by: 105 for the edit, 1
// for OK.
void editTemplate(QDialog *d) {
  auto *l = new QVBoxLayout(d);
  auto *e = new QLineEdit(d);
  e->setProperty("id", 105);
  l->addWidget(e);
  auto *ok = new QPushButton(QStringLiteral("OK"), d);
  ok->setProperty("id", 1);
  l->addWidget(ok);
}

}  // namespace

class NumericEditTest : public QObject {
  Q_OBJECT
 private slots:
  // The filter refuses certain characters instead of admitting digits alone: blank, apostrophe and
  // umlaut pass. Signs are accepted at any place, as "-12+3" shows. Each refused character costs
  // exactly one beep, and the rest of the text still arrives.
  void refusedKeysBeep_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("beeps");
    QTest::newRow("digits and signs") << "-12+3"
                                      << "-12+3" << 0;
    QTest::newRow("letter") << "12a"
                            << "12" << 1;
    QTest::newRow("comma, full stop") << "1,5.2"
                                      << "152" << 2;
    QTest::newRow("! to &") << "!\"#$%&"
                            << "" << 6;
    QTest::newRow("( to *, /") << "()*/"
                               << "" << 4;
    QTest::newRow(": to ~") << ":;<=>?@Z[\\]^_`az{|}~"
                            << "" << 20;
    QTest::newRow("passed through") << " '\u00e4"
                                    << " '\u00e4" << 0;
  }
  void refusedKeysBeep() {
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QFETCH(int, beeps);
    ScriptedMessageBoxes boxes;
    QLineEdit edit;
    new TNumericEdit(&edit, 0, 100, 30);
    type(&edit, typed);
    QCOMPARE(edit.text(), text);
    QCOMPARE(int(boxes.beeps().size()), beeps);
    for (auto b : boxes.beeps()) QCOMPARE(b, platform::Beep::Default);
  }

  void sixteenBitConversion_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("value");
    QTest::newRow("plain") << "255" << true << 255;
    QTest::newRow("min") << "-32768" << true << -32768;
    QTest::newRow("max") << "+32767" << true << 32767;
    QTest::newRow("too big") << "32768" << false << 0;
    QTest::newRow("40000") << "40000" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("sign only") << "-" << false << 0;
    // The key filter lets a blank through, but the conversion does not.
    QTest::newRow("blank") << "1 " << false << 0;
    QTest::newRow("long") << "000000000000000000012" << true << 12;
  }
  void sixteenBitConversion() {
    QFETCH(QString, text);
    QLineEdit edit;
    // The range 0..0 does not stop GetValue from returning 255, so the range is not its concern.
    // Length 0 sets no limit, otherwise setText would cut the rows short.
    TNumericEdit n(&edit, 0, 0, 0);
    edit.setText(text);
    int32_t v = 0;
    QTEST(n.GetValue(v), "ok");
    // The value is compared after a successful conversion only; the 0 in the failing rows is a
    // filler.
    if (n.GetValue(v)) QTEST(int(v), "value");
  }

  void rangeMessage() {
    ScriptedMessageBoxes boxes;
    QWidget top;
    auto *edit = new QLineEdit(&top);
    top.show();
    TNumericEdit n(edit, 1, 255, 5);
    QCOMPARE(edit->maxLength(), 5);
    // One case per reason: below the range, too big for 16 bits, no number at all, and just above
    // the range.
    for (const char *bad : {"0", "40000", "", "256"}) {
      edit->setText(QString::fromLatin1(bad));
      QVERIFY(!n.CanClose());
      QCOMPARE(boxes.last().text, QStringLiteral("Wert ist nicht im gültigen Wertebereich (1..255)."));
      QCOMPARE(boxes.last().caption, QStringLiteral("Ungültiger numerischer Wert"));
      QCOMPARE(boxes.last().icon(), unsigned(platform::MB_ICONHAND));
      // After a refusal the whole text is selected, so that typing replaces it.
      QCOMPARE(edit->selectedText(), edit->text());
    }
    edit->setText("255");
    QVERIFY(n.CanClose());
    edit->setText("abc");
    edit->setEnabled(false);
    QVERIFY(n.CanClose());  // a disabled field is always accepted
    // Four boxes for the four bad texts: neither the valid 255 nor the disabled field added one.
    QCOMPARE(boxes.boxes().size(), size_t(4));
    // SetValue does not check the range either; -17 lies outside 1..255.
    n.SetValue(-17);
    QCOMPARE(edit->text(), QStringLiteral("-17"));
  }

  // OK of a dialog with an out-of-range field keeps the dialog open.
  void dialogStaysOpen() {
    ScriptedMessageBoxes boxes;
    TDialog d(nullptr, editTemplate);
    TNumericEdit *n = TNumericEdit::InitResource(&d, 105, 1, 255, 3);
    QVERIFY(n);
    // An id without a control yields null.
    QVERIFY(!TNumericEdit::InitResource(&d, 999, 1, 2, 3));
    // Execute blocks in its own event loop, so the steps are queued beforehand and run once the
    // dialog is up. The first OK is refused with one box, the second closes the dialog and lets
    // Execute return.
    QTimer::singleShot(0, &d, [&] {
      n->SetValue(0);
      d.OK();
      QVERIFY(d.isVisible());
      QCOMPARE(boxes.boxes().size(), size_t(1));
      n->SetValue(12);
      d.OK();
    });
    QCOMPARE(d.Execute(), int(TDialog::IDOK));
  }
};

REGISTER_TEST(NumericEditTest);
#include "numericedit_test.moc"
