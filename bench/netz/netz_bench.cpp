// The network window on a generated tree of 2,000 stations with 6 lines: a full
// paint of a 1000 x 700 sheet, one hit test, and defining a line from the root
// to the deepest station.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <random>
#include <string>
#include <vector>

#include "fahrplandaten.h"
#include "farben.h"
#include "netzfenster.h"
#include "texttools.h"

namespace {

constexpr int Bahnhoefe = 2000;

struct RBaum {
  TFahrplanDaten plan;
  uint16_t tiefster = 1;
};

// Stations on a 50 x 40 grid. Drawn as a user lays out a network, each hangs
// on a neighbour on the sheet: the one to its left or the one above it, chosen
// at random. With weit, one in four hangs on any earlier station instead, so
// that a quarter of the lines cross the sheet. Six lines from the root to
// stations far off.
void baumErzeugen(RBaum &b, bool weit) {
  std::mt19937 zufall(7);
  std::vector<int> tiefe(Bahnhoefe + 1, 0);
  for (int i = 1; i <= Bahnhoefe; ++i) {
    const int spalte = (i - 1) % 50, zeile = (i - 1) / 50;
    int nachbar = 0;
    if (i > 1) {
      if (weit && zufall() % 4 == 0)
        nachbar = 1 + int(zufall() % unsigned(i - 1));
      else if (spalte == 0 || (zeile > 0 && zufall() % 2 == 0))
        nachbar = i - 50;
      else
        nachbar = i - 1;
    }
    const RRelPunkt p{(float(spalte) + 0.5f) / 50.0f, (float(zeile) + 0.5f) / 40.0f};
    const uint16_t bf = uint16_t(b.plan.KnotenDazu(p, uint16_t(nachbar)));
    RBahnhofsDaten d{};
    b.plan.GetBahnhofsDaten(bf, d);
    const std::string nr = std::to_string(i);
    FeldSetzen(d.Name, std::string("Bahnhof ").append(nr));
    FeldSetzen(d.KurzName, std::string("B").append(nr));
    d.Strecken = 99;
    b.plan.SetBahnhofsDaten(bf, d);
    b.plan.KnotenAppendGleis(bf, "1", 200);
    tiefe[size_t(i)] = nachbar ? tiefe[size_t(nachbar)] + 1 : 0;
    if (tiefe[size_t(i)] > tiefe[b.tiefster]) b.tiefster = uint16_t(i);
  }
  for (unsigned f = 0; f < AnzahlLinienFarben; ++f) b.plan.LinieDazu(1, uint16_t(Bahnhoefe - 37 * f), "Linie", f);
}

RBaum &baum(bool weit = false) {
  static RBaum *b[2] = {};
  if (!b[weit]) {
    b[weit] = new RBaum;
    baumErzeugen(*b[weit], weit);
  }
  return *b[weit];
}

// Argument 1: the tree with lines across the sheet.
void BM_NetzZeichnen(benchmark::State &state) {
  RBaum &b = baum(state.range(0) != 0);
  QImage bild(1000, 700, QImage::Format_ARGB32_Premultiplied);
  const QFont font;
  const TFarbWerkzeuge farben;
  RRechteckGroesse groesse;
  for (auto _ : state) {
    bild.fill(Qt::white);
    QPainter p(&bild);
    NetzZeichnen(p, b.plan, farben, bild.size(), 17, font, groesse);
    p.end();
    benchmark::DoNotOptimize(bild.constBits());
  }
}
BENCHMARK(BM_NetzZeichnen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_TrefferTest(benchmark::State &state) {
  RBaum &b = baum();
  std::mt19937 zufall(3);
  std::uniform_real_distribution<float> ort(0.0f, 1.0f);
  for (auto _ : state) benchmark::DoNotOptimize(NetzHitTest(b.plan, RRelPunkt{ort(zufall), ort(zufall)}));
}
BENCHMARK(BM_TrefferTest)->Unit(benchmark::kMicrosecond);

// The line from the root to the deepest station (the counter gives its
// stations); deleting it again is not timed.
void BM_LinieDefinieren(benchmark::State &state) {
  RBaum &b = baum();
  b.plan.LinieLoeschen(braun);
  b.plan.LinieDazu(1, b.tiefster, "Quer durch", braun);
  state.counters["Bahnhoefe"] = double(b.plan.LinieGetKnotenAnzahl(braun));
  b.plan.LinieLoeschen(braun);
  for (auto _ : state) {
    benchmark::DoNotOptimize(b.plan.LinieDazu(1, b.tiefster, "Quer durch", braun));
    state.PauseTiming();
    b.plan.LinieLoeschen(braun);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LinieDefinieren)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM",
          qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
