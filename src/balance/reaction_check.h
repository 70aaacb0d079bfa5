#pragma once
// The opening checks of Find Coefficients and the element-count table the
// linear path and the brute-force set-up start from.

#include <array>
#include <string>
#include <vector>

#include "balance/messages.h"
#include "formula/atom_list.h"

namespace ionvestra::balance {

inline constexpr int slotCount = 16;  // 0..7 reactants R1..R8, 8..15 products P1..P8
inline constexpr int firstProduct = 8;
inline constexpr int elementCodes = 117;  // 0 gathers every symbol the table does not know

// What the formula boxes leave for one species slot.
struct SpeciesEntry {
  std::string massBox;      // the molar-mass box: "", "BAD" or a number text
  formula::AtomList atoms;  // the slot's atom list
  std::string formula;      // the formula box's text, as typed
};
using Species = std::array<SpeciesEntry, slotCount>;

// A slot takes part when its molar-mass box reads as a non-zero number;
// "BAD" reads 0, and so does a formula with no known symbol ("0").
[[nodiscard]] bool slotFilled(const SpeciesEntry& entry);

// Count of every element code (0..116) on every line 0..n+3 of the
// reaction, n = nR + nP: line 0 = present among the reactants, line 1 =
// present among the products, line 2+s = atoms in species s (reactants
// first, products negative). Counts are doubles so that a formula such
// as "C99999" cannot overflow them.
class AtomCountTable {
 public:
  AtomCountTable() = default;
  explicit AtomCountTable(int lines) : m_lines(lines), m_cells(elementCodes * lines, 0.0) {}
  [[nodiscard]] double at(int code, int line) const { return m_cells[code * m_lines + line]; }
  double& at(int code, int line) { return m_cells[code * m_lines + line]; }
  [[nodiscard]] int lines() const { return m_lines; }

 private:
  int m_lines = 0;
  std::vector<double> m_cells;
};

// One element's atoms in every slot, exactly as the formulas write them
// (products counted up too), for an element some formula gives a count
// with a decimal point. A slot with none of its atoms holds 0.
struct ExactRow {
  int code = 0;  // the element's
  std::array<formula::ExactCount, slotCount> bySlot;
};
using ExactRows = std::vector<ExactRow>;

struct CheckResult {
  Message error = Message::None;
  int boxNumber = 0;    // BadReactant / BadProduct: the box 1..8
  int elementCode = 0;  // OnlyReactantsContain / OnlyProductsContain
  int nR = 0;
  int nP = 0;
  AtomCountTable table;  // built once the species checks pass
  ExactRows exact;       // with the table
};

[[nodiscard]] CheckResult checkReaction(const Species& species);

// The table alone, of species already without gaps, with no check: every
// element present counts as present on both sides (lines 0 and 1), as a
// reaction that passed the checks has it. For a reaction read another way
// than as written (each species on both sides taken once).
[[nodiscard]] CheckResult atomCounts(const Species& species);

}  // namespace ionvestra::balance
