#include "tables/reference_tables.h"

#include "common/number_text.h"
#include "common/utf8.h"
#include "tables/builtin_tables.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <optional>
#include <system_error>

namespace ionvestra::app {

namespace {

// Whether a line cut at maxLineLength still holds its whole record: the
// rest may have held a key or a value, and a record read without it would
// give a wrong number (a pK2 past the cut taken as no second step).
using WholeWhenCut = bool (*)(std::string_view kept);

// The blanks a line may trail without holding anything more.
bool isTrailingBlank(char c) {
  return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

// The lines of a data file, read in a single pass: reading it once to count
// and again to cut would let a file that changes in between overrun the
// table. A CR, an LF or a CR LF ends a line, so a file saved on Windows,
// on Unix or by an old Mac editor reads the same; a line break that ends
// the last line adds no line. Reading stops after `maxLines` lines, since
// later ones are ignored anyway, and after as many bytes as the largest
// file of that many lines holds, so that what a file costs is bounded by
// what the tables can hold, never by the file: one with no line break at
// all is otherwise one line of its whole size. A line is kept up to
// maxLineLength bytes and the rest of it skipped; a line so cut that
// `wholeWhenCut` says lost part of its record becomes an empty line, a
// blank row that cannot be picked, rather than a record missing its tail.
// No value when the file is missing, is not a regular file (a directory or
// a device such as /dev/zero would fail or never end), or cannot be read:
// the caller then uses its built-in lines.
std::optional<std::vector<std::string>> readDataLines(const std::filesystem::path& file,
                                                      std::size_t maxLines,
                                                      WholeWhenCut wholeWhenCut) {
  try {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec) || ec) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    const std::uint64_t maxBytes = static_cast<std::uint64_t>(maxLines) * (maxLineLength + 2);
    std::vector<std::string> lines;
    std::string line;
    bool cutShort = false;  // the line ran past maxLineLength
    bool restHeld = false;  // what was cut held more than blanks
    bool lineOpen = false;  // some character of the line has been read
    bool afterCr = false;   // the last byte ended a line with a CR
    const auto endLine = [&] {
      if (cutShort && restHeld && !wholeWhenCut(line)) line.clear();
      lines.push_back(std::move(line));
      line.clear();
      cutShort = restHeld = lineOpen = false;
    };
    std::vector<char> block(std::size_t{1} << 16);
    std::uint64_t read = 0;
    while (lines.size() < maxLines && read < maxBytes && in) {
      const auto want = static_cast<std::streamsize>(
          std::min<std::uint64_t>(block.size(), maxBytes - read));
      in.read(block.data(), want);
      const auto got = static_cast<std::size_t>(in.gcount());
      read += got;
      for (std::size_t i = 0; i < got && lines.size() < maxLines; ++i) {
        const char c = block[i];
        const bool crBefore = afterCr;
        afterCr = c == '\r';
        if (c == '\n' && crBefore) continue;  // the LF of a CR LF
        if (c == '\r' || c == '\n') {
          endLine();
        } else if (line.size() < maxLineLength) {
          line.push_back(c);
          lineOpen = true;
        } else {
          cutShort = true;
          restHeld = restHeld || !isTrailingBlank(c);
        }
      }
    }
    if (in.bad()) return std::nullopt;
    if (lineOpen && lines.size() < maxLines) {
      // Stopped at the bound on bytes inside a line: its rest is unknown.
      if (read >= maxBytes && in.peek() != std::char_traits<char>::eof())
        cutShort = restHeld = true;
      endLine();
    }
    return lines;
  } catch (...) {
    // An allocation failure on an absurd file: fall back like any other
    // unreadable file rather than stop the start-up.
    return std::nullopt;
  }
}

// White space of any kind, and the characters that show as nothing at
// all (zero-width space, word joiner, byte-order mark): a list item of
// them alone looks empty.
bool isSpaceCharacter(char32_t c) {
  return isWhiteSpace(c) || c == 0x180E || c == 0x200B || c == 0x2060 || c == 0xFEFF;
}

// A line of nothing but white space holds no entry, as an empty one does:
// every field of its row stays empty (isBlankRow). Cut like any other
// line, it would give a pK1 of "" beside steps marked absent, and a list
// item that picks a nameless monoprotic acid. That is blanks and tabs, and
// as much a form feed, a no-break or an ideographic space: read as UTF-8,
// or byte by byte as Latin-1 where the line is no UTF-8, as the lists
// decode it.
bool isBlankLine(std::string_view line) {
  for (std::size_t at = 0; at < line.size();) {
    const char32_t c = nextUtf8(line, at);
    if (c == notUtf8)
      return std::all_of(line.begin(), line.end(), [](char b) {
        return isSpaceCharacter(static_cast<unsigned char>(b));
      });
    if (!isSpaceCharacter(c)) return false;
  }
  return true;
}

std::vector<std::string_view> views(const std::vector<std::string>& lines) {
  return {lines.begin(), lines.end()};
}

// `length` characters of `line` from the 1-based position `start`, fewer
// where the line ends sooner. A start before the first character or a
// negative length gives the empty text instead of failing, so one bad key
// position never costs the rest of the row.
std::string cut(std::string_view line, std::ptrdiff_t start, std::ptrdiff_t length) {
  if (start < 1 || length < 0) return {};
  const auto from = static_cast<std::size_t>(start - 1);
  if (from >= line.size()) return {};
  return std::string(line.substr(from, static_cast<std::size_t>(length)));
}

// 1-based position of the first occurrence of `key`, 0 when absent.
std::ptrdiff_t position(std::string_view line, std::string_view key) {
  const auto at = line.find(key);
  return at == std::string_view::npos ? 0 : static_cast<std::ptrdiff_t>(at) + 1;
}

constexpr std::array<std::string_view, 4> kStepKeys = {"pk1", "pk2", "pk3", "pk4"};

// The pK texts of one line: each value starts at the fifth character from
// its key's first letter ("pk1" and whatever follows it, "=" by the format)
// and runs five characters. A missing second to fourth key means the step
// does not exist: cutting at a key that is not there would read some other
// part of the line as a pK and invent a step with K near 1. A missing
// first key leaves pK1 empty.
std::array<std::string, 4> stepTexts(std::string_view line) {
  std::array<std::string, 4> steps;
  for (std::size_t k = 0; k < kStepKeys.size(); ++k) {
    const auto q = position(line, kStepKeys[k]);
    if (q > 0)
      steps[k] = cut(line, q + 4, 5);
    else if (k > 0)
      steps[k] = std::string(absentStep);
  }
  return steps;
}

// Whether `key` stands in `line` with the `width` characters of its value
// after the `skip` characters of the key and its "=".
bool holdsValue(std::string_view line, std::string_view key, std::ptrdiff_t skip,
                std::ptrdiff_t width) {
  const auto q = position(line, key);
  return q > 0 && static_cast<std::ptrdiff_t>(line.size()) >= q - 1 + skip + width;
}

// A cut acid or base line holds its record when all four steps stand
// before the cut, values and all: nothing past it can change the row.
bool pkWholeWhenCut(std::string_view kept) {
  return std::all_of(kStepKeys.begin(), kStepKeys.end(),
                     [&](std::string_view key) { return holdsValue(kept, key, 4, 5); });
}

// A salt line the same, with its pKsp.
bool saltWholeWhenCut(std::string_view kept) {
  return holdsValue(kept, "pksp", 5, 6) && pkWholeWhenCut(kept);
}

// An element line's last field takes the rest of the line, so a cut one
// never holds its record.
bool elementWholeWhenCut(std::string_view) {
  return false;
}

std::array<std::string, 5> pkRow(std::string_view line) {
  std::array<std::string, 5> row;
  if (isBlankLine(line)) return row;
  const auto p = position(line, "pk1");
  if (p > 0) row[0] = std::string(line.substr(0, static_cast<std::size_t>(p - 1)));
  const auto steps = stepTexts(line);
  // A decimal comma in a pK counts as a point; the list text keeps its
  // commas.
  for (std::size_t k = 0; k < steps.size(); ++k) row[k + 1] = CommaToPoint(steps[k]);
  return row;
}

std::array<std::string, 7> saltRow(std::string_view line) {
  std::array<std::string, 7> row;
  if (isBlankLine(line)) return row;
  // The formula runs up to the blank before the one-digit charge, which
  // stands two characters before "pksp"; the pKsp is six characters wide.
  const auto p = position(line, "pksp");
  if (p > 0) {
    row[0] = cut(line, 1, p - 3);
    row[1] = cut(line, p - 2, 1);
    row[2] = cut(line, p + 5, 6);
  }
  const auto steps = stepTexts(line);
  std::copy(steps.begin(), steps.end(), row.begin() + 3);
  return row;
}

void splitElementLine(std::string_view line, std::array<std::string, 20>& fields) {
  if (isBlankLine(line)) return;
  std::string_view rest = line;
  for (int j = 1; j <= 18; ++j) {
    const auto q = rest.find(';');
    if (q == std::string_view::npos) continue;
    fields[static_cast<std::size_t>(j)] = std::string(rest.substr(0, q));
    rest.remove_prefix(q + 1);
  }
  // The 19th field takes the rest, any further ";" included.
  fields[19] = std::string(rest);
}

std::vector<std::string> listItems(const char* header, const auto& rows) {
  std::vector<std::string> items;
  items.reserve(rows.size());
  items.emplace_back(header);
  for (std::size_t r = 1; r < rows.size(); ++r) items.push_back(rows[r][0]);
  return items;
}

// Item r of a list is row r of its table.
std::vector<int> blankItems(const auto& rows) {
  std::vector<int> items;
  for (std::size_t r = 1; r < rows.size(); ++r)
    if (isBlankRow(rows[r])) items.push_back(static_cast<int>(r));
  return items;
}

}  // namespace

PkTable pkTableFromLines(std::span<const std::string_view> lines) {
  PkTable table;
  const auto n = std::min<std::size_t>(lines.size(), maxTableRows);
  table.rows.reserve(n + 1);
  for (std::size_t r = 0; r < n; ++r) table.rows.push_back(pkRow(lines[r]));
  return table;
}

PkspTable saltTableFromLines(std::span<const std::string_view> lines) {
  PkspTable table;
  const auto n = std::min<std::size_t>(lines.size(), maxTableRows);
  table.rows.reserve(n + 1);
  for (std::size_t r = 0; r < n; ++r) table.rows.push_back(saltRow(lines[r]));
  return table;
}

ElementData elementDataFromLines(std::span<const std::string_view> lines) {
  ElementData data;
  const auto n = std::min<std::size_t>(lines.size(), ElementData::elementCount);
  for (std::size_t r = 0; r < n; ++r) splitElementLine(lines[r], data.rows[r + 1]);
  return data;
}

PkTable LoadPkTable(const std::filesystem::path& file,
                    std::span<const std::string_view> builtInLines) {
  if (const auto lines = readDataLines(file, maxTableRows, pkWholeWhenCut))
    return pkTableFromLines(views(*lines));
  return pkTableFromLines(builtInLines);
}

ElementData LoadElementTable(const std::filesystem::path& file) {
  if (const auto lines = readDataLines(file, ElementData::elementCount, elementWholeWhenCut))
    return elementDataFromLines(views(*lines));
  return elementDataFromLines(builtinElementLines());
}

PkspTable LoadSaltTable(const std::filesystem::path& file) {
  if (const auto lines = readDataLines(file, maxTableRows, saltWholeWhenCut))
    return saltTableFromLines(views(*lines));
  return saltTableFromLines(builtinSaltLines());
}

std::vector<std::string> acidListItems(const PkaTable& acids) {
  return listItems(acidListHeader, acids.rows);
}
std::vector<std::string> baseListItems(const PkbTable& bases) {
  return listItems(baseListHeader, bases.rows);
}
std::vector<std::string> saltListItems(const PkspTable& salts) {
  return listItems(saltListHeader, salts.rows);
}

std::vector<int> blankListItems(const PkTable& table) {
  return blankItems(table.rows);
}
std::vector<int> blankListItems(const PkspTable& salts) {
  return blankItems(salts.rows);
}

ReferenceTables loadReferenceTables(const std::filesystem::path& directory) {
  ReferenceTables tables;
  tables.acids = LoadPkTable(directory / acidFileName, builtinAcidLines());
  tables.bases = LoadPkTable(directory / baseFileName, builtinBaseLines());
  tables.elements = LoadElementTable(directory / elementFileName);
  tables.salts = LoadSaltTable(directory / saltFileName);
  return tables;
}

}  // namespace ionvestra::app
