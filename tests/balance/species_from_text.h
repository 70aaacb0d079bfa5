#pragma once
// Test input straight from reaction text: the line is cut as the
// reaction box cuts it and every piece analysed as a formula box would.

#include <string_view>

#include "balance/amounts.h"
#include "balance/reaction_check.h"
#include "balance/reaction_entry.h"
#include "formula/formula_analysis.h"

namespace ionvestra::balance::testing_support {

struct ReactionInput {
  Species species;
  SlotValues molarMass{};
};

inline ReactionInput fromReaction(std::string_view line) {
  ReactionInput in;
  const SplitReaction split = splitReaction(line);
  for (int i = 0; i < slotCount; ++i) {
    const auto a = formula::AnalyzeFormula(split.pieces[i], true);
    in.species[i] = {a.molarMassText, a.atomList, split.pieces[i]};
    in.molarMass[i] = a.molarMass;
  }
  return in;
}

}  // namespace ionvestra::balance::testing_support
