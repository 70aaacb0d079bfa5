/*
 * Table-driven tests of the concentration helpers: how a box's number is formatted by its bounds,
 * which typed keys a number box lets through, and the single relations between concentrations,
 * masses and volumes. Each table of cases feeds one parameterized suite, and each suite is
 * instantiated with the case's `name` as the test name, so those names must stay unique and usable
 * as test names. In the relations table a NaN expectation stands for a relation that gives no
 * value.
 */
#include "concentration/relations.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace ionvestra::concentration {
namespace {

// A value, its upper bound, the scientific and fixed patterns, and the text expected. By the
// cases, values from 0.01 up to `bound` inclusive come out fixed, and values outside that range,
// zero and negatives come out scientific. A 0 in a pattern is a digit always shown and a # one
// shown only when nonzero.
struct RangeCase {
  const char* name;
  double value, bound;
  const char* scientific;
  const char* fixed;
  const char* text;
};
// Each pattern's # digits cap the rounding: "0.0####" turns 0.51505049 into "0.51505" and 5 into
// "5.0". An infinite value gives an empty text.
constexpr RangeCase kRanges[] = {
    {"lower_bound_fixed", 0.01, 100, "0.0###e+00", "0.0####", "0.01"},
    {"upper_bound_fixed", 100, 100, "0.0###e+00", "0.0####", "100.0"},
    {"below_lower_scientific", 0.0099999, 100, "0.0###e+00", "0.0####", "9.9999e-03"},
    {"above_upper_scientific", 100.5, 100, "0.0###e+00", "0.0####", "1.005e+02"},
    {"zero_scientific", 0, 100, "0.0###e+00", "0.0####", "0.0e+00"},
    {"negative_scientific", -1, 100, "0.0###e+00", "0.0####", "-1.0e+00"},
    {"whole_keeps_one_decimal", 5, 100, "0.0###e+00", "0.0####", "5.0"},
    {"rounds_at_fifth", 0.51505049, 100, "0.0###e+00", "0.0####", "0.51505"},
    {"two_litres_in_ml", 2000, 2000, "0.0###e+00", "0.0####", "2000.0"},
    {"two_and_half_litres_in_ml", 2500, 2000, "0.0###e+00", "0.0####", "2.5e+03"},
    {"one_and_half_kg_in_g", 1500, 1000, "0.0###e+00", "0.0####", "1.5e+03"},
    {"moles_three_decimals", 0.005, 100, "0.000e+00", "0.0####", "5.000e-03"},
    {"mass_conc_six_decimals", 0.0123456, 100, "0.0###e+00", "0.0#####", "0.012346"},
    {"density_scientific", 0.001, 100, "0.0##e+00", "0.0###", "1.0e-03"},
    {"infinite_empty", __builtin_huge_val(), 100, "0.0###e+00", "0.0####", ""},
};
class Range : public testing::TestWithParam<RangeCase> {};
TEST_P(Range, FormatsByBounds) {
  const auto& p = GetParam();
  EXPECT_EQ(RangeFormat(p.value, p.bound, p.scientific, p.fixed), p.text);
}
INSTANTIATE_TEST_SUITE_P(Table, Range, testing::ValuesIn(kRanges),
                         [](const auto& i) { return std::string(i.param.name); });

// The key code typed and the key code passed on, where 0 means the key is dropped.
struct KeyCase {
  const char* name;
  int in, out;
};
// The comma is turned into a point, and the control codes 8 (backspace) and 22 (Ctrl+V) pass
// unchanged. Upper-case E and the plus sign are dropped, so the only exponent letter accepted is a
// lower-case e.
constexpr KeyCase kKeys[] = {
    {"digit", '7', '7'},        {"point", '.', '.'},   {"comma_to_point", ',', '.'},
    {"minus", '-', '-'},        {"lower_e", 'e', 'e'}, {"upper_E_dropped", 'E', 0},
    {"letter_dropped", 'a', 0}, {"backspace", 8, 8},   {"ctrl_v", 22, 22},
    {"plus_dropped", '+', 0},
};
class KeyFilter : public testing::TestWithParam<KeyCase> {};
TEST_P(KeyFilter, PassesNumberKeys) {
  EXPECT_EQ(NumberKeyFilter(GetParam().in), GetParam().out);
}
INSTANTIATE_TEST_SUITE_P(Table, KeyFilter, testing::ValuesIn(kKeys),
                         [](const auto& i) { return std::string(i.param.name); });

constexpr double nacl = 58.4428;

struct RelationCase {
  const char* name;
  // Lambdas that capture nothing convert to this pointer type, which lets the table wrap relations
  // of one or two arguments and ignore the unused ones, passed as 0.
  std::optional<double> (*relation)(double, double, double);
  double a, b, c;
  double expected;  // NaN: no value
};
constexpr double none = __builtin_nan("");
// Worked by hand, R3: w = M·PM/(10·d) = 0.5·58.4428/10 = 2.92214.
const RelationCase kRelations[] = {
    {"R3_w_from_M", [](double M, double PM, double d) { return wwFromMolarity(M, PM, d); }, 0.5,
     nacl, 1, 2.92214},
    {"R4_M_from_w", [](double w, double PM, double d) { return molarityFromWw(w, PM, d); }, 10,
     nacl, 1, 1.7110747602784},
    {"R5_m_from_M", [](double M, double PM, double d) { return molalityFromMolarity(M, PM, d); },
     0.5, nacl, 1, 0.5150504965808},
    {"R6_X_from_M", [](double M, double PM, double d) { return fractionFromMolarity(M, PM, d); },
     0.5, nacl, 1, 0.0091934342411},
    // 1000*d/M + 18.0152 = PM: the divisor vanishes.
    {"R6_zero_divisor",
     [](double M, double PM, double d) { return fractionFromMolarity(M, PM, d); }, 1, 1018.0152, 1,
     none},
    {"R7_m_from_w", [](double w, double PM, double) { return molalityFromWw(w, PM); }, 10, nacl, 0,
     1.9011941780871},
    {"R8_X_from_w", [](double w, double PM, double) { return fractionFromWw(w, PM); }, 10, nacl, 0,
     0.0331161521205},
    {"R9_w_from_m", [](double m, double PM, double) { return wwFromMolality(m, PM); },
     1.9011941780871, nacl, 0, 10},
    // m*PM = -1000: 10/(m*PM) + 0.01 = 0.
    {"R9_zero_divisor", [](double m, double PM, double) { return wwFromMolality(m, PM); }, -10, 100,
     0, none},
    {"R10_w_from_X", [](double X, double PM, double) { return wwFromFraction(X, PM); },
     0.0331161521205, nacl, 0, 10},
    {"R10_X_one_is_pure_solute", [](double X, double PM, double) { return wwFromFraction(X, PM); },
     1, nacl, 0, 100},
    {"R11_m_from_X", [](double X, double, double) { return molalityFromFraction(X); },
     0.0331161521205, 0, 0, 1.9011941780871},
    {"R11_X_one", [](double X, double, double) { return molalityFromFraction(X); }, 1, 0, 0, none},
    {"R18_V_from_mass", [](double mS, double d, double) { return volumeFromSolutionMass(mS, d); },
     584.428, 1, 0, 0.584428},
    {"R22_X_from_masses",
     [](double ms, double mS, double PM) { return fractionFromMasses(ms, mS, PM); }, 5.84428, 100,
     nacl, 0.0187741956730},
    {"R23_m_from_masses",
     [](double ms, double mS, double PM) { return molalityFromMasses(ms, mS, PM); }, 5.84428, 100,
     nacl, 1.0620703659852},
    {"R23_equal_masses",
     [](double ms, double mS, double PM) { return molalityFromMasses(ms, mS, PM); }, 10, 10, nacl,
     none},
};
class Relation : public testing::TestWithParam<RelationCase> {};
TEST_P(Relation, GivesValueOrNothing) {
  const auto& p = GetParam();
  const auto v = p.relation(p.a, p.b, p.c);
  // A value compares unequal to itself only when it is NaN, so this branch runs for cases marked
  // `none`.
  if (p.expected != p.expected) {
    EXPECT_FALSE(v.has_value());
  } else {
    ASSERT_TRUE(v.has_value());
    // The tolerance is relative for large values and absolute near zero: an expectation of 10
    // allows 1.1e-8, one of 0 allows 1e-9.
    EXPECT_NEAR(*v, p.expected, 1e-9 * (1 + p.expected));
  }
}
INSTANTIATE_TEST_SUITE_P(Table, Relation, testing::ValuesIn(kRelations),
                         [](const auto& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace ionvestra::concentration
