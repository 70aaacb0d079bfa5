// The Concentration tab driven through its real widgets.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "app_driver.h"
#include "common/number_text.h"
#include "density/density.h"

namespace {

using ionvestra::test::AppDriver;

const QString F = QStringLiteral("Form3");

struct Tab : ionvestra::test::TabDriver {
  explicit Tab(const char* language = nullptr) : TabDriver(F, 5, language) {}

  void untickEvaluate() {
    if (app.get<QAbstractButton>(F, QStringLiteral("Check1"))->isChecked()) click("Check1");
  }
  // The solute by its formula, its density not looked up.
  void soluteWithoutDensity(const char* formula) {
    type("Text1", formula);
    untickEvaluate();
  }
  // Pastes as Ctrl+V does (one key release follows).
  void paste(const QString& box, const QString& text) {
    ionvestra::test::pasteByKeys(app.get<QLineEdit>(F, box), text);
  }
  // Every box of the solution, for comparing two end states.
  std::string solutionState() {
    std::string state;
    for (const char* box : {"moles", "mass", "volum", "mass2", "molarity", "glitro", "wsuw",
                            "molality", "chi", "density"})
      state += std::string(box) + "=" + text(box).toStdString() + " ";
    return state;
  }
};

TEST(ConcentrationTab, FormulaGivesMolarMassAndMaxTabledWw) {
  Tab t;
  t.type("Text1", "H2O");
  EXPECT_EQ(t.text("Label3"), "H O");
  EXPECT_EQ(t.text("Label4"), " 2 ");
  EXPECT_EQ(t.text("PesoMolare"), "18.0152");
  EXPECT_EQ(t.text("Text2"), "");
  EXPECT_EQ(t.text("density"), "1");
  t.app.setText(F, "Text1", "H2SO4");
  EXPECT_EQ(t.text("PesoMolare"), "98.0784");
  EXPECT_EQ(t.text("Text2"), "100");
  t.app.setText(F, "Text1", "NaCl");
  EXPECT_EQ(t.text("PesoMolare"), "58.4428");
  EXPECT_EQ(t.text("Text2"), "26");
}

// Regression: the formula box shares the Balance tab's parser, which cut a
// count at a zero inside it (C100H202 weighed 32.1687) and counted a
// hydrate's water once (CuSO4.5H2O weighed 177.6238).
TEST(ConcentrationTab, FormulaCountsReadWhole) {
  const std::pair<const char*, const char*> kCases[] = {
      {"C57H104O6", "885.4279"},
      {"C100H202", "1404.6658"},
      {"CuSO4.5H2O", "249.6846"},
      {"CuSO4*5H2O", "249.6846"},
      {"CuSO4\u00b75H2O", "249.6846"},
      // Regression: a half water, however typed, weighed one whole
      // (154.1558), and Fe0.9O weighed as its oxygen alone.
      {"CaSO4\u00b70.5H2O", "145.1482"},
      // A comma is never a decimal point: the half water so written has
      // no reading.
      {"CaSO4.0,5H2O", "BAD"},
      {"CaSO4\u00b71/2H2O", "145.1482"},
      {"CaSO4.\u00bdH2O", "145.1482"},
      {"Fe0.9O", "66.2599"},
      {"Na2CO3.10H2O", "286.1405"},
  };
  for (const auto& [formula, mass] : kCases) {
    Tab t;
    t.type("Text1", QString::fromUtf8(formula));
    EXPECT_EQ(t.text("Text1"), QString::fromUtf8(formula));
    EXPECT_EQ(t.text("PesoMolare"), mass) << formula;
  }
}

TEST(ConcentrationTab, UnbalancedFormulaIsBadAndEmptyFormulaEmptiesAll) {
  Tab t;
  t.type("Text1", "NaCl");
  t.untickEvaluate();
  t.type("molarity", "1");
  t.app.setText(F, "Text1", "Ca(OH");
  EXPECT_EQ(t.text("PesoMolare"), "BAD");
  EXPECT_EQ(t.text("molarity"), "");
  EXPECT_EQ(t.text("density"), "1");
  t.app.setText(F, "Text1", "");
  EXPECT_EQ(t.text("PesoMolare"), "");
  EXPECT_EQ(t.text("density"), "");
  t.type("Text1", "7");
  EXPECT_EQ(t.text("Text1"), "");
}

TEST(ConcentrationTab, TypedMolarMassAndItsEmptyingEmptiesFormula) {
  Tab t;
  t.type("Text1", "NaCl");
  t.app.setText(F, "PesoMolare", "");
  EXPECT_EQ(t.text("Text1"), "");
  EXPECT_EQ(t.text("Label3"), "");
  t.type("PesoMolare", "-");
  EXPECT_EQ(t.text("PesoMolare"), "");
  // The "-" emptied is a key dropped: the keys typed after it in its place
  // wait, till the caret moves or the box is left.
  t.app.key(F, "PesoMolare", Qt::Key_End);
  t.untickEvaluate();
  t.type("PesoMolare", "58.4428");
  t.type("molarity", "0.5");
  EXPECT_EQ(t.text("glitro"), "29.2214");
}

TEST(ConcentrationTab, AmountsFillEveryUnit) {
  Tab t;
  t.type("Text1", "NaCl");
  t.untickEvaluate();
  t.type("moles", "1");
  EXPECT_EQ(t.text("mass"), "58.4428");
  t.type("volum", "2");
  EXPECT_EQ(t.text("molarity"), "0.5");
  EXPECT_EQ(t.text("glitro"), "29.2214");
  EXPECT_EQ(t.text("moles"), "1");  // as typed: it still stands
  EXPECT_EQ(t.text("density"), "1.0");
  EXPECT_EQ(t.text("wsuw"), "2.9221");
  EXPECT_EQ(t.text("molality"), "0.51505");
  EXPECT_EQ(t.text("chi"), "9.1934e-03");
  EXPECT_EQ(t.text("mass2"), "2.0");
}

TEST(ConcentrationTab, VolumeAndMassAreMirroredIntoDilutionAndMixer) {
  Tab t;
  t.type("Text1", "NaCl");
  t.untickEvaluate();
  t.type("moles", "1");
  t.type("volum", "2");
  EXPECT_EQ(t.text("Text4"), "2");
  EXPECT_EQ(t.text("Text10"), "2");
  EXPECT_EQ(t.text("Text3"), "2.0");
  EXPECT_EQ(t.text("Text11"), "2.0");
  t.app.setText(F, "volum", "");
  t.type("volum", "-");
  EXPECT_EQ(t.text("volum"), "");
  EXPECT_EQ(t.text("Text4"), "");
  EXPECT_EQ(t.text("Text10"), "");
}

TEST(ConcentrationTab, UncalculableMolality) {
  Tab t;
  t.type("Text1", "NaCl");
  t.untickEvaluate();
  t.type("wsuw", "100");
  EXPECT_EQ(t.text("molality"), "uncalculable");
  t.app.setText(F, "chi", "");
  t.type("chi", "1");
  EXPECT_EQ(t.text("molality"), "uncalculable");
  EXPECT_EQ(t.text("wsuw"), "100.0");
}

TEST(ConcentrationTab, MolarityWithoutSoluteOnlyFillsDensity) {
  Tab t;
  t.untickEvaluate();
  t.app.setText(F, "density", "");
  t.type("molarity", "2");
  EXPECT_EQ(t.text("density"), "1");
  EXPECT_EQ(t.text("wsuw"), "");
  EXPECT_EQ(t.text("chi"), "");
}

TEST(ConcentrationTab, KeyFilterTurnsCommaIntoPointAndDropsCapitalE) {
  Tab t;
  t.type("molarity", "0,5E");
  EXPECT_EQ(t.text("molarity"), "0.5");
  t.app.setText(F, "molarity", "");
  t.type("molarity", "-");
  EXPECT_EQ(t.text("molarity"), "");
}

TEST(ConcentrationTab, EvaluatedDensityComesFromTheTables) {
  Tab t;
  t.type("Text1", "H2SO4");
  t.type("wsuw", "10");
  const auto expected = ionvestra::density::evalDensityW(
      ionvestra::density::builtinDensityGrids(),
      {.soluteMolarMass = 98.0784, .molarMassText = "98.0784", .concentration = 10});
  ASSERT_TRUE(expected.changed());
  EXPECT_EQ(t.text("density"), QString::fromStdString(expected.text));
  EXPECT_FALSE(t.shown("Label15"));
}

// What the user typed last of the amount of solute and the concentration
// stays while the third quantity of n = M·V (or of the masses) is typed, so
// typing a value key by key ends where pasting it does. Each key used to
// decide anew: the first key of a volume typed after a molarity set the
// moles from it and the next keys then moved the molarity (1.5 L after 2 M
// ended at 1.33333 M, 1500 mL at 0.00133 M).
struct TypingCase {
  const char* name;
  std::vector<std::pair<const char*, const char*>> steps;  // box, text
  std::vector<std::pair<const char*, const char*>> expected;
};

const TypingCase kTypingOrders[] = {
    {"VolumeAfterMolarity",
     {{"molarity", "2"}, {"volum", "1.5"}},
     {{"molarity", "2"}, {"moles", "3.0"}, {"volum", "1.5"}, {"mass2", "1.5"}}},
    {"VolumeAfterMoles", {{"moles", "3"}, {"volum", "1.5"}}, {{"molarity", "2.0"}, {"moles", "3"}}},
    {"MolarityAfterMoles",
     {{"moles", "3"}, {"molarity", "2.5"}},
     {{"moles", "3"}, {"volum", "1.2"}}},
    {"MolesAfterMolarity",
     {{"molarity", "2"}, {"moles", "25"}},
     {{"molarity", "2"}, {"volum", "12.5"}}},
    {"MolesAfterMolarityAndVolume",
     {{"molarity", "2"}, {"volum", "1.5"}, {"moles", "6"}},
     {{"molarity", "4.0"}, {"volum", "1.5"}}},
    // The solution's volume typed as the dilution's initial volume counts
    // as typed in the volume box.
    {"MolesAfterMolarityAndInitialVolume",
     {{"molarity", "2"}, {"Text4", "1.5"}, {"moles", "6"}},
     {{"molarity", "4.0"}, {"volum", "1.5"}}},
    {"MolesAfterMolarityAndMixerVolume",
     {{"molarity", "2"}, {"Text10", "1.5"}, {"moles", "6"}},
     {{"molarity", "4.0"}, {"volum", "1.5"}}},
    {"PercentAfterMoles", {{"moles", "1"}, {"wsuw", "10"}}, {{"moles", "1"}, {"mass2", "0.58443"}}},
    {"SolutionMassAfterMolarity",
     {{"molarity", "2"}, {"mass2", "1.5"}},
     {{"molarity", "2"}, {"moles", "3.0"}, {"volum", "1.5"}}},
    {"SolutionMassAfterMass",
     {{"mass", "58.4428"}, {"mass2", "1.5"}},
     {{"moles", "1.0"}, {"wsuw", "3.8962"}}},
};

class TypingOrder : public testing::TestWithParam<TypingCase> {};

TEST_P(TypingOrder, TypedAndPastedEndAlike) {
  const auto& p = GetParam();
  Tab typed;
  Tab pasted;
  for (Tab* t : {&typed, &pasted}) t->soluteWithoutDensity("NaCl");
  for (const auto& [box, value] : p.steps) {
    for (Tab* t : {&typed, &pasted}) t->set(box, "");
    typed.type(box, value);
    pasted.paste(box, value);
  }
  EXPECT_EQ(typed.solutionState(), pasted.solutionState());
  for (const auto& [box, value] : p.expected)
    EXPECT_EQ(typed.text(box).toStdString(), value) << box;
}

INSTANTIATE_TEST_SUITE_P(Table, TypingOrder, testing::ValuesIn(kTypingOrders),
                         [](const auto& i) { return std::string(i.param.name); });

// The amount of solution typed before the concentration follows the
// density the tables then give: HCl, 0.25 L, then 37 % w/w showed n =
// 2.537 mol and 0.25 kg (density 1); NaCl, 1 kg, then 1 mol/L kept 1.0 L
// and 1.0 mol. Typed or pasted, in L/kg or mL/g.
struct FollowCase {
  const char* name;
  const char* formula;
  bool litresAndKilograms;
  const char* amountBox;
  const char* amount;
  const char* concentrationBox;
  const char* concentration;
  double moles;      // mol
  double litres;     // L
  double kilograms;  // kg of solution
};
const FollowCase kFollowCases[] = {
    {"HydrochloricVolume_L", "HCl", true, "volum", "0.25", "wsuw", "37", 3.003, 0.25, 0.296},
    {"HydrochloricVolume_mL", "HCl", false, "volum", "250", "wsuw", "37", 3.003, 0.25, 0.296},
    {"SaltMass_kg", "NaCl", true, "mass2", "1", "molarity", "1", 0.963, 0.963, 1},
    {"SaltMass_g", "NaCl", false, "mass2", "1000", "molarity", "1", 0.963, 0.963, 1},
    // Typed as the dilution's initial volume or the mixer's Solution 1 mass.
    {"HydrochloricInitialVolume", "HCl", true, "Text4", "0.25", "wsuw", "37", 3.003, 0.25, 0.296},
    {"SaltSolution1Mass", "NaCl", false, "Text11", "1000", "molarity", "1", 0.963, 0.963, 1},
};
class AmountFollowsDensity : public testing::TestWithParam<FollowCase> {};
TEST_P(AmountFollowsDensity, TypedAndPasted) {
  const auto& p = GetParam();
  for (bool paste : {false, true}) {
    Tab t;
    t.type("Text1", p.formula);
    if (!p.litresAndKilograms) {
      t.click("Option2");
      t.click("Option4");
    }
    for (const auto& [box, value] :
         {std::pair{p.amountBox, p.amount}, std::pair{p.concentrationBox, p.concentration}}) {
      if (paste)
        t.paste(box, value);
      else
        t.type(box, value);
    }
    auto shown = [&](const char* box) { return ionvestra::readNumber(t.text(box).toStdString()); };
    const double litres = shown("volum") / (p.litresAndKilograms ? 1 : 1000);
    const double kilograms = shown("mass2") / (p.litresAndKilograms ? 1 : 1000);
    EXPECT_NEAR(shown("moles"), p.moles, 5e-4) << paste;
    EXPECT_NEAR(litres, p.litres, 5e-4) << paste;
    EXPECT_NEAR(kilograms, p.kilograms, 5e-4) << paste;
    // The screen agrees with itself: n = M·V, mass of solution = V·d.
    EXPECT_NEAR(shown("moles"), shown("molarity") * litres, 1e-3) << paste;
    EXPECT_NEAR(kilograms, litres * shown("density"), 1e-4) << paste;
    // The copies in the dilution and the mixer follow too.
    EXPECT_EQ(t.text("Text4"), t.text("volum"));
    EXPECT_EQ(t.text("Text11"), t.text("mass2"));
  }
}
INSTANTIATE_TEST_SUITE_P(Table, AmountFollowsDensity, testing::ValuesIn(kFollowCases),
                         [](const auto& i) { return std::string(i.param.name); });

// Three quantities in every order, with the tables' density: the screen
// agrees with itself, n = M·V, mass of solution = V·d, n = solute mass / PM
// and w = solute mass / mass of solution.
struct AgreeCase {
  const char* name;
  std::vector<std::pair<const char*, const char*>> steps;  // box, text (L and kg)
};
const AgreeCase kAgreeCases[] = {
    {"VolumeMolesPercent", {{"volum", "0.25"}, {"moles", "1"}, {"wsuw", "20"}}},
    {"VolumePercentMoles", {{"volum", "0.25"}, {"wsuw", "20"}, {"moles", "1"}}},
    {"MolesVolumePercent", {{"moles", "1"}, {"volum", "0.25"}, {"wsuw", "20"}}},
    {"MolesPercentVolume", {{"moles", "1"}, {"wsuw", "20"}, {"volum", "0.25"}}},
    {"PercentVolumeMoles", {{"wsuw", "20"}, {"volum", "0.25"}, {"moles", "1"}}},
    {"PercentMolesVolume", {{"wsuw", "20"}, {"moles", "1"}, {"volum", "0.25"}}},
    {"MassMolarityMoles", {{"mass2", "0.3"}, {"molarity", "3"}, {"moles", "1"}}},
    {"MolarityMassSolute", {{"molarity", "3"}, {"mass2", "0.3"}, {"mass", "20"}}},
    {"SoluteMassMolarity", {{"mass", "20"}, {"mass2", "0.3"}, {"molarity", "3"}}},
    {"MassSoluteMolarity", {{"mass2", "0.3"}, {"mass", "20"}, {"molarity", "3"}}},
};
class ScreenAgrees : public testing::TestWithParam<AgreeCase> {};
TEST_P(ScreenAgrees, WithItselfInLitresAndMillilitres) {
  constexpr double hcl = 36.4609;
  for (bool litres : {true, false}) {
    Tab t;
    t.type("Text1", "HCl");
    if (!litres) {
      t.click("Option2");
      t.click("Option4");
    }
    for (const auto& [box, value] : GetParam().steps) {
      QString text = QString::fromLatin1(value);
      if (!litres && (std::string(box) == "volum" || std::string(box) == "mass2"))
        text = QString::number(1000 * text.toDouble());
      // Over what the box shows: a computed value is replaced, not added to.
      auto* edit = t.app.get<QLineEdit>(F, box);
      edit->selectAll();
      QTest::keyClicks(edit, text);
    }
    auto shown = [&](const char* box) { return ionvestra::readNumber(t.text(box).toStdString()); };
    const double V = shown("volum") / (litres ? 1 : 1000);
    const double mS = shown("mass2") * (litres ? 1000 : 1);
    const double n = shown("moles"), ms = shown("mass"), M = shown("molarity");
    const double w = shown("wsuw"), d = shown("density");
    ASSERT_GT(V * mS * n * M * w, 0) << t.solutionState();
    EXPECT_NEAR(n, M * V, 2e-3 * n) << litres << t.solutionState();
    EXPECT_NEAR(mS, 1000 * V * d, 2e-3 * mS) << litres << t.solutionState();
    EXPECT_NEAR(ms, n * hcl, 2e-3 * ms) << litres << t.solutionState();
    EXPECT_NEAR(w, 100 * ms / mS, 2e-3 * w) << litres << t.solutionState();
  }
}
INSTANTIATE_TEST_SUITE_P(Table, ScreenAgrees, testing::ValuesIn(kAgreeCases),
                         [](const auto& i) { return std::string(i.param.name); });

// Only typing counts: a key released without editing, such as the Tab that
// brings the caret into the moles box, leaves the order as it was.
TEST(ConcentrationTab, MovingThroughABoxIsNoTyping) {
  Tab t;
  t.soluteWithoutDensity("NaCl");
  t.type("molarity", "2");
  t.type("volum", "1.5");
  QTest::keyRelease(t.app.get<QLineEdit>(F, "moles"), Qt::Key_Tab);
  t.set("volum", "");
  t.type("volum", "3");
  EXPECT_EQ(t.text("molarity"), "2");  // as typed
  EXPECT_EQ(t.text("moles"), "6.0");
}

TEST(ConcentrationTab, MillilitresAfterMolarityKeepTheMolarity) {
  Tab t;
  t.soluteWithoutDensity("NaCl");
  t.type("molarity", "2");
  t.click("Option2");
  t.type("volum", "1500");
  EXPECT_EQ(t.text("molarity"), "2");
  EXPECT_EQ(t.text("moles"), "3.0");
  EXPECT_EQ(t.text("Text4"), "1500");
}

// 500 L used to come back from "mL" as 5.0e+02: litres are plain up to 1000.
// The volume is worked out here (a volume typed comes back as typed).
TEST(ConcentrationTab, LitresArePlainUpTo1000) {
  Tab t;
  t.soluteWithoutDensity("NaCl");
  t.type("moles", "1");
  t.type("molarity", "0.002");
  EXPECT_EQ(t.text("volum"), "500.0");
  t.click("Option2");
  EXPECT_EQ(t.text("volum"), "5.0e+05");
  t.click("Option1");
  EXPECT_EQ(t.text("volum"), "500.0");
  EXPECT_EQ(t.text("Text4"), "500.0");
}

// A value that overflows is no value: it used to count as 0, so 1e308 mol/L
// showed the molality -1.7111e+01 and the mole fraction -4.4562e-01.
struct OverflowCase {
  const char* name;
  const char* box;
  const char* typed;
};
const OverflowCase kOverflows[] = {
    {"Molarity", "molarity", "1e308"},
    {"GramsPerLitre", "glitro", "1e308"},
    {"Percent", "wsuw", "1e300"},
};
class Overflow : public testing::TestWithParam<OverflowCase> {};
TEST_P(Overflow, NoNegativeMolalityOrMoleFraction) {
  const auto& p = GetParam();
  Tab t;
  t.soluteWithoutDensity("NaCl");
  t.type(p.box, p.typed);
  EXPECT_EQ(t.text("molality"), "uncalculable");
  EXPECT_EQ(t.text("chi"), "");
}
INSTANTIATE_TEST_SUITE_P(Table, Overflow, testing::ValuesIn(kOverflows),
                         [](const auto& i) { return std::string(i.param.name); });

// Above 100 % w/w is no solution: no density for it, and no evaluation
// writes a density of 0 or below (150 % of H2SO4 extrapolated to 1.6905,
// 1e300 % to -2.8e+297). 100 % itself is the pure solute (below).
TEST(ConcentrationTab, NoDensityAbove100PercentAndNeverBelowZero) {
  for (const char* w : {"150", "1e300"}) {
    Tab t;
    t.type("Text1", "H2SO4");
    t.type("wsuw", w);
    EXPECT_EQ(t.text("density"), "1") << w;
    EXPECT_FALSE(t.shown("Label15")) << w;
  }
  Tab t;
  t.type("Text1", "CH3COOH");  // its density falls past 17.4 mol/L
  t.type("molarity", "1e6");
  EXPECT_GT(ionvestra::readNumber(t.text("density").toStdString()), 0);
}

// The nine tables that run to 100 % w/w: the pure solute is a tabled
// point, typed or pasted, as % w/w or as its molarity. Its density used to
// be withheld: H2SO4 at 100 % showed density 1 and 10.19592 mol/L.
struct PureSoluteCase {
  const char* name;
  const char* molarMass;  // the key of the solute's table
  const char* density;    // at 100 % w/w
  double molarity;        // mol/L at 100 % w/w
};
const PureSoluteCase kPureSolutes[] = {
    {"Sulfuric", "98.0784", "1.8305", 18.6636},  {"Acetic", "60.0518", "1.0477", 17.4466},
    {"Ethanol", "46.0682", "0.7893", 17.1333},   {"Formic", "46.0253", "1.2212", 26.5332},
    {"Glycerine", "92.0935", "1.2611", 13.6937}, {"Peroxide", "34.0146", "1.4465", 42.5259},
    {"Methanol", "32.0417", "0.7917", 24.7084},  {"Nitric", "63.0128", "1.5129", 24.0094},
    {"Phosphoric", "97.9951", "1.87", 19.0826},
};
class PureSolute : public testing::TestWithParam<PureSoluteCase> {};
TEST_P(PureSolute, IsATabledPointTypedOrPasted) {
  const auto& p = GetParam();
  for (bool paste : {false, true}) {
    Tab t;
    t.type("PesoMolare", p.molarMass);
    if (paste)
      t.paste("wsuw", "100");
    else
      t.type("wsuw", "100");
    EXPECT_EQ(t.text("density").toStdString(), p.density) << paste;
    EXPECT_NEAR(ionvestra::readNumber(t.text("molarity").toStdString()), p.molarity, 5e-4) << paste;
    EXPECT_EQ(t.text("chi"), "1.0") << paste;
    EXPECT_FALSE(t.shown("Label15")) << paste;
    EXPECT_FALSE(t.shown("Label16")) << paste;
  }
  for (bool paste : {false, true}) {
    Tab t;
    t.type("PesoMolare", p.molarMass);
    const QString molarity = QString::number(p.molarity, 'f', 4);
    if (paste)
      t.paste("molarity", molarity);
    else
      t.type("molarity", molarity);
    EXPECT_EQ(t.text("density").toStdString(), p.density) << paste;
    EXPECT_NEAR(ionvestra::readNumber(t.text("wsuw").toStdString()), 100, 5e-3) << paste;
  }
}
INSTANTIATE_TEST_SUITE_P(Table, PureSolute, testing::ValuesIn(kPureSolutes),
                         [](const auto& i) { return std::string(i.param.name); });

// A concentration that no solution has, or a result that cannot be shown,
// leaves its boxes empty and says why in the density frame, in the
// language of the moment. 150 % w/w used to convert silently into 15.29
// mol/L with density 1; 20 mol/L of H2SO4 (pure: 18.66) into 108.559 %
// w/w and a mole fraction of 1.75; 100 mol/L of acetic acid into 573 %.
struct NoticeCase {
  const char* name;
  const char* formula;
  std::vector<std::pair<const char*, const char*>> typed;  // box, text
  bool noSuchSolution;                                     // else out of range
  std::vector<const char*> emptied;
};
const NoticeCase kNotices[] = {
    {"Percent150", "H2SO4", {{"wsuw", "150"}}, true, {"molarity", "glitro", "chi"}},
    {"SulfuricBeyondPure", "H2SO4", {{"molarity", "20"}}, true, {"wsuw", "chi"}},
    {"AceticBeyondPure", "CH3COOH", {{"molarity", "100"}}, true, {"wsuw", "chi"}},
    {"AceticBeyondPureGramsPerLitre", "CH3COOH", {{"glitro", "6000"}}, true, {"wsuw", "chi"}},
    {"MoleFractionAbove1", "NaCl", {{"chi", "1.5"}}, true, {"wsuw", "molarity", "glitro"}},
    {"SoluteOutweighsSolution",
     "NaCl",
     {{"mass", "200"}, {"mass2", "0.1"}},
     true,
     {"wsuw", "chi", "molarity"}},
    {"SaltFarPastItsTable", "NaCl", {{"molarity", "1000"}}, true, {"wsuw", "chi"}},
    {"Molarity1e308", "NaCl", {{"molarity", "1e308"}}, true, {"glitro", "wsuw", "chi"}},
    {"MolarityOutOfRange",
     "NaCl",
     {{"moles", "1e300"}, {"volum", "1e-10"}},
     false,
     {"molarity", "glitro"}},
};
class Notice : public testing::TestWithParam<NoticeCase> {};
TEST_P(Notice, SaysWhyBoxesStayEmpty) {
  const auto& p = GetParam();
  for (const char* language : {"eng", "ita"}) {
    const bool english = std::string(language) == "eng";
    for (bool paste : {false, true}) {
      Tab t(language);
      t.type("Text1", p.formula);
      for (const auto& [box, value] : p.typed) {
        if (paste)
          t.paste(box, value);
        else
          t.type(box, value);
      }
      for (const char* box : p.emptied) EXPECT_EQ(t.text(box), "") << box;
      // No result shows more than 100 % w/w or a mole fraction above 1;
      // what the user typed stays as typed.
      const std::string typedBox = p.typed.back().first;
      if (typedBox != "wsuw") {
        EXPECT_LE(ionvestra::readNumber(t.text("wsuw").toStdString()), 100);
      }
      if (typedBox != "chi") {
        EXPECT_LE(ionvestra::readNumber(t.text("chi").toStdString()), 1);
      }
      ASSERT_TRUE(t.shown("ConcentrationNotice")) << language << paste;
      EXPECT_FALSE(t.shown("Label17"));
      const char* expected =
          p.noSuchSolution
              ? (english ? "No solution is this concentrated (above 100 % w/w or the pure solute)"
                         : "Nessuna soluzione è così concentrata (oltre il 100 % w/w o il soluto "
                           "puro)")
              : (english ? "A result is out of range: its box is left empty"
                         : "Un risultato è fuori scala: la sua casella resta vuota");
      EXPECT_EQ(t.text("ConcentrationNotice").toStdString(), expected);
      EXPECT_TRUE(t.app.messages().empty());
    }
  }
}
INSTANTIATE_TEST_SUITE_P(Table, Notice, testing::ValuesIn(kNotices),
                         [](const auto& i) { return std::string(i.param.name); });

// The notice goes with the next conversion that shows everything, and
// with a new solute.
TEST(ConcentrationTab, NoticeGoesWithASolutionThatCanBe) {
  Tab t;
  t.type("Text1", "H2SO4");
  t.type("wsuw", "150");
  ASSERT_TRUE(t.shown("ConcentrationNotice"));
  t.set("wsuw", "");
  t.type("wsuw", "50");
  EXPECT_FALSE(t.shown("ConcentrationNotice"));
  EXPECT_TRUE(t.shown("Label17"));
  EXPECT_EQ(t.text("Text2"), "100");
  t.type("wsuw", "0");  // 500 %
  ASSERT_TRUE(t.shown("ConcentrationNotice"));
  t.set("Text1", "NaCl");
  EXPECT_FALSE(t.shown("ConcentrationNotice"));
  EXPECT_TRUE(t.shown("Label17"));
}

// With "Evaluate density" ticked, a concentration of a tabled solute that
// has no density (below 0) used to leave the density of the previous key
// standing: 2 mol/L of NaCl gave 1.077, and a "-" put in front kept it,
// while "-2" pasted into a fresh tab gave 1. It falls back to 1, as at
// 100 % w/w or more. A concentration of 0 empties the density either way.
struct SignCase {
  const char* name;
  const char* box;
  const char* first;  // typed key by key first
  const char* entry;  // then reached from it: a "-" put in front, or typed anew
  const char* density;
};
const SignCase kSignCases[] = {
    {"NegativeMolarity", "molarity", "2", "-2", "1"},
    {"NegativeGramsPerLitre", "glitro", "100", "-100", "1"},
    {"NegativePercent", "wsuw", "10", "-10", "1"},
    {"NegativeMolality", "molality", "1", "-1", "1"},
    {"NegativeMoleFraction", "chi", "0.05", "-0.05", "1"},
    {"NegativeMolesOverAVolume", "moles", "2", "-2", "1.0"},  // the moles rewrite the density
    {"ZeroMolarity", "molarity", "2", "0", ""},
    {"ZeroPercent", "wsuw", "10", "0", ""},
};
class SignedConcentration : public testing::TestWithParam<SignCase> {};
TEST_P(SignedConcentration, TypedAndPastedEndAlike) {
  const auto& p = GetParam();
  Tab typed;
  Tab pasted;
  for (Tab* t : {&typed, &pasted}) {
    t->type("Text1", "NaCl");
    // The moles are typed over a volume, which then sets the molarity.
    if (std::string(p.box) == "moles") t->type("volum", "1");
  }
  typed.type(p.box, p.first);
  ASSERT_NE(typed.text("density"), "1") << "an evaluated density to start from";
  if (std::string(p.entry) == "-" + std::string(p.first)) {
    auto* box = typed.app.get<QLineEdit>(F, p.box);
    box->home(false);
    QTest::keyClicks(box, QStringLiteral("-"));
  } else {
    typed.set(p.box, "");
    typed.type(p.box, p.entry);
  }
  pasted.paste(p.box, p.entry);
  EXPECT_EQ(typed.text(p.box).toStdString(), p.entry);
  EXPECT_EQ(typed.solutionState(), pasted.solutionState());
  EXPECT_EQ(typed.text("density").toStdString(), p.density);
}
INSTANTIATE_TEST_SUITE_P(Table, SignedConcentration, testing::ValuesIn(kSignCases),
                         [](const auto& i) { return std::string(i.param.name); });

// No concentration given is nothing to evaluate: a density typed by hand
// stays while the amount of solution is typed.
TEST(ConcentrationTab, TypedDensityStaysWithoutAConcentration) {
  Tab t;
  t.type("Text1", "NaCl");
  t.set("density", "");
  t.type("density", "1.2");
  t.type("volum", "1");
  EXPECT_EQ(t.text("density"), "1.2");
  EXPECT_EQ(t.text("mass2"), "1.2");
}

// A solute without density tables used to leave the density box as it was,
// in black, without a word.
TEST(ConcentrationTab, NoDensityDataIsToldInTheStartLanguage) {
  for (const char* language : {"eng", "ita"}) {
    Tab t(language);
    EXPECT_FALSE(t.shown("NoDensityNotice"));
    t.app.pick(F, "DensityDbase", 12);  // ammonium carbonate: no tables
    EXPECT_EQ(t.text("Text1"), "(NH4)2CO3");
    EXPECT_TRUE(t.shown("NoDensityNotice"));
    EXPECT_EQ(t.text("NoDensityNotice"),
              std::string(language) == "eng"
                  ? "No density data for this solute: the density is not evaluated"
                  : "Nessun dato di densità per questo soluto: la densità non viene calcolata");
    t.untickEvaluate();
    EXPECT_FALSE(t.shown("NoDensityNotice"));
    t.click("Check1");
    EXPECT_TRUE(t.shown("NoDensityNotice"));
    t.app.pick(F, "DensityDbase", 232);  // sodium chloride: tabled
    EXPECT_FALSE(t.shown("NoDensityNotice"));
  }
}

TEST(ConcentrationTab, UnitOptionsRewriteVolumeAndMass) {
  Tab t;
  t.soluteWithoutDensity("NaCl");
  t.type("moles", "1");
  t.type("volum", "2");
  t.click("Option2");
  EXPECT_EQ(t.text("volum"), "2000.0");
  // Back in litres, the text typed.
  t.click("Option1");
  EXPECT_EQ(t.text("volum"), "2");
  t.click("Option4");
  EXPECT_EQ(t.text("mass2"), "2.0e+03");
  t.app.setText(F, "mass2", "");  // an empty box stays empty in either unit
  t.click("Option3");
  EXPECT_EQ(t.text("mass2"), "");
}

TEST(ConcentrationTab, ClearButtonsEmptyTheirFrames) {
  Tab t;
  t.soluteWithoutDensity("NaCl");
  t.type("molarity", "0.5");
  t.click("Command4");
  EXPECT_EQ(t.text("wsuw"), "");
  EXPECT_EQ(t.text("molarity"), "0.5");
  t.click("Command7");
  EXPECT_EQ(t.text("glitro"), "");
  t.click("Command6");
  EXPECT_EQ(t.text("density"), "");
}

TEST(ConcentrationTab, HelpShowsAndHides) {
  Tab t;
  EXPECT_FALSE(t.shown("Text20"));
  t.click("Image11");
  EXPECT_TRUE(t.shown("Text20"));
  EXPECT_TRUE(t.text("Text20").startsWith(QString(42, ' ') + "Concentration: calculate"));
  t.click("Image11");
  EXPECT_FALSE(t.shown("Text20"));
  t.click("Image11");
  t.click("Text20");
  EXPECT_FALSE(t.shown("Text20"));
  t.click("Image11");
  EXPECT_TRUE(t.shown("Text20"));
}

TEST(ConcentrationTab, ItalianCaptionsAndHelp) {
  Tab t("ita");
  EXPECT_EQ(t.text("Frame1"), "1 - Scrivi la formula");
  EXPECT_EQ(t.text("Command5"), "canc");
  EXPECT_EQ(t.text("Check1"), "Valuta Densità");
  const QString help = t.text("Text20");
  EXPECT_TRUE(help.startsWith(QString(44, ' ') + "Concentrazione: calcolo"));
  EXPECT_TRUE(help.contains("miscelazione\nMentre digiti"));
  EXPECT_TRUE(t.app.messages().empty());
}

}  // namespace

// --- What the user typed defines the solution ---------------------------------

namespace givens {

using ionvestra::readNumber;

// A number as a box shows it and how far its last digit lets it be from
// the value it stands for.
struct Shown {
  double value = 0;
  double halfDigit = 0;  // half a unit of the last digit shown
  bool number = false;
};

Shown shownNumber(const QString& text) {
  Shown s;
  const std::string t = text.toStdString();
  if (t.empty() || t == "uncalculable") return s;
  s.value = readNumber(t);
  // A number a double cannot hold, left as typed, is none.
  s.number =
      s.value == 0 || (std::isfinite(s.value) && std::abs(s.value) >= 2.2250738585072014e-308);
  const auto e = t.find_first_of("eE");
  const std::string mantissa = t.substr(0, e);
  const auto point = mantissa.find('.');
  const int decimals = point == std::string::npos ? 0 : static_cast<int>(mantissa.size() - point - 1);
  const int exponent = e == std::string::npos ? 0 : std::stoi(t.substr(e + 1));
  s.halfDigit = 0.5 * std::pow(10.0, exponent - decimals);
  return s;
}

// The relations among the numbers the tab shows, each checked only where
// all its boxes show a number, to the digits they show. Returns what fails.
std::string relationsBroken(Tab& t) {
  const bool litres = t.selected("Option1");
  const bool kilograms = t.selected("Option3");
  auto at = [&](const char* box) { return shownNumber(t.text(box)); };
  const Shown PM = at("PesoMolare"), n = at("moles"), ms = at("mass"), M = at("molarity"),
              C = at("glitro"), w = at("wsuw"), m = at("molality"), X = at("chi"),
              d = at("density");
  Shown V = at("volum"), mS = at("mass2");
  if (!litres) V.value /= 1000, V.halfDigit /= 1000;
  if (kilograms) mS.value *= 1000, mS.halfDigit *= 1000;  // grams
  std::string broken;
  // `value` against `expected`, whose relative uncertainty is the sum of
  // those of the shown numbers it comes from (twice, for safety).
  auto check = [&](const char* what, const Shown& value, double expected,
                   std::initializer_list<Shown> from, double amplify = 1) {
    double rel = 0;
    for (const Shown& s : from) rel += s.halfDigit / std::abs(s.value);
    const double tolerance = value.halfDigit + 2 * amplify * rel * std::abs(expected) +
                             1e-12 * std::abs(expected);
    if (!(std::abs(value.value - expected) <= tolerance))
      broken += std::string(what) + " " + std::to_string(value.value) + " vs " +
                std::to_string(expected) + "; ";
  };
  auto all = [](std::initializer_list<Shown> s) {
    for (const Shown& x : s)
      if (!x.number || x.value == 0) return false;
    return true;
  };
  if (!PM.number || PM.value <= 0) return broken;
  if (all({n, M, V})) check("n=M*V", n, M.value * V.value, {M, V});
  if (all({ms, n})) check("ms=n*PM", ms, n.value * PM.value, {n, PM});
  if (all({C, M})) check("C=M*PM", C, M.value * PM.value, {M, PM});
  if (all({mS, V, d})) check("mS=V*d", mS, 1000 * V.value * d.value, {V, d});
  if (all({w, ms, mS})) check("w=100ms/mS", w, 100 * ms.value / mS.value, {ms, mS});
  if (all({w, M, d})) check("w=M*PM/10d", w, M.value * PM.value / (10 * d.value), {M, PM, d});
  if (all({w}) && w.value < 99) {
    const double amp = 100 / (100 - w.value);
    if (all({m}))
      check("m(w)", m, 10 / ((1 / w.value - 0.01) * PM.value), {w, PM}, amp);
    if (all({X}))
      check("X(w)", X, 18.0152 / (100 * PM.value / w.value + 18.0152 - PM.value), {w, PM}, amp);
  }
  if (t.text("molality") == "uncalculable" && w.number && w.value < 99.9999)
    broken += "uncalculable below 100 %; ";
  // Only a value the user typed may be one that no solution has, and then
  // the tab says so.
  if (!t.shown("ConcentrationNotice")) {
    if (w.number && w.value > 100.00005) broken += "w above 100; ";
    if (X.number && X.value > 1) broken += "X above 1; ";
  }
  return broken;
}

enum class Act { type, paste, empty, unit, evaluate, clear };
struct Step {
  Act act;
  const char* box;
  std::string value;  // in L and kg
  std::string describe() const {
    static const char* const names[] = {"type", "paste", "empty", "unit", "evaluate", "clear"};
    return std::string(names[static_cast<int>(act)]) + " " + box + " " + value;
  }
};

int familyOf(const std::string& box) {
  if (box == "moles" || box == "mass") return 0;
  if (box == "volum" || box == "mass2") return 1;
  if (box == "density") return 3;
  return 2;
}

// A value a double cannot hold (past the top, or below the normal range):
// typed as it is in any unit, it gives nothing.
bool odd(const Step& s) {
  const double v = readNumber(s.value);
  return std::isinf(v) || std::abs(v) < 2.2250738585072014e-308;
}

// The text a step enters, in the units the tab shows.
std::string entered(Tab& t, const Step& s) {
  if (odd(s)) return s.value;
  const double v = std::stod(s.value);
  if (std::string(s.box) == "volum" && !t.selected("Option1"))
    return QString::number(v * 1000, 'g', 12).toStdString();
  if (std::string(s.box) == "mass2" && !t.selected("Option3"))
    return QString::number(v * 1000, 'g', 12).toStdString();
  return s.value;
}

// Runs one step; `byKeys` types what the other run pastes (with a comma).
void run(Tab& t, const Step& s, bool byKeys) {
  auto* box = t.app.get<QLineEdit>(F, s.box);
  switch (s.act) {
    case Act::type:
    case Act::paste: {
      const std::string text = entered(t, s);
      if (byKeys) {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, QString::fromStdString(text));
      } else {
        QString comma = QString::fromStdString(text);
        comma.replace('.', ',');
        t.app.paste(F, s.box, comma, true);
      }
      break;
    }
    case Act::empty:
      box->selectAll();
      QTest::keyClick(box, Qt::Key_Backspace);
      break;
    case Act::unit:
    case Act::evaluate:
    case Act::clear:
      t.click(s.box);
      break;
  }
}

std::vector<Step> randomSequence(std::mt19937& rng) {
  struct Entry {
    const char* box;
    std::vector<const char*> values;
  };
  static const std::vector<Entry> entries = {
      {"moles", {"0.25", "0.5", "1", "2", "25", "1e-320"}},
      {"mass", {"10", "20", "37", "58.44"}},
      {"volum", {"0.1", "0.25", "0.5", "1.5", "2", "1e400"}},
      {"mass2", {"0.1", "0.3", "1", "1.2"}},
      {"molarity", {"0.5", "1", "2", "3.5", "30", "1e-400"}},
      {"glitro", {"20", "50", "117"}},
      {"wsuw", {"5", "10", "20", "37", "150"}},
      {"molality", {"0.5", "1", "2"}},
      {"chi", {"0.01", "0.03", "1.5"}},
      {"density", {"1.05", "1.2"}},
  };
  static const char* const units[] = {"Option1", "Option2", "Option3", "Option4"};
  static const char* const clears[] = {"Command4", "Command5", "Command6", "Command7", "Command8"};
  std::vector<Step> steps;
  const int count = 3 + static_cast<int>(rng() % 5);
  for (int i = 0; i < count; ++i) {
    const unsigned kind = rng() % 20;
    if (kind < 14) {
      const Entry& e = entries[rng() % entries.size()];
      steps.push_back({rng() % 2 ? Act::type : Act::paste, e.box, e.values[rng() % e.values.size()]});
    } else if (kind < 16) {
      steps.push_back({Act::empty, entries[rng() % (entries.size() - 1)].box, ""});
    } else if (kind < 18) {
      steps.push_back({Act::unit, units[rng() % 4], ""});
    } else if (kind < 19) {
      steps.push_back({Act::evaluate, "Check1", ""});
    } else {
      steps.push_back({Act::clear, clears[rng() % 5], ""});
    }
  }
  return steps;
}

// What the user gave, as the test keeps it: of the amount of solute, the
// amount of solution and the concentration, the value typed last in each,
// while it stands. Any two define the solution; a third makes the oldest
// give way; emptying a box of a quantity withdraws it (or, when it was
// worked out from the other two, the older of those); a Clear button
// withdraws what it empties.
struct TypedValue {
  std::string box;
  std::string text;  // as typed; empty once a unit change rewrote it
  double value = 0;  // in L and g
  int at = 0;        // 0: not standing
};
struct TypedValues {
  TypedValue family[3];
  int clock = 0;
  void typed(int f, const std::string& box, const std::string& text, double value) {
    family[f] = {box, text, value, ++clock};
    if (family[0].at && family[1].at && family[2].at) withdrawOldest(f);
  }
  void emptied(int f) {
    if (family[f].at != 0) {
      family[f].at = 0;
    } else if ((family[0].at != 0) + (family[1].at != 0) + (family[2].at != 0) == 2) {
      withdrawOldest(f);
    }
  }
  void cleared(std::initializer_list<const char*> boxes) {
    for (TypedValue& g : family)
      for (const char* b : boxes)
        if (g.box == b) g.at = 0;
  }
  void withdrawOldest(int kept) {
    TypedValue* oldest = nullptr;
    for (int f = 0; f < 3; ++f)
      if (f != kept && family[f].at != 0 && (oldest == nullptr || family[f].at < oldest->at))
        oldest = &family[f];
    if (oldest != nullptr) oldest->at = 0;
  }
};

// The number a step types, in L and g.
double storedValue(const Step& s) {
  const double v = std::stod(s.value);
  return std::string(s.box) == "mass2" ? v * 1000 : v;
}

// What no box standing for a value the user gave may show but that text.
std::string typedTextsBroken(Tab& t, const TypedValues& given) {
  std::string broken;
  for (const TypedValue& g : given.family) {
    if (g.at == 0) continue;
    const std::string shown = t.text(g.box.c_str()).toStdString();
    if (!g.text.empty()) {
      if (shown != g.text) broken += g.box + " shows " + shown + " for " + g.text + "; ";
      continue;
    }
    // Rewritten in another unit: the same number.
    double v = readNumber(shown);
    if (g.box == "volum" && !t.selected("Option1")) v /= 1000;
    if (g.box == "mass2" && t.selected("Option3")) v *= 1000;
    if (!(std::abs(v - g.value) <= 1e-12 * std::abs(g.value)))
      broken += g.box + " shows " + shown + " for the value typed; ";
  }
  return broken;
}

}  // namespace givens

// Random sequences of typing, pasting, emptying, units, "Evaluate
// density" and the Clear buttons, for solutes with and without density
// tables, each run twice: every number typed key by key, and pasted with a
// decimal comma. After each step both screens are the same and agree with
// themselves, the box typed shows the number typed, and of two values
// typed one after the other that do not over-determine the solution (an
// amount and a concentration, or the two amounts) the earlier stays.
TEST(ConcentrationGivens, RandomSequencesAgreeWithThemselves) {
  using namespace givens;
  std::mt19937 rng(29);
  const char* const solutes[] = {"NaCl", "HCl", "(NH4)2CO3", "C12H22O11"};
  for (int sequence = 0; sequence < 150; ++sequence) {
    const char* solute = solutes[rng() % 4];
    const bool evaluate = rng() % 2 == 0;
    const std::vector<Step> steps = randomSequence(rng);
    std::string story = std::string(solute) + (evaluate ? " (density evaluated)" : "") + ": ";
    Tab typed;
    Tab pasted;
    for (Tab* t : {&typed, &pasted}) {
      t->type("Text1", solute);
      if (!evaluate) t->untickEvaluate();
    }
    const Step* previous = nullptr;
    TypedValues given;
    for (const Step& s : steps) {
      story += s.describe() + "; ";
      run(typed, s, true);
      run(pasted, s, s.act != Act::type && s.act != Act::paste);
      ASSERT_EQ(typed.solutionState(), pasted.solutionState()) << story;
      // While a value typed stands, its box shows it as typed.
      const int family = familyOf(s.box);
      switch (s.act) {
        case Act::type:
        case Act::paste:
          if (family < 3 && odd(s))
            given.emptied(family);
          else if (family < 3)
            given.typed(family, s.box, entered(typed, s), storedValue(s));
          break;
        case Act::empty:
          if (family < 3) given.emptied(family);
          break;
        case Act::unit:
          for (TypedValue& g : given.family)
            if ((g.box == "volum" &&
                 (std::string(s.box) == "Option1" || std::string(s.box) == "Option2")) ||
                (g.box == "mass2" &&
                 (std::string(s.box) == "Option3" || std::string(s.box) == "Option4")))
              if (typed.text(g.box.c_str()).toStdString() != g.text) g.text.clear();
          break;
        case Act::clear: {
          const std::string b = s.box;
          if (b == "Command4") given.cleared({"chi", "wsuw", "molality"});
          if (b == "Command5") given.cleared({"moles", "mass"});
          if (b == "Command7") given.cleared({"molarity", "glitro"});
          if (b == "Command8") given.cleared({"volum", "mass2"});
          break;
        }
        case Act::evaluate:
          break;
      }
      ASSERT_EQ(typedTextsBroken(typed, given), "") << story << "\n" << typed.solutionState();
      // A number a double cannot hold that a box shows is told.
      for (const char* box : {"moles", "volum", "molarity"}) {
        if (odd({Act::type, box, typed.text(box).toStdString()}) && !typed.text(box).isEmpty()) {
          ASSERT_TRUE(typed.shown("ConcentrationNotice")) << story << "\n" << typed.solutionState();
        }
      }
      const std::string broken = relationsBroken(typed);
      ASSERT_EQ(broken, "") << story << "\n" << typed.solutionState();
      if (s.act == Act::type || s.act == Act::paste) {
        ASSERT_EQ(typed.text(s.box).toStdString(), entered(typed, s)) << story;
        if (previous != nullptr && !odd(*previous) && !odd(s) &&
            familyOf(previous->box) != familyOf(s.box) && familyOf(previous->box) != 3 &&
            familyOf(s.box) != 3) {
          const double before = std::stod(entered(typed, *previous));
          EXPECT_NEAR(readNumber(typed.text(previous->box).toStdString()), before, 1e-9 * before)
              << story << "\n" << typed.solutionState();
        }
        previous = &s;
      } else if (s.act != Act::evaluate) {
        previous = nullptr;
      }
    }
  }
}

// The everyday orders that gave wrong numbers, typed and pasted.
struct GivenCase {
  const char* name;
  const char* formula;
  bool evaluate;
  std::vector<std::pair<const char*, const char*>> steps;  // box, text; "" empties
  std::vector<std::pair<const char*, double>> expected;    // box, number shown
};
const GivenCase kGivenCases[] = {
    // The solution mass typed first stays; the solute mass gives 37 %.
    {"SoluteMassAfterSolutionMass",
     "HCl",
     true,
     {{"mass2", "0.1"}, {"mass", "37"}},
     {{"mass2", 0.1}, {"wsuw", 37}, {"molarity", 12.014}, {"volum", 0.08447}}},
    {"MolesAfterSolutionMassAndMolarity",
     "NaCl",
     true,
     {{"mass2", "0.3"}, {"molarity", "2"}, {"moles", "0.5"}},
     {{"molarity", 2}, {"moles", 0.5}, {"volum", 0.25}, {"mass2", 0.26925}}},
    {"MolesAfterAnEmptiedVolume",
     "NaCl",
     true,
     {{"molarity", "2"}, {"volum", "0.5"}, {"volum", ""}, {"moles", "25"}},
     {{"molarity", 2}, {"moles", 25}, {"volum", 12.5}}},
    // A density typed with both groups shown moves both.
    {"DensityTypedWithBothGroups",
     "NaCl",
     false,
     {{"moles", "0.5"}, {"volum", "0.25"}, {"molarity", "2"}, {"density", "1.2"}},
     {{"mass2", 0.3}, {"wsuw", 9.7405}, {"molarity", 2}, {"moles", 0.5}}},
    {"MolalityStays",
     "NaCl",
     true,
     {{"molality", "2"}, {"moles", "1"}},
     {{"molality", 2}, {"moles", 1}}},
    {"MolalityStaysBesideAVolume",
     "NaCl",
     false,
     {{"molality", "2"}, {"volum", "1"}},
     {{"molality", 2}, {"volum", 1}}},
    // Results right before, kept.
    {"HydrochloricPercent", "HCl", true, {{"wsuw", "37"}}, {{"molarity", 12.01354}}},
    {"HydrochloricVolumeThenPercent",
     "HCl",
     true,
     {{"volum", "0.25"}, {"wsuw", "37"}},
     {{"moles", 3.00339}, {"mass2", 0.29596}}},
    {"SaltMassThenMolarity",
     "NaCl",
     true,
     {{"mass2", "1"}, {"molarity", "1"}},
     {{"volum", 0.96286}, {"mass2", 1}}},
    {"MolesThenVolume",
     "NaCl",
     false,
     {{"moles", "1"}, {"volum", "2"}},
     {{"molarity", 0.5}, {"moles", 1}, {"mass2", 2}}},
};
class Givens : public testing::TestWithParam<GivenCase> {};
TEST_P(Givens, StayAsTyped) {
  const auto& p = GetParam();
  for (bool paste : {false, true}) {
    Tab t;
    t.type("Text1", p.formula);
    if (!p.evaluate) t.untickEvaluate();
    for (const auto& [box, value] : p.steps) {
      auto* edit = t.app.get<QLineEdit>(F, box);
      if (std::string(value).empty()) {
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
      } else if (paste) {
        t.app.paste(F, box, QString::fromLatin1(value).replace('.', ','), true);
      } else {
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromLatin1(value));
      }
    }
    for (const auto& [box, value] : p.expected)
      EXPECT_NEAR(ionvestra::readNumber(t.text(box).toStdString()), value, 5e-4 * value)
          << box << " paste " << paste << " " << t.solutionState();
    EXPECT_EQ(givens::relationsBroken(t), "") << t.solutionState();
  }
}
INSTANTIATE_TEST_SUITE_P(Table, Givens, testing::ValuesIn(kGivenCases),
                         [](const auto& i) { return std::string(i.param.name); });

// No box shows a value that no solution has, or one past the range: what
// cannot be is left empty, and the notice says why as long as it is on the
// screen.
struct UnshownCase {
  const char* name;
  const char* formula;
  std::vector<std::pair<const char*, const char*>> pasted;  // box, text
  std::vector<const char*> emptied;
  const char* notice;  // English, or nullptr for none
};
const char* const kNoSuch = "No solution is this concentrated (above 100 % w/w or the pure solute)";
const char* const kRange = "A result is out of range: its box is left empty";
const char* const kNegative = "A concentration or an amount can't be negative";
const UnshownCase kUnshown[] = {
    // 1863.5 g/L beside a pure solute of 1830.5.
    {"SulfuricBeyondPureGramsPerLitre", "H2SO4", {{"molarity", "19"}}, {"glitro", "wsuw"}, kNoSuch},
    // The volume and mass of the key "10" stayed.
    {"SulfuricAbove100AfterMoles",
     "H2SO4",
     {{"moles", "1"}, {"wsuw", "101"}},
     {"volum", "mass2", "molarity"},
     kNoSuch},
    // Typing a volume hid the notice.
    {"NoticeStaysWithAVolume",
     "H2SO4",
     {{"moles", "1"}, {"wsuw", "101"}, {"volum", "1"}},
     {"mass2", "molarity"},
     kNoSuch},
    {"NegativeMolarity", "NaCl", {{"molarity", "-2"}}, {"glitro", "wsuw", "chi"}, kNegative},
    {"NegativeMoleFraction", "NaCl", {{"chi", "-0.01"}}, {"wsuw", "molarity"}, kNegative},
    // "0.0e+00" for a solution mass past the range.
    {"SolutionMassOverflows", "NaCl", {{"volum", "1e307"}}, {"mass2"}, kRange},
    {"SugarPastItsTable", "C12H22O11", {{"molarity", "10"}}, {"wsuw", "glitro"}, kNoSuch},
};
class Unshown : public testing::TestWithParam<UnshownCase> {};
TEST_P(Unshown, EmptyAndTold) {
  const auto& p = GetParam();
  Tab t;
  t.type("Text1", p.formula);
  for (const auto& [box, value] : p.pasted) t.app.paste(F, box, QString::fromLatin1(value), true);
  for (const char* box : p.emptied) EXPECT_EQ(t.text(box), "") << box << " " << t.solutionState();
  ASSERT_TRUE(t.shown("ConcentrationNotice")) << t.solutionState();
  EXPECT_EQ(t.text("ConcentrationNotice").toStdString(), p.notice);
  // No density the tables made up for it, red or not.
  const double d = ionvestra::readNumber(t.text("density").toStdString());
  EXPECT_LE(d, 3) << t.solutionState();
  EXPECT_FALSE(t.shown("Label15"));
  EXPECT_EQ(givens::relationsBroken(t), "") << t.solutionState();
}
INSTANTIATE_TEST_SUITE_P(Table, Unshown, testing::ValuesIn(kUnshown),
                         [](const auto& i) { return std::string(i.param.name); });

// The pure solute has one screen: 100 % w/w, a mole fraction of 1 and no
// molality at its tabled molarity; just past it, no solution and no 100 %.
TEST(ConcentrationGivens, PureSoluteHasOneScreen) {
  {
    Tab t;
    t.type("Text1", "CH3COOH");
    t.type("molarity", "17.4466");
    EXPECT_EQ(t.text("wsuw"), "100.0");
    EXPECT_EQ(t.text("molality"), "uncalculable");
    EXPECT_FALSE(t.shown("ConcentrationNotice"));
  }
  for (const char* molarity : {"18.665", "18.6636"}) {
    Tab t;
    t.type("Text1", "H2SO4");
    t.type("molarity", molarity);
    const bool told = t.shown("ConcentrationNotice");
    EXPECT_EQ(told, t.text("wsuw").isEmpty()) << molarity << " " << t.solutionState();
    EXPECT_EQ(givens::relationsBroken(t), "") << t.solutionState();
  }
  // The NaCl tables extrapolated 3.51e+306 g/mL at 1e308 mol/L.
  Tab t;
  t.type("Text1", "NaCl");
  t.type("molarity", "1e308");
  EXPECT_LE(ionvestra::readNumber(t.text("density").toStdString()), 3);
}

// A molar mass pasted from the menu (no key released) with a decimal comma
// is the molar mass in use, as typed; the negative notice speaks Italian
// too.
TEST(ConcentrationGivens, PastedMolarMassAndItalianNotice) {
  Tab t("ita");
  t.app.paste(F, "PesoMolare", QStringLiteral("58,4428"));
  EXPECT_EQ(t.text("PesoMolare"), "58.4428");
  t.untickEvaluate();
  t.app.paste(F, "molarity", QStringLiteral("0,5"));
  EXPECT_EQ(t.text("glitro"), "29.2214");
  t.app.paste(F, "molarity", QStringLiteral("-2"), true);
  ASSERT_TRUE(t.shown("ConcentrationNotice"));
  EXPECT_EQ(t.text("ConcentrationNotice").toStdString(),
            "Una concentrazione o una quantità non può essere negativa");
  EXPECT_EQ(t.text("glitro"), "");
}

// The notice stands exactly while a value given (or a result of the
// givens) cannot be shown or be: a Clear button of another group, or a
// box typed after it, leaves it; clearing what it spoke of takes it away.
// An out-of-range notice used to go with a Clear of any group the last
// conversion had used.
struct StandingCase {
  const char* name;
  std::vector<std::pair<const char*, const char*>> steps;  // box and text, or a button
  const char* notice;                                      // English, or nullptr
  const char* italian;
};
const char* const kRangeIta = "Un risultato è fuori scala: la sua casella resta vuota";
const char* const kNegativeIta = "Una concentrazione o una quantità non può essere negativa";
const StandingCase kStanding[] = {
    {"MolesPastRangeThenVolumeCleared",
     {{"moles", "1e308"}, {"volum", "1"}, {"Command8", nullptr}},
     kRange,
     kRangeIta},
    {"VolumePastRangeThenMolesCleared",
     {{"volum", "1e307"}, {"moles", "1"}, {"Command5", nullptr}},
     kRange,
     kRangeIta},
    {"MolesThenVolumePastRangeThenMolesCleared",
     {{"moles", "1"}, {"volum", "1e307"}, {"Command5", nullptr}},
     kRange,
     kRangeIta},
    // Past the numbers a box can hold: no value, but told.
    {"VolumePastTheNumbers", {{"volum", "1e400"}}, kRange, kRangeIta},
    {"MolarityPastTheNumbersThenMassGroupCleared",
     {{"moles", "1"}, {"molarity", "1e400"}, {"Command4", nullptr}},
     kRange,
     kRangeIta},
    {"VolumePastTheNumbersCleared", {{"volum", "1e400"}, {"Command8", nullptr}}, nullptr, nullptr},
    {"VolumePastRangeThenMolarityCleared",
     {{"volum", "1e307"}, {"molarity", "2"}, {"Command7", nullptr}},
     kRange,
     kRangeIta},
    {"VolumePastRangeThenDensityCleared",
     {{"volum", "1e307"}, {"molarity", "2"}, {"Command6", nullptr}},
     kRange,
     kRangeIta},
    {"VolumePastRangeThenMolarityTyped", {{"volum", "1e307"}, {"molarity", "2"}}, kRange, kRangeIta},
    {"VolumePastRangeThenMolesTyped", {{"volum", "1e307"}, {"moles", "2"}}, kRange, kRangeIta},
    {"VolumePastRangeCleared",
     {{"volum", "1e307"}, {"moles", "1"}, {"Command8", nullptr}},
     nullptr,
     nullptr},
    {"MolarityPastRangeGoesWithItsVolume",
     {{"moles", "1e300"}, {"volum", "1e-10"}, {"Command8", nullptr}},
     nullptr,
     nullptr},
    {"NegativeMolesThenVolumeCleared",
     {{"moles", "-1"}, {"volum", "1"}, {"Command8", nullptr}},
     kNegative,
     kNegativeIta},
    {"NegativeVolumeThenMolesCleared",
     {{"volum", "-1"}, {"moles", "1e308"}, {"Command5", nullptr}},
     kNegative,
     kNegativeIta},
    {"NegativeMolesClearedLeavesRange",
     {{"volum", "1e307"}, {"moles", "-1"}, {"Command5", nullptr}},
     kRange,
     kRangeIta},
};
class NoticeStands : public testing::TestWithParam<StandingCase> {};
TEST_P(NoticeStands, WhileItsValueIsGiven) {
  const auto& p = GetParam();
  for (const char* language : {"eng", "ita"}) {
    const bool english = std::string(language) == "eng";
    for (bool paste : {false, true}) {
      Tab t(language);
      t.type("Text1", "NaCl");
      std::string story = std::string(language) + (paste ? " pasted: " : " typed: ");
      for (const auto& [control, value] : p.steps) {
        story += std::string(control) + " " + (value ? value : "") + "; ";
        if (value == nullptr) {
          t.click(control);
        } else if (paste) {
          t.app.paste(F, control, QString::fromLatin1(value), true);
        } else {
          // A lone "-" is taken away: the sign goes in front of the digits.
          const QString text = QString::fromLatin1(value);
          const bool sign = text.startsWith('-');
          auto* edit = t.app.get<QLineEdit>(F, control);
          edit->setFocus();
          edit->selectAll();
          QTest::keyClicks(edit, sign ? text.mid(1) : text);
          if (sign) {
            QTest::keyClick(edit, Qt::Key_Home);
            QTest::keyClicks(edit, QStringLiteral("-"));
          }
        }
      }
      const char* expected = english ? p.notice : p.italian;
      ASSERT_EQ(t.shown("ConcentrationNotice"), expected != nullptr)
          << story << t.text("ConcentrationNotice").toStdString() << "\n"
          << t.solutionState();
      if (expected != nullptr) {
        EXPECT_EQ(t.text("ConcentrationNotice").toStdString(), expected) << story;
      }
    }
  }
}
INSTANTIATE_TEST_SUITE_P(Table, NoticeStands, testing::ValuesIn(kStanding),
                         [](const auto& i) { return std::string(i.param.name); });

namespace {

// A step of the tables below: a box and the text typed (or pasted) into
// it, or a button ("Option2") clicked.
using Steps = std::vector<std::pair<const char*, const char*>>;

void runSteps(Tab& t, const Steps& steps, bool paste) {
  for (const auto& [box, value] : steps) {
    if (std::string(box).rfind("Option", 0) == 0 || std::string(box).rfind("Command", 0) == 0) {
      t.click(box);
    } else if (paste) {
      t.app.paste(F, box, QString::fromLatin1(value).replace('.', ','), true);
    } else {
      auto* edit = t.app.get<QLineEdit>(F, box);
      edit->selectAll();
      QTest::keyClicks(edit, QString::fromLatin1(value));
    }
  }
}

}  // namespace

// While a value the user gave stands, its box shows it as given, digits and
// form, and the other boxes are worked out from that number. The program's
// pattern used to rewrite it ("1576.17" g as 1.5762e+03, "0.250" as 0.25,
// "30" as 30.0).
struct AsGivenCase {
  const char* name;
  const char* formula;
  bool evaluate;
  Steps steps;
  Steps expected;  // box, text shown exactly
};
const AsGivenCase kAsGiven[] = {
    {"SolutionMassInGrams",
     "NaCl",
     true,
     {{"Option4", ""}, {"mass2", "1576.17"}, {"molarity", "1"}},
     {{"mass2", "1576.17"}, {"molarity", "1"}}},
    {"VolumeWithATrailingZero",
     "NaCl",
     false,
     {{"volum", "0.250"}, {"moles", "0.5"}},
     {{"volum", "0.250"}, {"moles", "0.5"}, {"molarity", "2.0"}}},
    {"MolesAsWholeNumber",
     "NaCl",
     false,
     {{"moles", "30"}, {"volum", "15"}},
     {{"moles", "30"}, {"volum", "15"}, {"molarity", "2.0"}}},
    {"SoluteMassBesideAMolarity",
     "NaCl",
     false,
     {{"mass", "116.8856"}, {"molarity", "2.000"}},
     {{"mass", "116.8856"}, {"molarity", "2.000"}, {"volum", "1.0"}}},
    {"TypedDensityKeepsItsZeros",
     "NaCl",
     false,
     {{"density", "1.030"}, {"moles", "1"}, {"volum", "2"}},
     {{"density", "1.030"}, {"moles", "1"}, {"volum", "2"}, {"mass2", "2.06"}}},
    {"ManyDigitsIntoMillilitresAndBack",
     "NaCl",
     false,
     {{"molarity", "2"}, {"volum", "0.123456789"}, {"Option2", ""}},
     {{"volum", "123.456789"}, {"Text4", "123.456789"}}},
    {"BackInLitresAsTyped",
     "NaCl",
     false,
     {{"molarity", "2"}, {"volum", "0.123456789"}, {"Option2", ""}, {"Option1", ""}},
     {{"volum", "0.123456789"}}},
    {"ExponentIntoMillilitres",
     "NaCl",
     false,
     {{"molarity", "2"}, {"volum", "1.23456789e-8"}, {"Option2", ""}},
     {{"volum", "1.23456789e-05"}}},
    {"SameUnitAgainKeepsTheText",
     "NaCl",
     false,
     {{"moles", "1"}, {"volum", "0.250"}, {"Option1", ""}},
     {{"volum", "0.250"}}},
    // Back in the unit typed, the text typed, as the Buffer tab's volumes
    // come back: "0.250" L came back from 250.0 mL as "0.25", "1.500" kg
    // from grams as "1.5".
    {"VolumeIntoMillilitres",
     "NaCl",
     false,
     {{"moles", "1"}, {"volum", "0.250"}, {"Option2", ""}},
     {{"volum", "250.0"}, {"Text4", "250.0"}, {"Text10", "250.0"}}},
    {"VolumeRoundTrip",
     "NaCl",
     false,
     {{"moles", "1"}, {"volum", "0.250"}, {"Option2", ""}, {"Option1", ""}},
     {{"volum", "0.250"}, {"Text4", "0.250"}, {"Text10", "0.250"}, {"molarity", "4.0"}}},
    {"VolumeRoundTripTwice",
     "NaCl",
     true,
     {{"molarity", "1"}, {"volum", "1.500"}, {"Option2", ""}, {"Option1", ""}, {"Option2", ""},
      {"Option1", ""}},
     {{"volum", "1.500"}, {"molarity", "1"}}},
    {"MassRoundTrip",
     "NaCl",
     false,
     {{"moles", "1"}, {"mass2", "1.500"}, {"Option4", ""}, {"Option3", ""}},
     {{"mass2", "1.500"}, {"Text3", "1.500"}, {"Text11", "1.500"}}},
    {"MillilitresRoundTrip",
     "NaCl",
     false,
     {{"Option2", ""}, {"moles", "1"}, {"volum", "250.00"}, {"Option1", ""}, {"Option2", ""}},
     {{"volum", "250.00"}, {"Text4", "250.00"}}},
    {"GramsRoundTrip",
     "NaCl",
     true,
     {{"Option4", ""}, {"molarity", "1"}, {"mass2", "1576.170"}, {"Option3", ""}, {"Option4", ""}},
     {{"mass2", "1576.170"}, {"molarity", "1"}}},
    {"ManyDigitsBackFromMillilitres",
     "NaCl",
     false,
     {{"Option2", ""}, {"molarity", "2"}, {"volum", "123.4567890"}, {"Option1", ""}, {"Option2", ""}},
     {{"volum", "123.4567890"}}},
};
class AsGiven : public testing::TestWithParam<AsGivenCase> {};
TEST_P(AsGiven, BoxKeepsTheTextAndResultsFollowIt) {
  const auto& p = GetParam();
  for (bool paste : {false, true}) {
    Tab t;
    t.type("Text1", p.formula);
    if (!p.evaluate) t.untickEvaluate();
    runSteps(t, p.steps, paste);
    for (const auto& [box, text] : p.expected)
      EXPECT_EQ(t.text(box).toStdString(), text) << box << " paste " << paste;
    // Computed from the number shown: n = M V, mS = 1000 V d, w = 100 ms/mS...
    // to the last digit each box shows.
    EXPECT_EQ(givens::relationsBroken(t), "") << t.solutionState();
    EXPECT_FALSE(t.shown("ConcentrationNotice")) << t.solutionState();
  }
}
INSTANTIATE_TEST_SUITE_P(Table, AsGiven, testing::ValuesIn(kAsGiven),
                         [](const auto& i) { return std::string(i.param.name); });

// The molarity worked out from a volume the user gave in many digits is
// the one of exactly that volume.
TEST(ConcentrationGivens, ResultsComeFromTheNumberShown) {
  Tab t;
  t.soluteWithoutDensity("NaCl");
  t.click("Option4");
  t.type("mass2", "1576.17");
  t.type("molarity", "1");
  // V = 1576.17 g / 1000 g/L at d = 1; n = M V.
  EXPECT_EQ(t.text("volum").toStdString(), ionvestra::formatPattern(1.57617, "0.0####"));
  EXPECT_EQ(t.text("moles").toStdString(), ionvestra::formatPattern(1.57617, "0.0####"));
}

// A value below the normal range of a double, typed or worked out, is out
// of range as one above it is: told, its boxes empty; never 0.0e+00 or a
// number with wrong digits.
struct BelowRangeCase {
  const char* name;
  const char* formula;
  Steps steps;
  std::vector<const char*> emptied;
};
const BelowRangeCase kBelowRange[] = {
    {"TypedMolesBelowTheRange",
     "XeF2",
     {{"moles", "1e-320"}, {"volum", "1"}},
     {"molarity", "glitro", "molality", "chi", "wsuw", "mass"}},
    {"TypedMolesReadAsNothing",
     "XeF2",
     {{"moles", "1e-400"}, {"volum", "1"}},
     {"molarity", "glitro", "molality", "chi", "wsuw", "mass"}},
    {"MolarityWorkedOutBelowTheRange",
     "XeF2",
     {{"moles", "1e-300"}, {"volum", "1e10"}},
     {"molarity", "glitro", "molality", "chi", "wsuw"}},
    {"MoleFractionWorkedOutBelowTheRange", "XeF2", {{"molarity", "1e-307"}}, {"chi"}},
    {"TypedDensityBelowTheRange", "NaCl", {{"density", "1e-320"}}, {}},
    {"TypedPercentBelowTheRange", "NaCl", {{"wsuw", "2e-310"}}, {"molarity", "chi"}},
};
class BelowRange : public testing::TestWithParam<BelowRangeCase> {};
TEST_P(BelowRange, IsOutOfRange) {
  const auto& p = GetParam();
  for (bool paste : {false, true}) {
    Tab t;
    t.soluteWithoutDensity(p.formula);
    runSteps(t, p.steps, paste);
    for (const char* box : p.emptied) EXPECT_EQ(t.text(box), "") << box << " " << t.solutionState();
    ASSERT_TRUE(t.shown("ConcentrationNotice"))
        << t.solutionState() << t.text("ConcentrationNotice").toStdString();
    EXPECT_EQ(t.text("ConcentrationNotice").toStdString(), kRange);
    // No box shows 0 or a number below the range (the % w/w keeps its
    // fixed four decimals).
    for (const char* box :
         {"moles", "mass", "volum", "mass2", "molarity", "glitro", "molality", "chi", "density"}) {
      const std::string text = t.text(box).toStdString();
      bool typed = false;
      for (const auto& [b, v] : p.steps) typed |= std::string(b) == box;
      if (text.empty() || typed) continue;
      const double v = ionvestra::readNumber(text);
      EXPECT_TRUE(v != 0 && std::fabs(v) >= 2.2250738585072014e-308) << box << " " << text;
    }
  }
}
INSTANTIATE_TEST_SUITE_P(Table, BelowRange, testing::ValuesIn(kBelowRange),
                         [](const auto& i) { return std::string(i.param.name); });
