/*
 * Finds bitmaps, cursors and icons by name, without regard to case. A lookup tries the images
 * registered at run time first and then the program's embedded Qt resources, so registering a name
 * overrides the embedded picture. The disk cursor has a third source between the two: it is drawn
 * in code. The maps in registry() are the shared state, and registering a name again replaces its
 * entry.
 */
#include "platform/resources.h"

#include <QFile>
#include <QHash>
#include <QImageReader>
#include <QPainter>

namespace platform {

namespace {

struct CursorImage {
  QImage image;
  QPoint hotSpot;
};

struct Registry {
  QHash<QString, QImage> bitmaps;
  QHash<QString, CursorImage> cursors;
  QHash<QString, QIcon> icons;
};

// Built on first use, so registering also works from static initialisers that run before this
// file's own.
Registry &registry() {
  static Registry r;
  return r;
}

// Embedded files must have lower-case names, since resource paths are case-sensitive and are built
// from this key.
QString key(const QString &name) { return name.toLower(); }

QImage readResource(const QString &folder, const QString &name) {
  for (const char *ext : {".png", ".svg"}) {
    const QString path = QStringLiteral(":/%1/%2%3").arg(folder, key(name), QLatin1String(ext));
    if (QFile::exists(path)) {
      QImageReader reader(path);
      QImage img = reader.read();
      // A file that exists but cannot be decoded does not end the search; the next extension is
      // tried.
      if (!img.isNull()) return img;
    }
  }
  return QImage();
}

}  // namespace

void registerBitmap(const QString &name, const QImage &image) { registry().bitmaps.insert(key(name), image); }

void registerCursor(const QString &name, const QImage &image, QPoint hotSpot) {
  registry().cursors.insert(key(name), CursorImage{image, hotSpot});
}

void registerIcon(const QString &name, const QIcon &icon) { registry().icons.insert(key(name), icon); }

QImage loadBitmapImage(const QString &name) {
  const auto it = registry().bitmaps.constFind(key(name));
  if (it != registry().bitmaps.constEnd()) return *it;
  return readResource(QStringLiteral("bitmaps"), name);
}

QPixmap loadBitmap(const QString &name) {
  const QImage img = loadBitmapImage(name);
  return img.isNull() ? QPixmap() : QPixmap::fromImage(img);
}

// Loads the picture in full to answer, so calling this before loadBitmap does the work twice.
bool hasBitmap(const QString &name) { return !loadBitmapImage(name).isNull(); }

QCursor loadCursor(const QString &name, bool *found) {
  CursorImage c;
  const auto it = registry().cursors.constFind(key(name));
  if (it != registry().cursors.constEnd()) {
    c = *it;
  } else if (key(name) == QStringLiteral("diskette")) {
    c = CursorImage{disketteCursorImage(), QPoint(15, 15)};
  } else {
    c.image = readResource(QStringLiteral("cursors"), name);
    if (!c.image.isNull()) {
      const QStringList hs = c.image.text(QStringLiteral("hotspot")).split(QLatin1Char(','));
      bool okx = false, oky = false;
      if (hs.size() == 2) c.hotSpot = QPoint(hs[0].toInt(&okx), hs[1].toInt(&oky));
      // The hot spot comes from the image's "hotspot" text: "7,3" gives (7, 3). A missing or
      // malformed text such as "7" or "7,x" gives the centre, (16, 16) for a 32 by 32 image.
      if (!okx || !oky) c.hotSpot = QPoint(c.image.width() / 2, c.image.height() / 2);
    }
  }
  // Tells a caller that the arrow returned below is a substitute.
  if (found) *found = !c.image.isNull();
  if (c.image.isNull()) return QCursor(Qt::ArrowCursor);
  return QCursor(QPixmap::fromImage(c.image), c.hotSpot.x(), c.hotSpot.y());
}

QIcon loadIcon(const QString &name) {
  const auto it = registry().icons.constFind(key(name));
  if (it != registry().icons.constEnd()) return *it;
  // SVG comes first here, unlike in readResource, since an icon is drawn at several sizes and a
  // vector file scales cleanly.
  for (const char *ext : {".svg", ".png"}) {
    const QString path = QStringLiteral(":/icons/%1%2").arg(key(name), QLatin1String(ext));
    if (QFile::exists(path)) return QIcon(path);
  }
  return QIcon();
}

QImage disketteCursorImage() {
  QImage img(32, 32, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, false);
  // Body with the cut corner at the top right.
  const QPolygon body({QPoint(4, 4), QPoint(24, 4), QPoint(28, 8), QPoint(28, 28), QPoint(4, 28)});
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(QColor(30, 50, 120));
  p.drawPolygon(body);
  // Metal shutter with its window.
  p.setBrush(QColor(200, 200, 200));
  p.drawRect(9, 4, 13, 8);
  p.setBrush(QColor(30, 50, 120));
  p.drawRect(17, 5, 3, 6);
  // Label.
  p.setBrush(Qt::white);
  p.drawRect(7, 16, 18, 11);
  p.setPen(QPen(QColor(120, 120, 120), 1));
  for (int y = 19; y <= 25; y += 3) p.drawLine(9, y, 22, y);
  // Ends painting before the image is handed out; the painter's destructor would run after the
  // return value is made.
  p.end();
  return img;
}

// Goes through loadCursor, so a cursor registered under this name replaces the drawn one.
QCursor disketteCursor() { return loadCursor(QStringLiteral("Diskette")); }

}  // namespace platform
