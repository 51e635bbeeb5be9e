#include "format.h"

#include <algorithm>
#include <cstring>

namespace mervak {

namespace {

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

struct Spec {
  bool left = false, zero = false, alt = false;
  int width = 0;
  int precision = -1;
  char type = 0;
};

void pad(std::string &out, std::string body, const Spec &spec, size_t signLength) {
  size_t width = size_t(spec.width);
  if (body.size() >= width) {
    out += body;
  } else if (spec.left) {
    out += body;
    out.append(width - body.size(), ' ');
  } else if (spec.zero) {
    body.insert(signLength, width - body.size(), '0');
    out += body;
  } else {
    out.append(width - body.size(), ' ');
    out += body;
  }
}

void formatNumber(std::string &out, int32_t value, const Spec &spec) {
  std::string body;
  size_t signLength = 0;
  if (spec.type == 'd' || spec.type == 'i') {
    int64_t v = value;
    if (v < 0) {
      body = "-";
      signLength = 1;
    }
    std::string d = digits(uint32_t(v < 0 ? -v : v), 10, false);
    if (spec.precision > int(d.size())) d.insert(0, size_t(spec.precision) - d.size(), '0');
    body += d;
  } else {
    bool hex = spec.type == 'x' || spec.type == 'X';
    std::string d = digits(uint32_t(value), hex ? 16 : 10, spec.type == 'X');
    if (spec.precision > int(d.size())) d.insert(0, size_t(spec.precision) - d.size(), '0');
    if (hex && spec.alt && value != 0) {
      body = spec.type == 'X' ? "0X" : "0x";
      signLength = 2;
    }
    body += d;
  }
  Spec s = spec;
  if (spec.precision >= 0) s.zero = false;
  pad(out, std::move(body), s, signLength);
}

void formatText(std::string &out, const char *text, const Spec &spec) {
  std::string_view v = text ? std::string_view(text) : std::string_view("(null)");
  if (spec.precision >= 0 && size_t(spec.precision) < v.size()) v = v.substr(0, size_t(spec.precision));
  Spec s = spec;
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
    Spec spec;
    for (; i < format.size(); ++i) {
      if (format[i] == '-') spec.left = true;
      else if (format[i] == '0') spec.zero = true;
      else if (format[i] == '#') spec.alt = true;
      else break;
    }
    while (i < format.size() && format[i] >= '0' && format[i] <= '9') {
      spec.width = std::min(kMaxWidth, spec.width * 10 + (format[i] - '0'));
      ++i;
    }
    if (i < format.size() && format[i] == '.') {
      ++i;
      spec.precision = 0;
      while (i < format.size() && format[i] >= '0' && format[i] <= '9') {
        spec.precision = std::min(kMaxWidth, spec.precision * 10 + (format[i] - '0'));
        ++i;
      }
    }
    if (i < format.size() && (format[i] == 'l' || format[i] == 'h')) ++i;
    if (i >= format.size() || std::strchr("sScdiuxX", format[i]) == nullptr) {
      // Not a placeholder we know: keep the text as it stands.
      out.append(format.substr(start, i - start));
      continue;
    }
    spec.type = format[i] == 'S' ? 's' : format[i];
    ++i;
    if (next >= count) {
      out.append(format.substr(start, i - start));
      continue;
    }
    const TOOL_PARAM &p = params->params[next++];
    if (p.type == TOOL_PARAM_TEXT) {
      Spec s = spec;
      if (spec.type != 's' && spec.type != 'c') s.precision = -1;
      if (spec.type == 'c') {
        char ch[2] = {p.text && p.text[0] ? p.text[0] : '\0', '\0'};
        formatText(out, ch, s);
      } else {
        formatText(out, p.text, s);
      }
    } else if (spec.type == 'c') {
      char ch[2] = {char(uint8_t(p.number)), '\0'};
      if (ch[0] == '\0') continue;
      Spec s = spec;
      s.precision = -1;
      formatText(out, ch, s);
    } else {
      Spec s = spec;
      if (spec.type == 's') {
        s.type = 'd';
        s.precision = -1;
      }
      formatNumber(out, p.number, s);
    }
  }
  return out;
}

}  // namespace mervak
