// The operating session with a 16,000-train plan in six timetable windows: one
// model minute with ten departure boards, the list of trains under way and the
// time line in every window, until all of it is painted; a board opening; the
// table copy made anew after a change of the plan.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>

#include "about.h"
#include "abfahrtsfenster.h"
#include "betrieb.h"
#include "editorfenster.h"
#include "editorlauf.h"
#include "hauptfen.h"
#include "plangen.h"
#include "sitzung.h"
#include "unterwegsfenster.h"

namespace {

struct Aufbau {
  QTemporaryDir dir;
  std::unique_ptr<TEditorSitzung> sitzung;
  std::unique_ptr<TFenster> rahmen;
  betrieb::TStellbareZeit quelle;
  TBetrieb *b = nullptr;
  std::vector<uint16_t> bahnhoefe;  // the ten with the most departures

  Aufbau() {
    const QString datei = dir.filePath(QStringLiteral("gross.pln"));
    {
      TFahrplanDaten plan;
      RPlanGroesse g;
      g.Zuege = 16000;
      PlanErzeugen(plan, g);
      // Four more lines: six timetable windows.
      for (unsigned f : {gruen, tuerkis, gelb, braun})
        if (plan.LinieDazu(static_cast<uint16_t>(1 + 10 * f), static_cast<uint16_t>(40 + 10 * f), "Strecke", f) < 0)
          std::abort();
      plan.DateiSichern(datei.toStdString());
    }
    sitzung = std::make_unique<TEditorSitzung>();
    rahmen = std::make_unique<TFenster>(*sitzung);
    rahmen->resize(1600, 1000);
    rahmen->show();
    rahmen->WMUserParamLaden(datei);
    int fenster = 0;
    for (uint16_t nr = 1; nr <= 6; ++nr)
      if (TEditorFenster *e = sitzung->EditorFenster(nr)) {
        e->SubWindow()->showNormal();
        e->SubWindow()->resize(500, 400);
        ++fenster;
      }
    if (fenster != 6) std::abort();
    QApplication::processEvents();
    b = &TBetrieb::Von(*sitzung);
    b->SetZeitquelle(quelle);
    b->Einstellen(6 * 60, 6);
    b->Starten();
    const tabellen::TTabellenRechner &r = b->Rechner();
    std::vector<std::pair<std::size_t, uint16_t>> n;
    for (uint16_t bf = 1; bf <= sitzung->Plan().NodesGetAnzahl(); ++bf)
      n.emplace_back(r.Aushang(bf).Abfahrten.size(), bf);
    std::sort(n.rbegin(), n.rend());
    for (std::size_t i = 0; i < 10 && i < n.size(); ++i) bahnhoefe.push_back(n[i].second);
    QApplication::processEvents();
  }
  ~Aufbau() {
    rahmen.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  void minute() {
    quelle.Vorruecken(betrieb::MsProMinute / 6);
    b->Tick();
    QApplication::processEvents();
  }
};

// One model minute: ten boards, the list of trains under way and six time lines, painted.
void BM_BetriebMinute(benchmark::State &state) {
  Aufbau a;
  for (uint16_t bf : a.bahnhoefe) TAbfahrtsFenster::Oeffnen(*a.b, bf)->SubWindow()->resize(420, 300);
  TUnterwegsFenster *liste = TUnterwegsFenster::Zeigen(*a.b);
  QApplication::processEvents();
  for (auto _ : state) a.minute();
  state.counters["unterwegs"] = static_cast<double>(liste->Modell().Zeilen().size());
}
BENCHMARK(BM_BetriebMinute)->Unit(benchmark::kMillisecond);

// A board of the busiest station opened and painted.
void BM_AbfahrtstafelOeffnen(benchmark::State &state) {
  Aufbau a;
  for (auto _ : state) {
    TAbfahrtsFenster *t = TAbfahrtsFenster::Oeffnen(*a.b, a.bahnhoefe.front());
    QApplication::processEvents();
    state.PauseTiming();
    t->SubWindow()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_AbfahrtstafelOeffnen)->Unit(benchmark::kMillisecond);

// After a change of the plan: the table copy made anew (what the first board reads).
void BM_TabellenNachAenderung(benchmark::State &state) {
  Aufbau a;
  for (auto _ : state) {
    emit a.sitzung->PlanGeaendert();
    benchmark::DoNotOptimize(&a.b->Rechner());
  }
}
BENCHMARK(BM_TabellenNachAenderung)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) { return EditorBenchmarksLaufen(argc, argv); }
