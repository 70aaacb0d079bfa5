#include "buffer/buffer_calc.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <span>
#include <utility>
#include <vector>

#include "common/constant_entry.h"
#include "common/dissociation_shares.h"
#include "common/newton.h"
#include "common/number_range.h"

namespace ionvestra::buffer {

namespace {

constexpr double kw = waterIonProduct;
// A stage of the ionic-strength search steps I up by a fixed share of C
// until the species' own ionic strength falls behind it. Ordinary buffers
// end a stage within a few hundred steps (about 1000 when the ions carry
// four charges), and take them one by one. Far from neutral, with a very
// dilute buffer or a strong acid or base added, the ionic strength lies
// far above C and the stage would need up to millions of steps, each with
// a Newton solve: past this many the search strides instead.
constexpr int steppedTrials = 2000;
// A run of steps spanning less than this share of I lies within what the
// bounds on the species' ionic strength can tell apart: its first passing
// step is found by halving, the species' share not swinging over so
// little of I. Reached only where I is some million times C (a buffer of
// 1e-14 mol/L with 0.01 mol/L of strong acid added), whose steps of a
// share of C are far finer than any digit of I.
constexpr double boundsResolution = 1e-8;
constexpr int scanStages = 10;
// Ten stages end within 5e-11 C below the crossing, which is the ionic
// strength to every shown digit while that is more than a small share of
// C. Below that share more stages run, each ten times finer, until the
// step back is a negligible part of the ionic strength itself.
constexpr double scanResolution = 1e-8;
constexpr int mostScanStages = 40;

int steps(const Substance& s) {
  return s.steps < 1 ? 1 : (s.steps > 4 ? 4 : s.steps);
}

// Activity exponent of step j (0-based): K_j = Ka_j * gamma^e_j, e_j the
// difference of the squared charges of the step's two species. An acid's
// species carry 0, 1-, 2-, ...; a base is computed with its conjugate
// acid's constants, whose species carry n+, (n-1)+, ... 0 (a base list
// file may give a base up to four constants, and an acid's charges would
// correct those the wrong way).
int exponent(const Substance& s, int j) {
  if (!s.acid) return 2 * (steps(s) - j) - 1;
  return -(2 * j + 1);
}

bool baseForm(const Substance& s) {
  return !s.acid;
}

int pair(const Substance& s) {
  const int n = steps(s);
  return s.pair < 1 ? 1 : (s.pair > n ? n : s.pair);
}

// The products K1...Kj, j = 0..n (P_0 = 1).
std::array<double, 5> products(const std::array<double, 4>& k, int n) {
  std::array<double, 5> p{1, 0, 0, 0, 0};
  for (int j = 1; j <= n; ++j) p[j] = p[j - 1] * k[j - 1];
  return p;
}

// Fractions of C in the species of charge j- (acid notation), j = 0..n.
std::array<double, 5> fractions(const std::array<double, 4>& k, int n, double h) {
  const auto p = products(k, n);
  std::array<double, 5> a{};
  double d = 0;
  for (int j = 0; j <= n; ++j) {
    a[j] = p[j] * std::pow(h, n - j);
    d += a[j];
  }
  for (int j = 0; j <= n; ++j) a[j] /= d;
  return a;
}

// pKw, of kw = 10^-pKw.
constexpr double waterPk = 14;

// [OH-] - [H+] at the pH given, h = 10^-pH: Kw/h - h. Near neutral the two
// terms nearly cancel, and their difference formed from the rounded h kept
// no digit of a buffer below about 1e-20 mol/L (at pH 7 a buffer of 1e-25
// mol/L showed one component alone, where the balance gives 99.4 % base
// at pK 4.75). Written from the pH itself, h (10^(2 pH - pKw) - 1), it is 0
// at pH 7 and right to its last digits around it: 2 pH - pKw is exact
// there. Far from neutral the terms differ by more than tenfold and are
// taken as they are, where 10^(2 pH - pKw) could leave a double's range.
double waterExcess(double pH, double h) {
  const double x = 2 * pH - waterPk;
  if (std::fabs(x) >= 1) return kw / h - h;
  return h * std::expm1(std::log(10.0) * x);
}

// The counter-ion the charge balance needs at [H+] = h, before the pair's
// offset: C * sum(j * alpha_j) + Kw/h - h, the last two as `water`.
double counterIonFor(const std::array<double, 4>& k, int n, double total, double h, double water) {
  const auto a = fractions(k, n, h);
  double bound = 0;
  for (int j = 1; j <= n; ++j) bound += j * a[j];
  return total * bound + water;
}

// The charge balance h + Cna = Kw/h + C * sum(j * alpha_j), multiplied
// by h * D(h): a polynomial of degree n + 2, highest power first.
std::vector<double> chargeBalance(const std::array<double, 4>& k, int n, double total,
                                  double counterIon) {
  const auto p = products(k, n);
  // D(x) and N(x) = sum(j * P_j * x^(n-j)), highest power first.
  std::vector<double> d(n + 1), num(n + 1, 0.0);
  for (int j = 0; j <= n; ++j) {
    d[j] = p[j];
    num[j] = j * p[j];
  }
  std::vector<double> f(n + 3, 0.0);  // f[i] is the coefficient of x^(n+2-i)
  for (int j = 0; j <= n; ++j) {
    f[j] += d[j];                   // x^2 * D
    f[j + 1] += counterIon * d[j];  // Cna * x * D
    f[j + 1] -= total * num[j];     // -C * x * N
    f[j + 2] -= kw * d[j];          // -Kw * D
  }
  return f;
}

// The mean charge of the species, sum(j * alpha_j), from the shares
// formed from the logarithms of their terms: no power of [H+] leaves a
// double's range at any [H+].
double meanCharge(const std::array<double, 4>& k, int n, double h) {
  const auto share = dissociationShares(k, n, h);
  double mean = 0;
  for (int j = 1; j <= n; ++j) mean += j * share[j];
  return mean;
}

// The charge balance's root found from its terms, h - Kw/h + Cna - C *
// mean charge, which rises with h: below it the balance is negative,
// above it positive, between Kw/S and S for S past every term's size.
std::optional<double> bisectedHydrogen(const std::array<double, 4>& k, int n, double total,
                                       double counterIon) {
  double reach = std::fabs(counterIon) + n * total + 1;
  if (!std::isfinite(reach)) reach = std::numeric_limits<double>::max();
  const auto sum = [&](double h) {
    return (h - kw / h) + (counterIon - total * meanCharge(k, n, h));
  };
  const double x = bisectBalance(sum, kw / reach, reach);
  if (!std::isfinite(x) || x <= 0) return std::nullopt;
  return x;
}

// [H+] from the charge balance, walked down from 10 mol/L.
std::optional<double> solveHydrogen(const std::array<double, 4>& k, int n, double total,
                                    double counterIon) {
  const auto f = chargeBalance(k, n, total, counterIon);
  for (double c : f)
    if (!std::isfinite(c)) return std::nullopt;
  const auto balance = [&](double x) { return evaluatePolynomial(f, x); };
  // Walking down from 10 finds every root below 10. A root above 10 (a
  // buffer of a listed strong acid at 20 mol/L, or 11 mol/L of strong acid
  // added) would be passed from below, and the first step up would end the
  // walk on a wrong value. h = Kw/h + C*(mean charge) - Cna never exceeds
  // n*C - Cna + 1 there, so start at that bound instead, as the pH
  // Acid-Base and Titration tabs do.
  double start = 10.0;
  if (balance(start).value < 0.0) {
    const double bound = n * total - counterIon + 1.0;
    if (std::isfinite(bound) && bound > start) start = bound;
  }
  const auto out = newtonDescend(balance, start);
  if (out.converged() && out.x > 0) return out.x;
  // The walk's polynomial can leave a double's range on its way down (a
  // "Final" of 1e307 and 1e308): the balance's own terms, halved on a
  // logarithmic scale, still find the root.
  return bisectedHydrogen(k, n, total, counterIon);
}

// The species' share of the ionic strength per mole of buffer, and the
// share of H+ and OH-.
double weightedCharge(const Substance& s, const std::array<double, 4>& k, double h) {
  const int n = steps(s);
  const auto a = fractions(k, n, h);
  double weighted = 0;
  for (int j = 0; j <= n; ++j) {
    // An ion of charge z with its z singly charged counter-ions weighs
    // z(z+1)/2; the base's species carry n - j positive charges.
    const int z = baseForm(s) ? n - j : j;
    weighted += z * (z + 1) / 2.0 * a[j];
  }
  return weighted;
}

double waterIonicStrength(double h) {
  return (h + kw / h) / 2;
}

// The Davies coefficients over a range of ionic strength, [lowest,
// highest], from bounds on each term of the exponent; nothing when a term
// has no bound there (a negative B whose pole lies in the range).
std::optional<std::pair<double, double>> daviesRange(double from, double to,
                                                     const DaviesParameters& p) {
  const double u1 = std::sqrt(std::fabs(from)), u2 = std::sqrt(std::fabs(to));
  if (!(1 + p.b * u1 > 0) || !(1 + p.b * u2 > 0)) return std::nullopt;
  // u/(1 + B u) rises with u wherever its denominator stays positive.
  const double low = u1 / (1 + p.b * u1) + std::min(-p.c * from, -p.c * to);
  const double high = u2 / (1 + p.b * u2) + std::max(-p.c * from, -p.c * to);
  const double g1 = std::pow(10.0, -p.a * low), g2 = std::pow(10.0, -p.a * high);
  if (!std::isfinite(g1) || !std::isfinite(g2) || g1 <= 0 || g2 <= 0) return std::nullopt;
  return std::pair{std::min(g1, g2), std::max(g1, g2)};
}

Capacity capacityAt(double k, double total, double h) {
  const double ln10 = std::log(10.0);
  double bound = total * k * h / ((k + h) * (k + h));
  // C K h passes a double where the term itself does not (an [H+] of
  // 1e147 in a buffer of 1e300 mol/L): formed from two shares below 1.
  if (!std::isfinite(bound)) bound = total * (k / (k + h)) * (h / (k + h));
  const double beta = ln10 * (kw / h + h + bound);
  const double betaMax = ln10 * (kw / k + k + total / 4);
  return {beta, beta / betaMax};
}

}  // namespace

// The stepped search for the ionic strength: ten stages, each stepping I
// up by a share s of C until the species' ionic strength no longer leads
// it, then stepping back five steps and refining s tenfold. With
// `counterIon` given, each trial solves the charge balance for [H+];
// otherwise [H+] stays at `h`.
// `trials` counts every trial of the press's searches, and a bound on a
// run of steps as the two trials it takes; a search that would pass
// ionicStrengthTrialBudget gives up instead.
ScanResult steppedIonicStrength(const Substance& s, const DaviesParameters& davies, double total,
                                double h, std::optional<double> counterIon, int& trials) {
  ScanResult r;
  const int n = steps(s);
  const auto spend = [&](int count) {
    if (trials + count > ionicStrengthTrialBudget) return false;
    trials += count;
    return true;
  };
  // One trial: the constants corrected with `gamma` (the previous trial's),
  // [H+] solved when the counter-ion is given, and the ionic strength the
  // species then give.
  struct Trial {
    std::array<double, 4> k{};
    double h = 0;
    double calculated = 0;
  };
  const auto trial = [&](double gamma) -> std::optional<Trial> {
    if (!std::isfinite(gamma) || gamma <= 0 || !spend(1)) return std::nullopt;
    Trial t{correctedConstants(s, gamma), h, 0};
    if (counterIon) {
      const auto x = solveHydrogen(t.k, n, total, *counterIon);
      if (!x) return std::nullopt;
      t.h = *x;
    }
    t.calculated = speciesIonicStrength(s, t.k, total, t.h);
    if (!std::isfinite(t.calculated)) return std::nullopt;
    return t;
  };

  double i = 0;
  double gamma = 1;
  double step = 0.01;
  for (int stage = 0; stage < mostScanStages; ++stage) {
    const double width = step * total;
    const double origin = i;
    std::optional<Trial> last;
    bool crossed = false;
    for (int m = 1; m <= steppedTrials && !crossed; ++m) {
      i += width;
      last = trial(gamma);
      if (!last) return r;
      gamma = daviesGamma(i, davies);
      crossed = last->calculated - i < width / 100;
    }
    if (!crossed) {
      // Still far below: find the first step m, at origin + m * width,
      // that passes the test: doubling the stride from here finds one
      // that passes, then no earlier one may. Each trial takes the gamma
      // of the step before it, as the walk one step at a time would have,
      // so it ends where that walk would end, in some 100 trials instead
      // of up to millions.
      const auto at = [&](double m) { return origin + m * width; };
      const auto passes = [&](double m, std::optional<Trial>& t) {
        t = trial(daviesGamma(at(m - 1), davies));
        return t && t->calculated - at(m) < width / 100;
      };
      double below = steppedTrials;  // fails the test
      double above = 0;              // passes it
      std::optional<Trial> t;
      for (double stride = 1;; stride *= 2) {
        const double m = below + stride;
        if (!std::isfinite(at(m))) return r;
        if (passes(m, t)) {
          above = m;
          last = t;
          break;
        }
        if (!t) return r;
        below = m;
      }
      // The test can pass and fail again as I rises (a steep activity
      // model swings the species' share), so halving back from a passing
      // step may end on a later crossing. Bounds on the species' ionic
      // strength over a run of steps prove that none of them passes;
      // runs that cannot be cleared so are split, earlier half first,
      // down to single trials.
      const auto nonePasses = [&](double first, double lastStep) {
        const auto gammas = daviesRange(at(first - 1), at(lastStep - 1), davies);
        if (!gammas || !spend(2)) return false;
        const auto k1 = correctedConstants(s, gammas->first);
        const auto k2 = correctedConstants(s, gammas->second);
        double h1 = h, h2 = h;
        if (counterIon) {
          // [H+] moves one way as gamma does, so the two ends bound it.
          const auto x1 = solveHydrogen(k1, n, total, *counterIon);
          const auto x2 = solveHydrogen(k2, n, total, *counterIon);
          if (!x1 || !x2) return false;
          h1 = std::min(*x1, *x2);
          h2 = std::max(*x1, *x2);
        }
        // The species' share moves one way with gamma and one way with
        // [H+]: its least value is at a corner.
        const double weighted = std::min({weightedCharge(s, k1, h1), weightedCharge(s, k1, h2),
                                          weightedCharge(s, k2, h1), weightedCharge(s, k2, h2)});
        const double neutral = std::sqrt(kw);
        const double water = waterIonicStrength(std::clamp(neutral, h1, h2));
        const double least = total * weighted + water;
        const double bar = at(lastStep) + width / 100;
        return std::isfinite(least) && least - bar > 1e-9 * (std::fabs(least) + std::fabs(bar));
      };
      bool failed = false;
      // The first passing step of a run whose later end passes, by halving;
      // past a double's whole numbers, down to the steps that still move I.
      const auto halving = [&](double first, double lastStep) -> double {
        if (!passes(lastStep, t)) {
          if (!t) failed = true;
          return 0;
        }
        std::optional<Trial> found = t;
        double fails = first - 1, passing = lastStep;
        while (passing - fails > std::max(1.0, passing * 0x1p-50)) {
          const double middle = fails + std::floor((passing - fails) / 2);
          if (passes(middle, t)) {
            passing = middle;
            found = t;
          } else if (!t) {
            failed = true;
            return 0;
          } else {
            fails = middle;
          }
        }
        last = found;
        return passing;
      };
      const auto firstPassing = [&](const auto& self, double first, double lastStep) -> double {
        if (first > lastStep || failed) return 0;
        if (first == lastStep) {
          if (passes(first, t)) {
            last = t;
            return first;
          }
          if (!t) failed = true;
          return 0;
        }
        if (nonePasses(first, lastStep)) return 0;
        if ((lastStep - first) * width <= boundsResolution * at(lastStep))
          return halving(first, lastStep);
        const double middle = first + std::floor((lastStep - first) / 2);
        const double found = self(self, first, middle);
        return found != 0 || failed ? found : self(self, middle + 1, lastStep);
      };
      const std::optional<Trial> passing = last;
      const double first = firstPassing(firstPassing, steppedTrials + 1.0, above);
      if (failed) return r;
      // Should rounding in the bounds clear the passing step itself, the
      // doubling's step still stands.
      if (first != 0)
        above = first;
      else
        last = passing;
      i = at(above);
      gamma = daviesGamma(i, davies);
    }
    if (!std::isfinite(gamma) || gamma <= 0) return r;
    r.k = last->k;
    h = last->h;
    const bool fineEnough = 5 * width <= scanResolution * i;
    // Five steps back lie below the crossing, unless it comes within the
    // first five steps from 0: the next stage then starts from 0. Taken as
    // its magnitude, a step back below zero would lie above the crossing,
    // and every later stage, starting past it, would end there at once,
    // far from the buffer's own value.
    i -= 5 * width;
    if (i < 0) i = 0;
    step /= 10;
    if (stage + 1 >= scanStages && fineEnough) break;
  }
  r.ok = true;
  r.ionicStrength = i;
  r.gamma = gamma;
  r.h = h;
  return r;
}

namespace {

// [H+] from the charge balance, walked down from just above `near` (the
// root of a balance whose constants moved a little since): a few Newton
// steps instead of the walk from 10 mol/L. The walk must start above the
// root, where the balance is positive; should it not, the start is raised
// until it is, and past a double's range the walk from 10 is taken.
std::optional<double> solveHydrogenNear(const std::array<double, 4>& k, int n, double total,
                                        double counterIon, double near) {
  if (!(near > 0) || !std::isfinite(near)) return solveHydrogen(k, n, total, counterIon);
  const auto f = chargeBalance(k, n, total, counterIon);
  for (double c : f)
    if (!std::isfinite(c)) return std::nullopt;
  const auto balance = [&](double x) { return evaluatePolynomial(f, x); };
  double start = near * (1 + 1e-6);
  for (double raise = 1.001; balance(start).value <= 0; raise *= raise) {
    start *= raise;
    if (!std::isfinite(start) || raise > 1e300) return solveHydrogen(k, n, total, counterIon);
  }
  const auto out = newtonDescend(balance, start);
  if (out.converged() && out.x > 0) return out.x;
  return solveHydrogen(k, n, total, counterIon);
}

// The stepped search's result found without its steps. The stepped search
// ends on the last of its stages, whose width w is a share of C that the
// stage count fixes; every point it tries is a whole multiple of w (each
// stage starts five of its own steps, a whole number of the next stage's,
// back from where the stage before ended), and the trial at J + w, whose
// constants are corrected with the gamma of J, ends the stage at the first
// such J where the species' ionic strength leads J + w by less than w/100,
// that is F(J) = Icalc(gamma(J)) - J < 1.01 w. So the crossing of F is
// bracketed and refined (regula falsi, Illinois steps), the stage count
// and last width follow from it, the last stage's crossing is put on its
// grid from the slope there, and two trials confirm it: the one at J
// passes and the one a step below does not. Each trial's [H+] starts from
// the last one's. Where any of this does not hold (the species' share
// swings with I, so that F may cross more than once, or a value leaves a
// double's range), nothing is returned, and the stepped search runs.
std::optional<ScanResult> refinedIonicStrength(const Substance& s, const DaviesParameters& davies,
                                               double total, double h,
                                               std::optional<double> counterIon, int& trials) {
  const int n = steps(s);
  double lastH = 0;
  struct Trial {
    std::array<double, 4> k{};
    double h = 0;
    double calculated = 0;
  };
  const auto trial = [&](double gamma) -> std::optional<Trial> {
    if (!std::isfinite(gamma) || gamma <= 0 || trials + 1 > ionicStrengthTrialBudget)
      return std::nullopt;
    ++trials;
    Trial t{correctedConstants(s, gamma), h, 0};
    if (counterIon) {
      const auto x = lastH > 0 ? solveHydrogenNear(t.k, n, total, *counterIon, lastH)
                               : solveHydrogen(t.k, n, total, *counterIon);
      if (!x) return std::nullopt;
      t.h = lastH = *x;
    }
    t.calculated = speciesIonicStrength(s, t.k, total, t.h);
    if (!std::isfinite(t.calculated)) return std::nullopt;
    return t;
  };
  // F(J), the species' lead over J with the constants of gamma(J).
  const auto lead = [&](double j) -> std::optional<double> {
    const auto t = trial(daviesGamma(j, davies));
    if (!t) return std::nullopt;
    return t->calculated - j;
  };

  // F(0) is the ideal ionic strength, above 0; stride up from it until F
  // turns negative.
  const auto ideal = lead(0);
  if (!ideal || !(*ideal > 0)) return std::nullopt;
  double below = 0, atBelow = *ideal;
  double above = *ideal;
  std::optional<double> atAbove = lead(above);
  for (int k = 0; atAbove && *atAbove > 0; ++k) {
    if (k == 60) return std::nullopt;
    below = above;
    atBelow = *atAbove;
    above += 2 * *atAbove;
    if (!std::isfinite(above)) return std::nullopt;
    atAbove = lead(above);
  }
  if (!atAbove) return std::nullopt;
  const auto rounding = [](double lead, double x) {
    return std::fabs(lead) <= 8 * std::numeric_limits<double>::epsilon() * x;
  };
  double root = above;
  if (!rounding(*atAbove, above)) {
    const auto found = refineBracket(lead, below, atBelow, above, *atAbove, rounding);
    if (!found) return std::nullopt;
    root = found->x;
  }
  // F falls by about one per unit of I where the species' share does not
  // swing; its slope here, from a point a little below the root.
  const double probe = root * (1 - 1e-6);
  const auto atProbe = lead(probe);
  if (!atProbe || !(root > 0)) return std::nullopt;
  const double slope = -*atProbe / (root - probe);
  if (!(slope < -0.5) || !(slope > -2)) return std::nullopt;

  // The stage count: ten, or more until five steps are a negligible part
  // of I, the widths as the stepped search forms them.
  double step = 0.01;
  int stages = 1;
  for (;; ++stages) {
    const double width = step * total;
    const double crossing = root - 1.01 * width / -slope + width;
    if (stages >= mostScanStages ||
        (stages >= scanStages && 5 * width <= scanResolution * crossing))
      break;
    step /= 10;
  }
  const double width = step * total;
  if (!(width > 0) || root < 50 * width) return std::nullopt;
  std::optional<Trial> last, t;
  // Steps far below the last bits of I (a buffer of 1e-9 mol/L whose
  // ionic strength is water's or a strong acid's) have no multiples a
  // double tells apart there: the stepped search too ends within the
  // rounding of I, and the crossing is the root itself.
  if (root > width * 0x1p40) {
    last = trial(daviesGamma(root, davies));
    if (!last) return std::nullopt;
    ScanResult r;
    r.gamma = daviesGamma(root + width, davies);
    if (!std::isfinite(r.gamma) || r.gamma <= 0) return std::nullopt;
    r.ok = true;
    r.ionicStrength = root;
    r.k = last->k;
    r.h = last->h;
    return r;
  }
  const auto passes = [&](double j, std::optional<Trial>& t) {
    t = trial(daviesGamma(j, davies));
    return t && t->calculated - (j + width) < width / 100;
  };
  double m = std::ceil((root - 1.01 * width / -slope) / width);
  // The first passing multiple: a step down while the one below passes
  // too, a step up while this one fails; a few at most.
  for (int walk = 0;; ++walk) {
    if (walk == 6) return std::nullopt;
    if (passes(m * width, t)) {
      last = t;
      if (passes((m - 1) * width, t)) {
        --m;
        continue;
      }
      if (!t) return std::nullopt;
      break;
    }
    if (!t) return std::nullopt;
    ++m;
  }
  const double crossing = m * width + width;
  ScanResult r;
  r.gamma = daviesGamma(crossing, davies);
  if (!std::isfinite(r.gamma) || r.gamma <= 0) return std::nullopt;
  r.ok = true;
  r.ionicStrength = std::max(0.0, crossing - 5 * width);
  r.k = last->k;
  r.h = last->h;
  return r;
}

ScanResult scanIonicStrength(const Substance& s, const DaviesParameters& davies, double total,
                             double h, std::optional<double> counterIon, int& trials) {
  if (auto found = refinedIonicStrength(s, davies, total, h, counterIon, trials)) return *found;
  return steppedIonicStrength(s, davies, total, h, counterIon, trials);
}

// A volume or a stock concentration below zero has no meaning (the boxes
// take a "-" for the exponent): computed with, it gave negative amounts.
Error checkStocks(std::initializer_list<double> volumes, std::initializer_list<double> stocks) {
  for (double v : volumes)
    if (v < 0) return Error::NegativeVolume;
  for (double c : stocks)
    if (c < 0) return Error::NegativeStockConcentration;
  return Error::None;
}

Error checkComposition(double pH, double c, double ca, double cb) {
  if (pH != 0 && c == 0 && ca == 0 && cb == 0) return Error::MissingTotal;
  if (c != 0 && pH == 0 && ca == 0 && cb == 0) return Error::MissingPh;
  if (pH == 0 && c == 0 && ca == 0 && cb == 0) return Error::MissingEverything;
  if (pH != 0 && c != 0 && ca != 0 && cb != 0) return Error::NothingToCalculate;
  return Error::None;
}

bool imposes(const Activity& a) {
  return a.imposed && a.imposedValue != 0;
}

// Shared first steps: constants present, and every value the press's path
// computes with within range, not negative where that has no meaning, C
// positive. A value the path does not use (an amount to add left in its
// box, stock concentrations without stock volumes to work out) is
// neither read nor refused.
bool checkSubstance(const Request& r, Outcome& out, bool compositionUsed, bool addition) {
  const int n = steps(r.substance);
  out.constantsInUse = r.substance.ka;
  for (int j = 0; j < n; ++j) {
    if (r.substance.ka[j] == 0) {
      out.error = Error::MissingConstant;
      out.missingConstant = j + 1;
      return false;
    }
  }
  const auto used = std::span(r.substance.ka).first(static_cast<std::size_t>(n));
  out.error =
      refusedConstant(used, Error::None, Error::NegativeConstant, Error::ConstantOutOfRange);
  if (out.error != Error::None) return false;
  for (int j = 0; j < n; ++j) {
    if (!std::isfinite(r.substance.ka[j])) {
      out.error = Error::NoSolution;
      return false;
    }
  }
  const bool fromPh = r.pH != 0;
  // The stock volumes are worked out from the pH, each only where its
  // stock is known and there is a final volume to fill.
  const bool volumeUsed = fromPh && (r.acidStock != 0 || r.baseStock != 0);
  const bool acidStockUsed = fromPh && r.acidStock != 0 && r.volume != 0;
  const bool baseStockUsed = fromPh && r.baseStock != 0 && r.volume != 0;
  // The search runs with activities, and on the way from a pH also to
  // test a set ionic strength; a set one counts only there or with
  // activities.
  const bool imposed = imposes(r.activity) && (r.activity.enabled || fromPh);
  const bool searches = r.activity.enabled || imposed;
  const DaviesParameters& d = r.activity.davies;
  const std::pair<bool, std::pair<double, Quantity>> values[] = {
      {fromPh, {r.pH, Quantity::Ph}},
      {compositionUsed, {r.acid, Quantity::Acid}},
      {compositionUsed, {r.base, Quantity::Base}},
      {true, {r.total, Quantity::Total}},
      {volumeUsed, {r.volume, Quantity::Volume}},
      {acidStockUsed, {r.acidStock, Quantity::AcidStock}},
      {baseStockUsed, {r.baseStock, Quantity::BaseStock}},
      {addition, {r.added, Quantity::Added}},
      {imposed, {r.activity.imposedValue, Quantity::ImposedIonicStrength}},
      {searches, {d.a, Quantity::Davies}},
      {searches, {d.b, Quantity::Davies}},
      {searches, {d.c, Quantity::Davies}},
  };
  for (const auto& [use, value] : values) {
    if (use && outsideNormalRange(value.first)) {
      out.error = Error::ValueOutOfRange;
      out.outOfRange = value.second;
      return false;
    }
  }
  // [H+] and [OH-] of the pH given must be numbers a double holds; the
  // smaller of them may lose digits below the normal range, where it is
  // only a negligible part of the balance beside the other.
  if (fromPh) {
    const double h = std::pow(10.0, -r.pH);
    if (!(h > 0) || !std::isfinite(h) || !std::isfinite(kw / h)) {
      out.error = Error::ValueOutOfRange;
      out.outOfRange = Quantity::Ph;
      return false;
    }
  }
  // A final volume below zero is refused on the way from a pH whether or
  // not stocks are known: its stock volumes' room test read it as too
  // little room for stocks no one gave.
  if (fromPh && r.volume < 0) {
    out.error = Error::NegativeVolume;
    return false;
  }
  if ((acidStockUsed && r.acidStock < 0) || (baseStockUsed && r.baseStock < 0)) {
    out.error = Error::NegativeStockConcentration;
    return false;
  }
  // The box takes a "-" for the exponent: a negative amount of strong acid
  // was added as strong base, without a word.
  if (addition && r.added < 0) {
    out.error = Error::NegativeAddition;
    return false;
  }
  // The "Final" boxes take a "-" for the exponent, and a negative weak
  // acid or base would give a pH for a buffer that cannot exist.
  if (compositionUsed && (r.acid < 0 || r.base < 0)) {
    out.error = Error::NegativeConcentration;
    return false;
  }
  // The ionic-strength search and the balance need a positive total.
  if (!(r.total > 0)) {
    out.error = Error::TotalNotPositive;
    return false;
  }
  // The Davies boxes take digits and a point, but a pasted "-" passes: a
  // negative B puts a pole into the coefficient (its denominator 1 + B
  // sqrt(I) reaches zero), and a negative A or C turns the correction
  // round. Where the search uses them, they are refused.
  if (searches && (d.a < 0 || d.b < 0 || d.c < 0)) {
    out.error = Error::DaviesNotUsable;
    return false;
  }
  return true;
}

bool hydrogenOfComposition(const Request& r, double counterIon, Outcome& out);

// The volume of a stock of `stock` mol/L that holds `c` mol/L of the
// final `volume`: c V / S, formed without a product past a double's range
// (c V overflows where the volume itself does not) and, where the share
// c/S falls below the normal range, from the volume per unit of stock.
double stockVolume(double c, double stock, double volume) {
  const double share = c / stock;
  if (share == 0 || std::fabs(share) >= std::numeric_limits<double>::min()) return share * volume;
  return c * (volume / stock);
}

double phOf(double h) {
  return -std::log(h) / std::log(10.0);
}

// The pH box shows five decimals: a pH within half a unit of the last of
// them stands for every pH that rounds to it.
constexpr double phShownWithin = 0.5e-5;

// Whether the pH given is the one the tab shows for the pair's weak acid
// alone (a counter-ion of (k-1) C) or its conjugated base alone (k C),
// to the pH box's last decimal: typed back, that pH is the bound of the
// pair's reach, not beyond it, though the digits it lost put the balance
// a little past. With activities the ionic strength that pH gives is
// found afresh, which moves the balance further than its rounding.
bool showsAsAlone(const Request& r, double counterIon, Outcome& out) {
  Request alone = r;
  alone.pH = 0;
  Outcome scratch;
  scratch.trials = out.trials;
  const bool found = hydrogenOfComposition(alone, counterIon, scratch);
  out.trials = scratch.trials;
  if (!found) return false;
  const double pH = phOf(scratch.hydrogen);
  return std::fabs(r.pH - pH) <= phShownWithin * (1 + 1e-9);
}

// pH -> composition, without the capacity. Returns false on an error
// (recorded in `out`).
bool compositionFromPh(const Request& r, Outcome& out) {
  const Substance& s = r.substance;
  const int n = steps(s);
  const double h = std::pow(10.0, -r.pH);
  if (!std::isfinite(h) || h <= 0 || !std::isfinite(kw / h)) {
    out.error = Error::NoSolution;
    return false;
  }
  double gamma = 1;
  // The search only matters when activities count or an imposed value
  // must be checked against it.
  if (r.activity.enabled || imposes(r.activity)) {
    const ScanResult scan =
        scanIonicStrength(s, r.activity.davies, r.total, h, std::nullopt, out.trials);
    if (!scan.ok) {
      out.error = Error::NoSolution;
      return false;
    }
    gamma = scan.gamma;
    if (r.activity.enabled) out.ionicStrength = scan.ionicStrength;
    if (imposes(r.activity)) {
      if (r.activity.imposedValue < scan.ionicStrength) {
        out.error = Error::IonicStrengthBelowBuffer;
        return false;
      }
      gamma = daviesGamma(r.activity.imposedValue, r.activity.davies);
    }
  }
  out.constantsInUse = r.activity.enabled ? correctedConstants(s, gamma) : s.ka;
  const double water = waterExcess(r.pH, h);
  double cb = counterIonFor(out.constantsInUse, n, r.total, h, water) - (pair(s) - 1) * r.total;
  if (!std::isfinite(cb)) {
    out.error = Error::NoSolution;
    return false;
  }
  // The pair reaches only the pH between its weak acid alone (Cb = 0) and
  // its conjugated base alone (Cb = C): beyond, the balance asks for a
  // negative component, an amount no one can take. A shortfall within the
  // rounding of the balance's terms is the bound itself: the buffer's, and
  // water's as formed from the pH, which is exact at pH 7.
  const double rounding =
      64 * std::numeric_limits<double>::epsilon() * (steps(s) * r.total + std::fabs(water));
  // Past a bound by more than that, the pH lies beyond the pair's reach,
  // unless it shows as the tab's own pH of that component alone: typed
  // back, the pH box's dropped digits put the balance a little past the
  // bound, which is then that component alone. Within the bounds the
  // balance's composition is shown as it is: a component is left out
  // only where its box could show no digit of it: within a double's
  // rounding of the balance's terms, or so far below a double's normal
  // range that its four shown digits are no longer held (a double's least
  // step is 4.9e-324). A dilute buffer at an ampholyte's pH keeps its
  // small component (tetraprotic pK 2, 4, 6, 8, pH 7, 1e-8 mol/L:
  // 1.667e-12 / 9.998e-09), and Add computes on it.
  constexpr double fourDigitsHeld = std::numeric_limits<double>::denorm_min() * 2e4;
  const double unseen = std::max(rounding, fourDigitsHeld);
  if (cb < -rounding) {
    if (!showsAsAlone(r, (pair(s) - 1) * r.total, out)) {
      out.error = Error::PhBelowReach;
      return false;
    }
    cb = 0;
  } else if (cb > r.total + rounding) {
    if (!showsAsAlone(r, pair(s) * r.total, out)) {
      out.error = Error::PhAboveReach;
      return false;
    }
    cb = r.total;
  } else if (cb < unseen) {
    cb = 0;
  } else if (r.total - cb < unseen) {
    cb = r.total;
  }
  cb = std::clamp(cb, 0.0, r.total);
  const double ca = r.total - cb;
  out.acid = ca;
  out.base = cb;
  // The share of the final volume each stock takes, its concentration
  // over the stock's: compared as shares, never as volumes, whose product
  // C V overflows before the division (1e308 L of 1e308 M stocks).
  double acidShare = 0, baseShare = 0;
  if (r.acidStock != 0 && r.volume != 0) {
    acidShare = ca / r.acidStock;
    out.acidVolume = stockVolume(ca, r.acidStock, r.volume);
  }
  if (r.baseStock != 0 && r.volume != 0) {
    baseShare = cb / r.baseStock;
    out.baseVolume = stockVolume(cb, r.baseStock, r.volume);
  }
  // Stock volumes that add up past the final volume cannot make this
  // buffer in it: the composition is in mol/L of the final volume, and a
  // larger volume would dilute it. Raising the volume showed a buffer the
  // stocks do not make; the stock too dilute for the total is named. A
  // sum past the volume only by a double's rounding (stocks exactly as
  // strong as the total) fills it.
  constexpr double full = 1 + 1e-9;
  if (acidShare + baseShare > full) {
    const bool acidAlone = acidShare > full, baseAlone = baseShare > full;
    out.error = acidAlone == baseAlone
                    ? Error::StocksTooDilute
                    : (acidAlone ? Error::AcidStockTooDilute : Error::BaseStockTooDilute);
    return false;
  }
  out.hydrogen = h;
  return true;
}

// The [H+] of a composition whose counter-ion is `counterIon`, with or
// without activities.
bool hydrogenOfComposition(const Request& r, double counterIon, Outcome& out) {
  const Substance& s = r.substance;
  const int n = steps(s);
  if (!std::isfinite(counterIon)) {
    out.error = Error::NoSolution;
    return false;
  }
  if (r.activity.enabled) {
    const ScanResult scan =
        scanIonicStrength(s, r.activity.davies, r.total, 0, counterIon, out.trials);
    if (!scan.ok) {
      out.error = Error::NoSolution;
      return false;
    }
    out.ionicStrength = scan.ionicStrength;
    out.constantsInUse = scan.k;
    out.hydrogen = scan.h;
    if (imposes(r.activity)) {
      if (r.activity.imposedValue < scan.ionicStrength) {
        out.error = Error::IonicStrengthBelowBuffer;
        return false;
      }
      out.constantsInUse =
          correctedConstants(s, daviesGamma(r.activity.imposedValue, r.activity.davies));
      const auto x = solveHydrogen(out.constantsInUse, n, r.total, counterIon);
      if (!x) {
        out.error = Error::NoSolution;
        return false;
      }
      out.hydrogen = *x;
    }
    return true;
  }
  out.constantsInUse = s.ka;
  const auto x = solveHydrogen(out.constantsInUse, n, r.total, counterIon);
  if (!x) {
    out.error = Error::NoSolution;
    return false;
  }
  out.hydrogen = *x;
  return true;
}

bool finishWithCapacity(const Request& r, Outcome& out) {
  const double k = out.constantsInUse[pair(r.substance) - 1];
  const Capacity c = capacityAt(k, r.total, out.hydrogen);
  // The share is shown in per cent: one that overflows when scaled by 100
  // has no text.
  if (!std::isfinite(c.beta) || !std::isfinite(c.share) || !std::isfinite(c.share * 100)) {
    out.error = Error::NoSolution;
    return false;
  }
  out.capacity = c;
  return true;
}

}  // namespace

std::array<double, 4> correctedConstants(const Substance& s, double gamma) {
  std::array<double, 4> k = s.ka;
  for (int j = 0; j < steps(s); ++j) k[j] = s.ka[j] * std::pow(gamma, exponent(s, j));
  return k;
}

double speciesIonicStrength(const Substance& s, const std::array<double, 4>& k, double total,
                            double h) {
  return total * weightedCharge(s, k, h) + waterIonicStrength(h);
}

Mixture mixStocks(double acidStock, double acidVolume, double baseStock, double baseVolume) {
  Mixture m;
  m.error = checkStocks({acidVolume, baseVolume}, {acidStock, baseStock});
  if (m.error != Error::None) return m;
  const auto outOfRange = [&](Quantity q) {
    m.error = Error::ValueOutOfRange;
    m.outOfRange = q;
    return m;
  };
  if (outsideNormalRange(acidStock)) return outOfRange(Quantity::AcidStock);
  if (outsideNormalRange(acidVolume)) return outOfRange(Quantity::AcidStockVolume);
  if (outsideNormalRange(baseStock)) return outOfRange(Quantity::BaseStock);
  if (outsideNormalRange(baseVolume)) return outOfRange(Quantity::BaseStockVolume);
  m.volume = acidVolume + baseVolume;
  if (m.volume == 0) {
    m.error = Error::StockVolumesZero;
    return m;
  }
  m.acid = acidStock * acidVolume / m.volume;
  m.base = baseStock * baseVolume / m.volume;
  // A stock times its volume can pass a double where the mixture's
  // concentration does not.
  if (!std::isfinite(m.acid)) m.acid = acidStock * (acidVolume / m.volume);
  if (!std::isfinite(m.base)) m.base = baseStock * (baseVolume / m.volume);
  m.total = m.acid + m.base;
  // The volumes add up past a double, or a concentration of the mixture
  // leaves its range: the value that stops the press is named.
  if (!std::isfinite(m.volume)) return outOfRange(Quantity::Volume);
  if (outsideNormalRange(m.acid)) return outOfRange(Quantity::Acid);
  if (outsideNormalRange(m.base)) return outOfRange(Quantity::Base);
  if (outsideNormalRange(m.total)) return outOfRange(Quantity::Total);
  return m;
}

Error checkHalves(const Request& r) {
  return checkComposition(r.pH, r.total, r.acid, r.base);
}

Error checkBeforeAddition(double pH, double total) {
  if (pH != 0 && total == 0) return Error::MissingTotal;
  if (total != 0 && pH == 0) return Error::MissingPh;
  return Error::None;
}

namespace {

// A refused run keeps only what its message speaks of.
Outcome settled(Outcome out) {
  switch (out.error) {
    case Error::None:
    case Error::NoWeakAcidAtPh:
    case Error::NoConjugateBaseAtPh:
      return out;
    case Error::IonicStrengthBelowBuffer:
      break;
    default:
      out.ionicStrength.reset();
      break;
  }
  out.pH.reset();
  out.acid.reset();
  out.base.reset();
  out.acidVolume.reset();
  out.baseVolume.reset();
  out.newPh.reset();
  out.capacity.reset();
  return out;
}

// An [H+] below a double's normal range has lost the digits its pH
// would show.
bool shownRight(Outcome& out) {
  if (out.hydrogen >= std::numeric_limits<double>::min()) return true;
  out.error = Error::ResultOutOfRange;
  return false;
}

Outcome calculateOnce(const Request& r) {
  Outcome out;
  out.error = checkComposition(r.pH, r.total, r.acid, r.base);
  if (out.error != Error::None) return out;
  if (!checkSubstance(r, out, true, false)) return out;
  if (r.pH != 0) {
    if (!compositionFromPh(r, out)) return out;
  } else {
    const double counterIon = r.base + (pair(r.substance) - 1) * r.total;
    if (!hydrogenOfComposition(r, counterIon, out)) return out;
    if (!shownRight(out)) return out;
    out.pH = phOf(out.hydrogen);
  }
  finishWithCapacity(r, out);
  return out;
}

Outcome addOnce(const Request& r) {
  Outcome out;
  if (r.pH == 0 && r.total == 0 && r.acid == 0 && r.base == 0) {
    out.error = Error::MissingEverything;
    return out;
  }
  // With a pH the composition is worked out afresh, and the boxes (maybe
  // a negative weak acid an earlier run wrote there) only give the total.
  if (!checkSubstance(r, out, r.pH == 0, true)) return out;
  double ca = r.acid;
  double cb = r.base;
  if (r.pH != 0) {
    if (!compositionFromPh(r, out)) return out;
    ca = *out.acid;
    cb = *out.base;
  }
  if (ca != 0 && cb != 0) {
    const double counterIon =
        cb + (pair(r.substance) - 1) * r.total + (r.strongBase ? r.added : -r.added);
    if (!hydrogenOfComposition(r, counterIon, out)) return out;
    if (!shownRight(out)) return out;
    out.newPh = phOf(out.hydrogen);
  } else if (r.pH == 0) {
    // A composition with one component and no pH: nothing to add to, and
    // no [H+] to give a capacity. Say which component is missing.
    out.error = ca == 0 ? Error::NoWeakAcid : Error::NoConjugateBase;
    return out;
  } else {
    // At this pH the buffer is all one component: nothing is added, so
    // there is no new pH, only the composition and capacity at this pH.
    if (finishWithCapacity(r, out))
      out.error = cb == 0 ? Error::NoConjugateBaseAtPh : Error::NoWeakAcidAtPh;
    return out;
  }
  finishWithCapacity(r, out);
  return out;
}

}  // namespace

Outcome calculate(const Request& r) {
  return settled(calculateOnce(r));
}

Outcome add(const Request& r) {
  return settled(addOnce(r));
}

}  // namespace ionvestra::buffer
