/*
 * Runs a private CUPS server for tests, with its configuration, spool, logs and socket in a
 * temporary folder. Starten has to succeed first; after that PdfWarteschlange and Befehl set up
 * queues through the CUPS command line tools. ServerAuftraege and AuftraegeFertig ask through the
 * CUPS library instead, so the calling process must have CUPS_SERVER set to Socket(). When Starten
 * fails, Grund holds the reason.
 */
#include "druckserver.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <cups/cups.h>

namespace {

// The search path of an ordinary user often lacks the sbin folders, where cupsd is installed. The
// result is empty when the program is in neither place.
QString Programm(const QString &name) {
  QString p = QStandardPaths::findExecutable(name);
  if (p.isEmpty()) p = QStandardPaths::findExecutable(name, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
  return p;
}

bool Schreiben(const QString &pfad, const QString &text) {
  QFile f(pfad);
  return f.open(QIODevice::WriteOnly) && f.write(text.toUtf8()) >= 0;
}

}  // namespace

// The path is short because the socket lies in this folder, and the system limits a Unix socket's
// path to about 100 bytes.
TDruckServer::TDruckServer() : dir_(QStringLiteral("/tmp/fahrplan-cups-XXXXXX")) {}

// This body runs before the members are destroyed, so the server has been stopped by the time dir_
// removes its folder.
TDruckServer::~TDruckServer() {
  if (cupsd_ && cupsd_->state() != QProcess::NotRunning) {
    cupsd_->terminate();
    if (!cupsd_->waitForFinished(5000)) {
      cupsd_->kill();
      cupsd_->waitForFinished(2000);
    }
  }
}

QString TDruckServer::Socket() const { return dir_.filePath(QStringLiteral("cups.sock")); }
QString TDruckServer::Ausgabe() const { return dir_.filePath(QStringLiteral("ausgabe")); }

QString TDruckServer::Protokoll() const {
  QFile f(dir_.filePath(QStringLiteral("log/error_log")));
  if (!f.open(QIODevice::ReadOnly)) return QString();
  return QString::fromUtf8(f.readAll().right(4000));
}

bool TDruckServer::Starten() {
  const QString cupsd = Programm(QStringLiteral("cupsd"));
  if (cupsd.isEmpty()) {
    Grund = QStringLiteral("cupsd is not installed (Debian package cups)");
    return false;
  }
  for (const char *p : {"lpadmin", "lpstat", "cupsreject"})
    if (Programm(QLatin1String(p)).isEmpty()) {
      Grund = QStringLiteral("%1 is not installed (Debian package cups-client)").arg(QLatin1String(p));
      return false;
    }
  if (!dir_.isValid()) {
    Grund = QStringLiteral("no temporary folder for the print server");
    return false;
  }
  const QString d = dir_.path();
  // The filters run as the server's user: they must reach the folders.
  QFile::setPermissions(d, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                               QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                               QFileDevice::ExeOther);
  for (const char *sub : {"root", "spool", "spool/tmp", "log", "state", "cache", "ausgabe"}) QDir(d).mkpath(sub);
  // Each hex digit is one of Qt's permission groups (owner, user, group, other), and 7 is read,
  // write and execute. The jobs' output can thus be written here under whichever user is chosen
  // below.
  QFile::setPermissions(Ausgabe(), QFileDevice::Permissions(0x7777));

  QString user, gruppe, systemGroup;
  if (geteuid() == 0 && getpwnam("lp") && getgrnam("lp")) {
    user = gruppe = QStringLiteral("lp");
    systemGroup = QStringLiteral("root");
  } else {
    // Without root the server keeps this process's own user and group. Either lookup gives null
    // for an id that has no entry, as can happen in a container started with a bare number.
    const struct passwd *pw = getpwuid(geteuid());
    const struct group *gr = getgrgid(getegid());
    if (!pw || !gr) {
      Grund = QStringLiteral("the user or group of this process has no name");
      return false;
    }
    user = QString::fromLocal8Bit(pw->pw_name);
    gruppe = systemGroup = QString::fromLocal8Bit(gr->gr_name);
  }
  const QString files = QStringLiteral(
                            "ServerRoot %1/root\n"
                            "RequestRoot %1/spool\n"
                            "TempDir %1/spool/tmp\n"
                            "StateDir %1/state\n"
                            "CacheDir %1/cache\n"
                            "ServerBin /usr/lib/cups\n"
                            "DataDir /usr/share/cups\n"
                            "ErrorLog %1/log/error_log\n"
                            "AccessLog %1/log/access_log\n"
                            "PageLog %1/log/page_log\n"
                            "Printcap %1/state/printcap\n"
                            "FileDevice Yes\n"
                            "User %2\n"
                            "Group %3\n"
                            "SystemGroup %4\n")
                            .arg(d, user, gruppe, systemGroup);
  // No network port, no browsing, no web interface; every operation allowed
  // (only this process's user reaches the socket's folder).
  const QString conf = QStringLiteral(
                           "Listen %1\n"
                           "LogLevel info\n"
                           "Browsing No\n"
                           "BrowseLocalProtocols none\n"
                           "DefaultAuthType None\n"
                           "WebInterface No\n"
                           "<Policy default>\n"
                           "  <Limit All>\n"
                           "    Order deny,allow\n"
                           "  </Limit>\n"
                           "</Policy>\n")
                           .arg(Socket());
  if (!Schreiben(d + QStringLiteral("/cups-files.conf"), files) ||
      !Schreiben(d + QStringLiteral("/cupsd.conf"), conf)) {
    Grund = QStringLiteral("cannot write the print server's configuration");
    return false;
  }
  cupsd_ = std::make_unique<QProcess>();
  cupsd_->setProcessChannelMode(QProcess::MergedChannels);
  // With -f cupsd stays in the foreground and remains the child process that state() and the
  // destructor's terminate() refer to.
  cupsd_->start(cupsd, {QStringLiteral("-f"), QStringLiteral("-c"), d + QStringLiteral("/cupsd.conf"),
                        QStringLiteral("-s"), d + QStringLiteral("/cups-files.conf")});
  if (!cupsd_->waitForStarted(5000)) {
    Grund = QStringLiteral("cupsd does not start: %1").arg(cupsd_->errorString());
    return false;
  }
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < 15000) {
    if (cupsd_->state() == QProcess::NotRunning) {
      Grund = QStringLiteral("cupsd ended at once: %1 %2")
                  .arg(QString::fromLocal8Bit(cupsd_->readAll()).trimmed(), Protokoll().trimmed());
      return false;
    }
    // A started process does not yet answer, so success needs both the socket file and a working
    // lpstat. The 15 seconds are checked between tries.
    if (QFileInfo::exists(Socket()) && Befehl(QStringLiteral("lpstat"), {QStringLiteral("-r")})) {
      laeuft_ = true;
      return true;
    }
    QThread::msleep(50);
  }
  Grund = QStringLiteral("cupsd does not answer on %1: %2").arg(Socket(), Protokoll().trimmed());
  return false;
}

bool TDruckServer::Befehl(const QString &programm, const QStringList &argumente, QString *ausgabe) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // Set for the child alone, so the tool talks to the private server and not to the system's,
  // whatever this process's own environment says.
  env.insert(QStringLiteral("CUPS_SERVER"), Socket());
  p.setProcessEnvironment(env);
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(Programm(programm), argumente);
  if (!p.waitForFinished(20000)) {
    p.kill();
    p.waitForFinished();
    return false;
  }
  // Filled for a failed command too, so that its error text can be read, but left untouched after
  // a timeout.
  if (ausgabe) *ausgabe = QString::fromLocal8Bit(p.readAll());
  return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool TDruckServer::PdfWarteschlange(const QString &name, const QString &datei) {
  return Befehl(QStringLiteral("lpadmin"), {QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-v"),
                                            QStringLiteral("file://") + datei, QStringLiteral("-P"),
                                            QStringLiteral(FAHRPLAN_TEST_DATA "/pdfdrucker.ppd")});
}

std::vector<RServerAuftrag> ServerAuftraege(const QString &warteschlange) {
  cups_job_t *jobs = nullptr;
  const QByteArray name = warteschlange.toUtf8();
  // Asks for the jobs of all users, finished ones included. On an error the count is -1 and the
  // loop adds nothing, so a failed query looks like a queue without jobs.
  const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, name.constData(), 0, CUPS_WHICHJOBS_ALL);
  std::vector<RServerAuftrag> l;
  for (int i = 0; i < n; ++i)
    l.push_back(RServerAuftrag{jobs[i].id, static_cast<int>(jobs[i].state), QString::fromUtf8(jobs[i].title)});
  cupsFreeJobs(n, jobs);
  // Ascending job numbers put new jobs at the end; batchDrucken relies on this when it checks the
  // entries from its earlier count onwards.
  std::sort(l.begin(), l.end(), [](const RServerAuftrag &a, const RServerAuftrag &b) { return a.Nummer < b.Nummer; });
  return l;
}

bool AuftraegeFertig(const QString &warteschlange, int sekunden) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < sekunden * 1000) {
    bool fertig = true;
    // IPP numbers the states so that the final ones come last: processing is 5, canceled 7,
    // aborted 8, completed 9. True therefore means ended, not printed, and callers check Zustand
    // themselves. A queue without jobs counts as done at once.
    for (const RServerAuftrag &a : ServerAuftraege(warteschlange))
      if (a.Zustand < IPP_JSTATE_CANCELED) fertig = false;
    if (fertig) return true;
    QThread::msleep(50);
  }
  return false;
}
