// The picture of a station's track occupancy on any QPainter (a window, a
// printer, a PDF or SVG file, an image): one column per track with its
// designation, usable length, share of the day occupied and conflicts in the
// header band, hours down the left band, a bar per stop from arrival to
// departure in the train's regulator colour with its name, a pass as a short
// tick, and two stops that overlap on one track in the conflict colour with the
// common time hatched. Stops at a track the station does not have stand in a
// last column of their own.
#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

#include <array>
#include <cstdint>

#include "gleisbelegung.h"

class QPainter;

// The conflict colour of the live check.
inline QColor BelegungsKonfliktFarbe() { return QColor(220, 20, 60); }

// Where the chart lies on its device, and its time axis.
struct RBelegungsGeometrie {
  int Links = 0;        // left edge of the first column before scrolling
  int Oben = 0;         // top edge of the time area; the header band lies above
  int Breite = 0;       // visible width of the columns' area from Links
  int Hoehe = 0;        // height of the time area
  int KopfHoehe = 0;    // header band above Oben
  int SkalaBreite = 0;  // hour band left of Links
  int Spaltenbreite = 80;
  int Versatz = 0;  // horizontal scroll offset in pixels
  // Time axis: y = Oben + (t - ObenZeit) * Pixel div Zeit.
  int ObenZeit = 0;
  int Pixel = 1;
  int Zeit = 1;
  // Hour lines from StundeVon to StundeBis, where they lie in the time area.
  int StundeVon = 0;
  int StundeBis = 24;
  // Pixels of one screen pixel: lines, ticks and the gap beside the bars grow
  // with it on a printer page.
  int Massstab = 1;

  int Zeit2Y(int t) const { return Oben + (t - ObenZeit) * Pixel / Zeit; }
  int Y2Zeit(int y) const { return (y - Oben) * Zeit / Pixel + ObenZeit; }
  // Left edge of column 1.. on the device.
  int SpaltenX(int spalte) const { return Links + (spalte - 1) * Spaltenbreite - Versatz; }
  // The column under x (1..spalten), 0 outside the columns' area.
  int SpalteBei(int x, int spalten) const;
  // Whether y lies in the time area (not in the header band).
  bool ImZeitbereich(int y) const { return y >= Oben && y < Oben + Hoehe; }
};

// The columns of a chart: the tracks, and one more for stops at bad places.
int BelegungsSpalten(const TGleisbelegung &b);

struct RBelegungsStil {
  std::array<QColor, 16> Regler{};  // by regulator colour 0..15
  QFont Schrift;                    // names and labels; the header's designations in bold
  bool Bildschirm = true;           // hour lines dotted as in the timetable window, else solid
};

// Draws header, hour band and columns. Only what meets ausschnitt is drawn
// when it is not empty (a partial repaint). The stop hervorgehoben (a stop being
// dragged) gets a thick outline.
void BelegungZeichnen(QPainter &p, const TGleisbelegung &b, const RBelegungsGeometrie &g, const RBelegungsStil &s,
                      const QRect &ausschnitt = QRect(), int64_t hervorgehoben = -1);

// The stop under the point (topmost first), -1 when none; a tick counts within
// 3 pixels.
int64_t BelegungsHaltBei(const TGleisbelegung &b, const RBelegungsGeometrie &g, QPoint punkt);
// The rectangle the stop's bar covers in column spalte (its own track when 0).
QRect BelegungsBalken(const TGleisbelegung &b, const RBelegungsGeometrie &g, uint32_t halt, int spalte = 0);

// Texts of the header: "37 %", "1 Konflikt" / "2 Konflikte" (empty for none).
QString BelegungsAnteilText(int minuten);
QString BelegungsKonfliktText(uint32_t konflikte);
