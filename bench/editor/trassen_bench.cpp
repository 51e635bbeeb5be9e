// The train-path assistant's dialog in the editor on a plan of 16,000 trains:
// "Suchen" over a line of 30 stations, up to the sheet painted with the
// candidates as ghost trains (1000 x 700 pixels), without and with 60
// minutes of waiting.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTimeEdit>

#include <memory>

#include "editorfenster.h"
#include "editsheet.h"
#include "hauptfen.h"
#include "modul.h"
#include "plangen.h"
#include "platform/coreuihooks.h"
#include "sitzung.h"
#include "trassendialog.h"
#include "uikit/bitmaps.h"
#include "uikit/numericedit.h"

namespace {

// Saves a generated plan to a file, loads it into a complete editor session and times the
// assistant's search on it. A press of the search goes from the dialog through its callback to the
// session's module, which shows the ghost trains, and the event loop then paints them. Both runs
// share one setup, which must be built after the QApplication and be gone before it.
struct Aufbau {
  std::unique_ptr<TEditorSitzung> sitzung;
  std::unique_ptr<TFenster> rahmen;
  TEditorFenster *f = nullptr;
  std::unique_ptr<TTrassenDialog> dialog;
  uint16_t vorbild = 0;

  explicit Aufbau(const QString &datei) {
    {
      TFahrplanDaten plan;
      RPlanGroesse g;
      g.Zuege = 16000;
      // Each stretch's trains fill the morning, 50 of them 14 minutes apart.
      g.ZuegeProAbschnitt = 50;
      PlanErzeugen(plan, g);
      // Stations 5 to 34 are the 30 of the line. The number returned is used again on the loaded
      // plan, so saving and loading must keep the trains' numbering.
      vorbild = DurchgangszugDazu(plan, 5, 34, 10, "Vorbild");
      plan.LinieDazu(5, 34, "Strecke", gruen);
      plan.DateiSichern(datei.toStdString());
    }
    sitzung = std::make_unique<TEditorSitzung>();
    rahmen = std::make_unique<TFenster>(*sitzung);
    rahmen->resize(1200, 900);
    rahmen->show();
    rahmen->WMUserParamLaden(datei);
    // The window is found by the colour given to the line above, so no other line of the plan may
    // be green.
    for (uint16_t nr = 1; nr <= 6; ++nr)
      if (TEditorFenster *e = sitzung->EditorFenster(nr); e && e->Farbe == gruen) f = e;
    f->SubWindow()->showNormal();
    f->SubWindow()->resize(1010, 740);
    QApplication::processEvents();
    f->resize(1000, 700);
    QApplication::processEvents();
    std::vector<uint16_t> bahnhoefe;
    for (PKnoten k : f->Pfad()) bahnhoefe.push_back(static_cast<const Tnode *>(k)->Index);
    TTimetableModul &modul = sitzung->Modul();
    // The callback keeps a reference to the session's module, so the dialog must not outlive the
    // session.
    dialog = std::make_unique<TTrassenDialog>(rahmen.get(), sitzung->Plan(), bahnhoefe, vorbild,
                                              [&modul](const RGeisterzuege &g) { modul.GeisterZeigen(g); });
    dialog->show();
    QApplication::processEvents();
    dialog->Ab->setTime(QTime(6, 0));
    f->Vertical->SetPosition(6);
    QApplication::processEvents();
  }
  // The dialog and the frame go first because they use the session; deferred deletions are carried
  // out while it still exists.
  ~Aufbau() {
    dialog.reset();
    rahmen.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    sitzung.reset();
  }
};

std::unique_ptr<Aufbau> g_aufbau;

void BM_DialogSuchenMitGeistern(benchmark::State &state) {
  Aufbau &a = *g_aufbau;
  a.dialog->Warten->Edit()->setText(QString::number(state.range(0)));
  for (auto _ : state) {
    a.dialog->IDSuchen();
    QApplication::processEvents();  // the sheets' repaint with the ghosts
  }
  state.counters["Trassen"] = a.dialog->Liste->count();
  state.counters["Zuege"] = a.sitzung->Plan().ZuegeGetAnzahl();
  // Without ghosts the loop would have timed a search with nothing to paint, so such a run is
  // reported as an error.
  if (a.sitzung->Modul().Geister().Leer()) state.SkipWithError("no ghost trains");
}
// The argument is the waiting time in minutes; wall-clock time is measured, not just the main
// thread's CPU time.
BENCHMARK(BM_DialogSuchenMitGeistern)->Arg(0)->Arg(60)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM",
          qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
  QTemporaryDir ordner;
  qputenv("FAHRPLAN_CONFIG_DIR", QFile::encodeName(ordner.path()));
  qputenv("XDG_STATE_HOME", QFile::encodeName(ordner.path()));
  // Qt sees only the program name, which leaves the benchmark options in argc and argv for
  // Initialize.
  int qtArgc = 1;
  QApplication app(qtArgc, argv);
  RegisterFrameworkBitmaps();
  platform::installCoreUiHooks();
  g_aufbau = std::make_unique<Aufbau>(ordner.filePath(QStringLiteral("gross.pln")));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  g_aufbau.reset();
  return 0;
}
