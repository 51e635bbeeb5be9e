// Opening FPLedit and JMRI timetables in the editor: through the open dialog,
// a drop and the command line; the plan has no file and counts as changed,
// saving asks for a plan file and leaves the source alone; the report window.
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "fehlerliste.h"
#include "importieren.h"
#include "netzfenster.h"
#include "platform/filedialog.h"
#include "platform/messagebox.h"
#include "platform/tests/testregistry.h"
#include "testhilfe.h"

using namespace platform;

namespace {

// The trailing slash matters because kopie() appends the bare fixture name.
const QString Quellen = QStringLiteral(FAHRPLAN_SOURCE_DIR "/common/tests/data/import/");

// Walks all windows in the editor's client area. The cast gives null for windows of other types
// and the class name then picks the import report out of the list windows, so an empty list means
// that no report is open.
QList<TListenFenster *> berichte(TFenster &f) {
  QList<TListenFenster *> l;
  for (QMdiSubWindow *s : f.ClientWindow()->subWindowList())
    if (auto *w = qobject_cast<TListenFenster *>(s->widget()); w && w->GetClassName() == "Importbericht") l << w;
  return l;
}

// A file that cannot be opened reads as empty.
QByteArray inhalt(const QString &datei) {
  QFile f(datei);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

class ImportierenTest : public EditorProgrammTest {
  Q_OBJECT

  QTemporaryDir tmp;

  // A copy of a fixture in the temporary folder.
  QString kopie(const QString &name) {
    const QString ziel = tmp.filePath(name);
    // QFile::copy does not overwrite, so an older copy has to go first. The drop test copies
    // anlage.xml twice.
    QFile::remove(ziel);
    QFile::copy(Quellen + name, ziel);
    return ziel;
  }

 private slots:
  void init() {
    starten();
    fenster->show();
  }
  void cleanup() { beenden(); }

  void fplUeberDenOeffnenDialog() {
    const QString quelle = kopie("strecke.fpl");
    const QByteArray vorher = inhalt(quelle);
    {
      ScriptedFileDialogs dialoge;
      dialoge.answer(quelle);
      fenster->SendCommand(Cmd::CMFileOpen);
    }
    QCOMPARE(daten->NodesGetAnzahl(), uint16_t(3));
    QCOMPARE(daten->ZuegeGetAnzahl(), uint16_t(2));
    QCOMPARE(fenster->NetzFenster->ListBox->count(), 1);
    QVERIFY(!fenster->dateinamegueltig);
    QVERIFY(fenster->dateiname.isEmpty());
    QCOMPARE(fenster->windowTitle(), QStringLiteral("Fahrplan-Editor"));
    QVERIFY(daten->GetVeraendert());
    // Opened like a file: no step to undo back to an empty plan.
    QCoreApplication::processEvents();
    QVERIFY(!daten->KannRueckgaengig());

    const QList<TListenFenster *> b = berichte(*fenster);
    QCOMPARE(b.size(), 1);
    QCOMPARE(b[0]->windowTitle(), QStringLiteral("Importbericht"));
    QCOMPARE(
        b[0]->Eintraege,
        QStringList{"Verkehrstage kann ein Fahrplan nicht ausdrücken: Alle Züge stehen im einen Tag des Fahrplans."});
    QCOMPARE(b[0]->AnzahlStatic->text(), QStringLiteral("1 Änderung beim Öffnen:"));

    // A plan is never saved over the source, even when the user names it.
    {
      ScriptedFileDialogs dialoge;
      ScriptedMessageBoxes boxen;
      dialoge.answer(quelle);
      boxen.answer(IDYES);  // "… existiert bereits. Möchten Sie die Datei ersetzen?"
      fenster->SendCommand(Cmd::CMFileSaveAs);
      QCOMPARE(boxen.boxes().size(), size_t(2));
      QCOMPARE(boxen.last().caption, QStringLiteral("Fahrplan Sichern"));
      QCOMPARE(boxen.last().text,
               "Ein Fahrplan wird als *.pln gesichert. \"" + quelle +
                   "\" ist der Name eines FPLedit- oder JMRI-Fahrplans und wird nicht überschrieben.");
      QCOMPARE(inhalt(quelle), vorher);
      QVERIFY(!fenster->dateinamegueltig);
      QVERIFY(daten->GetVeraendert());
    }

    // Saving asks for a plan file name, offered beside the source under its
    // base name; the source stays as it was.
    ScriptedFileDialogs dialoge;
    dialoge.answer(tmp.filePath("strecke"));
    fenster->SendCommand(Cmd::CMFileSave);
    QCOMPARE(dialoge.last().mode, FileDialogRequest::Save);
    QCOMPARE(dialoge.last().fileName, tmp.filePath("strecke.pln"));
    QCOMPARE(dialoge.last().defaultExtension, QStringLiteral("pln"));
    QVERIFY(fenster->dateinamegueltig);
    QCOMPARE(fenster->dateiname, tmp.filePath("strecke.pln"));
    QVERIFY(!daten->GetVeraendert());
    QCOMPARE(inhalt(quelle), vorher);
    TFahrplanDaten zurueck;
    QVERIFY(zurueck.DateiLaden(QFile::encodeName(tmp.filePath("strecke.pln")).toStdString()));
    QCOMPARE(zurueck.ZuegeGetAnzahl(), uint16_t(2));
  }

  // The choice dialog is modal, so WMDropFile returns only after it closes. The timer must
  // therefore be set before the drop, and its lambda runs inside the dialog's own event loop. It
  // notes the title and all rows, picks one and confirms.
  void jmriDurchAblegenMitFahrplanwahl() {
    QStringList gesehen;
    QTimer::singleShot(0, this, [&] {
      QWidget *d = QApplication::activeModalWidget();
      QVERIFY(d);
      auto *liste = qobject_cast<QListWidget *>(FindControl(d, 104));
      QVERIFY(liste);
      gesehen << d->windowTitle();
      for (int i = 0; i < liste->count(); ++i) gesehen << liste->item(i)->text();
      // Rows count from 0, so this is "Sonntag", the plan with the single train S1.
      liste->setCurrentRow(1);
      qobject_cast<QPushButton *>(FindControl(d, 1))->click();
    });
    fenster->WMDropFile({kopie("anlage.xml")});
    QCOMPARE(gesehen, (QStringList{"JMRI-Fahrplan wählen", "Werktag", "Sonntag"}));
    QCOMPARE(daten->ZuegeGetAnzahl(), uint16_t(1));
    RZugDaten z;
    // Trains are numbered from 1, and 0 is the expected return value, not a count.
    QCOMPARE(daten->GetZugDaten(1, z), 0);
    QCOMPARE(QString::fromLatin1(z.name), QStringLiteral("S1"));
    QVERIFY(berichte(*fenster).isEmpty());  // nothing changed on the way
    QVERIFY(daten->GetVeraendert());
    QVERIFY(!fenster->dateinamegueltig);

    // Cancelling the choice opens nothing.
    QTimer::singleShot(0, this, [] {
      QWidget *d = QApplication::activeModalWidget();
      QVERIFY(d);
      qobject_cast<QPushButton *>(FindControl(d, 2))->click();
    });
    // The first drop left a changed plan, so the second one asks about it before anything is
    // replaced.
    ScriptedMessageBoxes boxen;
    boxen.answer(IDNO);  // drop the imported plan
    fenster->WMDropFile({kopie("anlage.xml")});
    // The earlier plan does not come back: the answer no has dropped it, and the cancelled choice
    // puts nothing in its place.
    QCOMPARE(daten->NodesGetAnzahl(), uint16_t(0));
  }

  void unlesbareDateiVonDerBefehlszeile() {
    ScriptedMessageBoxes boxen;
    fenster->ParamLadenPosten(kopie("kaputt.fpl"));
    // The load is only posted, so the box appears once events run. QTRY_COMPARE keeps them running
    // until it is there or the time is up.
    QTRY_COMPARE(boxen.boxes().size(), size_t(1));
    QCOMPARE(boxen.last().caption, QStringLiteral("Fehler beim Importieren"));
    QCOMPARE(boxen.last().text, "Die Datei \"" + tmp.filePath("kaputt.fpl") +
                                    "\" kann nicht geöffnet werden:\rKein gültiges XML. Zeile 5: </stations> schließt "
                                    "<sta> (Zeile 4).");
    QCOMPARE(boxen.last().icon(), unsigned(MB_ICONSTOP));
    QCOMPARE(daten->NodesGetAnzahl(), uint16_t(0));
    // Unlike a successful import, a failed one does not mark the plan as changed.
    QVERIFY(!daten->GetVeraendert());
    QVERIFY(berichte(*fenster).isEmpty());
    QCOMPARE(fenster->windowTitle(), QStringLiteral("Fahrplan-Editor"));
  }
};

// Registering lets main() find the class. The moc include after it is needed because a Q_OBJECT
// class is defined in a .cpp file.
REGISTER_TEST(ImportierenTest);
#include "importieren_test.moc"
