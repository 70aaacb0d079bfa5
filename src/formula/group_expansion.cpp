#include <cmath>
#include <utility>

#include "formula/char_class.h"
#include "formula/formula_parser.h"

namespace ionvestra::formula {

namespace {

void addAtoms(AtomList& list, std::string_view symbol, double count) {
  if (count <= 0) return;
  for (AtomCount& a : list)
    if (a.symbol == symbol) {
      a.count += count;
      return;
    }
  list.push_back({std::string(symbol), count});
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
  std::string head;  // first character, when it is a lower-case letter
  AtomList core;     // every other entry
  std::string tail;  // last character, when it is an upper-case letter
};

Piece pieceOf(std::string_view text) {
  Piece p;
  if (text.empty()) return p;
  p.empty = false;
  std::size_t begin = 0;
  std::size_t end = text.size();
  if (isLower(text.front())) p.head = text.substr(0, 1), begin = 1;
  if (end > begin && isUpper(text.back())) p.tail = text.substr(end - 1), end -= 1;
  // Cutting in the middle: an upper-case letter and the lower-case letter
  // right after it make one entry; every other character, a multi-byte
  // one whole, is an entry of its own.
  for (std::size_t i = begin; i < end;) {
    std::size_t len = 1;
    if (isUpper(text[i]) && i + 1 < end && isLower(text[i + 1])) {
      len = 2;
    } else {
      while (i + len < end && (static_cast<unsigned char>(text[i + len]) & 0xC0) == 0x80) ++len;
    }
    addAtoms(p.core, text.substr(i, len), 1);
    i += len;
  }
  return p;
}

void appendPiece(Piece& a, const Piece& b) {
  if (b.empty) return;
  if (a.empty) {
    a = b;
    return;
  }
  if (!a.tail.empty() && !b.head.empty()) {
    addAtoms(a.core, a.tail + b.head, 1);
  } else {
    if (!a.tail.empty()) addAtoms(a.core, a.tail, 1);
    if (!b.head.empty()) addAtoms(a.core, b.head, 1);
  }
  for (const AtomCount& x : b.core) addAtoms(a.core, x.symbol, x.count);
  a.tail = b.tail;
}

// `times` copies of `p`: the middles add up, and each seam between two
// copies is the same seam.
Piece repeated(const Piece& p, double times) {
  if (p.empty || times <= 0) return {};
  if (times == 1) return p;
  if (!isWholeCount(times)) {
    // A part of a copy has no seams: its ends are entries of their own,
    // scaled like the rest, and join nothing around them.
    Piece r;
    r.empty = false;
    if (!p.head.empty()) addAtoms(r.core, p.head, times);
    for (const AtomCount& x : p.core) addAtoms(r.core, x.symbol, x.count * times);
    if (!p.tail.empty()) addAtoms(r.core, p.tail, times);
    return r;
  }
  Piece r;
  r.empty = false;
  r.head = p.head;
  r.tail = p.tail;
  for (const AtomCount& x : p.core) addAtoms(r.core, x.symbol, x.count * times);
  if (!p.tail.empty() && !p.head.empty()) {
    addAtoms(r.core, p.tail + p.head, times - 1);
  } else {
    if (!p.tail.empty()) addAtoms(r.core, p.tail, times - 1);
    if (!p.head.empty()) addAtoms(r.core, p.head, times - 1);
  }
  return r;
}

struct PieceWriter {
  using Level = Piece;
  static Level of(std::string_view token) { return pieceOf(token); }
  bool append(Level& level, const Level& piece, double times) {
    appendPiece(level, repeated(piece, times));
    return true;
  }
};

struct TextWriter {
  using Level = std::string;
  std::size_t maxLength;
  static Level of(std::string_view token) { return std::string(token); }
  bool append(Level& level, const Level& piece, double times) {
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
std::optional<typename Writer::Level> expand(const Tokens& typed, Writer writer) {
  using Level = typename Writer::Level;
  Tokens scratch;
  const Tokens& tokens = ReadHydrates(typed, scratch);
  std::vector<Level> levels(1);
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
          !writer.append(levels[d], Writer::of(prevToken), c - 1))
        return std::nullopt;
    } else if (d == 0 || (!opens && !closes)) {
      if (!writer.append(levels[d], Writer::of(t), 1)) return std::nullopt;
    }
    prevToken = t;
    if (closes && d > 0) {
      const double m = j + 1 < n ? tokenValue(tokens[j + 1]) : 0;
      if (!std::isfinite(m)) return std::nullopt;
      if (!writer.append(levels[d - 1], levels[d], m == 0 ? 1 : m)) return std::nullopt;
      levels[d] = Level{};
      --openParens;
    }
  }
  return std::move(levels[0]);
}

}  // namespace

AtomList ExpandGroups(const Tokens& tokens) {
  // A count beyond the range of a double leaves no list: the formula
  // shows "BAD" and the balancer never reads it.
  const auto piece = expand(tokens, PieceWriter{});
  if (!piece || piece->empty) return {};
  AtomList list;
  if (!piece->head.empty()) addAtoms(list, piece->head, 1);
  for (const AtomCount& x : piece->core) addAtoms(list, x.symbol, x.count);
  if (!piece->tail.empty()) addAtoms(list, piece->tail, 1);
  return list;
}

std::optional<std::string> ExpandedFormulaText(const Tokens& tokens, std::size_t maxLength) {
  return expand(tokens, TextWriter{maxLength});
}

}  // namespace ionvestra::formula
