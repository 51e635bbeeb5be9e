/*
 * Fills the about dialog from its template and checks the title, version, free memory, plan file,
 * button and picture, once with a valid file name and once without.
 */
#include <QAbstractButton>
#include <QLabel>
#include <QTest>

#include "about.h"
#include "platform/tests/testregistry.h"
#include "uikit/dialog.h"

class AboutTest : public QObject {
  Q_OBJECT
 private slots:
  void texte_data() {
    QTest::addColumn<bool>("gueltig");
    QTest::addColumn<QString>("datei");
    QTest::newRow("mit datei") << true << "/home/bahn/plan.pln";
    // Both rows pass the same path to AboutFuellen; the flag alone decides whether it is shown.
    QTest::newRow("ohne datei") << false << "-- keine --";
  }
  void texte() {
    QFETCH(bool, gueltig);
    QFETCH(QString, datei);
    TSetupDialog d(nullptr, AboutTemplate(),
                   [&](QDialog *dlg) { AboutFuellen(dlg, QStringLiteral("/home/bahn/plan.pln"), gueltig); });
    d.show();
    QCOMPARE(d.windowTitle(), QStringLiteral("Über Fahrplan"));
    QCOMPARE(d.ControlAs<QLabel>(101)->text(), ProgrammVersion());
    QVERIFY(!ProgrammVersion().isEmpty());
    const QString speicher = d.ControlAs<QLabel>(103)->text();
    QVERIFY2(speicher.endsWith(" kB frei"), qPrintable(speicher));
    bool ok = false;
    // The suffix " kB frei" has eight characters, so chopping them must leave a bare number. ok is
    // read after the conversion has set it, because && evaluates from left to right.
    QVERIFY(speicher.chopped(8).toULongLong(&ok) > 0 && ok);
    QCOMPARE(d.ControlAs<QLabel>(104)->text(), datei);
    QCOMPARE(qobject_cast<QAbstractButton *>(d.Control(1))->text(), QStringLiteral("So sei es"));
    QVERIFY(!d.findChild<QLabel *>("symbol")->pixmap().isNull());
  }
};

REGISTER_TEST(AboutTest);
#include "about_test.moc"
