// The editor's drawing colours: the line colours with black, the regulator
// colours 0..5, and the pens and brushes made from them once for the whole run.
#pragma once

#include <QColor>
#include <QString>

#include <array>
#include <cstdint>

#include "records.h"
#include "uikit/gdi.h"

// Drawing colours of the network: 0 for edges with no or more than two lines,
// 1..6 the line colours (TLinienFarbe + 1).
enum class TGraphenFarbe : uint8_t { schwarz = 0, rot, gruen, blau, tuerkis, gelb, braun };
constexpr int AnzahlGraphenFarben = 7;
// The regulator colours the editor offers and draws: 0..5.
constexpr int AnzahlEditorReglerFarben = 6;

inline TGraphenFarbe LinienFarbe2GraphenFarbe(TLinienFarbe f) {
  return static_cast<TGraphenFarbe>(static_cast<int>(f) + 1);
}

// Display names (UTF-8) and RGB values.
QString GraphenFarbeName(TGraphenFarbe f);
QColor GraphenFarbeRGB(TGraphenFarbe f);
// Colours 0..5; a value beyond them is an internal error.
QString ReglerFarbeName(TReglerFarbe f);
QColor ReglerFarbeRGB(TReglerFarbe f);
inline int ReglerFarbe2OrdnungsNummer(TReglerFarbe f) { return static_cast<int>(f); }

// The names of the colours of the set among 0..5, in colour order, joined by ", ".
QString SReglerFarbe2String(TReglerFarbenSet set);

struct RGraphenFarbWerkzeug {
  gdi::Pen Stift;         // solid, 1 pixel
  gdi::Pen GepunktStift;  // dotted, 1 pixel
  gdi::Brush Pinsel;      // solid
};

struct RReglerFarbWerkzeug {
  gdi::Pen Stift;      // solid, 1 pixel
  gdi::Pen DickStift;  // solid, 2 pixels
  gdi::Brush Pinsel;   // solid
};

// The pens and brushes of all drawing colours, made once (the session owns the
// object of a run).
class TFarbWerkzeuge {
 public:
  TFarbWerkzeuge();
  ~TFarbWerkzeuge();
  TFarbWerkzeuge(const TFarbWerkzeuge &) = delete;
  TFarbWerkzeuge &operator=(const TFarbWerkzeuge &) = delete;

  const RGraphenFarbWerkzeug &Graph(TGraphenFarbe f) const;
  const RReglerFarbWerkzeug &Regler(TReglerFarbe f) const;

 private:
  std::array<RGraphenFarbWerkzeug, AnzahlGraphenFarben> graph_;
  std::array<RReglerFarbWerkzeug, AnzahlEditorReglerFarben> regler_;
};
