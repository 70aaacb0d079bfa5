// The ranges messages name: each end rounded inward to two significant
// digits, so that every value inside the range named computes.
#include "common/number_range.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <regex>
#include <string>

#include "common/constant_entry.h"

namespace {

using ionvestra::namedBound;
using ionvestra::RangeEnd;

// A bound's text as the C library reads it, in long double, which holds
// every double and a two-digit decimal near it apart from it.
long double valueOf(const std::string& text) {
  return std::strtold(text.c_str(), nullptr);
}

// The reference: the bound's first two significant digits, from the C
// library's own decimal expansion of it (40 digits, far past a double's),
// cut and moved by one in the second digit where the end needs it.
std::string referenceBound(double bound, RangeEnd end) {
  char digits[80];
  std::snprintf(digits, sizeof digits, "%.40e", bound);
  int first = digits[0] - '0';
  int second = digits[2] - '0';
  int power = std::atoi(std::strchr(digits, 'e') + 1);
  bool rest = false;  // any digit past the second is not 0
  for (const char* p = digits + 3; *p != 'e'; ++p) rest = rest || *p != '0';
  if (end == RangeEnd::Low && rest && ++second == 10) {
    second = 0;
    if (++first == 10) first = 1, ++power;
  }
  return std::to_string(first) + "." + std::to_string(second) + "e" + std::to_string(power);
}

TEST(NamedBound, EndsOfTheRangesTheMessagesName) {
  EXPECT_EQ(namedBound(std::numeric_limits<double>::min(), RangeEnd::Low), "2.3e-308");
  EXPECT_EQ(namedBound(std::numeric_limits<double>::max(), RangeEnd::High), "1.7e308");
  EXPECT_EQ(namedBound(std::numeric_limits<double>::min() * 1000, RangeEnd::Low), "2.3e-305");
  EXPECT_EQ(namedBound(std::numeric_limits<double>::denorm_min(), RangeEnd::Low), "5.0e-324");
  EXPECT_EQ(namedBound(1.1754943508222875e-33, RangeEnd::Low), "1.2e-33");
  EXPECT_EQ(namedBound(3.4028234663852886e38 / 0.99, RangeEnd::High), "3.4e38");
  EXPECT_EQ(namedBound(2.5, RangeEnd::Low), "2.5e0");
  EXPECT_EQ(namedBound(9.99, RangeEnd::Low), "1.0e1");
}

// Random bounds over the whole range of doubles, subnormal ones included:
// the text is the reference's, lies inside, and is the nearest such text.
TEST(NamedBound, InwardAndNearestOverEveryDouble) {
  std::mt19937_64 rng(605);
  std::uniform_real_distribution<double> power(-323.5, 308.25);
  std::uniform_real_distribution<double> mantissa(1.0, 10.0);
  const std::regex form(R"([1-9]\.[0-9]e-?[0-9]+)");
  for (int i = 0; i < 20000; ++i) {
    double bound = mantissa(rng) * std::pow(10.0, std::floor(power(rng)));
    if (!std::isfinite(bound) || bound <= 0) continue;
    if (i % 7 == 0)
      bound = std::round(bound / std::pow(10.0, std::floor(std::log10(bound)) - 1)) *
              std::pow(10.0, std::floor(std::log10(bound)) - 1);  // two digits
    if (!std::isfinite(bound) || bound <= 0) continue;
    for (const RangeEnd end : {RangeEnd::Low, RangeEnd::High}) {
      const std::string text = namedBound(bound, end);
      char exact[80];
      std::snprintf(exact, sizeof exact, "%.40e", bound);
      const std::string what =
          std::to_string(i) + (end == RangeEnd::Low ? " low " : " high ") + exact;
      ASSERT_TRUE(std::regex_match(text, form)) << text;
      if (end == RangeEnd::Low)
        EXPECT_GE(valueOf(text), static_cast<long double>(bound)) << what << " " << text;
      else
        EXPECT_LE(valueOf(text), static_cast<long double>(bound)) << what << " " << text;
      EXPECT_EQ(text, referenceBound(bound, end)) << what;
    }
  }
}

struct NamedRange {
  double low;
  double high;
};

// The range a message names, from its text: "about A to B" or "da circa A
// a B".
NamedRange rangeIn(const std::string& message) {
  std::smatch m;
  const std::regex range(R"((?:about|da circa) (\d\.\de-?\d+) (?:to|a) (\d\.\de-?\d+))");
  EXPECT_TRUE(std::regex_search(message, m, range)) << message;
  if (m.empty()) return {1, 0};
  return {std::stod(m[1]), std::stod(m[2])};
}

// Values from one end of a range to the other: both ends, the doubles next
// to them inside, and values spread evenly in the logarithm between.
std::vector<double> valuesInside(NamedRange r, std::mt19937_64& rng) {
  std::vector<double> v = {r.low, r.high, std::nextafter(r.low, r.high),
                           std::nextafter(r.high, r.low)};
  std::uniform_real_distribution<double> logs(std::log10(r.low), std::log10(r.high));
  for (int i = 0; i < 500; ++i) v.push_back(std::clamp(std::pow(10.0, logs(rng)), r.low, r.high));
  return v;
}

std::string written(double v) {
  char buf[40];
  const auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
  return std::string(buf, end);
}

// Every concentration or constant inside the range the messages name is
// taken, written in one box or as mantissa and power, in both languages'
// texts.
TEST(NamedRanges, EveryConstantAndConcentrationInsideComputes) {
  std::mt19937_64 rng(2308);
  for (const ionvestra::Bilingual* message :
       {&ionvestra::constantOutOfRangeMessage, &ionvestra::concentrationOutOfRangeMessage,
        &ionvestra::valueTooLargeMessage}) {
    for (const bool english : {true, false}) {
      const NamedRange r = rangeIn(message->pick(english));
      ASSERT_LT(r.low, r.high);
      for (const double v : valuesInside(r, rng)) {
        const std::string text = written(v);
        EXPECT_EQ(ionvestra::constantProblem(ionvestra::constantFromRow(text, "")),
                  ionvestra::ConstantProblem::None)
            << text;
        EXPECT_FALSE(ionvestra::concentrationOutOfRange(text, "")) << text;
        // The same value as mantissa and power.
        const int power = static_cast<int>(std::floor(std::log10(v)));
        const std::string mantissa = written(v / std::pow(10.0, power));
        EXPECT_FALSE(ionvestra::concentrationOutOfRange(mantissa, std::to_string(power)))
            << mantissa << " e" << power;
      }
    }
  }
}

}  // namespace

namespace {
// Text in, half its last digit out; pairs of texts and whether they show
// one value: a rewrite with more digits ("98.593004") or a trailing zero
// ("0.10") keeps the value, a digit more that differs does not.
struct ShownCase {
  const char* a;
  const char* b;
  bool same;
};
constexpr ShownCase kShown[] = {
    {"98.593", "98.593004", true}, {"0.1", "0.10", true},     {"1", "1.0", true},
    {"1.5e-03", "0.0015", true},   {"0.1", "0.2", false},     {"98.593", "98.594", false},
    {"", "", true},                {"", "0", false},          {"2.5E+02", "250", true},
    {"0.12345", "0.1235", true},   {"0.12345", "0.1236", false},
};
}  // namespace

TEST(ShownValue, SameWithinTheDigitsEitherTextShows) {
  EXPECT_DOUBLE_EQ(ionvestra::halfLastDigit("98.593"), 0.0005);
  EXPECT_DOUBLE_EQ(ionvestra::halfLastDigit("250"), 0.5);
  EXPECT_DOUBLE_EQ(ionvestra::halfLastDigit("1.5e-03"), 0.00005);
  EXPECT_DOUBLE_EQ(ionvestra::halfLastDigit("2.5E+02"), 5);
  for (const ShownCase& c : kShown) {
    EXPECT_EQ(ionvestra::sameShownValue(c.a, c.b), c.same) << c.a << " " << c.b;
    EXPECT_EQ(ionvestra::sameShownValue(c.b, c.a), c.same) << c.b << " " << c.a;
  }
}
