// The Balance tab's species formula boxes: typing a formula shows its
// molar mass at once and puts the species on the reaction line.
#include "formula/species_boxes.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <cmath>

#include "app/forms.h"
#include "app_driver.h"
#include "common/number_text.h"
#include "ui/controls.h"

namespace {

using ionvestra::test::AppDriver;

ionvestra::formula::SpeciesBoxes& boxes(AppDriver& app) {
  return *app.program().form1().speciesBoxes;
}

QColor colourOf(AppDriver& app, const char* name) {
  return app.get<QWidget>("Form1", name)->palette().color(QPalette::WindowText);
}

TEST(SpeciesBoxes, TypingWaterShowsItsMassLinesAndPlaceholder) {
  AppDriver app;
  app.start();
  app.type("Form1", "R2", "H2O");
  EXPECT_EQ(app.text("Form1", "Rpm(1)"), "18.0152");
  EXPECT_EQ(boxes(app).SpeciesMolarMass[1], 18.0152);
  EXPECT_EQ(app.text("Form1", "R(1)"), "H O");
  EXPECT_EQ(app.text("Form1", "Rindice(1)"), " 2 ");
  EXPECT_EQ(app.text("Form1", "CR(1)"), " + ? ");
  ASSERT_EQ(boxes(app).atomLists[1].size(), 2u);
  EXPECT_EQ(boxes(app).atomLists[1][0].symbol, "H");
  EXPECT_EQ(boxes(app).atomLists[1][0].count, 2);
  // The subscripts stand 60 twips below the symbols, same left.
  auto* r = app.get<QWidget>("Form1", "R(1)");
  auto* sub = app.get<QWidget>("Form1", "Rindice(1)");
  EXPECT_EQ(sub->x(), r->x());
  EXPECT_EQ(sub->y() - r->y(), ionvestra::app::fromTwips(60));
  EXPECT_TRUE(app.messages().empty());
}

TEST(SpeciesBoxes, PlaceholdersBySlot) {
  AppDriver app;
  app.start();
  app.type("Form1", "R1", "H2");
  app.type("Form1", "P1", "H2O");
  app.type("Form1", "P2", "O2");
  EXPECT_EQ(app.text("Form1", "CR(0)"), "? ");
  EXPECT_EQ(app.text("Form1", "CR(8)"), " = ? ");
  EXPECT_EQ(app.text("Form1", "CR(9)"), " + ? ");
  // The products follow the reactants on the same line.
  auto* cr8 = app.get<QWidget>("Form1", "CR(8)");
  auto* r0 = app.get<QWidget>("Form1", "R(0)");
  EXPECT_EQ(cr8->x(), r0->x() + r0->width());
  EXPECT_EQ(cr8->y(), r0->y());
}

TEST(SpeciesBoxes, UnbalancedParenthesesShowBadAndKeepTheMass) {
  AppDriver app;
  app.start();
  app.type("Form1", "P3", "Ca(OH");
  EXPECT_EQ(app.text("Form1", "Ppm(2)"), "BAD");
  EXPECT_EQ(boxes(app).SpeciesMolarMass[10], 40.078);
}

TEST(SpeciesBoxes, ALoneDigitEmptiesTheBoxAndTheSlot) {
  AppDriver app;
  app.start();
  app.type("Form1", "R1", "H2");
  app.type("Form1", "R3", "5");
  EXPECT_EQ(app.text("Form1", "R3"), "");
  EXPECT_EQ(app.text("Form1", "Rpm(2)"), "");
  EXPECT_EQ(boxes(app).SpeciesMolarMass[2], 0);
  EXPECT_EQ(app.text("Form1", "CR(2)"), "");
  EXPECT_EQ(app.get<QWidget>("Form1", "CR(2)")->width(), 0);
  EXPECT_EQ(app.text("Form1", "R1"), "H2");
  EXPECT_EQ(app.text("Form1", "Rpm(0)"), "2.0158");
  // Typed key by key the 2 goes at once; pasted whole, "2H" stays.
  app.type("Form1", "R4", "2H");
  EXPECT_EQ(app.text("Form1", "R4"), "H");
  app.setText("Form1", "R4", "2H");
  EXPECT_EQ(app.text("Form1", "R4"), "2H");
  EXPECT_EQ(app.text("Form1", "Rpm(3)"), "1.0079");
}

TEST(SpeciesBoxes, EditingTurnsCoefficientsRedAndEmptyingClearsTheSlot) {
  AppDriver app;
  app.start();
  app.type("Form1", "R1", "H2");
  app.type("Form1", "P1", "H2O");
  auto& b = boxes(app);
  b.setCoefficient(0, "2");
  b.setCoefficientColour(0, QColor(0, 0, 255));
  app.type("Form1", "P1", "2");  // H2O2
  EXPECT_EQ(colourOf(app, "CR(0)"), QColor(255, 0, 0));
  EXPECT_EQ(app.text("Form1", "CR(0)"), "2");
  app.setText("Form1", "P1", "");
  EXPECT_EQ(app.text("Form1", "Ppm(0)"), "");
  EXPECT_EQ(b.SpeciesMolarMass[8], 0);
  EXPECT_TRUE(b.atomLists[8].empty());
  EXPECT_EQ(app.text("Form1", "CR(8)"), "");
  EXPECT_EQ(app.text("Form1", "Rpm(0)"), "2.0158");
}

TEST(SpeciesBoxes, KeyUpRunsAfterTheMassIsPublished) {
  AppDriver app;
  app.start();
  auto& b = boxes(app);
  double seen = -1;
  b.onSpeciesKeyUp = [&](int slot) { seen = b.SpeciesMolarMass[static_cast<std::size_t>(slot)]; };
  app.type("Form1", "P2", "CH4");
  EXPECT_EQ(seen, 16.0423);
}

TEST(SpeciesBoxes, LongSpeciesWrapToTheSecondLine) {
  AppDriver app;
  app.start();
  const QString longFormula = "CH3(CH2)10CH3CH3(CH2)10CH3";
  for (const char* box : {"R1", "R2", "R3", "R4", "P1", "P2", "P3", "P4"})
    app.setText("Form1", box, longFormula);
  int wrapped = 0;
  for (int k = 1; k < 16; ++k) {
    auto* r = app.get<QWidget>("Form1", QString("R(%1)").arg(k));
    if (r->width() == 0) continue;
    // 9200 twips is the limit for the symbols' right edge.
    EXPECT_LE(r->x() + r->width(), ionvestra::app::fromTwips(9200) + 1) << k;
    if (r->y() > app.get<QWidget>("Form1", "R(0)")->y()) ++wrapped;
  }
  EXPECT_GT(wrapped, 0);
}

// A paste longer than a box holds keeps the box's first characters, as
// the toolkit's own paste does, whether by keys or by the edit menu: the
// formula's handlers run on what was kept, and an undo brings the old
// formula back.
TEST(SpeciesBoxes, PasteLongerThanTheBoxKeepsItsStart) {
  AppDriver app;
  app.start();
  const QString huge = QStringLiteral("H2O").repeated(40000);
  auto* box = app.get<QLineEdit>("Form1", "R1");
  for (const bool byKeys : {true, false}) {
    app.setText("Form1", "R1", "NaCl");
    const QString saltMass = app.text("Form1", "Rpm(0)");
    QGuiApplication::clipboard()->setText(huge);
    box->selectAll();
    if (byKeys) {
      QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    } else {
      ASSERT_TRUE(ionvestra::test::triggerMenuAction(box, "edit-paste", "&Paste"));
    }
    const QString kept = huge.left(box->maxLength());
    EXPECT_EQ(box->text(), kept) << byKeys;
    // 10922 waters and one more H.
    EXPECT_NEAR(boxes(app).SpeciesMolarMass[0], 10922 * 18.0152 + 1.00794, 0.05) << byKeys;
    EXPECT_EQ(app.text("Form1", "R(0)").size(), kept.size()) << byKeys;
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(box->text(), "NaCl") << byKeys;
    EXPECT_EQ(app.text("Form1", "Rpm(0)"), saltMass) << byKeys;
  }
}

// A caption of thousands of characters on the reaction line is measured
// and drawn only as far as a screen can show it; what shows is what the
// whole caption drawn by the toolkit shows.
TEST(SpeciesBoxes, LongCaptionShowsWhatTheWholeOneShows) {
  AppDriver app;
  app.start();
  auto* page = app.get<QWidget>("Form1", "R(0)")->parentWidget();
  const QString caption = QStringLiteral("C  H  O  ").repeated(2000);
  ionvestra::app::Label ours(page);
  QLabel whole(page);
  for (QLabel* l : {static_cast<QLabel*>(&ours), &whole})
    l->setFont(app.get<QWidget>("Form1", "R(0)")->font());
  ours.setAutoSizeCaption(caption);
  whole.setText(caption);
  EXPECT_EQ(ours.text(), caption);
  // Wider than any screen, so that nothing after it can come back into
  // view.
  EXPECT_GE(ours.width(), 16384);
  constexpr int shown = 1200;
  ours.resize(shown, whole.sizeHint().height());
  whole.resize(shown, whole.sizeHint().height());
  EXPECT_EQ(ours.grab().toImage(), whole.grab().toImage());
}

TEST(SpeciesBoxes, FrameCaptionsFollowTheSettingAtStart) {
  AppDriver app;
  app.writeFile("Ionvestra.ini", "ita\r\n");
  app.start();
  EXPECT_EQ(app.get<QGroupBox>("Form1", "Frame12")->title(), "1 - Scrivi la Formula dei Reagenti");
  EXPECT_EQ(app.get<QGroupBox>("Form1", "Frame13")->title(), "2 - Scrivi la Formula dei Prodotti");
  // Numbers are never translated: the mass keeps its point.
  app.type("Form1", "R1", "NaCl");
  EXPECT_EQ(app.text("Form1", "Rpm(0)"), "58.4428");
}

}  // namespace

namespace {

// What a typed formula weighs and what the balancer counts in it.
struct TypedFormulaCase {
  const char* name;
  const char* formula;
  const char* mass;
  const char* atoms;  // symbol:count, the atom list's order
};
const TypedFormulaCase kTypedFormulas[] = {
    // Regression: counts were cut at a zero inside them.
    {"triolein", "C57H104O6", "885.4279", "C:57 H:104 O:6"},
    {"hectane", "C100H202", "1404.6658", "C:100 H:202"},
    // Regression: the count after a hydrate's dot repeated the dot and the
    // water was counted once (177.6238). The middle dot is typed as a key
    // like any other and reaches the parser as one character.
    {"hydrate_dot", "CuSO4.5H2O", "249.6846", "Cu:1 S:1 O:9 H:10"},
    {"hydrate_star", "CuSO4*5H2O", "249.6846", "Cu:1 S:1 O:9 H:10"},
    {"hydrate_middle_dot", "CuSO4\u00b75H2O", "249.6846", "Cu:1 S:1 O:9 H:10"},
    // Regression: a half water counted one whole (154.1558); the balancer
    // now gets the half too.
    {"hydrate_half_decimal", "CaSO4\u00b70.5H2O", "145.1482", "Ca:1 S:1 O:4.5 H:1"},
    {"hydrate_half_sign", "CaSO4.\u00bdH2O", "145.1482", "Ca:1 S:1 O:4.5 H:1"},
    {"decimal_after_symbol", "Fe0.9O", "66.2599", "Fe:0.9 O:1"},
};
class TypedFormula : public testing::TestWithParam<TypedFormulaCase> {};
TEST_P(TypedFormula, MassAndAtoms) {
  const auto& p = GetParam();
  ionvestra::test::AppDriver app;
  app.start();
  app.type("Form1", "R1", QString::fromUtf8(p.formula));
  EXPECT_EQ(app.text("Form1", "R1"), QString::fromUtf8(p.formula));
  EXPECT_EQ(app.text("Form1", "Rpm(0)"), p.mass);
  std::string atoms;
  for (const auto& a : app.program().form1().speciesBoxes->atomLists[0])
    if (a.count != 0)
      atoms += (atoms.empty() ? "" : " ") + a.symbol + ":" +
               (a.count == std::floor(a.count) ? std::to_string(static_cast<long long>(a.count))
                                               : ionvestra::formatGeneral(a.count));
  EXPECT_EQ(atoms, p.atoms);
}
INSTANTIATE_TEST_SUITE_P(Table, TypedFormula, testing::ValuesIn(kTypedFormulas),
                         [](const auto& i) { return std::string(i.param.name); });

// A mass wider than its box at the page's size reads whole, from its
// first digit: it showed its first digits only.
TEST(SpeciesBoxes, WideMassShowsItsBeginning) {
  ionvestra::test::AppDriver app;
  app.start();
  for (const char* slot : {"R1", "P3"}) app.type("Form1", slot, "(C6H12O6)3111111111111111");
  for (const char* name : {"Rpm(0)", "Ppm(2)"}) {
    auto* box = app.get<QLineEdit>("Form1", name);
    ASSERT_TRUE(box->text().startsWith(QStringLiteral("5.6048"))) << name;
    EXPECT_GT(QFontMetrics(box->parentWidget()->font()).horizontalAdvance(box->text()),
              box->contentsRect().width())
        << name;
    EXPECT_LE(QFontMetrics(box->font()).horizontalAdvance(box->text()), box->contentsRect().width())
        << name;
    EXPECT_EQ(box->cursorPosition(), 0) << name;
  }
}

}  // namespace
