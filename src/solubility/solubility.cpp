#include "solubility/solubility.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "common/newton.h"

namespace ionvestra::solubility {

namespace {

constexpr double kw = waterIonProduct;
constexpr double neutralHydrogen = 1e-7;

// The balance's root is bracketed on ln H, stepping down a decade at a time
// from neutral; below this [H+] no salt of a finite Ksp can bring it.
constexpr double lowestHydrogen = 1e-300;
constexpr int bisectionRounds = 200;

// The stepped ionic-strength search: ten passes, each ending at most this
// many steps after its start. A normal search takes a few hundred.
constexpr int searchPasses = 10;
constexpr int searchStepsPerPass = 200000;

// The root of a function of x = ln H that rises with x, searched below
// `high`: step down a decade of H at a time until the function turns
// negative, never below `lowest`, then halve the bracket until it cannot be
// split. Nothing when no sign change turns up or a value is NaN.
template <class F>
std::optional<double> bisectRising(F&& f, double high, double lowest) {
  const double atHigh = f(high);
  if (std::isnan(atHigh)) return std::nullopt;
  if (atHigh <= 0) return high;
  double low = high;
  for (;;) {
    low -= std::log(10.0);
    if (low < lowest) return std::nullopt;
    const double value = f(low);
    if (std::isnan(value)) return std::nullopt;
    if (value < 0) break;
    if (value == 0) return low;
    high = low;
  }
  for (int round = 0; round < bisectionRounds; ++round) {
    const double middle = low + (high - low) / 2;
    if (!(middle > low && middle < high)) break;
    const double value = f(middle);
    if (std::isnan(value)) return std::nullopt;
    if (value == 0) return middle;
    (value < 0 ? low : high) = middle;
  }
  return low + (high - low) / 2;
}

int anionCharge(Anion anion) {
  switch (anion) {
    case Anion::A2:
      return 2;
    case Anion::A3:
      return 3;
    case Anion::A:
    case Anion::Hydroxide:
      break;
  }
  return 1;
}

// The working constants: as read, or corrected for activity.
struct Constants {
  double ksp = 0;
  std::array<double, 3> ka{};
};

Constants corrected(const Constants& asRead, const SaltType& type, double gamma) {
  // Ka1 = [H+][HA(z-1)-]/[H2A...]: the charges of each step give gamma^1,
  // gamma^3 and gamma^5 for the three steps.
  return {
      asRead.ksp / std::pow(gamma, type.activity),
      {asRead.ka[0] / gamma, asRead.ka[1] / std::pow(gamma, 3), asRead.ka[2] / std::pow(gamma, 5)}};
}

// The anion's side-reaction coefficient at [H+] = h.
double sideReaction(const Constants& k, Anion anion, double h) {
  switch (anion) {
    case Anion::A:
      return 1 + h / k.ka[0];
    case Anion::A2:
      return 1 + h / k.ka[1] + h * h / (k.ka[0] * k.ka[1]);
    case Anion::A3:
      return 1 + h / k.ka[2] + h * h / (k.ka[1] * k.ka[2]) +
             h * h * h / (k.ka[0] * k.ka[1] * k.ka[2]);
    case Anion::Hydroxide:
      break;
  }
  return 1;
}

struct Problem {
  const Input& in;
  SaltType type;
  double hydrogen = neutralHydrogen;

  [[nodiscard]] double solubility(const Constants& k) const {
    // Without hydrolysis a hydroxide is simply the salt MA, MA2 or MA3.
    if (!in.hydrolysis) return std::pow(k.ksp / type.k, 1.0 / type.n);
    if (in.anion == Anion::Hydroxide)
      return k.ksp * std::pow(hydrogen / kw, in.cationCharge);  // Ksp / [OH-]^zM
    const double alpha = std::pow(sideReaction(k, in.anion, hydrogen), type.q);
    return std::pow(alpha * k.ksp / type.k, 1.0 / type.n);
  }

  [[nodiscard]] double ionicStrength(const Constants& k) const {
    double i = type.strength * solubility(k);
    if (in.hydrolysis) i += (hydrogen + kw / hydrogen) / 2;
    return i;
  }
};

Error missingKa(int j) {
  return j == 0 ? Error::Ka1Missing : j == 1 ? Error::Ka2Missing : Error::Ka3Missing;
}

Result failure(Error e, bool ionicStrengthMissing = false) {
  Result r;
  r.error = e;
  r.ionicStrengthMissing = ionicStrengthMissing;
  return r;
}

}  // namespace

SaltType saltType(int cationCharge, Anion anion) {
  const int zM = std::clamp(cationCharge, 1, 3);
  const int zA = anionCharge(anion);
  const int g = std::gcd(zM, zA);
  SaltType t;
  t.p = zA / g;
  t.q = zM / g;
  t.k = std::pow(t.p, t.p) * std::pow(t.q, t.q);
  t.n = t.p + t.q;
  t.activity = t.p * zM * zM + t.q * zA * zA;
  t.strength = t.activity / 2;
  return t;
}

std::optional<double> hydrolysisHydrogen(double ksp, const std::array<double, 3>& ka,
                                         int cationCharge, Anion anion) {
  const SaltType type = saltType(cationCharge, anion);
  const int steps = anionCharge(anion);
  const double lnKsp = std::log(ksp);
  const double lnK = std::log(type.k);
  // Left side minus right side of the balance at H = e^lnH. It rises with
  // H: the free anion takes up more protons and S grows with the side
  // reaction, while Kw/H falls. Worked in logarithms, scaled by the largest
  // term, because the side-reaction coefficient of a very weak parent acid
  // overflows a double long before the balance does.
  const auto balance = [&](double lnH) {
    std::array<double, 4> lnTerm{};  // ln([HjA]/[A]), j = 0..steps
    double top = 0;
    for (int j = 1; j <= steps; ++j) {
      lnTerm[static_cast<std::size_t>(j)] = lnTerm[static_cast<std::size_t>(j - 1)] + lnH -
                                            std::log(ka[static_cast<std::size_t>(steps - j)]);
      top = std::max(top, lnTerm[static_cast<std::size_t>(j)]);
    }
    double sum = 0, protons = 0;
    for (int j = 0; j <= steps; ++j) {
      const double w = std::exp(lnTerm[static_cast<std::size_t>(j)] - top);
      sum += w;
      protons += j * w;
    }
    const double lnAlpha = top + std::log(sum);
    const double s = std::exp((type.q * lnAlpha + lnKsp - lnK) / type.n);
    const double bound = protons > 0 ? type.q * s * (protons / sum) : 0.0;
    const double h = std::exp(lnH);
    return h + bound - kw / h;
  };
  const auto root = bisectRising(balance, std::log(neutralHydrogen), std::log(lowestHydrogen));
  if (!root) return std::nullopt;
  return std::exp(*root);
}

std::optional<double> hydroxideHydrogen(double ksp, int cationCharge) {
  if (cationCharge <= 1) return kw / std::sqrt(ksp + kw);
  // [OH-] = y solves y^3 - Kw*y - 2*Ksp (M2+) or y^4 - Kw*y^2 - 3*Ksp
  // (M3+). Both have one positive root, below 1 + Kw + z*Ksp, and are
  // convex above it; start above both that bound and the usual 10.
  const double z = cationCharge == 2 ? 2.0 : 3.0;
  const double start = std::max(10.0, 2 * (1 + kw + z * ksp));
  NewtonOutcome y;
  if (cationCharge == 2) {
    y = newtonDescend(
        [&](double v) {
          return ValueAndSlope{v * v * v - kw * v - z * ksp, 3 * v * v - kw};
        },
        start);
  } else {
    y = newtonDescend(
        [&](double v) {
          return ValueAndSlope{v * v * v * v - kw * v * v - z * ksp, 4 * v * v * v - 2 * kw * v};
        },
        start);
  }
  // A huge Ksp can overflow the cubic or quartic at the start: the walk then
  // stands on its start, which is no root.
  if (!y.converged() || !(y.x > 0)) return std::nullopt;
  return kw / y.x;
}

Result solve(const Input& in) {
  switch (constantProblem(in.ksp.value_or(0))) {
    case ConstantProblem::OutOfRange:
      return failure(Error::KspOutOfRange);
    case ConstantProblem::Negative:
      return failure(Error::KspNegative);
    case ConstantProblem::None:
      break;
  }
  if (!in.ksp || !(*in.ksp > 0) || !std::isfinite(*in.ksp)) return failure(Error::KspMissing);
  const Constants asRead{*in.ksp, in.ka};
  Problem problem{in, saltType(in.cationCharge, in.anion)};

  double& h = problem.hydrogen;
  if (in.hydrolysis) {
    if (in.anion == Anion::Hydroxide) {
      const auto found = hydroxideHydrogen(asRead.ksp, in.cationCharge);
      if (!found) return failure(Error::NotComputable);
      h = *found;
    } else {
      const int steps = anionCharge(in.anion);
      for (int j = 0; j < steps; ++j) {
        const double ka = asRead.ka[static_cast<std::size_t>(j)];
        if (constantProblem(ka) == ConstantProblem::OutOfRange) return failure(Error::KaOutOfRange);
        if (ka == 0) return failure(missingKa(j));
      }
      const auto found = hydrolysisHydrogen(asRead.ksp, asRead.ka, in.cationCharge, in.anion);
      if (!found) return failure(Error::NotComputable);
      h = *found;
    }
  }
  if (in.setPh) {
    if (!in.pH) return failure(Error::PhMissing);
    h = std::pow(10.0, -*in.pH);
  }
  if (!(h > 0) || !std::isfinite(h)) return failure(Error::NotComputable);

  Result r;
  Constants working = asRead;
  if (in.ionicStrength) {
    if (in.setIonicStrength) {
      double i = 0;
      if (!in.imposedIonicStrength) {
        r.ionicStrengthMissing = true;
      } else {
        i = *in.imposedIonicStrength;
        if (i < 0) return failure(Error::IonicStrengthNegative);
        // At an absurd ionic strength gamma overflows and the corrected Ksp
        // would come out 0: a solubility of 0 shown as if it were found.
        const double gamma = daviesGamma(i, in.davies);
        if (!std::isfinite(gamma) || !(gamma > 0)) return failure(Error::NotComputable);
        working = corrected(asRead, problem.type, gamma);
      }
      r.ionicStrength = i;
    } else {
      // Step I up by a fraction of the uncorrected ionic strength until
      // the salt's ionic strength, with the constants corrected at the
      // previous step, no longer exceeds it; back off five steps and
      // repeat with a step ten times finer.
      const double i0 = problem.ionicStrength(asRead);
      double i = 0;
      double gamma = 1;
      double step = 0.01;
      for (int pass = 0; pass < searchPasses; ++pass) {
        for (int rounds = 0;; ++rounds) {
          if (rounds == searchStepsPerPass) return failure(Error::NotComputable);
          i += step * i0;
          working = corrected(asRead, problem.type, gamma);
          const double reached = problem.ionicStrength(working);
          gamma = daviesGamma(i, in.davies);
          if (!std::isfinite(reached) || !std::isfinite(gamma) || !(gamma > 0))
            return failure(Error::NotComputable);
          if (reached - i < step * i0 / 100) break;
        }
        i = std::fabs(i - 5 * step * i0);
        step /= 10;
      }
      r.ionicStrength = i;
    }
  }

  r.solubility = problem.solubility(working);
  r.hydrogen = h;
  r.pH = -std::log10(h);
  if (!std::isfinite(r.solubility) || !std::isfinite(r.pH) ||
      (r.ionicStrength && !std::isfinite(*r.ionicStrength)))
    return failure(Error::NotComputable, r.ionicStrengthMissing);
  return r;
}

}  // namespace ionvestra::solubility
