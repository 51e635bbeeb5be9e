// The run of a print program benchmark: Qt offscreen, the plan library's
// functions bound as druck binds them, then the benchmarks of the command line.
#pragma once

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QGuiApplication>

#include "trassikplan.h"

inline int DruckBenchmarksLaufen(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (DruckImporteBinden() != 0) return 1;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
