#pragma once
// The atoms of one element over a reaction, reactants counted up and
// products down, and whether they balance. Both the linear finder and the
// brute-force search check their coefficients through this.

#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "balance/reaction_check.h"

namespace ionvestra::balance {

class ElementSum {
 public:
  // `count` the element's atoms in one species (negative for a product),
  // `coefficient` that species' whole coefficient.
  void add(double count, double coefficient) {
    const double atoms = count * coefficient;
    if (count != std::nearbyint(count)) m_decimal = true;
    m_sum += atoms;
    m_size += std::fabs(atoms);
  }

  // Whole counts balance exactly. A count written as a decimal (24.9 in
  // C14.4H24.9) is no exact double, so its products carry rounding of a
  // few units in the last place: that and no more is allowed (64 units of
  // the atoms' size), so a true balance passes and a rounding that is off
  // in the thirteenth digit of a typed count (1 for 1.0000000000001) does
  // not.
  [[nodiscard]] bool balanced() const {
    return m_decimal ? std::fabs(m_sum) <= 64 * std::numeric_limits<double>::epsilon() * m_size
                     : m_sum == 0;
  }

 private:
  double m_sum = 0;
  double m_size = 0;
  bool m_decimal = false;
};

// Whether whole coefficients, by slot (products from firstProduct), that
// pass ElementSum balance the elements of `exact` exactly as the formulas
// write them. ElementSum cannot tell a count a double rounds
// ("C1.000000000000000000001H4" is C1H4 to it) or one off in its
// fourteenth digit from what it stands for: such a rounding balances in
// the doubles but is no balance. An element some count of which no
// decimal writes ("⅓") keeps to the doubles. Only run on what passes
// ElementSum, which is rare and costs nothing to the searches.
[[nodiscard]] bool balancedAsWritten(const ExactRows& exact,
                                     const std::array<double, slotCount>& coefficients);

}  // namespace ionvestra::balance
