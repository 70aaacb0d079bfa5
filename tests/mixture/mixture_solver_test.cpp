#include "mixture/mixture_solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <random>
#include <string>

#include "common/number_text.h"
#include "range_rule_reference.h"
#include "reference_shares.h"

namespace {

using namespace ionvestra::mixture;
using ionvestra::test::expectBox;
using ionvestra::test::foldShown;

using K = std::array<double, 4>;

Input acids(double c1, K k1, double c2, K k2) {
  return {Mode::Acid, {{{c1, k1}, {c2, k2}}}};
}

// The charge a side carries per litre at x, from its own constants.
double charge(const Side& s, double x) {
  if (isStrong(s.k)) return s.concentration;
  double d = 1.0, n = 0.0, p = 1.0;
  for (int j = 1; j <= leadingCount(s.k); ++j) {
    p *= s.k[static_cast<std::size_t>(j - 1)] / x;
    d += p;
    n += j * p;
  }
  return s.concentration * n / d;
}

// Two weak sides (or one strong below 1 mol/L): x to two significant
// figures, shown as -log10 x to two decimals.
struct MixtureCase {
  const char* name;
  double c1;
  K k1;
  double c2;
  K k2;
  double minusLogX;
};

constexpr MixtureCase kMixtures[] = {
    {"weak11", 0.1, {1e-5}, 0.1, {1e-5}, 2.85},
    {"weak12", 0.1, {1e-5}, 0.01, {1e-3, 1e-7}, 2.54},
    {"weak12_acetic_carbonic", 0.1, {1.8e-5}, 0.05, {4.3e-7, 5e-11}, 2.87},
    {"weak13", 0.1, {1.8e-5}, 0.1, {7.1e-3, 6.3e-8, 5e-13}, 1.63},
    {"weak22", 0.1, {7.5e-3, 6.2e-8}, 0.05, {4.3e-7, 5e-11}, 1.62},
    {"weak23", 0.01, {5.9e-2, 6.4e-5}, 0.02, {7.1e-3, 6.3e-8, 5e-13}, 1.84},
    {"weak33", 0.1, {7.5e-3, 6.2e-8, 5e-13}, 0.02, {7.4e-4, 1.7e-5, 4.0e-7}, 1.62},
    {"weak41", 0.05, {1e-4, 1e-6, 1e-8, 1e-10}, 0.02, {1e-3}, 2.34},
    {"weak44", 0.05, {1e-4, 1e-6, 1e-8, 1e-10}, 0.02, {1e-3, 1e-5, 1e-7, 1e-9}, 2.33},
    // Side 2 strong below 1 mol/L: its charge in the same balance.
    {"strong2_weak1", 0.1, {1.8e-5}, 0.01, {}, 1.99},
    {"strong1_weak2", 0.01, {}, 0.1, {1.8e-5}, 1.99},
    // Regression: the root, 40, lies above the old start value of 10; the
    // walk from 10 went down past zero and showed no pH at all.
    {"root_above_ten", 100, {10}, 100, {10}, -1.60},
};

class Mixture : public testing::TestWithParam<MixtureCase> {};

TEST_P(Mixture, SolvesTheChargeBalance) {
  const auto& p = GetParam();
  const Input in = acids(p.c1, p.k1, p.c2, p.k2);
  const Result r = solve(in);
  ASSERT_EQ(r.error, Error::None);
  EXPECT_EQ(r.method, Method::Newton);
  EXPECT_NEAR(-std::log10(r.x), p.minusLogX, 0.006);
  EXPECT_NEAR(r.pH, -std::log10(r.x), 1e-12);
  const double balance =
      charge(in.sides[0], r.x) + charge(in.sides[1], r.x) + waterIonProduct / r.x;
  EXPECT_NEAR(r.x / balance, 1.0, 1e-9);
}

TEST_P(Mixture, SidesExchangedGiveTheSameX) {
  const auto& p = GetParam();
  const Result a = solve(acids(p.c1, p.k1, p.c2, p.k2));
  const Result b = solve(acids(p.c2, p.k2, p.c1, p.k1));
  EXPECT_NEAR(b.x / a.x, 1.0, 1e-9);
}

TEST_P(Mixture, BasesGiveTheSameXAsHydroxide) {
  const auto& p = GetParam();
  Input in = acids(p.c1, p.k1, p.c2, p.k2);
  const double x = solve(in).x;
  in.mode = Mode::Base;
  const Result r = solve(in);
  EXPECT_DOUBLE_EQ(r.x, x);
  EXPECT_NEAR(r.hydrogen, waterIonProduct / x, 1e-12 * r.hydrogen);
  EXPECT_NEAR(r.pH, 14 + std::log10(x), 1e-9);
}

TEST_P(Mixture, SharesOfAWeakSideAddUp) {
  const auto& p = GetParam();
  const Result r = solve(acids(p.c1, p.k1, p.c2, p.k2));
  for (const SideResult& s : r.sides) {
    if (s.rows != Rows::Weak) continue;
    double total = 0;
    for (int j = 0; j <= s.steps; ++j) total += s.fraction[static_cast<std::size_t>(j)];
    EXPECT_NEAR(total, 1.0, 1e-12);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, Mixture, testing::ValuesIn(kMixtures),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(MixtureSolver, TwoStrongAcidsAddUp) {
  const Result r = solve(acids(0.01, {}, 0.02, {}));
  ASSERT_EQ(r.error, Error::None);
  EXPECT_EQ(r.method, Method::ClosedForm);
  EXPECT_NEAR(r.hydrogen, 0.03, 1e-12);
  EXPECT_NEAR(r.pH, 1.5229, 1e-4);
  EXPECT_EQ(r.sides[0].rows, Rows::Strong);
  EXPECT_EQ(r.sides[0].species[1], 0.01);
  EXPECT_EQ(r.sides[1].fraction[1], 1.0);
}

TEST(MixtureSolver, TwoStrongBases) {
  Input in = acids(5e-3, {}, 5e-3, {});
  in.mode = Mode::Base;
  const Result r = solve(in);
  EXPECT_GT(r.x, 0.01);
  EXPECT_NEAR(r.pH, 12.0, 1e-9);
}

TEST(MixtureSolver, TwoWeakBases) {
  Input in = acids(0.1, {1.8e-5}, 0.2, {4.4e-4});
  in.mode = Mode::Base;
  const Result r = solve(in);
  EXPECT_NEAR(-std::log10(r.x), 2.03, 0.006);
  EXPECT_NEAR(r.pH, 14 + std::log10(r.x), 1e-9);
}

TEST(MixtureSolver, StrongWeakSpecies) {
  const Result r = solve(acids(0.1, {1.8e-5}, 0.01, {}));
  ASSERT_EQ(r.sides[0].rows, Rows::Weak);
  EXPECT_EQ(r.sides[0].steps, 1);
  EXPECT_NEAR(r.sides[0].fraction[1], 0.00177, 0.000005);
  EXPECT_NEAR(r.sides[0].species[1], 1.8e-4, 0.05e-4);
  EXPECT_EQ(r.sides[1].rows, Rows::Strong);
}

struct ThresholdCase {
  const char* name;
  double strongConcentration;
  Method method;
};
constexpr ThresholdCase kThresholds[] = {
    {"at_one_molar", 1.0, Method::ClosedForm},
    {"two_molar", 2.0, Method::ClosedForm},
    {"just_below", 0.999, Method::Newton},
};
class StrongSideAlone : public testing::TestWithParam<ThresholdCase> {};

TEST_P(StrongSideAlone, FromOneMolarTheWeakSideIsLeftOut) {
  const auto& p = GetParam();
  const Result r = solve(acids(0.1, {1.8e-5}, p.strongConcentration, {}));
  EXPECT_EQ(r.method, p.method);
  EXPECT_EQ(r.sides[0].rows, Rows::Weak);  // species from that x all the same
  if (p.method == Method::ClosedForm) {
    const double c = p.strongConcentration;
    EXPECT_DOUBLE_EQ(r.x, (c + std::sqrt(c * c + 4e-14)) / 2);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, StrongSideAlone, testing::ValuesIn(kThresholds),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(MixtureSolver, TwoMolarStrongSideShares) {
  const Result r = solve(acids(0.1, {1.8e-5}, 2.0, {}));
  EXPECT_NEAR(r.pH, -0.301, 5e-4);
  EXPECT_NEAR(r.sides[0].fraction[1], 9e-6, 0.05e-6);
}

// The closed form of the strong sides squared C: from about 1e154 mol/L
// that overflowed and the mixture was refused as having no solution.
struct StrongClosedFormCase {
  const char* name;
  Mode mode;
  double c1, c2;
  K k1;  // side 1's constants; side 2 is strong
  double pH;
};
constexpr StrongClosedFormCase kStrongClosedForms[] = {
    {"two_acids", Mode::Acid, 0.01, 0.02, {}, 1.5229},
    {"two_bases_2M", Mode::Base, 1, 1, {}, 14.3010},
    {"two_acids_1e200", Mode::Acid, 1e200, 1e200, {}, -200.3010},
    {"two_bases_1e200", Mode::Base, 1e200, 1e200, {}, 214.3010},
    {"weak_beside_strong_1e200", Mode::Acid, 0.1, 1e200, {1.8e-5}, -200.0},
    {"largest", Mode::Acid, 1e307, 1e307, {}, -307.3010},
};
class StrongClosedForm : public testing::TestWithParam<StrongClosedFormCase> {};
TEST_P(StrongClosedForm, NeitherOverflowsNorCancels) {
  const auto& p = GetParam();
  Input in = acids(p.c1, p.k1, p.c2, {});
  in.mode = p.mode;
  const Result r = solve(in);
  ASSERT_EQ(r.error, Error::None);
  EXPECT_EQ(r.method, Method::ClosedForm);
  EXPECT_NEAR(r.pH, p.pH, 5e-5);
}
INSTANTIATE_TEST_SUITE_P(Table, StrongClosedForm, testing::ValuesIn(kStrongClosedForms),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(MixtureSolver, LaterConstantsOfAStrongSideTakeNoPart) {
  const Result r = solve(acids(0.01, {0, 1e-2}, 0.02, {}));
  EXPECT_EQ(r.sides[0].rows, Rows::Strong);
  EXPECT_NEAR(r.hydrogen, 0.03, 1e-12);
}

// A gap (K1 and K3 given, K2 blank) counts up to the gap. Two weak sides
// used to match no case at all and showed whatever x an earlier
// calculation had left.
TEST(MixtureSolver, GapCountsUpToTheBlankConstant) {
  const Result gap = solve(acids(0.1, {1e-5, 0, 1e-9}, 0.1, {1e-5}));
  const Result shortened = solve(acids(0.1, {1e-5}, 0.1, {1e-5}));
  ASSERT_EQ(gap.error, Error::None);
  EXPECT_DOUBLE_EQ(gap.x, shortened.x);
  EXPECT_EQ(gap.sides[0].rows, Rows::None);
  EXPECT_EQ(gap.sides[1].rows, Rows::Weak);
}

TEST(MixtureSolver, ExactPatterns) {
  EXPECT_EQ(exactPattern({}), 0);
  EXPECT_EQ(exactPattern({1e-3}), 1);
  EXPECT_EQ(exactPattern({1e-3, 1e-7, 1e-9, 1e-12}), 4);
  EXPECT_EQ(exactPattern({1e-3, 0, 1e-9}), 0);
  EXPECT_EQ(leadingCount({1e-3, 0, 1e-9}), 1);
}

// Constants the messages accept, up to 1e308: their products overflowed
// the balance and the walk gave "no pH" from about K = 1e170. The pH of
// each case is of the charge balance by bisection in 80-digit arithmetic.
constexpr MixtureCase kLargeConstants[] = {
    {"tetra_1e200_with_acetic", 0.1, {1e200, 1e200, 1e200, 1e200}, 0.1, {1.8e-5}, 0.3979351232},
    {"both_1e250", 0.1, {1e250}, 0.1, {1e250}, 0.6989700043},
    {"first_steps_1e170", 0.1, {1e170, 1e-5}, 0.05, {1e170, 1e-9}, 0.8238894406},
    {"all_eight_1e300",
     0.01,
     {1e300, 1e300, 1e300, 1e300},
     0.02,
     {1e300, 1e300, 1e300, 1e300},
     0.920818754},
};
class LargeConstant : public testing::TestWithParam<MixtureCase> {};
TEST_P(LargeConstant, ShowsThePh) {
  const auto& p = GetParam();
  for (const Input& in : {acids(p.c1, p.k1, p.c2, p.k2), acids(p.c2, p.k2, p.c1, p.k1)}) {
    const Result r = solve(in);
    ASSERT_EQ(r.error, Error::None);
    EXPECT_NEAR(r.pH, p.minusLogX, 1e-9);
    for (const SideResult& side : r.sides)
      for (double f : side.fraction) EXPECT_TRUE(std::isfinite(f));
  }
}
INSTANTIATE_TEST_SUITE_P(Table, LargeConstant, testing::ValuesIn(kLargeConstants),
                         [](const auto& i) { return std::string(i.param.name); });

struct ErrorCase {
  const char* name;
  double c1, c2, k;
  Error error;
};
constexpr double kHuge = std::numeric_limits<double>::infinity();
constexpr ErrorCase kErrors[] = {
    {"side1_zero_first", 0, -1, 1e-5, Error::Side1ConcentrationNotPositive},
    {"side1_negative", -0.1, 0.1, 1e-5, Error::Side1ConcentrationNotPositive},
    {"side2_zero", 0.1, 0, 1e-5, Error::Side2ConcentrationNotPositive},
    {"constant_overflows", 0.1, 0.1, kHuge, Error::ValueOutOfRange},
    {"concentration_overflows", kHuge, 0.1, 1e-5, Error::ValueOutOfRange},
    // A pasted "-1" used to count as a given constant and gave a pH.
    {"negative_constant", 0.1, 0.1, -1e-5, Error::NegativeConstant},
};
class MixtureError : public testing::TestWithParam<ErrorCase> {};

TEST_P(MixtureError, IsReportedNotComputed) {
  const auto& p = GetParam();
  EXPECT_EQ(solve(acids(p.c1, {p.k}, p.c2, {})).error, p.error);
}

INSTANTIATE_TEST_SUITE_P(Table, MixtureError, testing::ValuesIn(kErrors),
                         [](const auto& i) { return std::string(i.param.name); });

}  // namespace

// --- At the edges of a double ------------------------------------------------
// Reference: the balance x = Kw/x + Σ sides' charge bisected on ln x in
// long double (range 1e±4932: every product of constants fits), rows from
// the constants as given.
namespace edges {

using Real = long double;

using ionvestra::test::referenceShares;

Real referenceX(const Input& in) {
  const auto g = [&](Real x) {
    Real total = x - static_cast<Real>(waterIonProduct) / x;
    for (const Side& s : in.sides) {
      if (isStrong(s.k)) {
        total -= s.concentration;
        continue;
      }
      const int n = leadingCount(s.k);
      const auto a = referenceShares(s.k, n, x);
      for (int j = 1; j <= n; ++j) total -= static_cast<Real>(s.concentration) * j * a[j];
    }
    return total;
  };
  Real lo = std::log(static_cast<Real>(1e-8)), hi = std::log(1e320L);
  for (int i = 0; i < 300; ++i) {
    const Real mid = (lo + hi) / 2;
    (g(std::exp(mid)) > 0 ? hi : lo) = mid;
  }
  return std::exp((lo + hi) / 2);
}

// The result boxes show "0.0000e+00": four decimals.
constexpr int kBoxDigits = 4;

// [H+] and every row of each weak side against the reference at x: the
// share to 1e-9, the boxes by the one range rule, and the side flagged
// where the rule withholds a row.
void expectRowsAsReference(const Input& in, const Result& r, Real x, const std::string& what) {
  const Real hydrogen = in.mode == Mode::Acid ? x : static_cast<Real>(waterIonProduct) / x;
  expectBox(ionvestra::formatAmount(r.hydrogen, r.hydrogenLog10, "0.0000e+00"), hydrogen,
            kBoxDigits, what + " [H+]");
  for (int s = 0; s < 2; ++s) {
    const Side& side = in.sides[static_cast<std::size_t>(s)];
    if (isStrong(side.k)) continue;
    const int n = leadingCount(side.k);
    const auto a = referenceShares(side.k, n, x);
    std::optional<bool> held = true;
    for (int j = 0; j <= n; ++j) {
      const Real amount = side.concentration * a[j];
      const std::string row = what + " side " + std::to_string(s) + " row " + std::to_string(j);
      EXPECT_NEAR(r.sides[s].fraction[j], static_cast<double>(a[j]), 1e-9) << row;
      expectBox(ionvestra::formatAmount(r.sides[s].species[j], r.sides[s].speciesLog10[j],
                                        "0.0000e+00"),
                amount, kBoxDigits, row);
      foldShown(held, amount);
    }
    if (held) {
      EXPECT_EQ(r.sides[s].held, *held) << what << " side " << s;
    }
  }
}

struct EdgeCase {
  const char* name;
  double c1;
  K k1;
  double c2;
  K k2;
  int side, row;
  const char* shown;  // that row as its box shows it
};
const EdgeCase kEdgeCases[] = {
    // Capped for the walk, the row came from the cap: 5.5566e-19.
    {"capped_constant_rows", 0.1, {1e17}, 0.1, {1.8e-5}, 0, 0, "1.0002e-19"},
    // K1·K2 underflowed: 0.0000e+00.
    {"products_underflow", 0.1, {1e-200, 1e-200, 1e300}, 0.1, {}, 0, 3, "1.0000e-98"},
    {"huge_after_large", 0.1, {1e10, 1e300}, 0.01, {1e-5, 1e-9}, 0, 2, "1.0000e-01"},
    // Below a double's normal range, from logarithms: withheld before.
    {"species_below_the_normal_range", 0.1, {1e308}, 0.1, {1.8e-5}, 0, 0, "1.0002e-310"},
    {"species_beyond_a_double", 1e-300, {1e308}, 1e-300, {1e-5}, 0, 0, ""},
    {"any_order_both_sides", 1e-3, {1e-250, 1e250, 1e-100}, 1e5, {1e200, 1e-300, 1e150}, 1, 3,
     nullptr},
};
class Edge : public testing::TestWithParam<EdgeCase> {};
TEST_P(Edge, AsTheBalanceHasIt) {
  const auto& p = GetParam();
  const Input in = acids(p.c1, p.k1, p.c2, p.k2);
  const Result r = solve(in);
  ASSERT_EQ(r.error, Error::None);
  const Real x = referenceX(in);
  EXPECT_NEAR(r.x / static_cast<double>(x), 1.0, 1e-9);
  expectRowsAsReference(in, r, x, "");
  if (!p.shown) return;
  EXPECT_EQ(ionvestra::formatAmount(r.sides[p.side].species[p.row],
                                    r.sides[p.side].speciesLog10[p.row], "0.0000e+00"),
            p.shown);
}
INSTANTIATE_TEST_SUITE_P(Table, Edge, testing::ValuesIn(kEdgeCases),
                         [](const auto& i) { return std::string(i.param.name); });

// Two sides of constants of any size in any order, from 1e-300 to 1e300
// mol/L: always the balance's x, every row right or flagged.
TEST(Edge, RandomSidesInAnyOrder) {
  std::mt19937_64 rng(30);
  std::uniform_real_distribution<double> power(-300.0, 300.0);
  std::uniform_int_distribution<int> steps(0, 4);
  for (int i = 0; i < 600; ++i) {
    Input in;
    in.mode = i % 2 ? Mode::Acid : Mode::Base;
    for (Side& s : in.sides) {
      s.concentration = std::pow(10.0, power(rng));
      const int n = steps(rng);
      for (int j = 0; j < n; ++j) s.k[static_cast<std::size_t>(j)] = std::pow(10.0, power(rng));
    }
    // A strong side of 1 mol/L or more sets x alone, by design.
    if (std::any_of(in.sides.begin(), in.sides.end(),
                    [](const Side& s) { return isStrong(s.k) && s.concentration >= 1; }))
      continue;
    const Result r = solve(in);
    const Real x = referenceX(in);
    ASSERT_EQ(r.error, Error::None) << i << " c=" << in.sides[0].concentration << ","
                                    << in.sides[1].concentration << " x=" << x << " k1="
                                    << in.sides[0].k[0] << "," << in.sides[0].k[1] << ","
                                    << in.sides[0].k[2] << "," << in.sides[0].k[3] << " k2="
                                    << in.sides[1].k[0] << "," << in.sides[1].k[1] << ","
                                    << in.sides[1].k[2] << "," << in.sides[1].k[3];
    ASSERT_NEAR(r.x / static_cast<double>(x), 1.0, 1e-9) << i;
    expectRowsAsReference(in, r, x, "case " + std::to_string(i));
  }
}

// Sides up to the largest double between them: x as the balance has it,
// the pH from it (a base's [H+] below a double's normal range included),
// every row right or flagged. Where x itself is past a double, the pH
// and every row a double holds are shown all the same, as on pH
// Acid-Base: only [H+] of two acids is withheld (a result out of range,
// and the whole pH row refused, before).
void expectAsReference(const Input& in, const Result& r, const std::string& what) {
  const Real x = referenceX(in);
  ASSERT_EQ(r.error, Error::None) << what;
  if (x <= static_cast<Real>(std::numeric_limits<double>::max())) {
    ASSERT_NEAR(r.x / static_cast<double>(x), 1.0, 1e-9) << what;
  }
  const Real pX = -std::log10(x);
  EXPECT_NEAR(r.pH, static_cast<double>(in.mode == Mode::Acid ? pX : 14 - pX), 1e-9) << what;
  expectRowsAsReference(in, r, x, what);
}

TEST(Edge, SidesToTheTopOfADouble) {
  std::mt19937_64 rng(308);
  std::uniform_real_distribution<double> top(280.0, 308.25);
  std::uniform_real_distribution<double> power(-300.0, 308.2);
  std::uniform_int_distribution<int> steps(1, 4);
  for (int i = 0; i < 1500; ++i) {
    Input in;
    in.mode = i % 2 ? Mode::Acid : Mode::Base;
    for (Side& s : in.sides) {
      s.concentration = std::pow(10.0, top(rng)) / 2;
      const int n = steps(rng);
      for (int j = 0; j < n; ++j) s.k[static_cast<std::size_t>(j)] = std::pow(10.0, power(rng));
    }
    expectAsReference(in, solve(in), "case " + std::to_string(i));
  }
  // x past a double: two weak sides giving up most of their protons,
  // either mode, either order. (A strong side of 1 mol/L or more sets x
  // alone, by design: past a double only with another strong one, below.)
  constexpr double largest = 1.7976931348623157e308;
  const Side weak[] = {Side{1e308, {1.7e308, 1.7e308, 1.7e308, 1.7e308}},
                       Side{largest, {largest, 1e300, 0, 0}}};
  for (Mode mode : {Mode::Acid, Mode::Base})
    for (const Side& a : weak)
      for (const Side& b : weak) {
        const Input in{mode, {{a, b}}};
        ASSERT_GT(referenceX(in), static_cast<Real>(std::numeric_limits<double>::max()));
        expectAsReference(in, solve(in), "past the largest double");
      }
  // Two sides near the largest double, each giving up most of its four
  // protons: x is past a double, and [H+] of two acids with it.
  Input past;
  for (Side& s : past.sides) s = Side{1e308, {1.7e308, 1.7e308, 1.7e308, 1.7e308}};
  ASSERT_GT(referenceX(past), static_cast<Real>(std::numeric_limits<double>::max()));
  const Result r = solve(past);
  expectAsReference(past, r, "past");
  EXPECT_EQ(ionvestra::formatAmount(r.hydrogen, r.hydrogenLog10, "0.0000e+00"), "");
  EXPECT_LT(r.pH, -308.2547);  // [H+] past 1.8e308 mol/L
}

// Two strong sides: [H+] of two bases below a double's normal range
// from logarithms (9.8813e-323 for 1.0000e-322), and a sum of two sides
// past the largest double shown by its pH, -308.301 ("No pH", then a
// result out of range, before).
TEST(Edge, TwoStrongSidesToTheTopOfADouble) {
  {
    Input in{Mode::Base, {{{5e307, {}}, {5e307, {}}}}};
    const Result r = solve(in);
    ASSERT_EQ(r.error, Error::None);
    EXPECT_EQ(ionvestra::formatAmount(r.hydrogen, r.hydrogenLog10, "0.0000e+00"), "1.0000e-322");
    EXPECT_EQ(ionvestra::formatPattern(r.pH, "0.0000"), "322.0000");
  }
  for (Mode mode : {Mode::Acid, Mode::Base}) {
    const Result r = solve({mode, {{{1e308, {}}, {1e308, {}}}}});
    ASSERT_EQ(r.error, Error::None);
    EXPECT_EQ(ionvestra::formatPattern(r.pH, "0.0000"), mode == Mode::Acid ? "-308.3010" : "322.3010");
    EXPECT_EQ(ionvestra::formatAmount(r.hydrogen, r.hydrogenLog10, "0.0000e+00"),
              mode == Mode::Acid ? "" : "5.0000e-323");
    for (const SideResult& side : r.sides)
      EXPECT_EQ(ionvestra::formatAmount(side.species[1], side.speciesLog10[1], "0.0000e+00"),
                "1.0000e+308");
  }
  std::mt19937_64 rng(39);
  std::uniform_real_distribution<double> power(-300.0, 308.25);
  for (int i = 0; i < 1000; ++i) {
    Input in{i % 2 ? Mode::Acid : Mode::Base,
             {{{std::pow(10.0, power(rng)), {}}, {std::pow(10.0, power(rng)), {}}}}};
    const Real c = static_cast<Real>(in.sides[0].concentration) + in.sides[1].concentration;
    const Real x = c / 2 + std::sqrt(c * c / 4 + static_cast<Real>(waterIonProduct));
    const Result r = solve(in);
    const std::string what = "case " + std::to_string(i);
    ASSERT_EQ(r.error, Error::None) << what;
    const Real pX = -std::log10(x);
    EXPECT_NEAR(r.pH, static_cast<double>(in.mode == Mode::Acid ? pX : 14 - pX), 1e-9) << what;
    expectRowsAsReference(in, r, x, what);
  }
}

// A concentration below a double's normal range is refused as a constant
// of that size is; at the normal range it is computed with.
TEST(Edge, ConcentrationBelowTheNormalRange) {
  EXPECT_EQ(solve(acids(1e-310, {}, 0.1, {})).error, Error::ConcentrationOutOfRange);
  EXPECT_EQ(solve(acids(0.1, {1e-5}, 4.9e-324, {})).error, Error::ConcentrationOutOfRange);
  EXPECT_EQ(solve(acids(2.3e-308, {}, 0.1, {})).error, Error::None);
}

}  // namespace edges
