/*
 * Checks that HandbuchZeigen opens a manual page through the desktop services, or reports a
 * missing manual in a message box. The test object registers itself as the handler for file URLs,
 * so an opened page ends up in geoeffnet instead of a browser, while ScriptedMessageBoxes records
 * the boxes.
 */
#include <QDesktopServices>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "platform/messagebox.h"
#include "platform/tests/testregistry.h"
#include "uikit/handbuch.h"

class HandbuchTest : public QObject {
  Q_OBJECT
 public slots:
  // Has to stay a slot: setUrlHandler is given its name as a string and calls it through the
  // meta-object system.
  void oeffnen(const QUrl &url) { geoeffnet << url; }

 private slots:
  // Runs after a failed test too, so neither the handler nor the variable leaks into the next one.
  void cleanup() {
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    qunsetenv("FAHRPLAN_HANDBUCH");
    geoeffnet.clear();
  }

  // The build puts the manual where the programs look for it, as installed.
  void theBuiltManualIsFoundBesideTheProgram() {
    const QString index = HandbuchDatei();
    QVERIFY2(QFileInfo(index).isFile(), qPrintable(index));
    QVERIFY(index.endsWith(QStringLiteral("/share/doc/fahrplan/handbuch/index.html")));
    QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "oeffnen");
    platform::ScriptedMessageBoxes boxes;
    QVERIFY(HandbuchZeigen(nullptr, QStringLiteral("erste-schritte.html")));
    QCOMPARE(geoeffnet, QList<QUrl>{QUrl::fromLocalFile(HandbuchDatei(QStringLiteral("erste-schritte.html")))});
    QVERIFY(boxes.boxes().empty());
  }

  void aMissingManualIsTold() {
    QTemporaryDir leer;
    // An empty directory, so index.html, the page used when none is named, cannot exist there.
    qputenv("FAHRPLAN_HANDBUCH", leer.path().toUtf8());
    QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "oeffnen");
    platform::ScriptedMessageBoxes boxes;
    QVERIFY(!HandbuchZeigen(nullptr));
    QVERIFY(geoeffnet.isEmpty());
    QCOMPARE(boxes.boxes().size(), size_t(1));
    QCOMPARE(boxes.last().caption, QStringLiteral("Handbuch"));
    QCOMPARE(boxes.last().text,
             QStringLiteral("Das Handbuch wurde nicht gefunden:\n") + leer.path() + QStringLiteral("/index.html"));
  }

 private:
  QList<QUrl> geoeffnet;
};

REGISTER_TEST(HandbuchTest);
#include "handbuch_test.moc"
