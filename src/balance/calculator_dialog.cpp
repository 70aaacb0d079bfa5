#include "balance/calculator_dialog.h"

#include <QCloseEvent>
#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

#include "balance/balance_tab.h"
#include "balance/balance_text.h"
#include "formula/species_boxes.h"
#include "ui/boxes.h"
#include "ui/captions.h"
#include "ui/dialogs.h"
#include "ui/tab_host.h"

namespace ionvestra::balance {

namespace {

using app::qs;

// The dialog's own boxes show a number with the user's decimal separator,
// as formatting gives it; the dialog reads a comma back as a point.
QString shown(const std::string& text) {
  QString s = qs(text);
  const char separator = app::regionalDecimalSeparator();
  if (separator != '.') s.replace(QLatin1Char('.'), QLatin1Char(separator));
  return s;
}

enum Group { Pressure, GasVolume, Temperature, SolutionVolume, Concentration };

app::Label* superscript(QWidget* parent, const char* name, const char* text, app::Twips at) {
  app::Label* l = app::makeLabel(parent, name, qs(text), at);
  QFont f = l->font();
  f.setPointSizeF(f.pointSizeF() * 0.7);
  l->setFont(f);
  return l;
}

// Where an option's caption starts, in its parent's pixels.
int captionLeft(const QRadioButton* option) {
  QStyleOptionButton opt;
  opt.initFrom(option);
  opt.text = option->text();
  return option->x() +
         option->style()->subElementRect(QStyle::SE_RadioButtonContents, &opt, option).x();
}

// A superscript just past the ink that ends at `right`, 2 pixels clear, as
// every caption keeps from its neighbours; its right edge returned.
int placeAfter(app::Label* superscript, int right) {
  superscript->move(right + 2, superscript->y());
  return superscript->x() +
         QFontMetrics(superscript->font()).horizontalAdvance(superscript->text());
}

}  // namespace

CalculatorDialog::CalculatorDialog(app::Form2& form, BalanceTab& tab)
    : QObject(&form), m_form(form), m_tab(tab) {
  build();
  m_form.installEventFilter(this);
}

void CalculatorDialog::build() {
  const bool en = m_tab.startedInEnglish();
  // The frame stands a little below the dialog's top, the dialog that
  // much taller: its title ran along the edge.
  m_form.setFixedSize(app::fromTwips(6840), app::fromTwips(4845));
  c.Frame1 =
      app::makeFrame(&m_form, "Frame1", qs(caption::Form2Frame1.pick(en)), {60, 45, 6720, 4740});
  c.Label3 =
      app::makeLabel(c.Frame1, "Label3", qs(caption::Form2Label3.pick(en)), {120, 240, 1800, 240});
  c.Text1 = app::makeBox(c.Frame1, "Text1", {120, 480, 1300, 285});
  c.Text1->setReadOnly(true);
  // The formula's two lines: symbols in bold, subscripts a size smaller
  // (the same size would draw each "2" larger than its letter), spaced to
  // the symbols' pitch so that every digit stays in its symbol's column.
  QFont symbols = app::designFixedFont(12);
  symbols.setBold(true);
  QFont digits = app::designFixedFont(12 * 0.7);
  digits.setLetterSpacing(QFont::AbsoluteSpacing,
                          QFontMetricsF(symbols).horizontalAdvance(u'0') -
                              QFontMetricsF(digits).horizontalAdvance(u'0'));
  c.Label2 = app::makeLabel(c.Frame1, "Label2", {}, {1560, 540, 0, 300});
  c.Label2->setFont(digits);
  c.Label1 = app::makeLabel(c.Frame1, "Label1", {}, {1560, 420, 0, 300});
  c.Label1->setFont(symbols);
  c.Text2 = app::makeBox(c.Frame1, "Text2", {5000, 480, 600, 285});
  c.Text2->hide();

  c.Frame2 =
      app::makeFrame(c.Frame1, "Frame2", qs(caption::Form2Frame2.pick(en)), {120, 840, 6480, 1920});
  c.Frame3 =
      app::makeFrame(c.Frame2, "Frame3", qs(caption::Form2Frame3.pick(en)), {60, 240, 2460, 1620});
  c.Text3 = app::makeBox(c.Frame3, "Text3", {60, 270, 900, 285});
  const char* pressureNames[] = {"atm", "mm", "pascal", "bar", "ata", "psi"};
  const char* pressureCaptions[] = {"atm", "mmHg (Torr)", "pascal (Pa)", "bar", "", "psi"};
  for (int i = 0; i < 6; ++i)
    c.pressure[i] = app::makeOption(c.Frame3, pressureNames[i], qs(pressureCaptions[i]),
                                    {1020, 210 + 225 * i, 1400, 225});
  c.pressure[4]->resize(app::fromTwips(300), c.pressure[4]->height());
  // The caption of "at" starts where the other options' captions do, and
  // the superscript "2" stands just past "cm", the ")" just past it.
  auto* ata =
      new app::SpacedCaption(c.Frame3, QStringLiteral("Label9"), QStringLiteral("at (kg/cm   )"),
                             {1320, 1110, 1000, 225}, app::SpacedCaption::atDesignBlanks);
  ata->move(captionLeft(c.pressure[0]), ata->y());
  const int squared = placeAfter(
      superscript(c.Frame3, "Label8", "2", {1960, 1080, 120, 180}),
      ata->x() + QFontMetrics(ata->font()).horizontalAdvance(QStringLiteral("at (kg/cm")));
  ata->placeParts({0, qreal(squared + 2 - ata->x())});

  c.Frame4 = app::makeFrame(c.Frame2, "Frame4", QStringLiteral("Volume"), {2580, 240, 1800, 1620});
  c.Text4 = app::makeBox(c.Frame4, "Text4", {60, 270, 900, 285});
  const char* volumeNames[] = {"litri", "cc", "mcubi"};
  const char* volumeNames2[] = {"litri2", "cc2", "mcubi2"};
  const char* volumeCaptions[] = {"L", "cc", "m"};
  for (int i = 0; i < 3; ++i)
    c.volume[i] = app::makeOption(c.Frame4, volumeNames[i], qs(volumeCaptions[i]),
                                  {1020, 240 + 300 * i, 600, 255});
  placeAfter(superscript(c.Frame4, "Label4", "3", {1440, 800, 120, 180}),
             captionLeft(c.volume[2]) + c.volume[2]->fontMetrics().horizontalAdvance(u'm'));

  c.Frame5 = app::makeFrame(c.Frame2, "Frame5", qs(caption::Form2Frame5.pick(en)),
                            {4440, 240, 1980, 1620});
  c.Text5 = app::makeBox(c.Frame5, "Text5", {60, 270, 1000, 285});
  const char* temperatureNames[] = {"celsius", "kelvin", "fahre"};
  const char* temperatureCaptions[] = {"*C", " K", "°F"};
  for (int i = 0; i < 3; ++i)
    c.temperature[i] = app::makeOption(c.Frame5, temperatureNames[i], qs(temperatureCaptions[i]),
                                       {1140, 240 + 300 * i, 780, 255});

  c.Frame6 = app::makeFrame(c.Frame1, "Frame6", qs(caption::Form2Frame6.pick(en)),
                            {120, 2820, 4260, 1800});
  c.Frame7 = app::makeFrame(c.Frame6, "Frame7", QStringLiteral("Volume"), {60, 240, 2040, 1440});
  c.Text6 = app::makeBox(c.Frame7, "Text6", {60, 270, 1000, 285});
  for (int i = 0; i < 3; ++i)
    c.volume2[i] = app::makeOption(c.Frame7, volumeNames2[i], qs(volumeCaptions[i]),
                                   {1140, 240 + 300 * i, 600, 255});
  placeAfter(superscript(c.Frame7, "Label5", "3", {1560, 800, 120, 180}),
             captionLeft(c.volume2[2]) + c.volume2[2]->fontMetrics().horizontalAdvance(u'm'));
  c.Frame8 = app::makeFrame(c.Frame6, "Frame8", qs(caption::Form2Frame8.pick(en)),
                            {2160, 240, 2040, 1440});
  c.Text7 = app::makeBox(c.Frame8, "Text7", {60, 270, 1000, 285});
  c.concentration[0] =
      app::makeOption(c.Frame8, "molilitro", QStringLiteral("mol/L"), {1140, 240, 860, 255});
  c.concentration[1] =
      app::makeOption(c.Frame8, "glitro", QStringLiteral("g/L"), {1140, 540, 860, 255});

  c.Frame9 = app::makeFrame(c.Frame1, "Frame9", QStringLiteral("Output"), {4440, 2820, 2160, 1800});
  c.Text8 = app::makeBox(c.Frame9, "Text8", {60, 300, 1400, 285});
  app::makeLabel(c.Frame9, "Label6", QStringLiteral("mol"), {1520, 330, 500, 240});
  c.Text9 = app::makeBox(c.Frame9, "Text9", {60, 660, 1400, 285});
  app::makeLabel(c.Frame9, "Label7", QStringLiteral("g"), {1520, 690, 500, 240});
  c.Command1 =
      app::makeButton(c.Frame9, "Command1", qs(caption::Done.pick(en)), {60, 1140, 1400, 450});

  // Design selections: atm, L, L, *C, mol/L.
  c.pressure[0]->setChecked(true);
  c.volume[0]->setChecked(true);
  c.volume2[0]->setChecked(true);
  c.temperature[0]->setChecked(true);
  c.concentration[0]->setChecked(true);
  auto hook = [this](auto& options, int group) {
    for (int i = 0; i < static_cast<int>(options.size()); ++i)
      options[i]->onClick = [this, group, i] { unitChange(group, i); };
  };
  hook(c.pressure, Pressure);
  hook(c.volume, GasVolume);
  hook(c.temperature, Temperature);
  hook(c.volume2, SolutionVolume);
  hook(c.concentration, Concentration);

  connect(c.Text3, &QLineEdit::textChanged, this, [this] { GasBox_Change(c.Text3, PressureAtm); });
  connect(c.Text4, &QLineEdit::textChanged, this, [this] { GasBox_Change(c.Text4, VolumeLitres); });
  connect(c.Text5, &QLineEdit::textChanged, this,
          [this] { GasBox_Change(c.Text5, TemperatureKelvin); });
  connect(c.Text6, &QLineEdit::textChanged, this,
          [this] { SolutionBox_Change(c.Text6, VolumeLitres); });
  connect(c.Text7, &QLineEdit::textChanged, this,
          [this] { SolutionBox_Change(c.Text7, ConcMolPerLitre); });
  for (app::TextBox* box : {c.Text3, c.Text4, c.Text5, c.Text6, c.Text7}) {
    box->onKeyUp = [this, box](int, Qt::KeyboardModifiers) { Box_KeyUp(box); };
    // A pasted quantity is stored and its amounts shown as a typed one's.
    app::wireByRole(box, [this, box] { Box_KeyUp(box); });
  }
  c.Command1->onClick = [this] { Command1_Click(); };
  app::centreOnScreen(m_form);
}

int CalculatorDialog::slot() const {
  return static_cast<int>(app::readBox(c.Text2));
}

double CalculatorDialog::molarMass() const {
  const int k = slot();
  return k >= 0 && k < 16 ? m_tab.species().SpeciesMolarMass[k] : 0.0;
}

void CalculatorDialog::open(int k) {
  // In the place of the window it hides.
  if (!m_form.isVisible()) app::centreOver(m_form, m_tab.program().window(QStringLiteral("Form1")));
  m_form.show();
  m_form.raise();
  c.Text1->setTextWhole(shown(formatGeneral(m_tab.species().SpeciesMolarMass[k])));
  // A mass wider than its box shows its first digits, not its tail.
  c.Text1->setCursorPosition(0);
  c.Label1->setAutoSizeCaption(m_tab.species().R[k]->text());
  c.Label2->setAutoSizeCaption(m_tab.species().Rindice[k]->text());
  c.Text2->setText(qs(formatPattern(k, "0")));
  for (app::TextBox* box : {c.Text3, c.Text4, c.Text5, c.Text6, c.Text7}) box->setText({});
  m_tab.program().window(QStringLiteral("Form1"))->hide();
}

void CalculatorDialog::GasBox_Change(app::TextBox* box, float& working) {
  if (!box->text().isEmpty()) {
    c.Text6->setText({});
    c.Text7->setText({});
  } else {
    c.Text8->setText({});
    c.Text9->setText({});
    working = 0;
  }
}

void CalculatorDialog::SolutionBox_Change(app::TextBox* box, float& working) {
  if (!box->text().isEmpty()) {
    c.Text3->setText({});
    c.Text4->setText({});
    c.Text5->setText({});
  } else {
    c.Text8->setText({});
    c.Text9->setText({});
    working = 0;
  }
}

static int selected(const auto& options) {
  for (int i = 0; i < static_cast<int>(options.size()); ++i)
    if (options[i]->isChecked()) return i;
  return 0;
}

void CalculatorDialog::Box_KeyUp(app::TextBox* box) {
  if (app::unfinishedNumber(box)) {
    // No number yet ("1e-", "-"): no working value and no amounts, as
    // with the box emptied, never those of its leading number.
    float& working = box == c.Text3   ? PressureAtm
                     : box == c.Text5 ? TemperatureKelvin
                     : box == c.Text7 ? ConcMolPerLitre
                                      : VolumeLitres;
    working = 0;
    showResults(std::nullopt);
    return;
  }
  const double M = molarMass();
  if (!box->text().isEmpty()) {
    const double x = calculatorBoxValue(box->text().toStdString());
    if (box == c.Text3) PressureAtm = pressureAtm(x, PressureUnit(selected(c.pressure)));
    if (box == c.Text4) VolumeLitres = volumeLitres(x, VolumeUnit(selected(c.volume)));
    if (box == c.Text5)
      TemperatureKelvin = temperatureKelvin(x, TemperatureUnit(selected(c.temperature)));
    if (box == c.Text6) VolumeLitres = volumeLitres(x, VolumeUnit(selected(c.volume2)));
    if (box == c.Text7)
      ConcMolPerLitre = concMolPerLitre(x, ConcentrationUnit(selected(c.concentration)), M);
  }
  // A value that now reads 0 (a typed "0", or "Wrong Temperature" read
  // back in kelvin) leaves no amount: the results empty rather than keep
  // the amounts of the values before.
  const bool gas = box == c.Text3 || box == c.Text4 || box == c.Text5;
  if (gas)
    showResults(gasAmounts(PressureAtm, VolumeLitres, TemperatureKelvin, M));
  else
    showResults(solutionAmounts(VolumeLitres, ConcMolPerLitre, M));
}

void CalculatorDialog::showResults(const std::optional<CalculatorAmounts>& r) {
  // No result (a product that rounds to 0, or beyond any range) empties
  // both boxes rather than showing a stale or infinite amount.
  c.Text8->setText(r ? shown(calculatorResultText(r->moles)) : QString());
  c.Text9->setText(r ? shown(calculatorResultText(r->grams)) : QString());
}

void CalculatorDialog::unitChange(int group, int to) {
  const int from = m_unit[group];
  m_unit[group] = to;
  if (from == to) return;
  app::TextBox* box = group == Pressure         ? c.Text3
                      : group == GasVolume      ? c.Text4
                      : group == Temperature    ? c.Text5
                      : group == SolutionVolume ? c.Text6
                                                : c.Text7;
  if (app::textOf(box).empty()) return;
  const double x = calculatorBoxValue(box->text().toStdString());
  switch (group) {
    case Pressure:
      box->setText(shown(convertPressureText(x, PressureUnit(from), PressureUnit(to))));
      break;
    case GasVolume:
    case SolutionVolume:
      box->setText(shown(convertVolumeText(x, VolumeUnit(from), VolumeUnit(to))));
      break;
    case Temperature: {
      const auto t = convertTemperatureText(x, TemperatureUnit(from), TemperatureUnit(to));
      box->setText(t ? shown(*t) : qs(wrongTemperatureText));
      break;
    }
    default:
      box->setText(shown(convertConcentrationText(x, ConcentrationUnit(from), ConcentrationUnit(to),
                                                  molarMass())));
  }
}

void CalculatorDialog::Command1_Click() {
  if (app::unfinishedBoxTold(m_tab.program(), c.Command1)) return;
  const int k = slot();
  const double M = molarMass();
  // Always with a point: the Balance tab reads its amount boxes up to the
  // first comma, so "1,0001" written here would count as 1 mol. The tab
  // keeps the amounts as computed behind their 4-decimal texts and goes on
  // from those: 0.010226 mol shown as 0.0102 would be 0.25 % off.
  auto write = [&](const std::optional<CalculatorAmounts>& r) {
    if (!r || k < 0 || k >= 16) return;
    m_tab.writeAmount(m_tab.molesBox(k), {calculatorResultText(r->moles), r->moles});
    m_tab.writeAmount(m_tab.weightBox(k), {calculatorResultText(r->grams), r->grams});
  };
  if (!c.Text3->text().isEmpty() && !c.Text4->text().isEmpty() && !c.Text5->text().isEmpty() &&
      PressureAtm != 0 && VolumeLitres != 0 && TemperatureKelvin != 0)
    write(gasAmounts(PressureAtm, VolumeLitres, TemperatureKelvin, M));
  if (!c.Text6->text().isEmpty() && !c.Text7->text().isEmpty() && ConcMolPerLitre != 0 &&
      VolumeLitres != 0)
    write(solutionAmounts(VolumeLitres, ConcMolPerLitre, M));
  backToForm1();
}

void CalculatorDialog::backToForm1() {
  m_form.hide();
  m_tab.program().window(QStringLiteral("Form1"))->show();
}

bool CalculatorDialog::eventFilter(QObject* watched, QEvent* event) {
  // The dialog has no close box, but a window manager can still close it:
  // then it goes back to Form1 as "Done" would, writing nothing, so that
  // Form1 is not left hidden with no way back.
  if (watched == &m_form && event->type() == QEvent::Close && !m_tab.program().closed()) {
    event->ignore();
    backToForm1();
    return true;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace ionvestra::balance
