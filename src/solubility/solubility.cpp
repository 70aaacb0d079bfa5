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

// The working constants as natural logarithms, for where the constants
// themselves, corrected at a large ionic strength, leave a double's
// range: at I = 1300 gamma^2 is 1e396 and Ksp/gamma^2 would read 0.
struct LogConstants {
  double ksp = 0;
  std::array<double, 3> ka{};
};

LogConstants logCorrected(const Constants& asRead, const SaltType& type, double lnGamma) {
  return {std::log(asRead.ksp) - type.activity * lnGamma,
          {std::log(asRead.ka[0]) - lnGamma, std::log(asRead.ka[1]) - 3 * lnGamma,
           std::log(asRead.ka[2]) - 5 * lnGamma}};
}

// ln of a sum of exponentials, scaled by the largest so none overflows.
template <std::size_t N>
double logSumExp(const std::array<double, N>& terms) {
  const double top = *std::max_element(terms.begin(), terms.end());
  double sum = 0;
  for (const double t : terms) sum += std::exp(t - top);
  return top + std::log(sum);
}

// ln of the anion's side-reaction coefficient at ln [H+] = lnH.
double lnSideReaction(const LogConstants& k, Anion anion, double lnH) {
  switch (anion) {
    case Anion::A:
      return logSumExp(std::array<double, 2>{0, lnH - k.ka[0]});
    case Anion::A2:
      return logSumExp(std::array<double, 3>{0, lnH - k.ka[1], 2 * lnH - k.ka[0] - k.ka[1]});
    case Anion::A3:
      return logSumExp(std::array<double, 4>{0, lnH - k.ka[2], 2 * lnH - k.ka[1] - k.ka[2],
                                             3 * lnH - k.ka[0] - k.ka[1] - k.ka[2]});
    case Anion::Hydroxide:
      break;
  }
  return 0;
}

// Where the ionic strength corrects the constants: gamma and its natural
// logarithm, kept together so that either form of the calculation can
// take it.
struct Activity {
  double gamma = 1;
  double lnGamma = 0;
};

Activity activityAt(double ionicStrength, const DaviesParameters& davies) {
  const double log10Gamma = daviesLog10Gamma(ionicStrength, davies);
  return {std::pow(10.0, log10Gamma), log10Gamma * std::log(10.0)};
}

// A double that carries its full precision: neither 0, nor subnormal, nor
// beyond the range.
bool fullDouble(double x) {
  return std::isnormal(x) && x > 0;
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

  [[nodiscard]] double lnSolubility(const LogConstants& k) const {
    if (!in.hydrolysis) return (k.ksp - std::log(type.k)) / type.n;
    if (in.anion == Anion::Hydroxide)
      return k.ksp + in.cationCharge * (std::log(hydrogen) - std::log(kw));
    const double lnAlpha = lnSideReaction(k, in.anion, std::log(hydrogen));
    return (type.q * lnAlpha + k.ksp - std::log(type.k)) / type.n;
  }

  // S with the constants corrected at `activity`: worked as the formulas
  // stand while every constant and S are plain doubles, in logarithms
  // where one of them leaves that range, so that a tiny S is shown as
  // what it is, not as 0.
  [[nodiscard]] double solubilityAt(const Constants& asRead, const Activity& activity) const {
    const Constants k = corrected(asRead, type, activity.gamma);
    bool plain = std::isfinite(activity.gamma) && activity.gamma > 0 && fullDouble(k.ksp);
    if (in.hydrolysis && in.anion != Anion::Hydroxide)
      for (int j = 0; j < anionCharge(in.anion); ++j)
        plain = plain && fullDouble(k.ka[static_cast<std::size_t>(j)]);
    if (plain) {
      const double s = solubility(k);
      if (fullDouble(s)) return s;
    }
    return std::exp(lnSolubility(logCorrected(asRead, type, activity.lnGamma)));
  }

  [[nodiscard]] double ionicStrength(const Constants& asRead, const Activity& activity) const {
    double i = type.strength * solubilityAt(asRead, activity);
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
  // The correction in force when S is computed; none without the ionic
  // strength.
  Activity correction;
  if (in.ionicStrength) {
    if (in.setIonicStrength) {
      double i = 0;
      if (!in.imposedIonicStrength) {
        r.ionicStrengthMissing = true;
      } else {
        i = *in.imposedIonicStrength;
        if (i < 0) return failure(Error::IonicStrengthNegative);
        correction = activityAt(i, in.davies);
        if (!std::isfinite(correction.lnGamma)) return failure(Error::NotComputable);
      }
      r.ionicStrength = i;
    } else {
      // Step I up by a fraction of the uncorrected ionic strength until
      // the salt's ionic strength, with the constants corrected at the
      // previous step, no longer exceeds it; back off five steps and
      // repeat with a step ten times finer.
      const double i0 = problem.ionicStrength(asRead, Activity{});
      double i = 0;
      Activity activity;
      double step = 0.01;
      for (int pass = 0; pass < searchPasses; ++pass) {
        for (int rounds = 0;; ++rounds) {
          if (rounds == searchStepsPerPass) return failure(Error::NotComputable);
          i += step * i0;
          correction = activity;
          const double reached = problem.ionicStrength(asRead, correction);
          activity = activityAt(i, in.davies);
          if (!std::isfinite(reached) || !std::isfinite(activity.lnGamma))
            return failure(Error::NotComputable);
          if (reached - i < step * i0 / 100) break;
        }
        i = std::fabs(i - 5 * step * i0);
        step /= 10;
      }
      r.ionicStrength = i;
    }
  }

  r.solubility = problem.solubilityAt(asRead, correction);
  r.hydrogen = h;
  r.pH = -std::log10(h);
  // An S beyond a double either way, or too small to carry its digits,
  // is refused rather than shown as 0 or infinity.
  if (!fullDouble(r.solubility) || !std::isfinite(r.pH) ||
      (r.ionicStrength && !std::isfinite(*r.ionicStrength)))
    return failure(Error::NotComputable, r.ionicStrengthMissing);
  return r;
}

const char* resultPattern(double value) {
  return value >= 0.001 && value < 1e10 ? "0.00000" : "0.0000e+00";
}

}  // namespace ionvestra::solubility
