#include "balance/coefficients.h"

#include <cmath>
#include <vector>

#include "balance/lin_sys.h"
#include "common/number_text.h"

namespace ionvestra::balance {

namespace {

constexpr int maxMultiplier = 1000;
constexpr double wholeTolerance = 1e-5;

// Equal signatures are equal rows of counts over the species' lines.
bool sameSignature(const AtomCountTable& t, int a, int b, int n) {
  for (int line = 2; line < n + 2; ++line)
    if (t.at(a, line) != t.at(b, line)) return false;
  return true;
}

// The duplicate-equation search of the original finder, kept step for
// step: a mismatch resets the reference to the entry at s, so a pass can
// only end with a find when its last comparison (the highest-coded
// present element) matched. Returns the rank found, 0 for none.
int duplicateRank(const AtomCountTable& t, const std::vector<int>& present, int n) {
  const int nE = static_cast<int>(present.size());
  if (nE == 0) return 0;
  int ref = 1;  // ranks 1..nE
  int found = 0;
  for (int s = 2; s < nE && found == 0; ++s) {
    for (int m = s; m <= nE; ++m) {
      if (sameSignature(t, present[m - 1], present[ref - 1], n)) {
        found = m;
      } else {
        ref = s;
        found = 0;
      }
    }
  }
  return found;
}

bool passesAsWhole(double y) {
  const double fl = std::floor(y);
  const double f = y - fl;
  return f < 0.5 ? f <= wholeTolerance : fl + 1 - y <= wholeTolerance;
}

}  // namespace

CoefResult findCoefficients(const CheckResult& check) {
  CoefResult out;
  const AtomCountTable& t = check.table;
  const int nR = check.nR;
  const int n = check.nR + check.nP;
  std::vector<int> present;
  for (int e = 1; e < elementCodes; ++e)
    if (t.at(e, 0) == 1) present.push_back(e);
  std::vector<int> equations = present;
  if (const int dup = duplicateRank(t, present, n); dup != 0)
    equations.erase(equations.begin() + (dup - 1));

  LinSys m(n);
  for (int q = 0; q < static_cast<int>(equations.size()) && q < n; ++q)
    for (int c = 0; c <= n; ++c) m.at(q, c) = t.at(equations[q], c + 2);
  // The fixing equation x0 = 1 replaces the row of the n-th element.
  for (int c = 0; c <= n; ++c) m.at(n - 1, c) = 0;
  m.at(n - 1, 0) = 1;
  m.at(n - 1, n) = 1;

  if (!LinSysSolve(m)) {
    out.error = Message::CannotBalance;
    return out;
  }
  std::vector<double> x(n);
  for (int j = 0; j < n; ++j) {
    x[j] = m.at(j, n);
    // Rounding can leave a near-singular system with huge or undefined
    // values; none of them is a coefficient.
    if (!std::isfinite(x[j])) {
      out.error = Message::CannotBalance;
      return out;
    }
  }
  int k = 1;
  for (; k <= maxMultiplier; ++k) {
    bool all = true;
    for (int j = 0; j < n; ++j)
      if (!passesAsWhole(k * x[j])) all = false;
    if (all) break;
  }
  if (k > maxMultiplier) {
    out.error = Message::NoMultiplier;
    return out;
  }
  std::vector<double> c(n);
  for (int j = 0; j < n; ++j) {
    c[j] = std::nearbyint(k * x[j]);
    if (std::fabs(c[j]) > maxCoefficient) {
      out.error = Message::NoMultiplier;
      return out;
    }
  }
  // The square system holds at most n - 1 element equations; the others
  // were never solved. A reaction such as NaCl + H2O = NaOH + HCl2 comes
  // out 1, 1, 1, 1 with chlorine unbalanced unless every element is
  // checked here.
  for (int e : present) {
    double sum = 0;
    for (int s = 0; s < n; ++s) sum += t.at(e, 2 + s) * c[s];
    if (sum != 0) {
      out.error = Message::CannotBalance;
      return out;
    }
  }
  out.multiplier = k;
  for (int j = 0; j < nR; ++j) out.coef[j] = static_cast<int>(c[j]);
  for (int j = 0; j < check.nP; ++j) out.coef[firstProduct + j] = static_cast<int>(c[nR + j]);
  return out;
}

std::string linearCaption(int slot, int coefficient) {
  const std::string digits = formatPattern(coefficient, "0");
  if (slot == 0) return digits;
  return (slot == firstProduct ? " = " : " + ") + digits;
}

std::string bruteCaption(int slot, int coefficient) {
  const std::string digits = " " + formatPattern(coefficient, "0");
  if (slot == 0) return digits;
  return (slot == firstProduct ? " = " : " + ") + digits;
}

}  // namespace ionvestra::balance
