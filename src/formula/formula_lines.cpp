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
  // A count written as "0.5" or "1/2" stands lowered as a whole.
  Tokens scratch;
  bool unreadable = false;
  const Tokens& tokens = ReadDecimalCounts(typed, scratch, &unreadable);
  return FormulaLinesOfCounted(tokens, unreadable);
}

FormulaLines FormulaLinesOfCounted(const Tokens& counted, bool unreadable) {
  FormulaLines lines;
  if (!counted.empty()) {
    // Both lines are as long as the text, a middle dot in place of a
    // period or a comma one byte longer.
    const std::size_t bytes =
        static_cast<std::size_t>(counted.back().data() - counted.front().data()) +
        counted.back().size();
    lines.symbolLine.reserve(bytes + bytes / 4);
    lines.subscriptLine.reserve(bytes);
  }
  // A text no reading explains is shown as typed.
  appendTokens(lines, counted, !unreadable);
  return lines;
}

}  // namespace ionvestra::formula
