#include "buffer/buffer_calc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace ionvestra::buffer;

constexpr double no = -999;  // not checked

struct BufferCase {
  const char* name;
  bool addition;  // the "Add" button rather than "Calculate"
  int steps;
  bool acid;
  int pair;
  double pk[4];
  bool activity;
  double pH, total, ca, cb, added;
  bool strongBase;
  // Expected, as the boxes show them (rounded): I, pH (Calculate) or new
  // pH (Add), Ca, Cb, capacity and its share of the maximum.
  double ionic, pHout, caOut, cbOut, beta, share;
};

// clang-format off
constexpr BufferCase kCases[] = {
  // Monoprotic, Calculate.
  {"mono_final_to_ph", false, 1, true, 1, {4.75}, false, 0, 0, 0.1, 0.1, 0, false,  no, 4.75015, no, no, 0.11517, 1.0000},
  {"mono_final_to_ph_activity", false, 1, true, 1, {4.75}, true, 0, 0, 0.1, 0.1, 0, false,  0.10003, 4.64317, no, no, 0.11518, 1.0000},
  {"mono_base_activity", false, 1, false, 1, {9.25}, true, 0, 0, 0.1, 0.1, 0, false,  0.10003, 9.35683, no, no, no, no},
  {"mono_ph_to_composition", false, 1, true, 1, {4.75}, false, 5, 0.2, 0, 0, 0, false,  no, no, 0.072, 0.128, 0.10612, 0.9214},
  {"mono_ph_to_composition_activity", false, 1, true, 1, {4.75}, true, 5, 0.2, 0, 0, 0, false,  0.13993, no, 0.060, 0.140, 0.09680, 0.8404},
  // Diprotic, Calculate.
  {"di_ph_pair2", false, 2, true, 2, {2, 7}, false, 7, 0.1, 0, 0, 0, false,  no, no, 0.050, 0.050, 0.05757, 1.0000},
  {"di_ph_pair2_activity", false, 2, true, 2, {2, 7}, true, 7, 0.1, 0, 0, 0, false,  0.24237, no, 0.029, 0.071, 0.04723, 0.8205},
  {"di_ph_pair1_at_pka1", false, 2, true, 1, {2, 7}, false, 2, 0.1, 0, 0, 0, false,  no, no, 0.060, 0.040, 0.08059, 1.0000},
  {"di_final_pair2", false, 2, true, 2, {2, 7}, false, 0, 0, 0.05, 0.05, 0, false,  no, 7.00001, no, no, 0.05757, 1.0000},
  {"di_final_pair2_activity", false, 2, true, 2, {2, 7}, true, 0, 0, 0.05, 0.05, 0, false,  0.20000, 6.61978, no, no, 0.05757, 1.0000},
  {"di_final_pair1", false, 2, true, 1, {2, 7}, false, 0, 0, 0.05, 0.05, 0, false,  no, 2.12978, no, no, 0.07338, 0.9105},
  {"di_base_ph", false, 2, false, 2, {6.85, 9.93}, false, 9.93, 0.1, 0, 0, 0, false,  no, no, 0.050, 0.050, 0.05776, 1.0000},
  {"di_base_ph_activity", false, 2, false, 2, {6.85, 9.93}, true, 9.93, 0.1, 0, 0, 0, false,  0.05532, no, 0.055, 0.045, 0.05717, 0.9890},
  {"di_base_final", false, 2, false, 2, {6.85, 9.93}, false, 0, 0, 0.05, 0.05, 0, false,  no, 9.92961, no, no, 0.05776, 1.0000},
  {"di_base_final_activity", false, 2, false, 2, {6.85, 9.93}, true, 0, 0, 0.05, 0.05, 0, false,  0.05022, 10.01532, no, no, 0.05780, 1.0000},
  // Triprotic (phosphoric acid), Calculate.
  {"tri_final_pair2", false, 3, true, 2, {2.125, 7.208, 12.66}, false, 0, 0, 0.05, 0.05, 0, false,  no, 7.20800, no, no, 0.05757, 1.0000},
  {"tri_final_pair2_activity", false, 3, true, 2, {2.125, 7.208, 12.66}, true, 0, 0, 0.05, 0.05, 0, false,  0.20000, 6.82776, no, no, 0.05757, 1.0000},
  {"tri_final_pair1", false, 3, true, 1, {2.125, 7.208, 12.66}, false, 0, 0, 0.05, 0.05, 0, false,  no, 2.22819, no, no, 0.07038, 0.9404},
  {"tri_ph_pair2", false, 3, true, 2, {2.125, 7.208, 12.66}, false, 7.2, 0.1, 0, 0, 0, false,  no, no, 0.050, 0.050, 0.05756, 0.9999},
  {"tri_ph_pair2_activity", false, 3, true, 2, {2.125, 7.208, 12.66}, true, 7.2, 0.1, 0, 0, 0, false,  0.24159, no, 0.029, 0.071, 0.04761, 0.8270},
  // Tetraprotic, Calculate.
  {"tetra_final_pair2", false, 4, true, 2, {2, 4, 6, 8}, false, 0, 0, 0.05, 0.05, 0, false,  no, 4.00160, no, no, 0.05779, 1.0000},
  {"tetra_final_pair2_activity", false, 4, true, 2, {2, 4, 6, 8}, true, 0, 0, 0.05, 0.05, 0, false,  0.20236, 3.62254, no, no, 0.05811, 0.9999},
  {"tetra_ph_pair2", false, 4, true, 2, {2, 4, 6, 8}, false, 4, 0.1, 0, 0, 0, false,  no, no, 0.050, 0.050, 0.05779, 1.0000},
  {"tetra_ph_pair2_activity", false, 4, true, 2, {2, 4, 6, 8}, true, 4, 0.1, 0, 0, 0, false,  0.25340, no, 0.025, 0.075, 0.04735, 0.8144},
  // Monoprotic, Add.
  {"add_mono_ph_acid", true, 1, true, 1, {4.75}, false, 4.75, 0.2, 0, 0, 0.01, false,  no, 4.66288, 0.100, 0.100, 0.11403, 0.9901},
  {"add_mono_ph_base", true, 1, true, 1, {4.75}, false, 4.75, 0.2, 0, 0, 0.01, true,  no, 4.83712, no, no, no, no},
  {"add_mono_final_acid", true, 1, true, 1, {4.75}, false, 0, 0.2, 0.1, 0.1, 0.01, false,  no, 4.66304, no, no, no, no},
  {"add_mono_final_nothing", true, 1, true, 1, {4.75}, false, 0, 0.2, 0.1, 0.1, 0, false,  no, 4.75015, no, no, no, no},
  {"add_mono_final_activity", true, 1, true, 1, {4.75}, true, 0, 0.2, 0.1, 0.1, 0.01, false,  0.09004, 4.55936, no, no, no, no},
  {"add_mono_ph_activity", true, 1, true, 1, {4.75}, true, 4.75, 0.2, 0, 0, 0.01, false,  0.10269, 4.66545, 0.087, 0.113, no, no},
  {"add_mono_beyond_base", true, 1, true, 1, {4.75}, false, 0, 0.2, 0.1, 0.1, 0.15, false,  no, 1.30041, no, no, no, no},
  // Ionic strength 25 times the total: 2500 search steps in the first stage.
  {"add_mono_dilute_activity", true, 1, true, 1, {4.75}, true, 0, 2e-5, 1e-5, 1e-5, 1e-3, false,  4.9554e-4, 3.00421, no, no, 0.00228, 42.6301},
  // Diprotic, Add.
  {"add_di_final_acid", true, 2, true, 2, {2, 7}, false, 0, 0.1, 0.05, 0.05, 0.01, false,  no, 6.82393, no, no, 0.05526, 0.9600},
  {"add_di_final_base", true, 2, true, 2, {2, 7}, false, 0, 0.1, 0.05, 0.05, 0.01, true,  no, 7.17610, no, no, 0.05526, 0.9600},
  {"add_di_final_pair1", true, 2, true, 1, {2, 7}, false, 0, 0.1, 0.05, 0.05, 0.01, false,  no, 1.99999, no, no, 0.08059, 1.0000},
  {"add_di_final_activity", true, 2, true, 2, {2, 7}, true, 0, 0.1, 0.05, 0.05, 0.01, false,  0.18000, 6.45154, no, no, 0.05526, 0.9600},
  {"add_di_ph_acid", true, 2, true, 2, {2, 7}, false, 7, 0.1, 0, 0, 0.01, false,  no, 6.82392, 0.050, 0.050, 0.05526, 0.9600},
  {"add_di_ph_activity", true, 2, true, 2, {2, 7}, true, 7, 0.1, 0, 0, 0.01, false,  0.22237, 6.81016, 0.029, 0.071, 0.05469, 0.9500},
  {"add_di_beyond_counter_ion", true, 2, true, 1, {2, 7}, false, 0, 0.1, 0.05, 0.05, 0.1, false,  no, 1.19662, no, no, 0.17346, 2.1523},
  {"add_di_base_acid", true, 2, false, 2, {6.85, 9.93}, false, 0, 0.1, 0.05, 0.05, 0.01, false,  no, 9.75477, no, no, 0.05541, 0.9594},
  {"add_di_base_base", true, 2, false, 2, {6.85, 9.93}, false, 0, 0.1, 0.05, 0.05, 0.01, true,  no, 10.10444, no, no, 0.05560, 0.9625},
  {"add_di_base_activity", true, 2, false, 2, {6.85, 9.93}, true, 0, 0.1, 0.05, 0.05, 0.01, false,  0.06022, 9.84660, no, no, 0.05546, 0.9595},
  // Triprotic, Add.
  {"add_tri_pair2_nothing", true, 3, true, 2, {2.148, 7.198, 12.375}, false, 0, 0.1, 0.05, 0.05, 0, false,  no, 7.19800, no, no, 0.05757, 1.0000},
  {"add_tri_pair1_nothing", true, 3, true, 1, {2.148, 7.198, 12.375}, false, 0, 0.1, 0.05, 0.05, 0, false,  no, 2.24682, no, no, no, 0.9449},
  {"add_tri_pair3_nothing", true, 3, true, 3, {2.148, 7.198, 12.375}, false, 0, 0.1, 0.05, 0.05, 0, false,  no, 12.13299, no, no, no, 0.7542},
  {"add_tri_pair2_acid", true, 3, true, 2, {2.148, 7.198, 12.375}, false, 0, 0.1, 0.05, 0.05, 0.01, false,  no, 7.02192, no, no, 0.05526, 0.9600},
  {"add_tri_pair2_base", true, 3, true, 2, {2.148, 7.198, 12.375}, false, 0, 0.1, 0.05, 0.05, 0.01, true,  no, 7.37408, no, no, 0.05526, 0.9600},
  {"add_tri_pair3_acid", true, 3, true, 3, {2.148, 7.198, 12.375}, false, 0, 0.1, 0.05, 0.05, 0.01, false,  no, 12.00477, no, no, no, no},
  {"add_tri_pair3_base", true, 3, true, 3, {2.148, 7.198, 12.375}, false, 0, 0.1, 0.05, 0.05, 0.01, true,  no, 12.24344, no, no, no, no},
  {"add_tri_pair1_acid", true, 3, true, 1, {2.148, 7.198, 12.375}, false, 0, 0.1, 0.05, 0.05, 0.01, false,  no, 2.10931, no, no, no, no},
  {"add_tri_activity", true, 3, true, 2, {2.148, 7.198, 12.375}, true, 0, 0.1, 0.05, 0.05, 0.01, false,  0.18000, 6.64953, no, no, no, no},
  {"add_tri_beyond_counter_ion", true, 3, true, 1, {2.148, 7.198, 12.375}, false, 0, 0.1, 0.05, 0.05, 0.1, false,  no, 1.21813, no, no, no, no},
  {"add_tri_ph", true, 3, true, 2, {2.148, 7.198, 12.375}, false, 7.2, 0.1, 0, 0, 0.01, false,  no, 7.02400, 0.050, 0.050, no, no},
  // Tetraprotic, Add.
  {"add_tetra_nothing", true, 4, true, 2, {2, 4, 6, 8}, false, 0, 0.1, 0.05, 0.05, 0, false,  no, 4.00160, no, no, no, no},
  {"add_tetra_acid", true, 4, true, 2, {2, 4, 6, 8}, false, 0, 0.1, 0.05, 0.05, 0.01, false,  no, 3.83995, no, no, 0.05599, 0.9687},
  {"add_tetra_base", true, 4, true, 2, {2, 4, 6, 8}, false, 0, 0.1, 0.05, 0.05, 0.01, true,  no, 4.16357, no, no, 0.05573, 0.9642},
  {"add_tetra_activity", true, 4, true, 2, {2, 4, 6, 8}, true, 0, 0.1, 0.05, 0.05, 0.01, false,  0.18278, 3.47809, no, no, 0.05668, 0.9755},
  {"add_tetra_beyond_counter_ion", true, 4, true, 2, {2, 4, 6, 8}, false, 0, 0.1, 0.05, 0.05, 0.2, false,  no, 1.19639, no, no, 0.14686, 2.5410},
  {"add_tetra_ph", true, 4, true, 2, {2, 4, 6, 8}, false, 4, 0.1, 0, 0, 0.01, false,  no, 3.83831, 0.050, 0.050, 0.05595, 0.9681},
  {"add_tetra_ph_activity", true, 4, true, 2, {2, 4, 6, 8}, true, 4, 0.1, 0, 0, 0.01, false,  0.23246, 3.84176, 0.025, 0.075, 0.05398, 0.9286},
  {"add_tetra_ph_activity_more", true, 4, true, 2, {2, 4, 6, 8}, true, 4, 0.1, 0, 0, 0.05, false,  0.15434, 3.24933, no, no, no, no},
  {"add_tetra_ph_activity_most", true, 4, true, 2, {2, 4, 6, 8}, true, 4, 0.1, 0, 0, 0.1, false,  0.08472, 2.37163, no, no, no, no},
};
// clang-format on

Request requestOf(const BufferCase& p) {
  Request r;
  r.substance.steps = p.steps;
  r.substance.acid = p.acid;
  r.substance.pair = p.pair;
  for (int j = 0; j < p.steps; ++j) r.substance.ka[j] = std::pow(10.0, -p.pk[j]);
  r.activity.enabled = p.activity;
  r.pH = p.pH;
  // Without a pH the total is the composition's, as the tab sets it.
  r.total = p.pH == 0 ? p.ca + p.cb : p.total;
  r.acid = p.ca;
  r.base = p.cb;
  r.volume = 1;
  r.added = p.added;
  r.strongBase = p.strongBase;
  return r;
}

void expectShown(const std::optional<double>& value, double expected, double halfUnit,
                 const char* what) {
  if (expected == no) return;
  ASSERT_TRUE(value.has_value()) << what;
  EXPECT_NEAR(*value, expected, halfUnit * 1.02) << what;
}

class Buffers : public testing::TestWithParam<BufferCase> {};
TEST_P(Buffers, BoxesShowTheWorkedValues) {
  const auto& p = GetParam();
  const Outcome out = p.addition ? add(requestOf(p)) : calculate(requestOf(p));
  ASSERT_EQ(out.error, Error::None);
  expectShown(out.ionicStrength, p.ionic, 5e-6, "ionic strength");
  expectShown(p.addition ? out.newPh : out.pH, p.pHout, 5e-6, "pH");
  expectShown(out.acid, p.caOut, p.caOut != 0 && std::fabs(p.caOut) < 0.01 ? 5e-7 : 5e-4, "Ca");
  expectShown(out.base, p.cbOut, 5e-4, "Cb");
  ASSERT_TRUE(out.capacity.has_value());
  if (p.beta != no) {
    EXPECT_NEAR(out.capacity->beta, p.beta, 5.1e-6);
  }
  if (p.share != no) {
    EXPECT_NEAR(out.capacity->share, p.share, 5.1e-5);
  }
  if (p.ionic == no) {
    EXPECT_FALSE(out.ionicStrength.has_value());
  }
}
INSTANTIATE_TEST_SUITE_P(Table, Buffers, testing::ValuesIn(kCases),
                         [](const auto& i) { return std::string(i.param.name); });

// A pH that the pair cannot reach with its total (the weak acid alone
// gives a higher one, or the conjugated base alone a lower one) was shown
// as a composition: a clamped base beside a capacity of 400 %, or a
// negative weak acid to take. pK 4.75, pH 13, C 0.1 and stocks of 1 M
// showed -0.1 mol/L and -0.1 L.
struct UnreachableCase {
  const char* name;
  bool addition;
  int steps, pair;
  double pk[4];
  bool activity;
  double pH, total;
  Error error;
};
// clang-format off
constexpr UnreachableCase kUnreachable[] = {
  {"di_pair2_ph_1", false, 2, 2, {2, 7}, false, 1, 0.1, Error::PhBelowReach},
  {"di_pair1_ph_5", false, 2, 1, {4.2, 5.6}, false, 5, 0.1, Error::PhAboveReach},
  {"tri_pair3_ph_3", false, 3, 3, {2, 4, 6}, false, 3, 0.1, Error::PhBelowReach},
  {"tetra_pair3_ph_3", false, 4, 3, {2, 4, 6, 8}, false, 3, 0.1, Error::PhBelowReach},
  {"add_di_pair2_ph_1", true, 2, 2, {2, 7}, false, 1, 0.1, Error::PhBelowReach},
  {"add_tetra_pair3_ph_3", true, 4, 3, {2, 4, 6, 8}, false, 3, 0.1, Error::PhBelowReach},
  {"mono_ph_13", false, 1, 1, {4.75}, false, 13, 0.1, Error::PhAboveReach},
  {"mono_ph_9", false, 1, 1, {4.75}, false, 9, 0.1, Error::PhAboveReach},
  {"mono_ph_2_total_1e_3", false, 1, 1, {4.75}, false, 2, 0.001, Error::PhBelowReach},
  {"mono_ph_13_activity", false, 1, 1, {4.75}, true, 13, 0.1, Error::PhAboveReach},
  {"add_mono_ph_1", true, 1, 1, {4.75}, false, 1, 0.2, Error::PhBelowReach},
  {"add_mono_ph_13_activity", true, 1, 1, {4.75}, true, 13, 0.1, Error::PhAboveReach},
};
// clang-format on
class BufferUnreachablePh : public testing::TestWithParam<UnreachableCase> {};
TEST_P(BufferUnreachablePh, SaysSoAndShowsNoAmount) {
  const auto& p = GetParam();
  Request r;
  r.substance.steps = p.steps;
  r.substance.pair = p.pair;
  for (int j = 0; j < p.steps; ++j) r.substance.ka[j] = std::pow(10.0, -p.pk[j]);
  r.activity.enabled = p.activity;
  r.pH = p.pH;
  r.total = p.total;
  r.volume = 1;
  r.acidStock = r.baseStock = 1;
  r.added = 0.01;
  const Outcome out = p.addition ? add(r) : calculate(r);
  EXPECT_EQ(out.error, p.error);
  EXPECT_FALSE(out.acid || out.base || out.acidVolume || out.baseVolume || out.capacity ||
               out.newPh || out.ionicStrength);
}
INSTANTIATE_TEST_SUITE_P(Table, BufferUnreachablePh, testing::ValuesIn(kUnreachable),
                         [](const auto& i) { return std::string(i.param.name); });

// A random buffer pair: 1 to 4 steps (a base of at most 2), any pair,
// its pKs 1 to 5 apart from a first of 1 to 5.
Substance randomSubstance(std::mt19937& rng) {
  std::uniform_real_distribution<double> u(0, 1);
  Substance s;
  s.steps = 1 + static_cast<int>(rng() % 4);
  s.acid = s.steps > 2 || rng() % 2 == 0;
  s.pair = 1 + static_cast<int>(rng() % static_cast<unsigned>(s.steps));
  double pk = 1 + 4 * u(rng);
  for (int j = 0; j < s.steps; ++j, pk += 1 + 4 * u(rng))
    s.ka[static_cast<std::size_t>(j)] = std::pow(10.0, -pk);
  return s;
}

// The pH of the pair's weak acid alone and of its conjugated base alone,
// from an independent balance (balanceRoot, below): every pH strictly
// between them gives a composition within 0..C, every pH beyond them is
// refused, over random buffers from a fixed seed.
double balanceRoot(const std::array<double, 4>& k, int n, double c, double counterIon);
TEST(BufferUnreachablePh, RefusedExactlyBeyondThePairsOwnRange) {
  std::mt19937 rng(32);
  std::uniform_real_distribution<double> u(0, 1);
  int refused = 0, computed = 0;
  for (int i = 0; i < 3000; ++i) {
    Request r;
    r.substance = randomSubstance(rng);
    r.total = std::pow(10.0, -5 + 5 * u(rng));
    r.volume = 1;
    r.acidStock = r.baseStock = 1;
    r.pH = 0.5 + 13 * u(rng);
    const int n = r.substance.steps, k = r.substance.pair;
    const double lowest = -std::log10(balanceRoot(r.substance.ka, n, r.total, (k - 1) * r.total));
    const double highest = -std::log10(balanceRoot(r.substance.ka, n, r.total, k * r.total));
    // Keep clear of the bounds, where rounding decides, and of the half
    // unit of the pH box's last decimal around them, which is taken for
    // the bound itself.
    if (std::fabs(r.pH - lowest) < 1e-5 || std::fabs(r.pH - highest) < 1e-5) continue;
    const Outcome out = calculate(r);
    if (r.pH < lowest) {
      EXPECT_EQ(out.error, Error::PhBelowReach) << i;
    } else if (r.pH > highest) {
      EXPECT_EQ(out.error, Error::PhAboveReach) << i;
    } else {
      ASSERT_EQ(out.error, Error::None) << i;
      EXPECT_GE(*out.acid, 0) << i;
      EXPECT_GE(*out.base, 0) << i;
      EXPECT_GE(*out.acidVolume, 0) << i;
      EXPECT_GE(*out.baseVolume, 0) << i;
    }
    (out.error == Error::None ? computed : refused) += 1;
  }
  // Both sides are drawn.
  EXPECT_GT(refused, 300);
  EXPECT_GT(computed, 300);
}

Request monoprotic() {
  Request r;
  r.substance.ka[0] = std::pow(10.0, -4.75);
  r.pH = 5;
  r.total = 0.2;
  r.volume = 1;
  r.acidStock = 1;
  r.baseStock = 1;
  return r;
}

TEST(BufferVolumes, StockVolumesFromThePh) {
  const Outcome out = calculate(monoprotic());
  ASSERT_EQ(out.error, Error::None);
  EXPECT_NEAR(*out.acidVolume, 0.072, 5e-4);
  EXPECT_NEAR(*out.baseVolume, 0.128, 5e-4);
}

// Stock volumes that add up past the final volume cannot make the buffer
// asked in it: the final volume was raised to their sum while the
// composition stayed that of the volume given, which those stocks do not
// make. The press is refused, naming the stock too dilute; stocks that
// just fill the volume, or leave room for water, make it. Judged here by
// a charge balance of the pair written out in the test (pK 4.75, no
// activities): Ca/Sa + Cb/Sb against 1.
struct DiluteCase {
  const char* name;
  double pH, total, volume, acidStock, baseStock;
  bool addition;
};
// clang-format off
const DiluteCase kDilute[] = {
  {"base_of_0_1_molar", 5, 0.2, 0.1, 0.1, 0.1, false},
  {"both_each_fitting", 5, 0.2, 0.1, 0.1, 0.15, true},
  {"acid_alone", 5, 0.2, 0.1, 0.05, 1, false},
  {"base_alone", 5, 0.2, 0.1, 1, 0.1, true},
  {"both_together", 4.75, 0.2, 1, 0.15, 0.15, false},
  {"exactly_full", 5, 0.2, 1, 0.2, 0.2, false},
  {"room_for_water", 5, 0.2, 0.25, 7, 7, true},
  {"acid_unknown", 5, 0.2, 0.1, 0, 0.1, false},
  {"base_unknown_acid_weak", 4, 0.2, 1, 0.1, 0, true},
};
// clang-format on
class BufferTooDilute : public testing::TestWithParam<DiluteCase> {};
TEST_P(BufferTooDilute, IsRefusedNamingTheStock) {
  const auto& p = GetParam();
  Request r;
  const double k = std::pow(10.0, -4.75);
  r.substance.ka[0] = k;
  r.pH = p.pH;
  r.total = p.total;
  r.volume = p.volume;
  r.acidStock = p.acidStock;
  r.baseStock = p.baseStock;
  r.added = 0.001;
  // [H+] + Cb = [OH-] + C K/(K + [H+]).
  const double h = std::pow(10.0, -p.pH);
  const double cb = p.total * k / (k + h) + 1e-14 / h - h, ca = p.total - cb;
  const double acidShare = p.acidStock > 0 ? ca / p.acidStock : 0;
  const double baseShare = p.baseStock > 0 ? cb / p.baseStock : 0;
  Error expected = Error::None;
  if (acidShare + baseShare > 1 + 1e-6)
    expected = acidShare > 1 && baseShare <= 1   ? Error::AcidStockTooDilute
               : baseShare > 1 && acidShare <= 1 ? Error::BaseStockTooDilute
                                                 : Error::StocksTooDilute;
  const Outcome out = p.addition ? add(r) : calculate(r);
  EXPECT_EQ(out.error, expected);
  if (expected != Error::None) {
    EXPECT_FALSE(out.acid || out.base || out.acidVolume || out.baseVolume || out.capacity ||
                 out.newPh || out.pH);
    return;
  }
  EXPECT_NEAR(*out.acid, ca, 1e-9);
  if (p.acidStock > 0) {
    EXPECT_NEAR(*out.acidVolume, ca * p.volume / p.acidStock, 1e-9);
  }
  if (p.baseStock > 0) {
    EXPECT_NEAR(*out.baseVolume, cb * p.volume / p.baseStock, 1e-9);
  }
}
INSTANTIATE_TEST_SUITE_P(Table, BufferTooDilute, testing::ValuesIn(kDilute),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(BufferVolumes, UnknownStockLeavesItsVolumeAlone) {
  Request r = monoprotic();
  r.acidStock = 0;
  const Outcome out = calculate(r);
  EXPECT_FALSE(out.acidVolume.has_value());
  EXPECT_TRUE(out.baseVolume.has_value());
}

TEST(BufferStocks, MixingGivesTheFinalConcentrations) {
  const Mixture m = mixStocks(0.1, 0.05, 0.1, 0.05);
  EXPECT_EQ(m.error, Error::None);
  EXPECT_DOUBLE_EQ(m.volume, 0.1);
  EXPECT_DOUBLE_EQ(m.acid, 0.05);
  EXPECT_DOUBLE_EQ(m.base, 0.05);
  EXPECT_DOUBLE_EQ(m.total, 0.1);
}

// Both stock volumes "0" divided by zero.
TEST(BufferStocks, VolumesAddingUpToNothingAreRefused) {
  EXPECT_EQ(mixStocks(1, 0, 1, 0).error, Error::StockVolumesZero);
}

// Negative volumes and stock concentrations were computed with: V = -1
// gave negative stock volumes, a negative stock a negative composition.
struct NegativeStockCase {
  const char* name;
  double acidStock, acidVolume, baseStock, baseVolume;
  Error error;
};
constexpr NegativeStockCase kNegativeStocks[] = {
    {"acid_volume", 1, -0.05, 1, 0.1, Error::NegativeVolume},
    {"base_volume", 1, 0.05, 1, -0.05, Error::NegativeVolume},
    {"acid_stock", -1, 0.05, 1, 0.05, Error::NegativeStockConcentration},
    {"base_stock", 1, 0.05, -1, 0.05, Error::NegativeStockConcentration},
    // Not "the volumes add up to zero": one of them is no volume at all.
    {"volumes_cancel", 1, -0.05, 1, 0.05, Error::NegativeVolume},
};
class BufferNegativeStocks : public testing::TestWithParam<NegativeStockCase> {};
TEST_P(BufferNegativeStocks, MixingRefusesThem) {
  const auto& p = GetParam();
  EXPECT_EQ(mixStocks(p.acidStock, p.acidVolume, p.baseStock, p.baseVolume).error, p.error);
}
INSTANTIATE_TEST_SUITE_P(Table, BufferNegativeStocks, testing::ValuesIn(kNegativeStocks),
                         [](const auto& i) { return std::string(i.param.name); });

struct NegativeRequestCase {
  const char* name;
  double volume, acidStock, baseStock;
  Error error;
};
constexpr NegativeRequestCase kNegativeRequests[] = {
    {"final_volume", -1, 1, 1, Error::NegativeVolume},
    {"acid_stock", 1, -1, 1, Error::NegativeStockConcentration},
    {"base_stock", 1, 1, -1, Error::NegativeStockConcentration},
};
class BufferNegativeRequests : public testing::TestWithParam<NegativeRequestCase> {};
TEST_P(BufferNegativeRequests, BothButtonsRefuseThem) {
  const auto& p = GetParam();
  Request r = monoprotic();
  r.volume = p.volume;
  r.acidStock = p.acidStock;
  r.baseStock = p.baseStock;
  const Outcome calculated = calculate(r);
  EXPECT_EQ(calculated.error, p.error);
  EXPECT_FALSE(calculated.acidVolume || calculated.baseVolume || calculated.acid);
  r.added = 0.01;
  EXPECT_EQ(add(r).error, p.error);
}
INSTANTIATE_TEST_SUITE_P(Table, BufferNegativeRequests, testing::ValuesIn(kNegativeRequests),
                         [](const auto& i) { return std::string(i.param.name); });

struct CheckCase {
  const char* name;
  double pH, total, ca, cb;
  Error error;
};
constexpr CheckCase kChecks[] = {
    {"ph_alone", 7, 0, 0, 0, Error::MissingTotal},
    {"total_alone", 0, 0.1, 0, 0, Error::MissingPh},
    {"nothing", 0, 0, 0, 0, Error::MissingEverything},
    {"everything", 7, 0.1, 0.05, 0.05, Error::NothingToCalculate},
    {"ph_with_one_component_runs", 3, 0.1, 0.1, 0, Error::None},
};
class BufferChecks : public testing::TestWithParam<CheckCase> {};
TEST_P(BufferChecks, CalculateRefusesIncompleteRequests) {
  const auto& p = GetParam();
  Request r;
  r.substance.steps = 2;
  r.substance.ka = {1e-2, 1e-7};
  r.pH = p.pH;
  r.total = p.total;
  r.acid = p.ca;
  r.base = p.cb;
  EXPECT_EQ(calculate(r).error, p.error);
}
INSTANTIATE_TEST_SUITE_P(Table, BufferChecks, testing::ValuesIn(kChecks),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(BufferChecks, AdditionChecksPhAndTotalAsTyped) {
  EXPECT_EQ(checkBeforeAddition(4.75, 0), Error::MissingTotal);
  EXPECT_EQ(checkBeforeAddition(0, 0.2), Error::MissingPh);
  EXPECT_EQ(checkBeforeAddition(4.75, 0.2), Error::None);
}

TEST(BufferChecks, FirstMissingConstantIsNamed) {
  Request r;
  r.substance.steps = 4;
  r.substance.ka = {1e-2, 1e-4, 0, 1e-8};
  r.pH = 4;
  r.total = 0.1;
  const Outcome out = calculate(r);
  EXPECT_EQ(out.error, Error::MissingConstant);
  EXPECT_EQ(out.missingConstant, 3);
  r.substance.ka = {0, 0, 0, 0};
  EXPECT_EQ(calculate(r).missingConstant, 1);
  // A pK of 0 is a constant of 1, not a missing one (at pH 2, which the
  // first pair reaches).
  r.substance.ka = {1, 1e-4, 1e-6, 1e-8};
  r.pH = 2;
  EXPECT_EQ(calculate(r).error, Error::None);
}

Request tetraAtPh4() {
  Request r;
  r.substance.steps = 4;
  r.substance.pair = 2;
  r.substance.ka = {1e-2, 1e-4, 1e-6, 1e-8};
  r.pH = 4;
  r.total = 0.1;
  r.added = 0.01;
  return r;
}

TEST(BufferImposedIonicStrength, BelowTheBuffersOwnIsRefusedAfterShowingIt) {
  Request r = tetraAtPh4();
  r.activity = {true, {}, true, 0.2};
  const Outcome out = add(r);
  EXPECT_EQ(out.error, Error::IonicStrengthBelowBuffer);
  EXPECT_NEAR(*out.ionicStrength, 0.25340, 5e-6);
  EXPECT_FALSE(out.acid.has_value());
}

TEST(BufferImposedIonicStrength, AboveIsUsedForThePh) {
  Request r = tetraAtPh4();
  r.activity = {true, {}, true, 0.3};
  const Outcome out = add(r);
  ASSERT_EQ(out.error, Error::None);
  EXPECT_NEAR(*out.ionicStrength, 0.23348, 5e-6);
  EXPECT_NEAR(*out.newPh, 3.83635, 5e-6);
}

// Still honoured while activities are off, as the box stays ticked.
TEST(BufferImposedIonicStrength, CheckedEvenWithActivitiesOff) {
  Request r = tetraAtPh4();
  r.activity = {false, {}, true, 0.01};
  EXPECT_EQ(calculate(r).error, Error::IonicStrengthBelowBuffer);
}

// A negative total never ended the ionic-strength search.
TEST(BufferGuards, TotalNotPositiveIsRefused) {
  Request r = tetraAtPh4();
  r.total = -0.1;
  r.activity.enabled = true;
  EXPECT_EQ(calculate(r).error, Error::TotalNotPositive);
  // A negative component is named as such before its total is.
  r.pH = 0;
  r.acid = -0.1;
  r.base = 0.05;
  r.total = -0.05;
  EXPECT_EQ(add(r).error, Error::NegativeConcentration);
}

// A negative final concentration was computed with (the stocks were
// refused, the "Final" boxes not): it gave a pH for a buffer that cannot
// exist.
struct NegativeFinalCase {
  const char* name;
  bool addition;
  double pH, ca, cb;
  Error error;
};
constexpr NegativeFinalCase kNegativeFinals[] = {
    {"calculate_acid", false, 0, -0.1, 0.2, Error::NegativeConcentration},
    {"calculate_base", false, 0, 0.2, -0.1, Error::NegativeConcentration},
    {"calculate_both", false, 0, -0.1, -0.1, Error::NegativeConcentration},
    {"calculate_with_ph", false, 5, -0.1, 0, Error::NegativeConcentration},
    {"add_acid", true, 0, -0.1, 0.2, Error::NegativeConcentration},
    {"add_base", true, 0, 0.2, -0.1, Error::NegativeConcentration},
    // With a pH the composition is worked out afresh: a negative weak acid
    // that an earlier run wrote only passes on its total.
    {"add_with_ph_recomputes", true, 5, -0.0066, 0.1066, Error::None},
};
class BufferNegativeFinals : public testing::TestWithParam<NegativeFinalCase> {};
TEST_P(BufferNegativeFinals, AreRefusedWhereTheyWouldBeComputedWith) {
  const auto& p = GetParam();
  Request r;
  r.substance.ka[0] = std::pow(10.0, -4.75);
  r.pH = p.pH;
  r.acid = p.ca;
  r.base = p.cb;
  r.total = p.ca + p.cb;
  r.volume = 1;
  r.added = 0.01;
  const Outcome out = p.addition ? add(r) : calculate(r);
  EXPECT_EQ(out.error, p.error);
  if (p.error != Error::None) {
    EXPECT_FALSE(out.pH || out.newPh || out.acid || out.capacity);
  }
}
INSTANTIATE_TEST_SUITE_P(Table, BufferNegativeFinals, testing::ValuesIn(kNegativeFinals),
                         [](const auto& i) { return std::string(i.param.name); });

// A very dilute buffer far from neutral, or with a strong acid or base
// added, has an ionic strength far above its total: the search, stepping
// by a share of the total, needed up to millions of steps per stage. It
// gave up after 200,000 (a Newton solve each, about 0.6 s) and reported
// no solution; it now reaches the same crossing in a few dozen trials.
struct FarSearchCase {
  const char* name;
  double pH, total, ca, cb, added;
  bool strongBase;
};
constexpr FarSearchCase kFarSearches[] = {
    {"ph_7_total_1e_9", 7, 1e-9, 0, 0, 0, false},
    {"ph_7_total_1e_12", 7, 1e-12, 0, 0, 0, false},
    {"add_strong_acid_to_2e_6", 0, 2e-6, 1e-6, 1e-6, 0.01, false},
    {"add_strong_base_to_2e_6", 0, 2e-6, 1e-6, 1e-6, 0.01, true},
    {"add_to_ph_given_2e_6", 7, 2e-6, 0, 0, 0.01, false},
};
class BufferFarSearch : public testing::TestWithParam<FarSearchCase> {};
TEST_P(BufferFarSearch, EndsOnTheBuffersOwnIonicStrength) {
  const auto& p = GetParam();
  Request r;
  r.substance.ka[0] = std::pow(10.0, -4.75);
  r.activity.enabled = true;
  r.pH = p.pH;
  r.acid = p.ca;
  r.base = p.cb;
  r.total = p.total;
  r.added = p.added;
  r.strongBase = p.strongBase;
  const Outcome out = p.added != 0 ? add(r) : calculate(r);
  ASSERT_EQ(out.error, Error::None);
  ASSERT_TRUE(out.ionicStrength.has_value());
  // The trial value and what the species give at the end agree to far
  // below what the box shows.
  const double own = speciesIonicStrength(r.substance, out.constantsInUse, r.total, out.hydrogen);
  EXPECT_NEAR(*out.ionicStrength / own, 1.0, 1e-6);
}
INSTANTIATE_TEST_SUITE_P(Table, BufferFarSearch, testing::ValuesIn(kFarSearches),
                         [](const auto& i) { return std::string(i.param.name); });

// The ionic strength shown is the solution's own: the Davies coefficient
// of the shown value, the constants corrected with it and the [H+] shown
// give back the shown value, to a twentieth of its last digit.
void expectSelfConsistent(const Request& r, const Outcome& out, const std::string& what) {
  ASSERT_EQ(out.error, Error::None) << what;
  ASSERT_TRUE(out.ionicStrength.has_value()) << what;
  const double shown = *out.ionicStrength;
  const auto k = correctedConstants(r.substance, ionvestra::daviesGamma(shown, r.activity.davies));
  const double own = speciesIonicStrength(r.substance, k, r.total, out.hydrogen);
  const double lastDigit =
      shown >= 0.001 ? 1e-5 : std::pow(10.0, std::floor(std::log10(shown)) - 4);
  EXPECT_NEAR(own, shown, lastDigit / 20) << what;
}

// When the buffer's own ionic strength was a small share of its total
// (about 2 % or less) the search's first stage crossed within five steps,
// stepped back below zero and took the magnitude, which put it above the
// crossing for good: pK 7 with 0.098 and 0.002 mol/L showed 0.00256 for
// a solution whose own ionic strength is 0.00201, and the pH beside it
// was off in the third decimal. Every share, direction and type.
TEST(BufferIonicStrength, ShownValueIsTheSolutionsOwnAtEveryShare) {
  constexpr double shares[] = {0.5, 0.2, 0.1, 0.05, 0.03, 0.02, 0.01, 0.005, 0.002, 0.001};
  constexpr double pks[] = {7, 11, 12, 13};
  constexpr double c = 0.1;
  for (double share : shares) {
    for (int steps = 1; steps <= 4; ++steps) {
      for (bool acid : {true, false}) {
        if (!acid && steps > 2) continue;
        Request r;
        r.substance.steps = steps;
        r.substance.acid = acid;
        for (int j = 0; j < steps; ++j) r.substance.ka[j] = std::pow(10.0, -pks[j]);
        r.activity.enabled = true;
        r.volume = 1;
        // The charged component is the base of an acid buffer, the acid
        // of a base buffer.
        const double charged = c * share;
        const std::string what = std::to_string(share) + " share, " + std::to_string(steps) +
                                 (acid ? " acid" : " base");
        // Composition -> pH.
        r.acid = acid ? c - charged : charged;
        r.base = c - r.acid;
        r.total = c;
        expectSelfConsistent(r, calculate(r), what + ", composition");
        // The same solution reached by "Add": half the charged component
        // made by a strong base (acid buffer) or acid (base buffer).
        Request a = r;
        a.acid = acid ? c - charged / 2 : charged / 2;
        a.base = c - a.acid;
        a.added = charged / 2;
        a.strongBase = acid;
        expectSelfConsistent(a, add(a), what + ", add");
        // pH -> composition, at the pH of that composition without activities.
        Request plain = r;
        plain.activity.enabled = false;
        const Outcome p = calculate(plain);
        ASSERT_TRUE(p.pH.has_value());
        Request b = r;
        b.pH = *p.pH;
        b.acid = b.base = 0;
        expectSelfConsistent(b, calculate(b), what + ", pH");
      }
    }
  }
}

TEST(BufferGuards, PhOutOfRangeGivesNoNumber) {
  Request r;
  r.substance.ka[0] = 1e-5;
  r.pH = 400;
  r.total = 0.1;
  const Outcome out = calculate(r);
  EXPECT_EQ(out.error, Error::ValueOutOfRange);
  EXPECT_EQ(out.outOfRange, Quantity::Ph);
}

// A composition with one component and no pH has nothing to add to: it
// used to show nothing at all and empty the boxes (a division by zero
// before that). It now names the missing component.
struct OneComponentCase {
  const char* name;
  double ca, cb;
  Error error;
};
constexpr OneComponentCase kOneComponent[] = {
    {"no_base", 0.1, 0, Error::NoConjugateBase},
    {"no_acid", 0, 0.1, Error::NoWeakAcid},
};
class BufferAdditionToOneComponent : public testing::TestWithParam<OneComponentCase> {};
TEST_P(BufferAdditionToOneComponent, SaysWhatIsMissing) {
  const auto& p = GetParam();
  Request r;
  r.substance.ka[0] = 1e-5;
  r.acid = p.ca;
  r.base = p.cb;
  r.total = p.ca + p.cb;
  r.added = 0.01;
  const Outcome out = add(r);
  EXPECT_EQ(out.error, p.error);
  EXPECT_FALSE(out.newPh.has_value());
  EXPECT_FALSE(out.capacity.has_value());
}
INSTANTIATE_TEST_SUITE_P(Table, BufferAdditionToOneComponent, testing::ValuesIn(kOneComponent),
                         [](const auto& i) { return std::string(i.param.name); });

// "Add" with a pH at which the buffer is all weak acid (or all conjugated
// base): nothing was added and no message came, so the new pH of an
// earlier press stood beside the new composition. It now says so, and
// still shows the composition and the capacity at this pH.
struct ClampedAddCase {
  const char* name;
  double pk, pH;
  Error error;
  double ca, cb;
};
constexpr ClampedAddCase kClampedAdds[] = {
    // A weak acid that gives water's own pH: the base it asks for at pH
    // 6.9999999999 is a rounding short of 0.
    {"all_acid_near_ph_7", 30, 6.9999999999, Error::NoConjugateBaseAtPh, 0.2, 0},
    // A listed strong acid at pH 7: the balance takes every mole as base.
    {"all_base_at_ph_7", -10, 7, Error::NoWeakAcidAtPh, 0, 0.2},
};
class BufferAdditionAtClampedPh : public testing::TestWithParam<ClampedAddCase> {};
TEST_P(BufferAdditionAtClampedPh, SaysThereIsNothingToAddTo) {
  const auto& p = GetParam();
  for (bool strongBase : {false, true}) {
    Request r;
    r.substance.ka[0] = std::pow(10.0, -p.pk);
    r.pH = p.pH;
    r.total = 0.2;
    r.volume = 1;
    r.added = 0.01;
    r.strongBase = strongBase;
    const Outcome out = add(r);
    EXPECT_EQ(out.error, p.error);
    EXPECT_FALSE(out.newPh.has_value());
    ASSERT_TRUE(out.acid && out.base);
    EXPECT_DOUBLE_EQ(*out.acid, p.ca);
    EXPECT_DOUBLE_EQ(*out.base, p.cb);
    ASSERT_TRUE(out.capacity.has_value());
    EXPECT_DOUBLE_EQ(out.hydrogen, std::pow(10.0, -p.pH));
  }
}
INSTANTIATE_TEST_SUITE_P(Table, BufferAdditionAtClampedPh, testing::ValuesIn(kClampedAdds),
                         [](const auto& i) { return std::string(i.param.name); });

// The charge balance h + Cna = Kw/h + C*(mean charge), solved by bisection
// in log space: an independent way to the root for the walks below.
double balanceRoot(const std::array<double, 4>& k, int n, double c, double counterIon) {
  const auto excess = [&](double h) {
    double d = 0, num = 0, p = 1;
    for (int j = 0; j <= n; ++j) {
      if (j > 0) p *= k[static_cast<std::size_t>(j - 1)] / h;
      d += p;
      num += j * p;
    }
    return h + counterIon - waterIonProduct / h - c * num / d;
  };
  double lo = std::log(1e-16), hi = std::log(1e4);
  for (int i = 0; i < 200; ++i) {
    const double mid = (lo + hi) / 2;
    (excess(std::exp(mid)) > 0 ? hi : lo) = mid;
  }
  return std::exp((lo + hi) / 2);
}

// Roots above 10 mol/L: Newton started at 10, its first step went up and
// the walk ended there, on a wrong value (pH -2.53 for the first case).
struct HighRootCase {
  const char* name;
  bool addition;
  int steps;
  double pk[4];
  double ca, cb, added;  // mol/L; a strong acid added
};
constexpr HighRootCase kHighRoots[] = {
    {"listed_pk_minus_3_at_20M", false, 1, {-3}, 20, 0.001, 0},
    {"diprotic_strong_steps_at_20M", false, 2, {-3, -2}, 20, 0.001, 0},
    {"add_11M_strong_acid", true, 1, {4.75}, 0.1, 0.1, 11},
    {"add_12M_strong_acid", true, 1, {4.75}, 0.1, 0.1, 12},
    {"add_12M_to_tetraprotic", true, 4, {2, 4, 6, 8}, 0.05, 0.05, 12},
};
class BufferHighRoot : public testing::TestWithParam<HighRootCase> {};
TEST_P(BufferHighRoot, WalkStartsAboveTheRoot) {
  const auto& p = GetParam();
  Request r;
  r.substance.steps = p.steps;
  for (int j = 0; j < p.steps; ++j) r.substance.ka[j] = std::pow(10.0, -p.pk[j]);
  r.acid = p.ca;
  r.base = p.cb;
  r.total = p.ca + p.cb;
  r.added = p.added;
  const Outcome out = p.addition ? add(r) : calculate(r);
  ASSERT_EQ(out.error, Error::None);
  const double h = balanceRoot(r.substance.ka, p.steps, r.total, p.cb - p.added);
  const auto pH = p.addition ? out.newPh : out.pH;
  ASSERT_TRUE(pH.has_value());
  EXPECT_NEAR(*pH, -std::log10(h), 5e-6);
}
INSTANTIATE_TEST_SUITE_P(Table, BufferHighRoot, testing::ValuesIn(kHighRoots),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(BufferConstants, PairConstantInUseIsCorrected) {
  Request r = tetraAtPh4();
  r.activity.enabled = true;
  const Outcome out = calculate(r);
  ASSERT_EQ(out.error, Error::None);
  // Stronger ionic strength raises the apparent constants of an acid.
  EXPECT_GT(out.constantsInUse[1], 1e-4);
  EXPECT_GT(out.constantsInUse[3] / 1e-8, out.constantsInUse[1] / 1e-4);
}

// A very dilute buffer with activities froze the window for seconds (pK
// 4.75 at 3e-21 and 3e-21 mol/L: 6.9 s), and so did a pasted negative
// Davies B (3.9 s). The searches of a press now stop at a budget of
// trials, the same on every machine; a negative Davies parameter is
// refused before any search. The dilute buffers were then refused as
// beyond the search; it now strides to their ionic strength, far above
// their total, and computes them within the budget.
struct BudgetCase {
  const char* name;
  bool addition;
  double pK, pH, total, ca, cb, added;
  ionvestra::DaviesParameters davies;
  Error error;
};
// clang-format off
const BudgetCase kBudgets[] = {
  {"dilute_3e_21", false, 4.75, 0, 6e-21, 3e-21, 3e-21, 0, {}, Error::None},
  {"dilute_1e_20", false, 4.75, 0, 2e-20, 1e-20, 1e-20, 0, {}, Error::None},
  {"dilute_3e_21_add", true, 4.75, 0, 6e-21, 3e-21, 3e-21, 1e-22, {}, Error::None},
  {"dilute_1e_14_add_much", true, 4.75, 0, 2e-14, 1e-14, 1e-14, 0.01, {}, Error::None},
  {"negative_b", false, 0, 1e-6, 1e-6, 0, 0, 0, {0.509, -333, 0.3}, Error::DaviesNotUsable},
  {"negative_a_add", true, 4.75, 0, 0.2, 0.1, 0.1, 0.01, {-0.5, 1, 0.3}, Error::DaviesNotUsable},
  {"negative_c", false, 4.75, 5, 0.2, 0, 0, 0, {0.509, 1, -0.3}, Error::DaviesNotUsable},
};
// clang-format on
class BufferTrialBudget : public testing::TestWithParam<BudgetCase> {};
TEST_P(BufferTrialBudget, EndsInAMessageWithinItsTrials) {
  const auto& p = GetParam();
  Request r;
  r.substance.ka[0] = std::pow(10.0, -p.pK);
  r.activity.enabled = true;
  r.activity.davies = p.davies;
  r.pH = p.pH;
  r.total = p.total;
  r.acid = p.ca;
  r.base = p.cb;
  r.volume = 1;
  r.added = p.added;
  const Outcome out = p.addition ? add(r) : calculate(r);
  EXPECT_EQ(out.error, p.error);
  EXPECT_LE(out.trials, ionicStrengthTrialBudget);
  if (p.error == Error::DaviesNotUsable) {
    EXPECT_EQ(out.trials, 0);
  }
  if (p.error == Error::None) {
    EXPECT_TRUE(p.addition ? out.newPh.has_value() : out.pH.has_value());
    return;
  }
  EXPECT_FALSE(out.pH || out.newPh || out.ionicStrength || out.capacity || out.acid);
}
INSTANTIATE_TEST_SUITE_P(Table, BufferTrialBudget, testing::ValuesIn(kBudgets),
                         [](const auto& i) { return std::string(i.param.name); });

// Unused Davies parameters are not checked: activities off, nothing set.
TEST(BufferTrialBudget, NegativeDaviesParametersUnusedAreLeftAlone) {
  Request r = tetraAtPh4();
  r.activity.davies = {-1, -1, -1};
  EXPECT_EQ(calculate(r).error, Error::None);
}

// Ordinary buffers stay far within the budget: every type, pair, side and
// direction, with activities, from a fixed seed.
TEST(BufferTrialBudget, OrdinaryBuffersStayFarWithinIt) {
  std::mt19937 rng(28);
  std::uniform_real_distribution<double> u(0, 1);
  int most = 0;
  for (int i = 0; i < 2000; ++i) {
    Request r;
    r.substance = randomSubstance(rng);
    r.activity.enabled = true;
    r.volume = 1;
    r.total = std::pow(10.0, -4 + 4 * u(rng));
    const bool addition = rng() % 2 == 0;
    if (rng() % 2 == 0) {
      r.acid = r.total * (0.05 + 0.9 * u(rng));
      r.base = r.total - r.acid;
    } else {
      const double pKpair =
          -std::log10(r.substance.ka[static_cast<std::size_t>(r.substance.pair - 1)]);
      r.pH = std::clamp(pKpair - 0.5 + u(rng), 2.0, 12.0);
    }
    if (addition) {
      r.added = r.total * 0.3 * u(rng);
      r.strongBase = rng() % 2 == 0;
    }
    const Outcome out = addition ? add(r) : calculate(r);
    // A pH beyond the pair's reach is refused after its search.
    if (out.error != Error::None && out.error != Error::PhBelowReach &&
        out.error != Error::PhAboveReach)
      ADD_FAILURE() << i;
    most = std::max(most, out.trials);
  }
  EXPECT_LT(most, ionicStrengthTrialBudget / 2);
}

// "Final" 1e300 and 1e300 with 1e300 of strong acid added showed a new pH
// of -147.77551 beside "cannot be calculated", and then nothing: its
// capacity passed a double on the way, though it fits one. The weak acid
// alone at 2e300 mol/L gives [H+] = sqrt(K C), and a capacity of
// ln 10 ([H+] + C K/[H+]) = 2 ln 10 [H+].
TEST(BufferGuards, HugeAdditionFitsADouble) {
  Request r;
  r.substance.ka[0] = std::pow(10.0, -4.75);
  r.acid = r.base = 1e300;
  r.total = 2e300;
  r.volume = 1;
  r.added = 1e300;
  const Outcome out = add(r);
  ASSERT_EQ(out.error, Error::None);
  const double h = std::sqrt(r.substance.ka[0] * r.total);
  EXPECT_NEAR(*out.newPh, -std::log10(h), 1e-9);
  EXPECT_NEAR(out.capacity->beta / (2 * std::log(10.0) * h), 1, 1e-9);
}

// A run that cannot finish keeps none of its results: a Davies A so
// large that every activity coefficient is 0.
TEST(BufferGuards, NoSolutionKeepsNoResult) {
  Request r;
  r.substance.ka[0] = std::pow(10.0, -4.75);
  r.acid = r.base = 0.1;
  r.total = 0.2;
  r.volume = 1;
  r.added = 0.01;
  r.activity.enabled = true;
  r.activity.davies = {1e300, 1, 0.3};
  const Outcome out = add(r);
  EXPECT_EQ(out.error, Error::NoSolution);
  EXPECT_FALSE(out.newPh || out.capacity || out.ionicStrength);
}

// "Add" read a negative amount as the same amount of the other strong
// reagent, without a word, while every other negative amount is refused.
TEST(BufferGuards, NegativeAdditionIsRefused) {
  Request r = tetraAtPh4();
  r.added = -0.01;
  const Outcome out = add(r);
  EXPECT_EQ(out.error, Error::NegativeAddition);
  EXPECT_FALSE(out.newPh || out.acid || out.capacity);
  // "Calculate" does not read it.
  EXPECT_EQ(calculate(r).error, Error::None);
}

}  // namespace

namespace {

// The ionic-strength search one step at a time, with no stride and no
// cap: where the program's search must end. [H+] is fixed at `h`, or
// solved for the counter-ion by bisection when one is given.
double steppedSearch(const Request& r, std::optional<double> counterIon, double h) {
  const Substance& s = r.substance;
  double i = 0, gamma = 1, step = 0.01;
  for (int stage = 0; stage < 40; ++stage) {
    const double w = step * r.total;
    for (;;) {
      i += w;
      const auto k = correctedConstants(s, gamma);
      const double at = counterIon ? balanceRoot(k, s.steps, r.total, *counterIon) : h;
      const double own = speciesIonicStrength(s, k, r.total, at);
      gamma = ionvestra::daviesGamma(i, r.activity.davies);
      if (own - i < w / 100) break;
    }
    const bool fine = 5 * w <= 1e-8 * i;
    i -= 5 * w;
    if (i < 0) i = 0;
    step /= 10;
    if (stage + 1 >= 10 && fine) break;
  }
  return i;
}

// A steep activity model makes the search's test pass and fail again as
// the ionic strength rises. The strides found a step that passes, not
// always the first: Davies A 3000, C 0.001, pK 146.6, pH 2.3, C 1e-4 showed
// 0.00260 where the first passing step gives 0.00251.
struct FirstCrossingCase {
  const char* name;
  double a, cd, pk;
  double pH;                 // 0: composition -> pH, or "Add"
  double total, added;       // mol/L; with a composition, half acid and half base
  bool addition;
};
constexpr FirstCrossingCase kFirstCrossings[] = {
    // A pH of 2 to 2.5 lies below what 1e-4 mol/L of so weak an acid
    // reaches (refused, BufferUnreachablePh): "Add" holds the crossing.
    {"add_acid", 3000, 0.001, 146.6, 0, 1e-4, 5e-3, true},
    {"add_acid_more", 3000, 0.001, 146.6, 0, 1e-4, 1e-2, true},
    {"add_acid_a_2000", 2000, 0.001, 97.7, 0, 1e-4, 5e-3, true},
};
class BufferFirstCrossing : public testing::TestWithParam<FirstCrossingCase> {};
TEST_P(BufferFirstCrossing, EndsWhereTheStepByStepSearchEnds) {
  const auto& p = GetParam();
  Request r;
  r.substance.ka[0] = std::pow(10.0, -p.pk);
  r.activity.enabled = true;
  r.activity.davies = {p.a, 1, p.cd};
  r.pH = p.pH;
  r.total = p.total;
  r.volume = 1;
  if (p.pH == 0) r.acid = r.base = p.total / 2;
  r.added = p.added;
  const Outcome out = p.addition ? add(r) : calculate(r);
  ASSERT_EQ(out.error, Error::None);
  ASSERT_TRUE(out.ionicStrength.has_value());
  const double expected =
      p.pH != 0 ? steppedSearch(r, std::nullopt, std::pow(10.0, -p.pH))
                : steppedSearch(r, r.base - p.added, 0);
  EXPECT_NEAR(*out.ionicStrength / expected, 1.0, 1e-9)
      << *out.ionicStrength << " against " << expected;
}
INSTANTIATE_TEST_SUITE_P(Table, BufferFirstCrossing, testing::ValuesIn(kFirstCrossings),
                         [](const auto& i) { return std::string(i.param.name); });

}  // namespace

namespace {

// An independent buffer in long double, written from the species'
// charges: species j = 0..n of the conjugate acid series carries charge
// -j (an acid's) or n - j (a base's, whose fully protonated form carries
// n). With activities, [H+] stands for the activity of H+ and each
// constant takes the coefficients of its two species: K'_j = Ka_j *
// gamma^(z_(j-1)^2 - z_j^2) (Davies for a charge z: gamma^(z^2)). An ion
// of charge z with its |z| singly charged counter-ions adds c*(z^2+|z|)/2
// to the ionic strength, H+ and OH- half their sum. Charge balance and
// ionic strength are each solved by bisection.
struct Independent {
  int n;
  bool acid;
  int pair;
  std::array<long double, 4> ka;
  bool activity;
  long double total;

  long double charge(int j) const { return acid ? -j : n - j; }
  std::array<long double, 5> fractions(long double h, long double gamma) const {
    std::array<long double, 5> a{};
    long double p = 1, d = 0;
    for (int j = 0; j <= n; ++j) {
      if (j > 0) {
        const long double e = charge(j - 1) * charge(j - 1) - charge(j) * charge(j);
        p *= ka[j - 1] * (activity ? std::pow(gamma, e) : 1.0L) / h;
      }
      a[j] = p;
      d += p;
    }
    for (int j = 0; j <= n; ++j) a[j] /= d;
    return a;
  }
  // Net charge of the buffer's species.
  long double speciesCharge(long double h, long double gamma) const {
    const auto a = fractions(h, gamma);
    long double z = 0;
    for (int j = 0; j <= n; ++j) z += total * charge(j) * a[j];
    return z;
  }
  // Net charge of everything but the counter-ions.
  long double charges(long double h, long double gamma) const {
    return h - 1e-14L / h + speciesCharge(h, gamma);
  }
  long double hydrogen(long double counterCharge, long double gamma) const {
    long double lo = std::log(1e-18L), hi = std::log(1e3L);
    for (int i = 0; i < 100; ++i) {
      const long double mid = (lo + hi) / 2;
      (charges(std::exp(mid), gamma) + counterCharge > 0 ? hi : lo) = mid;
    }
    return std::exp((lo + hi) / 2);
  }
  long double ionicStrength(long double h, long double gamma) const {
    const auto a = fractions(h, gamma);
    long double i = (h + 1e-14L / h) / 2;
    for (int j = 0; j <= n; ++j) {
      const long double z = charge(j);
      i += total * a[j] * (z * z + std::fabs(z)) / 2;
    }
    return i;
  }
  static long double davies(long double i) {
    const long double r = std::sqrt(i);
    return std::pow(10.0L, -0.509L * (r / (1 + r) - 0.3L * i));
  }
  // The ionic strength the solution gives itself, with [H+] from
  // `hydrogenAt` at each trial value.
  template <class H>
  long double selfConsistent(H hydrogenAt) const {
    long double lo = 0, hi = 20;
    for (int i = 0; i < 100; ++i) {
      const long double mid = (lo + hi) / 2;
      const long double g = davies(mid);
      (ionicStrength(hydrogenAt(g), g) > mid ? lo : hi) = mid;
    }
    return (lo + hi) / 2;
  }
  // The counter-ions' charge of a composition, plus a strong base (+) or
  // acid (-) added.
  long double counterCharge(long double ca, long double cb, long double added) const {
    return -(charge(pair - 1) * ca + charge(pair) * cb) + added;
  }
};

// A request for a pair of a type whose rows hold `pk` (the conjugate
// acid's for a base), and those constants given to the independent buffer.
Request pairRequest(int steps, bool acid, int pair, const double* pk, Independent& ref) {
  Request r;
  r.substance.steps = steps;
  r.substance.acid = acid;
  r.substance.pair = pair;
  for (int j = 0; j < steps; ++j) {
    r.substance.ka[j] = std::pow(10.0, -pk[j]);
    ref.ka[j] = r.substance.ka[j];
  }
  return r;
}

struct IndependentCase {
  const char* name;
  int steps;
  bool acid;
  double pk[4];  // as the constant rows hold them (the conjugate acid's)
};
// The bases as a pkb.txt row with pKb 3, 5, 7 (or 2, 4, 6, 8) fills the
// rows: pKa_i = 14 - pKb_(n+1-i).
constexpr IndependentCase kIndependent[] = {
    {"triprotic_acid", 3, true, {7, 9, 11}},
    {"triprotic_base", 3, false, {7, 9, 11}},
    {"tetraprotic_acid", 4, true, {6, 8, 10, 12}},
    {"tetraprotic_base", 4, false, {6, 8, 10, 12}},
    {"diprotic_base", 2, false, {6.85, 9.93}},
    {"monoprotic_base", 1, false, {9.25}},
};

// Tri- and tetraprotic bases took an acid's charges: the fully protonated
// base (charge n+) weighed 0 in the ionic strength and its constants were
// corrected with the acid's powers of gamma, so with activities their pH,
// composition and ionic strength were those of an acid of the same
// constants. Without activities the balance is the same either way.
class BufferIndependent : public testing::TestWithParam<IndependentCase> {};
TEST_P(BufferIndependent, AgreesWithTheChargeBalanceOfItsSpecies) {
  const auto& p = GetParam();
  for (int pair = 1; pair <= p.steps; ++pair) {
    for (bool activity : {false, true}) {
      Independent ref{p.steps, p.acid, pair, {}, activity, 0.1L};
      Request r = pairRequest(p.steps, p.acid, pair, p.pk, ref);
      r.activity.enabled = activity;
      r.volume = 1;
      const std::string what =
          "pair " + std::to_string(pair) + (activity ? " with" : " without") + " activities";
      const auto ionic = [&](const Outcome& out, long double i) {
        if (!activity) return;
        ASSERT_TRUE(out.ionicStrength.has_value()) << what;
        EXPECT_NEAR(*out.ionicStrength, static_cast<double>(i), 1e-7) << what;
      };
      // Composition -> pH, and "Add" to it.
      r.acid = r.base = 0.05;
      r.total = 0.1;
      for (double added : {0.0, -0.01, 0.01}) {
        r.added = std::fabs(added);
        r.strongBase = added > 0;
        const long double q = ref.counterCharge(0.05L, 0.05L, added);
        const long double i = activity ? ref.selfConsistent([&](long double g) {
          return ref.hydrogen(q, g);
        }) : 0;
        const long double h = ref.hydrogen(q, activity ? Independent::davies(i) : 1);
        const Outcome out = added == 0 ? calculate(r) : add(r);
        ASSERT_EQ(out.error, Error::None) << what;
        const auto pH = added == 0 ? out.pH : out.newPh;
        ASSERT_TRUE(pH.has_value()) << what;
        EXPECT_NEAR(*pH, static_cast<double>(-std::log10(h)), 1e-6) << what << " added " << added;
        ionic(out, i);
      }
      // pH -> composition, at the pair's pK.
      Request b = r;
      b.acid = b.base = 0;
      b.added = 0;
      b.pH = p.pk[pair - 1];
      const long double h = std::pow(10.0L, -static_cast<long double>(b.pH));
      const long double i =
          activity ? ref.selfConsistent([&](long double) { return h; }) : 0;
      const long double g = activity ? Independent::davies(i) : 1;
      const long double cb = -ref.charges(h, g) + ref.charge(pair - 1) * ref.total;
      const Outcome out = calculate(b);
      ASSERT_EQ(out.error, Error::None) << what;
      ASSERT_TRUE(out.base.has_value()) << what;
      EXPECT_NEAR(*out.base, static_cast<double>(cb), 1e-8) << what << ", pH given";
      ionic(out, i);
    }
  }
}
INSTANTIATE_TEST_SUITE_P(Table, BufferIndependent, testing::ValuesIn(kIndependent),
                         [](const auto& i) { return std::string(i.param.name); });

// Where water fixes the pH, the composition from a pH is the balance's own
// at every total down to a double's normal range: at pH 7 [OH-] - [H+] is
// 0 and pK 4.75 gives 99.441 % base at any total, just off it water's
// excess sets a least total, below which the pH is out of the pair's
// reach. [OH-] - [H+] formed from the rounded [H+] kept no digit of a
// buffer below about 1e-20 mol/L, and a component was shown as 0 below
// about 1e-19 mol/L. The reference writes water's excess from the pH, as
// 2e-7 sinh(ln 10 (pH - 7)), beside Independent's species; an addition of
// a tenth of the total as strong acid is solved by it too.
long double waterExcessAt(long double pH) {
  return 2e-7L * std::sinh(std::log(10.0L) * (pH - 7));
}
TEST(BufferWaterFixesThePh, CompositionIsTheBalancesOwnAtEveryTotal) {
  int mixed = 0, refused = 0;
  for (double pH : {7.0, 6.9999, 7.0001}) {
    for (double total : {1e-6, 1e-8, 1e-10, 1e-12, 1e-16, 1e-20, 1e-25, 1e-30, 1e-100, 1e-300}) {
      for (bool activity : {false, true}) {
        Request r;
        r.substance.ka[0] = std::pow(10.0, -4.75);
        r.activity.enabled = activity;
        r.pH = pH;
        r.total = total;
        r.volume = 1;
        const Independent ref{1, true, 1, {r.substance.ka[0]}, activity, total};
        const long double h = std::pow(10.0L, -static_cast<long double>(pH));
        const long double i = activity ? ref.selfConsistent([&](long double) { return h; }) : 0;
        const long double g = activity ? Independent::davies(i) : 1;
        const long double water = waterExcessAt(pH);
        const long double base = water - ref.speciesCharge(h, g);
        const long double acid = total * ref.fractions(h, g)[0] - water;
        const std::string what = "pH " + testing::PrintToString(pH) + " C " +
                                 testing::PrintToString(total) + (activity ? " with" : " without") +
                                 " activities";
        const Outcome out = calculate(r);
        if (base < 0 || acid < 0) {
          ++refused;
          EXPECT_EQ(out.error, base < 0 ? Error::PhBelowReach : Error::PhAboveReach) << what;
          continue;
        }
        ++mixed;
        ASSERT_EQ(out.error, Error::None) << what;
        EXPECT_NEAR(*out.base / static_cast<double>(base), 1, 1e-9) << what;
        EXPECT_NEAR(*out.acid / static_cast<double>(acid), 1, 1e-9) << what;
        r.added = total / 10;
        const long double q = ref.counterCharge(acid, base, -r.added);
        const long double added =
            activity ? ref.selfConsistent([&](long double gamma) { return ref.hydrogen(q, gamma); })
                     : 0;
        const long double newH = ref.hydrogen(q, activity ? Independent::davies(added) : 1);
        const Outcome more = add(r);
        ASSERT_EQ(more.error, Error::None) << what;
        EXPECT_NEAR(*more.newPh, static_cast<double>(-std::log10(newH)), 1e-6) << what;
      }
    }
  }
  EXPECT_EQ(mixed, 30);
  EXPECT_EQ(refused, 30);
}

}  // namespace

namespace {

// The pH the tab shows, five decimals, read back as a number.
double shown(double pH) {
  char text[64];
  std::snprintf(text, sizeof text, "%.5f", pH);
  return std::strtod(text, nullptr);
}

// The pH shown for one component alone (the pair's weak acid, or its
// conjugated base), typed back with the same total, is within the pair's
// reach and gives that component alone: with activities it was refused as
// unreachable (pK 4.75, 0.1 mol/L of acid alone shows pH 2.86713), the
// bound being tighter than the pH's own last digit. Over random pairs,
// totals and activity settings from a fixed seed.
TEST(BufferReach, PhShownForOneComponentAloneIsReachable) {
  std::mt19937 rng(37);
  std::uniform_real_distribution<double> u(0, 1);
  int checked = 0, snapped = 0;
  for (int i = 0; i < 600; ++i) {
    Request r;
    r.substance = randomSubstance(rng);
    r.activity.enabled = rng() % 2 == 0;
    const double c = std::pow(10.0, -4 + 4 * u(rng));
    const bool acidAlone = rng() % 2 == 0;
    r.acid = acidAlone ? c : 0;
    r.base = acidAlone ? 0 : c;
    r.total = c;
    r.volume = 1;
    const Outcome alone = calculate(r);
    ASSERT_EQ(alone.error, Error::None) << i;
    Request back = r;
    back.acid = back.base = 0;
    back.pH = shown(*alone.pH);
    const Outcome out = calculate(back);
    ASSERT_EQ(out.error, Error::None) << i << " pH " << back.pH;
    // That component alone where the pH's dropped digits put the balance
    // past the bound; within it, the balance's own composition, whose
    // other component is shown however small it is.
    const double other = acidAlone ? *out.base : *out.acid;
    EXPECT_GE(other, 0) << i;
    EXPECT_LT(other, 1e-4 * c) << i;
    EXPECT_DOUBLE_EQ(*out.acid + *out.base, c) << i;
    snapped += other == 0;
    ++checked;
  }
  EXPECT_EQ(checked, 600);
  EXPECT_GT(snapped, 100);
  EXPECT_LT(snapped, 500);
}

struct ReachCase {
  const char* name;
  bool activity;
  double pH;
  Error error;
  double acid, base;  // with Error::None
};
// pK 4.75, C 0.1: the acid alone shows 2.87790 without activities
// (2.8778957) and 2.86713 with them (2.8671344), the base alone 8.87502
// and 8.82153 (8.8215261); beyond half a unit of the last decimal the pH
// is out of reach as before.
constexpr ReachCase kReach[] = {
    {"issue_case_activity", true, 2.86713, Error::None, 0.1, 0},
    {"one_digit_more", true, 2.867134, Error::None, 0.1, 0},
    {"half_unit_inside", true, 2.867139, Error::None, 0.1, 0},
    {"beyond_half_unit", true, 2.86712, Error::PhBelowReach, 0, 0},
    {"plain_shown", false, 2.8779, Error::None, 0.1, 0},
    {"plain_beyond", false, 2.87789, Error::PhBelowReach, 0, 0},
    {"base_activity", true, 8.82153, Error::None, 0, 0.1},
    {"base_activity_beyond", true, 8.82154, Error::PhAboveReach, 0, 0},
    {"base_plain", false, 8.87502, Error::None, 0, 0.1},
    {"base_plain_beyond", false, 8.87503, Error::PhAboveReach, 0, 0},
};
class BufferReachTable : public testing::TestWithParam<ReachCase> {};
TEST_P(BufferReachTable, ShownBoundIsReachedOnlyToItsLastDigit) {
  const auto& p = GetParam();
  Request r;
  r.substance.ka[0] = std::pow(10.0, -4.75);
  r.activity.enabled = p.activity;
  r.total = 0.1;
  r.pH = p.pH;
  r.volume = 1;
  const Outcome out = calculate(r);
  ASSERT_EQ(out.error, p.error);
  if (p.error != Error::None) return;
  // Past the bound, that component alone; within it, the balance's own
  // composition, the other component below the shown digits of the total.
  EXPECT_NEAR(*out.acid, p.acid, 1e-5);
  EXPECT_NEAR(*out.base, p.base, 1e-5);
  EXPECT_EQ(*out.acid + *out.base, 0.1);
}
INSTANTIATE_TEST_SUITE_P(Table, BufferReachTable, testing::ValuesIn(kReach),
                         [](const auto& i) { return std::string(i.param.name); });

// A value the press's path does not compute with is neither read nor
// refused: the amount to add, stock concentrations and a final volume
// without stock volumes to work out, a set ionic strength unticked.
struct UnusedValueCase {
  const char* name;
  double added, acidStock, baseStock, volume, imposed;
  bool imposedTicked;
};
const UnusedValueCase kUnusedValues[] = {
    {"amount_inf", HUGE_VAL, 0, 0, 1, 0, false},
    {"base_stock_inf", 0, 0, HUGE_VAL, 1, 0, false},
    {"volume_inf", 0, 0, 0, HUGE_VAL, 0, false},
    {"acid_stock_negative", 0, -1, 0, 1, 0, false},
    {"volume_negative", 0, 1, 1, -1, 0, false},
    {"imposed_inf_unticked", 0, 0, 0, 1, HUGE_VAL, false},
    {"imposed_inf_ticked_no_activity", 0, 0, 0, 1, HUGE_VAL, true},
};
class BufferUnusedValues : public testing::TestWithParam<UnusedValueCase> {};
TEST_P(BufferUnusedValues, DoNotRefuseTheCompositionsPh) {
  const auto& p = GetParam();
  Request r;
  r.substance.ka[0] = std::pow(10.0, -4.75);
  r.acid = r.base = 0.1;
  r.total = 0.2;
  r.added = p.added;
  r.acidStock = p.acidStock;
  r.baseStock = p.baseStock;
  r.volume = p.volume;
  r.activity.imposed = p.imposedTicked;
  r.activity.imposedValue = p.imposed;
  const Outcome out = calculate(r);
  ASSERT_EQ(out.error, Error::None);
  EXPECT_NEAR(*out.pH, 4.75015, 5e-6);
}
INSTANTIATE_TEST_SUITE_P(Table, BufferUnusedValues, testing::ValuesIn(kUnusedValues),
                         [](const auto& i) { return std::string(i.param.name); });

// Where the path does compute with them, such values are named.
struct NamedValueCase {
  const char* name;
  bool addition;
  double pH, total, acid, base, volume, acidStock, added;
  Error error;
  Quantity quantity;
};
constexpr double kInf = HUGE_VAL;
constexpr double kTiny = 1e-320;  // below the normal range
const NamedValueCase kNamedValues[] = {
    {"amount_inf_add", true, 0, 0.2, 0.1, 0.1, 1, 0, kInf, Error::ValueOutOfRange, Quantity::Added},
    {"amount_tiny_add", true, 0, 0.2, 0.1, 0.1, 1, 0, kTiny, Error::ValueOutOfRange,
     Quantity::Added},
    {"stock_inf_from_ph", false, 5, 0.2, 0, 0, 1, kInf, 0, Error::ValueOutOfRange,
     Quantity::AcidStock},
    {"volume_inf_from_ph", false, 5, 0.2, 0, 0, kInf, 1, 0, Error::ValueOutOfRange,
     Quantity::Volume},
    {"total_inf", false, 0, kInf, 1e308, 1e308, 1, 0, 0, Error::ValueOutOfRange, Quantity::Total},
    {"acid_tiny", false, 0, 0.1 + kTiny, kTiny, 0.1, 1, 0, 0, Error::ValueOutOfRange,
     Quantity::Acid},
    {"ph_600", false, 600, 0.1, 0, 0, 1, 0, 0, Error::ValueOutOfRange, Quantity::Ph},
    {"volume_negative_from_ph", false, 5, 0.2, 0, 0, -1, 1, 0, Error::NegativeVolume,
     Quantity::None},
};
class BufferNamedValues : public testing::TestWithParam<NamedValueCase> {};
TEST_P(BufferNamedValues, AreRefusedByName) {
  const auto& p = GetParam();
  Request r;
  r.substance.ka[0] = std::pow(10.0, -4.75);
  r.pH = p.pH;
  r.total = p.total;
  r.acid = p.acid;
  r.base = p.base;
  r.volume = p.volume;
  r.acidStock = p.acidStock;
  r.added = p.added;
  const Outcome out = p.addition ? add(r) : calculate(r);
  EXPECT_EQ(out.error, p.error);
  EXPECT_EQ(out.outOfRange, p.quantity);
  EXPECT_FALSE(out.pH || out.acid || out.newPh || out.capacity);
}
INSTANTIATE_TEST_SUITE_P(Table, BufferNamedValues, testing::ValuesIn(kNamedValues),
                         [](const auto& i) { return std::string(i.param.name); });

// Every composition whose results fit a double is computed: "Final" 1e307
// and 1e308 was refused while 1e308 and 1e307 computed (the balance's
// polynomial passed a double on its walk down). The pH is that of the
// pair's ratio, pK + log10(Cb/Ca), to the shown digits.
TEST(BufferHuge, CompositionsNearTheTopOfADouble) {
  const double pK = 4.75;
  for (const auto& [ca, cb] :
       {std::pair{1e307, 1e308}, std::pair{1e308, 1e307}, std::pair{5e307, 1e308},
        std::pair{1e300, 1e308}, std::pair{1e308, 1e300}, std::pair{8e307, 8e307}}) {
    Request r;
    r.substance.ka[0] = std::pow(10.0, -pK);
    r.acid = ca;
    r.base = cb;
    r.total = ca + cb;
    r.volume = 1;
    const Outcome out = calculate(r);
    ASSERT_EQ(out.error, Error::None) << ca << " " << cb;
    EXPECT_NEAR(*out.pH, pK + std::log10(cb / ca), 5e-6) << ca << " " << cb;
    EXPECT_TRUE(std::isfinite(out.capacity->beta));
  }
}

// Stocks mixed: a concentration or volume beyond a double's range is
// named, and a stock times its volume that passes a double while the
// mixture's concentration does not is computed.
TEST(BufferHuge, StocksMixed) {
  const Mixture big = mixStocks(1e300, 1e10, 1, 1e10);
  EXPECT_EQ(big.error, Error::None);
  EXPECT_DOUBLE_EQ(big.acid, 5e299);
  EXPECT_EQ(mixStocks(kInf, 1, 1, 1).outOfRange, Quantity::AcidStock);
  EXPECT_EQ(mixStocks(1, 1, 1, kTiny).outOfRange, Quantity::BaseStockVolume);
  EXPECT_EQ(mixStocks(1e-300, 1e-10, 1, 1).outOfRange, Quantity::Acid);
  EXPECT_EQ(mixStocks(1, 1e308, 1, 1e308).outOfRange, Quantity::Volume);
}

}  // namespace

namespace {

// The composition from a pH is the charge balance's own; one component
// alone is shown only where the balance gives it within the pH's last
// shown digit and the other is below the last digit shown of the total.
// Where water fixes the pH (pK 4.75 at pH 7 and 1e-10 mol/L) the tab
// snapped to either component alone, though the balance gives 99.4 %
// base. Over random pK, totals from 1e-16 to 1 mol/L and pH around the
// pair and around 7, against the file's independent buffer in long
// double: a monoprotic acid of constant `k`.
Independent pairOf(long double total, long double k) {
  return {1, true, 1, {k}, false, total};
}
long double baseAt(long double total, long double pH, long double k) {
  return waterExcessAt(pH) - pairOf(total, k).speciesCharge(std::pow(10.0L, -pH), 1);
}
long double phOf(long double total, long double counterIon, long double k) {
  return -std::log10(pairOf(total, k).hydrogen(counterIon, 1));
}

TEST(BufferCompositionFromPh, IsTheBalancesOwnOrAComponentWithinTheShownDigits) {
  std::mt19937 rng(43);
  std::uniform_real_distribution<double> u(0, 1);
  int alone = 0, mixed = 0, refused = 0;
  for (int i = 0; i < 3000; ++i) {
    const double pK = 2 + 10 * u(rng);
    const double total = std::pow(10.0, -16 * u(rng));
    const long double k = std::pow(10.0L, static_cast<long double>(-pK));
    // Near the pair, near 7, or at the pH shown for one component alone.
    double pH = 0;
    switch (i % 3) {
      case 0:
        pH = pK - 3 + 6 * u(rng);
        break;
      case 1:
        pH = 6.9 + 0.2 * u(rng);
        break;
      default:
        pH = std::round(static_cast<double>(phOf(total, i % 2 ? total : 0, k)) * 1e5) / 1e5;
    }
    Request r;
    r.substance.ka[0] = static_cast<double>(k);
    r.pH = pH;
    r.total = total;
    r.volume = 1;
    const Outcome out = calculate(r);
    const long double base = baseAt(total, pH, k);
    const long double half = total >= 0.01 && total <= 100
                                 ? 5e-4L
                                 : 5e-4L * std::pow(10.0L, std::floor(std::log10(total)));
    // The balance's terms: the buffer's, and water's excess, 0 at pH 7.
    const long double terms = total + std::fabs(waterExcessAt(pH));
    const std::string what = "pK " + std::to_string(pK) + " C " + std::to_string(total) +
                             " pH " + std::to_string(pH);
    const auto withinShownPh = [&](long double counterIon) {
      return std::fabs(pH - phOf(total, counterIon, k)) <= 0.5e-5L * (1 + 1e-6L);
    };
    // A component within the rounding of the balance's terms has no digit known.
    const long double rounding = 1e-13L * terms;
    if (out.error == Error::PhBelowReach || out.error == Error::PhAboveReach) {
      ++refused;
      const bool below = out.error == Error::PhBelowReach;
      EXPECT_TRUE(below ? base < -rounding : base > total + rounding) << what;
      EXPECT_FALSE(below ? base < half && withinShownPh(0)
                         : total - base < half && withinShownPh(total))
          << what;
      continue;
    }
    ASSERT_EQ(out.error, Error::None) << what;
    if (*out.base == 0 || *out.acid == 0) {
      ++alone;
      const bool acid = *out.base == 0;
      const long double other = acid ? base : total - base;
      EXPECT_TRUE(std::fabs(other) <= rounding ||
                  (other < half && withinShownPh(acid ? 0 : total)))
          << what << " base " << static_cast<double>(base);
      continue;
    }
    ++mixed;
    EXPECT_NEAR(*out.base, static_cast<double>(base), static_cast<double>(1e-9L * terms)) << what;
  }
  EXPECT_GT(alone, 300);
  EXPECT_GT(mixed, 300);
  EXPECT_GT(refused, 100);
}

}  // namespace

namespace {

// A composition from a pH shows one component alone only where the other
// is below the last digit its box can show: the exponent form shows every
// amount a double holds in its normal range, so within the pair's reach
// the balance's composition is shown as it is. A dilute buffer at an
// ampholyte's pH snapped to one component where the other was below the
// last digit of the total (tetraprotic pK 2, 4, 6, 8, pH 7, 1e-8 mol/L:
// 0 / 1e-8 where the balance gives 1.667e-12 / 9.998e-09, and Add was
// refused). Every pair of every type, acid and base buffers, totals from
// 1e-300 to 2 mol/L, pH across each pair's reach, with and without
// activities, against the file's independent buffer (Davies defaults).
struct PairSweepCase {
  int steps;
  bool acid;
  std::array<double, 4> pk;  // the rows, as the conjugate acid's
};
constexpr PairSweepCase kPairSweep[] = {
    {1, true, {4.75}},         {2, true, {4, 8}},         {3, true, {3, 6, 9}},
    {4, true, {2, 4, 6, 8}},   {1, false, {9.25}},        {2, false, {5, 9}},
    {3, false, {3, 6.5, 10}},  {4, false, {2.5, 4.5, 6.5, 8.5}},
};

TEST(BufferCompositionFromPh, EveryPairAtEveryTotalIsTheBalancesOwn) {
  int mixed = 0, small = 0, refused = 0;
  const double totals[] = {1e-300, 1e-100, 1e-30, 1e-12, 1e-8, 1e-7, 1e-5, 1e-2, 0.5, 2};
  for (const PairSweepCase& p : kPairSweep) {
    for (int pair = 1; pair <= p.steps; ++pair) {
      for (bool activity : {false, true}) {
        for (double total : totals) {
          Independent ref{p.steps, p.acid, pair, {}, activity, total};
          Request r = pairRequest(p.steps, p.acid, pair, p.pk.data(), ref);
          r.activity.enabled = activity;
          r.total = total;
          r.volume = 1;
          // The pair's reach at this total: its weak acid alone and its
          // conjugated base alone.
          const auto alonePh = [&](long double acid, long double base) {
            const long double q = ref.counterCharge(acid, base, 0);
            const long double i =
                activity ? ref.selfConsistent([&](long double g) { return ref.hydrogen(q, g); })
                         : 0;
            return -std::log10(ref.hydrogen(q, activity ? Independent::davies(i) : 1));
          };
          const long double lowPh = alonePh(total, 0);
          const long double highPh = alonePh(0, total);
          std::vector<double> pHs = {7, static_cast<double>(p.pk[pair - 1])};
          for (long double t : {-0.2L, 0.001L, 0.1L, 0.5L, 0.9L, 0.999L, 1.2L})
            pHs.push_back(static_cast<double>(lowPh + t * (highPh - lowPh)));
          for (double pH : pHs) {
            r.pH = pH;
            const long double h = std::pow(10.0L, -static_cast<long double>(pH));
            const long double i =
                activity ? ref.selfConsistent([&](long double) { return h; }) : 0;
            const long double g = activity ? Independent::davies(i) : 1;
            const long double water = waterExcessAt(pH);
            const long double base =
                water - ref.speciesCharge(h, g) + ref.charge(pair - 1) * ref.total;
            const long double acid = total - base;
            const std::string what =
                std::to_string(p.steps) + (p.acid ? " acid" : " base") + " pair " +
                std::to_string(pair) + " C " + testing::PrintToString(total) + " pH " +
                testing::PrintToString(pH) + (activity ? " with" : " without") + " activities";
            const Outcome out = calculate(r);
            // Clear of the bounds by more than the rounding of the pH's own
            // digits and of the balance's terms.
            const long double margin = 1e-6L * total;
            if (base < -margin || acid < -margin) {
              if (out.error == Error::None) {
                // Only a pH that shows as a component's own.
                EXPECT_TRUE(std::fabs(pH - static_cast<double>(base < 0 ? lowPh : highPh)) < 1e-5)
                    << what;
                continue;
              }
              ++refused;
              EXPECT_EQ(out.error, base < 0 ? Error::PhBelowReach : Error::PhAboveReach) << what;
              continue;
            }
            if (base < margin || acid < margin) continue;
            ++mixed;
            ASSERT_EQ(out.error, Error::None) << what;
            const long double tolerance = (activity ? 1e-7L : 1e-10L) * total;
            EXPECT_NEAR(*out.base, static_cast<double>(base), static_cast<double>(tolerance))
                << what;
            EXPECT_NEAR(*out.acid, static_cast<double>(acid), static_cast<double>(tolerance))
                << what;
            // The smaller component to the four digits its box shows.
            const long double least = std::min(base, acid);
            if (least < 1e-2L * total && tolerance < 1e-5L * least) {
              ++small;
              const double shownLeast = std::min(*out.base, *out.acid);
              EXPECT_NEAR(shownLeast / static_cast<double>(least), 1, 1e-4) << what;
            }
          }
        }
      }
    }
  }
  EXPECT_GT(mixed, 1000);
  EXPECT_GT(small, 50);
  EXPECT_GT(refused, 100);
}

// The case that showed one component alone, at totals down to 1e-307
// mol/L: the balance's 1.667e-4 of the total as H2A2- beside HA3-.
TEST(BufferCompositionFromPh, DiluteAmpholyteKeepsItsSmallComponent) {
  for (double total : {1e-8, 1e-12, 1e-100, 1e-307}) {
    Request r;
    r.substance.steps = 4;
    r.substance.pair = 3;
    r.substance.ka = {1e-2, 1e-4, 1e-6, 1e-8};
    r.total = total;
    r.pH = 7;
    r.volume = 1;
    const Outcome out = calculate(r);
    ASSERT_EQ(out.error, Error::None) << total;
    EXPECT_NEAR(*out.acid / total, 1.66655e-4, 1e-9) << total;
    EXPECT_NEAR(*out.base / total, 0.9998, 0.00005) << total;
  }
}

}  // namespace

namespace {

// A final volume below zero is named on the way from a pH whether or not
// the stocks are known: without them the room test took it for too
// little room.
TEST(BufferVolumes, NegativeFinalVolumeIsNamedWithOrWithoutStocks) {
  for (const bool stocks : {false, true})
    for (const bool addition : {false, true}) {
      Request r = monoprotic();
      r.volume = -1;
      if (!stocks) r.acidStock = r.baseStock = 0;
      r.added = 0.01;
      const Outcome out = addition ? add(r) : calculate(r);
      EXPECT_EQ(out.error, Error::NegativeVolume) << stocks << addition;
      EXPECT_FALSE(out.acid || out.acidVolume || out.capacity || out.newPh);
    }
}

// Whether the stocks fit the final volume is decided on the share of it
// each takes (its concentration over the stock's), so that volumes and
// stocks at any magnitude a double holds give the same answer as modest
// ones: stocks of 1e308 M in 1e308 L were refused as too dilute, the
// product C V overflowing before the division. Random magnitudes from a
// fixed seed, judged by the shares written out here.
TEST(BufferVolumes, SharesDecideAtEveryMagnitude) {
  std::mt19937 rng(64);
  std::uniform_int_distribution<int> power(-300, 300);
  std::uniform_real_distribution<double> unit(0.05, 1.0);
  const double k = std::pow(10.0, -4.75), h = 1e-5;
  const double total = 0.2;
  const double cb = total * k / (k + h) + 1e-14 / h - h, ca = total - cb;
  int fitted = 0, refused = 0;
  for (int i = 0; i < 2000; ++i) {
    // A share of the volume for each stock, sometimes past all of it.
    const double acidShare = unit(rng) * (rng() % 4 == 0 ? 2.5 : 0.6);
    const double baseShare = unit(rng) * (rng() % 4 == 0 ? 2.5 : 0.4);
    const int v = power(rng);
    Request r = monoprotic();
    r.volume = std::pow(10.0, v);
    r.acidStock = ca / acidShare;
    r.baseStock = cb / baseShare;
    const bool acidAlone = acidShare > 1, baseAlone = baseShare > 1;
    Error expected = Error::None;
    if (acidShare + baseShare > 1)
      expected = acidAlone == baseAlone ? Error::StocksTooDilute
                 : acidAlone            ? Error::AcidStockTooDilute
                                        : Error::BaseStockTooDilute;
    if (std::fabs(acidShare + baseShare - 1) < 1e-6) continue;
    const Outcome out = rng() % 2 ? add(r) : calculate(r);
    ASSERT_EQ(out.error, expected) << v << " " << acidShare << " " << baseShare;
    if (expected != Error::None) {
      ++refused;
      continue;
    }
    ++fitted;
    ASSERT_TRUE(out.acidVolume && out.baseVolume);
    EXPECT_NEAR(*out.acidVolume / r.volume, ca / r.acidStock, 1e-12) << v;
    EXPECT_NEAR(*out.baseVolume / r.volume, cb / r.baseStock, 1e-12) << v;
  }
  EXPECT_GT(fitted, 500);
  EXPECT_GT(refused, 200);
  // The magnitudes: 1e308 M stocks in 1e308 L, 10 L each.
  Request r = monoprotic();
  r.pH = 4.75;
  r.total = 20;
  r.volume = 1e308;
  r.acidStock = r.baseStock = 1e308;
  const Outcome out = calculate(r);
  ASSERT_EQ(out.error, Error::None);
  EXPECT_NEAR(*out.acidVolume, 10, 1e-3);
  EXPECT_NEAR(*out.baseVolume, 10, 1e-3);
}

}  // namespace
