// The print run through a real print server: a private cupsd (druckserver.h)
// with a PDF queue that writes each job to a file. The program reaches it
// through CUPS_SERVER, set before anything asks for printers.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <cstdlib>

#include <cups/cups.h>

#include "drucker.h"
#include "druckserver.h"
#include "trassikplan.h"
#include "platform/messagebox.h"
#include "testhilfe.h"

namespace {

TDruckServer *g_server = nullptr;

const QString DemoPlan = QStringLiteral(FAHRPLAN_SOURCE_DIR "/samples/demo.pln");

// The output of a poppler tool on a file; a null string when it failed.
QString Poppler(const QString &programm, const QStringList &argumente) {
  QProcess p;
  p.start(programm, argumente);
  if (!p.waitForFinished(20000) || p.exitCode() != 0) return QString();
  return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

class CupsTest : public QObject {
  Q_OBJECT
  TTrassikPlan plan;
  QWidget fenster;

  std::unique_ptr<TBildfahrplanDruck> Ausdruck(const char *titel, int kopien) {
    RDruckAuftrag a;
    a.Titel = titel;
    a.Kopien = uint16_t(kopien);
    RPapierLinie pl;
    plan.GetLinie(0, pl.Linie);
    a.Linien.push_back(pl);
    return std::make_unique<TBildfahrplanDruck>(a, plan);
  }

  // A printer object on the queue as the printer choice makes it current.
  void Waehlen(TDrucker &d, const QString &queue) {
    for (const RDruckerEintrag &e : TDrucker::Liste())
      if (e.Device == queue) d.Waehlen(e);
    QCOMPARE(d.Device, queue);
    QCOMPARE(d.Status, 0);
  }

 private slots:
  void initTestCase() {
    if (!g_server->Laeuft()) QSKIP(qPrintable(QStringLiteral("no private print server: ") + g_server->Grund));
    for (const char *tool : {"pdftotext", "pdfinfo"})
      if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
        QSKIP(qPrintable(QStringLiteral("%1 is not installed (Debian package poppler-utils)").arg(tool)));
    QVERIFY(plan.DateiLaden(DemoPlan.toStdString()));
  }

  // Two copies are two jobs of the same title; the queue's file is the PDF of
  // the last one, with the line's stations on one page.
  void druckenUeberDenServer() {
    const QString datei = g_server->Ausgabe() + QStringLiteral("/hauptstrecke.pdf");
    QVERIFY2(g_server->PdfWarteschlange(QStringLiteral("Testdrucker"), datei), qPrintable(g_server->Protokoll()));
    platform::ScriptedMessageBoxes boxen;
    TDrucker d;
    Waehlen(d, QStringLiteral("Testdrucker"));
    d.Ausdrucke.push_back(Ausdruck("Bildfahrplan #1", 2));
    QVERIFY(d.Print(&fenster));
    QCOMPARE(int(boxen.boxes().size()), 0);
    QVERIFY2(AuftraegeFertig(QStringLiteral("Testdrucker"), 60), qPrintable(g_server->Protokoll()));
    const auto jobs = ServerAuftraege(QStringLiteral("Testdrucker"));
    QCOMPARE(int(jobs.size()), 2);
    for (const RServerAuftrag &j : jobs) {
      QCOMPARE(j.Zustand, int(IPP_JSTATE_COMPLETED));
      QCOMPARE(j.Titel, QString("Bildfahrplan #1"));
    }
    const QString info = Poppler(QStringLiteral("pdfinfo"), {datei});
    QVERIFY2(!info.isEmpty(), qPrintable(g_server->Protokoll()));
    QVERIFY2(info.contains(QRegularExpression("\nPages: +1\n")), qPrintable(info));
    QVERIFY2(info.contains(QRegularExpression("(^|\n)Title: +Bildfahrplan #1\n")), qPrintable(info));
    const QString text = Poppler(QStringLiteral("pdftotext"), {datei, QStringLiteral("-")});
    for (const char *bahnhof : {"Lindenhafen", "Schilfwiesen", "Krähenfurt", "Steinhaldenburg"})
      QVERIFY2(text.contains(QString::fromUtf8(bahnhof)), bahnhof);
    QVERIFY(!text.contains(QStringLiteral("Quellental")));  // a station of another line
  }

  // The queue is removed after it was chosen: the report names the job, and
  // the run ends at once.
  void verschwundenerDrucker() {
    QVERIFY(g_server->PdfWarteschlange(QStringLiteral("Weg"), g_server->Ausgabe() + QStringLiteral("/weg.pdf")));
    platform::ScriptedMessageBoxes boxen;
    TDrucker d;
    Waehlen(d, QStringLiteral("Weg"));
    QVERIFY(g_server->Befehl(QStringLiteral("lpadmin"), {QStringLiteral("-x"), QStringLiteral("Weg")}));
    d.Ausdrucke.push_back(Ausdruck("Bildfahrplan #2", 3));
    d.Ausdrucke.push_back(Ausdruck("Bildfahrplan #3", 1));
    QElapsedTimer t;
    t.start();
    QVERIFY(!d.Print(&fenster));
    QVERIFY(t.elapsed() < 10000);
    QCOMPARE(d.Fehler, -1);
    QCOMPARE(int(boxen.boxes().size()), 1);
    QCOMPARE(boxen.last().caption, QString("Print Error"));
    QCOMPARE(boxen.last().text, QString("'Bildfahrplan #2' not printed. Error encountered during print.."));
    QVERIFY(d.Grund().contains(QStringLiteral("Weg")));
  }

  // A queue that rejects jobs takes none: the report, and no job at the server.
  void abweisendeWarteschlange() {
    const QString datei = g_server->Ausgabe() + QStringLiteral("/abweisend.pdf");
    QVERIFY(g_server->PdfWarteschlange(QStringLiteral("Abweisend"), datei));
    QVERIFY(g_server->Befehl(QStringLiteral("cupsreject"), {QStringLiteral("Abweisend")}));
    platform::ScriptedMessageBoxes boxen;
    TDrucker d;
    Waehlen(d, QStringLiteral("Abweisend"));
    d.Ausdrucke.push_back(Ausdruck("Bildfahrplan #4", 2));
    QVERIFY(!d.Print(&fenster));
    QCOMPARE(d.Fehler, -1);
    QCOMPARE(int(boxen.boxes().size()), 1);
    QCOMPARE(boxen.last().text, QString("'Bildfahrplan #4' not printed. Error encountered during print.."));
    QVERIFY(!d.Grund().isEmpty());
    QVERIFY(ServerAuftraege(QStringLiteral("Abweisend")).empty());
    QVERIFY(!QFile::exists(datei));
  }

  // The batch mode prints through the same run: to the default printer or a
  // named one, with copies; bad printers and counts end with clear messages.
  void batchDrucken() {
    const QString datei = g_server->Ausgabe() + QStringLiteral("/batch.pdf");
    QVERIFY(g_server->PdfWarteschlange(QStringLiteral("Stapel"), datei));
    QVERIFY(g_server->PdfWarteschlange(QStringLiteral("Stapel_zu"), g_server->Ausgabe() + QStringLiteral("/zu.pdf")));
    QVERIFY(g_server->Befehl(QStringLiteral("lpadmin"), {QStringLiteral("-d"), QStringLiteral("Stapel")}));
    QVERIFY(g_server->Befehl(QStringLiteral("cupsreject"), {QStringLiteral("Stapel_zu")}));
    struct Fall {
      QStringList argumente;
      int code;
      const char *meldung;  // part of standard error
      int auftraege;        // new jobs at "Stapel"
    };
    const Fall faelle[] = {
        {{"--drucker", "--kopien", "2", "--linie", "rot", DemoPlan}, 0, "", 2},
        {{"--drucker", "Stapel", DemoPlan}, 0, "", 1},
        {{DemoPlan, "--drucker=Stapel", "--kopien=3"}, 0, "", 3},
        {{"--drucker", "Gibtsnicht", DemoPlan}, 4, "unbekannter Drucker \"Gibtsnicht\"", 0},
        {{"--drucker", "Stapel_zu", DemoPlan}, 4, "not printed. Error encountered during print..", 0},
        {{"--drucker", "", DemoPlan}, 1, "leerem Druckernamen", 0},
        {{"--drucker", "--kopien", "0", DemoPlan}, 1, "--kopien erwartet eine Zahl von 1 bis 255, nicht \"0\"", 0},
        {{"--drucker", "--kopien", "256", DemoPlan}, 1, "nicht \"256\"", 0},
        {{"--kopien", "2", "--pdf", datei + ".x.pdf", DemoPlan}, 1, "--kopien gilt nur", 0},
    };
    for (const Fall &f : faelle) {
      const std::size_t vorher = ServerAuftraege(QStringLiteral("Stapel")).size();
      QProcess p;
      p.start(QStringLiteral(DRUCK_PROGRAMM), f.argumente);
      QVERIFY(p.waitForFinished(30000));
      const QString fehler = QString::fromUtf8(p.readAllStandardError());
      const QString fall = f.argumente.join(' ') + QStringLiteral(": ") + fehler;
      QVERIFY2(p.exitCode() == f.code, qPrintable(fall));
      QVERIFY2(fehler.contains(QString::fromUtf8(f.meldung)), qPrintable(fall));
      QVERIFY(AuftraegeFertig(QStringLiteral("Stapel"), 60));
      const auto jobs = ServerAuftraege(QStringLiteral("Stapel"));
      QVERIFY2(jobs.size() == vorher + std::size_t(f.auftraege), qPrintable(fall));
      for (std::size_t i = vorher; i < jobs.size(); ++i) QCOMPARE(jobs[i].Zustand, int(IPP_JSTATE_COMPLETED));
    }
    // The last job: all three lines of the plan, one page each, in one document.
    const QString info = Poppler(QStringLiteral("pdfinfo"), {datei});
    QVERIFY2(info.contains(QRegularExpression("\nPages: +3\n")), qPrintable(info));
    QVERIFY(Poppler(QStringLiteral("pdftotext"), {datei, QStringLiteral("-")}).contains(QStringLiteral("Quellental")));
    QVERIFY(ServerAuftraege(QStringLiteral("Stapel_zu")).empty());

    QProcess liste;
    liste.start(QStringLiteral(DRUCK_PROGRAMM), {QStringLiteral("--drucker-liste")});
    QVERIFY(liste.waitForFinished(30000));
    QCOMPARE(liste.exitCode(), 0);
    const QStringList zeilen = QString::fromUtf8(liste.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    QVERIFY2(zeilen.contains(QStringLiteral("* Stapel")), qPrintable(zeilen.join('|')));
    QVERIFY(zeilen.contains(QStringLiteral("  Stapel_zu")));
    QVERIFY(zeilen.contains(QStringLiteral("  Testdrucker")));
    QVERIFY(!zeilen.join(' ').contains(QStringLiteral("PDF-Datei")));
  }
};

// The server starts before the application, so that Qt's print support and
// the print server's library see only it.
int main(int argc, char **argv) {
  QTemporaryDir config;
  qputenv("FAHRPLAN_CONFIG_DIR", config.path().toLocal8Bit());
  TDruckServer server;
  g_server = &server;
  if (server.Starten()) {
    qputenv("CUPS_SERVER", server.Socket().toLocal8Bit());
    // Nothing of the user's own printer choices.
    qputenv("HOME", config.path().toLocal8Bit());
    qunsetenv("PRINTER");
    qunsetenv("LPDEST");
  }
  QApplication app(argc, argv);
  if (!DruckTestsEinrichten()) return 1;
  CupsTest t;
  return QTest::qExec(&t, argc, argv);
}

#include "cups_test.moc"
