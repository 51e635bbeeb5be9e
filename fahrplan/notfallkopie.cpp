/*
 * Keeps a copy of a changed plan in a state folder and offers the copies that ended editors left
 * there. Takt compares the plan's change count with geschrieben_ and fehlStand_ to see whether a
 * copy is due; schreiben then takes the lock and writes .pln before .info, because FremdeIds finds
 * copies by their .info. Anbieten walks those ids, loads the copy the user picks and writes it
 * again under this editor's own id. A signal only puts a byte into g_pipe; signalLesen, run from
 * the event loop, lets the instances in g_alle save and ends the program.
 */
#include "notfallkopie.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QTimer>

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#include "datei.h"
#include "editordaten.h"
#include "platform/messagebox.h"
#include "platform/text.h"
#include "sitzung.h"

namespace {

// The living instances: the constructor adds each one, the destructor takes it out, so signalLesen
// never meets a dead pointer.
std::vector<TNotfallkopie *> g_alle;
// Read end and write end; -1 until SignaleAbfangen has made the pipe.
int g_pipe[2] = {-1, -1};
// Once true, destructors leave their copies in place.
bool g_durchSignal = false;

std::string pfad(const QString &p) { return QFile::encodeName(p).toStdString(); }

// Takes the lock on the file; the open descriptor, or -1 when another process
// holds it (or the file cannot be opened).
int sperreNehmen(const QString &datei, bool anlegen) {
  // O_CLOEXEC matters for the lock: a child process that inherited the descriptor would keep the
  // lock held after the editor has ended.
  const int fd = ::open(pfad(datei).c_str(), (anlegen ? O_CREAT : 0) | O_RDWR | O_CLOEXEC, 0600);
  if (fd < 0) return -1;
  // LOCK_NB answers at once instead of waiting for the other holder. The lock belongs to this one
  // opening of the file, so a second opening in the same process is refused too.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

bool idMitKopie(const QString &name) {
  // <pid>-<ms>.info; copies put aside carry ".defekt-" and are left alone.
  return name.endsWith(QLatin1String(".info")) && !name.contains(QLatin1String(".defekt-"));
}

}  // namespace

QString NotfallkopieOrdner() {
  QString basis = qEnvironmentVariable("XDG_STATE_HOME");
  // A relative value is ignored like an unset one: "state" gives ~/.local/state.
  if (basis.isEmpty() || !QDir::isAbsolutePath(basis)) basis = QDir::homePath() + QStringLiteral("/.local/state");
  return basis + QStringLiteral("/fahrplan/wiederherstellung");
}

// ---- the .info file ---------------------------------------------------------

QString RKopieInfo::text() const {
  // The file name percent-encoded: any character, a line break too, reads back.
  return QStringLiteral("Datei=") + QString::fromLatin1(Datei.toUtf8().toPercentEncoding()) +
         QStringLiteral("\nGueltig=") + (DateiGueltig ? QStringLiteral("1") : QStringLiteral("0")) +
         QStringLiteral("\nZeit=") + Zeit.toUTC().toString(Qt::ISODateWithMs) + QStringLiteral("\nDateiZeit=") +
         QString::number(DateiZeit) + QStringLiteral("\nDateiGroesse=") + QString::number(DateiGroesse) +
         QStringLiteral("\nDatenbank=") + QString::fromLatin1(Datenbank.toUtf8().toPercentEncoding()) +
         QLatin1Char('\n');
}

// Reads what text() writes, line by line in any order; unknown keys and lines without '=' are
// skipped. Datei and a valid Zeit are required, the other fields keep their defaults when missing.
std::optional<RKopieInfo> RKopieInfo::lesen(const QByteArray &text) {
  RKopieInfo i;
  bool zeit = false, datei = false;
  for (const QByteArray &zeile : text.split('\n')) {
    const int gleich = zeile.indexOf('=');
    if (gleich < 0) continue;
    const QByteArray k = zeile.left(gleich);
    const QString v = QString::fromUtf8(zeile.mid(gleich + 1));
    if (k == "Datei") {
      i.Datei = QString::fromUtf8(QByteArray::fromPercentEncoding(zeile.mid(gleich + 1)));
      // Noted apart from the value, since an empty name is valid: it stands for a new plan.
      datei = true;
    } else if (k == "Gueltig") {
      i.DateiGueltig = v == QLatin1String("1");
    } else if (k == "Zeit") {
      i.Zeit = QDateTime::fromString(v, Qt::ISODateWithMs);
      zeit = i.Zeit.isValid();
    } else if (k == "DateiZeit") {
      i.DateiZeit = v.toLongLong();
    } else if (k == "DateiGroesse") {
      i.DateiGroesse = v.toLongLong();
    } else if (k == "Datenbank") {
      i.Datenbank = QString::fromUtf8(QByteArray::fromPercentEncoding(zeile.mid(gleich + 1)));
    }
  }
  if (!zeit || !datei) return std::nullopt;
  return i;
}

QString NotfallkopieFrage(const RKopieInfo &info) {
  // A Windows-1252 text: what the file name has beyond it shows as '?'.
  const QString name =
      info.Datei.isEmpty() ? QStringLiteral("Neuer Fahrplan") : platform::fromCp1252(platform::toCp1252(info.Datei));
  const QDateTime t = info.Zeit.toLocalTime();
  QString s = QStringLiteral("Es gibt ungesicherte Änderungen an „%1“ vom %2 %3.")
                  .arg(name, t.toString(QStringLiteral("dd.MM.yyyy")), t.toString(QStringLiteral("hh:mm")));
  // Without a file name or a time stamp (-1) there is nothing to compare, so the question says
  // nothing about the file on disk.
  if (!info.Datei.isEmpty() && info.DateiZeit >= 0) {
    const QFileInfo fi(info.Datei);
    if (!fi.exists())
      s += QStringLiteral(" Die Datei gibt es inzwischen nicht mehr.");
    else if (fi.lastModified().toMSecsSinceEpoch() != info.DateiZeit || fi.size() != info.DateiGroesse)
      s += QStringLiteral(" Die Datei wurde seitdem auf der Platte geändert.");
  }
  return s + QStringLiteral(" Wiederherstellen?");
}

// ---- the editor's own copy ----------------------------------------------------

TNotfallkopie::TNotfallkopie(TEditorFahrplanDaten &daten, std::function<RPlanDatei()> datei, const QString &ordner)
    : daten_(daten), datei_(std::move(datei)), ordner_(ordner) {
  static int zaehler = 0;
  // Process, millisecond and a running number, such as 4711-5000-1; the number keeps two instances
  // made in the same millisecond apart.
  id_ = QStringLiteral("%1-%2-%3").arg(::getpid()).arg(QDateTime::currentMSecsSinceEpoch()).arg(++zaehler);
  geschrieben_ = daten_.AenderungsStand();
  g_alle.push_back(this);
}

TNotfallkopie::~TNotfallkopie() {
  // Comes before the lock is given up, because Entfernen clears kopieDa_, which decides below
  // whether the lock file goes too.
  if (!daten_.GetVeraendert() && !g_durchSignal) Entfernen();
  if (lockFd_ >= 0) {
    ::close(lockFd_);
    // The lock file goes with the editor unless a copy still needs it found.
    if (!kopieDa_) QFile::remove(ordner_ + QLatin1Char('/') + id_ + QStringLiteral(".lock"));
  }
  g_alle.erase(std::remove(g_alle.begin(), g_alle.end(), this), g_alle.end());
}

QString TNotfallkopie::KopiePfad() const { return ordner_ + QLatin1Char('/') + id_ + QStringLiteral(".pln"); }

// Takes the lock on the first write and keeps it until the destructor, so an editor that never
// needs a copy creates neither folder nor lock file. Further calls find lockFd_ set and return at
// once.
bool TNotfallkopie::sperren() {
  if (lockFd_ >= 0) return true;
  if (!QDir().mkpath(ordner_)) return false;
  QFile::setPermissions(ordner_, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  lockFd_ = sperreNehmen(ordner_ + QLatin1Char('/') + id_ + QStringLiteral(".lock"), true);
  return lockFd_ >= 0;
}

// Writes both files of the copy and brings the state in line with the result. Success clears
// offenSeit_ and records the change count; failure records it in fehlStand_, so that Takt does not
// repeat the same attempt every second.
bool TNotfallkopie::schreiben() {
  std::string grund;  // Windows-1252, from the safe save
  QString warum;
  bool ok = sperren();
  if (!ok) warum = QStringLiteral("Der Ordner %1 ist nicht beschreibbar.").arg(ordner_);
  if (ok) ok = DateiSicherSchreiben(pfad(KopiePfad()), PlanDateiText(daten_), &grund);
  if (ok) {
    const RPlanDatei d = datei_ ? datei_() : RPlanDatei{};
    RKopieInfo info;
    // A name the plan does not belong to (kept after "Neu" for the save dialog)
    // is no file of the copy. Absolute: a restore from another folder finds it.
    if (d.Gueltig && !d.Name.isEmpty()) info.Datei = QFileInfo(d.Name).absoluteFilePath();
    if (!d.Datenbank.isEmpty()) info.Datenbank = QFileInfo(d.Datenbank).absoluteFilePath();
    info.DateiGueltig = d.Gueltig;
    info.Zeit = QDateTime::currentDateTimeUtc();
    // The stamp goes along only when it was taken for this very name; otherwise both values stay
    // -1 and NotfallkopieFrage makes no comparison.
    if (daten_.StempelDatei == d.Name) {
      info.DateiZeit = daten_.StempelZeit;
      info.DateiGroesse = daten_.StempelGroesse;
    }
    const QByteArray text = info.text().toUtf8();
    ok = DateiSicherSchreiben(pfad(ordner_ + QLatin1Char('/') + id_ + QStringLiteral(".info")),
                              std::string_view(text.constData(), std::size_t(text.size())), &grund);
  }
  if (!ok) {
    // Told once; the next change tries again, a marker shows meanwhile.
    fehlStand_ = daten_.AenderungsStand();
    // Only on the change from working to failed; aktiv_ keeps repeated failures from setting the
    // marker again.
    if (aktiv_ && Markierung) Markierung(true);
    aktiv_ = false;
    if (!gemeldet_ && Meldung)
      Meldung(QStringLiteral("Keine Wiederherstellungskopie möglich: %1")
                  .arg(warum.isEmpty() ? platform::fromCp1252(grund) : warum));
    gemeldet_ = true;
    return false;
  }
  if (!aktiv_ && Markierung) Markierung(false);
  aktiv_ = true;
  kopieDa_ = true;
  // Takt takes the copy as current for as long as the plan's count equals this one.
  geschrieben_ = daten_.AenderungsStand();
  offenSeit_ = -1;
  return true;
}

void TNotfallkopie::Takt(qint64 jetzt) {
  if (!daten_.GetVeraendert()) {
    // Saving or undoing everything makes the copy pointless.
    if (kopieDa_) Entfernen();
    offenSeit_ = -1;
    geschrieben_ = daten_.AenderungsStand();
    return;
  }
  // Not during an entry, a drag or a user action: what they have half made
  // is no change yet.
  const bool beschaeftigt = daten_.Beschaeftigt();
  // A change no step took counts too.
  if (!beschaeftigt) daten_.Abgleichen();
  // The copy already holds this state of the plan.
  if (kopieDa_ && geschrieben_ == daten_.AenderungsStand()) return;
  // After a failed write only a later change tries again.
  if (!aktiv_ && fehlStand_ == daten_.AenderungsStand()) return;
  // Set by the first change and not moved by later ones: a change seen at 5000 is due at 65000
  // with the default interval, however much is edited in between. Time spent busy counts, so an
  // overdue copy is written at the first idle step.
  if (offenSeit_ < 0) offenSeit_ = jetzt;
  if (beschaeftigt) return;
  if (jetzt - offenSeit_ >= IntervallMs) schreiben();
}

// Skips both the waiting time and the check for a running entry or drag, as there may be no later
// step.
bool TNotfallkopie::JetztSichern() {
  if (!daten_.GetVeraendert()) return false;
  return schreiben();
}

// The lock file stays, since this editor still runs and its next copy uses the same id.
void TNotfallkopie::Entfernen() {
  QFile::remove(KopiePfad());
  QFile::remove(ordner_ + QLatin1Char('/') + id_ + QStringLiteral(".info"));
  kopieDa_ = false;
}

void TNotfallkopie::TaktStarten() {
  if (timer_) return;
  timer_ = new QTimer(this);
  // Lives on the heap because the timeout handler uses it long after this method has returned; it
  // is deleted together with the timer.
  auto *uhr = new QElapsedTimer;
  uhr->start();
  connect(timer_, &QTimer::timeout, this, [this, uhr] { Takt(uhr->elapsed()); });
  connect(timer_, &QObject::destroyed, [uhr] { delete uhr; });
  timer_->start(1000);
}

// ---- copies of other editors ----------------------------------------------------

QStringList TNotfallkopie::FremdeIds() const {
  QDir dir(ordner_);
  // Lock files of editors that ended without a copy (killed with an unchanged plan).
  for (const QString &name : dir.entryList({QStringLiteral("*.lock")}, QDir::Files)) {
    // ".lock" and ".info" both have five characters, so cutting five leaves the id.
    const QString id = name.chopped(5);
    if (id == id_ || QFile::exists(dir.filePath(id + QStringLiteral(".info")))) continue;
    // Opened without creating, so that a lock file another process has just removed does not come
    // back.
    const int fd = sperreNehmen(dir.filePath(name), false);
    if (fd < 0) continue;
    QFile::remove(dir.filePath(name));
    ::close(fd);
  }
  std::vector<std::pair<QDateTime, QString>> gefunden;
  for (const QString &name : dir.entryList({QStringLiteral("*.info")}, QDir::Files)) {
    if (!idMitKopie(name)) continue;
    const QString id = name.chopped(5);
    if (id == id_) continue;
    const QString lock = dir.filePath(id + QStringLiteral(".lock"));
    // A copy without a lock file counts as one whose editor has ended.
    if (QFile::exists(lock)) {
      const int fd = sperreNehmen(lock, false);
      if (fd < 0) continue;  // its editor runs
      ::close(fd);
    }
    QFile f(dir.filePath(name));
    // The fallback for an .info that cannot be read: it is still listed, and Anbieten then puts it
    // aside.
    QDateTime zeit = QFileInfo(f).lastModified();
    if (f.open(QIODevice::ReadOnly))
      if (const auto info = RKopieInfo::lesen(f.readAll())) zeit = info->Zeit;
    gefunden.emplace_back(zeit, id);
  }
  // By time, and by id where times are equal.
  std::sort(gefunden.begin(), gefunden.end());
  QStringList ids;
  for (const auto &g : gefunden) ids << g.second;
  return ids;
}

// Nothing when the .info cannot be opened or lacks a required field; whether the .pln exists is
// not looked at here.
std::optional<RGefundeneKopie> TNotfallkopie::Kopie(const QString &id) const {
  QFile f(ordner_ + QLatin1Char('/') + id + QStringLiteral(".info"));
  if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
  const auto info = RKopieInfo::lesen(f.readAll());
  if (!info) return std::nullopt;
  return RGefundeneKopie{id, ordner_ + QLatin1Char('/') + id + QStringLiteral(".pln"), *info};
}

void TNotfallkopie::Verwerfen(const QString &id) const {
  for (const char *endung : {".pln", ".info", ".lock"})
    QFile::remove(ordner_ + QLatin1Char('/') + id + QLatin1String(endung));
}

void TNotfallkopie::Beiseite(const QString &id) const {
  // Taken once, so that both files of the pair get the same new name.
  const QString zeit = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
  for (const char *endung : {".pln", ".info"}) {
    const QString alt = ordner_ + QLatin1Char('/') + id + QLatin1String(endung);
    if (QFile::exists(alt))
      QFile::rename(alt, ordner_ + QLatin1Char('/') + id + QStringLiteral(".defekt-") + zeit + QLatin1String(endung));
  }
  QFile::remove(ordner_ + QLatin1Char('/') + id + QStringLiteral(".lock"));
}

bool TNotfallkopie::Anbieten(const RRahmen &rahmen, const QString &nurPlan) {
  using namespace platform;
  // Made absolute like the names in the .info files, or a relative argument would match none of
  // them.
  const QString nur = nurPlan.isEmpty() ? QString() : QFileInfo(nurPlan).absoluteFilePath();
  for (const QString &id : FremdeIds()) {
    const std::optional<RGefundeneKopie> k = Kopie(id);
    if (!k) {
      // An .info of no copy of ours: kept, out of the way.
      Beiseite(id);
      continue;
    }
    if (!nur.isEmpty() && QFileInfo(k->Info.Datei).absoluteFilePath() != nur) continue;
    const int a = MessageBox(rahmen.Fenster, NotfallkopieFrage(k->Info), QStringLiteral("Wiederherstellung"),
                             MB_YESNOCANCEL | MB_ICONQUESTION);
    if (a == IDNO) {
      Verwerfen(id);
      continue;
    }
    if (a != IDYES) continue;  // kept for later
    if (!daten_.DateiLaden(k->Plan)) {
      // The loader has said why; the copy stays, renamed aside.
      Beiseite(id);
      // Tells the frame that no plan file belongs to it after the failed load.
      rahmen.Plan(QString(), false);
      continue;
    }
    // The stamp of the original file, not of the copy, so that the next .info still shows whether
    // that file has changed on disk.
    daten_.StempelDatei = k->Info.Datei;
    daten_.StempelZeit = k->Info.DateiZeit;
    daten_.StempelGroesse = k->Info.DateiGroesse;
    // Otherwise the next Takt would find an unchanged plan and remove the copy written below.
    daten_.AlsVeraendertMarkieren();
    // The station database it was made with, again.
    if (!k->Info.Datenbank.isEmpty()) rahmen.Datenbank(k->Info.Datenbank);
    // Must come before schreiben, which asks the frame for the file name through datei_. If that
    // write fails, the old copy stays.
    rahmen.Plan(k->Info.Datei, k->Info.DateiGueltig && !k->Info.Datei.isEmpty());
    // The changes are this editor's now: its own copy first, then the old one goes.
    if (schreiben()) Verwerfen(id);
    return true;
  }
  return false;
}

// ---- signals --------------------------------------------------------------------

namespace {
void signalBehandeln(int) {
  const char c = 1;
  // write is among the few calls allowed in a signal handler. The pipe does not block, and when it
  // is full a waiting byte already does the job.
  if (g_pipe[1] >= 0) (void)!::write(g_pipe[1], &c, 1);
}
}  // namespace

void TNotfallkopie::signalLesen() {
  char puffer[16];
  // Empties the pipe; as it does not block, read returns -1 once nothing is left.
  while (::read(g_pipe[0], puffer, sizeof puffer) > 0) {
  }
  for (TNotfallkopie *w : g_alle) w->JetztSichern();
  // Set before the event loop ends, so the destructors that run afterwards see it.
  g_durchSignal = true;
  QCoreApplication::exit(0);
}

void TNotfallkopie::SignaleAbfangen() {
  // Later calls do nothing once the pipe exists.
  if (g_pipe[0] >= 0) return;
  if (::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  // Needs the application object to exist. Pipe and notifier are ready before the handlers are
  // installed, so no signal goes unread.
  auto *n = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, QCoreApplication::instance());
  QObject::connect(n, &QSocketNotifier::activated, [] { signalLesen(); });
  struct sigaction sa {};
  sa.sa_handler = signalBehandeln;
  sigemptyset(&sa.sa_mask);
  // System calls interrupted by the signal are resumed instead of failing with EINTR.
  sa.sa_flags = SA_RESTART;
  ::sigaction(SIGTERM, &sa, nullptr);
  ::sigaction(SIGHUP, &sa, nullptr);
}

bool TNotfallkopie::DurchSignalBeendet() { return g_durchSignal; }
