#include "balance/brute_force.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "balance/balance_text.h"
#include "species_from_text.h"
#include "support/time_limit.h"

namespace {

using namespace ionvestra::balance;
using testing_support::fromReaction;

// The search's input as Go! builds it: masses, and the element rows of the
// checked reaction (none where the checks refuse it, so that the masses
// alone decide, as for odd inputs that can no longer reach the search).
BruteInput searchInput(const char* reaction, double max) {
  const auto in = fromReaction(reaction);
  const CheckResult check = checkReaction(in.species);
  return {in.molarMass, max, check.error == Message::None ? elementRows(check) : ElementRows{},
          check.exact};
}

struct SearchCase {
  const char* name;
  const char* reaction;
  double max;
  BruteOutcome outcome;
  std::uint64_t tested;
  const char* total;  // as announced, F(total)
  int coef[16];       // the hit's coefficients by slot, 0 where not written
};
constexpr SearchCase kSearches[] = {
    // 4, 2, 4 also balances but comes later.
    {"water", "H2+O2=H2O", 5, BruteOutcome::Hit, 27, "125.", {2, 1, 0, 0, 0, 0, 0, 0, 2}},
    {"permanganate_hcl",
     "KMnO4+HCl=KCl+MnCl2+H2O+Cl2",
     16,
     BruteOutcome::Hit,
     2036085,
     "16,777,216.",
     {2, 16, 0, 0, 0, 0, 0, 0, 2, 2, 8, 5}},
    // A fractional MAX runs used slots over 1..3 while announcing 3.5 cubed;
    // at exhaustion 27 of 43 are tested (63%).
    {"fractional_max_exhausts", "C+O2=C999O1998", 3.5, BruteOutcome::Exhausted, 27, "43.", {}},
    // Its one balance is 2, -1, 1: nothing from 1 up balances it.
    {"negative_coefficient_exhausts", "CO+C=CO2", 5, BruteOutcome::Exhausted, 125, "125.", {}},
    // With no formula at all every mass is 0: the very first combination
    // (slots 0 and 8 at 1) passes.
    {"no_formula", "=", 5, BruteOutcome::Hit, 1, "1.", {1, 0, 0, 0, 0, 0, 0, 0, 1}},
    // A half water and a non-whole iron count in the atom rows.
    {"hemihydrate",
     "CaSO4.2H2O=CaSO4.0.5H2O+H2O",
     5,
     BruteOutcome::Hit,
     33,
     "125.",
     {2, 0, 0, 0, 0, 0, 0, 0, 2, 3}},
    {"wustite",
     "Fe0.9O+O2=Fe2O3",
     40,
     BruteOutcome::Hit,
     62658,
     "64,000.",
     {40, 7, 0, 0, 0, 0, 0, 0, 18}},
    // Slot 8 empty still runs 1..MAX (so up to 16 of an announced 8 can be
    // tried); the hit carries its 1 there.
    {"empty_first_product",
     "H2+O2=+H2O",
     2,
     BruteOutcome::Hit,
     10,
     "8.",
     {2, 1, 0, 0, 0, 0, 0, 0, 1, 2}},
};

class Search : public testing::TestWithParam<SearchCase> {};
TEST_P(Search, SameHitAndCountAsThePlainLoop) {
  const auto& p = GetParam();
  const BruteInput input = searchInput(p.reaction, p.max);
  EXPECT_EQ(groupedCount(announcedTotal(input.molarMass, p.max)), p.total);
  const std::atomic<bool> stop{false};
  const BruteResult plain = bruteForceReference(input, stop);
  for (unsigned threads : {1u, 3u, 8u}) {
    const BruteResult fast = bruteForceSearch(input, stop, {}, threads);
    EXPECT_EQ(fast.outcome, p.outcome) << threads;
    EXPECT_EQ(fast.tested, p.tested) << threads;
    if (p.outcome != BruteOutcome::Hit) continue;
    for (int k = 0; k < slotCount; ++k) {
      if (p.coef[k] == 0) continue;
      EXPECT_EQ(fast.c[k], p.coef[k]) << k << " threads " << threads;
    }
  }
  EXPECT_EQ(plain.outcome, p.outcome);
  EXPECT_EQ(plain.tested, p.tested);
}
INSTANTIATE_TEST_SUITE_P(Table, Search, testing::ValuesIn(kSearches),
                         [](const auto& i) { return std::string(i.param.name); });

// K4Fe(CN)6 + KMnO4 + H2SO4 = KHSO4 + Fe2(SO4)3 + MnSO4 + HNO3 + CO2 + H2O:
// 1, 10, 5 = 2, 3, 4, 1, 6, 2 balances the masses (2439.0736 a side) but
// not Fe (1 against 6) nor Mn (10 against 4). Regression: that was taken
// as the reaction's coefficients; the search now runs on to exhaustion
// (the true set needs 299 H2SO4).
TEST(Search, MassOnlyCoincidenceIsNoHit) {
  const std::atomic<bool> stop{false};
  BruteInput in = searchInput("K4Fe(CN)6+KMnO4+H2SO4=KHSO4+Fe2(SO4)3+MnSO4+HNO3+CO2+H2O", 10);
  ASSERT_FALSE(in.elements.empty());
  const BruteResult r = bruteForceSearch(in, stop, {}, 0);
  EXPECT_EQ(r.outcome, BruteOutcome::Exhausted);
  EXPECT_EQ(r.tested, 1000000000u);
  // The masses alone would stop at the coincidence.
  in.elements.clear();
  const BruteResult massOnly = bruteForceSearch(in, stop, {}, 0);
  ASSERT_EQ(massOnly.outcome, BruteOutcome::Hit);
  const double coincidence[] = {1, 10, 5, 10, 10, 10, 10, 10, 2, 3, 4, 1, 6, 2, 10, 10};
  for (int k = 0; k < slotCount; ++k) EXPECT_EQ(massOnly.c[k], coincidence[k]) << k;
}

// Masses chosen so that many small combinations balance them, and element
// rows that only some of those combinations balance: the fast search
// passes over the same mass-only coincidences as the plain loop and stops
// at the same first true hit, with the same count.
TEST(Search, MassCoincidencesAgreeWithThePlainLoop) {
  const std::atomic<bool> stop{false};
  int skippedCoincidences = 0;
  for (int variant = 0; variant < 40; ++variant) {
    BruteInput in;
    in.max = 4 + variant % 3;
    in.molarMass = {};
    in.molarMass[0] = 2 + variant % 5;
    in.molarMass[1] = 3;
    in.molarMass[2] = variant % 2 ? 0 : 1.5;
    in.molarMass[8] = 7 + variant % 4;
    in.molarMass[9] = 0.5 * (1 + variant % 7);
    in.molarMass[15] = variant % 3 ? 0 : 11;
    // One element follows the masses (every mass hit balances it), a
    // second one only some of them.
    ElementRow follows{}, other{};
    for (int k = 0; k < slotCount; ++k)
      follows[k] = (k < firstProduct ? 2 : -2) * in.molarMass[k];
    other[0] = 1;
    other[1] = variant % 4;
    other[8] = -1;
    other[9] = -(variant % 3);
    in.elements = {follows, other};
    const BruteResult plain = bruteForceReference(in, stop);
    const BruteResult fast = bruteForceSearch(in, stop, {}, 4);
    ASSERT_EQ(fast.outcome, plain.outcome) << variant;
    EXPECT_EQ(fast.tested, plain.tested) << variant;
    EXPECT_EQ(fast.c, plain.c) << variant;
    BruteInput massOnly = in;
    massOnly.elements.clear();
    if (bruteForceReference(massOnly, stop).tested < plain.tested) ++skippedCoincidences;
  }
  // The table is worth its name: most variants pass over a mass-only hit.
  EXPECT_GE(skippedCoincidences, 20);
}

TEST(Search, ProgressReachesTheTotalInOrder) {
  const std::atomic<bool> stop{false};
  std::vector<std::uint64_t> seen;
  const BruteResult r = bruteForceSearch(
      searchInput("C+O2=C999O1998", 6), stop, [&](std::uint64_t t) { seen.push_back(t); }, 1);
  EXPECT_EQ(r.outcome, BruteOutcome::Exhausted);
  ASSERT_FALSE(seen.empty());
  for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_GT(seen[i], seen[i - 1]);
  EXPECT_EQ(seen.back(), 216u);
}

TEST(Search, StopEndsTheSearchAtOnce) {
  // 30000^9 combinations: no block of work ever finishes, yet a stop
  // request from another thread ends the search within milliseconds.
  constexpr const char* reaction = "K4Fe(CN)6+KMnO4+H2SO4=KHSO4+Fe2(SO4)3+MnSO4+HNO3+CO2+H2O";
  std::atomic<bool> stop{false};
  std::jthread stopper([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    stop = true;
  });
  const auto started = std::chrono::steady_clock::now();
  const BruteResult r = bruteForceSearch(searchInput(reaction, 30000), stop, {}, 4);
  const auto took = std::chrono::steady_clock::now() - started;
  EXPECT_EQ(r.outcome, BruteOutcome::Stopped);
  EXPECT_LT(took, ionvestra::testing_support::limit(std::chrono::seconds(2)));
  std::atomic<bool> already{true};
  EXPECT_EQ(bruteForceSearch(searchInput(reaction, 5), already).outcome, BruteOutcome::Stopped);
}

struct MaxCase {
  double value;
  Message setUp;
  int rounded;
  Message go;
};
constexpr MaxCase kMaxima[] = {
    {5, Message::None, 5, Message::None},
    {1.6, Message::None, 2, Message::MaxTooSmallAtGo},
    {2.5, Message::None, 2, Message::None},
    {3.5, Message::None, 4, Message::None},
    {1, Message::MaxTooSmallAtSetUp, 0, Message::MaxTooSmallAtGo},
    {0, Message::MaxTooSmallAtSetUp, 0, Message::MaxTooSmallAtGo},
    {-7, Message::MaxTooSmallAtSetUp, 0, Message::MaxTooSmallAtGo},
    {32767, Message::None, 32767, Message::None},
    {40000, Message::MaxTooLarge, 0, Message::MaxTooLarge},
    {std::numeric_limits<double>::infinity(), Message::MaxTooLarge, 0, Message::MaxTooLarge},
};
class Maximum : public testing::TestWithParam<MaxCase> {};
TEST_P(Maximum, SetUpAndGoChecks) {
  const auto& p = GetParam();
  const SetUpMax s = setUpMax(p.value);
  EXPECT_EQ(s.error, p.setUp);
  if (s.error == Message::None) {
    EXPECT_EQ(s.bruteMax, p.rounded);
  }
  EXPECT_EQ(checkMaxAtGo(p.value), p.go);
}
INSTANTIATE_TEST_SUITE_P(Table, Maximum, testing::ValuesIn(kMaxima));

TEST(DialogTexts, CountsAndShares) {
  EXPECT_EQ(groupedCount(3125), "3,125.");
  EXPECT_EQ(groupedCount(0), ".");
  EXPECT_EQ(groupedCount(-5), "-5.");
  EXPECT_EQ(groupedCount(1234567), "1,234,567.");
  EXPECT_EQ(groupedCount(1234567, ','), "1.234.567,");
  EXPECT_EQ(percentText(27 / 42.875), "63%");
  // The share goes through the same percentage pattern: never "inf%".
  EXPECT_EQ(percentText(1.7e307), "");
  EXPECT_EQ(percentText(-0.5), "-50%");
  EXPECT_EQ(setUpCountText(125), "125. combinations to be tested");
  EXPECT_EQ(setUpProgressText(125), "0% of 125.combinations tested.");
  EXPECT_EQ(goCountText(125, true), "125.to be tested");
  EXPECT_EQ(goCountText(125, false), "125.da testare");
  // With none left the count would be the decimal point alone: the
  // sentence says so in words. Regression: ". combinations to be tested".
  EXPECT_EQ(stepCountText(0, true), "All combinations tested");
  EXPECT_EQ(stepCountText(0.3, false), "Tutte le combinazioni testate");
  EXPECT_EQ(stepCountText(1, true), "1. combinations to be tested");
  EXPECT_EQ(stepCountText(98, false), "98. combinazioni da testare");
  EXPECT_EQ(stepProgressText(0.2, 125, true), "20% of 125.combinations tested.");
  EXPECT_EQ(stepProgressText(0.2, 125, false), "20% di 125.combinazioni testate.");
  // A count too long for its caption, with an exponent and a blank after it.
  EXPECT_EQ(setUpCountText(1.9683e40, '.', 15), "1.9683e+40 combinations to be tested");
  EXPECT_EQ(setUpProgressText(1.9683e40, ',', 6), "0% of 1,9683e+40 combinations tested.");
  EXPECT_EQ(goCountText(2e40, false, '.', 6), "2e+40 da testare");
  EXPECT_EQ(stepCountText(0, true, '.', 6), "All combinations tested");
  EXPECT_EQ(stepProgressText(0.5, 19677095887258766e24, true, '.', 6),
            "50% of 1.96771e+40 combinations tested.");
}

// A count with an exponent reads back to within half its last digit, with
// no trailing zeros, whatever the count, the digits and the separator.
TEST(DialogTexts, CompactCountsReadBackExact) {
  std::mt19937_64 random(33);
  std::uniform_real_distribution<double> exponent(6, 300);
  for (int i = 0; i < 2000; ++i) {
    const double count = std::pow(10.0, exponent(random));
    const int digits = 6 + i % 10;
    const char separator = i % 2 ? ',' : '.';
    std::string text = compactCount(count, digits, separator);
    const std::string mantissa = text.substr(0, text.find('e'));
    ASSERT_LE(mantissa.size(), static_cast<std::size_t>(digits) + 1) << text;
    if (mantissa.find(separator) != std::string::npos) {
      EXPECT_NE(mantissa.back(), '0') << text;
    }
    std::replace(text.begin(), text.end(), separator, '.');
    const double back = std::strtod(text.c_str(), nullptr);
    EXPECT_LE(std::abs(back - count), 0.5 * std::pow(10.0, 1 - digits) * count * (1 + 1e-12))
        << text << " of " << count;
  }
}

}  // namespace
