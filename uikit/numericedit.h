// The numeric edit field: a line edit that takes only the keys of a signed whole
// number and accepts, when its dialog closes with OK, only a value in its range.
// It attaches to a QLineEdit of a dialog template (and lives as long as it).
#pragma once

#include <QObject>

#include <cstdint>

class QDialog;
class QLineEdit;
class QWidget;

class TNumericEdit : public QObject {
  Q_OBJECT
 public:
  TNumericEdit(QLineEdit *edit, int32_t min, int32_t max, int digits);

  // The edit field with the control id of the dialog; nullptr when there is none.
  static TNumericEdit *InitResource(QWidget *dialog, int id, int32_t min, int32_t max, int digits);

  int32_t Min, Max;
  QLineEdit *Edit() const { return edit_; }

  // The text as a signed 16-bit value: false unless the whole text converts and
  // lies in -32768..32767.
  bool GetValue(int32_t &value) const;
  void SetValue(int32_t value);
  // A disabled field is always accepted; otherwise the value must lie in
  // Min..Max, else the range message, the text selected and the focus here.
  virtual bool CanClose();

  // The characters the field refuses (with the default beep).
  static bool Verweigert(QChar c);

 protected:
  bool eventFilter(QObject *o, QEvent *e) override;  // WMChar

 private:
  QLineEdit *edit_;
};
