// One press of the Titration tab's picture button: the key points and the
// 100 curve points, each a degree-7 Newton walk from the start value down
// to its root; then the same press through the real tab, drawing included.
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>

#include "app/forms.h"
#include "app/program.h"
#include "qt_bench_main.h"
#include "titration/titration.h"
#include "ui/message_sink.h"

namespace {

using namespace ionvestra::titration;

void Calculate(benchmark::State& state, Input in) {
  for (auto _ : state) {
    const Result r = calculate(in);
    benchmark::DoNotOptimize(r);
  }
}

// clang-format off
BENCHMARK_CAPTURE(Calculate, strong_acid_strong_base,
                  Input{Analyte::Acid, 1, 0.1, 0.1, 0.1, 0, {}})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Calculate, acetic_acid,
                  Input{Analyte::Acid, 1, 0.1, 0.1, 0.1, 0, {1.8e-5}})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Calculate, base_by_tetraprotic_acid,
                  Input{Analyte::Base, 4, 0.1, 0.1, 0.1, 1.8e-5, {1e-2, 2.2e-3, 6.9e-7, 5.5e-11}})
    ->Unit(benchmark::kMicrosecond);
// clang-format on

void PressOnTheTab(benchmark::State& state) {
  ionvestra::app::RecordingMessageSink sink;
  ionvestra::app::Program program({benchDir(), &sink});
  program.start();
  // By name, so that the Titration page, built when first shown, is built.
  QWidget& form1 = *program.window(QStringLiteral("Form1"));
  form1.findChild<QLineEdit*>(QStringLiteral("Text28"))->setText(QStringLiteral("0.1"));
  form1.findChild<QLineEdit*>(QStringLiteral("Text29"))->setText(QStringLiteral("0.1"));
  form1.findChild<QLineEdit*>(QStringLiteral("cappa(1)"))->setText(QStringLiteral("1.8"));
  form1.findChild<QLineEdit*>(QStringLiteral("esp2(1)"))->setText(QStringLiteral("-5"));
  auto* button = form1.findChild<QAbstractButton*>(QStringLiteral("Command8"));
  for (auto _ : state) {
    button->click();
    QApplication::processEvents();
  }
  if (!sink.empty()) state.SkipWithError("the press showed a message");
  program.closeProgram();
}
BENCHMARK(PressOnTheTab)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return runQtBenchmarks(argc, argv);
}
