#include "acidbase/charge_balance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <random>
#include <sstream>
#include <string>

#include "common/number_text.h"
#include "range_rule_reference.h"
#include "reference_shares.h"

namespace {

using ionvestra::formatAmount;
using ionvestra::formatPattern;
using ionvestra::test::expectBox;
using ionvestra::test::foldShown;
using ionvestra::test::referenceShares;
using namespace ionvestra::acidbase;

// Results as the boxes show them; nullptr where a case gives no figure.
struct SolveCase {
  const char* name;
  Kind kind;
  int steps;
  double c;
  std::array<double, 4> k;
  const char* hydrogen;
  const char* pH;
  std::array<const char*, 5> species;
  std::array<const char*, 5> shares;
};
constexpr Kind A = Kind::Acid;
constexpr Kind B = Kind::Base;
constexpr SolveCase kCases[] = {
    {"strong_acid",
     A,
     1,
     0.1,
     {},
     "1.000e-01",
     "1.000",
     {nullptr, "1.000e-01"},
     {"0.00%", "100.00%"}},
    {"strong_base",
     B,
     1,
     0.1,
     {},
     "1.000e-13",
     "13.000",
     {nullptr, "1.000e-01"},
     {"0.00%", "100.00%"}},
    {"strong_base_below_water", B, 1, 1e-8, {}, "9.512e-08", "7.022", {}, {}},
    {"strong_acid_near_water", A, 1, 1e-7, {}, "1.618e-07", "6.791", {}, {}},
    {"acetic",
     A,
     1,
     0.1,
     {1.8e-5},
     "1.333e-03",
     "2.875",
     {"9.867e-02", "1.333e-03"},
     {"98.67%", "1.33%"}},
    {"weak_base",
     B,
     1,
     0.1,
     {1.8e-5},
     "7.504e-12",
     "11.125",
     {"9.867e-02", "1.333e-03"},
     {"98.67%", "1.33%"}},
    {"diprotic_strong_first_step",
     A,
     2,
     0.01,
     {0, 1.2e-2},
     "1.450e-02",
     "1.838",
     {"1.585e-05", "5.464e-03", "4.520e-03"},
     {"0.16%", "54.64%", "45.20%"}},
    {"phosphoric",
     A,
     3,
     0.1,
     {7.1e-3, 6.3e-8, 4.5e-13},
     "2.333e-02",
     "1.632",
     {},
     {"76.67%", "23.33%", "0.00%", "0.00%"}},
    {"triprotic_very_dilute",
     A,
     3,
     1e-9,
     {1e-2, 1e-5, 1e-7},
     "1.013e-07",
     "6.995",
     {},
     {"0.00%", "0.51%", "50.06%", "49.44%"}},
    {"tetraprotic",
     A,
     4,
     0.01,
     {1.0e-2, 2.2e-3, 6.9e-7, 5.5e-11},
     "7.665e-03",
     "2.115",
     {},
     {"37.33%", "48.70%", "13.98%", "0.00%", "0.00%"}},
    // Started at 10 the walk passed this root from below and stopped on
    // its first step up, at 17.5.
    {"root_above_ten", A, 1, 200, {1}, "1.365e+01", "-1.135", {}, {}},
    {"base_root_above_ten", B, 1, 200, {1}, "7.325e-16", "15.135", {}, {}},
    // A strong base's [H+] was (sqrt(C^2 + 4Kw) - C)/2: two nearly equal
    // numbers subtracted, so the shown digits drifted from 0.5 mol/L on,
    // [H+] read 0 from about 11.5 mol/L, and C^2 overflowed above 1e154.
    {"strong_base_half_molar", B, 1, 0.5, {}, "2.000e-14", "13.699", {}, {}},
    {"strong_base_2M", B, 1, 2, {}, "5.000e-15", "14.301", {}, {}},
    {"strong_base_10M", B, 1, 10, {}, "1.000e-15", "15.000", {}, {}},
    {"strong_base_12M", B, 1, 12, {}, "8.333e-16", "15.079", {}, {}},
    {"strong_base_1e155", B, 1, 1e155, {}, "1.000e-169", "169.000", {}, {}},
    {"strong_base_1e300", B, 1, 1e300, {}, "1.000e-314", "314.000", {}, {}},
    {"strong_acid_1e155", A, 1, 1e155, {}, "1.000e+155", "-155.000", {}, {}},
    {"strong_acid_largest", A, 1, 1e308, {}, "1.000e+308", "-308.000", {}, {}},
    // The raised start overflowed the polynomial and the walk stopped there
    // (pH -90.602 shown, later no pH); the step now comes from f/x^n there.
    {"tetraprotic_acid_1e90", A, 4, 1e90, {1e-2, 1e-4, 1e-6, 1e-8}, "1.000e+44", "-44.000", {}, {}},
    {"diprotic_base_1e160", B, 2, 1e160, {1e-3, 1e-6}, "3.162e-93", "92.500", {}, {}},
    // Constants the messages accept: their products overflowed, and no pH.
    {"diprotic_1e200",
     A,
     2,
     0.1,
     {1e200, 1e200},
     "2.000e-01",
     "0.699",
     {},
     {"0.00%", "0.00%", "100.00%"}},
    {"tetraprotic_base_1e300",
     B,
     4,
     0.01,
     {1e300, 1e300, 1e300, 1e300},
     "2.500e-13",
     "12.602",
     {},
     {}},
    // Only a leading run of huge constants counts as strong: after K1 =
    // 1e-300, K2 = 1e300 makes K1·K2 = 1 (H2A <=> A2- + 2 H+ with K = 1).
    {"tiny_then_huge",
     A,
     2,
     0.1,
     {1e-300, 1e300},
     "1.928e-01",
     "0.715",
     {},
     {"3.59%", "0.00%", "96.41%"}},
    // The plain terms of the rows overflowed (C·x^4 at a root of 1e58):
    // the first row was left empty, with no reason on screen.
    {"rows_of_a_huge_root",
     A,
     4,
     1e100,
     {1e-100, 1e100, 1e97, 1e94},
     "2.091e+58",
     "-58.320",
     {"1.000e+100", "4.782e-59", "2.287e-17", "1.093e+22", "5.228e+57"},
     {"100.00%", "0.00%", "0.00%", "0.00%", "0.00%"}},
};

class Solve : public testing::TestWithParam<SolveCase> {};
TEST_P(Solve, BoxesShowTheEquilibrium) {
  const auto& p = GetParam();
  const Result r = solve({.kind = p.kind, .steps = p.steps, .concentration = p.c, .k = p.k});
  EXPECT_EQ(formatPattern(r.hydrogen, "0.000e+00"), p.hydrogen);
  EXPECT_EQ(formatPattern(r.pH, "0.000"), p.pH);
  for (int j = 0; j <= p.steps; ++j) {
    if (p.species[j]) {
      EXPECT_EQ(formatPattern(r.species[j], "0.000e+00"), p.species[j]) << j;
    }
    if (p.shares[j]) {
      EXPECT_EQ(formatPattern(r.fraction[j], "0.00%"), p.shares[j]) << j;
    }
  }
}
INSTANTIATE_TEST_SUITE_P(Table, Solve, testing::ValuesIn(kCases),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(Solve, StrongMonoproticHasNoUndissociatedSpecies) {
  const Result r = solve({.kind = Kind::Acid, .steps = 1, .concentration = 0.1});
  EXPECT_TRUE(r.strong);
  EXPECT_EQ(r.species[0], 0.0);
}

TEST(Solve, StrongFirstStepIsComputedWithKFive) {
  const Result r = solve({.steps = 2, .concentration = 0.01, .k = {0, 1.2e-2}});
  EXPECT_FALSE(r.strong);
  EXPECT_EQ(r.k1, strongFirstStep);
}

// The charge balance, solved by bisection in log space: an independent
// way to the root for every walk below.
double balanceRoot(double c, const std::array<double, 4>& k, int n) {
  const auto excess = [&](double x) {  // x − Kw/x − C·(mean charge)
    double d = 0, num = 0, p = 1;
    for (int j = 0; j <= n; ++j) {
      if (j > 0) p *= k[j - 1] / x;
      d += p;
      num += j * p;
    }
    return x - waterIonProduct / x - c * num / d;
  };
  double lo = std::log(1e-16), hi = std::log(1e4);
  for (int i = 0; i < 200; ++i) {
    const double mid = (lo + hi) / 2;
    (excess(std::exp(mid)) > 0 ? hi : lo) = mid;
  }
  return std::exp((lo + hi) / 2);
}

TEST(Solve, EveryWalkEndsOnTheRootOfTheBalance) {
  const double concentrations[] = {1e-10, 1e-7, 1e-4, 0.01, 1, 5, 50, 1000};
  const double constants[] = {1e3, 5, 1e-2, 1e-5, 1e-9, 1e-13};
  int cases = 0;
  for (int n = 1; n <= 4; ++n)
    for (double c : concentrations)
      for (double k1 : constants)
        for (double ratio : {1e-1, 1e-4, 1e-8}) {
          const std::array<double, 4> k = {k1, k1 * ratio, k1 * ratio * ratio,
                                           k1 * ratio * ratio * ratio};
          for (Kind kind : {Kind::Acid, Kind::Base}) {
            const Result r = solve({.kind = kind, .steps = n, .concentration = c, .k = k});
            const double expected = balanceRoot(c, k, n);
            const double x = kind == Kind::Acid ? r.hydrogen : waterIonProduct / r.hydrogen;
            ASSERT_NEAR(x / expected, 1.0, 1e-6)
                << "n=" << n << " c=" << c << " k1=" << k1 << " ratio=" << ratio;
            ++cases;
          }
        }
  EXPECT_EQ(cases, 4 * 8 * 6 * 3 * 2);
}

}  // namespace

// --- At the edges of a double ------------------------------------------------
// References by an independent method: the charge balance x = Kw/x +
// C·Σ j·αj bisected on ln x in long double, whose range (1e±4932) holds
// every product of four constants of a double, and whose 64-bit mantissa
// carries the plain sums.
namespace edges {

using Real = long double;

struct Reference {
  Real x;                    // [H+] of an acid, [OH-] of a base
  std::array<Real, 5> share;
};

Reference reference(double c, const std::array<double, 4>& k, int n) {
  const auto shares = [&](Real x) { return referenceShares(k, n, x); };
  const auto excess = [&](Real x) {
    const auto a = shares(x);
    Real charge = 0;
    for (int j = 1; j <= n; ++j) charge += j * a[j];
    return x - static_cast<Real>(waterIonProduct) / x - c * charge;
  };
  Real lo = std::log(static_cast<Real>(1e-8)), hi = std::log(4 * static_cast<Real>(c) + 2);
  for (int i = 0; i < 300; ++i) {
    const Real mid = (lo + hi) / 2;
    (excess(std::exp(mid)) > 0 ? hi : lo) = mid;
  }
  const Real x = std::exp((lo + hi) / 2);
  return {x, shares(x)};
}

// The result boxes show "0.000e+00": three decimals.
constexpr int kBoxDigits = 3;

// Checks a solve against the reference: the pH to 1e-9, [H+] and every
// species by the one range rule, and the flag that names a species the
// rule withholds.
void expectAsReference(Kind kind, int n, double c, const std::array<double, 4>& k,
                       const std::string& what) {
  const Result r = solve({.kind = kind, .steps = n, .concentration = c, .k = k});
  const Reference ref = reference(c, k, n);
  ASSERT_TRUE(r.solved) << what;
  const Real pX = -std::log10(ref.x);
  const Real pH = kind == Kind::Acid ? pX : 14 - pX;
  EXPECT_NEAR(r.pH, static_cast<double>(pH), 1e-9) << what;
  const Real hydrogen = kind == Kind::Acid ? ref.x : static_cast<Real>(waterIonProduct) / ref.x;
  expectBox(formatAmount(r.hydrogen, r.hydrogenLog10, "0.000e+00"), hydrogen, kBoxDigits,
            what + " [H+]");
  std::optional<bool> held = true;
  for (int j = 0; j <= n; ++j) {
    const Real amount = c * ref.share[j];
    EXPECT_NEAR(r.fraction[j], static_cast<double>(ref.share[j]), 1e-9) << what << " share " << j;
    expectBox(formatAmount(r.species[j], r.speciesLog10[j], "0.000e+00"), amount, kBoxDigits,
              what + " row " + std::to_string(j));
    foldShown(held, amount);
  }
  if (held) {
    EXPECT_EQ(r.speciesHeld, *held) << what;
  }
}

struct EdgeCase {
  const char* name;
  Kind kind;
  int steps;
  double c;
  std::array<double, 4> k;
  const char* pH;
  std::array<const char*, 5> species;  // nullptr: not checked; "" not held
};
constexpr EdgeCase kEdgeCases[] = {
    // Capped for the walk, the species came from the cap: [HA] 9.091e-19.
    {"capped_constant_rows", A, 1, 0.1, {1e20}, "1.000", {"1.000e-22", "1.000e-01"}},
    // K2 after a smaller K1 left the products: "No pH".
    {"huge_after_large", A, 2, 0.1, {1e10, 1e300}, "0.699",
     {"4.000e-313", "2.000e-302", "1.000e-01"}},
    // Below a double's normal range the species comes from logarithms:
    // withheld before, though a double still holds its four digits.
    {"species_below_the_normal_range", A, 1, 0.1, {1e308}, "1.000", {"1.000e-310", "1.000e-01"}},
    {"species_near_the_smallest_double", A, 1, 1e-5, {1e308}, "5.000",
     {"1.000e-318", "1.000e-05"}},
    // Beyond a double's range even from logarithms: withheld.
    {"species_beyond_a_double", A, 1, 1e-300, {1e308}, "7.000", {"", "1.000e-300"}},
    {"tetraprotic_acid_1e300", A, 4, 1e300, {1e10, 1e-4, 1e-6, 1e-8}, "-155.000", {}},
    // K1·K2 underflowed to 0, and every later species with it.
    {"products_underflow", A, 3, 0.1, {1e-200, 1e-200, 1e300}, nullptr, {}},
    {"base_in_any_order", B, 4, 1e-3, {1e-250, 1e250, 1e-250, 1e250}, nullptr, {}},
    // Near the largest double 2·C and 4·C overflowed in the balance's
    // terms: "No pH" for every weak or polyprotic species from 5e307 mol/L.
    {"tetraprotic_at_the_top", A, 4, 1.7e308, {1e300, 1e300, 1e-6, 1e-8}, "-304.115", {}},
    {"weak_tetraprotic_at_the_top", A, 4, 1e308, {1e-5, 1e-5, 1e-5, 1e-5}, "-151.500", {}},
    {"weak_acid_at_the_top", A, 1, 5e307, {1e-5}, "-151.349", {}},
    {"strong_first_step_at_the_top", A, 2, 1e308, {5, 1e-5}, "-154.349", {}},
    {"two_large_steps_at_the_top", A, 2, 1e308, {1e308, 1e308}, "-308.000", {}},
};
class Edge : public testing::TestWithParam<EdgeCase> {};
TEST_P(Edge, AsTheBalanceHasIt) {
  const auto& p = GetParam();
  expectAsReference(p.kind, p.steps, p.c, p.k, p.name);
  const Result r = solve({.kind = p.kind, .steps = p.steps, .concentration = p.c, .k = p.k});
  if (p.pH) {
    EXPECT_EQ(formatPattern(r.pH, "0.000"), p.pH);
  }
  for (int j = 0; j <= p.steps; ++j) {
    if (!p.species[j]) continue;
    EXPECT_EQ(formatAmount(r.species[j], r.speciesLog10[j], "0.000e+00"), p.species[j]) << j;
  }
}
INSTANTIATE_TEST_SUITE_P(Table, Edge, testing::ValuesIn(kEdgeCases),
                         [](const auto& i) { return std::string(i.param.name); });

// [H+] of a strong base below a double's normal range, Kw over [OH-]:
// the double kw/x has lost digits there (9.980e-322 for 1.000e-321).
struct StrongCase {
  const char* name;
  double c;
  const char* hydrogen;
  const char* pH;
};
constexpr StrongCase kStrongBases[] = {
    {"base_1e307", 1e307, "1.000e-321", "321.000"},
    {"base_3_7e307", 3.7e307, "2.703e-322", "321.568"},
    {"base_1e300", 1e300, "1.000e-314", "314.000"},
    {"base_at_the_top", 1.7976931348623157e308, "5.563e-323", "322.255"},
};
TEST(Edge, StrongBaseHydrogenBelowTheNormalRange) {
  for (const StrongCase& p : kStrongBases) {
    const Result r = solve({.kind = Kind::Base, .steps = 1, .concentration = p.c, .k = {}});
    EXPECT_EQ(formatAmount(r.hydrogen, r.hydrogenLog10, "0.000e+00"), p.hydrogen) << p.name;
    EXPECT_EQ(formatPattern(r.pH, "0.000"), p.pH) << p.name;
  }
}

// Strong acids and bases from 1e-300 mol/L to the top of a double: [H+]
// by the one range rule against the closed form in long double.
TEST(Edge, RandomStrongSpecies) {
  std::mt19937_64 rng(39);
  std::uniform_real_distribution<double> power(-300.0, 308.25);
  for (int i = 0; i < 2000; ++i) {
    const double c = std::pow(10.0, power(rng));
    const Kind kind = i % 2 ? Kind::Acid : Kind::Base;
    const Result r = solve({.kind = kind, .steps = 1, .concentration = c, .k = {}});
    const Real lc = c, kw = waterIonProduct;
    const Real x = lc / 2 + std::sqrt(lc * lc / 4 + kw);
    const Real hydrogen = kind == Kind::Acid ? x : kw / x;
    std::ostringstream what;
    what << "case " << i << " c=" << c;
    expectBox(formatAmount(r.hydrogen, r.hydrogenLog10, "0.000e+00"), hydrogen, kBoxDigits,
              what.str());
    EXPECT_NEAR(r.pH, static_cast<double>(-std::log10(hydrogen)), 1e-9) << what.str();
  }
}

// Constants of any size in any order, concentrations from 1e-300 to
// 1e300 mol/L: always the balance's pH, rows right or flagged.
TEST(Edge, RandomConstantsInAnyOrder) {
  std::mt19937_64 rng(30);
  std::uniform_real_distribution<double> power(-300.0, 300.0);
  std::uniform_int_distribution<int> steps(1, 4);
  for (int i = 0; i < 2000; ++i) {
    const int n = steps(rng);
    std::array<double, 4> k{};
    for (int j = 0; j < n; ++j) k[j] = std::pow(10.0, power(rng));
    const double c = std::pow(10.0, power(rng));
    const Kind kind = i % 2 ? Kind::Acid : Kind::Base;
    std::ostringstream what;
    what << "case " << i << " n=" << n << " c=" << c << " k=" << k[0] << "," << k[1] << ","
         << k[2] << "," << k[3];
    expectAsReference(kind, n, c, k, what.str());
  }
}

// From 1e300 mol/L to the largest double, constants of any size: the
// balance's pH, or, where [H+] or [OH-] itself is past a double, a
// result out of range; never "No pH".
TEST(Edge, ConcentrationsToTheTopOfADouble) {
  std::mt19937_64 rng(308);
  std::uniform_real_distribution<double> power(-300.0, 308.2);
  std::uniform_real_distribution<double> top(300.0, 308.25);
  std::uniform_int_distribution<int> steps(1, 4);
  for (int i = 0; i < 600; ++i) {
    const int n = steps(rng);
    std::array<double, 4> k{};
    for (int j = 0; j < n; ++j) k[j] = std::pow(10.0, power(rng));
    const double c = std::pow(10.0, top(rng));
    const Kind kind = i % 2 ? Kind::Acid : Kind::Base;
    std::ostringstream what;
    what << "case " << i << " n=" << n << " c=" << c << " k=" << k[0] << "," << k[1] << ","
         << k[2] << "," << k[3];
    expectAsReference(kind, n, c, k, what.str());
  }
}

// Near the largest double with large constants, where [H+] of an acid or
// [OH-] of a base often passes it: the pH and the species as the balance
// has them all the same, and only an acid's [H+] withheld.
TEST(Edge, RootsPastTheTopOfADouble) {
  std::mt19937_64 rng(1790);
  // Concentrations and constants of the largest double's own size.
  std::uniform_real_distribution<double> kMantissa(0.3, 1.79), cMantissa(0.8, 1.79);
  std::uniform_int_distribution<int> steps(2, 4);
  int beyond = 0;
  for (int i = 0; i < 500; ++i) {
    const int n = steps(rng);
    std::array<double, 4> k{};
    for (int j = 0; j < n; ++j) k[j] = kMantissa(rng) * 1e308;
    const double c = cMantissa(rng) * 1e308;
    const Kind kind = i % 2 ? Kind::Acid : Kind::Base;
    std::ostringstream what;
    what << "case " << i << " n=" << n << " c=" << c << " k=" << k[0] << "," << k[1] << ","
         << k[2] << "," << k[3];
    beyond += reference(c, k, n).x > static_cast<Real>(std::numeric_limits<double>::max());
    expectAsReference(kind, n, c, k, what.str());
  }
  EXPECT_GT(beyond, 15);
}

// [H+] of an acid or [OH-] of a base past the largest double: the pH, the
// species and a base's [H+] are doubles all the same, and are shown; only
// an acid's [H+] is withheld. A tri- or tetraprotic base of 1.79e308 mol/L
// with every Kb 1.79e308 was withheld whole, for an [OH-] no box shows.
struct BeyondCase {
  const char* name;
  Kind kind;
  int steps;
  double c;
  std::array<double, 4> k;
  const char* hydrogen;  // as its box shows it
};
constexpr double kTop = 1.79e308;
constexpr BeyondCase kBeyond[] = {
    {"tetraprotic_base_at_the_top", B, 4, kTop, {kTop, kTop, kTop, kTop}, nullptr},
    {"triprotic_base_at_the_top", B, 3, kTop, {kTop, kTop, kTop}, nullptr},
    {"diprotic_base_at_the_top", B, 2, kTop, {kTop, kTop}, nullptr},
    {"tetraprotic_base_1e308", B, 4, 1e308, {1.7e308, 1.7e308, 1.7e308, 1.7e308}, nullptr},
    {"tetraprotic_acid_at_the_top", A, 4, 1.7e308, {1.7e308, 1.7e308, 1.7e308, 1.7e308}, ""},
    {"triprotic_acid_at_the_top", A, 3, 1.7e308, {1.7e308, 1.7e308, 1.7e308}, ""},
};
class Beyond : public testing::TestWithParam<BeyondCase> {};
TEST_P(Beyond, ShowsWhatADoubleHolds) {
  const auto& p = GetParam();
  expectAsReference(p.kind, p.steps, p.c, p.k, p.name);
  const Result r = solve({.kind = p.kind, .steps = p.steps, .concentration = p.c, .k = p.k});
  ASSERT_TRUE(r.solved);
  EXPECT_TRUE(r.speciesHeld);
  const std::string hydrogen = formatAmount(r.hydrogen, r.hydrogenLog10, "0.000e+00");
  if (p.hydrogen)
    EXPECT_EQ(hydrogen, p.hydrogen);
  else
    EXPECT_FALSE(hydrogen.empty());
}
INSTANTIATE_TEST_SUITE_P(Table, Beyond, testing::ValuesIn(kBeyond),
                         [](const auto& i) { return std::string(i.param.name); });

}  // namespace edges
