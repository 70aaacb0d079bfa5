// The Concentration tab driven through its real widgets.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <string>

#include "app_driver.h"
#include "density/density.h"

namespace {

using ionvestra::test::AppDriver;

const QString F = QStringLiteral("Form3");

struct Tab : ionvestra::test::TabDriver {
  explicit Tab(const char* language = nullptr) : TabDriver(F, 5, language) {}

  void untickEvaluate() {
    if (app.get<QAbstractButton>(F, QStringLiteral("Check1"))->isChecked()) click("Check1");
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
  EXPECT_EQ(t.text("moles"), "1.0");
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

TEST(ConcentrationTab, UnitOptionsRewriteVolumeAndMass) {
  Tab t;
  t.type("Text1", "NaCl");
  t.untickEvaluate();
  t.type("moles", "1");
  t.type("volum", "2");
  t.click("Option2");
  EXPECT_EQ(t.text("volum"), "2000.0");
  t.click("Option1");
  EXPECT_EQ(t.text("volum"), "2.0");
  t.click("Option4");
  EXPECT_EQ(t.text("mass2"), "2.0e+03");
  t.app.setText(F, "mass2", "");  // an empty box stays empty in either unit
  t.click("Option3");
  EXPECT_EQ(t.text("mass2"), "");
}

TEST(ConcentrationTab, ClearButtonsEmptyTheirFrames) {
  Tab t;
  t.type("Text1", "NaCl");
  t.untickEvaluate();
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
