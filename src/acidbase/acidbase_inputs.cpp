#include "acidbase/acidbase_inputs.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "common/constant_entry.h"
#include "common/number_text.h"

namespace ionvestra::acidbase {

namespace {

// The checks count a row as filled when its mantissa or pK box holds
// text; a lone power of ten is not a constant.
bool rowFilled(const ConstantRowTexts& row) {
  return !row.mantissa.empty() || !row.pK.empty();
}

// Reads one constant row, mantissa and power first, the pK box when the
// mantissa is empty, and rewrites the other form. A mantissa that reads
// as 0 is not given (0); a negative K or one beyond a double's range is
// handed on as read (constantFromRow) for its own message, and the boxes
// keep what they hold. A row is written with a point in any locale, as
// its key releases write it: a mantissa "6,310" would read as 6 at the
// next key in the row's power box.
double readRow(ConstantRowTexts& row) {
  constexpr char decimalSeparator = '.';
  if (!row.mantissa.empty()) {
    const double k = constantFromRow(row.mantissa, row.power);
    if (!isUsableConstant(k)) return k;
    row.pK = *pkText(k, "0.00", decimalSeparator);
    return k;
  }
  if (!row.pK.empty()) {
    const double k = constantFromPkRow(row.pK);
    if (!isUsableConstant(k)) return k;
    const auto texts = *scientificTexts(k, decimalSeparator);
    row.mantissa = texts.mantissa;
    row.power = texts.exponent;
    return k;
  }
  return 0.0;
}

constexpr Error kMissing[5][4] = {
    {},
    {},
    {Error::None, Error::DiproticSecondMissing},
    {Error::TriproticFirstMissing, Error::TriproticSecondMissing, Error::TriproticThirdMissing},
    {Error::TetraproticFirstMissing, Error::TetraproticSecondMissing,
     Error::TetraproticThirdMissing, Error::TetraproticFourthMissing},
};

}  // namespace

Checked checkInputs(EntryTexts typed, Kind kind, int steps, char decimalSeparator) {
  const int n = std::clamp(steps, 1, 4);
  Checked out;
  EntryTexts& b = out.boxes;
  b = std::move(typed);

  // Only the first comma of each box, as a key release would do.
  for (std::string* text : {&b.concentrationMantissa, &b.concentrationPower})
    *text = CommaToPoint(*text);
  for (auto& row : b.rows)
    for (std::string* text : {&row.mantissa, &row.power, &row.pK}) *text = CommaToPoint(*text);

  const double c = constantFromBoxes(b.concentrationMantissa, b.concentrationPower);
  if (std::isinf(c) && c > 0) {
    // 1 x 10^1200 is no null concentration: the boxes keep what was typed.
    out.error = Error::ConcentrationTooLarge;
    return out;
  }
  if (concentrationOutOfRange(b.concentrationMantissa, b.concentrationPower)) {
    out.error = Error::ConcentrationOutOfRange;
    return out;
  }
  const auto concentrationTexts = scientificTexts(c, decimalSeparator);
  if (!concentrationTexts) {
    // Not above 0.
    b.concentrationMantissa.clear();
    b.concentrationPower.clear();
    out.error = Error::ConcentrationNotPositive;
    return out;
  }
  b.concentrationMantissa = concentrationTexts->mantissa;
  b.concentrationPower = concentrationTexts->exponent;

  // Rows above the type: any of them filled is a mismatch; otherwise the
  // monoprotic and diprotic types drop them, a stray power of ten included.
  for (int row = n; row < 4; ++row) {
    if (rowFilled(b.rows[row])) {
      out.error = Error::TypeMismatch;
      return out;
    }
  }
  if (n <= 2)
    for (int row = n; row < 4; ++row) b.rows[row] = {};

  Input& in = out.input;
  in.kind = kind;
  in.steps = n;
  in.concentration = c;
  for (int row = 0; row < n; ++row) in.k[row] = readRow(b.rows[row]);

  out.error = refusedConstant(std::span<const double>(in.k.data(), static_cast<std::size_t>(n)),
                              Error::None, Error::NegativeConstant, Error::ConstantOutOfRange);
  if (out.error != Error::None) return out;

  for (int row = 0; row < n; ++row) {
    if (in.k[row] == 0.0 && kMissing[n][row] != Error::None) {
      out.error = kMissing[n][row];
      return out;
    }
  }
  return out;
}

}  // namespace ionvestra::acidbase
