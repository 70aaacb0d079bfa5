#include "dilution/mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

namespace ionvestra::dilution {
namespace {

constexpr double kNaCl = 58.44;  // g/mol

// The solution above: 5 % w/w, density 1.034, 0.5 L; Solution 2 at 10 %
// w/w typed with density 1; the mix's density 1 from its reset.
struct Mixer : testing::Test {
  Solution s1{.molarMass = kNaCl, .molarConc = 1, .wwPercent = 5, .density = 1.034, .volume = 0.5};
  MixSolution s2{.density = 1, .conc = {}};
  MixSolution mix{.density = 1, .conc = {}};
  void SetUp() override { convertEntry(Kind::WwPercent, 10, kNaCl, s2.density, s2.conc, {}); }
};

TEST_F(Mixer, StepAFromSolution2Volume) {
  s2.volume = 0.25;
  const MixOutcome out = mixStep(MixStep::A, s1, s2, mix, {}, true);
  ASSERT_TRUE(out.ran);
  const double wx = (5 * 517 + 10 * 250) / 767.0;
  EXPECT_NEAR(s2.mass, 250, 1e-9);
  EXPECT_NEAR(s1.mass, 517, 1e-9);
  EXPECT_NEAR(mix.mass, 767, 1e-9);
  EXPECT_NEAR(mix.conc.wwPercent, wx, 1e-12);
  EXPECT_NEAR(mix.conc.molar, 10 * wx / kNaCl, 1e-12);
  EXPECT_NEAR(mix.conc.massConc, 10 * wx, 1e-12);
  EXPECT_NEAR(mix.conc.moleFraction, 18.0152 / (100 * kNaCl / wx + 18.0152 - kNaCl), 1e-12);
  EXPECT_NEAR(mix.conc.molal, 10 / ((1 / wx - 0.01) * kNaCl), 1e-12);
  // The mix's volume is its mass over its density, not V1 + V2.
  EXPECT_NEAR(mix.volume, 0.767, 1e-12);
}

TEST_F(Mixer, StepBFromSolution2MassWithANewDensity) {
  s2.mass = 250;
  s2.density = 1.2;
  ASSERT_TRUE(mixStep(MixStep::B, s1, s2, mix, {}, true).ran);
  EXPECT_NEAR(s2.volume, 250 / 1200.0, 1e-12);
  EXPECT_NEAR(mix.mass, 767, 1e-9);
  // Solution 1's mass typed again: step A keeps the volume, mass anew.
  s2.volume = 0.25;
  ASSERT_TRUE(mixStep(MixStep::A, s1, s2, mix, {}, true).ran);
  EXPECT_NEAR(s2.mass, 300, 1e-9);
  EXPECT_NEAR(mix.conc.wwPercent, (5 * 517 + 10 * 300) / 817.0, 1e-12);
  EXPECT_NEAR(mix.volume, 0.817, 1e-12);
}

TEST_F(Mixer, MixDensityFromTheLookupOrOne) {
  s2.volume = 0.25;
  mix.density = 0;
  MixOutcome out = mixStep(MixStep::A, s1, s2, mix, {}, true);
  EXPECT_TRUE(out.densityFallback);
  EXPECT_EQ(mix.density, 1);

  // Without the fallback a zero density leaves the molarity and volume.
  MixSolution noDensity;
  out = mixStep(MixStep::A, s1, s2, noDensity, {}, false);
  EXPECT_TRUE(out.ran);
  EXPECT_FALSE(out.concentrationSet);
  EXPECT_EQ(noDensity.volume, 0);
  EXPECT_EQ(noDensity.conc.molar, 0);
  EXPECT_NEAR(noDensity.mass, 767, 1e-9);

  out = mixStep(
      MixStep::A, s1, s2, mix, [](DensityFrom, double) -> std::optional<double> { return 1.05; },
      true);
  EXPECT_TRUE(out.densityEvaluated);
  EXPECT_NEAR(mix.volume, 767 / 1050.0, 1e-12);
}

TEST_F(Mixer, ZeroDivisorsComputeNothing) {
  // No mass at all: (w1 m1 + w2 m2)/(m1 + m2) has no value.
  s1.volume = 0;
  s2.volume = 0;
  MixSolution before = mix;
  EXPECT_FALSE(mixStep(MixStep::A, s1, s2, mix, {}, true).ran);
  EXPECT_EQ(mix.mass, before.mass);
  // Solution 2 by its mass with density 0.
  s1.volume = 0.5;
  s2.mass = 250;
  s2.density = 0;
  EXPECT_FALSE(mixStep(MixStep::B, s1, s2, mix, {}, true).ran);
  EXPECT_EQ(s2.volume, 0);
}

TEST_F(Mixer, MixAt100PercentHasNoMolality) {
  s1.wwPercent = 100;
  s2.conc.wwPercent = 100;
  s2.volume = 0.25;
  ASSERT_TRUE(mixStep(MixStep::A, s1, s2, mix, {}, true).ran);
  EXPECT_EQ(mix.conc.molal, 0);
  EXPECT_TRUE(molalityUncalculable(Kind::Molality, mix.conc));
}

// A result below the normal range of a double (or 0 from values that are
// not) is no result, as one past the top is: nothing changes.
struct MixRangeRow {
  const char* name;
  double v1, w1, v2, w2;
};
const MixRangeRow kMixRange[] = {
    {"solution2_mass_underflows", 0.5, 5, 1e-320, 10},
    {"solution2_mass_to_zero", 0.5, 5, 1e-322, 10},
    {"mix_percent_below_range", 1e-200, 1e-150, 1e-200, 1e-150},
    {"mix_overflows", 1e306, 5, 1e306, 10},
};
class MixRange : public testing::TestWithParam<MixRangeRow> {};
TEST_P(MixRange, ChangesNothing) {
  const auto& p = GetParam();
  Solution s1{.molarMass = kNaCl, .molarConc = 1, .wwPercent = p.w1, .density = 1, .volume = p.v1};
  MixSolution s2{.density = 1, .volume = p.v2, .conc = {}};
  s2.conc.wwPercent = p.w2;
  MixSolution mix{.density = 1, .conc = {}};
  const MixSolution before = mix;
  const MixOutcome out = mixStep(MixStep::A, s1, s2, mix, {}, true);
  EXPECT_FALSE(out.ran);
  EXPECT_TRUE(out.overflow);
  EXPECT_EQ(mix.mass, before.mass);
  EXPECT_EQ(mix.conc.wwPercent, before.conc.wwPercent);
}
INSTANTIATE_TEST_SUITE_P(Table, MixRange, testing::ValuesIn(kMixRange),
                         [](const auto& i) { return std::string(i.param.name); });

// A mix no solute can make, by the balances written here: Solution 1's
// mass 1000 d1 V1, Solution 2's by its volume or as given, the solute
// they bring w1 m1 + w2 m2 over 100, and the mix's molarity 10 dx wx/PM.
// A value below 0 in either solution (an amount "taken away", a negative
// concentration) is none a solution has: it is refused whole, naming it,
// before the balances are looked at; 1 L of 2.9 % less 0.99 L of 0.58 %
// showed 10 g of mix at 234 % w/w, and 0.1 L of -1 mol/L a mix of
// 0.81518 mol/L. Of positive values only the pure solute is beyond
// reach. Solution 2 at 0 is water.
struct MixNoSuchRow {
  const char* name;
  MixStep step;
  double v1, w1, d1;
  double amount2, w2, d2;  // Solution 2's volume (step A, L) or mass (step B, g)
  double mixDensity, pure;
  NoSolution refused;  // none: mixed
};
const double kNoPure = std::numeric_limits<double>::infinity();
// clang-format off
const MixNoSuchRow kMixNoSuch[] = {
    {"weaker_solution_taken_beyond_the_stronger", MixStep::A, 1, 2.922, 1, -0.99, 0.5844, 1, 1, kNoPure, NoSolution::tooConcentrated},
    {"more_taken_than_there_is", MixStep::A, 1, 2.922, 1, -2, 0.5844, 1, 1, kNoPure, NoSolution::noAmount},
    {"mass_taken_beyond", MixStep::B, 1, 2.922, 1, -995, 0.5844, 1, 1, kNoPure, NoSolution::tooConcentrated},
    {"solution_1_taken_away", MixStep::A, -0.9, 10, 1.07, 1, 20, 1, 1, kNoPure, NoSolution::tooConcentrated},
    {"beyond_the_pure_solute", MixStep::A, 1, 50, 1, 1, 50, 1, 3, 18.66, NoSolution::tooConcentrated},
    // NaCl 1 M, 0.1 L with 0.2 L of 2 M taken away: -100 g of mix, shown
    // as -1.1154e-01 kg and -1.0013e-01 L beside 2.99621 mol/L.
    {"more_solution_2_taken_than_the_mix_holds", MixStep::A, 0.1, 5.844, 1, -0.2, 11.688, 1, 1, kNoPure, NoSolution::noAmount},
    // The same at 0.5 M: no solute left, and -100 g; it was refused or not
    // by the sign of the solute's rounding residue.
    {"all_the_solute_and_more_mass_taken", MixStep::A, 0.1, 5.844, 1, -0.2, 2.922, 1, 1, kNoPure, NoSolution::noAmount},
    {"as_much_taken_as_there_is", MixStep::A, 0.5, 5, 1, -0.5, 10, 1, 1, kNoPure, NoSolution::noAmount},
    {"more_solute_taken_than_there_is", MixStep::A, 0.2, 5.844, 1, -0.05, 29.22, 1, 1, kNoPure, NoSolution::soluteTakenBeyond},
    {"a_negative_concentration", MixStep::A, 0.5, 5, 1, 1, -10, 1, 1, kNoPure, NoSolution::soluteTakenBeyond},
    // What stays a solution is mixed.
    {"stronger_solution_taken_away", MixStep::A, 1, 2.922, 1, -0.4, 5.844, 1, 1, kNoPure, NoSolution::none},
    {"a_little_of_the_weaker_taken", MixStep::A, 1, 10, 1.07, -0.5, 1, 1, 1, kNoPure, NoSolution::none},
    {"pure_with_pure", MixStep::A, 0.5, 100, 1.5, 0.5, 100, 1.5, 1.5, kNoPure, NoSolution::none},
    // All the solute taken away, water left: 0.2 L at 1 M less 0.1 L at 2 M.
    {"water_left", MixStep::A, 0.2, 5.844, 1, -0.1, 11.688, 1, 1, kNoPure, NoSolution::none},
    // Water as Solution 2, by its volume or its mass: Solution 1 diluted.
    {"water_by_volume", MixStep::A, 0.1, 5.844, 1.0386, 0.1, 0, 1, 1, kNoPure, NoSolution::none},
    {"water_by_mass", MixStep::B, 0.5, 10, 1.07, 250, 0, 1, 1, kNoPure, NoSolution::none},
    // A density below 0: 0.1 L of Solution 2 weighed -100 g.
    {"solution_2_of_negative_density", MixStep::A, 1, 5.844, 1, 0.1, 5.844, -1, 1, kNoPure, NoSolution::none},
};
// clang-format on
class MixNoSuch : public testing::TestWithParam<MixNoSuchRow> {};
TEST_P(MixNoSuch, RefusedWholeByTheBalances) {
  const auto& p = GetParam();
  Solution s1{.molarMass = kNaCl,
              .molarConc = 10 * p.d1 * p.w1 / kNaCl,
              .wwPercent = p.w1,
              .density = p.d1,
              .volume = p.v1};
  MixSolution s2{.density = p.d2, .conc = {}};
  convertEntry(Kind::WwPercent, p.w2, kNaCl, s2.density, s2.conc, {});
  (p.step == MixStep::A ? s2.volume : s2.mass) = p.amount2;
  MixSolution mix{.density = p.mixDensity, .conc = {}};
  // The balances.
  const long double m1 = 1000.0L * p.d1 * p.v1;
  const long double m2 = p.step == MixStep::A ? 1000.0L * p.d2 * p.amount2 : p.amount2;
  const long double solute = (p.w1 * m1 + p.w2 * m2) / 100, mass = m1 + m2;
  const long double molarity = 10 * p.mixDensity * (100 * solute / mass) / kNaCl;
  // A residue of the rows' decimals is no solute, nor mass.
  const auto exact = [](long double v, long double scale) {
    return std::fabs(v) <= 1e-12L * scale ? 0.0L : v;
  };
  const long double mixMass = exact(mass, std::fabs(m1) + std::fabs(m2));
  const long double mixSolute = exact(solute, (std::fabs(p.w1 * m1) + std::fabs(p.w2 * m2)) / 100);
  const NoSolution why = !(mixMass > 0)   ? NoSolution::noAmount
                         : mixSolute < 0 ? NoSolution::soluteTakenBeyond
                         : mixSolute > mixMass * (1 + 1e-4L) || molarity > p.pure * (1 + 1e-4L)
                             ? NoSolution::tooConcentrated
                             : NoSolution::none;
  ASSERT_EQ(why, p.refused);
  // The first value below 0, as the mixer reads them.
  const Negative negative = p.v1 < 0                                ? Negative::initialVolume
                            : p.d1 < 0                              ? Negative::initialDensity
                            : p.w1 < 0                              ? Negative::initialConcentration
                            : p.amount2 < 0 && p.step == MixStep::A ? Negative::solution2Volume
                            : p.amount2 < 0                         ? Negative::solution2Mass
                            : p.d2 < 0                              ? Negative::solution2Density
                            : p.w2 < 0                              ? Negative::solution2Concentration
                                                                    : Negative::none;
  const MixSolution before = mix;
  const MixSolution s2Before = s2;
  const MixOutcome out = mixStep(p.step, s1, s2, mix, {}, true, p.pure);
  EXPECT_EQ(out.negative, negative);
  const NoSolution refused = negative == Negative::none ? p.refused : NoSolution::none;
  EXPECT_EQ(out.ran, refused == NoSolution::none && negative == Negative::none);
  EXPECT_EQ(out.refused, refused);
  if (!out.ran) {
    EXPECT_EQ(mix.mass, before.mass);
    EXPECT_EQ(mix.volume, before.volume);
    EXPECT_EQ(mix.conc.wwPercent, before.conc.wwPercent);
    EXPECT_EQ(s2.mass, s2Before.mass);
    EXPECT_EQ(s2.volume, s2Before.volume);
  } else {
    EXPECT_NEAR(mix.mass, static_cast<double>(mass), 1e-9 * std::fabs(static_cast<double>(mass)));
    EXPECT_NEAR(mix.conc.wwPercent, static_cast<double>(100 * mixSolute / mass), 1e-9);
    // Water is water: every kind exactly 0, no residue.
    if (mixSolute == 0) {
      for (int k = 0; k < kindCount; ++k) EXPECT_EQ(mix.conc.of(kindAt(k)), 0.0) << k;
    }
  }
}
INSTANTIATE_TEST_SUITE_P(Table, MixNoSuch, testing::ValuesIn(kMixNoSuch),
                         [](const auto& i) { return std::string(i.param.name); });

// Random mixes, each value of either sign or 0, by Solution 2's volume or
// its mass, against the balances counted in whole units of the typed
// decimals: molarities in hundredths of mol/L, volumes in mL, masses in
// g, density 1, NaCl at 58.44 g/mol. Solution i brings Mi Vi PM of
// solute, so the mix's solute is PM (a1 b1 + a2 b2) / 1e5 g and its mass
// b1 + b2 g, exactly. A value below 0 is refused whole and named (the
// first of Solution 1's volume and concentration, then Solution 2's
// amount and concentration); a mix heavier in solute than in all, or
// beyond the pure solute, is refused too; any other is mixed by the
// balances. Solution 2 at 0 mol/L is water: Solution 1 diluted.
TEST(MixBalances, RandomMixesOfEachSign) {
  std::mt19937 rng(52);
  const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  int negatives = 0, concentrated = 0, water = 0, mixed = 0;
  for (int round = 0; round < 6000; ++round) {
    long long a1 = pick(1, 500), b1 = pick(1, 2000), a2 = pick(1, 500), b2 = pick(1, 2000);
    switch (pick(0, 4)) {
      case 0:  // water
        a2 = 0;
        break;
      case 1:  // one value or more below 0
        if (pick(0, 1) == 0) b2 = -b2;
        if (pick(0, 3) == 0) b1 = -b1;
        if (pick(0, 3) == 0) a1 = -a1;
        if (pick(0, 1) == 0) a2 = -a2;
        break;
      case 2:  // Solution 2 beyond the pure solute (30 mol/L at most)
        a2 = pick(1000, 3000);
        break;
      default:
        break;
    }
    const MixStep step = pick(0, 1) == 0 ? MixStep::A : MixStep::B;
    const bool withPure = pick(0, 3) == 0;
    const double pure = withPure ? 18.66 : kNoPure;
    const long long solute = a1 * b1 + a2 * b2;  // PM / 1e5 g
    const long long mass = b1 + b2;              // g
    const Negative negative = b1 < 0                          ? Negative::initialVolume
                              : a1 < 0                        ? Negative::initialConcentration
                              : b2 < 0 && step == MixStep::A ? Negative::solution2Volume
                              : b2 < 0                        ? Negative::solution2Mass
                              : a2 < 0                        ? Negative::solution2Concentration
                                                              : Negative::none;
    // Mx = 10 wx / PM = solute / (100 mass) mol/L, against 18.66 (1 + 1e-4).
    const bool beyond = negative == Negative::none &&
                        (5844LL * solute > mass * 10001LL * 1000 ||
                         (withPure && solute * 10000LL > 1866LL * 10001 * mass));
    const bool nearEdge =
        negative == Negative::none &&
        (std::llabs(5844LL * solute - mass * 10000000LL) * 1000 < mass * 10000000LL ||
         (withPure && std::llabs(solute * 10000LL - 1866LL * 10000 * mass) * 1000 <
                          1866LL * 10000 * mass));
    if (nearEdge) continue;

    Solution s1{.molarMass = kNaCl,
                .molarConc = a1 / 100.0,
                .wwPercent = a1 / 100.0 * kNaCl / 10,
                .density = 1,
                .volume = b1 / 1000.0};
    MixSolution s2{.density = 1, .conc = {}};
    convertEntry(Kind::Molarity, a2 / 100.0, kNaCl, s2.density, s2.conc, {});
    (step == MixStep::A ? s2.volume : s2.mass) = step == MixStep::A ? b2 / 1000.0 : double(b2);
    MixSolution mix{.density = 1, .conc = {}};
    const MixSolution before = mix;
    const MixOutcome out = mixStep(step, s1, s2, mix, {}, true, pure);
    const std::string what = "M1 " + std::to_string(a1) + "/100 V1 " + std::to_string(b1) +
                             " mL, M2 " + std::to_string(a2) + "/100 " + std::to_string(b2) +
                             (step == MixStep::A ? " mL" : " g");
    ASSERT_EQ(out.negative, negative) << what;
    ASSERT_EQ(out.refused, beyond ? NoSolution::tooConcentrated : NoSolution::none) << what;
    ASSERT_EQ(out.ran, negative == Negative::none && !beyond) << what;
    if (!out.ran) {
      ++(negative != Negative::none ? negatives : concentrated);
      EXPECT_EQ(mix.mass, before.mass) << what;
      EXPECT_EQ(mix.volume, before.volume) << what;
      EXPECT_EQ(mix.conc.molar, before.conc.molar) << what;
      continue;
    }
    EXPECT_NEAR(mix.mass, double(mass), 1e-9 * double(mass)) << what;
    EXPECT_NEAR(mix.volume, mass / 1000.0, 1e-12 * double(mass)) << what;
    const double wx = kNaCl * double(solute) / (1000.0 * double(mass));
    EXPECT_NEAR(mix.conc.wwPercent, wx, 1e-9 * wx) << what;
    EXPECT_NEAR(mix.conc.molar, double(solute) / (100.0 * double(mass)), 1e-9 * wx) << what;
    // Every kind of the mix is there, 0 in none.
    for (int k = 0; k < kindCount; ++k) EXPECT_GT(mix.conc.of(kindAt(k)), 0.0) << what << k;
    ++(a2 == 0 ? water : mixed);
  }
  EXPECT_GT(negatives, 1000);
  EXPECT_GT(concentrated, 50);
  EXPECT_GT(water, 1000);
  EXPECT_GT(mixed, 2000);
  std::printf("refused %d with a value below 0, %d too concentrated; %d with water, %d mixed\n",
              negatives, concentrated, water, mixed);
}

}  // namespace
}  // namespace ionvestra::dilution
