// The editor's settings in "FAHRPLAN.INI", section "Fahrplan": one option object
// per key, read once at start and written back whenever one is changed.
#pragma once

#include "uikit/layout.h"
#include "uikit/options.h"

extern const char *const FahrplanSektion;  // "Fahrplan"

// Zoom of the time axis: "1", "1,5", "2", "3".
class TZeitZoomOption : public TEnumOption {
 public:
  TZeitZoomOption();
  double Faktor() const;
};

// Grid of the time entry in minutes: "1", "2", "5", "10".
class TZeitRasterOption : public TEnumOption {
 public:
  TZeitRasterOption();
  int Minuten() const;
};

// Where the button bar stands: "oben", "links", "rechts", "keine".
class TButtonZeilePositionOption : public TEnumOption {
 public:
  TButtonZeilePositionOption();
  TButtonZeilePosition Position() const { return static_cast<TButtonZeilePosition>(Value); }
};

// All settings of the editor; the session owns the one object of a run.
class TEinstellungen {
 public:
  // Reads every key of the section (INIFileName is set to "FAHRPLAN.INI").
  TEinstellungen();
  ~TEinstellungen();
  TEinstellungen(const TEinstellungen &) = delete;
  TEinstellungen &operator=(const TEinstellungen &) = delete;

  TZeitZoomOption ZeitZoom;
  TZeitRasterOption ZeitRaster;
  TBoolOption AutoCheck;
  TBoolOption FarbBalkenZeigen;
  TButtonZeilePositionOption ButtonZeilePosition;
  TBoolOption StatusZeileDa;
  TStringOption DefaultDatenbank;
  TStringOption DruckKommando;
  // The model clock: start time "HH:MM", ratio "1:4,5", the time line followed.
  TStringOption ModellzeitStart;
  TStringOption ModellzeitVerhaeltnis;
  TBoolOption ZeitlinieMitlaufen;
};
