#pragma once
// The main() of a benchmark program that presses the real tabs: one
// QApplication, headless unless a platform is named, kept alive while the
// program's windows close and open between runs.

#include <benchmark/benchmark.h>

#include <QApplication>

#include <filesystem>

// The working folder the benchmarks' programs start in.
inline std::filesystem::path benchDir() {
  auto dir = std::filesystem::temp_directory_path() / "ionvestra-bench";
  std::filesystem::create_directories(dir);
  return dir;
}

inline int runQtBenchmarks(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
