// The Solubility tab's results with activities against the calculation as
// it stood before its searches were closed by regula falsi (kept whole in
// solubility_before.cpp): random salts of every type, with the anion's
// hydrolysis and without, the ionic strength computed or set, a pH set,
// and Davies constants varied, from a fixed seed. Every shown digit of S,
// the pH and the ionic strength, and every message, is the same.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "solubility/solubility.h"
#include "solubility_before.h"
#include "support/printed.h"

namespace {

using namespace ionvestra::solubility;

std::string shown(double value) {
  return printed(std::string(resultPattern(value)) == "0.00000" ? "%.5f" : "%.4e", value);
}

enum class Path { Computed, Hydrolysis, SetPh, SetIonicStrength };

class SolubilitySearch : public testing::TestWithParam<Path> {};

TEST_P(SolubilitySearch, ShowsTheDigitsOfTheCalculationBefore) {
  const Path path = GetParam();
  std::mt19937 rng(53 + static_cast<unsigned>(path));
  std::uniform_real_distribution<double> u(0, 1);
  int shownResults = 0;
  for (int i = 0; i < 1000; ++i) {
    Input in;
    in.cationCharge = 1 + static_cast<int>(rng() % 3);
    in.anion = static_cast<Anion>(rng() % 4);
    in.ksp = std::pow(10.0, -(2 + 48 * u(rng)));
    double pk = 1 + 4 * u(rng);
    for (int j = 0; j < 3; ++j, pk += 1 + 4 * u(rng)) in.ka[j] = std::pow(10.0, -pk);
    in.ionicStrength = true;
    if (rng() % 2 == 0) in.davies = {0.3 + 0.5 * u(rng), 0.5 + 1.5 * u(rng), 0.1 + 0.3 * u(rng)};
    in.hydrolysis = path != Path::Computed;
    if (path == Path::SetPh) {
      in.setPh = true;
      in.pH = 1 + 12 * u(rng);
    }
    if (path == Path::SetIonicStrength) {
      in.setIonicStrength = true;
      in.imposedIonicStrength = std::pow(10.0, -6 + 6 * u(rng));
    }
    const Result now = solve(in);
    const Result before = solubility_before::solve(in);
    const std::string where = "case " + std::to_string(i);
    ASSERT_EQ(now.error, before.error) << where;
    if (now.error != Error::None) continue;
    EXPECT_EQ(shown(now.solubility), shown(before.solubility)) << where;
    EXPECT_EQ(printed("%.5f", now.pH), printed("%.5f", before.pH)) << where;
    ASSERT_EQ(now.ionicStrength.has_value(), before.ionicStrength.has_value()) << where;
    if (now.ionicStrength) {
      EXPECT_EQ(shown(*now.ionicStrength), shown(*before.ionicStrength)) << where;
    }
    ++shownResults;
  }
  EXPECT_GT(shownResults, 500);
}
std::string pathName(const testing::TestParamInfo<Path>& info) {
  const char* names[] = {"computed", "hydrolysis", "set_pH", "set_ionic_strength"};
  return names[static_cast<int>(info.param)];
}
INSTANTIATE_TEST_SUITE_P(Paths, SolubilitySearch,
                         testing::Values(Path::Computed, Path::Hydrolysis, Path::SetPh,
                                         Path::SetIonicStrength),
                         pathName);

}  // namespace
