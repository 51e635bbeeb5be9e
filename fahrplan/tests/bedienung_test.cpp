// What a newcomer meets first in the editor: the keys and tooltips of the
// commands, what the editor remembers from one run to the next, the status
// text after the line dialog, and a line deleted while a train is entered.
#include <QDir>
#include <QFile>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>

#include <map>

#include "importieren.h"
#include "netzfenster.h"
#include "platform/filedialog.h"
#include "platform/messagebox.h"
#include "platform/profile.h"
#include "platform/tests/testregistry.h"
#include "testhilfe.h"
#include "uikit/buttonzeile.h"

using namespace platform;

namespace {

const QString Beispiel = QStringLiteral(FAHRPLAN_SOURCE_DIR "/doc/handbuch/beispiel/");

QMenu *dateiMenue(TFenster &f) {
  for (QAction *a : f.menuBar()->actions())
    if (a->text() == QStringLiteral("&Datei")) return a->menu();
  return nullptr;
}

QStringList zuletztTexte(TFenster &f) {
  QStringList l;
  for (QAction *a : dateiMenue(f)->actions())
    if (a->property("zuletzt").toBool() && !a->isSeparator()) l << a->text();
  return l;
}

}  // namespace

class BedienungTest : public EditorProgrammTest {
  Q_OBJECT

  QTemporaryDir tmp;

  QString kopie(const QString &name, const QString &ordner = QString()) {
    QDir().mkpath(tmp.filePath(ordner));
    const QString ziel = tmp.filePath(ordner.isEmpty() ? name : ordner + QLatin1Char('/') + name);
    QFile::remove(ziel);
    QFile::copy(Beispiel + name, ziel);
    QFile::setPermissions(ziel, QFile::ReadOwner | QFile::WriteOwner);
    return ziel;
  }

 private slots:
  void init() {
    QFile::remove(profilePath(QStringLiteral("FAHRPLAN.INI")));
    starten();
    fenster->show();
    QVERIFY(QTest::qWaitForWindowExposed(fenster.get()));
  }
  void cleanup() { beenden(); }

  // Each key reaches its command from the frame; the menu shows it; each bar
  // button's tooltip is its status hint.
  void tastenUndTooltips() {
    struct RTaste {
      uint16_t cm;
      QKeySequence taste;
      const char *label;
    };
    const RTaste tasten[] = {
        {Cmd::CMneu, QKeySequence(Qt::CTRL | Qt::Key_N), "&Neu\tStrg+N"},
        {Cmd::CMFileOpen, QKeySequence(Qt::CTRL | Qt::Key_O), "&Öffnen...\tStrg+O"},
        {Cmd::CMFileSave, QKeySequence(Qt::CTRL | Qt::Key_S), "&Speichern\tStrg+S"},
        {Cmd::CMDrucken, QKeySequence(Qt::CTRL | Qt::Key_P), "&Drucken...\tStrg+P"},
        {CM_EXIT, QKeySequence(Qt::CTRL | Qt::Key_Q), "Be&enden\tStrg+Q"},
    };
    for (const RTaste &t : tasten) {
      QAction *a = fenster->MenuAction(t.cm);
      QVERIFY(a);
      QCOMPARE(a->text(), QString::fromUtf8(t.label));
      QCOMPARE(a->shortcut(), t.taste);
      int gesendet = 0;
      fenster->DefineCommand(t.cm, [&] { ++gesendet; });
      QTest::keySequence(fenster.get(), t.taste);
      QVERIFY2(gesendet == 1, t.label);
    }
    const std::pair<uint16_t, const char *> knoepfe[] = {
        {Cmd::CMBahnhofDazu, "Neuen Bahnhof bei Markierung ins Netz einfügen"},
        {Cmd::CMZugStarten, "Zug zum Fahrplan dazufügen"},
        {Cmd::CMZugFertig, "Eingabe des neuen Zuges beenden, in Fahrplan übernehmen"},
        {Cmd::CMZugListe, "Fenster mit Liste aller Züge öffnen"},
        {Cmd::CMHilfeInhalt,
         "Öffnet die Windows-Hilfe und zeigt den Hilfeindex des Fahrplanprogramms an (sollte es zumindest...)"},
    };
    // Every button's tooltip is a real hint (not the framework's "cm=..."), its command's.
    std::map<uint16_t, QString> gefunden;
    for (TSpeedButton *b : fenster->ButtonZeile->ButtonArray) {
      if (!b) continue;
      QCOMPARE(b->toolTip(), fenster->GetMenueBeschreibung(b->cm));
      QVERIFY2(!b->toolTip().isEmpty() && !b->toolTip().startsWith(QStringLiteral("cm=")), qPrintable(b->toolTip()));
      gefunden[b->cm] = b->toolTip();
    }
    for (const auto &[cm, hinweis] : knoepfe) QCOMPARE(gefunden[cm], QString::fromUtf8(hinweis));
    QCOMPARE(fenster->MenuAction(Cmd::CMHandbuch)->text(), QStringLiteral("&Handbuch"));
  }

  // The folder of the last plan, the four recent plans and the frame's place
  // come back in the next run (a new session and frame on the same settings file).
  void zuletztUeberNeustart() {
    QStringList plaene;
    for (const char *n : {"a", "b", "c", "d", "e"}) {
      const QString p = kopie(QStringLiteral("kleinbahn.pln"), QStringLiteral("Anlage"));
      const QString ziel = tmp.filePath(QStringLiteral("Anlage/%1.pln").arg(QLatin1String(n)));
      QFile::rename(p, ziel);
      plaene << ziel;
    }
    for (const QString &p : plaene) oeffnen(p);
    QVERIFY(fenster->dateinamegueltig);
    fenster->setGeometry(30, 40, 700, 520);
    QApplication::processEvents();
    const QRect platz = fenster->geometry();
    QVERIFY(fenster->close());
    beenden();

    starten();
    fenster->show();
    QVERIFY(QTest::qWaitForWindowExposed(fenster.get()));
    QCOMPARE(fenster->geometry().size(), platz.size());
    QCOMPARE(zuletztTexte(*fenster), QStringList({"&1 e.pln", "&2 d.pln", "&3 c.pln", "&4 b.pln"}));
    // The open dialog starts in the folder of the last plan.
    {
      ScriptedFileDialogs dialoge;
      dialoge.answer(QString());
      fenster->SendCommand(Cmd::CMFileOpen);
      QCOMPARE(QDir(dialoge.requests().back().directory), QDir(tmp.filePath(QStringLiteral("Anlage"))));
    }
    // A recent plan opens from its item and moves to the top.
    for (QAction *a : dateiMenue(*fenster)->actions())
      if (a->text() == QStringLiteral("&3 c.pln")) a->trigger();
    QApplication::processEvents();
    QCOMPARE(fenster->dateiname, plaene[2]);
    QCOMPARE(zuletztTexte(*fenster), QStringList({"&1 c.pln", "&2 e.pln", "&3 d.pln", "&4 b.pln"}));
    // The database dialog starts in the folder of the last database.
    const QString bf = kopie(QStringLiteral("kleinbahn.bf"), QStringLiteral("Datenbanken"));
    {
      ScriptedFileDialogs dialoge;
      dialoge.answer(bf);
      fenster->SendCommand(Cmd::CMdb_open);
    }
    QVERIFY(db->IsOpen());
    {
      ScriptedFileDialogs dialoge;
      dialoge.answer(QString());
      fenster->SendCommand(Cmd::CMdb_open);
      QCOMPARE(QDir(dialoge.requests().back().directory), QDir(tmp.filePath(QStringLiteral("Datenbanken"))));
    }
  }

  // After OK in the line dialog the status line says what to click; a new
  // line's window leaves the maximised network window as it is.
  void linieDefinieren() {
    QFile::copy(Beispiel + QStringLiteral("kleinbahn.pln"), tmp.filePath(QStringLiteral("k.pln")));
    oeffnen(tmp.filePath(QStringLiteral("k.pln")));
    TNetzFenster *netz = fenster->NetzFenster;
    netz->SubWindow()->showMaximized();
    fenster->ClientWindow()->setActiveSubWindow(netz->SubWindow());
    QApplication::processEvents();
    QVERIFY(daten->LinieLoeschen(1) >= 0);  // free the branch's colour again
    daten->NetzVeraendert();
    QApplication::processEvents();
    TNetzDialogeSkript skript;
    skript.Linie = [](QString &name, int &auswahl, const QStringList &) {
      name = QStringLiteral("Zweigbahn");
      auswahl = 1;  // the first free colour
      return true;
    };
    netz->SetDialoge(&skript);
    fenster->MenuAction(205)->trigger();
    QCOMPARE(fenster->StatusZeile->HintText, QStringLiteral("Klicken Sie den Anfangsbahnhof der Linie an."));
    auto px = [&](uint16_t nr) {
      RRelPunkt r{};
      daten->GetBahnhofsRelPunkt(nr, r);
      return RelZuPixel(r, netz->Sheet->size());
    };
    for (uint16_t bf : {uint16_t(3), uint16_t(6)}) {
      QTest::mousePress(netz->Sheet, Qt::LeftButton, {}, px(bf));
      QTest::mouseRelease(netz->Sheet, Qt::LeftButton, {}, px(bf));
    }
    QApplication::processEvents();
    QCOMPARE(netz->ListBox->count(), 2);
    QVERIFY(netz->SubWindow()->isMaximized());
    QCOMPARE(fenster->ActiveChild(), netz);
    netz->SetDialoge(nullptr);
  }

  // A line deleted while a train is entered ends the entry first: "Zug
  // fertig" then adds nothing that no window shows.
  void linieLoeschenWaehrendEingabe() {
    QFile::copy(Beispiel + QStringLiteral("kleinbahn.pln"), tmp.filePath(QStringLiteral("k.pln")));
    oeffnen(tmp.filePath(QStringLiteral("k.pln")));
    TEditorFenster *f = aktivieren(2);  // the branch
    QVERIFY(f);
    const uint16_t zuege = daten->ZuegeGetAnzahl();
    ScriptedMessageBoxes boxen;
    modul().InsertZug.Start(1, "Geist");
    auto klick = [&](QPoint p) {
      QTest::mousePress(f->Sheet->Client(), Qt::LeftButton, {}, p);
      QTest::mouseRelease(f->Sheet->Client(), Qt::LeftButton, {}, p);
    };
    klick(punkt(f, 1, 1, 100));
    klick(punkt(f, 2, 1, 110));
    QVERIFY(!modul().InsertZug.Idle());
    TNetzFenster *netz = fenster->NetzFenster;
    fenster->ClientWindow()->setActiveSubWindow(netz->SubWindow());
    netz->ListBox->setCurrentRow(1);
    netz->ListBox->item(1)->setSelected(true);
    netz->CMLinieLoeschen();
    QApplication::processEvents();
    QVERIFY(modul().InsertZug.Idle());
    QCOMPARE(boxen.boxes().size(), size_t(0));
    fenster->SendCommand(Cmd::CMZugFertig);
    QCOMPARE(daten->ZuegeGetAnzahl(), zuege);
    QCOMPARE(boxen.last().text, QStringLiteral("Sie haben doch gar keinen Zug in der Mache!?!"));
  }
};

REGISTER_TEST(BedienungTest);
#include "bedienung_test.moc"
