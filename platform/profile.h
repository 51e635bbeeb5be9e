// Profile files with private-profile semantics.
//
// - Section and key names are compared without regard to case; values are read
//   and written literally ("1,5" is one value; only the blanks around a value are
//   dropped, as the original did). Everything else in the file stays as it was.
// - Files are Windows-1252 with CR LF; LF alone is read too. A file that starts
//   with a UTF-8 or UTF-16 byte-order mark is read and converted; nothing else is
//   guessed. Lines with binary junk are ignored and dropped at the next write,
//   other unknown lines are kept.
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

#include "profildatei.h"

namespace platform {

// $FAHRPLAN_CONFIG_DIR when set, else $XDG_CONFIG_HOME/fahrplan, else
// ~/.config/fahrplan. The folder is created on the first write.
QString profileDir();

// The path a profile file name stands for: an existing file whose name matches
// without regard to case, else the name as given, in profileDir() (or in the
// folder the name carries).
QString profilePath(const QString &fileName);

// The document and the name comparison of profiles (common/profildatei.h).
using fpprofil::ProfileDocument;
using fpprofil::profileNamesEqual;

// Reads a key; def when the file, the section or the key is missing.
std::string profileString(std::string_view section, std::string_view key, std::string_view def,
                          const QString &fileName);
// Writes (value) or removes (nullopt) a key; false when it could not be stored.
bool writeProfileString(std::string_view section, std::string_view key, std::optional<std::string_view> value,
                        const QString &fileName);
// Removes a whole section.
bool removeProfileSection(std::string_view section, const QString &fileName);

// The calls in the original form. Texts are zero-terminated Windows-1252.
//   section == nullptr: the names of all sections; key == nullptr: the keys of
//   the section; both as zero-terminated names followed by one more zero.
//   Answers the number of characters copied, without the final zero.
int GetPrivateProfileString(const char *section, const char *key, const char *def, char *buffer, int size,
                            const char *fileName);
int GetPrivateProfileInt(const char *section, const char *key, int def, const char *fileName);
// key == nullptr removes the section, value == nullptr the key.
bool WritePrivateProfileString(const char *section, const char *key, const char *value, const char *fileName);

}  // namespace platform
