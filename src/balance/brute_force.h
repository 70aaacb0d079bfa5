#pragma once
// The brute-force coefficient search: every combination of whole
// coefficients 1..MAX for the species in use, in lexicographic order of
// the slots (slot 15 fastest), until one balances the reaction: the
// reactants' and the products' total masses agree within 1e-7 and every
// element has as many atoms on each side. Masses alone can agree by
// coincidence (K4Fe(CN)6 + KMnO4 + H2SO4 = ... at 1, 10, 5 = 2, 3, 4, 1,
// 6, 2 with Fe and Mn out of balance), so they only pick the candidates.

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "balance/amounts.h"
#include "balance/messages.h"
#include "balance/reaction_check.h"

namespace ionvestra::balance {

// Coefficients are stored as signed 16-bit values, so no larger maximum
// is searched.
inline constexpr double maxBruteMax = 32767;

// The atoms of one element in every slot, reactants counting positive and
// products negative: a line of the atom-count table, by slot.
using ElementRow = std::array<double, slotCount>;
using ElementRows = std::vector<ElementRow>;

// The rows of every element 1..116 that a checked reaction holds (code 0,
// the symbols no table knows, takes no part, as in the linear balance).
[[nodiscard]] ElementRows elementRows(const CheckResult& check);

struct BruteInput {
  SlotValues molarMass{};  // SpeciesMolarMass; a slot is in use when its mass is not 0
  double max = 5;          // MAX as read from its box, not rounded
  // A hit balances every row as well as the masses; with no rows the
  // masses alone decide.
  ElementRows elements;
  // And balances these elements exactly as written (CheckResult::exact).
  ExactRows exact;
  // The places of each species written in more than one place
  // (repeatedSpecies): their coefficients run from 0, as the species'
  // amount is what counts (netShown), so that one of its places, or all,
  // may be empty. A hit still needs some net amount other than 0, and a
  // species on one side some amount in one of its places, as a species
  // written once has.
  std::vector<std::vector<int>> repeated{};
};

enum class BruteOutcome { Hit, Exhausted, Stopped };

struct BruteResult {
  BruteOutcome outcome = BruteOutcome::Exhausted;
  std::array<double, slotCount> c{};  // the hit's coefficients (slots not in use hold MAX)
  std::uint64_t tested = 0;           // combinations tried, the hit included
};

// The slots of species written in more than one place (groups of
// SameSpecies, as repeatedSpecies gives them), each of which runs from 0.
[[nodiscard]] std::array<bool, slotCount> fromZeroOf(const std::vector<std::vector<int>>& groups);

// Number of slots in use, and the total the dialog announces: MAX to that
// power (MAX as given, so 3.5 with three slots announces 42.875), each
// slot that runs from 0 counting MAX + 1.
[[nodiscard]] int slotsInUse(const SlotValues& molarMass);
[[nodiscard]] double announcedTotal(const SlotValues& molarMass, double max,
                                    const std::array<bool, slotCount>& fromZero = {});

// The set-up's maximum: `text` read and rounded half to even. Refuses
// below 2 and above maxBruteMax.
struct SetUpMax {
  Message error = Message::None;  // MaxTooSmallAtSetUp or MaxTooLarge
  int bruteMax = 0;
};
[[nodiscard]] SetUpMax setUpMax(double value);
// Go!'s own test of the unrounded maximum: MaxTooSmallAtGo or MaxTooLarge.
[[nodiscard]] Message checkMaxAtGo(double max);

// Called with the running count of combinations tried, after every block
// of work that has been finished (at least once per value of slot 0's
// coefficient). Calls never overlap; they may come from worker threads.
using BruteProgress = std::function<void(std::uint64_t tested)>;

// The search. `threads` 0 takes the machine's cores. `stop` is polled
// often enough that a request ends the search within milliseconds. The
// result is the same whatever the number of threads: the first hit in
// the order above and the count up to it.
[[nodiscard]] BruteResult bruteForceSearch(const BruteInput& in, const std::atomic<bool>& stop,
                                           const BruteProgress& progress = {},
                                           unsigned threads = 0);

// The plain sixteen-loop search, every combination summed in full; kept
// as the yardstick for the fast one.
[[nodiscard]] BruteResult bruteForceReference(const BruteInput& in, const std::atomic<bool>& stop);

// The dialog's number forms: F(x) "###,###,###,###,###." (whole, grouped
// in thousands, the decimal separator kept at the end) and P(x) "0%".
// F follows the user's separators: with a decimal comma it groups with
// points, 3125 showing as "3.125,".
[[nodiscard]] std::string groupedCount(double x, char decimalSeparator = '.');
// A count too long for its caption: `digits` significant digits and an
// exponent, trailing zeros dropped ("1.9683e+40"), the user's separator.
[[nodiscard]] std::string compactCount(double x, int digits, char decimalSeparator = '.');
[[nodiscard]] std::string percentText(double share);

}  // namespace ionvestra::balance
