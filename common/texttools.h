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

// SplitString without copies: the parts refer into s.
bool SplitStringView(std::string_view s, char trenner, std::string_view &vorne, std::string_view &hinten);

// s without leading and trailing spaces (code 32 only; tabs stay).
std::string SpaceWeg(std::string_view s);
// The same without a copy: the part of s between its leading and trailing spaces.
inline std::string_view SpaceWegView(std::string_view s) {
  std::size_t a = 0, e = s.size();
  while (a < e && s[a] == ' ') ++a;
  while (e > a && s[e - 1] == ' ') --e;
  return s.substr(a, e - a);
}

// s with a..z mapped to A..Z; every other byte, umlauts included, stays.
std::string grossStr(std::string_view s);

// s with every occurrence of von replaced by nach.
std::string Ersetzen(char von, char nach, std::string_view s);

// Decimal text of n, right-aligned with spaces to at least breite characters.
std::string ZahlStr(long long n, int breite);

// At most max characters of s.
inline std::string Kuerzen(std::string_view s, std::size_t max = MaxText) {
  return std::string(s.substr(0, max));
}

// Reads an integer: an optional sign and decimal digits, nothing else. False
// when the text is not such a number or its value does not fit into T.
bool ZahlLesenLL(std::string_view s, long long &wert);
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
