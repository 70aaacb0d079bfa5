// The built-in density lines are the project's density data, unchanged:
// a table edited in one place only would no longer match the sources
// recorded beside the data.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "density/density.h"

namespace {

using ionvestra::density::builtinDensityLines;

std::vector<std::string> linesOf(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

TEST(DensityData, BuiltInLinesEqualTheDataFile) {
  const auto file = linesOf(IONVESTRA_DENSITY_DATA "/density-lines.txt");
  const auto builtin = builtinDensityLines();
  ASSERT_EQ(file.size(), 3 * builtin.size());
  for (std::size_t r = 0; r < builtin.size(); ++r) {
    EXPECT_EQ(builtin[r].ww, file[3 * r]) << "record " << builtin[r].record;
    EXPECT_EQ(builtin[r].molarity, file[3 * r + 1]) << "record " << builtin[r].record;
    EXPECT_EQ(builtin[r].density, file[3 * r + 2]) << "record " << builtin[r].record;
  }
}

// Each built-in three carries the record number under which its sources
// are written down: exactly the records not marked omitted.
TEST(DensityData, BuiltInRecordsAreTheOnesWithSources) {
  const auto rows = linesOf(IONVESTRA_DENSITY_DATA "/records_provenance.tsv");
  ASSERT_EQ(rows.size(), 1u + 307u);
  std::vector<int> withData;
  for (std::size_t i = 1; i < rows.size(); ++i) {
    std::istringstream fields(rows[i]);
    std::string record, solute, formula, molarMass, status;
    std::getline(fields, record, '\t');
    std::getline(fields, solute, '\t');
    std::getline(fields, formula, '\t');
    std::getline(fields, molarMass, '\t');
    std::getline(fields, status, '\t');
    if (status != "omitted") withData.push_back(std::stoi(record));
  }
  std::vector<int> builtin;
  for (const auto& lines : builtinDensityLines()) builtin.push_back(lines.record);
  EXPECT_EQ(builtin, withData);
}

}  // namespace
