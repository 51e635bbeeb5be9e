#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "platform/messagebox.h"
#include "testregistry.h"

using namespace platform;

class MessageBoxTest : public QObject {
  Q_OBJECT
 private slots:
  void buttonsAndDefaults_data() {
    QTest::addColumn<unsigned>("style");
    QTest::addColumn<QString>("buttons");
    QTest::addColumn<int>("def");
    QTest::newRow("ok") << unsigned(MB_OK) << "OK" << int(IDOK);
    QTest::newRow("okcancel") << unsigned(MB_OKCANCEL) << "OK|Abbrechen" << int(IDOK);
    QTest::newRow("yesno def2") << unsigned(MB_YESNO | MB_DEFBUTTON2) << "Ja|Nein" << int(IDNO);
    QTest::newRow("yesnocancel def3")
        << unsigned(MB_YESNOCANCEL | MB_DEFBUTTON3) << "Ja|Nein|Abbrechen" << int(IDCANCEL);
    QTest::newRow("retrycancel") << unsigned(MB_RETRYCANCEL) << "Wiederholen|Abbrechen" << int(IDRETRY);
    QTest::newRow("def beyond buttons") << unsigned(MB_OK | MB_DEFBUTTON3) << "OK" << int(IDOK);
  }
  void buttonsAndDefaults() {
    QFETCH(unsigned, style);
    QFETCH(QString, buttons);
    QFETCH(int, def);
    QStringList texts;
    for (int id : messageBoxButtons(style)) texts << messageBoxButtonText(id);
    QCOMPARE(texts.join(QLatin1Char('|')), buttons);
    QCOMPARE(messageBoxDefaultAnswer(style), def);
  }

  void scriptedRecordsAndAnswers() {
    ScriptedMessageBoxes boxes;
    QCOMPARE(&messageBoxService(), static_cast<MessageBoxService *>(&boxes));
    boxes.answer({IDNO, IDCANCEL});
    QCOMPARE(MessageBox(nullptr, "Text 1", "Achtung!", MB_YESNOCANCEL | MB_ICONQUESTION), int(IDNO));
    QCOMPARE(MessageBoxA(nullptr, "gr\xFCn", "Titel", MB_OKCANCEL | MB_TASKMODAL), int(IDCANCEL));
    QCOMPARE(MessageBox(nullptr, "ohne Skript", "T", MB_YESNO | MB_DEFBUTTON2), int(IDNO));
    QCOMPARE(boxes.boxes().size(), size_t(3));
    QCOMPARE(boxes.boxes()[0].caption, QStringLiteral("Achtung!"));
    QCOMPARE(boxes.boxes()[0].buttons(), unsigned(MB_YESNOCANCEL));
    QCOMPARE(boxes.boxes()[0].icon(), unsigned(MB_ICONQUESTION));
    QCOMPARE(boxes.boxes()[1].text, QStringLiteral("grün"));
    QVERIFY(boxes.boxes()[1].taskModal());
    QCOMPARE(boxes.unscripted(), 1);
    MessageBeep(0);
    MessageBeep(MB_ICONHAND);
    MessageBeep(MB_ICONQUESTION);
    QCOMPARE(boxes.beeps(), (std::vector<Beep>{Beep::Default, Beep::Error, Beep::Default}));
  }

  void scriptedNestsAndRestores() {
    MessageBoxService *qt = &messageBoxService();
    {
      ScriptedMessageBoxes outer;
      {
        ScriptedMessageBoxes inner;
        MessageBox(nullptr, "x", "y", MB_OK);
        QCOMPARE(inner.boxes().size(), size_t(1));
      }
      QCOMPARE(&messageBoxService(), static_cast<MessageBoxService *>(&outer));
      QVERIFY(outer.boxes().empty());
    }
    QCOMPARE(&messageBoxService(), qt);
  }

  // The real box: German buttons, the icon, and the answer of the button clicked.
  void qtBoxShowsGermanButtons() {
    QStringList seen;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString shownText;
    QTimer::singleShot(0, [&] {
      auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
      QVERIFY(box);
      icon = box->icon();
      shownText = box->text();
      for (QAbstractButton *b : box->buttons()) seen << b->text();
      for (QAbstractButton *b : box->buttons())
        if (b->text() == QStringLiteral("Nein")) b->click();
    });
    QtMessageBoxes qt;
    const int answer = qt.messageBox(nullptr, "Zeile 1\r\rZeile 3", "Frage", MB_YESNOCANCEL | MB_ICONSTOP);
    QCOMPARE(answer, int(IDNO));
    seen.sort();
    QCOMPARE(seen, QStringList({"Abbrechen", "Ja", "Nein"}));
    QCOMPARE(icon, QMessageBox::Critical);
    QCOMPARE(shownText, QStringLiteral("Zeile 1\n\nZeile 3"));
  }
};

REGISTER_TEST(MessageBoxTest);
#include "messagebox_test.moc"
