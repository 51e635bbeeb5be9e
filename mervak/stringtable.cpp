/*
 * Turns UTF-8 table text into maps of Windows-1252 strings and keeps them in one process-wide
 * registry under 16-bit handles. parseStringTable splits the text and passes the lines that are
 * neither blank nor comments to parseLine; add stores the finished map and answers the handle that
 * find, message and release take. The first instance() call also loads the library's own table
 * from a Qt resource. Pointers answered by find and message lead into the stored map, so they end
 * with the release of that handle.
 */
#include "stringtable.h"

#include <QFile>

#include <cstring>

#include "cp1252.h"
#include "mervak.h"

// The library's resources, registered before the first look-up whatever the
// order of static initialisation.
static void initResources() { Q_INIT_RESOURCE(mervak); }

namespace mervak {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// One line: number, blanks, "text"; false when malformed.
bool parseLine(std::string_view line, uint16_t &number, std::string &text) {
  size_t i = 0;
  uint32_t value = 0;
  size_t digits = 0;
  while (i < line.size() && line[i] >= '0' && line[i] <= '9') {
    value = value * 10 + uint32_t(line[i] - '0');
    // Checked after each digit, so value never passes 655359 and cannot overflow; 70000 fails at
    // its fifth digit.
    if (value > 65535) return false;
    ++i;
    ++digits;
  }
  if (digits == 0) return false;
  size_t blanks = i;
  while (i < line.size() && isBlank(line[i])) ++i;
  // At least one blank must separate number and quote: 10"x" is malformed.
  if (i == blanks || i >= line.size() || line[i] != '"') return false;
  ++i;
  std::string utf8;
  bool closed = false;
  for (; i < line.size(); ++i) {
    char c = line[i];
    if (c == '"') {
      closed = true;
      ++i;
      break;
    }
    if (c != '\\') {
      utf8 += c;
      continue;
    }
    if (++i >= line.size()) return false;
    switch (line[i]) {
      case 'n': utf8 += '\n'; break;
      case 'r': utf8 += '\r'; break;
      case 't': utf8 += '\t'; break;
      case '"': utf8 += '"'; break;
      case '\\': utf8 += '\\'; break;
      default: return false;
    }
  }
  if (!closed) return false;
  while (i < line.size() && isBlank(line[i])) ++i;
  if (i != line.size()) return false;
  bool lossless = true;
  text = cp1252::fromUtf8(utf8, &lossless);
  // A character without a Windows-1252 form rejects the line, as does a zero byte, which would end
  // the text early in a zero-terminated buffer.
  if (!lossless || text.find('\0') != std::string::npos) return false;
  number = uint16_t(value);
  return true;
}

StringMap builtinTable() {
  initResources();
  QFile file(QStringLiteral(":/mervak/strings/mervak.txt"));
  if (!file.open(QIODevice::ReadOnly)) return {};
  QByteArray data = file.readAll();
  uint16_t bad = 0;
  auto table = parseStringTable(std::string_view(data.constData(), size_t(data.size())), bad);
  // A table that fails to parse ends up empty, like a missing resource; look-ups then find
  // nothing.
  return table ? *table : StringMap{};
}

}  // namespace

std::optional<StringMap> parseStringTable(std::string_view utf8, uint16_t &badLine) {
  StringMap table;
  badLine = 0;
  uint32_t lineNo = 0;
  size_t pos = 0;
  // With <= a text ending in a newline yields one last empty line, which is skipped. Empty text
  // gives an empty table, not a failure.
  while (pos <= utf8.size()) {
    size_t end = utf8.find('\n', pos);
    if (end == std::string_view::npos) end = utf8.size();
    std::string_view line = utf8.substr(pos, end - pos);
    pos = end + 1;
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (lineNo == 1 && line.substr(0, 3) == "\xEF\xBB\xBF") line.remove_prefix(3);
    size_t first = 0;
    while (first < line.size() && isBlank(line[first])) ++first;
    line.remove_prefix(first);
    if (line.empty() || line[0] == '#') {
      if (end == utf8.size()) break;
      continue;
    }
    uint16_t number = 0;
    std::string text;
    // A repeated number counts as a bad line, and the entries read so far are dropped.
    if (!parseLine(line, number, text) || table.count(number)) {
      badLine = uint16_t(lineNo > 65535 ? 65535 : lineNo);
      return std::nullopt;
    }
    table.emplace(number, std::move(text));
    if (end == utf8.size()) break;
  }
  return table;
}

StringTables &StringTables::instance() {
  static StringTables tables;
  return tables;
}

StringTables::StringTables() { tables_.emplace(uint16_t(TOOL_INSTANCE_MERVAK), builtinTable()); }

uint16_t StringTables::add(StringMap table) {
  // Handle 0 means failure, so 65535 remain; this limit also guarantees that the search below
  // finds a free one.
  if (tables_.size() >= 65535) return 0;
  uint16_t h = next_;
  while (h == 0 || tables_.count(h)) ++h;
  // The search goes on from here next time, so a released handle is not reused until the numbers
  // wrap; after 65535 comes 0, which is skipped.
  next_ = uint16_t(h + 1);
  tables_.emplace(h, std::move(table));
  return h;
}

bool StringTables::release(uint16_t handle) {
  if (handle == TOOL_INSTANCE_MERVAK) return false;
  return tables_.erase(handle) > 0;
}

const std::string *StringTables::find(uint16_t handle, uint32_t number) const {
  if (number > 65535) return nullptr;
  auto t = tables_.find(handle);
  if (t == tables_.end()) return nullptr;
  auto s = t->second.find(uint16_t(number));
  // An empty entry counts as missing, which lets message fall back to German for it.
  if (s == t->second.end() || s->second.empty()) return nullptr;
  return &s->second;
}

const std::string *StringTables::message(uint16_t handle, uint16_t n, uint16_t language) const {
  // The language is an offset: message 10 in language 1 is string 11. The sum is 32 bits wide, so
  // 65535 + 1 is refused by find and does not wrap to string 0.
  if (const std::string *s = find(handle, uint32_t(n) + language)) return s;
  return find(handle, n);
}

size_t copyToBuffer(std::string_view text, char *buffer, uint16_t size) {
  if (buffer == nullptr || size == 0) return 0;
  // One byte is kept for the zero: a text of 5 bytes in a buffer of 4 copies 3.
  size_t n = std::min<size_t>(text.size(), size_t(size) - 1);
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return n;
}

}  // namespace mervak
