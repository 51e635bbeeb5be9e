/*
 * Decodes a profile file, keeps it as a list of lines and writes it back. ProfilBytes turns the
 * raw bytes into Windows-1252, parse classes each line as section, entry or other, and lookups and
 * changes then work on that list. Each line holds its full text beside the extracted name, so
 * untouched lines are written with their own spacing and comments. ProfilDateiBytes is the
 * counterpart of ProfilBytes and must be used for saving, because plain serialize does not guard
 * against text that looks like a byte-order mark.
 */
#include "profildatei.h"

#include <algorithm>

#include "cp1252.h"

namespace fpprofil {

namespace {

// Case folding for names: ASCII and the Latin-1 letters of Windows-1252.
unsigned char foldByte(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 32);
  // 0xD7 is the multiplication sign, which has no lower case; Ä (0xC4) becomes ä (0xE4).
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<unsigned char>(c + 32);
  // Š, Œ and Ž lie only 16 below their small forms, and Ÿ (0x9F) has its small form at 0xFF.
  if (c == 0x8A || c == 0x8C || c == 0x8E) return static_cast<unsigned char>(c + 16);
  if (c == 0x9F) return 0xFF;
  return c;
}

// Tabs are allowed, but a carriage return counts as junk, so parse has to take off the one at the
// line end first.
bool hasBinaryJunk(std::string_view line) {
  for (char c : line) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 && u != '\t') return true;
  }
  return false;
}

// A name or value must stay on its line and survive the next read, which
// drops lines with control characters: each of them becomes a space.
std::string oneLine(std::string_view s) {
  std::string out(s);
  for (char &c : out)
    if (static_cast<unsigned char>(c) < 0x20 && c != '\t') c = ' ';
  return out;
}

// One character gives exactly one byte, with '?' for what Windows-1252 cannot hold.
char Byte(char32_t cp) {
  unsigned char b = 0;
  return cp1252::fromUnicode(cp, b) ? static_cast<char>(b) : '?';
}

// UTF-16 code units to Windows-1252; a lone surrogate becomes '?', an odd last byte is dropped.
std::string AusUtf16(std::string_view roh, bool le) {
  std::string out;
  out.reserve(roh.size() / 2);
  auto einheit = [&](size_t i) -> char32_t {
    const auto a = static_cast<unsigned char>(roh[i]), b = static_cast<unsigned char>(roh[i + 1]);
    return le ? char32_t(a | (b << 8)) : char32_t((a << 8) | b);
  };
  for (size_t i = 0; i + 1 < roh.size(); i += 2) {
    const char32_t u = einheit(i);
    // The bound i + 3 makes sure that the second unit is complete. D83D DE00 gives 0x10000 +
    // 0xF400 + 0x200 = 0x1F600, which ends as a single '?' and not as two.
    if (u >= 0xD800 && u <= 0xDBFF && i + 3 < roh.size()) {
      const char32_t v = einheit(i + 2);
      if (v >= 0xDC00 && v <= 0xDFFF) {
        out += Byte(0x10000 + ((u - 0xD800) << 10) + (v - 0xDC00));
        // Skips the low surrogate just used; the loop's own step skips the high one.
        i += 2;
        continue;
      }
    }
    out += (u >= 0xD800 && u <= 0xDFFF) ? '?' : Byte(u);
  }
  return out;
}

}  // namespace

std::string ProfilBytes(std::string_view roh) {
  // The mark itself is cut off before the conversion, so it does not become part of the first
  // line.
  if (roh.substr(0, 2) == "\xFF\xFE") return AusUtf16(roh.substr(2), true);
  if (roh.substr(0, 2) == "\xFE\xFF") return AusUtf16(roh.substr(2), false);
  if (roh.substr(0, 3) == "\xEF\xBB\xBF") return cp1252::fromUtf8(roh.substr(3));
  return std::string(roh);
}

std::string ProfilDateiBytes(const ProfileDocument &doc) {
  std::string text = doc.serialize();
  // Text that begins like a byte-order mark would be read back as UTF-8 or
  // UTF-16: such a file is written as UTF-8 behind a mark of its own.
  const std::string_view t = text;
  if (t.substr(0, 2) == "\xFF\xFE" || t.substr(0, 2) == "\xFE\xFF" || t.substr(0, 3) == "\xEF\xBB\xBF")
    return "\xEF\xBB\xBF" + cp1252::toUtf8(text);
  return text;
}

// The result is a view into s and lives only as long as the bytes behind s.
std::string_view trim(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
  return s.substr(b, e - b);
}

bool profileNamesEqual(std::string_view a, std::string_view b) {
  // Folding maps one byte to one byte, so names of different length cannot be equal.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (foldByte(static_cast<unsigned char>(a[i])) != foldByte(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

ProfileDocument ProfileDocument::parse(std::string_view bytes) {
  ProfileDocument doc;
  size_t pos = 0;
  while (pos < bytes.size()) {
    size_t nl = bytes.find('\n', pos);
    std::string_view raw = bytes.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
    // A last line without a line feed ends the loop here; a line feed at the very end adds no
    // empty line.
    pos = nl == std::string_view::npos ? bytes.size() : nl + 1;
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    if (hasBinaryJunk(raw)) continue;
    Line line;
    line.text = std::string(raw);
    const std::string_view t = trim(raw);
    if (!t.empty() && t.front() == '[') {
      // Text behind the bracket does not belong to the name but stays in the line: "[ Druck ] x"
      // is the section "Druck". A line with "[" and no "]" stays Other, even if it holds an equals
      // sign.
      const size_t close = t.find(']');
      if (close != std::string_view::npos) {
        line.kind = Line::Section;
        line.name = std::string(trim(t.substr(1, close - 1)));
      }
    } else if (!t.empty() && t.front() != ';') {
      const size_t eq = t.find('=');
      // Without an equals sign, or with nothing before it, the line is kept as Other and cannot be
      // found by a key.
      if (eq != std::string_view::npos && !trim(t.substr(0, eq)).empty()) {
        line.kind = Line::Entry;
        line.name = std::string(trim(t.substr(0, eq)));
      }
    }
    doc.lines_.push_back(std::move(line));
  }
  return doc;
}

// Each line gets CR LF, so files with bare LF, or without an end on the last line, come out
// changed in that respect.
std::string ProfileDocument::serialize() const {
  std::string out;
  for (const Line &l : lines_) {
    out += l.text;
    out += "\r\n";
  }
  return out;
}

// When a section occurs twice, the first header wins; value, setValue and keys all rely on this
// and do not see the later block.
int ProfileDocument::findSection(std::string_view section) const {
  for (size_t i = 0; i < lines_.size(); ++i)
    if (lines_[i].kind == Line::Section && profileNamesEqual(lines_[i].name, section)) return static_cast<int>(i);
  return -1;
}

// header must be a valid index. Without a following section the result is lines_.size(), so it can
// serve as an exclusive bound.
int ProfileDocument::sectionEnd(int header) const {
  size_t i = static_cast<size_t>(header) + 1;
  while (i < lines_.size() && lines_[i].kind != Line::Section) ++i;
  return static_cast<int>(i);
}

std::optional<std::string> ProfileDocument::value(std::string_view section, std::string_view key) const {
  const int h = findSection(section);
  if (h < 0) return std::nullopt;
  const int end = sectionEnd(h);
  for (int i = h + 1; i < end; ++i) {
    const Line &l = lines_[static_cast<size_t>(i)];
    if (l.kind == Line::Entry && profileNamesEqual(l.name, key)) {
      const std::string_view t = l.text;
      // An Entry has an equals sign by construction, and the first one splits the line: "a = b=c"
      // gives "b=c".
      return std::string(trim(t.substr(t.find('=') + 1)));
    }
  }
  return std::nullopt;
}

void ProfileDocument::setValue(std::string_view section, std::string_view key, std::optional<std::string_view> value) {
  const std::string k = oneLine(trim(key));
  int h = findSection(section);
  if (h < 0) {
    if (!value) return;
    // Sets the new section off with an empty line unless the file is empty or already ends in a
    // blank one.
    if (!lines_.empty() && !trim(lines_.back().text).empty()) lines_.push_back(Line{});
    Line head;
    head.kind = Line::Section;
    head.name = oneLine(section);
    head.text = "[" + head.name + "]";
    lines_.push_back(head);
    h = static_cast<int>(lines_.size()) - 1;
  }
  // Computed after a possible append, because the new header changes both h and the size of the
  // list.
  const int end = sectionEnd(h);
  if (!value) {
    // Every line of the key goes, so that no later one of the same name shows through.
    lines_.erase(std::remove_if(lines_.begin() + h + 1, lines_.begin() + end,
                                [&](const Line &l) { return l.kind == Line::Entry && profileNamesEqual(l.name, k); }),
                 lines_.begin() + end);
    return;
  }
  int lastEntry = h;
  for (int i = h + 1; i < end; ++i) {
    Line &l = lines_[static_cast<size_t>(i)];
    if (l.kind != Line::Entry) continue;
    // Only the first line of the key is rewritten, as that is the one value reads. The key keeps
    // its spelling in the file, but blanks around the equals sign go: "a = 1" set to 2 becomes
    // "a=2".
    if (profileNamesEqual(l.name, k)) {
      l.text = l.name + "=" + oneLine(*value);
      return;
    }
    // Remembers entries only, so comments and blank lines at the end of a section stay behind a
    // newly added key.
    lastEntry = i;
  }
  if (!value) return;
  // A new key goes right after the section's last key (or its header).
  const int at = lastEntry + 1;
  Line entry;
  entry.kind = Line::Entry;
  entry.name = k;
  entry.text = k + "=" + oneLine(*value);
  lines_.insert(lines_.begin() + at, entry);
}

void ProfileDocument::removeSection(std::string_view section) {
  // Repeats until no header of that name is left, searching afresh each time because erasing
  // shifts the indices. Comments and blank lines up to the next header go as well.
  for (int h = findSection(section); h >= 0; h = findSection(section))
    lines_.erase(lines_.begin() + h, lines_.begin() + sectionEnd(h));
}

std::vector<std::string> ProfileDocument::sections() const {
  std::vector<std::string> out;
  // Names differing only in case are listed once, in the spelling that comes first.
  for (const Line &l : lines_)
    if (l.kind == Line::Section &&
        std::none_of(out.begin(), out.end(), [&](const std::string &s) { return profileNamesEqual(s, l.name); }))
      out.push_back(l.name);
  return out;
}

// Covers the first section of that name only, so that each key listed can be looked up with value.
std::vector<std::string> ProfileDocument::keys(std::string_view section) const {
  std::vector<std::string> out;
  const int h = findSection(section);
  if (h < 0) return out;
  const int end = sectionEnd(h);
  for (int i = h + 1; i < end; ++i) {
    const Line &l = lines_[static_cast<size_t>(i)];
    if (l.kind == Line::Entry &&
        std::none_of(out.begin(), out.end(), [&](const std::string &s) { return profileNamesEqual(s, l.name); }))
      out.push_back(l.name);
  }
  return out;
}

}  // namespace fpprofil
