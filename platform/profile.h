// Profile files with private-profile semantics.
//
// - Section and key names are compared without regard to case; values are read
//   and written literally ("1,5" is one value; only the blanks around a value are
//   dropped, as the original did). Everything else in the file stays as it was.
// - Files are Windows-1252 with CR LF; LF alone is read too. A file in UTF-8 or
//   UTF-16 (with a byte-order mark) is read and converted; lines with binary junk
//   are ignored and dropped at the next write, other unknown lines are kept.
// - A file name without a folder lives in profileDir(); names are matched without
//   regard to case, so "FAHRPLAN.INI" and "fahrplan.ini" are one file.
// - A write replaces the file only when the new one is completely on disk.
//   A folder that cannot be created, or a file that cannot be written, is
//   reported once through the message-box service; the program goes on with the
//   values it has (reads give the defaults).
//
// All texts are Windows-1252 byte strings.
#pragma once

#include <QString>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// $FAHRPLAN_CONFIG_DIR when set, else $XDG_CONFIG_HOME/fahrplan, else
// ~/.config/fahrplan. The folder is created on the first write.
QString profileDir();

// The path a profile file name stands for: an existing file whose name matches
// without regard to case, else the name as given, in profileDir() (or in the
// folder the name carries).
QString profilePath(const QString &fileName);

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

// Reads a key; def when the file, the section or the key is missing.
std::string profileString(std::string_view section, std::string_view key, std::string_view def,
                          const QString &fileName);
// Writes (value) or removes (nullopt) a key; false when it could not be stored.
bool writeProfileString(std::string_view section, std::string_view key,
                        std::optional<std::string_view> value, const QString &fileName);
// Removes a whole section.
bool removeProfileSection(std::string_view section, const QString &fileName);

// The calls in the original form. Texts are zero-terminated Windows-1252.
//   section == nullptr: the names of all sections; key == nullptr: the keys of
//   the section; both as zero-terminated names followed by one more zero.
//   Answers the number of characters copied, without the final zero.
int GetPrivateProfileString(const char *section, const char *key, const char *def, char *buffer,
                            int size, const char *fileName);
int GetPrivateProfileInt(const char *section, const char *key, int def, const char *fileName);
// key == nullptr removes the section, value == nullptr the key.
bool WritePrivateProfileString(const char *section, const char *key, const char *value,
                               const char *fileName);

}  // namespace platform
