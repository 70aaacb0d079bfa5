#include "app/forms.h"

#include "acidbase/acidbase_tab.h"
#include "app/program.h"
#include "app/settings.h"
#include "balance/balance_tab.h"
#include "common/bilingual.h"
#include "buffer/buffer_tab.h"
#include "concentration/concentration_tab.h"
#include "density/density_picker.h"
#include "dilution/dilution_panel.h"
#include "formula/species_boxes.h"
#include "hydrolysis/hydrolysis_tab.h"
#include "mixture/mixture_tab.h"
#include "periodic/periodic_table_tab.h"
#include "solubility/solubility_tab.h"
#include "titration/titration_tab.h"
#include "ui/dialogs.h"
#include "ui/pictures.h"
#include "ui/reference_lists.h"

namespace ionvestra::app {

namespace {

constexpr Bilingual kSettingsNotSaved = {
    "The language choice could not be saved: Ionvestra.ini cannot be written here.",
    "Non è stato possibile salvare la scelta della lingua: Ionvestra.ini non può essere "
    "scritto qui."};

}  // namespace

// --- Form1 ------------------------------------------------------------------

Form1::Form1(Program& program) : MainWindow(program, "Form1", 4, {5, 6, 7, 8, 9, 2}, 6) {
  // Form1's own design caption of tab 1 has a trailing blank; the other
  // two windows and the Italian caption have none.
  SSTab1->setTabCaption(1, QStringLiteral("pH Hydrolysis "));
  // Tab set-up: each calculator adds its controls to its page here.
  speciesBoxes = new formula::SpeciesBoxes(SSTab1->page(4));
  balanceTab = new balance::BalanceTab(SSTab1->page(4), program, *speciesBoxes);
  SSTab1->setPageBuilder(0, [this] { buildAcidBaseTab(); });
  SSTab1->setPageBuilder(1, [this] { buildHydrolysisTab(); });
  SSTab1->setPageBuilder(3, [this] { buildTitrationTab(); });
}

void Form1::Form_Load() {
  // The first reading of the language flag (here its window) sets Form4 up, and with it the
  // settings and the reference tables, before anything here needs them.
  m_program.form4();
  balanceTab->Form_Load();
  m_helpEnglish = m_program.english();
  if (titrationTab != nullptr) titrationTab->Form_Load(m_helpEnglish);
  FillPkLists(*this, m_program.tables().acids, m_program.tables().bases);
  m_loaded = true;
}

void Form1::buildAcidBaseTab() {
  acidBase = new acidbase::AcidBaseTab(SSTab1->page(0), m_program, m_program.tables().acids,
                                       m_program.tables().bases);
  if (m_italian) acidBase->ApplyItalianCaptions();
  catchUp(SSTab1->page(0));
}

void Form1::buildHydrolysisTab() {
  hydrolysisTab = new hydrolysis::HydrolysisTab(SSTab1->page(1), m_program,
                                                m_program.tables().acids, m_program.tables().bases);
  if (m_italian) hydrolysisTab->ApplyItalianCaptions();
  catchUp(SSTab1->page(1));
}

void Form1::buildTitrationTab() {
  titrationTab = new titration::TitrationTab(SSTab1->page(3), m_program);
  if (m_italian) titrationTab->ApplyItalianCaptions();
  if (m_loaded) titrationTab->Form_Load(m_helpEnglish);
  catchUp(SSTab1->page(3));
}

void Form1::catchUp(QWidget* page) {
  if (m_loaded) FillPkLists(*this, *page, m_program.tables().acids, m_program.tables().bases);
}

void Form1::applyItalianCaptions() {
  m_italian = true;
  MainWindow::applyItalianCaptions();
  speciesBoxes->ApplyItalianCaptions();
  if (acidBase != nullptr) acidBase->ApplyItalianCaptions();
  if (hydrolysisTab != nullptr) hydrolysisTab->ApplyItalianCaptions();
  if (titrationTab != nullptr) titrationTab->ApplyItalianCaptions();
}

// --- Form3 ------------------------------------------------------------------

Form3::Form3(Program& program) : MainWindow(program, "Form3", 5, {0, 1, 3, 4, 7, 8, 9}, 7) {
  // Tab set-up: each calculator adds its controls to its page here.
  mixtureTab = new mixture::MixtureTab(SSTab1->page(2), program);
  concentrationTab = new concentration::ConcentrationTab(SSTab1->page(5), program);
  dilutionPanel = new dilution::DilutionPanel(SSTab1->page(5), program);
  densityPicker = new density::DensityPicker(SSTab1->page(5), program);
  bufferTab = new buffer::BufferTab(SSTab1->page(6), program);
}

void Form3::applyItalianCaptions() {
  MainWindow::applyItalianCaptions();
  mixtureTab->ApplyItalianCaptions();
  concentrationTab->ApplyItalianCaptions();
  dilutionPanel->ApplyItalianCaptions();
  densityPicker->ApplyItalianCaptions();
  bufferTab->ApplyItalianCaptions();
}

void Form3::Form_Load() {
  // Help texts of the Concentration, pH Mixture and Buffer tabs in this
  // order, then the Concentration tab's set-up (density grids, unit
  // lists, solute picker), then the acid and base lists.
  concentrationTab->Form_Load();
  mixtureTab->Form_Load();
  bufferTab->Form_Load();
  densityPicker->Form_Load();
  dilutionPanel->Form_Load();
  FillPkLists(*this, m_program.tables().acids, m_program.tables().bases);
}

// --- Form4 ------------------------------------------------------------------

Form4::Form4(Program& program) : MainWindow(program, "Form4", 9, {0, 1, 3, 4, 5, 6, 2}, 7) {
  SSTab1->setTabCaption(6, QStringLiteral("Buffer"));
  // Tab set-up: each calculator adds its controls to its page here.
  SSTab1->setPageBuilder(7, [this] { buildSolubilityTab(); });
  SSTab1->setPageBuilder(8, [this] { buildPeriodicTable(); });
  buildAboutTab();
}

void Form4::applyItalianCaptions() {
  m_italian = true;
  MainWindow::applyItalianCaptions();
  if (solubilityTab != nullptr) solubilityTab->ApplyItalianCaptions();
  if (periodicTable != nullptr) periodicTable->ApplyItalianCaptions();
}

void Form4::buildSolubilityTab() {
  QWidget* page = SSTab1->page(7);
  solubilityTab = new solubility::SolubilityTab(page, m_program);
  if (m_italian) solubilityTab->ApplyItalianCaptions();
  if (!m_loaded) return;
  FillSaltList(*page, m_program.tables().salts);
  solubilityTab->Form_Load(m_startEnglish);
}

void Form4::buildPeriodicTable() {
  periodicTable = new PeriodicTableTab(SSTab1->page(8), m_program.tables().elements);
  if (m_italian) periodicTable->ApplyItalianCaptions();
}

void Form4::buildAboutTab() {
  QWidget* page = SSTab1->page(9);
  Image10 = makePicture(page, "Image10", -1, bannerPicture, {1110, 855, 7080, 1710});
  Image11 = makePicture(page, "Image11", -1, logoPicture, {3735, 2595, 1920, 1920});
  ita = makeOption(page, "ita", QStringLiteral("Italian"), {3285, 5205, 810, 315});
  eng = makeOption(page, "eng", QStringLiteral("English"), {4995, 5250, 1230, 225});
  for (int i = 0; i < 2; ++i) {
    lang[static_cast<std::size_t>(i)] =
        makePicture(page, "lang", i,
                    [english = i == 0](QSize size, qreal pixelRatio) {
                      return languagePicture(english, size, pixelRatio);
                    },
                    {4200, 5160, 450, 450});
  }
  lang[1]->hide();
  eng->setChecked(true);
  // The caption "English"/"Inglese" is longer than the design width; each
  // option keeps its middle, where the design lines the two up.
  for (QWidget* option : {static_cast<QWidget*>(eng), static_cast<QWidget*>(ita)}) {
    const QSize hint = option->sizeHint();
    const int middle = option->y() + option->height() / 2;
    option->setGeometry(option->x(), middle - hint.height() / 2, hint.width(), hint.height());
  }
  eng->onClick = [this] { eng_Click(); };
  ita->onClick = [this] { ita_Click(); };
  eng->onMouseUp = [this](Qt::MouseButton) { eng_MouseUp(); };
  ita->onMouseUp = [this](Qt::MouseButton) { ita_MouseUp(); };
}

void Form4::eng_Click() {
  lang[1]->hide();
  lang[0]->show();
  ita->setText(QStringLiteral("Italian"));
  eng->setText(QStringLiteral("English"));
}

void Form4::ita_Click() {
  lang[0]->hide();
  lang[1]->show();
  ita->setText(QStringLiteral("Italiano"));
  eng->setText(QStringLiteral("Inglese"));
}

void Form4::eng_MouseUp() {
  m_program.messages().message(
      QStringLiteral("you have to restart Ionvestra if you want new language takes effect"));
}

void Form4::ita_MouseUp() {
  m_program.messages().message(
      QStringLiteral("Devi riavviare Ionvestra affinchè la Lingua Italiana venga attivata"));
}

void Form4::LoadSettings() {
  const auto file = m_program.file(settingsFileName);
  std::error_code ec;
  if (std::filesystem::is_regular_file(file, ec)) {
    const auto language = readSettings(file);
    if (language == Language::Italian) ita->setValue(true);
    if (language == Language::English) eng->setValue(true);
  } else {
    createDefaultSettings(file);
  }
}

void Form4::SaveSettings() {
  const auto file = m_program.file(settingsFileName);
  const Language chosen = eng->value() ? Language::English : Language::Italian;
  if (writeSettings(file, chosen)) return;
  // Unsaved, the choice would be silently lost at the next start; a file
  // that already gives that language (a missing or unreadable one gives
  // English) loses nothing and is no news.
  if (readSettings(file).value_or(Language::English) == chosen) return;
  m_program.messages().message(QString::fromUtf8(kSettingsNotSaved.pick(eng->value())));
}

void Form4::Form_Load() {
  centreOnScreen();
  LoadSettings();
  if (ita->value()) {
    m_program.applyItalianCaptions();
  }
  m_program.loadReferenceTables();
  FillSaltList(*this, m_program.tables().salts);
  m_startEnglish = eng->value();
  if (solubilityTab != nullptr) solubilityTab->Form_Load(m_startEnglish);
  m_loaded = true;
}

}  // namespace ionvestra::app
