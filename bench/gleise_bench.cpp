// "trassik info --gleise" on a generated plan of 16,000 trains: the whole run
// of the tool (load through the library, every station's occupancy, the
// lines written), and one station's occupancy from the plan in memory.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "belegungausplan.h"
#include "cli.h"
#include "fahrplandaten.h"
#include "gleisbelegung.h"
#include "plangen.h"

namespace {

constexpr uint16_t Zuege = 16000;

void Erzeugen(TFahrplanDaten &p) {
  RPlanGroesse g;
  g.Zuege = Zuege;
  PlanErzeugen(p, g);
}

void BM_InfoGleise(benchmark::State &state) {
  const std::string datei =
      (std::filesystem::temp_directory_path() / ("gleise_bench_" + std::to_string(getpid()) + ".pln")).string();
  {
    TFahrplanDaten p;
    Erzeugen(p);
    if (!p.DateiSichern(datei)) {
      state.SkipWithError("Plan konnte nicht gesichert werden");
      return;
    }
  }
  // The lines go nowhere; the benchmark's own report goes to standard error.
  std::fflush(stdout);
  const int alt = dup(1);
  std::FILE *null = std::freopen("/dev/null", "w", stdout);
  const char *argv[] = {"trassik", "info", "--gleise", datei.c_str()};
  int code = 0;
  for (auto _ : state) code = trassikcli::Ausfuehren(4, argv);
  std::fflush(stdout);
  if (null != nullptr) dup2(alt, 1);
  close(alt);
  std::filesystem::remove(datei);
  if (code != 0) state.SkipWithError("trassik info --gleise schlug fehl");
}
BENCHMARK(BM_InfoGleise)->Unit(benchmark::kMillisecond);

// What a chart window of the editor does when the plan changed: one station's
// occupancy taken anew from the plan in memory.
void BM_BelegungEinesBahnhofs(benchmark::State &state) {
  TFahrplanDaten p;
  Erzeugen(p);
  const uint16_t bf = static_cast<uint16_t>(p.NodesGetAnzahl() / 2);
  std::size_t halte = 0;
  for (auto _ : state) {
    const TGleisbelegung g(BelegungAusPlan(p, bf));
    halte = g.Daten().Halte.size();
    benchmark::DoNotOptimize(halte);
  }
  state.counters["Halte"] = static_cast<double>(halte);
}
BENCHMARK(BM_BelegungEinesBahnhofs)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
