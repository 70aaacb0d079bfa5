#include "concentration/conversions.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

namespace ionvestra::concentration {
namespace {

constexpr double nacl = 58.4428;

// The boxes as a table of texts; "uncalculable" stands for the molality
// that does not exist.
class FakeSheet final : public Sheet {
 public:
  std::map<Box, std::string> texts{{Box::density, "1"}};
  bool check1 = false, litres = true, kilograms = true;
  std::function<void()> densityM, densityW;
  int densityCalls = 0;
  std::string mirroredVolume, mirroredMass;

  std::string text(Box box) const override {
    const auto it = texts.find(box);
    return it == texts.end() ? std::string() : it->second;
  }
  void write(Box box, const std::string& text) override { texts[box] = text; }
  void writeUncalculable(Box box) override { texts[box] = "uncalculable"; }
  bool evaluateDensity() const override { return check1; }
  bool volumeInLitres() const override { return litres; }
  bool massInKilograms() const override { return kilograms; }
  void evalDensityM() override {
    ++densityCalls;
    if (densityM) densityM();
  }
  void evalDensityW() override {
    ++densityCalls;
    if (densityW) densityW();
  }
  void densityBlack() override {}
  void mirrorVolume(bool) override { mirroredVolume = text(Box::volum); }
  void mirrorMass(bool) override { mirroredMass = text(Box::mass2); }
};

class Conversions : public testing::Test {
 protected:
  Solution s;
  FakeSheet sheet;
  void type(Box box, const std::string& text, void (*keyUp)(Solution&, Sheet&)) {
    sheet.texts[box] = text;
    keyUp(s, sheet);
  }
  std::string at(Box box) const { return sheet.text(box); }
};

TEST_F(Conversions, MolesThenVolumeFillEveryBox) {
  s.molarMass = nacl;
  type(Box::moles, "1", moles_KeyUp);
  EXPECT_EQ(at(Box::mass), "58.4428");
  type(Box::volum, "2", volum_KeyUp);
  EXPECT_EQ(at(Box::molarity), "0.5");
  EXPECT_EQ(at(Box::glitro), "29.2214");
  EXPECT_EQ(at(Box::moles), "1.0");
  EXPECT_EQ(at(Box::density), "1.0");
  EXPECT_EQ(at(Box::wsuw), "2.9221");
  EXPECT_EQ(at(Box::molality), "0.51505");
  EXPECT_EQ(at(Box::chi), "9.1934e-03");
  EXPECT_EQ(at(Box::mass2), "2.0");
  EXPECT_EQ(sheet.mirroredMass, "2.0");
  EXPECT_EQ(sheet.mirroredVolume, "2");
  EXPECT_DOUBLE_EQ(s.solutionMass, 2000);
}

TEST_F(Conversions, VolumeInMillilitresIsStoredInLitres) {
  s.molarMass = nacl;
  sheet.litres = false;
  type(Box::moles, "1", moles_KeyUp);
  type(Box::volum, "500", volum_KeyUp);
  EXPECT_DOUBLE_EQ(s.volume, 0.5);
  EXPECT_EQ(at(Box::molarity), "2.0");
}

TEST_F(Conversions, MolarityWithoutSoluteOnlySetsDensity) {
  type(Box::molarity, "2", molarity_KeyUp);
  EXPECT_EQ(at(Box::density), "1");
  EXPECT_EQ(at(Box::wsuw), "");
  EXPECT_EQ(at(Box::glitro), "");
}

TEST_F(Conversions, MassConcWithoutSoluteChangesNothing) {
  s.density = 1.2;
  sheet.texts[Box::density] = "1.2";
  type(Box::glitro, "5", glitro_KeyUp);
  EXPECT_EQ(at(Box::molarity), "");
  EXPECT_EQ(at(Box::density), "1.2");
}

TEST_F(Conversions, MolarityFillsBothGroupsWithUnitDensity) {
  s.molarMass = nacl;
  type(Box::molarity, "0.5", molarity_KeyUp);
  EXPECT_EQ(at(Box::density), "1");
  EXPECT_EQ(at(Box::glitro), "29.2214");
  EXPECT_EQ(at(Box::wsuw), "2.9221");
  EXPECT_EQ(at(Box::molality), "0.51505");
  EXPECT_EQ(at(Box::chi), "9.1934e-03");
}

TEST_F(Conversions, DensityMemberRunsOnlyWhenTicked) {
  s.molarMass = nacl;
  sheet.densityM = [this] {
    s.density = 1.02;
    sheet.texts[Box::density] = "1.02";
  };
  type(Box::molarity, "0.5", molarity_KeyUp);
  EXPECT_EQ(sheet.densityCalls, 0);
  sheet.check1 = true;
  type(Box::molarity, "0.5", molarity_KeyUp);
  EXPECT_EQ(sheet.densityCalls, 1);
  EXPECT_EQ(at(Box::wsuw), "2.8648");  // 0.5*58.4428/10.2
}

TEST_F(Conversions, WwOfHundredMakesMolalityUncalculable) {
  s.molarMass = nacl;
  type(Box::wsuw, "100", wsuw_KeyUp);
  EXPECT_EQ(at(Box::molality), "uncalculable");
  type(Box::molality, "150", molality_KeyUp);  // accepted and converted
  EXPECT_EQ(at(Box::wsuw), "89.76083");
}

TEST_F(Conversions, MoleFractionOfOneMakesMolalityUncalculable) {
  s.molarMass = nacl;
  type(Box::chi, "1", chi_KeyUp);
  EXPECT_EQ(at(Box::molality), "uncalculable");
  EXPECT_EQ(at(Box::wsuw), "100.0");
}

TEST_F(Conversions, EmptyingMolarityClearsTheRestAndAmounts) {
  s.molarMass = nacl;
  type(Box::moles, "1", moles_KeyUp);
  type(Box::volum, "2", volum_KeyUp);
  type(Box::molarity, "", molarity_KeyUp);
  for (Box b :
       {Box::glitro, Box::wsuw, Box::molality, Box::chi, Box::density, Box::moles, Box::mass})
    EXPECT_EQ(at(b), "") << static_cast<int>(b);
  EXPECT_EQ(s.density, 0);
}

TEST_F(Conversions, MolarityWithMolesGivesVolume) {
  s.molarMass = nacl;
  type(Box::moles, "1", moles_KeyUp);
  type(Box::molarity, "0.5", molarity_KeyUp);
  EXPECT_EQ(at(Box::volum), "2.0");
  EXPECT_EQ(at(Box::mass2), "2.0");
}

TEST_F(Conversions, NegativeMolarityLeavesVolumeEmpty) {
  s.molarMass = nacl;
  type(Box::moles, "1", moles_KeyUp);
  type(Box::molarity, "-0.5", molarity_KeyUp);
  EXPECT_EQ(at(Box::volum), "");
  EXPECT_EQ(at(Box::mass2), "");
}

TEST_F(Conversions, WwWithMolesGivesSolutionMassAndVolume) {
  s.molarMass = nacl;
  type(Box::moles, "1", moles_KeyUp);
  type(Box::wsuw, "10", wsuw_KeyUp);
  EXPECT_EQ(at(Box::molality), "1.90119");
  EXPECT_EQ(at(Box::chi), "0.03312");
  EXPECT_EQ(at(Box::molarity), "1.71107");
  EXPECT_EQ(at(Box::glitro), "100.0");
  EXPECT_EQ(at(Box::mass2), "0.58443");  // 10 n PM grams, in kg
  EXPECT_EQ(at(Box::volum), "0.58443");
  EXPECT_EQ(at(Box::moles), "1.0");
}

TEST_F(Conversions, NewDensityLeavesBothGroups) {
  s.molarMass = nacl;
  type(Box::molarity, "0.5", molarity_KeyUp);
  type(Box::density, "1.5", density_KeyUp);
  EXPECT_EQ(at(Box::wsuw), "2.9221");
  EXPECT_EQ(at(Box::glitro), "29.2214");
  EXPECT_DOUBLE_EQ(s.density, 1.5);
}

TEST_F(Conversions, DensityFillsTheEmptyGroup) {
  s.molarMass = nacl;
  s.density = 1;
  concentration_KeyDown(s, sheet, Box::molarity);
  s.molarity = 0.5;
  s.density = 0;
  type(Box::density, "1.25", density_KeyUp);
  EXPECT_EQ(at(Box::wsuw), "2.3377");  // 0.5*58.4428/12.5
}

TEST_F(Conversions, KeyDownWithoutDensityEmptiesOtherGroup) {
  sheet.texts[Box::wsuw] = "5";
  s.wwPercent = 5;
  concentration_KeyDown(s, sheet, Box::molarity);
  EXPECT_EQ(at(Box::wsuw), "");
  EXPECT_EQ(s.wwPercent, 0);
  s.density = 1;
  sheet.texts[Box::molarity] = "2";
  s.molarity = 2;
  concentration_KeyDown(s, sheet, Box::chi);
  EXPECT_EQ(at(Box::molarity), "2");
}

TEST_F(Conversions, SolutionMassWithSoluteMass) {
  s.molarMass = nacl;
  type(Box::mass, "5.84428", mass_KeyUp);
  EXPECT_EQ(at(Box::moles), "0.1");
  type(Box::mass2, "0.1", mass2_KeyUp);
  EXPECT_EQ(at(Box::wsuw), "5.8443");
  EXPECT_EQ(at(Box::molality), "1.06207");
  EXPECT_EQ(at(Box::chi), "0.01877");
  EXPECT_EQ(at(Box::volum), "0.1");
  EXPECT_EQ(at(Box::molarity), "1.0");
  EXPECT_EQ(at(Box::glitro), "58.4428");
  EXPECT_EQ(sheet.mirroredVolume, "0.1");
}

TEST_F(Conversions, SoluteMassAboveSolutionMassIsUncalculable) {
  s.molarMass = nacl;
  type(Box::mass, "200", mass_KeyUp);
  type(Box::mass2, "100", mass2_KeyUp);  // kg: 100000 g
  sheet.kilograms = false;
  type(Box::mass2, "150", mass2_KeyUp);
  EXPECT_EQ(at(Box::molality), "uncalculable");
}

TEST_F(Conversions, EmptiedMolesKeepSoluteMassForLaterUse) {
  s.molarMass = nacl;
  type(Box::moles, "0.1", moles_KeyUp);
  type(Box::moles, "", moles_KeyUp);
  EXPECT_EQ(at(Box::mass), "");
  EXPECT_DOUBLE_EQ(s.soluteMass, 5.84428);
  type(Box::mass2, "0.1", mass2_KeyUp);
  EXPECT_EQ(at(Box::wsuw), "5.8443");
}

// The mole fraction's divisor 1000 d/M + 18.0152 - PM is zero here: the
// box stays empty instead of showing "inf", and the rest is still filled.
TEST_F(Conversions, ZeroDivisorOfMoleFractionLeavesItEmpty) {
  s.molarMass = 1018.0152;
  type(Box::molarity, "1", molarity_KeyUp);
  EXPECT_EQ(at(Box::chi), "");
  EXPECT_EQ(s.moleFraction, 0);
  EXPECT_EQ(at(Box::glitro), "1.018e+03");
}

// Equal solute and solution masses gave inf for the molality and a
// division by zero; now "uncalculable" (w = 100) and no inf anywhere.
TEST_F(Conversions, EqualMassesGiveNoInfinity) {
  s.molarMass = nacl;
  sheet.kilograms = false;
  type(Box::mass, "10", mass_KeyUp);
  type(Box::mass2, "10", mass2_KeyUp);
  EXPECT_EQ(at(Box::molality), "uncalculable");
  EXPECT_EQ(at(Box::chi), "1.0");
}

// A number beyond the range of a double read as infinity and spread
// "inf"/empty texts through every box; it now counts as not given.
TEST_F(Conversions, OverflowingNumberCountsAsZero) {
  s.molarMass = nacl;
  type(Box::moles, "1e999", moles_KeyUp);
  EXPECT_EQ(s.moles, 0);
  EXPECT_EQ(at(Box::mass), "");
}

TEST(UnitTexts, VolumeAndMassFollowTheirUnits) {
  EXPECT_EQ(volumeText(2, false), "2000.0");
  EXPECT_EQ(volumeText(2.5, false), "2.5e+03");
  EXPECT_EQ(volumeText(2.5, true), "2.5");
  EXPECT_EQ(volumeText(0.005, true), "5.0e-03");
  EXPECT_EQ(volumeText(0.005, false), "5.0");
  EXPECT_EQ(solutionMassText(1500, true), "1.5");
  EXPECT_EQ(solutionMassText(1500, false), "1.5e+03");
}

}  // namespace
}  // namespace ionvestra::concentration
