// The plan document: network, lines, trains and findings of one timetable, with
// its change flag and the operations callers use on it.
//
// Operations that take numbers, records or texts from a caller answer an int:
// their value (a number, or a truth value as 0 / 1) when the arguments are
// good, UngueltigerParameter when an argument names nothing that exists or is
// out of range, KeineResourcen when a list is full. Out-records are written only
// on success. Stations, edges, tracks, trains, waypoints and line positions are
// numbered from 1.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "fehler.h"
#include "graph.h"
#include "linien.h"
#include "records.h"
#include "zuege.h"

struct TCheckCache;

constexpr int UngueltigerParameter = -2;
constexpr int KeineResourcen = -3;

class TFahrplanDaten {
 public:
  // init: an empty plan, Veraendert and CallInProcess false.
  TFahrplanDaten();
  // done: DoneObjects.
  virtual ~TFahrplanDaten();
  TFahrplanDaten(const TFahrplanDaten &) = delete;
  TFahrplanDaten &operator=(const TFahrplanDaten &) = delete;

  // Empties the four containers (lines and trains before the stations they refer
  // to) and drops a kept check index.
  void DoneObjects();
  // Makes the containers ready (empty) and clears Veraendert.
  void InitObjects();
  // DoneObjects, then InitObjects: the plan is empty afterwards.
  virtual void ReInit();

  // ---- plan file (datei.cpp) ----
  // Empties the plan (ReInit), then reads the plan file; true on success. On
  // failure the plan is empty and the user has seen one message box.
  virtual bool DateiLaden(std::string_view dateiname);
  // Writes the plan file safely; true on success, which clears Veraendert. On
  // failure the old file stays as it was and *grund (when given) tells why.
  bool DateiSichern(std::string_view dateiname, std::string *grund = nullptr);

  bool GetVeraendert() const { return Veraendert; }
  void ResetVeraendert() { Veraendert = false; }
  TLinienArray &GetLinienArray() { return LinienArray; }
  const TLinienArray &GetLinienArray() const { return LinienArray; }

  // Called by the editor after it changed lines, the network or trains; the
  // base versions set Veraendert.
  virtual void LinienVeraendert();
  virtual void NetzVeraendert();
  virtual void ZuegeVeraendert();

  // ---- network ----
  uint16_t NodesGetAnzahl() const { return NetzGraph.GetKnotenAnzahl(); }
  uint16_t KantenGetAnzahl() const { return NetzGraph.GetKantenAnzahl(); }
  // Number of the new station; 0 when the neighbour is refused; UngueltigerParameter
  // for a position outside 0..1.
  int KnotenDazu(const RRelPunkt &wohin, uint16_t nachbar);
  // True when the leaf station was removed (the others are renumbered); false when
  // it does not exist, is no leaf, a line runs over its edge or a train stops there.
  bool KnotenLoeschen(uint16_t welchen);
  bool KanteZwischenKnoten(uint16_t n1, uint16_t n2) const;
  int GetKante(uint16_t i, REdge &e) const;
  int GetNachbarAnzahl(uint16_t bf) const;
  int GetNachbarKante(uint16_t bf, uint16_t i, REdge &e) const;
  int GetNachbarKnoten(uint16_t bf, uint16_t i) const;
  // Appends the findings of the network check to FehlerArray.
  void CheckGraph() { NetzGraph.CheckGraph(FehlerArray); }

  // ---- train checks and findings (check.cpp) ----
  // The train being entered in the editor, checked as train number 0; without
  // one (always in the library) 0 names no train.
  // weiter: the train goes on from its last stop (its departure from there is
  // being set), so a dwell there is no finding.
  void SetEingabeZug(const TZug *zug, bool weiter = false) {
    EingabeZug = zug;
    EingabeZugWeiter = zug && weiter;
  }
  bool EingabeZugFaehrtWeiter() const { return EingabeZugWeiter; }
  // Appends to FehlerArray the findings of train zug (0: the train being
  // entered) against the trains start..k except zug; 0, or UngueltigerParameter
  // (nothing appended) when zug names no train.
  int CheckZug(uint16_t zug, uint16_t start);
  // 1 and the first finding of train zug checked against all other trains, 0
  // when it has none (f untouched); FehlerArray is empty afterwards.
  // UngueltigerParameter when zug names no train (nothing changes).
  int ErsterFehlerInZug(uint16_t zug, RDatenFehler &f);
  void ResetCheck() { FehlerArray.Free(); }
  uint16_t GetFehlerAnzahl() const { return FehlerArray.GetAnzahl(); }
  // 0 and a copy of finding nr, or UngueltigerParameter.
  int GetFehler(uint16_t nr, RDatenFehler &f) const;
  // The full check into liste: CheckZug (i, i + 1) for every train i in order,
  // then the network check; one index serves all trains.
  void CheckAll(TFehlerArray &liste);
  // While on, CheckZug keeps the index it built for the calls after it, until
  // CheckIndexVerwerfen. Whoever turns it on must call CheckIndexVerwerfen
  // after every change of the plan.
  void CheckIndexBehalten(bool an);
  void CheckIndexVerwerfen();
  // While the index is kept: takes train zug's waypoints anew into it, for
  // the checks of that train while only it changes (a drag); a check of
  // another train then builds the index anew.
  void CheckIndexZugErneuern(uint16_t zug);

  // ---- stations ----
  int GetBahnhofsDaten(uint16_t bf, RBahnhofsDaten &dat) const;
  // Replaces all 73 bytes as given; does not set Veraendert.
  int SetBahnhofsDaten(uint16_t bf, const RBahnhofsDaten &dat);
  int GetAnzahlGleise(uint16_t bf) const;
  int GetGleisDaten(uint16_t bf, uint16_t gl, RGleisDaten &dat) const;
  int KnotenAppendGleis(uint16_t bf, std::string_view bez, uint16_t nl);
  // The station keeps its own copy of the text; none removes the info.
  int KnotenSetInfo(uint16_t bf, std::optional<std::string_view> neu);
  int GetBahnhofsRelPunkt(uint16_t bf, RRelPunkt &rp) const;
  int SetBahnhofsRelPunkt(uint16_t bf, const RRelPunkt &rp);
  int GetReglerInBahnhof(uint16_t bf, TReglerFarbenSet &rf) const;
  // 1 and the handle of a new memory block (the caller's), or 0 and handle 0.
  int BahnhofExportToMemBlock(uint16_t bf, uint16_t &handle) const;
  // 1 when the station was replaced by the block's contents, 0 when not.
  int BahnhofImportFromMemBlock(uint16_t bf, uint16_t handle);

  // ---- lines (colour 0..5) ----
  int LinieDazu(uint16_t anfang, uint16_t ende, std::string_view name, unsigned farbe);
  // 1 and the line, or 0 for an empty slot.
  int GetLinie(unsigned farbe, RLinie &linie) const;
  int LinieUmdrehen(unsigned farbe);
  int LinieLoeschen(unsigned farbe);
  int LinieGetKnotenAnzahl(unsigned farbe) const;
  int LinieGetKnoten(unsigned farbe, uint16_t nr) const;

  // ---- trains ----
  uint16_t ZuegeGetAnzahl() const { return ZugArray.GetAnzahl(); }
  // Appends a train of anzahl waypoints (at most MaxWaypoints; a station number
  // that names no station gives a waypoint without station); 0 when added.
  int ZugHinzufuegen(const RWaypoint *waypoints, uint16_t anzahl, const RZugDaten &daten);
  // Appends a copy of the train; its number, KeineResourcen when the list is full.
  int ZugObjektHinzufuegen(const TZug &zug);
  int GetZugDaten(uint16_t zug, RZugDaten &daten) const;
  // Keeps the caller's 52 bytes as they are.
  int SetZugDaten(uint16_t zug, const RZugDaten &daten);
  int GetZugWaypointsAnzahl(uint16_t zug) const;
  // 1 and every waypoint in order when max is at least their number, else 0 and
  // nothing written.
  int GetZugWaypoints(uint16_t zug, RWaypoint *waypoints, uint16_t max) const;
  int GetZugWaypoint(uint16_t zug, uint16_t nr, RWaypoint &wp) const;
  int SetZugWaypoint(uint16_t zug, uint16_t nr, const RWaypoint &wp);
  // First waypoint: arrival := departure; last: departure := arrival. Does not
  // set Veraendert.
  int ZugEndenSicherstellen(uint16_t zug);
  int GetZeitRange(uint16_t zug, TZeit &start, TZeit &stop) const;
  int ZugLoeschen(uint16_t zug);
  // 1 when every time moved by delta minutes, 0 when the train would leave the day.
  int VerschiebZug(uint16_t zug, int16_t delta);

  TGraph NetzGraph;
  bool CallInProcess = false;
  TLinienArray LinienArray;
  TZugArray ZugArray;
  TFehlerArray FehlerArray;
  bool Veraendert = false;

 protected:
  Tnode *knoten(uint16_t bf) const { return NetzGraph.GetKnoten(bf); }

 private:
  bool CheckZugGueltig(uint16_t zug) const { return zug == 0 ? EingabeZug != nullptr : zug <= ZuegeGetAnzahl(); }
  const TZug *EingabeZug = nullptr;
  bool EingabeZugWeiter = false;
  bool CheckIndexAn = false;
  std::shared_ptr<TCheckCache> CheckCache;
};
