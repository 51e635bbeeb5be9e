/*
 * Remembers recently used files, the last folder per kind and a window's geometry in one section
 * of a profile, and puts a file list into a menu. TZuletzt holds no copy of the stored values: its
 * methods go to the profile through lesen and schreiben each time. ZuletztMenue knows nothing of
 * the profile and takes its list from the caller.
 */
#include "uikit/zuletzt.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QWidget>

#include "platform/profile.h"
#include "uikit/mdiwindow.h"

namespace {

// Must stay the exact inverse of vonBytes, or a stored path no longer compares equal to the same
// path formed anew.
std::string bytes(const QString &s) { return QFile::encodeName(s).toStdString(); }
QString vonBytes(const std::string &s) { return QFile::decodeName(QByteArray::fromStdString(s)); }
std::string dateiKey(int i) { return "Datei" + std::to_string(i); }

}  // namespace

TZuletzt::TZuletzt(QString profil, std::string sektion, int anzahl)
    : profil_(std::move(profil)), sektion_(std::move(sektion)), anzahl_(anzahl) {}

// An empty text is passed on as nullopt, which the list methods use for places without a file. The
// bytes need a named variable because the string_view only points into them.
void TZuletzt::schreiben(std::string_view key, const QString &wert) const {
  const std::string b = bytes(wert);
  platform::writeProfileString(sektion_, key, wert.isEmpty() ? std::nullopt : std::optional<std::string_view>(b),
                               profil_);
}

QString TZuletzt::lesen(std::string_view key) const {
  return vonBytes(platform::profileString(sektion_, key, "", profil_));
}

// A missing folder is hidden but its entry stays, so it is offered again once the folder is back.
QString TZuletzt::Ordner(std::string_view art) const {
  const QString o = lesen("Ordner" + std::string(art));
  return !o.isEmpty() && QFileInfo(o).isDir() ? o : QString();
}

// Expects the path of a file: /x/e.pln stores /x, but a folder /x/y given without a trailing slash
// would also store /x.
void TZuletzt::OrdnerMerken(std::string_view art, const QString &datei) const {
  if (datei.isEmpty()) return;
  const QString o = QFileInfo(datei).absolutePath();
  if (o != lesen("Ordner" + std::string(art))) schreiben("Ordner" + std::string(art), o);
}

// Gaps and duplicates are skipped, so an index in the result need not match the number in the key.
QStringList TZuletzt::Dateien() const {
  QStringList l;
  for (int i = 1; i <= anzahl_; ++i)
    if (const QString d = lesen(dateiKey(i)); !d.isEmpty() && !l.contains(d)) l << d;
  return l;
}

void TZuletzt::DateiMerken(const QString &datei) const {
  if (datei.isEmpty()) return;
  const QString neu = QFileInfo(datei).absoluteFilePath();
  QStringList l = Dateien();
  if (!l.isEmpty() && l.first() == neu) return;
  l.removeAll(neu);
  l.prepend(neu);
  // The list can hold one name more than anzahl_ here; the loop stops before it, and so the oldest
  // drops out.
  for (int i = 1; i <= anzahl_; ++i) schreiben(dateiKey(i), i <= l.size() ? l[i - 1] : QString());
}

void TZuletzt::DateiVergessen(const QString &datei) const {
  QStringList l = Dateien();
  if (!l.removeAll(QFileInfo(datei).absoluteFilePath())) return;
  // Rewrites every place to close the gap: forgetting b of a, b, c puts c into Datei2 and empties
  // Datei3.
  for (int i = 1; i <= anzahl_; ++i) schreiben(dateiKey(i), i <= l.size() ? l[i - 1] : QString());
}

void TZuletzt::GeometrieSchreiben(const QWidget *fenster) const {
  // A maximized or minimized window is stored with its normal rectangle, so that it can return to
  // that size later.
  const QRect r = fenster->isMaximized() || fenster->isMinimized() ? fenster->normalGeometry() : fenster->geometry();
  if (!r.isValid()) return;
  const QString wert = QStringLiteral("%1,%2,%3,%4,%5")
                           .arg(r.x())
                           .arg(r.y())
                           .arg(r.width())
                           .arg(r.height())
                           .arg(fenster->isMaximized() ? 1 : 0);
  if (wert != lesen("Fenster")) schreiben("Fenster", wert);
}

// Changes the window only after all five fields have passed; on false it is as before.
bool TZuletzt::GeometrieLesen(QWidget *fenster) const {
  const QStringList t = lesen("Fenster").split(QLatin1Char(','));
  if (t.size() != 5) return false;
  int v[5];
  for (int i = 0; i < 5; ++i) {
    bool ok = false;
    v[i] = t[i].trimmed().toInt(&ok);
    if (!ok) return false;
  }
  QRect r(v[0], v[1], v[2], v[3]);
  const QSize min = fenster->minimumSize();
  if (r.width() < min.width() || r.height() < min.height() || r.width() > 32767 || r.height() > 32767) return false;
  // A place on no screen any more (another monitor) keeps only the size.
  bool sichtbar = false;
  for (const QScreen *s : QGuiApplication::screens())
    if (s->availableGeometry().intersects(r)) sichtbar = true;
  if (sichtbar)
    fenster->setGeometry(r);
  else
    fenster->resize(r.size());
  // Comes after the geometry, so the rectangle set above is what the window returns to when it is
  // no longer maximized.
  if (v[4] == 1) fenster->setWindowState(fenster->windowState() | Qt::WindowMaximized);
  return true;
}

// Recognises its own items by the property "zuletzt", so it can be called again at any time; the
// new ones go in before vor, in list order.
void ZuletztMenue(QMenu *menu, QAction *vor, const QStringList &dateien,
                  const std::function<void(const QString &)> &oeffnen) {
  for (QAction *a : menu->actions())
    if (a->property("zuletzt").toBool()) {
      menu->removeAction(a);
      a->deleteLater();  // may run from one of these items
    }
  if (dateien.isEmpty()) return;
  QStringList namen;
  for (const QString &d : dateien) namen << QFileInfo(d).fileName();
  int n = 0;
  for (const QString &d : dateien) {
    const QString name = QFileInfo(d).fileName();
    // The full name where two files share theirs.
    const QString gezeigt = namen.count(name) > 1 ? QDir::toNativeSeparators(d) : name;
    // The name is inserted after the number, so a %1 within a file name is left alone.
    auto *a = new QAction(QStringLiteral("&%1 %2").arg(++n).arg(QString(gezeigt).replace('&', "&&")), menu);
    a->setProperty("zuletzt", true);
    a->setProperty("hinweis", QDir::toNativeSeparators(d));
    // Captures copies, since the item is triggered long after the caller's references have ended.
    QObject::connect(a, &QAction::triggered, menu, [oeffnen, d] { oeffnen(d); });
    menu->insertAction(vor, a);
  }
  QAction *sep = new QAction(menu);
  sep->setSeparator(true);
  sep->setProperty("zuletzt", true);
  menu->insertAction(vor, sep);
}
