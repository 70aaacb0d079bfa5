#include "solubility/solubility.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numeric>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>

#include "common/number_text.h"

namespace {

using namespace ionvestra::solubility;
constexpr auto A1 = Anion::A;
constexpr auto A2 = Anion::A2;
constexpr auto A3 = Anion::A3;
constexpr auto OH = Anion::Hydroxide;

// Options of a case: hydrolysis, imposed pH (NaN: none), ionic strength
// imposed (NaN: none; -1: computed by the search).
constexpr double none = std::numeric_limits<double>::quiet_NaN();
constexpr double searched = -1;

struct SolubilityCase {
  const char* name;
  int zM;
  Anion anion;
  double ksp;
  std::array<double, 3> ka;
  bool hydrolysis;
  double pH;  // imposed
  double ionicStrength;
  double s;           // mol/L, expected
  double pHExpected;  // expected
};
// Expected values from closed forms or a bisection of the same balances.
// const, not constexpr: std::sqrt below is constant only to GCC.
const SolubilityCase kCases[] = {
    {"plain_MA", 1, A1, 1e-10, {}, false, none, none, 1e-5, 7},
    {"plain_MA2", 2, A1, 4e-12, {}, false, none, none, 1e-4, 7},
    {"plain_M3A2", 2, A3, 1.08e-23, {}, false, none, none, 1e-5, 7},
    {"plain_M2A3", 3, A2, 1.08e-23, {}, false, none, none, 1e-5, 7},
    {"plain_M3A", 1, A3, 2.7e-15, {}, false, none, none, 1e-4, 7},
    {"hydroxide_without_hydrolysis_is_MA", 1, OH, 1e-8, {}, false, none, none, 1e-4, 7},
    {"hydroxide_M", 1, OH, 1e-8, {}, true, none, none, 9.999995000003749e-05, 10.000000217147132},
    {"hydroxide_M2", 2, OH, 4e-12, {}, true, none, none, 9.999998333333543e-05, 10.301030031855186},
    {"hydroxide_M3", 3, OH, 1e-20, {}, true, none, none, 4.386723421699594e-06, 9.119286582180816},
    // Regression: with the usual start of 10 the walk went up on its first
    // step and stopped there, far below this [OH-] root.
    {"hydroxide_root_above_usual_start",
     2,
     OH,
     1e4,
     {},
     true,
     none,
     none,
     13.572088082974533,
     15.433676665221327},
    {"imposed_pH", 1, A1, 1e-10, {1e-5}, true, 3, none, std::sqrt((1 + 1e-3 / 1e-5) * 1e-10), 3},
    {"imposed_I_MA", 1, A1, 1e-10, {}, false, none, 0.1, 1.279436730216046e-05, 7},
    {"imposed_I_zero", 1, A1, 1e-10, {}, false, none, 0, 1e-5, 7},
    {"imposed_I_M2A2", 2, A2, 1e-10, {}, false, none, 0.1, 2.6796326285882884e-05, 7},
    {"imposed_I_M2A3", 3, A2, 1e-20, {}, false, none, 0.1, 1.7196027656307938e-4, 7},
    {"searched_I_MA", 1, A1, 1e-10, {}, false, none, searched, 1.0037046882607101e-05, 7},
    {"searched_I_MA_soluble", 1, A1, 1e-4, {}, false, none, searched, 0.01114021053217383, 7},
};

Input inputOf(const SolubilityCase& p) {
  Input in;
  in.cationCharge = p.zM;
  in.anion = p.anion;
  in.ksp = p.ksp;
  in.ka = p.ka;
  in.hydrolysis = p.hydrolysis;
  if (!std::isnan(p.pH)) {
    in.setPh = true;
    in.pH = p.pH;
  }
  if (!std::isnan(p.ionicStrength)) {
    in.ionicStrength = true;
    in.setIonicStrength = p.ionicStrength != searched;
    if (in.setIonicStrength) in.imposedIonicStrength = p.ionicStrength;
  }
  return in;
}

template <class Case, std::size_t N>
const Case& named(const Case (&table)[N], std::string_view name) {
  for (const auto& c : table)
    if (name == c.name) return c;
  throw std::invalid_argument(std::string(name));
}

class Solubility : public testing::TestWithParam<SolubilityCase> {};

TEST_P(Solubility, SolubilityAndPh) {
  const auto& p = GetParam();
  const Result r = solve(inputOf(p));
  ASSERT_EQ(r.error, Error::None);
  EXPECT_NEAR(r.solubility / p.s, 1.0, 1e-8);
  EXPECT_NEAR(r.pH, p.pHExpected, 1e-8);
}

INSTANTIATE_TEST_SUITE_P(Table, Solubility, testing::ValuesIn(kCases),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(Solubility, SearchedIonicStrengthIsTheSaltsOwn) {
  // A 1:1 salt's ionic strength is S itself.
  const Result r = solve(inputOf(named(kCases, "searched_I_MA")));
  ASSERT_TRUE(r.ionicStrength);
  EXPECT_NEAR(*r.ionicStrength / r.solubility, 1.0, 1e-6);
}

TEST(Solubility, DaviesParametersAreUsed) {
  Input in = inputOf(named(kCases, "imposed_I_MA"));
  in.davies = {0.509, 1.0, 0.0};
  const double r = std::sqrt(0.1);
  const double gamma = std::pow(10.0, -0.509 * r / (1 + r));
  EXPECT_NEAR(solve(in).solubility / (1e-5 / gamma), 1.0, 1e-12);
}

// The anion's hydrolysis: [H+] from the saturated solution's proton balance
// H + sum_j j*[HjA] = Kw/H. Expected figures from an independent 50-digit
// solution of the full charge balance with every species written out,
// scanned on pH and then bisected.
struct HydrolysisCase {
  const char* name;
  int zM;
  Anion anion;
  double ksp;
  std::array<double, 3> pK;  // of the parent acid, as typed
  double s;                  // mol/L, expected
  double pH;                 // expected
};
// clang-format off
constexpr HydrolysisCase kHydrolysis[] = {
  // Weak hydrolysis: just above neutral.
  {"MA_acetate_like", 1, A1, 1e-10, {4.76}, 1.0022906213351019e-5, 7.0985195853868934},
  {"MA2_fluoride_like", 2, A1, 3.9e-11, {3.17}, 2.1364942388492108e-4, 7.1063531769261387},
  {"MA3", 3, A1, 1e-20, {5}, 4.4085251352520468e-6, 7.1821741612832149},
  {"M2A3_oxalate_like", 3, A2, 1e-25, {1.25, 4.27}, 3.9242293451656374e-6, 7.0429750048705618},
  {"M3A3_phosphate_like", 3, A3, 1.3e-22, {2.15, 7.20, 12.35}, 8.2281486707979392e-9, 7.028521559205602},
  // Strong hydrolysis: the anion sets the pH. Saturated calcite in CO2-free
  // water is at pH 9.9.
  {"MA_calcite_like", 2, A2, 3.3e-9, {6.35, 10.33}, 1.1005296860253178e-4, 9.9035777902289347},
  {"M2A_carbonate", 1, A2, 8.1e-12, {6.35, 10.33}, 1.791874762500049e-4, 10.064988719414727},
  {"M3A_phosphate", 1, A3, 8.9e-17, {2.15, 7.20, 12.35}, 1.4953891511555462e-4, 10.172344238286328},
  {"M3A2_phosphate", 2, A3, 2.0e-33, {2.15, 7.20, 12.35}, 3.0262454528684473e-6, 8.7926167205000209},
  {"anion_more_basic_than_hydroxide", 1, A3, 1e-2, {2, 7, 16}, 0.51834723571390815, 13.712387021884187},
  // K*Ksp/Kw = 1e-21: once left at neutral, though plainly basic.
  {"tiny_ksp_strong_base", 2, A3, 1e-23, {2, 7, 12}, 5.8779619427442712e-5, 10.065612219494257},
  // The anion of a strong acid (Ka1 = 2): neutral but for a trace.
  {"strong_parent_acid", 1, A1, 1e-10, {-0.3}, 1.0000000250592986e-5, 7.0000010883114953},
  // Once a pH near -2 from a quartic walk started below its root.
  {"nearly_strong_parent_acid_tiny_ksp", 1, A1, 1.02e-32, {0.0044}, 1.009950544847941e-16, 7},
};
// clang-format on

Input hydrolysisInput(const HydrolysisCase& p) {
  Input in;
  in.cationCharge = p.zM;
  in.anion = p.anion;
  in.ksp = p.ksp;
  for (std::size_t j = 0; j < 3; ++j)
    if (p.pK[j] != 0) in.ka[j] = std::pow(10.0, -p.pK[j]);
  in.hydrolysis = true;
  return in;
}

class Hydrolysis : public testing::TestWithParam<HydrolysisCase> {};

TEST_P(Hydrolysis, PhFromTheProtonBalanceAndSConsistentWithKsp) {
  const auto& p = GetParam();
  const Input in = hydrolysisInput(p);
  const Result r = solve(in);
  ASSERT_EQ(r.error, Error::None);
  EXPECT_NEAR(r.pH, p.pH, 1e-8);
  EXPECT_NEAR(r.solubility / p.s, 1.0, 1e-8);
  if (p.pH > 7) {
    EXPECT_GT(r.pH, 7.0);  // a basic anion never leaves the solution acid
  }

  // Ksp = [M]^p [A]^q at the found [H+], with [A] = q*S/alpha.
  const SaltType t = saltType(p.zM, p.anion);
  const int steps = p.anion == A1 ? 1 : p.anion == A2 ? 2 : 3;
  double alpha = 1, term = 1;
  for (int j = steps - 1; j >= 0; --j) {
    term *= r.hydrogen / in.ka[static_cast<std::size_t>(j)];
    alpha += term;
  }
  const double product =
      std::pow(t.p * r.solubility, t.p) * std::pow(t.q * r.solubility / alpha, t.q);
  EXPECT_NEAR(product / p.ksp, 1.0, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Table, Hydrolysis, testing::ValuesIn(kHydrolysis),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(Hydrolysis, AbsurdConstantsGiveANumberOrRefuse) {
  // Parent acids far beyond any real one overflow a plain side-reaction
  // coefficient; the search must still end with a finite result or a refusal.
  const HydrolysisCase absurd[] = {
      {"", 1, A3, 1e-10, {100, 150, 200}, 0, 0},
      {"", 3, A2, 1e300, {-300, -300}, 0, 0},
      {"", 2, A3, 1e-300, {300, 300, 300}, 0, 0},
  };
  for (const auto& p : absurd) {
    const Result r = solve(hydrolysisInput(p));
    if (r.error == Error::None) {
      EXPECT_TRUE(std::isfinite(r.pH) && std::isfinite(r.solubility));
    } else {
      EXPECT_EQ(r.error, Error::NotComputable);
    }
  }
}

struct ErrorCase {
  const char* name;
  Anion anion;
  std::optional<double> ksp;
  std::array<double, 3> ka;
  bool setPh;
  bool setIonicStrength;
  std::optional<double> imposedIonicStrength;
  Error error;
};
const ErrorCase kErrors[] = {
    {"no_ksp", A1, std::nullopt, {1e-5}, false, false, std::nullopt, Error::KspMissing},
    {"zero_ksp", A1, 0.0, {1e-5}, false, false, std::nullopt, Error::KspMissing},
    // A pasted "-" once got through and gave a NaN solubility.
    {"negative_ksp", A1, -1e-10, {1e-5}, false, false, std::nullopt, Error::KspNegative},
    // Entered, but beyond a double: not "Enter Ksp" nor "enter Ka1".
    {"ksp_out_of_range",
     A1,
     ionvestra::outOfRangeConstant,
     {1e-5},
     false,
     false,
     std::nullopt,
     Error::KspOutOfRange},
    {"ka2_out_of_range",
     A2,
     1e-10,
     {1e-3, ionvestra::outOfRangeConstant},
     false,
     false,
     std::nullopt,
     Error::KaOutOfRange},
    {"ka1_before_ka2", A2, 1e-10, {0, 1e-7}, false, false, std::nullopt, Error::Ka1Missing},
    {"ka2", A2, 1e-10, {1e-3, 0}, false, false, std::nullopt, Error::Ka2Missing},
    {"ka3", A3, 1e-10, {1e-3, 1e-7, 0}, false, false, std::nullopt, Error::Ka3Missing},
    {"hydroxide_needs_none", OH, 1e-10, {}, false, false, std::nullopt, Error::None},
    // The [OH-] walk overflowed at its start and the start passed for the root.
    {"hydroxide_overflowing_ksp", OH, 1e300, {}, false, false, std::nullopt, Error::NotComputable},
    {"ph_missing", A1, 1e-10, {1e-5}, true, false, std::nullopt, Error::PhMissing},
    // The square root of a negative ionic strength gave NaN everywhere.
    {"negative_ionic_strength", A1, 1e-10, {1e-5}, false, true, -0.1, Error::IonicStrengthNegative},
    // gamma^30 beyond a double: no infinite solubility in the box.
    {"absurd_ionic_strength",
     A3,
     1e-10,
     {1e-3, 1e-7, 1e-12},
     false,
     true,
     1e4,
     Error::NotComputable},
};

class Errors : public testing::TestWithParam<ErrorCase> {};

TEST_P(Errors, FirstFailingCheck) {
  const auto& p = GetParam();
  Input in;
  in.cationCharge = 2;
  in.anion = p.anion;
  in.ksp = p.ksp;
  in.ka = p.ka;
  in.hydrolysis = true;
  in.setPh = p.setPh;
  in.ionicStrength = p.setIonicStrength;
  in.setIonicStrength = p.setIonicStrength;
  in.imposedIonicStrength = p.imposedIonicStrength;
  EXPECT_EQ(solve(in).error, p.error);
}

INSTANTIATE_TEST_SUITE_P(Table, Errors, testing::ValuesIn(kErrors),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(Solubility, MissingIonicStrengthWarnsAndGoesOnUncorrected) {
  Input in = inputOf(named(kCases, "plain_MA"));
  in.ionicStrength = true;
  in.setIonicStrength = true;
  const Result r = solve(in);
  EXPECT_EQ(r.error, Error::None);
  EXPECT_TRUE(r.ionicStrengthMissing);
  EXPECT_NEAR(r.solubility, 1e-5, 1e-15);
  EXPECT_EQ(r.ionicStrength, 0.0);
}

TEST(Solubility, IonicStrengthOnlyWhenAsked) {
  EXPECT_FALSE(solve(inputOf(named(kCases, "plain_MA"))).ionicStrength);
}

struct TypeCase {
  int zM;
  Anion anion;
  double k;
  int n;
  double activity;
};
constexpr TypeCase kTypes[] = {
    {1, A1, 1, 2, 2},  {1, A2, 4, 3, 6},    {1, A3, 27, 4, 12}, {2, A1, 4, 3, 6},
    {2, A2, 1, 2, 8},  {2, A3, 108, 5, 30}, {3, A1, 27, 4, 12}, {3, A2, 108, 5, 30},
    {3, A3, 1, 2, 18}, {3, OH, 27, 4, 12},
};

class Types : public testing::TestWithParam<TypeCase> {};

TEST_P(Types, StoichiometryAndActivityPower) {
  const auto& p = GetParam();
  const SaltType t = saltType(p.zM, p.anion);
  EXPECT_EQ(t.k, p.k);
  EXPECT_EQ(t.n, p.n);
  EXPECT_EQ(t.activity, p.activity);
  EXPECT_EQ(t.strength, p.activity / 2);
}

INSTANTIATE_TEST_SUITE_P(Table, Types, testing::ValuesIn(kTypes));

}  // namespace

namespace {

// Activity at any ionic strength. The expected S is found in long double,
// by bisection on log10 S of the activity product written ion by ion,
// log10 Ksp = p*(zM^2*g + log10(p*S)) + q*(zA^2*g + log10(q*S)) with
// g = log10 of the Davies coefficient of a singly charged ion, so that
// it holds where gamma^P or Ksp/gamma^P is far beyond a double.
// Regression: at I = 1300 (M+ A-, Ksp 1e-10) gamma^2 overflowed and S was
// shown as 0.0000e+00; right is 9.6664e-204.
long double expectedLog10S(int zM, Anion anion, double ksp, double ionicStrength) {
  const long double sqrtI = std::sqrt(static_cast<long double>(ionicStrength));
  const long double g = -0.509L * (sqrtI / (1 + sqrtI) - 0.3L * ionicStrength);
  const int zA = anion == A2 ? 2 : anion == A3 ? 3 : 1;
  const int p = zA / std::gcd(zM, zA), q = zM / std::gcd(zM, zA);
  const auto lnProduct = [&](long double log10S) {
    return p * (zM * zM * g + std::log10(static_cast<long double>(p)) + log10S) +
           q * (zA * zA * g + std::log10(static_cast<long double>(q)) + log10S);
  };
  long double low = -1e6L, high = 1e6L;
  for (int i = 0; i < 200; ++i) {
    const long double middle = (low + high) / 2;
    (lnProduct(middle) < std::log10(static_cast<long double>(ksp)) ? low : high) = middle;
  }
  return (low + high) / 2;
}

TEST(Activity, SolubilityAtAnyIonicStrengthOrTheRangeMessage) {
  std::mt19937 rng(1300);
  std::uniform_real_distribution<double> log10Ksp(-60, 30), log10I(-3, 4.5);
  std::uniform_int_distribution<int> cation(1, 3), anion(0, 3);
  const double log10Min = std::log10(std::numeric_limits<double>::min());
  const double log10Max = std::log10(std::numeric_limits<double>::max());
  int shown = 0, refused = 0;
  for (int round = 0; round < 3000; ++round) {
    Input in;
    in.cationCharge = cation(rng);
    in.anion = static_cast<Anion>(anion(rng));
    in.ksp = std::pow(10.0, log10Ksp(rng));
    in.ionicStrength = in.setIonicStrength = true;
    in.imposedIonicStrength = std::pow(10.0, log10I(rng));
    // The three once shown as 0.0000e+00 come first.
    if (round < 3) {
      const double imposed[] = {1300, 100, 200};
      in.cationCharge = round == 0 ? 1 : 3;
      in.anion = round == 0 ? A1 : A2;
      in.ksp = round == 0 ? 1e-10 : 1e-30;
      in.imposedIonicStrength = imposed[round];
    }
    const long double expected =
        expectedLog10S(in.cationCharge, in.anion, *in.ksp, *in.imposedIonicStrength);
    const Result r = solve(in);
    const std::string what = "zM " + std::to_string(in.cationCharge) + " anion " +
                             std::to_string(static_cast<int>(in.anion)) + " Ksp " +
                             std::to_string(*in.ksp) + " I " +
                             std::to_string(*in.imposedIonicStrength);
    if (expected > log10Min + 1e-6 && expected < log10Max - 1e-6) {
      ++shown;
      ASSERT_EQ(r.error, Error::None) << what;
      EXPECT_NEAR(std::log10(r.solubility), static_cast<double>(expected), 1e-10) << what;
    } else if (expected < log10Min - 1e-6 || expected > log10Max + 1e-6) {
      ++refused;
      EXPECT_EQ(r.error, Error::NotComputable) << what;
    }  // a hair from a bound: either answer is right
    if (r.error == Error::None) {
      EXPECT_GT(r.solubility, 0) << what;
    }
  }
  EXPECT_GT(shown, 1000);
  EXPECT_GT(refused, 100);
}

TEST(Activity, NamedCasesShowTheirDigits) {
  struct Case {
    int zM;
    Anion anion;
    double ksp, ionicStrength;
    const char* s;
  };
  const Case cases[] = {
      {1, A1, 1e-10, 1300, "9.6664e-204"},
      {3, A2, 1e-30, 100, "5.6193e-96"},
      {3, A2, 1e-30, 200, "1.6056e-187"},
  };
  for (const auto& c : cases) {
    Input in;
    in.cationCharge = c.zM;
    in.anion = c.anion;
    in.ksp = c.ksp;
    in.ionicStrength = in.setIonicStrength = true;
    in.imposedIonicStrength = c.ionicStrength;
    const Result r = solve(in);
    ASSERT_EQ(r.error, Error::None) << c.s;
    EXPECT_EQ(ionvestra::formatPattern(r.solubility, resultPattern(r.solubility)), c.s);
  }
}

// With the anion's hydrolysis the corrected Ka's, Ka1/gamma, Ka2/gamma^3,
// Ka3/gamma^5, enter S through the side reaction: at these ionic strengths
// they are far below a double's range while S is not. Expected S from the
// same balance in long double, at the [H+] the program found (activity
// does not move it).
TEST(Activity, HydrolysedAnionAtLargeIonicStrength) {
  const HydrolysisCase& calcite = named(kHydrolysis, "MA_calcite_like");
  const HydrolysisCase& phosphate = named(kHydrolysis, "M3A2_phosphate");
  int shown = 0;
  for (const HydrolysisCase* p : {&calcite, &phosphate}) {
    for (const double imposed : {10.0, 100.0, 250.0, 1300.0}) {
      Input in = hydrolysisInput(*p);
      in.ionicStrength = in.setIonicStrength = true;
      in.imposedIonicStrength = imposed;
      const Result r = solve(in);
      const long double sqrtI = std::sqrt(static_cast<long double>(imposed));
      const long double g = -0.509L * (sqrtI / (1 + sqrtI) - 0.3L * imposed);
      const SaltType t = saltType(p->zM, p->anion);
      const int steps = p->anion == A2 ? 2 : 3;
      // log10 of alpha = 1 + H/Ka(last) + ..., each Ka corrected by its
      // charges; summed in long double.
      const long double h = r.hydrogen;
      long double alpha = 1, term = 1;
      for (int j = steps - 1; j >= 0; --j) {
        const long double ka = std::pow(10.0L, -static_cast<long double>(p->pK[j])) *
                               std::pow(10.0L, -(2 * j + 1) * g);
        term *= h / ka;
        alpha += term;
      }
      long double low = -1e4L, high = 1e4L;
      for (int i = 0; i < 200; ++i) {
        const long double m = (low + high) / 2;
        const long double lhs = t.activity * g + t.p * std::log10(static_cast<long double>(t.p)) +
                                t.q * std::log10(static_cast<long double>(t.q)) + t.n * m -
                                t.q * std::log10(alpha);
        (lhs < std::log10(static_cast<long double>(p->ksp)) ? low : high) = m;
      }
      const long double expected = (low + high) / 2;
      if (expected < std::log10(std::numeric_limits<double>::min())) {
        EXPECT_EQ(r.error, Error::NotComputable) << p->name << " " << imposed;
        continue;
      }
      ++shown;
      ASSERT_EQ(r.error, Error::None) << p->name << " " << imposed;
      EXPECT_NEAR(std::log10(r.solubility), static_cast<double>(expected), 1e-10)
          << p->name << " " << imposed;
    }
  }
  EXPECT_GE(shown, 4);
}

// Five decimals show no more digits than a double holds: from 1e10 up the
// exponent form. Regression: 3.16e14 was shown "316227766016837.93750".
struct PatternCase {
  double value;
  const char* text;
};
constexpr PatternCase kPatterns[] = {
    {1e-5, "1.0000e-05"},
    {0.00099999, "9.9999e-04"},
    {0.001, "0.00100"},
    {12.345678, "12.34568"},
    {9999999999.0, "9999999999.00000"},
    {1e10, "1.0000e+10"},
    {3.1622776601683794e14, "3.1623e+14"},
    {1e20, "1.0000e+20"},
    {9.6664e-204, "9.6664e-204"},
};
class Pattern : public testing::TestWithParam<PatternCase> {};
TEST_P(Pattern, SolubilityAndIonicStrength) {
  EXPECT_EQ(ionvestra::formatPattern(GetParam().value, resultPattern(GetParam().value)),
            GetParam().text);
}
INSTANTIATE_TEST_SUITE_P(Table, Pattern, testing::ValuesIn(kPatterns));

}  // namespace

namespace {

// The self-consistent ionic strength, for salts of any Ksp: a solubility
// that is a full double and an ionic strength that is finite, or the
// range message; never 0.
TEST(Activity, SearchedIonicStrengthGivesANumberOrRefuses) {
  std::mt19937 rng(2029);
  std::uniform_real_distribution<double> log10Ksp(-300, 300);
  std::uniform_int_distribution<int> cation(1, 3), anion(0, 3);
  int shown = 0;
  for (int round = 0; round < 300; ++round) {
    Input in;
    in.cationCharge = cation(rng);
    in.anion = static_cast<Anion>(anion(rng));
    in.ksp = std::pow(10.0, log10Ksp(rng));
    in.ionicStrength = true;
    const Result r = solve(in);
    if (r.error == Error::None) {
      ++shown;
      EXPECT_TRUE(std::isnormal(r.solubility) && r.solubility > 0) << *in.ksp;
      ASSERT_TRUE(r.ionicStrength);
      EXPECT_TRUE(std::isfinite(*r.ionicStrength)) << *in.ksp;
    } else {
      EXPECT_EQ(r.error, Error::NotComputable) << *in.ksp;
    }
  }
  EXPECT_GT(shown, 100);
}

}  // namespace

namespace {

// With the anion's hydrolysis and activities, S, pH and I describe one
// solution. The reference below is a speciation of its own, in long
// double, written ion by ion: each ion with its own Davies coefficient,
// each acid step as a thermodynamic constant between the two forms it
// links, H+ and OH- from a(H+)*a(OH-) = Kw, the charge balance in
// concentrations solved for [H+], and the ionic strength found by halving
// on ln I. A pH that is set leaves the charge balance open; the strong
// acid (or base) that set it brings a monovalent counter-ion, Cl- (or
// Na+), as much as the balance lacks, and it counts in I.
enum class Path { Computed, SetIonicStrength, SetPh };

struct Salt {
  int zM;
  Anion anion;
  double ksp;
  std::array<double, 3> pK;  // of the parent acid
};

class Speciation {
 public:
  Speciation(const Salt& salt, const ionvestra::DaviesParameters& d = {}) : m_salt(salt), m_d(d) {
    m_zA = salt.anion == A3 ? 3 : salt.anion == A2 ? 2 : 1;
    m_hydroxide = salt.anion == OH;
    const int g = std::gcd(salt.zM, m_zA);
    m_p = m_zA / g;
    m_q = salt.zM / g;
  }

  struct Ions {
    long double s = 0, charge = 0, scale = 0, ionicStrength = 0, activityProduct = 0;
  };

  [[nodiscard]] long double gamma(int z, long double i) const {
    const long double r = std::sqrt(i);
    return std::pow(10.0L, -m_d.a * z * z * (r / (1 + m_d.b * r) - m_d.c * i));
  }

  // Everything at a(H+) = aH and ionic strength i, S given or (when NaN)
  // from Ksp.
  [[nodiscard]] Ions at(long double aH, long double i, long double given = NAN) const {
    constexpr long double kw = 1e-14L;
    const long double cH = aH / gamma(1, i);
    const long double cOH = kw / aH / gamma(1, i);
    Ions ions;
    if (m_hydroxide) {
      const long double aOH = kw / aH;
      ions.s =
          std::isnan(given) ? m_salt.ksp / (gamma(m_salt.zM, i) * std::pow(aOH, m_salt.zM)) : given;
      ions.activityProduct = gamma(m_salt.zM, i) * ions.s * std::pow(aOH, m_salt.zM);
      ions.charge = m_salt.zM * ions.s + cH - cOH;
      ions.scale = m_salt.zM * ions.s + cH + cOH;
      ions.ionicStrength = (m_salt.zM * m_salt.zM * ions.s + cH + cOH) / 2;
      return ions;
    }
    // share[j]: [HjA] over [A], from the step that adds the j-th proton,
    // whose constant is Ka(zA - j + 1) = a(H+) a(form with j-1) / a(form with j).
    std::array<long double, 4> share{1, 0, 0, 0};
    long double total = 1;
    for (int j = 1; j <= m_zA; ++j) {
      const long double ka = std::pow(10.0L, -static_cast<long double>(m_salt.pK[m_zA - j]));
      share[j] = share[j - 1] * aH * gamma(m_zA - j + 1, i) / (gamma(m_zA - j, i) * ka);
      total += share[j];
    }
    const auto product = [&](long double s) {
      return std::pow(gamma(m_salt.zM, i) * m_p * s, m_p) *
             std::pow(gamma(m_zA, i) * m_q * s / total, m_q);
    };
    // S from Ksp = (gM*p*S)^p * (gA*q*S/total)^q, taken apart in logarithms.
    ions.s = std::isnan(given)
                 ? std::exp((std::log(static_cast<long double>(m_salt.ksp)) -
                             m_p * std::log(gamma(m_salt.zM, i) * m_p) -
                             m_q * std::log(gamma(m_zA, i) * m_q / total)) /
                            (m_p + m_q))
                 : given;
    ions.activityProduct = product(ions.s);
    long double anionCharge = 0, anionSquares = 0;
    for (int j = 0; j <= m_zA; ++j) {
      const long double c = m_q * ions.s * share[j] / total;
      anionCharge += (m_zA - j) * c;
      anionSquares += (m_zA - j) * (m_zA - j) * c;
    }
    const long double cation = m_p * ions.s;
    ions.charge = m_salt.zM * cation + cH - anionCharge - cOH;
    ions.scale = m_salt.zM * cation + cH + anionCharge + cOH;
    ions.ionicStrength = (m_salt.zM * m_salt.zM * cation + anionSquares + cH + cOH) / 2;
    return ions;
  }

  // I with the counter-ion of the acid or base that set the pH: |charge|
  // of Cl- where the ions above carry more + than -, of Na+ where less.
  [[nodiscard]] static long double ionicStrengthAtSetPh(const Ions& ions) {
    return ions.ionicStrength + std::fabs(ions.charge) / 2;
  }

  // a(H+) from the charge balance at ionic strength i; it rises with a(H+).
  [[nodiscard]] long double balancedHydrogen(long double i) const {
    long double low = std::log(1e-40L), high = std::log(10.0L);
    for (int round = 0; round < 100; ++round) {
      const long double middle = (low + high) / 2;
      (at(std::exp(middle), i).charge < 0 ? low : high) = middle;
    }
    return std::exp((low + high) / 2);
  }

  struct Solution {
    long double s, pH, ionicStrength;
  };
  [[nodiscard]] Solution solve(Path path, long double value) const {
    const auto hydrogenAt = [&](long double i) {
      return path == Path::SetPh ? std::pow(10.0L, -value) : balancedHydrogen(i);
    };
    long double i = value;
    if (path != Path::SetIonicStrength) {
      long double low = std::log(1e-14L), high = std::log(50.0L);
      for (int round = 0; round < 100; ++round) {
        const long double middle = (low + high) / 2;
        const long double trial = std::exp(middle);
        const Ions ions = at(hydrogenAt(trial), trial);
        const long double given =
            path == Path::SetPh ? ionicStrengthAtSetPh(ions) : ions.ionicStrength;
        (given > trial ? low : high) = middle;
      }
      i = std::exp((low + high) / 2);
    }
    const long double aH = hydrogenAt(i);
    return {at(aH, i).s, -std::log10(aH), i};
  }

 private:
  Salt m_salt;
  ionvestra::DaviesParameters m_d;
  int m_zA = 1, m_p = 1, m_q = 1;
  bool m_hydroxide = false;
};

Input activityInput(const Salt& salt, Path path, double value) {
  Input in;
  in.cationCharge = salt.zM;
  in.anion = salt.anion;
  in.ksp = salt.ksp;
  for (std::size_t j = 0; j < 3; ++j)
    if (salt.pK[j] != 0) in.ka[j] = std::pow(10.0, -salt.pK[j]);
  in.hydrolysis = true;
  in.ionicStrength = true;
  in.setIonicStrength = path == Path::SetIonicStrength;
  if (in.setIonicStrength) in.imposedIonicStrength = value;
  in.setPh = path == Path::SetPh;
  if (in.setPh) in.pH = value;
  return in;
}

struct ActivityCase {
  const char* name;
  Salt salt;
  double setPh;  // the pH imposed on the "Set pH" path
};
constexpr std::array<double, 3> carbonic{6.35, 10.33};
constexpr std::array<double, 3> phosphoric{2.15, 7.20, 12.35};
// clang-format off
constexpr ActivityCase kActivityCases[] = {
  {"AgOH", {1, OH, 2.0e-8, {}}, 9},
  {"CaOH2", {2, OH, 5.02e-6, {}}, 11},
  {"MgOH2", {2, OH, 5.61e-12, {}}, 9.5},
  {"LaOH3", {3, OH, 2.0e-21, {}}, 8},
  {"FeOH3", {3, OH, 2.79e-39, {}}, 4},
  {"CaCO3", {2, A2, 3.36e-9, carbonic}, 8},
  {"Ag2CO3", {1, A2, 8.46e-12, carbonic}, 8},
  {"La2CO3_3", {3, A2, 4.0e-34, carbonic}, 7},
  {"Ag3PO4", {1, A3, 8.89e-17, phosphoric}, 7},
  {"Ca3PO4_2", {2, A3, 2.07e-33, phosphoric}, 6},
  {"AlPO4", {3, A3, 9.84e-21, phosphoric}, 5},
  {"silver_acetate", {1, A1, 1.94e-3, {4.756}}, 5},
  {"CaF2", {2, A1, 1.5e-10, {3.161}}, 3},
  {"BaF2", {2, A1, 1.1e-6, {3.161}}, 4},
  {"MA3_weak", {3, A1, 1e-20, {5}}, 6},
};
// clang-format on

class Activities : public testing::TestWithParam<ActivityCase> {};

TEST_P(Activities, OneSolutionOnEveryPath) {
  const auto& p = GetParam();
  const Speciation reference(p.salt);
  const std::pair<Path, double> paths[] = {
      {Path::Computed, 0}, {Path::SetIonicStrength, 0.05}, {Path::SetPh, p.setPh}};
  for (const auto& [path, value] : paths) {
    const Result r = solve(activityInput(p.salt, path, value));
    const auto expected = reference.solve(path, value);
    const int which = static_cast<int>(path);
    ASSERT_EQ(r.error, Error::None) << which;
    EXPECT_NEAR(r.solubility / static_cast<double>(expected.s), 1.0, 1e-9) << which;
    EXPECT_NEAR(r.pH, static_cast<double>(expected.pH), 1e-9) << which;
    ASSERT_TRUE(r.ionicStrength) << which;
    EXPECT_NEAR(*r.ionicStrength / static_cast<double>(expected.ionicStrength), 1.0, 1e-9) << which;
  }
}

INSTANTIATE_TEST_SUITE_P(Table, Activities, testing::ValuesIn(kActivityCases),
                         [](const auto& i) { return std::string(i.param.name); });

// A pH set on either side of the salt's own, for hydroxides, carbonates,
// phosphates and the salts of weak monoprotic acids: the counter-ion of
// the acid or base that set it counts in I and in every activity
// coefficient. Left out, BaSO4-like M2+A2- at pH 1.5 gave S 3.1280e-05 and
// I 0.01815, and Fe(OH)3 at pH 3 was 9 % off.
struct SetPhCase {
  const char* name;
  Salt salt;
  double pH;
  bool acidSide;  // Cl- carries the charge (else Na+)
};
// clang-format off
constexpr SetPhCase kSetPhCases[] = {
  {"barium_sulfate_like_pH_1_5", {2, A2, 1.1e-10, {-3, 1.99}}, 1.5, true},
  {"FeOH3_pH_3", {3, OH, 2.79e-39, {}}, 3, true},
  {"LaOH3_pH_7", {3, OH, 2.0e-21, {}}, 7, true},
  // Above neutrality, below the hydroxide's own pH: still an acid's anion.
  {"MgOH2_pH_9", {2, OH, 5.61e-12, {}}, 9, true},
  {"CaOH2_pH_13", {2, OH, 5.02e-6, {}}, 13, false},
  {"AgOH_pH_12", {1, OH, 2.0e-8, {}}, 12, false},
  {"CaCO3_pH_6", {2, A2, 3.36e-9, carbonic}, 6, true},
  {"CaCO3_pH_11", {2, A2, 3.36e-9, carbonic}, 11, false},
  {"Ag2CO3_pH_12", {1, A2, 8.46e-12, carbonic}, 12, false},
  {"La2CO3_3_pH_5", {3, A2, 4.0e-34, carbonic}, 5, true},
  {"AlPO4_pH_2", {3, A3, 9.84e-21, phosphoric}, 2, true},
  {"Ag3PO4_pH_12_5", {1, A3, 8.89e-17, phosphoric}, 12.5, false},
  {"silver_acetate_pH_3", {1, A1, 1.94e-3, {4.756}}, 3, true},
  {"silver_acetate_pH_12", {1, A1, 1.94e-3, {4.756}}, 12, false},
  {"CaF2_pH_2", {2, A1, 1.5e-10, {3.161}}, 2, true},
  {"CaF2_pH_10", {2, A1, 1.5e-10, {3.161}}, 10, false},
  {"MA3_weak_pH_12", {3, A1, 1e-20, {5}}, 12, false},
};
// clang-format on

class SetPh : public testing::TestWithParam<SetPhCase> {};

TEST_P(SetPh, CounterIonCountsInTheIonicStrength) {
  const auto& p = GetParam();
  const Speciation reference(p.salt);
  const Result r = solve(activityInput(p.salt, Path::SetPh, p.pH));
  const auto expected = reference.solve(Path::SetPh, p.pH);
  ASSERT_EQ(r.error, Error::None);
  EXPECT_NEAR(r.solubility / static_cast<double>(expected.s), 1.0, 1e-9);
  EXPECT_NEAR(r.pH, p.pH, 1e-12);
  ASSERT_TRUE(r.ionicStrength);
  EXPECT_NEAR(*r.ionicStrength / static_cast<double>(expected.ionicStrength), 1.0, 1e-9);
  // The side the charge is carried on, and a counter-ion that matters.
  const auto ions = reference.at(std::pow(10.0L, -static_cast<long double>(p.pH)),
                                 expected.ionicStrength, expected.s);
  EXPECT_EQ(ions.charge > 0, p.acidSide);
  EXPECT_GT(std::fabs(ions.charge) / 2, 0.01L * ions.ionicStrength);
}

INSTANTIATE_TEST_SUITE_P(Table, SetPh, testing::ValuesIn(kSetPhCases),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(SetPh, NamedCasesShowTheirDigits) {
  struct Case {
    Salt salt;
    double pH;
    const char *s, *ionicStrength;
  };
  const Case cases[] = {
      {{2, A2, 1.1e-10, {-3, 1.99}}, 1.5, "3.5804e-05", "0.03789"},
  };
  for (const auto& c : cases) {
    const Result r = solve(activityInput(c.salt, Path::SetPh, c.pH));
    ASSERT_EQ(r.error, Error::None) << c.s;
    EXPECT_EQ(ionvestra::formatPattern(r.solubility, resultPattern(r.solubility)), c.s);
    EXPECT_EQ(ionvestra::formatPattern(*r.ionicStrength, resultPattern(*r.ionicStrength)),
              c.ionicStrength);
  }
}

TEST(Activities, ClassroomCasesShowTheirDigits) {
  struct Case {
    Salt salt;
    const char *s, *pH, *ionicStrength;
  };
  const Case cases[] = {
      // Once S 0.06172, pH 12.33391 and I 0.19595: OH- counted twice and
      // the ideal [H+] kept while the constants were corrected.
      {{2, OH, 5.02e-6, {}}, "0.01587", "12.41782", "0.04762"},
      {{2, OH, 5.61e-12, {}}, "1.1683e-04", "10.35930", "3.5050e-04"},
      {{2, A2, 3.36e-9, carbonic}, "1.1773e-04", "9.91237", "3.8735e-04"},
      {{1, A1, 1.94e-3, {4.756}}, "0.05390", "8.65621", "0.05390"},
      // Fluorides agreed already and keep their digits.
      {{2, A1, 1.5e-10, {3.161}}, "3.6040e-04", "7.14721", "0.00108"},
      {{2, A1, 1.1e-6, {3.161}}, "0.00887", "7.64880", "0.02660"},
  };
  for (const auto& c : cases) {
    const Result r = solve(activityInput(c.salt, Path::Computed, 0));
    ASSERT_EQ(r.error, Error::None) << c.s;
    EXPECT_EQ(ionvestra::formatPattern(r.solubility, resultPattern(r.solubility)), c.s);
    EXPECT_EQ(ionvestra::formatPattern(r.pH, "0.00000"), c.pH) << c.s;
    EXPECT_EQ(ionvestra::formatPattern(*r.ionicStrength, resultPattern(*r.ionicStrength)),
              c.ionicStrength)
        << c.s;
  }
}

// Random salts, constants, Davies parameters and paths: what is shown
// satisfies Ksp in activities, the charge balance (unless the pH is set)
// and the ionic strength of every ion (unless it is set).
TEST(Activities, ShownValuesSatisfyTheBalances) {
  std::mt19937 rng(36);
  std::uniform_int_distribution<int> cation(1, 3), anion(0, 3), pathOf(0, 2);
  std::uniform_real_distribution<double> log10Ksp(-40, -2), firstPk(1, 6), nextPk(1, 5),
      log10I(-4, -0.3), pH(3, 12), a(0.4, 0.6), b(0.8, 1.6), c(0.1, 0.3);
  int shown = 0;
  for (int round = 0; round < 400; ++round) {
    Salt salt{cation(rng), static_cast<Anion>(anion(rng)), std::pow(10.0, log10Ksp(rng)), {}};
    salt.pK[0] = firstPk(rng);
    salt.pK[1] = salt.pK[0] + nextPk(rng);
    salt.pK[2] = salt.pK[1] + nextPk(rng);
    const ionvestra::DaviesParameters davies{a(rng), b(rng), c(rng)};
    const auto path = static_cast<Path>(pathOf(rng));
    const double value = path == Path::SetIonicStrength ? std::pow(10.0, log10I(rng))
                         : path == Path::SetPh          ? pH(rng)
                                                        : 0;
    Input in = activityInput(salt, path, value);
    in.davies = davies;
    const Result r = solve(in);
    const std::string what = "zM " + std::to_string(salt.zM) + " anion " +
                             std::to_string(static_cast<int>(salt.anion)) + " Ksp " +
                             std::to_string(salt.ksp) + " path " +
                             std::to_string(static_cast<int>(path)) + " " + std::to_string(value);
    if (r.error != Error::None) {
      // Only a pH set far from the salt's own can drive I out of reach.
      EXPECT_EQ(path, Path::SetPh) << what;
      EXPECT_TRUE(r.error == Error::NoSolution || r.error == Error::NotComputable) << what;
      continue;
    }
    ++shown;
    ASSERT_TRUE(r.ionicStrength) << what;
    const Speciation check(salt, davies);
    const auto ions =
        check.at(std::pow(10.0L, -static_cast<long double>(r.pH)), *r.ionicStrength, r.solubility);
    EXPECT_NEAR(static_cast<double>(ions.activityProduct / salt.ksp), 1.0, 1e-9) << what;
    if (path != Path::SetPh) {
      EXPECT_LT(static_cast<double>(std::fabs(ions.charge) / ions.scale), 1e-9) << what;
    }
    if (path != Path::SetIonicStrength) {
      const long double given =
          path == Path::SetPh ? Speciation::ionicStrengthAtSetPh(ions) : ions.ionicStrength;
      EXPECT_NEAR(static_cast<double>(given / *r.ionicStrength), 1.0, 1e-9) << what;
    }
  }
  EXPECT_GT(shown, 350);
}

TEST(Activities, NoIonicStrengthInRangeIsSaid) {
  // Davies constants that make the activity coefficients fall ever faster
  // with I: the ions always give more than the I they were worked at.
  for (const bool hydrolysis : {true, false}) {
    Input in = activityInput({2, OH, 5.02e-6, {}}, Path::Computed, 0);
    in.hydrolysis = hydrolysis;
    in.davies = {5.0, 1.0, -5.0};
    EXPECT_EQ(solve(in).error, Error::NoSolution) << hydrolysis;
  }
}

}  // namespace
