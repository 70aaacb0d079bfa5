#pragma once
// Molar solubility S and pH of the saturated solution of a sparingly
// soluble salt MpAq from its Ksp. The anion is the base of a weak acid
// (A-, A2-, A3-) or hydroxide. Options: the anion's hydrolysis (which sets
// [H+] and raises S through the side-reaction coefficient), an imposed pH,
// and activity effects by the Davies equation at an imposed or a
// self-consistent ionic strength.

#include <array>
#include <optional>

#include "common/constant_entry.h"
#include "common/davies.h"

namespace ionvestra::solubility {

inline constexpr double waterIonProduct = 1e-14;

enum class Anion { A, A2, A3, Hydroxide };

// Checks fail in this order: Ksp, the parent acid's constants (only with
// hydrolysis), the imposed pH, the imposed ionic strength; NotComputable
// comes from the arithmetic itself.
enum class Error {
  None,
  KspMissing,     // not given, or 0
  KspNegative,    // a pasted negative mantissa
  KspOutOfRange,  // entered, but beyond what a double holds (1e-400, 1e400, pKsp 400)
  Ka1Missing,
  Ka2Missing,
  Ka3Missing,
  KaOutOfRange,           // a needed Ka whose pK is beyond a double's range
  PhMissing,              // "Set pH" ticked with no pH
  IonicStrengthNegative,  // "Set Ionic Strength" with I < 0
  NotComputable,          // a result beyond the range of a double
  NoSolution,             // no ionic strength in range is the one the solution's ions give
};

struct Input {
  int cationCharge = 1;  // 1, 2 or 3
  Anion anion = Anion::A;
  // As the shared constant entry reads a row: 0 (or nothing) when not
  // given, negative as pasted, `outOfRangeConstant` beyond a double.
  std::optional<double> ksp;
  std::array<double, 3> ka{};  // Ka1..Ka3 of the parent acid; 0 = not given
  bool hydrolysis = false;
  bool setPh = false;
  std::optional<double> pH;  // the pH to impose, when given
  bool ionicStrength = false;
  bool setIonicStrength = false;
  std::optional<double> imposedIonicStrength;  // mol/L, when given
  DaviesParameters davies{};
};

struct Result {
  Error error = Error::None;
  // "Set Ionic Strength" was ticked without a value: the calculation went
  // on with I = 0 and no correction, and the tab warns about it.
  bool ionicStrengthMissing = false;
  double solubility = 0;  // mol/L
  // a(H+), whose -log10 is the pH shown: the activity where activities
  // enter the balances, else [H+] in mol/L.
  double hydrogen = 0;
  double pH = 0;
  std::optional<double> ionicStrength;  // only when it was evaluated
};

// The salt MpAq of a cation of charge zM and an anion of charge zA
// (hydroxide: 1), with p*zM = q*zA in lowest terms.
struct SaltType {
  int p = 1, q = 1;
  double k = 1;         // p^p * q^q
  int n = 2;            // p + q
  double activity = 2;  // P = p*zM^2 + q*zA^2, the power of gamma on Ksp
  double strength = 1;  // c = P/2: the salt's ionic strength is c*S
};
[[nodiscard]] SaltType saltType(int cationCharge, Anion anion);

// [H+] of the saturated solution of a salt whose anion takes protons from
// water: the root of its proton balance H + sum_j j*[HjA] = Kw/H, where
// [HjA] is q*S times the fraction of the anion carrying j protons and S is
// the solubility at that same H. Ka1.. are the parent acid's constants, as
// many as the anion's charge, all above 0. Nothing when no root can be
// bracketed within the range of a double.
[[nodiscard]] std::optional<double> hydrolysisHydrogen(double ksp, const std::array<double, 3>& ka,
                                                       int cationCharge, Anion anion);
// [H+] of a saturated hydroxide M(OH)z, from its [OH-] balance.
[[nodiscard]] std::optional<double> hydroxideHydrogen(double ksp, int cationCharge);

[[nodiscard]] Result solve(const Input& in);

// The pattern S and the ionic strength are shown with: five decimals from
// 0.001 up, the exponent form below, and above 1e10 too, where five
// decimals would show more digits than a double holds.
[[nodiscard]] const char* resultPattern(double value);

}  // namespace ionvestra::solubility
