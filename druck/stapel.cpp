/*
 * Sorts the items of a page into batches and draws the batches in the order of their numbers. An
 * item takes its colour class, asks Schranke for the first batch number its surroundings allow,
 * has Stapel find or open a batch with its key, adds its data there and lets Merken enter that
 * batch in the page's grid. Schranke leaves the item's cells in bereiche_ for Merken, so the two
 * belong together with no other Schranke between them. Ausgeben draws everything and resets
 * batches and grid.
 */
#include "stapel.h"

#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Edge of a grid cell in logical units. Items that merely share a cell count as overlapping, so a
// coarser grid may cost extra batches but does not spoil the drawing order.
constexpr qreal ZellGroesse = 64;

// Items turned by one angle share the turned frame: there, each one's
// reference point is that point turned back.
QPointF ImGedrehten(int winkel, const QTransform &drehung) {
  // Ausgeben turns the painter by the angle alone, without the translation. Adding the translation
  // turned back makes up for it: R(p + R⁻¹t) = Rp + t.
  return QTransform().rotate(-winkel / 10.0).inverted().map(QPointF(drehung.dx(), drehung.dy()));
}

}  // namespace

TStapelSeite::TStapelSeite(QPainter &p) : p_(p), basis_(p.transform()) {
  const QPaintDevice *d = p.device();
  const qreal massstab = std::sqrt(std::abs(basis_.determinant()));
  const qreal dpi = d ? d->logicalDpiX() : 600;
  // The root of the determinant is the linear scale of the base, which brings the margin into
  // logical units: 600 dpi at scale 1 gives 600 / 60 + 1 = 11.
  rand_ = dpi / 60.0 / (massstab > 0 ? massstab : 1) + 1;
  const QRectF seite = d ? basis_.inverted().mapRect(QRectF(0, 0, d->width(), d->height())) : QRectF(0, 0, 1, 1);
  // One column more than the page needs: a right edge at 4960 gives ceil(77.5) + 1 = 79.
  spalten_ = std::max(1, static_cast<int>(std::ceil(seite.right() / ZellGroesse)) + 1);
  zeilen_ = std::max(1, static_cast<int>(std::ceil(seite.bottom() / ZellGroesse)) + 1);
  zellen_.assign(static_cast<std::size_t>(spalten_) * static_cast<std::size_t>(zeilen_), RZelle{});
}

// The colour's index in klassen_, alpha included. The list outlives Ausgeben, so a colour keeps
// its number.
int TStapelSeite::Klasse(const QColor &farbe) {
  const QRgb c = farbe.rgba();
  for (std::size_t i = 0; i < klassen_.size(); ++i)
    if (klassen_[i] == c) return static_cast<int>(i);
  klassen_.push_back(c);
  return static_cast<int>(klassen_.size() - 1);
}

int TStapelSeite::StiftNummer(const QPen &stift) {
  for (std::size_t i = 0; i < stifte_.size(); ++i)
    if (stifte_[i] == stift) return static_cast<int>(i);
  stifte_.push_back(stift);
  return static_cast<int>(stifte_.size() - 1);
}

// What lies off the page falls into the border cells and so still keeps its order there. A
// coordinate of 130 gives cell 2.
void TStapelSeite::Zellen(const QRectF &r, int &x0, int &y0, int &x1, int &y1) const {
  // Clamped to the page first, the quotient is not negative: cutting off is rounding down.
  const auto zelle = [](qreal v, int n) {
    return static_cast<int>(std::clamp(v, qreal(0), (n - 1) * ZellGroesse) * (1 / ZellGroesse));
  };
  x0 = zelle(r.left() - rand_, spalten_);
  x1 = zelle(r.right() + rand_, spalten_);
  y0 = zelle(r.top() - rand_, zeilen_);
  y1 = zelle(r.bottom() + rand_, zeilen_);
}

// The lowest batch number the item may have: one past the last batch of another colour in its
// cells, or 0 if there is none. With red last in batch 3 and blue in batch 1 in a cell, a red item
// gets 2 and a blue one 4.
int TStapelSeite::Schranke(int klasse, const QRectF *kaesten, int anzahl) {
  int schranke = 0;
  bereiche_.resize(static_cast<std::size_t>(anzahl));
  for (int i = 0; i < anzahl; ++i) {
    auto &[x0, y0, x1, y1] = bereiche_[static_cast<std::size_t>(i)];
    Zellen(kaesten[i], x0, y0, x1, y1);
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        const RZelle &z =
            zellen_[static_cast<std::size_t>(y) * static_cast<std::size_t>(spalten_) + static_cast<std::size_t>(x)];
        schranke = std::max(schranke, (z.klasse != klasse ? z.letzter : z.andere) + 1);
      }
  }
  return schranke;
}

// Keeps letzter as the highest batch in the cell and andere as the highest one of a class other
// than klasse. An item may join a batch before letzter if that has its own colour, hence the
// maximum.
void TStapelSeite::Merken(int klasse, int stapel) {
  for (const auto &[x0, y0, x1, y1] : bereiche_) {
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        RZelle &z =
            zellen_[static_cast<std::size_t>(y) * static_cast<std::size_t>(spalten_) + static_cast<std::size_t>(x)];
        if (z.klasse == klasse) {
          z.letzter = std::max(z.letzter, stapel);
        } else if (stapel > z.letzter) {
          // The former last one is of another class than this one.
          z.andere = z.letzter;
          z.letzter = stapel;
          z.klasse = klasse;
        } else {
          z.andere = std::max(z.andere, stapel);
        }
      }
  }
}

// Each list ascends, since new batches are appended with growing numbers, so the binary search
// holds: with batches 2 and 5 and a bound of 3 the item joins 5. The reference is valid only until
// the next batch is opened.
TStapelSeite::RStapel &TStapelSeite::Stapel(const RSchluessel &s, int schranke, Art art) {
  std::vector<int> &liste = nachSchluessel_[s];
  // The earliest batch of this paint that is late enough.
  const auto it = std::lower_bound(liste.begin(), liste.end(), schranke);
  if (it != liste.end()) return stapel_[static_cast<std::size_t>(*it)];
  liste.push_back(static_cast<int>(stapel_.size()));
  stapel_.push_back(RStapel{art, QColor(), QPen(), {}, {}, {}, -1, 0, {}, {}, {}});
  return stapel_.back();
}

void TStapelSeite::Flaeche(const QColor &farbe, const QRectF &r, int winkel, const QTransform &drehung) {
  const int klasse = Klasse(farbe);
  // The grid lies in page coordinates, so a turned rectangle is entered with its upright bounding
  // box.
  const QRectF kasten = winkel != 0 ? drehung.mapRect(r) : r;
  const int schranke = Schranke(klasse, &kasten, 1);
  RStapel &s = Stapel({Fuellen, farbe.rgba(), 0, winkel}, schranke, Fuellen);
  s.farbe = farbe;
  s.winkel = winkel;
  // Turned boxes of one angle are rectangles in the turned frame.
  s.rechtecke.push_back(winkel != 0 ? r.translated(ImGedrehten(winkel, drehung)) : r);
  // The batch number is its position in stapel_, taken from the reference.
  Merken(klasse, static_cast<int>(&s - stapel_.data()));
}

void TStapelSeite::Linie(const QPen &stift, const QPoint *punkte, int anzahl) {
  if (anzahl < 2 || stift.style() == Qt::NoPen) return;
  const int klasse = Klasse(stift.color());
  // One box per segment: a long slanted line covers little of its bounding box.
  const qreal halb = stift.widthF() / 2 + 1;
  std::vector<QRectF> &kaesten = kaesten_;
  kaesten.clear();
  for (int i = 1; i < anzahl; ++i)
    kaesten.push_back(
        QRectF(QPointF(punkte[i - 1]), QPointF(punkte[i])).normalized().adjusted(-halb, -halb, halb, halb));
  const int n = static_cast<int>(kaesten.size());
  const int schranke = Schranke(klasse, kaesten.data(), n);
  RStapel &s = Stapel({Strich, stift.color().rgba(), StiftNummer(stift), 0}, schranke, Strich);
  s.stift = stift;
  s.punkte.insert(s.punkte.end(), punkte, punkte + anzahl);
  // Polylines of 3 and 2 points give the ends 3 and 5.
  s.enden.push_back(static_cast<int>(s.punkte.size()));
  Merken(klasse, static_cast<int>(&s - stapel_.data()));
}

void TStapelSeite::Glyphen(const QColor &farbe, const QGlyphRun &lauf, QPointF versatz, int winkel,
                           const QTransform &drehung, const QRectF &kasten) {
  const QList<quint32> glyphen = lauf.glyphIndexes();
  if (glyphen.isEmpty()) return;
  const QRawFont schrift = lauf.rawFont();
  int nr = -1;
  for (std::size_t i = 0; i < schriften_.size(); ++i)
    if (schriften_[i] == schrift) nr = static_cast<int>(i);
  if (nr < 0) {
    schriften_.push_back(schrift);
    nr = static_cast<int>(schriften_.size() - 1);
  }
  if (winkel != 0) versatz += ImGedrehten(winkel, drehung);
  const int klasse = Klasse(farbe);
  const int schranke = Schranke(klasse, &kasten, 1);
  RStapel &s = Stapel({Glyph, farbe.rgba(), nr, winkel}, schranke, Glyph);
  s.farbe = farbe;
  s.schrift = nr;
  s.winkel = winkel;
  const QList<QPointF> orte = lauf.positions();
  // Glyphs and positions are appended in step, because the joined run pairs them by index.
  s.glyphen.append(glyphen);
  const qsizetype alt = s.orte.size();
  s.orte.resize(alt + orte.size());
  QPointF *ort = s.orte.data() + alt;
  for (const QPointF &o : orte) *ort++ = o + versatz;
  Merken(klasse, static_cast<int>(&s - stapel_.data()));
}

void TStapelSeite::Text(const QColor &farbe, const QFont &schrift, QPointF grundlinie, const QString &text,
                        const QTransform &drehung, const QRectF &kasten) {
  const int klasse = Klasse(farbe);
  const int schranke = Schranke(klasse, &kasten, 1);
  // A key of its own: texts as texts are never put together.
  const int nr = static_cast<int>(stapel_.size());
  // The current batch count as part of the key is new each time, so a batch is always opened, at
  // the end and thus above anything it overlaps.
  RStapel &s = Stapel({Wort, farbe.rgba(), nr, 0}, std::max(schranke, nr), Wort);
  s.farbe = farbe;
  s.wort = RWort{schrift, grundlinie, text, drehung};
  Merken(klasse, static_cast<int>(&s - stapel_.data()));
}

// The destructor calls this too, so the painter must still be usable then. Numbering restarts at 0
// afterwards, which is why the grid must be emptied as well; colours, pens and fonts keep their
// numbers.
void TStapelSeite::Ausgeben() {
  if (stapel_.empty()) return;
  p_.save();
  for (RStapel &s : stapel_) {
    switch (s.art) {
      case Fuellen: {
        QTransform t = basis_;
        // Qt turns clockwise for positive angles while winkel counts the other way: 900 becomes
        // -90 degrees.
        if (s.winkel != 0) t.rotate(-s.winkel / 10.0);
        p_.setTransform(t);
        p_.setPen(Qt::NoPen);
        p_.setBrush(s.farbe);
        // Upright ones one by one (viewers snap a lone rectangle to pixels),
        // turned ones as one path under one turn.
        if (s.winkel != 0)
          p_.drawRects(s.rechtecke.data(), static_cast<int>(s.rechtecke.size()));
        else
          for (const QRectF &r : s.rechtecke) p_.drawRect(r);
        break;
      }
      case Strich:
        p_.setTransform(basis_);
        p_.setPen(s.stift);
        p_.setBrush(Qt::NoBrush);
        // von is the end of the polyline before: ends 3 and 5 draw 3 points from 0, then 2 points
        // from 3.
        for (std::size_t i = 0, von = 0; i < s.enden.size(); von = static_cast<std::size_t>(s.enden[i++]))
          p_.drawPolyline(s.punkte.data() + von, s.enden[i] - static_cast<int>(von));
        break;
      case Glyph: {
        QTransform t = basis_;
        if (s.winkel != 0) t.rotate(-s.winkel / 10.0);
        p_.setTransform(t);
        p_.setPen(s.farbe);
        QGlyphRun lauf;
        lauf.setRawFont(schriften_[static_cast<std::size_t>(s.schrift)]);
        lauf.setGlyphIndexes(s.glyphen);
        lauf.setPositions(s.orte);
        p_.drawGlyphRun(QPointF(0, 0), lauf);
        break;
      }
      case Wort:
        // The text's own turn applies first, then the page's base.
        p_.setTransform(s.wort.drehung * basis_);
        p_.setPen(s.farbe);
        p_.setFont(s.wort.schrift);
        p_.drawText(s.wort.grundlinie, s.wort.text);
        break;
    }
  }
  p_.restore();
  ausgegeben_ += static_cast<int>(stapel_.size());
  stapel_.clear();
  nachSchluessel_.clear();
  std::fill(zellen_.begin(), zellen_.end(), RZelle{});
}
