// The button bar of the frame: a row or column of bitmap buttons that send
// command numbers like the menu does.
#pragma once

#include <QAbstractButton>
#include <QPixmap>

#include <cstdint>
#include <vector>

#include "uikit/layout.h"
#include "uikit/plainwindow.h"

// One entry of a button definition table; resource_n == nullptr is a gap.
struct RZeilenButtonDef {
  const char *resource_n;  // bitmap while up
  const char *resource_g;  // bitmap while pressed
  uint16_t cm;
};

struct RButtonZeileDef {
  const RZeilenButtonDef *arrptr = nullptr;  // not owned
  uint16_t anzahl = 0;
};

class TNewMDIWindow;

// An owner-drawn push button showing one of two bitmaps, with a one-pixel border.
class TSpeedButton : public QAbstractButton {
  Q_OBJECT
 public:
  // Stops the program (run-time error 0) when a bitmap cannot be loaded.
  TSpeedButton(QWidget *parent, uint16_t cm, const QString &bitmap_n, const QString &bitmap_g);

  QPixmap BMP_n, BMP_g;
  int16_t Width = 0;   // bitmap width + 2
  int16_t Height = 0;  // bitmap height + 2
  const uint16_t cm;

  QSize sizeHint() const override { return QSize(Width, Height); }
  virtual QString GetClassName() const { return QStringLiteral("Button"); }

 protected:
  void paintEvent(QPaintEvent *) override;
  void mousePressEvent(QMouseEvent *e) override;    // WMLButtonDown
  void mouseReleaseEvent(QMouseEvent *e) override;  // WMLButtonUp

 private:
  TNewMDIWindow *frame() const;
};

// One button per definition entry, nullptr for a gap; the buttons belong to the bar.
class TButtonArray : public std::vector<TSpeedButton *> {
 public:
  void InitButtons(QWidget *parent, const RButtonZeileDef &def);
  virtual ~TButtonArray() = default;
  virtual void Free();
};

class TAbstractButtonZeile : public TPlainWindow {
  Q_OBJECT
 public:
  TAbstractButtonZeile(QWidget *parent, const RButtonZeileDef &def);
  ~TAbstractButtonZeile() override;

  int16_t Hoehe = 0;
  int16_t Breite = 0;
  TButtonZeilePosition Position = keine;
  RButtonZeileDef Definition;
  TButtonArray ButtonArray;

  void SetPosition(TButtonZeilePosition p);
  void MoveButtons(TAusrichtung a);
  virtual QString GetClassName() const { return QStringLiteral("ButtonZeile"); }
  // A button was clicked: the command goes to the active document window, else to the frame.
  virtual void WMCommand(uint16_t cm);

 private:
  void focusChanged(QWidget *old, QWidget *now);  // WMSetFocus: never keep the focus
};

class TButtonZeile : public TAbstractButtonZeile {
  Q_OBJECT
 public:
  TButtonZeile(QWidget *parent, const RButtonZeileDef &def) : TAbstractButtonZeile(parent, def) {}
  void WMCommand(uint16_t cm) override;
};
