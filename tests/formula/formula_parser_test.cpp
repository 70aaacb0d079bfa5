/*
 * Tests the formula reader against tables of typed formulas. TokenizeFormula cuts the text into
 * tokens. AnalyzeFormula builds a FormulaAnalysis from the same text: the molar mass as a double
 * and as box text, the unbalanced and unreadable flags, a symbol line with a subscript line below
 * it, and an atom list when its second argument is true. ExpandedFormulaText writes groups and
 * counts out as plain text, up to a length limit. Random-text tests check that the atom list
 * matches a character-by-character count of that expansion, and that no input, however long,
 * breaks the results or the time limits.
 */
#include "formula/formula_parser.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <random>
#include <string>

#include "common/number_text.h"
#include "formula/formula_analysis.h"
#include "support/time_limit.h"

namespace {

using namespace ionvestra::formula;

// Puts "|" between tokens, so a token list compares with a table's tokens column as one string. An
// empty list gives "".
std::string joined(const Tokens& tokens) {
  std::string s;
  for (std::size_t i = 0; i < tokens.size(); ++i) s += (i ? "|" : "") + std::string(tokens[i]);
  return s;
}

struct TokenCase {
  const char* name;
  const char* text;
  const char* tokens;  // joined by "|"
};
// The cuts follow the program's rules, not chemistry. A single zero right after a symbol, a
// closing paren or a point glues onto that token ("Fe0", ")0", ".0"). A run of two or more zeros
// stands alone ("Fe|00"). Zeros inside a count stay in it ("H|100", "C|1020"). A leading zero is
// cut off on its own ("02" into "0|2"). A lowercase letter joins only one uppercase letter before
// it ("Uuo" into "Uu|o").
constexpr TokenCase kTokenCases[] = {
    {"empty", "", ""},
    {"one_letter", "H", "H"},
    {"water", "H2O", "H|2|O"},
    {"two_letter", "HCl", "H|Cl"},
    {"carbon_monoxide", "CO", "C|O"},
    {"cobalt", "Co", "Co"},
    {"rust", "Fe2O3", "Fe|2|O|3"},
    {"group", "Ca(OH)2", "Ca|(|O|H|)|2"},
    {"ferrocyanide", "K4Fe(CN)6", "K|4|Fe|(|C|N|)|6"},
    {"sucrose", "C12H22O11", "C|12|H|22|O|11"},
    {"group_count_ten", "CH3(CH2)10CH3", "C|H|3|(|C|H|2|)|10|C|H|3"},
    {"hydrate_dot", "CuSO4.5H2O", "Cu|S|O|4|.|5|H|2|O"},
    {"hydrate_star", "CuSO4*5H2O", "Cu|S|O|4|*|5|H|2|O"},
    {"hydrate_middle_dot",
     "CuSO4\xc2\xb7"
     "5H2O",
     "Cu|S|O|4|\xc2\xb7|5|H|2|O"},
    {"charge", "SO4-2", "S|O|4|-|2"},
    {"mass_number", "U235", "U|235"},
    {"final_zero", "H20", "H|20"},
    {"ten", "C10", "C|10"},
    {"zero_inside", "C150", "C|150"},
    // Regression: a count holding a zero other than one final zero was cut
    // there (H100 into H, 1, 00; C105 into C, 10, 5).
    {"two_zeros_kept", "H100", "H|100"},
    {"three_zeros_kept", "C1000", "C|1000"},
    {"fifteen_hundred", "C1500", "C|1500"},
    {"zero_inside_then_digit", "C105", "C|105"},
    {"two_zeros_inside", "C1020", "C|1020"},
    {"triolein", "C57H104O6", "C|57|H|104|O|6"},
    {"zeros_after_group", "(CH2)100", "(|C|H|2|)|100"},
    {"digits_only", "1001", "1001"},
    {"zero_run_then_count", "0012", "00|12"},
    {"zero_before_count_glues", "H05", "H0|5"},
    {"zero_glues_symbol", "Fe0", "Fe0"},
    {"two_zeros_after_symbol", "Fe00", "Fe|00"},
    {"zero_glues_letter", "O0", "O0"},
    {"zero_glues_paren", "(OH)0", "(|O|H|)0"},
    {"zero_glues_dot", "H2.0", "H|2|.0"},
    {"number", "12", "12"},
    {"leading_zero", "02", "0|2"},
    {"zeros", "000", "0|00"},
    {"leading_count", "2H2", "2|H|2"},
    {"decimal", "1.5", "1|.|5"},
    {"exponent_letter", "2e3", "2|e|3"},
    {"lower_case", "abc", "a|b|c"},
    {"one_lower_per_symbol", "ABc", "A|Bc"},
    {"three_letters", "Uuo", "Uu|o"},
    {"blank_between", "Na Cl", "Na| |Cl"},
    {"blanks_around", " H2O ", " |H|2|O| "},
    {"accented",
     "C\xc3\xa9"
     "2",
     "C|\xc3\xa9|2"},
    {"accented_takes_zero",
     "\xc3\xa9"
     "0",
     "\xc3\xa9"
     "0"},
    {"lone_digit", "7", "7"},
};
class Tokenize : public testing::TestWithParam<TokenCase> {};
TEST_P(Tokenize, CutsAsTheProgramAlwaysHas) {
  EXPECT_EQ(joined(TokenizeFormula(GetParam().text)), GetParam().tokens);
}
INSTANTIATE_TEST_SUITE_P(Table, Tokenize, testing::ValuesIn(kTokenCases),
                         [](const auto& i) { return std::string(i.param.name); });

struct MassCase {
  const char* name;
  const char* text;
  double mass;        // the exact double, summed in the program's order
  const char* shown;  // the molar-mass box
};
// The expected mass is compared bit for bit, so changing the order of the sums can break rows such
// as NaCl at 58.442800000000005, which the box shows as "58.4428". A hydrate count multiplies the
// part after the dot: CuSO4.5H2O is 159.6086 + 5 x 18.0152 = 249.6846, and CaSO4 with a half water
// is 136.1406 + 0.5 x 18.0152 = 145.1482. Without a count, the dot adds nothing: CuSO4.H2O is
// 177.6238. "BAD" rows may still carry a partial mass, as "Ca(OH" weighs calcium alone at 40.078.
constexpr MassCase kMassCases[] = {
    {"water", "H2O", 18.0152, "18.0152"},
    {"salt_keeps_last_bit", "NaCl", 58.442800000000005, "58.4428"},
    {"hydroxide", "Ca(OH)2", 74.0926, "74.0926"},
    {"glucose", "C6H12O6", 180.1554, "180.1554"},
    {"sulfate_group", "Al2(SO4)3", 342.15080000000006, "342.1508"},
    {"ferrocyanide", "K4Fe(CN)6", 368.3426, "368.3426"},
    {"ammine", "Cu(NH3)4SO4", 227.7302, "227.7302"},
    {"two_levels", "((CH3)3C)2O", 130.2272, "130.2272"},
    // Subtract, multiply, add: 13.0186 + 3 x 1.0079 would end one bit low.
    {"methane_bit_exact", "CH4", 16.0423, "16.0423"},
    {"groups_side_by_side", "(OH)(OH)", 34.0146, "34.0146"},
    {"closing_last", "(OH)", 17.0073, "17.0073"},
    {"leading_count", "2H2O", 18.0152, "18.0152"},
    // Regression: counts with a zero inside were cut there, and the cut-off
    // digits counted nothing (H100 weighed 1.0079, triolein 790.6853).
    {"hundred", "H100", 100.79000000000001, "100.79"},
    {"thousand", "C1000", 12010.700000000001, "12010.7"},
    {"zero_inside_count", "C105", 1261.1234999999999, "1261.1235"},
    {"triolein", "C57H104O6", 885.42790000000002, "885.4279"},
    {"hectane", "C100H202", 1404.6658, "1404.6658"},
    {"group_count_with_zeros", "(CH2)100", 1402.6500000000001, "1402.65"},
    {"zeros_inside_group", "Ca(C102H205)2", 2903.4998000000001, "2903.4998"},
    {"mass_number", "U235", 55936.7915, "55936.7915"},
    // Regression: the count after a hydrate's dot repeated the dot, and the
    // water counted once (177.6238).
    {"hydrate_dot", "CuSO4.5H2O", 249.68459999999999, "249.6846"},
    {"hydrate_star", "CuSO4*5H2O", 249.68459999999999, "249.6846"},
    {"hydrate_middle_dot",
     "CuSO4\xc2\xb7"
     "5H2O",
     249.68459999999999, "249.6846"},
    {"hydrate_as_group", "CuSO4(H2O)5", 249.68459999999999, "249.6846"},
    {"hydrate_ten_waters", "Na2CO3.10H2O", 286.14049999999997, "286.1405"},
    {"hydrate_after_group", "KAl(SO4)2.12H2O", 474.38740000000007, "474.3874"},
    {"hydrate_inside_group", "(CuSO4.5H2O)2", 499.36919999999998, "499.3692"},
    {"hydrate_dot_without_count", "CuSO4.H2O", 177.62380000000002, "177.6238"},
    // Regression: a hydrate's count written as a decimal or a fraction
    // counted one whole water (CaSO4 + H2O, 154.1558) however it was typed.
    {"hydrate_half_decimal",
     "CaSO4\xc2\xb7"
     "0.5H2O",
     145.1482, "145.1482"},
    {"hydrate_half_dot_decimal", "CaSO4.0.5H2O", 145.1482, "145.1482"},
    {"hydrate_half_star_decimal", "CaSO4*0.5H2O", 145.1482, "145.1482"},
    // A comma is never a decimal point (a hydrate's dot at most): a half
    // water written with one has no reading.
    {"hydrate_half_decimal_comma",
     "CaSO4\xc2\xb7"
     "0,5H2O",
     0, "BAD"},
    {"hydrate_half_no_leading_zero",
     "CaSO4\xc2\xb7"
     ".5H2O",
     145.1482, "145.1482"},
    {"hydrate_half_fraction",
     "CaSO4\xc2\xb7"
     "1/2H2O",
     145.1482, "145.1482"},
    {"hydrate_half_dot_fraction", "CaSO4.1/2H2O", 145.1482, "145.1482"},
    {"hydrate_half_sign",
     "CaSO4\xc2\xb7\xc2\xbd"
     "H2O",
     145.1482, "145.1482"},
    {"hydrate_half_dot_sign",
     "CaSO4.\xc2\xbd"
     "H2O",
     145.1482, "145.1482"},
    {"hydrate_half_blanks",
     "CaSO4 \xc2\xb7 "
     "0.5 H2O",
     145.1482, "145.1482"},
    {"hydrate_one_and_half",
     "CaSO4\xc2\xb7"
     "1.5H2O",
     163.1634, "163.1634"},
    {"hydrate_one_and_half_dot", "CaSO4.1.5H2O", 163.1634, "163.1634"},
    {"hydrate_one_and_half_sign",
     "CaSO4\xc2\xb7"
     "1\xc2\xbd"
     "H2O",
     163.1634, "163.1634"},
    {"hydrate_two_and_half_dot", "CaSO4.2.5H2O", 181.17860000000002, "181.1786"},
    {"hydrate_third_sign",
     "CaSO4\xc2\xb7\xe2\x85\x93"
     "H2O",
     142.14566666666667, "142.145666666667"},
    // Regression: a pasted bullet or dot operator was no hydrate's dot.
    {"hydrate_bullet",
     "CuSO4\xe2\x80\xa2"
     "5H2O",
     249.68459999999999, "249.6846"},
    {"hydrate_dot_operator_half",
     "CaSO4\xe2\x8b\x85"
     "0.5H2O",
     145.1482, "145.1482"},
    {"hydrate_bullet_operator",
     "CuSO4\xe2\x88\x99"
     "5H2O",
     249.68459999999999, "249.6846"},
    {"hemihydrate_as_doubled_group", "(CaSO4)2.H2O", 290.2964, "290.2964"},
    // Regression: a decimal count after a symbol was cut at its point
    // (Fe0.9O weighed as O alone, Cu1.8S as CuS, YBa2Cu3O6.5 lost its half
    // oxygen).
    {"decimal_after_glued_zero", "Fe0.9O", 66.2599, "66.2599"},
    {"decimal_comma_after_symbol", "Fe0,9O", 0, "BAD"},
    {"decimal_after_count_one", "Cu1.8S", 146.4478, "146.4478"},
    {"decimal_at_the_end", "YBa2Cu3O6.5", 658.194, "658.194"},
    {"decimals_in_a_row", "La0.7Sr0.3MnO3", 226.45605, "226.45605"},
    {"decimal_zero_after_point", "Cu1.05S", 98.7883, "98.7883"},
    {"whole_decimal_as_typed", "H2.0", 2.0158, "2.0158"},
    {"leading_decimal_multiplies_nothing", "0.5H2O", 18.0152, "18.0152"},
    {"hydrate_part_left_open", "CuSO4.5(H2O", 159.6086, "BAD"},
    {"glued_zero", "Fe0", 0, "0"},
    {"glued_paren_unbalanced", "(OH)0", 0, "BAD"},
    {"open_group", "Ca(OH", 40.078, "BAD"},
    {"stray_close", "H)2", 1.0079, "BAD"},
    {"reversed_parens_balance", ")H2O(", 18.0152, "18.0152"},
    {"group_never_closed", "H)(O", 1.0079, "1.0079"},
    {"lower_case", "h2o", 0, "0"},
    {"unknown_symbol", "Xx2", 0, "0"},
    {"empty", "", 0, ""},
    {"sucrose", "C12H22O11", 342.29560000000004, "342.2956"},
    {"big_count_exponent_form", "H999999999999999", 1.007899999999999e15, "1.0079E+15"},
    {"lone_blank", " ", 0, "0"},
};
class MolarMass : public testing::TestWithParam<MassCase> {};
TEST_P(MolarMass, BitExactAndShown) {
  const auto& p = GetParam();
  const FormulaAnalysis rec = AnalyzeFormula(p.text, true);
  EXPECT_EQ(rec.molarMass, p.mass);
  EXPECT_EQ(rec.molarMassText, p.shown);
  // The box shows "BAD" exactly when the parentheses are unbalanced or the text is unreadable.
  // Other failures, such as an unknown symbol or lowercase text, show "0" instead.
  EXPECT_EQ(rec.parensUnbalanced || rec.unreadable, std::string(p.shown) == "BAD");
}
INSTANTIATE_TEST_SUITE_P(Table, MolarMass, testing::ValuesIn(kMassCases),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(MolarMass, NestingDeeperThanAHundredGroups) {
  // Depths past a hundred, up to 5000 pairs around a single H, must still weigh one hydrogen and
  // list one atom with count 1.
  for (int depth : {100, 101, 5000}) {
    const std::string text = std::string(depth, '(') + "H" + std::string(depth, ')');
    const auto rec = AnalyzeFormula(text, true);
    EXPECT_EQ(rec.molarMass, 1.0079) << depth;
    EXPECT_EQ(rec.molarMassText, "1.0079") << depth;
    ASSERT_EQ(rec.atomList.size(), 1u);
    EXPECT_EQ(rec.atomList[0].count, 1);
  }
}

// A 400-digit count exceeds the largest double, about 1.8e308, so it reads as infinity. The last
// text overflows only by multiplying: two counts of 200 nines are each about 1e200 and finite, but
// their product is about 1e400.
TEST(MolarMass, CountsBeyondADoubleAreBad) {
  // A count of 400 digits reads as infinity: the sum would become inf or
  // NaN (inf x 0 after an unknown symbol); the box shows BAD instead.
  const std::string huge(400, '9');
  for (const std::string& text : {"H" + huge, "Xx" + huge, huge + "H",
                                  "(H" + std::string(200, '9') + ")" + std::string(200, '9')}) {
    const auto rec = AnalyzeFormula(text, true);
    // When out of range, all three results are reset together: mass 0, box "BAD" and an empty atom
    // list.
    EXPECT_TRUE(rec.massOutOfRange) << text.substr(0, 4);
    EXPECT_EQ(rec.molarMass, 0);
    EXPECT_EQ(rec.molarMassText, "BAD");
    EXPECT_TRUE(rec.atomList.empty());
  }
}

// AnalyzeFormula must keep no state between calls. A group left open by one text must not swallow
// or change the next text's mass.
TEST(MolarMass, NothingCarriesOverFromAnOpenGroup) {
  (void)AnalyzeFormula("Ca(OH", true);
  EXPECT_EQ(AnalyzeFormula("H2O", true).molarMass, 18.0152);
}

// The expansion as the balancer sees it: the written-out text and its
// cut, as counts in order of first appearance ("" entries left out).
struct ExpandCase {
  const char* name;
  const char* text;
  // When null, the row's written-out text is not compared, usually because it is longer than the
  // table can hold. Only its atom counts are checked.
  const char* expanded;  // nullptr: not compared
  const char* atoms;     // symbol:count|...
};
// In the written-out text, a count repeats the token before it, so "C12" becomes twelve Cs and
// "Ca(OH)2" becomes "CaOHOH". A group never closed drops its contents ("Ca(OH" keeps "Ca"). A
// stray closing paren stays and is listed as an atom. A hydrate count repeats the whole part up to
// the next dot or bracket. A fractional count shows in the list as a decimal count, such as O:4.5.
constexpr ExpandCase kExpandCases[] = {
    {"water", "H2O", "HHO", "H:2|O:1"},
    {"group", "Ca(OH)2", "CaOHOH", "Ca:1|O:2|H:2"},
    {"sulfate", "Fe2(SO4)3", "FeFeSOOOOSOOOOSOOOO", "Fe:2|S:3|O:12"},
    {"nested", "((CH3)2)2", "CHHHCHHHCHHHCHHH", "C:4|H:12"},
    {"ferrocyanide", "K4Fe(CN)6", "KKKKFeCNCNCNCNCNCN", "K:4|Fe:1|C:6|N:6"},
    {"count_repeats_token", "C12", "CCCCCCCCCCCC", "C:12"},
    {"groups_side_by_side", "(OH)(H)", "OHH", "O:1|H:2"},
    {"mercury", "Hg2(NO3)2", "HgHgNOOONOOO", "Hg:2|N:2|O:6"},
    {"stray_close_stays", ")H2", ")HH", "):1|H:2"},
    {"stray_close_at_end", "Fe(CO)5)", "FeCOCOCOCOCO)", "Fe:1|C:5|O:5|):1"},
    {"open_group_lost", "(H", "", ""},
    {"open_group_after_atom", "Ca(OH", "Ca", "Ca:1"},
    {"open_after_count", "H2(O", "HH", "H:2"},
    {"count_repeats_paren", "(2H)", "(H", "(:1|H:1"},
    {"leading_count_repeats_nothing", "2H", "H", "H:1"},
    // Regression: H100 was H, 1, 00 and listed one hydrogen and two "0".
    // Texts too long for the table are not compared (nullptr).
    {"zeros_inside_count", "H100", nullptr, "H:100"},
    {"triolein", "C57H104O6", nullptr, "C:57|H:104|O:6"},
    {"zeros_inside_group_count", "Ca(C102H205)2", nullptr, "Ca:1|C:204|H:410"},
    {"zeros_after_group", "(CH2)100", nullptr, "C:100|H:200"},
    {"glued_zero_cut_back", "Na0Cl", "Na0Cl", "Na:1|0:1|Cl:1"},
    // Regression: the 5 repeated the dot and the water was counted once
    // (CuSOOOO.....HHO).
    {"hydrate_dot", "CuSO4.5H2O", "CuSOOOOHHOHHOHHOHHOHHO", "Cu:1|S:1|O:9|H:10"},
    {"hydrate_star", "CuSO4*5H2O", "CuSOOOOHHOHHOHHOHHOHHO", "Cu:1|S:1|O:9|H:10"},
    {"hydrate_middle_dot",
     "CuSO4\xc2\xb7"
     "5H2O",
     "CuSOOOOHHOHHOHHOHHOHHO", "Cu:1|S:1|O:9|H:10"},
    {"hydrate_two_parts", "A.2B.3C", "ABBCCC", "A:1|B:2|C:3"},
    {"hydrate_part_ends_at_bracket", "(Fe.2H2O)2", "FeHHOHHOFeHHOHHO", "Fe:2|H:8|O:4"},
    {"hydrate_inside_part", "Fe(C5H5)2.2(H2O.3NH3)", nullptr, "Fe:1|C:10|H:32|O:2|N:6"},
    {"hydrate_dot_without_count", "CuSO4.H2O", "CuSOOOO.HHO", "Cu:1|S:1|O:5|.:1|H:2"},
    // Regression: the half water of a hemihydrate was one whole H2O, and
    // Fe0.9O listed a stray "Fe0" and a dot.
    {"hydrate_half_decimal",
     "CaSO4\xc2\xb7"
     "0.5H2O",
     nullptr, "Ca:1|S:1|O:4.5|H:1"},
    {"hydrate_half_fraction", "CaSO4.1/2H2O", nullptr, "Ca:1|S:1|O:4.5|H:1"},
    {"hydrate_half_sign",
     "CaSO4\xc2\xb7\xc2\xbd"
     "H2O",
     nullptr, "Ca:1|S:1|O:4.5|H:1"},
    {"decimal_after_glued_zero", "Fe0.9O", nullptr, "Fe:0.9|O:1"},
    {"decimal_at_the_end", "YBa2Cu3O6.5", nullptr, "Y:1|Ba:2|Cu:3|O:6.5"},
    {"decimal_after_count_one", "Cu1.8S", nullptr, "Cu:1.8|S:1"},
    {"whole_decimal", "H2.0", "HH", "H:2"},
    {"hydrate_dot_stays_before_group", "Na2CO3.10H2O", nullptr, "Na:2|C:1|O:13|H:20"},
    {"empty", "", "", ""},
    // Written-out letters join across tokens and groups like typed ones.
    {"join_across_group", "(H)c", "Hc", "Hc:1"},
    {"join_between_copies", "(aH)2", "aHaH", "a:1|Ha:1|H:1"},
};
// Whole counts print as plain integers (H:100). Any other count goes through formatGeneral
// (O:4.5).
std::string countText(double count) {
  if (count == std::floor(count)) return std::to_string(static_cast<long long>(count));
  return ionvestra::formatGeneral(count);
}
// Lists each atom as "symbol:count" in list order, with "|" between atoms, matching the tables'
// atoms column.
std::string atomsText(const AtomList& list) {
  std::string s;
  for (const AtomCount& a : list) s += (s.empty() ? "" : "|") + a.symbol + ":" + countText(a.count);
  return s;
}
class Expand : public testing::TestWithParam<ExpandCase> {};
TEST_P(Expand, WritesGroupsAndCountsOut) {
  const auto& p = GetParam();
  const Tokens tokens = TokenizeFormula(p.text);
  if (p.expanded) {
    // With a limit of 1000, a longer expansion gives an empty optional and prints as "?", which no
    // row expects. Rows with long expansions therefore set expanded to null.
    EXPECT_EQ(ExpandedFormulaText(tokens, 1000).value_or("?"), p.expanded);
  }
  EXPECT_EQ(atomsText(AnalyzeFormula(p.text, true).atomList), p.atoms);
}
INSTANTIATE_TEST_SUITE_P(Table, Expand, testing::ValuesIn(kExpandCases),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(Expand, HugeCountsAreCountsNotCopies) {
  const auto start = std::chrono::steady_clock::now();
  // Counts must be multiplied, not written out. Hydrogen is 2 x 999999999 x 999999 =
  // 1999997998000002, and oxygen is 999999999 x 999999 = 999998999000001. Writing these out would
  // take far longer than the one-second limit.
  const auto rec = AnalyzeFormula("C999999999((H2O)999999999)999999", true);
  EXPECT_LT(std::chrono::steady_clock::now() - start,
            ionvestra::testing_support::limit(std::chrono::seconds(1)));
  EXPECT_EQ(atomsText(rec.atomList), "C:999999999|H:1999997998000002|O:999998999000001");
  // Nine hundred million Cs exceed the limit of 1000, so the expansion gives no value rather than
  // a cut-off text.
  EXPECT_FALSE(ExpandedFormulaText(TokenizeFormula("C999999999"), 1000).has_value());
}

TEST(Expand, ConcentrationTabGetsNoAtomList) {
  const auto withList = AnalyzeFormula("Ca(OH)2", true);
  // Passing false skips only the atom list. The token count, both lines and the mass must match
  // the full analysis.
  const auto without = AnalyzeFormula("Ca(OH)2", false);
  EXPECT_TRUE(without.atomList.empty());
  EXPECT_EQ(without.tokenCount, withList.tokenCount);
  EXPECT_EQ(without.symbolLine, withList.symbolLine);
  EXPECT_EQ(without.subscriptLine, withList.subscriptLine);
  EXPECT_EQ(without.molarMass, withList.molarMass);
  EXPECT_EQ(without.molarMassText, withList.molarMassText);
}

struct LinesCase {
  const char* name;
  const char* text;
  const char* symbols;
  const char* subscripts;
};
// Both lines keep one column per character of the text. A count is blanked in the symbol line and
// written in the same columns of the subscript line. For example, "Ca(OH)2" gives "Ca(OH) " over "
// 2", with the 2 in column 6. A leading count is lowered too ("2H2O"), but a lone 0 is not a count
// and stays in the symbol line ("0H").
constexpr LinesCase kLinesCases[] = {
    {"water", "H2O", "H O", " 2 "},
    {"group", "Ca(OH)2", "Ca(OH) ", "      2"},
    {"sucrose", "C12H22O11", "C  H  O  ", " 12 22 11"},
    {"ferrocyanide", "K4Fe(CN)6", "K Fe(CN) ", " 4      6"},
    {"count_after_star", "CuSO4*5H2O", "CuSO * H O", "    4 5 2 "},
    // A decimal or fractional count stands lowered as a whole.
    {"decimal_count_lowered", "Fe0.9O", "Fe   O", "  0.9 "},
    {"hydrate_decimal_lowered",
     "CaSO4\xc2\xb7"
     "0.5H2O",
     "CaSO \xc2\xb7   H O", "    4 0.5 2 "},
    // A period read as a hydrate's dot is drawn as a middle dot.
    {"hydrate_fraction_sign_lowered",
     "CaSO4.\xc2\xbd"
     "H2O",
     "CaSO \xc2\xb7 H O", "    4 \xc2\xbd 2 "},
    {"count_after_middle_dot",
     "CuSO4\xc2\xb7"
     "5H2O",
     "CuSO \xc2\xb7 H O", "    4 5 2 "},
    {"leading_count", "2H2O", " H O", "2 2 "},
    {"zero_is_no_count", "0H", "0H", "  "},
    {"blank", " ", " ", " "},
    {"accented_one_column",
     "C\xc3\xa9"
     "2",
     "C\xc3\xa9 ", "  2"},
    {"empty", "", "", ""},
};
class Lines : public testing::TestWithParam<LinesCase> {};
TEST_P(Lines, CountsStandBelowTheirPlace) {
  const auto rec = AnalyzeFormula(GetParam().text, false);
  EXPECT_EQ(rec.symbolLine, GetParam().symbols);
  EXPECT_EQ(rec.subscriptLine, GetParam().subscripts);
}
INSTANTIATE_TEST_SUITE_P(Table, Lines, testing::ValuesIn(kLinesCases),
                         [](const auto& i) { return std::string(i.param.name); });

// True only for a text of exactly one digit character. Longer numbers, letters, mixed text and the
// empty text give false.
TEST(SingleDigit, OnlyOneDigitAlone) {
  EXPECT_TRUE(isSingleDigit("0"));
  EXPECT_TRUE(isSingleDigit("7"));
  EXPECT_FALSE(isSingleDigit("C"));
  EXPECT_FALSE(isSingleDigit("12"));
  EXPECT_FALSE(isSingleDigit("2H"));
  EXPECT_FALSE(isSingleDigit(""));
}

// The cut of a written-out text done the long way, one entry per
// character, for comparing the counted expansion against.
AtomList cutLongWay(const std::string& text) {
  // Splits the text into UTF-8 characters by joining each continuation byte (top bits 10) to the
  // byte before it. A multi-byte character is then one entry.
  std::vector<std::string> entries;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t len = 1;
    while (i + len < text.size() && (static_cast<unsigned char>(text[i + len]) & 0xC0) == 0x80)
      ++len;
    entries.push_back(text.substr(i, len));
    i += len;
  }
  // Walks from the end so that each lowercase ASCII letter joins at most one uppercase letter
  // before it. In "Abc", 'c' stays alone because 'b' is not uppercase, and 'b' then joins 'A' to
  // make "Ab". The merged-away entry is cleared and skipped below.
  for (std::size_t i = entries.size(); i-- > 1;) {
    const char a = entries[i - 1].empty() ? 0 : entries[i - 1][0];
    const char b = entries[i].empty() ? 0 : entries[i][0];
    if (b >= 'a' && b <= 'z' && a >= 'A' && a <= 'Z') {
      entries[i - 1] += entries[i];
      entries[i].clear();
    }
  }
  // Counts each entry in order of first appearance, as AnalyzeFormula lists atoms. Every
  // occurrence adds 1, so this works only on written-out text with no counts left.
  AtomList list;
  for (const std::string& e : entries) {
    if (e.empty()) continue;
    bool found = false;
    for (AtomCount& a : list)
      if (a.symbol == e) a.count += 1, found = true;
    if (!found) list.push_back({e, 1});
  }
  return list;
}

TEST(Fuzz, RandomTextNeverBreaksTheAnalysis) {
  const char* pieces[] = {"(", ")",  "(", ")", "H",        "O",    "C",     "a",       "e",
                          "u", "Ca", "N", "0", "1",        "2",    "5",     "9",       "00",
                          " ", ".",  "*", "-", "\xc3\xa9", "\xff", "99999", "\xc2\xb7",
                          "/", ",", "\xc2\xbd"};
  // The fixed seed makes every run test the same 20000 texts. Each text is up to 23 random pieces,
  // mixing brackets, digits, zero runs, points, fractions and multi-byte characters.
  std::mt19937 rng(20240611);
  const auto start = std::chrono::steady_clock::now();
  for (int round = 0; round < 20000; ++round) {
    std::string text;
    const int length = static_cast<int>(rng() % 24);
    for (int i = 0; i < length; ++i) text += pieces[rng() % std::size(pieces)];
    const Tokens tokens = TokenizeFormula(text);
    // Joined with one separator between tokens, the result is exactly as long as the text plus the
    // separators. Together with the next check, the tokens cover the text with no byte lost or
    // added and no empty token.
    ASSERT_EQ(joined(tokens).size(), text.size() + (tokens.empty() ? 0 : tokens.size() - 1));
    for (auto t : tokens) ASSERT_FALSE(t.empty());
    const auto rec = AnalyzeFormula(text, true);
    ASSERT_EQ(rec.symbolLine.empty(), text.empty());
    // Both display lines must have as many characters as the text, as counted by characterCount.
    // Otherwise counts would not stand below their place.
    ASSERT_EQ(characterCount(rec.symbolLine), characterCount(text)) << text;
    ASSERT_EQ(characterCount(rec.subscriptLine), characterCount(text)) << text;
    // Overflow, unknown symbols and bad brackets must all end as a finite mass that is never
    // negative. An empty text alone gives an empty box.
    ASSERT_TRUE(std::isfinite(rec.molarMass)) << text;
    ASSERT_GE(rec.molarMass, 0) << text;
    const std::string shown = rec.molarMassText;
    ASSERT_TRUE(text.empty() ? shown.empty() : !shown.empty()) << text;
    const auto expanded = ExpandedFormulaText(tokens, 20000);
    // An unreadable text hands the balancer no atoms at all.
    if (expanded && text.find('\xff') == std::string::npos && !rec.unreadable) {
      ASSERT_EQ(atomsText(rec.atomList), atomsText(cutLongWay(*expanded))) << text;
    }
  }
  EXPECT_LT(std::chrono::steady_clock::now() - start,
            ionvestra::testing_support::limit(std::chrono::seconds(20)));
}

TEST(Fuzz, PathologicalTextsStayQuick) {
  // CPU time, not wall time: a loaded machine must not fail this, while a
  // slide into quadratic work on these lengths would take far longer.
  const std::clock_t start = std::clock();
  // Each text is long enough that work growing with the square of its length would take far longer
  // than the five-second limit. Examples are 200000 unmatched brackets, a 100000-digit count, and
  // 2000 groups each multiplied by 999.
  const std::string texts[] = {
      std::string(200000, '('),
      std::string(200000, ')'),
      "C" + std::string(100000, '9'),
      std::string(100000, '0'),
      [] {
        std::string s;
        for (int i = 0; i < 2000; ++i) s += "(";
        s += "H";
        for (int i = 0; i < 2000; ++i) s += ")999";
        return s;
      }(),
      // Points to weigh and hydrate parts, nested and side by side.
      [] {
        std::string s;
        // Forty thousand unclosed groups, each holding a decimal or hydrate count, exercise deep
        // nesting together with point handling.
        for (int i = 0; i < 40000; ++i) s += "(C2.2";
        return s;
      }(),
      [] {
        std::string s;
        // Repeats decimal counts, hydrate dots and a comma, which is never a decimal point, side
        // by side twenty thousand times.
        for (int i = 0; i < 20000; ++i) s += "Fe2.95O4.CuSO4.5H2O,5";
        return s;
      }(),
  };
  for (const std::string& t : texts) {
    const auto rec = AnalyzeFormula(t, true);
    // Only finiteness is required here. The mass may be 0 when the counts overflow or the text is
    // bad.
    EXPECT_TRUE(std::isfinite(rec.molarMass));
  }
  EXPECT_LT(double(std::clock() - start) / CLOCKS_PER_SEC,
            ionvestra::testing_support::limitSeconds(5.0));
}

}  // namespace
