// Import of a generated FPLedit file: 5,000 trains on a line of 30 stations,
// every other station a stop, the rest passed without time; half the trains
// run against the line. Measured from the bytes of the file to the finished
// plan, and from the file on disk.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "planimport.h"

namespace {

std::string Uhr(int m) {
  char b[8];
  std::snprintf(b, sizeof b, "%02d:%02d", (m / 60) % 24, m % 60);
  return b;
}

std::string FplDatei(int zuege, int bahnhoefe) {
  std::string s =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<jTrainGraph_timetable version=\"012\" "
      "name=\"Probe\">\n<stations>\n";
  for (int i = 0; i < bahnhoefe; ++i)
    s += "<sta name=\"Bahnhof " + std::to_string(i + 1) + "\" kml=\"" + std::to_string(i * 2) + ".0\" kmr=\"" +
         std::to_string(i * 2) + ".0\" tr=\"2\" />\n";
  s += "</stations>\n<trains>\n";
  for (int z = 0; z < zuege; ++z) {
    const bool gegen = z % 2 == 1;
    const int start = 1 + (z * 7) % (1440 - 4 * bahnhoefe - 2);
    s += std::string(gegen ? "<ta" : "<ti") + " name=\"Zug " + std::to_string(z + 1) + "\" fpl-tfz=\"Lok " +
         std::to_string(z % 12) + "\">";
    // Entries in line order; the train's running order decides the times.
    for (int i = 0; i < bahnhoefe; ++i) {
      const int k = gegen ? bahnhoefe - 1 - i : i;  // position in running order
      const int an = start + 3 * k, ab = an + 1;
      if (k == 0)
        s += "<t a=\"\" d=\"" + Uhr(ab) + "\" />";
      else if (k == bahnhoefe - 1)
        s += "<t a=\"" + Uhr(an) + "\" d=\"\" />";
      else if (k % 2 == 0)
        s += "<t a=\"" + Uhr(an) + "\" d=\"" + Uhr(ab) + "\" />";
      else
        s += "<t a=\"\" d=\"\" />";
    }
    s += gegen ? "</ta>\n" : "</ti>\n";
  }
  s += "</trains>\n</jTrainGraph_timetable>\n";
  return s;
}

void BM_FplImport(benchmark::State &state) {
  const std::string text = FplDatei(static_cast<int>(state.range(0)), 30);
  for (auto _ : state) {
    TFahrplanDaten plan;
    TImportBericht bericht;
    std::string fehler;
    if (PlanImportierenText(text, TImportFormat::FPLedit, "", plan, bericht, fehler) != TImportErgebnis::Ok ||
        plan.ZuegeGetAnzahl() != state.range(0))
      state.SkipWithError("import failed");
    benchmark::DoNotOptimize(plan.ZuegeGetAnzahl());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  state.counters["Bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_FplImport)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_FplImportDatei(benchmark::State &state) {
  const std::string datei =
      (std::filesystem::temp_directory_path() / ("import_bench_" + std::to_string(getpid()) + ".fpl")).string();
  std::ofstream(datei, std::ios::binary) << FplDatei(static_cast<int>(state.range(0)), 30);
  for (auto _ : state) {
    TFahrplanDaten plan;
    TImportBericht bericht;
    std::string fehler;
    if (PlanImportieren(datei, TImportFormat::Keines, "", plan, bericht, fehler) != TImportErgebnis::Ok)
      state.SkipWithError("import failed");
    benchmark::DoNotOptimize(plan.ZuegeGetAnzahl());
  }
  std::filesystem::remove(datei);
}
BENCHMARK(BM_FplImportDatei)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
