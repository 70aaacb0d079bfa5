#pragma once
// What the formula parser leaves for the balancer: per species, the
// symbols of its expanded formula with their counts, in order of first
// appearance. Kept as counts rather than one entry per atom so that a
// formula such as "C999999999" costs nothing to hold.

#include <string>
#include <vector>

#include "formula/exact_count.h"

namespace ionvestra::formula {

struct AtomCount {
  std::string symbol;  // as the formula spells it; may be no element at all
  // A double so huge counts stay exact to 2^53; a whole number except
  // where the formula wrote a decimal or a fraction ("Fe0.9O", half a water
  // in "CaSO4·0.5H2O"), which the balancer takes as it stands.
  double count = 0;
  // The count exactly as written, where the formula writes a count with a
  // decimal point; unknown in a formula of whole counts and fractions,
  // whose doubles are what the balancer takes.
  ExactCount exact = ExactCount::unknown();
};

using AtomList = std::vector<AtomCount>;

}  // namespace ionvestra::formula
