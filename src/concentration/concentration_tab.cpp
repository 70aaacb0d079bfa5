#include "concentration/concentration_tab.h"

#include <QEvent>
#include <QFrame>
#include <QPalette>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>

#include "common/number_range.h"
#include "common/number_text.h"
#include "concentration/box_caption.h"
#include "concentration/concentration_text.h"
#include "concentration/relations.h"
#include "density/density.h"
#include "density/density_picker.h"
#include "formula/formula_analysis.h"
#include "ui/boxes.h"
#include "ui/captions.h"
#include "ui/pictures.h"
#include "ui/tab_host.h"

namespace ionvestra::concentration {

namespace {

using app::qs;

const QColor kBlack(0, 0, 0);
const QColor kRed(255, 0, 0);

}  // namespace

// The solution's boxes as the conversions see them. A write that leaves a
// box's text as it is runs no change handler, so the chains of handlers
// end where the text stops changing.
class ConcentrationTab::WidgetSheet final : public Sheet {
 public:
  explicit WidgetSheet(ConcentrationTab& tab) : m_tab(tab) {}

  std::string text(Box box) const override { return app::textOf(widget(box)); }
  void write(Box box, const std::string& text) override {
    const QString t = qs(text);
    if (widget(box)->text() != t) widget(box)->setText(t);
  }
  void writeUncalculable(Box box) override { write(box, text::uncalculable); }
  bool evaluateDensity() const override { return m_tab.c.Check1->isChecked(); }
  bool volumeInLitres() const override { return m_tab.volumeInLitres(); }
  bool massInKilograms() const override { return m_tab.massInKilograms(); }
  bool evalDensityM() override { return m_tab.evaluateDensity(true); }
  bool evalDensityW() override { return m_tab.evaluateDensity(false); }
  void tell(Notice notice) override { m_tab.m_notice = std::max(m_tab.m_notice, notice); }
  void densityBlack() override {
    app::setForeColour(m_tab.c.density, kBlack);
    m_tab.c.Label15->hide();
    m_tab.c.Label16->hide();
  }
  void mirrorVolume() override {
    m_tab.setOther("Text4", m_tab.c.volum->text());
    m_tab.setOther("Text10", m_tab.c.volum->text());
  }
  void mirrorMass() override {
    m_tab.setOther("Text3", m_tab.c.mass2->text());
    m_tab.setOther("Text11", m_tab.c.mass2->text());
  }

 private:
  app::TextBox* widget(Box box) const {
    const auto& c = m_tab.c;
    switch (box) {
      case Box::moles:
        return c.moles;
      case Box::mass:
        return c.mass;
      case Box::volum:
        return c.volum;
      case Box::mass2:
        return c.mass2;
      case Box::molarity:
        return c.molarity;
      case Box::glitro:
        return c.glitro;
      case Box::wsuw:
        return c.wsuw;
      case Box::molality:
        return c.molality;
      case Box::chi:
        return c.chi;
      case Box::density:
        return c.density;
    }
    return c.density;
  }
  ConcentrationTab& m_tab;
};

ConcentrationTab::ConcentrationTab(QWidget* page, app::TabHost& program)
    : QObject(page), m_page(page), m_program(program) {
  buildFormulaFrame(page);
  buildAmountFrames(page);
  buildConcentrationFrames(page);
  buildDensityFrame(page);
  // As wide as the frames it lies over: narrower, their buttons peeked out.
  c.Text20 = app::makeHelpBox(page, "Text20", {60, 645, 9270, 4005});
  c.Text20->setLineWrapMode(QTextEdit::WidgetWidth);
  c.Text20->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  c.Text20->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  c.Text20->hide();
  c.Text20->onClick = [this] { Text20_Click(); };
  connectBoxes();
}

void ConcentrationTab::buildFormulaFrame(QWidget* page) {
  c.Frame1 = app::makeFrame(page, "Frame1", qs(text::Frame1.english), {60, 660, 3015, 1410});
  c.Label1 = app::makeLabel(c.Frame1, "Label1", QStringLiteral("Formula"), {120, 300, 660, 225});
  c.Text1 = app::makeBox(c.Frame1, "Text1", {840, 255, 2055, 285});
  c.Shape1 = new QFrame(c.Frame1);
  c.Shape1->setObjectName(QStringLiteral("Shape1"));
  c.Shape1->setFrameShape(QFrame::Box);
  app::placeTwips(c.Shape1, {120, 570, 2775, 465});
  const QFont fixed = [] {
    QFont f = app::designFixedFont(9.75);
    f.setBold(true);
    return f;
  }();
  c.Label3 = app::makeLabel(c.Frame1, "Label3", {}, {180, 585, 2600, 270});
  c.Label4 = app::makeLabel(c.Frame1, "Label4", {}, {195, 705, 2600, 270});
  for (auto* l : {c.Label3, c.Label4}) {
    l->setFont(fixed);
    l->setAttribute(Qt::WA_TranslucentBackground);
  }
  c.Label2 = app::makeLabel(c.Frame1, "Label2", qs(text::Label2.english), {120, 1110, 1125, 225});
  c.PesoMolare = app::makeBox(c.Frame1, "PesoMolare", {1275, 1065, 1620, 285});
}

void ConcentrationTab::buildAmountFrames(QWidget* page) {
  c.Frame2 = app::makeFrame(page, "Frame2", qs(text::Frame2.english), {3135, 660, 2850, 1410});
  c.Command5 =
      app::makeButton(c.Frame2, "Command5", qs(text::clear.english), {2190, 1095, 600, 255});
  // Each label runs behind its box: only its first and last words show.
  c.Label5 = boxCaption(c.Frame2, "Label5", QStringLiteral("n =                         mol"),
                            {120, 345, 2640, 225});
  c.moles = app::makeBox(c.Frame2, "moles", {720, 300, 1260, 285});
  c.Label6 = boxCaption(c.Frame2, "Label6", qs(text::Label6.english), {120, 765, 2640, 225});
  c.mass = app::makeBox(c.Frame2, "mass", {720, 720, 1260, 285});

  c.Frame6 = app::makeFrame(page, "Frame6", qs(text::Frame6.english), {6045, 660, 3285, 1410});
  c.Command8 =
      app::makeButton(c.Frame6, "Command8", qs(text::clear.english), {2625, 1095, 600, 255});
  c.Label7 = app::makeLabel(c.Frame6, "Label7", QStringLiteral("V ="), {120, 345, 450, 225});
  c.volum = app::makeBox(c.Frame6, "volum", {705, 300, 1155, 285});
  c.Frame7 = app::makeFrame(c.Frame6, "Frame7", {}, {1920, 195, 1290, 405});
  c.Option1 = app::makeOption(c.Frame7, "Option1", QStringLiteral("L"), {60, 120, 540, 225});
  c.Option2 = app::makeOption(c.Frame7, "Option2", QStringLiteral("mL"), {630, 120, 600, 225});
  c.Label11 = app::makeLabel(c.Frame6, "Label11", qs(text::Label11.english), {60, 765, 645, 225});
  c.mass2 = app::makeBox(c.Frame6, "mass2", {705, 720, 1155, 285});
  c.Frame8 = app::makeFrame(c.Frame6, "Frame8", {}, {1920, 615, 1290, 405});
  c.Option3 = app::makeOption(c.Frame8, "Option3", QStringLiteral("kg"), {60, 120, 540, 225});
  c.Option4 = app::makeOption(c.Frame8, "Option4", QStringLiteral("g"), {630, 120, 600, 225});
  c.Option1->setChecked(true);
  c.Option3->setChecked(true);
  fitBoxInCaption(c.Label5, c.moles);
  fitBoxInCaption(c.Label6, c.mass);
}

void ConcentrationTab::buildConcentrationFrames(QWidget* page) {
  c.Frame3 = app::makeFrame(page, "Frame3", qs(text::Frame3.english), {60, 2115, 2190, 1440});
  c.Command7 =
      app::makeButton(c.Frame3, "Command7", qs(text::clear.english), {1530, 1035, 600, 255});
  c.Image11 = app::makePicture(c.Frame3, "Image11", -1, app::helpPicture, {1830, 0, 300, 300});
  c.Image11->onClick = [this] { Image11_Click(); };
  c.Label8 = boxCaption(c.Frame3, "Label8",
                            QStringLiteral("M =                                 mol/L"),
                            {120, 405, 2010, 225});
  c.molarity = app::makeBox(c.Frame3, "molarity", {540, 360, 1140, 285});
  c.Label9 =
      boxCaption(c.Frame3, "Label9", QStringLiteral("C =                                 g/L"),
                     {120, 735, 2010, 225});
  c.glitro = app::makeBox(c.Frame3, "glitro", {540, 690, 1140, 285});
  fitBoxInCaption(c.Label8, c.molarity);
  fitBoxInCaption(c.Label9, c.glitro);
  c.Label8->setToolTip(QStringLiteral("Molarity"));
  c.Label9->setToolTip(QStringLiteral("Weight/Volume Ratio"));

  c.Frame5 = app::makeFrame(page, "Frame5", qs(text::Frame5.english), {2310, 2115, 2400, 1440});
  c.Command4 =
      app::makeButton(c.Frame5, "Command4", qs(text::clear.english), {1740, 1035, 600, 255});
  c.Label13 =
      boxCaption(c.Frame5, "Label13", QStringLiteral("w/w =                              %"),
                     {120, 345, 2220, 225});
  c.wsuw = app::makeBox(c.Frame5, "wsuw", {720, 300, 1140, 285});
  c.Label12 =
      boxCaption(c.Frame5, "Label12", QStringLiteral("m =                              mol/kg"),
                     {120, 705, 2220, 225});
  c.molality = app::makeBox(c.Frame5, "molality", {720, 660, 1140, 285});
  c.Label14 = app::makeLabel(c.Frame5, "Label14", QStringLiteral("X =  "), {120, 1065, 450, 225});
  c.chi = app::makeBox(c.Frame5, "chi", {540, 1020, 1140, 285});
  fitBoxInCaption(c.Label13, c.wsuw);
  fitBoxInCaption(c.Label12, c.molality);
  c.Label13->setToolTip(QStringLiteral("Percentage by weight"));
  c.Label12->setToolTip(QStringLiteral("molality"));
  c.Label14->setToolTip(QStringLiteral("Mole fraction"));
}

void ConcentrationTab::buildDensityFrame(QWidget* page) {
  c.Frame4 = app::makeFrame(page, "Frame4", qs(text::Frame4.english), {4770, 2115, 4560, 1440});
  c.Command6 =
      app::makeButton(c.Frame4, "Command6", qs(text::clear.english), {3840, 1125, 600, 255});
  c.Label15 = app::makeLabel(c.Frame4, "Label15", QStringLiteral("Warning!! Extrapolated value"),
                             {120, 1155, 3000, 225});
  c.Label16 = app::makeLabel(c.Frame4, "Label16", qs(text::Label16.english), {120, 1155, 3000, 225});
  for (auto* l : {c.Label15, c.Label16}) {
    app::setForeColour(l, kRed);
    l->hide();
  }
  c.Label10 = boxCaption(c.Frame4, "Label10", QStringLiteral("d =                    g/mL"),
                             {120, 240, 2100, 225});
  c.Label10->setToolTip(QStringLiteral("Density"));
  c.density = app::makeBox(c.Frame4, "density", {540, 225, 1140, 285});
  c.density->setAlignment(Qt::AlignRight);
  c.density->setText(QStringLiteral("1"));
  fitBoxInCaption(c.Label10, c.density);
  c.Check1 = app::makeCheck(c.Frame4, "Check1", qs(text::Check1.english), {120, 540, 1920, 255});
  c.Check2 = app::makeCheck(c.Frame4, "Check2", qs(text::Check2.english), {2100, 540, 2160, 255});
  c.Check1->setChecked(true);
  c.Check2->setChecked(true);
  c.Label17 =
      boxCaption(c.Frame4, "Label17", qs(text::Label17.english), {120, 870, 4380, 225});
  c.Text2 = app::makeBox(c.Frame4, "Text2", {630, 825, 600, 285});
  c.Text2->setReadOnly(true);
  c.Text2->setAlignment(Qt::AlignRight);
  QFont bold = c.Text2->font();
  bold.setBold(true);
  c.Text2->setFont(bold);
  app::setForeColour(c.Text2, kRed);
  fitBoxInCaption(c.Label17, c.Text2);
  // Two lines over the rows of Label17 and the warnings, left of Command6:
  // without tables there is no maximum to show and nothing to warn about.
  c.NoDensityNotice = app::makeLabel(c.Frame4, "NoDensityNotice", qs(text::noDensityData.english),
                                     {120, 840, 3660, 510});
  c.NoDensityNotice->setWordWrap(true);
  c.NoDensityNotice->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  QPalette red = c.NoDensityNotice->palette();
  red.setColor(QPalette::WindowText, kRed);
  c.NoDensityNotice->setPalette(red);
  c.NoDensityNotice->hide();
  c.ConcentrationNotice =
      app::makeLabel(c.Frame4, "ConcentrationNotice", {}, {120, 840, 3660, 510});
  c.ConcentrationNotice->setWordWrap(true);
  c.ConcentrationNotice->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  c.ConcentrationNotice->setPalette(red);
  c.ConcentrationNotice->hide();
}

void ConcentrationTab::connectBoxes() {
  c.Text1->onKeyPress = {};  // any character may be typed in a formula
  c.Text1->takeLongPastesWhole();
  connect(c.Text1, &QLineEdit::textChanged, this, &ConcentrationTab::Text1_Change);
  connect(c.PesoMolare, &QLineEdit::textChanged, this, &ConcentrationTab::PesoMolare_Change);
  // Typed, pasted or dropped, a molar mass is read on the edit.
  app::wireByRole(c.PesoMolare, [this] { PesoMolare_KeyUp(); });

  struct Wiring {
    app::TextBox* box;
    Box which;
    bool concentration;
  };
  const Wiring wiring[] = {
      {c.moles, Box::moles, false},       {c.mass, Box::mass, false},
      {c.volum, Box::volum, false},       {c.mass2, Box::mass2, false},
      {c.molarity, Box::molarity, true},  {c.glitro, Box::glitro, true},
      {c.wsuw, Box::wsuw, true},          {c.molality, Box::molality, true},
      {c.chi, Box::chi, true},            {c.density, Box::density, true},
  };
  // A key typed in the density makes a density looked up in red the
  // user's own, in black.
  const auto densityKey = [this](int code) {
    app::setForeColour(c.density, kBlack);
    return NumberKeyFilter(code);
  };
  for (const auto& w : wiring) {
    app::TextBox* box = w.box;
    app::gateByRole(box, densityKey);
    // Every change the user makes, typed, pasted, dropped or undone, is
    // taken the same way: a decimal comma becomes a point, and the value
    // is given.
    box->onEdit = [this, box, which = w.which] {
      if (which == Box::density) app::setForeColour(c.density, kBlack);
      {
        const Converting converting(*this);
        if (!app::commasToPoints(box)) return;
      }
      runEdit(which);
    };
    // Written from anywhere but the conversions: no longer what was given.
    // The user's own change is told (textEdited) just before its
    // textChanged, and its edit handler runs after that; marked only in
    // the edit handler, the mark outlived the change and a later Clear of
    // the box withdrew nothing.
    connect(box, &QLineEdit::textEdited, this, [this, box] { m_userChange = box; });
    connect(box, &QLineEdit::textChanged, this, [this, box, which = w.which] {
      if (m_converting) return;
      if (m_userChange == box) {
        m_userChange = nullptr;
        return;
      }
      programWrote(m_solution, which);
    });
    if (w.concentration) {
      connect(box, &QLineEdit::textChanged, this, [this, box] { concentration_Change(box); });
      if (w.which != Box::density) {
        box->onKeyDown = [this, which = w.which](int, Qt::KeyboardModifiers) {
          WidgetSheet sheet(*this);
          concentration_KeyDown(m_solution, sheet, which);
        };
      }
    } else {
      connect(box, &QLineEdit::textChanged, this, [this, box] { amount_Change(box); });
    }
  }
  for (const app::TextBox* box : {c.molarity, c.glitro, c.wsuw, c.molality, c.chi, c.density})
    concentrationShown(box) = {box->text(), readValue(app::toStd(box->text()))};

  for (auto* option : {c.Option1, c.Option2, c.Option3, c.Option4})
    option->installEventFilter(this);
  // A click that selects the option runs its handler as well, also where
  // the platform gives no focus to a click.
  c.Option1->onClick = [this] { Option1_GotFocus(); };
  c.Option2->onClick = [this] { Option2_GotFocus(); };
  c.Option3->onClick = [this] { Option3_GotFocus(); };
  c.Option4->onClick = [this] { Option4_GotFocus(); };
  c.Check1->onClick = [this] { showNoDensityNotice(); };
  c.Command4->onClick = [this] { Command4_Click(); };
  c.Command5->onClick = [this] { Command5_Click(); };
  c.Command6->onClick = [this] { Command6_Click(); };
  c.Command7->onClick = [this] { Command7_Click(); };
  c.Command8->onClick = [this] { Command8_Click(); };
}

bool ConcentrationTab::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    if (watched == c.Option1) Option1_GotFocus();
    if (watched == c.Option2) Option2_GotFocus();
    if (watched == c.Option3) Option3_GotFocus();
    if (watched == c.Option4) Option4_GotFocus();
  }
  return QObject::eventFilter(watched, event);
}

void ConcentrationTab::Form_Load() {
  c.Text20->setPlainText(qs(text::helpText(m_program.english())));
  c.Text20->hide();
  ConcHelpShown = false;
}

void ConcentrationTab::ApplyItalianCaptions() {
  c.Frame1->setTitle(qs(text::Frame1.italian));
  c.Label2->setText(qs(text::Label2.italian));
  c.Frame2->setTitle(qs(text::Frame2.italian));
  c.Label6->setText(qs(text::Label6.italian));
  fitBoxInCaption(c.Label6, c.mass);
  c.Frame6->setTitle(qs(text::Frame6.italian));
  c.Label11->setText(qs(text::Label11.italian));
  c.Frame3->setTitle(qs(text::Frame3.italian));
  c.Frame4->setTitle(qs(text::Frame4.italian));
  c.Frame5->setTitle(qs(text::Frame5.italian));
  c.Check1->setText(qs(text::Check1.italian));
  c.Check2->setText(qs(text::Check2.italian));
  c.Label16->setText(qs(text::Label16.italian));
  c.Label17->setText(qs(text::Label17.italian));
  fitBoxInCaption(c.Label17, c.Text2);
  c.NoDensityNotice->setText(qs(text::noDensityData.italian));
  for (auto* b : {c.Command4, c.Command5, c.Command6, c.Command7, c.Command8})
    b->setText(qs(text::clear.italian));
}

bool ConcentrationTab::volumeInLitres() const {
  return c.Option1->isChecked();
}
bool ConcentrationTab::massInKilograms() const {
  return c.Option3->isChecked();
}

template <typename T>
T* ConcentrationTab::other(const char* name) const {
  return m_page->findChild<T*>(QString::fromLatin1(name));
}

void ConcentrationTab::setOther(const char* name, const QString& text) {
  if (auto* box = other<QLineEdit>(name); box != nullptr && box->text() != text) box->setText(text);
}

// --- Solute -----------------------------------------------------------------

void ConcentrationTab::Text1_Change() {
  c.Label15->hide();
  c.Label16->hide();
  const std::string formulaText = app::toStd(c.Text1->text());
  if (formula::isSingleDigit(formulaText)) {
    // A lone count is no formula; the nested change handles the empty box.
    c.Text1->setText({});
    return;
  }
  const formula::FormulaAnalysis a = formula::AnalyzeFormula(formulaText, false);
  c.Label3->setText(qs(a.symbolLine));
  c.Label4->setText(qs(a.subscriptLine));
  if (a.tokenCount == 0) {
    c.Label3->clear();
    c.Label4->clear();
    c.PesoMolare->setText({});
    m_solution.molarMass = 0;
    emptySolutionBoxes(true);
    c.Text2->clear();
    return;
  }
  if (a.molarMassText != formula::badMolarMassText) {
    // The reset of the molar-mass box runs first, then the new mass holds.
    c.PesoMolare->setText(qs(a.molarMassText));
    m_solution.molarMass = a.molarMass;
    return;
  }
  c.PesoMolare->setText(qs(a.molarMassText));
  m_solution.molarMass = 0;
  emptySolutionBoxes(false);
  c.Text2->clear();
}

void ConcentrationTab::emptySolutionBoxes(bool withDensity) {
  Solution& s = m_solution;
  for (auto* box :
       {c.moles, c.mass, c.mass2, c.volum, c.molarity, c.glitro, c.wsuw, c.molality, c.chi})
    box->setText({});
  if (withDensity) c.density->setText({});
  const double molarMass = s.molarMass;
  s = Solution{};
  s.molarMass = molarMass;
}

void ConcentrationTab::PesoMolare_Change() {
  if (c.PesoMolare->text() == QStringLiteral("-")) {
    c.PesoMolare->setText({});
    return;
  }
  Solution& s = m_solution;
  s.density = 1;
  c.density->setText(QStringLiteral("1"));
  for (auto* box :
       {c.moles, c.mass, c.mass2, c.volum, c.molarity, c.glitro, c.wsuw, c.molality, c.chi})
    box->setText({});
  s.moles = s.soluteMass = s.solutionMass = s.volume = 0;
  s.molarity = s.massConc = s.wwPercent = s.molality = s.moleFraction = 0;
  forgetGivens(s);
  c.Text2->clear();
  m_notice = Notice::none;
  DilutionReset();
  Solution2Reset();
  MixReset();
  if (c.PesoMolare->text().isEmpty()) {
    showNoDensityNotice();
    // A write from code wipes the box's undo history even where it changes
    // nothing: the formula deleted could not be brought back by an undo.
    if (!c.Text1->text().isEmpty()) c.Text1->setText({});
    return;
  }
  // The key is the text shown, not the mass computed: the computed mass of
  // H2SO4 differs from the tabled 98.0784 in its last bits.
  if (auto* picker = m_page->findChild<density::DensityPicker*>()) {
    const auto& grids = picker->grids();
    const int record =
        density::findRecord(grids, density::molarMassKey(app::toStd(c.PesoMolare->text())));
    if (record != 0) c.Text2->setText(qs(formatGeneral(density::maxTabledWw(grids, record))));
  }
  showNoDensityNotice();
}

// While "Evaluate density" is ticked, a solute that the tables do not hold
// would leave the density as it stands without a word: say so instead.
void ConcentrationTab::showNoDensityNotice() {
  bool shown = false;
  auto* picker = m_page->findChild<density::DensityPicker*>();
  if (picker != nullptr && c.Check1->isChecked() && !c.PesoMolare->text().isEmpty()) {
    const double key = density::molarMassKey(app::toStd(c.PesoMolare->text()));
    shown = key != 0 && density::findRecord(picker->grids(), key) == 0;
  }
  // A notice on the concentration, while there is one, takes the place.
  const bool told = m_notice != Notice::none;
  c.NoDensityNotice->setVisible(shown && !told);
  c.Label17->setVisible(!shown && !told);
  c.Text2->setVisible(!shown && !told);
  c.ConcentrationNotice->setVisible(told);
}

// Shown until the next conversion, or until the solute or a Clear button
// empties the boxes it speaks of. A number past the range that a box
// shows is told as long as it stands there.
void ConcentrationTab::showConcentrationNotice(Notice notice) {
  if (notice < Notice::beyondRange && showsNumberPastRange(WidgetSheet(*this)))
    notice = Notice::beyondRange;
  m_notice = notice;
  if (notice != Notice::none) {
    const Bilingual& why = notice == Notice::negative         ? text::negativeValue
                           : notice == Notice::noSuchSolution ? text::noSuchSolution
                                                              : text::beyondRange;
    c.ConcentrationNotice->setText(qs(why.pick(m_program.english())));
    // The warnings' row lies under it.
    c.Label15->hide();
    c.Label16->hide();
  }
  showNoDensityNotice();
}

void ConcentrationTab::PesoMolare_KeyUp() {
  m_solution.molarMass = readValue(app::toStd(c.PesoMolare->text()));
}

// --- Change handlers of the solution's boxes ---------------------------------

ConcentrationTab::Shown& ConcentrationTab::concentrationShown(const app::TextBox* box) {
  const std::array<const app::TextBox*, 6> boxes{c.molarity, c.glitro, c.wsuw,
                                                  c.molality, c.chi,    c.density};
  const auto at = std::find(boxes.begin(), boxes.end(), box) - boxes.begin();
  return m_concentrationShown[static_cast<std::size_t>(at < 6 ? at : 5)];
}

void ConcentrationTab::concentration_Change(app::TextBox* box) {
  if (box->text() == QStringLiteral("-")) {
    box->setText({});  // the nested change resets
    return;
  }
  // A rewrite that keeps the value ("1" to "1.0" in the density box, when
  // a volume is typed; "98.593" to "98.593004") is no new solution: it
  // emptied the dilution's and the mixer's boxes the user had typed,
  // without a word. The program's text keeps it within the digits either
  // text shows; the user's own keeps it only as the same number.
  Shown& last = concentrationShown(box);
  const Shown now{box->text(), readValue(app::toStd(box->text()))};
  const bool sameValue =
      now.value != 0 &&
      (box->editing() ? now.value == last.value
                      : sameShownValue(app::toStd(last.text), app::toStd(now.text)));
  last = now;
  if (sameValue) return;
  DilutionReset();
  MixReset();
}

void ConcentrationTab::amount_Change(app::TextBox* box) {
  if (box->text() == QStringLiteral("-")) {
    box->setText({});
    return;
  }
  if (box == c.volum) {
    setOther("Text4", box->text());
    setOther("Text10", box->text());
  } else if (box == c.mass2) {
    setOther("Text3", box->text());
    setOther("Text11", box->text());
  }
}

namespace {
// The quantities the dilution and the mixer read of the solution.
bool sameSolution(const Solution& a, const Solution& b) {
  return a.molarMass == b.molarMass && a.moles == b.moles && a.soluteMass == b.soluteMass &&
         a.volume == b.volume && a.molarity == b.molarity && a.massConc == b.massConc &&
         a.moleFraction == b.moleFraction && a.wwPercent == b.wwPercent &&
         a.density == b.density && a.molality == b.molality && a.solutionMass == b.solutionMass;
}
}  // namespace

void ConcentrationTab::runEdit(Box box) {
  WidgetSheet sheet(*this);
  m_notice = Notice::none;
  const Solution before = m_solution;
  {
    const Converting converting(*this);
    userEdited(m_solution, sheet, box);
  }
  showConcentrationNotice(m_notice);
  // A value kept ("0.10" pasted over 0.1) is no change of the solution:
  // what the dilution and the mixer worked out from it stays.
  if (!sameSolution(before, m_solution)) emit solutionEdited();
}

void ConcentrationTab::solutionAmountTyped(bool volume, const QString& text) {
  app::TextBox* box = volume ? c.volum : c.mass2;
  {
    const Converting converting(*this);
    if (box->text() != text) box->setText(text);
  }
  runEdit(volume ? Box::volum : Box::mass2);
}

bool ConcentrationTab::evaluateDensity(bool fromMolarity) {
  auto* picker = m_page->findChild<density::DensityPicker*>();
  if (picker == nullptr) return true;
  const std::string key = app::toStd(c.PesoMolare->text());
  const density::DensityQuery query{
      .soluteMolarMass = m_solution.molarMass,
      .molarMassText = key,
      .concentration = fromMolarity ? m_solution.molarity : m_solution.wwPercent,
      .extrapolate = c.Check2->isChecked()};
  const auto result = fromMolarity ? density::evalDensityM(picker->grids(), query)
                                   : density::evalDensityW(picker->grids(), query);
  picker->writeSolutionDensity(query, result, m_solution.density);
  return result.status != density::DensityStatus::NoSolution;
}

// --- Resets of the dilution and the mixer -------------------------------------

void ConcentrationTab::DilutionReset() {
  for (const char* name : {"Text5", "Text6"}) setOther(name, {});
  setOther("Text7", QStringLiteral("1"));
  for (const char* name : {"Text8", "Text9"}) setOther(name, {});
  emit dilutionReset();
}

void ConcentrationTab::MixReset() {
  for (const char* name : {"Text16", "Text17", "Text18"}) setOther(name, {});
  setOther("Text19", QStringLiteral("1"));
  emit mixReset();
}

void ConcentrationTab::Solution2Reset() {
  for (const char* name : {"Text12", "Text13", "Text15"}) setOther(name, {});
  setOther("Text14", QStringLiteral("1"));
  emit solution2Reset();
}

// --- Units ---------------------------------------------------------------------

void ConcentrationTab::Option1_GotFocus() {
  showVolumeUnit(true);
}
void ConcentrationTab::Option2_GotFocus() {
  showVolumeUnit(false);
}
void ConcentrationTab::Option3_GotFocus() {
  showMassUnit(true);
}
void ConcentrationTab::Option4_GotFocus() {
  showMassUnit(false);
}

void ConcentrationTab::showVolumeUnit(bool litres) {
  // The same volume in another unit: what was given stays given.
  const Converting converting(*this);
  if (m_solution.volume != 0 && !c.volum->text().isEmpty())
    c.volum->setText(qs(amountInUnit(m_solution, Box::volum, litres, app::toStd(c.volum->text()))));
  emit volumeUnitChosen(litres);
  setOther("Text4", c.volum->text());
  const QString unit = litres ? QStringLiteral("L") : QStringLiteral("mL");
  const auto caption = [&](int blanks) {
    return QStringLiteral("V =") + QString(blanks, QLatin1Char(' ')) + unit;
  };
  for (const char* name : {"Label19", "Label27"})
    if (auto* l = other<QLabel>(name)) l->setText(caption(24));
  if (auto* l = other<QLabel>("Label20")) l->setText(caption(22));
  for (const char* name : {"Label30", "Label35"})
    if (auto* l = other<QLabel>(name)) l->setText(caption(litres ? 23 : 21));
}

void ConcentrationTab::showMassUnit(bool kilograms) {
  const Converting converting(*this);
  if (m_solution.solutionMass != 0 && !c.mass2->text().isEmpty())
    c.mass2->setText(
        qs(amountInUnit(m_solution, Box::mass2, kilograms, app::toStd(c.mass2->text()))));
  emit massUnitChosen(kilograms);
  setOther("Text3", c.mass2->text());
  const QString unit = kilograms ? QStringLiteral("kg") : QStringLiteral("g");
  const auto caption = [&](int blanks) {
    return QStringLiteral("mass =") + QString(blanks, QLatin1Char(' ')) + unit;
  };
  for (const char* name : {"Label18", "Label28"})
    if (auto* l = other<QLabel>(name)) l->setText(caption(24));
  for (const char* name : {"Label21", "Label29", "Label34"})
    if (auto* l = other<QLabel>(name)) l->setText(caption(22));
}

// --- Clear buttons and help ----------------------------------------------------------

// Nothing is recomputed. A notice stays while values the user gave that
// make it are still given (on the screen): of several, the one that
// stands takes the place.
void ConcentrationTab::clearBoxes(std::initializer_list<app::TextBox*> boxes) {
  for (auto* box : boxes) box->setText({});
  showConcentrationNotice(standingNotice(m_solution));
}

void ConcentrationTab::Command4_Click() {
  clearBoxes({c.chi, c.wsuw, c.molality});
  m_solution.moleFraction = m_solution.wwPercent = m_solution.molality = 0;
  emit solutionEdited();
}

void ConcentrationTab::Command5_Click() {
  clearBoxes({c.moles, c.mass});
  m_solution.moles = m_solution.soluteMass = 0;
  emit solutionEdited();
}

void ConcentrationTab::Command6_Click() {
  clearBoxes({c.density});
  m_solution.density = 0;
  emit solutionEdited();
}

void ConcentrationTab::Command7_Click() {
  clearBoxes({c.molarity, c.glitro});
  m_solution.molarity = m_solution.massConc = 0;
  emit solutionEdited();
}

void ConcentrationTab::Command8_Click() {
  clearBoxes({c.volum, c.mass2});
  m_solution.volume = m_solution.solutionMass = 0;
  emit solutionEdited();
}

void ConcentrationTab::Image11_Click() {
  ConcHelpShown = !ConcHelpShown;
  c.Text20->setVisible(ConcHelpShown);
  if (ConcHelpShown) c.Text20->raise();
}

void ConcentrationTab::Text20_Click() {
  c.Text20->hide();
  ConcHelpShown = false;
}

}  // namespace ionvestra::concentration
