// The one safe-save routine for every file the suite writes (plans, station
// databases, profiles, recovery copies). Plain C++ and POSIX, no Qt.
//
// SicherSchreiben(name, inhalt):
//   - a symbolic link is followed to the file it names, which is then replaced
//     (the link stays); a link whose target is missing (ENOLINK) or a loop of
//     links (ELOOP) fails, nothing is written;
//   - the bytes go into a temporary file beside the target (a short name, so
//     that it fits beside any valid name), are flushed to disk
//     (fsync), get the old file's mode and, where the system allows, its owner
//     and group, and the temporary file is renamed over the old one only when
//     everything was written; then the folder is flushed so that the rename
//     itself is durable;
//   - a folder that refuses a new file (EACCES, EPERM) while the target exists
//     and may be written, or a sticky folder that refuses the rename over
//     another user's file: the old content is first copied to a backup file in
//     the temporary folder, then the target is written in place and read back;
//     on any failure the old content is put back. The backup is removed when
//     everything went well;
//   - on failure the old file is untouched (or restored), no temporary file
//     stays behind, and the answer names the step and the error number.
//     Success is answered only for a file whose bytes are on disk.
#pragma once

#include <string>
#include <string_view>

namespace fpsicher {

// The step that failed.
enum class Schritt {
  Keiner,     // success
  Erzeugen,   // resolving the target, checking it, creating the new file
  Schreiben,  // writing the bytes
  Abschluss,  // flushing, closing, renaming, reading back
};

struct Ergebnis {
  Schritt schritt = Schritt::Keiner;
  int fehler = 0;  // errno of the failure; 0 on success
  explicit operator bool() const { return schritt == Schritt::Keiner; }
};

Ergebnis SicherSchreiben(const std::string &dateiname, std::string_view inhalt);

// The file a name stands for with every symbolic link resolved, as the save
// writes it. A link without target gives ENOLINK, a loop ELOOP (in *fehler);
// a name that is no link comes back as given.
bool ZielDatei(const std::string &dateiname, std::string &ziel, int *fehler);

// A short German reason for an error number of the routine (Windows-1252).
std::string FehlerText(int fehler);

// The in-place path alone (for tests; SicherSchreiben takes it by itself when
// no file can be created beside the target).
Ergebnis ImOrtSchreiben(const std::string &ziel, std::string_view inhalt);

}  // namespace fpsicher
