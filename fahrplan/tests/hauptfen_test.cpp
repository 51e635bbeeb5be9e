/*
 * Drives the editor's main frame the way a user or the desktop does, through menu commands,
 * dropped files, mouse clicks, closing and queued load requests, and then checks plan, caption,
 * menu state, status line and message boxes. A test queues the answers for file dialogs and
 * message boxes before it sends the command, because the command asks for them while it runs.
 * Before a test, init deletes FAHRPLAN.INI and starts a fresh editor, and cleanup ends it. Tests
 * about remembered settings end and restart the editor themselves and leave the file in place
 * between the two. The temporary folder is shared by the tests, so files written by one are still
 * there for the next.
 */
#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "datei.h"
#include "datenbank.h"
#include "editordaten.h"
#include "einstellungen.h"
#include "fahrplanapp.h"
#include "hauptfen.h"
#include "netzfenster.h"
#include "platform/filedialog.h"
#include "platform/exec.h"
#include "platform/messagebox.h"
#include "platform/profile.h"
#include "platform/tests/testregistry.h"
#include "testhilfe.h"
#include "uikit/statuszeile.h"

using namespace platform;

namespace {

// Several tests open this fixture in place, so after opening it they must name another file before
// they save. A plain save would write over the test data.
const QString NetzPlan = QStringLiteral(FAHRPLAN_TEST_DATA "/netz.pln");
const QString Ungesichert =
    QStringLiteral("Sie haben noch ungesicherte Daten im Speicher! Sollen die vorher noch gesichert werden?");

// A missing file gives an empty string. A check that a key is absent then passes for nothing, so
// the caller has to show first that the file has content.
QString iniText() {
  QFile f(profilePath(QStringLiteral("FAHRPLAN.INI")));
  if (!f.open(QIODevice::ReadOnly)) return QString();
  return QString::fromLatin1(f.readAll());
}

// The result is ignored on purpose: remove returns false when there is no file, which is fine
// here.
void iniLoeschen() { QFile::remove(profilePath(QStringLiteral("FAHRPLAN.INI"))); }

}  // namespace

// Qt Test runs the slots on one object, so tmp and its files last for the whole run. Names used
// twice need removing first, since QFile::copy does not replace an existing file.
class HauptFensterTest : public EditorProgrammTest {
  Q_OBJECT
  QTemporaryDir tmp;

  // Hides the method of the base class to show the frame too, which the tests on closing and on
  // mouse clicks rely on. Tests that restart the editor call it again after ending the old one.
  void starten() {
    EditorProgrammTest::starten();
    fenster->show();
  }
  // A plan with unsaved changes.
  void aendern() {
    // Only the changed mark is needed: no station or line is added, so node counts in the tests
    // stay as they were, 0 for an empty plan and 6 for the fixture.
    daten->NetzVeraendert();
    QVERIFY(daten->GetVeraendert());
  }
  // The scripted dialogs live only for this one command. A test that creates its own afterwards
  // counts from zero, so its first save dialog is request 1 although a file was opened before.
  void oeffnen(const QString &datei) {
    ScriptedFileDialogs dialoge;
    dialoge.answer(datei);
    fenster->SendCommand(Cmd::CMFileOpen);
  }

 private slots:
  // When this fails, Qt Test runs none of the other slots, so missing station functions show up as
  // one clear failure.
  void initTestCase() { QVERIFY(BahnhofImporteGebunden()); }
  void init() {
    // Must come before the start, where the settings are read. Otherwise the last folder, the
    // recent plans or the default database of an earlier test would carry over.
    iniLoeschen();
    starten();
  }
  void cleanup() { beenden(); }

  void menueUndHinweise() {
    QCOMPARE(fenster->windowTitle(), QStringLiteral("Fahrplan-Editor"));
    QStringList popups;
    for (QAction *a : fenster->menuBar()->actions()) popups << a->text();
    // The texts are compared with their ampersands, so a changed access key fails here as well as
    // a changed word or order.
    QCOMPARE(popups, (QStringList{"&Datei", "Daten&bank", "&Bearbeiten", "&Spezial", "&Optionen", "&Betrieb",
                                  "&Fenster", "Debug", "&Hilfe"}));
    // Commands that must be present but disabled right after the start, with an empty plan and no
    // database. Presence is checked first, because the second check dereferences the action.
    for (uint16_t cm : {152, 903, 904, 905}) {
      QVERIFY2(fenster->MenuAction(cm), qPrintable(QString::number(cm)));
      QVERIFY2(!fenster->MenuAction(cm)->isEnabled(), qPrintable(QString::number(cm)));
    }
    // These must be usable from the start. The && keeps a missing action from being dereferenced,
    // and the message names the number that failed.
    for (uint16_t cm : {101,   102, 103, 104,   110,   120,   701, 702, 401, 402, 403,
                        24340, 151, 153, 24336, 24337, 24335, 42,  501, 901, 999})
      QVERIFY2(fenster->MenuAction(cm) && fenster->MenuAction(cm)->isEnabled(), qPrintable(QString::number(cm)));
    QCOMPARE(fenster->MenuAction(104)->text(), QStringLiteral("Speichern &unter..."));
    // The tab separates the label from the shortcut shown at the right of the menu.
    QCOMPARE(fenster->MenuAction(24337)->text(), QStringLiteral("&überlappend\tShift+F5"));
    // Hints while an item is highlighted; unknown numbers get the framework's text.
    fenster->WMMenueSelect(24340, 0, fenster->menuBar()->actions().first()->menu());
    QCOMPARE(fenster->StatusZeile->HintText, QStringLiteral("und tschüss..."));
    fenster->WMMenueSelect(153, 0, fenster->menuBar()->actions().first()->menu());
    QCOMPARE(fenster->StatusZeile->HintText,
             QStringLiteral("Info über internen Zustand der BAHNHOF.DLL (=Bahnhofsdatenbank-Modul)"));
    fenster->WMMenueSelect(110, 0, fenster->menuBar()->actions().first()->menu());
    QCOMPARE(fenster->StatusZeile->HintText, QStringLiteral("Aufruf des externen Druckprogramms"));
    fenster->WMMenueSelect(4711, 0, fenster->menuBar()->actions().first()->menu());
    // The fallback shows the number in decimal and in hexadecimal: 4711 is 1267h.
    QCOMPARE(fenster->StatusZeile->HintText, QStringLiteral("cm=4711d=1267h"));
    // The menu closed: back to the banner.
    fenster->WMMenueSelect(0, MF_MENUCLOSED, nullptr);
    QVERIFY(fenster->StatusZeile->HintText.startsWith("Fahrplan-Editor"));
  }

  void neuMitAbbrechen() {
    oeffnen(NetzPlan);
    aendern();
    const QString titel = fenster->windowTitle();
    ScriptedMessageBoxes boxen;
    boxen.answer(IDCANCEL);
    fenster->SendCommand(Cmd::CMneu);
    QCOMPARE(boxen.boxes().size(), size_t(1));
    QCOMPARE(boxen.last().caption, QStringLiteral("Achtung!"));
    QCOMPARE(boxen.last().text, Ungesichert);
    QCOMPARE(boxen.last().buttons(), unsigned(MB_YESNOCANCEL));
    QCOMPARE(boxen.beeps(), (std::vector<Beep>{Beep::Default}));
    // Cancel has to stop the command before anything is cleared, so the six nodes and the caption
    // are both still there.
    QCOMPARE(daten->NodesGetAnzahl(), uint16_t(6));
    QCOMPARE(fenster->windowTitle(), titel);

    // "Nein": the plan is dropped without saving.
    boxen.answer(IDNO);
    fenster->SendCommand(Cmd::CMneu);
    QCOMPARE(daten->NodesGetAnzahl(), uint16_t(0));
    QCOMPARE(fenster->windowTitle(), QStringLiteral("Fahrplan-Editor"));
    // The line list must be emptied together with the plan, or it would show lines that no longer
    // exist.
    QCOMPARE(fenster->NetzFenster->ListBox->count(), 0);
  }

  void oeffnenUndAbbrechen() {
    ScriptedFileDialogs dialoge;
    dialoge.answer(NetzPlan);
    fenster->SendCommand(Cmd::CMFileOpen);
    QCOMPARE(dialoge.requests().size(), size_t(1));
    const FileDialogRequest &r = dialoge.last();
    QCOMPARE(r.mode, FileDialogRequest::Open);
    QCOMPARE(r.title, QStringLiteral("Fahrplan Laden"));
    QCOMPARE(r.filters.size(), 3);
    QCOMPARE(r.filters[0].name, QStringLiteral("Fahrplan-Dateien"));
    QCOMPARE(r.filters[0].patterns, QStringList{"*.pln"});
    QCOMPARE(r.filters[1].name, QStringLiteral("FPLedit-Fahrpläne"));
    QCOMPARE(r.filters[1].patterns, QStringList{"*.fpl"});
    QCOMPARE(r.filters[2].name, QStringLiteral("JMRI-Fahrpläne"));
    QCOMPARE(r.filters[2].patterns, QStringList{"*.xml"});
    QCOMPARE(r.defaultExtension, QStringLiteral("pln"));
    QVERIFY(r.fileMustExist);
    // No plan has been opened yet, so the dialog has no name to offer.
    QVERIFY(r.fileName.isEmpty());
    QCOMPARE(fenster->windowTitle(), "Fahrplan-Editor <" + NetzPlan + ">");
    QVERIFY(fenster->dateinamegueltig);
    QCOMPARE(fenster->NetzFenster->ListBox->count(), 4);
    // A row is the name of the line, a tab and the word for its colour. linienListeFarbspalte
    // builds its rows in the same form.
    QCOMPARE(fenster->NetzFenster->ListBox->item(1)->text(), QStringLiteral("Querbahn \tgrün"));

    // No changes: no question; cancel leaves an empty plan.
    ScriptedMessageBoxes boxen;
    dialoge.cancel();
    fenster->SendCommand(Cmd::CMFileOpen);
    QVERIFY(boxen.boxes().empty());
    // The six nodes loaded above are gone as well: cancelling the dialog does not bring the
    // previous plan back.
    QCOMPARE(daten->NodesGetAnzahl(), uint16_t(0));
    QCOMPARE(fenster->windowTitle(), QStringLiteral("Fahrplan-Editor"));
    QVERIFY(!fenster->dateinamegueltig);
  }

  void ladeFehler() {
    // A file named on the command line that does not exist: the library's message, an empty plan.
    ScriptedMessageBoxes boxen;
    fenster->ParamLadenPosten(tmp.filePath("gibtsnicht.pln"));
    QCOMPARE(daten->NodesGetAnzahl(), uint16_t(0));
    // The load is only posted, so the box appears once events are processed. QTRY_COMPARE keeps
    // the event loop running until the count is 1 or its time is up.
    QTRY_COMPARE(boxen.boxes().size(), size_t(1));
    QCOMPARE(boxen.last().caption, QStringLiteral("Schwerer Fehler beim Laden"));
    QCOMPARE(boxen.last().owner, fenster.get());  // the library's message opens over the frame
    QCOMPARE(fenster->windowTitle(), QStringLiteral("Fahrplan-Editor"));
    QVERIFY(!fenster->dateinamegueltig);

    // Queued: the plan arrives once the event loop runs.
    fenster->ParamLadenPosten(NetzPlan);
    // Still 0 directly after the call, which shows that the load does not happen inside it. The
    // next line lets the event loop run and waits for the six nodes.
    QCOMPARE(daten->NodesGetAnzahl(), uint16_t(0));
    QTRY_COMPARE(daten->NodesGetAnzahl(), uint16_t(6));
    QCOMPARE(fenster->windowTitle(), "Fahrplan-Editor <" + NetzPlan + ">");
  }

  void sichernUndSichernAls() {
    oeffnen(NetzPlan);
    aendern();
    // Save as: the dialog starts with the file name.
    ScriptedFileDialogs dialoge;
    // Given without an extension on purpose: "kopie" must end up as kopie.pln, in the folder and
    // in the caption.
    dialoge.answer(tmp.filePath("kopie"));
    fenster->SendCommand(Cmd::CMFileSaveAs);
    QCOMPARE(dialoge.last().mode, FileDialogRequest::Save);
    QCOMPARE(dialoge.last().title, QStringLiteral("Fahrplan Sichern"));
    QCOMPARE(dialoge.last().fileName, NetzPlan);
    const QString kopie = tmp.filePath("kopie.pln");
    QVERIFY(QFile::exists(kopie));
    QCOMPARE(fenster->windowTitle(), "Fahrplan-Editor <" + kopie + ">");
    QVERIFY(!daten->GetVeraendert());

    // Save writes to the same file without a dialog.
    QFile::remove(kopie);
    aendern();
    fenster->SendCommand(Cmd::CMFileSave);
    // Still the one request from the save as above, so this save went to the known name without
    // asking.
    QCOMPARE(dialoge.requests().size(), size_t(1));
    QVERIFY(QFile::exists(kopie));
    QVERIFY(!daten->GetVeraendert());

    // Cancelling save as leaves no valid file: the caption loses it and the next save asks.
    dialoge.cancel();
    fenster->SendCommand(Cmd::CMFileSaveAs);
    // The dialog was still offered the old name, because the name only becomes invalid through the
    // cancelling itself. The next dialog, further down, starts empty.
    QCOMPARE(dialoge.last().fileName, kopie);
    QVERIFY(!fenster->dateinamegueltig);
    QCOMPARE(fenster->windowTitle(), QStringLiteral("Fahrplan-Editor"));
    ScriptedMessageBoxes boxen;
    boxen.answer(IDYES);  // the file exists: overwrite it
    dialoge.answer(kopie);
    fenster->SendCommand(Cmd::CMFileSave);
    // Counted over the whole test: the first save as, the cancelled one, and this save, which had
    // to ask because there was no valid name.
    QCOMPARE(dialoge.requests().size(), size_t(3));
    QCOMPARE(boxen.last().buttons(), unsigned(MB_YESNO));
    QVERIFY(dialoge.last().fileName.isEmpty());
    QVERIFY(fenster->dateinamegueltig);
    QCOMPARE(fenster->windowTitle(), "Fahrplan-Editor <" + kopie + ">");

    // A save that fails: the reason, no valid name, still changed; the next save asks.
    aendern();
    dialoge.answer(QStringLiteral("/proc/fahrplan-test.pln"));  // the folder exists, no file can be made there
    fenster->SendCommand(Cmd::CMFileSaveAs);
    QVERIFY(!fenster->dateinamegueltig);
    QCOMPARE(fenster->windowTitle(), QStringLiteral("Fahrplan-Editor"));
    // The changed mark must survive a failed save, since the question before dropping the plan
    // depends on it.
    QVERIFY(daten->GetVeraendert());
    QCOMPARE(boxen.last().caption, QStringLiteral("Fehler beim Sichern"));
    QCOMPARE(boxen.last().owner, fenster.get());
    dialoge.cancel();
    fenster->SendCommand(Cmd::CMFileSave);
    QCOMPARE(dialoge.last().title, QStringLiteral("Fahrplan Sichern"));
    QVERIFY(dialoge.last().fileName.isEmpty());
  }

  void neuMitSichern() {
    // "Ja" to the question saves first; without a file name through the save dialog.
    aendern();
    ScriptedMessageBoxes boxen;
    ScriptedFileDialogs dialoge;
    boxen.answer(IDYES);
    dialoge.answer(tmp.filePath("neu.pln"));
    fenster->SendCommand(Cmd::CMneu);
    // The file exists although the caption is empty again, so the plan was written before it was
    // dropped. The new plan does not take over the name of the saved one.
    QVERIFY(QFile::exists(tmp.filePath("neu.pln")));
    QVERIFY(!daten->GetVeraendert());
    QCOMPARE(fenster->windowTitle(), QStringLiteral("Fahrplan-Editor"));
  }

  void ziehenUndFallenlassen() {
    ScriptedMessageBoxes boxen;
    // The same path twice is enough, because the number of files decides. Neither of them is
    // opened.
    fenster->WMDropFile({NetzPlan, NetzPlan});
    QCOMPARE(boxen.boxes().size(), size_t(1));
    QCOMPARE(boxen.last().caption, QStringLiteral("Drag and Drop"));
    QCOMPARE(boxen.last().text, QStringLiteral("Sie wollten mehrere Dateien in den Fahrplaneditor versenken, der "
                                               "Fahrplaneditor kann aber nur einen Fahrplan zu einem Zeitpunkt "
                                               "verkraften!!!"));
    QCOMPARE(boxen.last().buttons(), unsigned(MB_OK));
    QCOMPARE(daten->NodesGetAnzahl(), uint16_t(0));

    fenster->WMDropFile({});
    // An empty list is ignored: the count stays at 1, so no further box came up.
    QCOMPARE(boxen.boxes().size(), size_t(1));

    // One file with unsaved changes: the question comes first.
    aendern();
    boxen.answer(IDCANCEL);
    fenster->WMDropFile({NetzPlan});
    QCOMPARE(boxen.last().caption, QStringLiteral("Achtung!"));
    // The changed plan was itself empty, so 0 here means that the dropped file was not loaded.
    // After "Nein" the count becomes 6.
    QCOMPARE(daten->NodesGetAnzahl(), uint16_t(0));
    boxen.answer(IDNO);
    fenster->WMDropFile({NetzPlan});
    QCOMPARE(daten->NodesGetAnzahl(), uint16_t(6));
    QCOMPARE(fenster->windowTitle(), "Fahrplan-Editor <" + NetzPlan + ">");
  }

  void dropEreignis() {
    // A file dropped from the desktop arrives as a drop event with its URL.
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(NetzPlan)});
    // Both events hold only a pointer to mime, so it has to outlive them. In real use Qt delivers
    // no drop unless the drag was accepted on entering, which is why both are checked.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, {});
    QApplication::sendEvent(fenster.get(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, {});
    QApplication::sendEvent(fenster.get(), &drop);
    QVERIFY(drop.isAccepted());
    QCOMPARE(daten->NodesGetAnzahl(), uint16_t(6));
    QCOMPARE(fenster->windowTitle(), "Fahrplan-Editor <" + NetzPlan + ">");
  }

  void schliessAbfrage() {
    aendern();
    ScriptedMessageBoxes boxen;
    boxen.answer(IDCANCEL);
    // close returns false when the frame refuses the close event. Cancel must leave the window
    // open and visible.
    QVERIFY(!fenster->close());
    QVERIFY(fenster->isVisible());
    boxen.answer(IDNO);
    QVERIFY(fenster->close());
    QCOMPARE(boxen.boxes().size(), size_t(2));
  }

  void abmelden() {
    oeffnen(NetzPlan);
    aendern();
    // The bytes of the fixture before the test, compared again at the end: neither the logging off
    // nor the later save may write to it.
    const QByteArray vorher = [] {
      QFile f(NetzPlan);
      return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    ScriptedMessageBoxes boxen;
    boxen.answer(IDCANCEL);
    // False means that the user cancelled and the session must not end. Plan and caption stay
    // untouched.
    QVERIFY(!fenster->Abmelden());
    QCOMPARE(daten->NodesGetAnzahl(), uint16_t(6));
    QCOMPARE(fenster->windowTitle(), "Fahrplan-Editor <" + NetzPlan + ">");
    // "Nein": the plan is dropped, and if the desktop stays on, saving asks for a file.
    boxen.answer(IDNO);
    QVERIFY(fenster->Abmelden());
    QCOMPARE(daten->NodesGetAnzahl(), uint16_t(0));
    QVERIFY(!fenster->dateinamegueltig);
    QCOMPARE(fenster->windowTitle(), QStringLiteral("Fahrplan-Editor"));
    ScriptedFileDialogs dialoge;
    dialoge.cancel();
    fenster->SendCommand(Cmd::CMFileSave);
    // One request proves that the name was dropped with the plan. With the old name still valid,
    // this save would have written the empty plan over the fixture.
    QCOMPARE(dialoge.requests().size(), size_t(1));
    QFile f(NetzPlan);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), vorher);
  }

  void debugStandart() {
    qputenv("FAHRPLAN_DEBUG_PLAN", NetzPlan.toLocal8Bit());
    fenster->SendCommand(Cmd::CMDebugStandart);
    // Unset before the first comparison, because a failing QCOMPARE returns at once and would
    // leave the variable set for later tests.
    qunsetenv("FAHRPLAN_DEBUG_PLAN");
    QCOMPARE(daten->NodesGetAnzahl(), uint16_t(6));
    QCOMPARE(fenster->windowTitle(), "Fahrplan-Editor <" + NetzPlan + ">");
  }

  void hilfe() {
    ScriptedMessageBoxes boxen;
    fenster->SendCommand(Cmd::CMHilfeInhalt);
    QCOMPARE(boxen.last().caption, QStringLiteral("Hilfe? Hihihi..."));
    QVERIFY(boxen.last().text.endsWith("(muß noch viele wichtige features einbau"));
    QVERIFY(boxen.last().taskModal());
    QCOMPARE(boxen.last().owner, fenster.get());
  }

  void datenbankMenue() {
    auto *text = qobject_cast<QLabel *>(fenster->NetzFenster->DatenbankStatic);
    QCOMPARE(text->text(), QStringLiteral(" -- keine Bahnhofsdatenbank geöffnet --"));
    QVERIFY(!fenster->MenuAction(Cmd::CMdb_close)->isEnabled());
    ScriptedFileDialogs dialoge;
    // A copy: closing a database may write it back.
    // In a folder Windows-1252 cannot name: the name is shown and passed on as it is.
    QTemporaryDir kopie;
    QVERIFY(QDir(kopie.path()).mkdir(QString::fromUtf8("Łódź 日本")));
    const QString bf = kopie.filePath(QString::fromUtf8("Łódź 日本/demo.bf"));
    QVERIFY(QFile::copy(QStringLiteral(FAHRPLAN_SOURCE_DIR "/samples/demo.bf"), bf));
    dialoge.answer(bf);
    fenster->SendCommand(Cmd::CMdb_open);
    QVERIFY(db->IsOpen());
    QVERIFY(fenster->MenuAction(Cmd::CMdb_close)->isEnabled());
    QVERIFY2(text->text().startsWith(" Datenbank: "), qPrintable(text->text()));
    QVERIFY(text->text().endsWith("DEMO.BF", Qt::CaseInsensitive));
    // Compared in canonical form, since the temporary folder may be reached through a symbolic
    // link.
    QCOMPARE(db->GetFileName(), QFileInfo(bf).canonicalFilePath());
    // The database browser on the open database, from the menu.
    {
      // Records the program start, so the test can check program and arguments without the browser
      // being installed. The path must arrive with its characters intact.
      platform::ScriptedProgramStarts starts;
      QVERIFY(fenster->MenuAction(Cmd::CMKolmarn)->isEnabled());
      fenster->SendCommand(Cmd::CMKolmarn);
      QCOMPARE(starts.starts().size(), size_t(1));
      QCOMPARE(starts.starts()[0].program, QStringLiteral("gondrel"));
      QCOMPARE(starts.starts()[0].arguments, QStringList{QFileInfo(bf).canonicalFilePath()});
    }
    // Opening again closes the old handle first.
    const uint16_t alt = db->Handle;
    dialoge.answer(bf);
    fenster->SendCommand(Cmd::CMdb_open);
    QVERIFY(db->IsOpen());
    // The old number may be given out again for the new database, so an equal handle is fine. If
    // the numbers differ, the old one must no longer be valid.
    QVERIFY(db->Handle == alt || BF_GETSTATUS(alt) != BF_ok);
    fenster->SendCommand(Cmd::CMdb_close);
    QVERIFY(!db->IsOpen());
    QVERIFY(!fenster->MenuAction(Cmd::CMdb_close)->isEnabled());
    QCOMPARE(text->text(), QStringLiteral(" -- keine Bahnhofsdatenbank geöffnet --"));
    // A cancelled open leaves no database.
    dialoge.cancel();
    fenster->SendCommand(Cmd::CMdb_open);
    QVERIFY(!db->IsOpen());
    QVERIFY(!fenster->MenuAction(Cmd::CMdb_close)->isEnabled());
  }

  void markierenMitDerMaus() {
    oeffnen(NetzPlan);
    TNetzSheet *sheet = fenster->NetzFenster->Sheet;
    // Worked out from the current size of the sheet, so the click hits the station at the centre
    // whatever size the window has.
    const QPoint bf2 = RelZuPixel(RRelPunkt{0.5f, 0.5f}, sheet->size());
    QTest::mouseClick(sheet, Qt::RightButton, {}, bf2);
    QCOMPARE(sheet->BfMarkiert, uint16_t(2));
    QCOMPARE(fenster->StatusZeile->HintText, QStringLiteral("Bahnhof \"Bergstadt\" angeklickt"));
    // No station lies near this place, so the click clears the mark, and 0 stands for no station.
    QTest::mouseClick(sheet, Qt::LeftButton, {}, RelZuPixel(RRelPunkt{0.35f, 0.35f}, sheet->size()));
    QCOMPARE(sheet->BfMarkiert, uint16_t(0));
    QCOMPARE(fenster->StatusZeile->HintText, QStringLiteral("Kein Bahnhof angewählt"));
  }

  // The colours of the line list stand in one column, however long the names.
  void linienListeFarbspalte() {
    TNetzFenster &netz = *fenster->NetzFenster;
    netz.ListBox->clear();
    netz.ListBox->addItems({QStringLiteral("A \trot"), QStringLiteral("Lindenhafen - Quellental \trot"),
                            QStringLiteral("Mittelstrecke \trot")});
    netz.ListBox->resize(500, 60);
    const QImage img = netz.ListBox->grab().toImage();
    // The same word in each row: aligned, its last pixel is in the same place.
    QList<int> enden;
    for (int row = 0; row < netz.ListBox->count(); ++row) {
      // visualItemRect counts from the viewport, while the grabbed image includes the frame of the
      // list. The shift by the viewport's position brings both together.
      const QRect r = netz.ListBox->visualItemRect(netz.ListBox->item(row)).translated(netz.ListBox->viewport()->pos());
      // Becomes the largest x of a dark pixel, one with a grey value below 128, over all pixel
      // rows of the item. It stays -1 when nothing dark is found.
      int ende = -1;
      for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
          if (qGray(img.pixel(x, y)) < 128) ende = std::max(ende, x);
      enden << ende;
    }
    // Without this check three rows with nothing drawn would give -1 each and pass as aligned.
    QVERIFY(enden[0] > 0);
    QCOMPARE(enden[1], enden[0]);
    QCOMPARE(enden[2], enden[0]);
  }

  void einstellungen() {
    // The editor started by init has already read its settings. It is ended first, so that the
    // values written below are in place when the next one starts.
    cleanup();
    // A word that matches nothing is replaced by the default; missing keys stay missing.
    writeProfileString("Fahrplan", "ZeitZoom", "7", "FAHRPLAN.INI");
    writeProfileString("Fahrplan", "ToolBar", "links", "FAHRPLAN.INI");
    writeProfileString("Fahrplan", "StatusZeile", "nein", "FAHRPLAN.INI");
    starten();
    // The unusable "7" was replaced in the file too, not only in memory. The default asked for
    // here is empty, so a missing key would fail.
    QCOMPARE(profileString("Fahrplan", "ZeitZoom", "", "FAHRPLAN.INI"), std::string("1"));
    QCOMPARE(einst->ZeitZoom.Faktor(), 1.0);
    // Defaults for these keys exist only in memory: DefaultDatenbank reads as HO.BF below although
    // the file does not mention it.
    for (const char *key : {"ZeitRaster", "AutoCheck", "FarbBalkenZeigen", "DefaultDatenbank", "DruckKommando"})
      QVERIFY2(!iniText().contains(QLatin1String(key)), key);
    QCOMPARE(einst->DruckKommando.GetValue(), std::string("Ivrast %s"));
    QCOMPARE(einst->DefaultDatenbank.GetValue(), std::string("HO.BF"));
    QVERIFY(einst->AutoCheck.GetValue());
    // The frame places the bar and hides the status line as set.
    QCOMPARE(fenster->ButtonZeile->Position, links);
    QVERIFY(!fenster->StatusZeile->Sichtbar);
  }

  // A plan in a folder whose name Windows-1252 cannot hold: opened and saved
  // under its exact bytes, the title with '?' for those characters; the last
  // folder and the recent plans keep it across a restart.
  void fremderOrdner() {
    const QString ordner = tmp.filePath(QStringLiteral("Łódź 日本"));
    QVERIFY(QDir().mkpath(ordner));
    const QString plan = ordner + QStringLiteral("/netz.pln");
    QFile::remove(plan);
    QVERIFY(QFile::copy(NetzPlan, plan));
    oeffnen(plan);
    QVERIFY(fenster->dateinamegueltig);
    QCOMPARE(daten->NodesGetAnzahl(), uint16_t(6));
    // "Łódź" becomes "?ód?", as Windows-1252 has the ó but neither Ł nor ź, and "日本" becomes two
    // question marks. The backslash keeps the compiler from ever reading the two marks and the
    // slash as a trigraph.
    const QString titel = "Fahrplan-Editor <" + tmp.path() + QStringLiteral("/?ód? ?\?/netz.pln>");
    QCOMPARE(fenster->windowTitle(), titel);
    aendern();
    // Removed before saving, so the file read below can only come from that save.
    QVERIFY(QFile::remove(plan));
    fenster->SendCommand(Cmd::CMFileSave);
    QVERIFY(!daten->GetVeraendert());
    QFile f(plan);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray::fromStdString(PlanDateiText(*daten)));

    // Restarted without deleting FAHRPLAN.INI, because the last folder and the recent plans have
    // to come back from the stored settings.
    beenden();
    starten();
    ScriptedFileDialogs dialoge;
    dialoge.cancel();
    fenster->SendCommand(Cmd::CMFileOpen);
    QCOMPARE(dialoge.last().directory, ordner + QLatin1Char('/'));
    QAction *zuletzt = nullptr;
    // Searches the menus for the first entry marked as a recent plan. Separators are passed over,
    // and entries without the property count as false.
    for (QAction *m : fenster->menuBar()->actions())
      if (m->menu())
        for (QAction *a : m->menu()->actions())
          if (a->property("zuletzt").toBool() && !a->isSeparator() && !zuletzt) zuletzt = a;
    QVERIFY(zuletzt);
    // The exact path travels in a property of the action, so opening does not depend on characters
    // the menu text may be unable to show.
    QCOMPARE(zuletzt->property("hinweis").toString(), plan);
    zuletzt->trigger();
    QCOMPARE(fenster->dateiname, plan);
    QVERIFY(fenster->dateinamegueltig);
    QCOMPARE(fenster->windowTitle(), titel);
  }

  void kommandozeile() {
    QString plan;
    // "/d" is followed directly by the database name, so "/dmein.bf" gives mein.bf, which goes
    // into the settings in memory and into the file. The other argument is only handed back as the
    // plan to open.
    QVERIFY(FahrplanKommandozeile({"/dmein.bf", "x.pln"}, plan, einst));
    QCOMPARE(plan, QStringLiteral("x.pln"));
    QCOMPARE(profileString("Fahrplan", "DefaultDatenbank", "", "FAHRPLAN.INI"), std::string("mein.bf"));
    QCOMPARE(einst->DefaultDatenbank.GetValue(), std::string("mein.bf"));
  }
};

REGISTER_TEST(HauptFensterTest);
#include "hauptfen_test.moc"
