// The numbers of a printed graphical timetable: margins, drawing area, time
// axis and the station columns of a line block, in device pixels of the page.
// No widgets and no plan access, so that tests check the numbers directly.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "optionen.h"

struct RRechteck {
  int left = 0, top = 0, right = 0, bottom = 0;
};

// Nearest whole number, halves to even.
int Naechste(double v);

class TBildLayout {
 public:
  TBildLayout(int breite, int hoehe, const RBildOptionen &o);

  int Breite, Hoehe;
  RRechteck Rand;  // the margins' rectangle
  RRechteck Feld;  // the drawing area
  int dx, dy;      // a twentieth of the margins' width and height
  int Tmin = 0, Tmax = 60;

  // The drawing area has width and height (margins of 100 % or more leave none)
  // and the margins lie on the page (a negative margin from Druck.ini does not).
  bool FeldGueltig() const {
    return Feld.right > Feld.left && Feld.bottom > Feld.top && Rand.left >= 0 && Rand.top >= 0 &&
           Rand.right <= Breite && Rand.bottom <= Hoehe;
  }
  // Height of the head band, the base of every font size.
  int Kopf() const { return Feld.top - Rand.top; }

  // The time range from the smallest first and the largest last time of all
  // trains, widened to full hours; a range without width becomes one hour.
  void ZeitBereich(int erste, int letzte);
  int ZeitZuY(int t) const;
  // The full hours of the axis, Tmin div 60 .. Tmax div 60.
  int ErsteStunde() const { return Tmin / 60; }
  int LetzteStunde() const { return Tmax / 60; }

  // Width of one station step for S steps over the drawing area.
  double Schritt(int stationsSchritte) const { return static_cast<double>(Feld.right - Feld.left) / stationsSchritte; }
  // The track spacing of the columns.
  int GleisAbstand() const { return dx / 5; }
};

// One column of a line block: a track of a station, or the gap after one (Gleis 0).
struct RSpalte {
  uint16_t BahnhofsPos = 0;  // 1-based position along the line
  uint16_t Knoten = 0;
  uint16_t Gleis = 0;
  int X = 0;
  std::string Kurz;  // track label, at most 2 characters
};

// A station of a line as the layout needs it: node and track designations.
struct RLinienBahnhof {
  uint16_t Knoten = 0;
  std::vector<std::string> Gleise;  // designations (Windows-1252)
};

// The track label: the designation when it has at most 2 characters, else its first one.
std::string GleisKurz(const std::string &bezeichnung);

class TSpaltenTabelle {
 public:
  // Lays the columns of a line out between a and b with track spacing d;
  // false when they do not fit (or a station has no tracks).
  bool Anlegen(int a, int b, int d, const std::vector<RLinienBahnhof> &bahnhoefe);
  const std::vector<RSpalte> &Spalten() const { return spalten_; }
  // X of the column of the node's track (tracks from 1), -1 when none.
  int X(uint16_t knoten, uint16_t gleis) const;
  int ErstesGleisX(uint16_t knoten) const { return X(knoten, 1); }
  int LetztesGleisX(uint16_t knoten) const;

 private:
  int index(uint16_t knoten, uint16_t gleis) const;
  std::vector<RSpalte> spalten_;
  // Per node the index of its first column, -1 when the node is not on the line.
  std::vector<int> erste_;
};
