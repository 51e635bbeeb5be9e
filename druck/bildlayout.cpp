/*
 * Turns a page size and print options into pixel positions: time runs down the page, stations and
 * their tracks run across it. TBildLayout first takes the margins off the page, then the drawing
 * field out of those, and ZeitBereich has to set the hours before ZeitZuY can place a minute.
 * TSpaltenTabelle is filled per line by Anlegen, and its lookups answer -1 for a track it lacks.
 */
#include "bildlayout.h"

#include <cmath>

// Under the default rounding mode halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4.
int Naechste(double v) { return static_cast<int>(std::nearbyint(v)); }

TBildLayout::TBildLayout(int breite, int hoehe, const RBildOptionen &o) : Breite(breite), Hoehe(hoehe) {
  const int64_t b = breite, h = hoehe;
  Rand.top = static_cast<int>(h * o.RandOben / 100);
  Rand.left = static_cast<int>(b * o.RandLinks / 100);
  Rand.right = static_cast<int>(b - b * o.RandRechts / 100);
  Rand.bottom = static_cast<int>(h - h * o.RandUnten / 100);
  dx = (Rand.right - Rand.left) / 20;
  dy = (Rand.bottom - Rand.top) / 20;
  Feld.top = Rand.top + dy;
  Feld.bottom = Rand.bottom - dy / 3;
  Feld.left = Rand.left + dx;
  Feld.right = Rand.right - dx;
}

// Widens the range to full hours: 125 to 130 becomes 120 to 180. The last check keeps Tmax above
// Tmin, as ZeitZuY divides by their difference.
void TBildLayout::ZeitBereich(int erste, int letzte) {
  Tmin = erste - erste % 60;
  Tmax = letzte + 59;
  Tmax -= Tmax % 60;
  if (Tmax <= Tmin) Tmax = Tmin + 60;
}

int TBildLayout::ZeitZuY(int t) const {
  return Feld.top + static_cast<int>(static_cast<int64_t>(t - Tmin) * (Feld.bottom - Feld.top) / (Tmax - Tmin));
}

std::string GleisKurz(const std::string &bezeichnung) {
  if (bezeichnung.size() <= 2) return bezeichnung;
  return bezeichnung.substr(0, 1);
}

bool TSpaltenTabelle::Anlegen(int a, int b, int d, const std::vector<RLinienBahnhof> &bahnhoefe) {
  spalten_.clear();
  erste_.clear();
  const int w = b - a;
  const int n = static_cast<int>(bahnhoefe.size());
  if (w < 1 || n < 1) return false;
  int64_t T = 0;
  for (const RLinienBahnhof &bf : bahnhoefe) {
    if (bf.Gleise.empty()) return false;
    T += static_cast<int64_t>(d) * (static_cast<int64_t>(bf.Gleise.size()) - 1);
  }
  // Leaves more than 50 pixels for each gap G. With w 500, d 10 and three stations of two tracks,
  // T is 30 and G is 210, so the tracks lie at 25, 35, 245, 255, 465 and 475.
  if (50LL * n + T >= w) return false;
  const double G = n > 1 ? static_cast<double>(w - T - 50) / (n - 1) : 0.0;
  int x = 25;
  for (int i = 0; i < n; ++i) {
    const RLinienBahnhof &bf = bahnhoefe[static_cast<std::size_t>(i)];
    const auto pos = static_cast<uint16_t>(i + 1);
    if (bf.Knoten >= erste_.size()) erste_.resize(bf.Knoten + 1u, -1);
    // A station met again keeps its first place.
    if (erste_[bf.Knoten] < 0) erste_[bf.Knoten] = static_cast<int>(spalten_.size());
    for (std::size_t k = 0; k < bf.Gleise.size(); ++k) {
      spalten_.push_back(RSpalte{pos, bf.Knoten, static_cast<uint16_t>(k + 1), a + x, GleisKurz(bf.Gleise[k])});
      x += d;
    }
    // Takes back the step after the last track.
    x -= d;
    if (i + 1 < n) {
      const int g = Naechste(G);
      spalten_.push_back(RSpalte{pos, bf.Knoten, 0, a + x + g / 2, std::string()});
      x += g;
    }
  }
  return true;
}

int TSpaltenTabelle::index(uint16_t knoten, uint16_t gleis) const {
  // Track 0 is no track: it would match the gap column between two stations.
  if (gleis == 0 || knoten >= erste_.size() || erste_[knoten] < 0) return -1;
  for (std::size_t i = static_cast<std::size_t>(erste_[knoten]); i < spalten_.size(); ++i) {
    if (spalten_[i].Knoten != knoten) break;
    if (spalten_[i].Gleis == gleis) return static_cast<int>(i);
  }
  return -1;
}

int TSpaltenTabelle::X(uint16_t knoten, uint16_t gleis) const {
  const int i = index(knoten, gleis);
  return i < 0 ? -1 : spalten_[static_cast<std::size_t>(i)].X;
}

int TSpaltenTabelle::LetztesGleisX(uint16_t knoten) const {
  int i = index(knoten, 1);
  if (i < 0) return -1;
  // Step on while the next column belongs to the node, ending at the table's end.
  const int n = static_cast<int>(spalten_.size());
  while (i + 1 < n && spalten_[static_cast<std::size_t>(i + 1)].Knoten == knoten) ++i;
  // The gap column carries the number of the station before it, so the loop may have stopped
  // there.
  if (spalten_[static_cast<std::size_t>(i)].Gleis == 0) --i;
  return spalten_[static_cast<std::size_t>(i)].X;
}
