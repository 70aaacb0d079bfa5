#include "formula/formula_analysis.h"

#include <string>
#include <utility>

#include "common/number_text.h"
#include "formula/formula_parser.h"

namespace ionvestra::formula {

bool isSingleDigit(std::string_view text) {
  return text.size() == 1 && text[0] >= '0' && text[0] <= '9';
}

namespace {

// What one analysis works on: the text with its subscripts made digits,
// its tokens, and its tokens as the readings of counts and of hydrates
// leave them. Kept from one analysis to the next and rebuilt by each, so
// that a long text analysed again at every keystroke costs no fresh
// memory, which the system hands out a page at a time; and each reading
// is made once, for the lines, the mass and the atom list alike.
struct WorkingStorage {
  std::string plain;
  Tokens tokens;
  Tokens counted;
  Tokens read;
};

}  // namespace

FormulaAnalysis AnalyzeFormula(std::string_view formulaText, bool withAtomList) {
  thread_local WorkingStorage w;
  FormulaAnalysis rec;
  bool printed = false;
  plainDigits(formulaText, w.plain, printed);
  TokenizeFormula(w.plain, w.tokens);
  const Tokens& tokens = w.tokens;
  rec.tokenCount = static_cast<int>(tokens.size());
  bool unreadable = false;
  const Tokens& counted = ReadDecimalCounts(tokens, w.counted, &unreadable);
  const Tokens& read = ReadHydratesOfCounted(tokens, counted, w.read);
  if (withAtomList) rec.atomList = ExpandReadGroups(read);
  FormulaLines lines = FormulaLinesOfCounted(counted, unreadable);
  rec.symbolLine = std::move(lines.symbolLine);
  rec.subscriptLine = std::move(lines.subscriptLine);
  const MolarMassResult mass = MolarMassOfRead(read);
  rec.molarMass = mass.molarMass;
  rec.parensUnbalanced = mass.parensUnbalanced;
  rec.massOutOfRange = mass.outOfRange;
  rec.unreadable = unreadable || printed;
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

namespace {

// A blank, a tab or a no-break space: it separates nothing in a formula.
bool isBlank(std::string_view t) {
  return t == " " || t == "\t" || t == "\xC2\xA0";
}

}  // namespace

std::string speciesIdentity(std::string_view formulaText) {
  thread_local WorkingStorage w;
  bool printed = false;
  plainDigits(formulaText, w.plain, printed);
  TokenizeFormula(w.plain, w.tokens);
  const Tokens& read =
      ReadHydratesOfCounted(w.tokens, ReadDecimalCounts(w.tokens, w.counted), w.read);
  std::string identity;
  bool first = true;
  for (std::size_t k = 0; k < read.size(); ++k) {
    std::string_view t = read[k];
    if (isBlank(t)) {
      // A count after blanks multiplies them, not the atom or group before
      // them: "H2O 2" weighs as H2O and is no H2O2. The blanks then stay,
      // as one; before a leading count they change nothing.
      std::size_t next = k + 1;
      while (next < read.size() && isBlank(read[next])) ++next;
      if (first || next == read.size() || tokenValue(read[next]) == 0) continue;
      t = " ";
      k = next - 1;
    }
    // A count the mass does not multiply by, as "2H2O" weighs as H2O.
    if (std::exchange(first, false) && tokenValue(t) != 0) continue;
    if (isHydrateDot(t)) t = "\xC2\xB7";
    // Each token with its length before it: "M n" is no "Mn".
    identity += std::to_string(t.size());
    identity += ':';
    identity += t;
  }
  return identity;
}

}  // namespace ionvestra::formula
