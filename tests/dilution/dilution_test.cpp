#include "dilution/dilution.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

#include "common/number_text.h"

namespace ionvestra::dilution {
namespace {

constexpr double kNaCl = 58.44;  // g/mol

// A solution of molarity 2 and 10 % w/w, density 1.1 (the relations do not
// tie them together here, so each case shows which one it uses).
struct CaseRow {
  const char* name;
  double v1, m1, v2, m2, c2, w2, water;  // given (0 = not)
  double w1, d1;
  int caseRun;
  double expV1, expM1, expV2, expM2, expC2, expWater;
};
constexpr CaseRow kCases[] = {
    {"initial_and_final_volume", 0.5, 0, 1, 0, 0, 0, 0, 10, 1.1, 1, 0.5, 0, 1, 1000, 1, 450},
    // The initial mass does not count once the initial volume is given.
    {"initial_volume_and_mass_with_final_volume", 0.5, 550, 1, 0, 0, 0, 0, 10, 1.1, 1, 0.5, 550, 1,
     1000, 1, 450},
    {"final_volume_and_concentration", 0, 0, 2, 0, 0.5, 5, 0, 10, 1.1, 2, 0.5, 550, 2, 2000, 0.5,
     1450},
    {"initial_volume_and_final_concentration", 0.25, 0, 0, 0, 0.5, 5, 0, 10, 1.1, 3, 0.25, 275, 1,
     1000, 0.5, 725},
    // A typed final mass is computed anew from the final volume.
    {"case3_replaces_typed_final_mass", 0.25, 0, 0, 1234, 0.5, 5, 0, 10, 1.1, 3, 0.25, 275, 1, 1000,
     0.5, 725},
    {"initial_volume_and_water", 0.5, 0, 0, 0, 0, 0, 450, 10, 1.1, 4, 0.5, 550, 1, 1000, 1, 450},
    {"final_mass_and_water", 0, 0, 0, 1000, 0, 0, 450, 10, 1.1, 5, 0.5, 550, 1, 1000,
     10 * 5.5 / kNaCl, 450},
    {"initial_volume_and_final_mass", 0.5, 0, 0, 1000, 0, 0, 0, 10, 1.1, 6, 0.5, 550, 1, 1000, 1,
     450},
    {"final_concentration_and_mass", 0, 0, 0, 2000, 0.5, 5, 0, 10, 1.1, 7, 0.5, 550, 2, 2000, 0.5,
     1450},
    {"final_concentration_and_water", 0, 0, 0, 0, 0.5, 5, 100, 10, 1, 8, 0.1, 100, 0.2, 200, 0.5,
     100},
    // Three of V1, V2, C2, W (a second click on the results) match no case.
    {"second_click_changes_nothing", 0.5, 0, 1, 0, 1, 5, 450, 10, 1.1, 0, 0.5, 0, 1, 0, 1, 450},
    {"final_volume_and_water_match_nothing", 0, 0, 1, 0, 0, 0, 450, 10, 1.1, 0, 0, 0, 1, 0, 0, 450},
};

class DilutionCase : public testing::TestWithParam<CaseRow> {};

TEST_P(DilutionCase, RunsTheCaseTheGivenQuantitiesForm) {
  const auto& p = GetParam();
  Solution s{.molarMass = kNaCl,
             .molarConc = 2,
             .wwPercent = p.w1,
             .density = p.d1,
             .volume = p.v1,
             .mass = p.m1};
  Dilution d{.density = 1, .volume = p.v2, .mass = p.m2, .conc = {}, .waterAdded = p.water};
  d.conc.molar = p.c2;
  d.conc.wwPercent = p.w2;
  const Outcome out = calculateDilution(s, d, {});
  // Values that match no case are refused, not passed over in silence.
  EXPECT_EQ(out.error, p.caseRun == 0 ? Error::NoCase : Error::None);
  EXPECT_EQ(out.caseRun, p.caseRun);
  EXPECT_NEAR(s.volume, p.expV1, 1e-9);
  EXPECT_NEAR(s.mass, p.expM1, 1e-9);
  EXPECT_NEAR(d.volume, p.expV2, 1e-9);
  EXPECT_NEAR(d.mass, p.expM2, 1e-9);
  EXPECT_NEAR(d.conc.molar, p.expC2, 1e-9);
  EXPECT_NEAR(d.waterAdded, p.expWater, 1e-9);
  // The solute follows the initial volume (it used to keep the moles of
  // the volume before).
  if (p.caseRun != 0) {
    EXPECT_NEAR(s.soluteMoles, 2 * p.expV1, 1e-12);
    EXPECT_NEAR(s.soluteMass, 2 * p.expV1 * kNaCl, 1e-9);
  }
  // Whatever a case computed fails every case on the next click (the
  // panel takes the results away before it, as no givens of it).
  if (p.caseRun != 0) {
    EXPECT_EQ(calculateDilution(s, d, {}).error, Error::NoCase);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, DilutionCase, testing::ValuesIn(kCases),
                         [](const auto& i) { return std::string(i.param.name); });

struct RefusalRow {
  const char* name;
  double pm, m1c, w1, d1;
  double v1, m1, v2, m2, c2, water;
  Error error;
  NoSolution why = NoSolution::none;
};
constexpr RefusalRow kRefusals[] = {
    // The first failing check wins: no formula before anything else.
    {"no_molar_mass", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, Error::NoMolarMass},
    {"no_concentration", kNaCl, 0, 0, 1, 0.5, 0, 1, 0, 0, 0, Error::NoConcentration},
    {"no_density", kNaCl, 2, 0, 0, 0.5, 0, 1, 0, 0, 0, Error::NoDensity},
    {"nothing_given", kNaCl, 2, 0, 1, 0, 0, 0, 0, 0, 0, Error::NeedTwoValues},
    {"initial_volume_alone", kNaCl, 2, 0, 1, 0.5, 0, 0, 0, 0, 0, Error::NeedTwoValues},
    {"initial_mass_alone", kNaCl, 2, 0, 1, 0, 500, 0, 0, 0, 0, Error::NeedTwoValues},
    {"final_volume_alone", kNaCl, 2, 0, 1, 0, 0, 1, 0, 0, 0, Error::NeedTwoValues},
    {"final_mass_alone", kNaCl, 2, 0, 1, 0, 0, 0, 1000, 0, 0, Error::NeedTwoValues},
    {"final_concentration_alone", kNaCl, 2, 0, 1, 0, 0, 0, 0, 1, 0, Error::NeedTwoValues},
    {"water_alone", kNaCl, 2, 0, 1, 0, 0, 0, 0, 0, 100, Error::NeedTwoValues},
    {"initial_volume_and_mass_only", kNaCl, 2, 0, 1, 0.5, 500, 0, 0, 0, 0, Error::NeedTwoValues},
    {"final_volume_and_mass_only", kNaCl, 2, 0, 1, 0, 0, 1, 1000, 0, 0, Error::NeedTwoValues},
    // What divides by zero asks for a solution that cannot be, and says
    // why: no final mass after taking away as much water as the whole
    // solution's mass (case 4), and the initial % w/w again after water
    // added (case 8), which showed an infinite initial mass and then was
    // said to divide by zero.
    {"water_cancels_the_initial_mass", kNaCl, 2, 10, 1.1, 0.5, 0, 0, 0, 0, -550,
     Error::NoSuchResult, NoSolution::waterTakenBeyond},
    {"final_ww_equals_initial", kNaCl, 2, 5, 1, 0, 0, 0, 0, 0.5, 100, Error::NoSuchResult,
     NoSolution::keptWithWater},
    // Without a final % w/w there is nothing to compare: still no value.
    {"final_ww_unknown_with_water", kNaCl, 2, 5, 1, 0, 0, 0, 0, 0.5, 100, Error::Undefined},
};

// A calculation refused with `error` before any case runs, the solution
// and the dilution left as given.
void expectRefusedAsGiven(Solution& s, Dilution& d, const Limits& limits, Error error,
                          NoSolution why = NoSolution::none) {
  const Solution s0 = s;
  const Dilution d0 = d;
  const Outcome out = calculateDilution(s, d, {}, limits);
  EXPECT_EQ(out.error, error);
  EXPECT_EQ(out.why, why);
  EXPECT_EQ(out.caseRun, 0);
  EXPECT_EQ(s.volume, s0.volume);
  EXPECT_EQ(s.mass, s0.mass);
  EXPECT_EQ(d.volume, d0.volume);
  EXPECT_EQ(d.mass, d0.mass);
  EXPECT_EQ(d.waterAdded, d0.waterAdded);
  EXPECT_EQ(d.density, d0.density);
}

class DilutionRefusal : public testing::TestWithParam<RefusalRow> {};

TEST_P(DilutionRefusal, ChangesNothing) {
  const auto& p = GetParam();
  Solution s{.molarMass = p.pm,
             .molarConc = p.m1c,
             .wwPercent = p.w1,
             .density = p.d1,
             .volume = p.v1,
             .mass = p.m1};
  Dilution d{.density = 1, .volume = p.v2, .mass = p.m2, .conc = {}, .waterAdded = p.water};
  d.conc.molar = p.c2;
  d.conc.wwPercent = p.c2 == 0 || p.error == Error::Undefined ? 0 : 5;
  expectRefusedAsGiven(s, d, {}, p.error, p.why);
}

INSTANTIATE_TEST_SUITE_P(Table, DilutionRefusal, testing::ValuesIn(kRefusals),
                         [](const auto& i) { return std::string(i.param.name); });

// A concentration no solution has, given to the dilution (its final one,
// typed in any kind, or the solution's above), or a value outside the range
// of a double, is refused with its own error before any case runs, and
// nothing changes. A result outside the range is refused too. 50 mol/L of
// NaCl showed a final volume, mass and a negative water added; 1e308 mol/L
// was said to divide by zero.
struct ImpossibleRow {
  const char* name;
  Kind kind;
  double typed;                // the final concentration, in `kind`; 0: none
  double m1c, w1, x1, d1, v1;  // the solution above
  double v2, m2, water;        // the dilution's other quantities
  Limits limits;
  Error error;
};
const double kInf = std::numeric_limits<double>::infinity();
// clang-format off
const ImpossibleRow kImpossible[] = {
    {"molarity_50", Kind::Molarity, 50, 1, 5.5, 0, 1, 0.1, 0, 0, 0, {}, Error::NoSuchSolution},
    {"molarity_1e308", Kind::Molarity, 1e308, 1, 5.5, 0, 1, 0.1, 0, 0, 0, {},
     Error::NoSuchSolution},
    {"ww_150", Kind::WwPercent, 150, 1, 5.5, 0, 1, 0.1, 0, 0, 0, {}, Error::NoSuchSolution},
    {"mole_fraction_1_5", Kind::MoleFraction, 1.5, 1, 5.5, 0, 1, 0.1, 0, 0, 0, {},
     Error::NoSuchSolution},
    {"grams_per_litre_beyond_pure", Kind::MassConc, 1200, 1, 5.5, 0, 1, 0, 1, 0, 0,
     {.pureMolarity = 18.66}, Error::NoSuchSolution},
    {"molarity_beyond_pure", Kind::Molarity, 20, 1, 5.5, 0, 1, 0, 0, 1000, 0,
     {.pureMolarity = 18.66}, Error::NoSuchSolution},
    // The solution above.
    {"initial_ww_150", Kind::Molarity, 0.5, 0, 150, 0, 1, 0.1, 0, 0, 0, {}, Error::NoSuchSolution},
    {"initial_molarity_50", Kind::Molarity, 0.5, 50, 0, 0, 1, 0.1, 0, 0, 0, {},
     Error::NoSuchSolution},
    {"initial_mole_fraction_1_2", Kind::Molarity, 0.5, 0, 0, 1.2, 1, 0.1, 0, 0, 0, {},
     Error::NoSuchSolution},
    // Outside the range, typed.
    {"typed_past_range", Kind::Molarity, 0, 1, 5.5, 0, 1, 0.1, 1, 0, 0, {.typedPastRange = true},
     Error::BeyondRange},
    {"final_volume_infinite", Kind::Molarity, 0, 1, 5.5, 0, 1, 0.1, kInf, 0, 0, {},
     Error::BeyondRange},
    {"final_volume_below_range", Kind::Molarity, 0, 1, 5.5, 0, 1, 0.1, 1e-320, 0, 0, {},
     Error::BeyondRange},
    {"water_below_range", Kind::Molarity, 0, 1, 5.5, 0, 1, 0.1, 0, 0, 4e-310, {},
     Error::BeyondRange},
    // Results outside the range: 1e-600 mol/L, 1e600, an initial volume of
    // 1e-400 L, a final volume below the range.
    {"final_molarity_underflows", Kind::Molarity, 0, 1, 5.5, 0, 1, 1e-300, 1e300, 0, 0, {},
     Error::BeyondRange},
    {"final_molarity_overflows", Kind::Molarity, 0, 1, 5.5, 0, 1, 1e300, 1e-10, 0, 0, {},
     Error::BeyondRange},
    {"initial_volume_underflows", Kind::Molarity, 1e-200, 1, 5.5, 0, 1, 0, 1e-200, 0, 0, {},
     Error::BeyondRange},
    {"final_volume_below_range_from_mass", Kind::Molarity, 0.5, 1, 5.5, 0, 1, 0, 0, 1e-306, 0, {},
     Error::BeyondRange},
};
// clang-format on
class DilutionImpossible : public testing::TestWithParam<ImpossibleRow> {};
TEST_P(DilutionImpossible, IsRefusedAndChangesNothing) {
  const auto& p = GetParam();
  Solution s{.molarMass = kNaCl,
             .molarConc = p.m1c,
             .wwPercent = p.w1,
             .density = p.d1,
             .volume = p.v1,
             .moleFraction = p.x1};
  Dilution d{.density = 1, .volume = p.v2, .mass = p.m2, .conc = {}, .waterAdded = p.water};
  if (p.typed != 0) (void)convertEntry(p.kind, p.typed, kNaCl, d.density, d.conc, {});
  // A concentration no solution has is told as that.
  expectRefusedAsGiven(s, d, p.limits, p.error,
                       p.error == Error::NoSuchSolution ? NoSolution::tooConcentrated
                                                        : NoSolution::none);
}
INSTANTIATE_TEST_SUITE_P(Table, DilutionImpossible, testing::ValuesIn(kImpossible),
                         [](const auto& i) { return std::string(i.param.name); });

// The initial and final solutions two givens make, by balances of solute
// and mass written here: the solute comes from the initial volume at its
// molarity (or from the final volume at the final molarity), the final
// mass from the final volume at the final density, or from the initial
// mass plus the water added; the initial mass is the final less the water.
// Long double, in g and L.
struct Givens {
  int caseRun;  // which pair: 1 V1 V2, 2 V2 C2, 3 V1 C2, 4 V1 W, 5 m2 W, 6 V1 m2, 7 C2 m2, 8 C2 W
  double v1, v2, m2, c2, water;
};
struct Final {
  long double solute = 0, mass = 0, volume = 0;  // g, g, L
  long double initialMass = 0;                   // g
};
Final finalSolution(const Givens& g, double pm, double m1c, double d1, double d2) {
  const long double w1 = m1c * pm / (10.0L * d1);  // % w/w of the solution above
  const long double initialMass = 1000.0L * g.v1 * d1;
  Final f;
  switch (g.caseRun) {
    case 1:
    case 4:
    case 6:
      f.solute = static_cast<long double>(m1c) * g.v1 * pm;
      f.mass = g.caseRun == 1 ? 1000.0L * g.v2 * d2 : g.caseRun == 4 ? initialMass + g.water : g.m2;
      f.volume = g.caseRun == 1 ? g.v2 : f.mass / (1000.0L * d2);
      break;
    case 2:
      f.solute = static_cast<long double>(g.c2) * g.v2 * pm;
      f.mass = 1000.0L * g.v2 * d2;
      f.volume = g.v2;
      break;
    case 3:
      f.solute = static_cast<long double>(m1c) * g.v1 * pm;
      f.volume = static_cast<long double>(m1c) * g.v1 / g.c2;
      f.mass = 1000.0L * f.volume * d2;
      break;
    case 5:
      f.solute = w1 * (g.m2 - static_cast<long double>(g.water)) / 100;
      f.mass = g.m2;
      f.volume = f.mass / (1000.0L * d2);
      break;
    case 7:
      f.mass = g.m2;
      f.volume = f.mass / (1000.0L * d2);
      f.solute = g.c2 * f.volume * pm;
      break;
    case 8: {
      // w1 m1 = w2 (m1 + W): the solute the water does not change.
      const long double w2 = g.c2 * pm / (10.0L * d2);
      const long double m1 = g.water * w2 / (w1 - w2);
      f.solute = w1 * m1 / 100;
      f.mass = m1 + g.water;
      f.volume = f.mass / (1000.0L * d2);
      break;
    }
  }
  switch (g.caseRun) {
    case 1:
    case 3:
    case 4:
    case 6:
      f.initialMass = initialMass;
      break;
    case 2:
    case 7:
      // The initial volume that holds the solute.
      f.initialMass = 1000.0L * d1 * f.solute / (static_cast<long double>(m1c) * pm);
      break;
    default:
      f.initialMass = f.mass - g.water;
  }
  return f;
}

// By the balances, for givens none of which is negative but the water:
// an initial or final solution of no mass or volume (a concentration
// raised by adding water, lowered by taking it away, or more water added
// than the final mass), heavier in solute than in all (with the tables'
// own rounding of the pure solute), or more solute in a litre than the
// pure solute.
bool impossible(const Final& f, double pm, double pure) {
  if (!(f.initialMass > 0 && f.mass > 0 && f.volume > 0)) return true;
  return f.solute > f.mass * (1 + 1e-4L) || f.solute / (pm * f.volume) > pure * (1 + 1e-4L);
}

// Why no solution is what the givens ask for, told from the compositions
// and the water alone: water added and a final % w/w above the initial
// one, or water taken away and one below it; water added as heavy as the
// final solution, or heavier; more water taken away than the initial
// solution holds (its mass less its solute). Anything else asks for a
// final solution too concentrated.
NoSolution reasonByBalances(const Givens& g, const Final& f, double pm, double m1c, double d1,
                            double d2) {
  if (g.caseRun != 4 && g.caseRun != 5 && g.caseRun != 8) return NoSolution::tooConcentrated;
  const long double w1 = m1c * pm / (10.0L * d1);
  if (g.caseRun == 8) {
    const long double w2 = g.c2 * pm / (10.0L * d2);
    if (g.water > 0 && w2 > w1) return NoSolution::raisedByAddingWater;
    if (g.water < 0 && w2 < w1) return NoSolution::loweredByTakingWater;
  }
  if (g.caseRun == 5 && g.water >= g.m2) return NoSolution::waterBeyondFinalMass;
  const long double initialWater = f.initialMass * (1 - w1 / 100);
  if (g.water < 0 && -g.water >= initialWater) return NoSolution::waterTakenBeyond;
  return NoSolution::tooConcentrated;
}

Dilution dilutionOf(const Givens& g, double pm, double d2) {
  Dilution d{.density = d2, .volume = 0, .mass = 0, .conc = {}, .waterAdded = 0};
  if (g.caseRun == 1 || g.caseRun == 2) d.volume = g.v2;
  if (g.caseRun == 5 || g.caseRun == 6 || g.caseRun == 7) d.mass = g.m2;
  if (g.caseRun == 4 || g.caseRun == 5 || g.caseRun == 8) d.waterAdded = g.water;
  if (g.caseRun == 2 || g.caseRun == 3 || g.caseRun == 7 || g.caseRun == 8)
    (void)convertEntry(Kind::Molarity, g.c2, pm, d.density, d.conc, {});
  return d;
}

// The solution above at molarity `m1c` and density `d1`, its % w/w to
// match, `v1` litres of it taken (0: none given).
Solution solutionAbove(double m1c, double d1, double v1) {
  return {.molarMass = kNaCl,
          .molarConc = m1c,
          .wwPercent = m1c * kNaCl / (10 * d1),
          .density = d1,
          .volume = v1};
}

// A value shown against the balances, to the digits a double keeps.
bool agrees(long double shown, long double balance) {
  return std::fabs(shown - balance) <=
         1e-9L * std::fmax(std::fabs(shown), std::fabs(balance)) + 1e-12L;
}

// Two values of any pair that make a final solution none can be are
// refused, as a final concentration no solution has is, and nothing
// changes. 0.5 mol/L taken from 1 L to 1 mL showed a final mass of 18.6 g
// at a density extrapolated to 500 mol/L and -1000 g of water added.
struct NoSuchRow {
  const char* name;
  Givens givens;
  double m1c, d1, d2;
  double pure;  // the pure solute's molarity, where the tables know it
  Error error;
  NoSolution why;  // as the balances and the givens tell it (reasonByBalances)
};
const double kNone = std::numeric_limits<double>::infinity();
// clang-format off
const NoSuchRow kNoSuch[] = {
    {"final_volume_a_millilitre", {1, 1, 0.001, 0, 0, 0}, 0.5, 1.02, 1, kNone, Error::NoSuchResult, NoSolution::tooConcentrated},
    {"final_volume_at_an_extrapolated_density", {1, 1, 0.001, 0, 0, 0}, 0.5, 1.02, 18.5578, kNone,
     Error::NoSuchResult, NoSolution::tooConcentrated},
    {"final_density_typed_below_the_solute", {1, 0.1, 1, 0, 0, 0}, 2, 1.07, 0.001, kNone,
     Error::NoSuchResult, NoSolution::tooConcentrated},
    {"final_volume_beyond_the_pure_solute", {1, 1, 0.1, 0, 0, 0}, 2, 1.07, 2, 18.66,
     Error::NoSuchResult, NoSolution::tooConcentrated},
    {"water_taken_beyond_the_solvent", {4, 0.1, 0, 0, 0, -100}, 2, 1.07, 1, kNone,
     Error::NoSuchResult, NoSolution::waterTakenBeyond},
    {"water_taken_beyond_the_solution", {4, 0.1, 0, 0, 0, -200}, 2, 1.07, 1, kNone,
     Error::NoSuchResult, NoSolution::waterTakenBeyond},
    {"final_mass_after_water_taken", {5, 0, 0, 100, 0, -900}, 2, 1.07, 1, kNone,
     Error::NoSuchResult, NoSolution::waterTakenBeyond},
    {"final_mass_lighter_than_the_solute", {6, 0.1, 0, 10, 0, 0}, 2, 1.07, 1, kNone,
     Error::NoSuchResult, NoSolution::tooConcentrated},
    // An initial solution of negative mass, or none: 10.9 % raised to
    // 21.3 % by adding water, lowered to 5.6 % by taking it away, and more
    // water added than the final mass, or all of it.
    {"water_added_raising_the_concentration", {8, 0, 0, 0, 4, 100}, 2, 1.07, 1.1, kNone,
     Error::NoSuchResult, NoSolution::raisedByAddingWater},
    {"water_taken_lowering_the_concentration", {8, 0, 0, 0, 1, -100}, 2, 1.07, 1.04, kNone,
     Error::NoSuchResult, NoSolution::loweredByTakingWater},
    {"water_added_beyond_the_final_mass", {5, 0, 0, 100, 0, 150}, 2, 1.07, 1, kNone,
     Error::NoSuchResult, NoSolution::waterBeyondFinalMass},
    {"water_added_all_the_final_mass", {5, 0, 0, 100, 0, 100}, 2, 1.07, 1, kNone,
     Error::NoSuchResult, NoSolution::waterBeyondFinalMass},
    // With a final concentration given, the concentration itself is none.
    {"final_volume_and_concentration", {2, 0, 1, 0, 50, 0}, 2, 1.07, 1, kNone,
     Error::NoSuchSolution, NoSolution::tooConcentrated},
    {"initial_volume_and_concentration", {3, 0.1, 0, 0, 50, 0}, 2, 1.07, 1, kNone,
     Error::NoSuchSolution, NoSolution::tooConcentrated},
    {"concentration_and_final_mass", {7, 0, 0, 100, 50, 0}, 2, 1.07, 1, kNone,
     Error::NoSuchSolution, NoSolution::tooConcentrated},
    {"concentration_and_water", {8, 0, 0, 0, 50, -100}, 2, 1.07, 1, kNone, Error::NoSuchSolution, NoSolution::tooConcentrated},
    {"concentration_beyond_the_pure_solute", {3, 0.1, 0, 0, 20, 0}, 2, 1.07, 2, 18.66,
     Error::NoSuchSolution, NoSolution::tooConcentrated},
};
// clang-format on
class NoSuchResult : public testing::TestWithParam<NoSuchRow> {};
TEST_P(NoSuchResult, IsRefusedAndChangesNothing) {
  const auto& p = GetParam();
  const Final f = finalSolution(p.givens, kNaCl, p.m1c, p.d1, p.d2);
  // The balances say no solution is this.
  ASSERT_TRUE(impossible(f, kNaCl, p.pure))
      << static_cast<double>(f.solute) << " g in " << static_cast<double>(f.mass) << " g";
  Solution s = solutionAbove(p.m1c, p.d1, p.givens.v1);
  Dilution d = dilutionOf(p.givens, kNaCl, p.d2);
  const Limits limits{.pureMolarity = p.pure};
  // A final concentration typed that no solution has is that, whatever
  // the water.
  ASSERT_EQ(p.error == Error::NoSuchSolution ? NoSolution::tooConcentrated
                                             : reasonByBalances(p.givens, f, kNaCl, p.m1c, p.d1,
                                                                p.d2),
            p.why);
  EXPECT_EQ(givesNoSuchResult(s, d, {}, limits),
            p.error == Error::NoSuchResult ? p.why : NoSolution::none);
  expectRefusedAsGiven(s, d, limits, p.error, p.why);
}
INSTANTIATE_TEST_SUITE_P(Table, NoSuchResult, testing::ValuesIn(kNoSuch),
                         [](const auto& i) { return std::string(i.param.name); });

// What stays a solution is shown as the balances make it: water taken
// away within what the solution holds, a final mass heavier than the
// solute, a concentration raised by taking water.
struct KeptRow {
  const char* name;
  Givens givens;
  double m1c, d1, d2;
};
// clang-format off
const KeptRow kKept[] = {
    {"water_taken_within_the_solution", {4, 0.1, 0, 0, 0, -50}, 2, 1.07, 1},
    {"final_mass_with_water_taken", {5, 0, 0, 100, 0, -50}, 2, 1.07, 1},
    {"final_mass_above_the_water_added", {5, 0, 0, 100, 0, 99}, 2, 1.07, 1},
    {"final_mass_below_the_initial", {6, 0.1, 0, 50, 0, 0}, 2, 1.07, 1},
    {"concentration_raised_by_volume", {3, 0.1, 0, 0, 3, 0}, 2, 1.07, 1.1},
    {"water_taken_raising_the_concentration", {8, 0, 0, 0, 4, -50}, 2, 1.07, 1.1},
    {"water_added_lowering_the_concentration", {8, 0, 0, 0, 1, 50}, 2, 1.07, 1.04},
};
// clang-format on
class KeptResult : public testing::TestWithParam<KeptRow> {};
TEST_P(KeptResult, ShowsWhatTheBalancesMake) {
  const auto& p = GetParam();
  const Final f = finalSolution(p.givens, kNaCl, p.m1c, p.d1, p.d2);
  ASSERT_FALSE(impossible(f, kNaCl, kNone));
  Solution s = solutionAbove(p.m1c, p.d1, p.givens.v1);
  Dilution d = dilutionOf(p.givens, kNaCl, p.d2);
  EXPECT_EQ(givesNoSuchResult(s, d, {}), NoSolution::none);
  const Outcome out = calculateDilution(s, d, {});
  ASSERT_EQ(out.error, Error::None);
  EXPECT_EQ(out.caseRun, p.givens.caseRun);
  EXPECT_TRUE(agrees(d.mass, f.mass)) << d.mass << " vs " << static_cast<double>(f.mass);
  EXPECT_TRUE(agrees(d.volume, f.volume)) << d.volume;
  EXPECT_TRUE(agrees(1000.0L * s.volume * p.d1, f.initialMass)) << s.volume;
  EXPECT_TRUE(agrees(s.soluteMass, f.solute)) << s.soluteMass;
  EXPECT_TRUE(agrees(d.waterAdded, f.mass - f.initialMass)) << d.waterAdded;
}
INSTANTIATE_TEST_SUITE_P(Table, KeptResult, testing::ValuesIn(kKept),
                         [](const auto& i) { return std::string(i.param.name); });

// Random pairs of givens, at random sizes, final densities and pure
// solutes, the water added either way: a dilution the balances call
// impossible is refused with nothing changed; any other runs its case,
// and what it shows keeps the balances (the final mass, the solute, the
// water added) and is a solution: its initial and final masses and
// volumes above 0.
TEST(NoSuchResult, RandomDilutionsKeepTheBalances) {
  std::mt19937 rng(46);
  std::uniform_real_distribution<double> unit(0, 1);
  const auto logUniform = [&](double lo, double hi) {
    return std::pow(10.0, lo + (hi - lo) * unit(rng));
  };
  int refused = 0, refusedResults = 0, refusedNoMass = 0, diluted = 0, waterTaken = 0;
  for (int round = 0; round < 4000; ++round) {
    const double m1c = 0.1 + 4.9 * unit(rng);
    const double d1 = 1 + 0.04 * m1c;
    const double d2 = rng() % 2 == 0 ? 1.0 : 0.5 + unit(rng);
    const double pure = rng() % 3 == 0 ? 18.66 : kNone;
    Givens g{1 + static_cast<int>(rng() % 8),
             logUniform(-3, 0),
             logUniform(-4, 0.5),
             logUniform(-1, 3.5),
             logUniform(-3, 1.5),
             (rng() % 2 == 0 ? -1 : 1) * logUniform(0, 3)};
    const Final f = finalSolution(g, kNaCl, m1c, d1, d2);
    // A hair from the edge either answer is right.
    if (f.solute > 0 && f.mass > 0 && std::fabs(f.solute / f.mass - 1) < 1e-3L) continue;
    if (f.solute > 0 && std::fabs(f.solute / (kNaCl * f.volume) / pure - 1) < 1e-3L) continue;
    const bool concTyped = g.caseRun == 2 || g.caseRun == 3 || g.caseRun == 7 || g.caseRun == 8;
    const long double typedWw = g.c2 * kNaCl / (10.0L * d2);
    if (concTyped && std::fabs(typedWw / 100 - 1) < 1e-3L) continue;
    Solution s = solutionAbove(
        m1c, d1, g.caseRun == 1 || g.caseRun == 3 || g.caseRun == 4 || g.caseRun == 6 ? g.v1 : 0);
    Dilution d = dilutionOf(g, kNaCl, d2);
    const Solution s0 = s;
    const Dilution d0 = d;
    const Outcome out = calculateDilution(s, d, {}, {.pureMolarity = pure});
    const std::string what = "case " + std::to_string(g.caseRun) + " M1 " + std::to_string(m1c) +
                             " d2 " + std::to_string(d2) + " V1 " + std::to_string(g.v1) + " V2 " +
                             std::to_string(g.v2) + " m2 " + std::to_string(g.m2) + " C2 " +
                             std::to_string(g.c2) + " W " + std::to_string(g.water);
    const bool typedNone = concTyped && (typedWw > 100 || g.c2 > pure);
    if (typedNone || impossible(f, kNaCl, pure)) {
      ++refused;
      refusedResults += out.error == Error::NoSuchResult;
      refusedNoMass += !(f.initialMass > 0 && f.mass > 0);
      EXPECT_TRUE(out.error == Error::NoSuchResult || out.error == Error::NoSuchSolution) << what;
      // And says why, as the balances tell it.
      EXPECT_EQ(out.why, typedNone ? NoSolution::tooConcentrated
                                   : reasonByBalances(g, f, kNaCl, m1c, d1, d2))
          << what;
      EXPECT_EQ(d.mass, d0.mass) << what;
      EXPECT_EQ(d.volume, d0.volume) << what;
      EXPECT_EQ(d.waterAdded, d0.waterAdded) << what;
      EXPECT_EQ(s.volume, s0.volume) << what;
      continue;
    }
    ++diluted;
    ASSERT_EQ(out.error, Error::None) << what;
    ASSERT_EQ(out.caseRun, g.caseRun) << what;
    EXPECT_TRUE(agrees(d.mass, f.mass)) << what << " m2 " << d.mass;
    EXPECT_TRUE(agrees(s.soluteMass, f.solute)) << what << " solute " << s.soluteMass;
    EXPECT_TRUE(agrees(d.mass, 1000.0L * s.volume * d1 + d.waterAdded)) << what;
    EXPECT_TRUE(agrees(static_cast<long double>(m1c) * s.volume, f.solute / kNaCl)) << what;
    // The initial mass is that of the initial volume (case 1 leaves the
    // solution's own mass as it was).
    const long double m1 = 1000.0L * s.volume * d1;
    EXPECT_TRUE(agrees(m1, f.initialMass)) << what << " V1 " << s.volume;
    EXPECT_TRUE(s.volume > 0 && d.volume > 0 && d.mass > 0)
        << what << " V1 " << s.volume << " V2 " << d.volume << " m2 " << d.mass;
    waterTaken += d.waterAdded < 0;
  }
  EXPECT_GT(refused, 500);
  EXPECT_GT(refusedResults, 300);
  EXPECT_GT(refusedNoMass, 200);
  EXPECT_GT(diluted, 500);
  EXPECT_GT(waterTaken, 200);
  std::printf("refused %d (%d by their result, %d of no mass), diluted %d (%d taking water)\n",
              refused, refusedResults, refusedNoMass, diluted, waterTaken);
}

// Random dilutions whose givens are of either sign, or 0: the solution
// above (molarity, density, initial volume), the final volume, mass,
// concentration and density, and the water added. A value below 0 (the
// water added aside: taking water away is one) is refused whole, naming
// the first of them as the checks read them: the initial volume, the
// solution's density, its concentration, the final volume, mass, density
// and concentration; a pair with a 0 in it is one value given; every
// other is judged by the balances above, and what is diluted keeps them.
TEST(NegativeGiven, RandomDilutionsOfEitherSign) {
  std::mt19937 rng(57);
  std::uniform_real_distribution<double> unit(0, 1);
  const auto logUniform = [&](double lo, double hi) {
    return std::pow(10.0, lo + (hi - lo) * unit(rng));
  };
  // Mostly positive; now and then below 0 or 0.
  const auto signed_ = [&](double v, int negativeOneIn, int zeroOneIn) {
    if (rng() % static_cast<unsigned>(zeroOneIn) == 0) return 0.0;
    return rng() % static_cast<unsigned>(negativeOneIn) == 0 ? -v : v;
  };
  int negatives = 0, single = 0, refused = 0, diluted = 0;
  for (int round = 0; round < 3000; ++round) {
    const double m1c = signed_(0.1 + 4.9 * unit(rng), 10, 1000000);
    const double d1 = signed_(1 + 0.04 * std::fabs(m1c), 12, 1000000);
    const double d2 = signed_(rng() % 2 == 0 ? 1.0 : 0.5 + unit(rng), 12, 1000000);
    const Givens g{1 + static_cast<int>(rng() % 8),
                   signed_(logUniform(-3, 0), 6, 12),
                   signed_(logUniform(-4, 0.5), 6, 12),
                   signed_(logUniform(-1, 3.5), 6, 12),
                   signed_(logUniform(-3, 1.5), 6, 12),
                   (rng() % 2 == 0 ? -1 : 1) * logUniform(0, 3)};
    const bool usesV1 = g.caseRun == 1 || g.caseRun == 3 || g.caseRun == 4 || g.caseRun == 6;
    const bool usesV2 = g.caseRun == 1 || g.caseRun == 2;
    const bool usesM2 = g.caseRun == 5 || g.caseRun == 6 || g.caseRun == 7;
    const bool usesC2 = g.caseRun == 2 || g.caseRun == 3 || g.caseRun == 7 || g.caseRun == 8;
    const double v1 = usesV1 ? g.v1 : 0;
    Solution s = solutionAbove(m1c, d1, v1);
    Dilution d = dilutionOf(g, kNaCl, d2);
    const Solution s0 = s;
    const Dilution d0 = d;
    const Outcome out = calculateDilution(s, d, {});
    const std::string what = "case " + std::to_string(g.caseRun) + " M1 " + std::to_string(m1c) +
                             " d1 " + std::to_string(d1) + " d2 " + std::to_string(d2) + " V1 " +
                             std::to_string(g.v1) + " V2 " + std::to_string(g.v2) + " m2 " +
                             std::to_string(g.m2) + " C2 " + std::to_string(g.c2);
    const Negative negative = v1 < 0                   ? Negative::initialVolume
                              : d1 < 0                 ? Negative::initialDensity
                              : m1c < 0                ? Negative::initialConcentration
                              : usesV2 && g.v2 < 0     ? Negative::finalVolume
                              : usesM2 && g.m2 < 0     ? Negative::finalMass
                              : d2 < 0                 ? Negative::finalDensity
                              : usesC2 && g.c2 < 0     ? Negative::finalConcentration
                                                       : Negative::none;
    if (negative != Negative::none) {
      ++negatives;
      EXPECT_EQ(out.error, Error::NegativeGiven) << what;
      EXPECT_EQ(out.negative, negative) << what;
    } else {
      const bool zeroInPair = (usesV1 && g.v1 == 0) || (usesV2 && g.v2 == 0) ||
                              (usesM2 && g.m2 == 0) || (usesC2 && g.c2 == 0);
      const long double typedWw = g.c2 * kNaCl / (10.0L * d2);
      if (usesC2 && g.c2 != 0 && std::fabs(typedWw / 100 - 1) < 1e-3L) continue;
      if (zeroInPair) {
        ++single;
        // A final concentration no solution has is told before the count.
        EXPECT_EQ(out.error, usesC2 && g.c2 != 0 && typedWw > 100 ? Error::NoSuchSolution
                                                                  : Error::NeedTwoValues)
            << what;
      } else {
        const Final f = finalSolution(g, kNaCl, m1c, d1, d2);
        if (f.solute > 0 && f.mass > 0 && std::fabs(f.solute / f.mass - 1) < 1e-3L) continue;
        if ((usesC2 && typedWw > 100) || impossible(f, kNaCl, kNone)) {
          ++refused;
          EXPECT_TRUE(out.error == Error::NoSuchResult || out.error == Error::NoSuchSolution)
              << what;
        } else {
          ++diluted;
          ASSERT_EQ(out.error, Error::None) << what;
          EXPECT_TRUE(agrees(d.mass, f.mass)) << what;
          EXPECT_TRUE(agrees(s.soluteMass, f.solute)) << what;
          EXPECT_TRUE(agrees(1000.0L * s.volume * d1, f.initialMass)) << what;
          continue;
        }
      }
    }
    // Refused: nothing changed.
    EXPECT_EQ(d.mass, d0.mass) << what;
    EXPECT_EQ(d.volume, d0.volume) << what;
    EXPECT_EQ(d.waterAdded, d0.waterAdded) << what;
    EXPECT_EQ(d.density, d0.density) << what;
    EXPECT_EQ(s.volume, s0.volume) << what;
    EXPECT_EQ(s.mass, s0.mass) << what;
  }
  EXPECT_GT(negatives, 1000);
  EXPECT_GT(single, 100);
  EXPECT_GT(refused, 100);
  EXPECT_GT(diluted, 300);
  std::printf("refused %d with a value below 0, %d with one value, %d by the balances; %d diluted\n",
              negatives, single, refused, diluted);
}

// Shown kinds below the normal range are out of range, never 0.
TEST(Display, BelowTheNormalRangeIsOutOfRange) {
  Concentrations c{.molar = 1e-310, .massConc = 5.8e-309, .wwPercent = 5e-310};
  EXPECT_EQ(unshown(Kind::Molarity, c), Unshown::beyondRange);
  c = {.molar = 1e-300, .massConc = 5.8e-299, .wwPercent = 5e-300, .molal = 1e-300,
       .moleFraction = 1.8e-310};
  EXPECT_EQ(unshown(Kind::MoleFraction, c), Unshown::beyondRange);
  EXPECT_EQ(unshown(Kind::Molality, c), Unshown::none);
}

TEST(Dilution, WorkedExampleSetsEveryKindOfTheFinalConcentration) {
  Solution s{.molarMass = kNaCl, .molarConc = 2, .density = 1.07, .volume = 0.5};
  Dilution d{.density = 1, .volume = 1, .conc = {}};
  const Outcome out = calculateDilution(s, d, {});
  ASSERT_EQ(out.caseRun, 1);
  EXPECT_DOUBLE_EQ(d.conc.molar, 1);
  EXPECT_DOUBLE_EQ(d.mass, 1000);
  EXPECT_NEAR(d.waterAdded, 465, 1e-9);
  EXPECT_NEAR(d.conc.massConc, 58.44, 1e-12);
  EXPECT_NEAR(d.conc.wwPercent, 5.844, 1e-12);
  EXPECT_NEAR(d.conc.molal, 1 / (1 - 0.05844), 1e-12);
  EXPECT_NEAR(d.conc.moleFraction, 18.0152 / (1000 + 18.0152 - 58.44), 1e-12);
  ASSERT_EQ(out.shownCount, 3);
  EXPECT_EQ(out.shown[0], Shown::FinalMass);
  EXPECT_EQ(out.shown[2], Shown::FinalConc);
}

TEST(Dilution, FinalDensityFromTheLookupOrOne) {
  Solution s{.molarMass = kNaCl, .molarConc = 2, .density = 1.07, .volume = 0.5};
  Dilution d{.density = 0, .volume = 1, .conc = {}};
  Outcome out = calculateDilution(s, d, {});
  EXPECT_TRUE(out.densityFallback);
  EXPECT_EQ(d.density, 1);

  Dilution tabled{.density = 1, .volume = 1, .conc = {}};
  DensityFrom asked = DensityFrom::WwPercent;
  double input = 0;
  out = calculateDilution(s, tabled, [&](DensityFrom from, double v) -> std::optional<double> {
    asked = from;
    input = v;
    return 1.04;
  });
  EXPECT_TRUE(out.densityEvaluated);
  EXPECT_EQ(asked, DensityFrom::Molarity);
  EXPECT_DOUBLE_EQ(input, 1);
  EXPECT_NEAR(tabled.mass, 1040, 1e-9);
  EXPECT_NEAR(tabled.conc.wwPercent, 58.44 / 10.4, 1e-12);
}

struct EntryRow {
  const char* name;
  int kind;
  double value;
  double molar, massConc, ww, molal, fraction;
};
constexpr double kX10 = 18.0152 / (584.4 + 18.0152 - 58.44);
constexpr EntryRow kEntries[] = {
    {"molarity", 0, 1, 1, 58.44, 5.844, 1 / (1 - 0.05844), 18.0152 / (1000 + 18.0152 - 58.44)},
    {"mass_concentration", 1, 58.44, 1, 58.44, 5.844, 1 / (1 - 0.05844),
     18.0152 / (1000 + 18.0152 - 58.44)},
    {"ww_percent", 2, 10, 100 / 58.44, 100, 10, 10 / (0.09 * 58.44), kX10},
    {"molality", 3, 10 / (0.09 * 58.44), 100 / 58.44, 100, 10, 10 / (0.09 * 58.44), kX10},
    {"mole_fraction", 4, kX10, 100 / 58.44, 100, 10, 10 / (0.09 * 58.44), kX10},
    // At 100 % w/w and beyond the molality has no value: 0, shown "uncalc.".
    {"ww_over_100", 2, 120, 1200 / 58.44, 1200, 120, 0,
     18.0152 / (100 * 58.44 / 120 + 18.0152 - 58.44)},
    {"zero_clears_every_kind", 0, 0, 0, 0, 0, 0, 0},
};

class Entry : public testing::TestWithParam<EntryRow> {};

TEST_P(Entry, DerivesTheOtherKinds) {
  const auto& p = GetParam();
  Concentrations c{.molar = 9, .massConc = 9, .wwPercent = 9, .molal = 9, .moleFraction = 9};
  double density = 1;
  convertEntry(kindAt(p.kind), p.value, kNaCl, density, c, {});
  EXPECT_NEAR(c.molar, p.molar, 1e-9);
  EXPECT_NEAR(c.massConc, p.massConc, 1e-9);
  EXPECT_NEAR(c.wwPercent, p.ww, 1e-9);
  EXPECT_NEAR(c.molal, p.molal, 1e-9);
  EXPECT_NEAR(c.moleFraction, p.fraction, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Table, Entry, testing::ValuesIn(kEntries),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(Entry, WithoutMolarMassOnlyStoresAndZeroDensityBecomesOne) {
  Concentrations c;
  double density = 0;
  const EntryOutcome out = convertEntry(Kind::Molarity, 2, 0, density, c, {});
  EXPECT_TRUE(out.densityFallback);
  EXPECT_EQ(density, 1);
  EXPECT_EQ(c.molar, 2);
  EXPECT_EQ(c.wwPercent, 0);
}

TEST(Entry, TypedDensityRederivesTheOtherGroup) {
  Concentrations c{.molar = 1};
  redoFromDensity(Kind::Molarity, kNaCl, 1.2, c);
  EXPECT_NEAR(c.wwPercent, 58.44 / 12, 1e-12);
  EXPECT_NEAR(c.molal, 1 / (1.2 - 0.05844), 1e-12);
  Concentrations w{.wwPercent = 10};
  redoFromDensity(Kind::WwPercent, kNaCl, 1.2, w);
  EXPECT_NEAR(w.molar, 120 / 58.44, 1e-12);
  EXPECT_NEAR(w.massConc, 120, 1e-12);
}

struct FormatRow {
  double value, upper;
  const char* expected;
};
constexpr FormatRow kFormats[] = {
    {0.01, 100, "0.01"},       {100, 100, "100.0"},     {0.00999, 100, "9.99e-03"},
    {100.001, 100, "1.0e+02"}, {0, 100, "0.0e+00"},     {-465, 2000, "-4.65e+02"},
    {2000, 2000, "2000.0"},    {3000, 2000, "3.0e+03"}, {1 / (1 - 0.05844), 100, "1.06207"},
    {465, 2000, "465.0"},
};

class Display : public testing::TestWithParam<FormatRow> {};

TEST_P(Display, RangeFormat) {
  const auto& p = GetParam();
  EXPECT_EQ(formatPattern(p.value, rangePattern(p.value, p.upper)), p.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, Display, testing::ValuesIn(kFormats));

TEST(Display, WwPercentIsAlwaysFixed) {
  EXPECT_EQ(formatPattern(0.001, concentrationPattern(Kind::WwPercent, 0.001)), "0.001");
  EXPECT_EQ(formatPattern(5.844, concentrationPattern(Kind::WwPercent, 5.844)), "5.844");
  EXPECT_TRUE(molalityUncalculable(Kind::Molality, Concentrations{.wwPercent = 100}));
  EXPECT_FALSE(molalityUncalculable(Kind::MoleFraction, Concentrations{.wwPercent = 100}));
}

}  // namespace
}  // namespace ionvestra::dilution
