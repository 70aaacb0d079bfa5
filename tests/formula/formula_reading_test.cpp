// How a formula is read where its text allows more than one reading: a
// period between counts (a hydrate's dot or a decimal point), the leading
// count of a hydrate, brackets of every kind, commas and doubled periods.
// Every mass is worked out here from the element table and atom counts
// written by hand, never by the parser's own sums.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "common/number_text.h"
#include "formula/elements.h"
#include "formula/formula_analysis.h"
#include "support/real_formulas.h"
#include "support/subscripts.h"

namespace {

using namespace ionvestra::formula;

using Counts = std::map<std::string, double>;

// "Fe:2.95 O:4" as a map of counts.
Counts parseCounts(const std::string& text) {
  Counts counts;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t colon = text.find(':', pos);
    std::size_t end = text.find(' ', colon);
    if (end == std::string::npos) end = text.size();
    counts[text.substr(pos, colon - pos)] += std::stod(text.substr(colon + 1, end - colon - 1));
    pos = end + 1;
  }
  return counts;
}

double massOf(const Counts& counts) {
  double sum = 0;
  for (const auto& [symbol, count] : counts) sum += AtomicMass(symbol) * count;
  return sum;
}

Counts listed(const AtomList& list) {
  Counts counts;
  for (const AtomCount& a : list)
    if (atomico(a.symbol) != 0 && a.count != 0) counts[a.symbol] += a.count;
  return counts;
}

std::string describe(const Counts& counts) {
  std::string s;
  for (const auto& [symbol, count] : counts)
    s += (s.empty() ? "" : " ") + symbol + ":" + ionvestra::formatGeneral(count);
  return s;
}

// The analysis weighs `counts` and hands the balancer exactly those atoms.
void expectReadAs(const std::string& text, const Counts& counts) {
  const FormulaAnalysis rec = AnalyzeFormula(text, true);
  const double mass = massOf(counts);
  EXPECT_NEAR(rec.molarMass, mass, 1e-9 * mass) << text;
  EXPECT_NE(rec.molarMassText, badMolarMassText) << text;
  const Counts got = listed(rec.atomList);
  ASSERT_EQ(got.size(), counts.size()) << text << ": " << describe(got);
  for (const auto& [symbol, count] : counts) {
    ASSERT_EQ(got.count(symbol), 1u) << text << ": " << describe(got);
    EXPECT_NEAR(got.at(symbol), count, 1e-12 * count) << text << " " << symbol;
  }
  // The Concentration tab reads the same text the same way.
  EXPECT_EQ(AnalyzeFormula(text, false).molarMassText, rec.molarMassText) << text;
}

struct ReadingCase {
  const char* name;
  const char* text;
  const char* atoms;    // the reading meant, as hand-written atom counts
  const char* shown;    // the molar-mass box where the text is known, else nullptr
  const char* symbols;  // the symbols line where it shows the reading, else nullptr
  const char* subscripts = nullptr;
};
const ReadingCase kReadings[] = {
    // A period between counts that parts a salt from its water (or from
    // another whole compound) is a hydrate's dot, drawn as a middle dot.
    {"copper_sulfate", "CuSO4.5H2O", "Cu:1 S:1 O:9 H:10", "249.6846", "CuSO \xc2\xb7 H O"},
    {"soda", "Na2CO3.10H2O", "Na:2 C:1 O:13 H:20", "286.1405", nullptr},
    {"kaolinite", "Al2O3.2SiO2.2H2O", "Al:2 O:9 Si:2 H:4", nullptr,
     "Al O \xc2\xb7 SiO \xc2\xb7 H O"},
    {"alum_as_double_salt", "K2SO4.Al2(SO4)3.24H2O", "K:2 S:4 O:40 Al:2 H:48", nullptr, nullptr},
    {"potash_sesquihydrate", "K2CO3.1.5H2O", "K:2 C:1 O:4.5 H:3", nullptr, nullptr},
    {"plaster", "CaSO4.0.5H2O", "Ca:1 S:1 O:4.5 H:1", "145.1482", nullptr},
    {"mohr_salt", "(NH4)2Fe(SO4)2.6H2O", "N:2 H:20 Fe:1 S:2 O:14", nullptr, nullptr},
    {"ammoniate", "CaCl2.8NH3", "Ca:1 Cl:2 N:8 H:24", nullptr, nullptr},
    {"bracket_before_dot", "[Cu(NH3)4]SO4.2H2O", "Cu:1 N:4 H:16 S:1 O:6", nullptr, nullptr},
    // An element that stands as a molecule of its own forms a hydrate too.
    {"chlorine_hydrate", "Cl2.8H2O", "Cl:2 H:16 O:8", nullptr, nullptr},
    {"oxide_sum", "Na2O.2SiO2", "Na:2 O:5 Si:2", nullptr, nullptr},
    // Where the part before the period is no compound (a metal alone, or
    // metals only) or a part holds a decimal count, the period is a
    // decimal point and the count stands lowered as a whole.
    {"magnetite_deficient", "Fe2.95O4", "Fe:2.95 O:4", "228.74035", "Fe    O ", "  2.95 4"},
    {"garnet_electrolyte", "Li6.4La3Zr1.4Ta0.6O12", "Li:6.4 La:3 Zr:1.4 Ta:0.6 O:12", "889.41404",
     nullptr},
    {"nasicon", "Na3.4Zr2Si2.4P0.6O12", "Na:3.4 Zr:2 Si:2.4 P:0.6 O:12", "538.5956", nullptr},
    {"basic_magnesium", "Mg2.5(OH)2", "Mg:2.5 O:2 H:2", nullptr, nullptr},
    {"ybco", "YBa2Cu3O6.95", "Y:1 Ba:2 Cu:3 O:6.95", nullptr, nullptr},
    {"titanium_suboxide", "TiO1.9", "Ti:1 O:1.9", nullptr, nullptr},
    {"digenite", "Cu1.8S", "Cu:1.8 S:1", nullptr, nullptr},
    {"alluaudite", "Na2.4Fe1.8(SO4)3", "Na:2.4 Fe:1.8 S:3 O:12", nullptr, nullptr},
    {"metals_before_point", "LaSr2.5Mn2O7", "La:1 Sr:2.5 Mn:2 O:7", nullptr, nullptr},
    {"decimal_in_part_after", "BaTiO2.5F0.5", "Ba:1 Ti:1 O:2.5 F:0.5", nullptr, nullptr},
    // The leading count of a hydrate's first part multiplies that part.
    {"lead_hemihydrate", "2CaSO4\xc2\xb7H2O", "Ca:2 S:2 O:9 H:2", "290.2964", nullptr},
    {"lead_cadmium",
     "3CdSO4\xc2\xb7"
     "8H2O",
     "Cd:3 S:3 O:20 H:16", "769.5424", nullptr},
    {"lead_percarbonate",
     "2Na2CO3\xc2\xb7"
     "3H2O2",
     "Na:4 C:2 O:12 H:6", "314.0208", nullptr},
    {"lead_with_period", "2CuSO4.5H2O", "Cu:2 S:2 O:13 H:10", nullptr, nullptr},
    {"lead_with_star", "2CaSO4*H2O", "Ca:2 S:2 O:9 H:2", "290.2964", nullptr},
    {"lead_plain_formula", "2H2O", "H:2 O:1", "18.0152", nullptr},
    {"group_count_before_dot", "(CaSO4)2.H2O", "Ca:2 S:2 O:9 H:2", "290.2964", nullptr},
    // Square and curly brackets are groups like parentheses.
    {"prussian_blue", "Fe4[Fe(CN)6]3", "Fe:7 C:18 N:18", "859.2282", nullptr},
    {"calcium_phosphate", "Ca3[PO4]2", "Ca:3 P:2 O:8", "310.1768", nullptr},
    {"all_three_kinds", "{[(CH3)3C]2O}", "C:8 H:18 O:1", "130.2272", nullptr},
    {"ferricyanide", "K3[Fe(CN)6]", "K:3 Fe:1 C:6 N:6", "329.2443", nullptr},
    {"hexammine", "[Co(NH3)6]Cl3", "Co:1 N:6 H:18 Cl:3", nullptr, nullptr},
    {"curly_count", "{CH2}3", "C:3 H:6", nullptr, nullptr},
    // A comma is never a decimal point: between a salt and its water it is
    // a hydrate's dot.
    {"comma_hydrate", "CuSO4,5H2O", "Cu:1 S:1 O:9 H:10", "249.6846", "CuSO \xc2\xb7 H O"},
    {"comma_half_water", "CaSO4,0.5H2O", "Ca:1 S:1 O:4.5 H:1", "145.1482", nullptr},
    {"gypsum_two_and_a_half", "CaSO4.2.5H2O", "Ca:1 S:1 O:6.5 H:5", "181.1786", nullptr},
    {"sodium_cobaltate_hydrate", "Na0.35CoO2.1.3H2O", "Na:0.35 Co:1 O:3.3 H:2.6", "122.39819",
     nullptr},
    // The average formula of a fuel, an oil or a mixture: a lone element
    // is no hydrate's partner, so every point is a decimal point.
    {"diesel_surrogate", "C14.4H24.9", "C:14.4 H:24.9", "198.05079", "C    H    ", " 14.4 24.9"},
    {"kerosene_average", "C12.5H24.3", "C:12.5 H:24.3", "174.62572", nullptr},
    {"gasoline_average", "C7.3H14.8", "C:7.3 H:14.8", "102.59503", "C   H    ", " 7.3 14.8"},
    {"lpg_average", "C3.5H8.2", "C:3.5 H:8.2", "50.30223", nullptr},
    {"biodiesel_average", "C18.74H34.43O2", "C:18.74 H:34.43 O:2", "291.781315", "C     H     O ",
     " 18.74 34.43 2"},
    {"ethane_propane_average", "C2.5H6", "C:2.5 H:6", "36.07415", nullptr},
    {"average_with_lead", "2C14.4H24.9", "C:14.4 H:24.9", "198.05079", " C    H    ",
     "2 14.4 24.9"},
    {"four_element_average", "C5.2H7.6O2.1N0.9", "C:5.2 H:7.6 O:2.1 N:0.9", "116.32045", nullptr},
    {"sulfur_in_average", "C6.5H11.25S0.75", "C:6.5 H:11.25 S:0.75", "113.457175", nullptr},
    // Whole counts after the decimal one: what the point would join on,
    // H32O2, is no molecule (two oxygens cannot bind 32 hydrogens), so the
    // point is a decimal point.
    {"biodiesel_whole_after", "C17.4H32O2", "C:17.4 H:32 O:2", "273.23778", "C    H  O ",
     " 17.4 32 2"},
    {"oleate_average", "C18.6H34O2", "C:18.6 H:34 O:2", "289.66642", nullptr},
    {"ester_average", "C4.5H9O2", "C:4.5 H:9 O:2", "95.11805", nullptr},
    {"alcohol_average", "C2.5H6O", "C:2.5 H:6 O:1", "52.07355", nullptr},
    {"amide_average", "C3.5H7NO", "C:3.5 H:7 N:1 O:1", "79.09885", nullptr},
    {"alkane_whole_after", "C12.5H27", "C:12.5 H:27", nullptr, nullptr},
    {"sulfur_fuel_whole_after", "C16.2H30S", "C:16.2 H:30 S:1", nullptr, nullptr},
    {"chloro_average", "C8.5H17Cl", "C:8.5 H:17 Cl:1", nullptr, nullptr},
    {"lead_whole_after", "3C17.4H32O2", "C:17.4 H:32 O:2", "273.23778", " C    H  O ",
     "3 17.4 32 2"},
    // A partner that can exist keeps the period a hydrate's or solvate's
    // dot: water, ammonia, sulfur's S8 ring, benzene, methanol, a salt.
    {"fullerene_sulfur", "C60.2S8", "C:60 S:16", "1233.682", "C  \xc2\xb7 S ", nullptr},
    {"iodide_sulfur", "SbI3.3S8", "Sb:1 I:3 S:24", nullptr, nullptr},
    {"fullerene_benzene", "C60.4C6H6", "C:84 H:24", "1033.0884", nullptr},
    {"nickel_ammine", "NiCl2.6NH3", "Ni:1 Cl:2 N:6 H:18", nullptr, nullptr},
    {"methanolate", "MgCl2.6CH3OH", "Mg:1 Cl:2 C:6 H:24 O:6", nullptr, nullptr},
    {"double_salt", "CuCl2.2KCl.2H2O", "Cu:1 Cl:4 K:2 H:4 O:2", nullptr, nullptr},
    {"ammonium_double_salt", "CuCl2.2NH4Cl.2H2O", "Cu:1 Cl:4 N:2 H:12 O:2", nullptr, nullptr},
    {"dihydrochloride", "C10H14N2.2HCl", "C:10 H:16 N:2 Cl:2", nullptr, nullptr},
    {"hydrazine_hydrate", "Ca(OH)2.2N2H4", "Ca:1 O:2 H:10 N:4", nullptr, nullptr},
    // Hosts whose valences add up to an even number only as a compound
    // (an odd count of odd-valent atoms, two of them, or a metal taking
    // valences of both parities) are hydrates as any salt is.
    {"hydrogen_phosphate", "Na2HPO4.12H2O", "Na:2 H:25 P:1 O:16", nullptr, nullptr},
    {"iron_vitriol", "FeSO4.7H2O", "Fe:1 S:1 O:11 H:14", "278.014", nullptr},
    {"lanthanum_chloride", "LaCl3.7H2O", "La:1 Cl:3 H:14 O:7", nullptr, nullptr},
    {"potash_alum", "KAl(SO4)2.12H2O", "K:1 Al:1 S:2 O:20 H:24", nullptr, nullptr},
    {"bismuth_nitrate", "Bi(NO3)3.5H2O", "Bi:1 N:3 O:14 H:10", nullptr, nullptr},
    {"chloroplatinic_acid", "H2PtCl6.6H2O", "H:14 Pt:1 Cl:6 O:6", nullptr, nullptr},
    {"bromine_hydrate", "Br2.10H2O", "Br:2 H:20 O:10", nullptr, nullptr},
    // Clathrates whose count is written with decimals.
    {"methane_clathrate", "CH4.5.75H2O", "C:1 H:15.5 O:5.75", "119.6297", nullptr},
    {"xenon_clathrate", "Xe.5.75H2O", "Xe:1 H:11.5 O:5.75", "234.8804", nullptr},
    {"ybco_93", "YBa2Cu3O6.93", "Y:1 Ba:2 Cu:3 O:6.93", "665.073742", nullptr},
    // A radical before the point (CH3, C3H7, C5H7: an odd valence sum)
    // or a bare count of an element (C3, C2; not C60) is no host: the
    // point is a decimal point.
    {"biomass_average", "C5H7.5NO2", "C:5 H:7.5 N:1 O:2", "113.61825", "C H   NO ",
     " 5 7.5  2"},
    {"amino_average", "C3H7.2NO2", "C:3 H:7.2 N:1 O:2", "89.29448", nullptr},
    {"methyl_radical_host", "CH3.5NO2", "C:1 H:3.5 N:1 O:2", "61.54385", nullptr},
    {"bare_carbon_water", "C3.2H2O", "C:3.2 H:2 O:1", "56.44944", "C   H O", " 3.2 2 "},
    {"bare_carbon_sulfide", "C2.5H6S", "C:2.5 H:6 S:1", "68.13915", nullptr},
    {"bare_carbon_four", "C4.5H2O", "C:4.5 H:2 O:1", "72.06335", nullptr},
    {"bare_carbon_chloride", "C2.5HCl", "C:2.5 H:1 Cl:1", nullptr, nullptr},
    {"bare_carbon_diamine", "C5.5H8N2", "C:5.5 H:8 N:2", nullptr, nullptr},
    {"bare_carbon_ammonia", "C10.5NH3", "C:10.5 N:1 H:3", nullptr, nullptr},
    {"bare_carbon_three", "C3.5H2O", "C:3.5 H:2 O:1", nullptr, nullptr},
    {"bare_carbon_peroxide", "C2.5H2O2", "C:2.5 H:2 O:2", nullptr, nullptr},
    {"count_of_one", "C1.2H2O", "C:1.2 H:2 O:1", nullptr, nullptr},
    // Nor is a molecule of non-metals with more hydrogen than it can bind.
    {"impossible_hydrocarbon", "C12H28.4N2O4", "C:12 H:28.4 N:2 O:4", nullptr, nullptr},
    // A host holding decimal counts takes a whole-number partner where the
    // decimal reading would name the split count's element again after it.
    {"cobaltate_hydrate", "Na0.3CoO2.4H2O", "Na:0.3 Co:1 O:6 H:8", "169.88974",
     "Na   CoO \xc2\xb7 H O", "  0.3   2 4 2 "},
    {"lithium_cobaltate_hydrate", "Li0.5CoO2.2H2O", "Li:0.5 Co:1 O:4 H:4", nullptr, nullptr},
    {"feldspar_hydrate", "Ca0.5AlSi3O8.3H2O", "Ca:0.5 Al:1 Si:3 O:11 H:6", nullptr, nullptr},
    {"cuprate_hydrate", "La1.85Sr0.15CuO4.2H2O", "La:1.85 Sr:0.15 Cu:1 O:6 H:4", "433.692175",
     nullptr},
    {"biodiesel_hydrate", "C17.4H32O2.2H2O", "C:17.4 H:36 O:4", "309.26818", nullptr},
    // An element's molecule as a partner takes a partner of its own.
    {"fullerene_sulfur_benzene", "C60.2S8.4C6H6", "C:84 S:16 H:24", "1546.1284",
     "C  \xc2\xb7 S \xc2\xb7 C H ", " 60 2 8 4 6 6"},
    // Subscript digits count as the digits they stand for, wherever a
    // digit stands, and are drawn on the subscripts line.
    {"subscript_water", "H\xe2\x82\x82O", "H:2 O:1", "18.0152", "H O", " 2 "},
    {"subscript_glucose", "C\xe2\x82\x86H\xe2\x82\x81\xe2\x82\x82O\xe2\x82\x86",
     "C:6 H:12 O:6", "180.1554", "C H  O ", " 6 12 6"},
    {"subscript_group", "Fe\xe2\x82\x82(SO\xe2\x82\x84)\xe2\x82\x83", "Fe:2 S:3 O:12",
     "399.8778", nullptr},
    {"subscript_hydrate",
     "Na\xe2\x82\x82" "CO\xe2\x82\x83\xc2\xb7\xe2\x82\x81\xe2\x82\x80H\xe2\x82\x82O",
     "Na:2 C:1 O:13 H:20", "286.1405", nullptr},
    {"subscript_half_water", "CaSO\xe2\x82\x84\xc2\xb7\xc2\xbdH\xe2\x82\x82O",
     "Ca:1 S:1 O:4.5 H:1", "145.1482", nullptr},
    {"subscript_decimal", "C\xe2\x82\x81\xe2\x82\x87.\xe2\x82\x84H\xe2\x82\x83\xe2\x82\x82O\xe2\x82\x82",
     "C:17.4 H:32 O:2", "273.23778", "C    H  O ", " 17.4 32 2"},
    {"subscript_leading_zero", "Fe\xe2\x82\x80.\xe2\x82\x89O", "Fe:0.9 O:1", nullptr, nullptr},
    {"subscript_biomass", "C\xe2\x82\x85H\xe2\x82\x87.\xe2\x82\x85NO\xe2\x82\x82",
     "C:5 H:7.5 N:1 O:2", "113.61825", nullptr},
};

class Reading : public testing::TestWithParam<ReadingCase> {};
TEST_P(Reading, MassAtomsAndLine) {
  const auto& p = GetParam();
  expectReadAs(p.text, parseCounts(p.atoms));
  const FormulaAnalysis rec = AnalyzeFormula(p.text, false);
  if (p.shown) {
    EXPECT_EQ(rec.molarMassText, p.shown);
  }
  if (p.symbols) {
    EXPECT_EQ(rec.symbolLine, p.symbols);
  }
  if (p.subscripts) {
    EXPECT_EQ(rec.subscriptLine, p.subscripts);
  }
}
INSTANTIATE_TEST_SUITE_P(Table, Reading, testing::ValuesIn(kReadings),
                         [](const auto& i) { return std::string(i.param.name); });

// A count as written ("0.33", "264") in ten-thousandths, exactly: the
// counts of the real formulas and the masses of the element table have
// at most four decimals.
long long tenThousandths(const std::string& text) {
  const std::size_t point = text.find('.');
  std::string digits = point == std::string::npos ? text : text.substr(0, point);
  std::string decimals = point == std::string::npos ? "" : text.substr(point + 1);
  EXPECT_LE(decimals.size(), 4u) << text;
  decimals.resize(4, '0');
  return std::stoll(digits + decimals);
}

// The mass of hand-written atoms ("Na:0.33 Al:1.67"), summed exactly in
// units of 10^-8 g/mol and only then made a double.
double exactMass(const std::string& atoms) {
  long long sum = 0;
  std::size_t pos = 0;
  while (pos < atoms.size()) {
    const std::size_t colon = atoms.find(':', pos);
    std::size_t end = atoms.find(' ', colon);
    if (end == std::string::npos) end = atoms.size();
    const std::string symbol = atoms.substr(pos, colon - pos);
    const long long mass = tenThousandths(ionvestra::formatGeneral(AtomicMass(symbol)));
    sum += mass * tenThousandths(atoms.substr(colon + 1, end - colon - 1));
    pos = end + 1;
  }
  return static_cast<double>(sum) / 1e8;
}

// Formulas of mineralogy, catalogues and elemental analysis read as a
// chemist reads them: the atoms counted by hand, the mass their exact sum,
// and a dot drawn where a partner is joined, none in an average formula.
class RealFormulaReading : public testing::TestWithParam<ionvestra::test::RealFormula> {};
TEST_P(RealFormulaReading, AtomsMassAndDot) {
  const auto& p = GetParam();
  expectReadAs(p.text, parseCounts(p.atoms));
  const FormulaAnalysis rec = AnalyzeFormula(p.text, false);
  const double exact = exactMass(p.atoms);
  EXPECT_NEAR(std::stod(rec.molarMassText), exact, 1e-12 * exact) << rec.molarMassText;
  const std::string reason = p.reason;
  ASSERT_TRUE(reason == "hydrate" || reason == "solvate" || reason == "adduct" ||
              reason == "average");
  EXPECT_EQ(rec.symbolLine.find("\xc2\xb7") != std::string::npos, reason != "average")
      << rec.symbolLine;
}
INSTANTIATE_TEST_SUITE_P(Table, RealFormulaReading,
                         testing::ValuesIn(ionvestra::test::kRealFormulas),
                         [](const auto& i) { return std::string(i.param.name); });

// Every formula of the table reads the same with any of its digits written
// as subscripts, and any of them with a charge printed after it is "BAD".
TEST(Reading, SubscriptDigitsAreDigitsAndAPrintedChargeIsBad) {
  static const char* const kCharges[] = {"\xe2\x81\xba", "\xe2\x81\xbb",
                                         "\xc2\xb2\xe2\x81\xbb", "\xc2\xb3\xe2\x81\xba",
                                         "\xe2\x81\xb4\xe2\x81\xba", "\xc2\xb9"};
  std::mt19937 rng(2080);
  for (const ReadingCase& c : kReadings) {
    for (int round = 0; round < 8; ++round) {
      const std::string text = ionvestra::test::withSubscripts(c.text, rng);
      expectReadAs(text, parseCounts(c.atoms));
      const std::string charged = text + kCharges[rng() % std::size(kCharges)];
      for (const bool withAtoms : {true, false}) {
        const FormulaAnalysis rec = AnalyzeFormula(charged, withAtoms);
        EXPECT_EQ(rec.molarMassText, badMolarMassText) << charged;
        EXPECT_EQ(rec.molarMass, 0) << charged;
        EXPECT_TRUE(rec.atomList.empty()) << charged;
      }
    }
  }
}

// Brackets that multiply nothing leave the mass as it always was.
TEST(Reading, BracketsWithoutCountKeepTheirMass) {
  EXPECT_EQ(AnalyzeFormula("K3[Fe(CN)6]", true).molarMass,
            AnalyzeFormula("K3Fe(CN)6", true).molarMass);
  EXPECT_EQ(AnalyzeFormula("[Co(NH3)6]Cl3", true).molarMass,
            AnalyzeFormula("Co(NH3)6Cl3", true).molarMass);
}

// Texts with no honest reading show "BAD" and weigh nothing, so no amount
// is worked out from a wrong mass.
const char* const kBad[] = {
    // a comma as a decimal point, or where no hydrate makes sense
    "Fe2,95O4",
    "Fe0,9O",
    "CaSO4\u00b70,5H2O",
    "CaSO4.0,5H2O",
    "Cu1,8S",
    ",5H2O",
    // doubled periods, and a period beside another dot
    "CuSO4..5H2O",
    "CuSO4..H2O",
    "H2O..",
    "CuSO4.,5H2O",
    "CuSO4,.5H2O",
    "CuSO4.*5H2O",
    // brackets that do not pair up, of any kind
    "Fe4[Fe(CN)6",
    "Ca3[PO4)2",
    "{H2O",
    "H2O]",
    "[(H])",
    "{[CH3]",
    "K3[Fe(CN)6}",
    // a charge printed in superscript, which weighs nothing
    "SO\xe2\x82\x84\xc2\xb2\xe2\x81\xbb",
    "Fe\xc2\xb3\xe2\x81\xba",
    "NH\xe2\x82\x84\xe2\x81\xba",
    "H\xe2\x82\x83O\xe2\x81\xba",
    "Cu\xc2\xb2\xe2\x81\xba",
    "PO4\xc2\xb3\xe2\x81\xbb",
    "Cl\xe2\x81\xbb",
    "H\xe2\x82\x8a",
    // a decimal comma where the part before is a radical
    "C5H7,5NO2",
};
TEST(Reading, NoHonestReadingIsBad) {
  for (const char* text : kBad) {
    for (const bool withAtoms : {true, false}) {
      const FormulaAnalysis rec = AnalyzeFormula(text, withAtoms);
      EXPECT_EQ(rec.molarMassText, badMolarMassText) << text;
    }
  }
  for (const char* text : {"Fe2,95O4", "CuSO4..5H2O", "Fe0,9O"})
    EXPECT_EQ(AnalyzeFormula(text, true).molarMass, 0) << text;
}

// Atoms sharing a site, written with a comma or a period between them,
// have no single molar mass: "BAD", and the line as typed, never a middle
// dot that would pass the text off as read.
struct SiteMix {
  const char* text;
  const char* symbols;
  const char* subscripts;
};
const SiteMix kSiteMixes[] = {
    {"(Mg,Fe)2SiO4", "(Mg,Fe) SiO ", "       2   4"},
    {"(Na,K)AlSi3O8", "(Na,K)AlSi O ", "          3 8"},
    {"Na,Cl", "Na,Cl", "     "},
    {"Na.Cl", "Na.Cl", "     "},
    {"Mg,Fe", "Mg,Fe", "     "},
    {"Ca(Mg,Fe)Si2O6", "Ca(Mg,Fe)Si O ", "           2 6"},
    {"(Mg, Fe)2SiO4", "(Mg, Fe) SiO ", "        2   4"},
    {"(Mg,Fe,Ni)2SiO4", "(Mg,Fe,Ni) SiO ", "          2   4"},
    {"(Mg0.9,Fe0.1)2SiO4", "(Mg   ,Fe   ) SiO ", "   0.9   0.1 2   4"},
    {"[Fe.Mn]CO3", "[Fe.Mn]CO ", "         3"},
};
TEST(Reading, AtomsSharingASiteAreBad) {
  for (const SiteMix& c : kSiteMixes) {
    for (const bool withAtoms : {true, false}) {
      const FormulaAnalysis rec = AnalyzeFormula(c.text, withAtoms);
      EXPECT_EQ(rec.molarMassText, badMolarMassText) << c.text;
      EXPECT_EQ(rec.molarMass, 0) << c.text;
      EXPECT_TRUE(rec.atomList.empty()) << c.text;
      EXPECT_EQ(rec.symbolLine, c.symbols) << c.text;
      EXPECT_EQ(rec.subscriptLine, c.subscripts) << c.text;
    }
  }
}

// A count or a multiplier beyond a double's range, wherever it stands or
// however the counts multiply up to it, shows "BAD" and weighs nothing,
// also where what it counts weighs nothing itself.
TEST(Reading, CountBeyondADoubleIsBad) {
  const std::string nines(400, '9');
  const std::string big = "1" + std::string(200, '0');  // 1e200, twice beyond a double
  const std::string dot = "\xc2\xb7";
  const std::string half = "\xc2\xbd";
  const std::string cases[] = {
      nines + "H2O",                         // a plain formula's leading count
      nines + "CaSO4" + dot + "H2O",         // a hydrate's leading count
      nines + half + "CaSO4" + dot + "H2O",  // ... with a fraction
      "CuSO4." + nines + "H2O",              // a hydrate's count
      "CaSO4" + dot + nines + "H2O",
      "CaSO4" + dot + "5" + half + nines + "H2O",
      ".5" + half + nines + "H2O",
      "CaSO4" + dot + nines + ".5H2O",  // a decimal with a huge whole part
      "Fe" + nines + ".5O",
      "CaSO4" + dot + "1/" + nines + "H2O",  // a denominator
      "C14.4H24.9" + dot + nines + "H2O",
      "(H2O)" + nines,  // a bracket's count
      "[Cu(NH3)" + nines + "]SO4",
      "2CaSO4" + dot + "(H2O" + dot + nines + "NH3)",
      "H" + nines,
      "((H)" + big + ")" + big,  // counts multiplying beyond a double
      big + "(H2O)" + big + dot + "H2O",
      "CaSO4" + dot + big + "(H2O)" + big,
      big + "(Xx)" + big + dot + "H2O",  // ... on what weighs nothing
      "(Xx" + big + ")" + big + "H2O",
      "(h" + big + ")" + big + "H2O",
      // a count after a fraction sign, within range alone, that the
      // hydrate's count before the formula multiplies beyond it
      ".5FeAlCuSO4AlCl" + half + std::string(308, '9') + "\xe2\x85\x9e",
      "CaSO4" + dot + "2H2O" + half + std::string(308, '9'),
      "(" + std::string(308, '9') + "H)5",
      "((H)" + std::string(308, '9') + ")2",
  };
  for (const std::string& text : cases) {
    for (const bool withAtoms : {true, false}) {
      const FormulaAnalysis rec = AnalyzeFormula(text, withAtoms);
      EXPECT_EQ(rec.molarMassText, badMolarMassText) << text.substr(0, 40);
      EXPECT_TRUE(rec.massOutOfRange) << text.substr(0, 40);
      EXPECT_EQ(rec.molarMass, 0) << text.substr(0, 40);
      EXPECT_TRUE(rec.atomList.empty()) << text.substr(0, 40);
    }
  }
  // Large counts within range keep their mass.
  expectReadAs(big + "H2O", parseCounts("H:2 O:1"));
  expectReadAs("(Xx" + big + ")2H2O", parseCounts("H:2 O:1"));
}

// Counts near and beyond a double's limit among random symbols, brackets,
// dots and counts of every written form: whatever surrounds them, a text
// either shows "BAD" and weighs nothing, or weighs a finite mass and
// hands the balancer only finite atom counts, on both tabs alike.
TEST(Reading, CountsNearADoublesLimitAreBadOrFiniteWhateverSurroundsThem) {
  const std::string limit(308, '9');  // 1e308, just within a double
  const std::string pieces[] = {
      "H",
      "O2",
      "Fe",
      "Cl",
      "Xx",
      "h",
      "(",
      ")",
      "[",
      "]",
      ".",
      "\xc2\xb7",
      "*",
      "\xc2\xbd",
      "2",
      "5",
      ".5",
      "1/2",
      "0.5",
      limit,
      limit + "\xe2\x85\x9e",
      "1" + std::string(200, '0'),
      std::string(400, '9'),
  };
  std::mt19937 rng(4403);
  int bad = 0;
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    for (int i = 2 + static_cast<int>(rng() % 8); i > 0; --i)
      text += pieces[rng() % std::size(pieces)];
    const FormulaAnalysis rec = AnalyzeFormula(text, true);
    EXPECT_EQ(AnalyzeFormula(text, false).molarMassText, rec.molarMassText) << text;
    if (rec.molarMassText == badMolarMassText) {
      ++bad;
      continue;
    }
    EXPECT_TRUE(std::isfinite(rec.molarMass)) << text;
    for (const AtomCount& a : rec.atomList) EXPECT_TRUE(std::isfinite(a.count)) << text;
  }
  EXPECT_GT(bad, 300);
}

// Symbols and counts to build formulas from, each counted as it is
// written, so that the analysis can be checked against the sum.
const char* const kMetals[] = {"Na", "K", "Mg", "Ca", "Fe", "Cu", "Zn", "Al", "Li", "Ba", "La"};
const char* const kNonMetals[] = {"O", "S", "N", "Cl", "P", "C", "F", "Br", "Si"};

struct Built {
  std::string text;
  Counts counts;
};

void addScaled(Counts& into, const Counts& part, double times) {
  for (const auto& [symbol, count] : part) into[symbol] += count * times;
}

// A random group nest: atoms with counts, and groups in random bracket
// kinds with counts after them.
Built randomGroups(std::mt19937& rng, int depth) {
  static const char* const kOpen[] = {"(", "[", "{"};
  static const char* const kClose[] = {")", "]", "}"};
  Built b;
  const int items = 1 + static_cast<int>(rng() % 3);
  for (int i = 0; i < items; ++i) {
    const int count = static_cast<int>(rng() % 4);  // 0: written without a count
    const double times = count == 0 ? 1 : count + 1;
    const std::string countText = count == 0 ? "" : std::to_string(count + 1);
    if (depth > 0 && rng() % 3 == 0) {
      const int kind = static_cast<int>(rng() % 3);
      const Built inner = randomGroups(rng, depth - 1);
      b.text += kOpen[kind] + inner.text + kClose[kind] + countText;
      addScaled(b.counts, inner.counts, times);
    } else {
      const bool metal = rng() % 2 == 0;
      const std::string symbol =
          metal ? kMetals[rng() % std::size(kMetals)] : kNonMetals[rng() % std::size(kNonMetals)];
      b.text += symbol + countText;
      b.counts[symbol] += times;
    }
  }
  return b;
}

TEST(Reading, BracketsOfEveryKindNestAsGroups) {
  std::mt19937 rng(31031);
  for (int round = 0; round < 3000; ++round) {
    const Built b = randomGroups(rng, 4);
    expectReadAs(b.text, b.counts);
  }
}

// A salt: a metal and an anion, each with the count its charges give,
// so that the formula unit is one that exists.
Built randomSalt(std::mt19937& rng) {
  struct Ion {
    const char* text;
    const char* atoms;
    int charge;
  };
  static const Ion kCations[] = {{"Na", "Na:1", 1}, {"K", "K:1", 1},   {"Mg", "Mg:1", 2},
                                 {"Ca", "Ca:1", 2}, {"Fe", "Fe:1", 2}, {"Fe", "Fe:1", 3},
                                 {"Cu", "Cu:1", 2}, {"Zn", "Zn:1", 2}, {"Al", "Al:1", 3},
                                 {"Li", "Li:1", 1}, {"Ba", "Ba:1", 2}, {"La", "La:1", 3}};
  static const Ion kAnions[] = {{"SO4", "S:1 O:4", 2}, {"NO3", "N:1 O:3", 1},
                                {"CO3", "C:1 O:3", 2}, {"PO4", "P:1 O:4", 3},
                                {"Cl", "Cl:1", 1},     {"OH", "O:1 H:1", 1},
                                {"ClO4", "Cl:1 O:4", 1}};
  const Ion& cation = kCations[rng() % std::size(kCations)];
  const Ion& anion = kAnions[rng() % std::size(kAnions)];
  const int g = std::gcd(cation.charge, anion.charge);
  const int m = anion.charge / g;
  const int n = cation.charge / g;
  Built b;
  b.text = cation.text + (m > 1 ? std::to_string(m) : "");
  addScaled(b.counts, parseCounts(cation.atoms), m);
  const bool single = std::string(anion.text) == "Cl";
  if (n == 1) {
    b.text += anion.text;
  } else if (single) {
    b.text += std::string(anion.text) + std::to_string(n);
  } else {
    b.text += "(" + std::string(anion.text) + ")" + std::to_string(n);
  }
  addScaled(b.counts, parseCounts(anion.atoms), n);
  return b;
}

TEST(Reading, SaltAndWaterAreAHydrateWithItsLeadingCount) {
  static const char* const kDots[] = {".", "*", "\xc2\xb7", ",", "\xe2\x80\xa2"};
  static const char* const kPartners[] = {"H2O", "NH3", "H2O2"};
  static const char* const kPartnerAtoms[] = {"H:2 O:1", "N:1 H:3", "H:2 O:2"};
  std::mt19937 rng(2026);
  for (int round = 0; round < 3000; ++round) {
    const Built salt = randomSalt(rng);
    const int lead = static_cast<int>(rng() % 4);     // 0 and 1: written without one
    const int waters = static_cast<int>(rng() % 13);  // 0: written without a count
    const std::size_t partner = rng() % std::size(kPartners);
    const std::string dot = kDots[rng() % std::size(kDots)];
    if (dot == "," && waters == 0) continue;  // a lone comma is no hydrate's dot
    const std::string text = (lead > 1 ? std::to_string(lead) : "") + salt.text + dot +
                             (waters > 0 ? std::to_string(waters) : "") + kPartners[partner];
    Counts counts;
    addScaled(counts, salt.counts, lead > 1 ? lead : 1);
    addScaled(counts, parseCounts(kPartnerAtoms[partner]), waters > 0 ? waters : 1);
    expectReadAs(text, counts);
  }
}

TEST(Reading, MetalWithADecimalCountKeepsItsPoint) {
  std::mt19937 rng(95);
  for (int round = 0; round < 3000; ++round) {
    // One or two metals, the last with a decimal count of 2 or more, then
    // more elements, the last a non-metal: a nonstoichiometric formula.
    Built b;
    const int metals = 1 + static_cast<int>(rng() % 2);
    for (int i = 0; i < metals; ++i) {
      const std::string metal = kMetals[rng() % std::size(kMetals)];
      if (i + 1 < metals) {
        b.text += metal;
        b.counts[metal] += 1;
        continue;
      }
      const int whole = 2 + static_cast<int>(rng() % 8);
      const int tenths = 1 + static_cast<int>(rng() % 9);
      b.text += metal + std::to_string(whole) + "." + std::to_string(tenths);
      b.counts[metal] += whole + tenths / 10.0;
    }
    const int more = static_cast<int>(rng() % 3);
    for (int i = 0; i <= more; ++i) {
      const bool last = i == more;
      const std::string symbol = last || rng() % 2 == 0 ? kNonMetals[rng() % std::size(kNonMetals)]
                                                        : kMetals[rng() % std::size(kMetals)];
      const int count = 1 + static_cast<int>(rng() % 6);
      b.text += symbol + (count > 1 ? std::to_string(count) : "");
      b.counts[symbol] += count;
    }
    expectReadAs(b.text, b.counts);
  }
}

// Average formulas of fuels, oils and mixtures: two to four elements, each
// with a decimal count but the last, which may also be whole or left out,
// and now and then a leading count, which multiplies nothing in a formula
// without a hydrate's dot.
TEST(Reading, AverageFormulaKeepsEveryDecimal) {
  static const char* const kSymbols[] = {"C",  "H",  "O",  "N",  "S",  "Cl", "F", "P", "Si",
                                         "Fe", "Na", "Ca", "Mg", "Al", "K",  "B", "Br"};
  std::mt19937 rng(1449);
  for (int round = 0; round < 3000; ++round) {
    std::vector<std::string> symbols(std::begin(kSymbols), std::end(kSymbols));
    std::shuffle(symbols.begin(), symbols.end(), rng);
    const int elements = 2 + static_cast<int>(rng() % 3);
    const int lead = static_cast<int>(rng() % 4);  // 0 and 1: written without one
    Built b;
    if (lead > 1) b.text = std::to_string(lead);
    for (int i = 0; i < elements; ++i) {
      const std::string& symbol = symbols[static_cast<std::size_t>(i)];
      const int form = i + 1 == elements ? static_cast<int>(rng() % 3) : 0;
      if (form == 2) {  // no count
        b.text += symbol;
        b.counts[symbol] += 1;
      } else if (form == 1) {  // a whole count
        const int whole = 1 + static_cast<int>(rng() % 30);
        b.text += symbol + std::to_string(whole);
        b.counts[symbol] += whole;
      } else {  // a decimal count, one or two decimals, the last not 0
        const int whole = static_cast<int>(rng() % 40);
        const bool two = rng() % 2 == 0;
        const int tenths = static_cast<int>(rng() % 10);
        const int last = 1 + static_cast<int>(rng() % 9);
        const std::string decimals =
            two ? std::to_string(tenths) + std::to_string(last) : std::to_string(last);
        b.text += symbol + std::to_string(whole) + "." + decimals;
        b.counts[symbol] += two ? whole + (tenths * 10 + last) / 100.0 : whole + last / 10.0;
      }
    }
    expectReadAs(b.text, b.counts);
    // No point is drawn as a hydrate's dot.
    EXPECT_EQ(AnalyzeFormula(b.text, false).symbolLine.find("\xc2\xb7"), std::string::npos)
        << b.text;
  }
}

// Valences by which the tests below tell, on their own, what can exist:
// H and Cl one, C four, N five, O two, S six.
int valenceOf(const std::string& symbol) {
  static const std::map<std::string, int> kValence{{"H", 1}, {"Cl", 1}, {"C", 4},
                                                   {"N", 5}, {"O", 2},  {"S", 6}};
  return kValence.at(symbol);
}

// Whether a dot can join `partner` to `host` by the rule that both must
// exist, worked out from the valences above: a host or a partner of two
// elements or more whose valences add up to an even number and whose
// degree of unsaturation, 1 + sum of n (v - 2) / 2, is not negative; a
// host C60 or C70; a partner S8 after a compound or a fullerene.
bool bothExist(const Counts& host, const Counts& partner) {
  auto sums = [](const Counts& c, int& valences, int& bonds) {
    valences = 0;
    bonds = 0;
    for (const auto& [symbol, n] : c) {
      valences += static_cast<int>(n) * valenceOf(symbol);
      bonds += static_cast<int>(n) * (valenceOf(symbol) - 2);
    }
  };
  int valences = 0;
  int bonds = 0;
  sums(host, valences, bonds);
  const bool fullerene = host.size() == 1 && host.count("C") == 1 &&
                         (host.at("C") == 60 || host.at("C") == 70);
  if (!fullerene && (host.size() < 2 || valences % 2 != 0 || 2 + bonds < 0)) return false;
  if (partner.size() == 1) return partner.count("S") == 1 && partner.at("S") == 8;
  sums(partner, valences, bonds);
  return valences % 2 == 0 && 2 + bonds >= 0;
}

// Whether a chemist means the adduct where a molecule of non-metals
// `host` and `partner` both exist: where the decimal reading would name
// an element of the host again (no average formula does), or where the
// partner is one that crystals take as a solvent; not where it is any
// other molecule (C6H6.5N2O is an average formula, not benzene with five
// N2O).
bool meantAsAdduct(const Counts& host, const Counts& partner) {
  if (!bothExist(host, partner)) return false;
  for (const auto& [symbol, n] : partner)
    if (host.count(symbol) != 0) return true;
  static const Counts kSolvents[] = {parseCounts("S:8"), parseCounts("H:2 O:1"),
                                     parseCounts("N:1 H:3")};
  return std::find(std::begin(kSolvents), std::end(kSolvents), partner) != std::end(kSolvents);
}

// An average formula's first count with decimals, then whole counts: C,
// then H and now and then N, O, S or Cl, with or without a leading count.
// A point joins only what exists on both sides: a bare count of carbon
// before it is nothing that exists, a fullerene's C60 or C70 is; what
// follows its digit must be a molecule (bothExist). Then the text weighs
// the fullerene, times the leading count, plus that many molecules; else
// every count as written, the leading count multiplying nothing.
TEST(Reading, WholeCountsAfterADecimalAreADecimalUnlessBothSidesExist) {
  static const char* const kAfter[] = {"N", "O", "S", "Cl"};
  std::mt19937 rng(1744);
  int decimals = 0;
  int solvates = 0;
  for (int round = 0; round < 3000; ++round) {
    const int whole = rng() % 5 == 0 ? (rng() % 2 == 0 ? 60 : 70) : 2 + static_cast<int>(rng() % 30);
    const int tenth = 1 + static_cast<int>(rng() % 9);
    const int lead = static_cast<int>(rng() % 5);  // 0 and 1: written without one
    // Mostly hydrogen-rich, as fuels and oils are; now and then so little
    // hydrogen that the rest could bind it.
    const int hydrogens = rng() % 3 == 0 ? 1 + static_cast<int>(rng() % 6)
                                         : whole + static_cast<int>(rng() % (whole + 3));
    Counts partner{{"H", static_cast<double>(hydrogens)}};
    std::string partnerText = "H" + (hydrogens > 1 ? std::to_string(hydrogens) : "");
    // At least one element besides the hydrogen: a lone element is
    // another matter (C12.5H2 is no solvate of H2).
    const std::size_t surely = rng() % std::size(kAfter);
    for (std::size_t i = 0; i < std::size(kAfter); ++i) {
      if (i != surely && rng() % 3 != 0) continue;
      const int n = 1 + static_cast<int>(rng() % 4);
      partner[kAfter[i]] += n;
      partnerText += kAfter[i] + (n > 1 ? std::to_string(n) : "");
    }
    const std::string text = (lead > 1 ? std::to_string(lead) : "") + "C" + std::to_string(whole) +
                             "." + std::to_string(tenth) + partnerText;
    Counts counts;
    if (bothExist({{"C", whole}}, partner)) {
      ++solvates;
      counts["C"] = whole * (lead > 1 ? lead : 1);
      addScaled(counts, partner, tenth);
    } else {
      ++decimals;
      counts["C"] = whole + tenth / 10.0;
      addScaled(counts, partner, 1);
    }
    expectReadAs(text, counts);
  }
  EXPECT_GT(decimals, 2500);
  EXPECT_GT(solvates, 50);
}

// Average formulas CxHyNzOw and CxHySz with whole counts but one, which
// has a decimal: in each place in turn, one or two decimals. They read
// as written unless the point stands where a dot joins what a chemist
// means (meantAsAdduct): a closed-shell hydrocarbon before it and
// sulfur's S8 after it. Regression: a hydrocarbon with any molecule that
// can exist after the point (C6H6.5N2O, C5H8.5N2O2) was read as the
// hydrocarbon with that many molecules of it.
TEST(Reading, AverageFormulasWithOneDecimalReadAsWritten) {
  std::mt19937 rng(5003);
  int decimals = 0;
  for (int round = 0; round < 3000; ++round) {
    const bool sulfur = rng() % 2 == 0;
    const std::vector<std::string> symbols =
        sulfur ? std::vector<std::string>{"C", "H", "S"} : std::vector<std::string>{"C", "H", "N", "O"};
    std::vector<int> n{1 + static_cast<int>(rng() % 20), 1 + static_cast<int>(rng() % 40)};
    if (sulfur) {
      n.push_back(1 + static_cast<int>(rng() % 8));
    } else {
      n.push_back(1 + static_cast<int>(rng() % 3));
      n.push_back(1 + static_cast<int>(rng() % 6));
    }
    const std::size_t place = rng() % symbols.size();
    const int first = 1 + static_cast<int>(rng() % 9);
    const int second = rng() % 3 == 0 ? 1 + static_cast<int>(rng() % 9) : 0;
    const std::string digits = std::to_string(first) + (second > 0 ? std::to_string(second) : "");
    std::string text;
    Counts host, partner, written;
    for (std::size_t i = 0; i < symbols.size(); ++i) {
      const auto count = static_cast<double>(n[i]);
      if (i == place) {
        text += symbols[i] + std::to_string(n[i]) + "." + digits;
        written[symbols[i]] = count + (second > 0 ? (first * 10 + second) / 100.0 : first / 10.0);
      } else {
        text += symbols[i] + (n[i] > 1 ? std::to_string(n[i]) : "");
        written[symbols[i]] = count;
      }
      (i <= place ? host : partner)[symbols[i]] = count;
    }
    // A count of 1 before a point is a decimal's, and nothing follows the
    // last count.
    if (n[place] > 1 && !partner.empty() && meantAsAdduct(host, partner)) {
      Counts counts = host;
      addScaled(counts, partner, std::stod(digits));
      expectReadAs(text, counts);
      continue;
    }
    ++decimals;
    expectReadAs(text, written);
    EXPECT_EQ(AnalyzeFormula(text, false).symbolLine.find("\xc2\xb7"), std::string::npos) << text;
  }
  EXPECT_GT(decimals, 2850);
}

// Hosts of carbon, hydrogen, oxygen and now and then nitrogen, the last
// count 2 or more, a point, a digit and a molecule that exists: a
// solvate where the host is a compound (meantAsAdduct), a decimal where it
// is a radical (C5H7O2, CH3O2) or holds more hydrogen than it can bind.
TEST(Reading, ACompoundTakesAPartnerARadicalADecimal) {
  struct Partner {
    const char* text;
    const char* atoms;
  };
  static const Partner kPartners[] = {{"H2O", "H:2 O:1"},   {"NH3", "N:1 H:3"},
                                      {"CH3OH", "C:1 H:4 O:1"}, {"HCl", "H:1 Cl:1"},
                                      {"C6H6", "C:6 H:6"},  {"H2O2", "H:2 O:2"}};
  std::mt19937 rng(6007);
  int solvates = 0;
  int radicals = 0;
  for (int round = 0; round < 3000; ++round) {
    const int carbons = 1 + static_cast<int>(rng() % 20);
    // Up to two hydrogens more than the carbons and nitrogen can bind.
    Counts host{{"C", carbons}, {"H", 1 + static_cast<int>(rng() % (2 * carbons + 5))}};
    std::string text = "C" + std::to_string(static_cast<int>(host["C"])) + "H" +
                       std::to_string(static_cast<int>(host["H"]));
    if (rng() % 3 == 0) {
      host["N"] = 1;
      text += "N";
    }
    const int oxygens = 2 + static_cast<int>(rng() % 5);
    host["O"] = oxygens;
    text += "O" + std::to_string(oxygens);
    const int digit = 1 + static_cast<int>(rng() % 9);
    const Partner& p = kPartners[rng() % std::size(kPartners)];
    text += "." + std::to_string(digit) + p.text;
    const Counts partner = parseCounts(p.atoms);
    Counts counts = host;
    if (meantAsAdduct(host, partner)) {
      ++solvates;
      addScaled(counts, partner, digit);
    } else {
      ++radicals;
      counts["O"] += digit / 10.0;
      addScaled(counts, partner, 1);
    }
    expectReadAs(text, counts);
  }
  EXPECT_GT(solvates, 1000);
  EXPECT_GT(radicals, 1000);
}

// Two to three elements on one site, inside a group or not, with a comma
// or a period, blanks or counts beside them: always "BAD". A compound on
// either side makes no site ("LiOH.H2O" is a monohydrate written without
// its 1), and keeps its mass.
TEST(Reading, AnySiteMixIsBadAndACompoundBesideADotIsNot) {
  std::mt19937 rng(4711);
  for (int round = 0; round < 2000; ++round) {
    const char* mark = rng() % 2 == 0 ? "," : ".";
    const std::string blank = rng() % 4 == 0 ? " " : "";
    const int sharing = 2 + static_cast<int>(rng() % 2);
    const bool counted = rng() % 3 == 0;
    std::string site;
    for (int i = 0; i < sharing; ++i) {
      if (i > 0) site += mark + blank;
      site += kMetals[rng() % std::size(kMetals)];
      if (counted) site += "0." + std::to_string(1 + rng() % 9);
    }
    const bool grouped = rng() % 2 == 0;
    const std::string text =
        grouped ? "(" + site + ")" + std::to_string(1 + rng() % 3) + "SiO4" : site;
    const FormulaAnalysis rec = AnalyzeFormula(text, true);
    EXPECT_EQ(rec.molarMassText, badMolarMassText) << text;
    EXPECT_NE(rec.symbolLine.find(mark), std::string::npos) << text;

    const Built salt = randomSalt(rng);
    Counts counts = salt.counts;
    addScaled(counts, parseCounts("H:2 O:1"), 1);
    expectReadAs(salt.text + mark + blank + "H2O", counts);
  }
}

// A host whose count before the point is split, some of its counts
// decimal: metals sharing sites, then a framework ending in an element's
// or a group's count. The point joins a partner where the decimal reading
// would name one of the host's elements again after it (no average
// formula does), whatever kind of count stands before it, and is a
// decimal point where the partner names none.
TEST(Reading, AnElementNamedAgainAfterASplitCountJoins) {
  struct Framework {
    const char* text;  // up to the count before the point
    const char* atoms;
    const char* last;  // the atom or group that count counts
    const char* lastAtoms;
    int count;
  };
  static const Framework kFrameworks[] = {
      {"Si4O10(OH)", "Si:4 O:10", "(OH)", "O:1 H:1", 2},
      {"(OH)", "", "(OH)", "O:1 H:1", 2},
      {"Si2O5(OH)", "Si:2 O:5", "(OH)", "O:1 H:1", 4},
      {"CoO", "Co:1", "O", "O:1", 2},
      {"MnO", "Mn:1", "O", "O:1", 2},
      {"AlSi3O", "Al:1 Si:3", "O", "O:1", 8},
      {"CuO", "Cu:1", "O", "O:1", 4},
  };
  struct Partner {
    const char* text;
    const char* atoms;
  };
  static const Partner kPartners[] = {
      {"H2O", "H:2 O:1"}, {"NH3", "N:1 H:3"}, {"C6H6", "C:6 H:6"}, {"CH3OH", "C:1 H:4 O:1"}};
  std::mt19937 rng(5959);
  int joined = 0;
  int decimal = 0;
  for (int round = 0; round < 2000; ++round) {
    Built host;
    const int metals = 1 + static_cast<int>(rng() % 2);
    for (int i = 0; i < metals; ++i) {
      const std::string metal = kMetals[rng() % std::size(kMetals)];
      const int hundredths = 1 + static_cast<int>(rng() % 99);
      const std::string digits = (hundredths < 10 ? "0" : "") + std::to_string(hundredths);
      host.text += metal + "0." + digits;
      host.counts[metal] += hundredths / 100.0;
    }
    const Framework& f = kFrameworks[rng() % std::size(kFrameworks)];
    host.text += f.text;
    addScaled(host.counts, parseCounts(f.atoms), 1);
    const Partner& p = kPartners[rng() % std::size(kPartners)];
    const int digit = 1 + static_cast<int>(rng() % 9);
    const std::string text =
        host.text + std::to_string(f.count) + "." + std::to_string(digit) + p.text;
    const Counts last = parseCounts(f.lastAtoms);
    const Counts partner = parseCounts(p.atoms);
    bool namedAgain = false;
    for (const auto& [symbol, n] : partner)
      namedAgain = namedAgain || host.counts.count(symbol) != 0 || last.count(symbol) != 0;
    Counts counts = host.counts;
    if (namedAgain) {
      ++joined;
      addScaled(counts, last, f.count);
      addScaled(counts, partner, digit);
    } else {
      ++decimal;
      addScaled(counts, last, f.count + digit / 10.0);
      addScaled(counts, partner, 1);
    }
    expectReadAs(text, counts);
    EXPECT_EQ(AnalyzeFormula(text, false).symbolLine.find("\xc2\xb7") != std::string::npos,
              namedAgain)
        << text;
  }
  EXPECT_GT(joined, 1000);
  EXPECT_GT(decimal, 200);
}

// An ion of a salt: its text, its atoms and its charge's size.
struct Ion {
  const char* text;
  const char* atoms;
  int charge;
};

// A salt of `cation` and `anion`, each taken as often as the charges ask,
// a group's text bracketed where it is taken more than once.
Built saltOf(const Ion& cation, const Ion& anion) {
  const int g = std::gcd(cation.charge, anion.charge);
  const int m = anion.charge / g;
  const int n = cation.charge / g;
  Built b;
  const auto add = [&b](const Ion& ion, int times) {
    const Counts atoms = parseCounts(ion.atoms);
    const bool group = atoms.size() > 1 && times > 1;
    b.text += (group ? "(" : "") + std::string(ion.text) + (group ? ")" : "") +
              (times > 1 ? std::to_string(times) : "");
    addScaled(b.counts, atoms, times);
  };
  add(cation, m);
  add(anion, n);
  return b;
}

// Acids and salts of complex fluoro anions (HPF6, (NH4)2SiF6, Na3AlF6,
// Cu(BF4)2), whose central atom binds more fluorines than its highest
// common valence counts: hosts of their water, and partners of a salt.
TEST(Reading, ComplexFluorideAcidsAndSaltsJoinEitherSide) {
  static const Ion kCations[] = {{"H", "H:1", 1},   {"Li", "Li:1", 1}, {"Na", "Na:1", 1},
                                 {"K", "K:1", 1},   {"Ag", "Ag:1", 1}, {"NH4", "N:1 H:4", 1},
                                 {"Mg", "Mg:1", 2}, {"Ca", "Ca:1", 2}, {"Ba", "Ba:1", 2},
                                 {"Zn", "Zn:1", 2}, {"Cu", "Cu:1", 2}, {"Ni", "Ni:1", 2}};
  static const Ion kAnions[] = {
      {"BF4", "B:1 F:4", 1},   {"PF6", "P:1 F:6", 1},   {"SbF6", "Sb:1 F:6", 1},
      {"AsF6", "As:1 F:6", 1}, {"SiF6", "Si:1 F:6", 2}, {"TiF6", "Ti:1 F:6", 2},
      {"ZrF6", "Zr:1 F:6", 2}, {"TaF7", "Ta:1 F:7", 2}, {"AlF6", "Al:1 F:6", 3}};
  std::mt19937 rng(6161);
  for (int round = 0; round < 2000; ++round) {
    const Built fluoride =
        saltOf(kCations[rng() % std::size(kCations)], kAnions[rng() % std::size(kAnions)]);
    const int waters = 1 + static_cast<int>(rng() % 9);
    Counts hydrate = fluoride.counts;
    addScaled(hydrate, parseCounts("H:2 O:1"), waters);
    expectReadAs(fluoride.text + "." + std::to_string(waters) + "H2O", hydrate);

    const Built salt = randomSalt(rng);
    const int times = 2 + static_cast<int>(rng() % 8);
    Counts adduct = salt.counts;
    addScaled(adduct, fluoride.counts, times);
    expectReadAs(salt.text + "." + std::to_string(times) + fluoride.text, adduct);
  }
}

// A molecule of non-metals before the point and a partner after it,
// both of which exist: the point joins them where the decimal reading
// would name an element twice, where the partner solvates crystals in
// practice (water, ammonia, methanol, benzene, chloroform, hydrogen
// chloride, S8), is a Lewis acid that takes a donor (BF3, SbCl3, SbCl5,
// AsF5, SO2, SO3) or a salt; it is a decimal point where the partner is
// any other molecule of non-metals (N2O, CO2, N2O4, SiO2, P4O10).
// Regression: a salt or SO2 after a molecule of non-metals was read into
// its counts ("C12H24O6.2KCl", "C6H6.2SO2").
TEST(Reading, AMoleculeOfNonMetalsTakesASolventALewisAcidOrASalt) {
  struct Molecule {
    const char* text;  // up to its last count
    const char* atoms;
    const char* last;
    int count;
  };
  static const Molecule kHosts[] = {
      {"BF", "B:1", "F", 3},   {"SiF", "Si:1", "F", 4},    {"CCl", "C:1", "Cl", 4},
      {"SF", "S:1", "F", 6},   {"CHI", "C:1 H:1", "I", 3}, {"PCl", "P:1", "Cl", 3},
      {"SbI", "Sb:1", "I", 3}, {"AsI", "As:1", "I", 3},    {"CH", "C:1", "H", 4},
      {"C3H", "C:3", "H", 8},  {"C6H", "C:6", "H", 6},     {"C10H", "C:10", "H", 8},
      {"CO", "C:1", "O", 2},   {"CS", "C:1", "S", 2},      {"SO", "S:1", "O", 2},
      {"AsF", "As:1", "F", 5}, {"C4H8O", "C:4 H:8", "O", 2},
  };
  struct Partner {
    const char* text;
    const char* atoms;
    bool joined;  // a solvent of crystals or a Lewis acid
  };
  static const Partner kPartners[] = {
      {"H2O", "H:2 O:1", true},      {"NH3", "N:1 H:3", true},        {"CH3OH", "C:1 H:4 O:1", true},
      {"C6H6", "C:6 H:6", true},     {"CHCl3", "C:1 H:1 Cl:3", true}, {"HCl", "H:1 Cl:1", true},
      {"S8", "S:8", true},           {"SO2", "S:1 O:2", true},        {"SO3", "S:1 O:3", true},
      {"BF3", "B:1 F:3", true},      {"SbCl3", "Sb:1 Cl:3", true},    {"SbCl5", "Sb:1 Cl:5", true},
      {"AsF5", "As:1 F:5", true},    {"N2O", "N:2 O:1", false},       {"CO2", "C:1 O:2", false},
      {"N2O4", "N:2 O:4", false},    {"SiO2", "Si:1 O:2", false},     {"P4O10", "P:4 O:10", false},
  };
  std::mt19937 rng(6262);
  int joined = 0;
  int decimal = 0;
  int salts = 0;
  for (int round = 0; round < 2000; ++round) {
    const Molecule& h = kHosts[rng() % std::size(kHosts)];
    const int digit = 1 + static_cast<int>(rng() % 9);
    Built partner;
    bool meant = true;
    if (rng() % 4 == 0) {
      partner = randomSalt(rng);
      ++salts;
    } else {
      const Partner& p = kPartners[rng() % std::size(kPartners)];
      partner = {p.text, parseCounts(p.atoms)};
      meant = p.joined;
    }
    const std::string text =
        h.text + std::to_string(h.count) + "." + std::to_string(digit) + partner.text;
    Counts host = parseCounts(h.atoms);
    host[h.last] += h.count;
    bool namedAgain = false;
    for (const auto& [symbol, n] : partner.counts) namedAgain = namedAgain || host.count(symbol) != 0;
    Counts counts = host;
    if (namedAgain || meant) {
      ++joined;
      addScaled(counts, partner.counts, digit);
    } else {
      ++decimal;
      counts[h.last] += digit / 10.0;
      addScaled(counts, partner.counts, 1);
    }
    expectReadAs(text, counts);
  }
  EXPECT_GT(joined, 1000);
  EXPECT_GT(decimal, 200);
  EXPECT_GT(salts, 400);
}

// An average formula ending in a whole count takes a salt after a point
// as a molecule's formula does: "C5H8.5N2O2.2KCl" is the average formula
// with two KCl, not O2.2 and one KCl.
TEST(Reading, AnAverageFormulaTakesASalt) {
  static const char* const kHosts[][2] = {{"C5H8.5N2O2", "C:5 H:8.5 N:2 O:2"},
                                          {"C5H7.5NO2", "C:5 H:7.5 N:1 O:2"},
                                          {"C17.4H32O2", "C:17.4 H:32 O:2"},
                                          {"C6H10.5O5", "C:6 H:10.5 O:5"}};
  std::mt19937 rng(6565);
  for (int round = 0; round < 200; ++round) {
    const auto& host = kHosts[rng() % std::size(kHosts)];
    const int digit = 1 + static_cast<int>(rng() % 9);
    const Built salt = randomSalt(rng);
    Counts counts = parseCounts(host[1]);
    addScaled(counts, salt.counts, digit);
    expectReadAs(std::string(host[0]) + "." + std::to_string(digit) + salt.text, counts);
  }
}

// Two molecules of an element each, a period or a comma between them and
// no count: a solvate of one of each, as with a count of 1 ("C60.S8").
TEST(Reading, ElementMoleculesWithoutACountJoinOneToOne) {
  static const char* const kMolecules[] = {"C60", "C70", "S8", "P4"};
  for (const char* a : kMolecules) {
    for (const char* b : kMolecules) {
      for (const char* mark : {".", ","}) {
        const std::string text = std::string(a) + mark + b;
        Counts counts;
        for (const std::string part : {a, b})
          counts[part.substr(0, 1)] += std::stod(part.substr(1));
        expectReadAs(text, counts);
      }
    }
  }
}

}  // namespace

namespace {

// A long formula written as one unit again and again weighs and lists
// that many units, however it is read, and a short one analysed after a
// long one reads as it did before: nothing is left over from one analysis
// for the next.
TEST(Reading, ALongFormulaIsItsUnitTimesItsCopies) {
  // Units whose points stay decimal whatever stands around them (a count
  // of 1 or a 0 before the point).
  static const char* const kUnits[] = {"H2O",     "K4[Fe(CN)6]", "CH1.8O0.5N0.2",
                                       "Fe0.95O", "CuSO4(H2O)5", "C₆H₁₂O₆"};
  for (const char* unit : kUnits) {
    const FormulaAnalysis one = AnalyzeFormula(unit, true);
    const Counts unitCounts = listed(one.atomList);
    for (const int copies : {2, 37, 3000}) {
      std::string text;
      for (int i = 0; i < copies; ++i) text += unit;
      Counts counts;
      addScaled(counts, unitCounts, copies);
      expectReadAs(text, counts);
      const FormulaAnalysis again = AnalyzeFormula(unit, true);
      EXPECT_EQ(again.molarMassText, one.molarMassText) << unit;
      EXPECT_EQ(again.symbolLine, one.symbolLine) << unit;
      EXPECT_EQ(again.subscriptLine, one.subscriptLine) << unit;
      EXPECT_EQ(listed(again.atomList), unitCounts) << unit;
    }
  }
}

// The analysis keeps its working storage from one text to the next: a
// text reads the same after any other, long, deep or unreadable, as in a
// thread that has analysed nothing before.
TEST(Reading, ATextReadsAsFreshAfterAnyOther) {
  static const char* const kPool[] = {
      "H2O", "CuSO4.5H2O", "C5H8.5N2O2", "Fe0.95O", "((((C))))", "K4[Fe(CN)6]",
      "(NH4)2SO4.FeSO4.6H2O", "C\xe2\x82\x86H\xe2\x82\x81\xe2\x82\x82O\xe2\x82\x86",
      "Fe2,95O4", "CuSO4..5H2O", "C12H24O6.2KCl", "CaSO4\xc2\xb7\xc2\xbdH2O", "(H2O)0.5",
      "Mn O2", "", "(((", "))", "H99999999999999999999999", "B2H6.2NH3", "\xff\xfe",
      "C17.4H32O2", "{[(CH3)]2}3", "C6H12O6.H2O"};
  const auto key = [](const FormulaAnalysis& r) {
    std::string s = r.symbolLine + "|" + r.subscriptLine + "|" + r.molarMassText + "|" +
                    std::to_string(r.tokenCount) + (r.unreadable ? "u" : "") +
                    (r.parensUnbalanced ? "p" : "") + (r.massOutOfRange ? "o" : "");
    for (const AtomCount& a : r.atomList) s += " " + a.symbol + ":" + std::to_string(a.count);
    return s;
  };
  std::mt19937 rng(65);
  for (int step = 0; step < 300; ++step) {
    std::string text;
    switch (rng() % 4) {
      case 0:  // a long run of pieces, cut anywhere
        for (int i = static_cast<int>(rng() % 800); i > 0; --i)
          text += std::string(kPool[rng() % std::size(kPool)]).substr(0, 1 + rng() % 6);
        break;
      case 1:  // a deep nest
        text = std::string(rng() % 300, '(') + "H2O" + std::string(rng() % 300, ')') + "2";
        break;
      default:
        text = kPool[rng() % std::size(kPool)];
    }
    const bool atoms = rng() % 2 == 0;
    const FormulaAnalysis here = AnalyzeFormula(text, atoms);
    FormulaAnalysis fresh;
    std::thread([&] { fresh = AnalyzeFormula(text, atoms); }).join();
    ASSERT_EQ(key(here), key(fresh)) << "step " << step << ": " << text.substr(0, 80);
  }
}

// One species is one formula as written, read through its notation only:
// subscript digits, blanks, the ways of typing a hydrate's dot and a plain
// formula's leading count change nothing; the same atoms in another
// structure, or another case, make another species.
struct SameSpeciesCase {
  const char* one;
  const char* other;
  bool same;
};
const SameSpeciesCase kSameSpecies[] = {
    {"H2O", "H\xE2\x82\x82O", true},
    {"MnO2", " Mn O2 ", true},
    {"MnO2", "Mn\xC2\xA0O\xE2\x82\x82", true},
    {"H2O", "2H2O", true},
    {"O2", "3 O2", true},
    {"CuSO4.5H2O", "CuSO4\xC2\xB7" "5H2O", true},
    {"CuSO4.5H2O", "CuSO4*5H2O", true},
    {"CuSO4.5H2O", "CuSO4\xE2\x80\xA2" "5H2O", true},
    {"CuSO4.5H2O", "CuSO4\xE2\x8B\x85" "5H2O", true},
    {"CuSO4.5H2O", "CuSO\xE2\x82\x84\xC2\xB7" "5H\xE2\x82\x82O", true},
    // The dot and count of a hydrate read as the group they stand for.
    {"CuSO4.5H2O", "CuSO4(H2O)5", true},
    {"C6H12O6.H2O", "C6H12O6\xC2\xB7H2O", true},
    {"2CaSO4.H2O", "(CaSO4)2\xC2\xB7H2O", true},
    {"CaSO4.0.5H2O", "CaSO4\xC2\xB7" "0.5H2O", true},
    {"CH3CH2CH2CH3", "CH3CH(CH3)CH3", false},
    {"NH4OCN", "CO(NH2)2", false},
    {"C2H5OH", "CH3OCH3", false},
    {"HCOOCH3", "CH3COOH", false},
    {"CH3CH2CHO", "CH3COCH3", false},
    {"C4H10", "CH3CH2CH2CH3", false},
    {"MnO2.H2O", "H2MnO3", false},
    {"2CaSO4.H2O", "CaSO4.H2O", false},
    {"CuSO4.5H2O", "CuSO4.H2O", false},
    {"Co", "CO", false},
    {"Mn", "M n", false},
    {"C12H4", "C1 2H4", false},
    // A count after a blank multiplies the blank, not the atom before it:
    // "H2O 2" weighs as H2O and is no H2O2. A hydrate's count may stand
    // apart from its dot, and a leading count from the formula.
    {"H2O2", "H2O 2", false},
    {"C2H6", "C 2H6", false},
    {"Ca(OH)2", "Ca(OH) 2", false},
    {"H2O", " 2 H2O", true},
    {"CuSO4.5H2O", "CuSO4 . 5H2O", true},
    {"CuSO4.5H2O", "CuSO4 \xC2\xB7 5 H2O", true},
};
TEST(Reading, OneSpeciesIsOneFormulaAsWritten) {
  for (const SameSpeciesCase& c : kSameSpecies) {
    EXPECT_FALSE(speciesIdentity(c.one).empty()) << c.one;
    EXPECT_EQ(speciesIdentity(c.one) == speciesIdentity(c.other), c.same)
        << c.one << " and " << c.other;
  }
  EXPECT_TRUE(speciesIdentity("").empty());
  EXPECT_TRUE(speciesIdentity("  ").empty());
}

// Texts read as one species weigh the same and spell the same atoms:
// random texts of symbols, digits, blanks, brackets, dots of every kind,
// subscripts and fractions, each compared with the first text read as the
// same species. Regression: "H2O 2" (water, its 2 multiplying the blank)
// was read as H2O2.
TEST(Reading, OneSpeciesWeighsTheSameAndSpellsTheSameAtoms) {
  // clang-format off
  const char* const pieces[] = {"H", "O", "C", "Cu", "S", "N", "Na", "Cl", "2", "3", "4", "5", "6",
                                "0", "1", " ", " ", "(", ")", "[", "]", ".", ",", "*", "/",
                                "\xC2\xB7", "\xE2\x82\x82", "\xE2\x82\x85", "\xC2\xBD"};
  // clang-format on
  const auto atoms = [](const AtomList& list) {
    Counts out;
    for (const auto& a : list)
      if (a.count != 0 && std::any_of(a.symbol.begin(), a.symbol.end(), [](char c) {
            return std::isalpha(static_cast<unsigned char>(c));
          }))
        out[a.symbol] += a.count;
    return out;
  };
  std::mt19937 rng(72);
  std::map<std::string, std::string> firstOf;  // species -> the first text read as it
  int compared = 0;
  for (int trial = 0; trial < 300000; ++trial) {
    std::string text;
    for (int k = 1 + static_cast<int>(rng() % 7); k > 0; --k)
      text += pieces[rng() % std::size(pieces)];
    const std::string species = speciesIdentity(text);
    const auto a = AnalyzeFormula(text, true);
    // A text the Balance tab refuses is never compared with another.
    if (species.empty() || a.molarMassText == badMolarMassText || a.molarMassText == "0") continue;
    const auto [at, fresh] = firstOf.emplace(species, text);
    if (fresh) continue;
    ++compared;
    const auto b = AnalyzeFormula(at->second, true);
    EXPECT_EQ(a.molarMassText, b.molarMassText) << text << " and " << at->second;
    EXPECT_EQ(atoms(a.atomList), atoms(b.atomList)) << text << " and " << at->second;
  }
  EXPECT_GT(compared, 50000);
}

}  // namespace
