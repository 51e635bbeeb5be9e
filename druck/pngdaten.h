// Pages as PNG files through libpng, set up for printed sheets: rows
// unfiltered and the fastest compression level. On a sheet of white paper with
// thin lines and small texts that is five times faster than the adaptive
// filters and the default level, and the file is smaller.
#pragma once

#include <QByteArray>

class QImage;

// The image as an 8-bit RGB PNG with its resolution (pHYs); empty when it
// cannot be encoded.
QByteArray PngDaten(const QImage &bild);
