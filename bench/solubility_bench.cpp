// One press of "Calculate" on the Solubility tab for salts of every kind of
// anion, with the anion's hydrolysis and without, each with activities (the
// ionic strength computed, set, or with a set pH) beside the same press
// without activities (names ending /ideal), so that one run shows what
// the activities cost.
#include <benchmark/benchmark.h>

#include <cmath>

#include "solubility/solubility.h"

namespace {

using namespace ionvestra::solubility;

// The salts as the tab's salt list gives them: pKsp and the parent acid's
// pKs.
struct Salt {
  int cationCharge;
  Anion anion;
  double pKsp;
  double pK1, pK2, pK3;
};

constexpr Salt agcl{1, Anion::A, 9.7447, -8.000, 0, 0};
constexpr Salt caf2{2, Anion::A, 9.8239, 3.161, 0, 0};
constexpr Salt caco3{2, Anion::A2, 8.3098, 6.367, 10.25, 0};
constexpr Salt ca3po42{2, Anion::A3, 32.678, 2.125, 7.208, 12.66};
constexpr Salt mgoh2{2, Anion::Hydroxide, 11.268, 0, 0, 0};
constexpr Salt feoh3{3, Anion::Hydroxide, 38.602, 0, 0, 0};

enum class Ionic { Ideal, Computed, Set };

Input press(const Salt& s, bool hydrolysis, Ionic ionic, double setPh = 0) {
  Input in;
  in.cationCharge = s.cationCharge;
  in.anion = s.anion;
  in.ksp = std::pow(10.0, -s.pKsp);
  const double pk[] = {s.pK1, s.pK2, s.pK3};
  for (int j = 0; j < 3; ++j) in.ka[j] = pk[j] != 0 ? std::pow(10.0, -pk[j]) : 0;
  in.hydrolysis = hydrolysis;
  if (setPh != 0) {
    in.setPh = true;
    in.pH = setPh;
  }
  in.ionicStrength = ionic != Ionic::Ideal;
  if (ionic == Ionic::Set) {
    in.setIonicStrength = true;
    in.imposedIonicStrength = 0.1;
  }
  return in;
}

void Calculate(benchmark::State& state, Input in) {
  for (auto _ : state) {
    const Result r = solve(in);
    benchmark::DoNotOptimize(r);
  }
}

// Each case with activities, then the same without them.
#define SALT_CASES(name, salt)                                                                   \
  BENCHMARK_CAPTURE(Calculate, name, press(salt, false, Ionic::Computed));                       \
  BENCHMARK_CAPTURE(Calculate, name/ideal, press(salt, false, Ionic::Ideal));                  \
  BENCHMARK_CAPTURE(Calculate, name##_hydrolysis, press(salt, true, Ionic::Computed));           \
  BENCHMARK_CAPTURE(Calculate, name##_hydrolysis/ideal, press(salt, true, Ionic::Ideal))

SALT_CASES(AgCl, agcl);
SALT_CASES(CaF2, caf2);
SALT_CASES(CaCO3, caco3);
SALT_CASES(Ca3_PO4_2, ca3po42);
SALT_CASES(Mg_OH_2, mgoh2);
SALT_CASES(Fe_OH_3, feoh3);

// "Set pH to" 6 for calcium carbonate, and "Set Ionic Strength to" 0.1.
BENCHMARK_CAPTURE(Calculate, CaCO3_set_pH_6, press(caco3, true, Ionic::Computed, 6));
BENCHMARK_CAPTURE(Calculate, CaCO3_set_pH_6/ideal, press(caco3, true, Ionic::Ideal, 6));
BENCHMARK_CAPTURE(Calculate, CaCO3_hydrolysis_set_I_0_1, press(caco3, true, Ionic::Set));
BENCHMARK_CAPTURE(Calculate, CaCO3_hydrolysis_set_I_0_1/ideal, press(caco3, true, Ionic::Ideal));

}  // namespace

BENCHMARK_MAIN();
