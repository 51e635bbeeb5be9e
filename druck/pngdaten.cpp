#include "pngdaten.h"

#include <QImage>

#include <png.h>

#include <csetjmp>

namespace {

void Schreiben(png_structp png, png_bytep daten, png_size_t n) {
  static_cast<QByteArray *>(png_get_io_ptr(png))->append(reinterpret_cast<const char *>(daten), qsizetype(n));
}

void Leeren(png_structp) {}

// Encodes rows of 32-bit pixels (0xffRRGGBB); separate from PngDaten so that
// no object with a destructor lives across the setjmp.
bool Kodieren(png_structp png, png_infop info, const QImage &bild, QByteArray &aus) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, &aus, Schreiben, Leeren);
  png_set_IHDR(png, info, png_uint_32(bild.width()), png_uint_32(bild.height()), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (bild.dotsPerMeterX() > 0 && bild.dotsPerMeterY() > 0)
    png_set_pHYs(png, info, png_uint_32(bild.dotsPerMeterX()), png_uint_32(bild.dotsPerMeterY()), PNG_RESOLUTION_METER);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_compression_level(png, 1);
  png_write_info(png, info);
  // The pixels are B, G, R, A bytes in memory (little-endian 0xffRRGGBB).
  png_set_bgr(png);
  png_set_filler(png, 0, PNG_FILLER_AFTER);
  for (int y = 0; y < bild.height(); ++y) png_write_row(png, const_cast<png_bytep>(bild.constScanLine(y)));
  png_write_end(png, info);
  return true;
}

}  // namespace

QByteArray PngDaten(const QImage &bild) {
  static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "pixel bytes are taken as B, G, R, A");
  const QImage rgb = bild.format() == QImage::Format_RGB32 ? bild : bild.convertToFormat(QImage::Format_RGB32);
  if (rgb.isNull()) return QByteArray();
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return QByteArray();
  png_infop info = png_create_info_struct(png);
  QByteArray aus;
  const bool ok = info && Kodieren(png, info, rgb, aus);
  png_destroy_write_struct(&png, info ? &info : nullptr);
  return ok ? aus : QByteArray();
}
