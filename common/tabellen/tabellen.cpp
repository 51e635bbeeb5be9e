/*
 * Turns a plan into the driver's timetable of a train, the sheet of a station and the table of a
 * line. The constructor walks the plan once and builds an index of stops, timed stays and line
 * places; the table methods are const. The driver's timetable searches the stays for trains met,
 * the sheet reads the stops of its station, and the line table works from the plan alone. As the
 * index holds positions in the plan's lists, the plan must not change while the calculator is in
 * use.
 */
#include "tabellen.h"

#include <algorithm>
#include <tuple>

namespace tabellen {

namespace {

bool GueltigeZeit(TZeit t) { return t >= 0 && t <= 1440; }

int Vorzeichen(int v) { return (v > 0) - (v < 0); }

}  // namespace

const RBahnhof *RPlan::Bahnhof(uint16_t nr) const {
  if (nr == 0 || nr > Bahnhoefe.size()) return nullptr;
  return &Bahnhoefe[nr - 1];
}

std::string RPlan::BahnhofsName(uint16_t nr) const {
  const RBahnhof *b = Bahnhof(nr);
  return b ? b->Name : std::string("?");
}

std::string RPlan::GleisName(const RHalt &h) const {
  const RBahnhof *b = Bahnhof(h.Bahnhof);
  if (!b || h.Gleis == 0 || h.Gleis > b->Gleise.size()) return {};
  return b->Gleise[h.Gleis - 1];
}

const RLinie *RPlan::Linie(uint8_t farbe) const {
  for (const RLinie &l : Linien)
    if (l.Farbe == farbe) return &l;
  return nullptr;
}

// Each digit is cut out by division: 605 gives 1, 0, 0 and 5, so "10:05", and 1440 gives "24:00".
// t % 10 serves as the last minute digit because an hour is a multiple of ten minutes.
std::string ZeitText(TZeit t) {
  if (!GueltigeZeit(t)) return "--:--";
  char b[8];
  b[0] = static_cast<char>('0' + t / 600);
  b[1] = static_cast<char>('0' + t / 60 % 10);
  b[2] = ':';
  b[3] = static_cast<char>('0' + t % 60 / 10);
  b[4] = static_cast<char>('0' + t % 10);
  return std::string(b, 5);
}

std::string ReglerName(int regler) {
  static const char *const namen[6] = {"keine", "blau", "braun", "grau", "gelb", "violett"};
  if (regler >= 0 && regler < 6) return namen[regler];
  return "rf" + std::to_string(regler);
}

std::string LinienFarbName(int farbe) {
  static const char *const namen[6] = {"rot", "gr\xfcn", "blau", "t\xfcrkis", "gelb", "braun"};
  if (farbe >= 0 && farbe < 6) return namen[farbe];
  return "?";
}

const char *BegegnungsWort(TBegegnungsArt a) {
  switch (a) {
    case TBegegnungsArt::Kreuzung: return "Kreuzung";
    case TBegegnungsArt::Ueberholung:
      return "\xdc"
             "berholung";
    default: return "Begegnung";
  }
}

std::string BegegnungsText(const RBegegnung &b) {
  std::string zeit;
  if (b.an == KeineZeit)
    zeit = "ab " + ZeitText(b.ab);
  else if (b.ab == KeineZeit)
    zeit = "an " + ZeitText(b.an);
  else if (b.an == b.ab)
    zeit = ZeitText(b.an);
  else
    zeit = ZeitText(b.an) + "\x96" + ZeitText(b.ab);
  std::string t = std::string(BegegnungsWort(b.Art)) + " " + b.Name + " (";
  if (!b.Gleis.empty()) t += "Gl. " + b.Gleis + ", ";
  return t + zeit + ")";
}

// ---------------------------------------------------------------- index

namespace {

// One stay of a train in a station.
struct RBesuch {
  uint16_t Zug;    // 1-based
  uint16_t Halt;   // 0-based
  TZeit von, bis;  // the stay: departure only at the start, arrival only at the end
};

}  // namespace

struct TTabellenRechner::Index {
  std::vector<std::vector<RBesuch>> Besuche;  // per station (index = number), by von
  std::vector<int> LaengsterBesuch;           // per station
  std::vector<std::vector<int>> Position;     // per line, per station: 1-based place on the line, 0 = none
  // Every waypoint at a station, whatever its times: (train, waypoint), 0-based, in train order.
  std::vector<std::vector<std::pair<uint32_t, uint32_t>>> Halte;
};

namespace {

// The first stop counts from its departure and the last up to its arrival, so both shrink to one
// minute: an 600 and ab 605 give 600 to 605 midway, but 605 to 605 at the start. A train with a
// single stop uses ab for both ends.
void Aufenthalt(const RZug &z, std::size_t j, TZeit &von, TZeit &bis) {
  const RHalt &h = z.Halte[j];
  const bool erster = j == 0, letzter = j + 1 == z.Halte.size();
  von = erster ? h.ab : h.an;
  bis = letzter ? h.an : h.ab;
  if (erster && letzter) von = bis = h.ab;
}

}  // namespace

TTabellenRechner::TTabellenRechner(const RPlan &plan) : plan_(plan), index_(std::make_unique<Index>()) {
  // One slot more than there are stations lets the 1-based number index directly; slot 0 stays
  // empty.
  const std::size_t n = plan.Bahnhoefe.size() + 1;
  index_->Besuche.resize(n);
  index_->Halte.resize(n);
  index_->LaengsterBesuch.assign(n, 0);
  for (std::size_t z = 0; z < plan.Zuege.size(); ++z) {
    const RZug &zug = plan.Zuege[z];
    for (std::size_t j = 0; j < zug.Halte.size(); ++j) {
      const uint16_t b = zug.Halte[j].Bahnhof;
      if (b == 0 || b >= n) continue;
      // Entered before the times are checked, so the station sheet also lists stops with unusable
      // times; the stays below take valid ones that do not end before they begin.
      index_->Halte[b].emplace_back(static_cast<uint32_t>(z), static_cast<uint32_t>(j));
      TZeit von, bis;
      Aufenthalt(zug, j, von, bis);
      if (!GueltigeZeit(von) || !GueltigeZeit(bis) || bis < von) continue;
      index_->Besuche[b].push_back(RBesuch{static_cast<uint16_t>(z + 1), static_cast<uint16_t>(j), von, bis});
      index_->LaengsterBesuch[b] = std::max(index_->LaengsterBesuch[b], bis - von);
    }
  }
  // Buchfahrplan does a binary search on von, so this order is required; train and stop settle
  // ties.
  for (auto &l : index_->Besuche)
    std::sort(l.begin(), l.end(), [](const RBesuch &a, const RBesuch &b) {
      return std::tie(a.von, a.Zug, a.Halt) < std::tie(b.von, b.Zug, b.Halt);
    });
  for (const RLinie &l : plan.Linien) {
    std::vector<int> pos(n, 0);
    // Places count from 1 because 0 means not on the line. A station listed twice keeps its last
    // place.
    for (std::size_t i = 0; i < l.Bahnhoefe.size(); ++i)
      if (l.Bahnhoefe[i] < n) pos[l.Bahnhoefe[i]] = static_cast<int>(i + 1);
    index_->Position.push_back(std::move(pos));
  }
}

// Defined here because unique_ptr can destroy Index only where that type is complete.
TTabellenRechner::~TTabellenRechner() = default;

// ---------------------------------------------------------------- driver's timetable

namespace {

// The direction of the train at waypoint j along a line (its place numbers):
// +1, -1, or 0 when it does not run over the line there. The way out counts
// before the way in.
int Richtung(const RZug &z, std::size_t j, const std::vector<int> &pos) {
  auto p = [&](std::size_t k) {
    const uint16_t b = z.Halte[k].Bahnhof;
    return b < pos.size() ? pos[b] : 0;
  };
  const int hier = p(j);
  if (hier == 0) return 0;
  // Only the neighbouring waypoints count. At place 3 with the next stop at 5 the answer is +1; if
  // the next is off the line and the previous was at 5, it is -1.
  if (j + 1 < z.Halte.size() && p(j + 1) != 0 && p(j + 1) != hier) return Vorzeichen(p(j + 1) - hier);
  if (j > 0 && p(j - 1) != 0 && p(j - 1) != hier) return Vorzeichen(hier - p(j - 1));
  return 0;
}

}  // namespace

RBuchfahrplan TTabellenRechner::Buchfahrplan(uint16_t zugNr) const {
  RBuchfahrplan b;
  b.Zug = zugNr;
  if (zugNr == 0 || zugNr > plan_.Zuege.size()) return b;
  const RZug &z = plan_.Zuege[zugNr - 1];
  b.Name = z.Name;
  b.Regler = z.Regler;
  const std::size_t n = z.Halte.size();
  if (n == 0) return b;
  b.Von = plan_.BahnhofsName(z.Halte.front().Bahnhof);
  b.Nach = plan_.BahnhofsName(z.Halte.back().Bahnhof);
  b.Ab = z.Halte.front().ab;
  b.An = n > 1 ? z.Halte.back().an : KeineZeit;
  for (std::size_t j = 0; j < n; ++j) {
    const RHalt &h = z.Halte[j];
    RBuchZeile r;
    r.Bahnhof = h.Bahnhof;
    r.BahnhofsName = plan_.BahnhofsName(h.Bahnhof);
    r.Gleis = plan_.GleisName(h);
    const bool erster = j == 0, letzter = j + 1 == n;
    // The end stops show one time each, and a single stop counts as the first. Equal times midway
    // mean passing through: just ab is set and Halt stays at -1.
    if (erster) {
      r.ab = h.ab;
    } else if (letzter) {
      r.an = h.an;
    } else if (h.an == h.ab) {
      r.Durchfahrt = true;
      r.ab = h.ab;
    } else {
      r.an = h.an;
      r.ab = h.ab;
      r.Halt = h.ab - h.an;
    }
    if (!letzter) {
      r.HatFahrzeit = true;
      r.Fahrzeit = z.Halte[j + 1].an - h.ab;
    }
    // The other trains in the station during the stay.
    TZeit von, bis;
    Aufenthalt(z, j, von, bis);
    if (h.Bahnhof != 0 && h.Bahnhof < index_->Besuche.size() && GueltigeZeit(von) && GueltigeZeit(bis)) {
      const std::vector<RBesuch> &besuche = index_->Besuche[h.Bahnhof];
      // No stay here lasts longer than LaengsterBesuch, so one that begins before frueh is over
      // before von: with von at 600 and a longest stay of 20 minutes, the search starts at 580.
      // Without this margin a train that came in earlier and is still standing would be missed.
      const int frueh = von - index_->LaengsterBesuch[h.Bahnhof];
      auto it =
          std::lower_bound(besuche.begin(), besuche.end(), frueh, [](const RBesuch &a, int t) { return a.von < t; });
      // The list is sorted by von, so the first stay that begins after bis ends the search.
      // Sharing a single minute is enough: a stay of 600 to 605 meets one that begins at 605.
      for (; it != besuche.end() && it->von <= bis; ++it) {
        if (it->Zug == zugNr || it->bis < von) continue;
        const RZug &o = plan_.Zuege[it->Zug - 1];
        const std::size_t k = it->Halt;
        const bool oErster = k == 0, oLetzter = k + 1 == o.Halte.size();
        RBegegnung m;
        m.Zug = it->Zug;
        m.Name = o.Name;
        m.Gleis = plan_.GleisName(o.Halte[k]);
        m.an = oErster ? KeineZeit : o.Halte[k].an;
        m.ab = oLetzter ? KeineZeit : o.Halte[k].ab;
        // For a train with a single stop both lines above give KeineZeit; its departure is put
        // back so that the text has a time to show.
        if (oErster && oLetzter) m.an = KeineZeit, m.ab = o.Halte[k].ab;
        bool gegen = false, gleich = false;
        // Each line that both trains run over here compares their directions. One opposite
        // direction outweighs any number of equal ones, and with no line in common the meeting
        // keeps its default kind.
        for (const std::vector<int> &pos : index_->Position) {
          const int a = Richtung(z, j, pos), c = Richtung(o, k, pos);
          if (a == 0 || c == 0) continue;
          (a == c ? gleich : gegen) = true;
        }
        if (gegen) m.Art = TBegegnungsArt::Kreuzung;
        // Overtaken: the other train comes in after this one and leaves before
        // it; one that was ahead all along and stays ahead is only met.
        else if (gleich && !letzter && !oLetzter && o.Halte[k].ab < h.ab && it->von >= von)
          m.Art = TBegegnungsArt::Ueberholung;
        r.Begegnungen.push_back(std::move(m));
      }
      std::stable_sort(r.Begegnungen.begin(), r.Begegnungen.end(), [](const RBegegnung &a, const RBegegnung &c) {
        const TZeit ta = a.an == KeineZeit ? a.ab : a.an, tc = c.an == KeineZeit ? c.ab : c.an;
        return std::tie(ta, a.Name, a.Zug) < std::tie(tc, c.Name, c.Zug);
      });
    }
    b.Zeilen.push_back(std::move(r));
  }
  return b;
}

// ---------------------------------------------------------------- station sheet

RAushang TTabellenRechner::Aushang(uint16_t bahnhof) const {
  RAushang a;
  a.Bahnhof = bahnhof;
  a.Name = plan_.BahnhofsName(bahnhof);
  if (bahnhof == 0 || bahnhof >= index_->Halte.size()) return a;
  for (const auto &[zi, j] : index_->Halte[bahnhof]) {
    const RZug &z = plan_.Zuege[zi];
    const std::size_t n = z.Halte.size();
    if (n < 2) continue;
    const RHalt &h = z.Halte[j];
    const bool erster = j == 0, letzter = j + 1 == n;
    // A train passing through does not depart.
    if (!erster && !letzter && h.an == h.ab) continue;
    RAushangZeile r;
    r.Zug = static_cast<uint16_t>(zi + 1);
    r.Name = z.Name;
    r.Gleis = plan_.GleisName(h);
    // Only the last stop goes to the arrivals; a stop midway appears under departures alone,
    // though it has an arrival too.
    if (letzter) {
      r.Zeit = h.an;
      r.Ort = plan_.BahnhofsName(z.Halte.front().Bahnhof);
      a.Ankuenfte.push_back(std::move(r));
      continue;
    }
    r.Zeit = h.ab;
    r.Ort = plan_.BahnhofsName(z.Halte.back().Bahnhof);
    // The terminus is left out since Ort names it, and stations passed through are skipped. From
    // A, with dwells at B, C, D and E before F, this gives B, C and D.
    for (std::size_t k = j + 1; k + 1 < n && r.Ueber.size() < 3; ++k)
      if (z.Halte[k].an != z.Halte[k].ab) r.Ueber.push_back(plan_.BahnhofsName(z.Halte[k].Bahnhof));
    a.Abfahrten.push_back(std::move(r));
  }
  auto ordnen = [](std::vector<RAushangZeile> &l) {
    std::stable_sort(l.begin(), l.end(), [](const RAushangZeile &x, const RAushangZeile &y) {
      return std::tie(x.Zeit, x.Name, x.Zug) < std::tie(y.Zeit, y.Name, y.Zug);
    });
  };
  ordnen(a.Abfahrten);
  ordnen(a.Ankuenfte);
  return a;
}

// ---------------------------------------------------------------- line table

RStreckenfahrplan TTabellenRechner::Streckenfahrplan(uint8_t farbe, bool gedreht) const {
  RStreckenfahrplan s;
  s.Farbe = farbe;
  s.Gedreht = gedreht;
  const RLinie *l = plan_.Linie(farbe);
  if (!l) return s;
  s.LinienName = l->Name;
  s.Bahnhoefe = l->Bahnhoefe;
  // With the list turned first, a rising place means travel in the table's direction in both
  // cases, and the code below needs no second variant.
  if (gedreht) std::reverse(s.Bahnhoefe.begin(), s.Bahnhoefe.end());
  for (uint16_t b : s.Bahnhoefe) s.BahnhofsNamen.push_back(plan_.BahnhofsName(b));
  const std::size_t m = s.Bahnhoefe.size();
  // Unlike in the index, places here count from 0 and -1 means off the line, so they serve
  // directly as cell indexes.
  std::vector<int> pos(plan_.Bahnhoefe.size() + 1, -1);
  for (std::size_t i = 0; i < m; ++i)
    if (s.Bahnhoefe[i] < pos.size()) pos[s.Bahnhoefe[i]] = static_cast<int>(i);
  auto platz = [&](const RHalt &h) { return h.Bahnhof < pos.size() ? pos[h.Bahnhof] : -1; };

  struct RSpalteSort {
    TZeit zeit;
    RStreckenZug zug;
  };
  std::vector<RSpalteSort> spalten;
  for (std::size_t zi = 0; zi < plan_.Zuege.size(); ++zi) {
    const RZug &z = plan_.Zuege[zi];
    const std::size_t n = z.Halte.size();
    std::size_t j = 0;
    while (j < n) {
      // A run: consecutive waypoints on the line, each farther along it.
      std::size_t e = j;
      if (platz(z.Halte[j]) >= 0)
        while (e + 1 < n && platz(z.Halte[e + 1]) > platz(z.Halte[e])) ++e;
      // A single stop makes no column. A run ends before a step back or off the line, so a train
      // with the places 0 1 2 1 2 gets two columns, 0 to 2 and 1 to 2.
      if (e == j) {
        ++j;
        continue;
      }
      RSpalteSort sp;
      sp.zug.Zug = static_cast<uint16_t>(zi + 1);
      sp.zug.Name = z.Name;
      sp.zug.an.assign(m, std::string());
      sp.zug.ab.assign(m, std::string());
      const RHalt &erste = z.Halte[j];
      sp.zeit = GueltigeZeit(erste.ab) ? erste.ab : erste.an;
      for (std::size_t k = j; k <= e; ++k) {
        const RHalt &h = z.Halte[k];
        const std::size_t i = static_cast<std::size_t>(platz(h));
        // Start and end refer to the whole train, not the run, so a train that joins the line on
        // its way still shows its arrival at the first station of the run.
        const bool zugAnfang = k == 0, zugEnde = k + 1 == n;
        if (!zugAnfang && !zugEnde && h.an == h.ab) {
          sp.zug.an[i] = sp.zug.ab[i] = "|";
          continue;
        }
        if (!zugAnfang) sp.zug.an[i] = ZeitText(h.an);
        if (!zugEnde) sp.zug.ab[i] = ZeitText(h.ab);
      }
      spalten.push_back(std::move(sp));
      // The step after e has already failed, so e opens no new run; the next pass moves on by one.
      j = e;
    }
  }
  std::stable_sort(spalten.begin(), spalten.end(), [](const RSpalteSort &a, const RSpalteSort &b) {
    return std::tie(a.zeit, a.zug.Name, a.zug.Zug) < std::tie(b.zeit, b.zug.Name, b.zug.Zug);
  });
  for (RSpalteSort &sp : spalten) s.Zuege.push_back(std::move(sp.zug));
  return s;
}

}  // namespace tabellen
