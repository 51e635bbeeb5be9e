// Drawing with the conventions of the original graphics interface, on QPainter.
//
// The layout numbers of the suite were worked out for these conventions, so
// drawing code that follows them keeps its pixels where the numbers say:
//
// - A rectangle (left, top, right, bottom) excludes its right and bottom edge:
//   it covers the pixels left..right-1 and top..bottom-1 (ltrb()).
// - Rectangle() and Ellipse() draw the outline with the current pen inside that
//   rectangle and fill the inside with the current brush; with the null pen the
//   filled area is one pixel smaller on the right and at the bottom.
// - Lines are drawn from the current position (MoveTo) to a point (LineTo),
//   excluding that end point, and the point becomes the current position.
// - Text is placed by an alignment (TA_LEFT / TA_CENTER / TA_RIGHT with TA_TOP /
//   TA_BASELINE / TA_BOTTOM) relative to the given point; in OPAQUE mode its
//   box is filled with the background colour first, in TRANSPARENT mode not.
// - Dotted and dashed pens (PS_DOT, PS_DASH, ...) are one pixel wide (a styled
//   pen wider than one pixel draws solid); in OPAQUE mode their gaps show the
//   background colour.
// - Hatched brushes (HS_...) draw their lines in the brush colour; in OPAQUE
//   mode the gaps show the background colour, in TRANSPARENT mode what was
//   there.
// - A font may carry an escapement (tenths of a degree, counter-clockwise):
//   TextOut then turns the text about its reference point, the alignment
//   taken along the turned text.
// - SetROP2 chooses how pens and brushes combine with what is there
//   (R2_COPYPEN, R2_NOT, R2_XORPEN, R2_NOTXORPEN), e.g. for drag outlines that
//   a second drawing removes.
//
// Everything is integer pixels without antialiasing.
#pragma once

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QPen>
#include <QLine>
#include <QPoint>
#include <QRect>
#include <QString>

class QPainter;
class QPainterPath;

namespace gdi {

// The rectangle (left, top, right, bottom) with exclusive right and bottom.
inline QRect ltrb(int left, int top, int right, int bottom) { return QRect(left, top, right - left, bottom - top); }
// The exclusive right and bottom of a QRect.
inline int right(const QRect &r) { return r.x() + r.width(); }
inline int bottom(const QRect &r) { return r.y() + r.height(); }

inline QColor RGB(int r, int g, int b) { return QColor(r, g, b); }

// Stock colours of the original.
inline QColor white() { return QColor(255, 255, 255); }
inline QColor black() { return QColor(0, 0, 0); }
inline QColor lightGray() { return QColor(192, 192, 192); }  // LTGRAY_BRUSH
inline QColor gray() { return QColor(128, 128, 128); }       // GRAY_BRUSH
inline QColor darkGray() { return QColor(64, 64, 64); }      // DKGRAY_BRUSH

enum PenStyle { PS_SOLID = 0, PS_DASH = 1, PS_DOT = 2, PS_DASHDOT = 3, PS_DASHDOTDOT = 4, PS_NULL = 5 };
enum HatchStyle {
  HS_HORIZONTAL = 0,
  HS_VERTICAL = 1,
  HS_FDIAGONAL = 2,
  HS_BDIAGONAL = 3,
  HS_CROSS = 4,
  HS_DIAGCROSS = 5
};
enum BkMode { TRANSPARENT = 1, OPAQUE = 2 };
enum RasterOp { R2_NOT = 6, R2_XORPEN = 7, R2_NOTXORPEN = 10, R2_COPYPEN = 13 };
enum TextAlign : unsigned {
  TA_LEFT = 0,
  TA_RIGHT = 2,
  TA_CENTER = 6,
  TA_TOP = 0,
  TA_BOTTOM = 8,
  TA_BASELINE = 24,
  TA_UPDATECP = 1,  // TextOut starts at the current position and moves it
};

// A pen of the original kind.
struct Pen {
  PenStyle style = PS_SOLID;
  int width = 1;
  QColor color = black();
  static Pen null() { return Pen{PS_NULL, 0, black()}; }
};

// A brush of the original kind: solid, hatched, or hollow (no filling).
struct Brush {
  enum Kind { Solid, Hatched, Hollow } kind = Solid;
  QColor color = white();
  HatchStyle hatch = HS_HORIZONTAL;
  static Brush solid(QColor c) { return Brush{Solid, c, HS_HORIZONTAL}; }
  static Brush hatched(HatchStyle h, QColor c) { return Brush{Hatched, c, h}; }
  static Brush hollow() { return Brush{Hollow, black(), HS_HORIZONTAL}; }
};

// The Qt pen for a pen (styled pens get the dash pattern of the original).
QPen toQPen(const Pen &pen);
// The Qt brush for a brush (hatches as Qt's 8-pixel patterns).
QBrush toQBrush(const Brush &brush);

// A drawing context: a QPainter with the state of the original (current pen,
// brush, font, text and background colour, background mode, text alignment,
// current position). The painter's own pen and brush are set per call; the
// painter is left without antialiasing.
class DC {
 public:
  explicit DC(QPainter &painter);

  QPainter &painter() { return p_; }

  // Each Select answers the previous object, as the original did.
  Pen SelectPen(const Pen &pen);
  Brush SelectBrush(const Brush &brush);
  QFont SelectFont(const QFont &font);
  QColor SetTextColor(QColor c);
  QColor SetBkColor(QColor c);
  BkMode SetBkMode(BkMode m);
  unsigned SetTextAlign(unsigned align);
  // Tenths of a degree, counter-clockwise; answers the previous one.
  int SetTextEscapement(int tenths);
  RasterOp SetROP2(RasterOp op);

  const Pen &pen() const { return pen_; }
  const Brush &brush() const { return brush_; }
  const QFont &font() const { return font_; }
  QColor textColor() const { return text_; }
  QColor bkColor() const { return bk_; }
  BkMode bkMode() const { return mode_; }
  unsigned textAlign() const { return align_; }
  int textEscapement() const { return escapement_; }
  QPoint currentPosition() const { return cur_; }

  // Answers the previous position.
  QPoint MoveTo(int x, int y);
  // From the current position to (x, y), without the end point.
  void LineTo(int x, int y);
  // Lines through the points, each without its end point except the last one's.
  void Polyline(const QPoint *points, int count);

  void Rectangle(int left, int top, int right, int bottom);
  void Rectangle(const QRect &r) { Rectangle(r.x(), r.y(), gdi::right(r), gdi::bottom(r)); }
  void Ellipse(int left, int top, int right, int bottom);
  // Fills with the brush, no outline, the pixels left..right-1 / top..bottom-1.
  void FillRect(const QRect &r, const Brush &brush);
  // A one-pixel frame in the brush's colour along the inside of the rectangle.
  void FrameRect(const QRect &r, const Brush &brush);
  // A filled polygon (outline with the pen, inside with the brush).
  void Polygon(const QPoint *points, int count);

  // Text at (x, y) by the alignment; answers its box (for turned text the
  // bounding rectangle of the turned box).
  QRect TextOut(int x, int y, const QString &text);
  // Width and height of a text in the current font.
  QSize GetTextExtent(const QString &text) const;

 private:
  void fill(const QPainterPath &path, const Brush &brush);
  void stroke(const QLine &line);
  QPainter &p_;
  Pen pen_;
  Brush brush_;
  QFont font_;
  QColor text_ = black();
  QColor bk_ = white();
  BkMode mode_ = OPAQUE;
  unsigned align_ = TA_LEFT | TA_TOP;
  int escapement_ = 0;
  RasterOp rop_ = R2_COPYPEN;
  QPoint cur_{0, 0};
};

// Draws a sunken (or raised) one-pixel 3D frame just inside r, as the original
// controls did: grey (dark) on top and left, white on bottom and right.
void SunkenFrame(QPainter &p, const QRect &r, QColor dark = gray(), QColor light = white());
void RaisedFrame(QPainter &p, const QRect &r, QColor dark = gray(), QColor light = white());

}  // namespace gdi
