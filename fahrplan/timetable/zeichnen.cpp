#include "zeichnen.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "dragzug.h"
#include "fensterlayout.h"
#include "farbbalkenmodell.h"
#include "insertzug.h"
#include "platform/text.h"
#include "uikit/gdi.h"

QColor ZeichenFarbeGraph(int f) {
  static const QColor farben[7] = {QColor(0, 0, 0),     QColor(255, 0, 0),   QColor(0, 255, 0), QColor(0, 0, 255),
                                   QColor(0, 255, 255), QColor(255, 255, 0), QColor(143, 64, 0)};
  return (f >= 0 && f < 7) ? farben[f] : farben[0];
}

QColor ZeichenFarbeLinie(TLinienFarbe f) { return ZeichenFarbeGraph(int(f) + 1); }

QColor ZeichenFarbeRegler(int f) {
  static const QColor farben[6] = {QColor(0, 0, 0),    QColor(0, 0, 255),   QColor(143, 64, 0),
                                   QColor(96, 96, 96), QColor(255, 255, 0), QColor(255, 0, 255)};
  return (f >= 0 && f < 6) ? farben[f] : farben[0];
}

QColor KonfliktFarbe() { return QColor(220, 20, 60); }

// ---- fonts and labels -------------------------------------------------------

TZeichenMittel::TZeichenMittel() {
  ZeitSchrift = QFont(QStringLiteral("Arial"));
  ZeitSchrift.setPixelSize(12);  // a character cell of about 14 pixels
  ZeitSchrift.setWeight(QFont::Normal);
  ZeitSchrift.setStyleStrategy(QFont::NoAntialias);  // labels in the sheet's few colours
  const QFontMetrics fm(ZeitSchrift);
  zeitHoehe_ = fm.height();
  zeitOberlaenge_ = fm.ascent();
  DuenneSchrift = QFont();
  DuenneSchrift.setPixelSize(13);
  DuenneSchrift.setWeight(QFont::Medium);
}

QSize TZeichenMittel::ZeitTextGroesse(const QString &text) {
  const RTextBild &t = ZeitText(text);
  return QSize(t.w, t.h);
}

static uint8_t FarbIndex(QRgb c) {
  c &= 0xFFFFFF;
  if (c == 0xFFFFFF) return TZugEbene::Weiss;
  static const std::array<QRgb, 6> regler = [] {
    std::array<QRgb, 6> r{};
    for (int k = 0; k < 6; ++k) r[std::size_t(k)] = ZeichenFarbeRegler(k).rgb() & 0xFFFFFF;
    return r;
  }();
  for (int k = 0; k < 6; ++k)
    if (regler[std::size_t(k)] == c) return uint8_t(TZugEbene::Regler0 + k);
  return TZugEbene::Schwarz;
}

RTextBild::RTextBild(const QImage &bild) {
  if (bild.isNull()) return;
  const QImage rgb = bild.convertToFormat(QImage::Format_RGB32);
  w = rgb.width();
  h = rgb.height();
  idx.resize(std::size_t(w) * std::size_t(h));
  for (int y = 0; y < h; ++y) {
    const QRgb *z = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
    for (int x = 0; x < w; ++x) idx[std::size_t(y) * w + x] = FarbIndex(z[x]);
  }
}

RTextBild TZeichenMittel::textBild(const QString &text) {
  // Shaped once: the layout gives the advance and draws the glyphs, as
  // QPainter::drawText would.
  QTextLayout layout(text, ZeitSchrift);
  layout.setCacheEnabled(true);
  layout.beginLayout();
  QTextLine zeile = layout.createLine();
  layout.endLayout();
  const int w = zeile.isValid() ? qRound(zeile.horizontalAdvance()) : 0, h = zeitHoehe_;
  if (w <= 0) {
    RTextBild leer;
    leer.h = h;
    return leer;
  }
  const bool gross = w > 1024 || h > 64;
  QImage eigene;
  QImage &bild = gross ? eigene : leinwand_;
  if (gross) {
    eigene = QImage(w, h, QImage::Format_Grayscale8);
  } else if (leinwand_.isNull()) {
    leinwand_ = QImage(1024, 64, QImage::Format_Grayscale8);
  }
  std::unique_ptr<QPainter> einmal;
  QPainter *q = nullptr;
  if (gross) {
    einmal = std::make_unique<QPainter>(&bild);
    q = einmal.get();
  } else {
    if (!leinwandMaler_) leinwandMaler_ = std::make_unique<QPainter>(&leinwand_);
    q = leinwandMaler_.get();
  }
  // Opaque: the text box of opaque mode, black on white.
  q->fillRect(0, 0, w, h, Qt::white);
  q->setPen(Qt::black);
  zeile.setPosition(QPointF(0, 0));
  layout.draw(q, QPointF(0, zeitOberlaenge_ - zeile.ascent()));
  RTextBild t;
  t.w = w;
  t.h = h;
  t.idx.resize(std::size_t(w) * std::size_t(h));
  // Without antialiasing the text's pixels are black or white: a grey level
  // becomes the colour index through one table.
  static const std::array<uint8_t, 256> index = [] {
    std::array<uint8_t, 256> i{};
    for (int v = 0; v < 256; ++v) i[std::size_t(v)] = FarbIndex(qRgb(v, v, v));
    return i;
  }();
  for (int y = 0; y < h; ++y) {
    const uchar *z = bild.constScanLine(y);
    uint8_t *nach = &t.idx[std::size_t(y) * w];
    for (int x = 0; x < w; ++x) nach[x] = index[z[x]];
  }
  return t;
}

const RTextBild &TZeichenMittel::ZeitText(const QString &text) {
  auto it = cache_.find(text);
  if (it != cache_.end()) return it->second;
  return cache_.emplace(text, textBild(text)).first->second;
}

const RTextBild &TZeichenMittel::minuteMachen(int m) {
  if (m >= 0 && m < 60) {
    RTextBild &t = minuten_[m];
    if (t.h == 0) t = textBild(QString::number(m));
    return t;
  }
  return ZeitText(QString::number(m));
}

const RTextBild &TZeichenMittel::NamensKasten(const QString &name, int regler, bool dick) {
  auto &kaesten = kaesten_[regler == -1 ? 7 : std::clamp(int(regler), 0, 6)][dick ? 1 : 0];
  auto it = kaesten.find(name);
  if (it != kaesten.end()) return it->second;
  // The rectangle (bx - 2, by - 1) .. (bx + cx + 1, by + cy + 1) in the train's
  // pen with the white brush, then the name in opaque mode at (bx, by).
  // A name is made for its box only: not kept in the text cache as well.
  RTextBild eigenes;
  const RTextBild *gefunden = nullptr;
  if (const auto t = cache_.find(name); t != cache_.end())
    gefunden = &t->second;
  else
    eigenes = textBild(name);
  const RTextBild &text = gefunden ? *gefunden : eigenes;
  const int cx = text.w, cy = text.h;
  const int w = dick ? 2 : 1;
  RTextBild k;
  k.w = cx + 3;
  k.h = cy + 2;
  k.idx.assign(std::size_t(k.w) * std::size_t(k.h), TZugEbene::Weiss);
  const uint8_t rand = regler == -1                  ? uint8_t(TZugEbene::Konflikt)
                       : (regler >= 0 && regler < 6) ? uint8_t(TZugEbene::Regler0 + regler)
                                                     : uint8_t(TZugEbene::Regler0);
  for (int y = 0; y < k.h; ++y) {
    uint8_t *z = &k.idx[std::size_t(y) * k.w];
    if (y < w || y >= k.h - w) {
      std::memset(z, rand, std::size_t(k.w));
    } else {
      std::memset(z, rand, std::size_t(std::min(w, k.w)));
      std::memset(z + std::max(0, k.w - w), rand, std::size_t(std::min(w, k.w)));
    }
  }
  for (int y = 0; y < cy; ++y)
    std::memcpy(&k.idx[std::size_t(y + 1) * k.w + 2], &text.idx[std::size_t(y) * cx], std::size_t(cx));
  return kaesten.emplace(name, std::move(k)).first->second;
}

const RTextBild *TZeichenMittel::ZugKasten(uint16_t zug, const std::string &name, uint8_t regler) {
  if (name.empty()) return nullptr;
  if (zugKaesten_.size() <= zug) zugKaesten_.resize(std::size_t(zug) + 1);
  RZugKasten &z = zugKaesten_[zug];
  if (z.Kasten == nullptr || z.Regler != regler || z.Name != name) {
    z.Kasten = &NamensKasten(platform::fromCp1252(name), regler, false);
    z.Regler = regler;
    z.Name = name;
  }
  return z.Kasten;
}

TZeichenMittel::~TZeichenMittel() = default;

void TZeichenMittel::Aufraeumen() {
  // Only between paints: a paint holds references into the caches.
  std::size_t n = cache_.size();
  for (const auto &f : kaesten_)
    for (const auto &k : f) n += k.size();
  if (n <= 40000) return;
  cache_.clear();
  for (auto &f : kaesten_)
    for (auto &k : f) k.clear();
  zugKaesten_.clear();
}

// ---- the picture of a sheet paint ---------------------------------------------

QRgb TZugEbene::Farbe(uint8_t farbe) {
  static const QRgb palette[AnzahlFarben] = {qRgb(255, 255, 255),         qRgb(0, 0, 0),
                                             ZeichenFarbeRegler(0).rgb(), ZeichenFarbeRegler(1).rgb(),
                                             ZeichenFarbeRegler(2).rgb(), ZeichenFarbeRegler(3).rgb(),
                                             ZeichenFarbeRegler(4).rgb(), ZeichenFarbeRegler(5).rgb(),
                                             KonfliktFarbe().rgb()};
  return palette[farbe < AnzahlFarben ? farbe : farbe & 7];
}

TZugEbene::TZugEbene(const QRect &bereich) { Neu(bereich); }

TZugEbene::~TZugEbene() = default;

void TZugEbene::Neu(const QRect &bereich) {
  maler_.reset();
  bereich_ = bereich;
  w_ = std::max(1, bereich.width());
  h_ = std::max(1, bereich.height());
  if (index_.size() != QSize(w_, h_)) index_ = QImage(w_, h_, QImage::Format_Grayscale8);
  index_.fill(Weiss);
  bits_ = index_.bits();  // the image is not shared: no copy while painting
  zeilenBytes_ = index_.bytesPerLine();
}

QPainter &TZugEbene::maler() {
  if (!maler_) {
    maler_ = std::make_unique<QPainter>(&index_);
    maler_->setRenderHint(QPainter::Antialiasing, false);
    maler_->translate(-bereich_.x(), -bereich_.y());
  }
  return *maler_;
}

namespace {

// The 16.16 quotient of two 26.6 values, truncated toward zero.
inline qint64 festDurch(qint64 x, qint64 y) { return x * 65536 / y; }

// The pixels of QPainter's one-pixel line with flat caps (the end point left
// out), worked out in 26.6 and 16.16 fixed point as the raster painter does for
// a line that it need not clip; plot(x, y) gets those within w x h, whatever
// part of the line that is.
template <class Plot>
void einPixelLinie(QPoint a, QPoint b, int w, int h, Plot plot) {
  qint64 x1 = a.x() * qint64(64), y1 = a.y() * qint64(64), x2 = b.x() * qint64(64), y2 = b.y() * qint64(64);
  if (std::abs(x2 - x1) < std::abs(y2 - y1)) {
    if (y1 > y2) {
      std::swap(x1, x2);
      std::swap(y1, y2);
    }
    const qint64 xinc = festDurch(x2 - x1, y2 - y1);
    qint64 x = x1 * 1024;
    qint64 y = (y1 + 32) >> 6;
    qint64 ys = (y2 + 32) >> 6;
    x += ((y * 64) + (xinc > 0 ? 32 : 0) - y1) * xinc >> 6;
    if (y < 0) {
      x += -y * xinc;
      y = 0;
    }
    ys = std::min<qint64>(ys, h);
    if (y >= ys) return;
    const qint64 xl = x + (ys - 1 - y) * xinc;  // the x of the last pixel
    if (std::min(x, xl) >= 0 && (std::max(x, xl) >> 16) < w) {
      for (; y < ys; ++y, x += xinc) plot(int(x >> 16), int(y));
      return;
    }
    for (; y < ys; ++y, x += xinc) {
      const qint64 px = x >> 16;
      if (px >= 0 && px < w) plot(int(px), int(y));
    }
  } else {
    if (x1 == x2) return;
    if (x1 > x2) {
      std::swap(x1, x2);
      std::swap(y1, y2);
    }
    const qint64 yinc = festDurch(y2 - y1, x2 - x1);
    qint64 y = y1 * 1024;
    qint64 x = (x1 + 32) >> 6;
    qint64 xs = (x2 + 32) >> 6;
    y += ((x * 64) + (yinc > 0 ? 32 : 0) - x1) * yinc >> 6;
    if (x < 0) {
      y += -x * yinc;
      x = 0;
    }
    xs = std::min<qint64>(xs, w);
    if (x >= xs) return;
    const qint64 yl = y + (xs - 1 - x) * yinc;  // the y of the last pixel
    if (std::min(y, yl) >= 0 && (std::max(y, yl) >> 16) < h) {
      for (; x < xs; ++x, y += yinc) plot(int(x), int(y >> 16));
      return;
    }
    for (; x < xs; ++x, y += yinc) {
      const qint64 py = y >> 16;
      if (py >= 0 && py < h) plot(int(x), int(py));
    }
  }
}

}  // namespace

void TZugEbene::Linie(QPoint a, QPoint b, uint8_t farbe, bool mitEnde) {
  const QPoint o = bereich_.topLeft();
  // Locals: a byte store could alias the members.
  uint8_t *const bits = bits_;
  const std::ptrdiff_t zeilenBytes = zeilenBytes_;
  if (a != b) einPixelLinie(a - o, b - o, w_, h_, [=](int x, int y) { bits[y * zeilenBytes + x] = farbe; });
  if (mitEnde && bereich_.contains(b)) zeile(b.y() - o.y())[b.x() - o.x()] = farbe;
}

void TZugEbene::DickeLinie(QPoint a, QPoint b, uint8_t farbe) {
  // The wide pen of the original, as the drawing conventions make it, in the
  // grey level of the colour index.
  if (a == b) return;
  QPainter &p = maler();
  p.setPen(gdi::toQPen(gdi::Pen{gdi::PS_SOLID, 2, QColor(farbe, farbe, farbe)}));
  p.drawLine(a, b);
}

namespace {

// Copies a short row (a label is a few dozen pixels wide) in blocks of fixed
// size, the last one overlapping: no library call per row.
inline void kurzKopieren(uint8_t *nach, const uint8_t *von, std::size_t n) {
  if (n >= 16) {
    for (std::size_t i = 0; i + 16 < n; i += 16) std::memcpy(nach + i, von + i, 16);
    std::memcpy(nach + n - 16, von + n - 16, 16);
  } else if (n >= 8) {
    std::memcpy(nach, von, 8);
    std::memcpy(nach + n - 8, von + n - 8, 8);
  } else if (n >= 4) {
    std::memcpy(nach, von, 4);
    std::memcpy(nach + n - 4, von + n - 4, 4);
  } else {
    for (std::size_t i = 0; i < n; ++i) nach[i] = von[i];
  }
}

}  // namespace

// Labels and filled rectangles are copied into the picture's memory directly:
// the raster painter draws at once, so both kinds of drawing meet in the
// order they are made.
void TZugEbene::Bild(QPoint links, const RTextBild &quelle) {
  if (quelle.w <= 0 || quelle.h <= 0) return;
  const int lx = links.x() - bereich_.x(), ly = links.y() - bereich_.y();
  const int x0 = std::max(0, lx), y0 = std::max(0, ly);
  const int x1 = std::min(w_, lx + quelle.w), y1 = std::min(h_, ly + quelle.h);
  if (x0 >= x1 || y0 >= y1) return;
  const std::size_t n = std::size_t(x1 - x0);
  const uint8_t *von = quelle.idx.data() + std::ptrdiff_t(y0 - ly) * quelle.w + (x0 - lx);
  uint8_t *nach = zeile(y0) + x0;
  const std::ptrdiff_t zeilenBytes = zeilenBytes_, quellBreite = quelle.w;
  for (int y = y0; y < y1; ++y, von += quellBreite, nach += zeilenBytes) kurzKopieren(nach, von, n);
}

void TZugEbene::Flaeche(const QRect &r, uint8_t farbe) {
  const QRect ziel = r.intersected(bereich_);
  for (int y = ziel.top(); y <= ziel.bottom(); ++y) {
    uint8_t *z = zeile(y - bereich_.y()) + (ziel.left() - bereich_.x());
    std::memset(z, farbe, std::size_t(ziel.width()));
  }
}

void TZugEbene::Gepunktet(int y, int x0, int x1) {
  // The dotted pen in opaque mode: 3 pixels black, 3 white from x0 on, the
  // pixels QPainter gives the whole line; set here so that a part of the sheet
  // gets the same pattern as the whole.
  const int zy = y - bereich_.y();
  if (zy < 0 || zy >= h_) return;
  uint8_t *z = zeile(zy);
  for (int x = std::max(x0, bereich_.x()); x < std::min(x1, bereich_.x() + w_); ++x)
    z[x - bereich_.x()] = ((x - x0) % 6) < 3 ? Schwarz : Weiss;
}

void TZugEbene::Zeichnen(QPainter &p) {
  maler_.reset();
  if (rgb_.size() != QSize(w_, h_)) rgb_ = QImage(w_, h_, QImage::Format_RGB32);
  QRgb palette[256];
  for (int i = 0; i < 256; ++i) palette[i] = Farbe(uint8_t(i));
  for (int y = 0; y < h_; ++y) {
    const uint8_t *von = zeile(y);
    QRgb *nach = reinterpret_cast<QRgb *>(rgb_.scanLine(y));
    for (int x = 0; x < w_; ++x) nach[x] = palette[von[x]];
  }
  p.drawImage(bereich_.topLeft(), rgb_);
}

// ---- one train --------------------------------------------------------------

namespace {

int minute(int t) { return t % 60; }

struct RHaltPunkt {
  int x, yAn, yAb, leftX, rightX;
};

// The stops' places in the line's columns (x = -1: the stop is not on this
// line; a stop without a time keeps the one before) and the rows they span.
// False when no stop is on the line.
bool haltPunkte(const TSpaltenArray &spalten, const TUmrechner &u, const std::vector<RHalt> &halte,
                QVarLengthArray<RHaltPunkt, 32> &pkt, int &ymin, int &ymax) {
  pkt.resize(static_cast<qsizetype>(halte.size()));
  ymin = INT_MAX;
  ymax = INT_MIN;
  int yAn = 0, yAb = 0;
  std::size_t hinweis = 0;
  for (std::size_t k = 0; k < halte.size(); ++k) {
    const RHalt &h = halte[k];
    const RSpaltenOrt o = spalten.OrtSuchen(h.Ort, hinweis);
    if (o.X != -1) {
      if (h.anZeit != keineZeit) yAn = u.Zeit2Y(h.anZeit);
      if (h.abZeit != keineZeit) yAb = u.Zeit2Y(h.abZeit);
      ymin = std::min({ymin, yAn, yAb});
      ymax = std::max({ymax, yAn, yAb});
    }
    pkt[qsizetype(k)] = RHaltPunkt{o.X, yAn, yAb, o.LeftX, o.RightX};
  }
  return ymin <= ymax;
}

// The drawing steps of one train in the order the picture is built: only
// what reaches into the clip is kept; then drawn in one pass.
class TZugSchritte {
 public:
  TZugSchritte(const QRect &clip, int breite)
      : cl_(clip.left()), ct_(clip.top()), cr_(clip.right()), cb_(clip.bottom()), breite_(breite) {}

  bool Sichtbar(const QRect &r) const {
    return r.left() <= cr_ && r.right() >= cl_ && r.top() <= cb_ && r.bottom() >= ct_ && !r.isEmpty();
  }
  bool ZeilenSichtbar(const RRechteck &r) const { return r.y <= cb_ && r.y + r.h > ct_; }
  void Springen(int x, int y) { cur_ = QPoint(x, y); }
  // A line from the present point, which moves there.
  void Linie(int x, int y) {
    const QPoint from = cur_;
    cur_ = QPoint(x, y);
    if (from == cur_) return;
    if (Sichtbar(QRect(QPoint(std::min(x, from.x()) - breite_, std::min(y, from.y()) - breite_),
                       QPoint(std::max(x, from.x()) + breite_, std::max(y, from.y()) + breite_))))
      schritte_.append({Art::Linie, from, cur_, nullptr});
  }
  void Text(const RTextLage &lage, const RTextBild *img) {
    if (img->w == 0) return;
    const RRechteck t = RFahrtLabels::Rechteck(lage, img->w, img->h);
    if (Sichtbar(QRect(t.x, t.y, t.w, t.h))) schritte_.append({Art::Text, QPoint(t.x, t.y), {}, img});
  }
  // The square of a stop passed through without its minute.
  void Quadrat(int x, int y) {
    if (Sichtbar(QRect(x - 1, y - 1, 3, 3))) schritte_.append({Art::Quadrat, QPoint(x, y), {}, nullptr});
  }
  void Kasten(const RRechteck &k, const RTextBild *img) {
    const QRect r(k.x, k.y, k.w, k.h);
    if (Sichtbar(r)) schritte_.append({Art::Kasten, r.topLeft(), {}, img});
  }
  void Zeichnen(TZugEbene &ebene, uint8_t farbe) const {
    for (const RSchritt &s : schritte_) {
      switch (s.art) {
        case Art::Text:
        case Art::Kasten: ebene.Bild(s.a, *s.img); break;
        case Art::Quadrat:
          // Rectangle (x - 1, y - 1) .. (x + 2, y + 2): the outline in the pen, inside white.
          ebene.Flaeche(QRect(s.a.x() - 1, s.a.y() - 1, 3, 3), farbe);
          if (breite_ == 1) ebene.Flaeche(QRect(s.a.x(), s.a.y(), 1, 1), TZugEbene::Weiss);
          break;
        case Art::Linie:
          if (breite_ == 1)
            ebene.Linie(s.a, s.b, farbe);
          else
            ebene.DickeLinie(s.a, s.b, farbe);  // the wide pen reaches the end points
          break;
      }
    }
  }

 private:
  enum class Art : uint8_t { Text, Quadrat, Linie, Kasten };
  struct RSchritt {
    Art art;
    QPoint a, b;
    const RTextBild *img;
  };
  int cl_, ct_, cr_, cb_, breite_;
  QPoint cur_;
  QVarLengthArray<RSchritt, 128> schritte_;
};

}  // namespace

// One train: its labels, pass-through squares, run and dwell lines and name
// boxes, drawn stop by stop in the order of the original.
void PaintZug(TZugEbene &ebene, TZeichenMittel &mittel, const TSpaltenArray &spalten, const TUmrechner &u,
              uint8_t regler, TKastenHolen kasten, const std::vector<RHalt> &halte, bool dick, bool zahlen, bool namen,
              bool konflikt) {
  const QRect clip = ebene.Bereich();
  const bool beschriften = zahlen || namen;
  const std::size_t w = halte.size();

  // A train far away from the layer is left out. Labels may stand beside a
  // run at up to (16 + the widest station) / 15 times its height away from
  // the run's ends.
  QVarLengthArray<RHaltPunkt, 32> pkt;
  int ymin = 0, ymax = 0;
  if (!haltPunkte(spalten, u, halte, pkt, ymin, ymax)) return;
  const int reichweite = beschriften ? (ymax - ymin) * (16 + 15 * spalten.MaxGleise()) / 15 + 40 : 4;
  if (ymin - reichweite > clip.bottom() || ymax + reichweite < clip.top()) return;

  TZugSchritte schritte(clip, dick ? 2 : 1);
  const RTextBild *kastenBild = nullptr;
  bool kastenGeholt = false;
  int xp = -1, yAbp = 0, leftXp = 0, rightXp = 0;
  TZeit abp = 0;
  for (std::size_t k = 0; k < w; ++k) {
    const RHalt &h = halte[k];
    const RHaltPunkt &q = pkt[qsizetype(k)];
    const int x = q.x, yAn = q.yAn, yAb = q.yAb;
    if (k == 0) {
      if (x != -1 && h.anZeit != keineZeit) {
        schritte.Springen(x, yAn);
        schritte.Linie(x, yAb);
      }
    } else if (x == -1) {
      // the train is outside this line here
    } else if (xp == -1) {
      schritte.Springen(x, yAn);
      schritte.Linie(x, yAb);
    } else {
      RFahrtLabels l;
      if (beschriften) {
        l = FahrtLabels(RFahrtEnde{xp, yAbp, leftXp, rightXp}, RFahrtEnde{x, yAn, q.leftX, q.rightX});
        if (zahlen) schritte.Text(l.Abfahrt, &mittel.Minute(minute(abp)));
        if (zahlen && (h.anZeit != h.abZeit || k + 1 == w))
          schritte.Text(l.Ankunft, &mittel.Minute(minute(h.anZeit)));
        else
          schritte.Quadrat(x, yAn);
      }
      schritte.Linie(x, yAn);
      // A box lies in the layer's rows or not whatever the name: only a box
      // that may be seen is made.
      if (namen && schritte.ZeilenSichtbar(l.Kasten(3, mittel.ZeitHoehe() + 2))) {
        if (!kastenGeholt) {
          kastenGeholt = true;
          kastenBild = kasten();
        }
        if (kastenBild) schritte.Kasten(l.Kasten(kastenBild->w, kastenBild->h), kastenBild);
      }
      schritte.Linie(x, yAb);
    }
    xp = x;
    if (x != -1) {
      yAbp = yAb;
      leftXp = q.leftX;
      rightXp = q.rightX;
    }
    abp = h.abZeit;
  }

  const uint8_t farbe = konflikt     ? uint8_t(TZugEbene::Konflikt)
                        : regler < 6 ? uint8_t(TZugEbene::Regler0 + regler)
                                     : uint8_t(TZugEbene::Regler0);
  schritte.Zeichnen(ebene, farbe);
}

// ---- the sheet --------------------------------------------------------------

namespace {

void zugHolen(const TPlanZugriff &plan, uint16_t z, std::vector<RHalt> &halte, int &von, int &bis) {
  plan.GetHalte(z, halte);
  const bool da = !halte.empty();
  von = da ? halte.front().abZeit : 0;
  bis = da ? halte.back().anZeit : -1;
}

// Track lines from (x, 1) to (x, height - 3), the end point excluded, and the
// hour lines, dotted; the gaps show the white background, as in opaque mode.
void gitterZeichnen(TZugEbene &ebene, const RSheetBild &b) {
  const TSpaltenArray &sp = *b.Spalten;
  for (uint16_t i = 1; i <= sp.GetAnzahl(); ++i) {
    if (sp.GetGleis(i) == 0) continue;
    const int x = sp.GetX(i);
    ebene.Linie(QPoint(x, 1), QPoint(x, b.Hoehe - 3), TZugEbene::Schwarz);
  }
  for (int y : StundenLinienY(*b.Umrechner, b.Hoehe)) ebene.Gepunktet(y, 1, b.Breite - 3);
}

// The selection mark of the drag: a white square at the chosen arrival,
// departure, dwell or run, in the sheet it was chosen in.
void auswahlZeichnen(QPainter &p, const RSheetBild &b) {
  if (b.Drag == nullptr || !b.Drag->AuswahlGueltig() || b.Drag->DragZug_Cursor.Fenster != b.Sheet) return;
  const TSpaltenArray &sp = *b.Spalten;
  const TUmrechner &u = *b.Umrechner;
  const TDragZug_Cursor &c = b.Drag->DragZug_Cursor;
  const RHalt h = b.Plan->GetHalt(c.zug, c.Datum);
  int zeit = h.abZeit;
  if (c.TrefferArt == Ankunft) zeit = h.anZeit;
  if (c.TrefferArt == Aufenthalt) zeit = (h.anZeit + h.abZeit) / 2;
  int x = sp.Ort2X(h.Ort), y = u.Zeit2Y(zeit);
  bool zeigen = x != -1;
  if (c.TrefferArt == Fahrt) {
    const RHalt n = b.Plan->GetHalt(c.zug, c.Datum + 1);
    const int xn = sp.Ort2X(n.Ort);
    zeigen = zeigen && xn != -1;
    x = (x + xn) / 2;
    y = (y + u.Zeit2Y(n.anZeit)) / 2;
  }
  if (!zeigen) return;
  gdi::DC dc(p);
  dc.SelectPen(gdi::Pen{});
  dc.SelectBrush(gdi::Brush::solid(gdi::white()));
  dc.Rectangle(x - 3, y - 3, x + 4, y + 4);
}

}  // namespace

std::pair<int, int> PaintSheet(QPainter &p, TZeichenMittel &mittel, const RSheetBild &b) {
  p.setRenderHint(QPainter::Antialiasing, false);
  const TSpaltenArray &sp = *b.Spalten;
  const TUmrechner &u = *b.Umrechner;
  std::pair<int, int> intervall = b.ZeitIntervall;
  if (sp.GetAnzahl() < 2 || b.Plan == nullptr) return intervall;
  const QRect clip =
      (b.Clip.isEmpty() ? QRect(0, 0, b.Breite, b.Hoehe) : b.Clip).intersected(QRect(0, 0, b.Breite, b.Hoehe));
  if (clip.isEmpty()) return KeinZeitIntervall;
  // The picture is made in the layer, on the white background, and copied to
  // the sheet at the end.
  mittel.Aufraeumen();
  TZugEbene &ebene = mittel.Ebene;
  ebene.Neu(clip);
  gitterZeichnen(ebene, b);

  if (!b.Ausschnitt) intervall = {u.FensterObenZeit, u.FensterObenZeit + b.Hoehe};
  const bool eingabe = b.Insert != nullptr && !b.Insert->Idle();
  const bool ziehen = b.Drag != nullptr && !b.Drag->Idle();
  const TPlanZugriff &plan = *b.Plan;
  const uint16_t k = plan.ZuegeGetAnzahl();
  std::vector<RHalt> halte;
  int von = 0, bis = 0;
  // A train without labels stays within its times; a margin covers the pen.
  // Labels can reach far beyond them, so a labelled train is always drawn
  // (the clip keeps the rest of the picture untouched).
  const int rand = 60;
  auto trifft = [&](int v, int e) { return v < intervall.second + rand && e > intervall.first - rand; };
  if (!eingabe) {
    const uint16_t auswahl = (ziehen && b.Drag->AuswahlGueltig()) ? b.Drag->DragZug_Cursor.zug : uint16_t(0);
    for (uint16_t z = 1; z <= k; ++z) {
      zugHolen(plan, z, halte, von, bis);
      if (halte.empty()) continue;
      const bool label = !ziehen || z == auswahl;
      if (b.Ausschnitt && !label && !trifft(std::min(von, bis), std::max(von, bis))) continue;
      const uint8_t regler = plan.GetZugRegler(z);
      if (ziehen && z == auswahl && b.Drag->Konflikt) {
        PaintZug(
            ebene, mittel, sp, u, regler,
            [&] {
              const std::string n = plan.GetZugName(z);
              return n.empty() ? nullptr : &mittel.NamensKasten(platform::fromCp1252(n), -1, false);
            },
            halte, false, true, true, true);
        continue;
      }
      PaintZug(
          ebene, mittel, sp, u, regler, [&] { return mittel.ZugKasten(z, plan.GetZugName(z), regler); }, halte,
          z == b.Markiert, label, label);
    }
  } else {
    const TEditZug &e = b.Insert->EditierterZug;
    const bool konflikt = b.Insert->Konflikt;
    PaintZug(
        ebene, mittel, sp, u, e.Regler,
        [&]() -> const RTextBild * {
          return e.Name.empty() ? nullptr
                                : &mittel.NamensKasten(platform::fromCp1252(e.Name), konflikt ? -1 : e.Regler, true);
        },
        e.Halte, true, true, true, konflikt);
    for (uint16_t z = 1; z <= k; ++z) {
      zugHolen(plan, z, halte, von, bis);
      if (halte.empty()) continue;
      if (!(von < intervall.second && bis > intervall.first)) continue;
      const uint8_t regler = plan.GetZugRegler(z);
      PaintZug(
          ebene, mittel, sp, u, regler, [&] { return mittel.ZugKasten(z, plan.GetZugName(z), regler); }, halte, false,
          !b.Ausschnitt, !b.Ausschnitt);
    }
  }
  ebene.Zeichnen(p);

  auswahlZeichnen(p, b);
  return KeinZeitIntervall;
}

// ---- the bands around the sheet ---------------------------------------------

void PaintBaender(QPainter &p, const QFont &duenneSchrift, const TPlanZugriff *plan, const TSpaltenArray &spalten,
                  const TUmrechner &u, QColor hintergrund, QColor schrift, const REditorLayout &layout, int height) {
  gdi::DC dc(p);
  dc.SelectFont(duenneSchrift);
  dc.SetTextColor(schrift);
  dc.SetBkColor(hintergrund);
  dc.SetBkMode(gdi::OPAQUE);
  // The ticks keep the default black pen; only the texts take the text colour.
  dc.SelectPen(gdi::Pen{gdi::PS_SOLID, 1, QColor(0, 0, 0)});
  // The header's labels stay in its band: scrolled sideways, they pass under
  // the hour band and the colour bar instead of over them.
  const RRechteck &kopf = layout.Kopf;
  p.save();
  p.setClipRect(QRect(kopf.x, kopf.y, kopf.w, kopf.h));
  for (const RKopfMarke &m : KopfMarken(spalten, layout.Sheet.x + layout.Sheet.w - 1)) {
    const QString gleis = platform::fromCp1252(m.Gleis);
    if (!gleis.isEmpty()) dc.TextOut(m.X - 4 * int(m.Gleis.size()), 12, gleis);
    if (m.MitKurzName && plan != nullptr) dc.TextOut(m.X - 4, -1, platform::fromCp1252(plan->KurzName(m.Knoten)));
    dc.MoveTo(m.X, 25);
    dc.LineTo(m.X, 29);
  }
  p.restore();
  for (const RStundenMarke &m : StundenMarken(u, height)) {
    dc.TextOut(0, m.Y - 8, QString::fromLatin1(m.Text.c_str()));
    dc.MoveTo(15, m.Y);
    dc.LineTo(19, m.Y);
  }
}

// ---- the colour bar ---------------------------------------------------------

void PaintFarbBalken(QPainter &p, const TFarbBalkenModell &modell, const TUmrechner &u) {
  gdi::DC dc(p);
  const gdi::Brush schraffur = gdi::Brush::hatched(gdi::HS_BDIAGONAL, gdi::black());
  int x = 1;
  for (int f = 0; f < BalkenFarben; ++f) {
    const auto &liste = modell.Saeulen[f];
    if (!liste) continue;
    const gdi::Pen stift{gdi::PS_SOLID, 1, ZeichenFarbeRegler(f)};
    const gdi::Brush pinsel = gdi::Brush::solid(ZeichenFarbeRegler(f));
    for (std::size_t i = 0; i + 1 < liste->size(); ++i) {
      const RZugZeit &e = (*liste)[i];
      const RZugZeit &n = (*liste)[i + 1];
      if (e.Zug > 0) {
        dc.SelectPen(stift);
        dc.SelectBrush(pinsel);
      } else if (e.Zug == -1) {
        dc.SelectPen(gdi::Pen{});
        dc.SelectBrush(schraffur);
      } else {
        continue;
      }
      dc.Rectangle(x, u.Zeit2Y(e.zeit), x + 6, u.Zeit2Y(n.zeit));
    }
    x += 8;
  }
}
