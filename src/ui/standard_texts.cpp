#include "ui/standard_texts.h"

#include <cstring>
#include <utility>

namespace ionvestra::app {

namespace {

struct Italian {
  const char* english;
  const char* italian;
};
// The edit menus of a one-line box and of a text box, as the toolkit
// words them (an "&" marks the key letter).
constexpr Italian kEditMenu[] = {
    {"&Undo", "&Annulla"},       {"&Redo", "&Ripeti"},
    {"Cu&t", "&Taglia"},         {"&Copy", "&Copia"},
    {"&Paste", "&Incolla"},      {"Delete", "Elimina"},
    {"Select All", "Seleziona tutto"},
    {"Copy &Link Location", "Copia l'indirizzo del co&llegamento"},
};

struct ButtonCaption {
  QMessageBox::StandardButton button;
  const char* english;
  const char* italian;
};
// The buttons the program's boxes use.
constexpr ButtonCaption kButtons[] = {
    {QMessageBox::Yes, "&Yes", "&Sì"},
    {QMessageBox::No, "&No", "&No"},
    {QMessageBox::Ok, "OK", "OK"},
    {QMessageBox::Cancel, "Cancel", "Annulla"},
};

bool editMenuContext(const char* context) {
  return context != nullptr &&
         (std::strcmp(context, "QLineEdit") == 0 || std::strcmp(context, "QWidgetTextControl") == 0);
}

}  // namespace

StandardTexts::StandardTexts(std::function<bool()> italian) : m_italian(std::move(italian)) {}

QString StandardTexts::translate(const char* context, const char* sourceText, const char*,
                                 int) const {
  // An empty answer leaves the toolkit's own English.
  if (!editMenuContext(context) || sourceText == nullptr || !m_italian || !m_italian()) return {};
  for (const Italian& text : kEditMenu)
    if (std::strcmp(sourceText, text.english) == 0) return QString::fromUtf8(text.italian);
  return {};
}

QString standardButtonText(QMessageBox::StandardButton button, bool italian) {
  for (const ButtonCaption& caption : kButtons)
    if (caption.button == button)
      return QString::fromUtf8(italian ? caption.italian : caption.english);
  return {};
}

}  // namespace ionvestra::app
