/*
 * Builds a plan from a source that a reader has already turned into stations, routes and trains,
 * and writes a report line for most things it has to change or drop. Aufbau does the work in a
 * fixed order: the routes become a tree of edges, its largest connected part is kept, and
 * stations, positions and lines are made from it before the trains are added. Later steps share
 * the arrays that the earlier ones fill, indexed by source station, edge or route. Trains run on a
 * clock that continues past midnight until they are cut into single days. Texts stay UTF-8 for the
 * report and become Windows-1252 in the plan.
 */
#include "importplan.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>
#include <unordered_map>
#include <unordered_set>

#include "cp1252.h"
#include "planbahnhof.h"
#include "texttools.h"
#include "zeit.h"

// Control characters are replaced after the conversion, byte by byte. The cast to unsigned char
// matters: where char is signed, letters above 0x7F would be negative and would pass for control
// characters.
void TImportBericht::Dazu(std::string_view utf8) {
  std::string z = cp1252::fromUtf8(utf8);
  for (char &c : z)
    if (c == '\r' || c == '\n' || c == '\t')
      c = ' ';
    else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
      c = '?';
  Zeilen_.push_back(std::move(z));
}

TImportFormat ImportFormatVonDateiname(std::string_view dateiname) {
  const std::size_t punkt = dateiname.rfind('.');
  // A slash after the last dot means that the dot belongs to a directory: "plan.xml/daten" has no
  // extension.
  if (punkt == std::string_view::npos || dateiname.find('/', punkt) != std::string_view::npos)
    return TImportFormat::Keines;
  std::string ext(dateiname.substr(punkt + 1));
  for (char &c : ext)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  if (ext == "fpl") return TImportFormat::FPLedit;
  if (ext == "xml") return TImportFormat::JMRI;
  return TImportFormat::Keines;
}

namespace {

std::string Zitat(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Runs of blanks and line breaks become one space; no blanks at either end.
std::string Einzeilig(std::string_view s) {
  std::string aus;
  aus.reserve(s.size());
  bool leer = false;
  for (char c : s) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f') {
      leer = true;
      continue;
    }
    // A blank is written only when another character follows and something stands before it, which
    // keeps both ends free of blanks.
    if (leer && !aus.empty()) aus += ' ';
    leer = false;
    aus += c;
  }
  return aus;
}

// Windows-1252 of a line of text; control characters and the five bytes the
// code page leaves undefined become "?" like the characters it lacks.
std::string Darstellbar(std::string_view utf8, bool &verlustfrei) {
  // The caller decides whether a loss is worth a message; this function just clears the flag when
  // it replaces a byte itself.
  std::string s = cp1252::fromUtf8(utf8, &verlustfrei);
  for (char &c : s) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20 || b == 0x7F || b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D) {
      c = '?';
      verlustfrei = false;
    }
  }
  return s;
}

// Minutes on the running clock as the time of their day, "8h 05min".
std::string Uhr(int t) { return Zeit2hmin(t < 0 ? t : t % 1440, true); }

// Tells which stations are already connected while edges are added. Each station starts as its own
// root, and Wurzel shortens the chains as it climbs them, so later searches are quick.
struct UnionFind {
  explicit UnionFind(std::size_t n) : p(n) { std::iota(p.begin(), p.end(), 0); }
  int Wurzel(int x) {
    while (p[x] != x) x = p[x] = p[p[x]];
    return x;
  }
  // False means that a and b were connected before, so an edge between them would close a cycle.
  // The smaller root wins, which makes the root of a part its lowest station index, whatever the
  // order of the edges.
  bool Vereinen(int a, int b) {
    a = Wurzel(a);
    b = Wurzel(b);
    if (a == b) return false;
    p[std::max(a, b)] = std::min(a, b);
    return true;
  }
  std::vector<int> p;
};

struct Kante {
  int a, b;       // a before b on its route (lower km)
  int route;      // index into Routen
  double laenge;  // km difference on that route
};

// Both directions give the same key: 5 and 2, like 2 and 5, put 2 in the upper and 5 in the lower
// 32 bits.
uint64_t Schluessel(int a, int b) {
  if (a > b) std::swap(a, b);
  return (static_cast<uint64_t>(static_cast<uint32_t>(a)) << 32) | static_cast<uint32_t>(b);
}

// A stop or pass-through on the running clock, where 1450 is ten past midnight on the second day.
// gleis 0 means that the source chose no track.
struct Wegpunkt {
  int bf;  // source station index
  int an, ab;
  uint16_t gleis;
};

class Aufbau {
 public:
  // q, plan and bericht are held by reference and must outlive the object.
  Aufbau(const TImportQuelle &q, TFahrplanDaten &plan, TImportBericht &bericht)
      : q_(q), plan_(plan), b_(bericht), n_(static_cast<int>(q.Bahnhoefe.size())) {}

  // The order is binding. Kanten finds edges and parts, Teile chooses the part, Bahnhoefe gives
  // out the plan numbers that Lagen, Linien and the trains use, and Baum must stand before Zug
  // looks for paths.
  void Los() {
    plan_.ReInit();
    Kanten();
    Teile();
    Bahnhoefe();
    Lagen();
    Linien();
    Baum();
    for (std::size_t i = 0; i < q_.Zuege.size(); ++i) Zug(q_.Zuege[i], i);
    plan_.ResetCheck();
  }

 private:
  const std::string &BfName(int i) const { return q_.Bahnhoefe[i].Name; }
  std::string RoutenName(int r) const { return q_.Routen[r].Name; }

  // Takes the edges route by route, so an earlier route wins over a later one. An edge is accepted
  // if it joins two parts that were separate; this keeps the network a tree.
  void Kanten() {
    UnionFind uf(static_cast<std::size_t>(n_));
    linie_.assign(q_.Routen.size(), true);
    for (std::size_t r = 0; r < q_.Routen.size(); ++r) {
      const TImportRoute &ro = q_.Routen[r];
      // One line per route and kind: the first edge, and how many more.
      std::string doppelt, kreis;
      int doppeltMehr = 0, kreisMehr = 0;
      for (std::size_t i = 1; i < ro.Bahnhoefe.size(); ++i) {
        const int a = ro.Bahnhoefe[i - 1], b = ro.Bahnhoefe[i];
        // Neighbours that are the same station or lie outside the source's list give no edge.
        if (a == b || a < 0 || b < 0 || a >= n_ || b >= n_) continue;
        const uint64_t k = Schluessel(a, b);
        // The connection exists already, so the route keeps its right to a line: its path through
        // the tree is complete. An edge that would close a cycle is different, because the route
        // is then broken.
        if (kanteVon_.count(k) != 0) {
          if (doppelt.empty())
            doppelt = BfName(a) + " – " + BfName(b);
          else
            ++doppeltMehr;
          continue;
        }
        if (!uf.Vereinen(a, b)) {
          // Kept for Zug, which tells the user when a train used this connection.
          entfallen_.insert(k);
          if (kreis.empty())
            kreis = BfName(a) + " – " + BfName(b);
          else
            ++kreisMehr;
          linie_[r] = false;
          continue;
        }
        kanteVon_[k] = static_cast<int>(kanten_.size());
        // The order a, b is the route's direction, which Gleis needs to tell forward from opposite
        // running. The length is made positive even if the kilometres fall.
        kanten_.push_back({a, b, static_cast<int>(r), std::fabs(ro.Km[i] - ro.Km[i - 1])});
      }
      if (!doppelt.empty())
        b_.Dazu(
            "Strecke " + Zitat(ro.Name) + ": Die Verbindung " + doppelt +
            (doppeltMehr > 0 ? " und " + std::to_string(doppeltMehr) + " weitere bestehen" : std::string(" besteht")) +
            " schon durch eine frühere Strecke und " + (doppeltMehr > 0 ? "werden" : "wird") + " nur einmal angelegt.");
      if (!kreis.empty())
        b_.Dazu("Strecke " + Zitat(ro.Name) + ": Die Verbindung " + kreis +
                (kreisMehr > 0 ? " und " + std::to_string(kreisMehr) + " weitere würden" : std::string(" würde")) +
                " das Streckennetz zu einem Kreis schließen und " + (kreisMehr > 0 ? "entfallen" : "entfällt") +
                "; die Strecke erhält keine Linie.");
    }
    // The roots are read after the last route, since every further edge could still have joined
    // two parts.
    wurzel_.resize(static_cast<std::size_t>(n_));
    for (int i = 0; i < n_; ++i) wurzel_[i] = uf.Wurzel(i);
  }

  // Keeps the largest connected part (the first one of equal size).
  void Teile() {
    behalten_.assign(static_cast<std::size_t>(n_), false);
    // Without stations there is no wurzel_[0] to begin with.
    if (n_ == 0) return;
    std::vector<int> groesse(static_cast<std::size_t>(n_), 0);
    for (int i = 0; i < n_; ++i) ++groesse[wurzel_[i]];
    int best = wurzel_[0];
    for (int i = 0; i < n_; ++i)
      if (groesse[wurzel_[i]] > groesse[best]) best = wurzel_[i];
    std::string weg;
    int anzahl = 0;
    for (int i = 0; i < n_; ++i) {
      behalten_[i] = wurzel_[i] == best;
      if (behalten_[i]) continue;
      // All dropped stations are counted, but just the first ten are named, so the line stays
      // readable.
      if (++anzahl <= 10) weg += (anzahl > 1 ? ", " : "") + BfName(i);
    }
    if (anzahl > 10) weg += ", …";
    if (anzahl > 0)
      b_.Dazu("Das Streckennetz ist nicht zusammenhängend: " + std::to_string(anzahl) +
              (anzahl == 1 ? " Bahnhof ohne Verbindung zum übrigen Netz entfällt: "
                           : " Bahnhöfe ohne Verbindung zum übrigen Netz entfallen: ") +
              weg + ".");
  }

  // The short name made from the name; one that another station has already
  // gets the lowest number that makes it distinct ("Brgst2").
  std::string EindeutigerKurzname(const std::string &name, std::unordered_set<std::string> &vergeben) {
    const std::string basis = CreateKurzname(name);
    std::string kurz = basis;
    // insert tests the name and reserves it in one step, and a taken name leads to the next
    // number.
    for (unsigned n = 2; !vergeben.insert(kurz).second && n < 100000; ++n) {
      const std::string zahl = std::to_string(n);
      // The base is cut far enough for base and number to fit into MaxKurzName together; a
      // two-digit number costs it up to two characters. The inner min keeps the unsigned
      // subtraction from going below zero.
      kurz = basis.substr(0, std::min(basis.size(), MaxKurzName - std::min(zahl.size(), MaxKurzName))) + zahl;
    }
    // The names are in Windows-1252 here, while Dazu expects UTF-8.
    if (kurz != basis)
      b_.Dazu("Der Bahnhof " + Zitat(cp1252::toUtf8(name)) + " heißt kurz " + Zitat(cp1252::toUtf8(kurz)) + ", da " +
              Zitat(cp1252::toUtf8(basis)) + " schon vergeben ist.");
    return kurz;
  }

  void Bahnhoefe() {
    std::unordered_set<std::string> kurznamen;
    // 0 means that the station is not in the plan; the numbers given out by the graph start at 1.
    nummer_.assign(static_cast<std::size_t>(n_), 0);
    std::vector<uint16_t> grad(static_cast<std::size_t>(n_), 0);
    for (const Kante &k : kanten_) {
      ++grad[k.a];
      ++grad[k.b];
    }
    for (int i = 0; i < n_; ++i) {
      if (!behalten_[i]) continue;
      const TImportBahnhof &q = q_.Bahnhoefe[i];
      auto knoten = std::make_unique<Tnode>();
      const uint16_t nr = plan_.NetzGraph.KnotenArrayAppend(std::move(knoten));
      if (nr == 0) {  // the list is full: the readers keep below its limit
        // Clearing the flag makes the edges, the paths and the trains skip this station as well.
        behalten_[i] = false;
        continue;
      }
      nummer_[i] = nr;
      std::string name = ImportName(q.Name, MaxBahnhofsName, "Bahnhof", b_);
      if (name.empty()) {
        name = "Bahnhof " + std::to_string(nr);
        b_.Dazu("Ein Bahnhof ohne Namen heißt jetzt " + Zitat(name) + ".");
      }
      RBahnhofsDaten d{};
      FeldSetzen(d.Name, name);
      FeldSetzen(d.KurzName, EindeutigerKurzname(name, kurznamen));
      // A terminus has one edge and still gets 2, while a junction with three edges gets 3.
      d.Strecken = std::max<uint16_t>(2, grad[i]);
      d.ReglerFarben = q_.Reglerfarben != 0 ? q_.Reglerfarben : StandardReglerFarben;
      plan_.SetBahnhofsDaten(nr, d);
      // A station without tracks in the source gets one, named "1".
      if (q.Gleise.empty()) plan_.KnotenAppendGleis(nr, "1", 0);
      for (std::size_t g = 0; g < q.Gleise.size(); ++g) {
        std::string bez = ImportName(q.Gleise[g], MaxGleisBezeichnung, "Gleis", b_);
        if (bez.empty()) bez = std::to_string(g + 1);
        // Stopping at the first refusal, instead of trying the next name, keeps track numbers
        // equal to positions in q.Gleise. Gleis checks a choice against the number of tracks that
        // were really added.
        if (plan_.KnotenAppendGleis(nr, bez, 0) != 0) break;
      }
      if (!q.Info.empty()) {
        std::string info;
        for (std::size_t z = 0; z < q.Info.size(); ++z) {
          if (z > 0) info += "\r\n";
          // Characters lost in an info text are not reported, unlike those in names, so the flag
          // is thrown away.
          bool egal = true;
          info += Darstellbar(Einzeilig(q.Info[z]), egal);
        }
        plan_.KnotenSetInfo(nr, info);
      }
    }
    // The edges come after all the stations, because both ends need their node in the graph.
    for (const Kante &k : kanten_)
      if (behalten_[k.a] && behalten_[k.b])
        plan_.NetzGraph.KantenArrayAppend(plan_.NetzGraph.GetKnoten(nummer_[k.a]),
                                          plan_.NetzGraph.GetKnoten(nummer_[k.b]));
    plan_.NetzVeraendert();
  }

  // Rounds to five decimals, so 0.123456 becomes 0.12346.
  static float Gerundet(double v) { return static_cast<float>(std::nearbyint(v * 100000.0) / 100000.0); }

  void Lagen() {
    std::vector<double> x(static_cast<std::size_t>(n_), 0.0), y(static_cast<std::size_t>(n_), 0.0);
    // The source's own positions are used if every kept station has one. A single gap switches the
    // whole network to positions from the kilometres, so the two kinds are not mixed.
    bool alle = n_ > 0;
    for (int i = 0; i < n_; ++i)
      if (behalten_[i] && !q_.Bahnhoefe[i].HatLage) alle = false;
    if (alle) {
      for (int i = 0; i < n_; ++i) {
        x[i] = q_.Bahnhoefe[i].LageX;
        y[i] = q_.Bahnhoefe[i].LageY;
      }
      // The axes are scaled separately: the network fills the window in both directions and its
      // proportions may change.
      Skalieren(x);
      Skalieren(y);
    } else {
      // x from the km of the routes, a later route continuing from a station
      // already placed; one row per route that placed a station.
      std::vector<bool> gesetzt(static_cast<std::size_t>(n_), false);
      std::vector<int> zeile(static_cast<std::size_t>(n_), 0);
      std::vector<bool> fertig(q_.Routen.size(), false);
      int zeilen = 0;
      // Places the stations of route r that have no position yet, shifting their kilometres by
      // versatz. Stations placed earlier keep theirs. The row number goes up only if the route
      // placed something, so no row stays empty.
      auto platzieren = [&](std::size_t r, double versatz) {
        const TImportRoute &ro = q_.Routen[r];
        fertig[r] = true;
        bool neu = false;
        for (std::size_t i = 0; i < ro.Bahnhoefe.size(); ++i) {
          const int bf = ro.Bahnhoefe[i];
          if (bf < 0 || bf >= n_ || gesetzt[bf]) continue;
          gesetzt[bf] = true;
          x[bf] = ro.Km[i] + versatz;
          zeile[bf] = zeilen;
          neu = true;
        }
        if (neu) ++zeilen;
      };
      // Routes in order; each one placed pulls in the routes that share a
      // station with it.
      std::vector<std::vector<std::pair<int, std::size_t>>> routenVon(static_cast<std::size_t>(n_));
      for (std::size_t r = 0; r < q_.Routen.size(); ++r)
        for (std::size_t i = 0; i < q_.Routen[r].Bahnhoefe.size(); ++i) {
          const int bf = q_.Routen[r].Bahnhoefe[i];
          if (bf >= 0 && bf < n_) routenVon[bf].push_back({static_cast<int>(r), i});
        }
      std::vector<std::size_t> schlange;
      std::vector<bool> besucht(static_cast<std::size_t>(n_), false);
      for (std::size_t r0 = 0; r0 < q_.Routen.size(); ++r0) {
        if (fertig[r0]) continue;
        // Reached by the first route of each group that shares no station with the routes before;
        // such a group starts without a shift.
        platzieren(r0, 0.0);
        schlange.assign(1, r0);
        // The list grows while it is walked, hence the index instead of an iterator.
        for (std::size_t s = 0; s < schlange.size(); ++s)
          for (int bf : q_.Routen[schlange[s]].Bahnhoefe) {
            if (bf < 0 || bf >= n_ || besucht[bf]) continue;
            besucht[bf] = true;
            for (const auto &[r, i] : routenVon[bf]) {
              if (fertig[r]) continue;
              // The shift puts the shared station where it already is. If it has x 10 and lies at
              // km 4 of the new route, the shift is 6, and a station at km 7 of that route gets x
              // 13.
              platzieren(static_cast<std::size_t>(r), x[bf] - q_.Routen[r].Km[i]);
              schlange.push_back(static_cast<std::size_t>(r));
            }
          }
      }
      // Rows are spread over 0.2..0.8: three rows lie at 0.2, 0.5 and 0.8. These values are in
      // range already, so y is not scaled; a single row lies in the middle, which also avoids
      // dividing by zero.
      for (int i = 0; i < n_; ++i) y[i] = zeilen <= 1 ? 0.5 : 0.2 + 0.6 * zeile[i] / (zeilen - 1);
      Skalieren(x);
    }
    for (int i = 0; i < n_; ++i)
      if (nummer_[i] != 0) plan_.SetBahnhofsRelPunkt(nummer_[i], RRelPunkt{Gerundet(x[i]), Gerundet(y[i])});
  }

  // Scales the values of the kept stations into 0.05..0.95 (all equal: 0.5).
  void Skalieren(std::vector<double> &v) const {
    double lo = 0, hi = 0;
    bool erster = true;
    for (int i = 0; i < n_; ++i) {
      // Dropped stations and values that are not finite must not stretch the range.
      if (!behalten_[i] || !std::isfinite(v[i])) continue;
      lo = erster ? v[i] : std::min(lo, v[i]);
      hi = erster ? v[i] : std::max(hi, v[i]);
      erster = false;
    }
    for (int i = 0; i < n_; ++i) {
      // For the values 0, 5 and 20 the results are 0.05, 0.275 and 0.95. The clamp catches dropped
      // stations, whose values may lie outside the range of the kept ones.
      if (!std::isfinite(v[i]) || !(hi - lo > 1e-9))
        v[i] = 0.5;
      else
        v[i] = std::clamp(0.05 + 0.9 * (v[i] - lo) / (hi - lo), 0.0, 1.0);
    }
  }

  // Gives each suitable route a line from its first to its last station.
  void Linien() {
    unsigned farbe = 0;
    for (std::size_t r = 0; r < q_.Routen.size(); ++r) {
      const TImportRoute &ro = q_.Routen[r];
      if (!linie_[r]) continue;
      int erster = -1, letzter = -1;
      bool ganz = true;
      for (int bf : ro.Bahnhoefe) {
        if (bf < 0 || bf >= n_ || !behalten_[bf]) {
          ganz = false;
          continue;
        }
        if (erster < 0) erster = bf;
        letzter = bf;
      }
      // A route with a dropped station, or one that ends where it began, has no usable pair of
      // ends.
      if (!ganz || erster < 0 || erster == letzter) continue;
      if (farbe >= static_cast<unsigned>(MaxImportLinien)) {
        b_.Dazu("Strecke " + Zitat(ro.Name) + " erhält keine Linie: Ein Fahrplan hat höchstens sechs Linien.");
        continue;
      }
      std::string name = ImportName(ro.Name, maxLinienName, "Linie", b_);
      if (name.empty()) name = "Strecke " + std::to_string(farbe + 1);
      // The colour advances only when the line was accepted, so a refused route leaves its colour
      // to the next one.
      if (plan_.LinieDazu(nummer_[erster], nummer_[letzter], name, farbe) == 1) ++farbe;
    }
  }

  // Parents of the tree from the first kept station, for paths between stations.
  void Baum() {
    eltern_.assign(static_cast<std::size_t>(n_), -1);
    tiefe_.assign(static_cast<std::size_t>(n_), -1);
    std::vector<std::vector<int>> nachbarn(static_cast<std::size_t>(n_));
    for (std::size_t e = 0; e < kanten_.size(); ++e) {
      const Kante &k = kanten_[e];
      if (!behalten_[k.a] || !behalten_[k.b]) continue;
      nachbarn[k.a].push_back(static_cast<int>(e));
      nachbarn[k.b].push_back(static_cast<int>(e));
    }
    std::vector<int> schlange;
    for (int s = 0; s < n_; ++s) {
      if (!behalten_[s] || tiefe_[s] >= 0) continue;
      tiefe_[s] = 0;
      schlange.assign(1, s);
      // A breadth-first walk: each station gets its depth and its parent from the station through
      // which it was first reached.
      for (std::size_t i = 0; i < schlange.size(); ++i) {
        const int v = schlange[i];
        for (int e : nachbarn[v]) {
          const int w = kanten_[e].a == v ? kanten_[e].b : kanten_[e].a;
          if (tiefe_[w] >= 0) continue;
          tiefe_[w] = tiefe_[v] + 1;
          eltern_[w] = v;
          schlange.push_back(w);
        }
      }
    }
    // Ancestors 2^k steps up, for path lengths without walking the path.
    hoch_.assign(1, std::vector<int>(eltern_));
    // There are enough levels for the deepest possible tree: 5 stations give steps of 1, 2 and 4.
    for (int k = 1; (1 << k) < std::max(n_, 2); ++k) {
      const std::vector<int> &vor = hoch_.back();
      std::vector<int> neu(static_cast<std::size_t>(n_), -1);
      // 2^k steps are made of two jumps of 2^(k-1), both read from the level before.
      for (int v = 0; v < n_; ++v) neu[v] = vor[v] < 0 ? -1 : vor[vor[v]];
      hoch_.push_back(std::move(neu));
    }
    // Done after all levels are built, because the loop above needs -1 to see the end. eltern_
    // keeps its -1 at the root.
    for (std::vector<int> &stufe : hoch_)
      for (int v = 0; v < n_; ++v)
        if (stufe[v] < 0) stufe[v] = v;  // above the root stays at the root
  }

  // Number of edges on the tree path from s to t; -1 when there is none.
  int Abstand(int s, int t) const {
    if (tiefe_[s] < 0 || tiefe_[t] < 0) return -1;
    int a = s, b = t;
    if (tiefe_[a] < tiefe_[b]) std::swap(a, b);
    // First the deeper station climbs to the depth of the other, largest steps first. From depth 7
    // to depth 2 it takes 4, skips 2 and takes 1.
    for (std::size_t k = hoch_.size(); k-- > 0;)
      if (tiefe_[a] - (1 << k) >= tiefe_[b]) a = hoch_[k][a];
    if (a != b) {
      // Both climb as long as their ancestors differ, which ends just below the common one; the
      // step to the parent then reaches it.
      for (std::size_t k = hoch_.size(); k-- > 0;)
        if (hoch_[k][a] != hoch_[k][b]) {
          a = hoch_[k][a];
          b = hoch_[k][b];
        }
      a = eltern_[a];
      b = eltern_[b];
    }
    if (a != b || a < 0) return -1;
    // With depths 3 and 4 and a common ancestor at depth 1 the path has 3 + 4 - 2 = 5 edges.
    return tiefe_[s] + tiefe_[t] - 2 * tiefe_[a];
  }

  // The stations of the tree path from s to t, both included; empty when none.
  std::vector<int> Pfad(int s, int t) const {
    // vorn collects the climb from s and hinten the climb from t. The second is appended in
    // reverse behind the common ancestor, so the result reads from s to t.
    std::vector<int> vorn, hinten;
    if (tiefe_[s] < 0 || tiefe_[t] < 0) return {};
    int a = s, b = t;
    while (tiefe_[a] > tiefe_[b]) {
      vorn.push_back(a);
      a = eltern_[a];
    }
    while (tiefe_[b] > tiefe_[a]) {
      hinten.push_back(b);
      b = eltern_[b];
    }
    while (a != b) {
      if (a < 0 || b < 0) return {};
      vorn.push_back(a);
      hinten.push_back(b);
      a = eltern_[a];
      b = eltern_[b];
    }
    vorn.push_back(a);
    vorn.insert(vorn.end(), hinten.rbegin(), hinten.rend());
    return vorn;
  }

  // Distance between two neighbouring stations.
  double Laenge(int a, int b) const {
    const auto it = kanteVon_.find(Schluessel(a, b));
    return it == kanteVon_.end() ? 0.0 : kanten_[it->second].laenge;
  }

  // The track of station bf for a train leaving it towards the neighbour (or,
  // ankunft, arriving from it): the source's choice, else the choice of the
  // edge's route for that direction, else the station's.
  uint16_t Gleis(int bf, int nachbar, bool ankunft, uint16_t gewaehlt) const {
    const TImportBahnhof &q = q_.Bahnhoefe[bf];
    const int anzahl = plan_.GetAnzahlGleise(nummer_[bf]);
    // A choice beyond the tracks the station really has is ignored, and the rules below decide.
    if (gewaehlt != 0 && gewaehlt <= anzahl) return gewaehlt;
    uint16_t g = q.GleisVor;
    const auto it = kanteVon_.find(Schluessel(bf, nachbar));
    if (it != kanteVon_.end()) {
      const Kante &k = kanten_[it->second];
      // The train runs forward if it leaves the edge's first station or arrives at its second. On
      // an edge from A to B a departure from B is opposite running.
      const bool vor = ankunft ? k.b == bf : k.a == bf;
      g = vor ? q.GleisVor : q.GleisGegen;
      const int routenNr = q_.Routen[k.route].Nummer;
      // RoutenGleise refers to a route by its Nummer, which need not be the index in Routen. An
      // entry of 0 leaves the station's own track in force.
      for (const TImportBahnhof::RoutenGleis &rg : q.RoutenGleise)
        if (rg.Route == routenNr) {
          const uint16_t r = vor ? rg.Vor : rg.Gegen;
          if (r != 0) g = r;
        }
    }
    // Anything outside the existing tracks becomes track 1, which a station normally has because
    // Bahnhoefe adds at least one.
    return g >= 1 && g <= anzahl ? g : 1;
  }

  void Zug(const TImportZug &z, std::size_t index) {
    const std::string zn = Zitat(z.Name);
    // Stops on stations of the plan; two in a row at one station become one.
    std::vector<TImportHalt> h;
    int ausserhalb = 0;
    for (const TImportHalt &x : z.Halte) {
      if (x.Bahnhof < 0 || x.Bahnhof >= n_ || !behalten_[x.Bahnhof]) {
        ++ausserhalb;
        continue;
      }
      // The merged stop keeps the first arrival and takes the last departure; the first track
      // chosen stays. It also applies when a dropped stop lay between the two.
      if (!h.empty() && h.back().Bahnhof == x.Bahnhof) {
        b_.Dazu("Zug " + zn + ": Zwei Halte nacheinander in " + BfName(x.Bahnhof) + " werden zu einem.");
        h.back().Ab = x.Ab;
        if (h.back().Gleis == 0) h.back().Gleis = x.Gleis;
        continue;
      }
      h.push_back(x);
    }
    if (ausserhalb > 0)
      b_.Dazu("Zug " + zn + ": " + std::to_string(ausserhalb) +
              (ausserhalb == 1 ? " Halt in einem Bahnhof außerhalb des Streckennetzes entfällt."
                               : " Halte in Bahnhöfen außerhalb des Streckennetzes entfallen."));
    // A train over an edge that closed a cycle now runs along the tree.
    if (!entfallen_.empty()) {
      // The source's full way is preferred, since it also names stations passed without a stop;
      // otherwise the stops stand in for it.
      std::vector<int> weg = z.Weg;
      if (weg.empty())
        for (const TImportHalt &x : h) weg.push_back(x.Bahnhof);
      for (std::size_t i = 1; i < weg.size(); ++i) {
        const int a = weg[i - 1], b = weg[i];
        if (a < 0 || b < 0 || a >= n_ || b >= n_ || entfallen_.count(Schluessel(a, b)) == 0) continue;
        b_.Dazu("Zug " + zn + ": Die Verbindung " + BfName(a) + " – " + BfName(b) +
                " entfällt; der Zug fährt dort über das übrige Streckennetz.");
        // One message per train is enough, even if it used several dropped connections.
        break;
      }
    }
    if (h.size() < 2) {
      b_.Dazu("Zug " + zn + " entfällt: " +
              (h.empty() ? std::string("Er hat keinen Halt mit Zeit.")
                         : "Er hat nur einen Halt (" + BfName(h[0].Bahnhof) + "); ein Zug braucht mindestens zwei."));
      return;
    }
    if (h.front().An != h.front().Ab) {
      b_.Dazu("Zug " + zn + ": Die Ankunft " + Uhr(h.front().An) + " in " + BfName(h.front().Bahnhof) +
              " entfällt; ein Zug beginnt mit seiner Abfahrt.");
      h.front().An = h.front().Ab;
    }
    if (h.back().An != h.back().Ab) {
      b_.Dazu("Zug " + zn + ": Die Abfahrt " + Uhr(h.back().Ab) + " in " + BfName(h.back().Bahnhof) +
              " entfällt; ein Zug endet mit seiner Ankunft.");
      h.back().Ab = h.back().An;
    }

    // Once the plan is full no more trains are built, but the messages above still appear.
    if (voll_) return;
    // Every station between two stops becomes a pass-through waypoint: the
    // length of the run is known before it is built.
    std::size_t laenge = 1;
    // Counting costs little compared with building the path, and the loop ends as soon as the
    // limit is passed. The count is an upper limit, as pass-throughs left out below for lack of
    // time are included.
    for (std::size_t i = 1; i < h.size() && laenge <= MaxWaypoints; ++i) {
      const int d = Abstand(h[i - 1].Bahnhof, h[i].Bahnhof);
      laenge += d > 0 ? static_cast<std::size_t>(d) : 1;
    }
    if (laenge > MaxWaypoints) {
      b_.Dazu("Zug " + zn + " entfällt: Er hätte mehr als " + std::to_string(MaxWaypoints) +
              " Halte und Durchfahrten.");
      return;
    }
    std::vector<Wegpunkt> w;
    w.push_back({h[0].Bahnhof, h[0].An, h[0].Ab, h[0].Gleis});
    for (std::size_t i = 1; i < h.size(); ++i) {
      const TImportHalt &von = h[i - 1], &nach = h[i];
      const std::vector<int> p = Pfad(von.Bahnhof, nach.Bahnhof);
      const int m = p.size() >= 2 ? static_cast<int>(p.size()) - 2 : 0;
      if (m > 0) {
        const int spanne = nach.An - von.Ab;
        // Each pass-through needs a minute of its own strictly between departure and arrival.
        // Leaving at 600 and arriving at 603 leaves room for two, at 601 and 602, but not for
        // three.
        if (spanne < m + 1) {
          b_.Dazu("Zug " + zn + ": Zwischen " + BfName(von.Bahnhof) + " (ab " + Uhr(von.Ab) + ") und " +
                  BfName(nach.Bahnhof) + " (an " + Uhr(nach.An) + ") reicht die Zeit nicht für " + std::to_string(m) +
                  (m == 1 ? " Durchfahrt" : " Durchfahrten") + "; der Zug springt dort über Bahnhöfe.");
        } else {
          std::vector<double> d(p.size(), 0.0);
          for (std::size_t k = 1; k < p.size(); ++k) d[k] = d[k - 1] + Laenge(p[k - 1], p[k]);
          const double gesamt = d.back();
          int vorige = von.Ab;
          for (int k = 1; k <= m; ++k) {
            // Time is shared out by distance: from 600 to 610, a station after 2 of 8 km is passed
            // at 600 + 2.5, rounded to 603. If the whole path has no length, the stations are
            // spaced evenly.
            const double anteil = gesamt > 1e-9 ? d[k] / gesamt : static_cast<double>(k) / (m + 1);
            int t = von.Ab + static_cast<int>(std::floor(spanne * anteil + 0.5));
            // The two bounds keep the times rising and leave a minute for each station still to
            // come. From 600 to 603 with two pass-throughs, a first one near the end would round
            // to 603 and is pulled back to 601, so the second gets 602. The test of spanne above
            // ensures that the bounds do not cross.
            t = std::max(t, vorige + 1);
            t = std::min(t, nach.An - (m - k + 1));
            w.push_back({p[k], t, t, 0});
            vorige = t;
          }
        }
      }
      w.push_back({nach.Bahnhof, nach.An, nach.Ab, nach.Gleis});
    }

    // Tracks by the direction of running.
    std::vector<uint16_t> gleis(w.size());
    for (std::size_t j = 0; j < w.size(); ++j) {
      // A stop takes its track from the direction in which the train leaves; the last one has no
      // next station and uses the direction of arrival. There are at least two waypoints, so the
      // index j - 1 exists.
      if (j + 1 < w.size())
        gleis[j] = Gleis(w[j].bf, w[j + 1].bf, false, w[j].gleis);
      else
        gleis[j] = Gleis(w[j].bf, w[j - 1].bf, true, w[j].gleis);
    }

    Teilen(z, index, w, gleis);
  }

  // Splits the run at every midnight and adds the parts.
  void Teilen(const TImportZug &z, std::size_t index, const std::vector<Wegpunkt> &w,
              const std::vector<uint16_t> &gleis) {
    // Midnight itself belongs to both days: minute 1440 as an arrival ends the first day at 1440,
    // and as a departure it begins the second at 0.
    auto tagAn = [](int t) { return t <= 0 ? 0 : (t - 1) / 1440; };
    auto tagAb = [](int t) { return t < 0 ? 0 : t / 1440; };
    struct Teil {
      int tag;
      std::vector<RWaypoint> wp;
    };
    std::vector<Teil> teile;
    // Makes a plan waypoint whose times count from the start of day tag, so 1450 on day 1 becomes
    // 10.
    auto punkt = [&](std::size_t j, int an, int ab, int tag) {
      RWaypoint r{};
      r.Ort.Knoten = nummer_[w[j].bf];
      r.Ort.Gleis = gleis[j];
      r.anZeit = static_cast<int16_t>(std::clamp(an - 1440 * tag, 0, 1440));
      r.abZeit = static_cast<int16_t>(std::clamp(ab - 1440 * tag, 0, 1440));
      return r;
    };
    std::string zn = Zitat(z.Name);
    std::vector<std::string> verloren;
    int tag = tagAb(w[0].ab);
    teile.push_back({tag, {punkt(0, w[0].ab, w[0].ab, tag)}});
    for (std::size_t j = 1; j < w.size(); ++j) {
      const bool letzter = j + 1 == w.size();
      // The maximum with tag keeps the days from running backwards.
      const int ta = std::max(tagAn(w[j].an), tag);
      if (ta == tag) {
        const int tb = std::max(tagAb(w[j].ab), tag);
        if (!letzter && tb == tag) {
          teile.back().wp.push_back(punkt(j, w[j].an, w[j].ab, tag));
          continue;
        }
        // The train stands here over midnight, or ends here. With arrival 1430 and departure 1450
        // one part ends at 1430 and the next starts at the same station at minute 10, so no run is
        // lost.
        teile.back().wp.push_back(punkt(j, w[j].an, w[j].an, tag));
        if (letzter) break;
        tag = tb;
        teile.push_back({tag, {punkt(j, w[j].ab, w[j].ab, tag)}});
        continue;
      }
      // The run from j-1 to j passes midnight: it is lost.
      verloren.push_back(BfName(w[j - 1].bf) + " – " + BfName(w[j].bf));
      if (letzter) {
        tag = ta;
        // This part has a single waypoint and is dropped in the loop below, with a message.
        teile.push_back({tag, {punkt(j, w[j].an, w[j].an, tag)}});
        break;
      }
      // The new part starts with the departure, which may be on a later day than the arrival; the
      // arrival itself is not kept.
      tag = std::max(tagAb(w[j].ab), ta);
      teile.push_back({tag, {punkt(j, w[j].ab, w[j].ab, tag)}});
    }

    std::string basis = ImportName(z.Name, MaxImportZugName, "Zug", b_);
    if (basis.empty()) {
      basis = "Zug " + std::to_string(index + 1);
      b_.Dazu("Ein Zug ohne Namen heißt jetzt " + Zitat(basis) + ".");
    }
    const bool geteilt = teile.size() > 1;
    if (geteilt) {
      std::string namen;
      // The parts are named like "7/1 und 7/2", or "7/1, 7/2 und 7/3" for three.
      for (std::size_t i = 0; i < teile.size(); ++i)
        namen += (i == 0 ? "" : (i + 1 == teile.size() ? " und " : ", ")) + basis + "/" + std::to_string(i + 1);
      b_.Dazu("Zug " + zn + " fährt über Mitternacht und wird geteilt in " + cp1252::toUtf8(namen) + ".");
      for (const std::string &v : verloren) b_.Dazu("Zug " + zn + ": Die Fahrt " + v + " über Mitternacht entfällt.");
    } else if (teile[0].tag > 0) {
      b_.Dazu("Zug " + zn + " fährt ganz nach Mitternacht; seine Zeiten gelten für den einen Tag des Fahrplans.");
    }
    for (std::size_t i = 0; i < teile.size(); ++i) {
      const Teil &t = teile[i];
      // The number follows the position among all parts, so the others keep theirs when one is
      // dropped: 7/2 stays 7/2 without a 7/1.
      const std::string name = geteilt ? basis + "/" + std::to_string(i + 1) : basis;
      if (t.wp.size() < 2) {
        b_.Dazu("Zug " + Zitat(cp1252::toUtf8(name)) + " entfällt: Nach der Teilung bleibt nur ein Halt.");
        continue;
      }
      RZugDaten d{};
      d.Regler = z.Regler <= 15 ? z.Regler : 0;
      FeldSetzen(d.name, name);
      // A refusal by the plan is treated like a full list. voll_ keeps the message to one, and the
      // remaining parts and trains are left out.
      if (plan_.ZuegeGetAnzahl() >= MaxListenEintraege ||
          plan_.ZugHinzufuegen(t.wp.data(), static_cast<uint16_t>(t.wp.size()), d) != 0) {
        if (!voll_) b_.Dazu("Der Fahrplan kann keine weiteren Züge aufnehmen; die übrigen Züge entfallen.");
        voll_ = true;
        return;
      }
    }
  }

  const TImportQuelle &q_;
  TFahrplanDaten &plan_;
  TImportBericht &b_;
  const int n_;
  std::vector<Kante> kanten_;
  // Leads from the key made by Schluessel to the index in kanten_.
  std::unordered_map<uint64_t, int> kanteVon_;
  std::unordered_set<uint64_t> entfallen_;  // edges that would have closed a cycle
  // Per route, false once one of its edges would have closed a cycle.
  std::vector<bool> linie_;
  std::vector<int> wurzel_;
  std::vector<bool> behalten_;
  std::vector<uint16_t> nummer_;
  // Parent and depth in the tree; -1 marks the parent of a root and the depth of a dropped
  // station.
  std::vector<int> eltern_, tiefe_;
  std::vector<std::vector<int>> hoch_;
  bool voll_ = false;
};

}  // namespace

std::string ImportName(std::string_view utf8, std::size_t max, std::string_view was, TImportBericht &bericht) {
  const std::string einzeilig = Einzeilig(utf8);
  bool verlustfrei = true;
  std::string s = Darstellbar(einzeilig, verlustfrei);
  // The messages quote the name as the source has it, before any replacement, so that the user can
  // find it there.
  const std::string wer = std::string(was) + " " + Zitat(einzeilig) + ": ";
  if (!verlustfrei) bericht.Dazu(wer + "Zeichen, die Windows-1252 nicht kennt, sind durch \"?\" ersetzt.");
  if (s.find('_') != std::string::npos) {
    bericht.Dazu(wer + "\"_\" ist durch ein Leerzeichen ersetzt (Fahrplandateien lesen \"_\" als Leerzeichen).");
    // The replacement can create new runs or outer blanks, so they are joined again: "A_ B"
    // becomes "A B", and "_" alone becomes empty.
    s = Einzeilig(Ersetzen('_', ' ', s));
  }
  if (s.size() > max) {
    // The text is in Windows-1252 by now, one byte per character, so the cut cannot split a
    // letter. A blank left at the end by the cut is removed too. The result may be empty, and the
    // callers then put in a name of their own.
    s.resize(max);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    bericht.Dazu(wer + "auf " + std::to_string(max) + " Zeichen gekürzt.");
  }
  return s;
}

void ImportPlanAufbauen(const TImportQuelle &q, TFahrplanDaten &plan, TImportBericht &bericht) {
  Aufbau(q, plan, bericht).Los();
}
