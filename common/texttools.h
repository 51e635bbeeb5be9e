// Text tools of the plan data: texts are Windows-1252 byte strings of at most
// MaxText characters inside the programs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

constexpr std::size_t MaxText = 255;

// Splits s at the first occurrence of trenner. Found: the parts before and after
// it, each without leading and trailing spaces and cut to maxVorne / maxHinten
// characters, go to vorne and hinten; answers true. Not found: vorne gets s
// unchanged (not trimmed, cut to maxVorne), hinten the empty text; answers false.
bool SplitString(std::string_view s, char trenner, std::string &vorne, std::string &hinten,
                 std::size_t maxVorne = MaxText, std::size_t maxHinten = MaxText);

// s without leading and trailing spaces (code 32 only; tabs stay).
std::string SpaceWeg(std::string_view s);
// The same without a copy: the part of s between its leading and trailing spaces.
inline std::string_view SpaceWegView(std::string_view s) {
  const char *a = s.data();
  const char *e = a + s.size();
  while (a != e && *a == ' ') ++a;
  while (e != a && e[-1] == ' ') --e;
  return {a, static_cast<std::size_t>(e - a)};
}

// SplitString without copies: the parts refer into s. Plain loops, as the texts
// are short and this runs for every word of a file.
inline bool SplitStringView(std::string_view s, char trenner, std::string_view &vorne, std::string_view &hinten) {
  const char *const b = s.data();
  const char *const e = b + s.size();
  const char *p = b;
  while (p != e && *p != trenner) ++p;
  if (p == e) {
    vorne = s;
    hinten = {};
    return false;
  }
  vorne = SpaceWegView({b, static_cast<std::size_t>(p - b)});
  hinten = SpaceWegView({p + 1, static_cast<std::size_t>(e - p - 1)});
  return true;
}

// s with a..z mapped to A..Z; every other byte, umlauts included, stays.
std::string grossStr(std::string_view s);

// s with every occurrence of von replaced by nach.
std::string Ersetzen(char von, char nach, std::string_view s);

// Decimal text of n, right-aligned with spaces to at least breite characters.
std::string ZahlStr(long long n, int breite);

// At most max characters of s.
inline std::string Kuerzen(std::string_view s, std::size_t max = MaxText) { return std::string(s.substr(0, max)); }

// Reads an integer: an optional sign and decimal digits, nothing else. False
// when the text is not such a number or its value does not fit into T.
inline bool ZahlLesenLL(std::string_view s, long long &wert) {
  const char *p = s.data();
  const char *const e = p + s.size();
  bool negativ = false;
  if (p != e && (*p == '+' || *p == '-')) negativ = *p++ == '-';
  if (p == e) return false;
  // Magnitudes of up to 2^63 fit; 18 digits can never exceed it.
  constexpr unsigned long long grenze = 1ULL << 63;
  const unsigned long long max = negativ ? grenze : grenze - 1;
  const bool kurz = e - p <= 18;
  unsigned long long w = 0;
  for (; p != e; ++p) {
    const unsigned z = static_cast<unsigned char>(*p) - static_cast<unsigned>('0');
    if (z > 9) return false;
    if (!kurz && w > (max - z) / 10) return false;
    w = w * 10 + z;
  }
  wert = negativ ? static_cast<long long>(0ULL - w) : static_cast<long long>(w);
  return true;
}
template <class T>
bool ZahlLesen(std::string_view s, T &wert) {
  long long w = 0;
  if (!ZahlLesenLL(s, w)) return false;
  if (w < static_cast<long long>(std::numeric_limits<T>::min()) ||
      w > static_cast<long long>(std::numeric_limits<T>::max()))
    return false;
  wert = static_cast<T>(w);
  return true;
}

// Reads a decimal number: optional sign, digits with an optional fraction (at
// least one digit in all), optional exponent ("e" or "E", optional sign, digits).
// False when the text is not such a number or its value is not finite in the
// target type.
bool RealLesen(std::string_view s, double &wert);
bool RealLesen(std::string_view s, float &wert);

// Copies s into a fixed character field of N bytes: the field is filled with
// zeros and at most N-1 characters are copied, so it always ends with a zero.
void FeldSetzen(char *feld, std::size_t n, std::string_view s);
template <std::size_t N>
void FeldSetzen(char (&feld)[N], std::string_view s) {
  FeldSetzen(feld, N, s);
}

// The text of a fixed character field: its bytes up to the first zero, or all N
// bytes when the field holds none (a caller's record may lack it).
inline std::string FeldLesen(const char *feld, std::size_t n) {
  const void *null = std::memchr(feld, 0, n);
  return std::string(feld, null ? static_cast<const char *>(null) - feld : n);
}
template <std::size_t N>
std::string FeldLesen(const char (&feld)[N]) {
  return FeldLesen(feld, N);
}
