// Ghost trains: the candidate paths of the train-path assistant, drawn dashed
// over a timetable sheet in their regulator colour, the chosen one thick.
#pragma once

#include <cstdint>
#include <vector>

#include "planzugriff.h"
#include "spalten.h"
#include "umrechner.h"

class QPainter;

struct RGeisterzug {
  uint8_t Regler = rf_keine;
  std::vector<RHalt> Halte;
};

// The ghost trains shown in every timetable window, and which one is chosen
// (-1: none).
struct RGeisterzuege {
  std::vector<RGeisterzug> Zuege;
  int Markiert = -1;
  bool Leer() const { return Zuege.empty(); }
};

// Draws the ghosts over the sheet's picture; stops at stations the line does
// not show break the path as for plan trains.
void PaintGeisterzuege(QPainter &p, const TSpaltenArray &spalten, const TUmrechner &u, const RGeisterzuege &g);
