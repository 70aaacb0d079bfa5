#pragma once
// The formula half of the Balance tab (tab 4 of Form1): the sixteen
// species formula boxes R1..R8 (frame Frame12) and P1..P8 (frame
// Frame13), their molar-mass boxes Rpm(0..7) and Ppm(0..7), and the
// reaction line drawn by the labels CR, R and Rindice (0..15).
//
// Every change of a species box analyses its formula at once and brings
// the slot up to date: atom list, labels on the reaction line, layout,
// molar-mass box and SpeciesMolarMass. The balancing half of the tab
// (coefficients, amounts, pasting a reaction, dialogs) builds on this
// object: it places its own controls in Frame12 and Frame13 and on the
// page, reads the results below, writes coefficients through
// setCoefficient, and hooks the boxes' KeyUp through onSpeciesKeyUp.
//
// Species slot k: 0..7 = R1..R8, 8..15 = P1..P8.

#include <QColor>
#include <QObject>
#include <QString>
#include <array>
#include <functional>

#include "formula/atom_list.h"
#include "formula/reaction_line.h"
#include "ui/controls.h"

namespace ionvestra::formula {

class SpeciesBoxes final : public QObject {
  Q_OBJECT
 public:
  // Builds the controls on the Balance tab's page, the reaction line empty.
  explicit SpeciesBoxes(QWidget* page);

  // One operation for the sixteen change handlers R1_Change..P8_Change.
  void SpeciesBox_Change(int slot);
  // The boxes' KeyUp, after the change of the same keystroke has been
  // handled: runs onSpeciesKeyUp (the amounts' conversion) when set.
  void SpeciesBox_KeyUp(int slot);
  // Lays the whole reaction line out again; runs whenever a CR caption
  // changes. The index is not looked at.
  void CR_Change(int index);

  // Puts `caption` on CR(slot), sized to it; a change re-lays the line.
  void setCoefficient(int slot, const QString& caption);
  // The text colour of CR(slot): red for stale coefficients, blue for
  // balanced ones.
  void setCoefficientColour(int slot, const QColor& colour);

  // The formula box and the molar-mass box of a slot.
  [[nodiscard]] app::TextBox* speciesBox(int slot) const;
  [[nodiscard]] app::TextBox* molarMassBox(int slot) const;

  // The Italian captions of the two frames, put on at start-up when the
  // setting is Italian.
  void ApplyItalianCaptions();

  // Controls, named as their objectNames.
  app::Frame* Frame12 = nullptr;
  app::Frame* Frame13 = nullptr;
  std::array<app::TextBox*, 8> Rbox{};              // "R1".."R8"
  std::array<app::TextBox*, 8> Pbox{};              // "P1".."P8"
  std::array<app::TextBox*, 8> Rpm{};               // "Rpm(0)".."Rpm(7)", locked
  std::array<app::TextBox*, 8> Ppm{};               // "Ppm(0)".."Ppm(7)", locked
  std::array<app::Label*, speciesSlots> CR{};       // coefficient with its separator
  std::array<app::Label*, speciesSlots> R{};        // symbols line, fixed pitch
  std::array<app::Label*, speciesSlots> Rindice{};  // subscripts line, 60 twips lower

  // What the handlers leave for the balancer, by slot (17 entries, the
  // last never written, as the amounts have always indexed them).
  std::array<double, speciesSlots + 1> SpeciesMolarMass{};  // g/mol, 0 for an empty box
  std::array<AtomList, speciesSlots> atomLists{};

  // Set by the balancing half: the KeyUp of the species boxes.
  std::function<void(int slot)> onSpeciesKeyUp;

  // Design places in twips, inside Frame12 / Frame13, for the balancing
  // half to line its amount boxes up with the rows.
  static constexpr int rowTop = 600;   // top of row 0
  static constexpr int rowStep = 330;  // from one row to the next
  static constexpr int rowHeight = 285;
  static constexpr int formulaLeft = 100, formulaWidth = 1500;
  static constexpr int massLeft = 1650, massWidth = 950;
  static constexpr int amountsLeft = 2650;  // first free column
  static constexpr int frameWidth = 4620, frameHeight = 3300;

 private:
  void ShowSpeciesLabels(int k, const QString& symbolLine, const QString& subscriptLine,
                         const QString& formulaText);
  // Sets a caption, sized to it, and keeps the model's width in step.
  void setCaption(app::Label* label, LabelBox& box, const QString& caption);
  void setWidthZero(app::Label* label, LabelBox& box);
  void placeLabels();

  ReactionLine m_line = initialReactionLine();
};

}  // namespace ionvestra::formula
