/*
 * Checks how a number box's key filter treats each typed character code under a set of accepted
 * key kinds: passed unchanged, passed as another character, or dropped.
 */
#include "common/key_filter.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using ionvestra::filterNumberKey;
using ionvestra::mantissaKeys;
using ionvestra::NumberKeys;
using ionvestra::signedKeys;

struct KeyCase {
  const char* name;
  int typed;
  NumberKeys accepted;
  int passed;  // 0 = dropped
};
// Control codes 8 and 22 pass unchanged, and a comma is passed on as a point. A minus passes under
// signedKeys but not mantissaKeys. A lowercase 'e' passes only under {true, true, true}, and a
// capital 'E' passes under neither.
constexpr KeyCase kKeys[] = {
    {"digit", '7', mantissaKeys, '7'},
    {"backspace", 8, mantissaKeys, 8},
    {"paste_combination", 22, mantissaKeys, 22},
    {"comma_becomes_point", ',', mantissaKeys, '.'},
    {"point", '.', signedKeys, '.'},
    {"minus_in_mantissa", '-', mantissaKeys, 0},
    {"minus_in_power", '-', signedKeys, '-'},
    {"e_not_taken", 'e', signedKeys, 0},
    {"e_taken", 'e', {true, true, true}, 'e'},
    {"capital_e", 'E', {true, true, true}, 0},
    {"blank", ' ', signedKeys, 0},
    {"letter", 'a', signedKeys, 0},
    {"plus", '+', signedKeys, 0},
};
class Key : public testing::TestWithParam<KeyCase> {};
TEST_P(Key, FilteredAsTheBoxTakesIt) {
  const auto& p = GetParam();
  EXPECT_EQ(filterNumberKey(p.typed, p.accepted), p.passed);
}
INSTANTIATE_TEST_SUITE_P(Table, Key, testing::ValuesIn(kKeys),
                         [](const auto& i) { return std::string(i.param.name); });

}  // namespace
