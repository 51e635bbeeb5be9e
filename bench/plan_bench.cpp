// Plan sizes 1,000, 4,000 and 16,000 trains of about ten waypoints: loading and
// saving the plan file, the full check of every train against the later ones,
// and the direct pairwise reading of the check for comparison.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "check.h"
#include "fahrplandaten.h"
#include "parser.h"
#include "plangen.h"

namespace {

std::unique_ptr<TFahrplanDaten> Plan(int zuege) {
  auto p = std::make_unique<TFahrplanDaten>();
  RPlanGroesse g;
  g.Zuege = static_cast<uint16_t>(zuege);
  PlanErzeugen(*p, g);
  return p;
}

std::string TempDatei(const char *name, int zuege) {
  return (std::filesystem::temp_directory_path() /
          ("plan_bench_" + std::to_string(getpid()) + "_" + name + std::to_string(zuege) + ".pln"))
      .string();
}

void Groessen(benchmark::internal::Benchmark *b) { b->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond); }

// The file size and the throughput in megabytes (10^6 bytes) per second of
// wall-clock time.
void Durchsatz(benchmark::State &state, std::uintmax_t bytes) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
  state.counters["MB_pro_s"] =
      benchmark::Counter(static_cast<double>(bytes) / 1e6, benchmark::Counter::kIsIterationInvariantRate);
  state.counters["Datei_MB"] = static_cast<double>(bytes) / 1e6;
}

void BM_Laden(benchmark::State &state) {
  const int n = static_cast<int>(state.range(0));
  const std::string datei = TempDatei("laden", n);
  if (!Plan(n)->DateiSichern(datei)) {
    state.SkipWithError("Plan konnte nicht gesichert werden");
    return;
  }
  const auto bytes = std::filesystem::file_size(datei);
  TFahrplanDaten p;
  for (auto _ : state) {
    if (!p.DateiLaden(datei)) {
      state.SkipWithError("Plan konnte nicht geladen werden");
      break;
    }
  }
  state.counters["Zuege"] = p.ZuegeGetAnzahl();
  Durchsatz(state, bytes);
  std::remove(datei.c_str());
}
BENCHMARK(BM_Laden)->Apply(Groessen)->UseRealTime();

// The line reader alone on the same files: every line through LiesZeile.
void BM_Zeilenlesen(benchmark::State &state) {
  class Leser : public TFileParser {
   public:
    using TFileParser::TFileParser;
    void Fehler(std::string_view) override {}
  };
  const int n = static_cast<int>(state.range(0));
  const std::string datei = TempDatei("zeilen", n);
  if (!Plan(n)->DateiSichern(datei)) {
    state.SkipWithError("Plan konnte nicht gesichert werden");
    return;
  }
  const auto bytes = std::filesystem::file_size(datei);
  std::size_t zeilen = 0;
  for (auto _ : state) {
    Leser p(datei);
    if (!p.Oeffnen()) {
      state.SkipWithError("Datei konnte nicht geöffnet werden");
      break;
    }
    zeilen = 0;
    while (p.LiesZeile()) ++zeilen;
    p.Schliessen();
  }
  state.counters["Zeilen"] = static_cast<double>(zeilen);
  Durchsatz(state, bytes);
  std::remove(datei.c_str());
}
BENCHMARK(BM_Zeilenlesen)->Apply(Groessen)->UseRealTime();

void BM_Sichern(benchmark::State &state) {
  const int n = static_cast<int>(state.range(0));
  const std::string datei = TempDatei("sichern", n);
  auto p = Plan(n);
  for (auto _ : state) {
    if (!p->DateiSichern(datei)) {
      state.SkipWithError("Plan konnte nicht gesichert werden");
      break;
    }
  }
  Durchsatz(state, std::filesystem::file_size(datei));
  std::remove(datei.c_str());
}
BENCHMARK(BM_Sichern)->Apply(Groessen)->UseRealTime();

// The full check as the editor's data check runs it: every train against the
// later trains, then the network.
void BM_DatenCheck(benchmark::State &state) {
  auto p = Plan(static_cast<int>(state.range(0)));
  uint16_t befunde = 0;
  for (auto _ : state) {
    TFehlerArray liste;
    p->CheckAll(liste);
    befunde = liste.GetAnzahl();
  }
  state.counters["Befunde"] = befunde;
}
BENCHMARK(BM_DatenCheck)->Apply(Groessen);

// The same through single CheckZug calls (i, i + 1), as the library interface
// offers them, with the index kept between the calls.
void BM_CheckZugFolge(benchmark::State &state) {
  auto p = Plan(static_cast<int>(state.range(0)));
  p->CheckIndexBehalten(true);
  for (auto _ : state) {
    p->CheckIndexVerwerfen();
    p->ResetCheck();
    for (uint16_t i = 1; i <= p->ZuegeGetAnzahl(); ++i) p->CheckZug(i, i + 1);
  }
  state.counters["Befunde"] = p->GetFehlerAnzahl();
}
BENCHMARK(BM_CheckZugFolge)->Apply(Groessen);

// One train checked against all others, as the editor does after each edit.
void BM_ErsterFehlerInZug(benchmark::State &state) {
  auto p = Plan(static_cast<int>(state.range(0)));
  const uint16_t z = static_cast<uint16_t>(p->ZuegeGetAnzahl() / 2);
  for (auto _ : state) {
    RDatenFehler f{};
    benchmark::DoNotOptimize(p->ErsterFehlerInZug(z, f));
  }
}
BENCHMARK(BM_ErsterFehlerInZug)->Apply(Groessen);

}  // namespace

BENCHMARK_MAIN();
