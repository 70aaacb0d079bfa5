// One press of "Calculate" on the pH Mixture tab: the balance of two
// sides multiplied out, the Newton walk, the check of its root and the
// rows of both sides.
#include <benchmark/benchmark.h>

#include "mixture/mixture_solver.h"

namespace {

using namespace ionvestra::mixture;

void Calculate(benchmark::State& state, Input in) {
  for (auto _ : state) {
    const Result r = solve(in);
    benchmark::DoNotOptimize(r);
  }
}

Input acids(double c1, std::array<double, 4> k1, double c2, std::array<double, 4> k2) {
  Input in;
  in.sides[0] = {c1, k1};
  in.sides[1] = {c2, k2};
  return in;
}

BENCHMARK_CAPTURE(Calculate, acetic_and_formic, acids(0.1, {1.8e-5}, 0.05, {1.8e-4}));
BENCHMARK_CAPTURE(Calculate, phosphoric_and_acetic,
                  acids(0.1, {7.1e-3, 6.3e-8, 4.5e-13}, 0.1, {1.8e-5}));
BENCHMARK_CAPTURE(Calculate, weak_with_dilute_strong, acids(0.1, {1.8e-5}, 0.01, {}));

}  // namespace

BENCHMARK_MAIN();
