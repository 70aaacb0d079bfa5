#include "solubility/solubility_tab.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QPainter>
#include <QPalette>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <string>

#include "common/constant_entry.h"
#include "common/number_text.h"
#include "solubility/solubility_text.h"
#include "ui/boxes.h"
#include "ui/captions.h"
#include "ui/tab_host.h"

namespace ionvestra::solubility {

namespace {

using app::qs;
using app::textOf;

using app::Twips;

const QColor kRed(255, 0, 0);   // palette 12: an option that is off
const QColor kBlue(0, 0, 255);  // palette 9: an option that is on

const char* const kCationNames[3] = {"Mpiù", "M2più", "M3più"};
const char* const kCationPictures[3] = {"M<sup>+</sup>", "M<sup>2+</sup>", "M<sup>3+</sup>"};
const char* const kAnionNames[4] = {"Ameno", "A2meno", "A3meno", "OH"};
const char* const kAnionPictures[4] = {"A<sup>&minus;</sup>", "A<sup>2&minus;</sup>",
                                       "A<sup>3&minus;</sup>", "OH<sup>&minus;</sup>"};
constexpr Anion kAnions[4] = {Anion::A, Anion::A2, Anion::A3, Anion::Hydroxide};

// The picture of an electrolyte type: its formula and its dissolution.
QString typePicture(int cationCharge, Anion anion) {
  const SaltType t = saltType(cationCharge, anion);
  const bool hydroxide = anion == Anion::Hydroxide;
  const QString a = hydroxide ? QStringLiteral("OH") : QStringLiteral("A");
  const auto count = [](int n) { return n == 1 ? QString() : QString::number(n); };
  const auto sub = [](int n) {
    return n == 1 ? QString() : QStringLiteral("<sub>%1</sub>").arg(n);
  };
  const auto charge = [](int z, const char* sign) {
    return QStringLiteral("<sup>%1%2</sup>").arg(z == 1 ? QString() : QString::number(z), qs(sign));
  };
  const int zA = hydroxide ? 1 : static_cast<int>(anion) + 1;
  const QString formula = QStringLiteral("M") + sub(t.p) +
                          (hydroxide && t.q > 1 ? QStringLiteral("(OH)") : a) + sub(t.q);
  return QStringLiteral("<b>%1</b> &#8652; %2M%3 + %4%5%6")
      .arg(formula, count(t.p), charge(cationCharge, "+"), count(t.q), a, charge(zA, "&minus;"));
}

// The ionic-strength frame's picture: the Davies equation it applies.
const char* const kDaviesPicture =
    "log &gamma; = &minus;A&middot;z<sup>2</sup>&middot;( &radic;I / (1 + B&middot;&radic;I) "
    "&minus; C&middot;I )";

app::Label* richLabel(QWidget* parent, const char* name, int index, const QString& html,
                      const Twips& where) {
  auto* l = app::makeLabel(parent, name, index, {}, where);
  l->setTextFormat(Qt::RichText);
  l->setText(html);
  return l;
}

}  // namespace

SolubilityTab::SolubilityTab(QWidget* page, app::TabHost& program)
    : QObject(page), m_program(program) {
  build(page);
}

void SolubilityTab::build(QWidget* page) {
  using app::makeBox;
  using app::makeButton;
  using app::makeCheck;
  using app::makeFrame;
  using app::makeLabel;
  using app::makeOption;

  // 1 - electrolyte type: two independent groups of options.
  c.Frame36 = makeFrame(page, "Frame36", qs(text::frameType.english), {120, 780, 4380, 1230});
  c.Frame33 = makeFrame(c.Frame36, "Frame33", qs(text::frameCation.english), {120, 240, 1440, 900});
  c.Frame34 = makeFrame(c.Frame36, "Frame34", qs(text::frameAnion.english), {1680, 240, 2580, 900});
  for (int i = 0; i < 3; ++i) {
    const int top = 210 + i * 220;
    c.cation[static_cast<std::size_t>(i)] =
        makeOption(c.Frame33, kCationNames[i], {}, {120, top, 240, 240});
    richLabel(c.Frame33, "cationPicture", i, qs(kCationPictures[i]), {400, top - 15, 800, 270});
    c.cation[static_cast<std::size_t>(i)]->onClick = [this] { TypeClick(); };
  }
  for (int i = 0; i < 4; ++i) {
    const int left = i < 2 ? 120 : 1320;
    const int top = 270 + (i % 2) * 300;
    c.anion[static_cast<std::size_t>(i)] =
        makeOption(c.Frame34, kAnionNames[i], {}, {left, top, 240, 240});
    richLabel(c.Frame34, "anionPicture", i, qs(kAnionPictures[i]),
              {left + 280, top - 15, 900, 270});
    c.anion[static_cast<std::size_t>(i)]->onClick = [this] { TypeClick(); };
  }

  // 2 - Ksp, the type's picture and the salt list.
  c.Frame35 = makeFrame(page, "Frame35", qs(text::frameKsp.english), {120, 2070, 4380, 1290});
  for (int k = 0; k < 12; ++k) {
    const int zM = k < 9 ? k / 3 + 1 : k - 8;
    const Anion anion = k < 9 ? kAnions[k % 3] : Anion::Hydroxide;
    auto* picture = richLabel(c.Frame35, "sali", k, typePicture(zM, anion), {120, 270, 2160, 420});
    picture->setVisible(k == 0);
    c.sali[static_cast<std::size_t>(k)] = picture;
  }
  c.selSale = app::makeList(c.Frame35, "selSale", {2340, 300, 1920, 315});
  c.selSale->setShownText(qs(text::selectSalt.english));
  c.selSale->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  c.selSale->onClick = [this] { selSale_Click(); };
  buildConstantRow(c.Frame35, 0, 840);

  // 3 - hydrolysis and pH.
  c.Frame23 =
      makeFrame(page, "Frame23", qs(text::frameHydrolysis.english), {4620, 780, 4650, 2580});
  c.idrolisi =
      makeCheck(c.Frame23, "idrolisi", qs(text::hydrolysisOff.english), {120, 270, 3240, 255});
  c.Command14 = makeButton(c.Frame23, "Command14", qs(text::clear.english), {3480, 240, 1050, 315});
  for (int r = 1; r <= 3; ++r) buildConstantRow(c.Frame23, r, 300 + r * 420);
  c.forcepH = makeCheck(c.Frame23, "forcepH", qs(text::setPh.english), {120, 2070, 1500, 255});
  c.Text41 = makeBox(c.Frame23, "Text41", {1680, 2040, 900, 285});

  // 4 - ionic strength and the Davies constants.
  c.Frame24 = makeFrame(page, "Frame24", qs(text::frameIonic.english), {120, 3420, 4380, 2460});
  c.forzaIonica =
      makeCheck(c.Frame24, "forzaIonica", qs(text::ionicOffDesign.english), {120, 270, 3240, 255});
  c.forceIS = makeCheck(c.Frame24, "forceIS", qs(text::setIonic.english), {120, 630, 2100, 255});
  c.Text1 = makeBox(c.Frame24, "Text1", {2280, 600, 900, 285});
  const char* const daviesBoxes[3] = {"Text23", "Text24", "Text25"};
  const char* const daviesLabels[3] = {"A =", "B =", "C ="};
  const char* const daviesDefaults[3] = {"0.509", "1", "0.3"};
  for (int i = 0; i < 3; ++i) {
    const int left = 120 + i * 1320;
    makeLabel(c.Frame24, "daviesLabel", i, qs(daviesLabels[i]), {left, 1050, 360, 255});
    c.davies[static_cast<std::size_t>(i)] =
        makeBox(c.Frame24, daviesBoxes[i], {left + 360, 1020, 780, 285});
    c.davies[static_cast<std::size_t>(i)]->setText(qs(daviesDefaults[i]));
  }
  auto* equation = richLabel(c.Frame24, "Image12", -1, qs(kDaviesPicture), {120, 1500, 4140, 600});
  equation->setAlignment(Qt::AlignCenter);

  // 5 - Calculate and the results.
  c.Frame1 = makeFrame(page, "Frame1", qs(text::frameCalculate.english), {4620, 3420, 4650, 2460});
  c.Command1 = makeButton(c.Frame1, "Command1", qs(text::calculate.english), {240, 360, 1500, 450});
  makeLabel(c.Frame1, "Label20", QStringLiteral("S ="), {2040, 300, 600, 255});
  c.Text2 = makeBox(c.Frame1, "Text2", {2640, 270, 1800, 285});
  makeLabel(c.Frame1, "Label21", QStringLiteral("pH ="), {2040, 720, 600, 255});
  c.Text3 = makeBox(c.Frame1, "Text3", {2640, 690, 1800, 285});
  c.Label23 =
      makeLabel(c.Frame1, "Label23", qs(text::ionicHeading.english), {2640, 1140, 1800, 255});
  makeLabel(c.Frame1, "Label22", QStringLiteral("IS ="), {2040, 1440, 600, 255});
  c.Text4 = makeBox(c.Frame1, "Text4", {2640, 1410, 1800, 285});
  for (auto* box : {c.Text2, c.Text3, c.Text4}) box->setReadOnly(true);

  // Handlers.
  // The Davies boxes take any key, a comma too: it becomes a point as in
  // every other number box, rather than cut "0,8" down to 0.
  for (app::TextBox* box : {c.Text1, c.Text41, c.davies[0], c.davies[1], c.davies[2]})
    app::wireByRole(box);
  c.idrolisi->onClick = [this] { idrolisi_Click(); };
  c.forcepH->onClick = [this] { forcepH_Click(); };
  c.forzaIonica->onClick = [this] { forzaIonica_Click(); };
  c.Command1->onClick = [this] { Command1_Click(); };
  c.Command14->onClick = [this] { Command14_Click(); };

  // Design state: M+ and A-, both options off in red, what they govern
  // disabled.
  c.cation[0]->setChecked(true);
  c.anion[0]->setChecked(true);
  for (QWidget* w : std::initializer_list<QWidget*>{c.idrolisi, c.forzaIonica, c.Text41, c.Text1})
    app::setForeColour(w, kRed);
  for (int r = 1; r <= 3; ++r) {
    const auto i = static_cast<std::size_t>(r);
    for (QWidget* w : std::initializer_list<QWidget*>{c.kac[i], c.kappa[i], c.esp3[i], c.logr3[i]})
      w->setEnabled(false);
  }
  for (QWidget* w : std::initializer_list<QWidget*>{c.forcepH, c.Text41, c.forceIS, c.Text1,
                                                    c.davies[0], c.davies[1], c.davies[2]})
    w->setEnabled(false);
}

// A constant row: its caption spaced by runs of blanks, with the three
// boxes in its gaps: after the first "=", after "10" (raised, as a power)
// and after the last "=".
void SolubilityTab::buildConstantRow(QWidget* frame, int row, int top) {
  const auto i = static_cast<std::size_t>(row);
  const QString caption = qs(text::constantRow[row]);
  constexpr int pkWidth = 660;
  const int captionWidth = app::toTwips(frame->width()) - 120 - pkWidth - 180;
  // The blanks before "10" keep their width: the mantissa box sits there.
  auto* label = new app::SpacedCaption(frame, app::controlName("kac", row), caption,
                                       {120, top + 30, captionWidth, 255},
                                       caption.indexOf(QStringLiteral("10")));
  const auto after = [&](qsizetype index) {
    return 120 + app::toTwips(static_cast<int>(std::lround(label->xOf(index))));
  };
  const auto ten = caption.indexOf(QStringLiteral("10"));
  const int mantissaLeft = after(caption.indexOf(u'=') + 1) + 45;
  const int mantissaWidth = std::min(780, after(ten) - 45 - mantissaLeft);
  const int powerLeft = after(ten + 2) + 45;
  // The power box ends as far short of the word after it ("or"), however
  // far its blanks shrink with the text.
  qsizetype next = ten + 2;
  while (next < caption.size() && caption.at(next) == u' ') ++next;
  const int powerWidth = std::min(495, after(next) - 45 - powerLeft);
  const int pkLeft = after(caption.lastIndexOf(u'=') + 1) + 45;
  c.kac[i] = label;
  c.kappa[i] = app::makeBox(frame, "kappa", row, {mantissaLeft, top, mantissaWidth, 285});
  c.esp3[i] = app::makeBox(frame, "esp3", row, {powerLeft, top - 120, powerWidth, 285});
  app::fitPowerBox(c.esp3[i]);
  c.logr3[i] = app::makeBox(frame, "logr3", row, {pkLeft, top, pkWidth, 285});
  app::wireRowByRole(c.kappa[i], {.mantissa = [this, row] { kappa_KeyUp(row); },
                                  .power = [this, row] { esp3_KeyUp(row); },
                                  .pK = [this, row] { logr3_KeyUp(row); }});
  connect(c.logr3[i], &QLineEdit::textChanged, this, [this, row] { logr3_Change(row); });
}

void SolubilityTab::Form_Load(bool english) {
  // The list was filled after the captions went up; it shows its header
  // text in the language of the start until a salt is chosen.
  c.selSale->setShownText(qs(text::selectSalt.pick(english)));
}

void SolubilityTab::ApplyItalianCaptions() {
  c.Frame36->setTitle(qs(text::frameType.italian));
  c.Frame33->setTitle(qs(text::frameCation.italian));
  c.Frame34->setTitle(qs(text::frameAnion.italian));
  c.Frame35->setTitle(qs(text::frameKsp.italian));
  c.Frame23->setTitle(qs(text::frameHydrolysis.italian));
  c.idrolisi->setText(qs(text::hydrolysisOff.italian));
  c.forcepH->setText(qs(text::setPh.italian));
  c.Command14->setText(qs(text::clear.italian));
  c.Frame24->setTitle(qs(text::frameIonic.italian));
  c.forzaIonica->setText(qs(text::ionicOffDesign.italian));
  c.forceIS->setText(qs(text::setIonic.italian));
  c.Label23->setText(qs(text::ionicHeading.italian));
  c.Frame1->setTitle(qs(text::frameCalculate.italian));
  c.Command1->setText(qs(text::calculate.italian));
  c.selSale->setShownText(qs(text::selectSalt.italian));
}

// --- reading the panel -------------------------------------------------------

int SolubilityTab::cationCharge() const {
  for (int i = 0; i < 3; ++i)
    if (c.cation[static_cast<std::size_t>(i)]->isChecked()) return i + 1;
  return 1;
}

Anion SolubilityTab::selectedAnion() const {
  for (int i = 0; i < 4; ++i)
    if (c.anion[static_cast<std::size_t>(i)]->isChecked()) return kAnions[i];
  return Anion::A;
}

Input SolubilityTab::readInputs() const {
  Input in;
  in.cationCharge = cationCharge();
  in.anion = selectedAnion();
  // Ksp as rounded in its mantissa box; the pKsp box counts only to tell
  // a Ksp beyond a double's range (its mantissa emptied) from none.
  in.ksp = constantFromMantissaRow(textOf(c.kappa[0]), app::readBox(c.esp3[0]),
                                   textOf(c.logr3[0]));
  // Ka1..Ka3 as rounded in their pK boxes.
  for (std::size_t r = 1; r <= 3; ++r)
    in.ka[r - 1] = c.logr3[r]->text().isEmpty() ? 0.0 : constantFromPkRow(textOf(c.logr3[r]));
  in.hydrolysis = c.idrolisi->isChecked();
  in.setPh = c.forcepH->isChecked();
  if (!c.Text41->text().isEmpty()) in.pH = app::readBox(c.Text41);
  in.ionicStrength = c.forzaIonica->isChecked();
  in.setIonicStrength = c.forceIS->isChecked();
  if (!c.Text1->text().isEmpty()) in.imposedIonicStrength = app::readBox(c.Text1);
  in.davies = daviesOrDefaults(app::readBox(c.davies[0]), app::readBox(c.davies[1]),
                               app::readBox(c.davies[2]));
  return in;
}

// --- Calculate ---------------------------------------------------------------

void SolubilityTab::Command1_Click() {
  for (auto* box : {c.Text2, c.Text3, c.Text4}) box->clear();
  if (app::unfinishedBoxTold(m_program, c.Command1)) return;
  const Input in = readInputs();
  const Result r = solve(in);
  const bool english = m_program.english();
  // The only message after which the calculation goes on.
  if (r.ionicStrengthMissing)
    m_program.messages().message(qs(text::ionicStrengthMissing.pick(english)));
  if (r.error != Error::None) {
    m_program.messages().message(
        qs(messageText(r.error, in.cationCharge, in.anion, m_program.english())));
    return;
  }
  // Results keep the regional decimal separator, as Format gives them.
  const QString s = app::Format(r.solubility, resultPattern(r.solubility));
  const QString ionic =
      r.ionicStrength ? app::Format(*r.ionicStrength, resultPattern(*r.ionicStrength)) : QString();
  // A solubility or ionic strength too wide for its box would leave it
  // empty beside a pH that seems to answer: no result then, and why.
  if (s.isEmpty() || (r.ionicStrength && ionic.isEmpty())) {
    m_program.messages().message(qs(messageText(Error::NotComputable, in.cationCharge, in.anion,
                                                m_program.english())));
    return;
  }
  SolubilityS = r.solubility;
  c.Text2->setText(s);
  c.Text3->setText(app::Format(r.pH, "0.00000"));
  c.Text4->setText(ionic);
}

// --- type and constants ------------------------------------------------------

void SolubilityTab::TypeClick() {
  const int zM = cationCharge();
  const Anion anion = selectedAnion();
  const int k = anion == Anion::Hydroxide ? 9 + (zM - 1) : 3 * (zM - 1) + static_cast<int>(anion);
  for (int j = 0; j < 12; ++j) c.sali[static_cast<std::size_t>(j)]->setVisible(j == k);
}

// The design's key-release conversions, run on every change the user makes
// (a paste or a drop releases no key), the commas already made points.
void SolubilityTab::kappa_KeyUp(int Index) {
  const auto i = static_cast<std::size_t>(Index);
  const QString t = c.kappa[i]->text();
  // Calculate reads Ksp from its mantissa, and one without a digit (a lone
  // ".", pasted letters) as none: no pKsp may stay beside it. The Ka rows
  // are read from their pK, which such a mantissa leaves alone.
  const bool readFromMantissa = Index == 0;
  if (t.size() == 1 && !t.at(0).isDigit()) {
    if (readFromMantissa) c.logr3[i]->clear();
    return;
  }
  if (t.isEmpty()) {
    c.logr3[i]->clear();
    c.esp3[i]->clear();
    return;
  }
  const char separator = app::regionalDecimalSeparator();
  auto pK = pkAfterMantissaKey(textOf(c.kappa[i]), textOf(c.esp3[i]), "0.000", separator);
  if (!pK && readFromMantissa) pK = std::string();
  if (pK) c.logr3[i]->setText(app::CommaToPoint(qs(*pK)));
}

void SolubilityTab::esp3_KeyUp(int Index) {
  const auto i = static_cast<std::size_t>(Index);
  // Calculate reads Ksp from the mantissa and power, to which an emptied
  // power is 10^0: so is it to the pK. The Ka rows are read from the pK,
  // which an emptied power leaves as it is.
  if (c.esp3[i]->text().isEmpty() && Index != 0) return;
  const char separator = app::regionalDecimalSeparator();
  const auto pK = pkAfterPowerKey(textOf(c.kappa[i]), textOf(c.esp3[i]), "0.00", separator);
  if (pK) c.logr3[i]->setText(qs(*pK));  // logr3_Change turns a regional comma into a point
}

void SolubilityTab::logr3_KeyUp(int Index) {
  const auto i = static_cast<std::size_t>(Index);
  if (textOf(c.logr3[i]).empty()) {
    c.kappa[i]->clear();
    c.esp3[i]->clear();
    return;
  }
  const MantissaExponent split = boxesAfterPkKey(textOf(c.logr3[i]), app::regionalDecimalSeparator());
  c.kappa[i]->setText(app::CommaToPoint(qs(split.mantissa)));
  c.esp3[i]->setText(qs(split.exponent));
}

// On every change, typed, pasted or written: every comma becomes a point
// in one write, which runs this once more to no effect.
void SolubilityTab::logr3_Change(int Index) {
  app::commasToPoints(c.logr3[static_cast<std::size_t>(Index)]);
}

// --- options -----------------------------------------------------------------

void SolubilityTab::idrolisi_Click() {
  const bool on = c.idrolisi->isChecked();
  app::setForeColour(c.idrolisi, on ? kBlue : kRed);
  c.idrolisi->setText(
      qs((on ? text::hydrolysisOn : text::hydrolysisOff).pick(m_program.english())));
  for (int r = 1; r <= 3; ++r) {
    const auto i = static_cast<std::size_t>(r);
    for (QWidget* w : std::initializer_list<QWidget*>{c.kac[i], c.kappa[i], c.esp3[i], c.logr3[i]})
      w->setEnabled(on);
  }
  if (!on) c.forcepH->setChecked(false);  // runs forcepH_Click
  c.forcepH->setEnabled(on);
  c.Text41->setEnabled(on && c.forcepH->isChecked());
}

void SolubilityTab::forcepH_Click() {
  c.Text41->setEnabled(c.forcepH->isChecked());
}

void SolubilityTab::forzaIonica_Click() {
  const bool on = c.forzaIonica->isChecked();
  app::setForeColour(c.forzaIonica, on ? kBlue : kRed);
  c.forzaIonica->setText(qs((on ? text::ionicOn : text::ionicOff).pick(m_program.english())));
  for (QWidget* w :
       std::initializer_list<QWidget*>{c.forceIS, c.Text1, c.davies[0], c.davies[1], c.davies[2]})
    w->setEnabled(on);
}

// --- salt list ---------------------------------------------------------------

void SolubilityTab::emptyRow(int row) {
  const auto i = static_cast<std::size_t>(row);
  c.kappa[i]->clear();
  c.esp3[i]->clear();
  c.logr3[i]->clear();
}

void SolubilityTab::Command14_Click() {
  // "Clear" sits in the hydrolysis frame: it empties that frame's boxes,
  // the parent acid's constants and the pH to impose.
  for (int r = 1; r <= 3; ++r) emptyRow(r);
  c.Text41->clear();
}

void SolubilityTab::fillRowFromPk(int row, const std::string& pK) {
  const auto i = static_cast<std::size_t>(row);
  c.logr3[i]->setText(qs(pK));
  const auto split = mantissaFromPk(pK, app::regionalDecimalSeparator());
  if (!split) return;
  c.kappa[i]->setText(app::CommaToPoint(qs(split->mantissa)));
  c.esp3[i]->setText(qs(split->exponent));
}

void SolubilityTab::selSale_Click() {
  for (int r = 0; r < 4; ++r) emptyRow(r);
  const auto& salts = m_program.tables().salts;
  const int row = c.selSale->listIndex();
  if (row < 1 || row > salts.count()) return;
  const auto& columns = salts.rows[static_cast<std::size_t>(row)];

  const double charge = readNumber(columns[1]);
  if (charge == 1 || charge == 2 || charge == 3)
    c.cation[static_cast<std::size_t>(charge) - 1]->setValue(true);

  // Ksp with two significant digits, as the list has always given it.
  c.logr3[0]->setText(qs(columns[2]));
  const double ksp = std::pow(10.0, -readNumber(columns[2]));
  if (isUsableConstant(ksp)) {
    const auto split =
        splitAtExponent(formatPattern(ksp, "0.0e+00", app::regionalDecimalSeparator()));
    c.kappa[0]->setText(app::CommaToPoint(qs(split.mantissa)));
    c.esp3[0]->setText(qs(split.exponent));
  }

  // An empty column (a cut-short line of pksp.txt) counts as no constant,
  // like "0.000", rather than as a pK of 0.
  const auto given = [](const std::string& pK) { return !pK.empty() && pK != app::absentStep; };
  c.anion[0]->setValue(true);
  if (given(columns[3])) {
    if (columns[3] == "15.75")
      c.anion[3]->setValue(true);
    else
      fillRowFromPk(1, columns[3]);
  }
  if (given(columns[4])) {
    c.anion[1]->setValue(true);
    fillRowFromPk(2, columns[4]);
  }
  if (given(columns[5])) {
    c.anion[2]->setValue(true);
    fillRowFromPk(3, columns[5]);
  }
}

}  // namespace ionvestra::solubility
