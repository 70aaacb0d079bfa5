#pragma once
// Buffer of a weak mono- to tetraprotic acid (or of a weak mono- to
// tetraprotic base, described by its conjugate acid's constants): the pH of a
// composition, the composition for a pH and a total concentration, the
// ionic strength found by a stepped search, activity corrections by the
// Davies equation, the buffer capacity, and the pH after adding a strong
// acid or base. Plain C++: no Qt, no user text, no globals.

#include <array>
#include <optional>

#include "common/davies.h"

namespace ionvestra::buffer {

inline constexpr double waterIonProduct = 1.0e-14;

enum class Error {
  None,
  MissingTotal,                // a pH without a total concentration
  MissingPh,                   // a total concentration without a pH
  MissingEverything,           // neither a composition nor a pH and a total
  NothingToCalculate,          // the givens describe the buffer twice (a composition and a pH)
  MissingConstant,             // Outcome::missingConstant says which (1..4)
  IonicStrengthBelowBuffer,    // the imposed ionic strength is below the buffer's own
  TotalNotPositive,            // a total concentration of 0 or below reached the solver
  StockVolumesZero,            // the two stock volumes add up to nothing
  OneStockVolume,              // one stock volume given without the other
  NegativeVolume,              // a stock or final volume below 0
  NegativeStockConcentration,  // a stock concentration below 0
  NegativeConcentration,       // a final concentration of weak acid or base below 0
  NoWeakAcid,                  // "Add" to a composition without its weak acid
  NoConjugateBase,             // "Add" to a composition without its conjugated base
  NoWeakAcidAtPh,              // "Add" at a pH where the buffer is all conjugated base
  NoConjugateBaseAtPh,         // "Add" at a pH where the buffer is all weak acid
  NegativeConstant,            // a constant in use below 0
  ConstantOutOfRange,          // a constant in use beyond a double's range
  NoSolution,                  // the numbers ran out of range or did not settle
  DaviesNotUsable,             // a negative Davies parameter, with activities in use
  NegativeAddition,            // a negative amount of strong acid or base to add
  PhBelowReach,                // even the weak acid alone gives a higher pH at this total
  PhAboveReach,                // even the conjugated base alone gives a lower pH at this total
  AcidVolumeOutOfRange,        // the weak-acid stock volume has no number (a stock of 1e-320)
  BaseVolumeOutOfRange,        // the same for the conjugated-base stock
  VolumesOutOfRange,           // both stock volumes have no number
  AcidStockTooDilute,          // the weak-acid stock alone needs more than the final volume
  BaseStockTooDilute,          // the conjugated-base stock alone needs more than the final volume
  StocksTooDilute,             // the two stock volumes together exceed the final volume
  ValueOutOfRange,             // Outcome::outOfRange names the value given beyond a double's range
  ResultOutOfRange,            // a result lies beyond the range a double shows right
};

// The values a press computes with, to name the one beyond a double's
// range (above about 1e308, or below its normal range, about 2.2e-308,
// where it has lost digits).
enum class Quantity {
  None,
  Ph,
  Total,
  Acid,
  Base,
  Volume,
  AcidStock,
  BaseStock,
  AcidStockVolume,
  BaseStockVolume,
  Added,
  ImposedIonicStrength,
  Davies,
};

// The ionic-strength searches of one press take at most this many trials
// (each a Newton solve in the composition -> pH direction): a search
// bracketed and refined takes about ten; one that falls back on the
// stepped search (a steep activity model whose crossing cannot be vouched
// for) some hundreds to a few thousand, and at this many a press still
// answers within a few tens of milliseconds. Past it the press says the
// buffer cannot be calculated. Counted, not timed, so that the same input
// gives the same answer on any machine.
inline constexpr int ionicStrengthTrialBudget = 40000;

// What the constants panel describes.
struct Substance {
  std::array<double, 4> ka{};  // 10^-pK of each filled pK box, 0 for an empty one
  int steps = 1;               // monoprotic 1 .. tetraprotic 4
  bool acid = true;            // false: a base, given by its conjugate acid's constants
  int pair = 1;                // the conjugate pair of the buffer, 1..steps
};

struct Activity {
  bool enabled = false;  // "Ionic Strength Enabled"
  DaviesParameters davies{};
  bool imposed = false;     // "Set Ionic Strength to" ticked (honoured even while disabled)
  double imposedValue = 0;  // mol/L; 0 means not imposed
};

struct Request {
  Substance substance;
  Activity activity;
  double pH = 0;         // 0 = not given
  double total = 0;      // C, mol/L
  double acid = 0;       // Ca, mol/L
  double base = 0;       // Cb, mol/L
  double volume = 0;     // V, litres
  double acidStock = 0;  // mol/L of the weak-acid stock, 0 = unknown
  double baseStock = 0;  // mol/L of the conjugated-base stock, 0 = unknown
  // Addition only:
  double added = 0;         // mol/L of strong acid or base added to the final buffer
  bool strongBase = false;  // false: a strong acid is added
};

struct Capacity {
  double beta = 0;   // mol/L per pH unit
  double share = 0;  // beta over its maximum for the pair (1 = 100 %)
};

// What a run found. A run that ends with an error keeps no result, but for
// what its message speaks of: the buffer's own ionic strength beside a set
// one below it (IonicStrengthBelowBuffer), and the composition and
// capacity at a pH where there is nothing to add to (No...AtPh).
struct Outcome {
  Error error = Error::None;
  int missingConstant = 0;
  Quantity outOfRange = Quantity::None;          // with Error::ValueOutOfRange
  std::optional<double> ionicStrength;           // shown only when activities are enabled
  std::optional<double> pH;                      // composition -> pH
  std::optional<double> acid, base;              // pH -> composition, mol/L
  std::optional<double> acidVolume, baseVolume;  // litres
  std::optional<double> newPh;                   // after the addition
  std::optional<Capacity> capacity;
  std::array<double, 4> constantsInUse{};  // K1..K4 as last set
  double hydrogen = 0;                     // the [H+] of the capacity, mol/L
  int trials = 0;                          // of the ionic-strength searches, all told
};

// Two stock solutions mixed: final concentrations and volume (same volume
// unit in and out).
struct Mixture {
  Error error = Error::None;
  Quantity outOfRange = Quantity::None;  // with Error::ValueOutOfRange
  double acid = 0, base = 0, total = 0, volume = 0;
};
[[nodiscard]] Mixture mixStocks(double acidStock, double acidVolume, double baseStock,
                                double baseVolume);

// The "Add" button's first check, on the pH and total as typed.
[[nodiscard]] Error checkBeforeAddition(double pH, double total);

// Which half of the screen gives the buffer, the same for both buttons: a
// pH with its total, or a composition (whose total is that of its
// components); the message when neither, or both, do. A pH beside a
// composition with one component 0 takes that composition as its total.
[[nodiscard]] Error checkHalves(const Request& r);

// "Calculate": checks the request, then runs pH -> composition when a pH
// is given, else composition -> pH, and the capacity.
[[nodiscard]] Outcome calculate(const Request& r);

// "Add": composition from the pH when one is given, then the new pH after
// the addition when both components are present, and the capacity.
[[nodiscard]] Outcome add(const Request& r);

// The Davies coefficient of a singly charged ion, the constants corrected
// with it, and the ionic strength the buffer's species give at [H+] = h.
[[nodiscard]] std::array<double, 4> correctedConstants(const Substance& s, double gamma);
[[nodiscard]] double speciesIonicStrength(const Substance& s, const std::array<double, 4>& k,
                                          double total, double h);

// One search for the ionic strength: the ionic strength found, the Davies
// coefficient at it, the constants corrected with it and the last trial's
// [H+].
struct ScanResult {
  bool ok = false;
  double ionicStrength = 0;
  double gamma = 1;
  std::array<double, 4> k{};
  double h = 0;  // the last trial's [H+]
};

// The stepped search for the ionic strength, whose steps the refined
// search lands on: the press falls back on it where the refined one cannot
// vouch for its answer, and the tests hold the refined one to it. With
// `counterIon` given, each trial solves the charge balance for [H+];
// otherwise [H+] stays at `h`. `trials` counts the press's trials against
// ionicStrengthTrialBudget.
ScanResult steppedIonicStrength(const Substance& s, const DaviesParameters& davies, double total,
                                double h, std::optional<double> counterIon, int& trials);

}  // namespace ionvestra::buffer
