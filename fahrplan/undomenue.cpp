/*
 * Connects undo and redo to the user interface through one pair of commands. Menu entries carry
 * the command number, the key shortcuts send the same number to the frame, and ausfuehren carries
 * it out on the plan data. kann decides what is enabled; that is looked up again when the menu
 * opens and when the history reports a change.
 */
#include "undomenue.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QShortcut>

#include "editordaten.h"
#include "platform/messagebox.h"
#include "platform/text.h"
#include "uikit/mdiwindow.h"

namespace {

struct REintrag {
  uint16_t cm;
  const char *label;
};
// The text behind the tab is only shown as the key; the keys themselves are set up in
// UndoBefehleAnmelden.
constexpr REintrag Eintraege[2] = {
    {Cmd::CMRueckgaengig, "&Rückgängig\tStrg+Z"},
    {Cmd::CMWiederherstellen, "&Wiederherstellen\tStrg+Y"},
};

// Any number other than CMRueckgaengig is treated as redo, so callers pass only these two.
bool kann(uint16_t cm) {
  if (!FahrplanDatenVorhanden()) return false;
  const TEditorFahrplanDaten &d = FahrplanDaten();
  return cm == Cmd::CMRueckgaengig ? d.KannRueckgaengig() : d.KannWiederherstellen();
}

void ausfuehren(uint16_t cm) {
  if (!FahrplanDatenVorhanden()) return;
  TEditorFahrplanDaten &d = FahrplanDaten();
  const bool ok = cm == Cmd::CMRueckgaengig ? d.Rueckgaengig() : d.Wiederherstellen();
  if (!ok) platform::MessageBeep(0);
}

}  // namespace

void UndoMenueEinfuegen(QMenu *m) {
  // Both entries go in before the former first action, so they stand on top in their order; in an
  // empty menu vor is null and insertAction appends.
  QAction *vor = m->actions().isEmpty() ? nullptr : m->actions().first();
  for (const REintrag &e : Eintraege) {
    auto *a = new QAction(QString::fromUtf8(e.label), m);
    a->setData(uint(e.cm));
    a->setEnabled(kann(e.cm));
    m->insertAction(vor, a);
  }
  if (vor) m->insertSeparator(vor);
  // Entry and drag state change without a notice, and a change that no hook
  // reported (a station moved in the network) is taken now: look again on opening.
  QObject::connect(m, &QMenu::aboutToShow, m, [m] {
    // (A press on the menu bar may be what opens it.)
    if (FahrplanDatenVorhanden()) {
      TEditorFahrplanDaten &d = FahrplanDaten();
      // While the editor window is busy the plan is not compared, but the entries are still
      // refreshed.
      if (!(d.EditorFenster() && d.EditorFenster()->Beschaeftigt())) d.Abgleichen();
    }
    for (QAction *a : m->actions())
      if (a->data().isValid() &&
          (a->data().toUInt() == Cmd::CMRueckgaengig || a->data().toUInt() == Cmd::CMWiederherstellen))
        a->setEnabled(kann(static_cast<uint16_t>(a->data().toUInt())));
  });
}

QString UndoMenueBeschreibung(uint16_t cm) {
  if (cm != Cmd::CMRueckgaengig && cm != Cmd::CMWiederherstellen) return QString();
  const bool rueck = cm == Cmd::CMRueckgaengig;
  std::string name;
  if (FahrplanDatenVorhanden())
    name = rueck ? FahrplanDaten().RueckgaengigName() : FahrplanDaten().WiederherstellenName();
  // The step's name is Windows-1252 and is shown only while the command is possible.
  if (!name.empty() && kann(cm))
    return (rueck ? QStringLiteral("Rückgängig: ") : QStringLiteral("Wiederherstellen: ")) + platform::fromCp1252(name);
  return rueck ? QStringLiteral("Macht die letzte Änderung rückgängig")
               : QStringLiteral("Stellt die zuletzt rückgängig gemachte Änderung wieder her");
}

void UndoMenueAktualisieren(TNewMDIWindow &frame) {
  for (const REintrag &e : Eintraege) frame.EnableMenuItem(e.cm, kann(e.cm));
}

void UndoBefehleAnmelden(TNewMDIWindow &frame) {
  frame.DefineCommand(Cmd::CMRueckgaengig, [] { ausfuehren(Cmd::CMRueckgaengig); });
  frame.DefineCommand(Cmd::CMWiederherstellen, [] { ausfuehren(Cmd::CMWiederherstellen); });
  const std::pair<QKeySequence, uint16_t> tasten[] = {
      {QKeySequence(Qt::CTRL | Qt::Key_Z), Cmd::CMRueckgaengig},
      {QKeySequence(Qt::CTRL | Qt::Key_Y), Cmd::CMWiederherstellen},
      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), Cmd::CMWiederherstellen},
  };
  for (const auto &[taste, cm] : tasten) {
    auto *s = new QShortcut(taste, &frame);
    // A structured binding cannot be captured by a lambda before C++20, hence the plain copy.
    const uint16_t befehl = cm;
    QObject::connect(s, &QShortcut::activated, &frame, [&frame, befehl] { frame.SendCommand(befehl); });
  }
  if (FahrplanDatenVorhanden()) {
    TEditorFahrplanDaten &d = FahrplanDaten();
    // The callback refers to frame, so it must not be called after frame is gone.
    d.VerlaufGeaendert = [&frame] { UndoMenueAktualisieren(frame); };
  }
}
