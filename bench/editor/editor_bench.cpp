// The editor's list windows with big plans: the full data check from the menu
// including the error list it opens, an error list of the most findings a list
// holds, and the train list dialog with 16,000 trains, each until it is painted.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QListView>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <memory>

#include "about.h"
#include "fehler.h"
#include "editorlauf.h"
#include "fehlerliste.h"
#include "hauptfen.h"
#include "plangen.h"
#include "platform/messagebox.h"
#include "sitzung.h"
#include "zugliste.h"

namespace {

// The editor session with one frame, shown offscreen.
struct Editor {
  TEditorSitzung sitzung;
  TEditorFahrplanDaten &daten = sitzung.Plan();
  std::unique_ptr<TFenster> fenster;
  Editor() {
    fenster = std::make_unique<TFenster>(sitzung);
    fenster->resize(1000, 700);
    fenster->show();
    QCoreApplication::processEvents();
  }
  ~Editor() {
    fenster.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  void listenSchliessen() {
    for (QMdiSubWindow *s : fenster->ClientWindow()->subWindowList())
      if (qobject_cast<TListenFenster *>(s->widget())) s->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
};

// Paints what is pending now.
void zeichnen(QWidget *w) {
  w->repaint();
  QCoreApplication::processEvents();
}

// Command 120 on a 16,000-train plan: the check, the error list filled and painted.
void BM_DatenCheckMitFehlerliste(benchmark::State &state) {
  Editor e;
  RPlanGroesse g;
  g.Zuege = static_cast<uint16_t>(state.range(0));
  g.VerspaetetJeder = static_cast<uint16_t>(state.range(1));
  PlanErzeugen(e.daten, g);
  platform::ScriptedMessageBoxes boxen;
  size_t zeilen = 0;
  for (auto _ : state) {
    e.fenster->SendCommand(Cmd::CMDatenCheck);
    zeichnen(e.fenster.get());
    state.PauseTiming();
    for (QMdiSubWindow *s : e.fenster->ClientWindow()->subWindowList())
      if (auto *l = qobject_cast<TListenFenster *>(s->widget())) zeilen = size_t(l->Eintraege.size());
    e.listenSchliessen();
    state.ResumeTiming();
  }
  state.counters["Befunde"] = double(zeilen);
}
BENCHMARK(BM_DatenCheckMitFehlerliste)->Args({16000, 97})->Args({16000, 3})->Unit(benchmark::kMillisecond);

// An error list window with the most findings a list holds: built, shown, painted.
void BM_FehlerlisteFuellen(benchmark::State &state) {
  Editor e;
  TFehlerArray f;
  for (int i = 0; i < MaxListenEintraege; ++i)
    f.DazuString(static_cast<TFehlerSchwere>(i % 3), "Z\xFCge \"Zug " + std::to_string(i) + "\" und \"Zug " +
                                                         std::to_string(i + 1) +
                                                         "\" \xFC"
                                                         "berschneiden sich in Bahnhof " +
                                                         std::to_string(i % 50) + " in Gleis 1");
  for (auto _ : state) {
    TListenFenster *w = StartFehlerListenFenster(e.fenster.get(), f);
    zeichnen(e.fenster.get());
    benchmark::DoNotOptimize(w);
    state.PauseTiming();
    e.listenSchliessen();
    state.ResumeTiming();
  }
  state.counters["Befunde"] = f.GetAnzahl();
}
BENCHMARK(BM_FehlerlisteFuellen)->Unit(benchmark::kMillisecond);

// The train list with 16,000 trains: the working copy, the dialog shown and painted.
void BM_ZuglisteOeffnen(benchmark::State &state) {
  Editor e;
  RPlanGroesse g;
  g.Zuege = static_cast<uint16_t>(state.range(0));
  PlanErzeugen(e.daten, g);
  for (auto _ : state) {
    TZugListe d(e.fenster.get(), e.daten, e.sitzung.Einstellungen());
    d.show();
    zeichnen(&d);
    benchmark::DoNotOptimize(d.Kopie.data());
  }
  state.counters["Zuege"] = e.daten.ZuegeGetAnzahl();
}
BENCHMARK(BM_ZuglisteOeffnen)->Arg(16000)->Unit(benchmark::kMillisecond);

// Scrolling the open train list by a page and painting it.
void BM_ZuglisteBlaettern(benchmark::State &state) {
  Editor e;
  RPlanGroesse g;
  g.Zuege = 16000;
  PlanErzeugen(e.daten, g);
  TZugListe d(e.fenster.get(), e.daten, e.sitzung.Einstellungen());
  d.show();
  zeichnen(&d);
  int zeile = 0;
  for (auto _ : state) {
    zeile = (zeile + 40) % 16000;
    d.ListBox->scrollTo(d.ListBox->model()->index(zeile, 0), QAbstractItemView::PositionAtTop);
    zeichnen(d.ListBox->viewport());
  }
}
BENCHMARK(BM_ZuglisteBlaettern)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv) { return EditorBenchmarksLaufen(argc, argv); }
