#pragma once
// What the formula parser leaves for the balancer: per species, the
// symbols of its expanded formula with their counts, in order of first
// appearance. Kept as counts rather than one entry per atom so that a
// formula such as "C999999999" costs nothing to hold.

#include <string>
#include <vector>

namespace ionvestra::formula {

struct AtomCount {
  std::string symbol;  // as the formula spells it; may be no element at all
  double count = 0;    // whole number; a double so huge counts stay exact to 2^53
};

using AtomList = std::vector<AtomCount>;

}  // namespace ionvestra::formula
