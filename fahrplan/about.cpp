/*
 * Supplies the version texts, the free-memory figure and the modal About box that shows them. The
 * box is built from its template, and a setup callback fills the labels before it runs.
 */
#include "about.h"

#include <QFile>
#include <QLabel>
#include <QLayout>

#include <sys/sysinfo.h>

#include "platform/resources.h"
#include "ui_about.h"
#include "uikit/dialog.h"

#ifndef FAHRPLAN_VERSION
#define FAHRPLAN_VERSION "0.2"
#endif

// Q_INIT_RESOURCE must be expanded outside any namespace, so this wrapper stays at global scope.
void FahrplanRessourcenLaden() { Q_INIT_RESOURCE(fahrplan); }

QString ProgrammVersion() { return QStringLiteral(FAHRPLAN_VERSION); }

QString ProgrammBanner() { return QStringLiteral("Fahrplan-Editor Version ") + ProgrammVersion(); }

uint64_t FreierSpeicherKB() {
  QFile f(QStringLiteral("/proc/meminfo"));
  if (f.open(QIODevice::ReadOnly)) {
    while (!f.atEnd()) {
      const QByteArray line = f.readLine();
      if (!line.startsWith("MemAvailable:")) continue;
      const QList<QByteArray> words = line.mid(13).simplified().split(' ');
      bool ok = false;
      const qulonglong kb = words.value(0).toULongLong(&ok);
      if (ok) return kb;
    }
  }
  struct sysinfo info {};
  // freeram counts units of mem_unit bytes, and the cast makes the product 64 bits wide: 262144
  // units of 4096 bytes give 1048576 kB. A failed call gives 0.
  if (sysinfo(&info) == 0) return uint64_t(info.freeram) * info.mem_unit / 1024;
  return 0;
}

// A label that the dialog lacks is skipped.
void AboutFuellen(QDialog *dlg, const QString &dateiname, bool dateinamegueltig) {
  if (auto *l = qobject_cast<QLabel *>(FindControl(dlg, 101))) l->setText(ProgrammVersion());
  if (auto *l = qobject_cast<QLabel *>(FindControl(dlg, 103)))
    l->setText(QString::number(FreierSpeicherKB()) + QStringLiteral(" kB frei"));
  if (auto *l = qobject_cast<QLabel *>(FindControl(dlg, 104)))
    l->setText(dateinamegueltig ? dateiname : QStringLiteral("-- keine --"));
  if (auto *l = dlg->findChild<QLabel *>(QStringLiteral("symbol")))
    l->setPixmap(platform::loadIcon(QStringLiteral("fahrplan")).pixmap(48, 48));
  // The layout now dictates the size, so the user can't resize the box; adjustSize follows the
  // texts because they determine the width.
  if (QLayout *l = dlg->layout()) l->setSizeConstraint(QLayout::SetFixedSize);
  dlg->adjustSize();
}

TDialogTemplate AboutTemplate() { return UiTemplate<Ui::ABOUT>(); }

void AboutBox(QWidget *parent, const QString &dateiname, bool dateinamegueltig) {
  ExecuteSetupDialog(parent, AboutTemplate(), [&](QDialog *d) { AboutFuellen(d, dateiname, dateinamegueltig); });
}
