// The model time as a line across the sheet of a timetable window: a widget
// over the sheet that lets mouse and wheel through. A new minute repaints two
// bands only, where the line was and where it is; following the line ("Mitlaufen")
// scrolls the window only when the line leaves the view.
#pragma once

#include <QColor>
#include <QRegion>
#include <QWidget>

class TEditorFenster;

class TZeitLinie : public QWidget {
  Q_OBJECT
 public:
  // Orange: no regulator colour uses it.
  static QColor Farbe() { return QColor(255, 128, 0); }
  static constexpr int Breite = 3;  // pen width in pixels

  // The line of that window; made when machen, else nullptr when it has none.
  static TZeitLinie *Von(TEditorFenster &fenster, bool machen);
  explicit TZeitLinie(TEditorFenster &fenster);

  // The model minute (-1: no line) and whether the window follows it.
  void Setzen(int minute, bool mitlaufen);
  int Minute() const { return minute_; }
  // The y of a minute on the sheet, and the area a line there covers.
  int Y(int minute) const;
  QRect Band(int y) const;
  // What the last Setzen asked to repaint (empty when nothing).
  const QRegion &LetzterBereich() const { return bereich_; }

 protected:
  void paintEvent(QPaintEvent *e) override;
  bool eventFilter(QObject *o, QEvent *e) override;

 private:
  TEditorFenster &fenster_;
  int minute_ = -1;
  QRegion bereich_;
};
