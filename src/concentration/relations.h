#pragma once
// The relations between the quantities of one aqueous solution of one
// solute, and how the Concentration tab shows them. Pure C++.
//
// Every relation gives nothing (std::nullopt) where it has no value: a
// zero divisor, or a result beyond the range of a double. A box then stays
// empty rather than showing "inf" or a number computed from nothing.

#include <optional>
#include <string>

namespace ionvestra::concentration {

// The solvent is water in every mole-fraction relation.
inline constexpr double waterMolarMass = 18.0152;  // g/mol

// PM: solute molar mass (g/mol); M: molarity (mol/L); C: g/L; w: % w/w;
// m: molality (mol/kg); X: mole fraction; d: density (g/mL); n: mol;
// V: solution volume (L); masses in grams.
[[nodiscard]] std::optional<double> massConcFromMolarity(double M, double PM);              // R1
[[nodiscard]] std::optional<double> molarityFromMassConc(double C, double PM);              // R2
[[nodiscard]] std::optional<double> wwFromMolarity(double M, double PM, double d);          // R3
[[nodiscard]] std::optional<double> molarityFromWw(double w, double PM, double d);          // R4
[[nodiscard]] std::optional<double> molalityFromMolarity(double M, double PM, double d);    // R5
[[nodiscard]] std::optional<double> fractionFromMolarity(double M, double PM, double d);    // R6
[[nodiscard]] std::optional<double> molalityFromWw(double w, double PM);                    // R7
[[nodiscard]] std::optional<double> fractionFromWw(double w, double PM);                    // R8
[[nodiscard]] std::optional<double> wwFromMolality(double m, double PM);                    // R9
[[nodiscard]] std::optional<double> wwFromFraction(double X, double PM);                    // R10
[[nodiscard]] std::optional<double> molalityFromFraction(double X);                         // R11
[[nodiscard]] std::optional<double> soluteMassFromMoles(double n, double PM);               // R12
[[nodiscard]] std::optional<double> molesFromSoluteMass(double soluteMass, double PM);      // R13
[[nodiscard]] std::optional<double> molesFromMolarity(double M, double V);                  // R14
[[nodiscard]] std::optional<double> volumeFromMoles(double n, double M);                    // R15
[[nodiscard]] std::optional<double> molarityFromMoles(double n, double V);                  // R16
[[nodiscard]] std::optional<double> solutionMassFromVolume(double V, double d);             // R17
[[nodiscard]] std::optional<double> volumeFromSolutionMass(double solutionMass, double d);  // R18
[[nodiscard]] std::optional<double> solutionMassFromWw(double soluteMass, double w);        // R19
[[nodiscard]] std::optional<double> soluteMassFromWw(double solutionMass, double w);        // R20
[[nodiscard]] std::optional<double> wwFromMasses(double soluteMass, double solutionMass);   // R21
[[nodiscard]] std::optional<double> fractionFromMasses(double soluteMass, double solutionMass,
                                                       double PM);  // R22
[[nodiscard]] std::optional<double> molalityFromMasses(double soluteMass, double solutionMass,
                                                       double PM);  // R23

// The pure solute's own point, computed from the tables' four decimals,
// can come out a hair above 100 % w/w or a mole fraction of 1 (ethanol's
// 17.1333 mol/L at 0.7893 g/mL: 100.0003 %): within that rounding, `limit`
// itself; anything else as it is.
[[nodiscard]] std::optional<double> pureAtMost(std::optional<double> value, double limit);

// The display rule of the tab's results: `fixedPattern` ("0.0####" unless
// a box says otherwise) for 0.01 <= v <= upperBound, both inclusive, else
// `scientificPattern`; always with a decimal point. Zero and negative
// values take the scientific pattern.
[[nodiscard]] std::string RangeFormat(double value, double upperBound,
                                      const char* scientificPattern,
                                      const char* fixedPattern = "0.0####");

// The key filter of the tab's numeric boxes: control codes, digits, "-",
// "." and a lower-case "e" pass, "," becomes ".", anything else is dropped
// (0). Nothing checks where or how often they stand: the reader takes the
// readable beginning of whatever the box holds.
[[nodiscard]] int NumberKeyFilter(int code);

}  // namespace ionvestra::concentration
