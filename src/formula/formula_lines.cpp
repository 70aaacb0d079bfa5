#include "formula/formula_parser.h"

namespace ionvestra::formula {

FormulaLines BuildFormulaLines(const Tokens& tokens) {
  FormulaLines lines;
  for (const std::string_view t : tokens) {
    const bool isCount = tokenValue(t) != 0;
    std::string& shown = isCount ? lines.subscriptLine : lines.symbolLine;
    std::string& blank = isCount ? lines.symbolLine : lines.subscriptLine;
    shown += t;
    blank.append(characterCount(t), ' ');
  }
  return lines;
}

}  // namespace ionvestra::formula
