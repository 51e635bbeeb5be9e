// The editor's history, recovery copy and live check on a plan of 16,000
// trains on a line of 12 stations, shown in one timetable window of
// 1000 x 700 pixels:
//   - undo or redo of one drag step, with the repaint of the window;
//   - the memory of a history of 100 steps (drags, or shifts of every train);
//   - writing the recovery copy;
//   - one mouse move of a drag: the live check and the partial repaint.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QMdiSubWindow>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <unistd.h>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "editordaten.h"
#include "editorfenster.h"
#include "line.h"
#include "linienplan.h"
#include "modul.h"
#include "platform/coreuihooks.h"
#include "planadapter.h"
#include "uikit/mdiwindow.h"
#include "undo.h"
#include "notfallkopie.h"
#include "schritt.h"

namespace {

constexpr int Zuege = 16000;

// The timetable benchmarks' plan: 12 stations in a chain, 16,000 trains.
void planErzeugen(TFahrplanDaten &plan) {
  LinienPlanErzeugen(plan, Zuege);
  plan.ResetVeraendert();
}

// The window's repaint follows the document's hooks as in the editor.
class TFensterAnDaten : public TEditorFensterVerwaltung {
 public:
  explicit TFensterAnDaten(TLineArray &l) : l_(l) {}
  void EditorenNeueDaten() override { l_.EditorenNeueDaten(); }
  void EditorenNeuZeichnen() override { l_.EditorenNeuZeichnen(); }
  void ZugEingabeBeenden() override { l_.ZugEingabeBeenden(); }
  void EditorenZeitspanneNeuZeichnen(int von, int bis) override {
    for (uint16_t i = 1; i <= 6; ++i)
      if (TEditorFenster *f = l_.GetEditor(i)) f->ZeitspanneNeuZeichnen(von, bis);
  }

 private:
  TLineArray &l_;
};

struct Aufbau {
  QTemporaryDir dir;
  TEditorFahrplanDaten plan;
  TFahrplanDatenZugriff zugriff{plan};
  TFesteEinstellungen einst;
  std::unique_ptr<TNewMDIWindow> frame;
  std::unique_ptr<TTimetableModul> modul;
  std::unique_ptr<TLineArray> lines;
  std::unique_ptr<TFensterAnDaten> anDaten;
  TEditorFenster *f = nullptr;
  QImage bild;

  Aufbau() {
    // Made, saved and loaded again: a loaded plan with an empty history.
    planErzeugen(plan);
    const QString datei = dir.filePath(QStringLiteral("gross.pln"));
    plan.DateiSichern(datei);
    frame = std::make_unique<TNewMDIWindow>(QStringLiteral("Fahrplan-Editor"), std::vector<RMenueEintrag>{},
                                            RButtonZeileDef{});
    frame->resize(1200, 900);
    frame->show();
    modul = std::make_unique<TTimetableModul>(zugriff, einst);
    lines = std::make_unique<TLineArray>(*modul, frame.get());
    anDaten = std::make_unique<TFensterAnDaten>(*lines);
    plan.SetEditorFenster(anDaten.get());
    plan.DateiLaden(datei);
    f = lines->GetEditor(1);
    f->SubWindow()->showNormal();
    f->SubWindow()->resize(1010, 740);
    QApplication::processEvents();
    f->resize(1000, 700);
    f->Vertical->SetPosition(8);  // 8:00 at the top
    QApplication::processEvents();
    bild = QImage(f->size(), QImage::Format_ARGB32_Premultiplied);
  }
  ~Aufbau() {
    plan.SetEditorFenster(nullptr);
    lines.reset();
    modul.reset();
  }
  // The repaint the window asked for, as the event loop does it.
  void malen() { QApplication::processEvents(); }
  // One drag step of train z: its first departure one minute later, as the
  // drag leaves it at the release.
  void ziehen(uint16_t z) {
    const TSchritt schritt(plan, "Zug „%s“ verschoben", plan.ZugArray.GetZug(z)->GetName());
    RWaypoint w;
    plan.GetZugWaypoint(z, 1, w);
    RWaypoint n;
    plan.GetZugWaypoint(z, 2, n);
    w.abZeit = w.anZeit = int16_t(w.abZeit < n.anZeit - 1 ? w.abZeit + 1 : w.abZeit - 1);
    plan.SetZugWaypoint(z, 1, w);
    plan.ZuegeVeraendert();
  }
};

std::unique_ptr<Aufbau> g_aufbau;

Aufbau &aufbau() {
  if (!g_aufbau) g_aufbau = std::make_unique<Aufbau>();
  return *g_aufbau;
}

// 100 drag steps of trains all over the plan; then each iteration takes one
// back (or, at the bottom, does them again) and repaints the window.
void BM_RueckgaengigMitNeuzeichnung(benchmark::State &state) {
  Aufbau &a = aufbau();
  std::mt19937 zufall(3);
  while (a.plan.Verlauf().Schritte() < 100) a.ziehen(uint16_t(1 + zufall() % a.plan.ZuegeGetAnzahl()));
  a.malen();
  bool rueck = true;
  for (auto _ : state) {
    if (rueck && !a.plan.KannRueckgaengig()) rueck = false;
    if (!rueck && !a.plan.KannWiederherstellen()) rueck = true;
    if (rueck)
      a.plan.Rueckgaengig();
    else
      a.plan.Wiederherstellen();
    a.malen();
  }
  state.counters["Zuege"] = a.plan.ZuegeGetAnzahl();
  state.counters["Verlauf_MB"] = double(a.plan.Verlauf().Bytes()) / (1 << 20);
}
BENCHMARK(BM_RueckgaengigMitNeuzeichnung)->Unit(benchmark::kMillisecond);

// Taking a step: the copy of the plan compared after a drag.
void BM_SchrittErfassen(benchmark::State &state) {
  Aufbau &a = aufbau();
  uint16_t z = 1;
  for (auto _ : state) {
    a.ziehen(z);
    z = uint16_t(z % a.plan.ZuegeGetAnzahl() + 1);
  }
}
BENCHMARK(BM_SchrittErfassen)->Unit(benchmark::kMillisecond);

// The resident memory of the process in MB.
double rssMB() {
  std::FILE *f = std::fopen("/proc/self/statm", "r");
  long seiten = 0, rss = 0;
  if (f) {
    if (std::fscanf(f, "%ld %ld", &seiten, &rss) != 2) rss = 0;
    std::fclose(f);
  }
  return double(rss) * double(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

// The memory of 100 steps that each shift every train (the worst a step can
// change); the history's own count, and the whole plan copy for comparison.
void BM_VerlaufSpeicher(benchmark::State &state) {
  Aufbau &a = aufbau();
  TUndoVerlauf v;
  const double vorher = rssMB();
  for (auto _ : state) {
    v.Zuruecksetzen(a.plan);
    for (int i = 0; i < 100; ++i) {
      for (uint16_t z = 1; z <= a.plan.ZuegeGetAnzahl(); ++z) a.plan.VerschiebZug(z, int16_t(i % 2 ? -1 : 1));
      v.Erfassen(a.plan, "Z\xFCge verschoben");
    }
  }
  state.counters["Schritte"] = double(v.Schritte());
  state.counters["Verlauf_MB"] = double(v.Bytes()) / (1 << 20);
  state.counters["Abbild_MB"] = double(v.Stand().Bytes()) / (1 << 20);
  state.counters["RSS_Zuwachs_MB"] = rssMB() - vorher;
}
BENCHMARK(BM_VerlaufSpeicher)->Unit(benchmark::kMillisecond)->Iterations(1);

// Writing the recovery copy (the plan's text, safely, into the state folder).
void BM_Notfallkopie(benchmark::State &state) {
  Aufbau &a = aufbau();
  TNotfallkopie w(
      a.plan,
      [] {
        return TNotfallkopie::RPlanDatei{QStringLiteral("gross.pln"), true, QString()};
      },
      a.dir.filePath(QStringLiteral("zustand")));
  a.plan.Veraendert = true;
  for (auto _ : state) benchmark::DoNotOptimize(w.JetztSichern());
  w.Entfernen();
}
BENCHMARK(BM_Notfallkopie)->Unit(benchmark::kMillisecond);

// One mouse move of a drag: the stop's departure follows the mouse, the live
// check of the train against all others, and the partial repaint.
void BM_ZiehenMitLiveCheck(benchmark::State &state) {
  Aufbau &a = aufbau();
  TEditSheet &sheet = *a.f->Sheet;
  // A train leaving a track column visible at the top of the window.
  const int oben = a.f->Umrechner.GetFensterObenZeit();
  uint16_t zug = 0;
  RHalt h;
  for (uint16_t z = 1; z <= a.plan.ZuegeGetAnzahl() && !zug; ++z) {
    const RHalt erster = a.zugriff.GetHalt(z, 1), zweiter = a.zugriff.GetHalt(z, 2);
    if (erster.abZeit > oben + 60 && erster.abZeit < oben + 200 && zweiter.anZeit - erster.abZeit >= 6) {
      zug = z;
      h = erster;
    }
  }
  sheet.MouseInWindow = true;
  const int x = sheet.Ort2X(h.Ort);
  auto maus = [&](int zeit) {
    sheet.MouseCursor = QPoint(x, a.f->Umrechner.Zeit2Y(zeit));
    return sheet.CursorPosAusrechnen();
  };
  TDragZug &drag = a.modul->DragZug;
  drag.lMouseDown(sheet, maus(h.abZeit + 3));
  a.malen();
  int schritt = 0;
  for (auto _ : state) {
    drag.MouseMove(sheet, maus(h.abZeit + 3 + (schritt++ % 2)));
    const QRect bereich(QPoint(x - 40, a.f->Umrechner.Zeit2Y(h.abZeit) - 12),
                        QPoint(x + 120, a.f->Umrechner.Zeit2Y(h.abZeit + 12) + 12));
    sheet.Client()->render(&a.bild, bereich.topLeft(), QRegion(bereich));
    benchmark::DoNotOptimize(a.bild.constBits());
  }
  state.counters["Zug"] = zug;
  state.counters["Konflikt"] = drag.Konflikt;
  drag.SheetWeg(&sheet);
}
BENCHMARK(BM_ZiehenMitLiveCheck)->Unit(benchmark::kMillisecond);

// One mouse move while a train is entered: its target follows the mouse, the
// live check of the train against all others, and the partial repaint.
void BM_EingabeMitLiveCheck(benchmark::State &state) {
  Aufbau &a = aufbau();
  TEditSheet &sheet = *a.f->Sheet;
  const auto &sp = sheet.SpaltenArray;
  int x4 = -1, x5 = -1;
  for (uint16_t i = 1; i <= sp.GetAnzahl(); ++i) {
    if (sp.GetGleis(i) != 1) continue;
    if (sp.GetKnoten(i) == a.plan.NetzGraph.GetKnoten(4)) x4 = sp.GetX(i);
    if (sp.GetKnoten(i) == a.plan.NetzGraph.GetKnoten(5)) x5 = sp.GetX(i);
  }
  TInsertZug &eingabe = a.modul->InsertZug;
  eingabe.Start(rf_blau, "Neu");
  sheet.MouseInWindow = true;
  auto maus = [&](int x, int zeit) {
    sheet.MouseCursor = QPoint(x, a.f->Umrechner.Zeit2Y(zeit));
    return sheet.CursorPosAusrechnen();
  };
  eingabe.MouseDown(sheet, maus(x4, 600));
  eingabe.MouseUp(sheet);
  eingabe.MouseDown(sheet, maus(x5, 606));
  a.malen();
  int schritt = 0;
  for (auto _ : state) {
    eingabe.MouseMove(sheet, maus(x5, 606 + (schritt++ % 2)));
    const QRect bereich(QPoint(x4 - 4, a.f->Umrechner.Zeit2Y(600) - 10),
                        QPoint(x5 + 4, a.f->Umrechner.Zeit2Y(607) + 10));
    sheet.Client()->render(&a.bild, bereich.topLeft(), QRegion(bereich));
    benchmark::DoNotOptimize(a.bild.constBits());
  }
  state.counters["Konflikt"] = eingabe.Konflikt;
  eingabe.Reset();
  a.malen();
}
BENCHMARK(BM_EingabeMitLiveCheck)->Unit(benchmark::kMillisecond);

// The parts: the plan copy of the history, one train's check, the repaint.
void BM_Teile(benchmark::State &state) {
  Aufbau &a = aufbau();
  const int teil = int(state.range(0));
  std::string befund;
  for (auto _ : state) {
    if (teil == 0) benchmark::DoNotOptimize(AbbildMachen(a.plan));
    if (teil == 1) benchmark::DoNotOptimize(a.zugriff.ErsterFehlerInZug(13, nullptr, befund));
    if (teil == 2) {
      a.f->NeuZeichnen();
      a.malen();
    }
    if (teil == 3) {
      a.f->render(&a.bild);
      benchmark::DoNotOptimize(a.bild.constBits());
    }
  }
}
BENCHMARK(BM_Teile)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM",
          qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  platform::installCoreUiHooks();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  g_aufbau.reset();
  return 0;
}
