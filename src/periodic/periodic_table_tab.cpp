#include "periodic/periodic_table_tab.h"

#include "periodic/periodic_layout.h"
#include "tables/builtin_tables.h"
#include "ui/pictures.h"
#include "ui/reference_lists.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <string>

namespace ionvestra::app {

namespace {

// The picture's place on the tab, in twips; its squares lie under the
// cells, so the picture is drawn from the same grid.
constexpr Twips kPicture = {735, 1800, 8010, 4095};

// One row of the value panel, in screen order: the field a value label
// shows, its caption label's number and place, the value label's place and
// its design text (hydrogen's values as first shown, which differ from
// the table's line 1 in density, VdW radius and specific heat).
struct PanelRow {
  int field;
  int captionLabel;
  int captionLeft, captionTop;
  int valueLeft, valueTop, valueWidth;
  const char* designText;
};
constexpr PanelRow kPanel[] = {
    {3, 2, 120, 705, 1455, 675, 1170, "Hydrogen"},
    {1, 3, 105, 915, 1455, 915, 495, "1"},
    {4, 4, 105, 1155, 1470, 1155, 975, "1.00794"},
    {5, 5, 105, 1380, 1470, 1395, 1185, "0.084g/L"},
    {2, 1, 105, 1605, 1470, 1620, 930, "H"},
    {6, 6, 2745, 720, 4710, 705, 1020, "-259.1"},
    {7, 7, 2745, 930, 4725, 930, 960, "-252.9"},
    {11, 11, 2745, 1155, 4725, 1155, 1110, "13.5984"},
    {10, 10, 2760, 1410, 4725, 1410, 1245, "72.8"},
    {9, 9, 2760, 1635, 4725, 1635, 2130, "1,-1"},
    {8, 8, 2760, 1860, 4740, 1875, 2010, "1s"},
    {13, 13, 2760, 2100, 4740, 2130, 1110, "2.2"},
    {14, 14, 2760, 2340, 4755, 2355, 1110, "53"},
    {15, 15, 2775, 2580, 4755, 2580, 1110, "37"},
    {16, 16, 2775, 2820, 4740, 2820, 1110, "120"},
    {17, 17, 5745, 735, 8085, 735, 1110, "14300"},
    {18, 18, 5760, 975, 8115, 960, 990, "0.558"},
    {19, 19, 5760, 1230, 8115, 1215, 975, "0.452"},
    {12, 12, 5760, 1455, 8115, 1440, 840, "1776"},
};

QColor familyColour(Family family) {
  switch (family) {
    case Family::AlkaliMetal:
      return {255, 153, 153};
    case Family::AlkalineEarthMetal:
      return {255, 214, 153};
    case Family::TransitionMetal:
      return {255, 240, 170};
    case Family::Lanthanide:
      return {255, 191, 255};
    case Family::Actinide:
      return {230, 170, 230};
    case Family::PostTransitionMetal:
      return {204, 204, 204};
    case Family::Metalloid:
      return {204, 204, 153};
    case Family::Nonmetal:
      return {170, 255, 170};
    case Family::Halogen:
      return {153, 221, 255};
    case Family::NobleGas:
      return {192, 255, 255};
    case Family::None:
      break;
  }
  return Qt::white;
}

// A square's rectangle in the picture's pixels.
QRect squareRect(int leftTwips, int topTwips) {
  return Twips{leftTwips - kPicture.left, topTwips - kPicture.top, cellWidth, cellHeight}
      .toPixels()
      .adjusted(0, 0, -1, -1);
}

}  // namespace

QPixmap periodicTablePicture(QSize size, qreal pixelRatio) {
  // The picture box's own size: its edges are rounded where it stands, so
  // it can be a pixel off the design size measured from 0.
  if (size.isEmpty()) size = Twips{0, 0, kPicture.width, kPicture.height}.toPixels().size();
  QPixmap picture = blankPicture(size, pixelRatio);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::TextAntialiasing);
  // The text is sized by the squares, so that it shrinks with them on a
  // window shrunk to fit a small screen, and keeps a tenth of the square
  // clear of its lines.
  const QRect first = squareRect(gridLeft, gridTop);
  const int margin = first.height() / 10 + 1;
  QFont numberFont = painter.font();
  numberFont.setPixelSize(std::max(4, int(std::lround(first.height() * 0.2))));
  QFont symbolFont = painter.font();
  symbolFont.setPixelSize(std::max(5, int(std::lround(first.height() * 0.28))));
  symbolFont.setBold(true);
  const int numberHeight = QFontMetrics(numberFont).height();
  const QColor border(96, 96, 96);

  // The symbols are the program's own, whatever a data.txt says: the
  // picture shows the table, the labels show the data.
  const ElementData builtIn = elementDataFromLines(builtinElementLines());
  for (int z = firstElement; z <= lastElement; ++z) {
    const ElementPlace place = elementPlace(z);
    const QRect square = squareRect(place.left, place.top);
    painter.fillRect(square, familyColour(elementFamily(z)));
    painter.setPen(border);
    painter.drawRect(square);
    painter.setPen(Qt::black);
    painter.setFont(numberFont);
    painter.drawText(square.adjusted(margin, margin, -margin, -margin),
                     Qt::AlignHCenter | Qt::AlignTop, QString::number(z));
    painter.setFont(symbolFont);
    painter.drawText(square.adjusted(margin, margin + numberHeight, -margin, -margin),
                     Qt::AlignHCenter | Qt::AlignVCenter,
                     tableText(builtIn.rows[static_cast<std::size_t>(z)][2]));
  }
  // The group-3 squares of periods 6 and 7 stay blank: their elements
  // stand in the two rows below.
  painter.setPen(border);
  for (int period = 6; period <= 7; ++period) {
    const QRect square = squareRect(gridLeft + 2 * gridPitch, gridTop + (period - 1) * gridPitch);
    painter.fillRect(square, QColor(240, 240, 240));
    painter.drawRect(square);
  }
  painter.end();
  return picture;
}

PeriodicTableTab::PeriodicTableTab(QWidget* page, const ElementData& elements)
    : QObject(page), m_elements(elements) {
  setObjectName(QStringLiteral("PeriodicTableTab"));
  // Drawn when the tab is first shown: Form4 is set up at every start.
  Image2 = makePicture(
      page, "Image2", -1, [](QSize size, qreal pixelRatio) { return periodicTablePicture(size, pixelRatio); },
      kPicture);

  // The panel was laid out for the design font, MS Sans Serif 8.25 point
  // (bold for the values); a larger desktop default would run the captions
  // into their values.
  QFont captionFont = designFont();
  QFont valueFont = captionFont;
  valueFont.setBold(true);
  for (const PanelRow& row : kPanel) {
    const QByteArray name = "Label" + QByteArray::number(row.captionLabel);
    Label* caption =
        makeLabel(page, name.constData(), {},
                  {row.captionLeft, row.captionTop, 0, row.captionLabel == 2 ? 225 : 195});
    caption->setFont(captionFont);
    // From the top, as its value is: each caption stands on its value's line.
    caption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    captionRoom[static_cast<std::size_t>(row.captionLabel)] =
        fromTwips(row.valueLeft - row.captionLeft) - 2;
    captions[static_cast<std::size_t>(row.captionLabel)] = caption;
    setCaption(row.captionLabel, QString::fromUtf8(periodicTableCaption(row.captionLabel).english));

    Label* value =
        makeLabel(page, "ElemInfo", row.field, QString::fromLatin1(row.designText),
                  {row.valueLeft, row.valueTop, row.valueWidth, row.field == 3 ? 255 : 225});
    value->setFont(valueFont);
    value->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ElemInfo[static_cast<std::size_t>(row.field)] = value;
  }

  fitCaptions();

  // The cells last, so that they lie over the picture and take its clicks.
  for (int index = 0; index < ElementData::elementCount; ++index) {
    const ElementPlace place = elementPlace(index + 1);
    Label* cell =
        makeLabel(page, "Elemento", index, {}, {place.left, place.top, cellWidth, cellHeight});
    cell->onClick = [this, index] { Elemento_Click(index); };
    Elemento[static_cast<std::size_t>(index)] = cell;
  }
}

void PeriodicTableTab::Elemento_Click(int Index) {
  if (Index < 0 || Index >= ElementData::elementCount) return;
  const auto& row = m_elements.rows.at(static_cast<std::size_t>(Index) + 1);
  for (int i = 1; i <= ElementData::fieldCount; ++i)
    ElemInfo[static_cast<std::size_t>(i)]->setText(tableText(row[static_cast<std::size_t>(i)]));
}

void PeriodicTableTab::ApplyItalianCaptions() {
  for (int n = 1; n <= ElementData::fieldCount; ++n)
    setCaption(n, QString::fromUtf8(periodicTableCaption(n).italian));
  fitCaptions();
}

void PeriodicTableTab::setCaption(int labelNumber, const QString& text) {
  captions[static_cast<std::size_t>(labelNumber)]->setText(text);
}

void PeriodicTableTab::fitCaptions() {
  // Should a caption still reach into its value, all of them are set a
  // little smaller together: a panel in mixed sizes reads as a fault.
  QFont font = designFont();
  const auto fits = [&] {
    const QFontMetrics m(font);
    for (std::size_t n = 1; n < captions.size(); ++n)
      if (captions[n] != nullptr && m.horizontalAdvance(captions[n]->text()) > captionRoom[n])
        return false;
    return true;
  };
  while (!fits() && font.pointSizeF() > 6.0) font.setPointSizeF(font.pointSizeF() - 0.25);
  for (Label* caption : captions) {
    if (caption == nullptr) continue;
    caption->setFont(font);
    caption->setAutoSizeCaption(caption->text());
  }
}

}  // namespace ionvestra::app
