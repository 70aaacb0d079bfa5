#include "mixture/mixture_solver.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <span>

#include "common/constant_entry.h"
#include "common/dissociation_shares.h"
#include "common/newton.h"
#include "common/strong_species.h"

namespace ionvestra::mixture {

namespace {

// Polynomials below are lowest power first, held in place: the balance
// of two four-step sides has degree 10, and a Calculate allocates nothing
// for it (the check of each root is paid for this way).
struct Poly {
  std::array<double, 11> c{};
  std::size_t n = 0;  // coefficients in use
  Poly() = default;
  Poly(std::size_t size, double value) : n(size) { std::fill_n(c.begin(), size, value); }
  Poly(std::initializer_list<double> values) : n(values.size()) {
    std::copy(values.begin(), values.end(), c.begin());
  }
  [[nodiscard]] std::size_t size() const { return n; }
  double& operator[](std::size_t i) { return c[i]; }
  double operator[](std::size_t i) const { return c[i]; }
  void resize(std::size_t size, double value) {
    for (std::size_t i = n; i < size; ++i) c[i] = value;
    n = size;
  }
  [[nodiscard]] double back() const { return c[n - 1]; }
  void pop_back() { --n; }
  [[nodiscard]] std::span<const double> coefficients() const { return {c.data(), n}; }
};

Poly multiply(const Poly& a, const Poly& b) {
  Poly out(a.size() + b.size() - 1, 0.0);
  for (std::size_t i = 0; i < a.size(); ++i)
    for (std::size_t j = 0; j < b.size(); ++j) out[i + j] += a[i] * b[j];
  return out;
}

void addScaled(Poly& to, const Poly& p, double factor, std::size_t shift) {
  if (to.size() < p.size() + shift) to.resize(p.size() + shift, 0.0);
  for (std::size_t i = 0; i < p.size(); ++i) to[i + shift] += factor * p[i];
}

// Cumulative products P0 = 1, Pj = K1..Kj.
std::array<double, 5> cumulativeProducts(const std::array<double, 4>& k, int n) {
  std::array<double, 5> p{1.0};
  for (int j = 1; j <= n; ++j) p[j] = p[j - 1] * k[j - 1];
  return p;
}

// One side of the balance as N(x)/D(x), the charge it carries per mole:
// D = sum Pj·x^(n−j), N = sum j·Pj·x^(n−j). A strong side is N/D = 1.
struct SideBalance {
  double concentration = 0;
  Poly d, n;
};

SideBalance sideBalance(const Side& s, bool strong) {
  if (strong) return {s.concentration, {1.0}, {1.0}};
  const int count = leadingCount(s.k);
  const auto p = cumulativeProducts(s.k, count);
  SideBalance b{s.concentration, Poly(count + 1, 0.0), Poly(count + 1, 0.0)};
  for (int j = 0; j <= count; ++j) {
    b.d[count - j] = p[j];
    b.n[count - j] = j * p[j];
  }
  return b;
}

// x = Kw/x + C1·N1/D1 + C2·N2/D2 multiplied by x·D1·D2:
// P = x²·D1·D2 − Kw·D1·D2 − C1·x·N1·D2 − C2·x·N2·D1, highest power first.
Poly balancePolynomial(const SideBalance& a, const SideBalance& b, double kw) {
  const Poly dd = multiply(a.d, b.d);
  Poly p;
  addScaled(p, dd, 1.0, 2);
  addScaled(p, dd, -kw, 0);
  addScaled(p, multiply(a.n, b.d), -a.concentration, 1);
  addScaled(p, multiply(b.n, a.d), -b.concentration, 1);
  while (p.size() > 1 && p.back() == 0.0) p.pop_back();
  std::reverse(p.c.begin(), p.c.begin() + static_cast<std::ptrdiff_t>(p.size()));
  return p;
}

// The positive root of x² − C·x − Kw = 0: strong sides only.
double closedForm(double c, double kw) {
  return strongSpeciesRoot(c, kw);
}

SideResult weakRows(const Side& s, double x) {
  SideResult r;
  const int n = exactPattern(s.k);
  if (n == 0) return r;
  r.rows = Rows::Weak;
  r.steps = n;
  const auto p = cumulativeProducts(s.k, n);
  std::array<double, 5> terms{};
  double d = 0.0;
  for (int j = 0; j <= n; ++j) {
    terms[j] = p[j] * std::pow(x, n - j);
    d += terms[j];
  }
  for (int j = 0; j <= n; ++j) {
    r.fraction[j] = terms[j] / d;
    r.species[j] = s.concentration * r.fraction[j];
  }
  r.held = keepSharesFinite(r.fraction, r.species, s.k, n, x, s.concentration, &r.speciesLog10);
  return r;
}

SideResult strongRows(const Side& s) {
  SideResult r;
  r.rows = Rows::Strong;
  r.steps = 1;
  r.species = {0.0, s.concentration};
  r.speciesLog10 = {-std::numeric_limits<double>::infinity(), std::log10(s.concentration)};
  r.fraction = {0.0, 1.0};
  return r;
}

// The constants before the first blank one, the others 0: those after a
// gap take no part in the balance.
std::array<double, 4> leadingConstants(const std::array<double, 4>& k) {
  std::array<double, 4> out{};
  for (int j = 0; j < leadingCount(k); ++j) out[static_cast<std::size_t>(j)] = k[static_cast<std::size_t>(j)];
  return out;
}

bool allFinite(const Input& in) {
  for (const Side& s : in.sides) {
    if (!std::isfinite(s.concentration)) return false;
    for (double k : s.k)
      if (!std::isfinite(k)) return false;
  }
  return true;
}

}  // namespace

int leadingCount(const std::array<double, 4>& k) {
  int n = 0;
  while (n < 4 && k[static_cast<std::size_t>(n)] != 0.0) ++n;
  return n;
}

int exactPattern(const std::array<double, 4>& k) {
  const int n = leadingCount(k);
  for (int j = n; j < 4; ++j)
    if (k[static_cast<std::size_t>(j)] != 0.0) return 0;
  return n;
}

namespace {

// The balance of sides already checked, their concentrations and
// constants in units `unit` times the given (see beyondRangeUnit): Kw is
// then Kw times its square, and a strong side swamps the other from 1
// mol/L of the given units on. The result is in the units solved in.
Result solveIn(const Input& given, double unit) {
  const double kw = waterIonProduct * unit * unit;
  Result r;
  Input in = given;
  const Side& s1 = in.sides[0];
  const Side& s2 = in.sides[1];
  {
    // x, [H+] or [OH-], stays below the charge both sides can carry plus 1.
    const double cap = strongEnoughConstant(4.0 * (s1.concentration + s2.concentration) + 1.0);
    for (Side& s : in.sides) capLeadingStrongSteps(s.k, cap);
  }
  const bool strong1 = isStrong(s1.k);
  const bool strong2 = isStrong(s2.k);
  double x = 0.0;
  if (strong1 && strong2) {
    x = closedForm(s1.concentration + s2.concentration, kw);
  } else if (strong2 && s2.concentration >= strongSideAlone * unit) {
    x = closedForm(s2.concentration, kw);
  } else if (strong1 && s1.concentration >= strongSideAlone * unit) {
    x = closedForm(s1.concentration, kw);
  } else {
    // Two weak sides, or one strong side below 1 mol/L. A weak side with
    // a gap in its constants counts up to the gap: the constants behind
    // it would only enter multiplied by the blank one.
    const Poly coef = balancePolynomial(sideBalance(s1, strong1), sideBalance(s2, strong2), kw);
    const auto f = [&](double v) { return evaluatePolynomial(coef.coefficients(), v); };
    // Walking down from 10 finds every root below 10. A root above 10
    // (several mol/L of a fairly strong weak acid) would be passed from
    // below, and the first step up would end the walk at a wrong, even
    // negative, value. The root never exceeds the charge both sides can
    // carry plus 1, so start there instead.
    double start = 10.0;
    if (f(start).value < 0.0) {
      const auto charge = [](const Side& s, bool strong) {
        return (strong ? 1 : leadingCount(s.k)) * s.concentration;
      };
      start = charge(s1, strong1) + charge(s2, strong2) + 1.0;
    }
    // The balance in terms that keep their digits at any magnitude, from
    // the constants as given: a walk cut by its cap, or stopped by an
    // overflow (K = 1e200 on both sides ends it at its start), or whose
    // end does not satisfy them, gives way to a root found from these
    // terms alone; never is the start shown.
    // The charges of the weak sides at v, for the terms and the slope:
    // from the rows where a side has them (formed anyway, so the check of
    // the walk's root costs next to nothing), else from its constants.
    std::array<AcidCharge, 2> acid{};
    const auto charge = [](const Side& s, bool strong) {
      return (strong ? 1 : leadingCount(s.k)) * s.concentration;
    };
    // The balance taken at its scale near the top of a double.
    const double scale = balanceScale(charge(s1, strong1) + charge(s2, strong2));
    const auto terms = [&](double v, bool fromRows) {
      std::array<double, 14> t{v * scale, -kw / v * scale};
      std::size_t at = 2;
      for (std::size_t i = 0; i < 2; ++i) {
        const Side& s = given.sides[i];
        const double c = s.concentration * scale;
        if (i == 0 ? strong1 : strong2) {
          t[at++] = -c;
          continue;
        }
        acid[i] = fromRows && r.sides[i].rows == Rows::Weak
                      ? chargeFromShares(c, r.sides[i].fraction)
                      : acidCharge(c, leadingConstants(s.k), v);
        t[at++] = -c * acid[i].dominant;
        for (double rest : acid[i].rest) t[at++] = rest;
      }
      return t;
    };
    const auto holds = [&](double v, bool fromRows) {
      if (!(v > 0.0) || !std::isfinite(v)) return false;
      const auto t = terms(v, fromRows);
      return balanceResolves(t, v * scale, kw * scale * scale, [&] {
        double slope = 0.0;
        for (std::size_t i = 0; i < 2; ++i)
          if (!(i == 0 ? strong1 : strong2))
            slope += given.sides[i].concentration * scale * acid[i].spread();
        return slope;
      });
    };
    // Rows from the constants as given, not the walk's stand-ins: K 1e17
    // capped for the walk showed [HA] 5.5566e-19 for 1.0002e-19.
    const auto rows = [&](double v) {
      r.sides[0] = strong1 ? strongRows(s1) : weakRows(given.sides[0], v);
      r.sides[1] = strong2 ? strongRows(s2) : weakRows(given.sides[1], v);
    };
    const NewtonOutcome walk = newtonDescend(f, start);
    x = walk.x;
    bool found = walk.converged() && x > 0.0 && std::isfinite(x);
    if (found) {
      rows(x);
      found = holds(x, true);
    }
    if (!found) {
      const auto sum = [&](double v) {
        double total = 0.0;
        for (double t : terms(v, false)) total += t;
        return total;
      };
      const double high = std::min(2.0 * (charge(s1, strong1) + charge(s2, strong2)) + 1.0,
                                   std::numeric_limits<double>::max());
      x = bisectBalance(sum, std::sqrt(kw) / 2, high);
      if (!holds(x, false)) {
        r.sides = {};
        // Still below the root at the largest double: x has a value, past
        // what a double holds.
        r.error = sum(high) < 0.0 ? Error::ResultOutOfRange : Error::NoSolution;
        return r;
      }
      rows(x);
    }
    r.method = Method::Newton;
    r.rounds = walk.rounds;
  }
  if (std::isinf(x)) {
    // Two strong sides whose sum is past the largest double: [H+] (or
    // [OH-]) is their sum, a result too large to hold, as on weak sides.
    r.error = Error::ResultOutOfRange;
    return r;
  }
  if (!(x > 0.0) || !std::isfinite(x)) {
    r.error = Error::NoSolution;
    return r;
  }

  r.x = x;
  r.hydrogen = in.mode == Mode::Base ? kw / x : x;
  r.hydrogenLog10 = hydrogenLog10FromRoot(x, in.mode == Mode::Base, kw);
  r.pH = phFromRoot(x, in.mode == Mode::Base, kw);
  if (r.method == Method::ClosedForm) {
    // Rows from the constants as given: the strong side alone set x.
    r.sides[0] = strong1 ? strongRows(s1) : weakRows(given.sides[0], x);
    r.sides[1] = strong2 ? strongRows(s2) : weakRows(given.sides[1], x);
  }
  return r;
}

}  // namespace

Result solve(const Input& in) {
  Result r;
  const Side& s1 = in.sides[0];
  const Side& s2 = in.sides[1];
  if (!(s1.concentration > 0.0)) {
    r.error = Error::Side1ConcentrationNotPositive;
    return r;
  }
  if (!(s2.concentration > 0.0)) {
    r.error = Error::Side2ConcentrationNotPositive;
    return r;
  }
  for (const Side& s : in.sides)
    if (s.concentration < std::numeric_limits<double>::min()) {
      r.error = Error::ConcentrationOutOfRange;
      return r;
    }
  for (const Side& s : in.sides)
    for (double k : s.k)
      if (constantProblem(k) == ConstantProblem::OutOfRange) {
        r.error = Error::ConstantOutOfRange;
        return r;
      }
  if (!allFinite(in)) {
    r.error = Error::ValueOutOfRange;
    return r;
  }
  for (const Side& s : in.sides)
    if (std::any_of(s.k.begin(), s.k.end(), [](double k) { return k < 0.0; })) {
      r.error = Error::NegativeConstant;
      return r;
    }

  r = solveIn(in, 1.0);
  if (r.error != Error::ResultOutOfRange) return r;
  // x past the largest double: the pH, and maybe every species, are
  // still doubles, and the balance in larger units has them. [H+] of two
  // acids is then past a double and withheld; that of two bases, far
  // below one, is known from its logarithm.
  constexpr double unit = beyondRangeUnit;
  Input larger = in;
  for (Side& s : larger.sides) {
    s.concentration *= unit;
    for (double& k : s.k) k *= unit;
  }
  Result l = solveIn(larger, unit);
  if (l.error != Error::None) return r;
  l.x = std::numeric_limits<double>::infinity();
  l.hydrogenLog10 -= std::log10(unit);
  l.hydrogen = in.mode == Mode::Acid ? std::numeric_limits<double>::infinity()
                                     : std::pow(10.0, l.hydrogenLog10);
  l.pH = -l.hydrogenLog10;
  for (SideResult& side : l.sides) {
    if (side.rows == Rows::None) continue;
    // A strong side's undissociated 0 has no logarithm to be held by.
    const bool held = amountsFromUnit(side.species, side.speciesLog10, side.steps, unit);
    if (side.rows == Rows::Weak) side.held = held;
  }
  return l;
}

}  // namespace ionvestra::mixture
