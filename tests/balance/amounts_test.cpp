#include "balance/amounts.h"

#include <gtest/gtest.h>

#include <string>

#include "balance/balance_text.h"
#include "balance/reaction_entry.h"
#include "common/number_text.h"

namespace {

using namespace ionvestra::balance;

// H2 + O2 = H2O with coefficients 2, 1, 2; slot 3 has no formula.
constexpr double kH2 = 2.0158, kO2 = 31.9988, kH2O = 18.0152;

struct AmountsCase {
  const char* name;
  double givenH2, givenO2, givenH2O, givenEmptySlot;
  int coefO2;         // 1, or 0 for a species taking no part
  const char* h2[2];  // moles, grams shown; nullptr when not written
  const char* o2[2];
  const char* h2o[2];
  int limiting;  // -1 for none
};
constexpr AmountsCase kAmounts[] = {
    {"one_given",
     2,
     0,
     0,
     0,
     1,
     {"2.0000", "4.0316"},
     {"1.0000", "31.9988"},
     {"2.0000", "36.0304"},
     -1},
    {"o2_limiting",
     4,
     1,
     0,
     0,
     1,
     {"2.0000", "4.0316"},
     {"1.0000", "31.9988"},
     {"2.0000", "36.0304"},
     1},
    {"equal_ratios_lower_slot_wins",
     2,
     1,
     0,
     0,
     1,
     {"2.0000", "4.0316"},
     {"1.0000", "31.9988"},
     {"2.0000", "36.0304"},
     0},
    {"product_limiting",
     4,
     0,
     1,
     0,
     1,
     {"1.0000", "2.0158"},
     {"0.5000", "15.9994"},
     {"1.0000", "18.0152"},
     8},
    {"pattern_lower_bound",
     0,
     0.01,
     0,
     0,
     1,
     {"0.0200", "0.0403"},
     {"1.000e-02", "0.3200"},
     {"0.0200", "0.3603"},
     -1},
    {"pattern_upper_bound",
     0,
     50,
     0,
     0,
     1,
     {"1.000e+02", "2.016e+02"},
     {"50.0000", "1.600e+03"},
     {"1.000e+02", "1.802e+03"},
     -1},
    // Regression: -1 mol of O2 gave -2.000e+00 mol of H2; a negative
    // amount now gives none (see NegativeAmountsRefused).
    {"negative_amount", 0, -1, 0, 0, 1, {}, {}, {}, -1},
    // Moles beside an empty formula box never limit and are never rewritten.
    {"empty_slot_given_too",
     2,
     0,
     0,
     7,
     1,
     {"2.0000", "4.0316"},
     {"1.0000", "31.9988"},
     {"2.0000", "36.0304"},
     0},
    // Regression: no positive ratio left an earlier run's limiting slot in
    // charge; now nothing is marked and nothing written.
    {"no_positive_ratio", -4, -1, 0, 0, 1, {}, {}, {}, -1},
    // Regression: a lone amount for a species with coefficient 0 divided
    // by zero.
    {"reference_coefficient_zero", 0, 3, 0, 0, 0, {}, {}, {}, -1},
};

class Amounts : public testing::TestWithParam<AmountsCase> {};
TEST_P(Amounts, MolesGramsAndLimitingReagent) {
  const auto& p = GetParam();
  AmountsInput in;
  in.coef[0] = 2, in.coef[1] = p.coefO2, in.coef[8] = 2;
  in.molarMass[0] = kH2, in.molarMass[1] = kO2, in.molarMass[8] = kH2O;
  in.moles[0] = p.givenH2, in.moles[1] = p.givenO2, in.moles[8] = p.givenH2O;
  in.moles[3] = p.givenEmptySlot;
  in.molesBoxes = in.moles;
  const AmountsResult r = showSpeciesAmounts(in);
  const std::pair<int, const char* const*> rows[] = {{0, p.h2}, {1, p.o2}, {8, p.h2o}};
  for (const auto& [slot, shown] : rows) {
    if (shown[0] == nullptr) {
      EXPECT_FALSE(r.written[slot]) << slot;
      continue;
    }
    ASSERT_TRUE(r.written[slot]) << slot;
    EXPECT_EQ(amountText(r.written[slot]->moles), shown[0]) << slot;
    EXPECT_EQ(amountText(r.written[slot]->grams), shown[1]) << slot;
  }
  EXPECT_FALSE(r.written[3]);
  EXPECT_EQ(r.limiting.value_or(-1), p.limiting);
}
INSTANTIATE_TEST_SUITE_P(Table, Amounts, testing::ValuesIn(kAmounts),
                         [](const auto& i) { return std::string(i.param.name); });

// A species with coefficient 0 takes no part: an amount given for it
// alone gives no amount, and the message names it, in both languages.
// Regression: the English-only "This program can not balance this
// reaction" was shown.
TEST(Amounts, AmountOfASpeciesTakingNoPartIsNamed) {
  AmountsInput in;
  in.coef[0] = 2, in.coef[1] = 0, in.coef[8] = 2, in.coef[9] = 0;
  in.molarMass[0] = kH2, in.molarMass[1] = kO2, in.molarMass[8] = kH2O, in.molarMass[9] = kO2;
  in.moles[1] = 3;
  in.molesBoxes = in.moles;
  AmountsResult r = showSpeciesAmounts(in);
  for (const auto& w : r.written) EXPECT_FALSE(w);
  EXPECT_EQ(messageText(r.error, true, r.row),
            "The species in row 2 of the Reactants takes no part in the reaction, so no amount "
            "follows from it");
  EXPECT_EQ(messageText(r.error, false, r.row),
            "La specie nella riga 2 dei Reagenti non partecipa alla reazione, quindi non se ne "
            "ricava nessuna quantità");
  in.moles[1] = 0, in.moles[9] = 2;
  in.molesBoxes = in.moles;
  r = showSpeciesAmounts(in);
  EXPECT_EQ(messageText(r.error, true, r.row),
            "The species in row 2 of the Products takes no part in the reaction, so no amount "
            "follows from it");
  // Given beside a species that takes part, it is rewritten as 0.
  in.moles[0] = 2;
  in.molesBoxes = in.moles;
  r = showSpeciesAmounts(in);
  EXPECT_EQ(r.error, Message::None);
  ASSERT_TRUE(r.written[9]);
  EXPECT_EQ(amountText(r.written[9]->moles), "0.000e+00");
}

// A species written twice on one side (H2 + O2 + O2 = H2O, O2 in rows 2
// and 3, its coefficient on the first) has what its rows are given
// together; a negative amount in one of them is still refused as typed,
// not hidden in the sum.
TEST(Amounts, RepeatedSpeciesHasWhatItsPlacesAreGiven) {
  AmountsInput in;
  in.coef[0] = 2, in.coef[1] = 1, in.coef[2] = 0, in.coef[8] = 2;
  in.molarMass[0] = kH2, in.molarMass[1] = kO2, in.molarMass[2] = kO2, in.molarMass[8] = kH2O;
  in.repeatedOnOneSide = {{1, 2}};
  in.moles[0] = 10, in.moles[1] = 1, in.moles[2] = 2;
  in.molesBoxes = in.moles;
  AmountsResult r = showSpeciesAmounts(in);
  ASSERT_EQ(r.error, Message::None);
  ASSERT_TRUE(r.written[0] && r.written[1] && r.written[2] && r.written[8]);
  EXPECT_DOUBLE_EQ(r.written[0]->moles, 6);
  EXPECT_DOUBLE_EQ(r.written[1]->moles, 3);
  EXPECT_EQ(r.written[2]->moles, 0);
  EXPECT_DOUBLE_EQ(r.written[8]->moles, 6);
  EXPECT_EQ(r.limiting, 1);
  // Given in its second row only, it takes part all the same.
  in.moles = {};
  in.moles[2] = 2;
  in.molesBoxes = in.moles;
  r = showSpeciesAmounts(in);
  ASSERT_EQ(r.error, Message::None);
  ASSERT_TRUE(r.written[0]);
  EXPECT_DOUBLE_EQ(r.written[0]->moles, 4);
  in.moles[1] = 3, in.moles[2] = -1;
  in.molesBoxes = in.moles;
  r = showSpeciesAmounts(in);
  EXPECT_EQ(r.error, Message::NegativeReactantAmount);
  EXPECT_EQ(r.row, 3);
}

// The first negative amount by slot, moles before grams, names its row.
struct NegativeCase {
  const char* name;
  int molesSlot, gramsSlot;  // -1: none negative
  const char* english;       // nullptr: no refusal
};
constexpr NegativeCase kNegatives[] = {
    {"none", -1, -1, nullptr},
    {"reactant_moles", 1, -1,
     "The amount in row 2 of the Reactants is negative: enter an amount greater than zero"},
    {"product_grams", -1, 12,
     "The amount in row 5 of the Products is negative: enter an amount greater than zero"},
    {"lowest_slot_first", 9, 3,
     "The amount in row 4 of the Reactants is negative: enter an amount greater than zero"},
};
class NegativeAmounts : public testing::TestWithParam<NegativeCase> {};
TEST_P(NegativeAmounts, Refused) {
  const auto& p = GetParam();
  AmountsInput in;
  in.coef[0] = 2, in.coef[1] = 1, in.coef[8] = 2;
  in.molarMass[0] = kH2, in.molarMass[1] = kO2, in.molarMass[8] = kH2O;
  in.moles[0] = 2;
  in.gramsBoxes[0] = 4;
  if (p.molesSlot >= 0) in.moles[p.molesSlot] = -1;
  if (p.gramsSlot >= 0) in.gramsBoxes[p.gramsSlot] = -0.5;
  in.molesBoxes = in.moles;
  const AmountRefusal refusal = negativeAmount(in.moles, in.gramsBoxes);
  const AmountsResult r = showSpeciesAmounts(in);
  if (p.english == nullptr) {
    EXPECT_EQ(refusal.error, Message::None);
    EXPECT_EQ(r.error, Message::None);
    return;
  }
  EXPECT_EQ(messageText(refusal.error, true, refusal.row), p.english);
  EXPECT_EQ(r.error, refusal.error);
  EXPECT_EQ(r.row, refusal.row);
  for (const auto& w : r.written) EXPECT_FALSE(w);
}
INSTANTIATE_TEST_SUITE_P(Table, NegativeAmounts, testing::ValuesIn(kNegatives),
                         [](const auto& i) { return std::string(i.param.name); });

// Amounts given only beside empty formula boxes: the reaction stays
// balanced, no amount is written, and the message names the row.
struct BesideNoFormulaCase {
  const char* name;
  int slot;
  int otherSlot;  // a second amount beside no formula, -1 for none
  const char* english;
  const char* italian;
};
constexpr BesideNoFormulaCase kBesideNoFormula[] = {
    {"reactant_row", 2, -1,
     "The amount in row 3 of the Reactants stands beside no formula of the reaction, so no "
     "amount can be computed from it",
     "La quantità nella riga 3 dei Reagenti non sta accanto a nessuna formula della reazione, "
     "quindi non se ne può calcolare nessuna quantità"},
    {"product_row", 9, -1,
     "The amount in row 2 of the Products stands beside no formula of the reaction, so no amount "
     "can be computed from it",
     "La quantità nella riga 2 dei Prodotti non sta accanto a nessuna formula della reazione, "
     "quindi non se ne può calcolare nessuna quantità"},
    {"two_rows_first_named", 12, 4,
     "The amount in row 5 of the Reactants stands beside no formula of the reaction, so no "
     "amount can be computed from it",
     "La quantità nella riga 5 dei Reagenti non sta accanto a nessuna formula della reazione, "
     "quindi non se ne può calcolare nessuna quantità"},
};
class BesideNoFormula : public testing::TestWithParam<BesideNoFormulaCase> {};
TEST_P(BesideNoFormula, NamedAndNothingWritten) {
  const auto& p = GetParam();
  AmountsInput in;
  in.coef[0] = 2, in.coef[1] = 1, in.coef[8] = 2;
  in.molarMass[0] = kH2, in.molarMass[1] = kO2, in.molarMass[8] = kH2O;
  in.moles[p.slot] = 5;
  if (p.otherSlot >= 0) in.moles[p.otherSlot] = 1;
  in.molesBoxes = in.moles;
  const AmountsResult r = showSpeciesAmounts(in);
  for (const auto& w : r.written) EXPECT_FALSE(w);
  EXPECT_FALSE(r.limiting);
  EXPECT_EQ(messageText(r.error, true, r.row), p.english);
  EXPECT_EQ(messageText(r.error, false, r.row), p.italian);
}
INSTANTIATE_TEST_SUITE_P(Table, BesideNoFormula, testing::ValuesIn(kBesideNoFormula),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(Amounts, OverflowNeverReachesABox) {
  AmountsInput in;
  in.coef[0] = 2, in.coef[8] = 200;
  in.molarMass[0] = kH2, in.molarMass[8] = kH2O;
  in.moles[0] = 1e307;
  const AmountsResult r = showSpeciesAmounts(in);
  EXPECT_EQ(r.error, Message::AmountsOutOfRange);
  for (const auto& w : r.written) EXPECT_FALSE(w);
}

// Grams beyond a double's range give no moles to go on from, and a
// message rather than silence.
TEST(Amounts, AmountBeyondRangeIsReported) {
  AmountsInput in;
  in.coef[0] = 2, in.coef[1] = 1, in.coef[8] = 2;
  in.molarMass[0] = kH2, in.molarMass[1] = kO2, in.molarMass[8] = kH2O;
  in.gramsBoxes[0] = ionvestra::readNumber("1e400");
  const AmountsResult r = showSpeciesAmounts(in);
  EXPECT_EQ(r.error, Message::AmountsOutOfRange);
  for (const auto& w : r.written) EXPECT_FALSE(w);
}

TEST(Amounts, NothingWithoutPositiveCoefficientOrAmount) {
  AmountsInput in;
  in.molarMass[0] = kH2;
  in.moles[0] = 2;
  EXPECT_FALSE(showSpeciesAmounts(in).written[0]);
  in.coef[0] = 2;
  in.moles[0] = 0;
  EXPECT_FALSE(showSpeciesAmounts(in).written[0]);
}

TEST(Amounts, RunAgainMovesTheRedToTheLowestSlot) {
  AmountsInput in;
  in.coef[0] = 2, in.coef[1] = 1, in.coef[8] = 2;
  in.molarMass[0] = kH2, in.molarMass[1] = kO2, in.molarMass[8] = kH2O;
  in.moles[0] = 2, in.moles[1] = 1, in.moles[8] = 2;  // what the first run showed
  in.molesBoxes = in.moles;
  EXPECT_EQ(showSpeciesAmounts(in).limiting.value_or(-1), 0);
}

// Amounts written from one species and given back unrounded: their ratios
// agree but for the last bit (2 / 0.7 against 3 / 1.05), and equal ratios
// leave the lowest slot limiting.
TEST(Amounts, RatiosEqualButForRoundingKeepTheLowestSlot) {
  AmountsInput in;
  in.coef[0] = 2, in.coef[1] = 3;
  in.molarMass[0] = kH2, in.molarMass[1] = kO2;
  in.moles[0] = 0.7, in.moles[1] = 0.7 * 3 / 2;
  in.molesBoxes = in.moles;
  EXPECT_EQ(showSpeciesAmounts(in).limiting.value_or(-1), 0);
}

struct KeyCase {
  char typed;
  char shown;  // 0 = cancelled
};
constexpr KeyCase kKeys[] = {{'5', '5'},   {'-', '-'}, {'.', '.'}, {'e', 'e'}, {',', '.'},
                             {'\b', '\b'}, {'E', 0},   {'+', 0},   {' ', 0},   {'a', 0}};
class AmountKey : public testing::TestWithParam<KeyCase> {};
TEST_P(AmountKey, Filter) {
  EXPECT_EQ(filterAmountKey(GetParam().typed).value_or(0), GetParam().shown);
}
INSTANTIATE_TEST_SUITE_P(Table, AmountKey, testing::ValuesIn(kKeys));

struct ConversionCase {
  const char* typed;
  bool molesBox;
  double molarMass;
  const char* partner;  // nullptr: left as it is
};
constexpr ConversionCase kConversions[] = {
    {"1", true, 50, "50.0000"},
    {"2", true, 50, "1.000e+02"},
    {"0.0002", true, 50, "1.000e-02"},
    {"5", false, 50, "0.1000"},
    // A negative amount converts into nothing. Regression: "-1" mol
    // showed "-5.000e+01" g.
    {"-1", true, 50, ""},
    {"-5", false, 50, ""},
    {"1.9999992", true, 50, "100.0000"},
    {"", true, 50, ""},
    {"0", true, 50, nullptr},
    {"-", false, 50, nullptr},
    {"e", false, 50, nullptr},
    {"3", true, 0, nullptr},
    {"", false, 0, ""},
    // A value beyond a double's range empties the partner: what it showed
    // belonged to an earlier text.
    {"1e400", true, 50, ""},
    {"-1e400", false, 50, ""},
    {"1e307", true, 50, ""},
};
class AmountConversion : public testing::TestWithParam<ConversionCase> {};
TEST_P(AmountConversion, PartnerBox) {
  const auto& p = GetParam();
  const auto r = convertAmountBox(p.typed, ionvestra::readNumber(p.typed), p.molesBox, p.molarMass);
  EXPECT_EQ(r ? r->text : "<unchanged>", p.partner ? p.partner : "<unchanged>");
}
INSTANTIATE_TEST_SUITE_P(Table, AmountConversion, testing::ValuesIn(kConversions));

TEST(AmountConversion, FormulaEditRecomputesMolesFromWeight) {
  const auto moles = molesAfterFormulaEdit(10, 40);
  ASSERT_TRUE(moles);
  EXPECT_EQ(moles->text, "0.2500");
  EXPECT_EQ(moles->value, 0.25);
  EXPECT_FALSE(molesAfterFormulaEdit(0, 40));
  EXPECT_FALSE(molesAfterFormulaEdit(10, 0));
  const auto negative = molesAfterFormulaEdit(-10, 40);
  ASSERT_TRUE(negative);
  EXPECT_EQ(negative->text, "");
  const auto overflow = molesAfterFormulaEdit(ionvestra::readNumber("1e400"), 40);
  ASSERT_TRUE(overflow);
  EXPECT_EQ(overflow->text, "");
}

struct SplitCase {
  const char* name;
  const char* line;
  Message error;
  const char* r1;
  const char* r2;
  const char* r8;
  const char* p1;
  const char* p2;
};
constexpr SplitCase kSplits[] = {
    {"example", "K4Fe(CN)6+KMnO4+H2SO4=KHSO4+Fe2(SO4)3+MnSO4+HNO3+CO2+H2O", Message::None,
     "K4Fe(CN)6", "KMnO4", "", "KHSO4", "Fe2(SO4)3"},
    {"blanks_kept", "H2 + O2 = H2O", Message::None, "H2 ", " O2 ", "", " H2O", ""},
    {"second_equals_in_product", "A=B=C", Message::None, "A", "", "", "B=C", ""},
    {"doubled_plus_leaves_a_gap", "A++B=C", Message::None, "A", "", "", "C", ""},
    {"ninth_formula_dropped", "A+B+C+D+E+F+G+H+I+J=K", Message::None, "A", "B", "H", "K", ""},
    {"only_equals", "=", Message::None, "", "", "", "", ""},
    {"empty_asks", "", Message::PasteExampleQuestion, "", "", "", "", ""},
    {"blanks_without_equals", "   ", Message::NoEqualsSign, "", "", "", "", ""},
};
class Split : public testing::TestWithParam<SplitCase> {};
TEST_P(Split, PiecesIntoBoxes) {
  const auto& p = GetParam();
  const SplitReaction s = splitReaction(p.line);
  EXPECT_EQ(s.error, p.error);
  EXPECT_EQ(s.pieces[0], p.r1);
  EXPECT_EQ(s.pieces[1], p.r2);
  EXPECT_EQ(s.pieces[7], p.r8);
  EXPECT_EQ(s.pieces[8], p.p1);
  EXPECT_EQ(s.pieces[9], p.p2);
}
INSTANTIATE_TEST_SUITE_P(Table, Split, testing::ValuesIn(kSplits),
                         [](const auto& i) { return std::string(i.param.name); });

}  // namespace
