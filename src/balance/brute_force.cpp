#include "balance/brute_force.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "balance/element_sum.h"
#include "common/number_text.h"

namespace ionvestra::balance {

namespace {

constexpr double hitTolerance = 1e-7;
constexpr std::uint64_t noHit = std::numeric_limits<std::uint64_t>::max();

std::uint64_t saturatingMul(std::uint64_t a, std::uint64_t b) {
  if (a != 0 && b > noHit / a) return noHit;
  return a * b;
}

std::uint64_t saturatingAdd(std::uint64_t a, std::uint64_t b) {
  return a > noHit - b ? noHit : a + b;
}

// A loop that runs over 1..top: slots 0 and 8 always, every other slot
// when in use. A slot not in use takes the single value MAX and adds
// 0 x MAX to the sums, so it needs no level of its own.
struct Level {
  int slot;
  double mass;
  bool product;           // subtracted
  std::uint64_t low = 1;  // the first value: 0 for a place of a species written more than once
};

struct Plan {
  std::vector<Level> levels;
  std::uint64_t top = 0;  // floor(MAX): the last value of every level
  double max = 0;
  // How many values a level runs through.
  [[nodiscard]] std::uint64_t radix(const Level& l) const { return top + 1 - l.low; }
  // The element rows by level, level-major: atoms[l * elements + e].
  std::size_t elements = 0;
  std::vector<double> atoms;
  ExactRows exact;
  std::vector<std::vector<int>> repeated;
};

Plan makePlan(const BruteInput& in) {
  Plan p;
  p.max = in.max;
  p.repeated = in.repeated;
  const std::array<bool, slotCount> fromZero = fromZeroOf(in.repeated);
  p.top = static_cast<std::uint64_t>(std::floor(in.max));
  for (int k = 0; k < slotCount; ++k)
    if (k == 0 || k == firstProduct || in.molarMass[k] != 0)
      p.levels.push_back({k, in.molarMass[k], k >= firstProduct, fromZero[k] ? 0u : 1u});
  p.elements = in.elements.size();
  p.exact = in.exact;
  for (const Level& l : p.levels)
    for (const ElementRow& row : in.elements) p.atoms.push_back(row[l.slot]);
  return p;
}

// Coefficients by slot that make no reaction: every species written on
// one side only at 0, and every species on both sides with a net amount
// of 0 (one place of it as large as the other). They balance anything.
// Nor is a species left out that is written more than once on one side,
// all its places 0: written once it would take 1 at least.
bool noReaction(const std::vector<std::vector<int>>& repeated,
                const std::array<double, slotCount>& c, const std::array<bool, slotCount>& inUse) {
  const std::array<bool, slotCount> inGroup = fromZeroOf(repeated);
  bool none = true;
  for (int k = 0; k < slotCount; ++k)
    if (inUse[k] && !inGroup[k] && c[k] != 0) none = false;
  for (const auto& group : repeated) {
    double net = 0;
    for (const int k : group)
      if (inUse[static_cast<std::size_t>(k)]) net += k < firstProduct ? c[k] : -c[k];
    const bool oneSide = (group.front() < firstProduct) == (group.back() < firstProduct);
    if (oneSide && net == 0) return true;
    if (net != 0) none = false;
  }
  return none;
}

bool noReaction(const Plan& p, const std::uint64_t* c) {
  std::array<double, slotCount> bySlot{};
  std::array<bool, slotCount> inUse{};
  for (std::size_t l = 0; l < p.levels.size(); ++l) {
    bySlot[static_cast<std::size_t>(p.levels[l].slot)] = static_cast<double>(c[l]);
    inUse[static_cast<std::size_t>(p.levels[l].slot)] = true;
  }
  return noReaction(p.repeated, bySlot, inUse);
}

// Whether every element has as many atoms on each side. Whole counts sum
// exactly while they stay below 2^53 (sixteen counts up to 1e11 times
// coefficients up to 32767); a decimal one within its rounding. A slot
// outside the levels holds no species and no atom.
bool balancesElements(const Plan& p, const std::uint64_t* c) {
  for (std::size_t e = 0; e < p.elements; ++e) {
    ElementSum sum;
    for (std::size_t l = 0; l < p.levels.size(); ++l)
      sum.add(p.atoms[l * p.elements + e], static_cast<double>(c[l]));
    if (!sum.balanced()) return false;
  }
  if (p.exact.empty()) return true;
  std::array<double, slotCount> bySlot{};
  for (std::size_t l = 0; l < p.levels.size(); ++l)
    bySlot[static_cast<std::size_t>(p.levels[l].slot)] = static_cast<double>(c[l]);
  return balancedAsWritten(p.exact, bySlot);
}

bool balancesElements(const BruteInput& in, const std::array<double, slotCount>& c) {
  for (const ElementRow& row : in.elements) {
    ElementSum sum;
    for (int k = 0; k < slotCount; ++k)
      if (row[k] != 0) sum.add(row[k], c[k]);
    if (!sum.balanced()) return false;
  }
  return balancedAsWritten(in.exact, c);
}

// One more term of D = sum of reactant masses - sum of product masses,
// taken left to right by slot as the plain loop does, so that both
// searches see the same rounding and the same hits.
inline double addTerm(double sum, const Level& l, double c) {
  return l.product ? sum - l.mass * c : sum + l.mass * c;
}

// The first c in low..top for which the last term brings |D| below the
// tolerance, or 0. Instead of trying all `top` values it tries only those
// next to the exact solution of prefix +- m c = 0: a passing c lies
// within 1e-7/m + a few ulps of it, well inside one unit for any molar
// mass. The same expression as the plain loop decides each candidate.
std::optional<std::uint64_t> firstInnerHit(double prefix, const Level& l, std::uint64_t top) {
  if (std::fabs(l.mass) < 1e-3) {
    for (std::uint64_t c = l.low; c <= top; ++c)
      if (std::fabs(addTerm(prefix, l, static_cast<double>(c))) < hitTolerance) return c;
    return std::nullopt;
  }
  const double q = l.product ? prefix / l.mass : -prefix / l.mass;
  if (!(q > -2.0) || q > static_cast<double>(top) + 2.0) return std::nullopt;
  const double base = std::floor(q);
  const std::uint64_t lo =
      base - 1 < static_cast<double>(l.low) ? l.low : static_cast<std::uint64_t>(base - 1);
  const std::uint64_t hi = std::min<std::uint64_t>(top, static_cast<std::uint64_t>(base + 2));
  for (std::uint64_t c = lo; c <= hi; ++c)
    if (std::fabs(addTerm(prefix, l, static_cast<double>(c))) < hitTolerance) return c;
  return std::nullopt;
}

// The first candidate from `hit` on that balances every element too. Reached only when the masses
// agree, which is rare: kept out of the inner loop's way, and given the digits alone so that the
// loop can keep its vectors in registers.
[[gnu::noinline, gnu::cold]] std::optional<std::uint64_t> firstBalancedHit(const Plan& p,
                                                                           std::uint64_t* c,
                                                                           double prefix,
                                                                           std::uint64_t hit) {
  const Level& inner = p.levels.back();
  // Every value that passes the mass test lies within three of the first
  // (see firstInnerHit), but for a slot without mass, where all do alike.
  const std::uint64_t last = std::fabs(inner.mass) < 1e-3 ? p.top : std::min(p.top, hit + 3);
  for (std::uint64_t k = hit; k <= last; ++k) {
    if (k != hit && !(std::fabs(addTerm(prefix, inner, static_cast<double>(k))) < hitTolerance))
      continue;
    c[p.levels.size() - 1] = k;
    if (!noReaction(p, c) && balancesElements(p, c)) return k;
  }
  return std::nullopt;
}

struct ChunkOutcome {
  bool hit = false;
  bool abandoned = false;
  std::uint64_t tested = 0;  // within the chunk, the hit included
  std::vector<std::uint64_t> digits;
};

// Works through one block: the first `fixed` levels hold the digits of
// `index`, the others run as an odometer with a partial sum per level.
// `abandon` is asked every few thousand combinations.
template <typename Abandon>
ChunkOutcome runChunk(const Plan& p, int fixed, std::uint64_t index, Abandon&& abandon) {
  const int L = static_cast<int>(p.levels.size());
  const std::uint64_t top = p.top;
  ChunkOutcome out;
  std::vector<std::uint64_t> c(L);
  for (int l = 0; l < L; ++l) c[l] = p.levels[l].low;
  for (int l = fixed - 1; l >= 0; --l) {
    c[l] = index % p.radix(p.levels[l]) + p.levels[l].low;
    index /= p.radix(p.levels[l]);
  }
  // sums[l] = D through level l; sums[-1] = 0.
  std::vector<double> sums(L, 0.0);
  auto sumAt = [&](int l) { return l < 0 ? 0.0 : sums[l]; };
  for (int l = 0; l < L - 1; ++l) sums[l] = addTerm(sumAt(l - 1), p.levels[l], double(c[l]));
  const Level& inner = p.levels[L - 1];
  unsigned poll = 0;
  for (;;) {
    // The masses pick the candidates; a candidate that leaves an element
    // out of balance is a coincidence, and the inner loop goes on past it.
    const double prefix = sumAt(L - 2);
    if (const auto candidate = firstInnerHit(prefix, inner, top)) [[unlikely]] {
      if (const auto hit = firstBalancedHit(p, c.data(), prefix, *candidate)) {
        out.hit = true;
        out.tested += *hit - inner.low + 1;
        out.digits = c;
        return out;
      }
    }
    out.tested += p.radix(inner);
    if ((++poll & 1023u) == 0 && abandon()) {
      out.abandoned = true;
      return out;
    }
    // Odometer over the free levels above the innermost one.
    int l = L - 2;
    while (l >= fixed && c[l] == top) --l;
    if (l < fixed) return out;
    ++c[l];
    sums[l] = addTerm(sumAt(l - 1), p.levels[l], double(c[l]));
    for (int k = l + 1; k < L - 1; ++k) {
      c[k] = p.levels[k].low;
      sums[k] = addTerm(sumAt(k - 1), p.levels[k], double(c[k]));
    }
  }
}

BruteResult resultFromDigits(const Plan& p, const std::vector<std::uint64_t>& digits) {
  BruteResult r;
  r.outcome = BruteOutcome::Hit;
  r.c.fill(p.max);
  for (std::size_t l = 0; l < p.levels.size(); ++l)
    r.c[p.levels[l].slot] = static_cast<double>(digits[l]);
  return r;
}

}  // namespace

ElementRows elementRows(const CheckResult& check) {
  // Table line 2 + s holds species s: the reactants in slots 0..nR - 1,
  // then the products in slots 8..8 + nP - 1 (the checks leave no gaps).
  ElementRows rows;
  const int species = check.nR + check.nP;
  if (check.table.lines() < species + 2) return rows;
  for (int e = 1; e < elementCodes; ++e) {
    ElementRow row{};
    bool present = false;
    for (int s = 0; s < species; ++s) {
      const int slot = s < check.nR ? s : firstProduct + (s - check.nR);
      row[slot] = check.table.at(e, 2 + s);
      present = present || row[slot] != 0;
    }
    if (present) rows.push_back(row);
  }
  return rows;
}

std::array<bool, slotCount> fromZeroOf(const std::vector<std::vector<int>>& groups) {
  std::array<bool, slotCount> fromZero{};
  for (const auto& group : groups)
    for (const int s : group) fromZero[static_cast<std::size_t>(s)] = true;
  return fromZero;
}

int slotsInUse(const SlotValues& molarMass) {
  return static_cast<int>(
      std::count_if(molarMass.begin(), molarMass.end(), [](double m) { return m != 0; }));
}

double announcedTotal(const SlotValues& molarMass, double max,
                      const std::array<bool, slotCount>& fromZero) {
  int zeroFirst = 0;
  for (int k = 0; k < slotCount; ++k)
    if (molarMass[k] != 0 && fromZero[k]) ++zeroFirst;
  return std::pow(max, slotsInUse(molarMass) - zeroFirst) * std::pow(max + 1, zeroFirst);
}

SetUpMax setUpMax(double value) {
  SetUpMax r;
  const double rounded = std::nearbyint(value);  // halves to even, the default rounding mode
  if (!(rounded >= 2)) {
    r.error = Message::MaxTooSmallAtSetUp;
  } else if (rounded > maxBruteMax) {
    r.error = Message::MaxTooLarge;
  } else {
    r.bruteMax = static_cast<int>(rounded);
  }
  return r;
}

Message checkMaxAtGo(double max) {
  if (!(max >= 2)) return Message::MaxTooSmallAtGo;
  if (max > maxBruteMax) return Message::MaxTooLarge;
  return Message::None;
}

BruteResult bruteForceSearch(const BruteInput& in, const std::atomic<bool>& stop,
                             const BruteProgress& progress, unsigned threads) {
  BruteResult result;
  if (checkMaxAtGo(in.max) != Message::None) return result;
  const Plan p = makePlan(in);
  const int L = static_cast<int>(p.levels.size());
  if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());

  // Blocks are the combinations of the first `fixed` levels, enough of
  // them to keep every thread busy; the innermost level always stays
  // inside a block.
  int fixed = 1;
  std::uint64_t blocks = p.radix(p.levels[0]);
  while (fixed < L - 1 && blocks < 16ull * threads)
    blocks = saturatingMul(blocks, p.radix(p.levels[fixed++]));
  std::uint64_t blockSize = 1;
  for (int l = fixed; l < L; ++l) blockSize = saturatingMul(blockSize, p.radix(p.levels[l]));
  threads = static_cast<unsigned>(std::min<std::uint64_t>(threads, blocks));

  std::atomic<std::uint64_t> next{0};
  std::atomic<std::uint64_t> firstHitBlock{noHit};
  std::mutex mutex;  // guards the hit record and serialises progress calls
  std::uint64_t done = 0;
  std::uint64_t hitBlock = noHit;
  ChunkOutcome hitChunk;

  auto worker = [&] {
    for (;;) {
      if (stop.load(std::memory_order_relaxed)) return;
      const std::uint64_t index = next.fetch_add(1);
      if (index >= blocks || index > firstHitBlock.load()) return;
      ChunkOutcome o = runChunk(p, fixed, index, [&] {
        return stop.load(std::memory_order_relaxed) || firstHitBlock.load() < index;
      });
      if (o.abandoned) return;
      std::lock_guard lock(mutex);
      if (o.hit) {
        if (index < hitBlock) {
          hitBlock = index;
          hitChunk = std::move(o);
          std::uint64_t expected = firstHitBlock.load();
          while (index < expected && !firstHitBlock.compare_exchange_weak(expected, index)) {
          }
        }
        return;
      }
      done = saturatingAdd(done, blockSize);
      if (progress) progress(done);
    }
  };
  if (threads == 1) {
    worker();
  } else {
    std::vector<std::jthread> pool;
    for (unsigned t = 0; t < threads; ++t) pool.emplace_back(worker);
  }
  if (stop.load()) {
    result.outcome = BruteOutcome::Stopped;
    result.tested = done;
    return result;
  }
  if (hitBlock != noHit) {
    result = resultFromDigits(p, hitChunk.digits);
    result.tested = saturatingAdd(saturatingMul(hitBlock, blockSize), hitChunk.tested);
    return result;
  }
  result.outcome = BruteOutcome::Exhausted;
  result.tested = saturatingMul(blocks, blockSize);
  return result;
}

BruteResult bruteForceReference(const BruteInput& in, const std::atomic<bool>& stop) {
  BruteResult result;
  if (checkMaxAtGo(in.max) != Message::None) return result;
  const double max = in.max;
  const std::array<bool, slotCount> fromZero = fromZeroOf(in.repeated);
  std::array<double, slotCount> start{};
  std::array<bool, slotCount> inUse{};
  for (int k = 0; k < slotCount; ++k) {
    inUse[k] = k == 0 || k == firstProduct || in.molarMass[k] != 0;
    start[k] = inUse[k] ? (fromZero[k] ? 0.0 : 1.0) : max;
  }
  std::array<double, slotCount> c = start;
  const SlotValues& m = in.molarMass;
  std::uint64_t tested = 0;
  for (;;) {
    ++tested;
    double d = 0;
    for (int k = 0; k < firstProduct; ++k) d = d + m[k] * c[k];
    for (int k = firstProduct; k < slotCount; ++k) d = d - m[k] * c[k];
    if (std::fabs(d) < hitTolerance && !noReaction(in.repeated, c, inUse) &&
        balancesElements(in, c)) {
      result.outcome = BruteOutcome::Hit;
      result.c = c;
      result.tested = tested;
      return result;
    }
    int k = slotCount - 1;
    while (k >= 0 && c[k] + 1 > max) c[k] = start[k], --k;
    if (k < 0) break;
    c[k] += 1;
    if (k == 0 && stop.load(std::memory_order_relaxed)) {
      result.outcome = BruteOutcome::Stopped;
      result.tested = tested;
      return result;
    }
  }
  result.outcome = BruteOutcome::Exhausted;
  result.tested = tested;
  return result;
}

std::string groupedCount(double x, char decimalSeparator) {
  const char grouping = decimalSeparator == ',' ? '.' : ',';
  const std::string digits = formatPattern(x, "0");
  if (digits.empty()) return digits;
  const bool negative = digits[0] == '-';
  const std::string body = negative ? digits.substr(1) : digits;
  std::string out;
  for (std::size_t i = 0; i < body.size(); ++i) {
    if (i != 0 && (body.size() - i) % 3 == 0) out += grouping;
    out += body[i];
  }
  if (out == "0") out.clear();  // the pattern has only optional digits
  return (negative ? "-" : "") + out + decimalSeparator;
}

std::string compactCount(double x, int digits, char decimalSeparator) {
  // Trailing zeros of the mantissa are optional digits of the pattern.
  const int decimals = std::clamp(digits, 1, 17) - 1;
  return formatPattern(x, "0." + std::string(static_cast<std::size_t>(decimals), '#') + "e+00",
                       decimalSeparator);
}

std::string percentText(double share) {
  return formatPattern(share, "0%");
}

}  // namespace ionvestra::balance
