/*
 * Shows a job's drawing options in controls and takes them back. Setzen fills the controls, from
 * the job's options when the window is set up and from fixed values on Reset. From there two
 * separate paths lead out: OK stores the controls in the job's options, Default writes them to
 * Druck.ini and leaves the job alone. Both end in the same warning about margin sums, which
 * informs but changes nothing.
 */
#include "optionendialog.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "platform/messagebox.h"
#include "ui_druckoptionen.h"
#include "uikit/numericedit.h"

// The dialog keeps a reference to the options, not a copy, so the caller's object has to outlive
// it.
TOptionenDialog::TOptionenDialog(QWidget *parent, RBildOptionen &optionen)
    : TDialog(parent, UiTemplate<Ui::DRUCKOPTIONEN>()), optionen_(optionen) {
  breite_ = TNumericEdit::InitResource(this, 30, 2, 20, 2);
  oben_ = TNumericEdit::InitResource(this, 13, 0, 99, 2);
  unten_ = TNumericEdit::InitResource(this, 14, 0, 99, 2);
  links_ = TNumericEdit::InitResource(this, 15, 0, 99, 2);
  rechts_ = TNumericEdit::InitResource(this, 16, 0, 99, 2);
  connect(ControlAs<QPushButton>(11), &QPushButton::clicked, this, [this] { Reset(); });
  connect(ControlAs<QPushButton>(12), &QPushButton::clicked, this, [this] { Default(); });
}

void TOptionenDialog::Setzen(const RBildOptionen &o) {
  ControlAs<QRadioButton>(25)->setChecked(!o.Querformat);
  ControlAs<QRadioButton>(19)->setChecked(o.Querformat);
  ControlAs<QCheckBox>(24)->setChecked(o.Verteilt);
  ControlAs<QCheckBox>(10)->setChecked(o.FarbigDrucken);
  ControlAs<QCheckBox>(26)->setChecked(o.Kopfzeile);
  // The colour radios are 20 to 22, and Druck.ini may hold no other choice, but the field itself
  // is a plain number. Without the fallback to 0, a value of 5 would address control 25, the
  // portrait radio.
  const int farbe = o.FarbeSchreiben >= 0 && o.FarbeSchreiben <= 2 ? o.FarbeSchreiben : 0;
  ControlAs<QRadioButton>(20 + farbe)->setChecked(true);
  breite_->SetValue(o.Strichbreite);
  oben_->SetValue(o.RandOben);
  unten_->SetValue(o.RandUnten);
  links_->SetValue(o.RandLinks);
  rechts_->SetValue(o.RandRechts);
}

void TOptionenDialog::SetupWindow() { Setzen(optionen_); }

void TOptionenDialog::Warnen(int oben, int unten, int links, int rechts) {
  // Opposite margins are added in pairs: 50 and 49 pass, 50 and 50 bring up the message.
  if (RandSummeZuGross(oben, unten, links, rechts))
    platform::MessageBox(this, QStringLiteral("Summe der Prozente ist über 99"), QStringLiteral("Fehler!"),
                         platform::MB_OK | platform::MB_ICONHAND);
}

namespace {
int Wert(TNumericEdit *e) {
  int32_t v = 0;
  e->GetValue(v);
  return v;
}
// Keeps "no number" apart from a real 0, so that OptionenSchreiben can leave out that key.
int32_t WertOderKeiner(TNumericEdit *e) {
  int32_t v = 0;
  return e->GetValue(v) ? v : KeineZahl;
}
// The reverse of the radio choice in Setzen; with none of the three set it answers 0, no colour.
int FarbRadio(const TDialog *d) {
  for (int i = 0; i < 3; ++i)
    if (d->ControlAs<QRadioButton>(20 + i)->isChecked()) return i;
  return 0;
}
}  // namespace

void TOptionenDialog::OK() {
  // Asked before the first assignment, so a refused close leaves the job's options as they were.
  if (!CanClose()) return;
  RBildOptionen &o = optionen_;
  o.Querformat = ControlAs<QRadioButton>(19)->isChecked();
  o.FarbeSchreiben = static_cast<int16_t>(FarbRadio(this));
  o.Verteilt = ControlAs<QCheckBox>(24)->isChecked();
  o.FarbigDrucken = ControlAs<QCheckBox>(10)->isChecked();
  o.Kopfzeile = ControlAs<QCheckBox>(26)->isChecked();
  o.Strichbreite = static_cast<int16_t>(Wert(breite_));
  o.RandOben = static_cast<int16_t>(Wert(oben_));
  o.RandUnten = static_cast<int16_t>(Wert(unten_));
  o.RandLinks = static_cast<int16_t>(Wert(links_));
  o.RandRechts = static_cast<int16_t>(Wert(rechts_));
  done(IDOK);
  // By now the values are stored and the dialog has ended with IDOK, so the warning cannot hold
  // them back.
  Warnen(o.RandOben, o.RandUnten, o.RandLinks, o.RandRechts);
}

// These values differ from a fresh RBildOptionen, which has colour off and margins of 4. Only the
// controls change; the job sees them after OK.
void TOptionenDialog::Reset() {
  RBildOptionen r;
  r.Querformat = false;
  r.FarbeSchreiben = 0;
  r.FarbigDrucken = true;
  r.Verteilt = false;
  r.RandOben = r.RandUnten = r.RandLinks = r.RandRechts = 0;
  r.Strichbreite = 4;
  r.Kopfzeile = true;
  Setzen(r);
}

void TOptionenDialog::Default() {
  ROptionenEintrag e;
  const bool hoch = ControlAs<QRadioButton>(25)->isChecked();
  const bool quer = ControlAs<QRadioButton>(19)->isChecked();
  e.formatGesetzt = hoch || quer;
  e.Querformat = quer;
  e.FarbeSchreiben = static_cast<int16_t>(FarbRadio(this));
  e.Verteilt = ControlAs<QCheckBox>(24)->isChecked();
  e.FarbigDrucken = ControlAs<QCheckBox>(10)->isChecked();
  e.Kopfzeile = ControlAs<QCheckBox>(26)->isChecked();
  e.Strichbreite = WertOderKeiner(breite_);
  e.RandOben = WertOderKeiner(oben_);
  e.RandRechts = WertOderKeiner(rechts_);
  e.RandUnten = WertOderKeiner(unten_);
  e.RandLinks = WertOderKeiner(links_);
  OptionenSchreiben(e);
  // KeineZahl is INT32_MIN, and adding two of them would overflow, so an unreadable margin counts
  // as 0 in the sums.
  auto zahl = [](int32_t v) { return v == KeineZahl ? 0 : v; };
  Warnen(zahl(e.RandOben), zahl(e.RandUnten), zahl(e.RandLinks), zahl(e.RandRechts));
}

void TOptionenDialog::IDHilfe() {
  platform::MessageBox(this, QStringLiteral("Es geht halt um Optionen !!"), QStringLiteral("Hilfe, HILLFFÄÄÄÄ"),
                       platform::MB_OK);
}

bool OptionenDialogAusfuehren(QWidget *parent, RBildOptionen &optionen) {
  TOptionenDialog d(parent, optionen);
  // Without OK the options are unchanged, though a press of Default has already written to
  // Druck.ini.
  return d.Execute() == TDialog::IDOK;
}
