/*
 * Shows message boxes and beeps in the manner of the Windows calls, through a replaceable service.
 * MessageBox first resolves the owner window, lifts a busy cursor if one is up, and passes the
 * request to the installed service: the Qt one, or a scripted one that records it and answers from
 * a queue. Both services derive default answers from the same style helpers, so a box without a
 * script or without widgets answers alike. The installed service is a single global pointer, where
 * null stands for the Qt service.
 */
#include "platform/messagebox.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

#include <algorithm>
#include <cstdio>
#include <new>

#include "platform/busycursor.h"
#include "platform/text.h"
#include "uihooks.h"

namespace platform {

// The order counts beyond display: messageBoxDefaultAnswer uses the default-button number as an
// index into this list. Plain MB_OK and unknown types both end in the default case, so the list is
// never empty.
std::vector<int> messageBoxButtons(unsigned style) {
  switch (style & MB_TYPEMASK) {
    case MB_OKCANCEL: return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE: return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO: return {IDYES, IDNO};
    case MB_RETRYCANCEL: return {IDRETRY, IDCANCEL};
    default: return {IDOK};
  }
}

// The default-button bits, shifted down by 8, form a zero-based index. MB_YESNOCANCEL with
// MB_DEFBUTTON2 (0x100) gives n = 1 and so IDNO; MB_OK with MB_DEFBUTTON3 gives n = 2, beyond its
// one button, and falls back to IDOK.
int messageBoxDefaultAnswer(unsigned style) {
  const auto buttons = messageBoxButtons(style);
  const size_t n = (style & MB_DEFMASK) >> 8;
  return n < buttons.size() ? buttons[n] : buttons.front();
}

QString messageBoxButtonText(int answer) {
  switch (answer) {
    case IDOK: return QStringLiteral("OK");
    case IDCANCEL: return QStringLiteral("Abbrechen");
    case IDABORT: return QStringLiteral("Abbrechen");
    case IDRETRY: return QStringLiteral("Wiederholen");
    case IDIGNORE: return QStringLiteral("Ignorieren");
    case IDYES: return QStringLiteral("Ja");
    case IDNO: return QStringLiteral("Nein");
    default: return QString();
  }
}

namespace {

// Never destroyed (libraries still report from their unload work), and
// holding no memory of its own.
QtMessageBoxes &qtService() {
  alignas(QtMessageBoxes) static unsigned char speicher[sizeof(QtMessageBoxes)];
  static QtMessageBoxes *service = new (speicher) QtMessageBoxes;
  return *service;
}

// Not owned: whoever installs a service must keep it alive until it is replaced.
MessageBoxService *g_service = nullptr;

QMessageBox::Icon qtIcon(unsigned style) {
  switch (style & MB_ICONMASK) {
    case MB_ICONHAND: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONEXCLAMATION: return QMessageBox::Warning;
    case MB_ICONASTERISK: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

// Several answers may share a role, because the result is found by button pointer in messageBox
// and not by role.
QMessageBox::ButtonRole qtRole(int id) {
  switch (id) {
    case IDOK: return QMessageBox::AcceptRole;
    case IDYES: return QMessageBox::YesRole;
    case IDNO: return QMessageBox::NoRole;
    case IDCANCEL: return QMessageBox::RejectRole;
    case IDABORT: return QMessageBox::RejectRole;
    case IDRETRY: return QMessageBox::AcceptRole;
    case IDIGNORE: return QMessageBox::AcceptRole;
    default: return QMessageBox::ActionRole;
  }
}

// Which answer closing the box (Escape, the window's close button) gives.
int escapeAnswer(const std::vector<int> &buttons) {
  // Cancel wins wherever it is offered, and a lone button answers for itself. Yes/No and
  // Abort/Retry/Ignore give 0, which matches no button id, so messageBox then sets no escape
  // button of its own.
  for (int id : buttons)
    if (id == IDCANCEL) return id;
  if (buttons.size() == 1) return buttons.front();
  return 0;
}

// A box that opens centred over its owner window, kept on the owner's screen.
class ZentrierteBox : public QMessageBox {
 public:
  // The parent is the top-level window, which the modality needs; ueber is the window to centre
  // over and may be a document window inside it.
  ZentrierteBox(QMessageBox::Icon icon, const QString &caption, const QString &text, QWidget *parent, QWidget *ueber)
      : QMessageBox(icon, caption, text, QMessageBox::NoButton, parent), ueber_(ueber) {}

 protected:
  void showEvent(QShowEvent *e) override {
    QMessageBox::showEvent(e);  // the box has its final size now
    // Spontaneous show events come from the window system, for instance after minimizing; centring
    // again then would undo a move by the user.
    if (!ueber_ || e->spontaneous()) return;
    // Mapped to global coordinates because the position of a document window is relative to its
    // parent.
    const QRect fenster(ueber_->mapToGlobal(QPoint(0, 0)), ueber_->size());
    QRect r(QPoint(0, 0), frameGeometry().size());
    r.moveCenter(fenster.center());
    if (const QScreen *s = ueber_->screen()) {
      const QRect frei = s->availableGeometry();
      // QRect::right() is left + width - 1, hence the + 1. With a screen from 0 to 1919 and a box
      // 400 wide, a left edge of 1700 becomes 1520. The outer max comes last so that a box wider
      // than the screen keeps its left edge visible.
      r.moveLeft(std::max(frei.left(), std::min(r.left(), frei.right() + 1 - r.width())));
      r.moveTop(std::max(frei.top(), std::min(r.top(), frei.bottom() + 1 - r.height())));
    }
    move(r.topLeft());
  }

 private:
  // Becomes null when the owner is destroyed, and showEvent then leaves the placing to Qt.
  QPointer<QWidget> ueber_;
};

}  // namespace

QWidget *messageBoxOwner(QWidget *owner) {
  if (!qobject_cast<QApplication *>(QCoreApplication::instance())) return nullptr;
  // A document window inside the frame is not a window to Qt, so isWindow() alone would climb past
  // it to the frame.
  for (QWidget *w = owner; w; w = w->parentWidget())
    if (qobject_cast<QMdiSubWindow *>(w) || w->isWindow()) return w;
  if (QWidget *w = QApplication::activeModalWidget()) return w;
  if (QWidget *w = QApplication::activeWindow()) return w;
  QWidget *haupt = nullptr;
  for (QWidget *w : QApplication::topLevelWidgets()) {
    if (!w->isVisible() || !qobject_cast<QMainWindow *>(w)) continue;
    if (haupt) return nullptr;  // several: none is the program's
    haupt = w;
  }
  return haupt;
}

MessageBoxService &messageBoxService() { return g_service ? *g_service : qtService(); }

MessageBoxService *setMessageBoxService(MessageBoxService *service) {
  // The previous pointer is null when the Qt service was in use; handing it back here restores
  // that state.
  MessageBoxService *prev = g_service;
  g_service = service;
  return prev;
}

int QtMessageBoxes::messageBox(QWidget *owner, const QString &text, const QString &caption, unsigned style) {
  if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
    // Without widgets: the caption line and the text on standard error, as the
    // plan-data code writes its messages; the default button answers.
    fpui::Meldung m;
    m.Titel = toCp1252(caption);
    m.Text = toCp1252(text);
    const QByteArray out = fromCp1252(fpui::TStderrUiHooks::Formatieren(m)).toLocal8Bit();
    std::fwrite(out.constData(), 1, static_cast<size_t>(out.size()), stderr);
    std::fflush(stderr);
    return messageBoxDefaultAnswer(style);
  }
  // Calls through MessageBox arrive resolved, and a resolved window yields itself; this serves
  // callers that use the service directly.
  owner = messageBoxOwner(owner);
  const bool taskModal = owner == nullptr || (style & MB_MODEMASK) != MB_APPLMODAL;
  // The original breaks lines at CR, CR LF and LF alike.
  QString shown = text;
  // CR LF must go first, or each pair would turn into two line breaks: "a\r\nb\rc" becomes
  // "a\nb\nc".
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QChar('\r'), QChar('\n'));
  // A task-modal box blocks the whole program, yet opens over its owner too.
  ZentrierteBox box(qtIcon(style), caption, shown, owner ? owner->window() : nullptr, owner);
  box.setWindowModality(taskModal ? Qt::ApplicationModal : Qt::WindowModal);
  // Otherwise Qt could take a text with tags in it for rich text.
  box.setTextFormat(Qt::PlainText);
  const auto ids = messageBoxButtons(style);
  const int def = messageBoxDefaultAnswer(style);
  std::vector<std::pair<QAbstractButton *, int>> map;
  for (int id : ids) {
    QPushButton *b = box.addButton(messageBoxButtonText(id), qtRole(id));
    map.emplace_back(b, id);
    if (id == def) box.setDefaultButton(b);
    if (id == escapeAnswer(ids)) box.setEscapeButton(b);
  }
  box.exec();
  QAbstractButton *clicked = box.clickedButton();
  for (const auto &[b, id] : map)
    if (b == clicked) return id;
  // Reached when the box closed without one of its own buttons being clicked; the default answer
  // steps in where no escape answer exists.
  const int esc = escapeAnswer(ids);
  return esc ? esc : def;
}

void QtMessageBoxes::beep(Beep) {
  if (qobject_cast<QApplication *>(QCoreApplication::instance())) QApplication::beep();
}

// Installing remembers the service before it, so nested instances must end in reverse order for
// the right one to come back.
ScriptedMessageBoxes::ScriptedMessageBoxes() : previous_(setMessageBoxService(this)) {}

ScriptedMessageBoxes::~ScriptedMessageBoxes() { setMessageBoxService(previous_); }

int ScriptedMessageBoxes::unscripted() const {
  int n = 0;
  for (const auto &b : boxes_)
    if (!b.scripted) ++n;
  return n;
}

void ScriptedMessageBoxes::clear() {
  script_.clear();
  boxes_.clear();
  beeps_.clear();
}

int ScriptedMessageBoxes::messageBox(QWidget *owner, const QString &text, const QString &caption, unsigned style) {
  Box b;
  b.owner = owner;
  b.caption = caption;
  b.text = text;
  b.style = style;
  // Answers are used up one per box, first in, first out, and are not checked against the buttons
  // of the style.
  if (!script_.empty()) {
    b.answer = script_.front();
    script_.pop_front();
    b.scripted = true;
  } else {
    b.answer = messageBoxDefaultAnswer(style);
  }
  boxes_.push_back(b);
  return b.answer;
}

void ScriptedMessageBoxes::beep(Beep kind) { beeps_.push_back(kind); }

int MessageBox(QWidget *owner, const QString &text, const QString &caption, unsigned style) {
  // A box shown while a file is read or written carries the normal pointer.
  const bool busy = busyCursorDepth() > 0;
  // Pushed on top rather than replacing the busy cursor, so the pop after the answer brings the
  // busy pointer back at its old depth.
  if (busy) pushBusyCursor(Qt::ArrowCursor);
  const int answer = messageBoxService().messageBox(messageBoxOwner(owner), text, caption, style);
  if (busy) popBusyCursor();
  return answer;
}

int MessageBoxA(QWidget *owner, std::string_view text, std::string_view caption, unsigned style) {
  return MessageBox(owner, fromCp1252(text), fromCp1252(caption), style);
}

void MessageBeep(unsigned type) {
  messageBoxService().beep((type & MB_ICONMASK) == MB_ICONHAND ? Beep::Error : Beep::Default);
}

}  // namespace platform
