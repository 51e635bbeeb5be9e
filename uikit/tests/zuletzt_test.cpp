/*
 * Tests the recent files, folders and window geometry kept in a profile, and the menu built from a
 * file list. Each test gets a fresh configuration directory through FAHRPLAN_CONFIG_DIR. The first
 * test writes with one TZuletzt, reads with a second and then spoils the stored state; the second
 * works on the menu alone, with paths that need not exist.
 */
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include "platform/profile.h"
#include "platform/tests/testregistry.h"
#include "uikit/zuletzt.h"

class ZuletztTest : public QObject {
  Q_OBJECT
 private slots:
  void init() {
    cfg_.reset(new QTemporaryDir);
    qputenv("FAHRPLAN_CONFIG_DIR", cfg_->path().toUtf8());
  }

  // Four files at most, the latest first, each once; a second object on the
  // same file (the next program run) reads what the first wrote.
  void recentFilesFoldersAndGeometryOutliveTheObject() {
    QTemporaryDir daten;
    const QString ordner = daten.path() + QStringLiteral("/Łódź");
    QVERIFY(QDir().mkpath(ordner));
    {
      const TZuletzt z(QStringLiteral("TEST.INI"), "Zuletzt");
      // When e.pln arrives a.pln drops out, leaving e, d, c, b. The repeated c.pln only moves to
      // the front, which gives c, e, d, b.
      for (const char *n : {"a.pln", "b.pln", "c.pln", "d.pln", "e.pln", "c.pln"})
        z.DateiMerken(ordner + QLatin1Char('/') + QLatin1String(n));
      // The file itself is never created: the path alone decides, and only its folder is stored.
      z.OrdnerMerken("Fahrplan", ordner + QStringLiteral("/e.pln"));
      QWidget w;
      w.setGeometry(40, 50, 640, 480);
      z.GeometrieSchreiben(&w);
    }
    const TZuletzt z(QStringLiteral("TEST.INI"), "Zuletzt");
    QStringList erwartet;
    for (const char *n : {"c.pln", "e.pln", "d.pln", "b.pln"}) erwartet << ordner + QLatin1Char('/') + QLatin1String(n);
    QCOMPARE(z.Dateien(), erwartet);
    QCOMPARE(z.Ordner("Fahrplan"), ordner);
    QCOMPARE(z.Ordner("Datenbank"), QString());
    QWidget w;
    QVERIFY(z.GeometrieLesen(&w));
    QCOMPARE(w.size(), QSize(640, 480));
    // The name is stored as the system's bytes, not in Windows-1252.
    QVERIFY(QByteArray::fromStdString(platform::profileString("Zuletzt", "OrdnerFahrplan", "", "TEST.INI"))
                .endsWith(QByteArray("/\xC5\x81\xC3\xB3\x64\xC5\xBA")));
    z.DateiVergessen(erwartet[1]);
    QCOMPARE(z.Dateien().size(), 3);
    // A folder that is gone is not offered; a broken geometry is not taken.
    QVERIFY(QDir(ordner).removeRecursively());
    QCOMPARE(z.Ordner("Fahrplan"), QString());
    // Three fields instead of five, so the text is refused before the widget is touched.
    platform::writeProfileString("Zuletzt", "Fenster", "1,2,50", "TEST.INI");
    QWidget v;
    v.resize(300, 200);
    QVERIFY(!z.GeometrieLesen(&v));
    QCOMPARE(v.size(), QSize(300, 200));
  }

  void menuItemsAreNumberedAndReplaced() {
    QMenu m;
    QAction *ende = m.addAction(QStringLiteral("Be&enden"));
    QString geoeffnet;
    const auto oeffnen = [&](const QString &d) { geoeffnet = d; };
    // The two a.pln can only be told apart by their full paths, while b&c.pln keeps its short name
    // with the ampersand doubled, so that it is not taken as a shortcut mark.
    ZuletztMenue(&m, ende, {QStringLiteral("/x/a.pln"), QStringLiteral("/y/a.pln"), QStringLiteral("/y/b&c.pln")},
                 oeffnen);
    QStringList texte;
    for (QAction *a : m.actions()) texte << (a->isSeparator() ? QStringLiteral("-") : a->text());
    QCOMPARE(texte, QStringList({"&1 /x/a.pln", "&2 /y/a.pln", "&3 b&&c.pln", "-", "Be&enden"}));
    m.actions()[1]->trigger();
    QCOMPARE(geoeffnet, QStringLiteral("/y/a.pln"));
    // The second call must take away its own three items and separator but leave the foreign one:
    // one file, a separator and Be&enden remain.
    ZuletztMenue(&m, ende, {QStringLiteral("/y/b.pln")}, oeffnen);
    QTest::qWait(0);
    QCOMPARE(m.actions().size(), 3);
    QCOMPARE(m.actions()[0]->text(), QStringLiteral("&1 b.pln"));
  }

 private:
  std::unique_ptr<QTemporaryDir> cfg_;
};

REGISTER_TEST(ZuletztTest);
#include "zuletzt_test.moc"
