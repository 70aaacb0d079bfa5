// Start-up of the program (through Form1 shown, and Form3's first-touch
// set-up) beside a bare Qt window created and shown in the same run.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>

#include "app/forms.h"
#include "app/program.h"
#include "ui/message_sink.h"
#include "qt_bench_main.h"

namespace {

// Baseline: a plain widget at the same 626 by 397 size, shown with one event pass, and destroyed
// at the end of each iteration.
void BareQtWindow(benchmark::State& state) {
  for (auto _ : state) {
    QWidget w;
    w.resize(626, 397);
    w.show();
    QApplication::processEvents();
  }
}
BENCHMARK(BareQtWindow)->Unit(benchmark::kMillisecond);

void ProgramStartup(benchmark::State& state) {
  // One sink serves every iteration; it must outlive each Program built on it.
  ionvestra::app::RecordingMessageSink sink;
  for (auto _ : state) {
    ionvestra::app::Program program({benchDir(), &sink});
    program.start();
    QApplication::processEvents();
    // Closing is left out of the timing, so only construction, start and the first event pass
    // count.
    state.PauseTiming();
    program.closeProgram();
    state.ResumeTiming();
  }
}
BENCHMARK(ProgramStartup)->Unit(benchmark::kMillisecond);

void Form3FirstTouch(benchmark::State& state) {
  ionvestra::app::RecordingMessageSink sink;
  for (auto _ : state) {
    // A fresh Program each iteration makes every form3() call its first, and only that call is
    // timed.
    state.PauseTiming();
    ionvestra::app::Program program({benchDir(), &sink});
    program.start();
    state.ResumeTiming();
    program.form3();
    state.PauseTiming();
    program.closeProgram();
    state.ResumeTiming();
  }
}
BENCHMARK(Form3FirstTouch)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // The QApplication the benchmarks need is made inside runQtBenchmarks.
  return runQtBenchmarks(argc, argv);
}
