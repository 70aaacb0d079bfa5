/*
 * Sends random reaction lines through splitting, formula analysis, the reaction check and the
 * coefficient search, then checks what any result must satisfy. Even rounds are random characters,
 * rounds with round % 4 == 1 are known balanced reactions in shuffled order, and the rest join
 * plausible formulas. Each balance found is checked against its element sums. A zero-coefficient
 * outcome is checked by trying every coefficient from 1 to 4. Amounts and the brute-force search
 * then run on the same input.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "balance/amounts.h"
#include "balance/balance_text.h"
#include "balance/brute_force.h"
#include "balance/coefficients.h"
#include "species_from_text.h"

namespace {

using namespace ionvestra::balance;

// Random reaction text through the whole Find Coefficients path: it never
// crashes, and whatever it shows as balanced is balanced, every species
// taking part with a positive coefficient.
TEST(Fuzz, RandomReactionTextNeverBreaksTheBalancer) {
  // A fixed seed makes every round, and any failure, repeat exactly.
  std::mt19937 rng(20240611);
  // Characters are drawn one at a time, so the repeated ones come up more often.
  const std::string alphabet = "HHOOCNSKClMnFeXxPh()()==++  0123456789,.e-";
  std::uniform_int_distribution<int> len(0, 48), pick(0, static_cast<int>(alphabet.size()) - 1);
  std::uniform_real_distribution<double> amount(-5, 5);
  int balanced = 0, leftOut = 0;
  for (int round = 0; round < 4000; ++round) {
    std::string line;
    if (round % 2 == 0) {
      for (int i = len(rng); i > 0; --i) line += alphabet[pick(rng)];
      if (round % 3 == 0) line += "=H2O";
    } else if (round % 4 == 1) {
      // A reaction that balances, its species shuffled on each side, and
      // now and then one more species on a side, which may be left out
      // of the balance (H2 in NaOH + HCl = NaCl + H2O + H2).
      static const std::vector<std::vector<std::string>> kReactions[] = {
          {{"H2", "O2"}, {"H2O"}},         {{"CH4", "O2"}, {"CO2", "H2O"}},
          {{"Fe", "O2"}, {"Fe2O3"}},       {{"NaOH", "HCl"}, {"NaCl", "H2O"}},
          {{"N2", "H2"}, {"NH3"}},         {{"Fe2O3", "CO"}, {"Fe", "CO2"}},
          {{"NH3", "O2"}, {"NO2", "H2O"}}, {{"KMnO4", "HCl"}, {"KCl", "MnCl2", "H2O", "Cl2"}},
      };
      static const char* const kExtra[] = {"H2", "O2", "H2O", "CO", "NaOH", "Cl2", "Fe"};
      std::uniform_int_distribution<int> which(0, std::size(kReactions) - 1),
          extra(0, 2 * std::size(kExtra) - 1);
      auto sides = kReactions[which(rng)];
      if (const int e = extra(rng); e < static_cast<int>(std::size(kExtra)))
        sides[static_cast<std::size_t>(e % 2)].push_back(kExtra[e]);
      for (std::size_t side = 0; side < 2; ++side) {
        std::shuffle(sides[side].begin(), sides[side].end(), rng);
        for (const auto& f : sides[side]) line += f + "+";
        // The reactants' trailing '+' becomes '='; the products' trailing '+' is removed by the
        // pop_back below.
        line.back() = side == 0 ? '=' : '+';
      }
      line.pop_back();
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
    // Any error except Message::None must have non-empty text, in either form chosen by round % 2.
    EXPECT_FALSE(messageText(check.error, round % 2, check.boxNumber + check.elementCode).empty() &&
                 check.error != Message::None);
    if (check.error != Message::None) continue;
    const CoefResult r = findCoefficients(check);
    if (r.error == Message::None) {
      ++balanced;
      for (int s = 0; s < slotCount; ++s) {
        // Reactants fill slots from 0 and products from firstProduct; every other slot must stay
        // 0.
        const bool inReaction = s < check.nR || (s >= firstProduct && s < firstProduct + check.nP);
        if (inReaction)
          EXPECT_GT(r.coef[s], 0) << line;
        else
          EXPECT_EQ(r.coef[s], 0) << line;
      }
      for (int e = 1; e < elementCodes; ++e) {
        // Only rows with a 1 in column 0 are summed; product columns follow the nR reactant
        // columns from column 2.
        if (check.table.at(e, 0) != 1) continue;
        double sum = 0;
        for (int s = 0; s < check.nR; ++s) sum += check.table.at(e, 2 + s) * r.coef[s];
        for (int s = 0; s < check.nP; ++s)
          sum += check.table.at(e, 2 + check.nR + s) * r.coef[firstProduct + s];
        EXPECT_EQ(sum, 0) << line;
      }
    }
    if (r.error == Message::ZeroCoefficient) {
      ++leftOut;
      ASSERT_FALSE(r.zeroSlots.empty()) << line;
      // No balance with every coefficient from 1 to 4 exists either.
      const int n = check.nR + check.nP;
      // At most 4^6 = 4096 combinations are tried.
      if (n <= 6) {
        std::vector<int> c(static_cast<std::size_t>(n), 1);
        // Counts like an odometer: c[0] goes up first, a value past 4 goes back to 1 and carries,
        // and the loop ends when every place has wrapped.
        for (bool more = true; more;) {
          bool all = true;
          for (int e = 1; e < elementCodes && all; ++e) {
            double sum = 0;
            for (int s = 0; s < n; ++s) sum += check.table.at(e, 2 + s) * c[s];
            all = sum == 0;
          }
          EXPECT_FALSE(all) << line;
          more = false;
          for (int s = 0; s < n && !more; ++s) {
            if (++c[s] <= 4)
              more = true;
            else
              c[s] = 1;
          }
        }
      }
    }
    AmountsInput a;
    a.coef = r.coef;
    a.molarMass = in.molarMass;
    a.moles[0] = amount(rng);
    // Every fifth round puts 1e308 moles in the first product slot, so any written amount must
    // still be finite.
    a.moles[firstProduct] = round % 5 == 0 ? 1e308 : amount(rng);
    a.molesBoxes = a.moles;
    for (const auto& w : showSpeciesAmounts(a).written) {
      if (!w) continue;
      EXPECT_TRUE(std::isfinite(w->moles) && std::isfinite(w->grams)) << line;
    }
    const std::atomic<bool> stop{false};
    // Every 50th round runs the brute-force search with a stop flag that is never set, and
    // discards its result.
    if (round % 50 == 0) (void)bruteForceSearch({in.molarMass, 2, {}, {}}, stop, {}, 2);
  }
  // Both outcomes must happen at least once over the 4000 rounds.
  EXPECT_GT(balanced, 0);
  EXPECT_GT(leftOut, 0);
}

}  // namespace
