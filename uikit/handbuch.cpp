/*
 * Turns the name of a manual page into a local path and hands that to the desktop. HandbuchZeigen
 * looks for the file before opening it, so a missing manual and a refused launch each get their
 * own message.
 */
#include "uikit/handbuch.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include "platform/messagebox.h"

QString HandbuchDatei(const QString &seite) {
  QString ordner = qEnvironmentVariable("FAHRPLAN_HANDBUCH");
  // A variable that is set but empty counts as unset.
  if (ordner.isEmpty())
    ordner = QCoreApplication::applicationDirPath() + QStringLiteral("/../share/doc/fahrplan/handbuch");
  // Folds the "/../" out of the text without looking at the disk.
  return QDir::cleanPath(ordner + QLatin1Char('/') + seite);
}

bool HandbuchZeigen(QWidget *owner, const QString &seite) {
  const QString datei = HandbuchDatei(seite);
  if (!QFileInfo(datei).isFile()) {
    platform::MessageBox(owner, QStringLiteral("Das Handbuch wurde nicht gefunden:\n") + datei,
                         QStringLiteral("Handbuch"), platform::MB_OK | platform::MB_ICONEXCLAMATION);
    return false;
  }
  if (!QDesktopServices::openUrl(QUrl::fromLocalFile(datei))) {
    platform::MessageBox(owner, QStringLiteral("Es gibt keinen Browser, der das Handbuch zeigen kann:\n") + datei,
                         QStringLiteral("Handbuch"), platform::MB_OK | platform::MB_ICONEXCLAMATION);
    return false;
  }
  return true;
}
