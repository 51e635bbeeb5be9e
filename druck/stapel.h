// A page for vector devices (PDF, SVG) drawn in batches: the fills, lines
// and texts of a page are collected and given out grouped by their paint, so
// that the device sets its state (colour, pen, font, turn) once per batch
// instead of once per item, and gets one glyph run per font and angle.
// Rectangles and lines stay paths of their own: viewers snap a lone
// rectangle or line to whole pixels, not one among many in a path.
//
// The page looks as if everything had been drawn in the order given: an item
// joins a batch only when no item of another colour that was given before it
// and overlaps it is drawn after that batch. Items of one colour may swap,
// since painting the same colour over itself gives the same pixels in either
// order. Overlap is judged on boxes grown by a device pixel at 60 dpi, so that
// hairlines and the edge pixels of anti-aliasing count at any resolution the
// page is shown at.
#pragma once

#include <QColor>
#include <QGlyphRun>
#include <QPen>
#include <QPolygonF>
#include <QRawFont>
#include <QRectF>
#include <QTransform>

#include <array>
#include <map>
#include <tuple>
#include <vector>

class QPainter;

class TStapelSeite {
 public:
  // Collects in the painter's logical coordinates (its transform now is the base).
  explicit TStapelSeite(QPainter &p);
  ~TStapelSeite() { Ausgeben(); }
  TStapelSeite(const TStapelSeite &) = delete;
  TStapelSeite &operator=(const TStapelSeite &) = delete;

  // A filled rectangle, turned by drehung (a rotation about a point,
  // translation included) when winkel (tenths of a degree, counter-clockwise)
  // is not 0.
  void Flaeche(const QColor &farbe, const QRectF &r, int winkel = 0, const QTransform &drehung = QTransform());
  // A polyline through the points.
  void Linie(const QPen &stift, const QPoint *punkte, int anzahl);
  // The glyphs of a laid-out text at versatz, turned by drehung (a rotation
  // about its reference point, translation included) when winkel (tenths of a
  // degree, counter-clockwise) is not 0; kasten is where its ink may lie, in
  // the page's coordinates.
  void Glyphen(const QColor &farbe, const QGlyphRun &lauf, QPointF versatz, int winkel, const QTransform &drehung,
               const QRectF &kasten);
  // A text kept as text (for SVG), never batched with others.
  void Text(const QColor &farbe, const QFont &schrift, QPointF grundlinie, const QString &text,
            const QTransform &drehung, const QRectF &kasten);

  // Draws what was collected and starts empty.
  void Ausgeben();

  // Batches given out so far (for the benchmark's and the tests' figures).
  int Stapel() const { return ausgegeben_; }

 private:
  enum Art { Fuellen, Strich, Glyph, Wort };
  struct RWort {
    QFont schrift;
    QPointF grundlinie;
    QString text;
    QTransform drehung;
  };
  struct RStapel {
    Art art;
    QColor farbe;
    QPen stift;
    std::vector<QRectF> rechtecke;
    // The polylines, one after the other: each ends before its entry in enden.
    std::vector<QPoint> punkte;
    std::vector<int> enden;
    int schrift = -1, winkel = 0;
    QList<quint32> glyphen;
    QList<QPointF> orte;
    RWort wort;
  };
  // Kind, colour, pen or font, angle.
  using RSchluessel = std::tuple<int, QRgb, int, int>;

  int Klasse(const QColor &farbe);
  int StiftNummer(const QPen &stift);
  // The first batch that the item may join, from what it overlaps; Merken
  // then enters the batch it joined in the cells of those same boxes.
  int Schranke(int klasse, const QRectF *kaesten, int anzahl);
  void Merken(int klasse, int stapel);
  RStapel &Stapel(const RSchluessel &s, int schranke, Art art);
  void Zellen(const QRectF &r, int &x0, int &y0, int &x1, int &y1) const;

  QPainter &p_;
  QTransform basis_;
  qreal rand_;
  int spalten_ = 0, zeilen_ = 0;
  std::vector<QRgb> klassen_;
  // Per cell of the page: the last batch there and its colour class, and the
  // last batch there of any other colour class.
  struct RZelle {
    int letzter = -1, klasse = -1, andere = -1;
  };
  std::vector<RZelle> zellen_;
  // The cells (x0, y0, x1, y1) of the boxes of the item at hand, and its boxes.
  std::vector<std::array<int, 4>> bereiche_;
  std::vector<QRectF> kaesten_;
  std::vector<QPen> stifte_;
  std::vector<QRawFont> schriften_;
  std::vector<RStapel> stapel_;
  std::map<RSchluessel, std::vector<int>> nachSchluessel_;
  int ausgegeben_ = 0;
};
