#include "ui/number_roles.h"

#include "ui/boxes.h"

#include <QAbstractButton>
#include <QRegularExpression>
#include <QWidget>

#include <algorithm>
#include <iterator>

namespace ionvestra::app {

namespace {

using enum NumberRole;
using enum UnitFrom;

// One line a box. An array's boxes share their line.
constexpr NumberBoxRole roles[] = {
    // pH Acid-Base
    {"Form1", "Text1", Mantissa, Caption},
    {"Form1", "Text2", PowerOfTen},
    {"Form1", "Text3", Mantissa},
    {"Form1", "Text4", PowerOfTen},
    {"Form1", "Text5", PK},
    {"Form1", "Text6", Mantissa},
    {"Form1", "Text7", PowerOfTen},
    {"Form1", "Text8", PK},
    {"Form1", "Text9", Mantissa},
    {"Form1", "Text10", PowerOfTen},
    {"Form1", "Text11", PK},
    {"Form1", "Text12", Mantissa},
    {"Form1", "Text13", PowerOfTen},
    {"Form1", "Text14", PK},
    // pH Hydrolysis
    {"Form1", "Text23", Mantissa, Caption},
    {"Form1", "Text22", PowerOfTen},
    {"Form1", "bas", Mantissa},
    {"Form1", "esp", PowerOfTen},
    {"Form1", "logr", PK},
    // Titration
    {"Form1", "Text28", Value, Caption},
    {"Form1", "Text29", Value, Caption},
    {"Form1", "Text30", Value, Caption},
    {"Form1", "cappa", Mantissa},
    {"Form1", "esp2", PowerOfTen},
    {"Form1", "logr2", PK},
    // Balance
    {"Form1", "max2", Value},
    {"Form1", "RW", BalanceAmount, Caption},
    {"Form1", "Rmoli", BalanceAmount, Caption},
    {"Form1", "PW", BalanceAmount, Caption},
    {"Form1", "Pmoli", BalanceAmount, Caption},
    // The Balance tab's Calculator: each box in the unit its options give.
    {"Form2", "Text3", Value, Options, {"atm", "mm", "pascal", "bar", "ata", "psi"}},
    {"Form2", "Text4", Value, Options, {"litri", "cc", "mcubi"}, {nullptr, nullptr, "m³"}},
    {"Form2", "Text5", Value, Options, {"celsius", "kelvin", "fahre"}},
    {"Form2", "Text6", Value, Options, {"litri2", "cc2", "mcubi2"}, {nullptr, nullptr, "m³"}},
    {"Form2", "Text7", Value, Options, {"molilitro", "glitro"}},
    // pH Mixture
    {"Form3", "cappa", Mantissa},
    {"Form3", "esp2", PowerOfTen},
    {"Form3", "logr2", PK},
    {"Form3", "Text29", Value, Caption},
    {"Form3", "Text21", Value, Caption},
    // Concentration, and its dilution and mixer
    {"Form3", "PesoMolare", Value, Caption},
    {"Form3", "moles", Value, Caption},
    {"Form3", "mass", Value, Options, {"Option3", "Option4"}},
    {"Form3", "volum", Value, Options, {"Option1", "Option2"}},
    {"Form3", "mass2", Value, Options, {"Option3", "Option4"}},
    {"Form3", "molarity", Value, Caption},
    {"Form3", "glitro", Value, Caption},
    {"Form3", "wsuw", Value, Caption},
    {"Form3", "molality", Value, Caption},
    {"Form3", "chi", Value, Caption},
    {"Form3", "density", Value, Caption},
    {"Form3", "Text3", Value, Caption},
    {"Form3", "Text4", Value, Caption},
    {"Form3", "Text5", Value, Caption},
    {"Form3", "Text6", Value, Caption},
    {"Form3", "Text7", Value, Caption},
    {"Form3", "Text8", Value, Caption},
    {"Form3", "Text9", Value, Caption},
    {"Form3", "Text10", Value, Caption},
    {"Form3", "Text11", Value, Caption},
    {"Form3", "Text12", Value, Caption},
    {"Form3", "Text13", Value, Caption},
    {"Form3", "Text14", Value, Caption},
    {"Form3", "Text15", Value, Caption},
    // Buffer
    {"Form3", "kappa", Mantissa},
    {"Form3", "esp3", PowerOfTen},
    {"Form3", "logr3", PK},
    {"Form3", "Text23", Value},
    {"Form3", "Text24", Value},
    {"Form3", "Text25", Value},
    {"Form3", "Text26", Value, Caption},
    {"Form3", "Text30", Value, Caption},
    {"Form3", "Text31", Value, Caption},
    {"Form3", "Text32", Value, Caption},
    {"Form3", "Text33", Value, Caption},
    {"Form3", "Text34", Value, Options, {"Option5", "Option6"}},
    {"Form3", "Text35", Value, Caption},
    {"Form3", "Text36", Value, Caption},
    {"Form3", "Text37", Value, Caption},
    {"Form3", "Text41", Value, Caption},
    {"Form3", "Text42", Value, Caption},
    // Solubility
    {"Form4", "kappa", Mantissa},
    {"Form4", "esp3", PowerOfTen},
    {"Form4", "logr3", PK},
    {"Form4", "Text1", Value, Caption},
    {"Form4", "Text23", Value},
    {"Form4", "Text24", Value},
    {"Form4", "Text25", Value},
    {"Form4", "Text41", Value, Caption},
};

QString windowName(const QWidget* box) {
  for (const QWidget* w = box; w != nullptr; w = w->parentWidget())
    if (w->objectName().startsWith(u"Form") && (w->isWindow() || w->parentWidget() == nullptr))
      return w->objectName();
  const QWidget* top = box->window();
  return top != nullptr ? top->objectName() : QString();
}

QString baseName(const QWidget* box) {
  static const QRegularExpression index(QStringLiteral("\\(\\d+\\)$"));
  return box->objectName().remove(index);
}

}  // namespace

std::span<const NumberBoxRole> numberBoxRoles() { return roles; }

std::optional<NumberBoxRole> roleOf(const QWidget* box) {
  if (box == nullptr) return std::nullopt;
  const QString window = windowName(box);
  const QString name = baseName(box);
  const auto found = std::find_if(std::begin(roles), std::end(roles), [&](const NumberBoxRole& r) {
    return window == QLatin1String(r.window) && name == QLatin1String(r.box);
  });
  if (found == std::end(roles)) return std::nullopt;
  return *found;
}

QString unitOf(const QWidget* box) {
  const auto role = roleOf(box);
  if (!role) return unitBeside(box);
  switch (role->unit) {
    case UnitFrom::None:
      return {};
    case UnitFrom::Caption:
      return unitBeside(box);
    case UnitFrom::Options:
      break;
  }
  const QWidget* window = box->window();
  for (std::size_t i = 0; i < std::size(role->options) && role->options[i] != nullptr; ++i) {
    const auto* option =
        window->findChild<const QAbstractButton*>(QLatin1String(role->options[i]));
    if (option == nullptr || !option->isChecked()) continue;
    if (role->optionUnits[i] != nullptr) return QString::fromUtf8(role->optionUnits[i]);
    return option->text().section(u' ', 0, 0, QString::SectionSkipEmpty);
  }
  return unitBeside(box);
}

}  // namespace ionvestra::app
