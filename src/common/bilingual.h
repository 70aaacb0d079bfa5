#pragma once
// A user-visible text in both languages. Texts live in each tab's
// *_text.cpp; the language flag picks one when the text is shown.

namespace ionvestra {

struct Bilingual {
  const char* english;
  const char* italian;
  [[nodiscard]] constexpr const char* pick(bool inEnglish) const {
    return inEnglish ? english : italian;
  }
};

}  // namespace ionvestra
