#include <cmath>

#include "formula/formula_parser.h"

namespace ionvestra::formula {

namespace {

// The three ways a hydrate's dot is typed: a full stop, an asterisk and
// the middle dot U+00B7 (UTF-8 C2 B7).
bool isHydrateDot(std::string_view t) {
  if (t.size() == 1) return t[0] == '.' || t[0] == '*';
  return t.size() == 2 && t[0] == '\xC2' && t[1] == '\xB7';
}

// A dot followed by a count starts a hydrate part, unless the dot stands
// right after a zero glued to a token: "0.5" is a decimal number, not a
// dot and five of what follows.
bool startsPart(const Tokens& tokens, std::size_t j) {
  if (!isHydrateDot(tokens[j]) || j + 1 >= tokens.size() || tokenValue(tokens[j + 1]) == 0)
    return false;
  if (j == 0) return true;
  const std::string_view before = tokens[j - 1];
  return !(before.back() == '0' && tokenValue(before) == 0);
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

}  // namespace

const Tokens& ReadHydrates(const Tokens& tokens, Tokens& scratch) {
  const std::size_t n = tokens.size();
  // Most formulas have no hydrate dot; they pay one look at each token's
  // first byte and no copy.
  std::size_t first = 0;
  for (; first < n; ++first) {
    const char c = tokens[first][0];
    if ((c == '.' || c == '*' || c == '\xC2') && startsPart(tokens, first)) break;
  }
  if (first == n) return tokens;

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
    if (j >= first && startsPart(tokens, j)) {
      if (const auto end = partEnd(tokens, j + 2)) {
        scratch.push_back("(");
        open.push_back({*end, tokens[j + 1]});
        ++j;  // the count goes after the part's ")"
        continue;
      }
    }
    scratch.push_back(tokens[j]);
  }
  while (!open.empty()) {
    scratch.push_back(")");
    scratch.push_back(open.back().count);
    open.pop_back();
  }
  return scratch;
}

}  // namespace ionvestra::formula
