/*
 * Checks which language Qt's own texts get and that installing the translation really changes a
 * button. The choice depends on the "Sprache" entry in fahrplan.ini and on the locale variables,
 * both shared by the whole process. So initTestCase() redirects the profile to a temporary folder
 * and clears the stronger locale variables before a test runs, and cleanupTestCase() puts the
 * environment back.
 */
#include <QDialogButtonBox>
#include <QFile>
#include <QLibraryInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include <memory>

#include "platform/profile.h"
#include "platform/qtsprache.h"
#include "testregistry.h"

namespace {

// Builds a new box on each call, so the text comes from the translators installed at that moment.
QString abbrechenText() {
  QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  return box.button(QDialogButtonBox::Cancel)->text();
}

}  // namespace

class QtSpracheTest : public QObject {
  Q_OBJECT
  QTemporaryDir config;
  QByteArray alterOrdner, altesLang, altesAll, altesMessages;

  // A null pointer removes the entry, which is not the same as an empty value: only then does the
  // locale decide.
  void spracheSetzen(const char *wert) {
    QVERIFY(platform::writeProfileString("MERVAK", "Sprache",
                                         wert ? std::optional<std::string_view>(wert) : std::nullopt,
                                         QStringLiteral("fahrplan.ini")));
  }

 private slots:
  void initTestCase() {
    alterOrdner = qgetenv("FAHRPLAN_CONFIG_DIR");
    altesLang = qgetenv("LANG");
    altesAll = qgetenv("LC_ALL");
    altesMessages = qgetenv("LC_MESSAGES");
    qputenv("FAHRPLAN_CONFIG_DIR", config.path().toLocal8Bit());
    qunsetenv("LC_ALL");
    qunsetenv("LC_MESSAGES");
  }
  void cleanupTestCase() {
    // A null array stands for a variable that was not set and is unset again.
    for (auto [name, wert] : {std::pair{"FAHRPLAN_CONFIG_DIR", alterOrdner},
                              {"LANG", altesLang},
                              {"LC_ALL", altesAll},
                              {"LC_MESSAGES", altesMessages}})
      if (wert.isNull())
        qunsetenv(name);
      else
        qputenv(name, wert);
  }

  // The setting decides when it is there, else the locale.
  void welcheSprache() {
    struct Fall {
      std::optional<std::string> sprache;
      const char *locale;
      bool deutsch;
    };
    // The setting is compared exactly: "english" is not "English" and gives German even under
    // en_US. Without a setting, an empty, C or POSIX locale counts as German, fr_FR does not.
    const Fall faelle[] = {
        {"English", "de_DE.UTF-8", false},
        {"Deutsch", "en_GB.UTF-8", true},
        {"english", "en_US", true},
        {std::nullopt, "de_AT.UTF-8", true},
        {std::nullopt, "en_US.UTF-8", false},
        {std::nullopt, "fr_FR", false},
        {std::nullopt, "", true},
        {std::nullopt, "C.UTF-8", true},
        {std::nullopt, "POSIX", true},
    };
    for (const Fall &f : faelle)
      QVERIFY2(platform::qtTextsGerman(f.sprache, QLatin1String(f.locale)) == f.deutsch, f.locale);

    spracheSetzen(nullptr);
    qputenv("LC_ALL", "en_US.UTF-8");
    qputenv("LANG", "de_DE.UTF-8");
    QVERIFY(!platform::qtTextsGerman());  // LC_ALL before LANG
    qunsetenv("LC_ALL");
    QVERIFY(platform::qtTextsGerman());
    spracheSetzen("English");
    QVERIFY(!platform::qtTextsGerman());
  }

  // English keeps Qt's texts; German gives the standard buttons in German.
  void standardKnoepfe() {
    // With a German locale, the English button below can only come from the setting.
    qputenv("LANG", "de_DE.UTF-8");
    spracheSetzen("English");
    QVERIFY(platform::installQtTranslations() == nullptr);
    // The "&" marks the shortcut letter and may stand anywhere in the text.
    QCOMPARE(abbrechenText().remove(QLatin1Char('&')), QString("Cancel"));
    spracheSetzen("Deutsch");
    const QString qm = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_de.qm");
    if (!QFile::exists(qm))
      QSKIP(qPrintable(qm + QStringLiteral(" is missing (Debian package qt6-translations-l10n)")));
    // The caller owns the translator.
    std::unique_ptr<QTranslator> t(platform::installQtTranslations());
    QVERIFY(t);
    QCOMPARE(abbrechenText().remove(QLatin1Char('&')), QString("Abbrechen"));
    // Destroying a QTranslator also takes it out of the application, so the next box is English
    // again.
    t.reset();
    QCOMPARE(abbrechenText().remove(QLatin1Char('&')), QString("Cancel"));
  }
};

REGISTER_TEST(QtSpracheTest);
#include "qtsprache_test.moc"
