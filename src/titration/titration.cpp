#include "titration/titration.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <span>

#include "common/constant_entry.h"
#include "common/dissociation_shares.h"
#include "common/newton.h"
#include "common/strong_species.h"

namespace ionvestra::titration {

namespace {

// Water's ion product in the units a balance is solved in: the given
// ones, or beyondRangeUnit times them (Kw times its square).
constexpr double givenKw = waterIonProduct;
constexpr double notReached = std::numeric_limits<double>::quiet_NaN();

// f(x) = [x²(Kw + Kb·x) + Cb·Kb·x² − Kw(Kw + Kb·x)]·D(x) − Ca·x·(Kw + Kb·x)·N(x)
// multiplied out, from x^7 down to x^0.
std::array<double, 8> balancePolynomial(double ca, double cb, double kb, double k1, double k2,
                                        double k3, double k4, double kw) {
  const double k12 = k1 * k2, k123 = k12 * k3, k1234 = k123 * k4;
  const double kw2 = kw * kw;
  return {
      kb,
      kw + kb * k1 + kb * cb,
      kw * k1 - kw * kb + kb * k12 + kb * k1 * cb - kb * k1 * ca,
      kw * k12 - kw2 - kw * kb * k1 - kw * k1 * ca + kb * k123 + kb * k12 * cb - 2 * kb * k12 * ca,
      kw * k123 - kw2 * k1 - kw * kb * k12 - 2 * kw * k12 * ca + kb * k1234 + kb * k123 * cb -
          3 * kb * k123 * ca,
      kw * k1234 - kw2 * k12 - kw * kb * k123 - 3 * kw * k123 * ca + kb * k1234 * cb -
          4 * kb * k1234 * ca,
      -kw2 * k123 - kw * kb * k1234 - 4 * kw * k1234 * ca,
      -kw2 * k1234,
  };
}

// The step conventions: a blank base constant is a strong base, a blank
// monoprotic constant a strong acid, and steps beyond the type absent,
// with the stand-ins `strong` and `absent` for them.
Error applyConventions(const Input& in, Constants& k, double strong, double absent) {
  k.kb = in.kb == 0.0 ? strong : in.kb;
  k.ka = in.ka;
  switch (in.protons) {
    case 1:
      if (k.ka[0] == 0.0) k.ka[0] = strong;
      k.ka[1] = k.ka[2] = k.ka[3] = absent;
      return Error::None;
    case 2:
      if (k.ka[0] == 0.0 || k.ka[1] == 0.0) return Error::DiproticConstantsMissing;
      k.ka[2] = k.ka[3] = absent;
      return Error::None;
    case 3:
      if (k.ka[0] == 0.0 || k.ka[1] == 0.0 || k.ka[2] == 0.0)
        return Error::TriproticConstantsMissing;
      k.ka[3] = absent;
      return Error::None;
    default:
      if (k.ka[0] == 0.0 || k.ka[1] == 0.0 || k.ka[2] == 0.0 || k.ka[3] == 0.0)
        return Error::TetraproticConstantsMissing;
      return Error::None;
  }
}

bool positive(double v) {
  return std::isfinite(v) && v > 0.0;
}

// The product of `factors` over the product of `divisors`, formed on their
// mantissas and exponents apart: no partial product leaves a double where
// the whole does not (k·V·Ca0 overflowed at 1e308 mol/L, where Ca0/Cb0 is
// 1 and the volume 2 L). Scaling by powers of two is exact, so wherever
// the plain products stay within a double the result is theirs, bit for
// bit.
double productOver(std::initializer_list<double> factors, std::initializer_list<double> divisors) {
  double mantissa = 1.0, divisor = 1.0;
  int exponent = 0;
  for (double f : factors) {
    int e = 0;
    mantissa *= std::frexp(f, &e);
    exponent += e;
  }
  for (double d : divisors) {
    int e = 0;
    divisor *= std::frexp(d, &e);
    exponent -= e;
  }
  return std::ldexp(mantissa / divisor, exponent);
}

// The titrant volumes of the key points, [1..n] the equivalence points and
// [5] the final one, times `unit` (1 for litres, 1000 for millilitres).
std::array<double, 6> keyVolumes(const Input& in, int n, double unit) {
  const double v = in.volume, ca0 = in.acidConcentration, cb0 = in.baseConcentration;
  const bool acid = in.analyte == Analyte::Acid;
  std::array<double, 6> out{};
  for (int k = 1; k <= n; ++k) {
    out[static_cast<std::size_t>(k)] = acid ? productOver({unit, double(k), v, ca0}, {cb0})
                                            : productOver({unit, v, cb0}, {double(n + 1 - k), ca0});
  }
  out[5] = acid ? productOver({unit, double(n + 1), v, ca0}, {cb0})
                : productOver({unit, double(n + 1), v, cb0}, {double(n), ca0});
  return out;
}

// Every point of the curve as the drawing takes it, in single precision:
// the volume in litres and in millilitres (1000 times it, also single)
// finite and, past the first point, in the normal range, where they keep
// their digits; the pH finite. Titrant volumes of 1e38 L became infinite
// millilitres, and the curve one line from a corner.
bool drawable(const Curve& curve) {
  constexpr float smallest = std::numeric_limits<float>::min();
  for (int i = 1; i <= curve.points; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const float litres = curve.volume[k];
    const float ml = 1000.0f * litres;
    if (!std::isfinite(ml) || !std::isfinite(curve.pH[k])) return false;
    if (i > 1 && (litres < smallest || ml < smallest)) return false;
  }
  return true;
}

// Base equivalents per mole of acid at a point, base/acid, as whole
// numbers wherever the point is defined by them: 1 at the first
// equivalence point by definition, however the concentrations round.
struct Ratio {
  double base = 0.0;
  double acid = 1.0;  // 0: no acid at all (a base analyte before any titrant)
};

// The partners as the balance takes them: a strong base wholly
// dissociated and a strong monoprotic acid wholly A-, no stand-in
// constant (which past about 1e146 mol/L either overflowed with x or
// stayed strong no more), and a step beyond the acid's type no step at
// all (a constant of 0). The stand-ins serve the polynomial's walk only.
struct Partners {
  bool strongAcid = false;
  bool strongBase = false;
  double kb = 0;
  std::array<double, 4> ka{};
};

Partners partnersOf(const Input& in) {
  Partners p;
  p.strongBase = in.kb == 0.0;
  p.kb = in.kb;
  p.strongAcid = in.protons == 1 && in.ka[0] == 0.0;
  for (int j = 0; j < in.protons; ++j)
    p.ka[static_cast<std::size_t>(j)] = in.ka[static_cast<std::size_t>(j)];
  return p;
}

// Near the top of a double the terms themselves overflow (x + Cb at
// 1e308 mol/L): the whole balance is taken at balanceScale there.
double scaleFor(double ca, double cb) {
  return balanceScale(8.0 * (ca + cb) + 2.0);
}

// The charge balance at a point, x + Cb·β = Kw/x + Ca·Σ j·αj, as terms
// that keep their digits at any magnitude: the acid's charge from its
// dominant species m and the others' shares (small, so exact), the base's
// from β or 1 - β, whichever is small, and the whole parts Cb - m·Ca
// formed from the point's stoichiometry, Ca·(base - m·acid)/acid, never
// from two rounded concentrations. At 1e24 mol/L of strong acid and base
// their rounding left 1e8 mol/L at the first equivalence point and pH
// 22.070 for 7.000.
BalanceTerms balanceTerms(const HydrogenIon& x, double ca, double cb, Ratio ratio,
                          const Partners& k, double kw) {
  const double scale = scaleFor(ca, cb);
  ca *= scale;
  cb *= scale;
  double cation = 0.0, neutral = 0.0;  // β, 1 - β
  baseShares(k.kb, k.strongBase, x.h, kw, cation, neutral, x.ln);
  BalanceTerms b;
  b.terms[0] = x.h * scale;
  b.terms[1] = -x.oh * scale;
  b.baseSlope = cb * cation * neutral;
  if (ratio.acid == 0.0) {
    b.terms[2] = cb * cation;
    return b;
  }
  b.acid = k.strongAcid ? chargeFromShares(ca, {0.0, 1.0}) : acidCharge(ca, k.ka, x.h, x.ln);
  b.acidConcentration = ca;
  const bool mostlyCharged = cation > 0.5;
  const double whole = mostlyCharged ? ratio.base - b.acid.dominant * ratio.acid
                                     : -b.acid.dominant * ratio.acid;
  b.terms[2] = whole == 0.0 ? 0.0 : ca * whole / ratio.acid;
  // Near the top of a double Ca times a curve point's hundredths (up to
  // 396) overflows on the way, though the term itself fits.
  if (!std::isfinite(b.terms[2])) b.terms[2] = ca / ratio.acid * whole;
  b.terms[3] = mostlyCharged ? -cb * neutral : cb * cation;
  std::copy(b.acid.rest.begin(), b.acid.rest.end(), b.terms.begin() + 4);
  return b;
}

bool balanceHolds(const HydrogenIon& x, double ca, double cb, Ratio ratio, const Partners& k,
                  double kw) {
  return scaledBalanceHolds(x, kw, scaleFor(ca, cb), [&](const HydrogenIon& v) {
    return balanceTerms(v, ca, cb, ratio, k, kw);
  });
}

// The polynomial's walk down to its root; `ok` when it converged on a
// positive x, which the caller then checks against the balance.
PointSolution walkPoint(double ca, double cb, double kb, const std::array<double, 4>& ka,
                        double kw) {
  const auto coef = balancePolynomial(ca, cb, kb, ka[0], ka[1], ka[2], ka[3], kw);
  const auto f = [&coef](double x) { return evaluatePolynomial(std::span<const double>(coef), x); };
  // Walking down from 10 finds every root below 10. At several mol/L the
  // root can lie above 10: the first step would then go up and the signed
  // stop test would end the walk at the start value. [H+] never exceeds
  // 4·Ca + 1 (the acid gives at most four protons per molecule), so start
  // there when that is higher.
  const double bound = 4.0 * ca + 1.0;
  const double start = std::isfinite(bound) ? std::max(startValue, bound) : startValue;
  const NewtonOutcome walk = newtonDescend(f, start, stopStep);
  PointSolution s;
  s.hydrogen = walk.x;
  s.rounds = walk.rounds;
  // A walk that stopped on a step it could not take (a zero slope, or
  // values beyond the range of a double) has no root to show.
  s.ok = walk.converged() && positive(walk.x);
  s.value = f(walk.x).value;
  return s;
}

// A point's pH: the polynomial's root where it satisfies the balance,
// else the balance's own root, found from its terms alone (constants
// whose products leave a double, concentrations whose rounding outweighs
// the point's free ions); nothing where neither fixes x. Concentrations
// and constants are taken in units `unit` times the given (see
// beyondRangeUnit), the pH in the given ones.
PointSolution solveIn(Concentrations c, Constants k, Partners exact, Ratio ratio, double unit) {
  const double kw = givenKw * unit * unit;
  if (unit != 1.0) {
    c.acid *= unit;
    c.base *= unit;
    k.kb *= unit;
    exact.kb *= unit;
    for (double& kj : k.ka) kj *= unit;
    for (double& kj : exact.ka) kj *= unit;
  }
  PointSolution s = walkPoint(c.acid, c.base, k.kb, k.ka, kw);
  const auto sumOf = [&](const HydrogenIon& x) {
    return balanceTerms(x, c.acid, c.base, ratio, exact, kw).sum();
  };
  // [H+] below 4·Ca + 1 and [OH-] below Cb + 1, with room.
  const double high = std::min(8.0 * (c.acid + c.base) + 2.0, std::numeric_limits<double>::max());
  // [H+] below a double's normal range (an excess of base beyond about
  // 4e293 mol/L) has lost its digits, and with them the pH: there the pH
  // comes from [OH-].
  HydrogenIon ion = HydrogenIon::fromHydrogen(s.hydrogen, kw);
  const BalanceRoot root = settleBalanceRoot(
      ion, s.ok, sumOf,
      [&](const HydrogenIon& x) { return balanceHolds(x, c.acid, c.base, ratio, exact, kw); }, kw,
      high);
  s.ok = root == BalanceRoot::Held;
  s.beyondRange = root == BalanceRoot::BeyondRange;
  s.hydrogen = ion.h / unit;
  s.pH = s.ok ? std::log10(unit) - ion.log10() : std::numeric_limits<double>::quiet_NaN();
  return s;
}

PointSolution solveAt(const Input& in, const Constants& k, const Partners& exact, double vt,
                      Ratio ratio) {
  const Concentrations c = diluted(in, vt);
  const PointSolution s = solveIn(c, k, exact, ratio, 1.0);
  if (s.ok || !s.beyondRange) return s;
  // [H+] (or [OH-]) past the largest double: the pH is still a number,
  // and the balance in larger units has it.
  const PointSolution larger = solveIn(c, k, exact, ratio, beyondRangeUnit);
  return larger.ok ? larger : s;
}

}  // namespace

PointSolution SolveTitrationPoint(double ca, double cb, double kb, double ka1, double ka2,
                                  double ka3, double ka4) {
  PointSolution s = walkPoint(ca, cb, kb, {ka1, ka2, ka3, ka4}, givenKw);
  s.ok = s.ok && balanceHolds(HydrogenIon::fromHydrogen(s.hydrogen, givenKw), ca, cb,
                              ca > 0.0 ? Ratio{cb / ca, 1.0} : Ratio{0.0, 0.0},
                              Partners{false, false, kb, {ka1, ka2, ka3, ka4}}, givenKw);
  if (s.ok) s.pH = -std::log10(s.hydrogen);
  return s;
}

Concentrations diluted(const Input& in, double vt) {
  // No titrant yet: the analyte as it was made up, undiluted.
  if (vt == 0.0)
    return in.analyte == Analyte::Acid ? Concentrations{in.acidConcentration, 0.0}
                                       : Concentrations{0.0, in.baseConcentration};
  // Each concentration times its solution's share of the mixed volume,
  // the shares from the ratio of the two volumes: the sum of the volumes,
  // or a concentration times a volume, overflows near the top of a double
  // where every share and every concentration diluted is a double.
  double analyteShare = 0.0, titrantShare = 0.0;
  if (vt <= in.volume) {
    const double ratio = vt / in.volume;
    analyteShare = 1.0 / (1.0 + ratio);
    titrantShare = ratio / (1.0 + ratio);
  } else {
    const double ratio = in.volume / vt;
    analyteShare = ratio / (1.0 + ratio);
    titrantShare = 1.0 / (1.0 + ratio);
  }
  if (in.analyte == Analyte::Acid)
    return {in.acidConcentration * analyteShare, in.baseConcentration * titrantShare};
  return {in.acidConcentration * titrantShare, in.baseConcentration * analyteShare};
}

Result calculate(const Input& in, bool withCurve) {
  Result r;
  r.pH.fill(notReached);
  r.protons = std::clamp(in.protons, 1, 4);
  // A value beyond a double's range reads as infinity: too large, not null.
  const auto tooLarge = [](double v) { return std::isinf(v) && v > 0.0; };
  const auto concentrationError = [&](double v) {
    return tooLarge(v)                                 ? Error::ConcentrationTooLarge
           : std::isnan(v) || (v > 0.0 && v < std::numeric_limits<double>::min())
               ? Error::ConcentrationOutOfRange
           : positive(v) ? Error::None
                         : Error::ConcentrationNotPositive;
  };
  for (double v : {in.acidConcentration, in.baseConcentration}) {
    r.error = concentrationError(v);
    if (r.error != Error::None) return r;
  }
  if (std::isnan(in.volume) ||
      (in.volume > 0.0 && in.volume < std::numeric_limits<double>::min())) {
    r.error = Error::VolumeOutOfRange;
    return r;
  }
  if (!positive(in.volume)) {
    r.error = tooLarge(in.volume) ? Error::VolumeTooLarge : Error::VolumeNotPositive;
    return r;
  }
  Input input = in;
  input.protons = r.protons;
  // Kb, then the constants the acid type uses, in row order.
  const int steps = r.protons;
  const std::array<double, 5> used = {input.kb, input.ka[0], steps > 1 ? input.ka[1] : 0.0,
                                      steps > 2 ? input.ka[2] : 0.0, steps > 3 ? input.ka[3] : 0.0};
  r.error = refusedConstant(used, Error::None, Error::NegativeConstant, Error::ConstantOutOfRange);
  if (r.error != Error::None) return r;
  // [H+] stays below 4·Ca0 + 1 and [OH-] below Cb0 + 1. The stand-ins
  // must stay strong and absent there (at 1e40 mol/L the model's 1e50
  // and 1e-50 would take part in the balance); never beyond the model's
  // own, so that ordinary titrations are computed with their own.
  const double bound = 4.0 * (input.acidConcentration + input.baseConcentration) + 1.0;
  const double strong = std::min(std::max(strongConstant, strongEnoughConstant(bound)),
                                 std::numeric_limits<double>::max());
  const Partners exact = partnersOf(input);
  {
    const double absent = std::min(absentConstant, absentEnoughConstant(bound, waterIonProduct));
    r.error = applyConventions(input, r.constants, strong, absent);
    if (r.error != Error::None) return r;
    r.constants.kb = std::min(r.constants.kb, strong);
    capLeadingStrongSteps(r.constants.ka, strong);
  }

  const int n = r.protons;
  const std::array<double, 6> vt = keyVolumes(input, n, 1.0);  // L
  r.volumeMl = keyVolumes(input, n, 1000.0);
  r.finalVolume = vt[5];
  for (int k : {1, 2, 3, 4, 5}) {
    if (k > n && k < 5) continue;
    const auto i = static_cast<std::size_t>(k);
    if (!std::isnormal(vt[i]) || !std::isnormal(r.volumeMl[i])) {
      // Concentrations so far apart that a volume leaves the range of a
      // double, in litres or only in the millilitres shown, or keeps too
      // few of its digits there: the volumes are what cannot be computed,
      // and the message says so.
      r.error = Error::TitrantVolumeOutOfRange;
      return r;
    }
  }

  // A point the double cannot resolve refuses the whole calculation: no
  // pH stands beside the message, and no curve. [H+] or [OH-] past the
  // largest double is a result out of range.
  const auto refuse = [&r](bool beyondRange) {
    r.error = beyondRange ? Error::ResultOutOfRange : Error::NoSolution;
    r.pH.fill(notReached);
    r.curve = Curve{};
    return r;
  };
  const bool acidAnalyte = input.analyte == Analyte::Acid;
  for (int j : {0, 1, 2, 3, 4, 5}) {
    if (j > n && j < 5) continue;
    // Base equivalents per mole of acid: whole numbers at every key point.
    Ratio ratio;
    if (acidAnalyte)
      ratio = {static_cast<double>(j == 5 ? n + 1 : j), 1.0};
    else
      ratio = j == 0 ? Ratio{1.0, 0.0}
              : j == 5 ? Ratio{static_cast<double>(n), static_cast<double>(n + 1)}
                       : Ratio{static_cast<double>(n + 1 - j), 1.0};
    const PointSolution s = solveAt(input, r.constants, exact, vt[j], ratio);
    if (!s.ok) return refuse(s.beyondRange);
    r.pH[j] = s.pH;
  }
  if (!withCurve) return r;

  // Volumes by repeated addition, as the curve has always been stepped:
  // the last point falls at 99/100 of the final volume, point i at (i-1)
  // hundredths of it.
  const double step = r.finalVolume / curvePoints;
  double volume = 0.0;
  for (int i = 1; i <= curvePoints; ++i) {
    const double hundredths = static_cast<double>((i - 1) * (n + 1));
    const Ratio ratio = acidAnalyte ? Ratio{hundredths, 100.0}
                                    : Ratio{100.0 * n, hundredths};
    const PointSolution s = solveAt(input, r.constants, exact, volume, ratio);
    if (!s.ok) return refuse(s.beyondRange);
    r.curve.pH[i] = static_cast<float>(s.pH);
    r.curve.volume[i] = static_cast<float>(volume);
    r.curve.points = i;
    volume += step;
  }
  if (!drawable(r.curve)) {
    r.curve = Curve{};
    r.curveError = Error::CurveOutOfRange;
  }
  return r;
}

}  // namespace ionvestra::titration
