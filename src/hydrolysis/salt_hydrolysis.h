#pragma once
// pH and species of a salt solution. Every salt is put into one model: the
// acid side a tetraprotic acid H4A at the salt concentration C, the base
// side a base BOH whose cation total is z*C, and water. A strong partner
// gets the constant 1e50 and a step the acid does not have 1e-50, so one
// charge-balance polynomial of degree 7 in [H+] serves every salt type and
// anion, ampholytes included.

#include <array>
#include <string_view>

namespace ionvestra::hydrolysis {

enum class SaltType { StrongAcidWeakBase, WeakAcidStrongBase, WeakAcidWeakBase };

// The anion options, in the order Calculate tests them. None happens only
// after a click on one of the two pictures that deselect options.
enum class Anion { None, A, A2, HA, A3, HA2, H2A, A4, HA3, H2A2, H3A };

struct AnionInfo {
  int constants = 0;  // acid steps of the parent acid: charge plus hydrogens
  int charge = 0;     // cations per formula unit: cation total = charge * C
};
[[nodiscard]] constexpr AnionInfo anionInfo(Anion a) {
  switch (a) {
    case Anion::None:
      return {0, 0};
    case Anion::A:
      return {1, 1};
    case Anion::A2:
      return {2, 2};
    case Anion::HA:
      return {2, 1};
    case Anion::A3:
      return {3, 3};
    case Anion::HA2:
      return {3, 2};
    case Anion::H2A:
      return {3, 1};
    case Anion::A4:
      return {4, 4};
    case Anion::HA3:
      return {4, 3};
    case Anion::H2A2:
      return {4, 2};
    case Anion::H3A:
      return {4, 1};
  }
  return {};
}

// Checks fail first to last in this order: concentration, then the base
// constant, then the acid constants. Some texts differ between anions of
// the same count only in wording, hence the separate codes.
enum class Error {
  None,
  ConcentrationNotPositive,
  ConcentrationTooLarge,    // beyond the range of a double
  // Below a double's normal range, or too small for a double at all
  // (1e-400): refused as a constant of that size is.
  ConcentrationOutOfRange,
  AcidHydrolysisKbMissing,  // strong acid / weak base, Kb not given
  WeakBaseKbMissing,
  WeakBaseKbMissingHA,  // the same check in the HA- block
  MonoproticKaMissing,
  DiproticKaMissing,
  TriproticKaMissing,     // A3-, H2A-
  TriproticKaMissingHA2,  // HA2-
  TetraproticKaMissing,
  // A constant the salt uses that is negative or beyond a double's range.
  NegativeConstant,
  ConstantOutOfRange,
  // The charge balance's walk found no root (values beyond a double's
  // range, as at 1e50 mol/L): no start value is shown as a result.
  NoSolution,
  // [H+] or [OH-] past the largest double: the values are fine, the
  // result cannot be held.
  ResultOutOfRange,
};

constexpr double waterIonProduct = 1.0e-14;
constexpr double strongConstant = 1.0e50;   // a strong partner
constexpr double absentConstant = 1.0e-50;  // an acid step that does not exist
constexpr double startValue = 10.0;         // first [H+] of the descent, mol/L
constexpr double stopStep = 1.0e-20;        // smallest step that goes on, mol/L
constexpr double displayFloor = 1.0e-40;    // species below it show "~ 0", mol/L

struct Input {
  SaltType salt = SaltType::StrongAcidWeakBase;
  Anion anion = Anion::A;
  double concentration = 0;    // mol/L
  double kb = 0;               // 0 = not given
  std::array<double, 4> ka{};  // Ka1..Ka4, 0 = not given
};

struct Result {
  Error error = Error::None;
  double hydrogen = 0;  // [H+], mol/L
  // Its base-10 logarithm: below a double's normal range (an excess of
  // base beyond about 4e293 mol/L) [H+] has lost digits, and its box
  // shows these instead.
  double hydrogenLog10 = 0;
  double pH = 0;  // not finite when [H+] is not positive
  // Acid species by the protons lost: [H4A], [H3A-], ..., [A4-], mol/L,
  // and each as a share of C.
  std::array<double, 5> acid{};
  std::array<double, 5> acidShare{};
  double baseNeutral = 0;  // [BOH], mol/L
  double cation = 0;       // [B+], mol/L
  // Shares of the cation total; not finite when no anion set that total.
  double baseNeutralShare = 0;
  double cationShare = 0;
  int steps = 0;  // Newton steps taken
  // False when an amount lies past the largest double (the cation total
  // 4·C of A4- at 5e307 mol/L): its box is left empty, with a message.
  bool held = true;
};

[[nodiscard]] Result solve(const Input& in);

// A constant as Calculate reads its row: the mantissa text & "e" & the
// power of ten read as a number (constantFromRow): 0 when not given,
// negative or outOfRangeConstant for a constant the checks refuse.
// A pK beyond a double's range beside an empty mantissa is out of range.
[[nodiscard]] double readConstant(std::string_view mantissa, std::string_view power,
                                  std::string_view pK = {});

// The salt concentration: mantissa text & "e" & power text, mol/L; infinity
// when beyond the range of a double, which the checks refuse as too large;
// NaN below its normal range (1e-310, or 1e-400 that reads as 0), which
// they refuse as out of range.
[[nodiscard]] double readConcentration(std::string_view mantissa, std::string_view power);

}  // namespace ionvestra::hydrolysis
