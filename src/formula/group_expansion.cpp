#include <algorithm>
#include <cmath>
#include <utility>

#include "formula/char_class.h"
#include "formula/formula_parser.h"

namespace ionvestra::formula {

namespace {

// `exact` is the count as written, where the formula has a decimal count,
// else unknown (and left so without a cost).
void addAtoms(AtomList& list, std::string_view symbol, double count, const ExactCount& exact) {
  if (count <= 0) return;
  // Symbols are a character or two: compared in line, not by a library
  // call for each entry of the list at each atom.
  const auto same = [symbol](const std::string& s) {
    if (s.size() != symbol.size()) return false;
    for (std::size_t i = 0; i < s.size(); ++i)
      if (s[i] != symbol[i]) return false;
    return true;
  };
  for (AtomCount& a : list)
    if (same(a.symbol)) {
      a.count += count;
      if (a.exact.known()) a.exact += exact;
      return;
    }
  list.push_back({std::string(symbol), count, exact});
}

// One, exactly where the counts are followed exactly.
const ExactCount& one(bool exact) {
  static const ExactCount kOne = ExactCount::whole(1);
  static const ExactCount kUnknown = ExactCount::unknown();
  return exact ? kOne : kUnknown;
}

// What the atom list needs to know of a written-out text, however long:
// the entries it is cut into, as counts in order of first appearance,
// except the two ends that may still join a neighbour when texts are put
// side by side (an upper-case letter at the end takes a lower-case letter
// that follows; a lower-case letter at the start joins an upper-case one
// before it). Putting two texts side by side, or one text many times, is
// then a few additions however large the counts.
struct Piece {
  bool empty = true;
  std::string head;    // first character, when it is a lower-case letter
  AtomList core;       // every other entry
  std::string tail;    // last character, when it is an upper-case letter
  bool exact = false;  // the core's counts are followed exactly too; head and tail count 1
};

// The entries of the middle of a text, its ends taken off, one atom each:
// an upper-case letter and the lower-case letter right after it make one
// entry; every other character, a multi-byte one whole, is an entry of
// its own.
void addMiddle(AtomList& core, std::string_view middle, const ExactCount& exact) {
  for (std::size_t i = 0; i < middle.size();) {
    std::size_t len = 1;
    if (isUpper(middle[i]) && i + 1 < middle.size() && isLower(middle[i + 1])) {
      len = 2;
    } else {
      while (i + len < middle.size() &&
             (static_cast<unsigned char>(middle[i + len]) & 0xC0) == 0x80)
        ++len;
    }
    addAtoms(core, middle.substr(i, len), 1, exact);
    i += len;
  }
}

Piece pieceOf(std::string_view text, bool exact) {
  Piece p;
  p.exact = exact;
  if (text.empty()) return p;
  p.empty = false;
  std::size_t begin = 0;
  std::size_t end = text.size();
  if (isLower(text.front())) p.head = text.substr(0, 1), begin = 1;
  if (end > begin && isUpper(text.back())) p.tail = text.substr(end - 1), end -= 1;
  addMiddle(p.core, text.substr(begin, end - begin), one(exact));
  return p;
}

void appendPiece(Piece& a, const Piece& b) {
  if (b.empty) return;
  if (a.empty) {
    a = b;
    return;
  }
  const ExactCount& unit = one(a.exact);
  if (!a.tail.empty() && !b.head.empty()) {
    addAtoms(a.core, a.tail + b.head, 1, unit);
  } else {
    if (!a.tail.empty()) addAtoms(a.core, a.tail, 1, unit);
    if (!b.head.empty()) addAtoms(a.core, b.head, 1, unit);
  }
  for (const AtomCount& x : b.core) addAtoms(a.core, x.symbol, x.count, x.exact);
  a.tail = b.tail;
}

// appendPiece(a, pieceOf(token, a.exact)) without the piece: nearly every
// token of a formula is taken so, once, and a piece of its own costs
// memory of its own each time.
void appendToken(Piece& a, std::string_view token, bool exact) {
  if (token.empty()) return;
  if (a.empty) {
    a = pieceOf(token, exact);
    return;
  }
  const ExactCount& unit = one(a.exact);
  const ExactCount& own = one(exact);
  std::size_t begin = 0;
  std::size_t end = token.size();
  const bool head = isLower(token.front());
  if (head) begin = 1;
  const bool tail = end > begin && isUpper(token.back());
  if (tail) end -= 1;
  if (!a.tail.empty() && head) {
    a.tail += token.front();
    addAtoms(a.core, a.tail, 1, unit);
  } else {
    if (!a.tail.empty()) addAtoms(a.core, a.tail, 1, unit);
    if (head) addAtoms(a.core, token.substr(0, 1), 1, unit);
  }
  addMiddle(a.core, token.substr(begin, end - begin), own);
  if (tail)
    a.tail.assign(1, token.back());
  else
    a.tail.clear();
}

// `times` copies of `p`: the middles add up, and each seam between two
// copies is the same seam. `exactTimes` is `times` as written (unknown
// where the counts are not followed exactly): a count such as
// 1.000000000000000000001 is a double's 1 but scales like any decimal.
Piece repeated(const Piece& p, double times, const ExactCount& exactTimes) {
  if (p.empty || times <= 0) return {};
  const bool part = !isWholeCount(times) || (exactTimes.known() && !exactTimes.isWhole());
  if (times == 1 && !part) return p;
  Piece r;
  r.empty = false;
  r.exact = p.exact;
  if (part) {
    // A part of a copy has no seams: its ends are entries of their own,
    // scaled like the rest, and join nothing around them.
    if (!p.head.empty()) addAtoms(r.core, p.head, times, exactTimes);
    for (const AtomCount& x : p.core)
      addAtoms(r.core, x.symbol, x.count * times, x.exact * exactTimes);
    if (!p.tail.empty()) addAtoms(r.core, p.tail, times, exactTimes);
    return r;
  }
  r.head = p.head;
  r.tail = p.tail;
  for (const AtomCount& x : p.core)
    addAtoms(r.core, x.symbol, x.count * times, x.exact * exactTimes);
  const ExactCount seams = exactTimes.lessOne();
  if (!p.tail.empty() && !p.head.empty()) {
    addAtoms(r.core, p.tail + p.head, times - 1, seams);
  } else {
    if (!p.tail.empty()) addAtoms(r.core, p.tail, times - 1, seams);
    if (!p.head.empty()) addAtoms(r.core, p.head, times - 1, seams);
  }
  return r;
}

// A count token with a decimal point, as ReadDecimalCounts makes them.
bool isDecimalCount(std::string_view t) {
  return t.find('.') != std::string_view::npos && tokenValue(t) != 0;
}

// Appends `times` copies: `times` is the double of the count token
// `count` ("" for a 1 that nothing writes), or one less than it where
// `lessOne`.
struct PieceWriter {
  using Level = Piece;
  // Counts are followed exactly in a formula with a decimal count: a
  // formula of whole counts is exact in its doubles already.
  bool exact = false;
  void start(const Tokens& tokens) {
    exact = std::any_of(tokens.begin(), tokens.end(), isDecimalCount);
  }
  Level of(std::string_view token) const { return pieceOf(token, exact); }
  bool appendOne(Level& level, std::string_view token) const {
    appendToken(level, token, exact);
    return true;
  }
  // append(level, of(token), ...) for a whole count of copies. A symbol
  // ("Fe", "H"), nearly every token a count follows, is added to the level
  // as the copies would add it, without a piece of its own and its copies.
  bool appendCopies(Level& level, std::string_view token, double times, std::string_view count,
                    bool lessOne) const {
    const bool symbol = !token.empty() && token.size() <= 2 && isUpper(token[0]) &&
                        (token.size() == 1 || isLower(token[1]));
    ExactCount written = ExactCount::unknown();
    if (exact && !count.empty()) {
      written = ExactCount::read(count);
      if (lessOne) written = written.lessOne();
    }
    const ExactCount& exactTimes = exact && !count.empty() ? written : one(exact);
    if (!symbol || level.empty || times < 1 || (exactTimes.known() && !exactTimes.isWhole()))
      return append(level, of(token), times, count, lessOne);
    // The seam before: the level's last upper-case letter stands alone.
    if (!level.tail.empty()) addAtoms(level.core, level.tail, 1, one(level.exact));
    if (token.size() == 2) {
      addAtoms(level.core, token, times, exactTimes);
      level.tail.clear();
    } else {
      // A lone upper-case letter stays the tail, which a lower-case letter
      // after it may still join; its other copies are entries.
      addAtoms(level.core, token, times - 1, exact ? exactTimes.lessOne() : one(false));
      level.tail.assign(token);
    }
    return true;
  }
  bool append(Level& level, const Level& piece, double times, std::string_view count,
              bool lessOne) const {
    // One copy, as nearly every token is taken: no copy of it made first.
    if (times == 1 && count.empty()) {
      appendPiece(level, piece);
      return true;
    }
    if (!exact || count.empty()) {
      appendPiece(level, repeated(piece, times, one(exact)));
    } else {
      const ExactCount written = ExactCount::read(count);
      appendPiece(level, repeated(piece, times, lessOne ? written.lessOne() : written));
    }
    return true;
  }
};

struct TextWriter {
  using Level = std::string;
  std::size_t maxLength;
  static void start(const Tokens&) {}
  static Level of(std::string_view token) { return std::string(token); }
  bool appendOne(Level& level, std::string_view token) const {
    if (level.size() + token.size() > maxLength) return false;
    level += token;
    return true;
  }
  bool appendCopies(Level& level, std::string_view token, double times, std::string_view count,
                    bool lessOne) {
    return append(level, of(token), times, count, lessOne);
  }
  bool append(Level& level, const Level& piece, double times, std::string_view /*count*/,
              bool /*lessOne*/) {
    if (piece.empty()) return true;
    // No text holds part of a copy.
    if (times > static_cast<double>(maxLength) || !isWholeCount(times)) return false;
    for (double k = 0; k < times; ++k) {
      if (level.size() + piece.size() > maxLength) return false;
      level += piece;
    }
    return true;
  }
};

// Writes the groups and counts out: a count repeats the token before it
// (an opening bracket too, and nothing after a closing one, which applies
// the count to its group); a closing bracket closes the group into the
// level below, as many times as the count after it says; a hydrate part
// is such a group. A group still open at the end never reaches level 0;
// a closing bracket with no open group stays in the text as it is. Levels
// grow with the nesting, without a fixed limit.
template <class Writer>
std::optional<typename Writer::Level> expand(const Tokens& tokens, Writer writer) {
  using Level = typename Writer::Level;
  writer.start(tokens);
  // One level a depth; their memory is kept from one expansion to the
  // next, so that a deep nest written out again at every keystroke costs
  // no fresh pages.
  thread_local std::vector<Level> levels;
  levels.clear();
  levels.resize(1);
  std::size_t openParens = 0;
  std::string_view prevToken;
  const std::size_t n = tokens.size();
  for (std::size_t j = 0; j < n; ++j) {
    const std::string_view t = tokens[j];
    const bool opens = openingBracket(t) != 0;
    const bool closes = closingBracket(t) != 0;
    if (opens) ++openParens;
    const std::size_t d = openParens;
    if (d >= levels.size()) levels.resize(d + 1);
    const double c = tokenValue(t);
    if (!std::isfinite(c)) return std::nullopt;
    if (c != 0) {
      // A count that is no whole number stands after a ")" only (the
      // reading made its atom a group), or where it counts nothing.
      if (closingBracket(prevToken) == 0 && isWholeCount(c) &&
          !writer.appendCopies(levels[d], prevToken, c - 1, t, true))
        return std::nullopt;
    } else if (d == 0 || (!opens && !closes)) {
      if (!writer.appendOne(levels[d], t)) return std::nullopt;
    }
    prevToken = t;
    if (closes && d > 0) {
      const double m = j + 1 < n ? tokenValue(tokens[j + 1]) : 0;
      if (!std::isfinite(m)) return std::nullopt;
      if (!writer.append(levels[d - 1], levels[d], m == 0 ? 1 : m,
                         m == 0 ? std::string_view{} : tokens[j + 1], false))
        return std::nullopt;
      levels[d] = Level{};
      --openParens;
    }
  }
  return std::move(levels[0]);
}

}  // namespace

AtomList ExpandGroups(const Tokens& tokens) {
  Tokens scratch;
  return ExpandReadGroups(ReadHydrates(tokens, scratch));
}

AtomList ExpandReadGroups(const Tokens& read) {
  // A count beyond the range of a double leaves no list: the formula
  // shows "BAD" and the balancer never reads it.
  const auto piece = expand(read, PieceWriter{});
  if (!piece || piece->empty) return {};
  AtomList list;
  const ExactCount& unit = one(piece->exact);
  if (!piece->head.empty()) addAtoms(list, piece->head, 1, unit);
  for (const AtomCount& x : piece->core) addAtoms(list, x.symbol, x.count, x.exact);
  if (!piece->tail.empty()) addAtoms(list, piece->tail, 1, unit);
  return list;
}

std::optional<std::string> ExpandedFormulaText(const Tokens& tokens, std::size_t maxLength) {
  Tokens scratch;
  return expand(ReadHydrates(tokens, scratch), TextWriter{maxLength});
}

}  // namespace ionvestra::formula
