// A species written on both sides of a reaction (a catalyst, an excess):
// it is named, left out, and the reaction without it balanced if it can
// be. Checked against the exact null space of the reaction without it,
// from formulas read here.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "balance/balance_text.h"
#include "balance/coefficients.h"
#include "balance/reaction_entry.h"
#include "exact_balance.h"
#include "species_from_text.h"

namespace {

using namespace ionvestra::balance;
using testing_support::fromReaction;

// ---- the reference: atoms counted and the null space taken apart -------

using Atoms = std::map<std::string, long long>;

// Symbols, counts and one level of parentheses: all the formulas below.
Atoms atomsOf(const std::string& formula) {
  Atoms atoms;
  Atoms group;
  bool inGroup = false;
  std::size_t i = 0;
  const auto number = [&] {
    long long n = 0;
    bool any = false;
    while (i < formula.size() && std::isdigit(static_cast<unsigned char>(formula[i]))) {
      n = n * 10 + (formula[i++] - '0');
      any = true;
    }
    return any ? n : 1;
  };
  while (i < formula.size()) {
    const char c = formula[i];
    if (c == '(') {
      inGroup = true;
      group.clear();
      ++i;
    } else if (c == ')') {
      ++i;
      const long long times = number();
      for (const auto& [symbol, n] : group) atoms[symbol] += n * times;
      inGroup = false;
    } else {
      std::string symbol(1, c);
      ++i;
      while (i < formula.size() && std::islower(static_cast<unsigned char>(formula[i])))
        symbol += formula[i++];
      (inGroup ? group : atoms)[symbol] += number();
    }
  }
  return atoms;
}

// The one balance of reactants = products in smallest whole numbers, all
// positive; nothing when the null space of the element table is not one
// line of positive coefficients.
std::optional<std::vector<long long>> exactBalance(const std::vector<std::string>& reactants,
                                                   const std::vector<std::string>& products) {
  const auto compositions = [](const std::vector<std::string>& formulas) {
    std::vector<testing_support::Composition> out;
    for (const auto& f : formulas) {
      testing_support::Composition c;
      for (const auto& [symbol, n] : atomsOf(f)) c[symbol] = {n, 1};
      out.push_back(c);
    }
    return out;
  };
  auto coef = testing_support::exactCoefficients(compositions(reactants), compositions(products));
  if (coef.empty()) return std::nullopt;
  return coef;
}

// ---- the program's side ------------------------------------------------

struct Written {
  std::vector<std::string> reactants;
  std::vector<std::string> products;
  std::string line() const {
    std::string text;
    for (std::size_t i = 0; i < reactants.size(); ++i) text += (i ? "+" : "") + reactants[i];
    text += "=";
    for (std::size_t i = 0; i < products.size(); ++i) text += (i ? "+" : "") + products[i];
    return text;
  }
};

std::optional<BothSides> program(const Written& w) {
  const auto in = fromReaction(w.line());
  EXPECT_EQ(checkReaction(in.species).error, Message::None) << w.line();
  std::array<std::string, slotCount> formulas;
  const SplitReaction split = splitReaction(w.line());
  for (int s = 0; s < slotCount; ++s) formulas[s] = split.pieces[s];
  return balanceOfBothSides(in.species, formulas);
}

// Each written species a catalyst `extra` is put among, at a random place
// on each side.
Written withCatalyst(Written w, const std::string& extra, std::mt19937& rng) {
  w.reactants.insert(w.reactants.begin() + static_cast<long>(rng() % (w.reactants.size() + 1)),
                     extra);
  w.products.insert(w.products.begin() + static_cast<long>(rng() % (w.products.size() + 1)), extra);
  return w;
}

const Written kReactions[] = {
    {{"H2", "O2"}, {"H2O"}},
    {{"H2O2"}, {"H2O", "O2"}},
    {{"CH4", "O2"}, {"CO2", "H2O"}},
    {{"Fe", "O2"}, {"Fe2O3"}},
    {{"KClO3"}, {"KCl", "O2"}},
    {{"C3H8", "O2"}, {"CO2", "H2O"}},
    {{"NaOH", "HCl"}, {"NaCl", "H2O"}},
    {{"Al", "HCl"}, {"AlCl3", "H2"}},
    {{"N2", "H2"}, {"NH3"}},
    {{"C6H12O6", "O2"}, {"CO2", "H2O"}},
    {{"Cu", "HNO3"}, {"Cu(NO3)2", "NO", "H2O"}},
    {{"SO2", "O2"}, {"SO3"}},
    {{"C2H5OH"}, {"C2H4", "H2O"}},
    {{"CH3COOH", "C2H5OH"}, {"CH3COOC2H5", "H2O"}},
    // Without the catalyst these have no one balance.
    {{"CO", "C"}, {"CO2"}},
    {{"H2", "O2"}, {"H2O", "H2O2"}},
};
const char* const kCatalysts[] = {"MnO2", "Pt", "V2O5", "Ni", "Pd", "Fe2O3", "Cu2O", "ZnO"};

bool writes(const Written& w, const std::string& formula) {
  for (const auto* side : {&w.reactants, &w.products})
    for (const auto& f : *side)
      if (f == formula) return true;
  return false;
}

// Random reactions from a fixed seed with one or two catalysts: the
// catalysts are named, their places hold 0, and every other species its
// coefficient of the exact balance of the reaction without them, or no
// balance is shown where that reaction has no one balance.
TEST(BothSides, CatalystsLeftOutAndTheRestBalancedExactly) {
  std::mt19937 rng(60);
  int balanced = 0;
  int unbalanced = 0;
  for (int trial = 0; trial < 400; ++trial) {
    const Written& base = kReactions[rng() % std::size(kReactions)];
    Written w = base;
    std::vector<std::string> added;
    const std::size_t count = 1 + rng() % 2;
    while (added.size() < count) {
      const std::string extra = kCatalysts[rng() % std::size(kCatalysts)];
      if (writes(w, extra)) continue;
      w = withCatalyst(w, extra, rng);
      added.push_back(extra);
    }
    const std::string where = w.line();
    const auto got = program(w);
    ASSERT_TRUE(got.has_value()) << where;
    // Named by their reactant places, in reactant order.
    std::vector<std::string> named;
    for (const int s : got->named) named.push_back(w.reactants[static_cast<std::size_t>(s)]);
    std::vector<std::string> expectedNames;
    for (const auto& f : w.reactants)
      if (std::find(added.begin(), added.end(), f) != added.end()) expectedNames.push_back(f);
    EXPECT_EQ(named, expectedNames) << where;

    const auto exact = exactBalance(base.reactants, base.products);
    ASSERT_EQ(got->balance.has_value(), exact.has_value()) << where;
    if (!exact) {
      ++unbalanced;
      continue;
    }
    ++balanced;
    std::size_t next = 0;  // the base species in order
    for (int side = 0; side < 2; ++side) {
      const auto& species = side == 0 ? w.reactants : w.products;
      for (std::size_t i = 0; i < species.size(); ++i) {
        const int slot = (side == 0 ? 0 : firstProduct) + static_cast<int>(i);
        const bool left = std::find(added.begin(), added.end(), species[i]) != added.end();
        const long long expected = left ? 0 : (*exact)[next++];
        EXPECT_EQ(got->balance->coef[static_cast<std::size_t>(slot)], expected)
            << where << " slot " << slot;
      }
    }
  }
  EXPECT_GT(balanced, 300);
  EXPECT_GT(unbalanced, 10);
}

// A reaction with no species on both sides is not this case at all.
TEST(BothSides, NoneWhereNoSpeciesIsRepeated) {
  for (const Written& w : kReactions) EXPECT_FALSE(program(w).has_value()) << w.line();
}

// The message names the species and says what became of the balance.
struct TextCase {
  const char* name;
  const char* reaction;
  const char* english;
  const char* italian;
};
const TextCase kTexts[] = {
    {"catalyst", "H2O2+MnO2=H2O+O2+MnO2",
     "MnO2 stands on both sides of the reaction. A catalyst or an excess is left out of a "
     "balance: the coefficients shown balance the reaction without it",
     "MnO2 sta da entrambe le parti della reazione. Un catalizzatore o un eccesso resta fuori "
     "dal bilanciamento: i coefficienti mostrati bilanciano la reazione senza di essa"},
    // Without the excess oxygen, oxygen stands among the products only.
    {"excess_without_balance", "H2+O2=H2O+O2",
     "O2 stands on both sides of the reaction. A catalyst or an excess is left out of a "
     "balance: the reaction without it has no balance",
     "O2 sta da entrambe le parti della reazione. Un catalizzatore o un eccesso resta fuori "
     "dal bilanciamento: la reazione senza di essa non si può bilanciare"},
    {"two_catalysts", "SO2+Pt+O2+V2O5=V2O5+SO3+Pt",
     "Pt and V2O5 stand on both sides of the reaction. A catalyst or an excess is left out of "
     "a balance: the coefficients shown balance the reaction without them",
     "Pt e V2O5 stanno da entrambe le parti della reazione. Un catalizzatore o un eccesso "
     "resta fuori dal bilanciamento: i coefficienti mostrati bilanciano la reazione senza di "
     "esse"},
};
class BothSidesText : public testing::TestWithParam<TextCase> {};
TEST_P(BothSidesText, NamesTheSpeciesInBothLanguages) {
  const TextCase& c = GetParam();
  const auto in = fromReaction(c.reaction);
  const SplitReaction split = splitReaction(c.reaction);
  std::array<std::string, slotCount> formulas;
  for (int s = 0; s < slotCount; ++s) formulas[s] = split.pieces[s];
  const auto got = balanceOfBothSides(in.species, formulas);
  ASSERT_TRUE(got.has_value());
  std::vector<std::string> names;
  for (const int s : got->named) names.push_back(formulas[s]);
  EXPECT_EQ(bothSidesText(names, true, got->balance.has_value()), c.english);
  EXPECT_EQ(bothSidesText(names, false, got->balance.has_value()), c.italian);
}
INSTANTIATE_TEST_SUITE_P(Table, BothSidesText, testing::ValuesIn(kTexts),
                         [](const auto& i) { return std::string(i.param.name); });

}  // namespace
