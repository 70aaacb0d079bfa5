/*
 * The Balance tab's controller: it builds the amount boxes, frames and buttons over the rows of
 * SpeciesBoxes and handles their clicks and key releases. Find Coefficients reads the moles boxes
 * into SpeciesMoles, checks the reaction and refuses negative amounts. It then either hands the
 * search to the brute-force dialog or computes the coefficients, shows them in blue and calls
 * ShowSpeciesAmounts, which feeds every box to showSpeciesAmounts, writes the results back and
 * marks the limiting slot red. Each written amount keeps its unrounded value in m_held, keyed by
 * box. Any other text in that box drops the entry, so later computations go on from the full value
 * while the box still shows what was written.
 */
#include "balance/balance_tab.h"

#include <QIcon>
#include <QPainter>
#include <QPalette>
#include <algorithm>

#include "balance/balance_text.h"
#include "balance/brute_force.h"
#include "balance/brute_force_dialog.h"
#include "balance/calculator_dialog.h"
#include "balance/coefficients.h"
#include "balance/reaction_check.h"
#include "balance/reaction_entry.h"
#include "common/number_range.h"
#include "formula/reaction_line.h"
#include "formula/species_boxes.h"
#include "ui/boxes.h"
#include "ui/captions.h"
#include "ui/pictures.h"
#include "ui/tab_host.h"

namespace ionvestra::balance {

namespace {

using app::qs;

using formula::SpeciesBoxes;

// Black is the ordinary colour of an amount; setAllAmountsBlack puts it back so that an earlier
// run's red limiting mark does not stay.
const QColor kBlack(0, 0, 0);
const QColor kRed(255, 0, 0);   // palette 12: limiting reagent
const QColor kBlue(0, 0, 255);  // palette 9: balanced coefficients

// Find Coefficients' picture: a pair of scales in balance.
QPixmap balancePicture(QSize size, qreal pixelRatio) {
  QPixmap pm = app::blankPicture(size, pixelRatio);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  // Every coordinate is a fraction of the picture's size, so the scales fit whatever size the
  // button asks for.
  const double w = size.width(), h = size.height();
  p.setPen(QPen(QColor(0, 0, 128), 1.5));
  p.drawLine(QPointF(w / 2, h * 0.15), QPointF(w / 2, h * 0.9));         // pillar
  p.drawLine(QPointF(w * 0.3, h * 0.9), QPointF(w * 0.7, h * 0.9));      // foot
  p.drawLine(QPointF(w * 0.12, h * 0.25), QPointF(w * 0.88, h * 0.25));  // beam
  p.setBrush(QColor(0, 0, 255));
  for (const double x : {w * 0.12, w * 0.88}) {
    p.drawLine(QPointF(x, h * 0.25), QPointF(x - w * 0.1, h * 0.6));
    p.drawLine(QPointF(x, h * 0.25), QPointF(x + w * 0.1, h * 0.6));
    // Qt measures angles in sixteenths of a degree, counter-clockwise from three o'clock. Starting
    // at 180° and sweeping 180° draws the lower half of the ellipse: a pan hung from each end of
    // the beam.
    p.drawChord(QRectF(x - w * 0.11, h * 0.45, w * 0.22, h * 0.3), 180 * 16, 180 * 16);
  }
  return pm;
}

constexpr const char* kAmountTip = "Double click to Enter Gas or Solution";

}  // namespace

// buildAmountBoxes must come first: it makes Command15 and Command18, which the onClick wiring
// below dereferences.
BalanceTab::BalanceTab(QWidget* page, app::TabHost& program, SpeciesBoxes& species)
    : QObject(page), m_program(program), m_species(species) {
  buildAmountBoxes();

  // The two frames of the bottom row are a little taller than designed,
  // so that their last row keeps clear of the line below it; "Clear"
  // stands a little higher, wholly above the help panel's end.
  c.Frame14 = app::makeFrame(page, "Frame14", qs(caption::Frame14.english), {60, 4980, 6030, 780});
  c.Text44 = app::makeBox(c.Frame14, "Text44", {100, 300, 5100, 300});
  c.Command13 =
      app::makeButton(c.Frame14, "Command13", QStringLiteral("OK"), {5300, 270, 600, 345});
  c.Command16 =
      app::makeButton(page, "Command16", qs(caption::Command16.english), {4000, 4095, 700, 285});

  c.Frame15 =
      app::makeFrame(page, "Frame15", qs(caption::Frame15.english), {6150, 4980, 2610, 780});
  c.Command9 = app::makeButton(c.Frame15, "Command9", {}, {90, 240, 630, 420});
  app::setButtonPicture(c.Command9, QSize(32, 24), balancePicture);
  c.Command9->setToolTip(QStringLiteral("Find Coefficients"));
  c.Check1 =
      app::makeCheck(c.Frame15, "Check1", QStringLiteral("Brute Force"), {780, 195, 1780, 255});
  c.Label61 = app::makeLabel(c.Frame15, "Label61", QStringLiteral("max"), {810, 465, 360, 240});
  c.max2 = app::makeBox(c.Frame15, "max2", {1200, 450, 540, 255});
  // The same "5" is the default that Check1_Click offers in its prompt.
  c.max2->setText(QStringLiteral("5"));
  app::wireByRole(c.max2);

  c.Image11 = app::makePicture(page, "Image11", -1, app::helpPicture, {8820, 4785, 300, 300});
  // As wide as the frames it lies over: narrower, their first title and
  // last column peeked out.
  c.Text45 = app::makeHelpBox(page, "Text45", {45, 675, 9285, 3735});
  c.Text45->setLineWrapMode(QTextEdit::WidgetWidth);
  // The text was laid out for a smaller font than this desktop's; rather
  // than cut its last tips off, let it scroll when it does not fit.
  c.Text45->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  c.Text45->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

  c.Command9->onClick = [this] { Command9_Click(); };
  c.Command13->onClick = [this] { Command13_Click(); };
  c.Command15->onClick = [this] { Command15_Click(); };
  c.Command16->onClick = [this] { Command16_Click(); };
  c.Command18->onClick = [this] { Command18_Click(); };
  c.Check1->onClick = [this] { Check1_Click(); };
  c.Image11->onClick = [this] { Image11_Click(); };
  c.Text45->onClick = [this] { Text45_Click(); };
  // A formula edit changes the row's molar mass, so the moles are worked out again from the grams.
  m_species.onSpeciesKeyUp = [this](int slot) { SpeciesBox_KeyUp(slot); };
}

void BalanceTab::buildAmountBoxes() {
  constexpr int weightLeft = SpeciesBoxes::amountsLeft;
  // The moles column starts one box width plus a 60-unit gap to the right of the weights column.
  constexpr int boxWidth = 900, molesLeft = weightLeft + boxWidth + 60;
  for (int side = 0; side < 2; ++side) {
    app::Frame* frame = side == 0 ? m_species.Frame12 : m_species.Frame13;
    auto& weights = side == 0 ? c.RW : c.PW;
    auto& moles = side == 0 ? c.Rmoli : c.Pmoli;
    for (int i = 0; i < 8; ++i) {
      const int top = SpeciesBoxes::rowTop + SpeciesBoxes::rowStep * i;
      const std::size_t u = static_cast<std::size_t>(i);
      weights[u] = app::makeBox(frame, side == 0 ? "RW" : "PW", i,
                                {weightLeft, top, boxWidth, SpeciesBoxes::rowHeight});
      moles[u] = app::makeBox(frame, side == 0 ? "Rmoli" : "Pmoli", i,
                              {molesLeft, top, boxWidth, SpeciesBoxes::rowHeight});
      // Reactant row i is slot i and product row i is slot firstProduct + i, which is the layout
      // that molesBox and weightBox map back from.
      const int slot = side * firstProduct + i;
      for (const bool isMoles : {false, true}) {
        app::TextBox* box = isMoles ? moles[u] : weights[u];
        box->setToolTip(qs(kAmountTip));
        box->setCursor(Qt::WhatsThisCursor);
        // The key code and the modifiers are ignored: any release converts from the box's current
        // amount.
        box->onKeyUp = [this, slot, isMoles](int, Qt::KeyboardModifiers) {
          AmountBox_KeyUp(slot, isMoles);
        };
        // A paste, a drop or an undo converts as a key release does, its
        // commas made points first: pasted grams reach the moles that Find
        // Coefficients reads.
        app::wireByRole(
            box, [this, slot, isMoles] { AmountBox_KeyUp(slot, isMoles); },
            [](int code) {
              // Codes outside ASCII are refused. Within it the filter's answer passes through, so
              // ',' gives '.' and a refused key such as 'a' gives 0.
              if (code < 0 || code > 127) return 0;
              return static_cast<int>(filterAmountKey(static_cast<char>(code)).value_or('\0'));
            });
        // The Calculator opens only for a row that has a molar mass; see AmountBox_DblClick.
        box->onDblClick = [this, slot] { AmountBox_DblClick(slot); };
        // Any other text, typed or written by anyone (the Calculator, a
        // clear button), drops the amount held behind the box's text.
        connect(box, &QLineEdit::textChanged, this, [this, box](const QString& text) {
          const auto held = m_held.find(box);
          // The entry survives only while the box still shows the text it was stored with. An
          // edit, or a clear to empty, makes amountIn read the text again.
          if (held != m_held.end() && held->second.text != text) m_held.erase(held);
        });
        // A pasted decimal comma reads as a point, as a typed one does.
        app::commasToPointsOnChange(box);
      }
    }
  }
  // Each heading and unit stands centred over its column, whatever the
  // blanks between them measure in this font, at the page's size.
  const auto heading = [](app::Frame* frame, const char* name, const QString& caption, int top,
                          std::array<const QWidget*, 4> columns) {
    auto* label =
        new app::SpacedCaption(frame, QString::fromLatin1(name), caption, {100, top, 4400, 195});
    std::vector<qreal> centres;
    for (const QWidget* box : columns)
      centres.push_back(box->x() + box->width() / 2.0 - label->x());
    label->centreParts(std::move(centres));
    return label;
  };
  // One column for each part of the caption: formula, molar mass, grams, moles.
  const std::array<const QWidget*, 4> reactants = {m_species.Rbox[0], m_species.Rpm[0], c.RW[0],
                                                   c.Rmoli[0]};
  const std::array<const QWidget*, 4> products = {m_species.Pbox[0], m_species.Ppm[0], c.PW[0],
                                                  c.Pmoli[0]};
  c.Label41 = heading(m_species.Frame12, "Label41", qs(caption::Label41.english), 210, reactants);
  c.Label50 = heading(
      m_species.Frame12, "Label50",
      QStringLiteral("  (formula)            (g/mol)            (g)                 (mol)"), 390,
      reactants);
  c.Label51 = heading(m_species.Frame13, "Label51", qs(caption::Label51.english), 210, products);
  c.Label60 = heading(
      m_species.Frame13, "Label60",
      QStringLiteral(" (formula)            (g/mol)            (g)                 (mol)"), 390,
      products);
  // Each side's clear button stands at the right of its frame's title,
  // above the frame's line rather than across it.
  const auto clearSide = [](app::Frame* frame, const char* name) {
    auto* button = app::makeButton(frame->parentWidget(), name, qs(caption::clearSide.english),
                                   {0, 0, 600, 240});
    constexpr int gap = 2;  // pixels above the line
    const int line = frame->y() + frame->contentsRect().top() - 1;
    button->move(frame->x() + app::fromTwips(3960), line - gap - button->height());
    return button;
  };
  c.Command15 = clearSide(m_species.Frame12, "Command15");
  c.Command18 = clearSide(m_species.Frame13, "Command18");
  c.Command15->setToolTip(QStringLiteral("Clear Weights of Reactants"));
  c.Command18->setToolTip(QStringLiteral("Clear Weights of Products"));
}

void BalanceTab::Form_Load() {
  // The help text and the captions follow the language of the moment of loading; messages ask
  // english() again each time they are shown.
  m_startEnglish = english();
  c.Text45->setPlainText(qs(balanceHelpText(m_startEnglish)));
  BalanceHelpShown = false;
  // The English captions were already given when the widgets were made, so only Italian needs
  // rewriting.
  if (m_startEnglish) return;
  c.Frame14->setTitle(qs(caption::Frame14.italian));
  c.Frame15->setTitle(qs(caption::Frame15.italian));
  c.Command15->setText(qs(caption::clearSide.italian));
  c.Command18->setText(qs(caption::clearSide.italian));
  c.Command16->setText(qs(caption::Command16.italian));
  c.Label41->setText(qs(caption::Label41.italian));
  c.Label51->setText(qs(caption::Label51.italian));
}

bool BalanceTab::english() const {
  return m_program.english();
}

void BalanceTab::showMessage(Message m, int detail) {
  // detail is the number a message names, such as a row 1..8, a box number or an element code.
  m_program.messages().message(qs(messageText(m, english(), detail)));
}

app::TextBox* BalanceTab::molesBox(int slot) const {
  // Slots below firstProduct are reactant rows. at() throws for a slot outside either side's eight
  // rows.
  return slot < firstProduct ? c.Rmoli.at(static_cast<std::size_t>(slot))
                             : c.Pmoli.at(static_cast<std::size_t>(slot - firstProduct));
}

app::TextBox* BalanceTab::weightBox(int slot) const {
  return slot < firstProduct ? c.RW.at(static_cast<std::size_t>(slot))
                             : c.PW.at(static_cast<std::size_t>(slot - firstProduct));
}

double BalanceTab::amountIn(const app::TextBox* box) const {
  const auto held = m_held.find(box);
  // The held value wins over the text: grams written as "12.3457" from 12.34567891 read back as
  // 12.34567891.
  return held != m_held.end() ? held->second.value : app::readBox(box);
}

void BalanceTab::writeAmount(app::TextBox* box, const AmountText& amount) {
  const QString text = qs(amount.text);
  // The entry is erased before setText, so the textChanged handler that runs inside it finds
  // nothing to compare. It is stored again only after the text stands, and never for an empty
  // text.
  m_held.erase(box);
  box->setText(text);
  // The amount boxes are narrower than "-1.234e+05": show a written number
  // from its first digit rather than its tail.
  box->setCursorPosition(0);
  if (!text.isEmpty()) m_held[box] = {text, amount.value};
}

void BalanceTab::setAllAmountsBlack() {
  for (int s = 0; s < slotCount; ++s) {
    app::setForeColour(weightBox(s), kBlack);
    app::setForeColour(molesBox(s), kBlack);
  }
}

// --- Find Coefficients --------------------------------------------------------

void BalanceTab::Command9_Click() {
  // The search's hit writes coefficients and amounts when it ends; a
  // second Find Coefficients meanwhile would race it.
  if (m_brute && m_brute->searching()) {
    showMessage(Message::SearchRunning);
    return;
  }
  if (app::unfinishedBoxTold(m_program, c.Command9)) return;
  // Coefficients and limit ratios are cleared before any check, so a refused reaction leaves no
  // coefficient from an earlier run behind.
  SpeciesCoef.fill(0);
  LimitRatio.fill(0);
  // The given amounts are taken from the moles boxes, through amountIn, so a held unrounded value
  // counts rather than its display.
  for (int s = 0; s < slotCount; ++s) SpeciesMoles[s] = amountIn(molesBox(s));
  setAllAmountsBlack();

  // The reaction is checked before any amount is looked at, so a bad formula is reported before a
  // negative amount is.
  const auto checked = checkedReaction();
  if (!checked) return;
  const CheckResult& check = *checked;
  if (refusedNegativeAmount()) return;

  // The brute-force branch only sets up the search and returns; it computes no amounts, since the
  // search's hit writes them when it ends.
  if (c.Check1->isChecked()) {
    const SetUpMax max = setUpMax(app::readBox(c.max2));
    if (max.error != Message::None) {
      showMessage(max.error);
      return;
    }
    BruteMax = max.bruteMax;
    SlotValues masses{};
    for (int s = 0; s < slotCount; ++s) masses[s] = m_species.SpeciesMolarMass[s];
    bruteForceDialog().setUp(
        announcedTotal(masses, BruteMax, fromZeroOf(repeatedSpecies(speciesEntries()))));
    return;
  }

  // On success r.coef holds the coefficients. A negative or zero coefficient refusal lists the
  // slots it concerns.
  const CoefResult r = findCoefficients(check);
  const bool leavesSpeciesOut =
      r.error == Message::NegativeCoefficient || r.error == Message::ZeroCoefficient;
  // A species written in more than one place is one species. Where even
  // so the reaction has no balance while as written it has one that leaves
  // another species out (NaOH = NaOH + H2), naming that species says more.
  const auto repeats = balanceOfRepeats(speciesEntries());
  if (repeats && !(repeats->balance.error == Message::CannotBalance && leavesSpeciesOut)) {
    showRepeats(check, *repeats);
    ShowSpeciesAmounts();
    return;
  }
  if (r.error != Message::None) {
    showRefusal(r);
  } else {
    showCoefficients(check, r.coef);
  }
  // This also runs after a refusal. SpeciesCoef was zeroed above, so showSpeciesAmounts sees no
  // positive coefficient and writes nothing.
  ShowSpeciesAmounts();
}

std::string BalanceTab::formulaIn(int slot) const {
  return app::toStd(m_species.speciesBox(slot)->text());
}

void BalanceTab::showRefusal(const CoefResult& r) {
  // Only the negative and zero refusals name species, by the formulas in their slots; any other
  // error is shown as a plain message.
  const bool negative = r.error == Message::NegativeCoefficient;
  if (!negative && r.error != Message::ZeroCoefficient) {
    showMessage(r.error);
    return;
  }
  std::vector<std::string> names;
  for (const int s : negative ? r.negativeSlots : r.zeroSlots) names.push_back(formulaIn(s));
  m_program.messages().message(qs(negative ? negativeCoefficientText(names, english())
                                           : zeroCoefficientText(names, english())));
}

void BalanceTab::showRepeats(const CheckResult& check, const Repeats& repeats) {
  if (repeats.balance.error == Message::CannotBalance) {
    std::vector<std::string> bothSides, repeated;
    for (const SameSpecies& g : repeats.groups)
      (onBothSides(g) ? bothSides : repeated).push_back(formulaIn(g.front()));
    m_program.messages().message(qs(sameSpeciesNoBalanceText(bothSides, repeated, english())));
    return;
  }
  if (repeats.balance.error != Message::None) {
    showRefusal(repeats.balance);
    return;
  }
  // The balance stands on the line before the message says how to read it.
  showCoefficients(check, repeats.balance.coef);
  showRepeatsMessage(repeats.groups, repeats.balance.coef);
}

void BalanceTab::showRepeatsMessage(const std::vector<SameSpecies>& groups,
                                    const std::array<int, slotCount>& shown) {
  if (groups.empty()) return;
  SameSpeciesNames names;
  for (const SameSpecies& g : groups) {
    // A species on both sides whose every place shows 0 cancels out and is listed as a catalyst;
    // otherwise its net amount counts.
    const bool zero = std::all_of(g.begin(), g.end(), [&shown](int s) { return shown[s] == 0; });
    std::vector<std::string>& named = !onBothSides(g) ? names.repeated
                                      : zero          ? names.catalysts
                                                      : names.net;
    named.push_back(formulaIn(g.front()));
  }
  m_program.messages().message(qs(sameSpeciesText(names, english())));
}

void BalanceTab::showCoefficients(const CheckResult& check,
                                  const std::array<int, slotCount>& coef) {
  // Every slot turns blue, also the empty ones, so no red placeholder from loading a reaction
  // stays.
  for (int s = 0; s < slotCount; ++s) m_species.setCoefficientColour(s, kBlue);
  // Only the nR reactant slots and the nP product slots are set; the others keep the 0 that
  // Command9_Click gave them.
  for (int j = 0; j < check.nR; ++j) {
    SpeciesCoef[j] = coef[j];
    m_species.setCoefficient(j, qs(linearCaption(j, coef[j])));
  }
  for (int p = 0; p < check.nP; ++p) {
    const int s = firstProduct + p;
    SpeciesCoef[s] = coef[s];
    m_species.setCoefficient(s, qs(linearCaption(s, coef[s])));
  }
}

Species BalanceTab::speciesEntries() const {
  Species species;
  for (int s = 0; s < slotCount; ++s)
    species[s] = {m_species.molarMassBox(s)->text().toStdString(),
                  m_species.atomLists[static_cast<std::size_t>(s)], formulaIn(s)};
  return species;
}

std::optional<CheckResult> BalanceTab::checkedReaction() {
  CheckResult check = checkReaction(speciesEntries());
  if (check.error != Message::None) {
    // A box number, when the check gives one, is named in preference to an element code.
    showMessage(check.error, check.boxNumber != 0 ? check.boxNumber : check.elementCode);
    return std::nullopt;
  }
  return check;
}

bool BalanceTab::refusedNegativeAmount() {
  // Both columns are read through amountIn, so a held value below zero is refused even when its
  // display rounds it.
  SlotValues moles{}, grams{};
  for (int s = 0; s < slotCount; ++s) {
    moles[s] = amountIn(molesBox(s));
    grams[s] = amountIn(weightBox(s));
  }
  const AmountRefusal negative = negativeAmount(moles, grams);
  if (negative.error == Message::None) return false;
  showMessage(negative.error, negative.row);
  return true;
}

void BalanceTab::ShowSpeciesAmounts() {
  AmountsInput in;
  in.coef = SpeciesCoef;
  in.moles = SpeciesMoles;
  for (int s = 0; s < slotCount; ++s) {
    in.molesBoxes[s] = amountIn(molesBox(s));
    in.gramsBoxes[s] = amountIn(weightBox(s));
    in.molarMass[s] = m_species.SpeciesMolarMass[s];
    // This is judged on the text, since the number read cannot tell "1e-400" apart from a typed 0.
    in.beyondRange[s] = textOutsideNormalRange(app::textOf(molesBox(s))) ||
                        textOutsideNormalRange(app::textOf(weightBox(s)));
  }
  // Only species repeated on one side have their amounts gathered; a species on both sides keeps
  // its places apart.
  for (const SameSpecies& g : repeatedSpecies(speciesEntries()))
    if (!onBothSides(g)) in.repeatedOnOneSide.push_back(g);
  const AmountsResult r = showSpeciesAmounts(in);
  // An error leaves SpeciesMoles, the boxes and their colours as they were.
  if (r.error != Message::None) {
    showMessage(r.error, r.row);
    return;
  }
  SpeciesMoles = r.moles;
  // Limit ratios are kept only from a run with several amounts; a single amount leaves the earlier
  // ones.
  if (r.severalGiven) {
    LimitRatio = r.limitRatio;
    MaxLimitRatio = r.maxLimitRatio;
  }
  bool any = false;
  for (int s = 0; s < slotCount; ++s) {
    const auto& w = r.written[s];
    if (!w) continue;
    any = true;
    // Each box shows the rounded text and keeps the unrounded amount behind it for the next
    // computation.
    writeAmount(molesBox(s), {amountText(w->moles), w->moles});
    writeAmount(weightBox(s), {amountText(w->grams), w->grams});
  }
  if (!any) return;
  // Only the single-amount case repaints every box black. With several amounts, the limiting slot
  // is painted red below over whatever colours stand.
  if (!r.severalGiven) setAllAmountsBlack();
  if (r.limiting) {
    LimitingIndex = *r.limiting;
    app::setForeColour(weightBox(*r.limiting), kRed);
    app::setForeColour(molesBox(*r.limiting), kRed);
  }
}

void BalanceTab::showBruteForceHit(const std::array<double, 16>& coef,
                                   const SlotValues& molarMass,
                                   const std::vector<SameSpecies>& groups) {
  std::array<int, slotCount> written{};
  for (int s = 0; s < slotCount; ++s)
    if (s == 0 || s == firstProduct || molarMass[s] != 0) written[s] = static_cast<int>(coef[s]);
  const std::array<int, slotCount> shown = netShown(groups, written);
  for (int s = 0; s < slotCount; ++s) m_species.setCoefficientColour(s, kBlue);
  for (int s = 0; s < slotCount; ++s) {
    // The same slots are skipped here, so rows without a formula keep their captions and their
    // SpeciesCoef.
    if (s != 0 && s != firstProduct && molarMass[s] == 0) continue;
    m_species.setCoefficient(s, qs(bruteCaption(s, shown[s])));
    SpeciesCoef[s] = shown[s];
  }
  showRepeatsMessage(groups, shown);
}

void BalanceTab::showAmountsAfterHit() {
  // The moles boxes are read again: they may have changed while the search ran.
  for (int s = 0; s < slotCount; ++s) SpeciesMoles[s] = amountIn(molesBox(s));
  ShowSpeciesAmounts();
}

// --- Brute force choice ---------------------------------------------------------

void BalanceTab::Check1_Click() {
  // Unchecking asks nothing and leaves BruteMax as it is.
  if (!c.Check1->isChecked()) return;
  auto& sink = m_program.messages();
  if (!sink.question(qs(messageText(Message::BruteForceQuestion, english())))) {
    c.Check1->setChecked(false);
    return;
  }
  const auto answer =
      sink.input(qs(messageText(Message::BruteMaxPrompt, english())),
                 qs(messageText(Message::BruteMaxTitle, english())), QStringLiteral("5"));
  const double v = app::readText(answer.value_or(QString()));
  const SetUpMax max = setUpMax(v);
  // An invalid maximum leaves BruteMax unchanged but is still shown in max2. Command9_Click checks
  // max2 again before any search.
  if (max.error == Message::None) BruteMax = max.bruteMax;
  c.max2->setText(qs(formatGeneral(v)));
}

BruteForceDialog& BalanceTab::bruteForceDialog() {
  // The dialog is made on first use, parented to userForm1, and reused afterwards.
  if (!m_brute) m_brute = new BruteForceDialog(m_program.userForm1(), *this);
  return *m_brute;
}

CalculatorDialog& BalanceTab::calculatorDialog() {
  if (!m_calculator) m_calculator = new CalculatorDialog(m_program.form2(), *this);
  return *m_calculator;
}

// --- Amount boxes -----------------------------------------------------------------

void BalanceTab::AmountBox_KeyUp(int slot, bool isMolesBox) {
  app::TextBox* typed = isMolesBox ? molesBox(slot) : weightBox(slot);
  app::TextBox* partner = isMolesBox ? weightBox(slot) : molesBox(slot);
  // A key that changes nothing (an arrow, Shift) converts again from the
  // value behind the text, not from its display.
  const auto amount = convertAmountBox(app::textOf(typed), amountIn(typed), isMolesBox,
                                       m_species.SpeciesMolarMass[slot]);
  // When nothing comes back the partner box keeps its text and its held value.
  if (amount) writeAmount(partner, *amount);
}

void BalanceTab::SpeciesBox_KeyUp(int slot) {
  const auto amount =
      molesAfterFormulaEdit(amountIn(weightBox(slot)), m_species.SpeciesMolarMass[slot]);
  if (amount) writeAmount(molesBox(slot), *amount);
}

void BalanceTab::AmountBox_DblClick(int slot) {
  // The molar mass is read from its box's text here, not from SpeciesMolarMass.
  if (app::readBox(m_species.molarMassBox(slot)) == 0) return;
  calculatorDialog().open(slot);
}

void BalanceTab::Command15_Click() {
  // Emptying the boxes also drops their held values through the textChanged handler; the products'
  // rows stay as they are.
  for (int k = 0; k < 8; ++k) {
    c.RW[k]->setText({});
    c.Rmoli[k]->setText({});
    SpeciesMoles[k] = 0;
  }
}

void BalanceTab::Command18_Click() {
  for (int k = 0; k < 8; ++k) {
    c.PW[k]->setText({});
    c.Pmoli[k]->setText({});
    SpeciesMoles[firstProduct + k] = 0;
  }
}

// --- Reaction entry and help ------------------------------------------------------

void BalanceTab::Command13_Click() {
  const SplitReaction split = splitReaction(c.Text44->text().toStdString());
  // The entry only receives the example reaction after a yes; no reaction is loaded on this click.
  if (split.error == Message::PasteExampleQuestion) {
    if (m_program.messages().question(qs(messageText(split.error, english()))))
      c.Text44->setText(qs(std::string(exampleReaction)));
    return;
  }
  if (split.error != Message::None) {
    showMessage(split.error);
    return;
  }
  // Each slot gets its piece of the split line, and a slot the line leaves empty gets its piece as
  // it stands.
  for (int s = 0; s < slotCount; ++s) m_species.speciesBox(s)->setText(qs(split.pieces[s]));
  // A box given the formula it already held runs no change handler and
  // would keep the old reaction's coefficient beside the new reaction:
  // every species of the loaded one waits for Find Coefficients.
  for (int s = 0; s < slotCount; ++s) {
    m_species.setCoefficientColour(s, kRed);
    if (!m_species.speciesBox(s)->text().isEmpty()) {
      const std::string_view placeholder = formula::placeholderCaption(s);
      m_species.setCoefficient(
          s, QString::fromUtf8(placeholder.data(), static_cast<qsizetype>(placeholder.size())));
    }
  }
  // The amounts belonged to the reaction that was replaced, so every box is emptied.
  for (int s = 0; s < slotCount; ++s) {
    weightBox(s)->setText({});
    molesBox(s)->setText({});
  }
  setAllAmountsBlack();
}

void BalanceTab::Command16_Click() {
  // The amount and formula boxes are emptied; coefficients and SpeciesMoles are left as they
  // stand.
  for (int s = 0; s < slotCount; ++s) {
    weightBox(s)->setText({});
    molesBox(s)->setText({});
  }
  for (int s = 0; s < slotCount; ++s) m_species.speciesBox(s)->setText({});
}

void BalanceTab::Image11_Click() {
  BalanceHelpShown = !BalanceHelpShown;
  c.Text45->setVisible(BalanceHelpShown);
  // The help box lies over the frames, so it is raised each time it is shown.
  if (BalanceHelpShown) c.Text45->raise();
}

void BalanceTab::Text45_Click() {
  c.Text45->hide();
  // The flag is kept in step, so that the next Image11 click shows the help again rather than
  // hiding it.
  BalanceHelpShown = false;
}

}  // namespace ionvestra::balance
