// Hostile XML for the import: a file of the largest size read (64 MB) that is
// one element with millions of attributes, and one with millions of
// attributes of which the last repeats the first. Measured from the file on
// disk to the refusal; the target is well under a second.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "planimport.h"
#include "xmllesen.h"

namespace {

// One start tag with attributes up to the size limit; the last attribute repeats
// the first when doppelt.
std::string VieleAttribute(bool doppelt) {
  std::string s = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<jTrainGraph_timetable version=\"012\"";
  const std::size_t ziel = xmllesen::MaxXmlGroesse - 64;
  for (std::size_t i = 0; s.size() < ziel; ++i) s += " a" + std::to_string(i) + "=\"x\"";
  if (doppelt) s += " a0=\"x\"";
  return s + "/>";
}

void BM_FeindlichesXml(benchmark::State &state) {
  const bool doppelt = state.range(0) != 0;
  const std::string datei =
      (std::filesystem::temp_directory_path() / ("xml_feind_bench_" + std::to_string(getpid()) + ".fpl")).string();
  const std::string text = VieleAttribute(doppelt);
  std::ofstream(datei, std::ios::binary) << text;
  for (auto _ : state) {
    TFahrplanDaten plan;
    TImportBericht bericht;
    std::string fehler;
    if (PlanImportieren(datei, TImportFormat::Keines, "", plan, bericht, fehler) != TImportErgebnis::NichtLesbar)
      state.SkipWithError("the hostile file was not refused");
    benchmark::DoNotOptimize(fehler);
  }
  state.counters["MB"] = static_cast<double>(text.size()) / (1 << 20);
  std::filesystem::remove(datei);
}
BENCHMARK(BM_FeindlichesXml)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
