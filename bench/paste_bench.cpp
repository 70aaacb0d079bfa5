// A long paste into the boxes that turn commas into points: 30,000 commas
// into a Buffer amount box, a Buffer pK box, the Solubility Ksp pK box and
// a Titration pK box, each replacing the box's whole text as Ctrl+A and a
// paste from the context menu do. Turned one comma a write, such a paste
// takes seconds, and 10,000 commas overflow the stack.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>

#include "app/program.h"
#include "qt_bench_main.h"
#include "ui/message_sink.h"

namespace {

void PasteCommas(benchmark::State& state, const char* form, const char* box) {
  ionvestra::app::RecordingMessageSink sink;
  ionvestra::app::Program program({benchDir(), &sink});
  program.start();
  auto* edit =
      program.window(QString::fromLatin1(form))->findChild<QLineEdit*>(QString::fromLatin1(box));
  if (edit == nullptr) {
    state.SkipWithError("no such box");
    return;
  }
  const QString commas(static_cast<qsizetype>(state.range(0)), u',');
  for (auto _ : state) {
    QGuiApplication::clipboard()->setText(commas);
    edit->selectAll();
    edit->paste();
    QApplication::processEvents();
  }
  if (edit->text().contains(u',')) state.SkipWithError("a comma was left");
  program.closeProgram();
}

BENCHMARK_CAPTURE(PasteCommas, buffer_amount, "Form3", "Text26")
    ->Arg(30'000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PasteCommas, buffer_pk, "Form3", "logr3(1)")
    ->Arg(30'000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PasteCommas, solubility_pksp, "Form4", "logr3(0)")
    ->Arg(30'000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PasteCommas, titration_pk, "Form1", "logr2(1)")
    ->Arg(30'000)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return runQtBenchmarks(argc, argv);
}
