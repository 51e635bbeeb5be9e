/*
 * Lets the user pick one line from a list, in the second variant together with entering a name.
 * The two functions at the end run the dialogs and hand back the results; positions count from 1
 * outside and from 0 in the list control. The dialogs are layered: the base fills the list, the
 * next level handles the selection, and the edit variant checks the name before passing on to it.
 */
#include "listdialoge.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "platform/messagebox.h"
#include "platform/text.h"
#include "ui_edit_listbox.h"
#include "ui_listbox.h"

TAbstractDialog::TAbstractDialog(QWidget *parent, const TDialogTemplate &tmpl, QString fensterName, QStringList arr,
                                 int hilfeThema)
    : TDialog(parent, tmpl), FensterName(std::move(fensterName)), Arr(std::move(arr)), HilfeThema(hilfeThema) {
  // The double click calls the virtual OK(), so the checks of the derived dialog apply to it as
  // well.
  if (QListWidget *l = Liste()) connect(l, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *) { OK(); });
}

// Both templates must give their list the number 104; without it the result is nullptr, which the
// callers test.
QListWidget *TAbstractDialog::Liste() const { return ControlAs<QListWidget>(104); }

void TAbstractDialog::SetupWindow() {
  setWindowTitle(FensterName);
  if (QListWidget *l = Liste()) {
    l->clear();
    l->addItems(Arr);
  }
}

// An empty template means the plain list dialog; the edit variant passes its own.
TListboxDialog::TListboxDialog(QWidget *parent, QString fensterName, QStringList arr, int edit, int hilfeThema,
                               const TDialogTemplate &tmpl)
    : TAbstractDialog(parent, tmpl ? tmpl : UiTemplate<Ui::listbox>(), std::move(fensterName), std::move(arr),
                      hilfeThema),
      Edit(edit) {}

void TListboxDialog::SetupWindow() {
  TAbstractDialog::SetupWindow();
  QListWidget *l = Liste();
  // Edit 3 preselects row 2. With 0 or a value past the end, no row is preselected here.
  if (l && Edit > 0 && Edit <= l->count()) l->setCurrentRow(Edit - 1);
}

void TListboxDialog::OK() {
  QListWidget *l = Liste();
  const int zeile = l ? l->currentRow() : -1;
  // A row can be current, that is have the focus, without being selected, so both are tested.
  // Otherwise the user could confirm a line that is not highlighted.
  if (zeile < 0 || !l->currentItem() || !l->currentItem()->isSelected()) {
    platform::MessageBox(this, QStringLiteral("Erstmal etwas in der Listbox auswählen!!!"), QStringLiteral("Sekunde!"),
                         platform::MB_OK | platform::MB_ICONSTOP);
    return;
  }
  Edit = zeile + 1;
  done(IDOK);
}

TEditListboxDialog::TEditListboxDialog(QWidget *parent, QString fensterName, QString edittitel, QString editstring,
                                       int maxLaenge, QString listboxtitel, QStringList arr, int edit, int hilfeThema)
    : TListboxDialog(parent, std::move(fensterName), std::move(arr), edit, hilfeThema, UiTemplate<Ui::edit_listbox>()),
      listboxtitel(std::move(listboxtitel)),
      edittitel(std::move(edittitel)),
      editstring(std::move(editstring)),
      MaxLaenge(maxLaenge) {}

void TEditListboxDialog::SetupWindow() {
  TListboxDialog::SetupWindow();
  if (auto *l = ControlAs<QLabel>(102)) l->setText(listboxtitel);
  if (auto *l = ControlAs<QLabel>(101)) l->setText(edittitel);
  if (auto *e = ControlAs<QLineEdit>(103)) {
    // The field takes at most 253 characters, and never more than the caller allows.
    e->setMaxLength(std::min(MaxLaenge > 0 ? MaxLaenge : 253, 253));
    platform::restrictToCp1252(e);
    e->setText(editstring);
  }
}

// The name is checked first, then the selection by the base class. If the selection is missing,
// the dialog stays open although editstring already holds the new name.
void TEditListboxDialog::OK() {
  auto *e = ControlAs<QLineEdit>(103);
  const QString text = e ? e->text().left(253) : QString();
  // Only blanks are removed at the ends, as the plan's text tools do.
  int a = 0, b = int(text.size());
  while (a < b && text.at(a) == u' ') ++a;
  while (b > a && text.at(b - 1) == u' ') --b;
  // "  Nord Sued " has 12 characters; a stops at 2 and b at 11, which leaves the 9 characters
  // "Nord Sued". With blanks alone a reaches b, and the empty name is refused.
  const QString name = text.mid(a, b - a);
  if (name.isEmpty()) {
    platform::MessageBox(this, QStringLiteral("Einen Namen sollte das Kind schon haben"), QStringLiteral("Mooooment"),
                         platform::MB_OK | platform::MB_ICONSTOP);
    return;
  }
  editstring = name;
  TListboxDialog::OK();
}

// On entry auswahl is the line to preselect, on success the chosen one; after a cancel it is
// unchanged.
bool MachListboxDialog(QWidget *parent, const QString &caption, int &auswahl, const QStringList &texte,
                       int hilfeThema) {
  TListboxDialog d(parent, caption, texte, auswahl, hilfeThema);
  if (d.Execute() != TDialog::IDOK) return false;
  auswahl = d.Edit;
  return true;
}

// Selection and text are both written back after OK alone, so a cancel leaves the caller's values
// as they were.
bool MachEditListboxDialog(QWidget *parent, const QString &caption, const QString &editTitel, QString &editText,
                           int maxLaenge, const QString &listTitel, int &auswahl, const QStringList &texte,
                           int hilfeThema) {
  TEditListboxDialog d(parent, caption, editTitel, editText, maxLaenge, listTitel, texte, auswahl, hilfeThema);
  if (d.Execute() != TDialog::IDOK) return false;
  auswahl = d.Edit;
  editText = d.editstring;
  return true;
}
