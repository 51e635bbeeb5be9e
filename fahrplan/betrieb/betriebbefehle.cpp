/*
 * Puts the operating menu into the editor's frame and runs the dialogs behind it.
 * BetriebBefehleAnmelden binds the command ids to the TBetrieb of one session, so a menu choice
 * ends in a call on that object, in a window or in a dialog. In the other direction, the signal
 * ZustandGeaendert leads to zustandZeigen, which reads the clock again and sets the menu items to
 * match. The dialogs leave parsing and range checks to the functions in namespace betrieb and show
 * the error texts these return.
 */
#include "betriebbefehle.h"

#include <QAction>
#include <QCheckBox>
#include <QCollator>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <string_view>

#include "abfahrtsfenster.h"
#include "betrieb.h"
#include "editordaten.h"
#include "platform/messagebox.h"
#include "platform/text.h"
#include "sitzung.h"
#include "uhrfenster.h"
#include "unterwegsfenster.h"

using namespace platform;

namespace {

const QString Titel = QStringLiteral("Modellzeit");

void fehler(QWidget *owner, const QString &text) { MessageBox(owner, text, Titel, MB_OK | MB_ICONEXCLAMATION); }

// Needs a box created with both Ok and Cancel, since button() returns null for a standard button
// that the box lacks.
void deutscheKnoepfe(QDialogButtonBox *b) {
  b->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
  b->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
}

// Derives the menu state from the clock on every call and keeps none itself. A paused clock is
// Aktiv but not Laeuft, which enables continuing and resetting but not stopping. After a reset
// neither flag holds, so all three items are disabled.
void zustandZeigen(TNewMDIWindow &frame, const TBetrieb &b) {
  const betrieb::TModellUhr &u = b.Uhr();
  frame.EnableMenuItem(CM_MODELLZEIT_ANHALTEN, u.Laeuft());
  frame.EnableMenuItem(CM_MODELLZEIT_FORTSETZEN, u.Aktiv() && !u.Laeuft());
  frame.EnableMenuItem(CM_MODELLZEIT_ZURUECK, u.Aktiv());
  // The check mark is set only if the frame has an action for this command.
  if (QAction *a = frame.MenuAction(CM_ZEITLINIE_MITLAUFEN)) {
    a->setCheckable(true);
    a->setChecked(b.Mitlaufen());
  }
}

}  // namespace

const std::vector<RMenueEintrag> &BetriebMenue() {
  // Built on the first call and kept for the program's life, so the returned reference stays
  // valid. The three items that start out grayed are those zustandZeigen disables for a clock that
  // is not Aktiv.
  static const std::vector<RMenueEintrag> m = {
      {CM_MODELLZEIT_STARTEN, "&Betrieb", "Modellzeit &starten"},
      {CM_MODELLZEIT_ANHALTEN, "&Betrieb", "Modellzeit &anhalten", MF_GRAYED},
      {CM_MODELLZEIT_FORTSETZEN, "&Betrieb", "Modellzeit &fortsetzen", MF_GRAYED},
      {CM_MODELLZEIT_ZURUECK, "&Betrieb", "Modellzeit &zurücksetzen", MF_GRAYED},
      {0, "&Betrieb", nullptr, MF_SEPARATOR},
      {CM_MODELLZEIT_STELLEN, "&Betrieb", "&Uhrzeit setzen…"},
      {CM_MODELLZEIT_EINSTELLUNGEN, "&Betrieb", "&Einstellungen…"},
      {0, "&Betrieb", nullptr, MF_SEPARATOR},
      {CM_UHR, "&Betrieb", "U&hr"},
      {CM_ZUEGE_UNTERWEGS, "&Betrieb", "Züge &unterwegs"},
      {CM_ABFAHRTEN, "&Betrieb", "A&bfahrten…"},
      {CM_ZEITLINIE_MITLAUFEN, "&Betrieb", "Zeitlinie &mitlaufen"},
  };
  return m;
}

const std::vector<RMenueEintrag> &MitBetriebMenue(const std::vector<RMenueEintrag> &rahmen) {
  // The lambda runs only on the first call. Later calls return the same table, whatever rahmen
  // they pass.
  static const std::vector<RMenueEintrag> m = [&rahmen] {
    std::vector<RMenueEintrag> r = rahmen;
    // Tests popup for null first, because a string_view must not be made from a null pointer.
    // Without a "&Fenster" entry the search yields end(), and the menu is appended last.
    const auto fenster = std::find_if(
        r.begin(), r.end(), [](const RMenueEintrag &e) { return e.popup && std::string_view(e.popup) == "&Fenster"; });
    r.insert(fenster, BetriebMenue().begin(), BetriebMenue().end());
    return r;
  }();
  return m;
}

QString BetriebMenueBeschreibung(uint16_t cm) {
  switch (cm) {
    case CM_MODELLZEIT_STARTEN: return QStringLiteral("Modellzeit ab der Startzeit laufen lassen");
    case CM_MODELLZEIT_ANHALTEN: return QStringLiteral("Modellzeit anhalten");
    case CM_MODELLZEIT_FORTSETZEN: return QStringLiteral("Angehaltene Modellzeit weiterlaufen lassen");
    case CM_MODELLZEIT_ZURUECK: return QStringLiteral("Modellzeit anhalten und auf die Startzeit zurückstellen");
    case CM_MODELLZEIT_STELLEN: return QStringLiteral("Modellzeit auf eine bestimmte Uhrzeit stellen");
    case CM_MODELLZEIT_EINSTELLUNGEN: return QStringLiteral("Startzeit und Verhältnis der Modellzeit ändern");
    case CM_UHR: return QStringLiteral("Fenster mit großer Uhr der Modellzeit öffnen");
    case CM_ZUEGE_UNTERWEGS: return QStringLiteral("Fenster mit Liste der Züge öffnen, die gerade unterwegs sind");
    case CM_ABFAHRTEN: return QStringLiteral("Abfahrtstafel eines Bahnhofs öffnen");
    case CM_ZEITLINIE_MITLAUFEN:
      return QStringLiteral("Zeitfenster so blättern, daß die Zeitlinie der Modellzeit sichtbar bleibt");
    default: return QString();
  }
}

// The handlers hold the TBetrieb by reference and the frame by pointer, so both must exist for as
// long as a command can be run.
void BetriebBefehleAnmelden(TNewMDIWindow &frame, TEditorSitzung &sitzung) {
  TBetrieb &b = TBetrieb::Von(sitzung);
  TNewMDIWindow *f = &frame;
  frame.DefineCommand(CM_MODELLZEIT_STARTEN, [&b] { b.Starten(); });
  frame.DefineCommand(CM_MODELLZEIT_ANHALTEN, [&b] { b.Anhalten(); });
  frame.DefineCommand(CM_MODELLZEIT_FORTSETZEN, [&b] { b.Fortsetzen(); });
  frame.DefineCommand(CM_MODELLZEIT_ZURUECK, [&b] { b.Zuruecksetzen(); });
  frame.DefineCommand(CM_MODELLZEIT_STELLEN, [&b, f] {
    // Tests the optional and not the number in it: midnight arrives as 0 and is a valid time,
    // while cancelling gives nullopt and leaves the clock alone.
    if (const auto t = UhrzeitErfragen(f, b.Minute())) b.Stellen(*t);
  });
  frame.DefineCommand(CM_MODELLZEIT_EINSTELLUNGEN, [&b, f] { EinstellungenDialog(b, f); });
  frame.DefineCommand(CM_UHR, [&b] { TUhrFenster::Zeigen(b); });
  frame.DefineCommand(CM_ZUEGE_UNTERWEGS, [&b] { TUnterwegsFenster::Zeigen(b); });
  frame.DefineCommand(CM_ABFAHRTEN, [&b, f] { AbfahrtenWaehlen(b, f); });
  // Inverts the value held by TBetrieb; the menu item's check mark is not consulted.
  frame.DefineCommand(CM_ZEITLINIE_MITLAUFEN, [&b] { b.SetMitlaufen(!b.Mitlaufen()); });
  // The frame is the context object, so Qt drops the connection when the frame is destroyed and
  // the lambda cannot run with a dangling pointer.
  QObject::connect(&b, &TBetrieb::ZustandGeaendert, f, [f, &b] { zustandZeigen(*f, b); });
  // The signal reports only later changes, so the items are matched to the present state once by
  // hand.
  zustandZeigen(frame, b);
}

void AbfahrtenWaehlen(TBetrieb &betrieb, QWidget *owner, uint16_t vorschlag) {
  const TFahrplanDaten &daten = betrieb.Sitzung().Plan();
  const uint16_t n = daten.NodesGetAnzahl();
  if (n == 0) {
    fehler(owner, QStringLiteral("Der Fahrplan hat noch keine Bahnhöfe."));
    return;
  }
  // Keeps the station number with the name, because skipping and sorting break the link between
  // list position and number.
  struct RWahl {
    QString name;
    uint16_t bf;
  };
  std::vector<RWahl> wahl;
  // Station numbers start at 1, which leaves 0 free to mean no station. Numbers for which
  // GetBahnhofsDaten returns a negative value are left out of the choice.
  for (uint16_t bf = 1; bf <= n; ++bf) {
    RBahnhofsDaten d{};
    if (daten.GetBahnhofsDaten(bf, d) >= 0) wahl.push_back({fromCp1252(d.Name), bf});
  }
  // Compares by German rules, so a name starting with "Ä" sorts near "A" and not after "Z" as it
  // would by character code.
  QCollator c(QLocale(QLocale::German, QLocale::Germany));
  std::stable_sort(wahl.begin(), wahl.end(),
                   [&c](const RWahl &a, const RWahl &b) { return c.compare(a.name, b.name) < 0; });
  QStringList namen;
  // Stays 0 if vorschlag matches no entry, as with its default of 0; the first name in the sorted
  // list is then preselected.
  int vor = 0;
  for (std::size_t i = 0; i < wahl.size(); ++i) {
    namen << wahl[i].name;
    if (wahl[i].bf == vorschlag) vor = static_cast<int>(i);
  }
  bool ok = false;
  const QString name =
      QInputDialog::getItem(owner, QStringLiteral("Abfahrten"), QStringLiteral("&Bahnhof:"), namen, vor, false, &ok);
  if (!ok) return;
  const int i = namen.indexOf(name);
  if (i >= 0) TAbfahrtsFenster::Oeffnen(betrieb, wahl[static_cast<std::size_t>(i)].bf);
}

void AbfahrtenOeffnen(TEditorSitzung &sitzung, QWidget *owner, uint16_t bahnhof) {
  TBetrieb &b = TBetrieb::Von(sitzung);
  // Number 0 and numbers beyond the plan's station count lead to the choice, which then opens with
  // no suggestion. Valid numbers go straight to the board.
  if (bahnhof == 0 || bahnhof > sitzung.Plan().NodesGetAnzahl())
    AbfahrtenWaehlen(b, owner);
  else
    TAbfahrtsFenster::Oeffnen(b, bahnhof);
}

std::optional<int> UhrzeitErfragen(QWidget *owner, int jetzt) {
  // Declared outside the loop so that a refused entry is offered again for correction; only the
  // first round shows the current time.
  QString text = QString::fromStdString(betrieb::UhrzeitText(jetzt));
  // Ends in two ways: cancelling returns nullopt, a readable time returns its minutes. Anything
  // else shows the parser's message and asks again.
  for (;;) {
    bool ok = false;
    text = QInputDialog::getText(owner, QStringLiteral("Uhrzeit setzen"), QStringLiteral("&Modellzeit (SS:MM):"),
                                 QLineEdit::Normal, text, &ok);
    if (!ok) return std::nullopt;
    std::string f;
    if (const auto t = betrieb::UhrzeitLesen(text.toStdString(), &f)) return t;
    fehler(owner, QString::fromStdString(f));
  }
}

bool EinstellungenDialog(TBetrieb &betrieb, QWidget *owner) {
  QDialog d(owner);
  d.setObjectName(QStringLiteral("ModellzeitEinstellungen"));
  d.setWindowTitle(QStringLiteral("Modellzeit – Einstellungen"));
  auto *form = new QFormLayout(&d);
  auto *start = new QLineEdit(QString::fromStdString(betrieb::UhrzeitText(betrieb.Uhr().Startzeit())), &d);
  start->setObjectName(QStringLiteral("Startzeit"));
  // Cuts off the leading "1:", which the row's label already shows: "1:4,5" becomes "4,5".
  // VerhaeltnisLesen accepts the entry with or without that prefix.
  const QString v = QString::fromStdString(betrieb::VerhaeltnisText(betrieb.Uhr().Verhaeltnis())).mid(2);
  auto *verh = new QLineEdit(v, &d);
  verh->setObjectName(QStringLiteral("Verhaeltnis"));
  auto *mit = new QCheckBox(QStringLiteral("Zeitlinie &mitlaufen lassen"), &d);
  mit->setChecked(betrieb.Mitlaufen());
  form->addRow(QStringLiteral("&Startzeit (SS:MM):"), start);
  form->addRow(QStringLiteral("&Verhältnis 1:"), verh);
  form->addRow(QString(), mit);
  form->addRow(new QLabel(QStringLiteral("Modellminuten je echter Minute, 1 bis 12 (auch 4,5)"), &d));
  auto *knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
  deutscheKnoepfe(knoepfe);
  form->addRow(knoepfe);
  QObject::connect(knoepfe, &QDialogButtonBox::rejected, &d, &QDialog::reject);
  // Reads both fields before changing anything, so a bad ratio does not leave a new start time
  // applied. On an error it returns without accept(), which keeps the dialog open with the focus
  // in the field to correct. Capturing locals by reference works because exec() below does not
  // return until the dialog is closed.
  QObject::connect(knoepfe, &QDialogButtonBox::accepted, &d, [&] {
    std::string f;
    const auto s = betrieb::UhrzeitLesen(start->text().toStdString(), &f);
    if (!s) {
      fehler(&d, QString::fromStdString(f));
      start->setFocus();
      return;
    }
    const auto r = betrieb::VerhaeltnisLesen(verh->text().toStdString(), &f);
    if (!r) {
      fehler(&d, QString::fromStdString(f));
      verh->setFocus();
      return;
    }
    betrieb.Einstellen(*s, *r);
    // Calls the setter only for a real change, so confirming an untouched box does not touch the
    // setting.
    if (mit->isChecked() != betrieb.Mitlaufen()) betrieb.SetMitlaufen(mit->isChecked());
    d.accept();
  });
  return d.exec() == QDialog::Accepted;
}
