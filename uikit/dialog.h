// Modal dialogs built from a template. A template is a function that fills the
// dialog (normally the setupUi of a Designer form); each control carries its
// number as the dynamic property "id". Buttons 1 (OK), 2 (Cancel) and 998
// (help) are dispatched to OK, Cancel and IDHilfe.
#pragma once

#include <QDialog>

#include <functional>

using TDialogTemplate = std::function<void(QDialog *)>;

// A template from a Designer form class (Ui::Name).
template <class Ui>
TDialogTemplate UiTemplate() {
  return [](QDialog *d) {
    Ui ui;
    ui.setupUi(d);
  };
}

// The control with the given id among the widget's descendants, or nullptr.
QWidget *FindControl(const QWidget *dialog, int id);

// Shows the help for a topic: the task-modal message box with the caption
// "Hilfe? Hihihi..." (there is no help file yet).
void ZeigeHilfe(QWidget *owner, int topic);

class TDialog : public QDialog {
  Q_OBJECT
 public:
  enum { IDOK = 1, IDCANCEL = 2, IDHILFE = 998 };

  TDialog(QWidget *parent, const TDialogTemplate &tmpl);

  // Sets the window up (SetupWindow, once) and runs it modally; answers the
  // number of the button that closed it (IDOK, IDCANCEL).
  int Execute();

  QWidget *Control(int id) const { return FindControl(this, id); }
  template <class T>
  T *ControlAs(int id) const {
    return qobject_cast<T *>(Control(id));
  }

  virtual void SetupWindow() {}
  // Button 1: closes with IDOK when CanClose agrees.
  virtual void OK();
  // Button 2, Escape and the window's close button.
  virtual void Cancel();
  virtual void IDHilfe() { ZeigeHilfe(this, 0); }
  // Every numeric edit field of the dialog accepts its value.
  virtual bool CanClose();

  void reject() override { Cancel(); }
  void accept() override { OK(); }

 protected:
  void showEvent(QShowEvent *e) override;

 private:
  void setup();
  bool setupDone_ = false;
};

// A dialog whose set-up is a procedure that receives the dialog.
class TSetupDialog : public TDialog {
  Q_OBJECT
 public:
  using Proc = std::function<void(QDialog *)>;
  TSetupDialog(QWidget *parent, const TDialogTemplate &tmpl, Proc proc)
      : TDialog(parent, tmpl), proc(std::move(proc)) {}
  Proc proc;
  void SetupWindow() override {
    if (proc) proc(this);
  }
};

int ExecuteSetupDialog(QWidget *parent, const TDialogTemplate &tmpl, TSetupDialog::Proc proc);
