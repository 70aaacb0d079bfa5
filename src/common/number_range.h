#pragma once
// Where a number stands against the range in which a double holds every
// digit: from the smallest normal double (2.2250738585072014e-308) to the
// largest. Below it a double keeps fewer and fewer digits and then none, so
// a value there is as unusable as one past the top.

#include <cmath>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>

#include "common/number_text.h"

namespace ionvestra {

// A value that is not 0 and lies outside the normal range: infinite, not a
// number, or below the smallest normal double.
[[nodiscard]] inline bool outsideNormalRange(double value) {
  return value != 0 &&
         !(std::isfinite(value) && std::fabs(value) >= std::numeric_limits<double>::min());
}

// A result that came out 0 from factors none of which is 0 has dropped
// below the range on the way (1e-200 * 1e-200).
[[nodiscard]] inline bool underflowedToZero(double result, std::initializer_list<double> factors) {
  if (result != 0) return false;
  for (double f : factors)
    if (f == 0) return false;
  return true;
}

// Whether the leading number of a text (as readNumber finds it) has a
// digit other than 0 before its exponent: "1e-400" reads as 0 but is no
// zero.
[[nodiscard]] inline bool nonzeroSignificand(std::string_view text) {
  const std::string_view run = leadingNumber(text);
  const std::string_view significand = run.substr(0, run.find_first_of("eE"));
  return significand.find_first_of("123456789") != std::string_view::npos;
}

// Whether the leading number of a text (as readNumber finds it) is one a
// double cannot hold: past the largest ("1e400"), or not 0 and below the
// normal range ("1e-320", "1e-400", which readNumber gives as a few digits
// or as 0).
[[nodiscard]] inline bool textOutsideNormalRange(std::string_view text) {
  const std::string_view run = leadingNumber(text);
  if (run.empty()) return false;
  if (outsideNormalRange(readNumber(run))) return true;
  // Read as 0: past the range only when a digit before the exponent is not 0.
  return readNumber(run) == 0 && nonzeroSignificand(text);
}

// A bound of a range as a message names it: two significant digits, the
// low end rounded up and the high end rounded down, so that every value
// inside the range named lies inside the range itself. Rounded to the
// nearest, the largest double (1.797e308) would be named "1.8e308", a
// value no double holds, and the smallest normal one (2.225e-308)
// "2.2e-308", which lies below it: both refused, though the message
// named them as inside.
enum class RangeEnd { Low, High };
[[nodiscard]] std::string namedBound(double bound, RangeEnd end);

// A message text with every "{low}" and "{high}" written as namedBound of
// `low` and `high`. The text is kept for the rest of the run, one copy of
// each distinct text, so that it can stand in a Bilingual.
[[nodiscard]] const char* withNamedRange(const char* text, double low, double high);

// The range a double holds with every digit, from the smallest normal
// double to the largest, and the range a result is shown in, from the
// smallest double of all.
inline constexpr double normalLowest = std::numeric_limits<double>::min();
inline constexpr double largestDouble = std::numeric_limits<double>::max();
inline constexpr double smallestShown = std::numeric_limits<double>::denorm_min();

// The texts of the messages that name the range a double holds with every
// digit ("{low}" to "{high}" in it).
[[nodiscard]] inline const char* withNormalRange(const char* text) {
  return withNamedRange(text, normalLowest, largestDouble);
}

// Half a unit of the last digit the leading number of a text shows
// ("98.593": 0.0005; "1.5e-03": 0.00005; "250": 0.5): the most by which
// the value it was written from can differ from what it reads.
[[nodiscard]] double halfLastDigit(std::string_view text);

// Whether two texts show one value: the two numbers differ by no more than
// the coarser of them rounds ("98.593" and "98.593004", "0.1" and "0.10").
// A text without a number shows none, and is the same only as another.
[[nodiscard]] bool sameShownValue(std::string_view a, std::string_view b);

}  // namespace ionvestra
