// The constant rows of every tab that has them, driven key by key: what a
// row shows is what Calculate computes with.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include <QClipboard>
#include <QGuiApplication>

#include "app_driver.h"

namespace {

using ionvestra::test::TabDriver;

struct RowOnTab {
  const char* form;
  int tab;
  const char *mantissa, *power, *pK;
};
constexpr RowOnTab kRows[] = {
    {"Form1", 0, "Text3", "Text4", "Text5"},              // pH Acid-Base, K1
    {"Form1", 0, "Text9", "Text10", "Text11"},            // pH Acid-Base, K3
    {"Form1", 1, "bas(0)", "esp(0)", "logr(0)"},          // pH Hydrolysis, Kb
    {"Form1", 3, "cappa(1)", "esp2(1)", "logr2(1)"},      // Titration, Ka1
    {"Form3", 2, "cappa(5)", "esp2(5)", "logr2(5)"},      // pH Mixture, side 1 K1
    {"Form3", 6, "kappa(1)", "esp3(1)", "logr3(1)"},      // Buffers, K1
    {"Form4", 7, "kappa(0)", "esp3(0)", "logr3(0)"},      // Solubility, Ksp
};

// A text typed in two goes: the first gives a value, the second takes it
// out of a double's range. Left behind was the first go's value: pK 400
// showed 1.000 x 10^-40, and Calculate computed with it.
struct StaleCase {
  const char* name;
  bool inPk;  // typed into the pK box, else into the power after mantissa "1"
  const char* first;
  const char* second;
};
constexpr StaleCase kStale[] = {
    {"pk_400", true, "40", "0"},
    {"pk_minus_400", true, "-40", "0"},
    {"pk_150000", true, "15", "0000"},
    {"power_999", false, "99", "9"},
    {"power_minus_400", false, "-40", "0"},
};

struct Case {
  std::string name;
  RowOnTab row;
  StaleCase stale;
};
std::vector<Case> cases() {
  std::vector<Case> out;
  for (const RowOnTab& row : kRows)
    for (const StaleCase& stale : kStale) {
      std::string name = std::string(row.form) + "_tab" + std::to_string(row.tab) + "_" +
                         row.pK + "_" + stale.name;
      for (char& ch : name)
        if (ch == '(' || ch == ')') ch = '_';
      out.push_back({name, row, stale});
    }
  return out;
}

class StaleRow : public testing::TestWithParam<Case> {};
TEST_P(StaleRow, NoValueEmptiesTheOtherBoxes) {
  const RowOnTab& r = GetParam().row;
  const StaleCase& s = GetParam().stale;
  TabDriver t(QString::fromLatin1(r.form), r.tab);
  if (s.inPk) {
    t.type(r.pK, s.first);
    ASSERT_FALSE(t.text(r.mantissa).isEmpty());
    t.type(r.pK, s.second);
    EXPECT_EQ(t.text(r.mantissa), "");
    EXPECT_EQ(t.text(r.power), "");
  } else {
    t.type(r.mantissa, "1");
    t.type(r.power, s.first);
    ASSERT_FALSE(t.text(r.pK).isEmpty());
    t.type(r.power, s.second);
    EXPECT_EQ(t.text(r.pK), "");
    EXPECT_EQ(t.text(r.mantissa), "1");
  }
}
INSTANTIATE_TEST_SUITE_P(Table, StaleRow, testing::ValuesIn(cases()),
                         [](const auto& i) { return i.param.name; });

// A mantissa of 0 gives no constant (Calculate takes the row as not
// given), but on pH Acid-Base it writes nothing either: the pK stays as it
// stands, and Calculate, which reads the mantissa first, ignores it.
TEST(StaleRow, ZeroMantissaLeavesThePkOnPhAcidBase) {
  TabDriver t(QStringLiteral("Form1"), 0);
  t.type("Text5", "4");
  t.set("Text3", "");
  t.type("Text3", "0");
  EXPECT_EQ(t.text("Text5"), "4");
}

// A row followed its boxes only on a key release in them: a paste from the
// context menu, a drop, or a selection deleted left the other boxes as
// they were, and Calculate computed with a constant the row did not show.
// Whatever changes a box, the row follows at once.
struct FollowRow {
  RowOnTab row;
  const char* pkOfPastedMantissa;  // "1.8e-3" pasted over 2.000e-05
  bool emptiedMantissaKeepsPk;     // pH Acid-Base reads the pK of such a row
};
constexpr FollowRow kFollow[] = {
    {kRows[0], "2.745", true},  {kRows[1], "2.74", true},   {kRows[2], "2.74", false},
    {kRows[3], "2.745", false}, {kRows[4], "2.745", false}, {kRows[5], "2.745", false},
    {kRows[6], "2.745", false},
};
std::string rowName(const testing::TestParamInfo<FollowRow>& i) {
  std::string name = std::string(i.param.row.form) + "_tab" + std::to_string(i.param.row.tab) +
                     "_" + i.param.row.pK;
  for (char& ch : name)
    if (ch == '(' || ch == ')') ch = '_';
  return name;
}

class RowFollows : public testing::TestWithParam<FollowRow> {};

TEST_P(RowFollows, PkPastedOrDroppedIntoAnEmptyRow) {
  const RowOnTab& r = GetParam().row;
  enum Way { Menu, CtrlV, Drop, Undo };
  for (Way way : {Menu, CtrlV, Drop, Undo}) {
    TabDriver t(QString::fromLatin1(r.form), r.tab);
    switch (way) {
      case Menu:
        t.paste(r.pK, "4.75");
        break;
      case CtrlV:
        QGuiApplication::clipboard()->setText(QStringLiteral("4.75"));
        t.key(r.pK, Qt::Key_V, Qt::ControlModifier);
        break;
      case Drop:
        t.drop(r.pK, "4.75");
        break;
      case Undo:  // Ctrl+Z takes back a deletion: the row follows it too
        t.type(r.pK, "4.75");
        t.key(r.pK, Qt::Key_A, Qt::ControlModifier);
        t.key(r.pK, Qt::Key_Delete);
        t.key(r.pK, Qt::Key_Z, Qt::ControlModifier);
        break;
    }
    EXPECT_EQ(t.text(r.pK), "4.75") << way;
    EXPECT_EQ(t.text(r.mantissa), "1.778") << way;
    EXPECT_EQ(t.text(r.power), "-05") << way;
  }
}

TEST_P(RowFollows, MantissaPastedOverTheWholeText) {
  const RowOnTab& r = GetParam().row;
  TabDriver t(QString::fromLatin1(r.form), r.tab);
  t.type(r.pK, "4.699");
  ASSERT_EQ(t.text(r.mantissa), "2.000");
  t.paste(r.mantissa, "1,8e-3", /*replace=*/true);  // Ctrl+A, then Paste
  // The row's constant: its power of ten goes into the power box, not
  // into the mantissa, which Calculate would take times a power again.
  EXPECT_EQ(t.text(r.mantissa), "1.8");
  EXPECT_EQ(t.text(r.power), "-3");
  EXPECT_EQ(t.text(r.pK), GetParam().pkOfPastedMantissa);
}

TEST_P(RowFollows, MantissaEmptiedBySelectingAndDeleting) {
  const RowOnTab& r = GetParam().row;
  TabDriver t(QString::fromLatin1(r.form), r.tab);
  t.type(r.pK, "4.75");
  ASSERT_EQ(t.text(r.mantissa), "1.778");
  t.key(r.mantissa, Qt::Key_End);
  t.key(r.mantissa, Qt::Key_Home, Qt::ShiftModifier);
  t.key(r.mantissa, Qt::Key_Delete);
  EXPECT_EQ(t.text(r.mantissa), "");
  EXPECT_EQ(t.text(r.pK), GetParam().emptiedMantissaKeepsPk ? "4.75" : "");
}

// An emptied power is 10^0 to Calculate on the tabs that read the mantissa
// and power; the pK beside it showed the old power's.
TEST_P(RowFollows, PowerEmptiedBySelectingAndDeleting) {
  const RowOnTab& r = GetParam().row;
  TabDriver t(QString::fromLatin1(r.form), r.tab);
  t.type(r.mantissa, "2");
  t.type(r.power, "-5");
  const QString before = t.text(r.pK);
  ASSERT_FALSE(before.isEmpty());
  t.key(r.power, Qt::Key_A, Qt::ControlModifier);
  t.key(r.power, Qt::Key_Delete);
  // The Buffer tab computes with the pK, which stays; Solubility reads its
  // Ksp row's mantissa and power.
  const bool readsPk = r.tab == 6;
  EXPECT_EQ(t.text(r.pK), readsPk ? before : QStringLiteral("-0.30"));
}
INSTANTIATE_TEST_SUITE_P(Table, RowFollows, testing::ValuesIn(kFollow), rowName);

// Calculate reads a mantissa that holds text, and one with no digit (a
// lone ".", pasted letters) is no constant: a strong species, or a missing
// one. The pK of the earlier constant stayed beside it. On pH Acid-Base a
// mantissa that reads as 0 writes nothing, and the pK stays as it stands.
TEST(RowFollows, MantissaWithoutDigitTakesThePkAlong) {
  for (const RowOnTab& r : {kRows[0], kRows[2], kRows[3], kRows[4], kRows[6]}) {
    const bool keepsPk = r.tab == 0 && r.form == std::string("Form1");
    TabDriver t(QString::fromLatin1(r.form), r.tab);
    t.type(r.pK, "4.75");
    // A mantissa of no digit, typed: letters pasted are refused whole.
    t.key(r.mantissa, Qt::Key_A, Qt::ControlModifier);
    t.key(r.mantissa, Qt::Key_Period);
    EXPECT_EQ(t.text(r.pK), keepsPk ? "4.75" : "") << r.pK;
    t.key(r.mantissa, Qt::Key_A, Qt::ControlModifier);
    t.key(r.mantissa, Qt::Key_Delete);
    t.type(r.mantissa, "1.8");
    // pH Hydrolysis and Solubility empty the power with the mantissa.
    EXPECT_EQ(t.text(r.pK), r.tab == 1 ? "-0.26" : r.tab == 7 ? "-0.255" : "4.745") << r.pK;
    t.key(r.mantissa, Qt::Key_A, Qt::ControlModifier);
    t.key(r.mantissa, Qt::Key_Period);
    EXPECT_EQ(t.text(r.pK), keepsPk ? "4.745" : "") << r.pK;
  }
}

// Titration computes with the mantissa and power only: a pK pasted into an
// empty row, or a mantissa deleted beside a pK, gave the strong acid's
// curve (1.000 / 7.000) beside a weak acid's constant.
TEST(RowFollows, TitrationComputesWithThePastedPk) {
  TabDriver t(QStringLiteral("Form1"), 3);
  t.type("Text28", "0.1");
  t.type("Text29", "0.1");
  t.paste("logr2(1)", "4.75");
  t.click("Command8");
  EXPECT_TRUE(t.app.messages().empty());
  EXPECT_EQ(t.text("Text31(0)"), "2.878");
  EXPECT_EQ(t.text("Text31(1)"), "8.725");
  EXPECT_EQ(t.text("Text31(5)"), "12.523");
  // Emptied, the mantissa takes the pK along: the strong acid shown is
  // the one computed.
  t.key("cappa(1)", Qt::Key_End);
  t.key("cappa(1)", Qt::Key_Home, Qt::ShiftModifier);
  t.key("cappa(1)", Qt::Key_Delete);
  EXPECT_EQ(t.text("logr2(1)"), "");
  t.click("Command8");
  EXPECT_EQ(t.text("Text31(0)"), "1.000");
}

// A pka.txt row without a readable "pk1" filled K1 as 1.000 x 10^0 beside
// an empty or garbage pK box, and Calculate computed with K = 1: such a
// text fills nothing, on every tab with an acid list. A value shorter than
// the five characters the loader cuts ("pk1=4.7 pk2=...", cut to "4.7 p")
// filled nothing either, and the acid was computed as strong: the number
// the text begins with fills the row.
struct ListCase {
  const char* name;
  const char* form;
  int tab;
  const char* list;
  RowOnTab row;
  const char* file = "pka.txt";
};
constexpr ListCase kLists[] = {
    {"acidbase", "Form1", 0, "Acidi", {"Form1", 0, "Text3", "Text4", "Text5"}},
    {"hydrolysis", "Form1", 1, "selAcido", {"Form1", 1, "bas(1)", "esp(1)", "logr(1)"}},
    {"titration", "Form1", 3, "selAcido2", {"Form1", 3, "cappa(1)", "esp2(1)", "logr2(1)"}},
    {"mixture", "Form3", 2, "selAcido", {"Form3", 2, "cappa(5)", "esp2(5)", "logr2(5)"}},
    {"buffer", "Form3", 6, "selAcido3", {"Form3", 6, "kappa(1)", "esp3(1)", "logr3(1)"}},
    // The base file is read the same way.
    {"acidbase_bases", "Form1", 0, "Basi", {"Form1", 0, "Text3", "Text4", "Text5"}, "pkb.txt"},
    {"hydrolysis_bases",
     "Form1",
     1,
     "selBase",
     {"Form1", 1, "bas(0)", "esp(0)", "logr(0)"},
     "pkb.txt"},
};
constexpr const char* kMalformedList =
    "Missing pk2=0.000 pk3=0.000 pk4=0.000\r\n"
    "Blank pk1= pk2=0.000 pk3=0.000 pk4=0.000\r\n"
    "Garbage pk1=abcde pk2=0.000 pk3=0.000 pk4=0.000\r\n"
    "Acetic CH3COOH pk1=4.756 pk2=0.000 pk3=0.000 pk4=0.000\r\n"
    "Short pk1=4.7 pk2=0.000 pk3=0.000 pk4=0.000\r\n";

class MalformedListRow : public testing::TestWithParam<ListCase> {};
TEST_P(MalformedListRow, FillsNothingWhereNoNumberCanBeRead) {
  const ListCase& p = GetParam();
  // Rows 1..3: no "pk1" at all, a blank value, a value that is no number.
  TabDriver t(QString::fromLatin1(p.form), p.tab, nullptr, {{p.file, kMalformedList}});
  for (int item = 1; item <= 3; ++item) {
    t.app.pick(QString::fromLatin1(p.form), QString::fromLatin1(p.list), 4);
    ASSERT_EQ(t.text(p.row.pK), "4.756");
    t.app.pick(QString::fromLatin1(p.form), QString::fromLatin1(p.list), item);
    EXPECT_EQ(t.text(p.row.mantissa), "") << item;
    EXPECT_EQ(t.text(p.row.power), "") << item;
    EXPECT_EQ(t.text(p.row.pK), "") << item;
  }
}

TEST_P(MalformedListRow, ShortValueFillsItsNumber) {
  const ListCase& p = GetParam();
  TabDriver t(QString::fromLatin1(p.form), p.tab, nullptr, {{p.file, kMalformedList}});
  t.app.pick(QString::fromLatin1(p.form), QString::fromLatin1(p.list), 5);
  EXPECT_EQ(t.text(p.row.pK), "4.7");
  EXPECT_EQ(t.text(p.row.mantissa), "1.995");
  EXPECT_EQ(t.text(p.row.power), "-05");
}
INSTANTIATE_TEST_SUITE_P(Table, MalformedListRow, testing::ValuesIn(kLists),
                         [](const auto& i) { return std::string(i.param.name); });

// The short value of the example on pH Acid-Base: 0.1 mol/L of the
// acid "pk1=4.7" gave the strong acid's pH 1.000.
TEST(MalformedListRow, ShortValueComputesTheWeakAcid) {
  TabDriver t(QStringLiteral("Form1"), 0, nullptr, {{"pka.txt", kMalformedList}});
  t.app.pick(QStringLiteral("Form1"), QStringLiteral("Acidi"), 5);
  t.type("Text1", "1");
  t.type("Text2", "-1");
  t.click("Command1");
  EXPECT_TRUE(t.app.messages().empty());
  EXPECT_EQ(t.text("Text16"), "2.853");
}

// Where no number can be read, Calculate on a tab that takes a blank first
// constant as a strong species computed the named acid as strong, without
// a word: it now asks for the constant, in either language. The pH
// Hydrolysis and Buffer tabs ask for a missing constant already.
struct UnreadCase {
  const char* name;
  const char* language;
  const char* form;
  int tab;
  const char* list;
  std::array<const char*, 4> typed;  // name, text pairs
  const char* calculate;
  const char* result;  // a result box that must stay empty
  const char* message;
  const char* file = "pka.txt";
};
constexpr const char* kUnreadEnglish =
    "The list gives no readable constant for the acid or base chosen. Enter its constant!";
constexpr const char* kUnreadItalian =
    "La lista non dà una costante leggibile per l'acido o la base scelti. Inserisci la sua "
    "costante!";
// clang-format off
const UnreadCase kUnread[] = {
    {"acidbase_en", "eng", "Form1", 0, "Acidi", {"Text1", "1", "Text2", "-1"}, "Command1",
     "Text16", kUnreadEnglish},
    {"acidbase_it", "ita", "Form1", 0, "Acidi", {"Text1", "1", "Text2", "-1"}, "Command1",
     "Text16", kUnreadItalian},
    {"titration_en", "eng", "Form1", 3, "selAcido2", {"Text28", "0.1", "Text29", "0.1"},
     "Command8", "Text31(0)", kUnreadEnglish},
    {"titration_it", "ita", "Form1", 3, "selAcido2", {"Text28", "0.1", "Text29", "0.1"},
     "Command8", "Text31(0)", kUnreadItalian},
    {"mixture_en", "eng", "Form3", 2, "selAcido", {"Text29", "0.1", "Text21", "0.1"},
     "Command12", "Text27", kUnreadEnglish},
    {"mixture_it", "ita", "Form3", 2, "selAcido", {"Text29", "0.1", "Text21", "0.1"},
     "Command12", "Text27", kUnreadItalian},
    {"acidbase_bases_it", "ita", "Form1", 0, "Basi", {"Text1", "1", "Text2", "-1"}, "Command1",
     "Text16", kUnreadItalian, "pkb.txt"},
};
// clang-format on
class UnreadListRow : public testing::TestWithParam<UnreadCase> {};
TEST_P(UnreadListRow, CalculateAsksForTheConstant) {
  const UnreadCase& p = GetParam();
  const QString form = QString::fromLatin1(p.form);
  for (int item = 1; item <= 3; ++item) {
    TabDriver t(form, p.tab, p.language, {{p.file, kMalformedList}});
    t.app.pick(form, QString::fromLatin1(p.list), item);
    for (std::size_t i = 0; i < p.typed.size(); i += 2) t.type(p.typed[i], p.typed[i + 1]);
    t.click(p.calculate);
    ASSERT_EQ(t.app.messages().texts().size(), 1u) << item;
    EXPECT_EQ(t.app.messages().texts()[0], p.message) << item;
    EXPECT_EQ(t.text(p.result), "") << item;
  }
}
// Once the user gives the constant, or picks an acid the list can fill,
// Calculate goes on.
TEST_P(UnreadListRow, AGivenConstantIsComputedWith) {
  const UnreadCase& p = GetParam();
  const QString form = QString::fromLatin1(p.form);
  TabDriver t(form, p.tab, p.language, {{p.file, kMalformedList}});
  t.app.pick(form, QString::fromLatin1(p.list), 3);
  for (std::size_t i = 0; i < p.typed.size(); i += 2) t.type(p.typed[i], p.typed[i + 1]);
  const QString pK = QString::fromLatin1(p.tab == 0   ? "Text5"
                                         : p.tab == 3 ? "logr2(1)"
                                                      : "logr2(5)");
  t.type(pK, "4.75");
  t.click(p.calculate);
  EXPECT_TRUE(t.app.messages().empty());
  EXPECT_NE(t.text(p.result), "");
  t.app.pick(form, QString::fromLatin1(p.list), 4);
  t.click(p.calculate);
  EXPECT_TRUE(t.app.messages().empty());
}
INSTANTIATE_TEST_SUITE_P(Table, UnreadListRow, testing::ValuesIn(kUnread),
                         [](const auto& i) { return std::string(i.param.name); });

// The tabs that ask for a missing constant themselves do so for a picked
// acid whose pK the list gives unreadable.
TEST(UnreadListRow, HydrolysisAndBufferReportTheMissingConstant) {
  {
    TabDriver t(QStringLiteral("Form1"), 1, nullptr, {{"pka.txt", kMalformedList}});
    t.click("IdrolisiBasica");
    t.app.pick(QStringLiteral("Form1"), QStringLiteral("selAcido"), 3);
    t.type("Text23", "0.1");
    t.click("Command17");
    ASSERT_EQ(t.app.messages().texts().size(), 1u);
    EXPECT_EQ(t.app.messages().texts()[0],
              "You select a Salt made of a weak monoprotic acid. Enter ionization constant of "
              "the weak acid (ka1).");
    EXPECT_EQ(t.text("Text36"), "");
  }
  {
    TabDriver t(QStringLiteral("Form3"), 6, nullptr, {{"pka.txt", kMalformedList}});
    t.app.pick(QStringLiteral("Form3"), QStringLiteral("selAcido3"), 3);
    t.type("Text35", "4.7");
    t.type("Text33", "0.1");
    t.click("Command23");
    ASSERT_EQ(t.app.messages().texts().size(), 1u);
    EXPECT_EQ(t.app.messages().texts()[0],
              "Enter constant of ionization of weak monoprotic acid (ka1)");
    EXPECT_EQ(t.text("Text36"), "");
  }
}

// Where Calculate reads only the mantissa and power, a pK typed beyond a
// double's range leaves the mantissa empty: the row must not count as
// blank, which makes a first constant strong.
struct PkOnlyCase {
  const char* name;
  const char* form;
  int tab;
  std::array<const char*, 3> clicks;
  std::array<const char*, 6> typed;  // name, text pairs
  const char* calculate;
};
const PkOnlyCase kPkOnly[] = {
    {"hydrolysis", "Form1", 1, {"IdrolisiBasica", "Ameno", nullptr},
     {"Text23", "0.1", "logr(1)", "400", nullptr, nullptr}, "Command17"},
    {"titration", "Form1", 3, {nullptr, nullptr, nullptr},
     {"Text28", "0.1", "Text29", "0.1", "logr2(1)", "400"}, "Command8"},
    {"mixture", "Form3", 2, {nullptr, nullptr, nullptr},
     {"Text29", "0.1", "Text21", "0.1", "logr2(5)", "-400"}, "Command12"},
};
class PkOnlyRow : public testing::TestWithParam<PkOnlyCase> {};
TEST_P(PkOnlyRow, OutOfRangeIsReported) {
  const auto& p = GetParam();
  TabDriver t(QString::fromLatin1(p.form), p.tab);
  for (const char* option : p.clicks)
    if (option != nullptr) t.click(option);
  for (std::size_t i = 0; i < p.typed.size(); i += 2)
    if (p.typed[i] != nullptr) t.type(p.typed[i], p.typed[i + 1]);
  t.click(p.calculate);
  ASSERT_EQ(t.app.messages().texts().size(), 1u);
  EXPECT_EQ(t.app.messages().texts()[0], ionvestra::test::kOutOfRangeEn);
}
INSTANTIATE_TEST_SUITE_P(Table, PkOnlyRow, testing::ValuesIn(kPkOnly),
                         [](const auto& i) { return std::string(i.param.name); });

// A mantissa pasted beyond a double's range at the small end ("1e-400")
// read as 0, "not given": pH Acid-Base, Titration and pH Mixture computed
// the acid as strong (pH 1.000, 0.6990) without a word, and Solubility
// asked for a Ksp that had been entered.
struct TinyMantissaCase {
  const char* name;
  const char* form;
  int tab;
  std::array<const char*, 4> typed;  // name, text pairs
  RowOnTab row;
  const char* calculate;
  const char* result;  // a result box that must stay empty
};
const TinyMantissaCase kTinyMantissas[] = {
    {"acidbase", "Form1", 0, {"Text1", "1", "Text2", "-1"}, kRows[0], "Command1", "Text16"},
    {"titration",
     "Form1",
     3,
     {"Text28", "0.1", "Text29", "0.1"},
     kRows[3],
     "Command8",
     "Text31(0)"},
    {"mixture", "Form3", 2, {"Text29", "0.1", "Text21", "0.1"}, kRows[4], "Command12", "Text27"},
    {"solubility", "Form4", 7, {nullptr, nullptr, nullptr, nullptr}, kRows[6], "Command1", "Text2"},
};
class TinyMantissa : public testing::TestWithParam<TinyMantissaCase> {};
TEST_P(TinyMantissa, IsOutOfRangeNotMissing) {
  const auto& p = GetParam();
  TabDriver t(QString::fromLatin1(p.form), p.tab);
  for (std::size_t i = 0; i < p.typed.size(); i += 2)
    if (p.typed[i] != nullptr) t.type(p.typed[i], p.typed[i + 1]);
  t.paste(p.row.mantissa, "1e-400", /*replace=*/true);
  t.type(p.row.power, "-5");
  t.click(p.calculate);
  ASSERT_EQ(t.app.messages().texts().size(), 1u);
  EXPECT_EQ(t.app.messages().texts()[0], ionvestra::test::kOutOfRangeEn);
  EXPECT_EQ(t.text(p.result), "");
}
INSTANTIATE_TEST_SUITE_P(Table, TinyMantissa, testing::ValuesIn(kTinyMantissas),
                         [](const auto& i) { return std::string(i.param.name); });

}  // namespace
