#include <QTest>

#include "datenbank.h"
#include "planbahnhof.h"
#include "testregistry.h"

class DatenbankTest : public QObject {
  Q_OBJECT
 private slots:
  void bahnhofKopieren() {
    TBahnhofsDatenbank db;
    db.Handle = BF_OPENDIRECT(nullptr, FAHRPLAN_SOURCE_DIR "/samples/demo.bf");
    QVERIFY(db.IsOpen());
    TBahnhof bf;
    bf.AppendGleis("alt", 1);
    bf.SetInfo(std::string("alt"));
    // Kesselbrunn: two info lines, a six-letter short name, count 5.
    QVERIFY(CopyBahnhofFromDatabase(db, 3, bf));
    QCOMPARE(bf.GetName(), std::string("Kesselbrunn"));
    QCOMPARE(bf.GetKurzName(), std::string("Kslbrn"));
    QCOMPARE(bf.GetEigner(), std::string("Eisenbahnfreunde Kesselbrunn"));
    QCOMPARE(bf.Daten.Strecken, uint16_t(2));
    QCOMPARE(bf.Daten.ReglerFarben, TReglerFarbenSet(62));
    QVERIFY(bf.GetInfo());
    QCOMPARE(*bf.GetInfo(), std::string("Kreuzungsbahnhof mit Brauerei-Anschluss.\r\n"
                                        "Die Brauerei wird nur werktags bedient."));
    const uint16_t n = db.GetGleisAnzahl(3);
    QVERIFY(n >= 1);
    QCOMPARE(bf.AnzahlGleise(), n);
    for (uint16_t i = 1; i <= n; ++i) {
      RBfGleisDaten g{};
      QCOMPARE(db.GetGleis(3, i, g), TBfError(KeinFehler));
      QCOMPARE(FeldLesen(bf.GetGleis(i)->Bezeichnung),
               std::string(reinterpret_cast<const char *>(g.Bezeichnung + 1), g.Bezeichnung[0]));
      QCOMPARE(bf.GetGleis(i)->Nutzlaenge, g.Nutzlaenge);
    }
    // Count 4 becomes the colours 1..4.
    QVERIFY(CopyBahnhofFromDatabase(db, 2, bf));
    QCOMPARE(bf.Daten.ReglerFarben, TReglerFarbenSet(30));
    // A station that does not exist.
    QVERIFY(!CopyBahnhofFromDatabase(db, 999, bf));
    QVERIFY(db.Close());
    QVERIFY(!db.IsOpen());
  }
};

REGISTER_TEST(DatenbankTest);
#include "datenbank_test.moc"
