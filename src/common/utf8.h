#pragma once
// One reading of UTF-8 and of white space for every text the program takes
// from outside (pasted numbers, data-file lines), so a character counts as
// the same thing wherever it arrives.

#include <cstddef>
#include <string>
#include <string_view>

namespace ionvestra {

// What nextUtf8 gives where the bytes at hand are no UTF-8.
inline constexpr char32_t notUtf8 = 0xFFFFFFFF;

// The character of `text` at `at`, moving `at` past it; notUtf8, with `at`
// left where it was, where the bytes there are no UTF-8 (a stray or
// missing continuation byte, an overlong form, a surrogate, a value past
// U+10FFFF).
[[nodiscard]] inline char32_t nextUtf8(std::string_view text, std::size_t& at) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) {
    ++at;
    return lead;
  }
  std::size_t extra = 0;
  char32_t cp = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    extra = 1;
    cp = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    extra = 2;
    cp = lead & 0x0Fu;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    extra = 3;
    cp = lead & 0x07u;
  } else {
    return notUtf8;
  }
  if (at + extra >= text.size()) return notUtf8;
  for (std::size_t k = 1; k <= extra; ++k) {
    const unsigned char b = byte(at + k);
    if ((b & 0xC0u) != 0x80u) return notUtf8;
    cp = (cp << 6) | (b & 0x3Fu);
  }
  static constexpr char32_t least[] = {0, 0x80, 0x800, 0x10000};
  if (cp < least[extra] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return notUtf8;
  at += extra + 1;
  return cp;
}

// White space of every kind: blanks, tabs, line and page breaks, and the
// typeset spaces (no-break, figure, thin, narrow no-break, ideographic...).
[[nodiscard]] constexpr bool isWhiteSpace(char32_t c) {
  return c == U' ' || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
         c == 0x205F || c == 0x3000;
}

// A text as a message quotes it: whole up to `longest` characters, else
// its first `longest` and an ellipsis, so that a pasted 100 kB formula or
// number costs the message box no more than a short one. A byte that is no
// UTF-8 counts as one character and is never split from its neighbours.
inline constexpr std::size_t longestQuoted = 40;
[[nodiscard]] inline std::string quotedShort(std::string_view text,
                                             std::size_t longest = longestQuoted) {
  std::size_t at = 0;
  for (std::size_t n = 0; n < longest; ++n) {
    if (at == text.size()) return std::string(text);
    if (nextUtf8(text, at) == notUtf8) ++at;
  }
  if (at == text.size()) return std::string(text);
  return std::string(text.substr(0, at)) + "\u2026";
}

}  // namespace ionvestra
