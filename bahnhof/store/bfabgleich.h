// Meeting other programs in the file: each program has its own copy of the
// library, so a database notices when its file changed on disk since it was read
// or written here. A clean database reads the file again before it answers;
// a save over a file changed meanwhile asks first.
#pragma once

#include <cstdint>
#include <string>

namespace bf {

// What identifies one content of a file on disk: its identity, size and
// modification time. Never the status-change time: chmod or chattr change no content.
struct TDateiStempel {
  bool vorhanden = false;
  uint64_t geraet = 0, inode = 0, groesse = 0;
  int64_t mtimeNs = 0;
  bool operator==(const TDateiStempel &) const = default;
};

// The file's present state; vorhanden false when it cannot be examined.
TDateiStempel StempelVon(const std::string &pfad);

// The question before overwriting a file that another program changed, and
// the message when no window can ask (Windows-1252).
std::string KonfliktFrage(const std::string &dateiName);
std::string KonfliktOhneFenster(const std::string &dateiName);
std::string TitelKonflikt();

}  // namespace bf
