#include "formula/formula_analysis.h"

#include "common/number_text.h"
#include "formula/formula_parser.h"

namespace ionvestra::formula {

bool isSingleDigit(std::string_view text) {
  return text.size() == 1 && text[0] >= '0' && text[0] <= '9';
}

FormulaAnalysis AnalyzeFormula(std::string_view formulaText, bool withAtomList) {
  FormulaAnalysis rec;
  bool printed = false;
  const std::string plain = plainDigits(formulaText, printed);
  const Tokens tokens = TokenizeFormula(plain);
  rec.tokenCount = static_cast<int>(tokens.size());
  if (withAtomList) rec.atomList = ExpandGroups(tokens);
  FormulaLines lines = BuildFormulaLines(tokens);
  rec.symbolLine = std::move(lines.symbolLine);
  rec.subscriptLine = std::move(lines.subscriptLine);
  const MolarMassResult mass = ComputeMolarMass(tokens);
  rec.molarMass = mass.molarMass;
  rec.parensUnbalanced = mass.parensUnbalanced;
  rec.massOutOfRange = mass.outOfRange;
  rec.unreadable = mass.unreadable || printed;
  if (rec.unreadable) rec.molarMass = 0;
  if (mass.outOfRange || rec.unreadable) rec.atomList.clear();
  if (formulaText.empty())
    rec.molarMassText.clear();
  else if (mass.parensUnbalanced || mass.outOfRange || rec.unreadable)
    rec.molarMassText = badMolarMassText;
  else
    // Always a point, whatever the regional settings: the Concentration
    // tab finds a solute's density by reading this text back and comparing
    // exactly, and "58,4428" would read back as 58.
    rec.molarMassText = formatGeneral(mass.molarMass);
  return rec;
}

}  // namespace ionvestra::formula
