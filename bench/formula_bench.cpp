#include <benchmark/benchmark.h>

#include "formula/formula_analysis.h"

namespace {

using ionvestra::formula::AnalyzeFormula;

// One keystroke in a Balance-tab box: the whole analysis with atom list.
void BM_AnalyzeTypical(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(AnalyzeFormula("K4Fe(CN)6", true));
}
BENCHMARK(BM_AnalyzeTypical);

void BM_AnalyzeHydrate(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(AnalyzeFormula("CuSO4*5H2O", true));
}
BENCHMARK(BM_AnalyzeHydrate);

// The Concentration tab's call, without the atom list.
void BM_AnalyzeWithoutAtomList(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(AnalyzeFormula("K4Fe(CN)6", false));
}
BENCHMARK(BM_AnalyzeWithoutAtomList);

// A huge count costs no more than a small one.
void BM_AnalyzeHugeCount(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(AnalyzeFormula("C999999999((H2O)999999999)999999", true));
}
BENCHMARK(BM_AnalyzeHugeCount);

}  // namespace

BENCHMARK_MAIN();
