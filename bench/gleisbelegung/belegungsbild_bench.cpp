// The track occupancy picture of a station with 8 tracks and 2,000 stops: a
// full paint at 1000 x 700 pixels (the zoom of 2 pixels a minute, the view
// at 8:00), a partial paint of one bar's column span as a drag step repaints
// it, and the model built anew for a moved stop.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <random>

#include "uikit/gleisbelegungbild.h"

namespace {

TBelegungsDaten Station() {
  TBelegungsDaten d;
  d.Bf = 1;
  d.Name = "Knotenstadt";
  for (int g = 1; g <= 8; ++g) d.Gleise.push_back({std::to_string(g), 250});
  std::mt19937 rnd(3);
  for (uint16_t z = 1; z <= 2000; ++z) {
    d.Zuege.push_back({z, "RB " + std::to_string(1000 + z), static_cast<uint8_t>(z % 6), 3});
    const int an = static_cast<int>(rnd() % 1400);
    const int ab = std::min(1440, an + static_cast<int>(rnd() % 12));
    d.Halte.push_back({static_cast<uint32_t>(z - 1), 2, static_cast<uint16_t>(1 + rnd() % 8), static_cast<int16_t>(an),
                       static_cast<int16_t>(ab)});
  }
  return d;
}

RBelegungsGeometrie Geometrie() {
  RBelegungsGeometrie g;
  g.SkalaBreite = 24;
  g.Links = 24;
  g.KopfHoehe = 70;
  g.Oben = 70;
  g.Breite = 1000 - 24 - 21;
  g.Hoehe = 700 - 70 - 21;
  g.Spaltenbreite = g.Breite / 8;
  g.ObenZeit = 480;
  g.Pixel = 2;
  g.Zeit = 1;
  g.StundeVon = (480 + 62) / 60;
  g.StundeBis = 23;
  return g;
}

RBelegungsStil Stil() {
  RBelegungsStil s;
  for (int i = 0; i < 16; ++i) s.Regler[static_cast<std::size_t>(i)] = QColor::fromHsv(i * 22, 200, 220);
  s.Schrift = QFont(QStringLiteral("Arial"));
  s.Schrift.setPixelSize(12);
  return s;
}

void BM_VollesBild(benchmark::State &state) {
  const TGleisbelegung b(Station());
  const RBelegungsGeometrie g = Geometrie();
  const RBelegungsStil s = Stil();
  QImage bild(1000, 700, QImage::Format_RGB32);
  for (auto _ : state) {
    QPainter p(&bild);
    BelegungZeichnen(p, b, g, s);
  }
}
BENCHMARK(BM_VollesBild)->Unit(benchmark::kMillisecond);

void BM_ZugSchritt(benchmark::State &state) {
  const TBelegungsDaten daten = Station();
  const RBelegungsGeometrie g = Geometrie();
  const RBelegungsStil s = Stil();
  QImage bild(1000, 700, QImage::Format_RGB32);
  uint16_t gleis = 1;
  for (auto _ : state) {
    // The stop moved to the next track: the model anew, the two columns repainted.
    TBelegungsDaten d = daten;
    gleis = static_cast<uint16_t>(gleis % 8 + 1);
    d.Halte[1000].Gleis = gleis;
    const TGleisbelegung b(std::move(d));
    const QRect r = BelegungsBalken(b, g, 1000).united(BelegungsBalken(b, g, 1000, gleis % 8 + 1));
    QPainter p(&bild);
    p.setClipRect(r);
    BelegungZeichnen(p, b, g, s, r);
  }
}
BENCHMARK(BM_ZugSchritt)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
