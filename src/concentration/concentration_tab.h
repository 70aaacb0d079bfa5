#pragma once
// The "Concentration" tab (tab 5, on Form3): the solute by formula or molar
// mass, its amounts, and the live conversions between the concentration
// units through the density. The tab builds its own frames Frame1..Frame8
// (the density frame Frame4 with Check1, Check2, Label15, Label16, Text2
// and the `density` box) and the help panel Text20; the chemistry is the
// concentration core's.
//
// Couplings with the rest of the page, by control name so that each part
// also works alone:
//  - `volum` and `mass2` are copied on every change into the dilution's
//    Text4 / Text3 and the mixer's Text10 / Text11;
//  - a change of a concentration or density box empties the dilution and
//    mix results (Text5, Text6, Text8, Text9, Text7 := "1"; Text16..Text18,
//    Text19 := "1") and emits dilutionReset() and mixReset(); a change of
//    the molar mass also empties the mixer's Solution 2 (Text12, Text13,
//    Text15, Text14 := "1") and emits solution2Reset();
//  - the unit options rewrite the unit labels of the dilution and mixer
//    boxes and emit volumeUnitChosen / massUnitChosen, on which the
//    dilution shows its final volume or mass in the new unit;
//  - the density evaluation is the density picker's (found on the page).
// The dilution and the mixer read and write the solution through
// solution(); what they write into `volum` or `mass2` runs only those
// boxes' change handlers, and is no value the user gave. What the user
// types into their copies of `volum` and `mass2` is taken as typed into
// those boxes (solutionAmountTyped).

#include <QObject>
#include <QString>
#include <array>
#include <initializer_list>

#include "concentration/conversions.h"
#include "ui/controls.h"

class QFrame;

namespace ionvestra::app {
class TabHost;
}

namespace ionvestra::concentration {

class ConcentrationTab final : public QObject {
  Q_OBJECT
 public:
  ConcentrationTab(QWidget* page, app::TabHost& program);

  // Run once by the window's set-up: the help text in the language of the
  // moment, help hidden.
  void Form_Load();
  // The Italian captions, put up once when the settings say Italian.
  void ApplyItalianCaptions();

  // The solution's model (SoluteMolarMass .. SolutionMass): volumes in
  // litres and masses in grams whatever the unit options show.
  [[nodiscard]] Solution& solution() { return m_solution; }
  [[nodiscard]] const Solution& solution() const { return m_solution; }
  // The unit options: volumes in L (else mL), solution masses in kg (else g).
  [[nodiscard]] bool volumeInLitres() const;
  [[nodiscard]] bool massInKilograms() const;
  // The user typed the solution's volume (or mass) into the dilution's or
  // the mixer's copy of its box: taken as typed into the box itself.
  void solutionAmountTyped(bool volume, const QString& text);

  struct Controls {
    app::Frame* Frame1 = nullptr;  // formula and molar mass
    app::Label* Label1 = nullptr;
    app::TextBox* Text1 = nullptr;  // formula
    QFrame* Shape1 = nullptr;
    app::Label* Label3 = nullptr;  // symbol line
    app::Label* Label4 = nullptr;  // subscript line
    app::Label* Label2 = nullptr;
    app::TextBox* PesoMolare = nullptr;
    app::Frame* Frame2 = nullptr;  // amount of solute
    app::Label* Label5 = nullptr;
    app::TextBox* moles = nullptr;
    app::Label* Label6 = nullptr;
    app::TextBox* mass = nullptr;
    app::CommandButton* Command5 = nullptr;
    app::Frame* Frame6 = nullptr;  // volume or mass of solution
    app::Label* Label7 = nullptr;
    app::TextBox* volum = nullptr;
    app::Frame* Frame7 = nullptr;
    app::OptionButton* Option1 = nullptr;  // L
    app::OptionButton* Option2 = nullptr;  // mL
    app::Label* Label11 = nullptr;
    app::TextBox* mass2 = nullptr;
    app::Frame* Frame8 = nullptr;
    app::OptionButton* Option3 = nullptr;  // kg
    app::OptionButton* Option4 = nullptr;  // g
    app::CommandButton* Command8 = nullptr;
    app::Frame* Frame3 = nullptr;  // molar group
    app::Label* Label8 = nullptr;
    app::TextBox* molarity = nullptr;
    app::Label* Label9 = nullptr;
    app::TextBox* glitro = nullptr;
    app::PaintedPicture* Image11 = nullptr;
    app::CommandButton* Command7 = nullptr;
    app::Frame* Frame5 = nullptr;  // mass group
    app::Label* Label13 = nullptr;
    app::TextBox* wsuw = nullptr;
    app::Label* Label12 = nullptr;
    app::TextBox* molality = nullptr;
    app::Label* Label14 = nullptr;
    app::TextBox* chi = nullptr;
    app::CommandButton* Command4 = nullptr;
    app::Frame* Frame4 = nullptr;  // density
    app::Label* Label15 = nullptr;
    app::Label* Label16 = nullptr;
    app::Label* Label10 = nullptr;
    app::TextBox* density = nullptr;
    app::CheckBox* Check1 = nullptr;
    app::CheckBox* Check2 = nullptr;
    app::Label* Label17 = nullptr;
    app::TextBox* Text2 = nullptr;
    // Stands over the Label17 row while the solute has no density tables.
    app::Label* NoDensityNotice = nullptr;
    // Stands there too while a conversion leaves result boxes empty: the
    // concentration is none a solution can have, or a result cannot be
    // shown. It says why, in the language of the moment.
    app::Label* ConcentrationNotice = nullptr;
    app::CommandButton* Command6 = nullptr;
    app::MultiLineBox* Text20 = nullptr;  // help
  };
  [[nodiscard]] const Controls& controls() const { return c; }

 signals:
  void dilutionReset();
  void mixReset();
  // The user changed the solution (typed, pasted or emptied a box of it,
  // or a Clear button emptied some), and its conversions have run; an
  // edit that leaves every value as it was is none.
  void solutionEdited();
  void solution2Reset();
  void volumeUnitChosen(bool litres);
  void massUnitChosen(bool kilograms);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  class WidgetSheet;
  friend class WidgetSheet;

  void buildFormulaFrame(QWidget* page);
  void buildAmountFrames(QWidget* page);
  void buildConcentrationFrames(QWidget* page);
  void buildDensityFrame(QWidget* page);
  void connectBoxes();

  void Text1_Change();
  void PesoMolare_Change();
  void PesoMolare_KeyUp();
  void concentration_Change(app::TextBox* box);
  void amount_Change(app::TextBox* box);
  // The user changed `box`: the conversions run, and the notice follows.
  void runEdit(Box box);
  void emptySolutionBoxes(bool withDensity);
  void DilutionReset();
  void MixReset();
  void Solution2Reset();
  // False when the tables hold no solution that concentrated.
  bool evaluateDensity(bool fromMolarity);
  void showNoDensityNotice();
  void showConcentrationNotice(Notice notice);

  void Option1_GotFocus();
  void Option2_GotFocus();
  void Option3_GotFocus();
  void Option4_GotFocus();
  void showVolumeUnit(bool litres);
  void showMassUnit(bool kilograms);
  void clearBoxes(std::initializer_list<app::TextBox*> boxes);
  void Command4_Click();
  void Command5_Click();
  void Command6_Click();
  void Command7_Click();
  void Command8_Click();
  void Image11_Click();
  void Text20_Click();

  // A control of the dilution or mixer, or nullptr while it is not there.
  template <typename T>
  T* other(const char* name) const;
  void setOther(const char* name, const QString& text);

  QWidget* m_page;
  app::TabHost& m_program;
  Solution m_solution;
  Controls c;
  bool ConcHelpShown = false;
  // The conversions (or a change of unit) are writing the solution's
  // boxes: those writes withdraw nothing the user gave.
  bool m_converting = false;
  // The box the user just changed: its own change is no write from code.
  const QLineEdit* m_userChange = nullptr;
  struct Converting {
    explicit Converting(ConcentrationTab& tab) : tab(tab), was(tab.m_converting) {
      tab.m_converting = true;
    }
    ~Converting() { tab.m_converting = was; }
    Converting(const Converting&) = delete;
    Converting& operator=(const Converting&) = delete;
    ConcentrationTab& tab;
    bool was;
  };
  // Why the last conversion left result boxes empty.
  Notice m_notice = Notice::none;
  // What each concentration or density box showed last, and its value: a
  // rewrite that keeps the value is no change of the solution.
  struct Shown {
    QString text;
    double value = 0;
  };
  std::array<Shown, 6> m_concentrationShown{};
  [[nodiscard]] Shown& concentrationShown(const app::TextBox* box);
};

}  // namespace ionvestra::concentration
