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

// A root is taken where the function is within this share of the
// quantity it is about: some 1e-13, far below any digit shown.
constexpr double closeEnough = 1e-13;

// The root of a function of x = ln H that rises with x, searched below
// `high`: step down a decade of H at a time until the function turns
// negative, never below `lowest`, then close the bracket (regula falsi
// with Illinois steps) until it cannot be split. With a `near` root (the
// balance's at an ionic strength close by) the bracket is sought from it
// instead, a ten-thousandth of a unit of ln H away first. Nothing when no
// sign change turns up or a value is NaN.
template <class F>
std::optional<double> bisectRising(F&& f, double high, double lowest,
                                   std::optional<double> near = std::nullopt) {
  const auto value = [&](double x) -> std::optional<double> {
    const double v = f(x);
    if (std::isnan(v)) return std::nullopt;
    return v;
  };
  // At the root [OH-] is the largest term of the balance, the others
  // adding up to it: a sum within 1e-13 of [H+] + [OH-] is the root's to
  // far below any digit shown.
  const auto settled = [](double v, double x) {
    const double h = std::exp(x);
    return std::fabs(v) <= closeEnough * (h + kw / h);
  };
  const auto refined = [&](double low, double atLow, double up, double atUp) -> std::optional<double> {
    const auto root = refineBracket(value, low, atLow, up, atUp, settled);
    if (!root) return std::nullopt;
    return root->x;
  };
  if (near && *near < high && *near > lowest) {
    // The value at the last root says on which side the new one lies;
    // stride that way, eight times farther each time.
    const double atNear = f(*near);
    if (std::isnan(atNear)) return std::nullopt;
    if (atNear == 0) return *near;
    double from = *near, atFrom = atNear;
    for (double width = 1e-4;; width *= 8) {
      const double to = atNear < 0 ? std::min(*near + width, high) : std::max(*near - width, lowest);
      const double atTo = f(to);
      if (std::isnan(atTo)) return std::nullopt;
      if (atTo == 0) return to;
      if ((atTo > 0) != (atNear > 0))
        return atNear < 0 ? refined(from, atFrom, to, atTo) : refined(to, atTo, from, atFrom);
      // Past the end of the range without a sign change: at `high` the
      // balance's own answer is `high`, below `lowest` there is none.
      if (to == high) return high;
      if (to == lowest) return std::nullopt;
      from = to;
      atFrom = atTo;
    }
  }
  const double atHigh = f(high);
  if (std::isnan(atHigh)) return std::nullopt;
  if (atHigh <= 0) return high;
  double low = high, atLow = atHigh, atUp = atHigh;
  for (;;) {
    low -= std::log(10.0);
    if (low < lowest) return std::nullopt;
    atLow = f(low);
    if (std::isnan(atLow)) return std::nullopt;
    if (atLow < 0) break;
    if (atLow == 0) return low;
    high = low;
    atUp = atLow;
  }
  return refined(low, atLow, high, atUp);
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

// The saturated solution of a salt whose anion takes part in the acid-base
// balance, at one activity of H+ and one activity coefficient of a singly
// charged ion. Ksp holds in activities, a(M)^p * a(A)^q; the parent acid's
// constants are used in mixed form, a(H+) over the concentrations of the
// anion's two forms: Ka1/gamma, Ka2/gamma^3, Ka3/gamma^5. H+ and OH- enter
// the balances as concentrations, a(H+)/gamma and Kw/(a(H+)*gamma). Worked
// in logarithms, scaled by the largest term, because the side-reaction
// coefficient of a very weak parent acid, or a constant corrected at a
// large ionic strength, leaves a double's range long before the balance
// does.
class Saturation {
 public:
  Saturation(const SaltType& type, int cationCharge, Anion anion, const Constants& asRead,
             const Activity& activity)
      : m_type(type),
        m_cationCharge(cationCharge),
        m_anion(anion),
        m_gamma(activity.gamma),
        m_lnGamma(activity.lnGamma) {
    if (anion == Anion::Hydroxide) {
      // a(OH-) = Kw/a(H+) stands in the product itself: only the cation's
      // coefficient is left on Ksp.
      m_lnKsp = std::log(asRead.ksp) - cationCharge * cationCharge * activity.lnGamma;
      return;
    }
    m_steps = anionCharge(anion);
    const LogConstants k = logCorrected(asRead, type, activity.lnGamma);
    m_lnKsp = k.ksp;
    m_lnKa = k.ka;
  }

  // What the balances need at a(H+) = e^lnH, in mol/L.
  struct Ions {
    double solubility = 0;
    double protons = 0;  // sum_j j*[HjA]; for a hydroxide, the OH- its cation brings: zM*S
    double charges = 0;  // sum of z^2 * concentration over the salt's ions and the anion's forms
  };

  [[nodiscard]] Ions ionsAt(double lnH) const {
    Ions ions;
    const int zM = m_cationCharge;
    if (m_anion == Anion::Hydroxide) {
      ions.solubility = std::exp(m_lnKsp + zM * (lnH - std::log(kw)));  // Ksp / a(OH-)^zM
      ions.protons = zM * ions.solubility;
      ions.charges = zM * zM * ions.solubility;
      return ions;
    }
    std::array<double, 4> lnTerm{};  // ln([HjA]/[A]), j = 0..steps
    double top = 0;
    for (int j = 1; j <= m_steps; ++j) {
      lnTerm[static_cast<std::size_t>(j)] = lnTerm[static_cast<std::size_t>(j - 1)] + lnH -
                                            m_lnKa[static_cast<std::size_t>(m_steps - j)];
      top = std::max(top, lnTerm[static_cast<std::size_t>(j)]);
    }
    double sum = 0, protons = 0, charges = 0;
    for (int j = 0; j <= m_steps; ++j) {
      const double w = std::exp(lnTerm[static_cast<std::size_t>(j)] - top);
      const int z = m_steps - j;
      sum += w;
      protons += j * w;
      charges += z * z * w;
    }
    const double lnAlpha = top + std::log(sum);
    const double s = std::exp((m_type.q * lnAlpha + m_lnKsp - std::log(m_type.k)) / m_type.n);
    ions.solubility = s;
    ions.protons = protons > 0 ? m_type.q * s * (protons / sum) : 0.0;
    ions.charges = zM * zM * m_type.p * s + m_type.q * s * (charges / sum);
    return ions;
  }

  // [H+] + protons taken up - [OH-]: it rises with a(H+), as the free
  // anion takes up more protons, S grows with the side reaction (with the
  // cation's OH- for a hydroxide) and Kw/H falls.
  [[nodiscard]] double balance(double lnH) const {
    const WaterIons w = waterIons(lnH);
    return w.hydrogen + ionsAt(lnH).protons - w.hydroxide;
  }

  // Every ion once: the cation, each form of the anion, H+ and OH-.
  [[nodiscard]] double ionicStrength(double lnH) const {
    const WaterIons w = waterIons(lnH);
    return (ionsAt(lnH).charges + w.hydrogen + w.hydroxide) / 2;
  }

  // A pH that is set leaves the charge balance open by what its H+ (or
  // OH-) does not match: a strong acid or base set it, and its
  // monovalent counter-ion carries that charge, Cl- as HCl brings where
  // the solution is more acid than the salt's own, Na+ as NaOH brings
  // where it is less: the balance itself, as much as it lacks. Left out,
  // I came out half as large at pH 1.5 and S 13 % low.
  [[nodiscard]] double ionicStrengthWithCounterIon(double lnH) const {
    return ionicStrength(lnH) + std::fabs(balance(lnH)) / 2;
  }

 private:
  struct WaterIons {
    double hydrogen = 0, hydroxide = 0;  // mol/L
  };
  // a(H+)/gamma and Kw/(a(H+)*gamma); in logarithms where gamma itself is
  // no full double (an ionic strength far out, odd Davies constants).
  [[nodiscard]] WaterIons waterIons(double lnH) const {
    if (std::isnormal(m_gamma)) {
      const double h = std::exp(lnH);
      return {h / m_gamma, kw / (h * m_gamma)};
    }
    return {std::exp(lnH - m_lnGamma), std::exp(std::log(kw) - lnH - m_lnGamma)};
  }

  SaltType m_type;
  int m_cationCharge = 1;
  Anion m_anion = Anion::A;
  int m_steps = 0;
  double m_gamma = 1;
  double m_lnGamma = 0;
  double m_lnKsp = 0;
  std::array<double, 3> m_lnKa{};
};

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

// A result that is refused rather than shown as 0 or infinity: an S
// beyond a double either way, or too small to carry its digits.
Result finished(const Result& r) {
  if (!fullDouble(r.solubility) || !std::isfinite(r.pH) ||
      (r.ionicStrength && !std::isfinite(*r.ionicStrength)))
    return failure(Error::NotComputable, r.ionicStrengthMissing);
  return r;
}

// The range the ionic strength is searched in, mol/L: far beyond where
// any activity model holds, so that a salt of any Ksp with the usual
// Davies constants finds its solution; a solution outside it is none.
constexpr double lowestIonicStrength = 1e-300;
constexpr double highestIonicStrength = 1e300;
// Steps of the scan on ln I: a quarter at first, so that the root met is
// the first above the ideal ionic strength, then doubling, so that a scan
// that meets none ends within a few dozen trials.
constexpr double scanStep = 0.25;
constexpr int evenScanSteps = 40;
// How far ln(ions' I) - ln I may stand from 0 at the root: an ionic
// strength the ions do not give is a pole of the activity coefficient
// (a negative B), not a solution.
constexpr double rootTolerance = 1e-9;

struct Found {
  Error error = Error::None;
  double value = 0;
};

// The ionic strength I at which the solution's ions, with the activity
// coefficients taken at I, give I again. `ionsAt(I)` is that ionic
// strength, or nothing where the solution cannot be worked out. Its
// logarithm's excess over ln I is positive at 0 (the ions are there) and
// is searched for a change of sign, upward from the ideal ionic strength
// (where the ions give more, as activity coefficients below 1 raise S)
// or downward from it, then closed to the last bits by regula falsi with
// Illinois steps. Where the search
// reaches an ionic strength at which nothing can be worked out, its range
// ends there: no solution in range.
template <class IonsAt>
Found selfConsistentIonicStrength(IonsAt&& ionsAt) {
  bool failed = false;
  const auto excess = [&](double lnI) {
    const std::optional<double> i = ionsAt(std::exp(lnI));
    if (!i || std::isnan(*i) || *i < 0) {
      failed = true;
      return 0.0;
    }
    return std::log(*i) - lnI;  // +inf and -inf keep their signs
  };
  const std::optional<double> ideal = ionsAt(0.0);
  if (!ideal || !(*ideal > 0) || !std::isfinite(*ideal)) return {Error::NotComputable};
  const double lnLowest = std::log(lowestIonicStrength);
  const double lnHighest = std::log(highestIonicStrength);
  double start = std::clamp(std::log(*ideal), lnLowest, lnHighest);
  const double atStart = excess(start);
  if (failed) return {Error::NotComputable};
  if (atStart == 0) return {Error::None, std::exp(start)};
  // below: excess > 0; above: excess < 0.
  double below = start, above = start;
  double atBelow = atStart, atAbove = atStart;
  const bool upward = atStart > 0;
  // The excess changes little with ln I where the activity coefficients
  // do: the root lies about the excess itself from the start. Twice that
  // far, well within the first step, closes the bracket at once.
  bool bracketed = false;
  if (std::fabs(atStart) < scanStep / 2) {
    const double next = start + 2 * atStart;
    const double value = excess(next);
    if (failed) return {Error::NoSolution};
    if (upward ? value <= 0 : value >= 0) {
      (upward ? above : below) = next;
      (upward ? atAbove : atBelow) = value;
      bracketed = true;
    }
  }
  double step = scanStep;
  for (int k = 0; !bracketed; ++k) {
    if (k >= evenScanSteps) step *= 2;
    const double next = upward ? above + step : below - step;
    if (next > lnHighest || next < lnLowest) return {Error::NoSolution};
    const double value = excess(next);
    if (failed) return {Error::NoSolution};
    if (upward) {
      above = next;
      atAbove = value;
      if (value <= 0) break;
      below = next;
      atBelow = value;
    } else {
      below = next;
      atBelow = value;
      if (value >= 0) break;
      above = next;
      atAbove = value;
    }
  }
  const auto value = [&](double lnI) -> std::optional<double> {
    const double v = excess(lnI);
    if (failed) return std::nullopt;
    return v;
  };
  // The two logarithms agree to some 1e-13 of ln I: I to far below any
  // digit shown, without chasing its last bits through their rounding.
  const auto rounding = [](double v, double lnI) {
    return std::fabs(v) <= closeEnough * std::max(1.0, std::fabs(lnI));
  };
  if (atAbove == 0) return {Error::None, std::exp(above)};
  if (atBelow == 0) return {Error::None, std::exp(below)};
  const auto root = refineBracket(value, below, atBelow, above, atAbove, rounding);
  if (!root) return {Error::NoSolution};
  if (std::fabs(root->value) > rootTolerance) return {Error::NoSolution};
  return {Error::None, std::exp(root->x)};
}

// The anion's hydrolysis with activities: Ksp, Kw and the parent acid's
// constants hold in activities at the Davies coefficients of one ionic
// strength, the charge balance holds, and that ionic strength is the one
// every ion present gives, or the one set. The pH shown is -log10 a(H+).
Result solveInActivities(const Problem& problem, const Constants& asRead) {
  const Input& in = problem.in;
  std::optional<double> setHydrogen;  // a(H+), from "Set pH"
  if (in.setPh) {
    if (!in.pH) return failure(Error::PhMissing);
    setHydrogen = std::pow(10.0, -*in.pH);
    if (!(*setHydrogen > 0) || !std::isfinite(*setHydrogen)) return failure(Error::NotComputable);
  }
  // The solution at the ionic strength i: ln a(H+), from the charge
  // balance unless it is set, and its ions.
  struct AtIonicStrength {
    double lnH = 0;
    Saturation::Ions ions;
    double ionicStrength = 0;
  };
  std::optional<double> lastLnH;
  const auto solutionAt = [&](double i) -> std::optional<AtIonicStrength> {
    const Activity activity = activityAt(i, in.davies);
    if (!std::isfinite(activity.lnGamma)) return std::nullopt;
    const Saturation saturation(problem.type, in.cationCharge, in.anion, asRead, activity);
    AtIonicStrength at;
    if (setHydrogen) {
      at.lnH = std::log(*setHydrogen);
    } else {
      // Both a(H+) and a(OH-) are Kw/(the other), and [H+] <= [OH-] as
      // the anion only takes protons up: a(H+) is at most neutral.
      // Each ionic strength tried lies close to the last one: its root
      // is sought around the last root first.
      const auto root = bisectRising([&](double lnH) { return saturation.balance(lnH); },
                                     std::log(neutralHydrogen), std::log(lowestHydrogen), lastLnH);
      if (!root) return std::nullopt;
      at.lnH = *root;
      lastLnH = *root;
    }
    at.ions = saturation.ionsAt(at.lnH);
    at.ionicStrength = setHydrogen ? saturation.ionicStrengthWithCounterIon(at.lnH)
                                   : saturation.ionicStrength(at.lnH);
    return at;
  };

  Result r;
  double i = 0;
  if (in.setIonicStrength) {
    i = *in.imposedIonicStrength;
    if (i < 0) return failure(Error::IonicStrengthNegative);
  } else {
    const Found found = selfConsistentIonicStrength([&](double trial) -> std::optional<double> {
      const auto at = solutionAt(trial);
      if (!at) return std::nullopt;
      return at->ionicStrength;
    });
    if (found.error != Error::None) return failure(found.error);
    i = found.value;
  }
  const auto at = solutionAt(i);
  if (!at) return failure(Error::NotComputable);
  r.solubility = at->ions.solubility;
  r.ionicStrength = i;
  if (setHydrogen) {
    r.hydrogen = *setHydrogen;
    r.pH = -std::log10(*setHydrogen);
  } else {
    r.hydrogen = std::exp(at->lnH);
    r.pH = -at->lnH / std::log(10.0);
  }
  return finished(r);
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
  const Saturation ideal(saltType(cationCharge, anion), cationCharge, anion, Constants{ksp, ka},
                         Activity{});
  const auto root = bisectRising([&](double lnH) { return ideal.balance(lnH); },
                                 std::log(neutralHydrogen), std::log(lowestHydrogen));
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

  if (in.hydrolysis && in.anion != Anion::Hydroxide) {
    const int steps = anionCharge(in.anion);
    for (int j = 0; j < steps; ++j) {
      const double ka = asRead.ka[static_cast<std::size_t>(j)];
      if (constantProblem(ka) == ConstantProblem::OutOfRange) return failure(Error::KaOutOfRange);
      if (ka == 0) return failure(missingKa(j));
    }
  }
  // With the anion's hydrolysis and activities, S, pH and I are those of
  // one solution; a "Set Ionic Strength" left empty keeps the uncorrected
  // results below.
  if (in.hydrolysis && in.ionicStrength && !(in.setIonicStrength && !in.imposedIonicStrength))
    return solveInActivities(problem, asRead);

  double& h = problem.hydrogen;
  if (in.hydrolysis) {
    const auto found = in.anion == Anion::Hydroxide
                           ? hydroxideHydrogen(asRead.ksp, in.cationCharge)
                           : hydrolysisHydrogen(asRead.ksp, asRead.ka, in.cationCharge, in.anion);
    if (!found) return failure(Error::NotComputable);
    h = *found;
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
      // Without side reactions the salt's own ions are the solution's:
      // I = c*S, S from Ksp corrected at that same I, worked from ln gamma
      // alone on the way to the root (only Ksp takes part in S here).
      const SaltType& type = problem.type;
      const double lnKsp = std::log(asRead.ksp);
      const Found found = selfConsistentIonicStrength([&](double i) -> std::optional<double> {
        const double lnGamma = daviesLog10Gamma(i, in.davies) * std::log(10.0);
        return type.strength *
               std::exp(problem.lnSolubility(LogConstants{lnKsp - type.activity * lnGamma, {}}));
      });
      if (found.error != Error::None) return failure(found.error);
      correction = activityAt(found.value, in.davies);
      r.ionicStrength = found.value;
    }
  }

  r.solubility = problem.solubilityAt(asRead, correction);
  r.hydrogen = h;
  r.pH = -std::log10(h);
  return finished(r);
}

const char* resultPattern(double value) {
  return value >= 0.001 && value < 1e10 ? "0.00000" : "0.0000e+00";
}

}  // namespace ionvestra::solubility
