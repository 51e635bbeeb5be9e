/*
 * Maps pens, brushes, text alignment and raster operations of the original graphics interface onto
 * QPainter. A DC holds the selected state itself, and the drawing methods convert it with toQPen
 * and toQBrush at each call; only SetROP2 changes the painter at once. Lines go through stroke and
 * fillings mostly through fill, which both lay down the background colour first in OPAQUE mode.
 * LineTo, Polyline and TextOut share the current position in cur_.
 */
#include "uikit/gdi.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace gdi {

QPen toQPen(const Pen &pen) {
  if (pen.style == PS_NULL) return QPen(Qt::NoPen);
  const int w = std::max(1, pen.width);
  QPen q(pen.color, w == 1 ? 0 : w);  // width 0: Qt's cosmetic one-pixel pen
  q.setCapStyle(Qt::FlatCap);
  q.setJoinStyle(Qt::MiterJoin);
  // Pattern entries alternate dash and gap in units of the pen width, here pixels: PS_DASHDOT
  // repeats after 9 + 6 + 3 + 6 = 24.
  if (w == 1 && pen.style != PS_SOLID) {
    // The original's patterns in pixels.
    switch (pen.style) {
      case PS_DASH: q.setDashPattern({18, 6}); break;
      case PS_DOT: q.setDashPattern({3, 3}); break;
      case PS_DASHDOT: q.setDashPattern({9, 6, 3, 6}); break;
      case PS_DASHDOTDOT: q.setDashPattern({9, 3, 3, 3, 3, 3}); break;
      default: break;
    }
  }
  return q;
}

QBrush toQBrush(const Brush &brush) {
  switch (brush.kind) {
    case Brush::Hollow: return QBrush(Qt::NoBrush);
    case Brush::Solid: return QBrush(brush.color);
    case Brush::Hatched: {
      static const Qt::BrushStyle styles[] = {Qt::HorPattern,   Qt::VerPattern,   Qt::FDiagPattern,
                                              Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
      // The table follows the order of HatchStyle; the clamp keeps an out-of-range value inside
      // its six entries.
      return QBrush(brush.color, styles[std::clamp<int>(brush.hatch, 0, 5)]);
    }
  }
  return QBrush();
}

DC::DC(QPainter &painter) : p_(painter), font_(painter.font()) {
  p_.setRenderHint(QPainter::Antialiasing, false);
  p_.setRenderHint(QPainter::TextAntialiasing, true);
}

// Here and in the setters below, the old value is returned so that a caller can select it back
// afterwards.
Pen DC::SelectPen(const Pen &pen) { return std::exchange(pen_, pen); }
Brush DC::SelectBrush(const Brush &brush) { return std::exchange(brush_, brush); }
QFont DC::SelectFont(const QFont &font) { return std::exchange(font_, font); }
QColor DC::SetTextColor(QColor c) { return std::exchange(text_, c); }
QColor DC::SetBkColor(QColor c) { return std::exchange(bk_, c); }
BkMode DC::SetBkMode(BkMode m) { return std::exchange(mode_, m); }
unsigned DC::SetTextAlign(unsigned align) { return std::exchange(align_, align); }

int DC::SetTextEscapement(int tenths) { return std::exchange(escapement_, tenths); }

RasterOp DC::SetROP2(RasterOp op) {
  // The composition mode stays on the painter until the next SetROP2, so it also affects drawing
  // done directly through painter().
  switch (op) {
    case R2_NOT: p_.setCompositionMode(QPainter::RasterOp_NotDestination); break;
    case R2_XORPEN: p_.setCompositionMode(QPainter::RasterOp_SourceXorDestination); break;
    case R2_NOTXORPEN: p_.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination); break;
    default: p_.setCompositionMode(QPainter::CompositionMode_SourceOver); break;
  }
  return std::exchange(rop_, op);
}

QPoint DC::MoveTo(int x, int y) { return std::exchange(cur_, QPoint(x, y)); }

void DC::stroke(const QLine &line) {
  if (pen_.style == PS_NULL) return;
  // The solid line in the background colour has to come first; the pattern drawn over it then
  // leaves that colour in its gaps.
  if (mode_ == OPAQUE && pen_.style != PS_SOLID && std::max(1, pen_.width) == 1) {
    Pen solid{PS_SOLID, 1, bk_};
    p_.setPen(toQPen(solid));
    p_.drawLine(line);
  }
  p_.setPen(toQPen(pen_));
  p_.drawLine(line);
}

void DC::LineTo(int x, int y) {
  const QPoint from = cur_;
  cur_ = QPoint(x, y);
  if (from == cur_) return;
  // Qt's one-pixel lines with flat caps leave out their last pixel, as the
  // original's lines do; wider pens reach the point.
  stroke(QLine(from, cur_));
}

void DC::Polyline(const QPoint *points, int count) {
  if (count < 2) return;
  const QPoint saved = cur_;
  MoveTo(points[0].x(), points[0].y());
  // A corner left out as one segment's end point is painted as the start of the next, so only the
  // last point stays open. The dash pattern starts anew at each segment.
  for (int i = 1; i < count; ++i) LineTo(points[i].x(), points[i].y());
  cur_ = saved;  // Polyline does not move the current position
}

void DC::fill(const QPainterPath &path, const Brush &brush) {
  if (brush.kind == Brush::Hollow) return;
  if (brush.kind == Brush::Hatched && mode_ == OPAQUE) p_.fillPath(path, bk_);
  p_.fillPath(path, toQBrush(brush));
}

void DC::Rectangle(int left, int top, int right, int bottom) {
  if (right < left) std::swap(left, right);
  if (bottom < top) std::swap(top, bottom);
  const int w = std::max(1, pen_.width);
  if (pen_.style == PS_NULL) {
    QPainterPath path;
    // Rectangle(0, 0, 10, 10) with the null pen fills 9 x 9 pixels.
    path.addRect(QRectF(left, top, right - left - 1, bottom - top - 1));
    fill(path, brush_);
    return;
  }
  if (right - left <= 0 || bottom - top <= 0) return;
  QPainterPath inside;
  inside.addRect(QRectF(left + w, top + w, right - left - 2 * w, bottom - top - 2 * w));
  // Fills only if the outline leaves an interior: with w = 3, a width of 10 leaves 4 pixels, a
  // width of 6 none.
  if (right - left > 2 * w && bottom - top > 2 * w) fill(inside, brush_);
  // The outline: w pixels wide, inside left..right-1 / top..bottom-1.
  const QColor c = pen_.color;
  if (pen_.style == PS_SOLID || w > 1) {
    p_.fillRect(QRect(left, top, right - left, w), c);
    p_.fillRect(QRect(left, bottom - w, right - left, w), c);
    p_.fillRect(QRect(left, top, w, bottom - top), c);
    p_.fillRect(QRect(right - w, top, w, bottom - top), c);
  } else {
    const QPoint saved = cur_;
    // Each side omits its end point, which the next side paints as its start; the last one closes
    // at the first corner. The caller's position is put back afterwards.
    MoveTo(left, top);
    LineTo(right - 1, top);
    LineTo(right - 1, bottom - 1);
    LineTo(left, bottom - 1);
    LineTo(left, top);
    cur_ = saved;
  }
}

void DC::Ellipse(int left, int top, int right, int bottom) {
  if (right < left) std::swap(left, right);
  if (bottom < top) std::swap(top, bottom);
  // A one-pixel outline in Qt reaches one pixel beyond the box's width, so a box of 9 for 0..10
  // ends on pixel 9, which is right - 1.
  const QRectF box(left, top, right - left - 1, bottom - top - 1);
  QPainterPath path;
  path.addEllipse(box);
  fill(path, brush_);
  if (pen_.style != PS_NULL) {
    p_.setPen(toQPen(pen_));
    // The inside is already filled; a brush left on the painter would cover it.
    p_.setBrush(Qt::NoBrush);
    p_.drawEllipse(box);
  }
}

void DC::FillRect(const QRect &r, const Brush &brush) {
  QPainterPath path;
  path.addRect(QRectF(r.normalized()));
  fill(path, brush);
}

void DC::FrameRect(const QRect &r, const Brush &brush) {
  const QRect n = r.normalized();
  if (n.isEmpty()) return;
  // Only the colour counts: even a hollow brush draws a frame, in its black.
  const QColor c = brush.color;
  p_.fillRect(QRect(n.x(), n.y(), n.width(), 1), c);
  p_.fillRect(QRect(n.x(), gdi::bottom(n) - 1, n.width(), 1), c);
  p_.fillRect(QRect(n.x(), n.y(), 1, n.height()), c);
  p_.fillRect(QRect(gdi::right(n) - 1, n.y(), 1, n.height()), c);
}

void DC::Polygon(const QPoint *points, int count) {
  // Two points enclose no area but still give an outline.
  if (count < 2) return;
  QPolygon poly;
  for (int i = 0; i < count; ++i) poly << points[i];
  QPainterPath path;
  path.addPolygon(poly);
  path.closeSubpath();
  fill(path, brush_);
  if (pen_.style != PS_NULL) {
    p_.setPen(toQPen(pen_));
    p_.setBrush(Qt::NoBrush);
    p_.drawPolygon(poly);
  }
}

QSize DC::GetTextExtent(const QString &text) const {
  const QFontMetrics fm(font_);
  return QSize(fm.horizontalAdvance(text), fm.height());
}

QRect DC::TextOut(int x, int y, const QString &text) {
  // The x and y passed in are ignored in this mode.
  if (align_ & TA_UPDATECP) {
    x = cur_.x();
    y = cur_.y();
  }
  const QFontMetrics fm(font_);
  const int w = fm.horizontalAdvance(text);
  const int h = fm.height();
  // The box relative to the reference point, along the (possibly turned) text.
  int left = 0;
  // The mask 6 covers both horizontal bits, so TA_RIGHT (2) and TA_CENTER (6) stay distinct and 0
  // means left. A text 50 wide starts at -25 when centred.
  switch (align_ & TA_CENTER) {
    case TA_RIGHT: left = -w; break;
    case TA_CENTER: left = -w / 2; break;
    default: break;
  }
  int top = 0;
  switch (align_ & TA_BASELINE) {
    case TA_BOTTOM: top = -h; break;
    case TA_BASELINE: top = -fm.ascent(); break;
    default: break;
  }
  const QRect local(left, top, w, h);
  // The text's own placement, on top of whatever the painter already does.
  QTransform place;
  place.translate(x, y);
  // Qt's positive angles turn clockwise on screen, hence the sign: 900 tenths become -90 degrees.
  // Translating first makes the reference point the pivot.
  if (escapement_ % 3600 != 0) place.rotate(-escapement_ / 10.0);
  p_.save();
  p_.setTransform(place, true);
  if (mode_ == OPAQUE) p_.fillRect(local, bk_);
  p_.setFont(font_);
  p_.setPen(text_);
  // drawText expects the baseline; with TA_BASELINE top is -ascent, so it falls exactly on the
  // reference point.
  p_.drawText(left, top + fm.ascent(), text);
  p_.restore();
  // In the caller's coordinates, not the device's.
  const QRect box = place.mapRect(local);
  // Only x moves, by the unturned width: to x + w for left, x - w for right. Centred text leaves
  // the position alone.
  if (align_ & TA_UPDATECP) {
    // The position moves past the text in the direction of the alignment.
    if ((align_ & TA_CENTER) == TA_LEFT)
      cur_.setX(x + left + w);
    else if ((align_ & TA_CENTER) == TA_RIGHT)
      cur_.setX(x + left);
  }
  return box;
}

void SunkenFrame(QPainter &p, const QRect &r, QColor dark, QColor light) {
  // The last pixels inside r, as gdi::right and gdi::bottom are exclusive. The light lines come
  // second and win the two shared corners.
  const int l = r.x(), t = r.y(), rr = gdi::right(r) - 1, b = gdi::bottom(r) - 1;
  p.setPen(QPen(dark, 0));
  p.drawLine(l, b, l, t);
  p.drawLine(l, t, rr, t);
  p.setPen(QPen(light, 0));
  p.drawLine(rr, t, rr, b);
  p.drawLine(rr, b, l, b);
}

void RaisedFrame(QPainter &p, const QRect &r, QColor dark, QColor light) { SunkenFrame(p, r, light, dark); }

}  // namespace gdi
