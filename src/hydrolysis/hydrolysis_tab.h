#pragma once
// The "pH Hydrolysis" tab (tab 1, on Form1): salt type and anion, the salt
// concentration, the constants of the base (row 0) and of the acid (rows
// 1..4) typed as mantissa, power of ten or pK or taken from the lists, and
// Calculate, which shows [H+], pH and every species with its share.
//
// The controls are placed on the strip's page itself, measured from the
// strip's corner like every other tab's.

#include <QObject>
#include <array>

#include "hydrolysis/salt_hydrolysis.h"
#include "tables/reference_tables.h"
#include "ui/controls.h"

namespace ionvestra::app {
class TabHost;
}

namespace ionvestra::hydrolysis {

class HydrolysisTab final : public QObject {
  Q_OBJECT
 public:
  // The tables are read at each list click, not here: they are loaded
  // later in the start-up and must outlive the tab.
  HydrolysisTab(QWidget* page, app::TabHost& program, const app::PkaTable& acids,
                const app::PkbTable& bases);

  // The Italian captions, put up once at start-up when the settings say
  // Italian. Messages follow the language flag when they are shown.
  void ApplyItalianCaptions();

  // Calculate.
  void Command17_Click();
  // Constant entry and lists.
  void bas_KeyUp(int Index);
  void esp_KeyUp(int Index);
  void logr_KeyUp(int Index);
  void Text23_KeyUp();
  void ClearRow(int row);  // the "C" buttons Command10, 11, 12, 14, 19
  void Command7_Click();
  void selAcido_Click();
  void selBase_Click();
  // Salt type and anion.
  void IdrolisiAcida_Click();
  void IdrolisiBasica_Click();
  void IdrolisiMista_Click();
  void AnionClick(Anion anion);  // Ameno_Click .. H3Ameno_Click
  void Image2_Click();
  void Image6_Click();

  struct Controls {
    app::Frame* Frame6 = nullptr;
    app::OptionButton* IdrolisiAcida = nullptr;
    app::OptionButton* IdrolisiBasica = nullptr;
    app::OptionButton* IdrolisiMista = nullptr;

    app::Frame* Frame7 = nullptr;
    app::TextBox* Text23 = nullptr;  // concentration mantissa
    app::TextBox* Text22 = nullptr;  // its power of ten
    app::Label* Label27 = nullptr;
    app::Label* Label26 = nullptr;
    app::CommandButton* Command17 = nullptr;  // Calculate
    app::CommandButton* Command7 = nullptr;   // Clear All

    app::Frame* Frame8 = nullptr;
    std::array<app::TextBox*, 5> bas{};          // mantissa: Kb, Ka1..Ka4
    std::array<app::TextBox*, 5> esp{};          // power of ten
    std::array<app::TextBox*, 5> logr{};         // pK
    std::array<app::Label*, 5> rowCaption{};     // Label29, Label30, Label31, Label28, Label65
    std::array<app::Label*, 5> kaNumber{};       // Label32, Label34, Label21, Label64 (1..4)
    std::array<app::Label*, 5> pkaNumber{};      // Label33, Label35, Label20, Label63 (1..4)
    std::array<app::CommandButton*, 5> clear{};  // Command10, 11, 12, 14, 19
    app::ListBox* selBase = nullptr;
    app::ListBox* selAcido = nullptr;

    app::Frame* Frame9 = nullptr;
    // By Anion, index 0 unused.
    std::array<app::OptionButton*, 11> anion{};
    std::array<app::Label*, 11> anionPicture{};  // Image1 .. Image10
    app::Label* Label62 = nullptr;

    app::Frame* Frame10 = nullptr;
    app::TextBox* Text37 = nullptr;  // [H+]
    app::TextBox* Text36 = nullptr;  // pH
    // Species rows 0..4 of the acid, then BOH and B+.
    std::array<app::TextBox*, 7> species{};  // Text24, 25, 26, 41, 27, 42, 43
    std::array<app::TextBox*, 7> perc{};
    std::array<app::Label*, 4> indiss{};
    std::array<app::Label*, 4> anione1{};
    std::array<app::Label*, 3> anione2{};
    std::array<app::Label*, 2> anione3{};
    app::Label* Anione4 = nullptr;  // "Anione4(0)"
    app::Label* baseneut = nullptr;
    app::Label* catione = nullptr;
  } c;

 private:
  void build(QWidget* page);
  [[nodiscard]] SaltType saltType() const;
  [[nodiscard]] Anion selectedAnion() const;
  void emptyRow(int row);
  void emptyKaRowsAbove(int n);
  void applyLayout(SaltType salt, int n);
  void showRow(int row, bool shown);
  void emptyResults();  // [H+], pH, species and shares
  void emptyConcentrationAndResults();
  void fillRowFromPk(int row, const std::string& pK);

  app::TabHost& m_program;
  const app::PkaTable& m_acids;
  const app::PkbTable& m_bases;
};

}  // namespace ionvestra::hydrolysis
