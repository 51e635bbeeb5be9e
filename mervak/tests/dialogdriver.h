// Drives the library's modal dialogs from a timer while the export that opened
// them waits in exec().
#pragma once

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QVariant>

#include <functional>

namespace testsupport {

// The control with the numeric id, or nullptr.
template <class T = QWidget>
T *control(const QWidget *dialog, int id) {
  for (QWidget *w : dialog->findChildren<QWidget *>())
    if (w->property("id").isValid() && w->property("id").toInt() == id) return qobject_cast<T *>(w);
  return nullptr;
}

// The visible dialog named after its template, or nullptr.
inline QDialog *findDialog(const QString &name) {
  for (QWidget *w : QApplication::topLevelWidgets())
    if (auto *d = qobject_cast<QDialog *>(w))
      if (d->isVisible() && (name.isEmpty() || d->objectName() == name)) return d;
  return nullptr;
}

// Calls act with the dialog once it is shown. When it does not appear within
// five seconds, *missed is set.
inline void whenShown(const QString &name, std::function<void(QDialog *)> act, bool *missed = nullptr) {
  auto *timer = new QTimer(qApp);
  auto *clock = new QElapsedTimer;
  clock->start();
  QObject::connect(timer, &QTimer::timeout, [timer, clock, name, act, missed] {
    if (QDialog *d = findDialog(name)) {
      timer->stop();
      timer->deleteLater();
      delete clock;
      act(d);
      // A check that failed inside act must not leave the export waiting.
      QPointer<QDialog> open(d);
      QTimer::singleShot(3000, qApp, [open] {
        if (open && open->isVisible()) open->done(0);
      });
    } else if (clock->elapsed() > 5000) {
      timer->stop();
      timer->deleteLater();
      delete clock;
      if (missed) *missed = true;
    }
  });
  timer->start(10);
}

}  // namespace testsupport
