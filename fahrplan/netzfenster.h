// The network window "Streckennetz": the database status text, the sheet with
// the station network, and the list of the plan's timetable lines.
#pragma once

#include <QListWidget>
#include <QStringList>

#include <cstdint>

#include "editordaten.h"
#include "uikit/gdi.h"
#include "uikit/mdiwindow.h"

class QLabel;

// ---- arithmetic of the network picture (no widgets) ----

// The box size shared by all drawing of the program run: starts at 10 x 10 and
// only grows.
struct RRechteckGroesse {
  int RechteckBreite = 10;
  int RechteckHoehe = 10;
};
RRechteckGroesse &NetzRechteck();

// A relative point drawn on a sheet of the given size, and a pixel as relative point.
QPoint RelZuPixel(const RRelPunkt &p, QSize sheet);
RRelPunkt PixelZuRel(QPoint p, QSize sheet);

// The station nearest to p closer than 0.1 (the lower number on equal
// distance); 0 when there is none.
uint16_t NetzHitTest(const TFahrplanDaten &daten, const RRelPunkt &p);

// The station's label: its short name cut to five characters.
QString NetzLabel(const TFahrplanDaten &daten, uint16_t bf);

// Paints the network of a plan: edges first (by their number of line colours),
// then the station boxes with their labels; markiert (0: none) is filled red.
// The box size grows with the labels.
void NetzZeichnen(QPainter &p, const TFahrplanDaten &daten, QSize sheet, uint16_t markiert, const QFont &font,
                  RRechteckGroesse &groesse);

// The division of the window's client area (t1, t2: text heights of the status
// text's and the line list's fonts).
struct RNetzLayout {
  QRect Status, Sheet, Liste;
};
RNetzLayout NetzLayout(int w, int h, int t1, int t2);

// The entries of the line list: name, " ", tab, colour, in the plan's line order.
QStringList LinienListe(const TFahrplanDaten &daten);

// The database status text.
QString DatenbankStatusText(bool offen, const QString &dateiname);

// ---- windows ----

class TNetzSheet : public QWidget {
  Q_OBJECT
 public:
  enum TModus : uint8_t { Normal = 0, Setzen = 1, Verschieben = 2, LinienAnfang = 3, LinienEnde = 4 };

  explicit TNetzSheet(QWidget *parent);

  uint16_t BfMarkiert = 0;
  TModus Modus = Normal;
  const gdi::Brush MarkierBrush = gdi::Brush::solid(QColor(255, 0, 0));

  // Invalidates the whole sheet.
  void NeuZeichnen() { update(); }
  void AbortEdit() { Modus = Normal; }
  // Selects the station nearest to the pixel (right press, or a left press in Normal).
  void Markieren(QPoint pixel);

 protected:
  void paintEvent(QPaintEvent *) override;
  void mousePressEvent(QMouseEvent *e) override;
};

class TNetzFenster : public TFahrplanMDIchild, public TNetzAnzeige {
  Q_OBJECT
 public:
  explicit TNetzFenster(TNewMDIWindow *frame);

  QString neuLinieName;
  TNetzSheet *Sheet;
  QListWidget *ListBox;  // id 19
  QLabel *DatenbankStatic;  // id 20

  // Repaints the sheet and refills the line list.
  void NeueDaten() override;
  void ListBoxFuellen();
  // The status text of the open database.
  void UpdateDatenbankStatic();

  QString GetClassName() const override { return QStringLiteral("NetzFenster"); }
  QMenu *LoadBearbeitenMenu() override;
  void Size(int width, int height) override;
};
