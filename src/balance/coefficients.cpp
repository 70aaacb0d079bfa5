#include "balance/coefficients.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "balance/element_sum.h"
#include "balance/lin_sys.h"
#include "common/number_text.h"
#include "formula/formula_analysis.h"
#include "formula/formula_parser.h"

namespace ionvestra::balance {

namespace {

constexpr double wholeTolerance = 1e-5;

// Equal signatures are equal rows of counts over the species' lines.
bool sameSignature(const AtomCountTable& t, int a, int b, int n) {
  for (int line = 2; line < n + 2; ++line)
    if (t.at(a, line) != t.at(b, line)) return false;
  return true;
}

// The duplicate-equation search of the original finder, kept step for
// step: a mismatch resets the reference to the entry at s, so a pass can
// only end with a find when its last comparison (the highest-coded
// present element) matched. Returns the rank found, 0 for none.
int duplicateRank(const AtomCountTable& t, const std::vector<int>& present, int n) {
  const int nE = static_cast<int>(present.size());
  if (nE == 0) return 0;
  int ref = 1;  // ranks 1..nE
  int found = 0;
  for (int s = 2; s < nE && found == 0; ++s) {
    for (int m = s; m <= nE; ++m) {
      if (sameSignature(t, present[m - 1], present[ref - 1], n)) {
        found = m;
      } else {
        ref = s;
        found = 0;
      }
    }
  }
  return found;
}

bool passesAsWhole(double y) {
  const double fl = std::floor(y);
  const double f = y - fl;
  return f < 0.5 ? f <= wholeTolerance : fl + 1 - y <= wholeTolerance;
}

// The slot of species s of the reaction: reactants from 0, products from 8.
int slotOf(const CheckResult& check, int species) {
  return species < check.nR ? species : firstProduct + species - check.nR;
}

// Whether whole coefficients `c` balance every present element, as the
// counts are written too.
bool balancesEveryElement(const CheckResult& check, const std::vector<int>& present,
                          const std::vector<double>& c) {
  const AtomCountTable& t = check.table;
  for (int e : present) {
    ElementSum sum;
    for (std::size_t s = 0; s < c.size(); ++s) sum.add(t.at(e, 2 + static_cast<int>(s)), c[s]);
    if (!sum.balanced()) return false;
  }
  if (check.exact.empty()) return true;
  std::array<double, slotCount> bySlot{};
  for (std::size_t s = 0; s < c.size(); ++s)
    bySlot[static_cast<std::size_t>(slotOf(check, static_cast<int>(s)))] = c[s];
  return balancedAsWritten(check.exact, bySlot);
}

// Whether the solver's values balance every present element, within the
// rounding that elimination leaves in them: a balance in real numbers,
// which some multiplier, however large, makes whole.
bool solvesEveryElement(const AtomCountTable& t, const std::vector<int>& present,
                        const std::vector<double>& x) {
  for (int e : present) {
    double sum = 0;
    double size = 0;
    for (std::size_t s = 0; s < x.size(); ++s) {
      const double atoms = t.at(e, 2 + static_cast<int>(s)) * x[s];
      sum += atoms;
      size += std::fabs(atoms);
    }
    if (!(std::fabs(sum) <= 1e-9 * size)) return false;
  }
  return true;
}

std::uint64_t mulMod(std::uint64_t a, std::uint64_t b, std::uint64_t prime) {
  return static_cast<std::uint64_t>(static_cast<unsigned __int128>(a) * b % prime);
}

// a^(prime - 2): the inverse of a non-zero a.
std::uint64_t inverseMod(std::uint64_t a, std::uint64_t prime) {
  std::uint64_t r = 1;
  for (std::uint64_t e = prime - 2; e != 0; e >>= 1, a = mulMod(a, a, prime))
    if ((e & 1) != 0) r = mulMod(r, a, prime);
  return r;
}

// Rank of a matrix modulo `prime`, by elimination.
int rankMod(std::vector<std::vector<std::uint64_t>> m, std::size_t cols, std::uint64_t prime) {
  int rank = 0;
  for (std::size_t c = 0; c < cols; ++c) {
    std::size_t p = static_cast<std::size_t>(rank);
    while (p < m.size() && m[p][c] == 0) ++p;
    if (p == m.size()) continue;
    std::swap(m[p], m[static_cast<std::size_t>(rank)]);
    const std::vector<std::uint64_t>& pivot = m[static_cast<std::size_t>(rank)];
    const std::uint64_t inverse = inverseMod(pivot[c], prime);
    for (std::size_t i = static_cast<std::size_t>(rank) + 1; i < m.size(); ++i) {
      const std::uint64_t f = mulMod(m[i][c], inverse, prime);
      for (std::size_t j = c; j < cols; ++j)
        m[i][j] = (m[i][j] + prime - mulMod(f, pivot[j], prime)) % prime;
    }
    ++rank;
  }
  return rank;
}

// Whether the counts as written leave the reaction no balance at all,
// however large its multiplier: where the doubles cannot tell a count
// from a whole number ("C1.00000000000001H2O2 = CO2 + H2"), a solution
// of the doubles says nothing. The element rows, each scaled by a power
// of ten to whole numbers, then have full rank: modulo a prime, whose
// rank is never above the true one, that is certain. Modulo two large
// primes a balance that exists shows for sure but by a chance of some
// 1e-18. Nothing is certain where a count is no decimal ("⅓").
bool noBalanceAsWritten(const CheckResult& check, const std::vector<int>& present) {
  if (check.exact.empty()) return false;
  const int n = check.nR + check.nP;
  // 2^61 - 1 and 2^62 - 57.
  for (const std::uint64_t prime : {0x1FFFFFFFFFFFFFFFull, 0x3FFFFFFFFFFFFFC7ull}) {
    std::vector<std::vector<std::uint64_t>> rows;
    for (int e : present) {
      std::vector<std::uint64_t>& row = rows.emplace_back(static_cast<std::size_t>(n), 0);
      const auto exact = std::find_if(check.exact.begin(), check.exact.end(),
                                      [e](const ExactRow& r) { return r.code == e; });
      int decimals = 0;
      if (exact != check.exact.end())
        for (const formula::ExactCount& count : exact->bySlot) {
          if (!count.known()) return false;
          decimals = std::max(decimals, count.decimals());
        }
      for (int s = 0; s < n; ++s) {
        const double atoms = check.table.at(e, 2 + s);
        std::uint64_t r = 0;
        if (exact != check.exact.end()) {
          r = exact->bySlot[static_cast<std::size_t>(slotOf(check, s))].residue(prime, decimals);
        } else {
          if (!formula::isWholeCount(atoms)) return false;
          r = formula::ExactCount::whole(std::fabs(atoms)).residue(prime, 0);
        }
        // Products count down.
        row[static_cast<std::size_t>(s)] = s >= check.nR && r != 0 ? prime - r : r;
      }
    }
    if (rankMod(std::move(rows), static_cast<std::size_t>(n), prime) == n) return true;
  }
  return false;
}

// Scales a solution to whole numbers and checks it against every present
// element: the square system holds at most n - 1 element equations, and
// the others were never solved. A reaction such as NaCl + H2O = NaOH +
// HCl2 comes out 1, 1, 1, 1 with chlorine unbalanced unless every element
// is checked here.
CoefResult wholeCoefficients(const CheckResult& check, const std::vector<int>& present,
                             const std::vector<double>& x) {
  CoefResult out;
  const AtomCountTable& t = check.table;
  const int n = check.nR + check.nP;
  for (int j = 0; j < n; ++j) {
    // Rounding can leave a near-singular system with huge or undefined
    // values; none of them is a coefficient.
    if (!std::isfinite(x[j])) {
      out.error = Message::CannotBalance;
      return out;
    }
  }
  // The first multiplier that makes every value whole, and whose rounding
  // then balances every element. A count with many decimals
  // ("C1.000001H4") comes within the tolerance of whole at small
  // multipliers long before its true one (here a million): such a
  // rounding is no balance, and the search goes on.
  std::vector<double> c(n);
  int k = 1;
  for (; k <= maxMultiplier; ++k) {
    bool all = true;
    for (int j = 0; j < n && all; ++j) all = passesAsWhole(k * x[j]);
    if (!all) continue;
    for (int j = 0; j < n; ++j) c[j] = std::nearbyint(k * x[j]);
    if (balancesEveryElement(check, present, c)) break;
  }
  if (k > maxMultiplier) {
    // A solution that balances every element needs only a larger
    // multiplier; one that leaves an element out of balance is none.
    out.error = solvesEveryElement(t, present, x) && !noBalanceAsWritten(check, present)
                    ? Message::NoMultiplier
                    : Message::CannotBalance;
    return out;
  }
  for (int j = 0; j < n; ++j) {
    if (std::fabs(c[j]) > maxCoefficient) {
      out.error = Message::CoefficientTooLarge;
      return out;
    }
  }
  out.multiplier = k;
  for (int j = 0; j < check.nR; ++j) out.coef[j] = static_cast<int>(c[j]);
  for (int j = 0; j < check.nP; ++j) out.coef[firstProduct + j] = static_cast<int>(c[check.nR + j]);
  return out;
}

// The first n - 1 present elements by code and the fixing equation x0 = 1,
// solved as the finder always has; nothing when that system is singular.
std::optional<std::vector<double>> solveFirstRows(const AtomCountTable& t,
                                                  const std::vector<int>& present, int n) {
  std::vector<int> equations = present;
  if (const int dup = duplicateRank(t, present, n); dup != 0)
    equations.erase(equations.begin() + (dup - 1));

  LinSys m(n);
  for (int q = 0; q < static_cast<int>(equations.size()) && q < n; ++q)
    for (int c = 0; c <= n; ++c) m.at(q, c) = t.at(equations[q], c + 2);
  // The fixing equation replaces the row of the n-th element.
  for (int c = 0; c <= n; ++c) m.at(n - 1, c) = 0;
  m.at(n - 1, 0) = 1;
  m.at(n - 1, n) = 1;
  if (!LinSysSolve(m)) return std::nullopt;
  std::vector<double> x(n);
  for (int j = 0; j < n; ++j) x[j] = m.at(j, n);
  return x;
}

// The fixing equation first (species `fixed` taken as 1, the first
// reactant unless said), then every present element's row by code: the
// independent ones among them, whichever they are.
std::optional<std::vector<double>> solveIndependentElementRows(const AtomCountTable& t,
                                                               const std::vector<int>& present,
                                                               int n, int fixed = 0) {
  std::vector<std::vector<double>> rows;
  std::vector<double> fixing(static_cast<std::size_t>(n) + 1, 0.0);
  fixing[static_cast<std::size_t>(fixed)] = 1;
  fixing[n] = 1;
  rows.push_back(fixing);
  for (int e : present) {
    std::vector<double> row(static_cast<std::size_t>(n) + 1, 0.0);
    for (int c = 0; c < n; ++c) row[c] = t.at(e, c + 2);
    rows.push_back(std::move(row));
  }
  return solveIndependentRows(n, rows);
}

CoefResult refused(CoefResult r, Message why) {
  r.error = why;
  r.multiplier = 0;
  r.coef.fill(0);
  return r;
}

// The balance found is the reaction's only one, up to a factor, and the
// first reactant's coefficient is positive. A species that comes out
// negative (C in CO + C = CO2: 2, -1, 1) stands on the wrong side of the
// "=", and one that comes out 0 (H2 in NaOH = NaOH + H2: 1, 1, 0) can take
// part in no balance at all: either way the reaction as typed has none,
// and a "-1" or a "0" in blue would pass it off as balanced.
CoefResult refuseUnbalanced(const CheckResult& check, CoefResult r) {
  if (r.error != Message::None) return r;
  const int n = check.nR + check.nP;
  for (int s = 0; s < n; ++s) {
    const int slot = slotOf(check, s);
    if (r.coef[static_cast<std::size_t>(slot)] < 0) r.negativeSlots.push_back(slot);
    if (r.coef[static_cast<std::size_t>(slot)] == 0) r.zeroSlots.push_back(slot);
  }
  if (!r.negativeSlots.empty()) {
    r.zeroSlots.clear();
    return refused(std::move(r), Message::NegativeCoefficient);
  }
  if (!r.zeroSlots.empty()) return refused(std::move(r), Message::ZeroCoefficient);
  return r;
}

// When the first reactant itself can only take 0 (H2 in H2 + NaOH =
// NaOH), fixing its coefficient to 1 leaves no solution. Fixing each other
// species in turn finds the reaction's one balance, if it has one; its
// zeros, the first reactant among them, are then named.
std::optional<CoefResult> zerosOfTheOneBalance(const CheckResult& check,
                                               const std::vector<int>& present) {
  const int n = check.nR + check.nP;
  for (int fixed = 1; fixed < n; ++fixed) {
    const auto x = solveIndependentElementRows(check.table, present, n, fixed);
    if (!x) continue;
    CoefResult r = wholeCoefficients(check, present, *x);
    // A solution that leaves an element unbalanced was no solution: that
    // species cannot be fixed to 1, another may.
    if (r.error != Message::None) continue;
    if (r.coef[0] != 0) return std::nullopt;
    for (int s = 0; s < n; ++s)
      if (r.coef[static_cast<std::size_t>(slotOf(check, s))] == 0)
        r.zeroSlots.push_back(slotOf(check, s));
    return refused(std::move(r), Message::ZeroCoefficient);
  }
  return std::nullopt;
}

}  // namespace

CoefResult findCoefficients(const CheckResult& check) {
  const AtomCountTable& t = check.table;
  const int n = check.nR + check.nP;
  std::vector<int> present;
  for (int e = 1; e < elementCodes; ++e)
    if (t.at(e, 0) == 1) present.push_back(e);

  CoefResult first;
  if (const auto x = solveFirstRows(t, present, n))
    first = wholeCoefficients(check, present, *x);
  else
    first.error = Message::CannotBalance;
  if (first.error == Message::None) return refuseUnbalanced(check, first);
  // The first rows can be dependent (the O and S rows of CuSO4 + Fe =
  // FeSO4 + Cu) while other elements' rows would fix the balance: solve
  // with independent rows from all elements, under the same checks. A
  // reaction without one balance keeps the first path's message.
  CoefResult second = first;
  if (const auto x = solveIndependentElementRows(t, present, n))
    second = wholeCoefficients(check, present, *x);
  if (second.error == Message::None) return refuseUnbalanced(check, second);
  if (second.error == Message::CannotBalance)
    if (auto zeros = zerosOfTheOneBalance(check, present)) return *zeros;
  return second;
}

namespace {

// A group's net amount on the first slot of the side where it is
// positive, 0 in every other slot of it. A group on one side has its sum
// there, on its first slot.
void placeNet(const SameSpecies& group, long long net, std::array<int, slotCount>& coef) {
  for (const int s : group) coef[static_cast<std::size_t>(s)] = 0;
  if (net == 0) return;
  for (const int s : group) {
    if ((s < firstProduct) == (net > 0)) {
      coef[static_cast<std::size_t>(s)] = static_cast<int>(net > 0 ? net : -net);
      return;
    }
  }
}

}  // namespace

bool onBothSides(const SameSpecies& group) {
  return !group.empty() && group.front() < firstProduct && group.back() >= firstProduct;
}

bool Repeats::netZero(const SameSpecies& group) const {
  return std::all_of(group.begin(), group.end(),
                     [this](int s) { return balance.coef[static_cast<std::size_t>(s)] == 0; });
}

std::vector<SameSpecies> repeatedSpecies(const Species& species) {
  std::array<std::string, slotCount> identity;
  for (int s = 0; s < slotCount; ++s)
    if (slotFilled(species[s])) identity[s] = formula::speciesIdentity(species[s].formula);
  std::array<bool, slotCount> taken{};
  std::vector<SameSpecies> groups;
  for (int s = 0; s < slotCount; ++s) {
    // A slot whose text names no part is told apart from every other.
    if (taken[s] || identity[s].empty()) continue;
    SameSpecies group{s};
    for (int t = s + 1; t < slotCount; ++t)
      if (!taken[t] && identity[t] == identity[s]) group.push_back(t);
    if (group.size() < 2) continue;
    for (const int t : group) taken[t] = true;
    groups.push_back(std::move(group));
  }
  return groups;
}

std::optional<Repeats> balanceOfRepeats(const Species& species) {
  Repeats out;
  out.groups = repeatedSpecies(species);
  if (out.groups.empty()) return std::nullopt;
  std::array<bool, slotCount> inGroup{};
  for (const SameSpecies& g : out.groups)
    for (const int s : g) inGroup[s] = true;

  // The reaction with each group once, after the species written there
  // alone: a group on both sides among the reactants, one on one side on
  // that side (each takes at least one slot of the side it goes to, so
  // they fit). `writtenAt` gives the slot as written of each species
  // written once, `groupAt` the group of the others.
  Species once;
  std::array<int, slotCount> writtenAt{};
  std::array<int, slotCount> groupAt{};
  writtenAt.fill(-1);
  groupAt.fill(-1);
  int nR = 0;
  int nP = 0;
  for (int s = 0; s < firstProduct; ++s) {
    if (inGroup[s] || !slotFilled(species[s])) continue;
    once[nR] = species[s];
    writtenAt[nR++] = s;
  }
  for (std::size_t g = 0; g < out.groups.size(); ++g) {
    if (out.groups[g].front() >= firstProduct) continue;
    once[nR] = species[out.groups[g].front()];
    groupAt[nR++] = static_cast<int>(g);
  }
  for (int s = firstProduct; s < slotCount; ++s) {
    if (inGroup[s] || !slotFilled(species[s])) continue;
    once[firstProduct + nP] = species[s];
    writtenAt[firstProduct + nP++] = s;
  }
  for (std::size_t g = 0; g < out.groups.size(); ++g) {
    if (out.groups[g].front() < firstProduct) continue;
    once[firstProduct + nP] = species[out.groups[g].front()];
    groupAt[firstProduct + nP++] = static_cast<int>(g);
  }
  const CheckResult check = atomCounts(once);
  std::vector<int> present;
  for (int e = 1; e < elementCodes; ++e)
    if (check.table.at(e, 0) == 1) present.push_back(e);
  const int n = nR + nP;
  // A species on one side, written once or more, takes part; one on both
  // sides may come out at anything.
  const auto oneSide = [&](int slot) {
    return writtenAt[slot] >= 0 ||
           !onBothSides(out.groups[static_cast<std::size_t>(groupAt[slot])]);
  };

  // Each species on one side, in turn, taken as 1: the first that leaves
  // one solution balancing every element gives the balance. One that can
  // only take 0 leaves none, and the next is tried; a group on both sides
  // is never fixed, its amount may be anything.
  CoefResult found;
  found.error = Message::CannotBalance;
  for (int fixed = 0; fixed < n; ++fixed) {
    if (!oneSide(slotOf(check, fixed))) continue;
    const auto x = solveIndependentElementRows(check.table, present, n, fixed);
    if (!x) continue;
    found = wholeCoefficients(check, present, *x);
    if (found.error != Message::CannotBalance) break;
  }
  if (found.error != Message::None) {
    const Message why = found.error;
    out.balance = refused(std::move(found), why);
    return out;
  }
  CoefResult& balance = out.balance;
  balance.multiplier = found.multiplier;
  for (int i = 0; i < n; ++i) {
    const int slot = slotOf(check, i);
    const int value = found.coef[static_cast<std::size_t>(slot)];
    int named = writtenAt[slot];
    if (const int g = groupAt[slot]; g >= 0) {
      const SameSpecies& group = out.groups[static_cast<std::size_t>(g)];
      // Its amount as a reactant: a group of the products counts down.
      placeNet(group, slot < firstProduct ? value : -value, balance.coef);
      if (onBothSides(group)) continue;
      named = group.front();
    }
    balance.coef[static_cast<std::size_t>(named)] = value;
    if (value < 0) balance.negativeSlots.push_back(named);
    if (value == 0) balance.zeroSlots.push_back(named);
  }
  std::sort(balance.negativeSlots.begin(), balance.negativeSlots.end());
  std::sort(balance.zeroSlots.begin(), balance.zeroSlots.end());
  if (!balance.negativeSlots.empty()) {
    balance.zeroSlots.clear();
    balance = refused(std::move(balance), Message::NegativeCoefficient);
  } else if (!balance.zeroSlots.empty()) {
    balance = refused(std::move(balance), Message::ZeroCoefficient);
  }
  return out;
}

std::array<int, slotCount> netShown(const std::vector<SameSpecies>& groups,
                                    const std::array<int, slotCount>& written) {
  std::array<int, slotCount> shown = written;
  for (const SameSpecies& g : groups) {
    long long net = 0;
    for (const int s : g) net += s < firstProduct ? written[s] : -written[s];
    placeNet(g, net, shown);
  }
  return shown;
}

std::string linearCaption(int slot, int coefficient) {
  const std::string digits = formatPattern(coefficient, "0");
  if (slot == 0) return digits;
  return (slot == firstProduct ? " = " : " + ") + digits;
}

std::string bruteCaption(int slot, int coefficient) {
  const std::string digits = " " + formatPattern(coefficient, "0");
  if (slot == 0) return digits;
  return (slot == firstProduct ? " = " : " + ") + digits;
}

}  // namespace ionvestra::balance
