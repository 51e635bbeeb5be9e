// Profile files in memory, without Qt: the reader's decoding of the raw bytes
// and the document of lines that a change touches one line at a time.
//
// - Section and key names are compared without regard to case; values are read
//   and written literally ("1,5" is one value; only the blanks around a value
//   are dropped). Everything else in the file stays as it was.
// - A file is Windows-1252 unless it starts with a UTF-8 or UTF-16 byte-order
//   mark; such a file is converted (a character Windows-1252 cannot hold
//   becomes '?'). Nothing is guessed from the bytes themselves.
// - Lines with binary junk are dropped; lines end in CR LF or LF.
//
// All texts are Windows-1252 byte strings.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fpprofil {

// The file's bytes as Windows-1252 text (see above).
std::string ProfilBytes(std::string_view roh);

// Spaces and tabs off both ends.
std::string_view trim(std::string_view s);

// Compares two Windows-1252 names the way profile sections and keys are matched.
bool profileNamesEqual(std::string_view a, std::string_view b);

// One profile file in memory, line by line, so that a change touches one line.
class ProfileDocument {
 public:
  static ProfileDocument parse(std::string_view bytes);
  std::string serialize() const;  // CR LF, Windows-1252

  std::optional<std::string> value(std::string_view section, std::string_view key) const;
  // value == nullopt removes the key.
  void setValue(std::string_view section, std::string_view key, std::optional<std::string_view> value);
  void removeSection(std::string_view section);
  std::vector<std::string> sections() const;
  std::vector<std::string> keys(std::string_view section) const;

 private:
  struct Line {
    enum Kind { Other, Section, Entry } kind = Other;
    std::string text;  // the line as it stands in the file
    std::string name;  // section name or key
  };
  // Index of the first header of section; -1 when absent.
  int findSection(std::string_view section) const;
  int sectionEnd(int header) const;  // one past the last line of the section
  std::vector<Line> lines_;
};

// The bytes of the file for a document: its text, unless that begins like a
// byte-order mark, in which case UTF-8 behind a mark (so that it reads back
// unchanged).
std::string ProfilDateiBytes(const ProfileDocument &doc);

}  // namespace fpprofil
