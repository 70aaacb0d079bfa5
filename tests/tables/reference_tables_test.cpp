#include "tables/reference_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tables/builtin_tables.h"
#include "../support/time_limit.h"

namespace {

namespace fs = std::filesystem;
using namespace ionvestra::app;

// A fresh directory per test, holding the data file a case writes.
class DataFile : public testing::Test {
 protected:
  void SetUp() override {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    std::replace(name.begin(), name.end(), '/', '_');
    // The process in the name: two checkouts' suites may run at once.
    dir_ = fs::temp_directory_path() /
           ("ionvestra-tables-" + std::to_string(getpid()) + "-" + name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path write(const char* fileName, const std::string& bytes) {
    const fs::path file = dir_ / fileName;
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
  }
  fs::path missing() const { return dir_ / "missing.txt"; }
  fs::path dir_;
};

// ---- acid and base files ------------------------------------------------

struct PkFileCase {
  const char* name;
  const char* bytes;
  int count;
  int row;
  std::array<const char*, 5> columns;
};
constexpr PkFileCase kPkFiles[] = {
    {"comma_pk",
     "Acetic CH3COOH pk1=4,756 pk2=0.000 pk3=0.000 pk4=0.000",
     1,
     1,
     {"Acetic CH3COOH ", "4.756", "0.000", "0.000", "0.000"}},
    {"second_comma_and_list_text_comma_stay",
     "A,B pk1=1,2,3 pk2=0.000 pk3=0.000 pk4=0.000\n",
     1,
     1,
     {"A,B ", "1.2,3", "0.000", "0.000", "0.000"}},
    {"long_value_cut_line_starts_with_key",
     "pk1=-3.000 pk2=1.920 pk3=0.000 pk4=0.000",
     1,
     1,
     {"", "-3.00", "1.920", "0.000", "0.000"}},
    {"short_last_value",
     "X pk1=1.000 pk2=0.000 pk3=0.000 pk4=0",
     1,
     1,
     {"X ", "1.000", "0.000", "0.000", "0"}},
    {"capital_key_is_no_key",
     "Acetic PK1=4.756 pk2=1.000 pk3=2.000 pk4=3.000",
     1,
     1,
     {"", "", "1.000", "2.000", "3.000"}},
    // Cutting at a key that is absent used to read "tic C" as pK2, a step
    // with K = 1 that the acid does not have.
    {"missing_later_keys_are_absent_steps",
     "Acetic CH3COOH pk1=4.756",
     1,
     1,
     {"Acetic CH3COOH ", "4.756", "0.000", "0.000", "0.000"}},
    {"short_line", "Z pk1", 1, 1, {"Z ", "", "0.000", "0.000", "0.000"}},
    {"pk2_before_pk1",
     "pk2=5.000 Foo pk1=1.000 pk3=0.000 pk4=0.000",
     1,
     1,
     {"pk2=5.000 Foo ", "1.000", "5.000", "0.000", "0.000"}},
    {"crlf_reads_as_lf",
     "A pk1=1.000 pk2=2.000 pk3=3.000 pk4=4.0\r\nB pk1=9.000\r\n",
     2,
     1,
     {"A ", "1.000", "2.000", "3.000", "4.0"}},
    {"blank_line_keeps_its_row", "A pk1=1.000\n\nB pk1=2.000\n", 3, 2, {"", "", "", "", ""}},
    {"line_after_blank_keeps_index",
     "A pk1=1.000\n\nB pk1=2.000\n",
     3,
     3,
     {"B ", "2.000", "0.000", "0.000", "0.000"}},
    {"empty_last_line_is_a_row", "A pk1=1.000\n\n", 2, 2, {"", "", "", "", ""}},
    // A line of blanks is as blank as an empty one: cut like an entry, it
    // gave a nameless monoprotic acid with an empty pK1.
    {"line_of_blanks_is_blank",
     "A pk1=1.000\r\n \t \r\nB pk1=2.000\r\n",
     3,
     2,
     {"", "", "", "", ""}},
    {"empty_file", "", 0, 0, {"", "", "", "", ""}},
};
class PkFile : public DataFile, public testing::WithParamInterface<PkFileCase> {};
TEST_P(PkFile, CutsEachLineIntoItsRow) {
  const auto& p = GetParam();
  const PkTable table = LoadPkTable(write("pka.txt", p.bytes), builtinAcidLines());
  ASSERT_EQ(table.count(), p.count);
  ASSERT_EQ(table.rows.size(), static_cast<std::size_t>(p.count) + 1);
  for (int c = 0; c < 5; ++c) EXPECT_EQ(table.rows[p.row][c], p.columns[c]) << "column " << c;
}
INSTANTIATE_TEST_SUITE_P(Table, PkFile, testing::ValuesIn(kPkFiles),
                         [](const auto& i) { return std::string(i.param.name); });

// ---- salt files -----------------------------------------------------------

struct SaltFileCase {
  const char* name;
  const char* bytes;
  int count;
  int row;
  std::array<const char*, 7> columns;
};
constexpr SaltFileCase kSaltFiles[] = {
    {"well_formed",
     "CuBr 1 pksp=7.2007 pk1=-9.000 pk2=0.000 pk3=0.000 pk4=0.000\n",
     1,
     1,
     {"CuBr ", "1", "7.2007", "-9.00", "0.000", "0.000", "0.000"}},
    {"comma_stays",
     "X 2 pksp=1,2345 pk1=1,000 pk2=0.000 pk3=0.000 pk4=0.000",
     1,
     1,
     {"X ", "2", "1,2345", "1,000", "0.000", "0.000", "0.000"}},
    {"capital_key_is_no_key",
     "CuBr 1 PKSP=7.2007 pk1=-9.000 pk2=0.000 pk3=0.000 pk4=0.000",
     1,
     1,
     {"", "", "", "-9.00", "0.000", "0.000", "0.000"}},
    // The formula and charge would start before the line's first character.
    {"key_at_line_start",
     "pksp=1.0000 pk1=2.000 pk2=3.000 pk3=0.000 pk4=0.000",
     1,
     1,
     {"", "", "1.0000", "2.000", "3.000", "0.000", "0.000"}},
    {"key_at_second_character",
     " pksp=1.0000 pk1=2.000",
     1,
     1,
     {"", "", "1.0000", "2.000", "0.000", "0.000", "0.000"}},
    {"short_line_missing_steps",
     "X 2 pksp=1.23",
     1,
     1,
     {"X ", "2", "1.23", "", "0.000", "0.000", "0.000"}},
    {"crlf_reads_as_lf",
     "A 1 pksp=1.0000 pk1=1.000 pk2=0.000 pk3=0.000 pk4=0\r\n\r\n",
     2,
     1,
     {"A ", "1", "1.0000", "1.000", "0.000", "0.000", "0"}},
    {"blank_line_keeps_its_row",
     "\nA 1 pksp=1.0000 pk1=1.000\n",
     2,
     1,
     {"", "", "", "", "", "", ""}},
    {"line_of_blanks_is_blank",
     "  \nA 1 pksp=1.0000 pk1=1.000\n",
     2,
     1,
     {"", "", "", "", "", "", ""}},
    {"empty_file", "", 0, 0, {"", "", "", "", "", "", ""}},
};
class SaltFile : public DataFile, public testing::WithParamInterface<SaltFileCase> {};
TEST_P(SaltFile, CutsEachLineIntoItsRow) {
  const auto& p = GetParam();
  const PkspTable table = LoadSaltTable(write("pksp.txt", p.bytes));
  ASSERT_EQ(table.count(), p.count);
  for (int c = 0; c < 7; ++c) EXPECT_EQ(table.rows[p.row][c], p.columns[c]) << "column " << c;
  EXPECT_EQ(saltListItems(table).size(), static_cast<std::size_t>(p.count) + 1);
}
INSTANTIATE_TEST_SUITE_P(Table, SaltFile, testing::ValuesIn(kSaltFiles),
                         [](const auto& i) { return std::string(i.param.name); });

// ---- element files --------------------------------------------------------

struct ElementFileCase {
  const char* name;
  const char* bytes;
  int row;
  int field;
  const char* text;
};
constexpr ElementFileCase kElementFiles[] = {
    {"three_words_first", "a;b;c\n", 1, 1, "a"},
    {"three_words_second", "a;b;c\n", 1, 2, "b"},
    {"three_words_middle_empty", "a;b;c\n", 1, 18, ""},
    {"three_words_last_in_field_19", "a;b;c\n", 1, 19, "c"},
    {"trailing_separator_kept", "1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17;18;19;\n", 1, 19, "19;"},
    {"no_separator_is_field_19", "hello\nx;y\n", 1, 19, "hello"},
    {"next_line_keeps_its_row", "hello\nx;y\n", 2, 1, "x"},
    {"empty_line_empties_row", "1;H\n\n3;Li\n", 2, 19, ""},
    {"line_after_empty_keeps_row", "1;H\n\n3;Li\n", 3, 1, "3"},
    {"crlf_reads_as_lf", "1;H;Hydrogen\r\n2;He;Helium\r\n", 1, 19, "Hydrogen"},
    {"blanks_kept", " 1 ; H ;x\n", 1, 2, " H "},
    {"line_of_blanks_empties_row", "1;H\n \t\n3;Li\n", 2, 19, ""},
    {"line_after_blanks_keeps_row", "1;H\n \t\n3;Li\n", 3, 19, "Li"},
    {"empty_file_leaves_rows_empty", "", 1, 1, ""},
};
class ElementFile : public DataFile, public testing::WithParamInterface<ElementFileCase> {};
TEST_P(ElementFile, SplitsAtSemicolons) {
  const auto& p = GetParam();
  const ElementData data = LoadElementTable(write("data.txt", p.bytes));
  ASSERT_EQ(data.rows.size(), 113u);
  EXPECT_EQ(data.rows[p.row][p.field], p.text);
}
INSTANTIATE_TEST_SUITE_P(Table, ElementFile, testing::ValuesIn(kElementFiles),
                         [](const auto& i) { return std::string(i.param.name); });

// Blank lines anywhere in a data file (first, between entries, several in
// a row, last), empty or of white space of any kind, with Windows or Unix line
// ends: each keeps its row, empty and unpickable, and every entry stays at
// the row of its line. Random files from a fixed seed; the reference is
// the list of lines the file was written from.
struct WrittenLine {
  bool blank;
  std::string name;  // an entry's list text, its blank included
  std::array<std::string, 4> pK;
};

// White space of every kind: blanks and tabs, a form feed and a vertical
// tab, no-break, ideographic, em and narrow no-break spaces and a
// zero-width space in UTF-8, and a no-break space alone as Latin-1 writes
// it (no UTF-8, which the lists then read as Latin-1).
std::string blankLine(std::mt19937& rng) {
  static const char* const kBlanks[] = {"",
                                        " ",
                                        "\t",
                                        "  \t ",
                                        "\f",
                                        " \v ",
                                        "\xC2\xA0",
                                        "\xE3\x80\x80",
                                        "\xE2\x80\x83\t\xE2\x80\xAF",
                                        "\xE2\x80\x8B",
                                        "\xA0",
                                        " \xA0\t\xA0"};
  return kBlanks[rng() % std::size(kBlanks)];
}

// Lines, a blank one about a third of the time.
std::vector<WrittenLine> randomLines(std::mt19937& rng) {
  std::vector<WrittenLine> lines(1 + rng() % 12);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    WrittenLine& l = lines[i];
    l.blank = rng() % 3 == 0;
    l.name = "Acid" + std::to_string(i) + " H" + std::to_string(rng() % 4 + 1) + "A ";
    for (auto& pK : l.pK) pK = std::to_string(rng() % 10) + "." + std::to_string(100 + rng() % 900);
    if (rng() % 2) l.pK[1 + rng() % 3] = "0.000";
  }
  return lines;
}

// The lines joined by one kind of line end; the last entry ends with a
// line break or not (a break that ends the last line adds no line).
template <class Line>
std::string fileOf(const std::vector<WrittenLine>& lines, std::mt19937& rng, Line entry) {
  const char* end = rng() % 2 ? "\r\n" : "\n";
  std::string bytes;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) bytes += end;
    bytes += lines[i].blank ? blankLine(rng) : entry(lines[i]);
  }
  // A blank last line needs its break to be a line at all.
  if (lines.back().blank || rng() % 2) bytes += end;
  return bytes;
}

std::vector<int> blankRowsOf(const std::vector<WrittenLine>& lines) {
  std::vector<int> rows;
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i].blank) rows.push_back(static_cast<int>(i) + 1);
  return rows;
}

TEST_F(DataFile, BlankLinesKeepTheirRowsAndPickNothing) {
  std::mt19937 rng(52);
  for (int trial = 0; trial < 300; ++trial) {
    const auto lines = randomLines(rng);
    const std::string where = "trial " + std::to_string(trial);
    const PkTable acids =
        LoadPkTable(write("pka.txt", fileOf(lines, rng,
                                            [](const WrittenLine& l) {
                                              return l.name + "pk1=" + l.pK[0] + " pk2=" + l.pK[1] +
                                                     " pk3=" + l.pK[2] + " pk4=" + l.pK[3];
                                            })),
                    builtinAcidLines());
    const PkspTable salts = LoadSaltTable(write("pksp.txt", fileOf(lines, rng, [](const auto& l) {
                                                  return l.name + "2 pksp=10.000 pk1=" + l.pK[0] +
                                                         " pk2=" + l.pK[1] + " pk3=" + l.pK[2] +
                                                         " pk4=" + l.pK[3];
                                                })));
    const ElementData elements = LoadElementTable(write(
        "data.txt", fileOf(lines, rng, [](const auto& l) { return l.name + ";" + l.pK[0]; })));
    ASSERT_EQ(acids.count(), static_cast<int>(lines.size())) << where;
    ASSERT_EQ(salts.count(), static_cast<int>(lines.size())) << where;
    EXPECT_EQ(blankListItems(acids), blankRowsOf(lines)) << where;
    EXPECT_EQ(blankListItems(salts), blankRowsOf(lines)) << where;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const std::size_t r = i + 1;
      const WrittenLine& l = lines[i];
      EXPECT_EQ(isBlankRow(acids.rows[r]), l.blank) << where << " row " << r;
      EXPECT_EQ(isBlankRow(salts.rows[r]), l.blank) << where << " row " << r;
      EXPECT_EQ(isBlankRow(elements.rows[r]), l.blank) << where << " row " << r;
      if (l.blank) continue;
      EXPECT_EQ(acids.rows[r][0], l.name) << where << " row " << r;
      EXPECT_EQ(salts.rows[r][0], l.name) << where << " row " << r;
      EXPECT_EQ(elements.rows[r][1], l.name) << where << " row " << r;
      for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(acids.rows[r][k + 1], l.pK[k]) << where << " row " << r << " pK" << k + 1;
        EXPECT_EQ(salts.rows[r][k + 3], l.pK[k]) << where << " row " << r << " pK" << k + 1;
      }
    }
  }
}

// A line that shows something is no blank line, however it is written.
TEST_F(DataFile, LinesThatShowSomethingAreEntries) {
  for (const char* text : {"x", " \xC2\xA0x", "\xE9", "\xC3\xA9", "\f.", "\xE3\x80\x80\xE4\xB8\x80",
                           "\xA0\xE9", "\xC2"}) {
    const PkTable acids = LoadPkTable(write("pka.txt", std::string(text) + "\n"), builtinAcidLines());
    ASSERT_EQ(acids.count(), 1) << text;
    EXPECT_FALSE(isBlankRow(acids.rows[1])) << text;
    EXPECT_TRUE(blankListItems(acids).empty()) << text;
  }
}

// Whether a line cut short holds every key of a record with its value
// whole: "pk1".."pk4" with "=" and five characters, and for a salt "pksp"
// with "=" and six.
bool keysWhole(const std::string& kept, bool salt) {
  const auto whole = [&](const std::string& key, std::size_t value) {
    const std::size_t at = kept.find(key);
    return at != std::string::npos && at + key.size() + 1 + value <= kept.size();
  };
  if (salt && !whole("pksp", 6)) return false;
  for (const char* key : {"pk1", "pk2", "pk3", "pk4"})
    if (!whole(key, 5)) return false;
  return true;
}

// The lines a reader must give for `bytes`: cut at every CR, LF and CR LF,
// each kept up to maxLineLength bytes; one so cut whose rest held more
// than blanks and whose keys do not stand whole before the cut is empty.
std::vector<std::string> expectedLines(const std::string& bytes, bool salt) {
  std::vector<std::string> lines;
  std::string line;
  bool open = false;
  const auto end = [&] {
    if (line.size() > maxLineLength) {
      const bool restHeld =
          line.find_first_not_of(" \t\v\f", maxLineLength) != std::string::npos;
      line.resize(maxLineLength);
      if (restHeld && !keysWhole(line, salt)) line.clear();
    }
    lines.push_back(line);
    line.clear();
    open = false;
  };
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r' || bytes[i] == '\n') {
      end();
      if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    } else {
      line += bytes[i];
      open = true;
    }
  }
  if (open) end();
  return lines;
}

// Lines of any length, some far past the longest a record can be, with
// every kind of line end, a stray CR among them: each is kept up to
// maxLineLength bytes, and one cut before its record ends reads as a
// blank line. The reference cuts the whole text at its line breaks first
// and each line after, as no reader that reads a line at a time can.
TEST_F(DataFile, LongLinesAreCutWhenRead) {
  std::mt19937 rng(608);
  int blanked = 0, keptCut = 0;
  for (int trial = 0; trial < 60; ++trial) {
    static const char* const kEnds[] = {"\r\n", "\n", "\r"};
    const char* lineEnd = kEnds[rng() % 3];
    std::string bytes;
    const int count = 1 + static_cast<int>(rng() % 6);
    for (int i = 0; i < count; ++i) {
      std::size_t length = rng() % (3 * maxLineLength);
      if (rng() % 4 == 0) length = maxLineLength - 2 + rng() % 4;  // about the limit
      std::string line = "Acid" + std::to_string(i) + " 2 pksp=10.000 pk1=" +
                         std::to_string(rng() % 10) + ".000 pk2=1.500 ";
      if (rng() % 2) line += "pk3=0.000 pk4=0.000 ";
      // The keys at the end of a long name as often as at its start.
      std::string name;
      while (line.size() + name.size() < length) name += static_cast<char>('a' + rng() % 26);
      if (rng() % 2) line = "Acid" + std::to_string(i) + " " + name + line.substr(line.find(' '));
      else line += name;
      if (rng() % 3 == 0) line += std::string(rng() % (2 * maxLineLength), ' ');
      if (rng() % 5 == 0) line.insert(rng() % line.size(), "\r");
      bytes += line;
      if (i + 1 < count || rng() % 2) bytes += rng() % 4 == 0 ? kEnds[rng() % 3] : lineEnd;
    }
    const std::string where = "trial " + std::to_string(trial);
    const auto pkLines = expectedLines(bytes, false);
    const auto saltLines = expectedLines(bytes, true);
    const std::vector<std::string_view> pkViews(pkLines.begin(), pkLines.end());
    const std::vector<std::string_view> saltViews(saltLines.begin(), saltLines.end());
    const PkTable acids = LoadPkTable(write("pka.txt", bytes), builtinAcidLines());
    EXPECT_EQ(acids.rows, pkTableFromLines(pkViews).rows) << where;
    const PkspTable salts = LoadSaltTable(write("pksp.txt", bytes));
    EXPECT_EQ(salts.rows, saltTableFromLines(saltViews).rows) << where;
    for (const auto& row : acids.rows) EXPECT_LE(row[0].size(), maxLineLength) << where;
    for (std::size_t r = 0; r < pkLines.size(); ++r) {
      if (pkLines[r].empty()) ++blanked;
      if (pkLines[r].size() == maxLineLength) ++keptCut;
    }
  }
  // Both kinds of cut line came up.
  EXPECT_GT(blanked, 5);
  EXPECT_GT(keptCut, 5);
}

// The same records with each kind of line end, and with the three mixed,
// give the same rows: three bases separated by CR alone are three bases.
TEST_F(DataFile, EveryLineEndEndsALine) {
  const std::vector<std::string> records = {
      "Ammonia NH3 pk1=4.750 pk2=0.000 pk3=0.000 pk4=0.000",
      "",
      "Hydrazine N2H4 pk1=5.900 pk2=0.000 pk3=0.000 pk4=0.000",
      "Pyridine C5H5N pk1=8.770 pk2=0.000 pk3=0.000 pk4=0.000"};
  const auto joined = [&](const std::vector<const char*>& ends, bool last) {
    std::string bytes;
    for (std::size_t i = 0; i < records.size(); ++i) {
      bytes += records[i];
      if (i + 1 < records.size() || last) bytes += ends[i % ends.size()];
    }
    return bytes;
  };
  const std::vector<std::string_view> views(records.begin(), records.end());
  const PkTable expected = pkTableFromLines(views);
  for (const auto& ends : std::vector<std::vector<const char*>>{
           {"\n"}, {"\r\n"}, {"\r"}, {"\n", "\r", "\r\n"}, {"\r\n", "\r", "\n"}}) {
    // (A CR that ends a line before an empty one ending in LF would make
    // one CR LF: no reader can tell them apart.)
    for (const bool last : {false, true}) {
      const std::string bytes = joined(ends, last);
      const PkTable bases = LoadPkTable(write("pkb.txt", bytes), builtinBaseLines());
      EXPECT_EQ(bases.rows, expected.rows) << ends.size() << " " << ends[0][0] << last;
      EXPECT_EQ(blankListItems(bases), std::vector<int>{2});
    }
  }
  // A CR LF split across the reader's blocks is still one line end.
  std::string big;
  while (big.size() < (std::size_t{1} << 16) - 1 - 60)
    big += "Base pk1=5.000 pk2=0.000 pk3=0.000 pk4=0.000\r\n";
  big.resize((std::size_t{1} << 16) - 1, 'x');
  big += "\r\nLast pk1=6.000 pk2=0.000 pk3=0.000 pk4=0.000";
  const PkTable bases = LoadPkTable(write("pkb.txt", big), builtinBaseLines());
  EXPECT_TRUE(blankListItems(bases).empty());
  EXPECT_EQ(bases.rows.back()[0], "Last ");
}

// A line cut at maxLineLength whose record does not stand whole before
// the cut holds nothing to pick, as a blank line does; one that holds its
// record, or whose rest is only blanks, is read as it stands.
struct CutCase {
  const char* name;
  std::string line;
  bool blank;
};
const std::string kLongName(1100, 'n');
const std::string kPad(1100, ' ');
const CutCase kCutCases[] = {
    {"pk1_past_the_cut", "Acid " + kLongName + " pk1=4.756 pk2=0.000 pk3=0.000 pk4=0.000", true},
    {"pk4_past_the_cut", "Acid pk1=4.756 pk2=5.000 pk3=6.000 " + kLongName + " pk4=7.000", true},
    {"value_cut", "Acid " + std::string(1010, 'n') + " pk1=4.756 pk2=0.000 pk3=0.000 pk4=0.000",
     true},
    {"record_then_text", "Acid pk1=4.756 pk2=0.000 pk3=0.000 pk4=0.000 " + kLongName, false},
    {"record_then_blanks", "Acid pk1=4.756 " + kPad, false},
    {"blanks_then_text", "Acid pk1=4.756 " + kPad + "x", true},
};
class CutLine : public DataFile, public testing::WithParamInterface<CutCase> {};
TEST_P(CutLine, GreyedWhereItsRecordIsLost) {
  const CutCase& c = GetParam();
  const std::string bytes = "First pk1=1.000\n" + c.line + "\nLast pk1=2.000\n";
  const PkTable acids = LoadPkTable(write("pka.txt", bytes), builtinAcidLines());
  ASSERT_EQ(acids.count(), 3);
  EXPECT_EQ(isBlankRow(acids.rows[2]), c.blank);
  EXPECT_EQ(blankListItems(acids), c.blank ? std::vector<int>{2} : std::vector<int>{});
  if (!c.blank) {
    EXPECT_EQ(acids.rows[2][1], "4.756");
  }
  EXPECT_EQ(acids.rows[3][0], "Last ");
  // The same as a salt, its pKsp before the keys.
  const std::string salt = "CaF2 2 pksp=10.400 " + c.line.substr(c.line.find(' ') + 1);
  const PkspTable salts =
      LoadSaltTable(write("pksp.txt", "AgCl 1 pksp=9.750 pk1=1.000\r" + salt + "\r"));
  ASSERT_EQ(salts.count(), 2);
  EXPECT_EQ(isBlankRow(salts.rows[2]), c.blank);
}
INSTANTIATE_TEST_SUITE_P(Table, CutLine, testing::ValuesIn(kCutCases),
                         [](const auto& i) { return std::string(i.param.name); });

// An element line cut short has lost its last field: its row stays empty.
TEST_F(DataFile, ACutElementLineIsEmpty) {
  std::string bytes = "1;H;Hydrogen\n2;He;" + kLongName + "\n3;Li;" + kPad + "\n";
  const ElementData data = LoadElementTable(write("data.txt", bytes));
  EXPECT_EQ(data.rows[1][2], "H");
  EXPECT_TRUE(isBlankRow(data.rows[2]));
  EXPECT_EQ(data.rows[3][2], "Li");
}

// A file of one line with no break, many times longer than any record:
// reading it costs what the record kept costs, not what the file holds.
// Measured in a child process, whose peak memory starts where the load
// starts.
TEST_F(DataFile, AFileWithoutLineBreaksCostsOnlyItsRecord) {
  constexpr std::size_t fileBytes = std::size_t{96} << 20;
  {
    std::ofstream out(dir_ / "pka.txt", std::ios::binary);
    const std::string block(std::size_t{1} << 20, 'x');
    out << "Acid pk1=4.756 pk2=0.000 pk3=0.000 pk4=0.000 ";
    for (std::size_t i = 0; i < fileBytes >> 20; ++i) out << block;
  }
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    const PkTable acids = LoadPkTable(dir_ / "pka.txt", builtinAcidLines());
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    const long grownMiB = (after.ru_maxrss - before.ru_maxrss) / 1024;  // kB to MiB
    const bool right = acids.count() == 1 && acids.rows[1][0] == "Acid " &&
                       acids.rows[1][1] == "4.756";
    _exit(!right ? 101 : static_cast<int>(std::min<long>(grownMiB, 100)));
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_NE(WEXITSTATUS(status), 101) << "the record was not read";
  EXPECT_LT(WEXITSTATUS(status), 8) << "MiB grown reading a 96 MiB file";
}

// Nor its time: reading stops where the largest file the tables hold
// would end (32767 lines of maxLineLength bytes and a CR LF, some 34 MB),
// so a file of 8 GiB without a line break (sparse: its zeros cost no disk)
// loads in what that costs, where reading it through took over ten
// seconds. The record before the zeros stands whole and is read.
TEST_F(DataFile, AFileWithoutLineBreaksIsReadNoFurtherThanTheLargestTable) {
  for (const char* name : {"pka.txt", "pksp.txt", "data.txt"}) {
    const fs::path file = dir_ / name;
    {
      std::ofstream out(file, std::ios::binary);
      out << "AgCl 1 pksp=09.750 pk1=4.756 pk2=0.000 pk3=0.000 pk4=0.000 ";
    }
    std::error_code ec;
    fs::resize_file(file, std::uintmax_t{8} << 30, ec);
    if (ec) GTEST_SKIP() << "no sparse file here: " << ec.message();
  }
  // Processor time, which a loaded machine does not stretch as it does
  // the clock on the wall.
  const std::clock_t start = std::clock();
  const auto tables = loadReferenceTables(dir_);
  const double seconds = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
  EXPECT_LT(seconds, ionvestra::testing_support::limitSeconds(3.0));
  ASSERT_EQ(tables.acids.count(), 1);
  EXPECT_EQ(tables.acids.rows[1][1], "4.756");
  ASSERT_EQ(tables.salts.count(), 1);
  EXPECT_EQ(tables.salts.rows[1][2], "09.750");
  EXPECT_TRUE(isBlankRow(tables.elements.rows[1]));  // its last field ran on
}

TEST_F(DataFile, ElementLinesAfterTheLastElementAreIgnored) {
  std::string bytes;
  for (int n = 1; n <= 150; ++n) bytes += std::to_string(n) + ";X" + std::to_string(n) + "\n";
  const ElementData data = LoadElementTable(write("data.txt", bytes));
  ASSERT_EQ(data.rows.size(), 113u);
  EXPECT_EQ(data.rows[112][1], "112");
  EXPECT_EQ(data.rows[112][19], "X112");
  EXPECT_EQ(data.rows[0][1], "");
}

// The lists index rows by a 16-bit count: a longer file gives its first
// 32767 lines and drops the rest.
TEST_F(DataFile, RowsStopAtTheLimitOfTheCount) {
  std::string bytes;
  for (int n = 1; n <= 32770; ++n) bytes += "S" + std::to_string(n) + " 1 pksp=1.0000 pk1=1.000\n";
  const PkspTable salts = LoadSaltTable(write("pksp.txt", bytes));
  ASSERT_EQ(salts.count(), 32767);
  EXPECT_EQ(salts.rows[32767][0], "S32767 ");
  const PkTable acids = LoadPkTable(write("pka.txt", bytes), builtinAcidLines());
  EXPECT_EQ(acids.count(), 32767);
}

TEST_F(DataFile, FileOfOneAcidHidesTheBuiltInOnes) {
  const PkTable acids =
      LoadPkTable(write("pka.txt", "Acetic CH3COOH pk1=4,756 pk2=0.000 pk3=0.000 pk4=0.000\r\n"),
                  builtinAcidLines());
  const std::vector<std::string> expected = {"Select Acid", "Acetic CH3COOH "};
  EXPECT_EQ(acidListItems(acids), expected);
}

TEST_F(DataFile, EmptyFilesGiveOnlyTheHeaders) {
  const auto tables = (write("pka.txt", ""), write("pkb.txt", ""), write("pksp.txt", ""),
                       write("data.txt", ""), loadReferenceTables(dir_));
  EXPECT_EQ(acidListItems(tables.acids), std::vector<std::string>{"Select Acid"});
  EXPECT_EQ(baseListItems(tables.bases), std::vector<std::string>{"Select Base"});
  EXPECT_EQ(saltListItems(tables.salts), std::vector<std::string>{"Select Electrolyte"});
  EXPECT_EQ(tables.elements.rows[1][2], "");
}

// A data file that exists but cannot be read as one (here a directory of
// that name) must neither stop nor hang the start-up: the built-in lines
// stand in.
TEST_F(DataFile, UnreadableFilesFallBackToBuiltInLines) {
  for (const char* name : {"pka.txt", "pkb.txt", "pksp.txt", "data.txt"})
    fs::create_directories(dir_ / name);
  const auto tables = loadReferenceTables(dir_);
  EXPECT_EQ(tables.acids.count(), 52);
  EXPECT_EQ(tables.bases.count(), 9);
  EXPECT_EQ(tables.salts.count(), 143);
  EXPECT_EQ(tables.elements.rows[112][2], "Cp");
}

// ---- built-in tables ------------------------------------------------------

class BuiltIn : public DataFile {
 protected:
  void SetUp() override {
    DataFile::SetUp();
    tables_ = loadReferenceTables(dir_);  // no data files there
  }
  ReferenceTables tables_;
};

TEST_F(BuiltIn, CountsAndListSizes) {
  EXPECT_EQ(tables_.acids.count(), 52);
  EXPECT_EQ(tables_.bases.count(), 9);
  EXPECT_EQ(tables_.salts.count(), 143);
  EXPECT_EQ(builtinElementLines().size(), 112u);
  EXPECT_EQ(acidListItems(tables_.acids).size(), 53u);
  EXPECT_EQ(baseListItems(tables_.bases).size(), 10u);
  const auto salts = saltListItems(tables_.salts);
  ASSERT_EQ(salts.size(), 144u);
  EXPECT_EQ(salts[0], "Select Electrolyte");
  EXPECT_EQ(salts[1], "AgOH ");
  EXPECT_EQ(salts[143], "ZnS ");
}

struct PkRowCase {
  const char* name;
  bool acid;
  int row;
  std::array<const char*, 5> columns;
};
constexpr PkRowCase kPkRows[] = {
    {"acetic", true, 1, {"Acetic CH3COOH ", "4.756", "0.000", "0.000", "0.000"}},
    {"selenic_cut_pk1", true, 40, {"Selenic H2SeO4 ", "-3.00", "1.920", "0.000", "0.000"}},
    {"pyrophosphoric_four_steps",
     true,
     37,
     {"Pyrophosphoric H4P2O7 ", "0.921", "2.310", "6.602", "9.319"}},
    {"malic_final_point",
     true,
     28,
     {"Malic HOOCCH2CHOHCOOH. ", "3.459", "5.097", "0.000", "0.000"}},
    {"vanadic_last", true, 52, {"Vanadic H3VO4 ", "4.000", "8.553", "14.30", "0.000"}},
    {"ammonia", false, 1, {"Ammonia NH3 ", "4.745", "0.000", "0.000", "0.000"}},
    {"urea_last", false, 9, {"Urea CO(NH2)2 ", "13.89", "0.000", "0.000", "0.000"}},
};
class BuiltInPkRow : public BuiltIn, public testing::WithParamInterface<PkRowCase> {};
TEST_P(BuiltInPkRow, HoldsTheListedTexts) {
  const auto& p = GetParam();
  const auto& row = (p.acid ? tables_.acids : tables_.bases).rows[p.row];
  for (int c = 0; c < 5; ++c) EXPECT_EQ(row[c], p.columns[c]) << "column " << c;
}
INSTANTIATE_TEST_SUITE_P(Table, BuiltInPkRow, testing::ValuesIn(kPkRows),
                         [](const auto& i) { return std::string(i.param.name); });

struct SaltRowCase {
  const char* name;
  int row;
  std::array<const char*, 7> columns;
};
constexpr SaltRowCase kSaltRows[] = {
    {"hydroxide_first", 1, {"AgOH ", "1", "7.8239", "15.75", "0.000", "0.000", "0.000"}},
    {"leading_blank", 2, {" Ag3AsO4 ", "1", "19.958", "2.252", "6.770", "11.41", "0.000"}},
    {"iodide_cut_pk1", 12, {" AgI ", "1", "16.082", "-10.0", "0.000", "0.000", "0.000"}},
    {"short_pksp_takes_blank", 29, {"BaSO4 ", "2", "9.586 ", "-3.00", "1.959", "0.000", "0.000"}},
    {"hg2so4_twice_a", 80, {"Hg2SO4 ", "1", "6.0969", "-3.00", "1.959", "0.000", "0.000"}},
    {"hg2so4_twice_b", 86, {"Hg2SO4 ", "1", "6.2218", "-3.00", "1.959", "0.000", "0.000"}},
    {"oxalate_short_pksp", 113, {"PbC2O4 ", "2", "9.071 ", "1.252", "4.266", "0.000", "0.000"}},
    {"sulfide_last", 143, {"ZnS ", "2", "24.569", "7.000", "19.00", "0.000", "0.000"}},
};
class BuiltInSaltRow : public BuiltIn, public testing::WithParamInterface<SaltRowCase> {};
TEST_P(BuiltInSaltRow, HoldsTheListedTexts) {
  const auto& p = GetParam();
  for (int c = 0; c < 7; ++c)
    EXPECT_EQ(tables_.salts.rows[p.row][c], p.columns[c]) << "column " << c;
}
INSTANTIATE_TEST_SUITE_P(Table, BuiltInSaltRow, testing::ValuesIn(kSaltRows),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(BuiltIn, SaltChargesAndLeadingBlanks) {
  int charges[4] = {};
  for (int r = 1; r <= 143; ++r) {
    const auto& row = tables_.salts.rows[r];
    ASSERT_EQ(row[1].size(), 1u) << r;
    ++charges[row[1][0] - '0'];
    EXPECT_EQ(row[0].front() == ' ', r >= 2 && r <= 23) << r;
    EXPECT_EQ(row[0].back(), ' ') << r;
    EXPECT_EQ(row[6], "0.000") << r;
  }
  EXPECT_EQ(charges[1], 37);
  EXPECT_EQ(charges[2], 93);
  EXPECT_EQ(charges[3], 13);
}

struct ElementRowCase {
  const char* name;
  int row;
  std::array<const char*, 19> fields;
};
constexpr ElementRowCase kElementRows[] = {
    {"hydrogen",
     1,
     {"1", "H", "Hydrogen", "1.00794", "0,084g/L", "-259.1", "-252.9", "1s", "1,-1", "72.8",
      "13.5984", "1776", "2.2", "53", "37", "120.", "14300.", "0.558", "0.452"}},
    // 18 fields: the last value lands in the last field, the one before
    // it stays empty.
    {"manganese_18_fields",
     25,
     {"25", "Mn", "Manganese", "54.93805", "7,44g/cm3", "1244", "2097", "[Ar]3d5,4s2",
      "7,6,5,4,3,2,1,0,-1,-2,-3", "0", "7.434", "1774", "1.55", "161", "139", "n.n.", "479.", "",
      "13"}},
    {"rhenium_17_fields",
     75,
     {"75", "Re", "Rhenium", "186.207", "21,03g/cm3", "3180", "5627", "[Xe]4f14,5d5,6s2",
      "7,6,5,4,3,2,1,0,-1,-3", "14.5", "7.8335", "1925", "1.9", "188", "159", "n.n.", "", "",
      "137."}},
    {"copernicium",
     112,
     {"112", "Cp", "Copernicium", "285", "n.n.", "n.n.", "n.n.", "[Rn]5f14,6d10,7s2", "n.n.",
      "n.n.", "n.n.", "1996", "n.n.", "n.n.", "n.n.", "n.n.", "n.n.", "n.n.", "n.n."}},
};
class BuiltInElementRow : public BuiltIn, public testing::WithParamInterface<ElementRowCase> {};
TEST_P(BuiltInElementRow, HoldsTheGivenFields) {
  const auto& p = GetParam();
  for (int f = 1; f <= 19; ++f)
    EXPECT_EQ(tables_.elements.rows[p.row][f], p.fields[f - 1]) << "field " << f;
}
INSTANTIATE_TEST_SUITE_P(Table, BuiltInElementRow, testing::ValuesIn(kElementRows),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(BuiltIn, ElementLinesAreInOrderAndPlain) {
  int ancient = 0, withMissingValue = 0;
  for (int r = 1; r <= 112; ++r) {
    const auto line = builtinElementLines()[r - 1];
    EXPECT_LE(line.size(), 120u) << r;
    EXPECT_TRUE(
        std::all_of(line.begin(), line.end(), [](char ch) { return ch >= 32 && ch < 127; }));
    EXPECT_EQ(tables_.elements.rows[r][1], std::to_string(r));
    ancient += tables_.elements.rows[r][12] == "ancient";
    withMissingValue += line.find("n.n.") != std::string_view::npos;
  }
  EXPECT_EQ(ancient, 13);
  EXPECT_EQ(withMissingValue, 82);
}

}  // namespace
