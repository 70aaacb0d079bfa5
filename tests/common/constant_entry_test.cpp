#include "common/constant_entry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

namespace {

using ionvestra::mantissaFromPk;
using ionvestra::pkAfterMantissaKey;

struct ToPkCase {
  const char* name;
  const char* mantissa;
  const char* power;
  const char* pattern;
  const char* pK;  // nullptr: the pK box is left alone; "": emptied
};
constexpr ToPkCase kToPk[] = {
    {"three_decimals", "1.8", "-5", "0.000", "4.745"},
    {"two_decimals", "1.8", "-5", "0.00", "4.74"},
    {"empty_power_is_ten_to_zero", "2", "", "0.00", "-0.30"},
    {"fractional_power_counts_whole_part", "2", "1.5", "0.00", "-1.30"},
    {"power_still_being_typed", "1", "-", "0.00", "0.00"},
    {"empty_mantissa", "", "-5", "0.00", nullptr},
    {"lone_point", ".", "-5", "0.00", nullptr},
    // No constant: an earlier keystroke's pK stayed beside these.
    {"zero_mantissa", "0", "-5", "0.00", ""},
    {"negative_mantissa", "-1.8", "-5", "0.00", ""},
    {"overflowing_power", "1", "400", "0.00", ""},
    {"underflowing_power", "1", "-400", "0.00", ""},
};
class ToPk : public testing::TestWithParam<ToPkCase> {};
TEST_P(ToPk, FollowsMantissaAndPower) {
  const auto& p = GetParam();
  const auto pK = pkAfterMantissaKey(p.mantissa, p.power, p.pattern);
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

// What Calculate reads from a row: a negative or out-of-range K used to
// read as 0, "not given", which makes a first constant strong.
struct FromRowCase {
  const char* name;
  const char* mantissa;
  const char* power;
  ionvestra::ConstantProblem problem;
  double k;  // when there is no problem
};
using P = ionvestra::ConstantProblem;
constexpr FromRowCase kFromRow[] = {
    {"typed", "1.8", "-5", P::None, 1.8e-5},
    {"not_given", "", "-5", P::None, 0},
    {"zero_mantissa", "0", "-5", P::None, 0},
    {"negative", "-1.8", "-5", P::Negative, 0},
    {"negative_underflowing", "-1", "-400", P::Negative, 0},
    {"too_small", "1", "-400", P::OutOfRange, 0},
    {"below_normal_doubles", "1", "-310", P::OutOfRange, 0},
    {"too_large", "1", "999", P::OutOfRange, 0},
    {"pasted_huge_mantissa", "1e999", "", P::OutOfRange, 0},
    // A pasted mantissa too small for a double read as 0, "not given": the
    // acid was computed as strong, without a word.
    {"pasted_tiny_mantissa", "1e-400", "-5", P::OutOfRange, 0},
    {"pasted_tiny_mantissa_no_power", "2.5e-999", "", P::OutOfRange, 0},
    {"pasted_tiny_negative_mantissa", "-1e-400", "-5", P::Negative, 0},
    {"zero_with_exponent", "0e-400", "-5", P::None, 0},
    {"zero_decimals", "0.000", "-5", P::None, 0},
};
class FromRow : public testing::TestWithParam<FromRowCase> {};
TEST_P(FromRow, NeverPassesForNotGiven) {
  const auto& p = GetParam();
  const double k = ionvestra::constantFromRow(p.mantissa, p.power);
  EXPECT_EQ(ionvestra::constantProblem(k), p.problem);
  if (p.problem == P::None) {
    EXPECT_DOUBLE_EQ(k, p.k);
  }
}
INSTANTIATE_TEST_SUITE_P(Table, FromRow, testing::ValuesIn(kFromRow),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(ConstantEntry, PowerReadAsANumber) {
  EXPECT_DOUBLE_EQ(ionvestra::constantFromRow("2", 1.5), 20);
  EXPECT_EQ(ionvestra::constantProblem(ionvestra::constantFromRow("1", HUGE_VAL)),
            P::OutOfRange);
  EXPECT_EQ(ionvestra::constantFromRow("0", HUGE_VAL), 0.0);
  EXPECT_EQ(ionvestra::constantProblem(ionvestra::constantFromPkRow("400")), P::OutOfRange);
  EXPECT_EQ(ionvestra::constantProblem(ionvestra::constantFromPkRow("-400")), P::OutOfRange);
}

struct AgreeCase {
  const char* name;
  const char* mantissa;
  const char* power;
  const char* pK;
  bool agrees;
};
constexpr AgreeCase kAgree[] = {
    {"list_three_decimals", "1.754", "-05", "4.756", true},
    {"two_decimals", "1.754", "-05", "4.76", true},
    {"typed_mantissa", "1.8", "-5", "4.745", true},
    {"other_constant", "1.8", "-5", "9", false},
    {"empty_pk", "1.8", "-5", "", false},
    {"no_mantissa", "", "", "4.745", false},
};
class Agree : public testing::TestWithParam<AgreeCase> {};
TEST_P(Agree, ToTheDecimalsOfAWrittenPk) {
  const auto& p = GetParam();
  EXPECT_EQ(ionvestra::rowAgrees(p.mantissa, p.power, p.pK), p.agrees);
}
INSTANTIATE_TEST_SUITE_P(Table, Agree, testing::ValuesIn(kAgree),
                         [](const auto& i) { return std::string(i.param.name); });

// A "pk1=4.7" shorter than the five characters the loader cuts came as
// "4.7 p" and filled nothing, so Calculate took the named acid as strong.
// The list's pK is the number its text begins with, as a box is read.
TEST(ConstantEntry, ListPkIsTheNumberItsTextBeginsWith) {
  const std::pair<const char*, const char*> read[] = {
      {"4.756", "4.756"}, {"-3.00", "-3.00"}, {"11.41", "11.41"}, {"0", "0"},     {".5", ".5"},
      {"4.7 p", "4.7"},   {" 4.75", "4.75"},  {"4.7x5", "4.7"},   {"9 pk2", "9"},
  };
  for (const auto& [text, pK] : read) EXPECT_EQ(ionvestra::listedPk(text), pK) << text;
  // A blank value, the next key read as the value, garbage, a lone sign.
  for (const char* text : {"", " ", " pk2=", "abcde", "-", ".", "e5"})
    EXPECT_FALSE(ionvestra::listedPk(text).has_value()) << text;
}

TEST(ConstantEntry, UnreadListedRowsAreForgottenOneByOne) {
  ionvestra::UnreadListedRows rows;
  rows.mark(1);
  rows.mark(9);
  EXPECT_TRUE(rows.marked(1));
  EXPECT_FALSE(rows.marked(2));
  rows.forget(1);
  EXPECT_FALSE(rows.marked(1));
  EXPECT_TRUE(rows.marked(9));
  rows.forgetAll();
  EXPECT_FALSE(rows.marked(9));
}

TEST(ConstantEntry, RegionalSeparatorStandsInEveryWrittenText) {
  EXPECT_EQ(pkAfterMantissaKey("1.8", "-5", "0.00", ','), "4,74");
  const auto boxes = mantissaFromPk("4.756", ',');
  ASSERT_TRUE(boxes.has_value());
  EXPECT_EQ(boxes->mantissa, "1,754");
  EXPECT_EQ(boxes->exponent, "-05");
}

}  // namespace
