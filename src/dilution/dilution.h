#pragma once
// The Concentration tab's dilution: any two of the initial volume, final
// volume, final mass, final concentration and water added give the rest.
// Pure C++: values in, values out; the panel reads and writes the boxes.

#include <array>
#include <functional>
#include <limits>
#include <optional>

#include "common/number_text.h"

namespace ionvestra::dilution {

// Molar mass of the solvent, water, in every mole-fraction relation.
inline constexpr double waterMolarMass = 18.0152;  // g/mol

// The five kinds of a concentration, in the order of the kind lists.
enum class Kind { Molarity = 0, MassConc = 1, WwPercent = 2, Molality = 3, MoleFraction = 4 };
inline constexpr int kindCount = 5;
[[nodiscard]] constexpr Kind kindAt(int listIndex) {
  return listIndex >= 0 && listIndex < kindCount ? static_cast<Kind>(listIndex) : Kind::Molarity;
}

// One concentration held in all five kinds at once; 0 = not given.
struct Concentrations {
  double molar = 0;         // mol/L
  double massConc = 0;      // g/L
  double wwPercent = 0;     // % w/w
  double molal = 0;         // mol/kg
  double moleFraction = 0;  // none
  [[nodiscard]] double of(Kind k) const;
  double& of(Kind k);
};

// The solution of the tab above (the one diluted, and Solution 1 of the
// mixer). 0 = not given.
struct Solution {
  double molarMass = 0;    // g/mol
  double molarConc = 0;    // mol/L
  double wwPercent = 0;    // %
  double density = 0;      // g/mL
  double volume = 0;       // L
  double mass = 0;         // g, of the solution
  double soluteMass = 0;   // g
  double soluteMoles = 0;  // mol
  double moleFraction = 0;  // none; the one the user gave above, if any
};

// The dilution's own quantities. 0 = not given.
struct Dilution {
  double density = 0;     // g/mL, of the final solution
  double volume = 0;      // L, final
  double mass = 0;        // g, final
  Concentrations conc;    // final
  double waterAdded = 0;  // g
};

// A density found in the density tables for a solute at a concentration;
// 0 when that concentration has none (above 100 % w/w or beyond the pure
// solute; none or a negative one of a tabled solute); nothing when the
// solute is not tabled.
enum class DensityFrom { Molarity, WwPercent };
using DensityLookup = std::function<std::optional<double>(DensityFrom, double value)>;

// Applies what `lookup` (may be empty) answers for `value` to `density`: a
// found density is taken; a concentration without one puts the density
// back to 1, as the solution's own does, so no density is left over from
// an earlier key; no answer leaves it as it is.
enum class DensityAnswer { None, Evaluated, FellBack };
DensityAnswer applyDensityLookup(const DensityLookup& lookup, DensityFrom from, double value,
                                 double& density);

enum class Error {
  None,
  NoMolarMass,      // no solute named above
  NoConcentration,  // the solution above has neither molarity nor % w/w
  NoDensity,        // the solution above has density 0
  NeedTwoValues,    // fewer than two usable quantities given
  Undefined,        // the values given lead to a division by zero
  NoSuchSolution,   // a concentration given (of the solution above, or the
                    // final one) is none a solution has
  BeyondRange,      // a value given, or a result, lies outside the range of
                    // a double (past the largest, or below the normal range)
  NoSuchResult,     // the values given make a final solution none can be
                    // (noSuchComposition), or an initial or final one of
                    // no mass; said as NoSuchSolution is
  NegativeGiven,    // a value given is one no solution has: below 0
                    // (Outcome::negative says which)
  NoCase,           // the values given, two or more, take part in no
                    // calculation together (the final volume with the
                    // water added; three of the initial volume, final
                    // volume, final concentration and water added)
};

// A value given that no solution has, because it is below 0, by the
// quantity it gives: of the solution above (the dilution's initial one,
// the mixer's Solution 1), the dilution's final one, or the mixer's
// Solution 2. The water added is no such value: taking water away is.
enum class Negative {
  none,
  initialVolume,
  initialMass,
  initialDensity,
  initialConcentration,  // its molarity, % w/w or mole fraction
  finalVolume,
  finalMass,
  finalDensity,
  finalConcentration,  // in any kind
  solution2Volume,
  solution2Mass,
  solution2Density,
  solution2Concentration,
};

// The first value below 0 among those the dilution reads: the volume and
// mass before the density, the density before the concentration (one
// worked out at a negative density is negative too); Negative::none
// where every one can be.
[[nodiscard]] Negative negativeGiven(const Solution& s, const Dilution& d);
// The same of the solution above alone (the mixer's Solution 1).
[[nodiscard]] Negative negativeSolution(const Solution& s);
// Whether a concentration held in all five kinds was given below 0 (the
// kinds derived from it then follow its sign or have no value).
[[nodiscard]] bool negativeConcentration(const Concentrations& c);

// Why the values given ask for a solution that cannot be, as the
// dilution's and the mixer's refusals tell it.
enum class NoSolution {
  none,
  tooConcentrated,       // above 100 % w/w, or beyond the pure solute
  raisedByAddingWater,   // a final concentration above the initial one, water added
  loweredByTakingWater,  // a final concentration below the initial one, water taken away
  waterTakenBeyond,      // more water taken away than the solution holds
  waterBeyondFinalMass,  // water added as heavy as the final solution, or heavier
  keptWithWater,         // the initial concentration again, with water added or taken away
  noAmount,              // a mix of no mass or volume, or less
  soluteTakenBeyond,     // a mix of less than no solute: more taken away than there was
};

// What the checks know beyond the quantities: the pure solute's molarity
// where the density tables know it, and whether a box of the dilution
// shows a number a double cannot hold (which gives no quantity).
struct Limits {
  double pureMolarity = std::numeric_limits<double>::infinity();
  bool typedPastRange = false;
};

// What Calculate writes, in order, besides the final density.
enum class Shown { Volum, Mass2, FinalVolume, FinalMass, Water, FinalConc };

struct Outcome {
  Error error = Error::None;
  int caseRun = 0;                // 1..8, 0 when the values match no case
  bool densityFallback = false;   // the final density was 0, or has none, and became 1
  bool densityEvaluated = false;  // the lookup gave a final density
  NoSolution why = NoSolution::none;  // of NoSuchSolution and NoSuchResult
  Negative negative = Negative::none;  // of NegativeGiven
  std::array<Shown, 4> shown{};
  int shownCount = 0;
};

// A solution no solute can make: more solute than solution (above 100 %
// w/w: lighter than its own solute, or more water taken away than it
// held), or more solute in a litre than the pure solute has. A solution
// of no mass, or less, with solute in it is none either. A negative
// amount of solute, from a negative value typed, is no composition to
// judge and is left to show as it comes. Masses in g, molarity in mol/L.
[[nodiscard]] bool noSuchComposition(double soluteMass, double solutionMass, double molarity,
                                     double pureMolarity = std::numeric_limits<double>::infinity());

// The checks, first failing first: the four of the dilution, with a value
// below 0 refused after the molar mass and before any other, a
// concentration no solution has refused before they look for one, and a
// value past the range before they count the values.
[[nodiscard]] Error checkDilution(const Solution& s, const Dilution& d, const Limits& limits = {});

// Checks, then runs the one case the given quantities form. On success the
// computed quantities are stored in `s` and `d`; on an error nothing is
// changed. A value given below 0 (the water added aside: taking water
// away is a value a solution can have) is refused before anything is
// worked out (NegativeGiven); values that match no case are refused too
// (NoCase). A case whose final solution is none a solute can make is
// refused whole (NoSuchResult), as is one whose initial or final solution
// has no mass or volume, or less. `lookup` may be empty (density not
// evaluated).
[[nodiscard]] Outcome calculateDilution(Solution& s, Dilution& d, const DensityLookup& lookup,
                                        const Limits& limits = {});

// Would Calculate refuse these values for the final solution they make,
// and why? Tells it beside the boxes before the click, as a final
// concentration typed is told; NoSolution::none where it would not.
[[nodiscard]] NoSolution givesNoSuchResult(const Solution& s, const Dilution& d,
                                           const DensityLookup& lookup, const Limits& limits = {});

// The other four kinds from the one typed (the dilution's final
// concentration box and the mixer's Solution 2 box share this): stores
// `value` in `kind`; with no molar mass stops there; a 0 zeroes the other
// kinds and is looked up too. A density of 0 becomes 1 first
// (`densityFallback`, also set when the lookup falls back). `lookup` (may
// be empty) runs between the kinds derived without and with density.
struct EntryOutcome {
  bool densityFallback = false;
  bool densityEvaluated = false;
};
EntryOutcome convertEntry(Kind kind, double value, double molarMass, double& density,
                          Concentrations& c, const DensityLookup& lookup);

// The kinds derived again after a typed final density, by the kind shown.
void redoFromDensity(Kind shownKind, double molarMass, double density, Concentrations& c);

// The pattern and bound with which a concentration kind is shown; the %
// w/w is always "0.0###". Molality shows "uncalc." at w >= 100, and where
// it came out below 0 (a concentration that overflowed, whose % w/w could
// not be told); a mole fraction below 0 shows as no value.
[[nodiscard]] const char* concentrationPattern(Kind kind, double value);

// Why a given concentration shows no number in a kind: none; a value out
// of the range a box can show; or a concentration no solution has (above
// 100 % w/w, a mole fraction above 1, or a molarity above `pureMolarity`,
// the pure solute's where the density tables know it), which shows no
// number in any kind.
enum class Unshown { none, beyondRange, noSuchSolution };
[[nodiscard]] Unshown unshown(Kind kind, const Concentrations& c,
                              double pureMolarity = std::numeric_limits<double>::infinity());
[[nodiscard]] bool molalityUncalculable(Kind kind, const Concentrations& c);
// The solution above, by the concentration it was given: none a solution
// has (above 100 % w/w, by its own % w/w or its molarity at its density;
// a mole fraction above 1; beyond the pure solute)?
[[nodiscard]] bool noSuchSolution(const Solution& s,
                                  double pureMolarity = std::numeric_limits<double>::infinity());
[[nodiscard]] bool fractionMissing(Kind kind, const Concentrations& c);

}  // namespace ionvestra::dilution
