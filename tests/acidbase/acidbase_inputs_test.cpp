/*
 * Exercises checkInputs, which reads the fourteen entry boxes of the acid-base form, reports the
 * first failing check and hands back the boxes as they should then read. Each case is typed as a
 * flat array of fourteen texts, turned into EntryTexts by toEntry, checked with a kind and a step
 * count, and turned back by fromEntry so that every box can be compared with the table. One
 * parameterized test runs the table as an acid; two further tests check the numbers handed to the
 * solver and the decimal separator of rewritten boxes.
 */
#include "acidbase/acidbase_inputs.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace ionvestra::acidbase;

// Text1..Text14, as typed and as Calculate leaves them.
using Boxes = std::array<const char*, 14>;

// Box order is fixed: indices 0 and 1 are the concentration's mantissa and power, and row r takes
// indices 2 + 3r to 4 + 3r as mantissa, power and pK; row 1, for example, is indices 5, 6, 7,
// shown as Text6 to Text8.
EntryTexts toEntry(const Boxes& b) {
  EntryTexts e{b[0], b[1], {}};
  for (int r = 0; r < 4; ++r) e.rows[r] = {b[2 + 3 * r], b[3 + 3 * r], b[4 + 3 * r]};
  return e;
}
// The returned pointers point into `store`, so the caller's store must outlive the Boxes and stay
// unchanged while they are read.
Boxes fromEntry(const EntryTexts& e, std::array<std::string, 14>& store) {
  store[0] = e.concentrationMantissa;
  store[1] = e.concentrationPower;
  for (int r = 0; r < 4; ++r) {
    store[2 + 3 * r] = e.rows[r].mantissa;
    store[3 + 3 * r] = e.rows[r].power;
    store[4 + 3 * r] = e.rows[r].pK;
  }
  Boxes out{};
  for (int i = 0; i < 14; ++i) out[i] = store[i].c_str();
  return out;
}

// One table row: the number of dissociation steps passed to checkInputs, the texts as typed, the
// first error expected, and every box as it must read afterwards.
struct CheckCase {
  const char* name;
  int steps;
  Boxes typed;
  Error error;
  Boxes after;
};
// Each case traces a conversion or a refusal. In mantissa_and_power, K = 1.8e-5 gives pK 4.7447,
// written "4.74" into index 4. In pk_only, pK 4.75 gives 10^-4.75 = 1.778e-5, written "1.778" and
// "-05". In too_large_refused, row 0 already shows its pK "3.00" while row 1, with power 999, is
// refused and keeps its text.
constexpr CheckCase kChecks[] = {
    {"comma_and_rewrite",
     1,
     {"1,5", "-2", "", "", "", "", "", "", "", "", "", "", "", ""},
     Error::None,
     {"1.500", "-02", "", "", "", "", "", "", "", "", "", "", "", ""}},
    {"empty_power_is_ten_to_zero",
     1,
     {"25", "", "", "", "", "", "", "", "", "", "", "", "", ""},
     Error::None,
     {"2.500", "+01", "", "", "", "", "", "", "", "", "", "", "", ""}},
    {"no_concentration",
     1,
     {"", "-3", "1", "", "", "", "", "", "", "", "", "", "", ""},
     Error::ConcentrationNotPositive,
     {"", "", "1", "", "", "", "", "", "", "", "", "", "", ""}},
    {"negative_concentration",
     1,
     {"-1", "", "", "", "", "", "", "", "", "", "", "", "", ""},
     Error::ConcentrationNotPositive,
     {"", "", "", "", "", "", "", "", "", "", "", "", "", ""}},
    // An overflowing concentration used to be formatted as it came, then
    // was refused as "null or negative"; it is too large, and stays typed.
    {"concentration_beyond_range",
     1,
     {"1", "400", "", "", "", "", "", "", "", "", "", "", "", ""},
     Error::ConcentrationTooLarge,
     {"1", "400", "", "", "", "", "", "", "", "", "", "", "", ""}},
    // Below a double's normal range a typed concentration has lost digits
    // (4.9e-324 read as 4.941e-324): refused as a constant of that size is,
    // the boxes keeping what was typed.
    {"concentration_below_the_normal_range",
     1,
     {"4.9", "-324", "", "", "", "", "", "", "", "", "", "", "", ""},
     Error::ConcentrationOutOfRange,
     {"4.9", "-324", "", "", "", "", "", "", "", "", "", "", "", ""}},
    {"concentration_of_a_subnormal_strong_acid",
     1,
     {"1", "-310", "", "", "", "", "", "", "", "", "", "", "", ""},
     Error::ConcentrationOutOfRange,
     {"1", "-310", "", "", "", "", "", "", "", "", "", "", "", ""}},
    {"concentration_below_a_double",
     1,
     {"1", "-400", "", "", "", "", "", "", "", "", "", "", "", ""},
     Error::ConcentrationOutOfRange,
     {"1", "-400", "", "", "", "", "", "", "", "", "", "", "", ""}},
    {"concentration_at_the_normal_range",
     1,
     {"2.3", "-308", "", "", "", "", "", "", "", "", "", "", "", ""},
     Error::None,
     {"2.300", "-308", "", "", "", "", "", "", "", "", "", "", "", ""}},
    {"only_comma_of_a_pk_box",
     1,
     {"1", "", "", "", "1,2,5", "", "", "", "", "", "", "", "", ""},
     Error::None,
     {"1.000", "+00", "6.310", "-02", "1.2,5", "", "", "", "", "", "", "", "", ""}},
    {"stray_power_dropped",
     1,
     {"1", "", "", "", "", "", "-3", "", "", "", "", "", "", ""},
     Error::None,
     {"1.000", "+00", "", "", "", "", "", "", "", "", "", "", "", ""}},
    {"mismatch_empties_nothing",
     1,
     {"1", "", "", "", "", "", "-3", "2", "", "", "", "", "", ""},
     Error::TypeMismatch,
     {"1.000", "+00", "", "", "", "", "-3", "2", "", "", "", "", "", ""}},
    {"diprotic_asks_only_second",
     2,
     {"1", "", "", "", "", "", "", "", "", "", "", "", "", ""},
     Error::DiproticSecondMissing,
     {"1.000", "+00", "", "", "", "", "", "", "", "", "", "", "", ""}},
    {"diprotic_strong_first_step",
     2,
     {"1", "", "", "", "", "1.2", "-2", "", "", "", "", "", "", ""},
     Error::None,
     {"1.000", "+00", "", "", "", "1.2", "-2", "1.92", "", "", "", "", "", ""}},
    {"triprotic_keeps_stray_power",
     3,
     {"1", "", "1", "", "", "1", "", "", "1", "", "", "", "-7", ""},
     Error::None,
     {"1.000", "+00", "1", "", "0.00", "1", "", "0.00", "1", "", "0.00", "", "-7", ""}},
    {"tetraprotic_never_mismatches",
     4,
     {"1", "", "", "", "", "1", "", "", "", "", "", "1", "", ""},
     Error::TetraproticFirstMissing,
     {"1.000", "+00", "", "", "", "1", "", "0.00", "", "", "", "1", "", "0.00"}},
    {"mantissa_and_power",
     1,
     {"1", "", "1.8", "-5", "", "", "", "", "", "", "", "", "", ""},
     Error::None,
     {"1.000", "+00", "1.8", "-5", "4.74", "", "", "", "", "", "", "", "", ""}},
    {"pk_only",
     1,
     {"1", "", "", "", "4.75", "", "", "", "", "", "", "", "", ""},
     Error::None,
     {"1.000", "+00", "1.778", "-05", "4.75", "", "", "", "", "", "", "", "", ""}},
    {"mantissa_wins_over_pk",
     1,
     {"1", "", "1.8", "-5", "9", "", "", "", "", "", "", "", "", ""},
     Error::None,
     {"1.000", "+00", "1.8", "-5", "4.74", "", "", "", "", "", "", "", "", ""}},
    {"zero_mantissa_is_strong",
     1,
     {"1", "", "0", "", "3.1", "", "", "", "", "", "", "", "", ""},
     Error::None,
     {"1.000", "+00", "0", "", "3.1", "", "", "", "", "", "", "", "", ""}},
    // A pasted negative mantissa went into the solver as a negative K, and
    // later counted as not given: a monoprotic acid then came out strong.
    {"negative_mantissa_refused",
     3,
     {"1", "", "-1.8", "-5", "7", "1", "", "", "1", "", "", "", "", ""},
     Error::NegativeConstant,
     {"1.000", "+00", "-1.8", "-5", "7", "1", "", "0.00", "1", "", "0.00", "", "", ""}},
    {"negative_mantissa_is_not_strong",
     1,
     {"1", "-1", "-1.8", "-5", "", "", "", "", "", "", "", "", "", ""},
     Error::NegativeConstant,
     {"1.000", "-01", "-1.8", "-5", "", "", "", "", "", "", "", "", "", ""}},
    // Too small for a double, K read as 0: not given, so strong (pH 1.000).
    {"too_small_is_not_strong",
     1,
     {"1", "-1", "1", "-400", "", "", "", "", "", "", "", "", "", ""},
     Error::ConstantOutOfRange,
     {"1.000", "-01", "1", "-400", "", "", "", "", "", "", "", "", "", ""}},
    {"too_large_refused",
     2,
     {"1", "-1", "1", "-3", "", "1", "999", "", "", "", "", "", "", ""},
     Error::ConstantOutOfRange,
     {"1.000", "-01", "1", "-3", "3.00", "1", "999", "", "", "", "", "", "", ""}},
    {"pk_too_large_refused",
     1,
     {"1", "-1", "", "", "400", "", "", "", "", "", "", "", "", ""},
     Error::ConstantOutOfRange,
     {"1.000", "-01", "", "", "400", "", "", "", "", "", "", "", "", ""}},
    {"pk_too_small_refused",
     4,
     {"1", "-1", "1", "-2", "", "1", "-4", "", "1", "-6", "", "", "", "-400"},
     Error::ConstantOutOfRange,
     {"1.000", "-01", "1", "-2", "2.00", "1", "-4", "4.00", "1", "-6", "6.00", "", "", "-400"}},
};

class Check : public testing::TestWithParam<CheckCase> {};
// All fourteen boxes are compared, not only the error, because a refused check must leave exactly
// the boxes the table lists; the message names the box as Text1 to Text14.
TEST_P(Check, FirstFailingCheckAndBoxesLeft) {
  const auto& p = GetParam();
  // The table always runs as an acid; Kind::Base is covered by HandsOverConstantsAsRead.
  const Checked out = checkInputs(toEntry(p.typed), Kind::Acid, p.steps);
  EXPECT_EQ(out.error, p.error);
  std::array<std::string, 14> store;
  const Boxes after = fromEntry(out.boxes, store);
  // The index is shifted by one so a failure names the same box the table comment calls Text1 to
  // Text14.
  for (int i = 0; i < 14; ++i) EXPECT_STREQ(after[i], p.after[i]) << "Text" << i + 1;
}
INSTANTIATE_TEST_SUITE_P(Table, Check, testing::ValuesIn(kChecks),
                         [](const auto& i) { return std::string(i.param.name); });

// The figures handed to the solver, for a base of two steps. "1,5" with power "-2" reads 0.015, so
// a comma is accepted as the decimal point here too. Row 0 has only a pK, 4.75, so K is derived as
// 10^-4.75 and is compared to within 1e-8. Row 1 is read directly as 6.3e-8. Row 2 lies beyond the
// two steps and comes through as 0.
TEST(Check, HandsOverConstantsAsRead) {
  const Checked out =
      checkInputs(toEntry({"1,5", "-2", "", "", "4.75", "6.3", "-8", "", "", "", "", "", "", ""}),
                  Kind::Base, 2);
  ASSERT_EQ(out.error, Error::None);
  EXPECT_EQ(out.input.kind, Kind::Base);
  EXPECT_EQ(out.input.steps, 2);
  EXPECT_DOUBLE_EQ(out.input.concentration, 0.015);
  EXPECT_NEAR(out.input.k[0], 1.778e-5, 1e-8);
  EXPECT_DOUBLE_EQ(out.input.k[1], 6.3e-8);
  EXPECT_EQ(out.input.k[2], 0.0);
}

// The concentration is rewritten as formatted; a constant row always with
// a point, so that the next key in the row reads what it shows (a
// mantissa "6,310" read as 6 at a key in the power box).
TEST(Check, RewrittenBoxesCarryTheRegionalSeparatorButRowsAPoint) {
  // The fourth argument is the regional separator. The concentration is rewritten with it, as
  // "1,500". A row's rewritten mantissa keeps a point: row 1's pK 8.2 gives 10^-8.2 = 6.310e-9,
  // shown as "6.310" and "-09".
  const Checked out =
      checkInputs(toEntry({"1,5", "-2", "1.8", "-5", "", "", "", "8.2", "", "", "", "", "", ""}),
                  Kind::Acid, 2, ',');
  EXPECT_EQ(out.boxes.concentrationMantissa, "1,500");
  EXPECT_EQ(out.boxes.rows[0].pK, "4.74");
  EXPECT_EQ(out.boxes.rows[1].mantissa, "6.310");
  EXPECT_EQ(out.boxes.rows[1].power, "-09");
}

}  // namespace
