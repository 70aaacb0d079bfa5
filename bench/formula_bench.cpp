#include <benchmark/benchmark.h>

#include <string>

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

// A long formula costs about what its length says: 100 kB of one unit
// written again and again, analysed as a Balance box (with the atom list)
// and as the Concentration tab's box, beside the unit alone in the same
// run. Each kind of text takes another way through the reading: plain
// counts, hydrate dots, points that could be decimal or a dot, decimal
// counts, commas, groups of every kind, a deep nest.
std::string repeatedTo(const std::string& unit, std::size_t bytes) {
  std::string text;
  text.reserve(bytes + unit.size());
  while (text.size() + unit.size() <= bytes) text += unit;
  return text;
}

void AnalyzeLong(benchmark::State& state, const char* unit, bool withAtomList) {
  const std::string text = state.range(0) == 0 ? std::string(unit)
                                               : repeatedTo(unit, static_cast<std::size_t>(
                                                                      state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(AnalyzeFormula(text, withAtomList));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// A nest as deep as the text allows: "((((...H2O)2)2)2...".
void AnalyzeDeepNest(benchmark::State& state, bool withAtomList) {
  const auto depth = static_cast<std::size_t>(state.range(0)) / 4;
  const std::string text = std::string(depth, '(') + "H2O" + repeatedTo(")2", 2 * depth);
  for (auto _ : state) benchmark::DoNotOptimize(AnalyzeFormula(text, withAtomList));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

#define IONVESTRA_LONG_FORMULA(name, unit)                                                   \
  BENCHMARK_CAPTURE(AnalyzeLong, name##_balance, unit, true)                                 \
      ->Arg(0)                                                                               \
      ->Arg(100'000)                                                                         \
      ->Unit(benchmark::kMillisecond);                                                       \
  BENCHMARK_CAPTURE(AnalyzeLong, name##_concentration, unit, false)                          \
      ->Arg(0)                                                                               \
      ->Arg(100'000)                                                                         \
      ->Unit(benchmark::kMillisecond)
IONVESTRA_LONG_FORMULA(water, "H2O");
IONVESTRA_LONG_FORMULA(acid_hydrate, "HPF6.6H2O.");
IONVESTRA_LONG_FORMULA(salt_hydrate, "CuSO4.5H2O*");
IONVESTRA_LONG_FORMULA(comma_hydrate, "CuSO4,5H2O,");
IONVESTRA_LONG_FORMULA(average, "C5H8.5N2O2");
IONVESTRA_LONG_FORMULA(crown_salt, "C12H24O6.2KCl.");
IONVESTRA_LONG_FORMULA(decimals, "CH1.8O0.5N0.2");
IONVESTRA_LONG_FORMULA(clay, "Na0.33Al1.67Mg0.33Si4O10(OH)2.4H2O");
IONVESTRA_LONG_FORMULA(groups, "K4[Fe(CN)6]{Ca3(PO4)2}");
IONVESTRA_LONG_FORMULA(fractions, "CaSO4\xc2\xb7\xc2\xbdH2O");
IONVESTRA_LONG_FORMULA(subscripts, "H\xe2\x82\x82O");
BENCHMARK_CAPTURE(AnalyzeDeepNest, balance, true)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(AnalyzeDeepNest, concentration, false)
    ->Arg(100'000)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
