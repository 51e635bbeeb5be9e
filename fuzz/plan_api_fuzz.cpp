// Fuzzer for the plan writer: builds a plan through the plan operations from
// arbitrary bytes (names, records and waypoints unvalidated, as callers of the
// library may give them), saves it and loads it back. It stops when the saved
// file is refused by its own reader, or when the plan read back saves to other
// bytes.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

#include "datei.h"
#include "stumm.h"
#include "uihooks.h"

namespace {

// Fills a record from the next sizeof(R) input bytes. Near the end of the input ConsumeBytes hands
// out fewer, so the copy takes the length it really got and the rest of r stays zero: with 3 bytes
// left, a longer record gets 3 bytes and then zeros. R must be trivially copyable for this.
template <class R>
R Roh(FuzzedDataProvider &fdp) {
  R r{};
  const std::vector<uint8_t> b = fdp.ConsumeBytes<uint8_t>(sizeof r);
  if (!b.empty()) std::memcpy(&r, b.data(), b.size());
  return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *daten, std::size_t groesse) {
  static Stumm hooks;
  // The fuzzer calls this function many times in one process; the static initialiser installs the
  // hooks on the first call, and hooks is static so that the installed pointer stays valid.
  static const bool installiert = (fpui::InstallUiHooks(&hooks), true);
  static const std::string pfad =
      std::string(access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + "/plan_api_fuzz_" + std::to_string(getpid());
  (void)installiert;

  FuzzedDataProvider fdp(daten, groesse);
  TFahrplanDaten plan;
  while (fdp.remaining_bytes() > 0) {
    const uint16_t n = plan.NodesGetAnzahl();
    const uint16_t k = plan.ZuegeGetAnzahl();
    // Reaches one below and one above the existing numbers 1..n: with three stations it yields 0
    // to 4, so missing stations are addressed too.
    auto bf = [&] { return fdp.ConsumeIntegralInRange<uint16_t>(0, static_cast<uint16_t>(n + 1)); };
    switch (fdp.ConsumeIntegralInRange(0, 9)) {
      case 0: {
        const RRelPunkt o{fdp.ConsumeProbability<float>(), fdp.ConsumeProbability<float>()};
        // With no station yet the range 1..n would be empty, which ConsumeIntegralInRange does not
        // accept; 0 is passed instead.
        plan.KnotenDazu(o, n == 0 ? 0 : fdp.ConsumeIntegralInRange<uint16_t>(1, n));
        break;
      }
      case 1: plan.SetBahnhofsDaten(bf(), Roh<RBahnhofsDaten>(fdp)); break;
      case 2: {
        const uint16_t b = bf();
        const std::string bez = fdp.ConsumeRandomLengthString(40);
        plan.KnotenAppendGleis(b, bez, fdp.ConsumeIntegral<uint16_t>());
        break;
      }
      case 3: {
        const uint16_t b = bf();
        plan.KnotenSetInfo(b, fdp.ConsumeRandomLengthString(700));
        break;
      }
      case 4: {
        const uint16_t a = bf(), e = bf();
        const std::string name = fdp.ConsumeRandomLengthString(100);
        plan.LinieDazu(a, e, name, fdp.ConsumeIntegralInRange<unsigned>(0, 5));
        break;
      }
      case 5: {
        RZugDaten d = Roh<RZugDaten>(fdp);
        // Keeps the low four bits, so the colour lies in 0..15: 0x2A becomes 10.
        d.Regler &= 15;
        std::vector<RWaypoint> w(fdp.ConsumeIntegralInRange<std::size_t>(0, 12));
        for (RWaypoint &p : w) p = Roh<RWaypoint>(fdp);
        plan.ZugHinzufuegen(w.data(), static_cast<uint16_t>(w.size()), d);
        break;
      }
      case 6: plan.SetZugDaten(fdp.ConsumeIntegralInRange<uint16_t>(0, k), Roh<RZugDaten>(fdp)); break;
      case 7: {
        const uint16_t z = fdp.ConsumeIntegralInRange<uint16_t>(0, k);
        // Goes one beyond the 12 waypoints that case 5 gives a train at most.
        const uint16_t nr = fdp.ConsumeIntegralInRange<uint16_t>(0, 13);
        plan.SetZugWaypoint(z, nr, Roh<RWaypoint>(fdp));
        break;
      }
      case 8: plan.KnotenLoeschen(bf()); break;
      case 9: plan.VerschiebZug(fdp.ConsumeIntegralInRange<uint16_t>(0, k), fdp.ConsumeIntegral<int16_t>()); break;
    }
  }

  const std::string text = PlanDateiText(plan);
  FILE *f = std::fopen(pfad.c_str(), "wb");
  if (f == nullptr) std::abort();
  std::fwrite(text.data(), 1, text.size(), f);
  std::fclose(f);
  // Messages raised while the plan was being built do not count; from here on one message means
  // that the reader objected.
  hooks.Meldungen = 0;
  TFahrplanDaten zweiter;
  if (!PlanDateiLaden(zweiter, pfad) || hooks.Meldungen != 0) std::abort();
  if (PlanDateiText(zweiter) != text) std::abort();
  return 0;
}
