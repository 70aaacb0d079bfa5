#include "formula/formula_parser.h"

namespace ionvestra::formula {

namespace {

constexpr std::string_view kMiddleDot = "\xC2\xB7";

// Whether the period or comma at `i` parts a hydrate where the formula is
// read: a count, a symbol or a bracket follows it, blanks between allowed.
bool partsAHydrate(const Tokens& tokens, std::size_t i) {
  const std::string_view t = tokens[i];
  return (t == "." || t == ",") && partStartsAt(tokens, i + 1);
}

void appendTokens(FormulaLines& lines, const Tokens& tokens, bool drawDots) {
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const std::string_view t = tokens[i];
    const bool isCount = tokenValue(t) != 0;
    std::string& shown = isCount ? lines.subscriptLine : lines.symbolLine;
    std::string& blank = isCount ? lines.symbolLine : lines.subscriptLine;
    // A period can be a decimal point too, and a comma is one in many a
    // language: drawn as a middle dot, the reading taken shows.
    shown += drawDots && partsAHydrate(tokens, i) ? kMiddleDot : t;
    blank.append(characterCount(t), ' ');
  }
}

}  // namespace

FormulaLines BuildFormulaLines(const Tokens& typed) {
  FormulaLines lines;
  // A count written as "0.5" or "1/2" stands lowered as a whole.
  Tokens scratch;
  bool unreadable = false;
  const Tokens& tokens = ReadDecimalCounts(typed, scratch, &unreadable);
  // A text no reading explains is shown as typed.
  appendTokens(lines, tokens, !unreadable);
  return lines;
}

}  // namespace ionvestra::formula
