#include "formula/species_boxes.h"

#include <QFont>
#include <QFontMetrics>
#include <QPalette>
#include <cmath>

#include "formula/formula_analysis.h"
#include "formula/formula_text.h"

namespace ionvestra::formula {

namespace {

using app::Twips;

const QColor kStaleRed(255, 0, 0);

// "Courier New" as the program was drawn with, or the stand-in that
// designFixedFont chooses: fixed-pitch, so the subscripts still stand
// under their own characters.
QFont formulaFont() { return app::designFixedFont(8.25); }

QFont coefficientFont() {
  QFont f = app::designFont();
  f.setBold(true);
  return f;
}

void setTextColour(QWidget* w, const QColor& colour) {
  QPalette p = w->palette();
  p.setColor(QPalette::WindowText, colour);
  w->setPalette(p);
}

int pixels(float twips) {
  return app::fromTwips(static_cast<int>(std::lround(twips)));
}

}  // namespace

SpeciesBoxes::SpeciesBoxes(QWidget* page) : QObject(page) {
  Frame12 = app::makeFrame(page, "Frame12", QString::fromUtf8(text::frameReactants.english),
                           {60, 780, frameWidth, frameHeight});
  Frame13 = app::makeFrame(page, "Frame13", QString::fromUtf8(text::frameProducts.english),
                           {4710, 780, frameWidth, frameHeight});

  for (int i = 0; i < 8; ++i) {
    const int top = rowTop + rowStep * i;
    const std::size_t u = static_cast<std::size_t>(i);
    const std::string rName = "R" + std::to_string(i + 1);
    const std::string pName = "P" + std::to_string(i + 1);
    Rbox[u] = app::makeBox(Frame12, rName.c_str(), {formulaLeft, top, formulaWidth, rowHeight});
    Pbox[u] = app::makeBox(Frame13, pName.c_str(), {formulaLeft, top, formulaWidth, rowHeight});
    Rpm[u] = app::makeBox(Frame12, "Rpm", i, {massLeft, top, massWidth, rowHeight});
    Ppm[u] = app::makeBox(Frame13, "Ppm", i, {massLeft, top, massWidth, rowHeight});
    Rpm[u]->setReadOnly(true);
    Ppm[u]->setReadOnly(true);
  }

  for (int k = 0; k < speciesSlots; ++k) {
    app::TextBox* box = speciesBox(k);
    connect(box, &QLineEdit::textChanged, this, [this, k] { SpeciesBox_Change(k); });
    box->onKeyUp = [this, k](int, Qt::KeyboardModifiers) { SpeciesBox_KeyUp(k); };
    // A formula pasted, dropped or undone releases no key in the box: the
    // moles would stay those of the formula before.
    box->onEdit = [this, k] { SpeciesBox_KeyUp(k); };
    box->takeLongPastesWhole();
  }

  const QFont formula = formulaFont();
  const QFont coefficient = coefficientFont();
  for (int k = 0; k < speciesSlots; ++k) {
    const std::size_t u = static_cast<std::size_t>(k);
    CR[u] = app::makeLabel(page, "CR", k, {}, {0, 0, 0, 0});
    R[u] = app::makeLabel(page, "R", k, {}, {0, 0, 0, 0});
    Rindice[u] = app::makeLabel(page, "Rindice", k, {}, {0, 0, 0, 0});
    CR[u]->setFont(coefficient);
    R[u]->setFont(formula);
    Rindice[u]->setFont(formula);
    setTextColour(CR[u], kStaleRed);
    for (app::Label* l : {CR[u], R[u], Rindice[u]}) {
      l->setAttribute(Qt::WA_TranslucentBackground);
      l->resize(0, QFontMetrics(l->font()).height());
    }
  }
  // The line starts empty: every label of width 0 at its design place.
  placeLabels();
}

app::TextBox* SpeciesBoxes::speciesBox(int slot) const {
  return slot < 8 ? Rbox.at(static_cast<std::size_t>(slot))
                  : Pbox.at(static_cast<std::size_t>(slot - 8));
}

app::TextBox* SpeciesBoxes::molarMassBox(int slot) const {
  return slot < 8 ? Rpm.at(static_cast<std::size_t>(slot))
                  : Ppm.at(static_cast<std::size_t>(slot - 8));
}

void SpeciesBoxes::SpeciesBox_Change(int slot) {
  if (slot < 0 || slot >= speciesSlots) return;
  const std::size_t k = static_cast<std::size_t>(slot);
  app::TextBox* box = speciesBox(slot);

  // A lone digit is no formula: empty the box, whose nested run leaves the
  // slot empty; this run then goes on with the empty text.
  if (isSingleDigit(box->text().toStdString())) box->setText(QString());

  for (app::Label* label : CR) setTextColour(label, kStaleRed);

  const QString formulaText = box->text();
  const FormulaAnalysis rec = AnalyzeFormula(formulaText.toStdString(), true);
  atomLists[k] = rec.atomList;
  ShowSpeciesLabels(slot, QString::fromStdString(rec.symbolLine),
                    QString::fromStdString(rec.subscriptLine), formulaText);
  // Every handler runs the full layout, wrap test included, so that no
  // species is left running past the line's right edge.
  LayoutReactionLine(m_line);
  placeLabels();

  app::TextBox* massBox = molarMassBox(slot);
  // Fifteen digits ("14026499986.9814", "1.40265000000004E+15") are wider
  // than the box at the page's size: they read whole at a smaller one.
  massBox->setTextWhole(QString::fromStdString(rec.molarMassText));
  massBox->setCursorPosition(0);
  SpeciesMolarMass[k] = rec.molarMass;
}

void SpeciesBoxes::SpeciesBox_KeyUp(int slot) {
  if (onSpeciesKeyUp) onSpeciesKeyUp(slot);
}

void SpeciesBoxes::ShowSpeciesLabels(int k, const QString& symbolLine, const QString& subscriptLine,
                                     const QString& formulaText) {
  const std::size_t u = static_cast<std::size_t>(k);
  SpeciesLabels& slot = m_line[u];
  setCaption(R[u], slot.R, symbolLine);
  setCaption(Rindice[u], slot.Rindice, subscriptLine);
  setCoefficient(k, QString::fromUtf8(placeholderCaption(k).data(),
                                      static_cast<qsizetype>(placeholderCaption(k).size())));
  slot.R.left = slot.CR.left + slot.CR.width;
  slot.Rindice.left = slot.CR.left + slot.CR.width;
  if (formulaText.isEmpty()) {
    setCoefficient(k, QString());
    molarMassBox(k)->setText(QString());
    setWidthZero(CR[u], slot.CR);
    setWidthZero(Rindice[u], slot.Rindice);
    setWidthZero(R[u], slot.R);
  }
  placeLabels();
}

void SpeciesBoxes::setCoefficient(int slot, const QString& caption) {
  if (slot < 0 || slot >= speciesSlots) return;
  const std::size_t u = static_cast<std::size_t>(slot);
  const bool changed = CR[u]->text() != caption;
  setCaption(CR[u], m_line[u].CR, caption);
  // A pixel of blank after it: a bold coefficient would touch its
  // formula's first letter.
  if (!caption.isEmpty()) {
    CR[u]->resize(CR[u]->width() + 1, CR[u]->height());
    m_line[u].CR.width = static_cast<float>(app::toTwips(CR[u]->width()));
  }
  if (changed) CR_Change(slot);
}

void SpeciesBoxes::setCoefficientColour(int slot, const QColor& colour) {
  if (slot < 0 || slot >= speciesSlots) return;
  setTextColour(CR[static_cast<std::size_t>(slot)], colour);
}

void SpeciesBoxes::CR_Change(int /*index*/) {
  LayoutReactionLine(m_line);
  placeLabels();
}

void SpeciesBoxes::setCaption(app::Label* label, LabelBox& box, const QString& caption) {
  label->setAutoSizeCaption(caption);
  box.width = static_cast<float>(app::toTwips(label->width()));
}

void SpeciesBoxes::setWidthZero(app::Label* label, LabelBox& box) {
  label->resize(0, label->height());
  box.width = 0;
}

void SpeciesBoxes::placeLabels() {
  for (int k = 0; k < speciesSlots; ++k) {
    const std::size_t u = static_cast<std::size_t>(k);
    CR[u]->move(pixels(m_line[u].CR.left), pixels(m_line[u].CR.top));
    R[u]->move(pixels(m_line[u].R.left), pixels(m_line[u].R.top));
    Rindice[u]->move(pixels(m_line[u].Rindice.left), pixels(m_line[u].Rindice.top));
  }
}

void SpeciesBoxes::ApplyItalianCaptions() {
  Frame12->setTitle(QString::fromUtf8(text::frameReactants.italian));
  Frame13->setTitle(QString::fromUtf8(text::frameProducts.italian));
}

}  // namespace ionvestra::formula
