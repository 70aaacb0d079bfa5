#include "acidbase/acidbase_tab.h"

#include <QFont>
#include <QFontMetrics>
#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPixmap>
#include <cmath>
#include <vector>

#include "acidbase/acidbase_text.h"
#include "acidbase/charge_balance.h"
#include "common/constant_entry.h"
#include "common/number_text.h"
#include "ui/boxes.h"
#include "ui/captions.h"
#include "ui/pictures.h"
#include "ui/tab_host.h"

namespace ionvestra::acidbase {

namespace {

using app::qs;
using app::en;
using app::it;
using app::textOf;
using app::writeIfChanged;

using app::Twips;

// "B(OH)2^+" -> "[B(OH)<sub>2</sub><sup>+</sup>] =": counts after a letter
// or ")" go down, the charge goes up, with a true minus sign.
QString speciesPicture(const char* species) {
  QString html = QStringLiteral("[");
  bool inCount = false;
  const QString s = qs(species);
  for (qsizetype i = 0; i < s.size(); ++i) {
    const QChar ch = s.at(i);
    if (ch == u'^') {
      if (inCount) html += QStringLiteral("</sub>");
      inCount = false;
      QString charge = s.mid(i + 1);
      charge.replace(u'-', QChar(0x2212));
      html += QStringLiteral("<sup>") + charge + QStringLiteral("</sup>");
      break;
    }
    const bool countDigit =
        ch.isDigit() && i > 0 && (s.at(i - 1).isLetter() || s.at(i - 1) == u')' || inCount);
    if (countDigit && !inCount) html += QStringLiteral("<sub>");
    if (!countDigit && inCount) html += QStringLiteral("</sub>");
    inCount = countDigit;
    html += ch;
  }
  if (inCount) html += QStringLiteral("</sub>");
  return html + QStringLiteral("] =");
}

void empty(QLineEdit* box) {
  box->clear();
}

app::TextBox* lockedBox(QWidget* parent, const char* name, int index, const Twips& where) {
  auto* box = app::makeBox(parent, name, index, where);
  box->setReadOnly(true);
  return box;
}

}  // namespace

AcidBaseTab::AcidBaseTab(QWidget* page, app::TabHost& program, const app::PkaTable& acids,
                         const app::PkbTable& bases)
    : QObject(page), m_program(program), m_acids(acids), m_bases(bases) {
  setObjectName(QStringLiteral("AcidBaseTab"));
  // The design's font, 8-point sans serif: the blanks of the row captions
  // and the widths of the boxes are measured in it.
  QFont font = page->font();
  font.setPointSizeF(app::designPoints(8));
  page->setFont(font);
  buildKindAndType(page);
  buildConcentration(page);
  buildConstants(page);
  buildResults(page);
  connectHandlers();
  // At start: Acid and monoprotic, as the layout leaves them; no handler runs.
  c.Acid->setChecked(true);
  c.monop->setChecked(true);
  Layout(Kind::Acid, 1);
}

void AcidBaseTab::ApplyItalianCaptions() {
  c.Frame2->setTitle(it(text::frameKind));
  c.Frame3->setTitle(it(text::frameType));
  c.Frame1->setTitle(it(text::frameConcentration));
  c.Frame4->setTitle(it(text::frameConstants));
  c.Frame5->setTitle(it(text::frameCalculate));
  c.Acid->setText(it(text::acid));
  c.monop->setText(it(text::monoprotic));
  c.dip->setText(it(text::diprotic));
  c.trip->setText(it(text::triprotic));
  c.tetrap->setText(it(text::tetraprotic));
  c.Acidi->setShownText(it(text::selectAcid));
  c.Basi->setShownText(it(text::selectBase));
  c.Label25->setText(it(text::strongNote));
  c.Command1->setText(it(text::calculate));
  c.Command2->setText(it(text::clearAll));
}

void AcidBaseTab::buildKindAndType(QWidget* page) {
  c.Frame2 = app::makeFrame(page, "Frame2", en(text::frameKind), {120, 780, 1935, 1095});
  c.Acid = app::makeOption(c.Frame2, "Acid", en(text::acid), {120, 480, 855, 255});
  c.Base = app::makeOption(c.Frame2, "Base", qs(text::base), {1080, 480, 735, 255});

  c.Frame3 = app::makeFrame(page, "Frame3", en(text::frameType), {2160, 780, 3495, 1095});
  c.monop = app::makeOption(c.Frame3, "monop", en(text::monoprotic), {120, 360, 1215, 255});
  c.dip = app::makeOption(c.Frame3, "dip", en(text::diprotic), {120, 690, 1215, 255});
  c.trip = app::makeOption(c.Frame3, "trip", en(text::triprotic), {1350, 390, 1050, 255});
  c.tetrap = app::makeOption(c.Frame3, "tetrap", en(text::tetraprotic), {1320, 720, 1080, 255});
  c.Label23 = app::makeLabel(c.Frame3, "Label23", QStringLiteral("HA"), {2400, 435, 975, 495});
  QFont big = c.Label23->font();
  big.setPointSizeF(app::designPoints(13.5));
  big.setBold(true);
  c.Label23->setFont(big);
  c.Label24 = app::makeLabel(c.Frame3, "Label24", QStringLiteral("2"), {2655, 645, 855, 255});
  QFont small = c.Label24->font();
  small.setPointSizeF(app::designPoints(9.75));
  small.setBold(true);
  c.Label24->setFont(small);
  c.Label24->setAttribute(Qt::WA_TranslucentBackground);
  c.Label24->raise();
  c.Label24->hide();
}

void AcidBaseTab::buildConcentration(QWidget* page) {
  c.Frame1 = app::makeFrame(page, "Frame1", en(text::frameConcentration), {5760, 780, 3255, 1095});
  c.Text1 = app::makeBox(c.Frame1, "Text1", {240, 480, 615, 285});
  app::makeLabel(c.Frame1, "concentrationTimes10", qs(text::times10), {960, 510, 375, 255});
  // Set higher than the mantissa so that it reads as an exponent.
  c.Text2 = app::makeBox(c.Frame1, "Text2", {1380, 360, 375, 285});
  app::fitPowerBox(c.Text2);
  app::makeLabel(c.Frame1, "concentrationUnit", qs(text::molPerLitre), {1920, 510, 735, 255});
}

void AcidBaseTab::buildConstants(QWidget* page) {
  c.Frame4 = app::makeFrame(page, "Frame4", en(text::frameConstants), {120, 1980, 4575, 3735});
  static constexpr const char* rowLabels[] = {"Label1", "Label6", "Label9", "Label12"};
  static constexpr const char* mantissas[] = {"Text3", "Text6", "Text9", "Text12"};
  static constexpr const char* powers[] = {"Text4", "Text7", "Text10", "Text13"};
  static constexpr const char* pKs[] = {"Text5", "Text8", "Text11", "Text14"};
  static constexpr const char* clears[] = {"Command3", "Command4", "Command5", "Command6"};
  for (int r = 0; r < 4; ++r) {
    const int top = 480 * (r + 1);
    // The caption places "x 10" and "pK =" by runs of blanks measured in
    // the design's font: its blanks keep the design's width, so each word
    // stands where the design put it, between the boxes.
    auto* caption = new app::SpacedCaption(c.Frame4, qs(rowLabels[r]), qs(text::constantRow),
                                           {120, top + 30, 3240, 255},
                                           app::SpacedCaption::atDesignBlanks);
    // The row's digit, set below "K" and below "pK" as a subscript.
    const QString digit = QString::number(r + 1);
    const QFontMetrics metrics(caption->font());
    const QString& text = caption->text();
    const auto after = [&](const QString& word) {
      return 120 + app::toTwips(int(std::lround(caption->xOf(text.indexOf(word) + 1))));
    };
    app::makeLabel(c.Frame4, "kIndex", r, digit,
                   {after(QStringLiteral("K ")) + app::toTwips(2), top + 135, 120, 195});
    app::makeLabel(c.Frame4, "pkIndex", r, digit,
                   {after(QStringLiteral("pK")) + app::toTwips(metrics.horizontalAdvance(u'K') + 2),
                    top + 135, 120, 195});
    ConstantRow& row = c.rows[r];
    row.mantissa = app::makeBox(c.Frame4, mantissas[r], {600, top, 615, 285});
    row.power = app::makeBox(c.Frame4, powers[r], {1680, top - 120, 375, 285});
    app::fitPowerBox(row.power);
    row.pK = app::makeBox(c.Frame4, pKs[r], {3360, top, 615, 285});
    row.clear = app::makeButton(c.Frame4, clears[r], QStringLiteral("C"), {4080, top, 375, 255});
    row.clear->setToolTip(qs(text::clearRowTip));
  }
  c.Label25 = app::makeLabel(c.Frame4, "Label25", en(text::strongNote), {120, 2400, 4335, 735});
  c.Label25->setWordWrap(true);
  c.Label25->setFrameShape(QFrame::Box);
  c.Label25->setAutoFillBackground(true);
  QPalette note = c.Label25->palette();
  note.setColor(QPalette::Window, Qt::white);
  c.Label25->setPalette(note);

  c.Acidi = app::makeList(c.Frame4, "Acidi", {120, 3240, 2130, 315});
  c.Basi = app::makeList(c.Frame4, "Basi", {2310, 3240, 2145, 315});
  for (app::ListBox* list : {c.Acidi, c.Basi}) list->makeEditable();
  c.Acidi->setShownText(en(text::selectAcid));
  c.Basi->setShownText(en(text::selectBase));
}

void AcidBaseTab::buildResults(QWidget* page) {
  c.Frame5 = app::makeFrame(page, "Frame5", en(text::frameCalculate), {4800, 1980, 4215, 3735});
  c.Command1 = app::makeButton(c.Frame5, "Command1", en(text::calculate), {120, 300, 1215, 615});
  c.Command1->setIcon(app::calculateIcon());
  c.Command2 = app::makeButton(c.Frame5, "Command2", en(text::clearAll), {120, 960, 1215, 315});
  c.Command2->setToolTip(qs(text::clearAllTip));
  app::setSuperscriptInGap(
      new app::SpacedCaption(c.Frame5, QStringLiteral("hydrogenLabel"), qs(text::hydrogenLabel),
                             {1560, 390, 735, 255}, app::SpacedCaption::atDesignBlanks),
      app::makeLabel(c.Frame5, "hydrogenCharge", QStringLiteral("+"), {1770, 300, 150, 195}));
  c.Text15 = lockedBox(c.Frame5, "Text15", -1, {2400, 360, 1335, 285});
  app::makeLabel(c.Frame5, "pHLabel", qs(text::pHLabel), {1560, 870, 735, 255});
  c.Text16 = lockedBox(c.Frame5, "Text16", -1, {2400, 840, 1335, 285});

  static constexpr const char* speciesBoxes[] = {"Text17", "Text18", "Text19", "Text20", "Text21"};
  static constexpr const char* unitLabels[] = {"Label18", "Label19", "Label22", "Label36",
                                               "Label40"};
  for (int j = 0; j < 5; ++j) {
    const int top = 1440 + 480 * j;
    c.species[j] = lockedBox(c.Frame5, speciesBoxes[j], -1, {1440, top, 1215, 285});
    c.units[j] =
        app::makeLabel(c.Frame5, unitLabels[j], qs(text::molPerLitre), {2760, top + 30, 555, 255});
    c.perc2[j] = lockedBox(c.Frame5, "perc2", j, {3360, top, 735, 285});
    c.perc2[j]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }
  // All pictures of one row lie on the same spot; the layout shows one.
  const auto pictures = [&](auto& array, const char* name, const auto& names, int row) {
    for (std::size_t i = 0; i < array.size(); ++i) {
      array[i] = app::makeLabel(c.Frame5, name, static_cast<int>(i), speciesPicture(names[i]),
                                {120, 1440 + 480 * row, 1275, 255});
      array[i]->setTextFormat(Qt::RichText);
    }
  };
  pictures(c.indissociata, "indissociata", text::undissociated, 0);
  pictures(c.IoneI, "IoneI", text::firstIon, 1);
  pictures(c.IoneII, "IoneII", text::secondIon, 2);
  pictures(c.IoneIII, "IoneIII", text::thirdIon, 3);
  pictures(c.IoneIV, "IoneIV", text::fourthIon, 4);
}

void AcidBaseTab::connectHandlers() {
  c.Command1->onClick = [this] { Command1_Click(); };
  c.Command2->onClick = [this] { Command2_Click(); };
  c.Acid->onClick = [this] { Acid_Click(); };
  c.Base->onClick = [this] { Base_Click(); };
  c.monop->onClick = [this] { TypeClick(1); };
  c.dip->onClick = [this] { TypeClick(2); };
  c.trip->onClick = [this] { TypeClick(3); };
  c.tetrap->onClick = [this] { TypeClick(4); };
  c.Acidi->onClick = [this] { Acidi_Click(); };
  c.Basi->onClick = [this] { Basi_Click(); };
  app::wireRowByRole(c.Text1);
  for (int r = 0; r < 4; ++r) {
    ConstantRow& row = c.rows[r];
    app::wireRowByRole(row.mantissa, {.changed = [this, r] { m_unreadListed.forget(r); },
                                      .mantissa = [this, r] { MantissaKeyUp(r); },
                                      .power = [this, r] { PowerKeyUp(r); },
                                      .pK = [this, r] { PkKeyUp(r); }});
    row.clear->onClick = [this, r] { ClearRow(r); };
  }
}

// --- Calculate --------------------------------------------------------------

EntryTexts AcidBaseTab::entryTexts() const {
  EntryTexts t{textOf(c.Text1), textOf(c.Text2), {}};
  for (int r = 0; r < 4; ++r)
    t.rows[r] = {textOf(c.rows[r].mantissa), textOf(c.rows[r].power), textOf(c.rows[r].pK)};
  return t;
}

void AcidBaseTab::writeEntryTexts(const EntryTexts& t) {
  writeIfChanged(c.Text1, t.concentrationMantissa);
  writeIfChanged(c.Text2, t.concentrationPower);
  for (int r = 0; r < 4; ++r) {
    writeIfChanged(c.rows[r].mantissa, t.rows[r].mantissa);
    writeIfChanged(c.rows[r].power, t.rows[r].power);
    writeIfChanged(c.rows[r].pK, t.rows[r].pK);
  }
}

void AcidBaseTab::Command1_Click() {
  // Every result goes, the shares too: after a refusal an earlier
  // solution's shares would stand beside the emptied species as if they
  // were the new ones.
  emptyResults();
  if (app::unfinishedBoxTold(m_program, c.Command1)) return;

  const int steps = selectedSteps();
  const Checked checked =
      checkInputs(entryTexts(), selectedKind(), steps, app::regionalDecimalSeparator());
  writeEntryTexts(checked.boxes);
  if (checked.error != Error::None) {
    m_program.messages().message(qs(text::errorMessage(checked.error).pick(m_program.english())));
    return;
  }
  for (int row = 0; row < steps; ++row)
    if (m_unreadListed.marked(row) && c.rows[row].mantissa->text().isEmpty() &&
        c.rows[row].pK->text().isEmpty()) {
      m_program.messages().message(qs(unreadableListedConstantMessage.pick(m_program.english())));
      return;
    }
  const Result r = solve(checked.input);
  if (!r.solved) {
    // A root past the largest double is a result too large to show, not a
    // pH the values fail to define.
    const Bilingual& why = r.beyondRange ? resultBeyondRangeMessage : noPhMessage;
    m_program.messages().message(qs(why.pick(m_program.english())));
    return;
  }
  showResults(r, steps, checked.input.concentration);
}

void AcidBaseTab::showResults(const Result& r, int steps, double concentration) {
  // Results carry the regional separator, as formatted.
  const char separator = app::regionalDecimalSeparator();
  // [H+] of a base below a double's normal range is shown from its
  // logarithm, as every species is.
  const std::string hydrogen = formatAmount(r.hydrogen, r.hydrogenLog10, "0.000e+00", separator);
  c.Text15->setText(qs(hydrogen));
  c.Text16->setText(app::Format(r.pH, "0.000"));
  if (r.strong) {
    c.species[0]->setText(QStringLiteral("0"));
    c.species[1]->setText(app::Format(concentration, "0.000e+00"));
    c.perc2[0]->setText(QStringLiteral("0.00%"));
    c.perc2[1]->setText(QStringLiteral("100.00%"));
  } else {
    for (int j = 0; j <= steps; ++j) {
      // Below a double's normal range an amount's digits come from its
      // logarithm; beyond a double's range it has none to show.
      c.species[j]->setText(
          qs(formatAmount(r.species[j], r.speciesLog10[j], "0.000e+00", separator)));
      c.perc2[j]->setText(app::Format(r.fraction[j], "0.00%"));
    }
  }
  // A strong species' rows always hold: there only [H+] can lie beyond
  // a double's range.
  std::vector<const QLineEdit*> shown{c.Text15};
  for (int j = 0; j <= steps; ++j) shown.push_back(c.species[j]);
  app::tellEmptyResults(m_program, shown);
}

// --- Clearing ---------------------------------------------------------------

void AcidBaseTab::emptyResults() {
  empty(c.Text15);
  empty(c.Text16);
  for (app::TextBox* box : c.species) empty(box);
  for (app::TextBox* box : c.perc2) empty(box);
}

void AcidBaseTab::emptyConstantsAndResults() {
  for (const ConstantRow& row : c.rows) {
    empty(row.mantissa);
    empty(row.power);
    empty(row.pK);
  }
  emptyResults();
}

void AcidBaseTab::Command2_Click() {
  m_unreadListed.forgetAll();
  // Text1 .. Text21 and the shares; the options and lists stay.
  empty(c.Text1);
  empty(c.Text2);
  emptyConstantsAndResults();
}

void AcidBaseTab::ClearRow(int row) {
  m_unreadListed.forget(row);
  empty(c.rows[row].mantissa);
  empty(c.rows[row].power);
  empty(c.rows[row].pK);
}

// --- Changes of a constant row ----------------------------------------------
// The design's key-release conversions, run on every change the user makes
// (a paste or a drop releases no key), the commas already made points.

void AcidBaseTab::MantissaKeyUp(int row) {
  const ConstantRow& r = c.rows[row];
  // Emptied, the mantissa leaves the pK, which Calculate then reads.
  if (r.mantissa->text().isEmpty()) return;
  // A mantissa that reads as 0 or less (0 on the way to 0.5, a lone ".",
  // a pasted "-1.8") writes nothing: the pK stays as it stands, and
  // Calculate, which reads the mantissa first, takes the row as not given
  // or refuses it.
  if (!(app::readBox(r.mantissa) > 0.0)) return;
  // The power of ten counts as the number it reads as; row K1 shows its
  // pK with three decimals, the others with two, all with a point. A K
  // beyond a double's range has no pK, and none may stay beside it.
  const std::string power = formatGeneral(app::readBox(r.power));
  const auto pK = pkAfterMantissaKey(textOf(r.mantissa), power, row == 0 ? "0.000" : "0.00");
  writeIfChanged(r.pK, pK.value_or(std::string()));
}

void AcidBaseTab::PowerKeyUp(int row) {
  const ConstantRow& r = c.rows[row];
  // An emptied power is 10^0 to Calculate, and so to the pK.
  // Every row writes with a point, whatever the locale, so that the next
  // key in the row reads what it shows.
  const auto pK = pkAfterPowerKey(textOf(r.mantissa), textOf(r.power), "0.00");
  if (pK) writeIfChanged(r.pK, *pK);
}

void AcidBaseTab::PkKeyUp(int row) {
  const ConstantRow& r = c.rows[row];
  if (textOf(r.pK).empty()) return;
  const MantissaExponent boxes = boxesAfterPkKey(textOf(r.pK));
  writeIfChanged(r.mantissa, boxes.mantissa);
  writeIfChanged(r.power, boxes.exponent);
}

// --- Options ----------------------------------------------------------------

Kind AcidBaseTab::selectedKind() const {
  return c.Base->value() ? Kind::Base : Kind::Acid;
}

int AcidBaseTab::selectedSteps() const {
  if (c.tetrap->value()) return 4;
  if (c.trip->value()) return 3;
  if (c.dip->value()) return 2;
  return 1;
}

void AcidBaseTab::Acid_Click() {
  Layout(Kind::Acid, selectedSteps());
}

void AcidBaseTab::Base_Click() {
  Layout(Kind::Base, selectedSteps());
}

void AcidBaseTab::TypeClick(int steps) {
  for (int r = steps; r < 4; ++r) ClearRow(r);
  Layout(selectedKind(), steps);
}

void AcidBaseTab::Layout(Kind kind, int steps) {
  for (auto* p : c.indissociata) p->hide();
  for (auto* p : c.IoneI) p->hide();
  for (auto* p : c.IoneII) p->hide();
  for (auto* p : c.IoneIII) p->hide();
  for (auto* p : c.IoneIV) p->hide();
  // Each array holds the acid pictures, then the base ones: row j's
  // picture for n steps is n - m for an acid and n - m + 5 - m for a base,
  // with m = 1 for rows 0 and 1 and m = j after.
  const auto index = [&](int row) {
    const int m = row < 2 ? 1 : row;
    return kind == Kind::Acid ? steps - m : steps - m + 5 - m;
  };
  c.indissociata[index(0)]->show();
  c.IoneI[index(1)]->show();
  if (steps >= 2) c.IoneII[index(2)]->show();
  if (steps >= 3) c.IoneIII[index(3)]->show();
  if (steps >= 4) c.IoneIV[index(4)]->show();
  for (int j = 2; j < 5; ++j) {
    c.species[j]->setVisible(j <= steps);
    c.units[j]->setVisible(j <= steps);
    c.perc2[j]->setVisible(j <= steps);
  }
  // The digit falls into the gap of "H  A", or behind "B(OH)" pushed by
  // ten blanks: the pair reads H2A or B(OH)2.
  if (kind == Kind::Acid) {
    c.Label23->setText(steps == 1 ? QStringLiteral("HA") : QStringLiteral("H  A"));
    c.Label24->setText(QString::number(steps));
  } else {
    c.Label23->setText(steps == 1 ? QStringLiteral("BOH") : QStringLiteral("B(OH)"));
    c.Label24->setText(QStringLiteral("          ") + QString::number(steps));
  }
  placeTypeDigit(kind);
  c.Label24->setVisible(steps > 1);
}

// The design's place put the digit on the foot of the "A" in any face
// but its own: it goes in the middle of the gap of "H  A" as this font
// measures it, and just past the ")" of "B(OH)", where its ten blanks
// were to carry it.
void AcidBaseTab::placeTypeDigit(Kind kind) {
  const QFontMetricsF letters(c.Label23->font());
  const QFontMetricsF small(c.Label24->font());
  const QString digit = c.Label24->text().trimmed();
  qreal left = 0;
  if (kind == Kind::Acid) {
    const qreal gapLeft = letters.horizontalAdvance(QStringLiteral("H"));
    const qreal gapRight = letters.horizontalAdvance(QStringLiteral("H  "));
    left = (gapLeft + gapRight - small.horizontalAdvance(digit)) / 2;
  } else {
    left = letters.horizontalAdvance(QStringLiteral("B(OH)")) + 1;
  }
  const qreal blanks = small.horizontalAdvance(c.Label24->text()) - small.horizontalAdvance(digit);
  c.Label24->move(c.Label23->x() + c.Label23->contentsRect().left() + int(std::lround(left - blanks)),
                  c.Label24->y());
}

// --- Lists ------------------------------------------------------------------

void AcidBaseTab::Acidi_Click() {
  ListClick(c.Acidi, m_acids, Kind::Acid);
}

void AcidBaseTab::Basi_Click() {
  ListClick(c.Basi, m_bases, Kind::Base);
}

void AcidBaseTab::ListClick(app::ListBox* list, const app::PkTable& table, Kind kind) {
  emptyConstantsAndResults();
  m_unreadListed.forgetAll();

  (kind == Kind::Acid ? c.Acid : c.Base)->setValue(true);
  c.monop->setValue(true);

  const int r = list->listIndex();
  if (r < 1 || r > table.count()) return;
  const auto& pk = table.rows[static_cast<std::size_t>(r)];
  fillRowFromPk(0, pk[1]);
  app::OptionButton* const types[] = {nullptr, nullptr, c.dip, c.trip, c.tetrap};
  for (int j = 2; j <= 4; ++j) {
    // A step marked absent is skipped; the later ones are still looked at.
    if (pk[static_cast<std::size_t>(j)] == app::absentStep) continue;
    types[j]->setValue(true);
    fillRowFromPk(j - 1, pk[static_cast<std::size_t>(j)]);
  }
}

void AcidBaseTab::fillRowFromPk(int row, const std::string& pK) {
  const auto listed = listedPk(pK);
  if (!listed) return m_unreadListed.mark(row);
  const ConstantRow& r = c.rows[row];
  app::writeConstantRow(r.mantissa, r.power, r.pK, *listed);
}

}  // namespace ionvestra::acidbase
