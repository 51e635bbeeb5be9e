/*
 * Expands printf-like placeholders from a typed value list without handing the format to printf,
 * so a mismatch between placeholder and value cannot read wrong memory. formatMessage scans the
 * text once, parses each placeholder into a Placeholder and takes the next value. The value's own
 * type decides between formatText and formatNumber, and both finish in pad.
 */
#include "format.h"

#include <algorithm>
#include <cstring>

namespace mervak {

namespace {

// Caps width and precision at each digit, which bounds the output and keeps the accumulation from
// overflowing an int.
constexpr int kMaxWidth = 1024;

std::string digits(uint32_t value, unsigned base, bool upper) {
  const char *set = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string out;
  do {
    out += set[value % base];
    value /= base;
  } while (value != 0);
  std::reverse(out.begin(), out.end());
  return out;
}

struct Placeholder {
  bool left = false, zero = false, alt = false;
  int width = 0;
  int precision = -1;
  bool lang = false;  // 'l': a 32-bit value; else 16 bits, as the interface passes numbers
  char type = 0;
};

// Left alignment wins over zero filling. Zeros go in after the first signLength characters, so -5
// in width 4 becomes "-005", and 255 with "%#06x" becomes "0x00ff".
void pad(std::string &out, std::string body, const Placeholder &ph, size_t signLength) {
  size_t width = size_t(ph.width);
  if (body.size() >= width) {
    out += body;
  } else if (ph.left) {
    out += body;
    out.append(width - body.size(), ' ');
  } else if (ph.zero) {
    body.insert(signLength, width - body.size(), '0');
    out += body;
  } else {
    out.append(width - body.size(), ' ');
    out += body;
  }
}

void formatNumber(std::string &out, int32_t value, const Placeholder &ph) {
  // Without 'l' only the low 16 bits count: signed for %d and %i, unsigned otherwise.
  if (!ph.lang) value = (ph.type == 'd' || ph.type == 'i') ? int32_t(int16_t(value)) : int32_t(uint16_t(value));
  std::string body;
  size_t signLength = 0;
  if (ph.type == 'd' || ph.type == 'i') {
    // Widened to 64 bits because the negation of -2147483648 does not fit into 32.
    int64_t v = value;
    if (v < 0) {
      body = "-";
      signLength = 1;
    }
    std::string d = digits(uint32_t(v < 0 ? -v : v), 10, false);
    if (ph.precision > int(d.size())) d.insert(0, size_t(ph.precision) - d.size(), '0');
    body += d;
  } else {
    bool hex = ph.type == 'x' || ph.type == 'X';
    std::string d = digits(uint32_t(value), hex ? 16 : 10, ph.type == 'X');
    if (ph.precision > int(d.size())) d.insert(0, size_t(ph.precision) - d.size(), '0');
    if (hex && ph.alt && value != 0) {
      body = ph.type == 'X' ? "0X" : "0x";
      signLength = 2;
    }
    body += d;
  }
  Placeholder s = ph;
  // A precision switches zero filling off, as in C: "%05.3d" with 7 gives two spaces and "007".
  if (ph.precision >= 0) s.zero = false;
  pad(out, std::move(body), s, signLength);
}

void formatText(std::string &out, const char *text, const Placeholder &ph) {
  std::string_view v = text ? std::string_view(text) : std::string_view("(null)");
  // Precision is a maximum length for text, and it shortens "(null)" too.
  if (ph.precision >= 0 && size_t(ph.precision) < v.size()) v = v.substr(0, size_t(ph.precision));
  Placeholder s = ph;
  s.zero = false;
  pad(out, std::string(v), s, 0);
}

}  // namespace

std::string formatMessage(std::string_view format, const TOOL_PARAMLIST *params) {
  std::string out;
  size_t next = 0;
  const size_t count = (params && params->params) ? params->count : 0;
  size_t i = 0;
  while (i < format.size()) {
    char c = format[i];
    if (c != '%') {
      out += c;
      ++i;
      continue;
    }
    size_t start = i++;
    if (i < format.size() && format[i] == '%') {
      out += '%';
      ++i;
      continue;
    }
    Placeholder ph;
    for (; i < format.size(); ++i) {
      if (format[i] == '-')
        ph.left = true;
      else if (format[i] == '0')
        ph.zero = true;
      else if (format[i] == '#')
        ph.alt = true;
      else
        break;
    }
    while (i < format.size() && format[i] >= '0' && format[i] <= '9') {
      ph.width = std::min(kMaxWidth, ph.width * 10 + (format[i] - '0'));
      ++i;
    }
    if (i < format.size() && format[i] == '.') {
      ++i;
      ph.precision = 0;
      while (i < format.size() && format[i] >= '0' && format[i] <= '9') {
        ph.precision = std::min(kMaxWidth, ph.precision * 10 + (format[i] - '0'));
        ++i;
      }
    }
    // Takes one size letter at most, so in "%hhd" the second h is no known type and the text is
    // copied as it stands.
    if (i < format.size() && (format[i] == 'l' || format[i] == 'h')) ph.lang = format[i++] == 'l';
    if (i >= format.size() || std::strchr("sScdiuxX", format[i]) == nullptr) {
      // Not a placeholder we know: keep the text as it stands.
      out.append(format.substr(start, i - start));
      continue;
    }
    ph.type = format[i] == 'S' ? 's' : format[i];
    ++i;
    if (next >= count) {
      out.append(format.substr(start, i - start));
      continue;
    }
    // next advances only when a value is really used, so unknown placeholders do not shift the
    // values that follow.
    const TOOL_PARAM &p = params->params[next++];
    if (p.type == TOOL_PARAM_TEXT) {
      Placeholder s = ph;
      // A precision meant for digits must not shorten a text, so "%.2d" with "abc" prints all of
      // it.
      if (ph.type != 's' && ph.type != 'c') s.precision = -1;
      if (ph.type == 'c') {
        char ch[2] = {p.text && p.text[0] ? p.text[0] : '\0', '\0'};
        formatText(out, ch, s);
      } else {
        formatText(out, p.text, s);
      }
    } else if (ph.type == 'c') {
      char ch[2] = {char(uint8_t(p.number)), '\0'};
      // Character 0 prints nothing, not even its padding, but its value is used up.
      if (ch[0] == '\0') continue;
      Placeholder s = ph;
      s.precision = -1;
      formatText(out, ch, s);
    } else {
      Placeholder s = ph;
      // A number for %s is printed as %d without precision and still follows the 16-bit rule:
      // 70000 gives 4464 with "%s" and 70000 with "%ls".
      if (ph.type == 's') {
        s.type = 'd';
        s.precision = -1;
      }
      formatNumber(out, p.number, s);
    }
  }
  return out;
}

}  // namespace mervak
