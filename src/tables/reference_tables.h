#pragma once
// The reference tables of acids, bases, salts and elements, read from the
// data files in the working directory or, when a file is missing, from the
// built-in lines (builtin_tables.h).
//
// Every table keeps each source line as one row, in source order, and cuts
// its fields one by one: a line that lacks a key or separator still takes
// its row and its list item, so later lines keep their places. Values stay
// text exactly as cut; readers convert them when they compute.

#include <algorithm>
#include <array>
#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ionvestra::app {

// The counts are 16-bit signed in the lists' indexing, so a table from a
// file holds at most this many rows; further lines are ignored.
inline constexpr int maxTableRows = 32767;

// The longest line of a data file that is read whole, in bytes; the rest
// of a longer one is skipped. A record is a name or formula and a few
// numbers (the longest built-in line has some 120 characters), so this is
// far beyond any. A cut line whose record does not stand whole before the
// cut reads as a blank line. A file is read no further than the largest
// it could be with the lines a table holds, each of this length and a
// CR LF, so that a file without line breaks costs no more than that.
inline constexpr std::size_t maxLineLength = 1024;

inline constexpr const char* acidFileName = "pka.txt";
inline constexpr const char* baseFileName = "pkb.txt";
inline constexpr const char* saltFileName = "pksp.txt";
inline constexpr const char* elementFileName = "data.txt";

// "0.000" in a pK column marks a step the species does not have.
inline constexpr std::string_view absentStep = "0.000";

// Acids (PkaTable) or bases (PkbTable). Row 0 is empty and stands for the
// lists' header item; rows 1..count() are the lines. Column 0 is the list
// text (everything before the first "pk1", so it keeps the blank before
// it), columns 1..4 the pK1..pK4 texts of at most five characters.
struct PkTable {
  std::vector<std::array<std::string, 5>> rows{1};
  [[nodiscard]] int count() const { return static_cast<int>(rows.size()) - 1; }
};
using PkaTable = PkTable;
using PkbTable = PkTable;

// Salts. Row 0 is empty; rows 1..count(). Columns: formula (also the list
// text), cation charge, pKsp, pK1..pK4 of the anion's parent acid.
struct PkspTable {
  std::vector<std::array<std::string, 7>> rows{1};
  [[nodiscard]] int count() const { return static_cast<int>(rows.size()) - 1; }
};

// Elements by atomic number: rows 1..112, fields 1..19 in the order of
// data.txt. Row 0 and field 0 stay empty, and so does every row or field
// the source does not reach.
struct ElementData {
  static constexpr int elementCount = 112;
  static constexpr int fieldCount = 19;
  std::vector<std::array<std::string, fieldCount + 1>> rows =
      std::vector<std::array<std::string, fieldCount + 1>>(elementCount + 1);
};

// A blank line (empty, or white space of any kind only) holds no entry: it keeps
// its row, with every field empty, and its list item, so that the lines
// after it keep their places, but there is nothing in it to pick. Every
// other line of pka.txt, pkb.txt or pksp.txt leaves some field non-empty
// (a missing pk2..pk4 reads as "0.000"), so their rows tell by themselves
// whether their line was blank.
template <std::size_t N>
[[nodiscard]] bool isBlankRow(const std::array<std::string, N>& row) {
  return std::all_of(row.begin(), row.end(), [](const std::string& t) { return t.empty(); });
}

// Each loader reads `file` when it exists: its lines alone make the table,
// an empty file giving an empty table. When the file is missing, is not a
// regular file or cannot be read to its end, the built-in lines are used.
// None throws, shows anything or reports an error.
[[nodiscard]] PkTable LoadPkTable(const std::filesystem::path& file,
                                  std::span<const std::string_view> builtInLines);
[[nodiscard]] ElementData LoadElementTable(const std::filesystem::path& file);
[[nodiscard]] PkspTable LoadSaltTable(const std::filesystem::path& file);

// The cutting itself, for lines already in hand.
[[nodiscard]] PkTable pkTableFromLines(std::span<const std::string_view> lines);
[[nodiscard]] ElementData elementDataFromLines(std::span<const std::string_view> lines);
[[nodiscard]] PkspTable saltTableFromLines(std::span<const std::string_view> lines);

// What the acid, base and salt lists hold: their header item (the same in
// both languages), then column 0 of rows 1..count(), so that a list's
// selected index is the table row.
inline constexpr const char* acidListHeader = "Select Acid";
inline constexpr const char* baseListHeader = "Select Base";
inline constexpr const char* saltListHeader = "Select Electrolyte";
[[nodiscard]] std::vector<std::string> acidListItems(const PkaTable& acids);
[[nodiscard]] std::vector<std::string> baseListItems(const PkbTable& bases);
[[nodiscard]] std::vector<std::string> saltListItems(const PkspTable& salts);
// The items of those lists that stand for a blank line, by item index.
[[nodiscard]] std::vector<int> blankListItems(const PkTable& table);
[[nodiscard]] std::vector<int> blankListItems(const PkspTable& salts);

// The shared reference tables, loaded once at start-up.
struct ReferenceTables {
  PkaTable acids;
  PkbTable bases;
  ElementData elements;
  PkspTable salts;
};
// Loads the four tables in start-up order (acids, bases, elements, salts)
// from the data files in `directory`.
[[nodiscard]] ReferenceTables loadReferenceTables(const std::filesystem::path& directory);

}  // namespace ionvestra::app
