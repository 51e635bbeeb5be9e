/*
 * Shows station figures the caller has already worked out and passes the wish to edit back through
 * a callback. The dialog keeps its own copy of the texts, and SetupWindow puts them into the title
 * and labels.
 */
#include "uikit/bfinfo.h"

#include <QAbstractButton>
#include <QLabel>

#include "ui_info_bf.h"

QString BfInfoTitel(const QString &name, const QString &kurzName) {
  return (QStringLiteral("Info zu ") + name + QStringLiteral(" [") + kurzName + QStringLiteral("]")).left(100);
}

TBfInfo::TBfInfo(QWidget *parent, RBfInfoTexte texte, std::function<void(QWidget *)> editieren)
    : TDialog(parent, UiTemplate<Ui::Info_Bf>()), Texte(std::move(texte)), editieren_(std::move(editieren)) {
  if (auto *b = ControlAs<QAbstractButton>(110))
    connect(b, &QAbstractButton::clicked, this, [this] { BahnhofEditieren(); });
}

void TBfInfo::SetupWindow() {
  setWindowTitle(BfInfoTitel(Texte.Name, Texte.KurzName));
  const std::pair<int, QString> texte[] = {{21, QString::number(Texte.Strecken)},
                                           {22, QString::number(Texte.Angeschlossen)},
                                           {23, Texte.Linien},
                                           {24, Texte.Regler}};
  for (const auto &[id, text] : texte)
    if (auto *l = ControlAs<QLabel>(id)) {
      // QLabel guesses the format by default; plain text keeps characters such as "<" from being
      // read as markup.
      l->setTextFormat(Qt::PlainText);
      l->setText(text);
    }
}

void TBfInfo::BahnhofEditieren() {
  if (auto *ok = Control(IDOK)) ok->setFocus(Qt::OtherFocusReason);
  // Calling an empty std::function would throw, so without a callback the button only moves the
  // focus.
  if (editieren_) editieren_(this);
}

void ExecuteBfInfo(QWidget *parent, const RBfInfoTexte &texte, std::function<void(QWidget *)> editieren) {
  TBfInfo d(parent, texte, std::move(editieren));
  d.Execute();
}
