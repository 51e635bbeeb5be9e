// A seeded random sequence of edits, undos and redos of every kind (stations
// placed, moved and deleted, lines defined, reversed and deleted, trains
// entered, dragged and deleted, the train list and shift dialogs), each chosen
// from the menu of a randomly chosen window (the network window, a timetable
// window, another one) as a user would: windows and menus that a command
// ends must never be destroyed while Qt still uses them. After every step
// each line has its window and the frame at most one "&Bearbeiten"; at the
// end every step is undone back to the start and redone to the end. Before
// it, the case that crashed first: a new line undone from its window's menu.
//
// FAHRPLAN_ZUFALL_SCHRITTE sets the number of steps (the valgrind run takes
// few), FAHRPLAN_ZUFALL_SAAT the seed.
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <random>

#include "datei.h"
#include "netzfenster.h"
#include "platform/filedialog.h"
#include "platform/messagebox.h"
#include "platform/tests/testregistry.h"
#include "testhilfe.h"
#include "uikit/numericedit.h"
#include "undomenue.h"
#include "verschieben.h"
#include "zugliste.h"

using namespace platform;

namespace {

int umgebung(const char *name, int vorgabe) {
  bool ok = false;
  const int n = qEnvironmentVariableIntValue(name, &ok);
  return ok ? n : vorgabe;
}

}  // namespace

class ZufallsfolgeTest : public EditorProgrammTest {
  Q_OBJECT

  std::mt19937 zufall;
  int zahl(int von, int bis) { return std::uniform_int_distribution<int>(von, bis)(zufall); }

  uint16_t linien() const {
    uint16_t n = 0;
    for (unsigned f = 0; f < 6; ++f) {
      RLinie l{};
      if (daten->GetLinie(f, l) == 1) ++n;
    }
    return n;
  }
  TNetzFenster *netz() const { return fenster->NetzFenster; }
  QPoint bahnhofPunkt(uint16_t nr) const {
    RRelPunkt r{};
    daten->GetBahnhofsRelPunkt(nr, r);
    return RelZuPixel(r, netz()->Sheet->size());
  }
  void klick(QWidget *w, QPoint p, Qt::MouseButton b = Qt::LeftButton) {
    QTest::mousePress(w, b, {}, p);
    QTest::mouseRelease(w, b, {}, p);
  }
  // Now and then the event loop runs between two commands (deferred deletions
  // happen there), now and then not.
  void vielleichtWarten() {
    if (zahl(0, 2) != 0) QApplication::processEvents();
  }

  // Makes a window active: the network window, a timetable window (restored
  // now and then), or none in particular.
  TFahrplanMDIchild *aktivieren(int welches) {
    TFahrplanMDIchild *w = netz();
    if (welches > 0 && welches <= linien()) {
      TEditorFenster *e = fenster->EditorFenster(uint16_t(welches));
      if (e && e->SubWindow()->isMinimized() && zahl(0, 1)) e->SubWindow()->showNormal();
      w = e;
    }
    if (w && w->SubWindow()) fenster->ClientWindow()->setActiveSubWindow(w->SubWindow());
    vielleichtWarten();
    return w;
  }
  // The command from the frame's menu bar ("&Bearbeiten" of the active
  // window, or the frame's own popups), triggered as a click would.
  bool menue(uint16_t cm) {
    QAction *a = fenster->MenuAction(cm);
    if (!a || !a->isEnabled()) return false;
    QPointer<QMenu> m;
    for (QAction *p : fenster->menuBar()->actions())
      if (p->menu() && p->menu()->actions().contains(a)) m = p->menu();
    if (m) emit m->aboutToShow();
    a->trigger();
    vielleichtWarten();
    return true;
  }
  void rueckgaengigOderWiederherstellen(bool rueck) {
    aktivieren(zahl(0, linien()));
    menue(rueck ? Cmd::CMRueckgaengig : Cmd::CMWiederherstellen);
  }
  void bahnhofDazu() {
    aktivieren(0);
    const uint16_t n = daten->NodesGetAnzahl();
    if (n > 0) klick(netz()->Sheet, bahnhofPunkt(uint16_t(zahl(1, n))), Qt::RightButton);
    if (!menue(Cmd::CMBahnhofDazu)) return;
    const QSize s = netz()->Sheet->size();
    klick(netz()->Sheet, QPoint(zahl(10, s.width() - 10), zahl(10, s.height() - 10)));
  }
  void bahnhofLoeschen() {
    aktivieren(0);
    const uint16_t n = daten->NodesGetAnzahl();
    if (n == 0) return;
    klick(netz()->Sheet, bahnhofPunkt(uint16_t(zahl(1, n))), Qt::RightButton);
    menue(202);
  }
  void bahnhofZiehen() {
    aktivieren(0);
    const uint16_t n = daten->NodesGetAnzahl();
    if (n == 0) return;
    const QPoint p = bahnhofPunkt(uint16_t(zahl(1, n)));
    const QPoint q = p + QPoint(zahl(-40, 40), zahl(-40, 40));
    QTest::mousePress(netz()->Sheet, Qt::LeftButton, {}, p);
    QTest::mouseMove(netz()->Sheet, q);
    QTest::mouseRelease(netz()->Sheet, Qt::LeftButton, {}, q);
    vielleichtWarten();
  }
  void linieDazu() {
    aktivieren(0);
    const uint16_t n = daten->NodesGetAnzahl();
    if (!menue(205) || n < 2) return;
    klick(netz()->Sheet, bahnhofPunkt(uint16_t(zahl(1, n))));
    klick(netz()->Sheet, bahnhofPunkt(uint16_t(zahl(1, n))));
    vielleichtWarten();
  }
  void linieBefehl(uint16_t cm) {
    aktivieren(0);
    if (linien() == 0) return;
    const int zeile = zahl(0, linien() - 1);
    netz()->ListBox->setCurrentRow(zeile);
    netz()->ListBox->item(zeile)->setSelected(true);
    menue(cm);
  }
  // A point on a column of the window's sheet at a random visible time.
  QPoint blattPunkt(TEditorFenster *f) {
    const TSpaltenArray &sp = f->Sheet->SpaltenArray;
    QWidget *b = f->Sheet->Client();
    if (sp.GetAnzahl() == 0) return QPoint(zahl(0, b->width()), zahl(0, b->height()));
    return QPoint(sp.GetX(uint16_t(zahl(1, sp.GetAnzahl()))), zahl(0, b->height() - 1));
  }
  TEditorFenster *zeitfenster() {
    if (linien() == 0) return nullptr;
    auto *f = qobject_cast<TEditorFenster *>(aktivieren(zahl(1, linien())));
    if (!f) return nullptr;
    if (f->SubWindow()->isMinimized()) {
      f->SubWindow()->showNormal();
      QApplication::processEvents();
    }
    return f;
  }
  void zugEingeben() {
    TEditorFenster *f = zeitfenster();
    if (!f || !menue(Cmd::CMZugStarten)) return;
    // Mostly a train along the line (start, then arrival and departure from
    // station to station), now and then a click anywhere.
    const int n = int(f->Pfad().size());
    int bf = n > 0 ? zahl(0, n - 1) : 0;
    const int richtung = bf == 0 ? 1 : (bf == n - 1 ? -1 : (zahl(0, 1) ? 1 : -1));
    int zeit = zahl(0, 300);
    for (int i = zahl(1, 7); i > 0; --i) {
      // The window may be gone with an undo: the entry is program-wide.
      f = fenster->AktivesEditorFenster();
      if (!f || f->Pfad().empty()) break;
      QPoint p = blattPunkt(f);
      if (zahl(0, 5) != 0 && bf >= 0 && bf < int(f->Pfad().size())) {
        p = punkt(f, uint16_t(bf + 1), 1, zeit);
        if (i % 2 == 0) bf += richtung;  // alternately the next arrival and the departure
        zeit += zahl(1, 12);
      }
      klick(f->Sheet->Client(), p);
    }
    // Finished from the window's menu, from another window's, or from the bar.
    if (zahl(0, 2) == 0) aktivieren(zahl(0, linien()));
    if (zahl(0, 1))
      menue(Cmd::CMZugFertig);
    else
      fenster->SendCommand(Cmd::CMZugFertig);
    if (!modul().InsertZug.Idle()) modul().InsertZug.Reset();
  }
  void zugZiehen() {
    TEditorFenster *f = zeitfenster();
    if (!f || daten->ZuegeGetAnzahl() == 0) return;
    QWidget *b = f->Sheet->Client();
    const QPoint p = blattPunkt(f);
    const QPoint q = p + QPoint(zahl(-30, 30), zahl(-30, 30));
    QTest::mousePress(b, Qt::LeftButton, {}, p);
    QTest::mouseMove(b, (p + q) / 2);
    QTest::mouseMove(b, q);
    QTest::mouseRelease(b, Qt::LeftButton, {}, q);
    vielleichtWarten();
  }
  void zugListe() {
    aktivieren(zahl(0, linien()));
    const int loeschen = zahl(0, 2);
    QTimer::singleShot(0, [this, loeschen] {
      auto *d = qobject_cast<TZugListe *>(QApplication::activeModalWidget());
      if (!d) return;
      for (int i = 0; i < loeschen && d->ListBox->model()->rowCount() > 0; ++i) {
        const QModelIndex idx = d->ListBox->model()->index(zahl(0, d->ListBox->model()->rowCount() - 1), 0);
        QTest::mouseClick(d->ListBox->viewport(), Qt::LeftButton, {}, d->ListBox->visualRect(idx).center());
        QTest::mouseClick(d->LoeschZug, Qt::LeftButton);
      }
      KlickKnopf(d, zahl(0, 3) ? 1 : 2);
      if (d->isVisible()) d->reject();  // refused: nothing then
    });
    menue(Cmd::CMZugListe);
  }
  void zuegeVerschieben() {
    aktivieren(zahl(0, linien()));
    const int minuten = zahl(-20, 20);
    QTimer::singleShot(0, [minuten] {
      auto *d = qobject_cast<TZuegeVerschieben *>(QApplication::activeModalWidget());
      if (!d) return;
      KlickKnopf(d, 101);  // all trains
      QLineEdit *e = d->Edit->Edit();
      e->selectAll();
      QTest::keyClick(e, Qt::Key_Backspace);
      QTest::keyClicks(e, QString::number(minuten));
      KlickKnopf(d, 1);
      if (d->isVisible()) d->reject();  // refused: nothing then
    });
    menue(Cmd::CMZuegeVerschieben);
  }

  // After every step: each line has its timetable window, the frame one edit
  // menu at most, and no train entry or drag is left behind.
  void pruefen(int schritt) {
    const QString wo = QStringLiteral("Schritt %1").arg(schritt);
    int fahrplanFenster = 0;
    for (QMdiSubWindow *s : fenster->ClientWindow()->subWindowList())
      if (qobject_cast<TEditorFenster *>(s->widget())) ++fahrplanFenster;
    QVERIFY2(fahrplanFenster == linien(), qPrintable(wo));
    for (uint16_t i = 1; i <= linien(); ++i) QVERIFY2(fenster->EditorFenster(i), qPrintable(wo));
    int bearbeiten = 0;
    for (QAction *a : fenster->menuBar()->actions()) bearbeiten += a->text() == QStringLiteral("&Bearbeiten");
    QVERIFY2(bearbeiten <= 1, qPrintable(wo));
    QVERIFY2(modul().InsertZug.Idle(), qPrintable(wo));
  }

 private slots:
  void init() {
    starten();
    fenster->resize(1000, 760);
    fenster->show();
    QVERIFY(QTest::qWaitForWindowExposed(fenster.get()));
  }
  void cleanup() {
    if (fenster && fenster->NetzFenster) fenster->NetzFenster->SetDialoge(nullptr);
    beenden();
  }

  // The first crash: a line defined, then undone from the menu of its own new
  // timetable window. The window and its menu go, but the menu only once
  // Qt is done with it.
  void linieAusIhremFensterZuruecknehmen() {
    QTemporaryDir ordner;
    QVERIFY(QFile::copy(QStringLiteral(FAHRPLAN_SOURCE_DIR "/doc/handbuch/beispiel/kleinbahn.pln"),
                        ordner.filePath(QStringLiteral("k.pln"))));
    oeffnen(ordner.filePath(QStringLiteral("k.pln")));
    TNetzDialogeSkript dialoge;
    dialoge.Linie = [](QString &, int &auswahl, const QStringList &) {
      auswahl = 1;  // the first free colour
      return true;
    };
    netz()->SetDialoge(&dialoge);
    aktivieren(0);
    QVERIFY(menue(205));
    klick(netz()->Sheet, bahnhofPunkt(1));
    klick(netz()->Sheet, bahnhofPunkt(2));
    QApplication::processEvents();
    QCOMPARE(linien(), uint16_t(3));
    TEditorFenster *neu = fenster->EditorFenster(3);
    QVERIFY(neu);
    QPointer<TEditorFenster> fensterDa(neu);
    aktivieren(3);
    QCOMPARE(fenster->ActiveChild(), neu);
    QAction *a = fenster->MenuAction(Cmd::CMRueckgaengig);
    QPointer<QMenu> menu;
    for (QAction *p : fenster->menuBar()->actions())
      if (p->menu() && p->menu()->actions().contains(a)) menu = p->menu();
    QVERIFY(menu);
    bool lebte = false;
    connect(menu.data(), &QMenu::triggered, this, [&] { lebte = !menu.isNull(); });
    a->trigger();
    QVERIFY(lebte);
    QVERIFY(!fensterDa);
    QCOMPARE(linien(), uint16_t(2));
    QTRY_VERIFY(!menu);
    pruefen(1);
  }

  void folge() {
    const int schritte = umgebung("FAHRPLAN_ZUFALL_SCHRITTE", 250);
    zufall.seed(uint32_t(umgebung("FAHRPLAN_ZUFALL_SAAT", 2029)));
    QTemporaryDir ordner;
    const QString quelle = QStringLiteral(FAHRPLAN_SOURCE_DIR "/doc/handbuch/beispiel/");
    for (const char *n : {"kleinbahn.pln", "kleinbahn.bf"}) {
      QVERIFY(QFile::copy(quelle + QLatin1String(n), ordner.filePath(QLatin1String(n))));
      QFile::setPermissions(ordner.filePath(QLatin1String(n)), QFile::ReadOwner | QFile::WriteOwner);
    }
    oeffnen(ordner.filePath(QStringLiteral("kleinbahn.pln")));
    QCOMPARE(linien(), uint16_t(2));
    {
      ScriptedFileDialogs dialoge;
      dialoge.answer(ordner.filePath(QStringLiteral("kleinbahn.bf")));
      fenster->SendCommand(Cmd::CMdb_open);
    }
    QVERIFY(db->IsOpen());
    // The network dialogs answered at random.
    TNetzDialogeSkript dialoge;
    dialoge.Bahnhof = [this] { return uint16_t(zahl(0, 6)); };
    dialoge.Linie = [this](QString &name, int &auswahl, const QStringList &farben) {
      if (zahl(0, 5) == 0) return false;
      name = QStringLiteral("Linie %1").arg(zahl(1, 99));
      auswahl = zahl(1, int(farben.size()));
      return true;
    };
    netz()->SetDialoge(&dialoge);
    modul().ZugStartenDialog = [this](QWidget *, std::string &name, int &farbe) {
      name = "Z " + std::to_string(zahl(1, 999));
      farbe = zahl(0, 5);
      return zahl(0, 7) != 0;
    };
    ScriptedMessageBoxes boxen;
    const int antworten[] = {IDOK, IDCANCEL, IDRETRY, IDYES, IDNO};
    const std::string anfang = PlanDateiText(*daten);

    for (int schritt = 1; schritt <= schritte; ++schritt) {
      while (boxen.pendingAnswers() < 8) boxen.answer(antworten[zahl(0, 4)]);
      switch (zahl(0, 15)) {
        case 0:
        case 1:
        case 2: rueckgaengigOderWiederherstellen(true); break;
        case 3:
        case 4: rueckgaengigOderWiederherstellen(false); break;
        case 5: bahnhofDazu(); break;
        case 6: bahnhofLoeschen(); break;
        case 7: bahnhofZiehen(); break;
        case 8: linieDazu(); break;
        case 9: linieBefehl(206); break;
        case 10: linieBefehl(209); break;
        case 11:
        case 12: zugEingeben(); break;
        case 13: zugZiehen(); break;
        case 14: zugListe(); break;
        case 15: zuegeVerschieben(); break;
      }
      QApplication::processEvents();
      pruefen(schritt);
      if (QTest::currentTestFailed()) return;
    }

    // Everything forward to the newest step, back to the start, forward again,
    // through the menus.
    daten->Abgleichen();
    int weitere = schritte;
    auto alle = [&](uint16_t cm) {
      while (cm == Cmd::CMRueckgaengig ? daten->KannRueckgaengig() : daten->KannWiederherstellen()) {
        aktivieren(zahl(0, linien()));
        QVERIFY(menue(cm));
        QApplication::processEvents();
        pruefen(++weitere);
        if (QTest::currentTestFailed()) return;
      }
    };
    alle(Cmd::CMWiederherstellen);
    const std::string ende = PlanDateiText(*daten);
    qInfo("%d Schritte, %zu Änderungen im Verlauf; am Ende %d Bahnhöfe, %d Linien, %d Züge", schritte,
          daten->Verlauf().Schritte(), daten->NodesGetAnzahl(), linien(), daten->ZuegeGetAnzahl());
    alle(Cmd::CMRueckgaengig);
    QCOMPARE(PlanDateiText(*daten), anfang);
    alle(Cmd::CMWiederherstellen);
    QCOMPARE(PlanDateiText(*daten), ende);
  }
};

REGISTER_TEST(ZufallsfolgeTest);
#include "zufallsfolge_test.moc"
