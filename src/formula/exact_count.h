#pragma once
// A count of atoms exactly as a formula writes it: a whole number of any
// length over a power of ten ("1.000000000000000000001" is
// 1000000000000000000001 / 10^21). A double keeps some 16 digits, so
// such a count reads as 1; the balancer checks a balance the doubles
// accept against these before it shows one.

#include <cstdint>
#include <string_view>
#include <vector>

namespace ionvestra::formula {

class ExactCount {
 public:
  // 0.
  ExactCount() = default;
  // A count no decimal writes ("1/3", "⅓"): every sum and product it
  // enters is unknown too, and the balancer keeps to the doubles there.
  [[nodiscard]] static ExactCount unknown();
  // A whole number of any size a double holds; `value` must be whole,
  // finite and not negative.
  [[nodiscard]] static ExactCount whole(double value);
  // Digits with at most one point ("24.9", ".5", "12"); unknown for any
  // other text.
  [[nodiscard]] static ExactCount read(std::string_view text);

  [[nodiscard]] bool known() const { return m_known; }
  [[nodiscard]] bool isWhole() const { return m_known && m_scale == 0; }
  // One less; the count must be known and at least 1.
  [[nodiscard]] ExactCount lessOne() const;
  // Digits after the point, no trailing zero among them.
  [[nodiscard]] int decimals() const { return m_scale; }
  // The count times 10^`decimals` (no fewer than it has) modulo `prime`
  // (below 2^63); the count must be known.
  [[nodiscard]] std::uint64_t residue(std::uint64_t prime, int decimals) const;

  ExactCount& operator+=(const ExactCount& other);
  friend ExactCount operator*(const ExactCount& a, const ExactCount& b);
  // Equal values, both known.
  friend bool operator==(const ExactCount& a, const ExactCount& b);

 private:
  // Adds `b`, which has as many decimals as this count.
  ExactCount& addAligned(const ExactCount& b);
  void multiplySmall(std::uint32_t factor);
  void scaleTo(int scale);
  void normalize();

  // Base 10^9, lowest first, no high zero limb: 0 is empty.
  std::vector<std::uint32_t> m_limbs;
  int m_scale = 0;  // decimals: the value is m_limbs / 10^m_scale, no trailing zero
  bool m_known = true;
};

}  // namespace ionvestra::formula
