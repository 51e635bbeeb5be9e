/*
 * Opens a file by name, admits it only if it is a regular file within the caller's size limit, and
 * can read it whole into a string. GanzLesen gets its descriptor and first size from
 * PruefendOeffnen, then reads to the real end. Results travel in a Pruefung, and Grund turns the
 * refusals by type or size into text.
 */
#include "dateilesen.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace fplesen {

namespace {

Pruefung Fehler(Art a, int e = 0, uint64_t groesse = 0) { return Pruefung{a, e, groesse}; }

std::string Megabyte(uint64_t bytes) { return std::to_string(bytes >> 20); }

}  // namespace

Pruefung PruefendOeffnen(const std::string &name, uint64_t maxGroesse, int &fd) {
  fd = -1;
  // c_str() ends at the first NUL, so a name holding one would open a different, shorter path.
  if (name.empty() || name.find('\0') != std::string::npos) return Fehler(Art::Oeffnen, ENOENT);
  const int f = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (f < 0) return Fehler(Art::Oeffnen, errno);
  struct stat st {};
  if (::fstat(f, &st) != 0) {
    // close may overwrite errno, so it is saved first.
    const int e = errno;
    ::close(f);
    return Fehler(Art::Oeffnen, e);
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(f);
    return Fehler(Art::KeineDatei, S_ISDIR(st.st_mode) ? EISDIR : 0);
  }
  const auto groesse = static_cast<uint64_t>(st.st_size);
  if (groesse > maxGroesse) {
    ::close(f);
    return Fehler(Art::ZuGross, 0, groesse);
  }
  // Non-blocking mode was needed only for the open; callers get a descriptor whose reads wait
  // normally.
  const int flags = ::fcntl(f, F_GETFL);
  if (flags >= 0) ::fcntl(f, F_SETFL, flags & ~O_NONBLOCK);
  fd = f;
  return Pruefung{Art::Ok, 0, groesse};
}

Pruefung GanzLesen(const std::string &name, uint64_t maxGroesse, std::string &inhalt) {
  inhalt.clear();
  int fd;
  Pruefung p = PruefendOeffnen(name, maxGroesse, fd);
  if (!p) return p;
  inhalt.resize(static_cast<std::size_t>(p.groesse));
  std::size_t gelesen = 0;
  while (true) {
    // Also reached when the size was exact: a read of zero bytes would return 0 and pass for the
    // end of the file.
    if (gelesen == inhalt.size()) inhalt.resize(gelesen + 65536);  // the file grew meanwhile
    const ssize_t n = ::read(fd, inhalt.data() + gelesen, inhalt.size() - gelesen);
    if (n < 0) {
      if (errno == EINTR) continue;
      p = Fehler(Art::Lesen, errno);
      break;
    }
    if (n == 0) break;
    gelesen += static_cast<std::size_t>(n);
    if (gelesen > maxGroesse) {
      p = Fehler(Art::ZuGross, 0, gelesen);
      break;
    }
  }
  ::close(fd);
  if (!p) {
    inhalt.clear();
    inhalt.shrink_to_fit();
    return p;
  }
  inhalt.resize(gelesen);
  p.groesse = gelesen;
  return p;
}

std::string Grund(const Pruefung &p, uint64_t maxGroesse) {
  switch (p.art) {
    case Art::KeineDatei: return "Die Datei kann nicht gelesen werden: sie ist keine gewöhnliche Datei.";
    case Art::ZuGross:
      return "Die Datei ist zu groß (" + Megabyte(p.groesse) + " MB; höchstens " + Megabyte(maxGroesse) +
             " MB werden gelesen).";
    default: return {};
  }
}

}  // namespace fplesen
