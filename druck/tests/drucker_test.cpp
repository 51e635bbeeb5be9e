#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include "drucker.h"
#include "trassikplan.h"
#include "platform/messagebox.h"
#include "platform/tests/testregistry.h"
#include "testhilfe.h"

namespace {

// Builds a job with one plan line. The top margin randOben is there for druckfehlerBeendetDenLauf,
// which passes 99 to make the layout fail.
std::unique_ptr<TBildfahrplanDruck> Ausdruck(TTrassikPlan &plan, const char *titel, int kopien, int randOben = 4) {
  RDruckAuftrag a;
  a.Titel = titel;
  a.Kopien = uint16_t(kopien);
  a.Optionen.RandOben = int16_t(randOben);
  RPapierLinie pl;
  plan.GetLinie(0, pl.Linie);
  a.Linien.push_back(pl);
  return std::make_unique<TBildfahrplanDruck>(a, plan);
}

QStringList Dateien(const QString &ordner) { return QDir(ordner).entryList({"*.pdf"}, QDir::Files, QDir::Name); }

}  // namespace

class DruckerTest : public QObject {
  Q_OBJECT
  TTrassikPlan plan;
  QWidget fenster;

  // Relies on the PDF file printer being the last entry of the list, which liste() checks. The
  // lambda stands in for the folder choice, so no dialog opens, and it holds its own copy of the
  // folder name.
  void pdfDrucker(TDrucker &d, const QString &ordner) {
    d.Waehlen(TDrucker::Liste().back());
    QVERIFY(d.PdfDatei);
    QCOMPARE(d.Status, 0);
    d.OrdnerWaehlen = [ordner](QWidget *) { return std::optional<QString>(ordner); };
  }

 private slots:
  void initTestCase() { QVERIFY(plan.DateiLaden(Fixture("klein.pln").toStdString())); }

  void liste() {
    const auto l = TDrucker::Liste();
    QVERIFY(!l.empty());
    QCOMPARE(DruckerZeile(l.back()), QString("PDF-Datei on FILE:"));
    for (std::size_t i = 0; i < l.size(); ++i)
      for (std::size_t j = i + 1; j < l.size(); ++j) QVERIFY(!(l[i] == l[j]));
    TDrucker d;
    QCOMPARE(d.Status, 0);  // the system's default printer, else the PDF file printer
  }

  void fehlerTexte() {
    QCOMPARE(DruckFehlerText("Bildfahrplan #1", -2), QString("'Bildfahrplan #1' not printed. Printing canceled.."));
    QCOMPARE(DruckFehlerText("X", -4), QString("'X' not printed. Out of disk space."));
    // Codes without a message of their own, here -6 and the positive 1, give an empty string.
    QCOMPARE(DruckFehlerText("X", -6), QString());
    QCOMPARE(DruckFehlerText("X", 1), QString());
  }

  void kopienAlsEigeneDokumente() {
    platform::ScriptedMessageBoxes boxen;
    QTemporaryDir ordner;
    TDrucker d;
    pdfDrucker(d, ordner.path());
    QFile alt(ordner.filePath("Drei.pdf"));
    QVERIFY(alt.open(QIODevice::WriteOnly));
    alt.write("alt");
    alt.close();
    d.Ausdrucke.push_back(Ausdruck(plan, "Drei", 3));
    d.Ausdrucke.push_back(Ausdruck(plan, "Eins/Zwei", 1));
    QVERIFY(d.Print(&fenster));
    // Drei.pdf already exists, so the three copies take the numbers 2 to 4, and the slash in the
    // other title becomes an underscore. GeschriebeneDateien therefore has 3 + 1 = 4 entries,
    // without the old file.
    QCOMPARE(Dateien(ordner.path()),
             QStringList({"Drei (2).pdf", "Drei (3).pdf", "Drei (4).pdf", "Drei.pdf", "Eins_Zwei.pdf"}));
    QCOMPARE(QFileInfo(ordner.filePath("Drei.pdf")).size(), qint64(3));  // not overwritten
    QCOMPARE(d.GeschriebeneDateien().size(), 4);
    QCOMPARE(int(boxen.boxes().size()), 0);
  }

  // A layout failure ends the run: the message, the report, no further job.
  void druckfehlerBeendetDenLauf() {
    platform::ScriptedMessageBoxes boxen;
    QTemporaryDir ordner;
    TDrucker d;
    pdfDrucker(d, ordner.path());
    d.Ausdrucke.push_back(Ausdruck(plan, "Zu gross", 2, 99));
    d.Ausdrucke.push_back(Ausdruck(plan, "Danach", 1));
    QVERIFY(!d.Print(&fenster));
    QCOMPARE(d.Fehler, -1);
    QVERIFY(Dateien(ordner.path()).isEmpty());
    // One box comes from the layout and one from the run's report. Two copies and a second job
    // were queued, so a run that went on after the failure would show more boxes or leave a file.
    QCOMPARE(int(boxen.boxes().size()), 2);
    QCOMPARE(boxen.boxes()[0].caption, QString("Druckfehler"));
    QCOMPARE(boxen.boxes()[1].caption, QString("Print Error"));
    QCOMPARE(boxen.boxes()[1].text, QString("'Zu gross' not printed. Error encountered during print.."));
  }

  // "Abbruch" while spooling stops all further copies and jobs.
  void abbruch() {
    platform::ScriptedMessageBoxes boxen;
    QTemporaryDir ordner;
    TDrucker d;
    pdfDrucker(d, ordner.path());
    d.Ausdrucke.push_back(Ausdruck(plan, "Erster", 3));
    d.Ausdrucke.push_back(Ausdruck(plan, "Zweiter", 1));
    // A zero timer fires only when events are processed, so the flag is set inside Print and not
    // before it. Print clears it again, so the next run does not start cancelled.
    QTimer::singleShot(0, [&] { d.Abbruch = true; });  // the status window's button, pressed meanwhile
    QVERIFY(!d.Print(&fenster));
    QCOMPARE(d.Fehler, -2);
    QVERIFY(!d.Abbruch);
    QVERIFY(Dateien(ordner.path()).isEmpty());
    QCOMPARE(boxen.last().text, QString("'Erster' not printed. Printing canceled.."));
  }

  void ordnerNichtSchreibbarOderAbgelehnt() {
    platform::ScriptedMessageBoxes boxen;
    TDrucker d;
    pdfDrucker(d, QStringLiteral("/nicht/vorhanden"));
    d.Ausdrucke.push_back(Ausdruck(plan, "Weg", 1));
    QVERIFY(!d.Print(&fenster));
    QCOMPARE(boxen.last().text, QString("'Weg' not printed. Error encountered during print.."));
    // An empty optional means that no folder was chosen; Print then returns false, as it does
    // without a parent window.
    d.OrdnerWaehlen = [](QWidget *) { return std::optional<QString>(); };
    QVERIFY(!d.Print(&fenster));
    QVERIFY(!d.Print(nullptr));
  }

  // A printer that is gone takes no document: the report names the job.
  void verschwundenerDrucker() {
    platform::ScriptedMessageBoxes boxen;
    TDrucker d;
    d.Waehlen(RDruckerEintrag{"Gibt es nicht", "CUPS", "CUPS", false});
    d.Ausdrucke.push_back(Ausdruck(plan, "Weg", 1));
    QVERIFY(!d.Print(&fenster));
    QCOMPARE(int(boxen.boxes().size()), 1);
    QCOMPARE(boxen.last().text, QString("'Weg' not printed. Error encountered during print.."));
    // An entry without a name is already refused on choosing, with Status -2, whereas the unknown
    // name above was noticed only by Print.
    d.Waehlen(RDruckerEintrag{});
    QCOMPARE(d.Status, -2);
    QVERIFY(!d.Print(&fenster));
  }

  void startOrdner() {
    const QString s = TDrucker::StartOrdner();
    QVERIFY(QFileInfo(s).isDir());
    QVERIFY(QDir(s) != QDir(QDir::tempPath()) || QDir::homePath() == QDir::tempPath());
  }
};

REGISTER_TEST(DruckerTest);
#include "drucker_test.moc"
