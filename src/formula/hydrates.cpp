#include <bitset>
#include <cmath>

#include "formula/adduct_partners.h"
#include "formula/char_class.h"
#include "formula/elements.h"
#include "formula/formula_parser.h"

namespace ionvestra::formula {

// The middle dot U+00B7 is UTF-8 C2 B7; as pasted from documents, the
// bullet U+2022 is E2 80 A2, the bullet operator U+2219 E2 88 99 and the
// dot operator U+22C5 E2 8B 85.
bool isHydrateDot(std::string_view t) {
  if (t.size() == 1) return t[0] == '.' || t[0] == ',' || t[0] == '*';
  if (t.size() == 2) return t[0] == '\xC2' && t[1] == '\xB7';
  return t == "\xE2\x80\xA2" || t == "\xE2\x88\x99" || t == "\xE2\x8B\x85";
}

namespace {

// A dot that can only be a hydrate's dot: any but the period and the comma.
bool isPlainDot(std::string_view t) {
  return isHydrateDot(t) && t != "." && t != ",";
}

// A period or a comma standing as a token of its own, or with a zero glued
// to it: not part of a count.
bool isPeriodOrComma(std::string_view t) {
  return (t[0] == '.' || t[0] == ',') && tokenValue(t) == 0;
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
// digits followed by a point and digits, by "/" and digits or by a vulgar
// fraction; a point and digits (".5"); a vulgar fraction alone. 0 when no
// such count starts there.
std::size_t writtenCountEnd(std::string_view text, std::size_t start) {
  const std::size_t whole = digitsEnd(text, start);
  if (whole == text.size()) return 0;
  const char c = text[whole];
  const bool digitFollows = whole + 1 < text.size() && isDigit(text[whole + 1]);
  if (digitFollows && (c == '.' || (c == '/' && whole > start))) return digitsEnd(text, whole + 1);
  if (const std::size_t v = vulgarLength(text, whole)) return whole + v;
  return 0;
}

// What the point in a count [start, end) can be by its form alone.
enum class Point {
  Decimal,  // only a decimal point
  Dot,      // only a hydrate's dot
  Either,   // a count of an atom or a group, and digits with a part after them
};

Point pointForm(std::string_view text, std::size_t start, std::size_t end,
                std::string_view before) {
  const std::size_t whole = digitsEnd(text, start);
  if (whole == start || text[whole] != '.' || text[start] == '0') return Point::Decimal;
  // A number has one point: with a second count written on ("CaSO4.0.5H2O",
  // "CaSO4.1/2H2O", "CaSO4.1½H2O") the first point is the dot.
  if (end < text.size()) {
    const bool digitFollows = end + 1 < text.size() && isDigit(text[end + 1]);
    if (digitFollows && (text[end] == '.' || text[end] == '/')) return Point::Dot;
    if (vulgarLength(text, end) != 0) return Point::Dot;
  }
  // Nobody writes a count of 1 before a hydrate's dot ("Cu1.8S"), nor a
  // hydrate's count starting with a zero ("Cu1.05S").
  if (whole - start == 1 && text[start] == '1') return Point::Decimal;
  if (text[whole + 1] == '0') return Point::Decimal;
  // Only a count of an atom or a group can end a formula before a dot; a
  // leading count or a hydrate's own ("CaSO4.2.5H2O") is a decimal.
  if (before.empty() || !(isUpper(before[0]) || closingBracket(before) != 0)) return Point::Decimal;
  std::size_t k = end;
  while (k < text.size() && text[k] == ' ') ++k;
  return k < text.size() && (isUpper(text[k]) || openingBracket(text.substr(k, 1)) != 0)
             ? Point::Either
             : Point::Decimal;
}

// Whether a count token is a whole number as written: whole as a double,
// and no digit but 0 after a point.
bool wholeAsWritten(std::string_view t) {
  if (!isWholeCount(tokenValue(t))) return false;
  const std::size_t point = t.find('.');
  return point == std::string_view::npos ||
         t.find_first_not_of('0', point + 1) == std::string_view::npos;
}

// Atoms of a part, or of a group of it, as the test whether it can exist
// counts them: how many, the sum over them of (valence - 2), how many
// have an odd valence, whether one takes valences of both parities, and
// how many of each element.
struct Tally {
  double atoms = 0;
  double bonds = 0;
  double odd = 0;
  bool varies = false;
  Composition composition;

  // One atom of the element of `code`.
  static Tally atom(int code) {
    const int valence = highestValence(code);
    return {1, static_cast<double>(valence - 2), static_cast<double>(valence % 2),
            valenceVaries(code), Composition::atom(code)};
  }
  void add(const Tally& t, double times = 1) {
    atoms += t.atoms * times;
    bonds += t.bonds * times;
    odd += t.odd * times;
    if (times != 0) varies = varies || t.varies;
    composition.add(t.composition, times);
  }
};

// The molecules an element forms on its own that a dot can join to a
// compound, as a solvate's sulfur (C60.2S8) or a fullerene: rings and
// cages. The diatomic gases never stand as a formula's partner.
bool ringOrCage(int code, double atoms) {
  switch (code) {
    case 6:  // C60, C70
      return atoms == 60 || atoms == 70;
    case 15:  // P4
    case 33:  // As4
      return atoms == 4;
    case 16:  // S8
    case 34:  // Se8
      return atoms == 8;
    default:
      return false;
  }
}

// The forms in which an element exists on its own: a noble gas's atom,
// the diatomic gases and halogens, ozone, and the rings and cages.
bool elementMolecule(int code, double atoms) {
  // clang-format off
  switch (code) {
    case 2: case 10: case 18: case 36: case 54: case 86:         // He Ne Ar Kr Xe Rn
      return atoms == 1;
    case 1: case 7: case 9: case 17: case 35: case 53: case 85:  // H N F Cl Br I At
      return atoms == 2;
    case 8:                                                      // O2, O3
      return atoms == 2 || atoms == 3;
    default:
      return ringOrCage(code, atoms);
  }
  // clang-format on
}

// What a part of a formula holds: enough to tell whether it could stand
// as a formula of its own.
struct PartSummary {
  std::string_view first;    // its first element
  bool twoElements = false;  // an element other than the first
  bool nonMetal = false;     // an element that takes a compound's negative side
  bool metal = false;        // an element that does not
  bool several = false;      // an atom or a group written with a count above 1
  bool decimal = false;      // an atom or a group written with a count that is no whole number
  Tally tally;               // its atoms
  bool countGoesOn = false;  // its last count is followed by a point and digits (partAfter)
  // Where the part after that point and its digits starts, 0 when none
  // does, and whether this part joins it (an element's molecule with a
  // partner of its own: C60.2S8.4C6H6).
  std::size_t next = 0;
  bool nextJoins = false;
  std::bitset<elementCount + 1> names;  // the elements it names

  void add(std::string_view symbol, int code) {
    if (first.empty())
      first = symbol;
    else if (symbol != first)
      twoElements = true;
    (isNonMetal(code) ? nonMetal : metal) = true;
    names.set(static_cast<std::size_t>(code));
  }
  // A compound with a non-metal in it, or a non-metal standing as a
  // molecule (Cl2); not a metal alone (Fe2), not metals only (LaSr2), not
  // a lone atom (O). A part holding a decimal count belongs to one
  // nonstoichiometric formula rather than to a hydrate.
  bool sound() const { return nonMetal && (twoElements || several) && !decimal; }
  // A molecule that can exist: its one-bond atoms (H, the halogens, the
  // alkali metals) do not outnumber what its other atoms can bind. That is
  // its degree of unsaturation, 1 + sum of n (v - 2) / 2 over its atoms
  // with each element's highest common valence v, not being negative:
  // H2O 0, NH3 1, CH3OH 0, C6H6 4, NaCl 0, S8 17; but H32O2 is -15, as
  // two oxygens cannot bind 32 hydrogens. So "C17.4H32O2" is a
  // biodiesel's average formula, not C17 with four H32O2.
  bool canExist() const { return 2 + tally.bonds >= 0; }
  // That, or an acid or salt of a complex fluoro anion or an
  // interhalogen, whose central atom binds more fluorines than its
  // highest common valence counts (HPF6, H2SiF6, KBF4, Na3AlF6, IF5), or
  // a boron hydride, whose bridging hydrogens bind two borons each
  // (B2H6).
  bool exists() const {
    return canExist() || complexFluoride(tally.composition) || boronHydride(tally.composition);
  }
  // Every bond paired: each bond has two ends, so the valences of a
  // molecule or a formula unit add up to an even number (CH4 8, NaCl 2,
  // CuSO4 with copper taking 1 or 2); a part whose sum is odd whatever
  // valences its atoms take is a radical (CH3, C5H7, NO2).
  bool closedShell() const { return tally.varies || std::fmod(tally.odd, 2) == 0; }
  // An element's own ring or cage molecule (C60, S8).
  bool ringOrCageMolecule() const {
    return !twoElements && ringOrCage(atomico(first), tally.atoms);
  }
  // An element as it exists on its own (Cl2, S8, C60; not C5, Fe2, O).
  bool elementAlone() const { return !twoElements && elementMolecule(atomico(first), tally.atoms); }
};

// Whether a hydrate's, solvate's or adduct's dot joins `guest` to `host`,
// where the same point could be a decimal point. The principle: a dot
// joins only things that can each exist on their own, so that the formula
// names them both, and where both readings could stand, the one a chemist
// means wins.
// The guest is a compound that can exist, bonds paired (water, ammonia,
// benzene, a salt, KBF4, IF5), or an element's ring or cage molecule (S8)
// that joins a compound or another such molecule (SbI3.3S8, C60.2S8),
// and may take a partner of its own (C60.2S8.4C6H6); never another lone
// element ("C14.4H24" and "C12.5O2" are average formulas, not C14 with
// four H24).
// No average formula names an element twice, so where the decimal
// reading would name one of the host's elements again after the point,
// the point joins whatever count stands before it, an element's or a
// group's: "Na0.3CoO2.4H2O", "Na0.33Al1.67Mg0.33Si4O10(OH)2.4H2O" and
// "HPF6.6H2O" are hydrates. A host that holds decimal counts is one
// nonstoichiometric formula unit and takes a partner only so.
// The host is otherwise a compound or a formula unit with every bond
// paired (CuSO4, NiCl2, HPF6; not the radicals CH3 or C5H7, so
// "C5H7.5NO2", biomass, keeps its decimal), which if it is a molecule of
// non-metals can bind all its hydrogens as the guest must (not C12H28),
// or an element as it exists on its own (Cl2.8H2O, C60.2S8; never a bare
// count, C2.5H6S or Fe2.95O4). A salt, a metal complex, an element's
// molecule or a noble gas joins any such guest. A molecule of non-metals
// joins a guest that names one of its elements again ("B2H6.2NH3"), a
// salt or a metal halide ("C12H24O6.2KCl", "C6H5NO2.2AlCl3"), a molecule
// that solvates crystals in practice ("BF3.2H2O", "CHI3.3S8") or a Lewis
// acid that takes a donor ("C6H6.2SbCl3", "AsF5.2SO2"); after it any
// other molecule of non-metals leaves the point a decimal one:
// "C5H8.5N2O2", "C6H6.5N2O" and "C2H6.5SO" are average formulas from
// elemental analysis, since nobody solvates a hydrocarbon with N2O2 or
// SO.
// A guest holding a metal is a salt, whose complex ions (PtCl4, BH4) bind
// more than the highest common valences count, as a host's do.
bool joins(const PartSummary& host, const PartSummary& guest) {
  if (!guest.sound() || !guest.closedShell()) return false;
  if (!guest.metal && !guest.exists()) return false;
  if (!guest.twoElements &&
      (!guest.ringOrCageMolecule() || (guest.countGoesOn && !guest.nextJoins) ||
       !(host.twoElements || host.ringOrCageMolecule())))
    return false;
  const bool namedAgain = (host.names & guest.names).any();
  // An average formula of non-metals takes a partner naming one of its
  // elements again, or a salt ("C5H8.5N2O2.2KCl"): no average count reads
  // a metal into a formula of non-metals.
  if (host.decimal)
    return host.nonMetal && host.twoElements && (namedAgain || (guest.metal && !host.metal));
  if (!host.twoElements) return host.elementAlone();
  if (!host.nonMetal || !host.closedShell()) return false;
  // A salt's complex ions (PtCl6, BH4) bind more than the highest common
  // valences count: the test whether a molecule can exist is for
  // molecules of non-metals.
  if (host.metal) return true;
  if (!host.exists()) return false;
  const Composition& partner = guest.tally.composition;
  return namedAgain || guest.metal || solvatesCrystals(partner) || acceptsDonors(partner);
}

void countLast(PartSummary& p, double count) {
  if (!isWholeCount(count)) p.decimal = true;
  if (count > 1) p.several = true;
}

bool isGluedZero(std::string_view t) {
  return t.size() > 1 && t.back() == '0' && tokenValue(t) == 0;
}

// What the part ending before token `end` holds, back to a dot outside
// brackets, a bracket opened before it, or the start; `count` is a count
// about to follow its last token. Read backwards only until a decimal
// count shows (the part then cannot stand alone), so that reading every
// point of a long text stays linear.
PartSummary partBefore(const Tokens& tokens, std::size_t end, double count) {
  PartSummary p;
  // How many times each group open now, read from its closing bracket,
  // is taken: the part itself once. Its memory is kept from one part to
  // the next: a long text asks this at every point.
  thread_local std::vector<double> times;
  times.assign(1, 1.0);
  double pending = count;  // the count right after the token being read
  for (std::size_t k = end; k-- > 0 && !p.decimal;) {
    const std::string_view t = tokens[k];
    const double following = pending;
    pending = 0;
    if (closingBracket(t) != 0) {
      times.push_back(times.back() * (following != 0 ? following : 1));
      if (following != 0) countLast(p, following);
    } else if (openingBracket(t) != 0) {
      if (times.size() == 1) break;
      times.pop_back();
    } else if (isHydrateDot(t) || isPeriodOrComma(t)) {
      if (times.size() == 1) break;
    } else if (const double v = tokenValue(t); v != 0) {
      pending = v;
    } else if (const int code = atomico(t); code != 0) {
      p.add(t, code);
      p.tally.add(Tally::atom(code), times.back() * (following != 0 ? following : 1));
      if (following != 0) countLast(p, following);
    }
  }
  return p;
}

// What the part starting at token `k` holds, up to the next dot of any kind
// (periods and commas too, whatever they turn out to be), a bracket closing
// one opened before it, or the end. A zero glued to a symbol starts a
// count; where a point follows it, or a point after a count of 1 or before
// a 0, the part holds a decimal count.
PartSummary partAfter(const Tokens& tokens, std::size_t k) {
  PartSummary p;
  // The atoms of each group open in the part, the part's own first, and
  // of the atom or group just read, which a count multiplies. Its memory
  // is kept from one part to the next.
  thread_local std::vector<Tally> groups;
  groups.assign(1, Tally{});
  Tally last;
  bool counted = false;  // the token before was an atom or a closing bracket
  for (; k < tokens.size(); ++k) {
    const std::string_view t = tokens[k];
    const bool countable = counted;
    counted = false;
    if (isHydrateDot(t) || isPeriodOrComma(t)) {
      const bool digitAfter = t.size() > 1 || (k + 1 < tokens.size() && isDigit(tokens[k + 1][0]));
      if (t[0] == '.' && digitAfter && k > 0) {
        const std::string_view prev = tokens[k - 1];
        if (isGluedZero(prev) || prev == "1" || t.size() > 1 || tokens[k + 1][0] == '0')
          p.decimal = true;
      }
      p.countGoesOn = digitAfter && k > 0 && tokenValue(tokens[k - 1]) != 0;
      if (p.countGoesOn && t.size() == 1 && k + 2 < tokens.size() &&
          (isUpper(tokens[k + 2][0]) || openingBracket(tokens[k + 2]) != 0))
        p.next = k + 2;
      break;
    }
    if (openingBracket(t) != 0) {
      groups.emplace_back();
    } else if (closingBracket(t) != 0) {
      if (groups.size() == 1) break;
      last = groups.back();
      groups.pop_back();
      groups.back().add(last);
      counted = true;
    } else if (isGluedZero(t)) {
      if (const int code = atomico(t.substr(0, t.size() - 1)); code != 0)
        p.add(t.substr(0, t.size() - 1), code);
    } else if (const double v = tokenValue(t); v != 0) {
      if (countable) {
        countLast(p, v);
        groups.back().add(last, v - 1);
      }
    } else if (const int code = atomico(t); code != 0) {
      p.add(t, code);
      last = Tally::atom(code);
      groups.back().add(last);
      counted = true;
    }
  }
  for (const Tally& g : groups) p.tally.add(g);
  return p;
}

// Whether a period or a comma between two parts is a hydrate's dot: the
// part ending before token `end` of `before` (`count` about to follow its
// last token) and the part starting at token `begin` of `after` are two
// that a dot joins.
bool joinsHydrate(const Tokens& before, std::size_t end, double count, const Tokens& after,
                  std::size_t begin) {
  PartSummary guest = partAfter(after, begin);
  // Only a guest of one element's ring or cage asks whether it takes a
  // partner of its own: the part after it is read for that one.
  if (guest.next != 0 && guest.countGoesOn && !guest.twoElements && guest.ringOrCageMolecule())
    guest.nextJoins = joins(guest, partAfter(after, guest.next));
  return joins(partBefore(before, end, count), guest);
}

// The one element of the part that starts next to the period or comma
// at `mark` and runs away from it (`step` -1 or +1) to a dot, a bracket
// of its own level or the end, its counts passed over; nothing when the
// part holds a group, a stray token, no element or two.
std::string_view loneElement(const Tokens& tokens, std::size_t mark, int step) {
  std::string_view element;
  for (std::size_t k = mark + static_cast<std::size_t>(step); k < tokens.size();
       k += static_cast<std::size_t>(step)) {
    std::string_view t = tokens[k];
    if (isHydrateDot(t) || isPeriodOrComma(t)) break;
    if (step < 0 ? openingBracket(t) != 0 : closingBracket(t) != 0) break;
    if (t == " " || tokenValue(t) != 0) continue;
    if (isGluedZero(t)) t.remove_suffix(1);
    if (atomico(t) == 0 || (!element.empty() && t != element)) return {};
    element = t;
  }
  return element;
}

// Commas and doubled dots of the read tokens: whether some has no
// reading. A comma followed by a count is a hydrate's dot when its two
// parts could each stand alone; a comma right after a decimal or a zero
// ("CaSO4.0,5H2O", "Fe0,9O") is a decimal comma, which no formula has. A
// period or a comma beside another dot is a slip of the hand.
bool marksUnreadable(const Tokens& tokens) {
  const std::size_t n = tokens.size();
  for (std::size_t i = 0; i < n; ++i) {
    const std::string_view t = tokens[i];
    const bool mark = isHydrateDot(t) || isPeriodOrComma(t);
    if (mark && i + 1 < n) {
      const std::string_view next = tokens[i + 1];
      const bool nextMark = isHydrateDot(next) || isPeriodOrComma(next);
      if (nextMark && (isPeriodOrComma(t) || isPeriodOrComma(next))) return true;
    }
    if (t != "," && t != ".") continue;
    std::size_t k = i + 1;
    while (k < n && tokens[k] == " ") ++k;
    if (k == n || tokenValue(tokens[k]) == 0) {
      // Atoms sharing a site ("(Mg,Fe)2SiO4"): no one molar mass. Two
      // molecules of an element each that a dot joins are a solvate
      // written without its count of 1 ("C60.S8", as "C60.2S8").
      if (!loneElement(tokens, i, -1).empty() && !loneElement(tokens, i, 1).empty() &&
          !joinsHydrate(tokens, i, 0, tokens, k))
        return true;
      continue;
    }
    if (t != ",") continue;
    if (i > 0) {
      const std::string_view prev = tokens[i - 1];
      const bool decimalBefore = tokenValue(prev) != 0 && prev.find('.') != std::string_view::npos;
      if (decimalBefore || isGluedZero(prev)) return true;
    }
    if (!joinsHydrate(tokens, i, 0, tokens, k + 1)) return true;
  }
  return false;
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

// For each opening bracket, the index of the closing bracket that closes
// it (of whatever kind), or `unclosed`; other entries are not used.
constexpr std::size_t unclosed = std::string_view::npos;
void matchBrackets(const Tokens& tokens, std::vector<std::size_t>& match) {
  match.assign(tokens.size(), unclosed);
  std::vector<std::size_t> open;
  for (std::size_t k = 0; k < tokens.size(); ++k) {
    if (openingBracket(tokens[k]) != 0) {
      open.push_back(k);
    } else if (closingBracket(tokens[k]) != 0 && !open.empty()) {
      match[open.back()] = k;
      open.pop_back();
    }
  }
}

// One past the last token of the part starting at `begin`: it runs to the
// next dot outside its own brackets, a bracket that closes one opened
// before it, or the end. Nothing when a bracket opened in it stays open.
// Its groups are stepped over whole, so that parts nested in a long text
// are not each read to its end; `match` is filled at the first group met.
std::optional<std::size_t> partEnd(const Tokens& tokens, std::vector<std::size_t>& match,
                                   std::size_t begin) {
  std::size_t k = begin;
  for (; k < tokens.size(); ++k) {
    const std::string_view t = tokens[k];
    if (openingBracket(t) != 0) {
      if (match.empty()) matchBrackets(tokens, match);
      if (match[k] == unclosed) return std::nullopt;
      k = match[k];
    } else if (closingBracket(t) != 0 || isHydrateDot(t)) {
      break;
    }
  }
  return k;
}

// Where the first part of a hydrate ends: at the first dot outside
// brackets followed by a count, a symbol or a bracket. Nothing when the
// formula has no such dot, or a bracket closes before it that it never
// opened.
std::optional<std::size_t> firstPartEnd(const Tokens& tokens, std::size_t begin) {
  std::size_t depth = 0;
  for (std::size_t k = begin; k < tokens.size(); ++k) {
    const std::string_view t = tokens[k];
    if (openingBracket(t) != 0) {
      ++depth;
    } else if (closingBracket(t) != 0) {
      if (depth == 0) return std::nullopt;
      --depth;
    } else if (depth == 0 && isHydrateDot(t) && partStartsAt(tokens, k + 1)) {
      return k;
    }
  }
  return std::nullopt;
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

const Tokens& ReadDecimalCounts(const Tokens& tokens, Tokens& scratch, bool* unreadable) {
  if (unreadable != nullptr) *unreadable = false;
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
    if (t[0] == '.' && isPlainDot(last) && pos + 1 < text.size() && isDigit(text[pos + 1]))
      start = pos;  // "CaSO4·.5H2O"
    else if (isDigit(t[0]) || vulgarFractionValue(t) != 0)
      start = pos;
    else if (t.size() > 1 && t.back() == '0')
      start = pos + t.size() - 1;  // the zero glued to "Fe0" or "·0"
    std::size_t end = start == none ? 0 : writtenCountEnd(text, start);
    const std::string_view before = start > pos ? text.substr(pos, start - pos) : last;
    if (end != 0) {
      const Point form = pointForm(text, start, end, before);
      if (form == Point::Dot) end = 0;
      if (form == Point::Either) {
        // A hydrate's dot when both parts it would make could stand alone.
        const std::size_t whole = digitsEnd(text, start);
        std::size_t after = j;
        while (after < n && offset(after) < end) ++after;
        const double countBefore = tokenValue(text.substr(start, whole - start));
        if (joinsHydrate(scratch, scratch.size(), countBefore, tokens, after)) end = 0;
      }
    }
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
  if (unreadable != nullptr) *unreadable = marksUnreadable(scratch);
  return scratch;
}

const Tokens& ReadHydrates(const Tokens& typed, Tokens& scratch, bool* unreadable) {
  // Most formulas have no hydrate dot and no count written as a decimal;
  // they pay one look at each token's first byte and no copy.
  if (!anyFirstByte(typed, true)) {
    if (unreadable != nullptr) *unreadable = false;
    return typed;
  }
  Tokens counted;
  return ReadHydratesOfCounted(typed, ReadDecimalCounts(typed, counted, unreadable), scratch);
}

const Tokens& ReadHydratesOfCounted(const Tokens& typed, const Tokens& tokens, Tokens& scratch) {
  if (!anyFirstByte(typed, true)) return typed;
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
  // Filled when a part holds a group; its memory, one entry a token, kept
  // from one reading to the next.
  thread_local std::vector<std::size_t> match;
  match.clear();
  std::size_t from = 0;
  // A hydrate's leading count multiplies its first part.
  std::size_t lead = 0;
  while (lead < n && tokens[lead] == " ") ++lead;
  if (lead < n && tokenValue(tokens[lead]) != 0) {
    if (const auto end = firstPartEnd(tokens, lead + 1)) {
      scratch.insert(scratch.end(), tokens.begin(),
                     tokens.begin() + static_cast<std::ptrdiff_t>(lead));
      scratch.push_back("(");
      open.push_back({*end, tokens[lead]});
      from = lead + 1;
    }
  }
  for (std::size_t j = from; j < n; ++j) {
    while (!open.empty() && open.back().end == j) {
      scratch.push_back(")");
      scratch.push_back(open.back().count);
      open.pop_back();
    }
    if (const std::size_t k = partCount(tokens, j); k != 0) {
      if (const auto end = partEnd(tokens, match, k + 1)) {
        scratch.push_back("(");
        open.push_back({*end, tokens[k]});
        j = k;  // the count goes after the part's ")"
        continue;
      }
    }
    const std::string_view t = tokens[j];
    // Half an atom cannot be written out as copies of it: the atom becomes
    // a group, and the group's count scales it ("Fe0.9O" as (Fe)0.9O). Only
    // ReadDecimalCounts' tokens can be such counts; so are those a double
    // takes as whole ("C1.000000000000000000001H4"), whose atom list keeps
    // them exactly.
    if (&tokens != &typed && !wholeAsWritten(t) && !scratch.empty() &&
        tokenValue(scratch.back()) == 0 && openingBracket(scratch.back()) == 0 &&
        closingBracket(scratch.back()) == 0) {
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
