#include <array>
#include <cmath>
#include <string>

#include "formula/char_class.h"
#include "formula/elements.h"
#include "formula/formula_parser.h"

namespace ionvestra::formula {

namespace {

// Entries the atom list cuts a token into: one for a symbol ("Fe"), one a
// character for any other token ("999" three, "Fe0" two).
double entriesOf(std::string_view t) {
  if (t.size() == 1) return 1.0;
  const bool symbol = isUpper(t[0]) && isLower(t[1]);
  return static_cast<double>(characterCount(t) - (symbol ? 1 : 0));
}

}  // namespace

MolarMassResult ComputeMolarMass(const Tokens& typed) {
  Tokens scratch;
  bool unreadable = false;
  MolarMassResult r = MolarMassOfRead(ReadHydrates(typed, scratch, &unreadable));
  r.unreadable = unreadable;
  // No mass is worked out from a guess.
  if (r.unreadable) r.molarMass = 0.0;
  return r;
}

MolarMassResult MolarMassOfRead(const Tokens& tokens) {
  MolarMassResult r;
  // One running sum per open depth. It grows with the nesting instead of
  // stopping at a fixed depth, so no text can write past its end. Its
  // memory, and that of copyStack, is kept from one analysis to the next:
  // a deep nest analysed again at every keystroke costs no fresh pages.
  thread_local std::vector<double> massStack;
  thread_local std::vector<double> copyStack;
  massStack.assign(8, 0.0);
  // The kind of each group open now, innermost last: its size is the
  // current depth.
  std::string openKinds;
  std::array<std::size_t, 4> opened{};  // opening tokens of each kind
  std::array<std::size_t, 4> closed{};  // closing tokens of each kind
  bool crossed = false;                 // a group closed by another kind
  double lastMass = 0.0;
  bool countOutOfRange = false;
  // The entries of every token but counts and brackets written out: how
  // many copies the counts make. A symbol that weighs nothing ("Xx", a
  // stray "h") can take counts whose product is beyond a double while the
  // mass stays small; it is no less out of range. A whole count repeats
  // the token before it whatever that is, as the atom list writes it out:
  // an opening bracket, or a count ("½" then 308 nines is that many "½"),
  // all but a closing bracket, which hands its count to the group.
  copyStack.assign(massStack.size(), 0.0);
  double lastCopies = 0.0;
  const std::size_t n = tokens.size();

  for (std::size_t i = 0; i < n; ++i) {
    const std::string_view t = tokens[i];
    const int opens = openingBracket(t);
    const int closes = closingBracket(t);
    if (opens != 0) {
      ++opened[static_cast<std::size_t>(opens)];
      openKinds.push_back(static_cast<char>(opens));
    }
    if (closes != 0) ++closed[static_cast<std::size_t>(closes)];
    const std::size_t d = openKinds.size();
    if (d >= massStack.size()) {
      massStack.resize(2 * d, 0.0);
      copyStack.resize(2 * d, 0.0);
    }

    const double m = AtomicMass(t);
    massStack[d] = massStack[d] + m;
    const double c = tokenValue(t);
    const double entries = closes == 0 ? entriesOf(t) : 0.0;
    const double copy = c == 0.0 && opens == 0 ? entries : 0.0;
    copyStack[d] += copy;
    if (c != 0.0) {
      if (!std::isfinite(c)) countOutOfRange = true;
      // Difference, then product, then sum, each rounded: the order the
      // masses have always been shown in (CH4 gives 16.0423 exactly).
      const double less = massStack[d] - lastMass;
      const double times = c * lastMass;
      massStack[d] = less + times;
      if (isWholeCount(c)) copyStack[d] += (c - 1.0) * lastCopies;
      if (!std::isfinite(copyStack[d])) countOutOfRange = true;
    }
    lastMass = m;
    lastCopies = entries;

    if (closes != 0 && d > 0) {
      if (openKinds.back() != static_cast<char>(closes)) crossed = true;
      const double next = i + 1 < n ? tokenValue(tokens[i + 1]) : 0.0;
      if (next != 0.0) {
        const double group = massStack[d] * next;
        massStack[d - 1] = group + massStack[d - 1];
      } else {
        massStack[d - 1] = massStack[d] + massStack[d - 1];
      }
      massStack[d] = 0.0;
      copyStack[d - 1] += copyStack[d] * (next != 0.0 ? next : 1.0);
      if (!std::isfinite(copyStack[d - 1])) countOutOfRange = true;
      copyStack[d] = 0.0;
      openKinds.pop_back();
    }
  }

  r.molarMass = massStack[0];
  r.parensUnbalanced = crossed || opened != closed;
  r.outOfRange = countOutOfRange || !std::isfinite(r.molarMass);
  // No mass is worked out from a sum out of range.
  if (r.outOfRange) r.molarMass = 0.0;
  return r;
}

}  // namespace ionvestra::formula
