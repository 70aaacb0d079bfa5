#include "hydrolysis/salt_hydrolysis.h"

#include <algorithm>
#include <cmath>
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

// The charge balance itself, x + z·C·β = Kw/x + C·Σ j·αj (β the
// cation's share of the base, αj the acid's shares), as terms with every
// share taken from the side where it is small: the whole numbers (z for
// β near 1, the dominant species' charge m) cancel exactly, and C never
// meets C. The polynomial's coefficients lose every digit at absurd
// values (a salt at 1e300 mol/L with constants of 1e-300 settles on a pH
// of 155); such a root fails these terms and is refused, never shown.
BalanceTerms balanceTerms(double x, double c, double bt, double kb,
                          const std::array<double, 4>& ka) {
  constexpr double kw = waterIonProduct;
  BalanceTerms b;
  b.acid = acidCharge(c, ka, x);
  b.acidConcentration = c;
  const double z = bt / c;
  const double cation = kb * x / (kb * x + kw);  // β
  const double neutral = kw / (kb * x + kw);     // 1 - β
  b.terms = {x, -kw / x, c * ((cation > 0.5 ? z : 0.0) - b.acid.dominant),
             cation > 0.5 ? -bt * neutral : bt * cation};
  std::copy(b.acid.rest.begin(), b.acid.rest.end(), b.terms.begin() + 4);
  b.baseSlope = bt * cation * neutral;
  return b;
}

bool balanceHolds(double x, double c, double bt, double kb, const std::array<double, 4>& ka) {
  if (!(x > 0.0) || !std::isfinite(x)) return false;
  const BalanceTerms b = balanceTerms(x, c, bt, kb, ka);
  return balanceResolves(b.terms, x, waterIonProduct, [&b] { return b.heldBySpecies(); });
}

}  // namespace

double readConstant(std::string_view mantissa, std::string_view power, std::string_view pK) {
  return constantFromMantissaRow(mantissa, readNumber(power), pK);
}

double readConcentration(std::string_view mantissa, std::string_view power) {
  return constantFromBoxes(mantissa, power);
}

Result solve(const Input& in) {
  Result r;
  const double c = in.concentration;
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
  // The stand-ins for a strong partner and for an acid step the salt does
  // not have must stay strong and absent at the salt's concentration: at
  // 1e44 mol/L a step of 1e-50 gave off protons and a partner of 1e50 held
  // them back, and A- with Ka 1e-5 showed pH 27.500 (right 31.500). [H+]
  // and [OH-] stay below 4·C + 1.
  const double strong = std::max(strongConstant, strongEnoughConstant(4.0 * c + 1.0));
  const double absent =
      std::min(absentConstant, absentEnoughConstant(4.0 * c + 1.0, waterIonProduct));
  if (in.salt == SaltType::StrongAcidWeakBase) {
    if (kb == 0) {
      r.error = Error::AcidHydrolysisKbMissing;
      return r;
    }
    ka = {strong, absent, absent, absent};
    bt = c;
  } else if (in.anion != Anion::None) {
    const AnionInfo info = anionInfo(in.anion);
    if (in.salt == SaltType::WeakAcidStrongBase) {
      kb = strong;
    } else if (kb == 0) {
      r.error = in.anion == Anion::HA ? Error::WeakBaseKbMissingHA : Error::WeakBaseKbMissing;
      return r;
    }
    for (int j = 0; j < 4; ++j) {
      auto& k = ka[static_cast<std::size_t>(j)];
      if (j >= info.constants) {
        k = absent;
      } else if (k == 0) {
        r.error = missingAcidConstant(in.anion);
        return r;
      }
    }
    bt = info.charge * c;
  }

  // The constants as the salt has them, the model's stand-ins included:
  // the check of the root and every row are formed from these, whatever
  // the walk used.
  const double givenKb = kb;
  const std::array<double, 4> givenKa = ka;
  // Never below the model's strong constant, so that ordinary salts are
  // computed with their own.
  kb = std::min(kb, strong);
  capLeadingStrongSteps(ka, strong);
  const std::array<double, 5> p = {1.0, ka[0], ka[0] * ka[1], ka[0] * ka[1] * ka[2],
                                   ka[0] * ka[1] * ka[2] * ka[3]};
  const auto poly = chargeBalance(c, bt, kb, p);
  const NewtonOutcome root = newtonDescend(
      [&poly](double x) { return evaluatePolynomial(poly, x); }, startFor(c), stopStep);
  double x = root.x;
  r.steps = root.rounds;
  if (!root.converged() || !balanceHolds(x, c, bt, givenKb, givenKa)) {
    // No root of the polynomial fits the balance (constants in an order
    // whose products leave a double): the balance's own terms decide.
    // [H+] stays below 4·C + 1 plus water's, and so does [OH-].
    const auto sum = [&](double v) {
      double total = 0.0;
      for (double t : balanceTerms(v, c, bt, givenKb, givenKa).terms) total += t;
      return total;
    };
    const double bound = 8.0 * c + 2.0;
    x = bisectBalance(sum, waterIonProduct / bound, bound);
    if (!balanceHolds(x, c, bt, givenKb, givenKa)) {
      // Past about 1e146 mol/L no stand-in for a strong partner stays
      // strong within a double: the size of the salt is what fails.
      r.error = strong > strongConstant ? Error::ConcentrationTooLarge : Error::NoSolution;
      return r;
    }
  }
  r.hydrogen = x;
  r.pH = -std::log10(x);

  // The walk's products where it used the constants as given.
  const std::array<double, 5> q =
      ka == givenKa ? p
                    : std::array<double, 5>{1.0, givenKa[0], givenKa[0] * givenKa[1],
                                            givenKa[0] * givenKa[1] * givenKa[2],
                                            givenKa[0] * givenKa[1] * givenKa[2] * givenKa[3]};
  const double d = x * x * x * x + q[1] * x * x * x + q[2] * x * x + q[3] * x + q[4];
  const std::array<double, 5> numerator = {x * x * x * x, q[1] * x * x * x, q[2] * x * x, q[3] * x,
                                           q[4]};
  for (std::size_t j = 0; j < 5; ++j) {
    r.acid[j] = c * numerator[j] / d;
    r.acidShare[j] = r.acid[j] / c;
  }
  keepSharesFinite(r.acidShare, r.acid, givenKa, 4, x, c);
  const double oh = waterIonProduct / x;
  r.baseNeutral = bt * oh / (givenKb + oh);
  r.cation = bt * givenKb / (givenKb + oh);
  if (!std::isnormal(r.baseNeutral) || !std::isnormal(r.cation)) {
    // bt·oh beyond a double's range, or below it: the shares first.
    r.baseNeutral = bt * (oh / (givenKb + oh));
    r.cation = bt * (givenKb / (givenKb + oh));
  }
  r.baseNeutralShare = r.baseNeutral / bt;
  r.cationShare = r.cation / bt;
  if (bt > 0.0 && !(std::isnormal(r.baseNeutral) && std::isnormal(r.cation))) {
    // An amount below a double's normal range has lost the digits its
    // share needs.
    r.baseNeutralShare = oh / (givenKb + oh);
    r.cationShare = givenKb / (givenKb + oh);
  }
  return r;
}

}  // namespace ionvestra::hydrolysis
