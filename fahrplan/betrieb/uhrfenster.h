// The clock window "Modellzeit": the model time in large digits that grow with
// the window, to be read across the room; full screen on F11 or a double
// click, departure boards from its context menu.
#pragma once

#include <QWidget>

class TBetrieb;

class TUhrFenster : public QWidget {
  Q_OBJECT
 public:
  // A window of its own beside the frame (it may go to another screen).
  TUhrFenster(TBetrieb &betrieb, QWidget *rahmen);
  // The one clock of the session, made or brought to the front.
  static TUhrFenster *Zeigen(TBetrieb &betrieb);

  void VollbildUmschalten();
  // The digits' font for a window of that size: as large as "88:88" fits.
  static QFont ZiffernSchrift(QSize groesse, const QFont &basis);
  QString Anzeige() const;

 protected:
  void paintEvent(QPaintEvent *e) override;
  void mouseDoubleClickEvent(QMouseEvent *e) override;
  void keyPressEvent(QKeyEvent *e) override;
  void contextMenuEvent(QContextMenuEvent *e) override;

 private:
  TBetrieb &betrieb_;
};
