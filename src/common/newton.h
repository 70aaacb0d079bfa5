#pragma once
// Newton's method as the charge-balance solvers run it: started above the
// root, it walks down until a step lowers x by less than a tiny amount.
// The stop test is signed on purpose: from above a convex balance every
// step lowers x, so a step that raises x (or leaves it) means the walk is
// over, not that it should go on.
//
// "A tiny amount" is the smaller of a fixed step (1e-20) and a share of x
// itself. The fixed step alone ends the walk long before the root once x
// falls below about 1e-19 (a basic salt at 1e20 mol/L would show pH
// 19.298 for 19.500): every step there is below 1e-20. Above 1e-8 the
// fixed step is the smaller one, so ordinary results are those of the
// fixed step to the last bit.

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <span>

namespace ionvestra {

struct ValueAndSlope {
  double value = 0;
  double slope = 0;
};

// Value and first derivative of the polynomial whose coefficients are
// given from the highest power down to the constant term.
//
// Where x is so large that f(x) leaves the range of a double (a walk
// started above the root of a salt at 1e40 mol/L), f and f' are given
// divided by x^n, n the degree, and the Newton step f/f' is formed from
// g(u) = f(x)/x^n as a polynomial in u = 1/x: the value keeps its sign and
// value/slope is still f/f', so the walk goes on where plain sums would
// stop it. Wherever f is finite the plain sums are returned.
[[nodiscard]] inline ValueAndSlope evaluatePolynomial(std::span<const double> coefficients,
                                                      double x) {
  ValueAndSlope r;
  for (double c : coefficients) {
    r.slope = r.slope * x + r.value;
    r.value = r.value * x + c;
  }
  // Only above 1, where x^n is positive: the value keeps its sign.
  if ((std::isfinite(r.value) && std::isfinite(r.slope)) || !(x > 1.0) || coefficients.empty())
    return r;
  const double u = 1.0 / x;
  double g = 0.0, gu = 0.0;  // g(u) and dg/du, by Horner from the constant term up
  for (auto c = coefficients.rbegin(); c != coefficients.rend(); ++c) {
    gu = gu * u + g;
    g = g * u + *c;
  }
  // f = x^n·g, so f' = x^(n-1)·(n·g - u·dg/du): divided by x^n, the slope
  // is (n·g - u·dg/du)/x.
  const double n = static_cast<double>(coefficients.size() - 1);
  return {g, (n * g - u * gu) / x};
}

struct NewtonOutcome {
  double x = 0;
  int rounds = 0;
  bool capped = false;  // the round limit ended the walk, not the stop test
  // The walk ended on a step it could not take, or on a polynomial value
  // beyond the range of a double: x is wherever the walk stood then (often
  // its start), not a root.
  bool overflowed = false;
  // Only a converged walk has a root to show.
  [[nodiscard]] bool converged() const { return !capped && !overflowed && std::isfinite(x); }
};

inline constexpr double newtonStopStep = 1e-20;
// Far above the rounding of a double (about 1e-16 of x), so that the walk
// still ends on its first step that rounding alone decides; far below the
// digits any result is shown with.
inline constexpr double newtonRelativeStop = 1e-12;
inline constexpr int newtonMaxRounds = 10000;

// `f(x)` returns ValueAndSlope. A zero slope or an overflowing step gives
// an infinite or NaN step: x keeps its value and the walk ends there
// rather than spinning forever on a test NaN never satisfies. Such an end,
// like one where the value or slope at the last x is not finite, is
// reported as `overflowed`: a start value raised for a high concentration
// can overflow the polynomial, and the start would otherwise pass for the
// root.
template <class F>
[[nodiscard]] NewtonOutcome newtonDescend(F&& f, double x0, double stopStep = newtonStopStep,
                                          int maxRounds = newtonMaxRounds) {
  NewtonOutcome out{x0, 0, false};
  ValueAndSlope fx = f(out.x);
  while (true) {
    if (out.rounds == maxRounds) {
      out.capped = true;
      return out;
    }
    ++out.rounds;
    const double step = fx.value / fx.slope;
    if (!std::isfinite(step)) {
      out.overflowed = true;
      return out;
    }
    const double previous = out.x;
    out.x -= step;
    fx = f(out.x);
    if (previous - out.x < std::min(stopStep, newtonRelativeStop * std::fabs(previous))) {
      out.overflowed =
          !std::isfinite(fx.value) || !std::isfinite(fx.slope) || fx.slope == 0.0;
      return out;
    }
  }
}

// The root of a charge balance that rises with x, between `low` and
// `high` (balance(low) <= 0 <= balance(high)), by halving the interval on
// a logarithmic scale: it needs no polynomial, so no coefficient can
// overflow, and ends within one unit of a double's last place. The
// solvers take it where their polynomial's walk found no root. `balance`
// returns the signed sum of the balance's terms at x.
template <class Balance>
[[nodiscard]] double bisectBalance(Balance&& balance, double low, double high) {
  double fLow = balance(low), fHigh = balance(high);
  if (!(fLow <= 0.0) || !(fHigh >= 0.0)) return std::numeric_limits<double>::quiet_NaN();
  for (int round = 0; round < 200; ++round) {
    const double mid = std::sqrt(low) * std::sqrt(high);
    if (!(mid > low && mid < high)) break;
    const double f = balance(mid);
    if (!std::isfinite(f)) return std::numeric_limits<double>::quiet_NaN();
    if (f <= 0.0) {
      low = mid;
      fLow = f;
    } else {
      high = mid;
      fHigh = f;
    }
  }
  return -fLow <= fHigh ? low : high;
}

// The root of f inside a bracket [a, b] where f(a) and f(b) have opposite
// signs (neither 0), by regula falsi with the Illinois step: an end that
// stays for a second round has its value halved in the next secant, so
// that the bracket closes from both sides, a few rounds where halving
// takes some fifty. It ends on a value `negligible(value, x)` says is
// the root's to rounding, or where the bracket cannot be split further;
// then on the end whose value is the smaller. A bracket within two units
// of the last place of its ends is not split further. `f(x)` returns
// std::optional<double>; nothing from it ends the search with nothing.
struct BracketRoot {
  double x = 0;
  double value = 0;
};
template <class F, class Negligible>
[[nodiscard]] std::optional<BracketRoot> refineBracket(F&& f, double a, double fa, double b,
                                                       double fb, Negligible&& negligible) {
  double wa = fa, wb = fb;  // the values the secant weighs the ends with
  int kept = 0;             // > 0: b stayed, < 0: a stayed, rounds in a row
  for (int round = 0; round < 200; ++round) {
    const double low = std::min(a, b), high = std::max(a, b);
    if (high - low <= 2 * std::numeric_limits<double>::epsilon() *
                           std::max(std::fabs(low), std::fabs(high)))
      break;
    double x = a + wa * (b - a) / (wa - wb);
    if (!(x > low && x < high)) x = low + (high - low) / 2;
    if (!(x > low && x < high)) break;
    const std::optional<double> v = f(x);
    if (!v || std::isnan(*v)) return std::nullopt;
    if (*v == 0 || negligible(*v, x)) return BracketRoot{x, *v};
    if ((*v > 0) == (fa > 0)) {
      a = x;
      fa = wa = *v;
      kept = kept > 0 ? kept + 1 : 1;
      if (kept > 1) wb /= 2;
    } else {
      b = x;
      fb = wb = *v;
      kept = kept < 0 ? kept - 1 : -1;
      if (kept < -1) wa /= 2;
    }
  }
  return std::fabs(fa) <= std::fabs(fb) ? BracketRoot{a, fa} : BracketRoot{b, fb};
}

}  // namespace ionvestra
