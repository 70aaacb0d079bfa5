#include "mixture/mixture_tab.h"

#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <vector>

#include "common/constant_entry.h"
#include "common/number_text.h"
#include "mixture/mixture_text.h"
#include "tables/reference_tables.h"
#include "ui/boxes.h"
#include "ui/captions.h"
#include "ui/pictures.h"
#include "ui/tab_host.h"

namespace ionvestra::mixture {

namespace {

using app::qs;
using app::textOf;
using app::writeIfChanged;

using app::Twips;

app::TextBox* lockedBox(QWidget* parent, const char* name, int index, const Twips& where) {
  auto* box = app::makeBox(parent, name, index, where);
  box->setReadOnly(true);
  return box;
}

}  // namespace

MixtureTab::MixtureTab(QWidget* page, app::TabHost& program) : QObject(page), m_program(program) {
  setObjectName(QStringLiteral("MixtureTab"));
  c.Frame19 = app::makeFrame(page, "Frame19", qs(text::frame19.english), {60, 690, 4500, 2400});
  c.Frame20 = app::makeFrame(page, "Frame20", qs(text::frame20.english), {4620, 690, 4500, 2400});
  c.Frame21 = app::makeFrame(page, "Frame21", qs(text::frame21.english), {60, 3135, 9060, 2760});

  c.Acido1 = app::makeOption(c.Frame19, "Acido1", qs(text::acid.english), {120, 255, 855, 255});
  c.Base1 = app::makeOption(c.Frame19, "Base1", qs(text::base), {1020, 255, 855, 255});
  c.selAcido = app::makeList(c.Frame19, "selAcido", {1980, 225, 2400, 315});
  c.selBase = app::makeList(c.Frame19, "selBase", {1980, 225, 2400, 315});
  c.selAcido2 = app::makeList(c.Frame20, "selAcido2", {1980, 225, 2400, 315});
  c.selBase2 = app::makeList(c.Frame20, "selBase2", {1980, 225, 2400, 315});
  for (app::ListBox* list : {c.selAcido, c.selBase, c.selAcido2, c.selBase2}) list->makeEditable();
  c.selAcido->setShownText(qs(text::selectAcid.english));
  c.selAcido2->setShownText(qs(text::selectAcid.english));
  c.selBase->setShownText(qs(text::selectBase.english));
  c.selBase2->setShownText(qs(text::selectBase.english));
  c.selBase->hide();
  c.selBase2->hide();

  static constexpr const char* side1Clears[4] = {"Command15", "Command16", "Command17",
                                                 "Command18"};
  static constexpr const char* side2Clears[4] = {"Command19", "Command20", "Command21",
                                                 "Command22"};
  c.Text29 = app::makeBox(c.Frame19, "Text29", {600, 630, 1095, 285});
  c.Text21 = app::makeBox(c.Frame20, "Text21", {600, 630, 1095, 285});
  for (app::Frame* frame : {c.Frame19, c.Frame20}) {
    app::makeLabel(frame, "concentrationLabel", QStringLiteral("C ="), {120, 660, 465, 255});
    app::makeLabel(frame, "concentrationUnit", qs(text::molPerLitre), {1770, 660, 615, 255});
  }
  buildSide(c.Frame19, 5, side1Clears);
  buildSide(c.Frame20, 1, side2Clears);
  buildResults();

  // A sheet over both sides, hidden until the help picture is clicked;
  // down to their frames' foot: shorter, the foot peeked out below it.
  c.Text22 = app::makeHelpBox(page, "Text22", {60, 690, 9060, 2400});
  c.Text22->setLineWrapMode(QTextEdit::WidgetWidth);
  c.Text22->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  c.Text22->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

  connectHandlers();
  c.Acido1->setChecked(true);  // at start: two acids; no handler runs
}

void MixtureTab::buildSide(app::Frame* frame, int firstRow, const char* const clearNames[4]) {
  for (int k = 0; k < 4; ++k) {
    const int top = 1020 + 330 * k;
    const QString digit = QString::number(k + 1);
    app::makeLabel(frame, "kLabel", firstRow + k,
                   QStringLiteral("K") + digit + QStringLiteral(" ="), {120, top + 30, 465, 255});
    app::makeLabel(frame, "times10", firstRow + k, qs(text::times10), {1335, top + 30, 360, 255});
    app::makeLabel(frame, "pkLabel", firstRow + k,
                   QStringLiteral("pK") + digit + QStringLiteral(" ="), {2280, top + 30, 555, 255});
    ConstantRow& row = c.rows[static_cast<std::size_t>(firstRow + k)];
    row.cappa = app::makeBox(frame, "cappa", firstRow + k, {600, top, 675, 285});
    // Set higher than the mantissa so that it reads as an exponent.
    row.esp2 = app::makeBox(frame, "esp2", firstRow + k, {1710, top - 90, 465, 285});
    app::fitPowerBox(row.esp2);
    row.logr2 = app::makeBox(frame, "logr2", firstRow + k, {2850, top, 735, 285});
    row.clear = app::makeButton(frame, clearNames[k], qs(text::clearRow), {3690, top, 375, 255});
  }
}

void MixtureTab::buildResults() {
  c.Command12 =
      app::makeButton(c.Frame21, "Command12", qs(text::calculate.english), {120, 300, 1215, 615});
  c.Command12->setIcon(app::calculateIcon());
  c.Command2 =
      app::makeButton(c.Frame21, "Command2", qs(text::clearAll.english), {120, 960, 1215, 315});
  c.Image12 = app::makePicture(c.Frame21, "Image12", -1, app::helpPicture, {1035, 1350, 300, 300});
  app::makeLabel(c.Frame21, "hydrogenLabel", qs(text::hydrogenLabel), {120, 1680, 1215, 255});
  c.Text28 = lockedBox(c.Frame21, "Text28", -1, {120, 1920, 1215, 285});
  app::makeLabel(c.Frame21, "pHLabel", qs(text::pHLabel), {120, 2220, 1215, 255});
  c.Text27 = lockedBox(c.Frame21, "Text27", -1, {120, 2430, 1215, 270});

  static constexpr const char* captionNames[5] = {"Label43", "Label39", "Label40", "Label41",
                                                  "Label42"};
  for (int j = 0; j < 5; ++j) {
    const int top = 300 + 480 * j;
    c.perc2[j] = lockedBox(c.Frame21, "perc2", j, {1440, top, 855, 285});
    c.specie[j] = lockedBox(c.Frame21, "specie", j, {2340, top, 1155, 285});
    // The row caption keeps the design's text, whose runs of blanks spread
    // "mol/L", the species and "mol/L" across the row in the design's font;
    // ours is wider, so the parts are spread over the row whatever the
    // blanks measure, a little in from the boxes on either side.
    auto* caption = new app::SpacedCaption(c.Frame21, QString::fromLatin1(captionNames[j]),
                                           qs(text::speciesRows[j].english),
                                           {3570, top + 15, 3390, 255});
    caption->spreadParts();
    c.rowCaptions[j] = caption;
    c.specie[5 + j] = lockedBox(c.Frame21, "specie", 5 + j, {7005, top, 1155, 285});
    c.perc2[5 + j] = lockedBox(c.Frame21, "perc2", 5 + j, {8190, top, 795, 285});
  }
  for (app::TextBox* box : c.perc2) box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void MixtureTab::connectHandlers() {
  c.Command12->onClick = [this] { Command12_Click(); };
  c.Command2->onClick = [this] { Command2_Click(); };
  c.Acido1->onClick = [this] { ModeClick(Mode::Acid); };
  c.Base1->onClick = [this] { ModeClick(Mode::Base); };
  c.selAcido->onClick = [this] { ListClick(c.selAcido, m_program.tables().acids, 5); };
  c.selBase->onClick = [this] { ListClick(c.selBase, m_program.tables().bases, 5); };
  c.selAcido2->onClick = [this] { ListClick(c.selAcido2, m_program.tables().acids, 1); };
  c.selBase2->onClick = [this] { ListClick(c.selBase2, m_program.tables().bases, 1); };
  for (int i = 1; i <= 8; ++i) {
    ConstantRow& row = c.rows[static_cast<std::size_t>(i)];
    app::wireRowByRole(row.cappa, {.changed = [this, i] { m_unreadListed.forget(i); },
                                   .mantissa = [this, i] { cappa_KeyUp(i); },
                                   .power = [this, i] { esp2_KeyUp(i); },
                                   .pK = [this, i] { logr2_KeyUp(i); }});
    row.clear->onClick = [this, i] { ClearRow(i); };
  }
  // A pasted comma becomes a point in one write, whose own change stores
  // the value again: "5,3e-2" would otherwise stay stored as 5 mol/L.
  app::wireByRole(c.Text29);
  app::wireByRole(c.Text21);
  connect(c.Text29, &QLineEdit::textChanged, this,
          [this] { ConcentrationChange(c.Text29, MixConc1); });
  connect(c.Text21, &QLineEdit::textChanged, this,
          [this] { ConcentrationChange(c.Text21, MixConc2); });
  // A double click toggles twice, leaving the help as it was: each of its
  // two releases is a Click here, so DblClick needs no handler of its own.
  c.Image12->onClick = [this] { Image12_Click(); };
  c.Image12->onDblClick = [this] { Image12_Click(); };  // Image12_DblClick does the same
  c.Text22->onClick = [this] { Text22_Click(); };
}

void MixtureTab::Form_Load() {
  c.Text22->setPlainText(qs(text::helpText(m_program.english())));
  MixHelpShown = false;
}

void MixtureTab::ApplyItalianCaptions() {
  const auto it = [](const Bilingual& b) { return qs(b.italian); };
  c.Frame19->setTitle(it(text::frame19));
  c.Frame20->setTitle(it(text::frame20));
  c.Frame21->setTitle(it(text::frame21));
  c.Acido1->setText(it(text::acid));
  c.selAcido->setShownText(it(text::selectAcid));
  c.selAcido2->setShownText(it(text::selectAcid));
  c.selBase->setShownText(it(text::selectBase));
  c.selBase2->setShownText(it(text::selectBase));
  c.Command12->setText(it(text::calculate));
  c.Command2->setText(it(text::clearAll));
  for (int j = 0; j < 5; ++j) c.rowCaptions[j]->setText(it(text::speciesRows[j]));
}

// --- Calculate --------------------------------------------------------------

void MixtureTab::Command12_Click() {
  if (app::unfinishedBoxTold(m_program, c.Command12)) return;
  const Mode mode = c.Base1->value() ? Mode::Base : Mode::Acid;
  Input in{mode, {{{MixConc1, {}}, {MixConc2, {}}}}};
  for (int i = 1; i <= 8; ++i) {
    const ConstantRow& row = c.rows[static_cast<std::size_t>(i)];
    app::commasToPoints(row.cappa);
    Side& side = in.sides[i <= 4 ? 1 : 0];
    side.k[static_cast<std::size_t>((i - 1) % 4)] =
        constantFromMantissaRow(textOf(row.cappa), app::readBox(row.esp2), textOf(row.logr2));
  }
  Result r = solve(in);
  // A typed concentration too small for a double reads as 0: it is out of
  // range, not null.
  for (const auto& [box, error] : {std::pair{c.Text29, Error::Side1ConcentrationNotPositive},
                                   std::pair{c.Text21, Error::Side2ConcentrationNotPositive}})
    if (r.error == error && concentrationOutOfRange(textOf(box), {}))
      r.error = Error::ConcentrationOutOfRange;

  // Whatever the outcome, no earlier pH, [H+] or species may stay on
  // screen as if it belonged to these values.
  emptySpecies();
  c.Text28->clear();
  c.Text27->clear();
  if (r.error == Error::None && unreadListedRowLeft()) {
    m_program.messages().message(qs(unreadableListedConstantMessage.pick(m_program.english())));
    return;
  }
  if (r.error != Error::None) {
    m_program.messages().message(qs(text::errorMessage(r.error, mode).pick(m_program.english())));
    if (r.error == Error::Side1ConcentrationNotPositive) c.Text29->setFocus();
    if (r.error == Error::Side2ConcentrationNotPositive) c.Text21->setFocus();
    return;
  }
  showResults(r);
}

void MixtureTab::showResults(const Result& r) {
  const char separator = app::regionalDecimalSeparator();
  // Results carry the regional separator, as formatted; a weak side shows
  // four mantissa and three percent decimals, a strong one three and one.
  for (int s = 0; s < 2; ++s) {
    const SideResult& side = r.sides[static_cast<std::size_t>(s)];
    const int base = 5 * s;
    switch (side.rows) {
      case Rows::None:
        break;
      case Rows::Strong:
        c.specie[base]->setText(QStringLiteral("0"));
        c.specie[base + 1]->setText(
            qs(formatAmount(side.species[1], side.speciesLog10[1], "0.000e+00", separator)));
        c.perc2[base]->setText(app::Format(0.0, "0.0%"));
        c.perc2[base + 1]->setText(app::Format(1.0, "0.0%"));
        break;
      case Rows::Weak:
        for (int j = 0; j <= side.steps; ++j) {
          // Below a double's normal range an amount's digits come from its
          // logarithm; beyond a double's range it has none to show.
          c.specie[base + j]->setText(
              qs(formatAmount(side.species[j], side.speciesLog10[j], "0.0000e+00", separator)));
          c.perc2[base + j]->setText(app::Format(side.fraction[j], "0.000%"));
        }
        break;
    }
  }
  const std::string hydrogen = formatAmount(r.hydrogen, r.hydrogenLog10, "0.0000e+00", separator);
  c.Text28->setText(qs(hydrogen));
  c.Text27->setText(app::Format(r.pH, "0.0000"));
  // A side not held leaves a species box empty.
  std::vector<const QLineEdit*> shown{c.Text28};
  for (int s = 0; s < 2; ++s) {
    const SideResult& side = r.sides[static_cast<std::size_t>(s)];
    if (side.rows != Rows::Weak) continue;
    for (int j = 0; j <= side.steps; ++j) shown.push_back(c.specie[5 * s + j]);
  }
  app::tellEmptyResults(m_program, shown);
}

// --- Mode and clearing ------------------------------------------------------

void MixtureTab::emptyRows(int first, int last) {
  for (int i = first; i <= last; ++i) ClearRow(i);
}

void MixtureTab::emptySpecies() {
  for (app::TextBox* box : c.specie) box->clear();
  for (app::TextBox* box : c.perc2) box->clear();
}

void MixtureTab::ModeClick(Mode mode) {
  // The side captions are English in both languages.
  const bool acid = mode == Mode::Acid;
  c.Frame19->setTitle(qs(acid ? text::side1Acid : text::side1Base));
  c.Frame20->setTitle(qs(acid ? text::side2Acid : text::side2Base));
  c.selAcido->setVisible(acid);
  c.selAcido2->setVisible(acid);
  c.selBase->setVisible(!acid);
  c.selBase2->setVisible(!acid);
  emptyRows(1, 8);
  emptySpecies();
  MixConc1 = 0;
  MixConc2 = 0;
  c.Text21->clear();
  c.Text29->clear();
}

void MixtureTab::Command2_Click() {
  c.Text21->clear();
  c.Text29->clear();
  emptyRows(1, 8);
  emptySpecies();
  MixConc1 = 0;
  MixConc2 = 0;
}

void MixtureTab::ClearRow(int row) {
  m_unreadListed.forget(row);
  const ConstantRow& r = c.rows[static_cast<std::size_t>(row)];
  r.logr2->clear();
  r.cappa->clear();
  r.esp2->clear();
}

// --- Constant entry ---------------------------------------------------------
// The design's key-release conversions, run on every change the user makes
// (a paste or a drop releases no key), the commas already made points.

void MixtureTab::cappa_KeyUp(int row) {
  const ConstantRow& r = c.rows[static_cast<std::size_t>(row)];
  // The power counts as the number it reads as; the pK shows a point.
  // Calculate reads a mantissa without a digit (emptied, a lone ".",
  // pasted letters) as no constant, a strong side: no pK may stay beside it.
  const std::string power = formatGeneral(app::readBox(r.esp2));
  writeIfChanged(r.logr2,
                 pkAfterMantissaKey(textOf(r.cappa), power, "0.000").value_or(std::string()));
}

void MixtureTab::esp2_KeyUp(int row) {
  const ConstantRow& r = c.rows[static_cast<std::size_t>(row)];
  // An emptied power is 10^0 to Calculate, and so to the pK.
  const auto pK =
      pkAfterPowerKey(textOf(r.cappa), textOf(r.esp2), "0.00", app::regionalDecimalSeparator());
  if (pK) writeIfChanged(r.logr2, *pK);
}

void MixtureTab::logr2_KeyUp(int row) {
  const ConstantRow& r = c.rows[static_cast<std::size_t>(row)];
  if (textOf(r.logr2).empty()) return;
  const MantissaExponent boxes = boxesAfterPkKey(textOf(r.logr2));
  writeIfChanged(r.cappa, boxes.mantissa);
  writeIfChanged(r.esp2, boxes.exponent);
}

void MixtureTab::ListClick(app::ListBox* list, const app::PkTable& table, int firstRow) {
  emptyRows(firstRow, firstRow + 3);
  emptySpecies();
  c.Text27->clear();
  c.Text28->clear();
  const int r = list->listIndex();
  if (r < 1 || r > table.count()) return;
  const auto& pk = table.rows[static_cast<std::size_t>(r)];
  fillRowFromPk(firstRow, pk[1]);
  for (int k = 2; k <= 4; ++k)
    if (pk[static_cast<std::size_t>(k)] != app::absentStep)
      fillRowFromPk(firstRow + k - 1, pk[static_cast<std::size_t>(k)]);
}

void MixtureTab::fillRowFromPk(int row, const std::string& pK) {
  const auto listed = listedPk(pK);
  if (!listed) return m_unreadListed.mark(row);
  const ConstantRow& r = c.rows[static_cast<std::size_t>(row)];
  app::writeConstantRow(r.cappa, r.esp2, r.logr2, *listed);
}

// A row the last list pick could not fill, still empty: Calculate would
// take its side as strong.
bool MixtureTab::unreadListedRowLeft() const {
  for (int i = 1; i <= 8; ++i)
    if (m_unreadListed.marked(i) && c.rows[static_cast<std::size_t>(i)].cappa->text().isEmpty())
      return true;
  return false;
}

// --- Concentrations and help ------------------------------------------------

void MixtureTab::ConcentrationChange(app::TextBox* box, double& stored) {
  // A lone sign is no number: it goes at once (and this runs again).
  if (box->text() == QStringLiteral("-")) {
    box->setText(QString());
    return;
  }
  // Stored on every change, not only on a key release: a paste from the
  // context menu, a drop or Ctrl+A then a paste releases no key in the
  // box, and Calculate would go on with the old value beside the new text.
  stored = app::readBox(box);
}

void MixtureTab::Image12_Click() {
  MixHelpShown = !MixHelpShown;
  c.Text22->setVisible(MixHelpShown);
  if (MixHelpShown) c.Text22->raise();
}

void MixtureTab::Text22_Click() {
  c.Text22->hide();
  MixHelpShown = false;
}

}  // namespace ionvestra::mixture
