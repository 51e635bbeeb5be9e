// The timetable windows inside the editor: one per line of the loaded plan,
// following the document, reached through the frame's menu and button bar.
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

#include "datenbank.h"
#include "editordaten.h"
#include "editoren.h"
#include "editorfenster.h"
#include "einstellungen.h"
#include "farben.h"
#include "hauptfen.h"
#include "modul.h"
#include "netzfenster.h"
#include "platform/filedialog.h"
#include "platform/messagebox.h"
#include "platform/profile.h"
#include "platform/tests/testregistry.h"
#include "testhilfe.h"
#include "uikit/dialog.h"
#include "uikit/statuszeile.h"
#include "zeichnen.h"

using namespace platform;

namespace {

const QString DemoPlan = QStringLiteral(FAHRPLAN_SOURCE_DIR "/samples/demo.pln");
const QString NetzPlan = QStringLiteral(FAHRPLAN_TEST_DATA "/netz.pln");

void loescheVerzoegert() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// The document windows in the frame's area that are timetable windows.
QList<TEditorFenster *> editorFenster(TFenster &f) {
  QList<TEditorFenster *> l;
  for (QMdiSubWindow *w : f.ClientWindow()->subWindowList())
    if (auto *e = qobject_cast<TEditorFenster *>(w->widget())) l << e;
  return l;
}

// The bar button sending the command.
TSpeedButton *knopf(TFenster &f, uint16_t cm) {
  for (TSpeedButton *b : f.ButtonZeile->ButtonArray)
    if (b && b->cm == cm) return b;
  return nullptr;
}

}  // namespace

class EditorenTest : public EditorProgrammTest {
  Q_OBJECT

  void starten() {
    EditorProgrammTest::starten();
    fenster->resize(1000, 760);
    fenster->show();
    QApplication::processEvents();
  }
  static void klick(TEditorFenster *f, QPoint p) {
    QTest::mousePress(f->Sheet->Client(), Qt::LeftButton, {}, p);
    QTest::mouseRelease(f->Sheet->Client(), Qt::LeftButton, {}, p);
  }

 private slots:
  void init() {
    QFile::remove(profilePath(QStringLiteral("FAHRPLAN.INI")));
    starten();
  }
  void cleanup() {
    // The frame takes every timetable window with it; the session's module outlives it.
    fenster.reset();
    loescheVerzoegert();
    QCOMPARE(int(modul().Fenster().size()), 0);
    QCOMPARE(modul().InsertZug.Status, es_nix);
    beenden();
  }

  void ladenUeberDasBasisdokument() {
    // Loading through the plan document's own interface also gives every line its window.
    TFahrplanDaten &basis = *daten;
    const QByteArray pfad = QFile::encodeName(DemoPlan);
    QVERIFY(basis.DateiLaden(std::string_view(pfad.constData(), size_t(pfad.size()))));
    QCOMPARE(editorFenster(*fenster).size(), 3);
  }

  void einFensterJeLinie() {
    QVERIFY(editorFenster(*fenster).isEmpty());
    oeffnen(DemoPlan);
    QCOMPARE(fenster->windowTitle(), "Fahrplan-Editor <" + DemoPlan + ">");
    const QList<TEditorFenster *> fl = editorFenster(*fenster);
    QCOMPARE(fl.size(), 3);
    QCOMPARE(sitzung->Linien()->Lines.GetAnzahl(), uint16_t(3));
    const struct {
      const char *titel, *klasse;
    } erwartet[] = {{"Fahrplan - Hauptstrecke", "Editor_rot"},
                    {"Fahrplan - Nebenbahn Quellental", "Editor_grün"},
                    {"Fahrplan - Lindenhafen - Quellental", "Editor_blau"}};
    for (uint16_t i = 1; i <= 3; ++i) {
      TEditorFenster *f = fenster->EditorFenster(i);
      QVERIFY(fl.contains(f));
      QCOMPARE(f->SubWindow()->windowTitle(), QString::fromUtf8(erwartet[i - 1].titel));
      QCOMPARE(f->GetClassName(), QString::fromUtf8(erwartet[i - 1].klasse));
      QVERIFY(f->SubWindow()->isMinimized());
      QVERIFY(f->AnzahlBahnhoefe() >= 2);
    }
    QVERIFY(!daten->GetVeraendert());

    // A train entry does not survive the end of the plan; the windows go with their lines.
    modul().InsertZug.Start(1, "x");
    fenster->SendCommand(Cmd::CMneu);
    loescheVerzoegert();
    QCOMPARE(modul().InsertZug.Status, es_nix);
    QVERIFY(editorFenster(*fenster).isEmpty());
    QCOMPARE(sitzung->Linien()->Lines.GetAnzahl(), uint16_t(0));
    QCOMPARE(fenster->ClientWindow()->subWindowList().size(), 1);  // the network window

    // Another plan gets the windows of its own lines.
    oeffnen(DemoPlan);
    qputenv("FAHRPLAN_DEBUG_PLAN", NetzPlan.toLocal8Bit());
    fenster->SendCommand(Cmd::CMDebugStandart);
    qunsetenv("FAHRPLAN_DEBUG_PLAN");
    loescheVerzoegert();
    QStringList titel;
    for (TEditorFenster *f : editorFenster(*fenster)) titel << f->SubWindow()->windowTitle();
    titel.sort();
    QCOMPARE(titel, (QStringList{"Fahrplan - Eilstrecke", "Fahrplan - Hauptbahn", "Fahrplan - Nordast",
                                 "Fahrplan - Querbahn"}));

    // A file that fails to load leaves an empty plan without timetable windows.
    QTemporaryDir tmp;
    const QString kaputt = tmp.filePath(QStringLiteral("kaputt.pln"));
    QFile f(kaputt);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("[Knoten]\r\nBAHNHOF Unsinn\r\n");
    f.close();
    ScriptedMessageBoxes boxen;
    oeffnen(kaputt);
    loescheVerzoegert();
    QVERIFY(!boxen.boxes().empty());
    QVERIFY(editorFenster(*fenster).isEmpty());
    QCOMPARE(fenster->windowTitle(), QStringLiteral("Fahrplan-Editor"));
  }

  // Restored or maximised as the user does it, with nothing else: the window
  // lays out its columns and gets a usable size inside the document area.
  void wiederherstellen() {
    oeffnen(DemoPlan);
    const QRect bereich(QPoint(0, 0), fenster->ClientWindow()->viewport()->size());
    for (uint16_t nr : {1, 2}) {
      TEditorFenster *f = fenster->EditorFenster(nr);
      f->SubWindow()->showNormal();
      QApplication::processEvents();
      QVERIFY2(f->Sheet->SpaltenArray.GetAnzahl() > 2, qPrintable(QString::number(nr)));
      QVERIFY(f->SubWindow()->width() >= bereich.width() * 3 / 4);
      QVERIFY(f->SubWindow()->height() >= bereich.height() * 3 / 4);
      QVERIFY(bereich.contains(f->SubWindow()->geometry()));
      QCOMPARE(f->Sheet->width(), f->width() - f->FarbBalken->width() - 39);
    }
    QVERIFY(fenster->EditorFenster(1)->SubWindow()->pos() != fenster->EditorFenster(2)->SubWindow()->pos());
    // Minimised again and restored: the normal size the user gave stays.
    TEditorFenster *f = fenster->EditorFenster(1);
    f->SubWindow()->resize(500, 400);
    f->SubWindow()->showMinimized();
    QApplication::processEvents();
    f->SubWindow()->showNormal();
    QApplication::processEvents();
    QCOMPARE(f->SubWindow()->size(), QSize(500, 400));
    QVERIFY(f->Sheet->SpaltenArray.GetAnzahl() > 2);
    TEditorFenster *g = fenster->EditorFenster(3);
    g->SubWindow()->showMaximized();
    QApplication::processEvents();
    QVERIFY(g->Sheet->SpaltenArray.GetAnzahl() > 2);
    QCOMPARE(g->Sheet->width(), g->width() - g->FarbBalken->width() - 39);
  }

  // "Fenster > nebeneinander" tiles at once, a maximised timetable window too.
  void nebeneinanderMitMaximiertemFenster() {
    oeffnen(DemoPlan);
    TEditorFenster *a = fenster->EditorFenster(1), *b = fenster->EditorFenster(2);
    b->SubWindow()->showNormal();
    QApplication::processEvents();
    a->SubWindow()->showMaximized();
    fenster->ClientWindow()->setActiveSubWindow(a->SubWindow());
    QApplication::processEvents();
    QVERIFY(a->SubWindow()->isMaximized());
    fenster->SendCommand(CM_TILECHILDREN);
    QApplication::processEvents();
    const QRect bereich(QPoint(0, 0), fenster->ClientWindow()->viewport()->size());
    QVERIFY(!a->SubWindow()->isMaximized());
    QVERIFY(!b->SubWindow()->isMaximized());
    const QRect ra = a->SubWindow()->geometry(), rb = b->SubWindow()->geometry();
    QVERIFY(bereich.contains(ra) && bereich.contains(rb));
    QVERIFY(!ra.intersects(rb));
    // Side by side (with the network window): each about a third of the area.
    QVERIFY(ra.width() * ra.height() + rb.width() * rb.height() >= bereich.width() * bereich.height() / 2);
    QVERIFY(a->Sheet->SpaltenArray.GetAnzahl() > 2);
    QCOMPARE(a->Sheet->width(), a->width() - a->FarbBalken->width() - 39);
  }

  void zugUeberMenueUndButtonZeile() {
    oeffnen(DemoPlan);
    const uint16_t vorher = daten->ZuegeGetAnzahl();
    TEditorFenster *f = aktivieren(1);
    QVERIFY(f);
    QCOMPARE(fenster->ActiveChild(), static_cast<TFahrplanMDIchild *>(f));
    QVERIFY(f->Sheet->SpaltenArray.GetAnzahl() > 2);

    // The local menu "EDITORFENSTER" stands in the menu bar as "&Bearbeiten".
    QMenu *bearbeiten = nullptr;
    for (QAction *a : fenster->menuBar()->actions())
      if (a->text() == QStringLiteral("&Bearbeiten")) bearbeiten = a->menu();
    QVERIFY(bearbeiten);
    // Undo and redo first (nothing to take back after loading), then the local items.
    const QList<QAction *> punkte = bearbeiten->actions();
    QCOMPARE(punkte.size(), 11);
    QCOMPARE(punkte[0]->text(), QStringLiteral("&Rückgängig\tStrg+Z"));
    QCOMPARE(punkte[1]->text(), QStringLiteral("&Wiederherstellen\tStrg+Y"));
    QVERIFY(!punkte[0]->isEnabled() && !punkte[1]->isEnabled() && punkte[2]->isSeparator());
    for (QAction *a : punkte.mid(3)) QVERIFY2(a->isEnabled(), qPrintable(a->text()));
    fenster->WMMenueSelect(302, 0, bearbeiten);
    QCOMPARE(fenster->StatusZeile->HintText,
             QStringLiteral("Eingabe des neuen Zuges abbrechen, nicht in Fahrplan übernehmen"));

    // "Zug &starten" asks for name and colour.
    QStringList gesehen;
    QTimer::singleShot(0, [&] {
      QWidget *d = QApplication::activeModalWidget();
      QVERIFY(d);
      auto *liste = qobject_cast<QListWidget *>(FindControl(d, 104));
      auto *edit = qobject_cast<QLineEdit *>(FindControl(d, 103));
      gesehen << d->windowTitle() << qobject_cast<QLabel *>(FindControl(d, 101))->text()
              << qobject_cast<QLabel *>(FindControl(d, 102))->text() << edit->text().left(5)
              << QString::number(liste->count()) << liste->item(5)->text() << liste->currentItem()->text();
      edit->setText(QStringLiteral("Nachtzug 1"));
      liste->setCurrentRow(2);
      qobject_cast<QPushButton *>(FindControl(d, 1))->click();
    });
    bearbeiten->actions().at(3)->trigger();
    QCOMPARE(gesehen, (QStringList{"Zug starten", "Zugname:", "Reglerfarbe", "Zug #", "6", "violett", "keine"}));
    QCOMPARE(modul().InsertZug.Status, es_start);

    // Start, arrival at the next station, departure from there, arrival at the third.
    ScriptedMessageBoxes boxen;
    klick(f, punkt(f, 1, 1, 30));
    QCOMPARE(fenster->StatusZeile->HintText, QStringLiteral("Start in Lindenhafen Hbf auf Gleis Gleis 1 um 0h 30min"));
    klick(f, punkt(f, 2, 1, 40));
    klick(f, punkt(f, 2, 1, 42));
    klick(f, punkt(f, 3, 1, 50));
    QCOMPARE(modul().InsertZug.Status, es_weiter);
    QTest::mouseClick(knopf(*fenster, Cmd::CMZugFertig), Qt::LeftButton);
    QCOMPARE(modul().InsertZug.Status, es_nix);
    QCOMPARE(boxen.boxes().size(), size_t(0));

    QCOMPARE(daten->ZuegeGetAnzahl(), uint16_t(vorher + 1));
    const TZug *z = daten->ZugArray.GetZug(daten->ZuegeGetAnzahl());
    QCOMPARE(z->GetName(), std::string("Nachtzug 1"));
    QCOMPARE(int(z->GetRegler()), int(rf_braun));
    QCOMPARE(z->GetAnzahl(), uint16_t(3));
    QCOMPARE(z->GetRec(1)->abZeit, TZeit(30));
    QCOMPARE(z->GetRec(2)->anZeit, TZeit(40));
    QCOMPARE(z->GetRec(2)->abZeit, TZeit(42));
    QCOMPARE(z->GetRec(3)->anZeit, TZeit(50));
    QVERIFY(daten->GetVeraendert());

    // "Zug &fertig" with nothing entered, from the bar.
    QTest::mouseClick(knopf(*fenster, Cmd::CMZugFertig), Qt::LeftButton);
    QCOMPARE(boxen.last().caption, QStringLiteral("Eingabefehler!"));
    QCOMPARE(boxen.last().text, QStringLiteral("Sie haben doch gar keinen Zug in der Mache!?!"));
    QCOMPARE(boxen.last().owner, f->SubWindow());  // over the timetable window

    // The active window goes with the plan, and its menu with it.
    boxen.answer(IDNO);
    fenster->SendCommand(Cmd::CMneu);
    loescheVerzoegert();
    QApplication::processEvents();
    QCOMPARE(boxen.last().caption, QStringLiteral("Achtung!"));
    QVERIFY(editorFenster(*fenster).isEmpty());
    int menues = 0;
    for (QAction *a : fenster->menuBar()->actions())
      if (a->text() == QStringLiteral("&Bearbeiten")) ++menues;
    QVERIFY(menues <= 1);
    QVERIFY(!fenster->MenuAction(CM_ZUGSTARTEN));
  }

  // A stop moved with the mouse changes the document's train, and the plan counts as changed.
  void abfahrtZiehen() {
    oeffnen(DemoPlan);
    TEditorFenster *f = aktivieren(1);
    QVERIFY(f);
    const TZug *z = daten->ZugArray.GetZug(1);
    QCOMPARE(z->GetName(), std::string("RB 6201"));
    QCOMPARE(z->GetRec(1)->abZeit, TZeit(305));
    ScriptedMessageBoxes boxen;
    boxen.answer(IDOK);  // should the check find something
    QTest::mousePress(f->Sheet->Client(), Qt::LeftButton, {}, punkt(f, 1, 1, 308));
    QVERIFY2(fenster->StatusZeile->HintText.startsWith(QStringLiteral("Abfahrt von RB 6201 um 5h 05min")),
             qPrintable(fenster->StatusZeile->HintText));
    QTest::mouseMove(f->Sheet->Client(), punkt(f, 1, 1, 310));
    QTest::mouseRelease(f->Sheet->Client(), Qt::LeftButton, {}, punkt(f, 1, 1, 310));
    QCOMPARE(z->GetRec(1)->abZeit, TZeit(307));
    QCOMPARE(z->GetRec(1)->anZeit, TZeit(307));  // the first stop's arrival follows
    QVERIFY(daten->GetVeraendert());
    QCOMPARE(boxen.unscripted(), 0);
  }

  // The train entry is one for the whole program: the bar starts and ends it
  // also while the network window is the active one.
  void buttonZeileOhneEditorFenster() {
    oeffnen(DemoPlan);
    fenster->ClientWindow()->setActiveSubWindow(fenster->NetzFenster->SubWindow());
    QApplication::processEvents();
    QCOMPARE(fenster->ActiveChild(), static_cast<TFahrplanMDIchild *>(fenster->NetzFenster));
    QTimer::singleShot(0, [] {
      QWidget *d = QApplication::activeModalWidget();
      QVERIFY(d);
      qobject_cast<QPushButton *>(FindControl(d, 1))->click();
    });
    QTest::mouseClick(knopf(*fenster, Cmd::CMZugStarten), Qt::LeftButton);
    QCOMPARE(modul().InsertZug.Status, es_start);
    QCOMPARE(int(modul().InsertZug.EditierterZug.Regler), int(rf_keine));
    ScriptedMessageBoxes boxen;
    QTest::mouseClick(knopf(*fenster, Cmd::CMZugFertig), Qt::LeftButton);
    QCOMPARE(boxen.last().text, QStringLiteral("Erst Zug zuende malen!"));
    QCOMPARE(modul().InsertZug.Status, es_nix);
    QVERIFY(!daten->GetVeraendert());
  }

  void einstellungenErreichenDieFenster() {
    cleanup();
    writeProfileString("Fahrplan", "ZeitZoom", "2", "FAHRPLAN.INI");
    writeProfileString("Fahrplan", "ZeitRaster", "5", "FAHRPLAN.INI");
    writeProfileString("Fahrplan", "FarbBalkenZeigen", "nein", "FAHRPLAN.INI");
    writeProfileString("Fahrplan", "AutoCheck", "nein", "FAHRPLAN.INI");
    starten();
    QCOMPARE(modul().Einstellungen.AutoCheck(), false);
    oeffnen(DemoPlan);
    TEditorFenster *f = aktivieren(1);
    QVERIFY(f);
    QCOMPARE(f->Umrechner.Zeit2Y(60), 120);
    QVERIFY(!f->FarbBalken->isVisible());
    QCOMPARE(f->Sheet->width(), 640 - 39);  // no room made for the bar
    modul().InsertZug.Start(1, "x");
    QTest::mousePress(f->Sheet->Client(), Qt::LeftButton, {}, punkt(f, 1, 1, 33));
    QCOMPARE(fenster->StatusZeile->HintText, QStringLiteral("Start: Lindenhafen Hbf auf Gleis Gleis 1 um 0h 35min"));
    QTest::mouseRelease(f->Sheet->Client(), Qt::LeftButton, {}, punkt(f, 1, 1, 33));
    fenster->SendCommand(CM_ZUGABBRECHEN);
    QCOMPARE(modul().InsertZug.Status, es_nix);
  }

  // The timetable windows paint in the editor's own drawing colours.
  void farbenWieImNetz() {
    for (int f = 0; f < AnzahlLinienFarben; ++f)
      QCOMPARE(ZeichenFarbeLinie(static_cast<TLinienFarbe>(f)),
               GraphenFarbeRGB(LinienFarbe2GraphenFarbe(static_cast<TLinienFarbe>(f))));
    for (int r = 0; r < AnzahlEditorReglerFarben; ++r)
      QCOMPARE(ZeichenFarbeRegler(r), ReglerFarbeRGB(static_cast<TReglerFarbe>(r)));
  }
};

REGISTER_TEST(EditorenTest);
#include "editoren_test.moc"
