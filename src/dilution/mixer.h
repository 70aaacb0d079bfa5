#pragma once
// The Concentration tab's mixer: the solution above (Solution 1) plus a
// second solution of the same solute gives the mix. Pure C++.

#include "dilution/dilution.h"

namespace ionvestra::dilution {

// Solution 2 and the mix: density, volume, mass, concentration in all five
// kinds. 0 = not given.
struct MixSolution {
  double density = 0;  // g/mL
  double volume = 0;   // L
  double mass = 0;     // g
  Concentrations conc;
};

// Step A knows Solution 2 by its volume, step B by its mass.
enum class MixStep { A, B };

struct MixOutcome {
  bool ran = false;               // false: a zero divisor, nothing changed
  bool densityEvaluated = false;  // the lookup gave the mix's density
  bool densityFallback = false;   // the mix's density was 0, or has none, and became 1
  bool concentrationSet = false;  // the mix density is known: Mx, Cx, Vx set
  bool overflow = false;          // a result outside the range: nothing changed
  // A mix no solution can be, and why: nothing changed.
  NoSolution refused = NoSolution::none;
  // A value given below 0, of Solution 1 or 2: nothing changed.
  Negative negative = Negative::none;
};

// The first value below 0 of the two solutions a mix reads: Solution 1's
// (as negativeSolution names them), then Solution 2's volume, mass,
// density and concentration.
[[nodiscard]] Negative negativeMix(const Solution& s1, const MixSolution& s2);

// One mix step. Solution 1's mass is recomputed from its volume and kept in
// `s1.mass`. `fallback` turns a mix density of 0 into 1 (the re-run of the
// Solution 2 concentration box leaves it out). `lookup` may be empty. A
// value below 0 in either solution is refused whole before anything is
// worked out (`negative`). A Solution 2 of concentration 0 is water: the
// mix is Solution 1 diluted by it. A mix no solution can be is refused
// whole too: one of no mass or volume, or less; one of less than no
// solute; one heavier in solute than in all, or beyond the pure solute
// (noSuchComposition).
MixOutcome mixStep(MixStep step, Solution& s1, MixSolution& s2, MixSolution& mix,
                   const DensityLookup& lookup, bool fallback,
                   double pureMolarity = std::numeric_limits<double>::infinity());

}  // namespace ionvestra::dilution
