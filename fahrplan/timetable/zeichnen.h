// Painting of the timetable windows: the sheet with its track and hour lines,
// the trains and the selection mark, the bands around the sheet and the
// regulator colour bar. Every function gives the pixels of QPainter in the old
// drawing conventions (uikit/gdi.h), so a picture can be checked on a QImage.
#pragma once

#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QRect>
#include <QString>

#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "fensterlayout.h"
#include "planzugriff.h"
#include "spalten.h"
#include "umrechner.h"

class QPainter;
class TDragZug;
class TFarbBalkenModell;
class TInsertZug;
class TSheetDienste;

// The drawing colours of the editor (RGB of the line and regulator colours).
QColor ZeichenFarbeGraph(int graphenFarbe);  // 0 = schwarz, 1..6 = TLinienFarbe + 1
QColor ZeichenFarbeLinie(TLinienFarbe f);
QColor ZeichenFarbeRegler(int reglerFarbe);  // 0..5; any other colour is drawn as keine
// The colour of a train whose live check during entry or dragging has a
// finding: a red that no regulator or line colour uses.
QColor KonfliktFarbe();

// A pre-rendered, opaque label: one colour index (TZugEbene) per pixel.
struct RTextBild {
  RTextBild() = default;
  explicit RTextBild(const QImage &bild);
  int w = 0, h = 0;
  std::vector<uint8_t> idx;
};

// The picture of a sheet paint over the area painted (sheet coordinates): one
// colour index per pixel, into which the grid and the trains are set with the
// pixels QPainter gives them in the old drawing conventions; copied to the
// sheet in its colours at the end. One byte a pixel keeps the many labels of
// a big plan cheap to set.
class TZugEbene {
 public:
  enum : uint8_t { Weiss = 0, Schwarz = 1, Regler0 = 2, Konflikt = 8, AnzahlFarben = 9 };
  TZugEbene() = default;
  explicit TZugEbene(const QRect &bereich);
  ~TZugEbene();
  TZugEbene(const TZugEbene &) = delete;
  TZugEbene &operator=(const TZugEbene &) = delete;
  // Starts anew over the area, on the white background.
  void Neu(const QRect &bereich);
  const QRect &Bereich() const { return bereich_; }
  // A one-pixel line from a towards b, without b (with mitEnde: with it). Its
  // pixels are those of the whole line wherever the area lies, so a part of
  // the sheet gets the same pixels as the whole.
  void Linie(QPoint a, QPoint b, uint8_t farbe, bool mitEnde = false);
  // A two-pixel line from a to b.
  void DickeLinie(QPoint a, QPoint b, uint8_t farbe);
  // A dotted line in row y from x0 up to x1 - 1 (gaps white).
  void Gepunktet(int y, int x0, int x1);
  // The colour of an index.
  static QRgb Farbe(uint8_t farbe);
  // An opaque label with its top left corner at links.
  void Bild(QPoint links, const RTextBild &quelle);
  void Flaeche(const QRect &r, uint8_t farbe);
  // Copies the picture to the painter.
  void Zeichnen(QPainter &p);

 private:
  QPainter &maler();
  uint8_t *zeile(int y) { return bits_ + std::ptrdiff_t(y) * zeilenBytes_; }
  QRect bereich_;
  uint8_t *bits_ = nullptr;
  qsizetype zeilenBytes_ = 0;
  int w_ = 0, h_ = 0;
  QImage index_;  // grey levels 0..7 are the colour indices, so QPainter can draw into it
  QImage rgb_;
  std::unique_ptr<QPainter> maler_;
};

// Fonts and pre-rendered labels, made once for the program.
class TZeichenMittel {
 public:
  TZeichenMittel();
  ~TZeichenMittel();
  TZeichenMittel(const TZeichenMittel &) = delete;
  TZeichenMittel &operator=(const TZeichenMittel &) = delete;
  QFont ZeitSchrift;    // also NameSchrift: "Arial", height 14, weight 400
  QFont DuenneSchrift;  // the variable-pitch system font, weight 500

  // A text of the time font as drawn in opaque mode (black on white): the
  // image of its box (advance x font height).
  const RTextBild &ZeitText(const QString &text);
  QSize ZeitTextGroesse(const QString &text);
  // The height of every text of the time font (its labels' and boxes' rows).
  int ZeitHoehe() const { return zeitHoehe_; }
  // The minute label m.
  const RTextBild &Minute(int m) {
    if (m >= 0 && m < 60 && minuten_[m].h != 0) return minuten_[m];
    return minuteMachen(m);
  }
  // A train's name in its box: the rectangle in the train's pen (1 or 2
  // pixels) with the white brush, the name inside at (2, 1). regler -1: the
  // conflict colour.
  const RTextBild &NamensKasten(const QString &name, int regler, bool dick);
  // The thin box of a plan train, remembered by train number (name Windows-1252).
  const RTextBild *ZugKasten(uint16_t zug, const std::string &name, uint8_t regler);
  // Empties the caches when they grew large (between paints only).
  void Aufraeumen();
  // The layer of the sheet's paints (kept between paints).
  TZugEbene Ebene;

 private:
  RTextBild textBild(const QString &text);
  const RTextBild &minuteMachen(int m);
  struct QStringHash {
    std::size_t operator()(const QString &s) const { return qHash(s); }
  };
  // Node-based maps: references to their labels stay valid while they grow.
  std::unordered_map<QString, RTextBild, QStringHash> cache_;
  std::unordered_map<QString, RTextBild, QStringHash>
      kaesten_[8][2];  // by regulator colour (6 = other, 7 = conflict) and pen
  struct RZugKasten {
    std::string Name;
    uint8_t Regler = 0;
    const RTextBild *Kasten = nullptr;
  };
  std::vector<RZugKasten> zugKaesten_;
  RTextBild minuten_[60];
  // Labels are drawn one after the other onto this canvas (one painter for
  // them all), each shaped once.
  int zeitHoehe_ = 0;
  int zeitOberlaenge_ = 0;  // the time font's ascent
  QImage leinwand_;
  std::unique_ptr<QPainter> leinwandMaler_;
};

// Everything a sheet paint reads.
struct RSheetBild {
  const TPlanZugriff *Plan = nullptr;
  const TSpaltenArray *Spalten = nullptr;
  const TUmrechner *Umrechner = nullptr;
  const TInsertZug *Insert = nullptr;    // nullptr: no entry module
  const TDragZug *Drag = nullptr;        // nullptr: no drag module
  uint16_t Markiert = 0;                 // a train drawn thick (0: none)
  const TSheetDienste *Sheet = nullptr;  // the sheet painted (for the selection mark)
  int Breite = 0;                        // drawing area of the sheet
  int Hoehe = 0;
  bool Ausschnitt = false;  // a partial repaint
  std::pair<int, int> ZeitIntervall = KeinZeitIntervall;
  QRect Clip;  // the area to paint (empty: all)
};

// Paints the sheet's drawing area (background already filled). Answers the
// time span it used (step 4 sets it on full repaints).
std::pair<int, int> PaintSheet(QPainter &p, TZeichenMittel &mittel, const RSheetBild &bild);

// A borrowed callable answering a train's name box: no allocation per train.
class TKastenHolen {
 public:
  template <class F>
  requires(!std::is_same_v<std::decay_t<F>, TKastenHolen>)
      TKastenHolen(const F &f)  // implicit: made from a lambda at the call
      : ctx_(&f), f_([](const void *c) -> const RTextBild * { return (*static_cast<const F *>(c))(); }) {}
  const RTextBild *operator()() const { return f_(ctx_); }

 private:
  const void *ctx_;
  const RTextBild *(*f_)(const void *);
};

// One train given by its colour, the box with its name (asked only when a box
// is drawn; nullptr: none) and its stops; konflikt: in the conflict colour.
void PaintZug(TZugEbene &ebene, TZeichenMittel &mittel, const TSpaltenArray &spalten, const TUmrechner &u,
              uint8_t regler, TKastenHolen kasten, const std::vector<RHalt> &halte, bool dick, bool zahlen, bool namen,
              bool konflikt = false);

// The bands of the editor window: station short names and track labels at the
// top, within the header band of the layout, hours at the left (height: the
// window's drawing-area height).
void PaintBaender(QPainter &p, const QFont &duenneSchrift, const TPlanZugriff *plan, const TSpaltenArray &spalten,
                  const TUmrechner &u, QColor hintergrund, QColor schrift, const REditorLayout &layout, int height);

// The colour bar's drawing area.
void PaintFarbBalken(QPainter &p, const TFarbBalkenModell &modell, const TUmrechner &u);
