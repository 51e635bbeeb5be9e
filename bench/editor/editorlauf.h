// The run of an editor benchmark: Qt offscreen unless a platform is set, the
// settings in a folder of their own, the editor's resources and the station
// database library bound, then the benchmarks of the command line.
#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include "about.h"
#include "datenbank.h"
#include "platform/coreuihooks.h"
#include "uikit/bitmaps.h"

inline int EditorBenchmarksLaufen(int argc, char **argv) {
  QTemporaryDir config;
  qputenv("FAHRPLAN_CONFIG_DIR", config.path().toLocal8Bit());
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  FahrplanRessourcenLaden();
  RegisterFrameworkBitmaps();
  platform::installCoreUiHooks();
  if (BahnhofImporteBinden() != 0) return 1;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
