#pragma once
// Newton's method as the charge-balance solvers run it: started above the
// root, it walks down until a step lowers x by less than a tiny amount.
// The stop test is signed on purpose: from above a convex balance every
// step lowers x, so a step that raises x (or leaves it) means the walk is
// over, not that it should go on.

#include <cmath>
#include <span>

namespace ionvestra {

struct ValueAndSlope {
  double value = 0;
  double slope = 0;
};

// Value and first derivative of the polynomial whose coefficients are
// given from the highest power down to the constant term.
[[nodiscard]] inline ValueAndSlope evaluatePolynomial(std::span<const double> coefficients,
                                                      double x) {
  ValueAndSlope r;
  for (double c : coefficients) {
    r.slope = r.slope * x + r.value;
    r.value = r.value * x + c;
  }
  return r;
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
    if (previous - out.x < stopStep) {
      out.overflowed =
          !std::isfinite(fx.value) || !std::isfinite(fx.slope) || fx.slope == 0.0;
      return out;
    }
  }
}

}  // namespace ionvestra
