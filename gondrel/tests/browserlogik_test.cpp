// The browser's order, texts, layout and Up/Down, without windows.
#include <QTest>

#include <algorithm>
#include <numeric>

#include "bfstore.h"
#include "browserlogik.h"
#include "platform/tests/testregistry.h"
#include "platform/text.h"

namespace {

// The names in list order for every order of the input.
QStringList Sortiert(const QStringList &namen) {
  // NamensReihenfolge compares Windows-1252 bytes and returns indices, so n and namen must stay
  // parallel; the names are then picked from namen without converting back.
  std::vector<std::string> n;
  for (const QString &s : namen) n.push_back(platform::toCp1252(s));
  QStringList aus;
  for (size_t i : NamensReihenfolge(n)) aus << namen[static_cast<qsizetype>(i)];
  return aus;
}

}  // namespace

// Each slot ending in _data fills a table for the slot of the same name without the suffix, which
// Qt Test runs once per row. QFETCH must use the column's exact name and type.
class BrowserLogikTest : public QObject {
  Q_OBJECT
 private slots:
  // Every order of the input gives the same list.
  void sortierung_data() {
    QTest::addColumn<QStringList>("erwartet");
    QTest::newRow("Gross vor klein, Leerzeichen vor Buchstaben") << QStringList{"Adorf", "Bad Adorf", "adorf"};
    QTest::newRow("Anfang eines Namens zuerst") << QStringList{"Berg", "Bergstadt", "Bergstadt Nord"};
    // In Windows-1252 the umlauts lie above z (0x7A): Ä is 0xC4, Ö 0xD6 and ä 0xE4, so plain byte
    // order gives this list, with ä after both capitals.
    QTest::newRow("Umlaute nach z") << QStringList{"Zell", "zell", "zz", "Ärzen", "Öhringen", "ärger"};
    QTest::newRow("Ziffern vor Buchstaben") << QStringList{"1. Halt", "A", "Aa", "a"};
  }
  void sortierung() {
    QFETCH(QStringList, erwartet);
    QStringList eingabe = erwartet;
    // next_permutation stops after the last arrangement in sort order, so the loop has to start
    // from the sorted one or it would skip some. Six names make 720 runs.
    std::sort(eingabe.begin(), eingabe.end());
    do {
      QCOMPARE(Sortiert(eingabe), erwartet);
    } while (std::next_permutation(eingabe.begin(), eingabe.end()));
  }

  void gleicheNamenBleibenInIhrerReihenfolge() {
    std::vector<std::string> n{"B", "A", "B", "A"};
    const std::vector<size_t> r = NamensReihenfolge(n);
    // The two A at 1 and 3 come first, then the two B at 0 and 2; equal names keep their input
    // order.
    QCOMPARE(r, (std::vector<size_t>{1, 3, 0, 2}));
  }

  void zusammenfassung_data() {
    QTest::addColumn<int>("strecken");
    QTest::addColumn<int>("gleise");
    QTest::addColumn<int>("farben");
    QTest::addColumn<QString>("zeile");
    QTest::newRow("eins, eins") << 1 << 1 << 5 << "1 Strecke; 1 Gleis; 5 Farben";
    QTest::newRow("zwei, zwei") << 2 << 2 << 3 << "2 Strecken; 2 Gleise; 3 Farben";
    // Zero takes the singular "Gleis"; the plural is expected from two on.
    QTest::newRow("keine Gleise") << 1 << 0 << 4 << "1 Strecke; 0 Gleis; 4 Farben";
  }
  void zusammenfassung() {
    QFETCH(int, strecken);
    QFETCH(int, gleise);
    QFETCH(int, farben);
    QFETCH(QString, zeile);
    RBfBahnhofsDaten d = bf::NeueBahnhofsDaten();
    bf::SetName(d, platform::toCp1252(u"Krähenfurt"));
    bf::SetKurzName(d, "Krhf");
    bf::SetEigner(d, "MEC Lindenhafen");
    d.Strecken = static_cast<uint16_t>(strecken);
    d.ReglerFarben = static_cast<uint8_t>(farben);
    // The track count is a separate argument and is not read from d.
    QCOMPARE(Zusammenfassung(d, static_cast<uint16_t>(gleise)),
             QStringLiteral("Krähenfurt (Krhf)\nvon MEC Lindenhafen\n") + zeile);
  }

  void texte() {
    QCOMPARE(DateiText(QString(), false), QStringLiteral("     ---- keine Datei geöffnet ----"));
    QCOMPARE(DateiText(QStringLiteral("/tmp/demo.bf"), true), QStringLiteral("Datei: /tmp/demo.bf"));
    // "Datei: " has 7 characters and the 100-character path is cut to 79, so 86 remain.
    QCOMPARE(DateiText(QString(100, QLatin1Char('x')), true).size(), 7 + 79);
    QCOMPARE(LoeschFrage(QStringLiteral("Adorf")), QStringLiteral("Bahnhof \"Adorf\" wirklich löschen???"));
  }

  void layout() {
    // Client area of a 450-pixel frame below a bar of 30 and above a line of 22.
    const RBrowserLayout l = BrowserLayout(0, 30, 450, 300);
    // The area ends at y 330 and x 450. List (60 + 265) and group (55 + 270) both end at 325, and
    // the group's right edge is 228 + 217 = 445, which leaves a margin of 5.
    QCOMPARE(l.DateiText, QRect(5, 35, 440, 20));
    QCOMPARE(l.Liste, QRect(5, 60, 217, 265));
    QCOMPARE(l.InfoGruppe, QRect(228, 55, 217, 270));
    // Both rectangles are relative to the group, not the window: 207 is 217 less 5 on each side,
    // and the lower one ends at 110 + 155 = 265, 5 above the group's bottom.
    QCOMPARE(ZusammenfassungRect(217, 270), QRect(5, 20, 207, 85));
    QCOMPARE(InfoTextRect(217, 270), QRect(5, 110, 207, 155));
    // An odd width: c = w div 2.
    QCOMPARE(BrowserLayout(0, 0, 451, 100).InfoGruppe, QRect(228, 25, 217, 70));
  }

  void hochRunter_data() {
    QTest::addColumn<int>("auswahl");
    QTest::addColumn<int>("anzahl");
    QTest::addColumn<int>("hoch");
    QTest::addColumn<int>("runter");
    // Without a selection both directions go to the first entry; at either end the selection stays
    // put instead of wrapping, and an empty list gives -1.
    QTest::newRow("keine Auswahl") << -1 << 3 << 0 << 0;
    QTest::newRow("erster") << 0 << 3 << 0 << 1;
    QTest::newRow("mitte") << 1 << 3 << 0 << 2;
    QTest::newRow("letzter") << 2 << 3 << 1 << 2;
    QTest::newRow("leere Liste") << -1 << 0 << -1 << -1;
  }
  void hochRunter() {
    QFETCH(int, auswahl);
    QFETCH(int, anzahl);
    QFETCH(int, hoch);
    QFETCH(int, runter);
    QCOMPARE(HochAuswahl(auswahl, anzahl), hoch);
    QCOMPARE(RunterAuswahl(auswahl, anzahl), runter);
  }
};

// The class with Q_OBJECT is defined in this .cpp, so its moc output has to be included below.
REGISTER_TEST(BrowserLogikTest);
#include "browserlogik_test.moc"
