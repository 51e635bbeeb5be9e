// The editor's windows together on the demo plan: track charts from the
// network and a timetable window, undo from either window, the train-path
// assistant and "Konflikt lösen" with charts open, a line deleted and a new
// plan opened under open charts.
#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "gleisbelegungfenster.h"
#include "gleisbelegunghilfe.h"
#include "netzfenster.h"
#include "platform/messagebox.h"
#include "platform/profile.h"
#include "platform/tests/testregistry.h"
#include "sitzung.h"
#include "testhilfe.h"
#include "trassendialog.h"
#include "undomenue.h"

using namespace platform;

class ZusammenspielTest : public EditorProgrammTest {
  Q_OBJECT
  QTemporaryDir dir;
  QString demo;

  std::vector<TGleisbelegungFenster *> charts() {
    std::vector<TGleisbelegungFenster *> v;
    for (QMdiSubWindow *s : fenster->ClientWindow()->subWindowList())
      if (auto *g = qobject_cast<TGleisbelegungFenster *>(s->widget())) v.push_back(g);
    return v;
  }
  // The entries of the menu bar's "Bearbeiten" menu, empty when there is none.
  QStringList bearbeiten() {
    for (QAction *a : fenster->menuBar()->actions())
      if (a->text() == QStringLiteral("&Bearbeiten") && a->menu()) {
        emit a->menu()->aboutToShow();
        QStringList l;
        for (QAction *e : a->menu()->actions())
          if (!e->isSeparator()) l << e->text() + (e->isEnabled() ? "" : " (grau)");
        return l;
      }
    return {};
  }

 private slots:
  void init() {
    QFile::remove(platform::profilePath(QStringLiteral("FAHRPLAN.INI")));
    starten();
    fenster->resize(1100, 800);
    fenster->show();
    demo = dir.filePath(QStringLiteral("demo.pln"));
    QFile::remove(demo);
    QVERIFY(QFile::copy(QStringLiteral(FAHRPLAN_SOURCE_DIR "/samples/demo.pln"), demo));
    oeffnen(demo);
    QVERIFY(daten->ZuegeGetAnzahl() > 0);
  }
  void cleanup() { beenden(); }

  void sitzungMitOffenenFenstern() {
    ScriptedMessageBoxes boxen;
    // Krähenfurt (4) from the network, Kesselbrunn (3) from the first line's window.
    QVERIFY(GleisbelegungOeffnen(*sitzung, 4));
    TEditorFenster *e = aktivieren(1);
    QVERIFY(e);
    QTest::mouseMove(e->Sheet->Client(), QPoint(e->Sheet->Knoten2leftX(e->Pfad().at(2)) + 3, 100));
    e->WMCommand(CM_GLEISBELEGUNG);
    warten();
    QCOMPARE(charts().size(), std::size_t{2});
    TGleisbelegungFenster *kh = nullptr;
    for (TGleisbelegungFenster *c : charts())
      if (c->Bahnhof() == 4) kh = c;
    QVERIFY(kh);

    // The chart active: undo and redo through the frame reach the plan.
    fenster->ClientWindow()->setActiveSubWindow(kh->SubWindow());
    kh->SubWindow()->resize(700, 520);
    warten();
    // The chart edits the plan, so its menu bar offers undo and redo as well.
    QCOMPARE(bearbeiten(), QStringList({QString::fromUtf8("&Rückgängig\tStrg+Z (grau)"),
                                        QString::fromUtf8("&Wiederherstellen\tStrg+Y (grau)")}));
    const uint16_t zuege = daten->ZuegeGetAnzahl();
    // The train-path assistant with the chart active uses a line's window.
    bool gesehen = false;
    QTimer::singleShot(0, [&] {
      auto *d = qobject_cast<TTrassenDialog *>(QApplication::activeModalWidget());
      QVERIFY(d);
      gesehen = true;
      KlickKnopf(d, 101);
      QVERIFY(d->Liste->count() > 0);
      QVERIFY(!modul().Geister().Zuege.empty());
      d->accept();
      if (d->isVisible()) d->reject();
    });
    fenster->SendCommand(CM_TRASSESUCHEN);
    warten();
    QVERIFY(gesehen);
    QVERIFY(modul().Geister().Zuege.empty());
    QCOMPARE(daten->ZuegeGetAnzahl(), uint16_t(zuege + 1));
    QCOMPARE(bearbeiten().value(0), QString::fromUtf8("&Rückgängig\tStrg+Z"));
    fenster->SendCommand(Cmd::CMRueckgaengig);
    warten();
    QCOMPARE(daten->ZuegeGetAnzahl(), zuege);
    fenster->SendCommand(Cmd::CMWiederherstellen);
    warten();
    QCOMPARE(daten->ZuegeGetAnzahl(), uint16_t(zuege + 1));
    // "Konflikt lösen" without a marked train says so.
    boxen.clear();
    fenster->SendCommand(CM_KONFLIKTLOESEN);
    QVERIFY(!boxen.boxes().empty());
    QCOMPARE(boxen.last().text, QStringLiteral("Erst einen Zug anwählen, dann seine Konflikte lösen!"));

    // Deleting the first line with the charts open: its window goes, the charts stay.
    TNetzFenster *netz = sitzung->NetzFenster();
    QVERIFY(netz);
    netz->ListBox->setCurrentRow(0);
    netz->ListBox->currentItem()->setSelected(true);
    const uint16_t linien = uint16_t(netz->ListBox->count());
    netz->WMCommand(206);
    warten();
    QCOMPARE(uint16_t(netz->ListBox->count()), uint16_t(linien - 1));
    QCOMPARE(charts().size(), std::size_t{2});
    fenster->SendCommand(Cmd::CMRueckgaengig);
    warten();
    QCOMPARE(uint16_t(netz->ListBox->count()), linien);

    // Another plan (the changes not saved) closes every chart.
    boxen.answer(IDNO);
    oeffnen(QStringLiteral(FAHRPLAN_SOURCE_DIR "/samples/demo.pln"));
    warten();
    QCOMPARE(charts().size(), std::size_t{0});
    QVERIFY(GleisbelegungOeffnen(*sitzung, 2));
    warten();
    QCOMPARE(charts().size(), std::size_t{1});
  }
};

REGISTER_TEST(ZusammenspielTest);
#include "zusammenspiel_test.moc"
