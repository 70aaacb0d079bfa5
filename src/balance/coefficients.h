#pragma once
// The linear path of Find Coefficients: the atom-balance system built
// from the element-count table, solved, scaled to whole numbers and
// checked against every element.

#include <array>
#include <string>
#include <vector>

#include "balance/reaction_check.h"

namespace ionvestra::balance {

// SpeciesCoef holds signed 16-bit values; a coefficient beyond them is
// refused rather than stored wrapped.
inline constexpr int maxCoefficient = 32767;
// The largest whole number the solution is multiplied by in search of
// whole coefficients.
inline constexpr int maxMultiplier = 1000;

struct CoefResult {
  // CannotBalance, NoMultiplier, CoefficientTooLarge, NegativeCoefficient
  // or ZeroCoefficient
  Message error = Message::None;
  int multiplier = 0;                 // 1..maxMultiplier
  std::array<int, slotCount> coef{};  // by slot; 0 for slots not in the reaction
  std::vector<int> negativeSlots;     // NegativeCoefficient: the slots that would need one
  std::vector<int> zeroSlots;         // ZeroCoefficient: the slots that can only take 0
};

// `check` must be a CheckResult without error.
[[nodiscard]] CoefResult findCoefficients(const CheckResult& check);

// Caption of a coefficient on the reaction line: the first reactant has
// no prefix, the first product " = ", every other species " + ".
[[nodiscard]] std::string linearCaption(int slot, int coefficient);

// The brute-force search's form: the digits preceded by one blank
// (" + " + " 2" gives two blanks between the plus sign and the digits).
[[nodiscard]] std::string bruteCaption(int slot, int coefficient);

}  // namespace ionvestra::balance
