#include <QTest>

#include "platform/tests/testregistry.h"
#include "uikit/statuszeile.h"

class StatusZeileTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { TAbstractStatusZeile::DefaultTimerInterval = 50; }
  void cleanup() { TAbstractStatusZeile::DefaultTimerInterval = 60000; }

  void construction() {
    QWidget parent;
    TStatusZeile s(&parent);
    QCOMPARE(s.Font.weight(), QFont::DemiBold);
    QCOMPARE(int(s.Height), QFontMetrics(s.Font).height() + 8);
    QVERIFY(!s.Sichtbar);
    QVERIFY(s.HintText.isEmpty() && s.DefaultText.isEmpty());
    QCOMPARE(s.GetClassName(), QStringLiteral("StatusZeile"));
  }

  void helpTextFallsBackAfterTheTimer() {
    QWidget parent;
    TStatusZeile s(&parent);
    s.SetDefaultText(QStringLiteral("Fahrplan-Editor 0.2"));
    s.SetHelpText(QStringLiteral("Zug zum Fahrplan dazufügen"));
    QCOMPARE(s.HintText, QStringLiteral("Zug zum Fahrplan dazufügen"));
    QVERIFY(s.DefaultTimer != 0);
    QTRY_COMPARE_WITH_TIMEOUT(s.HintText, QStringLiteral("Fahrplan-Editor 0.2"), 2000);
    QCOMPARE(s.DefaultTimer, 0);
    // The empty text is a text: it restarts the timer, too.
    s.SetHelpText(QString());
    QCOMPARE(s.HintText, QString());
    QVERIFY(s.DefaultTimer != 0);
    QTRY_COMPARE_WITH_TIMEOUT(s.HintText, QStringLiteral("Fahrplan-Editor 0.2"), 2000);
    // None shows the default at once and starts nothing.
    s.SetHelpText(QStringLiteral("x"));
    const int timer = s.DefaultTimer;
    s.SetHelpText();
    QCOMPARE(s.HintText, QStringLiteral("Fahrplan-Editor 0.2"));
    QCOMPARE(s.DefaultTimer, timer);
    // The set-text message and the length limit.
    s.WMSetText(QString(250, QLatin1Char('a')));
    QCOMPARE(s.HintText.size(), 200);
  }

  void paintsSunkenFrameAndText() {
    QWidget parent;
    TStatusZeile s(&parent);
    s.setGeometry(0, 0, 300, s.Height + 1);
    s.SetHelpText(QStringLiteral("Hallo"));
    const QImage img = s.grab().toImage();
    const int h = s.Height + 1 - 2;                                       // client height inside the border
    QCOMPARE(img.pixelColor(0, 0), QColor(Qt::black));                    // the border
    QCOMPARE(img.pixelColor(1 + 4, 1 + 5), QColor(128, 128, 128));        // left edge, grey
    QCOMPARE(img.pixelColor(1 + 20, 1 + 2), QColor(128, 128, 128));       // top edge, grey
    QCOMPARE(img.pixelColor(1 + 298 - 4, 1 + 5), QColor(255, 255, 255));  // right edge, white
    QCOMPARE(img.pixelColor(1 + 20, 1 + h - 3), QColor(255, 255, 255));   // bottom edge, white
    int dark = 0;
    for (int y = 1 + 3; y < 1 + h - 3; ++y)
      for (int x = 1 + 8; x < 1 + 60; ++x) dark += img.pixelColor(x, y).lightness() < 60;
    QVERIFY(dark > 10);  // the text is there
  }
};

REGISTER_TEST(StatusZeileTest);
#include "statuszeile_test.moc"
