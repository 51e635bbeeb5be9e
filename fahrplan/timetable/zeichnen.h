// Painting of the timetable windows: the sheet with its track and hour lines,
// the trains and the selection mark, the bands around the sheet and the
// regulator colour bar. Every function paints with QPainter in the old drawing
// conventions (uikit/gdi.h), so a picture can be checked on a QImage.
#pragma once

#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QRect>
#include <QString>

#include <utility>
#include <vector>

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
QColor ZeichenFarbeRegler(int reglerFarbe);    // 0..5; any other colour is drawn as keine

// Fonts and pre-rendered labels, made once for the program.
class TZeichenMittel {
 public:
  TZeichenMittel();
  QFont ZeitSchrift;    // also NameSchrift: "Arial", height 14, weight 400
  QFont DuenneSchrift;  // the variable-pitch system font, weight 500

  // A text of the time font as drawn in opaque mode (black on white): the
  // image of its box (advance x font height).
  const QImage &ZeitText(const QString &text);
  QSize ZeitTextGroesse(const QString &text);

 private:
  QHash<QString, QImage> cache_;
  QImage minuten_[60];
};

// Everything a sheet paint reads.
struct RSheetBild {
  const TPlanZugriff *Plan = nullptr;
  const TSpaltenArray *Spalten = nullptr;
  const TUmrechner *Umrechner = nullptr;
  const TInsertZug *Insert = nullptr;      // nullptr: no entry module
  const TDragZug *Drag = nullptr;          // nullptr: no drag module
  const TSheetDienste *Sheet = nullptr;    // the sheet painted (for the selection mark)
  int Breite = 0;                          // drawing area of the sheet
  int Hoehe = 0;
  bool Ausschnitt = false;                 // a partial repaint
  std::pair<int, int> ZeitIntervall{719, 1};
  QRect Clip;                              // the area to paint (empty: all)
};

// Paints the sheet's drawing area (background already filled). Answers the
// time span it used (step 4 sets it on full repaints).
std::pair<int, int> PaintSheet(QPainter &p, TZeichenMittel &mittel, const RSheetBild &bild);

// One train given by its colour, name and stops; clip limits what is drawn.
void PaintZug(QPainter &p, TZeichenMittel &mittel, const TSpaltenArray &spalten, const TUmrechner &u,
              uint8_t regler, const QString &name, const std::vector<RHalt> &halte, bool dick, bool zahlen,
              bool namen, const QRect &clip);

// The bands of the editor window: station short names and track labels at the
// top, hours at the left (the window's drawing area is width x height).
void PaintBaender(QPainter &p, const QFont &duenneSchrift, const TPlanZugriff *plan, const TSpaltenArray &spalten,
                  const TUmrechner &u, QColor hintergrund, QColor schrift, int width, int height);

// The colour bar's drawing area.
void PaintFarbBalken(QPainter &p, const TFarbBalkenModell &modell, const TUmrechner &u);
