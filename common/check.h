// The train check: the findings of one train on its own and against the other
// trains of a plan (times, places, regulator colours, two trains in one track or
// on one section at the same time, one regulator colour driving two trains).
//
// The checks work on TCheckDaten, a flat copy of the trains and stations made
// once per check, so that they never reach into the plan objects and a record
// from a caller (a name without its zero, a colour above 15) is read only inside
// its field. Each rule is written once, in CheckZug; the partners of the pair
// rules come from a search (TCheckSuche) over the entries that CheckEintraege
// makes of every train: TCheckIndex looks them up in indexes by station and
// track, by section and by regulator colour and time, so that a check of every
// train of a plan costs about as much as the plan is large; TCheckDurchlauf
// walks all entries, which is cheaper for one short train.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "fehler.h"
#include "records.h"

// A station as the checks see it.
struct TCheckBahnhof {
  std::string Name;  // the bytes of the name field up to its zero
  TReglerFarbenSet ReglerFarben = 0;
  std::vector<std::string> Gleise;  // track designations, track 1 first
};

// A waypoint as the checks see it. Bf is 0 when the place is bad: no station,
// track 0 or a track above the station's number of tracks.
struct TCheckWaypoint {
  uint16_t Bf;
  uint16_t Gleis;
  int16_t an;
  int16_t ab;
};

// A train as the checks see it: its waypoints are Anzahl entries of
// TCheckDaten::Waypoints from Erster on.
struct TCheckZug {
  uint8_t Regler = 0;  // as stored, possibly above 15
  std::string Name;    // the bytes of the name field up to its zero, all 51 without one
  uint32_t Erster = 0;
  uint16_t Anzahl = 0;
  // The train being entered goes on from its last stop: a dwell there is no finding.
  bool FaehrtWeiter = false;
};

class TCheckDaten {
 public:
  TCheckDaten();

  // Appends station number n+1; stations come before the trains that use them.
  void BahnhofDazu(std::string_view name, TReglerFarbenSet farben, std::vector<std::string> gleise);
  // Opens train nr: 0 is the train being entered, otherwise nr must be the
  // number of trains + 1. Its waypoints follow with WaypointDazu.
  void ZugBeginnen(uint16_t nr, const RZugDaten &daten);
  // Appends a waypoint to the train opened last. bf names the station (0 or a
  // number above the stations: none); the place is bad when the track does not
  // exist there.
  void WaypointDazu(uint16_t bf, uint16_t gleis, int16_t an, int16_t ab);
  // The waypoint record as WaypointDazu keeps it.
  TCheckWaypoint Waypoint(uint16_t bf, uint16_t gleis, int16_t an, int16_t ab) const;

  uint16_t ZuegeAnzahl() const { return static_cast<uint16_t>(Zuege.size() - 1); }
  bool HatEingabeZug() const { return MitEingabeZug; }
  const TCheckWaypoint &Wp(const TCheckZug &z, uint16_t j) const { return Waypoints[z.Erster + j - 1]; }

  std::vector<TCheckBahnhof> Bahnhoefe;  // station n at n; [0] unused
  std::vector<TCheckZug> Zuege;          // train i at i; [0] the train being entered
  std::vector<TCheckWaypoint> Waypoints;

 private:
  bool MitEingabeZug = false;
  uint16_t Offen = 0;
};

// The kinds of entries the pair rules look up:
//   Gleis    a waypoint holds its station's track from arrival to departure
//            (key: station << 16 | track);
//   Strecke  a run holds the section between two stations, in either
//            direction, from the departure at the waypoint before to the
//            arrival (key: smaller station << 16 | larger station);
//   Farbe    a train with a regulator holds its colour from its first
//            departure to its last arrival (key: the colour; Wp = 0).
enum class TCheckArt : uint8_t { Gleis = 0, Strecke = 1, Farbe = 2 };

struct TCheckEintrag {
  uint32_t Schluessel;
  int32_t a;
  int32_t b;
  uint16_t Zug;
  uint16_t Wp;
};

// A query [A, B] meets an entry when a <= B and b >= A.
inline bool CheckTrifft(const TCheckEintrag &e, int32_t A, int32_t B) { return e.a <= B && e.b >= A; }

inline uint32_t CheckGleisSchluessel(const TCheckWaypoint &w) { return uint32_t{w.Bf} << 16 | w.Gleis; }
inline uint32_t CheckStreckenSchluessel(const TCheckWaypoint &a, const TCheckWaypoint &b) {
  const uint16_t x = a.Bf < b.Bf ? a.Bf : b.Bf, y = a.Bf < b.Bf ? b.Bf : a.Bf;
  return uint32_t{x} << 16 | y;
}

// Departure at the first and arrival at the last waypoint; false without waypoints.
bool CheckZeitraum(const TCheckDaten &d, const TCheckZug &z, int &start, int &stop);

// Calls f(art, eintrag) for every entry of train i (waypoints at bad places hold nothing).
template <class F>
void CheckEintraege(const TCheckDaten &d, uint16_t i, F &&f) {
  const TCheckZug &z = d.Zuege[i];
  for (uint16_t l = 1; l <= z.Anzahl; ++l) {
    const TCheckWaypoint &wl = d.Wp(z, l);
    if (wl.Bf == 0) continue;
    f(TCheckArt::Gleis, TCheckEintrag{CheckGleisSchluessel(wl), wl.an, wl.ab, i, l});
    if (l == 1) continue;
    const TCheckWaypoint &vl = d.Wp(z, l - 1);
    if (vl.Bf == 0) continue;
    f(TCheckArt::Strecke, TCheckEintrag{CheckStreckenSchluessel(vl, wl), vl.ab, wl.an, i, l});
  }
  int start = 0, stop = 0;
  if (z.Regler != 0 && CheckZeitraum(d, z, start, stop))
    f(TCheckArt::Farbe, TCheckEintrag{z.Regler, start, stop, i, 0});
}

// Where CheckZug finds the partners among the trains 1..k of its data.
class TCheckSuche {
 public:
  virtual ~TCheckSuche() = default;
  // Appends every entry of that kind and key that meets [A, B], in any order.
  virtual void Suchen(TCheckArt art, uint32_t schluessel, int32_t A, int32_t B,
                      std::vector<TCheckEintrag> &treffer) const = 0;
  // Appends the numbers of the trains named name, in any order.
  virtual void Namensgleiche(const std::string &name, std::vector<uint16_t> &zuege) const = 0;
};

// The train check of train z (0: the train being entered) against the trains
// numbered s..k except z, partners from suche. Appends to liste and stops once
// it is full. z must name a train of daten.
void CheckZug(const TCheckDaten &daten, const TCheckSuche &suche, uint16_t z, uint16_t s, TFehlerArray &liste);

// The search that walks every entry of every train.
class TCheckDurchlauf : public TCheckSuche {
 public:
  explicit TCheckDurchlauf(const TCheckDaten &daten);
  void Suchen(TCheckArt art, uint32_t schluessel, int32_t A, int32_t B,
              std::vector<TCheckEintrag> &treffer) const override;
  void Namensgleiche(const std::string &name, std::vector<uint16_t> &zuege) const override;
  // Suchen with f(eintrag) for each entry found.
  template <class F>
  void Finde(TCheckArt art, uint32_t schluessel, int32_t A, int32_t B, F &&f) const {
    for (const TCheckEintrag &e : Eintraege[int(art)])
      if (e.Schluessel == schluessel && CheckTrifft(e, A, B)) f(e);
  }
  // f(i) for every train i >= ab named name, ascending.
  template <class F>
  void FindeNamen(const std::string &name, uint16_t ab, F &&f) const {
    for (uint32_t i = ab > 0 ? ab : 1; i <= D.ZuegeAnzahl(); ++i)
      if (D.Zuege[i].Name == name) f(static_cast<uint16_t>(i));
  }

 private:
  const TCheckDaten &D;
  std::vector<TCheckEintrag> Eintraege[3];  // by TCheckArt
};

// Index-based search over the trains 1..k of daten; daten must outlive it and
// stay unchanged.
class TCheckIndex : public TCheckSuche {
 public:
  explicit TCheckIndex(const TCheckDaten &daten);
  // ::CheckZug with this index.
  void CheckZug(uint16_t z, uint16_t s, TFehlerArray &liste) const;
  void Suchen(TCheckArt art, uint32_t schluessel, int32_t A, int32_t B,
              std::vector<TCheckEintrag> &treffer) const override;
  void Namensgleiche(const std::string &name, std::vector<uint16_t> &zuege) const override;
  // Suchen with f(eintrag) for each entry found.
  template <class F>
  void Finde(TCheckArt art, uint32_t schluessel, int32_t A, int32_t B, F &&f) const {
    Indexe[int(art)].Suchen(schluessel, A, B, f);
  }
  // f(i) for every train i >= ab named name, ascending.
  template <class F>
  void FindeNamen(const std::string &name, uint16_t ab, F &&f) const {
    const auto n = Namen.find(name);
    if (n == Namen.end()) return;
    for (auto i = std::lower_bound(n->second.begin(), n->second.end(), ab); i != n->second.end(); ++i) f(*i);
  }

  using Eintrag = TCheckEintrag;
  class TIntervallIndex {
   public:
    void Bauen(std::vector<Eintrag> eintraege);
    template <class F>
    void Suchen(uint32_t schluessel, int32_t A, int32_t B, F &&f) const;

   private:
    // The entries of one key: E[Von, Von + Anzahl), sorted by a, with a tree of
    // the largest b over them (node n at MaxB[Baum + n], leaves from Blaetter on).
    struct Gruppe {
      uint32_t Schluessel;
      uint32_t Von;
      uint32_t Anzahl;
      uint32_t Baum;
      uint32_t Blaetter;
    };
    template <class F>
    void Melden(const Gruppe &g, uint32_t knoten, uint32_t von, uint32_t bis, uint32_t hi, int32_t A, F &f) const;
    std::vector<Eintrag> E;       // sorted by key, then a
    std::vector<Gruppe> Gruppen;  // sorted by key
    std::vector<int32_t> MaxB;
  };

 private:
  const TCheckDaten &D;
  TIntervallIndex Indexe[3];                                     // by TCheckArt
  std::unordered_map<std::string, std::vector<uint16_t>> Namen;  // train numbers by name, ascending
};

class TFahrplanDaten;
class TZug;

// The stations and trains of a plan as the checks see them; eingabe, when
// given, becomes train 0.
TCheckDaten CheckDatenAusPlan(const TFahrplanDaten &plan, const TZug *eingabe);

// What a plan keeps between CheckZug calls while it keeps its index.
struct TCheckCache {
  explicit TCheckCache(TCheckDaten d) : Daten(std::move(d)), Index(Daten), Basis(Daten.Waypoints.size()) {}
  TCheckCache(const TCheckCache &) = delete;
  TCheckCache &operator=(const TCheckCache &) = delete;
  // Takes train zug's waypoints anew from the plan (their number unchanged).
  // The index still holds the old ones, which the check of zug itself never
  // reads: from then on the cache serves checks of zug only (NurFuer). False
  // when the train's number of waypoints changed.
  bool ZugErneuern(const TFahrplanDaten &plan, uint16_t zug);
  // Puts the train being entered in as train 0, anew at every call (its
  // waypoints behind those of the plan's trains); the index never holds it,
  // and only the check of train 0 reads it.
  void EingabeSetzen(const TFahrplanDaten &plan, const TZug &eingabe);
  TCheckDaten Daten;
  const TCheckIndex Index;
  const std::size_t Basis;                               // waypoints of the plan's trains
  uint16_t NurFuer = 0;                                  // 0: every train
  std::unordered_map<const void *, uint16_t> Stationen;  // station object -> number, for train 0
};
