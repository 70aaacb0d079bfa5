// The Buffer tab driven through its real widgets.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "app_driver.h"

namespace {

using ionvestra::test::AppDriver;

const QString F = QStringLiteral("Form3");

struct Tab : ionvestra::test::TabDriver {
  explicit Tab(const char* language = nullptr)
      : TabDriver(F, 6, language,
                  {{"pka.txt",
                    "Acetic CH3COOH pk1=4.756 pk2=0.000 pk3=0.000 pk4=0.000\r\n"
                    "Phosphoric H3PO4 pk1=2.125 pk2=7.208 pk3=12.66 pk4=0.000\r\n"},
                   {"pkb.txt",
                    "Ammonia NH3 pk1=4.745 pk2=0.000 pk3=0.000 pk4=0.000\r\n"
                    "Diamine pk1=3.000 pk2=6.000 pk3=0.000 pk4=0.000\r\n"}}) {}

  std::vector<QString> messages() { return app.messages().texts(); }
};

// The name of a (case, language) table's test: the case's name and the
// language, e.g. "shown_eng".
constexpr auto caseAndLanguage = [](const auto& i) {
  return std::string(std::get<0>(i.param).name) + "_" + std::get<1>(i.param);
};

TEST(BufferTab, CompositionGivesThePh) {
  Tab t;
  t.type("logr3(1)", "4.75");
  EXPECT_EQ(t.text("kappa(1)"), "1.778");
  EXPECT_EQ(t.text("esp3(1)"), "-05");
  t.type("Text36", "0.1");
  t.type("Text37", "0.1");
  t.click("Command23");
  EXPECT_TRUE(t.messages().empty());
  EXPECT_EQ(t.text("Text33"), "0.200");
  EXPECT_EQ(t.text("Text35"), "4.75015");
  EXPECT_EQ(t.text("Text39"), "0.11517");
  EXPECT_EQ(t.text("Text40"), "100.00%");
  EXPECT_EQ(t.text("Text38"), "");
  // Both halves are now filled: a second click has nothing to do.
  t.click("Command23");
  ASSERT_EQ(t.messages().size(), 1u);
  EXPECT_EQ(t.messages()[0],
            "Nothing to calculate. Leave blank A) Buffer composition or B) pH and total buffer "
            "concentration");
}

TEST(BufferTab, PhGivesCompositionAndStockVolumesWithActivities) {
  Tab t;
  t.type("logr3(1)", "4.75");
  t.type("Text35", "5");
  t.type("Text33", "0.2");
  t.type("Text26", "1");
  t.type("Text32", "1");
  t.click("forzaIonica");
  EXPECT_EQ(t.text("forzaIonica"), "Ionic Strength Enabled");
  t.click("Command23");
  EXPECT_TRUE(t.messages().empty());
  EXPECT_EQ(t.text("Text38"), "0.13993");
  EXPECT_EQ(t.text("Text36"), "0.060");
  EXPECT_EQ(t.text("Text37"), "0.140");
  EXPECT_EQ(t.text("Text30"), "0.060");
  EXPECT_EQ(t.text("Text31"), "0.140");
  EXPECT_EQ(t.text("Text39"), "0.09680");
  EXPECT_EQ(t.text("Text40"), "84.04%");
  EXPECT_EQ(t.text("Text34"), "1");
}

TEST(BufferTab, StocksInMillilitresAreMixedFirst) {
  Tab t;
  t.type("logr3(1)", "4.75");
  t.click("Option6");
  EXPECT_EQ(t.text("Text34"), "1000.0");
  EXPECT_EQ(t.text("Label61"), "mL");
  t.type("Text26", "0.1");
  t.type("Text30", "50");
  t.type("Text32", "0.1");
  t.type("Text31", "50");
  t.click("Command23");
  EXPECT_EQ(t.text("Text36"), "0.050");
  EXPECT_EQ(t.text("Text37"), "0.050");
  EXPECT_EQ(t.text("Text33"), "0.100");
  EXPECT_EQ(t.text("Text34"), "100.000");
  t.click("Option5");
  EXPECT_EQ(t.text("Text34"), "0.100");
  // Clicking the chosen unit again leaves the volumes as they are.
  t.click("Option5");
  EXPECT_EQ(t.text("Text34"), "0.100");
}

TEST(BufferTab, AddingStrongAcidToAPhGivenBuffer) {
  Tab t;
  t.click("dip");
  t.type("logr3(1)", "2");
  t.type("logr3(2)", "7");
  t.click("kappa2");
  t.type("Text35", "7");
  t.type("Text33", "0.1");
  t.type("Text42", "0.01");
  t.click("Command26");
  EXPECT_TRUE(t.messages().empty());
  EXPECT_EQ(t.text("Text36"), "0.050");
  EXPECT_EQ(t.text("Text37"), "0.050");
  EXPECT_EQ(t.text("Text43"), "6.82392");
  EXPECT_EQ(t.text("Text39"), "0.05526");
  EXPECT_EQ(t.text("Text40"), "96.00%");
  EXPECT_EQ(t.text("Text35"), "7");
}

struct MessageCase {
  const char* name;
  const char* language;
  const char* button;
  const char* english;
  const char* italian;
};
constexpr MessageCase kMessages[] = {
    {"nothing_english", "eng", "Command23",
     "Enter A) concentration of weak acid and conjugated base or B) desired pH and concentration "
     "of buffer",
     nullptr},
    {"nothing_italian", "ita", "Command23", nullptr,
     "Inserisci A) la Concentrazione dell'Acido debole e della sua Base coniugata o B) il pH "
     "desiderato e la concentrazione totale del Tampone"},
    {"ph_only_add_italian", "ita", "Command26", nullptr,
     "Inserisci la concentrazione Totale del Tampone"},
    {"ph_only_calculate_italian", "ita", "Command23", nullptr,
     "Inserisci la Concentrazione totale del Tampone"},
};
class BufferMessages : public testing::TestWithParam<MessageCase> {};
TEST_P(BufferMessages, ShownInTheLanguageOfTheSettings) {
  const auto& p = GetParam();
  Tab t(p.language);
  t.type("logr3(1)", "4.75");
  if (std::string(p.name).find("ph_only") == 0) t.type("Text35", "5");
  t.click(p.button);
  ASSERT_EQ(t.messages().size(), 1u);
  EXPECT_EQ(t.messages()[0], QString::fromUtf8(p.english ? p.english : p.italian));
}
INSTANTIATE_TEST_SUITE_P(Table, BufferMessages, testing::ValuesIn(kMessages),
                         [](const auto& i) { return std::string(i.param.name); });

// Refused with a message before anything is computed or written: negative
// volumes and stock concentrations were computed with, and "Add" to a
// composition of one component showed nothing and emptied its boxes.
struct RefusalCase {
  const char* name;
  const char* language;
  const char* button;
  std::array<std::pair<const char*, const char*>, 5> boxes;  // set as pasted
  const char* message;
  const char* staysEmpty;
};
// clang-format off
const RefusalCase kRefusals[] = {
    {"negative_final_volume_english", "eng", "Command23",
     {{{"Text35", "5"}, {"Text33", "0.2"}, {"Text26", "1"}, {"Text32", "1"}, {"Text34", "-1"}}},
     "Volumes can not be negative", "Text30"},
    {"negative_stock_volume_italian", "ita", "Command23",
     {{{"Text26", "1"}, {"Text30", "-0.05"}, {"Text32", "1"}, {"Text31", "0.05"}}},
     "I volumi non possono essere negativi", "Text36"},
    {"negative_stock_english", "eng", "Command23",
     {{{"Text26", "-1"}, {"Text30", "0.05"}, {"Text32", "1"}, {"Text31", "0.05"}}},
     "Concentrations of weak acid and conjugated base solutions can not be negative", "Text36"},
    {"negative_stock_add_italian", "ita", "Command26",
     {{{"Text35", "4.75"}, {"Text33", "0.2"}, {"Text32", "-1"}, {"Text42", "0.01"}}},
     "Le concentrazioni delle soluzioni di acido debole e base coniugata non possono essere "
     "negative",
     "Text36"},
    {"add_without_base_english", "eng", "Command26",
     {{{"Text36", "0.1"}, {"Text37", "0"}, {"Text42", "0.01"}}},
     "Nothing to add to: enter concentration of conjugated base, or pH and total concentration "
     "of Buffer",
     "Text43"},
    {"negative_final_english", "eng", "Command23",
     {{{"Text36", "-0.1"}, {"Text37", "0.2"}}},
     "Concentrations of weak acid and conjugated base can not be negative", "Text35"},
    {"negative_final_add_italian", "ita", "Command26",
     {{{"Text36", "0.2"}, {"Text37", "-1e-2"}, {"Text42", "0.01"}}},
     "Le concentrazioni di acido debole e base coniugata non possono essere negative", "Text43"},
    {"add_without_acid_italian", "ita", "Command26",
     {{{"Text36", "0"}, {"Text37", "0.1"}, {"Text42", "0.01"}}},
     "Niente a cui aggiungere: inserisci la concentrazione dell'Acido debole, o il pH e la "
     "concentrazione totale del Tampone",
     "Text43"},
};
// clang-format on
class BufferRefusals : public testing::TestWithParam<RefusalCase> {};
TEST_P(BufferRefusals, SayWhyAndComputeNothing) {
  const auto& p = GetParam();
  Tab t(p.language);
  t.type("logr3(1)", "4.75");
  for (const auto& [name, value] : p.boxes)
    if (name) t.set(name, value);
  t.click(p.button);
  ASSERT_EQ(t.messages().size(), 1u);
  EXPECT_EQ(t.messages()[0], QString::fromUtf8(p.message));
  EXPECT_EQ(t.text(p.staysEmpty), "");
}
INSTANTIATE_TEST_SUITE_P(Table, BufferRefusals, testing::ValuesIn(kRefusals),
                         [](const auto& i) { return std::string(i.param.name); });

// A constant beyond a double's range, or a negative one, was taken as not
// given: "Enter constant of ionization..." for a pK of 400 or a pasted
// mantissa of 1e400, though one was entered, and "The Buffer cannot be
// calculated" for a pK of -400. Each now names its reason.
struct ConstantRefusalCase {
  const char* name;
  const char* language;
  bool pasteMantissa;  // else the pK is typed
  const char* text;
  const char* message;
};
const ConstantRefusalCase kConstantRefusals[] = {
    {"pk_400", "eng", false, "400", ionvestra::test::kOutOfRangeEn},
    {"pk_minus_400", "eng", false, "-400", ionvestra::test::kOutOfRangeEn},
    {"mantissa_1e400", "eng", true, "1e400", ionvestra::test::kOutOfRangeEn},
    {"mantissa_1e_minus_400_italian", "ita", true, "1e-400",
     "Una costante è fuori dall'intervallo con cui il programma può calcolare (da circa 2.3e-308 a "
     "1.7e308). Controlla le costanti inserite!"},
    {"negative_mantissa", "eng", true, "-1.8",
     "A constant of ionization can't be negative. Check the constants entered!"},
};
class BufferConstantRefusals : public testing::TestWithParam<ConstantRefusalCase> {};
TEST_P(BufferConstantRefusals, NameTheirReasonAndLeaveNoResult) {
  const auto& p = GetParam();
  Tab t(p.language);
  if (p.pasteMantissa) {
    t.type("logr3(1)", "4.75");
    t.paste("kappa(1)", p.text, /*replace=*/true);
  } else {
    t.type("logr3(1)", p.text);
  }
  t.type("Text36", "0.1");
  t.type("Text37", "0.1");
  t.set("Text39", "0.11517");  // what an earlier press left there
  t.set("Text40", "100.00%");
  t.click("Command23");
  ASSERT_EQ(t.messages().size(), 1u);
  EXPECT_EQ(t.messages()[0], QString::fromUtf8(p.message));
  for (const char* box : {"Text35", "Text38", "Text39", "Text40"})
    EXPECT_EQ(t.text(box), "") << box;
}
INSTANTIATE_TEST_SUITE_P(Table, BufferConstantRefusals, testing::ValuesIn(kConstantRefusals),
                         [](const auto& i) { return std::string(i.param.name); });

// "Add" after a pH at which the buffer is all one component: nothing was
// added and no word said, while the new pH of the press before stood
// beside the new composition.
struct ClampedAddCase {
  const char* name;
  const char* language;
  const char* pK;
  const char* pH;
  const char* acid;
  const char* base;
  const char* message;
};
const ClampedAddCase kClampedAdds[] = {
    // An acid too weak to give any base near pH 7: a rounding short of 0.
    {"no_base_english", "eng", "30", "6.9999999999", "0.200", "0.000e+00",
     "Nothing to add to: at this pH the Buffer has no conjugated base"},
    {"no_base_italian", "ita", "30", "6.9999999999", "0.200", "0.000e+00",
     "Niente a cui aggiungere: a questo pH il Tampone non contiene Base coniugata"},
    {"no_acid_english", "eng", "-10", "7", "0.000e+00", "0.200",
     "Nothing to add to: at this pH the Buffer has no weak acid"},
    {"no_acid_italian", "ita", "-10", "7", "0.000e+00", "0.200",
     "Niente a cui aggiungere: a questo pH il Tampone non contiene Acido debole"},
};
class BufferAddAtClampedPh : public testing::TestWithParam<ClampedAddCase> {};
TEST_P(BufferAddAtClampedPh, EmptiesTheNewPhAndSaysWhy) {
  const auto& p = GetParam();
  Tab t(p.language);
  t.type("logr3(1)", p.pK);
  t.type("Text35", "4.75");
  t.type("Text33", "0.2");
  t.type("Text42", "0.01");
  t.set("Text43", "4.66288");  // what an earlier press left there
  ASSERT_TRUE(t.messages().empty());
  t.set("Text35", p.pH);
  t.click("Command26");
  ASSERT_EQ(t.messages().size(), 1u);
  EXPECT_EQ(t.messages()[0], QString::fromUtf8(p.message));
  EXPECT_EQ(t.text("Text43"), "");
  EXPECT_EQ(t.text("Text36"), p.acid);
  EXPECT_EQ(t.text("Text37"), p.base);
  EXPECT_NE(t.text("Text39"), "");
  EXPECT_NE(t.text("Text40"), "");
}
INSTANTIATE_TEST_SUITE_P(Table, BufferAddAtClampedPh, testing::ValuesIn(kClampedAdds),
                         [](const auto& i) { return std::string(i.param.name); });

// A capacity or share with more digits than the fixed pattern carries
// left its box empty beside the other results, without a word: "Final"
// 1e300 and 1e300 showed the share beside an empty capacity. It now takes
// the exponent pattern. A pH of -300 or -306 lies far below what the pair
// reaches: the tab says so, and shows no capacity.
struct WideCapacityCase {
  const char* name;
  const char* language;
  std::array<std::pair<const char*, const char*>, 3> boxes;
  const char* capacity;
  const char* share;
  const char* message;  // nullptr: none
};
const WideCapacityCase kWideCapacities[] = {
    {"final_1e300", "eng", {{{"Text36", "1e300"}, {"Text37", "1e300"}}}, "1.15129e+300", "100.00%",
     nullptr},
    {"ph_minus_300", "eng", {{{"Text35", "-300"}, {"Text33", "0.1"}}}, "", "",
     "This pH cannot be reached with this total concentration: the weak acid alone gives a "
     "higher pH"},
    {"ph_minus_306_italian", "ita", {{{"Text35", "-306"}, {"Text33", "0.1"}}}, "", "",
     "Questo pH non può essere raggiunto con questa concentrazione totale: il solo Acido debole "
     "dà un pH più alto"},
};
class BufferWideCapacity : public testing::TestWithParam<WideCapacityCase> {};
TEST_P(BufferWideCapacity, ShowsItOrSaysWhy) {
  const auto& p = GetParam();
  Tab t(p.language);
  t.type("logr3(1)", "4.75");
  t.set("Text39", "0.5");  // an earlier capacity
  t.set("Text40", "50.00%");
  for (const auto& [name, value] : p.boxes)
    if (name) t.set(name, value);
  t.click("Command23");
  EXPECT_EQ(t.text("Text39"), p.capacity);
  EXPECT_EQ(t.text("Text40"), p.share);
  if (p.message) {
    ASSERT_EQ(t.messages().size(), 1u);
    EXPECT_EQ(t.messages()[0], QString::fromUtf8(p.message));
  } else {
    EXPECT_TRUE(t.messages().empty());
  }
}
INSTANTIATE_TEST_SUITE_P(Table, BufferWideCapacity, testing::ValuesIn(kWideCapacities),
                         [](const auto& i) { return std::string(i.param.name); });

// A stock of 1e-300 mol/L needs more than any number of litres (or of
// millilitres): its volume box was left empty without a word, and then
// "cannot be calculated" stood beside the composition and capacity. Such
// a stock is far too dilute to make the buffer in the final volume given:
// the press is refused naming it, and the final volume keeps what was
// given.
struct HugeStockVolumeCase {
  const char* name;
  const char* language;
  const char* button;
  bool millilitres;
  const char* volume;
  const char* message;
};
const HugeStockVolumeCase kHugeStockVolumes[] = {
    {"litres_calculate_english", "eng", "Command23", false, "1e300",
     "The weak acid solution is too dilute for this total concentration: its volume would "
     "exceed the final volume"},
    {"millilitres_add_italian", "ita", "Command26", true, "1e10",
     "La soluzione di Acido debole è troppo diluita per questa concentrazione totale: il suo "
     "volume supererebbe il volume finale"},
};
class BufferHugeStockVolume : public testing::TestWithParam<HugeStockVolumeCase> {};
TEST_P(BufferHugeStockVolume, IsRefusedAsTooDilute) {
  const auto& p = GetParam();
  Tab t(p.language);
  t.type("logr3(1)", "4.75");
  if (p.millilitres) t.click("Option6");
  t.type("Text35", "5");
  t.type("Text33", "0.2");
  t.set("Text34", p.volume);
  t.set("Text26", "1e-300");
  t.set("Text32", "1");
  t.set("Text30", "");
  t.click(p.button);
  ASSERT_EQ(t.messages().size(), 1u);
  EXPECT_EQ(t.messages()[0], QString::fromUtf8(p.message));
  EXPECT_EQ(t.text("Text34"), p.volume);
  for (const char* box : {"Text30", "Text31", "Text36", "Text37", "Text39", "Text43"})
    EXPECT_EQ(t.text(box), "") << box;
}
INSTANTIATE_TEST_SUITE_P(Table, BufferHugeStockVolume, testing::ValuesIn(kHugeStockVolumes),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(BufferTab, MissingSecondConstantIsNamed) {
  Tab t;
  t.click("dip");
  t.type("logr3(1)", "2");
  t.type("Text36", "0.05");
  t.type("Text37", "0.05");
  t.click("Command23");
  // Calculate wrote the total, which Add would take for a pH-less total.
  t.click("Command25");
  t.click("Command26");
  ASSERT_EQ(t.messages().size(), 2u);
  // The Calculate wording ends in a blank, the Add wording does not.
  EXPECT_EQ(t.messages()[0], "Enter second constant of ionization (ka2) of weak diprotic acid ");
  EXPECT_EQ(t.messages()[1], "Enter second constant of ionization (ka2) of weak diprotic acid");
}

TEST(BufferTab, ImposedIonicStrengthBelowTheBuffersIsRefusedInItalian) {
  Tab t("ita");
  EXPECT_EQ(t.text("Command23"), "Calcola");
  EXPECT_EQ(t.text("Command26"), "Aggiungi");
  EXPECT_TRUE(t.text("Text44").startsWith(QString(85, u' ') + QStringLiteral("Tamponi")));
  t.type("logr3(1)", "4.75");
  t.type("Text36", "0.1");
  t.type("Text37", "0.1");
  t.click("forzaIonica");
  EXPECT_EQ(t.text("forzaIonica"), QString::fromUtf8("Forza Ionica considerata"));
  t.click("forceIS");
  t.type("Text41", "0.05");
  t.click("Command23");
  ASSERT_EQ(t.messages().size(), 1u);
  EXPECT_EQ(t.messages()[0],
            QString::fromUtf8("Non è possibile fissare la Forza Ionica su di un valore inferiore a "
                              "quello generato dai componenti del Tampone"));
  EXPECT_EQ(t.text("Text38"), "0.10003");
  EXPECT_EQ(t.text("Text35"), "");
}

TEST(BufferTab, AcidListFillsTheRowsAndType) {
  Tab t;
  t.app.pick(F, QStringLiteral("selAcido3"), 2);
  EXPECT_TRUE(t.selected("trip"));
  EXPECT_TRUE(t.selected("kappa1"));
  EXPECT_EQ(t.text("logr3(2)"), "7.208");
  EXPECT_EQ(t.text("kappa(2)"), "6.194");
  EXPECT_EQ(t.text("esp3(2)"), "-08");
  EXPECT_EQ(t.text("logr3(3)"), "12.66");
  EXPECT_EQ(t.text("logr3(4)"), "");
  EXPECT_TRUE(t.app.visible(F, QStringLiteral("buffer44(3)")));
}

TEST(BufferTab, BaseListGivesConjugateAcidConstants) {
  Tab t;
  t.app.pick(F, QStringLiteral("selBase3"), 1);
  EXPECT_TRUE(t.selected("BufferB"));
  EXPECT_TRUE(t.selected("monop"));
  EXPECT_EQ(t.text("logr3(1)"), "9.255");
  EXPECT_EQ(t.text("kappa(1)"), "5.559");
  EXPECT_EQ(t.text("esp3(1)"), "-10");
  EXPECT_FALSE(t.app.visible(F, QStringLiteral("trip")));
  EXPECT_TRUE(t.app.visible(F, QStringLiteral("buffer44(10)")));
  t.app.pick(F, QStringLiteral("selBase3"), 2);
  EXPECT_TRUE(t.selected("dip"));
  EXPECT_EQ(t.text("logr3(1)"), "8");
  EXPECT_EQ(t.text("logr3(2)"), "11");
}

// A base list file may give a base three or four pKb; its buffer took an
// acid's charges with activities (pH 5.89605 and I 0.05069 for the
// second case). The values are those of an independent charge balance.
struct ManyStepBaseCase {
  const char* name;
  int item;
  const char* type;
  const char* lastPk;
  const char* pH;
  const char* ionic;
};
const ManyStepBaseCase kManyStepBases[] = {
    {"triprotic", 1, "trip", "11", "7.65562", "0.45086"},
    {"tetraprotic", 2, "tetrap", "12", "6.80580", "0.80080"},
};
class BufferManyStepBase : public testing::TestWithParam<ManyStepBaseCase> {};
TEST_P(BufferManyStepBase, TakesTheBasesOwnCharges) {
  const auto& p = GetParam();
  ionvestra::test::TabDriver t(F, 6, nullptr,
                               {{"pkb.txt",
                                 "Tribase pk1=3.000 pk2=5.000 pk3=7.000 pk4=0.000\r\n"
                                 "Tetrabase pk1=2.000 pk2=4.000 pk3=6.000 pk4=8.000\r\n"}});
  t.app.pick(F, QStringLiteral("selBase3"), p.item);
  EXPECT_TRUE(t.selected("BufferB"));
  EXPECT_TRUE(t.selected(p.type));
  EXPECT_EQ(t.text(QStringLiteral("logr3(%1)").arg(p.item + 2)), p.lastPk);
  t.type("Text36", "0.05");
  t.type("Text37", "0.05");
  t.click("forzaIonica");
  t.click("Command23");
  EXPECT_TRUE(t.app.messages().empty());
  EXPECT_EQ(t.text("Text35"), p.pH);
  EXPECT_EQ(t.text("Text38"), p.ionic);
}
INSTANTIATE_TEST_SUITE_P(Table, BufferManyStepBase, testing::ValuesIn(kManyStepBases),
                         [](const auto& i) { return std::string(i.param.name); });

// A steep activity model: the ionic-strength search ended on a later
// crossing than the first (the one a walk step by step ends on).
TEST(BufferTab, IonicStrengthIsTheFirstCrossing) {
  Tab t;
  t.click("forzaIonica");
  t.set("Text23", "3000");
  t.set("Text25", "0.001");
  t.type("logr3(1)", "146.6");
  t.type("Text36", "5e-5");
  t.type("Text37", "5e-5");
  t.type("Text42", "5e-3");
  t.click("Command26");
  EXPECT_TRUE(t.messages().empty());
  EXPECT_EQ(t.text("Text38"), "0.00248");
}

// Every refusal of either button, after a buffer and an addition have
// been computed: an earlier buffer's results stood beside the message
// ("Nothing to add to: ..." beside the new pH and capacity of the press
// before; a pH the pair cannot reach shown as a negative amount to take).
// The boxes a refused press computes are empty, but for the ionic
// strength that the set-ionic-strength message speaks of; a press with
// nothing changed leaves the last result whole beside its message. A pH
// or total the earlier presses worked out is no given once the
// composition it came from is changed or emptied (the pH of "Final" 0.1
// and 0.1, then the composition emptied, said "Enter total concentration"
// as if the user had typed that pH): each case gives its half itself, and
// the screen is the one a fresh window shows with the same givens.
struct AfterResultsCase {
  const char* name;
  const char* button;
  std::array<std::pair<const char*, const char*>, 6> edits;  // written as pasted
  const char* english;
  const char* italian;
  bool fromPh;              // the press was to give the composition: its boxes are empty
  bool keepsIonicStrength;  // Text38 shows the buffer's own beside the set one
  bool unchanged = false;   // nothing given changed: the last result stands whole
};
constexpr const char* kCalc = "Command23";
constexpr const char* kAdd = "Command26";
// The composition emptied, and the pH and total: what each case starts from.
constexpr std::pair<const char*, const char*> kNoPh{"Text35", ""};
constexpr std::pair<const char*, const char*> kNoTotal{"Text33", ""};
// clang-format off
const AfterResultsCase kAfterResults[] = {
  {"calc_missing_everything", kCalc, {{kNoPh, kNoTotal, {"Text36", ""}, {"Text37", ""}}},
   "Enter A) concentration of weak acid and conjugated base or B) desired pH and concentration of buffer",
   "Inserisci A) la Concentrazione dell'Acido debole e della sua Base coniugata o B) il pH desiderato e la concentrazione totale del Tampone", false, false},
  {"calc_missing_total", kCalc, {{kNoTotal, {"Text36", ""}, {"Text37", ""}, {"Text35", "5"}}},
   "Enter total concentration of Buffer", "Inserisci la Concentrazione totale del Tampone", false, false},
  {"calc_missing_ph", kCalc, {{kNoPh, {"Text36", ""}, {"Text37", ""}, {"Text33", "0.2"}}},
   "Enter pH of Buffer", "Inserisci il pH del Tampone", false, false},
  {"calc_missing_constant", kCalc, {{{"logr3(1)", ""}, {"kappa(1)", ""}, kNoPh}},
   "Enter constant of ionization of weak monoprotic acid (ka1)",
   "Inserisci la costante di ionizzazione dell'acido debole monoprotico (ka1)", false, false},
  {"calc_constant_out_of_range", kCalc, {{{"logr3(1)", "400"}, kNoPh}},
   ionvestra::test::kOutOfRangeEn, ionvestra::test::kOutOfRangeIt, false, false},
  {"calc_negative_final", kCalc, {{kNoPh, {"Text36", "-0.05"}}},
   "Concentrations of weak acid and conjugated base can not be negative",
   "Le concentrazioni di acido debole e base coniugata non possono essere negative", false, false},
  {"calc_negative_stock_volume", kCalc, {{{"Text36", ""}, {"Text37", ""}, {"Text26", "1"}, {"Text30", "-0.05"}, {"Text32", "1"}, {"Text31", "0.05"}}},
   "Volumes can not be negative", "I volumi non possono essere negativi", false, false},
  {"calc_stock_volumes_zero", kCalc, {{{"Text36", ""}, {"Text37", ""}, {"Text26", "1"}, {"Text30", "0"}, {"Text32", "1"}, {"Text31", "0"}}},
   "The volumes of weak acid and conjugated base add up to zero",
   "I volumi di acido debole e base coniugata sommati danno zero", false, false},
  {"calc_total_not_positive", kCalc, {{{"Text36", ""}, {"Text37", ""}, {"Text33", "-0.2"}, {"Text35", "5"}}},
   "The total concentration of the Buffer must be greater than zero",
   "La concentrazione totale del Tampone deve essere maggiore di zero", true, false},
  {"calc_negative_stock", kCalc, {{{"Text36", ""}, {"Text37", ""}, {"Text26", "-1"}, {"Text32", "1"}, {"Text35", "5"}, {"Text33", "0.2"}}},
   "Concentrations of weak acid and conjugated base solutions can not be negative",
   "Le concentrazioni delle soluzioni di acido debole e base coniugata non possono essere negative", true, false},
  {"calc_set_ionic_strength_below", kCalc, {{kNoPh, {"Text41", "0.05"}, {"forceIS", nullptr}}},
   "You can not set Ionic Strengt to a value lower than Ionic Strength due to the Buffer",
   "Non è possibile fissare la Forza Ionica su di un valore inferiore a quello generato dai componenti del Tampone", false, true},
  {"calc_negative_davies", kCalc, {{kNoPh, {"Text24", "-333"}}},
   "The parameters of Davies equation can not be negative",
   "I parametri dell'equazione di Davies non possono essere negativi", false, false},
  // A buffer of 3e-21 mol/L is computed now; no coefficient at all is.
  {"calc_no_activity_coefficient", kCalc, {{kNoPh, {"Text23", "1e300"}}},
   "The Buffer cannot be calculated with these values",
   "Il Tampone non può essere calcolato con questi valori", false, false},
  {"calc_ph_below_reach", kCalc, {{{"Text36", ""}, {"Text37", ""}, {"Text35", "1"}, {"Text26", "1"}, {"Text32", "1"}, {"Text33", "0.2"}}},
   "This pH cannot be reached with this total concentration: the weak acid alone gives a higher pH",
   "Questo pH non può essere raggiunto con questa concentrazione totale: il solo Acido debole dà un pH più alto", true, false},
  {"calc_ph_above_reach", kCalc, {{{"Text36", ""}, {"Text37", ""}, {"Text35", "13"}, {"Text26", "1"}, {"Text32", "1"}, {"Text33", "0.2"}}},
   "This pH cannot be reached with this total concentration: the conjugated base alone gives a lower pH",
   "Questo pH non può essere raggiunto con questa concentrazione totale: la sola Base coniugata dà un pH più basso", true, false},
  {"add_missing_total", kAdd, {{kNoTotal, {"Text36", ""}, {"Text37", ""}, {"Text35", "5"}}},
   "Enter total concentration of Buffer", "Inserisci la concentrazione Totale del Tampone", false, false},
  {"add_missing_ph", kAdd, {{kNoPh, {"Text36", ""}, {"Text37", ""}, {"Text33", "0.2"}}},
   "Enter pH of Buffer", "Inserisci lil pH del Tampone", false, false},
  {"add_missing_everything", kAdd, {{kNoPh, kNoTotal, {"Text36", ""}, {"Text37", ""}}},
   "Enter A) concentration of weak acid and conjugated base or B) desired pH and concentration of buffer",
   "Inserisci A) la Concentrazione dell'Acido debole e della sua Base coniugata o B) il pH desiderato e la concentrazione totale del Tampone", false, false},
  {"add_no_conjugated_base", kAdd, {{kNoPh, kNoTotal, {"Text37", "0"}}},
   "Nothing to add to: enter concentration of conjugated base, or pH and total concentration of Buffer",
   "Niente a cui aggiungere: inserisci la concentrazione della Base coniugata, o il pH e la concentrazione totale del Tampone", false, false},
  {"add_no_weak_acid", kAdd, {{kNoPh, kNoTotal, {"Text36", "0"}}},
   "Nothing to add to: enter concentration of weak acid, or pH and total concentration of Buffer",
   "Niente a cui aggiungere: inserisci la concentrazione dell'Acido debole, o il pH e la concentrazione totale del Tampone", false, false},
  {"add_missing_constant", kAdd, {{{"logr3(1)", ""}, {"kappa(1)", ""}}},
   "Enter constant of ionization of weak monoprotic acid (ka1)",
   "Inserisci la costante di ionizzazione dell'acido debole monoprotico (ka1)", false, false},
  {"add_negative_final", kAdd, {{kNoPh, kNoTotal, {"Text36", "-0.05"}}},
   "Concentrations of weak acid and conjugated base can not be negative",
   "Le concentrazioni di acido debole e base coniugata non possono essere negative", false, false},
  {"add_negative_stock_volume", kAdd, {{{"Text36", ""}, {"Text37", ""}, {"Text26", "1"}, {"Text30", "-0.05"}, {"Text32", "1"}, {"Text31", "0.05"}}},
   "Volumes can not be negative", "I volumi non possono essere negativi", false, false},
  {"add_stock_volumes_zero", kAdd, {{{"Text36", ""}, {"Text37", ""}, {"Text26", "1"}, {"Text30", "0"}, {"Text32", "1"}, {"Text31", "0"}}},
   "The volumes of weak acid and conjugated base add up to zero",
   "I volumi di acido debole e base coniugata sommati danno zero", false, false},
  {"add_total_not_positive", kAdd, {{{"Text33", "-0.2"}, {"Text36", ""}, {"Text37", ""}, {"Text35", "5"}}},
   "The total concentration of the Buffer must be greater than zero",
   "La concentrazione totale del Tampone deve essere maggiore di zero", true, false},
  {"add_negative_stock", kAdd, {{{"Text26", "-1"}, {"Text32", "1"}, {"Text36", ""}, {"Text37", ""}, {"Text35", "5"}, {"Text33", "0.2"}}},
   "Concentrations of weak acid and conjugated base solutions can not be negative",
   "Le concentrazioni delle soluzioni di acido debole e base coniugata non possono essere negative", true, false},
  {"add_negative_amount", kAdd, {{{"Text42", "-0.01"}}},
   "The amount of strong acid or base to add can not be negative",
   "La quantità di acido o base forte da aggiungere non può essere negativa", false, false},
  {"add_set_ionic_strength_below", kAdd, {{kNoPh, kNoTotal, {"Text41", "0.05"}, {"forceIS", nullptr}}},
   "You can not set Ionic Strengt to a value lower than Ionic Strength due to the Buffer",
   "Non è possibile fissare la Forza Ionica su di un valore inferiore a quello generato dai componenti del Tampone", false, true},
  {"add_negative_davies", kAdd, {{{"Text25", "-0.3"}}},
   "The parameters of Davies equation can not be negative",
   "I parametri dell'equazione di Davies non possono essere negativi", false, false},
  {"add_no_activity_coefficient", kAdd, {{kNoPh, kNoTotal, {"Text23", "1e300"}}},
   "The Buffer cannot be calculated with these values",
   "Il Tampone non può essere calcolato con questi valori", false, false},
  {"add_ph_below_reach", kAdd, {{{"Text35", "1"}, {"Text26", "1"}, {"Text32", "1"}, {"Text36", ""}, {"Text37", ""}, {"Text33", "0.2"}}},
   "This pH cannot be reached with this total concentration: the weak acid alone gives a higher pH",
   "Questo pH non può essere raggiunto con questa concentrazione totale: il solo Acido debole dà un pH più alto", true, false},
  {"add_ph_above_reach", kAdd, {{{"Text35", "13"}, {"Text36", ""}, {"Text37", ""}, {"Text33", "0.2"}}},
   "This pH cannot be reached with this total concentration: the conjugated base alone gives a lower pH",
   "Questo pH non può essere raggiunto con questa concentrazione totale: la sola Base coniugata dà un pH più basso", true, false},
};
// clang-format on
class BufferRefusalAfterResults
    : public testing::TestWithParam<std::tuple<AfterResultsCase, const char*>> {};
TEST_P(BufferRefusalAfterResults, LeavesNothingOfTheEarlierBuffer) {
  // Not a structured binding: clang 14 lets no lambda capture one.
  const auto& p = std::get<0>(GetParam());
  const char* language = std::get<1>(GetParam());
  const auto start = [](Tab& tab) {
    tab.type("logr3(1)", "4.75");
    tab.click("forzaIonica");
    tab.type("Text36", "0.1");
    tab.type("Text37", "0.1");
    tab.type("Text42", "0.01");
  };
  const auto edit = [&](Tab& tab) {
    for (const auto& [box, value] : p.edits) {
      if (!box) continue;
      if (value)
        tab.set(box, value);
      else
        tab.click(box);
    }
  };
  Tab t(language);
  start(t);
  t.click("Command23");
  t.click("Command26");
  ASSERT_TRUE(t.messages().empty());
  // A buffer and an addition computed: every result box holds a value,
  // the pH box the buffer's pH before the addition, as Calculate wrote it.
  for (const char* box : {"Text35", "Text36", "Text37", "Text38", "Text39", "Text40", "Text43"})
    ASSERT_NE(t.text(box), "") << box;
  const QString bufferPh = t.text("Text35");
  // Edits of the amount to add or its kind alone leave the buffer as it
  // was, and its pH with it.
  bool bufferKept = true;
  for (const auto& [box, value] : p.edits)
    if (box && std::string(box) != "Text42" && std::string(box) != "strongA" &&
        std::string(box) != "strongB")
      bufferKept = false;
  edit(t);
  t.click(p.button);
  ASSERT_EQ(t.messages().size(), 1u);
  EXPECT_EQ(t.messages()[0].toStdString(),
            std::string(std::string(language) == "eng" ? p.english : p.italian));
  if (p.unchanged) {
    for (const char* box : {"Text36", "Text37", "Text38", "Text39", "Text40", "Text43"})
      EXPECT_NE(t.text(box), "") << box;
    return;
  }
  // The screen is the one a fresh window shows after the same press with
  // the same givens: no value of the earlier buffer stays beside the
  // message, and every value shown belongs to what the user gave.
  Tab fresh(language);
  start(fresh);
  edit(fresh);
  fresh.click(p.button);
  EXPECT_EQ(fresh.messages(), t.messages());
  for (const char* box : {"Text30", "Text31", "Text33", "Text34", "Text35", "Text36", "Text37",
                          "Text38", "Text39", "Text40", "Text43"}) {
    const bool keptPh = bufferKept && std::string(box) == "Text35";
    EXPECT_EQ(t.text(box).toStdString(),
              (keptPh ? bufferPh : fresh.text(box)).toStdString())
        << box;
  }
  EXPECT_EQ(t.text("Text38") != "", p.keepsIonicStrength);
  for (const char* box : {"Text39", "Text40", "Text43"}) EXPECT_EQ(t.text(box), "") << box;
  if (p.fromPh) {
    for (const char* box : {"Text36", "Text37", "Text30", "Text31"})
      EXPECT_EQ(t.text(box), "") << box;
  }
  // Stock volumes refused: the composition they would give is not shown.
  const auto edits = [&](const char* name) {
    for (const auto& edit : p.edits)
      if (edit.first && std::string(edit.first) == name) return true;
    return false;
  };
  if (edits("Text30") && edits("Text31")) {
    for (const char* box : {"Text36", "Text37", "Text33"}) EXPECT_EQ(t.text(box), "") << box;
  }
  // A composition refused as negative gives no total either.
  for (const char* box : {"Text36", "Text37"}) {
    for (const auto& [name, value] : p.edits) {
      if (name && value && std::string(name) == box && value[0] == '-') {
        EXPECT_EQ(t.text("Text33").toStdString(), "") << box;
      }
    }
  }
  // No box shows a negative amount to take but one the user wrote.
  for (const char* box : {"Text30", "Text31", "Text36", "Text37"}) {
    if (!edits(box)) {
      EXPECT_FALSE(t.text(box).startsWith(u'-')) << box;
    }
  }
}
INSTANTIATE_TEST_SUITE_P(Table, BufferRefusalAfterResults,
                         testing::Combine(testing::ValuesIn(kAfterResults),
                                          testing::Values("eng", "ita")),
                         caseAndLanguage);

// A tri- or tetraprotic base (from a base list file) showed an acid's ion
// picture beside results computed with the base's own charges: it now
// shows none, as after a click on its pair.
TEST(BufferTab, ManyStepBaseShowsNoAcidPicture) {
  ionvestra::test::TabDriver t(F, 6, nullptr,
                               {{"pkb.txt",
                                 "Tribase pk1=3.000 pk2=5.000 pk3=7.000 pk4=0.000\r\n"
                                 "Tetrabase pk1=2.000 pk2=4.000 pk3=6.000 pk4=8.000\r\n"}});
  for (int item : {1, 2}) {
    t.app.pick(F, QStringLiteral("selBase3"), item);
    for (const char* pair : {"kappa2", "kappa1"}) {
      for (int i = 0; i < 13; ++i)
        EXPECT_FALSE(t.app.visible(F, QStringLiteral("buffer44(%1)").arg(i))) << item << " " << i;
      t.click(pair);
    }
  }
  // A base of two constants keeps its own.
  t.app.pick(F, QStringLiteral("selBase3"), 1);
  t.click("BufferB");
  t.click("dip");
  t.click("kappa2");
  EXPECT_TRUE(t.app.visible(F, QStringLiteral("buffer44(12)")));
}

// A decimal comma pasted into a number box (by the menu, no key released)
// is taken as the same text typed key by key: the Davies boxes read "0,8"
// as 0, and so as the default. Each box, typed in one run and pasted in
// another, gives the same boxes and messages after its button.
struct PastedNumberCase {
  const char* box;
  const char* text;
  std::array<std::pair<const char*, const char*>, 5> typed;  // typed first
  const char* button;
};
// clang-format off
const PastedNumberCase kPastedNumbers[] = {
  {"Text23", "0,8", {{{"Text36", "0.1"}, {"Text37", "0.1"}}}, kCalc},
  {"Text24", "1,5", {{{"Text36", "0.1"}, {"Text37", "0.1"}}}, kCalc},
  {"Text25", "0,2", {{{"Text36", "0.1"}, {"Text37", "0.1"}}}, kCalc},
  {"Text36", "0,15", {{{"Text37", "0.1"}}}, kCalc},
  {"Text37", "0,05", {{{"Text36", "0.1"}}}, kCalc},
  {"Text35", "5,2", {{{"Text33", "0.2"}, {"Text26", "1"}, {"Text32", "1"}}}, kCalc},
  {"Text33", "0,3", {{{"Text35", "5"}, {"Text26", "1"}, {"Text32", "1"}}}, kCalc},
  {"Text26", "0,5", {{{"Text35", "5"}, {"Text33", "0.2"}, {"Text32", "1"}}}, kCalc},
  {"Text32", "2,5", {{{"Text35", "5"}, {"Text33", "0.2"}, {"Text26", "1"}}}, kCalc},
  {"Text34", "0,5", {{{"Text35", "5"}, {"Text33", "0.2"}, {"Text26", "1"}, {"Text32", "1"}}}, kCalc},
  {"Text30", "0,05", {{{"Text26", "1"}, {"Text32", "1"}, {"Text31", "0.05"}}}, kCalc},
  {"Text31", "0,07", {{{"Text26", "1"}, {"Text32", "1"}, {"Text30", "0.05"}}}, kCalc},
  {"Text42", "0,01", {{{"Text36", "0.1"}, {"Text37", "0.1"}}}, kAdd},
  {"Text41", "0,9", {{{"Text36", "0.1"}, {"Text37", "0.1"}}}, kCalc},
};
// clang-format on
class BufferPastedNumbers : public testing::TestWithParam<PastedNumberCase> {};
TEST_P(BufferPastedNumbers, ReadAsTypedKeyByKey) {
  const auto& p = GetParam();
  const auto run = [&](bool paste) {
    Tab t;
    t.type("logr3(1)", "4.75");
    t.click("forzaIonica");
    t.click("forceIS");
    for (const auto& [box, value] : p.typed)
      if (box) t.type(box, value);
    if (paste) {
      t.paste(p.box, p.text, /*replace=*/true);
    } else {
      t.set(p.box, "");
      t.type(p.box, p.text);
    }
    t.click(p.button);
    QStringList shown;
    for (const char* box :
         {"Text23", "Text24", "Text25", "Text26", "Text30", "Text31", "Text32", "Text33", "Text34",
          "Text35", "Text36", "Text37", "Text38", "Text39", "Text40", "Text41", "Text42", "Text43"})
      shown << t.text(box);
    for (const QString& m : t.messages()) shown << m;
    return shown;
  };
  const QStringList typed = run(false);
  EXPECT_FALSE(typed.join(u' ').contains(u','));
  EXPECT_EQ(run(true), typed);
}
INSTANTIATE_TEST_SUITE_P(Table, BufferPastedNumbers, testing::ValuesIn(kPastedNumbers),
                         [](const auto& i) { return std::string(i.param.box); });

TEST(BufferTab, PairAboveTheTypeRaisesIt) {
  Tab t;
  t.type("logr3(4)", "9");
  t.click("dip");
  t.click("kappa3");
  EXPECT_TRUE(t.selected("trip"));
  EXPECT_EQ(t.text("logr3(4)"), "");
  EXPECT_TRUE(t.app.visible(F, QStringLiteral("buffer44(5)")));
  // Acid/Base is a group of its own: choosing a type leaves it alone.
  EXPECT_TRUE(t.selected("BufferA"));
  t.click("monop");
  EXPECT_TRUE(t.selected("monop"));
  EXPECT_FALSE(t.selected("trip"));
  EXPECT_TRUE(t.selected("kappa1"));
  EXPECT_TRUE(t.app.visible(F, QStringLiteral("buffer44(0)")));
}

TEST(BufferTab, HelpTogglesAndHidesOnClick) {
  Tab t;
  EXPECT_FALSE(t.app.visible(F, QStringLiteral("Text44")));
  t.click("Image2");
  EXPECT_TRUE(t.app.visible(F, QStringLiteral("Text44")));
  EXPECT_TRUE(t.text("Text44").contains(QStringLiteral("Davies equation")));
  t.click("Text44");
  EXPECT_FALSE(t.app.visible(F, QStringLiteral("Text44")));
}

TEST(BufferTab, KeyFiltersAndClearButtons) {
  Tab t;
  t.type("Text26", "1,5");
  EXPECT_EQ(t.text("Text26"), "1.5");
  t.type("Text35", "7e");
  EXPECT_EQ(t.text("Text35"), "7");
  t.type("Text33", "0.1");
  t.click("Command25");
  EXPECT_EQ(t.text("Text33"), "");
  EXPECT_EQ(t.text("Text34"), "1");
  t.click("Command24");
  EXPECT_EQ(t.text("Text26"), "");
}

}  // namespace

namespace {

// Calculate and Add read only the boxes their path computes with: a text
// left in another box (an amount to add, stock concentrations or a final
// volume with no stock volumes to work out, a set ionic strength not
// ticked) refused the press with "The Buffer cannot be calculated" or a
// negative-value message.
struct LeftoverCase {
  const char* name;
  const char* button;
  const char* box;
  const char* text;
  const char* result;  // Text35 after Calculate, Text43 after Add
};
const LeftoverCase kLeftovers[] = {
    {"amount_1e999", kCalc, "Text42", "1e999", "4.75015"},
    {"base_stock_1e999", kCalc, "Text32", "1e999", "4.75015"},
    {"volume_1e999", kCalc, "Text34", "1e999", "4.75015"},
    {"acid_stock_negative", kCalc, "Text26", "-1", "4.75015"},
    {"volume_negative", kCalc, "Text34", "-1", "4.75015"},
    {"set_ionic_strength_1e999", kCalc, "Text41", "1e999", "4.75015"},
    {"add_acid_stock_1e999", kAdd, "Text26", "1e999", "4.66304"},
    {"add_volume_negative", kAdd, "Text34", "-1", "4.66304"},
    {"add_base_stock_negative", kAdd, "Text32", "-1", "4.66304"},
};
class BufferLeftovers : public testing::TestWithParam<LeftoverCase> {};
TEST_P(BufferLeftovers, NeverRefuseAPathThatDoesNotReadThem) {
  const auto& p = GetParam();
  Tab t;
  t.type("logr3(1)", "4.75");
  t.type("Text36", "0.1");
  t.type("Text37", "0.1");
  t.type("Text42", "0.01");
  t.set(p.box, p.text);
  t.click(p.button);
  EXPECT_TRUE(t.messages().empty()) << t.messages().front().toStdString();
  EXPECT_EQ(t.text(p.button == kCalc ? "Text35" : "Text43"), p.result);
  EXPECT_EQ(t.text(p.box), p.text);
}
INSTANTIATE_TEST_SUITE_P(Table, BufferLeftovers, testing::ValuesIn(kLeftovers),
                         [](const auto& i) { return std::string(i.param.name); });

// Where the path does compute with such a value, the message names it, in
// the language of the settings; no result stands beside it. A buffer
// whose results fit a double is computed: "Final" 1e307 and 1e308 was
// refused with "cannot be calculated" while 1e308 and 1e307 computed.
struct RangeCase {
  const char* name;
  const char* button;
  std::array<std::pair<const char*, const char*>, 5> boxes;
  const char* english;  // nullptr: computed, `shown` in Text35
  const char* italian;
  const char* shown;
};
// clang-format off
const RangeCase kRanges[] = {
  {"final_1e307_1e308", kCalc, {{{"Text36", "1e307"}, {"Text37", "1e308"}}}, nullptr, nullptr, "5.75000"},
  {"final_1e308_1e307", kCalc, {{{"Text36", "1e308"}, {"Text37", "1e307"}}}, nullptr, nullptr, "3.75000"},
  {"final_8e307_8e307", kCalc, {{{"Text36", "8e307"}, {"Text37", "8e307"}}}, nullptr, nullptr, "4.75000"},
  {"total_past_a_double", kCalc, {{{"Text36", "1e308"}, {"Text37", "1e308"}}},
   "The total concentration of the Buffer is out of the range this program can calculate with (about 2.3e-308 to 1.7e308). Check the values entered!",
   "La concentrazione totale del Tampone è fuori dall'intervallo con cui il programma può calcolare (da circa 2.3e-308 a 1.7e308). Controlla i valori inseriti!", ""},
  {"acid_below_normal_range", kCalc, {{{"Text36", "1e-320"}, {"Text37", "0.1"}}},
   "The concentration of weak acid is out of the range this program can calculate with (about 2.3e-308 to 1.7e308). Check the values entered!",
   "La concentrazione dell'Acido debole è fuori dall'intervallo con cui il programma può calcolare (da circa 2.3e-308 a 1.7e308). Controlla i valori inseriti!", ""},
  {"amount_1e999", kAdd, {{{"Text36", "0.1"}, {"Text37", "0.1"}, {"Text42", "1e999"}}},
   "The amount of strong acid or base to add is out of the range this program can calculate with (about 2.3e-308 to 1.7e308). Check the values entered!",
   "La quantità di acido o base forte da aggiungere è fuori dall'intervallo con cui il programma può calcolare (da circa 2.3e-308 a 1.7e308). Controlla i valori inseriti!", ""},
  {"final_volume_1e999", kCalc, {{{"Text35", "5"}, {"Text33", "0.2"}, {"Text26", "1"}, {"Text32", "1"}, {"Text34", "1e999"}}},
   "The final volume is out of the range this program can calculate with (about 2.3e-308 to 1.7e308). Check the values entered!",
   "Il volume finale è fuori dall'intervallo con cui il programma può calcolare (da circa 2.3e-308 a 1.7e308). Controlla i valori inseriti!", ""},
  {"ph_600", kCalc, {{{"Text35", "600"}, {"Text33", "0.2"}}},
   "The pH is out of the range this program can calculate with (about 2.3e-308 to 1.7e308). Check the values entered!",
   "Il pH è fuori dall'intervallo con cui il programma può calcolare (da circa 2.3e-308 a 1.7e308). Controlla i valori inseriti!", ""},
  {"stock_volume_below_normal_range", kCalc, {{{"Text26", "1"}, {"Text30", "1e-320"}, {"Text32", "1"}, {"Text31", "0.05"}}},
   "The volume of the weak acid solution is out of the range this program can calculate with (about 2.3e-308 to 1.7e308). Check the values entered!",
   "Il volume della soluzione di Acido debole è fuori dall'intervallo con cui il programma può calcolare (da circa 2.3e-308 a 1.7e308). Controlla i valori inseriti!", ""},
};
// clang-format on
class BufferRanges : public testing::TestWithParam<std::tuple<RangeCase, const char*>> {};
TEST_P(BufferRanges, ComputeWhatFitsOrNameTheValue) {
  const auto& [p, language] = GetParam();
  Tab t(language);
  t.type("logr3(1)", "4.75");
  for (const auto& [box, value] : p.boxes)
    if (box) t.set(box, value);
  t.click(p.button);
  if (!p.english) {
    EXPECT_TRUE(t.messages().empty());
    EXPECT_EQ(t.text("Text35"), p.shown);
    EXPECT_NE(t.text("Text39"), "");
    EXPECT_NE(t.text("Text40"), "");
    return;
  }
  ASSERT_EQ(t.messages().size(), 1u);
  EXPECT_EQ(t.messages()[0],
            QString::fromUtf8(std::string(language) == "eng" ? p.english : p.italian));
  for (const char* box : {"Text38", "Text39", "Text40", "Text43"})
    EXPECT_EQ(t.text(box), "") << box;
}
INSTANTIATE_TEST_SUITE_P(
    Table, BufferRanges,
    testing::Combine(testing::ValuesIn(kRanges), testing::Values("eng", "ita")),
    caseAndLanguage);

}  // namespace

namespace {

// A second press. Another amount added to the same buffer said "Enter pH
// of Buffer" (the first press had written the buffer's total) and emptied
// the new pH and capacity; after a Calculate from the pH with stock
// volumes, Add mixed those volumes into another buffer (C 1 for 0.2).
// Each sequence now ends as a single Add of the last amount does on a
// fresh screen holding only the user's givens.
struct SecondAddCase {
  const char* name;
  std::array<std::pair<const char*, const char*>, 6> givens;
  bool calculateFirst;
  bool activity;
};
// clang-format off
const SecondAddCase kSecondAdds[] = {
  {"final", {{{"Text36", "0.1"}, {"Text37", "0.1"}}}, false, false},
  {"final_after_calculate", {{{"Text36", "0.1"}, {"Text37", "0.1"}}}, true, false},
  {"final_activity_after_calculate", {{{"Text36", "0.1"}, {"Text37", "0.1"}}}, true, true},
  {"ph_and_total", {{{"Text35", "4.75"}, {"Text33", "0.2"}}}, false, false},
  {"ph_and_total_after_calculate", {{{"Text35", "4.75"}, {"Text33", "0.2"}}}, true, true},
  {"stocks_after_calculate", {{{"Text35", "5"}, {"Text33", "0.2"}, {"Text26", "1"}, {"Text32", "1"}}}, true, false},
  {"stock_volumes", {{{"Text26", "0.2"}, {"Text30", "50"}, {"Text32", "0.2"}, {"Text31", "50"}}}, true, false},
};
// clang-format on
class BufferSecondAdd : public testing::TestWithParam<SecondAddCase> {};
TEST_P(BufferSecondAdd, WorksOnTheSameBuffer) {
  const auto& p = GetParam();
  const auto start = [&](Tab& t) {
    t.type("logr3(1)", "4.75");
    if (p.activity) t.click("forzaIonica");
    for (const auto& [box, value] : p.givens)
      if (box) t.set(box, value);
  };
  const std::array<const char*, 8> shown = {"Text30", "Text31", "Text33", "Text36",
                                            "Text37", "Text38", "Text39", "Text40"};
  Tab once;
  start(once);
  once.set("Text42", "0.02");
  once.click("Command26");
  ASSERT_TRUE(once.messages().empty());
  ASSERT_NE(once.text("Text43"), "");

  Tab t;
  start(t);
  if (p.calculateFirst) t.click("Command23");
  t.set("Text42", "0.01");
  t.click("Command26");
  const QString first = t.text("Text43");
  t.set("Text42", "0.02");
  t.click("Command26");
  EXPECT_TRUE(t.messages().empty());
  EXPECT_NE(t.text("Text43"), first);
  EXPECT_EQ(t.text("Text43"), once.text("Text43"));
  for (const char* box : shown)
    if (!once.text(box).isEmpty()) {
      EXPECT_EQ(t.text(box), once.text(box)) << box;
    }
}
INSTANTIATE_TEST_SUITE_P(Table, BufferSecondAdd, testing::ValuesIn(kSecondAdds),
                         [](const auto& i) { return std::string(i.param.name); });

// A message after a result: with nothing given changed the result stands
// whole beside it ("Nothing to calculate..." emptied the capacity while
// the pH and composition stayed); with a given changed, no result of an
// earlier press stays: the boxes hold the user's givens alone (a pH typed
// over the one worked out is the user's, beside the composition typed).
struct SecondPressCase {
  const char* name;
  std::array<std::pair<const char*, const char*>, 2> change;  // nothing: unchanged
  const char* english;
  const char* italian;
  // Text33 after a change: empty, as a refused press writes nothing (a
  // pH typed beside a composition describes the buffer twice).
  const char* total;
};
// clang-format off
const SecondPressCase kSecondPresses[] = {
  {"unchanged", {},
   "Nothing to calculate. Leave blank A) Buffer composition or B) pH and total buffer concentration",
   "Non ci sono calcoli da eseguire. Lascia vuoto A) la composizione del Tampone o B) il pH e la concentrazione totale del Tampone", nullptr},
  {"ph_typed_over_the_result", {{{"Text35", "4.5"}, {"Text36", "0.2"}}},
   "Nothing to calculate. Leave blank A) Buffer composition or B) pH and total buffer concentration",
   "Non ci sono calcoli da eseguire. Lascia vuoto A) la composizione del Tampone o B) il pH e la concentrazione totale del Tampone", ""},
  {"negative_composition", {{{"Text36", "-0.2"}, {"Text35", ""}}},
   "Concentrations of weak acid and conjugated base can not be negative",
   "Le concentrazioni di acido debole e base coniugata non possono essere negative", ""},
};
// clang-format on
class BufferSecondCalculate
    : public testing::TestWithParam<std::tuple<SecondPressCase, const char*>> {};
TEST_P(BufferSecondCalculate, LeavesAWholeResultOrNone) {
  const auto& [p, language] = GetParam();
  Tab t(language);
  t.type("logr3(1)", "4.75");
  t.click("forzaIonica");
  t.type("Text36", "0.1");
  t.type("Text37", "0.1");
  t.click("Command23");
  ASSERT_TRUE(t.messages().empty());
  const std::array<const char*, 6> results = {"Text33", "Text35", "Text38",
                                              "Text39", "Text40", "Text43"};
  std::map<std::string, QString> before;
  for (const char* box : results) before[box] = t.text(box);
  EXPECT_EQ(before["Text35"], "4.64317");
  bool changed = false;
  for (const auto& [box, value] : p.change) {
    if (!box) continue;
    t.set(box, value);
    changed = true;
  }
  t.click("Command23");
  ASSERT_EQ(t.messages().size(), 1u);
  EXPECT_EQ(t.messages()[0],
            QString::fromUtf8(std::string(language) == "eng" ? p.english : p.italian));
  for (const char* box : results) {
    const char* typed = nullptr;
    for (const auto& [name, value] : p.change)
      if (name && std::string(name) == box) typed = value;
    if (!changed)
      EXPECT_EQ(t.text(box), before[box]) << box;
    else if (typed)
      EXPECT_EQ(t.text(box), typed) << box;
    else
      EXPECT_EQ(t.text(box), std::string(box) == "Text33" ? p.total : "") << box;
  }
  // The user's givens stay as typed.
  EXPECT_EQ(t.text("Text37"), "0.1");
  EXPECT_EQ(t.text("logr3(1)"), "4.75");
}
INSTANTIATE_TEST_SUITE_P(Table, BufferSecondCalculate,
                         testing::Combine(testing::ValuesIn(kSecondPresses),
                                          testing::Values("eng", "ita")),
                         caseAndLanguage);

}  // namespace

namespace {

// The pH the tab shows for one component alone, typed back with the same
// total, is within the pair's reach and gives that component alone: with
// activities, "Final" 0.1 and 0 at pK 4.75 shows pH 2.86713, which with
// C 0.1 was refused as unreachable. Over many pK and C pairs from a fixed
// seed, either component, with and without activities, through the boxes.
TEST(BufferTab, PhShownForOneComponentAloneIsReachedTypedBack) {
  Tab t;
  std::mt19937 rng(6);
  std::uniform_real_distribution<double> u(0, 1);
  for (int i = 0; i < 200; ++i) {
    const QString pK = QString::number(2 + 10 * u(rng), 'f', 2);
    const QString total = QString::number(std::pow(10.0, -3 + 3 * u(rng)), 'e', 3);
    const bool acidAlone = i % 2 == 0;
    const bool activity = (i / 2) % 2 == 0;
    if (t.selected("forzaIonica") != activity) t.click("forzaIonica");
    t.set("logr3(1)", pK);
    t.click("Command24");
    t.click("Command25");
    t.set("Text36", acidAlone ? total : QStringLiteral("0"));
    t.set("Text37", acidAlone ? QStringLiteral("0") : total);
    t.click("Command23");
    ASSERT_TRUE(t.messages().empty()) << i;
    const QString pH = t.text("Text35");
    const QString shownTotal = t.text("Text33");
    ASSERT_FALSE(pH.isEmpty()) << i;
    t.click("Command24");
    // Typed back by the user: givens, though they may read as the results.
    t.set("Text33", "");
    t.type("Text33", total);
    t.set("Text35", "");
    t.type("Text35", pH);
    t.click("Command23");
    ASSERT_TRUE(t.messages().empty())
        << i << " pK " << pK.toStdString() << " C " << total.toStdString() << " pH "
        << pH.toStdString() << ": " << t.messages().front().toStdString();
    // That component alone where the pH's dropped digits put the balance
    // past the bound; within it, the other is the balance's, shown however
    // small, beside the rest of the total.
    const QString component = t.text(acidAlone ? "Text36" : "Text37");
    const double other = t.text(acidAlone ? "Text37" : "Text36").toDouble();
    EXPECT_GE(other, 0) << i;
    EXPECT_LT(other, 1e-4 * total.toDouble()) << i;
    if (other == 0) {
      EXPECT_EQ(component, shownTotal) << i;
    }
    const double c = total.toDouble();
    const double lastDigit = c >= 0.01 ? 0.001 : 0.001 * std::pow(10.0, std::floor(std::log10(c)));
    EXPECT_NEAR(component.toDouble() + other, c, lastDigit) << i;
    EXPECT_NE(t.text("Text39"), "") << i;
  }
}

// The issue's case and its neighbours, in both languages: half a unit of
// the pH box's last decimal past the bound is reached, beyond it the pH is
// out of reach as before.
struct ShownReachCase {
  const char* name;
  const char* pH;
  const char* acid;  // nullptr: refused
};
const ShownReachCase kShownReach[] = {
    {"shown", "2.86713", "0.100"},
    {"one_more_digit", "2.867134", "0.100"},
    {"past_half_a_unit", "2.86712", nullptr},
};
class BufferShownReach : public testing::TestWithParam<std::tuple<ShownReachCase, const char*>> {};
TEST_P(BufferShownReach, WithActivities) {
  const auto& [p, language] = GetParam();
  Tab t(language);
  t.type("logr3(1)", "4.75");
  t.click("forzaIonica");
  t.type("Text36", "0.1");
  t.type("Text37", "0");
  t.click("Command23");
  ASSERT_EQ(t.text("Text35"), "2.86713");
  t.click("Command24");
  t.set("Text33", "0.1");
  t.set("Text35", "");
  t.type("Text35", p.pH);
  t.click("Command23");
  if (p.acid) {
    EXPECT_TRUE(t.messages().empty());
    EXPECT_EQ(t.text("Text36"), p.acid);
    EXPECT_EQ(t.text("Text37"), "0.000e+00");
    return;
  }
  ASSERT_EQ(t.messages().size(), 1u);
  EXPECT_EQ(t.messages()[0],
            QString::fromUtf8(std::string(language) == "eng"
                                  ? "This pH cannot be reached with this total concentration: the "
                                    "weak acid alone gives a higher pH"
                                  : "Questo pH non può essere raggiunto con questa concentrazione "
                                    "totale: il solo Acido debole dà un pH più alto"));
  for (const char* box : {"Text36", "Text37", "Text38", "Text39", "Text40"})
    EXPECT_EQ(t.text(box), "") << box;
}
INSTANTIATE_TEST_SUITE_P(Table, BufferShownReach,
                         testing::Combine(testing::ValuesIn(kShownReach),
                                          testing::Values("eng", "ita")),
                         caseAndLanguage);

}  // namespace

namespace {

// A stock volume below a double's normal range (a stock of 1e307 mol/L)
// has lost its digits: it is withheld with the message that names it, as
// one beyond the top of the range is, in both languages.
TEST(BufferTab, StockVolumeBelowTheNormalRangeIsWithheld) {
  for (const char* language : {"eng", "ita"}) {
    Tab t(language);
    t.type("logr3(1)", "4.75");
    t.type("Text35", "5");
    t.type("Text33", "0.2");
    t.set("Text26", "1e307");
    t.set("Text32", "1");
    t.click("Command23");
    ASSERT_EQ(t.messages().size(), 1u) << language;
    EXPECT_EQ(t.messages()[0],
              QString::fromUtf8(std::string(language) == "eng"
                                    ? "The volume of weak acid solution cannot be calculated "
                                      "with these values"
                                    : "Il volume della soluzione di Acido debole non può essere "
                                      "calcolato con questi valori"));
    EXPECT_EQ(t.text("Text30"), "");
    EXPECT_EQ(t.text("Text31"), "0.128");
    EXPECT_EQ(t.text("Text36"), "0.072");
  }
}

}  // namespace

namespace {

// Stock volumes worked out from a pH are a result, not stocks to mix: a
// later press mixed them into another buffer (C 1 mol/L in 0.2 L for a
// buffer of C 0.2 in 1 L), over the total and volume the user gave. A
// change of the volume unit keeps the buffer the same.
TEST(BufferTab, StockVolumesWorkedOutAreNotMixedAgain) {
  const auto start = [](Tab& t) {
    t.type("logr3(1)", "4.75");
    t.type("Text35", "5");
    t.type("Text33", "0.2");
    t.type("Text26", "1");
    t.type("Text32", "1");
  };
  Tab once;
  start(once);
  once.type("Text42", "0.01");
  once.click("Command26");
  ASSERT_TRUE(once.messages().empty());

  Tab t;
  start(t);
  t.click("Command23");
  EXPECT_EQ(t.text("Text30"), "0.072");
  EXPECT_EQ(t.text("Text31"), "0.128");
  t.click("Option6");
  EXPECT_EQ(t.text("Text30"), "72.0");
  EXPECT_EQ(t.text("Text34"), "1000.0");
  t.type("Text42", "0.01");
  t.click("Command26");
  EXPECT_TRUE(t.messages().empty());
  EXPECT_EQ(t.text("Text43"), once.text("Text43"));
  EXPECT_EQ(t.text("Text33"), "0.2");
  EXPECT_EQ(t.text("Text34"), "1000.0");

  // Another pH gives at once the composition of C 0.2 mol/L in the
  // 1000 mL the user gave: Cb/Ca = 10^(5.2 - 4.75) = 2.818, Ca =
  // 0.2/3.818 = 0.0524 mol/L, 52.4 mL of the 1 M stock.
  t.set("Text35", "5.2");
  t.click("Command23");
  EXPECT_TRUE(t.messages().empty());
  EXPECT_EQ(t.text("Text36"), "0.052");
  EXPECT_EQ(t.text("Text37"), "0.148");
  EXPECT_EQ(t.text("Text30"), "52.385");
  EXPECT_EQ(t.text("Text34"), "1000.0");
}

}  // namespace

namespace {

// Random sequences of edits and presses from a fixed seed: a press that
// ends with a message leaves the screen as it was when nothing given
// changed since the last result, and otherwise no new pH and no half of a
// capacity; a press without one shows its result whole. "Nothing to
// calculate" after a change means that the user gave both the pH and the
// composition, or neither: a half that a press wrote is worked out again.
// The charge balance of a buffer pair with the acid constant K (for a
// base, its conjugate acid's): [H+] + [Na+] = [OH-] + [A-].
double balance(double h, double total, double base, double k) {
  return h + base - 1e-14 / h - total * k / (k + h);
}

// -log10 of the [H+] that balances the charges of `total` mol/L of the
// pair with `counterIon` mol/L of cation, by bisection in log [H+].
double balancedPh(double total, double counterIon, double k) {
  double lo = -15, hi = 1;
  for (int i = 0; i < 200; ++i) {
    const double mid = (lo + hi) / 2;
    (balance(std::pow(10.0, mid), total, counterIon, k) < 0 ? lo : hi) = mid;
  }
  return -(lo + hi) / 2;
}

TEST(BufferTab, RandomPressesNeverLeaveHalfAScreen) {
  Tab t;
  t.type("logr3(1)", "4.75");
  std::mt19937 rng(37);
  const char* const boxes[] = {"Text36", "Text37", "Text35", "Text33", "Text42",
                               "Text26", "Text32", "Text30", "Text31", "Text34"};
  const char* const values[] = {"",  "",     "0.1",  "0.05", "0.2", "4.75",
                                "5", "0.01", "0.02", "0",    "-1",  "1e999"};
  const char* const shownBoxes[] = {"Text30", "Text31", "Text33", "Text34", "Text35", "Text36",
                                    "Text37", "Text38", "Text39", "Text40", "Text43"};
  const auto screen = [&] {
    QStringList s;
    for (const char* box : shownBoxes) s << t.text(box);
    return s;
  };
  // After the last press without a message: the buffer both presses
  // read, the amount and kind only Add reads, and which press it was.
  QStringList lastGivens, lastAddition;
  bool haveResult = false, lastAdded = false;
  const auto givens = [&] {
    QStringList g;
    for (const char* box : boxes)
      if (std::string_view(box) != "Text42") g << t.text(box);
    g << (t.selected("forzaIonica") ? "1" : "0");
    return g;
  };
  const auto addition = [&] {
    return QStringList{t.text("Text42"), t.selected("strongB") ? "1" : "0"};
  };
  // Whether a box's text was last changed by a press rather than the user.
  std::map<std::string, bool> written;
  const auto set = [&](const char* box, const char* value) {
    if (t.text(box) != QString::fromUtf8(value)) written[box] = false;
    t.set(box, value);
  };
  const auto userGave = [&] {
    const bool stocks = !t.text("Text30").isEmpty() && !t.text("Text31").isEmpty() &&
                        (!written["Text30"] || !written["Text31"]);
    const bool composition = stocks || !written["Text36"] || !written["Text37"];
    return std::pair{!written["Text35"], composition};
  };
  int messages = 0, results = 0, kept = 0, workedOutAgain = 0, addsAfterChange = 0;
  for (int step = 0; step < 1000; ++step) {
    const unsigned what = rng() % 14;
    // A component of a composition the user gave, whose pH a press wrote,
    // changed, and an amount added.
    bool addAfterChange = false;
    const char* changed = rng() % 2 ? "Text36" : "Text37";
    if (what >= 12) {
      const bool stocks = !t.text("Text30").isEmpty() && !t.text("Text31").isEmpty() &&
                          (!written["Text30"] || !written["Text31"]);
      if (!haveResult || !written["Text35"] || t.text("Text35").isEmpty() || stocks ||
          written["Text36"] || written["Text37"] || t.text("Text36").isEmpty() ||
          t.text("Text37").isEmpty())
        continue;
      const char* const shares[] = {"0.05", "0.15", "0.02", "0.3"};
      const char* share = shares[rng() % std::size(shares)];
      if (t.text(changed) == share) continue;
      set(changed, share);
      set("Text42", "0.01");
      addAfterChange = true;
    }
    if (what < 3) {
      set(boxes[rng() % std::size(boxes)], values[rng() % std::size(values)]);
      continue;
    }
    if (what == 3) {
      t.click(rng() % 2 ? "forzaIonica" : (rng() % 2 ? "strongB" : "strongA"));
      continue;
    }
    if (what == 4) {
      // A buffer of either kind, the other half and the stock volumes left.
      for (const char* box : {"Text30", "Text31", "Text35", "Text33", "Text36", "Text37"})
        set(box, "");
      if (rng() % 2) {
        set("Text36", "0.1");
        set("Text37", "0.1");
      } else {
        set("Text35", "4.75");
        set("Text33", "0.2");
      }
      continue;
    }
    if (what == 5) {
      t.click(rng() % 2 ? "Command24" : "Command25");
      // What a clear leaves is the user's.
      for (const char* box : shownBoxes) written[box] = false;
      continue;
    }
    const bool calculate = !addAfterChange && what % 2 == 0;
    const QString shareGiven = t.text(changed);
    const QStringList before = screen();
    // Calculate reads no amount, but after an Add it has the buffer's
    // own ionic strength and capacity to show.
    const bool unchanged = haveResult && givens() == lastGivens &&
                           (calculate ? !lastAdded : addition() == lastAddition);
    const auto [phGiven, compositionGiven] = userGave();
    const bool oneHalfWritten = haveResult && !unchanged && phGiven != compositionGiven;
    const std::size_t shownMessages = t.messages().size();
    t.click(calculate ? "Command23" : "Command26");
    for (qsizetype i = 0; i < before.size(); ++i)
      if (screen().at(i) != before.at(i)) written[shownBoxes[i]] = true;
    const std::string where = std::to_string(step);
    if (t.messages().size() == shownMessages) {
      ++results;
      if (calculate && oneHalfWritten) ++workedOutAgain;
      if (addAfterChange) {
        ++addsAfterChange;
        // Added to the composition given; the pH box holds only what the
        // user gave there (Add writes no pH into it).
        EXPECT_EQ(t.text(changed), shareGiven) << where;
        EXPECT_EQ(t.text("Text35"), before.at(4)) << where;
        if (!t.selected("forzaIonica")) {
          const double acid = t.text("Text36").toDouble(), base = t.text("Text37").toDouble();
          const double added = t.selected("strongB") ? 0.01 : -0.01;
          EXPECT_NEAR(t.text("Text43").toDouble(),
                      balancedPh(acid + base, base + added, std::pow(10.0, -4.75)), 6e-6)
              << where;
        }
      }
      EXPECT_NE(t.text("Text39"), "") << where;
      EXPECT_NE(t.text("Text40"), "") << where;
      if (!calculate) {
        EXPECT_NE(t.text("Text43"), "") << where;
      }
      lastGivens = givens();
      lastAddition = addition();
      lastAdded = !calculate;
      haveResult = true;
      continue;
    }
    ++messages;
    const QString message = t.messages().back();
    if (unchanged) {
      ++kept;
      EXPECT_EQ(screen(), before) << where << " " << message.toStdString();
      continue;
    }
    haveResult = false;
    // No pH of the earlier composition beside the message.
    if (addAfterChange) {
      EXPECT_EQ(t.text("Text35"), "") << where << " " << message.toStdString();
    }
    // Givens that describe the buffer twice: a pH or total beside a
    // composition or part of one, or stock volumes beside a final
    // concentration; the screen left as it was.
    if (message.startsWith(QStringLiteral("Nothing to calculate")) ||
        message.startsWith(QStringLiteral("Nothing to add to: the values"))) {
      const auto any = [&](std::initializer_list<const char*> names) {
        for (const char* box : names)
          if (!t.text(box).isEmpty()) return true;
        return false;
      };
      const bool stocks = !t.text("Text30").isEmpty() && !t.text("Text31").isEmpty();
      EXPECT_TRUE((any({"Text30", "Text31", "Text36", "Text37"}) && any({"Text35", "Text33"})) ||
                  (stocks && any({"Text36", "Text37"})))
          << where;
      EXPECT_EQ(screen(), before) << where;
    }
    EXPECT_EQ(t.text("Text43"), "") << where << " " << message.toStdString();
    EXPECT_EQ(t.text("Text39").isEmpty(), t.text("Text40").isEmpty()) << where;
    // Only a message about one part of a result stands beside the rest.
    const bool aboutAPart = message.startsWith(QStringLiteral("Nothing to add to: at this pH")) ||
                            message.startsWith(QStringLiteral("The volume"));
    if (!aboutAPart) {
      EXPECT_EQ(t.text("Text39"), "") << where << " " << message.toStdString();
    }
  }
  EXPECT_GT(messages, 20);
  EXPECT_GT(results, 20);
  EXPECT_GT(kept, 3);
  EXPECT_GT(workedOutAgain, 3);
  EXPECT_GT(addsAfterChange, 10);
}

}  // namespace

namespace {

// A second Calculate after a result, with a given changed. The half that
// the first press worked out (the composition from a pH and total, or the
// pH from a composition) was read as the user's, so that a new pH, total
// or volume said "Nothing to calculate" and the next press computed. Each
// sequence now ends as the same request does on a fresh screen, and,
// without activities, as the charge balance worked out here says. Where
// the user typed both halves, the message stays.
using Edits = std::vector<std::pair<const char*, const char*>>;  // value nullptr: a click
enum class Check { None, Ph, Composition };
struct SecondCalculateCase {
  const char* name;
  const char* pK;
  Edits first;   // before the first press
  Edits second;  // after it, before the second
  Edits fresh;   // the same request on a fresh screen; empty: a message
  Check check;
  double litres = 1;  // the final volume the user gave
  const char* firstButton = "Command23";
};
// clang-format off
const SecondCalculateCase kSecondCalculates[] = {
  {"ph_changed", "4.75", {{"Text35", "5"}, {"Text33", "0.2"}}, {{"Text35", "4.5"}},
   {{"Text35", "4.5"}, {"Text33", "0.2"}}, Check::Composition},
  {"total_changed", "4.75", {{"Text35", "5"}, {"Text33", "0.2"}}, {{"Text33", "0.05"}},
   {{"Text35", "5"}, {"Text33", "0.05"}}, Check::Composition},
  {"volume_changed_with_stocks", "4.75",
   {{"Text35", "5"}, {"Text33", "0.2"}, {"Text26", "1"}, {"Text32", "1"}}, {{"Text34", "0.5"}},
   {{"Text35", "5"}, {"Text33", "0.2"}, {"Text26", "1"}, {"Text32", "1"}, {"Text34", "0.5"}}, Check::Composition, 0.5},
  {"stock_changed", "4.75",
   {{"Text35", "5"}, {"Text33", "0.2"}, {"Text26", "1"}, {"Text32", "1"}}, {{"Text32", "2"}},
   {{"Text35", "5"}, {"Text33", "0.2"}, {"Text26", "1"}, {"Text32", "2"}}, Check::Composition},
  // Stronger stocks in the user's 0.1 L.
  {"stocks_changed_in_a_small_volume", "4.75",
   {{"Text35", "5"}, {"Text33", "0.2"}, {"Text34", "0.1"}, {"Text26", "0.5"}, {"Text32", "0.5"}},
   {{"Text35", "4.5"}, {"Text26", "1"}, {"Text32", "1"}},
   {{"Text35", "4.5"}, {"Text33", "0.2"}, {"Text34", "0.1"}, {"Text26", "1"}, {"Text32", "1"}}, Check::Composition, 0.1},
  {"millilitres", "4.75",
   {{"Option6", nullptr}, {"Text35", "5"}, {"Text33", "0.2"}, {"Text34", "100"}, {"Text26", "1"}, {"Text32", "1"}},
   {{"Text35", "5.5"}},
   {{"Option6", nullptr}, {"Text35", "5.5"}, {"Text33", "0.2"}, {"Text34", "100"}, {"Text26", "1"}, {"Text32", "1"}}, Check::Composition, 0.1},
  {"unit_changed_between", "4.75",
   {{"Text35", "5"}, {"Text33", "0.2"}, {"Text34", "0.1"}, {"Text26", "0.5"}, {"Text32", "0.5"}},
   {{"Option6", nullptr}, {"Text35", "4.5"}, {"Text26", "1"}, {"Text32", "1"}},
   {{"Text35", "4.5"}, {"Text33", "0.2"}, {"Text34", "0.1"}, {"Text26", "1"}, {"Text32", "1"}, {"Option6", nullptr}}, Check::Composition, 0.1},
  {"base_ph_changed", "9.25", {{"BufferB", nullptr}, {"Text35", "9"}, {"Text33", "0.1"}}, {{"Text35", "9.6"}},
   {{"BufferB", nullptr}, {"Text35", "9.6"}, {"Text33", "0.1"}}, Check::Composition},
  {"activity_ph_changed", "4.75", {{"forzaIonica", nullptr}, {"Text35", "5"}, {"Text33", "0.2"}}, {{"Text35", "4.6"}},
   {{"forzaIonica", nullptr}, {"Text35", "4.6"}, {"Text33", "0.2"}}, Check::None},
  {"activity_ticked", "4.75", {{"Text35", "5"}, {"Text33", "0.2"}}, {{"forzaIonica", nullptr}},
   {{"forzaIonica", nullptr}, {"Text35", "5"}, {"Text33", "0.2"}}, Check::None},
  {"ph_changed_after_add", "4.75", {{"Text35", "4.75"}, {"Text33", "0.2"}, {"Text42", "0.01"}}, {{"Text35", "4.2"}},
   {{"Text35", "4.2"}, {"Text33", "0.2"}, {"Text42", "0.01"}}, Check::Composition, 1, "Command26"},
  {"acid_changed", "4.75", {{"Text36", "0.1"}, {"Text37", "0.1"}}, {{"Text36", "0.05"}},
   {{"Text36", "0.05"}, {"Text37", "0.1"}}, Check::Ph},
  {"base_changed_small", "4.75", {{"Text36", "0.1"}, {"Text37", "0.1"}}, {{"Text37", "2e-5"}},
   {{"Text36", "0.1"}, {"Text37", "2e-5"}}, Check::Ph},
  {"base_buffer_composition_changed", "9.25", {{"BufferB", nullptr}, {"Text36", "0.1"}, {"Text37", "0.1"}}, {{"Text37", "0.3"}},
   {{"BufferB", nullptr}, {"Text36", "0.1"}, {"Text37", "0.3"}}, Check::Ph},
  {"activity_composition_changed", "4.75", {{"forzaIonica", nullptr}, {"Text36", "0.1"}, {"Text37", "0.1"}}, {{"Text37", "0.3"}},
   {{"forzaIonica", nullptr}, {"Text36", "0.1"}, {"Text37", "0.3"}}, Check::None},
  {"stock_volume_changed", "4.75",
   {{"Text26", "1"}, {"Text30", "0.05"}, {"Text32", "1"}, {"Text31", "0.05"}}, {{"Text30", "0.02"}},
   {{"Text26", "1"}, {"Text30", "0.02"}, {"Text32", "1"}, {"Text31", "0.05"}}, Check::Ph},
  // Both halves the user's: the message stays.
  {"ph_typed_after_composition", "4.75", {{"Text36", "0.1"}, {"Text37", "0.1"}}, {{"Text35", "5"}}, {}, Check::None},
  {"composition_typed_after_ph", "4.75", {{"Text35", "5"}, {"Text33", "0.2"}}, {{"Text36", "0.05"}, {"Text37", "0.15"}}, {}, Check::None},
};
// clang-format on

void apply(Tab& t, const Edits& edits) {
  for (const auto& [box, value] : edits) {
    if (value)
      t.set(box, value);
    else
      t.click(box);
  }
}

// The number a box shows, and whether it agrees with `value` to the digits
// its pattern keeps ("0.000" or "0.000e+00").
bool shows(const QString& text, double value) {
  const double shown = text.toDouble();
  const double unit =
      std::abs(value) >= 0.01 && std::abs(value) <= 100 ? 0.0005 : std::abs(value) * 0.0005;
  return std::abs(shown - value) <= unit * 1.0001;
}

class BufferSecondCalculateAtOnce
    : public testing::TestWithParam<std::tuple<SecondCalculateCase, const char*>> {};
TEST_P(BufferSecondCalculateAtOnce, ComputesFromWhatTheUserGave) {
  const auto& [p, language] = GetParam();
  const std::array<const char*, 11> boxes = {"Text30", "Text31", "Text33", "Text34",
                                             "Text35", "Text36", "Text37", "Text38",
                                             "Text39", "Text40", "Text43"};
  Tab t(language);
  t.type("logr3(1)", p.pK);
  apply(t, p.first);
  t.click(p.firstButton);
  ASSERT_TRUE(t.messages().empty());
  apply(t, p.second);
  t.click("Command23");
  if (p.fresh.empty()) {
    ASSERT_EQ(t.messages().size(), 1u);
    EXPECT_EQ(t.messages()[0],
              QString::fromUtf8(std::string(language) == "eng"
                                    ? "Nothing to calculate. Leave blank A) Buffer composition or "
                                      "B) pH and total buffer concentration"
                                    : "Non ci sono calcoli da eseguire. Lascia vuoto A) la "
                                      "composizione del Tampone o B) il pH e la concentrazione "
                                      "totale del Tampone"));
    for (const char* box : {"Text38", "Text39", "Text40", "Text43"})
      EXPECT_EQ(t.text(box), "") << box;
    for (const auto& [box, value] : p.second) EXPECT_EQ(t.text(box), value) << box;
    return;
  }
  EXPECT_TRUE(t.messages().empty()) << t.messages().front().toStdString();
  Tab fresh(language);
  fresh.type("logr3(1)", p.pK);
  apply(fresh, p.fresh);
  fresh.click("Command23");
  ASSERT_TRUE(fresh.messages().empty());
  for (const char* box : boxes) EXPECT_EQ(t.text(box), fresh.text(box)) << box;
  ASSERT_NE(t.text("Text39"), "");

  const double k = std::pow(10.0, -QString(p.pK).toDouble());
  const double total = t.text("Text33").toDouble();
  if (p.check == Check::Composition) {
    // The base share that balances the charges at the pH given.
    const double h = std::pow(10.0, -t.text("Text35").toDouble());
    const double base = -balance(h, total, 0, k);
    EXPECT_TRUE(shows(t.text("Text37"), base)) << t.text("Text37").toStdString() << " " << base;
    EXPECT_TRUE(shows(t.text("Text36"), total - base)) << t.text("Text36").toStdString();
    // Stock volumes: the moles of each share in the final volume the user
    // gave, which grows only when the stocks need more.
    const double litres = t.selected("Option6") ? 1000 : 1;
    const double stockA = t.text("Text26").toDouble(), stockB = t.text("Text32").toDouble();
    if (stockA != 0 && stockB != 0) {
      const double va = (total - base) * p.litres / stockA, vb = base * p.litres / stockB;
      EXPECT_TRUE(shows(t.text("Text30"), va * litres)) << t.text("Text30").toStdString();
      EXPECT_TRUE(shows(t.text("Text31"), vb * litres)) << t.text("Text31").toStdString();
      const double volume = std::max(p.litres, va + vb) * litres;
      // The user's text stands when it holds the stocks.
      if (va + vb > p.litres)
        EXPECT_TRUE(shows(t.text("Text34"), volume));
      else
        EXPECT_DOUBLE_EQ(t.text("Text34").toDouble(), volume);
    }
  } else if (p.check == Check::Ph) {
    // Bisection on the charge balance, in the logarithm of [H+].
    const double base = t.text("Text37").toDouble();
    const double given = t.text("Text36").toDouble() + base;
    double lo = -15, hi = 0;
    for (int i = 0; i < 200; ++i) {
      const double mid = (lo + hi) / 2;
      (balance(std::pow(10.0, mid), given, base, k) < 0 ? lo : hi) = mid;
    }
    EXPECT_NEAR(t.text("Text35").toDouble(), -(lo + hi) / 2, 6e-6);
  }
}
INSTANTIATE_TEST_SUITE_P(Table, BufferSecondCalculateAtOnce,
                         testing::Combine(testing::ValuesIn(kSecondCalculates),
                                          testing::Values("eng", "ita")),
                         [](const auto& i) {
                           return std::string(std::get<0>(i.param).name) + "_" +
                                  std::get<1>(i.param);
                         });

// Add after a composition was changed. A Calculate from "Final" 0.1 and
// 0.1 wrote the pH; with the acid then set to 0.05, Add worked out the
// composition again from that old pH (0.075 and 0.075 over the user's
// 0.05) and added to a buffer nobody gave. Each sequence now ends as the
// same composition does on a fresh screen: Add gives its new pH, and the
// pH box the composition's own; a second amount adds to the same buffer.
struct AddAfterChangeCase {
  const char* name;
  const char* pK;
  Edits first;   // before the Calculate
  Edits change;  // after it, before the Add
  Edits fresh;   // the same composition on a fresh screen
  const char* amount;
  bool strongBase;
  bool check;                     // the charge balance holds (no activities)
  const char* english = nullptr;  // the Add's message, if any
  const char* italian = nullptr;
};
// clang-format off
const AddAfterChangeCase kAddsAfterChange[] = {
  {"acid_changed", "4.75", {{"Text36", "0.1"}, {"Text37", "0.1"}}, {{"Text36", "0.05"}},
   {{"Text36", "0.05"}, {"Text37", "0.1"}}, "0.01", false, true},
  {"base_changed_base_added", "4.75", {{"Text36", "0.1"}, {"Text37", "0.1"}}, {{"Text37", "0.3"}},
   {{"Text36", "0.1"}, {"Text37", "0.3"}}, "0.02", true, true},
  {"both_changed_past_the_base", "4.75", {{"Text36", "0.1"}, {"Text37", "0.1"}},
   {{"Text36", "0.02"}, {"Text37", "0.01"}}, {{"Text36", "0.02"}, {"Text37", "0.01"}}, "0.015", false, true},
  {"small_and_exponent", "3.2", {{"Text36", "0.1"}, {"Text37", "0.1"}}, {{"Text36", "2e-3"}, {"Text37", "5e-3"}},
   {{"Text36", "2e-3"}, {"Text37", "5e-3"}}, "0.001", false, true},
  // A total typed beside a composition of another total describes the
  // buffer twice: refused, the typed total not written over.
  {"total_typed_over", "4.75", {{"Text36", "0.1"}, {"Text37", "0.1"}}, {{"Text33", "0.4"}},
   {{"Text36", "0.1"}, {"Text37", "0.1"}, {"Text33", "0.4"}}, "0.01", false, false,
   "Nothing to add to: the values entered describe two Buffers. Leave blank A) Buffer composition to add to the pH and total buffer concentration, or B) pH and total buffer concentration to add to the composition",
   "Niente a cui aggiungere: i valori inseriti descrivono due Tamponi. Lascia vuoto A) la composizione del Tampone per aggiungere al pH e alla concentrazione totale, o B) il pH e la concentrazione totale del Tampone per aggiungere alla composizione"},
  {"total_emptied_composition_changed", "4.75", {{"Text36", "0.1"}, {"Text37", "0.1"}},
   {{"Text33", ""}, {"Text36", "0.05"}}, {{"Text36", "0.05"}, {"Text37", "0.1"}}, "0.01", false, true},
  {"base_buffer", "9.25", {{"BufferB", nullptr}, {"Text36", "0.1"}, {"Text37", "0.1"}}, {{"Text36", "0.3"}},
   {{"BufferB", nullptr}, {"Text36", "0.3"}, {"Text37", "0.1"}}, "0.01", true, true},
  {"activity", "4.75", {{"forzaIonica", nullptr}, {"Text36", "0.1"}, {"Text37", "0.1"}}, {{"Text36", "0.05"}},
   {{"forzaIonica", nullptr}, {"Text36", "0.05"}, {"Text37", "0.1"}}, "0.01", false, false},
  {"stock_volume_changed", "4.75",
   {{"Text26", "1"}, {"Text30", "0.05"}, {"Text32", "1"}, {"Text31", "0.05"}}, {{"Text30", "0.02"}},
   {{"Text26", "1"}, {"Text30", "0.02"}, {"Text32", "1"}, {"Text31", "0.05"}}, "0.01", false, true},
  {"millilitres_stocks", "4.75",
   {{"Option6", nullptr}, {"Text26", "0.1"}, {"Text30", "50"}, {"Text32", "0.1"}, {"Text31", "50"}}, {{"Text31", "20"}},
   {{"Option6", nullptr}, {"Text26", "0.1"}, {"Text30", "50"}, {"Text32", "0.1"}, {"Text31", "20"}}, "0.001", true, true},
  {"base_emptied_to_zero", "4.75", {{"Text36", "0.1"}, {"Text37", "0.1"}}, {{"Text37", "0"}},
   {{"Text36", "0.1"}, {"Text37", "0"}}, "0.01", false, false,
   "Nothing to add to: enter concentration of conjugated base, or pH and total concentration of Buffer",
   "Niente a cui aggiungere: inserisci la concentrazione della Base coniugata, o il pH e la concentrazione totale del Tampone"},
  {"acid_negative", "4.75", {{"Text36", "0.1"}, {"Text37", "0.1"}}, {{"Text36", "-0.05"}},
   {{"Text36", "-0.05"}, {"Text37", "0.1"}}, "0.01", false, false,
   "Concentrations of weak acid and conjugated base can not be negative",
   "Le concentrazioni di acido debole e base coniugata non possono essere negative"},
};
// clang-format on

class BufferAddAfterChange
    : public testing::TestWithParam<std::tuple<AddAfterChangeCase, const char*>> {};
TEST_P(BufferAddAfterChange, AddsToTheCompositionGiven) {
  // Not a structured binding: clang 14 lets no lambda capture one.
  const auto& p = std::get<0>(GetParam());
  const char* language = std::get<1>(GetParam());
  const std::array<const char*, 10> boxes = {"Text30", "Text31", "Text33", "Text34", "Text36",
                                             "Text37", "Text38", "Text39", "Text40", "Text43"};
  const auto start = [&](Tab& t, const Edits& edits) {
    t.type("logr3(1)", p.pK);
    apply(t, edits);
    if (p.strongBase) t.click("strongB");
    t.set("Text42", p.amount);
  };
  Tab t(language);
  start(t, p.first);
  t.click("Command23");
  ASSERT_TRUE(t.messages().empty());
  ASSERT_NE(t.text("Text35"), "");
  apply(t, p.change);
  t.click("Command26");

  Tab fresh(language);
  start(fresh, p.fresh);
  fresh.click("Command26");
  if (p.english) {
    const QString said = QString::fromUtf8(std::string(language) == "eng" ? p.english : p.italian);
    ASSERT_EQ(t.messages().size(), 1u);
    EXPECT_EQ(t.messages()[0], said);
    ASSERT_EQ(fresh.messages().size(), 1u);
    EXPECT_EQ(fresh.messages()[0], said);
    // No pH of the earlier composition beside the message.
    for (const char* box : {"Text35", "Text39", "Text40", "Text43"})
      EXPECT_EQ(t.text(box), "") << box;
    return;
  }
  ASSERT_TRUE(t.messages().empty()) << t.messages().front().toStdString();
  ASSERT_TRUE(fresh.messages().empty());
  for (const char* box : boxes) EXPECT_EQ(t.text(box), fresh.text(box)) << box;
  ASSERT_NE(t.text("Text43"), "");
  // The pH box holds what the user gave there (Add writes none): the
  // composition's own pH is a Calculate's to show.
  EXPECT_EQ(t.text("Text35"), "");
  Tab own(language);
  start(own, p.fresh);
  own.click("Command23");
  ASSERT_TRUE(own.messages().empty());

  if (p.check) {
    const double k = std::pow(10.0, -QString(p.pK).toDouble());
    // The composition as shown (stocks mixed into it) and its total.
    const double acid = t.text("Text36").toDouble(), base = t.text("Text37").toDouble();
    const double added = QString(p.amount).toDouble() * (p.strongBase ? 1 : -1);
    EXPECT_NEAR(own.text("Text35").toDouble(), balancedPh(acid + base, base, k), 6e-6);
    EXPECT_NEAR(t.text("Text43").toDouble(), balancedPh(acid + base, base + added, k), 6e-6);
    EXPECT_TRUE(shows(t.text("Text33"), acid + base));
  }

  // Another amount adds to the same buffer.
  t.set("Text42", "0.002");
  Tab again(language);
  start(again, p.fresh);
  again.set("Text42", "0.002");
  again.click("Command26");
  t.click("Command26");
  EXPECT_TRUE(t.messages().empty());
  for (const char* box : boxes) EXPECT_EQ(t.text(box), again.text(box)) << box;
  EXPECT_EQ(t.text("Text35"), "");
  // Calculate right after: the composition's own pH, as on a fresh screen.
  t.click("Command23");
  EXPECT_TRUE(t.messages().empty());
  EXPECT_EQ(t.text("Text35"), own.text("Text35"));
  for (const char* box : boxes) EXPECT_EQ(t.text(box), own.text(box)) << box;
}
INSTANTIATE_TEST_SUITE_P(Table, BufferAddAfterChange,
                         testing::Combine(testing::ValuesIn(kAddsAfterChange),
                                          testing::Values("eng", "ita")),
                         caseAndLanguage);
}  // namespace

namespace {

// The base share the balance needs at a pH: [Na+] = [OH-] + [A-] - [H+],
// with [OH-] - [H+] written from the pH, 2e-7 sinh(ln 10 (pH - 7)): formed
// from a rounded [H+] near pH 7 it keeps no digit of a buffer below about
// 1e-20 mol/L.
double balanceBase(double total, double pH, double k) {
  const long double h = std::pow(10.0L, -static_cast<long double>(pH));
  const long double water = 2e-7L * std::sinh(std::log(10.0L) * (pH - 7.0L));
  return static_cast<double>(water + total * k / (k + h));
}

// What the user leaves in a box: typed, as into an empty box.
void enter(Tab& t, const char* box, const char* value) {
  t.set(box, "");
  t.type(box, value);
}

// The issue's cases: the screen held results of other givens than the ones
// shown, and Calculate and Add read two different buffers from it.
TEST(BufferOneBufferPerScreen, TotalChangedAfterAdd) {
  Tab t;
  t.type("logr3(1)", "4.75");
  t.type("Text35", "5");
  t.type("Text33", "0.2");
  t.type("Text42", "0.01");
  t.click("Command26");
  ASSERT_TRUE(t.messages().empty());
  EXPECT_EQ(t.text("Text36"), "0.072");
  EXPECT_EQ(t.text("Text37"), "0.128");
  EXPECT_EQ(t.text("Text43"), "4.90821");
  enter(t, "Text33", "0.1");
  // Calculate of the screen: the composition of pH 5 and C 0.1; it was
  // "Nothing to calculate" beside the composition of C 0.2.
  t.click("Command23");
  ASSERT_TRUE(t.messages().empty());
  EXPECT_EQ(t.text("Text33"), "0.1");
  EXPECT_EQ(t.text("Text36"), "0.036");
  EXPECT_EQ(t.text("Text37"), "0.064");
  // Add: the same buffer, the total as typed (it was rewritten to 0.200).
  t.click("Command26");
  ASSERT_TRUE(t.messages().empty());
  EXPECT_EQ(t.text("Text33"), "0.1");
  EXPECT_EQ(t.text("Text36"), "0.036");
  EXPECT_EQ(t.text("Text43"), "4.81984");
  const double k = std::pow(10.0, -4.75);
  const double base = balanceBase(0.1, 5, k);
  EXPECT_NEAR(t.text("Text43").toDouble(), balancedPh(0.1, base - 0.01, k), 6e-6);
}

TEST(BufferOneBufferPerScreen, PhChangedAfterAdd) {
  Tab t;
  t.type("logr3(1)", "4.75");
  t.type("Text35", "4");
  t.type("Text33", "0.015");
  t.type("Text42", "0.001");
  t.click("Command26");
  ASSERT_TRUE(t.messages().empty());
  enter(t, "Text35", "4.2");
  t.click("Command26");
  ASSERT_TRUE(t.messages().empty());
  // Worked out from the C typed, not from the sum of the rounded boxes
  // of pH 4 (0.015165, which gave 4.01714).
  EXPECT_EQ(t.text("Text43"), "4.01493");
  const double k = std::pow(10.0, -4.75);
  const double base = balanceBase(0.015, 4.2, k);
  EXPECT_NEAR(t.text("Text43").toDouble(), balancedPh(0.015, base - 0.001, k), 6e-6);
}

// A pH worked out from the "Final" boxes belongs to the constant and the
// activity option it came from: changed, Add adds to the user's 0.1 and
// 0.1, which it overwrote with 0.072 and 0.128.
struct StaleOptionCase {
  const char* name;
  bool newPk;  // else activities ticked
  const char* newPh;
};
const StaleOptionCase kStaleOptions[] = {
    {"pk_changed", true, "4.41319"},
    {"activity_ticked", false, "4.55936"},
};
class BufferStaleOption : public testing::TestWithParam<StaleOptionCase> {};
TEST_P(BufferStaleOption, AddsToTheCompositionGiven) {
  const auto& p = GetParam();
  Tab t;
  t.type("logr3(1)", "4.75");
  t.type("Text36", "0.1");
  t.type("Text37", "0.1");
  t.click("Command23");
  ASSERT_EQ(t.text("Text35"), "4.75015");
  if (p.newPk)
    enter(t, "logr3(1)", "4.5");
  else
    t.click("forzaIonica");
  t.type("Text42", "0.01");
  t.click("Command26");
  ASSERT_TRUE(t.messages().empty());
  EXPECT_EQ(t.text("Text36"), "0.1");
  EXPECT_EQ(t.text("Text37"), "0.1");
  EXPECT_EQ(t.text("Text43"), p.newPh);
  EXPECT_EQ(t.text("Text35"), "");
  // Calculate on the same screen: the composition's own pH.
  Tab fresh;
  fresh.type("logr3(1)", p.newPk ? "4.5" : "4.75");
  if (!p.newPk) fresh.click("forzaIonica");
  fresh.type("Text36", "0.1");
  fresh.type("Text37", "0.1");
  fresh.click("Command23");
  if (p.newPk) {
    EXPECT_NEAR(t.text("Text43").toDouble(), balancedPh(0.2, 0.09, std::pow(10.0, -4.5)), 6e-6);
  }
  t.click("Command23");
  EXPECT_TRUE(t.messages().empty());
  EXPECT_EQ(t.text("Text35"), fresh.text("Text35"));
}
INSTANTIATE_TEST_SUITE_P(Table, BufferStaleOption, testing::ValuesIn(kStaleOptions),
                         [](const auto& i) { return std::string(i.param.name); });

// "Nothing to add to" emptied the pH and total but left the composition's
// capacity of that pH beside them. The pH Calculate worked out for the
// composition, which no given has changed since, stands: the buffer's pH
// before an addition; nothing Add would work out stands beside it.
TEST(BufferOneBufferPerScreen, NothingToAddToLeavesNoCapacityOfAnEmptiedPh) {
  for (const char* language : {"eng", "ita"}) {
    Tab t(language);
    t.type("logr3(1)", "4.75");
    t.type("Text36", "0.1");
    t.type("Text37", "0");
    t.click("Command23");
    t.click("Command23");
    ASSERT_TRUE(t.messages().empty());
    const QString pH = t.text("Text35");
    ASSERT_FALSE(pH.isEmpty());
    t.type("Text42", "0.01");
    t.click("Command26");
    ASSERT_EQ(t.messages().size(), 1u);
    EXPECT_EQ(t.messages()[0].toStdString(),
              std::string(language) == "eng"
                  ? "Nothing to add to: enter concentration of conjugated base, or pH and total "
                    "concentration of Buffer"
                  : "Niente a cui aggiungere: inserisci la concentrazione della Base coniugata, o "
                    "il pH e la concentrazione totale del Tampone");
    EXPECT_EQ(t.text("Text35"), pH);
    for (const char* box : {"Text38", "Text39", "Text40", "Text43"})
      EXPECT_EQ(t.text(box), "") << box;
    // What stands belongs to the composition given.
    EXPECT_EQ(t.text("Text36"), "0.1");
    EXPECT_EQ(t.text("Text37"), "0");
    EXPECT_EQ(t.text("Text33"), "0.100");
  }
}

// Dilute buffers at pH 7, where water fixes the pH: the composition is the
// balance's (99.441 % base at pK 4.75 at any total), not one component
// alone, either way round; an addition to it is computed, with activities
// too, down to a double's normal range. Just off pH 7 water's excess sets
// the least total the pair reaches, and below it the pH is refused.
struct DiluteCase {
  const char* total;
  const char* pH;
  bool activity;
};
class BufferDilute : public testing::TestWithParam<DiluteCase> {};
TEST_P(BufferDilute, ShowsTheBalancesCompositionAndAdds) {
  const auto& p = GetParam();
  Tab t;
  t.type("logr3(1)", "4.75");
  if (p.activity) t.click("forzaIonica");
  t.type("Text35", p.pH);
  t.type("Text33", p.total);
  t.click("Command23");
  const double total = QString(p.total).toDouble();
  const double pH = QString(p.pH).toDouble();
  const double k = std::pow(10.0, -4.75);
  const double base = balanceBase(total, pH, k);
  const double acid = total - base;
  if (base < 0 || base > total) {
    EXPECT_FALSE(t.messages().empty());
    EXPECT_EQ(t.text("Text36"), "");
    EXPECT_EQ(t.text("Text37"), "");
    return;
  }
  ASSERT_TRUE(t.messages().empty()) << t.messages().front().toStdString();
  // Each component within half a unit of its fourth shown digit;
  // activities move the acid's share by about 1e-3 of itself at 1e-6
  // mol/L (the core tests check them to every digit).
  const double within = p.activity ? 3e-3 : 5e-4;
  EXPECT_NEAR(t.text("Text37").toDouble(), base, within * base) << t.text("Text37").toStdString();
  EXPECT_NEAR(t.text("Text36").toDouble(), acid, within * acid) << t.text("Text36").toStdString();
  const std::string amount = QString::number(total / 10, 'e', 0).toStdString();
  t.type("Text42", amount.c_str());
  t.click("Command26");
  ASSERT_TRUE(t.messages().empty()) << t.messages().front().toStdString();
  // With activities the constant moves the pH past its last digit at 1e-6.
  if (!p.activity) {
    EXPECT_NEAR(t.text("Text43").toDouble(), balancedPh(total, base - total / 10, k), 6e-6);
  }
  EXPECT_NE(t.text("Text43"), "");
  EXPECT_NE(t.text("Text39"), "");
  // The same buffer as "Final" boxes, 1e-14 and 1e-14 among them, with a
  // strong acid far above it.
  Tab f;
  f.type("logr3(1)", "4.75");
  if (p.activity) f.click("forzaIonica");
  f.set("Text36", p.total);
  f.set("Text37", p.total);
  f.type("Text42", "0.01");
  f.click("Command26");
  ASSERT_TRUE(f.messages().empty()) << f.messages().front().toStdString();
  EXPECT_NEAR(f.text("Text43").toDouble(), balancedPh(2 * total, total - 0.01, k), 6e-6);
}
// clang-format off
const DiluteCase kDilute[] = {
  {"1e-6", "7", false}, {"1e-8", "7", false}, {"1e-10", "7", false}, {"1e-12", "7", false},
  {"1e-14", "7", false}, {"1e-16", "7", false}, {"1e-30", "7", false}, {"1e-300", "7", false},
  {"1e-6", "7", true}, {"1e-8", "7", true}, {"1e-10", "7", true}, {"1e-12", "7", true},
  {"1e-14", "7", true}, {"1e-16", "7", true}, {"1e-30", "7", true}, {"1e-300", "7", true},
  {"1e-8", "7.0001", false}, {"1e-8", "7.0001", true}, {"1e-30", "7.0001", false},
  {"1e-30", "7.0001", true}, {"1e-10", "6.9999", false}, {"1e-10", "6.9999", true},
  {"1e-30", "6.9999", false}, {"1e-30", "6.9999", true},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Table, BufferDilute, testing::ValuesIn(kDilute), [](const auto& i) {
  std::string name = std::string(i.param.total).replace(1, 2, "e_minus_");
  if (std::string(i.param.pH) != "7") name += "_ph_" + std::string(i.param.pH).replace(1, 1, "_");
  return name + (i.param.activity ? "_activity" : "");
});

}  // namespace

namespace {

// Random edits of every given box, the options and the pK row, and
// presses, from a fixed seed. After each press the screen is the one a
// fresh window shows after the same press with the same givens (the
// user's edits replayed on it, no press before), and the message the
// same; a press refused with no given changed since the last result
// leaves that result standing as it was. Every new pH of an Add without
// activities is the one a charge balance solved here gives from the
// buffer the givens describe, plus the amount. The amount to add and its
// kind are read by Add alone: changed after a press, they take away only
// an Add's results of the addition, and what the buffer gave stands as a
// fresh window's press shows it; a Calculate after them finds nothing
// changed.
// Half a unit of the last digit a number's text shows ("14.3": 0.05,
// "1.428e+01": 0.0005e1).
double halfDigit(const QString& text) {
  const qsizetype e = text.indexOf(u'e');
  const QString mantissa = e < 0 ? text : text.left(e);
  const qsizetype point = mantissa.indexOf(u'.');
  const int decimals = point < 0 ? 0 : static_cast<int>(mantissa.size() - point - 1);
  const int power = e < 0 ? 0 : text.mid(e + 1).toInt();
  return 0.5 * std::pow(10.0, power - decimals);
}

// The message of a buffer described twice, by a press and a language.
QString twiceMessage(const std::string& language, bool add);

TEST(BufferOneBufferPerScreen, EveryPressShowsTheScreenOfItsGivens) {
  struct Action {
    const char* box;
    const char* value;     // nullptr: a click
    bool pasted = false;  // a text the keys could not type ("2.500e+05")
  };
  const auto apply = [](Tab& tab, const Action& a) {
    if (a.pasted)
      tab.set(a.box, a.value);
    else if (a.value)
      enter(tab, a.box, a.value);
    else
      tab.click(a.box);
  };
  const std::vector<std::pair<const char*, std::vector<const char*>>> edits = {
      {"Text35", {"", "4.5", "5", "4.75"}},  {"Text33", {"", "0.2", "0.1", "0.05"}},
      {"Text36", {"", "0.1", "0.05", "0"}},  {"Text37", {"", "0.1", "0.15", "0"}},
      {"Text42", {"0.01", "0.002", ""}},     {"Text34", {"1", "0.5", "250", "10", "0.001"}},
      {"Text26", {"1", "0.5", "7", "0.001", "20"}}, {"Text32", {"1", "7", "0.002", "15"}},
      {"Text30", {"", "0.05", "20", "0.001", "10"}}, {"Text31", {"", "0.05", "0.001", "8"}},
      {"logr3(1)", {"4.75", "4.5", "9.25"}},
  };
  const char* const options[] = {"forzaIonica", "strongA", "strongB",   "BufferA",  "BufferB",
                                 "Option5",     "Option6", "Command24", "Command25"};
  const char* const shown[] = {"Text30", "Text31", "Text33", "Text34", "Text35", "Text36",
                               "Text37", "Text38", "Text39", "Text40", "Text43"};
  std::vector<Action> history;
  std::map<std::string, std::string> given = {{"Text34", "1"}};
  Tab t;
  const auto act = [&](const Action& a) {
    apply(t, a);
    history.push_back(a);
  };
  act({"logr3(1)", "4.75"});
  given["logr3(1)"] = "4.75";
  // Stock solutions from the start: the user may empty them later.
  for (const char* box : {"Text26", "Text32"}) {
    act({box, "1"});
    given[box] = "1";
  }
  // The givens of the buffer, which both presses read, and the amount to
  // add and its kind, which only Add reads.
  const auto bufferGivens = [&] {
    std::string g;
    for (const auto& [box, value] : given)
      if (!value.empty() && box != "Text42") g += box + "=" + value + ";";
    for (const char* o : {"forzaIonica", "BufferB"}) g += t.selected(o) ? "1" : "0";
    return g;
  };
  const auto additionGivens = [&] {
    return given["Text42"] + ";" + (t.selected("strongB") ? "1" : "0");
  };
  const auto screen = [&](Tab& tab) {
    std::vector<std::string> s;
    for (const char* box : shown) s.push_back(tab.text(box).toStdString());
    return s;
  };
  // After every step, not only after presses: once a given changed since
  // the last press, every box shows what the user gave (a volume in the
  // unit chosen now) and no box only a press fills holds anything.
  const char* const inputs[] = {"Text26", "Text30", "Text31", "Text32", "Text33",
                                "Text34", "Text35", "Text36", "Text37"};
  const auto isVolume = [](const std::string& box) {
    return box == "Text30" || box == "Text31" || box == "Text34";
  };
  bool millilitres = false;
  std::map<std::string, bool> givenInMillilitres;
  std::vector<std::string> kept;  // texts a clear left, typed again in a fresh window
  const auto keep = [&](const std::string& text) {
    kept.push_back(text);
    return kept.back().c_str();
  };
  kept.reserve(4096);
  // What the last press made from the stock solutions (their mix, or the
  // stock volumes it worked out), while its result stands. A clear leaves
  // these tied to the boxes they were made from: they stand as the
  // user's while those boxes hold what they held after the clear, and
  // give way to what the user gave there (`tied`, in its unit) the moment
  // one changes.
  std::set<std::string> stockMade;
  std::map<std::string, std::pair<std::string, bool>> tied;
  std::string tieSources;
  int untied = 0;
  const char* const stockBoxes[] = {"Text26", "Text30", "Text31", "Text32",
                                    "Text34", "Text36", "Text37"};
  std::set<std::string> tieMask;  // the boxes tied at the clear: made, not made from
  const auto sourcesNow = [&] {
    std::string k;
    for (const char* box : stockBoxes) {
      const std::string g = tieMask.count(box) ? std::string() : given[box];
      if (g.empty()) {
        k += "-;";
        continue;
      }
      double v = QString::fromStdString(g).toDouble();
      if ((box == std::string("Text30") || box == std::string("Text31") ||
           box == std::string("Text34")) &&
          givenInMillilitres[box])
        v /= 1000;
      k += QString::number(v, 'g', 17).toStdString() + ";";
    }
    return k;
  };
  // The givens of the last press; none after a clear, whose screen is
  // all given.
  std::string lastPressBuffer, lastPressAddition;
  // The button whose result the screen shows whole ("" for none).
  std::string screenButton;
  const char* const additionResults[] = {"Text38", "Text39", "Text40", "Text43"};
  int checkedSteps = 0, amountsAfterAdd = 0, amountsAfterCalculate = 0;
  // The buffer whose pH the last Calculate worked out from its
  // composition: an Add of the same buffer leaves that pH in its box, so
  // a fresh window is pressed the same way, Calculate then Add.
  std::string phBuffer;
  const auto pressLikeT = [&](Tab& window, const std::string& button) {
    if (button == "Command26" && !phBuffer.empty() && phBuffer == bufferGivens())
      window.click("Command23");
    window.click(button.c_str());
  };
  const auto checkScreen = [&](const std::string& where) {
    if (bufferGivens() == lastPressBuffer) {
      if (additionGivens() == lastPressAddition || screenButton.empty()) return;
      // Only the amount or its kind changed since the press: what the
      // buffer gave stands as a fresh window's press with these givens
      // shows it (a volume in the unit chosen now), and only an Add's
      // new pH, ionic strength and capacity, which were of the buffer
      // with the old amount in it, have left.
      Tab window;
      for (const Action& a : history) apply(window, a);
      pressLikeT(window, screenButton);
      if (!window.messages().empty()) return;
      for (const char* box : inputs) {
        if (!isVolume(box) || t.text(box).isEmpty() || window.text(box).isEmpty()) {
          EXPECT_EQ(t.text(box), window.text(box)) << where << " " << box;
          continue;
        }
        // Each within the rounding of its text: the unit options write
        // one decimal of millilitres, a press three.
        EXPECT_NEAR(t.text(box).toDouble(), window.text(box).toDouble(),
                    (halfDigit(t.text(box)) + halfDigit(window.text(box))) * (1 + 1e-9))
            << where << " " << box;
      }
      const bool added = screenButton == "Command26";
      ++(added ? amountsAfterAdd : amountsAfterCalculate);
      for (const char* box : additionResults)
        EXPECT_EQ(t.text(box), added ? QString() : window.text(box)) << where << " " << box;
      return;
    }
    ++checkedSteps;
    for (const char* box : inputs) {
      const std::string g = given[box];
      const QString shownText = t.text(box);
      if (!isVolume(box) || g.empty() || givenInMillilitres[box] == millilitres) {
        EXPECT_EQ(shownText.toStdString(), g) << where << " " << box;
        continue;
      }
      const double litres = QString::fromStdString(g).toDouble() /
                            (givenInMillilitres[box] ? 1000 : 1);
      const double shownLitres = shownText.toDouble() / (millilitres ? 1000 : 1);
      if (litres == 0) {
        EXPECT_EQ(shownText.toStdString(), g) << where << " " << box;
        continue;
      }
      EXPECT_NEAR(shownLitres / litres, 1, 1e-3) << where << " " << box;
    }
    for (const char* box : additionResults) EXPECT_EQ(t.text(box), "") << where << " " << box;
  };
  // A clear leaves what the stocks made tied; `before` the givens before it.
  const auto tieAfterClear = [&](const std::map<std::string, std::string>& before,
                                 const std::map<std::string, bool>& beforeMl, bool stood) {
    for (auto it = tied.begin(); it != tied.end();)
      it = t.text(it->first.c_str()).isEmpty() ? tied.erase(it) : std::next(it);
    for (const char* box : inputs)
      if (stood && stockMade.count(box) && !t.text(box).isEmpty()) {
        const auto g = before.find(box);
        const auto ml = beforeMl.find(box);
        tied[box] = {g == before.end() ? std::string() : g->second,
                     ml != beforeMl.end() && ml->second};
      }
    stockMade.clear();
    tieMask.clear();
    for (const auto& [box, under] : tied) tieMask.insert(box);
    tieSources = sourcesNow();
  };
  // After a change of the boxes they were made from, the tied values give
  // way to the user's: a fresh window gets those typed in their unit.
  const auto untieIfChanged = [&] {
    if (tied.empty() || sourcesNow() == tieSources) return;
    for (const auto& [box, under] : tied) {
      given[box] = under.first;
      givenInMillilitres[box] = under.second;
      if (under.first.empty()) {
        history.push_back({keep(box), "", true});
        continue;
      }
      history.push_back({under.second ? "Option6" : "Option5", nullptr});
      history.push_back({keep(box), keep(under.first), true});
      history.push_back({millilitres ? "Option6" : "Option5", nullptr});
    }
    tied.clear();
    ++untied;
  };
  std::mt19937 rng(43);
  // The last press without a message, while its result stands whole: a
  // press finds nothing changed when the givens it reads are that press's
  // (Calculate does not read the amount or its kind).
  bool haveResult = false, resultAdded = false;
  std::string resultBuffer, resultAddition;
  // A step that is no press: a changed buffer takes the result away, and
  // so does a changed amount or kind where an Add's results of the
  // addition stood; a clear leaves only givens.
  const auto stepped = [&](const std::string& bufferBefore, const std::string& additionBefore,
                           bool additionShown, bool clear) {
    if (clear || bufferGivens() != bufferBefore ||
        (additionGivens() != additionBefore && resultAdded && additionShown))
      haveResult = false;
    if (bufferGivens() != bufferBefore) stockMade.clear();
    if (clear) lastPressBuffer = lastPressAddition = screenButton = phBuffer = "";
  };
  const auto additionShown = [&] {
    return std::any_of(std::begin(additionResults), std::end(additionResults),
                       [&](const char* box) { return !t.text(box).isEmpty(); });
  };
  int presses = 0, fresh = 0, stood = 0, balanced = 0;
  int calculatesAfterAdd = 0, clearsAfterStocks = 0, emptied = 0, stockEditsAfterClear = 0;
  int judgedAtDigits = 0;
  bool justPressed = false, pressNext = false;
  for (int step = 0; step < 300; ++step) {
    // Of the presses that gave a result, some are followed by what a user
    // does next: Calculate right after an Add, a clear after stock
    // volumes were worked out or mixed, a box the press wrote emptied;
    // half of the rest by a change of the amount to add or its kind,
    // which only Add reads.
    const bool follow = justPressed && !screenButton.empty();
    const bool stocksShown = !t.text("Text26").isEmpty() && !t.text("Text32").isEmpty();
    enum Next { None, CalculateAfterAdd, ClearAfterStocks, Emptied, Again, Amount };
    std::vector<Next> nexts;
    if (follow) {
      if (screenButton == "Command26") nexts.push_back(CalculateAfterAdd);
      if (stocksShown) nexts.push_back(ClearAfterStocks);
      nexts.insert(nexts.end(), {Emptied, Again, Amount, Amount});
    }
    const Next next = nexts.empty() ? None : nexts[rng() % nexts.size()];
    const bool amount = next == Amount;
    // The same press again, with nothing changed.
    const bool again = next == Again;
    justPressed = false;
    const std::string bufferBefore = bufferGivens(), additionBefore = additionGivens();
    const bool shownBefore = additionShown();
    const bool calculateAfterAdd = next == CalculateAfterAdd;
    const bool pressNow = pressNext;
    pressNext = false;
    if (next == None && !pressNow && rng() % 10 == 0) {
      // A user starting over: a pH and total with stock solutions, typed
      // over what the boxes held, then a press.
      const char* pH = rng() % 2 ? "5" : "4.75";
      const char* stock = rng() % 2 ? "1" : "7";
      for (const auto& [box, value] :
           std::initializer_list<std::pair<const char*, const char*>>{
               {"Text36", ""}, {"Text37", ""}, {"Text30", ""}, {"Text31", ""},
               {"Text35", pH}, {"Text33", "0.2"}, {"Text26", stock}, {"Text32", stock}}) {
        if (given[box] == value) continue;
        const std::string b = bufferGivens(), a = additionGivens();
        const bool shown = additionShown();
        act({box, value});
        given[box] = value;
        if (isVolume(box)) givenInMillilitres[box] = millilitres;
        tied.erase(box);
        untieIfChanged();
        stepped(b, a, shown, false);
        checkScreen("step " + std::to_string(step) + " start over " + box);
      }
      pressNext = true;
      continue;
    }
    if (calculateAfterAdd) {
      // Calculate right after Add: a press like any other below.
      ++calculatesAfterAdd;
    } else if (next == ClearAfterStocks) {
      const char* clear = rng() % 2 ? "Command24" : "Command25";
      const auto givenBefore = given;
      const auto mlBefore = givenInMillilitres;
      const bool stood = bufferBefore == lastPressBuffer;
      act({clear, nullptr});
      ++clearsAfterStocks;
      for (const char* box : inputs) {
        given[box] = t.text(box).toStdString();
        if (isVolume(box)) givenInMillilitres[box] = millilitres;
        if (!given[box].empty()) history.push_back({box, keep(given[box]), true});
      }
      tieAfterClear(givenBefore, mlBefore, stood);
      stepped(bufferBefore, additionBefore, shownBefore, true);
      checkScreen("step " + std::to_string(step) + " clear after stocks");
      if (rng() % 2 == 0) {
        // A stock or its volume changed after the clear: what the old
        // stocks made leaves.
        static const std::vector<std::pair<const char*, std::vector<const char*>>> stockEdits = {
            {"Text26", {"0.2", "3", "0.001", "20"}},
            {"Text32", {"0.3", "5", "0.004", "18"}},
            {"Text30", {"0.03", "0.001", "10", "2"}},
            {"Text31", {"0.07", "0.002", "9", "3"}}};
        const auto& [box, values] = stockEdits[rng() % stockEdits.size()];
        const char* value = values[rng() % values.size()];
        if (given[box] != value) {
          const std::string b = bufferGivens(), a = additionGivens();
          const bool shown = additionShown();
          act({box, value});
          given[box] = value;
          if (isVolume(box)) givenInMillilitres[box] = millilitres;
          tied.erase(box);
          untieIfChanged();
          ++stockEditsAfterClear;
          stepped(b, a, shown, false);
          checkScreen("step " + std::to_string(step) + " stock after clear " + box);
        }
      }
      pressNext = true;  // then Add or Calculate
      continue;
    } else if (next == Emptied) {
      // A box the press wrote, emptied: the rest of that press leaves.
      std::vector<const char*> written;
      // A box showing other than its given shows a result, but for a
      // volume given in the other unit.
      for (const char* box : inputs)
        if (!t.text(box).isEmpty() && t.text(box).toStdString() != given[box] &&
            (!isVolume(box) || given[box].empty() || givenInMillilitres[box] == millilitres))
          written.push_back(box);
      if (!written.empty()) {
        const char* box = written[rng() % written.size()];
        act({box, ""});
        given[box] = "";
        tied.erase(box);
        untieIfChanged();
        ++emptied;
        stepped(bufferBefore, additionBefore, shownBefore, true);
        checkScreen("step " + std::to_string(step) + " emptied " + box);
        pressNext = true;
        continue;
      }
    }
    const unsigned what =
        calculateAfterAdd || again || pressNow ? 7 : amount ? rng() % 2 * 5 : rng() % 10;
    if (what < 5) {
      const auto& [box, values] = edits[amount ? 4 : rng() % edits.size()];
      const char* value = values[rng() % values.size()];
      // The amount changed after a press, to the next of its values.
      if (amount && given[box] == value)
        value = values[(std::find(values.begin(), values.end(), std::string_view(value)) -
                        values.begin() + 1) % values.size()];
      if (given[box] == value) continue;
      act({box, value});
      given[box] = value;
      if (isVolume(box)) givenInMillilitres[box] = millilitres;
      tied.erase(box);
      untieIfChanged();
      stepped(bufferBefore, additionBefore, shownBefore, false);
      checkScreen("step " + std::to_string(step));
      continue;
    }
    if (what < 7) {
      const char* option = amount ? (t.selected("strongB") ? "strongA" : "strongB")
                                  : options[rng() % std::size(options)];
      act({option, nullptr});
      const std::string o = option;
      if (o == "Option5" || o == "Option6") millilitres = o == "Option6";
      const bool clear = o == "Command24" || o == "Command25";
      if (clear) {
        // What the clear leaves is the user's: a fresh window gets it
        // typed. What the stocks made stays tied to them.
        const auto givenBefore = given;
        const auto mlBefore = givenInMillilitres;
        for (const char* box : inputs) {
          given[box] = t.text(box).toStdString();
          if (isVolume(box)) givenInMillilitres[box] = millilitres;
          if (!given[box].empty()) history.push_back({box, keep(given[box]), true});
        }
        tieAfterClear(givenBefore, mlBefore, bufferBefore == lastPressBuffer);
      } else {
        untieIfChanged();
      }
      stepped(bufferBefore, additionBefore, shownBefore, clear);
      checkScreen("step " + std::to_string(step));
      continue;
    }
    const bool add = again ? screenButton == "Command26" : !calculateAfterAdd && rng() % 2;
    const char* button = add ? "Command26" : "Command23";
    const std::vector<std::string> before = screen(t);
    const std::size_t said = t.messages().size();
    // After an Add, Calculate has the buffer's own ionic strength and
    // capacity to show: it is no press of the same result.
    const bool unchanged = haveResult && bufferGivens() == resultBuffer &&
                           (add ? additionGivens() == resultAddition : !resultAdded);
    t.click(button);
    ++presses;
    lastPressBuffer = bufferGivens();
    lastPressAddition = additionGivens();
    const bool refused = t.messages().size() > said;
    const std::string where = "step " + std::to_string(step);
    if (refused && unchanged) {
      ++stood;
      EXPECT_EQ(screen(t), before) << where;
      continue;
    }
    haveResult = !refused;
    screenButton = refused ? "" : button;
    justPressed = true;
    // What this press made from the stocks, standing even beside a
    // message that came after it: the mix where both stock volumes and no
    // composition are given, else the stock volumes it worked out.
    stockMade.clear();
    {
      if (!given["Text30"].empty() && !given["Text31"].empty() && given["Text36"].empty() &&
          given["Text37"].empty() && !t.text("Text36").isEmpty()) {
        stockMade = {"Text36", "Text37", "Text34"};
        if (given["Text33"].empty()) stockMade.insert("Text33");
      } else {
        for (const char* box : {"Text30", "Text31"})
          if (given[box].empty() && !t.text(box).isEmpty()) stockMade.insert(box);
      }
    }
    Tab window;
    for (const Action& a : history) apply(window, a);
    pressLikeT(window, button);
    ++fresh;
    if (!refused && window.messages().size() == 1 &&
        window.messages()[0] == twiceMessage("eng", add)) {
      // A clear left texts the program wrote (stock volumes and the
      // composition they make, rounded): they agree at the digits they
      // were written with, which the same texts typed in a fresh window,
      // where each is the value itself, need not. Here they agree so
      // rounded, and the composition is the buffer: a fresh window with
      // the stock volumes left out shows it.
      const auto number = [&](const char* box) { return t.text(box).toDouble(); };
      const auto makes = [&](const char* stock, const char* volume, const char* final) {
        const double s = QString::fromStdString(given[stock]).toDouble();
        const double dv = halfDigit(t.text(volume)), dV = halfDigit(t.text("Text34"));
        const double lo = s * (number(volume) - dv) / (number("Text34") + dV);
        const double hi = s * (number(volume) + dv) / (number("Text34") - dV);
        const double c = number(final), dc = halfDigit(t.text(final));
        return lo <= (c + dc) * (1 + 1e-9) && hi * (1 + 1e-9) >= c - dc;
      };
      EXPECT_TRUE(makes("Text26", "Text30", "Text36") && makes("Text32", "Text31", "Text37"))
          << where;
      Tab composition;
      for (const Action& a : history) apply(composition, a);
      composition.set("Text30", "");
      composition.set("Text31", "");
      pressLikeT(composition, button);
      EXPECT_TRUE(composition.messages().empty()) << where;
      std::vector<std::string> expected = screen(composition), got = screen(t);
      expected[0] = got[0];  // the stock volumes, left as they were
      expected[1] = got[1];
      EXPECT_EQ(got, expected) << where;
      ++judgedAtDigits;
    } else {
      EXPECT_EQ(screen(t), screen(window)) << where;
      ASSERT_EQ(refused, !window.messages().empty()) << where;
    }
    if (refused) {
      EXPECT_EQ(t.messages().back(), window.messages().back()) << where;
      continue;
    }
    resultAdded = add;
    if (!add) phBuffer = given["Text35"].empty() ? bufferGivens() : "";
    resultBuffer = bufferGivens();
    resultAddition = additionGivens();
    if (!add || t.selected("forzaIonica")) continue;
    // The buffer the givens describe: the pH and total typed, else the
    // composition as the boxes show it (typed, or mixed from the stocks).
    const double k = std::pow(10.0, -QString::fromStdString(given["logr3(1)"]).toDouble());
    const double pH = QString::fromStdString(given["Text35"]).toDouble();
    double total = 0, base = 0;
    if (pH != 0) {
      total = QString::fromStdString(given["Text33"]).toDouble();
      base = balanceBase(total, pH, k);
      // A component alone, or near it, is the tab's rounding to judge.
      if (base < 0.01 * total || base > 0.99 * total) continue;
    } else {
      base = t.text("Text37").toDouble();
      total = t.text("Text36").toDouble() + base;
    }
    const double added = QString::fromStdString(given["Text42"]).toDouble();
    const double counterIon = base + (t.selected("strongB") ? added : -added);
    EXPECT_NEAR(t.text("Text43").toDouble(), balancedPh(total, counterIon, k), 6e-6) << where;
    ++balanced;
  }
  EXPECT_GT(presses, 25);
  EXPECT_GT(fresh, 20);
  EXPECT_GT(stood, 0);
  EXPECT_GT(balanced, 3);
  EXPECT_GT(checkedSteps, 60);
  EXPECT_GT(amountsAfterAdd, 3);
  EXPECT_GT(amountsAfterCalculate, 2);
  EXPECT_GT(calculatesAfterAdd, 3);
  EXPECT_GT(clearsAfterStocks, 3);
  EXPECT_GT(emptied, 3);
  EXPECT_GT(stockEditsAfterClear, 2);
  EXPECT_GT(untied, 1);
  EXPECT_LT(judgedAtDigits, fresh / 10);
}

// A volume the user typed comes back as typed when its unit does: each
// change of unit wrote the volume again from the text before it, so a
// stock volume of "0.0125" L came back from 12.5 mL as "0.013". A volume
// the program worked out follows the unit's own format.
TEST(BufferTab, TypedVolumesComeBackAsTypedAcrossUnits) {
  Tab t;
  t.type("logr3(1)", "4.75");
  enter(t, "Text34", "0.250");
  t.type("Text30", "0.0125");
  t.click("Option6");
  EXPECT_EQ(t.text("Text34"), "250.0");
  EXPECT_EQ(t.text("Text30"), "12.5");
  t.click("Option5");
  EXPECT_EQ(t.text("Text34"), "0.250");
  EXPECT_EQ(t.text("Text30"), "0.0125");
  // Typed in mL, back as typed in mL.
  t.click("Option6");
  enter(t, "Text31", "7.50");
  t.click("Option5");
  EXPECT_EQ(t.text("Text31"), "7.500e-03");
  t.click("Option6");
  EXPECT_EQ(t.text("Text31"), "7.50");
  // The same volume in either unit is the same given: a second Add in the
  // other unit adds to the same buffer.
  t.click("Option5");
  t.type("Text35", "5");
  t.type("Text33", "0.2");
  t.type("Text42", "0.01");
  t.set("Text30", "");
  t.set("Text31", "");
  t.type("Text26", "1");
  t.type("Text32", "1");
  t.click("Command26");
  ASSERT_TRUE(t.messages().empty());
  EXPECT_EQ(t.text("Text30"), "0.018");
  t.click("Option6");
  EXPECT_EQ(t.text("Text30"), "18.0");
  EXPECT_EQ(t.text("Text34"), "250.0");
  t.click("Command26");
  EXPECT_TRUE(t.messages().empty());
  EXPECT_EQ(t.text("Text34"), "250.0");
  t.click("Option5");
  EXPECT_EQ(t.text("Text34"), "0.250");
}

}  // namespace

namespace {

// What the screen shows is what the next press reads, at every moment: a
// result leaves its box the moment one of its givens changes, a press
// never writes over a box the user typed, and where the givens describe
// the buffer twice the press says so in its own words and changes
// nothing.
// pK 4.75 and a buffer given by its pH and total, with stocks of 1 M.
void typePhBuffer(Tab& t, const char* pH, const char* total, bool stocks) {
  t.type("logr3(1)", "4.75");
  t.type("Text35", pH);
  t.type("Text33", total);
  if (!stocks) return;
  t.type("Text26", "1");
  t.type("Text32", "1");
}

const char* const kShown[] = {"Text26", "Text30", "Text31", "Text32", "Text33", "Text34",
                              "Text35", "Text36", "Text37", "Text38", "Text39", "Text40",
                              "Text43"};
std::map<std::string, QString> shownBoxes(Tab& t) {
  std::map<std::string, QString> s;
  for (const char* box : kShown) s[box] = t.text(box);
  return s;
}

QString twiceMessage(const std::string& language, bool add) {
  if (!add)
    return QString::fromUtf8(language == "eng"
                                 ? "Nothing to calculate. Leave blank A) Buffer composition or B) "
                                   "pH and total buffer concentration"
                                 : "Non ci sono calcoli da eseguire. Lascia vuoto A) la "
                                   "composizione del Tampone o B) il pH e la concentrazione "
                                   "totale del Tampone");
  return QString::fromUtf8(
      language == "eng"
          ? "Nothing to add to: the values entered describe two Buffers. Leave blank A) Buffer "
            "composition to add to the pH and total buffer concentration, or B) pH and total "
            "buffer concentration to add to the composition"
          : "Niente a cui aggiungere: i valori inseriti descrivono due Tamponi. Lascia vuoto A) "
            "la composizione del Tampone per aggiungere al pH e alla concentrazione totale, o "
            "B) il pH e la concentrazione totale del Tampone per aggiungere alla composizione");
}

// Givens that describe the buffer twice, reached the ways a user reaches
// them: the screen right after the edit shows no result of other givens,
// and each press names the conflict and changes nothing.
struct TwiceCase {
  const char* name;
  std::vector<std::pair<const char*, const char*>> before;  // then Calculate
  std::vector<std::pair<const char*, const char*>> edits;   // then each press
  std::map<std::string, const char*> screen;                // after the edits
};
const TwiceCase kTwice[] = {
    // One half of a worked-out composition typed over: the other half of
    // it leaves at once.
    {"half_typed_over_composition",
     {{"Text35", "5"}, {"Text33", "0.2"}},
     {{"Text36", "0.1"}},
     {{"Text35", "5"}, {"Text33", "0.2"}, {"Text36", "0.1"}, {"Text37", ""}, {"Text39", ""}}},
    {"other_half_typed_over",
     {{"Text35", "5"}, {"Text33", "0.2"}},
     {{"Text37", "0.1"}},
     {{"Text35", "5"}, {"Text36", ""}, {"Text37", "0.1"}, {"Text40", ""}}},
    // Stock volumes typed over worked-out ones, in millilitres (one alone
    // is named as such).
    {"stock_volume_typed_over",
     {{"Option6", nullptr}, {"Text35", "5"}, {"Text33", "0.2"}, {"Text26", "1"}, {"Text32", "1"}},
     {{"Text30", "50"}, {"Text31", "50"}},
     {{"Text30", "50"}, {"Text31", "50"}, {"Text36", ""}, {"Text37", ""}, {"Text34", "1000.0"}}},
    // A pH typed beside a composition: Add says what to leave blank.
    {"ph_beside_composition",
     {{"Text36", "0.1"}, {"Text37", "0.1"}},
     {{"Text35", "4.75"}},
     {{"Text35", "4.75"}, {"Text33", ""}, {"Text36", "0.1"}, {"Text37", "0.1"}}},
    // A typed total beside a composition whose total differs.
    {"other_total_beside_composition",
     {{"Text36", "0.1"}, {"Text37", "0.1"}},
     {{"Text33", "0.5"}},
     {{"Text33", "0.5"}, {"Text35", ""}, {"Text39", ""}}},
    // Stock volumes typed beside a typed composition they do not make:
    // the user's own "0.1" is 0.1, not anything that rounds to it, however
    // few its digits.
    {"stocks_beside_composition",
     {{"Text36", "0.1"}, {"Text37", "0.1"}},
     {{"Text26", "1"}, {"Text32", "1"}, {"Text30", "0.05"}, {"Text31", "0.05"}},
     {{"Text33", ""}, {"Text35", ""}, {"Text36", "0.1"}}},
    {"stocks_beside_composition_of_three_digits",
     {{"Text36", "0.100"}, {"Text37", "0.100"}},
     {{"Text26", "1"}, {"Text32", "1"}, {"Text30", "0.05"}, {"Text31", "0.05"}},
     {{"Text33", ""}, {"Text35", ""}, {"Text36", "0.100"}}},
    // Nor is a typed final volume "0.1" L anything from 0.05 to 0.15: 5 mL
    // of 1 M stocks in it make 0.05 M, not the 0.08 typed.
    {"stocks_beside_composition_in_a_short_volume",
     {{"Text34", "0.1"}, {"Text36", "0.08"}, {"Text37", "0.08"}},
     {{"Text26", "1"}, {"Text32", "1"}, {"Text30", "0.005"}, {"Text31", "0.005"}},
     {{"Text33", ""}, {"Text35", ""}, {"Text36", "0.08"}}},
    // A typed half beside a pH and total, with nothing worked out before.
    {"half_beside_ph_and_total",
     {{"Text35", "4.75"}, {"Text33", "0.2"}},
     {{"Text36", "0.05"}},
     {{"Text36", "0.05"}, {"Text37", ""}}},
};
class BufferTwice : public testing::TestWithParam<std::tuple<TwiceCase, const char*>> {};
TEST_P(BufferTwice, EachPressNamesTheConflictAndChangesNothing) {
  const auto& [p, language] = GetParam();
  for (const char* button : {"Command23", "Command26"}) {
    Tab t(language);
    t.type("logr3(1)", "4.75");
    t.type("Text42", "0.01");
    const auto apply = [&](const std::vector<std::pair<const char*, const char*>>& edits) {
      for (const auto& [box, value] : edits) {
        if (value)
          enter(t, box, value);
        else
          t.click(box);
      }
    };
    apply(p.before);
    t.click("Command23");
    ASSERT_TRUE(t.messages().empty()) << p.name;
    apply(p.edits);
    for (const auto& [box, text] : p.screen) EXPECT_EQ(t.text(box.c_str()), text) << box;
    for (const char* box : {"Text38", "Text39", "Text40", "Text43"})
      EXPECT_EQ(t.text(box), "") << box;
    const auto before = shownBoxes(t);
    t.click(button);
    ASSERT_EQ(t.messages().size(), 1u) << button;
    EXPECT_EQ(t.messages()[0], twiceMessage(language, std::string(button) == "Command26"))
        << button;
    EXPECT_EQ(shownBoxes(t), before) << button;
  }
}
INSTANTIATE_TEST_SUITE_P(Table, BufferTwice,
                         testing::Combine(testing::ValuesIn(kTwice), testing::Values("eng", "ita")),
                         caseAndLanguage);

// A result leaves its box the moment any of its givens changes, whichever
// it is; a change of unit converts it. The amount to add and its kind are
// givens of the addition alone: they take away the new pH and the ionic
// strength and capacity of the buffer with the amount in it, and the
// buffer's composition stands.
struct LeavesCase {
  const char* name;
  const char* control;
  const char* value;  // nullptr: a click
  bool additionOnly = false;
};
const LeavesCase kLeaves[] = {
    {"total", "Text33", "0.1"},
    {"ph", "Text35", "4.5"},
    {"ph_emptied", "Text35", ""},
    {"volume", "Text34", "2"},
    {"stock", "Text26", "0.5"},
    {"amount", "Text42", "0.02", true},
    {"amount_emptied", "Text42", "", true},
    {"pk", "logr3(1)", "4.5"},
    {"mantissa", "kappa(1)", "2"},
    {"type", "dip", nullptr},
    {"pair", "kappa2", nullptr},
    {"base", "BufferB", nullptr},
    {"activity", "forzaIonica", nullptr},
    {"davies", "Text23", "0.5"},
    {"set_ionic_strength", "Text41", "0.5"},
    {"strong_base", "strongB", nullptr, true},
};
class BufferResultsLeave : public testing::TestWithParam<LeavesCase> {};
TEST_P(BufferResultsLeave, TheMomentAGivenChanges) {
  const auto& p = GetParam();
  Tab t;
  typePhBuffer(t, "5", "0.2", true);
  t.type("Text42", "0.01");
  t.click("Command26");
  ASSERT_TRUE(t.messages().empty());
  ASSERT_EQ(t.text("Text36"), "0.072");
  ASSERT_NE(t.text("Text43"), "");
  const auto before = shownBoxes(t);
  // Set as a paste or another handler would, so that a disabled box (the
  // set ionic strength with activities off) changes too.
  if (p.value)
    t.set(p.control, p.value);
  else
    t.click(p.control);
  for (const char* box : {"Text30", "Text31", "Text36", "Text37"}) {
    if (std::string(box) != p.control) {
      EXPECT_EQ(t.text(box), p.additionOnly ? before.at(box) : QString()) << box;
    }
  }
  for (const char* box : {"Text38", "Text39", "Text40", "Text43"})
    EXPECT_EQ(t.text(box), "") << box;
  // The givens stay as the user left them.
  if (std::string(p.control) != "Text35") {
    EXPECT_EQ(t.text("Text35"), "5");
  }
  if (std::string(p.control) != "Text33") {
    EXPECT_EQ(t.text("Text33"), "0.2");
  }
}
INSTANTIATE_TEST_SUITE_P(Table, BufferResultsLeave, testing::ValuesIn(kLeaves),
                         [](const auto& i) { return std::string(i.param.name); });

// pK 4.75, pH 4.75, C 0.2 worked out by Calculate: typing an amount to
// add, or choosing its kind, takes nothing away, and a second Calculate
// has nothing to calculate. After an Add, a new amount takes away only
// what the addition gave; a Calculate then shows the buffer's own
// ionic strength and capacity again, as a fresh window's Calculate does.
struct AmountCase {
  const char* name;
  bool activity;
  const char* acid;  // the composition of the pH and total
  const char* base;
  std::map<std::string, const char*> added;  // 0.01 of strong acid added
};
const AmountCase kAmounts[] = {
    {"ideal",
     false,
     "0.100",
     "0.100",
     {{"Text43", "4.66288"}, {"Text39", "0.11403"}, {"Text40", "99.01%"}}},
    {"activities", true, "0.087", "0.113", {{"Text38", "0.10269"}, {"Text43", "4.66545"}}},
};
class BufferAmountToAdd : public testing::TestWithParam<std::tuple<AmountCase, const char*>> {};
TEST_P(BufferAmountToAdd, TakesAwayOnlyWhatTheAdditionGave) {
  // Not a structured binding: clang 14 lets no lambda capture one.
  const AmountCase& p = std::get<0>(GetParam());
  const char* const language = std::get<1>(GetParam());
  const auto given = [&](Tab& t, const char* amount, bool strongBase) {
    typePhBuffer(t, "4.75", "0.2", false);
    if (p.activity) t.click("forzaIonica");
    enter(t, "Text42", amount);
    if (strongBase) t.click("strongB");
  };
  Tab t(language);
  given(t, "", false);
  t.click("Command23");
  ASSERT_TRUE(t.messages().empty());
  EXPECT_EQ(t.text("Text36"), p.acid);
  EXPECT_EQ(t.text("Text37"), p.base);
  const auto calculated = shownBoxes(t);
  EXPECT_NE(calculated.at("Text39"), "");
  EXPECT_EQ(calculated.at("Text38").isEmpty(), !p.activity);
  // Calculate read neither the amount nor its kind.
  t.type("Text42", "0.01");
  EXPECT_EQ(shownBoxes(t), calculated);
  t.click("strongB");
  t.click("strongA");
  EXPECT_EQ(shownBoxes(t), calculated);
  t.click("Command23");
  ASSERT_EQ(t.messages().size(), 1u);
  EXPECT_EQ(t.messages()[0], twiceMessage(language, false));
  EXPECT_EQ(shownBoxes(t), calculated);
  // Add reads them.
  t.click("Command26");
  ASSERT_EQ(t.messages().size(), 1u);
  for (const auto& [box, text] : p.added) EXPECT_EQ(t.text(box.c_str()), text) << box;
  EXPECT_EQ(t.text("Text36"), p.acid);
  EXPECT_EQ(t.text("Text37"), p.base);
  const auto added = shownBoxes(t);
  for (const auto& change : {std::pair<const char*, const char*>{"Text42", "0.02"},
                             std::pair<const char*, const char*>{"strongB", nullptr}}) {
    if (change.second)
      enter(t, change.first, change.second);
    else
      t.click(change.first);
    for (const auto& [box, text] : shownBoxes(t))
      if (box == "Text38" || box == "Text39" || box == "Text40" || box == "Text43")
        EXPECT_EQ(text, "") << change.first << " " << box;
      else
        EXPECT_EQ(text, added.at(box)) << change.first << " " << box;
  }
  // The capacity of the buffer itself comes back with Calculate, as a
  // fresh window shows it.
  t.click("Command23");
  EXPECT_EQ(t.messages().size(), 1u);
  EXPECT_EQ(shownBoxes(t), calculated);
  Tab window(language);
  given(window, "0.02", true);
  window.click("Command23");
  EXPECT_TRUE(window.messages().empty());
  EXPECT_EQ(shownBoxes(window), calculated);
  // And the addition of the new amount and kind with Add.
  t.click("Command26");
  window.click("Command26");
  EXPECT_EQ(t.messages().size(), 1u);
  EXPECT_EQ(shownBoxes(t), shownBoxes(window));
  EXPECT_NE(t.text("Text43"), added.at("Text43"));
}
INSTANTIATE_TEST_SUITE_P(Table, BufferAmountToAdd,
                         testing::Combine(testing::ValuesIn(kAmounts),
                                          testing::Values("eng", "ita")),
                         caseAndLanguage);

TEST(BufferResultsLeave, AUnitChangeConvertsThem) {
  Tab t;
  typePhBuffer(t, "5", "0.2", true);
  t.click("Command23");
  ASSERT_EQ(t.text("Text30"), "0.072");
  t.click("Option6");
  EXPECT_EQ(t.text("Text30"), "72.0");
  EXPECT_EQ(t.text("Text36"), "0.072");
  EXPECT_EQ(t.text("Text34"), "1000.0");
  EXPECT_NE(t.text("Text39"), "");
}

// What a clear button leaves is the user's: after "< Clear" the
// composition shown is the buffer (Add adds to it, Calculate gives its
// pH), after "Clear ^" the pH and total shown are. pK 4.75, without
// activities, against a charge balance worked out here.
TEST(BufferClearButtons, LeaveTheBufferTheNextPressReads) {
  const double k = std::pow(10.0, -4.75);
  for (const char* press : {"Command26", "Command23"}) {
    Tab t;
    typePhBuffer(t, "4.75", "0.2", false);
    t.click("Command23");
    ASSERT_EQ(t.text("Text36"), "0.100");
    t.click("Command25");
    EXPECT_EQ(t.text("Text36"), "0.100");
    EXPECT_EQ(t.text("Text37"), "0.100");
    for (const char* box : {"Text33", "Text35", "Text38", "Text39", "Text40", "Text43"})
      EXPECT_EQ(t.text(box), "") << box;
    t.type("Text42", "0.01");
    EXPECT_EQ(t.text("Text36"), "0.100");
    t.click(press);
    ASSERT_TRUE(t.messages().empty()) << press;
    EXPECT_EQ(t.text("Text36"), "0.100");
    EXPECT_EQ(t.text("Text37"), "0.100");
    EXPECT_EQ(t.text("Text33"), "0.200");
    if (std::string(press) == "Command26") {
      EXPECT_EQ(t.text("Text43"), "4.66304");
      EXPECT_NEAR(t.text("Text43").toDouble(), balancedPh(0.2, 0.09, k), 6e-6);
    } else {
      EXPECT_EQ(t.text("Text35"), "4.75015");
    }
  }
  // "Clear ^" after a composition: its pH and total are the buffer.
  for (const char* press : {"Command26", "Command23"}) {
    Tab t;
    t.type("logr3(1)", "4.75");
    t.type("Text36", "0.05");
    t.type("Text37", "0.15");
    t.type("Text42", "0.01");
    t.click("Command23");
    const QString pH = t.text("Text35");
    ASSERT_FALSE(pH.isEmpty());
    t.click("Command24");
    EXPECT_EQ(t.text("Text35"), pH);
    EXPECT_EQ(t.text("Text33"), "0.200");
    for (const char* box : {"Text36", "Text37", "Text38", "Text39", "Text40", "Text43"})
      EXPECT_EQ(t.text(box), "") << box;
    t.click(press);
    ASSERT_TRUE(t.messages().empty()) << press;
    EXPECT_EQ(t.text("Text35"), pH);
    EXPECT_EQ(t.text("Text33"), "0.200");
    const double base = balanceBase(0.2, pH.toDouble(), k);
    EXPECT_NEAR(t.text("Text37").toDouble(), base, 0.0005);
    if (std::string(press) == "Command26") {
      EXPECT_NEAR(t.text("Text43").toDouble(), balancedPh(0.2, base - 0.01, k), 6e-6);
    }
  }
}

// A dilute polyprotic buffer at an ampholyte's pH keeps its small
// component, and Add computes on it: tetraprotic pK 2, 4, 6, 8, pair
// H2A2-/HA3-, pH 7, at totals down to 1e-307 mol/L.
TEST(BufferDiluteAmpholyte, ShowsTheBalancesCompositionAndAdds) {
  struct Case {
    const char* total;
    const char* acid;
    const char* base;
  };
  for (const Case& c : {Case{"1e-8", "1.667e-12", "9.998e-09"},
                        Case{"1e-100", "1.667e-104", "9.998e-101"},
                        Case{"1e-307", "1.667e-311", "9.998e-308"}}) {
    Tab t;
    t.click("tetrap");
    const char* const pks[] = {"2", "4", "6", "8"};
    for (int j = 0; j < 4; ++j) t.type(("logr3(" + std::to_string(j + 1) + ")").c_str(), pks[j]);
    t.click("kappa3");
    t.type("Text35", "7");
    t.type("Text33", c.total);
    t.click("Command23");
    ASSERT_TRUE(t.messages().empty()) << c.total;
    EXPECT_EQ(t.text("Text36"), c.acid) << c.total;
    EXPECT_EQ(t.text("Text37"), c.base) << c.total;
    if (std::string(c.total) != "1e-8") continue;
    t.type("Text42", "1e-9");
    t.click("Command26");
    ASSERT_TRUE(t.messages().empty());
    EXPECT_EQ(t.text("Text43"), "6.99785");
  }
}

}  // namespace

namespace {

// "< Clear" after a composition worked out with its stock volumes: the
// stock volumes make that composition in the final volume, so they agree
// with it, and Add adds to the composition shown. Stock volumes that make
// another composition describe a second buffer.
TEST(BufferClearButtons, StockVolumesThatMakeTheCompositionAgreeWithIt) {
  for (const char* language : {"eng", "ita"}) {
    Tab t(language);
    typePhBuffer(t, "4.75", "0.2", true);
    t.click("Command23");
    ASSERT_EQ(t.text("Text30"), "0.100");
    t.click("Command25");
    t.type("Text42", "0.01");
    t.click("Command26");
    ASSERT_TRUE(t.messages().empty()) << language;
    EXPECT_EQ(t.text("Text43"), "4.66304");
    EXPECT_EQ(t.text("Text30"), "0.100");
    EXPECT_EQ(t.text("Text34"), "1");
    enter(t, "Text30", "0.2");
    const auto before = shownBoxes(t);
    t.click("Command26");
    ASSERT_EQ(t.messages().size(), 1u);
    EXPECT_EQ(t.messages()[0], twiceMessage(language, true));
    EXPECT_EQ(shownBoxes(t), before);
  }
}

}  // namespace

namespace {

// An independent model of a monoprotic pair (pK 4.75) as the tab
// computes it: the charge balance [H+] + [Na+] = [OH-] + C K/(K + [H+]),
// with K = Ka/gamma and gamma from the Davies equation (A 0.509, B 1,
// C 0.3) at the ionic strength the species give, C K/(K + [H+]) +
// ([H+] + [OH-])/2, found here by iterating to its fixed point.
constexpr double kPk = 4.75;
double daviesGamma(double i) {
  const double r = std::sqrt(i);
  return std::pow(10.0, -0.509 * (r / (1 + r) - 0.3 * i));
}
double speciesIonic(double total, double k, double h) {
  return total * k / (k + h) + (h + 1e-14 / h) / 2;
}
struct Equilibrium {
  double pH = 0, ionic = 0, base = 0;
};
// The pH of `total` mol/L of the pair with `counterIon` mol/L of cation.
Equilibrium phOf(double total, double counterIon, bool activities) {
  const double ka = std::pow(10.0, -kPk);
  Equilibrium e;
  double k = ka;
  for (int i = 0; i < (activities ? 200 : 1); ++i) {
    e.pH = balancedPh(total, counterIon, k);
    if (!activities) break;
    e.ionic = speciesIonic(total, k, std::pow(10.0, -e.pH));
    k = ka / daviesGamma(e.ionic);
  }
  return e;
}
// The conjugated base of `total` mol/L of the pair at `pH`.
Equilibrium baseAt(double pH, double total, bool activities) {
  const double ka = std::pow(10.0, -kPk), h = std::pow(10.0, -pH);
  Equilibrium e;
  e.pH = pH;
  double k = ka;
  for (int i = 0; i < (activities ? 200 : 1); ++i) {
    if (activities) {
      e.ionic = speciesIonic(total, k, h);
      k = ka / daviesGamma(e.ionic);
    }
  }
  e.base = total * k / (k + h) + 1e-14 / h - h;
  return e;
}

// What a user does after a Calculate with stock solutions: "< Clear" or
// "Clear ^", then Add or Calculate, in litres and in millilitres, with
// and without activities. Stock volumes worked out for a composition
// were compared with it as texts rounded otherwise (72.000 against
// "71.997"), and the screen, all of it the program's own consistent
// result, was refused as two buffers. Each press is held to the charge
// balance above.
struct StockFlow {
  const char* name;
  bool millilitres;
  const char* volume;  // typed into Text34, in the unit chosen
  const char* stock;   // both stocks, mol/L
  const char* pH;
  const char* total;
  const char* clear;  // Command25 "< Clear" or Command24 "Clear ^"
  bool activities;
};
const StockFlow kStockFlows[] = {
    {"ml_1M_clear_composition", true, "1000", "1", "5", "0.2", "Command25", false},
    {"l_7M_clear_composition", false, "0.25", "7", "4.9", "0.3", "Command25", false},
    {"ml_7M_clear_composition_activities", true, "250", "7", "4.9", "0.3", "Command25", true},
    {"l_1M_clear_stocks", false, "1", "1", "5", "0.2", "Command24", false},
    {"ml_1M_clear_stocks_activities", true, "100", "1", "5.5", "0.2", "Command24", true},
    {"l_3M_clear_composition_activities", false, "0.5", "3", "4.4", "0.15", "Command25", true},
};
class BufferStockFlows : public testing::TestWithParam<StockFlow> {};
TEST_P(BufferStockFlows, EveryPressAfterAClearWorks) {
  const auto& p = GetParam();
  for (const char* press : {"Command26", "Command23"}) {
    Tab t;
    t.type("logr3(1)", "4.75");
    if (p.millilitres) t.click("Option6");
    enter(t, "Text34", p.volume);
    t.type("Text26", p.stock);
    t.type("Text32", p.stock);
    t.type("Text35", p.pH);
    t.type("Text33", p.total);
    if (p.activities) t.click("forzaIonica");
    t.click("Command23");
    ASSERT_TRUE(t.messages().empty()) << press;
    ASSERT_NE(t.text("Text30"), "");
    ASSERT_NE(t.text("Text31"), "");
    t.click(p.clear);
    t.type("Text42", "0.01");
    t.click(press);
    ASSERT_TRUE(t.messages().empty())
        << press << " " << t.messages().back().toStdString();
    const bool add = std::string(press) == "Command26";
    const std::string where = press;
    if (std::string(p.clear) == "Command25") {
      // The composition shown is the buffer.
      const double acid = t.text("Text36").toDouble(), base = t.text("Text37").toDouble();
      if (add) {
        const Equilibrium e = phOf(acid + base, base - 0.01, p.activities);
        EXPECT_NEAR(t.text("Text43").toDouble(), e.pH, 6e-6) << where;
        if (p.activities) {
          EXPECT_NEAR(t.text("Text38").toDouble(), e.ionic, 6e-6) << where;
        }
        EXPECT_EQ(t.text("Text35"), "") << where;
      } else {
        const Equilibrium e = phOf(acid + base, base, p.activities);
        EXPECT_NEAR(t.text("Text35").toDouble(), e.pH, 6e-6) << where;
        if (p.activities) {
          EXPECT_NEAR(t.text("Text38").toDouble(), e.ionic, 6e-6) << where;
        }
      }
      continue;
    }
    // The pH and total shown are the buffer.
    const double total = QString::fromUtf8(p.total).toDouble();
    const Equilibrium own = baseAt(QString::fromUtf8(p.pH).toDouble(), total, p.activities);
    EXPECT_NEAR(t.text("Text37").toDouble(), own.base, 0.0005) << where;
    if (add) {
      const Equilibrium e = phOf(total, own.base - 0.01, p.activities);
      EXPECT_NEAR(t.text("Text43").toDouble(), e.pH, 6e-6) << where;
    } else if (p.activities) {
      EXPECT_NEAR(t.text("Text38").toDouble(), own.ionic, 6e-6) << where;
    }
  }
}
INSTANTIATE_TEST_SUITE_P(Table, BufferStockFlows, testing::ValuesIn(kStockFlows),
                         [](const auto& i) { return std::string(i.param.name); });

// Add writes no pH into the pH box; Calculate after it, with nothing
// else changed, shows the buffer's own pH, ionic strength and capacity,
// as a fresh window's Calculate does. Beside the new pH, the ionic
// strength and capacity boxes say that they hold the buffer after the
// addition.
TEST(BufferCalculateAfterAdd, ShowsTheBuffersOwnResults) {
  for (const char* language : {"eng", "ita"})
    for (const bool activities : {false, true})
      for (const bool fromPh : {false, true}) {
        const auto givens = [&](Tab& tab) {
          tab.type("logr3(1)", "4.75");
          if (fromPh) {
            tab.type("Text35", "4.75");
            tab.type("Text33", "0.2");
          } else {
            tab.type("Text36", "0.1");
            tab.type("Text37", "0.1");
          }
          if (activities) tab.click("forzaIonica");
          tab.type("Text42", "0.01");
        };
        const std::string where = std::string(language) + (activities ? " activities" : "") +
                                  (fromPh ? " from pH" : " composition");
        Tab t(language);
        givens(t);
        t.click("Command26");
        ASSERT_TRUE(t.messages().empty()) << where;
        EXPECT_EQ(t.text("Text35"), fromPh ? "4.75" : "") << where;
        const double base = fromPh ? baseAt(4.75, 0.2, activities).base : 0.1;
        const Equilibrium added = phOf(0.2, base - 0.01, activities);
        EXPECT_NEAR(t.text("Text43").toDouble(), added.pH, 6e-6) << where;
        const QString tip = t.app.control(F, "Text38")->toolTip();
        if (activities) {
          EXPECT_NEAR(t.text("Text38").toDouble(), added.ionic, 6e-6) << where;
          EXPECT_EQ(tip, std::string(language) == "eng"
                             ? QStringLiteral("Ionic strength after the addition, at the new pH")
                             : QStringLiteral("Forza ionica dopo l'aggiunta, al nuovo pH"))
              << where;
        }
        EXPECT_FALSE(t.app.control(F, "Text39")->toolTip().isEmpty()) << where;
        if (!fromPh && !activities) {
          EXPECT_EQ(t.text("Text43"), "4.66304");
        }
        if (!fromPh && activities) {
          EXPECT_EQ(t.text("Text38"), "0.09004");
          EXPECT_EQ(t.text("Text43"), "4.55936");
        }
        t.click("Command23");
        ASSERT_TRUE(t.messages().empty()) << where;
        Tab fresh(language);
        givens(fresh);
        fresh.click("Command23");
        EXPECT_EQ(shownBoxes(t), shownBoxes(fresh)) << where;
        for (const char* box : {"Text38", "Text39", "Text40"})
          EXPECT_TRUE(t.app.control(F, box)->toolTip().isEmpty()) << where << " " << box;
        if (!fromPh) {
          const Equilibrium own = phOf(0.2, 0.1, activities);
          EXPECT_NEAR(t.text("Text35").toDouble(), own.pH, 6e-6) << where;
          EXPECT_EQ(t.text("Text35"), activities ? "4.64317" : "4.75015");
          EXPECT_EQ(t.text("Text39"), activities ? "0.11518" : "0.11517");
          EXPECT_EQ(t.text("Text40"), "100.00%");
          if (activities) {
            EXPECT_EQ(t.text("Text38"), "0.10003");
          }
        }
        // A second Calculate finds nothing to calculate and changes nothing.
        const auto before = shownBoxes(t);
        t.click("Command23");
        ASSERT_EQ(t.messages().size(), 1u) << where;
        EXPECT_EQ(shownBoxes(t), before) << where;
      }
}

// Emptying a box a press wrote takes that press's results away, as a
// changed given does: no stock volume stands alone beside the composition
// and capacity, no capacity beside an emptied pH. The next Calculate then
// shows the whole result again.
TEST(BufferEmptiedResult, TakesItsPressAway) {
  for (const bool fromPh : {true, false})
    for (const char* emptied : fromPh ? std::vector<const char*>{"Text30", "Text31", "Text36",
                                                                 "Text37"}
                                      : std::vector<const char*>{"Text33", "Text35"}) {
      const auto givens = [&](Tab& tab) {
        tab.type("logr3(1)", "4.75");
        if (fromPh) {
          tab.type("Text35", "5");
          tab.type("Text33", "0.2");
          tab.type("Text26", "1");
          tab.type("Text32", "1");
        } else {
          tab.type("Text36", "0.05");
          tab.type("Text37", "0.15");
        }
      };
      Tab t;
      givens(t);
      t.click("Command23");
      ASSERT_TRUE(t.messages().empty());
      ASSERT_NE(t.text(emptied), "");
      const auto first = shownBoxes(t);
      const std::string where = std::string(fromPh ? "from pH " : "composition ") + emptied;
      enter(t, emptied, "");
      Tab fresh;
      givens(fresh);
      EXPECT_EQ(shownBoxes(t), shownBoxes(fresh)) << where;
      t.click("Command23");
      ASSERT_TRUE(t.messages().empty()) << where;
      EXPECT_EQ(shownBoxes(t), first) << where;
    }
}

// A pH and total with stock concentrations whose volumes together exceed
// the final volume: no amount of those stocks makes that buffer in that
// volume. The final volume was raised to their sum while the composition
// stayed that of the volume typed; now the press is refused, naming the
// stock too dilute, and the final volume stays as typed.
struct DiluteFlow {
  const char* name;
  const char* acidStock;
  const char* baseStock;
  const char* english;
  const char* italian;
};
const DiluteFlow kDiluteFlows[] = {
    {"both", "0.1", "0.15",
     "The weak acid and conjugated base solutions are too dilute for this total concentration: "
     "their volumes together would exceed the final volume",
     "Le soluzioni di Acido debole e Base coniugata sono troppo diluite per questa "
     "concentrazione totale: i loro volumi insieme supererebbero il volume finale"},
    {"acid", "0.05", "1",
     "The weak acid solution is too dilute for this total concentration: its volume would "
     "exceed the final volume",
     "La soluzione di Acido debole è troppo diluita per questa concentrazione totale: il suo "
     "volume supererebbe il volume finale"},
    // The issue's case: 0.1 M stocks for 0.2 M in 0.1 L; the base alone
    // would take 0.128 L.
    {"base", "0.1", "0.1",
     "The conjugated base solution is too dilute for this total concentration: its volume would "
     "exceed the final volume",
     "La soluzione di Base coniugata è troppo diluita per questa concentrazione totale: il suo "
     "volume supererebbe il volume finale"},
};
class BufferDiluteStocks : public testing::TestWithParam<DiluteFlow> {};
TEST_P(BufferDiluteStocks, AreRefusedNamingTheStock) {
  const auto& p = GetParam();
  for (const char* language : {"eng", "ita"})
    for (const char* press : {"Command23", "Command26"}) {
      Tab t(language);
      t.type("logr3(1)", "4.75");
      enter(t, "Text34", "0.1");
      t.type("Text26", p.acidStock);
      t.type("Text32", p.baseStock);
      t.type("Text35", "5");
      t.type("Text33", "0.2");
      t.type("Text42", "0.01");
      t.click(press);
      ASSERT_EQ(t.messages().size(), 1u) << language << press;
      EXPECT_EQ(t.messages()[0],
                QString::fromUtf8(std::string(language) == "eng" ? p.english : p.italian));
      EXPECT_EQ(t.text("Text34"), "0.1");
      for (const char* box :
           {"Text30", "Text31", "Text36", "Text37", "Text38", "Text39", "Text40", "Text43"})
        EXPECT_EQ(t.text(box), "") << language << press << box;
    }
}
INSTANTIATE_TEST_SUITE_P(Table, BufferDiluteStocks, testing::ValuesIn(kDiluteFlows),
                         [](const auto& i) { return std::string(i.param.name); });

}  // namespace

namespace {

// A change of unit is only a view of the same volumes. After a Calculate
// with stocks, the unit changed (once, or there and back) and a clear,
// Add and Calculate read the stock volumes at the digits the unit option
// wrote ("8.3" mL beside 0.0415 M in 100.0 mL) and give what the same
// flow gives without the change of unit: the stock volumes were read as
// if shown with three decimals, and the screen was refused as two
// buffers.
struct UnitFlow {
  const char* name;
  bool millilitres;    // the unit of the Calculate
  const char* volume;  // typed into Text34 in that unit
  const char* stock;   // both stocks, mol/L
  const char* pH;
  const char* total;
  const char* clear;   // Command25 "< Clear" or Command24 "Clear ^"
  bool thereAndBack;   // the unit changed twice before the clear
};
const UnitFlow kUnitFlows[] = {
    {"litres_to_ml_clear_ph", false, "0.1", "0.1", "4.9", "0.02", "Command25", false},
    {"litres_to_ml_clear_stocks", false, "0.1", "0.1", "4.9", "0.02", "Command24", false},
    {"ml_to_litres_clear_ph", true, "100", "0.1", "4.9", "0.02", "Command25", false},
    {"litres_there_and_back", false, "0.1", "0.1", "4.9", "0.02", "Command25", true},
    {"ml_there_and_back", true, "250", "7", "5", "0.3", "Command25", true},
    {"litres_to_ml_one_molar", false, "1", "1", "5", "0.2", "Command25", false},
    {"litres_to_ml_exponents", false, "2", "0.5", "4.5", "0.004", "Command25", false},
    {"microlitres_to_ml", false, "0.00004", "0.1", "4.9", "0.02", "Command25", false},
    {"microlitres_to_ml_clear_stocks", false, "0.00004", "0.1", "4.9", "0.02", "Command24", false},
    {"microlitres_there_and_back", false, "0.00004", "0.1", "4.9", "0.02", "Command25", true},
};
class BufferUnitFlows : public testing::TestWithParam<std::tuple<UnitFlow, const char*>> {};
TEST_P(BufferUnitFlows, GiveWhatTheyGiveWithoutTheChange) {
  const auto& [p, language] = GetParam();
  const char* const results[] = {"Text35", "Text38", "Text39", "Text40", "Text43"};
  for (const char* press : {"Command26", "Command23"}) {
    std::map<std::string, QString> shown[2];
    for (const bool change : {false, true}) {
      Tab t(language);
      t.type("logr3(1)", "4.75");
      if (p.millilitres) t.click("Option6");
      enter(t, "Text34", p.volume);
      t.type("Text26", p.stock);
      t.type("Text32", p.stock);
      t.type("Text35", p.pH);
      t.type("Text33", p.total);
      t.click("Command23");
      ASSERT_TRUE(t.messages().empty()) << press;
      const char* other = p.millilitres ? "Option5" : "Option6";
      const char* own = p.millilitres ? "Option6" : "Option5";
      if (change) t.click(other);
      if (change && p.thereAndBack) t.click(own);
      t.click(p.clear);
      t.type("Text42", "0.001");
      t.click(press);
      EXPECT_TRUE(t.messages().empty())
          << press << " " << (t.messages().empty() ? "" : t.messages()[0].toStdString());
      shown[change] = shownBoxes(t);
    }
    for (const char* box : results) EXPECT_EQ(shown[1][box], shown[0][box]) << press << " " << box;
    EXPECT_FALSE(shown[1][std::string(press) == "Command26" ? "Text43" : "Text35"].isEmpty())
        << press;
  }
}
INSTANTIATE_TEST_SUITE_P(Table, BufferUnitFlows,
                         testing::Combine(testing::ValuesIn(kUnitFlows),
                                          testing::Values("eng", "ita")),
                         caseAndLanguage);

// 0.001 M of strong acid added after a change to millilitres and
// "< Clear" gives 4.82406, as without the change.
TEST(BufferUnitFlows, AddAfterAChangeOfUnitAndAClear) {
  Tab t;
  t.type("logr3(1)", "4.75");
  enter(t, "Text34", "0.1");
  t.type("Text26", "0.1");
  t.type("Text32", "0.1");
  t.type("Text35", "4.9");
  t.type("Text33", "0.02");
  t.click("Command23");
  ASSERT_EQ(t.text("Text30"), "8.303e-03");
  t.click("Option6");
  EXPECT_EQ(t.text("Text30"), "8.3");
  t.click("Command25");
  t.type("Text42", "0.001");
  t.click("Command26");
  ASSERT_TRUE(t.messages().empty()) << t.messages()[0].toStdString();
  EXPECT_EQ(t.text("Text43"), "4.82406");
  t.click("Command23");
  EXPECT_TRUE(t.messages().empty());
  EXPECT_FALSE(t.text("Text35").isEmpty());
}

// A final volume below zero is refused as such on the way from a pH,
// whether or not stocks are given: without stocks the room test read it
// as too little room for stocks nobody gave.
TEST(BufferNegativeVolume, IsNamedWithOrWithoutStocks) {
  for (const char* language : {"eng", "ita"})
    for (const bool stocks : {false, true})
      for (const char* press : {"Command23", "Command26"}) {
        Tab t(language);
        t.type("logr3(1)", "4.75");
        enter(t, "Text34", "-1");
        if (stocks) {
          t.type("Text26", "1");
          t.type("Text32", "1");
        }
        t.type("Text35", "5");
        t.type("Text33", "0.2");
        t.type("Text42", "0.01");
        t.click(press);
        const std::string where = std::string(language) + (stocks ? " stocks " : " ") + press;
        ASSERT_EQ(t.messages().size(), 1u) << where;
        EXPECT_EQ(t.messages()[0], std::string(language) == "eng"
                                       ? QStringLiteral("Volumes can not be negative")
                                       : QStringLiteral("I volumi non possono essere negativi"))
            << where;
        for (const char* box :
             {"Text30", "Text31", "Text36", "Text37", "Text38", "Text39", "Text40", "Text43"})
          EXPECT_EQ(t.text(box), "") << where << " " << box;
      }
}

// Stocks of 1e308 M for 20 M in a final volume of 1e308 L take 10 L each:
// the product of the concentration and the volume overflows before the
// division, and the buffer was refused as too dilute. In millilitres the
// same stocks in 1e308 mL take 10 mL each.
TEST(BufferHugeVolume, StockVolumesAreWorkedOut) {
  for (const bool millilitres : {false, true})
    for (const char* press : {"Command23", "Command26"}) {
      Tab t;
      t.type("logr3(1)", "4.75");
      if (millilitres) t.click("Option6");
      t.set("Text34", "1e308");
      t.set("Text26", "1e308");
      t.set("Text32", "1e308");
      t.type("Text35", "4.75");
      t.type("Text33", "20");
      t.type("Text42", "0.01");
      t.click(press);
      const std::string where = std::string(millilitres ? "mL " : "L ") + press;
      ASSERT_TRUE(t.messages().empty()) << where << " " << t.messages()[0].toStdString();
      // Ca = C K/(K + h) - h at pH = pK: 10 M less [H+], each in 10 L
      // (10 mL) of its stock, as 10 M of 1e308 M stock in 1e308 L is.
      const double h = std::pow(10.0, -4.75);
      EXPECT_NEAR(t.text("Text30").toDouble(), 10 + h, 0.0005) << where;
      EXPECT_NEAR(t.text("Text31").toDouble(), 10 - h, 0.0005) << where;
      EXPECT_EQ(t.text("Text34"), "1e308") << where;
    }
}

// After a Calculate that worked out the pH of a composition, Add leaves
// the pH box as the Calculate wrote it: the buffer's pH before the
// addition. Its own results (the new pH, and the ionic strength and
// capacity after the addition, which say so) are a fresh window's Add's;
// a changed amount takes away only those; Calculate after Add shows what
// a fresh window's Calculate shows.
TEST(BufferAddAfterCalculate, LeavesThePhOfTheBuffer) {
  for (const char* language : {"eng", "ita"})
    for (const bool activities : {false, true})
      for (const bool stocks : {false, true})
        for (const bool base : {false, true}) {
          const auto givens = [&](Tab& tab) {
            tab.type("logr3(1)", "4.75");
            if (stocks) {
              tab.type("Text26", "0.1");
              tab.type("Text30", "0.05");
              tab.type("Text32", "0.2");
              tab.type("Text31", "0.04");
            } else {
              tab.type("Text36", "0.1");
              tab.type("Text37", "0.08");
            }
            if (activities) tab.click("forzaIonica");
            if (base) tab.click("strongB");
          };
          const std::string where = std::string(language) + (activities ? " activities" : "") +
                                    (stocks ? " stocks" : " final") + (base ? " base" : " acid");
          Tab t(language);
          givens(t);
          t.click("Command23");
          ASSERT_TRUE(t.messages().empty()) << where;
          const QString pH = t.text("Text35");
          ASSERT_FALSE(pH.isEmpty()) << where;
          t.type("Text42", "0.01");
          EXPECT_EQ(t.text("Text35"), pH) << where;
          t.click("Command26");
          ASSERT_TRUE(t.messages().empty()) << where;
          EXPECT_EQ(t.text("Text35"), pH) << where;
          Tab fresh(language);
          givens(fresh);
          fresh.type("Text42", "0.01");
          fresh.click("Command26");
          ASSERT_TRUE(fresh.messages().empty()) << where;
          auto added = shownBoxes(fresh);
          added["Text35"] = pH;
          EXPECT_EQ(shownBoxes(t), added) << where;
          EXPECT_FALSE(t.app.control(F, "Text39")->toolTip().isEmpty()) << where;
          EXPECT_NE(t.text("Text43"), pH) << where;
          // A second Add with the same amount: the same screen.
          t.click("Command26");
          ASSERT_TRUE(t.messages().empty()) << where;
          EXPECT_EQ(shownBoxes(t), added) << where;
          // Another amount: only what the addition gave leaves.
          enter(t, "Text42", "0.02");
          EXPECT_EQ(t.text("Text35"), pH) << where;
          EXPECT_EQ(t.text("Text43"), "") << where;
          t.click("Command26");
          ASSERT_TRUE(t.messages().empty()) << where;
          EXPECT_EQ(t.text("Text35"), pH) << where;
          // Calculate after Add: the buffer's own results, as fresh.
          t.click("Command23");
          ASSERT_TRUE(t.messages().empty()) << where;
          Tab own(language);
          givens(own);
          own.type("Text42", "0.02");
          own.click("Command23");
          EXPECT_EQ(shownBoxes(t), shownBoxes(own)) << where;
          EXPECT_EQ(t.text("Text35"), pH) << where;
          // A changed buffer takes the pH away with the rest.
          enter(t, "logr3(1)", "4.5");
          EXPECT_EQ(t.text("Text35"), "") << where;
        }
}

}  // namespace

namespace {

// The fresh-window test over every control of the tab, from a fixed seed:
// typing and pasting into every box (the screen's, the constant rows', the
// Davies boxes, the set ionic strength, the amount to add), the unit
// options, the type, pair and Acid/Base options and the two lists, the
// check boxes, every clear and both buttons, in random order. After
// every step each box shows what the user gave (a volume in the unit
// chosen now) or what a fresh window shows when it is given the same
// values in the same units and pressed the same way: the presses, the
// changes of unit and of the amount to add since a given of the buffer
// last changed, replayed in their order. A press's message is the fresh
// window's.
struct Step {
  enum Kind { Type, Paste, Click, Pick } kind = Click;
  std::string control;
  std::string text;
  int index = 0;
};

void perform(Tab& t, const Step& s) {
  const QString name = QString::fromStdString(s.control);
  switch (s.kind) {
    case Step::Type:
      t.set(name, "");
      t.type(name, QString::fromStdString(s.text));
      break;
    case Step::Paste:
      t.paste(name, QString::fromStdString(s.text), true);
      break;
    case Step::Click:
      t.click(name);
      break;
    case Step::Pick:
      t.app.pick(F, name, s.index);
      break;
  }
}

const char* const kInputs[] = {"Text26", "Text30", "Text31", "Text32", "Text33",
                               "Text34", "Text35", "Text36", "Text37"};

// Counts the changes of every given of the buffer while a step runs.
struct ChangeCounter {
  int changes = 0;
  explicit ChangeCounter(Tab& t) {
    std::vector<QString> boxes = {"Text23", "Text24", "Text25", "Text41"};
    for (const char* box : kInputs) boxes.push_back(box);
    for (int j = 1; j <= 4; ++j)
      for (const char* row : {"kappa", "esp3", "logr3"})
        boxes.push_back(QStringLiteral("%1(%2)").arg(row).arg(j));
    for (const QString& name : boxes)
      QObject::connect(t.app.get<QLineEdit>(F, name), &QLineEdit::textChanged,
                       [this] { ++changes; });
    for (const char* option : {"BufferA", "BufferB", "monop", "dip", "trip", "tetrap", "kappa1",
                               "kappa2", "kappa3", "kappa4", "forzaIonica", "forceIS"})
      QObject::connect(t.app.get<QAbstractButton>(F, option), &QAbstractButton::toggled,
                       [this] { ++changes; });
  }
};

void randomFreshWindows(const char* language, unsigned seed, int steps) {
  struct Given {
    std::string text;
    bool millilitres = false;
  };
  const std::map<std::string, std::vector<const char*>> values = {
      {"Text26", {"1", "0.1", "7", "", "0.5", "-1"}},
      {"Text32", {"1", "0.1", "7", "", "0.2"}},
      {"Text30", {"", "0.05", "20", "8.3", "0.0125", "1e-3"}},
      {"Text31", {"", "0.05", "11.7", "0.04"}},
      {"Text33", {"", "0.2", "0.1", "0.02", "0.2"}},
      {"Text34", {"1", "0.1", "250", "100.0", "-1"}},
      {"Text35", {"", "4.75", "5", "4.9", "9.25", "7"}},
      {"Text36", {"", "0.1", "0.05", "0", "8.303e-03"}},
      {"Text37", {"", "0.1", "0.08", "0", "0.012"}},
      {"Text42", {"", "0.01", "0.001", "0.15"}},
      {"logr3(1)", {"4.75", "4.75", "", "9.25", "2.1"}},
      {"logr3(2)", {"7.2", "", "9.5"}},
      {"logr3(3)", {"12.3", ""}},
      {"logr3(4)", {"13", ""}},
      {"kappa(1)", {"1.8", "", "6.2"}},
      {"esp3(1)", {"-5", "-8", ""}},
      {"kappa(2)", {"6.2", ""}},
      {"esp3(2)", {"-8", ""}},
      {"Text23", {"0.509", "0.5", ""}},
      {"Text24", {"1", "2"}},
      {"Text25", {"0.3", "0.2"}},
      {"Text41", {"", "0.5", "0.01"}},
  };
  // Pasted texts the keys could not give.
  const std::map<std::string, std::vector<const char*>> pasted = {
      {"Text26", {"1,5", "2.500e+05"}}, {"Text30", {"8,3", "7.200e-02"}},
      {"Text34", {"0,25", "1.000e+03"}}, {"Text35", {"4,75"}},
      {"Text36", {"1.235e-03"}},        {"Text42", {"1,0e-2"}},
  };
  const char* const clicks[] = {"BufferA", "BufferB",   "monop",     "dip",       "trip",
                                "tetrap",  "kappa1",    "kappa2",    "kappa3",    "kappa4",
                                "forzaIonica", "forceIS", "strongA", "strongB", "Option5",
                                "Option6", "Command14", "Command24", "Command25", "Image2"};
  const auto isAddition = [](const std::string& c) {
    return c == "Text42" || c == "strongA" || c == "strongB";
  };
  const auto isInput = [](const std::string& c) {
    return std::find(std::begin(kInputs), std::end(kInputs), c) != std::end(kInputs);
  };

  Tab t(language);
  ChangeCounter counter(t);
  std::map<std::string, Given> givens;
  for (const char* box : kInputs) givens[box] = {};
  givens["Text34"] = {"1", false};
  std::vector<Step> panel;    // every step on the givens outside the screen, replayed in order
  std::vector<Step> segment;  // presses, units and the addition since the buffer last changed
  bool millilitres = false, segmentMillilitres = false;
  std::string segmentAmount;
  bool segmentBase = false;
  std::vector<QString> segmentMessages;  // of the presses in the segment
  std::map<std::string, QString> givenScreen;  // what the givens alone show, as last checked
  const auto startSegment = [&] {
    segment.clear();
    segmentMessages.clear();
    segmentMillilitres = millilitres;
    segmentAmount = t.text("Text42").toStdString();
    segmentBase = t.selected("strongB");
  };
  startSegment();
  // What the presses made from the stock solutions (their mix, or the
  // stock volumes worked out), while it stands; a clear leaves it tied to
  // the boxes it was made from, and the user's own given there comes back
  // the moment one of those changes.
  std::set<std::string> stockMade, tieMask;
  std::map<std::string, Given> tied;
  std::string tieSources;
  int untied = 0;
  const auto sourcesNow = [&] {
    std::string k;
    for (const char* box : {"Text26", "Text30", "Text31", "Text32", "Text34", "Text36", "Text37"}) {
      const Given& g = givens[box];
      if (tieMask.count(box) || g.text.empty()) {
        k += "-;";
        continue;
      }
      const double v = QString::fromStdString(g.text).toDouble() / (g.millilitres ? 1000 : 1);
      k += QString::number(v, 'g', 17).toStdString() + ";";
    }
    return k;
  };
  const auto untieIfChanged = [&] {
    if (tied.empty() || sourcesNow() == tieSources) return;
    for (const auto& [box, under] : tied) givens[box] = under;
    tied.clear();
    ++untied;
  };
  int checks = 0, pressed = 0, refused = 0, given = 0;
  const auto check = [&](const std::string& where) {
    Tab fresh(language);
    for (const Step& s : panel) perform(fresh, s);
    for (const bool ml : {false, true}) {
      if (ml) fresh.click("Option6");
      for (const auto& [box, g] : givens)
        if (g.millilitres == ml && fresh.text(QString::fromStdString(box)).toStdString() != g.text)
          fresh.set(QString::fromStdString(box), QString::fromStdString(g.text));
    }
    fresh.click(millilitres ? "Option6" : "Option5");
    std::map<std::string, QString> alone = shownBoxes(fresh);
    givenScreen = alone;
    fresh.set("Text42", QString::fromStdString(segmentAmount));
    if (segmentBase) fresh.click("strongB");
    fresh.click(segmentMillilitres ? "Option6" : "Option5");
    std::vector<QString> said;
    for (const Step& s : segment) {
      const std::size_t before = fresh.messages().size();
      perform(fresh, s);
      const auto m = fresh.messages();
      said.insert(said.end(), m.begin() + static_cast<std::ptrdiff_t>(before), m.end());
    }
    const std::map<std::string, QString> pressedScreen = shownBoxes(fresh);
    ++checks;
    bool allGiven = true;
    for (const char* box : kShown) {
      const QString shown = t.text(box);
      allGiven = allGiven && shown == alone[box];
      EXPECT_TRUE(shown == alone[box] || shown == pressedScreen.at(box))
          << language << " " << where << " " << box << " shows \"" << shown.toStdString()
          << "\", given \"" << alone[box].toStdString() << "\", fresh \""
          << pressedScreen.at(box).toStdString() << "\"";
    }
    given += allGiven;
    EXPECT_EQ(segmentMessages, said) << language << " " << where;
  };

  std::mt19937 rng(seed);
  const auto pick = [&](const auto& list) { return list[rng() % list.size()]; };
  std::vector<std::string> boxNames;
  for (const auto& [box, v] : values) boxNames.push_back(box);
  // A buffer to start from: a constant and stocks.
  for (const Step& s : {Step{Step::Type, "logr3(1)", "4.75"}, Step{Step::Type, "Text26", "1"},
                        Step{Step::Type, "Text32", "1"}}) {
    perform(t, s);
    if (isInput(s.control)) {
      givens[s.control] = {t.text(QString::fromStdString(s.control)).toStdString(), false};
    } else {
      panel.push_back(s);
    }
  }
  startSegment();
  // A user starting over now and then: one of the three ways of giving a
  // buffer typed over what the boxes held, the other half emptied, each
  // box a step of its own.
  std::vector<Step> pending;
  const auto startOver = [&] {
    std::vector<std::pair<const char*, const char*>> boxes;
    switch (rng() % 3) {
      case 0:  // a pH and total, with or without stocks
        boxes = {{"Text36", ""},  {"Text37", ""}, {"Text30", ""},
                 {"Text31", ""},  {"Text35", rng() % 2 ? "5" : "4.9"},
                 {"Text33", rng() % 2 ? "0.2" : "0.02"}};
        if (rng() % 2) boxes.insert(boxes.end(), {{"Text26", "1"}, {"Text32", "0.1"}});
        break;
      case 1:  // a composition
        boxes = {{"Text35", ""},   {"Text33", ""},   {"Text30", ""},
                 {"Text31", ""},   {"Text36", "0.1"}, {"Text37", rng() % 2 ? "0.08" : "0.1"}};
        break;
      default:  // stocks and their volumes
        boxes = {{"Text35", ""},     {"Text33", ""},   {"Text36", ""},    {"Text37", ""},
                 {"Text26", "0.1"},  {"Text32", "0.2"}, {"Text30", "0.05"},
                 {"Text31", rng() % 2 ? "0.04" : "20"}};
        break;
    }
    if (rng() % 2) boxes.emplace_back("logr3(1)", "4.75");
    for (const auto& [box, text] : boxes)
      if (t.text(box).toStdString() != text) pending.push_back({Step::Type, box, text});
    pending.push_back({Step::Click, rng() % 2 ? "Command23" : "Command26", ""});
  };
  for (int i = 0; i < steps; ++i) {
    Step s;
    const unsigned what = rng() % 20;
    if (pending.empty() && what >= 17) startOver();
    if (!pending.empty()) {
      s = pending.front();
      pending.erase(pending.begin());
    } else if (what < 7) {
      s.control = pick(boxNames);
      const auto p = pasted.find(s.control);
      if (p != pasted.end() && rng() % 3 == 0) {
        s.kind = Step::Paste;
        s.text = pick(p->second);
      } else {
        s.kind = rng() % 4 == 0 ? Step::Paste : Step::Type;
        s.text = pick(values.at(s.control));
      }
    } else if (what < 13) {
      s.kind = Step::Click;
      s.control = pick(std::vector<const char*>(std::begin(clicks), std::end(clicks)));
    } else if (what < 14) {
      s.kind = Step::Pick;
      s.control = rng() % 2 ? "selAcido3" : "selBase3";
      s.index = static_cast<int>(rng() % 3);
    } else {
      s.kind = Step::Click;
      s.control = rng() % 2 ? "Command23" : "Command26";
    }
    // A user reaches only what is shown and enabled.
    const QString name = QString::fromStdString(s.control);
    if (!t.shown(name) || !t.app.control(F, name)->isEnabled()) continue;
    const std::string where = "step " + std::to_string(i) + " " + s.control + " \"" + s.text +
                              "\"";
    const std::size_t said = t.messages().size();
    counter.changes = 0;
    perform(t, s);
    if (s.control == "Command23" || s.control == "Command26" || s.control == "Option5" ||
        s.control == "Option6" || isAddition(s.control)) {
      if (s.control == "Option5" || s.control == "Option6") millilitres = t.selected("Option6");
      segment.push_back(s);
      const auto m = t.messages();
      segmentMessages.insert(segmentMessages.end(), m.begin() + static_cast<std::ptrdiff_t>(said),
                             m.end());
      if (s.control == "Command23" || s.control == "Command26") {
        ++pressed;
        refused += t.messages().size() > said;
        // The mix where both stock volumes and no composition are given,
        // else the stock volumes worked out.
        stockMade.clear();
        if (!givens["Text30"].text.empty() && !givens["Text31"].text.empty() &&
            givens["Text36"].text.empty() && givens["Text37"].text.empty() &&
            !t.text("Text36").isEmpty()) {
          stockMade = {"Text36", "Text37", "Text34"};
          if (givens["Text33"].text.empty()) stockMade.insert("Text33");
        } else {
          for (const char* box : {"Text30", "Text31"})
            if (givens[box].text.empty() && !t.text(box).isEmpty()) stockMade.insert(box);
        }
      }
    } else if (s.control == "Command24" || s.control == "Command25") {
      // What the clear leaves is the user's; a given left as it was stays
      // in the unit it was given in.
      for (const char* box : kInputs) {
        const QString shown = t.text(box);
        if (shown.isEmpty()) tied.erase(box);
        if (shown == givenScreen[box]) continue;
        if (stockMade.count(box) && !shown.isEmpty()) tied[box] = givens[box];
        givens[box] = {shown.toStdString(), millilitres};
      }
      stockMade.clear();
      tieMask.clear();
      for (const auto& [box, under] : tied) tieMask.insert(box);
      tieSources = sourcesNow();
      startSegment();
    } else if (isInput(s.control)) {
      if (counter.changes > 0) {
        givens[s.control] = {t.text(QString::fromStdString(s.control)).toStdString(),
                             millilitres};
        tied.erase(s.control);
        untieIfChanged();
        stockMade.clear();
        startSegment();
      }
    } else {
      panel.push_back(s);
      if (counter.changes > 0) startSegment();
    }
    check(where);
    if (testing::Test::HasFailure()) return;
  }
  EXPECT_GT(checks, steps * 3 / 4);
  EXPECT_GT(pressed, steps / 8);
  EXPECT_GT(refused, 0);
  EXPECT_GT(pressed - refused, steps / 16);
  EXPECT_GT(given, steps / 10);
  EXPECT_LT(given, checks);
  EXPECT_GT(untied, 0);
}

// A given pasted over itself written another way ("0.10" over "0.1"),
// or given back by Ctrl+Z, is no change: every box shows what it showed,
// and what a fresh window given the pasted text and pressed the same way
// shows; Calculate then has nothing to calculate.
struct SamePaste {
  const char* name;
  const char* press;  // Command23 Calculate or Command26 Add
  const char* box;
  const char* typed;
  const char* pasted;
  bool millilitres = false;  // chosen after the press, before the paste
  const char* shown = nullptr;  // the box's text then, if not as typed
};
const SamePaste kSamePastes[] = {
    {"acid", "Command23", "Text36", "0.1", "0.10"},
    {"base_exponent", "Command23", "Text37", "0.1", "1e-1"},
    {"volume", "Command23", "Text34", "1", "1.000"},
    {"pk", "Command23", "logr3(1)", "4.75", "4.750"},
    {"amount", "Command26", "Text42", "0.01", "0.010"},
    {"amount_exponent", "Command26", "Text42", "0.01", "1e-2"},
    {"volume_in_ml", "Command23", "Text34", "1", "1000", true, "1000.0"},
    {"volume_in_ml_add", "Command26", "Text34", "0.25", "2.5e2", true, "250.0"},
};
class BufferSamePaste : public testing::TestWithParam<std::tuple<SamePaste, const char*>> {};
TEST_P(BufferSamePaste, ChangesNothing) {
  // Named apart: a lambda below reads the case.
  const SamePaste& p = std::get<0>(GetParam());
  const char* const language = std::get<1>(GetParam());
  const auto givens = [&](Tab& t, const char* own) {
    for (const auto& [box, text] : {std::pair<const char*, const char*>{"logr3(1)", "4.75"},
                                    {"Text36", "0.1"}, {"Text37", "0.1"}, {"Text42", "0.01"}}) {
      const char* value = std::string_view(box) == p.box ? own : text;
      if (std::string_view(box) == "Text34") continue;
      enter(t, box, value);
    }
    if (std::string_view(p.box) == "Text34") enter(t, "Text34", own);
  };
  Tab t(language);
  givens(t, p.typed);
  t.click(p.press);
  ASSERT_TRUE(t.messages().empty());
  if (p.millilitres) t.click("Option6");
  const char* shown = p.shown ? p.shown : p.typed;
  ASSERT_EQ(t.text(p.box), shown);
  const auto before = shownBoxes(t);
  Tab fresh(language);
  if (p.millilitres) fresh.click("Option6");
  givens(fresh, p.pasted);
  fresh.click(p.press);
  for (const bool undo : {false, true}) {
    if (undo)
      t.key(p.box, Qt::Key_Z, Qt::ControlModifier);
    else
      t.paste(p.box, p.pasted, true);
    EXPECT_EQ(t.text(p.box), undo ? shown : p.pasted);
    for (const char* box : kShown)
      if (box != std::string_view(p.box)) {
        EXPECT_EQ(t.text(box), before.at(box)) << box << " undo " << undo;
        EXPECT_EQ(t.text(box), fresh.text(box)) << box << " undo " << undo;
      }
  }
  t.click("Command23");
  ASSERT_EQ(t.messages().size(), std::string_view(p.press) == "Command23" ? 1u : 0u);
}
INSTANTIATE_TEST_SUITE_P(Table, BufferSamePaste,
                         testing::Combine(testing::ValuesIn(kSamePastes),
                                          testing::Values("eng", "ita")),
                         caseAndLanguage);

// A volume a double holds in one unit but not in the other (1e308 L has
// no millilitres, 1e-322 mL no litres but 0) leaves its box empty with
// a message naming the volume out of range, never without a word; its
// own unit gives it back as typed. One that fits converts without a word.
TEST(BufferUnitOutOfRange, IsNamed) {
  struct Case {
    const char* volume;
    bool typedInMillilitres;
    const char* other;  // shown in the other unit
  };
  const Case cases[] = {
      {"1e308", false, ""},          {"2e305", false, ""},
      {"1e305", false, "1.000e+308"}, {"1e-322", true, ""},
      {"3e-305", true, "3.000e-308"}, {"1e308", true, "1.000e+305"},
      {"1e-306", true, "1.000e-309"},
  };
  for (const char* language : {"eng", "ita"})
    for (const Case& c : cases) {
      Tab t(language);
      if (c.typedInMillilitres) t.click("Option6");
      enter(t, "Text34", c.volume);
      for (int round = 0; round < 2; ++round) {
        t.click(c.typedInMillilitres ? "Option5" : "Option6");
        EXPECT_EQ(t.text("Text34"), c.other) << c.volume;
        if (std::string_view(c.other).empty()) {
          // The user's volume, not a result, is named.
          ASSERT_EQ(t.messages().size(), 1u) << c.volume;
          EXPECT_TRUE(t.messages()[0].startsWith(QString::fromUtf8(
              std::string(language) == "eng" ? "The final volume is out of the range"
                                             : "Il volume finale è fuori dall'intervallo")))
              << t.messages()[0].toStdString();
        } else {
          EXPECT_TRUE(t.messages().empty()) << c.volume;
        }
        t.app.messages().clear();
        t.click(c.typedInMillilitres ? "Option6" : "Option5");
        EXPECT_EQ(t.text("Text34"), c.volume);
        EXPECT_TRUE(t.messages().empty());
      }
    }
}

TEST(BufferFreshWindow, EveryStepOverEveryControlEnglish) {
  randomFreshWindows("eng", 64, 200);
}

TEST(BufferFreshWindow, EveryStepOverEveryControlItalian) {
  randomFreshWindows("ita", 65, 200);
}

}  // namespace

namespace {

// What the stocks made leaves, or is made again, when a stock changes
// after a clear, as it does before one; each press then shows what a
// fresh window's press with the user's givens shows. The issue's flows
// with other values: a mix of an acid pair and of a base pair, then "<
// Clear" and a stock or stock volume retyped; stock volumes worked out
// for a pH and total, then "< Clear" and a stock retyped.
struct StockChange {
  const char* name;
  bool base;                 // BufferB, pK of the conjugate acid
  bool fromPh;               // a pH and total worked out, else stocks mixed
  const char* changedBox;    // the stock box retyped after "< Clear"
  const char* changedValue;
};
const StockChange kStockChanges[] = {
    {"acid_mix_stock", false, false, "Text26", "0.5"},
    {"acid_mix_volume", false, false, "Text31", "0.09"},
    {"base_mix_stock", true, false, "Text32", "0.15"},
    {"acid_ph_stock", false, true, "Text26", "2"},
    {"base_ph_stock", true, true, "Text32", "3"},
};
class BufferStockChange
    : public testing::TestWithParam<std::tuple<StockChange, const char*>> {};
TEST_P(BufferStockChange, AfterAClearLeavesWhatTheOldStocksMade) {
  const auto& [p, language] = GetParam();
  const auto start = [&](Tab& t) {
    if (p.base) t.click("BufferB");
    t.type("logr3(1)", p.base ? "9.3" : "4.6");
  };
  Tab t(language);
  start(t);
  if (p.fromPh) {
    t.type("Text35", p.base ? "9.7" : "4.43");
    t.type("Text33", "0.25");
    t.type("Text26", "0.8");
    t.type("Text32", "0.8");
  } else {
    t.type("Text26", "0.2");
    t.type("Text32", "0.3");
    t.type("Text30", "0.04");
    t.type("Text31", "0.06");
  }
  t.click("Command23");
  ASSERT_TRUE(t.messages().empty());
  t.click("Command25");
  enter(t, p.changedBox, p.changedValue);
  // What the old stocks made has left: the volumes worked out, or the mix
  // and its volume (back to the user's litre).
  if (p.fromPh) {
    EXPECT_EQ(t.text("Text30"), "");
    EXPECT_EQ(t.text("Text31"), "");
  } else {
    for (const char* box : {"Text36", "Text37", "Text33"}) EXPECT_EQ(t.text(box), "") << box;
    EXPECT_EQ(t.text("Text34"), "1");
  }
  // All that stands is the user's: a fresh window gets it typed.
  Tab fresh(language);
  start(fresh);
  for (const char* box : {"Text26", "Text30", "Text31", "Text32", "Text36", "Text37"})
    if (!t.text(box).isEmpty()) fresh.type(box, t.text(box));
  for (const char* press : {"Command23", "Command26"}) {
    for (Tab* w : {&t, &fresh}) {
      w->set("Text42", press == std::string("Command26") ? "0.001" : "");
      w->click(press);
    }
    ASSERT_TRUE(t.messages().empty()) << press << " " << t.messages().back().toStdString();
    ASSERT_TRUE(fresh.messages().empty()) << press;
    EXPECT_EQ(shownBoxes(t), shownBoxes(fresh)) << press;
  }
}
INSTANTIATE_TEST_SUITE_P(Table, BufferStockChange,
                         testing::Combine(testing::ValuesIn(kStockChanges),
                                          testing::Values("eng", "ita")),
                         caseAndLanguage);

// "Clear ^" after a mix: its total and volume stand as the buffer's until
// a stock is given again, which takes them away (the volume back to the
// user's); the pH stays.
TEST(BufferClearButtons, AMixsTotalLeavesWhenAStockIsGivenAfterClear) {
  for (const char* language : {"eng", "ita"}) {
    Tab t(language);
    t.type("logr3(1)", "4.6");
    for (const auto& [box, value] : std::initializer_list<std::pair<const char*, const char*>>{
             {"Text26", "0.2"}, {"Text32", "0.3"}, {"Text30", "0.04"}, {"Text31", "0.06"}})
      t.type(box, value);
    t.click("Command23");
    ASSERT_TRUE(t.messages().empty());
    const QString pH = t.text("Text35");
    t.click("Command24");
    EXPECT_EQ(t.text("Text33"), "0.260");
    EXPECT_EQ(t.text("Text34"), "0.100");
    t.type("Text26", "1");
    EXPECT_EQ(t.text("Text33"), "");
    EXPECT_EQ(t.text("Text34"), "1");
    EXPECT_EQ(t.text("Text35"), pH);
  }
}

// A stock volume written between 0.01 and 0.1 mL is judged at the three
// decimals the press wrote it with: after "< Clear" the composition and
// the volumes that make it are one buffer, and Add adds to it as a fresh
// window's Add does to the composition alone.
struct SmallStockVolume {
  const char* name;
  const char* pK;
  const char* volume;  // mL
  const char* stock;
  const char* pH;
  const char* total;
  const char* added;
};
// The stock volumes that make a pH and total, worked out in millilitres.
void workOutStockVolumesInMl(Tab& t, const SmallStockVolume& p) {
  t.click("Option6");
  enter(t, "logr3(1)", p.pK);
  enter(t, "Text34", p.volume);
  enter(t, "Text26", p.stock);
  enter(t, "Text32", p.stock);
  enter(t, "Text35", p.pH);
  enter(t, "Text33", p.total);
  t.click("Command23");
  ASSERT_TRUE(t.messages().empty());
}
const SmallStockVolume kSmallStockVolumes[] = {
    {"issue_values", "4.76", "100", "1", "4.9", "0.001", "1e-4"},
    {"two_molar", "4.8", "200", "2", "4.9", "0.0005", "1e-5"},
    {"half_litre", "4.5", "500", "5", "4.3", "0.0008", "2e-5"},
};
class BufferSmallStockVolume
    : public testing::TestWithParam<std::tuple<SmallStockVolume, const char*>> {};
TEST_P(BufferSmallStockVolume, AddsAfterClear) {
  const auto& [p, language] = GetParam();
  Tab t(language);
  ASSERT_NO_FATAL_FAILURE(workOutStockVolumesInMl(t, p));
  const double va = t.text("Text30").toDouble(), vb = t.text("Text31").toDouble();
  ASSERT_TRUE(va >= 0.01 && va < 0.1 && vb >= 0.01 && vb < 0.1)
      << t.text("Text30").toStdString() << " " << t.text("Text31").toStdString();
  t.click("Command25");
  t.type("Text42", p.added);
  t.click("Command26");
  ASSERT_TRUE(t.messages().empty()) << t.messages().back().toStdString();
  Tab fresh(language);
  fresh.type("logr3(1)", p.pK);
  fresh.type("Text36", t.text("Text36"));
  fresh.type("Text37", t.text("Text37"));
  fresh.type("Text42", p.added);
  fresh.click("Command26");
  ASSERT_TRUE(fresh.messages().empty());
  EXPECT_EQ(t.text("Text43"), fresh.text("Text43"));
  EXPECT_FALSE(t.text("Text43").isEmpty());
  t.click("Command23");
  ASSERT_TRUE(t.messages().empty());
  fresh.click("Command23");
  EXPECT_EQ(t.text("Text35"), fresh.text("Text35"));
}
INSTANTIATE_TEST_SUITE_P(Table, BufferSmallStockVolume,
                         testing::Combine(testing::ValuesIn(kSmallStockVolumes),
                                          testing::Values("eng", "ita")),
                         caseAndLanguage);

// Messages that name what is on the screen: one stock volume without the
// other; a volume past a double's range named as a volume in either unit.
struct NamedEdge {
  const char* name;
  bool millilitres;
  std::vector<std::pair<const char*, const char*>> typed;
  const char* english;
  const char* italian;
};
const char* const kBothVolumes = "Enter both stock volumes, or neither";
const char* const kBothVolumesIta = "Inserisci entrambi i volumi delle soluzioni, o nessuno dei due";
const NamedEdge kNamedEdges[] = {
    {"acid_volume_alone_ph", false,
     {{"Text26", "2"}, {"Text32", "2"}, {"Text30", "0.02"}, {"Text35", "5.2"}, {"Text33", "0.1"}},
     kBothVolumes, kBothVolumesIta},
    {"base_volume_alone_ph_ml", true,
     {{"Text26", "1"}, {"Text32", "1"}, {"Text31", "10"}, {"Text35", "4.5"}, {"Text33", "0.3"}},
     kBothVolumes, kBothVolumesIta},
    {"volume_alone", false, {{"Text26", "1"}, {"Text32", "1"}, {"Text31", "0.3"}},
     kBothVolumes, kBothVolumesIta},
    {"mix_overflow_litres", false,
     {{"Text26", "1"}, {"Text32", "1"}, {"Text30", "1.5e308"}, {"Text31", "1e308"}},
     "The final volume is out of the range", "Il volume finale è fuori dall'intervallo"},
    {"mix_overflow_millilitres", true,
     {{"Text26", "1"}, {"Text32", "1"}, {"Text30", "1.5e308"}, {"Text31", "1e308"}},
     "The final volume is out of the range", "Il volume finale è fuori dall'intervallo"},
};
class BufferNamedEdges : public testing::TestWithParam<std::tuple<NamedEdge, const char*>> {};
TEST_P(BufferNamedEdges, SayWhatIsOnTheScreen) {
  const auto& [p, language] = GetParam();
  Tab t(language);
  t.type("logr3(1)", "4.75");
  if (p.millilitres) t.click("Option6");
  for (const auto& [box, value] : p.typed) t.type(box, value);
  const auto before = shownBoxes(t);
  for (const char* press : {"Command23", "Command26"}) {
    t.click(press);
    ASSERT_FALSE(t.messages().empty()) << press;
    EXPECT_TRUE(t.messages().back().startsWith(
        QString::fromUtf8(std::string(language) == "eng" ? p.english : p.italian)))
        << press << " " << t.messages().back().toStdString();
    EXPECT_EQ(shownBoxes(t), before) << press;
  }
}
INSTANTIATE_TEST_SUITE_P(Table, BufferNamedEdges,
                         testing::Combine(testing::ValuesIn(kNamedEdges),
                                          testing::Values("eng", "ita")),
                         caseAndLanguage);

// A volume the user gave that the other unit cannot hold is named as a
// volume, not a result, and comes back as given with its unit; one below
// a double's normal range shows its value in the other unit.
TEST(BufferVolumeUnits, AVolumeAtADoublesEdgeIsNamedAndComesBack) {
  struct Case {
    const char* box;
    const char* typed;  // in litres
    const char* english;
    const char* italian;
  };
  for (const char* language : {"eng", "ita"})
    for (const Case& c : {Case{"Text34", "1e306", "The final volume is out of the range",
                               "Il volume finale è fuori dall'intervallo"},
                          Case{"Text30", "5e305", "The volume of the weak acid solution is out",
                               "Il volume della soluzione di Acido debole è fuori"},
                          Case{"Text31", "1.7e308", "The volume of the conjugated base solution",
                               "Il volume della soluzione di Base coniugata"}}) {
      Tab t(language);
      enter(t, c.box, c.typed);
      t.click("Option6");
      ASSERT_EQ(t.messages().size(), 1u) << c.box;
      EXPECT_TRUE(t.messages()[0].startsWith(
          QString::fromUtf8(std::string(language) == "eng" ? c.english : c.italian)))
          << t.messages()[0].toStdString();
      EXPECT_EQ(t.text(c.box), "");
      t.click("Option5");
      EXPECT_EQ(t.text(c.box), c.typed);
      EXPECT_EQ(t.messages().size(), 1u);
    }
  struct Small {
    bool typedInMillilitres;
    const char* typed;
    const char* other;
  };
  for (const Small& c : {Small{true, "1e-320", "1.000e-323"}, Small{true, "2e-319", "2.000e-322"},
                         Small{false, "3e-322", "3.000e-319"}}) {
    Tab t;
    if (c.typedInMillilitres) t.click("Option6");
    enter(t, "Text30", c.typed);
    t.click(c.typedInMillilitres ? "Option5" : "Option6");
    EXPECT_EQ(t.text("Text30"), c.other) << c.typed;
    t.click(c.typedInMillilitres ? "Option6" : "Option5");
    EXPECT_EQ(t.text("Text30"), c.typed);
  }
}

}  // namespace

namespace {

// Stock volumes a pH and total worked out in millilitres, left by "<
// Clear" and shown in litres: the unit option writes them with more
// digits than the millilitres they came from ("0.043" mL, 4.300e-05 L),
// which do not make them more exact. An Add then adds to the buffer they
// make as it does in millilitres, not to "two Buffers".
using ClearedVolumesCase = SmallStockVolume;
const ClearedVolumesCase kClearedVolumes[] = {
    {"small_volumes", "4.5", "200", "2", "4.7", "0.0005", "5e-5"},
    {"tenths_of_a_millilitre", "4.76", "50", "0.5", "4.3", "0.002", "1e-4"},
    {"millilitres", "9.25", "250", "0.1", "9.4", "0.004", "2e-4"},
};
class BufferClearedVolumes
    : public testing::TestWithParam<std::tuple<ClearedVolumesCase, const char*>> {};
TEST_P(BufferClearedVolumes, AddInEitherUnit) {
  const auto& [p, language] = GetParam();
  QString newPh[2];
  for (bool litres : {false, true}) {
    Tab t(language);
    ASSERT_NO_FATAL_FAILURE(workOutStockVolumesInMl(t, p));
    ASSERT_FALSE(t.text("Text30").isEmpty());
    t.click("Command25");
    if (litres) t.click("Option5");
    enter(t, "Text42", p.added);
    t.click("Command26");
    EXPECT_TRUE(t.messages().empty()) << (litres ? "L" : "mL");
    newPh[litres] = t.text("Text43");
  }
  EXPECT_FALSE(newPh[0].isEmpty());
  EXPECT_EQ(newPh[1], newPh[0]);
}
INSTANTIATE_TEST_SUITE_P(Table, BufferClearedVolumes,
                         testing::Combine(testing::ValuesIn(kClearedVolumes),
                                          testing::Values("eng", "ita")),
                         caseAndLanguage);

}  // namespace
