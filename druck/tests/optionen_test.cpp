/*
 * Tests the picture options on their way between Druck.ini, the options structure and the options
 * dialog. The file side writes single keys, loads them and compares fields, including unknown
 * words and a Druck.ini that is not a regular file. The dialog side sets controls by number,
 * clicks buttons and then looks at the caller's options, the file and the message boxes. OK
 * changes the caller's options, while "Default" changes only the file.
 */
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <sys/stat.h>

#include "optionen.h"
#include "optionendialog.h"
#include "platform/messagebox.h"
#include "platform/profile.h"
#include "platform/tests/testregistry.h"
#include "testhilfe.h"

namespace {
// Writes one key as raw text, so a test can store words and numbers that the dialog would not
// produce.
void Schreiben(const char *key, const char *value) {
  QVERIFY(platform::writeProfileString("Bildoption", key, std::string(value), QStringLiteral("Druck.ini")));
}
// Gives "-" for a key that is not in the file, which lets a test tell an unwritten value from a
// written one.
std::string Lesen(const char *key) {
  return platform::profileString("Bildoption", key, "-", QStringLiteral("Druck.ini"));
}
}  // namespace

class OptionenTest : public QObject {
  Q_OBJECT
 private slots:
  // Clears the file before each test and each data row; without this, keys from one row would
  // still be there when the next row loads.
  void init() { DruckIniLeeren(); }

  void leeresDruckIniGibtDieVorgaben() {
    RBildOptionen o;
    // Every field set here differs from its default, so the comparison fails if loading leaves one
    // untouched.
    o.FarbeSchreiben = 2;
    o.Querformat = o.Verteilt = o.FarbigDrucken = true;
    o.Kopfzeile = false;
    o.Strichbreite = o.RandOben = o.RandUnten = o.RandLinks = o.RandRechts = 9;
    OptionenLaden(o);
    QCOMPARE(o, RBildOptionen{});
    // The literal values pin the defaults themselves; comparing two default objects would not
    // notice a changed one.
    QCOMPARE(o.Strichbreite, int16_t(4));
    QCOMPARE(o.RandLinks, int16_t(4));
  }

  // A FIFO as Druck.ini is neither read nor written (either would wait for a
  // writer); the options are the defaults, and the user is told once.
  void fifoAlsDruckIni() {
    platform::ScriptedMessageBoxes boxen;
    const QString ini = platform::profilePath(QStringLiteral("Druck.ini"));
    // mkfifo fails if something already exists at the path, so this relies on init() having
    // cleared the file.
    QVERIFY(::mkfifo(QFile::encodeName(ini).constData(), 0600) == 0);
    RBildOptionen o;
    o.Strichbreite = 9;
    o.Kopfzeile = false;
    OptionenLaden(o);
    QCOMPARE(o, RBildOptionen{});
    QVERIFY(!OptionenSchreiben(ROptionenEintrag{}));
    OptionenLaden(o);
    // Two loads and one refused write together bring up a single message.
    QCOMPARE(int(boxen.boxes().size()), 1);
    QVERIFY(boxen.last().text.contains("wird nicht gelesen: sie ist keine gewöhnliche Datei"));
    struct stat st {};
    // lstat looks at the path itself: it must still be the FIFO, not a regular file put in its
    // place by the write.
    QVERIFY(::lstat(QFile::encodeName(ini).constData(), &st) == 0 && S_ISFIFO(st.st_mode));
    QFile::remove(ini);
  }

  // The column feld names the option that the key should change, and erwartet holds its value as
  // an int, with 0 and 1 for the switches.
  void werteAusDruckIni_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("feld");
    QTest::addColumn<int>("erwartet");
    QTest::newRow("hinter, any case") << "Farbe_dranschreiben"
                                      << "FARBE_HINTER"
                                      << "farbe" << 1;
    QTest::newRow("drunter") << "Farbe_dranschreiben"
                             << "farbe_drunter"
                             << "farbe" << 2;
    // An unknown word leaves the field as it was before loading, here the 7 set by the test
    // function.
    QTest::newRow("unknown keeps") << "Farbe_dranschreiben"
                                   << "hinten"
                                   << "farbe" << 7;
    QTest::newRow("quer") << "Druckformat"
                          << "Querformat"
                          << "quer" << 1;
    QTest::newRow("verteilt") << "Druckgroesse"
                              << "VERTEILT"
                              << "verteilt" << 1;
    QTest::newRow("farbig") << "Farbe_Drucken"
                            << "ja"
                            << "farbig" << 1;
    QTest::newRow("farbig unknown keeps") << "Farbe_Drucken"
                                          << "vielleicht"
                                          << "farbig" << 1;
    QTest::newRow("no header") << "Kopfzeile"
                               << "NEIN"
                               << "kopf" << 0;
    QTest::newRow("header unknown keeps") << "Kopfzeile"
                                          << "oben"
                                          << "kopf" << 1;
    // Loading does not apply the dialog's limit: 50 is taken over from the file, though the dialog
    // refuses even 21.
    QTest::newRow("width 50 as it stands") << "Strichbreite"
                                           << "50"
                                           << "strich" << 50;
    QTest::newRow("margin 70") << "RandOben"
                               << "70"
                               << "oben" << 70;
    QTest::newRow("margin right") << "RandRechts"
                                  << "12"
                                  << "rechts" << 12;
  }
  void werteAusDruckIni() {
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QString, feld);
    QFETCH(int, erwartet);
    Schreiben(key.toLatin1().constData(), value.toLatin1().constData());
    RBildOptionen o;
    // 7 stands for neither of the words in the rows, so a kept value cannot be mistaken for a
    // loaded one.
    o.FarbeSchreiben = 7;
    o.FarbigDrucken = true;
    OptionenLaden(o);
    // The last branch takes any other name as the right margin, so a new field needs a branch of
    // its own here.
    const int ist = feld == "farbe"      ? o.FarbeSchreiben
                    : feld == "quer"     ? o.Querformat
                    : feld == "verteilt" ? o.Verteilt
                    : feld == "farbig"   ? o.FarbigDrucken
                    : feld == "kopf"     ? o.Kopfzeile
                    : feld == "strich"   ? o.Strichbreite
                    : feld == "oben"     ? o.RandOben
                                         : o.RandRechts;
    QCOMPARE(ist, erwartet);
  }

  // Button 11 resets the controls and OK (1) then copies them into the caller's options. The reset
  // values are not the structure's defaults: the left margin becomes 0, where a new RBildOptionen
  // has 4.
  void resetUndOk() {
    platform::ScriptedMessageBoxes boxen;
    RBildOptionen o;
    o.RandOben = 10;
    o.Strichbreite = 8;
    TOptionenDialog d(nullptr, o);
    d.show();
    QCOMPARE(d.ControlAs<QLineEdit>(13)->text(), QString("10"));
    QCOMPARE(d.ControlAs<QLineEdit>(30)->text(), QString("8"));
    if (qEnvironmentVariableIsSet("DRUCK_BILDER"))
      d.grab().save(qEnvironmentVariable("DRUCK_BILDER") + "/optionen.png");
    QVERIFY(d.ControlAs<QCheckBox>(26)->isChecked());  // "Kopfzeile drucken", on by default
    d.ControlAs<QCheckBox>(26)->setChecked(false);
    KlickKnopf(&d, 11);
    QCOMPARE(o.RandOben, int16_t(10));  // controls only
    QVERIFY(d.ControlAs<QCheckBox>(26)->isChecked());
    KlickKnopf(&d, 1);
    QCOMPARE(d.result(), int(TDialog::IDOK));
    QVERIFY(o.FarbigDrucken);
    QCOMPARE(o.RandOben, int16_t(0));
    QCOMPARE(o.RandLinks, int16_t(0));
    QCOMPARE(o.Strichbreite, int16_t(4));
    QCOMPARE(int(boxen.boxes().size()), 0);
  }

  // Two kinds of check on OK: a line width out of range keeps the dialog open and the options
  // unchanged, while a margin sum that is too large only warns.
  void okPrueftBereichUndWarntBeiRandsumme() {
    platform::ScriptedMessageBoxes boxen;
    RBildOptionen o;
    TOptionenDialog d(nullptr, o);
    d.show();
    // 21 is just above the largest accepted width; 20 passes further down.
    d.ControlAs<QLineEdit>(30)->setText("21");
    KlickKnopf(&d, 1);
    QVERIFY(d.isVisible());
    QCOMPARE(boxen.last().caption, QString("Ungültiger numerischer Wert"));
    QCOMPARE(o.Strichbreite, int16_t(4));
    d.ControlAs<QLineEdit>(30)->setText("20");
    // 60 and 40 add up to 100, one more than the 99 allowed without a warning.
    d.ControlAs<QLineEdit>(13)->setText("60");
    d.ControlAs<QLineEdit>(14)->setText("40");
    KlickKnopf(&d, 1);
    QVERIFY(!d.isVisible());
    QCOMPARE(boxen.last().text, QString("Summe der Prozente ist über 99"));
    QCOMPARE(boxen.last().caption, QString("Fehler!"));
    QCOMPARE(o.RandOben, int16_t(60));  // kept although warned
    QCOMPARE(o.Strichbreite, int16_t(20));
  }

  // "Default" writes the colour text by meaning: behind is Farbe_hinter, under is Farbe_drunter.
  void defaultSchreibtDruckIni() {
    platform::ScriptedMessageBoxes boxen;
    RBildOptionen o;
    TOptionenDialog d(nullptr, o);
    d.show();
    d.ControlAs<QRadioButton>(21)->setChecked(true);
    d.ControlAs<QCheckBox>(10)->setChecked(true);
    d.ControlAs<QLineEdit>(15)->setText("7");
    d.ControlAs<QLineEdit>(16)->setText("");  // no number: not written
    d.ControlAs<QCheckBox>(26)->setChecked(false);
    // Button 12 writes the state of the controls, including those never touched, such as page
    // format and line width.
    KlickKnopf(&d, 12);
    QCOMPARE(Lesen("Kopfzeile"), std::string("nein"));
    QVERIFY(d.isVisible());
    QCOMPARE(Lesen("Farbe_dranschreiben"), std::string("Farbe_hinter"));
    QCOMPARE(Lesen("Druckformat"), std::string("Hochformat"));
    QCOMPARE(Lesen("Druckgroesse"), std::string("einseitig"));
    QCOMPARE(Lesen("Farbe_Drucken"), std::string("ja"));
    QCOMPARE(Lesen("RandLinks"), std::string("7"));
    // The emptied field left no key behind, so the fallback text comes back.
    QCOMPARE(Lesen("RandRechts"), std::string("-"));
    QCOMPARE(Lesen("Strichbreite"), std::string("4"));
    QCOMPARE(o, RBildOptionen{});  // the job keeps its options
    d.ControlAs<QRadioButton>(22)->setChecked(true);
    // Left and right now add up to 100. The warning appears, but the values are written all the
    // same.
    d.ControlAs<QLineEdit>(15)->setText("50");
    d.ControlAs<QLineEdit>(16)->setText("50");
    KlickKnopf(&d, 12);
    QCOMPARE(Lesen("Farbe_dranschreiben"), std::string("Farbe_drunter"));
    QCOMPARE(Lesen("RandRechts"), std::string("50"));
    QCOMPARE(boxen.last().text, QString("Summe der Prozente ist über 99"));
    // Reading the file back closes the circle: the word for "under" loads as 2, and the two
    // switches keep what the dialog wrote.
    RBildOptionen gelesen;
    OptionenLaden(gelesen);
    QCOMPARE(gelesen.FarbeSchreiben, int16_t(2));
    QVERIFY(gelesen.FarbigDrucken);
    QVERIFY(!gelesen.Kopfzeile);
    KlickKnopf(&d, 998);
    QCOMPARE(boxen.last().caption, QString("Hilfe, HILLFFÄÄÄÄ"));
    // Cancel after two writes to the file still leaves the caller's options at their defaults.
    KlickKnopf(&d, 2);
    QCOMPARE(o, RBildOptionen{});
  }
};

// Enters the class in the list that main() runs. The moc include below is needed because a class
// with Q_OBJECT is defined in this source file instead of a header.
REGISTER_TEST(OptionenTest);
#include "optionen_test.moc"
