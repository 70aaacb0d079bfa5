#pragma once
// A text the user left in a box whose unit can be switched (L or mL, kg or
// g), kept as it was left and with the unit it was left in: when that unit
// comes back, so does the text, whole ("0.250" L, 250.0 mL, "0.250" L),
// not a conversion there and back ("0.25"), which would drop the digits
// the user chose to show.

#include <optional>
#include <string>

namespace ionvestra {

struct TextInUnit {
  std::string text;           // as the user left it
  bool inSecondUnit = false;  // left in the box's second unit (mL, g), else its first (L, kg)

  // The box's text in a unit: as left, in the unit it was left in; in the
  // other, what `convert(text, inSecondUnit)` makes of it (nothing: the
  // box keeps what it shows).
  template <class Convert>
  [[nodiscard]] std::optional<std::string> in(bool secondUnit, Convert&& convert) const {
    if (secondUnit == inSecondUnit) return text;
    return convert(text, secondUnit);
  }
};

}  // namespace ionvestra
