#include "titration/titration.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <limits>
#include <random>
#include <sstream>
#include <string>

#include "common/number_text.h"
#include "reference_shares.h"

namespace {

using namespace ionvestra::titration;

// The charge balance itself, solved by bisection on log10 [H+]: an
// independent check of the polynomial and of the root Newton settles on.
double referencePH(double ca, double cb, double kb, const std::array<double, 4>& k) {
  const auto balance = [&](double x) {
    const double d = x * x * x * x + k[0] * x * x * x + k[0] * k[1] * x * x +
                     k[0] * k[1] * k[2] * x + k[0] * k[1] * k[2] * k[3];
    const double n = k[0] * x * x * x + 2 * k[0] * k[1] * x * x + 3 * k[0] * k[1] * k[2] * x +
                     4 * k[0] * k[1] * k[2] * k[3];
    return x + cb * kb * x / (waterIonProduct + kb * x) - waterIonProduct / x - ca * n / d;
  };
  double lo = -20, hi = 4;  // log10 [H+]
  for (int i = 0; i < 200; ++i) {
    const double mid = (lo + hi) / 2;
    (balance(std::pow(10.0, mid)) > 0 ? hi : lo) = mid;
  }
  return -(lo + hi) / 2;
}

constexpr double kNone = -1;  // a key point the acid type does not have

struct KeyPointCase {
  const char* name;
  Analyte analyte;
  int n;
  double analyteConc, titrantConc;  // mol/L
  double kb;
  double ka[4];
  double volumeMl[6];  // [1..n], [5]
  double pH[6];        // [0..n], [5]
  double tolerance;    // of the pH values above, as given
};
// clang-format off
constexpr KeyPointCase kKeyPoints[] = {
  {"strong_acid_strong_base", Analyte::Acid, 1, 0.1, 0.1, 0, {0, 0, 0, 0},
   {0, 100, kNone, kNone, kNone, 200}, {1.000, 7.000, kNone, kNone, kNone, 12.523}, 0.0005},
  {"acetic_acid_strong_base", Analyte::Acid, 1, 0.1, 0.1, 0, {1.8e-5, 0, 0, 0},
   {0, 100, kNone, kNone, kNone, 200}, {2.88, 8.72, kNone, kNone, kNone, 12.52}, 0.01},
  {"ammonia_by_strong_acid", Analyte::Base, 1, 0.1, 0.1, 1.8e-5, {0, 0, 0, 0},
   {0, 100, kNone, kNone, kNone, 200}, {11.1, 5.28, kNone, kNone, kNone, 1.48}, 0.05},
  {"carbonic_acid_strong_base", Analyte::Acid, 2, 0.1, 0.1, 0, {4.3e-7, 5e-11, 0, 0},
   {0, 100, 200, kNone, kNone, 300}, {3.68, 8.33, 11.4, kNone, kNone, 12.4}, 0.05},
  {"strong_base_by_carbonic_acid", Analyte::Base, 2, 0.1, 0.05, 0, {4.3e-7, 5e-11, 0, 0},
   {0, 100, 200, kNone, kNone, 300}, {13.0, 11.3, 8.33, kNone, kNone, 6.67}, 0.05},
};
// clang-format on

Input inputOf(const KeyPointCase& p) {
  Input in;
  in.analyte = p.analyte;
  in.protons = p.n;
  in.volume = 0.1;
  in.acidConcentration = p.analyte == Analyte::Acid ? p.analyteConc : p.titrantConc;
  in.baseConcentration = p.analyte == Analyte::Acid ? p.titrantConc : p.analyteConc;
  in.kb = p.kb;
  in.ka = {p.ka[0], p.ka[1], p.ka[2], p.ka[3]};
  return in;
}

class KeyPoints : public testing::TestWithParam<KeyPointCase> {};

TEST_P(KeyPoints, VolumesAndPhAtTheKeyPoints) {
  const auto& p = GetParam();
  const Result r = calculate(inputOf(p));
  ASSERT_EQ(r.error, Error::None);
  for (int j = 0; j < 6; ++j) {
    if (p.pH[j] == kNone) continue;
    EXPECT_NEAR(r.pH[j], p.pH[j], p.tolerance) << "point " << j;
    if (j > 0) {
      EXPECT_NEAR(r.volumeMl[j], p.volumeMl[j], 1e-9) << "point " << j;
    }
  }
}

TEST_P(KeyPoints, EveryPointIsTheRootOfTheChargeBalance) {
  const auto& p = GetParam();
  const Input in = inputOf(p);
  const Result r = calculate(in);
  ASSERT_EQ(r.error, Error::None);
  ASSERT_EQ(r.curve.points, curvePoints);
  const auto& k = r.constants;
  for (int j = 0; j < 6; ++j) {
    if (p.pH[j] == kNone) continue;
    const auto c = diluted(in, r.volumeMl[j] / 1000);
    EXPECT_NEAR(r.pH[j], referencePH(c.acid, c.base, k.kb, k.ka), 1e-6) << "point " << j;
  }
  // The stored volumes are single precision; near an equivalence point
  // the pH moves too fast for them, so follow the solver's own steps.
  double vt = 0;
  for (int i = 1; i <= curvePoints; ++i, vt += r.finalVolume / curvePoints) {
    const auto c = diluted(in, vt);
    EXPECT_NEAR(r.curve.pH[i], referencePH(c.acid, c.base, k.kb, k.ka), 1e-4) << "curve " << i;
  }
}

TEST_P(KeyPoints, CurveRunsFromTheStartToJustBeforeTheFinalPoint) {
  const auto& p = GetParam();
  const Result r = calculate(inputOf(p));
  ASSERT_EQ(r.curve.points, curvePoints);
  EXPECT_EQ(r.curve.pH[0], 0.0f);
  EXPECT_EQ(r.curve.volume[0], 0.0f);
  EXPECT_EQ(r.curve.volume[1], 0.0f);
  EXPECT_EQ(r.curve.pH[1], static_cast<float>(r.pH[0]));
  EXPECT_NEAR(r.curve.volume[100], 0.99 * r.finalVolume, 1e-6 * r.finalVolume);
  const double last = r.curve.pH[100];
  const double lastEquivalence = r.pH[p.n];
  EXPECT_TRUE((last - lastEquivalence) * (last - r.pH[5]) <= 0) << last;
}

INSTANTIATE_TEST_SUITE_P(Table, KeyPoints, testing::ValuesIn(kKeyPoints),
                         [](const auto& i) { return std::string(i.param.name); });

struct ErrorCase {
  const char* name;
  int n;
  double ca, cb, volume;
  double ka[4];
  Error error;
};
// clang-format off
constexpr ErrorCase kErrors[] = {
  {"acid_zero",               1, 0,    0.1, 0.1, {0, 0, 0, 0},          Error::ConcentrationNotPositive},
  {"base_negative",           1, 0.1, -0.1, 0.1, {0, 0, 0, 0},          Error::ConcentrationNotPositive},
  {"concentration_first",     1, 0,    0.1, 0,   {0, 0, 0, 0},          Error::ConcentrationNotPositive},
  // Beyond a double's range: too large, it was refused as "null or negative".
  {"concentration_infinite",  1, HUGE_VAL, 0.1, 0.1, {0, 0, 0, 0},         Error::ConcentrationTooLarge},
  {"base_infinite",           1, 0.1, HUGE_VAL, 0.1, {0, 0, 0, 0},         Error::ConcentrationTooLarge},
  {"volume_infinite",         1, 0.1,  0.1, HUGE_VAL, {0, 0, 0, 0},        Error::VolumeTooLarge},
  {"volume_zero",             1, 0.1,  0.1, 0,   {0, 0, 0, 0},          Error::VolumeNotPositive},
  {"volume_negative",         1, 0.1,  0.1, -1,  {0, 0, 0, 0},          Error::VolumeNotPositive},
  {"diprotic_ka2_missing",    2, 0.1,  0.1, 0.1, {4.3e-7, 0, 0, 0},     Error::DiproticConstantsMissing},
  {"triprotic_ka1_missing",   3, 0.1,  0.1, 0.1, {0, 1e-7, 1e-12, 0},   Error::TriproticConstantsMissing},
  {"tetraprotic_ka4_missing", 4, 0.1,  0.1, 0.1, {1e-2, 1e-3, 1e-6, 0}, Error::TetraproticConstantsMissing},
  // A pasted negative mantissa was computed with: pH 19.539 at the start.
  {"negative_ka",             1, 0.1,  0.1, 0.1, {-1.8e-5, 0, 0, 0},    Error::NegativeConstant},
  {"negative_ka2",            2, 0.1,  0.1, 0.1, {1e-2, -1e-7, 0, 0},   Error::NegativeConstant},
  // 1e-400 and 1e999 silently made the acid strong.
  {"ka_out_of_range",         1, 0.1,  0.1, 0.1, {NAN, 0, 0, 0},        Error::ConstantOutOfRange},
  {"ka3_out_of_range",        3, 0.1,  0.1, 0.1, {1e-2, 1e-7, NAN, 0},  Error::ConstantOutOfRange},
  {"unused_row_not_checked",  1, 0.1,  0.1, 0.1, {1.8e-5, -1, NAN, 0},  Error::None},
  // [H+] at the final point below a double's normal range (excess base of
  // 1e300 mol/L): its pH is taken from [OH-]; refused as out of range before.
  {"excess_base_below_normal_h", 1, 1e300, 1e300, 0.1, {0, 0, 0, 0},     Error::None},
  // Below a double's normal range a concentration was computed with.
  {"acid_below_normal_range", 1, 1e-310, 0.1, 0.1, {0, 0, 0, 0},        Error::ConcentrationOutOfRange},
  {"base_below_a_double",     1, 0.1, NAN, 0.1, {0, 0, 0, 0},           Error::ConcentrationOutOfRange},
  // 6.7e305 L is 6.7e308 mL: the final volume's box was left empty, unexplained.
  {"millilitres_beyond_range", 1, 0.1, 3e-308, 0.1, {0, 0, 0, 0},       Error::TitrantVolumeOutOfRange},
  {"millilitres_below_range",  1, 1e-300, 1e300, 0.1, {0, 0, 0, 0},      Error::TitrantVolumeOutOfRange},
  // 7e-321 mL pasted, 7e-324 L: held as 4.94e-324, equivalence 4.94066E-21
  // mL shown for 7E-21, with no message.
  {"analyte_volume_below_normal", 1, 0.1, 0.1, 7e-321 / 1000, {0, 0, 0, 0}, Error::VolumeOutOfRange},
  {"analyte_volume_below_a_double", 1, 0.1, 0.1, NAN, {0, 0, 0, 0},      Error::VolumeOutOfRange},
  {"analyte_volume_at_normal",  1, 0.1, 0.1, 2.3e-308, {0, 0, 0, 0},      Error::None},
};
// clang-format on

class Errors : public testing::TestWithParam<ErrorCase> {};

TEST_P(Errors, FirstFailingCheckIsReported) {
  const auto& p = GetParam();
  Input in;
  in.protons = p.n;
  in.acidConcentration = p.ca;
  in.baseConcentration = p.cb;
  in.volume = p.volume;
  in.ka = {p.ka[0], p.ka[1], p.ka[2], p.ka[3]};
  const Result r = calculate(in);
  EXPECT_EQ(r.error, p.error);
  if (p.error == Error::None) return;
  EXPECT_EQ(r.curve.points, 0);
  for (double pH : r.pH) EXPECT_FALSE(std::isfinite(pH));
}

TEST(Errors, NegativeOrOutOfRangeKbIsRefused) {
  Input in;
  in.analyte = Analyte::Base;
  in.acidConcentration = in.baseConcentration = in.volume = 0.1;
  in.kb = -1.8e-5;
  EXPECT_EQ(calculate(in).error, Error::NegativeConstant);
  in.kb = NAN;
  EXPECT_EQ(calculate(in).error, Error::ConstantOutOfRange);
}

INSTANTIATE_TEST_SUITE_P(Table, Errors, testing::ValuesIn(kErrors),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(Conventions, ConstantsBeyondTheTypeAreAbsent) {
  Input in;
  in.protons = 1;
  in.acidConcentration = in.baseConcentration = 0.1;
  in.volume = 0.1;
  in.ka = {1.8e-5, 1e-3, 0, 7};  // a value left in hidden rows
  const Result r = calculate(in);
  EXPECT_EQ(r.constants.kb, strongConstant);
  EXPECT_EQ(r.constants.ka[0], 1.8e-5);
  EXPECT_EQ(r.constants.ka[1], absentConstant);
  EXPECT_EQ(r.constants.ka[3], absentConstant);
  in.ka = {1.8e-5, 0, 0, 0};
  const Result plain = calculate(in);
  for (int j : {0, 1, 5}) EXPECT_EQ(plain.pH[j], r.pH[j]);
}

TEST(Volumes, BaseAnalyteFourProtons) {
  Input in;
  in.analyte = Analyte::Base;
  in.protons = 4;
  in.volume = 0.1;
  in.acidConcentration = 0.1;
  in.baseConcentration = 0.1;
  in.ka = {1e-2, 1e-4, 1e-7, 1e-11};
  const Result r = calculate(in);
  ASSERT_EQ(r.error, Error::None);
  EXPECT_NEAR(r.volumeMl[1], 25, 1e-9);
  EXPECT_NEAR(r.volumeMl[2], 100.0 / 3, 1e-9);
  EXPECT_NEAR(r.volumeMl[3], 50, 1e-9);
  EXPECT_NEAR(r.volumeMl[4], 100, 1e-9);
  EXPECT_NEAR(r.volumeMl[5], 125, 1e-9);
}

// Regression: walking down from 10, a root above 10 was never reached; the
// first step went up and the walk stopped at the start, pH -1.
TEST(Solver, ConcentratedAcidAboveTheUsualStart) {
  const double ca = 8;
  const PointSolution s =
      SolveTitrationPoint(ca, 0, strongConstant, 1e3, 1e3, absentConstant, absentConstant);
  ASSERT_TRUE(s.ok);
  EXPECT_NEAR(-std::log10(s.hydrogen),
              referencePH(ca, 0, strongConstant, {1e3, 1e3, absentConstant, absentConstant}), 1e-9);
  EXPECT_GT(s.hydrogen, 10);
}

TEST(Solver, StrongAcidAndBaseNeutraliseToPh7) {
  const PointSolution s = SolveTitrationPoint(0.05, 0.05, strongConstant, strongConstant,
                                              absentConstant, absentConstant, absentConstant);
  ASSERT_TRUE(s.ok);
  EXPECT_NEAR(-std::log10(s.hydrogen), 7.0, 1e-6);
}

// Regression: the walk stopped on a step below 1e-20 alone, so a strong
// base above about 1e5 mol/L started at pH 19.4 whatever its strength
// (1e6 mol/L showed 19.422 for 20.000).
struct StrongBaseCase {
  const char* name;
  double cb;  // mol/L
  double pH;  // of the base alone: 14 + log10(cb)
};
constexpr StrongBaseCase kStrongBases[] = {
    {"base_1e6", 1e6, 20.0}, {"base_1e10", 1e10, 24.0}, {"base_1e20", 1e20, 34.0}};
class StrongBase : public testing::TestWithParam<StrongBaseCase> {};
TEST_P(StrongBase, StartPointReachesTheRoot) {
  const auto& p = GetParam();
  const PointSolution s = SolveTitrationPoint(0, p.cb, strongConstant, strongConstant,
                                              absentConstant, absentConstant, absentConstant);
  ASSERT_TRUE(s.ok);
  EXPECT_NEAR(-std::log10(s.hydrogen), p.pH, 1e-6);
}
INSTANTIATE_TEST_SUITE_P(Table, StrongBase, testing::ValuesIn(kStrongBases),
                         [](const auto& i) { return std::string(i.param.name); });

// Constants the messages accept, up to 1e308, gave "no pH" from about
// 1e170: their products overflowed the balance. Any constant above the
// model's strong one counts as strong.
struct LargeConstantCase {
  const char* name;
  int n;
  double kb;
  std::array<double, 4> ka;
  std::array<double, 6> pH;  // kNone where the type has no such point
};
constexpr LargeConstantCase kLargeConstants[] = {
    {"monoprotic_1e170", 1, 0, {1e170}, {1.0, 7.0, kNone, kNone, kNone, 12.5229}},
    {"tetraprotic_1e250",
     4,
     1e250,
     {1e250, 1e250, 1e250, 1e250},
     {0.39794, 0.82391, 1.17609, 1.60206, 7.0, 12.22185}},
    {"diprotic_first_1e200",
     2,
     1e300,
     {1e200, 1e-5},
     {0.99996, 3.15359, 8.76147, kNone, kNone, 12.39794}},
};
class LargeConstant : public testing::TestWithParam<LargeConstantCase> {};
TEST_P(LargeConstant, ShowsThePh) {
  const auto& p = GetParam();
  Input in;
  in.protons = p.n;
  in.acidConcentration = in.baseConcentration = in.volume = 0.1;
  in.kb = p.kb;
  in.ka = p.ka;
  const Result r = calculate(in);
  ASSERT_EQ(r.error, Error::None);
  for (std::size_t j = 0; j < 6; ++j) {
    if (p.pH[j] == kNone) continue;
    EXPECT_NEAR(r.pH[j], p.pH[j], 1e-4) << j;
  }
  EXPECT_EQ(r.curve.points, curvePoints);
}
INSTANTIATE_TEST_SUITE_P(Table, LargeConstant, testing::ValuesIn(kLargeConstants),
                         [](const auto& i) { return std::string(i.param.name); });

// Absurd but finite concentrations: Ka 1e-5, 0.1 L of acid and base of
// C mol/L each. [H+] = sqrt(Ka·C) at the start, [OH-] = sqrt(C/2·Kw/Ka)
// at the equivalence, [OH-] = C/3 at the final point. From about 1e34
// mol/L the stand-ins for the strong base (1e50) and for the steps the
// acid does not have (1e-50) took part: 1e40 mol/L showed 27.500 and
// 49.818 for 29.349 and 53.523.
struct HugeConcentrationCase {
  const char* name;
  double c;
  std::array<double, 3> pH;  // start, equivalence, final
};
constexpr HugeConcentrationCase kHugeConcentrations[] = {
    {"c_1e20", 1e20, {-7.5, 19.349485, 33.522879}},
    {"c_1e40", 1e40, {-17.5, 29.349485, 53.522879}},
    {"c_1e60", 1e60, {-27.5, 39.349485, 73.522879}},
};
class HugeConcentration : public testing::TestWithParam<HugeConcentrationCase> {};
TEST_P(HugeConcentration, ShowsTheBalancesPh) {
  const auto& p = GetParam();
  Input in;
  in.protons = 1;
  in.acidConcentration = in.baseConcentration = p.c;
  in.volume = 0.1;
  in.ka = {1e-5};
  const Result r = calculate(in);
  ASSERT_EQ(r.error, Error::None);
  EXPECT_NEAR(r.pH[0], p.pH[0], 1e-4);
  EXPECT_NEAR(r.pH[1], p.pH[1], 1e-4);
  EXPECT_NEAR(r.pH[5], p.pH[2], 1e-4);
}
INSTANTIATE_TEST_SUITE_P(Table, HugeConcentration, testing::ValuesIn(kHugeConcentrations),
                         [](const auto& i) { return std::string(i.param.name); });

// At absurd values the polynomial's digits are lost: 1e100 mol/L of the
// model's strong base (Kb = 1e50, so [OH-] = 1e75) showed pH 79.013 for
// 89.000. A root the balance does not hold is refused, never shown.
TEST(Solver, RootTheBalanceDoesNotHoldIsRefused) {
  const PointSolution s = SolveTitrationPoint(0, 1e100, strongConstant, strongConstant,
                                              absentConstant, absentConstant, absentConstant);
  const bool wrongShown = s.ok && std::fabs(-std::log10(s.hydrogen) - 89.0) > 1e-3;
  EXPECT_FALSE(wrongShown) << -std::log10(s.hydrogen);
}

}  // namespace

// --- At the edges of a double ------------------------------------------------
// References by an independent method: at each key point the charge
// balance in long double, with the base's charge counted from the point's
// stoichiometry, Cb·β − Ca·Σ j·αj = −Cb·(1 − β) + Ca·Σ (r − j)·αj (r the
// base equivalents per mole of acid, a whole number at the equivalence
// points), bisected on ln x. Constants as the calculation used them.
namespace edges {

using Real = long double;

Real referencePh(const Result& res, double ca, double cb, Real ratio) {
  const auto& k = res.constants;
  const Real kw = waterIonProduct;
  const auto g = [&](Real x) {
    const auto [t, sum] = ionvestra::test::referenceTerms(k.ka, 4, x);
    Real acid = 0;
    for (int j = 0; j <= 4; ++j) acid += (ratio - j) * t[j] / sum;
    const Real kb = k.kb;
    return x - kw / x - cb * (kw / (kw + kb * x)) + (ca > 0 ? ca * acid : cb);
  };
  Real lo = std::log(static_cast<Real>(1e-320)), hi = std::log(static_cast<Real>(1e300));
  for (int i = 0; i < 300; ++i) {
    const Real mid = (lo + hi) / 2;
    (g(std::exp(mid)) > 0 ? hi : lo) = mid;
  }
  return -(lo + hi) / 2 / std::log(static_cast<Real>(10));
}

struct EdgeCase {
  const char* name;
  int n;
  double ca, cb;
  std::array<double, 4> ka;
};
// clang-format off
const EdgeCase kEdgeCases[] = {
  // Rounded concentrations left 1e8 mol/L at the first equivalence point:
  // pH 22.070 for 7.000.
  {"strong_1e24_by_3e24", 1, 1e24, 3e24, {0, 0, 0, 0}},
  {"phosphoric_1e44", 3, 1e44, 1e44, {7.1e-3, 6.3e-8, 4.5e-13, 0}},
  // "No pH" beside -47.628 and 59.222: the final point failed.
  {"acetic_1e100", 1, 1e100, 1e100, {1.8e-5, 0, 0, 0}},
  // Ka2 from 1e263 on: "No pH".
  {"ka2_1e263", 2, 0.1, 0.1, {1e-5, 1e263, 0, 0}},
  {"ka2_1e307", 2, 0.1, 0.1, {1e-5, 1e307, 0, 0}},
  {"tiny_then_huge", 3, 0.1, 0.3, {1e-200, 1e-100, 1e290, 0}},
};
// clang-format on
class Edge : public testing::TestWithParam<EdgeCase> {};

void expectKeyPointsAsReference(const Input& in, const std::string& what) {
  const Result r = calculate(in);
  ASSERT_EQ(r.error, Error::None) << what;
  ASSERT_EQ(r.curve.points, curvePoints) << what;
  const int n = r.protons;
  for (int j : {0, 1, 2, 3, 4, 5}) {
    if (j > n && j < 5) continue;
    const double vt = r.volumeMl[j] / 1000.0;
    const Concentrations c = diluted(in, vt);
    const Real ratio = j == 5 ? n + 1 : j;
    EXPECT_NEAR(r.pH[j], static_cast<double>(referencePh(r, c.acid, c.base, ratio)), 1e-6)
        << what << " point " << j;
  }
}

TEST_P(Edge, KeyPointsAsTheBalanceHasThem) {
  const auto& p = GetParam();
  Input in;
  in.protons = p.n;
  in.volume = 0.1;
  in.acidConcentration = p.ca;
  in.baseConcentration = p.cb;
  in.ka = p.ka;
  expectKeyPointsAsReference(in, p.name);
}
INSTANTIATE_TEST_SUITE_P(Table, Edge, testing::ValuesIn(kEdgeCases),
                         [](const auto& i) { return std::string(i.param.name); });

// The key points with the partners as they are: a strong base or a strong
// monoprotic acid wholly dissociated (no stand-in), steps beyond the type
// none. Past about 1e146 mol/L the stand-ins either overflowed with [H+]
// or stayed strong no more, and every titration with a strong partner was
// refused as too large while weak pairs computed.
Real exactReferencePh(const Input& in, double ca, double cb, Real ratio) {
  constexpr Real strong = 1e1000L;
  const Real kw = waterIonProduct;
  const Real kb = in.kb == 0.0 ? strong : in.kb;
  std::array<Real, 4> ka{};
  for (int j = 0; j < in.protons; ++j) ka[j] = in.ka[j] == 0.0 ? strong : in.ka[j];
  const auto g = [&](Real x) {
    const auto [t, sum] = ionvestra::test::referenceTerms(ka, 4, x);
    Real acid = 0;
    for (int j = 0; j <= 4; ++j) acid += (ratio - j) * t[j] / sum;
    // A base alone: [BH+] itself, not Cb less [B], which at 1e307 mol/L
    // of a weak base loses every digit of [BH+] to the rounding of Cb.
    if (ca == 0) return x - kw / x + cb * (kb * x / (kw + kb * x));
    return x - kw / x - cb * (kw / (kw + kb * x)) + ca * acid;
  };
  Real lo = std::log(static_cast<Real>(1e-400L)), hi = std::log(static_cast<Real>(1e310L));
  for (int i = 0; i < 300; ++i) {
    const Real mid = (lo + hi) / 2;
    (g(std::exp(mid)) > 0 ? hi : lo) = mid;
  }
  return -(lo + hi) / 2 / std::log(static_cast<Real>(10));
}

// Where an excess of base puts [H+] below a double's normal range (beyond
// about 4e293 mol/L) the point's pH is solved for from [OH-]: it was
// refused as out of range, though the pH fits a double. Up to the
// largest double every key point and the curve are computed.
TEST(Edge, StrongPartnersToTheTopOfADouble) {
  struct Case {
    int n;
    double kb;
    std::array<double, 4> ka;
  };
  const Case cases[] = {{1, 0, {0}},
                        {1, 0, {1.8e-5}},
                        {1, 1.8e-5, {0}},
                        {1, 1.8e-5, {1.8e-5}},
                        {1, 1e290, {1e-300}},
                        {2, 0, {1e-100, 1e-300}},
                        {3, 0, {1e-2, 1e-7, 1e-12}}};
  int belowNormal = 0;
  for (double c :
       {1e146, 1e150, 1e200, 1e250, 1e290, 1e293, 1e295, 1e300, 1e304, 1e306, 1e307, 1.7e308})
    for (const Case& k : cases) {
      Input in;
      in.protons = k.n;
      in.volume = 0.1;
      in.acidConcentration = c;
      in.baseConcentration = c;
      in.kb = k.kb;
      in.ka = k.ka;
      const Result r = calculate(in);
      std::ostringstream what;
      what << "c=" << c << " n=" << k.n << " kb=" << k.kb << " ka1=" << k.ka[0];
      ASSERT_EQ(r.error, Error::None) << what.str();
      EXPECT_EQ(r.curve.points, curvePoints) << what.str();
      for (int j : {0, 1, 2, 3, 4, 5}) {
        if (j > k.n && j < 5) continue;
        const Concentrations d = diluted(in, r.volumeMl[j] / 1000.0);
        const Real pH = exactReferencePh(in, d.acid, d.base, j == 5 ? k.n + 1 : j);
        belowNormal += pH > 307.66L;
        EXPECT_NEAR(r.pH[j], static_cast<double>(pH), 1e-6) << what.str() << " point " << j;
      }
      // The curve's points as the balance has them in the drawing's single
      // precision, the last deep in the excess of base. Near the largest
      // double Ca times a point's hundredths overflowed on the way, and
      // the whole titration was refused.
      for (int i : {1, 11, 26, 41, 50, 51, 52, 76, 91, 98, 99, 100}) {
        const auto p = static_cast<std::size_t>(i);
        const Concentrations d = diluted(in, r.finalVolume * (i - 1) / curvePoints);
        const Real ratio = static_cast<Real>((i - 1) * (k.n + 1)) / 100;
        EXPECT_NEAR(r.curve.pH[p], static_cast<double>(exactReferencePh(in, d.acid, d.base, ratio)),
                    2e-7 * std::max(1.0f, std::fabs(r.curve.pH[p])))
            << what.str() << " curve point " << i;
      }
    }
  EXPECT_GE(belowNormal, 15);
}

TEST(Edge, StrongAcidByStrongBaseIsNeutralAtEquivalenceAtAnyConcentration) {
  for (double c : {1e-3, 1.0, 1e10, 1e24, 1e40, 1e80, 1e120}) {
    Input in;
    in.volume = 0.05;
    in.acidConcentration = c;
    in.baseConcentration = 3 * c;
    const Result r = calculate(in);
    ASSERT_EQ(r.error, Error::None) << c;
    EXPECT_EQ(ionvestra::formatPattern(r.pH[1], "0.000"), "7.000") << c;
  }
}

// Random titrations with constants of any size in any order.
TEST(Edge, RandomTitrationsMatchTheBalance) {
  std::mt19937_64 rng(30);
  std::uniform_real_distribution<double> kPower(-14.0, 300.0), cPower(-3.0, 60.0);
  std::uniform_int_distribution<int> protons(1, 4);
  for (int i = 0; i < 40; ++i) {
    Input in;
    in.protons = protons(rng);
    in.volume = 0.1;
    in.acidConcentration = std::pow(10.0, cPower(rng));
    in.baseConcentration = in.acidConcentration * std::pow(10.0, kPower(rng) / 300.0);
    for (int j = 0; j < in.protons; ++j) in.ka[j] = std::pow(10.0, kPower(rng));
    std::ostringstream what;
    what << "case " << i << " n=" << in.protons << " ca=" << in.acidConcentration
         << " cb=" << in.baseConcentration << " ka=" << in.ka[0] << "," << in.ka[1] << ","
         << in.ka[2] << "," << in.ka[3];
    expectKeyPointsAsReference(in, what.str());
  }
}

// The titrant volumes and the key points' concentrations worked out in
// long double, whose range holds every product of the inputs: volumes in
// mL (Veq k and the final one at [5]) and, at each key point, the acid's
// and the base's concentration and the base equivalents per mole of acid.
struct ReferenceTitration {
  std::array<Real, 6> volumeMl{};
  std::array<Real, 6> acid{}, base{}, ratio{};
};
ReferenceTitration referenceTitration(const Input& in) {
  ReferenceTitration t;
  const int n = in.protons;
  const Real v = in.volume, ca = in.acidConcentration, cb = in.baseConcentration;
  const bool acid = in.analyte == Analyte::Acid;
  for (int j : {1, 2, 3, 4, 5}) {
    if (j > n && j < 5) continue;
    const Real litres = acid ? (j == 5 ? n + 1 : j) * v * ca / cb
                             : (j == 5 ? (n + 1) * v * cb / (n * ca) : v * cb / ((n + 1 - j) * ca));
    t.volumeMl[j] = 1000 * litres;
  }
  for (int j : {0, 1, 2, 3, 4, 5}) {
    if (j > n && j < 5) continue;
    const Real vt = t.volumeMl[j] / 1000;
    const Real total = v + vt;
    t.acid[j] = acid ? ca * v / total : ca * vt / total;
    t.base[j] = acid ? cb * vt / total : cb * v / total;
    t.ratio[j] = acid ? (j == 5 ? n + 1 : j)
                      : (j == 0 ? 0 : j == 5 ? Real(n) / (n + 1) : Real(n + 1 - j));
  }
  return t;
}

// Every volume that is a double is computed, and every key point with
// it: at 1e308 mol/L k·V·Ca0 overflowed on the way to a volume of 2 L,
// and the titration was refused as "out of the range". Checked against
// the long-double volumes, and the pH against the balance solved in long
// double at the reference's own concentrations.
void expectTitrationAsReference(const Input& in, const std::string& what) {
  const Result r = calculate(in, false);
  const ReferenceTitration ref = referenceTitration(in);
  const Real smallest = std::numeric_limits<double>::min();
  const Real largest = std::numeric_limits<double>::max();
  bool volumesHold = true;
  for (int j : {1, 2, 3, 4, 5}) {
    if (j > in.protons && j < 5) continue;
    const Real ml = ref.volumeMl[j], litres = ml / 1000;
    volumesHold = volumesHold && ml >= smallest && ml <= largest && litres >= smallest;
  }
  if (!volumesHold) {
    EXPECT_EQ(r.error, Error::TitrantVolumeOutOfRange) << what;
    return;
  }
  ASSERT_EQ(r.error, Error::None) << what;
  for (int j : {0, 1, 2, 3, 4, 5}) {
    if (j > in.protons && j < 5) continue;
    if (j > 0) {
      EXPECT_NEAR(static_cast<Real>(r.volumeMl[j]) / ref.volumeMl[j], 1, 1e-14L)
          << what << " volume " << j;
    }
    const double ca = static_cast<double>(ref.acid[j]), cb = static_cast<double>(ref.base[j]);
    EXPECT_NEAR(r.pH[j], static_cast<double>(exactReferencePh(in, ca, cb, ref.ratio[j])), 1e-6)
        << what << " point " << j;
  }
}

struct TopCase {
  const char* name;
  Analyte analyte;
  int n;
  double ca, cb, volume;  // mol/L, mol/L, L
  double kb;
  std::array<double, 4> ka;
  std::array<const char*, 6> volumes;  // as the boxes show them, 6 digits
};
// clang-format off
const TopCase kTopCases[] = {
  {"hcl_by_naoh_1e308", Analyte::Acid, 1, 1e308, 1e308, 1.0, 0, {0, 0, 0, 0},
   {"0", "1000", "", "", "", "2000"}},
  {"hcl_by_naoh_largest", Analyte::Acid, 1, 1.7976931348623157e308, 1.7976931348623157e308, 1.0, 0,
   {0, 0, 0, 0}, {"0", "1000", "", "", "", "2000"}},
  {"edta_like_acid_5e307", Analyte::Acid, 4, 5e307, 5e307, 1.0, 0, {1e-2, 2.2e-3, 6.9e-7, 5.5e-11},
   {"0", "1000", "2000", "3000", "4000", "5000"}},
  {"base_by_edta_like_5e307", Analyte::Base, 4, 5e307, 5e307, 1.0, 0,
   {1e-2, 2.2e-3, 6.9e-7, 5.5e-11}, {"0", "250", "333.333", "500", "1000", "1250"}},
  {"weak_base_by_edta_like_5e307", Analyte::Base, 4, 5e307, 5e307, 1.0, 1.8e-5,
   {1e-2, 2.2e-3, 6.9e-7, 5.5e-11}, {"0", "250", "333.333", "500", "1000", "1250"}},
  // A large analyte volume: V·Ca0 overflowed before it met Cb0.
  {"large_volume_1e300", Analyte::Acid, 2, 1e300, 1e300, 1e30, 0, {1e-3, 1e-8, 0, 0},
   {"0", "1E+33", "2E+33", "", "", "3E+33"}},
};
// clang-format on
class TopOfADouble : public testing::TestWithParam<TopCase> {};
TEST_P(TopOfADouble, EveryVolumeAndPointIsComputed) {
  const auto& p = GetParam();
  Input in;
  in.analyte = p.analyte;
  in.protons = p.n;
  in.acidConcentration = p.ca;
  in.baseConcentration = p.cb;
  in.volume = p.volume;
  in.kb = p.kb;
  in.ka = p.ka;
  expectTitrationAsReference(in, p.name);
  const Result r = calculate(in);
  ASSERT_EQ(r.error, Error::None);
  EXPECT_EQ(r.curve.points, curvePoints);
  for (int j : {1, 2, 3, 4, 5}) {
    if (j > p.n && j < 5) continue;
    EXPECT_EQ(ionvestra::formatGeneral(r.volumeMl[j], '.', 6, 6), p.volumes[j]) << j;
  }
}
INSTANTIATE_TEST_SUITE_P(Table, TopOfADouble, testing::ValuesIn(kTopCases),
                         [](const auto& i) { return std::string(i.param.name); });

// Titrations from 1e300 mol/L to the largest double, either analyte, any
// acid type, strong or weak partners, analyte volumes from a millilitre
// to a thousand litres: every volume within a double is computed, and
// only those beyond it refused.
TEST(Edge, RandomTitrationsAtTheTopOfADouble) {
  std::mt19937_64 rng(1308);
  std::uniform_real_distribution<double> cPower(300.0, 308.2546), vPower(-3.0, 3.0),
      kPower(-12.0, 2.0);
  std::uniform_int_distribution<int> protons(1, 4), strong(0, 2);
  int computed = 0;
  for (int i = 0; i < 300; ++i) {
    Input in;
    in.analyte = i % 2 ? Analyte::Acid : Analyte::Base;
    in.protons = protons(rng);
    in.acidConcentration = std::min(std::pow(10.0, cPower(rng)), 1.7976931348623157e308);
    in.baseConcentration = std::min(std::pow(10.0, cPower(rng)), 1.7976931348623157e308);
    in.volume = std::pow(10.0, vPower(rng));
    in.kb = strong(rng) == 0 ? 0.0 : std::pow(10.0, kPower(rng));
    const bool strongAcid = in.protons == 1 && strong(rng) == 0;
    for (int j = 0; j < in.protons; ++j)
      in.ka[j] = strongAcid ? 0.0 : std::pow(10.0, kPower(rng) - 3.0 * j);
    std::ostringstream what;
    what << "case " << i << " n=" << in.protons << " ca=" << in.acidConcentration
         << " cb=" << in.baseConcentration << " v=" << in.volume << " kb=" << in.kb;
    expectTitrationAsReference(in, what.str());
    computed += calculate(in, false).error == Error::None;
  }
  EXPECT_GT(computed, 250);
}

}  // namespace edges

namespace {
// The curve is drawn in single precision, volumes in millilitres: from a
// titrant 1e-45 to 1e45 times the analyte's strength, it is kept whole
// where every point's volume is a normal finite float in litres and in
// millilitres, and otherwise left out with its own refusal, the key
// points standing. Decades within a hundredfold of either edge of the
// float range are left to either outcome.
TEST(Curve, KeptWhereItsVolumesExistInSinglePrecisionElseRefusedAlone) {
  constexpr double largest = 3.4028234663852886e38;  // FLT_MAX
  constexpr double smallest = 1.1754943508222875e-38;  // FLT_MIN, normal
  int kept = 0, refused = 0;
  for (const Analyte analyte : {Analyte::Acid, Analyte::Base})
    for (int e = -45; e <= 45; ++e) {
      Input in;
      in.analyte = analyte;
      in.volume = 0.1;
      const double titrant = 0.1 * std::pow(10.0, e);
      in.acidConcentration = analyte == Analyte::Acid ? 0.1 : titrant;
      in.baseConcentration = analyte == Analyte::Acid ? titrant : 0.1;
      const Result r = calculate(in);
      if (r.error != Error::None) continue;
      // Monoprotic: the final volume is twice the equivalence volume.
      const double finalL = 2.0 * in.volume * 0.1 / titrant;
      const double lastMl = 990.0 * finalL;  // 0.99 Vfin, mL
      const double firstStepL = finalL / 100.0;
      const bool fits = lastMl < largest / 100 && firstStepL > 100 * smallest;
      const bool overflows = lastMl > 100 * largest || firstStepL * 1000.0 < smallest / 100;
      for (int j : {0, 1, 5}) EXPECT_TRUE(std::isfinite(r.pH[j])) << e << " point " << j;
      if (fits) {
        EXPECT_EQ(r.curveError, Error::None) << e;
        EXPECT_EQ(r.curve.points, curvePoints) << e;
        ++kept;
      } else if (overflows) {
        EXPECT_EQ(r.curveError, Error::CurveOutOfRange) << e;
        EXPECT_EQ(r.curve.points, 0) << e;
        ++refused;
      }
    }
  EXPECT_GT(kept, 40);
  EXPECT_GT(refused, 4);
  std::cout << kept << " curves kept, " << refused << " refused\n";
}
}  // namespace

namespace {

using Real = long double;

// Analyte volumes typed from 1e-330 to 1e300 mL: refused with the range
// message where their litres fall below a double's normal range, else
// every titrant volume as the long-double quotient of the volume typed.
TEST(AnalyteVolume, RefusedBelowANormalDoubleInLitresElseExact) {
  std::mt19937_64 rng(7321);
  std::uniform_real_distribution<double> vPower(-330.0, 300.0), cPower(-5.0, 5.0);
  const Real smallestLitres = std::numeric_limits<double>::min();
  int refused = 0, computed = 0;
  for (int i = 0; i < 600; ++i) {
    Input in;
    in.analyte = i % 2 ? Analyte::Acid : Analyte::Base;
    in.protons = 1 + i % 4;
    for (int j = 0; j < in.protons; ++j) in.ka[j] = std::pow(10.0, -2.0 - 3.0 * j);
    in.acidConcentration = std::pow(10.0, cPower(rng));
    in.baseConcentration = std::pow(10.0, cPower(rng));
    // The volume as typed, and as the tab reads it: a text below a
    // double's normal range (1e-330 reads as 0) as out of range, NaN.
    const Real typed = std::pow(10.0L, static_cast<Real>(vPower(rng)));
    const double typedMl = static_cast<double>(typed);
    in.volume = typed < static_cast<Real>(std::numeric_limits<double>::min())
                    ? std::numeric_limits<double>::quiet_NaN()
                    : typedMl / 1000.0;
    const Real litres = typed / 1000;
    std::ostringstream what;
    what << "case " << i << " volume " << typedMl << " mL";
    // The rounding of the division alone decides within a hair of the edge.
    if (std::fabs(litres / smallestLitres - 1) < 1e-12L) continue;
    const Result r = calculate(in, false);
    if (litres < smallestLitres) {
      EXPECT_EQ(r.error, Error::VolumeOutOfRange) << what.str();
      ++refused;
      continue;
    }
    if (r.error == Error::TitrantVolumeOutOfRange) continue;
    ASSERT_EQ(r.error, Error::None) << what.str();
    ++computed;
    const int n = in.protons;
    const Real v = typed, ca = in.acidConcentration, cb = in.baseConcentration;
    for (int k : {1, 2, 3, 4, 5}) {
      if (k > n && k < 5) continue;
      const Real ml = in.analyte == Analyte::Acid
                          ? (k == 5 ? n + 1 : k) * v * ca / cb
                          : (k == 5 ? (n + 1) * v * cb / (n * ca) : v * cb / ((n + 1 - k) * ca));
      EXPECT_NEAR(static_cast<Real>(r.volumeMl[k]) / ml, 1, 1e-14L) << what.str() << " k=" << k;
    }
  }
  EXPECT_GT(refused, 15);
  EXPECT_GT(computed, 400);
  // The case that was shown with lost digits.
  Input in;
  in.acidConcentration = in.baseConcentration = 0.1;
  in.volume = 7e-321 / 1000.0;
  EXPECT_EQ(calculate(in).error, Error::VolumeOutOfRange);
  in.volume = 7e-302 / 1000.0;
  const Result r = calculate(in);
  ASSERT_EQ(r.error, Error::None);
  EXPECT_EQ(ionvestra::formatGeneral(r.volumeMl[1], '.', 6, 6), "7E-302");
}

// The curve is refused exactly where its final volume leaves the float
// range the drawing holds it in (a hundredth of it in normal floats of
// litres, 0.99 of it in floats of mL), so the range its message names,
// "about 1.2e-33 to 3.4e38 mL", never holds a refused final volume: it
// named 1.2e-35 while the final volume shown was 1.1e-33 mL.
TEST(Curve, RefusedExactlyWhereTheFinalVolumeLeavesTheNamedRange) {
  const Real low = static_cast<Real>(std::numeric_limits<float>::min()) * 100 * 1000;
  const Real high = static_cast<Real>(std::numeric_limits<float>::max()) / 0.99L;
  EXPECT_LT(static_cast<double>(low), 1.2e-33);
  EXPECT_GT(static_cast<double>(high), 3.4e38);
  int refused = 0, drawn = 0;
  for (const Analyte analyte : {Analyte::Acid, Analyte::Base})
    for (int n = 1; n <= 4; ++n)
      for (const Real edge : {low, high})
        for (const Real factor : {1e-3L, 0.5L, 0.97L, 1.03L, 2.0L, 1e3L}) {
          Input in;
          in.analyte = analyte;
          in.protons = n;
          for (int j = 0; j < n; ++j) in.ka[j] = std::pow(10.0, -2.0 - 3.0 * j);
          in.volume = 0.1;
          const Real finalMl = edge * factor;
          const Real finalL = finalMl / 1000;
          // The titrant's concentration that gives that final volume.
          if (analyte == Analyte::Acid) {
            in.acidConcentration = 0.1;
            in.baseConcentration = static_cast<double>((n + 1) * 0.1L * 0.1L / finalL);
          } else {
            in.baseConcentration = 0.1;
            in.acidConcentration = static_cast<double>((n + 1) * 0.1L * 0.1L / (n * finalL));
          }
          const Result r = calculate(in);
          std::ostringstream what;
          what << "n=" << n << " final " << static_cast<double>(finalMl) << " mL";
          ASSERT_EQ(r.error, Error::None) << what.str();
          EXPECT_NEAR(static_cast<Real>(r.volumeMl[5]) / finalMl, 1, 1e-12L) << what.str();
          const bool outside = finalMl < low || finalMl > high;
          EXPECT_EQ(r.curveError, outside ? Error::CurveOutOfRange : Error::None) << what.str();
          if (outside) {
            EXPECT_TRUE(r.volumeMl[5] < 1.2e-33 || r.volumeMl[5] > 3.4e38) << what.str();
            ++refused;
          } else {
            EXPECT_EQ(r.curve.points, curvePoints) << what.str();
            ++drawn;
          }
        }
  EXPECT_EQ(refused, 48);
  EXPECT_EQ(drawn, 48);
  // The titration the message misnamed: 5.5556e-34 and 1.1111e-33 mL.
  Input in;
  in.acidConcentration = 0.1;
  in.baseConcentration = 1.8e34;
  in.volume = 0.1;
  const Result r = calculate(in);
  EXPECT_EQ(ionvestra::formatGeneral(r.volumeMl[5], '.', 6, 6), "1.11111E-33");
  EXPECT_EQ(r.curveError, Error::CurveOutOfRange);
  EXPECT_EQ(curveSmallestFinalMl, static_cast<double>(low));
}

// Where [H+] passes the largest double (4e308 mol/L of a tetraprotic acid
// at 1e308 wholly given off) the pH is still a number: every key point
// and the curve are computed, against the balance solved in long double
// (the whole titration was refused as a result out of range before).
TEST(Edge, PhPastTheLargestDoubleIsComputed) {
  std::mt19937_64 rng(308602);
  std::uniform_real_distribution<double> cPower(308.0, 308.2546), kPower(307.8, 308.2546);
  int beyond = 0;
  for (int i = 0; i < 120; ++i) {
    Input in;
    in.analyte = i % 3 ? Analyte::Acid : Analyte::Base;
    in.protons = 3 + i % 2;
    in.volume = 0.1;
    in.acidConcentration = std::min(std::pow(10.0, cPower(rng)), 1.7976931348623157e308);
    in.baseConcentration = std::min(std::pow(10.0, cPower(rng)), 1.7976931348623157e308);
    in.kb = i % 2 ? 0.0 : std::pow(10.0, kPower(rng) / 30);
    for (int j = 0; j < in.protons; ++j)
      in.ka[j] = std::min(std::pow(10.0, kPower(rng)), 1.7976931348623157e308);
    std::ostringstream what;
    what << "case " << i << " n=" << in.protons << " ca=" << in.acidConcentration
         << " cb=" << in.baseConcentration;
    const Result r = calculate(in);
    if (r.error == Error::TitrantVolumeOutOfRange) continue;
    ASSERT_EQ(r.error, Error::None) << what.str();
    EXPECT_EQ(r.curve.points, curvePoints) << what.str();
    for (int j : {0, 1, 2, 3, 4, 5}) {
      if (j > in.protons && j < 5) continue;
      const Concentrations d = diluted(in, r.volumeMl[j] / 1000.0);
      const Real ratio = in.analyte == Analyte::Acid
                             ? (j == 5 ? in.protons + 1 : j)
                             : (j == 0   ? 0
                                : j == 5 ? Real(in.protons) / (in.protons + 1)
                                         : Real(in.protons + 1 - j));
      const Real pH = edges::exactReferencePh(in, d.acid, d.base, ratio);
      beyond += pH < -308.2547L;
      EXPECT_NEAR(r.pH[j], static_cast<double>(pH), 1e-6) << what.str() << " point " << j;
    }
  }
  EXPECT_GE(beyond, 8);
  // The largest tetraprotic acid: [H+] 2.48e308 mol/L at the start
  // (-308.395 by the balance in 30-digit arithmetic); its box holds it.
  Input in;
  in.protons = 4;
  in.volume = 0.1;
  in.acidConcentration = in.baseConcentration = 1.7976931348623157e308;
  in.ka.fill(1.7976931348623157e308);
  const Result r = calculate(in);
  ASSERT_EQ(r.error, Error::None);
  EXPECT_EQ(ionvestra::formatPattern(r.pH[0], "0.000"), "-308.395");
  EXPECT_NEAR(r.curve.pH[1], -308.395f, 1e-3f);
}

}  // namespace
