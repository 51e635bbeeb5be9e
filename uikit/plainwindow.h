// A plain child window of the original kind: an optional one-pixel black border
// and a client area inside it. Children placed in client coordinates are clipped
// to the client area, as the original clipped them; painting and the mouse
// arrive in client coordinates.
#pragma once

#include <QWidget>

class TPlainWindow : public QWidget {
  Q_OBJECT
 public:
  explicit TPlainWindow(QWidget *parent, bool border = true, QColor background = QColor(192, 192, 192));

  // The client area: children go here, coordinates are relative to it.
  QWidget *Client() const { return client_; }
  QSize ClientSize() const { return client_->size(); }
  bool HasBorder() const { return border_; }
  QColor Background() const { return background_; }
  // Moves a window (frame coordinates of the parent), as the original MoveWindow.
  // The client area follows at once, also while the window is not shown yet.
  void MoveWindow(int x, int y, int w, int h);

 protected:
  // Client coordinates throughout.
  virtual void Paint(QPainter &p) {}
  virtual void ClientResized(QSize size) {}
  virtual void ClientMousePress(QMouseEvent *e) {}
  virtual void ClientMouseMove(QMouseEvent *e) {}
  virtual void ClientMouseRelease(QMouseEvent *e) {}

  void resizeEvent(QResizeEvent *e) override;
  void paintEvent(QPaintEvent *e) override;
  bool eventFilter(QObject *o, QEvent *e) override;

 private:
  void syncClient();
  QWidget *client_;
  bool border_;
  QColor background_;
};
