/*
 * Converts text between Windows-1252 bytes and UTF-8, one Unicode code point at a time. Towards
 * UTF-8, each byte is looked up and its code point appended as one to three bytes. Towards
 * Windows-1252, a sequence is decoded and checked, then its byte is searched in the same table.
 * That table serves both directions, so a change to it changes both alike.
 */
#include "cp1252.h"

namespace cp1252 {
namespace {

// Indexed by byte minus 0x80: byte 0x80 takes entry 0, the euro sign 0x20AC. No value occurs
// twice, so the search in fromUnicode has at most one answer.
constexpr char32_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Has no four-byte form, so cp must stay below 0x10000; the largest value toUnicode gives is
// 0x2122. Example: 0x20AC becomes E2 82 AC.
void appendUtf8(std::string &out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Decodes one UTF-8 sequence at s[i]; advances i. Answers false for malformed input
// (i then moves past the first byte only).
bool decodeUtf8(std::string_view s, size_t &i, char32_t &cp) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  int len;
  char32_t min;
  if (b0 < 0x80) {
    cp = b0;
    ++i;
    return true;
  }
  if ((b0 & 0xE0) == 0xC0) {
    len = 2;
    cp = b0 & 0x1F;
    min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3;
    cp = b0 & 0x0F;
    min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4;
    cp = b0 & 0x07;
    min = 0x10000;
  } else {
    ++i;
    return false;
  }
  // A sequence cut off by the end of the text is refused here, before s[i + k] could read past it.
  if (i + len > s.size()) {
    ++i;
    return false;
  }
  for (int k = 1; k < len; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) {
      ++i;
      return false;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  // Refuses overlong forms, surrogates and values beyond Unicode. C0 80, for instance, decodes to
  // 0, which is below the minimum 0x80 for two bytes.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++i;
    return false;
  }
  i += len;
  return true;
}

}  // namespace

char32_t toUnicode(unsigned char byte) {
  if (byte >= 0x80 && byte <= 0x9F) return kHigh[byte - 0x80];
  return byte;
}

bool fromUnicode(char32_t cp, unsigned char &byte) {
  // Code points 0x80 to 0x9F are not taken over directly; they go through the table, where just
  // the five undefined bytes match.
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
    byte = static_cast<unsigned char>(cp);
    return true;
  }
  for (int k = 0; k < 32; ++k) {
    if (kHigh[k] == cp) {
      byte = static_cast<unsigned char>(0x80 + k);
      return true;
    }
  }
  return false;
}

bool canEncode(char32_t cp) {
  unsigned char b;
  return fromUnicode(cp, b);
}

std::string toUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 4);
  for (char c : bytes) appendUtf8(out, toUnicode(static_cast<unsigned char>(c)));
  return out;
}

std::string fromUtf8(std::string_view utf8, bool *lossless) {
  std::string out;
  out.reserve(utf8.size());
  bool clean = true;
  size_t i = 0;
  while (i < utf8.size()) {
    char32_t cp;
    unsigned char b;
    if (decodeUtf8(utf8, i, cp) && fromUnicode(cp, b)) {
      out += static_cast<char>(b);
    } else {
      out += '?';
      clean = false;
    }
  }
  if (lossless) *lossless = clean;
  return out;
}

}  // namespace cp1252
