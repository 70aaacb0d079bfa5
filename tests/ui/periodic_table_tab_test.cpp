/*
 * Tests the Periodic Table tab and the reference lists. The tab is laid out on a page the size of
 * the design's strip. The tests check the design texts shown before any click, the fields a cell
 * click shows, how captions line up with their values and their font size, which cells cover the
 * picture, and the Italian captions. The fixture builds the page, then the tab, then fills the
 * element data, so the tab reads that data only when a cell is clicked. The list tests fill bare
 * windows from the built-in tables and check the header, the row counts and how file text is
 * decoded.
 */
#include "periodic/periodic_table_tab.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFontMetrics>
#include <QImage>
#include <QTest>
#include <QWidget>
#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "periodic/periodic_layout.h"
#include "tables/builtin_tables.h"
#include "ui/controls.h"
#include "ui/reference_lists.h"

namespace {

using namespace ionvestra::app;

// The tab on a page the size of the strip, with the built-in elements.
class PeriodicTablePage : public testing::Test {
 protected:
  // The page is sized in twips and converted to pixels, so geometry matches the design; it is
  // shown so that geometry and childAt give real positions.
  void SetUp() override {
    page_ = std::make_unique<QWidget>();
    page_->resize(fromTwips(9390), fromTwips(5955));
    tab_ = new PeriodicTableTab(page_.get(), elements_);
    elements_ = elementDataFromLines(builtinElementLines());  // after: read at click time
    page_->show();
  }
  // Returns null when no child has that name; value() and clickCell() dereference it, so the
  // control must exist.
  Label* label(const QString& name) { return page_->findChild<Label*>(name); }
  QString value(int field) { return label(controlName("ElemInfo", field))->text(); }
  // Cells are numbered from 0, one below the atomic number: cell 25 shows "Fe" and cell 43 shows
  // atomic number "44".
  void clickCell(int index) {
    QTest::mouseClick(label(controlName("Elemento", index)), Qt::LeftButton);
  }

  // elements_ is declared before page_, so page_ and the tab parented to it are destroyed first
  // while the data still exists; tab_ is never deleted here.
  ElementData elements_;
  std::unique_ptr<QWidget> page_;
  PeriodicTableTab* tab_ = nullptr;
};

// The design texts differ from what a click on hydrogen shows ("0.084g/L" against "0,084g/L",
// "120" against "120."), so this proves no click ran at setup.
TEST_F(PeriodicTablePage, DesignTextsBeforeAnyClick) {
  const std::array<const char*, 19> design = {
      "1",  "H",    "Hydrogen", "1.00794", "0.084g/L", "-259.1", "-252.9",
      "1s", "1,-1", "72.8",     "13.5984", "1776",     "2.2",    "53",
      "37", "120",  "14300",    "0.558",   "0.452"};
  for (int i = 1; i <= 19; ++i) EXPECT_EQ(value(i), design[i - 1]) << i;
  EXPECT_EQ(label("Label2")->text(), "Name");
  EXPECT_EQ(label("Label19")->text(), "Heat of Vaporization (kJ/mol)");
}

// index is the 0-based cell; fields[i - 1] is the expected text of field i, for fields 1 to 19.
struct ClickCase {
  const char* name;
  int index;
  std::array<const char*, 19> fields;
};
// The cases are the first cell, ruthenium, whose field 18 is empty, and cell 111, the last of the
// 112.
const ClickCase kClicks[] = {
    {"hydrogen",
     0,
     {"1", "H", "Hydrogen", "1.00794", "0,084g/L", "-259.1", "-252.9", "1s", "1,-1", "72.8",
      "13.5984", "1776", "2.2", "53", "37", "120.", "14300.", "0.558", "0.452"}},
    {"ruthenium_18_fields",
     43,
     {"44", "Ru", "Ruthenium", "101.07", "12,45g/cm3", "2310", "3900", "[Kr]4d7,5s",
      "8,7,6,5,4,3,2,1,0,-2", "101.3", "7.3605", "1844", "2.2", "178", "126", "n.n.", "238.", "",
      "25.7"}},
    {"copernicium_last_cell",
     111,
     {"112", "Cp", "Copernicium", "285", "n.n.", "n.n.", "n.n.", "[Rn]5f14,6d10,7s2", "n.n.",
      "n.n.", "n.n.", "1996", "n.n.", "n.n.", "n.n.", "n.n.", "n.n.", "n.n.", "n.n."}},
};
class CellClick : public PeriodicTablePage, public testing::WithParamInterface<ClickCase> {};
TEST_P(CellClick, ShowsTheElementsFields) {
  clickCell(GetParam().index);
  for (int i = 1; i <= 19; ++i) EXPECT_EQ(value(i), GetParam().fields[i - 1]) << i;
}
INSTANTIATE_TEST_SUITE_P(Table, CellClick, testing::ValuesIn(kClicks),
                         [](const auto& i) { return std::string(i.param.name); });

// Each cell lies over a coloured square of the picture; the blank group-3
// squares of periods 6 and 7 have no cell, so a click there changes nothing.
// Each caption stands on its value's line, as far off it as the design
// places the two labels (a value lifted 30 twips at most): the captions
// used to be centred in boxes shorter than their text, a few pixels below.
TEST_F(PeriodicTablePage, EachCaptionStandsOnItsValuesLine) {
  auto baseline = [](const Label* l) {
    const QFontMetrics fm(l->font());
    const QRect area = l->contentsRect();
    const int top = l->alignment() & Qt::AlignTop ? area.top()
                    : l->alignment() & Qt::AlignBottom
                        ? area.bottom() + 1 - fm.height()
                        : area.top() + (area.height() - fm.height()) / 2;
    return l->y() + top + fm.ascent();
  };
  // field, caption label
  constexpr std::array<std::array<int, 2>, 19> kRows = {{{3, 2},
                                                         {1, 3},
                                                         {4, 4},
                                                         {5, 5},
                                                         {2, 1},
                                                         {6, 6},
                                                         {7, 7},
                                                         {11, 11},
                                                         {10, 10},
                                                         {9, 9},
                                                         {8, 8},
                                                         {13, 13},
                                                         {14, 14},
                                                         {15, 15},
                                                         {16, 16},
                                                         {17, 17},
                                                         {18, 18},
                                                         {19, 19},
                                                         {12, 12}}};
  // Fields and captions are not paired by number everywhere: field 3 sits with Label2, field 1
  // with Label3 and field 2 with Label1.
  for (const auto& [field, captionIndex] : kRows) {
    const Label* caption = label(QStringLiteral("Label%1").arg(captionIndex));
    const Label* value = label(controlName("ElemInfo", field));
    ASSERT_NE(caption, nullptr);
    ASSERT_NE(value, nullptr);
    // The baselines may differ by no more than the labels' tops do, plus one pixel for rounding.
    // With tops of 100 and 98, the baselines must lie within 3 px of each other.
    EXPECT_LE(std::abs(baseline(caption) - baseline(value)),
              std::abs(caption->y() - value->y()) + 1)
        << caption->text().toStdString();
  }
}

TEST_F(PeriodicTablePage, CellsCoverTheirSquaresOnly) {
  const QImage picture = static_cast<ionvestra::app::PaintedPicture*>(label("Image2"))->picture().toImage();
  const qreal ratio = picture.devicePixelRatio();  // the screen's; device pixels rounded up
  // The picture box's own size, whose edges are rounded where it stands.
  const QSize size = label("Image2")->size();
  EXPECT_LE(std::abs(size.height() - Twips{0, 0, 8010, 4095}.toPixels().height()), 1);
  // Example: a width of 535 px at ratio 1.25 gives 668.75, which rounds up to 669 device pixels.
  ASSERT_EQ(picture.size(),
            QSize(int(std::ceil(size.width() * ratio)), int(std::ceil(size.height() * ratio))));
  const QPoint pictureCorner = label("Image2")->pos();
  for (int index = 0; index < 112; ++index) {
    Label* cell = label(controlName("Elemento", index));
    ASSERT_NE(cell, nullptr) << index;
    const QPoint centre = cell->geometry().center();
    // The cell's centre must hit the cell itself, not a widget above it.
    EXPECT_EQ(page_->childAt(centre), cell) << index;
    // The centre is taken relative to the picture's corner and scaled to device pixels before the
    // colour is read.
    EXPECT_NE(picture.pixelColor((centre - pictureCorner) * ratio), QColor(Qt::white)) << index;
  }
  clickCell(25);  // iron
  // This point lies 200 twips inside the square of column index 2 and row index 5, a blank square
  // with no cell.
  const QPoint blank = Twips{gridLeft + 2 * gridPitch + 200, gridTop + 5 * gridPitch + 200, 0, 0}
                           .toPixels()
                           .topLeft();
  EXPECT_EQ(page_->childAt(blank), label("Image2"));
  // The click lands on the picture itself, so iron's fields must stay shown.
  QTest::mouseClick(page_->childAt(blank), Qt::LeftButton, {}, blank - pictureCorner);
  EXPECT_EQ(value(2), "Fe");
  EXPECT_EQ(value(12), "ancient");
}

TEST_F(PeriodicTablePage, ItalianCaptionsLeaveValuesAlone) {
  tab_->ApplyItalianCaptions();
  EXPECT_EQ(label("Label13")->text(), "Elettronegatività");
  EXPECT_EQ(label("Label19")->text(), "Calore di Vaporizzazione (Kj/mol)");
  EXPECT_EQ(value(3), "Hydrogen");
}

// The captions stand in one font size in either language, each ending
// before its value.
TEST_F(PeriodicTablePage, CaptionsInOneFontSizeBeforeTheirValues) {
  // English is checked first, then the same tab after ApplyItalianCaptions, which is applied once.
  for (bool italian : {false, true}) {
    if (italian) tab_->ApplyItalianCaptions();
    const qreal size = label("Label1")->font().pointSizeF();
    for (int n = 1; n <= 19; ++n) {
      Label* caption = label(QStringLiteral("Label%1").arg(n));
      EXPECT_EQ(caption->font().pointSizeF(), size) << n << " " << italian;
      const int textRight =
          caption->x() + QFontMetrics(caption->font()).horizontalAdvance(caption->text());
      // Takes the value label right of the caption and within 10 px of its top; if none matches,
      // it stays 0 and the check fails.
      int valueLeft = 0;
      for (int f = 1; f <= 19; ++f) {
        const QWidget* v = label(controlName("ElemInfo", f));
        if (std::abs(v->y() - caption->y()) < 10 && v->x() > caption->x()) valueLeft = v->x();
      }
      EXPECT_LT(textRight, valueLeft) << n << " " << italian;
    }
  }
}

// ---- lists ------------------------------------------------------------------

// A window with the named lists, as the calculators' tabs create them.
std::unique_ptr<QWidget> windowWithLists(const char* windowName,
                                         std::initializer_list<const char*> lists) {
  auto window = std::make_unique<QWidget>();
  window->setObjectName(QString::fromLatin1(windowName));
  // Each list gets the same fixed rectangle; only the names matter to the fill.
  for (const char* name : lists) makeList(window.get(), name, {0, 0, 1000, 300});
  return window;
}

// The list is dereferenced unchecked, so it must exist in the window.
int items(QWidget& window, const char* list) {
  return window.findChild<QComboBox*>(QString::fromLatin1(list))->count();
}

// Each list holds a header and then one row per table entry: 53 is a header plus 52 acids, and 144
// is a header plus 143 salts.
TEST(ReferenceLists, EveryListGetsItsHeaderAndEveryRow) {
  const PkTable acids = pkTableFromLines(builtinAcidLines());
  const PkTable bases = pkTableFromLines(builtinBaseLines());
  const PkspTable salts = saltTableFromLines(builtinSaltLines());
  auto form1 = windowWithLists("Form1", {"Acidi", "selAcido", "selAcido2", "selAcido3", "Basi",
                                         "selBase", "selBase2", "selBase3"});
  auto form3 = windowWithLists(
      "Form3", {"selAcido", "selAcido2", "selAcido3", "selBase", "selBase2", "selBase3"});
  auto form4 = windowWithLists("Form4", {"selSale"});
  // Both acid and base tables go to every window, and each fills only the lists it holds.
  FillPkLists(*form1, acids, bases);
  FillPkLists(*form3, acids, bases);
  FillSaltList(*form4, salts);
  for (const char* list : {"Acidi", "selAcido", "selAcido2", "selAcido3"})
    EXPECT_EQ(items(*form1, list), 53) << list;
  for (const char* list : {"Basi", "selBase", "selBase2", "selBase3"})
    EXPECT_EQ(items(*form1, list), 10) << list;
  for (const char* list : {"selAcido", "selAcido2", "selAcido3"})
    EXPECT_EQ(items(*form3, list), 53) << list;
  for (const char* list : {"selBase", "selBase2", "selBase3"})
    EXPECT_EQ(items(*form3, list), 10) << list;
  auto* selSale = form4->findChild<QComboBox*>(QStringLiteral("selSale"));
  ASSERT_EQ(selSale->count(), 144);
  EXPECT_EQ(selSale->itemText(0), "Select Electrolyte");
  // Item 0 is the header, so item 2 is the second salt, padded with spaces on both sides.
  EXPECT_EQ(selSale->itemText(2), " Ag3AsO4 ");
  auto* acidi = form1->findChild<QComboBox*>(QStringLiteral("Acidi"));
  EXPECT_EQ(acidi->itemText(0), "Select Acid");
  EXPECT_EQ(acidi->itemText(1), "Acetic CH3COOH ");
  // Filling selects nothing and runs no Click.
  EXPECT_EQ(acidi->currentIndex(), -1);
}

// The first bytes are valid UTF-8 and are decoded that way; the second are not, so Latin-1 is
// used; both give the same text.
TEST(ReferenceLists, FileTextsReadAsUtf8OrElseLatin1) {
  EXPECT_EQ(tableText("Ac\xC3\xA9tico "), QString::fromUtf8("Acético "));
  EXPECT_EQ(tableText("Ac\xE9tico "), QString::fromUtf8("Acético "));
}

}  // namespace
