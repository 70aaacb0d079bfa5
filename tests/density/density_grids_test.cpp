#include <gtest/gtest.h>

#include <array>
#include <string>

#include "common/number_text.h"
#include "density/density.h"
#include "formula/formula_analysis.h"

namespace ionvestra::density {
namespace {

const DensityGrids& grids() {
  static const DensityGrids g = builtinDensityGrids();
  return g;
}

struct CellCase {
  const char* name;
  Grid grid;
  int record, column;
  double value;
};
// Cells the set-up must produce from the built-in lines. Sulfuric acid's
// first density is the standard pure water of the shared data (0.9982),
// not the 0.9991 of older tables.
constexpr CellCase kCells[] = {
    {"row0", Grid::Ww, 0, 0, 0.0},
    {"sulfuric_mass_ww", Grid::Ww, 1, 0, 98.0784},
    {"sulfuric_mass_m", Grid::Molarity, 1, 0, 98.0784},
    {"sulfuric_mass_d", Grid::Density, 1, 0, 98.0784},
    {"sulfuric_first", Grid::Ww, 1, 1, 0.0},
    {"sulfuric_second", Grid::Ww, 1, 2, 1.0},
    {"sulfuric_last_ww", Grid::Ww, 1, 101, 100.0},
    {"sulfuric_after_last", Grid::Ww, 1, 102, 0.0},
    {"sulfuric_last_m", Grid::Molarity, 1, 101, 18.6636},
    {"sulfuric_water", Grid::Density, 1, 1, 0.9982},
    {"sulfuric_last_d", Grid::Density, 1, 101, 1.8305},
    {"beryllium_chlorate_ww1", Grid::Ww, 28, 1, 0.0},
    {"beryllium_chlorate_ww2", Grid::Ww, 28, 2, 0.0},
    {"beryllium_chlorate_m2", Grid::Molarity, 28, 2, 0.0},
    {"beryllium_chlorate_d1", Grid::Density, 28, 1, 0.9986},
    {"beryllium_chlorate_d2", Grid::Density, 28, 2, 0.9991},
    {"beryllium_chloride_mass", Grid::Density, 29, 0, 79.9182},
    {"beryllium_chloride_first", Grid::Ww, 29, 1, 4.0},
    {"cesium_bromate_d4", Grid::Density, 51, 4, 1.0102},
    {"glucose_run1_end", Grid::Ww, 92, 9, 8.0},
    {"glucose_run2_start", Grid::Ww, 92, 10, 0.0},
    {"glucose_run2_end", Grid::Ww, 92, 25, 30.0},
    {"glucose_after", Grid::Ww, 92, 26, 0.0},
    {"sodium_chloride_last", Grid::Ww, 229, 36, 26.0},
};
class BuiltinCell : public testing::TestWithParam<CellCase> {};
TEST_P(BuiltinCell, Reads) {
  const auto& p = GetParam();
  EXPECT_EQ(grids().at(p.grid, p.record, p.column), p.value);
}
INSTANTIATE_TEST_SUITE_P(Table, BuiltinCell, testing::ValuesIn(kCells),
                         [](const auto& i) { return std::string(i.param.name); });

// The worked example: the three lines of record 51.
TEST(DensityParse, CesiumBromateLines) {
  constexpr std::array<std::array<double, 5>, 3> expected = {{
      {260.8077, 0, 0.5, 1, 1.5},
      {260.8077, 0, 0.0192, 0.0386, 0.0581},
      {260.8077, 0.9983, 1.0023, 1.0062, 1.0102},
  }};
  constexpr Grid kinds[] = {Grid::Ww, Grid::Molarity, Grid::Density};
  for (int g = 0; g < 3; ++g) {
    for (int c = 0; c < 5; ++c) EXPECT_EQ(grids().at(kinds[g], 51, c), expected[g][c]);
    for (int c = 5; c <= kLastColumn; ++c) EXPECT_EQ(grids().at(kinds[g], 51, c), 0.0);
  }
}

// Every record with lines: one molar mass in its three rows, 4 to 101
// points, the same count in the three grids, nothing past column 101,
// and a last point above the one two columns before (the extrapolation
// line must exist).
TEST(DensityParse, EveryRecordKeepsItsShape) {
  int records = 0;
  for (const auto& lines : builtinDensityLines()) {
    const int k = lines.record;
    SCOPED_TRACE(k);
    ++records;
    EXPECT_NE(grids().ww(k, 0), 0.0);
    EXPECT_EQ(grids().ww(k, 0), grids().molarity(k, 0));
    EXPECT_EQ(grids().ww(k, 0), grids().density(k, 0));
    const int n = lastColumn(grids(), Grid::Density, k);
    EXPECT_GE(n, 4);
    EXPECT_LE(n, kMaxPoints);
    EXPECT_EQ(lastColumn(grids(), Grid::Ww, k), n);
    EXPECT_EQ(lastColumn(grids(), Grid::Molarity, k), n);
    EXPECT_GT(grids().ww(k, n), grids().ww(k, n - 2));
    EXPECT_GT(grids().molarity(k, n), grids().molarity(k, n - 2));
  }
  // 169 of the 307 solutes have published data; the others have no lines.
  EXPECT_EQ(records, 169);
  for (int g = 0; g < 3; ++g)
    for (int c = 0; c <= kLastColumn; ++c) EXPECT_EQ(grids().at(Grid(g), 0, c), 0.0);
}

TEST(DensityParse, LineOutsideTheFormat) {
  DensityGrids g;
  // A last number without its blank is still read.
  ParseDensityLine(g, Grid::Ww, 3, "12.5 1.0000 2.0000");
  EXPECT_EQ(g.ww(3, 2), 2.0);
  // Numbers past column 110 are dropped, not written elsewhere.
  std::string longLine;
  for (int i = 0; i < 130; ++i) longLine += std::to_string(i + 1) + ".0000 ";
  ParseDensityLine(g, Grid::Density, kRecordCount, longLine);
  EXPECT_EQ(g.density(kRecordCount, kLastColumn), 111.0);
  EXPECT_EQ(g.at(Grid::Density, kRecordCount, kLastColumn + 1), 0.0);
}

struct KeyCase {
  const char* name;
  const char* text;
  int record;
};
constexpr KeyCase kKeys[] = {
    {"exact", "98.0784", 1},
    {"trailing_zero", "98.07840", 1},
    {"decimal_comma", "98,0784", 1},
    {"shorter", "98.078", 0},
    {"empty", "", 0},
    {"not_a_number", "BAD", 0},
    {"zero", "0", 0},
    // Omitted solutes (here lithium hydrogen malate) have no lines: no match.
    {"omitted_record", "140.0203", 0},
};
class MolarMassKey : public testing::TestWithParam<KeyCase> {};
TEST_P(MolarMassKey, FindsRecord) {
  const auto& p = GetParam();
  EXPECT_EQ(findRecord(grids(), molarMassKey(p.text)), p.record);
}
INSTANTIATE_TEST_SUITE_P(Table, MolarMassKey, testing::ValuesIn(kKeys),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(DensityLookup, FirstRecordWins) {
  constexpr DensityRecordLines lines[] = {
      {5, "100.5 0.0000 1.0000 2.0000 ", "100.5 0.0000 0.1 0.2 ", "100.5 1.0 1.1 1.2 "},
      {7, "100.5 0.0000 1.0000 2.0000 ", "100.5 0.0000 0.1 0.2 ", "100.5 1.0 1.3 1.6 "},
  };
  const DensityGrids g = ParseDensityTables(lines);
  EXPECT_EQ(findRecord(g, 100.5), 5);
  EXPECT_EQ(maxTabledWw(g, 5), 2.0);
}

// Item k of the solute picker as the record its formula's molar mass
// reaches, items 1 to 307.
constexpr int kItemRecord[] = {
    2,   59,  60,  61,  3,   4,   5,   6,   7,   8,   9,   10,  11,  12,  13,  62,  305, 14,  63,
    15,  16,  17,  306, 18,  19,  20,  64,  65,  66,  21,  22,  23,  24,  25,  26,  27,  28,  29,
    30,  31,  32,  33,  34,  35,  36,  37,  38,  39,  40,  41,  42,  43,  44,  45,  46,  47,  48,
    49,  50,  51,  52,  53,  54,  55,  56,  57,  58,  67,  68,  69,  70,  71,  72,  73,  74,  75,
    76,  77,  78,  79,  80,  81,  82,  83,  84,  85,  86,  87,  88,  89,  90,  91,  92,  93,  94,
    95,  96,  97,  98,  99,  100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 304, 112,
    113, 114, 115, 116, 117, 118, 119, 120, 121, 122, 307, 123, 124, 125, 126, 127, 128, 129, 130,
    131, 132, 133, 134, 135, 136, 137, 138, 139, 140, 141, 142, 143, 144, 145, 146, 147, 148, 149,
    150, 151, 152, 153, 154, 155, 156, 157, 158, 159, 160, 161, 162, 163, 164, 165, 166, 167, 168,
    169, 170, 171, 172, 173, 174, 175, 176, 177, 178, 179, 180, 181, 182, 183, 184, 185, 186, 187,
    188, 189, 190, 191, 192, 193, 194, 195, 196, 197, 198, 199, 200, 201, 202, 203, 204, 205, 206,
    207, 208, 209, 210, 211, 212, 213, 214, 215, 216, 217, 218, 219, 220, 221, 222, 223, 224, 225,
    226, 227, 228, 229, 230, 231, 232, 233, 234, 235, 236, 237, 238, 239, 240, 241, 242, 243, 244,
    245, 246, 247, 248, 249, 236, 251, 252, 253, 254, 255, 256, 257, 258, 259, 260, 261, 262, 263,
    264, 265, 266, 267, 268, 269, 270, 271, 272, 273, 274, 275, 276, 277, 278, 279, 280, 1,   281,
    282, 283, 284, 285, 286, 287, 288, 289, 290, 291, 292, 293, 294, 295, 296, 297, 298, 299, 300,
    301, 302, 303,
};

TEST(SolutePicker, Items) {
  ASSERT_EQ(soluteItems().size(), 307u);
  EXPECT_STREQ(soluteItems()[0].name, "acetic acid");
  EXPECT_STREQ(soluteItems()[306].name, "zinc sulfate");
  EXPECT_EQ(soluteFormula(284), "H2SO4");
  EXPECT_EQ(soluteFormula(133), "MgCrO4");
  EXPECT_EQ(soluteFormula(134), "(CH3COO)2Mg");
  EXPECT_EQ(soluteFormula(227), "PhCOONa");
  EXPECT_EQ(soluteFormula(239), "(CHCOONa)2");
  EXPECT_EQ(soluteFormula(253), "(CHCOONa)2");
  EXPECT_EQ(soluteFormula(0), "");
  EXPECT_EQ(soluteFormula(-1), "");
  EXPECT_EQ(soluteFormula(308), "");
}

// The only link from a picked name to its densities is the molar mass: the
// formula's mass, as the molar-mass box shows it and reads it back, must
// be the record's column 0 to the last bit.
TEST(SolutePicker, EveryFormulaReachesItsRecord) {
  int reached = 0;
  for (int item = 1; item <= 307; ++item) {
    SCOPED_TRACE(item);
    const int record = kItemRecord[item - 1];
    const auto analysis = formula::AnalyzeFormula(soluteFormula(item), false);
    ASSERT_FALSE(analysis.parensUnbalanced);
    const int found = findRecord(grids(), molarMassKey(analysis.molarMassText));
    if (lastColumn(grids(), Grid::Density, record) == 0) {
      EXPECT_EQ(found, 0);  // a solute without data finds nothing
      continue;
    }
    EXPECT_EQ(found, record);
    ++reached;
  }
  EXPECT_EQ(reached, 169);
}

}  // namespace
}  // namespace ionvestra::density
