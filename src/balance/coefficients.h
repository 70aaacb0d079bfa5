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

// A species written in more than one place of the reaction is one
// species. On both sides it is a catalyst (MnO2 in H2O2 + MnO2 = H2O + O2
// + MnO2), an excess (O2 in CH4 + O2 = CO2 + H2O + O2) or a species that
// also takes part (H2O in FeCl3 + H2O = Fe(OH)3 + HCl + H2O): its places
// balance each other whatever their coefficients, so the reaction as
// written has no one balance. It is taken once, with a net amount free to
// come out positive (consumed), negative (formed) or 0. Twice on one side
// (H2O + H2O = H2O2 + H2) it is as surely one species, taken once with the
// sum of its places, which like any species written once must take part.
//
// Slots hold the same species when they hold the same formula as written,
// read through its notation alone (formula::speciesIdentity): "MnO₂",
// "MnO2" and "Mn O2" are one species, the isomers "C2H5OH" and "CH3OCH3"
// two.
using SameSpecies = std::vector<int>;  // its slots, ascending

// Whether the species has places on both sides, or on one side only.
[[nodiscard]] bool onBothSides(const SameSpecies& group);

struct Repeats {
  std::vector<SameSpecies> groups;  // in order of their first slot
  // The one balance, each group's amount on the first slot of the side
  // where it is positive and 0 in its other slots (the sum of a group on
  // one side on its first slot); or why there is none: CannotBalance
  // (none, or more than one), NoMultiplier, CoefficientTooLarge,
  // NegativeCoefficient or ZeroCoefficient with the slots of species
  // written on one side that would need it (a group by its first slot).
  CoefResult balance;
  // Whether a group's net amount is 0 in that balance: a catalyst.
  [[nodiscard]] bool netZero(const SameSpecies& group) const;
};

// The groups of slots holding one species, on both sides or repeated on
// one; none for most reactions.
[[nodiscard]] std::vector<SameSpecies> repeatedSpecies(const Species& species);

// Nothing when no species is written in more than one place. `species`
// must have passed checkReaction.
[[nodiscard]] std::optional<Repeats> balanceOfRepeats(const Species& species);

// Coefficients by slot as written (a group's slots each with its own)
// read with each group as one species: the group's net amount placed as
// Repeats::balance places it. The brute-force search's hits are shown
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
