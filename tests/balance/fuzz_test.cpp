#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <iterator>
#include <random>
#include <string>

#include "balance/amounts.h"
#include "balance/balance_text.h"
#include "balance/brute_force.h"
#include "balance/coefficients.h"
#include "species_from_text.h"

namespace {

using namespace ionvestra::balance;

// Random reaction text through the whole Find Coefficients path: it never
// crashes, and whatever it shows as balanced is balanced, with no
// negative coefficient.
TEST(Fuzz, RandomReactionTextNeverBreaksTheBalancer) {
  std::mt19937 rng(20240611);
  const std::string alphabet = "HHOOCNSKClMnFeXxPh()()==++  0123456789,.e-";
  std::uniform_int_distribution<int> len(0, 48), pick(0, static_cast<int>(alphabet.size()) - 1);
  std::uniform_real_distribution<double> amount(-5, 5);
  int balanced = 0;
  for (int round = 0; round < 4000; ++round) {
    std::string line;
    if (round % 2 == 0) {
      for (int i = len(rng); i > 0; --i) line += alphabet[pick(rng)];
      if (round % 3 == 0) line += "=H2O";
    } else {
      // Plausible species, so that many rounds reach the solver.
      static const char* const kFormulas[] = {"H2",   "O2",  "H2O",  "CO2", "CH4", "C",     "CO",
                                              "N2",   "NH3", "HNO3", "NO2", "Fe",  "Fe2O3", "FeO",
                                              "NaCl", "Cl2", "Na",   "HCl", "NaOH"};
      std::uniform_int_distribution<int> which(0, std::size(kFormulas) - 1), count(1, 5);
      for (int i = count(rng); i > 0; --i) line += std::string(kFormulas[which(rng)]) + "+";
      line.back() = '=';
      for (int i = count(rng); i > 0; --i) line += std::string(kFormulas[which(rng)]) + "+";
      line.pop_back();
    }
    const auto in = ionvestra::balance::testing_support::fromReaction(line);
    const CheckResult check = checkReaction(in.species);
    EXPECT_FALSE(messageText(check.error, round % 2, check.boxNumber + check.elementCode).empty() &&
                 check.error != Message::None);
    if (check.error != Message::None) continue;
    const CoefResult r = findCoefficients(check);
    if (r.error == Message::None) {
      ++balanced;
      for (int s = 0; s < slotCount; ++s) EXPECT_GE(r.coef[s], 0) << line;
      for (int e = 1; e < elementCodes; ++e) {
        if (check.table.at(e, 0) != 1) continue;
        double sum = 0;
        for (int s = 0; s < check.nR; ++s) sum += check.table.at(e, 2 + s) * r.coef[s];
        for (int s = 0; s < check.nP; ++s)
          sum += check.table.at(e, 2 + check.nR + s) * r.coef[firstProduct + s];
        EXPECT_EQ(sum, 0) << line;
      }
    }
    AmountsInput a;
    a.coef = r.coef;
    a.molarMass = in.molarMass;
    a.moles[0] = amount(rng);
    a.moles[firstProduct] = round % 5 == 0 ? 1e308 : amount(rng);
    a.molesBoxes = a.moles;
    for (const auto& w : showSpeciesAmounts(a).written) {
      if (!w) continue;
      EXPECT_TRUE(std::isfinite(w->moles) && std::isfinite(w->grams)) << line;
    }
    const std::atomic<bool> stop{false};
    if (round % 50 == 0) (void)bruteForceSearch({in.molarMass, 2, {}}, stop, {}, 2);
  }
  EXPECT_GT(balanced, 0);
}

}  // namespace
