#include "concentration/conversions.h"

#include <cmath>
#include <limits>
#include <optional>

#include "common/number_text.h"
#include "concentration/relations.h"

namespace ionvestra::concentration {

namespace {

constexpr const char* sci = "0.0###e+00";
constexpr const char* sci3 = "0.000e+00";
constexpr double concBound = 100;
constexpr double soluteMassBound = 1000;

// A value without a result (a zero divisor, or beyond the range of a
// double) is "not given", and the tab says why its box stays empty.
double orNone(Sheet& sheet, std::optional<double> v) {
  if (!v) sheet.tell(Notice::beyondRange);
  return v.value_or(0);
}

// A value without a result leaves its box empty and its quantity "not
// given", so no box ever shows a number computed from nothing.
double put(Sheet& sheet, Box box, std::optional<double> v, double bound, const char* scientific,
           const char* fixed = "0.0####") {
  sheet.write(box, v ? RangeFormat(*v, bound, scientific, fixed) : std::string());
  return orNone(sheet, v);
}

void empty(Sheet& sheet, Box box, double& variable) {
  sheet.write(box, {});
  variable = 0;
}

// No solution is more concentrated than the pure solute: 100 % w/w, a mole
// fraction of 1. A % w/w that could not be computed overflowed: it is
// beyond 100, not 0.
bool noSuchWw(std::optional<double> w) {
  return !w || *w > 100;
}

// % w/w from the molarity or the masses: always four decimals at most;
// none above 100.
double putWw(Sheet& sheet, std::optional<double> w) {
  w = pureAtMost(w, 100);
  if (noSuchWw(w)) {
    sheet.tell(Notice::noSuchSolution);
    w.reset();
  }
  sheet.write(Box::wsuw, w ? CommaToPoint(formatPattern(*w, "0.0###")) : std::string());
  return w.value_or(0);
}

void putVolume(Sheet& sheet, double litres) {
  sheet.write(Box::volum, volumeText(litres, sheet.volumeInLitres()));
}

void putSolutionMass(Sheet& sheet, double grams) {
  sheet.write(Box::mass2, solutionMassText(grams, sheet.massInKilograms()));
}

void densityFallback(Solution& s, Sheet& sheet) {
  if (s.density != 0) return;
  s.density = 1;
  sheet.write(Box::density, "1");
}

// The molality of a solution of w % w/w or more does not exist, and a
// computed molality below 0 (a negative or overflowing concentration) is
// none either; what the box showed before is only ever displayed, so the
// variable is left alone. A `w` that could not be computed overflowed:
// it is beyond 100, not 0.
void putMolalityOrUncalculable(Solution& s, Sheet& sheet, std::optional<double> w,
                               std::optional<double> m) {
  if (!w || *w >= 100 || !m || *m < 0) {
    sheet.writeUncalculable(Box::molality);
    return;
  }
  s.molality = put(sheet, Box::molality, m, concBound, sci);
}

// A mole fraction computed below 0 or above 1 comes from a solution that
// cannot be (past 100 % w/w, an overflow): it stays empty.
void putFraction(Solution& s, Sheet& sheet, std::optional<double> X) {
  X = pureAtMost(X, 1);
  if (X && (*X < 0 || *X > 1)) {
    sheet.tell(Notice::noSuchSolution);
    s.moleFraction = 0;
    sheet.write(Box::chi, {});
    return;
  }
  s.moleFraction = put(sheet, Box::chi, X, concBound, sci);
}

// The g/L of the molarity just put: none where the molarity had none.
std::optional<double> massConcOf(const Solution& s) {
  if (s.molarity == 0) return std::nullopt;
  return massConcFromMolarity(s.molarity, s.molarMass);
}

// The other group of a concentration that no solution has: nothing to show.
void noMassGroup(Solution& s, Sheet& sheet) {
  sheet.tell(Notice::noSuchSolution);
  empty(sheet, Box::wsuw, s.wwPercent);
  sheet.writeUncalculable(Box::molality);
  empty(sheet, Box::chi, s.moleFraction);
}
void noMolarGroup(Solution& s, Sheet& sheet) {
  sheet.tell(Notice::noSuchSolution);
  empty(sheet, Box::molarity, s.molarity);
  empty(sheet, Box::glitro, s.massConc);
}

// Block A: the mass group from the molarity and the density; none for a
// molarity that the tables say no solution has (`possible` false).
void massGroupFromMolarity(Solution& s, Sheet& sheet, bool possible = true) {
  const auto w = pureAtMost(wwFromMolarity(s.molarity, s.molarMass, s.density), 100);
  if (!possible || noSuchWw(w)) {
    noMassGroup(s, sheet);
    return;
  }
  s.wwPercent = putWw(sheet, w);
  putMolalityOrUncalculable(s, sheet, w, molalityFromMolarity(s.molarity, s.molarMass, s.density));
  putFraction(s, sheet, fractionFromMolarity(s.molarity, s.molarMass, s.density));
}

// Block B: the molar group from the % w/w and the density; none above
// 100 % w/w.
void molarGroupFromWw(Solution& s, Sheet& sheet) {
  if (s.wwPercent > 100) {
    noMolarGroup(s, sheet);
    return;
  }
  s.molarity = put(sheet, Box::molarity, molarityFromWw(s.wwPercent, s.molarMass, s.density),
                   concBound, sci);
  s.massConc =
      put(sheet, Box::glitro, massConcFromMolarity(s.molarity, s.molarMass), concBound, sci);
}

// n written to `moles`, emptied when 0.
void putMoles(Solution& s, Sheet& sheet, std::optional<double> n, const char* scientific) {
  s.moles = put(sheet, Box::moles, n, concBound, scientific);
  if (s.moles == 0) sheet.write(Box::moles, {});
}

// Solute mass written to `mass`, emptied when its text reads as 0.
void putSoluteMass(Solution& s, Sheet& sheet, std::optional<double> ms, const char* scientific) {
  s.soluteMass = put(sheet, Box::mass, ms, soluteMassBound, scientific);
  if (readValue(sheet.text(Box::mass)) == 0) sheet.write(Box::mass, {});
}

// Typing stamps: see Solution::typingClock.
void stamp(Solution& s, unsigned Solution::*typedAt) {
  s.*typedAt = ++s.typingClock;
}
void stampTyped(Solution& s, const Sheet& sheet, unsigned Solution::*typedAt) {
  if (sheet.edited()) stamp(s, typedAt);
}

// The amount of solution (volume or mass) was typed after the amount of
// solute, so it stays while a concentration is typed and the moles follow.
bool solutionTypedAfterSolute(const Solution& s) {
  return s.moles == 0 || s.solutionTypedAt > s.soluteTypedAt;
}

// Block V: the amounts through the volume. A volume typed after the moles
// stays and the moles follow; otherwise the volume follows the moles.
void amountsThroughVolume(Solution& s, Sheet& sheet) {
  if (s.moles != 0 && (s.volume == 0 || !solutionTypedAfterSolute(s))) {
    if (s.molarity > 0) {
      s.volume = orNone(sheet, volumeFromMoles(s.moles, s.molarity));
      s.solutionMass = orNone(sheet, solutionMassFromVolume(s.volume, s.density));
      putSolutionMass(sheet, s.solutionMass);
    } else {
      s.volume = 0;
      s.solutionMass = 0;
    }
    putVolume(sheet, s.volume);
    if (s.volume == 0) sheet.write(Box::volum, {});
    if (s.solutionMass == 0) sheet.write(Box::mass2, {});
  }
  if (s.volume != 0) {
    putMoles(s, sheet, molesFromMolarity(s.molarity, s.volume), sci3);
    putSoluteMass(s, sheet, soluteMassFromMoles(s.moles, s.molarMass), sci);
  }
}

// Block S: the amounts through the solution mass, kept or following the
// moles as the volume does in Block V.
void amountsThroughSolutionMass(Solution& s, Sheet& sheet) {
  // Above 100 % w/w the solute would outweigh its solution.
  if (s.wwPercent > 100) return;
  if (s.moles != 0 && (s.solutionMass == 0 || !solutionTypedAfterSolute(s))) {
    if (s.wwPercent > 0) {
      s.soluteMass = orNone(sheet, soluteMassFromMoles(s.moles, s.molarMass));
      s.solutionMass = orNone(sheet, solutionMassFromWw(s.soluteMass, s.wwPercent));
      s.volume = orNone(sheet, volumeFromSolutionMass(s.solutionMass, s.density));
    } else {
      s.solutionMass = 0;
      s.volume = 0;
    }
    putSolutionMass(sheet, s.solutionMass);
    putVolume(sheet, s.volume);
    if (s.solutionMass == 0) {
      sheet.write(Box::mass2, {});
      sheet.write(Box::volum, {});
    }
  }
  if (s.solutionMass != 0) {
    s.soluteMass = orNone(sheet, soluteMassFromWw(s.solutionMass, s.wwPercent));
    putMoles(s, sheet, molesFromSoluteMass(s.soluteMass, s.molarMass), sci3);
    putSoluteMass(s, sheet, s.soluteMass, sci);
  }
}

// The typed concentration was emptied: the others cannot stand without
// it, and the density goes with them.
void clearOtherConcentrations(Solution& s, Sheet& sheet, Box typed) {
  const struct {
    Box box;
    double Solution::*variable;
  } others[] = {{Box::molarity, &Solution::molarity},
                {Box::glitro, &Solution::massConc},
                {Box::wsuw, &Solution::wwPercent},
                {Box::molality, &Solution::molality},
                {Box::chi, &Solution::moleFraction}};
  for (const auto& o : others)
    if (o.box != typed) empty(sheet, o.box, s.*o.variable);
  s.density = 0;
  sheet.write(Box::density, {});
  sheet.densityBlack();
}

// The density has (perhaps) changed: the amount of solution the user did
// not type follows the one typed, so that the solution's mass is V·d
// before the moles are computed from either. Otherwise a volume typed
// before a concentration keeps the mass of density 1 (HCl: 0.25 L, then
// 37 % w/w, would show 0.25 kg and 2.537 mol for 0.296 kg and 3.003 mol).
void amountFollowsDensity(Solution& s, Sheet& sheet) {
  if (s.density == 0) return;
  if (s.solutionAmountTyped == SolutionAmount::volume && s.volume != 0) {
    s.solutionMass = orNone(sheet, solutionMassFromVolume(s.volume, s.density));
    putSolutionMass(sheet, s.solutionMass);
    if (s.solutionMass == 0) sheet.write(Box::mass2, {});
  } else if (s.solutionAmountTyped == SolutionAmount::mass && s.solutionMass != 0) {
    s.volume = orNone(sheet, volumeFromSolutionMass(s.solutionMass, s.density));
    putVolume(sheet, s.volume);
    if (s.volume == 0) sheet.write(Box::volum, {});
  }
}

// The density at the solution's molarity or % w/w, then the amounts that
// follow it; false when the tables hold no solution that concentrated.
bool evaluateM(Solution& s, Sheet& sheet) {
  const bool possible = !sheet.evaluateDensity() || sheet.evalDensityM();
  densityFallback(s, sheet);
  amountFollowsDensity(s, sheet);
  return possible;
}

bool evaluateW(Solution& s, Sheet& sheet) {
  const bool possible = !sheet.evaluateDensity() || sheet.evalDensityW();
  densityFallback(s, sheet);
  amountFollowsDensity(s, sheet);
  return possible;
}

void putDensity(Solution& s, Sheet& sheet) {
  sheet.write(Box::density, RangeFormat(s.density, 100, "0.0##e+00", "0.0###"));
}

// Steps 3 and 4 shared by `moles` and `mass`: the molarity from the amount
// and a volume typed after it, or else the volume from the amount and the
// molarity.
void molarityOrVolumeFromMoles(Solution& s, Sheet& sheet) {
  const bool volumeStays =
      s.volume != 0 && (s.molarity == 0 || s.solutionTypedAt > s.concentrationTypedAt);
  if (s.molarMass != 0 && s.moles != 0 && volumeStays) {
    s.molarity = put(sheet, Box::molarity, molarityFromMoles(s.moles, s.volume), concBound, sci);
    s.massConc = put(sheet, Box::glitro, massConcOf(s), concBound, sci);
    empty(sheet, Box::chi, s.moleFraction);
    empty(sheet, Box::wsuw, s.wwPercent);
    empty(sheet, Box::molality, s.molality);
    empty(sheet, Box::mass2, s.solutionMass);
  }
  if (s.molarMass != 0 && s.moles != 0 && s.molarity != 0 && !volumeStays) {
    s.volume = orNone(sheet, volumeFromMoles(s.moles, s.molarity));
    putVolume(sheet, s.volume);
  }
}

}  // namespace

double readValue(const std::string& text) {
  const double v = readNumber(text);
  return std::isfinite(v) ? v : 0;
}

std::string volumeText(double litres, bool inLitres) {
  if (inLitres) return RangeFormat(litres, 1000, sci);
  return RangeFormat(1000 * litres, 2000, sci);
}

std::string solutionMassText(double grams, bool inKilograms) {
  return RangeFormat(inKilograms ? grams / 1000 : grams, 1000, sci);
}

// --- The concentration boxes -----------------------------------------------

void molarity_KeyUp(Solution& s, Sheet& sheet) {
  stampTyped(s, sheet, &Solution::concentrationTypedAt);
  s.molarity = readValue(sheet.text(Box::molarity));
  const bool possible = evaluateM(s, sheet);
  if (s.molarMass == 0) return;
  if (s.molarity != 0) {
    s.massConc =
        put(sheet, Box::glitro, massConcFromMolarity(s.molarity, s.molarMass), concBound, sci);
    massGroupFromMolarity(s, sheet, possible);
  }
  amountsThroughVolume(s, sheet);
  if (s.molarity == 0) clearOtherConcentrations(s, sheet, Box::molarity);
}

void glitro_KeyUp(Solution& s, Sheet& sheet) {
  stampTyped(s, sheet, &Solution::concentrationTypedAt);
  s.massConc = readValue(sheet.text(Box::glitro));
  if (s.molarMass == 0) return;
  s.molarity = orNone(sheet, molarityFromMassConc(s.massConc, s.molarMass));
  const bool possible = evaluateM(s, sheet);
  if (s.molarity != 0) {
    s.molarity = put(sheet, Box::molarity, s.molarity, concBound, sci);
    massGroupFromMolarity(s, sheet, possible);
  }
  amountsThroughVolume(s, sheet);
  if (s.massConc == 0) clearOtherConcentrations(s, sheet, Box::glitro);
}

void wsuw_KeyUp(Solution& s, Sheet& sheet) {
  stampTyped(s, sheet, &Solution::concentrationTypedAt);
  s.wwPercent = readValue(sheet.text(Box::wsuw));
  evaluateW(s, sheet);
  if (s.molarMass == 0) return;
  if (s.wwPercent != 0 && s.wwPercent < 100) {
    s.molality =
        put(sheet, Box::molality, molalityFromWw(s.wwPercent, s.molarMass), concBound, sci);
  } else {
    s.molality = 0;
    sheet.writeUncalculable(Box::molality);
  }
  if (s.wwPercent != 0)
    putFraction(s, sheet, fractionFromWw(s.wwPercent, s.molarMass));
  else
    empty(sheet, Box::chi, s.moleFraction);
  molarGroupFromWw(s, sheet);
  amountsThroughSolutionMass(s, sheet);
  if (s.wwPercent == 0) clearOtherConcentrations(s, sheet, Box::wsuw);
}

void molality_KeyUp(Solution& s, Sheet& sheet) {
  stampTyped(s, sheet, &Solution::concentrationTypedAt);
  s.molality = readValue(sheet.text(Box::molality));
  if (s.molarMass == 0) return;
  if (s.molality != 0) {
    s.wwPercent = put(sheet, Box::wsuw, wwFromMolality(s.molality, s.molarMass), concBound, sci);
    putFraction(s, sheet, fractionFromWw(s.wwPercent, s.molarMass));
  } else {
    empty(sheet, Box::wsuw, s.wwPercent);
    empty(sheet, Box::chi, s.moleFraction);
  }
  evaluateW(s, sheet);
  molarGroupFromWw(s, sheet);
  amountsThroughSolutionMass(s, sheet);
  if (s.molality == 0) clearOtherConcentrations(s, sheet, Box::molality);
}

void chi_KeyUp(Solution& s, Sheet& sheet) {
  stampTyped(s, sheet, &Solution::concentrationTypedAt);
  s.moleFraction = readValue(sheet.text(Box::chi));
  if (s.molarMass == 0) return;
  if (s.moleFraction > 1) {
    // More moles of solute than moles in all: above 100 % w/w, whatever
    // R10 would give (nothing sensible for a solute lighter than water).
    sheet.tell(Notice::noSuchSolution);
    s.wwPercent = std::numeric_limits<double>::infinity();
    evaluateW(s, sheet);
    empty(sheet, Box::wsuw, s.wwPercent);
    s.molality = 0;
    sheet.writeUncalculable(Box::molality);
    noMolarGroup(s, sheet);
    return;
  }
  if (s.moleFraction != 0) {
    s.wwPercent =
        put(sheet, Box::wsuw, wwFromFraction(s.moleFraction, s.molarMass), concBound, sci);
    if (s.moleFraction < 1) {
      s.molality = put(sheet, Box::molality, molalityFromFraction(s.moleFraction), concBound, sci);
    } else {
      s.molality = 0;
      sheet.writeUncalculable(Box::molality);
    }
  } else {
    empty(sheet, Box::wsuw, s.wwPercent);
    empty(sheet, Box::molality, s.molality);
  }
  evaluateW(s, sheet);
  molarGroupFromWw(s, sheet);
  amountsThroughSolutionMass(s, sheet);
  if (s.moleFraction == 0) clearOtherConcentrations(s, sheet, Box::chi);
}

void density_KeyUp(Solution& s, Sheet& sheet) {
  s.density = readValue(sheet.text(Box::density));
  amountFollowsDensity(s, sheet);
  if (s.density == 0 || s.molarMass == 0) return;
  // Only an empty group is filled: with both shown, a new density would
  // otherwise have to pick which of them to keep.
  if (s.molarity != 0 && s.wwPercent == 0) massGroupFromMolarity(s, sheet);
  if (s.wwPercent != 0 && s.molarity == 0) molarGroupFromWw(s, sheet);
}

void solutionAmountTyped(Solution& s, SolutionAmount amount) {
  stamp(s, &Solution::solutionTypedAt);
  s.solutionAmountTyped = amount;
}

void concentration_KeyDown(Solution& s, Sheet& sheet, Box box) {
  if (s.density != 0) return;
  if (box == Box::molarity || box == Box::glitro) {
    empty(sheet, Box::molality, s.molality);
    empty(sheet, Box::wsuw, s.wwPercent);
    empty(sheet, Box::chi, s.moleFraction);
  } else {
    empty(sheet, Box::molarity, s.molarity);
    empty(sheet, Box::glitro, s.massConc);
  }
}

// --- The amount boxes -------------------------------------------------------

void moles_KeyUp(Solution& s, Sheet& sheet) {
  stampTyped(s, sheet, &Solution::soluteTypedAt);
  s.moles = readValue(sheet.text(Box::moles));
  if (s.molarMass != 0 && s.moles != 0)
    s.soluteMass =
        put(sheet, Box::mass, soluteMassFromMoles(s.moles, s.molarMass), soluteMassBound, sci);
  molarityOrVolumeFromMoles(s, sheet);
  if (s.moles == 0) sheet.write(Box::mass, {});
  const bool possible = evaluateM(s, sheet);
  if (s.density != 0 && s.molarity != 0) {
    putDensity(s, sheet);
    massGroupFromMolarity(s, sheet, possible);
    if (s.volume != 0) {
      s.solutionMass = orNone(sheet, solutionMassFromVolume(s.volume, s.density));
      putSolutionMass(sheet, s.solutionMass);
    }
  }
}

void mass_KeyUp(Solution& s, Sheet& sheet) {
  stampTyped(s, sheet, &Solution::soluteTypedAt);
  s.soluteMass = readValue(sheet.text(Box::mass));
  if (s.molarMass != 0 && s.soluteMass != 0)
    s.moles =
        put(sheet, Box::moles, molesFromSoluteMass(s.soluteMass, s.molarMass), concBound, sci);
  molarityOrVolumeFromMoles(s, sheet);
  if (s.soluteMass == 0) sheet.write(Box::moles, {});
  const bool possible = evaluateM(s, sheet);
  if (s.density != 0 && s.molarity != 0) {
    massGroupFromMolarity(s, sheet, possible);
    if (s.volume != 0) {
      s.solutionMass = orNone(sheet, solutionMassFromVolume(s.volume, s.density));
      putSolutionMass(sheet, s.solutionMass);
    }
  }
}

void volum_KeyUp(Solution& s, Sheet& sheet) {
  if (sheet.edited()) solutionAmountTyped(s, SolutionAmount::volume);
  const double typed = readValue(sheet.text(Box::volum));
  s.volume = sheet.volumeInLitres() ? typed : typed / 1000;
  sheet.mirrorVolume(true);
  // A concentration typed after the moles stays and the moles follow it;
  // after the moles, the molarity follows n/V.
  const bool molarityStays = s.molarity != 0 && s.concentrationTypedAt > s.soluteTypedAt;
  if (s.molarMass != 0 && s.moles != 0 && s.volume != 0 && !molarityStays) {
    s.molarity = put(sheet, Box::molarity, molarityFromMoles(s.moles, s.volume), concBound, sci3);
    s.massConc = put(sheet, Box::glitro, massConcOf(s), concBound, sci, "0.0#####");
    empty(sheet, Box::chi, s.moleFraction);
    empty(sheet, Box::wsuw, s.wwPercent);
    empty(sheet, Box::molality, s.molality);
    empty(sheet, Box::mass2, s.solutionMass);
  }
  if (s.molarMass != 0 && s.volume != 0 && s.molarity != 0) {
    s.moles = put(sheet, Box::moles, molesFromMolarity(s.molarity, s.volume), concBound, sci3);
    s.soluteMass =
        put(sheet, Box::mass, soluteMassFromMoles(s.moles, s.molarMass), soluteMassBound, sci3);
  }
  const bool possible = evaluateM(s, sheet);
  if (s.density != 0 && s.molarity != 0) {
    putDensity(s, sheet);
    massGroupFromMolarity(s, sheet, possible);
  }
  s.solutionMass = orNone(sheet, solutionMassFromVolume(s.volume, s.density));
  putSolutionMass(sheet, s.solutionMass);
  sheet.mirrorMass(false);
  if (s.volume == 0) sheet.write(Box::mass2, {});
}

void mass2_KeyUp(Solution& s, Sheet& sheet) {
  if (sheet.edited()) solutionAmountTyped(s, SolutionAmount::mass);
  const double typed = readValue(sheet.text(Box::mass2));
  s.solutionMass = sheet.massInKilograms() ? typed * 1000 : typed;
  sheet.mirrorMass(false);
  // A concentration typed after the amount of solute stays and the amount
  // follows it (R20, R13); after the amount, the concentrations follow the
  // masses.
  const bool concentrationStays = s.wwPercent != 0 && s.concentrationTypedAt > s.soluteTypedAt;
  // A solute outweighing its solution is no solution: no molarity from it.
  bool noSuch = false;
  if (s.molarMass != 0 && s.soluteMass != 0 && s.solutionMass != 0 && !concentrationStays) {
    const auto w = wwFromMasses(s.soluteMass, s.solutionMass);
    noSuch = noSuchWw(pureAtMost(w, 100));
    s.wwPercent = putWw(sheet, w);
    putMolalityOrUncalculable(s, sheet, w,
                              molalityFromMasses(s.soluteMass, s.solutionMass, s.molarMass));
    putFraction(s, sheet, fractionFromMasses(s.soluteMass, s.solutionMass, s.molarMass));
    empty(sheet, Box::molarity, s.molarity);
    empty(sheet, Box::glitro, s.massConc);
    empty(sheet, Box::volum, s.volume);
  }
  if (s.molarMass != 0 && s.solutionMass != 0 && concentrationStays) {
    s.soluteMass = orNone(sheet, soluteMassFromWw(s.solutionMass, s.wwPercent));
    putMoles(s, sheet, molesFromSoluteMass(s.soluteMass, s.molarMass), sci3);
    putSoluteMass(s, sheet, s.soluteMass, sci);
  }
  evaluateW(s, sheet);
  s.volume = orNone(sheet, volumeFromSolutionMass(s.solutionMass, s.density));
  putVolume(sheet, s.volume);
  sheet.mirrorVolume(false);
  if (s.solutionMass == 0) sheet.write(Box::volum, {});
  if (s.volume != 0 && s.molarMass != 0 && s.soluteMass != 0 && !concentrationStays && !noSuch) {
    s.molarity = put(sheet, Box::molarity, molarityFromMoles(s.soluteMass / s.molarMass, s.volume),
                     concBound, sci);
    s.massConc = put(sheet, Box::glitro, massConcOf(s), concBound, sci);
  }
}

}  // namespace ionvestra::concentration
