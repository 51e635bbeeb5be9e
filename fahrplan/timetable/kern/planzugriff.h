// What the timetable windows need of the plan, the settings and the drawing
// colours, as narrow interfaces that the editor implements over its plan
// document and option objects (and tests over small plans of their own).
//
// Stations are known by their identity (PKnoten, the station object of the
// plan); texts are Windows-1252 byte strings.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "records.h"
#include "zeit.h"

// The identity of a station of the plan (its node in the network); nullptr = none.
using PKnoten = const void *;

// A place: a station and one of its tracks (1-based); track 0 = the section
// behind the station.
struct ROrtRef {
  PKnoten Knoten = nullptr;
  uint16_t Gleis = 0;
  bool operator==(const ROrtRef &) const = default;
};

// A stop of a train as the editor handles it.
struct RHalt {
  ROrtRef Ort;
  TZeit anZeit = keineZeit;
  TZeit abZeit = keineZeit;
  bool operator==(const RHalt &) const = default;
};

// A train outside the plan: the train being entered.
struct TEditZug {
  uint8_t Regler = rf_keine;    // TReglerFarbe
  std::string Name = "noname";  // at most MaxZugName characters
  std::vector<RHalt> Halte;
  // Checked as going on from its last stop (its departure there is being set).
  bool FaehrtWeiter = false;
};

// The plan as the timetable windows see it. Trains are numbered 1..count in the
// plan's list order.
class TPlanZugriff {
 public:
  virtual ~TPlanZugriff() = default;

  // Stations.
  virtual uint16_t GleisAnzahl(PKnoten k) const = 0;
  virtual std::string GleisBezeichnung(PKnoten k, uint16_t gleis) const = 0;
  virtual std::string BahnhofsName(PKnoten k) const = 0;
  virtual std::string KurzName(PKnoten k) const = 0;
  // Whether the network has an edge between the two stations.
  virtual bool Benachbart(PKnoten a, PKnoten b) const = 0;

  // Lines: the six slots by line colour.
  virtual bool LinieDa(TLinienFarbe f) const = 0;
  virtual std::string LinienName(TLinienFarbe f) const = 0;
  // Rebuilds the line's station path from start to end (Aufbauen) and answers it.
  virtual std::vector<PKnoten> LinieAufbauen(TLinienFarbe f) = 0;
  // Exchanges start and end of the line and rebuilds its path.
  virtual void LinieUmdrehen(TLinienFarbe f) = 0;

  // Trains.
  virtual uint16_t ZuegeGetAnzahl() const = 0;
  virtual uint8_t GetZugRegler(uint16_t zug) const = 0;
  virtual std::string GetZugName(uint16_t zug) const = 0;
  virtual uint16_t GetHaltAnzahl(uint16_t zug) const = 0;
  virtual RHalt GetHalt(uint16_t zug, uint16_t nr) const = 0;
  // All stops of a train at once (the painting reads every train).
  virtual void GetHalte(uint16_t zug, std::vector<RHalt> &halte) const {
    const uint16_t w = GetHaltAnzahl(zug);
    halte.resize(w);
    for (uint16_t i = 1; i <= w; ++i) halte[i - 1] = GetHalt(zug, i);
  }
  // Changes a stop in place (no hook runs).
  virtual void SetHalt(uint16_t zug, uint16_t nr, const RHalt &h) = 0;
  // Appends the train as the plan's last train (no hook runs).
  virtual bool ZugHinzufuegen(const TEditZug &zug) = 0;
  // The first finding of the check of a train against all others: zug 0 is the
  // train being entered (given as entered). False when there is none.
  virtual bool ErsterFehlerInZug(uint16_t zug, const TEditZug *entered, std::string &text) = 0;
  // The same asked on every mouse move while train zug is dragged (or the
  // train 0 entered): until LiveCheckEnde only that train changes, and the
  // plan may keep what it built over the other trains from one call to the next.
  virtual bool ErsterFehlerLive(uint16_t zug, const TEditZug *entered, std::string &text) {
    return ErsterFehlerInZug(zug, entered, text);
  }
  virtual void LiveCheckEnde() {}
  // The plan's trains-changed hook: marks the plan changed and redraws every
  // timetable window.
  virtual void ZuegeVeraendert() = 0;

  // A user action's undo step (name Windows-1252): the changes until it is
  // closed are one step of that name (TPlanSchritt opens and closes it).
  virtual void SchrittOeffnen(const std::string &name) { (void)name; }
  virtual void SchrittSchliessen() {}
};

// The undo step of an action of train entry or dragging, for its scope.
class TPlanSchritt {
 public:
  TPlanSchritt(TPlanZugriff &plan, const std::string &name) : plan_(plan) { plan_.SchrittOeffnen(name); }
  ~TPlanSchritt() { plan_.SchrittSchliessen(); }
  TPlanSchritt(const TPlanSchritt &) = delete;
  TPlanSchritt &operator=(const TPlanSchritt &) = delete;

 private:
  TPlanZugriff &plan_;
};

// Zoom steps and time rasters by their option index.
enum TZeitZoom : uint8_t { Zoom_eins = 0, Zoom_drei_halbe = 1, Zoom_zwei = 2, Zoom_drei = 3 };
enum TZeitRaster : uint8_t { Raster_1 = 0, Raster_2 = 1, Raster_5 = 2, Raster_10 = 3 };

// The editor settings the timetable windows read.
class TEditorEinstellungen {
 public:
  virtual ~TEditorEinstellungen() = default;
  virtual TZeitZoom ZeitZoom() const = 0;
  virtual TZeitRaster ZeitRaster() const = 0;
  virtual bool AutoCheck() const = 0;
  virtual bool FarbBalkenZeigen() const = 0;
};

// Plain settings values (tests, benchmarks, or an editor that copies its options).
class TFesteEinstellungen : public TEditorEinstellungen {
 public:
  TZeitZoom Zoom = Zoom_eins;
  TZeitRaster Raster = Raster_1;
  bool Check = true;
  bool Balken = true;
  TZeitZoom ZeitZoom() const override { return Zoom; }
  TZeitRaster ZeitRaster() const override { return Raster; }
  bool AutoCheck() const override { return Check; }
  bool FarbBalkenZeigen() const override { return Balken; }
};
