/*
 * Shows a modal error dialog whose offered reactions come from a bit set, and turns the clicked
 * button into a return value, a posted exit or an immediate end of the process. Without widgets
 * the text goes to standard error instead. When abort is the only reaction offered, each way out
 * that brings no click also ends the process, so such a caller does not get control back.
 */
#include "errordialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

#include "dialogs.h"
#include "host.h"
#include "uihooks.h"

namespace mervak {

namespace {

constexpr int kIdText = 101;
constexpr int kIdIgnorieren = 5;
constexpr int kIdQuit = 201;
constexpr int kIdAbort = 202;
constexpr int kExplanation = 1000;

// Closes only through its reaction buttons: Escape and the window's close
// request are refused.
class ErrorDialog : public QDialog {
 public:
  explicit ErrorDialog(QWidget *parent) : QDialog(parent) {}
  void reject() override {}

 protected:
  void closeEvent(QCloseEvent *e) override { e->ignore(); }
};

}  // namespace

// _exit skips the flushing of stdio buffers, so stderr is flushed by hand first; otherwise a
// message just written could be lost.
void abortTask() {
  std::fflush(stderr);
  _exit(3);
}

bool runErrorDialog(TOOL_HWND owner, InitData data) {
  if (data.titel.size() > 255) data.titel.resize(255);
  if (data.text.size() > 255) data.text.resize(255);
  if (!haveGui()) {
    // The caption line and the text, as every message without widgets.
    fpui::Meldung m;
    m.Titel = data.titel;
    m.Text = data.text;
    const QByteArray out = host::toQt(fpui::TStderrUiHooks::Formatieren(m)).toLocal8Bit();
    std::fwrite(out.constData(), 1, size_t(out.size()), stderr);
    // The comparison is with the whole set: 4 alone ends the process, while 7 (all three
    // reactions) returns false.
    if (data.moeglich == kAbort) abortTask();
    return false;
  }
  ErrorDialog dialog(ownerWidget(owner));
  if (!applyTemplate(&dialog, name2Resource("error"))) abortTask();
  dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  dialog.setWindowTitle(host::toQt(data.titel));
  if (auto *text = control<QLabel>(&dialog, kIdText)) text->setText(host::toQt(data.text));

  const struct {
    int id;
    uint16_t bit;
  } rows[] = {{kIdIgnorieren, kIgnorieren}, {kIdQuit, kQuit}, {kIdAbort, kAbort}};
  QPushButton *first = nullptr;
  for (const auto &row : rows) {
    const bool enabled = (data.moeglich & row.bit) != 0;
    auto *button = control<QPushButton>(&dialog, row.id);
    if (button) {
      button->setEnabled(enabled);
      if (enabled && !first) first = button;
    }
    // Each button's explanation has the button's id plus 1000, so 201 belongs to 1201; both are
    // greyed together.
    if (QWidget *explanation = control(&dialog, row.id + kExplanation)) explanation->setEnabled(enabled);
  }
  if (first) first->setFocus();

  // The click handlers hold references to choice and dialog, which is sound because exec() blocks
  // until the dialog is finished.
  int choice = 0;
  auto connectButton = [&](int id) {
    if (auto *button = control<QPushButton>(&dialog, id))
      QObject::connect(button, &QPushButton::clicked, &dialog, [&dialog, &choice, id] {
        if (id == kIdAbort) abortTask();
        choice = id;
        dialog.done(id);
      });
  };
  connectButton(kIdIgnorieren);
  connectButton(kIdQuit);
  connectButton(kIdAbort);

  dialog.exec();
  if (choice == kIdIgnorieren) return true;
  if (choice == kIdQuit) {
    // The zero timer delays exit(2) until control is back in an event loop, so the caller first
    // receives its false.
    QTimer::singleShot(0, QCoreApplication::instance(), [] { QCoreApplication::exit(2); });
    return false;
  }
  // The dialog ended without a choice (the event loop was told to end).
  if (data.moeglich == kAbort) abortTask();
  return false;
}

}  // namespace mervak
