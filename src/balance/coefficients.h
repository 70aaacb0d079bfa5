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
// H2O2 + MnO2 = H2O + O2 + MnO2), an excess (O2 in CH4 + O2 = CO2 + H2O +
// O2) or a species that also takes part (H2O in FeCl3 + H2O = Fe(OH)3 +
// HCl + H2O). Its places balance each other whatever their coefficients,
// so the reaction as written has no one balance. It is one species with a
// net amount: the reaction is balanced with each such species taken once,
// its amount free to come out positive (consumed), negative (formed) or 0.
//
// Slots hold the same species when their formulas spell the same atoms,
// however written ("MnO₂", "MnO2", "Mn O2"); every filled slot of it
// belongs to its group, on either side.
using SameSpecies = std::vector<int>;  // its slots, ascending

struct BothSides {
  std::vector<SameSpecies> groups;  // in order of their first (reactant) slot
  // The one balance, each group's net amount on the first slot of the side
  // where it is positive and 0 in its other slots; or why there is none:
  // CannotBalance (none, or more than one), NoMultiplier,
  // CoefficientTooLarge, NegativeCoefficient or ZeroCoefficient with the
  // slots of species written on one side only that would need it.
  CoefResult balance;
  // Whether a group's net amount is 0 in that balance: a catalyst.
  [[nodiscard]] bool netZero(const SameSpecies& group) const;
};

// The groups of slots holding one species on both sides; none for most
// reactions.
[[nodiscard]] std::vector<SameSpecies> bothSidesGroups(const Species& species);

// Nothing when no species stands on both sides. `species` must have
// passed checkReaction.
[[nodiscard]] std::optional<BothSides> balanceOfBothSides(const Species& species);

// Coefficients by slot as written (a group's slots each with its own)
// read with each group as one species: the group's net amount placed as
// BothSides::balance places it. The brute-force search's hits are shown
// through this.
[[nodiscard]] std::array<int, slotCount> netShown(const std::vector<SameSpecies>& groups,
                                                  const std::array<int, slotCount>& written);

// Caption of a coefficient on the reaction line: the first reactant has
// no prefix, the first product " = ", every other species " + ".
[[nodiscard]] std::string linearCaption(int slot, int coefficient);

// The brute-force search's form: the digits preceded by one blank
// (" + " + " 2" gives two blanks between the plus sign and the digits).
[[nodiscard]] std::string bruteCaption(int slot, int coefficient);

}  // namespace ionvestra::balance
