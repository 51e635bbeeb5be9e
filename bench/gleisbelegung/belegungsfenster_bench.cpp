// The editor's track occupancy window of a station with 8 tracks and 2,000
// stops (2,000 trains through it), at 1000 x 700 pixels: a full paint of the
// window, and one mouse move of a drag onto the next track (the live check of
// the moved train and the partial repaint).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QMdiSubWindow>
#include <QTemporaryDir>

#include <cstring>
#include <memory>
#include <random>

#include "gleisbelegungfenster.h"
#include "sitzung.h"
#include "uikit/mdiwindow.h"

namespace {

// Builds a three-station plan directly in an editor session, opens the occupancy window of its
// middle station and times painting and dragging there. Each benchmark makes a setup of its own,
// so a drag leaves nothing behind for the next one. The two paint benchmarks render into an image,
// while the drag benchmark feeds mouse positions to the window and lets the event loop do the
// repaint.
RZugDaten Daten(uint8_t regler, const std::string &name) {
  RZugDaten d{};
  d.Regler = regler;
  // At most size - 1 characters are copied into the zeroed record, so a name that is too long is
  // cut and still ends in a null.
  std::strncpy(d.name, name.c_str(), sizeof d.name - 1);
  return d;
}

// Adorf - Knotenstadt (8 tracks) - Cdorf; 2,000 trains through Knotenstadt
// over the day, each on a random track for up to 12 minutes.
void PlanErzeugen(TFahrplanDaten &p) {
  p.KnotenDazu(RRelPunkt{0.2f, 0.5f}, 0);
  p.KnotenDazu(RRelPunkt{0.5f, 0.5f}, 1);
  p.KnotenDazu(RRelPunkt{0.8f, 0.5f}, 2);
  p.KnotenAppendGleis(1, "1", 100);
  for (int g = 1; g <= 8; ++g) p.KnotenAppendGleis(2, std::to_string(g), 250);
  p.KnotenAppendGleis(3, "1", 100);
  // The fixed seed gives the same plan in every run, which keeps timings comparable.
  std::mt19937 rnd(5);
  for (int z = 0; z < 2000; ++z) {
    // Arrivals lie between 10 and 1409 and stops last 0 to 11 minutes, so with the 5 minutes to
    // each neighbour all times stay within 5 to 1425, inside one day.
    const int an = 10 + static_cast<int>(rnd() % 1400);
    const int ab = std::min(1430, an + static_cast<int>(rnd() % 12));
    const RWaypoint w[] = {
        {{1, 1}, static_cast<int16_t>(an - 5), static_cast<int16_t>(an - 5)},
        {{2, static_cast<uint16_t>(1 + rnd() % 8)}, static_cast<int16_t>(an), static_cast<int16_t>(ab)},
        {{3, 1}, static_cast<int16_t>(ab + 5), static_cast<int16_t>(ab + 5)}};
    p.ZugHinzufuegen(w, 3, Daten(static_cast<uint8_t>(z % 6), "RB " + std::to_string(1000 + z)));
  }
}

// Members are destroyed in reverse order: the frame before the session its window works on, and
// the folder last.
struct Aufbau {
  QTemporaryDir dir;
  std::unique_ptr<TEditorSitzung> sitzung;
  std::unique_ptr<TNewMDIWindow> frame;
  TGleisbelegungFenster *f = nullptr;
  Aufbau() {
    qputenv("FAHRPLAN_CONFIG_DIR", dir.path().toUtf8());
    sitzung = std::make_unique<TEditorSitzung>();
    // The plan is filled before the window is made, so the window finds all stops when it is
    // built.
    PlanErzeugen(sitzung->Plan());
    static const RButtonZeileDef keine{};
    frame = std::make_unique<TNewMDIWindow>(QStringLiteral("Fahrplan-Editor"), std::vector<RMenueEintrag>{}, keine);
    frame->resize(1200, 900);
    frame->show();
    f = new TGleisbelegungFenster(frame.get(), *sitzung, 2);
    f->SubWindow()->showNormal();
    // Outer size minus inner size is the window's border, which is added to the wanted size: 510 x
    // 440 around 500 x 400 gives 1010 x 740.
    f->SubWindow()->resize(f->SubWindow()->size() - f->size() + QSize(1000, 700));
    QApplication::processEvents();
  }
};

void BM_FensterVoll(benchmark::State &state) {
  Aufbau a;
  QImage bild(a.f->size(), QImage::Format_RGB32);
  for (auto _ : state) a.f->render(&bild);
  if (qEnvironmentVariableIsSet("FAHRPLAN_BILDER"))
    bild.save(qEnvironmentVariable("FAHRPLAN_BILDER") + "/belegungsfenster.png");
  state.counters["Breite"] = a.f->width();
  state.counters["Hoehe"] = a.f->height();
  state.counters["Halte"] = static_cast<double>(a.f->Modell().Daten().Halte.size());
}
BENCHMARK(BM_FensterVoll)->Unit(benchmark::kMillisecond);

// The sheet alone; the difference from the full window is the cost of what surrounds it.
void BM_NurSheet(benchmark::State &state) {
  Aufbau a;
  QImage bild(a.f->Sheet->size(), QImage::Format_RGB32);
  for (auto _ : state) a.f->Sheet->render(&bild);
}
BENCHMARK(BM_NurSheet)->Unit(benchmark::kMillisecond);

void BM_ZiehSchritt(benchmark::State &state) {
  Aufbau a;
  TGleisbelegungFenster &f = *a.f;
  // A stop of track 1 in view, long enough to grab.
  const RBelegungsGeometrie &g = f.Geometrie();
  QPoint griff(-1, -1);
  for (uint32_t h : f.Modell().HalteAufGleis(1)) {
    const QRect r = BelegungsBalken(f.Modell(), g, h);
    // Only a bar wholly inside the visible area and more than 8 pixels high is taken, so that its
    // centre can be grabbed.
    if (r.top() > g.Oben && r.bottom() < g.Oben + g.Hoehe && r.height() > 8) {
      griff = r.center();
      break;
    }
  }
  if (griff.x() < 0) {
    state.SkipWithError("kein Halt im Bild");
    return;
  }
  f.MausDruck(griff);
  int spalte = 1;
  for (auto _ : state) {
    // From 1 the columns run 3, 5, 7, 2, 4, 6, 8 and then 3 again: each move changes the track,
    // and none returns to track 1, where the stop began.
    spalte = spalte % 7 + 2;
    // The height stays that of the grip, so the mouse moves across tracks but not in time.
    f.MausZug(QPoint(g.SpaltenX(spalte) + g.Spaltenbreite / 2, griff.y()));
    QApplication::processEvents();
  }
  f.ZiehenAbbrechen();
}
BENCHMARK(BM_ZiehSchritt)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
