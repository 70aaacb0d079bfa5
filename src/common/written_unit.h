#pragma once
// A unit as people write it after a number: "mL" or "ml", "mol/L", "M",
// "mol L⁻¹", "mol·L⁻¹", "mol/dm³", "%" or "% w/w". Each writing is known
// by the quantity it measures and its scale against that quantity's first
// unit, so that a box in mL takes "25 ml" and tells "25 L" apart as the
// same quantity at another scale, and "25 g" as another quantity.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ionvestra {

enum class Quantity {
  Volume,                 // L
  Mass,                   // g
  Amount,                 // mol
  AmountConcentration,    // mol/L
  MassConcentration,      // g/L
  MassShare,              // %
  Molality,               // mol/kg
  MolarMass,              // g/mol
  Density,                // g/mL
  Pressure,               // atm
  Temperature,            // K, and the scales with another zero
};

struct WrittenUnit {
  Quantity quantity;
  double scale;  // in the quantity's first unit: mL 1e-3 (of L), kg 1e3 (of g)
  // The scales of temperature differ by more than a factor: two writings
  // are one unit only where their names say the same one.
  const char* name;  // the unit's usual writing: "mL", "mol/L", "%"
};

// The unit `written` stands for, blanks about it left out; nullopt for a
// text that is no unit known here.
[[nodiscard]] std::optional<WrittenUnit> readUnit(std::string_view written);

// A unit written after a number at the end of `text`: where it begins (the
// blanks before it included) and what it is. The longest writing the end
// of the text holds is the one: "5 mg" is in mg, not g. Nothing where the
// text before it does not end in a digit or a point ("kg/L" is not "L").
struct UnitAtEnd {
  std::size_t at;
  WrittenUnit unit;
};
[[nodiscard]] std::optional<UnitAtEnd> unitAtEnd(std::string_view text);

// Whether two units are one, however written ("ml" and "mL", "M" and
// "mol/L"): the same quantity at the same scale, and for a temperature the
// same scale's name.
[[nodiscard]] bool sameUnit(const WrittenUnit& a, const WrittenUnit& b);

// Where the end of `text` begins a writing of the unit `unit` (any of its
// writings) after a number and its blanks ("0.1 mo" in mol/L, "1 a" in
// atm): the rest of each writing it begins, which typed on ends the
// number with its unit. None where it begins none.
[[nodiscard]] std::vector<std::string> unitWritingRests(std::string_view text,
                                                        std::string_view unit);

}  // namespace ionvestra
