// The track occupancy of one station over the plan's day ("Gleisbelegung"):
// per track the stops of the trains from arrival to departure, a pass as a
// stop without dwell, and the overlaps of two trains in one track exactly as
// the train check reports them ("... überschneiden sich in ... in Gleis ...").
//
// The model works on a plain copy of the station and of the stops there, so
// that the editor (from its plan), the plan library's tool and the print
// program (through the library's interface) build it alike.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct RBelegungsGleis {
  std::string Bezeichnung;  // Windows-1252
  uint16_t Nutzlaenge = 0;  // cm, 0 = not stated
};

struct RBelegungsZug {
  uint16_t Nr = 0;  // train number in the plan
  std::string Name;
  uint8_t Regler = 0;      // as stored, possibly above 15
  uint16_t Waypoints = 0;  // all waypoints of the train, not only those here
};

// A waypoint of a train at the station.
struct RBelegungsHalt {
  uint32_t Zug = 0;    // index into TBelegungsDaten::Zuege
  uint16_t Datum = 0;  // waypoint number within the train
  uint16_t Gleis = 0;  // as stored: 0 or a number above the tracks is a bad place
  int16_t an = 0;
  int16_t ab = 0;
};

struct TBelegungsDaten {
  uint16_t Bf = 0;  // station number in the plan
  std::string Name, KurzName;
  std::vector<RBelegungsGleis> Gleise;  // track 1 first
  std::vector<RBelegungsZug> Zuege;
  std::vector<RBelegungsHalt> Halte;
};

// Two stops of different trains in one track at the same time: A belongs to the
// train with the lower number. von..bis is the common time (von == bis when the
// stays only touch), clipped to the day.
struct RBelegungsUeberlappung {
  uint16_t Gleis;
  uint32_t A, B;  // stop indexes
  int16_t von, bis;
};

struct RGleisSumme {
  uint32_t Halte = 0;
  int Minuten = 0;  // minutes of the day in which at least one train stands there
  uint32_t Konflikte = 0;
};

inline constexpr int MinutenProTag = 1440;

class TGleisbelegung {
 public:
  explicit TGleisbelegung(TBelegungsDaten daten);

  const TBelegungsDaten &Daten() const { return D; }
  uint16_t AnzahlGleise() const { return static_cast<uint16_t>(D.Gleise.size()); }
  const RBelegungsHalt &Halt(uint32_t h) const { return D.Halte[h]; }
  const RBelegungsZug &ZugVon(uint32_t h) const { return D.Zuege[D.Halte[h].Zug]; }

  // The stops on track 1..AnzahlGleise() by arrival (then train, waypoint);
  // track 0 holds the stops at a track the station does not have.
  const std::vector<uint32_t> &HalteAufGleis(uint16_t gleis) const { return ProGleis[gleis]; }
  bool HatFehlerhafte() const { return !ProGleis[0].empty(); }

  // Whether the stop takes part in an overlap.
  bool Konflikt(uint32_t h) const { return KonfliktFlag[h] != 0; }
  // Every overlap, by track, then by the time of its earlier stop.
  const std::vector<RBelegungsUeberlappung> &Ueberlappungen() const { return Ueberlappungen_; }
  // Track 0: the stops at bad places (never in conflict).
  const RGleisSumme &Summe(uint16_t gleis) const { return Summen[gleis]; }

  // The stop's time span as drawn, within 0..1440: a missing time is taken as
  // the other one, a departure before the arrival spans from it to the arrival.
  static void Spanne(const RBelegungsHalt &h, int &von, int &bis);
  // Per mille of the day, rounded to the nearest.
  static int Promille(int minuten) { return (minuten * 1000 + MinutenProTag / 2) / MinutenProTag; }

 private:
  TBelegungsDaten D;
  std::vector<std::vector<uint32_t>> ProGleis;
  std::vector<uint8_t> KonfliktFlag;
  std::vector<RBelegungsUeberlappung> Ueberlappungen_;
  std::vector<RGleisSumme> Summen;
};

// Collects the stations and the stops of a whole plan, train by train, into
// one TBelegungsDaten per station.
class TBelegungsSammler {
 public:
  // Station bf (1..) with its tracks; stations come before the trains.
  void Bahnhof(uint16_t bf, std::string name, std::string kurzName, std::vector<RBelegungsGleis> gleise);
  // Starts train nr with all its waypoints to follow.
  void Zug(uint16_t nr, std::string name, uint8_t regler, uint16_t waypoints);
  // Waypoint datum of the train started last; bf 0 or unknown: none of the stations.
  void Waypoint(uint16_t bf, uint16_t datum, uint16_t gleis, int16_t an, int16_t ab);
  // The station data gathered (station n at n - 1), handed over.
  std::vector<TBelegungsDaten> Fertig() { return std::move(B); }

 private:
  std::vector<TBelegungsDaten> B;
  RBelegungsZug Offen;
  uint32_t Lauf = 0;  // counts the trains started
  // Per station: the train that came there last (its Lauf) and its index there.
  std::vector<std::pair<uint32_t, uint32_t>> ZugIndex;
};

// Every station of a plan with its stops, read through the plan's interface:
// p.Bahnhoefe() and p.Zuege() count them, p.BahnhofLesen(bf, name, kurzName,
// gleise) and p.ZugLesen(nr, name, regler, waypoints) read one (waypoints: a
// Plan::TWaypoints, a vector of records with Ort.Knoten, Ort.Gleis, anZeit, abZeit).
template <class Plan>
std::vector<TBelegungsDaten> BelegungSammeln(Plan &p) {
  TBelegungsSammler s;
  const int n = p.Bahnhoefe();
  for (int bf = 1; bf <= n; ++bf) {
    std::string name, kurz;
    std::vector<RBelegungsGleis> gleise;
    p.BahnhofLesen(static_cast<uint16_t>(bf), name, kurz, gleise);
    s.Bahnhof(static_cast<uint16_t>(bf), std::move(name), std::move(kurz), std::move(gleise));
  }
  const int k = p.Zuege();
  typename Plan::TWaypoints wps;
  for (int nr = 1; nr <= k; ++nr) {
    std::string name;
    uint8_t regler = 0;
    p.ZugLesen(static_cast<uint16_t>(nr), name, regler, wps);
    s.Zug(static_cast<uint16_t>(nr), std::move(name), regler, static_cast<uint16_t>(wps.size()));
    for (std::size_t j = 0; j < wps.size(); ++j)
      s.Waypoint(wps[j].Ort.Knoten, static_cast<uint16_t>(j + 1), wps[j].Ort.Gleis, wps[j].anZeit, wps[j].abZeit);
  }
  std::vector<TBelegungsDaten> b = s.Fertig();
  b.resize(static_cast<std::size_t>(n));
  return b;
}
