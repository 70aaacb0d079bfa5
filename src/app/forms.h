#pragma once
// The three main windows. Each tab's calculator builds its own controls
// on its page (SSTab1->page(t)): from the window's constructor for the
// pages shown at start and for Form3, else when the page is first shown
// or the window is touched by name. A window's Form_Load is its one-time
// set-up.

#include "app/main_window.h"
#include "ui/controls.h"

#include <array>

namespace ionvestra::formula {
class SpeciesBoxes;
}
namespace ionvestra::acidbase {
class AcidBaseTab;
}
namespace ionvestra::balance {
class BalanceTab;
}
namespace ionvestra::hydrolysis {
class HydrolysisTab;
}

namespace ionvestra::titration {
class TitrationTab;
}
namespace ionvestra::mixture {
class MixtureTab;
}
namespace ionvestra::buffer {
class BufferTab;
}
namespace ionvestra::concentration {
class ConcentrationTab;
}
namespace ionvestra::dilution {
class DilutionPanel;
}
namespace ionvestra::density {
class DensityPicker;
}
namespace ionvestra::solubility {
class SolubilityTab;
}

namespace ionvestra::app {

class PeriodicTableTab;

// Tabs 0, 1, 3 and 4: pH Acid-Base, pH Hydrolysis, Titration, Balance.
class Form1 final : public MainWindow {
  Q_OBJECT
 public:
  explicit Form1(Program& program);
  void applyItalianCaptions() override;

  // Balance tab: the species formula boxes and the reaction line.
  formula::SpeciesBoxes* speciesBoxes = nullptr;
  balance::BalanceTab* balanceTab = nullptr;  // and its balancing half
  acidbase::AcidBaseTab* acidBase = nullptr;  // pH Acid-Base tab
  hydrolysis::HydrolysisTab* hydrolysisTab = nullptr;  // pH Hydrolysis tab
  titration::TitrationTab* titrationTab = nullptr;     // Titration tab

 protected:
  void Form_Load() override;

 private:
  // The pH Acid-Base, pH Hydrolysis and Titration tabs are built when
  // first shown or when the window is touched by name; they then catch up
  // with what the window's set-up did to the tabs built with it, in the
  // start-up's language.
  void buildAcidBaseTab();
  void buildHydrolysisTab();
  void buildTitrationTab();
  void catchUp(QWidget* page);
  bool m_italian = false;
  bool m_loaded = false;
  bool m_helpEnglish = true;
};

// Tabs 2, 5 and 6: pH Mixture, Concentration, Buffer.
class Form3 final : public MainWindow {
  Q_OBJECT
 public:
  explicit Form3(Program& program);
  void applyItalianCaptions() override;

  mixture::MixtureTab* mixtureTab = nullptr;                   // pH Mixture tab
  concentration::ConcentrationTab* concentrationTab = nullptr;  // Concentration tab:
  dilution::DilutionPanel* dilutionPanel = nullptr;             //  its dilution and mixer,
  density::DensityPicker* densityPicker = nullptr;              //  its solute picker
  buffer::BufferTab* bufferTab = nullptr;                       // Buffer tab

 protected:
  void Form_Load() override;
};

// Tabs 7, 8 and 9: Solubility, Periodic Table and the About tab with the
// language choice.
class Form4 final : public MainWindow {
  Q_OBJECT
 public:
  explicit Form4(Program& program);
  void applyItalianCaptions() override;

  solubility::SolubilityTab* solubilityTab = nullptr;  // Solubility tab
  PeriodicTableTab* periodicTable = nullptr;           // Periodic Table tab
  // The About tab.
  PaintedPicture* Image10 = nullptr;
  PaintedPicture* Image11 = nullptr;
  OptionButton* ita = nullptr;
  OptionButton* eng = nullptr;
  std::array<PaintedPicture*, 2> lang{};

  void LoadSettings();
  void SaveSettings();

 protected:
  void Form_Load() override;

 private:
  void buildAboutTab();
  // The Solubility and Periodic Table tabs are built when first shown or
  // when the window is touched by name, then catch up with the set-up.
  void buildSolubilityTab();
  void buildPeriodicTable();
  bool m_italian = false;
  bool m_loaded = false;
  bool m_startEnglish = true;
  void eng_Click();
  void ita_Click();
  void eng_MouseUp();
  void ita_MouseUp();
};

}  // namespace ionvestra::app
