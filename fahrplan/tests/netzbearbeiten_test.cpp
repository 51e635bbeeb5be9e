// Building a plan in the network window of a real editor: placing, moving and
// deleting stations, defining and changing lines, and the refusals, with
// scripted message boxes, file dialogs and network dialogs.
#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <deque>
#include <functional>
#include <random>

#include "bahnhofsdialoge.h"
#include "editorfenster.h"
#include "linieninfo.h"
#include "editoren.h"
#include "modul.h"
#include "netzfenster.h"
#include "planbahnhof.h"
#include "platform/filedialog.h"
#include "platform/messagebox.h"
#include "platform/profile.h"
#include "platform/tests/testregistry.h"
#include "testhilfe.h"
#include "uikit/buttonzeile.h"
#include "uikit/statuszeile.h"

using namespace platform;

namespace {

const QString NetzPlan = QStringLiteral(FAHRPLAN_TEST_DATA "/netz.pln");

// Network dialogs answered from a script.
struct SkriptDialoge : TNetzDialoge {
  std::deque<uint16_t> bahnhoefe;              // chosen database stations (0: cancel)
  std::deque<std::pair<QString, int>> linien;  // name and entry of new lines; entry 0: cancel
  QStringList angeboteneFarben;
  QString vorgeschlagenerName;
  int bfInfos = 0, linienInfos = 0;
  uint16_t BahnhofWaehlen(QWidget *, const QString &titel) override {
    if (titel != QStringLiteral("Neuer Bahnhof") || bahnhoefe.empty()) return 0;
    const uint16_t nr = bahnhoefe.front();
    bahnhoefe.pop_front();
    return nr;
  }
  bool NeueLinie(QWidget *, QString &name, int &auswahl, const QStringList &farben) override {
    angeboteneFarben = farben;
    vorgeschlagenerName = name;
    if (linien.empty() || linien.front().second == 0) {
      if (!linien.empty()) linien.pop_front();
      return false;
    }
    name = linien.front().first;
    auswahl = linien.front().second;
    linien.pop_front();
    return true;
  }
  void BfInfo(QWidget *, uint16_t) override { ++bfInfos; }
  void LinienInfo(TNetzFenster *, uint16_t) override { ++linienInfos; }
};

void loescheVerzoegert() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

}  // namespace

class NetzBearbeitenTest : public EditorProgrammTest {
  Q_OBJECT
  SkriptDialoge skript;
  QTemporaryDir ordner;
  QString bfDatei, ohneGleis;

  TNetzFenster *netz() { return fenster->NetzFenster; }
  TNetzSheet *sheet() { return fenster->NetzFenster->Sheet; }
  QPoint px(float x, float y) { return RelZuPixel(RRelPunkt{x, y}, sheet()->size()); }
  QPoint bfPixel(uint16_t bf) {
    RRelPunkt r{};
    daten->GetBahnhofsRelPunkt(bf, r);
    return RelZuPixel(r, sheet()->size());
  }
  void klick(QPoint p, Qt::MouseButton b = Qt::LeftButton) {
    QTest::mousePress(sheet(), b, {}, p);
    QTest::mouseRelease(sheet(), b, {}, p);
  }
  void datenbankOeffnen(const QString &datei = QString()) {
    ScriptedFileDialogs dialoge;
    dialoge.answer(datei.isEmpty() ? bfDatei : datei);
    fenster->SendCommand(Cmd::CMdb_open);
    QVERIFY(db->IsOpen());
  }
  // Command 201 with database station nr, then the click at p.
  void setzen(uint16_t nr, QPoint p) {
    skript.bahnhoefe.push_back(nr);
    netz()->CMBahnhofDazu();
    QCOMPARE(sheet()->Modus, TNetzSheet::Setzen);
    klick(p);
  }
  void markieren(uint16_t bf) { klick(bfPixel(bf), Qt::RightButton); }
  void auswaehlen(int zeile) {
    netz()->ListBox->setCurrentRow(zeile);
    netz()->ListBox->item(zeile)->setSelected(true);
  }
  std::string linienEnden(TLinienFarbe f) {
    RLinie l{};
    daten->GetLinie(unsigned(f), l);
    return std::to_string(uint16_t(l.anfang)) + "-" + std::to_string(uint16_t(l.ende));
  }

 private slots:
  void initTestCase() {
    bfDatei = ordner.filePath(QStringLiteral("demo.bf"));
    QVERIFY(QFile::copy(QStringLiteral(FAHRPLAN_SOURCE_DIR "/samples/demo.bf"), bfDatei));
    ohneGleis = ordner.filePath(QStringLiteral("ohnegleis.bf"));
    QVERIFY(QFile::copy(QStringLiteral(FAHRPLAN_TEST_DATA "/ohnegleis.bf"), ohneGleis));
    for (const QString &d : {bfDatei, ohneGleis}) QFile::setPermissions(d, QFile::ReadOwner | QFile::WriteOwner);
  }
  void init() {
    QFile::remove(profilePath(QStringLiteral("FAHRPLAN.INI")));
    starten();
    skript = SkriptDialoge();
    netz()->SetDialoge(&skript);
    fenster->resize(1000, 760);
    fenster->show();
    netz()->SubWindow()->resize(620, 480);
    QApplication::processEvents();
  }
  void cleanup() {
    if (netz()) netz()->SetDialoge(nullptr);
    ScriptedMessageBoxes boxen;
    boxen.answer(IDNO);
    beenden();
  }

  // Every refusal of the station and line commands: its text and caption, and
  // the network unchanged.
  void verweigerungen() {
    struct Fall {
      const char *name;
      const char *plan;  // nullptr: empty plan
      bool datenbank;
      std::function<void(NetzBearbeitenTest &)> tun;
      QString text, caption;
    };
    const std::vector<Fall> faelle = {
        {"201 ohne Datenbank", nullptr, false, [](auto &t) { t.netz()->CMBahnhofDazu(); },
         "Sie müssen erst eine Bahnhofs-Datenbank öffnen, befor Sie Bahnhöfe in das Netz einfügen können!", "Fehler"},
        {"201 nichts markiert", "netz", true, [](auto &t) { t.netz()->CMBahnhofDazu(); },
         "Sie müssen erst einen Bahnhof markieren,\rzu dem der neue Bahnhof direkte Verbindung haben soll", "Fehler!"},
        {"201 Strecken voll", "netz", true,
         [](auto &t) {
           t.markieren(5);  // Eheim: Strecken 2, two connections
           t.netz()->CMBahnhofDazu();
         },
         "Eheim hat nicht genug Strecken, um den neuen Bahnhof anzufügen", "Fehler!"},
        {"201 beim Setzen volle Station markiert", "netz", true,
         [](auto &t) {
           t.markieren(1);
           t.skript.bahnhoefe.push_back(3);
           t.netz()->CMBahnhofDazu();
           t.markieren(5);  // the mark moves to a station without a free connection
           t.klick(t.px(0.1f, 0.1f));
         },
         "Eheim hat nicht genug Strecken, um den neuen Bahnhof anzufügen", "Fehler!"},
        {"201 beim Setzen Marke weg", "netz", true,
         [](auto &t) {
           t.markieren(1);
           t.skript.bahnhoefe.push_back(3);
           t.netz()->CMBahnhofDazu();
           t.klick(t.px(0.02f, 0.98f), Qt::RightButton);
           t.klick(t.px(0.1f, 0.1f));
         },
         "Sie müssen erst einen Bahnhof markieren,\rzu dem der neue Bahnhof direkte Verbindung haben soll", "Fehler!"},
        {"201 Datenbankbahnhof fehlt", nullptr, true,
         [](auto &t) {
           t.skript.bahnhoefe.push_back(999);
           t.netz()->CMBahnhofDazu();
         },
         "Der Bahnhof ließ sich nicht ins Netz einfügen.", "Interner Fehler!"},
        {"201 Datenbankbahnhof ohne Gleis", nullptr, false,
         [](auto &t) {
           t.datenbankOeffnen(t.ohneGleis);
           t.skript.bahnhoefe.push_back(1);
           t.netz()->CMBahnhofDazu();
           t.klick(t.px(0.5f, 0.5f));
         },
         "Der Bahnhof ließ sich nicht ins Netz einfügen.", "Interner Fehler!"},
        {"202 nichts markiert", "netz", false, [](auto &t) { t.netz()->CMBahnhofLoeschen(); },
         "Markieren Sie erstmal den zu löschenden Bahnhof", "Idiot!"},
        {"202 kein Endbahnhof", "netz", false,
         [](auto &t) {
           t.markieren(2);
           t.netz()->CMBahnhofLoeschen();
         },
         "Es können nur Endbahnhöfe gelöscht werden.", "nun aber mal langsam"},
        {"202 an einer Linie", "netz", false,
         [](auto &t) {
           t.markieren(3);
           t.netz()->CMBahnhofLoeschen();
         },
         "Es können keine Bahnhöfe gelöscht werden, die an einer registrierten Strecke liegen!", "Bahnhof löschen"},
        {"202 Zug hält", "netz", false,
         [](auto &t) {
           // Fstadt: no line; a train stops there.
           const RWaypoint wp[2] = {{{6, 1}, 100, 100}, {{5, 1}, 110, 110}};
           QCOMPARE(t.daten->ZugHinzufuegen(wp, 2, RZugDaten{}), 0);
           t.markieren(6);
           t.netz()->CMBahnhofLoeschen();
         },
         "Es können keine Bahnhöfe gelöscht werden, durch die Züge verkehren!", "Bahnhof löschen"},
        {"205 kein Netz", nullptr, false, [](auto &t) { t.netz()->CMLinieDazu(); },
         "malen Sie erstmal ein Streckennetz...", "ruhiger werden!"},
        {"205 keine Farbe frei", "netz", false,
         [](auto &t) {
           t.daten->LinieDazu(4, 5, "t", tuerkis);
           t.daten->LinieDazu(1, 6, "b", braun);
           t.netz()->CMLinieDazu();
         },
         "Es steht keine Farbe mehr zur Verfuegung", "Fehler!"},
        {"205 Anfang daneben", "netz", false,
         [](auto &t) {
           t.skript.linien.push_back({"L", 1});
           t.netz()->CMLinieDazu();
           t.klick(t.px(0.02f, 0.98f));
         },
         "Danebengeklickt!!!\rZiel doch mal richtig!", "Linienanfang"},
        {"205 Ende daneben", "netz", false,
         [](auto &t) {
           t.skript.linien.push_back({"L", 1});
           t.netz()->CMLinieDazu();
           t.klick(t.bfPixel(1));
           t.klick(t.px(0.02f, 0.98f));
         },
         "Danebengeklickt!!!\rZiel doch mal richtig!", "Lienienende"},
        {"205 gleicher Bahnhof", "netz", false,
         [](auto &t) {
           t.skript.linien.push_back({"L", 1});
           t.netz()->CMLinieDazu();
           t.klick(t.bfPixel(1));
           t.klick(t.bfPixel(1));
         },
         "Anfangs- und Zielbahnhof müssen unterschiedlich sein!!!", "Linienende"},
        {"206 keine Auswahl", "netz", false, [](auto &t) { t.netz()->CMLinieLoeschen(); }, "Erst eine Linie auswählen!",
         "Linie löschen?"},
        {"207 keine Auswahl", "netz", false, [](auto &t) { t.netz()->CMLinieInfo(); }, "Erst eine Linie auswählen!",
         "Fehler"},
        {"209 keine Auswahl", "netz", false, [](auto &t) { t.netz()->CMLinieUmdrehen(); }, "Erst eine Linie auswählen!",
         "Linie umdrehen?"},
    };
    for (const Fall &f : faelle) {
      {
        ScriptedMessageBoxes vorher;
        vorher.answer(IDNO);
        if (f.plan)
          oeffnen(NetzPlan);
        else
          fenster->SendCommand(Cmd::CMneu);
        if (f.datenbank)
          datenbankOeffnen();
        else if (db->IsOpen())
          fenster->SendCommand(Cmd::CMdb_close);
      }
      const uint16_t knoten = daten->NodesGetAnzahl(), kanten = daten->KantenGetAnzahl();
      ScriptedMessageBoxes boxen;
      f.tun(*this);
      QVERIFY2(boxen.boxes().size() == 1, f.name);
      QVERIFY2(boxen.last().text == f.text, qPrintable(QString::fromUtf8(f.name) + ": " + boxen.last().text));
      QVERIFY2(boxen.last().caption == f.caption, f.name);
      QVERIFY2(boxen.last().owner == messageBoxOwner(netz()), f.name);  // the network window
      QVERIFY2(daten->NodesGetAnzahl() == knoten && daten->KantenGetAnzahl() == kanten, f.name);
      QVERIFY2(sheet()->Modus == TNetzSheet::Normal, f.name);
    }
  }

  // Dragging: the station follows the mouse; dropped near the border or outside
  // the sheet it goes back.
  void verschieben() {
    oeffnen(NetzPlan);
    const QPoint start = bfPixel(1);
    RRelPunkt alt{};
    daten->GetBahnhofsRelPunkt(1, alt);
    daten->ResetVeraendert();
    QTest::mousePress(sheet(), Qt::LeftButton, {}, start + QPoint(2, 1));
    QCOMPARE(sheet()->Modus, TNetzSheet::Verschieben);
    QCOMPARE(sheet()->BfMarkiert, uint16_t(1));
    QTest::mouseMove(sheet(), start + QPoint(42, 31));
    QTest::mouseRelease(sheet(), Qt::LeftButton, {}, start + QPoint(42, 31));
    QCOMPARE(sheet()->Modus, TNetzSheet::Normal);
    QVERIFY((bfPixel(1) - (start + QPoint(40, 30))).manhattanLength() <= 1);  // float positions
    QVERIFY(daten->GetVeraendert());
    // The move is one undo step as soon as the button is released.
    QVERIFY(daten->KannRueckgaengig());
    QVERIFY(daten->Rueckgaengig());
    QCOMPARE(bfPixel(1), start);

    // Near the top border: back to where the drag began.
    const QPoint mitte = bfPixel(1);
    QTest::mousePress(sheet(), Qt::LeftButton, {}, mitte);
    QTest::mouseMove(sheet(), QPoint(mitte.x(), 2));
    QTest::mouseRelease(sheet(), Qt::LeftButton, {}, QPoint(mitte.x(), 2));
    QCOMPARE(bfPixel(1), mitte);

    // A right click never starts a move; a click far from every station clears the mark.
    klick(bfPixel(1), Qt::RightButton);
    QCOMPARE(sheet()->Modus, TNetzSheet::Normal);
    klick(px(0.02f, 0.98f));
    QCOMPARE(sheet()->BfMarkiert, uint16_t(0));
    QCOMPARE(fenster->StatusZeile->HintText, QStringLiteral("Kein Bahnhof angewählt"));

    // A double click with either button asks for the station information.
    for (Qt::MouseButton b : {Qt::RightButton, Qt::LeftButton}) {
      klick(bfPixel(2), b);
      QTest::mouseDClick(sheet(), b, {}, bfPixel(2));  // the second press
      QTest::mouseRelease(sheet(), b, {}, bfPixel(2));
    }
    QCOMPARE(skript.bfInfos, 2);
  }

  // The mark and the mode belong to the plan: "Neu", "Öffnen" and a drop clear them.
  void markeMitDemPlanWeg() {
    oeffnen(NetzPlan);
    markieren(6);
    QCOMPARE(sheet()->BfMarkiert, uint16_t(6));
    ScriptedMessageBoxes boxen;
    boxen.answer({IDNO, IDNO});
    fenster->SendCommand(Cmd::CMneu);
    QCOMPARE(sheet()->BfMarkiert, uint16_t(0));
    skript.linien.push_back({"L", 1});
    oeffnen(NetzPlan);
    netz()->CMLinieDazu();  // needs no database
    QCOMPARE(sheet()->Modus, TNetzSheet::LinienAnfang);
    fenster->WMDropFile({NetzPlan});
    QCOMPARE(sheet()->Modus, TNetzSheet::Normal);
    QCOMPARE(sheet()->BfMarkiert, uint16_t(0));
    boxen.clear();
    netz()->CMBahnhofLoeschen();
    QCOMPARE(boxen.last().caption, QStringLiteral("Idiot!"));
  }

  // A station waiting to be placed belongs to the open database: closing or
  // reopening it ends the placing, and the click then adds nothing.
  void datenbankWechselBeimSetzen() {
    datenbankOeffnen();
    skript.bahnhoefe.push_back(3);
    netz()->CMBahnhofDazu();
    QCOMPARE(sheet()->Modus, TNetzSheet::Setzen);
    fenster->SendCommand(Cmd::CMdb_close);
    QCOMPARE(sheet()->Modus, TNetzSheet::Normal);
    ScriptedMessageBoxes boxen;
    klick(px(0.5f, 0.5f));
    QCOMPARE(daten->NodesGetAnzahl(), uint16_t(0));
    QCOMPARE(int(boxen.boxes().size()), 0);

    datenbankOeffnen();
    skript.bahnhoefe.push_back(3);
    netz()->CMBahnhofDazu();
    datenbankOeffnen();  // the same file again: a new handle
    klick(px(0.5f, 0.5f));
    QCOMPARE(daten->NodesGetAnzahl(), uint16_t(0));
  }

  // The database file vanishes, or another program writes it anew, between
  // the command and the click: a whole station or a refusal, never half a one.
  void datenbankDateiAendertSich() {
    for (int fall = 0; fall < 2; ++fall) {
      const QString datei = ordner.filePath(QStringLiteral("weg%1.bf").arg(fall));
      QFile::remove(datei);
      QVERIFY(QFile::copy(QStringLiteral(FAHRPLAN_TEST_DATA "/ohnegleis.bf"), datei));
      QFile::setPermissions(datei, QFile::ReadOwner | QFile::WriteOwner);
      {
        ScriptedMessageBoxes vorher;
        vorher.answer(IDNO);
        fenster->SendCommand(Cmd::CMneu);
      }
      datenbankOeffnen(datei);
      skript.bahnhoefe.push_back(2);  // Vollhausen, one track
      netz()->CMBahnhofDazu();
      QCOMPARE(sheet()->Modus, TNetzSheet::Setzen);
      if (fall == 0) {
        QVERIFY(QFile::remove(datei));
      } else {
        QFile f(datei);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("BAHNHOF 1 Leerhausen Lrhsn\r\nSTRECKEN 2\r\n");
        f.flush();
        f.setFileTime(QDateTime::currentDateTime().addSecs(10), QFileDevice::FileModificationTime);
      }
      ScriptedMessageBoxes boxen;
      klick(px(0.5f, 0.5f));
      const uint16_t n = daten->NodesGetAnzahl();
      QVERIFY(n <= 1);
      if (n == 1) {
        QCOMPARE(daten->NetzGraph.GetKnoten(1)->Bahnhof.GetName(), std::string("Vollhausen"));
        QCOMPARE(daten->NetzGraph.GetKnoten(1)->Bahnhof.AnzahlGleise(), uint16_t(1));
      } else {
        QCOMPARE(boxen.last().text, QStringLiteral("Der Bahnhof ließ sich nicht ins Netz einfügen."));
      }
      fenster->SendCommand(Cmd::CMdb_close);
    }
  }

  // The house button of the bar adds a station also while a timetable window is active.
  void hausKnopf() {
    oeffnen(NetzPlan);
    datenbankOeffnen();
    markieren(1);
    TEditorFenster *f = fenster->EditorFenster(1);
    QVERIFY(f);
    f->SubWindow()->showNormal();
    fenster->ClientWindow()->setActiveSubWindow(f->SubWindow());
    QApplication::processEvents();
    QCOMPARE(fenster->ActiveChild(), static_cast<TFahrplanMDIchild *>(f));
    TSpeedButton *haus = nullptr;
    for (TSpeedButton *b : fenster->ButtonZeile->ButtonArray)
      if (b && b->cm == Cmd::CMBahnhofDazu) haus = b;
    QVERIFY(haus);
    skript.bahnhoefe.push_back(3);
    QTest::mouseClick(haus, Qt::LeftButton);
    QCOMPARE(sheet()->Modus, TNetzSheet::Setzen);
    klick(px(0.1f, 0.1f));
    QCOMPARE(daten->NodesGetAnzahl(), uint16_t(7));
    QVERIFY(daten->KanteZwischenKnoten(7, 1));
  }

  // Reversing swaps start and end once; the list and the picture stay.
  void umdrehenEinmal() {
    oeffnen(NetzPlan);
    QCOMPARE(linienEnden(rot), std::string("1-3"));
    TEditorFenster *f = fenster->EditorFenster(1);
    QVERIFY(f);
    const auto erster = f->Pfad().front();
    const QStringList liste = LinienListe(*daten);
    auswaehlen(0);
    netz()->CMLinieUmdrehen();
    QCOMPARE(linienEnden(rot), std::string("3-1"));
    QCOMPARE(f->Pfad().back(), erster);
    QCOMPARE(LinienListe(*daten), liste);
    QVERIFY(daten->GetVeraendert());
  }

  // The train being entered counts like the plan's trains: its station cannot
  // be deleted and keeps the tracks it uses.
  void eingabeZugZaehlt() {
    oeffnen(NetzPlan);
    QCOMPARE(MinGleisZahl(*sitzung, 6), uint16_t(0));
    QCOMPARE(MinGleisZahl(*sitzung, 2), uint16_t(1));  // RE_1
    modul().InsertZug.Start(1, "E");
    modul().InsertZug.EditierterZug.Halte.push_back(RHalt{ROrtRef{daten->NetzGraph.GetKnoten(6), 1}, 10, 12});
    QCOMPARE(MinGleisZahl(*sitzung, 6), uint16_t(1));
    markieren(6);
    ScriptedMessageBoxes boxen;
    netz()->CMBahnhofLoeschen();
    QCOMPARE(boxen.last().text, QStringLiteral("Es können keine Bahnhöfe gelöscht werden, durch die Züge verkehren!"));
    QCOMPARE(daten->NodesGetAnzahl(), uint16_t(6));
    QVERIFY(!modul().InsertZug.Idle());
    // Stopping elsewhere, the entry ends before the station goes.
    modul().InsertZug.EditierterZug.Halte.back().Ort.Knoten = daten->NetzGraph.GetKnoten(5);
    netz()->CMBahnhofLoeschen();
    QCOMPARE(daten->NodesGetAnzahl(), uint16_t(5));
    QVERIFY(modul().InsertZug.Idle());
  }

  // The station editor's copy of a plan station gives it back as it was.
  void planBahnhofHinUndZurueck() {
    oeffnen(NetzPlan);
    TBahnhof &bf = daten->NetzGraph.GetKnoten(2)->Bahnhof;
    bf.SetInfo(std::string("a\r\nb"));
    TBahnhof kopie;
    PlanBahnhofSchreiben(PlanBahnhofLesen(bf), kopie);
    QCOMPARE(std::memcmp(&kopie.Daten, &bf.Daten, sizeof bf.Daten), 0);
    QCOMPARE(kopie.AnzahlGleise(), bf.AnzahlGleise());
    QCOMPARE(FeldLesen(kopie.GetGleis(2)->Bezeichnung), FeldLesen(bf.GetGleis(2)->Bezeichnung));
    QCOMPARE(*kopie.GetInfo(), std::string("a\r\nb"));
  }

  // The station editor from the station information: the tracks trains use
  // are its minimum, and a change reaches the network window and the plan.
  void bahnhofEditieren() {
    oeffnen(NetzPlan);
    daten->ResetVeraendert();
    uint16_t min = 99;
    auto editor = [&](QWidget *, TBahnhof &bf, uint16_t m) {
      min = m;
      FeldSetzen(bf.Daten.KurzName, "Neu");
      return true;
    };
    QVERIFY(BahnhofEditieren(netz(), *sitzung, 1, editor));
    QCOMPARE(min, uint16_t(1));  // RE_1 starts on track 1
    QCOMPARE(NetzLabel(*daten, 1), QStringLiteral("Neu"));
    QVERIFY(daten->GetVeraendert());
    daten->ResetVeraendert();
    QVERIFY(!BahnhofEditieren(netz(), *sitzung, 6, [&](QWidget *, TBahnhof &, uint16_t m) {
      min = m;
      return false;
    }));
    QCOMPARE(min, uint16_t(0));
    QVERIFY(!daten->GetVeraendert());
  }

  // Colours on offer, the default name counted over plans, the name cut to 80.
  void linienDefinieren() {
    oeffnen(NetzPlan);
    daten->LinieDazu(4, 5, "t", tuerkis);
    daten->LinieDazu(1, 6, "b", braun);
    netz()->ListBoxFuellen();
    auswaehlen(2);  // blau, the third line in colour order
    QVERIFY(fenster->EditorFenster(3));
    netz()->CMLinieLoeschen();
    QCOMPARE(netz()->ListBox->count(), 5);
    RLinie l{};
    QCOMPARE(daten->GetLinie(blau, l), 0);
    const uint16_t zaehler = sitzung->LinieZaehler;
    skript.linien.push_back({QString(100, u'x'), 1});
    netz()->CMLinieDazu();
    QCOMPARE(skript.angeboteneFarben, QStringList{QStringLiteral("blau")});
    klick(bfPixel(3));
    klick(bfPixel(6));
    QCOMPARE(daten->GetLinie(blau, l), 1);
    QCOMPARE(FeldLesen(l.name), std::string(80, 'x'));
    QCOMPARE(sitzung->LinieZaehler, uint16_t(zaehler + 1));
    // Another plan does not start the count again.
    ScriptedMessageBoxes boxen;
    boxen.answer(IDNO);
    oeffnen(NetzPlan);
    netz()->CMLinieDazu();
    QCOMPARE(skript.vorgeschlagenerName, QStringLiteral("Linie #") + QString::number(zaehler + 1));
  }

  void linienInfo() {
    TLinienInfoDialog d(nullptr, RLinienInfo{QStringLiteral("Hauptbahn"), QStringLiteral("rot"), 3});
    d.show();
    QCOMPARE(d.windowTitle(), QStringLiteral("Einstellungen  -  Fahrplanlinie"));
    const std::pair<int, QString> texte[] = {{41, "Hauptbahn"}, {42, "rot"}, {44, "3"}, {45, "-- keine --"}};
    for (const auto &[id, text] : texte) QCOMPARE(qobject_cast<QLabel *>(FindControl(&d, id))->text(), text);
    KlickKnopf(&d, 48);
    QCOMPARE(d.result(), int(TDialog::IDOK));
    QVERIFY(d.ZumEditor);
    // A double click in the line list is the line information.
    oeffnen(NetzPlan);
    QListWidget *liste = netz()->ListBox;
    const QRect r = liste->visualItemRect(liste->item(1));
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(liste->viewport(), Qt::LeftButton, {}, r.center());
    QCOMPARE(skript.linienInfos, 1);
  }

  void infoTexte() {
    oeffnen(NetzPlan);
    // Bergstadt: 1-2 rot/grün/blau... edges in attach order.
    const RBfInfoTexte t = BfInfoTexte(*daten, 2);
    QCOMPARE(t.Name, QStringLiteral("Bergstadt"));
    QCOMPARE(t.Strecken, 4);
    QCOMPARE(t.Angeschlossen, 4);
    QCOMPARE(t.Linien, QStringLiteral("rot/blau/gelb, rot/blau, grün/gelb, grün"));
    QCOMPARE(BfLinienText(*daten, 6), QStringLiteral("-- keine --"));
    QCOMPARE(BfInfoTexte(*daten, 1).Regler, QStringLiteral("blau"));
  }

  // Seeded random commands and clicks of either button anywhere (outside the
  // sheet, on its border, on stations), with random database stations and
  // lines chosen: no internal error, and after every step the network is a
  // whole tree of whole stations and the mark names a station or none.
  void zufaelligeBedienung() {
    oeffnen(NetzPlan);
    datenbankOeffnen();
    std::mt19937 zufall(20261225);
    ScriptedMessageBoxes boxen;
    const uint16_t befehle[] = {201, 202, 203, 205, 206, 207, 209};
    const QSize s = sheet()->size();
    for (int schritt = 0; schritt < 400; ++schritt) {
      const unsigned w = zufall() % 10;
      if (w < 3) {
        skript.bahnhoefe.push_back(uint16_t(zufall() % 30));  // some do not exist
        skript.linien.push_back({QStringLiteral("L"), int(zufall() % 4)});
        if (netz()->ListBox->count() > 0) auswaehlen(int(zufall() % unsigned(netz()->ListBox->count())));
        fenster->NetzFenster->WMCommand(befehle[zufall() % 7]);
      } else {
        // Half of the clicks near a station, the others anywhere.
        const uint16_t n = daten->NodesGetAnzahl();
        const QPoint p =
            n > 0 && zufall() % 2 == 0
                ? bfPixel(uint16_t(1 + zufall() % n)) + QPoint(int(zufall() % 7) - 3, int(zufall() % 7) - 3)
                : QPoint(int(zufall() % unsigned(s.width() + 40)) - 20, int(zufall() % unsigned(s.height() + 40)) - 20);
        const Qt::MouseButton b = zufall() % 3 == 0 ? Qt::RightButton : Qt::LeftButton;
        if (w == 9) {
          QTest::mousePress(sheet(), b, {}, p);
          QTest::mouseMove(sheet(), p + QPoint(int(zufall() % 80) - 40, int(zufall() % 80) - 40));
          QTest::mouseRelease(sheet(), b, {}, p);
        } else {
          klick(p, b);
        }
      }
      const uint16_t n = daten->NodesGetAnzahl();
      QVERIFY2(n == 0 || daten->KantenGetAnzahl() == n - 1, qPrintable(QString::number(schritt)));
      QVERIFY(sheet()->BfMarkiert <= n);
      for (uint16_t i = 1; i <= n; ++i) {
        const TBahnhof &bf = daten->NetzGraph.GetKnoten(i)->Bahnhof;
        QVERIFY2(!bf.GetName().empty() && bf.AnzahlGleise() > 0, qPrintable(QString::number(schritt)));
      }
      QCOMPARE(netz()->ListBox->count(), int(LinienFarbenListe(*daten).size()));
    }
    QVERIFY(daten->NodesGetAnzahl() > 6);  // stations were added on the way
  }

  // A whole plan built in the editor: database, a chain with a branch, two
  // lines by clicks, a train, a reversed line, a deleted end station; saved
  // and loaded again.
  void ganzerPlan() {
    datenbankOeffnen();
    ScriptedMessageBoxes boxen;
    QCOMPARE(daten->NodesGetAnzahl(), uint16_t(0));
    setzen(1, px(0.1f, 0.5f));  // Lindenhafen Hbf, no connection
    QCOMPARE(fenster->StatusZeile->HintText, QStringLiteral("Bahnhof \"Lindenhafen Hbf\" gesetzt"));
    setzen(2, px(0.3f, 0.5f));  // each new one is marked: a chain
    setzen(3, px(0.5f, 0.5f));
    setzen(4, px(0.7f, 0.5f));
    setzen(5, px(0.9f, 0.3f));  // Krähenfurt: a branch
    markieren(4);
    setzen(9, px(0.9f, 0.7f));
    QCOMPARE(daten->NodesGetAnzahl(), uint16_t(6));
    QCOMPARE(daten->KantenGetAnzahl(), uint16_t(5));
    QCOMPARE(int(boxen.boxes().size()), 0);
    QVERIFY(daten->KanteZwischenKnoten(6, 4));
    QCOMPARE(daten->NetzGraph.GetKnoten(4)->Bahnhof.AnzahlGleise(), uint16_t(6));
    QVERIFY(daten->NetzGraph.GetKnoten(1)->Bahnhof.GetInfo());

    // Lindenhafen has one line connection and it is used.
    markieren(1);
    netz()->CMBahnhofDazu();
    QCOMPARE(boxen.last().text,
             QStringLiteral("Lindenhafen Hbf hat nicht genug Strecken, um den neuen Bahnhof anzufügen"));

    // Two lines, each with its timetable window at once.
    const uint16_t zaehler = sitzung->LinieZaehler;
    skript.linien.push_back({"Hauptbahn", 1});  // rot
    netz()->CMLinieDazu();
    QCOMPARE(skript.vorgeschlagenerName, QStringLiteral("Linie #") + QString::number(zaehler));
    QCOMPARE(skript.angeboteneFarben.size(), 6);
    klick(bfPixel(1));
    QCOMPARE(fenster->StatusZeile->HintText, QStringLiteral("Linienstart in \"Lindenhafen Hbf\""));
    klick(bfPixel(5));
    skript.linien.push_back({"Nebenbahn", 1});  // grün, the first free one now
    netz()->CMLinieDazu();
    QCOMPARE(skript.angeboteneFarben.first(), QStringLiteral("grün"));
    QCOMPARE(skript.vorgeschlagenerName, QStringLiteral("Linie #") + QString::number(zaehler + 1));
    klick(bfPixel(2));
    klick(bfPixel(4));
    QCOMPARE(netz()->ListBox->count(), 2);
    QCOMPARE(netz()->ListBox->item(1)->text(), QStringLiteral("Nebenbahn \tgrün"));
    QVERIFY(fenster->EditorFenster(1) && fenster->EditorFenster(2));
    QCOMPARE(fenster->EditorFenster(1)->AnzahlBahnhoefe(), 5);
    QCOMPARE(int(boxen.boxes().size()), 1);

    // A train in the first line's window: start, stop, end.
    TEditorFenster *f = fenster->EditorFenster(1);
    f->SubWindow()->showNormal();
    f->SubWindow()->resize(648, 530);
    fenster->ClientWindow()->setActiveSubWindow(f->SubWindow());
    QApplication::processEvents();
    auto punkt = [&](uint16_t station, int zeit) {
      return QPoint(f->Sheet->Ort2X(ROrtRef{f->Pfad().at(station - 1), 1}), f->Umrechner.Zeit2Y(zeit));
    };
    auto eingeben = [&](QPoint p) {
      QTest::mousePress(f->Sheet->Client(), Qt::LeftButton, {}, p);
      QTest::mouseRelease(f->Sheet->Client(), Qt::LeftButton, {}, p);
    };
    modul().InsertZug.Start(2, "G\xfcterzug");  // Windows-1252
    eingeben(punkt(1, 30));
    eingeben(punkt(2, 40));
    eingeben(punkt(2, 42));
    eingeben(punkt(3, 50));
    modul().CMZugFertig(f);
    QCOMPARE(daten->ZuegeGetAnzahl(), uint16_t(1));
    QCOMPARE(int(boxen.boxes().size()), 1);

    // Reverse the second line, then delete the end station without a line.
    auswaehlen(1);
    netz()->CMLinieUmdrehen();
    QCOMPARE(linienEnden(gruen), std::string("4-2"));
    markieren(6);
    netz()->CMBahnhofLoeschen();
    QCOMPARE(daten->NodesGetAnzahl(), uint16_t(5));
    QCOMPARE(sheet()->BfMarkiert, uint16_t(4));  // its neighbour
    // Deleting a line closes its window.
    auswaehlen(1);
    netz()->CMLinieLoeschen();
    QCOMPARE(netz()->ListBox->count(), 1);
    QVERIFY(!fenster->EditorFenster(2));
    loescheVerzoegert();

    const QString datei = ordner.filePath(QStringLiteral("neu.pln"));
    {
      ScriptedFileDialogs dialoge;
      dialoge.answer(datei);
      fenster->SendCommand(Cmd::CMFileSaveAs);
    }
    QVERIFY(!daten->GetVeraendert());
    QCOMPARE(int(boxen.boxes().size()), 1);

    TFahrplanDaten gelesen;
    QVERIFY(gelesen.DateiLaden(QFile::encodeName(datei).toStdString()));
    QCOMPARE(gelesen.NodesGetAnzahl(), uint16_t(5));
    for (uint16_t i = 1; i <= 5; ++i) {
      RBahnhofsDaten a{}, b{};
      daten->GetBahnhofsDaten(i, a);
      gelesen.GetBahnhofsDaten(i, b);
      QCOMPARE(FeldLesen(b.Name), FeldLesen(a.Name));
      QCOMPARE(gelesen.GetAnzahlGleise(i), daten->GetAnzahlGleise(i));
      RRelPunkt pa{}, pb{};
      daten->GetBahnhofsRelPunkt(i, pa);
      gelesen.GetBahnhofsRelPunkt(i, pb);
      QVERIFY(std::abs(pa.x - pb.x) < 1e-4f && std::abs(pa.y - pb.y) < 1e-4f);
    }
    RLinie l{};
    QCOMPARE(gelesen.GetLinie(rot, l), 1);
    QCOMPARE(FeldLesen(l.name), std::string("Hauptbahn"));
    QCOMPARE(gelesen.ZuegeGetAnzahl(), uint16_t(1));
    QCOMPARE(gelesen.GetZugWaypointsAnzahl(1), 3);

    oeffnen(datei);
    QCOMPARE(daten->NodesGetAnzahl(), uint16_t(5));
    QCOMPARE(netz()->ListBox->count(), 1);
    QVERIFY(fenster->EditorFenster(1));
  }
};

REGISTER_TEST(NetzBearbeitenTest);
#include "netzbearbeiten_test.moc"
