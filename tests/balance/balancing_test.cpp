#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "balance/balance_text.h"
#include "balance/coefficients.h"
#include "balance/lin_sys.h"
#include "species_from_text.h"

namespace {

using namespace ionvestra::balance;
using testing_support::fromReaction;

// Runs checks and the linear path; gives the coefficients as the reaction
// line shows them, or the message in both languages.
struct Outcome {
  std::string line;
  std::string english;
  std::string italian;
};

Outcome balance(const char* reaction) {
  const auto in = fromReaction(reaction);
  const CheckResult check = checkReaction(in.species);
  if (check.error != Message::None) {
    const int detail = check.boxNumber != 0 ? check.boxNumber : check.elementCode;
    return {"", messageText(check.error, true, detail), messageText(check.error, false, detail)};
  }
  const CoefResult r = findCoefficients(check);
  if (r.error == Message::NegativeCoefficient) {
    const SplitReaction split = splitReaction(reaction);
    std::vector<std::string> names;
    for (const int s : r.negativeSlots) names.push_back(split.pieces[s]);
    return {"", negativeCoefficientText(names, true), negativeCoefficientText(names, false)};
  }
  if (r.error == Message::ZeroCoefficient) {
    const SplitReaction split = splitReaction(reaction);
    std::vector<std::string> names;
    for (const int s : r.zeroSlots) names.push_back(split.pieces[s]);
    return {"", zeroCoefficientText(names, true), zeroCoefficientText(names, false)};
  }
  if (r.error != Message::None)
    return {"", messageText(r.error, true), messageText(r.error, false)};
  std::string line;
  for (int s = 0; s < slotCount; ++s)
    if (s < check.nR || (s >= firstProduct && s < firstProduct + check.nP))
      line += linearCaption(s, r.coef[s]);
  return {line, "", ""};
}

struct BalancedCase {
  const char* name;
  const char* reaction;
  const char* line;
};
constexpr BalancedCase kBalanced[] = {
    {"ferrocyanide_permanganate", "K4Fe(CN)6+KMnO4+H2SO4=KHSO4+Fe2(SO4)3+MnSO4+HNO3+CO2+H2O",
     "10 + 122 + 299 = 162 + 5 + 122 + 60 + 60 + 188"},
    {"water", "H2+O2=H2O", "2 + 1 = 2"},
    // C and N share a signature and N has the highest code: its equation
    // is dropped and the system becomes solvable.
    {"duplicate_equation_dropped", "HCN=H2+C2N2", "2 = 1 + 1"},
    // Four elements, four species: chlorine's equation gives way to the
    // fixing equation and is checked afterwards.
    {"fixing_equation_replaces_last", "NaOH+HCl=NaCl+H2O", "1 + 1 = 1 + 1"},
    {"permanganate_hcl", "KMnO4+HCl=KCl+MnCl2+H2O+Cl2", "2 + 16 = 2 + 2 + 8 + 5"},
    {"unknown_symbol_ignored", "NaXx+Cl2=NaCl", "2 + 1 = 2"},
    {"no_symbol_after_last_is_left_out", "H2+O2+Xx=H2O", "2 + 1 = 2"},
    {"large_multiplier", "C+O2=C999O1998", "999 + 999 = 1"},
    // The group writes 1000 carbons.
    {"multiplier_exactly_1000", "C+O2=(C8)125(O16)125", "1000 + 1000 = 1"},
    {"one_reactant_two_products", "H2O=H2+O2", "2 = 2 + 1"},
    // The first n - 1 element rows are dependent; independent rows from
    // the rest of the elements complete the system.
    {"equal_first_rows", "KCN+HCl=KCl+HCN", "1 + 1 = 1 + 1"},
    {"proportional_first_rows", "CuSO4+Fe=FeSO4+Cu", "1 + 1 = 1 + 1"},
    {"thiosulphate_iodine", "Na2S2O3+I2=Na2S4O6+NaI", "2 + 1 = 1 + 2"},
    // Regression: counts with a zero inside were cut there; triolein's
    // combustion came out "balanced" as 2 + 113 = 114 + 10 (right: 2, 160,
    // 114, 104, in lowest terms 1, 80, 57, 52).
    {"triolein_combustion", "C57H104O6+O2=CO2+H2O", "1 + 80 = 57 + 52"},
    {"hectane_combustion", "C100H202+O2=CO2+H2O", "2 + 301 = 200 + 202"},
    {"zeros_inside_group_count", "(CH2)100+H2=C100H202", "1 + 1 = 1"},
    // Regression: the count after a hydrate's dot repeated the dot, so the
    // hydrate held one water and balanced as 1 = 1 + 1.
    {"hydrate_dot", "CuSO4.5H2O=CuSO4+H2O", "1 = 1 + 5"},
    {"hydrate_star", "CuSO4*5H2O=CuSO4+H2O", "1 = 1 + 5"},
    {"hydrate_middle_dot",
     "CuSO4\xc2\xb7"
     "5H2O=CuSO4+H2O",
     "1 = 1 + 5"},
    {"hydrate_formed", "Na2CO3+H2O=Na2CO3.10H2O", "1 + 10 = 1"},
    // Regression: a half water was read as one whole, so plaster of Paris
    // came out 1 = 1 + 1; Fe0.9O lost its iron and balanced as nothing.
    {"hemihydrate_made", "CaSO4.2H2O=CaSO4.0.5H2O+H2O", "2 = 2 + 3"},
    {"hemihydrate_set",
     "CaSO4\xc2\xb7\xc2\xbd"
     "H2O+H2O=CaSO4\xc2\xb7"
     "2H2O",
     "2 + 3 = 2"},
    {"hemihydrate_fraction", "CaSO4*1/2H2O+H2O=CaSO4*2H2O", "2 + 3 = 2"},
    {"wustite_burnt", "Fe0.9O+O2=Fe2O3", "40 + 7 = 18"},
    {"digenite_roasted", "Cu1.8S+O2=CuO+SO2", "10 + 19 = 18 + 10"},
};

class Balanced : public testing::TestWithParam<BalancedCase> {};
TEST_P(Balanced, CoefficientsOnTheReactionLine) {
  const auto& p = GetParam();
  const Outcome o = balance(p.reaction);
  EXPECT_EQ(o.english, "");
  EXPECT_EQ(o.line, p.line);
}
INSTANTIATE_TEST_SUITE_P(Table, Balanced, testing::ValuesIn(kBalanced),
                         [](const auto& i) { return std::string(i.param.name); });

struct RefusedCase {
  const char* name;
  const char* reaction;
  const char* english;
  const char* italian;
};
constexpr const char* kNoMultiplierEn =
    "Sorry. I cannot balance the reaction! Its whole coefficients need a multiplier greater than "
    "1000, the largest this program tries";
constexpr const char* kNoMultiplierIt =
    "Mi dispiace. Ionvestra non è riuscito a bilanciare la reazione! I suoi coefficienti interi "
    "richiedono un moltiplicatore maggiore di 1000, il massimo che Ionvestra prova";
constexpr RefusedCase kRefused[] = {
    {"all_empty", "=", "Enter at least a Reactant", "Inserisci almeno un Reagente"},
    {"no_product", "H2+O2=", "Enter at least a Product",
     "Inserisci almeno un Prodotto di reazione"},
    {"two_species", "O2=O3", "Enter at least three molecules to have a chemical reaction",
     "Per avere una reazione devono essere presenti almeno tre specie chimiche"},
    {"bad_after_last_filled", "H2++Fe(OH=H2O+O2", "Formula of Reactant n. 3 is incorrect",
     "La formula del Reagente n. 3 non è corretta"},
    {"bad_before_gap", "Fe(OH+H2=H2O+O2", "Formula of Reactant n. 1 is incorrect",
     "La formula del Reagente n. 1 non è corretta"},
    {"bad_product", "H2+O2=H2O+(", "Formula of Product n. 2 is incorrect",
     "La formula del Prodotto n. 2 non è corretta"},
    {"reactant_gap", "+H2=H2O+O2",
     "Please, write Reactants in sequence. Not leave voids between the Reactants",
     "Srivi i Reagenti in sequenza, senza lasciare spazi vuoti tra un Reagente e l'altro"},
    {"no_symbol_is_a_gap", "Xx+H2=H2O+O2",
     "Please, write Reactants in sequence. Not leave voids between the Reactants",
     "Srivi i Reagenti in sequenza, senza lasciare spazi vuoti tra un Reagente e l'altro"},
    {"product_gap", "H2+O2=+H2O",
     "Please, write Products in sequence. Not leave voids between the Products",
     "Srivi i Prodotti in sequenza, senza lasciare spazi vuoti tra un Prodotto e l'altro"},
    {"only_reactants", "CH4+O2=CO2",
     "Only Reagents contain H atoms. Atoms cannot appear or vanish in chemical process. Please, "
     "correct!",
     "Atomi di H sono presenti solo tra i Reagenti. Gli atomi non possono materializzarsi o "
     "scomparire in un processo chimico. Si prega di correggere la reazione!"},
    {"only_products", "C+O2=CO2+H2O",
     "Only Products contain H atoms. Atoms cannot appear or vanish in chemical process. Please, "
     "correct!",
     "Atomi di H sono presenti solo tra i Prodotti. Gli atomi non possono materializzarsi o "
     "scomparire in un processo chimico. Si prega di correggere la reazione!"},
    {"group_named", "PhCl+HCl=Cl2+H2",
     "Only Reagents contain Ph group atoms. Atoms cannot appear or vanish in chemical process. "
     "Please, correct!",
     "Atomi di Ph group sono presenti solo tra i Reagenti. Gli atomi non possono materializzarsi "
     "o scomparire in un processo chimico. Si prega di correggere la reazione!"},
    // Two reactions side by side: O and S rows proportional, and no
    // choice of rows gives one balance.
    {"dependent_rows_no_unique_balance", "CuSO4+Fe+Zn=FeSO4+Cu+ZnSO4",
     "This program can not balance this reaction", "This program can not balance this reaction"},
    {"no_unique_balance", "H2+O2=H2O+H2O2", "This program can not balance this reaction",
     "This program can not balance this reaction"},
    {"single_element", "O+O2=O3", "This program can not balance this reaction",
     "This program can not balance this reaction"},
    // Regression: the square system solved H, O and Na only and showed
    // 1, 1, 1, 1 with chlorine 1 on the left and 2 on the right.
    {"unsolved_equation_checked", "NaCl+H2O=NaOH+HCl2",
     "This program can not balance this reaction", "This program can not balance this reaction"},
    // Regression: these said only "Sorry. I cannot balance the reaction!",
    // as if no balance existed; they need 1111 and 4000 (4000, 841, 1894).
    {"multiplier_above_1000", "C+O2=C1111O2222", kNoMultiplierEn, kNoMultiplierIt},
    {"wustite_multiplier_4000", "Fe0.947O+O2=Fe2O3", kNoMultiplierEn, kNoMultiplierIt},
    // Regression: a count within 1e-5 of whole passed as whole at a small
    // multiplier, whose rounding balanced nothing, and these said "can not
    // balance"; they need a million (1000000, 2000001 = 1000001, 2000000)
    // and two million.
    {"count_a_millionth_above_one", "C1.000001H4+O2=CO2+H2O", kNoMultiplierEn, kNoMultiplierIt},
    {"count_a_millionth_below_one", "Fe0.999999O+O2=Fe2O3", kNoMultiplierEn, kNoMultiplierIt},
    {"coefficient_above_32767", "C40000+O2=CO2",
     "Sorry. I cannot balance the reaction! One of its coefficients would be greater than 32767, "
     "the largest this program can hold",
     "Mi dispiace. Ionvestra non è riuscito a bilanciare la reazione! Uno dei suoi coefficienti "
     "sarebbe maggiore di 32767, il massimo che Ionvestra può gestire"},
    // Regression: the one balance of these leaves a species out, and
    // "1 = 1 + 0" was shown in blue as if balanced.
    {"zero_product", "NaOH=NaOH+H2",
     "The reaction as written has no balance: H2 can take part only with the "
     "coefficient 0, so it does not belong in the reaction",
     "La reazione così come è scritta non si può bilanciare: H2 può prendervi parte solo "
     "con coefficiente 0, quindi va tolta dalla reazione"},
    {"zero_reactant", "NaOH+O2+HCl=NaCl+H2O",
     "The reaction as written has no balance: O2 can take part only with the "
     "coefficient 0, so it does not belong in the reaction",
     "La reazione così come è scritta non si può bilanciare: O2 può prendervi parte solo "
     "con coefficiente 0, quindi va tolta dalla reazione"},
    {"zero_last_product", "KOH+HCl=KCl+H2O+H2",
     "The reaction as written has no balance: H2 can take part only with the "
     "coefficient 0, so it does not belong in the reaction",
     "La reazione così come è scritta non si può bilanciare: H2 può prendervi parte solo "
     "con coefficiente 0, quindi va tolta dalla reazione"},
    {"zero_peroxide", "H2O+H2O2=H2O",
     "The reaction as written has no balance: H2O2 can take part only with the "
     "coefficient 0, so it does not belong in the reaction",
     "La reazione così come è scritta non si può bilanciare: H2O2 può prendervi parte solo "
     "con coefficiente 0, quindi va tolta dalla reazione"},
    // The first reactant itself: fixing it to 1 has no solution.
    {"zero_first_reactant", "H2+NaOH=NaOH",
     "The reaction as written has no balance: H2 can take part only with the "
     "coefficient 0, so it does not belong in the reaction",
     "La reazione così come è scritta non si può bilanciare: H2 può prendervi parte solo "
     "con coefficiente 0, quindi va tolta dalla reazione"},
    // Regression: the one balance of these has a negative coefficient, and
    // "2 CO + -1 C = 1 CO2" was shown in blue as if balanced.
    {"negative_reactant", "CO+C=CO2",
     "The reaction as written has no balance: C would need a negative coefficient, so it belongs "
     "on the other side of the '=' sign",
     "La reazione così come è scritta non si può bilanciare: C richiederebbe un coefficiente "
     "negativo, quindi va scritta dall'altra parte del segno '='"},
    {"negative_hydrogen", "H2O+H2=H2O2",
     "The reaction as written has no balance: H2 would need a negative coefficient, so it "
     "belongs on the other side of the '=' sign",
     "La reazione così come è scritta non si può bilanciare: H2 richiederebbe un coefficiente "
     "negativo, quindi va scritta dall'altra parte del segno '='"},
    {"negative_sulphur", "SO2+S=SO3",
     "The reaction as written has no balance: S would need a negative coefficient, so it belongs "
     "on the other side of the '=' sign",
     "La reazione così come è scritta non si può bilanciare: S richiederebbe un coefficiente "
     "negativo, quindi va scritta dall'altra parte del segno '='"},
    {"negative_oxygen", "H2O2+O2=H2O",
     "The reaction as written has no balance: O2 would need a negative coefficient, so it "
     "belongs on the other side of the '=' sign",
     "La reazione così come è scritta non si può bilanciare: O2 richiederebbe un coefficiente "
     "negativo, quindi va scritta dall'altra parte del segno '='"},
    {"negative_product", "CO2=CO+C",
     "The reaction as written has no balance: C would need a negative coefficient, so it belongs "
     "on the other side of the '=' sign",
     "La reazione così come è scritta non si può bilanciare: C richiederebbe un coefficiente "
     "negativo, quindi va scritta dall'altra parte del segno '='"},
    // 3 Cu + 8 HNO3 = 3 Cu(NO3)2 + 2 NO + 4 H2O with three species moved.
    {"three_negative", "Cu+NO+H2O=Cu(NO3)2+HNO3",
     "The reaction as written has no balance: NO, H2O and HNO3 would need negative coefficients, "
     "so they belong on the other side of the '=' sign",
     "La reazione così come è scritta non si può bilanciare: NO, H2O e HNO3 richiederebbero "
     "coefficienti negativi, quindi vanno scritte dall'altra parte del segno '='"},
};

class Refused : public testing::TestWithParam<RefusedCase> {};
TEST_P(Refused, MessageInBothLanguages) {
  const auto& p = GetParam();
  const Outcome o = balance(p.reaction);
  EXPECT_EQ(o.line, "");
  EXPECT_EQ(o.english, p.english);
  EXPECT_EQ(o.italian, p.italian);
}
INSTANTIATE_TEST_SUITE_P(Table, Refused, testing::ValuesIn(kRefused),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(Refused, SeveralSpeciesTakingOnlyZeroAreNamedTogether) {
  EXPECT_EQ(zeroCoefficientText({"N2", "Ar"}, true),
            "The reaction as written has no balance: N2 and Ar can take part only with the "
            "coefficient 0, so they do not belong in the reaction");
  EXPECT_EQ(zeroCoefficientText({"N2", "Ar"}, false),
            "La reazione così come è scritta non si può bilanciare: N2 e Ar possono prendervi "
            "parte solo con coefficiente 0, quindi vanno tolte dalla reazione");
}

TEST(AtomCountTable, LinesOfWaterFormation) {
  const auto check = checkReaction(fromReaction("H2+O2=H2O").species);
  ASSERT_EQ(check.error, Message::None);
  const double hydrogen[] = {1, 1, 2, 0, -2, 0, 0};
  const double oxygen[] = {1, 1, 0, 2, -1, 0, 0};
  ASSERT_EQ(check.table.lines(), 7);
  for (int line = 0; line < 7; ++line) {
    EXPECT_EQ(check.table.at(1, line), hydrogen[line]) << line;
    EXPECT_EQ(check.table.at(8, line), oxygen[line]) << line;
    EXPECT_EQ(check.table.at(6, line), 0) << line;
  }
}

TEST(Captions, BruteForceFormHasTheLeadingBlank) {
  EXPECT_EQ(bruteCaption(0, 2), " 2");
  EXPECT_EQ(bruteCaption(1, 1), " +  1");
  EXPECT_EQ(bruteCaption(8, 2), " =  2");
}

struct SystemCase {
  const char* name;
  int n;
  double rows[12];
  bool solved;
  double x[3];
};
constexpr SystemCase kSystems[] = {
    {"worked_example", 3, {2, 0, -2, 0, 0, 2, -1, 0, 1, 0, 0, 1}, true, {1, 0.5, 1}},
    // The zero pivot of row 0 is replaced by the nearest non-zero row below.
    {"zero_pivot_swapped", 3, {0, 1, 1, 2, 1, 0, 1, 3, 1, 1, 0, 4}, true, {2.5, 1.5, 0.5}},
    // Row 1 cancels, is exchanged with row 2, and the last pivot is zero.
    {"dependent_rows", 3, {1, 2, 3, 0, 2, 4, 6, 0, 1, 0, 0, 1}, false, {}},
};
class Solver : public testing::TestWithParam<SystemCase> {};
TEST_P(Solver, GaussJordan) {
  const auto& p = GetParam();
  LinSys m(p.n);
  for (int i = 0; i < p.n; ++i)
    for (int j = 0; j <= p.n; ++j) m.at(i, j) = p.rows[i * (p.n + 1) + j];
  ASSERT_EQ(LinSysSolve(m), p.solved);
  if (!p.solved) return;
  for (int i = 0; i < p.n; ++i) EXPECT_DOUBLE_EQ(m.at(i, p.n), p.x[i]) << i;
}
INSTANTIATE_TEST_SUITE_P(Table, Solver, testing::ValuesIn(kSystems),
                         [](const auto& i) { return std::string(i.param.name); });

}  // namespace
