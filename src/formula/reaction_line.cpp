#include "formula/reaction_line.h"

namespace ionvestra::formula {

ReactionLine initialReactionLine() {
  ReactionLine line{};
  for (SpeciesLabels& s : line) {
    s.CR.top = reaction_line::firstTop;
    s.R.top = reaction_line::firstTop;
    s.Rindice.top = reaction_line::firstIndexTop;
  }
  line[0].CR.left = reaction_line::firstLeft;
  return line;
}

void LayoutReactionLine(ReactionLine& line) {
  // Slot 0 keeps its left and tops; only its symbols follow its coefficient.
  line[0].R.left = line[0].CR.left + line[0].CR.width;
  line[0].Rindice.left = line[0].R.left;

  for (int i = 1; i < speciesSlots; ++i) {
    const SpeciesLabels& prev = line[static_cast<std::size_t>(i - 1)];
    SpeciesLabels& s = line[static_cast<std::size_t>(i)];
    s.CR.left = prev.R.left + prev.R.width;
    s.R.left = s.CR.left + s.CR.width;
    s.Rindice.left = s.R.left;
    // Tops come from the previous slot every time, so a species that no
    // longer needs the second line goes back to the first.
    s.CR.top = prev.CR.top;
    s.R.top = prev.R.top;
    s.Rindice.top = prev.Rindice.top;
    const float rightEdge = s.R.left + s.R.width;
    if (rightEdge > reaction_line::wrapLimit) {
      s.CR.top = reaction_line::secondTop;
      s.R.top = reaction_line::secondTop;
      s.Rindice.top = reaction_line::secondIndexTop;
      s.CR.left = reaction_line::secondLeft;
      s.R.left = s.CR.left + s.CR.width;
      s.Rindice.left = s.R.left;
    }
  }
}

std::string_view placeholderCaption(int slot) {
  if (slot == 0) return "? ";
  if (slot == 8) return " = ? ";
  return " + ? ";
}

}  // namespace ionvestra::formula
