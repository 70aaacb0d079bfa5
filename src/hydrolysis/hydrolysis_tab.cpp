#include "hydrolysis/hydrolysis_tab.h"

#include <QFont>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QIcon>
#include <QFontInfo>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/constant_entry.h"
#include "common/number_text.h"
#include "hydrolysis/hydrolysis_text.h"
#include "ui/boxes.h"
#include "ui/captions.h"
#include "ui/pictures.h"
#include "ui/tab_host.h"

namespace ionvestra::hydrolysis {

namespace {

using app::qs;
using app::textOf;

using app::Twips;

// A formula drawn as a picture. In the markup "_" puts the next character
// low as a subscript and "^" raises everything up to "]", a blank or the
// end as a charge, whose "-" is drawn as a true minus sign.
QPixmap formulaPicture(const QString& markup, QSize size, qreal pointSize, qreal pixelRatio) {
  QPixmap picture = app::blankPicture(size, pixelRatio);
  QPainter p(&picture);
  p.setRenderHint(QPainter::TextAntialiasing);
  // As large against the captions beside it as at full size, in the whole
  // pixels the captions take: their size rounds down where the window
  // shrinks (8.25 points at 59 % is 6 pixels), and a picture drawn at its
  // own fraction of a size (7 pixels) stood a third taller than they.
  const int captionPixels = QFontInfo(app::designFont()).pixelSize();
  const auto pixels = [captionPixels](qreal points) {
    return std::max(1, static_cast<int>(std::lround(captionPixels * points / app::designPointSize)));
  };
  QFont normal = app::designFont();
  normal.setPixelSize(pixels(pointSize));
  QFont small = normal;
  small.setPixelSize(pixels(pointSize * 0.7));
  const QFontMetrics nm(normal);
  const QFontMetrics sm(small);
  const int baseline = (size.height() + nm.ascent() - nm.descent()) / 2;
  int x = 1;
  for (qsizetype i = 0; i < markup.size(); ++i) {
    const QChar ch = markup.at(i);
    if (ch == u'_' && i + 1 < markup.size()) {
      const QString sub = markup.mid(++i, 1);
      p.setFont(small);
      p.drawText(x, baseline + sm.ascent() / 3, sub);
      x += sm.horizontalAdvance(sub);
    } else if (ch == u'^') {
      QString sup;
      while (i + 1 < markup.size() && markup.at(i + 1) != u']' && markup.at(i + 1) != u' ')
        sup += markup.at(++i) == u'-' ? QChar(0x2212) : markup.at(i);
      p.setFont(small);
      p.drawText(x, baseline - nm.ascent() / 2, sup);
      x += sm.horizontalAdvance(sup);
    } else {
      p.setFont(normal);
      p.drawText(x, baseline, QString(ch));
      x += nm.horizontalAdvance(ch);
    }
  }
  return picture;
}

// Calculate's picture: "pH" over a small beaker.
QPixmap calculatePicture(QSize size, qreal pixelRatio) {
  QPixmap picture = app::blankPicture(size, pixelRatio);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  const int h = size.height();
  const int w = h * 3 / 4;
  p.setPen(QPen(QColor(40, 40, 40), 1.2));
  p.setBrush(QColor(120, 170, 230));
  p.drawRect(QRectF(w * 0.2, h * 0.45, w * 0.6, h * 0.45));
  p.setBrush(Qt::NoBrush);
  p.drawLine(QPointF(w * 0.2, h * 0.15), QPointF(w * 0.2, h * 0.9));
  p.drawLine(QPointF(w * 0.8, h * 0.15), QPointF(w * 0.8, h * 0.9));
  QFont f = p.font();
  f.setBold(true);
  f.setPixelSize(std::max(8, h * 11 / 20));
  p.setFont(f);
  p.setPen(QColor(20, 60, 140));
  p.drawText(QRect(w, 0, size.width() - w, h), Qt::AlignVCenter | Qt::AlignLeft,
             QStringLiteral("pH"));
  return picture;
}

// `covers`: a species picture covers the one beneath it at the same place;
// an anion's picture lies over nothing, and filling it would hide the
// frame's edge where a shrunk window brings the two together.
app::Label* makeFormula(QWidget* parent, const char* name, int index, const QString& markup,
                        const Twips& where, qreal pointSize = 8.5, bool covers = true) {
  auto* l = app::makeLabel(parent, name, index, {}, where);
  // At the screen's pixel ratio, as sharp as the captions beside it.
  l->setPixmap(formulaPicture(markup, l->size(), pointSize, l->devicePixelRatioF()));
  if (covers) app::fillAsFrame(l);
  return l;
}

// The anion options in the order of Anion (index 0 unused): name, picture
// name, formula, and place in Frame9 (twips, option; picture to its right).
struct AnionOption {
  const char* option;
  const char* picture;
  const char* formula;
  int left, top;
};
constexpr AnionOption kAnions[] = {
    {nullptr, nullptr, nullptr, 0, 0},
    {"Ameno", "Image1", "A^-", 120, 720},
    {"A2meno", "Image2", "A^2-", 120, 1080},
    {"HAmeno", "Image4", "HA^-", 840, 1080},
    {"A3meno", "Image3", "A^3-", 120, 1440},
    {"HA2meno", "Image5", "HA^2-", 840, 1440},
    {"H2Ameno", "Image6", "H_2A^-", 1560, 1440},
    {"A4meno", "Image7", "A^4-", 120, 1800},
    {"HA3meno", "Image8", "HA^3-", 840, 1800},
    {"H2A2meno", "Image9", "H_2A^2-", 1560, 1800},
    {"H3Ameno", "Image10", "H_3A^-", 2280, 1800},
};

// Species pictures by n (constants of the acid), species k = protons lost.
const char* const kSpecies[4][5] = {
    {"[HA] =", "[A^-] =", nullptr, nullptr, nullptr},
    {"[H_2A] =", "[HA^-] =", "[A^2-] =", nullptr, nullptr},
    {"[H_3A] =", "[H_2A^-] =", "[HA^2-] =", "[A^3-] =", nullptr},
    {"[H_4A] =", "[H_3A^-] =", "[H_2A^2-] =", "[HA^3-] =", "[A^4-] ="},
};

const char* const kSpeciesBoxes[7] = {"Text24", "Text25", "Text26", "Text41",
                                      "Text27", "Text42", "Text43"};

// Each constant row: caption label, its two number labels, "C" button.
struct RowNames {
  const char* caption;
  const char* kaNumber;
  const char* pkaNumber;
  const char* clear;
};
constexpr RowNames kRows[5] = {
    {"Label29", nullptr, nullptr, "Command10"},     {"Label30", "Label32", "Label33", "Command11"},
    {"Label31", "Label34", "Label35", "Command12"}, {"Label28", "Label21", "Label20", "Command14"},
    {"Label65", "Label64", "Label63", "Command19"},
};

constexpr int kRowTop0 = 330;  // twips in Frame8
constexpr int kRowStep = 390;
constexpr int kSpeciesTop0 = 300;  // twips in Frame10
constexpr int kSpeciesStep = 330;

void deselect(app::OptionButton* option) {
  if (!option->isChecked()) return;
  // An exclusive group refuses to leave nothing selected.
  option->setAutoExclusive(false);
  option->setChecked(false);
  option->setAutoExclusive(true);
}

Anion anionWithConstants(int n) {
  switch (n) {
    case 1:
      return Anion::A;
    case 2:
      return Anion::A2;
    case 3:
      return Anion::A3;
    default:
      return Anion::A4;
  }
}

}  // namespace

HydrolysisTab::HydrolysisTab(QWidget* page, app::TabHost& program, const app::PkaTable& acids,
                             const app::PkbTable& bases)
    : QObject(page), m_program(program), m_acids(acids), m_bases(bases) {
  build(page);
}

void HydrolysisTab::ApplyItalianCaptions() {
  c.Frame6->setTitle(qs(text::frameSaltType.italian));
  c.IdrolisiAcida->setText(qs(text::strongAcidWeakBase.italian));
  c.IdrolisiBasica->setText(qs(text::weakAcidStrongBase.italian));
  c.IdrolisiMista->setText(qs(text::weakAcidWeakBase.italian));
  c.Frame7->setTitle(qs(text::frameConcentration.italian));
  c.Command7->setText(qs(text::clearAll.italian));
  c.Frame9->setTitle(qs(text::frameAnion.italian));
  c.Label62->setText(qs(text::ampholytes.italian));
  c.Frame8->setTitle(qs(text::frameConstants.italian));
  c.Frame10->setTitle(qs(text::frameResults.italian));
  c.selAcido->setShownText(qs(text::selectAcid.italian));
  c.selBase->setShownText(qs(text::selectBase.italian));
}

void HydrolysisTab::build(QWidget* page) {
  using app::makeBox;
  using app::makeButton;
  using app::makeFrame;
  using app::makeLabel;
  using app::makeList;
  using app::makeOption;

  // 1 - salt type
  c.Frame6 = makeFrame(page, "Frame6", qs(text::frameSaltType.english), {120, 780, 3090, 1110});
  c.IdrolisiAcida = makeOption(c.Frame6, "IdrolisiAcida", qs(text::strongAcidWeakBase.english),
                               {240, 270, 3000, 255});
  c.IdrolisiBasica = makeOption(c.Frame6, "IdrolisiBasica", qs(text::weakAcidStrongBase.english),
                                {240, 540, 3000, 255});
  c.IdrolisiMista = makeOption(c.Frame6, "IdrolisiMista", qs(text::weakAcidWeakBase.english),
                               {240, 810, 3000, 255});

  // 2 - concentration, Calculate and Clear All
  c.Frame7 =
      makeFrame(page, "Frame7", qs(text::frameConcentration.english), {120, 1950, 3090, 1110});
  c.Text23 = makeBox(c.Frame7, "Text23", {240, 390, 855, 285});
  c.Label27 = makeLabel(c.Frame7, "Label27", qs(text::times10), {1170, 420, 400, 255});
  c.Text22 = makeBox(c.Frame7, "Text22", {1560, 270, 495, 285});
  app::fitPowerBox(c.Text22);
  c.Label26 = makeLabel(c.Frame7, "Label26", qs(text::molPerLitre), {2130, 420, 600, 255});
  // The two buttons a little shorter than designed, clear of the frame's line.
  c.Command17 = makeButton(c.Frame7, "Command17", {}, {240, 720, 1335, 315});
  app::setButtonPicture(c.Command17, QSize(48, 20), calculatePicture);
  c.Command7 = makeButton(c.Frame7, "Command7", qs(text::clearAll.english), {1680, 720, 1335, 315});
  c.Command7->setToolTip(qs(text::clearAllTip));

  // 3 - anion
  c.Frame9 = makeFrame(page, "Frame9", qs(text::frameAnion.english), {120, 3120, 3090, 2160});
  c.Label62 = makeLabel(c.Frame9, "Label62", qs(text::ampholytes.english), {780, 300, 2160, 255});
  c.Label62->setAlignment(Qt::AlignCenter);
  // Four lines bracket the ampholytes' caption over their three columns.
  const Twips brackets[4] = {
      {720, 420, 90, 15}, {2910, 420, 90, 15}, {720, 420, 15, 450}, {2985, 420, 15, 450}};
  for (int i = 0; i < 4; ++i) {
    auto* line = new QFrame(c.Frame9);
    line->setObjectName(app::controlName("Line", i + 1));
    line->setFrameShape(QFrame::Box);
    line->setLineWidth(1);
    app::placeTwips(line, brackets[i]);
  }
  for (int a = 1; a <= 10; ++a) {
    const AnionOption& o = kAnions[a];
    c.anion[static_cast<std::size_t>(a)] =
        makeOption(c.Frame9, o.option, {}, {o.left, o.top, 240, 255});
    auto* picture = makeFormula(c.Frame9, o.picture, -1, qs(o.formula),
                                {o.left + 240, o.top - 45, 540, 345}, 9, false);
    c.anionPicture[static_cast<std::size_t>(a)] = picture;
    const auto anion = static_cast<Anion>(a);
    c.anion[static_cast<std::size_t>(a)]->onClick = [this, anion] { AnionClick(anion); };
  }
  c.anionPicture[static_cast<std::size_t>(Anion::A2)]->onClick = [this] { Image2_Click(); };
  c.anionPicture[static_cast<std::size_t>(Anion::H2A)]->onClick = [this] { Image6_Click(); };

  // 4 - constants and lists
  int listLeft = 0;  // twips, right of the widest row
  c.Frame8 = makeFrame(page, "Frame8", qs(text::frameConstants.english), {3330, 780, 5940, 2280});
  for (int r = 0; r < 5; ++r) {
    const auto i = static_cast<std::size_t>(r);
    const int top = kRowTop0 + r * kRowStep;
    const QString caption = qs(r == 0 ? text::kbRow : text::kaRow);
    // The caption's blanks drawn a little narrower than its design width
    // would, so that the lists at the rows' end show the longest acid
    // ("Malic HOOCCH2CHOHCOOH.") whole.
    auto* rowCaption =
        new app::SpacedCaption(c.Frame8, qs(kRows[r].caption), caption, {120, top + 30, 2600, 255});
    c.rowCaption[i] = rowCaption;
    // The three boxes sit in the caption's gaps: after "=", after "x10"
    // (raised, as an exponent) and after the last "=".
    const auto endOf = [&](const QString& mark, bool last = false) {
      const auto at = last ? caption.lastIndexOf(mark) : caption.indexOf(mark);
      return 120 + app::toTwips(static_cast<int>(std::lround(rowCaption->xOf(at + mark.size()))));
    };
    const int mantissaLeft = endOf(QStringLiteral("=")) + 60;
    // "x10" keeps a visible gap from the boxes on either side.
    const int powerLeft = endOf(QStringLiteral("x10")) + 45;
    const int pKLeft = endOf(QStringLiteral("="), true) + 60;
    const int mantissaWidth =
        std::min(780, endOf(QStringLiteral("x")) - app::toTwips(QFontMetrics(rowCaption->font())
                                                                     .horizontalAdvance(u'x')) -
                          45 - mantissaLeft);
    if (r > 0) {
      const QString digit = QString::number(r);
      c.kaNumber[i] = makeLabel(c.Frame8, kRows[r].kaNumber, digit,
                                {endOf(QStringLiteral("Ka")), top + 135, 135, 195});
      c.pkaNumber[i] = makeLabel(c.Frame8, kRows[r].pkaNumber, digit,
                                 {endOf(QStringLiteral("pKa")), top + 135, 135, 195});
      for (auto* l : {c.kaNumber[i], c.pkaNumber[i]}) {
        QFont f = l->font();
        f.setPointSizeF(f.pointSizeF() * 0.75);
        l->setFont(f);
      }
    }
    c.bas[i] = makeBox(c.Frame8, "bas", r, {mantissaLeft, top, mantissaWidth, 285});
    // Raised as an exponent, but clear of the row above; three characters
    // wide ("-04"), clear of "or".
    c.esp[i] = makeBox(c.Frame8, "esp", r, {powerLeft, top - 75, 435, 285});
    app::fitPowerBox(c.esp[i]);
    c.logr[i] = makeBox(c.Frame8, "logr", r, {pKLeft, top, 660, 285});
    c.clear[i] =
        makeButton(c.Frame8, kRows[r].clear, qs(text::clearRow), {pKLeft + 720, top, 315, 285});
    listLeft = std::max(listLeft, pKLeft + 1080);
    c.clear[i]->setToolTip(qs(text::clearRowTip));
    c.clear[i]->onClick = [this, r] { ClearRow(r); };
    app::wireRowByRole(c.bas[i], {.mantissa = [this, r] { bas_KeyUp(r); },
                                  .power = [this, r] { esp_KeyUp(r); },
                                  .pK = [this, r] { logr_KeyUp(r); }});
  }
  const int listWidth = 5880 - listLeft;
  c.selBase = makeList(c.Frame8, "selBase", {listLeft, 330, listWidth, 315});
  c.selAcido = makeList(c.Frame8, "selAcido", {listLeft, 720, listWidth, 315});
  c.selBase->setShownText(qs(text::selectBase.english));
  c.selAcido->setShownText(qs(text::selectAcid.english));
  // The item texts are longer than the design width of the closed list.
  for (auto* list : {c.selBase, c.selAcido})
    list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  c.selBase->onClick = [this] { selBase_Click(); };
  c.selAcido->onClick = [this] { selAcido_Click(); };

  // 5 - results
  c.Frame10 = makeFrame(page, "Frame10", qs(text::frameResults.english), {3330, 3120, 5940, 2715});
  // "[H   ] =" holds the superscript "+" in its gap.
  app::setSuperscriptInGap(
      new app::SpacedCaption(c.Frame10, QStringLiteral("Label38"), qs(text::hydrogenLabel),
                             {150, 450, 660, 255}, app::SpacedCaption::atDesignBlanks),
      makeLabel(c.Frame10, "Label39", QStringLiteral("+"), {345, 375, 135, 195}));
  c.Text37 = makeBox(c.Frame10, "Text37", {840, 420, 1200, 285});
  makeLabel(c.Frame10, "Label37", qs(text::pHLabel), {150, 900, 660, 255});
  c.Text36 = makeBox(c.Frame10, "Text36", {840, 870, 1200, 285});
  for (int k = 0; k < 7; ++k) {
    const auto i = static_cast<std::size_t>(k);
    const int top = kSpeciesTop0 + k * kSpeciesStep;
    c.species[i] = makeBox(c.Frame10, kSpeciesBoxes[k], {3180, top, 1200, 285});
    c.perc[i] = makeBox(c.Frame10, "perc", k, {4440, top, 1020, 285});
    c.perc[i]->setAlignment(Qt::AlignRight);
  }
  for (auto* box : c.species) box->setReadOnly(true);
  for (auto* box : c.perc) box->setReadOnly(true);
  c.Text36->setReadOnly(true);
  c.Text37->setReadOnly(true);
  // Pictures of one row lie at one place; those for n = 1 are made first so
  // that the others lie above them.
  const auto picturePlace = [](int k) {
    return Twips{2100, kSpeciesTop0 + k * kSpeciesStep - 15, 1050, 315};
  };
  for (int m = 0; m < 4; ++m) {
    const int n = m + 1;
    c.indiss[static_cast<std::size_t>(m)] =
        makeFormula(c.Frame10, "indiss", m, qs(kSpecies[m][0]), picturePlace(0));
    c.anione1[static_cast<std::size_t>(m)] =
        makeFormula(c.Frame10, "anione1", m, qs(kSpecies[m][1]), picturePlace(1));
    if (n >= 2)
      c.anione2[static_cast<std::size_t>(n - 2)] =
          makeFormula(c.Frame10, "anione2", n - 2, qs(kSpecies[m][2]), picturePlace(2));
    if (n >= 3)
      c.anione3[static_cast<std::size_t>(n - 3)] =
          makeFormula(c.Frame10, "anione3", n - 3, qs(kSpecies[m][3]), picturePlace(3));
  }
  c.Anione4 = makeFormula(c.Frame10, "Anione4", 0, qs(kSpecies[3][4]), picturePlace(4));
  c.baseneut = makeFormula(c.Frame10, "baseneut", -1, QStringLiteral("[BOH] ="), picturePlace(5));
  c.catione = makeFormula(c.Frame10, "catione", -1, QStringLiteral("[B^+] ="), picturePlace(6));

  // Concentration and salt-type handlers.
  c.Text23->onKeyUp = [this](int, Qt::KeyboardModifiers) { Text23_KeyUp(); };
  app::wireRowByRole(c.Text23);
  c.Command17->onClick = [this] { Command17_Click(); };
  c.Command7->onClick = [this] { Command7_Click(); };
  c.IdrolisiAcida->onClick = [this] { IdrolisiAcida_Click(); };
  c.IdrolisiBasica->onClick = [this] { IdrolisiBasica_Click(); };
  c.IdrolisiMista->onClick = [this] { IdrolisiMista_Click(); };

  // At start: strong acid / weak base with A-, laid out for one constant.
  c.IdrolisiAcida->setChecked(true);
  c.anion[static_cast<std::size_t>(Anion::A)]->setChecked(true);
  applyLayout(SaltType::StrongAcidWeakBase, 1);
}

// --- reading the options -----------------------------------------------------

SaltType HydrolysisTab::saltType() const {
  if (c.IdrolisiAcida->isChecked()) return SaltType::StrongAcidWeakBase;
  if (c.IdrolisiBasica->isChecked()) return SaltType::WeakAcidStrongBase;
  return SaltType::WeakAcidWeakBase;
}

Anion HydrolysisTab::selectedAnion() const {
  for (int a = 1; a <= 10; ++a)
    if (c.anion[static_cast<std::size_t>(a)]->isChecked()) return static_cast<Anion>(a);
  return Anion::None;
}

// --- Calculate ---------------------------------------------------------------

void HydrolysisTab::Command17_Click() {
  // The shares go too: after a refusal an earlier salt's shares would
  // stand beside the emptied species as if they were the new ones.
  emptyResults();
  if (app::unfinishedBoxTold(m_program, c.Command17)) return;

  Input in;
  for (int r = 0; r < 5; ++r) {
    const auto i = static_cast<std::size_t>(r);
    app::commasToPoints(c.bas[i]);
    const double k = readConstant(textOf(c.bas[i]), textOf(c.esp[i]), textOf(c.logr[i]));
    if (r == 0)
      in.kb = k;
    else
      in.ka[i - 1] = k;
  }
  app::commasToPoints(c.Text23);
  in.concentration = readConcentration(textOf(c.Text23), textOf(c.Text22));
  in.salt = saltType();
  in.anion = selectedAnion();

  const Result r = solve(in);
  if (r.error != Error::None) {
    m_program.messages().message(qs(messageText(r.error).pick(m_program.english())));
    if (r.error == Error::ConcentrationNotPositive) {
      c.Text23->clear();
      c.Text22->clear();
    }
    return;
  }

  // Results keep the regional decimal separator, as Format gives them.
  // Below a double's normal range [H+]'s digits come from its logarithm.
  const std::string hydrogen = formatAmount(r.hydrogen, r.hydrogenLog10, "0.0000e+00",
                                            app::regionalDecimalSeparator());
  c.Text37->setText(qs(hydrogen));
  if (std::isfinite(r.pH)) c.Text36->setText(app::Format(r.pH, "0.000"));
  const auto writeRow = [this](std::size_t row, double amount, double share) {
    c.species[row]->setText(amount < displayFloor ? QStringLiteral("~ 0")
                                                  : app::Format(amount, "0.0000e+00"));
    // A share that cannot be formed (no cation total) leaves its box empty.
    if (std::isfinite(share)) c.perc[row]->setText(app::Format(share, "0.00%"));
  };
  for (std::size_t j = 0; j < 5; ++j) writeRow(j, r.acid[j], r.acidShare[j]);
  writeRow(5, r.baseNeutral, r.baseNeutralShare);
  writeRow(6, r.cation, r.cationShare);
  // An amount not held leaves its box empty.
  std::vector<const QLineEdit*> shown{c.Text37};
  shown.insert(shown.end(), c.species.begin(), c.species.end());
  app::tellEmptyResults(m_program, shown);
}

// --- constant entry ----------------------------------------------------------
// The design's key-release conversions, run on every change the user makes
// (a paste or a drop releases no key), the typed box's commas already made
// points.

// A key in one row rewrites the others only where their boxes disagree,
// and never their constant: a list's "4.756" beside 1.754e-05 was rounded
// to "4.76" by a key in the Kb row, and a key in a pK box then rebuilt the
// mantissa from it as 1.738e-05.
void HydrolysisTab::bas_KeyUp(int Index) {
  const char separator = app::regionalDecimalSeparator();
  const auto t = static_cast<std::size_t>(Index);
  for (std::size_t r = 0; r < 5; ++r) {
    if (c.bas[r]->text().isEmpty()) continue;
    if (r != t && app::anyUnfinished({c.bas[r], c.esp[r], c.logr[r]})) continue;
    app::commasToPoints(c.bas[r]);
    const std::string mantissa = textOf(c.bas[r]);
    const std::string power = formatGeneral(app::readBox(c.esp[r]));
    std::optional<std::string> pK;
    if (r == t)
      // A mantissa without a digit (a lone ".", pasted letters) is no
      // constant to Calculate: no pK may stay beside it.
      pK = pkAfterMantissaKey(mantissa, power, "0.00", separator).value_or(std::string());
    else
      pK = otherRowAfterMantissaKey(mantissa, power, textOf(c.logr[r]), "0.00", separator).pK;
    if (pK) c.logr[r]->setText(app::CommaToPoint(app::fromStd(*pK)));
  }
  if (c.bas[t]->text().isEmpty()) {
    c.logr[t]->clear();
    c.esp[t]->clear();
  }
}

void HydrolysisTab::esp_KeyUp(int Index) {
  const char separator = app::regionalDecimalSeparator();
  const auto t = static_cast<std::size_t>(Index);
  for (std::size_t r = 0; r < 5; ++r) {
    // An emptied power is 10^0 to Calculate, and so to the pK.
    if (c.esp[r]->text().isEmpty() && r != t) continue;
    if (r != t && app::anyUnfinished({c.bas[r], c.esp[r], c.logr[r]})) continue;
    app::commasToPoints(c.esp[r]);
    const std::string mantissa = textOf(c.bas[r]);
    const std::string power = textOf(c.esp[r]);
    // Written as formatted: under a regional decimal comma the pK shows a
    // comma until the next pK key release fixes it.
    const auto pK = r == t ? pkAfterPowerKey(mantissa, power, "0.00", separator)
                           : otherRowAfterMantissaKey(mantissa, power, textOf(c.logr[r]), "0.00",
                                                      separator)
                                 .pK;
    if (pK) c.logr[r]->setText(app::fromStd(*pK));
  }
}

void HydrolysisTab::logr_KeyUp(int Index) {
  const char separator = app::regionalDecimalSeparator();
  const auto t = static_cast<std::size_t>(Index);
  for (std::size_t r = 0; r < 5; ++r) {
    if (textOf(c.logr[r]).empty()) continue;
    if (r != t && app::anyUnfinished({c.bas[r], c.esp[r], c.logr[r]})) continue;
    app::commasToPoints(c.logr[r]);
    OtherRowUpdate update;
    if (r == t)
      update.boxes = boxesAfterPkKey(textOf(c.logr[r]), separator);
    else
      update = otherRowAfterPkKey(textOf(c.bas[r]), formatGeneral(app::readBox(c.esp[r])),
                                  textOf(c.logr[r]), "0.00", separator);
    if (update.boxes) {
      c.bas[r]->setText(app::CommaToPoint(app::fromStd(update.boxes->mantissa)));
      c.esp[r]->setText(app::fromStd(update.boxes->exponent));
    }
    if (update.pK) c.logr[r]->setText(app::CommaToPoint(app::fromStd(*update.pK)));
  }
  if (textOf(c.logr[t]).empty()) {
    c.bas[t]->clear();
    c.esp[t]->clear();
  }
}

void HydrolysisTab::Text23_KeyUp() {
  app::commasToPoints(c.Text23);
}

void HydrolysisTab::emptyRow(int row) {
  const auto i = static_cast<std::size_t>(row);
  c.bas[i]->clear();
  c.esp[i]->clear();
  c.logr[i]->clear();
}

void HydrolysisTab::ClearRow(int row) {
  emptyRow(row);
}

void HydrolysisTab::emptyResults() {
  for (auto* box : {c.Text36, c.Text37, c.species[0], c.species[1], c.species[2], c.species[4],
                    c.species[3], c.species[5], c.species[6]})
    box->clear();
  for (auto* box : c.perc) box->clear();
}

void HydrolysisTab::emptyConcentrationAndResults() {
  c.Text22->clear();
  c.Text23->clear();
  emptyResults();
}

void HydrolysisTab::Command7_Click() {
  for (int r = 0; r < 5; ++r) emptyRow(r);
  emptyConcentrationAndResults();
}

void HydrolysisTab::fillRowFromPk(int row, const std::string& pK) {
  const auto listed = listedPk(pK);
  if (!listed) {
    // No earlier acid's constant may stay beside the one picked; Calculate
    // asks for the missing constant.
    emptyRow(row);
    return;
  }
  const auto i = static_cast<std::size_t>(row);
  c.logr[i]->setText(app::fromStd(*listed));
  const auto split = mantissaFromPk(*listed, app::regionalDecimalSeparator());
  if (!split) return;
  c.bas[i]->setText(app::CommaToPoint(app::fromStd(split->mantissa)));
  c.esp[i]->setText(app::fromStd(split->exponent));
}

void HydrolysisTab::selAcido_Click() {
  emptyConcentrationAndResults();
  const int row = c.selAcido->listIndex();
  if (row < 1 || row > m_acids.count()) return;
  const auto& columns = m_acids.rows[static_cast<std::size_t>(row)];
  for (int j = 1; j <= 4; ++j) {
    const std::string& pK = columns[static_cast<std::size_t>(j)];
    if (j > 1 && pK == app::absentStep) continue;
    // The option first: the emptying it brings must not remove the row
    // about to be written.
    c.anion[static_cast<std::size_t>(anionWithConstants(j))]->setValue(true);
    fillRowFromPk(j, pK);
  }
}

void HydrolysisTab::selBase_Click() {
  emptyConcentrationAndResults();
  const int row = c.selBase->listIndex();
  if (row < 1 || row > m_bases.count()) return;
  fillRowFromPk(0, m_bases.rows[static_cast<std::size_t>(row)][1]);
}

// --- salt type and anion -----------------------------------------------------

void HydrolysisTab::showRow(int row, bool shown) {
  const auto i = static_cast<std::size_t>(row);
  for (QWidget* w : std::initializer_list<QWidget*>{c.rowCaption[i], c.bas[i], c.esp[i], c.logr[i],
                                                    c.clear[i], c.kaNumber[i], c.pkaNumber[i]})
    if (w != nullptr) w->setVisible(shown);
}

void HydrolysisTab::emptyKaRowsAbove(int n) {
  for (int r = n + 1; r <= 4; ++r) emptyRow(r);
}

void HydrolysisTab::applyLayout(SaltType salt, int n) {
  c.selBase->setVisible(salt != SaltType::WeakAcidStrongBase);
  c.selAcido->setVisible(salt != SaltType::StrongAcidWeakBase);
  showRow(0, salt != SaltType::WeakAcidStrongBase);
  for (int r = 1; r <= 4; ++r) showRow(r, r <= n && salt != SaltType::StrongAcidWeakBase);
  for (int k = 0; k < 5; ++k) {
    const auto i = static_cast<std::size_t>(k);
    c.species[i]->setVisible(k <= n);
    c.perc[i]->setVisible(k <= n);
  }
  // The pictures for one constant stay beneath the others, never hidden.
  for (int m = 1; m < 4; ++m) {
    c.indiss[static_cast<std::size_t>(m)]->setVisible(m == n - 1);
    c.anione1[static_cast<std::size_t>(m)]->setVisible(m == n - 1);
  }
  for (int m = 0; m < 3; ++m) c.anione2[static_cast<std::size_t>(m)]->setVisible(m == n - 2);
  for (int m = 0; m < 2; ++m) c.anione3[static_cast<std::size_t>(m)]->setVisible(m == n - 3);
  c.Anione4->setVisible(n == 4);
}

void HydrolysisTab::IdrolisiAcida_Click() {
  c.selBase->show();
  c.selAcido->hide();
  for (int k = 2; k < 5; ++k) {
    c.species[static_cast<std::size_t>(k)]->hide();
    c.perc[static_cast<std::size_t>(k)]->hide();
  }
  for (auto* p : c.anione2) p->hide();
  for (auto* p : c.anione3) p->hide();
  c.Anione4->hide();
  showRow(0, true);
  for (int r = 1; r <= 4; ++r) {
    emptyRow(r);
    showRow(r, false);
  }
  c.anion[static_cast<std::size_t>(Anion::A)]->setValue(true);
}

void HydrolysisTab::IdrolisiBasica_Click() {
  c.selAcido->show();
  c.selBase->hide();
  const Anion anion = selectedAnion();
  if (anion == Anion::None) return;
  const int n = anionInfo(anion).constants;
  emptyKaRowsAbove(n);
  applyLayout(SaltType::WeakAcidStrongBase, n);
}

void HydrolysisTab::IdrolisiMista_Click() {
  c.selAcido->show();
  c.selBase->show();
  const Anion anion = selectedAnion();
  if (anion == Anion::None) return;
  const int n = anionInfo(anion).constants;
  emptyKaRowsAbove(n);
  applyLayout(SaltType::WeakAcidWeakBase, n);
}

void HydrolysisTab::AnionClick(Anion anion) {
  const int n = anionInfo(anion).constants;
  emptyKaRowsAbove(n);
  // Under "Strong Acid / Weak Base" the anion is that of the strong acid;
  // an anion with more steps means a weak acid, hence a strong base.
  if (n >= 2 && c.IdrolisiAcida->isChecked()) c.IdrolisiBasica->setValue(true);
  applyLayout(saltType(), n);
}

void HydrolysisTab::Image2_Click() {
  for (Anion a : {Anion::HA, Anion::HA2, Anion::H2A})
    deselect(c.anion[static_cast<std::size_t>(a)]);
}

void HydrolysisTab::Image6_Click() {
  for (Anion a : {Anion::A, Anion::A2, Anion::A3}) deselect(c.anion[static_cast<std::size_t>(a)]);
}

}  // namespace ionvestra::hydrolysis
