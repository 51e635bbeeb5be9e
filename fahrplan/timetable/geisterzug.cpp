/*
 * Draws train runs as dashed lines over the finished timetable, using the sheet's own columns and
 * time scale. The marked run comes last and thicker, so it stays visible where runs overlap.
 */
#include "geisterzug.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include "zeichnen.h"

namespace {

void Geist(QPainter &p, const TSpaltenArray &spalten, const TUmrechner &u, const RGeisterzug &z, bool markiert) {
  QPen pen(ZeichenFarbeRegler(z.Regler), markiert ? 3 : 1, Qt::DashLine);
  pen.setDashPattern(markiert ? QList<qreal>{3, 2} : QList<qreal>{4, 3});
  p.setPen(pen);
  QPainterPath pfad;
  bool offen = false;
  for (const RHalt &h : z.Halte) {
    const int x = spalten.Ort2X(h.Ort);
    if (x == -1) {
      // A stop without a column breaks the line: the next visible stop starts with moveTo, so
      // nothing is drawn across the gap.
      offen = false;
      continue;
    }
    const QPointF an(x, u.Zeit2Y(h.anZeit)), ab(x, u.Zeit2Y(h.abZeit));
    if (offen)
      pfad.lineTo(an);
    else
      pfad.moveTo(an);
    pfad.lineTo(ab);
    offen = true;
  }
  p.drawPath(pfad);
}

}  // namespace

void PaintGeisterzuege(QPainter &p, const TSpaltenArray &spalten, const TUmrechner &u, const RGeisterzuege &g) {
  if (g.Leer()) return;
  p.save();
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setBrush(Qt::NoBrush);
  // The chosen one last, over the others.
  for (int i = 0; i < static_cast<int>(g.Zuege.size()); ++i)
    if (i != g.Markiert) Geist(p, spalten, u, g.Zuege[static_cast<std::size_t>(i)], false);
  // An index outside the list, such as a negative one, marks nothing; the loop above has then
  // drawn every run thin.
  if (g.Markiert >= 0 && g.Markiert < static_cast<int>(g.Zuege.size()))
    Geist(p, spalten, u, g.Zuege[static_cast<std::size_t>(g.Markiert)], true);
  p.restore();
}
