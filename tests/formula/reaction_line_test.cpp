/*
 * Tests for LayoutReactionLine and placeholderCaption. The layout tests give slots widths, lay the
 * line out, and check the left and top of each slot's CR, R and Rindice. The results show a 9200
 * limit on the first line and 60 between the R and Rindice tops.
 */
#include "formula/reaction_line.h"

#include <gtest/gtest.h>

namespace {

using namespace ionvestra::formula;

// Gives the leading slots their CR, R and Rindice widths in order. Later slots keep what
// initialReactionLine gave them.
ReactionLine withWidths(std::initializer_list<std::array<float, 3>> widths) {
  ReactionLine line = initialReactionLine();
  std::size_t k = 0;
  for (const auto& w : widths) {
    line[k].CR.width = w[0];
    line[k].R.width = w[1];
    line[k].Rindice.width = w[2];
    ++k;
  }
  return line;
}

// Traced: CR starts at 100, so R is at 100+150=250, slot 1 CR at 250+600=850 and R at 1150. Slot 2
// would end past 9200, so it wraps to left 0 with R at 300. Later slots then sit at 300+200=500.
TEST(Layout, WorkedCaseWrapsTheThirdSpecies) {
  ReactionLine line = withWidths({{150, 600, 600}, {300, 8000, 8000}, {300, 200, 200}});
  LayoutReactionLine(line);
  EXPECT_EQ(line[0].CR.left, 100);
  EXPECT_EQ(line[0].R.left, 250);
  EXPECT_EQ(line[0].Rindice.left, 250);
  EXPECT_EQ(line[1].CR.left, 850);
  EXPECT_EQ(line[1].R.left, 1150);
  EXPECT_EQ(line[1].Rindice.left, 1150);
  EXPECT_EQ(line[1].R.top, 4440);
  EXPECT_EQ(line[1].Rindice.top, 4500);
  EXPECT_EQ(line[2].CR.left, 0);
  EXPECT_EQ(line[2].R.left, 300);
  EXPECT_EQ(line[2].Rindice.left, 300);
  EXPECT_EQ(line[2].CR.top, 4680);
  EXPECT_EQ(line[2].R.top, 4680);
  EXPECT_EQ(line[2].Rindice.top, 4740);
  for (std::size_t k = 3; k < 16; ++k) {
    EXPECT_EQ(line[k].CR.left, 500) << k;
    EXPECT_EQ(line[k].R.left, 500) << k;
    EXPECT_EQ(line[k].CR.top, 4680) << k;
    EXPECT_EQ(line[k].Rindice.top, 4740) << k;
  }
}

TEST(Layout, RightEdgeOfExactlyTheLimitStays) {
  // 100 + 0 + 600 = 700, then 700 + 0 + 8500 = 9200: no wrap.
  ReactionLine line = withWidths({{0, 600, 0}, {0, 8500, 0}, {0, 1, 0}});
  LayoutReactionLine(line);
  EXPECT_EQ(line[1].R.top, 4440);
  EXPECT_EQ(line[2].R.top, 4680);
  EXPECT_EQ(line[2].R.left, 0);
}

TEST(Layout, ShorterLineBringsSpeciesBack) {
  ReactionLine line = withWidths({{150, 600, 600}, {300, 8000, 8000}, {300, 200, 200}});
  LayoutReactionLine(line);
  line[1].CR.width = line[1].R.width = line[1].Rindice.width = 0;  // slot 1 emptied
  // A second layout must recompute from scratch: with slot 1 emptied, slot 2 returns to 850 on the
  // first line.
  LayoutReactionLine(line);
  EXPECT_EQ(line[2].CR.left, 850);
  EXPECT_EQ(line[2].R.top, 4440);
  EXPECT_EQ(line[2].Rindice.top, 4500);
}

TEST(Layout, FirstSpeciesNeverWrapsButPushesTheNext) {
  ReactionLine line = withWidths({{150, 10000, 10000}});
  LayoutReactionLine(line);
  EXPECT_EQ(line[0].CR.left, 100);
  EXPECT_EQ(line[0].R.top, 4440);
  // The empty slot 1 starts beyond the limit, so it goes to the second
  // line and the species after it start there.
  EXPECT_EQ(line[1].CR.left, 0);
  EXPECT_EQ(line[1].R.top, 4680);
  EXPECT_EQ(line[5].CR.left, 0);
}

// Slot 1 ends at 200+9100=9300 and goes to the second line. Slot 2 overflows that line too and
// starts again at left 0 rather than opening a third line, so slot 3 follows at 9000.
TEST(Layout, NoThirdLine) {
  ReactionLine line = withWidths({{0, 100, 0}, {0, 9100, 0}, {0, 9000, 0}, {0, 50, 0}});
  LayoutReactionLine(line);
  EXPECT_EQ(line[1].R.top, 4680);
  EXPECT_EQ(line[2].R.top, 4680);
  EXPECT_EQ(line[2].CR.left, 0);
  EXPECT_EQ(line[3].CR.left, 9000);
}

// Slot 0 gets no operator, slot 8 gets " = " and every other slot tested gets " + ".
TEST(Placeholder, BySlot) {
  EXPECT_EQ(placeholderCaption(0), "? ");
  EXPECT_EQ(placeholderCaption(8), " = ? ");
  for (int k : {1, 7, 9, 15}) EXPECT_EQ(placeholderCaption(k), " + ? ");
}

}  // namespace
