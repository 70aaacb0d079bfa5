// The Buffer tab's two buttons with the ionic strength taken into account:
// an ordinary buffer, and the hardest cases of the ionic-strength search, a
// buffer of a few micromoles per litre far from neutral or with a strong
// acid or base added, whose ionic strength lies far above its total, one
// far more dilute than water's own ionic strength, and a steep activity
// model. Then "Add" pressed on the real tab. Each case stands beside the
// same press without activities (its name ending /ideal), so that one run
// shows what the activities cost.
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <cmath>

#include "app/forms.h"
#include "app/program.h"
#include "buffer/buffer_calc.h"
#include "ui/message_sink.h"
#include "qt_bench_main.h"

namespace {

using namespace ionvestra::buffer;

Request acetate(double pH, double total, double acid, double base, double added,
                bool strongBase = false) {
  Request r;
  r.substance.ka[0] = std::pow(10.0, -4.75);
  r.activity.enabled = true;
  r.pH = pH;
  r.total = total;
  r.acid = acid;
  r.base = base;
  r.volume = 1;
  r.added = added;
  r.strongBase = strongBase;
  return r;
}

Request tiny_share() {
  Request r = acetate(0, 0.1, 0.0999, 0.0001, 0);
  r.substance.ka[0] = 1e-7;
  return r;
}

Request steep(double pH, double half, double added) {
  Request r = acetate(pH, 1e-4, half, half, added);
  r.substance.ka[0] = std::pow(10.0, -146.6);
  r.activity.davies = {3000, 1, 0.001};
  return r;
}

void Calculate(benchmark::State& state, Request r) {
  for (auto _ : state) {
    const Outcome out = calculate(r);
    benchmark::DoNotOptimize(out);
  }
}

void Add(benchmark::State& state, Request r) {
  for (auto _ : state) {
    const Outcome out = add(r);
    benchmark::DoNotOptimize(out);
  }
}

Request ideal(Request r) {
  r.activity.enabled = false;
  return r;
}

// Each case with activities, then the same press without them.
#define BOTH(button, name, request)                                                  \
  BENCHMARK_CAPTURE(button, name, request)->Unit(benchmark::kMicrosecond);          \
  BENCHMARK_CAPTURE(button, name/ideal, ideal(request))->Unit(benchmark::kMicrosecond)

// clang-format off
BOTH(Calculate, ordinary_0_1_and_0_1, acetate(0, 0.2, 0.1, 0.1, 0));
// Below the pair's reach: refused after the search at that pH.
BOTH(Calculate, ph_0_1_total_1e_9, acetate(0.1, 1e-9, 0, 0, 0));
BOTH(Calculate, ph_2_total_1e_6, acetate(2, 1e-6, 0, 0, 0));
// Within it, the ionic strength far above the total (water's own).
BOTH(Calculate, ph_7_total_1e_9, acetate(7, 1e-9, 0, 0, 0));
// Far more dilute than its ionic strength, water's own.
BOTH(Calculate, dilute_3e_21, acetate(0, 6e-21, 3e-21, 3e-21, 0));
BOTH(Add, dilute_3e_21, acetate(0, 6e-21, 3e-21, 3e-21, 1e-22));
BOTH(Add, strong_acid_to_2e_6, acetate(0, 2e-6, 1e-6, 1e-6, 0.01));
BOTH(Add, strong_base_to_2e_6, acetate(0, 2e-6, 1e-6, 1e-6, 0.01, true));
BOTH(Add, strong_acid_to_ph_7_total_2e_6, acetate(7, 2e-6, 0, 0, 0.01));
// Ionic strength 25 times the total.
BOTH(Add, strong_acid_to_2e_5, acetate(0, 2e-5, 1e-5, 1e-5, 1e-3));
// A buffer whose own ionic strength is 0.1 % of its total: the search
// must find it to a small share of itself, not of the total.
BOTH(Calculate, share_0_1_percent, tiny_share());
// A steep activity model (Davies A 3000, C 0.001): the search's test
// passes and fails again as I rises, and the first crossing must be found.
BOTH(Calculate, steep_activity_ph_2_3, steep(2.3, 0, 0));
BOTH(Add, steep_activity_strong_acid, steep(0, 5e-5, 1e-2));
// clang-format on

void PressAddOnTheTab(benchmark::State& state, bool activities) {
  ionvestra::app::RecordingMessageSink sink;
  ionvestra::app::Program program({benchDir(), &sink});
  program.start();
  QWidget& form3 = program.form3();
  const auto box = [&](const char* name) {
    return form3.findChild<QLineEdit*>(QString::fromLatin1(name));
  };
  box("logr3(1)")->setText(QStringLiteral("4.75"));
  // A pH and a total, so that every press starts from the same boxes: the
  // composition is worked out from them again each time.
  box("Text35")->setText(QStringLiteral("7"));
  box("Text33")->setText(QStringLiteral("2e-6"));
  box("Text42")->setText(QStringLiteral("0.01"));
  if (activities) form3.findChild<QAbstractButton*>(QStringLiteral("forzaIonica"))->click();
  auto* button = form3.findChild<QAbstractButton*>(QStringLiteral("Command26"));
  for (auto _ : state) {
    button->click();
    QApplication::processEvents();
  }
  if (!sink.empty()) state.SkipWithError("the press showed a message");
  if (box("Text43")->text().isEmpty()) state.SkipWithError("the press gave no new pH");
  program.closeProgram();
}
BENCHMARK_CAPTURE(PressAddOnTheTab, strong_acid_to_ph_7_total_2e_6, true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PressAddOnTheTab, strong_acid_to_ph_7_total_2e_6/ideal, false)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return runQtBenchmarks(argc, argv);
}
