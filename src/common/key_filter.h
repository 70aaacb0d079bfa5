#pragma once
// The key filter of the numeric boxes: what a KeyPress handler returns for
// a typed character. Control codes (below 32: Backspace, Enter, the copy
// and paste combinations) and the digits always pass, "," becomes ".", and
// each box says which of ".", "-" and "e" it also takes; anything else is
// dropped (0). Text that arrives by pasting is not filtered.

namespace ionvestra {

struct NumberKeys {
  bool point = true;
  bool minus = false;
  bool exponent = false;  // a lower-case "e"
};

// Boxes that take a positive mantissa only: digits and ".".
inline constexpr NumberKeys mantissaKeys{true, false, false};
// Boxes that take a sign as well: powers of ten, pK's, most amounts.
inline constexpr NumberKeys signedKeys{true, true, false};
// Boxes of a quantity that may be written with its power: "2.5e-3".
inline constexpr NumberKeys exponentKeys{true, true, true};

[[nodiscard]] constexpr int filterNumberKey(int code, NumberKeys accepted) {
  if (code < 32 || (code >= '0' && code <= '9')) return code;
  if (code == ',' || code == '.') return accepted.point ? '.' : 0;
  if (code == '-') return accepted.minus ? code : 0;
  if (code == 'e') return accepted.exponent ? code : 0;
  return 0;
}

}  // namespace ionvestra
