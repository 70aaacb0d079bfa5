#include "formula/char_class.h"
#include "formula/formula_parser.h"

namespace ionvestra::formula {

namespace {

// The ways a hydrate's dot is typed: a full stop, an asterisk, the middle
// dot U+00B7 (UTF-8 C2 B7), and as pasted from documents the bullet U+2022
// (E2 80 A2), the bullet operator U+2219 (E2 88 99) and the dot operator
// U+22C5 (E2 8B 85).
bool isHydrateDot(std::string_view t) {
  if (t.size() == 1) return t[0] == '.' || t[0] == '*';
  if (t.size() == 2) return t[0] == '\xC2' && t[1] == '\xB7';
  return t == "\xE2\x80\xA2" || t == "\xE2\x88\x99" || t == "\xE2\x8B\x85";
}

bool isDecimalMark(char c) {
  return c == '.' || c == ',';
}

std::size_t digitsEnd(std::string_view text, std::size_t pos) {
  while (pos < text.size() && isDigit(text[pos])) ++pos;
  return pos;
}

// Bytes of the vulgar-fraction character at `pos`, 0 when there is none.
std::size_t vulgarLength(std::string_view text, std::size_t pos) {
  for (const std::size_t len : {std::size_t{2}, std::size_t{3}})
    if (pos + len <= text.size() && vulgarFractionValue(text.substr(pos, len)) != 0) return len;
  return 0;
}

// One past a count written as no plain digit run, starting at `start`:
// digits followed by a point or comma and digits, by "/" and digits or by
// a vulgar fraction; a point and digits (".5"); a vulgar fraction alone.
// 0 when no such count starts there.
std::size_t writtenCountEnd(std::string_view text, std::size_t start) {
  const std::size_t whole = digitsEnd(text, start);
  if (whole == text.size()) return 0;
  const char c = text[whole];
  const bool digitFollows = whole + 1 < text.size() && isDigit(text[whole + 1]);
  if (digitFollows && (isDecimalMark(c) || (c == '/' && whole > start)))
    return digitsEnd(text, whole + 1);
  if (const std::size_t v = vulgarLength(text, whole)) return whole + v;
  return 0;
}

// Whether the point in the count [start, end) is rather a hydrate's dot
// after a count of the formula. "CuSO4.5H2O" has always been copper
// sulfate and five waters, and stays so; the point is a decimal point
// when nothing of the kind can be meant.
bool pointIsHydrateDot(std::string_view text, std::size_t start, std::size_t end,
                       std::string_view before) {
  const std::size_t whole = digitsEnd(text, start);
  if (whole == start || text[whole] != '.' || text[start] == '0') return false;
  // A number has one point: with a second count written on ("CaSO4.0.5H2O",
  // "CaSO4.1/2H2O", "CaSO4.1½H2O") the first point is the dot.
  if (end < text.size()) {
    const bool digitFollows = end + 1 < text.size() && isDigit(text[end + 1]);
    if (digitFollows && (isDecimalMark(text[end]) || text[end] == '/')) return true;
    if (vulgarLength(text, end) != 0) return true;
  }
  // Nobody writes a count of 1 before a hydrate's dot ("Cu1.8S"), nor a
  // hydrate's count starting with a zero ("Cu1.05S").
  if (whole - start == 1 && text[start] == '1') return false;
  if (text[whole + 1] == '0') return false;
  // Only a count of an atom or a group can end a formula before a dot; a
  // leading count or a hydrate's own ("CaSO4.2.5H2O") is a decimal.
  if (before.empty() || !(isUpper(before[0]) || before == ")")) return false;
  std::size_t k = end;
  while (k < text.size() && text[k] == ' ') ++k;
  return k < text.size() && (isUpper(text[k]) || text[k] == '(');
}

// The index of the count that makes the dot at `j` start a hydrate part,
// blanks between them allowed; 0 when the dot starts none. The dot after
// a zero glued to a token is no hydrate's dot either.
std::size_t partCount(const Tokens& tokens, std::size_t j) {
  if (!isHydrateDot(tokens[j])) return 0;
  std::size_t k = j + 1;
  while (k < tokens.size() && tokens[k] == " ") ++k;
  if (k >= tokens.size() || tokenValue(tokens[k]) == 0) return 0;
  if (j == 0) return k;
  const std::string_view before = tokens[j - 1];
  return before.back() == '0' && tokenValue(before) == 0 ? 0 : k;
}

// One past the last token of the part starting at `begin`: it runs to the
// next dot outside its own brackets, a ")" that closes a bracket opened
// before it, or the end. Nothing when a bracket opened in it stays open.
std::optional<std::size_t> partEnd(const Tokens& tokens, std::size_t begin) {
  std::size_t depth = 0;
  std::size_t k = begin;
  for (; k < tokens.size(); ++k) {
    const std::string_view t = tokens[k];
    if (t == "(") {
      ++depth;
    } else if (t == ")") {
      if (depth == 0) break;
      --depth;
    } else if (depth == 0 && isHydrateDot(t)) {
      break;
    }
  }
  if (depth != 0) return std::nullopt;
  return k;
}

// Whether a token starts with ".", ",", "/", the lead byte of a middle dot
// or of a vulgar fraction, or, with `star`, "*": the only tokens the
// readers below change anything for. Symbols and brackets, nearly every
// token, leave after two tests.
bool anyFirstByte(const Tokens& tokens, bool star) {
  for (const std::string_view t : tokens) {
    const auto c = static_cast<unsigned char>(t[0]);
    if (c < '0' ? c == '.' || c == ',' || c == '/' || (star && c == '*') : c == 0xC2 || c == 0xE2)
      return true;
  }
  return false;
}

}  // namespace

const Tokens& ReadDecimalCounts(const Tokens& tokens, Tokens& scratch) {
  const std::size_t n = tokens.size();
  if (!anyFirstByte(tokens, false)) return tokens;

  // Tokens view one text without gaps, so a count may span several of
  // them ("0" glued into "Fe0", then ".", then "9").
  const char* base = tokens.front().data();
  const std::string_view text(
      base, static_cast<std::size_t>(tokens.back().data() - base) + tokens.back().size());
  auto offset = [&](std::size_t j) { return static_cast<std::size_t>(tokens[j].data() - base); };
  constexpr std::size_t none = std::string_view::npos;
  scratch.clear();
  scratch.reserve(n + 4);
  for (std::size_t j = 0; j < n;) {
    const std::string_view t = tokens[j];
    const std::size_t pos = offset(j);
    const std::string_view last = scratch.empty() ? std::string_view{} : scratch.back();
    std::size_t start = none;
    if (isDecimalMark(t[0]) && isHydrateDot(last) && pos + 1 < text.size() &&
        isDigit(text[pos + 1]))
      start = pos;  // "CaSO4·.5H2O"
    else if (isDigit(t[0]) || vulgarFractionValue(t) != 0)
      start = pos;
    else if (t.size() > 1 && t.back() == '0')
      start = pos + t.size() - 1;  // the zero glued to "Fe0" or "·0"
    std::size_t end = start == none ? 0 : writtenCountEnd(text, start);
    const std::string_view before = start > pos ? text.substr(pos, start - pos) : last;
    if (end != 0 && pointIsHydrateDot(text, start, end, before)) end = 0;
    // A digit run ends where a token ends; a count that would end inside
    // one ("½0") is left as typed.
    std::size_t next = j;
    while (end != 0 && next < n && offset(next) + tokens[next].size() <= end) ++next;
    if (end != 0 && next < n && offset(next) < end) end = 0;
    if (end == 0 || tokenValue(text.substr(start, end - start)) == 0) {
      scratch.push_back(t);
      ++j;
      continue;
    }
    if (start > pos) scratch.push_back(before);
    scratch.push_back(text.substr(start, end - start));
    j = next;
  }
  return scratch;
}

const Tokens& ReadHydrates(const Tokens& typed, Tokens& scratch) {
  // Most formulas have no hydrate dot and no count written as a decimal;
  // they pay one look at each token's first byte and no copy.
  if (!anyFirstByte(typed, true)) return typed;
  Tokens counted;
  const Tokens& tokens = ReadDecimalCounts(typed, counted);
  const std::size_t n = tokens.size();

  scratch.clear();
  scratch.reserve(n + 8);
  // Parts still open: where each ends and the count that closes it. A part
  // that starts inside another's brackets ends inside them, so the ends
  // nest and a stack holds them.
  struct Open {
    std::size_t end;
    std::string_view count;
  };
  std::vector<Open> open;
  for (std::size_t j = 0; j < n; ++j) {
    while (!open.empty() && open.back().end == j) {
      scratch.push_back(")");
      scratch.push_back(open.back().count);
      open.pop_back();
    }
    if (const std::size_t k = partCount(tokens, j); k != 0) {
      if (const auto end = partEnd(tokens, k + 1)) {
        scratch.push_back("(");
        open.push_back({*end, tokens[k]});
        j = k;  // the count goes after the part's ")"
        continue;
      }
    }
    const std::string_view t = tokens[j];
    // Half an atom cannot be written out as copies of it: the atom becomes
    // a group, and the group's count scales it ("Fe0.9O" as (Fe)0.9O). Only
    // ReadDecimalCounts' tokens can be such counts.
    if (&tokens != &typed && !isWholeCount(tokenValue(t)) && !scratch.empty() &&
        tokenValue(scratch.back()) == 0 && scratch.back() != "(" && scratch.back() != ")") {
      scratch.insert(scratch.end() - 1, "(");
      scratch.push_back(")");
    }
    scratch.push_back(t);
  }
  while (!open.empty()) {
    scratch.push_back(")");
    scratch.push_back(open.back().count);
    open.pop_back();
  }
  return scratch;
}

}  // namespace ionvestra::formula
