#pragma once
// An equilibrium constant shown in three boxes kept in step: mantissa,
// power of ten and pK. These are the conversions every tab with constant
// boxes runs as the user types; the tabs decide which box feeds which and
// with how many decimals the pK is shown.

#include <optional>
#include <string>
#include <string_view>

#include "common/number_text.h"

namespace ionvestra {

// Only a positive, finite K has a pK. A zero or negative mantissa (a
// pasted "-1.8"), or a power of ten beyond the range of a double, gives no
// usable constant: callers treat it as a constant not given.
[[nodiscard]] bool isUsableConstant(double k);

// K as the boxes give it: the number read from mantissa & "e" & power, so
// an empty power box means 10^0, a fractional power counts with its whole
// part only and an unreadable mantissa gives 0.
[[nodiscard]] double constantFromBoxes(std::string_view mantissa, std::string_view power);

// K = 10^-pK, pK being the number read from the box (0 when unreadable).
[[nodiscard]] double constantFromPk(std::string_view pK);

// -log10 K formatted by `pattern` ("0.000" or "0.00", by box); nothing
// when K is not usable.
[[nodiscard]] std::optional<std::string> pkText(double k, std::string_view pattern,
                                                char decimalSeparator = '.');

// K formatted "0.000e+00" and split at the "e" into the mantissa and the
// power-of-ten texts ("1.754", "-05"); nothing when K is not usable.
// Splitting at the "e" rather than at fixed places keeps the sign of a
// three-digit exponent: 1e-100 gives "1.000" and "-100", not "000".
[[nodiscard]] std::optional<MantissaExponent> scientificTexts(double k,
                                                              char decimalSeparator = '.');

// What a key release in the mantissa or power-of-ten box writes into the
// pK box: nothing while the mantissa does not read above 0 or K is not
// usable.
[[nodiscard]] std::optional<std::string> pkFromMantissa(std::string_view mantissa,
                                                        std::string_view power,
                                                        std::string_view pattern,
                                                        char decimalSeparator = '.');

// What a key release in the pK box writes into the mantissa and power
// boxes: nothing when 10^-pK is not usable (a pK below about -308).
[[nodiscard]] std::optional<MantissaExponent> mantissaFromPk(std::string_view pK,
                                                             char decimalSeparator = '.');

}  // namespace ionvestra
