// Temporary files, created exclusively (no other process can slip in between
// choosing the name and creating the file).
#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// Creates a new empty file "<prefix><six characters><extension>" in folder
// (empty: the system's temporary folder, QDir::tempPath()), readable and
// writable by the user only. Answers its path, or an empty string when no file
// could be created. Plans use prefix "PLN" and extension ".TMP".
QString createTempFile(const QString &prefix = QStringLiteral("PLN"), const QString &extension = QStringLiteral(".TMP"),
                       const QString &folder = QString());

// Creates a new file as createTempFile does and writes the bytes into it
// through the descriptor that created it, flushed to disk. Answers its path;
// on any failure the file is removed again and the answer is empty.
QString writeTempFile(const QByteArray &contents, const QString &prefix = QStringLiteral("PLN"),
                      const QString &extension = QStringLiteral(".TMP"), const QString &folder = QString());

}  // namespace platform
