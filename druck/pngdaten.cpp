#include "pngdaten.h"

#include <QImage>

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <csetjmp>
#include <thread>
#include <vector>

#include "nebenher.h"

namespace {

void Schreiben(png_structp png, png_bytep daten, png_size_t n) {
  static_cast<QByteArray *>(png_get_io_ptr(png))->append(reinterpret_cast<const char *>(daten), qsizetype(n));
}

void Leeren(png_structp) {}

// Rows [von, bis) of the image as PNG scanlines (filter byte 0, then R, G, B),
// deflated on their own at the fastest level: a raw deflate stream without
// history from the rows before, ending byte-aligned (a sync flush) unless it
// is the last. Such parts put one after the other are one deflate stream.
struct RTeil {
  QByteArray daten;
  uLong adler = 1;
  uLong laenge = 0;
  bool ok = false;
};

void TeilKodieren(const QImage &bild, int von, int bis, bool letzter, RTeil &teil) {
  z_stream z{};
  if (deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) return;
  const int w = bild.width();
  const std::size_t zeile = 1 + 3 * static_cast<std::size_t>(w);
  // Some rows at a time through a small buffer.
  constexpr int Zeilen = 16;
  std::vector<unsigned char> ein(zeile * Zeilen);
  std::vector<unsigned char> aus(deflateBound(&z, static_cast<uLong>(ein.size())) + 64);
  bool ok = true;
  for (int y = von; y < bis && ok; y += Zeilen) {
    const int n = std::min(Zeilen, bis - y);
    for (int k = 0; k < n; ++k) {
      unsigned char *d = ein.data() + zeile * static_cast<std::size_t>(k);
      *d++ = 0;
      const auto *q = reinterpret_cast<const QRgb *>(bild.constScanLine(y + k));
      for (int x = 0; x < w; ++x) {
        *d++ = static_cast<unsigned char>(qRed(q[x]));
        *d++ = static_cast<unsigned char>(qGreen(q[x]));
        *d++ = static_cast<unsigned char>(qBlue(q[x]));
      }
    }
    const uInt menge = static_cast<uInt>(zeile * static_cast<std::size_t>(n));
    teil.adler = adler32(teil.adler, ein.data(), menge);
    teil.laenge += menge;
    z.next_in = ein.data();
    z.avail_in = menge;
    const bool ende = y + n >= bis;
    const int flush = !ende ? Z_NO_FLUSH : letzter ? Z_FINISH : Z_SYNC_FLUSH;
    do {
      z.next_out = aus.data();
      z.avail_out = static_cast<uInt>(aus.size());
      const int r = deflate(&z, flush);
      if (r == Z_STREAM_ERROR) ok = false;
      teil.daten.append(reinterpret_cast<const char *>(aus.data()), qsizetype(aus.size() - z.avail_out));
    } while (ok && (z.avail_in > 0 || z.avail_out == 0));
  }
  deflateEnd(&z);
  teil.ok = ok;
}

// The zlib stream of all rows: header, the parts deflated side by side on
// threads, the checksum of the whole.
bool Bilddaten(const QImage &bild, int faeden, QByteArray &idat) {
  const int h = bild.height();
  // Parts of at least 64 rows: a part starts without history, which costs a little size.
  const int n = std::clamp(std::min(faeden, h / 64), 1, 16);
  std::vector<RTeil> teile(static_cast<std::size_t>(n));
  std::vector<std::thread> laeufe;
  laeufe.reserve(static_cast<std::size_t>(n));
  for (int k = 1; k < n; ++k)
    Nebenher(laeufe, [&, k] {
      TeilKodieren(bild, h * k / n, h * (k + 1) / n, k == n - 1, teile[static_cast<std::size_t>(k)]);
    });
  TeilKodieren(bild, 0, h / n, n == 1, teile[0]);
  for (std::thread &t : laeufe) t.join();
  uLong adler = teile[0].adler;
  qsizetype groesse = 6;
  for (std::size_t k = 0; k < teile.size(); ++k) {
    if (!teile[k].ok) return false;
    if (k > 0) adler = adler32_combine(adler, teile[k].adler, static_cast<z_off_t>(teile[k].laenge));
    groesse += teile[k].daten.size();
  }
  idat.reserve(groesse);
  // CMF 0x78 (deflate, 32 KiB window), FLG 0x01 (fastest level, check bits).
  idat.append('\x78').append('\x01');
  for (const RTeil &t : teile) idat.append(t.daten);
  for (int s = 24; s >= 0; s -= 8) idat.append(static_cast<char>((adler >> s) & 0xff));
  return true;
}

// Header, resolution, the pixels and the end; separate from PngDaten so that
// no object with a destructor lives across the setjmp.
bool Kodieren(png_structp png, png_infop info, const QImage &bild, const QByteArray &idat, QByteArray &aus) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, &aus, Schreiben, Leeren);
  png_set_IHDR(png, info, png_uint_32(bild.width()), png_uint_32(bild.height()), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (bild.dotsPerMeterX() > 0 && bild.dotsPerMeterY() > 0)
    png_set_pHYs(png, info, png_uint_32(bild.dotsPerMeterX()), png_uint_32(bild.dotsPerMeterY()), PNG_RESOLUTION_METER);
  png_write_info(png, info);
  // The pixel data in chunks of at most 1 MiB, then the end.
  constexpr qsizetype Stueck = 1 << 20;
  static const png_byte idatName[5] = "IDAT", iendName[5] = "IEND";
  for (qsizetype i = 0; i < idat.size(); i += Stueck)
    png_write_chunk(png, idatName, reinterpret_cast<png_const_bytep>(idat.constData() + i),
                    png_size_t(std::min(Stueck, idat.size() - i)));
  png_write_chunk(png, iendName, nullptr, 0);
  return true;
}

}  // namespace

QByteArray PngDaten(const QImage &bild, int faeden) {
  const QImage rgb = bild.format() == QImage::Format_RGB32 ? bild : bild.convertToFormat(QImage::Format_RGB32);
  if (rgb.isNull() || rgb.width() < 1 || rgb.height() < 1) return QByteArray();
  QByteArray idat;
  if (!Bilddaten(rgb, faeden, idat)) return QByteArray();
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return QByteArray();
  png_infop info = png_create_info_struct(png);
  QByteArray aus;
  const bool ok = info && Kodieren(png, info, rgb, idat, aus);
  png_destroy_write_struct(&png, info ? &info : nullptr);
  return ok ? aus : QByteArray();
}
