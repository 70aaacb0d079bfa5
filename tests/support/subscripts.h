#pragma once
// Formula text as copied from a document or a web page: digits written as
// subscripts (U+2080..U+2089).

#include <random>
#include <string>

namespace ionvestra::test {

// `text` with each of its digits written as a subscript where `rng`
// says so, one in two.
inline std::string withSubscripts(const std::string& text, std::mt19937& rng) {
  std::string out;
  for (const char c : text) {
    if (c >= '0' && c <= '9' && rng() % 2 == 0) {
      out += "\xe2\x82";  // U+2080 + digit
      out += static_cast<char>(0x80 + (c - '0'));
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace ionvestra::test
