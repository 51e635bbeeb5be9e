// Undo and redo: every kind of plan change taken back and done again exactly,
// the change flag at the saved state, one step per user action, the menu items
// and their hints, refused while a train is entered or dragged.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListView>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <deque>
#include <functional>
#include <memory>

#include "bahnhofsdialoge.h"
#include "datei.h"
#include "datenbank.h"
#include "editordaten.h"
#include "editoren.h"
#include "editorfenster.h"
#include "hauptfen.h"
#include "modul.h"
#include "netzfenster.h"
#include "platform/filedialog.h"
#include "platform/messagebox.h"
#include "platform/profile.h"
#include "platform/tests/testregistry.h"
#include "platform/text.h"
#include "schritt.h"
#include "testhilfe.h"
#include "uikit/statuszeile.h"
#include "uikit/numericedit.h"
#include "undo.h"
#include "undomenue.h"
#include "verschieben.h"
#include "zugliste.h"

using namespace platform;

namespace {

// Every train, station and time the tests below expect comes from this sample, for example train 1
// leaving its first station at minute 305 and station 2 being "Schilfwiesen". A change to the
// sample has to be carried into those expectations.
const QString DemoPlan = QStringLiteral(FAHRPLAN_SOURCE_DIR "/samples/demo.pln");

// Texts from the plan and the history are Windows-1252, while the literals compared with them here
// are UTF-8. An "ü" is one byte in the first and two in the second, so a comparison without this
// conversion would fail on umlauts and on the quotation marks „ “.
std::string utf(const std::string &cp1252) { return fromCp1252(cp1252).toStdString(); }

// The struct starts zeroed, and strncpy cuts a name longer than MaxZugName instead of writing past
// the count.
RZugDaten zugDaten(uint8_t regler, const char *name) {
  RZugDaten d{};
  d.Regler = regler;
  std::strncpy(d.name, name, MaxZugName);
  return d;
}

// A plan change as the editor's commands make it: plan operations, then the hook.
struct RAenderung {
  // Becomes the name of the data row, so a failure is reported under it.
  const char *was;
  // The test closes this set-up with Abgleichen() before it takes its "before" picture, so undoing
  // the change under test does not take the set-up back too.
  std::function<void(TEditorFahrplanDaten &)> vorher;  // set-up that is a step of its own (may be empty)
  // Has to alter the plan and leave Abgleichen() to the caller. The test expects the history to
  // grow by exactly one step, whatever number of operations and hooks run in here.
  std::function<void(TEditorFahrplanDaten &)> tun;
};

// Whether a line runs through the station.
bool aufLinie(const TEditorFahrplanDaten &d, const Tnode *k) {
  // A colour without a line gives a null pointer and is passed over. IndexOf() giving 0 is taken
  // as "not on this line", so a hit is any other value.
  for (unsigned f = rot; f <= braun; ++f)
    if (const TStreckenArray *l = d.LinienArray.GetLinie(TLinienFarbe(f)); l && l->IndexOf(k) != 0) return true;
  return false;
}

// The first leaf station of the plan where no train stops and no line runs.
uint16_t freiesBlatt(TEditorFahrplanDaten &d) {
  // The search runs from the highest number down, so of several matches the one with the highest
  // number is returned. With no stations at all the loop body never runs.
  for (uint16_t i = d.NodesGetAnzahl(); i >= 1; --i)
    if (d.GetNachbarAnzahl(i) == 1 && !d.ZugArray.KnotenBenutzt(d.NetzGraph.GetKnoten(i)) &&
        !aufLinie(d, d.NetzGraph.GetKnoten(i)))
      return i;
  // Station numbers start at 1, which leaves 0 free to say that there is none; the caller checks
  // for it before deleting.
  return 0;
}

// The table is built at the first call and then kept. The data function passes just a row index to
// the test function, so both have to see the same rows in the same order.
const std::vector<RAenderung> &aenderungen() {
  static const std::vector<RAenderung> t = {
      {"Zug eingegeben",
       {},
       [](TEditorFahrplanDaten &d) {
         // Times are minutes after midnight: the train leaves station 1, track 1, at 600 (10:00)
         // and reaches station 2, track 1, at 610 (10:10). Arrival and departure are equal at both
         // ends.
         const RWaypoint w[2] = {{{1, 1}, 600, 600}, {{2, 1}, 610, 610}};
         QCOMPARE(d.ZugHinzufuegen(w, 2, zugDaten(1, "Neu 1")), 0);
         d.ZuegeVeraendert();
       }},
      {"Zug gezogen",
       {},
       [](TEditorFahrplanDaten &d) {
         RWaypoint w;
         d.GetZugWaypoint(1, 1, w);
         // Arrival and departure are set together, so the first stop keeps no waiting time: a
         // departure at 305 turns both into 307.
         w.anZeit = w.abZeit = TZeit(w.abZeit + 2);
         d.SetZugWaypoint(1, 1, w);
         d.ZuegeVeraendert();
       }},
      {"Zug umbenannt",
       {},
       [](TEditorFahrplanDaten &d) {
         // The present data is read first so that the train keeps its Regler and just the name
         // differs.
         RZugDaten z;
         d.GetZugDaten(2, z);
         d.SetZugDaten(2, zugDaten(z.Regler, "Anders_heißt"));  // an underscore stays one
         d.ZuegeVeraendert();
       }},
      {"Zug umgefärbt",
       {},
       [](TEditorFahrplanDaten &d) {
         RZugDaten z;
         d.GetZugDaten(1, z);
         // Switching between 5 and 4 gives a different value whatever the sample holds. A fixed
         // value could equal the old one, and the test would then find no change.
         z.Regler = z.Regler == 5 ? 4 : 5;
         d.SetZugDaten(1, z);
         d.ZuegeVeraendert();
       }},
      {"Zug gelöscht",
       {},
       [](TEditorFahrplanDaten &d) {
         d.ZugLoeschen(1);
         d.ZuegeVeraendert();
       }},
      {"Züge verschoben",
       {},
       [](TEditorFahrplanDaten &d) {
         // Three trains are moved before a single hook call, and the result still has to be one
         // step that undo takes back as a whole.
         for (uint16_t i = 1; i <= 3; ++i) QCOMPARE(d.VerschiebZug(i, 10), 1);
         d.ZuegeVeraendert();
       }},
      {"Bahnhof eingefügt",
       {},
       [](TEditorFahrplanDaten &d) {
         QVERIFY(d.KnotenDazu(RRelPunkt{0.5f, 0.9f}, 1) > 0);
         d.NetzVeraendert();
       }},
      {"Bahnhof verschoben",
       {},
       [](TEditorFahrplanDaten &d) {
         d.SetBahnhofsRelPunkt(2, RRelPunkt{0.33f, 0.66f});
         d.NetzVeraendert();
       }},
      {"Bahnhof bearbeitet",
       {},
       [](TEditorFahrplanDaten &d) {
         RBahnhofsDaten b;
         d.GetBahnhofsDaten(2, b);
         // Station data, a new track and the info text change together under one hook, so undo has
         // to restore all three kinds of content at once.
         b.Strecken = 4;
         d.SetBahnhofsDaten(2, b);
         d.KnotenAppendGleis(2, "Neu", 50);
         d.KnotenSetInfo(2, std::string_view("Andere\r\nInfo"));
         d.NetzVeraendert();
       }},
      {"Bahnhof gelöscht",
       [](TEditorFahrplanDaten &d) {
         // A new station hung on station 1 makes sure there is a leaf without trains and lines to
         // delete. It is set-up, so it becomes a step of its own.
         QVERIFY(d.KnotenDazu(RRelPunkt{0.5f, 0.9f}, 1) > 0);
         d.NetzVeraendert();
       },
       [](TEditorFahrplanDaten &d) {
         // The station is looked up and not assumed, because one that is used by a train, lies on
         // a line or has further neighbours is no candidate.
         const uint16_t b = freiesBlatt(d);
         QVERIFY(b > 0);
         QVERIFY(d.KnotenLoeschen(b));
         d.NetzVeraendert();
       }},
      {"Linie gelöscht",
       {},
       [](TEditorFahrplanDaten &d) {
         // Success is 0 here and in LinieUmdrehen(), but 1 in LinieDazu() and GetLinie() below.
         // Two hooks follow the deletion, and together they still have to give one step.
         QCOMPARE(d.LinieLoeschen(0), 0);
         d.LinienVeraendert();
         d.NetzVeraendert();
       }},
      {"Linie umgedreht",
       {},
       [](TEditorFahrplanDaten &d) {
         QCOMPARE(d.LinieUmdrehen(0), 0);
         d.LinienVeraendert();
       }},
      {"Linie definiert",
       {},
       [](TEditorFahrplanDaten &d) {
         RLinie l;
         // Looks for the first of the six colours, 0 to 5, for which GetLinie() does not report a
         // line. If all are taken, frei ends at 6 and the check after the loop stops the test.
         unsigned frei = 0;
         while (frei < 6 && d.GetLinie(frei, l) == 1) ++frei;
         QVERIFY(frei < 6);
         QCOMPARE(d.LinieDazu(1, 2, "Kurz", frei), 1);
         d.NetzVeraendert();
       }},
  };
  return t;
}

}  // namespace

// The history alone, over a plan document without windows.
class UndoTest : public QObject {
  Q_OBJECT

  std::unique_ptr<TEditorFahrplanDaten> daten;
  ScriptedMessageBoxes *boxen = nullptr;

  // A new document is made for each test and each data row, so neither the plan nor the history
  // carries anything over from the one before.
  void laden() {
    daten = std::make_unique<TEditorFahrplanDaten>();
    QVERIFY(daten->DateiLaden(DemoPlan));
  }

 private slots:
  void init() { laden(); }
  void cleanup() { daten.reset(); }

  // Each kind of change: undo gives the plan before it, redo the plan after
  // it, byte for byte in the file and exactly in memory.
  void jedeAenderungHinUndZurueck_data() {
    QTest::addColumn<int>("zeile");
    // Qt Test calls the test function once per row, with init() and cleanup() around each, so the
    // kinds of change do not influence one another.
    for (int i = 0; i < int(aenderungen().size()); ++i) QTest::newRow(aenderungen()[i].was) << i;
  }
  void jedeAenderungHinUndZurueck() {
    QFETCH(int, zeile);
    const RAenderung &a = aenderungen()[zeile];
    // An empty std::function converts to false; calling it would throw, so rows without set-up are
    // skipped here.
    if (a.vorher) {
      a.vorher(*daten);
      daten->Abgleichen();
    }
    // The plan is recorded in two ways: as the text of its file and as a picture of the data in
    // memory. The second also notices differences that the file format might not write. The step
    // count is read after the set-up, so that it does not include the change under test.
    const std::string bytesVorher = PlanDateiText(*daten);
    const TPlanAbbild vorher = AbbildMachen(*daten);
    const std::size_t schritte = daten->Verlauf().Schritte();
    a.tun(*daten);
    // Takes the change into the history as a step now. Nothing here runs the event loop, so the
    // test asks for it itself.
    daten->Abgleichen();
    const std::string bytesNachher = PlanDateiText(*daten);
    const TPlanAbbild nachher = AbbildMachen(*daten);
    // Guards the table: a row that changes nothing would otherwise pass the undo and redo checks
    // below without testing anything.
    QVERIFY(!(nachher == vorher));
    QVERIFY(AbbildGleich(*daten, nachher) && !AbbildGleich(*daten, vorher));
    QCOMPARE(daten->Verlauf().Schritte(), schritte + 1);
    // Made outside any user action's step: the safety net's step.
    QCOMPARE(utf(daten->RueckgaengigName()), std::string("Änderung"));

    // Undo, redo and undo again: the last round shows that a redone step can be taken back once
    // more and still leads to the same bytes.
    QVERIFY(daten->Rueckgaengig());
    QCOMPARE(PlanDateiText(*daten), bytesVorher);
    QVERIFY(AbbildMachen(*daten) == vorher);
    QVERIFY(daten->Wiederherstellen());
    QCOMPARE(PlanDateiText(*daten), bytesNachher);
    QVERIFY(AbbildMachen(*daten) == nachher);
    QVERIFY(daten->Rueckgaengig());
    QCOMPARE(PlanDateiText(*daten), bytesVorher);
  }

  // An underscore typed into a name is not turned into a blank by undo.
  void nameMitUnterstrichBleibt() {
    // This rename lies outside the step opened below. The undo has to stop at "RE_12" and not go
    // on to the sample's name, so the two renames must not be merged into one step.
    daten->SetZugDaten(2, zugDaten(1, "RE_12"));
    daten->ZuegeVeraendert();
    {
      // The inner block ends the step: it closes when the object goes out of scope, and the undo
      // after the block needs it closed.
      const TSchritt schritt(*daten, "Zug „%s“ umbenannt", "RE_12");
      daten->SetZugDaten(2, zugDaten(1, "RE 13"));
      daten->ZuegeVeraendert();
    }
    QVERIFY(daten->Rueckgaengig());
    QCOMPARE(daten->ZugArray.GetZug(2)->GetName(), std::string("RE_12"));
    // After the undo the step's name is offered for redo, with the underscore as it was typed.
    QCOMPARE(utf(daten->WiederherstellenName()), std::string("Zug „RE_12“ umbenannt"));
  }

  // At the saved state the plan counts as unchanged, at every other state as
  // changed; a new change drops what was undone.
  void gesicherterStand() {
    QTemporaryDir dir;
    const QString datei = dir.filePath(QStringLiteral("p.pln"));
    QVERIFY(!daten->KannRueckgaengig() && !daten->KannWiederherstellen());
    // Moves the first stop of train 1 by the given minutes and closes the step, so each call is
    // exactly one entry in the history.
    auto ziehen = [&](TZeit um) {
      RWaypoint w;
      daten->GetZugWaypoint(1, 1, w);
      w.anZeit = w.abZeit = TZeit(w.abZeit + um);
      daten->SetZugWaypoint(1, 1, w);
      daten->ZuegeVeraendert();
      daten->Abgleichen();
    };
    // With the departure at 305 the states are 306, which is saved, and then 307. One undo returns
    // to 306 and the plan counts as unchanged; a second leads to 305, before the save, and it
    // counts as changed again. Redo reaches 306 once more.
    ziehen(1);
    QVERIFY(daten->DateiSichern(datei));
    QVERIFY(!daten->GetVeraendert());
    ziehen(1);
    QVERIFY(daten->GetVeraendert());
    QVERIFY(daten->Rueckgaengig());
    QVERIFY(!daten->GetVeraendert());
    QVERIFY(daten->Rueckgaengig());
    QVERIFY(daten->GetVeraendert());
    // At the oldest state there is nothing left: the query says no, and a call all the same
    // returns false.
    QVERIFY(!daten->KannRueckgaengig());
    QVERIFY(!daten->Rueckgaengig());
    QVERIFY(daten->Wiederherstellen());
    QVERIFY(!daten->GetVeraendert());
    // A different change from the saved state: the saved state is behind it.
    ziehen(5);
    // The step from 306 to 307 was still waiting for redo. Moving from 306 to 311 discards it,
    // while the saved state stays one undo away.
    QVERIFY(!daten->KannWiederherstellen());
    QVERIFY(daten->GetVeraendert());
    QVERIFY(daten->Rueckgaengig());
    QVERIFY(!daten->GetVeraendert());

    // A failed save changes nothing of this.
    ziehen(1);
    // Takes the place of the message boxes for the rest of the test, so a report about the failed
    // save cannot wait for a user.
    ScriptedMessageBoxes b;
    // The folder "fehlt" does not exist in the temporary directory, so the file cannot be written.
    // The saved mark has to stay at 306 and not move to the present 307.
    QVERIFY(!daten->DateiSichern(dir.filePath(QStringLiteral("fehlt/p.pln"))));
    QVERIFY(daten->GetVeraendert());
    QVERIFY(daten->Rueckgaengig());
    QVERIFY(!daten->GetVeraendert());

    // Loading and emptying clear the history.
    ziehen(1);
    // The change just before gives the history a step, so that there is something for ReInit() to
    // clear.
    daten->ReInit();
    QVERIFY(!daten->KannRueckgaengig());
    QVERIFY(daten->DateiLaden(DemoPlan));
    QVERIFY(!daten->KannRueckgaengig() && !daten->GetVeraendert());
  }

  // What changes while a step is open is one step, of the outermost step's
  // name, taken when it closes; a change without a hook outside any step is
  // taken before an undo, so nothing is lost.
  void einSchrittJeAktion() {
    {
      TSchritt schritt(*daten, "Bahnhof „%s“ verschoben", "Schilfwiesen");
      daten->SetBahnhofsRelPunkt(2, RRelPunkt{0.2f, 0.2f});
      daten->NetzVeraendert();
      {
        // The inner step closes first, but it neither makes an entry nor gives its name: the train
        // deletion goes into the outer step together with the station's move.
        const TSchritt innen(*daten, "Zug gelöscht");
        daten->ZugLoeschen(1);
        daten->ZuegeVeraendert();
      }
      QVERIFY(!daten->KannRueckgaengig());  // still open
      // The name can still be replaced while the step is open. The history later gives this one
      // and not the text passed to the constructor.
      schritt.Benennen("Zwei Änderungen");
    }
    QCOMPARE(daten->Verlauf().Schritte(), std::size_t(1));
    QCOMPARE(utf(daten->RueckgaengigName()), std::string("Zwei Änderungen"));
    const std::string stand1 = PlanDateiText(*daten);
    daten->ZugLoeschen(1);  // no hook
    // The deletion was reported by nothing, so the undo first records it as a step and then takes
    // that step back. Without this the undo would go past stand1 and the deletion would be lost.
    QVERIFY(daten->Rueckgaengig());
    QCOMPARE(PlanDateiText(*daten), stand1);
    QVERIFY(daten->Rueckgaengig());
    // The number of trains given by the plan has to agree with the list in the memory picture
    // after the restore.
    QCOMPARE(daten->ZuegeGetAnzahl(), uint16_t(AbbildMachen(*daten).Liste[al_Zuege].size()));
    QVERIFY(!daten->KannRueckgaengig());
    QVERIFY(!daten->GetVeraendert());
  }

  // The history stays within its limits: the oldest steps go, and with them
  // the way back to the saved state.
  void grenzen() {
    // A history of the test's own, apart from the document's, with room for two steps.
    // Zuruecksetzen() makes the present plan its starting point.
    TUndoVerlauf v(2);
    v.Zuruecksetzen(*daten);
    for (int i = 0; i < 3; ++i) {
      // The departure goes from 305 to 306, 307 and 308. The third step pushes out the first, so
      // two undos end at 306 and the saved state at 305 can no longer be reached.
      daten->VerschiebZug(1, 1);
      QVERIFY(v.Erfassen(*daten, "Zug"));
    }
    QCOMPARE(v.Schritte(), std::size_t(2));
    // Nothing has changed since the last call, so no step is recorded and the result is false.
    QVERIFY(!v.Erfassen(*daten, "Zug"));
    v.Rueckgaengig(*daten);
    v.Rueckgaengig(*daten);
    QVERIFY(!v.KannRueckgaengig());
    QVERIFY(!v.AmGesichertenStand());
    RWaypoint w;
    daten->GetZugWaypoint(1, 1, w);
    QCOMPARE(w.abZeit, TZeit(305 + 1));
  }
};

// The network dialogs answered from a script.
struct NetzSkript : TNetzDialoge {
  // The answers are used up from the front, one per question. An empty queue gives station 0, or
  // false for a line, in place of a choice.
  std::deque<uint16_t> bahnhoefe;
  std::deque<QString> linien;  // names of new lines, the first free colour each
  uint16_t BahnhofWaehlen(QWidget *, const QString &) override {
    if (bahnhoefe.empty()) return 0;
    const uint16_t nr = bahnhoefe.front();
    bahnhoefe.pop_front();
    return nr;
  }
  bool NeueLinie(QWidget *, QString &name, int &auswahl, const QStringList &) override {
    if (linien.empty()) return false;
    name = linien.front();
    linien.pop_front();
    auswahl = 1;
    return true;
  }
  void BfInfo(QWidget *, uint16_t) override {}
  void LinienInfo(TNetzFenster *, uint16_t) override {}
};

// The commands in the editor's windows.
class UndoFensterTest : public EditorProgrammTest {
  Q_OBJECT

  QMenu *bearbeiten() {
    // The menu is looked up at each call, because the bar can hold another "&Bearbeiten" after a
    // different child window becomes active. Without such a menu the result is null.
    for (QAction *a : fenster->menuBar()->actions())
      if (a->text() == QStringLiteral("&Bearbeiten")) return a->menu();
    return nullptr;
  }
  QString hinweis(uint16_t cm) {
    // Calls the frame's handler for a highlighted menu item directly and reads the text it leaves
    // in the status line, so no menu has to be opened.
    fenster->WMMenueSelect(cm, 0, bearbeiten());
    return fenster->StatusZeile->HintText;
  }
  // The shift dialog from the menu: the trains chosen, 5 minutes, OK.
  void verschieben(std::function<void(TZuegeVerschieben &)> waehlen) {
    // The timer has to be set before the command is sent: the dialog is modal, and SendCommand()
    // comes back after it has closed. The timer fires in the dialog's own event loop, fills it in
    // and presses OK, the button with id 1.
    QTimer::singleShot(0, [waehlen] {
      auto *d = qobject_cast<TZuegeVerschieben *>(QApplication::activeModalWidget());
      QVERIFY(d);
      waehlen(*d);
      QLineEdit *e = d->Edit->Edit();
      e->selectAll();
      QTest::keyClick(e, Qt::Key_Backspace);
      QTest::keyClicks(e, QStringLiteral("5"));
      KlickKnopf(d, 1);
    });
    fenster->SendCommand(Cmd::CMZuegeVerschieben);
  }

 private slots:
  void init() {
    // Has to come before starten(), which makes the session with its settings. Otherwise settings
    // left by an earlier run could influence the windows.
    QFile::remove(profilePath(QStringLiteral("FAHRPLAN.INI")));
    starten();
    fenster->resize(1000, 760);
    fenster->show();
    QApplication::processEvents();
  }
  void cleanup() { beenden(); }

  // A drag is one step, named in the hint; Strg+Z takes it back in the
  // window, Strg+Y does it again; the items are grey while there is nothing
  // to do and while a drag is in progress.
  void ziehenUndZuruecknehmen() {
    oeffnen(DemoPlan);
    TEditorFenster *f = aktivieren(1);
    QVERIFY(f && bearbeiten());
    QVERIFY(!fenster->MenuAction(Cmd::CMRueckgaengig)->isEnabled());
    QVERIFY(!fenster->MenuAction(Cmd::CMWiederherstellen)->isEnabled());
    QCOMPARE(hinweis(Cmd::CMRueckgaengig), QStringLiteral("Macht die letzte Änderung rückgängig"));
    QCOMPARE(hinweis(Cmd::CMWiederherstellen),
             QStringLiteral("Stellt die zuletzt rückgängig gemachte Änderung wieder her"));

    const std::string vorher = PlanDateiText(*daten);
    // This pointer serves for the check during the drag. After an undo or redo the train is
    // fetched anew from the plan.
    const TZug *z = daten->ZugArray.GetZug(1);
    ScriptedMessageBoxes boxen;
    boxen.answer(IDOK);
    QWidget *sheet = f->Sheet->Client();
    const QImage bildVorher = sheet->grab().toImage();
    // The press is at minute 308 and the last move at 310. The stop moves by the difference, two
    // minutes, so the departure goes from 305 to 307 and not to the mouse's own time.
    QTest::mousePress(sheet, Qt::LeftButton, {}, punkt(f, 1, 1, 308));
    QTest::mouseMove(sheet, punkt(f, 1, 1, 309));
    QTest::mouseMove(sheet, punkt(f, 1, 1, 310));
    // During the drag: refused.
    QVERIFY(!daten->KannRueckgaengig());
    // The shortcut is pressed in the middle of the drag and has to do nothing: the train stays at
    // 307.
    QTest::keyClick(fenster.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(z->GetRec(1)->abZeit, TZeit(307));
    QTest::mouseRelease(sheet, Qt::LeftButton, {}, punkt(f, 1, 1, 310));
    QApplication::processEvents();
    QCOMPARE(daten->Verlauf().Schritte(), std::size_t(1));
    QVERIFY(fenster->MenuAction(Cmd::CMRueckgaengig)->isEnabled());
    QCOMPARE(hinweis(Cmd::CMRueckgaengig), QStringLiteral("Rückgängig: Zug „RB 6201“ verschoben"));

    QTest::keyClick(fenster.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(PlanDateiText(*daten), vorher);
    QVERIFY(!daten->GetVeraendert());
    QApplication::processEvents();
    // The sheet has to look as it did before the drag, pixel for pixel, which shows that the undo
    // also reaches the window and not just the data.
    QCOMPARE(sheet->grab().toImage(), bildVorher);
    QVERIFY(!fenster->MenuAction(Cmd::CMRueckgaengig)->isEnabled());
    QVERIFY(fenster->MenuAction(Cmd::CMWiederherstellen)->isEnabled());
    QCOMPARE(hinweis(Cmd::CMWiederherstellen), QStringLiteral("Wiederherstellen: Zug „RB 6201“ verschoben"));
    // Strg+Umschalt+Z is a second shortcut for redo and brings the 307 back.
    QTest::keyClick(fenster.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(daten->ZugArray.GetZug(1)->GetRec(1)->abZeit, TZeit(307));
    QVERIFY(daten->GetVeraendert());
    QTest::keyClick(fenster.get(), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(fenster.get(), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(daten->ZugArray.GetZug(1)->GetRec(1)->abZeit, TZeit(307));

    // The same in the network window's "&Bearbeiten".
    fenster->ClientWindow()->setActiveSubWindow(fenster->NetzFenster->SubWindow());
    QApplication::processEvents();
    QMenu *m = bearbeiten();
    QVERIFY(m);
    // The actions carry their command number as data, so the check does not depend on the wording
    // of the items. Undo and redo have to be the first two.
    QCOMPARE(m->actions().at(0)->data().toUInt(), uint(Cmd::CMRueckgaengig));
    QCOMPARE(m->actions().at(1)->data().toUInt(), uint(Cmd::CMWiederherstellen));
    m->actions().at(0)->trigger();
    QCOMPARE(PlanDateiText(*daten), vorher);
    QCOMPARE(boxen.unscripted(), 0);
  }

  // A train entered with the mouse is one step; undone, it is gone from
  // the window, redone it is back.
  void eingabeIstEinSchritt() {
    oeffnen(DemoPlan);
    TEditorFenster *f = aktivieren(1);
    QVERIFY(f);
    const std::string vorher = PlanDateiText(*daten);
    const uint16_t anzahl = daten->ZuegeGetAnzahl();
    ScriptedMessageBoxes boxen;
    boxen.answer(IDOK);
    auto klick = [&](QPoint p) {
      QTest::mousePress(f->Sheet->Client(), Qt::LeftButton, {}, p);
      QTest::mouseRelease(f->Sheet->Client(), Qt::LeftButton, {}, p);
    };
    modul().InsertZug.Start(1, "Nachtzug");
    // The clicks give a departure from station 1 at 0:30, a stop at station 2 from 0:40 to 0:42
    // and the arrival at station 3 at 0:50. Until CMZugFertig() the train is unfinished and there
    // is no step.
    klick(punkt(f, 1, 1, 30));
    klick(punkt(f, 2, 1, 40));
    klick(punkt(f, 2, 1, 42));
    klick(punkt(f, 3, 1, 50));
    QVERIFY(!daten->KannRueckgaengig());  // still being entered
    modul().CMZugFertig(f);
    QApplication::processEvents();
    QCOMPARE(daten->ZuegeGetAnzahl(), uint16_t(anzahl + 1));
    QCOMPARE(utf(daten->RueckgaengigName()), std::string("Zug „Nachtzug“ eingegeben"));
    const std::string nachher = PlanDateiText(*daten);
    QTest::keyClick(fenster.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(PlanDateiText(*daten), vorher);
    QVERIFY(!daten->GetVeraendert());
    QTest::keyClick(fenster.get(), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(PlanDateiText(*daten), nachher);
    QVERIFY(daten->GetVeraendert());
  }

  // A drag refused in the check question is no step; undo then takes back
  // the step before it, exactly.
  void abgelehnterZugIstKeinSchritt() {
    oeffnen(DemoPlan);
    TEditorFenster *f = aktivieren(1);
    QVERIFY(f);
    // Train 2 named like train 1: every check of train 1 has a finding.
    daten->SetZugDaten(2, zugDaten(daten->ZugArray.GetZug(2)->GetRegler(), "RB 6201"));
    // The rename is reported and becomes the one step in the history. The count of 1 after the
    // refused drag is this step, and the undo at the end takes it back.
    daten->ZuegeVeraendert();
    QApplication::processEvents();
    const std::string stand = PlanDateiText(*daten);
    ScriptedMessageBoxes boxen;
    boxen.answer(IDCANCEL);
    QWidget *sheet = f->Sheet->Client();
    QTest::mousePress(sheet, Qt::LeftButton, {}, punkt(f, 1, 1, 308));
    QTest::mouseMove(sheet, punkt(f, 1, 1, 311));
    QTest::mouseRelease(sheet, Qt::LeftButton, {}, punkt(f, 1, 1, 311));
    QApplication::processEvents();
    QCOMPARE(boxen.boxes().size(), size_t(1));
    QCOMPARE(boxen.last().caption, QStringLiteral("Daten inkonsistent! Trotzdem nehmen?"));
    QCOMPARE(PlanDateiText(*daten), stand);
    QCOMPARE(daten->Verlauf().Schritte(), std::size_t(1));
    QVERIFY(daten->Rueckgaengig());
    QVERIFY(!daten->GetVeraendert());
  }

  // A confirmed train list or shift dialog is one step, however many trains it
  // changed.
  void dialogeSindEinSchritt() {
    oeffnen(DemoPlan);
    const std::string vorher = PlanDateiText(*daten);
    const uint16_t anzahl = daten->ZuegeGetAnzahl();
    ScriptedMessageBoxes boxen;
    boxen.answer(IDOK);  // "Wiiiiiirklich?"
    // Set before the command for the same reason as in verschieben(): it runs while the modal list
    // is open, deletes two rows and confirms with OK.
    QTimer::singleShot(0, [] {
      auto *d = qobject_cast<TZugListe *>(QApplication::activeModalWidget());
      QVERIFY(d);
      for (int r : {0, 2}) {
        const QModelIndex i = d->ListBox->model()->index(r, 0);
        QTest::mouseClick(d->ListBox->viewport(), Qt::LeftButton, {}, d->ListBox->visualRect(i).center());
        QTest::mouseClick(d->LoeschZug, Qt::LeftButton);
      }
      KlickKnopf(d, 1);
    });
    fenster->SendCommand(Cmd::CMZugListe);
    QApplication::processEvents();
    QCOMPARE(daten->ZuegeGetAnzahl(), uint16_t(anzahl - 2));
    QCOMPARE(daten->Verlauf().Schritte(), std::size_t(1));
    QCOMPARE(utf(daten->RueckgaengigName()), std::string("2 Züge gelöscht"));
    const std::string geloescht = PlanDateiText(*daten);

    verschieben([](TZuegeVerschieben &d) { KlickKnopf(&d, 101); });  // all trains
    QApplication::processEvents();
    QCOMPARE(daten->Verlauf().Schritte(), std::size_t(2));
    // Two trains are already gone, so the name counts the remaining ones, not the number loaded.
    QCOMPARE(utf(daten->RueckgaengigName()), std::to_string(anzahl - 2) + " Züge verschoben");
    QVERIFY(daten->Rueckgaengig());
    QCOMPARE(PlanDateiText(*daten), geloescht);
    QVERIFY(daten->Rueckgaengig());
    QCOMPARE(PlanDateiText(*daten), vorher);
    QVERIFY(!daten->GetVeraendert());
  }

  // The network window's commands, one step each, back and forth; undone to
  // the start, the new plan is unchanged again and the windows follow.
  void netzBefehle() {
    QTemporaryDir ordner;
    const QString bf = ordner.filePath(QStringLiteral("demo.bf"));
    QVERIFY(QFile::copy(QStringLiteral(FAHRPLAN_SOURCE_DIR "/samples/demo.bf"), bf));
    // QFile::copy() also copies the permissions. If the sample is read-only the copy would be too,
    // so write access is set for the owner.
    QFile::setPermissions(bf, QFile::ReadOwner | QFile::WriteOwner);
    {
      ScriptedFileDialogs dialoge;
      dialoge.answer(bf);
      fenster->SendCommand(Cmd::CMdb_open);
    }
    NetzSkript skript;
    TNetzFenster *netz = fenster->NetzFenster;
    // The window gets a pointer to a local object. The end of the test sets it back to null,
    // because the window lives on until cleanup().
    netz->SetDialoge(&skript);
    netz->SubWindow()->resize(620, 480);
    QApplication::processEvents();
    TNetzSheet *sheet = netz->Sheet;
    auto klick = [&](QPoint p, Qt::MouseButton b = Qt::LeftButton) {
      QTest::mousePress(sheet, b, {}, p);
      QTest::mouseRelease(sheet, b, {}, p);
    };
    // The position is read from the plan at each call, since stations are moved, undone and redone
    // between the clicks.
    auto px = [&](uint16_t nr) {
      RRelPunkt r{};
      daten->GetBahnhofsRelPunkt(nr, r);
      return RelZuPixel(r, sheet->size());
    };
    auto setzen = [&](uint16_t nr, float x) {
      // Attached to the last station, marked anew (an undo takes the mark).
      if (daten->NodesGetAnzahl() > 0) klick(px(daten->NodesGetAnzahl()), Qt::RightButton);
      // The answer has to be in the queue before the command asks for a station. The click that
      // follows places it at the given share of the width and at half the height.
      skript.bahnhoefe.push_back(nr);
      netz->CMBahnhofDazu();
      klick(RelZuPixel(RRelPunkt{x, 0.5f}, sheet->size()));
    };
    auto auswaehlen = [&](int zeile) {
      netz->ListBox->setCurrentRow(zeile);
      netz->ListBox->item(zeile)->setSelected(true);
    };
    ScriptedMessageBoxes boxen;
    struct RSchritt {
      const char *name;
      std::function<void()> tun;
    };
    // The order matters, as each action builds on the plan left by those before it: the line needs
    // its stations, the reversal needs the line, and the line is deleted before its end station.
    const std::vector<RSchritt> schritte = {
        {"Bahnhof „Lindenhafen Hbf“ eingefügt", [&] { setzen(1, 0.1f); }},
        {"Bahnhof „Schilfwiesen“ eingefügt", [&] { setzen(2, 0.4f); }},
        {"Bahnhof „Kesselbrunn“ eingefügt", [&] { setzen(3, 0.7f); }},
        {"Linie „Hauptbahn“ definiert",
         [&] {
           // The name is queued first, then the two end stations, 1 and 3, are clicked.
           skript.linien.push_back(QStringLiteral("Hauptbahn"));
           netz->CMLinieDazu();
           klick(px(1));
           klick(px(3));
         }},
        {"Linie „Hauptbahn“ umgedreht",
         [&] {
           auswaehlen(0);
           netz->CMLinieUmdrehen();
         }},
        {"Bahnhof „Kesselbrunn“ verschoben",
         [&] {
           const QPoint p = px(3);
           QTest::mousePress(sheet, Qt::LeftButton, {}, p);
           QTest::mouseMove(sheet, p + QPoint(0, 40));
           QTest::mouseRelease(sheet, Qt::LeftButton, {}, p + QPoint(0, 40));
           // No hook reports this move: opening the menu takes it.
           fenster->ClientWindow()->setActiveSubWindow(netz->SubWindow());
           QApplication::processEvents();
           for (QAction *a : fenster->menuBar()->actions())
             if (a->text() == QStringLiteral("&Bearbeiten")) emit a->menu()->aboutToShow();
         }},
        {"Linie „Hauptbahn“ gelöscht",
         [&] {
           auswaehlen(0);
           netz->CMLinieLoeschen();
         }},
        {"Bahnhof „Kesselbrunn“ gelöscht",
         [&] {
           klick(px(3), Qt::RightButton);
           netz->CMBahnhofLoeschen();
         }},
    };
    // Holds the plan's bytes before the first action and after each one. After n actions it has n
    // + 1 entries, so the history must have n steps, and the state before the latest action is the
    // last entry but one.
    std::vector<std::string> staende{PlanDateiText(*daten)};
    for (const RSchritt &s : schritte) {
      s.tun();
      QApplication::processEvents();
      staende.push_back(PlanDateiText(*daten));
      QCOMPARE(daten->Verlauf().Schritte(), staende.size() - 1);
      QCOMPARE(QString::fromStdString(utf(daten->RueckgaengigName())), QString::fromUtf8(s.name));
      // Each action is undone and redone at once. The redo is needed because the next action works
      // on its result.
      QVERIFY(daten->Rueckgaengig());
      QCOMPARE(PlanDateiText(*daten), staende[staende.size() - 2]);
      QVERIFY(daten->Wiederherstellen());
      QCOMPARE(PlanDateiText(*daten), staende.back());
    }
    QCOMPARE(boxen.boxes().size(), std::size_t(0));
    // Back over the deleted line: its window is there again.
    QVERIFY(!fenster->EditorFenster(1));
    // The first undo brings back the deleted station, the second the deleted line. With the line
    // its window and its entry in the list have to return.
    QVERIFY(daten->Rueckgaengig());
    QVERIFY(daten->Rueckgaengig());
    QVERIFY(fenster->EditorFenster(1));
    QCOMPARE(netz->ListBox->count(), 1);
    while (daten->KannRueckgaengig()) QVERIFY(daten->Rueckgaengig());
    QCOMPARE(PlanDateiText(*daten), staende.front());
    QVERIFY(!daten->GetVeraendert());
    QCOMPARE(netz->ListBox->count(), 0);
    netz->SetDialoge(nullptr);
  }

  // Every user action is one step named where it happens: its hint, and
  // undo gives the bytes before it. (The network window's commands: netzBefehle.)
  void benannteSchritte() {
    oeffnen(DemoPlan);
    TEditorFenster *f = aktivieren(1);
    QVERIFY(f);
    ScriptedMessageBoxes boxen;
    QWidget *sheet = f->Sheet->Client();
    auto klick = [&](QPoint p) {
      QTest::mousePress(sheet, Qt::LeftButton, {}, p);
      QTest::mouseRelease(sheet, Qt::LeftButton, {}, p);
    };
    // The train list with a script run on it, then OK.
    auto zugListe = [&](std::function<void(TZugListe &)> skript) {
      QTimer::singleShot(0, [skript] {
        auto *d = qobject_cast<TZugListe *>(QApplication::activeModalWidget());
        QVERIFY(d);
        skript(*d);
        KlickKnopf(d, 1);
      });
      fenster->SendCommand(Cmd::CMZugListe);
    };
    auto zeileWaehlen = [](TZugListe &d, int r) {
      QTest::mouseClick(d.ListBox->viewport(), Qt::LeftButton, {},
                        d.ListBox->visualRect(d.ListBox->model()->index(r, 0)).center());
    };
    auto umbenennen = [](TZugListe &d, const QString &name) {
      d.ZugName->selectAll();
      // The field is emptied and filled by key presses, so the dialog gets the same events as from
      // a user.
      QTest::keyClick(d.ZugName, Qt::Key_Backspace);
      QTest::keyClicks(d.ZugName, name);
    };
    auto umfaerben = [](TZugListe &d) {
      // Replaces the colour question, which would otherwise open and wait. Changing between 5 and
      // 4 makes sure the colour really differs.
      d.FarbWahl = [](QWidget *, uint8_t &farbe) {
        farbe = farbe == 5 ? 4 : 5;
        return true;
      };
      KlickKnopf(&d, 103);
    };
    const struct {
      const char *hinweis;
      std::function<void()> tun;
    } aktionen[] = {
        {"Zug „RB 6201“ verschoben",
         [&] {
           QTest::mousePress(sheet, Qt::LeftButton, {}, punkt(f, 1, 1, 308));
           QTest::mouseMove(sheet, punkt(f, 1, 1, 312));
           QTest::mouseRelease(sheet, Qt::LeftButton, {}, punkt(f, 1, 1, 312));
         }},
        {"Zug „Nachtzug“ eingegeben",
         [&] {
           modul().InsertZug.Start(1, "Nachtzug");
           klick(punkt(f, 1, 1, 30));
           klick(punkt(f, 2, 1, 40));
           klick(punkt(f, 2, 1, 42));
           klick(punkt(f, 3, 1, 50));
           modul().CMZugFertig(f);
         }},
        {"Zug „RB 6201“ umbenannt",
         [&] {
           zugListe([&](TZugListe &d) {
             zeileWaehlen(d, 0);
             // The expected hint keeps the old name "RB 6201": a step names the train as it was
             // called before the rename.
             umbenennen(d, QStringLiteral("RB 6299"));
           });
         }},
        {"Zug „RB 6201“ umgefärbt",
         [&] {
           zugListe([&](TZugListe &d) {
             zeileWaehlen(d, 0);
             umfaerben(d);
           });
         }},
        {"Zug „RB 6201“ geändert",
         [&] {
           zugListe([&](TZugListe &d) {
             zeileWaehlen(d, 0);
             // A new name and a new colour for the same train are still one step. Neither
             // "umbenannt" nor "umgefärbt" would cover both, so the hint says "geändert".
             umbenennen(d, QStringLiteral("RB 6299"));
             umfaerben(d);
           });
         }},
        {"Zug „RB 6201“ gelöscht",
         [&] {
           zugListe([&](TZugListe &d) {
             zeileWaehlen(d, 0);
             QTest::mouseClick(d.LoeschZug, Qt::LeftButton);
           });
         }},
        {"2 Züge geändert",
         [&] {
           zugListe([&](TZugListe &d) {
             zeileWaehlen(d, 0);
             umfaerben(d);
             zeileWaehlen(d, 1);
             umfaerben(d);
           });
         }},
        {"Zug „RB 6201“ verschoben",
         [&] {
           // With a single train chosen the hint gives its name; with several, as in
           // dialogeSindEinSchritt(), it gives their number.
           verschieben([](TZuegeVerschieben &d) {
             QTest::mouseClick(d.ListBox->viewport(), Qt::LeftButton, {},
                               d.ListBox->visualRect(d.ListBox->model()->index(0, 0)).center());
           });
         }},
        {"Bahnhof „Schilfwiesen“ geändert",
         [&] {
           // The function passed in takes the place of the station dialog: it edits the data it is
           // handed and returns true as OK would.
           BahnhofEditieren(fenster->NetzFenster, *sitzung, 2, [](QWidget *, TBahnhof &bf, uint16_t) {
             bf.Daten.Strecken = 5;
             return true;
           });
         }},
        {"Bahnhof „Schilfwiesen“ verschoben",
         [&] {
           TNetzSheet *netz = fenster->NetzFenster->Sheet;
           RRelPunkt r{};
           daten->GetBahnhofsRelPunkt(2, r);
           const QPoint p = RelZuPixel(r, netz->size());
           QTest::mousePress(netz, Qt::LeftButton, {}, p);
           QTest::mouseMove(netz, p + QPoint(0, 30));
           QTest::mouseRelease(netz, Qt::LeftButton, {}, p + QPoint(0, 30));
         }},
    };
    for (const auto &a : aktionen) {
      boxen.answer({IDOK, IDOK, IDOK});
      const std::string vorher = PlanDateiText(*daten);
      a.tun();
      QApplication::processEvents();
      // Exactly one step: one undo gives the bytes before.
      QVERIFY(PlanDateiText(*daten) != vorher);
      // The action before ended with an undo and so left a step for redo. A real new change has to
      // have dropped it.
      QVERIFY(!daten->KannWiederherstellen());
      QCOMPARE(hinweis(Cmd::CMRueckgaengig), QStringLiteral("Rückgängig: ") + QString::fromUtf8(a.hinweis));
      QVERIFY(daten->Rueckgaengig());
      QCOMPARE(PlanDateiText(*daten), vorher);
      // The plan is back at the loaded state, so each action starts from the same data and the
      // table's order has no influence.
      QVERIFY(!daten->GetVeraendert());
    }
  }

  // Escape puts what a drag moved back and ends it: a stop, a run, a station;
  // the release then makes no step. In the network window it also ends the
  // placing modes.
  void escapeLegtZurueck() {
    oeffnen(DemoPlan);
    TEditorFenster *f = aktivieren(1);
    QVERIFY(f);
    QWidget *sheet = f->Sheet->Client();
    TNetzSheet *netz = fenster->NetzFenster->Sheet;
    // The middle of train 1's first run.
    auto fahrtMitte = [&] {
      RWaypoint a, b;
      daten->GetZugWaypoint(1, 1, a);
      daten->GetZugWaypoint(1, 2, b);
      // Half way between leaving the first stop and reaching the second, in whole minutes, so that
      // the press meets the run and not a stop.
      return (a.abZeit + b.anZeit) / 2;
    };
    auto netzPunkt = [&](uint16_t bf) {
      RRelPunkt r{};
      daten->GetBahnhofsRelPunkt(bf, r);
      return RelZuPixel(r, netz->size());
    };
    const struct {
      const char *was;
      QWidget *wo;  // gets the press, the move and the release
      // Functions and not fixed points, so that the pixels are worked out when the case begins.
      std::function<QPoint()> von, nach;
      QWidget *taste;  // gets the Escape
    } faelle[] = {
        {"Abfahrt", sheet, [&] { return punkt(f, 1, 1, 308); }, [&] { return punkt(f, 1, 1, 315); }, f},
        {"Fahrt", sheet, [&] { return punkt(f, 1, 0, fahrtMitte()); }, [&] { return punkt(f, 1, 0, fahrtMitte() - 8); },
         f},
        {"Bahnhof", netz, [&] { return netzPunkt(2); }, [&] { return netzPunkt(2) + QPoint(0, 40); },
         fenster->NetzFenster},
    };
    ScriptedMessageBoxes boxen;
    for (const auto &c : faelle) {
      const std::string vorher = PlanDateiText(*daten);
      // Both points are taken before the press. During the drag the train or station moves, and a
      // point worked out then would move with it.
      const QPoint von = c.von(), nach = c.nach();
      QTest::mousePress(c.wo, Qt::LeftButton, {}, von);
      QTest::mouseMove(c.wo, (von + nach) / 2);
      QTest::mouseMove(c.wo, nach);
      // The drag has to have changed the plan already, otherwise the Escape would have nothing to
      // put back and the next check would prove nothing.
      QVERIFY2(PlanDateiText(*daten) != vorher, c.was);
      QTest::keyClick(c.taste, Qt::Key_Escape);
      QCOMPARE(PlanDateiText(*daten), vorher);
      // The button is still down after the Escape. Letting it go at the target must not apply the
      // move again or leave a step.
      QTest::mouseRelease(c.wo, Qt::LeftButton, {}, nach);
      QApplication::processEvents();
      QCOMPARE(PlanDateiText(*daten), vorher);
      QVERIFY2(!daten->KannRueckgaengig(), c.was);
      QVERIFY(modul().DragZug.Idle());
      QCOMPARE(netz->Modus, TNetzSheet::Normal);
    }
    QCOMPARE(boxen.boxes().size(), size_t(0));
    // The placing modes of the network window.
    for (auto beginnen :
         {std::function<void()>([&] { netz->SetzBahnhof(1); }), std::function<void()>([&] { netz->StartLine(); })}) {
      beginnen();
      QVERIFY(netz->Modus != TNetzSheet::Normal);
      QTest::keyClick(fenster->NetzFenster, Qt::Key_Escape);
      QCOMPARE(netz->Modus, TNetzSheet::Normal);
      // The mode and the mouse pointer both have to return to normal.
      QCOMPARE(netz->QWidget::cursor().shape(), Qt::ArrowCursor);
    }
  }

  // While a train is being entered undo is refused.
  void waehrendEingabeGesperrt() {
    oeffnen(DemoPlan);
    // Makes one step first. With an empty history undo would be refused anyway, and the entry's
    // effect could not be seen.
    daten->VerschiebZug(2, 1);
    daten->ZuegeVeraendert();
    QApplication::processEvents();
    QVERIFY(daten->KannRueckgaengig());
    modul().InsertZug.Start(1, "Eingabe");
    QVERIFY(!daten->KannRueckgaengig());
    // The command is sent past the grey menu item and still has to do nothing: the step stays and
    // the plan still counts as changed.
    fenster->SendCommand(Cmd::CMRueckgaengig);
    QCOMPARE(daten->Verlauf().Schritte(), std::size_t(1));
    QVERIFY(daten->GetVeraendert());
    // Dropping the entry lifts the block, and the earlier step can be undone again.
    modul().InsertZug.Reset();
    QVERIFY(daten->KannRueckgaengig());
  }
};

// Each of these lines defines a static object that adds a factory to the shared list before main()
// runs. The test objects themselves are made when their factory is called.
REGISTER_TEST(UndoTest);
REGISTER_TEST(UndoFensterTest);
#include "undo_test.moc"
