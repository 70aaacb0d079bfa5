#pragma once
// The one entry through which a formula is analysed, for the Balance
// tab's sixteen species boxes and for the Concentration tab's formula box
// alike: the same text gives both callers the same tokens, lines, molar
// mass and molar-mass text. Reads and writes no control; keeps no state.

#include <string>
#include <string_view>

#include "formula/atom_list.h"

namespace ionvestra::formula {

struct FormulaAnalysis {
  int tokenCount = 0;             // 0 exactly for the empty text
  std::string symbolLine;         // symbols, parentheses, other characters; blanks under counts
  std::string subscriptLine;      // the counts; blanks under everything else
  AtomList atomList;              // only when asked for; empty when the mass is out of range
  double molarMass = 0;           // g/mol; the sum outside every group, also when unbalanced;
                                  // 0 when a count or the sum leaves the range of a double
  bool parensUnbalanced = false;  // brackets that do not pair up, of any kind
  bool massOutOfRange = false;    // a count or the mass beyond the range of a double
  // A comma or a period that no reading explains ("Fe2,95O4",
  // "CuSO4..5H2O"), or a charge or index printed in superscript
  // ("SO₄²⁻"): the mass is 0 and the atom list empty, so that no amount
  // is ever worked out from a guess.
  bool unreadable = false;
  // What a molar-mass box shows: "" for the empty text, else "BAD" when
  // the brackets do not pair up, the text is unreadable or the mass is out
  // of range, else the
  // mass in general form with at most 15 significant digits and always a
  // point, so that reading the text back gives the same double everywhere.
  std::string molarMassText;
};

inline constexpr std::string_view badMolarMassText = "BAD";

// `withAtomList`: the Balance tab asks for the atom list the balancer
// reads; the Concentration tab does not and pays nothing for it.
[[nodiscard]] FormulaAnalysis AnalyzeFormula(std::string_view formulaText, bool withAtomList);

// What tells one species from another on the Balance tab: a text two
// formulas share exactly when they are the same formula as written, read
// through the notation alone. Subscript digits count as digits, blanks
// count for nothing, every way of typing a hydrate's dot is one dot, and
// the formula is read as its molar mass is: a hydrate's dot and count as
// a group ("CuSO4.5H2O", "CuSO4 * 5H2O" and "CuSO₄(H2O)5" are one), a
// plain formula's leading count as nothing ("2H2O" is H2O). The atoms
// alone never decide: "CH3CH2CH2CH3" and "CH3CH(CH3)CH3", "NH4OCN" and
// "CO(NH2)2" are two species each. Empty for a text of no part at all.
[[nodiscard]] std::string speciesIdentity(std::string_view formulaText);

// A text that is exactly one digit, which a formula box empties before
// analysing it (a lone count is no formula).
[[nodiscard]] bool isSingleDigit(std::string_view text);

}  // namespace ionvestra::formula
