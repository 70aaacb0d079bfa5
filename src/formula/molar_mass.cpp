#include <cmath>

#include "formula/elements.h"
#include "formula/formula_parser.h"

namespace ionvestra::formula {

MolarMassResult ComputeMolarMass(const Tokens& typed) {
  Tokens scratch;
  const Tokens& tokens = ReadHydrates(typed, scratch);
  // One running sum per open depth. It grows with the nesting instead of
  // stopping at a fixed depth, so no text can write past its end.
  std::vector<double> massStack(8, 0.0);
  std::size_t openParens = 0;   // groups open now = the current depth
  std::size_t closeParens = 0;  // ")" that closed no group
  double lastMass = 0.0;
  bool countOutOfRange = false;
  const std::size_t n = tokens.size();

  for (std::size_t i = 0; i < n; ++i) {
    const std::string_view t = tokens[i];
    const bool opens = t == "(";
    const bool closes = t == ")";
    if (opens) ++openParens;
    if (closes) ++closeParens;
    const std::size_t d = openParens;
    if (d >= massStack.size()) massStack.resize(2 * d, 0.0);

    const double m = AtomicMass(t);
    massStack[d] = massStack[d] + m;
    const double c = tokenValue(t);
    if (c != 0.0) {
      if (!std::isfinite(c)) countOutOfRange = true;
      // Difference, then product, then sum, each rounded: the order the
      // masses have always been shown in (CH4 gives 16.0423 exactly).
      const double less = massStack[d] - lastMass;
      const double times = c * lastMass;
      massStack[d] = less + times;
    }
    lastMass = m;

    if (closes && d > 0) {
      const double next = i + 1 < n ? tokenValue(tokens[i + 1]) : 0.0;
      if (next != 0.0) {
        const double group = massStack[d] * next;
        massStack[d - 1] = group + massStack[d - 1];
      } else {
        massStack[d - 1] = massStack[d] + massStack[d - 1];
      }
      massStack[d] = 0.0;
      --openParens;
      --closeParens;
    }
  }

  MolarMassResult r;
  r.molarMass = massStack[0];
  r.parensUnbalanced = openParens != closeParens;
  r.outOfRange = countOutOfRange || !std::isfinite(r.molarMass);
  if (r.outOfRange) r.molarMass = 0.0;
  return r;
}

}  // namespace ionvestra::formula
