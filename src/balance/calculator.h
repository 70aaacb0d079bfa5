#pragma once
// The Calculator dialog's arithmetic: moles and grams of a gas from
// pV = nRT (R = 0.082 L atm / (K mol)) or of a solution from C = n/V, in a
// choice of units. Working values are single precision, as the dialog
// has always kept them, so results match it to the last digit shown.

#include <optional>
#include <string>
#include <string_view>

namespace ionvestra::balance {

enum class PressureUnit { Atm, MmHg, Pascal, Bar, TechnicalAtm, Psi };
enum class VolumeUnit { Litre, CubicCm, CubicMetre };
enum class TemperatureUnit { Celsius, Kelvin, Fahrenheit };
enum class ConcentrationUnit { MolPerLitre, GramPerLitre };

// A box's value: the first comma read as a point, then the number reader
// (so "1,5" is 1.5 and "1,5,3" is 1.5).
[[nodiscard]] double calculatorBoxValue(std::string_view text);

// A box value in its group's base unit (atm, L, K, mol/L), rounded to
// single precision as the working value keeps it. M is the molar mass.
[[nodiscard]] float pressureAtm(double x, PressureUnit unit);
[[nodiscard]] float volumeLitres(double x, VolumeUnit unit);
[[nodiscard]] float temperatureKelvin(double x, TemperatureUnit unit);
[[nodiscard]] float concMolPerLitre(double x, ConcentrationUnit unit, double molarMass);

struct CalculatorAmounts {
  double moles = 0;
  double grams = 0;
};

// Nothing when a needed value is 0 or below (a temperature below absolute
// zero included), when the product that decides it rounds to 0 in single
// precision, or when a result is not finite: never a negative amount.
[[nodiscard]] std::optional<CalculatorAmounts> gasAmounts(float p, float v, float t,
                                                          double molarMass);
[[nodiscard]] std::optional<CalculatorAmounts> solutionAmounts(float v, float c, double molarMass);

// The result boxes' form: "0.0000" strictly between 0.01 and 100, else
// "0.000e+00". Written as formatted (no comma-to-point step).
[[nodiscard]] std::string calculatorResultText(double x);

// A unit change re-expresses the box's value in the new unit. Pressure,
// volume and concentration are written as general text; temperature with
// "00.0000", or nothing when the old value lies below absolute zero (the
// dialog then writes "Wrong Temperature").
[[nodiscard]] std::string convertPressureText(double x, PressureUnit from, PressureUnit to);
[[nodiscard]] std::string convertVolumeText(double x, VolumeUnit from, VolumeUnit to);
[[nodiscard]] std::optional<std::string> convertTemperatureText(double x, TemperatureUnit from,
                                                                TemperatureUnit to);
[[nodiscard]] std::string convertConcentrationText(double x, ConcentrationUnit from,
                                                   ConcentrationUnit to, double molarMass);

}  // namespace ionvestra::balance
