/*
 * Runs the print program's windows from Qt Test slots, some through DruckFensterLauf with a list
 * of arguments, others on a TDruckWahlDialog built over a plan and a printer of their own. A click
 * that opens a dialog hands control to the handler registered beforehand with BeimNaechstenDialog;
 * the handler works the new dialog and closes it, and only then does the click come back. Message
 * boxes and beeps are gathered by a ScriptedMessageBoxes, which has to exist before the code under
 * test shows one.
 */
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPrinterInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "blattdialog.h"
#include "drucker.h"
#include "druckprogramm.h"
#include "trassikplan.h"
#include "platform/messagebox.h"
#include "platform/tempfile.h"
#include "platform/tests/testregistry.h"
#include "testhilfe.h"

class ProgrammTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { DruckIniLeeren(); }

  // Each false row breaks the rule in its own way: a wrong prefix, a wrong extension, a wrong
  // folder, and at last both prefix and folder. The true rows show that PLN and .tmp count in
  // either case.
  void uebergebenePlanDatei() {
    const QString temp = QDir::tempPath();
    // Created below the temp folder, so its row shows that a file in a subfolder does not count,
    // though name and extension fit.
    QTemporaryDir anders;
    struct Fall {
      QString datei;
      bool uebergeben;
    };
    const Fall faelle[] = {
        {temp + "/PLNa1b2c3.TMP", true},           {temp + "/plnx.tmp", true},
        {temp + "/sicherung.tmp", false},          {temp + "/PLNa1b2c3.pln", false},
        {anders.filePath("PLNa1b2c3.TMP"), false}, {QDir::homePath() + "/sicherung.tmp", false},
    };
    for (const Fall &f : faelle) QVERIFY2(IstUebergebenePlanDatei(f.datei) == f.uebergeben, qPrintable(f.datei));
  }

  void ohneArgument() {
    platform::ScriptedMessageBoxes boxen;
    QCOMPARE(DruckFensterLauf({}), 0);
    QCOMPARE(int(boxen.boxes().size()), 1);
    QCOMPARE(boxen.last().caption, QString("Fehlerhafte Komandozeile"));
    QVERIFY(boxen.last().text.startsWith("Hier erscheint irgendwann mal eine File-Selectorbox !\rbis dahin"));
    QVERIFY(boxen.last().taskModal());
  }

  // A handed-over file that fails to load stays where it is.
  void ladefehler() {
    platform::ScriptedMessageBoxes boxen;
    // ganzerLauf shows that a file named by createTempFile is removed after a run that loads it,
    // so here only the failed load can have kept it.
    const QString tmp = platform::createTempFile();
    PlanSchreiben(tmp, {"kein Fahrplan"});
    QCOMPARE(DruckFensterLauf({tmp}), 0);
    QCOMPARE(boxen.last().text, QString("Datei laden fehlgeschlagen"));
    QCOMPARE(boxen.last().caption, QString("Scheisse aber auch"));
    QVERIFY(QFile::exists(tmp));
    QFile::remove(tmp);
  }

  void auftragsListe() {
    platform::ScriptedMessageBoxes boxen;
    TTrassikPlan plan;
    QVERIFY(plan.DateiLaden(Fixture("klein.pln").toStdString()));
    TDrucker drucker;
    TDruckProgramm prog{plan, drucker, {}, "klein.pln", false};
    TDruckWahlDialog d(nullptr, prog);
    d.show();
    // The ids used in this dialog: 501 new job, 502 change, 503 delete, 505 the list, 107 tables,
    // 1 OK, 2 Cancel, 998 help. With no job yet there is nothing to change, but tables can be
    // made.
    QVERIFY(!d.Control(502)->isEnabled());
    QVERIFY(d.Control(107)->isEnabled());
    // NEU, then OK in the sheet dialog after placing a line.
    auto platzieren = [](QWidget *w) {
      auto *s = qobject_cast<TFahrplanDruckenDialog *>(w);
      QVERIFY(s);
      LinieAufsPapier(s);
      KlickKnopf(s, 1);
    };
    BeimNaechstenDialog(platzieren, &d);
    KlickKnopf(&d, 501);
    QCOMPARE(int(d.Auftraege.size()), 1);
    auto *liste = d.ControlAs<QListWidget>(505);
    QCOMPARE(liste->item(0)->text(), QString("Bildfahrplan #1"));
    QCOMPARE(d.Auftraege[0].DateiName, std::string("Meta_1.wmf"));
    // Mod. and Löschen without a selection: the error beep.
    liste->clearSelection();
    // clearSelection leaves the current row as it is, so that has to go too before the list has no
    // row to act on.
    liste->setCurrentRow(-1);
    KlickKnopf(&d, 503);
    KlickKnopf(&d, 502);
    QCOMPARE(int(boxen.beeps().size()), 2);
    QCOMPARE(int(d.Auftraege.size()), 1);
    // A double click opens the sheet dialog as "Mod." does.
    liste->setCurrentRow(0);
    bool geoeffnet = false;
    BeimNaechstenDialog(
        [&](QWidget *w) {
          geoeffnet = qobject_cast<TFahrplanDruckenDialog *>(w) != nullptr;
          KlickKnopf(w, 2);
        },
        &d);
    emit liste->itemDoubleClicked(liste->item(0));
    QVERIFY(geoeffnet);
    // Deleted, the number is not given again.
    liste->setCurrentRow(0);
    KlickKnopf(&d, 503);
    QCOMPARE(liste->count(), 0);
    BeimNaechstenDialog(platzieren, &d);
    KlickKnopf(&d, 501);
    QCOMPARE(liste->item(0)->text(), QString("Bildfahrplan #2"));
    // Cancel with a job asks first.
    boxen.answer(platform::IDNO);
    KlickKnopf(&d, 2);
    QCOMPARE(boxen.last().text, QString("Soll der Druckvorgang abgebrochen werden"));
    QCOMPARE(boxen.last().caption, QString("Abbrechen ??"));
    QVERIFY(d.isVisible());
    KlickKnopf(&d, 998);
    QCOMPARE(boxen.last().text, QString("Hilf dir selbst !!"));
    QCOMPARE(boxen.last().caption, QString("DIE HILFE"));
    // OK hands the printable jobs to the printer.
    d.Auftraege.push_back(prog.Zaehler.Neu());
    d.Auftraege.back().AnDrucker = false;
    KlickKnopf(&d, 1);
    QCOMPARE(d.result(), int(TDialog::IDOK));
    QCOMPARE(int(drucker.Ausdrucke.size()), 1);
    QCOMPARE(drucker.Ausdrucke[0]->DokumentTitel(), QString("Bildfahrplan #2"));
    auto *bild = dynamic_cast<TBildfahrplanDruck *>(drucker.Ausdrucke[0].get());
    QVERIFY(bild);
    QCOMPARE(bild->PlanName, QString("klein.pln"));  // for the header line
  }

  void ohneZuegeUndLeereListe() {
    platform::ScriptedMessageBoxes boxen;
    QTemporaryDir dir;
    TTrassikPlan plan;
    QVERIFY(plan.DateiLaden(PlanSchreiben(dir.filePath("leer.pln"), KleinerPlan({})).toStdString()));
    TDrucker drucker;
    TDruckProgramm prog{plan, drucker, {}, {}};
    TDruckWahlDialog d(nullptr, prog);
    d.show();
    KlickKnopf(&d, 501);
    QCOMPARE(boxen.last().caption, QString("Drucken noch nicht möglich"));
    QCOMPARE(boxen.last().text,
             QString("Um Fahrpläne zu drucken, müssen Sie erst Fahrplan-Linien und Züge definiert sein!"));
    QCOMPARE(d.ControlAs<QListWidget>(505)->count(), 0);
    // Cancel in an empty list ends at once.
    KlickKnopf(&d, 2);
    QCOMPARE(d.result(), int(TDialog::IDCANCEL));
    QCOMPARE(int(boxen.boxes().size()), 1);
  }

  // The whole windowed run on a plan handed over by the editor: a new job with
  // two lines dragged onto the paper, one turned, printed to the PDF file printer.
  // Plan and output are in a folder whose name Windows-1252 cannot hold.
  void ganzerLauf() {
    platform::ScriptedMessageBoxes boxen;
    QTemporaryDir basis;
    const QDir ausgabe(basis.filePath(QStringLiteral("Łódź 日本")));
    QVERIFY(QDir().mkpath(ausgabe.path()));
    // createTempFile follows TMPDIR, so it is changed before the call. The guard runs on every way
    // out of the slot, also on the return in a failing QVERIFY, so that later tests do not get
    // this folder.
    const QByteArray tmpAlt = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(ausgabe.path()));
    const auto zurueck = qScopeGuard([&] { qputenv("TMPDIR", tmpAlt); });
    TDrucker::SetOrdnerDialog([&](QWidget *) { return std::optional<QString>(ausgabe.path()); });
    const QString tmp = platform::createTempFile();
    QVERIFY(tmp.startsWith(ausgabe.path() + QLatin1Char('/')));
    // QFile::copy does not write over an existing file, so only the name is kept and the plan is
    // copied to it.
    QFile::remove(tmp);
    QVERIFY(QFile::copy(Fixture("klein.pln"), tmp));

    // Filled by the handlers in the order the dialogs open. The comparison after the run also
    // catches a handler that was not reached, whose own checks would then be silent.
    QStringList schritte;
    BeimNaechstenDialog([&](QWidget *w) {
      auto *wahl = qobject_cast<TDruckWahlDialog *>(w);
      QVERIFY(wahl);
      schritte << "Liste";
      // Printer choice: the PDF file printer.
      BeimNaechstenDialog(
          [&](QWidget *c) {
            auto *l = FindControl(c, 100) ? qobject_cast<QListWidget *>(FindControl(c, 100)) : nullptr;
            QVERIFY(l);
            schritte << "Druckerwahl";
            // The PDF printer is the last row, whatever printers the system puts before it; the
            // text check confirms it.
            l->setCurrentRow(l->count() - 1);
            QCOMPARE(l->currentItem()->text(), QString("PDF-Datei on FILE:"));
            KlickKnopf(c, 1);
            // New job: drag both lines, turn one, OK.
            BeimNaechstenDialog(
                [&](QWidget *s) {
                  auto *blatt = qobject_cast<TFahrplanDruckenDialog *>(s);
                  QVERIFY(blatt);
                  schritte << "Blatt";
                  LinieAufsPapier(blatt);
                  LinieAufsPapier(blatt);
                  QCOMPARE(blatt->Papier->Anzahl(), 2);
                  QTest::mouseClick(blatt, Qt::RightButton, {}, blatt->Papier->mapTo(blatt, QPoint(5, 40)));
                  KlickKnopf(blatt, 200);
                  if (qEnvironmentVariableIsSet("DRUCK_BILDER"))
                    blatt->grab().save(qEnvironmentVariable("DRUCK_BILDER") + "/blatt.png");
                  KlickKnopf(blatt, 1);
                },
                wahl);
            KlickKnopf(wahl, 501);
            KlickKnopf(wahl, 1);
          },
          wahl);
      // The sequence starts here: 500 opens the printer choice, whose handler above goes on to add
      // the job and to click OK in the list.
      KlickKnopf(wahl, 500);
    });
    QCOMPARE(DruckFensterLauf({tmp}), 0);
    // The hook is static and its lambda refers to the local ausgabe, so it is taken out after the
    // run.
    TDrucker::SetOrdnerDialog(nullptr);
    QCOMPARE(schritte, QStringList({"Liste", "Druckerwahl", "Blatt"}));
    QVERIFY(!QFile::exists(tmp));  // handed over, used, removed
    QCOMPARE(boxen.beeps().back(), platform::Beep::Default);
    QCOMPARE(boxen.unscripted(), 0);
    const QString pdf = ausgabe.filePath("Bildfahrplan #1.pdf");
    QVERIFY(QFile::exists(pdf));
    if (qEnvironmentVariableIsSet("DRUCK_BILDER")) QFile::copy(pdf, qEnvironmentVariable("DRUCK_BILDER") + "/lauf.pdf");
    if (!QStandardPaths::findExecutable("pdftotext").isEmpty()) {
      QProcess p;
      p.start("pdftotext", {pdf, "-"});
      p.waitForFinished();
      const QString text = QString::fromUtf8(p.readAllStandardOutput());
      QVERIFY(text.contains("Cstadt"));
      QVERIFY(text.contains("IC 5"));
    }
  }

  // A print run that cannot start (the folder question cancelled) ends with the info box.
  void druckvorbereitungScheitert() {
    // No printer is chosen in this run, so it uses the default one. With a system printer there,
    // the folder question that has to fail might not be asked at all.
    if (!QPrinterInfo::defaultPrinter().isNull()) QSKIP("a system printer is the default here");
    platform::ScriptedMessageBoxes boxen;
    TDrucker::SetOrdnerDialog([](QWidget *) { return std::optional<QString>(); });
    QTemporaryDir dir;
    const QString plan = dir.filePath("p.pln");
    QVERIFY(QFile::copy(Fixture("klein.pln"), plan));
    BeimNaechstenDialog([](QWidget *w) {
      auto *wahl = qobject_cast<TDruckWahlDialog *>(w);
      QVERIFY(wahl);
      BeimNaechstenDialog(
          [wahl](QWidget *s) {
            auto *blatt = qobject_cast<TFahrplanDruckenDialog *>(s);
            QVERIFY(blatt);
            LinieAufsPapier(blatt);
            KlickKnopf(blatt, 1);
          },
          wahl);
      KlickKnopf(wahl, 501);
      KlickKnopf(wahl, 1);
    });
    QCOMPARE(DruckFensterLauf({plan}), 0);
    TDrucker::SetOrdnerDialog(nullptr);
    QCOMPARE(boxen.last().caption, QString("Info"));
    QCOMPARE(boxen.last().text, QString("Fehler bei Druckvorbereitung"));
    // The low four bits of the style are the button set; the icon and other flags above them are
    // left out of the comparison.
    QCOMPARE(boxen.last().style & 0xF, unsigned(platform::MB_OKCANCEL));
    QVERIFY(QFile::exists(plan));
  }

  // A user's own .tmp file is not removed.
  void eigeneTmpDateiBleibt() {
    platform::ScriptedMessageBoxes boxen;
    QTemporaryDir dir;
    const QString eigene = dir.filePath("sicherung.tmp");
    QVERIFY(QFile::copy(Fixture("klein.pln"), eigene));
    // The job list is empty, so Cancel ends the run without a question.
    BeimNaechstenDialog([](QWidget *w) { KlickKnopf(w, 2); });
    QCOMPARE(DruckFensterLauf({eigene}), 0);
    QVERIFY(QFile::exists(eigene));
  }
};

REGISTER_TEST(ProgrammTest);
#include "programm_test.moc"
