/*
 * Checks the Davies activity coefficient for a table of ionic strengths and charges with default
 * parameters to within 1e-7, and that zero parameters are replaced by defaults.
 */
#include "common/davies.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using ionvestra::daviesGamma;
using ionvestra::DaviesParameters;

struct DaviesCase {
  const char* name;
  double ionicStrength;
  int charge;
  double gamma;
};
// Zero ionic strength gives exactly 1, a negative strength gives its magnitude's value, and charge
// 2 at 0.1 falls well below charge 1.
constexpr DaviesCase kDavies[] = {
    {"zero", 0.0, 1, 1.0},
    {"dilute", 0.01, 1, 0.9020991},
    {"tenth", 0.1, 1, 0.7815939},
    {"half", 0.5, 1, 0.7336946},
    {"tenth_divalent", 0.1, 2, 0.3731855},
    {"negative_taken_by_magnitude", -0.1, 1, 0.7815939},
};
class Davies : public testing::TestWithParam<DaviesCase> {};
TEST_P(Davies, DefaultParameters) {
  const auto& p = GetParam();
  EXPECT_NEAR(daviesGamma(p.ionicStrength, {}, p.charge), p.gamma, 1e-7);
}
INSTANTIATE_TEST_SUITE_P(Table, Davies, testing::ValuesIn(kDavies),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(Davies, ZeroParameterTakesDefault) {
  const DaviesParameters p = ionvestra::daviesOrDefaults(0, 2, 0);
  EXPECT_EQ(p.a, 0.509);
  EXPECT_EQ(p.b, 2.0);
  EXPECT_EQ(p.c, 0.3);
}

}  // namespace
