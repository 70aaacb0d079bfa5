#include "common/constant_entry.h"

#include <cmath>

namespace ionvestra {

bool isUsableConstant(double k) { return std::isfinite(k) && k > 0.0; }

double constantFromBoxes(std::string_view mantissa, std::string_view power) {
  std::string text(mantissa);
  text += 'e';
  text += power;
  return readNumber(text);
}

double constantFromPk(std::string_view pK) { return std::pow(10.0, -readNumber(pK)); }

std::optional<std::string> pkText(double k, std::string_view pattern, char decimalSeparator) {
  if (!isUsableConstant(k)) return std::nullopt;
  return formatPattern(-std::log10(k), pattern, decimalSeparator);
}

std::optional<MantissaExponent> scientificTexts(double k, char decimalSeparator) {
  if (!isUsableConstant(k)) return std::nullopt;
  return splitAtExponent(formatPattern(k, "0.000e+00", decimalSeparator));
}

std::optional<std::string> pkFromMantissa(std::string_view mantissa, std::string_view power,
                                          std::string_view pattern, char decimalSeparator) {
  if (!(readNumber(mantissa) > 0.0)) return std::nullopt;
  return pkText(constantFromBoxes(mantissa, power), pattern, decimalSeparator);
}

std::optional<MantissaExponent> mantissaFromPk(std::string_view pK, char decimalSeparator) {
  return scientificTexts(constantFromPk(pK), decimalSeparator);
}

}  // namespace ionvestra
