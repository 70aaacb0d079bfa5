#include "formula/formula_parser.h"

namespace ionvestra::formula {

namespace {

void appendTokens(FormulaLines& lines, const Tokens& tokens) {
  for (const std::string_view t : tokens) {
    const bool isCount = tokenValue(t) != 0;
    std::string& shown = isCount ? lines.subscriptLine : lines.symbolLine;
    std::string& blank = isCount ? lines.symbolLine : lines.subscriptLine;
    shown += t;
    blank.append(characterCount(t), ' ');
  }
}

}  // namespace

FormulaLines BuildFormulaLines(const Tokens& typed) {
  FormulaLines lines;
  // A count written as "0.5" or "1/2" stands lowered as a whole.
  Tokens scratch;
  const Tokens& tokens = ReadDecimalCounts(typed, scratch);
  appendTokens(lines, tokens);
  return lines;
}

}  // namespace ionvestra::formula
