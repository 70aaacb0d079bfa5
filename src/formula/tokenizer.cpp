#include <cstdint>
#include <iterator>

#include "common/number_text.h"
#include "formula/char_class.h"
#include "formula/formula_parser.h"

namespace ionvestra::formula {

namespace {

bool isNonZeroDigit(char c) {
  return c >= '1' && c <= '9';
}

// Bytes taken by the character starting at `pos`: a well-formed UTF-8
// sequence counts as one character, any stray byte as one of its own, so
// no text is ever refused.
std::size_t characterLength(std::string_view text, std::size_t pos) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  std::size_t len = 1;
  if (lead >= 0xC2 && lead <= 0xDF)
    len = 2;
  else if (lead >= 0xE0 && lead <= 0xEF)
    len = 3;
  else if (lead >= 0xF0 && lead <= 0xF4)
    len = 4;
  if (pos + len > text.size()) return 1;
  for (std::size_t i = 1; i < len; ++i)
    if ((static_cast<unsigned char>(text[pos + i]) & 0xC0) != 0x80) return 1;
  return len;
}

// An entry is a run [begin, end) of the text; a hole is an empty run at
// the place of the entry it was joined away from. Joins only ever merge
// neighbours, so the entries always partition the text in order.
struct Entry {
  std::size_t begin = 0;
  std::size_t end = 0;
};

bool allDigits(std::string_view text) {
  if (text.empty()) return false;
  for (const char c : text)
    if (!isDigit(c)) return false;
  return true;
}

// A count written as "0.5", ".5", "1/2", "½" or "1½": its value, or 0
// when `token` (whose first `digits` bytes are digits, followed by one of
// "./" or a lead byte of a vulgar fraction) is none of them. A comma is
// no decimal point in a formula ("CuSO4,5H2O" is a hydrate).
double fractionalCount(std::string_view token, std::size_t digits) {
  const std::string_view rest = token.substr(digits);
  if (rest[0] == '.' && allDigits(rest.substr(1))) return readNumber(token);
  if (digits == 0) return vulgarFractionValue(token);
  const double whole = readNumber(token.substr(0, digits));
  if (rest[0] == '/' && allDigits(rest.substr(1))) {
    const double denominator = readNumber(rest.substr(1));
    return denominator == 0 ? 0.0 : whole / denominator;
  }
  const double part = vulgarFractionValue(rest);
  return part == 0 ? 0.0 : whole + part;
}

}  // namespace

double vulgarFractionValue(std::string_view text) {
  // ¼ ½ ¾ (U+00BC..U+00BE) and ⅐ .. ⅞ (U+2150..U+215E).
  if (text.size() == 2 && text[0] == '\xC2') {
    switch (text[1]) {
      case '\xBC':
        return 1.0 / 4;
      case '\xBD':
        return 1.0 / 2;
      case '\xBE':
        return 3.0 / 4;
      default:
        return 0.0;
    }
  }
  if (text.size() != 3 || text[0] != '\xE2' || text[1] != '\x85') return 0.0;
  static constexpr double kParts[] = {1.0 / 7, 1.0 / 9, 1.0 / 10, 1.0 / 3, 2.0 / 3,
                                      1.0 / 5, 2.0 / 5, 3.0 / 5,  4.0 / 5, 1.0 / 6,
                                      5.0 / 6, 1.0 / 8, 3.0 / 8,  5.0 / 8, 7.0 / 8};
  const int k = static_cast<unsigned char>(text[2]) - 0x90;
  return k >= 0 && k < static_cast<int>(std::size(kParts)) ? kParts[k] : 0.0;
}

std::string plainDigits(std::string_view text, bool& printed) {
  std::string plain;
  plainDigits(text, plain, printed);
  return plain;
}

void plainDigits(std::string_view text, std::string& plain, bool& printed) {
  printed = false;
  plain.clear();
  plain.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t len = characterLength(text, pos);
    const std::string_view c = text.substr(pos, len);
    pos += len;
    if (len == 3 && c[0] == '\xE2' && c[1] == '\x82') {
      const int k = static_cast<unsigned char>(c[2]) - 0x80;
      if (k >= 0 && k <= 9) {  // U+2080..U+2089
        plain += static_cast<char>('0' + k);
        continue;
      }
      if (k <= 0x1C) printed = true;  // U+208A..U+209C, signs, brackets, letters
    }
    // U+2070..U+207F: superscript digits and signs; U+00B2, U+00B3, U+00B9.
    if (len == 3 && c[0] == '\xE2' && c[1] == '\x81' && static_cast<unsigned char>(c[2]) >= 0xB0)
      printed = true;
    if (c == "\xC2\xB2" || c == "\xC2\xB3" || c == "\xC2\xB9") printed = true;
    plain += c;
  }
}

std::size_t characterCount(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < text.size(); pos += characterLength(text, pos)) ++count;
  return count;
}

double tokenValue(std::string_view token) {
  if (token.empty()) return 0.0;
  // Symbols, nearly every token, leave at once.
  if (const auto first = static_cast<unsigned char>(token[0]); first >= 'A' && first < 0xC2)
    return 0.0;
  std::size_t digits = 0;
  while (digits < token.size() && isDigit(token[digits])) ++digits;
  // The tokenizer's own tokens are all digits when they begin with one;
  // the written forms of a count that is no whole number are made single
  // tokens by ReadDecimalCounts and read here.
  if (digits < token.size()) {
    const auto c = static_cast<unsigned char>(token[digits]);
    if (c < '0' ? c == '.' || c == '/' : c == 0xC2 || c == 0xE2)
      return fractionalCount(token, digits);
    if (digits == 0) return 0.0;
  }
  // Up to 15 digits the integer is exact in a double, so summing digit by
  // digit gives what the full reader gives, without its allocation; this
  // runs for every count of every keystroke.
  if (digits <= 15) {
    std::int64_t v = 0;
    for (std::size_t i = 0; i < digits; ++i) v = v * 10 + (token[i] - '0');
    return static_cast<double>(v);
  }
  return readNumber(token.substr(0, digits));
}

Tokens TokenizeFormula(std::string_view text) {
  Tokens tokens;
  TokenizeFormula(text, tokens);
  return tokens;
}

void TokenizeFormula(std::string_view text, Tokens& tokens) {
  // The entries and count marks of the text, one per character, kept
  // from one analysis to the next: a long text written again at every
  // keystroke would otherwise cost fresh memory each time, which the
  // system hands out a page at a time.
  thread_local std::vector<Entry> entries;
  thread_local std::vector<bool> isNumber;
  entries.clear();
  entries.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t len = characterLength(text, pos);
    entries.push_back({pos, pos + len});
    pos += len;
  }
  const std::size_t count = entries.size();
  auto first = [&](std::size_t i) -> char {
    return entries[i].begin < entries[i].end ? text[entries[i].begin] : '\0';
  };
  auto join = [&](std::size_t left, std::size_t right) {
    entries[left].end = entries[right].end;
    entries[right].begin = entries[right].end;
  };

  // Letter pass, from the right: an upper-case letter takes the lower-case
  // letter after it; the joined entry starts upper-case, so it never takes
  // a second one (Uuo gives Uu, o).
  for (std::size_t i = count; i-- > 1;)
    if (isLower(first(i)) && isUpper(first(i - 1))) join(i - 1, i);

  // Number pass, from the right. Which entries are counts is tracked
  // rather than re-read, so a pasted run of thousands of digits costs one
  // step per digit, not one scan of the run per digit. A digit run that
  // starts with "1".."9" is one count to its last digit, zeros and all:
  // cut at a zero, triolein's C57H104O6 would lose 94 hydrogens and
  // C100H202 its carbon.
  isNumber.assign(count, false);
  bool inCount = false;
  for (std::size_t i = 0; i < count; ++i) {
    const bool digit = entries[i].end - entries[i].begin == 1 && isDigit(first(i));
    if (digit && isNonZeroDigit(first(i))) inCount = true;
    if (!digit) inCount = false;
    isNumber[i] = digit && inCount;
  }
  for (std::size_t i = count; i-- > 1;) {
    const Entry& e = entries[i];
    if (!isNumber[i] && e.end - e.begin == 1 && text[e.begin] == '0') {
      // A "0" outside a count glues to its left neighbour whatever that
      // is (Fe0, H2.0, 000), making a token that is no count.
      join(i - 1, i);
    } else if (isNumber[i] && isNumber[i - 1]) {
      isNumber[i] = false;
      join(i - 1, i);
    }
  }

  tokens.clear();
  tokens.reserve(count);
  for (const Entry& e : entries)
    if (e.begin < e.end) tokens.push_back(text.substr(e.begin, e.end - e.begin));
}

}  // namespace ionvestra::formula
