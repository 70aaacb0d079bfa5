#include "titration/titration_tab.h"

#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "common/constant_entry.h"
#include "common/number_text.h"
#include "titration/titration_plot.h"
#include "titration/titration_text.h"
#include "ui/boxes.h"
#include "ui/captions.h"
#include "ui/pictures.h"
#include "ui/tab_host.h"

namespace ionvestra::titration {

namespace {

using app::qs;
using app::en;
using app::it;
using app::textOf;
using app::writeIfChanged;

using app::Twips;

// The runs of five or more blanks of a caption, as the label shows it:
// where they start and how wide they are, in twips from the label's left.
struct BlankRun {
  int left = 0;
  int width = 0;
};
std::vector<BlankRun> blankRuns(const app::Label* label) {
  const QFontMetrics metrics(label->font());
  const QString& text = label->text();
  std::vector<BlankRun> runs;
  qsizetype i = 0;
  while (i < text.size()) {
    if (text.at(i) != u' ') {
      ++i;
      continue;
    }
    qsizetype j = i;
    while (j < text.size() && text.at(j) == u' ') ++j;
    if (j - i >= 5) {
      const int left = metrics.horizontalAdvance(text.left(i));
      const int right = metrics.horizontalAdvance(text.left(j));
      runs.push_back({app::toTwips(left), app::toTwips(right - left)});
    }
    i = j;
  }
  return runs;
}

// A caption whose runs of blanks are wider in this font than in the
// design's is set a little smaller, so that it ends inside its frame.
void fitCaption(app::Label* caption) {
  QFont font = caption->font();
  const int width = QFontMetrics(font).horizontalAdvance(caption->text());
  if (width > caption->width()) {
    font.setPointSizeF(font.pointSizeF() * caption->width() / width);
    caption->setFont(font);
  }
}

// A box set into a run of blanks of its caption, no wider than the run.
app::TextBox* boxInRun(QWidget* parent, const char* name, int index, const app::Label* caption,
                       const BlankRun& run, int width, int top, int height = 285) {
  const Twips at = app::twipsOf(caption);
  const int inset = 45;
  const int w = std::min(width, std::max(300, run.width - 2 * inset));
  return app::makeBox(parent, name, index, {at.left + run.left + inset, top, w, height});
}

app::TextBox* lockedBox(QWidget* parent, const char* name, int index, const Twips& where) {
  auto* box = app::makeBox(parent, name, index, where);
  box->setReadOnly(true);
  box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return box;
}

// A titrant volume in its box, at the pH row's font: as many of its
// significant digits as the box holds whole, in the plain form wherever
// that holds six ("1428571", not "1.43E+06"), else in the exponent form
// ("8.33333E+06"); its tip the volume to fifteen digits where the box
// shows fewer.
void showVolume(app::TextBox* box, double ml, char separator) {
  const QString text = qs(formatGeneralToFit(
      ml, separator, [box](const std::string& t) { return box->holdsWhole(qs(t)); }));
  box->setText(text);
  const QString all = qs(formatGeneral(ml, separator));
  box->setToolTip(text == all ? QString() : all);
}

// The texts an equivalence volume's label may take under its tick, the
// first the one to write, then each with fewer digits: "0.##" ("3333.33",
// "3333.3", "3333"), or past fifteen whole digits, which "0.##" cannot
// write, the general form ("1.23457E+41" down to "1E+41").
std::vector<QString> tickLabels(double ml) {
  std::vector<QString> labels;
  const auto add = [&labels](const QString& label) {
    if (!label.isEmpty() && std::find(labels.begin(), labels.end(), label) == labels.end())
      labels.push_back(label);
  };
  for (const char* pattern : {"0.##", "0.#", "0"}) add(app::Format(ml, pattern));
  if (labels.empty())
    for (int digits = 6; digits >= 1; --digits)
      add(qs(formatGeneral(ml, app::regionalDecimalSeparator(), digits, digits)));
  return labels;
}

// The left of a text placed at (x, y) in the picture, moved left as far
// as the text would run past its right edge.
double keptInside(const TitrationPlot& p, double x, double y, const QString& text) {
  const QRectF r = p.textRect(x, y, text);
  const double over = r.right() - (p.width() - 1);
  return over > 0 ? p.toUser(r.topLeft() - QPointF(over, 0)).x() : x;
}

// The picture of the calculate button: a titration curve on its axes.
QPixmap calculatePicture(QSize size, qreal pixelRatio) {
  QPixmap pixmap = app::blankPicture(size, pixelRatio);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  // Drawn for 32 x 32, at whatever size the button shows it.
  p.scale(size.width() / 32.0, size.height() / 32.0);
  p.setPen(QPen(Qt::black, 1.5));
  p.drawLine(QPointF(4, 2), QPointF(4, 29));
  p.drawLine(QPointF(4, 29), QPointF(30, 29));
  QPainterPath curve;
  curve.moveTo(5, 25);
  curve.cubicTo(14, 24, 15, 22, 17, 16);
  curve.cubicTo(19, 8, 21, 6, 29, 5);
  p.setPen(QPen(QColor(255, 0, 0), 2));
  p.drawPath(curve);
  return pixmap;
}

// Light red of the 16-colour palette (colour 12).
const QColor curveColour(255, 0, 0);

// The result columns: the first's left and the last's right in the
// frame; and a box's width with all six columns shown.
constexpr int columnsLeft = 780, columnsRight = 5070 - 60;
constexpr int columnWidth = 675;

// The four rows of a tetraprotic acid, each power box raised over its
// row, fill the frame below the lists: rows a little lower than the
// other boxes keep the power boxes clear of one another, of the lists
// and of the frame's line.
constexpr int rowTop = 1035;    // first constant row in a side's frame, below the lists
constexpr int rowStep = 300;    // between rows
constexpr int rowHeight = 255;  // of the rows' boxes

}  // namespace

TitrationTab::TitrationTab(QWidget* page, app::TabHost& program)
    : QObject(page), m_program(program) {
  setObjectName(QStringLiteral("TitrationTab"));
  buildAcidType(page);
  buildSide(page, true);
  buildSide(page, false);
  buildResults(page);
  c.Picture1 = new TitrationPlot(page);
  c.Picture1->setObjectName(QStringLiteral("Picture1"));
  app::placeTwips(c.Picture1, {4260, 690, 5070, 3855});
  c.Picture1->Cls();
  // As wide as the frames it lies over: narrower, their right edges peeked out.
  c.Text33 = app::makeHelpBox(page, "Text33", {75, 660, 4125, 2895});
  c.Text33->setLineWrapMode(QTextEdit::WidgetWidth);
  c.Text33->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  c.Text33->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  connectHandlers();

  // As the window is created: HA, an acid analyte titrated by a base.
  c.H[0]->setChecked(true);
  c.titrAcido->setChecked(true);
  c.titrBase2->setChecked(true);
  for (int k = 2; k <= 4; ++k) {
    c.Text31[k]->hide();
    c.Text32[k]->hide();
  }
  for (int i = 0; i < 10; ++i) {
    const bool shown = i == 1 || i == 5;
    ConstantRow& row = c.rows[static_cast<std::size_t>(i)];
    for (QWidget* w : {static_cast<QWidget*>(row.cappa), static_cast<QWidget*>(row.esp2),
                       static_cast<QWidget*>(row.logr2), static_cast<QWidget*>(row.caption)})
      w->setVisible(shown);
  }
  c.selBase2->hide();
  c.selAcido3->hide();
  layoutColumns(1);
  centreHeader(1);
}

void TitrationTab::Form_Load(bool english) {
  c.Text33->setPlainText(qs(helpText(english)));
  c.Text33->hide();
  TitrHelpShown = false;
}

void TitrationTab::ApplyItalianCaptions() {
  c.Frame17->setTitle(it(text::frameAcidType));
  c.Frame11->setTitle(it(text::frameAnalyte));
  c.titrAcido->setText(it(text::acid));
  c.selBase2->setShownText(it(text::selectBase));
  c.selAcido2->setShownText(it(text::selectAcid));
  c.Frame16->setTitle(it(text::frameTitrant));
  c.titrAcido2->setText(it(text::acid));
  c.selBase3->setShownText(it(text::selectBase));
  c.selAcido3->setShownText(it(text::selectAcid));
  c.Frame19->setTitle(it(text::frameResults));
  c.Label70->setText(it(text::initialHeader));
  centreHeader(selectedProtons());
  c.Command8->setToolTip(it(text::calculateTip));
  c.Image12->setToolTip(it(text::helpTip));
}

bool TitrationTab::english() const {
  return m_program.english();
}

// --- Building ---------------------------------------------------------------

void TitrationTab::buildAcidType(QWidget* page) {
  c.Frame17 = app::makeFrame(page, "Frame17", en(text::frameAcidType), {75, 690, 4125, 555});
  static constexpr const char* names[] = {"H1", "H2", "H3", "H4"};
  for (int k = 0; k < 4; ++k) {
    c.H[static_cast<std::size_t>(k)] = app::makeOption(
        c.Frame17, names[k], qs(text::typeCaptions[k]), {120 + 960 * k, 240, 900, 255});
  }
}

void TitrationTab::buildSide(QWidget* page, bool analyte) {
  app::Frame* frame = app::makeFrame(page, analyte ? "Frame11" : "Frame16",
                                     en(analyte ? text::frameAnalyte : text::frameTitrant),
                                     {75, analyte ? 1275 : 3555, 4125, 2250});
  (analyte ? c.Frame11 : c.Frame16) = frame;
  auto* acid = app::makeOption(frame, analyte ? "titrAcido" : "titrAcido2", en(text::acid),
                               {120, 270, 700, 255});
  auto* base = app::makeOption(frame, analyte ? "titrBase" : "titrBase2", qs(text::base),
                               {840, 270, 700, 255});
  (analyte ? c.titrAcido : c.titrAcido2) = acid;
  (analyte ? c.titrBase : c.titrBase2) = base;

  app::Label* concentration =
      app::makeLabel(frame, analyte ? "Label71" : "Label66",
                     qs(analyte ? text::acidConcentrationAnalyte : text::baseConcentrationTitrant),
                     {1650, 300, 2340, 255});
  fitCaption(concentration);
  const auto concentrationRuns = blankRuns(concentration);
  app::TextBox* concentrationBox =
      boxInRun(frame, analyte ? "Text28" : "Text29", -1, concentration,
               concentrationRuns.empty() ? BlankRun{300, 900} : concentrationRuns.front(),
               analyte ? 900 : 1000, 285);
  if (analyte) {
    c.Label71 = concentration;
    c.Text28 = concentrationBox;
    // Past the lists, which are as wide as their longest item.
    c.Label68 = app::makeLabel(frame, "Label68", qs(text::volume), {2460, 630, 1530, 255});
    const auto volumeRuns = blankRuns(c.Label68);
    c.Text30 = boxInRun(frame, "Text30", -1, c.Label68,
                        volumeRuns.empty() ? BlankRun{200, 700} : volumeRuns.front(), 700, 615);
    c.Text30->setText(QStringLiteral("100"));
  } else {
    c.Label66 = concentration;
    c.Text29 = concentrationBox;
  }

  auto* acids = app::makeList(frame, analyte ? "selAcido2" : "selAcido3", {120, 600, 2220, 285});
  auto* bases = app::makeList(frame, analyte ? "selBase2" : "selBase3", {120, 600, 2220, 285});
  for (app::ListBox* list : {acids, bases}) list->makeEditable();
  acids->setShownText(en(text::selectAcid));
  bases->setShownText(en(text::selectBase));
  (analyte ? c.selAcido2 : c.selAcido3) = acids;
  (analyte ? c.selBase2 : c.selBase3) = bases;

  // The base row lies on the place of the acid's first row: only one of
  // the two is shown at a time.
  const int first = analyte ? 0 : 5;
  for (int i = first; i < first + 5; ++i) {
    const int step = i - first;  // 0 the base, 1..4 the acid's steps
    const int top = rowTop + rowStep * std::max(0, step - 1);
    ConstantRow& row = c.rows[static_cast<std::size_t>(i)];
    // Drawn as typed, its blanks at their own width, until the power box
    // asks for room.
    const QString text = qs(step == 0 ? baseRowCaption() : acidRowCaption(step));
    auto* caption =
        new app::SpacedCaption(frame,
                               step == 0 ? QString::fromLatin1(analyte ? "Label69" : "Label67")
                                         : app::controlName("kacido", analyte ? step : step + 4),
                               text, {120, top, 3900, 255}, text.size());
    row.caption = caption;
    const auto runs = blankRuns(row.caption);
    const BlankRun mantissaRun = runs.size() > 0 ? runs[0] : BlankRun{600, 900};
    const BlankRun powerRun = runs.size() > 1 ? runs[1] : BlankRun{1700, 500};
    row.cappa = boxInRun(frame, "cappa", i, row.caption, mantissaRun, 615, top, rowHeight);
    row.esp2 = boxInRun(frame, "esp2", i, row.caption, powerRun, 375, top - 105, rowHeight);
    app::fitPowerBox(row.esp2);
    caption->clearBox(row.esp2, 60);
    // Past the caption's last blank, narrower rather than over its "=".
    const int captionEnd = 120 + caption->twipsTo(text.size());
    const int pkLeft = std::min(captionEnd + 15, 4125 - 90 - 480);
    row.logr2 = app::makeBox(frame, "logr2", i,
                             {pkLeft, top, std::min(615, 4125 - 90 - pkLeft), rowHeight});
  }
}

void TitrationTab::buildResults(QWidget* page) {
  c.Frame19 = app::makeFrame(page, "Frame19", en(text::frameResults), {4260, 4590, 5070, 1215});
  c.Command8 = app::makeButton(c.Frame19, "Command8", QString(), {120, 270, 600, 555});
  app::setButtonPicture(c.Command8, QSize(32, 32), calculatePicture);
  c.Command8->setToolTip(en(text::calculateTip));
  c.Image12 = app::makePicture(c.Frame19, "Image12", -1, app::helpPicture, {270, 870, 300, 300});
  c.Image12->setToolTip(en(text::helpTip));
  c.Label70 = new app::SpacedCaption(c.Frame19, QStringLiteral("Label70"), en(text::initialHeader),
                                     {780, 240, 4230, 225});

  // The columns evenly spaced across the frame (layoutColumns); the
  // header's words are drawn over them (centreHeader), since the runs of
  // blanks that placed them in the design's font measure differently in
  // any other.
  for (int j = 0; j < 6; ++j) {
    const int left = columnsLeft + j * (columnsRight - columnsLeft - columnWidth) / 5;
    c.Text31[static_cast<std::size_t>(j)] =
        lockedBox(c.Frame19, "Text31", j, {left, 480, columnWidth, 285});
    c.Text32[static_cast<std::size_t>(j)] =
        lockedBox(c.Frame19, "Text32", j, {left, 810, columnWidth, 285});
  }
  c.Text32[0]->setText(QStringLiteral("0"));
}

void TitrationTab::connectHandlers() {
  c.Command8->onClick = [this] { Command8_Click(); };
  for (int k = 0; k < 4; ++k)
    c.H[static_cast<std::size_t>(k)]->onClick = [this, k] { HClick(k + 1); };
  c.titrAcido->onClick = [this] { AcidAnalyteClick(c.titrBase2); };
  c.titrBase2->onClick = [this] { AcidAnalyteClick(c.titrAcido); };
  c.titrBase->onClick = [this] { BaseAnalyteClick(c.titrAcido2); };
  c.titrAcido2->onClick = [this] { BaseAnalyteClick(c.titrBase); };
  c.selAcido2->onClick = [this] { AcidListClick(c.selAcido2, 1); };
  c.selAcido3->onClick = [this] { AcidListClick(c.selAcido3, 6); };
  c.selBase2->onClick = [this] { BaseListClick(c.selBase2, 0); };
  c.selBase3->onClick = [this] { BaseListClick(c.selBase3, 5); };
  c.Image12->onClick = [this] { Image12_Click(); };
  c.Text33->onClick = [this] { Text33_Click(); };
  for (app::TextBox* box : {c.Text28, c.Text29, c.Text30}) app::wireByRole(box);
  // A lone minus sign is erased at once.
  for (app::TextBox* box : {c.Text28, c.Text29}) {
    connect(box, &QLineEdit::textChanged, this, [box](const QString& t) {
      if (t == QStringLiteral("-")) box->setText(QString());
    });
  }
  for (int i = 0; i < 10; ++i) {
    ConstantRow& row = c.rows[static_cast<std::size_t>(i)];
    app::wireRowByRole(row.cappa, {.changed = [this, i] { m_unreadListed.forget(i); },
                                   .mantissa = [this, i] { cappa_KeyUp(i); },
                                   .power = [this, i] { esp2_KeyUp(i); },
                                   .pK = [this, i] { logr2_KeyUp(i); }});
  }
}

// --- Calculate --------------------------------------------------------------

int TitrationTab::selectedProtons() const {
  for (int k = 4; k >= 2; --k)
    if (c.H[static_cast<std::size_t>(k - 1)]->value()) return k;
  return 1;
}

void TitrationTab::Command8_Click() {
  emptyResults();
  if (app::unfinishedBoxTold(m_program, c.Command8)) return;

  const bool acidAnalyte = c.titrAcido->value();
  Input in;
  in.analyte = acidAnalyte ? Analyte::Acid : Analyte::Base;
  in.protons = selectedProtons();
  // Rows of the other kind are not read, but every mantissa box gets its
  // comma fixed.
  for (int i = 0; i < 10; ++i) {
    const ConstantRow& row = c.rows[static_cast<std::size_t>(i)];
    app::commasToPoints(row.cappa);
    const bool used = acidAnalyte ? (i >= 1 && i <= 5) : (i == 0 || i >= 6);
    if (!used) continue;
    // The power counts as the number it reads as: empty is 10^0, 2.5 acts
    // as 2. A negative constant, or one beyond a double's range, is
    // refused by the calculation.
    const double value =
        constantFromMantissaRow(textOf(row.cappa), app::readBox(row.esp2), textOf(row.logr2));
    if (i == 0 || i == 5)
      in.kb = value;
    else
      in.ka[static_cast<std::size_t>(i < 5 ? i - 1 : i - 6)] = value;
  }
  // A concentration or volume too small for a double (1e-400 reads as 0)
  // is out of range, not null: NaN tells the calculation so.
  const auto concentration = [](app::TextBox* box) {
    return concentrationOutOfRange(textOf(box), {}) ? std::numeric_limits<double>::quiet_NaN()
                                                     : app::readBox(box);
  };
  if (!c.Text30->text().isEmpty()) {
    app::commasToPoints(c.Text30);
    in.volume = concentration(c.Text30) / 1000.0;
  }
  if (!c.Text28->text().isEmpty()) {
    app::commasToPoints(c.Text28);
    (acidAnalyte ? in.acidConcentration : in.baseConcentration) = concentration(c.Text28);
  }
  if (!c.Text29->text().isEmpty()) {
    app::commasToPoints(c.Text29);
    (c.titrBase->value() ? in.acidConcentration : in.baseConcentration) = concentration(c.Text29);
  }

  const Result r = calculate(in);
  // Whatever the check that fails, the earlier curve goes: it belongs to
  // other values.
  ClearTitrationPlot();
  if (r.error == Error::None && unreadListedRowInUse(in)) {
    m_program.messages().message(qs(unreadableListedConstantMessage.pick(english())));
    return;
  }
  // A final volume beyond a double's range has no frame to draw: its
  // captions would pile up in a corner of the picture.
  const bool volumesKnown =
      r.error == Error::None ||
      ((r.error == Error::NoSolution || r.error == Error::ResultOutOfRange) &&
       r.finalVolume > 0 && std::isfinite(r.volumeMl[5]));
  if (volumesKnown) {
    // Results carry the regional separator, as formatted.
    const char separator = app::regionalDecimalSeparator();
    for (int k = 1; k <= r.protons; ++k)
      showVolume(c.Text32[static_cast<std::size_t>(k)], r.volumeMl[static_cast<std::size_t>(k)],
                 separator);
    showVolume(c.Text32[5], r.volumeMl[5], separator);
    DrawTitrationFrame(r.volumeMl[5], r.protons, r.volumeMl);
    for (int j = 0; j < 6; ++j) {
      const double pH = r.pH[static_cast<std::size_t>(j)];
      if (std::isfinite(pH))
        c.Text31[static_cast<std::size_t>(j)]->setText(app::Format(pH, "0.000"));
    }
    // A point that found no pH ends the curve there: what was solved is drawn.
    m_curve = r.curve;
    TraceTitrationCurve(m_curve);
    PrintAxisCaptions(r.volumeMl[5]);
  }
  if (r.error != Error::None)
    m_program.messages().message(qs(messageText(r.error).pick(english())));
  else if (r.curveError != Error::None)
    m_program.messages().message(qs(messageText(r.curveError).pick(english())));
}

// The pH and volume rows emptied, the volumes' full texts with them;
// Text32(0) keeps its "0".
void TitrationTab::emptyResults() {
  for (app::TextBox* box : c.Text31) box->clear();
  for (int k = 1; k < 6; ++k) {
    c.Text32[static_cast<std::size_t>(k)]->clear();
    c.Text32[static_cast<std::size_t>(k)]->setToolTip(QString());
  }
}

// A row the last list pick could not fill, still empty, among the rows
// this calculation reads: the base's constant and the acid's steps.
bool TitrationTab::unreadListedRowInUse(const Input& in) const {
  const bool acidAnalyte = in.analyte == Analyte::Acid;
  const int baseRow = acidAnalyte ? 5 : 0;
  const int firstStep = acidAnalyte ? 1 : 6;
  for (int i = 0; i < 10; ++i) {
    const bool used = i == baseRow || (i >= firstStep && i < firstStep + in.protons);
    if (used && m_unreadListed.marked(i) &&
        c.rows[static_cast<std::size_t>(i)].cappa->text().isEmpty())
      return true;
  }
  return false;
}

// --- The plot ---------------------------------------------------------------

void TitrationTab::ClearTitrationPlot() {
  c.Picture1->Cls();
}

void TitrationTab::DrawTitrationFrame(double vmaxMl, int protons,
                                      const std::array<double, 6>& volumesMl) {
  TitrationPlot& p = *c.Picture1;
  const double v = vmaxMl;
  p.Scale(-0.1 * v, 16, v, -2);
  // The axis runs to the curve's last point (0.99 Vmax), so no part of the
  // curve hangs past it; "mL" and "titrant" below stand at its end.
  p.Line(-0.05 * v, 0, 0.99 * v, 0);
  p.Line(0, -1, 0, 15);
  p.Print(-0.1 * v, 16, qs(text::plotPH));
  p.Print(-0.09 * v, 14.5, QStringLiteral("14"));
  p.Print(-0.07 * v, 7.7, QStringLiteral("7"));
  // The equivalence volumes below their ticks, each kept inside the
  // picture: a long one ("133333333.33") at the last tick ran past its
  // right edge. Labels of ticks close together ran into one another
  // ("2500" and "3333.33" read "25003333.33"): each stands at least a
  // blank from the one before, with fewer digits where that is enough,
  // else it is left out and its tick stays.
  const double blank = QFontMetricsF(p.font()).horizontalAdvance(u' ');
  double lastRight = -std::numeric_limits<double>::infinity();
  for (int k = 1; k <= protons; ++k) {
    const double x = volumesMl[static_cast<std::size_t>(k)];
    p.Line(x, 0, x, -0.5);
    for (const QString& label : tickLabels(x)) {
      const double left = keptInside(p, x - 0.025 * v, -0.5, label);
      const QRectF r = p.textRect(left, -0.5, label);
      if (r.left() < lastRight + blank) continue;
      p.Print(left, -0.5, label);
      lastRight = r.right();
      break;
    }
  }
  for (int pH = 1; pH <= 14; ++pH) p.Line(-0.02 * v, pH, 0, pH);
}

// "mL" over "titrant" at the x axis's end, printed once the curve is
// drawn, so as to stand clear of it: below the axis where no volume's
// label or tick stands there and the picture holds both; else above the
// axis, as near it as the curve leaves room (it ran through them where
// the curve ran low at the end), whatever the volumes and the scale.
void TitrationTab::PrintAxisCaptions(double vmaxMl) {
  TitrationPlot& p = *c.Picture1;
  const double v = vmaxMl;
  const QString ml = qs(text::plotMl), titrant = qs(text::plotTitrant);
  const double mlX = keptInside(p, 0.93 * v, -0.2, ml);
  const double titrantX = keptInside(p, 0.9 * v, -0.9, titrant);
  QRectF mlRect = p.textRect(mlX, -0.2, ml);
  QRectF titrantRect = p.textRect(titrantX, -0.9, titrant);
  // "titrant" stands under "mL", as far below it as the design has it.
  const double below = std::max(titrantRect.top(), mlRect.bottom()) - mlRect.top();
  // The layout's gap, two pixels at full size, keeps them off the axis in
  // their own place; elsewhere twice that keeps them off the curve, whose
  // line read as underlining "titrant" two pixels below it.
  const double gap = std::max(1.0, 2 * app::windowScale());
  const QRectF picture(QPointF(0, 0), QSizeF(p.size()));
  const auto clearAt = [&](double mlTop, double margin) {
    mlRect.moveTop(mlTop);
    titrantRect.moveTop(mlTop + below);
    return picture.contains(mlRect) && picture.contains(titrantRect) &&
           p.isClear(mlRect, margin) && p.isClear(titrantRect, margin);
  };
  double mlTop = mlRect.top();
  if (!clearAt(mlTop, gap)) {
    const double axis = p.toPixels(0, 0).y();
    const double highest = axis - 2 * gap - below - titrantRect.height();
    mlTop = highest;
    for (double top = highest; top >= 0; top -= 1)
      if (clearAt(top, 2 * gap)) {
        mlTop = top;
        break;
      }
  }
  p.Print(mlX, p.toUser({0, mlTop}).y(), ml);
  p.Print(titrantX, p.toUser({0, mlTop + below}).y(), titrant);
}

void TitrationTab::TraceTitrationCurve(const Curve& curve) {
  for (int i = 1; i < curve.points; ++i) {
    const auto a = static_cast<std::size_t>(i), b = a + 1;
    c.Picture1->Line(1000.0f * curve.volume[a], curve.pH[a], 1000.0f * curve.volume[b], curve.pH[b],
                     curveColour);
  }
}

// --- Acid type and analyte kind ---------------------------------------------

void TitrationTab::HClick(int protons) {
  c.Label70->setText(qs(resultHeader(protons, english())));
  for (int k = 2; k <= 4; ++k) {
    c.Text31[static_cast<std::size_t>(k)]->setVisible(k <= protons);
    c.Text32[static_cast<std::size_t>(k)]->setVisible(k <= protons);
  }
  layoutColumns(protons);
  centreHeader(protons);
  emptyResults();
  layoutAcidRows(protons);
}

// The columns shown (initial, the equivalence points 1..n, final) spread
// evenly across the frame, the boxes of both rows as wide as six digits
// of any volume need ("8.88888E-305"), as far as the columns leave room:
// with fewer columns a volume gets the frame's room for its digits.
// Never a smaller font: the volumes read as the pHs above them.
void TitrationTab::layoutColumns(int protons) {
  std::vector<std::size_t> shown;
  for (int j = 0; j <= protons; ++j) shown.push_back(static_cast<std::size_t>(j));
  shown.push_back(5);
  const app::TextBox* probe = c.Text32[1];
  const QFontMetricsF metrics(probe->font());
  QChar digit = u'0';
  for (char16_t d = u'1'; d <= u'9'; ++d)
    if (metrics.horizontalAdvance(QChar(d)) > metrics.horizontalAdvance(digit)) digit = QChar(d);
  int wanted = app::fromTwips(columnWidth);
  for (const char* sign : {"E+", "E-"}) {
    const QString six = QString(digit) + u'.' + QString(5, digit) + QLatin1String(sign) +
                        QString(3, digit);
    wanted = std::max(wanted, probe->widthHolding(six));
  }
  const int left = app::fromTwips(columnsLeft), right = app::fromTwips(columnsRight);
  // Two boxes side by side keep the layout's gap, two pixels at full
  // size, and give the rest to the digits.
  const int gap = std::max(1, static_cast<int>(std::lround(2 * app::windowScale())));
  const auto count = static_cast<int>(shown.size());
  const int width = std::min(wanted, (right - left - (count - 1) * gap) / count);
  for (int i = 0; i < count; ++i) {
    const int x = left + static_cast<int>(std::lround(double(i) * (right - left - width) /
                                                      (count - 1)));
    for (app::TextBox* box : {c.Text31[shown[static_cast<std::size_t>(i)]],
                              c.Text32[shown[static_cast<std::size_t>(i)]]})
      box->setGeometry(x, box->y(), width, box->height());
  }
}

// The header's words, one per column shown (initial, the equivalence
// points 1..n, final), each centred over its column.
void TitrationTab::centreHeader(int protons) {
  std::vector<qreal> centres;
  const auto centreOf = [this](const QWidget* box) {
    return box->x() + box->width() / 2.0 - c.Label70->x();
  };
  for (int j = 0; j <= protons; ++j)
    centres.push_back(centreOf(c.Text31[static_cast<std::size_t>(j)]));
  centres.push_back(centreOf(c.Text31[5]));
  c.Label70->centreParts(std::move(centres));
}

// Rows 1..n (acid analyte) or 6..5+n (acid titrant) with their captions
// shown, the acid's further rows hidden; texts stay.
void TitrationTab::layoutAcidRows(int protons) {
  const int first = c.titrAcido->value() ? 1 : 6;
  for (int k = 1; k <= 4; ++k) {
    ConstantRow& row = c.rows[static_cast<std::size_t>(first + k - 1)];
    const bool shown = k <= protons;
    row.cappa->setVisible(shown);
    row.esp2->setVisible(shown);
    row.logr2->setVisible(shown);
    row.caption->setVisible(shown);
  }
}

void TitrationTab::AcidAnalyteClick(app::OptionButton* partner) {
  c.Label71->setText(qs(text::acidConcentrationAnalyte));
  c.Label66->setText(qs(text::baseConcentrationTitrant));
  partner->setValue(true);
  for (int i = 0; i < 10; ++i) {
    ConstantRow& row = c.rows[static_cast<std::size_t>(i)];
    const bool shown = (i >= 1 && i <= 5);
    row.cappa->clear();
    row.esp2->clear();
    row.logr2->clear();
    row.cappa->setVisible(shown);
    row.esp2->setVisible(shown);
    row.logr2->setVisible(shown);
    row.caption->setVisible(shown);
  }
  c.selAcido2->show();
  c.selBase3->show();
  c.selBase2->hide();
  c.selAcido3->hide();
  layoutAcidRows(selectedProtons());
}

void TitrationTab::BaseAnalyteClick(app::OptionButton* partner) {
  c.Label71->setText(qs(text::baseConcentrationAnalyte));
  c.Label66->setText(qs(text::acidConcentrationTitrant));
  partner->setValue(true);
  for (int i = 0; i < 10; ++i) {
    ConstantRow& row = c.rows[static_cast<std::size_t>(i)];
    const bool shown = i == 0 || i >= 6;
    row.cappa->clear();
    row.esp2->clear();
    row.logr2->clear();
    row.cappa->setVisible(shown);
    row.esp2->setVisible(shown);
    row.logr2->setVisible(shown);
    row.caption->setVisible(shown);
  }
  c.selBase2->show();
  c.selAcido3->show();
  c.selAcido2->hide();
  c.selBase3->hide();
  layoutAcidRows(selectedProtons());
}

// --- Lists ------------------------------------------------------------------

void TitrationTab::AcidListClick(app::ListBox* list, int firstRow) {
  for (int k = 0; k < 4; ++k) {
    m_unreadListed.forget(firstRow + k);
    ConstantRow& row = c.rows[static_cast<std::size_t>(firstRow + k)];
    row.logr2->clear();
    row.cappa->clear();
  }
  const auto& acids = m_program.tables().acids;
  const int r = list->listIndex();
  if (r < 1 || r > acids.count()) return;
  const auto& pk = acids.rows[static_cast<std::size_t>(r)];
  c.H[0]->setValue(true);
  fillRowFromPk(firstRow, pk[1]);
  for (int k = 2; k <= 4; ++k) {
    if (pk[static_cast<std::size_t>(k)] == app::absentStep) continue;
    c.H[static_cast<std::size_t>(k - 1)]->setValue(true);
    fillRowFromPk(firstRow + k - 1, pk[static_cast<std::size_t>(k)]);
  }
}

void TitrationTab::BaseListClick(app::ListBox* list, int row) {
  const auto& bases = m_program.tables().bases;
  const int r = list->listIndex();
  if (r < 1 || r > bases.count()) return;
  fillRowFromPk(row, bases.rows[static_cast<std::size_t>(r)][1]);
}

void TitrationTab::fillRowFromPk(int row, const std::string& pK) {
  const ConstantRow& r = c.rows[static_cast<std::size_t>(row)];
  m_unreadListed.forget(row);
  const auto listed = listedPk(pK);
  if (!listed) {
    // No earlier acid's constant may stay beside the one picked.
    for (app::TextBox* box : {r.cappa, r.esp2, r.logr2}) writeIfChanged(box, std::string());
    return m_unreadListed.mark(row);
  }
  app::writeConstantRow(r.cappa, r.esp2, r.logr2, *listed);
}

// --- Changes of a constant row ----------------------------------------------
// The design's key-release conversions, run on every change the user makes
// (a paste or a drop releases no key), the commas already made points.

void TitrationTab::cappa_KeyUp(int i) {
  const ConstantRow& row = c.rows[static_cast<std::size_t>(i)];
  // The power counts as the number it reads as (0 when empty). Calculate
  // reads a mantissa without a digit (emptied, a lone ".", pasted letters)
  // as no constant, a strong species: no pK may stay beside it.
  const std::string power = formatGeneral(app::readBox(row.esp2));
  writeIfChanged(row.logr2,
                 pkAfterMantissaKey(textOf(row.cappa), power, "0.000").value_or(std::string()));
}

// Every row, hidden ones included, whichever power box was typed in; but a
// row other than the typed one changes only where its boxes disagree, and
// never its constant (a list's "4.756" used to become "4.76").
void TitrationTab::esp2_KeyUp(int typed) {
  const char separator = app::regionalDecimalSeparator();
  for (int i = 0; i < static_cast<int>(c.rows.size()); ++i) {
    const ConstantRow& row = c.rows[static_cast<std::size_t>(i)];
    // An emptied power is 10^0 to Calculate, and so to the pK.
    if (row.esp2->text().isEmpty() && i != typed) continue;
    if (i != typed && app::anyUnfinished({row.cappa, row.esp2, row.logr2})) continue;
    app::commasToPoints(row.esp2);
    const std::string mantissa = textOf(row.cappa);
    const std::string power = textOf(row.esp2);
    const auto pK = i == typed ? pkAfterPowerKey(mantissa, power, "0.00", separator)
                               : otherRowAfterMantissaKey(mantissa, power, textOf(row.logr2),
                                                          "0.00", separator)
                                     .pK;
    if (pK) writeIfChanged(row.logr2, *pK);
  }
}

// A pK typed in one row rebuilt every row's mantissa from its pK: 1.8e-05
// beside "4.745" became 1.799e-05 without the user touching that row.
void TitrationTab::logr2_KeyUp(int typed) {
  for (int i = 0; i < static_cast<int>(c.rows.size()); ++i) {
    const ConstantRow& row = c.rows[static_cast<std::size_t>(i)];
    if (textOf(row.logr2).empty()) continue;
    if (i != typed && app::anyUnfinished({row.cappa, row.esp2, row.logr2})) continue;
    app::commasToPoints(row.logr2);
    OtherRowUpdate update;
    if (i == typed)
      update.boxes = boxesAfterPkKey(textOf(row.logr2));
    else
      update = otherRowAfterPkKey(textOf(row.cappa), formatGeneral(app::readBox(row.esp2)),
                                  textOf(row.logr2), "0.00");
    if (update.boxes) {
      writeIfChanged(row.cappa, update.boxes->mantissa);
      writeIfChanged(row.esp2, update.boxes->exponent);
    }
    if (update.pK) writeIfChanged(row.logr2, *update.pK);
  }
}

// --- Help -------------------------------------------------------------------

void TitrationTab::Image12_Click() {
  TitrHelpShown = !TitrHelpShown;
  c.Text33->setVisible(TitrHelpShown);
  if (TitrHelpShown) c.Text33->raise();
}

void TitrationTab::Text33_Click() {
  c.Text33->hide();
  TitrHelpShown = false;
}

}  // namespace ionvestra::titration
