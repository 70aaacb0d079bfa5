#pragma once
// A number as a box shows it, and how far the value it was written from
// may lie from it: the independent reading the balance checks of the
// Concentration tab's tests work with.

#include <cmath>
#include <string>

#include "common/number_text.h"

namespace ionvestra::test {

struct ShownNumber {
  double value = 0;
  double halfDigit = 0;  // half a unit of its last digit
  bool number = false;   // a number other than 0
};

inline ShownNumber shownNumber(const std::string& t) {
  ShownNumber s;
  if (t.empty() || t == "uncalc.") return s;
  s.value = readNumber(t);
  s.number = std::isfinite(s.value) && s.value != 0;
  const auto e = t.find_first_of("eE");
  const std::string mantissa = t.substr(0, e);
  const auto point = mantissa.find('.');
  const int decimals =
      point == std::string::npos ? 0 : static_cast<int>(mantissa.size() - point - 1);
  const int exponent = e == std::string::npos ? 0 : std::stoi(t.substr(e + 1));
  s.halfDigit = 0.5 * std::pow(10.0, exponent - decimals);
  return s;
}

// The same number in another unit (a mass in kg, in grams: 1000).
inline ShownNumber scaled(ShownNumber s, double by) {
  s.value *= by;
  s.halfDigit *= by;
  return s;
}

// The relative uncertainty of a shown number; 0 for none.
inline double relativeRounding(const ShownNumber& s) {
  return s.number ? s.halfDigit / std::abs(s.value) : 0;
}

}  // namespace ionvestra::test
