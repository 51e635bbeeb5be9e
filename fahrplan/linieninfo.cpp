/*
 * Fills and runs the modal information dialog for one line of the plan. DoLinienInfo turns the
 * list position into a line colour, reads the name from the plan and the station count from the
 * line's timetable window, and hands both over as a finished record. The dialog only displays that
 * record and notes whether its button was used; the window is brought forward after the dialog has
 * closed.
 */
#include "linieninfo.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "editorfenster.h"
#include "farben.h"
#include "netzbild.h"
#include "platform/text.h"
#include "sitzung.h"
#include "texttools.h"
#include "ui_info_linie.h"

TLinienInfoDialog::TLinienInfoDialog(QWidget *parent, RLinienInfo info)
    : TDialog(parent, UiTemplate<Ui::Info_Linie>()), Info(std::move(info)) {
  if (auto *b = ControlAs<QAbstractButton>(48))
    connect(b, &QAbstractButton::clicked, this, [this] {
      // Set before OK() closes the dialog, because DoLinienInfo reads the flag after Execute
      // returns.
      ZumEditor = true;
      OK();
    });
}

void TLinienInfoDialog::SetupWindow() {
  const std::pair<int, QString> texte[] = {
      {41, Info.Name}, {42, Info.Farbe}, {44, QString::number(Info.Bahnhoefe)}, {45, QStringLiteral("-- keine --")}};
  for (const auto &[id, text] : texte)
    if (auto *l = ControlAs<QLabel>(id)) {
      // Plain text keeps a line name that contains markup characters from being rendered as rich
      // text.
      l->setTextFormat(Qt::PlainText);
      l->setText(text);
    }
}

void DoLinienInfo(QWidget *owner, TEditorSitzung &sitzung, uint16_t nr) {
  const std::vector<TLinienFarbe> farben = netz::LinienFarbenListe(sitzung.Plan());
  // nr counts from 1: with three lines, 3 reads farben[2], while 0 and 4 end here without a
  // dialog.
  if (nr < 1 || nr > farben.size()) return;
  const TLinienFarbe f = farben[nr - 1];
  RLinie l{};
  sitzung.Plan().GetLinie(unsigned(f), l);
  TEditorFenster *editor = sitzung.EditorFenster(nr);
  RLinienInfo info{platform::fromCp1252(FeldLesen(l.name)), GraphenFarbeName(LinienFarbe2GraphenFarbe(f)),
                   editor ? editor->AnzahlBahnhoefe() : 0};
  TLinienInfoDialog d(owner, info);
  // Without a timetable window the dialog still appears, with 0 stations, but there is nothing to
  // jump to.
  if (d.Execute() != TDialog::IDOK || !d.ZumEditor || !editor || !editor->SubWindow()) return;
  QMdiSubWindow *sub = editor->SubWindow();
  sub->showNormal();
  if (QMdiArea *mdi = sub->mdiArea()) mdi->setActiveSubWindow(sub);
}
