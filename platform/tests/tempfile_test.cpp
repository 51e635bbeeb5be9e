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
    const QString def = platform::createTempFile();
    QVERIFY(def.startsWith(QDir::tempPath() + "/PLN"));
    QFile::remove(def);
  }
};

REGISTER_TEST(TempFileTest);
#include "tempfile_test.moc"
