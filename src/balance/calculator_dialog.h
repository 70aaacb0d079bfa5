#pragma once
// The Calculator dialog (Form2): moles and grams of one species from a
// gas's pressure, volume and temperature or a solution's volume and
// concentration, written back into that species' amount boxes on "Done".

#include <QObject>
#include <array>

#include "balance/calculator.h"
#include "ui/controls.h"

namespace ionvestra::app {
class Form2;
}

namespace ionvestra::balance {

class BalanceTab;

class CalculatorDialog final : public QObject {
  Q_OBJECT
 public:
  CalculatorDialog(app::Form2& form, BalanceTab& tab);

  // Opens the dialog for species slot k and hides Form1.
  void open(int slot);
  void Command1_Click();  // Done

  struct Controls {
    app::Frame *Frame1 = nullptr, *Frame2 = nullptr, *Frame3 = nullptr, *Frame4 = nullptr,
               *Frame5 = nullptr, *Frame6 = nullptr, *Frame7 = nullptr, *Frame8 = nullptr,
               *Frame9 = nullptr;
    app::Label *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr;
    app::TextBox *Text1 = nullptr, *Text2 = nullptr, *Text3 = nullptr, *Text4 = nullptr,
                 *Text5 = nullptr, *Text6 = nullptr, *Text7 = nullptr, *Text8 = nullptr,
                 *Text9 = nullptr;
    std::array<app::OptionButton*, 6> pressure{};       // atm, mm, pascal, bar, ata, psi
    std::array<app::OptionButton*, 3> volume{};         // litri, cc, mcubi
    std::array<app::OptionButton*, 3> volume2{};        // litri2, cc2, mcubi2
    std::array<app::OptionButton*, 3> temperature{};    // celsius, kelvin, fahre
    std::array<app::OptionButton*, 2> concentration{};  // molilitro, glitro
    app::CommandButton* Command1 = nullptr;
  } c;

  // Working values, single precision, in atm, L, K and mol/L.
  float PressureAtm = 0, VolumeLitres = 0, TemperatureKelvin = 0, ConcMolPerLitre = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void build();
  void GasBox_Change(app::TextBox* box, float& working);
  void SolutionBox_Change(app::TextBox* box, float& working);
  void Box_KeyUp(app::TextBox* box);
  void showResults(const std::optional<CalculatorAmounts>& r);
  void unitChange(int group, int to);
  [[nodiscard]] int slot() const;
  [[nodiscard]] double molarMass() const;
  void backToForm1();

  app::Form2& m_form;
  BalanceTab& m_tab;
  // The unit selected in each group until now (pressure, gas volume,
  // temperature, solution volume, concentration).
  std::array<int, 5> m_unit{};
};

}  // namespace ionvestra::balance
