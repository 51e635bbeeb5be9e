#include "bfmarker.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace bf {

namespace {

// The marker folder, made when missing; empty when it is no private folder of ours.
std::string Ordner() {
  const char *rt = std::getenv("XDG_RUNTIME_DIR");
  const std::string d = rt != nullptr && rt[0] == '/' ? std::string(rt) + "/fahrplan-bahnhof"
                                                      : "/tmp/fahrplan-bahnhof-" + std::to_string(::getuid());
  if (::mkdir(d.c_str(), 0700) != 0 && errno != EEXIST) return {};
  struct stat st {};
  if (::lstat(d.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid() || (st.st_mode & 077) != 0)
    return {};
  return d;
}

// The start of the marker names of a file: a hash of its name.
std::string Kennung(const std::string &datei) {
  uint64_t h = 1469598103934665603ull;  // FNV-1a
  for (unsigned char c : datei) h = (h ^ c) * 1099511628211ull;
  char b[17];
  std::snprintf(b, sizeof b, "%016llx", static_cast<unsigned long long>(h));
  return b;
}

// The start time of a process (field 22 of /proc/PID/stat), 0 when it is gone.
unsigned long long Startzeit(long pid) {
  char pfad[64], puffer[1024];
  std::snprintf(pfad, sizeof pfad, "/proc/%ld/stat", pid);
  const int fd = ::open(pfad, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  const ssize_t n = ::read(fd, puffer, sizeof puffer - 1);
  ::close(fd);
  if (n <= 0) return 0;
  puffer[n] = '\0';
  // The name in parentheses may hold spaces: count the fields after its end.
  const char *p = std::strrchr(puffer, ')');
  if (p == nullptr) return 0;
  for (int feld = 2; feld < 22 && p != nullptr; ++feld) p = std::strchr(p + 1, ' ');
  return p != nullptr ? std::strtoull(p + 1, nullptr, 10) : 0;
}

// This process: pid and start time, so that a reused pid is no live marker.
std::string Prozess() {
  const long pid = static_cast<long>(::getpid());
  return std::to_string(pid) + "-" + std::to_string(Startzeit(pid));
}

}  // namespace

TOffenMarker::TOffenMarker(const std::string &datei) {
  const std::string ordner = Ordner();
  if (ordner.empty()) return;
  const std::string pfad = ordner + "/" + Kennung(datei) + "-" + Prozess();
  const int fd = ::open(pfad.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return;
  // The file's name, for whoever looks into the folder.
  const std::string inhalt = datei + "\n";
  if (::write(fd, inhalt.data(), inhalt.size()) < 0) {
    // The name alone marks.
  }
  ::close(fd);
  Pfad_ = pfad;
}

TOffenMarker::~TOffenMarker() {
  if (!Pfad_.empty()) ::unlink(Pfad_.c_str());
}

unsigned ProgrammeMitDatei(const std::string &datei) {
  const std::string ordner = Ordner();
  if (ordner.empty()) return 0;
  DIR *d = ::opendir(ordner.c_str());
  if (d == nullptr) return 0;
  const std::string anfang = Kennung(datei) + "-";
  unsigned n = 0;
  while (const dirent *e = ::readdir(d)) {
    const char *name = e->d_name;
    if (std::strncmp(name, anfang.c_str(), anfang.size()) != 0) continue;
    char *ende = nullptr;
    const long pid = std::strtol(name + anfang.size(), &ende, 10);
    const unsigned long long start = ende != nullptr && *ende == '-' ? std::strtoull(ende + 1, nullptr, 10) : 0;
    if (pid > 0 && start != 0 && Startzeit(pid) == start) {
      ++n;
    } else {
      ::unlink((ordner + "/" + name).c_str());  // its process is gone
    }
  }
  ::closedir(d);
  return n;
}

}  // namespace bf
