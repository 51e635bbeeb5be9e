/*
 * Tests the platform's lookup of bitmaps and cursors by name and its nesting of busy cursors.
 * Names are tried with a bitmap registered at run time and with images from the program's resource
 * file, and the results are told apart by size, shape and hot spot. The busy cursor test reads the
 * application's override cursor and must begin and end at depth 0.
 */
#include <QGuiApplication>
#include <QTest>

#include "platform/busycursor.h"
#include "platform/resources.h"
#include "testregistry.h"

class ResourcesTest : public QObject {
  Q_OBJECT
 private slots:
  void lookupByNameWithoutCase() {
    QImage img(24, 22, QImage::Format_RGB32);
    img.fill(Qt::red);
    platform::registerBitmap(QStringLiteral("but_test_n"), img);
    QVERIFY(platform::hasBitmap(QStringLiteral("BUT_TEST_N")));
    QCOMPARE(platform::loadBitmap(QStringLiteral("But_Test_N")).size(), QSize(24, 22));
    QVERIFY(platform::loadBitmap(QStringLiteral("gibt_es_nicht")).isNull());
    // Starts as true, so the check below proves that loadCursor() itself writes false on a miss.
    bool found = true;
    QCOMPARE(platform::loadCursor(QStringLiteral("gibt_es_nicht"), &found).shape(), Qt::ArrowCursor);
    QVERIFY(!found);
    const QCursor disk = platform::loadCursor(QStringLiteral("DISKETTE"), &found);
    QVERIFY(found);
    QCOMPARE(disk.shape(), Qt::BitmapCursor);
    QCOMPARE(disk.pixmap().size(), QSize(32, 32));
  }

  // The program's resource file: ":/bitmaps/<name>.png", ":/cursors/<name>.png".
  void lookupInTheResourceFile() {
    QCOMPARE(platform::loadBitmap(QStringLiteral("TestBild")).size(), QSize(4, 3));
    bool found = false;
    const QCursor c = platform::loadCursor(QStringLiteral("Kreuz"), &found);
    QVERIFY(found);
    QCOMPARE(c.hotSpot(), QPoint(3, 4));
  }

  void busyCursorNests() {
    QCOMPARE(platform::busyCursorDepth(), 0);
    platform::popBusyCursor();  // without a push: nothing
    QCOMPARE(platform::busyCursorDepth(), 0);
    {
      platform::BusyCursor wait;
      QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
      {
        // The scopes undo the pushes in reverse order: depth 1 with the wait cursor, 2 with the
        // diskette, then back to 1 and 0.
        platform::DisketteCursor disk;
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::BitmapCursor);
        QCOMPARE(platform::busyCursorDepth(), 2);
      }
      QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    // With no push left Qt answers a null pointer, not an arrow cursor.
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    QCOMPARE(platform::busyCursorDepth(), 0);
  }
};

REGISTER_TEST(ResourcesTest);
#include "resources_test.moc"
