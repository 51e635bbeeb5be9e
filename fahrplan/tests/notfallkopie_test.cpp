// Recovery copies: written a minute after a change at the latest (on a clock
// the test turns), removed when the plan is saved, never written to the plan
// file; the question at start, a damaged copy put aside, a folder that cannot
// be written; two editors at once; and whole editor processes killed with
// SIGKILL and ended with SIGTERM.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <csignal>
#include <cstdio>
#include <memory>

#include "datei.h"
#include "editordaten.h"
#include "fahrplanapp.h"
#include "hauptfen.h"
#include "platform/messagebox.h"
#include "platform/text.h"
#include "platform/tests/testregistry.h"
#include "testhilfe.h"
#include "notfallkopie.h"

using namespace platform;

namespace {

const QString DemoPlan = QStringLiteral(FAHRPLAN_SOURCE_DIR "/samples/demo.pln");

QByteArray lies(const QString &datei) {
  QFile f(datei);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void schreibe(const QString &datei, const QByteArray &inhalt) {
  QFile f(datei);
  QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(inhalt);
}

// A change as the editor's commands make it.
void aendern(TEditorFahrplanDaten &d, int16_t minuten = 7) {
  QCOMPARE(d.VerschiebZug(1, minuten), 1);
  d.ZuegeVeraendert();
}

// A file name as a Windows-1252 text shows it.
QString gezeigt(const QString &datei) { return platform::fromCp1252(platform::toCp1252(datei)); }

QByteArray planText(const TFahrplanDaten &d) { return QByteArray::fromStdString(PlanDateiText(d)); }

}  // namespace

class NotfallkopieTest : public EditorProgrammTest {
  Q_OBJECT

  QTemporaryDir tmp;
  QDir dir{tmp.filePath(QStringLiteral("Łódź 日本"))};  // a folder name Windows-1252 cannot hold
  QString plan;                                         // a copy of the demo plan
  QString ordner;

  std::unique_ptr<TNotfallkopie> neu() {
    TFenster *f = fenster.get();
    return std::make_unique<TNotfallkopie>(
        *daten,
        [f] {
          return TNotfallkopie::RPlanDatei{f->dateiname, f->dateinamegueltig, QString()};
        },
        ordner);
  }
  void laden() {
    fenster->dateiname = plan;
    fenster->dateinamegueltig = daten->DateiLaden(plan);
    QVERIFY(fenster->dateinamegueltig);
  }

 private slots:
  void init() {
    QVERIFY(QDir().mkpath(dir.path()));
    plan = dir.filePath(QStringLiteral("plan.pln"));
    QFile::remove(plan);
    QVERIFY(QFile::copy(DemoPlan, plan));
    ordner = dir.filePath(QStringLiteral("zustand/fahrplan/wiederherstellung"));
    QDir(ordner).removeRecursively();
    starten();
  }
  void cleanup() { beenden(); }

  void ordnerNachXdg() {
    const QByteArray alt = qgetenv("XDG_STATE_HOME");
    qputenv("XDG_STATE_HOME", "/var/zustand");
    QCOMPARE(NotfallkopieOrdner(), QStringLiteral("/var/zustand/fahrplan/wiederherstellung"));
    qputenv("XDG_STATE_HOME", "relativ");
    QCOMPARE(NotfallkopieOrdner(), QDir::homePath() + QStringLiteral("/.local/state/fahrplan/wiederherstellung"));
    qunsetenv("XDG_STATE_HOME");
    QCOMPARE(NotfallkopieOrdner(), QDir::homePath() + QStringLiteral("/.local/state/fahrplan/wiederherstellung"));
    if (!alt.isNull()) qputenv("XDG_STATE_HOME", alt);
  }

  // The copy comes a minute after the first change it lacks, holds the plan
  // as it is, goes when the plan is saved; the plan file is never touched.
  void zeitpunkte() {
    laden();
    const QByteArray original = lies(plan);
    auto w = neu();
    w->Takt(0);
    QVERIFY(!QFile::exists(w->KopiePfad()));
    aendern(*daten);
    w->Takt(1000);
    w->Takt(60999);
    QVERIFY(!QFile::exists(w->KopiePfad()));
    w->Takt(61000);
    QVERIFY(QFile::exists(w->KopiePfad()));
    QCOMPARE(lies(w->KopiePfad()), planText(*daten));
    const auto k = w->Kopie(w->Id());
    QVERIFY(k);
    QCOMPARE(k->Info.Datei, plan);
    QVERIFY(k->Info.DateiGueltig);
    QVERIFY(qAbs(k->Info.Zeit.secsTo(QDateTime::currentDateTimeUtc())) < 5);

    // Nothing new: nothing written. A new change waits its minute.
    QFile::remove(w->KopiePfad());
    w->Takt(200000);
    QVERIFY(!QFile::exists(w->KopiePfad()));
    aendern(*daten);
    w->Takt(200001);
    w->Takt(260000);
    QVERIFY(!QFile::exists(w->KopiePfad()));
    w->Takt(260001);
    QCOMPARE(lies(w->KopiePfad()), planText(*daten));
    QCOMPARE(lies(plan), original);

    // Saved: the copy goes.
    QVERIFY(daten->DateiSichern(plan));
    w->Takt(260002);
    QVERIFY(!QFile::exists(w->KopiePfad()));
    QVERIFY(!QFile::exists(ordner + QLatin1Char('/') + w->Id() + QStringLiteral(".info")));

    // At once when asked (the signals), and the destructor keeps a copy of an
    // unsaved plan but removes it once the plan is unchanged.
    aendern(*daten);
    QVERIFY(w->JetztSichern());
    const QString kopie = w->KopiePfad();
    w.reset();
    QVERIFY(QFile::exists(kopie));
    w = neu();
    daten->ReInit();
    w->JetztSichern();
    QVERIFY(!QFile::exists(w->KopiePfad()));
  }

  // A folder that cannot be made: one notice and a marker; later changes
  // try again, and once a copy succeeds the marker goes.
  void ordnerNichtBeschreibbar() {
    schreibe(dir.filePath(QStringLiteral("datei")), "x");
    ordner = dir.filePath(QStringLiteral("datei/fahrplan/wiederherstellung"));
    laden();
    auto w = neu();
    QStringList meldungen;
    std::vector<bool> marker;
    w->Meldung = [&](const QString &t) { meldungen << t; };
    w->Markierung = [&](bool fehlt) { marker.push_back(fehlt); };
    aendern(*daten);
    w->Takt(0);
    w->Takt(60000);
    w->Takt(120000);  // no change since the failure: no new attempt
    aendern(*daten);
    w->Takt(180000);
    w->Takt(240000);
    QCOMPARE(meldungen.size(), 1);
    QCOMPARE(
        meldungen[0],
        QStringLiteral("Keine Wiederherstellungskopie möglich: Der Ordner %1 ist nicht beschreibbar.").arg(ordner));
    QVERIFY(!w->Aktiv());
    QCOMPARE(marker, std::vector<bool>{true});
    QVERIFY(daten->GetVeraendert());
    // The folder can be made again: the next change gets its copy.
    QVERIFY(QFile::remove(dir.filePath(QStringLiteral("datei"))));
    aendern(*daten);
    w->Takt(300000);
    w->Takt(360000);
    QVERIFY(w->Aktiv());
    QVERIFY(w->KopieDa());
    QCOMPARE(marker, (std::vector<bool>{true, false}));
    QCOMPARE(meldungen.size(), 1);
  }

  // Two editors at once never see each other's copies; once one is gone
  // (its lock with it), the other finds its copy.
  void zweiEditoren() {
    laden();
    auto a = neu();
    auto b = neu();
    QVERIFY(a->Id() != b->Id());
    aendern(*daten);
    QVERIFY(a->JetztSichern());
    QVERIFY(b->JetztSichern());
    QVERIFY(a->FremdeIds().isEmpty());
    QVERIFY(b->FremdeIds().isEmpty());
    const QString idA = a->Id();
    a.reset();  // as if it had ended without saving
    QCOMPARE(b->FremdeIds(), QStringList{idA});
    // The lock file of an editor gone without a copy is cleared away; a running one's stays.
    schreibe(ordner + QStringLiteral("/9-9-9.lock"), "");
    b->FremdeIds();
    QVERIFY(!QFile::exists(ordner + QStringLiteral("/9-9-9.lock")));
    QVERIFY(QFile::exists(ordner + QLatin1Char('/') + b->Id() + QStringLiteral(".lock")));
  }

  // The question at start: Abbrechen keeps the copy, Ja restores it under
  // its file name as a changed plan, Nein removes it.
  void frageBeimStart() {
    laden();
    aendern(*daten, 11);
    const QByteArray geaendert = planText(*daten);
    QString id;
    {
      auto alt = neu();
      QVERIFY(alt->JetztSichern());
      id = alt->Id();
      const RKopieInfo info = alt->Kopie(id)->Info;
      const QDateTime t = info.Zeit.toLocalTime();
      QCOMPARE(NotfallkopieFrage(info),
               QStringLiteral("Es gibt ungesicherte Änderungen an „%1“ vom %2 %3. Wiederherstellen?")
                   .arg(gezeigt(plan), t.toString(QStringLiteral("dd.MM.yyyy")), t.toString(QStringLiteral("hh:mm"))));
      QVERIFY(NotfallkopieFrage(info).contains(QStringLiteral("?ód?")));
    }
    daten->ReInit();
    fenster->dateinamegueltig = false;
    fenster->dateiname.clear();
    // A new editor, the old one gone.
    QThread::msleep(5);
    auto w = neu();
    ScriptedMessageBoxes boxen;
    boxen.answer(IDCANCEL);
    QVERIFY(!w->BeimStart(fenster->NotfallRahmen()));
    QCOMPARE(boxen.last().caption, QStringLiteral("Wiederherstellung"));
    QCOMPARE(boxen.last().buttons(), unsigned(MB_YESNOCANCEL));
    QCOMPARE(w->FremdeIds(), QStringList{id});

    boxen.answer(IDYES);
    QVERIFY(w->BeimStart(fenster->NotfallRahmen()));
    QCOMPARE(planText(*daten), geaendert);
    QVERIFY(daten->GetVeraendert());
    QCOMPARE(fenster->dateiname, plan);
    QVERIFY(fenster->dateinamegueltig);
    QCOMPARE(fenster->windowTitle(), QStringLiteral("Fahrplan-Editor <%1>").arg(gezeigt(plan)));
    QVERIFY(w->FremdeIds().isEmpty());
    QCOMPARE(lies(w->KopiePfad()), geaendert);  // taken over as this editor's copy
    // Undo and redo find no saved state in the restored plan.
    aendern(*daten);
    daten->Abgleichen();
    QVERIFY(daten->Rueckgaengig());
    QVERIFY(daten->GetVeraendert());

    // Nein removes a copy.
    const QString idW = w->Id();
    w.reset();
    auto v = neu();
    boxen.answer(IDNO);
    QVERIFY(!v->BeimStart(fenster->NotfallRahmen()));
    QVERIFY(v->FremdeIds().isEmpty());
    QVERIFY(!QFile::exists(ordner + QLatin1Char('/') + idW + QStringLiteral(".pln")));
  }

  // After "Neu" the frame keeps the old name for the save dialog, but the copy is of
  // a new plan: restoring it must not offer it as changes to the old file.
  void neuerPlanNachNeu() {
    laden();
    fenster->CMneu();
    QVERIFY(!fenster->dateinamegueltig);
    daten->ZuegeVeraendert();
    auto w = neu();
    QVERIFY(w->JetztSichern());
    const RKopieInfo info = w->Kopie(w->Id())->Info;
    QVERIFY(info.Datei.isEmpty());
    QVERIFY(NotfallkopieFrage(info).startsWith(QStringLiteral("Es gibt ungesicherte Änderungen an „Neuer Fahrplan“")));
    QVERIFY(!NotfallkopieFrage(info).contains(plan));
  }

  // Any file name reads back from the .info, placeholders and line breaks too.
  void infoText() {
    RKopieInfo i;
    i.Datei = QStringLiteral("/tmp/%1 Plan\nmit Ümlaut=%4.pln");
    i.DateiGueltig = true;
    i.Zeit = QDateTime::currentDateTimeUtc();
    i.DateiZeit = 1234;
    i.DateiGroesse = 56;
    const auto r = RKopieInfo::lesen(i.text().toUtf8());
    QVERIFY(r);
    QCOMPARE(r->Datei, i.Datei);
    QVERIFY(r->DateiGueltig);
    QCOMPARE(r->Zeit, i.Zeit);
    QCOMPARE(r->DateiZeit, qint64(1234));
    QCOMPARE(r->DateiGroesse, qint64(56));
    QVERIFY(!RKopieInfo::lesen("Datei=x\n"));
  }

  // The file changed on disk since: the question says so.
  void dateiSeitdemGeaendert() {
    laden();
    aendern(*daten);
    auto w = neu();
    QVERIFY(w->JetztSichern());
    RKopieInfo info = w->Kopie(w->Id())->Info;
    QVERIFY(!NotfallkopieFrage(info).contains(QStringLiteral("geändert")));
    schreibe(plan, lies(plan) + "; anders\r\n");
    QVERIFY(NotfallkopieFrage(info).endsWith(
        QStringLiteral(". Die Datei wurde seitdem auf der Platte geändert. Wiederherstellen?")));
  }

  // A copy the loader refuses: its message, and the copy is kept aside.
  void kaputteKopie() {
    QDir().mkpath(ordner);
    RKopieInfo info;
    info.Datei = plan;
    info.Zeit = QDateTime::currentDateTimeUtc();
    schreibe(ordner + QStringLiteral("/1-2.info"), info.text().toUtf8());
    schreibe(ordner + QStringLiteral("/1-2.pln"), "Fahrplan-Dateiformat V0.2\r\n[Knoten]\r\nMUELL\r\n");
    schreibe(ordner + QStringLiteral("/3-4.info"), "kein Format");
    auto w = neu();
    ScriptedMessageBoxes boxen;
    boxen.answer({IDYES, IDOK});
    QVERIFY(!w->BeimStart(fenster->NotfallRahmen()));
    QCOMPARE(boxen.boxes().size(), std::size_t(2));
    QCOMPARE(boxen.boxes()[1].caption, QStringLiteral("Fehler beim Laden"));
    QVERIFY(!daten->GetVeraendert());
    QVERIFY(!fenster->dateinamegueltig);
    const QStringList rest = QDir(ordner).entryList(QDir::Files);
    QCOMPARE(rest.filter(QStringLiteral("1-2.defekt-")).size(), 2);
    QCOMPARE(rest.filter(QStringLiteral("3-4.defekt-")).size(), 1);
    QVERIFY(w->FremdeIds().isEmpty());
  }

  // Real editor processes: one changes the plan and is killed with SIGKILL
  // once its copy is there; the next one, its boxes scripted, restores it.
  void prozessMitSigkill() {
    QProcess a;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_STATE_HOME"), dir.filePath(QStringLiteral("zustand")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    a.setProcessEnvironment(env);
    a.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("--editor-kind"), QStringLiteral("aendern"), plan});
    QVERIFY(a.waitForStarted());
    QElapsedTimer uhr;
    uhr.start();
    while (QDir(ordner).entryList({QStringLiteral("*.info")}, QDir::Files).isEmpty() && uhr.elapsed() < 20000)
      QThread::msleep(50);
    QVERIFY2(!QDir(ordner).entryList({QStringLiteral("*.info")}, QDir::Files).isEmpty(), a.readAllStandardError());
    ::kill(static_cast<pid_t>(a.processId()), SIGKILL);
    QVERIFY(a.waitForFinished());
    QCOMPARE(a.exitStatus(), QProcess::CrashExit);

    QProcess b;
    b.setProcessEnvironment(env);
    b.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--editor-kind"), QStringLiteral("pruefen")});
    QVERIFY(b.waitForFinished(20000));
    const QStringList aus = QString::fromUtf8(b.readAllStandardOutput()).split(QLatin1Char('\n'));
    QVERIFY2(aus.size() >= 4, qPrintable(aus.join('|') + b.readAllStandardError()));
    QVERIFY2(aus[0].startsWith(QStringLiteral("Es gibt ungesicherte Änderungen an „%1“ vom ").arg(gezeigt(plan))),
             qPrintable(aus[0]));
    QCOMPARE(aus[1], QStringLiteral("Fahrplan-Editor <%1>").arg(gezeigt(plan)));
    QCOMPARE(aus[2], QStringLiteral("veraendert"));
    QCOMPARE(aus[3], QStringLiteral("312"));  // the first departure, moved by 7 minutes
  }

  // "Datei ▸ Wiederherstellen...": without copies it says so; with one it
  // closes the plan and offers it.
  void befehlWiederherstellen() {
    sitzung->SetNotfallkopie(neu());
    ScriptedMessageBoxes boxen;
    fenster->MenuAction(Cmd::CMNotfallkopien)->trigger();
    QCOMPARE(boxen.last().text,
             QStringLiteral("Es gibt keine ungesicherten Fahrpläne abgebrochener Fahrplan-Editoren."));
    sitzung->SetNotfallkopie(nullptr);
    laden();
    aendern(*daten, 11);
    const QByteArray geaendert = planText(*daten);
    {
      auto alt = neu();
      QVERIFY(alt->JetztSichern());
    }
    daten->ReInit();
    sitzung->SetNotfallkopie(neu());
    boxen.clear();
    boxen.answer(IDYES);
    fenster->MenuAction(Cmd::CMNotfallkopien)->trigger();
    QCOMPARE(boxen.boxes().size(), size_t(1));
    QCOMPARE(boxen.last().caption, QStringLiteral("Wiederherstellung"));
    QCOMPARE(planText(*daten), geaendert);
    QCOMPARE(fenster->dateiname, plan);
    sitzung->SetNotfallkopie(nullptr);
  }

  // An editor started in one folder on a plan named relatively, with a station
  // database open, is killed; editors started in another folder restore the
  // plan under its absolute name with its database, and one named on the
  // command line gets only the copy of its own plan.
  void prozessAusAnderemOrdner() {
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("a"))));
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("b"))));
    const QString planA = dir.filePath(QStringLiteral("a/plan.pln"));
    const QString anderer = dir.filePath(QStringLiteral("a/anderer.pln"));
    const QString bf = dir.filePath(QStringLiteral("a/demo.bf"));
    QFile::remove(planA);
    QFile::remove(anderer);
    QFile::remove(bf);
    QVERIFY(QFile::copy(DemoPlan, planA));
    QVERIFY(QFile::copy(DemoPlan, anderer));
    QVERIFY(QFile::copy(QStringLiteral(FAHRPLAN_SOURCE_DIR "/samples/demo.bf"), bf));
    QFile::setPermissions(bf, QFile::ReadOwner | QFile::WriteOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_STATE_HOME"), dir.filePath(QStringLiteral("zustand")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Two killed editors in folder a, relative names: plan.pln with the database, anderer.pln.
    for (const QString &name : {QStringLiteral("plan.pln"), QStringLiteral("anderer.pln")}) {
      const int vorher = QDir(ordner).entryList({QStringLiteral("*.info")}, QDir::Files).size();
      QProcess a;
      QProcessEnvironment e = env;
      if (name == QStringLiteral("plan.pln")) e.insert(QStringLiteral("FP_KIND_DB"), QStringLiteral("demo.bf"));
      a.setProcessEnvironment(e);
      a.setWorkingDirectory(dir.filePath(QStringLiteral("a")));
      a.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--editor-kind"), QStringLiteral("aendern"), name});
      QVERIFY(a.waitForStarted());
      QElapsedTimer uhr;
      uhr.start();
      while (QDir(ordner).entryList({QStringLiteral("*.info")}, QDir::Files).size() == vorher && uhr.elapsed() < 20000)
        QThread::msleep(50);
      ::kill(static_cast<pid_t>(a.processId()), SIGKILL);
      QVERIFY(a.waitForFinished());
      QCOMPARE(QDir(ordner).entryList({QStringLiteral("*.info")}, QDir::Files).size(), vorher + 1);
    }
    auto pruefen = [&](const QStringList &plaene) {
      QProcess b;
      b.setProcessEnvironment(env);
      b.setWorkingDirectory(dir.filePath(QStringLiteral("b")));
      b.start(QCoreApplication::applicationFilePath(),
              QStringList{QStringLiteral("--editor-kind"), QStringLiteral("pruefen")} + plaene);
      b.waitForFinished(20000);
      return QString::fromUtf8(b.readAllStandardOutput()).split(QLatin1Char('\n'));
    };
    // Named on the command line: only its copy is offered (one question), the other stays.
    QStringList aus = pruefen({QStringLiteral("../a/anderer.pln")});
    QVERIFY2(aus.size() >= 7, qPrintable(aus.join('|')));
    QCOMPARE(aus[1], QStringLiteral("Fahrplan-Editor <%1>").arg(gezeigt(anderer)));
    QCOMPARE(aus[2], QStringLiteral("veraendert"));
    QCOMPARE(aus[3], QStringLiteral("312"));
    QCOMPARE(aus[5], QStringLiteral("1"));
    QCOMPARE(aus[6], QStringLiteral("1"));  // the copy of plan.pln is left
    // Without a plan: the other one, with its database, under its absolute name.
    aus = pruefen({});
    QVERIFY2(aus.size() >= 7, qPrintable(aus.join('|')));
    QVERIFY2(aus[0].startsWith(QStringLiteral("Es gibt ungesicherte Änderungen an „%1“ vom ").arg(gezeigt(planA))),
             qPrintable(aus[0]));
    QCOMPARE(aus[1], QStringLiteral("Fahrplan-Editor <%1>").arg(gezeigt(planA)));
    QCOMPARE(aus[2], QStringLiteral("veraendert"));
    QCOMPARE(aus[4], bf);
    // (the copy left is the one the first of these editors made of anderer.pln)
    QCOMPARE(aus[6], QStringLiteral("1"));
  }

  // SIGTERM: the copy is written at once and the editor ends without asking.
  void prozessMitSigterm() {
    QProcess a;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_STATE_HOME"), dir.filePath(QStringLiteral("zustand")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("FP_KIND_INTERVALL"), QStringLiteral("3600000"));
    a.setProcessEnvironment(env);
    a.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("--editor-kind"), QStringLiteral("aendern"), plan});
    QVERIFY(a.waitForReadyRead(20000));  // "geaendert"
    QVERIFY(QDir(ordner).entryList({QStringLiteral("*.info")}, QDir::Files).isEmpty());
    ::kill(static_cast<pid_t>(a.processId()), SIGTERM);
    QVERIFY(a.waitForFinished(20000));
    QCOMPARE(a.exitStatus(), QProcess::NormalExit);
    QCOMPARE(a.exitCode(), 0);
    const QStringList kopien = QDir(ordner).entryList({QStringLiteral("*.pln")}, QDir::Files);
    QCOMPARE(kopien.size(), 1);
    TFahrplanDaten d;
    ScriptedMessageBoxes boxen;
    QVERIFY(d.DateiLaden(QFile::encodeName(ordner + QLatin1Char('/') + kopien[0]).toStdString()));
    QCOMPARE(d.ZugArray.GetZug(1)->GetRec(1)->abZeit, TZeit(312));
  }
};

// The editor processes of the tests above: "aendern <plan>" loads the plan
// (and opens the station database $FP_KIND_DB), moves train 1 by 7 minutes
// and waits to be ended; "pruefen [plan]" starts with every box answered Ja
// and prints the first question, the caption, the change flag, train 1's first
// departure, the open database ("-" for none), the number of questions and of
// the copies left for others.
int EditorKindprozess(int argc, char **argv) {
  const QByteArray art = argc > 2 ? QByteArray(argv[2]) : QByteArray();
  QTemporaryDir config;
  qputenv("FAHRPLAN_CONFIG_DIR", config.path().toLocal8Bit());
  if (art == "aendern" && argc > 3) {
    char *args[] = {argv[0], argv[3], nullptr};
    return FahrplanMain(2, args, [](TFenster &f) {
      if (TNotfallkopie *w = f.Sitzung().Notfallkopie()) {
        const QByteArray i = qgetenv("FP_KIND_INTERVALL");
        w->IntervallMs = i.isEmpty() ? 0 : i.toLongLong();
      }
      if (const QString db = qEnvironmentVariable("FP_KIND_DB"); !db.isEmpty()) {
        f.Sitzung().Datenbank().OpenDirect(db);
        f.UpdateDatenbank();
      }
      f.Sitzung().Plan().VerschiebZug(1, 7);
      f.Sitzung().Plan().ZuegeVeraendert();
      std::printf("geaendert\n");
      std::fflush(stdout);
    });
  }
  if (art == "pruefen") {
    ScriptedMessageBoxes boxen;
    boxen.answer({IDYES, IDYES, IDYES});
    char *args[] = {argv[0], argc > 3 ? argv[3] : nullptr, nullptr};
    return FahrplanMain(argc > 3 ? 2 : 1, args, [&boxen](TFenster &f) {
      const QString frage = boxen.boxes().empty() ? QString() : boxen.boxes().front().text;
      const TZug *z = f.Sitzung().Plan().ZugArray.GetZug(1);
      const TBahnhofsDatenbank *db = f.Sitzung().OffeneDatenbank();
      std::printf("%s\n%s\n%s\n%d\n%s\n%d\n%d\n", frage.toUtf8().constData(), f.windowTitle().toUtf8().constData(),
                  f.Sitzung().Plan().GetVeraendert() ? "veraendert" : "unveraendert",
                  z ? int(z->GetRec(1)->abZeit) : -1, db ? db->GetFileName().toUtf8().constData() : "-",
                  int(boxen.boxes().size()), int(f.Sitzung().Notfallkopie()->FremdeIds().size()));
      std::fflush(stdout);
      QCoreApplication::exit(0);
    });
  }
  return 2;
}

REGISTER_TEST(NotfallkopieTest);
#include "notfallkopie_test.moc"
