#include "buffer/buffer_tab.h"

#include "ui/captions.h"

#include <QAbstractButton>
#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QIcon>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPixmap>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "common/constant_entry.h"
#include "common/davies.h"
#include "common/number_range.h"
#include "common/number_text.h"
#include "tables/reference_tables.h"
#include "ui/boxes.h"
#include "ui/controls.h"
#include "ui/pictures.h"
#include "ui/tab_host.h"

namespace ionvestra::buffer {

namespace {

using app::qs;
using app::en;
using app::it;

using app::Twips;

// The pair each picture shows: charges up, counts down.
constexpr const char* kPairPictures[13] = {
    "HA / A<sup>&minus;</sup>",
    "H<sub>2</sub>A / HA<sup>&minus;</sup>",
    "HA<sup>&minus;</sup> / A<sup>2&minus;</sup>",
    "H<sub>3</sub>A / H<sub>2</sub>A<sup>&minus;</sup>",
    "H<sub>2</sub>A<sup>&minus;</sup> / HA<sup>2&minus;</sup>",
    "HA<sup>2&minus;</sup> / A<sup>3&minus;</sup>",
    "H<sub>4</sub>A / H<sub>3</sub>A<sup>&minus;</sup>",
    "H<sub>3</sub>A<sup>&minus;</sup> / H<sub>2</sub>A<sup>2&minus;</sup>",
    "H<sub>2</sub>A<sup>2&minus;</sup> / HA<sup>3&minus;</sup>",
    "HA<sup>3&minus;</sup> / A<sup>4&minus;</sup>",
    "B<sup>+</sup> / BOH",
    "B<sup>2+</sup> / BOH<sup>+</sup>",
    "BOH<sup>+</sup> / B(OH)<sub>2</sub>",
};

// The Calculate button's picture: a beaker with two layers, acid and base.
QPixmap calculatePicture(QSize size, qreal pixelRatio) {
  QPixmap pixmap = app::blankPicture(size, pixelRatio);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath beaker;
  beaker.moveTo(6, 4);
  beaker.lineTo(8, 28);
  beaker.lineTo(24, 28);
  beaker.lineTo(26, 4);
  p.fillRect(QRectF(8, 12, 16, 8), QColor(230, 90, 90));
  p.fillRect(QRectF(8, 20, 16, 8), QColor(80, 130, 230));
  p.setPen(QPen(Qt::black, 1.5));
  p.drawPath(beaker);
  return pixmap;
}

const char* smallPattern(double v) {
  return v >= 0.001 ? "0.00000" : "0.0000e+00";
}
// The fixed pattern gives no text for a value with more digits than a box
// can carry: such a value (a capacity of 1e299 mol/L, a share of 1e303 %)
// takes the exponent pattern instead of leaving its box empty beside the
// other results.
QString fitted(double v, const char* fixed, const char* scientific) {
  const QString t = app::Format(v, fixed);
  return t.isEmpty() ? app::Format(v, scientific) : t;
}
// From a hundred thousand up the fixed patterns outgrow their boxes
// ("23025850929.94046", "37036851.85%"): such a value is written with six
// significant digits in the exponent form, whole in its box.
constexpr double kWholeInBox = 1e5;
QString smallText(double v) {
  if (std::abs(v) >= kWholeInBox) return app::Format(v, "0.00000e+00");
  return fitted(v, smallPattern(v), "0.0000e+00");
}
QString shareText(double share) {
  if (std::abs(share) * 100 >= kWholeInBox) return app::Format(share, "0.00000e+00%");
  return fitted(share, "0.00%", "0.00e+00%");
}

app::TextBox* lockedBox(QWidget* parent, const char* name, const Twips& where) {
  auto* box = app::makeBox(parent, name, where);
  box->setReadOnly(true);
  return box;
}

}  // namespace

BufferTab::BufferTab(QWidget* page, app::TabHost& program) : QObject(page), m_program(program) {
  setObjectName(QStringLiteral("BufferTab"));
  // The design's 8-point font: the frames' captions and the row captions'
  // gaps are measured in it.
  QFont font = page->font();
  font.setPointSizeF(app::designPoints(8));
  page->setFont(font);
  build(page);
  connectHandlers();
}

void BufferTab::build(QWidget* page) {
  buildPanel(page);
  buildComposition(page);
  // Over the whole page: ended part-way down, it cut a row of controls,
  // and short of the right edge, the lists; from a little above the first
  // frames, so that no tip of their titles shows above it.
  c.Text44 = app::makeHelpBox(page, "Text44", {60, 645, 9270, 5235});
}

void BufferTab::buildPanel(QWidget* page) {
  c.Frame22 = app::makeFrame(page, "Frame22", en(text::Frame22), {120, 660, 3000, 1650});
  // Frame32 lies over Frame22 but is not its child: option buttons are
  // exclusive with every option below their parent, so Acid/Base would
  // otherwise share one group with the types.
  c.Frame32 = app::makeFrame(page, "Frame32", QString(), {180, 840, 2880, 390});
  c.BufferA = app::makeOption(c.Frame32, "BufferA", en(text::acid), {180, 90, 1000, 255});
  c.BufferB = app::makeOption(c.Frame32, "BufferB", QStringLiteral("Base"), {1500, 90, 1000, 255});
  c.monop = app::makeOption(c.Frame22, "monop", en(text::monoprotic), {120, 660, 1350, 255});
  c.dip = app::makeOption(c.Frame22, "dip", en(text::diprotic), {120, 930, 1350, 255});
  c.trip = app::makeOption(c.Frame22, "trip", en(text::triprotic), {1560, 660, 1350, 255});
  c.tetrap = app::makeOption(c.Frame22, "tetrap", en(text::tetraprotic), {1560, 930, 1350, 255});
  for (int i = 0; i < 13; ++i) {
    c.buffer44[i] =
        app::makeLabel(c.Frame22, "buffer44", i, qs(kPairPictures[i]), {120, 1230, 2760, 360});
    c.buffer44[i]->setTextFormat(Qt::RichText);
    c.buffer44[i]->setAlignment(Qt::AlignCenter);
    QFont big = c.buffer44[i]->font();
    big.setPointSizeF(app::designPoints(11));
    big.setBold(true);
    c.buffer44[i]->setFont(big);
    c.buffer44[i]->setVisible(i == 0);
  }

  c.Frame23 = app::makeFrame(page, "Frame23", en(text::Frame23), {3180, 660, 6090, 1650});
  int listLeft = 0;  // twips, past the widest row
  for (int r = 0; r < 4; ++r) {
    // The rows start low enough for the raised power box to clear the
    // frame's line.
    const int top = 330 + 320 * r;
    c.pair[r] = app::makeOption(c.Frame23, ("kappa" + std::to_string(r + 1)).c_str(), QString(),
                                {90, top + 15, 255, 255});
    const QString n = QString::number(r + 1);
    const QString caption = QStringLiteral("Ka") + n + QStringLiteral("  =                 10") +
                            QStringLiteral("            or   pKa") + n + QStringLiteral(" = ");
    // Drawn as typed, its blanks at their own width, until the power box
    // asks for room.
    auto* kac = new app::SpacedCaption(c.Frame23, app::controlName("kac", r + 1), caption,
                                       {360, top + 30, 3300, 255}, caption.size());
    c.kac[r] = kac;
    // The boxes sit in the caption's gaps, measured in the caption's font.
    const auto at = [&](qsizetype index) { return 360 + kac->twipsTo(index); };
    const qsizetype ten = caption.indexOf(QStringLiteral("10"));
    const int mantissaLeft = at(caption.indexOf(u'=') + 2);
    const int tenLeft = at(ten);
    const int powerLeft = at(ten + 2) + 45;
    c.kappa[r] = app::makeBox(c.Frame23, "kappa", r + 1,
                              {mantissaLeft, top, std::max(450, tenLeft - mantissaLeft - 45), 285});
    const int powerWidth = std::min(420, at(caption.indexOf(QStringLiteral("or"))) - 45 - powerLeft);
    c.esp3[r] = app::makeBox(c.Frame23, "esp3", r + 1, {powerLeft, top - 90, powerWidth, 255});
    app::fitPowerBox(c.esp3[r]);
    kac->clearBox(c.esp3[r], 60);
    // A little past the blank after "=", as far as the mantissa box
    // stands from its "=".
    const int pkLeft = at(caption.lastIndexOf(u'=') + 2) + 15;
    c.logr3[r] = app::makeBox(c.Frame23, "logr3", r + 1, {pkLeft, top, 660, 285});
    listLeft = std::max(listLeft, pkLeft + 660 + 90);
  }
  c.pair[0]->setChecked(true);
  // The lists take the rest of the frame, to show their longest item whole.
  const int listWidth = 6090 - 90 - listLeft;
  c.selAcido3 = app::makeList(c.Frame23, "selAcido3", {listLeft, 330, listWidth, 315});
  c.selBase3 = app::makeList(c.Frame23, "selBase3", {listLeft, 750, listWidth, 315});
  for (app::ListBox* list : {c.selAcido3, c.selBase3}) list->makeEditable();
  c.selAcido3->setShownText(en(text::selectAcid));
  c.selBase3->setShownText(en(text::selectBase));
  c.Command14 =
      app::makeButton(c.Frame23, "Command14", en(text::clearRows), {listLeft, 1230, 900, 315});

  c.BufferA->setChecked(true);
  c.monop->setChecked(true);
  c.Frame32->raise();
}

void BufferTab::buildComposition(QWidget* page) {
  // 3 - Davies.
  c.Frame24 = app::makeFrame(page, "Frame24", en(text::Frame24), {120, 2370, 3000, 1350});
  c.forzaIonica =
      app::makeCheck(c.Frame24, "forzaIonica", en(text::ionicStrengthOff), {120, 240, 2760, 255});
  app::setForeColour(c.forzaIonica, QColor(255, 0, 0));
  c.forceIS =
      app::makeCheck(c.Frame24, "forceIS", en(text::setIonicStrength), {120, 570, 2100, 255});
  c.forceIS->setEnabled(false);
  c.Text41 = app::makeBox(c.Frame24, "Text41", {2250, 540, 630, 285});
  app::setForeColour(c.Text41, QColor(255, 0, 0));
  c.Text41->setEnabled(false);
  app::makeLabel(c.Frame24, "daviesALabel", QStringLiteral("A ="), {120, 960, 330, 255});
  c.Text23 = app::makeBox(c.Frame24, "Text23", {450, 930, 600, 285});
  app::makeLabel(c.Frame24, "daviesBLabel", QStringLiteral("B ="), {1110, 960, 330, 255});
  c.Text24 = app::makeBox(c.Frame24, "Text24", {1440, 930, 450, 285});
  app::makeLabel(c.Frame24, "daviesCLabel", QStringLiteral("C ="), {1950, 960, 330, 255});
  c.Text25 = app::makeBox(c.Frame24, "Text25", {2280, 930, 600, 285});
  c.Text23->setText(QStringLiteral("0.509"));
  c.Text24->setText(QStringLiteral("1"));
  c.Text25->setText(QStringLiteral("0.3"));
  for (app::TextBox* box : {c.Text23, c.Text24, c.Text25}) box->setEnabled(false);

  // 4 - Calculate and the help switch.
  c.Frame26 = app::makeFrame(page, "Frame26", en(text::Frame26), {120, 3780, 3000, 1020});
  c.Command23 = app::makeButton(c.Frame26, "Command23", en(text::calculate), {120, 270, 1800, 615});
  c.Command23->setIcon(app::sharpIcon(QSize(32, 32), calculatePicture));
  c.Image2 = app::makePicture(c.Frame26, "Image2", -1, app::helpPicture, {2520, 420, 300, 300});

  // A - Composition.
  c.Frame27 = app::makeFrame(page, "Frame27", en(text::Frame27), {3180, 2370, 3000, 2070});
  c.Frame28 = app::makeFrame(c.Frame27, "Frame28", en(text::Frame28), {60, 240, 1410, 960});
  c.Text26 = app::makeBox(c.Frame28, "Text26", {90, 270, 900, 285});
  app::makeLabel(c.Frame28, "acidStockUnit", QStringLiteral("M"), {1050, 300, 300, 255});
  c.Text30 = app::makeBox(c.Frame28, "Text30", {90, 600, 900, 285});
  c.Label61 = app::makeLabel(c.Frame28, "Label61", QStringLiteral("  L"), {1000, 630, 400, 255});
  c.Frame29 = app::makeFrame(c.Frame27, "Frame29", en(text::Frame29), {1530, 240, 1410, 960});
  c.Text32 = app::makeBox(c.Frame29, "Text32", {90, 270, 900, 285});
  app::makeLabel(c.Frame29, "baseStockUnit", QStringLiteral("M"), {1050, 300, 300, 255});
  c.Text31 = app::makeBox(c.Frame29, "Text31", {90, 600, 900, 285});
  c.Label62 = app::makeLabel(c.Frame29, "Label62", QStringLiteral("  L"), {1000, 630, 400, 255});
  c.Frame31 = app::makeFrame(c.Frame27, "Frame31", en(text::Frame31), {60, 1260, 2880, 720});
  app::makeLabel(c.Frame31, "finalAcidLabel", QStringLiteral("C acid"), {90, 330, 540, 255});
  c.Text36 = app::makeBox(c.Frame31, "Text36", {630, 300, 780, 285});
  app::makeLabel(c.Frame31, "finalBaseLabel", QStringLiteral("C base"), {1470, 330, 570, 255});
  c.Text37 = app::makeBox(c.Frame31, "Text37", {2040, 300, 780, 285});
  c.Command24 =
      app::makeButton(page, "Command24", QStringLiteral("Clear ^"), {3180, 4470, 900, 300});

  // B - Concentration and pH.
  c.Frame30 = app::makeFrame(page, "Frame30", en(text::Frame30), {6240, 2370, 3030, 2070});
  app::makeLabel(c.Frame30, "totalLabel", QStringLiteral("C ="), {90, 300, 390, 255});
  c.Text33 = app::makeBox(c.Frame30, "Text33", {480, 270, 900, 285});
  app::makeLabel(c.Frame30, "totalUnit", QStringLiteral("M"), {1440, 300, 270, 255});
  app::makeLabel(c.Frame30, "volumeLabel", QStringLiteral("V ="), {90, 630, 390, 255});
  c.Text34 = app::makeBox(c.Frame30, "Text34", {480, 600, 900, 285});
  c.Text34->setText(QStringLiteral("1"));
  c.Option5 = app::makeOption(c.Frame30, "Option5", QStringLiteral("L"), {1440, 630, 480, 255});
  c.Option6 = app::makeOption(c.Frame30, "Option6", QStringLiteral("mL"), {1950, 630, 600, 255});
  c.Option5->setChecked(true);
  app::makeLabel(c.Frame30, "pHLabel", QStringLiteral("pH ="), {90, 960, 390, 255});
  c.Text35 = app::makeBox(c.Frame30, "Text35", {480, 930, 900, 285});
  // Beside the box it names: on the pH row it read as pH's unit.
  c.Label63 =
      app::makeLabel(c.Frame30, "Label63", en(text::ionicStrengthLabel), {1740, 1290, 1200, 255});
  app::makeLabel(c.Frame30, "ionicLabel", QStringLiteral("I ="), {90, 1290, 390, 255});
  c.Text38 = lockedBox(c.Frame30, "Text38", {480, 1260, 1200, 285});
  c.Text38->setEnabled(false);
  // The share's box takes the room the caption does not need: it holds
  // twelve characters ("3.70369e+07%").
  c.Label64 = app::makeLabel(c.Frame30, "Label64", en(text::capacity), {90, 1650, 690, 255});
  c.Text39 = lockedBox(c.Frame30, "Text39", {780, 1620, 1050, 285});
  c.Text40 = lockedBox(c.Frame30, "Text40", {1890, 1620, 1080, 285});
  c.Text40->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  c.Command25 =
      app::makeButton(page, "Command25", QStringLiteral("< Clear"), {6240, 4470, 900, 300});

  // 5 - Addition.
  c.Frame25 = app::makeFrame(page, "Frame25", en(text::Frame25), {3180, 4830, 6090, 900});
  c.Text42 = app::makeBox(c.Frame25, "Text42", {120, 330, 900, 285});
  c.Label67 = app::makeLabel(c.Frame25, "Label67", en(text::molOfStrong), {1080, 360, 1350, 255});
  c.strongA = app::makeOption(c.Frame25, "strongA", QStringLiteral("acid"), {2460, 240, 690, 255});
  c.strongB = app::makeOption(c.Frame25, "strongB", QStringLiteral("base"), {2460, 540, 690, 255});
  c.strongA->setChecked(true);
  c.Command26 = app::makeButton(c.Frame25, "Command26", en(text::add), {3150, 300, 900, 345});
  c.Label68 = app::makeLabel(c.Frame25, "Label68", en(text::newPh), {4140, 360, 870, 255});
  c.Text43 = lockedBox(c.Frame25, "Text43", {5010, 330, 960, 285});
}

void BufferTab::connectHandlers() {
  c.BufferA->onClick = [this] { BufferA_Click(); };
  c.BufferB->onClick = [this] { BufferB_Click(); };
  c.monop->onClick = [this] { TypeClick(1); };
  c.dip->onClick = [this] { TypeClick(2); };
  c.trip->onClick = [this] { TypeClick(3); };
  c.tetrap->onClick = [this] { TypeClick(4); };
  for (int r = 0; r < 4; ++r) {
    c.pair[r]->onClick = [this, r] { PairClick(r + 1); };
    app::wireRowByRole(c.kappa[r], {.mantissa = [this, r] { kappa_KeyUp(r); },
                                    .power = [this, r] { esp3_KeyUp(r); },
                                    .pK = [this, r] { logr3_KeyUp(r); }});
    app::commasToPointsOnChange(c.logr3[r]);
  }
  c.selAcido3->onClick = [this] { selAcido3_Click(); };
  c.selBase3->onClick = [this] { selBase3_Click(); };
  c.Command14->onClick = [this] { Command14_Click(); };

  // A pasted comma becomes a point at once, as a typed one does: "0,8"
  // in a Davies box would read as 0, and so as the default.
  for (app::TextBox* box : {c.Text23, c.Text24, c.Text25}) app::wireByRole(box);
  for (app::TextBox* box : {c.Text41, c.Text42}) {
    app::wireByRole(box);
    app::commasToPointsOnChange(box);
  }
  // What the user leaves in a box of the screen is given, even a text
  // the same as the result it replaces.
  const auto boxes = screenBoxes();
  for (int i = 0; i <= static_cast<int>(Box::Text37); ++i) {
    app::TextBox* box = boxes[static_cast<std::size_t>(i)];
    app::wireByRole(box, [this, i] {
      m_screen.edited(*this, static_cast<Box>(i));
      givensChanged();
    });
    app::commasToPointsOnChange(box);
  }
  // Every given, however it changes (typed, pasted, dropped, emptied, or
  // written by another handler: a constant row's conversions, a list, the
  // type and pair options), takes the results of the others off the
  // screen at once.
  std::vector<QLineEdit*> givenBoxes = {c.Text23, c.Text24, c.Text25, c.Text41, c.Text42};
  for (int i = 0; i <= static_cast<int>(Box::Text37); ++i)
    givenBoxes.push_back(boxes[static_cast<std::size_t>(i)]);
  for (int j = 0; j < 4; ++j)
    for (app::TextBox* box : {c.kappa[j], c.esp3[j], c.logr3[j]}) givenBoxes.push_back(box);
  for (QLineEdit* box : givenBoxes)
    QObject::connect(box, &QLineEdit::textChanged, this, [this] { givensChanged(); });
  for (QAbstractButton* option : std::initializer_list<QAbstractButton*>{
           c.BufferA, c.BufferB, c.monop, c.dip, c.trip, c.tetrap, c.pair[0], c.pair[1], c.pair[2],
           c.pair[3], c.forzaIonica, c.forceIS, c.strongA, c.strongB})
    QObject::connect(option, &QAbstractButton::toggled, this, [this] { givensChanged(); });

  c.Option5->onClick = [this] { VolumeUnitClick(false); };
  c.Option6->onClick = [this] { VolumeUnitClick(true); };
  c.forzaIonica->onClick = [this] { forzaIonica_Click(); };
  c.forceIS->onClick = [this] { forceIS_Click(); };
  c.Command24->onClick = [this] { Command24_Click(); };
  c.Command25->onClick = [this] { Command25_Click(); };
  c.Image2->onClick = [this] { Image2_Click(); };
  c.Image2->onDblClick = [this] { Image2_Click(); };
  c.Text44->onClick = [this] { Text44_Click(); };
  c.Command23->onClick = [this] { Command23_Click(); };
  c.Command26->onClick = [this] { Command26_Click(); };
}

void BufferTab::Form_Load() {
  c.Text44->setPlainText(QString::fromStdString(text::helpText(m_program.english())));
  BufferHelpShown = false;
}

void BufferTab::ApplyItalianCaptions() {
  const std::pair<app::Frame*, const Bilingual*> frames[] = {
      {c.Frame22, &text::Frame22}, {c.Frame23, &text::Frame23}, {c.Frame24, &text::Frame24},
      {c.Frame25, &text::Frame25}, {c.Frame26, &text::Frame26}, {c.Frame27, &text::Frame27},
      {c.Frame28, &text::Frame28}, {c.Frame29, &text::Frame29}, {c.Frame30, &text::Frame30},
      {c.Frame31, &text::Frame31}};
  for (const auto& [frame, caption] : frames) frame->setTitle(it(*caption));
  c.BufferA->setText(it(text::acid));
  c.monop->setText(it(text::monoprotic));
  c.dip->setText(it(text::diprotic));
  c.trip->setText(it(text::triprotic));
  c.tetrap->setText(it(text::tetraprotic));
  c.selAcido3->setShownText(it(text::selectAcid));
  c.selBase3->setShownText(it(text::selectBase));
  c.Command14->setText(it(text::clearRows));
  c.forzaIonica->setText(it(text::ionicStrengthOff));
  c.forceIS->setText(it(text::setIonicStrength));
  c.Label63->setText(it(text::ionicStrengthLabel));
  c.Command23->setText(it(text::calculate));
  c.Command26->setText(it(text::add));
  c.Label68->setText(it(text::newPh));
  c.Label67->setText(it(text::molOfStrong));
  c.Label64->setText(it(text::capacity));
}

// --- Constants panel -------------------------------------------------------

int BufferTab::selectedSteps() const {
  if (c.tetrap->value()) return 4;
  if (c.trip->value()) return 3;
  if (c.dip->value()) return 2;
  return 1;
}

int BufferTab::selectedPair() const {
  for (int r = 3; r > 0; --r)
    if (c.pair[r]->value()) return r + 1;
  return 1;
}

void BufferTab::showPicture() {
  for (app::Label* p : c.buffer44) p->hide();
  const int steps = selectedSteps();
  const int pair = selectedPair();
  // A base with three or four constants (from a base list file) has no
  // picture of its own: an acid's would show the wrong charges.
  if (!c.BufferA->value() && steps > 2) return;
  int index = 0;
  if (!c.BufferA->value()) {
    index = steps == 1 ? 10 : 10 + pair;
  } else {
    constexpr int firstOfType[] = {0, 0, 1, 3, 6};
    index = firstOfType[steps] + (steps == 1 ? 0 : pair - 1);
  }
  c.buffer44[index]->show();
}

void BufferTab::acidOrBase(bool acid) {
  c.trip->setVisible(acid);
  c.tetrap->setVisible(acid);
  for (int r = 2; r < 4; ++r) {
    c.kappa[r]->setVisible(acid);
    c.esp3[r]->setVisible(acid);
    c.logr3[r]->setVisible(acid);
    c.kac[r]->setVisible(acid);
  }
  c.pair[2]->setVisible(acid);
  c.pair[3]->setVisible(acid);
}

void BufferTab::BufferA_Click() {
  acidOrBase(true);
  c.pair[0]->setValue(true);
  c.monop->setValue(true);
  showPicture();
}

void BufferTab::BufferB_Click() {
  acidOrBase(false);
  c.pair[0]->setValue(true);
  c.monop->setValue(true);
  showPicture();
}

void BufferTab::emptyRow(int row) {
  c.logr3[row]->clear();
  c.kappa[row]->clear();
  c.esp3[row]->clear();
}

void BufferTab::TypeClick(int steps) {
  for (int r = steps; r < 4; ++r) emptyRow(r);
  // The pair never exceeds the type.
  if (selectedPair() > steps) c.pair[0]->setValue(true);
  showPicture();
}

void BufferTab::PairClick(int pair) {
  // The type rises to the pair.
  if (selectedSteps() < pair) {
    app::OptionButton* const types[] = {c.monop, c.dip, c.trip, c.tetrap};
    types[pair - 1]->setValue(true);
  }
  showPicture();
}

// The design's key-release conversions, run on every change the user makes
// (a paste or a drop releases no key), the commas already made points.
void BufferTab::kappa_KeyUp(int row) {
  app::TextBox* mantissa = c.kappa[row];
  const QString t = mantissa->text();
  if (t.size() == 1 && !t.at(0).isDigit()) return;
  if (t.isEmpty()) {
    c.logr3[row]->clear();
    c.esp3[row]->clear();
    return;
  }
  const std::string power = formatGeneral(app::readBox(c.esp3[row]));
  if (const auto pK = pkAfterMantissaKey(mantissa->text().toStdString(), power, "0.000"))
    c.logr3[row]->setText(QString::fromStdString(*pK));
}

void BufferTab::esp3_KeyUp(int row) {
  app::TextBox* power = c.esp3[row];
  if (power->text().isEmpty()) return;
  if (const auto pK =
          pkAfterPowerKey(c.kappa[row]->text().toStdString(), power->text().toStdString(), "0.00"))
    c.logr3[row]->setText(QString::fromStdString(*pK));
}

void BufferTab::logr3_KeyUp(int row) {
  app::TextBox* pK = c.logr3[row];
  if (app::textOf(pK).empty()) {
    c.kappa[row]->clear();
    c.esp3[row]->clear();
    return;
  }
  const MantissaExponent boxes = boxesAfterPkKey(pK->text().toStdString());
  c.kappa[row]->setText(QString::fromStdString(boxes.mantissa));
  c.esp3[row]->setText(QString::fromStdString(boxes.exponent));
}

void BufferTab::fillRow(int row, double pK, const QString& pKText) {
  c.logr3[row]->setText(pKText);
  if (const auto boxes = scientificTexts(std::pow(10.0, -pK))) {
    c.kappa[row]->setText(QString::fromStdString(boxes->mantissa));
    c.esp3[row]->setText(QString::fromStdString(boxes->exponent));
  }
}

void BufferTab::selAcido3_Click() {
  acidOrBase(true);
  c.BufferA->setValue(true);
  for (int r = 0; r < 4; ++r) emptyRow(r);
  const app::PkTable& acids = m_program.tables().acids;
  const int r = c.selAcido3->listIndex();
  if (r < 1 || r > acids.count()) return;
  const auto& row = acids.rows[static_cast<std::size_t>(r)];
  c.monop->setValue(true);
  // A pK text that begins with no number fills nothing (it would read as
  // pK 0): Calculate then asks for the constant.
  const auto fillListed = [&](int j) {
    if (const auto pK = listedPk(row[static_cast<std::size_t>(j)]))
      fillRow(j - 1, readNumber(*pK), QString::fromStdString(*pK));
  };
  fillListed(1);
  app::OptionButton* const types[] = {nullptr, nullptr, c.dip, c.trip, c.tetrap};
  for (int j = 2; j <= 4; ++j) {
    if (row[static_cast<std::size_t>(j)] == app::absentStep) continue;
    types[j]->setValue(true);
    fillListed(j);
  }
}

void BufferTab::selBase3_Click() {
  acidOrBase(false);
  if (!c.monop->value() && !c.dip->value()) c.monop->setValue(true);
  c.BufferB->setValue(true);
  for (int r = 0; r < 4; ++r) emptyRow(r);
  const app::PkTable& bases = m_program.tables().bases;
  const int r = c.selBase3->listIndex();
  if (r < 1 || r > bases.count()) return;
  const auto& row = bases.rows[static_cast<std::size_t>(r)];
  app::OptionButton* const types[] = {nullptr, c.monop, c.dip, c.trip, c.tetrap};
  for (int m = 1; m <= 4; ++m) {
    if (m > 1 && row[static_cast<std::size_t>(m)] == app::absentStep) continue;
    types[m]->setValue(true);
    // The conjugate acid's constants, in reverse order of the base's.
    for (int i = 1; i <= m; ++i) {
      const auto pKb = listedPk(row[static_cast<std::size_t>(m + 1 - i)]);
      if (!pKb) continue;
      // Rounded to the listed pK's last place, which the subtraction in
      // binary misses: 14 - 13.89 is written "0.11", not "0.109999999999999".
      const double pKa = std::round((14 - readNumber(*pKb)) * 1e6) / 1e6;
      fillRow(i - 1, pKa, QString::fromStdString(formatGeneral(pKa)));
    }
  }
}

void BufferTab::Command14_Click() {
  for (int r = 0; r < 4; ++r) emptyRow(r);
}

// --- Fields and options ----------------------------------------------------

bool BufferTab::millilitres() const {
  return c.Option6->value();
}

void BufferTab::VolumeUnitClick(bool toMillilitres) {
  // A click on the unit already chosen would scale the volumes a second
  // time and leave them a thousand times off.
  if (toMillilitres == m_volumesInMillilitres) return;
  m_volumesInMillilitres = toMillilitres;
  const QString unit = toMillilitres ? QStringLiteral("mL") : QStringLiteral("L");
  c.Label61->setText(unit);
  c.Label62->setText(unit);
  m_busy = true;
  const UnitChange change = m_screen.unitChanged(*this, toMillilitres);
  m_busy = false;
  showWhoseResults();
  // Named, not emptied without a word: the press would read no volume. A
  // volume the user gave is named as such; it comes back with its unit.
  const bool english = m_program.english();
  for (const Box box : change.givensLost) {
    const Quantity q = box == Box::Text30   ? Quantity::AcidStockVolume
                       : box == Box::Text31 ? Quantity::BaseStockVolume
                                            : Quantity::Volume;
    m_program.messages().message(
        qs(text::errorMessage(Error::ValueOutOfRange, text::Button::Calculate, 1, 1, q)
               .pick(english)));
  }
  if (change.resultsLost > 0)
    m_program.messages().message(
        qs(resultsOutOfRangeMessage(change.resultsLost).pick(english)));
}

void BufferTab::forzaIonica_Click() {
  const bool on = c.forzaIonica->isChecked();
  app::setForeColour(c.forzaIonica, on ? QColor(0, 0, 255) : QColor(255, 0, 0));
  c.forzaIonica->setText(
      qs((on ? text::ionicStrengthOn : text::ionicStrengthOff).pick(m_program.english())));
  for (QWidget* w :
       std::initializer_list<QWidget*>{c.Text23, c.Text24, c.Text25, c.Text38, c.forceIS})
    w->setEnabled(on);
}

void BufferTab::forceIS_Click() {
  c.Text41->setEnabled(c.forceIS->isChecked());
}

// What a clear button leaves on the screen is the user's: after "< Clear"
// the composition shown is the buffer the next press reads (Add adds to
// it), after "Clear ^" the pH and total shown are.
void BufferTab::Command24_Click() {
  m_busy = true;
  for (app::TextBox* box : {c.Text26, c.Text30, c.Text31, c.Text32, c.Text36, c.Text37})
    box->clear();
  m_screen.cleared(*this, otherGivens());
  m_busy = false;
  showWhoseResults();
}

void BufferTab::Command25_Click() {
  m_busy = true;
  for (app::TextBox* box : {c.Text33, c.Text35, c.Text38, c.Text39, c.Text40}) box->clear();
  m_screen.cleared(*this, otherGivens());
  m_busy = false;
  showWhoseResults();
}

void BufferTab::givensChanged() {
  if (m_busy) return;
  m_busy = true;
  m_screen.givensChanged(*this, otherGivens());
  m_busy = false;
  showWhoseResults();
}

void BufferTab::showWhoseResults() {
  const bool english = m_program.english();
  const std::pair<Box, const Bilingual*> boxes[] = {
      {Box::Text38, &text::ionicStrengthAfterAddition},
      {Box::Text39, &text::capacityAfterAddition},
      {Box::Text40, &text::shareAfterAddition}};
  for (const auto& [box, tip] : boxes)
    screenBoxes()[static_cast<std::size_t>(box)]->setToolTip(
        m_screen.isAfterAddition(*this, box) ? qs(tip->pick(english)) : QString());
}

void BufferTab::Image2_Click() {
  BufferHelpShown = !BufferHelpShown;
  c.Text44->setVisible(BufferHelpShown);
  if (BufferHelpShown) c.Text44->raise();
}

void BufferTab::Text44_Click() {
  c.Text44->hide();
  BufferHelpShown = false;
}

// --- Calculations ----------------------------------------------------------

std::array<app::TextBox*, boxCount> BufferTab::screenBoxes() const {
  return {c.Text26, c.Text30, c.Text31, c.Text32, c.Text33, c.Text34, c.Text35,
          c.Text36, c.Text37, c.Text38, c.Text39, c.Text40, c.Text43};
}

std::string BufferTab::text(Box box) const {
  return screenBoxes()[static_cast<std::size_t>(box)]->text().toStdString();
}

void BufferTab::write(Box box, const std::string& text) {
  screenBoxes()[static_cast<std::size_t>(box)]->setText(QString::fromStdString(text));
}

void BufferTab::message(const Bilingual& t) {
  if (!m_pending) m_pending = t;
}

void BufferTab::putResult(app::TextBox* box, const QString& text, double value,
                          bool fromStocks) {
  const auto boxes = screenBoxes();
  const auto i =
      static_cast<std::size_t>(std::find(boxes.begin(), boxes.end(), box) - boxes.begin());
  m_screen.put(*this, static_cast<Box>(i), text.toStdString(), value, fromStocks);
}

void BufferTab::putResult(app::TextBox* box, double value, const char* pattern) {
  putResult(box, app::formatResult(value, pattern), value);
}

Others BufferTab::otherGivens() const {
  Others others;
  std::vector<std::string>& g = others.buffer;
  for (const app::TextBox* box : {c.Text23, c.Text24, c.Text25, c.Text41})
    g.push_back(box->text().toStdString());
  for (int j = 0; j < 4; ++j)
    for (const app::TextBox* box : {c.kappa[j], c.esp3[j], c.logr3[j]})
      g.push_back(box->text().toStdString());
  // The volume unit is not among them: the volume boxes show the same
  // volumes in either unit.
  std::string options;
  for (const QAbstractButton* o : std::initializer_list<const QAbstractButton*>{
           c.BufferA, c.monop, c.dip, c.trip, c.tetrap, c.pair[0], c.pair[1], c.pair[2], c.pair[3],
           c.forzaIonica, c.forceIS})
    options += o->isChecked() ? '1' : '0';
  g.push_back(options);
  // Read by Add alone.
  others.addition = {c.Text42->text().toStdString(), c.strongB->isChecked() ? "1" : "0"};
  return others;
}

Request BufferTab::readRequest() const {
  Request r;
  r.substance.steps = selectedSteps();
  r.substance.acid = c.BufferA->value();
  r.substance.pair = selectedPair();
  // The constants come from the pK boxes; an empty box is a missing one,
  // unless its row's mantissa holds a constant that cannot be computed
  // with (a pasted 1e400 or -1.8 empties the pK): that one is refused.
  for (int j = 0; j < 4; ++j) {
    if (!c.logr3[j]->text().isEmpty()) {
      r.substance.ka[j] = constantFromPkRow(c.logr3[j]->text().toStdString());
      continue;
    }
    const double k =
        constantFromMantissaRow(c.kappa[j]->text().toStdString(), app::readBox(c.esp3[j]), "");
    r.substance.ka[j] = constantProblem(k) == ConstantProblem::None ? 0 : k;
  }
  r.activity.enabled = c.forzaIonica->isChecked();
  r.activity.davies =
      daviesOrDefaults(app::readBox(c.Text23), app::readBox(c.Text24), app::readBox(c.Text25));
  // A ticked box counts even while it is disabled.
  r.activity.imposed = c.forceIS->isChecked();
  r.activity.imposedValue = app::readBox(c.Text41);
  r.pH = app::readBox(c.Text35);
  r.total = app::readBox(c.Text33);
  r.volume = app::readBox(c.Text34) / (millilitres() ? 1000 : 1);
  r.acidStock = app::readBox(c.Text26);
  r.baseStock = app::readBox(c.Text32);
  r.added = app::readBox(c.Text42);
  r.strongBase = c.strongB->value();
  return r;
}

bool BufferTab::readBuffer(Request& r, text::Button button) {
  // Every box holds what the user gave: the results of earlier givens
  // left the moment a given changed, and a press starts from the screen a
  // fresh window shows. The press fills only empty boxes (and the final
  // volume the stocks add up to, or the stock volumes need): where the
  // givens describe the buffer twice, it names the conflict in its own
  // words and changes nothing.
  const double unit = millilitres() ? 1000 : 1;
  const bool acidTyped = !c.Text36->text().isEmpty(), baseTyped = !c.Text37->text().isEmpty();
  // Stock volumes that make the composition shown in the final volume
  // (the ones a pH and total worked out, left by "< Clear") agree with it:
  // the composition is the buffer, and they are not mixed as a second one.
  // Each volume is read at the digits of the unit it is shown in: the
  // unit option writes one decimal of millilitres.
  // Each box the program wrote is read at the digits it wrote it with: a
  // press's three decimals ("0.043" mL), the unit option's one decimal of
  // millilitres. What the user typed is the value itself: stocks making
  // 0.05 M are not the "0.1" typed beside them.
  const auto makes = [&](Box volume, double stock, Box final) {
    return stockMakesShown(stock, m_screen.shown(*this, volume),
                           m_screen.shown(*this, Box::Text34), m_screen.shown(*this, final));
  };
  const bool acidVolumeGiven = !c.Text30->text().isEmpty(),
             baseVolumeGiven = !c.Text31->text().isEmpty();
  // One stock volume makes no composition, nor a second buffer beside a
  // pH and total: the user is told to give the other, or neither.
  if (acidVolumeGiven != baseVolumeGiven && !(acidTyped && baseTyped)) {
    message(text::errorMessage(Error::OneStockVolume, button));
    return false;
  }
  const bool stocks = acidVolumeGiven && baseVolumeGiven &&
                      !(acidTyped && baseTyped && makes(Box::Text30, r.acidStock, Box::Text36) &&
                        makes(Box::Text31, r.baseStock, Box::Text37));
  const bool composition = stocks || (acidTyped && baseTyped);
  const bool totalTyped = !c.Text33->text().isEmpty();
  // The stock volumes a pH and total would work out, over typed ones.
  const auto volumeTyped = [&](const app::TextBox* box, double stock) {
    return !box->text().isEmpty() && stock != 0 && r.volume != 0;
  };
  bool twice = (stocks && (acidTyped || baseTyped)) || (composition && r.pH != 0);
  if (!composition && r.pH != 0 && r.total != 0)
    twice = acidTyped || baseTyped || volumeTyped(c.Text30, r.acidStock) ||
            volumeTyped(c.Text31, r.baseStock);
  // A total typed beside a composition is the composition's, to the
  // digits its box shows, or a second buffer.
  const auto otherTotal = [&](double total) {
    return totalTyped &&
           app::formatResult(total, amountPattern(total)) !=
               app::formatResult(r.total, amountPattern(r.total));
  };
  std::optional<Mixture> mixed;
  if (!twice && stocks) {
    mixed = mixStocks(r.acidStock, app::readBox(c.Text30) / unit, r.baseStock,
                      app::readBox(c.Text31) / unit);
    twice = mixed->error == Error::None && otherTotal(mixed->total);
  }
  if (!twice && !stocks && acidTyped && baseTyped)
    twice = otherTotal(app::readBox(c.Text36) + app::readBox(c.Text37));
  if (twice) {
    message(text::errorMessage(Error::NothingToCalculate, button));
    return false;
  }
  if (mixed) {
    const Mixture& m = *mixed;
    if (m.error != Error::None) {
      message(text::errorMessage(m.error, button, 1, 1, m.outOfRange));
      return false;
    }
    // Litres a double holds can be millilitres it does not: the final
    // volume is named as in litres.
    if (!std::isfinite(m.volume * unit)) {
      message(text::errorMessage(Error::ValueOutOfRange, button, 1, 1, Quantity::Volume));
      return false;
    }
    const auto putMixed = [this](app::TextBox* box, double value) {
      putResult(box, app::formatResult(value, amountPattern(value)), value, true);
    };
    putMixed(c.Text36, m.acid);
    putMixed(c.Text37, m.base);
    if (!totalTyped) putMixed(c.Text33, m.total);
    putMixed(c.Text34, m.volume * unit);
    r.volume = m.volume;
  }
  // The final concentrations as the boxes show them.
  if (!c.Text36->text().isEmpty() && !c.Text37->text().isEmpty()) {
    r.acid = app::readBox(c.Text36);
    r.base = app::readBox(c.Text37);
    r.total = r.acid + r.base;
    // A negative share is refused, and a total past a double's range
    // too: neither sum is a total to show beside that.
    if (!totalTyped && !(r.acid < 0 || r.base < 0 || outsideNormalRange(r.total)))
      putResult(c.Text33, app::formatResult(r.total, amountPattern(r.total)), r.total,
                mixed.has_value());
  }
  // Which half gives the buffer, checked alike for both buttons: Add
  // adds to the buffer a Calculate of the same screen works out.
  if (const Error e = checkHalves(r); e != Error::None) {
    message(text::errorMessage(e, button));
    return false;
  }
  return true;
}

bool BufferTab::bothHalvesShown() const {
  for (const app::TextBox* box : {c.Text35, c.Text33, c.Text36, c.Text37})
    if (app::readBox(box) == 0) return false;
  return true;
}

void BufferTab::showOutcome(const Outcome& out, const Request& r, text::Button button) {
  const double unit = millilitres() ? 1000 : 1;
  if (out.ionicStrength && r.activity.enabled) putResult(c.Text38, smallText(*out.ionicStrength));
  if (out.acid) putResult(c.Text36, *out.acid, amountPattern(*out.acid));
  if (out.base) putResult(c.Text37, *out.base, amountPattern(*out.base));
  // A stock of 1e-300 mol/L needs more litres than a double holds (or the
  // millilitres of a finite number of litres overflow): that stock's
  // volume box is emptied, the final volume keeps what the user gave, and
  // the message names the volume while the rest stands.
  const auto shown = [&](const std::optional<double>& litres) -> std::optional<double> {
    if (!litres) return std::nullopt;
    return *litres * unit;
  };
  const auto acidVolume = shown(out.acidVolume), baseVolume = shown(out.baseVolume);
  // So is a volume below a double's normal range (a stock of 1e307
  // mol/L), whose digits are lost.
  const bool acidLost = acidVolume && outsideNormalRange(*acidVolume);
  const bool baseLost = baseVolume && outsideNormalRange(*baseVolume);
  const bool bothLost = acidLost && baseLost;
  Error error = out.error;
  if (error == Error::None && (acidLost || baseLost || bothLost))
    error = bothLost ? Error::VolumesOutOfRange
                     : (acidLost ? Error::AcidVolumeOutOfRange : Error::BaseVolumeOutOfRange);
  // The stock volumes are made from the stocks.
  const auto write = [this](app::TextBox* box, const std::optional<double>& v, bool lost) {
    if (!v) return;
    if (lost)
      putResult(box, QString(), std::numeric_limits<double>::quiet_NaN(), true);
    else
      putResult(box, app::formatResult(*v, amountPattern(*v)), *v, true);
  };
  write(c.Text30, acidVolume, acidLost || bothLost);
  write(c.Text31, baseVolume, baseLost || bothLost);
  if (out.pH) putResult(c.Text35, *out.pH, "0.00000");
  if (out.newPh) putResult(c.Text43, app::Format(*out.newPh, "0.00000"));
  if (out.capacity) {
    putResult(c.Text39, smallText(out.capacity->beta));
    putResult(c.Text40, shareText(out.capacity->share));
  }
  if (error != Error::None)
    message(
        text::errorMessage(error, button, r.substance.steps, out.missingConstant, out.outOfRange));
}

void BufferTab::press(text::Button button) {
  if (app::unfinishedBoxTold(m_program, c.Command23)) return;
  m_busy = true;
  m_screen.begin(*this, otherGivens(), millilitres(),
                 button == text::Button::Calculate ? Press::Calculate : Press::Add);
  if (button == text::Button::Calculate && m_screen.unchanged() && bothHalvesShown()) {
    // Both halves of the last result on the screen, nothing given changed
    // since: nothing to calculate, and that result stands.
    message(text::errorMessage(Error::NothingToCalculate, button));
  } else {
    // No value of an earlier press is read or left: the press starts from
    // the screen a fresh window shows with these givens.
    m_screen.withdraw(*this, millilitres());
    Request r = readRequest();
    if (readBuffer(r, button)) {
      if (button == text::Button::Calculate) {
        showOutcome(calculate(r), r, button);
      } else {
        // The pH box holds the buffer's pH only as given: what Add works
        // out is of the buffer after the addition, beside the new pH.
        showOutcome(add(r), r, button);
      }
    }
  }
  m_screen.end(*this, m_pending.has_value());
  m_busy = false;
  showWhoseResults();
  if (!m_pending) return;
  const Bilingual said = *m_pending;
  m_pending.reset();
  m_program.messages().message(qs(said.pick(m_program.english())));
}

void BufferTab::Command23_Click() {
  press(text::Button::Calculate);
}

void BufferTab::Command26_Click() {
  press(text::Button::Add);
}

}  // namespace ionvestra::buffer
