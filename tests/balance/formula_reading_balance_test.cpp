// Reactions whose formulas need the parser's readings: brackets of every
// kind, decimal counts after a count of 2 or more, a hydrate's leading
// count. Balanced by the linear path and by the brute-force search alike.

#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <string>
#include <vector>

#include "balance/brute_force.h"
#include "balance/coefficients.h"
#include "species_from_text.h"

namespace {

using namespace ionvestra::balance;
using testing_support::fromReaction;

// The reaction line as the linear path writes it, or "" when it refuses.
std::string linearLine(const std::string& reaction) {
  const auto in = fromReaction(reaction);
  const CheckResult check = checkReaction(in.species);
  if (check.error != Message::None) return "";
  const CoefResult r = findCoefficients(check);
  if (r.error != Message::None) return "";
  std::string line;
  for (int s = 0; s < slotCount; ++s)
    if (s < check.nR || (s >= firstProduct && s < firstProduct + check.nP))
      line += linearCaption(s, r.coef[s]);
  return line;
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
};

class Reading : public testing::TestWithParam<Case> {};
TEST_P(Reading, LinearAndBruteForceAgree) {
  const auto& p = GetParam();
  EXPECT_EQ(linearLine(p.reaction), p.line);
  if (p.max == 0) return;  // too many species to search quickly
  const auto in = fromReaction(p.reaction);
  const CheckResult check = checkReaction(in.species);
  ASSERT_EQ(check.error, Message::None);
  const std::atomic<bool> stop{false};
  const BruteResult hit = bruteForceSearch({in.molarMass, p.max, elementRows(check)}, stop, {}, 3);
  ASSERT_EQ(hit.outcome, BruteOutcome::Hit);
  std::string line;
  for (int s = 0; s < slotCount; ++s)
    if (s < check.nR || (s >= firstProduct && s < firstProduct + check.nP))
      line += linearCaption(s, static_cast<int>(hit.c[s]));
  EXPECT_EQ(line, p.line);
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

}  // namespace
