#include "balance/reaction_check.h"

#include "common/number_text.h"
#include "formula/elements.h"
#include "formula/formula_parser.h"

namespace ionvestra::balance {

bool slotFilled(const SpeciesEntry& entry) {
  return readNumber(entry.massBox) != 0.0;
}

namespace {

// The element-count table and the exact rows of species whose filled
// slots are 0..nR - 1 and 8..8 + nP - 1.
void countAtoms(CheckResult& r, const Species& species) {
  const int n = r.nR + r.nP;
  r.table = AtomCountTable(n + 4);
  for (int i = 0; i < 8; ++i) {
    if (!slotFilled(species[i])) continue;
    for (const auto& atom : species[i].atoms) {
      if (atom.count == 0) continue;  // "H0" spells no hydrogen atom
      const int c = formula::atomico(atom.symbol);
      r.table.at(c, 0) = 1;
      r.table.at(c, 2 + i) += atom.count;
    }
  }
  for (int j = 0; j < 8; ++j) {
    if (!slotFilled(species[firstProduct + j])) continue;
    for (const auto& atom : species[firstProduct + j].atoms) {
      if (atom.count == 0) continue;
      const int c = formula::atomico(atom.symbol);
      r.table.at(c, 1) = 1;
      r.table.at(c, r.nR + 2 + j) -= atom.count;
    }
  }
  // Elements some formula counts with a decimal point, exactly.
  std::array<bool, elementCodes> decimal{};
  for (int slot = 0; slot < slotCount; ++slot)
    if (slotFilled(species[slot]))
      for (const auto& atom : species[slot].atoms)
        if (atom.count != 0 && atom.exact.known()) decimal[formula::atomico(atom.symbol)] = true;
  for (int e = 1; e < elementCodes; ++e) {
    if (!decimal[e]) continue;
    ExactRow& row = r.exact.emplace_back();
    row.code = e;
    for (int slot = 0; slot < slotCount; ++slot) {
      if (!slotFilled(species[slot])) continue;
      for (const auto& atom : species[slot].atoms) {
        if (atom.count == 0 || formula::atomico(atom.symbol) != e) continue;
        // A formula of whole counts is exact in its doubles.
        row.bySlot[slot] += atom.exact.known() ? atom.exact
                            : formula::isWholeCount(atom.count)
                                ? formula::ExactCount::whole(atom.count)
                                : formula::ExactCount::unknown();
      }
    }
  }
}

}  // namespace

CheckResult atomCounts(const Species& species) {
  CheckResult r;
  for (int i = 0; i < 8; ++i) {
    if (slotFilled(species[i])) ++r.nR;
    if (slotFilled(species[firstProduct + i])) ++r.nP;
  }
  countAtoms(r, species);
  for (int e = 1; e < elementCodes; ++e)
    if (r.table.at(e, 0) == 1 || r.table.at(e, 1) == 1) r.table.at(e, 0) = r.table.at(e, 1) = 1;
  return r;
}

CheckResult checkReaction(const Species& species) {
  CheckResult r;
  for (int i = 0; i < 8; ++i) {
    if (slotFilled(species[i])) ++r.nR;
    if (slotFilled(species[firstProduct + i])) ++r.nP;
  }
  auto refuse = [&r](Message m, int box = 0) {
    r.error = m;
    r.boxNumber = box;
    return r;
  };
  if (r.nR == 0) return refuse(Message::NoReactant);
  if (r.nP == 0) return refuse(Message::NoProduct);
  if (r.nR * r.nP < 2) return refuse(Message::TooFewSpecies);
  // The "BAD" tests cover all eight boxes of a side, also those after the
  // last filled one; the gap tests only the first nR (nP) slots.
  for (int i = 0; i < 8; ++i)
    if (species[i].massBox == "BAD") return refuse(Message::BadReactant, i + 1);
  for (int i = 0; i < 8; ++i)
    if (species[firstProduct + i].massBox == "BAD") return refuse(Message::BadProduct, i + 1);
  for (int i = 0; i < r.nR; ++i)
    if (!slotFilled(species[i])) return refuse(Message::ReactantGap);
  for (int i = 0; i < r.nP; ++i)
    if (!slotFilled(species[firstProduct + i])) return refuse(Message::ProductGap);

  countAtoms(r, species);
  // Only the lowest code out of balance is reported; code 0 (unknown
  // symbols) takes no part.
  for (int e = 1; e < elementCodes; ++e) {
    if (r.table.at(e, 0) == r.table.at(e, 1)) continue;
    r.error = r.table.at(e, 0) == 1 ? Message::OnlyReactantsContain : Message::OnlyProductsContain;
    r.elementCode = e;
    return r;
  }
  return r;
}

}  // namespace ionvestra::balance
