/*
 * Holds a count exactly as a base-10^9 limb vector, lowest limb first, over 10^m_scale, plus a
 * known flag that unknown() clears and that every sum and product passes on. read() takes the
 * limbs from written digits and whole() from a double's mantissa and power of two. += and * bring
 * both sides to one scale and carry between limbs. Every result ends in normalize(), so equal
 * values share limbs and scale, which is all operator== compares. residue() reduces a count modulo
 * a prime.
 */
#include "formula/exact_count.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "formula/char_class.h"

namespace ionvestra::formula {

namespace {

// One limb times another stays below 10^18, which fits in 64 bits; kPowersOfTen runs from 10^0 to
// 10^9.
constexpr std::uint32_t kBase = 1000000000;
constexpr std::uint32_t kPowersOfTen[] = {1,      10,      100,      1000,      10000,
                                          100000, 1000000, 10000000, 100000000, kBase};

}  // namespace

ExactCount ExactCount::unknown() {
  ExactCount c;
  c.m_known = false;
  return c;
}

ExactCount ExactCount::whole(double value) {
  ExactCount c;
  // The negated test also catches NaN; anything below 1 leaves the empty limbs, that is 0.
  if (!(value >= 1)) return c;
  // value = mantissa * 2^shift with a 53-bit whole mantissa.
  int exponent = 0;
  const double fraction = std::frexp(value, &exponent);
  // frexp gives a fraction in [0.5, 1), so this mantissa is whole and below 2^53. For 6: fraction
  // 0.75, exponent 3, mantissa 3·2^51, shift -50, then 6 after the right shift.
  auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
  int shift = exponent - 53;
  if (shift < 0) mantissa >>= -shift, shift = 0;
  // A mantissa below 2^53 always leaves the top limb 0, which normalize drops.
  c.m_limbs = {static_cast<std::uint32_t>(mantissa % kBase),
               static_cast<std::uint32_t>(mantissa / kBase % kBase),
               static_cast<std::uint32_t>(mantissa / kBase / kBase)};
  // Shifting by at most 16 bits a step keeps the factor within uint32_t.
  for (; shift > 0; shift -= 16) c.multiplySmall(1u << std::min(shift, 16));
  c.normalize();
  return c;
}

ExactCount ExactCount::read(std::string_view text) {
  ExactCount c;
  std::string digits;
  bool point = false;
  for (const char ch : text) {
    // A second point is not a digit, so it falls through to unknown.
    if (ch == '.' && !point) {
      point = true;
    } else if (isDigit(ch)) {
      digits += ch;
      // "24.9" gives the digits "249" with scale 1.
      if (point) ++c.m_scale;
    } else {
      return unknown();
    }
  }
  // "" or "." alone has no digits.
  if (digits.empty()) return unknown();
  // Nine digits a limb, from the last.
  for (std::size_t end = digits.size(); end > 0;) {
    const std::size_t begin = end > 9 ? end - 9 : 0;
    std::uint32_t limb = 0;
    for (std::size_t i = begin; i < end; ++i)
      limb = limb * 10 + static_cast<std::uint32_t>(digits[i] - '0');
    c.m_limbs.push_back(limb);
    end = begin;
  }
  c.normalize();
  return c;
}

ExactCount ExactCount::lessOne() const {
  ExactCount c = *this;
  if (!m_known || m_limbs.empty()) return unknown();
  // 10^scale taken from the limbs.
  const std::size_t limb = static_cast<std::size_t>(m_scale) / 9;
  if (limb >= c.m_limbs.size()) return unknown();
  // 10^scale lies in limb scale/9 as 10^(scale%9): 2.5, held as {25} with scale 1, loses 10 from
  // limb 0 and becomes 15, that is 1.5.
  std::uint32_t borrow = kPowersOfTen[m_scale % 9];
  for (std::size_t i = limb; i < c.m_limbs.size() && borrow != 0; ++i) {
    if (c.m_limbs[i] >= borrow) {
      c.m_limbs[i] -= borrow;
      borrow = 0;
    } else {
      c.m_limbs[i] = c.m_limbs[i] + kBase - borrow;
      borrow = 1;
    }
  }
  // A borrow left over means the count was below 1.
  if (borrow != 0) return unknown();
  c.normalize();
  return c;
}

std::uint64_t ExactCount::residue(std::uint64_t prime, int decimals) const {
  using Wide = unsigned __int128;
  std::uint64_t r = 0;
  for (std::size_t i = m_limbs.size(); i-- > 0;)
    r = static_cast<std::uint64_t>((Wide{r} * kBase + m_limbs[i]) % prime);
  // One 10 for each missing decimal puts counts of different scales over the same denominator.
  for (int k = m_scale; k < decimals; ++k) r = static_cast<std::uint64_t>(Wide{r} * 10 % prime);
  return r;
}

ExactCount& ExactCount::operator+=(const ExactCount& other) {
  if (!m_known || !other.m_known) return *this = unknown();
  if (other.m_limbs.empty()) return *this;
  // A whole count below 10^9, as nearly every atom adds: in place, without
  // a copy scaled first. It leaves the decimals as they are.
  if (other.m_scale == 0 && other.m_limbs.size() == 1 && m_scale < 9) {
    // The whole count is shifted past this count's decimals: {15} with scale 1 (1.5) plus 2 adds
    // 20, giving 35, that is 3.5. The last decimal digit is untouched, so no normalize is needed.
    std::uint64_t carry = std::uint64_t{other.m_limbs[0]} * kPowersOfTen[m_scale];
    for (std::size_t i = 0; carry != 0; ++i) {
      if (i == m_limbs.size()) m_limbs.push_back(0);
      const std::uint64_t t = m_limbs[i] + carry;
      m_limbs[i] = static_cast<std::uint32_t>(t % kBase);
      carry = t / kBase;
    }
    return *this;
  }
  // Only a term with fewer decimals than this count is copied, to be
  // scaled: the atom list of a long formula adds one at every atom.
  if (other.m_scale < m_scale) {
    ExactCount b = other;
    b.scaleTo(m_scale);
    return addAligned(b);
  }
  // Otherwise this count takes the other's decimals in place, and no copy is made.
  scaleTo(other.m_scale);
  return addAligned(other);
}

ExactCount& ExactCount::addAligned(const ExactCount& b) {
  if (m_limbs.size() < b.m_limbs.size()) m_limbs.resize(b.m_limbs.size(), 0);
  std::uint32_t carry = 0;
  for (std::size_t i = 0; i < m_limbs.size(); ++i) {
    // The sum stays below 2·10^9 + 1, well within uint32_t.
    std::uint32_t sum = m_limbs[i] + carry + (i < b.m_limbs.size() ? b.m_limbs[i] : 0);
    carry = sum >= kBase ? 1 : 0;
    m_limbs[i] = sum - carry * kBase;
  }
  if (carry != 0) m_limbs.push_back(carry);
  normalize();
  return *this;
}

ExactCount operator*(const ExactCount& a, const ExactCount& b) {
  if (!a.m_known || !b.m_known) return ExactCount::unknown();
  ExactCount c;
  // Zero times any known count is a known 0.
  if (a.m_limbs.empty() || b.m_limbs.empty()) return c;
  // Two counts below 10^9 each, as nearly every product is: no long
  // multiplication.
  if (a.m_limbs.size() == 1 && b.m_limbs.size() == 1) {
    const std::uint64_t t = std::uint64_t{a.m_limbs[0]} * b.m_limbs[0];
    c.m_limbs.push_back(static_cast<std::uint32_t>(t % kBase));
    if (t >= kBase) c.m_limbs.push_back(static_cast<std::uint32_t>(t / kBase));
    c.m_scale = a.m_scale + b.m_scale;
    c.normalize();
    return c;
  }
  std::vector<std::uint64_t> wide(a.m_limbs.size() + b.m_limbs.size(), 0);
  for (std::size_t i = 0; i < a.m_limbs.size(); ++i) {
    std::uint64_t carry = 0;
    for (std::size_t j = 0; j < b.m_limbs.size(); ++j) {
      // Below 10^18 + 2 * 10^9: no overflow.
      const std::uint64_t t = wide[i + j] + std::uint64_t{a.m_limbs[i]} * b.m_limbs[j] + carry;
      wide[i + j] = t % kBase;
      carry = t / kBase;
    }
    wide[i + b.m_limbs.size()] += carry;
  }
  // This pass carries those columns into their neighbours.
  std::uint64_t carry = 0;
  for (std::uint64_t& limb : wide) {
    limb += carry;
    carry = limb / kBase;
    limb %= kBase;
  }
  c.m_limbs.assign(wide.begin(), wide.end());
  c.m_scale = a.m_scale + b.m_scale;
  c.normalize();
  return c;
}

bool operator==(const ExactCount& a, const ExactCount& b) {
  // An unknown count equals nothing, itself included.
  return a.m_known && b.m_known && a.m_scale == b.m_scale && a.m_limbs == b.m_limbs;
}

void ExactCount::multiplySmall(std::uint32_t factor) {
  std::uint64_t carry = 0;
  for (std::uint32_t& limb : m_limbs) {
    const std::uint64_t t = std::uint64_t{limb} * factor + carry;
    limb = static_cast<std::uint32_t>(t % kBase);
    carry = t / kBase;
  }
  while (carry != 0) {
    m_limbs.push_back(static_cast<std::uint32_t>(carry % kBase));
    carry /= kBase;
  }
}

// The same value written with `scale` decimals, no fewer than it has.
void ExactCount::scaleTo(int scale) {
  if (m_limbs.empty()) {
    m_scale = scale;
    return;
  }
  const int more = scale - m_scale;
  // Whole groups of nine decimals become zero limbs at the bottom, and the rest is a
  // multiplication by 10^(more%9); `scale` must not be below m_scale.
  m_limbs.insert(m_limbs.begin(), static_cast<std::size_t>(more / 9), 0);
  multiplySmall(kPowersOfTen[more % 9]);
  m_scale = scale;
}

// No high zero limb and no trailing zero decimal, so that equal values
// have equal digits and a whole one has no decimals.
void ExactCount::normalize() {
  while (!m_limbs.empty() && m_limbs.back() == 0) m_limbs.pop_back();
  if (m_limbs.empty()) {
    m_scale = 0;
    return;
  }
  // Whole zero limbs of decimals go first, so the lowest limb is nonzero below.
  while (m_scale >= 9 && m_limbs.front() == 0) {
    m_limbs.erase(m_limbs.begin());
    m_scale -= 9;
  }
  int zeros = 0;
  while (zeros < std::min(m_scale, 8) && m_limbs.front() % kPowersOfTen[zeros + 1] == 0) ++zeros;
  if (zeros == 0) return;
  // Divide by 10^zeros, from the top limb down.
  const std::uint32_t divisor = kPowersOfTen[zeros];
  std::uint64_t rest = 0;
  for (std::size_t i = m_limbs.size(); i-- > 0;) {
    const std::uint64_t t = rest * kBase + m_limbs[i];
    m_limbs[i] = static_cast<std::uint32_t>(t / divisor);
    rest = t % divisor;
  }
  m_scale -= zeros;
  while (!m_limbs.empty() && m_limbs.back() == 0) m_limbs.pop_back();
}

}  // namespace ionvestra::formula
