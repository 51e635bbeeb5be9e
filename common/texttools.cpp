#include "texttools.h"

#include <charconv>
#include <cmath>
#include <system_error>

bool SplitString(std::string_view s, char trenner, std::string &vorne, std::string &hinten,
                 std::size_t maxVorne, std::size_t maxHinten) {
  const std::size_t p = s.find(trenner);
  if (p == std::string_view::npos) {
    vorne = Kuerzen(s, maxVorne);
    hinten.clear();
    return false;
  }
  vorne = Kuerzen(SpaceWeg(s.substr(0, p)), maxVorne);
  hinten = Kuerzen(SpaceWeg(s.substr(p + 1)), maxHinten);
  return true;
}

std::string SpaceWeg(std::string_view s) {
  const std::size_t a = s.find_first_not_of(' ');
  if (a == std::string_view::npos) return {};
  const std::size_t e = s.find_last_not_of(' ');
  return std::string(s.substr(a, e - a + 1));
}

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

bool ZahlLesenLL(std::string_view s, long long &wert) {
  std::size_t i = 0;
  bool negativ = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negativ = s[i++] == '-';
  if (i == s.size()) return false;
  long long w = 0;
  for (; i < s.size(); ++i) {
    if (!istZiffer(s[i])) return false;
    const int z = s[i] - '0';
    // Accumulate negatively so that the smallest value fits, too.
    if (w < (std::numeric_limits<long long>::min() + z) / 10) return false;
    w = w * 10 - z;
  }
  if (!negativ) {
    if (w == std::numeric_limits<long long>::min()) return false;
    w = -w;
  }
  wert = w;
  return true;
}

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
  if (std::fabs(w) > static_cast<double>(std::numeric_limits<float>::max())) return false;
  wert = static_cast<float>(w);
  return true;
}

void FeldSetzen(char *feld, std::size_t n, std::string_view s) {
  if (n == 0) return;
  std::memset(feld, 0, n);
  std::memcpy(feld, s.data(), s.size() < n - 1 ? s.size() : n - 1);
}
