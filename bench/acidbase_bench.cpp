// The computation behind one press of "Calculate" on the pH Acid-Base
// tab: the checks over the fourteen boxes, then the solver.
#include <benchmark/benchmark.h>

#include "acidbase/acidbase_inputs.h"
#include "acidbase/charge_balance.h"

namespace {

using namespace ionvestra::acidbase;

void Calculate(benchmark::State& state, int steps, EntryTexts typed) {
  for (auto _ : state) {
    const Checked checked = checkInputs(typed, Kind::Acid, steps);
    const Result r = solve(checked.input);
    benchmark::DoNotOptimize(r);
  }
}

EntryTexts tetraprotic() {
  EntryTexts t{"1", "-2", {}};
  t.rows = {{{"1.0", "-2", ""}, {"2.2", "-3", ""}, {"6.9", "-7", ""}, {"5.5", "-11", ""}}};
  return t;
}

EntryTexts veryDiluteTriprotic() {
  EntryTexts t{"1", "-9", {}};
  t.rows = {{{"", "", "2"}, {"", "", "5"}, {"", "", "7"}, {}}};
  return t;
}

BENCHMARK_CAPTURE(Calculate, acetic, 1, EntryTexts{"1", "-1", {{{"1.8", "-5", ""}}}});
BENCHMARK_CAPTURE(Calculate, tetraprotic, 4, tetraprotic());
BENCHMARK_CAPTURE(Calculate, very_dilute_triprotic, 3, veryDiluteTriprotic());

}  // namespace

BENCHMARK_MAIN();
