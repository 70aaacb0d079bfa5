#pragma once
// A user-visible text in both languages. Texts live in each tab's
// *_text.cpp; the language flag picks one when the text is shown.

#include <string>

namespace ionvestra {

struct Bilingual {
  const char* english;
  const char* italian;
  [[nodiscard]] constexpr const char* pick(bool inEnglish) const {
    return inEnglish ? english : italian;
  }
};

// A text built at run time, kept for the rest of the run so that it can
// stand in a Bilingual: one copy of each text, so that a message built
// each time it is shown costs one entry, not one per showing.
[[nodiscard]] const char* keptText(std::string text);

}  // namespace ionvestra
