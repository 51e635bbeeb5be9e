/*
 * Picks the next rows of a time-ordered list from a given minute on, wrapping past midnight, and
 * does so separately for a station's departures and arrivals. The resulting rows point into the
 * source list, which must outlive them unchanged.
 */
#include "abfahrtstafel.h"

#include <algorithm>

namespace betrieb {

std::vector<RTafelZeile> AbMinute(const std::vector<tabellen::RAushangZeile> &zeilen, int minute, std::size_t max) {
  std::vector<RTafelZeile> r;
  if (zeilen.empty() || max == 0) return r;
  // Relies on rows sorted by Zeit. If all are earlier than minute, the result is end() and the
  // modulo below starts again at row 0.
  const auto ab = std::lower_bound(zeilen.begin(), zeilen.end(), minute,
                                   [](const tabellen::RAushangZeile &z, int m) { return z.Zeit < m; });
  const std::size_t n = zeilen.size(), erster = static_cast<std::size_t>(ab - zeilen.begin());
  r.reserve(std::min(max, n));
  for (std::size_t i = 0; i < n && r.size() < max; ++i) {
    const tabellen::RAushangZeile &z = zeilen[(erster + i) % n];
    if (z.Zeit < 0 || z.Zeit > 1440) continue;
    // Adding 1440 before the second modulo keeps the result positive: a row at 491 seen at minute
    // 492 gives -1, then 1439, so it counts as tomorrow's.
    const int in = ((z.Zeit - minute) % 1440 + 1440) % 1440;
    r.push_back(RTafelZeile{&z, in, in <= BaldMinuten});
  }
  // 24:00 is the coming midnight: it belongs before the next day's rows.
  std::stable_sort(r.begin(), r.end(),
                   [](const RTafelZeile &a, const RTafelZeile &b) { return a.InMinuten < b.InMinuten; });
  return r;
}

RTafelStand TAbfahrtstafel::Stand(int minute, std::size_t max) const {
  return RTafelStand{AbMinute(aushang_.Abfahrten, minute, max), AbMinute(aushang_.Ankuenfte, minute, max)};
}

std::string UeberText(const tabellen::RAushangZeile &z) {
  std::string s;
  for (const std::string &u : z.Ueber) {
    if (!s.empty()) s += ", ";
    s += u;
  }
  return s;
}

}  // namespace betrieb
