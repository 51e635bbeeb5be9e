/*
 * Each option reads its profile key in its constructor and writes it back on every SetValue; the
 * controls below carry values between such an option and the widgets of a dialog. A control
 * registers itself with its dialog while it is being constructed, SetupWindow then has every
 * control fill its widget, and OK tests all of them before any stores its value. All options go
 * through the shared INIFileName, which is looked up at each access, so it must hold the right
 * name before the first option is built.
 */
#include "uikit/options.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

#include "platform/profile.h"
#include "platform/text.h"
#include "uikit/laufzeitfehler.h"
#include "uikit/numericedit.h"

QString INIFileName = QStringLiteral("FAHRPLAN.INI");

const char *const BoolTabelle[2] = {"nein", "ja"};

TAbstractOption::TAbstractOption(std::string_view section, std::string_view key)
    : ApplicationName(section), KeyName(key) {}

// size counts a terminator as the profile calls of Windows do: 101 lets at most 100 bytes through.
// A size of 0 or less cuts nothing.
std::string TAbstractOption::GetPrivateProfileString(std::string_view def, int size) const {
  std::string v = platform::profileString(ApplicationName, KeyName, def, INIFileName);
  if (size > 0 && v.size() > static_cast<size_t>(size - 1)) v.resize(static_cast<size_t>(size - 1));
  return v;
}

void TAbstractOption::WritePrivateProfileString(std::string_view text) const {
  platform::writeProfileString(ApplicationName, KeyName, text, INIFileName);
}

// TabPtr and MaxTab must be set before the body runs, because GetTabString uses both. A missing
// key yields the default's own text, which the loop then finds in the table, so nothing is written
// in that case.
TEnumOption::TEnumOption(std::string_view section, std::string_view key, int defaultIndex, AOptionenTabelle table,
                         int maxTab)
    : TAbstractOption(section, key), TabPtr(table), MaxTab(maxTab) {
  const std::string v = GetPrivateProfileString(GetTabString(defaultIndex), 101);
  for (int i = 0; i <= MaxTab; ++i)
    if (v == TabPtr[i]) {
      Value = i;
      return;
    }
  SetValue(defaultIndex);
}

void TEnumOption::SetValue(int i) {
  // The text is fetched first so that a bad index meets the check in GetTabString before Value or
  // the profile changes.
  const char *text = GetTabString(i);
  Value = i;
  WritePrivateProfileString(text);
}

const char *TEnumOption::GetTabString(int i) const {
  // MaxTab is the last valid index, not the number of entries: the two texts of BoolTabelle go
  // with a MaxTab of 1.
  if (i < 0 || i > MaxTab)
    Laufzeitfehler(
        0, QStringLiteral("Option %1: Index %2 außerhalb der Tabelle.").arg(platform::fromCp1252(KeyName)).arg(i));
  return TabPtr[i];
}

// The order of BoolTabelle matters: false is index 0 and true is index 1, here and in SetValue and
// GetValue.
TBoolOption::TBoolOption(std::string_view section, std::string_view key, bool def)
    : TEnumOption(section, key, def ? 1 : 0, BoolTabelle, 1) {}

TStringOption::TStringOption(std::string_view section, std::string_view key, std::string_view def, int maxChars)
    : TAbstractOption(section, key), MaxChars(maxChars) {
  // One is added for the terminator that size includes: with maxChars 8 the size is 9 and up to 8
  // bytes remain.
  Value = GetPrivateProfileString(def, maxChars + 1);
}

void TStringOption::SetValue(std::string_view text) {
  // Without the lower bound of 0 a negative MaxChars would become a huge size_t and nothing would
  // be cut.
  Value = std::string(text.substr(0, static_cast<size_t>(std::max(0, MaxChars))));
  WritePrivateProfileString(Value);
}

TIntegerOption::TIntegerOption(std::string_view section, std::string_view key, int16_t def, int16_t minValue,
                               int16_t maxValue)
    : TAbstractOption(section, key), Value(def), MinValue(minValue), MaxValue(maxValue) {
  const std::string defText = std::to_string(def);
  const std::string v = GetPrivateProfileString(defText, 101);
  bool ok = false;
  const int n = QString::fromLatin1(v.data(), static_cast<qsizetype>(v.size())).toInt(&ok, 10);
  // The range is checked on the int, before narrowing: 70000 cast first would turn into 4464 and
  // might pass. toInt ignores blanks around a number, so the search for a space is what refuses a
  // text like " 12".
  if (ok && n >= MinValue && n <= MaxValue && v.find(' ') == std::string::npos)
    Value = static_cast<int16_t>(n);
  else
    SetValue(def);
}

// Takes v as given; checking the range is up to the caller, as the constructor and
// TIntegerOptionControl::Test do.
void TIntegerOption::SetValue(int16_t v) {
  Value = v;
  WritePrivateProfileString(std::to_string(v));
}

// ---- controls ---------------------------------------------------------------

namespace {

// Reports a missing control with its id while the dialog is being built, not when Setup first uses
// it.
template <class T>
T *needControl(TOptionDialog *d, int id) {
  T *c = d->ControlAs<T>(id);
  if (!c) Laufzeitfehler(0, QStringLiteral("Das Dialogelement %1 fehlt in der Vorlage.").arg(id));
  return c;
}

}  // namespace

// The dialog keeps the pointer in a unique_ptr, so controls must be created with new and never
// deleted by their creator. The order of construction is the order of Setup, Test and OK.
TOptionControl::TOptionControl(TOptionDialog *dialog) : Dialog(dialog) { dialog->AddOption(this); }

TEnumOptionControl::TEnumOptionControl(TOptionDialog *dialog, int firstId, TEnumOption *option)
    : TOptionControl(dialog), EnumOption(option) {
  if (option->MaxTab + 1 > 43) Laufzeitfehler(0, QStringLiteral("Mehr als 43 Knöpfe in einer Gruppe."));
  // The ids must be consecutive and in table order, since a button's place in RadioButtons is used
  // as the option's index: firstId 100 with MaxTab 2 takes 100, 101 and 102.
  for (int i = 0; i <= option->MaxTab; ++i) RadioButtons.push_back(needControl<QRadioButton>(dialog, firstId + i));
}

void TEnumOptionControl::Setup() {
  for (size_t i = 0; i < RadioButtons.size(); ++i) {
    const bool on = static_cast<int>(i) == EnumOption->Value;
    // Auto-exclusive buttons only switch on; the others are cleared first.
    RadioButtons[i]->setAutoExclusive(false);
    RadioButtons[i]->setChecked(on);
    RadioButtons[i]->setAutoExclusive(true);
  }
}

// When no button is checked, the option keeps its value and nothing is written.
void TEnumOptionControl::OK() {
  for (size_t i = 0; i < RadioButtons.size(); ++i)
    if (RadioButtons[i]->isChecked()) {
      EnumOption->SetValue(static_cast<int>(i));
      return;
    }
}

TBoolOptionControl::TBoolOptionControl(TOptionDialog *dialog, int id, TBoolOption *option)
    : TOptionControl(dialog), BoolOption(option), CheckBox(needControl<QCheckBox>(dialog, id)) {}

void TBoolOptionControl::Setup() { CheckBox->setChecked(BoolOption->GetValue()); }

void TBoolOptionControl::OK() { BoolOption->SetValue(CheckBox->isChecked()); }

TStringOptionControl::TStringOptionControl(TOptionDialog *dialog, int id, TStringOption *option)
    : TOptionControl(dialog), StringOption(option), Edit(needControl<QLineEdit>(dialog, id)) {
  // Windows-1252 has one byte per character, so this limit in characters equals the byte limit in
  // TStringOption::SetValue.
  Edit->setMaxLength(option->MaxChars);
  platform::restrictToCp1252(Edit);
}

void TStringOptionControl::Setup() { Edit->setText(platform::fromCp1252(StringOption->Value)); }

void TStringOptionControl::OK() {
  StringOption->SetValue(platform::toCp1252(Edit->text().left(StringOption->MaxChars)));
}

// The control does not delete the TNumericEdit, which lives as long as the line edit it is
// attached to.
TIntegerOptionControl::TIntegerOptionControl(TOptionDialog *dialog, int id, TIntegerOption *option)
    : TOptionControl(dialog),
      IntegerOption(option),
      NumericEdit(new TNumericEdit(needControl<QLineEdit>(dialog, id), option->MinValue, option->MaxValue, 6)) {}

void TIntegerOptionControl::Setup() { NumericEdit->SetValue(IntegerOption->Value); }

bool TIntegerOptionControl::Test() { return NumericEdit->CanClose(); }

void TIntegerOptionControl::OK() {
  int32_t v = 0;
  // Test lets a disabled field pass unchecked, so its text may still fail to convert; the option
  // then keeps its value. GetValue succeeds only for 16-bit values, so the cast loses nothing.
  if (NumericEdit->GetValue(v)) IntegerOption->SetValue(static_cast<int16_t>(v));
}

// ---- dialog -----------------------------------------------------------------

TOptionDialog::TOptionDialog(QWidget *parent, const TDialogTemplate &tmpl, int hilfeThema)
    : TDialog(parent, tmpl), HilfeThema(hilfeThema) {}

// Frees the controls but not the options they point to; those must stay alive while the dialog
// uses them.
TOptionDialog::~TOptionDialog() = default;

void TOptionDialog::AddOption(TOptionControl *control) { Options.emplace_back(control); }

TOptionControl *TOptionDialog::GetOption(int position) const {
  if (position < 1 || position > static_cast<int>(Options.size())) return nullptr;
  return Options[static_cast<size_t>(position - 1)].get();
}

void TOptionDialog::SetupWindow() {
  TDialog::SetupWindow();
  // Controls have to be registered by now; one added later is not filled.
  for (auto &c : Options) c->Setup();
}

void TOptionDialog::OK() {
  // Numeric fields first: a refused value must not leave half the options written.
  if (!CanClose()) return;
  // The base class Test accepts, so only a control that overrides it can keep the dialog open
  // here.
  for (auto &c : Options)
    if (!c->Test()) return;
  for (auto &c : Options) c->OK();
  done(IDOK);
}

void TOptionDialog::IDHilfe() { ZeigeHilfe(this, HilfeThema); }
