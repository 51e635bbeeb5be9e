// Bitmaps, cursors and icons by the resource names of the system ("totenkopf",
// "but_bf_n", "Diskette"). Names are matched without regard to case.
//
// Lookup order for a name:
//  1. images registered in code (registerBitmap / registerCursor / registerIcon);
//  2. the program's Qt resource file: ":/bitmaps/<name>.png" (or .svg) for
//     bitmaps, ":/cursors/<name>.png" for cursors (hot spot from the text key
//     "hotspot" = "x,y" of the PNG, else the centre), ":/icons/<name>.png|svg"
//     for icons, <name> in lower case.
// The "Diskette" cursor is built in.
#pragma once

#include <QCursor>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QString>

namespace platform {

void registerBitmap(const QString &name, const QImage &image);
void registerCursor(const QString &name, const QImage &image, QPoint hotSpot);
void registerIcon(const QString &name, const QIcon &icon);

// Null pixmap / nullopt-like default when the name is unknown.
QImage loadBitmapImage(const QString &name);
QPixmap loadBitmap(const QString &name);
bool hasBitmap(const QString &name);
// The arrow cursor when the name is unknown; *found tells.
QCursor loadCursor(const QString &name, bool *found = nullptr);
QIcon loadIcon(const QString &name);

// The floppy-disk cursor shown while a file is read or written, drawn by us.
QImage disketteCursorImage();
QCursor disketteCursor();

}  // namespace platform
