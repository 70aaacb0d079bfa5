#pragma once
// The balancing half of the Balance tab (tab 4 of Form1), built on the
// formula boxes: the amount boxes, Find Coefficients with the brute-force
// choice, the reaction box, the clear buttons and the help panel. Reads
// the boxes, calls the balance core, writes the results back.

#include <QObject>
#include <QPointer>
#include <QString>
#include <array>
#include <optional>
#include <unordered_map>

#include "balance/amounts.h"
#include "balance/coefficients.h"
#include "balance/messages.h"
#include "balance/reaction_check.h"
#include "ui/controls.h"

namespace ionvestra::app {
class TabHost;
}
namespace ionvestra::formula {
class SpeciesBoxes;
}

namespace ionvestra::balance {

class BruteForceDialog;
class CalculatorDialog;

class BalanceTab final : public QObject {
  Q_OBJECT
 public:
  BalanceTab(QWidget* page, app::TabHost& program, formula::SpeciesBoxes& species);

  // Form1's set-up: the help text in the start-up language, the Italian
  // captions in Italian mode.
  void Form_Load();

  // Handlers, named as the program's documents name them.
  void Command9_Click();
  void Command13_Click();
  void Command15_Click();
  void Command16_Click();
  void Command18_Click();
  void Check1_Click();
  void Image11_Click();
  void Text45_Click();
  void ShowSpeciesAmounts();

  // What a brute-force hit writes: coefficients of the slots in use (and
  // always of slots 0 and 8), captions in the search's form, blue.
  // Species written more than once show their net or whole amounts, named
  // as the linear path names them.
  void showBruteForceHit(const std::array<double, 16>& c, const SlotValues& molarMass,
                         const std::vector<SameSpecies>& groups = {});
  // The amounts after a hit, from the boxes as they are now: the user may
  // have typed since the set-up read them.
  void showAmountsAfterHit();
  void showMessage(Message m, int detail = 0);
  // The coefficient finder's refusal, naming the species where it has them.
  void showRefusal(const CoefResult& r);
  // The balance with each species written more than once taken once, or
  // why there is none, and the message naming those species.
  void showRepeats(const CheckResult& check, const Repeats& repeats);
  // The message naming the species written more than once, read from the
  // coefficients shown.
  void showRepeatsMessage(const std::vector<SameSpecies>& groups,
                          const std::array<int, slotCount>& shown);
  // The reaction as the formula boxes hold it now, checked as Find
  // Coefficients checks it; a refusal is shown and gives nothing.
  [[nodiscard]] std::optional<CheckResult> checkedReaction();
  // What the formula boxes leave for each slot, as the checks read it.
  [[nodiscard]] Species speciesEntries() const;
  // Whole coefficients on the reaction line in blue, kept in SpeciesCoef.
  void showCoefficients(const CheckResult& check, const std::array<int, slotCount>& coef);
  [[nodiscard]] bool english() const;
  // The formula box's text of a slot, as the messages name the species.
  [[nodiscard]] std::string formulaIn(int slot) const;
  [[nodiscard]] bool startedInEnglish() const { return m_startEnglish; }
  [[nodiscard]] app::TextBox* molesBox(int slot) const;
  [[nodiscard]] app::TextBox* weightBox(int slot) const;
  // Writes an amount's text, shown from its first digit, and holds the
  // value behind it.
  void writeAmount(app::TextBox* box, const AmountText& amount);
  [[nodiscard]] formula::SpeciesBoxes& species() { return m_species; }
  [[nodiscard]] app::TabHost& program() { return m_program; }

  struct Controls {
    std::array<app::TextBox*, 8> RW{}, Rmoli{}, PW{}, Pmoli{};
    app::Label* Label41 = nullptr;
    app::Label* Label50 = nullptr;
    app::Label* Label51 = nullptr;
    app::Label* Label60 = nullptr;
    app::CommandButton* Command15 = nullptr;
    app::CommandButton* Command18 = nullptr;
    app::Frame* Frame14 = nullptr;
    app::TextBox* Text44 = nullptr;
    app::CommandButton* Command13 = nullptr;
    app::CommandButton* Command16 = nullptr;
    app::Frame* Frame15 = nullptr;
    app::CommandButton* Command9 = nullptr;
    app::CheckBox* Check1 = nullptr;
    app::TextBox* max2 = nullptr;
    app::Label* Label61 = nullptr;
    app::PaintedPicture* Image11 = nullptr;
    app::MultiLineBox* Text45 = nullptr;
  } c;

  // Module state of the tab.
  std::array<int, 16> SpeciesCoef{};
  SlotValues SpeciesMoles{};
  SlotValues LimitRatio{};
  double MaxLimitRatio = 0;
  int LimitingIndex = 0;
  int BruteMax = 0;
  bool BalanceHelpShown = false;

 private:
  void buildAmountBoxes();
  void AmountBox_KeyUp(int slot, bool isMolesBox);
  void AmountBox_DblClick(int slot);
  void SpeciesBox_KeyUp(int slot);
  void setAllAmountsBlack();
  // Shows why when an amount box holds a negative amount.
  [[nodiscard]] bool refusedNegativeAmount();
  // The amount a box stands for: the unrounded value the program last
  // wrote there while the box still shows that text, else its text read
  // as a number.
  [[nodiscard]] double amountIn(const app::TextBox* box) const;
  BruteForceDialog& bruteForceDialog();
  CalculatorDialog& calculatorDialog();

  app::TabHost& m_program;
  formula::SpeciesBoxes& m_species;
  QPointer<BruteForceDialog> m_brute;
  QPointer<CalculatorDialog> m_calculator;
  bool m_startEnglish = true;
  // Computations go on from the amounts as the user gave them, not from
  // their 4-decimal display: the value behind each text the program wrote
  // into an amount box, dropped as soon as the box shows another text.
  struct HeldAmount {
    QString text;
    double value = 0;
  };
  std::unordered_map<const app::TextBox*, HeldAmount> m_held;
};

}  // namespace ionvestra::balance
