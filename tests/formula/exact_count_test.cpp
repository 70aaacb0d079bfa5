// Exact counts against 128-bit integer arithmetic on the same digits, and
// a few values worked out by hand.

#include "formula/exact_count.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

using ionvestra::formula::ExactCount;
using Whole = unsigned __int128;

std::string digitsOf(Whole v) {
  std::string s;
  do {
    s.insert(s.begin(), static_cast<char>('0' + static_cast<int>(v % 10)));
    v /= 10;
  } while (v != 0);
  return s;
}

// `v` / 10^decimals written out, the point where it falls.
std::string decimalText(Whole v, int decimals) {
  std::string s = digitsOf(v);
  if (decimals == 0) return s;
  if (s.size() <= static_cast<std::size_t>(decimals))
    s.insert(0, static_cast<std::size_t>(decimals) + 1 - s.size(), '0');
  s.insert(s.size() - static_cast<std::size_t>(decimals), ".");
  return s;
}

Whole power10(int k) {
  Whole p = 1;
  while (k-- > 0) p *= 10;
  return p;
}

// Random values of up to 18 digits with up to 12 decimals: products and
// sums stay within 128 bits, scaled to a common point.
TEST(ExactCount, AgreesWithWideIntegers) {
  std::mt19937_64 rng(4417);
  for (int round = 0; round < 2000; ++round) {
    const Whole a = rng() % 1000000000000000000ull;
    const Whole b = rng() % (round % 3 == 0 ? 100ull : 1000000000000000000ull);
    const int da = static_cast<int>(rng() % 13);
    const int db = static_cast<int>(rng() % 13);
    const ExactCount x = ExactCount::read(decimalText(a, da));
    const ExactCount y = ExactCount::read(decimalText(b, db));
    ASSERT_TRUE(x.known());
    EXPECT_EQ(x * y, ExactCount::read(decimalText(a * b, da + db))) << round;
    const int d = std::max(da, db);
    ExactCount sum = x;
    sum += y;
    EXPECT_EQ(sum, ExactCount::read(decimalText(a * power10(d - da) + b * power10(d - db), d)))
        << round;
    EXPECT_EQ(x == y, a * power10(d - da) == b * power10(d - db)) << round;
    EXPECT_EQ(x.isWhole(), a % power10(da) == 0) << round;
    const std::uint64_t prime = 0x1FFFFFFFFFFFFFFFull;
    EXPECT_EQ(x.residue(prime, 20), static_cast<std::uint64_t>(a * power10(20 - da) % prime))
        << round;
    if (da == 0 && a >= 1) {
      EXPECT_EQ(x.lessOne(), ExactCount::read(digitsOf(a - 1))) << round;
    }
  }
}

TEST(ExactCount, KeepsWhatADoubleLoses) {
  const ExactCount nearlyOne = ExactCount::read("1.000000000000000000001");
  EXPECT_FALSE(nearlyOne == ExactCount::whole(1));
  EXPECT_FALSE(nearlyOne.isWhole());
  EXPECT_EQ(nearlyOne * ExactCount::read("1000000000000000000000"),
            ExactCount::read("1000000000000000000001"));
  // Trailing zeros and a bare point change nothing.
  EXPECT_EQ(ExactCount::read("2.500"), ExactCount::read("2.5"));
  EXPECT_EQ(ExactCount::read("3."), ExactCount::whole(3));
  EXPECT_EQ(ExactCount::read(".5") * ExactCount::whole(2), ExactCount::whole(1));
  // A double's whole value, however large: 2^100 and 2^53 + 2.
  EXPECT_EQ(ExactCount::whole(0x1p100), ExactCount::read("1267650600228229401496703205376"));
  EXPECT_EQ(ExactCount::whole(9007199254740994.0), ExactCount::read("9007199254740994"));
  EXPECT_EQ(ExactCount::whole(0), ExactCount());
  // Whatever no decimal writes stays unknown, and so does all it enters.
  for (const char* text : {"1/3", "\xC2\xBD", "", ".", "1.2.3", "12a"})
    EXPECT_FALSE(ExactCount::read(text).known()) << text;
  ExactCount sum = ExactCount::whole(2);
  sum += ExactCount::unknown();
  EXPECT_FALSE(sum.known());
  EXPECT_FALSE((ExactCount::unknown() * ExactCount::whole(2)).known());
  EXPECT_FALSE(ExactCount::unknown() == ExactCount::unknown());
}

}  // namespace
