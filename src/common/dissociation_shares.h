#pragma once
// The shares of the species of a stepwise dissociation, for the rows the
// charge-balance tabs show beside the pH.

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace ionvestra {

// Share j (j = 0..n) of a species with constants K1..Kn at x ([H+] of an
// acid, [OH-] of a base): Pj·x^(n−j) over the sum of all such terms, Pj
// being K1·…·Kj. Formed from logarithms, so that neither x^n nor the
// products overflow: at a root of 1e60 mol/L the plain terms were infinite
// and the rows showed nothing, unexplained. The tabs take it where their
// plain sums are not finite, so ordinary rows keep every digit.
[[nodiscard]] inline std::array<double, 5> dissociationShares(const std::array<double, 4>& k, int n,
                                                              double x) {
  std::array<double, 5> logTerm{};
  double logP = 0.0;
  double top = -std::numeric_limits<double>::infinity();
  for (int j = 0; j <= n; ++j) {
    if (j > 0) logP += std::log(k[static_cast<std::size_t>(j - 1)]);
    logTerm[static_cast<std::size_t>(j)] = logP + (n - j) * std::log(x);
    top = std::max(top, logTerm[static_cast<std::size_t>(j)]);
  }
  double sum = 0.0;
  for (int j = 0; j <= n; ++j) sum += std::exp(logTerm[static_cast<std::size_t>(j)] - top);
  std::array<double, 5> share{};
  for (int j = 0; j <= n; ++j)
    share[static_cast<std::size_t>(j)] = std::exp(logTerm[static_cast<std::size_t>(j)] - top) / sum;
  return share;
}

}  // namespace ionvestra
