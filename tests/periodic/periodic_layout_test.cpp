/*
 * Checks that elementPlace maps each atomic number from 1 to 112 to a group, a period, a flag for
 * the two rows below the table, and a grid position derived from them. It also checks that no two
 * elements share a square and that numbers outside 1 to 112 get group 0.
 */
#include "periodic/periodic_layout.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace ionvestra::app;

struct PlaceCase {
  const char* name;
  int atomicNumber;
  int group, period;
  // True for the two separate rows under the main table.
  bool below;
};
constexpr PlaceCase kPlaces[] = {
    {"H", 1, 1, 1, false},    {"He", 2, 18, 1, false},   {"Be", 4, 2, 2, false},
    {"B", 5, 13, 2, false},   {"Ar", 18, 18, 3, false},  {"Sc", 21, 3, 4, false},
    {"Xe", 54, 18, 5, false}, {"Ba", 56, 2, 6, false},   {"La", 57, 3, 6, true},
    {"Lu", 71, 17, 6, true},  {"Hf", 72, 4, 6, false},   {"Rn", 86, 18, 6, false},
    {"Ra", 88, 2, 7, false},  {"Ac", 89, 3, 7, true},    {"Lr", 103, 17, 7, true},
    {"Rf", 104, 4, 7, false}, {"Cp", 112, 12, 7, false},
};
class ElementPlaceTable : public testing::TestWithParam<PlaceCase> {};
TEST_P(ElementPlaceTable, SquareOnTheGrid) {
  const auto& p = GetParam();
  const ElementPlace place = elementPlace(p.atomicNumber);
  EXPECT_EQ(place.group, p.group);
  EXPECT_EQ(place.period, p.period);
  EXPECT_EQ(place.belowTable, p.below);
  // Columns are 442 apart from 750, so He in group 18 sits at 750 + 442 * 17 = 8264.
  EXPECT_EQ(place.left, 750 + 442 * (p.group - 1));
  // Ba, period 6 in the main table, gives 1800 + 442 * 5 = 4010. La and Lu sit on the lower row at
  // 4990.
  EXPECT_EQ(place.top, p.below ? (p.period == 6 ? 4990 : 5430) : 1800 + 442 * (p.period - 1));
}
INSTANTIATE_TEST_SUITE_P(Table, ElementPlaceTable, testing::ValuesIn(kPlaces),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(ElementPlaces, EverySquareHasItsOwnPlaceAndNoneOutside) {
  for (int a = 1; a <= 112; ++a) {
    const auto pa = elementPlace(a);
    ASSERT_GE(pa.group, 1) << a;
    // The group-3 squares of periods 6 and 7 stay blank.
    EXPECT_FALSE(!pa.belowTable && pa.group == 3 && pa.period >= 6) << a;
    // Compares each pair once, starting b above a.
    for (int b = a + 1; b <= 112; ++b) {
      const auto pb = elementPlace(b);
      EXPECT_FALSE(pa.left == pb.left && pa.top == pb.top) << a << " and " << b;
    }
  }
  EXPECT_EQ(elementPlace(0).group, 0);
  EXPECT_EQ(elementPlace(113).group, 0);
  EXPECT_EQ(elementFamily(113), Family::None);
}

}  // namespace
