// The pH Hydrolysis tab driven through its real widgets.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <string>
#include <utility>

#include "app_driver.h"
#include "ui/boxes.h"

namespace {

using ionvestra::test::AppDriver;

const QString F = QStringLiteral("Form1");

QString rowBox(const char* array, int row) {
  return QStringLiteral("%1(%2)").arg(array).arg(row);
}

struct Tab : ionvestra::test::TabDriver {
  // Lists of our own, so that a row is a known acid or base.
  explicit Tab(const char* language = nullptr)
      : TabDriver(F, 1, language,
                  {{"pka.txt",
                    "Acetic CH3COOH pk1=4.756 pk2=0.000 pk3=0.000 pk4=0.000\r\n"
                    "Carbonic H2CO3 pk1=6.367 pk2=10.25 pk3=0.000 pk4=0.000\r\n"
                    "Gapped pk1=2.000 pk2=0.000 pk3=7.000 pk4=0.000\r\n"},
                   {"pkb.txt", "Ammonia NH3 pk1=4.745 pk2=0.000 pk3=0.000 pk4=0.000\r\n"}}) {}

  // Every row holds a value, so that what a choice empties shows.
  void fillRows() {
    for (int r = 0; r < 5; ++r) {
      set(rowBox("bas", r), "1.5");
      set(rowBox("esp", r), "-5");
      set(rowBox("logr", r), "4.82");
    }
  }
};

const char* const kAnions[] = {"Ameno",   "A2meno", "HAmeno",  "A3meno",   "HA2meno",
                               "H2Ameno", "A4meno", "HA3meno", "H2A2meno", "H3Ameno"};
const char* const kSaltTypes[] = {"IdrolisiAcida", "IdrolisiBasica", "IdrolisiMista"};

// What the panel shows after a sequence of clicks from the start layout
// with every constant row filled.
struct PanelCase {
  const char* name;
  const char* clicks[4];
  const char* salt;
  const char* anion;  // nullptr: no anion selected
  bool kbRow;
  int kaRows;  // Ka rows 1..kaRows shown
  bool baseList, acidList;
  int speciesRows;   // acid species rows 0..speciesRows-1 shown
  const char* kept;  // per constant row 0..4: '1' still holds its value
};
// clang-format off
const PanelCase kPanels[] = {
  // name                       clicks                                     salt after        anion after  Kb  Ka  base   acid   rows kept
  {"start",                     {},                                        "IdrolisiAcida",  "Ameno",    true,  0, true,  false, 2, "11111"},
  {"A2_under_strong_acid",      {"A2meno"},                                "IdrolisiBasica", "A2meno",   false, 2, false, true,  3, "11100"},
  {"H3A_under_strong_acid",     {"H3Ameno"},                               "IdrolisiBasica", "H3Ameno",  false, 4, false, true,  5, "11111"},
  {"A_keeps_strong_acid",       {"Ameno"},                                 "IdrolisiAcida",  "Ameno",    true,  0, true,  false, 2, "11000"},
  {"strong_base_from_start",    {"IdrolisiBasica"},                        "IdrolisiBasica", "Ameno",    false, 1, false, true,  2, "11000"},
  {"weak_base_brings_kb_back",  {"A2meno", "IdrolisiMista"},               "IdrolisiMista",  "A2meno",   true,  2, true,  true,  3, "11100"},
  {"A_after_A4",                {"A4meno", "Ameno"},                       "IdrolisiBasica", "Ameno",    false, 1, false, true,  2, "11000"},
  {"strong_acid_empties_ka",    {"IdrolisiMista", "HA2meno", "IdrolisiAcida"}, "IdrolisiAcida", "Ameno", true,  0, true,  false, 2, "10000"},
  {"ampholyte_under_weak_base", {"A4meno", "IdrolisiMista", "HA3meno"},    "IdrolisiMista",  "HA3meno",  true,  4, true,  true,  5, "11111"},
  {"H2A_under_weak_base",       {"A4meno", "IdrolisiMista", "H2Ameno"},    "IdrolisiMista",  "H2Ameno",  true,  3, true,  true,  4, "11110"},
  {"A2_picture_deselects_HA",   {"HAmeno", "Image2"},                      "IdrolisiBasica", nullptr,    false, 2, false, true,  3, "11100"},
  {"no_anion_then_weak_base",   {"HAmeno", "Image2", "IdrolisiMista"},     "IdrolisiMista",  nullptr,    false, 2, true,  true,  3, "11100"},
  {"A2_picture_leaves_A2",      {"A2meno", "Image2"},                      "IdrolisiBasica", "A2meno",   false, 2, false, true,  3, "11100"},
  {"H2A_picture_deselects_A3",  {"A3meno", "Image6"},                      "IdrolisiBasica", nullptr,    false, 3, false, true,  4, "11110"},
  {"other_pictures_do_nothing", {"HAmeno", "Image1", "Image4"},            "IdrolisiBasica", "HAmeno",   false, 2, false, true,  3, "11100"},
};
// clang-format on
class Panel : public testing::TestWithParam<PanelCase> {};
TEST_P(Panel, LayoutFollowsSaltTypeAndAnion) {
  const auto& p = GetParam();
  Tab t;
  t.fillRows();
  for (const char* c : p.clicks)
    if (c != nullptr) t.click(c);

  for (const char* s : kSaltTypes) EXPECT_EQ(t.selected(s), std::string(s) == p.salt) << s;
  for (const char* a : kAnions)
    EXPECT_EQ(t.selected(a), p.anion != nullptr && std::string(a) == p.anion) << a;
  for (const char* part : {"Label29", "bas(0)", "esp(0)", "logr(0)", "Command10"})
    EXPECT_EQ(t.shown(part), p.kbRow) << part;
  const char* const kaParts[5][5] = {{},
                                     {"Label30", "Label32", "bas(1)", "logr(1)", "Command11"},
                                     {"Label31", "Label34", "bas(2)", "esp(2)", "Command12"},
                                     {"Label28", "Label20", "bas(3)", "logr(3)", "Command14"},
                                     {"Label65", "Label63", "esp(4)", "logr(4)", "Command19"}};
  for (int r = 1; r <= 4; ++r)
    for (const char* part : kaParts[r]) EXPECT_EQ(t.shown(part), r <= p.kaRows) << part;
  EXPECT_EQ(t.shown("selBase"), p.baseList);
  EXPECT_EQ(t.shown("selAcido"), p.acidList);
  const char* const speciesBoxes[5] = {"Text24", "Text25", "Text26", "Text41", "Text27"};
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(t.shown(speciesBoxes[k]), k < p.speciesRows) << k;
    EXPECT_EQ(t.shown(rowBox("perc", k)), k < p.speciesRows) << k;
  }
  for (const char* always : {"Text37", "Text36", "Text42", "Text43", "perc(5)", "perc(6)"})
    EXPECT_TRUE(t.shown(always)) << always;
  for (int r = 0; r < 5; ++r) {
    const bool kept = p.kept[r] == '1';
    EXPECT_EQ(t.text(rowBox("bas", r)), kept ? "1.5" : "") << r;
    EXPECT_EQ(t.text(rowBox("esp", r)), kept ? "-5" : "") << r;
    EXPECT_EQ(t.text(rowBox("logr", r)), kept ? "4.82" : "") << r;
  }
}
INSTANTIATE_TEST_SUITE_P(Table, Panel, testing::ValuesIn(kPanels),
                         [](const auto& i) { return std::string(i.param.name); });

// The species pictures name the species of an acid with n constants.
class SpeciesPictures : public testing::TestWithParam<int> {};
TEST_P(SpeciesPictures, ShowTheSpeciesOfTheChosenAcid) {
  const int n = GetParam();
  Tab t;
  t.click(kAnions[n == 1 ? 0 : n == 2 ? 1 : n == 3 ? 3 : 6]);
  for (int m = 1; m < 4; ++m) {
    EXPECT_EQ(t.shown(rowBox("indiss", m)), m == n - 1) << m;
    EXPECT_EQ(t.shown(rowBox("anione1", m)), m == n - 1) << m;
  }
  // The pictures for one constant lie beneath the others and stay shown.
  EXPECT_TRUE(t.shown("indiss(0)"));
  EXPECT_TRUE(t.shown("anione1(0)"));
  for (int m = 0; m < 3; ++m) EXPECT_EQ(t.shown(rowBox("anione2", m)), m == n - 2) << m;
  for (int m = 0; m < 2; ++m) EXPECT_EQ(t.shown(rowBox("anione3", m)), m == n - 3) << m;
  EXPECT_EQ(t.shown("Anione4(0)"), n == 4);
}
INSTANTIATE_TEST_SUITE_P(Constants, SpeciesPictures, testing::Values(1, 2, 3, 4));

TEST(HydrolysisTab, SaltOfStrongAcidAndWeakBase) {
  Tab t;
  t.type("Text23", "1");
  t.type("Text22", "-1");
  t.type("bas(0)", "1,8");
  t.type("esp(0)", "-5");
  EXPECT_EQ(t.text("logr(0)"), "4.74");
  t.click("Command17");
  EXPECT_TRUE(t.app.messages().empty());
  EXPECT_EQ(t.text("Text37"), "7.4540e-06");
  EXPECT_EQ(t.text("Text36"), "5.128");
  EXPECT_EQ(t.text("Text24"), "~ 0");
  EXPECT_EQ(t.text("Text25"), "1.0000e-01");
  EXPECT_EQ(t.text("perc(1)"), "100.00%");
  EXPECT_EQ(t.text("Text26"), "~ 0");
  EXPECT_EQ(t.text("Text42"), "7.4526e-06");  // [BOH] = [H+] - [OH-]
  EXPECT_EQ(t.text("Text43"), "9.9993e-02");
  EXPECT_EQ(t.text("perc(6)"), "99.99%");
}

TEST(HydrolysisTab, AmpholyteAndFullAnionOfOneAcid) {
  Tab t;
  t.click("HAmeno");
  t.type("Text23", "0.1");
  t.type("bas(1)", "1");
  t.type("esp(1)", "-6");
  t.type("bas(2)", "1");
  t.type("esp(2)", "-10");
  t.click("Command17");
  EXPECT_EQ(t.text("Text36"), "8.000");
  EXPECT_EQ(t.text("Text42"), "~ 0");  // a strong base leaves no BOH
  EXPECT_EQ(t.text("Text43"), "1.0000e-01");
  t.click("A2meno");
  t.click("Command17");
  EXPECT_EQ(t.text("Text36"), "11.493");
  EXPECT_EQ(t.text("Text43"), "2.0000e-01");
}

TEST(HydrolysisTab, ResultsKeepTheRegionalSeparator) {
  Tab t;
  ionvestra::app::setRegionalDecimalSeparator(',');
  t.type("Text23", "0.1");
  t.type("bas(0)", "1.8");
  t.type("esp(0)", "-5");
  t.click("Command17");
  ionvestra::app::setRegionalDecimalSeparator('.');
  EXPECT_EQ(t.text("Text36"), "5,128");
  EXPECT_EQ(t.text("perc(1)"), "100,00%");
}

// No cation total: the base shares cannot be formed. They used to keep
// the earlier salt's shares; they are now empty.
TEST(HydrolysisTab, NoAnionGivesPureWaterWithoutBaseShares) {
  Tab t;
  t.click("IdrolisiMista");
  t.type("Text23", "0.1");
  t.type("bas(0)", "1.8");
  t.type("esp(0)", "-5");
  t.type("bas(1)", "1.8");
  t.type("esp(1)", "-5");
  t.click("Command17");
  ASSERT_FALSE(t.text("perc(5)").isEmpty());
  t.click("Image6");  // deselects A-
  t.click("Command10");
  t.click("Command11");
  t.click("Command17");
  EXPECT_TRUE(t.app.messages().empty());
  EXPECT_EQ(t.text("Text37"), "1.0000e-07");
  EXPECT_EQ(t.text("Text36"), "7.000");
  EXPECT_EQ(t.text("Text24"), "1.0000e-01");
  EXPECT_EQ(t.text("perc(0)"), "100.00%");
  for (const char* box : {"Text25", "Text26", "Text41", "Text27", "Text42", "Text43"})
    EXPECT_EQ(t.text(box), "~ 0") << box;
  EXPECT_EQ(t.text("perc(5)"), "");
  EXPECT_EQ(t.text("perc(6)"), "");
}

struct MessageCase {
  const char* name;
  const char* language;
  const char* clicks[2];
  const char* concentration;
  const char* kb;  // mantissa of row 0
  const char* ka[4];
  const char* message;
};
// clang-format off
const MessageCase kMessages[] = {
  {"concentration_en", "eng", {}, "", "1.8", {},
   "Initial Concentration can't be null or negative"},
  {"concentration_it", "ita", {}, "-1", "1.8", {},
   "La concentrazione iniziale non può essere nulla o negativa"},
  // 1 x 10^400 was refused as "null or negative".
  {"too_large_en", "eng", {}, "1e400", "1.8", {},
   "A concentration or a constant is too large to calculate with: it is out of the range this "
     "program can calculate with (about 2.3e-308 to 1.7e308). Check the values entered!"},
  {"too_large_it", "ita", {"IdrolisiBasica", "A2meno"}, "1e400", "", {"1", "1"},
   "Una concentrazione o una costante è troppo grande per il calcolo: è fuori dall'intervallo "
   "con cui il programma può calcolare (da circa 2.3e-308 a 1.7e308). Controlla i valori "
   "inseriti!"},
  {"acid_hydrolysis_kb_en", "eng", {}, "0.1", "", {"1"},
   "You select an acid Hydrolysis (a Salt made of a strong acid and a weak base). Enter "
   "ionization constant of the weak base (kb)."},
  {"acid_hydrolysis_kb_it", "ita", {}, "0.1", "0", {},
   "Hai selezionato un'Idrolisi Acida (un sale generato da un acido forte ed una base debole). "
   "Inserisci la costante di ionizzazione della base debole (kb)."},
  {"weak_base_kb_ampholyte_it", "ita", {"IdrolisiMista", "HAmeno"}, "0.1", "", {},
   "hai selezionato un Sale formato da una base debole. Inserisci la costante di ionizzazione "
   "della base debole (kb)."},
  {"weak_base_kb_it", "ita", {"IdrolisiMista", "A3meno"}, "0.1", "", {"1", "1", "1"},
   "Hai selezionato un Sale formato da una base debole. Inserisci la costante di ionizzazione "
   "della base debole (kb)."},
  {"monoprotic_en", "eng", {"IdrolisiBasica"}, "0.1", "", {},
   "You select a Salt made of a weak monoprotic acid. Enter ionization constant of the weak acid "
   "(ka1)."},
  {"diprotic_ka2_en", "eng", {"HAmeno"}, "0.1", "", {"1"},
   "You select a Salt made of a weak diprotic acid. Enter ionization constants of the weak acid "
   "(ka1 and ka2)."},
  {"triprotic_H2A_it", "ita", {"H2Ameno"}, "0.1", "", {"1", "1"},
   "Hai selezionato un sale formato da un acido debole triprotico. Inserisci le costanti di "
   "ionizzazione dell'acido debole (ka1 - ka2 - ka3)."},
  {"triprotic_HA2_it", "ita", {"HA2meno"}, "0.1", "", {},
   "Hai selezionato un Sale formato da un acido debole triprotico. Inserisci le costanti di "
   "ionizzazione dell'acido debole (ka1 - ka2 - ka3)."},
  {"tetraprotic_en", "eng", {"IdrolisiMista", "A4meno"}, "0.1", "1", {"1", "1", "1"},
   "You select a Hydrolysis of a Salt made of a weak tetraprotic acid. Enter ionization "
   "constants of the weak acid (ka1 - ka2 - ka3 - ka4)."},
  // A pasted negative Kb gave pH 19.831; negative Ka's shares of -100.50 %.
  {"negative_kb_en", "eng", {"IdrolisiMista", "Ameno"}, "0.1", "-1.8", {"1.8"},
   "A constant of ionization can't be negative. Check the constants entered!"},
  {"negative_ka_it", "ita", {"IdrolisiBasica", "A2meno"}, "0.1", "", {"-1", "-1"},
   "Una costante di ionizzazione non può essere negativa. Controlla le costanti inserite!"},
  {"out_of_range_it", "ita", {"IdrolisiBasica", "Ameno"}, "0.1", "", {"1e999"},
   "Una costante è fuori dall'intervallo con cui il programma può calcolare (da circa 2.3e-308 a "
   "1.7e308). Controlla le costanti inserite!"},
  // Below a double's normal range a concentration was computed with
  // (1e-310) or called null (1e-400): refused as such a constant is.
  {"below_the_normal_range_en", "eng", {"IdrolisiBasica", "Ameno"}, "1e-310", "", {"1.8"},
   "A concentration is out of the range this program can calculate with (about 2.3e-308 to "
   "1.7e308). Check the concentrations entered!"},
  {"below_a_double_it", "ita", {}, "1e-400", "1.8", {},
   "Una concentrazione è fuori dall'intervallo con cui il programma può calcolare (da circa "
   "2.3e-308 a 1.7e308). Controlla le concentrazioni inserite!"},
};
// clang-format on
class Message : public testing::TestWithParam<MessageCase> {};
TEST_P(Message, ShownInTheChosenLanguage) {
  const auto& p = GetParam();
  Tab t(p.language);
  for (const char* c : p.clicks)
    if (c != nullptr) t.click(c);
  t.set("perc(0)", "12.34%");
  t.set("Text24", "stale");
  t.set("Text23", p.concentration);
  t.set("bas(0)", p.kb);
  for (int r = 1; r <= 4; ++r) t.set(rowBox("bas", r), p.ka[r - 1] ? p.ka[r - 1] : "");
  t.click("Command17");
  ASSERT_EQ(t.app.messages().texts().size(), 1u);
  EXPECT_EQ(t.app.messages().texts().front(), QString::fromUtf8(p.message));
  // Every result box is emptied, the shares too: an earlier salt's share
  // stayed beside the emptied species.
  EXPECT_EQ(t.text("Text24"), "");
  EXPECT_EQ(t.text("perc(0)"), "");
}
INSTANTIATE_TEST_SUITE_P(Table, Message, testing::ValuesIn(kMessages),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(HydrolysisTab, ConcentrationMessageEmptiesTheConcentration) {
  Tab t;
  t.type("Text23", "0");
  t.type("Text22", "-1");
  t.click("Command17");
  EXPECT_EQ(t.app.messages().texts().size(), 1u);
  EXPECT_EQ(t.text("Text23"), "");
  EXPECT_EQ(t.text("Text22"), "");
}

// Every salt type up to the top of a double, the same way: past about
// 1e146 mol/L a salt with a strong partner was refused as too large
// (sodium acetate from 5e145 mol/L, pH 82.222), while ammonium chloride
// computed to 1e280 and ammonium acetate to 1e307. A cation total past
// the largest double (4 x 5e307 of A4-) is no amount: its box is empty,
// and a message says why beside the pH.
TEST(HydrolysisTab, EverySaltTypeToTheTopOfADouble) {
  struct Case {
    const char* salt;
    const char* anion;
    const char* mantissa;
    const char* power;
    const char* kb;
    std::array<const char*, 4> ka;
    const char* pH;
  };
  const Case cases[] = {
      {"IdrolisiBasica", "Ameno", "5", "145", "", {"1.8"}, "82.222"},
      {"IdrolisiBasica", "Ameno", "1", "300", "", {"1.8"}, "159.372"},
      {"IdrolisiAcida", "Ameno", "1", "300", "1.8", {}, "-145.372"},
      {"IdrolisiMista", "Ameno", "1", "307", "1.8", {"1.8"}, "7.000"},
  };
  for (const Case& p : cases) {
    Tab t;
    t.click(p.salt);
    t.click(p.anion);
    t.type("Text23", p.mantissa);
    t.type("Text22", p.power);
    if (*p.kb) {
      t.type("bas(0)", p.kb);
      t.type("esp(0)", "-5");
    }
    for (int r = 1; r <= 4; ++r)
      if (p.ka[r - 1]) {
        t.type(rowBox("bas", r), p.ka[r - 1]);
        t.type(rowBox("esp", r), "-5");
      }
    t.click("Command17");
    EXPECT_TRUE(t.app.messages().empty()) << p.salt << " " << p.power;
    EXPECT_EQ(t.text("Text36"), p.pH) << p.salt << " " << p.power;
  }
  for (const char* language : {"eng", "ita"}) {
    Tab t(language);
    t.click("IdrolisiBasica");
    t.click("A4meno");
    t.type("Text23", "5");
    t.type("Text22", "307");
    for (int r = 1; r <= 4; ++r) {
      t.type(rowBox("bas", r), "1");
      t.type(rowBox("esp", r), "-5");
    }
    t.click("Command17");
    EXPECT_FALSE(t.text("Text36").isEmpty());
    EXPECT_EQ(t.text("Text43"), "");
    ASSERT_EQ(t.app.messages().texts().size(), 1u);
    EXPECT_EQ(t.app.messages().texts().front(),
              ionvestra::test::resultOutOfRangeText(language));
  }
}

// A salt whose [OH-] passes about 4e293 mol/L puts [H+] below a double's
// normal range: it was refused as out of range, though its pH fits a
// double. Sodium salt of an acid of Ka 1e-307 at 1e300 mol/L: [OH-] =
// 3.1618e296 mol/L, [H+] = 3.16278e-311 (a double holds it as a subnormal,
// to about four digits), shown from its logarithm.
TEST(HydrolysisTab, HydrogenBelowTheNormalRangeShownRight) {
  for (const char* language : {"eng", "ita"}) {
    Tab t(language);
    t.click("IdrolisiBasica");
    t.click("Ameno");
    t.type("Text23", "1");
    t.type("Text22", "300");
    t.type(rowBox("bas", 1), "1");
    t.type(rowBox("esp", 1), "-307");
    t.click("Command17");
    EXPECT_TRUE(t.app.messages().empty()) << language;
    EXPECT_EQ(t.text("Text36"), "310.500") << language;
    EXPECT_EQ(t.text("Text37"), "3.1628e-311") << language;
  }
}

// Absurd but finite concentrations of A- (Ka 1 x 10^-5): the walk stopped
// short at 1e20 and 1e25 mol/L (19.298 and 19.319), and from about 1e34 the
// stand-in for a step the acid does not have gave off protons (pH 27.500
// at 1e44). [OH-] = sqrt(C·Kw/Ka).
TEST(HydrolysisTab, HugeConcentrationsGiveTheRootsPh) {
  for (const auto& [power, pH] :
       {std::pair{"20", "19.500"}, std::pair{"25", "22.000"}, std::pair{"44", "31.500"}}) {
    Tab t;
    t.click("IdrolisiBasica");
    t.type("Text23", "1");
    t.type("Text22", power);
    t.type("bas(1)", "1");
    t.type("esp(1)", "-5");
    t.click("Command17");
    EXPECT_TRUE(t.app.messages().empty()) << power;
    EXPECT_EQ(t.text("Text36"), pH) << power;
  }
}

TEST(HydrolysisTab, ConstantRowsStayInStep) {
  Tab t;
  t.click("IdrolisiBasica");
  t.type("bas(1)", "2.5");
  t.type("esp(1)", "-5");
  EXPECT_EQ(t.text("logr(1)"), "4.60");
  t.type("logr(1)", "0");  // 4.600 -> K = 2.512e-05
  EXPECT_EQ(t.text("bas(1)"), "2.512");
  EXPECT_EQ(t.text("esp(1)"), "-05");
  // A key release in a mantissa rewrites the pK of every row, hidden ones too.
  t.set("bas(4)", "1");
  t.set("esp(4)", "-3");
  t.type("bas(1)", "9");
  EXPECT_EQ(t.text("logr(4)"), "3.00");
  // Deleting the whole mantissa empties the row's pK and power.
  t.app.key(F, "bas(1)", Qt::Key_A, Qt::ControlModifier);
  t.app.key(F, "bas(1)", Qt::Key_Delete);
  EXPECT_EQ(t.text("logr(1)"), "");
  EXPECT_EQ(t.text("esp(1)"), "");
  // A lone "-" as pK means K = 1.
  t.type("logr(1)", "-");
  EXPECT_EQ(t.text("bas(1)"), "1.000");
  EXPECT_EQ(t.text("esp(1)"), "+00");
}

// A key in the Kb row rewrote every row's pK with two decimals ("4.756"
// became "4.76"), and a key in a pK box then rebuilt every mantissa from
// it: acetic acid's 1.754e-05 became 1.738e-05 and the pH moved, the acid
// row untouched by the user.
TEST(HydrolysisTab, AKeyInOneRowKeepsTheOtherRowsConstants) {
  Tab t;
  t.click("IdrolisiMista");
  t.app.pick(F, "selAcido", 1);  // acetic acid, pK 4.756
  t.type("Text23", "0.1");
  t.type("logr(0)", "5");  // Kb 1.000e-05: its own boxes stay exact
  t.click("Command17");
  const QString pH = t.text("Text36");
  EXPECT_EQ(pH, "6.878");
  // Keys that leave Kb as it is: a trailing zero, and the caret moved.
  t.type("bas(0)", "0");
  t.app.key(F, "logr(0)", Qt::Key_End);
  EXPECT_EQ(t.text("bas(1)"), "1.754");
  EXPECT_EQ(t.text("esp(1)"), "-05");
  EXPECT_EQ(t.text("logr(1)"), "4.756");
  t.click("Command17");
  EXPECT_EQ(t.text("Text36"), pH);
  // A row whose pK does not show its constant still comes into step, from
  // its mantissa: its constant stays.
  t.set("logr(1)", "9");
  t.type("bas(0)", "0");
  EXPECT_EQ(t.text("logr(1)"), "4.76");
  EXPECT_EQ(t.text("bas(1)"), "1.754");
  // A row with only a pK takes its constant from it, as before.
  t.set("bas(1)", "");
  t.set("esp(1)", "");
  t.set("logr(1)", "4.756");
  t.type("logr(0)", "0");
  EXPECT_EQ(t.text("bas(1)"), "1.754");
  EXPECT_EQ(t.text("esp(1)"), "-05");
}

TEST(HydrolysisTab, KeyFilters) {
  Tab t;
  t.type("bas(0)", "a-1,5e ");
  EXPECT_EQ(t.text("bas(0)"), "1.5");
  t.type("esp(0)", "-x2");
  EXPECT_EQ(t.text("esp(0)"), "-2");
  t.type("Text23", "-0,1e");
  EXPECT_EQ(t.text("Text23"), "-0.1");
}

TEST(HydrolysisTab, PastedCommaIsFixedByCalculate) {
  Tab t;
  t.set("Text23", "0,1");
  t.set("bas(0)", "1,8");
  t.set("esp(0)", "-5");
  t.click("Command17");
  EXPECT_EQ(t.text("Text23"), "0.1");
  EXPECT_EQ(t.text("bas(0)"), "1.8");
  EXPECT_EQ(t.text("Text36"), "5.128");
}

TEST(HydrolysisTab, AcidListSelectsTheAnionAndFillsItsRows) {
  Tab t;
  t.click("IdrolisiMista");
  t.click("A4meno");
  t.fillRows();
  t.set("Text23", "0.1");
  t.set("perc(2)", "1.00%");
  t.app.pick(F, "selAcido", 1);  // acetic acid
  EXPECT_TRUE(t.selected("Ameno"));
  EXPECT_EQ(t.text("logr(1)"), "4.756");
  EXPECT_EQ(t.text("bas(1)"), "1.754");
  EXPECT_EQ(t.text("esp(1)"), "-05");
  EXPECT_EQ(t.text("bas(2)"), "");
  EXPECT_EQ(t.text("bas(0)"), "1.5");  // the base row is not the acid list's
  EXPECT_EQ(t.text("Text23"), "");
  EXPECT_EQ(t.text("perc(2)"), "");

  t.app.pick(F, "selAcido", 2);  // carbonic acid: diprotic
  EXPECT_TRUE(t.selected("A2meno"));
  EXPECT_EQ(t.text("logr(2)"), "10.25");
  EXPECT_EQ(t.text("bas(2)"), "5.623");
  EXPECT_EQ(t.text("esp(2)"), "-11");
  EXPECT_EQ(t.text("logr(3)"), "");

  t.app.pick(F, "selAcido", 3);  // no second step, a third one
  EXPECT_TRUE(t.selected("A3meno"));
  EXPECT_EQ(t.text("logr(1)"), "2.000");
  EXPECT_EQ(t.text("logr(2)"), "");
  EXPECT_EQ(t.text("logr(3)"), "7.000");
  EXPECT_TRUE(t.shown("bas(3)"));
}

TEST(HydrolysisTab, BaseListFillsRowZeroOnly) {
  Tab t;
  t.set("Text36", "5.128");
  t.app.pick(F, "selBase", 1);
  EXPECT_EQ(t.text("logr(0)"), "4.745");
  EXPECT_EQ(t.text("bas(0)"), "1.799");
  EXPECT_EQ(t.text("esp(0)"), "-05");
  EXPECT_EQ(t.text("Text36"), "");
  t.app.pick(F, "selBase", 0);  // the header empties, fills nothing
  EXPECT_EQ(t.text("logr(0)"), "4.745");
}

TEST(HydrolysisTab, ClearAllKeepsOptionsAndLayout) {
  Tab t;
  t.click("IdrolisiMista");
  t.click("H2Ameno");
  t.fillRows();
  t.set("Text23", "1");
  t.set("perc(6)", "99.99%");
  t.click("Command7");
  for (int r = 0; r < 5; ++r) EXPECT_EQ(t.text(rowBox("logr", r)), "") << r;
  EXPECT_EQ(t.text("Text23"), "");
  EXPECT_EQ(t.text("perc(6)"), "");
  EXPECT_TRUE(t.selected("IdrolisiMista"));
  EXPECT_TRUE(t.selected("H2Ameno"));
  EXPECT_TRUE(t.shown("bas(3)"));
  EXPECT_FALSE(t.shown("bas(4)"));
}

TEST(HydrolysisTab, ChoosingOptionsKeepsConcentrationAndResults) {
  Tab t;
  t.type("Text23", "0.1");
  t.type("bas(0)", "1.8");
  t.type("esp(0)", "-5");
  t.click("Command17");
  t.click("A4meno");
  t.click("IdrolisiAcida");
  EXPECT_EQ(t.text("Text23"), "0.1");
  EXPECT_EQ(t.text("Text36"), "5.128");
}

TEST(HydrolysisTab, ItalianCaptions) {
  Tab t("ita");
  EXPECT_EQ(t.text("Frame6"), "1 - Seleziona il tipo di Sale");
  EXPECT_EQ(t.text("IdrolisiBasica"), "Acido debole / Base forte");
  EXPECT_EQ(t.text("Label62"), "  Anfoliti  (Sali acidi)");
  EXPECT_EQ(t.text("Command7"), "Pulisci");
  EXPECT_EQ(t.app.get<QComboBox>(F, "selBase")->placeholderText(), "Seleziona una Base");
  EXPECT_EQ(t.app.get<QComboBox>(F, "selAcido")->itemText(0), "Select Acid");
}

}  // namespace

namespace {
// At 1e-300 mol/L the amounts underflowed on the way and both base shares
// showed 0.00%; water sets pH 7 and BOH is [OH-]/(Kb + [OH-]) of the base.
TEST(HydrolysisTab, SharesOfAVeryDiluteSaltUnderADecimalComma) {
  Tab t;
  ionvestra::app::setRegionalDecimalSeparator(',');
  t.type("Text23", "1");
  t.type("Text22", "-300");
  t.type("bas(0)", "1.8");
  t.type("esp(0)", "-5");
  t.click("Command17");
  ionvestra::app::setRegionalDecimalSeparator('.');
  EXPECT_TRUE(t.app.messages().empty());
  EXPECT_EQ(t.text("Text36"), "7,000");
  EXPECT_EQ(t.text("perc(5)"), "0,55%");
  EXPECT_EQ(t.text("perc(6)"), "99,45%");
}
}  // namespace
