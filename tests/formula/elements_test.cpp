/*
 * Tests the element lookups AtomicMass, atomico and symbol against a table of expected values. A
 * text counts only when it exactly matches a known symbol, so case, blanks, digits and parentheses
 * all give mass 0 and code 0. Codes 114 to 116 stand for the groups Ph, Me and Et. For those
 * codes, symbol returns a display name that atomico does not take back. The group masses are also
 * checked against their carbon and hydrogen content.
 */
#include "formula/elements.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using namespace ionvestra::formula;

struct ElementCase {
  const char* name;
  const char* text;
  double mass;
  int code;
};
// Each row gives the text to look up, its expected mass and its expected code. A zero pair means
// the text matches nothing, as with "fe", " Fe", "Uub" or the display name "Ph group".
constexpr ElementCase kElementCases[] = {
    {"iron", "Fe", 55.845, 26},
    {"hydrogen", "H", 1.0079, 1},
    {"lower_case", "fe", 0, 0},
    {"upper_case", "FE", 0, 0},
    {"leading_blank", " Fe", 0, 0},
    {"trailing_blank", "Fe ", 0, 0},
    {"empty", "", 0, 0},
    {"digit", "2", 0, 0},
    {"number", "10", 0, 0},
    {"open", "(", 0, 0},
    {"close", ")", 0, 0},
    {"plutonium", "Pu", 239.0522, 94},
    {"americium", "Am", 239.0522, 95},
    {"rutherfordium", "Rf", 267, 104},
    {"kurchatovium", "Ku", 267, 112},
    {"dubnium", "Db", 268, 105},
    {"hahnium", "Ha", 268, 113},
    {"phenyl", "Ph", 77.1037, 114},
    {"methyl", "Me", 15.0344, 115},
    {"ethyl", "Et", 29.0609, 116},
    {"group_name", "Ph group", 0, 0},
    {"beyond_rg", "Uub", 0, 0},
    {"unknown_pair", "Xx", 0, 0},
    {"roentgenium", "Rg", 280, 111},
    {"technetium", "Tc", 98, 43},
};
class Lookup : public testing::TestWithParam<ElementCase> {};
TEST_P(Lookup, MassAndCodeMatchTheTable) {
  const auto& p = GetParam();
  // EXPECT_EQ compares the doubles exactly, so each mass must equal the table's literal to the
  // last bit.
  EXPECT_EQ(AtomicMass(p.text), p.mass);
  EXPECT_EQ(atomico(p.text), p.code);
}
INSTANTIATE_TEST_SUITE_P(Table, Lookup, testing::ValuesIn(kElementCases),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(Symbol, NamesCodesAndNothingElse) {
  EXPECT_EQ(symbol(26), "Fe");
  EXPECT_EQ(symbol(112), "Ku");
  EXPECT_EQ(symbol(113), "Ha");
  EXPECT_EQ(symbol(114), "Ph group");
  EXPECT_EQ(symbol(115), "Me group");
  EXPECT_EQ(symbol(116), "Et group");
  EXPECT_EQ(symbol(0), "");
  EXPECT_EQ(symbol(-1), "");
  EXPECT_EQ(symbol(117), "");
}

// For codes up to 113, the symbol reads back as the same code and has a positive mass. Codes above
// 113 give names such as "Ph group", which atomico maps to 0.
TEST(Symbol, RoundTripsThroughCodeForEveryElement) {
  std::set<std::string_view> seen;
  for (int c = 1; c <= elementCount; ++c) {
    EXPECT_TRUE(seen.insert(symbol(c)).second) << c;
    EXPECT_EQ(atomico(symbol(c)), c <= 113 ? c : 0) << c;
    if (c <= 113) {
      EXPECT_GT(AtomicMass(symbol(c)), 0) << c;
    }
  }
}

TEST(Groups, MassesAreTheirFormulasFromThisTable) {
  EXPECT_EQ(AtomicMass("Ph"), 77.1037);
  // From here on, DOUBLE_EQ allows a few units in the last place. So each group mass must equal
  // its formula summed from this same table, for example Ph as 6 C plus 5 H.
  EXPECT_DOUBLE_EQ(AtomicMass("Ph"), 6 * AtomicMass("C") + 5 * AtomicMass("H"));
  EXPECT_DOUBLE_EQ(AtomicMass("Me"), AtomicMass("C") + 3 * AtomicMass("H"));
  EXPECT_DOUBLE_EQ(AtomicMass("Et"), 2 * AtomicMass("C") + 5 * AtomicMass("H"));
}

}  // namespace
