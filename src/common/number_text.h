#pragma once
// Number <-> text, as every calculator shows and reads its boxes.
// Plain C++ on purpose: std::to_chars/from_chars never look at the C
// locale, which Qt sets from the user's, so results cannot change with
// the desktop's regional settings.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace ionvestra {

// Reads the longest leading number of `text`: optional blanks, optional
// sign, digits with at most one ".", optional exponent "e"/"E" with
// optional sign. Stops at the first character that cannot continue a
// number, so "4,756" reads 4, "1.8e" reads 1.8, "" or "abc" reads 0.
// A value beyond the range of a double reads as +-infinity; callers that
// compute with it check std::isfinite.
[[nodiscard]] double readNumber(std::string_view text);

// The text of that leading number as readNumber finds it, sign included
// and leading blanks left out: "4.7 p" gives "4.7", " -3.00" "-3.00".
// Empty when the text begins with no number ("", "abc", "-", ".").
[[nodiscard]] std::string_view leadingNumber(std::string_view text);

// Half a unit of the last digit the leading number of `text` was written
// with: the most by which the value it was rounded from can differ.
// "0.043" 0.0005, "72.0" 0.05, "4.300e-04" 0.0005e-4. A whole number
// ("100", "1e-3") counts as exact (0): no pattern rounds to it. No number
// gives 0.
[[nodiscard]] double writtenRounding(std::string_view text);

// Formats `value` by a pattern of the kind the program uses:
//   "0", "0.00", "0.000", "0.0000", "0.00000"  fixed decimals
//   "0.0####"                                  1 to 5 decimals
//   "0.000e+00", "0.0###e+00", "0.00E-00"      scientific; "+" always
//                                              writes the exponent's sign
//   "0.00%", "0.000%"                          value x 100, then "%"
// `decimalSeparator` stands where the pattern has ".". A value that cannot
// be shown gives the empty text, so no box ever shows "inf", "nan" or a
// run of noise digits: one not finite (a share, after its scaling by
// 100), or, in a fixed pattern with decimals or "%", one with more than 15
// digits before the point. Whole-number patterns ("0") write every digit.
[[nodiscard]] std::string formatPattern(double value, std::string_view pattern,
                                        char decimalSeparator = '.');

// A scientific pattern's text ("0.000e+00", "0.0000e+00") for the value
// whose base-10 logarithm is `log10Magnitude`: the digits come from the
// logarithm, not from a double. Below a double's normal range (about
// 2.2e-308) a double keeps fewer and fewer digits (1e-321 holds 1.000 as
// 9.980), while its logarithm still gives every shown digit. A logarithm
// outside a double's range (log10WithinRange), or not finite, gives "".
[[nodiscard]] std::string formatFromLog10(double log10Magnitude, std::string_view pattern,
                                          char decimalSeparator = '.');

// A computed amount's text by the one range rule of the result boxes: a
// normal double as `pattern` formats it; below the normal range its
// digits from `log10Value`, the logarithm it was worked out with, while
// that lies within a double's range (down to about 4.9e-324); "" beyond
// it either way, where the box has nothing true to show.
[[nodiscard]] std::string formatAmount(double value, double log10Value, std::string_view pattern,
                                       char decimalSeparator = '.');

// Whether an amount of logarithm `log10Value` lies within a double's
// range, the one formatAmount shows.
[[nodiscard]] bool log10WithinRange(double log10Value);

// General number form, as a molar mass is shown: at most 15 significant
// digits (or `significant`, 1 to 15), no trailing zeros, no separator when nothing follows it, 0 as
// "0". Magnitudes from 1e15 up (or from 10^`largeExponent`, 1 to 15), and
// below 1e-4, take the exponent form "1.0079E+15", "1E-05" (at least two
// exponent digits): a whole part is never padded with zeros that are not
// the value's own digits as long as `largeExponent` <= `significant`. Every text it
// gives reads back through readNumber to the double nearest its decimal,
// the same on every machine, and to a finite one: the largest doubles
// round toward zero ("1.79769313486231E+308"). A value that is not finite
// gives "".
[[nodiscard]] std::string formatGeneral(double value, char decimalSeparator = '.',
                                        int significant = 15, int largeExponent = 15);

// The general number form of `value` with as many significant digits as
// `fits` accepts, for a box of fixed width. The plain form wherever it
// holds `least` digits, or all the value's ("1428571", "3333333.3",
// "0.00333333"); else the exponent form, where it holds them
// ("8.33333E+06"); else whichever form holds more. Never a whole part
// padded with zeros that are no digits of the value ("1428570"). Where
// not even one digit fits, the shortest text. A value that is not finite
// gives "".
[[nodiscard]] std::string formatGeneralToFit(double value, char decimalSeparator,
                                             const std::function<bool(const std::string&)>& fits,
                                             int least = 6);

// The display rule of the Concentration tab's amounts and concentrations:
// `fixedPattern` for 0.01 <= value <= upperBound (both included), else
// `scientificPattern`; zero and negative values take the scientific one.
[[nodiscard]] const char* rangePattern(double value, double upperBound,
                                       const char* scientificPattern = "0.0###e+00",
                                       const char* fixedPattern = "0.0####");

// The first comma of `text` turned into a point; a text without a comma
// comes back unchanged.
[[nodiscard]] std::string CommaToPoint(std::string_view text);

// A number written as a person writes it, read as a person reads it:
// what a text pasted, dropped or committed into a number box stands for.
// The text must be one number and nothing else but blanks, tabs and line
// breaks about it, or the box's own `unit` after it ("25 mL" where the
// box's caption says mL). Digits of other scripts (full width "４.７５",
// Arabic-Indic "١٢٣", "٫" their decimal separator) read as the digits
// they are.
//
//   written                           read as         why
//   "1 234 567" (blank, U+00A0,       1234567         groups after the first of
//    U+202F, U+2009), "1'234'567",                    exactly three digits; the
//    "1_234_567", "1,234,567",                        first 1 to 3, not led by 0
//    "1.234.567"
//   "1 234,5", "1'234.5",             1234.5          groups, then the other
//    "1,234.5", "1.234,5"                             kind as decimal separator
//   "0.000 001", "1 234.567 8"        1e-6, 1234.5678 decimals in blank-set threes
//   "1,000", "1.000", "4,2", ",5"     1, 1, 4.2, 0.5  one "," or "." alone is
//                                                     the decimal separator
//   "5.", "5.e-3"                     5., 5.e-3       a point with no decimals yet
//   "−5", "–5" (U+2212, en dash)      -5              typeset minus signs
//   "1.8e-5", "1.8E−5"                1.8e-5
//   "1.8×10−5", "1.8 × 10^-5",        1.8e-5          power of ten by "×", "x",
//    "1.8x10-5", "1.8*10^(-5)",                       "*", "·" or "⋅" and 10,
//    "1.8·10⁻⁵", "10⁻⁵", "10^-5"                      a sign, "^" or superscripts
//   "", " \n"                         no number       nothing to read
//   "1,234,5", "1,2,3", "12,34,567",  Separators      separators that are no
//    "1 23 4", "1,234,567,8",                         grouping and no single
//    "1,23.4", "12..5"                                decimal separator, or a
//                                                     number followed by digits
//   "5.e-3"                           5.e-3           a point, then the power
//   "1-5", "10-5", "4–7"              MinusInside     a minus between digits
//   "1.8×10", "1.8×105", "2^3",       PowerOfTen      a power of ten not written
//    "2³", "4.e", "1e", "1e-5.5"                      out whole, or not of ten
//   "0.5 M", "pH 7.4", "abc", "-",    Words           words or a unit the box does
//    "1/2", "½"                                       not take, or no number
//   "12\n34", "1.8e5e3", "1e5 3"      TwoNumbers      a second number after it
// A typed character as the plain one a number box's key filter knows:
// a digit of another script (full width "４", Arabic-Indic "٤") its ASCII
// digit, a typeset minus (U+2212, an en dash, the full width one) "-", the
// full width plus "+", the full width point and the Arabic decimal
// separator ".", the full width comma ",". Any other code comes back as
// it is: a pasted text reads these as the same, so a typed one does.
[[nodiscard]] int plainTypedKey(int code);

struct WrittenNumber {
  enum class Reading { NoNumber, Number, Refused };
  // TooLong is the box's to tell: the reading is too long for its room.
  enum class Refusal { None, Separators, PowerOfTen, Words, TwoNumbers, TooLong, MinusInside };
  Reading reading = Reading::NoNumber;
  Refusal refusal = Refusal::None;
  // For a number, the number in the form readNumber reads whole
  // ("-1234.5e-5", no grouping, "." the decimal point, the unit left out);
  // empty otherwise.
  std::string text;
  // In `text`: where the number ends, and where its "e" stands (npos for
  // none), so that a mantissa and its power of ten can be told apart.
  std::size_t numberEnd = 0;
  std::size_t exponentAt = std::string::npos;
  // Refused as Words: the words as written, to be quoted to the user.
  std::string quoted;
};
// The signs of times a number is written with before its power of ten
// ("1.8×10⁻⁵", "1.8x10^-5", "1.8·10⁻⁵", "1.8*10^-5").
[[nodiscard]] bool isTimesSign(char32_t c);

[[nodiscard]] WrittenNumber readWritten(std::string_view text, std::string_view unit = {});

// Whether a box's text computes with the number a person reads in it:
// readNumber gives what readWritten reads, or the text is blank.
// "1.000.000" (read 1000000, computed 1) and "12..5" do not.
[[nodiscard]] bool readsAsShown(std::string_view text);

// Whether a text typed key by key may still become one number the box
// reads by typing more at its end: blank, a number that computes as it
// reads (readsAsShown, the box's `unit` allowed after it), or one of the
// unfinished forms typing passes through on the way to one ("-", ".",
// "1.", "1e", "1e-", ",5e+"), which some digits added at the end make
// such a number. A typed comma is a decimal comma (the key
// filters make it a point), so "4,2" may stand. "0.10.1", "1.2.3",
// "1e5e", "1-", "4.e", "1 23" and "1.234." (read whole, a million, but
// computed 1.234) may not: the key that made them is not taken.
[[nodiscard]] bool typingMayComplete(std::string_view text, std::string_view unit = {});

// Whether a text typed key by key may still become one number by typing
// more where the caret may go, not only at its end: typingMayComplete, or
// its sign, digits, point, "e" and the exponent's sign stand in their
// order with gaps that digits fill. "5.e-3" may (to become "5.5e-3"),
// "2.e3" may, "1.2.5", "1e5e", "1-" and "--5" may not.
[[nodiscard]] bool typingMayCompleteAnywhere(std::string_view text, std::string_view unit = {});

// Splits a formatted "m.mmme+XX" constant into mantissa and signed
// exponent at the "e": "1.754e-05" -> {"1.754", "-05"}. Unlike cutting
// at fixed offsets this keeps the sign of a three-digit exponent.
struct MantissaExponent {
  std::string mantissa;
  std::string exponent;
};
[[nodiscard]] MantissaExponent splitAtExponent(std::string_view formatted);

}  // namespace ionvestra
