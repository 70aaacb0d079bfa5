#include "hydrolysis/salt_hydrolysis.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numeric>
#include <random>
#include <sstream>
#include <string>

#include "common/constant_entry.h"
#include "common/number_text.h"
#include "reference_shares.h"

namespace {

using namespace ionvestra::hydrolysis;
using ionvestra::outOfRangeConstant;
constexpr auto Acida = SaltType::StrongAcidWeakBase;
constexpr auto Basica = SaltType::WeakAcidStrongBase;
constexpr auto Mista = SaltType::WeakAcidWeakBase;

// pH and the acid species' shares (protons lost 0..4), checked against an
// independent bisection of the charge balance.
struct SaltCase {
  const char* name;
  SaltType salt;
  Anion anion;
  double c;  // mol/L
  double kb;
  std::array<double, 4> ka;
  double pH;
  std::array<double, 5> share;
};
constexpr SaltCase kSalts[] = {
    // neutral, acidic and basic salts of a monoprotic acid
    {"ammonium_chloride", Acida, Anion::A, 0.1, 1.8e-5, {}, 5.1276, {0, 1, 0, 0, 0}},
    {"very_weak_base_1mM", Acida, Anion::A, 1e-3, 1e-9, {}, 4.0217, {0, 1, 0, 0, 0}},
    {"sodium_acetate", Basica, Anion::A, 0.1, 0, {1.8e-5}, 8.8724, {0.0001, 0.9999, 0, 0, 0}},
    {"acetate_near_water", Basica, Anion::A, 1e-8, 0, {1e-5}, 7.0002, {0.0099, 0.9901, 0, 0, 0}},
    {"ammonium_acetate", Mista, Anion::A, 0.1, 1.8e-5, {1.8e-5}, 7.0000, {0.0055, 0.9945, 0, 0, 0}},
    {"ammonium_cyanide",
     Mista,
     Anion::A,
     0.1,
     1.8e-5,
     {6.2e-10},
     9.2313,
     {0.4864, 0.5136, 0, 0, 0}},
    // diprotic: the ampholyte and the full anion of one acid
    {"ampholyte_HA",
     Basica,
     Anion::HA,
     0.1,
     0,
     {1e-6, 1e-10},
     7.9998,
     {0.0098, 0.9804, 0.0098, 0, 0}},
    {"anion_A2", Basica, Anion::A2, 0.1, 0, {1e-6, 1e-10}, 11.4931, {0, 0.0311, 0.9689, 0, 0}},
    {"ammonium_bicarbonate",
     Mista,
     Anion::HA,
     0.1,
     1.8e-5,
     {4.3e-7, 4.8e-11},
     7.7917,
     {0.0361, 0.9610, 0.0029, 0, 0}},
    // triprotic (phosphoric acid)
    {"phosphate_A3",
     Basica,
     Anion::A3,
     0.1,
     0,
     {7.1e-3, 6.3e-8, 4.5e-13},
     12.5720,
     {0, 0, 0.3732, 0.6268, 0}},
    {"hydrogenphosphate_HA2",
     Basica,
     Anion::HA2,
     0.1,
     0,
     {7.1e-3, 6.3e-8, 4.5e-13},
     9.7299,
     {0, 0.0029, 0.9947, 0.0024, 0}},
    {"dihydrogenphosphate_H2A",
     Basica,
     Anion::H2A,
     0.1,
     0,
     {7.1e-3, 6.3e-8, 4.5e-13},
     4.6897,
     {0.0029, 0.9941, 0.0031, 0, 0}},
    {"ammonium_dihydrogenphosphate",
     Mista,
     Anion::H2A,
     0.05,
     1.8e-5,
     {7.1e-3, 6.3e-8, 4.5e-13},
     4.7018,
     {0.0028, 0.9941, 0.0032, 0, 0}},
    // tetraprotic: the full anion and its three ampholytes
    {"anion_A4",
     Basica,
     Anion::A4,
     0.01,
     0,
     {1e-2, 2.2e-3, 6.9e-7, 5.5e-11},
     11.1006,
     {0, 0, 0, 0.1261, 0.8739}},
    {"ampholyte_HA3",
     Basica,
     Anion::HA3,
     0.01,
     0,
     {1e-2, 2.2e-3, 6.9e-7, 5.5e-11},
     8.2064,
     {0, 0, 0.0089, 0.9825, 0.0087}},
    {"ampholyte_H2A2",
     Basica,
     Anion::H2A2,
     0.01,
     0,
     {1e-2, 2.2e-3, 6.9e-7, 5.5e-11},
     4.4552,
     {0.0001, 0.0154, 0.9656, 0.0190, 0}},
    {"ampholyte_H3A",
     Basica,
     Anion::H3A,
     0.01,
     0,
     {1e-2, 2.2e-3, 6.9e-7, 5.5e-11},
     2.5738,
     {0.1276, 0.4781, 0.3942, 0.0001, 0}},
    // Regression: [H+] of about 92 mol/L lies above the old start value 10;
    // the first step rose, the stop test ended the walk and the pH came out
    // as 19.85.
    {"root_above_old_start",
     Mista,
     Anion::A,
     100,
     1e-20,
     {1e3},
     -1.9619,
     {0.0839, 0.9161, 0, 0, 0}},
};
class Salt : public testing::TestWithParam<SaltCase> {};
TEST_P(Salt, PhAndSharesMatchChargeBalance) {
  const auto& p = GetParam();
  const Result r = solve({p.salt, p.anion, p.c, p.kb, p.ka});
  ASSERT_EQ(r.error, Error::None);
  EXPECT_NEAR(r.pH, p.pH, 1e-4);
  for (std::size_t j = 0; j < 5; ++j) EXPECT_NEAR(r.acidShare[j], p.share[j], 1.5e-4) << j;
  EXPECT_NEAR(std::accumulate(r.acid.begin(), r.acid.end(), 0.0), p.c, 1e-9 * p.c);
  const double cationTotal = (p.salt == Acida ? 1 : anionInfo(p.anion).charge) * p.c;
  EXPECT_NEAR(r.baseNeutral + r.cation, cationTotal, 1e-9 * cationTotal);
  EXPECT_NEAR(r.baseNeutralShare + r.cationShare, 1.0, 1e-12);
}
INSTANTIATE_TEST_SUITE_P(Table, Salt, testing::ValuesIn(kSalts),
                         [](const auto& i) { return std::string(i.param.name); });

struct CheckCase {
  const char* name;
  Input in;
  Error error;
};
const CheckCase kChecks[] = {
    {"concentration_zero", {Acida, Anion::A, 0, 1.8e-5, {}}, Error::ConcentrationNotPositive},
    {"concentration_negative",
     {Basica, Anion::A, -0.1, 0, {1.8e-5}},
     Error::ConcentrationNotPositive},
    {"concentration_before_constants",
     {Mista, Anion::A4, 0, 0, {}},
     Error::ConcentrationNotPositive},
    {"acid_hydrolysis_needs_kb",
     {Acida, Anion::A, 0.1, 0, {1.8e-5}},
     Error::AcidHydrolysisKbMissing},
    {"acid_hydrolysis_ignores_ka_rows", {Acida, Anion::A, 0.1, 1.8e-5, {}}, Error::None},
    {"weak_base_needs_kb", {Mista, Anion::A2, 0.1, 0, {1e-6, 1e-10}}, Error::WeakBaseKbMissing},
    {"weak_base_kb_before_ka", {Mista, Anion::HA, 0.1, 0, {}}, Error::WeakBaseKbMissingHA},
    {"strong_base_ignores_kb", {Basica, Anion::A, 0.1, 0, {1.8e-5}}, Error::None},
    {"monoprotic_ka1", {Basica, Anion::A, 0.1, 0, {}}, Error::MonoproticKaMissing},
    {"diprotic_ka2_for_ampholyte", {Basica, Anion::HA, 0.1, 0, {1e-6}}, Error::DiproticKaMissing},
    {"diprotic_ka1", {Mista, Anion::A2, 0.1, 1e-5, {0, 1e-10}}, Error::DiproticKaMissing},
    {"triprotic_A3", {Basica, Anion::A3, 0.1, 0, {1, 1, 0}}, Error::TriproticKaMissing},
    {"triprotic_H2A", {Basica, Anion::H2A, 0.1, 0, {}}, Error::TriproticKaMissing},
    {"triprotic_HA2", {Basica, Anion::HA2, 0.1, 0, {}}, Error::TriproticKaMissingHA2},
    {"tetraprotic_A4", {Basica, Anion::A4, 0.1, 0, {1, 1, 1, 0}}, Error::TetraproticKaMissing},
    {"tetraprotic_H3A", {Mista, Anion::H3A, 0.1, 1e-5, {}}, Error::TetraproticKaMissing},
    // A pasted negative Kb gave pH 19.831, negative Ka's shares of -100 %.
    {"negative_kb", {Mista, Anion::A, 0.1, -1.8e-5, {1.8e-5}}, Error::NegativeConstant},
    {"negative_kb_of_acid_hydrolysis",
     {Acida, Anion::A, 0.1, -1.8e-5, {}},
     Error::NegativeConstant},
    {"negative_ka", {Basica, Anion::A2, 0.1, 0, {-1e-6, -1e-10}}, Error::NegativeConstant},
    {"ka_out_of_range", {Basica, Anion::A, 0.1, 0, {outOfRangeConstant}}, Error::ConstantOutOfRange},
    {"kb_out_of_range", {Acida, Anion::A, 0.1, outOfRangeConstant, {}}, Error::ConstantOutOfRange},
    {"unused_kb_not_checked", {Basica, Anion::A, 0.1, -1, {1.8e-5}}, Error::None},
    {"unused_ka_not_checked", {Basica, Anion::A, 0.1, 0, {1.8e-5, -1}}, Error::None},
    {"no_anion_checks_no_constant", {Mista, Anion::None, 0.1, 0, {}}, Error::None},
};
class Check : public testing::TestWithParam<CheckCase> {};
TEST_P(Check, FirstFailingCheckWins) {
  EXPECT_EQ(solve(GetParam().in).error, GetParam().error);
}
INSTANTIATE_TEST_SUITE_P(Table, Check, testing::ValuesIn(kChecks),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(Solve, StrongAcidLeavesOnlyItsAnion) {
  const Result r = solve({Acida, Anion::H3A, 0.1, 1.8e-5, {1e-3, 1e-5, 1e-7, 1e-9}});
  EXPECT_NEAR(r.acid[1], 0.1, 1e-12);
  for (std::size_t j : {0u, 2u, 3u, 4u}) EXPECT_LT(r.acid[j], displayFloor) << j;
}

TEST(Solve, StrongBaseLeavesNoBoh) {
  const Result r = solve({Basica, Anion::A2, 0.1, 1.8e-5, {1e-6, 1e-10}});
  EXPECT_LT(r.baseNeutral, displayFloor);
  EXPECT_NEAR(r.cation, 0.2, 1e-12);
}

TEST(Solve, KaRowsAboveTheAnionAreIgnored) {
  const Result used = solve({Basica, Anion::A2, 0.1, 0, {1e-6, 1e-10, 3e-2, 5e-1}});
  const Result plain = solve({Basica, Anion::A2, 0.1, 0, {1e-6, 1e-10}});
  EXPECT_EQ(used.hydrogen, plain.hydrogen);
}

TEST(Solve, NoAnionGivesPureWater) {
  const Result r = solve({Mista, Anion::None, 0.01, 0, {}});
  EXPECT_NEAR(r.pH, 7.0, 1e-9);
  EXPECT_DOUBLE_EQ(r.acid[0], 0.01);
  EXPECT_DOUBLE_EQ(r.acidShare[0], 1.0);
  for (std::size_t j = 1; j < 5; ++j) EXPECT_LT(r.acid[j], displayFloor);
  EXPECT_LT(r.cation, displayFloor);
  // No cation total: the shares cannot be formed and their boxes keep
  // what they showed.
  EXPECT_FALSE(std::isfinite(r.baseNeutralShare));
  EXPECT_FALSE(std::isfinite(r.cationShare));
}

// Regression: Ka's whose products overflow made every Newton step NaN, and
// a NaN step never passed the stop test. The walk then ended on its start,
// shown as the result, and later said there was no pH, though the messages
// accept such constants: the anion of so strong an acid does not hydrolyse.
TEST(Solve, HugeConstantsGiveThePh) {
  const Result r = solve({Basica, Anion::A4, 0.1, 0, {1e200, 1e200, 1e200, 1e200}});
  ASSERT_EQ(r.error, Error::None);
  EXPECT_NEAR(r.pH, 7.0, 1e-9);
  EXPECT_NEAR(r.acidShare[4], 1.0, 1e-12);
}

// The pH of the salt's charge balance by bisection in long double, with
// a strong partner that is wholly dissociated and no step beyond the
// salt's acid at all (the solver's stand-ins for them, 1e50 and 1e-50,
// act as a weak partner and a weak step from about 1e34 mol/L), each share
// taken from the side where it is small: the whole charges
// cancel exactly, so C never cancels against the cation total (at 1e40
// mol/L the two agree to 30 digits).
long double referencePH(const Input& in) {
  const AnionInfo info = anionInfo(in.anion);
  const bool acidic = in.salt == Acida;
  const long double c = in.concentration;
  const long double z = acidic ? 1 : info.charge;
  constexpr long double strong = 1e1000L;  // beyond any the solver may take
  const long double kb = in.salt == Basica ? strong : in.kb;
  std::array<long double, 4> ka{};
  for (std::size_t j = 0; j < 4; ++j)
    ka[j] = acidic ? (j == 0 ? strong : 0) : (static_cast<int>(j) < info.constants ? in.ka[j] : 0);
  const long double p[5] = {1, ka[0], ka[0] * ka[1], ka[0] * ka[1] * ka[2],
                            ka[0] * ka[1] * ka[2] * ka[3]};
  constexpr long double kw = waterIonProduct;
  const auto balance = [&](long double logX) {
    const long double x = std::pow(10.0L, logX);
    long double t[5], d = 0;
    int m = 0;  // the dominant species
    for (int j = 0; j <= 4; ++j) {
      d += t[j] = p[j] * std::pow(x, 4 - j);
      if (t[j] > t[m]) m = j;
    }
    const long double cation = kb * x / (kb * x + kw), neutral = kw / (kb * x + kw);
    long double g = x - kw / x + c * ((cation > 0.5L ? z : 0) - m) +
                    z * c * (cation > 0.5L ? -neutral : cation);
    for (int j = 0; j <= 4; ++j)
      if (j != m) g -= c * (j - m) * (t[j] / d);
    return g;
  };
  long double lo = -330, hi = 330;
  for (int i = 0; i < 200; ++i) {
    const long double mid = (lo + hi) / 2;
    (balance(mid) > 0 ? hi : lo) = mid;
  }
  return -(lo + hi) / 2;
}

// Absurd but finite concentrations. The walk stopped on a step below
// 1e-20 alone, so once [H+] fell below about 1e-19 it stopped short:
// A- at 1e20 mol/L showed 19.298 (19.500), at 1e25 19.319 (22.000). From
// about 1e40 the raised start overflowed and no pH was shown.
struct HugeCase {
  const char* name;
  Input in;
};
const HugeCase kHuge[] = {
    {"acetate_like_1e20", {Basica, Anion::A, 1e20, 0, {1e-5}}},
    {"acetate_like_1e25", {Basica, Anion::A, 1e25, 0, {1e-5}}},
    {"acetate_like_1e30", {Basica, Anion::A, 1e30, 0, {1e-5}}},
    {"acetate_like_1e35", {Basica, Anion::A, 1e35, 0, {1e-5}}},
    {"acetate_like_1e40", {Basica, Anion::A, 1e40, 0, {1e-5}}},
    {"acetate_like_1e44", {Basica, Anion::A, 1e44, 0, {1e-5}}},
    {"acetate_1e50", {Basica, Anion::A, 1e50, 0, {1.8e-5}}},
    {"anion_A2_1e20", {Basica, Anion::A2, 1e20, 0, {1e-6, 1e-10}}},
    {"anion_A2_1e32", {Basica, Anion::A2, 1e32, 0, {1e-6, 1e-10}}},
    {"anion_A2_1e44", {Basica, Anion::A2, 1e44, 0, {1e-6, 1e-10}}},
    {"ampholyte_HA_1e44", {Basica, Anion::HA, 1e44, 0, {1e-6, 1e-10}}},
    {"cyanide_weak_base_1e30", {Mista, Anion::A, 1e30, 1.8e-5, {6.2e-10}}},
    {"ammonium_1e20", {Acida, Anion::A, 1e20, 1.8e-5, {}}},
    {"ammonium_1e50", {Acida, Anion::A, 1e50, 1.8e-5, {}}},
    {"neutralised_1e20", {Mista, Anion::A, 1e20, 1e-300, {1e-300}}},
};
class Huge : public testing::TestWithParam<HugeCase> {};
TEST_P(Huge, PhMatchesAnIndependentRoot) {
  const Input& in = GetParam().in;
  const Result r = solve(in);
  ASSERT_EQ(r.error, Error::None);
  EXPECT_NEAR(r.pH, static_cast<double>(referencePH(in)), 1e-4);
}
INSTANTIATE_TEST_SUITE_P(Table, Huge, testing::ValuesIn(kHuge),
                         [](const auto& i) { return std::string(i.param.name); });

// Up to the top of a double every salt type is computed the same way: a
// strong partner no longer stands in as a constant, which past about
// 1e146 mol/L either overflowed with [H+] or stayed strong no more, so
// sodium acetate was refused as too large from 5e145 mol/L (pH 82.222
// fits a double) while ammonium chloride computed to 1e280 and ammonium
// acetate to 1e307. Where [H+] falls below a double's normal range (an
// excess of base beyond about 4e293 mol/L: salts of acids with tiny
// constants) it is solved for from [OH-]: they were refused as out of
// range though their pH fits a double. [H+] and every species shown are
// checked digit by digit against the long-double root.
std::string referenceText(long double v) {
  char text[64];
  std::snprintf(text, sizeof text, "%.4Le", v);
  return text;
}

TEST(Solve, EverySaltTypeToTheTopOfADouble) {
  int belowNormal = 0;
  for (double c : {5e145, 1e146, 1e170, 1e250, 1e293, 1e295, 1e300, 1e305, 1e307, 1.7e308})
    for (const Input& in : {Input{Basica, Anion::A, c, 0, {1.8e-5}},
                            Input{Basica, Anion::A4, c, 0, {1e-2, 1e-3, 1e-6, 1e-10}},
                            Input{Acida, Anion::A, c, 1.8e-5, {}},
                            Input{Mista, Anion::A, c, 1.8e-5, {1.8e-5}},
                            Input{Basica, Anion::A, c, 0, {1e-300}},
                            Input{Basica, Anion::A2, c, 0, {1e-200, 1e-300}},
                            Input{Basica, Anion::HA, c, 0, {1e-2, 1e-305}},
                            Input{Basica, Anion::A3, c, 0, {1e-100, 1e-150, 1e-250}},
                            Input{Basica, Anion::A4, c, 0, {1e-5, 1e-100, 1e-200, 1e-300}},
                            Input{Mista, Anion::A, c, 1e290, {1e-300}},
                            Input{Mista, Anion::A2, c, 1e10, {1e-250, 1e-305}},
                            Input{Basica, Anion::A, c, 0, {2.3e-308}},
                            Input{Basica, Anion::A2, c, 0, {1e-300, 2.3e-308}},
                            Input{Basica, Anion::A3, c, 0, {1e-250, 1e-300, 2.3e-308}},
                            Input{Basica, Anion::A4, c, 0, {1e-290, 1e-300, 1e-305, 2.3e-308}},
                            Input{Mista, Anion::A, c, 1e300, {2.3e-308}}}) {
      std::ostringstream what;
      what << static_cast<int>(in.salt) << " anion " << static_cast<int>(in.anion) << " c " << c
           << " ka1 " << in.ka[0];
      const Result r = solve(in);
      const long double pH = referencePH(in);
      ASSERT_EQ(r.error, Error::None) << what.str();
      EXPECT_NEAR(r.pH, static_cast<double>(pH), 1e-9) << what.str();
      belowNormal += pH > 307.66L;
      // Only a cation total past the largest double is no amount.
      const bool totalHeld = static_cast<long double>(anionInfo(in.anion).charge) * c <=
                             std::numeric_limits<double>::max();
      EXPECT_EQ(r.held, totalHeld || in.salt == Acida) << what.str();
      // [H+] shown right, below the normal range too.
      const long double x = std::pow(10.0L, -pH);
      EXPECT_EQ(ionvestra::formatAmount(r.hydrogen, r.hydrogenLog10, "0.0000e+00"),
                referenceText(x))
          << what.str();
      // The cation and the free base from the root, where the total is held.
      if (totalHeld && in.salt != Acida) {
        const long double z = anionInfo(in.anion).charge;
        const long double kb = in.salt == Basica ? 0 : in.kb;  // 0: strong, all B+
        const long double kw = waterIonProduct;
        const long double cation = kb == 0 ? z * c : z * c * kb * x / (kb * x + kw);
        const long double neutral = kb == 0 ? 0 : z * c * kw / (kb * x + kw);
        EXPECT_EQ(ionvestra::formatPattern(r.cation, "0.0000e+00"), referenceText(cation))
            << what.str();
        if (neutral < 1e-39L)
          EXPECT_LT(r.baseNeutral, 1.01e-39) << what.str();
        else
          EXPECT_EQ(ionvestra::formatPattern(r.baseNeutral, "0.0000e+00"), referenceText(neutral))
              << what.str();
      }
      // The acid's species from the root by plain long-double shares.
      if (in.salt == Acida) continue;
      const int steps = anionInfo(in.anion).constants;
      long double t[5] = {}, d = 0, p = 1;
      for (int j = 0; j <= steps; ++j) {
        if (j > 0) p *= in.ka[static_cast<std::size_t>(j - 1)];
        d += t[j] = p * std::pow(x, static_cast<long double>(steps - j));
      }
      for (int j = 0; j <= steps; ++j) {
        const double shown = r.acid[static_cast<std::size_t>(j)];
        const long double amount = c * (t[j] / d);
        if (amount < 1e-39L) {
          EXPECT_LT(shown, 1.01e-39) << what.str() << " row " << j;
          continue;
        }
        EXPECT_EQ(ionvestra::formatPattern(shown, "0.0000e+00"), referenceText(amount))
            << what.str() << " row " << j;
      }
    }
  const Result acetate = solve(Input{Basica, Anion::A, 5e145, 0, {1.8e-5}});
  EXPECT_EQ(ionvestra::formatPattern(acetate.pH, "0.000"), "82.222");
  // The table reaches well below the normal range: [H+] down to 1e-322.
  EXPECT_GE(belowNormal, 25);
  // Sodium salt of an acid of Ka 1e-307 at 1e300 mol/L: [OH-] about
  // 3.16e296 mol/L, where [H+] is held by a double only as a subnormal.
  const Result tiny = solve(Input{Basica, Anion::A, 1e300, 0, {1e-307}});
  EXPECT_EQ(ionvestra::formatPattern(tiny.pH, "0.000"), "310.500");
  EXPECT_EQ(ionvestra::formatAmount(tiny.hydrogen, tiny.hydrogenLog10, "0.0000e+00"),
            "3.1628e-311");
  EXPECT_FALSE(std::isnormal(tiny.hydrogen));
}

// A concentration below a double's normal range is refused as a constant
// of that size is: 1e-310 was computed with, 1e-400 called null.
TEST(Solve, ConcentrationBelowTheNormalRange) {
  EXPECT_EQ(solve(Input{Basica, Anion::A, 1e-310, 0, {1.8e-5}}).error,
            Error::ConcentrationOutOfRange);
  EXPECT_TRUE(std::isnan(readConcentration("1", "-400")));
  EXPECT_TRUE(std::isnan(readConcentration("4.9", "-324")));
  EXPECT_EQ(solve(Input{Basica, Anion::A, readConcentration("1", "-400"), 0, {1.8e-5}}).error,
            Error::ConcentrationOutOfRange);
  EXPECT_EQ(solve(Input{Basica, Anion::A, 2.3e-308, 0, {1.8e-5}}).error, Error::None);
}

TEST(Solve, NegativeConstantsStillEnd) {
  for (double k : {-1.8e-5, -1.0, -1e10}) {
    const Result r = solve({Mista, Anion::A2, 0.1, k, {k, 1e-7}});
    EXPECT_LE(r.steps, 10000) << k;
  }
}

struct ReadCase {
  const char* name;
  const char* mantissa;
  const char* power;
  double value;
};
constexpr ReadCase kReads[] = {
    {"typed", "1.8", "-5", 1.8e-5},
    {"no_power", "1.8", "", 1.8},
    {"no_mantissa", "", "-5", 0},
    {"fractional_power", "2", "1.5", 20},
    {"power_beyond_range", "1", "400", outOfRangeConstant},
    {"power_below_range", "1", "-400", outOfRangeConstant},
    {"negative_mantissa", "-1.8", "-5", -1.8e-5},
    {"unreadable_power", "1.8", "x", 1.8},
    {"pasted_power_with_e", "1", "1e1", 1e10},
};
class ReadRow : public testing::TestWithParam<ReadCase> {};
TEST_P(ReadRow, ConstantAsCalculateReadsIt) {
  const auto& p = GetParam();
  const double k = readConstant(p.mantissa, p.power);
  if (std::isnan(p.value))
    EXPECT_TRUE(std::isnan(k));
  else
    EXPECT_DOUBLE_EQ(k, p.value);
}
INSTANTIATE_TEST_SUITE_P(Table, ReadRow, testing::ValuesIn(kReads),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(ReadRow, ConcentrationTakesThePowerAsTyped) {
  EXPECT_DOUBLE_EQ(readConcentration("1", "-1"), 0.1);
  EXPECT_DOUBLE_EQ(readConcentration("0.1", ""), 0.1);
  // Too large, not null: refused with its own message.
  EXPECT_EQ(readConcentration("1", "999"), HUGE_VAL);
}

}  // namespace

// --- At the edges of a double ------------------------------------------------
// Shares of a salt at 1e-300 mol/L: water sets pH 7, and HA is x/(x + Ka)
// of the anion; c times the plain terms underflowed and both showed 0.00%.
// A salt of 1e300 mol/L with Kb 1e-300 and Ka 1e-200 (refused before):
// B+ gives off C·Kb·x/Kw = 1e14·x of H+ and A- takes C·Ka/x = 1e100/x, so
// [H+] = 1e43. And constants in an order whose products leave a double.
TEST(Edge, SharesAndPhAtTheEdges) {
  {
    const Result r = solve({Basica, Anion::A, 1e-300, 0, {1.8e-5}});
    ASSERT_EQ(r.error, Error::None);
    EXPECT_EQ(ionvestra::formatPattern(r.acidShare[0], "0.00%"), "0.55%");
    EXPECT_EQ(ionvestra::formatPattern(r.acidShare[1], "0.00%"), "99.45%");
  }
  {
    const Result r = solve({Acida, Anion::A, 1e-300, 1.8e-5, {}});
    ASSERT_EQ(r.error, Error::None);
    EXPECT_EQ(ionvestra::formatPattern(r.baseNeutralShare, "0.00%"), "0.55%");
    EXPECT_EQ(ionvestra::formatPattern(r.cationShare, "0.00%"), "99.45%");
  }
  {
    const Result r = solve({Mista, Anion::A, 1e300, 1e-300, {1e-200}});
    ASSERT_EQ(r.error, Error::None);
    EXPECT_EQ(ionvestra::formatPattern(r.pH, "0.000"), "-43.000");
  }
  {
    // Ka2 = 1e300 after Ka1 = 1e-5: the ampholyte's products overflowed.
    const Result r = solve({Basica, Anion::HA, 0.1, 0, {1e-5, 1e300}});
    ASSERT_EQ(r.error, Error::None);
    // HA- gives its second proton at once: A2- and H+ at 0.1 mol/L.
    EXPECT_EQ(ionvestra::formatPattern(r.pH, "0.000"), "1.000");
  }
}

namespace edges {

using Real = long double;

// The salt's balance x + z·C·β = Kw/x + C·Σ j·αj bisected on ln x in long
// double (whose range holds every product of constants), with the model's stand-ins (a strong partner, absent steps)
// strong and absent at the salt's concentration as the model takes them.
Real referenceX(double c, double kb, const std::array<double, 4>& ka, int z) {
  const Real kw = waterIonProduct;
  const auto g = [&](Real x) {
    const auto [t, sum] = ionvestra::test::referenceTerms(ka, 4, x);
    // Where the cation is mostly charged, z·β − Σ j·αj = Σ (z − j)·αj −
    // z·(1 − β): the whole charges cancel exactly, as no sum of 1e39-sized
    // terms would in any precision. Elsewhere both sides are as given.
    const Real neutral = kw / (kb * x + kw);
    const Real beta = kb * x / (kb * x + kw);
    Real charge = 0;
    if (beta > 0.5) {
      for (int j = 0; j <= 4; ++j) charge += (z - j) * t[j] / sum;
      return x - kw / x + c * charge - z * static_cast<Real>(c) * neutral;
    }
    for (int j = 1; j <= 4; ++j) charge += j * t[j] / sum;
    return x - kw / x + z * static_cast<Real>(c) * beta - c * charge;
  };
  Real lo = std::log(static_cast<Real>(1e-320)), hi = std::log(static_cast<Real>(1e305));
  for (int i = 0; i < 300; ++i) {
    const Real mid = (lo + hi) / 2;
    (g(std::exp(mid)) > 0 ? hi : lo) = mid;
  }
  return std::exp((lo + hi) / 2);
}

// Salts of weak acids with constants of any size in any order, with a
// strong or a weak base, from 1e-300 to 1e100 mol/L.
TEST(Edge, RandomSaltsInAnyOrder) {
  std::mt19937_64 rng(30);
  std::uniform_real_distribution<double> power(-300.0, 300.0), cPower(-300.0, 100.0);
  const Anion anions[] = {Anion::A,   Anion::A2,  Anion::HA,   Anion::A3,  Anion::HA2,
                          Anion::H2A, Anion::A4, Anion::HA3, Anion::H2A2, Anion::H3A};
  for (int i = 0; i < 300; ++i) {
    Input in;
    in.salt = i % 2 ? Basica : Mista;
    in.anion = anions[i % 10];
    in.concentration = std::pow(10.0, cPower(rng));
    in.kb = std::pow(10.0, power(rng));
    for (double& k : in.ka) k = std::pow(10.0, power(rng));
    const Result r = solve(in);
    const AnionInfo info = anionInfo(in.anion);
    const double c = in.concentration;
    const double bound = 4.0 * c + 1.0;
    const double strong = std::max(strongConstant, 1e16 * bound);
    const double absent = std::min(absentConstant, 1e-16 * waterIonProduct / bound);
    std::array<double, 4> ka = in.ka;
    for (int j = info.constants; j < 4; ++j) ka[j] = absent;
    const double kb = in.salt == Basica ? strong : in.kb;
    const Real x = referenceX(c, kb, ka, info.charge);
    std::ostringstream what;
    what << i << " c=" << c << " kb=" << in.kb << " ka=" << in.ka[0] << "," << in.ka[1] << ","
         << in.ka[2] << "," << in.ka[3] << " anion " << static_cast<int>(in.anion);
    ASSERT_EQ(r.error, Error::None) << what.str();
    EXPECT_NEAR(r.pH, static_cast<double>(-std::log10(x)), 1e-9) << what.str();
  }
}

}  // namespace edges
