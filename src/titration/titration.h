#pragma once
// Titration of a mono- to tetraprotic acid by a monoprotic base, or of
// such a base by the acid: equivalence volumes, the pH at the start, at
// each equivalence point and at the final point, and the 100 points of
// the curve. One model serves every case: the acid H4A with absent steps
// at 1e-50 (a strong monoprotic acid at 1e50), the base with Kb (1e50 when
// strong) and water, so the charge balance is one polynomial of degree 7
// in [H+].

#include <array>
#include <limits>

namespace ionvestra::titration {

enum class Analyte { Acid, Base };

// In the order Calculate checks them; the first failing one is reported.
enum class Error {
  None,
  ConcentrationNotPositive,  // either concentration (or an empty box)
  ConcentrationTooLarge,     // either concentration beyond a double's range
  // Either concentration below a double's normal range (1e-310), or NaN
  // for a typed one too small for a double at all (1e-400): refused as a
  // constant of that size is.
  ConcentrationOutOfRange,
  VolumeNotPositive,         // the analyte's volume
  VolumeTooLarge,            // beyond a double's range
  // Below a double's normal range in litres (about 2.2e-305 mL; 7e-321 mL
  // was computed as 4.94e-324 L, its equivalence volumes with it), or NaN
  // for a typed one too small for a double at all: refused as a
  // concentration of that size is.
  VolumeOutOfRange,
  DiproticConstantsMissing,  // Ka1 or Ka2 not given
  TriproticConstantsMissing,
  TetraproticConstantsMissing,
  // A constant in use that is negative (only pasted text holds one) or
  // beyond a double's range: refused, never computed with or taken as
  // "not given" (strong).
  NegativeConstant,
  ConstantOutOfRange,
  // A titrant volume leaves a double's normal range, in litres or in the
  // millilitres shown (concentrations so far apart that the final volume
  // is 1e603 mL, or 0). Worked out as ratios before products, every volume
  // a double holds is computed (1e308 mol/L by 1e308 mol/L: 1 L).
  TitrantVolumeOutOfRange,
  // A point's charge balance gave no usable [H+]: no pH and no curve.
  NoSolution,
  // A point's [H+] or [OH-] past the largest double even in larger units
  // (see beyondRangeUnit), which only a pH no box holds would need: no
  // pH and no curve, and the message names a result out of range.
  ResultOutOfRange,
  // The curve's volumes do not exist in single precision, as it is drawn:
  // the key points stand, the curve is not drawn. Its first step, a
  // hundredth of the final volume, is below a float's normal range in
  // litres, or its last point, 0.99 of it, beyond a float in mL; so the
  // final volume shown lies outside curveFinalVolumeMl.
  CurveOutOfRange,
};

inline constexpr double waterIonProduct = 1.0e-14;
inline constexpr double strongConstant = 1.0e50;   // a strong base, or a strong monoprotic acid
inline constexpr double absentConstant = 1.0e-50;  // an acid step beyond the acid's type
inline constexpr double startValue = 10.0;         // first [H+] of the descent, mol/L
inline constexpr double stopStep = 1.0e-20;        // smallest step that goes on, mol/L
inline constexpr int curvePoints = 100;

// The final volumes of Titrant, mL, whose curve can be drawn: from a
// hundred normal floats of litres (1.1755e-33 mL) to the largest float
// over 0.99 (3.437e38 mL). The curve's message names them rounded inward
// to what it shows, so a final volume it refuses lies outside the range
// named.
inline constexpr double curveSmallestFinalMl = 1.1754943508222875e-38 * 100 * 1000;
inline constexpr double curveLargestFinalMl = 3.4028234663852886e38 / 0.99;

struct Input {
  Analyte analyte = Analyte::Acid;
  int protons = 1;               // n, the acid's type: 1..4
  double volume = 0;             // analyte volume, L
  double acidConcentration = 0;  // Ca0, mol/L
  double baseConcentration = 0;  // Cb0, mol/L
  double kb = 0;                 // 0 = not given: strong
  std::array<double, 4> ka{};    // Ka1..Ka4; 0 = not given
  // Negative, or outOfRangeConstant, as constantFromRow reads a row: refused.
};

// The constants as the points are solved with, after the conventions.
struct Constants {
  double kb = 0;
  std::array<double, 4> ka{};
};

struct PointSolution {
  double hydrogen = 0;  // x = [H+], mol/L
  // The pH: below a double's normal range [H+] has lost digits, and the
  // pH comes from [OH-] instead. NaN where not ok.
  double pH = std::numeric_limits<double>::quiet_NaN();
  double value = 0;     // f(x) at the last iterate
  int rounds = 0;
  bool ok = false;  // x positive and finite, the walk not cut by its cap
  // Not ok because [H+] or [OH-] lies past the largest double: the values
  // are fine, the result cannot be held.
  bool beyondRange = false;
};

// The charge balance of acid (total ca, Ka1..Ka4) and base (total cb, kb)
// in water, solved for [H+] by Newton's method from above the root.
[[nodiscard]] PointSolution SolveTitrationPoint(double ca, double cb, double kb, double ka1,
                                                double ka2, double ka3, double ka4);

// The curve as stored: element 0 unused, 1..100 the points. Single
// precision, as the drawing takes them.
struct Curve {
  std::array<float, curvePoints + 1> pH{};
  std::array<float, curvePoints + 1> volume{};  // titrant added, L
  int points = 0;                               // points solved: 100, or 0 when a point failed
};

struct Result {
  Error error = Error::None;
  int protons = 1;
  Constants constants;
  // Titrant volumes in mL of the key points: [0] the start (0), [1..n]
  // the equivalence points, [5] the final point; the rest unused.
  std::array<double, 6> volumeMl{};
  // pH of the same key points; a point not reached is NaN.
  std::array<double, 6> pH{};
  double finalVolume = 0;  // Vfin, L
  Curve curve;
  // None, or CurveOutOfRange with the curve left empty: the key points
  // and `error` are unaffected.
  Error curveError = Error::None;
};

// The whole calculation: checks, equivalence volumes, key points, curve.
// `withCurve` false leaves the curve empty.
[[nodiscard]] Result calculate(const Input& in, bool withCurve = true);

// The concentrations at a titrant volume vt (L): {acid, base}, mol/L.
struct Concentrations {
  double acid = 0;
  double base = 0;
};
[[nodiscard]] Concentrations diluted(const Input& in, double vt);

}  // namespace ionvestra::titration
