#include "dilution/dilution_panel.h"

#include <QCheckBox>
#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPalette>
#include <QRadioButton>
#include <QRegularExpression>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <tuple>
#include <utility>

#include "common/key_filter.h"
#include "common/number_range.h"
#include "concentration/box_caption.h"
#include "concentration/concentration_tab.h"
#include "density/density_picker.h"
#include "dilution/dilution_text.h"
#include "ui/boxes.h"
#include "ui/captions.h"
#include "ui/tab_host.h"

namespace ionvestra::dilution {

namespace {

using app::qs;

// Every numeric box of the frame takes digits, ".", "-" and "e"; ","
// becomes ".".
int NumberKeyFilter(int code) { return filterNumberKey(code, exponentKeys); }

// A box whose whole text is "-" is emptied: a lone sign is no number.
void emptyLoneMinus(app::TextBox* box) {
  QObject::connect(box, &QLineEdit::textChanged, box, [box](const QString& text) {
    if (text == QLatin1String("-")) box->setText(QString());
  });
}

// A write that leaves the text as it is runs nothing and keeps the caret
// of a box being typed in where it is.
void setIfDifferent(QLineEdit* box, const QString& text) {
  if (box != nullptr && box->text() != text) box->setText(text);
}

// A number a double cannot hold (past the largest, below the normal range)
// gives nothing: the box stays as typed and the notice or Calculate says so.
double readTyped(const QLineEdit* box) {
  const double v = box == nullptr ? 0.0 : app::readBox(box);
  return outsideNormalRange(v) ? 0.0 : v;
}

// The user wrote a box's number otherwise ("0.1" as "0.10"): the same
// number, read as the box's handler reads it.
bool sameGivenValue(const QString& before, const QString& now) {
  const std::string b = app::toStd(before), n = app::toStd(now);
  if (leadingNumber(b).empty() || leadingNumber(n).empty() || textOutsideNormalRange(b) ||
      textOutsideNormalRange(n))
    return false;
  return readNumber(b) == readNumber(n);
}

bool showsPastRange(std::initializer_list<const QLineEdit*> boxes) {
  for (const QLineEdit* box : boxes)
    if (box != nullptr && textOutsideNormalRange(app::toStd(box->text()))) return true;
  return false;
}

// A red line that says why boxes stay empty; hidden until it has to.
app::Label* noticeLabel(QWidget* parent, const char* name, const app::Twips& where) {
  auto* label = app::makeLabel(parent, name, QString(), where);
  QPalette red = label->palette();
  red.setColor(QPalette::WindowText, QColor(255, 0, 0));
  label->setPalette(red);
  label->hide();
  return label;
}

// A box whose caption names the kind its list picks starts past the
// widest of those names ("w/w ="), so no pick runs the caption into it.
// `keepRight`: the unit past the box stays where it is, the box narrows.
void clearOfKindNames(const QWidget* label, QWidget* box, bool keepRight) {
  constexpr int gap = 4;  // pixels, as between the other captions and their boxes
  const QFontMetrics m(label->font());
  int widest = 0;
  for (const char* name : text::unitCaptions)
    widest = std::max(widest, m.horizontalAdvance(qs(name)));
  const int shift = label->x() + widest + gap - box->x();
  if (shift <= 0) return;
  box->setGeometry(box->x() + shift, box->y(), box->width() - (keepRight ? shift : 0),
                   box->height());
}

app::Label* bigSign(QWidget* parent, const char* name, const char* sign, const app::Twips& where) {
  auto* label = app::makeLabel(parent, name, qs(sign), where);
  QFont f = label->font();
  f.setPointSizeF(app::designPoints(13.5));
  f.setBold(true);
  label->setFont(f);
  return label;
}

}  // namespace

DilutionPanel::DilutionPanel(QWidget* page, app::TabHost& program)
    : QObject(page), m_page(page), m_program(program) {
  buildDilution(page);
  buildMixer(page);
}

namespace {
// A caption with a box in its gap: the unit stands where the design's
// blanks put it, past the box.
app::SpacedCaption* boxCaption(QWidget* parent, const char* name, const QString& caption,
                               const app::Twips& where) {
  return concentration::boxCaption(parent, name, caption, where,
                                   app::SpacedCaption::atDesignBlanks);
}
}  // namespace

// The boxes a Calculate writes, as the screen model sees them; the
// solution's above are reached by name, or through their copies in the
// frame while the panel stands alone.
class DilutionPanel::PanelSheet final : public Sheet {
 public:
  explicit PanelSheet(DilutionPanel& panel) : m_panel(panel) {}
  std::string text(ScreenBox box) const override {
    const QLineEdit* w = widget(box);
    return w == nullptr ? std::string() : app::toStd(w->text());
  }
  void write(ScreenBox box, const std::string& text) override {
    const QString t = qs(text);
    switch (box) {
      case ScreenBox::volum:
        if (widget(box)->text() != t) m_panel.writeVolum(t);
        return;
      case ScreenBox::mass2:
        if (widget(box)->text() != t) m_panel.writeMass2(t);
        return;
      default:
        setIfDifferent(widget(box), t);
    }
  }
  bool inSecondUnit(ScreenBox box) const override {
    if (box == ScreenBox::volum || box == ScreenBox::Text5) return !m_panel.volumeInLitres();
    if (box == ScreenBox::mass2 || box == ScreenBox::Text6) return !m_panel.massInKilograms();
    return false;
  }
  std::string inUnitNow(ScreenBox box, const std::string& text,
                        bool wasInSecondUnit) const override {
    // The amount the box held before the Calculate, where the text is
    // its rounding: shown in the box's own pattern of the unit now, not
    // with the digits it had in the other (259.64211 g, not the 259.64 of
    // "0.25964" kg).
    const double v = readNumber(text);
    const double rounding = writtenRounding(text) * (1 + 1e-9);
    const auto held = [&](double stored, double scale) {
      const double fromText = v * scale;
      return std::fabs(stored - fromText) <= rounding * std::fabs(scale) ? stored : fromText;
    };
    const bool volume = box == ScreenBox::volum || box == ScreenBox::Text5;
    const bool mass = box == ScreenBox::mass2 || box == ScreenBox::Text6;
    if (!volume && !mass) return text;
    const bool above = box == ScreenBox::volum || box == ScreenBox::mass2;
    if (volume)
      return app::toStd(m_panel.volumeText(
          held(above ? m_panel.m_solutionBefore.volume : m_panel.m_dilBefore.volume,
               wasInSecondUnit ? 1 / 1000.0 : 1.0)));
    return app::toStd(m_panel.massText(
        held(above ? m_panel.m_solutionBefore.mass : m_panel.m_dilBefore.mass,
             wasInSecondUnit ? 1.0 : 1000.0)));
  }

 private:
  QLineEdit* widget(ScreenBox box) const {
    const Controls& c = m_panel.c;
    switch (box) {
      case ScreenBox::Text5:
        return c.Text5;
      case ScreenBox::Text6:
        return c.Text6;
      case ScreenBox::Text7:
        return c.Text7;
      case ScreenBox::Text8:
        return c.Text8;
      case ScreenBox::Text9:
        return c.Text9;
      case ScreenBox::volum:
        if (auto* volum = m_panel.solutionBox("volum")) return volum;
        return c.Text4;
      case ScreenBox::mass2:
        if (auto* mass2 = m_panel.solutionBox("mass2")) return mass2;
        return c.Text3;
      case ScreenBox::moles:
        return m_panel.solutionBox("moles");
      case ScreenBox::mass:
        return m_panel.solutionBox("mass");
    }
    return nullptr;
  }
  DilutionPanel& m_panel;
};

void DilutionPanel::buildDilution(QWidget* page) {
  using app::makeBox;
  using app::makeButton;
  using app::makeFrame;
  using app::makeLabel;
  // Across the page's whole width, under the solution's frames and above
  // the mixer.
  c.Frame9 = makeFrame(page, "Frame9", qs(text::frameDilution.english), {60, 3585, 9270, 1065});

  // The captions start clear of their frames' lines, the boxes past them;
  // the two rows of boxes, a little lower than designed, keep clear of
  // each other and of the line below.
  c.Frame10 = makeFrame(c.Frame9, "Frame10", qs(text::frameInitial.english), {60, 180, 2100, 840});
  c.Label19 = boxCaption(c.Frame10, "Label19", qs(text::volumeLabelInitial), {60, 210, 2040, 255});
  c.Text4 = makeBox(c.Frame10, "Text4", {375, 210, 1035, 255});
  c.Label18 = boxCaption(c.Frame10, "Label18", qs(text::massLabelInitial), {60, 510, 2040, 255});
  c.Text3 = makeBox(c.Frame10, "Text3", {630, 510, 1050, 255});

  // Water added is narrower than designed, for room at the row's end:
  // the buttons there keep clear of each other and of the frame. Its box
  // takes what the frame has left beside "g": it holds a negative amount
  // in the exponent form ("-4.9937e+02"), eleven characters.
  c.Frame14 = makeFrame(c.Frame9, "Frame14", qs(text::frameWater.english), {2190, 180, 1170, 840});
  c.Text8 = makeBox(c.Frame14, "Text8", {60, 210, 900, 285});
  c.Label23 = makeLabel(c.Frame14, "Label23", qs(text::gramsLabel), {1005, 240, 150, 255});
  c.Command11 = makeButton(c.Frame14, "Command11", qs(text::clear.english), {60, 525, 600, 255});

  c.Frame12 = makeFrame(c.Frame9, "Frame12", qs(text::frameFinal.english), {3390, 180, 2040, 840});
  // Clear keeps clear of the unit after the box and of the frame.
  c.Label20 = boxCaption(c.Frame12, "Label20", qs(text::volumeLabelFinal), {60, 210, 1395, 255});
  c.Text5 = makeBox(c.Frame12, "Text5", {375, 210, 795, 255});
  c.Label21 = boxCaption(c.Frame12, "Label21", qs(text::massLabelFinal), {60, 510, 1965, 255});
  c.Text6 = makeBox(c.Frame12, "Text6", {630, 510, 930, 255});
  c.Command10 = makeButton(c.Frame12, "Command10", qs(text::clear.english), {1470, 225, 480, 255});

  c.Frame13 =
      makeFrame(c.Frame9, "Frame13", qs(text::frameFinalConc.english), {5460, 180, 2280, 840});
  c.Label24 = boxCaption(c.Frame13, "Label24", qs(text::kindCaptions[0]), {60, 240, 2205, 255});
  c.Text9 = makeBox(c.Frame13, "Text9", {375, 210, 1035, 255});
  // Wide enough to show its longest kind, "Percentage by Weight", whole.
  c.Combo1 = app::makeList(c.Frame13, "Combo1", {60, 510, 1635, 270});
  c.Command9 = makeButton(c.Frame13, "Command9", qs(text::clear.english), {1740, 510, 480, 255});

  c.Frame11 =
      makeFrame(c.Frame9, "Frame11", qs(text::frameFinalDensity.english), {7770, 180, 1470, 510});
  c.Text7 = makeBox(c.Frame11, "Text7", {60, 210, 660, 240});
  c.Text7->setText(QStringLiteral("1"));
  c.Text7->setAlignment(Qt::AlignRight);
  c.Label22 = makeLabel(c.Frame11, "Label22", qs(text::densityUnitLabel), {750, 225, 480, 255});
  c.Command1 = makeButton(c.Frame9, "Command1", qs(text::calculate.english), {7770, 735, 810, 270});
  c.Command3 = makeButton(c.Frame9, "Command3", qs(text::clear.english), {8640, 735, 510, 270});
  // Right of the frame's title.
  c.DilutionNotice = noticeLabel(c.Frame9, "DilutionNotice", {5040, 0, 4170, 195});

  // Each box shows its unit just past it, whichever unit the options or
  // the kind list put in its caption.
  concentration::showUnitBesideBox(c.Label19, c.Text4, QStringLiteral("mL"));
  concentration::showUnitBesideBox(c.Label18, c.Text3, QStringLiteral("kg"));
  concentration::showUnitBesideBox(c.Label20, c.Text5, QStringLiteral("mL"));
  concentration::showUnitBesideBox(c.Label21, c.Text6, QStringLiteral("kg"));
  clearOfKindNames(c.Label24, c.Text9, true);
  concentration::showUnitBesideBox(c.Label24, c.Text9, QStringLiteral("mol/kg"));

  for (auto* box : {c.Text3, c.Text4, c.Text5, c.Text6, c.Text7, c.Text8, c.Text9})
    emptyLoneMinus(box);
  c.Text9->onClick = [this] { Text9_Click(); };
  onUserEdit(c.Text3, &DilutionPanel::Text3_KeyUp);
  onUserEdit(c.Text4, &DilutionPanel::Text4_KeyUp);
  onUserEdit(c.Text5, &DilutionPanel::Text5_KeyUp);
  onUserEdit(c.Text6, &DilutionPanel::Text6_KeyUp);
  onUserEdit(c.Text7, &DilutionPanel::Text7_KeyUp);
  onUserEdit(c.Text8, &DilutionPanel::Text8_KeyUp);
  onUserEdit(c.Text9, &DilutionPanel::Text9_KeyUp, &DilutionPanel::Text9_Entered,
             [this](int code) { return keyAccepted(Text9_KeyPress(code)); });
  c.Combo1->onClick = [this] { Combo1_Click(); };
  // The initial volume and mass follow the solution above, whoever
  // changes it: a dilution they make impossible is told at once.
  for (auto* box : {c.Text3, c.Text4})
    connect(box, &QLineEdit::textChanged, this, &DilutionPanel::showDilutionNotice);
  c.Command1->onClick = [this] { Command1_Click(); };
  c.Command3->onClick = [this] { Command3_Click(); };
  c.Command9->onClick = [this] { Command9_Click(); };
  c.Command10->onClick = [this] { Command10_Click(); };
  c.Command11->onClick = [this] { Command11_Click(); };
}

void DilutionPanel::buildMixer(QWidget* page) {
  using app::makeBox;
  using app::makeFrame;
  using app::makeLabel;
  c.Frame15 = makeFrame(page, "Frame15", qs(text::frameMixer.english), {120, 4680, 9000, 1230});

  c.Frame16 =
      makeFrame(c.Frame15, "Frame16", qs(text::frameSolution1.english), {90, 240, 1860, 900});
  c.Label27 = boxCaption(c.Frame16, "Label27", qs(text::volumeLabelInitial), {300, 240, 1530, 255});
  c.Text10 = makeBox(c.Frame16, "Text10", {600, 240, 930, 255});
  c.Label28 = boxCaption(c.Frame16, "Label28", qs(text::massLabelInitial), {60, 555, 1740, 255});
  c.Text11 = makeBox(c.Frame16, "Text11", {600, 555, 930, 255});
  c.Label25 = bigSign(c.Frame15, "Label25", "+", {1965, 555, 240, 300});

  c.Frame17 =
      makeFrame(c.Frame15, "Frame17", qs(text::frameSolution2.english), {2235, 120, 3285, 1065});
  c.Label32 = makeLabel(c.Frame17, "Label32", qs(text::unitCaptionAtStart), {60, 315, 1065, 255});
  c.Text15 = makeBox(c.Frame17, "Text15", {345, 255, 990, 285});
  // The kind list under the box names its unit ("M (mol/L)"): wide enough
  // to show it whole, and clear of the mass row's caption.
  c.Combo2 = app::makeList(c.Frame17, "Combo2", {60, 690, 1320, 315});
  // The three rows start below the frame's line.
  c.Label30 = boxCaption(c.Frame17, "Label30", qs(text::volumeLabelFinal), {1665, 240, 1470, 225});
  c.Text13 = makeBox(c.Frame17, "Text13", {1950, 240, 900, 225});
  c.Label29 = boxCaption(c.Frame17, "Label29", qs(text::massLabelFinal), {1410, 495, 1725, 240});
  c.Text12 = makeBox(c.Frame17, "Text12", {1965, 495, 885, 240});
  c.Label31 = boxCaption(c.Frame17, "Label31", qs(text::density2Label), {1680, 765, 1575, 240});
  c.Label31->setToolTip(qs(text::densityTip));
  c.Text14 = makeBox(c.Frame17, "Text14", {1980, 765, 810, 240});
  c.Text14->setText(QStringLiteral("1"));
  c.Text14->setAlignment(Qt::AlignRight);
  c.Label26 = bigSign(c.Frame15, "Label26", "=", {5550, 510, 240, 300});
  // In the title row, between Solution 2's title and Solution 1 + 2's.
  c.MixerNotice = noticeLabel(c.Frame15, "MixerNotice", {3100, 0, 2690, 195});

  c.Frame18 = makeFrame(c.Frame15, "Frame18", qs(text::frameMix.english), {5805, 120, 3150, 1065});
  c.Label33 = makeLabel(c.Frame18, "Label33", qs(text::unitCaptionAtStart), {60, 330, 1065, 255});
  c.Text16 = makeBox(c.Frame18, "Text16", {345, 270, 990, 285});
  c.Combo3 = app::makeList(c.Frame18, "Combo3", {60, 690, 1320, 315});
  c.Label35 = boxCaption(c.Frame18, "Label35", qs(text::volumeLabelFinal), {1680, 240, 1470, 225});
  c.Text18 = makeBox(c.Frame18, "Text18", {1965, 240, 840, 225});
  c.Label34 = boxCaption(c.Frame18, "Label34", qs(text::massLabelFinal), {1425, 495, 1725, 240});
  c.Text17 = makeBox(c.Frame18, "Text17", {1980, 495, 885, 240});
  c.Label36 = boxCaption(c.Frame18, "Label36", qs(text::mixDensityLabel), {1725, 765, 1575, 240});
  c.Label36->setToolTip(qs(text::densityTip));
  c.Text19 = makeBox(c.Frame18, "Text19", {1980, 765, 675, 240});
  c.Text19->setText(QStringLiteral("1"));
  c.Text19->setAlignment(Qt::AlignRight);
  for (auto* box : {c.Text16, c.Text17, c.Text18, c.Text19}) box->setReadOnly(true);
  const struct {
    app::Label* label;
    app::TextBox* box;
    const char* widestUnit;
  } units[] = {{c.Label27, c.Text10, "mL"},   {c.Label28, c.Text11, "kg"},
               {c.Label30, c.Text13, "mL"},   {c.Label29, c.Text12, "kg"},
               {c.Label31, c.Text14, "g/mL"}, {c.Label35, c.Text18, "mL"},
               {c.Label34, c.Text17, "kg"},   {c.Label36, c.Text19, "g/mL"}};
  for (const auto& u : units)
    concentration::showUnitBesideBox(u.label, u.box, QString::fromLatin1(u.widestUnit));
  clearOfKindNames(c.Label32, c.Text15, false);
  clearOfKindNames(c.Label33, c.Text16, false);
  // The design set these a few pixels below the middle of their boxes.
  for (auto [label, box] : {std::pair<QWidget*, QWidget*>{c.Label24, c.Text9},
                            std::pair<QWidget*, QWidget*>{c.Label32, c.Text15},
                            std::pair<QWidget*, QWidget*>{c.Label33, c.Text16}})
    label->move(label->x(), box->y() + (box->height() - label->height()) / 2);

  for (auto* box : {c.Text10, c.Text11, c.Text12, c.Text13, c.Text14, c.Text15, c.Text16, c.Text17,
                    c.Text18, c.Text19})
    emptyLoneMinus(box);
  onUserEdit(c.Text10, &DilutionPanel::Text10_KeyUp);
  onUserEdit(c.Text11, &DilutionPanel::Text11_KeyUp);
  const auto mixerKey = [this](bool mass) {
    return [this, mass](int code) { return keyAccepted(MixerKeyPress(code, mass)); };
  };
  onUserEdit(c.Text12, &DilutionPanel::Text12_KeyUp, &DilutionPanel::MixerEntered, mixerKey(true));
  onUserEdit(c.Text13, &DilutionPanel::Text13_KeyUp, &DilutionPanel::MixerEntered, mixerKey(false));
  onUserEdit(c.Text14, &DilutionPanel::Text14_KeyUp, &DilutionPanel::MixerEntered, mixerKey(false));
  onUserEdit(c.Text15, &DilutionPanel::Text15_KeyUp, &DilutionPanel::MixerEntered, mixerKey(false));
  // A density emptied leaves the mix to the tables' density, or to 1: once
  // the user leaves the box, it shows the one the mix is worked out with.
  connect(c.Text14, &QLineEdit::editingFinished, this, [this] {
    if (m_density2Typed == 0) deriveSolution2();
  });
  c.Combo2->onClick = [this] { Combo2_Click(); };
  c.Combo3->onClick = [this] { Combo3_Click(); };
}

void DilutionPanel::Form_Load() {
  // The lists are filled by the density set-up; should it have left them
  // empty, they are filled here, once, and put on item 0.
  static const char* const kKinds[kindCount] = {
      "Molarity", "Weight/Volume ratio", "Percentage by Weight", "Molality", "Mole Fraction"};
  static const char* const kUnits[kindCount] = {"M (mol/L)", "C (g/L)", "% w/w", "m (mol/kg)",
                                                "X (Mole Fraction)"};
  for (app::ListBox* list : {c.Combo1, c.Combo2, c.Combo3}) {
    if (list->count() > 0) continue;
    const char* const* items = list == c.Combo1 ? kKinds : kUnits;
    QStringList names;
    for (int i = 0; i < kindCount; ++i) names << qs(items[i]);
    list->addItemsQuietly(names);
    list->setListIndex(0);
  }
  // The tab above hands over its solution and says when it resets the
  // dilution and the mix; without it the panel follows the solution's boxes.
  if (auto* tab = m_page->findChild<concentration::ConcentrationTab*>())
    linkConcentrationTab(*tab);
  else
    connectSolutionBoxes();
  // The final density a Calculate evaluated, or did not, is of its givens.
  if (auto* check = m_page->findChild<QCheckBox*>(QStringLiteral("Check1")))
    // So are Solution 2's density and the mix's.
    connect(check, &QCheckBox::toggled, this, [this] {
      withdrawResults(true);
      remix();
    });
}

void DilutionPanel::linkConcentrationTab(concentration::ConcentrationTab& tab) {
  auto* above = &tab;
  linkSolution({[above] {
                  const concentration::Solution& s = above->solution();
                  return Solution{.molarMass = s.molarMass,
                                  .molarConc = s.molarity,
                                  .wwPercent = s.wwPercent,
                                  .density = s.density,
                                  .volume = s.volume,
                                  .mass = s.solutionMass,
                                  .soluteMass = s.soluteMass,
                                  .soluteMoles = s.moles,
                                  .moleFraction = s.moleFraction};
                },
                [above](const Solution& d) {
                  concentration::Solution& s = above->solution();
                  s.volume = d.volume;
                  s.solutionMass = d.mass;
                  s.soluteMass = d.soluteMass;
                  s.moles = d.soluteMoles;
                },
                [above](bool volume, const QString& text) {
                  above->solutionAmountTyped(volume, text);
                }});
  connect(above, &concentration::ConcentrationTab::dilutionReset, this,
          &DilutionPanel::DilutionReset);
  connect(above, &concentration::ConcentrationTab::mixReset, this, &DilutionPanel::MixReset);
  // The solution above is the dilution's initial one: a change the user
  // makes there takes the results of its old values away (the solution's
  // own boxes are its conversions' from then on).
  connect(above, &concentration::ConcentrationTab::solutionEdited, this, [this] {
    withdrawResults(false);
    remix();
  });
  connect(above, &concentration::ConcentrationTab::solution2Reset, this,
          &DilutionPanel::Solution2Reset);
  connect(above, &concentration::ConcentrationTab::volumeUnitChosen, this,
          &DilutionPanel::VolumeUnitChosen);
  connect(above, &concentration::ConcentrationTab::massUnitChosen, this,
          &DilutionPanel::MassUnitChosen);
}

void DilutionPanel::connectSolutionBoxes() {
  // Any change of the solution's concentration or density discards the
  // dilution and the mix; a change of the solute also Solution 2.
  for (const char* name : {"molarity", "glitro", "wsuw", "molality", "chi", "density"}) {
    if (auto* box = solutionBox(name))
      connect(box, &QLineEdit::textChanged, this, [this] {
        DilutionReset();
        MixReset();
      });
  }
  if (auto* box = solutionBox("PesoMolare"))
    connect(box, &QLineEdit::textChanged, this, [this] {
      DilutionReset();
      MixReset();
      Solution2Reset();
    });
  if (auto* volum = solutionBox("volum"))
    connect(volum, &QLineEdit::textChanged, this, [this](const QString& text) {
      setIfDifferent(c.Text4, text);
      setIfDifferent(c.Text10, text);
    });
  if (auto* mass2 = solutionBox("mass2"))
    connect(mass2, &QLineEdit::textChanged, this, [this](const QString& text) {
      setIfDifferent(c.Text3, text);
      setIfDifferent(c.Text11, text);
    });
}

void DilutionPanel::ApplyItalianCaptions() {
  c.Frame9->setTitle(qs(text::frameDilution.italian));
  c.Frame10->setTitle(qs(text::frameInitial.italian));
  c.Frame11->setTitle(qs(text::frameFinalDensity.italian));
  c.Frame12->setTitle(qs(text::frameFinal.italian));
  c.Frame13->setTitle(qs(text::frameFinalConc.italian));
  c.Frame14->setTitle(qs(text::frameWater.italian));
  c.Command1->setText(qs(text::calculate.italian));
  for (auto* button : {c.Command3, c.Command9, c.Command10, c.Command11})
    button->setText(qs(text::clear.italian));
  c.Frame15->setTitle(qs(text::frameMixer.italian));
  c.Frame16->setTitle(qs(text::frameSolution1.italian));
  c.Frame17->setTitle(qs(text::frameSolution2.italian));
  c.Frame18->setTitle(qs(text::frameMix.italian));
}

// --- The solution of the tab above ------------------------------------------

QLineEdit* DilutionPanel::solutionBox(const char* name) const {
  return m_page->findChild<QLineEdit*>(QString::fromLatin1(name));
}

bool DilutionPanel::volumeInLitres() const {
  auto* option = m_page->findChild<QRadioButton*>(QStringLiteral("Option1"));
  return option == nullptr || option->isChecked();
}

bool DilutionPanel::massInKilograms() const {
  auto* option = m_page->findChild<QRadioButton*>(QStringLiteral("Option3"));
  return option == nullptr || option->isChecked();
}

bool DilutionPanel::evaluateDensity() const {
  auto* check = m_page->findChild<QCheckBox*>(QStringLiteral("Check1"));
  return check != nullptr && check->isChecked();
}

Solution DilutionPanel::readSolution() const {
  if (m_link.read) return m_link.read();
  Solution s;
  if (auto* box = solutionBox("PesoMolare"))
    s.molarMass = app::readText(app::CommaToPoint(box->text()));
  s.molarConc = readTyped(solutionBox("molarity"));
  s.wwPercent = readTyped(solutionBox("wsuw"));
  s.density = readTyped(solutionBox("density"));
  const QLineEdit* volum = solutionBox("volum");
  const QLineEdit* mass2 = solutionBox("mass2");
  s.volume = readTyped(volum != nullptr ? volum : c.Text4);
  if (!volumeInLitres()) s.volume /= 1000.0;
  s.mass = readTyped(mass2 != nullptr ? mass2 : c.Text3);
  if (massInKilograms()) s.mass *= 1000.0;
  s.soluteMoles = readTyped(solutionBox("moles"));
  s.soluteMass = readTyped(solutionBox("mass"));
  s.moleFraction = readTyped(solutionBox("chi"));
  return s;
}

void DilutionPanel::writeSolution(const Solution& s) {
  if (m_link.write) m_link.write(s);
}

// Every change the user makes to a box, typed, pasted, dropped or undone,
// is taken the same way: a decimal comma becomes a point, then the box's
// handler runs. A change that came by no key the box's key filter let in
// (a paste, a drop, Backspace) meets `entered` instead, which says what a
// typed key would say and may refuse the change as a typed key is.
void DilutionPanel::onUserEdit(app::TextBox* box, void (DilutionPanel::*handler)(),
                               bool (DilutionPanel::*entered)(const app::TextBox*),
                               std::function<int(int)> ownKeys) {
  app::gateByRole(box, std::move(ownKeys));
  box->onEdit = [this, box, handler, entered] {
    if (m_refusing) return;
    const QString before = box->editBefore();
    const bool byKey = std::exchange(m_keyAccepted, false);
    if (entered != nullptr && !byKey && !(this->*entered)(box)) {
      m_refusing = true;
      box->takeBackEdit();
      m_refusing = false;
      return;
    }
    if (!app::commasToPoints(box)) return;
    // A given changed: the dilution's results leave first. Solution 2 is
    // no given of the dilution; the solution's amounts typed here are
    // typed above, whose conversions then rewrite its boxes.
    // The box edited is the user's now, even where it reads as the result
    // it replaces ("0,5" pasted over 0.5 worked out).
    const std::pair<const app::TextBox*, ScreenBox> own[] = {
        {c.Text5, ScreenBox::Text5}, {c.Text6, ScreenBox::Text6}, {c.Text7, ScreenBox::Text7},
        {c.Text8, ScreenBox::Text8}, {c.Text9, ScreenBox::Text9}};
    for (const auto& [ownBox, screenBox] : own) {
      if (ownBox != box) continue;
      // A given written otherwise with its value ("0.10" pasted over 0.1)
      // changes nothing: the results of it stay. The text is the user's.
      if (!m_results.isResult(screenBox) && sameGivenValue(before, box->text())) {
        if (box == c.Text5) m_typedText5 = {app::toStd(c.Text5->text()), !volumeInLitres()};
        if (box == c.Text6) m_typedText6 = {app::toStd(c.Text6->text()), !massInKilograms()};
        return;
      }
      m_results.released(screenBox);
    }
    if (box != c.Text12 && box != c.Text13 && box != c.Text14 && box != c.Text15)
      withdrawResults(box != c.Text3 && box != c.Text4 && box != c.Text10 && box != c.Text11);
    (this->*handler)();
  };
}

int DilutionPanel::keyAccepted(int code) {
  m_keyAccepted = code != 0;
  return code;
}

bool DilutionPanel::Text9_Entered(const app::TextBox*) {
  return Text9_KeyPress('0') != 0;
}

bool DilutionPanel::MixerEntered(const app::TextBox* box) {
  return MixerKeyPress('0', box == c.Text12) != 0;
}

// The solution's volume or mass typed here is typed into the tab above.
bool DilutionPanel::solutionTyped(bool volume, const app::TextBox* box) {
  if (!m_link.amountTyped) return false;
  m_link.amountTyped(volume, box->text());
  // The mirrored boxes changed before the tab above stored the amount.
  showDilutionNotice();
  return true;
}

DensityLookup DilutionPanel::densityLookup(DensityTarget target) {
  if (!evaluateDensity()) return {};
  return [this, target](DensityFrom from, double value) -> std::optional<double> {
    auto* extrapolate = m_page->findChild<QCheckBox*>(QStringLiteral("Check2"));
    auto* molarMassBox = solutionBox("PesoMolare");
    // The solute is looked up by the molar mass as its box shows it.
    const double molarMass = readSolution().molarMass;
    const std::string key =
        molarMassBox != nullptr ? app::toStd(molarMassBox->text()) : formatGeneral(molarMass);
    const density::DensityQuery query{
        .soluteMolarMass = molarMass,
        .molarMassText = key,
        .concentration = value,
        .extrapolate = extrapolate == nullptr || extrapolate->isChecked()};
    density::DensityResult result;
    const bool molar = from == DensityFrom::Molarity;
    switch (target) {
      case DensityTarget::Dilution:
        result = molar ? density::evaldensityMdil(grids(), query)
                       : density::evaldensityWdil(grids(), query);
        break;
      case DensityTarget::Solution2:
        result = molar ? density::evalDensityMmix(grids(), query)
                       : density::evalDensityWmix(grids(), query);
        break;
      case DensityTarget::Mix:
        result = density::evalDensityWmix2(grids(), query);
        break;
    }
    if (result.changed()) return result.density;
    if (density::withoutDensity(grids(), result, key)) return 0.0;
    return std::nullopt;
  };
}

const density::DensityGrids& DilutionPanel::grids() {
  // The grids the density set-up built; a copy of our own only when the
  // panel stands without it.
  if (auto* picker = m_page->findChild<density::DensityPicker*>()) return picker->grids();
  if (!m_grids) m_grids = density::builtinDensityGrids();
  return *m_grids;
}

// --- Box texts ----------------------------------------------------------------

QString DilutionPanel::volumeText(double litres, bool inLitres) {
  if (inLitres) return app::formatResult(litres, rangePattern(litres, 1000));
  const double ml = 1000.0 * litres;
  return app::formatResult(ml, rangePattern(ml, 2000));
}

QString DilutionPanel::massText(double grams, bool inKilograms) {
  const double shown = inKilograms ? grams / 1000.0 : grams;
  return app::formatResult(shown, rangePattern(shown, 1000));
}

QString DilutionPanel::volumeText(double litres) const {
  return volumeText(litres, volumeInLitres());
}

QString DilutionPanel::massText(double grams) const {
  return massText(grams, massInKilograms());
}

QString DilutionPanel::amountText(const TextInUnit& typed, double stored, bool volume,
                                  bool firstUnit) {
  const QString inUnit = volume ? volumeText(stored, firstUnit) : massText(stored, firstUnit);
  if (typed.text.empty()) return inUnit;
  // Read as the box's key-up handler reads it, into litres or grams.
  const double v = readNumber(typed.text);
  const double typedStored =
      volume ? (typed.inSecondUnit ? v / 1000.0 : v) : (typed.inSecondUnit ? v : v * 1000.0);
  if (typedStored != stored) return inUnit;
  return app::fromStd(
      *typed.in(!firstUnit, [&](const std::string&, bool) { return app::toStd(inUnit); }));
}

QString DilutionPanel::concentrationText(Kind kind, const Concentrations& conc,
                                         double pureMolarity) {
  if (molalityUncalculable(kind, conc)) return qs(text::uncalculable);
  if (fractionMissing(kind, conc) || unshown(kind, conc, pureMolarity) != Unshown::none) return {};
  const double v = conc.of(kind);
  return app::formatResult(v, concentrationPattern(kind, v));
}

// The kind lists show a stored value only; a molality at 100 % w/w or more
// (stored as 0 when derived) reads "uncalc.".
void DilutionPanel::showKind(app::TextBox* box, Kind kind, const Concentrations& conc) {
  const double pure = pureMolarity();
  if (molalityUncalculable(kind, conc) || conc.of(kind) != 0 ||
      unshown(kind, conc, pure) != Unshown::none)
    box->setText(concentrationText(kind, conc, pure));
}

double DilutionPanel::pureMolarity() {
  const double none = std::numeric_limits<double>::infinity();
  if (!evaluateDensity()) return none;
  auto* molarMassBox = solutionBox("PesoMolare");
  const std::string key = molarMassBox != nullptr ? app::toStd(molarMassBox->text())
                                                  : formatGeneral(readSolution().molarMass);
  const int record = density::findRecord(grids(), density::molarMassKey(key));
  return record == 0 ? none : density::pureMolarity(grids(), record);
}

void DilutionPanel::showNotice(app::Label* notice, Unshown why, NoSolution reason) {
  if (why == Unshown::none) {
    notice->hide();
    return;
  }
  showNoticeText(notice, why == Unshown::noSuchSolution ? noticeText(reason) : text::beyondRange);
}

void DilutionPanel::showNoticeText(app::Label* notice, const Bilingual& text) {
  notice->setText(qs(text.pick(m_program.english())));
  notice->show();
}

Limits DilutionPanel::dilutionLimits() {
  return {.pureMolarity = pureMolarity(),
          .typedPastRange = m_finalConcPastRange ||
                            showsPastRange({c.Text3, c.Text4, c.Text5, c.Text6, c.Text7, c.Text8})};
}

void DilutionPanel::showDilutionNotice() {
  // A value below 0 is the reason, whatever else it would give; one of
  // the solution above is told here once the dilution has a value of its
  // own (the tab above tells it already).
  const Negative negative = negativeGiven(readSolution(), m_dil);
  const bool finalGiven =
      m_dil.volume != 0 || m_dil.mass != 0 || m_dil.waterAdded != 0 || m_dil.conc.molar != 0;
  const bool ofFinal = negative == Negative::finalVolume || negative == Negative::finalMass ||
                       negative == Negative::finalConcentration ||
                       negative == Negative::finalDensity;
  if (negative != Negative::none && (finalGiven || ofFinal)) {
    showNoticeText(c.DilutionNotice, negativeNotice(negative, false));
    return;
  }
  const Limits limits = dilutionLimits();
  Unshown why = unshown(kindAt(c.Combo1->listIndex()), m_dil.conc, limits.pureMolarity);
  if (why == Unshown::none &&
      (m_finalConcPastRange || showsPastRange({c.Text5, c.Text6, c.Text7, c.Text8})))
    why = Unshown::beyondRange;
  NoSolution reason = NoSolution::tooConcentrated;
  if (why == Unshown::none) {
    reason =
        givesNoSuchResult(readSolution(), m_dil, densityLookup(DensityTarget::Dilution), limits);
    if (reason != NoSolution::none) why = Unshown::noSuchSolution;
  }
  showNotice(c.DilutionNotice, why, reason);
}

// Solution 2 and the mix share one line.
void DilutionPanel::showMixerNotice() {
  // A value below 0 is the reason: Solution 2's at once, Solution 1's once
  // Solution 2 has a value (the tab above tells it already).
  const Negative negative = negativeMix(readSolution(), m_mix2);
  const bool solution2Typed =
      !m_solution2Text.isEmpty() || !c.Text13->text().isEmpty() || !c.Text12->text().isEmpty();
  const bool ofSolution2 = negative == Negative::solution2Volume ||
                           negative == Negative::solution2Mass ||
                           negative == Negative::solution2Concentration ||
                           negative == Negative::solution2Density;
  if (negative != Negative::none && (solution2Typed || ofSolution2)) {
    showNoticeText(c.MixerNotice, negativeNotice(negative, true));
    return;
  }
  const double pure = pureMolarity();
  showNotice(c.MixerNotice,
             std::max({unshown(kindAt(c.Combo2->listIndex()), m_mix2.conc, pure),
                       unshown(kindAt(c.Combo3->listIndex()), m_mix.conc, pure),
                       m_mixOverflow || solution2PastRange() ? Unshown::beyondRange : Unshown::none,
                       m_mixRefused != NoSolution::none ? Unshown::noSuchSolution : Unshown::none}),
             m_mixRefused != NoSolution::none ? m_mixRefused : NoSolution::tooConcentrated);
}

bool DilutionPanel::solution2Given() const {
  return m_solution2Text.contains(QRegularExpression(QStringLiteral("[0-9]")));
}

bool DilutionPanel::solution2PastRange() const {
  return m_solution2ConcPastRange || showsPastRange({c.Text12, c.Text13, c.Text14});
}

void DilutionPanel::writeVolum(const QString& text) {
  if (auto* volum = solutionBox("volum")) {
    volum->setText(text);
  } else {
    setIfDifferent(c.Text4, text);
    setIfDifferent(c.Text10, text);
  }
}

void DilutionPanel::writeMass2(const QString& text) {
  if (auto* mass2 = solutionBox("mass2")) {
    mass2->setText(text);
  } else {
    setIfDifferent(c.Text3, text);
    setIfDifferent(c.Text11, text);
  }
}

QString DilutionPanel::soluteAmountText(double value, double upperBound) {
  return app::formatResult(value, rangePattern(value, upperBound, "0.000e+00"));
}

void DilutionPanel::writeSoluteAmounts(const Solution& s) {
  if (auto* moles = solutionBox("moles")) moles->setText(soluteAmountText(s.soluteMoles, 100));
  if (auto* mass = solutionBox("mass")) mass->setText(soluteAmountText(s.soluteMass, 1000));
}

void DilutionPanel::message(const Bilingual& text) {
  m_program.messages().message(qs(text.pick(m_program.english())));
}

// --- Resets -------------------------------------------------------------------

void DilutionPanel::DilutionReset() {
  m_results.forget();
  m_dil = Dilution{.density = 1, .volume = 0, .mass = 0, .conc = {}, .waterAdded = 0};
  m_finalConcPastRange = false;
  c.Text5->setText(QString());
  c.Text6->setText(QString());
  c.Text7->setText(QStringLiteral("1"));
  c.Text8->setText(QString());
  c.Text9->setText(QString());
  showDilutionNotice();
}

void DilutionPanel::MixReset() {
  m_mix = MixSolution{.density = 1, .volume = 0, .mass = 0, .conc = {}};
  m_mixOverflow = false;
  m_mixRefused = NoSolution::none;
  c.Text16->setText(QString());
  c.Text17->setText(QString());
  c.Text18->setText(QString());
  c.Text19->setText(QStringLiteral("1"));
  showMixerNotice();
}

void DilutionPanel::Solution2Reset() {
  m_mix2 = MixSolution{.density = 1, .volume = 0, .mass = 0, .conc = {}};
  m_solution2ConcPastRange = false;
  m_solution2Value = 0;
  m_solution2Text.clear();
  m_density2Typed = 0;
  m_density2Text.clear();
  c.Text12->setText(QString());
  c.Text13->setText(QString());
  c.Text15->setText(QString());
  c.Text14->setText(QStringLiteral("1"));
  showMixerNotice();
}

// --- Dilution -----------------------------------------------------------------

void DilutionPanel::withdrawResults(bool withAbove) {
  if (!m_results.anyResult()) return;
  PanelSheet sheet(*this);
  const unsigned putBack = m_results.withdraw(sheet, withAbove);
  m_dil = m_dilBefore;
  auto back = [putBack](ScreenBox box) { return (putBack & (1u << static_cast<int>(box))) != 0; };
  if (back(ScreenBox::volum) || back(ScreenBox::mass2) || back(ScreenBox::moles) ||
      back(ScreenBox::mass)) {
    Solution s = readSolution();
    if (back(ScreenBox::volum)) s.volume = m_solutionBefore.volume;
    if (back(ScreenBox::mass2)) s.mass = m_solutionBefore.mass;
    if (back(ScreenBox::moles)) s.soluteMoles = m_solutionBefore.soluteMoles;
    if (back(ScreenBox::mass)) s.soluteMass = m_solutionBefore.soluteMass;
    writeSolution(s);
  }
  showDilutionNotice();
  // The mix of the solution above as the results left it.
  if (back(ScreenBox::volum) || back(ScreenBox::mass2)) remix();
}

void DilutionPanel::Command1_Click() {
  // The results of an earlier click are none of this one's givens: it
  // computes from what the user gave, again if nothing changed.
  withdrawResults(true);
  if (app::unfinishedBoxTold(m_program, c.Command1)) return;
  Solution s = readSolution();
  const Solution solutionBefore = s;
  const Dilution dilutionBefore = m_dil;
  const Outcome out =
      calculateDilution(s, m_dil, densityLookup(DensityTarget::Dilution), dilutionLimits());
  if (out.error == Error::NoCase) {
    message(noCaseMessage({.initialVolume = s.volume != 0,
                           .initialMass = s.mass != 0,
                           .finalVolume = m_dil.volume != 0,
                           .finalMass = m_dil.mass != 0,
                           .finalConcentration = m_dil.conc.molar != 0,
                           .water = m_dil.waterAdded != 0}));
    showDilutionNotice();
    return;
  }
  if (out.error != Error::None) {
    message(messageText(out.error, out.why, out.negative));
    showDilutionNotice();
    return;
  }
  m_solutionBefore = solutionBefore;
  m_dilBefore = dilutionBefore;
  PanelSheet sheet(*this);
  m_results.begin(sheet);
  writeSolution(s);
  if (out.densityEvaluated)
    m_results.put(sheet, ScreenBox::Text7,
                  app::toStd(app::CommaToPoint(
                      app::fromStd(density::formatDensity(m_dil.density)))));
  else if (out.densityFallback)
    m_results.put(sheet, ScreenBox::Text7, "1");
  const auto put = [&](ScreenBox box, const QString& text) {
    m_results.put(sheet, box, app::toStd(text));
  };
  for (int i = 0; i < out.shownCount; ++i) {
    switch (out.shown[static_cast<std::size_t>(i)]) {
      case Shown::Volum:
        put(ScreenBox::volum, volumeText(s.volume));
        if (solutionBox("moles") != nullptr)
          put(ScreenBox::moles, soluteAmountText(s.soluteMoles, 100));
        if (solutionBox("mass") != nullptr)
          put(ScreenBox::mass, soluteAmountText(s.soluteMass, 1000));
        break;
      case Shown::Mass2:
        put(ScreenBox::mass2, massText(s.mass));
        break;
      case Shown::FinalVolume:
        put(ScreenBox::Text5, volumeText(m_dil.volume));
        break;
      case Shown::FinalMass:
        put(ScreenBox::Text6, massText(m_dil.mass));
        break;
      case Shown::Water:
        put(ScreenBox::Text8,
            app::formatResult(m_dil.waterAdded, rangePattern(m_dil.waterAdded, 2000)));
        break;
      case Shown::FinalConc:
        put(ScreenBox::Text9,
            concentrationText(kindAt(c.Combo1->listIndex()), m_dil.conc, pureMolarity()));
        break;
    }
  }
  showDilutionNotice();
  // The solution above may have a volume or mass found here: the mix is
  // of it.
  remix();
}

void DilutionPanel::Command3_Click() {
  DilutionReset();
}

// The same amounts in another unit: a result is still the result.
void DilutionPanel::VolumeUnitChosen(bool litres) {
  showAmountsInUnit(true, litres);
  const PanelSheet sheet(*this);
  m_results.reshown(sheet, ScreenBox::Text5);
  m_results.reshown(sheet, ScreenBox::volum);
}

void DilutionPanel::MassUnitChosen(bool kilograms) {
  showAmountsInUnit(false, kilograms);
  const PanelSheet sheet(*this);
  m_results.reshown(sheet, ScreenBox::Text6);
  m_results.reshown(sheet, ScreenBox::mass2);
}

// A volume or mass the user typed comes back as typed with its unit.
void DilutionPanel::showAmountsInUnit(bool volumes, bool firstUnit) {
  const TextInUnit computed;
  using Row = std::tuple<app::TextBox*, double, const TextInUnit&>;
  const std::array<Row, 3> volumeBoxes{Row{c.Text5, m_dil.volume, m_typedText5},
                                       Row{c.Text13, m_mix2.volume, m_typedText13},
                                       Row{c.Text18, m_mix.volume, computed}};
  const std::array<Row, 3> massBoxes{Row{c.Text6, m_dil.mass, m_typedText6},
                                     Row{c.Text12, m_mix2.mass, m_typedText12},
                                     Row{c.Text17, m_mix.mass, computed}};
  for (const auto& [box, stored, typed] : volumes ? volumeBoxes : massBoxes)
    if (stored != 0 && !box->text().isEmpty())
      box->setText(amountText(typed, stored, volumes, firstUnit));
}

// A Clear that empties a result leaves the others, whose givens stand; one
// that empties a given takes the results of it away first.
void DilutionPanel::clearBoxes(std::initializer_list<ScreenBox> boxes) {
  const PanelSheet sheet(*this);
  bool givenCleared = false;
  for (ScreenBox box : boxes)
    givenCleared |= !m_results.isResult(box) && !sheet.text(box).empty();
  if (givenCleared) withdrawResults(true);
  for (ScreenBox box : boxes) m_results.released(box);
}

void DilutionPanel::Command9_Click() {
  clearBoxes({ScreenBox::Text9});
  m_dil.conc = Concentrations{};
  m_finalConcPastRange = false;
  c.Text9->setText(QString());
  showDilutionNotice();
}

void DilutionPanel::Command10_Click() {
  clearBoxes({ScreenBox::Text5, ScreenBox::Text6});
  m_dil.volume = 0;
  m_dil.mass = 0;
  c.Text5->setText(QString());
  c.Text6->setText(QString());
  showDilutionNotice();
}

void DilutionPanel::Command11_Click() {
  clearBoxes({ScreenBox::Text8});
  m_dil.waterAdded = 0;
  c.Text8->setText(QString());
  showDilutionNotice();
}

void DilutionPanel::Combo1_Click() {
  const Kind kind = kindAt(c.Combo1->listIndex());
  c.Label24->setText(qs(text::kindCaptions[static_cast<int>(kind)]));
  // A value past the range has no number in any kind.
  if (m_finalConcPastRange)
    c.Text9->setText(QString());
  else
    showKind(c.Text9, kind, m_dil.conc);
  m_results.reshown(PanelSheet(*this), ScreenBox::Text9);
  showDilutionNotice();
}

void DilutionPanel::Text3_KeyUp() {
  if (solutionTyped(false, c.Text3)) return;
  Solution s = readSolution();
  s.mass = readTyped(c.Text3) * (massInKilograms() ? 1000.0 : 1.0);
  writeSolution(s);
  writeMass2(c.Text3->text());
  setIfDifferent(c.Text11, c.Text3->text());
  if (s.density == 0) {
    writeVolum(QString());
    setIfDifferent(c.Text4, QString());
    return;
  }
  s.volume = s.mass / s.density / 1000.0;
  writeVolum(s.mass == 0 ? QString() : volumeText(s.volume));
  if (s.molarMass != 0 && s.volume != 0 && s.molarConc != 0) {
    s.soluteMoles = s.molarConc * s.volume;
    s.soluteMass = s.soluteMoles * s.molarMass;
    writeSoluteAmounts(s);
  }
  writeSolution(s);
}

void DilutionPanel::Text4_KeyUp() {
  if (solutionTyped(true, c.Text4)) return;
  Solution s = readSolution();
  s.volume = readTyped(c.Text4) / (volumeInLitres() ? 1.0 : 1000.0);
  writeSolution(s);
  writeVolum(c.Text4->text());
  setIfDifferent(c.Text10, c.Text4->text());
  if (s.molarMass != 0 && s.volume != 0 && s.molarConc != 0) {
    s.soluteMoles = s.molarConc * s.volume;
    s.soluteMass = s.soluteMoles * s.molarMass;
    writeSoluteAmounts(s);
    writeSolution(s);
  }
  if (s.density == 0) {
    writeMass2(QString());
    setIfDifferent(c.Text3, QString());
    setIfDifferent(c.Text11, QString());
    return;
  }
  s.mass = s.density * s.volume * 1000.0;
  writeSolution(s);
  writeMass2(s.volume == 0 ? QString() : massText(s.mass));
}

void DilutionPanel::Text5_KeyUp() {
  m_typedText5 = {app::toStd(c.Text5->text()), !volumeInLitres()};
  m_dil.volume = readTyped(c.Text5) / (volumeInLitres() ? 1.0 : 1000.0);
  m_dil.mass = 0;
  c.Text6->setText(QString());
  showDilutionNotice();
}

void DilutionPanel::Text6_KeyUp() {
  m_typedText6 = {app::toStd(c.Text6->text()), !massInKilograms()};
  m_dil.mass = readTyped(c.Text6) * (massInKilograms() ? 1000.0 : 1.0);
  m_dil.volume = 0;
  c.Text5->setText(QString());
  showDilutionNotice();
}

void DilutionPanel::Text7_KeyUp() {
  m_dil.density = readTyped(c.Text7);
  redoFromDensity(kindAt(c.Combo1->listIndex()), readSolution().molarMass, m_dil.density,
                  m_dil.conc);
  showDilutionNotice();
}

void DilutionPanel::Text8_KeyUp() {
  m_dil.waterAdded = readTyped(c.Text8);
  showDilutionNotice();
}

void DilutionPanel::Text9_KeyUp() {
  m_finalConcPastRange = textOutsideNormalRange(app::toStd(c.Text9->text()));
  const EntryOutcome out =
      convertEntry(kindAt(c.Combo1->listIndex()), readTyped(c.Text9), readSolution().molarMass,
                   m_dil.density, m_dil.conc, densityLookup(DensityTarget::Dilution));
  if (out.densityEvaluated)
    c.Text7->setText(app::CommaToPoint(app::fromStd(density::formatDensity(m_dil.density))));
  else if (out.densityFallback)
    c.Text7->setText(QStringLiteral("1"));
  showDilutionNotice();
}

int DilutionPanel::Text9_KeyPress(int code) {
  if (readSolution().molarMass == 0) {
    message(text::diluteNoMolarMass);
    return 0;
  }
  return NumberKeyFilter(code);
}

void DilutionPanel::Text9_Click() {
  if (readSolution().molarMass == 0) message(text::diluteNoMolarMass);
}

// --- Mixer --------------------------------------------------------------------

void DilutionPanel::Combo2_Click() {
  const Kind kind = kindAt(c.Combo2->listIndex());
  c.Label32->setText(qs(text::unitCaptions[static_cast<int>(kind)]));
  showSolution2Conc();
  showMixerNotice();
}

void DilutionPanel::showSolution2Conc() {
  const Kind kind = kindAt(c.Combo2->listIndex());
  if (kind == m_solution2Kind)
    setIfDifferent(c.Text15, m_solution2Text);
  else if (m_solution2ConcPastRange)
    // A value past the range has no number in any kind.
    setIfDifferent(c.Text15, QString());
  else
    showKind(c.Text15, kind, m_mix2.conc);
}

void DilutionPanel::deriveSolution2() {
  const double pm = readSolution().molarMass;
  // A density the user typed is Solution 2's, typed before its
  // concentration or after it; the tables give one only where none is
  // typed, and with neither Solution 2 is as dense as water.
  m_mix2.density = m_density2Typed != 0 ? m_density2Typed : 1.0;
  m_mix2.conc = Concentrations{};
  bool evaluated = false;
  if (solution2Given() && !m_solution2ConcPastRange) {
    const EntryOutcome out =
        convertEntry(m_solution2Kind, m_solution2Value, pm, m_mix2.density, m_mix2.conc,
                     m_density2Typed != 0 ? DensityLookup{} : densityLookup(DensityTarget::Solution2));
    evaluated = out.densityEvaluated;
  } else {
    m_mix2.conc.of(m_solution2Kind) = m_solution2Value;
  }
  // The density box shows the density in use, the user's as typed; never
  // while the user is typing there, whose keys would land in a text of
  // the program's.
  if (!c.Text14->editing() && m_density2Typed == 0)
    setIfDifferent(c.Text14, evaluated ? app::CommaToPoint(app::fromStd(
                                             density::formatDensity(m_mix2.density)))
                                       : QStringLiteral("1"));
  showSolution2Conc();
}

void DilutionPanel::remix() {
  deriveSolution2();
  if (readSolution().molarMass != 0) runMixSteps(true);
  showMixerNotice();
}

void DilutionPanel::Combo3_Click() {
  const Kind kind = kindAt(c.Combo3->listIndex());
  c.Label33->setText(qs(text::unitCaptions[static_cast<int>(kind)]));
  showKind(c.Text16, kind, m_mix.conc);
  showMixerNotice();
}

int DilutionPanel::MixerKeyPress(int code, bool massBox) {
  const int key = NumberKeyFilter(code);
  const Solution s = readSolution();
  if (s.molarMass == 0) {
    message(massBox ? text::mixNoMolarMassMass : text::mixNoMolarMass);
    return 0;
  }
  if (s.molarConc == 0 && s.wwPercent == 0)
    message(text::mixNoConcentration);
  else if (s.volume == 0)
    message(text::mixNoVolume);
  return key;
}

void DilutionPanel::runMixSteps(bool fallback) {
  // The mix of the values before this key, and the amount of Solution 2
  // it found beside the one typed, are not of the values now: they leave,
  // and come back only as the steps find them again.
  MixReset();
  if (m_solution2VolumeTyped) {
    m_mix2.mass = 0;
    c.Text12->setText(QString());
  } else {
    m_mix2.volume = 0;
    c.Text13->setText(QString());
  }
  const Solution s1 = readSolution();
  // A solution of less than nothing makes no mix; the notice names it.
  if (negativeMix(s1, m_mix2) != Negative::none) {
    showMixerNotice();
    return;
  }
  // A solution that cannot be makes no mix, nor one a double cannot hold:
  // a typed value past the range gives nothing.
  const double pure = pureMolarity();
  if (unshown(Kind::WwPercent, m_mix2.conc, pure) == Unshown::noSuchSolution ||
      noSuchSolution(s1, pure) || solution2PastRange()) {
    showMixerNotice();
    return;
  }
  if (showsPastRange({c.Text10, c.Text11})) {
    // Solution 1's amount typed here is one a double cannot hold: no mix
    // of it, nor of the amount before it, and the notice says why.
    m_mixOverflow = true;
    showMixerNotice();
    return;
  }
  bool overflow = false;
  NoSolution refused = NoSolution::none;
  for (const MixStep step : {MixStep::A, MixStep::B}) {
    Solution s = readSolution();
    const double solution2Amount = step == MixStep::A ? m_mix2.volume : m_mix2.mass;
    // A concentration of 0 typed for Solution 2 is water: the mix is
    // Solution 1 diluted by it.
    // Solution 1 without a density has no mass to mix: it would count as
    // none, and the mix as Solution 2 alone.
    if (!solution2Given() || s.wwPercent == 0 || s.volume == 0 || s.density == 0 ||
        solution2Amount == 0)
      continue;
    const MixOutcome out =
        mixStep(step, s, m_mix2, m_mix, densityLookup(DensityTarget::Mix), fallback, pure);
    overflow |= out.overflow;
    if (out.refused != NoSolution::none) refused = out.refused;
    if (!out.ran) continue;
    writeSolution(s);
    showMixStep(step, out);
  }
  if (overflow || refused != NoSolution::none) {
    // No mix of an earlier key stays beside it.
    MixReset();
    m_mixOverflow = overflow;
    m_mixRefused = refused;
  }
  showMixerNotice();
}

void DilutionPanel::showMixStep(MixStep step, const MixOutcome& out) {
  // Each step gives back the amount of Solution 2 the other started from:
  // an amount the user typed keeps its text while it is still the amount,
  // however many keys it took to get there.
  auto stillTyped = [](double typed, double now) {
    return std::abs(typed - now) <= 1e-12 * std::abs(now);
  };
  const bool massAsTyped =
      !m_solution2VolumeTyped &&
      stillTyped(readTyped(c.Text12) * (massInKilograms() ? 1000.0 : 1.0), m_mix2.mass);
  const bool volumeAsTyped =
      m_solution2VolumeTyped &&
      stillTyped(readTyped(c.Text13) / (volumeInLitres() ? 1.0 : 1000.0), m_mix2.volume);
  c.Text17->setText(massText(m_mix.mass));
  if (step == MixStep::A && !massAsTyped) c.Text12->setText(massText(m_mix2.mass));
  if (out.densityEvaluated)
    c.Text19->setText(app::CommaToPoint(app::fromStd(density::formatDensity(m_mix.density))));
  else if (out.densityFallback)
    c.Text19->setText(QStringLiteral("1"));
  if (!out.concentrationSet) return;
  c.Text18->setText(volumeText(m_mix.volume));
  if (step == MixStep::B && !volumeAsTyped) c.Text13->setText(volumeText(m_mix2.volume));
  c.Text16->setText(concentrationText(kindAt(c.Combo3->listIndex()), m_mix.conc, pureMolarity()));
}

void DilutionPanel::Text10_KeyUp() {
  if (solutionTyped(true, c.Text10)) {
    remix();
    return;
  }
  Solution s = readSolution();
  s.volume = readTyped(c.Text10) / (volumeInLitres() ? 1.0 : 1000.0);
  writeSolution(s);
  writeVolum(c.Text10->text());
  setIfDifferent(c.Text4, c.Text10->text());
  if (s.molarMass != 0 && s.volume != 0 && s.molarConc != 0) {
    s.soluteMoles = s.volume * s.molarConc;
    s.soluteMass = s.molarMass * s.soluteMoles;
    writeSoluteAmounts(s);
  }
  if (s.density != 0) {
    s.mass = 1000.0 * s.density * s.volume;
    writeSolution(s);
    writeMass2(s.volume == 0 ? QString() : massText(s.mass));
  } else {
    writeSolution(s);
    writeMass2(QString());
    setIfDifferent(c.Text3, QString());
    setIfDifferent(c.Text11, QString());
  }
  remix();
}

void DilutionPanel::Text11_KeyUp() {
  if (solutionTyped(false, c.Text11)) {
    remix();
    return;
  }
  Solution s = readSolution();
  s.mass = readTyped(c.Text11) * (massInKilograms() ? 1000.0 : 1.0);
  writeSolution(s);
  writeMass2(c.Text11->text());
  setIfDifferent(c.Text3, c.Text11->text());
  if (s.density != 0) {
    s.volume = s.mass / s.density / 1000.0;
    writeSolution(s);
    writeVolum(s.mass == 0 ? QString() : volumeText(s.volume));
    if (s.molarMass != 0 && s.volume != 0 && s.molarConc != 0) {
      s.soluteMoles = s.volume * s.molarConc;
      s.soluteMass = s.molarMass * s.soluteMoles;
      writeSoluteAmounts(s);
      writeSolution(s);
    }
  } else {
    writeVolum(QString());
    setIfDifferent(c.Text4, QString());
    setIfDifferent(c.Text10, QString());
  }
  remix();
}

void DilutionPanel::Text12_KeyUp() {
  m_solution2VolumeTyped = false;
  m_typedText12 = {app::toStd(c.Text12->text()), !massInKilograms()};
  m_mix2.mass = readTyped(c.Text12) * (massInKilograms() ? 1000.0 : 1.0);
  m_mix2.volume = 0;
  c.Text13->setText(QString());
  remix();
}

void DilutionPanel::Text13_KeyUp() {
  m_solution2VolumeTyped = true;
  m_typedText13 = {app::toStd(c.Text13->text()), !volumeInLitres()};
  m_mix2.volume = readTyped(c.Text13) / (volumeInLitres() ? 1.0 : 1000.0);
  m_mix2.mass = 0;
  c.Text12->setText(QString());
  remix();
}

// Solution 2's density is a given of the mix: its other kinds follow it,
// and the mix of the old one leaves for the new one at once.
void DilutionPanel::Text14_KeyUp() {
  m_density2Typed = readTyped(c.Text14);
  m_density2Text = c.Text14->text();
  remix();
}

// Solution 2's amount the user typed last stays, the other follows, and
// its concentration gives its other kinds at the density standing, typed
// before or after it: every order of typing ends the same. An emptied
// concentration takes the mix of the old one away.
//
// With "Evaluate density" ticked, every change of the concentration
// evaluates Solution 2's density from the tables, as the dilution's final
// concentration does its own: one the tables give replaces a density
// typed before (the box shows the one in use); where they give none, the
// typed one stands. With the box clear, a typed density always stands.
void DilutionPanel::Text15_KeyUp() {
  m_solution2ConcPastRange = textOutsideNormalRange(app::toStd(c.Text15->text()));
  m_solution2Kind = kindAt(c.Combo2->listIndex());
  m_solution2Value = readTyped(c.Text15);
  m_solution2Text = c.Text15->text();
  if (m_density2Typed != 0 && evaluateDensity() && !m_solution2ConcPastRange) {
    double density = m_density2Typed;
    Concentrations conc;
    if (convertEntry(m_solution2Kind, m_solution2Value, readSolution().molarMass, density, conc,
                     densityLookup(DensityTarget::Solution2))
            .densityEvaluated) {
      m_density2Typed = 0;
      m_density2Text.clear();
    }
  }
  remix();
}

}  // namespace ionvestra::dilution
