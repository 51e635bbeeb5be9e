/*
 * Splits, changes and reads short byte strings for the plan data. The functions work on single
 * bytes and ASCII ranges and do not depend on the locale. The number readers write their result
 * only on success, so a caller's earlier value survives a bad text.
 */
#include "texttools.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <system_error>

namespace {

// Whether v shares bytes with t.
bool innerhalb(std::string_view v, const std::string &t) {
  // std::less orders pointers into unrelated buffers too, which a plain < does not guarantee. Two
  // ranges overlap when each starts before the other ends.
  const std::less<const char *> lt;
  return !v.empty() && lt(v.data(), t.data() + t.size()) && lt(t.data(), v.data() + v.size());
}

}  // namespace

bool SplitString(std::string_view s, char trenner, std::string &vorne, std::string &hinten, std::size_t maxVorne,
                 std::size_t maxHinten) {
  std::string_view v, h;
  const bool gefunden = SplitStringView(s, trenner, v, h);
  // The cut comes after the trimming, so a shortened part may end in a space: "ab cd" cut to 3
  // gives "ab ".
  v = v.substr(0, maxVorne);
  h = h.substr(0, maxHinten);
  if (innerhalb(s, vorne) || innerhalb(s, hinten)) {
    // s is a part of a result: copy both halves before either is written.
    std::string vk(v), hk(h);
    vorne = std::move(vk);
    hinten = std::move(hk);
  } else {
    // assign keeps the results' storage.
    vorne.assign(v.data(), v.size());
    hinten.assign(h.data(), h.size());
  }
  return gefunden;
}

std::string SpaceWeg(std::string_view s) { return std::string(SpaceWegView(s)); }

std::string grossStr(std::string_view s) {
  std::string r(s);
  for (char &c : r)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return r;
}

std::string Ersetzen(char von, char nach, std::string_view s) {
  std::string r(s);
  for (char &c : r)
    if (c == von) c = nach;
  return r;
}

std::string ZahlStr(long long n, int breite) {
  std::string r = std::to_string(n);
  if (breite > 0 && r.size() < static_cast<std::size_t>(breite))
    r.insert(0, static_cast<std::size_t>(breite) - r.size(), ' ');
  return r;
}

static bool istZiffer(char c) { return c >= '0' && c <= '9'; }

// Checks the whole form first, because from_chars alone would also take words such as "inf" and
// "nan". Digits before and after the point are counted together, so "5." and ".5" pass and "."
// fails.
bool RealLesen(std::string_view s, double &wert) {
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  std::size_t ziffern = 0;
  while (i < s.size() && istZiffer(s[i])) ++i, ++ziffern;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && istZiffer(s[i])) ++i, ++ziffern;
  }
  if (ziffern == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t expZiffern = 0;
    while (i < s.size() && istZiffer(s[i])) ++i, ++expZiffern;
    if (expZiffern == 0) return false;
  }
  if (i != s.size()) return false;
  // from_chars takes no leading '+'.
  std::string_view rest = s;
  if (!rest.empty() && rest[0] == '+') rest.remove_prefix(1);
  double w = 0;
  const auto [ptr, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), w);
  if (ec != std::errc() || ptr != rest.data() + rest.size() || !std::isfinite(w)) return false;
  wert = w;
  return true;
}

bool RealLesen(std::string_view s, float &wert) {
  double w = 0;
  if (!RealLesen(s, w)) return false;
  // Converting a double beyond the range of float is undefined, so the size is tested before the
  // cast.
  if (std::fabs(w) > static_cast<double>(std::numeric_limits<float>::max())) return false;
  wert = static_cast<float>(w);
  return true;
}

void FeldSetzen(char *feld, std::size_t n, std::string_view s) {
  if (n == 0) return;
  std::memset(feld, 0, n);
  // The last byte keeps its zero: a field of 51 takes 50 characters of a 60-character text. s must
  // not lie inside feld, which has just been cleared.
  std::memcpy(feld, s.data(), s.size() < n - 1 ? s.size() : n - 1);
}
