#pragma once
// The live conversions of the Concentration tab: what a key released in
// one of the solution's boxes recomputes, and in which order the linked
// boxes are rewritten. Pure C++: the boxes are reached through `Sheet`,
// which the tab implements on its widgets and the tests on a table of
// texts, so the order of the writes (each may run a box's change handler)
// is the same in both.

#include <string>

namespace ionvestra::concentration {

// The amount of solution the user typed last, in the volume box or the
// mass box (or their copies in the dilution and the mixer).
enum class SolutionAmount { none, volume, mass };

// The solution's quantities; 0 means "not given" and shows as an empty box.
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

  // When the user last typed the amount of solute (moles or mass), a
  // concentration, and the amount of solution (volume or mass): ticks of
  // `typingClock`, 0 for never. Of the three tied by n = M·V (or by the
  // masses and w), typing one recomputes whichever of the other two was
  // typed longer ago and keeps the other. Each key decides the same way,
  // so a value typed key by key ends where the same value pasted does.
  unsigned typingClock = 0;
  unsigned soluteTypedAt = 0;
  unsigned concentrationTypedAt = 0;
  unsigned solutionTypedAt = 0;
  // The amount of solution typed stays when the density changes; the
  // other one follows it (mass = V·d), before anything else is computed
  // from either.
  SolutionAmount solutionAmountTyped = SolutionAmount::none;
};

// Why result boxes are left empty, told beside the boxes. Of the reasons
// one key release meets, the later in this list is told.
enum class Notice {
  none,
  beyondRange,     // a result has no value a box can show (1e308 mol/L in g/L)
  noSuchSolution,  // above 100 % w/w, a mole fraction above 1, or beyond the
                   // pure solute: no solution is that concentrated
};

// The solution's boxes, named as the tab's controls.
enum class Box { moles, mass, volum, mass2, molarity, glitro, wsuw, molality, chi, density };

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
  // The density box's text back to black.
  virtual void densityBlack() = 0;
  // Copies the volume box's (mass box's) text into the dilution's initial
  // box and, unless `dilutionOnly`, the mixer's Solution 1 box.
  virtual void mirrorVolume(bool dilutionOnly) = 0;
  virtual void mirrorMass(bool dilutionOnly) = 0;
  // The user edited the box since its last key release. A key that only
  // moves through a box (the Tab that brings the caret in, an arrow) runs
  // its KeyUp as well, but is no typing for Solution::typingClock.
  [[nodiscard]] virtual bool edited() const { return true; }
};

// KeyUp of the concentration boxes and the density box.
void molarity_KeyUp(Solution& s, Sheet& sheet);
void glitro_KeyUp(Solution& s, Sheet& sheet);
void wsuw_KeyUp(Solution& s, Sheet& sheet);
void molality_KeyUp(Solution& s, Sheet& sheet);
void chi_KeyUp(Solution& s, Sheet& sheet);
void density_KeyUp(Solution& s, Sheet& sheet);
// KeyDown of a concentration box: without a density the other group
// cannot be linked to this one, so it is emptied.
void concentration_KeyDown(Solution& s, Sheet& sheet, Box box);

// The amount of solution was typed elsewhere (the dilution's initial or
// the mixer's Solution 1 boxes): it stamps the solution as the volume and
// mass boxes do.
void solutionAmountTyped(Solution& s, SolutionAmount amount);

// KeyUp of the amount boxes.
void moles_KeyUp(Solution& s, Sheet& sheet);
void mass_KeyUp(Solution& s, Sheet& sheet);
void volum_KeyUp(Solution& s, Sheet& sheet);
void mass2_KeyUp(Solution& s, Sheet& sheet);

// Text of the volume and solution-mass boxes in the unit shown: plain up to
// 1000 L, 2000 mL, 1000 kg or 1000 g.
[[nodiscard]] std::string volumeText(double litres, bool inLitres);
[[nodiscard]] std::string solutionMassText(double grams, bool inKilograms);

// The number a box holds: the readable beginning of its text; nothing
// readable, or a number beyond the range of a double, counts as 0.
[[nodiscard]] double readValue(const std::string& text);

}  // namespace ionvestra::concentration
