// Fuzzer for the import of FPLedit and JMRI timetables: any bytes as a source,
// read once as each format. Besides crashes, hangs and undefined behaviour it
// stops on
//   - a refused source without a message, or one that leaves data in the plan,
//   - an imported plan whose network is no tree (the network check finds
//     something),
//   - an imported plan whose saved text its own reader refuses or reads back
//     as a plan that saves to different bytes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <unistd.h>

#include "datei.h"
#include "planimport.h"
#include "stumm.h"
#include "uihooks.h"

namespace {

std::string TempPfad() {
  const char *ordner = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
  return std::string(ordner) + "/import_fuzz_" + std::to_string(getpid()) + ".pln";
}

void Pruefen(std::string_view text, TImportFormat format, Stumm &stumm) {
  TFahrplanDaten plan;
  TImportBericht bericht;
  std::string fehler;
  if (PlanImportierenText(text, format, "", plan, bericht, fehler) != TImportErgebnis::Ok) {
    if (fehler.empty() || plan.NodesGetAnzahl() != 0 || plan.ZuegeGetAnzahl() != 0) std::abort();
    return;
  }
  plan.CheckGraph();
  if (plan.GetFehlerAnzahl() != 0) std::abort();
  const std::string geschrieben = PlanDateiText(plan);
  static const std::string pfad = TempPfad();
  if (!plan.DateiSichern(pfad)) std::abort();
  TFahrplanDaten zurueck;
  stumm.Meldungen = 0;
  if (!zurueck.DateiLaden(pfad) || stumm.Meldungen != 0) std::abort();
  if (PlanDateiText(zurueck) != geschrieben) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
  static Stumm stumm;
  static bool installiert = (fpui::InstallUiHooks(&stumm), true);
  (void)installiert;
  const std::string_view text(reinterpret_cast<const char *>(data), size);
  Pruefen(text, TImportFormat::FPLedit, stumm);
  Pruefen(text, TImportFormat::JMRI, stumm);
  return 0;
}
