#include "acidbase/charge_balance.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/dissociation_shares.h"
#include "common/newton.h"
#include "common/strong_species.h"

namespace ionvestra::acidbase {

namespace {

// Cumulative products P0 = 1, Pj = K1..Kj.
std::array<double, 5> cumulativeProducts(const std::array<double, 4>& k, int n) {
  std::array<double, 5> p{1.0};
  for (int j = 1; j <= n; ++j) p[j] = p[j - 1] * k[j - 1];
  return p;
}

// The charge balance x = Kw/x + C·N(x)/D(x) multiplied by x·D(x):
// f(x) = x²·D − Kw·D − C·x·N, coefficients from x^(n+2) down to x^0.
// x is [H+] for an acid, [OH-] for a base.
std::array<double, 7> balancePolynomial(double c, const std::array<double, 4>& k, int n,
                                        double kw) {
  const auto p = cumulativeProducts(k, n);
  std::array<double, 7> coef{};  // coef[i] multiplies x^(n+2-i)
  coef[0] = 1.0;
  coef[1] = k[0];
  for (int j = 1; j <= n; ++j) {
    const double next = j < n ? k[j] : 0.0;
    coef[j + 1] = -p[j - 1] * (j * c * k[j - 1] - k[j - 1] * next + kw);
  }
  coef[n + 2] = -p[n] * kw;
  return coef;
}

// [H+] and the pH from x, [H+] of an acid or [OH-] of a base.
void setPh(Result& r, Kind kind, double x, double kw) {
  r.hydrogen = kind == Kind::Acid ? x : kw / x;
  r.hydrogenLog10 = hydrogenLog10FromRoot(x, kind == Kind::Base, kw);
  r.pH = phFromRoot(x, kind == Kind::Base, kw);
}

Result strongMonoprotic(const Input& in) {
  const double c = in.concentration;
  constexpr double kw = waterIonProduct;
  const double x = strongSpeciesRoot(c, kw);  // [H+] of an acid, [OH-] of a base
  Result r;
  r.strong = true;
  setPh(r, in.kind, x, kw);
  r.species = {0.0, c};
  r.speciesLog10 = {-std::numeric_limits<double>::infinity(), std::log10(c)};
  r.fraction = {0.0, 1.0};
  return r;
}

// The balance of concentration c with constants k (0 beyond n, a strong
// first step already at strongFirstStep) in water of ion product kw.
Result solveBalance(Kind kind, int n, double c, std::array<double, 4> k, double kw) {
  // The constants as the user gave them: the species, the shares and the
  // check of the root are formed from these, whatever the walk used.
  const std::array<double, 4> given = k;
  // The root never exceeds n·C + 1 (below).
  capLeadingStrongSteps(k, strongEnoughConstant(n * c + 1.0));
  const auto coef = balancePolynomial(c, k, n, kw);
  const std::span<const double> poly(coef.data(), static_cast<std::size_t>(n) + 3);
  const auto f = [&](double x) { return evaluatePolynomial(poly, x); };

  // Walking down from 10 finds every root below 10. A root above 10
  // (only at several mol/L) would be passed from below, and the first
  // step up would end the walk on a wrong value; the root never exceeds
  // n·C + 1 (the charged species cannot outweigh n·C), so start there.
  double start = 10.0;
  if (f(start).value < 0.0) start = n * c + 1.0;
  const NewtonOutcome walk = newtonDescend(f, start);
  double x = walk.x;

  // The balance x = Kw/x + C·Σ j·αj in terms that keep their digits at any
  // magnitude. Where the walk found no root that satisfies it (a product
  // of constants beyond a double: K1 = 1e10 with K2 = 1e300 said "no pH"),
  // the root is found from these terms alone.
  // The balance taken at its scale near the top of a double; `acid` is
  // formed from `scaled`.
  const double scale = balanceScale(c);
  const double scaled = c * scale;
  const auto terms = [&](double v, const AcidCharge& acid) {
    return std::array<double, 8>{v * scale,    -kw / v * scale, -scaled * acid.dominant,
                                 acid.rest[0], acid.rest[1],    acid.rest[2],
                                 acid.rest[3], acid.rest[4]};
  };
  const auto holds = [&](double v, const AcidCharge& acid) {
    return balanceResolves(terms(v, acid), v * scale, kw * scale * scale,
                           [&] { return scaled * acid.spread(); });
  };
  // cj = C·Pj·x^(n−j) / D(x), from the constants as given.
  const auto rows = [&](Result& out, double v) {
    const auto p = cumulativeProducts(given, n);
    std::array<double, 5> plain{};
    double d = 0.0;
    for (int j = 0; j <= n; ++j) {
      plain[j] = p[j] * std::pow(v, n - j);
      d += plain[j];
    }
    for (int j = 0; j <= n; ++j) {
      out.species[j] = c * plain[j] / d;
      out.fraction[j] = out.species[j] / c;
    }
    out.speciesHeld =
        keepSharesFinite(out.fraction, out.species, given, n, v, c, &out.speciesLog10);
  };
  Result r;
  r.k1 = k[0];
  r.rounds = walk.rounds;
  // The walk's root is checked against the rows it gives, which are
  // formed anyway.
  bool found = walk.converged() && x > 0.0 && std::isfinite(x);
  if (found) {
    rows(r, x);
    found = holds(x, chargeFromShares(scaled, r.fraction));
  }
  if (!found) {
    const auto sum = [&](double v) {
      double s = 0.0;
      for (double t : terms(v, acidCharge(scaled, given, v))) s += t;
      return s;
    };
    // An acid adds H+ (a base OH-) to water's: x >= sqrt(Kw); and x <= n·C
    // + 1, which twice that bounds whatever the rounding of the sums.
    const double high = std::min(2.0 * n * c + 1.0, std::numeric_limits<double>::max());
    x = bisectBalance(sum, std::sqrt(kw) / 2, high);
    if (!(x > 0.0) || !std::isfinite(x) || !holds(x, acidCharge(scaled, given, x))) {
      r = Result{};
      r.k1 = k[0];
      r.rounds = walk.rounds;
      r.solved = false;
      // Still below the root at the largest double: [H+] (or [OH-]) has a
      // value, beyond what a double holds (4·1e308 of a tetraprotic acid).
      r.beyondRange = sum(high) < 0.0;
      r.hydrogen = r.pH = std::numeric_limits<double>::quiet_NaN();
      return r;
    }
    rows(r, x);
  }
  setPh(r, kind, x, kw);
  return r;
}

}  // namespace

Result solve(const Input& in) {
  const int n = std::clamp(in.steps, 1, 4);
  if (n == 1 && in.k[0] == 0.0) return strongMonoprotic(in);

  auto k = in.k;
  if (n == 2 && k[0] == 0.0) k[0] = strongFirstStep;
  for (int j = n; j < 4; ++j) k[j] = 0.0;
  const double c = in.concentration;
  Result r = solveBalance(in.kind, n, c, k, waterIonProduct);
  if (r.solved || !r.beyondRange) return r;

  // The root lies past the largest double (a tetraprotic base of 1.8e308
  // mol/L gives off four times that of OH-), but [OH-] is not shown, and
  // the pH, [H+] and every species may well be doubles: solved in larger
  // units, whatever a double holds is shown, and only what it cannot hold
  // is withheld ([H+] of an acid).
  constexpr double s = beyondRangeUnit;
  std::array<double, 4> scaledK = k;
  for (double& kj : scaledK) kj *= s;
  Result scaled = solveBalance(in.kind, n, c * s, scaledK, waterIonProduct * s * s);
  if (!scaled.solved) return r;
  // In the units given, every amount, [H+] too, is the scaled one over s:
  // x/s of an acid, Kw/(x/s) = (Kw·s²/x)/s of a base.
  scaled.speciesHeld = amountsFromUnit(scaled.species, scaled.speciesLog10, n, s);
  // x itself lies past a double: [H+] of an acid is withheld, and a
  // base's, far below one, is known from its logarithm.
  scaled.hydrogenLog10 -= std::log10(s);
  scaled.hydrogen = in.kind == Kind::Acid ? std::numeric_limits<double>::infinity()
                                          : std::pow(10.0, scaled.hydrogenLog10);
  scaled.pH = -scaled.hydrogenLog10;
  scaled.k1 = r.k1;
  return scaled;
}

}  // namespace ionvestra::acidbase
