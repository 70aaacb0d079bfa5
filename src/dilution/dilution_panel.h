#pragma once
// The Concentration tab's dilution (frame Frame9) and mixer (frame
// Frame15), on tab 5 of Form3, below the solution of ConcentrationTab.
//
// The solution's own variables belong to the tab above. It hands them over
// with linkSolution(); until it does, the panel reads the solution from its
// boxes by name (PesoMolare, molarity, wsuw, density, volum, mass2). The
// panel keeps itself in step with those boxes: a change of the molar mass,
// a concentration or the density resets the dilution and the mix, and the
// volume and mass boxes are mirrored into Text4/Text10 and Text3/Text11.

#include <QObject>
#include <QString>
#include <functional>
#include <initializer_list>
#include <optional>

#include "common/bilingual.h"
#include "common/text_in_unit.h"
#include "density/density.h"
#include "dilution/dilution.h"
#include "dilution/dilution_screen.h"
#include "dilution/mixer.h"
#include "ui/controls.h"

class QWidget;

namespace ionvestra::app {
class TabHost;
}
namespace ionvestra::concentration {
class ConcentrationTab;
}

namespace ionvestra::dilution {

class DilutionPanel final : public QObject {
  Q_OBJECT
 public:
  DilutionPanel(QWidget* page, app::TabHost& program);

  // Run once by the window's set-up, after the tab above and the density
  // picker's: links the panel to the solution's boxes.
  void Form_Load();
  // The Italian captions, put up once when the settings say Italian.
  void ApplyItalianCaptions();

  // The solution's variables as the tab above keeps them. `read` gives the
  // molar mass, molarity, % w/w, density, volume (L) and mass (g); `write`
  // takes back the volume, mass, solute moles and solute mass;
  // `amountTyped`, when set, takes the solution's volume (true) or mass
  // (false) that the user typed here, as typed into the solution's own box.
  struct SolutionLink {
    std::function<Solution()> read;
    std::function<void(const Solution&)> write;
    std::function<void(bool volume, const QString& text)> amountTyped = {};
  };
  void linkSolution(SolutionLink link) { m_link = std::move(link); }

  // A given of the dilution changed (the solution above, "Evaluate
  // density", a box of the dilution): the results of the last Calculate
  // leave their boxes, which show again what they showed before it.
  // `withAbove`: the solution's boxes above too, unless the solution's own
  // conversions rewrote them.
  void withdrawResults(bool withAbove);

  // The resets of the dilution, the mix and the mixer's Solution 2.
  void DilutionReset();
  void MixReset();
  void Solution2Reset();

  // The unit options of the tab above were changed: the final volume (or
  // mass) and the mixer's Solution 2 and mix volume (or mass) are shown
  // again in the new unit.
  void VolumeUnitChosen(bool litres);
  void MassUnitChosen(bool kilograms);

  // Dilution.
  void Command1_Click();   // Calculate
  void Command3_Click();   // Clear the whole dilution
  void Command9_Click();   // Clear the final concentration
  void Command10_Click();  // Clear the final volume and mass
  void Command11_Click();  // Clear the water added
  void Combo1_Click();
  void Text3_KeyUp();
  void Text4_KeyUp();
  void Text5_KeyUp();
  void Text6_KeyUp();
  void Text7_KeyUp();
  void Text8_KeyUp();
  void Text9_KeyUp();
  int Text9_KeyPress(int code);
  void Text9_Click();
  // Mixer.
  void Combo2_Click();
  void Combo3_Click();
  void Text10_KeyUp();
  void Text11_KeyUp();
  void Text12_KeyUp();
  void Text13_KeyUp();
  void Text14_KeyUp();
  void Text15_KeyUp();
  int MixerKeyPress(int code, bool massBox);

  // The dilution's and mixer's variables, as the handlers left them.
  [[nodiscard]] const Dilution& dilution() const { return m_dil; }
  [[nodiscard]] const MixSolution& solution2() const { return m_mix2; }
  [[nodiscard]] const MixSolution& mix() const { return m_mix; }

  struct Controls {
    app::Frame* Frame9 = nullptr;
    app::Frame* Frame10 = nullptr;
    app::Label* Label19 = nullptr;
    app::TextBox* Text4 = nullptr;  // initial volume (the solution's)
    app::Label* Label18 = nullptr;
    app::TextBox* Text3 = nullptr;  // initial mass (the solution's)
    app::Frame* Frame14 = nullptr;
    app::TextBox* Text8 = nullptr;  // water added, g
    app::Label* Label23 = nullptr;
    app::CommandButton* Command11 = nullptr;
    app::Frame* Frame12 = nullptr;
    app::Label* Label20 = nullptr;
    app::TextBox* Text5 = nullptr;  // final volume
    app::Label* Label21 = nullptr;
    app::TextBox* Text6 = nullptr;  // final mass
    app::CommandButton* Command10 = nullptr;
    app::Frame* Frame13 = nullptr;
    app::Label* Label24 = nullptr;
    app::TextBox* Text9 = nullptr;  // final concentration in Combo1's kind
    app::ListBox* Combo1 = nullptr;
    app::CommandButton* Command9 = nullptr;
    app::Frame* Frame11 = nullptr;
    app::TextBox* Text7 = nullptr;  // final density
    app::Label* Label22 = nullptr;
    app::CommandButton* Command1 = nullptr;
    app::CommandButton* Command3 = nullptr;

    app::Frame* Frame15 = nullptr;
    app::Frame* Frame16 = nullptr;
    app::Label* Label27 = nullptr;
    app::TextBox* Text10 = nullptr;  // Solution 1 volume
    app::Label* Label28 = nullptr;
    app::TextBox* Text11 = nullptr;  // Solution 1 mass
    app::Label* Label25 = nullptr;
    app::Frame* Frame17 = nullptr;
    app::Label* Label32 = nullptr;
    app::TextBox* Text15 = nullptr;  // Solution 2 concentration
    app::ListBox* Combo2 = nullptr;
    app::Label* Label30 = nullptr;
    app::TextBox* Text13 = nullptr;  // Solution 2 volume
    app::Label* Label29 = nullptr;
    app::TextBox* Text12 = nullptr;  // Solution 2 mass
    app::Label* Label31 = nullptr;
    app::TextBox* Text14 = nullptr;  // Solution 2 density
    app::Label* Label26 = nullptr;
    app::Frame* Frame18 = nullptr;
    app::Label* Label33 = nullptr;
    app::TextBox* Text16 = nullptr;  // mix concentration
    app::ListBox* Combo3 = nullptr;
    app::Label* Label35 = nullptr;
    app::TextBox* Text18 = nullptr;  // mix volume
    app::Label* Label34 = nullptr;
    app::TextBox* Text17 = nullptr;  // mix mass
    app::Label* Label36 = nullptr;
    app::TextBox* Text19 = nullptr;  // mix density
    // In the frames' title rows while a concentration shows no number.
    app::Label* DilutionNotice = nullptr;
    app::Label* MixerNotice = nullptr;
  };

 private:
  enum class DensityTarget { Dilution, Solution2, Mix };

  void buildDilution(QWidget* page);
  void buildMixer(QWidget* page);
  void connectSolutionBoxes();
  void linkConcentrationTab(concentration::ConcentrationTab& tab);

  // The solution of the tab above, and back.
  [[nodiscard]] Solution readSolution() const;
  void writeSolution(const Solution& s);
  bool solutionTyped(bool volume, const app::TextBox* box);
  void onUserEdit(app::TextBox* box, void (DilutionPanel::*handler)(),
                  bool (DilutionPanel::*entered)(const app::TextBox*) = nullptr,
                  std::function<int(int)> ownKeys = {});
  int keyAccepted(int code);
  bool Text9_Entered(const app::TextBox* box);
  bool MixerEntered(const app::TextBox* box);
  [[nodiscard]] QLineEdit* solutionBox(const char* name) const;
  [[nodiscard]] bool volumeInLitres() const;
  [[nodiscard]] bool massInKilograms() const;
  [[nodiscard]] bool evaluateDensity() const;
  [[nodiscard]] DensityLookup densityLookup(DensityTarget target);
  [[nodiscard]] const density::DensityGrids& grids();

  // Box texts.
  [[nodiscard]] QString volumeText(double litres) const;
  [[nodiscard]] QString massText(double grams) const;
  [[nodiscard]] static QString volumeText(double litres, bool inLitres);
  [[nodiscard]] static QString massText(double grams, bool inKilograms);
  [[nodiscard]] static QString concentrationText(Kind kind, const Concentrations& c,
                                                 double pureMolarity);
  // A volume (or mass) box's text in a unit: the text the user typed,
  // where it still gives the value stored and the unit is the one it was
  // typed in; else the value in that unit.
  // Every volume (or mass) box of the dilution and the mixer shows its
  // stored value again in a unit; an empty box stays empty.
  void showAmountsInUnit(bool volumes, bool firstUnit);
  [[nodiscard]] static QString amountText(const TextInUnit& typed, double stored, bool volume,
                                          bool firstUnit);
  void showKind(app::TextBox* box, Kind kind, const Concentrations& c);
  // The pure solute's molarity while the density tables are used and know
  // it; infinity otherwise.
  [[nodiscard]] double pureMolarity();
  // What Calculate checks beyond the quantities, as the boxes stand.
  [[nodiscard]] Limits dilutionLimits();
  // Why the dilution's or the mixer's concentrations show no number, or
  // why Calculate will show none.
  void showDilutionNotice();
  void showMixerNotice();
  // A box of Solution 2 shows a number a double cannot hold.
  [[nodiscard]] bool solution2PastRange() const;
  void showNotice(app::Label* notice, Unshown why,
                  NoSolution reason = NoSolution::tooConcentrated);
  void showNoticeText(app::Label* notice, const Bilingual& text);
  // Solution 2's concentration was given as a number: 0 is water.
  [[nodiscard]] bool solution2Given() const;
  void writeVolum(const QString& text);
  void writeMass2(const QString& text);
  void writeSoluteAmounts(const Solution& s);
  [[nodiscard]] static QString soluteAmountText(double value, double upperBound);
  void clearBoxes(std::initializer_list<ScreenBox> boxes);
  void showMixStep(MixStep step, const MixOutcome& out);
  // Solution 2's other kinds and its density worked out again from what
  // the user gave (its concentration in the kind of its typing, its
  // density typed), so that every order of typing them ends the same.
  void deriveSolution2();
  // Solution 2's concentration box in the kind its list shows now: the
  // text typed in the kind it was typed in, else the value in that kind.
  void showSolution2Conc();
  // The mix worked out again from both solutions as they stand (Solution
  // 1 changed, or Solution 2), or taken away where one of them is missing.
  void remix();
  // Withdraws the mix and Solution 2's amount it found, then runs step A
  // from the volume of Solution 2 typed, or step B from its mass, where
  // their inputs are all given.
  void runMixSteps(bool fallback);
  class PanelSheet;
  friend class PanelSheet;
  void message(const Bilingual& text);

  QWidget* m_page;
  app::TabHost& m_program;
  SolutionLink m_link;
  Dilution m_dil;
  MixSolution m_mix2;
  MixSolution m_mix;
  std::optional<density::DensityGrids> m_grids;
  // What the last Calculate wrote, and the givens it read: put back when a
  // given changes.
  ResultScreen m_results;
  Dilution m_dilBefore;
  Solution m_solutionBefore;
  // The final volume and mass and Solution 2's volume and mass as the user
  // left them, in the unit shown then.
  TextInUnit m_typedText5, m_typedText6, m_typedText12, m_typedText13;
  // Solution 2's concentration and density as the user gave them: the
  // kind the list showed at the typing, the value and the text; the
  // density typed, 0 where none stands.
  Kind m_solution2Kind = Kind::Molarity;
  double m_solution2Value = 0;
  QString m_solution2Text;
  double m_density2Typed = 0;
  QString m_density2Text;
  // Solution 2's volume was typed last (else its mass): the other follows.
  bool m_solution2VolumeTyped = true;
  // The last mix met a result past the range: its boxes are empty.
  bool m_mixOverflow = false;
  // The last mix was none a solution can be, and why: its boxes are empty.
  NoSolution m_mixRefused = NoSolution::none;
  // The final concentration (Solution 2's) typed is a number a double
  // cannot hold: it gives nothing, in no kind, and is told.
  bool m_finalConcPastRange = false;
  bool m_solution2ConcPastRange = false;
  // The key filter let the key just pressed in: the edit it makes is typing.
  bool m_keyAccepted = false;
  // A change refused is being undone.
  bool m_refusing = false;

 public:
  Controls c;
};

}  // namespace ionvestra::dilution
