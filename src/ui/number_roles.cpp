#include "ui/number_roles.h"

#include "common/key_filter.h"
#include "ui/number_box.h"
#include "ui/number_reading.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QRegularExpression>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <vector>

namespace ionvestra::app {

namespace {

using enum NumberRole;
using enum UnitFrom;
using enum KeySet;

// One line a box. An array's boxes share their line. A line that names
// no keys gives its box its role's (standardKeys).
constexpr NumberBoxRole roles[] = {
    // pH Acid-Base
    {"Form1", "Text1", Mantissa, Caption, Signed, {"Text2"}},
    {"Form1", "Text2", PowerOfTen},
    {"Form1", "Text3", Mantissa, None, Unsigned, {"Text4", "Text5"}},
    {"Form1", "Text4", PowerOfTen},
    {"Form1", "Text5", PK},
    {"Form1", "Text6", Mantissa, None, Unsigned, {"Text7", "Text8"}},
    {"Form1", "Text7", PowerOfTen},
    {"Form1", "Text8", PK},
    {"Form1", "Text9", Mantissa, None, Unsigned, {"Text10", "Text11"}},
    {"Form1", "Text10", PowerOfTen},
    {"Form1", "Text11", PK},
    {"Form1", "Text12", Mantissa, None, Unsigned, {"Text13", "Text14"}},
    {"Form1", "Text13", PowerOfTen},
    {"Form1", "Text14", PK},
    // pH Hydrolysis
    {"Form1", "Text23", Mantissa, Caption, Signed, {"Text22"}},
    {"Form1", "Text22", PowerOfTen},
    {"Form1", "bas", Mantissa, None, Unsigned, {"esp", "logr"}},
    {"Form1", "esp", PowerOfTen},
    {"Form1", "logr", PK},
    // Titration
    {"Form1", "Text28", Value, Caption},
    {"Form1", "Text29", Value, Caption},
    {"Form1", "Text30", Value, Caption, Signed},
    {"Form1", "cappa", Mantissa, None, Unsigned, {"esp2", "logr2"}},
    {"Form1", "esp2", PowerOfTen},
    {"Form1", "logr2", PK},
    // Balance
    {"Form1", "max2", Value, None, Any},
    {"Form1", "RW", BalanceAmount, Caption},
    {"Form1", "Rmoli", BalanceAmount, Caption},
    {"Form1", "PW", BalanceAmount, Caption},
    {"Form1", "Pmoli", BalanceAmount, Caption},
    // The Balance tab's Calculator: each box in the unit its options give.
    {"Form2", "Text3", Value, Options, Any, {}, {"atm", "mm", "pascal", "bar", "ata", "psi"}},
    {"Form2", "Text4", Value, Options, Any, {}, {"litri", "cc", "mcubi"}, {nullptr, nullptr, "m³"}},
    {"Form2", "Text5", Value, Options, Any, {}, {"celsius", "kelvin", "fahre"}},
    {"Form2", "Text6", Value, Options, Any, {}, {"litri2", "cc2", "mcubi2"},
     {nullptr, nullptr, "m³"}},
    {"Form2", "Text7", Value, Options, Any, {}, {"molilitro", "glitro"}},
    // pH Mixture
    {"Form3", "cappa", Mantissa, None, Unsigned, {"esp2", "logr2"}},
    {"Form3", "esp2", PowerOfTen},
    {"Form3", "logr2", PK},
    {"Form3", "Text29", Value, Caption},
    {"Form3", "Text21", Value, Caption},
    // Concentration, and its dilution and mixer
    {"Form3", "PesoMolare", Value, Stated, Exponent, {}, {}, {"g/mol"}},
    {"Form3", "moles", Value, Caption},
    // The solute's mass, in the grams its caption shows: the kg and g
    // options beside the solution's mass are that box's.
    {"Form3", "mass", Value, Caption},
    {"Form3", "volum", Value, Options, Exponent, {}, {"Option1", "Option2"}},
    {"Form3", "mass2", Value, Options, Exponent, {}, {"Option3", "Option4"}},
    {"Form3", "molarity", Value, Caption},
    {"Form3", "glitro", Value, Caption},
    {"Form3", "wsuw", Value, Caption},
    {"Form3", "molality", Value, Caption},
    {"Form3", "chi", Value, Caption},
    {"Form3", "density", Value, Caption, Own},
    {"Form3", "Text3", Value, Caption},
    {"Form3", "Text4", Value, Caption},
    {"Form3", "Text5", Value, Caption},
    {"Form3", "Text6", Value, Caption},
    {"Form3", "Text7", Value, Caption},
    {"Form3", "Text8", Value, Caption},
    {"Form3", "Text9", Value, Caption, Own},
    {"Form3", "Text10", Value, Caption},
    {"Form3", "Text11", Value, Caption},
    {"Form3", "Text12", Value, Caption, Own},
    {"Form3", "Text13", Value, Caption, Own},
    {"Form3", "Text14", Value, Caption, Own},
    // Solution 2's concentration, in the unit of the kind its list shows:
    // the caption beside it that ends in a unit is the volume's.
    {"Form3", "Text15", Value, ListItem, Own, {}, {"Combo2"}, {"mol/L", "g/L", "%", "mol/kg"}},
    // Buffer
    {"Form3", "kappa", Mantissa, None, Unsigned, {"esp3", "logr3"}},
    {"Form3", "esp3", PowerOfTen},
    {"Form3", "logr3", PK},
    {"Form3", "Text23", Value, None, Unsigned},
    {"Form3", "Text24", Value, None, Unsigned},
    {"Form3", "Text25", Value, None, Unsigned},
    {"Form3", "Text26", Value, Caption},
    {"Form3", "Text30", Value, Caption},
    {"Form3", "Text31", Value, Caption},
    {"Form3", "Text32", Value, Caption},
    {"Form3", "Text33", Value, Caption},
    {"Form3", "Text34", Value, Options, Exponent, {}, {"Option5", "Option6"}},
    {"Form3", "Text35", Value, Caption, Signed},
    // "C acid", "C base": their captions name the species, and the final
    // concentrations are in mol/L as the stock ones beside them ("M").
    {"Form3", "Text36", Value, Stated, Exponent, {}, {}, {"mol/L"}},
    {"Form3", "Text37", Value, Stated, Exponent, {}, {}, {"mol/L"}},
    // The ionic strength set, in mol/L as the one worked out.
    {"Form3", "Text41", Value, Stated, Exponent, {}, {}, {"mol/L"}},
    {"Form3", "Text42", Value, Caption},
    // Solubility
    {"Form4", "kappa", Mantissa, None, Unsigned, {"esp3", "logr3"}},
    {"Form4", "esp3", PowerOfTen},
    {"Form4", "logr3", PK},
    // The ionic strength set, in mol/L as the one worked out.
    {"Form4", "Text1", Value, Stated, Signed, {}, {}, {"mol/L"}},
    {"Form4", "Text23", Value, None, Any},
    {"Form4", "Text24", Value, None, Any},
    {"Form4", "Text25", Value, None, Any},
    {"Form4", "Text41", Value, Caption, Signed},
};

// The window a box lies on, found by its name as the table gives it.
const QWidget* formOf(const QWidget* box) {
  for (const QWidget* w = box; w != nullptr; w = w->parentWidget())
    if (w->objectName().startsWith(u"Form") && (w->isWindow() || w->parentWidget() == nullptr))
      return w;
  return box->window();
}

QString windowName(const QWidget* box) {
  const QWidget* form = formOf(box);
  return form != nullptr ? form->objectName() : QString();
}

// An array box's index as its name ends with it: "(2)"; empty for another.
const QRegularExpression& arrayIndex() {
  static const QRegularExpression index(QStringLiteral("\\(\\d+\\)$"));
  return index;
}

QString baseName(const QWidget* box) {
  return box->objectName().remove(arrayIndex());
}

// The characters a power of ten is written with, beside its digits and
// signs: the "e" of "1e-5", the "^" and brackets of "10^(-5)", the signs
// of times of "×10⁻⁵" and its superscripts.
bool writesPower(int code) {
  switch (code) {
    case 'e': case 'E': case '^': case '(': case ')': case '+':
    case 0xB9: case 0xB2: case 0xB3: case 0x2070: case 0x207A: case 0x207B:
      return true;
    default:
      return isTimesSign(static_cast<char32_t>(code)) || (code >= 0x2074 && code <= 0x2079);
  }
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
    case UnitFrom::Stated:
      return QString::fromUtf8(role->optionUnits[0]);
    case UnitFrom::ListItem: {
      const auto* list =
          box->window()->findChild<const QComboBox*>(QLatin1String(role->options[0]));
      const int item = list != nullptr ? list->currentIndex() : -1;
      if (item < 0 || item >= static_cast<int>(std::size(role->optionUnits)) ||
          role->optionUnits[item] == nullptr)
        return {};
      return QString::fromUtf8(role->optionUnits[item]);
    }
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

int filterKey(KeySet keys, int code) {
  code = plainTypedKey(code);
  switch (keys) {
    case KeySet::Power:
      return writesPower(code) ? code : filterNumberKey(code, signedKeys);
    case KeySet::Unsigned:
      return filterNumberKey(code, mantissaKeys);
    case KeySet::Signed:
      return filterNumberKey(code, signedKeys);
    case KeySet::Exponent:
      return filterNumberKey(code, exponentKeys);
    case KeySet::Any:
    case KeySet::Own:
      break;
  }
  return code;
}

void installRoleKeys(TextBox* box, std::function<int(int)> ownKeys) {
  const auto role = roleOf(box);
  const KeySet keys = role ? role->keys : KeySet::Any;
  // A tab's own filter meets the plain character, as its rule knows it:
  // "−5" typed is "-5" to it, as pasted.
  if (keys == KeySet::Own && ownKeys)
    box->onKeyPress = [own = std::move(ownKeys)](int code) { return own(plainTypedKey(code)); };
  else
    box->onKeyPress = [keys](int code) { return filterKey(keys, code); };
}

RowPartnerBoxes rowPartnersOf(const TextBox* mantissa) {
  const auto role = roleOf(mantissa);
  if (!role) return {};
  const QString at = arrayIndex().match(mantissa->objectName()).captured();
  const auto partner = [&](const char* name) -> TextBox* {
    if (name == nullptr) return nullptr;
    const QWidget* form = formOf(mantissa);
    return form != nullptr ? form->findChild<TextBox*>(QLatin1String(name) + at) : nullptr;
  };
  return {partner(role->row.power), partner(role->row.pK)};
}

QString unitBeside(const QWidget* box) {
  const QWidget* parent = box->parentWidget();
  if (parent == nullptr) return {};
  const QRect place = box->geometry();
  const int middle = place.center().y();
  QString unit;
  int nearest = std::numeric_limits<int>::max();
  for (const QLabel* label : parent->findChildren<const QLabel*>(Qt::FindDirectChildrenOnly)) {
    const QRect caption = label->geometry();
    if (label->isHidden() || middle < caption.top() || middle > caption.bottom() ||
        caption.right() <= place.right())
      continue;
    const QString last = unitInCaption(label->text());
    if (last.isEmpty()) continue;
    const int gap = std::max(0, caption.left() - place.right());
    if (gap < nearest) {
      nearest = gap;
      unit = last;
    }
  }
  if (!unit.isEmpty()) return unit;
  // A column of boxes under a heading that gives each its unit in
  // brackets, "(formula)   (g/mol)   (g)   (mol)": the one over the box is
  // the bracket that stands as many columns along as the box.
  const QLabel* heading = nullptr;
  for (const QLabel* label : parent->findChildren<const QLabel*>(Qt::FindDirectChildrenOnly)) {
    const QRect caption = label->geometry();
    if (label->isHidden() || caption.bottom() > place.top() ||
        place.center().x() < caption.left() || place.center().x() > caption.right() ||
        !label->text().contains(u'('))
      continue;
    if (heading == nullptr || caption.bottom() > heading->geometry().bottom()) heading = label;
  }
  if (heading == nullptr) return {};
  std::vector<int> columns;
  for (const QLineEdit* other : parent->findChildren<const QLineEdit*>(Qt::FindDirectChildrenOnly)) {
    const QRect g = other->geometry();
    if (!other->isHidden() && std::abs(g.center().y() - middle) <= place.height() / 2 &&
        g.center().x() >= heading->geometry().left() && g.center().x() <= heading->geometry().right())
      columns.push_back(g.center().x());
  }
  std::sort(columns.begin(), columns.end());
  const auto column = std::find(columns.begin(), columns.end(), place.center().x()) - columns.begin();
  return unitInBrackets(heading->text(), column);
}

}  // namespace ionvestra::app
