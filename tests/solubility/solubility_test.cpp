#include "solubility/solubility.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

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
constexpr SolubilityCase kCases[] = {
    {"plain_MA", 1, A1, 1e-10, {}, false, none, none, 1e-5, 7},
    {"plain_MA2", 2, A1, 4e-12, {}, false, none, none, 1e-4, 7},
    {"plain_M3A2", 2, A3, 1.08e-23, {}, false, none, none, 1e-5, 7},
    {"plain_M2A3", 3, A2, 1.08e-23, {}, false, none, none, 1e-5, 7},
    {"plain_M3A", 1, A3, 2.7e-15, {}, false, none, none, 1e-4, 7},
    {"hydroxide_without_hydrolysis_is_MA", 1, OH, 1e-8, {}, false, none, none, 1e-4, 7},
    // The quartic puts a weakly hydrolysed anion's solution below pH 7.
    {"acetate_MA",
     1,
     A1,
     1e-10,
     {1.7538805018417602e-05},
     true,
     none,
     none,
     1.0037683608674575e-05,
     6.8779999998914265},
    {"weak_hydrolysis_MA3",
     3,
     A1,
     1e-20,
     {1e-5},
     true,
     none,
     none,
     1.2783904912267719e-05,
     4.499989142637957},
    // K*Ksp/Kw below 1e-18: no Newton walk, neutral [H+], alpha3 still counts.
    {"below_threshold_M3A2",
     2,
     A3,
     1e-23,
     {1e-2, 1e-7, 1e-12},
     true,
     none,
     none,
     0.001299358477702925,
     7},
    // Ka1 >= 1: neutral [H+], alpha1 = 1 + 1e-7/Ka1.
    {"strong_parent_acid", 1, A1, 1e-10, {2.0}, true, none, none, 1.0000000249999997e-05, 7},
    {"hydroxide_M", 1, OH, 1e-8, {}, true, none, none, 9.999995000003749e-05, 10.000000217147132},
    {"hydroxide_M2", 2, OH, 4e-12, {}, true, none, none, 9.999998333333543e-05, 10.301030031855186},
    {"hydroxide_M3", 3, OH, 1e-20, {}, true, none, none, 4.386723421699594e-06, 9.119286582180816},
    // Regression: with the usual start of 10 the walk went up on its first
    // step and stopped at 10, far below this root near 98.5.
    {"root_above_usual_start",
     1,
     A1,
     1.02e-32,
     {0.99},
     true,
     none,
     none,
     std::sqrt(1.0252901982065607e-30),
     -1.9935396570483612},
    // Regression: the same for a hydroxide balance whose root lies above 10.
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
  const Result r = solve(inputOf(kCases[20]));
  ASSERT_TRUE(r.ionicStrength);
  EXPECT_NEAR(*r.ionicStrength / r.solubility, 1.0, 1e-6);
}

TEST(Solubility, DaviesParametersAreUsed) {
  Input in = inputOf(kCases[16]);
  in.davies = {0.509, 1.0, 0.0};
  const double r = std::sqrt(0.1);
  const double gamma = std::pow(10.0, -0.509 * r / (1 + r));
  EXPECT_NEAR(solve(in).solubility / (1e-5 / gamma), 1.0, 1e-12);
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
    {"negative_ksp", A1, -1e-10, {1e-5}, false, false, std::nullopt, Error::KspMissing},
    {"ka1_before_ka2", A2, 1e-10, {0, 1e-7}, false, false, std::nullopt, Error::Ka1Missing},
    {"ka2", A2, 1e-10, {1e-3, 0}, false, false, std::nullopt, Error::Ka2Missing},
    {"ka3", A3, 1e-10, {1e-3, 1e-7, 0}, false, false, std::nullopt, Error::Ka3Missing},
    {"hydroxide_needs_none", OH, 1e-10, {}, false, false, std::nullopt, Error::None},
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
  Input in = inputOf(kCases[0]);
  in.ionicStrength = true;
  in.setIonicStrength = true;
  const Result r = solve(in);
  EXPECT_EQ(r.error, Error::None);
  EXPECT_TRUE(r.ionicStrengthMissing);
  EXPECT_NEAR(r.solubility, 1e-5, 1e-15);
  EXPECT_EQ(r.ionicStrength, 0.0);
}

TEST(Solubility, IonicStrengthOnlyWhenAsked) {
  EXPECT_FALSE(solve(inputOf(kCases[0])).ionicStrength);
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
