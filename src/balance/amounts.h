#pragma once
// Moles and grams of every species from the amounts given for one or
// several of them, and the limiting reagent; the amount boxes' own rules
// (key filter, display pattern, live conversion).

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "balance/messages.h"
#include "balance/reaction_check.h"

namespace ionvestra::balance {

using SlotValues = std::array<double, slotCount>;

struct AmountsInput {
  std::array<int, slotCount> coef{};  // SpeciesCoef
  SlotValues moles{};                 // SpeciesMoles as it stands
  SlotValues molesBoxes{};            // the moles boxes read now (several-species case)
  SlotValues gramsBoxes{};            // the weight boxes read now
  SlotValues molarMass{};             // SpeciesMolarMass
  // A box of the slot holds an amount no double holds with its digits:
  // "1e400", or "1e-400", which reads as 0 but is no zero.
  std::array<bool, slotCount> beyondRange{};
  // The places of each species written more than once on one side: one
  // species, whose amount is what its places are given together, taken at
  // its first place, where its coefficient stands.
  std::vector<std::vector<int>> repeatedOnOneSide{};
};

struct SlotAmount {
  double moles = 0;
  double grams = 0;
};

struct AmountsResult {
  Message error = Message::None;  // nothing written when set
  int row = 0;                    // 1..8: the row a message names
  bool severalGiven = false;      // the several-species case ran
  SlotValues moles{};             // SpeciesMoles afterwards
  std::array<std::optional<SlotAmount>, slotCount> written{};  // slots whose boxes are rewritten
  std::optional<int> limiting;                                 // the slot to mark red
  SlotValues limitRatio{};
  double maxLimitRatio = 0;
};

// ShowSpeciesAmounts. Nothing is written when no coefficient is positive
// or no amount is given; nothing is written either, with a message, when
// an amount is negative, when every amount stands in a row with no
// formula of the reaction or for a species that takes no part in it
// (coefficient 0), or when a result is not a finite number.
[[nodiscard]] AmountsResult showSpeciesAmounts(const AmountsInput& in);

// The first amount below zero, by slot, moles before grams: a negative
// amount of a substance stands for nothing, so no amount follows from it.
// Message::None when there is none.
struct AmountRefusal {
  Message error = Message::None;  // NegativeReactantAmount or NegativeProductAmount
  int row = 0;                    // 1..8
};
[[nodiscard]] AmountRefusal negativeAmount(const SlotValues& moles, const SlotValues& grams);

// An amount as the Balance tab shows it: "0.0000" strictly between 0.01
// and 100, else "0.000e+00", with a decimal point whatever the regional
// setting. A non-finite value gives the empty text.
[[nodiscard]] std::string amountText(double x);

// Key filter of the 32 amount boxes: returns the character to insert, or
// nothing to cancel the key. Control characters pass; "," becomes ".".
[[nodiscard]] std::optional<char> filterAmountKey(char c);

// An amount written into a box: the text shown and the unrounded value
// behind it, which later computations go on from. An empty text stands
// for no amount.
struct AmountText {
  std::string text;
  double value = 0;
};

// Live conversion on a key release in an amount box. `typed` is the box's
// text and `value` the amount it stands for; `isMolesBox` says which
// column it is. Returns the partner's new amount (the empty text when the
// amount is negative or the result beyond a double's range), or nothing
// to leave the partner as it is.
[[nodiscard]] std::optional<AmountText> convertAmountBox(const std::string& typed, double value,
                                                         bool isMolesBox, double molarMass);

// After a formula edit: the moles that the row's grams stand for (the
// empty text when the grams are negative or the moles beyond a double's
// range), or nothing to leave the moles box as it is.
[[nodiscard]] std::optional<AmountText> molesAfterFormulaEdit(double grams, double molarMass);

}  // namespace ionvestra::balance
