#include "platform/tempfile.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

QString createTempFile(const QString &prefix, const QString &extension, const QString &folder) {
  const QDir dir(folder.isEmpty() ? QDir::tempPath() : folder);
  static const char kChars[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  for (int attempt = 0; attempt < 1000; ++attempt) {
    QString name = prefix;
    for (int i = 0; i < 6; ++i) name += QLatin1Char(kChars[QRandomGenerator::global()->bounded(36)]);
    name += extension;
    const QString path = dir.filePath(name);
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
      ::close(fd);
      return path;
    }
    if (errno != EEXIST) return QString();
  }
  return QString();
}

}  // namespace platform
