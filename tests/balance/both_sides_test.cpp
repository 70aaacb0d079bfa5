// A species written on both sides of a reaction (a catalyst, an excess, a
// species that also takes part) is one species with a net amount: the
// reaction is balanced with it taken once, its net amount shown on the
// side where it is positive and 0 on the other. One written twice on one
// side is one species too, its whole amount on its first place. A species
// is its formula as written: isomers, the same atoms in another structure,
// are two. Checked against the exact null space of the reaction so read,
// from formulas read here and told apart as written, through the linear
// path and the brute-force search.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <cmath>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "balance/balance_text.h"
#include "balance/brute_force.h"
#include "balance/coefficients.h"
#include "exact_balance.h"
#include "species_from_text.h"

namespace {

using namespace ionvestra::balance;
using testing_support::Composition;
using testing_support::fromReaction;

// ---- the reference: atoms counted and the null space taken apart -------

// Symbols, counts and one level of parentheses: all the formulas below
// but the hydrates (atomsOf).
Composition partAtoms(const std::string& formula) {
  std::map<std::string, long long> atoms;
  std::map<std::string, long long> group;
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
  Composition out;
  for (const auto& [symbol, n] : atoms) out[symbol] = {n, 1};
  return out;
}

// A hydrate's parts after its dots, each with its leading count.
Composition atomsOf(const std::string& formula) {
  Composition out;
  std::size_t start = 0;
  for (bool first = true; start <= formula.size(); first = false) {
    const std::size_t dot = std::min(formula.find('.', start), formula.size());
    std::string part = formula.substr(start, dot - start);
    long long times = 1;
    if (!first && !part.empty() && std::isdigit(static_cast<unsigned char>(part[0]))) {
      times = part[0] - '0';
      part = part.substr(1);
    }
    for (const auto& [symbol, n] : partAtoms(part))
      out[symbol] = testing_support::Rational{out[symbol].num + n.num * times, 1};
    start = dot + 1;
  }
  return out;
}

Composition negated(Composition c) {
  for (auto& [symbol, count] : c) count = testing_support::Rational{0, 1} - count;
  return c;
}

// A reaction as written: each place holds a formula, in the reference's
// plain spelling, and the text the user typed for it.
struct Place {
  std::string formula;
  std::string typed;
};
struct Written {
  std::vector<Place> reactants;
  std::vector<Place> products;
  [[nodiscard]] std::string line() const {
    std::string text;
    for (std::size_t i = 0; i < reactants.size(); ++i) text += (i ? "+" : "") + reactants[i].typed;
    text += "=";
    for (std::size_t i = 0; i < products.size(); ++i) text += (i ? "+" : "") + products[i].typed;
    return text;
  }
  [[nodiscard]] std::vector<const Place*> bySlot() const {
    std::vector<const Place*> out(slotCount, nullptr);
    for (std::size_t i = 0; i < reactants.size(); ++i) out[i] = &reactants[i];
    for (std::size_t i = 0; i < products.size(); ++i) out[firstProduct + i] = &products[i];
    return out;
  }
};

// What the reaction read with each repeated formula once must show, slot
// by slot: nothing when that reaction has no one balance with every
// formula written on one side only above 0.
std::optional<std::array<long long, slotCount>> expectedShown(const Written& w) {
  const auto places = w.bySlot();
  // Columns: each formula once; a repeated one counted as a reactant.
  std::vector<std::string> formulas;
  std::vector<std::vector<int>> slotsOf;
  for (int s = 0; s < slotCount; ++s) {
    if (!places[s]) continue;
    const auto at = std::find(formulas.begin(), formulas.end(), places[s]->formula);
    if (at == formulas.end()) {
      formulas.push_back(places[s]->formula);
      slotsOf.push_back({s});
    } else {
      slotsOf[static_cast<std::size_t>(at - formulas.begin())].push_back(s);
    }
  }
  std::vector<Composition> columns;
  for (std::size_t f = 0; f < formulas.size(); ++f) {
    const bool reactant = slotsOf[f].front() < firstProduct;
    columns.push_back(reactant ? atomsOf(formulas[f]) : negated(atomsOf(formulas[f])));
  }
  std::vector<long long> line = testing_support::exactNullLine(columns);
  if (line.empty()) return std::nullopt;
  const auto repeated = [&](std::size_t f) {
    const auto& slots = slotsOf[f];
    return slots.front() < firstProduct && slots.back() >= firstProduct;
  };
  // Oriented so that the formulas written once are positive.
  for (std::size_t f = 0; f < formulas.size(); ++f) {
    if (repeated(f) || line[f] == 0) continue;
    if (line[f] < 0)
      for (long long& v : line) v = -v;
    break;
  }
  std::array<long long, slotCount> shown{};
  for (std::size_t f = 0; f < formulas.size(); ++f) {
    if (!repeated(f)) {
      if (line[f] <= 0) return std::nullopt;
      shown[static_cast<std::size_t>(slotsOf[f].front())] = line[f];
      continue;
    }
    // On the first place of the side where it is positive.
    for (const int s : slotsOf[f]) {
      if (line[f] != 0 && (s < firstProduct) == (line[f] > 0)) {
        shown[static_cast<std::size_t>(s)] = line[f] > 0 ? line[f] : -line[f];
        break;
      }
    }
  }
  return shown;
}

// ---- random reactions with species written on both sides ---------------

const std::vector<std::vector<std::string>> kReactions[] = {
    {{"H2", "O2"}, {"H2O"}},
    {{"H2O2"}, {"H2O", "O2"}},
    {{"CH4", "O2"}, {"CO2", "H2O"}},
    {{"Fe", "O2"}, {"Fe2O3"}},
    {{"KClO3"}, {"KCl", "O2"}},
    {{"C3H8", "O2"}, {"CO2", "H2O"}},
    {{"NaOH", "HCl"}, {"NaCl", "H2O"}},
    {{"Al", "HCl"}, {"AlCl3", "H2"}},
    {{"N2", "H2"}, {"NH3"}},
    {{"Cu", "HNO3"}, {"Cu(NO3)2", "NO", "H2O"}},
    {{"SO2", "O2"}, {"SO3"}},
    {{"FeCl3", "H2O"}, {"Fe(OH)3", "HCl"}},
    {{"Zn", "HCl"}, {"ZnCl2", "H2"}},
    {{"Al4C3", "H2O"}, {"Al(OH)3", "CH4"}},
    {{"KMnO4", "HCl"}, {"KCl", "MnCl2", "H2O", "Cl2"}},
    {{"CaCO3", "HCl"}, {"CaCl2", "CO2", "H2O"}},
    // Species with isomers, and a hydrate.
    {{"C2H5OH", "O2"}, {"CO2", "H2O"}},
    {{"CH3COOH", "NaOH"}, {"CH3COONa", "H2O"}},
    {{"CH3CH2CH2CH3", "O2"}, {"CO2", "H2O"}},
    {{"CH3COCH3", "O2"}, {"CO2", "H2O"}},
    {{"NH4OCN", "HCl"}, {"NH4Cl", "HOCN"}},
    {{"CuSO4.5H2O"}, {"CuSO4", "H2O"}},
    // These have no one balance without a species on both sides.
    {{"CO", "C"}, {"CO2"}},
    {{"H2", "O2"}, {"H2O", "H2O2"}},
};
// Isomers: the same atoms in another structure, so another species.
struct Isomers {
  const char* one;
  const char* other;
};
const Isomers kIsomers[] = {
    {"CH3CH2CH2CH3", "CH3CH(CH3)CH3"},        // butane, isobutane
    {"CH3CH2CH2CH2CH3", "CH3C(CH3)2CH3"},     // pentane, neopentane
    {"CH3CH2CH2CH2CH3", "CH3CH(CH3)CH2CH3"},  // pentane, isopentane
    {"C2H5OH", "CH3OCH3"},                    // ethanol, dimethyl ether
    {"CH3CH2CH2OH", "CH3OCH2CH3"},            // propanol, methyl ethyl ether
    {"CH3CH2CH2CH2OH", "C2H5OC2H5"},          // butanol, diethyl ether
    {"HCOOCH3", "CH3COOH"},                   // methyl formate, acetic acid
    {"CH3COOCH3", "CH3CH2COOH"},              // methyl acetate, propanoic acid
    {"NH4OCN", "CO(NH2)2"},                   // ammonium cyanate, urea
    {"CH3CH2CHO", "CH3COCH3"},                // propanal, acetone
    {"CH3CH2CH2CHO", "CH3COCH2CH3"},          // butanal, butanone
};
// What an isomer is written beside on both sides: a catalyst or a solvent.
const char* const kIsomerPartners[] = {"AlCl3", "H2SO4", "Pt", "Ni", "H2O", "C6H6", "CCl4",
                                       "(CH3)2SO"};
// Catalysts: elements of their own, so their net amount is 0.
const char* const kCatalysts[] = {"MnO2", "Pt", "V2O5", "Ni", "Pd", "Rh", "WO3", "Ag"};

// The same formula as a user may type it: with subscript digits, spaced
// out, with a leading count that multiplies nothing, or a hydrate's dot
// typed another way; the reference reads the plain one.
std::string spelled(const std::string& formula, std::mt19937& rng) {
  if (const std::size_t dot = formula.find('.'); dot != std::string::npos && rng() % 2 == 0) {
    const char* const dots[] = {"\xC2\xB7", "*", "\xE2\x80\xA2", "\xE2\x8B\x85", " \xC2\xB7 "};
    return formula.substr(0, dot) + dots[rng() % std::size(dots)] + formula.substr(dot + 1);
  }
  switch (rng() % 5) {
    case 0: {
      std::string out;
      for (const char c : formula) {
        if (std::isdigit(static_cast<unsigned char>(c)))
          out += std::string("\xE2\x82") + static_cast<char>(0x80 + (c - '0'));  // U+2080..
        else
          out += c;
      }
      return out;
    }
    case 1:
      return " " + formula + " ";
    case 2:
      if (formula.find('.') == std::string::npos) return std::to_string(2 + rng() % 8) + formula;
      return formula;
    default:
      return formula;
  }
}

// The isomer of a formula in the table, if it has one.
std::optional<std::string> isomerOf(const std::string& formula) {
  for (const Isomers& i : kIsomers) {
    if (formula == i.one) return std::string(i.other);
    if (formula == i.other) return std::string(i.one);
  }
  return std::nullopt;
}

bool writes(const Written& w, const std::string& formula) {
  for (const auto* side : {&w.reactants, &w.products})
    for (const Place& p : *side)
      if (p.formula == formula) return true;
  return false;
}

void insertAt(std::vector<Place>& side, Place p, std::mt19937& rng) {
  side.insert(side.begin() + static_cast<long>(rng() % (side.size() + 1)), std::move(p));
}

enum class Kind { Catalyst, OtherSideToo, SameSideToo };

struct Drawn {
  Written w;
  std::vector<Kind> kinds;    // one a species written in more than one place
  bool isomerised = false;    // an isomer turned into its isomer, beside a partner
  bool isomerBeside = false;  // an isomer of a species of the reaction written too
};

// A reaction with one or two species written in more than one place: a
// catalyst put on each side, a species of the reaction written on the
// other side too (an excess, or one that takes part on either side) or on
// its own side again. The reaction is one of the table, or one isomer
// turning into another beside a catalyst or solvent on each side; some
// have the isomer of one of their species written too.
Drawn randomReaction(std::mt19937& rng) {
  Drawn d;
  Written& w = d.w;
  std::vector<std::vector<std::string>> base;
  if (rng() % 3 == 0) {
    const Isomers& i = kIsomers[rng() % std::size(kIsomers)];
    const bool forward = rng() % 2 == 0;
    base = {{forward ? i.one : i.other}, {forward ? i.other : i.one}};
    d.isomerised = true;
  } else {
    const auto& row = kReactions[rng() % std::size(kReactions)];
    base = {row[0], row[1]};
  }
  for (const auto& f : base[0]) w.reactants.push_back({f, spelled(f, rng)});
  for (const auto& f : base[1]) w.products.push_back({f, spelled(f, rng)});
  std::vector<std::string> repeated;
  if (d.isomerised) {
    const std::string partner = kIsomerPartners[rng() % std::size(kIsomerPartners)];
    insertAt(w.reactants, {partner, spelled(partner, rng)}, rng);
    insertAt(w.products, {partner, spelled(partner, rng)}, rng);
    d.kinds.push_back(Kind::Catalyst);
  }
  const std::size_t count = 1 + rng() % 2;
  while (d.kinds.size() < count) {
    const unsigned kind = rng() % 3;
    if (kind == 0) {
      const std::string extra = kCatalysts[rng() % std::size(kCatalysts)];
      if (writes(w, extra) || w.reactants.size() == 8 || w.products.size() == 8) continue;
      insertAt(w.reactants, {extra, spelled(extra, rng)}, rng);
      insertAt(w.products, {extra, spelled(extra, rng)}, rng);
      d.kinds.push_back(Kind::Catalyst);
      continue;
    }
    const bool fromReactants = rng() % 2 == 0;
    const auto& from = fromReactants ? base[0] : base[1];
    const std::string f = from[rng() % from.size()];
    const bool sameSide = kind == 2;
    auto& to = fromReactants == sameSide ? w.reactants : w.products;
    if (std::find(repeated.begin(), repeated.end(), f) != repeated.end() || to.size() == 8)
      continue;
    insertAt(to, {f, spelled(f, rng)}, rng);
    repeated.push_back(f);
    d.kinds.push_back(sameSide ? Kind::SameSideToo : Kind::OtherSideToo);
  }
  // An isomer beside its species, on either side: two species, whose
  // reaction then has no one balance.
  if (!d.isomerised && rng() % 4 == 0) {
    for (const auto& f : base[0]) {
      const auto isomer = isomerOf(f);
      auto& to = rng() % 2 == 0 ? w.reactants : w.products;
      if (!isomer || to.size() == 8) continue;
      insertAt(to, {*isomer, spelled(*isomer, rng)}, rng);
      d.isomerBeside = true;
      break;
    }
  }
  return d;
}

Species speciesOf(const Written& w) {
  return fromReaction(w.line()).species;
}

// The brute-force search over the reaction as written, its hit read with
// each species on both sides once.
std::optional<std::array<int, slotCount>> bruteShown(const Written& w, double max, bool reference,
                                                     unsigned threads = 1) {
  const auto in = fromReaction(w.line());
  const CheckResult check = checkReaction(in.species);
  EXPECT_EQ(check.error, Message::None) << w.line();
  const auto groups = repeatedSpecies(in.species);
  const BruteInput input{in.molarMass, max, elementRows(check), check.exact, groups};
  const std::atomic<bool> stop{false};
  const BruteResult r =
      reference ? bruteForceReference(input, stop) : bruteForceSearch(input, stop, {}, threads);
  if (r.outcome != BruteOutcome::Hit) return std::nullopt;
  std::array<int, slotCount> written{};
  for (int s = 0; s < slotCount; ++s)
    if (in.molarMass[s] != 0) written[s] = static_cast<int>(r.c[s]);
  return netShown(groups, written);
}

// From a fixed seed, reactions with one or two species written in more
// than one place: on both sides as catalyst (net 0), in excess or as a
// real reactant or product (net not 0), or twice on one side; isomers
// turning into each other beside a catalyst or solvent, and isomers
// beside each other. The linear path shows the exact one balance of the
// reaction read with each species once, species told apart as written, or
// none where that reaction has none; the brute-force search, up to the
// largest coefficient of that balance, finds the same.
TEST(BothSides, NetAmountsAsTheExactNullSpaceSays) {
  std::mt19937 rng(65);
  int balanced = 0, unbalanced = 0, netZero = 0, netNotZero = 0, wholeOnOneSide = 0, isomerised = 0,
      isomersBeside = 0, searched = 0, searchedOneSide = 0, searchedIsomers = 0;
  for (int trial = 0; trial < 700; ++trial) {
    const Drawn d = randomReaction(rng);
    const Written& w = d.w;
    const std::string where = w.line();
    const Species species = speciesOf(w);
    ASSERT_EQ(checkReaction(species).error, Message::None) << where;
    const auto got = balanceOfRepeats(species);
    ASSERT_TRUE(got.has_value()) << where;
    EXPECT_EQ(got->groups.size(), d.kinds.size()) << where;
    const auto oneSide =
        static_cast<std::size_t>(std::count(d.kinds.begin(), d.kinds.end(), Kind::SameSideToo));
    const auto onOneSide = [](const SameSpecies& g) { return !onBothSides(g); };
    EXPECT_EQ(
        static_cast<std::size_t>(std::count_if(got->groups.begin(), got->groups.end(), onOneSide)),
        oneSide)
        << where;

    const auto expected = expectedShown(w);
    if (!expected) {
      ++unbalanced;
      isomersBeside += d.isomerBeside ? 1 : 0;
      EXPECT_NE(got->balance.error, Message::None) << where;
      for (const int c : got->balance.coef) EXPECT_EQ(c, 0) << where;
      continue;
    }
    EXPECT_FALSE(d.isomerBeside) << where;
    ++balanced;
    isomerised += d.isomerised ? 1 : 0;
    ASSERT_EQ(got->balance.error, Message::None) << where;
    long long largest = 2;
    for (int s = 0; s < slotCount; ++s) {
      EXPECT_EQ(got->balance.coef[static_cast<std::size_t>(s)], (*expected)[s])
          << where << " slot " << s;
      largest = std::max(largest, (*expected)[s]);
    }
    for (const SameSpecies& g : got->groups)
      (!onBothSides(g) ? wholeOnOneSide : got->netZero(g) ? netZero : netNotZero) += 1;

    // The search's cost grows as the largest coefficient to the number of
    // places: the small ones are searched, the plain loop on the smallest.
    const double places = static_cast<double>(w.reactants.size() + w.products.size());
    if (std::pow(static_cast<double>(largest) + 1, places) > 2e7) continue;
    ++searched;
    searchedOneSide += oneSide > 0 ? 1 : 0;
    searchedIsomers += d.isomerised ? 1 : 0;
    // Some on two threads: the hit is the same whatever their number.
    const auto fast = bruteShown(w, static_cast<double>(largest), false, trial % 8 == 0 ? 2 : 1);
    ASSERT_TRUE(fast.has_value()) << where;
    for (int s = 0; s < slotCount; ++s)
      EXPECT_EQ((*fast)[s], (*expected)[s]) << where << " search, slot " << s;
    if (std::pow(static_cast<double>(largest) + 1, places) > 2e5) continue;
    const auto plain = bruteShown(w, static_cast<double>(largest), true);
    ASSERT_TRUE(plain.has_value()) << where;
    EXPECT_EQ(*plain, *fast) << where;
  }
  EXPECT_GT(balanced, 500);
  EXPECT_GT(unbalanced, 30);
  EXPECT_GT(netZero, 300);
  EXPECT_GT(netNotZero, 150);
  EXPECT_GT(wholeOnOneSide, 180);
  EXPECT_GT(isomerised, 150);
  EXPECT_GT(isomersBeside, 12);
  EXPECT_GT(searched, 450);
  EXPECT_GT(searchedOneSide, 150);
  EXPECT_GT(searchedIsomers, 150);
}

// A reaction with no species written twice is not this case at all, nor
// is one whose isomers stand on both sides or on one: the same atoms in
// another structure are another species.
TEST(BothSides, NoneWhereNoSpeciesIsWrittenTwice) {
  for (const auto& base : kReactions) {
    Written w;
    for (const auto& f : base[0]) w.reactants.push_back({f, f});
    for (const auto& f : base[1]) w.products.push_back({f, f});
    EXPECT_FALSE(balanceOfRepeats(speciesOf(w)).has_value()) << w.line();
  }
  for (const Isomers& i : kIsomers) {
    for (const std::string& line :
         {std::string(i.one) + "+O2=" + i.other + "+O2",
          std::string(i.one) + "+" + i.other + "=" + i.other + "+" + i.one}) {
      const auto got = balanceOfRepeats(fromReaction(line).species);
      ASSERT_TRUE(got.has_value()) << line;
      EXPECT_EQ(got->groups.size(), line.find("O2") != std::string::npos ? 1u : 2u) << line;
      for (const SameSpecies& g : got->groups) EXPECT_EQ(g.size(), 2u) << line;
    }
    const std::string beside = std::string(i.one) + "+" + i.other + "+O2=CO2+H2O";
    EXPECT_FALSE(balanceOfRepeats(fromReaction(beside).species).has_value()) << beside;
  }
  // The atoms of the hydrate as an oxo acid: two species.
  EXPECT_FALSE(balanceOfRepeats(fromReaction("MnO2.H2O=MnO2+H2O+H2MnO3").species).has_value());
  // A count after a blank multiplies nothing: "H2O 2" is written water,
  // another formula than H2O2, and the reaction balances as written.
  const std::pair<const char*, std::vector<SameSpecies>> kBlankCounts[] = {
      {"H2O2=H2O 2+O2", {}},
      {"C 2H6+O2=CO2+H2O+C2H6", {}},
      {"H2O 2+H2O2=H2O+O2+H2O", {{firstProduct, firstProduct + 2}}},
  };
  for (const auto& [line, groups] : kBlankCounts)
    EXPECT_EQ(repeatedSpecies(fromReaction(line).species), groups) << line;
  {
    const auto in = fromReaction("H2O2=H2O 2+O2");
    const CoefResult r = findCoefficients(checkReaction(in.species));
    ASSERT_EQ(r.error, Message::None);
    EXPECT_EQ(r.coef[0], 2);
    EXPECT_EQ(r.coef[firstProduct], 2);
    EXPECT_EQ(r.coef[firstProduct + 1], 1);
  }
}

// The reactions users wrote, as the balance and the message show them.
struct Case {
  const char* name;
  const char* reaction;
  std::vector<int> shown;  // reactants then products, as written
  const char* english;
  const char* italian;
};
const Case kCases[] = {
    {"water_takes_part",
     "FeCl3+H2O=Fe(OH)3+HCl+H2O",
     {1, 3, 1, 3, 0},
     "H2O stands on both sides of the reaction: its net amount is shown on the side where it is "
     "positive, 0 on the other",
     "H2O sta da entrambe le parti della reazione: la sua quantità netta è mostrata dalla parte "
     "in cui è positiva, 0 dall'altra"},
    {"oxygen_in_excess", "CH4+O2=CO2+H2O+O2", {1, 2, 1, 2, 0}, nullptr, nullptr},
    {"acid_in_excess", "Zn+HCl=ZnCl2+H2+HCl", {1, 2, 1, 1, 0}, nullptr, nullptr},
    {"carbide", "Al4C3+H2O=Al(OH)3+CH4+H2O", {1, 12, 4, 3, 0}, nullptr, nullptr},
    {"water_formed", "KMnO4+HCl+H2O=KCl+MnCl2+H2O+Cl2", {2, 16, 0, 2, 2, 8, 5}, nullptr, nullptr},
    {"methane_burnt", "CH4+O2=CO2+H2O+CH4", {1, 2, 1, 2, 0}, nullptr, nullptr},
    {"hydrogen_with_oxygen_in_excess", "H2+O2=H2O+O2", {2, 1, 2, 0}, nullptr, nullptr},
    {"catalyst",
     "H2O2+MnO2=H2O+O2+MnO2",
     {2, 0, 2, 1, 0},
     "MnO2 stands on both sides of the reaction. A catalyst or an excess is left out of a "
     "balance: the coefficients shown balance the reaction without it",
     "MnO2 sta da entrambe le parti della reazione. Un catalizzatore o un eccesso resta fuori "
     "dal bilanciamento: i coefficienti mostrati bilanciano la reazione senza di essa"},
    // Compared as formulas: subscripts on one side only, spaces, a hydrate
    // written two ways.
    {"subscripts_one_side", "H₂O₂+MnO₂=H₂O+O₂+MnO2", {2, 0, 2, 1, 0}, nullptr, nullptr},
    {"spaced", "H2O2+ MnO2 =H2O+O2+MnO2", {2, 0, 2, 1, 0}, nullptr, nullptr},
    // The dot of a hydrate with one partner is no atom, whichever dot.
    {"hydrate_dots", "C6H12O6.H2O=C6H12O6+H2O+C6H12O6\xc2\xb7" "H2O", {1, 1, 1, 0}, nullptr, nullptr},
    {"hydrate_star", "Na2CO3*H2O=Na2CO3+H2O+Na2CO3.H2O", {1, 1, 1, 0}, nullptr, nullptr},
    {"hydrate_as_group", "CuSO4.5H2O=CuSO4+H2O+CuSO4(H2O)5", {1, 1, 5, 0}, nullptr, nullptr},
    {"hydrate_bullet", "CuSO4\xE2\x80\xA2" "5H2O=CuSO4+H2O+CuSO4\xE2\x8B\x85" "5H2O",
     {1, 1, 5, 0}, nullptr, nullptr},
    {"leading_count", "H2O2+MnO2=H2O+O2+2MnO2", {2, 0, 2, 1, 0}, nullptr, nullptr},
    // Isomers beside a catalyst or a solvent: two species, each taking part.
    {"butane_to_isobutane",
     "CH3CH2CH2CH3+AlCl3=CH3CH(CH3)CH3+AlCl3",
     {1, 0, 1, 0},
     "AlCl3 stands on both sides of the reaction. A catalyst or an excess is left out of a "
     "balance: the coefficients shown balance the reaction without it",
     "AlCl3 sta da entrambe le parti della reazione. Un catalizzatore o un eccesso resta fuori "
     "dal bilanciamento: i coefficienti mostrati bilanciano la reazione senza di essa"},
    {"urea_in_water", "NH4OCN+H2O=CO(NH2)2+H2O", {1, 0, 1, 0}, nullptr, nullptr},
    {"ethanol_to_ether", "C2H5OH+H2SO4=CH3OCH3+H2SO4", {1, 0, 1, 0}, nullptr, nullptr},
    {"formate_to_acid", "HCOOCH3+Pt=CH3COOH+Pt", {1, 0, 1, 0}, nullptr, nullptr},
    {"propanal_to_acetone", "CH3CH2CHO+Ni+C6H6=CH3COCH3+C6H6+Ni", {1, 0, 0, 1, 0, 0}, nullptr,
     nullptr},
    // A species twice on one side: its whole amount on its first place.
    {"water_twice",
     "H2O+H2O=H2O2+H2",
     {2, 0, 1, 1},
     "H2O stands more than once on one side of the reaction: its whole amount is shown in its "
     "first place, 0 in the others",
     "H2O sta più di una volta dalla stessa parte della reazione: la sua quantità totale è "
     "mostrata al suo primo posto, 0 negli altri"},
    {"oxygen_twice", "CH4+O2+O2=CO2+H2O", {1, 2, 0, 1, 2}, nullptr, nullptr},
    {"hydrogen_twice", "H2+H2+O2=H2O", {2, 0, 1, 2}, nullptr, nullptr},
    {"water_twice_as_product", "CH4+O2=H2O+CO2+H₂O", {1, 2, 2, 1, 0}, nullptr, nullptr},
    {"oxygen_three_times", "O2+CH4+O2+O2=CO2+H2O", {2, 1, 0, 0, 1, 2}, nullptr, nullptr},
    {"two_twice",
     "CH4+O2+CH4+O2=CO2+H2O",
     {1, 2, 0, 0, 1, 2},
     "CH4 and O2 stand more than once on one side of the reaction: their whole amounts are shown "
     "in the first place of each, 0 in the others",
     "CH4 e O2 stanno più di una volta dalla stessa parte della reazione: le loro quantità "
     "totali sono mostrate al primo posto di ciascuna, 0 negli altri"},
    {"water_on_both_sides_and_twice", "H2O+CaO+H2O=Ca(OH)2+H2O", {1, 1, 0, 1, 0}, nullptr, nullptr},
    {"twice_and_catalyst",
     "SO2+O2+Pt+O2=SO3+Pt",
     {2, 1, 0, 0, 2, 0},
     "Pt stands on both sides of the reaction. A catalyst or an excess is left out of a "
     "balance: the coefficients shown balance the reaction without it\n"
     "O2 stands more than once on one side of the reaction: its whole amount is shown in its "
     "first place, 0 in the others",
     "Pt sta da entrambe le parti della reazione. Un catalizzatore o un eccesso resta fuori dal "
     "bilanciamento: i coefficienti mostrati bilanciano la reazione senza di essa\n"
     "O2 sta più di una volta dalla stessa parte della reazione: la sua quantità totale è "
     "mostrata al suo primo posto, 0 negli altri"},
    {"two_catalysts",
     "SO2+Pt+O2+V2O5=V2O5+SO3+Pt",
     {2, 0, 1, 0, 0, 2, 0},
     "Pt and V2O5 stand on both sides of the reaction. A catalyst or an excess is left out of "
     "a balance: the coefficients shown balance the reaction without them",
     "Pt e V2O5 stanno da entrambe le parti della reazione. Un catalizzatore o un eccesso "
     "resta fuori dal bilanciamento: i coefficienti mostrati bilanciano la reazione senza di "
     "esse"},
    {"net_and_catalyst",
     "SO2+O2+Pt=SO3+Pt+O2",
     {2, 1, 0, 2, 0, 0},
     "O2 stands on both sides of the reaction: its net amount is shown on the side where it is "
     "positive, 0 on the other\n"
     "Pt stands on both sides of the reaction. A catalyst or an excess is left out of a "
     "balance: the coefficients shown balance the reaction without it",
     "O2 sta da entrambe le parti della reazione: la sua quantità netta è mostrata dalla parte "
     "in cui è positiva, 0 dall'altra\n"
     "Pt sta da entrambe le parti della reazione. Un catalizzatore o un eccesso resta fuori dal "
     "bilanciamento: i coefficienti mostrati bilanciano la reazione senza di essa"},
    {"two_net",
     "FeCl3+H2O+HCl=Fe(OH)3+HCl+H2O",
     {1, 3, 0, 1, 3, 0},
     "H2O and HCl stand on both sides of the reaction: their net amounts are shown on the side "
     "where each is positive, 0 on the other",
     "H2O e HCl stanno da entrambe le parti della reazione: le loro quantità nette sono mostrate "
     "dalla parte in cui ciascuna è positiva, 0 dall'altra"},
};
class BothSidesCase : public testing::TestWithParam<Case> {};
TEST_P(BothSidesCase, ShowsTheNetBalanceAndSaysSo) {
  const Case& c = GetParam();
  const auto split = splitReaction(c.reaction);
  const auto got = balanceOfRepeats(fromReaction(c.reaction).species);
  ASSERT_TRUE(got.has_value());
  ASSERT_EQ(got->balance.error, Message::None);
  std::vector<int> shown;
  for (int s = 0; s < slotCount; ++s)
    if (!split.pieces[s].empty()) shown.push_back(got->balance.coef[static_cast<std::size_t>(s)]);
  EXPECT_EQ(shown, c.shown);
  // The brute force, up to the largest coefficient, shows the same.
  const int largest = std::max(2, *std::max_element(c.shown.begin(), c.shown.end()));
  if (std::pow(largest + 1.0, static_cast<double>(c.shown.size())) < 2e6) {
    Written w;
    for (int s = 0; s < slotCount; ++s)
      if (!split.pieces[s].empty())
        (s < firstProduct ? w.reactants : w.products).push_back({"", split.pieces[s]});
    const auto brute = bruteShown(w, largest, false);
    ASSERT_TRUE(brute.has_value());
    EXPECT_EQ(*brute, got->balance.coef);
  }
  if (!c.english) return;
  SameSpeciesNames names;
  for (const SameSpecies& g : got->groups)
    (!onBothSides(g)   ? names.repeated
     : got->netZero(g) ? names.catalysts
                       : names.net)
        .push_back(split.pieces[g.front()]);
  EXPECT_EQ(sameSpeciesText(names, true), c.english);
  EXPECT_EQ(sameSpeciesText(names, false), c.italian);
}
INSTANTIATE_TEST_SUITE_P(Table, BothSidesCase, testing::ValuesIn(kCases),
                         [](const auto& i) { return std::string(i.param.name); });

// Where even read so the reaction has no one balance, the message says so
// and names the species; one written on one side only that would need the
// other names that one, as the linear path does.
TEST(BothSides, NoSingleBalanceNamedAndWhy) {
  const auto none = balanceOfRepeats(fromReaction("H2+O2=H2O+H2O2+O2").species);
  ASSERT_TRUE(none.has_value());
  EXPECT_EQ(none->balance.error, Message::CannotBalance);
  EXPECT_EQ(bothSidesNoBalanceText({"O2"}, true),
            "O2 stands on both sides of the reaction. Even taken once, with its net amount, it "
            "leaves the reaction no single balance");
  EXPECT_EQ(bothSidesNoBalanceText({"O2"}, false),
            "O2 sta da entrambe le parti della reazione. Anche presa una volta sola, con la sua "
            "quantità netta, la reazione non ha un unico bilanciamento");
  EXPECT_EQ(bothSidesNoBalanceText({"O2", "Pt"}, true),
            "O2 and Pt stand on both sides of the reaction. Even taken once each, with their net "
            "amounts, they leave the reaction no single balance");
  // Twice on one side, the same.
  const auto twice = balanceOfRepeats(fromReaction("H2+H2+O2=H2O+H2O2").species);
  ASSERT_TRUE(twice.has_value());
  EXPECT_EQ(twice->balance.error, Message::CannotBalance);
  EXPECT_EQ(repeatedNoBalanceText({"H2"}, true),
            "H2 stands more than once on one side of the reaction. Even taken once, with its "
            "whole amount, it leaves the reaction no single balance");
  EXPECT_EQ(repeatedNoBalanceText({"H2"}, false),
            "H2 sta più di una volta dalla stessa parte della reazione. Anche presa una volta "
            "sola, con la sua quantità totale, la reazione non ha un unico bilanciamento");
  EXPECT_EQ(sameSpeciesNoBalanceText({"Pt"}, {"H2", "O2"}, true),
            "Pt stands on both sides of the reaction. Even taken once, with its net amount, it "
            "leaves the reaction no single balance\n"
            "H2 and O2 stand more than once on one side of the reaction. Even taken once each, "
            "with their whole amounts, they leave the reaction no single balance");
  EXPECT_EQ(sameSpeciesNoBalanceText({}, {"H2", "O2"}, false),
            "H2 e O2 stanno più di una volta dalla stessa parte della reazione. Anche prese una "
            "volta sola ciascuna, con le loro quantità totali, la reazione non ha un unico "
            "bilanciamento");
  // Taken once, a species twice on one side can only take 0, or would
  // need the other side: named by its first place.
  const auto zero = balanceOfRepeats(fromReaction("H2O2+N2+N2=H2O+O2").species);
  ASSERT_TRUE(zero.has_value());
  EXPECT_EQ(zero->balance.error, Message::ZeroCoefficient);
  EXPECT_EQ(zero->balance.zeroSlots, std::vector<int>{1});
  const auto needsOther = balanceOfRepeats(fromReaction("CO+CO2+CO2=C").species);
  ASSERT_TRUE(needsOther.has_value());
  EXPECT_EQ(needsOther->balance.error, Message::NegativeCoefficient);
  EXPECT_EQ(needsOther->balance.negativeSlots, std::vector<int>{1});
  // Every species on both sides: nothing is left to react, and the search
  // finds no hit either, though equal places balance anything.
  Written same;
  for (const char* f : {"NaCl", "KBr"}) {
    same.reactants.push_back({f, f});
    same.products.insert(same.products.begin(), {f, f});
  }
  EXPECT_EQ(balanceOfRepeats(speciesOf(same))->balance.error, Message::CannotBalance);
  EXPECT_FALSE(bruteShown(same, 3, false).has_value());
  EXPECT_FALSE(bruteShown(same, 3, true).has_value());
  // C can only stand on the other side.
  const auto negative = balanceOfRepeats(fromReaction("CO+C+Pt=CO2+Pt").species);
  ASSERT_TRUE(negative.has_value());
  EXPECT_EQ(negative->balance.error, Message::NegativeCoefficient);
  EXPECT_EQ(negative->balance.negativeSlots, std::vector<int>{1});
}

// A message names a formula of thousands of characters by its first 40
// and an ellipsis, whatever message it is.
TEST(BothSides, LongFormulaNamedByItsStart) {
  std::string formula;
  while (formula.size() < 4000) formula += "HPF6.6H2O.";
  const std::string start = formula.substr(0, 40) + "\xE2\x80\xA6";
  for (const bool en : {true, false}) {
    for (const std::string& text :
         {bothSidesText({formula}, {formula}, en), bothSidesNoBalanceText({formula, formula}, en),
          negativeCoefficientText({formula}, en), zeroCoefficientText({formula, formula}, en)}) {
      EXPECT_LT(text.size(), 400u);
      EXPECT_NE(text.find(start), std::string::npos);
    }
  }
  // Short names are whole, a name of 40 characters too.
  EXPECT_EQ(bothSidesText({std::string(40, 'C')}, {}, true).substr(0, 41),
            std::string(40, 'C') + " ");
}

}  // namespace
