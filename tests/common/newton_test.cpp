#include "common/newton.h"

#include <gtest/gtest.h>

#include <array>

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

// A start raised for a huge concentration overflowed the polynomial: the
// walk stopped at its start, and callers showed the start as the root.
TEST(Newton, OverflowAtTheStartIsNoRoot) {
  constexpr std::array<double, 7> sixthPowerMinusOne = {1, 0, 0, 0, 0, 0, -1};
  const auto out =
      newtonDescend([&](double x) { return evaluatePolynomial(sixthPowerMinusOne, x); }, 4e90);
  EXPECT_TRUE(out.overflowed);
  EXPECT_FALSE(out.converged());
}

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
