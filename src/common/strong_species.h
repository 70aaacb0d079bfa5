#pragma once
// The water balance of a fully dissociated species, shared by every tab
// that solves it in closed form.

#include <cmath>

namespace ionvestra {

// The positive root of x^2 - C*x - Kw = 0, (C + sqrt(C^2 + 4*Kw))/2: [H+]
// of a strong acid, or [OH-] of a strong base, at C mol/L (C >= 0).
// Written as C/2 + hypot(C/2, sqrt(Kw)) so that C^2 is never formed: it
// overflowed from about 1e154 mol/L. The other ion is Kw over this root;
// never take it as (sqrt(C^2 + 4*Kw) - C)/2, whose two nearly equal terms
// lose digits from 0.5 mol/L and cancel to 0 from about 11.5 mol/L.
[[nodiscard]] inline double strongSpeciesRoot(double c, double kw) {
  const double half = c / 2;
  return half + std::hypot(half, std::sqrt(kw));
}

// The largest constant a charge balance needs where [H+] and [OH-] stay
// below `bound` mol/L: a step whose constant is above it leaves at most
// bound/K, under 1e-16, of the species before it. The products of several
// constants of 1e170 and more overflow the balance, which would refuse
// with "no pH" a constant the messages accept.
[[nodiscard]] inline double strongEnoughConstant(double bound) {
  return 1e16 * bound;
}

// The largest constant a step may have and still count as absent where
// [H+] and [OH-] stay below `bound` mol/L and no species exceeds it: the
// step gives off under 1e-16 of [OH-] (the model's 1e-50 did at 1e34
// mol/L). `kw` is the water's ion product.
[[nodiscard]] inline double absentEnoughConstant(double bound, double kw) {
  return 1e-16 * kw / bound;
}

// Takes the leading steps whose constants are all above `cap` at `cap`:
// each of those steps is complete either way, so the pH and the shares
// stay the same to a double's last digit. Only a leading run: after a
// small constant a large one sets how far two steps go together (K1 =
// 1e-300 with K2 = 1e300 is no strong acid), so it is left as it is.
template <class Constants>
void capLeadingStrongSteps(Constants& k, double cap) {
  for (double& kj : k) {
    if (!(kj > cap)) break;
    kj = cap;
  }
}

}  // namespace ionvestra
