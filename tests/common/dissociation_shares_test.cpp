#include "common/dissociation_shares.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

namespace {

using ionvestra::acidCharge;
using ionvestra::dissociationShares;
using ionvestra::keepSharesFinite;
using ionvestra::termsCancel;

// Acetic acid at [H+] = 1.33e-3: the plain share K/(x + K) of the anion.
TEST(DissociationShares, OrdinaryRootGivesThePlainShares) {
  const auto share = dissociationShares({1.8e-5}, 1, 1.33e-3);
  EXPECT_NEAR(share[0], 1.33e-3 / (1.33e-3 + 1.8e-5), 1e-15);
  EXPECT_NEAR(share[1], 1.8e-5 / (1.33e-3 + 1.8e-5), 1e-15);
}

// x^4 at 1e100 is beyond a double: the shares still add up to 1.
TEST(DissociationShares, HugeRootStaysFinite) {
  const auto share = dissociationShares({1e-2, 1e-7, 1e-12, 1e-13}, 4, 1e100);
  double sum = 0;
  for (double s : share) {
    EXPECT_TRUE(std::isfinite(s));
    sum += s;
  }
  EXPECT_NEAR(sum, 1.0, 1e-15);
  EXPECT_NEAR(share[0], 1.0, 1e-15);
}

TEST(KeepSharesFinite, LeavesFiniteRowsAndMendsTheOthers) {
  std::array<double, 5> share = {0.25, 0.75};
  std::array<double, 5> amount = {0.025, 0.075};
  keepSharesFinite(share, amount, {1.8e-5}, 1, 5.4e-5, 0.1);
  EXPECT_EQ(share[0], 0.25);  // untouched, not recomputed
  EXPECT_EQ(amount[1], 0.075);

  const double nan = std::numeric_limits<double>::quiet_NaN();
  share = {nan, nan};
  amount = {nan, nan};
  keepSharesFinite(share, amount, {1.8e-5}, 1, 1.8e-5, 0.1);
  EXPECT_NEAR(share[0], 0.5, 1e-15);
  EXPECT_NEAR(amount[1], 0.05, 1e-15);
}

// A diprotic acid mostly as HA- at x = sqrt(K1·K2): the dominant charge is
// whole and the other species' terms are small and of opposite signs.
TEST(AcidCharge, DominantSpeciesCarriesTheWholeCharge) {
  const double x = std::sqrt(1e-4 * 1e-10);
  const auto charge = acidCharge(0.1, {1e-4, 1e-10}, x);
  EXPECT_EQ(charge.dominant, 1.0);
  EXPECT_EQ(charge.rest[1], 0.0);
  EXPECT_GT(charge.rest[0], 0.0);  // H2A carries one charge less
  EXPECT_LT(charge.rest[2], 0.0);  // A2- one more
  EXPECT_NEAR(charge.rest[0] + charge.rest[2], 0.0, 1e-15);
}

TEST(TermsCancel, WithinAMillionthOfTheLargest) {
  EXPECT_TRUE(termsCancel(std::array{1.0, -1.0, 1e-7}));
  EXPECT_FALSE(termsCancel(std::array{1.0, -1.0, 1e-5}));
  EXPECT_FALSE(termsCancel(std::array{std::numeric_limits<double>::infinity(), 1.0}));
}

}  // namespace
