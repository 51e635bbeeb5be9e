// The editor session: what a window that follows the plan is told, and that
// the frame's windows hang on the session.
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <vector>

#include "fahrplandaten.h"
#include "platform/tests/testregistry.h"
#include "testhilfe.h"
#include "testzuege.h"

namespace {

const QString DemoPlan = QStringLiteral(FAHRPLAN_SOURCE_DIR "/samples/demo.pln");

// Counts of the session's signals during one action, in the order
// Zuege, Netz, Plan, Schliesst, Gewechselt.
using TZaehler = std::vector<int>;

}  // namespace

class SitzungTest : public EditorProgrammTest {
  Q_OBJECT

  TZaehler zaehlen(const std::function<void()> &tun) {
    QSignalSpy zuege(sitzung.get(), &TEditorSitzung::ZuegeGeaendert);
    QSignalSpy netz(sitzung.get(), &TEditorSitzung::NetzGeaendert);
    QSignalSpy plan(sitzung.get(), &TEditorSitzung::PlanGeaendert);
    QSignalSpy schliesst(sitzung.get(), &TEditorSitzung::PlanSchliesst);
    QSignalSpy gewechselt(sitzung.get(), &TEditorSitzung::PlanGewechselt);
    tun();
    return {int(zuege.count()), int(netz.count()), int(plan.count()), int(schliesst.count()), int(gewechselt.count())};
  }

 private slots:
  void init() {
    starten();
    BahnhoefeDazu(*daten, {2, 2, 2});
    ZugDazu(*daten, rf_blau, "IC 1", {{1, 1, 480, 480}, {2, 1, 490, 492}, {3, 1, 510, 510}});
    daten->Abgleichen();
  }
  void cleanup() { beenden(); }

  // Each kind of change and each change of plan, and what follows it.
  void signale() {
    const struct {
      const char *was;
      std::function<void(TEditorSitzung &)> tun;
      TZaehler erwartet;
    } faelle[] = {
        {"Zug verschoben",
         [](TEditorSitzung &s) {
           s.Plan().VerschiebZug(1, 5);
           s.Plan().ZuegeVeraendert();
         },
         {1, 0, 1, 0, 0}},
        {"Bahnhof dazu",
         [](TEditorSitzung &s) {
           s.Plan().KnotenDazu(RRelPunkt{0.9f, 0.9f}, 3);
           s.Plan().NetzVeraendert();
         },
         {0, 1, 1, 0, 0}},
        {"Linie dazu",
         [](TEditorSitzung &s) {
           s.Plan().LinieDazu(1, 3, "L", rot);
           s.Plan().LinienVeraendert();
         },
         {0, 1, 1, 0, 0}},
        {"Rueckgaengig eines Zuges",
         [](TEditorSitzung &s) {
           s.Plan().VerschiebZug(1, 5);
           s.Plan().ZuegeVeraendert();
           s.Plan().Abgleichen();
           s.Plan().Rueckgaengig();
         },
         {2, 0, 2, 0, 0}},
        {"Rueckgaengig eines Bahnhofs",
         [](TEditorSitzung &s) {
           s.Plan().KnotenDazu(RRelPunkt{0.9f, 0.9f}, 3);
           s.Plan().NetzVeraendert();
           s.Plan().Abgleichen();
           s.Plan().Rueckgaengig();
         },
         {0, 2, 2, 0, 0}},
        {"neuer Plan", [](TEditorSitzung &s) { s.Plan().ReInit(); }, {0, 0, 0, 1, 1}},
        {"Plan geladen", [](TEditorSitzung &s) { QVERIFY(s.Plan().DateiLaden(DemoPlan)); }, {0, 0, 0, 1, 1}},
    };
    for (const auto &f : faelle) {
      cleanup();
      init();
      QCOMPARE(zaehlen([&] { f.tun(*sitzung); }), f.erwartet);
    }
  }

  // The frame's windows are the session's: the lines' windows come and go
  // with the frame, the network window is known while the frame lives.
  void rahmen() {
    QCOMPARE(sitzung->Rahmen(), static_cast<TNewMDIWindow *>(fenster.get()));
    QCOMPARE(sitzung->NetzFenster(), fenster->NetzFenster);
    QVERIFY(sitzung->Linien());
    QVERIFY(daten->DateiLaden(DemoPlan));
    QVERIFY(sitzung->EditorFenster(1));
    QCOMPARE(sitzung->EditorFenster(1), fenster->EditorFenster(1));
    fenster.reset();
    QVERIFY(!sitzung->Rahmen());
    QVERIFY(!sitzung->Linien());
    QVERIFY(!sitzung->NetzFenster());
    QVERIFY(!sitzung->EditorFenster(1));
    // The plan stays with the session and can be changed without windows.
    daten->VerschiebZug(1, 1);
    daten->ZuegeVeraendert();
    QVERIFY(daten->GetVeraendert());
  }
};

REGISTER_TEST(SitzungTest);
#include "sitzung_test.moc"
