#include "bildfahrplan.h"

#include <QFont>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPolygon>
#include <QTextLayout>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <unordered_map>
#include <cmath>
#include <numbers>

#include "stapel.h"
#include "trassikplan.h"
#include "platform/text.h"
#include "uikit/gdi.h"

QString DruckfehlerText() {
  return QStringLiteral(
      "Der Fahrplan passt in der Breite nicht auf das Papier! Das kann vorkommen, wenn die Ränder zu gross "
      "sind, oder auf einem Drucker mit niedriger Auflösung mehrere Fahrpläne nebeneinander gedruckt werden.");
}

QString DruckfehlerTitel() { return QStringLiteral("Druckfehler"); }

QFont DruckSchrift(int zellhoehe) {
  QFont f(QStringLiteral("Arial"));
  f.setWeight(QFont::Normal);
  f.setItalic(false);
  f.setStyleStrategy(QFont::PreferDefault);
  // The cell (ascent and descent) of the font per pixel of its size, measured once.
  static const double zelle = [f]() mutable {
    f.setPixelSize(1000);
    const QFontMetricsF m(f);
    return std::max(0.5, (m.ascent() + m.descent()) / 1000.0);
  }();
  const int h = std::max(1, zellhoehe);
  int groesse = std::max(1, static_cast<int>(std::nearbyint(h / zelle)));
  f.setPixelSize(groesse);
  // Rounded metrics of small sizes may come out a pixel taller.
  while (groesse > 1 && QFontMetrics(f).height() > h) f.setPixelSize(--groesse);
  return f;
}

namespace {

constexpr int16_t KeineZeit = -18000;

QString Zahl(int v) { return QString::number(v); }

// Texts on the page, placed as the drawing interface places them (alignment
// relative to the point, turned about it by the escapement, opaque on white).
// Each text is laid out once per font and then drawn from its glyphs: a page
// writes the same minutes and names thousands of times.
//
// Into an image, drawing can also be recorded and played back later in the
// same order: texts that later opaque texts paint over completely, or that lie
// off the image, are then left out, with the same pixels as a result.
//
// On a vector device (PDF, SVG) everything of the page goes through a
// TStapelSeite, which gives it out in batches of equal paint.
class TSeitenText {
 public:
  // band: the painter's clip is one band of a page drawn in bands (see Abspielen).
  TSeitenText(QPainter &p, bool abkuerzungen, bool stapeln, bool band = false)
      : p_(p),
        baender_(band),
        basis_(p.transform()),
        // Glyphs for pixels; vector formats (SVG) keep the texts as texts.
        glyphen_(p.paintEngine() &&
                 (p.paintEngine()->type() == QPaintEngine::Raster || p.paintEngine()->type() == QPaintEngine::Pdf)),
        // Into an image in whole pixels, an unturned text is copied from a
        // picture of it drawn once: the same pixels at a fraction of the cost.
        bilder_(abkuerzungen && p.paintEngine() && p.paintEngine()->type() == QPaintEngine::Raster && p.device() &&
                basis_.type() <= QTransform::TxTranslate && basis_.dx() == std::floor(basis_.dx()) &&
                basis_.dy() == std::floor(basis_.dy())) {
    const QPaintEngine *e = p.paintEngine();
    if (stapeln && e && (e->type() == QPaintEngine::Pdf || e->type() == QPaintEngine::SVG))
      stapel_ = std::make_unique<TStapelSeite>(p);
    if (bilder_ && p.hasClipping()) band_ = basis_.mapRect(p.clipBoundingRect()).toAlignedRect();
  }
  ~TSeitenText() {
    Abspielen();
    p_.setTransform(basis_);
  }

  // Fonts are numbered by the caller; each is set up once.
  void Schrift(int nr, const QFont &f) {
    if (nr >= static_cast<int>(schriften_.size())) schriften_.resize(static_cast<std::size_t>(nr) + 1);
    RSchrift &s = schriften_[static_cast<std::size_t>(nr)];
    s.font = f;
    const QFontMetrics fm(f);
    s.hoehe = fm.height();
    s.oben = fm.ascent();
    s.ueberstand = std::max({2, 2 - fm.minLeftBearing(), 2 - fm.minRightBearing()});
    s.breiteste = std::max(1, fm.maxWidth());
    s.texte.clear();
  }

  // Records from here on (into an image only; elsewhere everything is drawn at once).
  void Aufnehmen() { aufnahme_ = bilder_; }
  // Drawing other than texts, in its place among them; when it changes only
  // pixels in `farbe` (on the device), it is left out like a hidden text.
  void Spaeter(std::function<void()> f, const QRect &farbe = QRect()) {
    if (!aufnahme_) {
      // What is not in the batches comes after what is.
      if (stapel_) stapel_->Ausgeben();
      f();
      return;
    }
    if (!farbe.isNull()) {
      RText r;
      r.schritt = schritte_.size();
      r.farbe = farbe.translated(static_cast<int>(basis_.dx()), static_cast<int>(basis_.dy()));
      texte_.push_back(r);
    }
    schritte_.push_back(std::move(f));
  }
  // Draws what was recorded, without the hidden texts.
  void Abspielen();

  // On an image clipped to a band (one thread's share of the page): whether
  // r (in the painter's coordinates) lies wholly outside the band. What lies
  // there is left out; it would not change a pixel of the band.
  bool AusserBand(const QRect &r) const {
    return !band_.isNull() &&
           !r.translated(static_cast<int>(basis_.dx()), static_cast<int>(basis_.dy())).intersects(band_);
  }

  // Into batches (vector devices), or nullptr: then draw at once or through Spaeter.
  TStapelSeite *Stapel() { return stapel_.get(); }
  // A line of the thin black pen, at once or into the batches.
  void DuenneLinie(gdi::DC &dc, int x0, int y0, int x1, int y1) {
    if (!stapel_) {
      dc.MoveTo(x0, y0);
      dc.LineTo(x1, y1);
      return;
    }
    if (x0 == x1 && y0 == y1) return;
    const QPoint punkte[2] = {{x0, y0}, {x1, y1}};
    stapel_->Linie(gdi::toQPen(gdi::Pen{}), punkte, 2);
  }

  void Schreiben(int nr, unsigned align, int escapement, int x, int y, const QString &text) {
    if (text.isEmpty()) return;
    RSchrift &s = schriften_[static_cast<std::size_t>(nr)];
    if (!band_.isNull() && AusserBand(s, escapement, y, text.size())) return;
    auto it = s.texte.find(text);
    if (it == s.texte.end()) it = s.texte.emplace(text, stapel_ ? Gesetzt(s, text) : Setzen(s.font, text)).first;
    RGesetzt &g = it->second;
    int left = 0, top = 0;
    switch (align & gdi::TA_CENTER) {
      case gdi::TA_RIGHT: left = -g.breite; break;
      case gdi::TA_CENTER: left = -g.breite / 2; break;
      default: break;
    }
    if ((align & gdi::TA_BASELINE) == gdi::TA_BOTTOM) top = -s.hoehe;
    const bool gedreht = escapement % 3600 != 0;
    QTransform t = basis_;
    if (stapel_) {
      if (!gedreht) {
        left += x;
        top += y;
      }
      Sammeln(s, g, text, left, top, gedreht ? escapement : 0,
              gedreht ? QTransform().translate(x, y).rotate(-escapement / 10.0) : QTransform());
      return;
    }
    if (gedreht) {
      t.translate(x, y);
      t.rotate(-escapement / 10.0);
    } else {
      left += x;
      top += y;
    }
    if (!gedreht && bilder_ && g.bild.isNull()) Malen(g, s, text);
    if (!aufnahme_) {
      Ausgeben(s, g, text, left, top, gedreht, t);
      return;
    }
    RText r;
    r.schritt = schritte_.size();
    const QRectF kasten(left, top, g.breite, s.hoehe);
    if (gedreht) {
      const qreal m = std::max(2 + s.hoehe / 8, g.ueberstand);
      r.farbe = t.mapRect(kasten.adjusted(-m, -m, m, m)).toAlignedRect().adjusted(-1, -1, 1, 1);
      // The box less one pixel all round is white for sure.
      const QRectF innen = kasten.adjusted(1, 1, -1, -1);
      if (innen.width() > 0 && innen.height() > 0) {
        r.deckt = true;
        r.ecken = {t.map(innen.topLeft()), t.map(innen.topRight()), t.map(innen.bottomRight()),
                   t.map(innen.bottomLeft())};
      }
    } else {
      r.farbe = QRect(QPoint(left, top) + g.versatz, g.bild.size())
                    .united(kasten.toRect())
                    .translated(static_cast<int>(basis_.dx()), static_cast<int>(basis_.dy()));
      r.deckt = g.breite > 0 && s.hoehe > 0;
      const QRectF d = kasten.translated(basis_.dx(), basis_.dy());
      r.ecken = {d.topLeft(), d.topRight(), d.bottomRight(), d.bottomLeft()};
      r.gerade = true;
    }
    texte_.push_back(r);
    schritte_.push_back([this, &s, &g, text, left, top, gedreht, t] { Ausgeben(s, g, text, left, top, gedreht, t); });
  }

 private:
  struct RGesetzt {
    QList<QGlyphRun> laeufe;
    bool gesetzt = false;
    int breite = 0, ueberstand = 2;
    // The text as drawn on white (glyphs reaching out of the box blend with
    // what lies below), cut to its pixels; versatz is its place to the box.
    QImage bild;
    QPoint versatz;
  };
  struct RSchrift {
    QFont font;
    int hoehe = 0, oben = 0;
    int ueberstand = 2;                           // how far any glyph of the font may reach out of a box
    int breiteste = 1;                            // the widest glyph's advance
    std::unordered_map<QString, RGesetzt> texte;  // stable references for the recording
  };
  // A recorded text: the pixels it may change, and the box it paints white.
  struct RText {
    std::size_t schritt = 0;
    QRect farbe;
    bool deckt = false, gerade = false;
    std::array<QPointF, 4> ecken;
  };

  // Whether nothing a text at y may paint reaches the band's rows, judged
  // before it is laid out: upright, its box lies above or below y and its
  // picture reaches at most a box height further; turned, all of it lies
  // within its greatest possible width and two box heights of the point.
  bool AusserBand(const RSchrift &s, int escapement, int y, qsizetype laenge) const {
    const int h = s.hoehe;
    const qint64 reichweite = escapement % 3600 == 0
                                  ? 2 * h + 2
                                  : qint64{laenge} * s.breiteste + 3 * h + std::max(2 + h / 8, s.ueberstand) + 4;
    const qint64 yg = qint64{y} + static_cast<qint64>(basis_.dy());
    return yg + reichweite < band_.top() || yg - reichweite > band_.bottom();
  }

  // Into the batches: the white box, then the glyphs (or the text as text).
  void Sammeln(const RSchrift &s, RGesetzt &g, const QString &text, int left, int top, int winkel,
               const QTransform &drehung) {
    const QRectF kasten(left, top, g.breite, s.hoehe);
    stapel_->Flaeche(Qt::white, kasten, winkel, drehung);
    const qreal m = std::max(2 + s.hoehe / 8, s.ueberstand);
    const QRectF tinte = kasten.adjusted(-m, -m, m, m);
    const QRectF seite = winkel != 0 ? drehung.mapRect(tinte) : tinte;
    if (glyphen_) {
      for (const QGlyphRun &r : Laeufe(g, s.font, text))
        stapel_->Glyphen(Qt::black, r, QPointF(left, top), winkel, drehung, seite);
    } else {
      stapel_->Text(Qt::black, s.font, QPointF(left, top + s.oben), text, drehung, seite);
    }
  }
  void Ausgeben(const RSchrift &s, RGesetzt &g, const QString &text, int left, int top, bool gedreht,
                const QTransform &t) {
    if (!gedreht && bilder_) {
      p_.drawImage(QPoint(left + g.versatz.x(), top + g.versatz.y()), g.bild);
      return;
    }
    if (gedreht) p_.setTransform(t);
    p_.fillRect(QRect(left, top, g.breite, s.hoehe), Qt::white);
    p_.setPen(Qt::black);
    if (glyphen_) {
      for (const QGlyphRun &r : Laeufe(g, s.font, text)) p_.drawGlyphRun(QPointF(left, top), r);
    } else {
      p_.setFont(s.font);
      p_.drawText(left, top + s.oben, text);
    }
    if (gedreht) p_.setTransform(basis_);
  }
  // The width now; the glyphs when the text is first drawn (most texts of a
  // full page are painted over and never are).
  // Laid out at once, the width from the layout (the same as the font
  // metrics' width), for devices that draw every text.
  static RGesetzt Gesetzt(const RSchrift &s, const QString &text) {
    RGesetzt g;
    QTextLayout layout(text, s.font);
    layout.beginLayout();
    const QTextLine zeile = layout.createLine();
    layout.endLayout();
    g.breite = qRound(zeile.horizontalAdvance());
    g.ueberstand = s.ueberstand;
    g.laeufe = layout.glyphRuns();
    g.gesetzt = true;
    return g;
  }
  static RGesetzt Setzen(const QFont &f, const QString &text) {
    RGesetzt g;
    const QFontMetrics fm(f);
    g.breite = fm.horizontalAdvance(text);
    // How far its glyphs may reach out of the box, with a pixel or two of shading.
    for (const QChar c : text) g.ueberstand = std::max({g.ueberstand, 2 - fm.leftBearing(c), 2 - fm.rightBearing(c)});
    return g;
  }
  static const QList<QGlyphRun> &Laeufe(RGesetzt &g, const QFont &f, const QString &text) {
    if (!g.gesetzt) {
      QTextLayout layout(text, f);
      layout.beginLayout();
      layout.createLine();
      layout.endLayout();
      g.laeufe = layout.glyphRuns();
      g.gesetzt = true;
    }
    return g.laeufe;
  }
  void Malen(RGesetzt &g, const RSchrift &s, const QString &text) const {
    const QFont &f = s.font;
    const int hoehe = s.hoehe;
    const int rand = hoehe;
    QImage bild(g.breite + 2 * rand, hoehe + 2 * rand, QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::transparent);
    {
      QPainter q(&bild);
      q.setRenderHints(p_.renderHints());
      q.fillRect(QRect(rand, rand, g.breite, hoehe), Qt::white);
      q.setPen(Qt::black);
      for (const QGlyphRun &r : Laeufe(g, f, text)) q.drawGlyphRun(QPointF(rand, rand), r);
    }
    int x0 = bild.width(), y0 = bild.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < bild.height(); ++y) {
      const auto *z = reinterpret_cast<const QRgb *>(bild.constScanLine(y));
      for (int x = 0; x < bild.width(); ++x)
        if (qAlpha(z[x]) != 0) {
          x0 = std::min(x0, x);
          x1 = std::max(x1, x);
          y0 = std::min(y0, y);
          y1 = std::max(y1, y);
        }
    }
    if (x1 < 0) {
      g.bild = QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
      g.bild.fill(Qt::transparent);
      return;
    }
    g.bild = bild.copy(x0, y0, x1 - x0 + 1, y1 - y0 + 1);
    g.versatz = QPoint(x0 - rand, y0 - rand);
  }
  QPainter &p_;
  bool baender_;
  QTransform basis_;
  bool glyphen_;
  bool bilder_;
  bool aufnahme_ = false;
  QRect band_;  // on the device; null when the painter is not clipped
  std::vector<RSchrift> schriften_;
  std::vector<std::function<void()>> schritte_;
  std::vector<RText> texte_;
  std::unique_ptr<TStapelSeite> stapel_;
};

// One bit per pixel of the image: painted over for sure.
class TDeckung {
 public:
  TDeckung(int breite, int hoehe)
      : breite_(breite),
        hoehe_(hoehe),
        worte_((static_cast<std::size_t>(breite) + 63) / 64),
        bits_(worte_ * static_cast<std::size_t>(std::max(0, hoehe))) {}
  // Pixels x0..x1 of row y.
  void Setzen(int y, int x0, int x1) {
    if (y < 0 || y >= hoehe_) return;
    x0 = std::max(x0, 0);
    x1 = std::min(x1, breite_ - 1);
    uint64_t *z = &bits_[worte_ * static_cast<std::size_t>(y)];
    for (int w = x0 >> 6; x0 <= x1 && w <= x1 >> 6; ++w) z[w] |= Maske(w, x0, x1);
  }
  // Every pixel of r on the image is painted over.
  bool Gedeckt(const QRect &r) const {
    const int x0 = std::max(r.left(), 0), x1 = std::min(r.right(), breite_ - 1);
    const int y0 = std::max(r.top(), 0), y1 = std::min(r.bottom(), hoehe_ - 1);
    for (int y = y0; y <= y1 && x0 <= x1; ++y) {
      const uint64_t *z = &bits_[worte_ * static_cast<std::size_t>(y)];
      for (int w = x0 >> 6; w <= x1 >> 6; ++w) {
        const uint64_t m = Maske(w, x0, x1);
        if ((z[w] & m) != m) return false;
      }
    }
    return true;
  }

 private:
  static uint64_t Maske(int w, int x0, int x1) {
    const int a = std::max(x0 - w * 64, 0), b = std::min(x1 - w * 64, 63);
    const uint64_t hoch = b == 63 ? ~uint64_t{0} : (uint64_t{1} << (b + 1)) - 1;
    return hoch & ~((uint64_t{1} << a) - 1);
  }
  int breite_, hoehe_;
  std::size_t worte_;
  std::vector<uint64_t> bits_;
};

void TSeitenText::Abspielen() {
  if (stapel_) stapel_->Ausgeben();
  aufnahme_ = false;
  if (schritte_.empty()) return;
  std::vector<bool> weg(schritte_.size(), false);
  TDeckung deckung(p_.device()->width(), p_.device()->height());
  for (auto r = texte_.rbegin(); r != texte_.rend(); ++r) {
    weg[r->schritt] = deckung.Gedeckt(r->farbe);
    if (!r->deckt) continue;
    if (r->gerade) {
      // A box in whole pixels paints exactly its pixels.
      const QRect k = QRectF(r->ecken[0], r->ecken[2]).toRect();
      for (int y = k.top(); y <= k.bottom(); ++y) deckung.Setzen(y, k.left(), k.right());
      continue;
    }
    // A turned box: the pixels whose centre lies inside.
    qreal oben = r->ecken[0].y(), unten = oben;
    for (const QPointF &e : r->ecken) {
      oben = std::min(oben, e.y());
      unten = std::max(unten, e.y());
    }
    for (int y = static_cast<int>(std::ceil(oben - 0.5)); y + 0.5 <= unten; ++y) {
      const qreal yc = y + 0.5;
      qreal xa = 1e9, xb = -1e9;
      for (int i = 0; i < 4; ++i) {
        const QPointF &p = r->ecken[static_cast<std::size_t>(i)], &q = r->ecken[static_cast<std::size_t>((i + 1) % 4)];
        if ((p.y() <= yc && yc <= q.y()) || (q.y() <= yc && yc <= p.y())) {
          const qreal x = p.y() == q.y() ? p.x() : p.x() + (q.x() - p.x()) * (yc - p.y()) / (q.y() - p.y());
          if (p.y() == q.y()) {
            xa = std::min({xa, p.x(), q.x()});
            xb = std::max({xb, p.x(), q.x()});
          } else {
            xa = std::min(xa, x);
            xb = std::max(xb, x);
          }
        }
      }
      if (xa <= xb) deckung.Setzen(y, static_cast<int>(std::ceil(xa - 0.5)), static_cast<int>(std::floor(xb - 0.5)));
    }
  }
  // What lies wholly outside the painter's clip is left out. When the clip is
  // a band of a page drawn in bands, what reaches across its edge is drawn
  // unclipped: Qt fills a turned rectangle or a broad line cut by a clip from
  // the cut shape, which may set pixels inside otherwise. What is drawn
  // outside a band is not kept.
  std::vector<bool> quer;
  if (p_.hasClipping()) {
    const QRect band = basis_.mapRect(p_.clipBoundingRect()).toAlignedRect();
    quer.assign(schritte_.size(), false);
    for (const RText &r : texte_) {
      if (!r.farbe.intersects(band))
        weg[r.schritt] = true;
      else if (baender_ && !band.contains(r.farbe))
        quer[r.schritt] = true;
    }
  }
  std::vector<std::function<void()>> schritte;
  schritte.swap(schritte_);
  texte_.clear();
  for (std::size_t i = 0; i < schritte.size(); ++i) {
    if (weg[i]) continue;
    if (quer.empty() || !quer[i]) {
      schritte[i]();
      continue;
    }
    p_.setClipping(false);
    schritte[i]();
    p_.setClipping(true);
  }
}

// Draws one train: directly with the thin black pen, or in colour as a band of
// the line width with a thin black line along its middle; in its place among
// the texts.
class TZugStrich {
 public:
  TZugStrich(gdi::DC &dc, TSeitenText &texte, bool farbig, const QPen &stift)
      : dc_(dc), texte_(texte), farbig_(farbig), stift_(stift) {}
  ~TZugStrich() { Ausgeben(); }
  void MoveTo(int x, int y) {
    if (!farbig_) {
      von_ = QPoint(x, y);
      return;
    }
    Ausgeben();
    punkte_.clear();
    punkte_.emplace_back(x, y);
  }
  void LineTo(int x, int y) {
    if (!farbig_) {
      const QPoint von = von_;
      von_ = QPoint(x, y);
      if (texte_.Stapel()) {
        texte_.DuenneLinie(dc_, von.x(), von.y(), x, y);
        return;
      }
      if (texte_.AusserBand(QRect(von, QPoint(x, y)).normalized().adjusted(-2, -2, 2, 2))) return;
      gdi::DC &dc = dc_;
      texte_.Spaeter([&dc, von, x, y] {
        const gdi::Pen alt = dc.SelectPen(gdi::Pen{});
        dc.MoveTo(von.x(), von.y());
        dc.LineTo(x, y);
        dc.SelectPen(alt);
      });
      return;
    }
    // A full buffer is drawn and goes on from its last point.
    if (punkte_.size() >= MaxPunkte) {
      const QPoint letzter = punkte_.back();
      Ausgeben();
      punkte_.assign(1, letzter);
    }
    punkte_.emplace_back(x, y);
  }

 private:
  static constexpr std::size_t MaxPunkte = 200;
  void Ausgeben() {
    if (punkte_.size() < 2) return;
    if (TStapelSeite *stapel = texte_.Stapel()) {
      stapel->Linie(stift_, punkte_.data(), static_cast<int>(punkte_.size()));
      stapel->Linie(QPen(Qt::black, 0), punkte_.data(), static_cast<int>(punkte_.size()));
      return;
    }
    QPainter &p = dc_.painter();
    // The band reaches half its width (and its round joins) around the points.
    const int r = static_cast<int>(std::ceil(stift_.widthF() / 2)) + 2;
    const QRect farbe = QPolygon(QList<QPoint>(punkte_.begin(), punkte_.end())).boundingRect().adjusted(-r, -r, r, r);
    if (texte_.AusserBand(farbe)) return;
    texte_.Spaeter(
        [&p, punkte = punkte_, stift = stift_] {
          p.setPen(stift);
          p.drawPolyline(punkte.data(), static_cast<int>(punkte.size()));
          p.setPen(QPen(Qt::black, 0));
          p.drawPolyline(punkte.data(), static_cast<int>(punkte.size()));
        },
        farbe);
  }
  gdi::DC &dc_;
  TSeitenText &texte_;
  bool farbig_;
  QPen stift_;
  QPoint von_;
  std::vector<QPoint> punkte_;
};

}  // namespace

void TAuftragsDruck::SetPrintParams(QPainter *dc, int breite, int hoehe) {
  dc_ = dc;
  breite_ = breite;
  hoehe_ = hoehe;
}

QString TAuftragsDruck::DokumentTitel() const { return platform::fromCp1252(Auftrag.Titel); }

TBildfahrplanDruck::TBildfahrplanDruck(RDruckAuftrag auftrag, TTrassikPlan &plan)
    : TAuftragsDruck(std::move(auftrag)), plan_(plan) {}

bool TBildfahrplanDruck::PrintPage(int) { return dc_ != nullptr && Zeichnen(*dc_, breite_, hoehe_); }

QString TBildfahrplanDruck::KopfzeilenText() const {
  QStringList namen;
  for (const RPapierLinie &pl : Auftrag.Linien) namen << platform::fromCp1252(pl.Linie.name);
  QStringList teile{platform::fromCp1252(Auftrag.Titel)};
  if (!namen.isEmpty())
    teile << (namen.size() == 1 ? QStringLiteral("Linie: ") : QStringLiteral("Linien: ")) + namen.join(", ");
  if (!PlanName.isEmpty()) teile << QStringLiteral("Datei: ") + PlanName;
  if (Druckdatum.isValid()) teile << Druckdatum.toString(QStringLiteral("dd.MM.yyyy"));
  return teile.join(QStringLiteral(" – "));
}

// One line in the top margin, as high as the station names at most; the
// drawing area below stays as it is. Cut at the right margin.
void TBildfahrplanDruck::KopfzeileZeichnen(QPainter &p, const TBildLayout &L) {
  const int zelle = std::min(L.Rand.top * 3 / 5, L.Kopf() / 4);
  const int breite = L.Rand.right - L.Rand.left;
  if (zelle < 4 || breite < 1) return;
  const QFont f = DruckSchrift(zelle);
  TSeitenText texte(p, BildAbkuerzungen, VektorStapel);
  texte.Schrift(0, f);
  texte.Schreiben(0, gdi::TA_LEFT | gdi::TA_TOP, 0, L.Rand.left, (L.Rand.top - zelle) / 2,
                  QFontMetrics(f).elidedText(KopfzeilenText(), Qt::ElideRight, breite));
}

// What a sheet reads of the plan.
struct RBlattPlan {
  struct RZug {
    RZugDaten daten;
    std::vector<RWaypoint> wp;
  };
  // A placed line the plan has, in the direction it is printed in.
  struct RLinienBlock {
    int Knoten = 0;
    std::vector<RLinienBahnhof> Bahnhoefe;
    std::vector<QString> Namen;  // the station names, by position
  };
  // Every train of the plan, and the time range over all of them.
  struct RZuege {
    int Tmin = 0, Tmax = 0;
    std::vector<RZug> Liste;
  };
  std::shared_ptr<const RZuege> Zuege = std::make_shared<const RZuege>();
  std::vector<RLinienBlock> Linien;
  int Schritte = 0;  // station steps over all lines
};

namespace {

// The fonts of the page's texts: minutes, train names (turned per run),
// station names, track labels.
enum { Minuten, Namen, Bahnhof, Gleis };

// How the trains are drawn, from the job's options.
struct RZugStil {
  bool farbig = false;
  int o = 0;  // distance of the labels from the line
  int strich = 1;
  int farbeSchreiben = 0;
};

// A waypoint on the columns of the line being drawn; x is -1 when it is not on them.
struct RHalt {
  int x = -1, yAn = 0, yAb = 0, xF = 0, xL = 0;
  int an = 0, ab = 0;
};

// Frames of the page and of the margins.
void RahmenZeichnen(gdi::DC &dc, const TBildLayout &L, int breite, int hoehe) {
  dc.SelectBrush(gdi::Brush::solid(gdi::white()));
  dc.SelectPen(gdi::Pen{});
  dc.Rectangle(0, 0, breite, hoehe);
  dc.SelectBrush(gdi::Brush::hollow());
  dc.Rectangle(L.Rand.left, L.Rand.top, L.Rand.right, L.Rand.bottom);
}

// The hours left and right of the drawing area.
void ZeitachseZeichnen(QPainter &p, bool abkuerzungen, bool stapeln, const TBildLayout &L) {
  const int hH = L.Kopf() / 2;
  TSeitenText texte(p, abkuerzungen, stapeln);
  texte.Schrift(0, DruckSchrift(hH));
  for (int h = L.ErsteStunde(); h <= L.LetzteStunde(); ++h) {
    const int y = L.ZeitZuY(60 * h);
    texte.Schreiben(0, gdi::TA_RIGHT | gdi::TA_TOP, 0, L.Feld.left, y - hH / 2, Zahl(h));
    texte.Schreiben(0, gdi::TA_LEFT | gdi::TA_TOP, 0, L.Feld.right, y - hH / 2, Zahl(h));
  }
}

// The columns of a line between a and b; false when they do not fit.
bool SpaltenAnlegen(const RBlattPlan::RLinienBlock &linie, int a, int b, int abstand, TSpaltenTabelle &spalten) {
  return spalten.Anlegen(a, b, abstand, linie.Bahnhoefe);
}

// The station names and track labels in the head band, and the track columns.
void BahnhofsKopfZeichnen(gdi::DC &dc, TSeitenText &texte, const RBlattPlan::RLinienBlock &linie, const TBildLayout &L,
                          const std::vector<RSpalte> &sp) {
  const int kopf = L.Kopf();
  dc.SelectPen(gdi::Pen{});
  uint16_t vorher = 0;
  for (const RSpalte &s : sp) {
    if (s.Gleis == 0) continue;
    if (s.Knoten != vorher) {
      vorher = s.Knoten;
      texte.Schreiben(Bahnhof, gdi::TA_LEFT | gdi::TA_TOP, 0, s.X, L.Rand.top + kopf / 8,
                      linie.Namen[static_cast<std::size_t>(s.BahnhofsPos - 1)]);
    }
    texte.Schreiben(Gleis, gdi::TA_CENTER | gdi::TA_BOTTOM, 0, s.X, L.Feld.top - kopf / 20,
                    platform::fromCp1252(s.Kurz));
    texte.DuenneLinie(dc, s.X, L.Feld.top - 2, s.X, L.Feld.bottom);
  }
}

// The hour lines across a block.
void StundenLinienZeichnen(gdi::DC &dc, TSeitenText &texte, const TBildLayout &L, const std::vector<RSpalte> &sp) {
  if (sp.empty()) return;
  for (int h = L.ErsteStunde(); h <= L.LetzteStunde(); ++h) {
    const int y = L.ZeitZuY(60 * h);
    texte.DuenneLinie(dc, sp.front().X - 10, y, sp.back().X + 10, y);
  }
}

// The labels of a run between two stations of the line: the departure minute
// at its start, the arrival minute at its end (or the small marker where the
// train passes without stopping), the name along the middle.
void LaufBeschriften(gdi::DC &dc, TSeitenText &texte, const RHalt &von, const RHalt &nach, bool letzter,
                     const QString &name, const QString &farbName, const RZugStil &stil) {
  const int ddx = nach.x - von.x;
  const int ddy = nach.yAn - von.yAb;
  int xt, xe, xt2, xe2;
  unsigned al1, al2;
  if (ddx > 0) {
    xt = von.xL + 2;
    xe = xt + 14;
    al1 = gdi::TA_LEFT | gdi::TA_TOP;
    xt2 = nach.xF;
    xe2 = xt2 - 14;
    al2 = gdi::TA_RIGHT | gdi::TA_BOTTOM;
  } else {
    xt = von.xF;
    xe = xt - 14;
    al1 = gdi::TA_RIGHT | gdi::TA_TOP;
    xt2 = nach.xL + 2;
    xe2 = xt2 + 14;
    al2 = gdi::TA_LEFT | gdi::TA_BOTTOM;
  }
  const int yt = static_cast<int>(static_cast<int64_t>(xe - von.x) * ddy / ddx) + von.yAb;
  texte.Schreiben(Minuten, al1, 0, xt, yt + stil.o, Zahl(von.ab % 60));
  const int yt2 = static_cast<int>(static_cast<int64_t>(xe2 - nach.x) * ddy / ddx) + nach.yAn;
  if (nach.an != von.ab || letzter) {
    texte.Schreiben(Minuten, al2, 0, xt2, yt2 - stil.o, Zahl(nach.an % 60));
  } else if (TStapelSeite *stapel = texte.Stapel()) {
    // The rectangle of these corners with the thin pen: the one pixel at its top left.
    stapel->Flaeche(Qt::black, QRectF(nach.x - 3, nach.yAn - 3, 1, 1));
  } else {
    texte.Spaeter([&dc, x = nach.x, yAn = nach.yAn] {
      dc.SelectBrush(gdi::Brush::hollow());
      dc.Rectangle(x - 2, yAn - 2, x - 3, yAn - 3);
    });
  }
  const int xm = (xt + xt2) / 2, ym = (yt + yt2) / 2;
  const int esc = -Naechste(std::atan(static_cast<double>(ddy) / ddx) * 1800.0 / std::numbers::pi);
  texte.Schreiben(Namen, gdi::TA_CENTER | gdi::TA_BOTTOM, esc, xm, ym - stil.o, name);
  if (stil.farbeSchreiben == 2) texte.Schreiben(Namen, gdi::TA_CENTER | gdi::TA_TOP, esc, xm, ym + stil.o, farbName);
}

// One train on the columns of the line being drawn: only what lies on them.
void ZugZeichnen(gdi::DC &dc, TSeitenText &texte, const TBildLayout &L, const TSpaltenTabelle &spalten,
                 const RBlattPlan::RZug &zug, const RZugStil &stil) {
  const int regler = zug.daten.Regler;
  QPen band(ReglerFarbe(regler), stil.strich, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin);
  if (regler == 0) band = QPen(Qt::black, 0);
  const QString farbName = ReglerFarbName(regler);
  QString name = platform::fromCp1252(zug.daten.name);
  if (stil.farbeSchreiben == 1) name += QStringLiteral(" [") + farbName + QStringLiteral("]");
  TZugStrich strichZug(dc, texte, stil.farbig, band);
  RHalt vorher;
  const int m = static_cast<int>(zug.wp.size());
  for (int s = 1; s <= m; ++s) {
    const RWaypoint &w = zug.wp[static_cast<std::size_t>(s - 1)];
    RHalt h;
    h.an = w.anZeit;
    h.ab = w.abZeit;
    if (h.an == KeineZeit) h.an = h.ab;
    if (h.ab == KeineZeit) h.ab = h.an;
    h.x = h.an == KeineZeit ? -1 : spalten.X(w.Ort.Knoten, w.Ort.Gleis);
    if (h.x != -1) {
      h.yAn = L.ZeitZuY(h.an);
      h.yAb = L.ZeitZuY(h.ab);
      h.xF = spalten.ErstesGleisX(w.Ort.Knoten);
      h.xL = spalten.LetztesGleisX(w.Ort.Knoten);
      if (s == 1 || vorher.x == -1) {
        strichZug.MoveTo(h.x, h.yAn);
      } else {
        // Two stops in one column have no direction for their labels.
        if (h.x != vorher.x) LaufBeschriften(dc, texte, vorher, h, s == m, name, farbName, stil);
        strichZug.LineTo(h.x, h.yAn);
      }
      strichZug.LineTo(h.x, h.yAb);
    }
    vorher = h;
  }
}

}  // namespace

std::shared_ptr<const RBlattPlan> TBildfahrplanDruck::PlanLesen(const RBlattPlan *wie) {
  auto d = std::make_shared<RBlattPlan>();
  if (wie) {
    d->Zuege = wie->Zuege;
  } else {
    auto zl = std::make_shared<RBlattPlan::RZuege>();
    const int zuege = plan_.ZuegeGetAnzahl();
    int tmin = 32767, tmax = 0;
    for (int z = 1; z <= zuege; ++z) {
      int16_t a = 0, b = 0;
      plan_.GetZeitRange(static_cast<uint16_t>(z), a, b);
      tmin = std::min<int>(tmin, a);
      tmax = std::max<int>(tmax, b);
    }
    if (zuege == 0) tmin = tmax = 0;
    zl->Tmin = tmin;
    zl->Tmax = tmax;
    zl->Liste.resize(static_cast<std::size_t>(zuege));
    for (int z = 1; z <= zuege; ++z) {
      RBlattPlan::RZug &zug = zl->Liste[static_cast<std::size_t>(z - 1)];
      zug.daten = plan_.GetZugDaten(static_cast<uint16_t>(z));
      zug.wp = plan_.GetZugWaypoints(static_cast<uint16_t>(z));
    }
    d->Zuege = std::move(zl);
  }
  int stationen = 0;
  for (const RPapierLinie &pl : Auftrag.Linien) {
    const uint16_t farbe = pl.Linie.Farbe;
    RLinie l{};
    if (!plan_.GetLinie(farbe, l)) continue;
    if (pl.Umgedreht) plan_.LinieUmdrehen(farbe);
    RBlattPlan::RLinienBlock block;
    const int n = plan_.LinieGetKnotenAnzahl(farbe);
    stationen += n;
    block.Knoten = n;
    block.Bahnhoefe.resize(static_cast<std::size_t>(std::max(0, n)));
    for (int i = 1; i <= n; ++i) {
      RLinienBahnhof &bf = block.Bahnhoefe[static_cast<std::size_t>(i - 1)];
      bf.Knoten = static_cast<uint16_t>(plan_.LinieGetKnoten(farbe, static_cast<uint16_t>(i)));
      const int g = plan_.GetAnzahlGleise(bf.Knoten);
      for (int k = 1; k <= g; ++k)
        bf.Gleise.emplace_back(plan_.GetGleisDaten(bf.Knoten, static_cast<uint16_t>(k)).Bezeichnung);
      block.Namen.push_back(platform::fromCp1252(plan_.GetBahnhofsDaten(bf.Knoten).Name));
    }
    if (pl.Umgedreht) plan_.LinieUmdrehen(farbe);
    d->Linien.push_back(std::move(block));
  }
  d->Schritte = stationen - 1;
  return d;
}

bool TBildfahrplanDruck::Zeichnen(QPainter &p, int breite, int hoehe) {
  const RBildOptionen &o = Auftrag.Optionen;
  // The plan is not read for a sheet that does not fit: only its frame is drawn.
  static const RBlattPlan leer;
  if (!TBildLayout(breite, hoehe, o).FeldGueltig()) return Zeichnen(p, breite, hoehe, leer);
  return Zeichnen(p, breite, hoehe, *PlanLesen());
}

bool TBildfahrplanDruck::Zeichnen(QPainter &p, int breite, int hoehe, const RBlattPlan &plan) {
  const RBildOptionen &o = Auftrag.Optionen;
  TBildLayout L(breite, hoehe, o);
  gdi::DC dc(p);
  dc.SetBkMode(gdi::OPAQUE);
  dc.SetBkColor(gdi::white());
  dc.SetTextColor(gdi::black());

  RahmenZeichnen(dc, L, breite, hoehe);
  if (!L.FeldGueltig()) return false;
  if (o.Kopfzeile) KopfzeileZeichnen(p, L);
  L.ZeitBereich(plan.Zuege->Tmin, plan.Zuege->Tmax);
  ZeitachseZeichnen(p, BildAbkuerzungen, VektorStapel, L);
  const int S = plan.Schritte;
  if (S < 1) return false;
  const double f = L.Schritt(S);

  RZugStil stil;
  stil.farbig = o.FarbigDrucken;
  stil.o = stil.farbig ? 1 : 0;
  stil.strich = std::clamp<int>(o.Strichbreite, 1, 1000);
  stil.farbeSchreiben = o.FarbeSchreiben;
  const int kopf = L.Kopf();
  TSeitenText texte(p, BildAbkuerzungen, VektorStapel, Band);
  texte.Schrift(Minuten, DruckSchrift(kopf / 5));
  texte.Schrift(Namen, DruckSchrift(kopf / 5));
  texte.Schrift(Bahnhof, DruckSchrift(kopf / 4));
  texte.Schrift(Gleis, DruckSchrift(kopf / 5));

  // The blocks of the placed lines side by side, one station step apart.
  int a = L.Feld.left;
  TSpaltenTabelle spalten;
  for (const RBlattPlan::RLinienBlock &linie : plan.Linien) {
    const int b = a + Naechste((linie.Knoten - 1) * f);
    if (!SpaltenAnlegen(linie, a, b, L.GleisAbstand(), spalten)) return false;
    BahnhofsKopfZeichnen(dc, texte, linie, L, spalten.Spalten());
    StundenLinienZeichnen(dc, texte, L, spalten.Spalten());
    texte.Aufnehmen();
    for (const RBlattPlan::RZug &zug : plan.Zuege->Liste) ZugZeichnen(dc, texte, L, spalten, zug, stil);
    texte.Abspielen();
    a = b + Naechste(f);
  }
  return true;
}
