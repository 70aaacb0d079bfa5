// One press of "Calculate" on the pH Hydrolysis tab: the degree-7 Newton
// walk from the start value down to the root.
#include <benchmark/benchmark.h>

#include "hydrolysis/salt_hydrolysis.h"

namespace {

using namespace ionvestra::hydrolysis;

void Calculate(benchmark::State& state, Input in) {
  for (auto _ : state) {
    const Result r = solve(in);
    benchmark::DoNotOptimize(r);
  }
}

BENCHMARK_CAPTURE(Calculate, ammonium_chloride,
                  Input{SaltType::StrongAcidWeakBase, Anion::A, 0.1, 1.8e-5, {}});
BENCHMARK_CAPTURE(Calculate, ampholyte_H3A,
                  Input{SaltType::WeakAcidWeakBase, Anion::H3A, 0.01, 1.8e-5,
                        {1e-2, 2.2e-3, 6.9e-7, 5.5e-11}});

}  // namespace

BENCHMARK_MAIN();
