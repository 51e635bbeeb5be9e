// The train-path assistant on a plan of 16,000 trains (a morning of trains on
// 320 stretches of ten stations): a path over 30 stations
// searched over the whole day, without and with 60 minutes of waiting, and the
// shift that clears one late train's conflicts.
#include <benchmark/benchmark.h>

#include <memory>

#include "fahrplandaten.h"
#include "plangen.h"
#include "trasse.h"

namespace {

struct Bank {
  TFahrplanDaten Plan;
  uint16_t Vorbild = 0;
  Bank() {
    RPlanGroesse g;
    g.Zuege = 16000;
    // Each stretch's trains fill the morning, 50 of them 14 minutes apart.
    g.ZuegeProAbschnitt = 50;
    PlanErzeugen(Plan, g);
    // The generated trains keep to stretches of ten stations; the model
    // train runs the whole route, in the night.
    Vorbild = DurchgangszugDazu(Plan, 5, 34, 10, "Vorbild");
  }
};

Bank &DieBank() {
  static Bank b;
  return b;
}

void BM_TrasseSuchen(benchmark::State &state) {
  Bank &b = DieBank();
  RTrassenAnfrage a;
  a.Von = 5;
  a.Nach = 34;
  a.Ab = 0;
  a.Vorbild = b.Vorbild;
  a.Warten = static_cast<int>(state.range(0));
  a.Anzahl = 5;
  std::size_t gefunden = 0;
  for (auto _ : state) {
    const RTrassenErgebnis e = TrasseSuchen(b.Plan, a);
    gefunden = e.Trassen.size();
    benchmark::DoNotOptimize(gefunden);
  }
  state.counters["Trassen"] = static_cast<double>(gefunden);
  state.counters["Zuege"] = b.Plan.ZuegeGetAnzahl();
}
BENCHMARK(BM_TrasseSuchen)->Arg(0)->Arg(60)->Unit(benchmark::kMillisecond);

void BM_KonfliktLoesen(benchmark::State &state) {
  Bank &b = DieBank();
  // Train 97 runs two minutes behind train 96.
  RKonfliktLoesung l;
  for (auto _ : state) {
    l = KonfliktLoesen(b.Plan, 97);
    benchmark::DoNotOptimize(l);
  }
  state.counters["Konflikte"] = l.Konflikte;
  state.counters["Delta"] = l.Delta;
}
BENCHMARK(BM_KonfliktLoesen)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
