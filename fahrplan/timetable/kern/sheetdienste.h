// What train entry and dragging need of a timetable sheet and of the program,
// so that both modules work on cursor positions and produce status texts,
// pointer choices, invalidations and questions without knowing the widgets.
#pragma once

#include <string>
#include <vector>

#include "planzugriff.h"

// A position in a timetable window.
struct RFahrplanCursor {
  ROrtRef Ort;                    // the column under the mouse
  PKnoten ZweitKnoten = nullptr;  // section column: the station after the section
  TZeit Zeit = keineZeit;
};

// Mouse pointers of entry and dragging.
enum class TZeiger {
  totenkopf,
  pfeil,
  start,
  weiter,
  ziel,  // train entry
  horizontalPfeil,
  vertikalPfeil,  // dragging (with pfeil)
};

class TSheetDienste {
 public:
  virtual ~TSheetDienste() = default;
  // Invalidates the area between two positions (a partial repaint).
  virtual void UserInvalidate(const RFahrplanCursor &p1, const RFahrplanCursor &p2, bool erase) = 0;
  // The same for a run of a train from a departure to the next arrival, with
  // the run's minute labels and the train's name box.
  virtual void UserInvalidateFahrt(uint16_t zug, const RFahrplanCursor &von, const RFahrplanCursor &nach, bool erase) {
    (void)zug;
    UserInvalidate(von, nach, erase);
  }
  // Applies the zoom and invalidates the whole sheet.
  virtual void NeuZeichnen() = 0;
  virtual void SetZeiger(TZeiger z) = 0;
};

// Services of the program.
class TUmgebung {
 public:
  virtual ~TUmgebung() = default;
  // A text in the frame's status line (Windows-1252).
  virtual void StatusZeile(const std::string &text) = 0;
  // NeuZeichnen of every timetable window.
  virtual void AlleNeuZeichnen() = 0;
  // A message box over a sheet (texts Windows-1252; style and answer are the
  // codes of meldungscodes.h); answers the button pressed.
  virtual int MessageBox(TSheetDienste *ueber, const std::string &text, const std::string &caption, unsigned style) = 0;
  virtual void FehlerBeep() = 0;
};

// A source text (UTF-8) as Windows-1252.
std::string W1252(const char *utf8);

// Invalidates every run and dwell of a train in the sheet (its stops in order).
void ZugInvalidieren(TSheetDienste &sheet, const std::vector<RHalt> &halte);
// A status text of entry or dragging, with the live check's finding after it
// when there is one.
std::string KonfliktStatus(const std::string &text, bool konflikt, const std::string &befund);

// "nirgendwo"; "<station> auf Gleis <designation>"; "Strecke hinter <station>".
std::string Ort2String(const TPlanZugriff &plan, const ROrtRef &ort);
