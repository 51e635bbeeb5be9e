// The layout arithmetic of the window framework, without widgets: the button
// bar's arrangement, the frame's division into status line, bar and document
// area, the menu help texts and the scroll bars' mapping of units and pixels.
#pragma once

#include <QRect>
#include <QSize>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

enum TButtonZeilePosition : uint8_t { oben = 0, links = 1, rechts = 2, keine = 3 };
enum TAusrichtung : uint8_t { horizontal = 0, vertikal = 1 };

// The arrangement of a button bar (MoveButtons): each entry is a button of the
// given size or a gap (nullopt).
struct RButtonAnordnung {
  std::vector<std::optional<QPoint>> Positionen;  // one per entry; nullopt for a gap
  int16_t Hoehe = 0;
  int16_t Breite = 0;
};
RButtonAnordnung ButtonsAnordnen(const std::vector<std::optional<QSize>> &buttons, TAusrichtung a);

// The division of the frame's client area (WMSize).
struct RRahmenAufteilung {
  QRect Statuszeile;  // 0 x 0 at (0, 0) when hidden
  QRect Buttonzeile;  // 0 x 0 at (0, 0) for keine
  QRect Client;       // the area of the document windows (SizeClient)
};
RRahmenAufteilung RahmenAufteilen(int w, int h, bool statusSichtbar, int statusHoehe, TButtonZeilePosition pos,
                                  int barBreite, int barHoehe);

// Menu-selection flags of the original.
enum : uint16_t {
  MF_POPUP = 0x0010,
  MF_SEPARATOR = 0x0800,
  MF_SYSMENU = 0x2000,
  MF_MENUCLOSED = 0xFFFF,
};

// The default description of a command: "cm=110d=006Eh".
QString StandardMenueBeschreibung(uint16_t cm);

// What the status line shows for a menu selection: nullopt means "back to the
// default text" (the menu was closed); describe gives a command's description.
template <class Describe>
std::optional<QString> MenueHilfe(uint16_t item, uint16_t flags, bool hasMenu, Describe describe) {
  if (flags == MF_MENUCLOSED && !hasMenu) return std::nullopt;
  if (flags & MF_SEPARATOR) return QString();
  if (flags & MF_SYSMENU) return QStringLiteral("System-Menü");
  if (flags & MF_POPUP) return QStringLiteral("Popup-Menü");
  return describe(item);
}

// The track of a custom scroll bar and its mapping of units to pixels.
struct RLaufLeiste {
  uint16_t Gesammt = 1;
  uint16_t Seite = 1;
  uint16_t Position = 0;
  int16_t LaufLeisteStart = 0;
  int16_t LaufLeisteEnde = 0;
  int16_t LaufLeisteBreite = 0;

  int Laenge() const { return LaufLeisteEnde + 1 - LaufLeisteStart; }
  // LaufLeisteStart + (u * L) div Gesammt, 32-bit product (Start for a zero whole).
  int Einheit2Pixel(int u) const;
  // (x - LaufLeisteStart) * Gesammt / L, nearest, halves to even.
  int Pixel2Einheit(int x) const;
  // The thumb: shown, first and last pixel.
  struct Daumen {
    bool sichtbar = false;
    int a = 0;
    int b = 0;
  };
  Daumen Partitionierung() const;
  // The layout for a client area of the given length along the bar and thickness
  // across; false (nothing changed) when the bar is shorter than twice its
  // thickness.
  bool Anordnen(int laenge, int dicke);
  // The rectangles of the "-" and "+" buttons along the bar, for the vertical
  // orientation (swap x/y for the horizontal one).
  QRect MinusButton() const;
  QRect PlusButton() const;
};
