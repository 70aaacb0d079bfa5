#pragma once
// The "Solubility" tab (tab 7, on Form4): the electrolyte type, Ksp and the
// parent acid's constants typed as mantissa, power of ten or pK or taken
// from the salt list, the hydrolysis, pH and ionic-strength options, and
// Calculate, which shows the solubility, the pH and the ionic strength.

#include <QObject>
#include <array>

#include "solubility/solubility.h"
#include "ui/controls.h"

class QWidget;

namespace ionvestra::app {
class TabHost;
}

namespace ionvestra::solubility {

class SolubilityTab final : public QObject {
  Q_OBJECT
 public:
  // Built when Form4 is constructed, before the salt list is filled; the
  // salt table is read at each list click.
  SolubilityTab(QWidget* page, app::TabHost& program);

  // Run once by the window's set-up, after the tables and the salt list.
  // The list's header text in the given language (the start-up's).
  void Form_Load(bool english);
  // The Italian captions, put up once when the settings say Italian.
  void ApplyItalianCaptions();

  void Command1_Click();  // Calculate
  void TypeClick();       // Mpiù_Click .. OH_Click: the type's picture
  void kappa_KeyUp(int Index);
  void esp3_KeyUp(int Index);
  void logr3_KeyUp(int Index);
  void logr3_Change(int Index);
  void idrolisi_Click();
  void forcepH_Click();
  void forzaIonica_Click();
  void selSale_Click();
  void Command14_Click();

  struct Controls {
    app::Frame* Frame36 = nullptr;
    app::Frame* Frame33 = nullptr;
    app::Frame* Frame34 = nullptr;
    std::array<app::OptionButton*, 3> cation{};  // Mpiù, M2più, M3più
    std::array<app::OptionButton*, 4> anion{};   // Ameno, A2meno, A3meno, OH (Anion order)

    app::Frame* Frame35 = nullptr;
    std::array<app::Label*, 12> sali{};
    app::ListBox* selSale = nullptr;
    std::array<app::Label*, 4> kac{};
    std::array<app::TextBox*, 4> kappa{};  // mantissa: Ksp, Ka1..Ka3
    std::array<app::TextBox*, 4> esp3{};   // power of ten
    std::array<app::TextBox*, 4> logr3{};  // pK

    app::Frame* Frame23 = nullptr;
    app::CheckBox* idrolisi = nullptr;
    app::CheckBox* forcepH = nullptr;
    app::TextBox* Text41 = nullptr;  // pH to impose
    app::CommandButton* Command14 = nullptr;

    app::Frame* Frame24 = nullptr;
    app::CheckBox* forzaIonica = nullptr;
    app::CheckBox* forceIS = nullptr;
    app::TextBox* Text1 = nullptr;          // ionic strength to impose
    std::array<app::TextBox*, 3> davies{};  // Text23, Text24, Text25: A, B, C

    app::Frame* Frame1 = nullptr;
    app::CommandButton* Command1 = nullptr;
    app::TextBox* Text2 = nullptr;  // S
    app::TextBox* Text3 = nullptr;  // pH
    app::TextBox* Text4 = nullptr;  // ionic strength
    app::Label* Label23 = nullptr;  // "Ionic Strength" over Text4
  } c;

 private:
  void build(QWidget* page);
  void buildConstantRow(QWidget* frame, int row, int top);
  [[nodiscard]] int cationCharge() const;
  [[nodiscard]] Anion selectedAnion() const;
  [[nodiscard]] Input readInputs() const;
  void fillRowFromPk(int row, const std::string& pK);
  void emptyRow(int row);

  app::TabHost& m_program;
  double SolubilityS = 0;  // S of the last calculation that ran to the end
};

}  // namespace ionvestra::solubility
