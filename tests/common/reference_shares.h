// An acid's forms at [H+] x, worked out in long double apart from the
// program (whose range holds every product of constants), for the tests'
// own references.
#pragma once

#include <array>
#include <cmath>

namespace ionvestra::test {

// The forms' terms before they are divided by their sum: H(n)A is x^n,
// each step on multiplies by its constant and divides by x, from the
// first n constants in `ka` (a step given as 0 gives terms of 0).
struct ReferenceTerms {
  std::array<long double, 5> term{};
  long double sum = 0;
};
template <class Constants>
ReferenceTerms referenceTerms(const Constants& ka, int n, long double x) {
  ReferenceTerms t;
  long double p = 1;
  for (int j = 0; j <= n; ++j) {
    if (j > 0) p *= ka[j - 1];
    t.term[j] = p * std::pow(x, static_cast<long double>(n - j));
    t.sum += t.term[j];
  }
  return t;
}

// The forms' shares: the terms over their sum.
template <class Constants>
std::array<long double, 5> referenceShares(const Constants& ka, int n, long double x) {
  ReferenceTerms t = referenceTerms(ka, n, x);
  for (long double& v : t.term) v /= t.sum;
  return t.term;
}

}  // namespace ionvestra::test
