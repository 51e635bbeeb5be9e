// The status line of the frame: one line of help text in a sunken frame. A help
// text falls back to the default text one minute after it was set.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include <cstdint>
#include <optional>

#include "uikit/plainwindow.h"

class TAbstractStatusZeile : public TPlainWindow {
  Q_OBJECT
 public:
  explicit TAbstractStatusZeile(QWidget *parent);
  ~TAbstractStatusZeile() override;

  int16_t Height = 0;
  bool Sichtbar = false;
  const QColor GrayBrush{192, 192, 192};
  const QColor GrayPen{128, 128, 128};
  const QColor WhitePen{255, 255, 255};
  QString HintText;
  QString DefaultText;
  QFont Font;
  int DefaultTimer = 0;  // the running timer's id, 0 when none

  static constexpr int MaxText = 200;
  // The time after which a help text gives way to the default text (60000 ms;
  // tests shorten it).
  static int DefaultTimerInterval;

  // A text (also the empty one) starts the minute; none shows the default text.
  void SetHelpText(const QString &text) { SetHelpText(std::optional<QString>(text)); }
  void SetHelpText() { SetHelpText(std::optional<QString>()); }
  void SetHelpText(std::optional<QString> text);
  void SetDefaultText(const QString &text);
  void SetSichtbar(bool b);

  // The platform's set-text message: the text becomes the help text.
  void WMSetText(const QString &text) { SetHelpText(text); }
  void WMTimer();

  virtual QString GetClassName() const { return QStringLiteral("StatusZeile"); }

 protected:
  void Paint(QPainter &p) override;
  void timerEvent(QTimerEvent *e) override;
};

class TStatusZeile : public TAbstractStatusZeile {
  Q_OBJECT
 public:
  explicit TStatusZeile(QWidget *parent) : TAbstractStatusZeile(parent) {}
};
