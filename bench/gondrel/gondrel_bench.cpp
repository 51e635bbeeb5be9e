// The browser on a generated database of 10,000 stations (names from random
// syllables, 1 to 8 tracks, info on every third): the start with the file up to
// the painted, sorted list; an edit saved and the list refreshed; the refresh alone.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QListWidget>
#include <QTemporaryDir>

#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "bfzugang.h"
#include "browser.h"
#include "gondrelapp.h"
#include "uikit/bitmaps.h"

namespace {

constexpr int Bahnhoefe = 10000;

std::string DatenbankErzeugen(const std::string &pfad) {
  // The \xfc literal is split because b is a hex digit too and would otherwise be taken into the
  // escape.
  static const char *const silben[] = {"berg",
                                       "dorf",
                                       "bach",
                                       "feld",
                                       "hau",
                                       "sen",
                                       "lin",
                                       "den",
                                       "stein",
                                       "wald",
                                       "kir",
                                       "chen",
                                       "au",
                                       "ro",
                                       "tha",
                                       "l",
                                       "\xfc"
                                       "b",
                                       "\xe4"
                                       "r"};
  std::mt19937 zufall(15);
  std::ofstream f(pfad, std::ios::binary);
  for (int i = 1; i <= Bahnhoefe; ++i) {
    std::string name;
    const int n = 2 + int(zufall() % 3);
    for (int k = 0; k < n; ++k) name += silben[zufall() % (sizeof silben / sizeof *silben)];
    // Capitalises by ASCII code, 'b' 98 to 'B' 66; a name starting with a byte above 127 stays as
    // it is.
    name[0] = static_cast<char>(name[0] >= 'a' && name[0] <= 'z' ? name[0] - 32 : name[0]);
    if (zufall() % 4 == 0) name += "_Hbf";
    // Four times "stein" plus "_Hbf" makes 24 bytes, so the cut bites only once syllables get
    // longer or more numerous.
    name = name.substr(0, 30);
    f << "BAHNHOF " << i << ' ' << name << "\r\nEIGNER Verein " << (i % 50) << "\r\nSTRECKEN " << (1 + i % 3)
      << "\r\nREGLERFARBEN " << (3 + i % 3) << "\r\n";
    if (i % 3 == 0) f << "INFO Bahnhof Nummer " << i << "\r\nINFO zweite Zeile\r\n";
    // The limit is drawn anew before each pass: track 1 is always written, track 2 in 7 of 8
    // cases, a ninth never. Drawing it once ahead of the loop would change the generated data.
    for (int g = 1; g <= 1 + int(zufall() % 8); ++g) f << "GLEIS " << g << ' ' << (60 + 10 * g) << "\r\n";
  }
  return pfad;
}

// Members are initialised in declaration order, so `dir` has to stand before `datei`, whose
// initialiser writes into that folder.
struct Aufbau {
  QTemporaryDir dir;
  std::string datei = DatenbankErzeugen(dir.filePath(QStringLiteral("gross.bf")).toStdString());
};

Aufbau &aufbau() {
  static Aufbau a;
  return a;
}

void BM_StartMitDatei(benchmark::State &state) {
  // The first call generates the file, here ahead of the timed loop.
  const QString datei = QString::fromStdString(aufbau().datei);
  for (auto _ : state) {
    TBfDatenbank db;
    auto w = std::make_unique<TBahnhofsBrowser>(db, TBahnhofsBrowser::TEditor{});
    w->show();
    if (!w->Start({datei})) state.SkipWithError("nicht geöffnet");
    QApplication::processEvents();
    w->repaint();
    benchmark::DoNotOptimize(w->Liste->count());
    // Destroying the window isn't measured. It goes before `db`, which it was built on; `db`
    // itself ends with the loop body, after the timer resumes.
    state.PauseTiming();
    w.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartMitDatei)->Unit(benchmark::kMillisecond);

struct Offen {
  TBfDatenbank db;
  std::unique_ptr<TBahnhofsBrowser> w;
  Offen() {
    w = std::make_unique<TBahnhofsBrowser>(db, TBahnhofsBrowser::TEditor{});
    w->show();
    w->Start({QString::fromStdString(aufbau().datei)});
    QApplication::processEvents();
  }
};

// Arg 1: the edit is saved first, as the browser does after every change.
void BM_AuffrischenNachEdit(benchmark::State &state) {
  Offen o;
  const bool sichern = state.range(0) != 0;
  int i = 0;
  for (auto _ : state) {
    // Strides through list positions far apart: with 10,000 entries 0, 7919, 5838, 3757.
    const uint16_t nr = o.w->BfNummern[size_t(i++ * 7919) % o.w->BfNummern.size()];
    bf::TBfBahnhof station;
    CopyFromDatabase(o.db, nr, station);
    // `i` is already advanced here, so the names run from "Umbenannt 1" and differ in each pass.
    bf::SetName(station.Daten, "Umbenannt " + std::to_string(i));
    CopyToDatabase(o.db, nr, station);
    if (sichern) o.db.Sichern();
    o.w->Refresh(nr);
    o.w->repaint();
  }
}
// The gap between the two arguments is the cost of saving.
BENCHMARK(BM_AuffrischenNachEdit)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
  // Keeps a platform chosen in the environment and falls back to offscreen when it is unset or
  // empty; has to precede the application object.
  qputenv("QT_QPA_PLATFORM",
          qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  GondrelRessourcenLaden();
  RegisterFrameworkBitmaps();
  if (GondrelImporteBinden() != 0) return 1;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
