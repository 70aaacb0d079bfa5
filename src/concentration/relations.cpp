/*
 * The closed formulas between one solute's quantities, in the units the header lists, with water
 * as the solvent in every mole-fraction and molality formula. Each result passes through finite or
 * ratio, so a zero divisor, an overflow to infinity or a NaN gives nothing instead of a number. No
 * function keeps state: each works only on its arguments. pureAtMost trims table rounding at the
 * pure solute's point, and the last two functions hand display and key input to the common
 * helpers.
 */
#include "concentration/relations.h"

#include <cmath>

#include "common/key_filter.h"
#include "common/number_text.h"

namespace ionvestra::concentration {

namespace {

std::optional<double> finite(double v) {
  if (!std::isfinite(v)) return std::nullopt;
  return v;
}

// The divisor is tested before dividing, and the quotient can still overflow: 1e308 / 1e-10 is
// infinite and gives nothing.
std::optional<double> ratio(double numerator, double denominator) {
  if (denominator == 0) return std::nullopt;
  return finite(numerator / denominator);
}

}  // namespace

std::optional<double> massConcFromMolarity(double M, double PM) {
  return finite(M * PM);
}
std::optional<double> molarityFromMassConc(double C, double PM) {
  return ratio(C, PM);
}
std::optional<double> wwFromMolarity(double M, double PM, double d) {
  // Example: M = 1, PM = 58.44, d = 1 gives 58.44 / 10 = 5.844 % w/w.
  return ratio(M * PM, 10 * d);
}
std::optional<double> molarityFromWw(double w, double PM, double d) {
  return ratio(10 * d * w, PM);
}

std::optional<double> molalityFromMolarity(double M, double PM, double d) {
  // Without this guard d/0 is infinite and 1/inf would give a finite 0 rather than nothing. The
  // divisor is the solvent's kg per mol of solute, 0 for the pure solute.
  if (M == 0) return std::nullopt;
  return ratio(1, d / M - 0.001 * PM);
}

std::optional<double> fractionFromMolarity(double M, double PM, double d) {
  if (M == 0) return std::nullopt;
  return ratio(waterMolarMass, 1000 * d / M + waterMolarMass - PM);
}

std::optional<double> molalityFromWw(double w, double PM) {
  if (w == 0) return std::nullopt;
  // The divisor is 0 at w = 100, so that gives nothing. Example: w = 10, PM = 58.44 gives 10 /
  // 5.2596 ≈ 1.901 mol/kg.
  return ratio(10, (1 / w - 0.01) * PM);
}

std::optional<double> fractionFromWw(double w, double PM) {
  if (w == 0) return std::nullopt;
  return ratio(waterMolarMass, 100 * PM / w + waterMolarMass - PM);
}

std::optional<double> wwFromMolality(double m, double PM) {
  if (m * PM == 0) return std::nullopt;
  return ratio(1, 10 / (m * PM) + 0.01);
}

std::optional<double> wwFromFraction(double X, double PM) {
  if (X == 0) return std::nullopt;
  return ratio(100 * PM, waterMolarMass / X - waterMolarMass + PM);
}

std::optional<double> molalityFromFraction(double X) {
  if (X == 0) return std::nullopt;
  return ratio(1000, waterMolarMass / X - waterMolarMass);
}

std::optional<double> soluteMassFromMoles(double n, double PM) {
  return finite(n * PM);
}
std::optional<double> molesFromSoluteMass(double soluteMass, double PM) {
  return ratio(soluteMass, PM);
}
std::optional<double> molesFromMolarity(double M, double V) {
  return finite(M * V);
}
std::optional<double> volumeFromMoles(double n, double M) {
  return ratio(n, M);
}
std::optional<double> molarityFromMoles(double n, double V) {
  return ratio(n, V);
}
std::optional<double> solutionMassFromVolume(double V, double d) {
  return finite(V * 1000 * d);
}
std::optional<double> volumeFromSolutionMass(double solutionMass, double d) {
  return ratio(solutionMass, 1000 * d);
}
std::optional<double> solutionMassFromWw(double soluteMass, double w) {
  return ratio(soluteMass * 100, w);
}
std::optional<double> soluteMassFromWw(double solutionMass, double w) {
  return finite(solutionMass * w / 100);
}
std::optional<double> wwFromMasses(double soluteMass, double solutionMass) {
  return ratio(100 * soluteMass, solutionMass);
}

std::optional<double> fractionFromMasses(double soluteMass, double solutionMass, double PM) {
  if (PM == 0) return std::nullopt;
  const double soluteMoles = soluteMass / PM;
  return ratio(soluteMoles, (solutionMass - soluteMass) / waterMolarMass + soluteMoles);
}

std::optional<double> molalityFromMasses(double soluteMass, double solutionMass, double PM) {
  if (PM == 0) return std::nullopt;
  return ratio(soluteMass / PM, (solutionMass - soluteMass) / 1000);
}

std::optional<double> pureAtMost(std::optional<double> value, double limit) {
  constexpr double tablesRounding = 1e-4;  // relative
  // Example: 100.0003 against the limit 100 lies within 100.01, so 100 is returned; 100.02 and an
  // empty value come back as they are.
  if (value && *value > limit && *value <= limit * (1 + tablesRounding)) return limit;
  return value;
}

std::string RangeFormat(double value, double upperBound, const char* scientificPattern,
                        const char* fixedPattern) {
  return CommaToPoint(
      formatPattern(value, rangePattern(value, upperBound, scientificPattern, fixedPattern)));
}

int NumberKeyFilter(int code) {
  return filterNumberKey(code, exponentKeys);
}

}  // namespace ionvestra::concentration
