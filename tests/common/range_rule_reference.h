// The one range rule of the result boxes, checked against a reference
// worked out apart from the program: the boxes' text against the C
// library's own formatting of a long double, nothing of the program's.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>

namespace ionvestra::test {

// A reference value as a box with `digits` decimals shows it ("0.000e+00"
// has 3).
inline std::string referenceText(long double v, int digits) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*Le", digits, v);
  return buf;
}

// Whether a box's text shows the reference's digits: the text of the
// reference itself, or, where the reference lies within a billionth of a
// rounding boundary, of its neighbour there.
inline bool showsReference(const std::string& shown, long double v, int digits) {
  return shown == referenceText(v, digits) || shown == referenceText(v * (1 + 1e-9L), digits) ||
         shown == referenceText(v * (1 - 1e-9L), digits);
}

// The rule: a value is shown, with every digit right, while it lies
// within a double's range, down to about 4.9e-324 (below the normal range
// from its logarithm); beyond it the box is empty. Near either end a
// rounding may go either way: nullopt, and nothing is checked.
inline std::optional<bool> shownByTheRule(long double v) {
  const long double low = static_cast<long double>(std::numeric_limits<double>::denorm_min());
  const long double high = static_cast<long double>(std::numeric_limits<double>::max());
  if (std::fabs(v / low - 1) < 1e-6L || std::fabs(v / high - 1) < 1e-6L) return std::nullopt;
  return v >= low && v <= high;
}

// One box with `digits` decimals against its reference by the rule.
inline void expectBox(const std::string& shown, long double v, int digits,
                      const std::string& what) {
  const auto rule = shownByTheRule(v);
  if (!rule) return;
  if (*rule)
    EXPECT_TRUE(showsReference(shown, v, digits))
        << what << ": " << shown << " for " << referenceText(v, digits);
  else
    EXPECT_EQ(shown, "") << what << " for " << referenceText(v, digits);
}

// Folds one row's reference amount into whether the rule shows every row
// of a result: false once a row is withheld, nullopt (unknown) once a row
// lies where a rounding may go either way.
inline void foldShown(std::optional<bool>& all, long double amount) {
  const auto rule = shownByTheRule(amount);
  if (!rule)
    all = std::nullopt;
  else if (all && !*rule)
    all = false;
}

}  // namespace ionvestra::test
