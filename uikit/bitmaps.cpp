/*
 * Paints the pictures of the button bars with QPainter and hands them to the resource lookup, so
 * no image files are needed. RegisterFrameworkBitmaps goes through the name list and has each
 * picture drawn twice, up and pressed. For each one DrawFrameworkBitmap lays down the grey button
 * face and then lets draw choose the picture by its name. The name list and the branches in draw
 * have to agree: a listed name without a branch yields an empty button face.
 */
#include "uikit/bitmaps.h"

#include <QPainter>
#include <QPainterPath>

#include "platform/resources.h"

namespace {

constexpr int W = 22, H = 20;

void face(QPainter &p, bool pressed) {
  // Has to cover the whole image, since a new QImage starts with undefined pixels.
  p.fillRect(0, 0, W, H, QColor(192, 192, 192));
  const QColor light(255, 255, 255), dark(128, 128, 128);
  p.setPen(pressed ? dark : light);
  p.drawLine(0, 0, W - 1, 0);
  p.drawLine(0, 0, 0, H - 1);
  // Swapping the two colours makes the button look sunken. These lines come second and therefore
  // own the shared corners at the top right and bottom left.
  p.setPen(pressed ? light : dark);
  p.drawLine(0, H - 1, W - 1, H - 1);
  p.drawLine(W - 1, 0, W - 1, H - 1);
  // The raised look gets a second dark line inside the lower and right edges, which makes its
  // shadow two pixels wide.
  if (!pressed) {
    p.drawLine(1, H - 2, W - 2, H - 2);
    p.drawLine(W - 2, 1, W - 2, H - 2);
  }
}

// A station building: walls, roof, door and a platform edge.
void station(QPainter &p) {
  p.setPen(Qt::black);
  p.setBrush(QColor(230, 200, 140));
  // With a one-pixel pen drawRect covers one pixel more than its width and height, here rows 8 to
  // 15, so the platform edge in row 16 touches the wall. fillRect covers exactly the given size.
  p.drawRect(5, 8, 11, 7);
  p.setBrush(QColor(170, 40, 30));
  p.drawPolygon(QPolygon({QPoint(3, 8), QPoint(10, 3), QPoint(18, 8)}));
  p.setBrush(QColor(90, 60, 30));
  p.drawRect(9, 11, 3, 4);
  p.fillRect(2, 16, 18, 1, Qt::black);
}

// A small locomotive seen from the side.
void loco(QPainter &p, int dx) {
  p.setPen(Qt::black);
  p.setBrush(QColor(20, 90, 30));
  p.drawRect(dx + 2, 8, 10, 5);
  p.drawRect(dx + 8, 5, 4, 3);
  p.setBrush(Qt::black);
  p.drawEllipse(dx + 3, 13, 3, 3);
  p.drawEllipse(dx + 8, 13, 3, 3);
}

// An open folder.
void folder(QPainter &p) {
  p.setPen(Qt::black);
  p.setBrush(QColor(230, 190, 60));
  p.drawPolygon(QPolygon({QPoint(3, 5), QPoint(8, 5), QPoint(10, 7), QPoint(17, 7), QPoint(17, 16), QPoint(3, 16)}));
  p.setBrush(QColor(250, 220, 110));
  p.drawPolygon(QPolygon({QPoint(3, 16), QPoint(6, 10), QPoint(20, 10), QPoint(17, 16)}));
}

// A plus or minus sign beside a small station sign.
void sign(QPainter &p, bool plus) {
  p.setPen(Qt::black);
  p.setBrush(Qt::white);
  p.drawRect(3, 3, 9, 6);
  p.fillRect(5, 5, 6, 1, Qt::black);
  p.fillRect(5, 7, 4, 1, Qt::black);
  p.fillRect(7, 9, 1, 7, Qt::black);
  const QColor c = plus ? QColor(0, 140, 0) : QColor(200, 0, 0);
  p.fillRect(12, 11, 8, 2, c);
  // The plus is the minus bar in rows 11 and 12 with an upright through its middle, columns 15 and
  // 16.
  if (plus) p.fillRect(15, 8, 2, 8, c);
}

// A pencil writing on a sheet.
void pencil(QPainter &p) {
  p.setPen(Qt::black);
  p.setBrush(Qt::white);
  p.drawRect(3, 3, 11, 14);
  for (int y = 6; y <= 12; y += 3) p.fillRect(5, y, 7, 1, QColor(100, 100, 100));
  p.setBrush(QColor(230, 190, 60));
  p.drawPolygon(QPolygon({QPoint(18, 4), QPoint(20, 6), QPoint(12, 14), QPoint(10, 12)}));
  p.fillRect(9, 14, 2, 2, Qt::black);
}

// A timetable sheet: two stations' track lines, a train in black and the new
// path dashed in green across them.
void trasse(QPainter &p) {
  p.setPen(Qt::black);
  p.setBrush(Qt::white);
  p.drawRect(2, 2, 17, 15);
  p.fillRect(6, 3, 1, 14, QColor(128, 128, 128));
  p.fillRect(15, 3, 1, 14, QColor(128, 128, 128));
  p.setPen(Qt::black);
  p.drawLine(6, 4, 15, 9);
  QPen pen(QColor(0, 140, 0), 2, Qt::CustomDashLine);
  // Qt measures dash patterns in pen widths: with the 2-pixel pen, 1.5 and 1 mean dashes of 3
  // pixels and gaps of 2.
  pen.setDashPattern({1.5, 1});
  p.setPen(pen);
  p.drawLine(6, 8, 15, 15);
}

// The helpers set their own pen and brush and do not restore them, so whatever is added after loco
// must choose its colours again. An unknown name draws nothing.
void draw(QPainter &p, const QString &name) {
  p.setRenderHint(QPainter::Antialiasing, false);
  if (name == QLatin1String("but_open")) {
    folder(p);
  } else if (name == QLatin1String("but_plus") || name == QLatin1String("but_minus")) {
    sign(p, name == QLatin1String("but_plus"));
  } else if (name == QLatin1String("but_edit")) {
    pencil(p);
  } else if (name == QLatin1String("but_bf")) {
    station(p);
  } else if (name == QLatin1String("but_zugstart")) {
    loco(p, 0);
    p.setPen(QPen(QColor(0, 140, 0), 2));
    p.drawLine(17, 5, 17, 13);
    p.drawLine(13, 9, 21, 9);
  } else if (name == QLatin1String("but_zugstop")) {
    loco(p, 0);
    p.setPen(Qt::black);
    p.setBrush(QColor(200, 0, 0));
    p.drawRect(14, 4, 6, 6);
    p.fillRect(16, 10, 2, 7, Qt::black);
  } else if (name == QLatin1String("but_zugliste")) {
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawRect(4, 2, 13, 15);
    for (int y = 5; y <= 14; y += 3) {
      p.fillRect(6, y, 2, 2, QColor(20, 90, 30));
      p.fillRect(9, y, 6, 1, Qt::black);
    }
  } else if (name == QLatin1String("but_trasse")) {
    trasse(p);
  } else if (name == QLatin1String("but_hilfe")) {
    QFont f = p.font();
    // A size in pixels keeps the question mark within the 20-pixel height whatever the screen
    // resolution.
    f.setPixelSize(15);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(0, 0, 160));
    p.drawText(QRect(0, 0, W, H), Qt::AlignCenter, QStringLiteral("?"));
  }
}

}  // namespace

// A new picture needs its name here as well as a branch in draw.
QStringList FrameworkBitmapNames() {
  return {QStringLiteral("but_bf"),       QStringLiteral("but_zugstart"), QStringLiteral("but_zugstop"),
          QStringLiteral("but_zugliste"), QStringLiteral("but_hilfe"),    QStringLiteral("but_open"),
          QStringLiteral("but_plus"),     QStringLiteral("but_minus"),    QStringLiteral("but_edit"),
          QStringLiteral("but_trasse")};
}

QImage DrawFrameworkBitmap(const QString &name, bool pressed) {
  QImage img(W, H, QImage::Format_RGB32);
  QPainter p(&img);
  // The face is drawn before the shift, so the frame stays in place and only the picture moves.
  face(p, pressed);
  // The pressed look moves the picture one pixel to the lower right.
  if (pressed) p.translate(1, 1);
  draw(p, name);
  p.end();
  return img;
}

// One picture contains text, and Qt needs a QGuiApplication for fonts, so this must run after the
// application object exists.
void RegisterFrameworkBitmaps() {
  for (const QString &n : FrameworkBitmapNames()) {
    platform::registerBitmap(n + QStringLiteral("_n"), DrawFrameworkBitmap(n, false));
    platform::registerBitmap(n + QStringLiteral("_g"), DrawFrameworkBitmap(n, true));
  }
}
