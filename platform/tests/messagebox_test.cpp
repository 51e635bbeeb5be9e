/*
 * Tests the message boxes at three levels: the helpers that turn style bits into buttons and a
 * default answer, the scripted service that records calls and answers from a queue, and the real
 * Qt box. The free functions MessageBox and MessageBeep go to whichever service is current. The
 * real box blocks until it is closed, so a timer set beforehand reads its state and clicks a
 * button.
 */
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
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
    // The second of the two buttons is Nein, so the default answer is IDNO.
    QTest::newRow("yesno def2") << unsigned(MB_YESNO | MB_DEFBUTTON2) << "Ja|Nein" << int(IDNO);
    QTest::newRow("yesnocancel def3") << unsigned(MB_YESNOCANCEL | MB_DEFBUTTON3) << "Ja|Nein|Abbrechen"
                                      << int(IDCANCEL);
    QTest::newRow("retrycancel") << unsigned(MB_RETRYCANCEL) << "Wiederholen|Abbrechen" << int(IDRETRY);
    // A third button is asked for where only one exists; the default falls back to the first.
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
    // Constructing the object is enough to make it the current service.
    QCOMPARE(&messageBoxService(), static_cast<MessageBoxService *>(&boxes));
    // Answers are used up in order, one for each box: the first call gets IDNO, the second
    // IDCANCEL.
    boxes.answer({IDNO, IDCANCEL});
    QCOMPARE(MessageBox(nullptr, "Text 1", "Achtung!", MB_YESNOCANCEL | MB_ICONQUESTION), int(IDNO));
    // The A form takes Windows-1252 bytes; the recorded text must hold a real ü.
    QCOMPARE(MessageBoxA(nullptr, "gr\xFCn", "Titel", MB_OKCANCEL | MB_TASKMODAL), int(IDCANCEL));
    // The queue is empty now, so the style's default button answers, and the box counts as
    // unscripted.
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
    // Only the MB_ICONHAND beep maps to Error here; the question icon sounds like the plain beep.
    QCOMPARE(boxes.beeps(), (std::vector<Beep>{Beep::Default, Beep::Error, Beep::Default}));
  }

  void scriptedNestsAndRestores() {
    // Remembers the service in place before the scripts, to compare with at the end.
    MessageBoxService *qt = &messageBoxService();
    {
      ScriptedMessageBoxes outer;
      {
        ScriptedMessageBoxes inner;
        MessageBox(nullptr, "x", "y", MB_OK);
        QCOMPARE(inner.boxes().size(), size_t(1));
      }
      // Destroying the inner object hands control back to the outer one, not to the Qt service.
      // Scripted services must therefore end in reverse order of their creation, as nested scopes
      // ensure.
      QCOMPARE(&messageBoxService(), static_cast<MessageBoxService *>(&outer));
      // The box shown while the inner service was current must not be recorded here as well.
      QVERIFY(outer.boxes().empty());
    }
    QCOMPARE(&messageBoxService(), qt);
  }

  // The real box: German buttons, the icon, and the answer of the button clicked.
  void qtBoxShowsGermanButtons() {
    QStringList seen;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString shownText;
    // Runs inside the box's own event loop. The captured locals stay alive because messageBox
    // returns only after the click.
    QTimer::singleShot(0, [&] {
      auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
      QVERIFY(box);
      icon = box->icon();
      shownText = box->text();
      for (QAbstractButton *b : box->buttons()) seen << b->text();
      // A second loop, so that the texts are all collected before the click closes the box.
      for (QAbstractButton *b : box->buttons())
        if (b->text() == QStringLiteral("Nein")) b->click();
    });
    QtMessageBoxes qt;
    const int answer = qt.messageBox(nullptr, "Zeile 1\r\rZeile 3", "Frage", MB_YESNOCANCEL | MB_ICONSTOP);
    QCOMPARE(answer, int(IDNO));
    // The order of the buttons depends on the platform's style, so the comparison is made on
    // sorted texts.
    seen.sort();
    QCOMPARE(seen, QStringList({"Abbrechen", "Ja", "Nein"}));
    QCOMPARE(icon, QMessageBox::Critical);
    // Each lone carriage return has become a line feed, which keeps the empty line between the
    // two.
    QCOMPARE(shownText, QStringLiteral("Zeile 1\n\nZeile 3"));
  }

  // Every box opens centred over its owner window, task-modal ones too: the
  // owner's own window, the document window around a widget inside one, or,
  // without an owner, the active window.
  void qtBoxCentredOverOwner_data() {
    QTest::addColumn<int>("owner");  // 0 none, 1 the frame, 2 a widget in a document window
    QTest::addColumn<unsigned>("style");
    QTest::newRow("frame") << 1 << unsigned(MB_OK);
    QTest::newRow("frame, task-modal") << 1 << unsigned(MB_OK | MB_TASKMODAL);
    QTest::newRow("document window") << 2 << unsigned(MB_OKCANCEL);
    QTest::newRow("document window, task-modal") << 2 << unsigned(MB_OK | MB_TASKMODAL);
    QTest::newRow("no owner") << 0 << unsigned(MB_OK | MB_ICONHAND);
  }
  void qtBoxCentredOverOwner() {
    QFETCH(int, owner);
    QFETCH(unsigned, style);
    // The frame in the screen's bottom right corner, the document window in its top left.
    QMainWindow frame;
    auto *mdi = new QMdiArea;
    frame.setCentralWidget(mdi);
    const QRect screen = frame.screen()->availableGeometry();
    // Away from the screen's centre, so a box that is merely centred on the screen fails. The
    // document window's centre is also far from the frame's: about 130,100 against 350,250.
    frame.setGeometry(screen.right() - 700, screen.bottom() - 500, 700, 500);
    auto *inner = new QWidget;
    QMdiSubWindow *sub = mdi->addSubWindow(inner);
    sub->setGeometry(0, 0, 260, 200);
    frame.show();
    QApplication::setActiveWindow(&frame);
    // The rows without an owner expect the active window, so the frame has to be active before the
    // box opens.
    QVERIFY(QTest::qWaitForWindowActive(&frame));
    // For a widget within a document window the expected owner is the surrounding QMdiSubWindow,
    // not the widget and not the frame.
    QWidget *expected = owner == 2 ? static_cast<QWidget *>(sub) : &frame;
    QCOMPARE(messageBoxOwner(owner == 0 ? nullptr : owner == 1 ? &frame : inner), expected);

    QRect shown;
    QWidget *parent = nullptr;
    QTimer::singleShot(0, [&] {
      QWidget *box = QApplication::activeModalWidget();
      QVERIFY(box);
      shown = box->frameGeometry();
      parent = box->parentWidget();
      // Any button will do, since only the position and the parent are examined.
      static_cast<QMessageBox *>(box)->buttons().front()->click();
    });
    QtMessageBoxes qt;
    qt.messageBox(owner == 0 ? nullptr : owner == 1 ? &frame : inner, "Text", "Titel", style);
    // Even for a document window the Qt parent is the frame; the document window only determines
    // the position.
    QCOMPARE(parent, &frame);
    // mapToGlobal gives the owner's corner in screen coordinates, the same system as the box's
    // frameGeometry.
    const QPoint centre = QRect(expected->mapToGlobal(QPoint(0, 0)), expected->size()).center();
    // Centres are whole pixels, so odd sizes can shift them slightly; two pixels in all are
    // allowed.
    QVERIFY2((shown.center() - centre).manhattanLength() <= 2,
             qPrintable(QStringLiteral("box at %1,%2, owner centre %3,%4")
                            .arg(shown.center().x())
                            .arg(shown.center().y())
                            .arg(centre.x())
                            .arg(centre.y())));

    // The scripted service records that owner window too.
    ScriptedMessageBoxes boxes;
    MessageBox(owner == 0 ? nullptr : owner == 1 ? &frame : inner, "Text", "Titel", style);
    QCOMPARE(boxes.last().owner, expected);
  }
};

REGISTER_TEST(MessageBoxTest);
#include "messagebox_test.moc"
