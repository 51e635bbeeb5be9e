// The drawing options of a print job and their defaults in the profile
// Druck.ini, section "Bildoption".
#pragma once

#include <climits>
#include <cstdint>

struct RBildOptionen {
  int16_t FarbeSchreiben = 0;                                          // 0 none, 1 behind the name, 2 under the name
  int16_t Strichbreite = 4;                                            // width of coloured train lines in pixels
  bool Querformat = false;                                             // kept and edited; the printer's settings decide
  bool Verteilt = false;                                               // kept and edited; every job prints on one page
  int16_t RandLinks = 4, RandOben = 4, RandRechts = 4, RandUnten = 4;  // percent
  bool FarbigDrucken = false;                                          // train lines in regulator colours
  bool Kopfzeile = true;  // a header line (title, lines, plan file, date) in the top margin

  bool operator==(const RBildOptionen &) const = default;
};

// The profile file of the options.
inline constexpr const char *DruckIni = "Druck.ini";

// False when Druck.ini exists but is no regular file or is far too large to
// be a profile (a FIFO would hang the reader, a huge file fill the memory);
// this is told once per run, and the file is then neither read nor written.
bool DruckIniBrauchbar();

// Reads the options from Druck.ini over the given values: a missing key gives
// its default, a text that matches none of the key's values leaves the field as
// it was, numbers are taken as they stand. A Druck.ini that is not usable
// gives the defaults of an empty one.
void OptionenLaden(RBildOptionen &o);

// What the "Default" button writes. Answers false when the profile could not
// be written.
struct ROptionenEintrag {
  bool formatGesetzt = true;  // one of the two format radios is set
  bool Querformat = false;
  int16_t FarbeSchreiben = 0;
  bool Verteilt = false;
  bool FarbigDrucken = false;
  bool Kopfzeile = true;
  // The five numbers as the fields hold them; KeineZahl marks a field whose text is no number.
  int32_t Strichbreite = 4, RandOben = 4, RandRechts = 4, RandUnten = 4, RandLinks = 4;
};
inline constexpr int32_t KeineZahl = INT32_MIN;
bool OptionenSchreiben(const ROptionenEintrag &e);

// True when the margins leave the sum over 99 in one direction.
inline bool RandSummeZuGross(int oben, int unten, int links, int rechts) {
  return oben + unten > 99 || links + rechts > 99;
}
