// The job list with a graph sheet, a table job and a chart job together in one
// print run to the PDF file printer, on the demo plan.
#include <QListWidget>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "drucker.h"
#include "druckprogramm.h"
#include "platform/messagebox.h"
#include "platform/tests/testregistry.h"
#include "testhilfe.h"
#include "trassikplan.h"

class AuftraegeZusammenTest : public QObject {
  Q_OBJECT

 private slots:
  void bildTabelleUndGleisbelegungInEinemLauf() {
    // Seiten calls pdfinfo and would return -1 for each file without it.
    if (QStandardPaths::findExecutable("pdfinfo").isEmpty()) QSKIP("poppler-utils missing");
    platform::ScriptedMessageBoxes boxen;
    TTrassikPlan plan;
    QVERIFY(plan.DateiLaden(FAHRPLAN_SOURCE_DIR "/samples/demo.pln"));
    TDrucker drucker;
    drucker.Waehlen(RDruckerEintrag{PdfDateiDrucker(), "PDF", PdfDateiPort(), true});
    QTemporaryDir ausgabe;
    // Answers the question for the output folder, so the PDF files land where the page counts are
    // read below.
    drucker.OrdnerWaehlen = [&](QWidget *) { return std::optional<QString>(ausgabe.path()); };
    TDruckProgramm prog{plan, drucker, {}, "demo.pln"};
    TDruckWahlDialog d(nullptr, prog);
    d.show();
    // The number comes from the program's shared counter. It runs on across the kinds of job,
    // which is why the two jobs added through the dialogs become #2 and #3.
    RDruckAuftrag bild = prog.Zaehler.Neu();
    RPapierLinie rot;
    QVERIFY(plan.GetLinie(0, rot.Linie));
    bild.Linien.push_back(rot);
    d.Auftraege.push_back(bild);
    // Has to be set up before the click, because the click does not return until the modal dialog
    // it opens is closed. Passing &d keeps the job list itself from being taken for that dialog.
    BeimNaechstenDialog(
        [&](QWidget *w) {
          KlickKnopf(w, 311);
          KlickKnopf(w, 1);
        },
        &d);
    KlickKnopf(&d, 107);
    BeimNaechstenDialog(
        [&](QWidget *w) {
          KlickKnopf(w, 161);
          KlickKnopf(w, 1);
        },
        &d);
    KlickKnopf(&d, 108);
    auto *liste = d.ControlAs<QListWidget>(505);
    QCOMPARE(liste->count(), 3);
    QCOMPARE(liste->item(1)->text(), QString("Buchfahrplan #2"));
    QCOMPARE(liste->item(2)->text(), QString("Gleisbelegung #3"));
    // Hands the three listed jobs to drucker; the files are written by Print.
    KlickKnopf(&d, 1);
    QCOMPARE(int(drucker.Ausdrucke.size()), 3);
    QVERIFY(drucker.Print(&d));
    QCOMPARE(drucker.GeschriebeneDateien().size(), 3);
    // Each job gets a file named after it. The page counts belong to demo.pln and change with its
    // trains and stations.
    QCOMPARE(Seiten(ausgabe.filePath("Bildfahrplan #1.pdf")), 1);
    QCOMPARE(Seiten(ausgabe.filePath("Buchfahrplan #2.pdf")), 36);
    QCOMPARE(Seiten(ausgabe.filePath("Gleisbelegung #3.pdf")), 11);
    QCOMPARE(boxen.unscripted(), 0);
  }
};

REGISTER_TEST(AuftraegeZusammenTest);
#include "zusammen_test.moc"
