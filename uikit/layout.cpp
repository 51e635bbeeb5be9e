/*
 * Pure geometry for the button bar, the division of the frame and the scroll bar, plus a default
 * menu description; nothing here touches a widget. ButtonsAnordnen measures the bar, and
 * RahmenAufteilen takes such a width and height to divide the frame. In RLaufLeiste, Anordnen sets
 * the track limits that the conversions and button rectangles use.
 */
#include "uikit/layout.h"

#include <algorithm>
#include <cmath>

RButtonAnordnung ButtonsAnordnen(const std::vector<std::optional<QSize>> &buttons, TAusrichtung a) {
  RButtonAnordnung r;
  int hoehe = 0, breite = 0;
  int x = 1, y = 1;
  // An alias for the coordinate that advances; the other stays 1. Two 24 x 22 buttons in a row
  // land at x = 3 and 29, with a gap between them at 3 and 49. Without the gap, lauf ends at 55 -
  // 1, giving Breite 58 and Hoehe 26.
  int &lauf = a == horizontal ? x : y;
  lauf = 3;
  for (const auto &b : buttons) {
    if (!b) {
      r.Positionen.push_back(std::nullopt);
      lauf += 20;
      continue;
    }
    r.Positionen.push_back(QPoint(x, y));
    if (a == horizontal) {
      lauf += b->width() + 2;
      hoehe = std::max(hoehe, b->height());
    } else {
      lauf += b->height() + 2;
      breite = std::max(breite, b->width());
    }
  }
  lauf -= 1;
  if (a == horizontal)
    breite = lauf;
  else
    hoehe = lauf;
  r.Hoehe = static_cast<int16_t>(hoehe + 4);
  r.Breite = static_cast<int16_t>(breite + 4);
  return r;
}

RRahmenAufteilung RahmenAufteilen(int w, int h, bool statusSichtbar, int statusHoehe, TButtonZeilePosition pos,
                                  int barBreite, int barHoehe) {
  RRahmenAufteilung r;
  const int hS = statusHoehe + 1;
  int a = h;
  // The status line is cut off first, across the full width, so side bars end above it. With h =
  // 400 and statusHoehe = 20 it starts at 379, leaving a = 379.
  if (statusSichtbar) {
    r.Statuszeile = QRect(0, h - hS, w, hS);
    a = h - hS;
  } else {
    r.Statuszeile = QRect(0, 0, 0, 0);
  }
  switch (pos) {
    case links:
      r.Buttonzeile = QRect(0, 0, barBreite, a);
      r.Client = QRect(barBreite, 0, w - barBreite, a);
      break;
    case rechts:
      r.Buttonzeile = QRect(w - barBreite, 0, barBreite, a);
      r.Client = QRect(0, 0, w - barBreite, a);
      break;
    case oben:
      r.Buttonzeile = QRect(0, 0, w, barHoehe);
      r.Client = QRect(0, barHoehe, w, a - barHoehe);
      break;
    case keine:
    default:
      r.Buttonzeile = QRect(0, 0, 0, 0);
      r.Client = QRect(0, 0, w, a);
      break;
  }
  return r;
}

QString StandardMenueBeschreibung(uint16_t cm) {
  // 255 gives "cm=255d=00FFh".
  return QStringLiteral("cm=%1d=%2h")
      .arg(cm)
      .arg(QString::number(cm, 16).toUpper().rightJustified(4, QLatin1Char('0')));
}

int RLaufLeiste::Einheit2Pixel(int u) const {
  if (Gesammt == 0) return LaufLeisteStart;
  // Multiplying before dividing keeps the fraction: 10 of 50 units on a length of 200 is 40
  // pixels. The division truncates.
  const int32_t prod = static_cast<int32_t>(u) * static_cast<int32_t>(Laenge());
  return LaufLeisteStart + prod / static_cast<int32_t>(Gesammt);
}

int RLaufLeiste::Pixel2Einheit(int x) const {
  const int l = Laenge();
  if (l <= 0) return 0;
  // Rounds to the nearest unit without clamping; an x before the start gives a negative result.
  const double q = double(x - LaufLeisteStart) * double(Gesammt) / double(l);
  return static_cast<int>(std::nearbyint(q));
}

RLaufLeiste::Daumen RLaufLeiste::Partitionierung() const {
  Daumen d;
  d.sichtbar = Gesammt != 0 && Seite != 0 && Seite < Gesammt;
  if (d.sichtbar) {
    d.a = Einheit2Pixel(Position);
    // Ends one pixel before the first unit after the page, and never beyond the track.
    d.b = std::min<int>(Einheit2Pixel(Position + Seite) - 1, LaufLeisteEnde);
  }
  return d;
}

bool RLaufLeiste::Anordnen(int laenge, int dicke) {
  // On failure the previous limits stay. A length of 100 and thickness of 16 give a track from 17
  // to 83.
  if (laenge < 2 * dicke) return false;
  LaufLeisteBreite = static_cast<int16_t>(dicke);
  LaufLeisteStart = static_cast<int16_t>(dicke + 1);
  LaufLeisteEnde = static_cast<int16_t>(laenge - dicke - 1);
  return true;
}

QRect RLaufLeiste::MinusButton() const { return QRect(-1, -1, LaufLeisteBreite + 2, LaufLeisteBreite + 2); }

QRect RLaufLeiste::PlusButton() const {
  // Both buttons stick out one pixel around the bar; in that example this one covers 84 to 101.
  return QRect(-1, LaufLeisteEnde + 1, LaufLeisteBreite + 2, LaufLeisteBreite + 2);
}
