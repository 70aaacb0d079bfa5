#pragma once
// The texts the toolkit writes by itself, such as the edit menu a box
// opens on a right click, in the program's language: the toolkit knows
// only English, and an Italian user would meet "Paste" beside "Calcola".

#include <QMessageBox>
#include <QTranslator>

#include <functional>

namespace ionvestra::app {

class StandardTexts final : public QTranslator {
 public:
  // `italian` tells, each time a menu is built, whether the program is in
  // Italian; the language can change while the program runs.
  explicit StandardTexts(std::function<bool()> italian);

  [[nodiscard]] bool isEmpty() const override { return false; }
  [[nodiscard]] QString translate(const char* context, const char* sourceText,
                                  const char* disambiguation = nullptr,
                                  int n = -1) const override;

 private:
  std::function<bool()> m_italian;
};

// The caption of a standard button of the program's message and input
// boxes ("&Yes", "OK", "Cancel"; Italian "&Sì", "OK", "Annulla"), an "&"
// before its key letter. Set on each box as it opens rather than left to
// the toolkit, whose platform themes word some buttons in their own way.
[[nodiscard]] QString standardButtonText(QMessageBox::StandardButton button, bool italian);

}  // namespace ionvestra::app
