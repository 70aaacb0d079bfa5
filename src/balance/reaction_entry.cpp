/*
 * Cuts a reaction line at its first "=", then each side at "+", into sixteen box texts; an empty
 * line or one with no "=" gives only an error code.
 */
#include "balance/reaction_entry.h"

namespace ionvestra::balance {

namespace {

void cutSide(std::string_view side, std::string* pieces) {
  for (int k = 0; k < 8; ++k) {
    const auto plus = side.find('+');
    if (plus == std::string_view::npos) {
      // Once no "+" is left, the rest fills this box and every later box gets an empty string:
      // "A+B" gives "A", "B", then six empty pieces.
      pieces[k] = std::string(side);
      side = {};
    } else {
      pieces[k] = std::string(side.substr(0, plus));
      side.remove_prefix(plus + 1);
    }
  }
}

}  // namespace

SplitReaction splitReaction(std::string_view line) {
  SplitReaction out;
  if (line.empty()) {
    out.error = Message::PasteExampleQuestion;
    return out;
  }
  const auto eq = line.find('=');
  if (eq == std::string_view::npos) {
    out.error = Message::NoEqualsSign;
    return out;
  }
  cutSide(line.substr(0, eq), out.pieces.data());
  cutSide(line.substr(eq + 1), out.pieces.data() + 8);
  return out;
}

}  // namespace ionvestra::balance
