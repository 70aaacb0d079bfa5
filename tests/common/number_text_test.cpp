#include "common/number_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "../support/typed_number.h"
#include "common/utf8.h"

namespace {

using ionvestra::CommaToPoint;
using ionvestra::formatPattern;
using ionvestra::readNumber;

struct ReadCase {
  const char* name;
  const char* text;
  double value;
};
constexpr ReadCase kReads[] = {
    {"empty", "", 0},
    {"letters", "abc", 0},
    {"plain", "4.756", 4.756},
    {"comma_stops", "4,756", 4},
    {"exponent", "1.8e-5", 1.8e-5},
    {"dangling_e", "1.8e", 1.8},
    {"dangling_sign", "1e+", 1},
    {"leading_point", ".5", 0.5},
    {"trailing_point", "5.", 5},
    {"negative", "-3.00", -3},
    {"plus", "+2", 2},
    {"lone_minus", "-", 0},
    {"lone_point", ".", 0},
    {"capital_e", "2E3", 2000},
    {"second_point_stops", "1.2.3", 1.2},
    {"leading_blanks", "  7", 7},
    {"mantissa_and_exponent", "1.754e-05", 1.754e-05},
    {"underflow", "1e-999", 0},
};
class Read : public testing::TestWithParam<ReadCase> {};
TEST_P(Read, StopsAtFirstUnreadableCharacter) {
  EXPECT_EQ(readNumber(GetParam().text), GetParam().value);
}
INSTANTIATE_TEST_SUITE_P(Table, Read, testing::ValuesIn(kReads),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(Read, LeadingNumberIsTheTextRead) {
  const std::pair<const char*, const char*> cases[] = {
      {"4.7 p", "4.7"}, {" -3.00", "-3.00"}, {"+2e-3x", "+2e-3"}, {"1.8e", "1.8"}, {"1.2.3", "1.2"},
      {"", ""},         {"abc", ""},         {"-", ""},           {".", ""},       {"-.5", "-.5"},
  };
  for (const auto& [text, number] : cases)
    EXPECT_EQ(ionvestra::leadingNumber(text), number) << text;
}

TEST(Read, OverflowIsInfiniteNotGarbage) {
  EXPECT_TRUE(std::isinf(readNumber("1e999")));
  EXPECT_TRUE(std::isinf(readNumber("-1e999")));
  EXPECT_LT(readNumber("-1e999"), 0);
}

// A number past a double's range reads as 0 below it and as infinity
// above it however it is written: with an exponent, written out in full
// ("0." and 330 zeros, then 1), or both, its digits shifted against the
// exponent. The reference is the power of ten the test wrote.
TEST(Read, PastTheRangeBySizeHoweverWritten) {
  const auto zeros = [](int n) { return std::string(static_cast<std::size_t>(n), '0'); };
  for (int order = -420; order <= 420; order += 3) {
    if (order > -325 && order < 309) continue;
    std::vector<std::string> texts = {"1e" + std::to_string(order),
                                      "0.001e" + std::to_string(order + 3),
                                      "1000e" + std::to_string(order - 3),
                                      "12.5e" + std::to_string(order - 1)};
    texts.push_back(order >= 0 ? "1" + zeros(order) : "0." + zeros(-order - 1) + "1");
    texts.push_back(order >= 0 ? "0." + zeros(50) + "1e" + std::to_string(order + 51)
                               : "1" + zeros(50) + ".5e" + std::to_string(order - 50));
    for (const std::string& text : texts) {
      for (const std::string sign : {"", "-"}) {
        const double value = readNumber(sign + text);
        if (order < 0) {
          EXPECT_EQ(value, 0.0) << sign + text;
        } else {
          EXPECT_TRUE(std::isinf(value)) << sign + text;
          EXPECT_EQ(value < 0, sign == "-") << sign + text;
        }
      }
    }
  }
  // An exponent longer than any number keeps its sign's meaning.
  EXPECT_EQ(readNumber("5e-99999999999999999999999"), 0.0);
  EXPECT_TRUE(std::isinf(readNumber("0.5e99999999999999999999999")));
}

TEST(Read, TwoTextsOfOneNumberReadEqual) {
  EXPECT_EQ(readNumber("16.0423"), readNumber("16.04230"));
  EXPECT_EQ(readNumber("0.1"), 0.1);
}

struct FormatCase {
  const char* name;
  double value;
  const char* pattern;
  const char* text;
};
constexpr FormatCase kFormats[] = {
    {"sci_small", 1.754e-05, "0.000e+00", "1.754e-05"},
    {"sci_positive_exp", 25, "0.000e+00", "2.500e+01"},
    {"sci_zero", 0, "0.000e+00", "0.000e+00"},
    {"sci_rounds_up_to_ten", 9.9996, "0.000e+00", "1.000e+01"},
    {"sci_three_digit_exp", 1.5e-120, "0.000e+00", "1.500e-120"},
    {"sci_negative", -2.5e-3, "0.000e+00", "-2.500e-03"},
    {"sci_optional_digits", 1.5e-7, "0.0###e+00", "1.5e-07"},
    {"sci_minus_only_pattern", 1234, "0.00E-00", "1.23E03"},
    {"fixed3", 4.7562, "0.000", "4.756"},
    {"fixed4", 2.87527, "0.0000", "2.8753"},
    {"fixed2", 0.5, "0.00", "0.50"},
    {"integer", 2.6, "0", "3"},
    {"percent", 0.013295, "0.00%", "1.33%"},
    {"percent3", 1, "0.000%", "100.000%"},
    {"optional_decimals", 12.5, "0.0####", "12.5"},
    {"optional_decimals_full", 0.0123456, "0.0####", "0.01235"},
    {"optional_decimals_min", 3, "0.0####", "3.0"},
    {"negative_rounds_to_zero", -0.0001, "0.000", "0.000"},
    {"negative_fixed", -3, "0.00", "-3.00"},
    {"percent_negative", -0.5, "0.00%", "-50.00%"},
    {"percent_negative_small", -0.0042, "0.000%", "-0.420%"},
    // What cannot be shown leaves the box empty. The share used to be
    // scaled after the finiteness check ("inf%" at pH -306 on the Buffer
    // tab) and a fixed pattern wrote every digit (a 307-digit share at pH
    // -300, a 300-digit capacity), most of them noise.
    {"percent_infinite_after_scaling", 1.7e307, "0.00%", ""},
    {"percent_too_wide", 1e305, "0.00%", ""},
    {"percent_negative_too_wide", -1e305, "0.000%", ""},
    {"percent_widest", 1e12, "0.00%", "100000000000000.00%"},
    {"percent_one_digit_too_wide", 1e13, "0.00%", ""},
    {"fixed_too_wide", 2.3e300, "0.00000", ""},
    {"fixed_widest", 999999999999999, "0.000", "999999999999999.000"},
    {"percent_rounds_too_wide", 9999999999999.999, "0%", ""},
    // Whole-number counts keep every digit: the brute-force dialog
    // announces up to 32767^16 combinations.
    {"count_keeps_its_digits", 1e20, "0", "100000000000000000000"},
};
class Format : public testing::TestWithParam<FormatCase> {};
TEST_P(Format, FollowsPattern) {
  EXPECT_EQ(formatPattern(GetParam().value, GetParam().pattern), GetParam().text);
}
INSTANTIATE_TEST_SUITE_P(Table, Format, testing::ValuesIn(kFormats),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(Format, RegionalSeparatorThenCommaToPoint) {
  EXPECT_EQ(formatPattern(0.5, "0.000", ','), "0,500");
  EXPECT_EQ(CommaToPoint(formatPattern(0.5, "0.000", ',')), "0.500");
  EXPECT_EQ(formatPattern(0.5, "0.00%", ','), "50,00%");
}

TEST(Format, NonFiniteGivesEmptyText) {
  EXPECT_EQ(formatPattern(NAN, "0.000"), "");
  EXPECT_EQ(formatPattern(INFINITY, "0.000e+00"), "");
}

struct GeneralCase {
  const char* name;
  double value;
  const char* text;
};
constexpr GeneralCase kGenerals[] = {
    {"zero", 0, "0"},
    {"integer", 98, "98"},
    {"trailing_zeros_dropped", 18.0152, "18.0152"},
    // The sum for NaCl is 58.442800000000005; 15 digits hide the last bit.
    {"sum_with_noise", 58.442800000000005, "58.4428"},
    {"fifteen_digits", 123456.789012345, "123456.789012345"},
    {"rounds_to_fifteen", 0.1 + 0.2, "0.3"},
    {"largest_fixed", 999999999999999, "999999999999999"},
    {"rounds_into_exponent", 999999999999999.5, "1E+15"},
    {"exponent_form", 1.0078999999999990e15, "1.0079E+15"},
    {"three_digit_exponent", 1.5e300, "1.5E+300"},
    {"small_fixed", 0.0001, "0.0001"},
    {"small_exponent", 0.00001, "1E-05"},
    {"negative", -2.5, "-2.5"},
    {"infinite", INFINITY, ""},
    {"nan", NAN, ""},
};
class General : public testing::TestWithParam<GeneralCase> {};
TEST_P(General, FifteenSignificantDigits) {
  EXPECT_EQ(ionvestra::formatGeneral(GetParam().value), GetParam().text);
}
INSTANTIATE_TEST_SUITE_P(Table, General, testing::ValuesIn(kGenerals),
                         [](const auto& i) { return std::string(i.param.name); });

// The largest double rounded to 15 digits, 1.79769313486232E+308, lies
// beyond it and read back as infinity.
TEST(General, LargestDoubleReadsBackFinite) {
  constexpr double largest = std::numeric_limits<double>::max();
  EXPECT_EQ(ionvestra::formatGeneral(largest), "1.79769313486231E+308");
  EXPECT_EQ(ionvestra::formatGeneral(-largest), "-1.79769313486231E+308");
  for (double v : {largest, -largest, std::nextafter(largest, 0.0), 1.7976931348623e308}) {
    const double back = readNumber(ionvestra::formatGeneral(v));
    EXPECT_TRUE(std::isfinite(back)) << v;
    EXPECT_NEAR(back / v, 1.0, 1e-14) << v;
  }
}

// The general form in a box of fixed room (here a count of characters):
// the plain form wherever it holds six digits or all of them, else the
// exponent form, else the form with more; never a whole part padded with
// zeros that are no digits of the value.
struct FitCase {
  const char* name;
  double value;
  std::size_t room;  // characters
  const char* text;
  char separator = '.';
};
const FitCase kFits[] = {
    {"whole_millilitres", 1428571.4285714286, 7, "1428571"},
    {"one_decimal", 3333333.3333333335, 9, "3333333.3"},
    {"two_decimals_no_more", 8333333.333333333, 10, "8333333.33"},
    {"exponent_when_plain_cannot", 83333333.33333333, 7, "8.3E+07"},
    {"exponent_six_digits", 83333333.33333333, 11, "83333333.33"},
    {"exponent_six_from_fifteen_whole", 8.333333333333334e16, 11, "8.33333E+16"},
    {"thousandths", 0.0033333333333333335, 10, "0.00333333"},
    {"thousandths_fewer", 0.0033333333333333335, 8, "0.003333"},
    {"three_digit_exponent", 2.2222222222222222e-305, 12, "2.22222E-305"},
    {"three_digit_exponent_narrow", 2.2222222222222222e-305, 8, "2.2E-305"},
    {"all_digits_few", 100, 3, "100"},
    {"all_digits_whole", 1.23e11, 12, "123000000000"},
    {"all_digits_exponent", 1.23e11, 8, "1.23E+11"},
    {"rounds_up_to_a_million", 999999.7, 7, "1000000"},
    {"rounds_up_to_a_million_narrow", 999999.7, 6, "1E+06"},
    {"comma", 33.333333333333336, 7, "33,3333", ','},
    {"negative", -1428571.4285714286, 8, "-1428571"},
    {"nothing_fits_shortest", 8333333.333333333, 2, "8E+06"},
    {"not_finite", NAN, 10, ""},
    {"zero", 0, 10, "0"},
    {"fraction_plain_where_it_holds_six", 0.00033932133, 11, "0.000339321"},
};
class GeneralToFit : public testing::TestWithParam<FitCase> {};
TEST_P(GeneralToFit, MostDigitsThatFit) {
  const auto& p = GetParam();
  EXPECT_EQ(ionvestra::formatGeneralToFit(
                p.value, p.separator, [&p](const std::string& t) { return t.size() <= p.room; }),
            p.text);
}
INSTANTIATE_TEST_SUITE_P(Table, GeneralToFit, testing::ValuesIn(kFits),
                         [](const auto& i) { return std::string(i.param.name); });

// Below one the exponent form may be the narrower where a zero is wide:
// "3.39321E-04" where "0.000339321" does not fit.
TEST(GeneralToFit, FractionInTheExponentFormWhereNarrower) {
  const auto width = [](const std::string& t) {
    return t.size() + static_cast<std::size_t>(std::count(t.begin(), t.end(), '0'));
  };
  const auto fits = [&width](std::size_t room) {
    return [room, &width](const std::string& t) { return width(t) <= room; };
  };
  EXPECT_EQ(ionvestra::formatGeneralToFit(0.00033932133, '.', fits(12)), "3.39321E-04");
  EXPECT_EQ(ionvestra::formatGeneralToFit(0.00033932133, ',', fits(15)), "0,000339321");
  EXPECT_EQ(ionvestra::formatGeneralToFit(0.5, '.', fits(3)), "0.5");
}

namespace {
// Half a unit of a text's last written digit (a whole number's trailing
// zeros counted as written).
double halfUnit(const std::string& text) {
  const auto e = text.find('E');
  const std::string mantissa = text.substr(0, e);
  const int exponent = e == std::string::npos ? 0 : std::atoi(text.c_str() + e + 1);
  const auto point = mantissa.find('.');
  const int decimals = point == std::string::npos ? 0 : int(mantissa.size() - point - 1);
  return 0.5 * std::pow(10.0, exponent - decimals);
}
// Six significant digits of v in either form, written by printf.
std::vector<std::string> sixDigitTexts(double v) {
  std::array<char, 64> buf{};
  std::vector<std::string> texts;
  std::snprintf(buf.data(), buf.size(), "%.5E", v);
  texts.emplace_back(buf.data());
  const int exponent = static_cast<int>(std::floor(std::log10(std::fabs(v))));
  if (exponent >= -4 && exponent < 15) {
    std::snprintf(buf.data(), buf.size(), "%.*f", std::max(0, 5 - exponent), v);
    texts.emplace_back(buf.data());
  }
  return texts;
}
}  // namespace

// Random values over a double's range and boxes of random room, from one
// seed: the text fits, reads as the value to half a unit of its last
// digit, and is right to six digits wherever printf's six fit in either
// form.
TEST(GeneralToFit, SixDigitsWhereverSixFitAndRight) {
  std::mt19937 random(60);
  std::uniform_real_distribution<double> magnitude(-300, 300);
  std::uniform_int_distribution<std::size_t> rooms(1, 18);
  for (int i = 0; i < 20000; ++i) {
    const double v = std::pow(10.0, magnitude(random));
    const std::size_t room = rooms(random);
    const auto fits = [room](const std::string& t) { return t.size() <= room; };
    const std::string text = ionvestra::formatGeneralToFit(v, '.', fits);
    const std::string where = std::to_string(v) + " in " + std::to_string(room) + ": " + text;
    ASSERT_FALSE(text.empty()) << where;
    const double shown = std::strtod(text.c_str(), nullptr);
    EXPECT_LE(std::fabs(shown - v), halfUnit(text) * (1 + 1e-9)) << where;
    // Right to six digits: within half a unit of the sixth (trailing
    // zeros need not be written: "1.0306E-97").
    const double sixth = std::pow(10.0, std::floor(std::log10(v)) - 5);
    bool sixFit = false;
    for (const std::string& six : sixDigitTexts(v)) sixFit = sixFit || fits(six);
    if (sixFit) {
      EXPECT_LE(std::fabs(shown - v), 0.5 * sixth * (1 + 1e-9)) << where;
    }
    // Where any text fits, the one given does.
    if (fits(ionvestra::formatGeneral(v, '.', 1, 1))) {
      EXPECT_TRUE(fits(text)) << where;
    }
  }
}

TEST(General, ReadsBackAsTheDecimalItShows) {
  // A text compared after reading back must give the same double as the
  // same decimal written anywhere else.
  EXPECT_EQ(readNumber(ionvestra::formatGeneral(58.442800000000005)), 58.4428);
  EXPECT_EQ(readNumber(ionvestra::formatGeneral(1.0078999999999990e15)), 1.0079e15);
  EXPECT_EQ(readNumber(ionvestra::formatGeneral(1e-5)), 1e-5);
  EXPECT_EQ(ionvestra::formatGeneral(58.4428, ','), "58,4428");
}

struct CommaCase {
  const char* name;
  const char* in;
  const char* out;
};
constexpr CommaCase kCommas[] = {
    {"decimal", "0,500", "0.500"}, {"leading", ",5", ".5"},     {"trailing", "5,", "5."},
    {"lone", ",", "."},            {"only_first", "1,2,3", "1.2,3"}, {"point", "0.500", "0.500"},
    {"exponent", "3.2e-5", "3.2e-5"}, {"letters", "abc", "abc"}, {"empty", "", ""},
};
class Comma : public testing::TestWithParam<CommaCase> {};
TEST_P(Comma, FirstCommaOnly) { EXPECT_EQ(CommaToPoint(GetParam().in), GetParam().out); }
INSTANTIATE_TEST_SUITE_P(Table, Comma, testing::ValuesIn(kCommas),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(SplitAtExponent, KeepsSignOfThreeDigitExponent) {
  auto two = ionvestra::splitAtExponent("1.754e-05");
  EXPECT_EQ(two.mantissa, "1.754");
  EXPECT_EQ(two.exponent, "-05");
  auto three = ionvestra::splitAtExponent("1.000e-100");
  EXPECT_EQ(three.mantissa, "1.000");
  EXPECT_EQ(three.exponent, "-100");
}

// A number as written, read as a person reads it: the text the program
// reads, or nullptr for a text to be refused whole.
struct WrittenCase {
  const char* name;
  const char* in;
  const char* out;
};
constexpr WrittenCase kWritten[] = {
    {"no_separator", "42", "42"},
    {"empty", "", ""},
    {"letters", "abc", nullptr},
    {"lone_sign", "-", nullptr},
    {"decimal_comma", "4,2", "4.2"},
    {"leading_comma", ",5", ".5"},
    {"lone_comma_before_three", "1,000", "1.000"},
    {"lone_point_before_three", "1.234", "1.234"},
    {"comma_groups", "1,234,567", "1234567"},
    {"point_groups", "1.234.567", "1234567"},
    {"blank_groups", "1 234 567", "1234567"},
    {"blank_thousand", "1 000", "1000"},
    {"no_break_groups", "1\u00a0234\u00a0567", "1234567"},
    {"narrow_no_break_decimal_comma", "1\u202f234,5", "1234.5"},
    {"apostrophe_groups", "1'234'567.8", "1234567.8"},
    {"typeset_apostrophe", "1\u2019234", "1234"},
    {"underscore_groups", "1_234_567", "1234567"},
    {"round_millions", "1,000,000", "1000000"},
    {"point_groups_signed", "-12.000.000", "-12000000"},
    {"comma_groups_exponent", "1,234,567e-3", "1234567e-3"},
    {"blanks_about", " 1,234,567 ", "1234567"},
    {"line_break", "1,000,000\n", "1000000"},
    {"cell_line_break", "1,234.5\r\n", "1234.5"},
    {"tab_about", "\t2.5\t", "2.5"},
    {"comma_thousands", "1,234.5", "1234.5"},
    {"point_thousands", "1.234,5", "1234.5"},
    {"two_point_groups", "12.345.678,25", "12345678.25"},
    {"signed", "-1.234,5", "-1234.5"},
    {"plus", "+1,000.25", "1000.25"},
    {"capital_exponent", "1.234,5E+2", "1234.5e2"},
    {"typeset_minus", "\u22125", "-5"},
    {"en_dash_minus", "\u20135", "-5"},
    {"typeset_minus_exponent", "1.8e\u22125", "1.8e-5"},
    {"times_ten", "1.8\u00d710\u22125", "1.8e-5"},
    {"times_ten_caret", "1.8 \u00d7 10^-5", "1.8e-5"},
    {"x_ten", "1.8x10-5", "1.8e-5"},
    {"star_ten_bracket", "1.8*10^(-5)", "1.8e-5"},
    {"dot_ten_superscript", "1.8\u00b710\u207b\u2075", "1.8e-5"},
    {"superscript_two_digits", "6.02\u00d710\u00b2\u00b3", "6.02e23"},
    {"ten_superscript_alone", "10\u207b\u2075", "1e-5"},
    {"ten_caret_alone", "10^-5", "1e-5"},
    {"blank_before_capital_exponent", "1.8 E-5", "1.8e-5"},
    {"blank_before_exponent", "5 e-3", "5e-3"},
    {"blanks_before_exponent", "2.5\u00a0 e+12", "2.5e12"},
    {"unit_after", "0.5 M", nullptr},
    {"groups_then_unit", "1,234,567 g", nullptr},
    {"mixed_then_unit", "1,234.5 g", nullptr},
    {"times_then_unit", "5 x 10^-3 mol/L", nullptr},
    {"words_commas", "3,14e-2 ab,c", nullptr},
    {"trailing_point", "5.", "5."},
    {"x_as_word", "5 x", nullptr},
    {"comma_groups_short", "1,234,5", nullptr},
    {"every_comma", "1,2,3", nullptr},
    {"every_point", "1.2.3", nullptr},
    {"two_digit_group", "12,34,567", nullptr},
    {"zero_lead", "0,001,5", nullptr},
    {"blank_short_groups", "1 23 4", nullptr},
    {"one_digit_last_group", "1,234,567,8", nullptr},
    {"short_group", "1,23.4", nullptr},
    {"long_group", "1,2345.6", nullptr},
    {"points_not_grouped", "1.2.3,4", nullptr},
    {"long_lead", "1234,567.8", nullptr},
    {"zero_lead_mixed", "0,123.4", nullptr},
    {"decimal_twice", "1,234.5.6", nullptr},
    {"decimal_kind_first", "1.5,234", nullptr},
    {"two_numbers", "1,5 2.3", nullptr},
    {"double_point", "12..5", nullptr},
    {"range", "10-5", nullptr},
    {"point_then_power", "5.e-3", "5.e-3"},
    {"number_after_exponent", "1e5 3", nullptr},
    {"times_ten_no_power", "1.8\u00d710", nullptr},
    {"times_ten_lost_superscript", "1.8\u00d7105", nullptr},
    {"times_not_ten", "2 \u00d7 3", nullptr},
    {"caret_no_power", "1.8\u00d710^", nullptr},
};
class Written : public testing::TestWithParam<WrittenCase> {};
TEST_P(Written, ReadAsAPersonReadsIt) {
  const auto read = ionvestra::readWritten(GetParam().in);
  if (GetParam().out == nullptr) {
    EXPECT_EQ(read.reading, ionvestra::WrittenNumber::Reading::Refused) << read.text;
    EXPECT_EQ(read.text, "");
  } else {
    EXPECT_NE(read.reading, ionvestra::WrittenNumber::Reading::Refused);
    EXPECT_EQ(read.text, GetParam().out);
  }
}
INSTANTIATE_TEST_SUITE_P(Table, Written, testing::ValuesIn(kWritten),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(Written, PowerRefusalsToldApart) {
  using Refusal = ionvestra::WrittenNumber::Refusal;
  EXPECT_EQ(ionvestra::readWritten("1.8\u00d710").refusal, Refusal::PowerOfTen);
  EXPECT_EQ(ionvestra::readWritten("1,2,3").refusal, Refusal::Separators);
  EXPECT_EQ(ionvestra::readWritten("1,2").refusal, Refusal::None);
  const auto read = ionvestra::readWritten("1.8\u00d710\u207b\u2075 M", "M");
  EXPECT_EQ(read.text.substr(0, read.numberEnd), "1.8e-5");
  EXPECT_EQ(read.exponentAt, 3u);
  EXPECT_EQ(ionvestra::readWritten("1.8").exponentAt, std::string::npos);
}

// One number as a person writes it, or refused whole with the reason a
// message names: words or a unit the box does not take (quoted), two
// numbers, a power of ten not written out whole, separators. Digits of
// other scripts are digits; the box's own unit may follow the number.
struct ReasonCase {
  const char* name;
  const char* in;
  const char* unit;
  const char* out;  // nullptr: refused
  ionvestra::WrittenNumber::Refusal why;
  const char* quoted;
};
using Why = ionvestra::WrittenNumber::Refusal;
const ReasonCase kReasons[] = {
    {"unit_of_the_box", "25 mL", "mL", "25", Why::None, ""},
    {"unit_joined", "25mL", "mL", "25", Why::None, ""},
    {"unit_after_power", "1.8\u00d710\u207b\u2075 mol/L", "mol/L", "1.8e-5", Why::None, ""},
    {"unit_of_another_box", "3 mol", "g", nullptr, Why::Words, "mol"},
    {"molar_in_a_plain_box", "0.1 M", "", nullptr, Why::Words, "M"},
    {"words_in_brackets", "1.8 (25 \u00b0C)", "", nullptr, Why::Words, "(25 \u00b0C)"},
    {"letters_joined", "12abc", "", nullptr, Why::Words, "abc"},
    {"words_before", "pH 7.4", "", nullptr, Why::Words, "pH"},
    {"not_available", "N/A", "", nullptr, Why::Words, "N/A"},
    {"fraction", "1/2", "", nullptr, Why::Words, "1/2"},
    {"vulgar_fraction", "\u00bd", "", nullptr, Why::Words, "\u00bd"},
    {"two_signs", "--5", "", nullptr, Why::Words, "--5"},
    {"typeset_minus_alone", "\u2212", "", nullptr, Why::Words, "\u2212"},
    {"two_cells", "12\n34", "", nullptr, Why::TwoNumbers, ""},
    {"two_cells_crlf", "1\r\n234", "", nullptr, Why::TwoNumbers, ""},
    {"two_exponents", "1.8e5e3", "", nullptr, Why::TwoNumbers, ""},
    {"number_after_power", "1e5 3", "", nullptr, Why::TwoNumbers, ""},
    {"caret_not_ten", "2^3", "", nullptr, Why::PowerOfTen, ""},
    {"caret_decimal", "1.8^3", "", nullptr, Why::PowerOfTen, ""},
    {"superscript_not_ten", "2\u00b3", "", nullptr, Why::PowerOfTen, ""},
    {"point_then_exponent", "4.e3", "", "4.e3", Why::None, ""},
    {"point_then_e_alone", "4.e", "", nullptr, Why::PowerOfTen, ""},
    {"fraction_of_a_power", "1e-5.5", "", nullptr, Why::PowerOfTen, ""},
    {"fraction_of_a_power_comma", "2x10^3,5", "", nullptr, Why::PowerOfTen, ""},
    {"minus_inside", "1-5", "", nullptr, Why::MinusInside, ""},
    {"minus_inside_range", "25-5", "", nullptr, Why::MinusInside, ""},
    {"minus_inside_dash", "4\u20137", "", nullptr, Why::MinusInside, ""},
    {"minus_inside_ten", "10-5", "", nullptr, Why::MinusInside, ""},
    {"exponent_unfinished", "1e", "", nullptr, Why::PowerOfTen, ""},
    {"exponent_sign_only", "1e-", "", nullptr, Why::PowerOfTen, ""},
    {"times_ten_no_power", "1.8\u00d710", "", nullptr, Why::PowerOfTen, ""},
    {"every_comma", "1,2,3", "", nullptr, Why::Separators, ""},
    {"double_point", "12..5", "", nullptr, Why::Separators, ""},
    {"full_width", "\uff14.\uff17\uff15", "", "4.75", Why::None, ""},
    {"full_width_whole", "\uff11\uff12\uff13", "", "123", Why::None, ""},
    {"arabic_indic", "\u0661\u0662\u0663", "", "123", Why::None, ""},
    {"arabic_decimal_separator", "1\u066b5", "", "1.5", Why::None, ""},
    {"arabic_thousands", "\u0661\u066c\u0662\u0663\u0664\u066b\u0665", "", "1234.5",
     Why::None, ""},
    {"devanagari", "\u0967\u0968", "", "12", Why::None, ""},
    {"si_decimals", "0.000 001", "", "0.000001", Why::None, ""},
    {"si_both_sides", "1 234.567 8", "", "1234.5678", Why::None, ""},
    {"si_thin_space", "0,123\u200945", "", "0.12345", Why::None, ""},
    {"si_short_group", "0.000 01 2", "", nullptr, Why::Separators, ""},
    {"typeset_minus_before", "\u22120.1", "", "-0.1", Why::None, ""},
    {"times_after_five", "5\u00d710\u207b\u00b3", "", "5e-3", Why::None, ""},
    {"trailing_point", "1.", "", "1.", Why::None, ""},
    {"ideographic_space_about", "\u30002.5\u3000", "", "2.5", Why::None, ""},
    {"kept_thousand", "1,000", "", "1.000", Why::None, ""},
    {"kept_million", "1,000,000", "", "1000000", Why::None, ""},
    {"kept_line_break", "7\n", "", "7", Why::None, ""},
};
class Reasons : public testing::TestWithParam<ReasonCase> {};
TEST_P(Reasons, OneNumberOrRefusedWithItsReason) {
  const ReasonCase& c = GetParam();
  const auto read = ionvestra::readWritten(c.in, c.unit);
  if (c.out != nullptr) {
    EXPECT_EQ(read.reading, ionvestra::WrittenNumber::Reading::Number);
    EXPECT_EQ(read.text, c.out);
    return;
  }
  EXPECT_EQ(read.reading, ionvestra::WrittenNumber::Reading::Refused) << read.text;
  EXPECT_EQ(read.refusal, c.why);
  EXPECT_EQ(read.quoted, c.quoted);
}
INSTANTIATE_TEST_SUITE_P(Table, Reasons, testing::ValuesIn(kReasons),
                         [](const auto& i) { return std::string(i.param.name); });

// Whether a box computes with the number it shows: a text grown by a
// paste after "1.000" is not 1.
TEST(Written, ReadsAsShown) {
  EXPECT_TRUE(ionvestra::readsAsShown("1.0005"));
  EXPECT_FALSE(ionvestra::readsAsShown("0.5 M"));
  EXPECT_FALSE(ionvestra::readsAsShown("abc"));
  EXPECT_TRUE(ionvestra::readsAsShown(""));
  EXPECT_TRUE(ionvestra::readsAsShown("1.8e-5"));
  EXPECT_FALSE(ionvestra::readsAsShown("1.000.000"));
  EXPECT_FALSE(ionvestra::readsAsShown("12..5"));
  EXPECT_FALSE(ionvestra::readsAsShown("1 000"));
  EXPECT_FALSE(ionvestra::readsAsShown("1.8x10-5"));
}

// Random numbers written in every grouping style, with a sign, a power of
// ten and a tail written each way, read back to the value a plain text of
// the same digits has for strtod; the same texts with a group one digit
// long are refused.
TEST(Written, GroupedNumbersReadAsBuilt) {
  std::mt19937_64 random(20261213);
  const auto pick = [&random](auto const& options) {
    return options[std::uniform_int_distribution<std::size_t>(0, std::size(options) - 1)(random)];
  };
  const std::string groupings[] = {" ", "\u00a0", "\u202f", "'", "_", ",", "."};
  const std::string minuses[] = {"-", "\u2212", "\u2013"};
  const std::string tails[] = {"", "\n", "\r\n", " ", " mol/L", "\t"};
  const char* const superscripts[] = {"\u2070", "\u00b9", "\u00b2", "\u00b3", "\u2074",
                                      "\u2075", "\u2076", "\u2077", "\u2078", "\u2079"};
  std::uniform_int_distribution<int> length(1, 15), digit(0, 9), power(0, 300), coin(0, 1);
  for (int n = 0; n < 4000; ++n) {
    std::string whole(1, static_cast<char>('1' + digit(random) % 9));
    for (int l = length(random); l > 1; --l) whole += static_cast<char>('0' + digit(random));
    std::string decimals;
    if (coin(random))
      for (int l = length(random) % 6 + 1; l > 0; --l)
        decimals += static_cast<char>('0' + digit(random));
    const std::string grouping = pick(groupings);
    const bool groupingIsDecimalKind = grouping == "," || grouping == ".";
    const std::string decimalSeparator = grouping == "," ? "."
                                         : grouping == "."
                                             ? ","
                                             : pick(std::array<std::string, 2>{".", ","});
    // One comma or point alone is a decimal separator: a whole part of one
    // group so written takes no grouping.
    const std::size_t groupCount = (whole.size() + 2) / 3;
    const bool grouped =
        whole.size() > 3 && !(groupingIsDecimalKind && decimals.empty() && groupCount < 3);
    // The whole part in groups of three from the right; `moved` writes
    // one group a digit short, the next a digit long.
    const auto writeWhole = [&](bool moved) {
      if (!grouped) return whole;
      std::vector<std::size_t> sizes(groupCount, 3);
      sizes[0] = whole.size() - 3 * (groupCount - 1);
      if (moved) --sizes[0], ++sizes[1];
      std::string out;
      std::size_t at = 0;
      for (const std::size_t size : sizes) {
        if (at > 0) out += grouping;
        out += whole.substr(at, size);
        at += size;
      }
      return out;
    };
    const bool negative = coin(random);
    const bool hasPower = coin(random);
    const int exponent = power(random) - 150;
    std::string written = negative ? pick(minuses) : (coin(random) ? "+" : "");
    written += writeWhole(false);
    if (!decimals.empty()) written += decimalSeparator + decimals;
    std::string powerText;
    if (hasPower) {
      const std::string digits = std::to_string(std::abs(exponent));
      const std::string sign = exponent < 0 ? pick(minuses) : (coin(random) ? "+" : "");
      switch (n % 7) {
        case 0:
          powerText = "e" + sign + digits;
          break;
        case 1:
          powerText = "E" + sign + digits;
          break;
        case 2:
          powerText = "\u00d710^" + sign + digits;
          break;
        case 3:
          powerText = " \u00d7 10^(" + sign + digits + ")";
          break;
        case 4:
          powerText = (exponent < 0 || coin(random)) ? "x10" + (sign.empty() ? "+" : sign) + digits
                                                     : "*10^" + digits;
          break;
        case 5: {
          powerText = "\u00b710";
          if (exponent < 0) powerText += "\u207b";
          for (char d : digits) powerText += superscripts[d - '0'];
          break;
        }
        default:
          powerText = "*10" + (sign.empty() ? "+" : sign) + digits;
      }
    }
    const std::string tail = pick(tails);
    const std::string text = (coin(random) ? " " : "") + written + powerText + tail;
    // The same number as strtod reads it, written plainly.
    const std::string plain = (negative ? "-" : "") + whole +
                              (decimals.empty() ? "" : "." + decimals) +
                              (hasPower ? "e" + std::to_string(exponent) : "");
    const auto read = ionvestra::readWritten(text, "mol/L");
    ASSERT_EQ(read.reading, ionvestra::WrittenNumber::Reading::Number) << text;
    EXPECT_EQ(readNumber(read.text), std::strtod(plain.c_str(), nullptr)) << text;
    EXPECT_TRUE(ionvestra::readsAsShown(read.text)) << text;
    if (!grouped || groupCount < 2 || whole.size() - 3 * (groupCount - 1) < 2) continue;
    std::string broken = negative ? "-" : "";
    broken += writeWhole(true);
    if (!decimals.empty()) broken += decimalSeparator + decimals;
    EXPECT_EQ(ionvestra::readWritten(broken + powerText + tail, "mol/L").reading,
              ionvestra::WrittenNumber::Reading::Refused)
        << broken + powerText + tail;
  }
}

}  // namespace

namespace {

// Scientific texts from a logarithm: the digits a double below its normal
// range has lost (1e-321 is held as 9.980e-322), and the carry of a
// mantissa that rounds up to 10.
struct Log10Case {
  const char* name;
  double log10Value;
  const char* pattern;
  const char* text;
};
const Log10Case kLog10Cases[] = {
    {"below_the_normal_range", -321.0, "0.000e+00", "1.000e-321"},
    {"four_decimals", -322.0, "0.0000e+00", "1.0000e-322"},
    {"ordinary", std::log10(1.754e-5), "0.000e+00", "1.754e-05"},
    {"carry", std::log10(9.99996), "0.000e+00", "1.000e+01"},
    {"positive", 42.5, "0.000e+00", "3.162e+42"},
    {"not_finite", -std::numeric_limits<double>::infinity(), "0.000e+00", ""},
};
TEST(FormatFromLog10, DigitsFromTheLogarithm) {
  for (const auto& p : kLog10Cases)
    EXPECT_EQ(ionvestra::formatFromLog10(p.log10Value, p.pattern), p.text) << p.name;
  EXPECT_EQ(ionvestra::formatFromLog10(-321.0, "0.000e+00", ','), "1,000e-321");
}

// A logarithm beyond a double's range either way names no double: ""
// for every one, however far out (an exponent past what an integer holds
// was once cast to one), and the text of the value itself for every one
// inside, checked against the value's own printf digits.
TEST(FormatFromLog10, NothingBeyondADoublesRange) {
  constexpr double huge = std::numeric_limits<double>::max();
  const double lowest = std::log10(std::numeric_limits<double>::denorm_min());
  const double highest = std::log10(huge);
  for (const double outside : {highest + 1e-9, 309.0, 3.16563e47, 1e300, huge, lowest - 1e-9,
                               -324.0, -3.16563e47, -huge})
    EXPECT_EQ(ionvestra::formatFromLog10(outside, "0.000e+00"), "") << outside;
  EXPECT_EQ(ionvestra::formatFromLog10(highest, "0.000e+00"), "1.798e+308");
  EXPECT_EQ(ionvestra::formatFromLog10(lowest, "0.000e+00"), "4.941e-324");
  std::mt19937_64 random(66);
  std::uniform_real_distribution<double> spread(-400.0, 400.0);
  std::uniform_real_distribution<double> power(0.0, 308.0);
  for (int i = 0; i < 400; ++i) {
    // Half near the edges, half far beyond them.
    const double x = i % 2 == 0 ? spread(random) : std::copysign(std::pow(10.0, power(random)),
                                                                 spread(random));
    const std::string text = ionvestra::formatFromLog10(x, "0.000e+00");
    if (x < lowest || x > highest) {
      EXPECT_EQ(text, "") << x;
      continue;
    }
    const double value = std::pow(10.0, x);
    if (!std::isnormal(value)) continue;  // a double's own digits are lost there
    std::array<char, 32> own{};
    std::snprintf(own.data(), own.size(), "%.3e", value);
    EXPECT_EQ(text, own.data()) << x;
  }
}

// The one range rule: a normal double as formatted, below the normal
// range from its logarithm, beyond a double's range nothing.
TEST(FormatAmount, ShownByTheOneRangeRule) {
  using ionvestra::formatAmount;
  EXPECT_EQ(formatAmount(1.754e-5, std::log10(1.754e-5), "0.000e+00"), "1.754e-05");
  EXPECT_EQ(formatAmount(9.98e-322, -321.0, "0.000e+00"), "1.000e-321");
  EXPECT_EQ(formatAmount(0.0, -330.0, "0.000e+00"), "");
  EXPECT_EQ(formatAmount(0.0, -323.0, "0.000e+00"), "1.000e-323");
  EXPECT_EQ(formatAmount(std::numeric_limits<double>::infinity(), 309.0, "0.000e+00"), "");
}

}  // namespace

// With as few significant digits as whole digits before the exponent form,
// no whole part is padded with zeros: from 10^6 on, six digits take the
// exponent form, and every text reads back within its last digit.
TEST(General, FewDigitsNeverPadTheWholePart) {
  EXPECT_EQ(ionvestra::formatGeneral(1428571.43, '.', 6, 6), "1.42857E+06");
  EXPECT_EQ(ionvestra::formatGeneral(123456790, '.', 6, 6), "1.23457E+08");
  EXPECT_EQ(ionvestra::formatGeneral(999999.7, '.', 6, 6), "1E+06");
  EXPECT_EQ(ionvestra::formatGeneral(142857.143, '.', 6, 6), "142857");
  EXPECT_EQ(ionvestra::formatGeneral(100, '.', 6, 6), "100");
  EXPECT_EQ(ionvestra::formatGeneral(2e41, ',', 6, 6), "2E+41");
  for (double v = 0.37; v < 1e300; v *= 7.3) {
    const std::string text = ionvestra::formatGeneral(v, '.', 6, 6);
    const auto e = text.find('E');
    const std::string whole = text.substr(0, std::min(text.find('.'), e));
    EXPECT_LE(whole.size(), 6u) << text;
    EXPECT_NEAR(readNumber(text) / v, 1.0, 5e-6) << text;
  }
}

namespace {

// What typing may leave in a box on its way to a number: the unfinished
// forms stay, a key that leaves no way to one number computed as shown
// does not.
struct TypedCase {
  const char* text;
  const char* unit;
  bool mayStand;
};
constexpr TypedCase kTyped[] = {
    {"", "", true},         {"-", "", true},         {".", "", true},
    {"-.", "", true},       {"1.", "", true},        {"1e", "", true},
    {"1e-", "", true},      {"1.5e+", "", true},     {"0.1", "", true},
    {"4,", "", true},       {"4,2", "", true},       {"1.000", "", true},
    {"1 23", "", false},    {"25 mL", "mL", true},   {"1.8e-5", "", true},
    {"0.10.1", "", false},  {"0.1.", "", false},     {"1.2.3", "", false},
    {"1.2.", "", false},    {"1e5e", "", false},     {"1e5e3", "", false},
    {"1-", "", false},      {"1-2", "", false},      {"1.2.5", "", false},
    {"1.234.", "", false},  {"1..", "", false},      {"--", "", false},
    {"1 234", "", false},   {"e", "", false},        {"-e", "", false},
    {"abc", "", false},     {"1.5e+-", "", false},   {"25 mol", "mL", false},
    // A point with no decimals before a power, "4.e3", reads as pasted.
    {",5e+", "", true},     {"4.e", "", true},       {"4,e", "", true},
};
TEST(Typed, TableOfUnfinishedForms) {
  for (const TypedCase& c : kTyped)
    EXPECT_EQ(ionvestra::typingMayComplete(c.text, c.unit), c.mayStand)
        << '"' << c.text << "\" unit \"" << c.unit << '"';
}

// Random texts of the keys a number box can be typed with: one may stand
// exactly when it is blank or some digits typed after it make it a number
// that reads to its end.
TEST(Typed, MayStandIffDigitsCompleteIt) {
  std::mt19937 random(56);
  constexpr std::string_view keys = "0123456789..,,--++ee ";
  std::uniform_int_distribution<std::size_t> key(0, keys.size() - 1), length(0, 8);
  int standing = 0;
  for (int n = 0; n < 20000; ++n) {
    std::string text;
    for (std::size_t k = length(random); k > 0; --k) text += keys[key(random)];
    const bool expected = ionvestra::test::typingMayStand(text);
    standing += expected ? 1 : 0;
    ASSERT_EQ(ionvestra::typingMayComplete(text), expected) << '"' << text << '"';
  }
  // Both kinds are met many times.
  EXPECT_GT(standing, 1000);
  EXPECT_LT(standing, 19000);
}

// A quoted text is cut after 40 characters, not bytes, and never inside
// one; a text of 40 is whole.
TEST(Quoted, CutAfterFortyCharactersWithAnEllipsis) {
  const std::string ellipsis = "\xE2\x80\xA6";
  const std::string forty(40, 'a');
  EXPECT_EQ(ionvestra::quotedShort(forty), forty);
  EXPECT_EQ(ionvestra::quotedShort(forty + "b"), forty + ellipsis);
  EXPECT_EQ(ionvestra::quotedShort(""), "");
  // Subscript two (3 bytes), a cuneiform sign (4 bytes), a stray byte.
  for (const std::string one : {"\xE2\x82\x82", "\xF0\x92\x80\x80", "\xFF"}) {
    std::string forty1;
    for (int i = 0; i < 41; ++i) forty1 += one;
    std::string expected;
    for (int i = 0; i < 40; ++i) expected += one;
    EXPECT_EQ(ionvestra::quotedShort(forty1), expected + ellipsis);
    EXPECT_EQ(ionvestra::quotedShort(expected), expected);
  }
  // 100 kB quoted is the same 40 and the ellipsis.
  EXPECT_EQ(ionvestra::quotedShort(std::string(100000, 'x')), std::string(40, 'x') + ellipsis);
}

// Typed where the caret may go, not only at the end: the parts of a
// number in their order, with gaps that more typing fills.
TEST(Typed, AtTheCaretMayStandWhereTypingMoreMakesANumber) {
  const std::pair<const char*, bool> cases[] = {
      {"5.e-3", true}, {"5.e", true},   {"2.e3", true},   {"5.e-", true}, {".e-3", true},
      {"1-", false},   {"-.e", true},   {"4.e", true},    {"1.2.5", false}, {"12..5", false},
      {"1e5e", false}, {"--5", false},  {"1.8e-5-", false}, {"abc", false}, {"1 2", false},
      {"5e-3.", false}, {"e.5", false}, {"", true},       {"25 mL", false},
  };
  for (const auto& [text, stands] : cases)
    EXPECT_EQ(ionvestra::typingMayCompleteAnywhere(text), stands) << text;
  EXPECT_TRUE(ionvestra::typingMayCompleteAnywhere("25 mL", "mL"));
  // Whatever may stand typed at the end may stand so.
  std::mt19937 random(63);
  constexpr std::string_view keys = "0123456789..,,--++ee ";
  std::uniform_int_distribution<std::size_t> key(0, keys.size() - 1), length(0, 8);
  for (int n = 0; n < 3000; ++n) {
    std::string text;
    for (std::size_t k = length(random); k > 0; --k) text += keys[key(random)];
    if (ionvestra::typingMayComplete(text)) {
      ASSERT_TRUE(ionvestra::typingMayCompleteAnywhere(text)) << text;
    }
    // A second point or a second "e" never stands.
    if (std::count(text.begin(), text.end(), 'e') > 1) {
      ASSERT_FALSE(ionvestra::typingMayCompleteAnywhere(text)) << text;
    }
  }
}

}  // namespace
