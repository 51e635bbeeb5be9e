// Fuzzer for the plan loader: any bytes as a plan file. Besides crashes and
// undefined behaviour it stops on
//   - a load that shows no message on failure or any message on success,
//   - a failed load that leaves data in the plan,
//   - a loaded plan on which the full check fails,
//   - a loaded plan whose saved text its own reader refuses or reads back as
//     a plan that saves to different bytes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "datei.h"
#include "stumm.h"
#include "uihooks.h"

namespace {

std::string TempPfad(const char *name) {
  const char *ordner = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
  return std::string(ordner) + "/plan_fuzz_" + std::to_string(getpid()) + "_" + name;
}

void Schreiben(const std::string &pfad, const void *daten, std::size_t n) {
  std::FILE *f = std::fopen(pfad.c_str(), "wb");
  if (f == nullptr) std::abort();
  if (n > 0 && std::fwrite(daten, 1, n, f) != n) std::abort();
  std::fclose(f);
}

bool Leer(const TFahrplanDaten &p) {
  if (p.NodesGetAnzahl() != 0 || p.KantenGetAnzahl() != 0 || p.ZuegeGetAnzahl() != 0) return false;
  for (int f = 0; f < AnzahlLinienFarben; ++f)
    if (p.LinienArray.GetLinie(static_cast<TLinienFarbe>(f)) != nullptr) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *daten, std::size_t groesse) {
  static Stumm hooks;
  static const bool installiert = (fpui::InstallUiHooks(&hooks), true);
  static const std::string eingabe = TempPfad("in.pln");
  static const std::string wieder = TempPfad("out.pln");
  (void)installiert;

  Schreiben(eingabe, daten, groesse);
  TFahrplanDaten plan;
  hooks.Meldungen = 0;
  const bool ok = PlanDateiLaden(plan, eingabe);
  if (hooks.Busy != 0) std::abort();
  if (!ok) {
    if (hooks.Meldungen != 1 || !Leer(plan)) std::abort();
    return 0;
  }
  if (hooks.Meldungen != 0 || plan.GetVeraendert()) std::abort();
  // the full check runs on whatever the loader accepted
  for (uint16_t i = 1; i <= plan.ZuegeGetAnzahl(); ++i) plan.CheckZug(i, static_cast<uint16_t>(i + 1));
  plan.CheckGraph();
  plan.ResetCheck();

  const std::string text = PlanDateiText(plan);
  Schreiben(wieder, text.data(), text.size());
  TFahrplanDaten zweiter;
  if (!PlanDateiLaden(zweiter, wieder) || hooks.Meldungen != 0) std::abort();
  if (PlanDateiText(zweiter) != text) std::abort();
  return 0;
}
