#pragma once
// ASCII character classes of formula text. Not <cctype>: its answers
// follow the C locale, and a formula must read the same everywhere.

namespace ionvestra::formula {

constexpr bool isUpper(char c) { return c >= 'A' && c <= 'Z'; }
constexpr bool isLower(char c) { return c >= 'a' && c <= 'z'; }
constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace ionvestra::formula
