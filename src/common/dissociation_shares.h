#pragma once
// The shares of the species of a stepwise dissociation, for the rows the
// charge-balance tabs show beside the pH and for checking a root against
// its charge balance.

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <span>

#include "common/newton.h"
#include "common/number_text.h"

namespace ionvestra {

// ln x where a caller knows it better than x: `lnX` itself when it is a
// number, else ln x. Below a double's normal range x has lost digits (a
// [H+] of 1e-314 from an [OH-] of 1e300) while its logarithm, formed from
// the other side's value, has not.
[[nodiscard]] inline double lnOf(double x, double lnX) {
  return std::isnan(lnX) ? std::log(x) : lnX;
}

// The logarithms of the terms Pj·x^(n−j), j = 0..n, Pj being K1·…·Kj,
// and the largest of them in `top`: neither x^n nor the products can
// overflow here, as the plain terms do at a root of 1e60 mol/L. `lnX`
// as lnOf takes it.
[[nodiscard]] inline std::array<double, 5> dissociationLogTerms(
    const std::array<double, 4>& k, int n, double x, double& top,
    double lnX = std::numeric_limits<double>::quiet_NaN()) {
  std::array<double, 5> logTerm{};
  double logP = 0.0;
  const double logX = lnOf(x, lnX);
  top = -std::numeric_limits<double>::infinity();
  for (int j = 0; j <= n; ++j) {
    if (j > 0) logP += std::log(k[static_cast<std::size_t>(j - 1)]);
    logTerm[static_cast<std::size_t>(j)] = logP + (n - j) * logX;
    top = std::max(top, logTerm[static_cast<std::size_t>(j)]);
  }
  return logTerm;
}

// Share j (j = 0..n) of a species with constants K1..Kn at x ([H+] of an
// acid, [OH-] of a base): Pj·x^(n−j) over the sum of all such terms,
// formed from logarithms. keepSharesFinite takes it only where a tab's
// plain sums are not finite, so ordinary rows keep every digit.
[[nodiscard]] inline std::array<double, 5> dissociationShares(
    const std::array<double, 4>& k, int n, double x,
    double lnX = std::numeric_limits<double>::quiet_NaN()) {
  double top = 0.0;
  const auto logTerm = dissociationLogTerms(k, n, x, top, lnX);
  double sum = 0.0;
  for (int j = 0; j <= n; ++j) sum += std::exp(logTerm[static_cast<std::size_t>(j)] - top);
  std::array<double, 5> share{};
  for (int j = 0; j <= n; ++j)
    share[static_cast<std::size_t>(j)] = std::exp(logTerm[static_cast<std::size_t>(j)] - top) / sum;
  return share;
}

// The logarithms of the shares of dissociationShares: a share too small
// for a double still has one, and c times it may be a plain number.
[[nodiscard]] inline std::array<double, 5> dissociationLogShares(
    const std::array<double, 4>& k, int n, double x,
    double lnX = std::numeric_limits<double>::quiet_NaN()) {
  double top = 0.0;
  const auto logTerm = dissociationLogTerms(k, n, x, top, lnX);
  double sum = 0.0;
  for (int j = 0; j <= n; ++j) sum += std::exp(logTerm[static_cast<std::size_t>(j)] - top);
  const double logSum = top + std::log(sum);
  std::array<double, 5> out{};
  out.fill(-std::numeric_limits<double>::infinity());
  for (int j = 0; j <= n; ++j)
    out[static_cast<std::size_t>(j)] = logTerm[static_cast<std::size_t>(j)] - logSum;
  return out;
}

// Whether the plain terms Pj·x^(n−j) of a dissociation all keep their digits:
// every product K1·…·Kj and every power of x a normal double. A product
// of two constants of 1e-200 is 0 in a double, and every species after it
// would read as 0 (K1 = K2 = 1e-200 with K3 = 1e300 leaves 1e-98 of A3-).
[[nodiscard]] inline bool plainTermsHold(const std::array<double, 4>& k, int n, double x) {
  double p = 1.0, power = 1.0;
  for (int j = 1; j <= n; ++j) {
    p *= k[static_cast<std::size_t>(j - 1)];
    power *= x;
    if (!std::isnormal(p) || !std::isnormal(power)) return false;
  }
  return true;
}

// Rows 0..n of a species' shares and amounts (c times the share) as a
// tab's plain sums gave them, each row taken from logarithms instead where
// its plain term lost its digits (a product or a power of x not a normal
// double) or its amount is not a normal double (c = 1e-300 times a share
// of 1e-5 underflows on the way), and every row where the plain sum left
// the range of a double. Rows whose plain terms hold keep every bit. The
// caller passes the constants as the user gave them, never the stand-ins
// its solver used to find x. True when every amount is a normal double;
// false when one lies beyond what a double holds, and its box has nothing
// true to show. With `log10Amount`, the base-10 logarithm of every amount
// too, worked out from logarithms where the amount lies below a double's
// normal range: a subnormal amount has lost digits (1e-321 is held as
// 9.980e-322), its logarithm has not, and formatAmount shows it from that.
// Such an amount counts as held while its logarithm lies within a
// double's range. `lnX` as lnOf takes it.
inline bool keepSharesFinite(std::array<double, 5>& share, std::array<double, 5>& amount,
                             const std::array<double, 4>& k, int n, double x, double c,
                             std::array<double, 5>* log10Amount = nullptr,
                             double lnX = std::numeric_limits<double>::quiet_NaN()) {
  const auto plainLogs = [&] {
    if (log10Amount)
      for (int j = 0; j <= n; ++j)
        (*log10Amount)[static_cast<std::size_t>(j)] =
            std::log10(amount[static_cast<std::size_t>(j)]);
    return true;
  };
  {
    // Every Calculate passes here: first a few comparisons. With x, c and
    // the constants within 1e±60 (1e±50), every product, power, term and
    // c times a term is a normal double; then rows whose share and amount
    // are normal doubles are right as they stand.
    const auto within = [](double v, double bound) { return v >= 1.0 / bound && v <= bound; };
    bool ordinary = within(x, 1e60) && within(c, 1e60);
    for (int j = 0; j < n; ++j) ordinary = ordinary && within(k[static_cast<std::size_t>(j)], 1e50);
    for (int j = 0; j <= n && ordinary; ++j)
      ordinary = std::isnormal(share[static_cast<std::size_t>(j)]) &&
                 std::isnormal(amount[static_cast<std::size_t>(j)]);
    if (ordinary) return plainLogs();
  }
  // Whether row j's plain figures keep their digits: its term Pj·x^(n−j),
  // c times it and its share term/D all normal doubles, whichever order a
  // tab forms c·term/D in (1e-296 mol/L times x³ underflows on the way
  // to an amount of 1e-296).
  std::array<bool, 5> plain{};
  const bool sumHeld = std::all_of(share.begin(), share.begin() + n + 1,
                                   [](double v) { return std::isfinite(v); }) &&
                       std::all_of(amount.begin(), amount.begin() + n + 1,
                                   [](double v) { return std::isfinite(v); });
  if (sumHeld) {
    std::array<double, 5> power{1.0};  // x^i
    for (int i = 1; i <= n; ++i) power[static_cast<std::size_t>(i)] = power[i - 1] * x;
    std::array<double, 5> term{};
    double p = 1.0, d = 0.0;
    bool factorsNormal[5] = {};
    bool productsNormal = true;  // every product so far
    for (int j = 0; j <= n; ++j) {
      if (j > 0) p *= k[static_cast<std::size_t>(j - 1)];
      productsNormal = productsNormal && std::isnormal(p);
      const auto r = static_cast<std::size_t>(j);
      term[r] = p * power[static_cast<std::size_t>(n - j)];
      factorsNormal[r] = productsNormal && std::isnormal(power[static_cast<std::size_t>(n - j)]);
      d += term[r];
    }
    // A product or power that lost its digits may have been the largest
    // term (K1·K2 = 0 before a K3 of 1e270): then D is wrong for every row.
    bool all = std::isnormal(d) && std::all_of(factorsNormal, factorsNormal + n + 1,
                                               [](bool b) { return b; });
    for (int j = 0; j <= n; ++j) {
      const auto r = static_cast<std::size_t>(j);
      plain[r] = all && factorsNormal[r] && std::isnormal(term[r]) && std::isnormal(c * term[r]) &&
                 std::isnormal(term[r] / d) && std::isnormal(amount[r]);
    }
    for (int j = 0; j <= n; ++j) all = all && plain[static_cast<std::size_t>(j)];
    if (all) return plainLogs();
  }
  const auto logShare = dissociationLogShares(k, n, x, lnX);
  const double logC = std::log(c);
  const auto close = [](double plainValue, double logValue) {
    return std::isnormal(plainValue) && std::isnormal(logValue) &&
           std::fabs(plainValue - logValue) <= 1e-10 * logValue;
  };
  bool held = true;
  constexpr double ln10 = 2.302585092994045684;
  for (int j = 0; j <= n; ++j) {
    const auto r = static_cast<std::size_t>(j);
    const double log10Row = (logC + logShare[r]) / ln10;
    if (log10Amount) (*log10Amount)[r] = log10Row;
    const double logAmount = std::exp(logC + logShare[r]);
    const double logRow = std::exp(logShare[r]);
    // A plain row that the logarithms confirm keeps its bits: only the
    // rows the plain sums got wrong change.
    if (!plain[r] && !(close(amount[r], logAmount) && close(share[r], logRow))) {
      share[r] = logRow;
      amount[r] = logAmount;
    }
    held = held && (std::isnormal(amount[r]) || log10WithinRange(log10Row));
  }
  return held;
}

// Shares 0..4 of an acid with constants K1..K4 (0 beyond its steps) at x:
// plain products where they keep their digits, logarithms elsewhere.
// `lnX` as lnOf takes it.
[[nodiscard]] inline std::array<double, 5> acidShares(
    const std::array<double, 4>& k, double x,
    double lnX = std::numeric_limits<double>::quiet_NaN()) {
  int n = 0;
  while (n < 4 && k[static_cast<std::size_t>(n)] != 0.0) ++n;
  std::array<double, 5> share{};
  if (plainTermsHold(k, n, x)) {
    const double p[5] = {1.0, k[0], k[0] * k[1], k[0] * k[1] * k[2], k[0] * k[1] * k[2] * k[3]};
    double power = 1.0, sum = 0.0;  // x^(n-j), from j = n down
    for (int j = n; j >= 0; --j) {
      share[static_cast<std::size_t>(j)] = p[j] * power;
      sum += share[static_cast<std::size_t>(j)];
      power *= x;
    }
    if (std::isnormal(sum)) {
      for (double& s : share) s /= sum;
      return share;
    }
  }
  return dissociationShares(k, n, x, lnX);
}

// A weak base's cation share β = Kb·x/(Kb·x + Kw) and 1 − β at x = [H+],
// formed from the ratio Kw/(Kb·x) by logarithms: Kb·x overflows or
// underflows long before either share leaves a double. `strong` is a base
// wholly dissociated: β = 1, no stand-in constant. `lnX` as lnOf takes it.
inline void baseShares(double kb, bool strong, double x, double kw, double& cation,
                       double& neutral, double lnX = std::numeric_limits<double>::quiet_NaN()) {
  if (strong) {
    cation = 1.0;
    neutral = 0.0;
    return;
  }
  const double ratio = std::exp(std::log(kw) - std::log(kb) - lnOf(x, lnX));  // [BOH]/[B+]
  if (ratio <= 1.0) {
    cation = 1.0 / (1.0 + ratio);
    neutral = ratio / (1.0 + ratio);
  } else {
    const double inverse = 1.0 / ratio;
    cation = inverse / (1.0 + inverse);
    neutral = 1.0 / (1.0 + inverse);
  }
}

// The charge an acid of concentration c carries at x, -c·Σ j·αj, in parts
// that keep their digits in a charge balance of any magnitude: the charge
// m of its dominant species, a whole number the caller sets against the
// balance's other whole numbers before any C meets C, and the other
// species' terms -c·(j - m)·αj, each as small as its share (0 at m).
// `spread()` is Σ αj·(j - mean)², how fast the charge per mole changes
// with ln x: the acid's own grip on x, which a buffer has where its free
// ions are few.
struct AcidCharge {
  double dominant = 0.0;
  std::array<double, 5> rest{};
  std::array<double, 5> share{};
  [[nodiscard]] double spread() const {
    double mean = dominant;
    for (std::size_t j = 0; j < 5; ++j) mean += (static_cast<double>(j) - dominant) * share[j];
    double out = 0.0;
    for (std::size_t j = 0; j < 5; ++j) {
      const double d = static_cast<double>(j) - mean;
      out += share[j] * d * d;
    }
    return out;
  }
};
// The same from shares a tab has already formed (its rows), so that the
// check of a root costs next to nothing beside them.
[[nodiscard]] inline AcidCharge chargeFromShares(double c, const std::array<double, 5>& share) {
  AcidCharge out;
  out.share = share;
  const auto m = static_cast<std::size_t>(std::max_element(out.share.begin(), out.share.end()) -
                                          out.share.begin());
  out.dominant = static_cast<double>(m);
  // A species with no share has no term: near the top of a double, c
  // times its charge overflows, and infinity times 0 is no number.
  for (std::size_t j = 0; j < 5; ++j)
    if (j != m && out.share[j] != 0.0)
      out.rest[j] = -c * (static_cast<double>(j) - out.dominant) * out.share[j];
  return out;
}
[[nodiscard]] inline AcidCharge acidCharge(
    double c, const std::array<double, 4>& k, double x,
    double lnX = std::numeric_limits<double>::quiet_NaN()) {
  // Every point of a titration curve is checked: the plain terms first,
  // which cost a few products; logarithms only where they leave a double.
  return chargeFromShares(c, acidShares(k, x, lnX));
}

// Whether the terms of a charge balance cancel: their sum finite and
// within a millionth of the largest. A root the polynomial's rounded
// coefficients give at absurd values fails this and is refused.
[[nodiscard]] inline bool termsCancel(std::span<const double> terms) {
  double sum = 0.0, largest = 0.0;
  for (double t : terms) {
    sum += t;
    largest = std::max(largest, std::fabs(t));
  }
  return std::isfinite(sum) && std::fabs(sum) <= 1e-6 * largest;
}

// Whether the terms of a charge balance fix x to the digits a pH is shown
// with: they cancel (termsCancel), and the rounding of their sum, a few
// units of a double's last place of each term, moves x by less than a
// thousandth of itself. The balance rises with ln x at least as fast as
// x + kw/x, the free ions, plus `heldBySpecies()` (each species' spread
// times its concentration): an error e in the sum moves ln x by e over
// that slope. At 1e24
// mol/L of strong acid and base at equivalence, terms of 1e24 rounded to
// 1e8 would pass for a root anywhere between pH -8 and 22.
template <class Slope>
[[nodiscard]] bool balanceResolves(std::span<const double> terms, double x, double kw,
                                   Slope&& heldBySpecies) {
  double magnitude = 0.0;
  for (double t : terms) magnitude += std::fabs(t);
  if (!termsCancel(terms)) return false;
  // The free ions alone fix x at every ordinary point; the species' part
  // of the slope is worked out only where they do not.
  const double freeIons = x + kw / x;
  return 1e-12 * magnitude <= freeIons || 1e-12 * magnitude <= freeIons + heldBySpecies();
}

// Near the top of a double a charge balance's own terms overflow (2·C at
// 1e308 mol/L). A solver takes the whole balance times this scale, which
// changes neither its sign nor how its terms cancel, where `bound`, the
// largest term it can form, comes within 64 of the largest double; and
// 1 elsewhere, so that every bit stays.
[[nodiscard]] inline double balanceScale(double bound) {
  return bound > std::numeric_limits<double>::max() / 64 ? 1.0 / 64 : 1.0;
}

// The pH from a balance's root x, [H+] itself or, with `base`, [OH-].
// Above about 1e294 mol/L of [OH-], [H+] = Kw/x lies below a double's
// normal range and has lost digits (pH 319.172389 for 319.172380): there
// the pH comes from x itself. NaN where there is no [H+].
[[nodiscard]] inline double phFromRoot(double x, bool base, double kw) {
  const double hydrogen = base ? kw / x : x;
  if (base && !std::isnormal(hydrogen) && x > 0.0 && std::isfinite(x))
    return std::log10(x) - std::log10(kw);
  return hydrogen > 0.0 ? -std::log10(hydrogen) : std::numeric_limits<double>::quiet_NaN();
}

// The base-10 logarithm of [H+] from the same root x: from x's own
// logarithm, so that a [H+] below a double's normal range, which has lost
// digits, keeps them all in it (formatAmount shows it from that).
[[nodiscard]] inline double hydrogenLog10FromRoot(double x, bool base, double kw) {
  return base ? std::log10(kw) - std::log10(x) : std::log10(x);
}

// A charge balance whose root lies past the largest double (4·1e308 of
// H+ from a tetraprotic acid at 1e308 mol/L) may still have a pH, and
// species, that a double holds. The balance x = Kw/x + C·Σ j·αj, the
// shares depending on K/x only, holds as well for x, every concentration
// and every constant times a unit u with Kw times u²: solved in units
// this much larger (x <= 4·C + 1 < 16·C), the root is a double, and the
// amounts are brought back by dividing by u, their logarithms by
// subtracting log10 u (a power of two: no digit is lost either way).
inline constexpr double beyondRangeUnit = 1.0 / 16;

// Amounts 0..n solved in units `unit` times the given, and their base-10
// logarithms, brought back to the given units; whether every one is
// held, as a normal double or by a logarithm within a double's range.
inline bool amountsFromUnit(std::array<double, 5>& amount, std::array<double, 5>& log10Amount,
                            int n, double unit) {
  const double log10Unit = std::log10(unit);
  bool held = true;
  for (int j = 0; j <= n; ++j) {
    const auto i = static_cast<std::size_t>(j);
    amount[i] /= unit;
    log10Amount[i] -= log10Unit;
    held = held && (std::isnormal(amount[i]) || log10WithinRange(log10Amount[i]));
  }
  return held;
}

// [H+] as a charge balance of acid and base together takes it. Where an
// excess of base beyond about 4e293 mol/L puts [H+] below a double's
// normal range, [H+] has lost digits (pH 319.172389 for 319.172380): there
// the balance is solved for [OH-] instead, and [H+] is known by its
// logarithm, ln Kw − ln [OH-].
struct HydrogenIon {
  double h = 0.0;   // [H+]; below the normal range only approximate
  double oh = 0.0;  // [OH-] = Kw/[H+]
  double ln = std::numeric_limits<double>::quiet_NaN();  // ln [H+], as lnOf takes it
  [[nodiscard]] static HydrogenIon fromHydrogen(double x, double kw) {
    return {x, kw / x, std::numeric_limits<double>::quiet_NaN()};
  }
  [[nodiscard]] static HydrogenIon fromHydroxide(double y, double kw) {
    return {kw / y, y, std::log(kw) - std::log(y)};
  }
  // What balanceResolves takes for x: the free ions x + Kw/x are the same
  // from either side, and the side in the normal range keeps its digits.
  [[nodiscard]] double resolvable() const { return std::isnormal(h) ? h : oh; }
  [[nodiscard]] double log10() const {
    constexpr double ln10 = 2.302585092994045684;
    return std::isnan(ln) ? std::log10(h) : ln / ln10;
  }
};

// The root in [OH-] of a balance whose root in [H+] lies below a double's
// normal range: bisection of `sumAtHydroxide` (the balance's sum with
// [H+] from HydrogenIon::fromHydroxide, falling as [OH-] rises) between
// the [OH-] of that range's edge and `high`. NaN where no root lies there.
template <class Sum>
[[nodiscard]] double hydroxideRoot(Sum&& sumAtHydroxide, double kw, double high) {
  const double low = kw / std::numeric_limits<double>::min();
  if (!(high > low)) return std::numeric_limits<double>::quiet_NaN();
  return bisectBalance([&](double y) { return -sumAtHydroxide(y); }, low, high);
}

// How a charge balance's root came out: held, no root the balance
// accepts, or [H+] or [OH-] past the largest double.
enum class BalanceRoot { Held, NoRoot, BeyondRange };

// The root of a charge balance whose polynomial's walk gave `ion`
// (`walked`: the walk converged): that root where `holds` accepts it,
// else the bisection of the balance's own terms (`sumOf`, rising with
// [H+]) up to `high`; and where [H+] then lies below a double's normal
// range, the root in [OH-] instead. `ion` is left at the last root tried.
template <class SumOf, class Holds>
[[nodiscard]] BalanceRoot settleBalanceRoot(HydrogenIon& ion, bool walked, SumOf&& sumOf,
                                            Holds&& holds, double kw, double high) {
  const auto sum = [&](double x) { return sumOf(HydrogenIon::fromHydrogen(x, kw)); };
  bool held = walked && holds(ion);
  if (!held) {
    // Never 0: in larger units (beyondRangeUnit) Kw/high underflows, and
    // the balance has no value there.
    const double low = std::max(kw / high, std::numeric_limits<double>::denorm_min());
    ion = HydrogenIon::fromHydrogen(bisectBalance(sum, low, high), kw);
    held = holds(ion);
    // No sign change even from the bottom of the normal range up: [H+]
    // past the largest double where the sum stays negative at the top.
    if (!held && !(sum(std::numeric_limits<double>::min()) > 0.0))
      return sum(high) < 0.0 ? BalanceRoot::BeyondRange : BalanceRoot::NoRoot;
  }
  if (held && std::isnormal(ion.h)) return BalanceRoot::Held;
  ion = HydrogenIon::fromHydroxide(
      hydroxideRoot([&](double y) { return sumOf(HydrogenIon::fromHydroxide(y, kw)); }, kw, high),
      kw);
  // [OH-] past the largest double where it fails.
  return holds(ion) ? BalanceRoot::Held : BalanceRoot::BeyondRange;
}

// The terms of a charge balance with what balanceResolves needs besides:
// the acid's charge, for its spread, and the base's own part of the slope.
struct BalanceTerms {
  std::array<double, 9> terms{};
  AcidCharge acid;
  double acidConcentration = 0.0;
  double baseSlope = 0.0;  // Cb·β·(1 − β)
  [[nodiscard]] double heldBySpecies() const {
    return acidConcentration * acid.spread() + baseSlope;
  }
  // The balance's sum, its terms added in order.
  [[nodiscard]] double sum() const {
    double total = 0.0;
    for (double t : terms) total += t;
    return total;
  }
};

// Whether a balance that `termsAt` forms at an ion, taken at `scale` (see
// balanceScale), fixes that ion as balanceResolves tells it: from the side
// of the ion in the normal range (HydrogenIon::resolvable), which is to be
// a positive number.
template <class TermsAt>
[[nodiscard]] bool scaledBalanceHolds(const HydrogenIon& ion, double kw, double scale,
                                      TermsAt&& termsAt) {
  const double v = ion.resolvable();
  if (!(v > 0.0) || !std::isfinite(v)) return false;
  const BalanceTerms b = termsAt(ion);
  return balanceResolves(b.terms, v * scale, kw * scale * scale,
                         [&b] { return b.heldBySpecies(); });
}

}  // namespace ionvestra
