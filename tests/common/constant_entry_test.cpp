#include "common/constant_entry.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using ionvestra::mantissaFromPk;
using ionvestra::pkFromMantissa;

struct ToPkCase {
  const char* name;
  const char* mantissa;
  const char* power;
  const char* pattern;
  const char* pK;  // nullptr: the pK box is left alone
};
constexpr ToPkCase kToPk[] = {
    {"three_decimals", "1.8", "-5", "0.000", "4.745"},
    {"two_decimals", "1.8", "-5", "0.00", "4.74"},
    {"empty_power_is_ten_to_zero", "2", "", "0.00", "-0.30"},
    {"fractional_power_counts_whole_part", "2", "1.5", "0.00", "-1.30"},
    {"power_still_being_typed", "1", "-", "0.00", "0.00"},
    {"empty_mantissa", "", "-5", "0.00", nullptr},
    {"zero_mantissa", "0", "-5", "0.00", nullptr},
    {"lone_point", ".", "-5", "0.00", nullptr},
    // A pasted negative mantissa has no logarithm: the pK stays as it was.
    {"negative_mantissa", "-1.8", "-5", "0.00", nullptr},
    {"overflowing_power", "1", "400", "0.00", nullptr},
    {"underflowing_power", "1", "-400", "0.00", nullptr},
};
class ToPk : public testing::TestWithParam<ToPkCase> {};
TEST_P(ToPk, FollowsMantissaAndPower) {
  const auto& p = GetParam();
  const auto pK = pkFromMantissa(p.mantissa, p.power, p.pattern);
  if (p.pK == nullptr) {
    EXPECT_FALSE(pK.has_value()) << *pK;
  } else {
    ASSERT_TRUE(pK.has_value());
    EXPECT_EQ(*pK, p.pK);
  }
}
INSTANTIATE_TEST_SUITE_P(Table, ToPk, testing::ValuesIn(kToPk),
                         [](const auto& i) { return std::string(i.param.name); });

struct FromPkCase {
  const char* name;
  const char* pK;
  const char* mantissa;  // nullptr: mantissa and power are left alone
  const char* power;
};
constexpr FromPkCase kFromPk[] = {
    {"acetic", "4.756", "1.754", "-05"},
    {"negative_pk", "-3", "1.000", "+03"},
    {"lone_minus", "-", "1.000", "+00"},
    {"empty", "", "1.000", "+00"},
    {"two_digit_exponent_edge", "99.4", "3.981", "-100"},
    // Cutting the last three characters lost the sign here ("100").
    {"three_digit_exponent", "100", "1.000", "-100"},
    {"three_digit_positive", "-150", "1.000", "+150"},
    {"overflow", "-400", nullptr, nullptr},
};
class FromPk : public testing::TestWithParam<FromPkCase> {};
TEST_P(FromPk, GivesMantissaAndPower) {
  const auto& p = GetParam();
  const auto boxes = mantissaFromPk(p.pK);
  if (p.mantissa == nullptr) {
    EXPECT_FALSE(boxes.has_value());
  } else {
    ASSERT_TRUE(boxes.has_value());
    EXPECT_EQ(boxes->mantissa, p.mantissa);
    EXPECT_EQ(boxes->exponent, p.power);
  }
}
INSTANTIATE_TEST_SUITE_P(Table, FromPk, testing::ValuesIn(kFromPk),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(ConstantEntry, RegionalSeparatorStandsInEveryWrittenText) {
  EXPECT_EQ(pkFromMantissa("1.8", "-5", "0.00", ','), "4,74");
  const auto boxes = mantissaFromPk("4.756", ',');
  ASSERT_TRUE(boxes.has_value());
  EXPECT_EQ(boxes->mantissa, "1,754");
  EXPECT_EQ(boxes->exponent, "-05");
}

}  // namespace
