#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

#include "library.h"

// The about box, run by the helper program on a copy of the library in a folder
// of its own (laid out as installed): no station library there, a broken station editor library, and a
// plan library without a VERSION export of its own (it links the tool library, which has one).
class AboutTest : public QObject {
  Q_OBJECT

 private slots:
  void versionsOfPresentBrokenAndMissingLibraries() {
    QTemporaryDir root;
    QVERIFY(QDir(root.path()).mkdir(QStringLiteral("lib")));
    const QDir dir(root.filePath(QStringLiteral("lib")));
    const QString lib = QStringLiteral(FAHRPLAN_BINARY_DIR "/lib/");
    for (const char *name : {"libmervak.so", "libfpplatform.so", "libfpmem.so", "libfpui.so"})
      QVERIFY(QFile::copy(lib + QLatin1String(name), dir.filePath(QLatin1String(name))));
    QVERIFY(QFile::copy(lib + QStringLiteral("libmervak_noversion.so"), dir.filePath(QStringLiteral("libtrassik.so"))));
    QFile broken(dir.filePath(QStringLiteral("libkolmarn.so")));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("not a library\n");
    broken.close();

    QProcess p;
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("FAHRPLAN_CONFIG_DIR"), root.path());
    env.remove(QStringLiteral("LD_LIBRARY_PATH"));
    p.setProcessEnvironment(env);
    p.start(testsupport::childProgram(), {QStringLiteral("about"), dir.filePath(QStringLiteral("libmervak.so"))});
    QVERIFY(p.waitForFinished(20000));
    QCOMPARE(p.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(p.readAllStandardOutput()),
             QString::fromUtf8("ABOUTDLLS_DEU Info über DLLs\nMERVAK DebugVersion\n---------\n- error -\nnil\n"));
  }

  void ownVersion() { QCOMPARE(QByteArray(testsupport::mervak().version()), QByteArray("MERVAK DebugVersion")); }
};

MERVAK_TEST(AboutTest);
#include "about_test.moc"
