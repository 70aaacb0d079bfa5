#pragma once
// What "Calculate" does with the tab's fourteen input boxes before it
// solves: normalise the decimal comma, read and rewrite the concentration,
// check the constants against the chosen type, read each constant row
// and rewrite it in step. The first failing check stops everything.

#include <array>
#include <string>

#include "acidbase/charge_balance.h"

namespace ionvestra::acidbase {

// In the order the checks run; each has its own message.
enum class Error {
  None,
  ConcentrationNotPositive,
  ConcentrationTooLarge,  // beyond the range of a double
  // Below a double's normal range (4.9e-324 would read as 4.941e-324), or
  // too small for a double at all (1e-400): refused as such a constant is.
  ConcentrationOutOfRange,
  TypeMismatch,           // a constant row above the chosen type holds text
  // A constant of the type's rows that is no constant: never read as
  // "not given" (which would make K1 a strong species).
  NegativeConstant,
  ConstantOutOfRange,
  DiproticSecondMissing,
  TriproticFirstMissing,
  TriproticSecondMissing,
  TriproticThirdMissing,
  TetraproticFirstMissing,
  TetraproticSecondMissing,
  TetraproticThirdMissing,
  TetraproticFourthMissing,
};

struct ConstantRowTexts {
  std::string mantissa;
  std::string power;
  std::string pK;
};

// Text1, Text2 and the four rows Text3..Text14.
struct EntryTexts {
  std::string concentrationMantissa;
  std::string concentrationPower;
  std::array<ConstantRowTexts, 4> rows;
};

struct Checked {
  Error error = Error::None;
  EntryTexts boxes;  // the boxes as the checks leave them, on success or not
  Input input;       // what to solve, when error is None
};

// `decimalSeparator` is the regional one: the rewritten boxes carry it,
// and the comma pass of the next press turns a comma back into a point.
[[nodiscard]] Checked checkInputs(EntryTexts typed, Kind kind, int steps,
                                  char decimalSeparator = '.');

}  // namespace ionvestra::acidbase
