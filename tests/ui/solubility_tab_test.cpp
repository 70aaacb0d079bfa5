// The Solubility tab driven through its real widgets.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QWidget>
#include <chrono>
#include <string>

#include "app_driver.h"
#include "ui/boxes.h"

namespace {

using ionvestra::test::AppDriver;
using ionvestra::test::kOutOfRangeEn;
using ionvestra::test::kOutOfRangeIt;

// Every control this file looks up lives on this form, so each lookup passes F together with the
// control's name.
const QString F = QStringLiteral("Form4");

// Builds a control-array element name such as "kappa(0)" from an array name and index, the form
// every row lookup in these tests takes.
QString row(const char* array, int r) {
  return QStringLiteral("%1(%2)").arg(array).arg(r);
}

// Each test builds a fresh Tab, so no ticks, typed values or results carry over from one test to
// the next.
struct Tab : ionvestra::test::TabDriver {
  // A salt list of our own, so that a row is a known salt.
  explicit Tab(const char* language = nullptr)
      : TabDriver(F, 7, language,
                  {{"pksp.txt",
                    "SaltA 1 pksp=7.2007 pk1=-9.00 pk2=0.000 pk3=0.000 pk4=0.000\r\n"
                    "Ca(OH)2 2 pksp=5.3468 pk1=15.75 pk2=0.000 pk3=0.000 pk4=0.000\r\n"
                    "Ag2CO3 1 pksp=11.086 pk1=6.367 pk2=10.25 pk3=0.000 pk4=0.000\r\n"
                    "Edge 2 pksp=12.001 pk1=0.000 pk2=0.000 pk3=0.000 pk4=0.000\r\n"
                    "CaF2 2 pksp=9.8239 pk1=3.161 pk2=0.000 pk3=0.000 pk4=0.000\r\n"
                    "BaF2 2 pksp=5.9586 pk1=3.161 pk2=0.000 pk3=0.000 pk4=0.000\r\n"}}) {}

  // A control that is not found counts as disabled, so a misspelt name fails an EXPECT_TRUE
  // instead of dereferencing null.
  bool enabled(const char* control) {
    auto* w = app.control(F, QString::fromUtf8(control));
    return w != nullptr && w->isEnabled();
  }
  // Only the mantissa box kappa(0) and the power box esp3(0) are written; the pKsp box logr3(0) is
  // left for the tab to fill.
  void ksp(const char* mantissa, const char* power) {
    set(row("kappa", 0), mantissa);
    set(row("esp3", 0), power);
  }
  // Copies the driver's message texts into a QStringList so tests can compare it with a list and
  // join it into a failure note.
  QStringList messages() {
    QStringList out;
    for (const auto& m : app.messages().texts()) out << m;
    return out;
  }
};

// One pick from the salt list and everything it should put on the tab, row 0 being Ksp and rows 1
// to 3 the Ka1 to Ka3 boxes.
struct PickCase {
  const char* name;
  int item;
  const char* cation;
  const char* anion;
  // Index of the one sali(k) picture, of the 12 checked, that should be visible.
  int picture;             // sali(k) shown
  // Expected box texts, with "" for an empty box; e.g. SaltA's pksp 7.2007 gives 10^-7.2007 ≈
  // 6.3e-8, shown as "6.3" and "-08".
  const char* rows[4][3];  // kappa, esp3, logr3 of rows 0..3
};
// clang-format off
const PickCase kPicks[] = {
  {"weak_acid_salt", 1, "Mpiù", "Ameno", 0,
   {{"6.3", "-08", "7.2007"}, {"1.000", "+09", "-9.00"}, {"", "", ""}, {"", "", ""}}},
  {"hydroxide_leaves_ka1_empty", 2, "M2più", "OH", 10,
   {{"4.5", "-06", "5.3468"}, {"", "", ""}, {"", "", ""}, {"", "", ""}}},
  {"diprotic_parent", 3, "Mpiù", "A2meno", 1,
   {{"8.2", "-12", "11.086"}, {"4.295", "-07", "6.367"}, {"5.623", "-11", "10.25"}, {"", "", ""}}},
  // Ksp just below 1e-12 rounds up to the next decade at two digits.
  {"rounds_to_next_decade", 4, "M2più", "Ameno", 3,
   {{"1.0", "-12", "12.001"}, {"", "", ""}, {"", "", ""}, {"", "", ""}}},
};
// clang-format on

class SolubilityPick : public testing::TestWithParam<PickCase> {};
TEST_P(SolubilityPick, FillsTypeAndConstants) {
  const auto& p = GetParam();
  Tab t;
  // Row 3 is filled before the pick so the test can see the pick empty a row it does not fill,
  // which no row of the salt list uses.
  t.set(row("kappa", 3), "9.9");  // emptied by the pick
  t.app.pick(F, "selSale", p.item);
  EXPECT_TRUE(t.selected(p.cation));
  EXPECT_TRUE(t.selected(p.anion));
  // Checks all 12 pictures so that exactly one is visible; a second visible picture fails here
  // too.
  for (int k = 0; k < 12; ++k) EXPECT_EQ(t.app.visible(F, row("sali", k)), k == p.picture) << k;
  for (int r = 0; r < 4; ++r) {
    EXPECT_EQ(t.text(row("kappa", r)), p.rows[r][0]) << r;
    EXPECT_EQ(t.text(row("esp3", r)), p.rows[r][1]) << r;
    EXPECT_EQ(t.text(row("logr3", r)), p.rows[r][2]) << r;
  }
  // A pick from the list should never raise a message, even for the Edge salt whose Ksp rounds
  // across a decade.
  EXPECT_TRUE(t.messages().empty());
}
INSTANTIATE_TEST_SUITE_P(Table, SolubilityPick, testing::ValuesIn(kPicks),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(SolubilityTab, HeaderEmptiesTheRowsOnly) {
  Tab t;
  // Picking Ag2CO3 first leaves constants in rows 1 and 2 and the A2meno option ticked, so the
  // header pick has something to clear.
  t.app.pick(F, "selSale", 3);
  t.app.pick(F, "selSale", 0);
  for (int r = 0; r < 4; ++r) EXPECT_EQ(t.text(row("logr3", r)), "") << r;
  // The header pick clears the constants but leaves the ion-type options as the last salt set
  // them.
  EXPECT_TRUE(t.selected("A2meno"));
}

TEST(SolubilityTab, ListShowsItsHeaderInTheStartLanguage) {
  // A Tab built with no language shows the English header as its placeholder.
  EXPECT_EQ(Tab().app.get<QComboBox>(F, "selSale")->placeholderText(), "Select Electrolyte");
  Tab italian("ita");
  auto* list = italian.app.get<QComboBox>(F, "selSale");
  EXPECT_EQ(list->placeholderText(), "Seleziona un Elettrolita");
  // Index -1 means nothing is chosen at start, so the placeholder shows; item 0 keeps its English
  // text whatever the language.
  EXPECT_EQ(list->currentIndex(), -1);
  EXPECT_EQ(list->itemText(0), "Select Electrolyte");
  // Item 3 is the third salt of the file, as item 0 is the header; trimmed() drops any padding the
  // list puts around names.
  EXPECT_EQ(list->itemText(3).trimmed(), "Ag2CO3");
}

// One calculation: option clicks, the Ksp as mantissa and power, an optional pKa1 and imposed
// ionic strength, and the three expected result texts.
struct CalcCase {
  const char* name;
  // Unused entries stay null through aggregate initialisation and are skipped by the click loop.
  const char* clicks[4];
  const char* mantissa;
  const char* power;
  const char* pK1;
  const char* imposedIonicStrength;
  // Expected S text; small values come in exponent form ("1.0000e-05") and 0.00100 in five
  // decimals, as the table's cases show.
  const char* s;
  const char* pH;
  const char* ionicStrength;
};
// clang-format off
const CalcCase kCalcs[] = {
  {"plain", {}, "1", "-10", "", "", "1.0000e-05", "7.00000", ""},
  {"hydroxide_hydrolysis", {"OH", "idrolisi"}, "1", "-8", "", "", "1.0000e-04", "10.00000", ""},
  // A weakly hydrolysed basic anion leaves the solution just above neutral.
  {"weak_hydrolysis_MA", {"idrolisi"}, "1", "-10", "4.76", "", "1.0023e-05", "7.09852", ""},
  {"weak_hydrolysis_MA3", {"M3più", "idrolisi"}, "1", "-20", "5", "", "4.4085e-06", "7.18217", ""},
  {"ionic_strength_set", {"forzaIonica", "forceIS"}, "1", "-10", "", "0.1", "1.2794e-05", "7.00000", "0.10000"},
  {"ionic_strength_searched", {"forzaIonica"}, "1", "-10", "", "", "1.0037e-05", "7.00000", "1.0037e-05"},
  {"solubility_from_a_thousandth", {}, "1", "-6", "", "", "0.00100", "7.00000", ""},
  // Regression: at these ionic strengths gamma^P overflowed and S was
  // shown as 0.0000e+00.
  {"ionic_strength_1300", {"forzaIonica", "forceIS"}, "1", "-10", "", "1300", "9.6664e-204", "7.00000", "1300.00000"},
  {"ionic_strength_100_M2A3", {"M3più", "A2meno", "forzaIonica", "forceIS"}, "1", "-30", "", "100", "5.6193e-96", "7.00000", "100.00000"},
  {"ionic_strength_200_M2A3", {"M3più", "A2meno", "forzaIonica", "forceIS"}, "1", "-30", "", "200", "1.6056e-187", "7.00000", "200.00000"},
  // Regression: five decimals printed 20 digits, "316227766016837.93750",
  // and from 1e15 up nothing but a range message.
  {"solubility_above_1e14", {}, "1", "29", "", "", "3.1623e+14", "7.00000", ""},
  {"solubility_1e20", {}, "1", "40", "", "", "1.0000e+20", "7.00000", ""},
  {"solubility_huge_hydrolysis", {"idrolisi"}, "9", "99", "4.76", "", "9.4868e+49", "34.36856", ""},
};
// clang-format on

class SolubilityCalculate : public testing::TestWithParam<CalcCase> {};
TEST_P(SolubilityCalculate, ShowsSolubilityPhAndIonicStrength) {
  const auto& p = GetParam();
  Tab t;
  for (const char* c : p.clicks)
    if (c != nullptr) t.click(QString::fromUtf8(c));
  // For "plain", Ksp = 1e-10 for an MA salt gives S = sqrt(1e-10) = 1e-5, shown "1.0000e-05".
  t.ksp(p.mantissa, p.power);
  // pK1 is written even when "" so an earlier value cannot linger; Text1 is the imposed ionic
  // strength box.
  t.set(row("logr3", 1), p.pK1);
  t.set("Text1", p.imposedIonicStrength);
  t.click("Command1");
  EXPECT_TRUE(t.messages().empty()) << t.messages().join(" | ").toStdString();
  // In ionic_strength_searched, an MA salt's I = ½(S·1² + S·1²) = S, so Text4 shows the same
  // 1.0037e-05 as Text2.
  EXPECT_EQ(t.text("Text2"), p.s);
  EXPECT_EQ(t.text("Text3"), p.pH);
  EXPECT_EQ(t.text("Text4"), p.ionicStrength);
}
INSTANTIATE_TEST_SUITE_P(Table, SolubilityCalculate, testing::ValuesIn(kCalcs),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(SolubilityTab, PickedSaltCalculates) {
  Tab t;
  // For the M2A type, Ksp = (2S)²·S = 4S³, so S = (8.2e-12 / 4)^(1/3) ≈ 1.2703e-4.
  t.app.pick(F, "selSale", 3);  // Ag2CO3, Ksp 8.2e-12
  t.click("Command1");
  EXPECT_EQ(t.text("Text2"), "1.2703e-04");
  EXPECT_EQ(t.text("Text3"), "7.00000");
  // Carbonate takes protons from water: a basic saturated solution.
  t.click("idrolisi");
  t.click("Command1");
  EXPECT_EQ(t.text("Text2"), "1.7544e-04");
  EXPECT_EQ(t.text("Text3"), "10.03685");
}

// Runs once per language, because the warning text is the one thing that differs between them.
TEST(SolubilityTab, EmptySetIonicStrengthWarnsThenGoesOnUncorrected) {
  for (const char* language : {"eng", "ita"}) {
    Tab t(language);
    t.click("forzaIonica");
    t.click("forceIS");
    t.ksp("1", "-10");
    t.click("Command1");
    const QStringList expected{
        std::string(language) == "eng"
            ? QStringLiteral("You have checked 'Set Ionic Strength' option. Enter a value for "
                             "Ionic Strength or unchecked option")
            : QStringLiteral("Hai selezionato l'opzione 'Fissa Forza Ionica'. Inserisci un "
                             "valore di Forza Ionica o deseleziona l'opzione")};
    EXPECT_EQ(t.messages(), expected) << language;
    // After the warning the calculation goes on without any activity correction: S is sqrt(1e-10)
    // and the ionic strength shows as zero.
    EXPECT_EQ(t.text("Text2"), "1.0000e-05");
    EXPECT_EQ(t.text("Text4"), "0.0000e+00");
  }
}

// A missing input that stops the calculation, and the one message it should raise in the given
// language.
struct MessageCase {
  const char* name;
  const char* language;
  const char* clicks[3];
  const char* mantissa;
  // pKa1 to pKa3 for rows 1 to 3; a null entry is written as "", e.g. ka1_before_ka2_it fills Ka2
  // but leaves Ka1 empty.
  const char* pK[3];
  const char* message;
};
// clang-format off
const MessageCase kMessages[] = {
  {"ksp_en", "eng", {}, "", {}, "Enter Solubility Product Constant (Ksp)"},
  {"ksp_it", "ita", {}, "0", {}, "Inserisci il Prodotto di Solubilità (Ksp)"},
  {"ka1_MA2_en", "eng", {"M2più", "idrolisi"}, "1", {},
   "To evaluate the effects of Hydrolysis of anion on Solubility, you have to enter Constant of "
   "ionization (Ka1) of the weak acid which anion derives from"},
  {"ka1_before_ka2_it", "ita", {"A2meno", "idrolisi"}, "1", {"", "7"},
   "Per poter valutare gli effetti dell'Idrolisi dell'Anione sulla Solubilità, è necessario "
   "inserire la Costante di ionizzazione (Ka1) dell'acido debole biprotico dal quale l'anione "
   "deriva"},
  {"ka3_en", "eng", {"A3meno", "idrolisi"}, "1", {"2", "7"},
   "To evaluate the effects of Hydrolysis of anion on Solubility, you have to enter Constant of "
   "ionization (Ka3) of the weak triprotic acid which anion derives from"},
  {"set_ph_it", "ita", {"idrolisi", "forcepH"}, "1", {"5"},
   "Hai selezionato l'opzione 'Fissa pH'. Inserisci un valore di pH o deseleziona l'opzione"},
  {"set_ph_en", "eng", {"idrolisi", "forcepH"}, "1", {"5"},
   "You have checked 'Set pH' option. Enter a value for pH or unchecked option"},
};
// clang-format on

class SolubilityMessage : public testing::TestWithParam<MessageCase> {};
TEST_P(SolubilityMessage, StopsWithResultsEmpty) {
  const auto& p = GetParam();
  Tab t(p.language);
  t.ksp("1", "-10");
  // A first calculation fills the results, so the checks below show that a refused press also
  // empties earlier results.
  t.click("Command1");  // results to be emptied
  for (const char* c : p.clicks)
    if (c != nullptr) t.click(QString::fromUtf8(c));
  // Only the mantissa varies; "" and "0" both count as no Ksp, per the two ksp cases.
  t.ksp(p.mantissa, "-10");
  for (int r = 1; r <= 3; ++r) t.set(row("logr3", r), p.pK[r - 1] ? p.pK[r - 1] : "");
  t.click("Command1");
  // Exactly one message is expected: the first missing input found, with none for later checks.
  EXPECT_EQ(t.messages(), QStringList{QString::fromUtf8(p.message)});
  EXPECT_EQ(t.text("Text2"), "");
  EXPECT_EQ(t.text("Text3"), "");
}
INSTANTIATE_TEST_SUITE_P(Table, SolubilityMessage, testing::ValuesIn(kMessages),
                         [](const auto& i) { return std::string(i.param.name); });

// A Ksp or Ka that a double cannot hold was entered, so "Enter ..." would
// be wrong; a result too wide for its box is no result. Each refusal names
// its reason and leaves every result box empty.
struct RangeCase {
  // A refusal case: the message has to name its reason, and every result box has to be left empty.
  const char* name;
  const char* clicks[3];
  // Up to three boxes typed key by key; a null box name ends the list.
  const char* typed[3][2];  // box, text typed key by key
  const char* pasted[2];    // box, text set as a paste
  const char* english;
  const char* italian;
};
// The message kept for a result beyond range, used by the case where S = 1e-7639 lies below any
// double.
constexpr const char* kBeyondEn =
    "The values entered give a result beyond the range of this calculation";
constexpr const char* kBeyondIt =
    "I valori inseriti danno un risultato fuori dalla portata di questo calcolo";
// clang-format off
const RangeCase kRanges[] = {
  {"ksp_power_minus_400", {}, {{"kappa(0)", "1"}, {"esp3(0)", "-400"}}, {}, kOutOfRangeEn, kOutOfRangeIt},
  {"ksp_power_400", {}, {{"kappa(0)", "1"}, {"esp3(0)", "400"}}, {}, kOutOfRangeEn, kOutOfRangeIt},
  {"pksp_400", {}, {{"logr3(0)", "400"}}, {}, kOutOfRangeEn, kOutOfRangeIt},
  {"pka1_400", {"idrolisi"}, {{"kappa(0)", "1"}, {"esp3(0)", "-10"}, {"logr3(1)", "400"}}, {},
   kOutOfRangeEn, kOutOfRangeIt},
  // Regression: it spoke of "a constant of ionization".
  {"negative_ksp_pasted", {}, {{"esp3(0)", "-10"}}, {"kappa(0)", "-1"},
   "The Solubility Product Constant (Ksp) can't be negative. Check the value entered!",
   "Il Prodotto di Solubilità (Ksp) non può essere negativo. Controlla il valore inserito!"},
  // S = 1e-7639 mol/L: below any double, so no 0 stands for it.
  {"solubility_below_any_double", {"forzaIonica", "forceIS"},
   {{"kappa(0)", "1"}, {"esp3(0)", "-10"}, {"Text1", "50000"}}, {}, kBeyondEn, kBeyondIt},
};
// clang-format on
class SolubilityRange : public testing::TestWithParam<RangeCase> {};
TEST_P(SolubilityRange, SaysWhyAndShowsNoResult) {
  const auto& p = GetParam();
  for (const char* language : {"eng", "ita"}) {
    Tab t(language);
    // A valid Ksp is calculated first, so leftover results would show if the refusal failed to
    // empty them.
    t.ksp("1", "-10");
    t.click("Command1");  // results to be emptied
    // Row 0 is emptied so each case starts from empty constant boxes; pksp_400 types only into
    // logr3(0).
    for (const char* box : {"kappa", "esp3", "logr3"}) t.set(row(box, 0), "");
    for (const char* c : p.clicks)
      if (c != nullptr) t.click(QString::fromUtf8(c));
    for (const auto& typed : p.typed)
      if (typed[0] != nullptr) t.type(QString::fromUtf8(typed[0]), QString::fromUtf8(typed[1]));
    if (p.pasted[0] != nullptr)
      t.set(QString::fromUtf8(p.pasted[0]), QString::fromUtf8(p.pasted[1]));
    t.click("Command1");
    // The expected message is chosen per language; joining with " | " makes a second message fail
    // the string comparison.
    const char* expected = std::string(language) == "eng" ? p.english : p.italian;
    EXPECT_EQ(t.messages().join(" | ").toStdString(), expected) << language;
    // All three result boxes, Text2 to Text4, must be empty after a refusal.
    for (const char* box : {"Text2", "Text3", "Text4"})
      EXPECT_EQ(t.text(box).toStdString(), "") << box << language;
  }
}
INSTANTIATE_TEST_SUITE_P(Table, SolubilityRange, testing::ValuesIn(kRanges),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(SolubilityTab, NegativeIonicStrengthIsRefused) {
  Tab t;
  t.click("forzaIonica");
  t.click("forceIS");
  t.ksp("1", "-10");
  // Typed key by key into the imposed ionic strength box, which the forceIS tick above goes with.
  t.type("Text1", "-0.1");
  t.click("Command1");
  EXPECT_EQ(t.messages(), QStringList{QStringLiteral("The Ionic Strength can't be negative")});
  // With the refusal no ionic strength is shown; the message is English since the Tab has no
  // language.
  EXPECT_EQ(t.text("Text4"), "");
}

TEST(SolubilityTab, OptionsEnableWhatTheyGovern) {
  Tab t;
  // At start the Ka rows and the "Set pH" option are disabled until hydrolysis is ticked.
  EXPECT_FALSE(t.enabled("logr3(1)"));
  EXPECT_FALSE(t.enabled("forcepH"));
  t.click("idrolisi");
  EXPECT_EQ(t.text("idrolisi"), "Hydrolysis of Anion Enabled");
  EXPECT_TRUE(t.enabled("logr3(3)"));
  t.click("forcepH");
  // Ticking "Set pH" enables its value box Text41.
  EXPECT_TRUE(t.enabled("Text41"));
  // Unticking the hydrolysis unticks "Set pH" and locks its box.
  t.click("idrolisi");
  EXPECT_EQ(t.text("idrolisi"), "Hydrolysis of Anion Neglected");
  EXPECT_FALSE(t.selected("forcepH"));
  EXPECT_FALSE(t.enabled("Text41"));
  // Rows past Ka1 lock again with hydrolysis off, as logr3(1) was locked at start.
  EXPECT_FALSE(t.enabled("kappa(2)"));

  t.click("forzaIonica");
  // Ticking ionic strength enables Text23, one of the Davies constant boxes that the later tests
  // set.
  EXPECT_TRUE(t.enabled("Text23"));
  t.click("forceIS");
  t.click("forzaIonica");
  EXPECT_EQ(t.text("forzaIonica"), "Ionic Strength  Neglected");
  // "Set Ionic Strength" keeps its tick, locked.
  EXPECT_TRUE(t.selected("forceIS"));
  // Unticking ionic strength leaves forceIS ticked but disabled, so its box Text1 is locked too.
  EXPECT_FALSE(t.enabled("forceIS"));
  EXPECT_FALSE(t.enabled("Text1"));
}

TEST(SolubilityTab, ItalianCaptions) {
  Tab t("ita");
  // The language chosen at start also sets the calculate button's caption.
  EXPECT_EQ(t.app.get<QAbstractButton>(F, "Command1")->text(), "Calcola");
  EXPECT_EQ(t.text("idrolisi"), "Idrolisi dell'Anione non considerata");
  t.click("forzaIonica");
  EXPECT_EQ(t.text("forzaIonica"), "Forza Ionica considerata");
}

TEST(SolubilityTab, ConstantBoxesStayInStep) {
  Tab t;
  // A lone point gives no number, so the pK box stays empty instead of showing a value.
  t.type("kappa(0)", ".");
  EXPECT_EQ(t.text("logr3(0)"), "");
  t.set("kappa(0)", "");
  t.type("kappa(0)", "2");
  // With mantissa 2 and no power, pK = -log10(2) = -0.301.
  EXPECT_EQ(t.text("logr3(0)"), "-0.301");
  t.set("kappa(0)", "");
  // A typed comma turns into a point, the check just below.
  t.type("kappa(0)", "1,754");
  EXPECT_EQ(t.text("kappa(0)"), "1.754");
  t.type("esp3(0)", "-5");
  // pK = -log10(1.754e-5) ≈ 4.756, shown as "4.76".
  EXPECT_EQ(t.text("logr3(0)"), "4.76");
  t.set("logr3(0)", "");
  t.type("logr3(0)", "-3");
  // Typing pK -3 gives the constant 10³, written back as "1.000" and "+03".
  EXPECT_EQ(t.text("kappa(0)"), "1.000");
  EXPECT_EQ(t.text("esp3(0)"), "+03");
  // A pasted comma in a pK box becomes a point at once.
  t.set("logr3(1)", "4,756");
  EXPECT_EQ(t.text("logr3(1)"), "4.756");
  // Emptying a pK empties its mantissa and power.
  t.app.key(F, "logr3(0)", Qt::Key_Backspace);
  t.app.key(F, "logr3(0)", Qt::Key_Backspace);
  EXPECT_EQ(t.text("kappa(0)"), "");
  EXPECT_EQ(t.text("esp3(0)"), "");
}

TEST(SolubilityTab, ResultsKeepTheRegionalSeparatorConstantsDoNot) {
  Tab t;
  // The comma is set only around the calculation and turned back to a point before the checks; the
  // boxes keep what was written while it was in force.
  ionvestra::app::setRegionalDecimalSeparator(',');
  t.app.pick(F, "selSale", 1);
  t.click("Command1");
  ionvestra::app::setRegionalDecimalSeparator('.');
  EXPECT_EQ(t.text("kappa(0)"), "6.3");
  EXPECT_EQ(t.text("kappa(1)"), "1.000");
  // SaltA's Ksp 6.3e-8 gives S = sqrt(6.3e-8) ≈ 2.51e-4, shown with the comma; the constants above
  // keep their point.
  EXPECT_EQ(t.text("Text2"), "2,5100e-04");
  EXPECT_EQ(t.text("Text3"), "7,00000");
}

TEST(SolubilityTab, ClearEmptiesTheHydrolysisFrame) {
  Tab t;
  t.app.pick(F, "selSale", 3);
  t.set("Text41", "5");
  // Command14 clears the hydrolysis frame: rows 1 to 3 and the pH box, but not the Ksp row.
  t.click("Command14");
  for (int r = 1; r <= 3; ++r) EXPECT_EQ(t.text(row("logr3", r)), "") << r;
  EXPECT_EQ(t.text("Text41"), "");
  EXPECT_EQ(t.text("kappa(0)"), "8.2");
}

// With the anion's hydrolysis and activities the three results are those
// of one solution, on each of the three ionic-strength and pH paths.
struct ActivityCase {
  // One activity case; enterActivityCase always ticks hydrolysis and ionic strength, so only the
  // extra ticks are listed.
  const char* name;
  const char* clicks[4];  // besides "idrolisi" and "forzaIonica"
  const char* mantissa;
  const char* power;
  const char* pK[3];
  // "" means not imposed; these fields are read through a pointer and must never be null.
  const char* imposedIonicStrength;  // ticks "forceIS" when given
  const char* imposedPh;             // ticks "forcepH" when given
  const char* s;
  const char* pH;
  const char* ionicStrength;
};
// clang-format off
const ActivityCase kActivityCases[] = {
  // Once S 0.06172, pH 12.33391, I 0.19595: the hydroxide's OH- counted
  // twice, and the ideal [H+] kept while the constants were corrected.
  {"calcium_hydroxide", {"M2più", "OH"}, "5.02", "-6", {}, "", "", "0.01587", "12.41782", "0.04762"},
  // Once 1.3047e-04 and 5.0335e-04.
  {"magnesium_hydroxide", {"M2più", "OH"}, "5.61", "-12", {}, "", "", "1.1683e-04", "10.35930", "3.5050e-04"},
  // Once 1.1954e-04, pH 9.90597, I 5.1844e-04.
  {"calcium_carbonate", {"M2più", "A2meno"}, "3.36", "-9", {"6.35", "10.33"}, "", "", "1.1773e-04", "9.91237", "3.8735e-04"},
  // Once pH 8.70002, the ideal one.
  {"silver_acetate", {}, "1.94", "-3", {"4.756"}, "", "", "0.05390", "8.65621", "0.05390"},
  {"calcium_hydroxide_set_I", {"M2più", "OH"}, "5.02", "-6", {}, "0.05", "", "0.01598", "12.41929", "0.05000"},
  // Once 9.8417e-04 and I 0.00246: the Cl- of the acid that set the pH
  // was left out of I.
  {"calcium_carbonate_set_pH", {"M2più", "A2meno"}, "3.36", "-9", {"6.35", "10.33"}, "", "8", "9.9722e-04", "8.00000", "0.00300"},
  // BaSO4-like, at pH 1.5: once 3.1280e-05 and 0.01815.
  {"barium_sulfate_like_set_pH", {"M2più", "A2meno"}, "1.1", "-10", {"-3", "1.99"}, "", "1.5", "3.5804e-05", "1.50000", "0.03789"},
  {"lanthanum_hydroxide", {"M3più", "OH"}, "2", "-21", {}, "", "", "2.9771e-06", "8.94883", "1.7864e-05"},
};
// clang-format on

void enterActivityCase(Tab& t, const ActivityCase& p) {
  // Ion-type clicks come first, before hydrolysis and the constants are entered.
  for (const char* c : p.clicks)
    if (c != nullptr) t.click(QString::fromUtf8(c));
  t.click("idrolisi");
  t.click("forzaIonica");
  t.ksp(p.mantissa, p.power);
  // Rows 1 to 3 are written every time, "" for a null pK, so no stale constant stays behind.
  for (int r = 1; r <= 3; ++r) t.set(row("logr3", r), p.pK[r - 1] ? p.pK[r - 1] : "");
  // An empty string means no imposed ionic strength; only a given value ticks forceIS and fills
  // Text1.
  if (*p.imposedIonicStrength != '\0') {
    t.click("forceIS");
    t.set("Text1", p.imposedIonicStrength);
  }
  if (*p.imposedPh != '\0') {
    // "Set pH" is ticked before Text41 is written, since that tick is what enables Text41.
    t.click("forcepH");
    t.set("Text41", p.imposedPh);
  }
}

class SolubilityActivities : public testing::TestWithParam<ActivityCase> {};
TEST_P(SolubilityActivities, OneSolutionShown) {
  const auto& p = GetParam();
  Tab t;
  enterActivityCase(t, p);
  t.click("Command1");
  // On failure the joined messages are printed, so the reason for a missing result shows in the
  // log.
  EXPECT_TRUE(t.messages().empty()) << t.messages().join(" | ").toStdString();
  EXPECT_EQ(t.text("Text2"), p.s);
  EXPECT_EQ(t.text("Text3"), p.pH);
  EXPECT_EQ(t.text("Text4"), p.ionicStrength);
}
INSTANTIATE_TEST_SUITE_P(Table, SolubilityActivities, testing::ValuesIn(kActivityCases),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(SolubilityTab, FluoridesFromTheListKeepTheirDigits) {
  struct Case {
    int item;
    const char *s, *pH, *ionicStrength;
  };
  // Items 5 and 6 are CaF2 and BaF2, which share pk1 3.161 and differ only in pKsp.
  const Case cases[] = {{5, "3.6040e-04", "7.14721", "0.00108"},
                        {6, "0.00887", "7.64880", "0.02660"}};
  for (const auto& c : cases) {
    Tab t;
    t.app.pick(F, "selSale", c.item);
    // The list fills Ksp and Ka1; these two ticks add hydrolysis and activities before the press.
    t.click("idrolisi");
    t.click("forzaIonica");
    t.click("Command1");
    EXPECT_TRUE(t.messages().empty()) << c.item;
    EXPECT_EQ(t.text("Text2"), c.s);
    EXPECT_EQ(t.text("Text3"), c.pH);
    EXPECT_EQ(t.text("Text4"), c.ionicStrength);
  }
}

TEST(SolubilityTab, NoIonicStrengthInRangeIsSaid) {
  // Davies constants whose coefficients fall ever faster with I: the ions
  // always give more than the ionic strength they were worked at.
  for (const char* language : {"eng", "ita"}) {
    Tab t(language);
    // Starts from the calcium hydroxide activity case and replaces the Davies constants in Text23
    // and Text25.
    enterActivityCase(t, kActivityCases[0]);
    t.set("Text23", "5");
    t.set("Text25", "-5");
    t.click("Command1");
    const char* expected =
        std::string(language) == "eng"
            ? "No solution in range: no Ionic Strength agrees with the one the ions of this "
              "saturated solution give"
            : "Nessuna soluzione nell'intervallo: nessuna Forza Ionica concorda con quella data "
              "dagli ioni di questa soluzione satura";
    // Both languages must give only this message and leave all results empty.
    EXPECT_EQ(t.messages().join(" | ").toStdString(), expected) << language;
    for (const char* box : {"Text2", "Text3", "Text4"})
      EXPECT_EQ(t.text(box).toStdString(), "") << box << language;
  }
}

TEST(SolubilityTab, EveryPressAnswersAtOnce) {
  // The searches are bounded by their counts, not by time; this is the
  // bound the window is held to, on inputs that search the furthest.
  struct Case {
    // The case entered before its power and Davies constants are replaced.
    const ActivityCase* base;
    const char* power;
    const char* a;
    const char* c;
  };
  // Powers of 99 and -99 and the constants 5 and -5 are the extremes that make the searches run
  // furthest.
  const Case cases[] = {
      {&kActivityCases[0], "-6", "0.509", "0.3"}, {&kActivityCases[2], "-9", "0.509", "0.3"},
      {&kActivityCases[0], "-6", "5", "-5"},      {&kActivityCases[2], "-9", "5", "-5"},
      {&kActivityCases[2], "99", "0.509", "0.3"}, {&kActivityCases[2], "-99", "0.509", "0.3"},
      {&kActivityCases[6], "99", "0.509", "0.3"}, {&kActivityCases[3], "-99", "5", "-5"},
  };
  for (const auto& c : cases) {
    Tab t;
    enterActivityCase(t, *c.base);
    t.set(row("esp3", 0), c.power);
    t.set("Text23", c.a);
    t.set("Text25", c.c);
    // The clock brackets only the press, so building the tab and entering inputs do not count
    // toward the 50 ms.
    const auto start = std::chrono::steady_clock::now();
    t.click("Command1");
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_LT(took, std::chrono::milliseconds(50)) << c.base->name << " " << c.power;
    // A result or the tab's message, never both nor neither.
    EXPECT_NE(t.text("Text2").isEmpty(), t.messages().isEmpty()) << c.base->name << " " << c.power;
  }
}

}  // namespace
