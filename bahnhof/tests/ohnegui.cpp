// libbahnhof in a program without a widget application: the dialog exports
// answer as cancelled instead of ending the program; the rest works.
#include <dlfcn.h>

#include <cstdio>

#include "bahnhof.h"

int main(int argc, char **argv) {
  if (argc != 3) return 2;
  void *lib = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
  if (!lib) {
    std::fprintf(stderr, "%s\n", dlerror());
    return 2;
  }
  auto opendirect = reinterpret_cast<PBF_OPENDIRECT>(dlsym(lib, "BF_OPENDIRECT"));
  auto opendialog = reinterpret_cast<PBF_OPENDIALOG>(dlsym(lib, "BF_OPENDIALOG"));
  auto createdialog = reinterpret_cast<PBF_CREATEDIALOG>(dlsym(lib, "BF_CREATEDIALOG"));
  auto auswahl = reinterpret_cast<PBF_BAHNHOFSAUSWAHLDIALOG>(dlsym(lib, "BF_BAHNHOFSAUSWAHLDIALOG"));
  auto status = reinterpret_cast<PBF_EXECUTESTATUSDIALOG>(dlsym(lib, "BF_EXECUTESTATUSDIALOG"));
  auto close = reinterpret_cast<PBF_CLOSE>(dlsym(lib, "BF_CLOSE"));
  const uint16_t h = opendirect(nullptr, argv[2]);
  if (h == 0) return 1;
  if (opendialog(nullptr) != 0 || createdialog(nullptr) != 0 || auswahl(nullptr, h, "Titel") != 0) return 1;
  status(nullptr);
  if (!close(h)) return 1;
  std::puts("ok");
  return 0;
}
