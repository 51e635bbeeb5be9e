/*
 * Ties undo and redo to popup menus, keys and hints. Menu items carry their command number as
 * data, and the keys send the same numbers to the frame, whose registered commands act on the
 * plan. The grey state is asked of the plan when an item is made, when its popup opens and when
 * the session reports a changed history.
 */
#include "undomenue.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QShortcut>

#include "editordaten.h"
#include "platform/messagebox.h"
#include "platform/text.h"
#include "sitzung.h"
#include "uikit/mdiwindow.h"

namespace {

struct REintrag {
  uint16_t cm;
  const char *label;
};
// Order and labels of the items; Qt shows the part after the tab in the shortcut column, without
// binding a key to it.
constexpr REintrag Eintraege[2] = {
    {Cmd::CMRueckgaengig, "&Rückgängig\tStrg+Z"},
    {Cmd::CMWiederherstellen, "&Wiederherstellen\tStrg+Y"},
};

// A number other than CMRueckgaengig counts as redo here and in ausfuehren, so callers must pass
// one of the two commands.
bool kann(uint16_t cm, const TEditorFahrplanDaten &d) {
  return cm == Cmd::CMRueckgaengig ? d.KannRueckgaengig() : d.KannWiederherstellen();
}

void ausfuehren(uint16_t cm, TEditorFahrplanDaten &d) {
  const bool ok = cm == Cmd::CMRueckgaengig ? d.Rueckgaengig() : d.Wiederherstellen();
  if (!ok) platform::MessageBeep(0);
}

}  // namespace

void UndoMenueEinfuegen(QMenu *m, TEditorFahrplanDaten &plan) {
  // Both items go in before the same old first action and so keep the table's order. In an empty
  // popup vor is null, insertAction appends, and no separator is needed.
  QAction *vor = m->actions().isEmpty() ? nullptr : m->actions().first();
  for (const REintrag &e : Eintraege) {
    auto *a = new QAction(QString::fromUtf8(e.label), m);
    a->setData(uint(e.cm));
    a->setEnabled(kann(e.cm, plan));
    m->insertAction(vor, a);
  }
  if (vor) m->insertSeparator(vor);
  // Entry and drag state change without a notice, and a change that no step
  // took is taken now: look again on opening.
  QObject::connect(m, &QMenu::aboutToShow, m, [m, &plan] {
    // (A press on the menu bar may be what opens it.)
    plan.Abgleichen();
    for (QAction *a : m->actions())
      if (a->data().isValid() &&
          (a->data().toUInt() == Cmd::CMRueckgaengig || a->data().toUInt() == Cmd::CMWiederherstellen))
        a->setEnabled(kann(static_cast<uint16_t>(a->data().toUInt()), plan));
  });
}

QString UndoMenueBeschreibung(uint16_t cm, TEditorFahrplanDaten &plan) {
  if (cm != Cmd::CMRueckgaengig && cm != Cmd::CMWiederherstellen) return QString();
  const bool rueck = cm == Cmd::CMRueckgaengig;
  const std::string name = rueck ? plan.RueckgaengigName() : plan.WiederherstellenName();
  // The step is named only while the command can run; otherwise the general text below serves.
  if (!name.empty() && kann(cm, plan))
    return (rueck ? QStringLiteral("Rückgängig: ") : QStringLiteral("Wiederherstellen: ")) + platform::fromCp1252(name);
  return rueck ? QStringLiteral("Macht die letzte Änderung rückgängig")
               : QStringLiteral("Stellt die zuletzt rückgängig gemachte Änderung wieder her");
}

void UndoMenueAktualisieren(TNewMDIWindow &frame, const TEditorFahrplanDaten &plan) {
  for (const REintrag &e : Eintraege) frame.EnableMenuItem(e.cm, kann(e.cm, plan));
}

void UndoBefehleAnmelden(TNewMDIWindow &frame, TEditorSitzung &sitzung) {
  TEditorFahrplanDaten &plan = sitzung.Plan();
  // The commands keep references to the plan, so the session must outlive their use in the frame.
  frame.DefineCommand(Cmd::CMRueckgaengig, [&plan] { ausfuehren(Cmd::CMRueckgaengig, plan); });
  frame.DefineCommand(Cmd::CMWiederherstellen, [&plan] { ausfuehren(Cmd::CMWiederherstellen, plan); });
  const std::pair<QKeySequence, uint16_t> tasten[] = {
      {QKeySequence(Qt::CTRL | Qt::Key_Z), Cmd::CMRueckgaengig},
      {QKeySequence(Qt::CTRL | Qt::Key_Y), Cmd::CMWiederherstellen},
      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), Cmd::CMWiederherstellen},
  };
  for (const auto &[taste, cm] : tasten) {
    auto *s = new QShortcut(taste, &frame);
    // A copy for the lambda, since tasten is gone when the key is pressed.
    const uint16_t befehl = cm;
    QObject::connect(s, &QShortcut::activated, &frame, [&frame, befehl] { frame.SendCommand(befehl); });
  }
  QObject::connect(&sitzung, &TEditorSitzung::VerlaufGeaendert, &frame,
                   [&frame, &plan] { UndoMenueAktualisieren(frame, plan); });
}
