#include "common/written_unit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using ionvestra::Quantity;

struct UnitCase {
  const char* written;
  Quantity quantity;
  double scale;
};
// Every usual writing of a unit the boxes take, with its quantity and its
// scale against the quantity's first unit.
const UnitCase kUnits[] = {
    {"L", Quantity::Volume, 1},           {"l", Quantity::Volume, 1},
    {"mL", Quantity::Volume, 1e-3},       {"ml", Quantity::Volume, 1e-3},
    {"dm³", Quantity::Volume, 1},         {"cm3", Quantity::Volume, 1e-3},
    {"g", Quantity::Mass, 1},             {"kg", Quantity::Mass, 1e3},
    {"mg", Quantity::Mass, 1e-3},         {"mol", Quantity::Amount, 1},
    {"%", Quantity::MassShare, 1},        {"% w/w", Quantity::MassShare, 1},
    {"mol/L", Quantity::AmountConcentration, 1},
    {"M", Quantity::AmountConcentration, 1},
    {"mol L⁻¹", Quantity::AmountConcentration, 1},
    {"mol·L⁻¹", Quantity::AmountConcentration, 1},
    {"mol/dm³", Quantity::AmountConcentration, 1},
    {"mM", Quantity::AmountConcentration, 1e-3},
    {"g/L", Quantity::MassConcentration, 1},
    {"mol/kg", Quantity::Molality, 1},    {"g/mol", Quantity::MolarMass, 1},
    // The density boxes' g/mL was no unit of the table: "1.2 g/cm³" was
    // refused there as words.
    {"g/mL", Quantity::Density, 1},       {"g/cm³", Quantity::Density, 1},
    {"g/ml", Quantity::Density, 1},       {"kg/m³", Quantity::Density, 1e-3},
    // A kilogram a litre is a gram a millilitre: "1.2 kg/L" was refused as
    // words. The other scales of mol/L are known, so a box names its own.
    {"kg/L", Quantity::Density, 1},       {"kg/dm³", Quantity::Density, 1},
    {"mmol/mL", Quantity::AmountConcentration, 1},
    {"kmol/m³", Quantity::AmountConcentration, 1},
    {"µM", Quantity::AmountConcentration, 1e-6},
    {"nM", Quantity::AmountConcentration, 1e-9},
    {"mmol/L", Quantity::AmountConcentration, 1e-3},
    {"mol/mL", Quantity::AmountConcentration, 1e3},
    {"mol/m³", Quantity::AmountConcentration, 1e-3},
};

TEST(WrittenUnit, EveryUsualWritingIsKnownByItsQuantityAndScale) {
  for (const UnitCase& c : kUnits) {
    const auto u = ionvestra::readUnit(c.written);
    ASSERT_TRUE(u.has_value()) << c.written;
    EXPECT_EQ(u->quantity, c.quantity) << c.written;
    EXPECT_DOUBLE_EQ(u->scale, c.scale) << c.written;
    // After a number, with or without a blank, it is found whole.
    for (const char* gap : {"", " ", "\u00a0"}) {
      const std::string text = std::string("25") + gap + c.written;
      const auto end = ionvestra::unitAtEnd(text);
      ASSERT_TRUE(end.has_value()) << text;
      EXPECT_EQ(end->at, 2u) << text;
      EXPECT_EQ(end->unit.quantity, c.quantity) << text;
      EXPECT_DOUBLE_EQ(end->unit.scale, c.scale) << text;
    }
  }
}

TEST(WrittenUnit, NoUnitWhereNoNumberEndsBeforeIt) {
  for (const char* text : {"", "mL", "abc", "5 mg/kL", "pH", "1e-5", "5 mol/L/s", "2 mgg"})
    EXPECT_FALSE(ionvestra::unitAtEnd(text).has_value()) << text;
  for (const char* text : {"x", "mL/s", "kgs", "moles"})
    EXPECT_FALSE(ionvestra::readUnit(text).has_value()) << text;
}

}  // namespace
