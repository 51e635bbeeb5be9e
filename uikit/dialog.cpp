/*
 * Runs modal dialogs whose controls come from a template function and are found by their "id"
 * property. The constructor fills the dialog and connects the numbered buttons; SetupWindow waits
 * until Execute or the first show, when the derived object is complete and its override is
 * reached.
 */
#include "uikit/dialog.h"

#include <QAbstractButton>

#include "platform/messagebox.h"
#include "platform/qttexts.h"
#include "uikit/numericedit.h"

QWidget *FindControl(const QWidget *dialog, int id) {
  if (!dialog) return nullptr;
  const auto all = dialog->findChildren<QWidget *>();
  for (QWidget *w : all) {
    const QVariant v = w->property("id");
    // With duplicate ids the first match in findChildren's order wins.
    if (v.isValid() && v.toInt() == id) return w;
  }
  return nullptr;
}

void ZeigeHilfe(QWidget *owner, int) {
  platform::MessageBox(
      owner,
      QStringLiteral("Hier gibt es noch keine Hilfe, schreib doch selber 'ne Hilfedatei!\r\rDas ist ernst "
                     "gemeint, ich suche Leute, die eine Hilfedatei schreiben, weil ich selber in nächster "
                     "Zeit nicht dazu kommen werde, eine zu schreiben (muß noch viele wichtige features "
                     "einbau"),
      QStringLiteral("Hilfe? Hihihi..."), platform::MB_OK | platform::MB_TASKMODAL);
}

TDialog::TDialog(QWidget *parent, const TDialogTemplate &tmpl) : QDialog(parent) {
  platform::installGermanQtTexts();
  // Must come before the loop below, which connects only buttons that already exist.
  if (tmpl) tmpl(this);
  setModal(true);
  for (auto *b : findChildren<QAbstractButton *>()) {
    const QVariant v = b->property("id");
    if (!v.isValid()) continue;
    switch (v.toInt()) {
      case IDOK: connect(b, &QAbstractButton::clicked, this, [this] { OK(); }); break;
      case IDCANCEL: connect(b, &QAbstractButton::clicked, this, [this] { Cancel(); }); break;
      case IDHILFE: connect(b, &QAbstractButton::clicked, this, [this] { IDHilfe(); }); break;
      default: break;
    }
  }
}

void TDialog::setup() {
  if (setupDone_) return;
  // Set before the call, so a SetupWindow that shows the dialog does not start itself again.
  setupDone_ = true;
  SetupWindow();
}

void TDialog::showEvent(QShowEvent *e) {
  setup();
  QDialog::showEvent(e);
}

int TDialog::Execute() {
  setup();
  const int r = exec();
  // 0 is QDialog's Rejected; callers get IDCANCEL (2) instead.
  return r == 0 ? IDCANCEL : r;
}

bool TDialog::CanClose() {
  // Stops at the first field that refuses; OK then leaves the dialog open.
  for (TNumericEdit *n : findChildren<TNumericEdit *>())
    if (!n->CanClose()) return false;
  return true;
}

void TDialog::OK() {
  if (CanClose()) done(IDOK);
}

void TDialog::Cancel() { done(IDCANCEL); }

int ExecuteSetupDialog(QWidget *parent, const TDialogTemplate &tmpl, TSetupDialog::Proc proc) {
  TSetupDialog d(parent, tmpl, std::move(proc));
  return d.Execute();
}
