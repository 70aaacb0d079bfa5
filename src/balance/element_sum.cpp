#include "balance/element_sum.h"

namespace ionvestra::balance {

bool balancedAsWritten(const ExactRows& exact, const std::array<double, slotCount>& coefficients) {
  for (const ExactRow& row : exact) {
    // The atoms on each side, a species with a negative coefficient
    // counted on the other.
    formula::ExactCount left, right;
    for (int k = 0; k < slotCount; ++k) {
      const double c = coefficients[static_cast<std::size_t>(k)];
      const formula::ExactCount& count = row.bySlot[static_cast<std::size_t>(k)];
      if (c == 0 || count == formula::ExactCount()) continue;
      ((k >= firstProduct) == (c < 0) ? left : right) +=
          count * formula::ExactCount::whole(std::fabs(c));
    }
    if (left.known() && right.known() && !(left == right)) return false;
  }
  return true;
}

}  // namespace ionvestra::balance
