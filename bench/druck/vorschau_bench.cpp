// The preview picture of a plan (druck --vorschau) in the process: the first
// sheet of samples/demo.pln drawn and scaled to 128, 256 and 1024 pixels. The
// whole process, start-up included, is timed from outside with
// farm-bench -- build/bin/druck --vorschau samples/demo.pln /tmp/v.png 256
#include <benchmark/benchmark.h>

#include "batch.h"
#include "batchausgabe.h"
#include "drucklauf.h"
#include "platform/text.h"
#include "trassikplan.h"
#include "vorschau.h"

namespace {

void Vorschau(benchmark::State &state) {
  TTrassikPlan plan;
  if (!plan.DateiLaden(platform::toCp1252(QStringLiteral(FAHRPLAN_SOURCE_DIR "/samples/demo.pln")))) {
    state.SkipWithError("demo.pln not loaded");
    return;
  }
  RBatchAuftrag auftrag;
  QString fehler;
  if (!VorschauLesen(auftrag,
                     {QStringLiteral(FAHRPLAN_SOURCE_DIR "/samples/demo.pln"), QStringLiteral("v.png"),
                      QString::number(state.range(0))},
                     fehler)) {
    state.SkipWithError("bad size");
    return;
  }
  auto seiten = BildfahrplanSeiten(BatchSeiten(auftrag, plan, fehler), plan);
  qint64 bytes = 0;
  for (auto _ : state) {
    RBatchAusgabe ausgabe;
    if (VorschauZeichnen(*seiten, QStringLiteral("v.png"), auftrag, ausgabe, fehler) != BatchOk) {
      state.SkipWithError("preview failed");
      return;
    }
    bytes = ausgabe.Dateien.front().Daten.size();
  }
  state.counters["PNG_kB"] = static_cast<double>(bytes) / 1024.0;
}

}  // namespace

BENCHMARK(Vorschau)->Arg(128)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) { return DruckBenchmarksLaufen(argc, argv); }
