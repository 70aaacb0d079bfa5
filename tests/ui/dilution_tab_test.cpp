// The Concentration tab's dilution and mixer driven through their real
// widgets. The solution above is handed to the panel through its link, so
// these tests hold whatever the tab above does with its own boxes.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "app/forms.h"
#include "ui/sstab.h"
#include "app_driver.h"
#include "shown_number.h"
#include "common/number_range.h"
#include "common/number_text.h"
#include "concentration/concentration_tab.h"
#include "dilution/dilution_panel.h"

namespace {

using ionvestra::dilution::DilutionPanel;
using ionvestra::dilution::Solution;
using ionvestra::test::AppDriver;

struct Panel {
  AppDriver app;
  Solution solution;
  DilutionPanel* panel = nullptr;
  QWidget* page = nullptr;

  // `ownSolution`: the test hands the panel its solution; otherwise the
  // panel works on the Concentration tab's.
  explicit Panel(const char* language = nullptr, bool ownSolution = true) {
    if (language) app.writeFile("Ionvestra.ini", std::string(language) + "\r\n");
    app.start();
    app.selectTab("Form1", 5);
    auto& form3 = app.program().form3();
    panel = form3.dilutionPanel;
    page = form3.SSTab1->page(5);
    if (ownSolution)
      panel->linkSolution(
          {[this] { return solution; }, [this](const Solution& s) { solution = s; }});
    // The solute of these tests is not looked up in the density tables.
    if (auto* check = page->findChild<QCheckBox*>(QStringLiteral("Check1")))
      check->setChecked(false);
  }
  QWidget* control(const char* name) {
    auto* w = page->findChild<QWidget*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  void type(const char* box, const char* text) {
    auto* edit = qobject_cast<QLineEdit*>(control(box));
    edit->setCursorPosition(static_cast<int>(edit->text().size()));
    QTest::keyClicks(edit, QString::fromUtf8(text));
  }
  // Pastes as Ctrl+V does (one key release follows).
  void paste(const char* box, const char* text) {
    ionvestra::test::pasteByKeys(qobject_cast<QLineEdit*>(control(box)), QString::fromUtf8(text));
  }
  QString text(const char* name) {
    QWidget* w = control(name);
    if (auto* box = qobject_cast<QLineEdit*>(w)) return box->text();
    if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
    if (auto* list = qobject_cast<QComboBox*>(w)) return list->currentText();
    if (auto* frame = qobject_cast<QGroupBox*>(w)) return frame->title();
    if (auto* button = qobject_cast<QAbstractButton*>(w)) return button->text();
    return {};
  }
  void pick(const char* list, int index) {
    auto* combo = qobject_cast<QComboBox*>(control(list));
    combo->setCurrentIndex(index);
    emit combo->activated(index);
  }
  void click(const char* button) { qobject_cast<QAbstractButton*>(control(button))->click(); }
};

QString fixed5(double v) {
  return QString::fromStdString(ionvestra::formatPattern(v, "0.0####"));
}

TEST(DilutionPanel, ListsStartOnTheirFirstKind) {
  Panel p;
  EXPECT_EQ(p.text("Combo1"), "Molarity");
  EXPECT_EQ(p.text("Combo2"), "M (mol/L)");
  EXPECT_EQ(p.text("Combo3"), "M (mol/L)");
  EXPECT_EQ(p.text("Label24"), "M =                          mol/L");
  // The loader's pick turns the designed "M =  " into "M =".
  EXPECT_EQ(p.text("Label32"), "M =");
  EXPECT_EQ(p.text("Label33"), "M =");
  EXPECT_EQ(p.text("Text7"), "1");
  EXPECT_EQ(p.text("Text14"), "1");
  EXPECT_EQ(p.text("Text19"), "1");
}

// A kind's name stands level with its box and clear of it, whichever kind
// the list picks ("w/w =" ran into the box).
TEST(DilutionPanel, KindNamesLevelWithTheirBoxesAndClearOfThem) {
  Panel p;
  const struct {
    const char* label;
    const char* box;
    const char* list;
  } rows[] = {{"Label24", "Text9", "Combo1"},
              {"Label32", "Text15", "Combo2"},
              {"Label33", "Text16", "Combo3"}};
  for (const auto& r : rows) {
    const QWidget* label = p.control(r.label);
    const QWidget* box = p.control(r.box);
    EXPECT_LE(std::abs((label->y() + label->height() / 2) - (box->y() + box->height() / 2)), 1)
        << r.label;
    for (int kind = 0; kind < 5; ++kind) {
      p.pick(r.list, kind);
      const QString name = p.text(r.label).section(QStringLiteral("  "), 0, 0).trimmed();
      const int nameRight = label->x() + QFontMetrics(label->font()).horizontalAdvance(name);
      EXPECT_GE(box->x() - nameRight, 2) << r.label << " " << name.toStdString();
    }
  }
}

TEST(DilutionPanel, FinalVolumeDilutesTheSolution) {
  Panel p;
  p.solution = {
      .molarMass = 58.44, .molarConc = 2, .wwPercent = 11, .density = 1.07, .volume = 0.5};
  p.pick("Combo1", 3);
  EXPECT_EQ(p.text("Label24"), "m =                         mol/kg");
  p.type("Text5", "1");
  p.click("Command1");
  EXPECT_TRUE(p.app.messages().empty());
  EXPECT_EQ(p.text("Text6"), "1.0");
  EXPECT_EQ(p.text("Text8"), "465.0");
  EXPECT_EQ(p.text("Text9"), fixed5(1 / (1 - 0.05844)));
  // The final concentration in the other kinds.
  p.pick("Combo1", 0);
  EXPECT_EQ(p.text("Text9"), "1.0");
  p.pick("Combo1", 1);
  EXPECT_EQ(p.text("Text9"), "58.44");
  p.pick("Combo1", 2);
  EXPECT_EQ(p.text("Text9"), "5.844");
  p.pick("Combo1", 4);
  EXPECT_EQ(p.text("Text9"), fixed5(18.0152 / (1000 + 18.0152 - 58.44)));
  // A second click with the results in place changes nothing.
  p.click("Command1");
  EXPECT_EQ(p.text("Text8"), "465.0");
  EXPECT_TRUE(p.app.messages().empty());
  // Clear: the whole dilution, the density back to 1.
  p.click("Command3");
  EXPECT_EQ(p.text("Text5"), "");
  EXPECT_EQ(p.text("Text9"), "");
  EXPECT_EQ(p.text("Text7"), "1");
}

TEST(DilutionPanel, FinalDensityFromTheDensityTables) {
  Panel p;
  auto* check = p.page->findChild<QCheckBox*>(QStringLiteral("Check1"));
  if (check == nullptr) GTEST_SKIP() << "no Evaluate density box on the page";
  check->setChecked(true);
  // The tables find the solute by the molar mass its box shows.
  if (auto* box = p.page->findChild<QLineEdit*>(QStringLiteral("PesoMolare")))
    box->setText(QStringLiteral("260.8077"));
  // Tabled at 0.0192 and 0.0386 mol/L with 1.0023 and 1.0062 g/mL.
  p.solution = {.molarMass = 260.8077,
                .molarConc = 0.0581,
                .wwPercent = 1.5,
                .density = 1.0102,
                .volume = 0.5};
  p.type("Text5", "1");
  p.click("Command1");
  EXPECT_TRUE(p.app.messages().empty());
  const double d2 = 1.0023 + (0.02905 - 0.0192) / (0.0386 - 0.0192) * (1.0062 - 1.0023);
  EXPECT_NEAR(p.panel->dilution().density, d2, 1e-9);
  EXPECT_EQ(p.text("Text7"), "1.0043");
  EXPECT_EQ(p.text("Text6"), fixed5(d2));
}

TEST(DilutionPanel, DilutesTheSolutionOfTheTabAbove) {
  Panel p(nullptr, false);
  p.type("PesoMolare", "58.44");
  p.type("molarity", "2");
  p.type("volum", "0.5");
  EXPECT_EQ(p.text("Text4"), "0.5");
  EXPECT_EQ(p.text("Text10"), "0.5");
  p.type("Text5", "1");
  p.click("Command1");
  EXPECT_TRUE(p.app.messages().empty());
  EXPECT_EQ(p.text("Text8"), "500.0");
  EXPECT_EQ(p.text("Text9"), "1.0");
  // A new concentration above discards the dilution.
  qobject_cast<QLineEdit*>(p.control("molarity"))->clear();
  p.type("molarity", "5");
  EXPECT_EQ(p.text("Text8"), "");
  EXPECT_EQ(p.text("Text5"), "");
  EXPECT_EQ(p.panel->dilution().volume, 0);
  // The solution's volume with a final concentration: the final volume.
  p.type("Text9", "0.5");
  p.click("Command1");
  EXPECT_EQ(p.text("Text5"), "5.0");
  EXPECT_EQ(p.text("Text6"), "5.0");
  EXPECT_EQ(p.text("Text8"), "4.5e+03");
  EXPECT_DOUBLE_EQ(p.app.program().form3().concentrationTab->solution().solutionMass, 500);
}

TEST(DilutionPanel, FinalConcentrationFindsTheInitialVolume) {
  Panel p;
  p.solution = {.molarMass = 58.44, .molarConc = 2, .wwPercent = 11, .density = 1.1};
  p.type("Text5", "2");
  p.type("Text9", "0.5");
  p.click("Command1");
  EXPECT_TRUE(p.app.messages().empty());
  EXPECT_DOUBLE_EQ(p.solution.volume, 0.5);
  EXPECT_DOUBLE_EQ(p.solution.mass, 550);
  EXPECT_EQ(p.text("Text4"), "0.5");
  EXPECT_EQ(p.text("Text10"), "0.5");
  EXPECT_EQ(p.text("Text3"), "0.55");
  EXPECT_EQ(p.text("Text6"), "2.0");
  EXPECT_EQ(p.text("Text8"), "1450.0");
}

// Wherever the dilution finds the initial volume, the tab's moles and
// solute mass follow it: 2 mol/L NaCl, 0.25 L to take, used to keep
// showing n = 1.0 mol and 58.44 g of the 0.5 L typed before.
struct InitialVolumeCase {
  const char* name;
  std::vector<std::pair<const char*, const char*>> given;  // dilution box, text
  const char* volume;                                      // L to take
};
const InitialVolumeCase kInitialVolumes[] = {
    {"FinalVolumeAndConcentration", {{"Text5", "1"}, {"Text9", "0.5"}}, "0.25"},
    {"FinalMassAndConcentration", {{"Text6", "1"}, {"Text9", "0.5"}}, "0.25"},
    {"FinalMassAndWater", {{"Text6", "1"}, {"Text8", "750"}}, "0.25"},
};
class InitialVolume : public testing::TestWithParam<InitialVolumeCase> {};
TEST_P(InitialVolume, MolesAndMassFollowIt) {
  const auto& c = GetParam();
  Panel p(nullptr, false);
  p.type("PesoMolare", "58.44");
  p.type("molarity", "2");
  p.type("volum", "0.5");
  ASSERT_EQ(p.text("moles"), "1.0");
  // The initial volume is emptied, to be found.
  auto* initial = qobject_cast<QLineEdit*>(p.control("Text4"));
  initial->selectAll();
  QTest::keyClick(initial, Qt::Key_Backspace);
  ASSERT_EQ(p.text("volum"), "");
  for (const auto& [box, value] : c.given) p.type(box, value);
  p.click("Command1");
  EXPECT_TRUE(p.app.messages().empty());
  EXPECT_EQ(p.text("volum").toStdString(), c.volume);
  EXPECT_EQ(p.text("moles"), "0.5");
  EXPECT_EQ(p.text("mass"), "29.22");
  const auto& s = p.app.program().form3().concentrationTab->solution();
  EXPECT_DOUBLE_EQ(s.moles, 0.5);
  EXPECT_DOUBLE_EQ(s.soluteMass, 29.22);
}
INSTANTIATE_TEST_SUITE_P(Table, InitialVolume, testing::ValuesIn(kInitialVolumes),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(DilutionPanel, ChecksInBothLanguages) {
  for (const char* language : {"eng", "ita"}) {
    Panel p(language);
    const bool english = std::string(language) == "eng";
    EXPECT_EQ(p.text("Frame9"),
              english ? "A - Dilution - Enter 2 values and calculate remaining ones"
                      : "A - Diluisci - Inserisci due valori e calcola i rimanenti tre");
    EXPECT_EQ(p.text("Command1"), english ? "Calculate" : "Calcola");
    EXPECT_EQ(p.text("Label24"), "M =                          mol/L");  // English in both
    p.click("Command1");
    p.type("Text9", "1");  // no solute: the key is dropped
    EXPECT_EQ(p.text("Text9"), "");
    p.solution = {.molarMass = 58.44, .molarConc = 2, .density = 1.1, .volume = 0.5};
    p.click("Command1");
    const auto texts = p.app.messages().texts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0], english ? "Before diluting enter a formula or its molecular mass in "
                                  "previous section"
                                : "Per poter eseguire una Diluizione devi prima inserire una "
                                  "Formula o il corrispondente Peso Molare nella sezione "
                                  "precedente");
    EXPECT_EQ(texts[1], english ? "Before diluting enter a formula or its molecular mass in "
                                  "previous section"
                                : "Prima di eseguire una diluizione inserisci la Formula del "
                                  "soluto o il suo Peso molare nella sezione precedente");
    EXPECT_EQ(texts[2], english ? "To calculate dilution you have first to enter the value of "
                                  "two variables and then click 'calculate'"
                                : "Per poter eseguire una diluizione devi prima inserire il "
                                  "valore di due variabili e poi cliccare su 'Calcola'");
  }
}

TEST(DilutionPanel, EqualInitialAndFinalPercentIsRefused) {
  Panel p;
  p.solution = {.molarMass = 58.44, .molarConc = 0.9, .wwPercent = 5, .density = 1};
  p.pick("Combo1", 2);
  p.type("Text9", "5");
  p.type("Text8", "100");
  p.click("Command1");
  ASSERT_EQ(p.app.messages().texts().size(), 1u);
  EXPECT_EQ(p.text("Text5"), "");
  EXPECT_EQ(p.solution.volume, 0);
}

TEST(DilutionPanel, MixerWorkedExample) {
  Panel p;
  p.solution = {
      .molarMass = 58.44, .molarConc = 0.88, .wwPercent = 5, .density = 1.034, .volume = 0.5};
  p.pick("Combo2", 2);
  EXPECT_EQ(p.text("Label32"), "w/w =");
  p.type("Text15", "10");
  EXPECT_EQ(p.text("Text17"), "");
  p.type("Text13", "0.25");
  EXPECT_TRUE(p.app.messages().empty());
  const double wx = (5 * 517 + 10 * 250) / 767.0;
  EXPECT_EQ(p.text("Text17"), "0.767");
  EXPECT_EQ(p.text("Text12"), "0.25");
  EXPECT_EQ(p.text("Text18"), "0.767");
  EXPECT_EQ(p.text("Text16"), fixed5(10 * wx / 58.44));
  p.pick("Combo3", 1);
  EXPECT_EQ(p.text("Text16"), fixed5(10 * wx));
  p.pick("Combo3", 2);
  EXPECT_EQ(p.text("Text16"), QString::fromStdString(ionvestra::formatPattern(wx, "0.0###")));
  // A new density for Solution 2, then Solution 1's mass typed again:
  // step A keeps Solution 2's volume and finds its mass anew.
  qobject_cast<QLineEdit*>(p.control("Text14"))->clear();
  p.type("Text14", "1.2");
  p.type("Text11", "0.517");
  EXPECT_EQ(p.text("Text12"), "0.3");
  EXPECT_EQ(p.text("Text17"), "0.817");
  EXPECT_EQ(p.text("Text13"), "0.25");
}

// 100 % w/w is the pure solute, tabled where the table runs to it: its
// density used to be withheld and 1 taken, so 0.5 L of 10 % H2SO4 with
// 0.1 L of the pure acid gave 2.90 mol/L.
TEST(DilutionPanel, MixerTakesThePureSolutesDensity) {
  Panel p(nullptr, false);
  p.type("Text1", "H2SO4");
  p.page->findChild<QCheckBox*>(QStringLiteral("Check1"))->setChecked(true);
  p.type("wsuw", "10");
  p.type("volum", "0.5");
  p.pick("Combo2", 2);
  p.type("Text15", "100");
  EXPECT_EQ(p.text("Text14"), "1.8305");
  p.type("Text13", "0.1");
  EXPECT_EQ(p.text("Text16").left(4), "4.18");
  EXPECT_TRUE(p.app.messages().empty());
}

TEST(DilutionPanel, MillilitresAbove2000TakeTheLongPattern) {
  Panel p;
  p.click("Option2");
  p.solution = {.molarMass = 58.44, .molarConc = 0.88, .wwPercent = 5, .density = 1, .volume = 2};
  p.pick("Combo2", 2);
  p.type("Text15", "10");
  p.type("Text13", "500");  // mL
  EXPECT_EQ(p.text("Text17"), "2.5");
  EXPECT_EQ(p.text("Text18"), "2.5e+03");
  // The dilution's final volume follows the unit options.
  p.type("Text5", "1500");
  p.click("Option1");
  EXPECT_EQ(p.text("Text5"), "1.5");
}

// An overflowing final concentration is no concentration: its % w/w used to
// count as 0, so 1e308 mol/L showed a negative molality and mole fraction.
TEST(DilutionPanel, OverflowShowsNoNegativeMolalityOrMoleFraction) {
  Panel p;
  p.solution = {.molarMass = 58.44, .molarConc = 2, .wwPercent = 11, .density = 1.07};
  for (const char* box : {"Text9", "Text15"}) {
    const char* list = std::string(box) == "Text9" ? "Combo1" : "Combo2";
    p.pick(list, 0);
    p.type(box, "1e308");
    p.pick(list, 3);
    EXPECT_EQ(p.text(box), "uncalc.") << box;
    p.pick(list, 4);
    EXPECT_EQ(p.text(box), "") << box;
  }
}

// The unit options used to relabel Solution 2's and the mix's volume and
// mass boxes but leave their numbers in the old unit (0.25 shown as mL).
TEST(DilutionPanel, UnitOptionsRewriteTheMixersBoxes) {
  Panel p;
  p.solution = {
      .molarMass = 58.44, .molarConc = 0.88, .wwPercent = 5, .density = 1.034, .volume = 0.5};
  p.pick("Combo2", 2);
  p.type("Text15", "10");
  p.type("Text13", "0.25");
  p.click("Option2");
  EXPECT_EQ(p.text("Text13"), "250.0");
  EXPECT_EQ(p.text("Text18"), "767.0");
  EXPECT_TRUE(p.text("Label30").endsWith("mL"));
  p.click("Option4");
  EXPECT_EQ(p.text("Text12"), "250.0");
  EXPECT_EQ(p.text("Text17"), "767.0");
  EXPECT_TRUE(p.text("Label34").endsWith(" g"));
  p.click("Option1");
  p.click("Option3");
  EXPECT_EQ(p.text("Text13"), "0.25");
  EXPECT_EQ(p.text("Text12"), "0.25");
  EXPECT_EQ(p.text("Text17"), "0.767");
  EXPECT_EQ(p.text("Text18"), "0.767");
}

// A volume or mass typed into the dilution or the mixer comes back as
// typed when its unit does, as the solution's own and the Buffer tab's
// volumes do ("0.250" L came back from 250.0 mL as "0.25"); what the
// program worked out comes back in its pattern.
TEST(DilutionPanel, TypedAmountsComeBackAsTypedWithTheirUnit) {
  struct Row {
    const char* box;
    const char* typed;
    const char* other;    // the option of the other unit
    const char* back;     // the option of the unit typed in
    const char* inOther;  // shown in the other unit
  };
  const Row rows[] = {
      {"Text5", "0.250", "Option2", "Option1", "250.0"},
      {"Text6", "1.500", "Option4", "Option3", "1.5e+03"},
      {"Text13", "0.250", "Option2", "Option1", "250.0"},
      {"Text12", "1.500", "Option4", "Option3", "1.5e+03"},
  };
  for (const Row& r : rows) {
    Panel p;
    p.solution = {
        .molarMass = 58.44, .molarConc = 0.88, .wwPercent = 5, .density = 1.034, .volume = 0.5};
    p.pick("Combo2", 2);
    p.type("Text15", "10");
    p.type(r.box, r.typed);
    p.click(r.other);
    EXPECT_EQ(p.text(r.box), r.inOther) << r.box;
    p.click(r.back);
    EXPECT_EQ(p.text(r.box), r.typed) << r.box;
    // Twice over, and the mix's own boxes in their pattern.
    p.click(r.other);
    p.click(r.back);
    EXPECT_EQ(p.text(r.box), r.typed) << r.box;
    if (std::string(r.box) == "Text13") {
      EXPECT_EQ(p.text("Text18"), "0.767");
    }
    if (std::string(r.box) == "Text12") {
      EXPECT_EQ(p.text("Text17"), "2.017");
    }
  }
}

// Ink (a pixel darker than mid grey) in `area` of a widget's picture.
bool hasInk(QWidget* w, const QRect& area) {
  const QImage image = w->grab().toImage();
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (image.valid(x, y) && qGray(image.pixel(x, y)) < 128) return true;
  return false;
}

// Every volume, mass and density box of the dilution and the mixer shows
// its unit just past it: the mixer's captions ran out of their frames, the
// units cut off.
TEST(DilutionPanel, EveryBoxShowsItsUnitBesideIt) {
  Panel p;
  for (const char* option : {"Option2", "Option4", "Option1", "Option3"}) {
    p.click(option);
    const struct {
      const char* label;
      const char* box;
    } captions[] = {{"Label19", "Text4"},  {"Label18", "Text3"},  {"Label20", "Text5"},
                    {"Label21", "Text6"},  {"Label24", "Text9"},  {"Label27", "Text10"},
                    {"Label28", "Text11"}, {"Label30", "Text13"}, {"Label29", "Text12"},
                    {"Label31", "Text14"}, {"Label35", "Text18"}, {"Label34", "Text17"},
                    {"Label36", "Text19"}};
    for (const auto& c : captions) {
      auto* label = qobject_cast<QLabel*>(p.control(c.label));
      QWidget* box = p.control(c.box);
      const QString unit = label->text().section(' ', -1);
      const int unitWidth = QFontMetrics(label->font()).horizontalAdvance(unit);
      const QRect beside(box->geometry().right() + 1, box->y(), unitWidth + 4, box->height());
      EXPECT_TRUE(hasInk(box->parentWidget(), beside)) << c.label << " " << unit.toStdString();
      EXPECT_LE(beside.right(), box->parentWidget()->width()) << c.label;
    }
  }
  // Solution 2's and the mix's concentration name their unit in the kind
  // list under the box, shown whole.
  for (const char* name : {"Combo2", "Combo3"}) {
    auto* list = qobject_cast<QComboBox*>(p.control(name));
    QStyleOptionComboBox option;
    option.initFrom(list);
    option.frame = true;
    const int field =
        list->style()
            ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list)
            .width();
    for (int i = 0; i < 4; ++i)
      EXPECT_LE(QFontMetrics(list->font()).horizontalAdvance(list->itemText(i)), field)
          << name << " " << list->itemText(i).toStdString();
  }
}

TEST(DilutionPanel, MixerWantsASoluteFirst) {
  Panel p("ita");
  p.type("Text12", "5");
  p.type("Text13", "5");
  EXPECT_EQ(p.text("Text12"), "");
  EXPECT_EQ(p.text("Text13"), "");
  const auto texts = p.app.messages().texts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0],
            "Per poter eseguire una miscelazione devi prima inserire la Formula del "
            "soluto o il suo peso molare nella sezione precedente");
  EXPECT_EQ(texts[1],
            "Prima di eseguire una miscelazione devi inserire la Formula del soluto "
            "o il suo peso molare nella sezione precedente");
  // A solute but no volume of Solution 1: said at each key, the key kept.
  p.solution = {.molarMass = 58.44, .wwPercent = 5, .density = 1};
  p.type("Text13", "1");
  EXPECT_EQ(p.text("Text13"), "1");
  EXPECT_EQ(p.app.messages().texts().back(),
            "Non ci sono soluzioni da miscelare. Inserisci un Volume (o una massa) nella "
            "sezione 'Soluzione 1'");
}

// A final concentration (or Solution 2's) that no solution has, or that a
// box cannot show in the kind picked, says why beside the boxes, in the
// language of the moment, and no box shows more than 100 % w/w or a mole
// fraction above 1. 1e308 mol/L left the other kinds empty without a word,
// and 150 % w/w showed 15.29 mol/L with density 1.
struct PanelNoticeCase {
  const char* name;
  const char* formula;
  const char* list;  // the box's kind list
  int kind;
  const char* box;
  const char* typed;
  int shownKind;  // picked afterwards
  const char* notice;
  bool noSuchSolution;
};
const PanelNoticeCase kPanelNotices[] = {
    {"Dilution150Percent", "NaCl", "Combo1", 2, "Text9", "150", 0, "DilutionNotice", true},
    {"DilutionBeyondPure", "H2SO4", "Combo1", 0, "Text9", "20", 2, "DilutionNotice", true},
    {"DilutionMolarity1e308", "NaCl", "Combo1", 0, "Text9", "1e308", 1, "DilutionNotice", true},
    {"DilutionMoleFractionUnderflow", "NaCl", "Combo1", 0, "Text9", "1e-320", 4, "DilutionNotice",
     false},
    {"Solution2At150Percent", "NaCl", "Combo2", 2, "Text15", "150", 0, "MixerNotice", true},
    {"Solution2BeyondPure", "CH3COOH", "Combo2", 0, "Text15", "100", 2, "MixerNotice", true},
    {"Solution2MoleFractionUnderflow", "NaCl", "Combo2", 0, "Text15", "1e-320", 4, "MixerNotice",
     false},
};
class PanelNotice : public testing::TestWithParam<PanelNoticeCase> {};
TEST_P(PanelNotice, SaysWhyTheBoxIsEmpty) {
  const auto& c = GetParam();
  for (const char* language : {"eng", "ita"}) {
    const bool english = std::string(language) == "eng";
    Panel p(language, false);
    p.type("Text1", c.formula);
    p.page->findChild<QCheckBox*>(QStringLiteral("Check1"))->setChecked(true);
    p.type("molarity", "0.1");
    p.type("volum", "1");
    p.type("Text13", "1");
    p.pick(c.list, c.kind);
    p.type(c.box, c.typed);
    p.pick(c.list, c.shownKind);
    EXPECT_EQ(p.text(c.box), "") << language;
    ASSERT_TRUE(p.control(c.notice)->isVisible()) << language;
    const char* expected =
        c.noSuchSolution
            ? (english ? "No solution is this concentrated" : "Nessuna soluzione così concentrata")
            : (english ? "Out of range: box left empty" : "Fuori scala: casella vuota");
    EXPECT_EQ(p.text(c.notice).toStdString(), expected);
    // Nor does the mix show what no solution has.
    for (int kind : {2, 4}) {
      p.pick("Combo3", kind);
      const double shown = ionvestra::readNumber(p.text("Text16").toStdString());
      EXPECT_LE(shown, kind == 2 ? 100 : 1);
    }
    EXPECT_TRUE(p.app.messages().empty());
    // Emptying the box takes the notice away.
    qobject_cast<QLineEdit*>(p.control(c.box))->clear();
    p.type(c.box, "0.5");
    EXPECT_FALSE(p.control(c.notice)->isVisible()) << language;
  }
}
INSTANTIATE_TEST_SUITE_P(Table, PanelNotice, testing::ValuesIn(kPanelNotices),
                         [](const auto& i) { return std::string(i.param.name); });

// With "Evaluate density" ticked, a concentration that has no density (above
// 100 % w/w, none at all, or below 0) used to leave the density of the
// previous key standing, so typing key by key ended elsewhere than pasting.
// It falls back to 1, as the solution's own density does.
struct NoDensityCase {
  const char* name;
  const char* list;  // the box's kind list
  int kind;
  const char* box;
  std::vector<const char*> entries;  // one after the other, the box emptied between
  std::vector<const char*> densityBoxes;
};
const NoDensityCase kNoDensityCases[] = {
    {"DilutionAt150Percent", "Combo1", 2, "Text9", {"150"}, {"Text7"}},
    // A mole fraction of 1 is 100 % w/w, which a table that ends below
    // 100 % extrapolates to like any point past it; above 1 is no solution.
    {"DilutionAtMoleFractionAbove1", "Combo1", 4, "Text9", {"0.5", "1.5"}, {"Text7"}},
    {"DilutionZero", "Combo1", 0, "Text9", {"2", "0"}, {"Text7"}},
    {"DilutionNegative", "Combo1", 0, "Text9", {"2", "-2"}, {"Text7"}},
    {"Solution2AndMixAt150Percent", "Combo2", 2, "Text15", {"150"}, {"Text14", "Text19"}},
    {"Solution2Zero", "Combo2", 0, "Text15", {"2", "0"}, {"Text14"}},
    {"Solution2Negative", "Combo2", 0, "Text15", {"2", "-2"}, {"Text14", "Text19"}},
    // The tables extrapolated 3.51e+306 g/mL to 1e308 mol/L of NaCl.
    {"DilutionMolarity1e308", "Combo1", 0, "Text9", {"1e308"}, {"Text7"}},
    {"Solution2Molarity1e308", "Combo2", 0, "Text15", {"1e308"}, {"Text14"}},
};

class NoDensity : public testing::TestWithParam<NoDensityCase> {};

TEST_P(NoDensity, TypedAndPastedEndAlikeAtDensityOne) {
  const auto& c = GetParam();
  Panel typed(nullptr, false);
  Panel pasted(nullptr, false);
  auto state = [](Panel& p) {
    std::string s;
    for (const char* box :
         {"Text7", "Text9", "Text14", "Text15", "Text16", "Text17", "Text18", "Text19", "Text12"})
      s += std::string(box) + "=" + p.text(box).toStdString() + " ";
    return s;
  };
  for (Panel* p : {&typed, &pasted}) {
    // Sodium chloride is tabled; a small Solution 1 and a litre of
    // Solution 2 make the mix almost Solution 2.
    p->type("Text1", "NaCl");
    p->page->findChild<QCheckBox*>(QStringLiteral("Check1"))->setChecked(true);
    p->type("molarity", "1");
    p->type("volum", "0.001");
    p->type("Text13", "1");
    p->pick(c.list, c.kind);
  }
  for (const char* entry : c.entries) {
    for (Panel* p : {&typed, &pasted}) qobject_cast<QLineEdit*>(p->control(c.box))->clear();
    // A lone "-" is no number and is emptied: a sign goes in before digits.
    if (entry[0] == '-') {
      typed.type(c.box, entry + 1);
      qobject_cast<QLineEdit*>(typed.control(c.box))->home(false);
      QTest::keyClicks(typed.control(c.box), QStringLiteral("-"));
    } else {
      typed.type(c.box, entry);
    }
    pasted.paste(c.box, entry);
  }
  EXPECT_EQ(state(typed), state(pasted));
  for (const char* box : c.densityBoxes) EXPECT_EQ(typed.text(box).toStdString(), "1") << box;
}

INSTANTIATE_TEST_SUITE_P(Table, NoDensity, testing::ValuesIn(kNoDensityCases),
                         [](const auto& i) { return std::string(i.param.name); });

// A Solution 2 volume past the range leaves no mix of an earlier key (the
// key "1" of "1e308") standing, and says why.
TEST(DilutionPanel, MixerOverflowLeavesNoEarlierMix) {
  Panel p(nullptr, false);
  p.type("Text1", "NaCl");
  p.type("molarity", "0.1");
  p.type("volum", "1");
  p.type("Text15", "1");
  p.type("Text13", "1e308");
  for (const char* box : {"Text16", "Text17", "Text18"}) EXPECT_EQ(p.text(box), "") << box;
  ASSERT_TRUE(p.control("MixerNotice")->isVisible());
  EXPECT_EQ(p.text("MixerNotice").toStdString(), "Out of range: box left empty");
}

// Every number box of the dilution and the mixer takes a value pasted with
// a decimal comma (from the menu, no key released) as the same text typed
// key by key: the comma becomes a point, the value is stored, and the
// conversions and Calculate work with it.
struct PastedBoxCase {
  const char* box;
  const char* typed;
};
const PastedBoxCase kPastedBoxes[] = {
    {"Text3", "1.2"},  {"Text4", "1.5"}, {"Text5", "2.5"},  {"Text6", "2.5"},  {"Text7", "1.05"},
    {"Text8", "0.5"},  {"Text9", "0.5"}, {"Text10", "1.5"}, {"Text11", "1.2"}, {"Text12", "0.5"},
    {"Text13", "0.5"}, {"Text14", "1.1"}, {"Text15", "0.5"},
};
class PastedBox : public testing::TestWithParam<PastedBoxCase> {};
TEST_P(PastedBox, TakesTheValueAsTyped) {
  const auto& c = GetParam();
  auto state = [](Panel& p) {
    std::string s;
    for (const char* box : {"volum", "mass2", "moles", "molarity", "Text3", "Text4", "Text5",
                            "Text6", "Text7", "Text8", "Text9", "Text10", "Text11", "Text12",
                            "Text13", "Text14", "Text15", "Text16", "Text17", "Text18", "Text19"})
      s += std::string(box) + "=" + p.text(box).toStdString() + " ";
    return s;
  };
  Panel typed(nullptr, false);
  Panel pasted(nullptr, false);
  for (Panel* p : {&typed, &pasted}) {
    p->type("Text1", "NaCl");
    p->type("molarity", "2");
    const std::string box = c.box;
    if (box != "Text3" && box != "Text4" && box != "Text10" && box != "Text11")
      p->type("volum", "1");
    if (box != "Text15") p->type("Text15", "1");
    if (box != "Text13" && box != "Text12") p->type("Text13", "1");
    if (box == "Text8") p->type("Text5", "3");
  }
  // Over what the box holds (the densities start at "1").
  auto* typedBox = qobject_cast<QLineEdit*>(typed.control(c.box));
  typedBox->selectAll();
  QTest::keyClicks(typedBox, QString::fromLatin1(c.typed));
  QGuiApplication::clipboard()->setText(QString::fromLatin1(c.typed).replace('.', ','));
  auto* pastedBox = qobject_cast<QLineEdit*>(pasted.control(c.box));
  pastedBox->selectAll();
  pastedBox->paste();
  EXPECT_EQ(pasted.text(c.box).toStdString(), c.typed);
  EXPECT_EQ(state(typed), state(pasted));
  for (Panel* p : {&typed, &pasted}) p->click("Command1");
  EXPECT_EQ(state(typed), state(pasted));
  EXPECT_EQ(typed.app.messages().texts(), pasted.app.messages().texts());
}
INSTANTIATE_TEST_SUITE_P(Table, PastedBox, testing::ValuesIn(kPastedBoxes),
                         [](const auto& i) { return std::string(i.param.box); });

// Without a solute the final concentration and the mixer's boxes refuse a
// value, pasted as typed, and say why.
TEST(DilutionPanel, WithoutASolutePastedIsRefusedAsTyped) {
  for (const char* box : {"Text9", "Text12", "Text13", "Text14", "Text15"}) {
    Panel typed(nullptr, false);
    Panel pasted(nullptr, false);
    const QString before = typed.text(box);
    typed.type(box, "0.5");
    QGuiApplication::clipboard()->setText(QStringLiteral("0,5"));
    qobject_cast<QLineEdit*>(pasted.control(box))->paste();
    EXPECT_EQ(typed.text(box), before) << box;
    EXPECT_EQ(pasted.text(box), before) << box;
    ASSERT_FALSE(pasted.app.messages().empty()) << box;
    EXPECT_EQ(pasted.app.messages().texts().front(), typed.app.messages().texts().front()) << box;
  }
}

}  // namespace

namespace {

// A notice's whole line fits its place.
bool showsWhole(QWidget* notice) {
  auto* label = qobject_cast<QLabel*>(notice);
  return label != nullptr &&
         QFontMetrics(label->font()).horizontalAdvance(label->text()) <= label->width();
}

// What a refusal says, in English and in Italian: the message Calculate
// shows, and the line beside the boxes.
struct Said {
  const char* message[2];
  const char* notice[2];
};
// "100 % w/w" is held together by no-break spaces, and Italian says "w/w"
// as its notice above does ("100 % in peso" in the message).
const Said kTooConcentrated{
    {"The dilution cannot be calculated: no solution is this concentrated (above "
     "100\u00A0%\u00A0w/w or the pure solute)",
     "La diluizione non si può calcolare: nessuna soluzione è così concentrata (oltre il "
     "100\u00A0%\u00A0w/w o il soluto puro)"},
    {"No solution is this concentrated", "Nessuna soluzione così concentrata"}};
const Said kRaisedByWater{
    {"The dilution cannot be calculated: adding water cannot raise a concentration",
     "La diluizione non si può calcolare: aggiungendo acqua una concentrazione non può aumentare"},
    {"Adding water cannot raise a concentration", "L'acqua aggiunta non alza la concentrazione"}};
const Said kLoweredByTakingWater{
    {"The dilution cannot be calculated: taking water away cannot lower a concentration",
     "La diluizione non si può calcolare: togliendo acqua una concentrazione non può diminuire"},
    {"Taking water away cannot lower a concentration",
     "Togliere acqua non abbassa la concentrazione"}};
const Said kWaterTakenBeyond{
    {"The dilution cannot be calculated: more water is taken away than the solution holds",
     "La diluizione non si può calcolare: si toglie più acqua di quanta la soluzione ne contenga"},
    {"More water taken away than the solution holds", "Tolta più acqua di quanta ce ne sia"}};
const Said kWaterBeyondFinalMass{
    {"The dilution cannot be calculated: the water added is as heavy as the final solution, or "
     "heavier, so no solution is left to dilute",
     "La diluizione non si può calcolare: l'acqua aggiunta pesa quanto la soluzione finale, o di "
     "più, e non resta soluzione da diluire"},
    {"Water added as heavy as the final solution",
     "Acqua aggiunta pesante quanto la soluzione finale"}};
const Said kKeptWithWater{
    {"The dilution cannot be calculated: adding or taking away water always changes a "
     "concentration",
     "La diluizione non si può calcolare: aggiungendo o togliendo acqua una concentrazione cambia "
     "sempre"},
    {"Water always changes a concentration", "L'acqua cambia sempre la concentrazione"}};
// The mixer has no message: its notice names the value below 0.
const Said kSolution2NegativeVolume{
    {"", ""},
    {"Solution 2: negative volume", "Soluzione 2: volume negativo"}};
const Said kSolution2NegativeMass{
    {"", ""},
    {"Solution 2: negative mass", "Soluzione 2: massa negativa"}};
const Said kSolution2NegativeConcentration{
    {"", ""},
    {"Solution 2: negative concentration",
     "Soluzione 2: concentrazione negativa"}};
const Said kSolution2NegativeDensity{
    {"", ""},
    {"Solution 2: negative density", "Soluzione 2: densità negativa"}};
const Said kSolution1NegativeVolume{
    {"", ""},
    {"Solution 1: negative volume", "Soluzione 1: volume negativo"}};
const char* const (&kNoSuchMessage)[2] = kTooConcentrated.message;
const char* const kRangeMessage[] = {
    "The dilution cannot be calculated: a value is out of range (too large or too small for the "
    "calculator, which holds about 2.3e-308 to 1.7e308)",
    "La diluizione non si può calcolare: un valore è fuori scala (troppo grande o troppo piccolo "
    "per la calcolatrice, che tiene da circa 2.3e-308 a 1.7e308)"};
const Said kOutOfRange{{kRangeMessage[0], kRangeMessage[1]},
                       {"Out of range: box left empty", "Fuori scala: casella vuota"}};

// A box, and the text typed (or pasted) into it; "Combo1=2" picks a kind,
// "Check1" ticks "Evaluate density".
using Entries = std::vector<std::pair<const char*, const char*>>;

void enter(Panel& p, const Entries& entries, bool paste) {
  for (const auto& [box, value] : entries) {
    const std::string name(box);
    if (name.rfind("Combo", 0) == 0) {
      p.pick(box, std::stoi(value));
    } else if (name == "Check1") {
      p.page->findChild<QCheckBox*>(QStringLiteral("Check1"))->setChecked(true);
    } else if (paste && name != "Text1") {
      qobject_cast<QLineEdit*>(p.control(box))->clear();
      p.paste(box, value);
    } else if (value[0] == '-') {
      // A lone "-" is no number and is emptied: the sign goes in last.
      auto* edit = qobject_cast<QLineEdit*>(p.control(box));
      edit->clear();
      p.type(box, value + 1);
      edit->home(false);
      QTest::keyClicks(edit, QStringLiteral("-"));
    } else {
      qobject_cast<QLineEdit*>(p.control(box))->clear();
      p.type(box, value);
    }
  }
}

const char* const kDilutionBoxes[] = {"Text3", "Text4", "Text5", "Text6", "Text7",
                                      "Text8", "volum", "mass2", "moles", "mass"};

}  // namespace

// Calculate refuses a concentration no solution has, and a value outside
// the range of a double, saying which in both languages, and shows nothing
// computed from it. 50 mol/L of NaCl showed a final volume, a density
// extrapolated to it and a negative water added; 1e308 mol/L was said to
// divide by zero.
struct RefusedCase {
  const char* name;
  Entries entries;
  const Said* said;
  bool noticed = false;  // told beside the boxes before Calculate
};
const RefusedCase kRefused[] = {
    {"FiftyMolar", {{"Text1", "NaCl"}, {"molarity", "1"}, {"volum", "0.1"}, {"Text9", "50"}}, &kTooConcentrated},
    {"FiftyMolarEvaluated",
     {{"Text1", "NaCl"}, {"Check1", ""}, {"molarity", "1"}, {"volum", "0.1"}, {"Text9", "50"}},
     &kTooConcentrated},
    {"MolarityE308",
     {{"Text1", "NaCl"}, {"molarity", "1"}, {"volum", "0.1"}, {"Text9", "1e308"}},
     &kTooConcentrated},
    {"PercentAbove100",
     {{"Text1", "NaCl"}, {"molarity", "1"}, {"volum", "0.1"}, {"Combo1", "2"}, {"Text9", "150"}},
     &kTooConcentrated},
    {"MoleFractionAbove1",
     {{"Text1", "NaCl"}, {"molarity", "1"}, {"volum", "0.1"}, {"Combo1", "4"}, {"Text9", "1.5"}},
     &kTooConcentrated},
    {"BeyondThePureSolute",
     {{"Text1", "H2SO4"}, {"Check1", ""}, {"molarity", "1"}, {"Text6", "1"}, {"Text9", "20"}},
     &kTooConcentrated},
    {"SolutionAboveAt150Percent",
     {{"Text1", "NaCl"}, {"wsuw", "150"}, {"volum", "0.1"}, {"Text5", "1"}},
     &kTooConcentrated},
    {"SolutionAboveAt50Molar",
     {{"Text1", "NaCl"}, {"molarity", "50"}, {"volum", "0.1"}, {"Text5", "1"}},
     &kTooConcentrated},
    {"MolarityPastTheTop",
     {{"Text1", "NaCl"}, {"molarity", "1"}, {"volum", "0.1"}, {"Text9", "1e400"}},
     &kOutOfRange},
    {"MolarityBelowTheRange",
     {{"Text1", "NaCl"}, {"molarity", "1"}, {"volum", "0.1"}, {"Text9", "1e-320"}},
     &kOutOfRange},
    {"MolarityReadAsNothing",
     {{"Text1", "NaCl"}, {"molarity", "1"}, {"volum", "0.1"}, {"Text9", "1e-400"}},
     &kOutOfRange},
    {"FinalVolumePastTheTop",
     {{"Text1", "NaCl"}, {"molarity", "1"}, {"volum", "0.1"}, {"Text5", "1e400"}},
     &kOutOfRange},
    {"WaterBelowTheRange",
     {{"Text1", "NaCl"}, {"molarity", "1"}, {"volum", "0.1"}, {"Text8", "3e-310"}},
     &kOutOfRange},
    // Worked out: 1e-300 L taken to 1e300 L is 1e-600 mol/L.
    {"FinalMolarityBelowTheRange",
     {{"Text1", "NaCl"}, {"molarity", "1"}, {"volum", "1e-300"}, {"Text5", "1e300"}},
     &kOutOfRange},
    // Two values that make a final solution none can be, by each pair
    // that does not give the final concentration itself: 0.5 mol in 1 mL
    // showed a final mass, an extrapolated density and -1000 g of water.
    {"FinalVolumeOfAMillilitre",
     {{"Text1", "NaCl"}, {"Check1", ""}, {"moles", "0.5"}, {"volum", "1"}, {"Text5", "0.001"}},
     &kTooConcentrated, true},
    {"FinalDensityBelowTheSolute",
     {{"Text1", "NaCl"}, {"molarity", "1"}, {"volum", "0.1"}, {"Text7", "0.001"}, {"Text5", "1"}},
     &kTooConcentrated, true},
    {"BeyondThePureSoluteByVolume",
     {{"Text1", "H2SO4"}, {"Check1", ""}, {"molarity", "18"}, {"volum", "1"}, {"Text5", "0.9"}},
     &kTooConcentrated, true},
    {"WaterTakenBeyondTheSolvent",
     {{"Text1", "NaCl"}, {"molarity", "1"}, {"volum", "0.1"}, {"Text8", "-99"}},
     &kWaterTakenBeyond, true},
    {"WaterTakenBeyondTheSolution",
     {{"Text1", "NaCl"}, {"molarity", "1"}, {"volum", "0.1"}, {"Text8", "-500"}},
     &kWaterTakenBeyond, true},
    {"FinalMassAfterWaterTaken",
     {{"Text1", "NaCl"}, {"wsuw", "10"}, {"Text6", "0.1"}, {"Text8", "-950"}},
     &kWaterTakenBeyond, true},
    {"FinalMassLighterThanTheSolute",
     {{"Text1", "NaCl"}, {"molarity", "1"}, {"volum", "0.1"}, {"Text6", "0.001"}},
     &kTooConcentrated, true},
    // An initial solution of negative mass, or none, by the mass balance
    // m1 = m2 - W and the solute's w1 m1 = w2 m2: 5.8 % raised to 11.7 %
    // by adding 100 g of water (m1 = -200 g), 11.7 % lowered to 5.8 % by
    // taking 100 g away (m1 = -100 g), more water added than the final
    // 100 g (m1 = -50 g), or all of it (m1 = 0).
    {"WaterAddedRaisingTheConcentration",
     {{"Text1", "NaCl"}, {"molarity", "1"}, {"Text9", "2"}, {"Text8", "100"}},
     &kRaisedByWater, true},
    {"WaterTakenLoweringTheConcentration",
     {{"Text1", "NaCl"}, {"molarity", "2"}, {"Text9", "1"}, {"Text8", "-100"}},
     &kLoweredByTakingWater, true},
    {"WaterAddedBeyondTheFinalMass",
     {{"Text1", "NaCl"}, {"wsuw", "10"}, {"Text6", "0.1"}, {"Text8", "150"}},
     &kWaterBeyondFinalMass, true},
    {"WaterAddedAllTheFinalMass",
     {{"Text1", "NaCl"}, {"wsuw", "10"}, {"Text6", "0.1"}, {"Text8", "100"}},
     &kWaterBeyondFinalMass, true},
    // Said to divide by zero: 100 g of water taken from 100 g of solution,
    // and 100 g added to reach the concentration it started from.
    {"WaterTakenAllTheSolution",
     {{"Text1", "NaCl"}, {"molarity", "1"}, {"volum", "0.1"}, {"Text8", "-100"}},
     &kWaterTakenBeyond, true},
    {"WaterAddedKeepingTheConcentration",
     {{"Text1", "NaCl"}, {"molarity", "1"}, {"Text9", "1"}, {"Text8", "100"}},
     &kKeptWithWater, true},
};
class Refused : public testing::TestWithParam<RefusedCase> {};
TEST_P(Refused, SaysWhyAndShowsNothingFromIt) {
  const auto& c = GetParam();
  for (int language = 0; language < 2; ++language) {
    for (bool paste : {false, true}) {
      Panel p(language == 0 ? "eng" : "ita", false);
      enter(p, c.entries, paste);
      std::vector<QString> before;
      for (const char* box : kDilutionBoxes) before.push_back(p.text(box));
      const QString finalConc = p.text("Text9");
      if (c.noticed) {
        EXPECT_TRUE(p.control("DilutionNotice")->isVisible()) << paste;
        EXPECT_EQ(p.text("DilutionNotice").toStdString(), c.said->notice[language]);
        EXPECT_TRUE(showsWhole(p.control("DilutionNotice"))) << language;
      }
      p.click("Command1");
      const auto texts = p.app.messages().texts();
      ASSERT_EQ(texts.size(), 1u) << paste;
      EXPECT_EQ(texts[0], c.said->message[language]);
      for (std::size_t i = 0; i < std::size(kDilutionBoxes); ++i)
        EXPECT_EQ(p.text(kDilutionBoxes[i]), before[i]) << kDilutionBoxes[i] << " paste " << paste;
      EXPECT_EQ(p.text("Text9"), finalConc);
    }
  }
}
INSTANTIATE_TEST_SUITE_P(Table, Refused, testing::ValuesIn(kRefused),
                         [](const auto& i) { return std::string(i.param.name); });

// 0.5 mol of NaCl in 1 L taken to 1 mL is 500 mol/L: the notice says so
// as soon as the final volume is typed, Calculate refuses it with the
// message a final concentration gets, and no box shows a value computed
// from it (once 0.01856 kg, 18.5578 g/mL and -1.0001e+03 g). A final
// volume a solution can have takes the notice away and is diluted.
TEST(DilutionPanel, FinalVolumeThatMakesNoSolutionIsRefused) {
  for (int language = 0; language < 2; ++language) {
    Panel p(language == 0 ? "eng" : "ita", false);
    enter(p,
          {{"Text1", "NaCl"}, {"Check1", ""}, {"moles", "0.5"}, {"volum", "1"}, {"Text5", "0.001"}},
          false);
    EXPECT_NEAR(ionvestra::readNumber(p.text("molarity").toStdString()), 0.5, 1e-12);
    ASSERT_TRUE(p.control("DilutionNotice")->isVisible()) << language;
    EXPECT_EQ(p.text("DilutionNotice").toStdString(), language == 0
                                                          ? "No solution is this concentrated"
                                                          : "Nessuna soluzione così concentrata");
    p.click("Command1");
    EXPECT_EQ(p.app.messages().texts(),
              std::vector<QString>{QString::fromUtf8(kNoSuchMessage[language])});
    EXPECT_EQ(p.text("Text5"), "0.001");
    EXPECT_EQ(p.text("Text6"), "");
    EXPECT_EQ(p.text("Text7"), "1");
    EXPECT_EQ(p.text("Text8"), "");
    EXPECT_EQ(p.text("Text9"), "");
    EXPECT_TRUE(p.control("DilutionNotice")->isVisible());
    enter(p, {{"Text5", "2"}}, false);
    EXPECT_FALSE(p.control("DilutionNotice")->isVisible());
    p.click("Command1");
    EXPECT_EQ(p.app.messages().texts().size(), 1u);
    EXPECT_NE(p.text("Text6"), "");
    EXPECT_NE(p.text("Text8"), "");
    EXPECT_NEAR(ionvestra::readNumber(p.text("Text9").toStdString()), 0.25, 1e-12);
  }
}

// The mixer has no button: a Solution 2 no solution has, or one outside the
// range, is told beside its boxes at once, and no mix is shown from it,
// nor one of an earlier value.
struct MixerRefusedCase {
  const char* name;
  Entries entries;
  const Said* said;
};
const MixerRefusedCase kMixerRefused[] = {
    {"Solution2At150Percent", {{"Combo2", "2"}, {"Text15", "150"}}, &kTooConcentrated},
    {"Solution2MoleFractionAbove1", {{"Combo2", "4"}, {"Text15", "1.5"}}, &kTooConcentrated},
    {"Solution2At50Molar", {{"Text15", "50"}}, &kTooConcentrated},
    {"Solution2PastTheTop", {{"Text15", "1e400"}}, &kOutOfRange},
    {"Solution2BelowTheRange", {{"Text15", "1e-320"}}, &kOutOfRange},
    {"Solution2ReadAsNothing", {{"Text15", "1e-400"}}, &kOutOfRange},
    {"Solution2VolumeBelowTheRange", {{"Text13", "1e-320"}}, &kOutOfRange},
    {"Solution2MassPastTheTop", {{"Text12", "1e400"}}, &kOutOfRange},
    // A Solution 2 "taken away" (a negative amount) or of a negative
    // concentration or density is none: named, whatever the balances would
    // make of it. 0.1 L of -1 mol/L showed a mix of 0.81518 mol/L; a
    // weaker Solution 2 taken away a mix above 100 % w/w; 0.2 L of 2 M
    // taken from 0.1 L of 1 M a mix of -1.1154e-01 kg.
    {"WeakerSolution2TakenBeyond", {{"Text15", "0.1"}, {"Text13", "-0.99"}},
     &kSolution2NegativeVolume},
    {"MoreSolution2TakenThanThereIs", {{"Text15", "0.1"}, {"Text13", "-2"}},
     &kSolution2NegativeVolume},
    {"Solution2MassTakenBeyond", {{"Text15", "0.1"}, {"Text12", "-0.995"}},
     &kSolution2NegativeMass},
    // Solution 1's amount typed in the mixer; "1e40", on the way to
    // "1e400", left a mix of 1e40 L standing.
    {"Solution1VolumePastTheTop", {{"Text10", "1e400"}}, &kOutOfRange},
    {"Solution1MassBelowTheRange", {{"Text11", "1e-320"}}, &kOutOfRange},
    {"MoreSolution2TakenThanTheMixHolds",
     {{"molarity", "1"}, {"volum", "0.1"}, {"Text15", "2"}, {"Text13", "-0.2"}},
     &kSolution2NegativeVolume},
    {"AllTheSoluteAndMoreMassTaken",
     {{"molarity", "1"}, {"volum", "0.1"}, {"Text15", "0.5"}, {"Text13", "-0.2"}},
     &kSolution2NegativeVolume},
    {"AsMuchTakenAsThereIs", {{"Text15", "1"}, {"Text13", "-1"}}, &kSolution2NegativeVolume},
    {"Solution2MassTakenAsMuchAsThereIs", {{"Text15", "1"}, {"Text12", "-1"}},
     &kSolution2NegativeMass},
    {"MoreSoluteTakenThanThereIs",
     {{"molarity", "1"}, {"volum", "0.2"}, {"Text15", "5"}, {"Text13", "-0.1"}},
     &kSolution2NegativeVolume},
    {"Solution2OfNegativeConcentration", {{"Text15", "-1"}, {"Text13", "1"}},
     &kSolution2NegativeConcentration},
    {"Solution2OfNegativeConcentrationPasted", {{"Text13", "0.1"}, {"Text15", "-1"}},
     &kSolution2NegativeConcentration},
    {"Solution2OfNegativeDensity", {{"Text15", "1"}, {"Text14", "-1"}, {"Text13", "0.1"}},
     &kSolution2NegativeDensity},
    {"Solution1OfNegativeVolume", {{"Text10", "-0.5"}}, &kSolution1NegativeVolume},
};
class MixerRefused : public testing::TestWithParam<MixerRefusedCase> {};
TEST_P(MixerRefused, ToldAndNoMixShown) {
  const auto& c = GetParam();
  for (int language = 0; language < 2; ++language) {
    for (bool paste : {false, true}) {
      Panel p(language == 0 ? "eng" : "ita", false);
      // A mix first, which must not stay beside what follows.
      enter(p,
            {{"Text1", "NaCl"},
             {"molarity", "0.5"},
             {"volum", "1"},
             {"Text15", "1"},
             {"Text13", "0.5"}},
            paste);
      ASSERT_NE(p.text("Text16"), "");
      enter(p, c.entries, paste);
      for (const char* box : {"Text16", "Text17", "Text18"})
        EXPECT_EQ(p.text(box), "") << box << " paste " << paste;
      ASSERT_TRUE(p.control("MixerNotice")->isVisible()) << paste;
      EXPECT_EQ(p.text("MixerNotice").toStdString(), c.said->notice[language]);
      EXPECT_TRUE(showsWhole(p.control("MixerNotice"))) << language;
      EXPECT_TRUE(p.app.messages().empty());
    }
  }
}
INSTANTIATE_TEST_SUITE_P(Table, MixerRefused, testing::ValuesIn(kMixerRefused),
                         [](const auto& i) { return std::string(i.param.name); });

// A Solution 2 of concentration 0 is water: the mix is the solution above
// diluted by it, as the dilution frame works it out with that water added
// (nothing was computed, nor said). Every kind of the mix is shown.
TEST(DilutionPanel, MixWithWaterIsTheDilution) {
  for (bool paste : {false, true}) {
    Panel p(nullptr, false);
    enter(p,
          {{"Text1", "NaCl"},
           {"Check1", ""},
           {"molarity", "1"},
           {"volum", "0.1"},
           {"Text15", "0"},
           {"Text13", "0.1"},
           {"Text8", "100"}},
          paste);
    p.click("Command1");
    EXPECT_TRUE(p.app.messages().empty()) << paste;
    EXPECT_FALSE(p.control("MixerNotice")->isVisible()) << paste;
    EXPECT_EQ(p.text("Text16"), "0.49968") << paste;
    EXPECT_EQ(p.text("Text17"), "0.20386") << paste;
    EXPECT_EQ(p.text("Text18"), "0.20013") << paste;
    EXPECT_EQ(p.text("Text12"), "0.1") << paste;
    // The dilution frame: 100 g of water added to the same 0.1 L.
    EXPECT_EQ(p.text("Text9"), p.text("Text16")) << paste;
    EXPECT_EQ(p.text("Text6"), p.text("Text17")) << paste;
    EXPECT_EQ(p.text("Text5"), p.text("Text18")) << paste;
    EXPECT_EQ(p.text("Text7"), p.text("Text19")) << paste;
    for (int kind = 0; kind < 5; ++kind) {
      p.pick("Combo3", kind);
      p.pick("Combo1", kind);
      EXPECT_GT(ionvestra::readNumber(p.text("Text16").toStdString()), 0) << kind;
      EXPECT_EQ(p.text("Text16"), p.text("Text9")) << kind << " paste " << paste;
    }
  }
}

// --- Random sequences on the dilution and the mixer ----------------------

namespace sequences {

using Shown = ionvestra::test::ShownNumber;
Shown shownNumber(const QString& text) {
  return ionvestra::test::shownNumber(text.toStdString());
}
// A mass shown in kg (the unit these sequences keep), in grams.
Shown grams(Shown kg) {
  return ionvestra::test::scaled(kg, 1000);
}
double rel(const Shown& s) {
  return ionvestra::test::relativeRounding(s);
}

enum class Act { type, pick, click };
struct Step {
  Act act;
  const char* box;
  std::string value;
  std::string describe() const {
    static const char* const names[] = {"type", "pick", "click"};
    return std::string(names[static_cast<int>(act)]) + " " + box + " " + value;
  }
};

// What a value typed as a concentration is: one a solution has, one none
// has, or one a double cannot hold. Known by the test from the values it
// draws (NaCl, density 1 or the tables' up to 1.2 g/mL).
enum class Class { possible, noSuch, pastRange };
Class classOf(const std::string& kindBox, int kind, const std::string& value) {
  if (value == "1e400" || value == "1e-320" || value == "1e-400") return Class::pastRange;
  const double v = std::stod(value);
  if (kindBox == "molarity") return v >= 50 ? Class::noSuch : Class::possible;
  if (kindBox == "wsuw") return v > 100 ? Class::noSuch : Class::possible;
  switch (kind) {
    case 0:
      return v >= 50 ? Class::noSuch : Class::possible;
    case 1:
      return v > 2000 ? Class::noSuch : Class::possible;
    case 2:
      return v > 100 ? Class::noSuch : Class::possible;
    case 4:
      return v > 1 ? Class::noSuch : Class::possible;
    default:
      return Class::possible;
  }
}

std::vector<Step> randomSequence(std::mt19937& rng) {
  struct Entry {
    const char* box;
    std::vector<const char*> values;  // ordinary ones
    std::vector<const char*> odd;     // none a solution has, or outside the range
  };
  static const Entry solution[] = {
      {"molarity", {"0.5", "1", "2"}, {"50"}}, {"wsuw", {"5", "10"}, {"150"}},
      {"volum", {"0.1", "0.5", "1"}, {}},      {"mass2", {"0.2", "1"}, {}},
      {"Text10", {"0.2", "0.5"}, {"1e400"}},   {"Text11", {"0.3", "1"}, {"1e-320"}},
  };
  static const Entry dilution[] = {
      {"Text5", {"0.5", "1", "2"}, {"1e400"}},
      {"Text6", {"0.5", "1.5"}, {"1e-320"}},
      {"Text8", {"100", "500"}, {"1e-400"}},
      {"Text9", {"0.05", "0.1", "0.5", "1"}, {"50", "150", "1.5", "1e308", "1e400", "1e-320"}},
  };
  static const Entry mixer[] = {
      {"Text15", {"0.2", "1", "5", "10"}, {"150", "1.5", "50", "1e400", "1e-320"}},
      {"Text13", {"0.25", "0.5", "1"}, {"1e-320"}},
      {"Text12", {"0.3", "1"}, {"1e400"}},
      {"Text14", {"1.05", "1.1"}, {}},
  };
  auto value = [&rng](const Entry& e) {
    const bool odd = !e.odd.empty() && rng() % 4 == 0;
    const auto& from = odd ? e.odd : e.values;
    return std::string(from[rng() % from.size()]);
  };
  static const char* const lists[] = {"Combo1", "Combo2", "Combo3"};
  static const char* const clears[] = {"Command3", "Command9", "Command10", "Command11"};
  std::vector<Step> steps;
  const int count = 3 + static_cast<int>(rng() % 4);
  for (int i = 0; i < count; ++i) {
    switch (rng() % 6) {
      case 0: {
        const Entry& e = solution[rng() % std::size(solution)];
        steps.push_back({Act::type, e.box, value(e)});
        break;
      }
      case 1:
      case 2: {
        // One or two quantities of the dilution, then most often Calculate.
        const int n = 1 + static_cast<int>(rng() % 2);
        for (int k = 0; k < n; ++k) {
          const Entry& e = dilution[rng() % std::size(dilution)];
          steps.push_back({Act::type, e.box, value(e)});
        }
        if (rng() % 4 != 0) steps.push_back({Act::click, "Command1", ""});
        break;
      }
      case 3:
      case 4: {
        // Solution 2 by its concentration and an amount, in either order.
        const Entry& amount = mixer[1 + rng() % 3];
        const bool concFirst = rng() % 2 == 0;
        if (!concFirst) steps.push_back({Act::type, amount.box, value(amount)});
        steps.push_back({Act::type, mixer[0].box, value(mixer[0])});
        if (concFirst) steps.push_back({Act::type, amount.box, value(amount)});
        break;
      }
      default:
        if (rng() % 2 == 0)
          steps.push_back({Act::pick, lists[rng() % 3], std::to_string(rng() % 5)});
        else
          steps.push_back({Act::click, clears[rng() % std::size(clears)], ""});
        break;
    }
  }
  return steps;
}

// Runs one step; the typed panel types key by key, the other pastes with
// a decimal comma.
void run(Panel& p, const Step& s, bool byKeys) {
  switch (s.act) {
    case Act::type: {
      auto* box = qobject_cast<QLineEdit*>(p.control(s.box));
      // The number a box holds written again is no change when it goes in
      // at once; key by key it would pass through other numbers, each a
      // change, so the typed panel pastes it as well.
      const std::string shownNow = box->text().toStdString();
      const bool sameNumber = !shownNow.empty() && !ionvestra::textOutsideNormalRange(shownNow) &&
                              !ionvestra::textOutsideNormalRange(s.value) &&
                              shownNow.find_first_of("0123456789") != std::string::npos &&
                              ionvestra::readNumber(shownNow) == ionvestra::readNumber(s.value);
      if (byKeys && !sameNumber) {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, QString::fromStdString(s.value));
      } else {
        p.app.paste(QStringLiteral("Form3"), QString::fromLatin1(s.box),
                    QString::fromStdString(s.value).replace('.', ','), true);
      }
      break;
    }
    case Act::pick:
      p.pick(s.box, std::stoi(s.value));
      break;
    case Act::click:
      p.click(s.box);
      break;
  }
}

const char* const kScreen[] = {"molarity", "wsuw",   "density", "volum",  "mass2",  "moles",
                               "mass",     "Text3",  "Text4",   "Text5",  "Text6",  "Text7",
                               "Text8",    "Text9",  "Text10",  "Text11", "Text12", "Text13",
                               "Text14",   "Text15", "Text16",  "Text17", "Text18", "Text19"};
std::string screen(Panel& p) {
  std::string state;
  for (const char* box : kScreen) state += std::string(box) + "=" + p.text(box).toStdString() + " ";
  state += "notices=" + std::to_string(p.control("DilutionNotice")->isVisible()) +
           std::to_string(p.control("MixerNotice")->isVisible());
  return state;
}

// A value typed that still stands in its box: what the test knows of it.
struct Typed {
  std::string box;
  std::string text;
  int kind = 0;
  Class cls = Class::possible;
  bool standing(Panel& p) const {
    return !box.empty() && p.text(box.c_str()).toStdString() == text &&
           (box == "molarity" || box == "wsuw" ||
            p.control(box == "Text9" ? "Combo1" : "Combo2")->property("currentIndex").toInt() ==
                kind);
  }
};

// `value` against `expected`, whose uncertainty comes from the shown
// numbers it is worked out from.
std::string check(const char* what, const Shown& value, double expected,
                  std::initializer_list<Shown> from) {
  double r = 0;
  for (const Shown& s : from) r += rel(s);
  const double tolerance = value.halfDigit + 2 * r * std::abs(expected) + 1e-9 * std::abs(expected);
  if (std::abs(value.value - expected) <= tolerance) return {};
  return std::string(what) + " " + std::to_string(value.value) + " vs " + std::to_string(expected) +
         "; ";
}

// The balances of the dilution the boxes show: m2 = 1000 V1 d1 + W,
// m2 = 1000 V2 d2, and the final molarity's C2 V2 = M1 V1 where the
// molarity above is its own (not one worked out from a % w/w).
std::string dilutionBalances(Panel& p, bool molarityTyped) {
  const Shown V1 = shownNumber(p.text("volum")), d1 = shownNumber(p.text("density")),
              M1 = shownNumber(p.text("molarity")), V2 = shownNumber(p.text("Text5")),
              m2 = grams(shownNumber(p.text("Text6"))), d2 = shownNumber(p.text("Text7")),
              W = shownNumber(p.text("Text8")), C2 = shownNumber(p.text("Text9"));
  std::string broken;
  if (m2.number && V1.number && d1.number && W.number)
    broken += check("m2=m1+W", m2, 1000 * V1.value * d1.value + W.value, {V1, d1, W});
  if (m2.number && V2.number && d2.number)
    broken += check("m2=1000V2d2", m2, 1000 * V2.value * d2.value, {V2, d2});
  if (p.control("Combo1")->property("currentIndex").toInt() == 0 && C2.number && V2.number &&
      M1.number && V1.number && molarityTyped)
    broken += check("C2V2=M1V1", C2, M1.value * V1.value / V2.value, {M1, V1, V2});
  return broken;
}

}  // namespace sequences

// Random sequences of typing into the solution above, the dilution and the
// mixer (values that no solution has and values outside the range among
// them), picking kinds, Calculate and the Clear buttons, each run typed key
// by key and pasted with a decimal comma. After every step both screens
// are the same; a Calculate either refuses with the message that names a
// concentration no solution has or a value outside the range, changing
// nothing, or gives a dilution whose masses and solute add up (m2 = m1 + W,
// m2 = 1000 V2 d2, M1 V1 = C2 V2); a mix shown is the sum of its two
// solutions (mx = 1000 V1 d1 + m2, Vx = mx / 1000 dx, wx the mass-weighted
// mean); and no mix stands beside a Solution 2 that no solution has or a
// double cannot hold.
TEST(DilutionSequences, RandomTypingAddsUp) {
  using namespace sequences;
  std::mt19937 rng(37);
  // How many of each check ran: the sequences must reach them.
  int dilutions = 0, refusals = 0, mixes = 0, badSolution2 = 0;
  for (int sequence = 0; sequence < 120; ++sequence) {
    const bool evaluate = rng() % 3 == 0;
    const std::vector<Step> steps = randomSequence(rng);
    std::string story = std::string("NaCl") + (evaluate ? " (density evaluated)" : "") + ": ";
    Panel typed(nullptr, false);
    Panel pasted(nullptr, false);
    const std::vector<Step> start = {
        {Act::type, "Text1", "NaCl"}, {Act::type, "molarity", "1"}, {Act::type, "volum", "0.5"}};
    for (Panel* p : {&typed, &pasted}) {
      for (const Step& s : start) run(*p, s, true);
      if (evaluate) p->page->findChild<QCheckBox*>(QStringLiteral("Check1"))->setChecked(true);
    }
    Typed above{"molarity", "1", 0, Class::possible};
    Typed finalConc;
    Typed solution2;
    std::map<std::string, std::string> lastTyped;  // box -> text
    for (const Step& s : steps) {
      story += s.describe() + "; ";
      const std::string before = screen(typed);
      const std::size_t messagesBefore = typed.app.messages().texts().size();
      run(typed, s, true);
      run(pasted, s, s.act != Act::type);
      ASSERT_EQ(screen(typed), screen(pasted)) << story;
      const std::string box(s.box);
      if (s.act == Act::type) {
        lastTyped[box] = s.value;
        // The solution's volume and mass typed in the mixer are typed above.
        if (box == "Text10") lastTyped["volum"] = s.value;
        if (box == "Text11") lastTyped["mass2"] = s.value;
        if (box == "molarity" || box == "wsuw") above = {box, s.value, 0, classOf(box, 0, s.value)};
        const int kind1 = typed.control("Combo1")->property("currentIndex").toInt();
        const int kind2 = typed.control("Combo2")->property("currentIndex").toInt();
        if (box == "Text9") finalConc = {box, s.value, kind1, classOf(box, kind1, s.value)};
        if (box == "Text15") solution2 = {box, s.value, kind2, classOf(box, kind2, s.value)};
      }
      auto& messages = typed.app.messages();
      const auto texts = messages.texts();
      const bool said = texts.size() > messagesBefore;
      const std::string state = screen(typed);

      if (s.act == Act::click && box == "Command1") {
        // What Calculate must refuse, by the values typed that stand.
        const bool aboveNoSuch = above.standing(typed) && above.cls == Class::noSuch;
        const bool finalStands =
            finalConc.standing(typed) ||
            (!finalConc.box.empty() && finalConc.cls == Class::pastRange &&
             typed.text("Text9").isEmpty() &&
             finalConc.kind != typed.control("Combo1")->property("currentIndex").toInt());
        if (aboveNoSuch || (finalStands && finalConc.cls == Class::noSuch)) {
          ASSERT_TRUE(said) << story << "\n" << state;
          // Past the range (a value typed elsewhere) may be told first.
          EXPECT_TRUE(texts.back() == kNoSuchMessage[0] || texts.back() == kRangeMessage[0])
              << story;
        } else if (finalStands && finalConc.cls == Class::pastRange) {
          ASSERT_TRUE(said) << story << "\n" << state;
          EXPECT_EQ(texts.back(), kRangeMessage[0]) << story;
        }
        if (said) {
          ++refusals;
          EXPECT_EQ(state, before) << story;  // nothing changed
        } else if (state != before) {
          // A dilution ran: it adds up.
          ++dilutions;
          EXPECT_EQ(dilutionBalances(typed, above.box == "molarity"), "") << story << "\n" << state;
        }
      }

      // The mix.
      const bool solution2Bad = solution2.standing(typed) && solution2.cls != Class::possible;
      if (solution2Bad) {
        ++badSolution2;
        for (const char* mixBox : {"Text16", "Text17", "Text18"})
          EXPECT_EQ(typed.text(mixBox), "") << mixBox << " " << story << "\n" << state;
        EXPECT_TRUE(typed.control("MixerNotice")->isVisible()) << story;
      }
      const QString mixMass = typed.text("Text17");
      if (!mixMass.isEmpty() &&
          before.find("Text17=" + mixMass.toStdString() + " ") == std::string::npos) {
        // A mix worked out in this step.
        ++mixes;
        const Shown mx = grams(shownNumber(mixMass)), Vx = shownNumber(typed.text("Text18")),
                    dx = shownNumber(typed.text("Text19")), V1 = shownNumber(typed.text("Text10")),
                    d1 = shownNumber(typed.text("density")),
                    m2 = grams(shownNumber(typed.text("Text12"))),
                    w1 = shownNumber(typed.text("wsuw")), w2 = shownNumber(typed.text("Text15")),
                    wx = shownNumber(typed.text("Text16"));
        std::string broken;
        if (V1.number && d1.number && m2.number)
          broken += check("mx=m1+m2", mx, 1000 * V1.value * d1.value + m2.value, {V1, d1, m2});
        if (Vx.number && dx.number)
          broken += check("Vx=mx/dx", Vx, mx.value / (1000 * dx.value), {mx, dx});
        if (typed.control("Combo2")->property("currentIndex").toInt() == 2 &&
            typed.control("Combo3")->property("currentIndex").toInt() == 2 && w1.number &&
            w2.number && wx.number && V1.number && d1.number && m2.number) {
          const double m1 = 1000 * V1.value * d1.value;
          broken += check("wx", wx, (w1.value * m1 + w2.value * m2.value) / (m1 + m2.value),
                          {w1, w2, V1, d1, m2});
        }
        EXPECT_EQ(broken, "") << story << "\n" << state;
      }
      // No box of the dilution or the mixer shows 0 or a number below the
      // range, unless typed there.
      for (const char* b : {"Text5", "Text6", "Text7", "Text9", "Text12", "Text13", "Text16",
                            "Text17", "Text18", "volum", "mass2"}) {
        const std::string t = typed.text(b).toStdString();
        if (t.empty() || t == "uncalc." || (s.act == Act::type && box == b)) continue;
        const bool typedHere = lastTyped.count(b) != 0 && lastTyped[b] == t;
        if (ionvestra::readNumber(t) == 0 && t.find_first_of("123456789") == std::string::npos &&
            !typedHere)
          ADD_FAILURE() << b << " shows " << t << "\n" << story << "\n" << state;
        const double v = ionvestra::readNumber(t);
        if (v != 0 && std::abs(v) < 2.2250738585072014e-308 && !typedHere)
          ADD_FAILURE() << b << " below the range " << t << "\n" << story;
      }
      if (HasFailure()) return;
    }
  }
  EXPECT_GT(dilutions, 20);
  EXPECT_GT(refusals, 20);
  EXPECT_GT(mixes, 20);
  EXPECT_GT(badSolution2, 20);
  std::printf("dilutions %d, refusals %d, mixes %d, impossible Solution 2 steps %d\n", dilutions,
              refusals, mixes, badSolution2);
}

// What a solution has, up to the pure solute, is diluted without a word.
struct AcceptedCase {
  const char* name;
  Entries entries;
  const char* filled;  // a result box Calculate fills
};
const AcceptedCase kAccepted[] = {
    {"OrdinaryMolarity",
     {{"Text1", "NaCl"}, {"molarity", "1"}, {"volum", "0.1"}, {"Text9", "0.1"}},
     "Text5"},
    {"PureAceticAcid",
     {{"Text1", "CH3COOH"},
      {"Check1", ""},
      {"molarity", "17.4466"},
      {"volum", "0.1"},
      {"Text5", "1"}},
     "Text8"},
    {"PercentByWeight",
     {{"Text1", "NaCl"}, {"wsuw", "10"}, {"volum", "0.1"}, {"Combo1", "2"}, {"Text9", "5"}},
     "Text5"},
    {"MoleFraction",
     {{"Text1", "NaCl"}, {"molarity", "2"}, {"volum", "0.1"}, {"Combo1", "4"}, {"Text9", "0.01"}},
     "Text5"},
    {"TinyButInRange",
     {{"Text1", "NaCl"}, {"molarity", "1"}, {"volum", "1e-200"}, {"Text5", "1e-100"}},
     "Text6"},
    // Water taken away that the solution can give up: 100 g of 5.8 %
    // brought to 11.7 % (50 g taken), 100 g less 50 g, and 150 g of 10 %
    // brought to 100 g.
    {"WaterTakenRaisingTheConcentration",
     {{"Text1", "NaCl"}, {"molarity", "1"}, {"Text9", "2"}, {"Text8", "-50"}},
     "volum"},
    {"WaterTakenWithinTheSolution",
     {{"Text1", "NaCl"}, {"molarity", "1"}, {"volum", "0.1"}, {"Text8", "-50"}},
     "Text6"},
    {"FinalMassWithWaterTaken",
     {{"Text1", "NaCl"}, {"wsuw", "10"}, {"Text6", "0.1"}, {"Text8", "-50"}},
     "volum"},
};
class Accepted : public testing::TestWithParam<AcceptedCase> {};
TEST_P(Accepted, IsDiluted) {
  const auto& c = GetParam();
  for (bool paste : {false, true}) {
    Panel p(nullptr, false);
    enter(p, c.entries, paste);
    p.click("Command1");
    EXPECT_TRUE(p.app.messages().empty()) << paste;
    EXPECT_NE(p.text(c.filled), "") << paste;
    EXPECT_FALSE(p.control("DilutionNotice")->isVisible()) << paste;
    // What is shown is a solution, and adds up.
    for (const char* amount : {"volum", "Text5", "Text6"}) {
      const sequences::Shown shown = sequences::shownNumber(p.text(amount));
      EXPECT_TRUE(shown.number) << amount << " paste " << paste;
      EXPECT_GT(shown.value, 0) << amount << " paste " << paste;
    }
    const bool molarityTyped = std::any_of(c.entries.begin(), c.entries.end(), [](const auto& e) {
      return std::string(e.first) == "molarity";
    });
    EXPECT_EQ(sequences::dilutionBalances(p, molarityTyped), "") << paste;
  }
}
INSTANTIATE_TEST_SUITE_P(Table, Accepted, testing::ValuesIn(kAccepted),
                         [](const auto& i) { return std::string(i.param.name); });

// A value below 0 given to the dilution describes no solution: Calculate
// refuses it whole, naming it in both languages, as the notice beside the
// boxes does once the dilution has a value; no box of the dilution or of
// the solution above is filled or rewritten. "-0.1" pasted into `volum`
// diluted to -0.1 mol/L and a water added of 1103.85684 g; a negative
// final volume, concentration or density was called too concentrated.
struct NegativeCase {
  const char* name;
  Entries entries;
  const char* message[2];
  const char* notice[2];
};
const NegativeCase kNegatives[] = {
    {"InitialVolume",
     {{"Text1", "NaCl"}, {"molarity", "1"}, {"volum", "-0.1"}, {"Text5", "1"}},
     {"The dilution cannot be calculated: the initial volume can't be negative",
      "La diluizione non si può calcolare: il volume iniziale non può essere negativo"},
     {"The initial volume can't be negative", "Il volume iniziale non può essere negativo"}},
    {"InitialVolumeToAConcentration",
     {{"Text1", "NaCl"}, {"molarity", "1"}, {"volum", "-0.1"}, {"Text9", "0.5"}},
     {"The dilution cannot be calculated: the initial volume can't be negative",
      "La diluizione non si può calcolare: il volume iniziale non può essere negativo"},
     {"The initial volume can't be negative", "Il volume iniziale non può essere negativo"}},
    {"InitialMolarity",
     {{"Text1", "NaCl"}, {"volum", "0.1"}, {"molarity", "-1"}, {"Text5", "1"}},
     {"The dilution cannot be calculated: the concentration of the solution to dilute can't be "
      "negative",
      "La diluizione non si può calcolare: la concentrazione della soluzione da diluire non può "
      "essere negativa"},
     {"A concentration can't be negative", "Una concentrazione non può essere negativa"}},
    {"InitialDensity",
     {{"Text1", "NaCl"}, {"molarity", "1"}, {"density", "-1.05"}, {"volum", "0.1"}, {"Text5", "1"}},
     {"The dilution cannot be calculated: the density of the solution to dilute can't be negative",
      "La diluizione non si può calcolare: la densità della soluzione da diluire non può essere "
      "negativa"},
     {"A density can't be negative", "Una densità non può essere negativa"}},
    {"FinalVolume",
     {{"Text1", "NaCl"}, {"molarity", "1"}, {"volum", "0.1"}, {"Text5", "-1"}},
     {"The dilution cannot be calculated: the final volume can't be negative",
      "La diluizione non si può calcolare: il volume finale non può essere negativo"},
     {"The final volume can't be negative", "Il volume finale non può essere negativo"}},
    {"FinalMass",
     {{"Text1", "NaCl"}, {"molarity", "1"}, {"volum", "0.1"}, {"Text6", "-1"}},
     {"The dilution cannot be calculated: the final mass can't be negative",
      "La diluizione non si può calcolare: la massa finale non può essere negativa"},
     {"The final mass can't be negative", "La massa finale non può essere negativa"}},
    {"FinalConcentration",
     {{"Text1", "NaCl"}, {"molarity", "1"}, {"volum", "0.1"}, {"Text9", "-0.1"}},
     {"The dilution cannot be calculated: the final concentration can't be negative",
      "La diluizione non si può calcolare: la concentrazione finale non può essere negativa"},
     {"The final concentration can't be negative",
      "La concentrazione finale non può essere negativa"}},
    {"FinalMolality",
     {{"Text1", "NaCl"}, {"molarity", "1"}, {"volum", "0.1"}, {"Combo1", "3"}, {"Text9", "-0.1"}},
     {"The dilution cannot be calculated: the final concentration can't be negative",
      "La diluizione non si può calcolare: la concentrazione finale non può essere negativa"},
     {"The final concentration can't be negative",
      "La concentrazione finale non può essere negativa"}},
    {"FinalDensity",
     {{"Text1", "NaCl"}, {"molarity", "1"}, {"volum", "0.1"}, {"Text7", "-1"}, {"Text5", "1"}},
     {"The dilution cannot be calculated: the final density can't be negative",
      "La diluizione non si può calcolare: la densità finale non può essere negativa"},
     {"The final density can't be negative", "La densità finale non può essere negativa"}},
};
class NegativeGiven : public testing::TestWithParam<NegativeCase> {};
TEST_P(NegativeGiven, RefusedWholeAndNamed) {
  const auto& c = GetParam();
  const char* const above[] = {"molarity", "glitro", "wsuw", "molality", "chi", "density"};
  for (int language = 0; language < 2; ++language) {
    for (bool paste : {false, true}) {
      Panel p(language == 0 ? "eng" : "ita", false);
      enter(p, c.entries, paste);
      ASSERT_TRUE(p.control("DilutionNotice")->isVisible()) << paste;
      EXPECT_EQ(p.text("DilutionNotice").toStdString(), c.notice[language]) << paste;
      EXPECT_TRUE(showsWhole(p.control("DilutionNotice"))) << language;
      std::vector<QString> before;
      for (const char* box : kDilutionBoxes) before.push_back(p.text(box));
      for (const char* box : above) before.push_back(p.text(box));
      before.push_back(p.text("Text9"));
      p.click("Command1");
      EXPECT_EQ(p.app.messages().texts(),
                std::vector<QString>{QString::fromUtf8(c.message[language])})
          << paste;
      std::vector<QString> after;
      for (const char* box : kDilutionBoxes) after.push_back(p.text(box));
      for (const char* box : above) after.push_back(p.text(box));
      after.push_back(p.text("Text9"));
      EXPECT_EQ(after, before) << paste;
    }
  }
}
INSTANTIATE_TEST_SUITE_P(Table, NegativeGiven, testing::ValuesIn(kNegatives),
                         [](const auto& i) { return std::string(i.param.name); });

namespace {
// What a window shows of the dilution and the solution it dilutes.
const char* const kEditScreen[] = {"Text3", "Text4",    "Text5", "Text6",   "Text7", "Text8",
                                   "Text9", "volum",    "mass2", "moles",   "mass",  "molarity",
                                   "wsuw",  "molality", "chi",   "density", "DilutionNotice"};
// The user empties a box: all of it selected, then Backspace.
void emptyByKey(Panel& p, const char* name) {
  auto* box = qobject_cast<QLineEdit*>(p.control(name));
  box->setFocus();
  box->selectAll();
  QTest::keyClick(box, Qt::Key_Backspace);
}
std::vector<std::string> editScreen(Panel& p) {
  std::vector<std::string> shown;
  for (const char* box : kEditScreen) shown.push_back(box + ("=" + p.text(box).toStdString()));
  shown.push_back("notice " + std::to_string(p.control("DilutionNotice")->isVisible()));
  return shown;
}
}  // namespace

// Results belong to the givens they came from. After a Calculate, a given
// changed (typed, pasted, emptied; the solution above; Evaluate density)
// takes every result away at once, and the screen is that of a fresh
// window given the same values; Calculate then does what it does there.
// Typing 0.2 over a final concentration of 0.1 left 1.0 L, 1.00238 kg and
// 898.52311 g of water beside it, and Calculate did nothing.
struct EditCase {
  const char* name;
  Entries first;   // the solution and two givens; Calculate follows
  Entries change;  // a given changed; Calculate follows
  Entries fresh;   // what a fresh window is given instead
  bool sameBeforeTheClick = true;
};
const EditCase kEdits[] = {
    {"FinalConcentrationTypedOver",
     {{"Text1", "NaCl"}, {"molarity", "1"}, {"volum", "0.1"}, {"Text9", "0.1"}},
     {{"Text9", "0.2"}},
     {{"Text1", "NaCl"}, {"molarity", "1"}, {"volum", "0.1"}, {"Text9", "0.2"}}},
    {"FinalVolumeTypedOver",
     {{"Text1", "NaCl"}, {"molarity", "1"}, {"volum", "0.1"}, {"Text5", "1"}},
     {{"Text5", "0.5"}},
     {{"Text1", "NaCl"}, {"molarity", "1"}, {"volum", "0.1"}, {"Text5", "0.5"}}},
    {"InitialVolumeFoundThenConcentrationChanged",
     {{"Text1", "NaCl"}, {"molarity", "2"}, {"Text5", "1"}, {"Text9", "0.5"}},
     {{"Text9", "0.25"}},
     {{"Text1", "NaCl"}, {"molarity", "2"}, {"Text5", "1"}, {"Text9", "0.25"}}},
    {"InitialVolumeFoundThenFinalVolumeChanged",
     {{"Text1", "NaCl"}, {"Check1", ""}, {"molarity", "2"}, {"Text5", "1"}, {"Text9", "0.5"}},
     {{"Text5", "2"}},
     {{"Text1", "NaCl"}, {"Check1", ""}, {"molarity", "2"}, {"Text5", "2"}, {"Text9", "0.5"}}},
    {"WaterChanged",
     {{"Text1", "NaCl"}, {"molarity", "1"}, {"volum", "0.1"}, {"Text8", "100"}},
     {{"Text8", "50"}},
     {{"Text1", "NaCl"}, {"molarity", "1"}, {"volum", "0.1"}, {"Text8", "50"}}},
    {"FinalMassWithWaterChanged",
     {{"Text1", "NaCl"}, {"wsuw", "10"}, {"Text6", "1"}, {"Text8", "100"}},
     {{"Text6", "2"}},
     {{"Text1", "NaCl"}, {"wsuw", "10"}, {"Text6", "2"}, {"Text8", "100"}}},
    {"VolumeAboveChanged",
     {{"Text1", "NaCl"}, {"molarity", "1"}, {"volum", "0.1"}, {"Text9", "0.1"}},
     {{"volum", "0.2"}},
     {{"Text1", "NaCl"}, {"molarity", "1"}, {"volum", "0.2"}, {"Text9", "0.1"}}},
    {"InitialVolumeTypedInTheFrame",
     {{"Text1", "NaCl"}, {"molarity", "1"}, {"Text4", "0.1"}, {"Text5", "1"}},
     {{"Text4", "0.3"}},
     {{"Text1", "NaCl"}, {"molarity", "1"}, {"Text4", "0.3"}, {"Text5", "1"}}},
    // Ticked after the final concentration was typed, the final density
    // is evaluated only by the click: the screens agree after it.
    {"DensityEvaluatedAfterwards",
     {{"Text1", "NaCl"}, {"molarity", "1"}, {"volum", "0.1"}, {"Text9", "0.1"}},
     {{"Check1", ""}},
     {{"Text1", "NaCl"}, {"molarity", "1"}, {"volum", "0.1"}, {"Check1", ""}, {"Text9", "0.1"}},
     false},
    {"FinalDensityTyped",
     {{"Text1", "NaCl"}, {"molarity", "1"}, {"volum", "0.1"}, {"Text5", "1"}},
     {{"Text7", "1.05"}},
     {{"Text1", "NaCl"}, {"molarity", "1"}, {"volum", "0.1"}, {"Text7", "1.05"}, {"Text5", "1"}}},
    // A result typed over with its own value is a given: three of them
    // match no case, which is said.
    {"ResultTypedBackAsGiven",
     {{"Text1", "NaCl"}, {"molarity", "1"}, {"volum", "0.1"}, {"Text5", "1"}},
     {{"Text9", "0.1"}},
     {{"Text1", "NaCl"}, {"molarity", "1"}, {"volum", "0.1"}, {"Text5", "1"}, {"Text9", "0.1"}}},
    {"GivenEmptied",
     {{"Text1", "NaCl"}, {"molarity", "1"}, {"volum", "0.1"}, {"Text9", "0.1"}},
     {{"Text9", ""}},
     {{"Text1", "NaCl"}, {"molarity", "1"}, {"volum", "0.1"}}},
};
class EditSequence : public testing::TestWithParam<EditCase> {};
TEST_P(EditSequence, AsAFreshWindowGivenTheSameValues) {
  const auto& c = GetParam();
  for (bool paste : {false, true}) {
    Panel edited(nullptr, false);
    enter(edited, c.first, paste);
    const std::vector<std::string> given = editScreen(edited);
    edited.click("Command1");
    ASSERT_TRUE(edited.app.messages().empty()) << paste;
    ASSERT_NE(editScreen(edited), given) << "nothing computed " << paste;
    if (std::string(c.change.front().first) == "Check1") {
      edited.page->findChild<QCheckBox*>(QStringLiteral("Check1"))->setChecked(true);
    } else if (std::string(c.change.front().second).empty()) {
      emptyByKey(edited, c.change.front().first);
    } else {
      enter(edited, c.change, paste);
    }
    Panel fresh(nullptr, false);
    enter(fresh, c.fresh, paste);
    if (c.sameBeforeTheClick) {
      EXPECT_EQ(editScreen(edited), editScreen(fresh)) << "before the click, paste " << paste;
    } else {
      // The results have left all the same.
      for (const char* box : {"Text5", "Text6", "Text8"})
        EXPECT_EQ(edited.text(box), "") << box << " paste " << paste;
    }
    edited.click("Command1");
    fresh.click("Command1");
    EXPECT_EQ(editScreen(edited), editScreen(fresh)) << "after the click, paste " << paste;
    EXPECT_EQ(edited.app.messages().texts(), fresh.app.messages().texts()) << paste;
  }
}
INSTANTIATE_TEST_SUITE_P(Table, EditSequence, testing::ValuesIn(kEdits),
                         [](const auto& i) { return std::string(i.param.name); });

// A click that finds no case says so, in both languages: the final volume
// with the water added did nothing and said nothing.
TEST(DilutionPanel, NoCaseIsSaid) {
  for (int language = 0; language < 2; ++language) {
    Panel p(language == 0 ? "eng" : "ita", false);
    enter(p, {{"Text1", "NaCl"}, {"molarity", "1"}, {"Text5", "1"}, {"Text8", "100"}}, false);
    p.click("Command1");
    EXPECT_EQ(p.app.messages().texts(),
              std::vector<QString>{QString::fromUtf8(
                  language == 0 ? "The dilution cannot be calculated from these values together: "
                                  "enter two of them only (the final volume with the water added "
                                  "is not enough)"
                                : "La diluizione non si può calcolare da questi valori insieme: "
                                  "inseriscine solo due (il volume finale con l'acqua aggiunta "
                                  "non basta)")});
    EXPECT_EQ(p.text("Text6"), "");
    EXPECT_EQ(p.text("Text9"), "");
  }
}

// A rewrite of the solution's density that keeps its value ("1" to "1.0",
// when the initial volume is typed after the dilution's values) is no new
// solution: the boxes the user typed in the dilution stay.
// It emptied Text5, Text9 and a typed Text7 without a word.
TEST(DilutionPanel, SameValueRewrittenKeepsTypedBoxes) {
  for (bool paste : {false, true}) {
    Panel p(nullptr, false);
    enter(p,
          {{"Text1", "NaCl"}, {"molarity", "1"}, {"Text7", "1.05"}, {"Text5", "1"}}, paste);
    ASSERT_EQ(p.text("density"), "1");
    enter(p, {{"volum", "0.1"}}, paste);
    ASSERT_EQ(p.text("density"), "1.0");
    EXPECT_EQ(p.text("Text5"), "1") << paste;
    EXPECT_EQ(p.text("Text7"), "1.05") << paste;
    p.click("Command1");
    EXPECT_TRUE(p.app.messages().empty()) << paste;
    // 0.1 mol in 1 L, at the final density typed.
    EXPECT_EQ(p.text("Text6"), "1.05") << paste;
    // A new value is a new solution: the dilution is reset.
    enter(p, {{"density", "1.1"}}, paste);
    EXPECT_EQ(p.text("Text5"), "") << paste;
  }
}

// The mixer has no button: a given of the mix changed (Solution 2's
// concentration emptied, its density typed) takes the mix of the old one
// away at once; typing 0 over it left the old mix of 1.50034 mol/L.
TEST(DilutionPanel, MixLeavesWithItsGivens) {
  for (bool paste : {false, true}) {
    Panel p(nullptr, false);
    enter(p,
          {{"Text1", "NaCl"}, {"molarity", "1"}, {"volum", "1"}, {"Text15", "2"}, {"Text13", "1"}},
          paste);
    ASSERT_EQ(p.text("Text16"), "1.5") << paste;
    emptyByKey(p, "Text15");
    for (const char* box : {"Text16", "Text17", "Text18", "Text12"})
      EXPECT_EQ(p.text(box), "") << box << " paste " << paste;
    EXPECT_EQ(p.text("Text13"), "1") << paste;
    enter(p, {{"Text15", "2"}}, paste);
    EXPECT_EQ(p.text("Text16"), "1.5") << paste;
    // Solution 2 heavier: the mix follows at once (2.1 kg, not 2.0).
    enter(p, {{"Text14", "1.1"}}, paste);
    EXPECT_EQ(p.text("Text17"), "2.1") << paste;
    EXPECT_EQ(p.text("Text12"), "1.1") << paste;
  }
}
