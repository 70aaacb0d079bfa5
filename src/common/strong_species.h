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

}  // namespace ionvestra
