#include "common/newton.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

namespace {

using ionvestra::evaluatePolynomial;
using ionvestra::newtonDescend;
using ionvestra::ValueAndSlope;

TEST(Newton, WalksDownToTheRoot) {
  constexpr std::array<double, 3> xSquaredMinusTwo = {1, 0, -2};
  const auto out =
      newtonDescend([&](double x) { return evaluatePolynomial(xSquaredMinusTwo, x); }, 10);
  EXPECT_DOUBLE_EQ(out.x, std::sqrt(2.0));
  EXPECT_FALSE(out.capped);
  EXPECT_TRUE(out.converged());
}

// A start raised for a huge concentration overflowed the polynomial and
// the walk stopped there; the step is now formed from f/x^n, so the walk
// goes on down to the root.
TEST(Newton, StartBeyondTheRangeWalksDownToTheRoot) {
  constexpr std::array<double, 7> sixthPowerMinusOne = {1, 0, 0, 0, 0, 0, -1};
  const auto out =
      newtonDescend([&](double x) { return evaluatePolynomial(sixthPowerMinusOne, x); }, 4e90);
  EXPECT_TRUE(out.converged());
  EXPECT_DOUBLE_EQ(out.x, 1.0);
}

// Values that cannot be formed at all (coefficients beyond a double's
// range) are no root: the start would otherwise pass for one.
TEST(Newton, OverflowIsNoRoot) {
  const std::array<double, 3> overflowed = {1, HUGE_VAL, -1};
  const auto out = newtonDescend([&](double x) { return evaluatePolynomial(overflowed, x); }, 10);
  EXPECT_TRUE(out.overflowed);
  EXPECT_FALSE(out.converged());
}

// The stop test was a step below 1e-20 alone: below about 1e-19 every
// step is smaller, so the walk stopped far above a tiny root.
struct TinyRootCase {
  const char* name;
  double root;
};
constexpr TinyRootCase kTinyRoots[] = {
    {"root_1e_15", 1e-15}, {"root_1e_20", 1e-20}, {"root_1e_30", 1e-30}, {"root_1e_100", 1e-100}};
class TinyRoot : public testing::TestWithParam<TinyRootCase> {};
TEST_P(TinyRoot, WalkReachesIt) {
  const double r = GetParam().root;
  // (x - r)(x + 1) = x^2 + (1 - r)x - r, walked down from 10.
  const std::array<double, 3> poly = {1, 1 - r, -r};
  const auto out = newtonDescend([&](double x) { return evaluatePolynomial(poly, x); }, 10);
  EXPECT_TRUE(out.converged());
  EXPECT_NEAR(out.x / r, 1.0, 1e-12);
}
INSTANTIATE_TEST_SUITE_P(Table, TinyRoot, testing::ValuesIn(kTinyRoots),
                         [](const auto& i) { return std::string(i.param.name); });

// A flat spot gave an infinite step, and the stop test never held on NaN:
// the window hung.
TEST(Newton, FlatSpotKeepsX) {
  const auto out = newtonDescend([](double) { return ValueAndSlope{1.0, 0.0}; }, 3.0);
  EXPECT_EQ(out.x, 3.0);
  EXPECT_FALSE(out.capped);
  EXPECT_FALSE(out.converged());
}

TEST(Newton, EndlessDescentIsCapped) {
  // exp(x) has no root: every step lowers x by exactly 1.
  const auto out = newtonDescend(
      [](double x) {
        return ValueAndSlope{std::exp(x), std::exp(x)};
      },
      0.0, 1e-20, 50);
  EXPECT_TRUE(out.capped);
  EXPECT_FALSE(out.converged());
  EXPECT_EQ(out.x, -50.0);
}

}  // namespace
