// The main window with the real library on copies of database files: the
// command line, the list, the info group, the commands, with scripted boxes
// and a scripted station editor; files are read back afterwards.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

#include "bfzugang.h"
#include "browser.h"
#include "platform/filedialog.h"
#include "platform/messagebox.h"
#include "platform/tests/testregistry.h"
#include "platform/text.h"
#include "uikit/dialog.h"

using platform::ScriptedMessageBoxes;

namespace {

// A file that cannot be opened gives an empty array, so a check that some text is absent would
// hold for it too. The tests therefore pair such a check with one for text that must be there.
QByteArray Lies(const QString &pfad) {
  QFile f(pfad);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The texts come in row order from top to bottom, so comparing the result checks the sorting as
// well as the content.
QStringList Eintraege(const QListWidget *l) {
  QStringList s;
  for (int i = 0; i < l->count(); ++i) s << l->item(i)->text();
  return s;
}

// Runs f on the next modal dialog once it is shown; gives up after about five
// seconds (the test then fails on what f did not do).
void BeimNaechstenDialog(std::function<void(QDialog *)> f, int versuche = 500) {
  // The timer has to be queued before the command that opens the dialog, because that command
  // returns only when the dialog ends. The timer then fires inside the dialog's own event loop.
  // The first try waits 0 ms, the 500 further ones 10 ms each, which gives the five seconds.
  QTimer::singleShot(versuche == 500 ? 0 : 10, [f, versuche] {
    auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
    if (!d) {
      if (versuche > 0) BeimNaechstenDialog(f, versuche - 1);
      return;
    }
    f(d);
  });
}

}  // namespace

// Fixture for all tests: each works on its own copy of a database file in a temporary folder, with
// a window built on a separate database object. Oeffnen sets this up, cleanup takes it down again.
class BrowserTest : public QObject {
  Q_OBJECT

  std::unique_ptr<QTemporaryDir> dir;
  QString datei;
  std::unique_ptr<TBfDatenbank> db;
  std::unique_ptr<TBahnhofsBrowser> w;
  // What the scripted station editor does; nullptr: the user cancels.
  std::function<void(bf::TBfBahnhof &)> editor;
  // Counts every call of the station editor, cancelled ones included, so a test can tell a
  // cancelled edit from one that never started.
  int editorAufrufe = 0;

  // Copies the fixture into a fresh folder and starts the window with the copy as its only
  // parameter. Tests can change or delete the file freely without touching the fixture.
  void Oeffnen(const char *fixture) {
    dir = std::make_unique<QTemporaryDir>();
    // A folder that Windows-1252 cannot name: file names are the system's bytes.
    QVERIFY(QDir(dir->path()).mkdir(QString::fromUtf8("Łódź 日本")));
    datei = dir->filePath(QString::fromUtf8("Łódź 日本/db.bf"));
    QVERIFY(QFile::copy(QStringLiteral(FAHRPLAN_TEST_DATA "/") + QLatin1String(fixture), datei));
    // The copy takes over the permissions of its source. With a read-only source tree the browser
    // could not save into it, so owner access is set explicitly.
    QFile::setPermissions(datei, QFile::ReadOwner | QFile::WriteOwner);
    db = std::make_unique<TBfDatenbank>();
    // Stands in for the station editor. The call is counted first. A minimum other than 0 or a
    // missing script then answers false, a cancel; otherwise the script changes the station in
    // place and true accepts it.
    w = std::make_unique<TBahnhofsBrowser>(*db, [this](QWidget *, bf::TBfBahnhof &b, uint16_t min) {
      ++editorAufrufe;
      if (min != 0 || !editor) return false;
      editor(b);
      return true;
    });
    // A button counts as visible only when its window is shown, so the tests on isVisible need
    // this.
    w->show();
    QVERIFY(w->Start({datei}));
  }

  // Finds the button by its command number. The array can hold empty places, hence the null test;
  // the result is nullptr when no button carries the command.
  QAbstractButton *Knopf(uint16_t cm) const {
    for (TSpeedButton *b : w->ButtonZeile->ButtonArray)
      if (b && b->cm == cm) return b;
    return nullptr;
  }

  // The exact match respects upper and lower case, which matters here: drei.bf has both "Adorf"
  // and "adorf". Of several equal names the first row is taken.
  void Waehle(const QString &name) {
    const auto items = w->Liste->findItems(name, Qt::MatchExactly);
    QVERIFY(!items.isEmpty());
    // Making the entry current also selects it, so the info group reacts as it does to a choice by
    // the user.
    w->Liste->setCurrentItem(items.front());
  }

 private slots:
  // Runs before each test and before each data row, so no editor script or count carries over from
  // the one before.
  void init() {
    editor = nullptr;
    editorAufrufe = 0;
  }
  // Tears down in the reverse order of use: the window works on the database, and the folder has
  // to exist until both are gone. It also runs after a failed test.
  void cleanup() {
    w.reset();
    db.reset();
    dir.reset();
  }

  void kommandozeile() {
    // Has to exist before the first call that can show a box; a real modal box would wait for a
    // user and hold up the test.
    ScriptedMessageBoxes boxes;
    TBfDatenbank leer;
    // The empty editor function is enough, since nothing in this test reaches an edit.
    TBahnhofsBrowser b(leer, {});
    QVERIFY(!b.Start({QStringLiteral("a.bf"), QStringLiteral("b.bf")}));
    QCOMPARE(boxes.last().caption, QStringLiteral("Kommandozeilenparameter"));
    QCOMPARE(boxes.last().text,
             QStringLiteral("Sie haben Gondrel mit mehr als einem Parameter aufgerufen, das ist nicht erlaubt!"));

    // A missing file: the library's message, then the browser's.
    boxes.clear();
    QTemporaryDir d;
    QVERIFY(!b.Start({d.filePath(QStringLiteral("fehlt.bf"))}));
    // Exactly two boxes in this order: the library reports why the file did not open, then the
    // browser says which file it was about.
    QCOMPARE(boxes.boxes().size(), size_t(2));
    QVERIFY(boxes.boxes()[0].text.startsWith(QStringLiteral("Öffnen der Datei; Fehlercode=")));
    QCOMPARE(boxes.last().text, QStringLiteral("Die Datei, die als Kommandozeilenparameter angegeben war, "
                                               "konnte nicht geöffnet werden."));

    // A garbled file: the reader's syntax error first.
    boxes.clear();
    QFile f(d.filePath(QStringLiteral("kaputt.bf")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("BAHNHOF 1 A\r\nREGLERFARBEN 9\r\n");
    f.close();
    QVERIFY(!b.Start({f.fileName()}));
    // Only the first and the last box are checked, so the number of messages in between stays
    // open.
    QCOMPARE(boxes.boxes()[0].caption, QStringLiteral("Syntaxfehler in Bahnhofsdatei"));
    QCOMPARE(boxes.last().caption, QStringLiteral("Kommandozeilenparameter"));

    // Without a parameter the start succeeds and simply leaves no database open.
    QVERIFY(b.Start({}));
    QVERIFY(!leer.IsOpen());
  }

  void ohneDatenbankVersteckteKnoepfe() {
    TBfDatenbank leer;
    TBahnhofsBrowser b(leer, {});
    b.show();
    QVERIFY(QTest::qWaitForWindowExposed(&b));
    QCOMPARE(b.DateiTextFeld->text(), QStringLiteral("     ---- keine Datei geöffnet ----"));
    // The three commands that change stations are greyed in the menu but hidden in the button row
    // while no database is open. The same three are checked again as enabled and visible once
    // drei.bf is loaded.
    for (uint16_t cm : {GCmd::CMHinzufuegen, GCmd::CMLoeschen, GCmd::CMEditieren}) {
      QVERIFY(!b.MenuAction(cm)->isEnabled());
      for (TSpeedButton *k : b.ButtonZeile->ButtonArray)
        if (k && k->cm == cm) QVERIFY(!k->isVisible());
    }
    // Opening must stay possible, otherwise there would be no way out of the state without a file.
    QVERIFY(b.MenuAction(GCmd::CMOeffnen)->isEnabled());
    QCOMPARE(b.size(), QSize(450, 400));
  }

  void listeNachZeichencodesUndInfogruppe() {
    Oeffnen("drei.bf");
    // Sorting goes by character code, not by dictionary: "A" is 65, "B" is 66 and "a" is 97, so
    // "adorf" comes after "Bad Adorf".
    QCOMPARE(Eintraege(w->Liste), (QStringList{"Adorf", "Bad Adorf", "adorf"}));
    // The numbers run parallel to the rows: row 0 is station 3, row 2 is station 1. A row index
    // must therefore never be used as a station number.
    QCOMPARE(w->BfNummern, (std::vector<uint16_t>{3, 2, 1}));
    // The field is cut at 86 characters: 7 for "Datei: " and 79 for the path. The canonical path
    // is compared because the temporary folder may be reached through a link.
    QCOMPARE(w->DateiTextFeld->text(), (QStringLiteral("Datei: ") + QFileInfo(datei).canonicalFilePath()).left(86));
    // With a path longer than 79 characters the folder name may be cut off, so the check is waived
    // then.
    QVERIFY(w->DateiTextFeld->text().contains(QString::fromUtf8("Łódź 日本")) || datei.size() > 79);
    QVERIFY(w->ZusammenfassungFeld->text().isEmpty());
    for (uint16_t cm : {GCmd::CMHinzufuegen, GCmd::CMLoeschen, GCmd::CMEditieren}) {
      QVERIFY(w->MenuAction(cm)->isEnabled());
      QVERIFY(Knopf(cm)->isVisible());
    }

    Waehle(QStringLiteral("Bad Adorf"));
    // A station without a group keeps the line "von " with its trailing space. Counts of one take
    // the singular, "1 Strecke; 1 Gleis", while the next station shows the plural for two.
    QCOMPARE(w->ZusammenfassungFeld->text(), QStringLiteral("Bad Adorf (Bd drf)\nvon \n1 Strecke; 1 Gleis; 5 Farben"));
    QCOMPARE(w->InfoFeld->toPlainText(), QStringLiteral("Zeile eins\nZeile zwei"));
    Waehle(QStringLiteral("Adorf"));
    QCOMPARE(w->ZusammenfassungFeld->text(),
             QStringLiteral("Adorf (Adf)\nvon Modulgruppe Nord\n2 Strecken; 2 Gleise; 5 Farben"));
    // This station has no info text; the lines of the one shown before must not stay behind.
    QVERIFY(w->InfoFeld->toPlainText().isEmpty());
  }

  void tasten() {
    Oeffnen("drei.bf");
    // Key events and focus need an active window, so the test waits for it before it sends any.
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    w->Liste->setFocus();
    // 0 means that no station is selected; real numbers start at 1.
    QCOMPARE(w->GewaehlterBahnhof(), uint16_t(0));
    QTest::keyClick(w->Liste, Qt::Key_Up);  // none selected: the first
    QCOMPARE(w->Liste->currentRow(), 0);
    QTest::keyClick(w->Liste, Qt::Key_Up);  // on the first: nothing changes
    QCOMPARE(w->Liste->currentRow(), 0);
    QTest::keyClick(w->Liste, Qt::Key_Down);
    QTest::keyClick(w->Liste, Qt::Key_Down);
    QCOMPARE(w->Liste->currentRow(), 2);
    // Row 2 carries station 1, see the order of BfNummern in the list test.
    QCOMPARE(w->GewaehlterBahnhof(), uint16_t(1));
    QTest::keyClick(w->Liste, Qt::Key_Down);  // on the last: nothing changes
    QCOMPARE(w->Liste->currentRow(), 2);
    QVERIFY(w->ZusammenfassungFeld->text().startsWith(QStringLiteral("adorf (adrf)")));

    // Enter edits, Ins adds, Del deletes, F1 helps.
    ScriptedMessageBoxes boxes;
    // No editor script is set, so both this edit and the following add are cancelled. They still
    // count, which gives the two calls expected below.
    QTest::keyClick(w->Liste, Qt::Key_Return);
    QTest::keyClick(w->Liste, Qt::Key_Insert);
    QCOMPARE(editorAufrufe, 2);
    boxes.answer(platform::IDNO);
    QTest::keyClick(w->Liste, Qt::Key_Delete);
    QTest::keyClick(w->Liste, Qt::Key_F1);
    // One box is the delete question, the other the help text. The two cancelled editor calls must
    // not have shown any.
    QCOMPARE(boxes.boxes().size(), size_t(2));
    QCOMPARE(boxes.boxes()[0].caption, QStringLiteral("Echt jetzt?"));
    QCOMPARE(boxes.boxes()[1].caption, QStringLiteral("Hilfe? Hihihi..."));
  }

  // The info group shows the selected station only: the list taking the focus
  // marks its first entry as current without selecting it, and a deselected
  // entry clears the group.
  void infogruppeNurFuerAuswahl() {
    Oeffnen("drei.bf");
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    // Focus by the tab key makes the first row current without selecting it. This is the state in
    // which currentRow and GewaehlterBahnhof differ.
    w->Liste->setFocus(Qt::TabFocusReason);
    QCOMPARE(w->Liste->currentRow(), 0);
    QCOMPARE(w->GewaehlterBahnhof(), uint16_t(0));
    QVERIFY(w->ZusammenfassungFeld->text().isEmpty());
    QVERIFY(w->InfoFeld->toPlainText().isEmpty());

    Waehle(QStringLiteral("Bad Adorf"));
    QVERIFY(w->ZusammenfassungFeld->text().startsWith(QStringLiteral("Bad Adorf")));
    const QRect r = w->Liste->visualItemRect(w->Liste->currentItem());
    // A click with Ctrl on a selected entry deselects it. It goes to the viewport because
    // visualItemRect answers in viewport coordinates.
    QTest::mouseClick(w->Liste->viewport(), Qt::LeftButton, Qt::ControlModifier, r.center());
    QCOMPARE(w->GewaehlterBahnhof(), uint16_t(0));
    QVERIFY(w->ZusammenfassungFeld->text().isEmpty());
    QVERIFY(w->InfoFeld->toPlainText().isEmpty());
  }

  void loeschenFragtUndSichertSofort() {
    Oeffnen("drei.bf");
    ScriptedMessageBoxes boxes;
    Waehle(QStringLiteral("Bad Adorf"));
    boxes.answer(platform::IDNO);
    // The first delete goes through the button, the second below through SendCommand, so both ways
    // to the command are covered.
    QTest::mouseClick(Knopf(GCmd::CMLoeschen), Qt::LeftButton);
    QCOMPARE(boxes.last().caption, QStringLiteral("Echt jetzt?"));
    QCOMPARE(boxes.last().text, QStringLiteral("Bahnhof \"Bad Adorf\" wirklich löschen???"));
    QCOMPARE(boxes.last().buttons(), unsigned(platform::MB_YESNO));
    QCOMPARE(boxes.last().icon(), unsigned(platform::MB_ICONQUESTION));
    QCOMPARE(w->Liste->count(), 3);

    boxes.answer(platform::IDYES);
    w->SendCommand(GCmd::CMLoeschen);
    QCOMPARE(Eintraege(w->Liste), (QStringList{"Adorf", "adorf"}));
    // After a delete no neighbour is selected in its place, so repeating the command cannot hit
    // another station by accident.
    QCOMPARE(w->GewaehlterBahnhof(), uint16_t(0));
    // Saved at once, not only when the database is closed.
    const QByteArray inhalt = Lies(datei);
    // In the file a space in a name is written as an underscore, so the deleted station has to be
    // looked for as "Bad_Adorf".
    QVERIFY(!inhalt.contains("Bad_Adorf"));
    QVERIFY(inhalt.contains("BAHNHOF 1 adorf"));
    // The remaining stations keep their numbers: "Adorf" stays 3 and does not move up to the freed
    // 2.
    QVERIFY(inhalt.contains("BAHNHOF 3 Adorf Adf"));
    // The two boxes are the two delete questions; the save itself reported nothing.
    QCOMPARE(boxes.boxes().size(), size_t(2));

    // Without a selection the command does nothing.
    w->SendCommand(GCmd::CMLoeschen);
    QCOMPARE(boxes.boxes().size(), size_t(2));
  }

  void hinzufuegenMitDemEditor() {
    Oeffnen("drei.bf");
    ScriptedMessageBoxes boxes;
    // Cancelled: nothing changes.
    w->SendCommand(GCmd::CMHinzufuegen);
    QCOMPARE(editorAufrufe, 1);
    QCOMPARE(w->Liste->count(), 3);

    editor = [](bf::TBfBahnhof &b) {
      // The editor starts from a new station's defaults.
      QCOMPARE(uint16_t(b.Daten.Strecken), uint16_t(2));  // a copy: the packed field is misaligned
      QCOMPARE(b.Daten.ReglerFarben, uint8_t(5));
      QVERIFY(b.Gleise.empty());
      // In Windows-1252 ß and ü take one byte each, so the name has 30 bytes; in UTF-8 it would be
      // 32.
      bf::SetName(b.Daten, platform::toCp1252(u"Neustadt an der Weinstraße Süd"));  // 30 characters
      bf::SetKurzName(b.Daten, "NstW");
      b.Daten.Strecken = 1;
      b.Daten.ReglerFarben = 3;
      b.Gleise.push_back(bf::MacheGleis("Gleis 1", 180));
      // The text uses CR LF between lines. Each line becomes an INFO line of its own in the file.
      b.Info = "Neu\r\nangelegt";
    };
    QTest::mouseClick(Knopf(GCmd::CMHinzufuegen), Qt::LeftButton);
    const QString name = QStringLiteral("Neustadt an der Weinstraße Süd");
    // The new station becomes the current entry wherever sorting puts it.
    QCOMPARE(w->Liste->currentItem()->text(), name);
    // Stations 1 to 3 are taken in drei.bf, so the new one gets 4.
    QCOMPARE(w->GewaehlterBahnhof(), uint16_t(4));
    QCOMPARE(w->ZusammenfassungFeld->text(), name + QStringLiteral(" (NstW)\nvon \n1 Strecke; 1 Gleis; 3 Farben"));
    QVERIFY(boxes.boxes().empty());

    // The file holds Windows-1252 bytes. They are decoded first, since the expected text contains
    // ß and ü.
    const QString inhalt = platform::fromCp1252(Lies(datei).toStdString());
    // Checks the whole block in one piece and with it the order of its lines: tracks, colours,
    // info, then the platforms. Spaces become underscores in names such as "Gleis_1" but stay in
    // no other way.
    QVERIFY(
        inhalt.contains(QStringLiteral("BAHNHOF 4 Neustadt_an_der_Weinstraße_Süd NstW\r\n"
                                       "STRECKEN 1\r\nREGLERFARBEN 3\r\nINFO Neu\r\nINFO angelegt\r\n"
                                       "GLEIS Gleis_1 180\r\n")));
  }

  void editierenPerDoppelklick() {
    Oeffnen("drei.bf");
    ScriptedMessageBoxes boxes;
    // The script first checks that the station arrives filled from the database, then renames it,
    // adds a second track and clears the info text.
    editor = [](bf::TBfBahnhof &b) {
      QCOMPARE(bf::GetName(b.Daten), std::string("Bad Adorf"));
      QCOMPARE(b.Info, std::string("Zeile eins\r\nZeile zwei"));
      QCOMPARE(b.Gleise.size(), size_t(1));
      bf::SetName(b.Daten, "Bad Adorf Ost");
      b.Gleise.push_back(bf::MacheGleis("2", 60));
      b.Info.clear();
    };
    const auto items = w->Liste->findItems(QStringLiteral("Bad Adorf"), Qt::MatchExactly);
    const QRect r = w->Liste->visualItemRect(items.front());
    // The single click selects the station, the double click edits it; one editor call in all
    // shows that the first click opened nothing.
    QTest::mouseClick(w->Liste->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(w->Liste->viewport(), Qt::LeftButton, {}, r.center());
    QCOMPARE(editorAufrufe, 1);
    QCOMPARE(w->Liste->currentItem()->text(), QStringLiteral("Bad Adorf Ost"));
    // Renaming keeps the number, so the station is still 2 although its name has changed.
    QCOMPARE(w->GewaehlterBahnhof(), uint16_t(2));
    QVERIFY(w->ZusammenfassungFeld->text().endsWith(QStringLiteral("2 Gleise; 5 Farben")));
    // The new name has to replace the old one in the same BAHNHOF block, with the first track kept
    // and the added one after it. The cleared info text leaves no INFO line.
    const QByteArray inhalt = Lies(datei);
    QVERIFY(
        inhalt.contains("BAHNHOF 2 Bad_Adorf_Ost Bd_drf\r\nSTRECKEN 1\r\nREGLERFARBEN 5\r\nGLEIS 1 120\r\n"
                        "GLEIS 2 60\r\n"));
    QVERIFY(!inhalt.contains("Zeile"));
    QVERIFY(boxes.boxes().empty());
  }

  // A station that vanished after the list was built (deleted through another
  // handle of the same database) is an internal error, and the list follows.
  void verschwundenerBahnhof() {
    Oeffnen("drei.bf");
    ScriptedMessageBoxes boxes;
    Waehle(QStringLiteral("adorf"));
    // File names are passed as the system's bytes. The array is a variable of its own so that the
    // pointer stays valid during the call.
    const QByteArray pfad = QFile::encodeName(datei);
    // A second handle on the same file reaches the same data, so a delete through it takes the
    // station away from under the window, whose list still shows it.
    const uint16_t zweiter = BF_OPENDIRECT(nullptr, pfad.constData());
    QVERIFY(zweiter != 0);
    QCOMPARE(BF_BAHNHOFLOESCHEN(zweiter, 1), TBfError(KeinFehler));
    w->SendCommand(GCmd::CMLoeschen);
    QCOMPARE(boxes.last().caption, QStringLiteral("Interner Fehler"));
    QCOMPARE(boxes.last().text, QStringLiteral("Datensatz verschwunden in CMDel"));
    QVERIFY(boxes.last().taskModal());
    // The failed command rebuilds the list, so the vanished entry is gone afterwards.
    QCOMPARE(Eintraege(w->Liste), (QStringList{"Adorf", "Bad Adorf"}));

    // Asks directly for the number that no longer exists, which a user cannot do through the
    // rebuilt list.
    w->InfoGroupDisplayData(1);
    QCOMPARE(boxes.last().text, QStringLiteral("InfoGroup.DisplayData"));
    // This handle belongs to the test and not to the database object, so it is closed here.
    QVERIFY(BF_CLOSE(zweiter));
  }

  // Another program (its own process and library) saves: the list follows at
  // once, the selection stays; a delete right after reads the file first, so
  // the other program's change stays and nobody is asked.
  void folgtEinemAnderenProgramm() {
    Oeffnen("drei.bf");
    ScriptedMessageBoxes boxes;
    // Renames a station from a separate process and waits for its end, so the file is saved when
    // the call returns. The wait does not run this program's event loop, so the window has not yet
    // seen the change.
    auto partner = [&](int nr, const char *name) {
      QProcess p;
      p.start(QStringLiteral(FAHRPLAN_BINARY_DIR "/bin/bahnhof_partner"),
              {QStringLiteral(FAHRPLAN_BINARY_DIR "/lib/libbahnhof.so"), datei, "umbenennen", QString::number(nr),
               QString::fromLatin1(name)});
      QVERIFY(p.waitForFinished());
      QCOMPARE(p.readAllStandardOutput(), QByteArray("gesichert\n"));
    };
    Waehle(QStringLiteral("Bad Adorf"));
    partner(1, "Zell");  // station 1 is "adorf"
    // Keeps the event loop running until the list has followed the change or the time is up.
    // "Zell" moves to the end because Z sorts after A and B.
    QTRY_COMPARE(Eintraege(w->Liste), (QStringList{"Adorf", "Bad Adorf", "Zell"}));
    QCOMPARE(w->Liste->currentItem()->text(), QStringLiteral("Bad Adorf"));
    QVERIFY(boxes.boxes().empty());

    partner(3, "Altdorf");  // "Adorf"; the delete comes before the watcher's signal
    boxes.answer(platform::IDYES);
    // Sent with no event loop in between, so the command itself has to notice the new file.
    // Without that read first, saving would meet a changed file and show a second box.
    w->SendCommand(GCmd::CMLoeschen);
    QCOMPARE(boxes.boxes().size(), size_t(1));
    QCOMPARE(boxes.last().text, QStringLiteral("Bahnhof \"Bad Adorf\" wirklich löschen???"));
    // "Altdorf" shows that the other program's rename was read, and the missing "Bad Adorf" that
    // the delete was then applied to it.
    QCOMPARE(Eintraege(w->Liste), (QStringList{"Altdorf", "Zell"}));
    const QByteArray inhalt = Lies(datei);
    QVERIFY(inhalt.contains("Altdorf") && inhalt.contains("Zell") && !inhalt.contains("Bad_Adorf"));
  }

  // What another program saved shows at the next refresh.
  void auffrischenZeigtFremdeAenderung() {
    Oeffnen("drei.bf");
    // The new content is written beside the database and then renamed into its place. The old file
    // is removed first because QFile::rename does not replace an existing one.
    QFile f(datei + QStringLiteral(".neu"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("BAHNHOF 1 Cestadt\r\nBAHNHOF 2 Adorf\r\n");
    f.close();
    QVERIFY(QFile::remove(datei));
    QVERIFY(f.rename(datei));
    // No events run between the exchange and this command, so it is the refresh that reads the new
    // file and not the watcher.
    w->SendCommand(GCmd::CMAuffrischen);
    QCOMPARE(Eintraege(w->Liste), (QStringList{"Adorf", "Cestadt"}));
  }

  // Another program saved the file after the browser read it: an edit reads
  // it first (the station selected is gone: no edit). Saved while the editor
  // shows: the browser's save asks; No reads the other file, Yes keeps the edit.
  void konfliktBeimSichern() {
    Oeffnen("drei.bf");
    ScriptedMessageBoxes boxes;
    // Puts another program's version in place of the file. No events run meanwhile, so the list
    // keeps showing the old state until a command reads it.
    auto fremd = [this] {
      QFile f(datei + QStringLiteral(".neu"));
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("BAHNHOF 1 Fremdorf\r\nBAHNHOF 2 Adorf Adf\r\n");
      f.close();
      QVERIFY(QFile::remove(datei));
      QVERIFY(f.rename(datei));
    };
    editor = [](bf::TBfBahnhof &b) { bf::SetName(b.Daten, "Eigendorf"); };
    fremd();
    // The entry can still be selected because the list has not followed yet.
    Waehle(QStringLiteral("Bad Adorf"));
    w->SendCommand(GCmd::CMEditieren);
    // The new file does have a station 2, but it is "Adorf" and no longer "Bad Adorf". An equal
    // number alone must not lead to an edit of a different station.
    QCOMPARE(editorAufrufe, 0);
    QVERIFY(boxes.boxes().empty());
    QCOMPARE(Eintraege(w->Liste), (QStringList{"Adorf", "Fremdorf"}));

    // Replaces the file while the editor is open, that is after the browser has read it for the
    // edit and before it saves.
    editor = [&](bf::TBfBahnhof &b) {
      bf::SetName(b.Daten, "Eigendorf");
      QFile f(datei + QStringLiteral(".neu"));
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("BAHNHOF 1 Zweitdorf\r\nBAHNHOF 2 Adorf Adf\r\n");
      f.close();
      QVERIFY(QFile::remove(datei));
      QVERIFY(f.rename(datei));
    };
    Waehle(QStringLiteral("Fremdorf"));
    // No drops the edit: "Eigendorf" appears neither in the list nor in the file, and "Zweitdorf"
    // is read.
    boxes.answer(platform::IDNO);
    w->SendCommand(GCmd::CMEditieren);
    QCOMPARE(boxes.boxes().size(), size_t(1));
    QCOMPARE(boxes.last().caption, QStringLiteral("Bahnhofsdatei geändert"));
    QCOMPARE(Eintraege(w->Liste), (QStringList{"Adorf", "Zweitdorf"}));
    QVERIFY(Lies(datei).contains("Zweitdorf"));

    fremd();
    Waehle(QStringLiteral("Adorf"));
    QCOMPARE(Eintraege(w->Liste), (QStringList{"Adorf", "Zweitdorf"}));  // not yet read
    boxes.answer(platform::IDYES);
    // First reads 1 Fremdorf and 2 Adorf. The editor then renames station 2 and puts the Zweitdorf
    // file in place. Yes writes the state in memory, so the file ends with 1 Fremdorf and 2
    // Eigendorf.
    w->SendCommand(GCmd::CMEditieren);
    QCOMPARE(boxes.boxes().size(), size_t(2));
    QCOMPARE(Eintraege(w->Liste), (QStringList{"Eigendorf", "Fremdorf"}));  // read before, kept over Zweitdorf
    QCOMPARE(w->Liste->currentItem()->text(), QStringLiteral("Eigendorf"));
    QVERIFY(Lies(datei).contains("BAHNHOF 2 Eigendorf"));
  }

  void volleDatenbankNimmtKeinenBahnhofMehr() {
    dir = std::make_unique<QTemporaryDir>();
    datei = dir->filePath(QStringLiteral("voll.bf"));
    QFile f(datei);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QByteArray text;
    // Uses up every number a 16-bit value can hold except 0, which means no station. All stations
    // share the name "B"; equal names are allowed.
    for (int i = 1; i <= 65535; ++i) text += "BAHNHOF " + QByteArray::number(i) + " B\r\n";
    f.write(text);
    f.close();
    db = std::make_unique<TBfDatenbank>();
    // Does not go through Oeffnen because the file is made here and not copied. The editor only
    // counts and cancels.
    w = std::make_unique<TBahnhofsBrowser>(*db, [this](QWidget *, bf::TBfBahnhof &, uint16_t) {
      ++editorAufrufe;
      return false;
    });
    QVERIFY(w->Start({datei}));
    QCOMPARE(w->Liste->count(), 65535);
    ScriptedMessageBoxes boxes;
    w->SendCommand(GCmd::CMHinzufuegen);
    // The limit is checked before the editor opens, so nobody fills in a station that cannot be
    // stored.
    QCOMPARE(editorAufrufe, 0);
    QCOMPARE(boxes.last().text,
             QStringLiteral("Die Bahnhofsdatenbank ist voll, sie kann höchstens 65535 Bahnhöfe aufnehmen."));
  }

  // A save that fails (here: the file's folder is gone) is reported by the
  // library; the change stays in memory and in the list.
  void fehlgeschlageneSicherung() {
    Oeffnen("drei.bf");
    ScriptedMessageBoxes boxes;
    Waehle(QStringLiteral("adorf"));
    // Removes the folder with the file in it after the database has been read, so that the next
    // save has nowhere to write.
    QVERIFY(dir->remove());
    boxes.answer(platform::IDYES);
    w->SendCommand(GCmd::CMLoeschen);
    // The first box is the delete question, the second the library's report.
    QCOMPARE(boxes.boxes().size(), size_t(2));
    QCOMPARE(boxes.last().caption, QStringLiteral("Dateizugriffsfehler bei Bahnhofsdatei"));
    QVERIFY(boxes.last().text.startsWith(QStringLiteral("Erzeugen einer neuen Datei zum schreiben; Fehlercode=")));
    QCOMPARE(Eintraege(w->Liste), (QStringList{"Adorf", "Bad Adorf"}));
    // With the folder back the end of the program writes the change.
    QVERIFY(QDir().mkpath(QFileInfo(datei).absolutePath()));
    QVERIFY(w->close());
    QVERIFY(!Lies(datei).contains("adorf\r\n"));
    // Shows that a file was written at all, without which the check before it would hold for a
    // missing one too.
    QVERIFY(Lies(datei).contains("BAHNHOF 3 Adorf Adf"));
  }

  // A close that the library answers with failure and a handle it keeps: the
  // browser says so, keeps showing the database, and asks before it ends.
  void fehlgeschlagenesSchliessen() {
    Oeffnen("drei.bf");
    static std::vector<FpOrdinal> tabelle;
    tabelle.clear();
    // Copies the library's table up to its closing entry with ordinal 0. That entry is not copied
    // and has to be added again after the changes.
    for (const FpOrdinal *e = BAHNHOF_ORDINALS(); e->ordinal != 0; ++e) tabelle.push_back(*e);
    // Only the close function is exchanged, for one that answers 0, a failure. The other entries
    // still lead to the real library.
    for (FpOrdinal &e : tabelle)
      if (e.ordinal == BF_ORD_CLOSE) e.function = reinterpret_cast<FpProc>(+[](uint16_t) -> BfBoolean { return 0; });
    tabelle.push_back({0, nullptr, nullptr});
    QCOMPARE(GondrelImporteBinden(tabelle.data()), uint16_t(0));
    ScriptedMessageBoxes boxes;
    platform::ScriptedFileDialogs dialoge;
    const uint16_t h = db->Handle;
    // Opening first closes the current database. As that fails, the command stops there, and no
    // file dialog may have been asked for.
    w->SendCommand(GCmd::CMOeffnen);
    QCOMPARE(boxes.last().caption, QStringLiteral("Interner Fehler"));
    QCOMPARE(boxes.last().text, QStringLiteral("Schliessen"));
    QCOMPARE(db->Handle, h);
    QCOMPARE(w->Liste->count(), 3);
    QVERIFY(dialoge.requests().empty());

    // Closing the window shows two boxes: the error is confirmed with OK, then No to ending anyway
    // keeps the window open. The second round answers Yes.
    boxes.answer({platform::IDOK, platform::IDNO});
    QVERIFY(!w->close());
    QVERIFY(boxes.last().text.contains(QStringLiteral("trotzdem beenden?")));
    boxes.answer({platform::IDOK, platform::IDYES});
    QVERIFY(w->close());

    // Binding without a table restores the real functions. It has to come before Close, which
    // would otherwise fail again and leave the handle open.
    QCOMPARE(GondrelImporteBinden(), uint16_t(0));
    QVERIFY(db->Close());
  }

  // Each failing library call inside a command is its internal error, and the
  // display follows the database afterwards.
  void interneFehler_data() {
    // Each row names the library function that fails, the command that meets it and the text of
    // the resulting box. The same function can have two rows, as the text depends on the command.
    QTest::addColumn<int>("ordinal");
    QTest::addColumn<int>("befehl");
    QTest::addColumn<QString>("text");
    QTest::newRow("neu") << int(BF_ORD_SETDATA) << int(GCmd::CMHinzufuegen) << "CopyToDatabase in BfNeu";
    QTest::newRow("edit schreiben") << int(BF_ORD_SETDATA) << int(GCmd::CMEditieren) << "CopyToDatabase in Kolmarn";
    QTest::newRow("edit lesen") << int(BF_ORD_GETGLEIS) << int(GCmd::CMEditieren) << "CopyFromDatabase in Kolmarn";
    QTest::newRow("loeschen") << int(BF_ORD_BAHNHOFLOESCHEN) << int(GCmd::CMLoeschen)
                              << "Loeschen fehlgeschlagen in CMDel";
    QTest::newRow("aufbauen") << int(BF_ORD_AUFZAEHLUNG) << int(GCmd::CMAuffrischen) << "Aufbauen";
  }
  void interneFehler() {
    QFETCH(int, ordinal);
    QFETCH(int, befehl);
    QFETCH(QString, text);
    // The file is opened and the station selected with the real library, so only the command under
    // test meets the failing function.
    Oeffnen("drei.bf");
    editor = [](bf::TBfBahnhof &b) { bf::SetName(b.Daten, "Neu"); };
    Waehle(QStringLiteral("Adorf"));
    static std::vector<FpOrdinal> tabelle;
    // The table is static and still holds the entries of the previous data row.
    tabelle.clear();
    for (const FpOrdinal *e = BAHNHOF_ORDINALS(); e->ordinal != 0; ++e) tabelle.push_back(*e);
    // Each replacement has the same parameters and result as the function it stands for, because
    // it is called through that type after the cast.
    const std::pair<uint16_t, FpProc> fehler[] = {
        {BF_ORD_SETDATA, reinterpret_cast<FpProc>(+[](uint16_t, uint16_t, const RBfBahnhofsDaten *) -> TBfError {
           return BahnhofUngueltig;
         })},
        {BF_ORD_GETGLEIS, reinterpret_cast<FpProc>(+[](uint16_t, uint16_t, uint16_t, RBfGleisDaten *) -> TBfError {
           return BahnhofUngueltig;
         })},
        {BF_ORD_BAHNHOFLOESCHEN,
         reinterpret_cast<FpProc>(+[](uint16_t, uint16_t) -> TBfError { return BahnhofUngueltig; })},
        {BF_ORD_AUFZAEHLUNG,
         reinterpret_cast<FpProc>(+[](uint16_t, TBfRueckruf) -> TBfError { return DatenbankUngueltig; })},
    };
    // Exchanges one entry per row: both the table entry and the replacement have to carry the
    // ordinal of the row.
    for (FpOrdinal &e : tabelle)
      for (const auto &[o, f] : fehler)
        if (e.ordinal == ordinal && o == ordinal) e.function = f;
    tabelle.push_back({0, nullptr, nullptr});
    QCOMPARE(GondrelImporteBinden(tabelle.data()), uint16_t(0));
    ScriptedMessageBoxes boxes;
    boxes.answer(platform::IDYES);  // the delete question
    w->SendCommand(static_cast<uint16_t>(befehl));
    // Restored before the checks. A failed check leaves the function at once, and the following
    // tests would then run with the failing library.
    QCOMPARE(GondrelImporteBinden(), uint16_t(0));
    QCOMPARE(boxes.last().caption, QStringLiteral("Interner Fehler"));
    QCOMPARE(boxes.last().text, text);
    QVERIFY(boxes.last().taskModal());
    // Reading the tracks fails before the editor opens, and refresh and delete never open it, so
    // these rows expect 0. Where only the writing fails, the editor has run once.
    QCOMPARE(editorAufrufe,
             ordinal == BF_ORD_GETGLEIS || befehl == GCmd::CMAuffrischen || befehl == GCmd::CMLoeschen ? 0 : 1);
    // A station added for the failed copy is gone again; nothing else changed.
    if (befehl != GCmd::CMAuffrischen) QCOMPARE(Eintraege(w->Liste), (QStringList{"Adorf", "Bad Adorf", "adorf"}));
  }

  void menueHinweiseUndHilfe() {
    Oeffnen("drei.bf");
    ScriptedMessageBoxes boxes;
    const std::pair<uint16_t, const char *> hinweise[] = {
        {101, "Erzeugen einer neuen Bahnhofsdatenbank"},
        {102, "Öffnen einer bestehenden Bahnhofsdatenbank"},
        {103, "Neuanzeige der Datensätze"},
        {24340, "Und tschüss.."},
        {201, "Hinzufügen eines Datensatzes (=Bahnhofs)"},
        {202, "angewählten Datensatz (=Bahnhof) löschen"},
        {203, "angewählten Datensatz (=Bahnhof) bearbeiten"},
        {301, "Informationen über Bahnhofs-Browser anzeigen"},
        {302, "Informationen über internen Zustand von BAHNHOF.DLL anzeigen"},
        {401, ""},
        {402, ""},
    };
    // A missing menu entry fails with its number in the message, which tells which of the pairs it
    // was.
    for (const auto &[cm, text] : hinweise) {
      QVERIFY2(w->MenuAction(cm), qPrintable(QString::number(cm)));
      // Calls the handler directly with the command number, as if the entry were highlighted, so
      // no menu has to be opened.
      w->WMMenueSelect(cm, 0, nullptr);
      QCOMPARE(w->StatusZeile->HintText, QString::fromUtf8(text));
    }
    QCOMPARE(w->MenuAction(102)->text(), QStringLiteral("&Öffnen...\tF3"));

    w->SendCommand(GCmd::CMHilfe);
    w->SendCommand(GCmd::CMHilfeIndex);
    QCOMPARE(boxes.boxes().size(), size_t(2));
    QCOMPARE(boxes.last().caption, QStringLiteral("Hilfe? Hihihi..."));
  }

  void infoUndStatusDialog() {
    Oeffnen("drei.bf");
    // Filled inside the dialog and compared after the command has returned. A failed check inside
    // the callback would leave only the callback, with the dialog still open.
    QString titel, version, knopf;
    BeimNaechstenDialog([&](QDialog *d) {
      titel = d->windowTitle();
      version = qobject_cast<QLabel *>(FindControl(d, 101))->text();
      auto *ok = qobject_cast<QAbstractButton *>(FindControl(d, 1));
      knopf = ok->text();
      // Clicking the button ends the dialog, and only then does SendCommand below return.
      ok->click();
    });
    w->SendCommand(GCmd::CMInfo);
    QCOMPARE(titel, QStringLiteral("Info über Gondrel"));
    QCOMPARE(version, GondrelVersion());
    QCOMPARE(knopf, QStringLiteral("So seih es"));

    QStringList dateien;
    BeimNaechstenDialog([&](QDialog *d) {
      titel = d->windowTitle();
      auto *liste = qobject_cast<QListWidget *>(FindControl(d, 103));
      // The texts are copied while the dialog exists, since its controls cannot be relied on after
      // the command.
      dateien = Eintraege(liste);
      d->accept();
    });
    w->SendCommand(GCmd::CMStatus);
    QCOMPARE(titel, QStringLiteral("Status BAHNHOF.DLL"));
    // The library lists the files it has open, so a handle left over from an earlier test would
    // show up here as a second entry.
    QCOMPARE(dateien.size(), 1);
    QVERIFY(dateien.front().endsWith(QStringLiteral("db.bf")));
  }

  void oeffnenSchliesstDieAlte() {
    Oeffnen("drei.bf");
    platform::ScriptedFileDialogs dialoge;
    const uint16_t alt = db->Handle;
    // The old database is closed before the file dialog appears, so a cancel leaves the browser
    // without any file and does not bring the old one back.
    dialoge.cancel();
    w->SendCommand(GCmd::CMOeffnen);
    QVERIFY(!db->IsOpen());
    // Asking for the file name of the old handle answers 0: the library no longer knows it, so it
    // was closed and not merely forgotten by the browser.
    QVERIFY(BF_GETFILENAME(alt, nullptr, 0) == 0);
    QCOMPARE(w->Liste->count(), 0);
    QCOMPARE(w->DateiTextFeld->text(), QStringLiteral("     ---- keine Datei geöffnet ----"));
    dialoge.answer(datei);
    w->SendCommand(GCmd::CMOeffnen);
    QVERIFY(db->IsOpen());
    QCOMPARE(w->Liste->count(), 3);

    // Neu: an empty database in a new file.
    const QString neu = dir->filePath(QStringLiteral("neu.bf"));
    dialoge.answer(neu);
    w->SendCommand(GCmd::CMNeu);
    QVERIFY(db->IsOpen());
    QCOMPARE(w->Liste->count(), 0);
    // The file exists right after the command, not only once a first station is saved.
    QVERIFY(QFile::exists(neu));
    QVERIFY(w->MenuAction(GCmd::CMHinzufuegen)->isEnabled());

    // The end of the program closes the database.
    const uint16_t h = db->Handle;
    QVERIFY(w->close());
    QVERIFY(!db->IsOpen());
    QVERIFY(BF_GETFILENAME(h, nullptr, 0) == 0);
  }

  void fehlendeOrdinalBeendetDenStart() {
    std::vector<FpOrdinal> tabelle;
    // Copies the table without one function, as if the library did not export it.
    for (const FpOrdinal *e = BAHNHOF_ORDINALS(); e->ordinal != 0; ++e)
      if (e->ordinal != BF_ORD_GLEISDAZU) tabelle.push_back(*e);
    tabelle.push_back({0, nullptr, nullptr});
    // The answer is the ordinal that is missing; 0 would mean that everything was bound.
    QCOMPARE(GondrelImporteBinden(tabelle.data()), uint16_t(BF_ORD_GLEISDAZU));
    QVERIFY(GondrelFehlendeOrdinalMeldung(52).contains(QStringLiteral("Ordinalzahl 52")));
    // The failed attempt leaves the earlier binding in force.
    QVERIFY(GondrelImporteGebunden());
  }
};

REGISTER_TEST(BrowserTest);
#include "browser_test.moc"
