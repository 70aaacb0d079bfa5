// Reactions whose formulas need the parser's readings: brackets of every
// kind, decimal counts after a count of 2 or more, a hydrate's leading
// count. Balanced by the linear path and by the brute-force search alike.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <numeric>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "balance/brute_force.h"
#include "balance/coefficients.h"
#include "exact_balance.h"
#include "species_from_text.h"
#include "support/real_formulas.h"
#include "support/subscripts.h"

namespace {

using namespace ionvestra::balance;
using testing_support::fromReaction;
using namespace testing_support;

// Coefficients by slot as the linear path writes them on the reaction
// line.
template <typename Coefficients>
std::string lineOf(const CheckResult& check, const Coefficients& c) {
  std::string line;
  for (int s = 0; s < slotCount; ++s)
    if (s < check.nR || (s >= firstProduct && s < firstProduct + check.nP))
      line += linearCaption(s, static_cast<int>(c[s]));
  return line;
}

// The reaction line as the linear path writes it, or "" when it refuses.
std::string linearLine(const std::string& reaction) {
  const auto in = fromReaction(reaction);
  const CheckResult check = checkReaction(in.species);
  if (check.error != Message::None) return "";
  const CoefResult r = findCoefficients(check);
  if (r.error != Message::None) return "";
  return lineOf(check, r.coef);
}

// What the linear path refuses with, Message::None when it balances.
Message linearError(const std::string& reaction) {
  const auto in = fromReaction(reaction);
  const CheckResult check = checkReaction(in.species);
  if (check.error != Message::None) return check.error;
  return findCoefficients(check).error;
}

// The brute-force search's hit up to `max` as a reaction line, or "" when
// it finds none.
std::string bruteLine(const std::string& reaction, double max) {
  const auto in = fromReaction(reaction);
  const CheckResult check = checkReaction(in.species);
  if (check.error != Message::None) return "";
  const std::atomic<bool> stop{false};
  const BruteResult hit =
      bruteForceSearch({in.molarMass, max, elementRows(check), check.exact}, stop, {}, 3);
  if (hit.outcome != BruteOutcome::Hit) return "";
  return lineOf(check, hit.c);
}

struct Case {
  const char* name;
  const char* reaction;
  const char* line;
  double max;  // MAX of a brute-force search that reaches the same coefficients
};
const Case kCases[] = {
    {"prussian_blue", "FeCl3+K4[Fe(CN)6]=Fe4[Fe(CN)6]3+KCl", "4 + 3 = 1 + 12", 12},
    {"phosphate_rock", "Ca3[PO4]2+H2SO4=CaSO4+H3PO4", "1 + 3 = 3 + 2", 3},
    {"curly_and_square", "{[(CH3)3C]2O}+O2=CO2+H2O", "1 + 12 = 8 + 9", 12},
    {"magnetite_oxidised", "Fe2.95O4+O2=Fe2O3", "80 + 17 = 118", 118},
    {"garnet_made", "Li2CO3+La2O3+ZrO2+Ta2O5=Li6.4La3Zr1.4Ta0.6O12+CO2",
     "32 + 15 + 14 + 3 = 10 + 32", 0},
    {"cadmium_sulfate_dried",
     "3CdSO4\xc2\xb7"
     "8H2O=CdSO4+H2O",
     "1 = 3 + 8", 8},
    {"hemihydrate_set",
     "2CaSO4\xc2\xb7H2O+H2O=CaSO4\xc2\xb7"
     "2H2O",
     "1 + 3 = 2", 3},
    {"percarbonate_decomposed",
     "2Na2CO3\xc2\xb7"
     "3H2O2=Na2CO3+H2O+O2",
     "2 = 4 + 6 + 3", 6},
    {"comma_hydrate_dried", "CuSO4,5H2O=CuSO4+H2O", "1 = 1 + 5", 5},
    {"kaolinite_fired", "Al2O3.2SiO2.2H2O=Al2O3+SiO2+H2O", "1 = 1 + 2 + 2", 2},
    {"diesel_burnt", "C14.4H24.9+O2=CO2+H2O", "40 + 825 = 576 + 498", 825},
    {"gasoline_burnt", "C7.3H14.8+O2=CO2+H2O", "10 + 110 = 73 + 74", 110},
    {"ethane_propane_burnt", "C2.5H6+O2=CO2+H2O", "2 + 8 = 5 + 6", 8},
    {"bare_carbon_sulfide_burnt", "C2.5H6S+O2=CO2+H2O+SO2", "2 + 10 = 5 + 6 + 2", 10},
    {"subscript_water_made",
     "H\xe2\x82\x82+O\xe2\x82\x82=H\xe2\x82\x82O", "2 + 1 = 2", 2},
    {"subscript_hydrate_dried",
     "CuSO\xe2\x82\x84\xc2\xb7\xe2\x82\x85H\xe2\x82\x82O=CuSO\xe2\x82\x84+H\xe2\x82\x82O",
     "1 = 1 + 5", 5},
    {"cobaltate_hydrate_dried", "Na0.3CoO2.4H2O=Na0.3CoO2+H2O", "1 = 1 + 4", 4},
    {"fullerene_sulfur_benzene_parted", "C60.2S8.4C6H6=C60+S8+C6H6", "1 = 1 + 2 + 4", 4},
};

class Reading : public testing::TestWithParam<Case> {};
TEST_P(Reading, LinearAndBruteForceAgree) {
  const auto& p = GetParam();
  EXPECT_EQ(linearLine(p.reaction), p.line);
  if (p.max == 0) return;  // too many species to search quickly
  EXPECT_EQ(bruteLine(p.reaction, p.max), p.line);
}
INSTANTIATE_TEST_SUITE_P(Table, Reading, testing::ValuesIn(kCases),
                         [](const auto& i) { return std::string(i.param.name); });

// Every group written in a random kind of bracket balances as with
// parentheses.
TEST(Reading, AnyBracketKindBalancesAsParentheses) {
  const char* const reactions[] = {
      "K4Fe(CN)6+KMnO4+H2SO4=KHSO4+Fe2(SO4)3+MnSO4+HNO3+CO2+H2O",
      "Ca3(PO4)2+SiO2+C=CaSiO3+P4+CO",
      "Cu(NH3)4SO4+H2SO4=CuSO4+(NH4)2SO4",
      "((CH3)3C)2O+O2=CO2+H2O",
      "Al2(SO4)3+Ca(OH)2=Al(OH)3+CaSO4",
  };
  std::mt19937 rng(7);
  for (const char* reaction : reactions) {
    const std::string expected = linearLine(reaction);
    ASSERT_NE(expected, "") << reaction;
    for (int round = 0; round < 20; ++round) {
      std::string text = reaction;
      std::vector<char> kinds;
      for (char& c : text) {
        if (c == '(') {
          kinds.push_back("([{"[rng() % 3]);
          c = kinds.back();
        } else if (c == ')') {
          c = kinds.back() == '(' ? ')' : kinds.back() == '[' ? ']' : '}';
          kinds.pop_back();
        }
      }
      EXPECT_EQ(linearLine(text), expected) << text;
    }
  }
}

// Every reaction of the tables balances alike with any of its digits
// written as subscripts, as copied from a document.
TEST(Reading, SubscriptDigitsBalanceAsDigits) {
  std::vector<std::string> reactions;
  for (const Case& c : kCases) reactions.emplace_back(c.reaction);
  for (const char* r : {"K4Fe(CN)6+KMnO4+H2SO4=KHSO4+Fe2(SO4)3+MnSO4+HNO3+CO2+H2O",
                        "C17.4H32O2+O2=CO2+H2O", "C5H7.5NO2+O2=CO2+H2O+NH3",
                        "C60.2S8.4C6H6=C60+S8+C6H6", "La1.85Sr0.15CuO4.2H2O=La1.85Sr0.15CuO4+H2O"})
    reactions.emplace_back(r);
  std::mt19937 rng(2089);
  for (const std::string& reaction : reactions) {
    const std::string expected = linearLine(reaction);
    ASSERT_NE(expected, "") << reaction;
    for (int round = 0; round < 10; ++round) {
      const std::string text = ionvestra::test::withSubscripts(reaction, rng);
      EXPECT_EQ(linearLine(text), expected) << text;
    }
  }
}

// A hydrate's leading count multiplies its salt: k Salt·n H2O gives k of
// the salt and n waters.
TEST(Reading, LeadingCountOfAHydrateBalances) {
  const char* const salts[] = {"CuSO4", "Na2CO3", "CdSO4", "MgCl2", "Al2(SO4)3", "CaSO4"};
  const char* const dots[] = {".", "*", "\xc2\xb7", ","};
  int round = 0;
  for (const char* salt : salts) {
    for (int lead = 1; lead <= 4; ++lead) {
      for (int waters = 1; waters <= 12; waters += 3) {
        const std::string leadText = lead > 1 ? std::to_string(lead) : "";
        const std::string watersText = waters > 1 ? std::to_string(waters) : "";
        const std::string reaction =
            leadText + salt + dots[round++ % 4] + watersText + "H2O=" + salt + "+H2O";
        EXPECT_EQ(linearLine(reaction),
                  "1 = " + std::to_string(lead) + " + " + std::to_string(waters))
            << reaction;
      }
    }
  }
}

// A count written with decimals ("24.9") as an exact fraction.
Rational exactCount(const std::string& text) {
  const std::size_t point = text.find('.');
  if (point == std::string::npos) return {std::stoll(text), 1};
  Whole den = 1;
  for (std::size_t i = point + 1; i < text.size(); ++i) den *= 10;
  return reduced(std::stoll(text.substr(0, point) + text.substr(point + 1)), den);
}

// "C:14.4 H:24.9" as the text of each count, by symbol.
std::map<std::string, std::string> countTexts(const std::string& atoms) {
  std::map<std::string, std::string> counts;
  std::size_t pos = 0;
  while (pos < atoms.size()) {
    const std::size_t colon = atoms.find(':', pos);
    std::size_t end = atoms.find(' ', colon);
    if (end == std::string::npos) end = atoms.size();
    counts[atoms.substr(pos, colon - pos)] = atoms.substr(colon + 1, end - colon - 1);
    pos = end + 1;
  }
  return counts;
}

// "C:14.4 H:24.9" as exact counts.
Composition composition(const std::string& atoms) {
  Composition c;
  for (const auto& [symbol, count] : countTexts(atoms)) c[symbol] = exactCount(count);
  return c;
}

std::string captionLine(const std::vector<long long>& coef, std::size_t reactants) {
  std::string line;
  for (std::size_t i = 0; i < coef.size(); ++i)
    line += (i == 0 ? "" : i == reactants ? " = " : " + ") + std::to_string(coef[i]);
  return line;
}

// An average formula burnt: CxHy with O, N or S besides, every count
// written with decimals but sometimes the last, and now and then a
// leading count (which multiplies nothing). The coefficients are those of
// the exact null space worked out above.
TEST(Reading, AverageFormulasBurnAsTheExactNullSpaceSays) {
  std::mt19937 rng(2511);
  int balanced = 0;
  for (int round = 0; round < 400; ++round) {
    std::vector<std::string> symbols{"C", "H"};
    for (const char* extra : {"O", "N", "S"})
      if (symbols.size() < 4 && rng() % 3 == 0) symbols.push_back(extra);
    std::string text = rng() % 4 == 0 ? std::to_string(2 + rng() % 3) : "";
    std::string atoms;
    for (std::size_t i = 0; i < symbols.size(); ++i) {
      std::string count;
      if (i + 1 == symbols.size() && rng() % 3 == 0) {
        count = std::to_string(1 + rng() % 12);
      } else {
        count = std::to_string(rng() % 25) + "." + std::to_string(1 + rng() % 9);
        if (rng() % 4 == 0) count += std::to_string(1 + rng() % 9);
      }
      text += symbols[i] + count;
      atoms += (atoms.empty() ? "" : " ") + symbols[i] + ":" + count;
    }
    std::string reaction = text + "+O2=CO2+H2O";
    std::vector<Composition> products{composition("C:1 O:2"), composition("H:2 O:1")};
    const auto has = [&](const char* s) {
      return std::find(symbols.begin(), symbols.end(), s) != symbols.end();
    };
    if (has("N")) reaction += "+N2", products.push_back(composition("N:2"));
    if (has("S")) reaction += "+SO2", products.push_back(composition("S:1 O:2"));
    const std::vector<long long> coef =
        exactCoefficients({composition(atoms), composition("O:2")}, products);
    if (coef.empty()) continue;  // a fuel with oxygen to spare burns in no O2
    EXPECT_EQ(linearLine(reaction), captionLine(coef, 2)) << reaction;
    ++balanced;
  }
  EXPECT_GT(balanced, 300);
}

// Formulas whose first count has decimals and the rest whole, burnt, and
// hydrates and solvates whose partner is a molecule, taken apart: the
// coefficients of the exact null space of the compositions written here,
// by the linear path and by the brute-force search.
struct ExactCase {
  const char* name;
  const char* reaction;
  std::vector<const char*> reactants;  // hand-written compositions
  std::vector<const char*> products;
  const char* line;  // the same coefficients, where written out
};
const ExactCase kExact[] = {
    {"biodiesel_burnt",
     "C17.4H32O2+O2=CO2+H2O",
     {"C:17.4 H:32 O:2", "O:2"},
     {"C:1 O:2", "H:2 O:1"},
     "5 + 122 = 87 + 80"},
    {"biodiesel_with_lead_burnt",
     "2C17.4H32O2+O2=CO2+H2O",
     {"C:17.4 H:32 O:2", "O:2"},
     {"C:1 O:2", "H:2 O:1"},
     "5 + 122 = 87 + 80"},
    {"oleate_burnt",
     "C18.6H34O2+O2=CO2+H2O",
     {"C:18.6 H:34 O:2", "O:2"},
     {"C:1 O:2", "H:2 O:1"},
     nullptr},
    {"ester_burnt",
     "C4.5H9O2+O2=CO2+H2O",
     {"C:4.5 H:9 O:2", "O:2"},
     {"C:1 O:2", "H:2 O:1"},
     nullptr},
    {"alcohol_burnt",
     "C2.5H6O+O2=CO2+H2O",
     {"C:2.5 H:6 O:1", "O:2"},
     {"C:1 O:2", "H:2 O:1"},
     nullptr},
    {"amide_burnt",
     "C3.5H7NO+O2=CO2+H2O+N2",
     {"C:3.5 H:7 N:1 O:1", "O:2"},
     {"C:1 O:2", "H:2 O:1", "N:2"},
     nullptr},
    {"fullerene_sulfur_parted", "C60.2S8=C60+S8", {"C:60 S:16"}, {"C:60", "S:8"}, "1 = 1 + 2"},
    {"fullerene_benzene_burnt",
     "C60.4C6H6+O2=CO2+H2O",
     {"C:84 H:24", "O:2"},
     {"C:1 O:2", "H:2 O:1"},
     nullptr},
    {"ammine_parted",
     "NiCl2.6NH3=NiCl2+NH3",
     {"Ni:1 Cl:2 N:6 H:18"},
     {"Ni:1 Cl:2", "N:1 H:3"},
     "1 = 1 + 6"},
    {"methanolate_parted",
     "MgCl2.6CH3OH=MgCl2+CH3OH",
     {"Mg:1 Cl:2 C:6 H:24 O:6"},
     {"Mg:1 Cl:2", "C:1 H:4 O:1"},
     "1 = 1 + 6"},
    {"iodide_sulfur_parted",
     "SbI3.3S8=SbI3+S8",
     {"Sb:1 I:3 S:24"},
     {"Sb:1 I:3", "S:8"},
     "1 = 1 + 3"},
    {"double_salt_parted",
     "CuCl2.2KCl.2H2O=CuCl2+KCl+H2O",
     {"Cu:1 Cl:4 K:2 H:4 O:2"},
     {"Cu:1 Cl:2", "K:1 Cl:1", "H:2 O:1"},
     "1 = 1 + 2 + 2"},
    // A radical or a bare count before the point: decimals, burnt.
    {"biomass_burnt",
     "C5H7.5NO2+O2=CO2+H2O+NH3",
     {"C:5 H:7.5 N:1 O:2", "O:2"},
     {"C:1 O:2", "H:2 O:1", "N:1 H:3"},
     "8 + 41 = 40 + 18 + 8"},
    {"amino_burnt",
     "C3H7.2NO2+O2=CO2+H2O+N2",
     {"C:3 H:7.2 N:1 O:2", "O:2"},
     {"C:1 O:2", "H:2 O:1", "N:2"},
     nullptr},
    {"methyl_host_burnt",
     "CH3.5NO2+O2=CO2+H2O+N2",
     {"C:1 H:3.5 N:1 O:2", "O:2"},
     {"C:1 O:2", "H:2 O:1", "N:2"},
     nullptr},
    {"bare_carbon_water_burnt",
     "C3.2H2O+O2=CO2+H2O",
     {"C:3.2 H:2 O:1", "O:2"},
     {"C:1 O:2", "H:2 O:1"},
     nullptr},
    {"bare_carbon_four_burnt",
     "C4.5H2O+O2=CO2+H2O",
     {"C:4.5 H:2 O:1", "O:2"},
     {"C:1 O:2", "H:2 O:1"},
     nullptr},
    {"bare_carbon_chloride_burnt",
     "C2.5HCl+O2=CO2+HCl",
     {"C:2.5 H:1 Cl:1", "O:2"},
     {"C:1 O:2", "H:1 Cl:1"},
     nullptr},
    {"bare_carbon_diamine_burnt",
     "C5.5H8N2+O2=CO2+H2O+N2",
     {"C:5.5 H:8 N:2", "O:2"},
     {"C:1 O:2", "H:2 O:1", "N:2"},
     nullptr},
    {"bare_carbon_ammonia_burnt",
     "C10.5NH3+O2=CO2+H2O+N2",
     {"C:10.5 N:1 H:3", "O:2"},
     {"C:1 O:2", "H:2 O:1", "N:2"},
     nullptr},
    {"bare_carbon_peroxide_burnt",
     "C2.5H2O2+O2=CO2+H2O",
     {"C:2.5 H:2 O:2", "O:2"},
     {"C:1 O:2", "H:2 O:1"},
     nullptr},
    // A host with decimal counts and its water.
    {"biodiesel_hydrate_burnt",
     "C17.4H32O2.2H2O+O2=CO2+H2O",
     {"C:17.4 H:36 O:4", "O:2"},
     {"C:1 O:2", "H:2 O:1"},
     nullptr},
    {"cuprate_dried",
     "La1.85Sr0.15CuO4.2H2O=La1.85Sr0.15CuO4+H2O",
     {"La:1.85 Sr:0.15 Cu:1 O:6 H:4"},
     {"La:1.85 Sr:0.15 Cu:1 O:4", "H:2 O:1"},
     "1 = 1 + 2"},
    // A group's count before the point, and the water naming H and O
    // again: a clay's and a hydroxide's water driven off. Regression: read
    // as one decimal count, these were refused.
    {"montmorillonite_dried",
     "Na0.33Al1.67Mg0.33Si4O10(OH)2.4H2O=Na0.33Al1.67Mg0.33Si4O10(OH)2+H2O",
     {"Na:0.33 Al:1.67 Mg:0.33 Si:4 O:16 H:10"},
     {"Na:0.33 Al:1.67 Mg:0.33 Si:4 O:12 H:2", "H:2 O:1"},
     "1 = 1 + 4"},
    {"beidellite_dried",
     "Ca0.17Al2.33Si3.67O10(OH)2.4H2O=Ca0.17Al2.33Si3.67O10(OH)2+H2O",
     {"Ca:0.17 Al:2.33 Si:3.67 O:16 H:10"},
     {"Ca:0.17 Al:2.33 Si:3.67 O:12 H:2", "H:2 O:1"},
     "1 = 1 + 4"},
    {"copper_zinc_hydroxide_dried",
     "Cu0.5Zn0.5(OH)2.3H2O=Cu0.5Zn0.5(OH)2+H2O",
     {"Cu:0.5 Zn:0.5 O:5 H:8"},
     {"Cu:0.5 Zn:0.5 O:2 H:2", "H:2 O:1"},
     "1 = 1 + 3"},
    // Acids of complex fluoro anions with their water, taken apart.
    {"fluorosilicic_acid_parted",
     "H2SiF6.2H2O=SiF4+HF+H2O",
     {"H:6 Si:1 F:6 O:2"},
     {"Si:1 F:4", "H:1 F:1", "H:2 O:1"},
     "1 = 1 + 2 + 2"},
    {"hexafluorophosphoric_acid_parted",
     "HPF6.6H2O=PF5+HF+H2O",
     {"H:13 P:1 F:6 O:6"},
     {"P:1 F:5", "H:1 F:1", "H:2 O:1"},
     "1 = 1 + 1 + 6"},
    // Average formulas from elemental analysis, burnt. Regression: read as
    // a hydrocarbon with molecules of N2O2 or SO joined to it, they
    // balanced in blue with the wrong coefficients (1, 2, 5, 4, 5).
    {"average_n2o2_burnt",
     "C5H8.5N2O2+O2=CO2+H2O+N2",
     {"C:5 H:8.5 N:2 O:2", "O:2"},
     {"C:1 O:2", "H:2 O:1", "N:2"},
     "8 + 49 = 40 + 34 + 8"},
    {"average_n2o_burnt",
     "C6H6.5N2O+O2=CO2+H2O+N2",
     {"C:6 H:6.5 N:2 O:1", "O:2"},
     {"C:1 O:2", "H:2 O:1", "N:2"},
     nullptr},
    {"average_so_burnt",
     "C2H6.5SO+O2=CO2+H2O+SO2",
     {"C:2 H:6.5 S:1 O:1", "O:2"},
     {"C:1 O:2", "H:2 O:1", "S:1 O:2"},
     nullptr},
    {"average_methane_n2o_burnt",
     "CH4.2N2O+O2=CO2+H2O+N2",
     {"C:1 H:4.2 N:2 O:1", "O:2"},
     {"C:1 O:2", "H:2 O:1", "N:2"},
     nullptr},
    // Two element molecules with no count between them, as with one.
    {"fullerene_sulfur_one_parted", "C60.S8=C60+S8", {"C:60 S:8"}, {"C:60", "S:8"}, "1 = 1 + 1"},
    // A salt, a Lewis acid or a molecule naming the host's hydrogen again
    // after a molecule of non-metals, and a salt of a complex ion after a
    // salt: adducts taken apart. Regression: read as decimal counts, the
    // first was refused and the others balanced otherwise.
    {"crown_ether_salt_parted",
     "C12H24O6.2KCl=C12H24O6+KCl",
     {"C:12 H:24 O:6 K:2 Cl:2"},
     {"C:12 H:24 O:6", "K:1 Cl:1"},
     "1 = 1 + 2"},
    {"menshutkin_complex_parted",
     "C6H6.2SbCl3=C6H6+SbCl3",
     {"C:6 H:6 Sb:2 Cl:6"},
     {"C:6 H:6", "Sb:1 Cl:3"},
     "1 = 1 + 2"},
    {"sulfur_dioxide_solvate_parted",
     "AsF5.2SO2=AsF5+SO2",
     {"As:1 F:5 S:2 O:4"},
     {"As:1 F:5", "S:1 O:2"},
     "1 = 1 + 2"},
    {"diborane_ammoniate_parted",
     "B2H6.2NH3=B2H6+NH3",
     {"B:2 H:12 N:2"},
     {"B:2 H:6", "N:1 H:3"},
     "1 = 1 + 2"},
    {"borohydride_mixture_parted",
     "MgCl2.2NaBH4=MgCl2+NaBH4",
     {"Mg:1 Cl:2 Na:2 B:2 H:8"},
     {"Mg:1 Cl:2", "Na:1 B:1 H:4"},
     "1 = 1 + 2"},
    {"ethylenediamine_copper_chloride_burnt",
     "C2H8N2.2CuCl2+O2=CO2+H2O+N2+CuO+Cl2",
     {"C:2 H:8 N:2 Cu:2 Cl:4", "O:2"},
     {"C:1 O:2", "H:2 O:1", "N:2", "Cu:1 O:1", "Cl:2"},
     nullptr},
};

class Exact : public testing::TestWithParam<ExactCase> {};
TEST_P(Exact, LinearAndBruteForceGiveTheNullSpace) {
  const auto& p = GetParam();
  std::vector<Composition> reactants, products;
  for (const char* c : p.reactants) reactants.push_back(composition(c));
  for (const char* c : p.products) products.push_back(composition(c));
  const std::vector<long long> coef = exactCoefficients(reactants, products);
  ASSERT_FALSE(coef.empty());
  const std::string exact = captionLine(coef, reactants.size());
  if (p.line) {
    EXPECT_EQ(exact, p.line);
  }
  EXPECT_EQ(linearLine(p.reaction), exact);
  const long long largest = *std::max_element(coef.begin(), coef.end());
  // The search takes a MAX of 2 at least.
  if (largest <= 130 && coef.size() <= 4) {
    EXPECT_EQ(bruteLine(p.reaction, static_cast<double>(std::max(largest, 2LL))), exact);
  }
}
INSTANTIATE_TEST_SUITE_P(Table, Exact, testing::ValuesIn(kExact),
                         [](const auto& i) { return std::string(i.param.name); });

// What each element of a formula ends as when it is burnt or roasted in
// air: an oxide, the element itself, or for hydrogen water.
struct EndProduct {
  const char* symbol;
  const char* text;
  const char* atoms;
};
const EndProduct kEndProducts[] = {
    {"H", "H2O", "H:2 O:1"},     {"C", "CO2", "C:1 O:2"},     {"N", "N2", "N:2"},
    {"S", "SO2", "S:1 O:2"},     {"P", "P4O10", "P:4 O:10"},  {"F", "F2", "F:2"},
    {"Cl", "Cl2", "Cl:2"},       {"I", "I2", "I:2"},          {"B", "B2O3", "B:2 O:3"},
    {"Si", "SiO2", "Si:1 O:2"},  {"Na", "Na2O", "Na:2 O:1"},  {"K", "K2O", "K:2 O:1"},
    {"Li", "Li2O", "Li:2 O:1"},  {"Mg", "MgO", "Mg:1 O:1"},   {"Ca", "CaO", "Ca:1 O:1"},
    {"Ba", "BaO", "Ba:1 O:1"},   {"Al", "Al2O3", "Al:2 O:3"}, {"Fe", "Fe2O3", "Fe:2 O:3"},
    {"Cr", "Cr2O3", "Cr:2 O:3"}, {"Mn", "MnO2", "Mn:1 O:2"},  {"Co", "CoO", "Co:1 O:1"},
    {"Ni", "NiO", "Ni:1 O:1"},   {"Cu", "CuO", "Cu:1 O:1"},   {"Zn", "ZnO", "Zn:1 O:1"},
    {"Au", "Au", "Au:1"},        {"As", "As2O3", "As:2 O:3"}, {"Sn", "SnO2", "Sn:1 O:2"},
    {"Xe", "Xe", "Xe:1"},        {"Sb", "Sb2O3", "Sb:2 O:3"}, {"Ag", "Ag", "Ag:1"},
    {"Pt", "Pt", "Pt:1"},
};

// Every real formula of the shared table burnt or roasted in air, its
// elements ending as kEndProducts says and oxygen taken in, given off or
// neither as the exact null space of the hand-counted atoms has it: the
// linear path shows those coefficients, or asks for a larger multiplier
// where the first needs one, and the brute-force search finds the small
// ones. A misread formula balances otherwise or not at all.
TEST(Reading, RealFormulasBurnAsTheExactNullSpaceSays) {
  int balanced = 0;
  for (const ionvestra::test::RealFormula& f : ionvestra::test::kRealFormulas) {
    std::string products;
    std::vector<Composition> ends;
    for (const auto& atom : countTexts(f.atoms)) {
      // Named, not bound: a lambda may not capture a structured binding
      // under every compiler the suite builds with.
      const std::string& symbol = atom.first;
      if (symbol == "O") continue;
      const auto* end =
          std::find_if(std::begin(kEndProducts), std::end(kEndProducts),
                       [&name = symbol](const EndProduct& e) { return e.symbol == name; });
      ASSERT_NE(end, std::end(kEndProducts)) << symbol;
      products += (products.empty() ? "" : "+") + std::string(end->text);
      ends.push_back(composition(end->atoms));
    }
    // Oxygen among the reactants, among the products, or in neither.
    std::string reaction;
    std::vector<long long> coef;
    std::size_t reactants = 1;
    for (int side = 0; side < 3 && coef.empty(); ++side) {
      std::vector<Composition> r{composition(f.atoms)};
      std::vector<Composition> p = ends;
      reaction = std::string(f.text) + (side == 0 ? "+O2=" : "=") + products;
      if (side == 0) r.push_back(composition("O:2"));
      if (side == 1) {
        p.push_back(composition("O:2"));
        reaction += "+O2";
      }
      reactants = r.size();
      coef = exactCoefficients(r, p);
    }
    ASSERT_FALSE(coef.empty()) << f.text;
    if (coef[0] > maxMultiplier) {
      EXPECT_EQ(linearError(reaction), Message::NoMultiplier) << reaction;
      continue;
    }
    const std::string exact = captionLine(coef, reactants);
    EXPECT_EQ(linearLine(reaction), exact) << reaction;
    ++balanced;
    const long long largest = *std::max_element(coef.begin(), coef.end());
    if (largest <= 130 && coef.size() <= 4) {
      EXPECT_EQ(bruteLine(reaction, static_cast<double>(std::max(largest, 2LL))), exact)
          << reaction;
    }
  }
  EXPECT_GT(balanced, 100);
}

// Average formulas of fuels and oils, the first count with decimals and
// the others whole, hydrogen-rich as they are, and now and then a leading
// count: burnt as the exact null space says, never read as a part with
// molecules of hydrogen and oxygen joined to it.
TEST(Reading, WholeCountsAfterADecimalBurnAsTheExactNullSpaceSays) {
  std::mt19937 rng(1745);
  for (int round = 0; round < 300; ++round) {
    const int whole = 4 + static_cast<int>(rng() % 27);
    const std::string count = std::to_string(whole) + "." + std::to_string(1 + rng() % 9);
    const int hydrogens = 3 * whole / 2 + static_cast<int>(rng() % (whole / 2 + 3));
    std::string text = rng() % 4 == 0 ? std::to_string(2 + rng() % 3) : "";
    text += "C" + count + "H" + std::to_string(hydrogens);
    std::string atoms = "C:" + count + " H:" + std::to_string(hydrogens);
    std::string reaction;
    std::vector<Composition> products{composition("C:1 O:2"), composition("H:2 O:1")};
    if (const int oxygens = static_cast<int>(rng() % 4); oxygens > 0) {
      text += "O" + (oxygens > 1 ? std::to_string(oxygens) : "");
      atoms += " O:" + std::to_string(oxygens);
    }
    const bool nitrogen = rng() % 3 == 0;
    if (nitrogen) {
      text += "N";
      atoms += " N:1";
      products.push_back(composition("N:2"));
    }
    reaction = text + "+O2=CO2+H2O" + (nitrogen ? "+N2" : "");
    const std::vector<long long> coef =
        exactCoefficients({composition(atoms), composition("O:2")}, products);
    ASSERT_FALSE(coef.empty()) << reaction;
    if (coef[0] > maxMultiplier) {
      EXPECT_EQ(linearError(reaction), Message::NoMultiplier) << reaction;
    } else {
      EXPECT_EQ(linearLine(reaction), captionLine(coef, 2)) << reaction;
    }
  }
}

// Average formulas CxHyNzOw and CxHySz, whole counts but one with a
// decimal, placed where the point cannot join two things that exist: a
// bare carbon count, a radical's hydrogen count (CxHy with y odd), the
// nitrogen's or sulfur's count (what follows is oxygen alone, or
// nothing) or the last. Burnt as the exact null space says.
TEST(Reading, OneDecimalAverageFormulasBurnAsTheExactNullSpaceSays) {
  std::mt19937 rng(5009);
  int balanced = 0;
  for (int round = 0; round < 400; ++round) {
    const bool sulfur = rng() % 2 == 0;
    std::vector<std::string> symbols{"C", "H"};
    std::vector<int> n{1 + static_cast<int>(rng() % 20), 1 + static_cast<int>(rng() % 40)};
    if (sulfur) {
      symbols.push_back("S");
      n.push_back(1 + static_cast<int>(rng() % 3));
    } else {
      symbols.insert(symbols.end(), {"N", "O"});
      n.push_back(1 + static_cast<int>(rng() % 3));
      n.push_back(1 + static_cast<int>(rng() % 6));
    }
    const std::size_t place = rng() % symbols.size();
    if (place == 1 && n[1] % 2 == 0) ++n[1];  // a radical's hydrogens
    const std::string count = std::to_string(n[place]) + "." + std::to_string(1 + rng() % 9);
    std::string text, atoms;
    for (std::size_t i = 0; i < symbols.size(); ++i) {
      const std::string c = i == place ? count : std::to_string(n[i]);
      text += symbols[i] + (i == place || n[i] > 1 ? c : "");
      atoms += (atoms.empty() ? "" : " ") + symbols[i] + ":" + c;
    }
    std::string reaction = text + "+O2=CO2+H2O";
    std::vector<Composition> products{composition("C:1 O:2"), composition("H:2 O:1")};
    if (sulfur) {
      reaction += "+SO2";
      products.push_back(composition("S:1 O:2"));
    } else {
      reaction += "+N2";
      products.push_back(composition("N:2"));
    }
    const std::vector<long long> coef =
        exactCoefficients({composition(atoms), composition("O:2")}, products);
    if (coef.empty()) continue;  // oxygen to spare: it burns in no O2
    if (coef[0] > maxMultiplier) {
      EXPECT_EQ(linearError(reaction), Message::NoMultiplier) << reaction;
    } else {
      EXPECT_EQ(linearLine(reaction), captionLine(coef, 2)) << reaction;
      ++balanced;
    }
  }
  EXPECT_GT(balanced, 300);
}

// A count written with decimals, times 10^decimals: a whole number of
// up to 38 digits.
Whole scaledCount(const std::string& text, int decimals) {
  Whole v = 0;
  int after = -1;
  for (const char ch : text) {
    if (ch == '.') {
      after = 0;
      continue;
    }
    v = v * 10 + (ch - '0');
    if (after >= 0) ++after;
  }
  for (int k = std::max(after, 0); k < decimals; ++k) v *= 10;
  return v;
}

// Determinant by expansion along the first row. Each term takes one
// entry of every row, so a single row of large entries stays in range.
Whole determinant(const std::vector<std::vector<Whole>>& m) {
  if (m.size() == 1) return m[0][0];
  Whole d = 0;
  for (std::size_t c = 0; c < m.size(); ++c) {
    if (m[0][c] == 0) continue;
    std::vector<std::vector<Whole>> minor;
    for (std::size_t r = 1; r < m.size(); ++r) {
      std::vector<Whole> row = m[r];
      row.erase(row.begin() + static_cast<std::ptrdiff_t>(c));
      minor.push_back(row);
    }
    d += (c % 2 == 0 ? 1 : -1) * m[0][c] * determinant(minor);
  }
  return d;
}

// The element rows of a reaction, by element, from hand-written
// compositions ("C:1.5 H:4"), products counted down; a row with a
// decimal count is scaled by a power of ten to whole numbers, so one row
// at most is large.
std::vector<std::vector<Whole>> scaledRows(const std::vector<std::string>& reactants,
                                           const std::vector<std::string>& products) {
  std::vector<std::map<std::string, std::string>> species;
  std::set<std::string> elements;
  for (const auto* side : {&reactants, &products})
    for (const std::string& atoms : *side)
      for (const auto& [symbol, count] : species.emplace_back(countTexts(atoms)))
        elements.insert(symbol);
  std::vector<std::vector<Whole>> rows;
  for (const std::string& e : elements) {
    int decimals = 0;
    for (const auto& counts : species)
      if (const auto it = counts.find(e); it != counts.end())
        if (const std::size_t point = it->second.find('.'); point != std::string::npos)
          decimals = std::max(decimals, static_cast<int>(it->second.size() - point - 1));
    std::vector<Whole> row(species.size(), 0);
    for (std::size_t j = 0; j < species.size(); ++j)
      if (const auto it = species[j].find(e); it != species[j].end())
        row[j] = (j < reactants.size() ? 1 : -1) * scaledCount(it->second, decimals);
    rows.push_back(row);
  }
  return rows;
}

// The smallest whole coefficients of a reaction of n species and n - 1
// elements whose element rows are independent: the null space is the one
// line of the signed minors. Empty when the coefficients are not all
// positive.
std::vector<Whole> minorCoefficients(const std::vector<std::string>& reactants,
                                     const std::vector<std::string>& products) {
  const std::vector<std::vector<Whole>> rows = scaledRows(reactants, products);
  const std::size_t n = reactants.size() + products.size();
  if (rows.size() + 1 != n) return {};
  std::vector<Whole> x(n);
  Whole g = 0;
  for (std::size_t j = 0; j < n; ++j) {
    std::vector<std::vector<Whole>> m = rows;
    for (auto& row : m) row.erase(row.begin() + static_cast<std::ptrdiff_t>(j));
    x[j] = (j % 2 == 0 ? 1 : -1) * determinant(m);
    g = gcdOf(g, x[j]);
  }
  if (g == 0) return {};
  if (x[0] < 0) g = -g;
  for (Whole& v : x) {
    v /= g;
    if (v <= 0) return {};
  }
  return x;
}

// A count a little off a whole number, with one to thirty decimals: the
// reaction balances where its whole coefficients need a multiplier of at
// most 1000 (the first reactant's coefficient in lowest terms, the
// linear path fixing that one to 1), and otherwise says that they need a
// larger one, never that it has no balance; nor does the brute-force
// search take a rounding for a balance. From 14 decimals on the count is
// no different from a whole number to a double's tolerance, from 17 on it
// reads as one.
TEST(Reading, ANearlyWholeCountNeedsItsMultiplierWhateverItsDecimals) {
  struct Template {
    const char* before;               // the reaction up to the count
    const char* after;                // the rest of it
    const char* symbol;               // the element the count counts
    const char* rest;                 // the other atoms of the first reactant
    std::vector<std::string> others;  // the other reactants
    std::vector<std::string> products;
    bool above;  // the count lies a little above a whole number, else below
  };
  const Template kTemplates[] = {
      {"C1.", "H4+O2=CO2+H2O", "C", "H:4", {"O:2"}, {"C:1 O:2", "H:2 O:1"}, true},
      {"Fe0.", "O+O2=Fe2O3", "Fe", "O:1", {"O:2"}, {"Fe:2 O:3"}, false},
      {"C3.", "H8+O2=CO2+H2O", "C", "H:8", {"O:2"}, {"C:1 O:2", "H:2 O:1"}, true},
      {"Cu1.", "S+O2=CuO+SO2", "Cu", "S:1", {"O:2"}, {"Cu:1 O:1", "S:1 O:2"}, false},
  };
  constexpr double kBruteMax = 12;
  for (const Template& t : kTemplates) {
    for (int decimals = 1; decimals <= 30; ++decimals) {
      // 1.0...01 or 0.9...9 (Cu1.9...9)
      const std::string digits =
          t.above ? std::string(static_cast<std::size_t>(decimals - 1), '0') + "1"
                  : std::string(static_cast<std::size_t>(decimals), '9');
      const std::string reaction = t.before + digits + t.after;
      const std::string before = t.before;
      const std::string count = before.substr(before.size() - 2) + digits;  // "1." + digits
      std::vector<std::string> reactants{std::string(t.symbol) + ":" + count + " " + t.rest};
      reactants.insert(reactants.end(), t.others.begin(), t.others.end());
      const std::vector<Whole> coef = minorCoefficients(reactants, t.products);
      ASSERT_FALSE(coef.empty()) << reaction;
      if (decimals <= 13) {
        // The rational Gauss-Jordan above agrees where its numbers fit.
        std::vector<Composition> r, p;
        for (const std::string& c : reactants) r.push_back(composition(c));
        for (const std::string& c : t.products) p.push_back(composition(c));
        const std::vector<long long> small = exactCoefficients(r, p);
        ASSERT_EQ(small.size(), coef.size()) << reaction;
        for (std::size_t j = 0; j < coef.size(); ++j)
          EXPECT_EQ(Whole{small[j]}, coef[j]) << reaction;
      }
      std::vector<long long> shown;
      for (const Whole v : coef) shown.push_back(v <= 1000000 ? static_cast<long long>(v) : 0);
      if (coef[0] <= maxMultiplier) {
        EXPECT_EQ(linearLine(reaction), captionLine(shown, reactants.size())) << reaction;
      } else {
        EXPECT_EQ(linearError(reaction), Message::NoMultiplier) << reaction;
      }
      const bool reachable = std::all_of(
          coef.begin(), coef.end(), [](Whole v) { return v <= static_cast<Whole>(kBruteMax); });
      EXPECT_EQ(bruteLine(reaction, kBruteMax),
                reachable ? captionLine(shown, reactants.size()) : "")
          << reaction;
    }
  }
}

// As many elements as species, and a count a little off the one that
// would balance them: formic acid's C taken as 1.0...01 or 0.9...9 has
// no balance at all, whatever the multiplier (the determinant of the
// element rows is not 0), and says it cannot be balanced, never that it
// needs a larger multiplier; nor does the brute-force search find one.
// Regression: from some nine decimals on, the doubles' solution passed for
// a balance that needed a larger multiplier, and from fourteen 1, 1, 1
// showed in blue.
TEST(Reading, ACountOffTheOneThatBalancesLeavesNoBalanceWhateverItsDecimals) {
  for (const bool above : {true, false}) {
    for (int decimals = 1; decimals <= 30; ++decimals) {
      const std::string count =
          above ? "1." + std::string(static_cast<std::size_t>(decimals - 1), '0') + "1"
                : "0." + std::string(static_cast<std::size_t>(decimals), '9');
      const std::string reaction = "C" + count + "H2O2=CO2+H2";
      ASSERT_NE(determinant(scaledRows({"C:" + count + " H:2 O:2"}, {"C:1 O:2", "H:2"})), 0)
          << reaction;
      EXPECT_EQ(linearError(reaction), Message::CannotBalance) << reaction;
      EXPECT_EQ(bruteLine(reaction, 12), "") << reaction;
    }
  }
  EXPECT_EQ(linearLine("CH2O2=CO2+H2"), "1 = 1 + 1");
}

}  // namespace
