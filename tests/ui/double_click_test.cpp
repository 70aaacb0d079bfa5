// A double click arrives as press, release, Click, DblClick, release: one
// Click, then DblClick. A help picture with only a Click handler toggles
// its panel once; one that also handles DblClick toggles it twice.
#include <gtest/gtest.h>

#include "app_driver.h"

namespace {

struct HelpPictureCase {
  const char* name;
  const char* form;
  int tab;
  const char* picture;
  const char* panel;
  bool shownAfterDoubleClick;
};
constexpr HelpPictureCase kHelpPictures[] = {
    // Click only: a double click shows the help. Regression: Click ran on
    // both releases, so the Titration help showed and hid again.
    {"titration", "Form1", 3, "Image12", "Text33", true},
    {"balance", "Form1", 4, "Image11", "Text45", true},
    {"concentration", "Form3", 5, "Image11", "Text20", true},
    // Click and DblClick: shown by the Click, hidden by the DblClick.
    {"mixture", "Form3", 2, "Image12", "Text22", false},
    {"buffer", "Form3", 6, "Image2", "Text44", false},
};
class HelpPicture : public testing::TestWithParam<HelpPictureCase> {};
TEST_P(HelpPicture, DoubleClickRunsClickOnceThenDblClick) {
  const auto& p = GetParam();
  ionvestra::test::TabDriver t(p.form, p.tab);
  ASSERT_FALSE(t.shown(p.panel));
  t.app.dblClick(p.form, p.picture);
  EXPECT_EQ(t.shown(p.panel), p.shownAfterDoubleClick);
  // A single click after it still toggles once.
  t.click(p.picture);
  EXPECT_EQ(t.shown(p.panel), !p.shownAfterDoubleClick);
}
INSTANTIATE_TEST_SUITE_P(Table, HelpPicture, testing::ValuesIn(kHelpPictures),
                         [](const auto& i) { return std::string(i.param.name); });

}  // namespace
