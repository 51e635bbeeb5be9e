/*
 * Checks how command line arguments become a plan file, database values or an error, and how an
 * error reaches the user. A table of argument lists is fed to the editor's parser, whose callback
 * and help method are replaced by recording lists. Separate tests cover the lower limit of plain
 * parameters, the wording of the messages and the dialog that displays them.
 */
#include <QDialog>
#include <QLabel>
#include <QTest>

#include "param.h"
#include "platform/tests/testregistry.h"

namespace {

// The editor's parser with the dialog replaced by a record of its texts.
class TProtokollParam : public TFpParam {
 public:
  QStringList Hilfen;
  QStringList Gesetzt;
  TProtokollParam() {
    // The callback holds this object's address, so the parser must not be copied or moved once it
    // is made.
    DatenbankGesetzt = [this](const QString &d) { Gesetzt << d; };
  }

 protected:
  void HilfeAnzeigen(const QString &text) override { Hilfen << text; }
};

}  // namespace

class ParamTest : public QObject {
  Q_OBJECT
 private slots:
  void auswerten_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("fehler");  // -1: none
    QTest::addColumn<QString>("plan");
    QTest::addColumn<QStringList>("datenbank");  // the /D values stored, in order
    QTest::newRow("nichts") << QStringList{} << -1 << "" << QStringList{};
    // "/DHO.BF" splits into the switch letter D and the value "HO.BF"; an argument without a slash
    // may contain blanks and is the plan file.
    QTest::newRow("plan und datenbank") << QStringList{"/DHO.BF", "mein plan.pln"} << -1 << "mein plan.pln"
                                        << QStringList{"HO.BF"};
    QTest::newRow("kleiner schalter") << QStringList{"a.pln", "/dn.bf"} << -1 << "a.pln" << QStringList{"n.bf"};
    // A bare "/D" is no error: it stores one empty value, which differs from the empty list of a
    // row where no switch was read.
    QTest::newRow("leerer schalter") << QStringList{"/D"} << -1 << "" << QStringList{""};
    QTest::newRow("unbekannter schalter") << QStringList{"/X"} << int(Param_FalscherSchalter) << "" << QStringList{};
    // The first plan name stays set although the second one ends in an error.
    QTest::newRow("zwei plaene") << QStringList{"a.pln", "b.pln"} << int(Param_ZuViele) << "a.pln" << QStringList{};
    QTest::newRow("einzelner slash") << QStringList{"/Dx", "/"} << int(Param_EinzelnerSlash) << "" << QStringList{"x"};
    // A full path that exists is a plan file, not a switch.
    QTest::newRow("absoluter pfad") << QStringList{FAHRPLAN_TEST_DATA "/netz.pln", "/Dx.bf"} << -1
                                    << FAHRPLAN_TEST_DATA "/netz.pln" << QStringList{"x.bf"};
    // A missing file in a folder that exists is a plan file too (its load fails);
    // a switch followed by a full path stays a switch.
    QTest::newRow("fehlende datei") << QStringList{FAHRPLAN_TEST_DATA "/weg.pln"} << -1 << FAHRPLAN_TEST_DATA "/weg.pln"
                                    << QStringList{};
    QTest::newRow("schalter mit pfad") << QStringList{"/D" FAHRPLAN_TEST_DATA "/HO.BF"} << -1 << ""
                                       << QStringList{FAHRPLAN_TEST_DATA "/HO.BF"};
    // The folder doesn't exist, so the text is read as a switch with the letter "g", which is
    // unknown.
    QTest::newRow("unbekannter ordner") << QStringList{"/gibtsnicht-ordner/plan.pln"} << int(Param_FalscherSchalter)
                                        << "" << QStringList{};
    QTest::newRow("pfad und plan") << QStringList{FAHRPLAN_TEST_DATA "/netz.pln", "b.pln"} << int(Param_ZuViele)
                                   << FAHRPLAN_TEST_DATA "/netz.pln" << QStringList{};
    // The switch is stored as soon as it is read, before a later error.
    QTest::newRow("schalter vor fehler") << QStringList{"/Dy", "/Q"} << int(Param_FalscherSchalter) << ""
                                         << QStringList{"y"};
  }
  void auswerten() {
    QFETCH(QStringList, args);
    QFETCH(int, fehler);
    QFETCH(QString, plan);
    QFETCH(QStringList, datenbank);
    // A new parser for each row, so the recorded lists start empty.
    TProtokollParam p;
    const bool ok = p.Auswerten(args);
    QCOMPARE(ok, fehler < 0);
    QCOMPARE(p.FahrplanDatei, plan);
    QCOMPARE(p.Gesetzt, datenbank);
    if (fehler < 0) {
      QVERIFY(!p.Fehler());
      QVERIFY(p.Hilfen.isEmpty());
    } else {
      QCOMPARE(int(*p.Fehler()), fehler);
      // Compares the whole list, so an error must be reported exactly once and with its own text.
      QCOMPARE(p.Hilfen, QStringList{p.FehlerStr(TParamFehler(fehler))});
    }
  }

  void zuWenig() {
    // A parser that needs one plain parameter.
    struct TEins : TParam {
      QStringList Hilfen;
      // The 1 is the least number of plain parameters. "/a" counts as a switch, which leaves 0 of
      // them, and the error follows.
      TEins() : TParam(QStringLiteral("A"), 1, 2) {}
      // Both methods accept everything, so that only the count can make the parser fail.
      bool Schalter(QChar, const QString &) override { return true; }
      bool Parameter(int, const QString &) override { return true; }
      void HilfeAnzeigen(const QString &t) override { Hilfen << t; }
    } p;
    QVERIFY(!p.Auswerten({"/a"}));
    QCOMPARE(p.Hilfen, QStringList{"Anzahl der Parameter (nicht Schalter) ist zu klein"});
  }

  void fehlerTexte() {
    TProtokollParam p;
    QCOMPARE(p.FehlerStr(Param_FalscherSchalter), QStringLiteral("Sie haben einen unbekannten Schalter benutzt"));
    QCOMPARE(p.FehlerStr(Param_ZuViele), QStringLiteral("Anzahl der Parameter (nicht Schalter) ist zu gross"));
    QCOMPARE(p.FehlerStr(Param_EinzelnerSlash),
             QStringLiteral("Sie haben einen einzelnen Slash \"/\" angegeben, der Slash darf aber nur als "
                            "Praefix fuer einen Schalter benutzt werden"));
  }

  void dialog() {
    TSetupDialog d(nullptr, ParamFehlerTemplate(),
                   [](QDialog *dlg) { ParamFehlerFuellen(dlg, QStringLiteral("Fehlertext")); });
    // show() does not wait for the user as a modal call would, so the checks run while the dialog
    // is open.
    d.show();
    QCOMPARE(d.windowTitle(), QStringLiteral("Komandozeilenparameter fehlerhaft"));
    QCOMPARE(qobject_cast<QLabel *>(d.Control(110))->text(), QStringLiteral("Fehlertext"));
    QStringList texte;
    // The usage lines are looked up by their text among all labels, so the test doesn't depend on
    // their ids or order.
    for (auto *l : d.findChildren<QLabel *>()) texte << l->text();
    QVERIFY(texte.contains("FAHRPLAN [fahrplandatei] [/Ddatenbank]"));
    QVERIFY(texte.contains("FAHRPLAN C:\\WIN\\FAHPLAN\\WICHTIG.PLN"));
    QVERIFY(d.Control(1) && d.Control(998));
  }
};

REGISTER_TEST(ParamTest);
#include "param_test.moc"
