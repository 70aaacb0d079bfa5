#include "hydrolysis/salt_hydrolysis.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "common/constant_entry.h"
#include "common/dissociation_shares.h"
#include "common/newton.h"
#include "common/number_text.h"
#include "common/strong_species.h"

namespace ionvestra::hydrolysis {

namespace {

Error missingAcidConstant(Anion a) {
  switch (a) {
    case Anion::A:
      return Error::MonoproticKaMissing;
    case Anion::A2:
    case Anion::HA:
      return Error::DiproticKaMissing;
    case Anion::HA2:
      return Error::TriproticKaMissingHA2;
    case Anion::A3:
    case Anion::H2A:
      return Error::TriproticKaMissing;
    default:
      return Error::TetraproticKaMissing;
  }
}

// The charge balance x + Bt*Kb*x/(Kb*x + Kw) = Kw/x + C*N/D multiplied by
// x*(Kb*x + Kw)*D: a polynomial of degree 7, coefficients from x^7 down.
std::array<double, 8> chargeBalance(double c, double bt, double kb,
                                    const std::array<double, 5>& p) {
  constexpr double kw = waterIonProduct;
  return {
      kb,
      kb * (bt + p[1]) + kw,
      kb * (bt * p[1] - c * p[1] + p[2]) + kw * (p[1] - kb),
      kb * (bt * p[2] - 2 * c * p[2] + p[3]) + kw * (p[2] - c * p[1] - kb * p[1]) - kw * kw,
      kb * (bt * p[3] - 3 * c * p[3] + p[4]) + kw * (p[3] - 2 * c * p[2] - kb * p[2]) -
          kw * kw * p[1],
      kb * (bt * p[4] - 4 * c * p[4]) + kw * (p[4] - 3 * c * p[3] - kb * p[3]) - kw * kw * p[2],
      -kw * (4 * c * p[4] + kb * p[4]) - kw * kw * p[3],
      -kw * kw * p[4],
  };
}

// The root is at most the [H+] of the salt's acid fully dissociated with
// its highest charge: x <= Kw/x + 4C. Starting below the root, the first
// step would rise and the signed stop test would end at the start value, so
// for concentrations above about 2.5 mol/L the start moves up to this bound.
double startFor(double c) {
  const double bound = 2 * c + std::sqrt(4 * c * c + waterIonProduct);
  return std::isfinite(bound) ? std::max(startValue, bound) : startValue;
}

// The salt's partners as the balance takes them: a strong one is wholly
// dissociated, no stand-in constant (which past about 1e146 mol/L either
// overflowed with x or no longer stayed strong); a step the acid does not
// have is a constant of 0, no step at all.
struct Partners {
  bool strongAcid = false;  // a strong acid's anion: all A-, no HA
  bool strongBase = false;  // a strong base's cation: all B+, no BOH
  double z = 0;             // cation total over C: 4·C overflows near 1e308
  double kb = 0;
  std::array<double, 4> ka{};
};

void baseShares(const Partners& s, const HydrogenIon& x, double& cation, double& neutral) {
  ionvestra::baseShares(s.kb, s.strongBase, x.h, waterIonProduct, cation, neutral, x.ln);
}

// Near the top of a double the terms themselves overflow (x + 4·C at
// 1e308 mol/L): the whole balance is taken at balanceScale there.
double scaleFor(double c) {
  return balanceScale(8.0 * c + 2.0);
}

// The charge balance itself, x + z·C·β = Kw/x + C·Σ j·αj (β the
// cation's share of the base, αj the acid's shares), as terms with every
// share taken from the side where it is small: the whole numbers (z for
// β near 1, the dominant species' charge m) cancel exactly, and C never
// meets C. The polynomial's coefficients lose every digit at absurd
// values (a salt at 1e300 mol/L with constants of 1e-300 settles on a pH
// of 155); such a root fails these terms and is refused, never shown.
BalanceTerms balanceTerms(const HydrogenIon& x, double c, const Partners& s) {
  const double scale = scaleFor(c);
  const double z = s.z;
  c *= scale;
  const double bt = z * c;
  BalanceTerms b;
  b.acid = s.strongAcid ? chargeFromShares(c, {0.0, 1.0}) : acidCharge(c, s.ka, x.h, x.ln);
  b.acidConcentration = c;
  double cation = 0.0, neutral = 0.0;
  baseShares(s, x, cation, neutral);
  b.terms = {x.h * scale, -x.oh * scale, c * ((cation > 0.5 ? z : 0.0) - b.acid.dominant),
             cation > 0.5 ? -bt * neutral : bt * cation};
  std::copy(b.acid.rest.begin(), b.acid.rest.end(), b.terms.begin() + 4);
  b.baseSlope = bt * cation * neutral;
  return b;
}

bool balanceHolds(const HydrogenIon& x, double c, const Partners& s) {
  return scaledBalanceHolds(x, waterIonProduct, scaleFor(c),
                            [&](const HydrogenIon& v) { return balanceTerms(v, c, s); });
}

}  // namespace

double readConstant(std::string_view mantissa, std::string_view power, std::string_view pK) {
  return constantFromMantissaRow(mantissa, readNumber(power), pK);
}

double readConcentration(std::string_view mantissa, std::string_view power) {
  if (concentrationOutOfRange(mantissa, power)) return std::numeric_limits<double>::quiet_NaN();
  return constantFromBoxes(mantissa, power);
}

Result solve(const Input& in) {
  Result r;
  const double c = in.concentration;
  if (std::isnan(c) || (c > 0 && c < std::numeric_limits<double>::min())) {
    r.error = Error::ConcentrationOutOfRange;
    return r;
  }
  if (!(c > 0)) {
    r.error = Error::ConcentrationNotPositive;
    return r;
  }
  if (std::isinf(c)) {
    r.error = Error::ConcentrationTooLarge;
    return r;
  }
  double kb = in.kb;
  std::array<double, 4> ka = in.ka;
  double bt = 0;  // mol/L; stays 0 when no anion is selected

  // Only the constants the salt uses; a negative one or one beyond a
  // double's range is refused, never read as "not given".
  {
    const int acidSteps =
        in.salt == SaltType::StrongAcidWeakBase ? 0
        : in.anion == Anion::None               ? 4
                                                : anionInfo(in.anion).constants;
    const double usedKb = in.salt == SaltType::WeakAcidStrongBase && in.anion != Anion::None
                              ? 0.0
                              : kb;
    const std::array<double, 5> used = {usedKb, acidSteps > 0 ? ka[0] : 0.0,
                                        acidSteps > 1 ? ka[1] : 0.0, acidSteps > 2 ? ka[2] : 0.0,
                                        acidSteps > 3 ? ka[3] : 0.0};
    r.error = refusedConstant(used, Error::None, Error::NegativeConstant,
                              Error::ConstantOutOfRange);
    if (r.error != Error::None) return r;
  }
  // The polynomial's stand-ins for a strong partner and for an acid step
  // the salt does not have must stay strong and absent at the salt's
  // concentration: at 1e44 mol/L a step of 1e-50 gave off protons and a
  // partner of 1e50 held them back, and A- with Ka 1e-5 showed pH 27.500
  // (right 31.500). [H+] and [OH-] stay below 4·C + 1. The check of the
  // root, the root where the walk fails, and every row take the partners
  // as they are (Partners): these constants serve the walk only.
  const double bound = 4.0 * c + 1.0;
  const double strong = std::min(std::max(strongConstant, strongEnoughConstant(bound)),
                                 std::numeric_limits<double>::max());
  const double absent = std::min(absentConstant, absentEnoughConstant(bound, waterIonProduct));
  Partners partners;
  if (in.salt == SaltType::StrongAcidWeakBase) {
    if (kb == 0) {
      r.error = Error::AcidHydrolysisKbMissing;
      return r;
    }
    ka = {strong, absent, absent, absent};
    partners.strongAcid = true;
    partners.kb = kb;
    partners.z = 1;
    bt = c;
  } else if (in.anion != Anion::None) {
    const AnionInfo info = anionInfo(in.anion);
    if (in.salt == SaltType::WeakAcidStrongBase) {
      kb = strong;
      partners.strongBase = true;
    } else if (kb == 0) {
      r.error = in.anion == Anion::HA ? Error::WeakBaseKbMissingHA : Error::WeakBaseKbMissing;
      return r;
    }
    partners.kb = kb;
    for (int j = 0; j < 4; ++j) {
      auto& k = ka[static_cast<std::size_t>(j)];
      if (j >= info.constants) {
        k = absent;
      } else if (k == 0) {
        r.error = missingAcidConstant(in.anion);
        return r;
      } else {
        partners.ka[static_cast<std::size_t>(j)] = k;
      }
    }
    partners.z = info.charge;
    bt = info.charge * c;
  } else {
    partners.kb = kb;
    partners.ka = ka;
  }

  // Never below the model's strong constant, so that ordinary salts are
  // computed with their own.
  kb = std::min(kb, strong);
  capLeadingStrongSteps(ka, strong);
  const std::array<double, 5> p = {1.0, ka[0], ka[0] * ka[1], ka[0] * ka[1] * ka[2],
                                   ka[0] * ka[1] * ka[2] * ka[3]};
  const auto poly = chargeBalance(c, bt, kb, p);
  const NewtonOutcome root = newtonDescend(
      [&poly](double x) { return evaluatePolynomial(poly, x); }, startFor(c), stopStep);
  constexpr double kw = waterIonProduct;
  HydrogenIon ion = HydrogenIon::fromHydrogen(root.x, kw);
  r.steps = root.rounds;
  const auto sumOf = [&](const HydrogenIon& v) { return balanceTerms(v, c, partners).sum(); };
  // [H+] stays below 4·C + 1 plus water's, and so does [OH-].
  const double high = std::min(8.0 * c + 2.0, std::numeric_limits<double>::max());
  // Where no root of the polynomial fits the balance (constants in an
  // order whose products leave a double, a salt whose polynomial
  // overflows) the balance's own terms decide; where [H+] lies below a
  // double's normal range ([OH-] beyond about 4e293 mol/L) it has lost its
  // digits, and with them the pH: [OH-] is solved for.
  const BalanceRoot settled = settleBalanceRoot(
      ion, root.converged(), sumOf,
      [&](const HydrogenIon& v) { return balanceHolds(v, c, partners); }, kw, high);
  if (settled != BalanceRoot::Held) {
    // [H+] or [OH-] past the largest double: a result too large to hold.
    r.error = settled == BalanceRoot::BeyondRange ? Error::ResultOutOfRange : Error::NoSolution;
    return r;
  }
  const double x = ion.h;
  r.hydrogen = x;
  r.hydrogenLog10 = ion.log10();
  r.pH = -r.hydrogenLog10;

  if (partners.strongAcid) {
    r.acid = {0.0, c, 0.0, 0.0, 0.0};
    r.acidShare = {0.0, 1.0, 0.0, 0.0, 0.0};
  } else {
    const auto& q0 = partners.ka;
    const std::array<double, 5> q = {1.0, q0[0], q0[0] * q0[1], q0[0] * q0[1] * q0[2],
                                     q0[0] * q0[1] * q0[2] * q0[3]};
    const double d = x * x * x * x + q[1] * x * x * x + q[2] * x * x + q[3] * x + q[4];
    const std::array<double, 5> numerator = {x * x * x * x, q[1] * x * x * x, q[2] * x * x,
                                             q[3] * x, q[4]};
    for (std::size_t j = 0; j < 5; ++j) {
      r.acid[j] = c * numerator[j] / d;
      r.acidShare[j] = r.acid[j] / c;
    }
    keepSharesFinite(r.acidShare, r.acid, partners.ka, 4, x, c, nullptr, ion.ln);
  }
  double cation = 0.0, neutral = 0.0;
  baseShares(partners, ion, cation, neutral);
  // A share of 0 is no amount even where the cation total is past a double.
  r.baseNeutral = neutral == 0.0 ? 0.0 : bt * neutral;
  r.cation = cation == 0.0 ? 0.0 : bt * cation;
  r.baseNeutralShare = bt > 0.0 ? neutral : std::numeric_limits<double>::quiet_NaN();
  r.cationShare = bt > 0.0 ? cation : std::numeric_limits<double>::quiet_NaN();
  // The cation total of a salt of A4- near the largest double, 4·C, is
  // past it: that row has no value a double holds.
  r.held = std::isfinite(r.baseNeutral) && std::isfinite(r.cation) &&
           std::all_of(r.acid.begin(), r.acid.end(), [](double v) { return std::isfinite(v); });
  return r;
}

}  // namespace ionvestra::hydrolysis
