/*
 * Tests the station editor, the track editor it opens and the station info box by clicking and
 * typing into the real dialogs, whose controls are found by id. Most tests fill a TBfEditDaten,
 * hand it to the dialog with the field lengths of a plan or a database record and check it after
 * OK or Cancel, often against a copy taken before. ScriptedMessageBoxes records the message boxes,
 * so it is created ahead of the click that may raise one. The modal track editor is replaced
 * through GleisDialog or, in semikolon, driven from a timer.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "platform/messagebox.h"
#include "platform/tests/testregistry.h"
#include "uikit/bahnhofseditor.h"
#include "uikit/bfinfo.h"

using platform::ScriptedMessageBoxes;

namespace {

// Compares field by field. The track counts are compared first, so that the loop below can index
// b.Gleise with a's count. A field added to the record has to be added here too, or a change in it
// goes unnoticed.
bool gleich(const TBfEditDaten &a, const TBfEditDaten &b) {
  if (a.Name != b.Name || a.KurzName != b.KurzName || a.Eigner != b.Eigner || a.Strecken != b.Strecken ||
      a.ReglerFarben != b.ReglerFarben || a.Info != b.Info || a.Gleise.size() != b.Gleise.size())
    return false;
  for (size_t i = 0; i < a.Gleise.size(); ++i)
    if (a.Gleise[i].Bezeichnung != b.Gleise[i].Bezeichnung || a.Gleise[i].Nutzlaenge != b.Gleise[i].Nutzlaenge)
      return false;
  return true;
}

// A station with every text as long as the record holds.
TBfEditDaten vollerBahnhof(const RBfFeldLaengen &l) {
  TBfEditDaten b;
  b.Name = "Bergstadt" + std::string(size_t(l.Name) - 9, 'n');
  b.KurzName = std::string(size_t(l.KurzName), 'K');
  // The texts hold one byte per character, so the single byte E4 fills the last place; in UTF-8
  // the letter would take two bytes and exceed the length.
  b.Eigner = std::string(size_t(l.Eigner) - 1, 'e') + "\xe4";  // ends in ä
  b.Strecken = 3;
  // In bits 10 is 1010, a set that matches none of the three radio buttons; the editor has to hand
  // it back and not turn it into one of theirs.
  b.ReglerFarben = 0x000A;  // colours 1 and 3: no count
  b.Gleise = {{120, std::string(size_t(l.Bezeichnung), 'G')}, {0, "2"}};
  b.Info = std::string("Zeile 1\r\nZeile 2");
  return b;
}

TBfEditDaten bergstadt() {
  TBfEditDaten b;
  b.Name = "Bergstadt";
  b.KurzName = "Bgst";
  b.Eigner = "Verein";
  b.Strecken = 2;
  b.ReglerFarben = 14;
  b.Gleise = {{120, "1"}, {0, "2"}, {80, "3"}};
  return b;
}

QLineEdit *feld(QWidget *d, int id) { return qobject_cast<QLineEdit *>(FindControl(d, id)); }

void klick(QWidget *d, int id) {
  auto *b = qobject_cast<QAbstractButton *>(FindControl(d, id));
  // QVERIFY returns from this helper only: the failure is recorded, but the calling test runs on
  // without the click.
  QVERIFY(b);
  // A radio button reacts to its indicator and label, not to the empty rest.
  const QPoint p = qobject_cast<QRadioButton *>(b) ? QPoint(6, b->height() / 2) : b->rect().center();
  QTest::mouseClick(b, Qt::LeftButton, {}, p);
}

// Replaces a field's text as a user does.
void tippen(QLineEdit *e, const QString &text) {
  // With everything selected one Backspace empties the field, so an empty text leaves it empty.
  // Key events also make the field emit textEdited, which setText would not.
  e->selectAll();
  QTest::keyClick(e, Qt::Key_Backspace);
  QTest::keyClicks(e, text);
}

}  // namespace

// Ids used below: 1 is OK and 2 Cancel; 121, 122 and 123 add, delete and edit a track; 103 to 106
// hold Name, KurzName, Eigner and Strecken. In the track editor 110 is the designation and 111 the
// length, but in the info box 110 is a button, so an id has a meaning only within its dialog.
class BahnhofsEditorTest : public QObject {
  Q_OBJECT
 private slots:
  // OK without edits gives the station back exactly, with the lengths of either
  // record: no field cuts a text, an odd colour set and the CR LF info stay.
  void okOhneAenderungBehaeltAlles_data() {
    QTest::addColumn<int>("art");
    QTest::newRow("plan") << 0;
    QTest::newRow("datenbank") << 1;
  }
  void okOhneAenderungBehaeltAlles() {
    QFETCH(int, art);
    const RBfFeldLaengen l = art == 0 ? PlanFeldLaengen : DatenbankFeldLaengen;
    ScriptedMessageBoxes boxen;
    const TBfEditDaten vorher = vollerBahnhof(l);
    TBfEditDaten bf = vorher;
    // The last argument is the lowest number of tracks the station may have; 0 adds nothing to the
    // rule that there must be at least one.
    TBahnhofsEditor d(nullptr, bf, l, 0);
    d.show();
    for (int id : {114, 115, 116}) QVERIFY(!qobject_cast<QRadioButton *>(FindControl(&d, id))->isChecked());
    QCOMPARE(feld(&d, 104)->maxLength(), l.KurzName);
    QCOMPARE(feld(&d, 103)->maxLength(), l.Name);
    klick(&d, 1);
    QCOMPARE(d.result(), int(TDialog::IDOK));
    QVERIFY(gleich(bf, vorher));
    QCOMPARE(int(boxen.boxes().size()), 0);
  }

  void abbrechenNachAenderungen() {
    ScriptedMessageBoxes boxen;
    const TBfEditDaten vorher = bergstadt();
    TBfEditDaten bf = vorher;
    TBahnhofsEditor d(nullptr, bf, PlanFeldLaengen, 0);
    // Takes the place of the modal track editor, which would block the clicks on 121 and 123.
    // Returning true counts as OK, so the dialog has changed tracks of its own to throw away on
    // Cancel.
    d.GleisDialog = [](RBfGleis &g, QWidget *, int) {
      g.Bezeichnung = "neu";
      return true;
    };
    d.show();
    tippen(feld(&d, 103), "Talstadt");
    tippen(feld(&d, 106), "7");
    klick(&d, 116);
    klick(&d, 121);
    d.GleiseListbox->setCurrentRow(0);
    klick(&d, 123);
    QTest::keyClicks(d.InfoEdit, "Text");
    klick(&d, 2);
    QCOMPARE(d.result(), int(TDialog::IDCANCEL));
    QVERIFY(gleich(bf, vorher));
  }

  void okAendert() {
    ScriptedMessageBoxes boxen;
    TBfEditDaten bf = bergstadt();
    TBahnhofsEditor d(nullptr, bf, DatenbankFeldLaengen, 0);
    d.show();
    QVERIFY(qobject_cast<QRadioButton *>(FindControl(&d, 114))->isChecked());
    tippen(feld(&d, 103), "  Talstadt  ");
    tippen(feld(&d, 105), "Neuer Eigner");
    tippen(feld(&d, 106), "12");
    klick(&d, 116);
    d.InfoEdit->setFocus();
    QTest::keyClicks(d.InfoEdit, "a");
    QTest::keyClick(d.InfoEdit, Qt::Key_Return);
    QTest::keyClicks(d.InfoEdit, "b");
    klick(&d, 1);
    QCOMPARE(d.result(), int(TDialog::IDOK));
    QCOMPARE(bf.Name, std::string("Talstadt"));
    // The short name stays Bgst although the name has changed; a new one is made when the field is
    // emptied.
    QCOMPARE(bf.KurzName, std::string("Bgst"));
    QCOMPARE(bf.Eigner, std::string("Neuer Eigner"));
    QCOMPARE(int(bf.Strecken), 12);
    QCOMPARE(int(bf.ReglerFarben), 62);
    // The Return typed into the edit field is stored as CR LF, not as the bare LF that separates
    // lines in Qt's plain text.
    QCOMPARE(*bf.Info, std::string("a\r\nb"));
  }

  // An emptied short name is made from the name by the database's rule, cut
  // to the record.
  void kurznameAusName() {
    for (const RBfFeldLaengen &l : {PlanFeldLaengen, DatenbankFeldLaengen}) {
      ScriptedMessageBoxes boxen;
      TBfEditDaten bf = bergstadt();
      TBahnhofsEditor d(nullptr, bf, l, 0);
      d.show();
      tippen(feld(&d, 104), "");
      klick(&d, 1);
      // Bergstadt without its vowels and its last t: six letters, the same for either record.
      QCOMPARE(bf.KurzName, std::string("Brgstd"));
    }
  }

  // Each refusal of OK: its message and caption, the dialog open, nothing stored.
  void okVerweigert_data() {
    // Each row breaks a single rule and keeps the other inputs valid, so the box that appears
    // belongs to that rule. The column min is the lowest number of tracks: 2 tracks with a min of
    // 3 are refused, and 1 track with 0 passes.
    QTest::addColumn<QString>("strecken");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("gleise");
    QTest::addColumn<int>("min");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("caption");
    const QString bereich = "Wert ist nicht im gültigen Wertebereich (1..99).";
    const QString numCap = "Ungültiger numerischer Wert";
    QTest::newRow("strecken 0") << "0"
                                << "A" << 1 << 0 << bereich << numCap;
    QTest::newRow("strecken leer") << ""
                                   << "A" << 1 << 0 << bereich << numCap;
    QTest::newRow("strecken -5") << "-5"
                                 << "A" << 1 << 0 << bereich << numCap;
    QTest::newRow("kein gleis") << "2"
                                << "A" << 0 << 0 << "Der Bahnhof muss mindestens ein Gleis haben!"
                                << "So geht´s nich!";
    QTest::newRow("unter minimum") << "2"
                                   << "A" << 2 << 3
                                   << "Der Bahnhof hat jetzt weniger Gleise, als im Fahrplan benutzt werden"
                                   << "So geht´s nich!";
    QTest::newRow("kein name") << "2"
                               << "   " << 1 << 0 << "Der Bahnhof muss einen Namen haben!"
                               << "So geht´s auch nich!";
  }
  void okVerweigert() {
    QFETCH(QString, strecken);
    QFETCH(QString, name);
    QFETCH(int, gleise);
    QFETCH(int, min);
    ScriptedMessageBoxes boxen;
    TBfEditDaten bf = bergstadt();
    // Cuts the three tracks of bergstadt down to the row's count before the copy is taken; done
    // later, the final comparison would see the cut as a change.
    bf.Gleise.resize(size_t(gleise));
    const TBfEditDaten vorher = bf;
    TBahnhofsEditor d(nullptr, bf, PlanFeldLaengen, uint16_t(min));
    d.show();
    tippen(feld(&d, 106), strecken);
    tippen(feld(&d, 103), name);
    klick(&d, 1);
    QCOMPARE(int(boxen.boxes().size()), 1);
    QTEST(boxen.last().text, "text");
    QTEST(boxen.last().caption, "caption");
    QCOMPARE(boxen.last().icon(), unsigned(platform::MB_ICONSTOP));
    QVERIFY(d.isVisible());
    QVERIFY(gleich(bf, vorher));
  }

  // A database station refuses ";" in each text field (the file would read the
  // rest as a comment); the dialog stays open and nothing is stored. A plan
  // station takes it.
  void semikolon_data() {
    QTest::addColumn<int>("feldId");  // 140: the info text, 110: a track designation
    QTest::newRow("name") << 103;
    QTest::newRow("kurzname") << 104;
    QTest::newRow("eigner") << 105;
    QTest::newRow("info") << 140;
    QTest::newRow("gleis") << 110;
  }
  void semikolon() {
    QFETCH(int, feldId);
    for (const RBfFeldLaengen &l : {DatenbankFeldLaengen, PlanFeldLaengen}) {
      ScriptedMessageBoxes boxen;
      TBfEditDaten bf = bergstadt();
      const TBfEditDaten vorher = bf;
      TBahnhofsEditor d(nullptr, bf, l, 0);
      d.show();
      if (feldId == 140) {
        d.InfoEdit->setFocus();
        QTest::keyClicks(d.InfoEdit, "Tel; 12");
      } else if (feldId == 110) {
        // The track editor the buttons open, as the user types into it.
        d.GleiseListbox->setCurrentRow(0);
        // Queued before the click on 123, because that click returns only when the modal track
        // editor has closed; the timer fires inside the editor's own event loop.
        QTimer::singleShot(0, [&] {
          auto *g = qobject_cast<TGleisEditor *>(QApplication::activeModalWidget());
          QVERIFY(g);
          tippen(feld(g, 110), "A;1");
          klick(g, 1);
          // After a refusal the editor is still open and has to be cancelled, or the click on 123
          // would never return. For a plan station OK has closed it already.
          if (g->isVisible()) klick(g, 2);
        });
        klick(&d, 123);
      } else {
        tippen(feld(&d, feldId), "B;s");
      }
      klick(&d, 1);
      if (!l.Semikolon) {
        QCOMPARE(int(boxen.boxes().size()), 1);
        QVERIFY(boxen.last().text.contains(QStringLiteral("als Kommentar")));
        QCOMPARE(boxen.last().caption, QStringLiteral("Eingabefehler"));
        // The track row is left out: its refusal came from the track editor, and after that was
        // cancelled the unchanged station passes OK, which closes the dialog.
        if (feldId != 110) QVERIFY(d.isVisible());
        QVERIFY(gleich(bf, vorher));
      } else {
        QCOMPARE(int(boxen.boxes().size()), 0);
        QCOMPARE(d.result(), int(TDialog::IDOK));
      }
    }
  }

  void gleisliste() {
    ScriptedMessageBoxes boxen;
    TBfEditDaten bf = bergstadt();
    TBahnhofsEditor d(nullptr, bf, PlanFeldLaengen, 2);
    int maxBez = -1;
    bool annehmen = true;
    // Changes g whether or not it reports OK; with annehmen false the editor must not take over
    // the changed track.
    d.GleisDialog = [&](RBfGleis &g, QWidget *, int max) {
      maxBez = max;
      g.Bezeichnung += "x";
      g.Nutzlaenge = 55;
      return annehmen;
    };
    d.show();
    // The tab divides designation and length; for a length of 0 both the tab and the bracket are
    // left out.
    QCOMPARE(d.GleiseListbox->item(0)->text(), QStringLiteral("1\t[120cm]"));
    QCOMPARE(d.GleiseListbox->item(1)->text(), QStringLiteral("2"));
    klick(&d, 121);  // add
    QCOMPARE(maxBez, PlanFeldLaengen.Bezeichnung);
    QCOMPARE(d.GleiseListbox->count(), 4);
    QCOMPARE(d.GleiseListbox->item(3)->text(), QStringLiteral("x\t[55cm]"));
    annehmen = false;
    klick(&d, 121);  // cancelled: nothing added
    QCOMPARE(d.GleiseListbox->count(), 4);

    // Tracks 1 and 2 are used by trains: they cannot be deleted.
    d.GleiseListbox->setCurrentRow(1);
    klick(&d, 122);
    QCOMPARE(int(boxen.boxes().size()), 1);
    QCOMPARE(boxen.last().caption, QStringLiteral("So geht´s nich!"));
    QCOMPARE(d.GleiseListbox->count(), 4);
    // Row 2 is the third track, the first one beyond the minimum of 2, so it can go. The list is
    // then 1, 2, x.
    d.GleiseListbox->setCurrentRow(2);
    klick(&d, 122);
    QCOMPARE(d.GleiseListbox->count(), 3);

    // Without a selection del. and edit only beep.
    d.GleiseListbox->clearSelection();
    d.GleiseListbox->setCurrentRow(-1);
    klick(&d, 122);
    klick(&d, 123);
    QCOMPARE(boxen.beeps(), (std::vector<platform::Beep>{platform::Beep::Error, platform::Beep::Error}));

    annehmen = true;
    d.GleiseListbox->setCurrentRow(0);
    klick(&d, 123);
    QCOMPARE(d.GleiseListbox->item(0)->text(), QStringLiteral("1x\t[55cm]"));
    QCOMPARE(bf.Gleise[0].Bezeichnung, std::string("1"));  // not before OK
    klick(&d, 1);
    QCOMPARE(bf.Gleise.size(), size_t(3));
    QCOMPARE(bf.Gleise[0].Bezeichnung, std::string("1x"));
    QCOMPARE(bf.Gleise[2].Bezeichnung, std::string("x"));
  }

  // The track list shows the longest designation of either record and the
  // length behind it in full.
  void gleislisteBreitGenug() {
    for (const RBfFeldLaengen &l : {PlanFeldLaengen, DatenbankFeldLaengen}) {
      TBfEditDaten bf = bergstadt();
      const std::string bez = std::string("Ausziehgleis Nord Bergstadt West 12ab").substr(0, size_t(l.Bezeichnung));
      bf.Gleise = {{65535, bez}, {12, "2"}};
      TBahnhofsEditor d(nullptr, bf, l, 0);
      d.show();
      QVERIFY(QTest::qWaitForWindowExposed(&d));
      const QFontMetrics fm(d.GleiseListbox->font());
      // Two spaces replace the tab, the gap TTabDelegate leaves between columns, and 6 is its
      // margin of 3 pixels on each side. The short second track adds nothing, since the column
      // starts behind the widest designation.
      const int noetig = fm.horizontalAdvance(QString::fromStdString(bez) + QStringLiteral("  [65535cm]")) + 6;
      QVERIFY2(d.GleiseListbox->viewport()->width() >= noetig,
               qPrintable(QStringLiteral("%1 < %2").arg(d.GleiseListbox->viewport()->width()).arg(noetig)));
      if (qEnvironmentVariableIsSet("FAHRPLAN_SCREENSHOTS"))
        d.grab().save(QStringLiteral("/tmp/bahnhofseditor-%1.png").arg(l.Bezeichnung));
    }
  }

  void leereListeSperrtKnoepfe() {
    TBfEditDaten bf = bergstadt();
    bf.Gleise.clear();
    TBahnhofsEditor d(nullptr, bf, PlanFeldLaengen, 0);
    d.show();
    QVERIFY(!FindControl(&d, 122)->isEnabled());
    QVERIFY(!FindControl(&d, 123)->isEnabled());
    for (int id : {130, 131}) QVERIFY(!FindControl(&d, id)->isEnabled());
  }

  void gleisEditorNutzlaenge_data() {
    QTest::addColumn<QString>("laenge");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("wert");
    // 0 passes, and so does 65535, the largest unsigned 16-bit number; 65536 is one too many. The
    // column wert is read for accepted rows alone.
    QTest::newRow("0") << "0" << true << 0;
    QTest::newRow("65535") << "65535" << true << 65535;
    QTest::newRow("65536") << "65536" << false << 0;
    QTest::newRow("12a") << "12a" << false << 0;
    QTest::newRow("leer") << "" << false << 0;
    QTest::newRow("minus") << "-1" << false << 0;
  }
  void gleisEditorNutzlaenge() {
    QFETCH(QString, laenge);
    QFETCH(bool, ok);
    ScriptedMessageBoxes boxen;
    TGleisEditor d(nullptr, RBfGleis{7, "Gleis"}, 37);
    d.show();
    QCOMPARE(feld(&d, 111)->text(), QStringLiteral("7"));
    tippen(feld(&d, 111), laenge);
    klick(&d, 1);
    QCOMPARE(d.result() == TDialog::IDOK, ok);
    if (ok) {
      QTEST(int(d.Buffer.Nutzlaenge), "wert");
      QCOMPARE(int(boxen.boxes().size()), 0);
    } else {
      QVERIFY(d.isVisible());
      QCOMPARE(boxen.last().text,
               QStringLiteral("Die Nutzlänge muß ein ganzzahliger numerischer Wert (1..65535) sein!"));
      QCOMPARE(boxen.last().caption, QStringLiteral("Eingabefehler"));
      QCOMPARE(boxen.last().icon(), unsigned(platform::MB_ICONERROR));
      QCOMPARE(int(d.Buffer.Nutzlaenge), 7);
    }
  }

  void gleisEditorBezeichnung() {
    TGleisEditor d(nullptr, RBfGleis{0, std::string(37, 'g')}, 37);
    d.show();
    QCOMPARE(feld(&d, 110)->maxLength(), 37);
    klick(&d, 1);
    QCOMPARE(d.Buffer.Bezeichnung, std::string(37, 'g'));
    TGleisEditor p(nullptr, RBfGleis{}, 29);
    p.show();
    // Forty characters typed into a field of 29: the line edit drops the last 11, so the stored
    // designation fits the record.
    QTest::keyClicks(feld(&p, 110), QString(40, 'b'));
    klick(&p, 1);
    QCOMPARE(p.Buffer.Bezeichnung, std::string(29, 'b'));
  }

  void info() {
    RBfInfoTexte t{QStringLiteral("Bergstadt"),      QStringLiteral("Brgstd"),    3, 2,
                   QStringLiteral("rot/blau, gelb"), QStringLiteral("blau, grau")};
    int aufrufe = 0;
    TBfInfo d(nullptr, t, [&](QWidget *) { ++aufrufe; });
    d.show();
    QCOMPARE(d.windowTitle(), QStringLiteral("Info zu Bergstadt [Brgstd]"));
    QCOMPARE(qobject_cast<QLabel *>(FindControl(&d, 21))->text(), QStringLiteral("3"));
    QCOMPARE(qobject_cast<QLabel *>(FindControl(&d, 22))->text(), QStringLiteral("2"));
    QCOMPARE(qobject_cast<QLabel *>(FindControl(&d, 23))->text(), QStringLiteral("rot/blau, gelb"));
    QCOMPARE(qobject_cast<QLabel *>(FindControl(&d, 24))->text(), QStringLiteral("blau, grau"));
    klick(&d, 110);
    QCOMPARE(aufrufe, 1);
    QVERIFY(d.isVisible());
    QCOMPARE(BfInfoTitel(QString(120, 'n'), "K").size(), 100);
  }
};

// The moc include below has to stay: the test class with Q_OBJECT is defined in this .cpp, so its
// meta-object code is compiled along with it.
REGISTER_TEST(BahnhofsEditorTest);
#include "bahnhofseditor_test.moc"
