/*
 * Checks the balance calculator's numeric helpers against fixed expected strings. These are gas
 * and solution amounts built from unit-converted inputs, the refusal of zero, non-positive,
 * underflowing or infinite inputs, the reading of a typed box, the formatting of a result, and
 * unit changes. Amount functions return something testable as a bool, and results are compared
 * through `calculatorResultText`.
 */
#include "balance/calculator.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace ionvestra::balance;

TEST(Calculator, GasAtNormalConditions) {
  // 1 atm and 22.4 L at 0 °C (273.15 K) give a little over one mole, 1.0001, and 32 g/mol times
  // that gives 32.0024 g.
  const auto r =
      gasAmounts(pressureAtm(1, PressureUnit::Atm), volumeLitres(22.4, VolumeUnit::Litre),
                 temperatureKelvin(0, TemperatureUnit::Celsius), 32);
  ASSERT_TRUE(r);
  EXPECT_EQ(calculatorResultText(r->moles), "1.0001");
  EXPECT_EQ(calculatorResultText(r->grams), "32.0024");
}

TEST(Calculator, SolutionInCubicCentimetres) {
  // 250 cm³ is 0.25 L, and 0.25 × 0.5 mol/L is 0.125 mol, which at 58.44 g/mol weighs 7.305 g.
  const auto r =
      solutionAmounts(volumeLitres(250, VolumeUnit::CubicCm),
                      concMolPerLitre(0.5, ConcentrationUnit::MolPerLitre, 58.44), 58.44);
  ASSERT_TRUE(r);
  EXPECT_EQ(calculatorResultText(r->moles), "0.1250");
  EXPECT_EQ(calculatorResultText(r->grams), "7.3050");
}

TEST(Calculator, MissingValueShowsNothing) {
  // A zero volume gives no amount, for the gas and for the solution alike.
  EXPECT_FALSE(gasAmounts(1, 0, 273.15f, 32));
  EXPECT_FALSE(solutionAmounts(1, 0, 32));
  // Each non-zero, but their single-precision product underflows.
  EXPECT_FALSE(gasAmounts(1e-30f, 1e-30f, 1e-30f, 32));
  // Beyond single precision the working value is infinite: no result.
  EXPECT_FALSE(gasAmounts(pressureAtm(1e300, PressureUnit::Atm), 1, 300, 32));
}

// A quantity of 0 or below has no amount: no negative moles or grams.
// Regression: -2 L of solution, or -5 K, gave negative amounts.
struct NonPositiveCase {
  const char* name;
  bool gas;
  // Solution cases leave p and t unused, and gas cases leave c unused.
  float p, v, t, c;  // atm, L, K, mol/L
};
constexpr NonPositiveCase kNonPositive[] = {
    {"gas_negative_pressure", true, -1, 22.4f, 273.15f, 0},
    {"gas_negative_volume", true, 1, -22.4f, 273.15f, 0},
    {"gas_negative_kelvin", true, 1, 22.4f, -5, 0},
    {"gas_two_negatives", true, -1, -22.4f, 273.15f, 0},
    {"gas_below_absolute_zero_typed_in_celsius", true, 1, 22.4f, -26.85f, 0},
    {"solution_negative_volume", false, 0, -2, 0, 0.5f},
    {"solution_negative_concentration", false, 0, 2, 0, -0.5f},
    {"solution_both_negative", false, 0, -2, 0, -0.5f},
};
class NonPositive : public testing::TestWithParam<NonPositiveCase> {};
TEST_P(NonPositive, GivesNoAmounts) {
  const auto& x = GetParam();
  // Every case uses a molar mass of 32, so only the signs of the quantities decide the outcome.
  EXPECT_FALSE(x.gas ? gasAmounts(x.p, x.v, x.t, 32) : solutionAmounts(x.v, x.c, 32));
}
INSTANTIATE_TEST_SUITE_P(Table, NonPositive, testing::ValuesIn(kNonPositive),
                         [](const auto& i) { return std::string(i.param.name); });

struct BoxCase {
  const char* text;
  double value;
};
// Text after a second comma is dropped, so "1,5,3" reads as 1.5; empty or non-numeric text reads
// as 0.
constexpr BoxCase kBoxes[] = {{"1,5", 1.5}, {"1,5,3", 1.5}, {"2.5", 2.5}, {"", 0}, {"abc", 0}};
class BoxValue : public testing::TestWithParam<BoxCase> {};
TEST_P(BoxValue, CommaCountsAsPoint) {
  EXPECT_DOUBLE_EQ(calculatorBoxValue(GetParam().text), GetParam().value);
}
INSTANTIATE_TEST_SUITE_P(Table, BoxValue, testing::ValuesIn(kBoxes));

TEST(Calculator, ResultBounds) {
  // Both 0.01 and 100 already print in scientific form with three decimals, while 0.5 prints with
  // four fixed decimals.
  EXPECT_EQ(calculatorResultText(0.01), "1.000e-02");
  EXPECT_EQ(calculatorResultText(100), "1.000e+02");
  EXPECT_EQ(calculatorResultText(0.5), "0.5000");
}

TEST(UnitChange, Pressure) {
  EXPECT_EQ(convertPressureText(1, PressureUnit::Atm, PressureUnit::MmHg), "760");
  // Unit changes print without trailing zeros, so whole results show as "760" or "1".
  EXPECT_EQ(convertPressureText(1, PressureUnit::Atm, PressureUnit::Psi), "14.6959487755134");
  EXPECT_EQ(convertPressureText(760, PressureUnit::MmHg, PressureUnit::Atm), "1");
  EXPECT_EQ(convertPressureText(1, PressureUnit::Bar, PressureUnit::Pascal), "100000");
}

TEST(UnitChange, VolumeAndConcentration) {
  EXPECT_EQ(convertVolumeText(250, VolumeUnit::CubicCm, VolumeUnit::Litre), "0.25");
  EXPECT_EQ(convertVolumeText(2, VolumeUnit::CubicMetre, VolumeUnit::CubicCm), "2000000");
  // Grams per litre are mol/L times the molar mass: 0.5 × 58.44 = 29.22.
  EXPECT_EQ(convertConcentrationText(0.5, ConcentrationUnit::MolPerLitre,
                                     ConcentrationUnit::GramPerLitre, 58.44),
            "29.22");
}

struct TemperatureCase {
  double x;
  TemperatureUnit from, to;
  const char* text;  // nullptr: "Wrong Temperature"
};
// -5 K and -300 °C lie below absolute zero and give no text; -273.15 °C gives exactly "00.0000".
constexpr TemperatureCase kTemperatures[] = {
    {300, TemperatureUnit::Kelvin, TemperatureUnit::Celsius, "26.8500"},
    {-5, TemperatureUnit::Kelvin, TemperatureUnit::Celsius, nullptr},
    {25, TemperatureUnit::Celsius, TemperatureUnit::Kelvin, "298.1500"},
    {-273.15, TemperatureUnit::Celsius, TemperatureUnit::Kelvin, "00.0000"},
    {-300, TemperatureUnit::Celsius, TemperatureUnit::Fahrenheit, nullptr},
    {212, TemperatureUnit::Fahrenheit, TemperatureUnit::Celsius, "100.0000"},
    {5, TemperatureUnit::Celsius, TemperatureUnit::Fahrenheit, "41.0000"},
};
class TemperatureChange : public testing::TestWithParam<TemperatureCase> {};
TEST_P(TemperatureChange, PatternOrWrong) {
  const auto& p = GetParam();
  const auto r = convertTemperatureText(p.x, p.from, p.to);
  // `value_or` turns a missing result into the same string a nullptr expectation maps to, so both
  // kinds of case compare as text.
  EXPECT_EQ(r.value_or("Wrong Temperature"), p.text ? p.text : "Wrong Temperature");
}
INSTANTIATE_TEST_SUITE_P(Table, TemperatureChange, testing::ValuesIn(kTemperatures));

}  // namespace
