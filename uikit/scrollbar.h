// Custom scroll bars: a "-" button at the start, a "+" button at the end and a
// track with a grey thumb. The owner counts the whole, the page and the
// position in units of its own; every change of the position reaches it at once
// as the message it chose, a direct call that is finished when SetPosition
// returns.
#pragma once

#include <QPushButton>

#include <cstdint>
#include <functional>

#include "uikit/layout.h"
#include "uikit/plainwindow.h"

// Receives the messages of the scroll bars of a window (the owner implements it,
// or sets a handler on the bar).
class TMessageReceiver {
 public:
  virtual ~TMessageReceiver() = default;
  virtual void WMMessage(uint16_t message, uint16_t wParam, int32_t lParam) = 0;
};

// The buttons are always the system's standard push buttons.
class TSuperScrollBarButton : public QPushButton {
  Q_OBJECT
 public:
  TSuperScrollBarButton(const QString &text, int id, QWidget *parent);
  virtual QString GetClassName() const { return QStringLiteral("Button"); }
};

class TSuperScrollBar : public TPlainWindow {
  Q_OBJECT
 public:
  enum { IDPlus = 252, IDMinus = 253 };

  // Created at (x, y) with the size w x h in the parent; message is the number
  // sent to the parent on every change of the position.
  TSuperScrollBar(QWidget *parent, int x, int y, int w, int h, uint16_t message);

  uint16_t &Gesammt = leiste_.Gesammt;
  uint16_t &Seite = leiste_.Seite;
  uint16_t &Position = leiste_.Position;
  int16_t &LaufLeisteStart = leiste_.LaufLeisteStart;
  int16_t &LaufLeisteEnde = leiste_.LaufLeisteEnde;
  int16_t &LaufLeisteBreite = leiste_.LaufLeisteBreite;
  TSuperScrollBarButton *PlusButton;
  TSuperScrollBarButton *MinusButton;
  bool MitteSichtbar = true;
  uint16_t Message;
  int16_t DragAbstand = 0;
  bool Gedrueckt = false;

  // Where the message goes instead of the parent's TMessageReceiver.
  std::function<void(uint16_t message, uint16_t wParam, int32_t lParam)> Empfaenger;

  // False (and nothing changes) for p > Gesammt - Seite; true otherwise,
  // repainting and telling the parent only when the position changed.
  bool SetPosition(uint16_t p);
  void SetSeite(uint16_t s);
  void PageDown();  // towards the start
  void PageUp();    // towards the end
  RLaufLeiste::Daumen Partitionierung() const { return leiste_.Partitionierung(); }
  int Einheit2Pixel(int u) const { return leiste_.Einheit2Pixel(u); }
  int Pixel2Einheit(int x) const { return leiste_.Pixel2Einheit(x); }
  void NeuZeichnen();

  void IDplus();
  void IDminus();
  void WMlButtonDown(QPoint p);
  void WMMouseMove(QPoint p);
  void WMlButtonUp();
  // The client area got the size w x h.
  virtual void WMSize(int w, int h) = 0;
  virtual QString GetClassName() const { return QStringLiteral("SuperScrollBar"); }

 protected:
  // The coordinate of a client point along the bar.
  virtual int Point2Pixel(QPoint p) const = 0;
  void ClientResized(QSize s) override {
    if (ready_) WMSize(s.width(), s.height());
  }
  // Called by the concrete classes at the end of their constructors: lays the
  // bar out and shows it.
  void Bereit();
  void ClientMousePress(QMouseEvent *e) override;
  void ClientMouseMove(QMouseEvent *e) override;
  void ClientMouseRelease(QMouseEvent *e) override;
  void send();
  RLaufLeiste leiste_;
  bool ready_ = false;
};

class TVerticalScrollBar : public TSuperScrollBar {
  Q_OBJECT
 public:
  TVerticalScrollBar(QWidget *parent, int x, int y, int w, int h, uint16_t message);
  void WMSize(int w, int h) override;

 protected:
  void Paint(QPainter &p) override;
  int Point2Pixel(QPoint p) const override { return p.y(); }
};

class THorizontalScrollBar : public TSuperScrollBar {
  Q_OBJECT
 public:
  THorizontalScrollBar(QWidget *parent, int x, int y, int w, int h, uint16_t message);
  void WMSize(int w, int h) override;

 protected:
  void Paint(QPainter &p) override;
  int Point2Pixel(QPoint p) const override { return p.x(); }
};
