/*
 * Evaluates the Davies coefficient: log10 gamma is computed from |I|, z squared and A, B, C, and
 * then 10 is raised to it.
 */
#include "common/davies.h"

#include <cmath>

namespace ionvestra {

DaviesParameters daviesOrDefaults(double a, double b, double c) {
  return {a == 0 ? daviesDefaults.a : a, b == 0 ? daviesDefaults.b : b,
          c == 0 ? daviesDefaults.c : c};
}

double daviesLog10Gamma(double ionicStrength, const DaviesParameters& p, int charge) {
  const double i = std::fabs(ionicStrength);
  const double root = std::sqrt(i);
  const double z2 = static_cast<double>(charge) * charge;
  // With I = 0.01 and the defaults: 0.1/1.1 - 0.003 = 0.0879; times -0.509 this is -0.0447, so
  // gamma is about 0.902.
  return -p.a * z2 * (root / (1.0 + p.b * root) - p.c * i);
}

double daviesGamma(double ionicStrength, const DaviesParameters& p, int charge) {
  return std::pow(10.0, daviesLog10Gamma(ionicStrength, p, charge));
}

}  // namespace ionvestra
