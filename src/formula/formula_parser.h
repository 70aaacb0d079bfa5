#pragma once
// The steps of formula analysis, each usable on its own: cutting a formula
// into tokens, writing its groups out into an atom list, the two display
// lines and the molar mass. Callers normally use AnalyzeFormula
// (formula_analysis.h), which runs them in the one right order.
//
// Formula text is UTF-8 and is analysed as typed: no trimming, no case
// folding, nothing refused. A "character" is one code point; only
// "A".."Z", "a".."z" and "0".."9" have a class, everything else (blanks,
// parentheses, signs, accented letters) stands for itself.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formula/atom_list.h"

namespace ionvestra::formula {

// Tokens view into the text they were cut from, which must outlive them.
using Tokens = std::vector<std::string_view>;

// The text with every subscript digit ("H₂O", U+2080..U+2089, as
// formulas copied from documents and web pages carry them) written as the
// digit it stands for, one character for one, so that it counts wherever
// a digit may stand. `printed` is set when the text holds a superscript
// digit or sign or another subscript character ("SO₄²⁻"): a charge or an
// index as printed, which weighs nothing and which no formula box reads.
[[nodiscard]] std::string plainDigits(std::string_view text, bool& printed);
// The same into `plain`, whose memory is used again.
void plainDigits(std::string_view text, std::string& plain, bool& printed);

// Cuts `text` into tokens: an upper-case letter takes the one lower-case
// letter right after it; a digit run starting with "1".."9" is one count
// to its last digit, zeros included ("C1000" is C, 1000); a "0" outside a
// count is glued to whatever stands before it ("Fe0" is the one token
// Fe0, "000" is 0, 00); every other character is a token of its own.
// Tokens joined in order give the text back.
[[nodiscard]] Tokens TokenizeFormula(std::string_view text);
// The same into `tokens`, whose memory is used again.
void TokenizeFormula(std::string_view text, Tokens& tokens);

// The number spelled by the token's leading digits, 0 when it does not
// begin with a digit. Of the tokens the tokenizer makes, only the counts
// ("1".."9" and digit runs starting with one) and a vulgar-fraction
// character ("½", "⅓", ...) have a value other than 0; the tokens that
// ReadDecimalCounts makes read whole ("0.5", ".5", "1/2", "1½").
// A count too long for a double reads as infinity.
[[nodiscard]] double tokenValue(std::string_view token);

// The value of one vulgar-fraction character ("¼", "½", "¾", "⅐".."⅞"),
// 0 for any other text.
[[nodiscard]] double vulgarFractionValue(std::string_view text);

// The tokens with every count that is written as a decimal or a fraction
// made one token: "Fe0.9O" reads Fe, 0.9, O; "CaSO4·1/2H2O" reads the
// dot and 1/2; "1½" is one count. Only a period is a decimal point, never
// a comma. A period between the count of an atom or a group and digits
// followed by a part is read as the formula means: a hydrate's dot where
// what stands on each side of it can exist on its own ("CuSO4.5H2O",
// "Al2O3.2SiO2.2H2O", "Cl2.8H2O", "C60.2S8.4C6H6"), a decimal point
// where one side cannot. The part before must be a compound or a formula
// unit with its bonds paired, its valences adding up to an even number
// (not the radicals of "CH3.5NO2" or "C5H7.5NO2"), or an element as it
// exists on its own (Cl2, O2, S8, C60; not the bare counts of
// "C2.5H6S", "Fe2.95O4"); the part after the count, what the dot would
// join on, a molecule that can exist, bonds paired and its hydrogens and
// halogens no more than its other atoms can bind (H2O, NH3, C6H6, CH3OH,
// a salt; not H32O2, so "C17.4H32O2", a biodiesel's average formula,
// keeps its decimal), a compound or an element's ring or cage molecule
// ("C60.2S8" is C60 with two S8): no other lone element is a partner, so
// "C14.4H24.9" keeps its decimals too. An acid or salt of a complex
// fluoro anion exists on either side ("HPF6.6H2O", "CuSO4.2KBF4"). Where
// the decimal reading would name an element of the part before again
// after the point, the point joins, whatever count stands before it, an
// element's or a group's; so a part holding a decimal count, one
// nonstoichiometric formula unit ("Na3.4Zr2Si2.4P0.6O12"), takes a
// partner only so ("Na0.3CoO2.4H2O" and
// "Na0.33Al1.67Mg0.33Si4O10(OH)2.4H2O" are hydrates). Where it would not,
// a molecule of non-metals before the point takes a salt or a metal
// halide ("C12H24O6.2KCl", "C6H5NO2.2AlCl3"), a partner that solvates
// crystals in practice ("BF3.2H2O", "CHI3.3S8") or a Lewis acid that
// takes a donor ("C6H6.2SbCl3", "AsF5.2SO2"), and no other molecule of
// non-metals: "C5H8.5N2O2" is an average formula, not C5H8 with five
// N2O2. A salt's complex ions and boron's hydrides exist though their
// valences do not count their atoms ("PtCl2.2K2PtCl4", "MgCl2.2NaBH4",
// "B2H6.2NH3"). Subscript digits count
// as digits (plainDigits, which AnalyzeFormula applies first). A period
// is always a decimal point after a count of 1 ("Cu1.8S"), before a 0 ("Cu1.05S"),
// at the end ("YBa2Cu3O6.5"), and after a leading or a hydrate's count
// ("CaSO4.2.5H2O"); where a second point, a "/" or a fraction follows
// the digits after it, it is the dot ("CaSO4.0.5H2O", "CaSO4.1/2H2O").
// A comma followed by a count is a hydrate's dot under the same test of
// its two parts ("CuSO4,5H2O"); `unreadable`, when given, is set when it
// fails that test or stands right after a decimal or a zero ("Fe0,9O",
// "CaSO4.0,5H2O"), when a period or a comma stands beside another
// dot ("CuSO4..5H2O"), and when one with no count after it stands
// between two parts of a single element each, inside a group or not:
// "(Mg,Fe)2SiO4", "Na.Cl", atoms sharing a site, which have no single
// molar mass (but not two molecules a dot joins, "C60.S8"). A text no
// reading explains. Returns `tokens`
// itself when the text holds no ".", ",", "/", middle dot or vulgar
// fraction, else `scratch` filled with views into the same text; joined
// in order they give the text back.
[[nodiscard]] const Tokens& ReadDecimalCounts(const Tokens& tokens, Tokens& scratch,
                                              bool* unreadable = nullptr);

// Number of characters (code points) of a UTF-8 text.
[[nodiscard]] std::size_t characterCount(std::string_view text);

// The tokens with every hydrate part read as a group: a ".", ",", "*" or
// middle dot followed by a count (blanks between them allowed) stands for
// that many of what follows, up to the next such dot outside brackets, a
// bracket closing one opened before the part, or the end. "CuSO4.5H2O"
// reads as CuSO4(H2O)5, and so do "CuSO4*5H2O" and CuSO4, middle dot,
// 5H2O; "CaSO4·0.5H2O" as CaSO4(H2O)0.5. In a hydrate, a count leading
// the formula multiplies its first part, up to the first such dot outside
// brackets that is followed by a count, a symbol or a bracket:
// "2CaSO4·H2O" reads as (CaSO4)2·H2O (a plain formula's leading count
// multiplies nothing). Counts are read by ReadDecimalCounts first, and a
// count that is no whole number after an atom becomes the count of a
// group around it ("Fe0.9O" reads (Fe)0.9O), so the atom list scales the
// atom instead of repeating it. A part whose own brackets stay open is
// left as typed. `unreadable` as ReadDecimalCounts sets it. Returns
// `tokens` itself when there is nothing to read, else `scratch` filled
// with views into `tokens`' text and into static "(" and ")".
// ComputeMolarMass and the expansions read the tokens through this; the
// display lines show them as typed, with ReadDecimalCounts' counts whole
// and every period or comma read as a hydrate's dot drawn as a middle dot.
[[nodiscard]] const Tokens& ReadHydrates(const Tokens& tokens, Tokens& scratch,
                                         bool* unreadable = nullptr);
// ReadHydrates on tokens whose counts ReadDecimalCounts has read already:
// `counted` is what it returned for `typed`.
[[nodiscard]] const Tokens& ReadHydratesOfCounted(const Tokens& typed, const Tokens& counted,
                                                  Tokens& scratch);

// Whether a token is one of the ways a hydrate's dot is typed: a full
// stop, a comma, an asterisk, a middle dot, a bullet, a bullet operator or
// a dot operator. Whether a period or a comma is one where it stands is
// ReadDecimalCounts' to say: after it, one left as a token of its own is.
[[nodiscard]] bool isHydrateDot(std::string_view t);

// The kind of a bracket token: 1 for "(" and ")", 2 for "[" and "]", 3 for
// "{" and "}"; 0 for any other token. Every kind makes a group.
[[nodiscard]] inline int openingBracket(std::string_view t) {
  if (t.size() != 1) return 0;
  return t[0] == '(' ? 1 : t[0] == '[' ? 2 : t[0] == '{' ? 3 : 0;
}
[[nodiscard]] inline int closingBracket(std::string_view t) {
  if (t.size() != 1) return 0;
  return t[0] == ')' ? 1 : t[0] == ']' ? 2 : t[0] == '}' ? 3 : 0;
}

// Whether a part of a formula starts at token `k`, blanks before it
// passed over: a count, a symbol or an opening bracket, as after a
// hydrate's dot.
[[nodiscard]] inline bool partStartsAt(const Tokens& tokens, std::size_t k) {
  while (k < tokens.size() && tokens[k] == " ") ++k;
  if (k == tokens.size()) return false;
  const std::string_view next = tokens[k];
  return tokenValue(next) != 0 || (next[0] >= 'A' && next[0] <= 'Z') || openingBracket(next) != 0;
}

// Whether a count is a whole number. Not std::floor, which is a library
// call on the plain x86-64 target and runs for every count.
[[nodiscard]] inline bool isWholeCount(double count) {
  return !(count < 0x1p52 && count > -0x1p52) ||
         count == static_cast<double>(static_cast<long long>(count));
}

struct MolarMassResult {
  double molarMass = 0;  // g/mol, the sum outside every group
  // Brackets do not pair up: of some kind the numbers of opening and
  // closing tokens differ, or a group is closed by another kind than
  // opened it ("Ca3[PO4)2").
  bool parensUnbalanced = false;
  bool outOfRange = false;  // a count or the sum left the range of a double
  bool unreadable = false;  // a comma or a period no reading explains (ReadDecimalCounts)
};

// Sums the atomic masses per bracket depth; a count multiplies the atom
// just before it, and a count right after a closing bracket the whole
// group. The operations and their order are fixed so that the doubles
// come out bit for bit the same as the program has always shown (CH4 is
// 16.0423, not 16.042299999999997). A group never closed adds nothing; a
// closing bracket that closes nothing adds nothing. Nesting has no limit.
[[nodiscard]] MolarMassResult ComputeMolarMass(const Tokens& tokens);
// The same sums over tokens ReadHydrates has read already; `unreadable`
// is left for the caller, who has it from that reading.
[[nodiscard]] MolarMassResult MolarMassOfRead(const Tokens& read);

// The groups and counts written out, as the balancer counts the atoms:
// a count repeats the token before it, a count after a closing bracket
// repeats the group; the written-out text is then cut into entries, an upper-case
// letter taking the lower-case letter after it. Kept as counts in order
// of first appearance, so "C999999999" costs no more than "C9". Entries
// that are no element symbol ("(", ".", "0", a stray "o") are listed too;
// the balancer's atomico() maps them to 0. Counts are exact to 2^53. A
// group's count that is no whole number scales what is in it ("(H2O)0.5"
// lists one H and half an O); the written-out text then has no value.
[[nodiscard]] AtomList ExpandGroups(const Tokens& tokens);
// The same over tokens ReadHydrates has read already.
[[nodiscard]] AtomList ExpandReadGroups(const Tokens& read);

// The same expansion written out as one text, for checking the atom
// list against; nothing when it would be longer than `maxLength` bytes.
[[nodiscard]] std::optional<std::string> ExpandedFormulaText(const Tokens& tokens,
                                                             std::size_t maxLength);

struct FormulaLines {
  std::string symbolLine;     // every token that is no count, blanks under the counts
  std::string subscriptLine;  // the counts, blanks under everything else
};

// Two lines as long as the formula: each character of the formula stands
// in exactly one of them, at its own position, so in a fixed-pitch font
// every count stands lowered right after what it counts.
[[nodiscard]] FormulaLines BuildFormulaLines(const Tokens& tokens);
// The same from tokens ReadDecimalCounts has read already, and whether it
// found them unreadable.
[[nodiscard]] FormulaLines FormulaLinesOfCounted(const Tokens& counted, bool unreadable);

}  // namespace ionvestra::formula
