#include "common/number_range.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>
#include <tuple>

#include "common/bilingual.h"

namespace ionvestra {

namespace {

// k / 10 written with one decimal and the power of ten `power`: 23, -308
// gives "2.3e-308".
std::string boundText(int k, int power) {
  return std::to_string(k / 10) + "." + std::to_string(k % 10) + "e" + std::to_string(power);
}

}  // namespace

std::string namedBound(double bound, RangeEnd end) {
  if (!(bound > 0) || !std::isfinite(bound)) return {};
  // The bound's exact decimal digits, far past a double's 17: its first two
  // digits, cut, are the nearest text below it, and one more in the second
  // digit the nearest above it unless nothing follows them. A double near
  // a two-digit decimal (5.69999999999999999992e-87) lies too close to it
  // for any floating comparison to tell which side it is on.
  char digits[64];
  const auto written =
      std::to_chars(digits, digits + sizeof digits, bound, std::chars_format::scientific, 40);
  const std::string_view text(digits, static_cast<std::size_t>(written.ptr - digits));
  const auto e = text.find('e');
  int power = 0;
  std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(),
                  power);
  int k = (text[0] - '0') * 10 + (text[2] - '0');
  const bool more = text.substr(3, e - 3).find_first_not_of('0') != std::string_view::npos;
  if (end == RangeEnd::Low && more && ++k == 100) {
    k = 10;
    ++power;
  }
  return boundText(k, power);
}

const char* withNamedRange(const char* text, double low, double high) {
  std::string out = text;
  for (const auto& [key, bound, end] :
       {std::tuple{std::string_view("{low}"), low, RangeEnd::Low},
        std::tuple{std::string_view("{high}"), high, RangeEnd::High}}) {
    const std::string value = namedBound(bound, end);
    for (auto at = out.find(key); at != std::string::npos; at = out.find(key, at + value.size()))
      out.replace(at, key.size(), value);
  }
  return keptText(std::move(out));
}

double halfLastDigit(std::string_view text) {
  const std::string_view run = leadingNumber(text);
  const auto e = run.find_first_of("eE");
  const std::string_view mantissa = run.substr(0, e);
  const auto point = mantissa.find('.');
  const int decimals =
      point == std::string_view::npos ? 0 : static_cast<int>(mantissa.size() - point - 1);
  int exponent = 0;
  if (e != std::string_view::npos) {
    std::string_view digits = run.substr(e + 1);
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    (void)std::from_chars(digits.data(), digits.data() + digits.size(), exponent);
  }
  return 0.5 * std::pow(10.0, exponent - decimals);
}

bool sameShownValue(std::string_view a, std::string_view b) {
  const bool hasA = !leadingNumber(a).empty(), hasB = !leadingNumber(b).empty();
  if (!hasA || !hasB) return hasA == hasB;
  const double va = readNumber(a), vb = readNumber(b);
  if (va == vb) return true;
  if (!std::isfinite(va) || !std::isfinite(vb)) return false;
  // A little over half a digit, for the binary rounding of the numbers read.
  constexpr double slack = 1 + 1e-9;
  return std::fabs(va - vb) <= std::max(halfLastDigit(a), halfLastDigit(b)) * slack;
}

}  // namespace ionvestra
