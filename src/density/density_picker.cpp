#include "density/density_picker.h"

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QStringList>
#include <QWidget>

#include "common/number_text.h"
#include "density/density_text.h"
#include "formula/formula_analysis.h"
#include "ui/boxes.h"
#include "ui/controls.h"
#include "ui/tab_host.h"

namespace ionvestra::density {

namespace {

using app::qs;

const QColor kBlack(0, 0, 0);  // palette 0: a tabled or interpolated density
const QColor kRed(255, 0, 0);  // palette 12: a density past the table

void setShown(QWidget* w, bool shown) {
  if (w != nullptr) w->setVisible(shown);
}

// Where the picker stands: right of the density box on the density frame's
// top row, or the page's corner when the frame is not there.
// Wide enough for its longest solute, below the frame's line.
constexpr int kPickerHeight = 285;  // twips
constexpr int kPickerWidth = 2460;  // twips
constexpr int kPickerTop = 225;     // twips
constexpr int kMargin = 120;        // twips
constexpr app::Twips kOnPage{120, 5040, 2895, kPickerHeight};

}  // namespace

DensityPicker::DensityPicker(QWidget* page, app::TabHost& program)
    : QObject(page), m_page(page), m_program(program) {
  DensityDbase = app::makeList(page, "DensityDbase", kOnPage);
  DensityDbase->makeEditable();  // typing is allowed; nothing reads it
  DensityDbase->setMaxVisibleItems(20);
  DensityDbase->setShownText(qs(text::densityDatabase.english));
  DensityDbase->onClick = [this] { DensityDbase_Click(); };
  placePicker();
}

template <typename T>
T* DensityPicker::find(const char* name) const {
  return m_page->findChild<T*>(QString::fromLatin1(name));
}

void DensityPicker::placePicker() {
  auto* frame = find<QGroupBox>("Frame4");
  if (frame == nullptr || DensityDbase->parentWidget() == frame) return;
  const app::Twips box = app::twipsOf(frame);
  DensityDbase->setParent(frame);
  DensityDbase->setGeometry(
      app::Twips{box.width - kPickerWidth - kMargin, kPickerTop, kPickerWidth, kPickerHeight}
          .toPixels());
  DensityDbase->show();
}

void DensityPicker::Form_Load() {
  // The frame may have been built after this picker.
  placePicker();
  m_grids = builtinDensityGrids();
  fillUnitLists();
  QStringList names;
  names.reserve(kRecordCount + 1);
  names.push_back(qs(text::densityDatabase.english));
  for (const auto& item : soluteItems()) names.push_back(qs(item.name));
  DensityDbase->addItemsQuietly(names);
  markSolutesWithoutTables();
  if (auto* check = find<QCheckBox>("Check1")) check->installEventFilter(this);
}

// A solute whose formula's molar mass finds no tables is greyed: picking it
// still writes its formula, but no density will be evaluated for it.
void DensityPicker::markSolutesWithoutTables() {
  const auto items = soluteItems();
  for (std::size_t i = 0; i < items.size(); ++i) {
    const auto molarMass = formula::AnalyzeFormula(items[i].formula, false).molarMassText;
    if (findRecord(m_grids, molarMassKey(molarMass)) == 0)
      DensityDbase->setItemData(static_cast<int>(i) + 1, QColor(128, 128, 128), Qt::ForegroundRole);
  }
}

void DensityPicker::fillUnitLists() {
  struct UnitList {
    const char* name;
    const char* const* items;
  };
  const UnitList lists[] = {{"Combo1", text::concentrationKinds},
                            {"Combo2", text::concentrationUnits},
                            {"Combo3", text::concentrationUnits}};
  for (const auto& list : lists) {
    auto* combo = find<QComboBox>(list.name);
    // A list that is missing, or already filled by its own panel, is left
    // alone: items must not be doubled.
    if (combo == nullptr || combo->count() > 0) continue;
    QStringList items;
    for (int i = 0; i < 5; ++i) items.push_back(qs(list.items[i]));
    if (auto* own = qobject_cast<app::ListBox*>(combo)) {
      own->addItemsQuietly(items);
      own->setListIndex(0);  // runs the list's Click, as selecting does
    } else {
      combo->addItems(items);
      combo->setCurrentIndex(0);
    }
  }
}

void DensityPicker::ApplyItalianCaptions() {
  DensityDbase->setShownText(qs(text::densityDatabase.italian));
}

void DensityPicker::DensityDbase_Click() {
  const std::string_view formula = soluteFormula(DensityDbase->listIndex());
  if (formula.empty()) return;
  if (auto* box = find<QLineEdit>("Text1"))
    box->setText(QString::fromUtf8(formula.data(), static_cast<qsizetype>(formula.size())));
}

bool DensityPicker::writeSolutionDensity(const DensityQuery& query, const DensityResult& result,
                                         double& member) {
  auto* box = find<QLineEdit>("density");
  setShown(find<QLabel>("Label15"), false);
  setShown(find<QLabel>("Label16"), false);
  app::setForeColour(box, kBlack);
  // No density at this concentration: the solution's own fallback takes
  // over. The solution's 0 is a concentration not given, not one of 0: the
  // density (perhaps typed) stays until there is one to evaluate.
  if (query.concentration != 0 && withoutDensity(m_grids, result, query.molarMassText))
    member = 0;
  if (!writeDensity(result, member, "density")) return false;
  if (result.status == DensityStatus::Interpolated) {
    app::setForeColour(box, kBlack);
    if (auto* maxBox = find<QLineEdit>("Text2"))
      maxBox->setText(
          app::fromStd(formatGeneral(result.maxTabledWw, app::regionalDecimalSeparator())));
  } else {
    app::setForeColour(box, kRed);
    setShown(find<QLabel>(result.status == DensityStatus::Extrapolated ? "Label15" : "Label16"),
             true);
  }
  return true;
}

bool DensityPicker::writeDensity(const DensityResult& result, double& member, const char* boxName) {
  if (!result.changed()) return false;
  member = result.density;
  if (auto* box = find<QLineEdit>(boxName)) box->setText(app::fromStd(result.text));
  return true;
}

void DensityPicker::Check1_GotFocus() {
  auto* check = find<QCheckBox>("Check1");
  if (check == nullptr || !check->isChecked()) return;
  if (auto* maxBox = find<QLineEdit>("Text2")) maxBox->clear();
}

bool DensityPicker::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn && watched->objectName() == QLatin1String("Check1"))
    Check1_GotFocus();
  return QObject::eventFilter(watched, event);
}

}  // namespace ionvestra::density
