// The whole open of a big plan in the editor, as a user meets it: the editor
// starts with a plan of 16,000 trains on one line of 12 stations named on its
// command line, loads it, and the line's timetable window, restored, shows its
// first picture. BM_Oeffnen runs the editor's whole start up to that picture
// (and its end) in this process. For timing the whole process from outside:
//   oeffnen_bench --plan-schreiben <file>   writes the plan
//   oeffnen_bench --einmal <file>           opens it once that way and ends
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <string>

#include "datei.h"
#include "editorfenster.h"
#include "editsheet.h"
#include "fahrplanapp.h"
#include "fahrplandaten.h"
#include "linienplan.h"

namespace {

constexpr int Zuege = 16000;

// Watches the editor: restores a timetable window once it is shown as an icon
// (the windows start minimised) and ends the message loop after the first
// paint of a timetable sheet.
class Beobachter : public QObject {
 public:
  bool Gemalt = false;

 protected:
  bool eventFilter(QObject *o, QEvent *e) override {
    if (e->type() == QEvent::Show) {
      if (auto *sub = qobject_cast<QMdiSubWindow *>(o);
          sub && qobject_cast<TEditorFenster *>(sub->widget()) && sub->isMinimized() && !wiederhergestellt_) {
        wiederhergestellt_ = true;
        QTimer::singleShot(0, sub, [sub] { sub->showNormal(); });
      }
    } else if (e->type() == QEvent::Paint && !Gemalt) {
      auto *w = qobject_cast<QWidget *>(o);
      if (w && qobject_cast<TEditSheet *>(w->parentWidget()) && w->isVisible()) {
        Gemalt = true;
        QTimer::singleShot(0, qApp, [] { QApplication::quit(); });
      }
    }
    return false;
  }

 public:
  void Neu() {
    Gemalt = false;
    wiederhergestellt_ = false;
  }

 private:
  bool wiederhergestellt_ = false;
};

bool planSchreiben(const QString &datei) {
  TFahrplanDaten plan;
  LinienPlanErzeugen(plan, Zuege);
  const QByteArray pfad = QFile::encodeName(datei);
  return PlanDateiSichern(plan, std::string_view(pfad.constData(), std::size_t(pfad.size())));
}

QString g_plan;
Beobachter *g_beobachter = nullptr;

void BM_Oeffnen(benchmark::State &state) {
  for (auto _ : state) {
    g_beobachter->Neu();
    FahrplanLaufen({g_plan});
    if (!g_beobachter->Gemalt) state.SkipWithError("no picture of the timetable window");
  }
  state.counters["Zuege"] = Zuege;
}
BENCHMARK(BM_Oeffnen)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char **argv) {
  if (argc == 3 && std::strcmp(argv[1], "--plan-schreiben") == 0)
    return planSchreiben(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
  qputenv("QT_QPA_PLATFORM",
          qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
  QTemporaryDir ordner;
  if (qgetenv("FAHRPLAN_CONFIG_DIR").isEmpty()) qputenv("FAHRPLAN_CONFIG_DIR", QFile::encodeName(ordner.path()));
  const bool einmal = argc == 3 && std::strcmp(argv[1], "--einmal") == 0;
  int qtArgc = 1;
  QApplication app(qtArgc, argv);
  Beobachter beobachter;
  g_beobachter = &beobachter;
  app.installEventFilter(&beobachter);
  if (einmal) {
    FahrplanLaufen({QString::fromLocal8Bit(argv[2])});
    return beobachter.Gemalt ? 0 : 1;
  }
  g_plan = ordner.filePath(QStringLiteral("gross.pln"));
  if (!planSchreiben(g_plan)) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(g_plan));
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
