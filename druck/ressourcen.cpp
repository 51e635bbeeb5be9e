/*
 * Paints the print program's cursors and icons with QPainter instead of loading image files, and
 * hands them to the platform's registry. The drawing functions return plain QImages;
 * DruckRessourcenLaden turns them into cursors, icons and pixmaps. The timetable icons and the
 * turn mark also go into a hash shared through Icons(), from which DruckIcon answers, filling it
 * on first use. A QGuiApplication must exist before either public function runs, because both can
 * create pixmaps.
 */
#include "ressourcen.h"

#include <QHash>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include "platform/resources.h"

namespace {

// A small timetable: three columns and two train lines.
QImage Fahrplan(bool gedreht) {
  QImage img(32, 32, QImage::Format_ARGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  p.setPen(QPen(Qt::black, 1));
  p.drawRect(0, 0, 31, 31);
  for (int x : {6, 16, 26}) p.drawLine(x, 3, x, 28);
  p.setPen(QPen(Qt::black, 2));
  // The turned variant mirrors the trains about x = 16: an end at 6 moves to 32 - 6 = 26 and the
  // other way round.
  if (!gedreht) {
    p.drawLine(6, 6, 16, 14);
    p.drawLine(16, 16, 26, 25);
    p.drawLine(26, 5, 16, 12);
  } else {
    p.drawLine(26, 6, 16, 14);
    p.drawLine(16, 16, 6, 25);
    p.drawLine(6, 5, 16, 12);
    p.setPen(QPen(Qt::red, 2));
    // Qt counts arc angles in sixteenths of a degree, so 180 * 16 draws the upper half of the
    // ellipse.
    p.drawArc(9, 18, 14, 10, 0, 180 * 16);
  }
  return img;
}

// Two arrows in a circle: a line drawn the other way.
QImage GedrehtMark() {
  QImage img(20, 30, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(Qt::white);
  p.setPen(QPen(Qt::black, 1.5));
  p.drawEllipse(QRectF(1, 6, 18, 18));
  p.drawLine(QPointF(10, 9), QPointF(10, 21));
  p.drawLine(QPointF(10, 21), QPointF(6, 17));
  p.drawLine(QPointF(10, 21), QPointF(14, 17));
  return img;
}

// A grabbing hand (outline), hot spot in the palm.
QImage Grapsch() {
  QImage img(32, 32, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 1.5));
  p.setBrush(Qt::white);
  QPainterPath hand;
  hand.addRoundedRect(QRectF(7, 12, 18, 15), 5, 5);
  // The fingers start at x = 8, 12.3, 16.6 and 20.9, the outer two 2 pixels lower. They reach
  // below the palm's top at y = 12, so simplified() can merge everything into one outline.
  for (int i = 0; i < 4; ++i) hand.addRoundedRect(QRectF(8 + 4.3 * i, 5 + (i == 0 || i == 3 ? 2 : 0), 4, 10), 2, 2);
  p.drawPath(hand.simplified());
  return img;
}

// The dragged line: a small timetable sheet.
QImage FahrplanCursor() {
  QImage img(32, 32, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.drawImage(QRect(4, 4, 24, 24), Fahrplan(false));
  return img;
}

QImage ProgrammIcon() {
  QImage img(64, 64, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(60, 60, 60), 2));
  p.setBrush(QColor(200, 200, 200));
  p.drawRoundedRect(QRectF(4, 26, 56, 26), 4, 4);
  p.setBrush(Qt::white);
  p.drawRect(QRectF(14, 6, 36, 30));
  p.drawRect(QRectF(14, 44, 36, 16));
  p.setPen(QPen(Qt::red, 2));
  p.drawLine(QPointF(18, 10), QPointF(46, 32));
  p.setPen(QPen(Qt::blue, 2));
  p.drawLine(QPointF(46, 10), QPointF(18, 32));
  return img;
}

QHash<QString, QPixmap> &Icons() {
  static QHash<QString, QPixmap> icons;
  return icons;
}

}  // namespace

void DruckRessourcenLaden() {
  platform::registerCursor(QStringLiteral("Grapsch"), Grapsch(), QPoint(16, 18));
  platform::registerCursor(QStringLiteral("Fahrplan"), FahrplanCursor(), QPoint(16, 16));
  const QImage app = ProgrammIcon();
  platform::registerIcon(QStringLiteral("FAHRDRUCKICON"), QIcon(QPixmap::fromImage(app)));
  // The keys must be lower case, because DruckIcon lowers the name before it looks it up.
  Icons().insert(QStringLiteral("fahrplan_bw"), QPixmap::fromImage(Fahrplan(false)));
  Icons().insert(QStringLiteral("fahrplan_gedreht"), QPixmap::fromImage(Fahrplan(true)));
  Icons().insert(QStringLiteral("gedreht"), QPixmap::fromImage(GedrehtMark()));
  for (auto it = Icons().cbegin(); it != Icons().cend(); ++it) platform::registerIcon(it.key(), QIcon(it.value()));
}

// A name that is not in the hash gives a null pixmap; FAHRDRUCKICON is such a name, since it goes
// to the platform only.
QPixmap DruckIcon(const QString &name) {
  if (Icons().isEmpty()) DruckRessourcenLaden();
  return Icons().value(name.toLower());
}
