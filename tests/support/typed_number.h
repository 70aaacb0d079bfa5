#pragma once
// What typing key by key may leave in a number box, worked out here on
// its own, with no call to the program's reader: the tests hold the
// program's rule against it.

#include <algorithm>
#include <cstddef>
#include <string>

namespace ionvestra::test {

// A whole number as a leading-number reader reads it to its end, written
// out by its own grammar: blanks about it, a sign, digits with at most one
// point (a comma is a typed point), an "e" and a signed power after a
// digit or after a point ("5.e-3", as it is typed, is 0.005; "4.e3" is
// 4000, as a leading-number reader and a paste read it).
inline bool readsToTheEnd(std::string text) {
  std::replace(text.begin(), text.end(), ',', '.');
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return false;
  text = text.substr(first, text.find_last_not_of(' ') - first + 1);
  std::size_t i = 0;
  const auto digits = [&] {
    const std::size_t from = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    return i - from;
  };
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  std::size_t mantissa = digits();
  if (i < text.size() && text[i] == '.') {
    ++i;
    mantissa += digits();
  }
  if (mantissa == 0) return false;
  if (i < text.size() && text[i] == 'e') {
    ++i;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    if (digits() == 0) return false;
  }
  return i == text.size();
}

// Whether typing more may still make `text` a number: it is blank, or
// some digits (or digits and a power) after it make one that reads to its
// end, by brute force over a few endings.
inline bool typingMayStand(const std::string& text) {
  if (text.find_first_not_of(' ') == std::string::npos) return true;
  for (const char* more : {"", "0", "1", "00", "000", "0000", "1e0"})
    if (readsToTheEnd(text + more)) return true;
  return false;
}

// Whether typing more where the caret may go may still make `text` a
// number: digits put in at up to two places make a text that typing more
// at its end makes one (typingMayStand), by brute force.
inline bool typingAnywhereMayStand(const std::string& text) {
  if (typingMayStand(text)) return true;
  for (std::size_t p = 0; p <= text.size(); ++p)
    for (std::size_t q = p; q <= text.size(); ++q) {
      std::string filled = text;
      filled.insert(q, "1");
      filled.insert(p, "1");
      if (typingMayStand(filled)) return true;
    }
  return false;
}

}  // namespace ionvestra::test
