// The other program of the sharing tests: its own copy of libbahnhof in its own
// process, without windows.
//   partner <lib> <datei> umbenennen <nr> <name>   renames a station and saves
//   partner <lib> <datei> spaeter <nr> <name>      renames, says "bereit", saves after a line on stdin
//   partner <lib> <datei> halten <nr> <name>       keeps the database open, says "bereit", ends after a line on stdin
// Prints "gesichert" or "abgelehnt"; exit code 0 when saved.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "bahnhof.h"

namespace {

template <class F>
F Hole(void *lib, const char *name) {
  return reinterpret_cast<F>(dlsym(lib, name));
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 6) return 2;
  void *lib = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
  if (!lib) {
    std::fprintf(stderr, "%s\n", dlerror());
    return 2;
  }
  auto opendirect = Hole<PBF_OPENDIRECT>(lib, "BF_OPENDIRECT");
  auto getdata = Hole<PBF_GETDATA>(lib, "BF_GETDATA");
  auto setdata = Hole<PBF_SETDATA>(lib, "BF_SETDATA");
  auto sichern = Hole<PBF_SICHERN>(lib, "BF_SICHERN");
  auto close = Hole<PBF_CLOSE>(lib, "BF_CLOSE");
  const uint16_t h = opendirect(nullptr, argv[2]);
  if (h == 0) return 2;
  const std::string art = argv[3];
  if (art == "halten") {
    std::puts("bereit");
    std::fflush(stdout);
    std::string zeile;
    std::getline(std::cin, zeile);
    close(h);
    return 0;
  }
  const uint16_t nr = static_cast<uint16_t>(std::atoi(argv[4]));
  RBfBahnhofsDaten d;
  if (getdata(h, nr, &d) != KeinFehler) return 2;
  const size_t n = std::min<size_t>(std::strlen(argv[5]), BF_NAME_LEN);
  std::memset(d.Name, 0, sizeof d.Name);
  d.Name[0] = static_cast<unsigned char>(n);
  std::memcpy(d.Name + 1, argv[5], n);
  setdata(h, nr, &d);
  if (art == "spaeter") {
    std::puts("bereit");
    std::fflush(stdout);
    std::string zeile;
    std::getline(std::cin, zeile);
  }
  const bool ok = sichern(h) != 0;
  std::puts(ok ? "gesichert" : "abgelehnt");
  // Closing writes nothing more: a refused change is dropped with the handle.
  close(h);
  return ok ? 0 : 1;
}
