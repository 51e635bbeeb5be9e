// The one check before every reader (plans, station databases, profiles,
// imports): the file is opened without blocking, so that a FIFO or a device
// cannot hang the program, and is read only when it is a regular file of a size
// its format can hold. Plain C++ and POSIX, no Qt.
#pragma once

#include <cstdint>
#include <string>

namespace fplesen {

enum class Art {
  Ok,
  Oeffnen,     // the file cannot be opened (fehler: errno)
  KeineDatei,  // a folder (fehler EISDIR), a FIFO, a device, a socket
  ZuGross,     // beyond the limit of its format
  Lesen,       // a read error (fehler: errno)
};

struct Pruefung {
  Art art = Art::Ok;
  int fehler = 0;
  uint64_t groesse = 0;  // bytes, as far as known
  explicit operator bool() const { return art == Art::Ok; }
};

// Largest files the formats can hold, with room to spare.
constexpr uint64_t MaxPlanGroesse = uint64_t{512} << 20;
constexpr uint64_t MaxBahnhofsGroesse = uint64_t{64} << 20;
constexpr uint64_t MaxProfilGroesse = uint64_t{4} << 20;
constexpr uint64_t MaxImportGroesse = uint64_t{64} << 20;

// Opens the file for reading and checks it; on success fd is the open, blocking
// descriptor (close-on-exec), else -1.
Pruefung PruefendOeffnen(const std::string &name, uint64_t maxGroesse, int &fd);

// Reads the whole checked file into inhalt (empty on failure); a file that
// grows beyond the limit while it is read counts as too large.
Pruefung GanzLesen(const std::string &name, uint64_t maxGroesse, std::string &inhalt);

// The German reason of a refusal by type or size (UTF-8); empty for the others.
std::string Grund(const Pruefung &p, uint64_t maxGroesse);

}  // namespace fplesen
