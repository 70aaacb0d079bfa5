// The Buffer screen as givens and one result, on a table of texts.
#include "buffer/buffer_screen.h"
#include "common/number_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace ionvestra::buffer;

// The boxes as texts; a write is all a box's change handler would leave.
struct Texts final : Sheet {
  std::array<std::string, boxCount> box{};
  Texts() { box[static_cast<std::size_t>(Box::Text34)] = "1"; }
  std::string& operator[](Box b) { return box[static_cast<std::size_t>(b)]; }
  [[nodiscard]] std::string text(Box b) const override { return box[static_cast<std::size_t>(b)]; }
  void write(Box b, const std::string& t) override { box[static_cast<std::size_t>(b)] = t; }
};

// A press in litres that gives a result: the screen of its givens, then
// `results` written into their boxes.
void pressWith(Screen& s, Texts& t, std::initializer_list<std::pair<Box, const char*>> results) {
  s.begin(t, {}, false, Press::Calculate);
  s.withdraw(t, false);
  for (const auto& [box, text] : results) s.put(t, box, text);
  s.end(t, false);
}

TEST(BufferScreen, ResultsLeaveForTheGivensUnderThem) {
  Screen s;
  Texts t;
  t[Box::Text36] = "0.1";
  t[Box::Text37] = "0.1";
  s.begin(t, {{"4.75"}, {}}, false, Press::Calculate);
  EXPECT_FALSE(s.unchanged());
  s.withdraw(t, false);
  s.put(t, Box::Text33, "0.200");
  s.put(t, Box::Text35, "4.75015");
  s.put(t, Box::Text39, "0.11517");
  s.end(t, false);
  EXPECT_TRUE(s.isResult(t, Box::Text35));
  // Nothing changed: the same givens.
  s.begin(t, {{"4.75"}, {}}, false, Press::Calculate);
  EXPECT_TRUE(s.unchanged());
  // The constant changed: the pH and total of the old one leave, the
  // user's composition stays.
  s.begin(t, {{"4.5"}, {}}, false, Press::Calculate);
  EXPECT_FALSE(s.unchanged());
  s.withdraw(t, false);
  EXPECT_EQ(t[Box::Text35], "");
  EXPECT_EQ(t[Box::Text33], "");
  EXPECT_EQ(t[Box::Text39], "");
  EXPECT_EQ(t[Box::Text36], "0.1");
  EXPECT_EQ(t[Box::Text34], "1");
}

TEST(BufferScreen, AResultOverAGivenGivesItBack) {
  Screen s;
  Texts t;
  t[Box::Text34] = "0.1";
  // Raised for the stock volumes.
  pressWith(s, t, {{Box::Text34, "0.200"}});
  t[Box::Text35] = "4.5";  // typed
  s.begin(t, {}, false, Press::Calculate);
  EXPECT_FALSE(s.unchanged());
  s.withdraw(t, false);
  EXPECT_EQ(t[Box::Text34], "0.1");
  EXPECT_EQ(t[Box::Text35], "4.5");
}

TEST(BufferScreen, ARefusalWithNothingChangedLeavesTheResultStanding) {
  Screen s;
  Texts t;
  t[Box::Text35] = "5";
  t[Box::Text33] = "0.2";
  pressWith(s, t, {{Box::Text36, "0.072"}, {Box::Text43, "4.90821"}});
  const Texts before = t;
  s.begin(t, {}, false, Press::Calculate);
  ASSERT_TRUE(s.unchanged());
  s.withdraw(t, false);
  s.end(t, true);
  EXPECT_EQ(t.box, before.box);
  // Refused after a change: what the press wrote stays, as its result.
  t[Box::Text33] = "0.1";
  s.begin(t, {}, false, Press::Calculate);
  s.withdraw(t, false);
  EXPECT_EQ(t[Box::Text36], "");
  s.end(t, true);
  s.begin(t, {}, false, Press::Calculate);
  EXPECT_FALSE(s.unchanged());
}

TEST(BufferScreen, ATextTypedBackOverAResultIsGiven) {
  Screen s;
  Texts t;
  t[Box::Text36] = "0.1";
  t[Box::Text37] = "0";
  pressWith(s, t, {{Box::Text35, "2.88"}});
  s.edited(t, Box::Text35);
  t[Box::Text36] = "";
  s.begin(t, {}, false, Press::Calculate);
  s.withdraw(t, false);
  EXPECT_EQ(t[Box::Text35], "2.88");
}

// A result leaves the moment one of its givens changes, a box or a given
// outside the boxes, not at the next press; the user's givens stay.
struct ChangeCase {
  const char* name;
  Box box;             // typed into; Box::Text43 for none
  const char* text;
  const char* other;   // the givens outside the boxes after the change
};
const ChangeCase kChanges[] = {
    {"total_typed", Box::Text33, "0.1", "4.75"},
    {"ph_emptied", Box::Text35, "", "4.75"},
    {"composition_half_typed", Box::Text36, "0.1", "4.75"},
    {"constant_changed", Box::Text43, nullptr, "4.5"},
};
class BufferScreenChanges : public testing::TestWithParam<ChangeCase> {};
TEST_P(BufferScreenChanges, ResultsLeaveAtOnce) {
  const auto& p = GetParam();
  Screen s;
  Texts t;
  t[Box::Text35] = "5";
  t[Box::Text33] = "0.2";
  s.begin(t, {{"4.75"}, {}}, false, Press::Calculate);
  s.withdraw(t, false);
  s.put(t, Box::Text36, "0.072");
  s.put(t, Box::Text37, "0.128");
  s.put(t, Box::Text39, "0.10612");
  s.end(t, false);
  // Nothing changed: the result stands.
  s.givensChanged(t, {{"4.75"}, {}});
  EXPECT_EQ(t[Box::Text36], "0.072");
  if (p.text) t[p.box] = p.text;
  s.givensChanged(t, {{p.other}, {}});
  for (const Box b : {Box::Text36, Box::Text37, Box::Text39})
    if (b != p.box) {
      EXPECT_EQ(t[b], "") << static_cast<int>(b);
    }
  if (p.text) {
    EXPECT_EQ(t[p.box], p.text);
  }
  if (p.box != Box::Text35) {
    EXPECT_EQ(t[Box::Text35], "5");
  }
  if (p.box != Box::Text33) {
    EXPECT_EQ(t[Box::Text33], "0.2");
  }
  s.begin(t, {{p.other}, {}}, false, Press::Calculate);
  EXPECT_FALSE(s.unchanged());
}
INSTANTIATE_TEST_SUITE_P(Table, BufferScreenChanges, testing::ValuesIn(kChanges),
                         [](const auto& i) { return std::string(i.param.name); });

// The amount to add and its kind are read by Add alone: changed after a
// Calculate they take nothing away, and a Calculate finds nothing changed;
// changed after an Add they take away only what it worked out after the
// addition (the new pH, the ionic strength and capacity of the buffer
// with the amount in it), and the buffer's composition stands. Any other
// given takes everything away.
struct AdditionCase {
  const char* name;
  Press last;                 // the press that gave the result
  Others after;               // the givens outside the boxes after the change
  std::vector<Box> standing;  // of the result, still shown
  bool calculateUnchanged;    // a Calculate now finds nothing changed
  bool addUnchanged;          // an Add now finds nothing changed
};
const std::vector<Box> kBufferResults = {Box::Text36, Box::Text37};
const std::vector<Box> kAllResults = {Box::Text36, Box::Text37, Box::Text38,
                                      Box::Text39, Box::Text40, Box::Text43};
const AdditionCase kAdditions[] = {
    {"nothing_after_calculate", Press::Calculate, {{"4.75"}, {"", "0"}}, kAllResults, true, true},
    {"amount_after_calculate", Press::Calculate, {{"4.75"}, {"0.01", "0"}}, kAllResults, true,
     false},
    {"kind_after_calculate", Press::Calculate, {{"4.75"}, {"", "1"}}, kAllResults, true, false},
    {"constant_after_calculate", Press::Calculate, {{"4.5"}, {"", "0"}}, {}, false, false},
    // After an Add, Calculate has the buffer's own ionic strength and
    // capacity to show: a change for it.
    {"nothing_after_add", Press::Add, {{"4.75"}, {"", "0"}}, kAllResults, false, true},
    {"amount_after_add", Press::Add, {{"4.75"}, {"0.01", "0"}}, kBufferResults, false, false},
    {"kind_after_add", Press::Add, {{"4.75"}, {"", "1"}}, kBufferResults, false, false},
    {"constant_after_add", Press::Add, {{"4.5"}, {"", "0"}}, {}, false, false},
    {"constant_and_amount_after_add", Press::Add, {{"4.5"}, {"0.01", "0"}}, {}, false, false},
};
class BufferScreenAddition : public testing::TestWithParam<AdditionCase> {};
TEST_P(BufferScreenAddition, TakesAwayOnlyWhatReadsIt) {
  const auto& p = GetParam();
  Screen s;
  Texts t;
  t[Box::Text35] = "4.75";
  t[Box::Text33] = "0.2";
  const Others before = {{"4.75"}, {"", "0"}};
  s.begin(t, before, false, p.last);
  s.withdraw(t, false);
  const std::pair<Box, const char*> results[] = {
      {Box::Text36, "0.100"}, {Box::Text37, "0.100"},  {Box::Text38, "0.10000"},
      {Box::Text39, "0.11403"}, {Box::Text40, "99.01%"}, {Box::Text43, "4.66288"}};
  for (const auto& [box, text] : results) s.put(t, box, text);
  s.end(t, false);
  s.givensChanged(t, p.after);
  for (const auto& [box, text] : results) {
    const bool stands = std::find(p.standing.begin(), p.standing.end(), box) != p.standing.end();
    EXPECT_EQ(t[box], stands ? text : "") << static_cast<int>(box);
    EXPECT_EQ(s.isResult(t, box), stands) << static_cast<int>(box);
  }
  // The user's givens stay whatever changed.
  EXPECT_EQ(t[Box::Text35], "4.75");
  EXPECT_EQ(t[Box::Text33], "0.2");
  Screen calculate = s, add = s;
  calculate.begin(t, p.after, false, Press::Calculate);
  EXPECT_EQ(calculate.unchanged(), p.calculateUnchanged);
  add.begin(t, p.after, false, Press::Add);
  EXPECT_EQ(add.unchanged(), p.addUnchanged);
  // A Calculate refused with nothing changed leaves the screen as it was,
  // results and all.
  if (p.calculateUnchanged) {
    const Texts shown = t;
    calculate.end(t, true);
    EXPECT_EQ(t.box, shown.box);
    for (const Box box : p.standing) EXPECT_TRUE(calculate.isResult(t, box));
  }
}
INSTANTIATE_TEST_SUITE_P(Table, BufferScreenAddition, testing::ValuesIn(kAdditions),
                         [](const auto& i) { return std::string(i.param.name); });

// The amount changed back after an Add took its results away: they do
// not come back, and what stands is still the buffer's.
TEST(BufferScreen, AnAmountChangedBackBringsNoResultBack) {
  Screen s;
  Texts t;
  t[Box::Text36] = "0.1";
  t[Box::Text37] = "0.1";
  s.begin(t, {{"4.75"}, {"0.01", "0"}}, false, Press::Add);
  s.withdraw(t, false);
  s.put(t, Box::Text35, "4.75015");
  s.put(t, Box::Text33, "0.200");
  s.put(t, Box::Text43, "4.66304");
  s.end(t, false);
  s.givensChanged(t, {{"4.75"}, {"0.02", "0"}});
  s.givensChanged(t, {{"4.75"}, {"0.01", "0"}});
  EXPECT_EQ(t[Box::Text43], "");
  EXPECT_EQ(t[Box::Text35], "4.75015");
  EXPECT_TRUE(s.isResult(t, Box::Text35));
  // A constant changed now takes the buffer's results away too.
  s.givensChanged(t, {{"4.5"}, {"0.01", "0"}});
  EXPECT_EQ(t[Box::Text35], "");
  EXPECT_EQ(t[Box::Text33], "");
  EXPECT_EQ(t[Box::Text36], "0.1");
}

// What a clear leaves is given: a later change takes nothing of it away,
// and the boxes only a press fills are emptied with it.
TEST(BufferScreen, WhatAClearLeavesIsGiven) {
  Screen s;
  Texts t;
  t[Box::Text35] = "4.75";
  t[Box::Text33] = "0.2";
  pressWith(s, t, {{Box::Text36, "0.100"}, {Box::Text37, "0.100"}, {Box::Text39, "0.11517"},
                   {Box::Text43, "4.66304"}});
  // "< Clear".
  for (const Box b : {Box::Text33, Box::Text35, Box::Text38, Box::Text39, Box::Text40}) t[b] = "";
  s.cleared(t, {});
  EXPECT_EQ(t[Box::Text36], "0.100");
  EXPECT_EQ(t[Box::Text43], "");
  s.givensChanged(t, {{}, {"0.01", "0"}});
  EXPECT_EQ(t[Box::Text36], "0.100");
  EXPECT_EQ(t[Box::Text37], "0.100");
  s.begin(t, {{}, {"0.01", "0"}}, false, Press::Add);
  s.withdraw(t, false);
  EXPECT_EQ(t[Box::Text36], "0.100");
  EXPECT_FALSE(s.isResult(t, Box::Text36));
}

// A volume the user gave is the same given in either unit, and comes back
// as typed in its own unit; a result follows the unit's format.
struct UnitCase {
  const char* typed;
  bool inMillilitres;
  const char* other;  // shown in the other unit
};
const UnitCase kUnits[] = {
    {"0.250", false, "250.0"},   {"0.0125", false, "12.5"},
    {"2", false, "2.000e+03"},   {"250", true, "0.250"},
    {"7.50", true, "7.500e-03"}, {"2000", true, "2.000"},
    {"0", false, "0"},           {"", true, ""},
};
class BufferScreenUnits : public testing::TestWithParam<UnitCase> {};
TEST_P(BufferScreenUnits, TypedVolumesComeBackAsTyped) {
  const auto& p = GetParam();
  Screen s;
  Texts t;
  if (p.inMillilitres) s.unitChanged(t, true);
  t[Box::Text30] = p.typed;
  s.begin(t, {}, p.inMillilitres, Press::Calculate);
  s.end(t, false);
  for (int round = 0; round < 2; ++round) {
    s.unitChanged(t, !p.inMillilitres);
    EXPECT_EQ(t[Box::Text30], p.other);
    s.begin(t, {}, !p.inMillilitres, Press::Calculate);
    EXPECT_TRUE(s.unchanged());
    s.unitChanged(t, p.inMillilitres);
    EXPECT_EQ(t[Box::Text30], p.typed);
  }
}
INSTANTIATE_TEST_SUITE_P(Table, BufferScreenUnits, testing::ValuesIn(kUnits));

// Every volume other than 0 a unit option converts shows a number of the
// same sign and size, within half its last digit: 0.00004 L read "0.0"
// mL, no volume at all. Random volumes from a fixed seed, both ways.
TEST(BufferScreenUnits, ANonZeroVolumeNeverShowsAsNone) {
  std::mt19937 random(64);
  std::uniform_real_distribution<double> exponent(-9, 9), mantissa(1, 10);
  for (int i = 0; i < 300; ++i) {
    const double litres = mantissa(random) * std::pow(10.0, std::floor(exponent(random)));
    for (const bool toMillilitres : {true, false}) {
      Screen s;
      Texts t;
      if (!toMillilitres) s.unitChanged(t, true);
      const double typed = toMillilitres ? litres : litres * 1000;
      char text[32];
      std::snprintf(text, sizeof text, "%.6g", typed);
      t[Box::Text30] = text;
      s.begin(t, {}, !toMillilitres, Press::Calculate);
      s.end(t, false);
      s.unitChanged(t, toMillilitres);
      const double want = std::strtod(text, nullptr) * (toMillilitres ? 1000 : 0.001);
      const double shown = std::strtod(t[Box::Text30].c_str(), nullptr);
      // Half the last digit: of one decimal of millilitres from 0.1 mL to
      // 1000 mL, of three of litres from 0.01 L to 100 L, else of the
      // mantissa's three.
      const bool fixed = toMillilitres ? want >= 0.1 && want <= 1000 : want >= 0.01 && want <= 100;
      const double within = fixed ? (toMillilitres ? 0.05 : 0.0005) : want * 0.0005;
      EXPECT_NEAR(shown, want, within * (1 + 1e-9)) << text << " -> " << t[Box::Text30];
      EXPECT_GT(shown, 0) << text << " -> " << t[Box::Text30];
    }
  }
}

// A given written another way, pasted over itself ("0.10" over "0.1",
// "1e-1", "0.100"), is the same given: the results of that value stand,
// and the next Calculate has nothing to calculate. Another value, or an
// empty box for a 0, is a change.
struct SameCase {
  Box box;
  const char* before;
  const char* after;
  bool same;
};
const SameCase kSame[] = {
    {Box::Text36, "0.1", "0.10", true},     {Box::Text36, "0.1", "1e-1", true},
    {Box::Text36, "0.1", "0.100", true},    {Box::Text37, "0.1", "1.0E-01", true},
    {Box::Text34, "1", "1.000", true},      {Box::Text34, "1", "1000e-3", true},
    {Box::Text36, "0.1", "0.11", false},    {Box::Text36, "0.1", "0.1000001", false},
    {Box::Text26, "0", "", false},          {Box::Text26, "", "0", false},
    {Box::Text36, "0.1", "0.1e", false},    {Box::Text34, "1", "-1", false},
};
class BufferScreenSameValue : public testing::TestWithParam<SameCase> {};
TEST_P(BufferScreenSameValue, IsNoChange) {
  const auto& p = GetParam();
  for (const bool millilitres : {false, true}) {
    Screen s;
    Texts t;
    if (millilitres) s.unitChanged(t, true);
    t[Box::Text36] = "0.1";
    t[Box::Text37] = "0.1";
    t[p.box] = p.before;
    s.begin(t, {{"4.75"}, {"0.01", "0"}}, millilitres, Press::Calculate);
    s.withdraw(t, millilitres);
    s.put(t, Box::Text33, "0.200");
    s.put(t, Box::Text35, "4.75015");
    s.end(t, false);
    t[p.box] = p.after;
    s.edited(t, p.box);
    s.givensChanged(t, {{"4.75"}, {"0.010", "0"}});
    EXPECT_EQ(t[Box::Text35], p.same ? "4.75015" : "") << p.before << " " << p.after;
    EXPECT_EQ(t[p.box], p.after);
    s.begin(t, {{"4.750"}, {"1E-2", "0"}}, millilitres, Press::Calculate);
    EXPECT_EQ(s.unchanged(), p.same) << p.before << " " << p.after;
  }
}
INSTANTIATE_TEST_SUITE_P(Table, BufferScreenSameValue, testing::ValuesIn(kSame));

// A box's number as the tab shows it: three decimals from 0.01 to 100,
// else four significant digits in the exponent form.
double shownAs(double v) {
  if (v == 0) return 0;
  if (std::fabs(v) >= 0.01 && std::fabs(v) <= 100) return std::round(v * 1000) / 1000;
  const double scale = std::pow(10.0, std::floor(std::log10(std::fabs(v))) - 3);
  return std::round(v / scale) * scale;
}

// Stock volumes worked out for a composition make it, however the boxes
// round the three (the case: 71.997 mL of 1 M in 1000.0 mL beside
// 0.072 M, and 1.280e+02 mL beside 0.128 M, were taken for a second
// buffer because 72.000 was not "71.997"); volumes twice or half as large
// do not. Random compositions, stocks and volumes from a fixed seed.
TEST(BufferStockMakes, AnyRoundingOfTheBoxes) {
  EXPECT_TRUE(stockMakes(1, 71.997, 1000.0, 0.072));
  EXPECT_TRUE(stockMakes(1, 1.280e+02, 1000.0, 0.128));
  EXPECT_TRUE(stockMakes(1, 0.072, 1, 0.072));
  EXPECT_FALSE(stockMakes(1, 0.2, 1, 0.1));
  EXPECT_FALSE(stockMakes(0, 0.072, 1, 0.072));
  EXPECT_FALSE(stockMakes(1, 0.072, 0, 0.072));
  std::mt19937 rng(58);
  std::uniform_real_distribution<double> power(-3, 1.5);
  int made = 0;
  for (int i = 0; i < 5000; ++i) {
    const double stock = shownAs(std::pow(10.0, power(rng)));
    const double volume = shownAs(std::pow(10.0, power(rng) + 1));  // 0.1 mL .. 300 L
    const double share = std::uniform_real_distribution<double>(0.001, 1)(rng);
    const double final = stock * share;  // the stock fills `share` of the volume
    const double stockVolume = final * volume / stock;
    if (shownAs(final) == 0 || shownAs(stockVolume) == 0) continue;
    ++made;
    EXPECT_TRUE(stockMakes(stock, shownAs(stockVolume), volume, shownAs(final)))
        << stock << " " << stockVolume << " " << volume << " " << final;
    for (const double off : {2.0, 0.5})
      EXPECT_FALSE(stockMakes(stock, shownAs(stockVolume * off), volume, shownAs(final)))
          << stock << " " << stockVolume * off << " " << volume << " " << final;
  }
  EXPECT_GT(made, 4000);
}

// Emptying a box a press wrote is a change: the rest of that press's
// results leave (no stock volume stands without the other beside the
// composition), and the next press finds a changed screen.
TEST(BufferScreen, AnEmptiedResultTakesItsPressAway) {
  Screen s;
  Texts t;
  t[Box::Text35] = "5";
  t[Box::Text33] = "0.2";
  t[Box::Text26] = "1";
  t[Box::Text32] = "1";
  pressWith(s, t,
            {{Box::Text36, "0.072"}, {Box::Text37, "0.128"}, {Box::Text30, "0.072"},
             {Box::Text31, "0.128"}, {Box::Text39, "0.10612"}, {Box::Text40, "92.14%"}});
  t[Box::Text30] = "";  // emptied by the user
  s.givensChanged(t, {});
  for (const Box b : {Box::Text30, Box::Text31, Box::Text36, Box::Text37, Box::Text39,
                      Box::Text40})
    EXPECT_EQ(t[b], "") << static_cast<int>(b);
  EXPECT_EQ(t[Box::Text35], "5");
  EXPECT_EQ(t[Box::Text26], "1");
  s.begin(t, {}, false, Press::Calculate);
  EXPECT_FALSE(s.unchanged());
}

// After an Add, Calculate has the buffer's own ionic strength and
// capacity to show: the screen is not "unchanged" for it, while it still
// is for a second Add, and for a second Calculate after a Calculate.
TEST(BufferScreen, CalculateAfterAddIsAChange) {
  Screen s;
  Texts t;
  t[Box::Text36] = "0.1";
  t[Box::Text37] = "0.1";
  const Others others{{"4.75"}, {"0.01", "0"}};
  s.begin(t, others, false, Press::Add);
  s.withdraw(t, false);
  s.put(t, Box::Text33, "0.200");
  s.put(t, Box::Text38, "0.09004");
  s.put(t, Box::Text43, "4.55936");
  s.end(t, false);
  EXPECT_TRUE(s.isAfterAddition(t, Box::Text38));
  EXPECT_FALSE(s.isAfterAddition(t, Box::Text33));
  s.begin(t, others, false, Press::Add);
  EXPECT_TRUE(s.unchanged());
  s.end(t, true);
  s.begin(t, others, false, Press::Calculate);
  EXPECT_FALSE(s.unchanged());
  s.withdraw(t, false);
  EXPECT_FALSE(s.isAfterAddition(t, Box::Text38));
  s.put(t, Box::Text35, "4.64317");
  s.end(t, false);
  s.begin(t, others, false, Press::Calculate);
  EXPECT_TRUE(s.unchanged());
}

}  // namespace

namespace {

// A volume is read at the digits of the unit it is shown in: the unit
// option writes one decimal of millilitres ("8.3"), litres take the
// three decimals of amountPattern, the exponent form three of its
// mantissa.
TEST(BufferVolumePattern, HalfItsLastDigit) {
  struct Case {
    double shown;
    bool millilitres;
    double rounding;
  };
  const Case cases[] = {
      {8.3, true, 0.05},       {1000, true, 0.05},      {2500, true, 0.5},
      {0.005, true, 0.5e-6},   {8.303e-3, false, 0.5e-6}, {0.072, false, 0.0005},
      {100, false, 0.0005},    {250, false, 0.05},      {0, false, 0},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(patternRounding(c.shown, volumePattern(c.shown, c.millilitres)), c.rounding,
                c.rounding * 1e-9)
        << c.shown << " " << c.millilitres;
}

// The stock test reads each box at the digits its text was written with,
// whoever wrote it: 8.3 mL of 0.1 M in 100.0 mL (as the unit option wrote
// them) makes 8.303e-03 M, as 8.303e-03 L in 0.100 L does; 9.3 mL does
// not, nor 0.05 L of 1 M in 1 L beside 0.100 M. The case: 0.043
// and 0.057 mL of 1 M, which a press wrote with three decimals, in 100 mL
// make 4.300e-04 and 5.700e-04 M; read at the exponent form's digits
// (0.0430 +- 0.0000005) they did not.
TEST(BufferStockMakes, AtTheDigitsEachBoxWasWrittenWith) {
  struct Case {
    double stock;
    const char *volume, *finalVolume, *final;
    bool makes;
  };
  const Case cases[] = {
      {0.1, "8.3", "100.0", "8.303e-03", true},
      {0.1, "11.7", "100.0", "0.012", true},
      {0.1, "8.303e-03", "0.100", "8.303e-03", true},
      {0.1, "8.300", "100", "8.303e-03", false},
      {0.1, "9.3", "100.0", "8.303e-03", false},
      {1, "0.05", "1", "0.100", false},
      {1, "0.05", "1", "0.050", true},
      {1, "0.043", "100", "4.300e-04", true},
      {1, "0.057", "100", "5.700e-04", true},
      {1, "4.300e-02", "100", "4.300e-04", true},
      {1, "0.044", "100", "4.300e-04", false},
      {1, "0.043", "100.0", "4.300e-04", true},
      {2, "0.043", "100", "4.300e-04", false},
      {1, "0.04300", "100", "4.300e-04", true},
      {1, "0.0431", "100", "4.300e-04", false},
      {0.1, "50", "100.000", "0.050", true},
      {0.2, "50", "100.000", "0.050", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(stockMakesShown(c.stock, shownValue(c.volume), shownValue(c.finalVolume),
                              shownValue(c.final)),
              c.makes)
        << c.stock << " " << c.volume << " " << c.finalVolume << " " << c.final;
}

// The digits a number's text was written with.
TEST(WrittenRounding, HalfItsLastDigit) {
  const std::pair<const char*, double> cases[] = {
      {"0.043", 0.0005}, {"72.0", 0.05},      {"4.300e-04", 0.5e-7}, {"1.5E+3", 50},
      {"100", 0},        {"1e-3", 0},         {"", 0},               {"abc", 0},
      {"2.", 0},         {"-0.25", 0.005},    {"1.000e-300", 0.5e-303}};
  for (const auto& [text, rounding] : cases)
    EXPECT_NEAR(ionvestra::writtenRounding(text), rounding, rounding * 1e-9) << text;
}

// What the stocks made stays through a clear while the boxes it was made
// from stand, and leaves for what the user gave there the moment one of
// them changes: the mix of 0.1 M x 0.05 L twice after "< Clear" (the
// issue's case), and the stock volumes a pH and total worked out.
TEST(BufferScreen, WhatTheStocksMadeLeavesWhenAStockChangesAfterAClear) {
  for (const bool mixed : {true, false}) {
    Screen s;
    Texts t;
    t[Box::Text26] = "0.1";
    t[Box::Text32] = "0.1";
    if (mixed) {
      t[Box::Text30] = "0.05";
      t[Box::Text31] = "0.05";
    } else {
      t[Box::Text35] = "4.75";
      t[Box::Text33] = "0.1";
    }
    s.begin(t, {{"4.75"}, {}}, false, Press::Calculate);
    s.withdraw(t, false);
    const Box made[] = {Box::Text36, Box::Text37, Box::Text34};
    if (mixed) {
      for (const Box b : made) s.put(t, b, b == Box::Text34 ? "0.100" : "0.050", 0.05, true);
      s.put(t, Box::Text33, "0.100", 0.1, true);
      s.put(t, Box::Text35, "4.75015");
    } else {
      s.put(t, Box::Text36, "0.050");
      s.put(t, Box::Text37, "0.050");
      s.put(t, Box::Text30, "0.500", 0.5, true);
      s.put(t, Box::Text31, "0.500", 0.5, true);
    }
    s.end(t, false);
    // "< Clear": the pH and total go; the rest stands.
    for (const Box b : {Box::Text33, Box::Text35}) t[b].clear();
    s.cleared(t, {{"4.75"}, {}});
    if (mixed) {
      EXPECT_EQ(t[Box::Text36], "0.050");
      EXPECT_EQ(t[Box::Text34], "0.100");
    } else {
      EXPECT_EQ(t[Box::Text30], "0.500");
    }
    // A change elsewhere leaves it.
    s.givensChanged(t, {{"4.5"}, {}});
    EXPECT_EQ(t[mixed ? Box::Text36 : Box::Text30], mixed ? "0.050" : "0.500") << mixed;
    // The stock changes.
    t[Box::Text26] = "0.2";
    s.edited(t, Box::Text26);
    s.givensChanged(t, {{"4.5"}, {}});
    if (mixed) {
      EXPECT_EQ(t[Box::Text36], "");
      EXPECT_EQ(t[Box::Text37], "");
      EXPECT_EQ(t[Box::Text34], "1");
      EXPECT_EQ(t[Box::Text30], "0.05");
    } else {
      EXPECT_EQ(t[Box::Text30], "");
      EXPECT_EQ(t[Box::Text31], "");
      EXPECT_EQ(t[Box::Text36], "0.050");
    }
  }
}

// "Clear ^" after a mix leaves its total and volume; a stock given again
// takes them away, back to the user's volume.
TEST(BufferScreen, AMixsTotalLeftByClearLeavesWhenAStockIsGivenAgain) {
  Screen s;
  Texts t;
  t[Box::Text26] = "1";
  t[Box::Text32] = "1";
  t[Box::Text30] = "0.05";
  t[Box::Text31] = "0.05";
  s.begin(t, {{"4.75"}, {}}, false, Press::Calculate);
  s.withdraw(t, false);
  s.put(t, Box::Text36, "0.500", 0.5, true);
  s.put(t, Box::Text37, "0.500", 0.5, true);
  s.put(t, Box::Text33, "1.000", 1, true);
  s.put(t, Box::Text34, "0.100", 0.1, true);
  s.put(t, Box::Text35, "4.75");
  s.end(t, false);
  for (const Box b : {Box::Text26, Box::Text30, Box::Text31, Box::Text32, Box::Text36, Box::Text37})
    t[b].clear();
  s.cleared(t, {{"4.75"}, {}});
  EXPECT_EQ(t[Box::Text33], "1.000");
  EXPECT_EQ(t[Box::Text35], "4.75");
  t[Box::Text26] = "2";
  s.edited(t, Box::Text26);
  s.givensChanged(t, {{"4.75"}, {}});
  EXPECT_EQ(t[Box::Text33], "");
  EXPECT_EQ(t[Box::Text34], "1");
  EXPECT_EQ(t[Box::Text35], "4.75");
}

// A volume the user gave that the other unit cannot hold is named as the
// user's and comes back with its unit; one below a double's normal range
// shows its value in the other unit, worked out on its digits.
TEST(BufferScreen, VolumesAtADoublesEdgesAcrossUnits) {
  Screen s;
  Texts t;
  t[Box::Text34] = "1e308";
  s.edited(t, Box::Text34);
  UnitChange change = s.unitChanged(t, true);
  ASSERT_EQ(change.givensLost.size(), 1u);
  EXPECT_EQ(change.givensLost[0], Box::Text34);
  EXPECT_EQ(change.resultsLost, 0);
  EXPECT_EQ(t[Box::Text34], "");
  change = s.unitChanged(t, false);
  EXPECT_TRUE(change.givensLost.empty());
  EXPECT_EQ(t[Box::Text34], "1e308");
  struct Case {
    const char* typed;
    bool inMillilitres;
    const char* other;
  };
  for (const Case& c : {Case{"1e-320", true, "1.000e-323"}, Case{"4.9e-324", false, "4.900e-321"},
                        Case{"2.5e-318", true, "2.500e-321"}, Case{"1e-310", false, "1.000e-307"}}) {
    Screen u;
    Texts v;
    if (c.inMillilitres) u.unitChanged(v, true);
    v[Box::Text30] = c.typed;
    u.edited(v, Box::Text30);
    u.unitChanged(v, !c.inMillilitres);
    EXPECT_EQ(v[Box::Text30], c.other) << c.typed;
    u.unitChanged(v, c.inMillilitres);
    EXPECT_EQ(v[Box::Text30], c.typed) << c.typed;
  }
}

}  // namespace
