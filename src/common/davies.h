#pragma once
// The Davies equation for the activity coefficient of an ion, as the
// Buffer and Solubility tabs use it. Pure C++: no Qt, no state.
//
//   log10 gamma = -A * z^2 * ( sqrt(I) / (1 + B * sqrt(I)) - C * I )
//
// Both tabs correct their constants with the coefficient of a singly
// charged ion (z = 1) raised to a power that carries the charges; the
// charge argument is there for a caller that wants gamma of one ion.

namespace ionvestra {

struct DaviesParameters {
  double a = 0.509;  // A, at 25 degC
  double b = 1.0;    // B
  double c = 0.3;    // C (the linear term)
};

inline constexpr DaviesParameters daviesDefaults{};

// The parameters as the tabs read them from their three boxes: a value of
// 0 (an empty or unreadable box reads 0) takes the default.
[[nodiscard]] DaviesParameters daviesOrDefaults(double a, double b, double c);

// Activity coefficient at ionic strength `ionicStrength` (mol/L). A
// negative ionic strength is taken by its magnitude, so the square root is
// always defined; the result is finite for every finite input (it may
// underflow to 0 or overflow to +inf only for absurd parameters, which
// the caller checks with std::isfinite).
[[nodiscard]] double daviesGamma(double ionicStrength, const DaviesParameters& p = daviesDefaults,
                                 int charge = 1);

// log10 of the same coefficient. Finite wherever the parameters and the
// ionic strength are, also where the coefficient itself, or a power of
// it, is beyond a double (above an ionic strength of about 2000 with the
// default parameters): a caller that would divide by such a power works
// with this instead.
[[nodiscard]] double daviesLog10Gamma(double ionicStrength,
                                      const DaviesParameters& p = daviesDefaults, int charge = 1);

}  // namespace ionvestra
