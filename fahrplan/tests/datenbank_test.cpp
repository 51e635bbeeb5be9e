#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <vector>

#include "datenbank.h"
#include "planbahnhof.h"
#include "platform/exec.h"
#include "platform/messagebox.h"
#include "platform/tests/testregistry.h"

class DatenbankTest : public QObject {
  Q_OBJECT
 private slots:
  void fehlendeOrdinalzahl() {
    // The library's table without BF_GETINFO (42): binding names it, the old binding stays.
    std::vector<FpOrdinal> tabelle;
    for (const FpOrdinal *e = BAHNHOF_ORDINALS(); e->ordinal != 0; ++e)
      if (e->ordinal != BF_ORD_GETINFO) tabelle.push_back(*e);
    // The loop stops before the entry with ordinal 0, so the shortened table needs its own end
    // mark.
    tabelle.push_back(FpOrdinal{0, nullptr, nullptr});
    QCOMPARE(BahnhofImporteBinden(tabelle.data()), uint16_t(42));
    QVERIFY(FehlendeOrdinalMeldung(42).contains("Ordinalzahl 42"));
    QVERIFY(BahnhofImporteGebunden());
    // Binding without a table uses the default one; 0 means that no ordinal was missing.
    QCOMPARE(BahnhofImporteBinden(), uint16_t(0));
  }

  // The station editor program is the database browser, started beside the
  // editor (no shell) on the open database, from the database menu (138).
  void kolmarn() {
    QCOMPARE(KolmarnArgumente(QString()), QStringList());
    const QString db = QString::fromUtf8("/tmp/Łódź 日本/ho; rm -rf x.bf");
    QCOMPARE(KolmarnArgumente(db), QStringList{db});
    {
      platform::ScriptedProgramStarts starts;
      QVERIFY(StartKolmarn(db));
      QCOMPARE(starts.starts().size(), size_t(1));
      QCOMPARE(starts.starts()[0].program, QStringLiteral("gondrel"));
      QCOMPARE(starts.starts()[0].arguments, QStringList{db});
      QVERIFY(!platform::findProgram(QStringLiteral("gondrel")).isEmpty());  // beside the editor's build
    }
    // A failed start says so.
    platform::ScriptedProgramStarts starts;
    starts.answer(2);
    platform::ScriptedMessageBoxes boxen;
    QVERIFY(!StartKolmarn(db));
    QCOMPARE(boxen.boxes().size(), size_t(1));
    QCOMPARE(boxen.last().caption, QStringLiteral("Fehler!"));
    QCOMPARE(boxen.last().text, QStringLiteral("Kolmarn konnte nicht geladen werden"));
  }

  void bahnhofKopieren() {
    TBahnhofsDatenbank db;
    // A copy: closing a database may write it back.
    QTemporaryDir kopie;
    const QString datei = kopie.filePath(QStringLiteral("demo.bf"));
    QVERIFY(QFile::copy(QStringLiteral(FAHRPLAN_SOURCE_DIR "/samples/demo.bf"), datei));
    db.Handle = BF_OPENDIRECT(nullptr, QFile::encodeName(datei).constData());
    QVERIFY(db.IsOpen());
    TBahnhof bf;
    // The target starts with a track and an info text of its own, so the checks below also show
    // that copying replaces old contents and does not add to them.
    bf.AppendGleis("alt", 1);
    bf.SetInfo(std::string("alt"));
    // Kesselbrunn: two info lines, a six-letter short name, count 5.
    QVERIFY(CopyBahnhofFromDatabase(db, 3, bf));
    QCOMPARE(bf.GetName(), std::string("Kesselbrunn"));
    QCOMPARE(bf.GetKurzName(), std::string("Kslbrn"));
    QCOMPARE(bf.GetEigner(), std::string("Eisenbahnfreunde Kesselbrunn"));
    // The records are packed: their fields are compared as copies.
    QCOMPARE(uint16_t(bf.Daten.Strecken), uint16_t(2));
    // Colours 1 to 5 are the bits 1 to 5 of the set: 2 + 4 + 8 + 16 + 32 = 62. Bit 0 stays clear.
    QCOMPARE(TReglerFarbenSet(bf.Daten.ReglerFarben), TReglerFarbenSet(62));
    QVERIFY(bf.GetInfo());
    QCOMPARE(*bf.GetInfo(), std::string("Kreuzungsbahnhof mit Brauerei-Anschluss.\r\n"
                                        "Die Brauerei wird nur werktags bedient."));
    const uint16_t n = db.GetGleisAnzahl(3);
    QVERIFY(n >= 1);
    QCOMPARE(bf.AnzahlGleise(), n);
    for (uint16_t i = 1; i <= n; ++i) {
      RBfGleisDaten g{};
      QCOMPARE(db.GetGleis(3, i, g), TBfError(KeinFehler));
      // The database record holds the name with its length in byte 0 and the text from byte 1,
      // without relying on a terminator.
      QCOMPARE(FeldLesen(bf.GetGleis(i)->Bezeichnung),
               std::string(reinterpret_cast<const char *>(g.Bezeichnung + 1), g.Bezeichnung[0]));
      QCOMPARE(decltype(g.Nutzlaenge)(bf.GetGleis(i)->Nutzlaenge), decltype(g.Nutzlaenge)(g.Nutzlaenge));
    }
    // Count 4 becomes the colours 1..4.
    QVERIFY(CopyBahnhofFromDatabase(db, 2, bf));
    // The same station object is filled again, and the set shrinks to 2 + 4 + 8 + 16 = 30, so
    // colour 5 of the earlier copy is gone.
    QCOMPARE(TReglerFarbenSet(bf.Daten.ReglerFarben), TReglerFarbenSet(30));
    // A station that does not exist.
    QVERIFY(!CopyBahnhofFromDatabase(db, 999, bf));
    // Closed explicitly while the temporary folder still exists: kopie is declared after db and
    // would be destroyed before it.
    QVERIFY(db.Close());
    QVERIFY(!db.IsOpen());
  }
};

REGISTER_TEST(DatenbankTest);
#include "datenbank_test.moc"
