#pragma once
// An equilibrium constant shown in three boxes kept in step: mantissa,
// power of ten and pK. These are the conversions every tab with constant
// boxes runs as the user types; the tabs decide which box feeds which and
// with how many decimals the pK is shown.

#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "common/bilingual.h"
#include "common/number_text.h"

namespace ionvestra {

// The messages every calculator shows for a constant it refuses, and for
// a charge balance whose walk found no root. One text each, whichever tab.
extern const Bilingual negativeConstantMessage;
extern const Bilingual constantOutOfRangeMessage;
extern const Bilingual noPhMessage;
// A concentration (or a constant that reached a solver as infinity) beyond
// the range of a double: too large, which "null or negative" is not.
extern const Bilingual valueTooLargeMessage;
// A typed concentration beyond the range a double holds with its digits
// (below about 2.2e-308, where 4.9e-324 reads as 4.941e-324; or 1e-400,
// which reads as 0 but is no zero): refused as a constant of that size is.
extern const Bilingual concentrationOutOfRangeMessage;
// Whether a typed concentration of mantissa and power is of that kind.
[[nodiscard]] bool concentrationOutOfRange(std::string_view mantissa, std::string_view power);
// A result a double does not hold, even from its logarithm (below about
// 4.9e-324 or above about 1.8e308): its box is left empty, and this says
// why; for one box or, by `emptyBoxes`, for several.
extern const Bilingual resultOutOfRangeMessage;
[[nodiscard]] const Bilingual& resultsOutOfRangeMessage(int emptyBoxes);
// [H+] or [OH-] past the largest double: nothing is shown at all.
extern const Bilingual resultBeyondRangeMessage;

// What Calculate reads from a constant row: 0 when not given (a mantissa
// that reads as 0, or no mantissa), the negative number for a pasted
// negative mantissa, `outOfRangeConstant` for a K that a double cannot
// hold (1e-400 reads as 0 and 1e999 as infinity: neither may pass for a
// blank row, which some tabs take as a strong species), else K.
inline constexpr double outOfRangeConstant = std::numeric_limits<double>::quiet_NaN();

// Why a constant read by Calculate cannot be computed with.
enum class ConstantProblem { None, Negative, OutOfRange };
[[nodiscard]] ConstantProblem constantProblem(double k);

// The first of `constants` (in row order) that cannot be computed with,
// as the caller's error for it; `none` when every one can.
template <class Error, class Constants>
[[nodiscard]] Error refusedConstant(const Constants& constants, Error none, Error negative,
                                    Error outOfRange) {
  for (double k : constants) {
    switch (constantProblem(k)) {
      case ConstantProblem::None:
        break;
      case ConstantProblem::Negative:
        return negative;
      case ConstantProblem::OutOfRange:
        return outOfRange;
    }
  }
  return none;
}

// K = mantissa & "e" & power, the texts as the caller gives them.
[[nodiscard]] double constantFromRow(std::string_view mantissa, std::string_view power);

// The same with the power as the number its box reads as, written out
// again, as the calculators read their rows: an empty box is 10^0, a
// fractional power counts with its whole part, a pasted "1e3" is 1000,
// and a power beyond a double's range puts K out of range.
[[nodiscard]] double constantFromRow(std::string_view mantissa, double power);

// What Calculate reads on the tabs that compute with the mantissa and
// power only: constantFromRow when the mantissa holds text, else 0 (not
// given), except beside a pK beyond a double's range, whose key release
// emptied the mantissa: that row is out of range, not blank (a blank
// first constant is a strong species).
[[nodiscard]] double constantFromMantissaRow(std::string_view mantissa, double power,
                                             std::string_view pK);

// K = 10^-pK from a pK box that holds text.
[[nodiscard]] double constantFromPkRow(std::string_view pK);

// Only a positive, finite K has a pK. A zero or negative mantissa (a
// pasted "-1.8"), or a power of ten beyond the range of a double, gives no
// usable constant: no pK is written for it (Calculate tells these cases
// apart through constantFromRow).
[[nodiscard]] bool isUsableConstant(double k);

// K as the boxes give it: the number read from mantissa & "e" & power, so
// an empty power box means 10^0, a fractional power counts with its whole
// part only and an unreadable mantissa gives 0.
[[nodiscard]] double constantFromBoxes(std::string_view mantissa, std::string_view power);

// K = 10^-pK, pK being the number read from the box (0 when unreadable).
[[nodiscard]] double constantFromPk(std::string_view pK);

// -log10 K formatted by `pattern` ("0.000" or "0.00", by box); nothing
// when K is not usable.
[[nodiscard]] std::optional<std::string> pkText(double k, std::string_view pattern,
                                                char decimalSeparator = '.');

// K formatted "0.000e+00" and split at the "e" into the mantissa and the
// power-of-ten texts ("1.754", "-05"); nothing when K is not usable.
// Splitting at the "e" rather than at fixed places keeps the sign of a
// three-digit exponent: 1e-100 gives "1.000" and "-100", not "000".
[[nodiscard]] std::optional<MantissaExponent> scientificTexts(double k,
                                                              char decimalSeparator = '.');

// The mantissa and power of 10^-pK, as a list fills a row from its pK
// text: nothing when 10^-pK is not usable (a pK below about -308).
[[nodiscard]] std::optional<MantissaExponent> mantissaFromPk(std::string_view pK,
                                                             char decimalSeparator = '.');

// The pK a list's text gives (a column of pka.txt or pkb.txt): the number
// the text begins with, read as any box is read. The loader cuts five
// characters after "pk1=", so a shorter value brings the next key along:
// "pk1=4.7 pk2=..." gives "4.7 p", which is pK 4.7. Nothing when no number
// can be read ("", " pk2=", "abcde"): filling a row from such a text would
// read as pK 0, K = 1, so the row is left empty.
[[nodiscard]] std::optional<std::string> listedPk(std::string_view text);

// The constant rows that a list pick left empty because the list's text
// for them held no number. A blank row is a strong species on some tabs:
// Calculate asks for such a constant (`unreadableListedConstantMessage`)
// rather than compute a strong acid for a named weak one. A row is
// forgotten as soon as the user changes or clears it.
class UnreadListedRows {
 public:
  void forgetAll() { m_rows = 0; }
  void mark(int row) { m_rows |= bit(row); }
  void forget(int row) { m_rows &= ~bit(row); }
  [[nodiscard]] bool marked(int row) const { return (m_rows & bit(row)) != 0; }

 private:
  static unsigned bit(int row) { return row >= 0 && row < 32 ? 1u << row : 0u; }
  unsigned m_rows = 0;
};
extern const Bilingual unreadableListedConstantMessage;

// Key releases, as every tab with constant rows runs them, so that what a
// row shows is what Calculate computes with. `std::nullopt` leaves the
// box as it is; an empty text empties it.
//
// Mantissa typed: nothing while it is empty or has no digit yet ("."),
// the pK of K when K is usable, and an empty pK when the text gives no
// constant (0, a pasted negative, 1e-400, 1e999): an earlier keystroke's
// pK would otherwise stay beside it.
[[nodiscard]] std::optional<std::string> pkAfterMantissaKey(std::string_view mantissa,
                                                            std::string_view power,
                                                            std::string_view pattern,
                                                            char decimalSeparator = '.');

// Power typed: nothing while the mantissa gives no constant (the pK may be
// the row's only value), the pK of K, or an empty pK when the power puts
// K beyond a double's range.
[[nodiscard]] std::optional<std::string> pkAfterPowerKey(std::string_view mantissa,
                                                         std::string_view power,
                                                         std::string_view pattern,
                                                         char decimalSeparator = '.');

// pK typed (a box that holds text): the mantissa and power of 10^-pK, or
// both empty when that is beyond a double's range (pK 400, -400).
[[nodiscard]] MantissaExponent boxesAfterPkKey(std::string_view pK, char decimalSeparator = '.');

// Whether a row's pK shows the constant of its mantissa and power, to the
// two decimals the tabs write a pK with (a list's "4.756" beside 1.754e-05
// agrees; so does "4.745" beside 1.799e-05).
[[nodiscard]] bool rowAgrees(std::string_view mantissa, std::string_view power,
                             std::string_view pK);

// Rows other than the one typed in, on the tabs where a key rewrites every
// row: only a row that disagrees changes, and never its constant (the
// mantissa and power Calculate reads). After a mantissa or power key the
// pK follows the mantissa; after a pK key a row with no constant in its
// mantissa takes the one its pK shows.
struct OtherRowUpdate {
  std::optional<std::string> pK;
  std::optional<MantissaExponent> boxes;
};
[[nodiscard]] OtherRowUpdate otherRowAfterMantissaKey(std::string_view mantissa,
                                                      std::string_view power,
                                                      std::string_view pK,
                                                      std::string_view pattern,
                                                      char decimalSeparator = '.');
[[nodiscard]] OtherRowUpdate otherRowAfterPkKey(std::string_view mantissa, std::string_view power,
                                                std::string_view pK, std::string_view pattern,
                                                char decimalSeparator = '.');

}  // namespace ionvestra
