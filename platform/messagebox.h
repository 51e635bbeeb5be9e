// The message-box service: every message box and beep of the suite goes through
// it. Programs get the Qt implementation; tests install ScriptedMessageBoxes,
// which records each request and answers from a script.
#pragma once

#include <QString>

#include <deque>
#include <string_view>
#include <vector>

#include "meldungscodes.h"

class QWidget;

namespace platform {

// Box styles and answers (MB_OK, IDOK, ...), as platform::MB_OK.
using namespace mbcodes;

// The buttons of a style, in the order shown (IDOK, IDCANCEL, ...).
std::vector<int> messageBoxButtons(unsigned style);
// The answer of the default button of a style (MB_DEFBUTTONn, the first when n is
// beyond the buttons).
int messageBoxDefaultAnswer(unsigned style);
// The German text of a button: "OK", "Abbrechen", "Ja", "Nein", "Wiederholen",
// "Ignorieren".
QString messageBoxButtonText(int answer);

// Beeps: the default one (MessageBeep(0)) and the error one (MB_ICONHAND).
enum class Beep { Default, Error };

class MessageBoxService {
 public:
  virtual ~MessageBoxService() = default;
  // owner == nullptr or MB_TASKMODAL: the box belongs to the whole program.
  virtual int messageBox(QWidget *owner, const QString &text, const QString &caption, unsigned style) = 0;
  virtual void beep(Beep kind) = 0;
};

// The installed service (the Qt one unless a test installed another).
MessageBoxService &messageBoxService();
// Installs a service (nullptr: back to the Qt one); answers the previous one.
MessageBoxService *setMessageBoxService(MessageBoxService *service);

// The Qt implementation: QMessageBox with German buttons and the asked icon,
// centred over its owner window (messageBoxOwner), also when task-modal.
// Without a QApplication it writes caption and text to standard error and answers
// the default button; beeps are then silent.
class QtMessageBoxes : public MessageBoxService {
 public:
  int messageBox(QWidget *owner, const QString &text, const QString &caption, unsigned style) override;
  void beep(Beep kind) override;
};

// For tests: installs itself for its lifetime, records every box and beep, and
// answers from the script; with an empty script it answers the default button
// and counts the box as unscripted.
class ScriptedMessageBoxes : public MessageBoxService {
 public:
  struct Box {
    QWidget *owner = nullptr;
    QString caption;
    QString text;
    unsigned style = 0;
    int answer = 0;
    bool scripted = false;
    unsigned buttons() const { return style & MB_TYPEMASK; }
    unsigned icon() const { return style & MB_ICONMASK; }
    bool taskModal() const { return (style & MB_MODEMASK) == MB_TASKMODAL; }
  };

  ScriptedMessageBoxes();
  ~ScriptedMessageBoxes() override;
  ScriptedMessageBoxes(const ScriptedMessageBoxes &) = delete;
  ScriptedMessageBoxes &operator=(const ScriptedMessageBoxes &) = delete;

  // Queues answers for the next boxes, in order.
  void answer(int id) { script_.push_back(id); }
  void answer(std::initializer_list<int> ids) { script_.insert(script_.end(), ids); }

  const std::vector<Box> &boxes() const { return boxes_; }
  const Box &last() const { return boxes_.back(); }
  const std::vector<Beep> &beeps() const { return beeps_; }
  int unscripted() const;
  size_t pendingAnswers() const { return script_.size(); }
  void clear();

  int messageBox(QWidget *owner, const QString &text, const QString &caption, unsigned style) override;
  void beep(Beep kind) override;

 private:
  MessageBoxService *previous_;
  std::deque<int> script_;
  std::vector<Box> boxes_;
  std::vector<Beep> beeps_;
};

// The window a box of this owner opens over: the owner's window (for a widget
// inside a document window of the frame, that document window). Without an
// owner: the open modal dialog, else the active window, else the program's one
// visible main window; nullptr when there is none or no QApplication.
QWidget *messageBoxOwner(QWidget *owner);

// The calls in the original form, through the installed service; the service
// gets the owner window of messageBoxOwner. While a busy cursor is up, the box
// is shown with the normal pointer. Without a widget application the Qt service
// writes the caption line and the text to standard error and answers the
// default button.
int MessageBox(QWidget *owner, const QString &text, const QString &caption, unsigned style);
// The same with Windows-1252 texts.
int MessageBoxA(QWidget *owner, std::string_view text, std::string_view caption, unsigned style);
// 0 (MB_OK) gives the default beep, MB_ICONHAND the error beep; other icons the
// default one.
void MessageBeep(unsigned type);

}  // namespace platform
