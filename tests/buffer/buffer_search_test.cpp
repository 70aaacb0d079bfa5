// The ionic-strength search against the stepped search it replaced, kept
// as its fallback: stages of steps of a share of C, each ending at the
// first step where the species' ionic strength no longer leads I by a
// hundredth of a step, then five steps back and a tenfold finer step;
// past 2000 steps of a stage it strides and halves, with bounds proving
// that no earlier step passes. Random buffers of every type, side and
// pair, totals from 1e-300 to 2 mol/L, the composition given or a pH
// within the pair's reach, "Add" of a strong acid or base, and Davies
// constants varied, from a fixed seed: the ionic strength and the pH the
// tab shows are the stepped search's, digit for digit.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "buffer/buffer_calc.h"
#include "support/printed.h"

namespace {

using namespace ionvestra;
using namespace ionvestra::buffer;

double phOf(double h) {
  return -std::log(h) / std::log(10.0);
}

// As the boxes show them: I with five decimals from 0.001 up, else five
// digits in the exponent form; a pH with five decimals.
std::string shownIonicStrength(double i) {
  return printed(i >= 0.001 ? "%.5f" : "%.4e", i);
}
std::string shownPh(double pH) {
  return printed("%.5f", pH);
}

enum class Press { FromComposition, FromPh, AddToComposition, AddAtPh };

TEST(BufferIonicStrengthSearch, ShowsTheSteppedSearchsDigits) {
  std::mt19937 rng(53);
  std::uniform_real_distribution<double> u(0, 1);
  int compared = 0;
  for (int i = 0; i < 2000; ++i) {
    Request r;
    Substance& s = r.substance;
    s.steps = 1 + static_cast<int>(rng() % 4);
    s.acid = rng() % 2 == 0;
    s.pair = 1 + static_cast<int>(rng() % static_cast<unsigned>(s.steps));
    double pk = 1 + 4 * u(rng);
    for (int j = 0; j < s.steps; ++j, pk += 1 + 4 * u(rng))
      s.ka[static_cast<std::size_t>(j)] = std::pow(10.0, -pk);
    r.activity.enabled = true;
    if (rng() % 2 == 0)
      r.activity.davies = {0.3 + 0.5 * u(rng), 0.5 + 1.5 * u(rng), 0.1 + 0.3 * u(rng)};
    const double total = std::pow(10.0, -300 + 300.3 * u(rng));
    const double share = 0.02 + 0.96 * u(rng);
    r.volume = 1;
    const auto press = static_cast<Press>(rng() % 4);
    const bool fromPh = press == Press::FromPh || press == Press::AddAtPh;
    const bool addition = press == Press::AddToComposition || press == Press::AddAtPh;
    r.acid = total * (1 - share);
    r.base = total * share;
    r.total = r.acid + r.base;
    if (fromPh) {
      // A pH within the pair's reach: the one this composition gives.
      Request ideal = r;
      ideal.activity.enabled = false;
      const Outcome own = calculate(ideal);
      if (!own.pH) continue;
      r.pH = *own.pH;
      r.acid = r.base = 0;
    }
    if (addition) {
      r.added = r.total * 0.3 * u(rng);
      r.strongBase = rng() % 2 == 0;
    }
    const Outcome out = addition ? add(r) : calculate(r);
    const std::string where = "case " + std::to_string(i);
    const int k = s.pair;
    int trials = 0;
    if (fromPh) {
      const ScanResult ref =
          steppedIonicStrength(s, r.activity.davies, r.total, std::pow(10.0, -r.pH), std::nullopt, trials);
      if (!ref.ok) {
        EXPECT_EQ(out.error, Error::NoSolution) << where;
        continue;
      }
      // A pH the balance puts a hair beyond the reach with activities is
      // refused after its search; the search's value is then not shown.
      if (!addition && out.ionicStrength) {
        EXPECT_EQ(shownIonicStrength(*out.ionicStrength), shownIonicStrength(ref.ionicStrength))
            << where;
        ++compared;
      }
      if (!addition || !out.acid || !out.base || *out.acid == 0 || *out.base == 0) continue;
    }
    const double base = fromPh ? *out.base : r.base;
    const double counterIon = base + (k - 1) * r.total + (!addition ? 0
                                                          : r.strongBase ? r.added
                                                                         : -r.added);
    trials = 0;
    const ScanResult ref = steppedIonicStrength(s, r.activity.davies, r.total, 0, counterIon, trials);
    if (!ref.ok || ref.h < std::numeric_limits<double>::min()) {
      EXPECT_NE(out.error, Error::None) << where;
      continue;
    }
    ASSERT_EQ(out.error, Error::None) << where;
    ASSERT_TRUE(out.ionicStrength) << where;
    EXPECT_EQ(shownIonicStrength(*out.ionicStrength), shownIonicStrength(ref.ionicStrength))
        << where;
    const std::optional<double> pH = addition ? out.newPh : out.pH;
    ASSERT_TRUE(pH) << where;
    EXPECT_EQ(shownPh(*pH), shownPh(phOf(ref.h))) << where;
    ++compared;
  }
  EXPECT_GT(compared, 1500);
}

}  // namespace

namespace {

// The worked and the hardest searches: the ordinary acetate buffer, far
// more dilute than water's ionic strength, a strong acid or base added to
// a few micromoles per litre, an ionic strength 0.1 % of the total, and a
// steep activity model (Davies A 3000) whose test passes and fails again
// as I rises.
struct HardSearch {
  const char* name;
  double pK, total, base, counterIon;
  DaviesParameters davies;
};
// clang-format off
const HardSearch kHardSearches[] = {
  {"acetate", 4.75, 0.2, 0.1, 0.1, {}},
  {"dilute_3e_21", 4.75, 6e-21, 3e-21, 3e-21, {}},
  {"strong_acid_to_2e_6", 4.75, 2e-6, 1e-6, 1e-6 - 0.01, {}},
  {"strong_base_to_2e_6", 4.75, 2e-6, 1e-6, 1e-6 + 0.01, {}},
  {"strong_acid_to_2e_5", 4.75, 2e-5, 1e-5, 1e-5 - 1e-3, {}},
  {"share_0_1_percent", 7, 0.1, 1e-4, 1e-4, {}},
  {"steep_strong_acid", 146.6, 1e-4, 5e-5, 5e-5 - 1e-2, {3000, 1, 0.001}},
};
// clang-format on
class BufferHardSearch : public testing::TestWithParam<HardSearch> {};
TEST_P(BufferHardSearch, EndsWhereTheSteppedSearchEnds) {
  const auto& p = GetParam();
  Request r;
  r.substance.ka[0] = std::pow(10.0, -p.pK);
  r.activity.enabled = true;
  r.activity.davies = p.davies;
  r.total = p.total;
  r.base = p.base;
  r.acid = p.total - p.base;
  r.added = p.base - p.counterIon;
  if (r.added < 0) {
    r.strongBase = true;
    r.added = -r.added;
  }
  const Outcome out = r.added != 0 ? add(r) : calculate(r);
  int trials = 0;
  const ScanResult ref = steppedIonicStrength(r.substance, p.davies, p.total, 0, p.counterIon, trials);
  ASSERT_TRUE(ref.ok);
  ASSERT_EQ(out.error, Error::None);
  EXPECT_EQ(shownIonicStrength(*out.ionicStrength), shownIonicStrength(ref.ionicStrength));
  EXPECT_EQ(shownPh(*(r.added != 0 ? out.newPh : out.pH)), shownPh(phOf(ref.h)));
  EXPECT_NEAR(*out.ionicStrength, ref.ionicStrength, 1e-9 * ref.ionicStrength);
}
INSTANTIATE_TEST_SUITE_P(Table, BufferHardSearch, testing::ValuesIn(kHardSearches),
                         [](const auto& i) { return std::string(i.param.name); });

// The same steep model from a pH below its reach: [H+] fixed, the
// constants alone move.
TEST(BufferHardSearch, SteepModelAtAPhEndsWhereTheSteppedSearchEnds) {
  Request r;
  r.substance.ka[0] = std::pow(10.0, -146.6);
  r.activity.enabled = true;
  r.activity.davies = {3000, 1, 0.001};
  r.pH = 2.3;
  r.total = 1e-4;
  const Outcome out = calculate(r);
  int trials = 0;
  const ScanResult ref =
      steppedIonicStrength(r.substance, r.activity.davies, r.total, std::pow(10.0, -2.3), std::nullopt,
                  trials);
  ASSERT_TRUE(ref.ok);
  // Beyond the pair's reach at this total: refused after the search, with
  // the constants it corrected.
  EXPECT_EQ(out.error, Error::PhBelowReach);
  const double expected = correctedConstants(r.substance, ref.gamma)[0];
  EXPECT_NEAR(out.constantsInUse[0], expected, 1e-9 * expected);
}

}  // namespace
