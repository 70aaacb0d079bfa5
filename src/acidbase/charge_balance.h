#pragma once
// The equilibrium of one acid or base in water: [H+], pH and every
// species from the concentration and the ionization constants, by the
// charge balance.

#include <array>

namespace ionvestra::acidbase {

enum class Kind { Acid, Base };

inline constexpr double waterIonProduct = 1.0e-14;
// A diprotic species with a blank first constant is taken as strong in
// its first step: computed as if K1 were this.
inline constexpr double strongFirstStep = 5.0;

struct Input {
  Kind kind = Kind::Acid;
  int steps = 1;              // ionization constants, 1..4
  double concentration = 0;   // mol/L, above 0
  std::array<double, 4> k{};  // K1..K4: Ka for an acid, Kb for a base; 0 = not given
};

struct Result {
  double hydrogen = 0;  // [H+], mol/L; not finite when it has no value
  double pH = 0;        // NaN when [H+] is not above 0
  // c0..c(steps): from the undissociated species to the fully dissociated
  // one, mol/L, and each one's share of the concentration.
  std::array<double, 5> species{};
  std::array<double, 5> fraction{};
  // Strong monoprotic species: closed form, the undissociated species is
  // shown as a bare "0".
  bool strong = false;
  double k1 = 0;   // K1 as computed with (strongFirstStep for a strong first step)
  int rounds = 0;  // Newton rounds
  // False when the walk found no root (the polynomial overflowed, as at
  // 1e90 mol/L of a tetraprotic acid): nothing but a message may be shown.
  bool solved = true;
  // With solved false: the root lies above the largest double, so the
  // values are fine and only the result cannot be held.
  bool beyondRange = false;
  // The base-10 logarithms of [H+] and of c0..c(steps): below a double's
  // normal range (a base's [H+] under 2.2e-308, a species from a constant
  // of 1e308) the double has lost digits, and the box shows these instead.
  double hydrogenLog10 = 0;
  std::array<double, 5> speciesLog10{};
  // False when a species lies beyond a double's range, even below its
  // normal range (under about 4.9e-324): its box has no true value to
  // show, and is left empty.
  bool speciesHeld = true;
};

// Expects the input as the checks pass it: steps in 1..4, concentration
// above 0, K1..K(steps) above 0 except a blank K1 of a monoprotic species
// (strong) or of a diprotic one (strong first step).
[[nodiscard]] Result solve(const Input& in);

}  // namespace ionvestra::acidbase
