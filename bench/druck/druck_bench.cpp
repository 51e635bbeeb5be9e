// Drawing printed timetables: one A4 page of 5,000 trains on 12 stations to a
// 300-dpi image and to PDF, and six lines side by side of a 16,000-train plan
// to PDF. The plans are generated as files and loaded through libtrassik.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <random>
#include <string>

#include "bildfahrplan.h"
#include "trassikplan.h"

namespace {

// A chain of stations with tracks each, lines over stretches of it, and trains
// that run over `strecke` consecutive stations of a line at random times.
std::string PlanText(int stationen, int gleise, int linien, int linienLaenge, int zuege, int strecke) {
  std::string s = "Fahrplan-Dateiformat V0.2\r\n\r\n[Knoten]\r\n";
  char buf[160];
  for (int i = 1; i <= stationen; ++i) {
    std::snprintf(buf, sizeof buf, "BAHNHOF %.5f/0.50000 Bahnhof_%d B%d\r\n", i / (stationen + 1.0), i, i);
    s += buf;
    for (int g = 1; g <= gleise; ++g) s += "GLEIS " + std::to_string(g) + " 100\r\n";
    s += "\r\n";
  }
  s += "[Kanten]\r\n";
  for (int i = 2; i <= stationen; ++i) s += "LibEdge " + std::to_string(i) + " " + std::to_string(i - 1) + "\r\n";
  static const char *const farben[6] = {"rot", "gr\xfcn", "blau", "t\xfcrkis", "gelb", "braun"};
  s += "\r\n[Linien]\r\n";
  const int versatz = linien > 1 ? (stationen - linienLaenge) / (linien - 1) : 0;
  for (int l = 0; l < linien; ++l) {
    const int a = 1 + l * versatz;
    std::snprintf(buf, sizeof buf, "LINE %s Linie_%d %d %d\r\n", farben[l], l + 1, a, a + linienLaenge - 1);
    s += buf;
  }
  s += "\r\n[Zuege]\r\n";
  static const char *const regler[5] = {"blau", "braun", "grau", "gelb", "violett"};
  std::mt19937 zufall(42);
  for (int z = 0; z < zuege; ++z) {
    const int l = z % linien;
    const int a = 1 + l * versatz + static_cast<int>(zufall() % (linienLaenge - strecke + 1));
    const bool rueck = zufall() % 2;
    int t = static_cast<int>(zufall() % (1440 - strecke * 7));
    std::snprintf(buf, sizeof buf, "ZUG %s Z_%d\r\n", regler[z % 5], z + 1);
    s += buf;
    for (int i = 0; i < strecke; ++i) {
      const int bf = rueck ? a + strecke - 1 - i : a + i;
      const int g = 1 + (z + i) % gleise;
      if (i == 0)
        std::snprintf(buf, sizeof buf, "START %d,%d %d\r\n", bf, g, t);
      else if (i + 1 == strecke)
        std::snprintf(buf, sizeof buf, "ENDE %d,%d %d\r\n", bf, g, t);
      else
        std::snprintf(buf, sizeof buf, "MITTE %d,%d %d %d\r\n", bf, g, t, t + 1);
      s += buf;
      t += i == 0 || i + 1 == strecke ? 6 : 7;
    }
    s += "\r\n";
  }
  return s;
}

struct Plan {
  QTemporaryDir dir;
  TTrassikPlan zugriff;
  RDruckAuftrag auftrag;
  Plan(const std::string &text, int linien) {
    const std::string datei = dir.filePath("bench.pln").toStdString();
    std::FILE *f = std::fopen(datei.c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
    if (!zugriff.DateiLaden(datei)) std::abort();
    auftrag.Titel = "Bench";
    auftrag.Optionen.FarbigDrucken = true;
    auftrag.Optionen.FarbeSchreiben = 1;
    for (int l = 0; l < linien; ++l) {
      RPapierLinie pl;
      zugriff.GetLinie(static_cast<uint16_t>(l), pl.Linie);
      auftrag.Linien.push_back(pl);
    }
  }
};

Plan &Zwoelf(int strecke) {
  static std::unique_ptr<Plan> p[13];
  if (!p[strecke]) p[strecke] = std::make_unique<Plan>(PlanText(12, 3, 1, 12, 5000, strecke), 1);
  return *p[strecke];
}

Plan &Sechs() {
  static Plan p(PlanText(36, 2, 6, 6, 16000, 4), 6);
  return p;
}

void Bild300(benchmark::State &state) {
  Plan &p = Zwoelf(static_cast<int>(state.range(0)));
  QImage img(2480, 3508, QImage::Format_RGB32);
  for (auto _ : state) {
    img.fill(Qt::white);
    QPainter painter(&img);
    TBildfahrplanDruck d(p.auftrag, p.zugriff);
    if (!d.Zeichnen(painter, img.width(), img.height())) state.SkipWithError("layout failed");
  }
}

// Draws the sheet into an in-memory PDF at 600 dpi; reports its size.
void Pdf(benchmark::State &state, Plan &p) {
  qint64 groesse = 0;
  for (auto _ : state) {
    QByteArray daten;
    QBuffer puffer(&daten);
    puffer.open(QIODevice::WriteOnly);
    {
      QPdfWriter pdf(&puffer);
      pdf.setResolution(600);
      pdf.setPageSize(QPageSize(QPageSize::A4));
      pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
      QPainter painter(&pdf);
      TBildfahrplanDruck d(p.auftrag, p.zugriff);
      if (!d.Zeichnen(painter, pdf.width(), pdf.height())) state.SkipWithError("layout failed");
    }
    groesse = daten.size();
  }
  state.counters["PDF_MB"] = static_cast<double>(groesse) / (1024.0 * 1024.0);
}

void PdfZwoelf(benchmark::State &state) { Pdf(state, Zwoelf(static_cast<int>(state.range(0)))); }
void PdfSechsLinien(benchmark::State &state) { Pdf(state, Sechs()); }

}  // namespace

// Argument: the stations each train runs through (4, or the whole line of 12).
BENCHMARK(Bild300)->Arg(4)->Arg(12)->Unit(benchmark::kMillisecond);
BENCHMARK(PdfZwoelf)->Arg(4)->Arg(12)->Unit(benchmark::kMillisecond);
BENCHMARK(PdfSechsLinien)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (DruckImporteBinden() != 0) return 1;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
