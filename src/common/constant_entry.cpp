/*
 * Converts the texts of a constant row into K and back, for the tabs' key releases and for
 * Calculate. constantFromRow sorts a row into one of four outcomes: not given (0), negative, out
 * of range (NaN) or a usable K. constantProblem then maps that value onto an error. pkText and
 * scientificTexts write the other way and give nothing for an unusable K. The key-release
 * functions combine the two directions and return std::nullopt where a box keeps its text.
 */
#include "common/constant_entry.h"

#include <cmath>

#include "common/number_range.h"

namespace ionvestra {

bool isUsableConstant(double k) { return std::isfinite(k) && k > 0.0; }

namespace {

// Below the smallest normal double a constant loses its digits and its
// products with the other constants vanish: as out of range as 1e-400.
double inRangeOrMarked(double k) {
  // A negative k fails this test too. pK 400 gives 10^-400, which is 0, so it is marked NaN.
  return std::isfinite(k) && k >= std::numeric_limits<double>::min() ? k : outOfRangeConstant;
}

}  // namespace

ConstantProblem constantProblem(double k) {
  // Infinity and 0 both come out as None; only NaN counts as out of range.
  if (std::isnan(k)) return ConstantProblem::OutOfRange;
  if (k < 0.0) return ConstantProblem::Negative;
  return ConstantProblem::None;
}

double constantFromRow(std::string_view mantissa, std::string_view power) {
  const double m = readNumber(mantissa);
  if (m == 0.0) {
    // A pasted mantissa too small for a double is no "not given", which
    // would make a first constant strong.
    if (!nonzeroSignificand(mantissa)) return 0.0;
    // -0.0 also equals 0. A mantissa such as "-1e-400" therefore gives minus the smallest normal
    // double, so it is refused as negative rather than read as not given.
    return std::signbit(m) ? -std::numeric_limits<double>::min() : outOfRangeConstant;
  }
  const double k = constantFromBoxes(mantissa, power);
  // Negative stays negative, even where its size underflows to -0.
  if (m < 0.0) return k < 0.0 ? k : m;
  return inRangeOrMarked(k);
}

bool concentrationOutOfRange(std::string_view mantissa, std::string_view power) {
  // Mantissa "1" with power "-400" gives a NaN row while the boxes read 0, so the result is true.
  // Power "999" reads as infinite, so the result is false.
  const double c = constantFromRow(mantissa, power);
  // Too large has its own message; what is left is below the range.
  return std::isnan(c) && !std::isinf(constantFromBoxes(mantissa, power));
}

double constantFromRow(std::string_view mantissa, double power) {
  if (std::isfinite(power)) return constantFromRow(mantissa, formatGeneral(power));
  const double m = readNumber(mantissa);
  // A NaN power also lands here. A zero or negative mantissa keeps its own value, so a blank row
  // stays 0 and a negative one stays negative.
  return m > 0.0 ? outOfRangeConstant : m;
}

double constantFromMantissaRow(std::string_view mantissa, double power, std::string_view pK) {
  if (!mantissa.empty()) return constantFromRow(mantissa, power);
  // pK "400" gives 10^-400, which is marked NaN, so the row is refused as out of range instead of
  // passing as blank.
  if (!pK.empty() && constantProblem(constantFromPkRow(pK)) == ConstantProblem::OutOfRange)
    return outOfRangeConstant;
  return 0.0;
}

double constantFromPkRow(std::string_view pK) {
  return inRangeOrMarked(constantFromPk(pK));
}

double constantFromBoxes(std::string_view mantissa, std::string_view power) {
  std::string text(mantissa);
  text += 'e';
  text += power;
  return readNumber(text);
}

// pK 4.74 gives about 1.82e-05. A very large pK underflows to 0, and a pK below about -308 gives
// infinity.
double constantFromPk(std::string_view pK) { return std::pow(10.0, -readNumber(pK)); }

std::optional<std::string> pkText(double k, std::string_view pattern, char decimalSeparator) {
  if (!isUsableConstant(k)) return std::nullopt;
  return formatPattern(-std::log10(k), pattern, decimalSeparator);
}

std::optional<MantissaExponent> scientificTexts(double k, char decimalSeparator) {
  if (!isUsableConstant(k)) return std::nullopt;
  return splitAtExponent(formatPattern(k, "0.000e+00", decimalSeparator));
}

std::optional<MantissaExponent> mantissaFromPk(std::string_view pK, char decimalSeparator) {
  return scientificTexts(constantFromPk(pK), decimalSeparator);
}

namespace {

bool hasDigit(std::string_view text) {
  for (char c : text)
    if (c >= '0' && c <= '9') return true;
  return false;
}

}  // namespace

std::optional<std::string> listedPk(std::string_view text) {
  const std::string_view number = leadingNumber(text);
  if (number.empty()) return std::nullopt;
  return std::string(number);
}

std::optional<std::string> pkAfterMantissaKey(std::string_view mantissa, std::string_view power,
                                              std::string_view pattern, char decimalSeparator) {
  // With no digit yet ("." or "-") the pK is left alone. A digit with no usable K empties the pK.
  if (!hasDigit(mantissa)) return std::nullopt;
  const double k = constantFromRow(mantissa, power);
  if (!isUsableConstant(k)) return std::string();
  return pkText(k, pattern, decimalSeparator);
}

std::optional<std::string> pkAfterPowerKey(std::string_view mantissa, std::string_view power,
                                           std::string_view pattern, char decimalSeparator) {
  // !(m > 0) also catches a NaN mantissa, so only a positive mantissa lets a power key touch the
  // pK.
  if (!(readNumber(mantissa) > 0.0)) return std::nullopt;
  return pkAfterMantissaKey(mantissa, power, pattern, decimalSeparator);
}

MantissaExponent boxesAfterPkKey(std::string_view pK, char decimalSeparator) {
  return scientificTexts(constantFromPkRow(pK), decimalSeparator).value_or(MantissaExponent{});
}

bool rowAgrees(std::string_view mantissa, std::string_view power, std::string_view pK) {
  // Half a unit of a two-decimal pK, and a little for the rounding of the
  // four-digit mantissa written from a pK.
  constexpr double tolerance = 0.005 + 1e-9;
  const double k = constantFromRow(mantissa, power);
  if (!isUsableConstant(k) || pK.empty()) return false;
  // pK "4.76" beside 1.754e-05: log10 K is -4.75597, the gap is 0.00403, and that is within
  // tolerance.
  return std::fabs(readNumber(pK) + std::log10(k)) <= tolerance;
}

OtherRowUpdate otherRowAfterMantissaKey(std::string_view mantissa, std::string_view power,
                                        std::string_view pK, std::string_view pattern,
                                        char decimalSeparator) {
  const double k = constantFromRow(mantissa, power);
  // An empty result leaves both boxes untouched.
  if (!isUsableConstant(k) || rowAgrees(mantissa, power, pK)) return {};
  return {pkText(k, pattern, decimalSeparator), std::nullopt};
}

OtherRowUpdate otherRowAfterPkKey(std::string_view mantissa, std::string_view power,
                                  std::string_view pK, std::string_view pattern,
                                  char decimalSeparator) {
  if (pK.empty() || rowAgrees(mantissa, power, pK)) return {};
  // A usable mantissa wins: its pK is rewritten, never its constant.
  if (isUsableConstant(constantFromRow(mantissa, power)))
    return otherRowAfterMantissaKey(mantissa, power, pK, pattern, decimalSeparator);
  const auto boxes = scientificTexts(constantFromPkRow(pK), decimalSeparator);
  // A pK beyond a double's range gives no boxes, and the row stays as it was.
  if (!boxes) return {};
  return {std::nullopt, boxes};
}

}  // namespace ionvestra
