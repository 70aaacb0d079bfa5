#include "dilution/dilution_screen.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace ionvestra::dilution {
namespace {

// The boxes as a table of texts.
struct TableSheet final : Sheet {
  std::array<std::string, screenBoxCount> texts{};
  std::string text(ScreenBox box) const override { return texts[static_cast<std::size_t>(box)]; }
  void write(ScreenBox box, const std::string& text) override {
    texts[static_cast<std::size_t>(box)] = text;
  }
  std::string& operator[](ScreenBox box) { return texts[static_cast<std::size_t>(box)]; }
};

// Case 2 of a dilution: the final volume and concentration given, the
// initial volume, its mass and the final mass and water found.
struct Screen : testing::Test {
  TableSheet sheet;
  ResultScreen screen;
  void SetUp() override {
    sheet[ScreenBox::Text5] = "1";
    sheet[ScreenBox::Text9] = "0.5";
    sheet[ScreenBox::Text6] = "2";  // typed, then found anew
    screen.begin(sheet);
    screen.put(sheet, ScreenBox::volum, "0.25");
    screen.put(sheet, ScreenBox::mass2, "0.25");
    screen.put(sheet, ScreenBox::Text6, "1.0");
    screen.put(sheet, ScreenBox::Text8, "750.0");
  }
};

TEST_F(Screen, WithdrawPutsBackWhatTheBoxesShowedBefore) {
  ASSERT_TRUE(screen.anyResult());
  const unsigned back = screen.withdraw(sheet);
  EXPECT_EQ(sheet[ScreenBox::volum], "");
  EXPECT_EQ(sheet[ScreenBox::mass2], "");
  EXPECT_EQ(sheet[ScreenBox::Text6], "2");
  EXPECT_EQ(sheet[ScreenBox::Text8], "");
  EXPECT_EQ(sheet[ScreenBox::Text5], "1");
  EXPECT_EQ(sheet[ScreenBox::Text9], "0.5");
  EXPECT_EQ(back, (1u << 1) | (1u << 3) | (1u << 5) | (1u << 6));
  EXPECT_FALSE(screen.anyResult());
  // Once: a second change finds nothing to take away.
  sheet[ScreenBox::Text8] = "5";
  EXPECT_EQ(screen.withdraw(sheet), 0u);
  EXPECT_EQ(sheet[ScreenBox::Text8], "5");
}

TEST_F(Screen, ABoxChangedSinceKeepsItsText) {
  sheet[ScreenBox::Text8] = "7";  // typed over the result
  screen.released(ScreenBox::Text6);
  screen.withdraw(sheet);
  EXPECT_EQ(sheet[ScreenBox::Text8], "7");
  EXPECT_EQ(sheet[ScreenBox::Text6], "1.0");
}

TEST_F(Screen, TheSolutionAboveIsLeftToItsConversions) {
  sheet[ScreenBox::mass2] = "0.5";
  screen.withdraw(sheet, false);
  EXPECT_EQ(sheet[ScreenBox::volum], "0.25");
  EXPECT_EQ(sheet[ScreenBox::mass2], "0.5");
  EXPECT_EQ(sheet[ScreenBox::Text8], "");
}

TEST_F(Screen, AResultShownOtherwiseIsStillTheResult) {
  sheet[ScreenBox::Text6] = "1000.0";  // the same mass in g
  screen.reshown(sheet, ScreenBox::Text6);
  EXPECT_TRUE(screen.isResult(ScreenBox::Text6));
  screen.withdraw(sheet);
  EXPECT_EQ(sheet[ScreenBox::Text6], "2");
}

// The boxes with a mass unit that can be switched: kg, or g.
struct UnitSheet final : Sheet {
  std::array<std::string, screenBoxCount> texts{};
  bool grams = false;
  std::string text(ScreenBox box) const override { return texts[static_cast<std::size_t>(box)]; }
  void write(ScreenBox box, const std::string& text) override {
    texts[static_cast<std::size_t>(box)] = text;
  }
  bool inSecondUnit(ScreenBox box) const override {
    return (box == ScreenBox::mass2 || box == ScreenBox::Text6) && grams;
  }
  std::string inUnitNow(ScreenBox, const std::string& text, bool wasInSecondUnit) const override {
    const double kg = std::stod(text) / (wasInSecondUnit ? 1000 : 1);
    return std::to_string(grams ? kg * 1000 : kg);
  }
  std::string& operator[](ScreenBox box) { return texts[static_cast<std::size_t>(box)]; }
};

// The mass was shown in g when the results left: the text of before the
// Calculate, in kg, came back beside "g", a thousand times off.
TEST(ScreenUnits, WhatLeavesComesBackInTheUnitShownNow) {
  UnitSheet sheet;
  ResultScreen screen;
  sheet[ScreenBox::mass2] = "0.25";  // kg, before the Calculate
  sheet[ScreenBox::Text6] = "";
  screen.begin(sheet);
  screen.put(sheet, ScreenBox::mass2, "0.3");
  screen.put(sheet, ScreenBox::Text6, "1.5");
  sheet.grams = true;
  sheet[ScreenBox::mass2] = "300.0";
  sheet[ScreenBox::Text6] = "1500.0";
  screen.reshown(sheet, ScreenBox::mass2);
  screen.reshown(sheet, ScreenBox::Text6);
  screen.withdraw(sheet);
  EXPECT_EQ(sheet[ScreenBox::mass2], std::to_string(250.0));
  EXPECT_EQ(sheet[ScreenBox::Text6], "");
  // Back in the unit of before: the text as it was.
  screen.begin(sheet);
  screen.put(sheet, ScreenBox::mass2, "400.0");
  sheet.grams = false;
  sheet[ScreenBox::mass2] = "0.4";
  screen.reshown(sheet, ScreenBox::mass2);
  sheet.grams = true;
  sheet[ScreenBox::mass2] = "400.0";
  screen.reshown(sheet, ScreenBox::mass2);
  screen.withdraw(sheet);
  EXPECT_EQ(sheet[ScreenBox::mass2], std::to_string(250.0));
}

TEST_F(Screen, ForgottenResultsStay) {
  screen.forget();
  EXPECT_EQ(screen.withdraw(sheet), 0u);
  EXPECT_EQ(sheet[ScreenBox::Text8], "750.0");
}

}  // namespace
}  // namespace ionvestra::dilution
