// The track occupancy window in the editor: opened from the network and from a
// timetable window, a drag onto another track as one undo step, undone and
// redone, the window following the plan and closing with its station.
#include <QApplication>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTest>

#include "gleisbelegungfenster.h"
#include "gleisbelegunghilfe.h"
#include "netzfenster.h"
#include "platform/profile.h"
#include "platform/tests/testregistry.h"
#include "sitzung.h"
#include "testhilfe.h"

namespace {

// Adorf (2 tracks) - Bstadt (3 tracks) - Cdorf (1 track, no trains); the line
// rot from Adorf to Bstadt. IC 1 stays in Bstadt on track 1 8:10..8:20, RB 2
// on track 2 7:30..9:05.
const char *const Plan =
    "Fahrplan-Dateiformat V0.2\r\n\r\n[Knoten]\r\n"
    "BAHNHOF 0.20000/0.50000 Adorf Adf\r\nSTRECKEN 2\r\nGLEIS 1 100\r\nGLEIS 2 100\r\n\r\n"
    "BAHNHOF 0.50000/0.50000 Bstadt Bst\r\nSTRECKEN 3\r\nGLEIS 1 100\r\nGLEIS 2 100\r\nGLEIS Gl_3 80\r\n\r\n"
    "BAHNHOF 0.80000/0.50000 Cdorf Cdf\r\nGLEIS 1 100\r\n\r\n"
    "[Kanten]\r\nLibEdge 2 1\r\nLibEdge 3 2\r\n\r\n"
    "[Linien]\r\nLINE rot Hauptbahn 1 2\r\n\r\n"
    "[Zuege]\r\n"
    "ZUG blau IC_1\r\nSTART 1,1 480\r\nMITTE 2,1 490 500\r\nENDE 1,2 540\r\n\r\n"
    "ZUG braun RB_2\r\nSTART 1,2 440\r\nMITTE 2,2 450 545\r\nENDE 1,1 580\r\n";

}  // namespace

class GleisbelegungEditorTest : public EditorProgrammTest {
  Q_OBJECT
  QTemporaryDir dir;

  std::vector<TGleisbelegungFenster *> charts() {
    std::vector<TGleisbelegungFenster *> v;
    for (QMdiSubWindow *s : fenster->ClientWindow()->subWindowList())
      if (auto *g = qobject_cast<TGleisbelegungFenster *>(s->widget())) v.push_back(g);
    return v;
  }

 private slots:
  void init() {
    QFile::remove(platform::profilePath(QStringLiteral("FAHRPLAN.INI")));
    starten();
    fenster->resize(1100, 800);
    fenster->show();
    QFile f(dir.filePath("gleise.pln"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(Plan);
    f.close();
    oeffnen(dir.filePath("gleise.pln"));
    QCOMPARE(daten->ZuegeGetAnzahl(), uint16_t{2});
  }
  void cleanup() { beenden(); }

  void ziehenMitRueckgaengigUndWiederherstellen() {
    // Strg and a double click on Bstadt in the network.
    TNetzFenster *netz = sitzung->NetzFenster();
    QVERIFY(netz);
    RRelPunkt ort{};
    daten->GetBahnhofsRelPunkt(2, ort);
    const QPoint bst = RelZuPixel(ort, netz->Sheet->size());
    QTest::mouseClick(netz->Sheet, Qt::LeftButton, {}, bst);
    QTest::mouseDClick(netz->Sheet, Qt::LeftButton, Qt::ControlModifier, bst);
    warten();
    QCOMPARE(charts().size(), std::size_t{1});
    TGleisbelegungFenster *f = charts().front();
    f->SubWindow()->resize(700, 520);
    warten();
    QCOMPARE(f->windowTitle(), QString::fromUtf8("Gleisbelegung – Bstadt"));

    // IC 1 onto Gl 3: one step; the plan and the chart follow.
    QTest::mousePress(f->Sheet, Qt::LeftButton, {}, Punkt(*f, 1, 497));
    QTest::mouseMove(f->Sheet, Punkt(*f, 2, 497));
    QVERIFY(f->Modell().Konflikt(0));
    QCOMPARE(GleisVon(*daten, 1, 2), uint16_t{1});
    QVERIFY(!daten->KannRueckgaengig());
    QTest::mouseMove(f->Sheet, Punkt(*f, 3, 497));
    QTest::mouseRelease(f->Sheet, Qt::LeftButton, {}, Punkt(*f, 3, 497));
    warten();
    QCOMPARE(GleisVon(*daten, 1, 2), uint16_t{3});
    QVERIFY(daten->KannRueckgaengig());
    QCOMPARE(f->Modell().HalteAufGleis(3).size(), std::size_t{1});
    QCOMPARE(QString::fromLatin1(daten->RueckgaengigName()),
             QString::fromLatin1("Zug \x84IC 1\x93 in Bstadt auf Gleis Gl 3"));

    QVERIFY(daten->Rueckgaengig());
    warten();
    QCOMPARE(GleisVon(*daten, 1, 2), uint16_t{1});
    QCOMPARE(f->Modell().HalteAufGleis(3).size(), std::size_t{0});
    QCOMPARE(f->Modell().HalteAufGleis(1).size(), std::size_t{1});
    QVERIFY(daten->Wiederherstellen());
    warten();
    QCOMPARE(GleisVon(*daten, 1, 2), uint16_t{3});
    QCOMPARE(f->Modell().HalteAufGleis(3).size(), std::size_t{1});

    // A drag onto the header changes nothing.
    QTest::mousePress(f->Sheet, Qt::LeftButton, {}, Punkt(*f, 3, 497));
    QTest::mouseMove(f->Sheet, Punkt(*f, 1, 497));
    QTest::mouseRelease(f->Sheet, Qt::LeftButton, {}, QPoint(Punkt(*f, 1, 497).x(), 3));
    warten();
    QCOMPARE(GleisVon(*daten, 1, 2), uint16_t{3});
    QVERIFY(!daten->KannWiederherstellen());

    // A double click marks the train in the timetable windows, which show its stop's time.
    TEditorFenster *e = fenster->EditorFenster(1);
    QVERIFY(e);
    e->Vertical->SetPosition(15);
    QTest::mouseDClick(f->Sheet, Qt::LeftButton, {}, Punkt(*f, 2, 500));
    QCOMPARE(modul().MarkierterZug(), uint16_t{2});
    QCOMPARE(int(e->Vertical->Position), 6);  // RB 2 arrives at 7:30
    if (qEnvironmentVariableIsSet("FAHRPLAN_BILDER")) {
      e = aktivieren(1);
      e->grab().save(qEnvironmentVariable("FAHRPLAN_BILDER") + "/markiert.png");
    }
  }

  void ausDemFahrplanfensterUndFolgen() {
    // Strg and a click on Bstadt in the timetable window's header band.
    TEditorFenster *e = aktivieren(1);
    QVERIFY(e);
    const int x = e->Sheet->Knoten2leftX(e->Pfad().at(1)) + 20;
    QTest::mouseClick(e, Qt::LeftButton, Qt::ControlModifier, QPoint(x, 14));
    warten();
    QCOMPARE(charts().size(), std::size_t{1});
    // And the menu command with the mouse last over Adorf's column.
    e = aktivieren(1);
    QTest::mouseMove(e->Sheet->Client(), QPoint(e->Sheet->Knoten2leftX(e->Pfad().at(0)), 100));
    e->WMCommand(CM_GLEISBELEGUNG);
    warten();
    QCOMPARE(charts().size(), std::size_t{2});
    TGleisbelegungFenster *bst = nullptr, *adf = nullptr;
    for (TGleisbelegungFenster *c : charts()) (c->Bahnhof() == 2 ? bst : adf) = c;
    QVERIFY(bst && adf && adf->Bahnhof() == 1);
    if (qEnvironmentVariableIsSet("FAHRPLAN_BILDER"))
      fenster->grab().save(qEnvironmentVariable("FAHRPLAN_BILDER") + "/gleisbelegung_editor.png");

    // Tracks taken from Bstadt: RB 2's stop on track 2 stands among the bad places.
    TBahnhof &b = daten->NetzGraph.GetKnoten(2)->Bahnhof;
    b.KillGleise();
    b.AppendGleis("1", 100);
    daten->NetzVeraendert();
    warten();
    QCOMPARE(bst->Modell().AnzahlGleise(), uint16_t{1});
    QVERIFY(bst->Modell().HatFehlerhafte());

    // A station that goes closes its window; a new plan closes all.
    warten();
    auto *cdf = GleisbelegungOeffnen(*sitzung, 3);
    QVERIFY(cdf);
    warten();
    QCOMPARE(charts().size(), std::size_t{3});
    QVERIFY(daten->KnotenLoeschen(3));
    daten->NetzVeraendert();
    warten();
    QCOMPARE(charts().size(), std::size_t{2});
    daten->ReInit();
    warten();
    QCOMPARE(charts().size(), std::size_t{0});
  }
};

REGISTER_TEST(GleisbelegungEditorTest);
#include "gleisbelegung_test.moc"
