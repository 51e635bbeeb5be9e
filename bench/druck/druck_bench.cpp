// Drawing printed timetables: one A4 page of 5,000 trains on 12 stations to a
// 300-dpi and a 150-dpi image, to PDF and to SVG, and six lines side by side
// of a 16,000-train plan to PDF. The plans are generated as files and loaded
// through libtrassik; the PDF, SVG and PNG cases go through the batch outputs
// of `druck --pdf/--svg/--png` (page set-up, drawing, encoding into memory).
//
// For the whole process:
//   druck_bench --plan-schreiben zwoelf|zwoelf12|sechs DATEI.pln
// writes the plan, and a Druck.ini with the options used here beside it; then
//   FAHRPLAN_CONFIG_DIR=<that folder> druck --pdf aus.pdf DATEI.pln
// (for "sechs" with --linie rot --linie grün ... --linie braun).
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "batch.h"
#include "batchausgabe.h"
#include "drucklauf.h"
#include "bildfahrplan.h"
#include "druckplan.h"
#include "trassikplan.h"

namespace {

bool Schreiben(const std::string &datei, const std::string &text) {
  std::FILE *f = std::fopen(datei.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  return std::fclose(f) == 0 && ok;
}

// The options of every case: colour bands of 4 pixels, the colour behind the name.
constexpr const char *DruckIniText = "[Bildoption]\r\nFarbe_Drucken=ja\r\nFarbe_dranschreiben=Farbe_hinter\r\n";

struct Plan {
  QTemporaryDir dir;
  TTrassikPlan zugriff;
  RDruckAuftrag auftrag;
  std::unique_ptr<TSeitenQuelle> seiten;
  Plan(const std::string &text, int linien) {
    const std::string datei = dir.filePath("bench.pln").toStdString();
    if (!Schreiben(datei, text) || !zugriff.DateiLaden(datei)) std::abort();
    auftrag.Titel = "Bench";
    auftrag.Optionen.FarbigDrucken = true;
    auftrag.Optionen.FarbeSchreiben = 1;
    for (int l = 0; l < linien; ++l) {
      RPapierLinie pl;
      zugriff.GetLinie(static_cast<uint16_t>(l), pl.Linie);
      auftrag.Linien.push_back(pl);
    }
    seiten = BildfahrplanSeiten({auftrag}, zugriff);
  }
};

Plan &Zwoelf(int strecke) {
  static std::unique_ptr<Plan> p[2];
  const int i = strecke == 12 ? 1 : 0;
  if (!p[i]) p[i] = std::make_unique<Plan>(DruckPlanNachName(i ? "zwoelf12" : "zwoelf"), 1);
  return *p[i];
}

Plan &Sechs() {
  static Plan p(DruckPlanNachName("sechs"), 6);
  return p;
}

void Bild300(benchmark::State &state) {
  Plan &p = Zwoelf(static_cast<int>(state.range(0)));
  QImage img(2480, 3508, QImage::Format_RGB32);
  for (auto _ : state) {
    // The image is reused, so the previous sheet has to be wiped; this fill is part of the
    // measured time.
    img.fill(Qt::white);
    QPainter painter(&img);
    TBildfahrplanDruck d(p.auftrag, p.zugriff);
    if (!d.Zeichnen(painter, img.width(), img.height())) state.SkipWithError("layout failed");
  }
}

// One batch output into memory; reports the size of what it made.
void Ausgabe(benchmark::State &state, Plan &p, const char *format, int dpi = 150) {
  const RAusgabeFormat *f = AusgabeFormat(QLatin1String(format));
  RBatchAuftrag auftrag;
  auftrag.Dpi = dpi;
  qint64 groesse = 0;
  for (auto _ : state) {
    RBatchAusgabe ausgabe;
    QString fehler;
    if (f->Zeichnen(*p.seiten, QStringLiteral("bench.") + QLatin1String(format), auftrag, ausgabe, fehler) != BatchOk) {
      state.SkipWithError("drawing failed");
      return;
    }
    groesse = ausgabe.Dateien.front().Daten.size();
  }
  state.counters["MB"] = static_cast<double>(groesse) / (1024.0 * 1024.0);
}

void PdfZwoelf(benchmark::State &state) { Ausgabe(state, Zwoelf(static_cast<int>(state.range(0))), "pdf"); }
void PdfSechsLinien(benchmark::State &state) { Ausgabe(state, Sechs(), "pdf"); }
void SvgZwoelf(benchmark::State &state) { Ausgabe(state, Zwoelf(static_cast<int>(state.range(0))), "svg"); }
void Png150Zwoelf(benchmark::State &state) { Ausgabe(state, Zwoelf(static_cast<int>(state.range(0))), "png", 150); }

int PlanSchreiben(const char *name, const char *datei) {
  const std::string text = DruckPlanNachName(name);
  if (text.empty()) {
    std::fprintf(stderr, "unbekannter Plan %s (zwoelf, zwoelf12, sechs)\n", name);
    return 1;
  }
  std::string ini = datei;
  const std::size_t schnitt = ini.rfind('/');
  ini = (schnitt == std::string::npos ? std::string() : ini.substr(0, schnitt + 1)) + "Druck.ini";
  if (!Schreiben(datei, text) || !Schreiben(ini, DruckIniText)) {
    std::perror(datei);
    return 1;
  }
  return 0;
}

}  // namespace

// Argument: the stations each train runs through (4, or the whole line of 12).
BENCHMARK(Bild300)->Arg(4)->Arg(12)->Unit(benchmark::kMillisecond);
// The image is drawn and encoded on up to four threads: wall time.
BENCHMARK(Png150Zwoelf)->Arg(4)->Arg(12)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(PdfZwoelf)->Arg(4)->Arg(12)->Unit(benchmark::kMillisecond);
BENCHMARK(SvgZwoelf)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(PdfSechsLinien)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) {
  if (argc == 4 && std::strcmp(argv[1], "--plan-schreiben") == 0) return PlanSchreiben(argv[2], argv[3]);
  return DruckBenchmarksLaufen(argc, argv);
}
