#include "number_text.h"

#include "utf8.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

namespace ionvestra {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A fixed pattern that shows decimals or a share writes at most this many
// digits before the point: beyond them a double's digits are noise (the
// general format takes the exponent form from the same width on), and a
// 307-digit share is no result a box can show.
constexpr std::size_t widestFixedInteger = 15;

struct Pattern {
  int minIntDigits = 1;
  int minDecimals = 0;
  int maxDecimals = 0;
  bool scientific = false;
  char expLetter = 'e';
  bool expAlwaysSign = false;
  int expMinDigits = 0;
  bool percent = false;
};

Pattern parsePattern(std::string_view p) {
  Pattern out;
  out.minIntDigits = 0;
  std::size_t i = 0;
  for (; i < p.size() && (p[i] == '0' || p[i] == '#'); ++i)
    if (p[i] == '0') ++out.minIntDigits;
  if (i < p.size() && p[i] == '.') {
    for (++i; i < p.size() && (p[i] == '0' || p[i] == '#'); ++i) {
      ++out.maxDecimals;
      if (p[i] == '0') out.minDecimals = out.maxDecimals;
    }
  }
  if (i + 1 < p.size() && (p[i] == 'e' || p[i] == 'E') && (p[i + 1] == '+' || p[i + 1] == '-')) {
    out.scientific = true;
    out.expLetter = p[i];
    out.expAlwaysSign = p[i + 1] == '+';
    for (i += 2; i < p.size() && p[i] == '0'; ++i) ++out.expMinDigits;
  }
  if (i < p.size() && p[i] == '%') out.percent = true;
  return out;
}

// Drops optional ('#') decimals that are zero, and the point itself when
// no decimal is left.
void trimOptionalDecimals(std::string& digits, const Pattern& pat) {
  const auto dot = digits.find('.');
  if (dot == std::string::npos) return;
  std::size_t keep = digits.size();
  const std::size_t minEnd = dot + 1 + static_cast<std::size_t>(pat.minDecimals);
  while (keep > minEnd && digits[keep - 1] == '0') --keep;
  if (keep == dot + 1) keep = dot;
  digits.resize(keep);
}

// The exponent a formatted text writes after its letter at `e`.
int exponentAt(const std::string& text, std::size_t e) {
  int exponent = 0;
  std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(),
                  exponent);
  return exponent;
}

// What a scientific pattern writes after its exponent letter: "-" below
// 0, "+" where the pattern always signs it, and the digits, padded with
// zeros to the pattern's minimum.
std::string exponentText(long exponent, const Pattern& pat) {
  std::string digits = std::to_string(exponent < 0 ? -exponent : exponent);
  while (static_cast<int>(digits.size()) < pat.expMinDigits) digits.insert(0, "0");
  if (exponent < 0) return '-' + digits;
  return pat.expAlwaysSign ? '+' + digits : digits;
}

bool allZeroDigits(std::string_view s) {
  for (char c : s)
    if (isDigit(c) && c != '0') return false;
  return true;
}

}  // namespace

namespace {

// Where the longest leading number of a text lies: its sign and digits
// from `signStart`, its unsigned run from `mantissaStart`, up to `end`;
// `end` is 0 when the text begins with no number.
struct NumberRun {
  std::size_t signStart = 0, mantissaStart = 0, end = 0;
};

NumberRun scanNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  NumberRun run{i, i, 0};
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  run.mantissaStart = i;
  std::size_t digits = 0;
  while (i < text.size() && isDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && isDigit(text[i])) ++i, ++digits;
  }
  if (digits == 0) return run;
  run.end = i;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    if (j < text.size() && isDigit(text[j])) {
      while (j < text.size() && isDigit(text[j])) ++j;
      run.end = j;
    }
  }
  return run;
}

// Whether an unsigned number run ("0.000…01", "12.5e-400", "1e999") is
// below 1, told by its decimal order of magnitude, not by an exponent's
// sign alone: a long decimal written out without one ("0." and 330
// zeros, then "1") is past the bottom of a double's range, not the top.
bool belowOne(std::string_view run) {
  const auto e = run.find_first_of("eE");
  const std::string_view digits = run.substr(0, e);
  const auto point = std::min(digits.find('.'), digits.size());
  const auto lead = digits.find_first_of("123456789");
  if (lead == std::string_view::npos) return true;  // all zeros
  // The power of ten of the first digit that is not 0.
  long long order = lead < point ? static_cast<long long>(point - lead) - 1
                                 : -static_cast<long long>(lead - point);
  if (e != std::string_view::npos) {
    // An exponent of any length, held within bounds: beyond them the
    // digits before it can no longer turn its sign.
    constexpr long long bound = 1'000'000'000'000LL;
    const bool negative = run[e + 1] == '-';
    long long power = 0;
    for (std::size_t i = e + 1; i < run.size(); ++i)
      if (isDigit(run[i])) power = std::min(bound, power * 10 + (run[i] - '0'));
    order += negative ? -power : power;
  }
  return order < 0;
}

}  // namespace

std::string_view leadingNumber(std::string_view text) {
  const NumberRun run = scanNumber(text);
  if (run.end == 0) return {};
  return text.substr(run.signStart, run.end - run.signStart);
}

double writtenRounding(std::string_view text) {
  const std::string_view t = leadingNumber(text);
  const std::size_t e = t.find_first_of("eE");
  const std::string_view mantissa = t.substr(0, e);
  const std::size_t point = mantissa.find('.');
  if (point == std::string_view::npos) return 0;
  const int decimals = static_cast<int>(mantissa.size() - point - 1);
  if (decimals == 0) return 0;
  int power = 0;
  if (e != std::string_view::npos) {
    std::string_view exponent = t.substr(e + 1);
    if (!exponent.empty() && exponent.front() == '+') exponent.remove_prefix(1);
    std::from_chars(exponent.data(), exponent.data() + exponent.size(), power);
  }
  return 0.5 * std::pow(10.0, power - decimals);
}

double readNumber(std::string_view text) {
  const NumberRun found = scanNumber(text);
  if (found.end == 0) return 0.0;
  const bool negative = text[found.signStart] == '-';
  // from_chars takes no leading "+" and no lone trailing "."; give it the
  // unsigned run and apply the sign ourselves.
  std::string run(text.substr(found.mantissaStart, found.end - found.mantissaStart));
  if (run.front() == '.') run.insert(run.begin(), '0');
  double value = 0.0;
  const auto res = std::from_chars(run.data(), run.data() + run.size(), value);
  if (res.ec == std::errc::result_out_of_range)
    // from_chars leaves the value untouched here.
    value = belowOne(run) ? 0.0 : std::numeric_limits<double>::infinity();
  return negative ? -value : value;
}

std::string formatPattern(double value, std::string_view pattern, char decimalSeparator) {
  const Pattern pat = parsePattern(pattern);
  // Scaled first, checked after: a share near the largest double overflows
  // when multiplied by 100.
  if (pat.percent) value *= 100.0;
  if (!std::isfinite(value)) return {};

  std::array<char, 512> buf{};
  std::string body;
  if (pat.scientific) {
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), std::fabs(value),
                                   std::chars_format::scientific, pat.maxDecimals);
    std::string s(buf.data(), res.ptr);
    const auto e = s.find('e');
    std::string mantissa = s.substr(0, e);
    const int exponent = value == 0.0 ? 0 : exponentAt(s, e);
    trimOptionalDecimals(mantissa, pat);
    body = mantissa + pat.expLetter + exponentText(exponent, pat);
  } else {
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), std::fabs(value),
                                   std::chars_format::fixed, pat.maxDecimals);
    body.assign(buf.data(), res.ptr);
    // Whole-number patterns show counts and coefficients, every digit of
    // them; the others are values, which may not grow wider than a box.
    const bool value = pat.maxDecimals > 0 || pat.percent;
    if (value && std::min(body.find('.'), body.size()) > widestFixedInteger) return {};
    trimOptionalDecimals(body, pat);
    if (pat.minIntDigits == 0 && body.size() > 1 && body[0] == '0' && body[1] == '.')
      body.erase(0, 1);
    auto dot = body.find('.');
    std::size_t intLen = dot == std::string::npos ? body.size() : dot;
    while (static_cast<int>(intLen) < pat.minIntDigits) body.insert(0, "0"), ++intLen;
  }
  // A value that rounds to zero shows no minus sign.
  std::string out = (std::signbit(value) && !allZeroDigits(body.substr(0, body.find_first_of("eE"))))
                        ? "-" + body
                        : body;
  if (decimalSeparator != '.') {
    const auto dot = out.find('.');
    if (dot != std::string::npos) out[dot] = decimalSeparator;
  }
  if (pat.percent) out += '%';
  return out;
}

std::string formatFromLog10(double log10Magnitude, std::string_view pattern,
                            char decimalSeparator) {
  // Beyond a double's range there is no value to show, and the exponent
  // would pass what an integer holds.
  if (!log10WithinRange(log10Magnitude)) return {};
  const Pattern pat = parsePattern(pattern);
  if (!pat.scientific) return {};
  const double whole = std::floor(log10Magnitude);
  // The mantissa 1 <= m < 10 formats with the pattern's own rounding; a
  // mantissa that rounds up to 10 carries into the exponent there.
  const std::string text =
      formatPattern(std::pow(10.0, log10Magnitude - whole), pattern, decimalSeparator);
  const auto e = text.find(pat.expLetter);
  if (e == std::string::npos) return {};
  const long exponent = static_cast<long>(whole) + exponentAt(text, e);
  return text.substr(0, e + 1) + exponentText(exponent, pat);
}

bool log10WithinRange(double log10Value) {
  static const double lowest = std::log10(std::numeric_limits<double>::denorm_min());
  static const double highest = std::log10(std::numeric_limits<double>::max());
  return std::isfinite(log10Value) && log10Value >= lowest && log10Value <= highest;
}

std::string formatAmount(double value, double log10Value, std::string_view pattern,
                         char decimalSeparator) {
  if (std::isnormal(value)) return formatPattern(value, pattern, decimalSeparator);
  if (value != 0.0 && !std::isfinite(value)) return {};
  if (!log10WithinRange(log10Value)) return {};
  const std::string text = formatFromLog10(log10Value, pattern, decimalSeparator);
  return std::signbit(value) && !text.empty() ? "-" + text : text;
}

std::string formatGeneral(double value, char decimalSeparator, int significant,
                          int largeExponent) {
  if (!std::isfinite(value)) return {};
  if (value == 0.0) return "0";
  // Round to the significant digits once, in scientific form, and take the
  // exponent after rounding: 999999999999999.5 becomes 1E+15.
  std::array<char, 64> buf{};
  const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), std::fabs(value),
                                 std::chars_format::scientific, std::clamp(significant, 1, 15) - 1);
  const std::string_view s(buf.data(), static_cast<std::size_t>(res.ptr - buf.data()));
  const auto e = s.find('e');
  std::string digits;
  for (char c : s.substr(0, e))
    if (isDigit(c)) digits += c;
  int exponent = 0;
  std::from_chars(s.data() + e + 1 + (s[e + 1] == '+' ? 1 : 0), s.data() + s.size(), exponent);
  if (exponent == std::numeric_limits<double>::max_exponent10) {
    // Rounded to 15 digits, the largest doubles become 1.79769313486232E+308,
    // which lies beyond them and reads back as infinity: round those
    // toward zero instead, one unit in the 15th digit lower.
    const std::string text = digits.substr(0, 1) + "." + digits.substr(1) + "e308";
    if (!std::isfinite(readNumber(text))) {
      for (auto d = digits.rbegin(); d != digits.rend(); ++d) {
        if (*d != '0') {
          --*d;
          break;
        }
        *d = '9';
      }
    }
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  std::string out = std::signbit(value) ? "-" : "";
  if (exponent >= std::clamp(largeExponent, 1, 15) || exponent < -4) {
    out += digits[0];
    if (digits.size() > 1) out += decimalSeparator + digits.substr(1);
    const std::string expDigits = std::to_string(exponent < 0 ? -exponent : exponent);
    out += exponent < 0 ? "E-" : "E+";
    if (expDigits.size() < 2) out += '0';
    out += expDigits;
  } else if (exponent < 0) {
    out += '0';
    out += decimalSeparator;
    out.append(static_cast<std::size_t>(-exponent - 1), '0');
    out += digits;
  } else {
    const auto intLen = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= intLen) {
      out += digits;
      out.append(intLen - digits.size(), '0');
    } else {
      out += digits.substr(0, intLen);
      out += decimalSeparator;
      out += digits.substr(intLen);
    }
  }
  return out;
}

namespace {
// The exponent form of formatGeneral's plain text of a value below 1:
// "0.000339321" is "3.39321E-04", narrower where a zero is wider than
// "E" and "-".
std::string exponentFormOfFraction(const std::string& plain) {
  const bool negative = !plain.empty() && plain.front() == '-';
  const std::string digits = plain.substr(plain.find('.') + 1);
  const std::size_t zeros = digits.find_first_not_of('0');
  const std::string own = digits.substr(zeros);
  std::string out = negative ? "-" : "";
  out += own.front();
  if (own.size() > 1) out += "." + own.substr(1);
  const std::string exponent = std::to_string(zeros + 1);
  return out + "E-" + (exponent.size() < 2 ? "0" : "") + exponent;
}
}  // namespace

std::string formatGeneralToFit(double value, char decimalSeparator,
                               const std::function<bool(const std::string&)>& fits, int least) {
  const std::string all = formatGeneral(value);
  if (all.empty() || value == 0) return all;
  const double whole = readNumber(all);
  const auto withSeparator = [decimalSeparator](std::string text) {
    std::replace(text.begin(), text.end(), '.', decimalSeparator);
    return text;
  };
  // The best text of each form: the most digits that fit. A text that
  // reads as the value at fifteen digits holds all of them, however few
  // it writes ("100", "1.23E+11").
  struct Best {
    std::string text;
    int digits = 0;
  };
  Best plain, exponent, shortest{withSeparator(all), 0};
  for (int significant = 15; significant >= 1; --significant) {
    const bool complete = readNumber(formatGeneral(value, '.', significant)) == whole;
    const int digits = complete ? 15 : significant;
    // The plain form up to fifteen whole digits; the exponent form from
    // ten on and below one (between, the plain form is the shorter).
    for (const int largeExponent : {15, 1}) {
      std::string text = formatGeneral(value, '.', significant, largeExponent);
      bool isExponent = text.find('E') != std::string::npos;
      if (largeExponent == 1 && !isExponent) {
        if (std::fabs(readNumber(text)) >= 1) continue;
        text = exponentFormOfFraction(text);
        isExponent = true;
      }
      // A whole number claims its units: fewer digits than its whole part
      // has pad it with zeros that are no digits of the value ("1428570"
      // for 1428571.43), unless it rounds to them (999999.7, "1000000").
      if (!isExponent && !complete && text.find('.') == std::string::npos &&
          std::fabs(readNumber(text) - value) > 0.5)
        continue;
      const std::string shown = withSeparator(text);
      if (shown.size() < shortest.text.size()) shortest.text = shown;
      Best& best = isExponent ? exponent : plain;
      if (best.digits < digits && fits(shown)) best = {shown, digits};
    }
  }
  const int wanted = std::min(least, 15);
  if (plain.digits >= wanted) return plain.text;
  if (exponent.digits >= wanted) return exponent.text;
  if (plain.digits == 0 && exponent.digits == 0) return shortest.text;
  return plain.digits >= exponent.digits ? plain.text : exponent.text;
}

const char* rangePattern(double value, double upperBound, const char* scientificPattern,
                         const char* fixedPattern) {
  return value >= 0.01 && value <= upperBound ? fixedPattern : scientificPattern;
}

std::string CommaToPoint(std::string_view text) {
  std::string out(text);
  const auto comma = out.find(',');
  if (comma != std::string::npos) out[comma] = '.';
  return out;
}

namespace {

// A text as code points, with the byte each begins at (and one past the
// end), so that what follows a number is handed back as it was written.
struct CodePoints {
  std::vector<char32_t> cp;
  std::vector<std::size_t> at;
};

CodePoints decode(std::string_view s) {
  CodePoints out;
  out.cp.reserve(s.size());
  out.at.reserve(s.size() + 1);
  std::size_t i = 0;
  while (i < s.size()) {
    out.at.push_back(i);
    char32_t c = nextUtf8(s, i);
    if (c == notUtf8) {
      // A byte that starts no sequence stands for itself, as a Latin-1
      // text has it; a broken or overlong sequence stands for no
      // character a number is written with.
      const auto lead = static_cast<unsigned char>(s[i]);
      c = lead >= 0xC0 && lead <= 0xF7 ? 0xFFFD : lead;
      ++i;
    }
    out.cp.push_back(c);
  }
  out.at.push_back(s.size());
  return out;
}

// The digit a code point stands for, ASCII or of another script (full
// width, Arabic-Indic, Devanagari, Bengali, Thai...), or -1: a number
// copied from a page in another script is still its digits.
int digitOf(char32_t c) {
  if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
  static constexpr char32_t zeros[] = {0x0660, 0x06F0, 0x07C0, 0x0966, 0x09E6, 0x0A66, 0x0AE6,
                                       0x0B66, 0x0BE6, 0x0C66, 0x0CE6, 0x0D66, 0x0DE6, 0x0E50,
                                       0x0ED0, 0x0F20, 0x1040, 0x1090, 0x17E0, 0x1810, 0xFF10};
  for (const char32_t zero : zeros)
    if (c >= zero && c <= zero + 9) return static_cast<int>(c - zero);
  return -1;
}
bool isDigitCp(char32_t c) {
  return c >= '0' && c <= '9';
}
// The blanks that stand between digit groups, as typeset and spreadsheet
// texts write them: the blank, the no-break space, the figure space, the
// thin space and the narrow no-break space.
bool isGroupBlank(char32_t c) {
  return c == ' ' || c == 0xA0 || c == 0x2007 || c == 0x2009 || c == 0x202F;
}
bool isBlankCp(char32_t c) {
  return isGroupBlank(c) || c == '\t';
}
bool isLineBreakCp(char32_t c) {
  return c == '\n' || c == '\r' || c == '\v' || c == '\f' || c == 0x85 || c == 0x2028 ||
         c == 0x2029;
}
// -1 for a minus as typeset pages write one (the hyphen, U+2212, an en
// dash), +1 for a plus, 0 for neither.
int signOf(char32_t c) {
  if (c == '-' || c == 0x2212 || c == 0x2013 || c == 0xFF0D) return -1;
  return c == '+' || c == 0xFF0B ? 1 : 0;
}
int superscriptDigit(char32_t c) {
  if (c == 0x2070) return 0;
  if (c == 0xB9) return 1;
  if (c == 0xB2) return 2;
  if (c == 0xB3) return 3;
  if (c >= 0x2074 && c <= 0x2079) return static_cast<int>(c - 0x2070);
  return -1;
}
int superscriptSign(char32_t c) {
  if (c == 0x207B) return -1;
  return c == 0x207A ? 1 : 0;
}
enum class Separator { None, Point, Comma, Blank, Apostrophe, Underscore };
// The Arabic decimal separator "٫" is a point, its thousands separator
// "٬" an apostrophe: neither can be taken for the other.
Separator separatorOf(char32_t c) {
  if (c == '.' || c == 0x066B || c == 0xFF0E) return Separator::Point;
  if (c == ',' || c == 0xFF0C) return Separator::Comma;
  if (isGroupBlank(c)) return Separator::Blank;
  if (c == '\'' || c == 0x2019 || c == 0x066C) return Separator::Apostrophe;
  if (c == '_') return Separator::Underscore;
  return Separator::None;
}
bool decimalKind(Separator s) {
  return s == Separator::Point || s == Separator::Comma;
}

}  // namespace

bool isTimesSign(char32_t c) {
  return c == 0xD7 || c == 'x' || c == 'X' || c == '*' || c == 0xB7 || c == 0x22C5 || c == 0x2219;
}

int plainTypedKey(int code) {
  if (code < 0x80) return code;
  const auto c = static_cast<char32_t>(code);
  if (const int d = digitOf(c); d >= 0) return '0' + d;
  if (const int sign = signOf(c); sign != 0) return sign < 0 ? '-' : '+';
  if (c == 0x066B || c == 0xFF0E) return '.';
  if (c == 0xFF0C) return ',';
  return code;
}

WrittenNumber readWritten(std::string_view text, std::string_view unit) {
  using Reading = WrittenNumber::Reading;
  using Refusal = WrittenNumber::Refusal;
  CodePoints s = decode(text);
  // Digits of every script read as the digits they are.
  for (char32_t& c : s.cp)
    if (const int d = digitOf(c); d >= 0) c = static_cast<char32_t>('0' + d);
  const auto& cp = s.cp;
  std::size_t b = 0, e = cp.size();
  while (b < e && isWhiteSpace(cp[b])) ++b;
  while (e > b && isWhiteSpace(cp[e - 1])) --e;
  WrittenNumber out;
  const auto written = [&](std::size_t from, std::size_t to) {
    return std::string(text.substr(s.at[from], s.at[to] - s.at[from]));
  };
  const auto refuse = [&out](Refusal why, std::string quoted = {}) {
    out.reading = Reading::Refused;
    out.refusal = why;
    out.quoted = std::move(quoted);
    return out;
  };
  const auto digitAt = [&](std::size_t k) { return k < e && isDigitCp(cp[k]); };
  const auto powerMark = [&](std::size_t k) {
    return k < e && (cp[k] == '^' || superscriptDigit(cp[k]) >= 0 || superscriptSign(cp[k]) != 0);
  };
  if (b == e) return out;  // nothing but blanks: no number, and nothing else

  std::size_t i = b;
  bool negative = false;
  if (i < e && signOf(cp[i]) != 0) negative = signOf(cp[i++]) < 0;
  if (!digitAt(i) && !(i < e && decimalKind(separatorOf(cp[i])) && digitAt(i + 1))) {
    // No number where the text begins: the words before its first digit
    // are what the box cannot take ("pH 7.4"), or the whole text where it
    // has no digit or only signs and separators before one ("--5", "½").
    std::size_t f = b;
    while (f < e && !isDigitCp(cp[f])) ++f;
    std::size_t w = f;
    while (w > b && isWhiteSpace(cp[w - 1])) --w;
    bool word = false;
    for (std::size_t k = b; k < w; ++k)
      word = word || (signOf(cp[k]) == 0 && separatorOf(cp[k]) == Separator::None);
    return refuse(Refusal::Words, written(b, f < e && word ? w : e));
  }

  // The run of digits and of separators each followed by a digit.
  std::string digits;
  std::vector<std::size_t> groups;  // digits between separators
  std::vector<Separator> seps;
  std::size_t k = i, count = 0;
  while (k < e) {
    if (isDigitCp(cp[k])) {
      digits += static_cast<char>(cp[k++]);
      ++count;
      continue;
    }
    const Separator sep = separatorOf(cp[k]);
    if (sep == Separator::None || !digitAt(k + 1)) break;
    groups.push_back(count);
    seps.push_back(sep);
    count = 0;
    ++k;
  }
  groups.push_back(count);

  // Digits grouped in threes by blanks after the decimal separator, as SI
  // writes them ("0.000 001"): one group of decimals.
  if (const auto p = std::find_if(seps.begin(), seps.end(), decimalKind); p != seps.end()) {
    const auto at = static_cast<std::size_t>(p - seps.begin());
    bool fraction = at + 1 < seps.size() && groups.back() >= 1 && groups.back() <= 3;
    for (std::size_t g = at + 1; fraction && g < seps.size(); ++g)
      fraction = seps[g] == Separator::Blank && groups[g] == 3;
    if (fraction) {
      std::size_t decimals = 0;
      for (std::size_t g = at + 1; g < groups.size(); ++g) decimals += groups[g];
      seps.resize(at + 1);
      groups.resize(at + 2);
      groups[at + 1] = decimals;
    }
  }

  // Which separators group thousands and which one is decimal.
  const std::size_t ns = seps.size();
  const bool leadGroup = groups[0] >= 1 && groups[0] <= 3 && digits[0] != '0';
  const auto groupedUpTo = [&](std::size_t last) {
    // Separators 0..last-1 of one kind, each followed by three digits.
    for (std::size_t g = 0; g < last; ++g)
      if (seps[g] != seps[0] || groups[g + 1] != 3) return false;
    return leadGroup;
  };
  std::size_t decimals = 0;
  bool decimal = false;
  if (ns == 1 && decimalKind(seps[0])) {
    decimal = true;  // one "," or "." alone, as the program's own "1,000" is 1
    decimals = groups[1];
  } else if (ns == 0) {
  } else if ((!decimalKind(seps[0]) || ns >= 2) && groupedUpTo(ns)) {
  } else if (ns >= 2 && decimalKind(seps[ns - 1]) && seps[0] != seps[ns - 1] &&
             groupedUpTo(ns - 1)) {
    decimal = true;
    decimals = groups[ns];
  } else {
    return refuse(Refusal::Separators);
  }
  // "5." as a person may leave it, a decimal separator with no decimals
  // yet, and so before a power of ten ("5.e-3", as typing leaves it);
  // "4.e" is a power of ten half written.
  bool trailingPoint = false;
  // "5.e-3" is read as typed, 5e-3: the "e" after the point is looked at
  // below, and "4.e" with no power after it is still refused there.
  if (ns == 0 && k < e && decimalKind(separatorOf(cp[k])) && !digitAt(k + 1)) {
    if (k + 1 < e && (cp[k + 1] == 'e' || cp[k + 1] == 'E') &&
        !(digitAt(k + 2) || (k + 2 < e && signOf(cp[k + 2]) != 0 && digitAt(k + 3))))
      return refuse(Refusal::PowerOfTen);
    trailingPoint = true;
    ++k;
  }

  // A power of ten after the number.
  std::string power;
  bool negativePower = false;
  bool mantissaOne = false;
  // An exponent's sign and digits written plainly from `at`: its end, or
  // 0 where there are none.
  const auto plainPower = [&](std::size_t at) -> std::size_t {
    int sign = at < e ? signOf(cp[at]) : 0;
    if (sign != 0) ++at;
    if (!digitAt(at)) return 0;
    power.clear();
    while (digitAt(at)) power += static_cast<char>(cp[at++]);
    negativePower = sign < 0;
    return at;
  };
  // Printed tables set the exponent off by a blank: "1.8 E-5", "5 e-3".
  {
    std::size_t t = k;
    while (t < e && isBlankCp(cp[t])) ++t;
    const bool exponent = t > k && t < e && isDigitCp(cp[k - 1]) && (cp[t] == 'e' || cp[t] == 'E') &&
                          (digitAt(t + 1) || (t + 1 < e && signOf(cp[t + 1]) != 0 && digitAt(t + 2)));
    if (exponent) k = t;
  }
  if (k < e && (cp[k] == 'e' || cp[k] == 'E')) {
    const std::size_t end = plainPower(k + 1);
    // "1e", "1e-": an exponent with no digits, not a word after a number.
    const bool word = k + 1 < e && signOf(cp[k + 1]) == 0 && !isWhiteSpace(cp[k + 1]) &&
                      !digitAt(k + 1);
    if (end == 0 && !word) return refuse(Refusal::PowerOfTen);
    if (end != 0) k = end;
  } else {
    const bool tenAlone = ns == 0 && digits == "10" && !trailingPoint && powerMark(k);
    std::size_t m = k;
    bool times = false;
    if (!tenAlone) {
      std::size_t t = k;
      while (t < e && isBlankCp(cp[t])) ++t;
      if (t < e && isTimesSign(cp[t])) {
        std::size_t u = t + 1;
        while (u < e && isBlankCp(cp[u])) ++u;
        if (digitAt(u)) {
          if (!(cp[u] == '1' && u + 1 < e && cp[u + 1] == '0')) return refuse(Refusal::PowerOfTen);
          m = u + 2;
          times = true;
        }
      }
    }
    if (times || tenAlone) {
      std::size_t end = 0;
      if (m < e && cp[m] == '^') {
        const bool bracket = m + 1 < e && cp[m + 1] == '(';
        end = plainPower(m + 1 + (bracket ? 1 : 0));
        if (end != 0 && bracket) end = end < e && cp[end] == ')' ? end + 1 : 0;
      } else if (m < e && (superscriptDigit(cp[m]) >= 0 || superscriptSign(cp[m]) != 0)) {
        negativePower = superscriptSign(cp[m]) < 0;
        if (superscriptSign(cp[m]) != 0) ++m;
        power.clear();
        while (m < e && superscriptDigit(cp[m]) >= 0)
          power += static_cast<char>('0' + superscriptDigit(cp[m++]));
        end = power.empty() ? 0 : m;
      } else if (m < e && signOf(cp[m]) != 0) {
        end = plainPower(m);
      }
      // "1.8×10" or "1.8×105": a power whose exponent is lost.
      if (end == 0) return refuse(Refusal::PowerOfTen);
      k = end;
      mantissaOne = tenAlone;
    } else if (powerMark(k)) {
      // "2^3", "2³": a power, but not of ten.
      return refuse(Refusal::PowerOfTen);
    }
  }

  // What follows the number: nothing, or the box's own unit. Digits after
  // it are a second number ("12⏎34", "1.8e5e3") or digits the separators
  // leave unread ("1 23 4", "12..5", "10-5"); anything else is words.
  {
    std::size_t t = k;
    while (t < e && isBlankCp(cp[t])) ++t;
    if (t < e) {
      std::size_t r = t;
      const bool newLine = isLineBreakCp(cp[t]);
      while (r < e && (isWhiteSpace(cp[r]) || separatorOf(cp[r]) != Separator::None ||
                       signOf(cp[r]) != 0 || cp[r] == 'e' || cp[r] == 'E'))
        ++r;
      const bool more = r < e && isDigitCp(cp[r]);
      // "1e-5.5": a power of ten is whole, not a fraction of one.
      if (!power.empty() && t == k && decimalKind(separatorOf(cp[t])) && digitAt(t + 1))
        return refuse(Refusal::PowerOfTen);
      // "1-5", "4-7", "0.5-1.5": a minus between two plain numbers, a
      // range or a hyphen, not a sign; and not the separators either,
      // which it has none of.
      if (more && power.empty() && !newLine && signOf(cp[t]) < 0 && r == t + 1) {
        std::size_t u = r;
        while (digitAt(u)) ++u;
        if (u < e && decimalKind(separatorOf(cp[u])) && digitAt(u + 1))
          for (++u; digitAt(u);) ++u;
        while (u < e && isWhiteSpace(cp[u])) ++u;
        if (u == e) return refuse(Refusal::MinusInside);
      }
      if (more && (newLine || !power.empty() || cp[t] == 'e' || cp[t] == 'E'))
        return refuse(Refusal::TwoNumbers);
      if (more) return refuse(Refusal::Separators);
      if (powerMark(t)) return refuse(Refusal::PowerOfTen);
      if ((cp[t] == '/' || cp[t] == 0x2044) && digitAt(t + 1))
        return refuse(Refusal::Words, written(b, e));  // a fraction: "1/2"
      const std::string words = written(t, e);
      if (unit.empty() || words != unit) return refuse(Refusal::Words, words);
    }
  }

  std::string number = negative ? "-" : "";
  if (mantissaOne) {
    number += '1';
  } else {
    number += digits.substr(0, digits.size() - decimals);
    if (decimal || trailingPoint) number += '.' + digits.substr(digits.size() - decimals);
  }
  if (!power.empty()) {
    out.exponentAt = number.size();
    number += negativePower ? "e-" : "e";
    number += power;
  }
  out.reading = Reading::Number;
  out.numberEnd = number.size();
  out.text = std::move(number);
  return out;
}

bool readsAsShown(std::string_view text) {
  const WrittenNumber read = readWritten(text);
  if (read.reading == WrittenNumber::Reading::NoNumber) return true;
  if (read.reading == WrittenNumber::Reading::Refused) return false;
  return readNumber(read.text) == readNumber(text);
}

bool typingMayComplete(std::string_view text, std::string_view unit) {
  std::string typed(text);
  std::replace(typed.begin(), typed.end(), ',', '.');
  // An exponent set off by a blank is read from a paste, and rewritten
  // whole; typed so, the box would compute the number before the blank.
  // One pass: a run of blanks is looked past once, not once a blank.
  for (std::size_t b = typed.find(' '); b != std::string::npos;) {
    const std::size_t next = typed.find_first_not_of(' ', b);
    if (next == std::string::npos) break;
    if (typed[next] == 'e' || typed[next] == 'E') return false;
    b = typed.find(' ', next);
  }
  // Digits complete every unfinished form: a sign or a point wants one, an
  // "e" its power, a group of three at most three.
  for (const std::string_view more : {"", "0", "00", "000"}) {
    const std::string completed = typed + std::string(more);
    const WrittenNumber read = readWritten(completed, unit);
    if (read.reading == WrittenNumber::Reading::NoNumber) {
      if (more.empty()) return true;  // blank: the box may be emptied
      continue;
    }
    if (read.reading == WrittenNumber::Reading::Number &&
        readNumber(read.text) == readNumber(completed))
      return true;
  }
  return false;
}

bool typingMayCompleteAnywhere(std::string_view text, std::string_view unit) {
  if (typingMayComplete(text, unit)) return true;
  // The parts of a number in their order, the digits of each of which may
  // be missing yet: digits typed where they go fill the gaps.
  const CodePoints s = decode(text);
  const auto& cp = s.cp;
  std::size_t i = 0;
  const auto skip = [&](auto&& is) {
    while (i < cp.size() && is(cp[i])) ++i;
  };
  const auto digits = [&] { skip([](char32_t c) { return isDigitCp(c); }); };
  const auto one = [&](auto&& is) {
    if (i < cp.size() && is(cp[i])) ++i;
  };
  skip([](char32_t c) { return isBlankCp(c); });
  one([](char32_t c) { return signOf(c) != 0; });
  digits();
  one([](char32_t c) { return c == '.' || c == ','; });
  digits();
  if (i < cp.size() && (cp[i] == 'e' || cp[i] == 'E')) {
    ++i;
    one([](char32_t c) { return signOf(c) != 0; });
    digits();
  }
  skip([](char32_t c) { return isBlankCp(c); });
  return i == cp.size();
}

MantissaExponent splitAtExponent(std::string_view formatted) {
  const auto e = formatted.find_first_of("eE");
  if (e == std::string_view::npos) return {std::string(formatted), {}};
  return {std::string(formatted.substr(0, e)), std::string(formatted.substr(e + 1))};
}

}  // namespace ionvestra
