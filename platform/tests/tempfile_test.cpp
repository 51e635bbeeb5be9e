/*
 * Tests the creation of temporary files, both empty ones and ones with given bytes. Most of the
 * work happens in a QTemporaryDir, which takes its files with it when the test ends. Failure is
 * expected as an empty path and provoked with the folder "fehlt", which is never created.
 */
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include "platform/tempfile.h"
#include "testregistry.h"

class TempFileTest : public QObject {
  Q_OBJECT
 private slots:
  void createsFreshPrivateFiles() {
    QTemporaryDir dir;
    const QString a = platform::createTempFile(QStringLiteral("PLN"), QStringLiteral(".TMP"), dir.path());
    const QString b = platform::createTempFile(QStringLiteral("PLN"), QStringLiteral(".TMP"), dir.path());
    QVERIFY(!a.isEmpty());
    QVERIFY(a != b);
    const QFileInfo fi(a);
    QCOMPARE(fi.absolutePath(), dir.path());
    QVERIFY(fi.fileName().startsWith(QStringLiteral("PLN")));
    QVERIFY(fi.fileName().endsWith(QStringLiteral(".TMP")));
    QCOMPARE(fi.size(), qint64(0));
    QCOMPARE(fi.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther), QFile::Permissions());
    QVERIFY(platform::createTempFile("PLN", ".TMP", dir.filePath("fehlt")).isEmpty());
    // Without arguments the file lands in the system's temporary folder, outside dir, so it is
    // removed by hand.
    const QString def = platform::createTempFile();
    QVERIFY(def.startsWith(QDir::tempPath() + "/PLN"));
    QFile::remove(def);
  }

  void writesThroughItsOwnDescriptor() {
    QTemporaryDir dir;
    // The text has 28 bytes; length 29 takes in the literal's terminating zero as well. Line end,
    // non-ASCII byte and zero must all come back unchanged.
    const QByteArray bytes("Fahrplan-Dateiformat V0.2\r\n\xFC", 29);
    const QString p = platform::writeTempFile(bytes, QStringLiteral("PLN"), QStringLiteral(".TMP"), dir.path());
    QVERIFY(!p.isEmpty());
    QFile f(p);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), bytes);
    QCOMPARE(QFileInfo(p).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther),
             QFile::Permissions());
    QVERIFY(platform::writeTempFile(bytes, "PLN", ".TMP", dir.filePath("fehlt")).isEmpty());
    // A temporary folder that does not exist is no reason to write into the current one.
    const QByteArray alt = qgetenv("TMPDIR");
    qputenv("TMPDIR", dir.filePath("fehlt").toLocal8Bit());
    const QString p2 = platform::writeTempFile(bytes);
    // Done before the check, because a failing QVERIFY2 returns at once and later tests would run
    // with the missing folder.
    qputenv("TMPDIR", alt);
    QVERIFY2(p2.isEmpty(), qPrintable(p2));
  }
};

REGISTER_TEST(TempFileTest);
#include "tempfile_test.moc"
