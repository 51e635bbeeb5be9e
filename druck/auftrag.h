// Print jobs: one job is one printed sheet of one or more lines side by side.
#pragma once

#include <QColor>
#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gleisbelegungauswahl.h"
#include "optionen.h"
#include "tabellen/tabellen.h"
#include "trassik.h"

// A line as placed on the sheet.
struct RPapierLinie {
  RLinie Linie{};
  bool Umgedreht = false;  // drawn from ende to anfang
};

struct RDruckAuftrag {
  std::string Titel;    // Windows-1252, at most 100 characters
  uint16_t Kopien = 1;  // 1..255
  std::vector<RPapierLinie> Linien;
  bool AnDrucker = true;
  bool InDatei = false;
  std::string DateiName;  // at most 255 characters; kept, never written
  RBildOptionen Optionen;
  // Set for a job of track occupancy charts (Linien and Optionen other than the
  // margins are then unused).
  std::optional<RGleisbelegungsAuswahl> Gleisbelegung;
  // Set for a job of timetable tables: their kind and subjects (Linien and
  // Optionen are then unused).
  std::optional<tabellen::RAuswahl> Tabelle;
};

inline constexpr std::size_t MaxTitel = 100;
inline constexpr std::size_t MaxDateiName = 255;

// Numbers the jobs of one program run; a number is never given twice.
class TAuftragszaehler {
 public:
  // A new job with the next number: "Bildfahrplan #n", "Meta_n.wmf".
  RDruckAuftrag Neu();
  uint16_t Stand() const { return zaehler_; }

 private:
  uint16_t zaehler_ = 0;
};

// Line colours 0..5: display colour and name.
QColor LinienFarbe(int farbe);
QString LinienFarbName(int farbe);
// The line colour of a word ("rot", "gruen" or "grün", ...), -1 when none.
int LinienFarbeAusWort(const QString &wort);

// Regulator colours 0..15: print colour and name.
QColor ReglerFarbe(int regler);
QString ReglerFarbName(int regler);
