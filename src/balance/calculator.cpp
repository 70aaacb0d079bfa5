/*
 * Converts the Calculator dialog's box values into atm, litres, kelvin and mol/L, derives moles
 * and grams of a gas from pV = nRT or of a solution from n = C·V, and formats results and unit
 * changes as text. Every pressure and volume path goes through the two lookup helpers, which are
 * keyed by target unit first and then by source unit. The public conversions round the base-unit
 * value to float, matching the dialog's working values. The amount functions then widen those
 * floats to double for the arithmetic and hand back nothing rather than a non-positive or
 * non-finite amount.
 */
#include "balance/calculator.h"

#include <cmath>

#include "common/number_text.h"

namespace ionvestra::balance {

namespace {

// In L atm/(K mol), so gasAmounts needs pressure in atm, volume in litres and temperature in
// kelvin for its result to be in moles.
constexpr double gasConstant = 0.082;  // L atm / (K mol); the dialog's own value

// Every factor is written as the dialog has always applied it, left to
// right, so that conversions round the same way.
double pressureFactorTo(PressureUnit to, PressureUnit from, double x) {
  using P = PressureUnit;
  // Outer switch picks the target, inner the source; each pair is one direct expression, e.g. 380
  // mmHg to atm is 380 / 760 = 0.5.
  switch (to) {
    case P::Atm:
      switch (from) {
        case P::MmHg:
          return x / 760;
        case P::Pascal:
          return x / 101325;
        case P::Bar:
          return x / 1.01325;
        case P::TechnicalAtm:
          return x * 0.980665 / 1.01325;
        case P::Psi:
          return x * 98066.5 * 0.45359237 / 653708.37;
        case P::Atm:
          return x;
      }
      break;
    case P::MmHg:
      switch (from) {
        case P::Atm:
          return x * 760;
        case P::Pascal:
          return x * 760 / 101325;
        case P::Bar:
          return x * 76000000 / 101325;
        case P::TechnicalAtm:
          return x * 760 * 98066.5 / 101325;
        case P::Psi:
          return x * 760 * 98066.5 * 0.45359237 / 653708.37;
        case P::MmHg:
          return x;
      }
      break;
    case P::Pascal:
      switch (from) {
        case P::Atm:
          return x * 101325;
        case P::MmHg:
          return x * 101325 / 760;
        case P::Bar:
          return x * 100000;
        case P::TechnicalAtm:
          return x * 98066.5;
        case P::Psi:
          return x * 98066.5 * 0.45359237 / 6.4516;
        case P::Pascal:
          return x;
      }
      break;
    case P::Bar:
      switch (from) {
        case P::Atm:
          return x * 1.01325;
        case P::MmHg:
          return x * 101325 / 76000000;
        case P::Pascal:
          return x / 100000;
        case P::TechnicalAtm:
          return x * 0.980665;
        case P::Psi:
          return x * 98066.5 * 0.45359237 / 645160;
        case P::Bar:
          return x;
      }
      break;
    case P::TechnicalAtm:
      switch (from) {
        case P::Atm:
          return x * 101325 / 98066.5;
        case P::MmHg:
          return x * 101325 / 74530540;
        case P::Pascal:
          return x / 98066.5;
        case P::Bar:
          return x * 100000 / 98066.5;
        case P::Psi:
          return x * 0.45359237 / 6.4516;
        case P::TechnicalAtm:
          return x;
      }
      break;
    case P::Psi:
      switch (from) {
        case P::Atm:
          return x * 101325 * 6.4516 / 44482.216152605004;
        case P::MmHg:
          return x * 101325 * 6.4516 / 33806484.2759798;
        case P::Pascal:
          return x * 6.4516 / 44482.216152605004;
        case P::Bar:
          return x * 100000 * 6.4516 / 44482.216152605004;
        case P::TechnicalAtm:
          return x * 6.4516 / 0.45359237;
        case P::Psi:
          return x;
      }
      break;
  }
  // Reached only for an enum value no case lists; the value comes back unchanged.
  return x;
}

double volumeTo(VolumeUnit to, VolumeUnit from, double x) {
  using V = VolumeUnit;
  // With equal units out of the way, each case only has to tell the other two units apart: 2 m³ to
  // CubicCm is not from Litre, so it gives 2 * 1000000.
  if (to == from) return x;
  switch (to) {
    case V::Litre:
      return from == V::CubicCm ? x / 1000 : x * 1000;
    case V::CubicCm:
      return from == V::Litre ? x * 1000 : x * 1000000;
    case V::CubicMetre:
      return from == V::Litre ? x / 1000 : x / 1000000;
  }
  return x;
}

// Huge inputs or an infinite molar mass can overflow to infinity; rejecting them here means
// neither result box shows "inf".
std::optional<CalculatorAmounts> finiteAmounts(double n, double g) {
  if (!std::isfinite(n) || !std::isfinite(g)) return std::nullopt;
  return CalculatorAmounts{n, g};
}

}  // namespace

double calculatorBoxValue(std::string_view text) {
  return readNumber(CommaToPoint(text));
}

float pressureAtm(double x, PressureUnit unit) {
  return static_cast<float>(pressureFactorTo(PressureUnit::Atm, unit, x));
}

float volumeLitres(double x, VolumeUnit unit) {
  return static_cast<float>(volumeTo(VolumeUnit::Litre, unit, x));
}

// Fahrenheit goes through Rankine: 32 °F gives (32 + 459.67) / 1.8 = 273.15 K.
float temperatureKelvin(double x, TemperatureUnit unit) {
  switch (unit) {
    case TemperatureUnit::Celsius:
      return static_cast<float>(x + 273.15);
    case TemperatureUnit::Kelvin:
      return static_cast<float>(x);
    case TemperatureUnit::Fahrenheit:
      return static_cast<float>((x + 459.67) / 1.8);
  }
  return static_cast<float>(x);
}

// A g/L value is divided by the molar mass. A molar mass of 0 yields infinity, which
// solutionAmounts passes through its sign tests and finiteAmounts then rejects.
float concMolPerLitre(double x, ConcentrationUnit unit, double molarMass) {
  return static_cast<float>(unit == ConcentrationUnit::MolPerLitre ? x : x / molarMass);
}

std::optional<CalculatorAmounts> gasAmounts(float p, float v, float t, double molarMass) {
  // A pressure, volume or absolute temperature of 0 or below describes no
  // gas: two negatives would even give a positive, plausible amount.
  if (!(p > 0) || !(v > 0) || !(t > 0)) return std::nullopt;
  // The single-precision product of the three decides, as in the dialog,
  // whether a result is shown at all.
  if (static_cast<float>(static_cast<double>(v) * p * t) == 0) return std::nullopt;
  // Worked through with p = 1 atm, v = 22.4 L and t = 273 K: n = 22.4 / (273 * 0.082) = 22.4 /
  // 22.386 ≈ 1.0006 mol.
  const double n = static_cast<double>(v) * p / (static_cast<double>(t) * gasConstant);
  const double g = static_cast<double>(v) * p * molarMass / (static_cast<double>(t) * gasConstant);
  return finiteAmounts(n, g);
}

std::optional<CalculatorAmounts> solutionAmounts(float v, float c, double molarMass) {
  if (!(v > 0) || !(c > 0)) return std::nullopt;
  // The moles are rounded to float so that a product too small for single precision counts as 0
  // and shows nothing, while the grams stay in double.
  const float n = static_cast<float>(static_cast<double>(c) * v);
  if (n == 0) return std::nullopt;
  const double g = static_cast<double>(c) * v * molarMass;
  return finiteAmounts(n, g);
}

std::string calculatorResultText(double x) {
  // The bounds are strict, so exactly 0.01 or 100 takes the exponent form.
  return formatPattern(x, x > 0.01 && x < 100 ? "0.0000" : "0.000e+00");
}

std::string convertPressureText(double x, PressureUnit from, PressureUnit to) {
  return formatGeneral(pressureFactorTo(to, from, x));
}

std::string convertVolumeText(double x, VolumeUnit from, VolumeUnit to) {
  return formatGeneral(volumeTo(to, from, x));
}

std::optional<std::string> convertTemperatureText(double x, TemperatureUnit from,
                                                  TemperatureUnit to) {
  using T = TemperatureUnit;
  double y = x;
  switch (from) {
    case T::Celsius:
      // Each source scale checks absolute zero in its own units before converting; when target
      // equals source the value is only reformatted. For example, 100 °C to Fahrenheit gives 100 *
      // 1.8 + 32 = 212.
      if (x < -273.15) return std::nullopt;
      y = to == T::Kelvin ? x + 273.15 : (to == T::Fahrenheit ? x * 1.8 + 32 : x);
      break;
    case T::Kelvin:
      if (x < 0) return std::nullopt;
      y = to == T::Celsius ? x - 273.15 : (to == T::Fahrenheit ? x * 1.8 - 459.67 : x);
      break;
    case T::Fahrenheit:
      if (x < -459.67) return std::nullopt;
      y = to == T::Celsius ? (x - 32) / 1.8 : (to == T::Kelvin ? (x + 459.67) / 1.8 : x);
      break;
  }
  return formatPattern(y, "00.0000");
}

std::string convertConcentrationText(double x, ConcentrationUnit from, ConcentrationUnit to,
                                     double molarMass) {
  if (from == to) return formatGeneral(x);
  // With only two units, a differing pair is either mol/L to g/L (multiply) or the reverse
  // (divide): 0.5 mol/L with M = 58 gives 29 g/L.
  return formatGeneral(to == ConcentrationUnit::GramPerLitre ? x * molarMass : x / molarMass);
}

}  // namespace ionvestra::balance
