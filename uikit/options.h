// Settings declared once as option objects bound to profile keys, and dialogs
// whose controls show and store them. Every change of an option reaches the
// profile at once; an option dialog changes its options only on OK, and only
// when every control accepted its input.
//
// Texts are Windows-1252 byte strings, as in the profile.
#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "uikit/dialog.h"

class QAbstractButton;
class QCheckBox;
class QLineEdit;
class QRadioButton;
class TNumericEdit;

// The profile file of all options ("FAHRPLAN.INI" in the editor).
extern QString INIFileName;

class TAbstractOption {
 public:
  TAbstractOption(std::string_view section, std::string_view key);
  virtual ~TAbstractOption() = default;
  std::string ApplicationName;
  std::string KeyName;
  // Reads the key (at most size - 1 characters), def when it is missing.
  std::string GetPrivateProfileString(std::string_view def, int size) const;
  void WritePrivateProfileString(std::string_view text) const;
};

using AOptionenTabelle = const char *const *;  // Windows-1252 texts

class TEnumOption : public TAbstractOption {
 public:
  // Reads the key; a text that matches no table entry exactly (case counts)
  // gives the default, which is written back at once.
  TEnumOption(std::string_view section, std::string_view key, int defaultIndex, AOptionenTabelle table, int maxTab);
  int Value = 0;
  AOptionenTabelle TabPtr;
  int MaxTab;
  void SetValue(int i);  // writes the profile at once
  int GetValue() const { return Value; }
  // Run-time error 0 for an index above MaxTab.
  const char *GetTabString(int i) const;
};

extern const char *const BoolTabelle[2];  // "nein", "ja"

class TBoolOption : public TEnumOption {
 public:
  TBoolOption(std::string_view section, std::string_view key, bool def);
  void SetValue(bool b) { TEnumOption::SetValue(b ? 1 : 0); }
  bool GetValue() const { return Value != 0; }
};

class TStringOption : public TAbstractOption {
 public:
  TStringOption(std::string_view section, std::string_view key, std::string_view def, int maxChars);
  int MaxChars;
  std::string Value;
  void SetValue(std::string_view text);  // cut to MaxChars, written at once
  const std::string &GetValue() const { return Value; }
};

// The whole-number member of the family (no setting of the suite uses it yet):
// a key that is no number in MinValue..MaxValue gives the default, written back.
class TIntegerOption : public TAbstractOption {
 public:
  TIntegerOption(std::string_view section, std::string_view key, int16_t def, int16_t minValue, int16_t maxValue);
  int16_t Value, MinValue, MaxValue;
  void SetValue(int16_t v);
  int16_t GetValue() const { return Value; }
};

class TOptionDialog;

// Binds one option to controls of an option dialog; registers itself with the
// dialog, which owns it.
class TOptionControl {
 public:
  explicit TOptionControl(TOptionDialog *dialog);
  virtual ~TOptionControl() = default;
  virtual void Setup() {}
  virtual bool Test() { return true; }
  virtual void OK() {}

 protected:
  TOptionDialog *Dialog;
};

class TEnumOptionControl : public TOptionControl {
 public:
  // Radio buttons firstId + index for every index 0..MaxTab (at most 43).
  TEnumOptionControl(TOptionDialog *dialog, int firstId, TEnumOption *option);
  TEnumOption *EnumOption;
  std::vector<QRadioButton *> RadioButtons;
  void Setup() override;
  void OK() override;
};

class TBoolOptionControl : public TOptionControl {
 public:
  TBoolOptionControl(TOptionDialog *dialog, int id, TBoolOption *option);
  TBoolOption *BoolOption;
  QCheckBox *CheckBox;
  void Setup() override;
  void OK() override;
};

class TStringOptionControl : public TOptionControl {
 public:
  TStringOptionControl(TOptionDialog *dialog, int id, TStringOption *option);
  TStringOption *StringOption;
  QLineEdit *Edit;
  void Setup() override;
  void OK() override;
};

class TIntegerOptionControl : public TOptionControl {
 public:
  TIntegerOptionControl(TOptionDialog *dialog, int id, TIntegerOption *option);
  TIntegerOption *IntegerOption;
  TNumericEdit *NumericEdit;
  void Setup() override;
  bool Test() override;
  void OK() override;
};

class TOptionDialog : public TDialog {
  Q_OBJECT
 public:
  TOptionDialog(QWidget *parent, const TDialogTemplate &tmpl, int hilfeThema);
  ~TOptionDialog() override;

  std::vector<std::unique_ptr<TOptionControl>> Options;
  int HilfeThema;

  void AddOption(TOptionControl *control);
  TOptionControl *GetOption(int position) const;  // 1-based; nullptr outside

  void SetupWindow() override;
  // Test every control in order, stop at the first refusal; then OK every
  // control in order and close.
  void OK() override;
  void IDHilfe() override;
};
