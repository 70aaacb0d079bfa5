#include "balance/amounts.h"

#include <algorithm>
#include <cmath>

#include "common/number_text.h"

namespace ionvestra::balance {

namespace {

// The row 1..8 of a slot within its side.
int rowOf(int slot) {
  return (slot < firstProduct ? slot : slot - firstProduct) + 1;
}

}  // namespace

AmountRefusal negativeAmount(const SlotValues& moles, const SlotValues& grams) {
  for (int i = 0; i < slotCount; ++i) {
    if (moles[i] < 0 || grams[i] < 0)
      return {i < firstProduct ? Message::NegativeReactantAmount : Message::NegativeProductAmount,
              rowOf(i)};
  }
  return {};
}

namespace {

// The amounts with each species repeated on one side gathered at its first
// place. A negative amount in a place is left where it is, to be refused
// as typed.
AmountsInput gathered(const AmountsInput& typed) {
  AmountsInput in = typed;
  for (const std::vector<int>& group : typed.repeatedOnOneSide) {
    for (SlotValues* amounts : {&in.moles, &in.molesBoxes, &in.gramsBoxes}) {
      double sum = 0;
      for (const int s : group) sum += (*amounts)[static_cast<std::size_t>(s)];
      if (std::any_of(group.begin(), group.end(),
                      [amounts](int s) { return (*amounts)[static_cast<std::size_t>(s)] < 0; }))
        continue;
      for (const int s : group) (*amounts)[static_cast<std::size_t>(s)] = 0;
      (*amounts)[static_cast<std::size_t>(group.front())] = sum;
    }
  }
  return in;
}

}  // namespace

AmountsResult showSpeciesAmounts(const AmountsInput& typed) {
  const AmountsInput in = gathered(typed);
  AmountsResult out;
  out.moles = in.moles;
  bool anyPositive = false;
  for (int c : in.coef)
    if (c > 0) anyPositive = true;
  if (!anyPositive) return out;
  // An amount beyond a double's range ("1e400" typed) has left its
  // partner box empty and can give no other: say so rather than leave the
  // boxes empty without a word; and so for one below it ("1e-400"), which
  // would be taken as no amount given.
  for (int i = 0; i < slotCount; ++i) {
    if (in.beyondRange[i] || !std::isfinite(in.moles[i]) || !std::isfinite(in.molesBoxes[i]) ||
        !std::isfinite(in.gramsBoxes[i])) {
      out.error = Message::AmountsOutOfRange;
      return out;
    }
  }
  // The boxes may have changed since the amounts were read (a brute-force
  // hit comes later): every amount that can count is looked at.
  for (const SlotValues* moles : {&in.moles, &in.molesBoxes}) {
    if (const AmountRefusal negative = negativeAmount(*moles, in.gramsBoxes);
        negative.error != Message::None) {
      out.error = negative.error;
      out.row = negative.row;
      return out;
    }
  }
  int given = 0;
  int onlyGiven = -1;
  for (int i = 0; i < slotCount; ++i)
    if (in.moles[i] != 0) ++given, onlyGiven = i;
  if (given == 0) return out;
  // Amounts given only in rows without a formula of the reaction: the
  // balance stands, but no amount follows from them. Say so rather than
  // refuse the reaction.
  int besideNoFormula = -1;
  bool besideFormula = false;
  for (int i = 0; i < slotCount; ++i) {
    if (in.moles[i] == 0) continue;
    if (in.molarMass[i] != 0)
      besideFormula = true;
    else if (besideNoFormula < 0)
      besideNoFormula = i;
  }
  if (!besideFormula) {
    const bool reactant = besideNoFormula < firstProduct;
    out.error = reactant ? Message::AmountBesideNoReactant : Message::AmountBesideNoProduct;
    out.row = rowOf(besideNoFormula);
    return out;
  }
  // Amounts given only for species with coefficient 0: the balance stands,
  // but such a species takes no part, so no amount follows from it.
  int takesNoPart = -1;
  bool takesPart = false;
  for (int i = 0; i < slotCount; ++i) {
    if (in.moles[i] == 0 || in.molarMass[i] == 0) continue;
    if (in.coef[i] != 0)
      takesPart = true;
    else if (takesNoPart < 0)
      takesNoPart = i;
  }
  if (!takesPart) {
    out.error =
        takesNoPart < firstProduct ? Message::ReactantTakesNoPart : Message::ProductTakesNoPart;
    out.row = rowOf(takesNoPart);
    return out;
  }

  int reference = onlyGiven;
  if (given > 1) {
    out.severalGiven = true;
    out.moles = in.molesBoxes;
    for (int j = 0; j < slotCount; ++j)
      out.limitRatio[j] = out.moles[j] != 0 ? in.coef[j] / out.moles[j] : 0.0;
    // Amounts written from one species come back with ratios that agree
    // but for rounding; those count as equal, and of equal ratios the
    // lowest slot wins.
    constexpr double sameRatio = 1e-12;
    std::optional<int> limiting;
    for (int j = 0; j < slotCount; ++j) {
      if (out.limitRatio[j] > out.maxLimitRatio * (1 + sameRatio)) {
        out.maxLimitRatio = out.limitRatio[j];
        limiting = j;
      }
    }
    // No positive ratio (amounts given only for species outside the
    // reaction or with a coefficient below 1): there is no limiting
    // species, and an earlier run's slot would be a stale answer. Mark
    // none, write none.
    if (!limiting) return out;
    reference = *limiting;
  }
  std::array<std::optional<SlotAmount>, slotCount> written{};
  for (int i = 0; i < slotCount; ++i) {
    if (in.molarMass[i] == 0) continue;
    const double m = out.moles[reference] * in.coef[i] / in.coef[reference];
    const double g = m * in.molarMass[i];
    // A typed "1e308" overflows here; no box may show inf or nan.
    if (!std::isfinite(m) || !std::isfinite(g)) {
      out.error = Message::AmountsOutOfRange;
      return out;
    }
    written[i] = SlotAmount{m, g};
  }
  out.written = written;
  if (out.severalGiven) out.limiting = reference;
  return out;
}

std::string amountText(double x) {
  return CommaToPoint(formatPattern(x, x > 0.01 && x < 100 ? "0.0000" : "0.000e+00"));
}

std::optional<char> filterAmountKey(char c) {
  if (static_cast<unsigned char>(c) < 32) return c;
  if ((c >= '0' && c <= '9') || c == '-' || c == '.' || c == 'e') return c;
  if (c == ',') return '.';
  return std::nullopt;
}

namespace {

// Beyond a double's range the box is emptied: what it showed belonged to
// an earlier amount.
AmountText amountOf(double x) {
  if (!std::isfinite(x)) return {};
  return {amountText(x), x};
}

}  // namespace

std::optional<AmountText> convertAmountBox(const std::string& typed, double value, bool isMolesBox,
                                           double molarMass) {
  std::optional<AmountText> partner;
  // A negative amount stands for nothing: what the partner showed
  // belonged to an earlier amount.
  if (value < 0)
    partner = AmountText{};
  else if (molarMass != 0 && value != 0)
    partner = amountOf(isMolesBox ? value * molarMass : value / molarMass);
  if (typed.empty()) partner = AmountText{};
  return partner;
}

std::optional<AmountText> molesAfterFormulaEdit(double grams, double molarMass) {
  if (molarMass == 0 || grams == 0) return std::nullopt;
  if (grams < 0) return AmountText{};
  return amountOf(grams / molarMass);
}

}  // namespace ionvestra::balance
