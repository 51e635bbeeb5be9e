#include <QTest>

#include "platform/tests/testregistry.h"
#include "uikit/scrollbar.h"

namespace {

// A parent that records the messages of its bars, and whether the bar had
// already changed when the message arrived.
struct Owner : QWidget, TMessageReceiver {
  void WMMessage(uint16_t message, uint16_t wParam, int32_t lParam) override {
    messages.emplace_back(message, wParam);
    QCOMPARE(lParam, 0);
    if (bar) QCOMPARE(bar->Position, wParam);
  }
  std::vector<std::pair<int, int>> messages;
  TSuperScrollBar *bar = nullptr;
};

}  // namespace

class ScrollBarTest : public QObject {
  Q_OBJECT
  // A vertical bar with a client area of 18 x 200 (widget 20 x 202 with its border).
  std::unique_ptr<Owner> owner_;
  TVerticalScrollBar *bar_ = nullptr;

  void press(int y) { QTest::mousePress(bar_->Client(), Qt::LeftButton, {}, QPoint(8, y)); }
  void release(int y) { QTest::mouseRelease(bar_->Client(), Qt::LeftButton, {}, QPoint(8, y)); }
  void move(int y) {
    QMouseEvent e(QEvent::MouseMove, QPointF(8, y), bar_->Client()->mapToGlobal(QPointF(8, y)), Qt::NoButton,
                  Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(bar_->Client(), &e);
  }

 private slots:
  void init() {
    owner_ = std::make_unique<Owner>();
    owner_->resize(300, 300);
    bar_ = new TVerticalScrollBar(owner_.get(), 100, 100, 100, 100, 1025);
    owner_->bar = bar_;
    bar_->setGeometry(0, 0, 20, 202);
    bar_->Gesammt = 24;
    bar_->Seite = 4;
    owner_->show();
    QVERIFY(QTest::qWaitForWindowExposed(owner_.get()));
  }
  void cleanup() { owner_.reset(); }

  void layoutAndThumb() {
    QCOMPARE(bar_->ClientSize(), QSize(18, 200));
    QCOMPARE(bar_->LaufLeisteStart, int16_t(19));
    QCOMPARE(bar_->LaufLeisteEnde, int16_t(181));
    QCOMPARE(bar_->LaufLeisteBreite, int16_t(18));
    QCOMPARE(bar_->MinusButton->geometry(), QRect(-1, -1, 20, 20));
    QCOMPARE(bar_->PlusButton->geometry(), QRect(-1, 182, 20, 20));
    QCOMPARE(bar_->MinusButton->text(), QStringLiteral("-"));
    QCOMPARE(bar_->PlusButton->property("id").toInt(), 252);
    const QImage img = bar_->Client()->grab().toImage();
    QCOMPARE(img.pixelColor(8, 19), QColor(Qt::black));      // outline, first pixel
    QCOMPARE(img.pixelColor(8, 30), QColor(128, 128, 128));  // grey inside
    QCOMPARE(img.pixelColor(1, 30), QColor(Qt::black));
    QCOMPARE(img.pixelColor(16, 30), QColor(Qt::black));
    QCOMPARE(img.pixelColor(17, 30), QColor(192, 192, 192));
    QCOMPARE(img.pixelColor(8, 45), QColor(Qt::black));  // last pixel
    QCOMPARE(img.pixelColor(8, 46), QColor(192, 192, 192));
    QVERIFY(bar_->MitteSichtbar);
    // Too short along the bar: the layout stays.
    bar_->setGeometry(0, 0, 20, 30);
    QCOMPARE(bar_->LaufLeisteEnde, int16_t(181));
    // Horizontal: the same with x and y exchanged.
    THorizontalScrollBar h(owner_.get(), 0, 0, 202, 20, 1026);
    QCOMPARE(h.LaufLeisteEnde, int16_t(181));
    QCOMPARE(h.PlusButton->geometry(), QRect(182, -1, 20, 20));
  }

  void setPositionAndButtons() {
    QVERIFY(!bar_->SetPosition(21));
    QCOMPARE(bar_->Position, uint16_t(0));
    QVERIFY(bar_->SetPosition(0));  // the current one: nothing sent
    QVERIFY(owner_->messages.empty());
    QVERIFY(bar_->SetPosition(20));
    QCOMPARE(owner_->messages, (std::vector<std::pair<int, int>>{{1025, 20}}));
    bar_->PlusButton->click();  // at the end: nothing
    QCOMPARE(bar_->Position, uint16_t(20));
    bar_->MinusButton->click();
    QCOMPARE(bar_->Position, uint16_t(19));
    bar_->SetPosition(0);
    bar_->MinusButton->click();
    QCOMPARE(bar_->Position, uint16_t(0));
    QCOMPARE(owner_->messages.size(), size_t(3));
  }

  void paging() {
    bar_->SetPosition(18);
    bar_->PageUp();  // 18 + 8 >= 24
    QCOMPARE(bar_->Position, uint16_t(20));
    const size_t sent = owner_->messages.size();
    bar_->PageUp();
    QCOMPARE(bar_->Position, uint16_t(20));
    QCOMPARE(owner_->messages.size(), sent);
    bar_->SetPosition(4);
    bar_->PageDown();  // Seite < Position is false
    QCOMPARE(bar_->Position, uint16_t(0));
    bar_->SetPosition(9);
    bar_->PageDown();
    QCOMPARE(bar_->Position, uint16_t(5));
    bar_->PageUp();
    QCOMPARE(bar_->Position, uint16_t(9));
  }

  void noThumbNoPaging() {
    bar_->Seite = 24;
    bar_->NeuZeichnen();
    QTRY_VERIFY(!bar_->MitteSichtbar);
    press(150);
    release(150);
    bar_->PageUp();
    bar_->PlusButton->click();
    QCOMPARE(bar_->Position, uint16_t(0));
    QVERIFY(owner_->messages.empty());
  }

  void clicksOnTheTrack() {
    bar_->Client()->repaint();
    // Thumb at 19..45 (t2 = 46). One below its last pixel pages.
    press(46);
    release(46);
    QCOMPARE(bar_->Position, uint16_t(4));
    bar_->SetPosition(0);
    press(45);  // its last pixel: a drag
    QVERIFY(bar_->Gedrueckt);
    QCOMPARE(bar_->DragAbstand, int16_t(26));
    release(45);
    QVERIFY(!bar_->Gedrueckt);
    QCOMPARE(bar_->Position, uint16_t(0));
    press(10);  // on the "-" button's place, outside the track: ignored here
    QVERIFY(!bar_->Gedrueckt);
  }

  void dragging() {
    bar_->Client()->repaint();
    owner_->messages.clear();
    press(20);      // DragAbstand 1
    move(20 + 34);  // leading edge at 53: (53 - 19) * 24 / 163 = 5.006 -> 5
    QCOMPARE(bar_->Position, uint16_t(5));
    // Leading edge at 170: 22.38 -> 22 > 20, refused: the last accepted value stays.
    move(171);
    QCOMPARE(bar_->Position, uint16_t(5));
    move(181);  // edge 180, still inside: 23.7 -> 24, refused
    QCOMPARE(bar_->Position, uint16_t(5));
    move(183);  // edge 182 > LaufLeisteEnde: the end
    QCOMPARE(bar_->Position, uint16_t(20));
    move(5);  // edge before the start: 0
    QCOMPARE(bar_->Position, uint16_t(0));
    release(5);
    move(100);  // no drag any more
    QCOMPARE(bar_->Position, uint16_t(0));
    QCOMPARE(owner_->messages, (std::vector<std::pair<int, int>>{{1025, 5}, {1025, 20}, {1025, 0}}));
  }

  void handlerInsteadOfParent() {
    std::vector<int> got;
    bar_->Empfaenger = [&](uint16_t m, uint16_t w, int32_t) { got = {m, w}; };
    bar_->SetPosition(3);
    QCOMPARE(got, (std::vector<int>{1025, 3}));
    QVERIFY(owner_->messages.empty());
  }
};

REGISTER_TEST(ScrollBarTest);
#include "scrollbar_test.moc"
