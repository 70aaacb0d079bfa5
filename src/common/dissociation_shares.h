#pragma once
// The shares of the species of a stepwise dissociation, for the rows the
// charge-balance tabs show beside the pH and for checking a root against
// its charge balance.

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <span>

namespace ionvestra {

// Share j (j = 0..n) of a species with constants K1..Kn at x ([H+] of an
// acid, [OH-] of a base): Pj·x^(n−j) over the sum of all such terms, Pj
// being K1·…·Kj. Formed from logarithms, so that neither x^n nor the
// products overflow, as the plain terms do at a root of 1e60 mol/L.
// keepSharesFinite takes it only where a tab's plain sums are not finite,
// so ordinary rows keep every digit.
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

// Rows 0..n of a species' shares and amounts (c times the share) as a
// tab's plain sums gave them, taken from dissociationShares instead where
// any of them is not finite.
inline void keepSharesFinite(std::array<double, 5>& share, std::array<double, 5>& amount,
                             const std::array<double, 4>& k, int n, double x, double c) {
  const auto finite = [n](const std::array<double, 5>& a) {
    return std::all_of(a.begin(), a.begin() + n + 1, [](double v) { return std::isfinite(v); });
  };
  if (finite(share) && finite(amount)) return;
  const auto logShare = dissociationShares(k, n, x);
  for (int j = 0; j <= n; ++j) {
    share[static_cast<std::size_t>(j)] = logShare[static_cast<std::size_t>(j)];
    amount[static_cast<std::size_t>(j)] = c * logShare[static_cast<std::size_t>(j)];
  }
}

// The charge an acid of concentration c carries at x, -c·Σ j·αj, in parts
// that keep their digits in a charge balance of any magnitude: the charge
// m of its dominant species, a whole number the caller sets against the
// balance's other whole numbers before any C meets C, and the other
// species' terms -c·(j - m)·αj, each as small as its share (0 at m).
struct AcidCharge {
  double dominant = 0.0;
  std::array<double, 5> rest{};
};
[[nodiscard]] inline AcidCharge acidCharge(double c, const std::array<double, 4>& k, double x) {
  // Every point of a titration curve is checked: the plain terms first,
  // which cost a few products; logarithms only where they leave a double.
  std::array<double, 5> share{};
  {
    const double p[5] = {1.0, k[0], k[0] * k[1], k[0] * k[1] * k[2], k[0] * k[1] * k[2] * k[3]};
    double power = 1.0, sum = 0.0;  // x^(4-j), from j = 4 down
    for (int j = 4; j >= 0; --j) {
      share[static_cast<std::size_t>(j)] = p[j] * power;
      sum += share[static_cast<std::size_t>(j)];
      power *= x;
    }
    if (sum > 0.0 && std::isnormal(sum)) {
      for (double& s : share) s /= sum;
    } else {
      share = dissociationShares(k, 4, x);
    }
  }
  const auto m =
      static_cast<std::size_t>(std::max_element(share.begin(), share.end()) - share.begin());
  AcidCharge out;
  out.dominant = static_cast<double>(m);
  for (std::size_t j = 0; j < 5; ++j)
    if (j != m) out.rest[j] = -c * (static_cast<double>(j) - out.dominant) * share[j];
  return out;
}

// Whether the terms of a charge balance cancel: their sum finite and
// within a millionth of the largest. A root the polynomial's rounded
// coefficients give at absurd values fails this and is refused.
[[nodiscard]] inline bool termsCancel(std::span<const double> terms) {
  double sum = 0.0, largest = 0.0;
  for (double t : terms) {
    sum += t;
    largest = std::max(largest, std::fabs(t));
  }
  return std::isfinite(sum) && std::fabs(sum) <= 1e-6 * largest;
}

}  // namespace ionvestra
