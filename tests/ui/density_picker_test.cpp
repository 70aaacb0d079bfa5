// The Concentration tab's solute picker and density set-up, driven through
// the real widgets.
#include "density/density_picker.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QWidget>
#include <string>
#include <type_traits>

#include "app/forms.h"
#include "ui/sstab.h"
#include "app_driver.h"

namespace {

using ionvestra::test::AppDriver;

const QString F = QStringLiteral("Form3");

struct Tab {
  AppDriver app;
  explicit Tab(const char* language = nullptr) {
    if (language) app.writeFile("Ionvestra.ini", std::string(language) + "\r\n");
    app.start();
    app.selectTab(F, 5);
    // The formula box is the Concentration tab's own; a plain stand-in
    // takes its place while that tab has none.
    if (optional<QLineEdit>("Text1") == nullptr) {
      auto* box = new QLineEdit(app.program().form3().SSTab1->page(5));
      box->setObjectName("Text1");
    }
  }
  // A control that another panel may not have built yet.
  template <class T>
  T* optional(const char* name) {
    return app.window(F)->findChild<T*>(QString::fromLatin1(name));
  }
  QComboBox* picker() { return app.get<QComboBox>(F, "DensityDbase"); }
};

TEST(DensityPicker, FilledAtSetUpWithNothingSelected) {
  Tab t;
  auto* list = t.picker();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->count(), 308);
  EXPECT_EQ(list->itemText(0), "density Database");
  EXPECT_EQ(list->itemText(1), "acetic acid");
  EXPECT_EQ(list->itemText(307), "zinc sulfate");
  EXPECT_EQ(list->currentIndex(), -1);
  EXPECT_EQ(t.app.text(F, "DensityDbase"), "density Database");
  // The grids are built by the same set-up.
  const auto& grids = t.app.program().form3().densityPicker->grids();
  EXPECT_EQ(grids.ww(1, 0), 98.0784);
  EXPECT_EQ(grids.density(51, 4), 1.0102);
  EXPECT_TRUE(t.app.messages().empty());
}

// The solutes without density tables are greyed in the list, and still
// picked for their formula.
TEST(DensityPicker, SolutesWithoutTablesAreMarked) {
  Tab t;
  auto* list = t.picker();
  const auto marked = [&](int item) { return list->itemData(item, Qt::ForegroundRole).isValid(); };
  EXPECT_TRUE(marked(12));    // ammonium carbonate
  EXPECT_FALSE(marked(232));  // sodium chloride
  EXPECT_FALSE(marked(284));  // sulfuric acid
  EXPECT_FALSE(marked(0));
  t.app.pick(F, "DensityDbase", 12);
  EXPECT_EQ(t.app.text(F, "Text1"), "(NH4)2CO3");
}

TEST(DensityPicker, ItalianShowsItsTextButKeepsEnglishItems) {
  Tab t("ita");
  EXPECT_EQ(t.app.text(F, "DensityDbase"), QString::fromUtf8("Database Densità"));
  EXPECT_EQ(t.picker()->itemText(0), "density Database");
  EXPECT_EQ(t.picker()->itemText(133), "magnesium chromate");
}

TEST(DensityPicker, PickingWritesTheFormula) {
  Tab t;
  t.app.pick(F, "DensityDbase", 284);
  EXPECT_EQ(t.app.text(F, "Text1"), "H2SO4");
  t.app.pick(F, "DensityDbase", 134);
  EXPECT_EQ(t.app.text(F, "Text1"), "(CH3COO)2Mg");
  // The header writes nothing.
  t.app.pick(F, "DensityDbase", 0);
  EXPECT_EQ(t.app.text(F, "Text1"), "(CH3COO)2Mg");
  EXPECT_TRUE(t.app.messages().empty());
}

// The kind and unit lists belong to the dilution and mixer; when they are
// on the page the set-up fills them once and shows their first item.
TEST(DensityPicker, UnitListsShowTheirFirstItem) {
  Tab t;
  struct Expected {
    const char* name;
    const char* first;
  };
  for (const Expected e : {Expected{"Combo1", "Molarity"}, Expected{"Combo2", "M (mol/L)"},
                           Expected{"Combo3", "M (mol/L)"}}) {
    auto* list = t.optional<QComboBox>(e.name);
    if (list == nullptr) continue;
    EXPECT_EQ(list->count(), 5) << e.name;
    EXPECT_EQ(list->currentText(), e.first) << e.name;
  }
}

// The solution's density on the tab's controls: warning, colour and the
// highest tabled % w/w follow the kind of result; nothing to evaluate
// leaves the density as it was.
TEST(DensityPicker, SolutionDensityOnTheTab) {
  Tab t;
  QWidget* page = t.app.program().form3().SSTab1->page(5);
  auto standIn = [&](auto* w, const char* name) {
    if (t.optional<std::remove_pointer_t<decltype(w)>>(name) == nullptr) {
      w->setParent(page);
      w->setObjectName(name);
    } else {
      delete w;
    }
  };
  standIn(new QLineEdit, "density");
  standIn(new QLineEdit, "Text2");
  standIn(new QLabel, "Label15");
  standIn(new QLabel, "Label16");
  auto* picker = t.app.program().form3().densityPicker;
  auto* box = t.optional<QLineEdit>("density");
  auto* maxBox = t.optional<QLineEdit>("Text2");
  auto* extrapolated = t.optional<QLabel>("Label15");
  auto* outOfTable = t.optional<QLabel>("Label16");
  using namespace ionvestra::density;
  const QColor red(255, 0, 0);

  double member = 1;
  DensityQuery q{.soluteMolarMass = 58.4428, .molarMassText = "58.4428", .concentration = 28};
  EXPECT_TRUE(picker->writeSolutionDensity(q, evalDensityW(picker->grids(), q), member));
  EXPECT_DOUBLE_EQ(member, 1.2140);
  EXPECT_EQ(box->text(), "1.214");
  EXPECT_EQ(box->palette().color(QPalette::Text), red);
  EXPECT_FALSE(extrapolated->isHidden());
  EXPECT_TRUE(outOfTable->isHidden());

  q.extrapolate = false;
  EXPECT_TRUE(picker->writeSolutionDensity(q, evalDensityW(picker->grids(), q), member));
  EXPECT_EQ(box->text(), "1.1972");
  EXPECT_TRUE(extrapolated->isHidden());
  EXPECT_FALSE(outOfTable->isHidden());
  EXPECT_EQ(maxBox->text(), "");  // not written past the table

  q.concentration = 10;
  EXPECT_TRUE(picker->writeSolutionDensity(q, evalDensityW(picker->grids(), q), member));
  EXPECT_EQ(box->text(), "1.0707");
  EXPECT_EQ(maxBox->text(), "26");
  EXPECT_NE(box->palette().color(QPalette::Text), red);
  EXPECT_TRUE(outOfTable->isHidden());

  q.molarMassText = "58.44";  // no such solute: the density stays
  EXPECT_FALSE(picker->writeSolutionDensity(q, evalDensityW(picker->grids(), q), member));
  EXPECT_DOUBLE_EQ(member, 1.0707);
  EXPECT_EQ(box->text(), "1.0707");
}

}  // namespace
