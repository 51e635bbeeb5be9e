/*
 * Both entry points rely on one helper that draws random names until the system creates a file
 * that did not exist before, and returns its open descriptor. The empty variant closes it at once;
 * the writing variant stores the bytes through it and answers a path only when writing, syncing
 * and closing all succeeded.
 */
#include "platform/tempfile.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

// The new file's descriptor (open for writing) and path; -1 when none could be made.
int createExclusive(const QString &prefix, const QString &extension, const QString &folder, QString &pathOut) {
  // Qt answers an empty path for a temporary folder that does not exist;
  // that must not become the current folder.
  const QString where = folder.isEmpty() ? QDir::tempPath() : folder;
  if (where.isEmpty()) return -1;
  const QDir dir(where);
  static const char kChars[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  for (int attempt = 0; attempt < 1000; ++attempt) {
    QString name = prefix;
    for (int i = 0; i < 6; ++i) name += QLatin1Char(kChars[QRandomGenerator::global()->bounded(36)]);
    name += extension;
    const QString path = dir.filePath(name);
    const QByteArray native = QFile::encodeName(path);
    // O_EXCL fails with EEXIST for a taken name, so an existing file is not opened or truncated.
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
      pathOut = path;
      return fd;
    }
    // Only a taken name is worth another draw; a missing folder would fail for the next name too.
    if (errno != EEXIST) return -1;
  }
  return -1;
}

}  // namespace

QString createTempFile(const QString &prefix, const QString &extension, const QString &folder) {
  QString path;
  const int fd = createExclusive(prefix, extension, folder, path);
  if (fd < 0) return QString();
  ::close(fd);
  return path;
}

QString writeTempFile(const QByteArray &contents, const QString &prefix, const QString &extension,
                      const QString &folder) {
  QString path;
  const int fd = createExclusive(prefix, extension, folder, path);
  if (fd < 0) return QString();
  const char *p = contents.constData();
  qsizetype rest = contents.size();
  bool ok = true;
  while (ok && rest > 0) {
    // One call may take fewer bytes than offered, say 4096 of 10000; p and rest then advance for
    // the next round.
    const ssize_t n = ::write(fd, p, size_t(rest));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0)
      ok = false;
    else {
      p += n;
      rest -= n;
    }
  }
  if (ok && ::fsync(fd) != 0) ok = false;
  // Runs after a failed write too, so the descriptor is released before the file is unlinked.
  if (::close(fd) != 0) ok = false;
  if (!ok) {
    ::unlink(QFile::encodeName(path).constData());
    return QString();
  }
  return path;
}

}  // namespace platform
