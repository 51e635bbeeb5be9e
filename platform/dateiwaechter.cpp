/*
 * Turns the bursts of raw watcher events into single change signals by comparing file stamps. Each
 * event restarts a short timer; when it runs out, pruefen takes a fresh stamp and emits only if it
 * differs from the one last seen. Calling gesehen after a write of one's own moves that mark
 * forward, so the write raises no signal.
 */
#include "platform/dateiwaechter.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace platform {

DateiWaechter::DateiWaechter(QObject *parent) : QObject(parent) {
  // The events of one save (a new temporary file, its rename) come as one.
  takt_.setSingleShot(true);
  takt_.setInterval(30);
  connect(&takt_, &QTimer::timeout, this, &DateiWaechter::pruefen);
  connect(&waechter_, &QFileSystemWatcher::fileChanged, this, [this] { takt_.start(); });
  connect(&waechter_, &QFileSystemWatcher::directoryChanged, this, [this] { takt_.start(); });
}

DateiWaechter::Stempel DateiWaechter::jetzt() const {
  Stempel s;
  struct stat st {};
  // A missing file keeps the default stamp with da false, so deletion and reappearance both count
  // as changes.
  if (datei_.isEmpty() || ::stat(QFile::encodeName(datei_).constData(), &st) != 0) return s;
  s.da = true;
  s.geraet = static_cast<uint64_t>(st.st_dev);
  s.inode = static_cast<uint64_t>(st.st_ino);
  s.groesse = static_cast<uint64_t>(st.st_size);
  s.mtimeNs = int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  return s;
}

void DateiWaechter::pfadeSetzen() {
  const QStringList alt = waechter_.files() + waechter_.directories();
  if (!alt.isEmpty()) waechter_.removePaths(alt);
  if (datei_.isEmpty()) return;
  // The folder always, the file while it exists (a replaced file is watched anew).
  waechter_.addPath(QFileInfo(datei_).absolutePath());
  if (QFileInfo::exists(datei_)) waechter_.addPath(datei_);
}

void DateiWaechter::beobachten(const QString &datei) {
  takt_.stop();
  datei_ = datei;
  pfadeSetzen();
  gesehen_ = jetzt();
}

void DateiWaechter::gesehen() { gesehen_ = jetzt(); }

bool DateiWaechter::veraendert() const { return !datei_.isEmpty() && jetzt() != gesehen_; }

void DateiWaechter::pruefen() {
  if (datei_.isEmpty()) return;
  // The watcher drops a path whose file was removed or replaced; without adding it again, later
  // writes into the new file would go unnoticed.
  if (!waechter_.files().contains(datei_)) pfadeSetzen();
  const Stempel s = jetzt();
  if (s == gesehen_) return;
  gesehen_ = s;
  emit geaendert();
}

}  // namespace platform
