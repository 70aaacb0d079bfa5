#pragma once
// The live conversions of the Concentration tab. What the user entered
// defines the solution: each box the user fills gives its value, each box
// the user empties withdraws it, and every other box is worked out anew
// from what is given. Pure C++: the boxes are reached through `Sheet`,
// which the tab implements on its widgets and the tests on a table of
// texts, so the order of the writes (each may run a box's change handler)
// is the same in both.

#include <array>
#include <cstdint>
#include <string>

#include "common/text_in_unit.h"

namespace ionvestra::concentration {

// The solution's boxes, named as the tab's controls.
enum class Box { moles, mass, volum, mass2, molarity, glitro, wsuw, molality, chi, density };

// A value the user gave: typed, pasted, dropped... into `box`, at tick
// `at` of Solution::clock (0: nothing given). A value the program wrote is
// never given; emptying the box, or a write over it from outside the
// conversions, withdraws it.
struct Given {
  Box box = Box::moles;
  double value = 0;  // as entered; a volume in L, a solution mass in g
  unsigned at = 0;
  TextInUnit left;  // the box's text as the user left it, in the unit shown then
  [[nodiscard]] bool given() const { return at != 0; }
};

// The solution's quantities; 0 means "not known" and shows as an empty box.
struct Solution {
  double molarMass = 0;     // SoluteMolarMass, g/mol (PesoMolare)
  double moles = 0;         // SoluteMoles, mol (moles)
  double soluteMass = 0;    // SoluteMass, g (mass)
  double volume = 0;        // SolutionVolume, L (volum, shown in L or mL)
  double molarity = 0;      // MolarConc, mol/L (molarity)
  double massConc = 0;      // MassConc, g/L (glitro)
  double moleFraction = 0;  // MoleFraction (chi)
  double wwPercent = 0;     // WwPercent, % (wsuw)
  double density = 0;       // SolutionDensity, g/mL (density)
  double molality = 0;      // MolalConc, mol/kg (molality)
  double solutionMass = 0;  // SolutionMass, g (mass2, shown in kg or g)

  // What the user gave of the three quantities tied by n = M·V (and by
  // the masses and w): the amount of solute (moles or mass), the amount of
  // solution (volume or mass) and the concentration (any of the five
  // kinds). Any two define the rest through the density; when the user
  // gives the third, the newest stays and the oldest gives way.
  unsigned clock = 0;
  Given solute;
  Given amount;
  Given concentration;
  // What the last conversion told, and from what: for each Notice, the
  // sets of givens (of Cause bits) that make it, bit k standing for the
  // set k. A notice stands while one of its sets is all still given.
  std::array<std::uint16_t, 4> noticeCauses{};
  // The density the user typed; when asked, the tables' density comes
  // first where they have one.
  Given densityGiven;
};

// Why result boxes are left empty, told beside the boxes. Of the reasons
// one conversion meets, the later in this list is told.
enum class Notice {
  none,
  beyondRange,     // a result has no value a box can show (1e308 mol/L in g/L)
  noSuchSolution,  // above 100 % w/w, a mole fraction above 1, or beyond the
                   // pure solute: no solution is that concentrated
  negative,        // a concentration or an amount below 0
};

// The givens a notice can come from, as bits of a set of Solution::noticeCauses.
enum Cause : unsigned {
  causeSolute = 1,
  causeAmount = 2,
  causeConcentration = 4,
  causeDensity = 8,
};
// Of what the last conversion told, the notice whose values are still
// given (the later in the list of notices), or none: a Clear button
// changes no box, but withdraws what it empties.
[[nodiscard]] Notice standingNotice(const Solution& s);

// The boxes and services one conversion runs against.
class Sheet {
 public:
  virtual ~Sheet() = default;
  [[nodiscard]] virtual std::string text(Box box) const = 0;
  // Sets a box's text; a text that changes runs that box's change handler.
  virtual void write(Box box, const std::string& text) = 0;
  // The molality that does not exist (w >= 100 or X >= 1).
  virtual void writeUncalculable(Box box) = 0;
  // "Evaluate density" ticked.
  [[nodiscard]] virtual bool evaluateDensity() const = 0;
  // The unit options: volumes typed and shown in L (else mL), solution
  // masses in kg (else g).
  [[nodiscard]] virtual bool volumeInLitres() const = 0;
  [[nodiscard]] virtual bool massInKilograms() const = 0;
  // The density tables at the solution's molarity or % w/w: may set
  // Solution::density and write the density box; leaves both when the
  // solute is not tabled. False when the tables hold no solution that
  // concentrated (beyond the pure solute, above 100 % w/w).
  [[nodiscard]] virtual bool evalDensityM() = 0;
  [[nodiscard]] virtual bool evalDensityW() = 0;
  // A result box is left empty, and why.
  virtual void tell(Notice notice) { (void)notice; }
  // The density box's text back to black, its warnings hidden.
  virtual void densityBlack() = 0;
  // Copies the volume box's (mass box's) text into the dilution's initial
  // box and the mixer's Solution 1 box.
  virtual void mirrorVolume() = 0;
  virtual void mirrorMass() = 0;
};

// The user changed a box of the solution (typed into it, pasted, emptied
// it...): what it now holds is given, or no longer given, and every other
// box is worked out anew from what is given.
void userEdited(Solution& s, Sheet& sheet, Box box);
// A box of the solution was written from outside the conversions (a Clear
// button, the dilution's result, a key-down emptying): what the user gave
// in its quantity is no longer what the screen shows, so it is withdrawn.
void programWrote(Solution& s, Box box);
// Whether a box of the solution shows a number a double cannot hold, past
// the largest ("1e400") or below the smallest normal one ("1e-320"): it
// gives nothing, as an empty box, but stays on the screen and is told as
// out of range.
[[nodiscard]] bool showsNumberPastRange(const Sheet& sheet);
// Nothing is given any more (a new solute).
void forgetGivens(Solution& s);

// The handlers by the boxes' names: each is userEdited of its box.
void molarity_KeyUp(Solution& s, Sheet& sheet);
void glitro_KeyUp(Solution& s, Sheet& sheet);
void wsuw_KeyUp(Solution& s, Sheet& sheet);
void molality_KeyUp(Solution& s, Sheet& sheet);
void chi_KeyUp(Solution& s, Sheet& sheet);
void density_KeyUp(Solution& s, Sheet& sheet);
void moles_KeyUp(Solution& s, Sheet& sheet);
void mass_KeyUp(Solution& s, Sheet& sheet);
void volum_KeyUp(Solution& s, Sheet& sheet);
void mass2_KeyUp(Solution& s, Sheet& sheet);
// KeyDown of a concentration box: without a density the other group
// cannot be linked to this one, so it is emptied.
void concentration_KeyDown(Solution& s, Sheet& sheet, Box box);

// Text of the volume and solution-mass boxes in the unit shown: plain up to
// 1000 L, 2000 mL, 1000 kg or 1000 g.
[[nodiscard]] std::string volumeText(double litres, bool inLitres);
[[nodiscard]] std::string solutionMassText(double grams, bool inKilograms);

// The number a box holds: the readable beginning of its text; nothing
// readable, or a number outside the normal range of a double, counts as 0.
[[nodiscard]] double readValue(const std::string& text);

// The text of the solution's volume (or mass) box in the unit chosen. While
// the user's value stands there it is shown with every digit it needs, so
// that the number shown is the number worked with, and it is what the user
// gave from now on; back in the unit the user typed it in, it is the text
// typed again, and its value. `shown`, the box's text, stays where it
// already reads as that value in that unit.
[[nodiscard]] std::string amountInUnit(Solution& s, Box box, bool litresOrKilograms,
                                       const std::string& shown);

}  // namespace ionvestra::concentration
