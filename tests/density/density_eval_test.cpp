#include <gtest/gtest.h>

#include <string>

#include "density/density.h"

namespace ionvestra::density {
namespace {

const DensityGrids& grids() {
  static const DensityGrids g = builtinDensityGrids();
  return g;
}

struct EvalCase {
  const char* name;
  Grid grid;
  const char* molarMassText;
  double x;
  bool extrapolate;
  DensityStatus status;
  double density;
};
constexpr auto In = DensityStatus::Interpolated;
constexpr auto Ex = DensityStatus::Extrapolated;
constexpr auto Out = DensityStatus::OutOfTable;
constexpr auto None = DensityStatus::Unchanged;
constexpr auto NoSolution = DensityStatus::NoSolution;
constexpr EvalCase kCases[] = {
    // Sulfuric acid: a tabled point gives its density exactly; between two
    // points the straight line.
    {"sulfuric_tabled_ww", Grid::Ww, "98.0784", 10, true, In, 1.0661},
    {"sulfuric_between_ww", Grid::Ww, "98.0784", 10.5, true, In, 1.0696},
    {"sulfuric_tabled_molarity", Grid::Molarity, "98.0784", 1.0870, true, In, 1.0661},
    {"sulfuric_below_last_point", Grid::Ww, "98.0784", 99.5, true, In, 1.83245},
    // 100 % w/w is the pure solute, tabled like any point (its density
    // used to be withheld, and 1 taken); above 100 % is no solution, also
    // where the table reaches 100 % (it used to extrapolate 150 % to 1.6905).
    {"sulfuric_100", Grid::Ww, "98.0784", 100, true, In, 1.8305},
    {"sulfuric_150", Grid::Ww, "98.0784", 150, true, NoSolution, 0},
    {"sulfuric_just_above_100", Grid::Ww, "98.0784", 100.0001, true, NoSolution, 0},
    {"salt_1e300", Grid::Ww, "58.4428", 1e300, true, NoSolution, 0},
    // Beyond the pure solute's molarity no solution is that concentrated
    // (20 mol/L of H2SO4 extrapolated to 108.559 % w/w).
    {"sulfuric_20_molar", Grid::Molarity, "98.0784", 20, true, NoSolution, 0},
    {"sulfuric_pure_molarity", Grid::Molarity, "98.0784", 18.6636, true, In, 1.8305},
    {"acetic_100_molar", Grid::Molarity, "60.0518", 100, true, NoSolution, 0},
    // A table that ends below 100 % extrapolates up to 100 % itself and has
    // no molarity limit.
    {"salt_100", Grid::Ww, "58.4428", 100, true, Ex, 1.8188},
    {"salt_20_molar", Grid::Molarity, "58.4428", 20, false, Out, 1.1972},
    // Sodium chloride ends at 26 %: above it the line through 24 % and
    // 26 % (the point between takes no part), or 26 %'s density held.
    {"salt_extrapolated", Grid::Ww, "58.4428", 28, true, Ex, 1.2140},
    {"salt_held", Grid::Ww, "58.4428", 28, false, Out, 1.1972},
    // Glucose holds two runs: 4.5 % lies in the first, 9 % in the second.
    {"glucose_first_run", Grid::Ww, "180.1554", 4.5, true, In, 1.01055},
    {"glucose_second_run", Grid::Ww, "180.1554", 9, true, In, 1.03365},
    // Beryllium chloride starts at 4 %: below it the line through 4 % and
    // 8 %, or 4 %'s density held; its first point itself is tabled.
    {"table_start_extrapolated", Grid::Ww, "79.9182", 2, true, Ex, 1.0115},
    {"table_start_held", Grid::Ww, "79.9182", 2, false, Out, 1.0251},
    {"table_start_tabled", Grid::Ww, "79.9182", 4, true, In, 1.0251},
    // Nothing to evaluate: the density stays as it was.
    {"no_concentration", Grid::Ww, "98.0784", 0, true, None, 0},
    {"negative_concentration", Grid::Ww, "98.0784", -5, true, None, 0},
    {"mass_not_tabled", Grid::Ww, "98.078", 10, true, None, 0},
    {"mass_box_empty", Grid::Ww, "", 10, true, None, 0},
    {"decimal_comma_key", Grid::Ww, "98,0784", 10, true, In, 1.0661},
};
class Evaluate : public testing::TestWithParam<EvalCase> {};
TEST_P(Evaluate, Density) {
  const auto& p = GetParam();
  const DensityQuery q{.soluteMolarMass = 1.0,
                       .molarMassText = p.molarMassText,
                       .concentration = p.x,
                       .extrapolate = p.extrapolate};
  const auto r = evaluateDensity(grids(), p.grid, q);
  EXPECT_EQ(r.status, p.status);
  if (p.status != None) {
    EXPECT_NEAR(r.density, p.density, 1e-12);
  }
}
INSTANTIATE_TEST_SUITE_P(Table, Evaluate, testing::ValuesIn(kCases),
                         [](const auto& i) { return std::string(i.param.name); });

// The nine tables that run to the pure solute: its point is evaluated in
// both grids, and it is the molarity limit.
struct PureCase {
  const char* name;
  const char* molarMassText;
  double molarity;  // mol/L at 100 % w/w
  double density;   // g/mL at 100 % w/w
};
constexpr PureCase kPure[] = {
    {"sulfuric", "98.0784", 18.6636, 1.8305},   {"acetic", "60.0518", 17.4466, 1.0477},
    {"ethanol", "46.0682", 17.1333, 0.7893},    {"formic", "46.0253", 26.5332, 1.2212},
    {"glycerine", "92.0935", 13.6937, 1.2611},  {"peroxide", "34.0146", 42.5259, 1.4465},
    {"methanol", "32.0417", 24.7084, 0.7917},   {"nitric", "63.0128", 24.0094, 1.5129},
    {"phosphoric", "97.9951", 19.0826, 1.8700},
};
class PureSolute : public testing::TestWithParam<PureCase> {};
TEST_P(PureSolute, IsATabledPointAndTheMolarityLimit) {
  const auto& p = GetParam();
  const DensityQuery ww{
      .soluteMolarMass = 1, .molarMassText = p.molarMassText, .concentration = 100};
  const auto atWw = evalDensityW(grids(), ww);
  EXPECT_EQ(atWw.status, DensityStatus::Interpolated);
  EXPECT_EQ(atWw.density, p.density);
  const DensityQuery m{
      .soluteMolarMass = 1, .molarMassText = p.molarMassText, .concentration = p.molarity};
  const auto atM = evalDensityM(grids(), m);
  EXPECT_EQ(atM.status, DensityStatus::Interpolated);
  EXPECT_EQ(atM.density, p.density);
  const int record = findRecord(grids(), molarMassKey(p.molarMassText));
  EXPECT_EQ(pureMolarity(grids(), record), p.molarity);
  // The molarity computed from 100 % and the tabled density may come out a
  // hair above the tabled one: still the pure solute.
  DensityQuery computed = m;
  computed.concentration = 10 * p.density * 100 / molarMassKey(p.molarMassText);
  EXPECT_NEAR(evalDensityM(grids(), computed).density, p.density, 1e-4);
  DensityQuery beyond = m;
  beyond.concentration = p.molarity * 1.001;
  EXPECT_EQ(evalDensityM(grids(), beyond).status, DensityStatus::NoSolution);
}
INSTANTIATE_TEST_SUITE_P(Table, PureSolute, testing::ValuesIn(kPure),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(Evaluate, NoSoluteLeavesTheDensity) {
  const auto r = evalDensityW(
      grids(), {.soluteMolarMass = 0, .molarMassText = "98.0784", .concentration = 10});
  EXPECT_FALSE(r.changed());
}

TEST(Evaluate, ResultCarriesRecordAndMaximum) {
  const auto r = evalDensityM(
      grids(), {.soluteMolarMass = 98.0784, .molarMassText = "98.0784", .concentration = 1.0870});
  EXPECT_EQ(r.record, 1);
  EXPECT_EQ(r.maxTabledWw, 100.0);
  EXPECT_EQ(r.text, "1.0661");
  EXPECT_FALSE(r.extrapolated());
}

// The seven procedures differ only by the grid their concentration lives in.
TEST(Evaluate, SevenProceduresPickTheirGrid) {
  const DensityQuery ww{.soluteMolarMass = 1, .molarMassText = "98.0784", .concentration = 10};
  const DensityQuery m{.soluteMolarMass = 1, .molarMassText = "98.0784", .concentration = 1.0870};
  for (auto f : {evalDensityW, evaldensityWdil, evalDensityWmix, evalDensityWmix2})
    EXPECT_EQ(f(grids(), ww).density, 1.0661);
  for (auto f : {evalDensityM, evaldensityMdil, evalDensityMmix})
    EXPECT_EQ(f(grids(), m).density, 1.0661);
}

// A steeply falling table, extrapolated far past its end, would give a
// density of -1 (and once showed it): no density is 0 or below, so the end
// point's density is held instead.
TEST(Evaluate, ExtrapolationNeverFallsToZeroOrBelow) {
  constexpr DensityRecordLines lines[] = {{1, "50 0.0000 10.0000 20.0000 30.0000 ",
                                           "50 0.0000 1.0000 2.0000 3.0000 ",
                                           "50 1.0000 0.9000 0.8000 0.7000 "}};
  const DensityGrids g = ParseDensityTables(lines);
  const auto r =
      evalDensityM(g, {.soluteMolarMass = 50, .molarMassText = "50", .concentration = 20});
  EXPECT_EQ(r.status, DensityStatus::OutOfTable);
  EXPECT_EQ(r.density, 0.7);
  EXPECT_EQ(r.text, "0.7");
  // Extrapolated where the line stays above 0.
  EXPECT_NEAR(
      evalDensityM(g, {.soluteMolarMass = 50, .molarMassText = "50", .concentration = 5}).density,
      0.5, 1e-12);
}

struct FormatCase {
  double value;
  const char* text;
};
constexpr FormatCase kFormats[] = {
    {1.0661, "1.0661"}, {100.0, "100.0"},   {100.5, "1.005e+02"},
    {0.01, "0.01"},     {0.005, "5.0e-03"}, {-0.5, "-5.0e-01"},
};
class DensityText : public testing::TestWithParam<FormatCase> {};
TEST_P(DensityText, Formats) {
  EXPECT_EQ(formatDensity(GetParam().value), GetParam().text);
}
INSTANTIATE_TEST_SUITE_P(Table, DensityText, testing::ValuesIn(kFormats));

}  // namespace
}  // namespace ionvestra::density
