// Find Coefficients on a 16-species reaction, and the brute-force search
// on K4Fe(CN)6 + KMnO4 + H2SO4 = ... at MAX 8 (8^9 = 134,217,728
// combinations, none of which balances): the plain sixteen-loop search
// beside the fast one, one thread and all cores, as combinations/second.
// And one formula in all sixteen boxes, read as one species on both
// sides: 4,000 characters of it beside a short one.
#include <benchmark/benchmark.h>

#include <atomic>
#include <string>
#include <string_view>

#include "balance/amounts.h"
#include "balance/brute_force.h"
#include "balance/coefficients.h"
#include "balance/reaction_check.h"
#include "balance/reaction_entry.h"
#include "formula/formula_analysis.h"

namespace {

using namespace ionvestra::balance;

// One reaction as the checks and searches read it: for each of the slotCount boxes, its analysed
// species and, at the same index, its molar mass.
struct Input {
  Species species;
  SlotValues molarMass{};
};

// Each piece of the split line is analysed with the atom list on; the species keeps the mass text,
// the atom list and the piece's own text.
Input fromReaction(std::string_view line) {
  Input in;
  const SplitReaction split = splitReaction(line);
  for (int i = 0; i < slotCount; ++i) {
    const auto a = ionvestra::formula::AnalyzeFormula(split.pieces[i], true);
    in.species[i] = {a.molarMassText, a.atomList, split.pieces[i]};
    in.molarMass[i] = a.molarMass;
  }
  return in;
}

constexpr std::string_view kSixteen =
    "NaCl+KBr+LiI+CsF+MgO+CaS+BaSe+SrTe=NaBr+KI+LiF+CsO+MgS+CaSe+BaTe+SrCl";
constexpr std::string_view kFerrocyanide =
    "K4Fe(CN)6+KMnO4+H2SO4=KHSO4+Fe2(SO4)3+MnSO4+HNO3+CO2+H2O";

void FindCoefficients16(benchmark::State& state) {
  const Input in = fromReaction(kSixteen);
  AmountsInput amounts;
  amounts.molarMass = in.molarMass;
  // The first species is given 2 moles, and molesBoxes is set from moles on every pass, so each
  // iteration shows amounts from the same boxes.
  amounts.moles[0] = 2;
  for (auto _ : state) {
    const CheckResult check = checkReaction(in.species);
    const CoefResult coef = findCoefficients(check);
    amounts.coef = coef.coef;
    amounts.molesBoxes = amounts.moles;
    benchmark::DoNotOptimize(showSpeciesAmounts(amounts));
    if (coef.error != Message::None) state.SkipWithError("not balanced");
  }
}
BENCHMARK(FindCoefficients16)->Unit(benchmark::kMicrosecond);

void BothSides16(benchmark::State& state, std::size_t length) {
  // The unit is appended until the text reaches length: for 9 the ten-character unit alone is
  // enough; for 4000 it takes 363 more eleven-character units, 4003 characters.
  std::string formula = "HPF6.6H2O";
  while (formula.size() < length) formula += ".HPF6.6H2O";
  std::string line = formula;
  // Slot firstProduct is preceded by "=" and every other slot by "+", so the same formula fills
  // every reactant and product box.
  for (int i = 1; i < slotCount; ++i) line += (i == firstProduct ? "=" : "+") + formula;
  const Input in = fromReaction(line);
  for (auto _ : state) {
    const auto both = balanceOfRepeats(in.species);
    if (!both || both->groups.size() != 1) state.SkipWithError("not one species on both sides");
    benchmark::DoNotOptimize(both);
  }
}
BENCHMARK_CAPTURE(BothSides16, short_formula, 9)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BothSides16, formula_of_4000, 4000)->Unit(benchmark::kMicrosecond);

void BruteForce(benchmark::State& state, bool plain, unsigned threads) {
  const Input in = fromReaction(kFerrocyanide);
  const CheckResult check = checkReaction(in.species);
  // The 8 is the search's MAX; stop is never set, so each search runs through all its
  // combinations.
  const BruteInput input{in.molarMass, 8, elementRows(check), check.exact};
  const std::atomic<bool> stop{false};
  std::uint64_t tested = 0;
  for (auto _ : state) {
    const BruteResult r =
        plain ? bruteForceReference(input, stop) : bruteForceSearch(input, stop, {}, threads);
    // The counts are summed over all iterations, and kIsRate divides the total by the elapsed time
    // to give combinations per second.
    tested += r.tested;
    benchmark::DoNotOptimize(r);
  }
  state.counters["combos/s"] =
      benchmark::Counter(static_cast<double>(tested), benchmark::Counter::kIsRate);
}
// Wall-clock time, because the searches may run on threads; the plain loop is held to two
// iterations.
BENCHMARK_CAPTURE(BruteForce, plain_loop, true, 1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(2);
BENCHMARK_CAPTURE(BruteForce, fast_one_thread, false, 1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BruteForce, fast_all_cores, false, 0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
