#pragma once
// The pH of a mixture of two acids or of two bases, each strong or weak
// with up to four ionization constants, from the charge balance of the
// mixture. x is [H+] for two acids and [OH-] for two bases; the
// balance is the same polynomial in both modes.

#include <array>

namespace ionvestra::mixture {

inline constexpr double waterIonProduct = 1.0e-14;
// A strong side at this concentration or above swamps the weak one: x
// comes from the strong side alone and the weak side only gets its
// species from that x.
inline constexpr double strongSideAlone = 1.0;

enum class Mode { Acid, Base };

enum class Error {
  None,
  Side1ConcentrationNotPositive,
  Side2ConcentrationNotPositive,
  // A concentration beyond the range of a double (or a constant that
  // reached the solver as infinity).
  ValueOutOfRange,
  // A concentration below a double's normal range (1e-310 mol/L): a
  // double holds it with lost digits, and it is refused as a constant of
  // that size is. A typed 1e-400, which reads as 0, is told apart by the
  // tab from its text.
  ConcentrationOutOfRange,
  // A constant whose boxes give a K beyond a double's range, either way
  // (outOfRangeConstant).
  ConstantOutOfRange,
  // A negative constant (only pasted text can hold one): it has no
  // chemical meaning and would give a number that looks like a result.
  NegativeConstant,
  // The balance gave no positive, finite x, or its walk did not converge
  // (values near the limits of a double).
  NoSolution,
  // x, [H+] or [OH-], lies past the largest double: the values are fine,
  // the result cannot be held.
  ResultOutOfRange,
};

struct Side {
  double concentration = 0;   // mol/L in the mixture
  std::array<double, 4> k{};  // K1..K4 (Ka or Kb by mode); 0 = not given
};

struct Input {
  Mode mode = Mode::Acid;
  std::array<Side, 2> sides{};  // side 1 ("Acid 1"), side 2 ("Acid 2")
};

// What a side's result rows show.
enum class Rows {
  None,    // a weak side with a gap in its constants: no rows
  Strong,  // rows 0 and 1: nothing undissociated, all of it dissociated
  Weak,    // rows 0..steps
};

struct SideResult {
  Rows rows = Rows::None;
  int steps = 0;  // Weak: the number of constants
  // From the undissociated species on, mol/L, and each one's share of the
  // side's concentration.
  std::array<double, 5> species{};
  std::array<double, 5> fraction{};
  // The base-10 logarithms of the species: below a double's normal range
  // the double has lost digits, and the box shows these instead.
  std::array<double, 5> speciesLog10{};
  // False when a species lies beyond a double's range, even below its
  // normal range (under about 4.9e-324): its box has no true value to
  // show, and is left empty.
  bool held = true;
};

enum class Method { ClosedForm, Newton };

struct Result {
  Error error = Error::None;
  double x = 0;         // [H+] (acids) or [OH-] (bases), mol/L
  double hydrogen = 0;  // [H+], mol/L
  double hydrogenLog10 = 0;  // its logarithm, for [H+] below the normal range
  double pH = 0;
  std::array<SideResult, 2> sides{};
  Method method = Method::ClosedForm;
  int rounds = 0;  // Newton rounds
};

// A side whose first constant is 0 is strong, whatever its later ones.
[[nodiscard]] constexpr bool isStrong(const std::array<double, 4>& k) {
  return k[0] == 0.0;
}

// n when K1..Kn are given and the later ones not; 0 for a strong side or
// one with a gap (K1 and K3 given, K2 not).
[[nodiscard]] int exactPattern(const std::array<double, 4>& k);

// The constants that take part in the balance: those before the first
// blank one (every term holding a later constant also holds the blank).
[[nodiscard]] int leadingCount(const std::array<double, 4>& k);

[[nodiscard]] Result solve(const Input& in);

}  // namespace ionvestra::mixture
