// Add and edit through the shared station editor: a station comes back at the
// database record's own lengths, and its colours as a count the file takes.
#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "browser.h"
#include "platform/messagebox.h"
#include "platform/tests/testregistry.h"
#include "platform/text.h"
#include "stationseditor.h"
#include "uikit/dialog.h"

namespace {

// A file that cannot be opened gives an empty array, so the contains checks on it fail.
QByteArray Lies(const QString &pfad) {
  QFile f(pfad);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Runs f on the station editor once it is shown.
void ImEditor(std::function<void(QDialog *)> f) {
  // The editor is modal and blocks its caller, so f has to be queued before the command that opens
  // it. While another window or none is the active modal one, the call queues itself again; f is
  // captured by copy because the parameter is gone when the timer fires.
  QTimer::singleShot(0, [f] {
    auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
    if (!d || d->objectName() != QLatin1String("BahnhofsEditor")) {
      ImEditor(f);
      return;
    }
    f(d);
  });
}

// The id must belong to a button in d, as the result of the lookup is used unchecked.
void Klick(QDialog *d, int id) { qobject_cast<QAbstractButton *>(FindControl(d, id))->click(); }

}  // namespace

// The first test checks only the conversion between station and edit record; the other two drive
// the browser and its modal editors and then compare the bytes of the written file.
class StationsEditorTest : public QObject {
  Q_OBJECT
 private slots:
  void farbenAlsAnzahl_data() {
    QTest::addColumn<int>("vorher");
    QTest::addColumn<int>("set");
    QTest::addColumn<int>("nachher");
    QTest::newRow("1..3") << 5 << int(ReglerAnzahl2Set(3)) << 3;
    QTest::newRow("1..5") << 4 << int(ReglerAnzahl2Set(5)) << 5;
    // 0x0006 does not stand for a count, so the station keeps its 4. In the next row the old count
    // of 62 is no use as a fallback either, and 5 results.
    QTest::newRow("anderes Set, Anzahl bleibt") << 4 << 0x0006 << 4;
    QTest::newRow("anderes Set, ungültige Anzahl") << 62 << int(ReglerAnzahl2Set(62)) << 5;
  }
  void farbenAlsAnzahl() {
    QFETCH(int, vorher);
    QFETCH(int, set);
    QFETCH(int, nachher);
    bf::TBfBahnhof b;
    b.Daten.ReglerFarben = static_cast<uint8_t>(vorher);
    TBfEditDaten e = AlsEditDaten(b);
    e.ReglerFarben = static_cast<uint16_t>(set);
    // AusEditDaten writes into the same b that e was made from, so the previous count is still
    // there when the set gives none.
    AusEditDaten(e, b);
    QCOMPARE(int(b.Daten.ReglerFarben), nachher);
  }

  // OK without a change writes the station back as it was read: the full 30
  // characters of name and owner, 6 of the short name, 37 of a track, 4 colours.
  void editierenUnveraendertBehaeltAlleFelder() {
    QTemporaryDir dir;
    const QString datei = dir.filePath(QStringLiteral("lang.bf"));
    // The test writes to the file, so it works on a copy. QFile::copy takes over the permissions
    // of the source, hence the explicit write permission that follows.
    QVERIFY(QFile::copy(QStringLiteral(FAHRPLAN_TEST_DATA "/lang.bf"), datei));
    QFile::setPermissions(datei, QFile::ReadOwner | QFile::WriteOwner);
    platform::ScriptedMessageBoxes boxes;
    TBfDatenbank db;
    TBahnhofsBrowser w(db, DatenbankBahnhofsEditor());
    QVERIFY(w.Start({datei}));
    w.Liste->setCurrentRow(0);
    QString name;
    int gleise = 0;
    bool vierFarben = false;
    // The lambda runs inside SendCommand, while the captured locals are alive. It only stores
    // values; the comparisons come afterwards, because a failing QCOMPARE in here would merely
    // leave the lambda and not the test.
    ImEditor([&](QDialog *d) {
      name = qobject_cast<QLineEdit *>(FindControl(d, 103))->text();
      gleise = qobject_cast<QListWidget *>(FindControl(d, 120))->count();
      vierFarben = qobject_cast<QRadioButton *>(FindControl(d, 115))->isChecked();
      Klick(d, 1);
    });
    w.SendCommand(GCmd::CMEditieren);
    QCOMPARE(name, QStringLiteral("Neustadt an der Weinstraße Süd"));
    QCOMPARE(gleise, 2);
    QVERIFY(vierFarben);
    const QByteArray nachher = Lies(datei);
    // The file holds Windows-1252, with ß as 0xDF and ü as 0xFC, and underscores for the spaces in
    // a name. The literal is split because the e and d that follow are hex digits and would be
    // read as part of the escapes.
    QVERIFY(
        nachher.contains("BAHNHOF 1 Neustadt_an_der_Weinstra\xdf"
                         "e_S\xfc"
                         "d NstWSd\r\n"));
    QVERIFY(nachher.contains("EIGNER Modellbahnfreunde Obermoorbach\r\n"));
    QVERIFY(nachher.contains("REGLERFARBEN 4\r\n"));
    QVERIFY(nachher.contains("GLEIS Durchgangsgleis_am_Hausbahnsteig_West 240\r\nGLEIS 2\r\n"));
    QVERIFY(nachher.contains("INFO Lang\r\n"));
    QVERIFY(boxes.boxes().empty());
  }

  // A new station typed into the editor; five colours chosen, three in the file.
  void hinzufuegenUeberDenEditor() {
    QTemporaryDir dir;
    const QString datei = dir.filePath(QStringLiteral("lang.bf"));
    QVERIFY(QFile::copy(QStringLiteral(FAHRPLAN_TEST_DATA "/lang.bf"), datei));
    QFile::setPermissions(datei, QFile::ReadOwner | QFile::WriteOwner);
    platform::ScriptedMessageBoxes boxes;
    TBfDatenbank db;
    TBahnhofsBrowser w(db, DatenbankBahnhofsEditor());
    QVERIFY(w.Start({datei}));
    ImEditor([&](QDialog *d) {
      auto *nameFeld = qobject_cast<QLineEdit *>(FindControl(d, 103));
      QTest::keyClicks(nameFeld, QStringLiteral("Bergstadt"));
      qobject_cast<QRadioButton *>(FindControl(d, 114))->setChecked(true);
      // Without a track OK is refused; a track is added through the track editor.
      QTimer::singleShot(0, [] {
        // This timer is queued before the click on 121, which does not return until the track
        // editor closes. By the time it fires, the track editor is the active modal widget; its OK
        // ends that click, and only then is OK pressed in the station editor.
        auto *g = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        QTest::keyClicks(qobject_cast<QLineEdit *>(FindControl(g, 110)), QStringLiteral("Gleis 1"));
        // setText replaces whatever the field holds, while keyClicks would type into it.
        qobject_cast<QLineEdit *>(FindControl(g, 111))->setText(QStringLiteral("120"));
        qobject_cast<QAbstractButton *>(FindControl(g, 1))->click();
      });
      Klick(d, 121);
      Klick(d, 1);
    });
    w.SendCommand(GCmd::CMHinzufuegen);
    QCOMPARE(w.Liste->currentItem()->text(), QStringLiteral("Bergstadt"));
    // Owner, short name and number of lines are not entered here: the owner stays empty after "von
    // ", and "Brgstd" and 2 are filled in by the program.
    QCOMPARE(w.ZusammenfassungFeld->text(), QStringLiteral("Bergstadt (Brgstd)\nvon \n2 Strecken; 1 Gleis; 3 Farben"));
    // Searching for one continuous run also fixes the order of the lines and that nothing stands
    // between them, such as an EIGNER line for the empty owner.
    QVERIFY(
        Lies(datei).contains("BAHNHOF 2 Bergstadt Brgstd\r\nSTRECKEN 2\r\nREGLERFARBEN 3\r\nGLEIS Gleis_1 120\r\n"));
    QVERIFY(boxes.boxes().empty());
  }
};

REGISTER_TEST(StationsEditorTest);
#include "stationseditor_test.moc"
