// The ionic-strength search against the stepped search it replaced, kept
// here as it was: stages of steps of a share of C, each ending at the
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

constexpr double kw = waterIonProduct;
constexpr int steppedTrials = 2000;
constexpr double boundsResolution = 1e-8;
constexpr int scanStages = 10;
constexpr double scanResolution = 1e-8;
constexpr int mostScanStages = 40;

int steps(const Substance& s) {
  return std::clamp(s.steps, 1, 4);
}

// [H+] from the charge balance h + Cna = Kw/h + C sum(j alpha_j), times
// h D(h) (D the sum of the products K1..Kj h^(n-j)), by Newton's method
// walked down from above its one positive root.
std::optional<double> solveHydrogen(const std::array<double, 4>& k, int n, double total,
                                    double counterIon) {
  std::array<double, 5> p{1, 0, 0, 0, 0};
  for (int j = 1; j <= n; ++j) p[j] = p[j - 1] * k[j - 1];
  std::vector<double> f(n + 3, 0.0);
  for (int j = 0; j <= n; ++j) {
    f[j] += p[j];
    f[j + 1] += counterIon * p[j] - total * j * p[j];
    f[j + 2] -= kw * p[j];
  }
  const auto at = [&](double x) {
    double v = 0, d = 0;
    for (double c : f) {
      d = d * x + v;
      v = v * x + c;
    }
    return std::pair{v, d};
  };
  double x = std::max(10.0, n * total - counterIon + 1);
  auto [v, d] = at(x);
  for (int round = 0; round < 10000; ++round) {
    const double step = v / d;
    if (!std::isfinite(step)) return std::nullopt;
    const double previous = x;
    x -= step;
    std::tie(v, d) = at(x);
    if (previous - x < std::min(1e-20, 1e-12 * std::fabs(previous)))
      return x > 0 && std::isfinite(v) ? std::optional<double>(x) : std::nullopt;
  }
  return std::nullopt;
}

double weightedCharge(const Substance& s, const std::array<double, 4>& k, double h) {
  return speciesIonicStrength(s, k, 1, h) - (h + kw / h) / 2;
}

double waterIonicStrength(double h) {
  return (h + kw / h) / 2;
}

std::optional<std::pair<double, double>> daviesRange(double from, double to,
                                                     const DaviesParameters& p) {
  const double u1 = std::sqrt(std::fabs(from)), u2 = std::sqrt(std::fabs(to));
  if (!(1 + p.b * u1 > 0) || !(1 + p.b * u2 > 0)) return std::nullopt;
  const double low = u1 / (1 + p.b * u1) + std::min(-p.c * from, -p.c * to);
  const double high = u2 / (1 + p.b * u2) + std::max(-p.c * from, -p.c * to);
  const double g1 = std::pow(10.0, -p.a * low), g2 = std::pow(10.0, -p.a * high);
  if (!std::isfinite(g1) || !std::isfinite(g2) || g1 <= 0 || g2 <= 0) return std::nullopt;
  return std::pair{std::min(g1, g2), std::max(g1, g2)};
}

struct ScanResult {
  bool ok = false;
  double ionicStrength = 0;
  double gamma = 1;
  std::array<double, 4> k{};
  double h = 0;
};

ScanResult steppedScan(const Substance& s, const DaviesParameters& davies, double total, double h,
                       std::optional<double> counterIon, int& trials) {
  ScanResult r;
  const int n = steps(s);
  const auto spend = [&](int count) {
    if (trials + count > ionicStrengthTrialBudget) return false;
    trials += count;
    return true;
  };
  // One trial: the constants corrected with `gamma` (the previous trial's),
  // [H+] solved when the counter-ion is given, and the ionic strength the
  // species then give.
  struct Trial {
    std::array<double, 4> k{};
    double h = 0;
    double calculated = 0;
  };
  const auto trial = [&](double gamma) -> std::optional<Trial> {
    if (!std::isfinite(gamma) || gamma <= 0 || !spend(1)) return std::nullopt;
    Trial t{correctedConstants(s, gamma), h, 0};
    if (counterIon) {
      const auto x = solveHydrogen(t.k, n, total, *counterIon);
      if (!x) return std::nullopt;
      t.h = *x;
    }
    t.calculated = speciesIonicStrength(s, t.k, total, t.h);
    if (!std::isfinite(t.calculated)) return std::nullopt;
    return t;
  };

  double i = 0;
  double gamma = 1;
  double step = 0.01;
  for (int stage = 0; stage < mostScanStages; ++stage) {
    const double width = step * total;
    const double origin = i;
    std::optional<Trial> last;
    bool crossed = false;
    for (int m = 1; m <= steppedTrials && !crossed; ++m) {
      i += width;
      last = trial(gamma);
      if (!last) return r;
      gamma = daviesGamma(i, davies);
      crossed = last->calculated - i < width / 100;
    }
    if (!crossed) {
      // Still far below: find the first step m, at origin + m * width,
      // that passes the test: doubling the stride from here finds one
      // that passes, then no earlier one may. Each trial takes the gamma
      // of the step before it, as the walk one step at a time would have,
      // so it ends where that walk would end, in some 100 trials instead
      // of up to millions.
      const auto at = [&](double m) { return origin + m * width; };
      const auto passes = [&](double m, std::optional<Trial>& t) {
        t = trial(daviesGamma(at(m - 1), davies));
        return t && t->calculated - at(m) < width / 100;
      };
      double below = steppedTrials;  // fails the test
      double above = 0;              // passes it
      std::optional<Trial> t;
      for (double stride = 1;; stride *= 2) {
        const double m = below + stride;
        if (!std::isfinite(at(m))) return r;
        if (passes(m, t)) {
          above = m;
          last = t;
          break;
        }
        if (!t) return r;
        below = m;
      }
      // The test can pass and fail again as I rises (a steep activity
      // model swings the species' share), so halving back from a passing
      // step may end on a later crossing. Bounds on the species' ionic
      // strength over a run of steps prove that none of them passes;
      // runs that cannot be cleared so are split, earlier half first,
      // down to single trials.
      const auto nonePasses = [&](double first, double lastStep) {
        const auto gammas = daviesRange(at(first - 1), at(lastStep - 1), davies);
        if (!gammas || !spend(2)) return false;
        const auto k1 = correctedConstants(s, gammas->first);
        const auto k2 = correctedConstants(s, gammas->second);
        double h1 = h, h2 = h;
        if (counterIon) {
          // [H+] moves one way as gamma does, so the two ends bound it.
          const auto x1 = solveHydrogen(k1, n, total, *counterIon);
          const auto x2 = solveHydrogen(k2, n, total, *counterIon);
          if (!x1 || !x2) return false;
          h1 = std::min(*x1, *x2);
          h2 = std::max(*x1, *x2);
        }
        // The species' share moves one way with gamma and one way with
        // [H+]: its least value is at a corner.
        const double weighted = std::min({weightedCharge(s, k1, h1), weightedCharge(s, k1, h2),
                                          weightedCharge(s, k2, h1), weightedCharge(s, k2, h2)});
        const double neutral = std::sqrt(kw);
        const double water = waterIonicStrength(std::clamp(neutral, h1, h2));
        const double least = total * weighted + water;
        const double bar = at(lastStep) + width / 100;
        return std::isfinite(least) && least - bar > 1e-9 * (std::fabs(least) + std::fabs(bar));
      };
      bool failed = false;
      // The first passing step of a run whose later end passes, by halving;
      // past a double's whole numbers, down to the steps that still move I.
      const auto halving = [&](double first, double lastStep) -> double {
        if (!passes(lastStep, t)) {
          if (!t) failed = true;
          return 0;
        }
        std::optional<Trial> found = t;
        double fails = first - 1, passing = lastStep;
        while (passing - fails > std::max(1.0, passing * 0x1p-50)) {
          const double middle = fails + std::floor((passing - fails) / 2);
          if (passes(middle, t)) {
            passing = middle;
            found = t;
          } else if (!t) {
            failed = true;
            return 0;
          } else {
            fails = middle;
          }
        }
        last = found;
        return passing;
      };
      const auto firstPassing = [&](const auto& self, double first, double lastStep) -> double {
        if (first > lastStep || failed) return 0;
        if (first == lastStep) {
          if (passes(first, t)) {
            last = t;
            return first;
          }
          if (!t) failed = true;
          return 0;
        }
        if (nonePasses(first, lastStep)) return 0;
        if ((lastStep - first) * width <= boundsResolution * at(lastStep))
          return halving(first, lastStep);
        const double middle = first + std::floor((lastStep - first) / 2);
        const double found = self(self, first, middle);
        return found != 0 || failed ? found : self(self, middle + 1, lastStep);
      };
      const std::optional<Trial> passing = last;
      const double first = firstPassing(firstPassing, steppedTrials + 1.0, above);
      if (failed) return r;
      // Should rounding in the bounds clear the passing step itself, the
      // doubling's step still stands.
      if (first != 0)
        above = first;
      else
        last = passing;
      i = at(above);
      gamma = daviesGamma(i, davies);
    }
    if (!std::isfinite(gamma) || gamma <= 0) return r;
    r.k = last->k;
    h = last->h;
    const bool fineEnough = 5 * width <= scanResolution * i;
    // Five steps back lie below the crossing, unless it comes within the
    // first five steps from 0: the next stage then starts from 0. Taken as
    // its magnitude, a step back below zero would lie above the crossing,
    // and every later stage, starting past it, would end there at once,
    // far from the buffer's own value.
    i -= 5 * width;
    if (i < 0) i = 0;
    step /= 10;
    if (stage + 1 >= scanStages && fineEnough) break;
  }
  r.ok = true;
  r.ionicStrength = i;
  r.gamma = gamma;
  r.h = h;
  return r;
}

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
          steppedScan(s, r.activity.davies, r.total, std::pow(10.0, -r.pH), std::nullopt, trials);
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
    const ScanResult ref = steppedScan(s, r.activity.davies, r.total, 0, counterIon, trials);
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
  const ScanResult ref = steppedScan(r.substance, p.davies, p.total, 0, p.counterIon, trials);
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
      steppedScan(r.substance, r.activity.davies, r.total, std::pow(10.0, -2.3), std::nullopt,
                  trials);
  ASSERT_TRUE(ref.ok);
  // Beyond the pair's reach at this total: refused after the search, with
  // the constants it corrected.
  EXPECT_EQ(out.error, Error::PhBelowReach);
  const double expected = correctedConstants(r.substance, ref.gamma)[0];
  EXPECT_NEAR(out.constantsInUse[0], expected, 1e-9 * expected);
}

}  // namespace
