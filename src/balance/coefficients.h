#pragma once
// The linear path of Find Coefficients: the atom-balance system built
// from the element-count table, solved, scaled to whole numbers and
// checked against every element.

#include <array>
#include <optional>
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

// A species written on both sides of the reaction: a catalyst (MnO2 in
// H2O2 + MnO2 = H2O + O2 + MnO2) or an excess. Its two places balance
// each other whatever their coefficient, so the reaction has no one
// balance, and the linear path alone would only say it cannot balance.
// Such a species is left out: the reaction without it is balanced as any
// other, and the species' slots take the coefficient 0.
struct BothSides {
  std::vector<int> named;  // the reactant slot of each such species, for the message
  // Of the reaction without them, its slots mapped back (the left-out
  // ones 0); nothing when that reaction has no balance.
  std::optional<CoefResult> balance;
};

// Nothing when no species stands on both sides. A species stands there
// when a filled reactant slot and a filled product slot hold the same
// formula text (blanks about it aside); each reactant slot pairs with the
// first product slot of its formula not yet paired. `species` must have
// passed checkReaction; `formulas` are the formula boxes' texts by slot.
[[nodiscard]] std::optional<BothSides> balanceOfBothSides(
    const Species& species, const std::array<std::string, slotCount>& formulas);

// Caption of a coefficient on the reaction line: the first reactant has
// no prefix, the first product " = ", every other species " + ".
[[nodiscard]] std::string linearCaption(int slot, int coefficient);

// The brute-force search's form: the digits preceded by one blank
// (" + " + " 2" gives two blanks between the plus sign and the digits).
[[nodiscard]] std::string bruteCaption(int slot, int coefficient);

}  // namespace ionvestra::balance
