// The timetable tables: the line table of a line of 30 stations with 5,000
// trains, the driver's timetables of 1,000 trains and the station sheets of
// every station of a 16,000-train plan, each to PDF (A4, 600 dpi, in memory)
// and as CSV. The plans are generated, saved as files and loaded through
// libtrassik, as the print program loads them; every run reads the plan.
// "RSS_MB" is the peak memory of the process so far. The PDFs report wall
// time and the CPU time of all threads.
#include <benchmark/benchmark.h>

#include <QPageLayout>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>
#include <sys/resource.h>

#include "batchausgabe.h"
#include "drucklauf.h"
#include "batchtabellen.h"
#include "pdfteile.h"
#include "tabellen/tabellen.h"
#include "tabellenplaene.h"
#include "tabellenplan.h"
#include "tabellensatz.h"
#include "trassikplan.h"

namespace {

using namespace tabellen;

struct RPlanDatei {
  QTemporaryDir dir;
  TTrassikPlan zugriff;
  // zuege 0: the line of 30 stations with 5,000 trains; else a generated plan of that many trains.
  explicit RPlanDatei(int zuege) {
    const std::string datei = dir.filePath("bench.pln").toStdString();
    if (!TabellenPlanSchreiben(datei, zuege) || !zugriff.DateiLaden(datei)) std::abort();
  }
};

RPlanDatei &Linie() {
  static std::unique_ptr<RPlanDatei> d;
  if (!d) d = std::make_unique<RPlanDatei>(0);
  return *d;
}

RPlanDatei &Erzeugt(int zuege) {
  static std::unique_ptr<RPlanDatei> d[2];
  std::unique_ptr<RPlanDatei> &e = d[zuege > 1000];
  if (!e) e = std::make_unique<RPlanDatei>(zuege);
  return *e;
}

RAuswahl Wahl(TArt art, const RPlan &p) {
  RAuswahl a;
  a.Art = art;
  for (uint16_t z = 1; z <= p.Zuege.size(); ++z) a.Zuege.push_back(z);
  for (uint16_t b = 1; b <= p.Bahnhoefe.size(); ++b) a.Bahnhoefe.push_back(b);
  a.Linien = {{0, false}, {0, true}};
  return a;
}

void Speicher(benchmark::State &state) {
  rusage r{};
  getrusage(RUSAGE_SELF, &r);
  state.counters["RSS_MB"] = static_cast<double>(r.ru_maxrss) / 1024.0;
}

// Through the batch mode's PDF output, as druck --aushang etc. draw them.
// The argument, where given, is the number of threads (0: as many as the machine has, at most 8).
void Pdf(benchmark::State &state, RPlanDatei &d, TArt art) {
  PdfFaedenVorgeben(state.range(0));
  const RAusgabeFormat *pdf = AusgabeFormat(QStringLiteral("pdf"));
  int seiten = 0;
  qint64 groesse = 0;
  for (auto _ : state) {
    RPlan p = TabellenPlanLesen(d.zugriff);
    RAuswahl wahl = Wahl(art, p);
    TTabellenSeiten quelle(std::move(p), std::move(wahl), QStringLiteral("bench.pln"), QStringLiteral("Bench"));
    RBatchAusgabe ausgabe;
    QString fehler;
    if (pdf->Zeichnen(quelle, QStringLiteral("bench.pdf"), RBatchAuftrag(), ausgabe, fehler) != BatchOk) {
      state.SkipWithError(qPrintable(fehler));
      break;
    }
    seiten = quelle.SeitenAnzahl();
    groesse = ausgabe.Dateien.at(0).Daten.size();
  }
  state.counters["Seiten"] = seiten;
  state.counters["Faeden"] = PdfFaeden(seiten);
  PdfFaedenVorgeben(0);
  state.counters["PDF_MB"] = static_cast<double>(groesse) / (1024.0 * 1024.0);
  Speicher(state);
}

void Csv(benchmark::State &state, RPlanDatei &d, TArt art) {
  std::size_t groesse = 0;
  for (auto _ : state) {
    const RPlan p = TabellenPlanLesen(d.zugriff);
    const TTabellenRechner r(p);
    groesse = tabellen::Csv(r, Wahl(art, p)).size();
  }
  state.counters["CSV_MB"] = static_cast<double>(groesse) / (1024.0 * 1024.0);
  Speicher(state);
}

// The layout alone, without drawing: what of the PDF time is ours.
void Satz(benchmark::State &state, RPlanDatei &d, TArt art) {
  for (auto _ : state) {
    const RPlan p = TabellenPlanLesen(d.zugriff);
    const TTabellenRechner r(p);
    TTabellenSatz satz(Blaetter(r, Wahl(art, p)), RFusszeile{"bench.pln", "Bench", ArtName(art), "03.01.2027"});
    const QSize a4 =
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()).fullRectPixels(600).size();
    if (!satz.Setzen(600, a4.width(), a4.height())) state.SkipWithError("layout failed");
  }
  Speicher(state);
}

void StreckenfahrplanPdf(benchmark::State &s) { Pdf(s, Linie(), TArt::Streckenfahrplan); }
void StreckenfahrplanCsv(benchmark::State &s) { Csv(s, Linie(), TArt::Streckenfahrplan); }
void Buchfahrplaene1000Pdf(benchmark::State &s) { Pdf(s, Erzeugt(1000), TArt::Buchfahrplan); }
void Buchfahrplaene1000Csv(benchmark::State &s) { Csv(s, Erzeugt(1000), TArt::Buchfahrplan); }
void Aushaenge16000Pdf(benchmark::State &s) { Pdf(s, Erzeugt(16000), TArt::Aushang); }
void Aushaenge16000Csv(benchmark::State &s) { Csv(s, Erzeugt(16000), TArt::Aushang); }
void Aushaenge16000Satz(benchmark::State &s) { Satz(s, Erzeugt(16000), TArt::Aushang); }

}  // namespace

// The PDFs on as many threads as the machine has (at most 8), and on 1, 2 and 4.
BENCHMARK(StreckenfahrplanPdf)->Arg(0)->UseRealTime()->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(StreckenfahrplanCsv)->Unit(benchmark::kMillisecond);
BENCHMARK(Buchfahrplaene1000Pdf)->Arg(0)->UseRealTime()->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Buchfahrplaene1000Csv)->Unit(benchmark::kMillisecond);
BENCHMARK(Aushaenge16000Pdf)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Aushaenge16000Csv)->Unit(benchmark::kMillisecond);
BENCHMARK(Aushaenge16000Satz)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) { return DruckBenchmarksLaufen(argc, argv); }
