// Pages as PNG files, set up for printed sheets: rows unfiltered and the
// fastest compression level. On a sheet of white paper with thin lines and
// small texts that is five times faster than the adaptive filters and the
// default level, and the file is smaller. The rows are deflated in parts side
// by side on threads (each part a deflate stream of its own, ended aligned to
// a byte, so that the parts put together are one stream); libpng writes the
// chunks.
#pragma once

#include <QByteArray>

class QImage;

// The image as an 8-bit RGB PNG with its resolution (pHYs), its rows deflated
// on up to faeden threads; empty when it cannot be encoded.
QByteArray PngDaten(const QImage &bild, int faeden = 1);
