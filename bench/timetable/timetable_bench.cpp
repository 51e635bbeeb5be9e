// Paints one timetable window of 1000 x 700 pixels onto a QImage for a plan of
// 5000 trains on a line of 12 stations: the full repaint, and the partial
// repaint of one rubber-band step while a train is being entered.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QMdiSubWindow>
#include <QPainter>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "editorfenster.h"
#include "fahrplandaten.h"
#include "farbbalkenmodell.h"
#include "line.h"
#include "linienplan.h"
#include "modul.h"
#include "planadapter.h"
#include "uikit/mdiwindow.h"

namespace {

constexpr int Zuege = 5000;

struct Aufbau {
  TFahrplanDaten plan;
  TFahrplanDatenZugriff zugriff{plan};
  TFesteEinstellungen einst;
  std::unique_ptr<TNewMDIWindow> frame;
  std::unique_ptr<TTimetableModul> modul;
  std::unique_ptr<TLineArray> lines;
  TEditorFenster *f = nullptr;

  Aufbau() {
    LinienPlanErzeugen(plan, Zuege);
    frame = std::make_unique<TNewMDIWindow>(QStringLiteral("Fahrplan-Editor"), std::vector<RMenueEintrag>{},
                                            RButtonZeileDef{});
    frame->resize(1200, 900);
    frame->show();
    modul = std::make_unique<TTimetableModul>(zugriff, einst);
    lines = std::make_unique<TLineArray>(*modul, frame.get());
    lines->EditorenNeueDaten();
    f = lines->GetEditor(1);
    f->SubWindow()->showNormal();
    f->SubWindow()->resize(1010, 740);
    QApplication::processEvents();
    f->resize(1000, 700);
    f->Vertical->SetPosition(8);  // 8:00 at the top
    QApplication::processEvents();
  }
  ~Aufbau() {
    lines.reset();
    modul.reset();
  }
};

std::unique_ptr<Aufbau> g_aufbau;

Aufbau &aufbau() {
  if (!g_aufbau) g_aufbau = std::make_unique<Aufbau>();
  return *g_aufbau;
}

void BM_VolleNeuzeichnung(benchmark::State &state) {
  Aufbau &a = aufbau();
  QImage bild(a.f->size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    a.f->Sheet->NeuZeichnen();
    a.f->render(&bild);
    benchmark::DoNotOptimize(bild.constBits());
  }
  state.counters["Zuege"] = a.plan.ZuegeGetAnzahl();
  // TIMETABLE_BENCH_BILD=<file.png> keeps the picture for a look.
  if (const QByteArray datei = qgetenv("TIMETABLE_BENCH_BILD"); !datei.isEmpty())
    bild.save(QString::fromLocal8Bit(datei));
}
BENCHMARK(BM_VolleNeuzeichnung)->Unit(benchmark::kMillisecond);

// The sheet's picture alone (PaintSheet onto an image of the drawing area).
void BM_NurBlatt(benchmark::State &state) {
  Aufbau &a = aufbau();
  TEditSheet &sheet = *a.f->Sheet;
  QImage bild(sheet.Client()->size(), QImage::Format_ARGB32_Premultiplied);
  RSheetBild b;
  b.Plan = &a.zugriff;
  b.Spalten = &sheet.SpaltenArray;
  b.Umrechner = &a.f->Umrechner;
  b.Insert = &a.modul->InsertZug;
  b.Drag = &a.modul->DragZug;
  b.Sheet = &sheet;
  b.Breite = bild.width();
  b.Hoehe = bild.height();
  for (auto _ : state) {
    bild.fill(Qt::white);
    QPainter p(&bild);
    PaintSheet(p, a.modul->Mittel, b);
  }
}
BENCHMARK(BM_NurBlatt)->Unit(benchmark::kMillisecond);

// The bands around the sheet alone.
void BM_NurBaender(benchmark::State &state) {
  Aufbau &a = aufbau();
  QImage bild(a.f->size(), QImage::Format_ARGB32_Premultiplied);
  const REditorLayout l = EditorLayout(bild.width(), bild.height(), true, a.f->FarbBalken->GetWidth());
  for (auto _ : state) {
    QPainter p(&bild);
    PaintBaender(p, a.modul->Mittel.DuenneSchrift, &a.zugriff, a.f->Sheet->SpaltenArray, a.f->Umrechner,
                 a.f->HintergrundFarbe, a.f->SchriftFarbe, l, bild.height());
  }
}
BENCHMARK(BM_NurBaender)->Unit(benchmark::kMillisecond);

// The colour bar: its picture (0); with the evaluation from the plan (1: the
// plan is unchanged, so only its trains' spans are read and compared); with the
// whole evaluation of those spans (2).
void BM_FarbBalken(benchmark::State &state) {
  Aufbau &a = aufbau();
  QImage bild(a.f->FarbBalken->size(), QImage::Format_ARGB32_Premultiplied);
  const int auswerten = int(state.range(0));
  std::vector<RZugSpanne> spannen;
  for (uint16_t z = 1; z <= a.zugriff.ZuegeGetAnzahl(); ++z) {
    const uint16_t w = a.zugriff.GetHaltAnzahl(z);
    spannen.push_back({a.zugriff.GetZugRegler(z), a.zugriff.GetHalt(z, 1).abZeit, a.zugriff.GetHalt(z, w).anZeit});
  }
  for (auto _ : state) {
    if (auswerten == 1) a.f->FarbBalken->Modell.Aufbauen(a.zugriff);
    if (auswerten == 2) a.f->FarbBalken->Modell.Aufbauen(spannen);
    QPainter p(&bild);
    PaintFarbBalken(p, a.f->FarbBalken->Modell, a.f->Umrechner);
  }
}
BENCHMARK(BM_FarbBalken)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_GummibandSchritt(benchmark::State &state) {
  Aufbau &a = aufbau();
  TEditSheet &sheet = *a.f->Sheet;
  TInsertZug &eingabe = a.modul->InsertZug;
  // A train started in station 4 at 10:00, its target following the mouse in station 5.
  const auto &sp = sheet.SpaltenArray;
  int x4 = -1, x5 = -1;
  for (uint16_t i = 1; i <= sp.GetAnzahl(); ++i) {
    if (sp.GetGleis(i) != 1) continue;
    if (sp.GetKnoten(i) == a.plan.NetzGraph.GetKnoten(4)) x4 = sp.GetX(i);
    if (sp.GetKnoten(i) == a.plan.NetzGraph.GetKnoten(5)) x5 = sp.GetX(i);
  }
  eingabe.Start(rf_blau, "Neu");
  sheet.MouseInWindow = true;
  auto maus = [&](int x, int zeit) {
    sheet.MouseCursor = QPoint(x, a.f->Umrechner.Zeit2Y(zeit));
    return sheet.CursorPosAusrechnen();
  };
  eingabe.MouseDown(sheet, maus(x4, 600));
  eingabe.MouseUp(sheet);
  eingabe.MouseDown(sheet, maus(x5, 606));
  QImage bild(sheet.Client()->size(), QImage::Format_ARGB32_Premultiplied);
  a.f->render(&bild);  // settle the full repaint
  int schritt = 0;
  for (auto _ : state) {
    // One mouse move: the band from the last stop to the new target.
    eingabe.MouseMove(sheet, maus(x5, 606 + (schritt++ % 2)));
    const QRect bereich =
        QRect(QPoint(x4 - 4, a.f->Umrechner.Zeit2Y(600) - 10), QPoint(x5 + 4, a.f->Umrechner.Zeit2Y(607) + 10));
    sheet.Client()->render(&bild, bereich.topLeft(), QRegion(bereich));
    benchmark::DoNotOptimize(bild.constBits());
  }
  eingabe.Reset();
}
BENCHMARK(BM_GummibandSchritt)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM",
          qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  g_aufbau.reset();  // the windows go before the application
  return 0;
}
