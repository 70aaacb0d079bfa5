#pragma once
// The "Periodic Table" tab (tab 8, on Form4): a picture of the table with
// a transparent cell over each of the 112 element squares; a click on a
// cell shows that element's 19 fields of the element table in the value
// labels ElemInfo(1)..ElemInfo(19).
//
// The controls are placed on the strip's page itself, since their places
// are measured from the strip's corner like every other tab's.

#include "common/bilingual.h"
#include "tables/reference_tables.h"
#include "ui/controls.h"

#include <QObject>
#include <QPixmap>

#include <array>

namespace ionvestra::app {

class PeriodicTableTab final : public QObject {
  Q_OBJECT
 public:
  // `elements` is read at each click, not here: the table is loaded later
  // in the window's set-up and must outlive the tab.
  PeriodicTableTab(QWidget* page, const ElementData& elements);

  // Shows the fields of element Index + 1 (Index 0..111); an empty field
  // empties its label.
  void Elemento_Click(int Index);
  // The caption labels' Italian texts, put up once at start-up when the
  // settings say Italian. The values stay as the data gives them.
  void ApplyItalianCaptions();

  PaintedPicture* Image2 = nullptr;
  std::array<Label*, ElementData::elementCount> Elemento{};
  std::array<Label*, ElementData::fieldCount + 1> ElemInfo{};  // 1..19
  std::array<Label*, ElementData::fieldCount + 1> captions{};  // Label1..Label19

 private:
  // A caption's text; fitCaptions() then sizes the panel's captions.
  void setCaption(int labelNumber, const QString& text);
  // One font size for every caption, the largest with which each ends
  // before its value.
  void fitCaptions();

  const ElementData& m_elements;
  std::array<int, ElementData::fieldCount + 1> captionRoom{};  // pixels before the value
};

// The caption of LabelN (N = 1..19) in both languages.
[[nodiscard]] const Bilingual& periodicTableCaption(int labelNumber);

// The picture under the cells: 18 groups by 7 periods and the lanthanide
// and actinide rows, each square coloured by family with its atomic number
// above its symbol. 534 x 273 pixels at its natural size, with
// `pixelRatio` device pixels to each.
[[nodiscard]] QPixmap periodicTablePicture(QSize size = {}, qreal pixelRatio = 1);

}  // namespace ionvestra::app
