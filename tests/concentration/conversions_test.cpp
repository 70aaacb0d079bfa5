#include "concentration/conversions.h"

#include <gtest/gtest.h>

#include <algorithm>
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
  bool evalDensityM() override {
    ++densityCalls;
    if (densityM) densityM();
    return true;
  }
  bool evalDensityW() override {
    ++densityCalls;
    if (densityW) densityW();
    return true;
  }
  void tell(Notice n) override { notice = std::max(notice, n); }
  Notice notice = Notice::none;
  void densityBlack() override {}
  void mirrorVolume() override { mirroredVolume = text(Box::volum); }
  void mirrorMass() override { mirroredMass = text(Box::mass2); }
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
  EXPECT_EQ(at(Box::moles), "1");  // as typed: it still stands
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
  EXPECT_EQ(at(Box::moles), "1");
}

// A new density links the groups anew: the molarity typed stays and the
// % w/w follows (it used to stay 2.9221 beside a density of 1.5).
TEST_F(Conversions, NewDensityMovesTheOtherGroup) {
  s.molarMass = nacl;
  type(Box::molarity, "0.5", molarity_KeyUp);
  type(Box::density, "1.5", density_KeyUp);
  EXPECT_EQ(at(Box::wsuw), "1.9481");  // 0.5*58.4428/15
  EXPECT_EQ(at(Box::glitro), "29.2214");
  EXPECT_EQ(at(Box::molarity), "0.5");
  EXPECT_DOUBLE_EQ(s.density, 1.5);
}

TEST_F(Conversions, DensityFillsTheEmptyGroup) {
  s.molarMass = nacl;
  type(Box::molarity, "0.5", molarity_KeyUp);
  sheet.texts[Box::wsuw] = "";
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

// Emptied moles are no longer given: the solute mass they gave used to
// stay behind, hidden, and make a % w/w of a later solution mass.
TEST_F(Conversions, EmptiedMolesAreNoLongerGiven) {
  s.molarMass = nacl;
  type(Box::moles, "0.1", moles_KeyUp);
  type(Box::moles, "", moles_KeyUp);
  EXPECT_EQ(at(Box::mass), "");
  EXPECT_EQ(s.soluteMass, 0);
  type(Box::mass2, "0.1", mass2_KeyUp);
  EXPECT_EQ(at(Box::wsuw), "");
  EXPECT_EQ(at(Box::volum), "0.1");
}

// The mole fraction's divisor 1000 d/M + 18.0152 - PM is zero only above
// 100 % w/w (here 101.8 %): no solution, so no box shows "inf" or a number
// from it, and the tab says why.
TEST_F(Conversions, ZeroDivisorOfMoleFractionIsNoSolution) {
  s.molarMass = 1018.0152;
  type(Box::molarity, "1", molarity_KeyUp);
  EXPECT_EQ(at(Box::chi), "");
  EXPECT_EQ(s.moleFraction, 0);
  EXPECT_EQ(at(Box::glitro), "");
  EXPECT_EQ(sheet.notice, Notice::noSuchSolution);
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

// Whatever order the amount of solution and the concentration are typed
// in, and in either unit, the screen agrees with itself once the tables
// give a density other than 1: n = M·V and mass of solution = V·d. A
// volume typed first used to keep the mass of density 1 (and the moles
// from it); a mass typed first the volume of density 1.
struct AmountOrderCase {
  const char* name;
  Box amount;         // volum or mass2
  Box concentration;  // molarity or wsuw
  bool amountFirst;
  bool litresAndKilograms;  // else mL and g
};
constexpr AmountOrderCase kAmountOrders[] = {
    {"VolumeThenMolarity_L", Box::volum, Box::molarity, true, true},
    {"VolumeThenMolarity_mL", Box::volum, Box::molarity, true, false},
    {"VolumeThenPercent_L", Box::volum, Box::wsuw, true, true},
    {"VolumeThenPercent_mL", Box::volum, Box::wsuw, true, false},
    {"MassThenMolarity_kg", Box::mass2, Box::molarity, true, true},
    {"MassThenMolarity_g", Box::mass2, Box::molarity, true, false},
    {"MassThenPercent_kg", Box::mass2, Box::wsuw, true, true},
    {"MassThenPercent_g", Box::mass2, Box::wsuw, true, false},
    {"MolarityThenVolume_L", Box::volum, Box::molarity, false, true},
    {"MolarityThenVolume_mL", Box::volum, Box::molarity, false, false},
    {"PercentThenVolume_L", Box::volum, Box::wsuw, false, true},
    {"PercentThenVolume_mL", Box::volum, Box::wsuw, false, false},
    {"MolarityThenMass_kg", Box::mass2, Box::molarity, false, true},
    {"MolarityThenMass_g", Box::mass2, Box::molarity, false, false},
    {"PercentThenMass_kg", Box::mass2, Box::wsuw, false, true},
    {"PercentThenMass_g", Box::mass2, Box::wsuw, false, false},
};
class AmountOrder : public testing::TestWithParam<AmountOrderCase> {};
TEST_P(AmountOrder, AmountsFollowTheDensity) {
  const auto& p = GetParam();
  Solution s;
  FakeSheet sheet;
  s.molarMass = nacl;
  sheet.check1 = true;
  sheet.litres = sheet.kilograms = p.litresAndKilograms;
  // The tables' density: 1.2 g/mL at any given concentration.
  auto tables = [&] {
    if (s.molarity == 0 && s.wwPercent == 0) return;
    s.density = 1.2;
    sheet.texts[Box::density] = "1.2";
  };
  sheet.densityM = tables;
  sheet.densityW = tables;
  const bool volume = p.amount == Box::volum;
  const bool molar = p.concentration == Box::molarity;
  auto typeAmount = [&] {
    sheet.texts[p.amount] =
        volume ? (p.litresAndKilograms ? "0.25" : "250") : (p.litresAndKilograms ? "0.3" : "300");
    (volume ? volum_KeyUp : mass2_KeyUp)(s, sheet);
  };
  auto typeConcentration = [&] {
    sheet.texts[p.concentration] = molar ? "2" : "10";
    (molar ? molarity_KeyUp : wsuw_KeyUp)(s, sheet);
  };
  if (p.amountFirst) {
    typeAmount();
    typeConcentration();
  } else {
    typeConcentration();
    typeAmount();
  }
  // What the user typed stays.
  EXPECT_DOUBLE_EQ(volume ? s.volume : s.solutionMass, volume ? 0.25 : 300);
  EXPECT_DOUBLE_EQ(molar ? s.molarity : s.wwPercent, molar ? 2 : 10);
  // The rest agrees with it, in the model and on the screen.
  EXPECT_DOUBLE_EQ(s.density, 1.2);
  EXPECT_NEAR(s.solutionMass, 1000 * s.volume * s.density, 1e-9);
  EXPECT_NEAR(s.moles, s.molarity * s.volume, 1e-9);
  EXPECT_NEAR(s.soluteMass, s.moles * nacl, 1e-9);
  EXPECT_NEAR(100 * s.soluteMass / s.solutionMass, s.wwPercent, 1e-9);
  const double shownLitres = readValue(sheet.text(Box::volum)) / (p.litresAndKilograms ? 1 : 1000);
  const double shownGrams = readValue(sheet.text(Box::mass2)) * (p.litresAndKilograms ? 1000 : 1);
  EXPECT_NEAR(shownLitres, s.volume, 1e-4 * s.volume);
  EXPECT_NEAR(shownGrams, s.solutionMass, 1e-4 * s.solutionMass);
  EXPECT_NEAR(readValue(sheet.text(Box::moles)), s.moles, 1e-3 * s.moles);
}
INSTANTIATE_TEST_SUITE_P(Table, AmountOrder, testing::ValuesIn(kAmountOrders),
                         [](const auto& i) { return std::string(i.param.name); });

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
