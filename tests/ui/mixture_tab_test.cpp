// The pH Mixture tab driven through its real widgets.
#include <gtest/gtest.h>

#include <QComboBox>
#include <array>
#include <string>
#include <vector>

#include "app_driver.h"
#include "ui/boxes.h"

namespace {

using ionvestra::test::AppDriver;
using ionvestra::test::kOutOfRangeEn;
using ionvestra::test::kOutOfRangeIt;

const QString F = QStringLiteral("Form3");

QString box(const char* array, int index) {
  return QStringLiteral("%1(%2)").arg(QString::fromLatin1(array)).arg(index);
}

struct Tab : ionvestra::test::TabDriver {
  explicit Tab(const char* language = nullptr)
      : TabDriver(F, 2, language,
                  {{"pka.txt",
                    "Acetic CH3COOH pk1=4.756 pk2=0.000 pk3=0.000 pk4=0.000\r\n"
                    "Gapped pk1=2.000 pk2=0.000 pk3=7.000 pk4=0.000\r\n"},
                   {"pkb.txt", "Ammonia NH3 pk1=4.745 pk2=0.000 pk3=0.000 pk4=0.000\r\n"}}) {}

  void constant(int row, const char* mantissa, const char* power) {
    type(box("cappa", row), mantissa);
    type(box("esp2", row), power);
  }
};

TEST(MixtureTab, TwoStrongAcids) {
  Tab t;
  t.type("Text29", "0.01");
  t.type("Text21", "0.02");
  t.click("Command12");
  EXPECT_TRUE(t.app.messages().empty());
  EXPECT_EQ(t.text("Text28"), "3.0000e-02");
  EXPECT_EQ(t.text("Text27"), "1.5229");
  const char* expected[10][2] = {
      {"0", "0.0%"}, {"1.000e-02", "100.0%"}, {"", ""}, {"", ""}, {"", ""},
      {"0", "0.0%"}, {"2.000e-02", "100.0%"}, {"", ""}, {"", ""}, {"", ""}};
  for (int j = 0; j < 10; ++j) {
    EXPECT_EQ(t.text(box("specie", j)), expected[j][0]) << j;
    EXPECT_EQ(t.text(box("perc2", j)), expected[j][1]) << j;
  }
}

TEST(MixtureTab, WeakAcidWithStrongAcid) {
  Tab t;
  t.type("Text29", "0.1");
  t.constant(5, "1.8", "-5");
  t.type("Text21", "1e-2");
  t.click("Command12");
  EXPECT_TRUE(t.app.messages().empty());
  EXPECT_TRUE(t.text("Text28").startsWith("1.0"));
  EXPECT_TRUE(t.text("Text27").startsWith("1.99"));
  EXPECT_EQ(t.text("perc2(1)"), "0.177%");
  EXPECT_TRUE(t.text("perc2(0)").startsWith("99.8"));
  EXPECT_EQ(t.text("specie(6)"), "1.000e-02");
  EXPECT_EQ(t.text("specie(2)"), "");
}

TEST(MixtureTab, TwoWeakBases) {
  Tab t;
  t.click("Base1");
  t.type("Text29", "0.1");
  t.constant(5, "1.8", "-5");
  t.type("Text21", "0.2");
  t.constant(1, "4.4", "-4");
  t.click("Command12");
  EXPECT_TRUE(t.app.messages().empty());
  EXPECT_EQ(t.text("Text27"), "11.9668");  // pOH 2.03
  EXPECT_EQ(t.text("specie(7)"), "");
  EXPECT_FALSE(t.text("specie(6)").isEmpty());
}

// A decimal comma pasted into a mantissa reads as a point.
TEST(MixtureTab, CommaInMantissaIsFixed) {
  Tab t;
  t.type("Text29", "0.1");
  t.type("Text21", "0.1");
  t.set("cappa(5)", "1,8");
  t.set("esp2(5)", "-5");
  t.set("cappa(1)", "1,8");
  t.set("esp2(1)", "-5");
  t.click("Command12");
  EXPECT_EQ(t.text("cappa(5)"), "1.8");
  EXPECT_EQ(t.text("perc2(5)"), t.text("perc2(0)"));
  EXPECT_FALSE(t.text("Text27").isEmpty());
}

// Two weak sides, one with a gap (K1 and K3, no K2): used to match no
// case and show whatever x was left from before.
TEST(MixtureTab, GapCountsUpToTheBlank) {
  Tab t;
  t.type("Text29", "0.1");
  t.type("Text21", "0.1");
  t.constant(5, "1", "-5");
  t.constant(7, "1", "-9");
  t.constant(1, "1", "-5");
  t.click("Command12");
  EXPECT_TRUE(t.app.messages().empty());
  EXPECT_TRUE(t.text("Text27").startsWith("2.85"));
  EXPECT_EQ(t.text("specie(0)"), "");
  EXPECT_FALSE(t.text("specie(5)").isEmpty());
}

struct MessageCase {
  const char* name;
  const char* language;
  bool base;
  const char *c1, *c2;
  const char* text;
};
constexpr MessageCase kMessages[] = {
    {"acid1_eng", "eng", false, "0", "0",
     "Initial Concentration of Acid 1 can't be null or negative. Enter concentration!"},
    {"base1_ita", "ita", true, "-0.1", "0.1",
     "La Concentrazione iniziale della Base 1 non può essere nulla o negativa. Inserisci la "
     "Concentrazione!"},
    {"acid2_ita", "ita", false, "0.1", "",
     "La Concentrazione iniziale dell'Acido 2 non può essere nulla o negativa. Inserisci la "
     "Concentrazione!"},
    {"base2_eng", "eng", true, "0.1", "0",
     "Initial Concentration of Base 2 can't be null or negative. Enter concentration!"},
    {"overflow_eng", "eng", false, "1e999", "0.1",
     "A concentration or a constant is too large to calculate with: it is out of the range this "
     "program can calculate with (about 2.3e-308 to 1.7e308). Check the values entered!"},
    {"overflow_ita", "ita", false, "0.1", "1e999",
     "Una concentrazione o una costante è troppo grande per il calcolo: è fuori dall'intervallo "
     "con cui il programma può calcolare (da circa 2.3e-308 a 1.7e308). Controlla i valori "
     "inseriti!"},
    // Below a double's normal range a concentration was computed with
    // (1e-310) or called null (1e-400): refused as such a constant is.
    {"below_the_normal_range_eng", "eng", false, "1e-310", "0.1",
     "A concentration is out of the range this program can calculate with (about 2.3e-308 to "
     "1.7e308). Check the concentrations entered!"},
    {"below_the_normal_range_ita", "ita", true, "0.1", "4.9e-324",
     "Una concentrazione è fuori dall'intervallo con cui il programma può calcolare (da circa "
     "2.3e-308 a 1.7e308). Controlla le concentrazioni inserite!"},
    {"below_a_double_eng", "eng", true, "1e-400", "0.1",
     "A concentration is out of the range this program can calculate with (about 2.3e-308 to "
     "1.7e308). Check the concentrations entered!"},
    {"below_a_double_ita", "ita", false, "0.1", "1e-400",
     "Una concentrazione è fuori dall'intervallo con cui il programma può calcolare (da circa "
     "2.3e-308 a 1.7e308). Controlla le concentrazioni inserite!"},
};
class MixtureMessage : public testing::TestWithParam<MessageCase> {};

// The earlier pH, [H+] and species used to stay beside the message as if
// they belonged to the refused values; every result box is now empty.
TEST_P(MixtureMessage, ReportedAndNoEarlierResultStays) {
  const auto& p = GetParam();
  Tab t(p.language);
  if (p.base) t.click("Base1");
  t.type("Text29", "0.1");
  t.type("Text21", "0.1");
  t.click("Command12");
  ASSERT_FALSE(t.text("Text27").isEmpty());
  t.set("Text29", "");
  t.set("Text21", "");
  // Set, then a key released in the box: a typed "-" alone would be
  // erased before the digits follow.
  t.set("Text29", p.c1);
  t.app.key(F, "Text29", Qt::Key_End);
  t.set("Text21", p.c2);
  t.app.key(F, "Text21", Qt::Key_End);
  t.click("Command12");
  ASSERT_EQ(t.app.messages().texts().size(), 1u);
  EXPECT_EQ(t.app.messages().texts()[0], QString::fromUtf8(p.text));
  for (const char* box : {"Text27", "Text28", "specie(1)", "perc2(1)", "specie(6)", "perc2(6)"})
    EXPECT_EQ(t.text(box), "") << box;
}

INSTANTIATE_TEST_SUITE_P(Table, MixtureMessage, testing::ValuesIn(kMessages),
                         [](const auto& i) { return std::string(i.param.name); });

// A constant beyond a double's range: too small, it read as K = 0 and
// was refused as "too large"; both ways it now says it is out of range.
// A refused constant also left the earlier pH, [H+] and species on screen.
struct OutOfRangeCase {
  const char* name;
  const char* language;
  const char* mantissa;
  const char* power;
  const char* text;
};
constexpr OutOfRangeCase kOutOfRange[] = {
    {"too_small_eng", "eng", "1", "-400", kOutOfRangeEn},
    {"too_small_ita", "ita", "1", "-400", kOutOfRangeIt},
    {"too_large_eng", "eng", "1", "999", kOutOfRangeEn},
    {"negative_eng", "eng", "-1", "-5",
     "A constant of ionization can't be negative. Check the constants entered!"},
};
class MixtureOutOfRange : public testing::TestWithParam<OutOfRangeCase> {};
TEST_P(MixtureOutOfRange, ConstantIsReportedAndNoEarlierResultStays) {
  const auto& p = GetParam();
  Tab t(p.language);
  t.type("Text29", "0.1");
  t.type("Text21", "0.1");
  t.click("Command12");
  ASSERT_FALSE(t.text("Text27").isEmpty());
  // Set as a paste leaves them: a typed "-" is filtered out.
  t.set("cappa(5)", p.mantissa);
  t.set("esp2(5)", p.power);
  t.click("Command12");
  ASSERT_EQ(t.app.messages().texts().size(), 1u);
  EXPECT_EQ(t.app.messages().texts()[0], QString::fromUtf8(p.text));
  for (const char* box : {"Text27", "Text28", "specie(1)", "perc2(1)", "specie(6)", "perc2(6)"})
    EXPECT_EQ(t.text(box), "") << box;
}
INSTANTIATE_TEST_SUITE_P(Table, MixtureOutOfRange, testing::ValuesIn(kOutOfRange),
                         [](const auto& i) { return std::string(i.param.name); });

// K = 1e200 on both sides overflowed the balance at the walk's start, and
// the start (pH -1.0000) was shown as the result; later "no pH", though
// the messages accept such constants. Both steps are complete: 0.2 mol/L.
TEST(MixtureTab, HugeConstantsShowThePh) {
  Tab t;
  t.type("Text29", "0.1");
  t.type("Text21", "0.1");
  t.constant(5, "1", "200");
  t.constant(1, "1", "200");
  t.click("Command12");
  EXPECT_TRUE(t.app.messages().empty());
  EXPECT_EQ(t.text("Text27"), "0.6990");
  EXPECT_EQ(t.text("perc2(1)"), "100.000%");
}

// A side of 1e200 mol/L: every row has its figure (the rows of such sides
// could be left empty with no reason on screen).
TEST(MixtureTab, HugeSideShowsEveryRow) {
  Tab t;
  t.type("Text29", "1e200");
  t.type("Text21", "0.1");
  t.constant(5, "1", "-5");
  t.constant(1, "1.8", "-5");
  t.click("Command12");
  EXPECT_TRUE(t.app.messages().empty());
  EXPECT_EQ(t.text("Text27"), "-97.5000");
  for (const char* box : {"specie(0)", "specie(1)", "perc2(0)", "perc2(1)", "specie(5)",
                          "specie(6)", "perc2(5)", "perc2(6)"})
    EXPECT_FALSE(t.text(box).isEmpty()) << box;
}

// Two strong bases of 5e307: [H+] below a double's normal range, from
// logarithms (9.8813e-323 before).
TEST(MixtureTab, StrongBasesBelowTheNormalRange) {
  Tab t("eng");
  t.click("Base1");
  t.type("Text29", "5e307");
  t.type("Text21", "5e307");
  t.click("Command12");
  EXPECT_TRUE(t.app.messages().empty());
  EXPECT_EQ(t.text("Text28"), "1.0000e-322");
  EXPECT_EQ(t.text("Text27"), "322.0000");
}

TEST(MixtureTab, PastedNegativeConstantIsReported) {
  Tab t("ita");
  t.type("Text29", "0.1");
  t.type("Text21", "0.1");
  t.set("cappa(1)", "-1");
  t.set("esp2(1)", "-5");
  t.click("Command12");
  ASSERT_EQ(t.app.messages().texts().size(), 1u);
  EXPECT_EQ(t.app.messages().texts()[0],
            QString::fromUtf8("Una costante di ionizzazione non può essere negativa. Controlla le "
                              "costanti inserite!"));
  EXPECT_EQ(t.text("Text27"), "");
}

TEST(MixtureTab, ConstantRowsKeepInStep) {
  Tab t;
  t.type("esp2(5)", "-5");
  t.type("cappa(5)", "1.8");
  EXPECT_EQ(t.text("logr2(5)"), "4.745");
  EXPECT_EQ(t.text("logr2(6)"), "");
  t.type("cappa(1)", "1.8");
  t.type("esp2(1)", "-5");
  EXPECT_EQ(t.text("logr2(1)"), "4.74");
  t.type("logr2(8)", "4,756");
  EXPECT_EQ(t.text("logr2(8)"), "4.756");
  EXPECT_EQ(t.text("cappa(8)"), "1.754");
  EXPECT_EQ(t.text("esp2(8)"), "-05");
  t.type("cappa(2)", ".");  // a lone point: no pK
  t.type("cappa(3)", "0");
  EXPECT_EQ(t.text("logr2(2)"), "");
  EXPECT_EQ(t.text("logr2(3)"), "");
  t.type("cappa(4)", "a-1,5");  // filtered: digits and a point only
  EXPECT_EQ(t.text("cappa(4)"), "1.5");
}

TEST(MixtureTab, ListsFillTheirSide) {
  Tab t;
  auto* list = t.app.get<QComboBox>(F, "selAcido2");
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->count(), 3);
  EXPECT_EQ(list->itemText(0), "Select Acid");
  EXPECT_EQ(t.app.get<QComboBox>(F, "selBase")->count(), 2);
  t.type("Text29", "0.1");
  t.type("Text21", "0.1");
  t.constant(2, "1", "-7");
  t.click("Command12");
  t.app.pick(F, "selAcido2", 1);
  EXPECT_EQ(t.text("cappa(1)"), "1.754");
  EXPECT_EQ(t.text("esp2(1)"), "-05");
  EXPECT_EQ(t.text("logr2(1)"), "4.756");
  EXPECT_EQ(t.text("cappa(2)"), "");
  EXPECT_EQ(t.text("Text27"), "");
  EXPECT_EQ(t.text("specie(0)"), "");
  EXPECT_EQ(t.text("Text29"), "0.1");
  t.app.pick(F, "selAcido", 2);  // the gapped row: K1 and K3
  EXPECT_EQ(t.text("logr2(5)"), "2.000");
  EXPECT_EQ(t.text("logr2(6)"), "");
  EXPECT_EQ(t.text("logr2(7)"), "7.000");
  EXPECT_EQ(t.text("cappa(7)"), "1.000");
  EXPECT_EQ(t.text("esp2(7)"), "-07");
  t.app.pick(F, "selAcido", 0);  // the header fills nothing
  EXPECT_EQ(t.text("logr2(5)"), "");
  EXPECT_EQ(t.text("logr2(7)"), "");
  EXPECT_EQ(t.text("logr2(1)"), "4.756");
}

TEST(MixtureTab, ModeSwitchEmptiesTheSides) {
  Tab t("ita");
  EXPECT_EQ(t.text("Frame19"), "Acido 1");
  EXPECT_EQ(t.text("Frame20"), "Acido 2");
  t.type("Text29", "0.01");
  t.type("Text21", "0.02");
  t.constant(6, "1", "-3");
  t.click("Command12");
  t.click("Base1");
  EXPECT_EQ(t.text("Frame19"), "Base 1");
  EXPECT_EQ(t.text("Frame20"), "Base 2");
  EXPECT_TRUE(t.shown("selBase"));
  EXPECT_FALSE(t.shown("selAcido2"));
  EXPECT_EQ(t.text("Text29"), "");
  EXPECT_EQ(t.text("cappa(6)"), "");
  EXPECT_EQ(t.text("specie(1)"), "");
  EXPECT_EQ(t.text("Text27"), "1.5229");  // the last pH stays
  t.click("Command12");                   // the concentrations went with the boxes
  ASSERT_EQ(t.app.messages().texts().size(), 1u);
  EXPECT_TRUE(t.app.messages().texts()[0].contains("Base 1"));
  t.click("Acido1");
  EXPECT_EQ(t.text("Frame19"), "Acid 1");
}

TEST(MixtureTab, ClearButtons) {
  Tab t;
  for (int row = 1; row <= 8; ++row) t.constant(row, "1", "-3");
  t.type("Text29", "0.1");
  t.type("Text21", "0.1");
  t.click("Command20");
  EXPECT_EQ(t.text("cappa(2)"), "");
  EXPECT_EQ(t.text("logr2(2)"), "");
  EXPECT_EQ(t.text("cappa(1)"), "1");
  EXPECT_EQ(t.text("Text21"), "0.1");
  t.click("Command2");
  for (int row = 1; row <= 8; ++row) EXPECT_EQ(t.text(box("esp2", row)), "") << row;
  EXPECT_EQ(t.text("Text29"), "");
  EXPECT_EQ(t.text("Frame19"), "Acid 1");
}

TEST(MixtureTab, ConcentrationEntry) {
  Tab t;
  // "x" is no key of the box; the "," after the power would make a second
  // point, no number, and is dropped.
  t.type("Text29", "5.3e-2x,");
  EXPECT_EQ(t.text("Text29"), "5.3e-2");
  t.type("Text21", "-");
  EXPECT_EQ(t.text("Text21"), "");
  // The "-" emptied is a key dropped: the keys typed in its place wait,
  // saying why, till the caret moves.
  t.type("Text21", "5");
  EXPECT_EQ(t.text("Text21"), "");
  t.key("Text21", Qt::Key_End);
  t.type("Text21", "0.1");
  t.click("Command12");
  EXPECT_EQ(t.text("specie(1)"), "5.300e-02");
}

// A concentration that arrives without a key release (a paste from the
// context menu, a drop, Ctrl+A then a paste) used to be left unstored:
// Calculate went on with the old value, or refused a pasted "0.1" in an
// empty box as null.
struct PasteCase {
  const char* name;
  const char* box;     // where the paste lands
  const char* other;   // the other side's box, typed
  const char* typed;   // what the pasted box held before, typed ("" = empty)
  const char* pasted;  // the text set without key events
};
constexpr PasteCase kPastes[] = {
    {"into_empty_side1", "Text29", "Text21", "", "0.01"},
    {"into_empty_side2", "Text21", "Text29", "", "0.01"},
    {"over_typed_side1", "Text29", "Text21", "0.5", "0.01"},
    {"over_typed_side2", "Text21", "Text29", "0.5", "0.01"},
};
class PastedConcentration : public testing::TestWithParam<PasteCase> {};
TEST_P(PastedConcentration, IsTheOneComputedWith) {
  const auto& p = GetParam();
  Tab t;
  t.type(p.other, "0.02");
  t.type(p.box, p.typed);
  t.set(p.box, p.pasted);
  t.click("Command12");
  EXPECT_TRUE(t.app.messages().empty());
  EXPECT_EQ(t.text("Text28"), "3.0000e-02");
}
INSTANTIATE_TEST_SUITE_P(Table, PastedConcentration, testing::ValuesIn(kPastes),
                         [](const auto& i) { return std::string(i.param.name); });

// A decimal comma pasted into a concentration box is the point it shows,
// on either side. Regression: "5,3e-2" pasted was stored as 5 mol/L (pH
// -0.6990, no message) and "0,05" as 0, refused beside a box showing it.
struct CommaPaste {
  const char* name;
  const char* box;    // the strong side, pasted into
  const char* other;  // the weak side: 0.1 mol/L of Ka 1.8e-5
  const char* pasted;
  const char* shown;
  const char* pH;
};
constexpr CommaPaste kCommaPastes[] = {
    {"exponent_side2", "Text21", "Text29", "5,3e-2", "5.3e-2", "1.2754"},
    {"decimal_side2", "Text21", "Text29", "0,05", "0.05", "1.3007"},
    {"exponent_side1", "Text29", "Text21", "5,3e-2", "5.3e-2", "1.2754"},
    {"decimal_side1", "Text29", "Text21", "0,05", "0.05", "1.3007"},
};
class PastedDecimalComma : public testing::TestWithParam<CommaPaste> {};
TEST_P(PastedDecimalComma, IsTheConcentrationComputedWith) {
  const auto& p = GetParam();
  Tab t;
  t.type(p.other, "0.1");
  t.constant(std::string(p.other) == "Text29" ? 5 : 1, "1.8", "-5");
  t.paste(p.box, p.pasted);
  EXPECT_EQ(t.text(p.box), p.shown);
  t.click("Command12");
  EXPECT_TRUE(t.app.messages().empty());
  EXPECT_EQ(t.text("Text27"), p.pH);
}
INSTANTIATE_TEST_SUITE_P(Table, PastedDecimalComma, testing::ValuesIn(kCommaPastes),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(MixtureTab, HelpToggles) {
  for (const char* language : {"eng", "ita"}) {
    Tab t(language);
    const QString title =
        QString(42, u' ') + (std::string(language) == "eng" ? "pH Mixture" : "pH Miscele");
    EXPECT_TRUE(t.app.get<QWidget>(F, "Text22") != nullptr);
    EXPECT_TRUE(t.text("Text22").startsWith(title + "\n")) << language;
    EXPECT_FALSE(t.shown("Text22"));
    t.click("Image12");
    EXPECT_TRUE(t.shown("Text22"));
    t.click("Image12");
    EXPECT_FALSE(t.shown("Text22"));
    t.click("Image12");
    t.click("Text22");
    EXPECT_FALSE(t.shown("Text22"));
    // A double click is a click and a double click: two toggles.
    t.app.dblClick(F, "Image12");
    EXPECT_FALSE(t.shown("Text22"));
  }
}

}  // namespace

namespace {
// Rows at the edges of a double, under a decimal comma: formed from the
// constants as typed (K 1e17 was capped for the walk and the row showed
// 5,5566e-19), a species past a product that underflows (0,0000e+00), and
// one below what a double holds: an empty box and a message saying why.
struct EdgeCase {
  const char* name;
  const char* c1;
  std::array<const char*, 3> k1;  // powers of ten of K1..K3 with mantissa 1, or ""
  const char* c2;
  const char* k2;  // "" for a strong side 2
  int row;
  const char* shown;
  bool message;
};
const EdgeCase kEdges[] = {
    {"capped_constant", "0.1", {"17", "", ""}, "0.1", "-5", 0, "1,0001e-19", false},
    // [H2A-] of 1e-399 is beyond a double: the message, beside A3-.
    {"products_underflow", "0.1", {"-200", "-200", "300"}, "0.1", "", 3, "1,0000e-98", true},
    {"below_a_double", "0.1", {"-300", "-300", ""}, "0.1", "", 2, "", true},
    // Below a double's normal range, from logarithms: withheld before.
    {"below_the_normal_range", "0.1", {"308", "", ""}, "0.1", "-5", 0, "1,0001e-310", false},
};
class MixtureEdges : public testing::TestWithParam<EdgeCase> {};
TEST_P(MixtureEdges, RowsAsTheConstantsGiveThem) {
  const auto& p = GetParam();
  Tab t("eng");
  ionvestra::app::setRegionalDecimalSeparator(',');
  t.type("Text29", p.c1);
  for (int j = 0; j < 3; ++j)
    if (*p.k1[j]) t.constant(5 + j, "1", p.k1[j]);
  t.type("Text21", p.c2);
  if (*p.k2) t.constant(1, "1", p.k2);
  t.click("Command12");
  ionvestra::app::setRegionalDecimalSeparator('.');
  EXPECT_EQ(t.text(box("specie", p.row)), p.shown);
  if (p.message) {
    ASSERT_EQ(t.app.messages().texts().size(), 1u);
    EXPECT_TRUE(t.app.messages().texts().front().startsWith("A result is out of the range"));
    EXPECT_FALSE(t.text("Text27").isEmpty());
  } else {
    EXPECT_TRUE(t.app.messages().empty());
  }
}
INSTANTIATE_TEST_SUITE_P(Table, MixtureEdges, testing::ValuesIn(kEdges),
                         [](const auto& i) { return std::string(i.param.name); });

// Two sides near the largest double giving up most of their protons:
// [H+] is past a double, and only its box is left empty, with the range
// message; the pH and every species, which doubles hold, are shown, as
// on pH Acid-Base (the whole row was refused before). References: the
// balance in 30-digit arithmetic, x = 10^308.4016 mol/L.
TEST(MixtureTab, HydrogenPastTheLargestDoubleLeavesOnlyItsBoxEmpty) {
  for (const char* language : {"eng", "ita"}) {
    Tab t(language);
    t.type("Text29", "1e308");
    t.type("Text21", "1e308");
    for (int row = 1; row <= 8; ++row) t.constant(row, "1.7", "308");
    t.click("Command12");
    EXPECT_EQ(t.app.messages().texts(),
              std::vector<QString>{ionvestra::test::resultOutOfRangeText(language)});
    EXPECT_EQ(t.text("Text28"), "");
    EXPECT_EQ(t.text("Text27"), "-308.4016");
    const char* species[] = {"3.7843e+307", "2.5519e+307", "1.7208e+307", "1.1604e+307",
                             "7.8252e+306"};
    const char* shares[] = {"37.843%", "25.519%", "17.208%", "11.604%", "7.825%"};
    for (int j = 0; j < 10; ++j) {
      EXPECT_EQ(t.text(box("specie", j)), species[j % 5]) << j;
      EXPECT_EQ(t.text(box("perc2", j)), shares[j % 5]) << j;
    }
  }
}

// Two strong sides whose sum passes the largest double: the pH of 2e308
// mol/L, [H+] left empty beside it with its message; two bases show both,
// [H+] from its logarithm.
TEST(MixtureTab, StrongSidesPastTheLargestDoubleShowTheirPh) {
  for (const bool acids : {true, false}) {
    Tab t("eng");
    if (!acids) t.click("Base1");
    t.type("Text29", "1e308");
    t.type("Text21", "1e308");
    t.click("Command12");
    EXPECT_EQ(t.text("Text27"), acids ? "-308.3010" : "322.3010");
    EXPECT_EQ(t.text("Text28"), acids ? "" : "5.0000e-323");
    EXPECT_EQ(t.app.messages().texts(),
              acids ? std::vector<QString>{ionvestra::test::resultOutOfRangeText("eng")}
                    : std::vector<QString>{});
    for (int j : {1, 6}) EXPECT_EQ(t.text(box("specie", j)), "1.000e+308") << j;
  }
}
}  // namespace
